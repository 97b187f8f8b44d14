#pragma once
// The glossary of standard offer lines (GLOSSARIO of the glossary database).
// In edit mode its lines are changed, added (in the grid's last, empty row)
// and deleted in place; in selection mode one line is picked (description,
// number and code) and the grid cannot be changed.

#include "core/DBCmdBase.h"

#include <QDialog>
#include <QTableWidget>

class CTrackLookButton;
class QPushButton;

// The glossary grid: column 1 the key (hidden), 2 the description (at most 80
// characters), 3 a number, 4 a code. In edit mode the last row adds a line.
class CGXGlossWnd : public QTableWidget {
    Q_OBJECT
public:
    explicit CGXGlossWnd(QWidget *parent = nullptr);

    bool m_bEditMode = false;
    // Reads the lines; false when they cannot be read.
    bool Load(const QString &connection);
    // Writes the cell being edited; false (with a message) when refused.
    bool StoreCurrentCell();
    // Deletes the current line; false when there is none or it cannot go.
    bool DeleteCurrentRow();
    // Whether a grid row (0-based) holds a stored line.
    bool isRecordRow(int row) const;
    int keyOf(int row) const;

private:
    bool storeCell(int row, int col);

    QString m_connection;
    QString m_keyColumn;
    QStringList m_columns;
    bool m_loading = false;
};

class CDlgSelGlossario : public QDialog {
    Q_OBJECT
public:
    explicit CDlgSelGlossario(QWidget *parent = nullptr);

    bool m_bEditMode = false;  // set by the caller before the dialog runs
    QString m_codice;          // the picked line's code (column 4)
    int m_numero = 0;          // its number (column 3, truncated)
    QString m_descrizione;     // its description (column 2)

    // Opens the glossary database; false when it cannot be read.
    bool OnInitDialog();
    int exec() override;
    // OK and a double click: the current line is picked; without one the
    // dialog closes as cancelled.
    void OnOK();
    void OnDeleteRow();

    CGXGlossWnd *grid() const { return m_grid; }
    CTrackLookButton *addButton() const { return m_addRow; }
    CTrackLookButton *deleteButton() const { return m_deleteRow; }
    QPushButton *textButton() const { return m_text; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

    void accept() override { OnOK(); }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void applyColumnWidths();

    CDataSource m_source;
    CGXGlossWnd *m_grid = nullptr;
    CTrackLookButton *m_addRow = nullptr;
    CTrackLookButton *m_deleteRow = nullptr;
    QPushButton *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_initialised = false;
    bool m_ready = false;
};
