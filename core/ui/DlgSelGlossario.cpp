/*
 * Shows the lines of the GLOSSARIO table in a grid, either to edit them in place or to pick one.
 * OnInitDialog opens the database, passes the mode to the grid and loads it; exec does this before
 * it shows anything. In edit mode a changed cell is written at once: Qt's itemChanged signal leads
 * to storeCell, which updates the line or, in the last row, inserts a new one. The text in column
 * 0 is the line's key, and an empty key marks the adding row. OnOK copies the current line into
 * the public fields for the caller.
 */
#include "core/ui/DlgSelGlossario.h"

#include "core/Language.h"
#include "core/SqlDialect.h"
#include "core/ui/TrackLookButton.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The description column of GLOSSARIO holds 80 characters. The editor does
// not cut a longer text in silence (a paste would lose its end unseen): the
// cell cuts it when it is stored and tells the user.
constexpr int kDescriptionLength = 80;

// The first n characters of a text, never half of a surrogate pair.
QString leftCharacters(const QString &text, int n)
{
    // Counts characters but moves in UTF-16 units. For the letter a, an emoji and the letter b
    // with n = 2, units goes 1, then 3, so the emoji is kept whole; left(2) would split it.
    int units = 0;
    for (int chars = 0; units < text.size() && chars < n; ++chars)
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.left(units);
}

// Counts code points, so an emoji is one character here although size() reports two units.
int characterCount(const QString &text) { return int(text.toUcs4().size()); }

// Zero-based columns, the same in the grid, in m_columns and in the SELECT result; the key is
// column 0.
constexpr int kDescription = 1;
constexpr int kNumber = 2;
constexpr int kCode = 3;

} // namespace

// ---- CGXGlossWnd ---------------------------------------------------------------

CGXGlossWnd::CGXGlossWnd(QWidget *parent)
    : QTableWidget(parent)
{
    setObjectName(QStringLiteral("1170"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // The signal also fires when code changes a cell. m_loading is raised around such changes so
    // that they are not written back to the database.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_loading && item)
            storeCell(item->row(), item->column());
    });
}

bool CGXGlossWnd::Load(const QString &connection)
{
    m_connection = connection;
    // The false argument keeps Qt from opening the connection here; a closed one makes Load fail.
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(db, QStringLiteral("SELECT * FROM GLOSSARIO ORDER BY DESCRIZIONE")))) {
        ShowOleDbErrors(q.lastError(), db.driverName());
        return false;
    }
    // SELECT * is read by position: the first four fields are key, description, number and code.
    // Their names are kept, and later statements are built from them.
    const QSqlRecord shape = q.record();
    if (shape.count() < 4)
        return false;
    m_columns.clear();
    for (int i = 0; i < 4; ++i)
        m_columns << shape.fieldName(i);
    m_keyColumn = m_columns.first();
    // Stays raised until the adding row is in place, or filling the grid would call storeCell for
    // its cells.
    m_loading = true;
    setColumnCount(4);
    setRowCount(0);
    while (q.next()) {
        const int r = rowCount();
        setRowCount(r + 1);
        for (int c = 0; c < 4; ++c) {
            QString text = q.isNull(c) ? QString() : q.value(c).toString();
            // Twelve significant digits hide binary rounding: 0.30000000000000004 is shown as 0.3,
            // and 5.0 as 5.
            if (c == kNumber && !q.isNull(c))
                text = QString::number(q.value(c).toDouble(), 'g', 12);
            auto *it = new QTableWidgetItem(text);
            // A second copy of the stored text, which storeCell puts back when a typed number is
            // refused.
            it->setData(Qt::UserRole, text);
            // The key can never be typed over, and in selection mode no cell can be edited.
            if (c == 0 || !m_bEditMode)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            setItem(r, c, it);
        }
    }
    if (m_bEditMode) {
        // The row that adds a line.
        const int r = rowCount();
        setRowCount(r + 1);
        for (int c = 0; c < 4; ++c) {
            auto *it = new QTableWidgetItem;
            if (c == 0)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            setItem(r, c, it);
        }
    } else {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    m_loading = false;
    return true;
}

