#pragma once
// The archives sheet: the translation archive, on which the texts of the
// language database are edited side by side with the Italian and English
// ones (and a third language's when one is chosen). An edited cell is written
// to its language table at once; a text the language lacks gets its row.

#include "core/DBCmdBase.h"
#include "core/ui/GenGridWnd.h"

#include <QDialog>
#include <QList>
#include <QWidget>

class CDAOCombo;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The grid of the texts: columns 1 and 2 (group and text id, hidden), then
// one text column per language shown.
class CArLangGrid : public CGenGridWnd {
    Q_OBJECT
public:
    // Where a text column is stored.
    struct Field {
        QString table;   // the language table
        QString column;  // DESCR or DESCR1
    };

    explicit CArLangGrid(QWidget *parent = nullptr);
    void OnGridInitialUpdate();
    // Shows the rows of a query (group, id, then one text per field).
    void Load(QSqlQuery &rows, const QList<Field> &fields, const QString &connection);
    // Writes the cell (row, col) (1-based) to its language table; false with
    // the grid's warning when it cannot be stored.
    bool StoreFieldValue(int row, int col);
    QString lastWarning() const { return m_warning; }
    const QList<Field> &fields() const { return m_fields; }

private:
    QList<Field> m_fields;
    QString m_connection;
    QString m_warning;
    bool m_loading = false;
};

class CArLinguaggi : public QWidget {
    Q_OBJECT
public:
    explicit CArLinguaggi(QWidget *parent = nullptr);

    // Fills the page for the program's language; false when the language
    // database cannot be read (the sheet then closes).
    bool OnInitDialog(const QString &currentLanguage);
    // Reads the texts of the selected language and mode into the grid.
    bool OpenTexts();
    // The language list's choice.
    void OnSelchangeLanguage();
    // The print-texts switch (ids from 100000 up, their print form).
    void OnPrintTexts(bool on);
    void OnFind();

    CDAOCombo *languageCombo() const { return m_list; }
    CArLangGrid *grid() const { return m_grid; }
    QCheckBox *printTextsBox() const { return m_print; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *modifyButton() const { return m_modify; }
    QString selectedLanguage() const { return m_selected; }
    int languageCount() const { return m_languages; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void applyLayout();

    CDataSource m_source;
    CDAOCombo *m_list = nullptr;
    QString m_selected;
    CArLangGrid *m_grid = nullptr;
    bool m_printTexts = false;
    int m_languages = 2;
    QLabel *m_label = nullptr;
    QPushButton *m_find = nullptr, *m_modify = nullptr, *m_newLanguage = nullptr, *m_add = nullptr;
    QCheckBox *m_print = nullptr;
};

class CArchiviSheet : public QDialog {
    Q_OBJECT
public:
    CArchiviSheet(const QString &caption, const QString &currentLanguage, QWidget *parent = nullptr);
    bool OnInitDialog();
    int exec() override;
    CArLinguaggi *page() const { return m_page; }
    QTabWidget *tabs() const { return m_tabs; }

private:
    QTabWidget *m_tabs = nullptr;
    CArLinguaggi *m_page = nullptr;
    QString m_language;
    bool m_ready = false;
    bool m_initialised = false;
};
