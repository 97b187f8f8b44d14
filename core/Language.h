#pragma once
// Translated texts: every text the program shows or prints is looked up by a
// numeric id in the table of a language ("Italiano", "English", ...) of the
// language database, with the installation's own wording in the extra-texts
// database taking precedence. One instance serves the user interface, one the
// printouts, so that an offer can be printed in another language.

#include "core/DBCmdBase.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>

#include <memory>

struct sqlite3_stmt;

namespace qv {
struct LanguageFile;
}

class CLanguage {
public:
    CLanguage() = default;
    ~CLanguage();
    CLanguage(const CLanguage &) = delete;
    CLanguage &operator=(const CLanguage &) = delete;

    // Makes the named language current: "language.db" in the folder of
    // Path/SharedMDBPath and, when present, "langExtra.db" in the folder of
    // Path/SharedMDBPathMac. Opening the open language again does nothing.
    // False after the error boxes when the language cannot be opened.
    bool Open(const QString &language);
    void Close();

    bool IsOpen() const { return m_open; }
    QString GetLanguageName() const { return m_name; }

    // The text of an id: the extra text when there is a non-empty one, else the
    // language's text; "" when neither table has the id; " " when the instance
    // is not open. The text is also left in `text` (which keeps " " when no
    // table has the id).
    QString GetText(qint32 id, QString &text);
    QString GetText(qint32 id);

private:
    bool openTable(const QString &path, std::shared_ptr<qv::LanguageFile> &file, QSqlQuery &query,
                   const QString &language);
    QString readText(qint32 id, QString &text);
    // 1 found (text set), 0 not found, -1 failed.
    int lookup(QSqlQuery &query, qint32 id, QString &text);

    QString m_name;
    bool m_open = false;
    bool m_extraMissing = false;
    bool m_hasExtra = false;
    // The language database and the extra-texts one, each open once for
    // every instance reading the same file.
    std::shared_ptr<qv::LanguageFile> m_main;
    std::shared_ptr<qv::LanguageFile> m_extra;
    QSqlQuery m_mainQuery;
    QSqlQuery m_extraQuery;
    // The engine's statements reading a range of ids of either table, made on
    // the first look-up and kept while the instance stays open.
    sqlite3_stmt *m_mainRange = nullptr;
    sqlite3_stmt *m_extraRange = nullptr;
    QHash<qint32, std::pair<QString, QString>> m_texts; // id -> (text, answer) read since Open
};

// A text of the interface language for the user: the language's text of the
// id, else the program's own wording (the fallback) while the language is not
// open or has no text for the id. Placeholders are %1, %2 ... for arg().
QString UserText(qint32 id, const QString &fallback);

// A menu command's text as a caption: no "&" mnemonic marks ("&&" gives one
// ampersand), nothing from the tab on (the key the menu shows), trimmed.
QString PlainMenuText(const QString &text);

// The interface language and the print language of the program.
CLanguage &InterfaceLanguage();
CLanguage &PrintLanguage();
// Closes both (program end).
void CloseLanguages();

namespace qv {
// A text of the interface language; the fallback, or "[id]" without one,
// when the language is not open or has no text for the id.
QString UiText(int id, const QString &fallback = QString());
// A text of the interface language, or the fallback when the language has
// none for the id (or only a "#" placeholder).
QString InterfaceTextOr(int id, const QString &fallback);
} // namespace qv
