#pragma once
// A small streaming XML writer: the declaration, then elements one after the
// other, each on a new line indented with one tab per level. Attributes added
// before an element are written in that element's start tag, the last added
// first. Texts are written as UTF-8 with & < > " ' escaped. The file is
// written whole or not at all: it replaces an earlier one when committed.

#include <QSaveFile>
#include <QString>
#include <QStringList>

class XmlOutput {
public:
    // Opens the file (an earlier one stays until the commit) and writes the
    // declaration. A file that cannot be opened is reported by IsOpen() (and
    // on the console); the writer then writes nothing.
    explicit XmlOutput(const QString &fileName);
    // Commits what was written unless Commit() was called or a write failed
    // (then no file is left).
    ~XmlOutput();
    XmlOutput(const XmlOutput &) = delete;
    XmlOutput &operator=(const XmlOutput &) = delete;

    bool IsOpen() const { return m_opened; }
    // True while every write so far has been taken.
    bool IsGood() const { return m_good; }
    // Puts the file in its place; false, with no file written, when any
    // write or the commit failed (a full disk, a folder that refuses it).
    bool Commit();
    // The system's words for the last failure (for the log).
    QString ErrorString() const { return m_error.isEmpty() ? m_file.errorString() : m_error; }

    void AddAttribute(const QString &name, const QString &value);
    void OpenElement(const QString &name);
    // A leaf element on one line: <name ...>value</name>.
    void WriteElement(const QString &name, const QString &value);
    void CloseElement();

    // The text with & < > " ' written as entities.
    static QString Escape(const QString &text);

private:
    void write(const QString &text);
    QString tabs() const { return QString(m_indent, QLatin1Char('\t')); }
    QString takeAttributes();

    QString m_fileName;
    QStringList m_attributes; // value, name, value, name ...
    QSaveFile m_file;
    bool m_opened = false;
    bool m_done = false;
    QString m_error;
    int m_indent = 0;
    QStringList m_elements;
    bool m_good = true;
};