bool CGXGlossWnd::isRecordRow(int row) const
{
    // The adding row has an empty key cell, so it fails this test and can be neither picked nor
    // deleted.
    return row >= 0 && row < rowCount() && item(row, 0) && !item(row, 0)->text().isEmpty();
}

int CGXGlossWnd::keyOf(int row) const
{
    return isRecordRow(row) ? item(row, 0)->text().toInt() : -1;
}

bool CGXGlossWnd::StoreCurrentCell()
{
    // An open editor hands its text to the cell, which stores it.
    if (state() == QAbstractItemView::EditingState) {
        // The cell editor has the focus while the user types. Committing its data changes the
        // item, which fires itemChanged and so runs storeCell before this method returns.
        QWidget *editor = QApplication::focusWidget();
        if (editor && isAncestorOf(editor)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    return true;
}

bool CGXGlossWnd::storeCell(int row, int col)
{
    if (!m_bEditMode || col == 0)
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen())
        return false;
    QTableWidgetItem *it = item(row, col);
    QString text = it ? it->text().trimmed() : QString();
    // Stays null when the text is empty, so clearing a cell of a stored line writes NULL.
    QVariant value;
    if (col == kNumber) {
        if (!text.isEmpty()) {
            // A decimal comma is accepted: 12,5 is read as 12.5. With a thousands point, 1.234,5
            // becomes 1.234.5 and is refused.
            text.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double v = text.toDouble(&ok);
            if (!ok || !std::isfinite(v) || std::fabs(v) > 1.0e9) {
                qv::MessageBox(qv::UiText(17195, QStringLiteral("Il numero della voce deve essere un numero")),
                               qv::applicationTitle(), MB_OK | MB_ICONWARNING);
                // The cell shows the stored number again.
                m_loading = true;
                it->setText(it->data(Qt::UserRole).toString());
                m_loading = false;
                return false;
            }
            value = v;
        }
    } else {
        if (col == kDescription && characterCount(text) > kDescriptionLength) {
            const int typed = characterCount(text);
            // Cut before the write, so the database, the cell and the message all get the same 80
            // characters.
            text = leftCharacters(text, kDescriptionLength);
            // The cell shows what is kept.
            m_loading = true;
            it->setText(text);
            m_loading = false;
            const QString message = qv::UiText(3471001, QStringLiteral("La descrizione ha %1 caratteri: ne sono "
                                                                       "conservati i primi %2: «%3»"));
            // All three values go into one arg call, so a %1 inside the description itself is not
            // taken for a placeholder.
            qv::MessageBox(message.arg(QString::number(typed), QString::number(kDescriptionLength), text), qv::applicationTitle(),
                           MB_OK | MB_ICONWARNING);
        }
        if (!text.isEmpty())
            value = text;
    }
    const QString column = QStringLiteral("[%1]").arg(m_columns.value(col));
    if (isRecordRow(row)) {
        QSqlQuery q(db);
        bool ok = q.prepare(qv::sqlFor(db, QStringLiteral("UPDATE GLOSSARIO SET %1 = ? WHERE [%2] = ?").arg(column, m_keyColumn)));
        // The values are bound by position: first the new content, then the key of the WHERE
        // clause.
        q.addBindValue(value);
        q.addBindValue(keyOf(row));
        if (!ok || !q.exec()) {
            ShowOleDbErrors(q.lastError(), db.driverName());
            return false;
        }
        it->setData(Qt::UserRole, it->text());
        return true;
    }
    // The adding row becomes a line once it has a description.
    if (col != kDescription || value.isNull())
        return true;
    // A number or code typed before the description is not written yet; it waits in its cell and
    // is read here for the INSERT.
    QSqlQuery q(db);
    const QString sql = QStringLiteral("INSERT INTO GLOSSARIO ([%1], [%2], [%3]) VALUES (?, ?, ?) RETURNING ")
                            .arg(m_columns.value(kDescription), m_columns.value(kNumber), m_columns.value(kCode))
                        + qv::sqlIdentifier(m_keyColumn, qv::dialectOf(db.driver()));
    bool ok = q.prepare(qv::sqlFor(db, sql));
    q.addBindValue(value);
    const QString number = item(row, kNumber) ? item(row, kNumber)->text().trimmed() : QString();
    q.addBindValue(number.isEmpty() ? QVariant(0.0) : QVariant(number.toDouble()));
    const QString code = item(row, kCode) ? item(row, kCode)->text().trimmed() : QString();
    q.addBindValue(code.isEmpty() ? QVariant() : QVariant(code));
    if (!ok || !q.exec() || !q.next()) {
        ShowOleDbErrors(q.lastError(), db.driverName());
        return false;
    }
    // RETURNING hands back the key the database gave the new line, without a second query that
    // would have to find it.
    const int key = q.value(0).toInt();
    q.finish();
    // Writing the key turns this row into a stored line. With the flag down, the 0 set in the
    // number cell would start an UPDATE.
    m_loading = true;
    item(row, 0)->setText(QString::number(key));
    if (!item(row, kNumber) || item(row, kNumber)->text().isEmpty())
        item(row, kNumber)->setText(QStringLiteral("0"));
    // The old adding row is now a line, so a fresh empty one is put below it.
    const int r = rowCount();
    setRowCount(r + 1);
    for (int c = 0; c < 4; ++c) {
        auto *add = new QTableWidgetItem;
        if (c == 0)
            add->setFlags(add->flags() & ~Qt::ItemIsEditable);
        setItem(r, c, add);
    }
    m_loading = false;
    return true;
}

bool CGXGlossWnd::DeleteCurrentRow()
{
    const int row = currentRow();
    if (!isRecordRow(row))
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    bool ok = q.prepare(qv::sqlFor(db, QStringLiteral("DELETE FROM GLOSSARIO WHERE [%1] = ?").arg(m_keyColumn)));
    q.addBindValue(keyOf(row));
    if (!ok || !q.exec()) {
        ShowOleDbErrors(q.lastError(), db.driverName());
        return false;
    }
    // The row leaves the grid after the DELETE has succeeded, so a refused one stays visible.
    removeRow(row);
    return true;
}

// ---- CDlgSelGlossario ---------------------------------------------------------------

CDlgSelGlossario::CDlgSelGlossario(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CDlgSelGlossario"));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(8);
    setFont(f);
    setWindowTitle(QStringLiteral("Selezione voce da glossario"));
    m_grid = new CGXGlossWnd(this);
    m_addRow = new CTrackLookButton(this);
    m_addRow->setObjectName(QStringLiteral("1397"));
    m_deleteRow = new CTrackLookButton(this);
    m_deleteRow->setObjectName(QStringLiteral("1398"));
    m_text = new QPushButton(QStringLiteral("Visualizza testo"), this);
    m_text->setObjectName(QStringLiteral("1171"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(qv::UiText(26005, QStringLiteral("Annulla")), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_addRow);
    buttons->addWidget(m_deleteRow);
    buttons->addWidget(m_text);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(640, 420);
    connect(m_ok, &QPushButton::clicked, this, &CDlgSelGlossario::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_deleteRow, &QPushButton::clicked, this, &CDlgSelGlossario::OnDeleteRow);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        // In edit mode a double click edits the cell.
        if (!m_bEditMode)
            OnOK();
    });
}

bool CDlgSelGlossario::OnInitDialog()
{
    // Runs once. Later calls repeat the first outcome, so a failed opening is not tried again by
    // the same dialog.
    if (m_initialised)
        return m_ready;
    m_initialised = true;
    const QString folder = qv::folderSetting(QStringLiteral("SharedMDBPathMac"), QStringLiteral(".\\archivi\\"));
    if (!OpenDataSource(DatabaseLocation(folder, QStringLiteral("glossario")), m_source,
                        qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("Provider"))))
        return false;
    // Must come before Load, which decides from it whether cells are editable and whether there is
    // an adding row.
    m_grid->m_bEditMode = m_bEditMode;
    if (!m_grid->Load(m_source.connectionName()))
        return false;
    // Columns can be hidden and labelled from here on, because Load creates them. Hidden columns
    // keep their items, so OnOK can still read number and code.
    m_grid->setColumnHidden(0, true);
    m_addRow->hide();
    m_addRow->setText(qv::UiText(17007));
    m_deleteRow->setText(qv::UiText(17005));
    m_grid->setHorizontalHeaderLabels({QString(), qv::UiText(17200, QStringLiteral("Descrizione")),
                                       qv::UiText(17201, QStringLiteral("Numero")), qv::UiText(17202, QStringLiteral("Codice"))});
    if (m_bEditMode) {
        m_grid->setColumnHidden(3, true);
    } else {
        m_grid->setColumnHidden(2, true);
        m_grid->setColumnHidden(3, true);
        m_deleteRow->hide();
    }
    applyColumnWidths();
    setWindowTitle(qv::UiText(m_bEditMode ? 17170 : 17160));
    m_text->setText(qv::UiText(m_bEditMode ? 17190 : 17180));
    const QString bmp = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\"));
    m_addRow->LoadBitmaps(bmp + QStringLiteral("buttons/bmp174.svg"));
    m_deleteRow->LoadBitmaps(bmp + QStringLiteral("buttons/bmp175.svg"));
    m_addRow->SetTextAlign(1);
    m_deleteRow->SetTextAlign(1);
    m_ready = true;
    return true;
}

