/*
 * Shows the texts of the language database in a grid, one column per language, and writes an
 * edited cell back as soon as it changes. The sheet starts its page, the page opens the data
 * source and builds one joined query for the selected language and text mode, and the grid keeps
 * for each text column the table and column it came from. That list is what later turns a cell
 * position into an UPDATE or INSERT. The page has to be started before it is shown, and each
 * change of language or mode runs the query again and replaces the grid's rows.
 */
#include "core/ui/ArchiviSheet.h"

#include "core/Language.h"
#include "core/SqlDialect.h"
#include "core/ui/DAOCombo.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These names need no third column, because OpenTexts reads the Italian and English tables in any
// case.
bool isBaseLanguage(const QString &name)
{
    return name == QLatin1String("Italiano") || name == QLatin1String("ENGLISH") || name == QLatin1String("English");
}

} // namespace

// ---- CArLangGrid -------------------------------------------------------------

CArLangGrid::CArLangGrid(QWidget *parent)
    : CGenGridWnd(parent)
{
    setObjectName(QStringLiteral("1149"));
    // The signal also fires for the items that Load puts in, so m_loading keeps a load from
    // writing every text back to the database. Qt counts cells from 0 and StoreFieldValue from 1,
    // hence the two additions.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_loading && item)
            StoreFieldValue(item->row() + 1, item->column() + 1);
    });
}

void CArLangGrid::OnGridInitialUpdate()
{
    OnInitialUpdate();
    verticalHeader()->hide();
}

void CArLangGrid::Load(QSqlQuery &rows, const QList<Field> &fields, const QString &connection)
{
    m_loading = true;
    setUpdatesEnabled(false);
    m_fields = fields;
    m_connection = connection;
    SetRowCount(0);
    SetColCount(2 + int(fields.size()));
    // The query is read forward only and its size is not known beforehand, so the rows are
    // collected first and the grid is then sized once. A null text becomes an empty cell.
    QList<QStringList> data;
    while (rows.next()) {
        QStringList r;
        for (int c = 0; c < 2 + fields.size(); ++c)
            r << (rows.isNull(c) ? QString() : rows.value(c).toString());
        data.append(r);
    }
    SetRowCount(int(data.size()));
    for (int r = 0; r < data.size(); ++r) {
        for (int c = 0; c < data.at(r).size(); ++c) {
            auto *it = new QTableWidgetItem(data.at(r).at(c));
            // Group and text id are the keys StoreFieldValue reads back from the row; an edit
            // there would send a text to another record.
            if (c < 2)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            setItem(r, c, it);
        }
    }
    setColumnHidden(0, true);
    setColumnHidden(1, true);
    setUpdatesEnabled(true);
    m_loading = false;
}

// Runs after each edit, through the itemChanged connection. A cell outside the text columns or a
// closed connection only sets m_warning, while a failed write also shows it in a message box.
bool CArLangGrid::StoreFieldValue(int row, int col)
{
    m_warning.clear();
    // Columns 1 and 2 hold the keys, so column 3 is field 0 and, with a third language shown,
    // column 5 is field 2. A key column gives a negative field and is refused below.
    const int field = col - 3;
    if (row < 1 || row > GetRowCount() || field < 0 || field >= m_fields.size()) {
        m_warning = qv::UiText(3471040, QStringLiteral("Si è tentato di modificare il valore di un campo non collegato"));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen()) {
        m_warning = qv::UiText(3471041, QStringLiteral("Impossibile collegarsi all'archivio in questo momento"));
        return false;
    }
    const Field &f = m_fields.at(field);
    const int id = GetValueRowCol(row, 2).toInt();
    const int group = GetValueRowCol(row, 1).toInt();
    // An empty text stores no text.
    const QString text = GetValueRowCol(row, col);
    const QVariant value = text.isEmpty() ? QVariant() : QVariant(text);
    const QString table = QStringLiteral("[%1]").arg(f.table);
    QSqlQuery q(db);
    bool ok = q.prepare(qv::sqlFor(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDDESCR = ?").arg(table, f.column)));
    q.addBindValue(value);
    q.addBindValue(id);
    ok = ok && q.exec();
    // The LEFT JOIN in OpenTexts also shows ids that a language lacks, as empty cells. Editing
    // such a cell updates no row, so the row is inserted with the group and id taken from the
    // hidden columns.
    if (ok && q.numRowsAffected() == 0) {
        // The language has no row for the text yet.
        QSqlQuery ins(db);
        ok = ins.prepare(qv::sqlFor(db, QStringLiteral("INSERT INTO %1 (IDGRUPPO, IDDESCR, %2) VALUES (?, ?, ?)")
                                            .arg(table, f.column)));
        ins.addBindValue(group);
        ins.addBindValue(id);
        ins.addBindValue(value);
        ok = ok && ins.exec();
    }
    if (!ok) {
        m_warning = qv::UiText(3471042, QStringLiteral("Impossibile salvare i campi in questo momento"));
        qv::MessageBox(m_warning, qv::applicationTitle(), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// ---- CArLinguaggi -------------------------------------------------------------

CArLinguaggi::CArLinguaggi(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CArLinguaggi"));
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(8);
    setFont(f);
    m_list = new CDAOCombo(this);
    m_list->setObjectName(QStringLiteral("1070"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("1355"));
    m_find = new QPushButton(this);
    m_find->setObjectName(QStringLiteral("1154"));
    m_modify = new QPushButton(QStringLiteral("&Modifica"), this);
    m_modify->setObjectName(QStringLiteral("1150"));
    m_print = new QCheckBox(QStringLiteral("Descrizioni per stampa"), this);
    m_print->setObjectName(QStringLiteral("1099"));
    m_newLanguage = new QPushButton(QStringLiteral("Nuovo linguaggio"), this);
    m_newLanguage->setObjectName(QStringLiteral("1153"));
    m_add = new QPushButton(QStringLiteral("&Aggiungi"), this);
    m_add->setObjectName(QStringLiteral("1152"));
    // These controls start hidden; of them, applyLayout shows the modify button while the print
    // texts are on.
    for (QWidget *w : {static_cast<QWidget *>(m_modify), static_cast<QWidget *>(m_print),
                       static_cast<QWidget *>(m_newLanguage), static_cast<QWidget *>(m_add)})
        w->hide();
    m_grid = new CArLangGrid(this);
    auto *top = new QHBoxLayout;
    top->addWidget(m_label);
    top->addWidget(m_list, 1);
    top->addWidget(m_find);
    top->addWidget(m_modify);
    top->addWidget(m_print);
    top->addWidget(m_newLanguage);
    top->addWidget(m_add);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so the
    // preselection in OnInitDialog does not read the texts a second time.
    connect(m_list, qOverload<int>(&QComboBox::activated), this, [this] { OnSelchangeLanguage(); });
    connect(m_print, &QCheckBox::toggled, this, &CArLinguaggi::OnPrintTexts);
    connect(m_find, &QPushButton::clicked, this, &CArLinguaggi::OnFind);
}

// Builds and runs the query for m_selected and m_printTexts. Each failure returns before the grid
// is loaded, so the earlier rows stay on screen and the callers can put their state back.
bool CArLinguaggi::OpenTexts()
{
    QSqlDatabase db = m_source.database();
    if (!db.isOpen())
        return false;
    const QStringList tables = db.tables();
    // Gives the table's name as the database spells it, or an empty string. A language name from
    // the list therefore reaches the SQL text only when a table of that name exists.
    auto tableNamed = [&tables](const QString &name) {
        for (const QString &t : tables)
            if (t.compare(name, Qt::CaseInsensitive) == 0)
                return t;
        return QString();
    };
    const QString italian = tableNamed(QStringLiteral("Italiano"));
    const QString english = tableNamed(QStringLiteral("English"));
    if (italian.isEmpty() || english.isEmpty())
        return false;
    QString third;
    if (!isBaseLanguage(m_selected)) {
        // Only a language that has a table of texts is read.
        third = tableNamed(m_selected);
        // LINGUAGGI lists the languages and holds no texts, so it is turned down even though the
        // table exists.
        if (third.isEmpty() || third.compare(QLatin1String("LINGUAGGI"), Qt::CaseInsensitive) == 0) {
            QString msg = qv::UiText(24020, QStringLiteral("La lingua %1 non ha una tabella di testi"));
            msg = msg.contains(QLatin1String("%1")) ? msg.arg(m_selected) : msg;
            qv::MessageBox(msg, qv::applicationTitle(), MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    const QString column = m_printTexts ? QStringLiteral("DESCR1") : QStringLiteral("DESCR");
    QList<CArLangGrid::Field> fields{{italian, column}, {english, column}};
    // One arg call fills both %1 places. The order of the selected columns is a contract with
    // Load: group, id, then one text per entry of fields in the same order. A language added here
    // needs its entry in fields too.
    QString select = QStringLiteral("SELECT i.IDGRUPPO, i.IDDESCR, i.%1, e.%1").arg(column);
    // The Italian table leads: an id it holds appears even when the other languages have no row
    // for it, and an id missing there is not shown.
    QString from = QStringLiteral(" FROM [%1] i LEFT JOIN [%2] e ON i.IDDESCR = e.IDDESCR").arg(italian, english);
    if (!third.isEmpty()) {
        select += QStringLiteral(", x.%1").arg(column);
        from += QStringLiteral(" LEFT JOIN [%1] x ON i.IDDESCR = x.IDDESCR").arg(third);
        fields.append({third, column});
    }
    const QString where = m_printTexts ? QStringLiteral(" WHERE i.IDDESCR >= 100000") : QStringLiteral(" WHERE i.IDDESCR < 100000");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(db, select + from + where + QStringLiteral(" ORDER BY i.IDGRUPPO, i.IDDESCR")))) {
        ShowOleDbErrors(q.lastError(), db.driverName());
        return false;
    }
    m_languages = third.isEmpty() ? 2 : 3;
    m_grid->Load(q, fields, m_source.connectionName());
    // Row 0 is the heading. It is filled after Load, which sets the number of columns for the
    // languages now shown.
    m_grid->SetValueRange(0, 3, italian);
    m_grid->SetValueRange(0, 4, english);
    if (!third.isEmpty())
        m_grid->SetValueRange(0, 5, third);
    return true;
}

// Shares the width among the text columns, skipping the two hidden ones. A viewport of 900 pixels
// with three languages gives 900 / 3 - 15 = 285 for each; a viewport narrower than 300 is treated
// as 300.
void CArLinguaggi::applyLayout()
{
    const int w = std::max(300, m_grid->viewport()->width());
    for (int c = 0; c < m_languages; ++c)
        m_grid->setColumnWidth(2 + c, w / m_languages - 15);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_modify->setVisible(m_printTexts);
}

void CArLinguaggi::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    applyLayout();
}

bool CArLinguaggi::OnInitDialog(const QString &currentLanguage)
{
    m_selected = currentLanguage;
    const QString shared = qv::folderSetting(QStringLiteral("SharedMDBPath"), QStringLiteral(".\\archivi\\"));
    if (!OpenDataSource(DatabaseLocation(shared, QStringLiteral("language")), m_source,
                        qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("Provider"))))
        return false;
    m_grid->OnGridInitialUpdate();
    if (!OpenTexts()) {
        // A language without texts of its own shows the two base languages.
        m_selected = QStringLiteral("Italiano");
        if (!OpenTexts())
            return false;
    }
    m_label->setText(qv::UiText(24000));
    m_find->setText(qv::UiText(24010));
    m_list->SetSession(m_source.connectionName(), 1, 2);
    if (m_list->OpenQuery(QStringLiteral("SELECT IDLANG, DESCR FROM LINGUAGGI ORDER BY IDLANG")))
        m_list->Fill();
    const QString profile = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("Language"));
    // The first entry that begins with the saved language is preselected, whatever its case; when
    // none fits, the list keeps the selection it had after filling.
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->itemText(i).startsWith(profile, Qt::CaseInsensitive)) {
            m_list->setCurrentIndex(i);
            break;
        }
    }
    applyLayout();
    return true;
}

void CArLinguaggi::OnSelchangeLanguage()
{
    const QString text = m_list->currentText();
    if (text.isEmpty())
        return;
    // OpenTexts reads m_selected, so the new name has to be set before the call. When the language
    // cannot be shown the old name returns and again matches the rows still in the grid.
    const QString before = m_selected;
    m_selected = text;
    m_grid->setUpdatesEnabled(false);
    if (!OpenTexts()) {
        m_selected = before;
        m_grid->setUpdatesEnabled(true);
        return;
    }
    m_grid->setUpdatesEnabled(true);
    applyLayout();
}

void CArLinguaggi::OnPrintTexts(bool on)
{
    m_printTexts = on;
    if (m_print->isChecked() != on) {
        // A call from code has to move the check box as well. The blocker stops its toggled
        // signal, which would otherwise enter this slot again and read the texts twice.
        const QSignalBlocker block(m_print);
        m_print->setChecked(on);
    }
    if (OpenTexts())
        applyLayout();
}

void CArLinguaggi::OnFind()
{
    m_grid->findAction()->trigger();
}

// ---- CArchiviSheet -------------------------------------------------------------

CArchiviSheet::CArchiviSheet(const QString &caption, const QString &currentLanguage, QWidget *parent)
    : QDialog(parent), m_language(currentLanguage)
{
    setObjectName(QStringLiteral("CArchiviSheet"));
    setWindowTitle(caption);
    m_tabs = new QTabWidget(this);
    m_page = new CArLinguaggi(m_tabs);
    auto *close = new QPushButton(QStringLiteral("OK"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 600);
}

bool CArchiviSheet::OnInitDialog()
{
    // exec() calls this too, so a caller may start the sheet beforehand. Later calls give the
    // first answer again without adding a second tab or reopening the source.
    if (m_initialised)
        return m_ready;
    m_initialised = true;
    setWindowTitle(qv::UiText(12530, windowTitle()));
    m_tabs->addTab(m_page, qv::UiText(12530));
    m_ready = m_page->OnInitDialog(m_language);
    return m_ready;
}

int CArchiviSheet::exec()
{
    // When the page cannot be filled the dialog is never shown and the caller gets Rejected, as
    // after a cancel.
    if (!OnInitDialog())
        return QDialog::Rejected;
    return QDialog::exec();
}