void CDlgSelGlossario::applyColumnWidths()
{
    // Edit mode: the description 80 %, the number and code 15 % each;
    // selection mode: the description alone.
    const int w = std::max(400, m_grid->viewport()->width());
    // A viewport narrower than 400 pixels counts as 400: in edit mode that gives 320 for the
    // description and 60 for the number.
    m_grid->setColumnWidth(1, m_bEditMode ? int(w * 0.8) : w);
    m_grid->setColumnWidth(2, int(w * 0.15));
    m_grid->setColumnWidth(3, int(w * 0.15));
}

void CDlgSelGlossario::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // Before OnInitDialog has succeeded there are no loaded columns to size.
    if (m_ready)
        applyColumnWidths();
}

void CDlgSelGlossario::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The layout gives the viewport its real width when the dialog is shown, so the widths are
    // worked out again.
    if (m_ready)
        applyColumnWidths();
}

int CDlgSelGlossario::exec()
{
    // When the glossary cannot be read the dialog is not shown, and the caller sees the same
    // result as for a cancel.
    if (!OnInitDialog())
        return QDialog::Rejected;
    return QDialog::exec();
}

void CDlgSelGlossario::OnOK()
{
    // Comes first so that text still in the editor is stored, and a line just typed in the adding
    // row gets its key before the row is tested.
    m_grid->StoreCurrentCell();
    const int row = m_grid->currentRow();
    if (!m_grid->isRecordRow(row)) {
        // No line to pick.
        reject();
        return;
    }
    m_codice = m_grid->item(row, 3) ? m_grid->item(row, 3)->text() : QString();
    // Cuts towards zero: 12.9 gives 12 and -3.7 gives -3.
    m_numero = int(std::trunc(m_grid->item(row, 2) ? m_grid->item(row, 2)->text().toDouble() : 0.0));
    m_descrizione = m_grid->item(row, 1) ? m_grid->item(row, 1)->text() : QString();
    // Named with its class because the dialog's own accept calls OnOK; a plain accept() would
    // recurse without end.
    QDialog::accept();
}

void CDlgSelGlossario::OnDeleteRow()
{
    // Closes an open editor before its row is removed.
    m_grid->StoreCurrentCell();
    m_grid->DeleteCurrentRow();
}
