/*
 * Builds the dialog's widgets in code, files the numbered ones in a hash by id, and drives a test
 * run and its comparison through them. readControls copies the widgets into m_options, the main
 * frame gets the dialog's pointer and runs the test, and the run's ids and failure text are then
 * read back from the same m_options. CompareWithValidTest turns the differences into marks that
 * colour the valid-test grid. The handlers share one server cursor, m_server, so each query is
 * closed before the next is opened. Marks are stored by cell position and therefore hold only
 * while the grid keeps its row order.
 */
#include "autotest/ui/DlgAutoTestCommon.h"

#include "app/MainFrame.h"
#include "autotest/TestResults.h"
#include "autotest/ui/DlgTestDetails.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/OfferTransfer.h"
#include "platform/Settings.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Shutdown.h"

#include <QCheckBox>
#include <QFile>
#include <QSqlQuery>
#include "core/SqlDialect.h"
#include "platform/Paths.h"
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The letters keep neighbouring numbers apart: row 1, column 12 gives "R1C12" and row 11, column 2
// gives "R11C2", where bare digits would both read 112.
QString key(int row, int column)
{
    return QStringLiteral("R%1C%2").arg(row).arg(column);
}
} // namespace

// Widgets come first, then the signal connections and the showUnit callback, and OnInitDialog
// last, because it looks up controls by id and writes into both grids.
CDlgAutoTestCommon::CDlgAutoTestCommon(CMainFrame *frame, QWidget *parent)
    : QDialog(parent ? parent : frame), m_frame(frame)
{
    setWindowTitle(QStringLiteral("Calcolo automatico progetti"));
    setObjectName(QStringLiteral("dlg10128"));
    auto *top = new QVBoxLayout(this);
    auto *options = new QGridLayout;
    top->addLayout(options);
    // A check box spans two grid columns, the width of one label and field pair made by the edit
    // helper below, so both kinds line up when started at columns 0, 2 and 4.
    const auto check = [&](int id, const QString &text, int r, int c) {
        auto *b = new QCheckBox(text, this);
        b->setObjectName(QStringLiteral("ctl%1").arg(id));
        m_controls.insert(id, b);
        options->addWidget(b, r, c, 1, 2);
        return b;
    };
    // The label goes in column c and the field in c + 1. Only the field is stored under the id, so
    // controlAs<QLineEdit>(id) never meets the label.
    const auto edit = [&](int id, const QString &label, int r, int c) {
        options->addWidget(new QLabel(label, this), r, c);
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("ctl%1").arg(id));
        m_controls.insert(id, e);
        options->addWidget(e, r, c + 1);
        return e;
    };
    check(10199, QStringLiteral("Esegui test su OFFERTETEST"), 0, 0);
    check(10196, QStringLiteral("Usa macchina corrente"), 0, 2);
    check(10197, QStringLiteral("Stampa doc per offerta corrente"), 0, 4);
    check(10195, QStringLiteral("Verifica i risultati del test"), 1, 0);
    check(10198, QStringLiteral("Salva i risultati del test"), 1, 2);
    check(10187, QStringLiteral("Valuta macchina per tutte le grandezze"), 1, 4);
    check(10184, QStringLiteral("Crea file DWG"), 2, 0);
    check(10185, QStringLiteral("Crea PDF offerta"), 2, 2);
    check(10186, QStringLiteral("Crea PDF dettaglio uso interno"), 2, 4);
    check(10200, QStringLiteral("Crea distinta lamiere (distinta in EXCEL e file DXF)"), 3, 0);
    check(10193, QStringLiteral("Calcola portata in base alla batteria"), 3, 2);
    check(10207, QStringLiteral("Spegni il PC al termine del test"), 3, 4);
    edit(10189, QStringLiteral("Range velocità"), 4, 0);
    edit(10190, QStringLiteral("a"), 4, 2);
    edit(10191, QStringLiteral("ID Progetto"), 5, 0);
    edit(10194, QStringLiteral("a"), 5, 2);
    edit(10192, QStringLiteral("ID UTA"), 5, 4);
    edit(10208, QStringLiteral("ID Test Valido"), 6, 0);
    edit(1009, QStringLiteral("Percorso file test"), 6, 2);
    edit(1010, QStringLiteral("Percorso risultati test"), 6, 4);

    auto *labels = new QHBoxLayout;
    top->addLayout(labels);
    // 10204 carries the verdict text and gets three parts of the width; the elapsed time and the
    // unit id get one part each.
    for (const auto &[id, text] : {std::pair<int, const char *>{10204, ""}, {10219, "0 sec."}, {10220, "ID: N.A."}}) {
        auto *l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QStringLiteral("ctl%1").arg(id));
        m_controls.insert(id, l);
        labels->addWidget(l, id == 10204 ? 3 : 1);
    }
    // Both grids are read-only views of query results. They are kept as members as well as in the
    // id hash because the fill and colour methods use them constantly.
    m_validGrid = new QTableWidget(this);
    m_validGrid->setObjectName(QStringLiteral("ctl10203"));
    m_validGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_controls.insert(10203, m_validGrid);
    m_testsGrid = new QTableWidget(this);
    m_testsGrid->setObjectName(QStringLiteral("ctl10206"));
    m_testsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_testsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_controls.insert(10206, m_testsGrid);
    auto *grids = new QHBoxLayout;
    grids->addWidget(m_validGrid, 3);
    grids->addWidget(m_testsGrid, 2);
    top->addLayout(grids, 1);
    m_differences = new QPlainTextEdit(this);
    m_differences->setReadOnly(true);
    m_differences->setObjectName(QStringLiteral("differences"));
    m_differences->setMaximumHeight(90);
    top->addWidget(m_differences);
    auto *buttons = new QHBoxLayout;
    top->addLayout(buttons);
    for (const auto &[id, text] : {std::pair<int, const char *>{1, "Esegui test"}, {10205, "Confronta test corrente"}, {10202, "Aggiungi offerta a TEST"},
                                   {6, "Test Telaio Filtri"}, {2, "Chiudi"}}) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QStringLiteral("ctl%1").arg(id));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in
        // one of the edits would then click a button, possibly starting a test run.
        b->setAutoDefault(false);
        m_controls.insert(id, b);
        buttons->addWidget(b);
    }
    connect(controlAs<QPushButton>(1), &QPushButton::clicked, this, &CDlgAutoTestCommon::OnRunTest);
    connect(controlAs<QPushButton>(10205), &QPushButton::clicked, this, &CDlgAutoTestCommon::OnCompareTest);
    connect(controlAs<QPushButton>(10202), &QPushButton::clicked, this, &CDlgAutoTestCommon::OnAddOfferToTest);
    connect(controlAs<QPushButton>(6), &QPushButton::clicked, this, &CDlgAutoTestCommon::OnCheckFilterFrames);
    connect(controlAs<QPushButton>(2), &QPushButton::clicked, this, &QDialog::reject);
    // The boxes are connected by clicked, not toggled. setChecked does not emit clicked, so the
    // mode handlers can set each other's boxes without calling one another in a loop.
    connect(controlAs<QCheckBox>(10196), &QCheckBox::clicked, this, &CDlgAutoTestCommon::OnUseCurrentUnit);
    connect(controlAs<QCheckBox>(10197), &QCheckBox::clicked, this, &CDlgAutoTestCommon::OnPrintCurrentOffer);
    connect(controlAs<QCheckBox>(10199), &QCheckBox::clicked, this, &CDlgAutoTestCommon::OnRunOnTestDatabase);
    connect(controlAs<QCheckBox>(10195), &QCheckBox::clicked, this, &CDlgAutoTestCommon::OnVerifyResults);
    // The row passed on is the 0-based grid row; the column is dropped because the detail concerns
    // the whole unit.
    connect(m_validGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OnTestDetails(row); });
    resize(1100, 700);
    // Called with the text of the unit being worked on. repaint draws at once, so the label
    // changes even while a run keeps the event loop from turning. The lambda holds this, so a copy
    // of the options must not outlive the dialog.
    m_options.showUnit = [this](const QString &text) {
        controlAs<QLabel>(10220)->setText(text);
        controlAs<QLabel>(10220)->repaint();
    };
    // No offer has been set yet, so when the server opens, the SetOffer call inside leaves the two
    // offer controls disabled until a caller supplies a saved offer.
    OnInitDialog();
}

CDlgAutoTestCommon::~CDlgAutoTestCommon()
{
    // The query is closed before the source it reads from.
    m_server.CloseQuery();
    m_serverSource.Close();
}

void CDlgAutoTestCommon::SetOffer(COffer *offer)
{
    // The pointer is kept, not copied, and is read again in OnAddOfferToTest, so the offer has to
    // stay alive while it is set here. Passing null is allowed and disables both controls, as does
    // an IDOffer of -1.
    m_pOffer = offer;
    control(10197)->setEnabled(m_pOffer && m_pOffer->IDOffer != -1);
    control(10202)->setEnabled(m_pOffer && m_pOffer->IDOffer != -1);
}

// The counterpart of readControls: an option added to one has to be added to the other, or it is
// lost on the next round trip. Box 10199 is in neither; running on the test database is what
// remains when currentUnit and currentOfferDocs are both false.
void CDlgAutoTestCommon::showControls()
{
    const auto setCheck = [this](int id, bool v) { controlAs<QCheckBox>(id)->setChecked(v); };
    setCheck(10187, m_options.allSizes);
    setCheck(10184, m_options.dwg);
    setCheck(10185, m_options.offerPdf);
    setCheck(10186, m_options.priceDetailPdf);
    setCheck(10200, m_options.sheetMetalBill);
    setCheck(10193, m_options.airflowFromCoil);
    setCheck(10195, m_options.verifyResults);
    setCheck(10196, m_options.currentUnit);
    setCheck(10197, m_options.currentOfferDocs);
    setCheck(10198, m_options.saveResults);
    setCheck(10207, m_shutdown);
    controlAs<QLineEdit>(10189)->setText(QString::number(m_options.velocityFrom));
    controlAs<QLineEdit>(10190)->setText(QString::number(m_options.velocityTo));
    controlAs<QLineEdit>(10191)->setText(QString::number(m_options.projectFrom));
    controlAs<QLineEdit>(10194)->setText(QString::number(m_options.projectTo));
    controlAs<QLineEdit>(10192)->setText(QString::number(m_options.unitRow));
    controlAs<QLineEdit>(10208)->setText(QString::number(m_typedValidTest));
    controlAs<QLineEdit>(1009)->setText(m_options.testFilesPath);
    controlAs<QLineEdit>(1010)->setText(m_resultsPath);
}

void CDlgAutoTestCommon::readControls()
{
    const auto checked = [this](int id) { return controlAs<QCheckBox>(id)->isChecked(); };
    // Accepts a decimal comma or point whatever the system locale: "2,5" and "2.5" both give 2.5.
    // Empty text, other text, infinity and NaN give def. A thousands separator fails too:
    // "1.000,5" becomes "1.000.5" and yields def.
    const auto number = [this](int id, double def) {
        bool ok = false;
        const double v = QLocale::c().toDouble(controlAs<QLineEdit>(id)->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
        return ok && std::isfinite(v) ? v : def;
    };
    m_options.allSizes = checked(10187);
    m_options.dwg = checked(10184);
    m_options.offerPdf = checked(10185);
    m_options.priceDetailPdf = checked(10186);
    m_options.sheetMetalBill = checked(10200);
    m_options.airflowFromCoil = checked(10193);
    m_options.verifyResults = checked(10195);
    m_options.currentUnit = checked(10196);
    m_options.currentOfferDocs = checked(10197);
    m_options.saveResults = checked(10198);
    m_shutdown = checked(10207);
    m_options.velocityFrom = number(10189, 2.5);
    m_options.velocityTo = number(10190, 2.5);
    // Ids go through the same decimal parser and are then cut to whole numbers, so "12.9" gives 12
    // and an empty field gives 0.
    m_options.projectFrom = int(number(10191, 0));
    m_options.projectTo = int(number(10194, 0));
    m_options.unitRow = int(number(10192, 0));
    // -1 stands for nothing usable typed; OnCompareTest takes the typed id only from 0 upwards.
    m_typedValidTest = int(number(10208, -1));
    m_options.testFilesPath = controlAs<QLineEdit>(1009)->text().trimmed();
    m_resultsPath = controlAs<QLineEdit>(1010)->text().trimmed();
}

void CDlgAutoTestCommon::OnInitDialog()
{
    m_shutdown = false;
    // The session is opened only if the source was. On failure m_serverOpen stays false, which
    // makes the grid fills, the comparison and the unit detail return early, while the option
    // controls still show their values.
    if (!OpenDataSource(qv::autotest::testDatabaseLink(), m_serverSource) || !m_server.OpenSession(m_serverSource)) {
        qv::MessageBox(QStringLiteral("Impossibile aprire testDB.udl"), qv::applicationTitle(), MB_OK);
        showControls();
        return;
    }
    m_serverOpen = true;
    // The company text is used as it is for the CLIENTE and IDCLIENTE filters, but converted to a
    // number for IDCLPROG.
    const QString company = qv::autotest::companyText();
    if (m_server.OpenQuery(QStringLiteral("SELECT IDCLPROG, [DESC], PATHTESTMDB, PATHTESTRESULT FROM [ELENCO CLIENTI PER TEST] "
                                          "WHERE IDCLPROG = ? ORDER BY [DESC]"),
                           {company.toInt()})
        && !m_server.IsEOF()) {
        // GetValue counts columns from 1, so 3 is PATHTESTMDB and 4 is PATHTESTRESULT. Without a
        // row for the company both paths keep their earlier values.
        m_options.testFilesPath = m_server.GetValue(3).toString().trimmed();
        m_resultsPath = m_server.GetValue(4).toString().trimmed();
    }
    m_server.CloseQuery();
    SetOffer(m_pOffer);
    // showControls has to come before OnRunOnTestDatabase, which picks the starting mode and
    // clears several boxes; the other way round the stored options would overwrite that choice.
    // m_options itself follows at the next readControls.
    showControls();
    OnRunOnTestDatabase();
    fillTestsGrid();
    fillValidGrid();
    // The valid test is the company's [TEST MAIN] row with STATUS 1. Only the first row is read,
    // so the rest of the dialog relies on there being at most one per company.
    if (m_server.OpenQuery(QStringLiteral("SELECT IDTEST FROM [TEST MAIN] WHERE STATUS = 1 AND CLIENTE = ?"), {company})
        && !m_server.IsEOF()) {
        m_options.validTestId = m_server.GetValue(1).toInt();
        m_typedValidTest = m_options.validTestId;
        controlAs<QLineEdit>(10208)->setText(QString::number(m_typedValidTest));
    }
    m_server.CloseQuery();
}

// 10196, 10197 and 10199 act as radio buttons: each handler sets its own box and clears the other
// two. Clicking a box that is already on therefore leaves it on, since the click clears it and the
// handler sets it again.
void CDlgAutoTestCommon::OnUseCurrentUnit()
{
    const auto set = [this](int id, bool v) { controlAs<QCheckBox>(id)->setChecked(v); };
    set(10197, false);
    set(10199, false);
    set(10196, true);
    set(10184, false);
    // Switches on both PDFs, the sheet metal bill and the evaluation of all sizes. Boxes not named
    // here, such as 10193, keep their state.
    for (int id : {10185, 10186, 10200, 10187})
        set(id, true);
}

void CDlgAutoTestCommon::OnPrintCurrentOffer()
{
    const auto set = [this](int id, bool v) { controlAs<QCheckBox>(id)->setChecked(v); };
    set(10196, false);
    set(10199, false);
    set(10197, true);
    set(10184, false);
    // The document set is fixed in this mode: DWG off, both PDFs and the sheet metal bill on, all
    // four locked. OnRunOnTestDatabase is what unlocks them.
    control(10184)->setEnabled(false);
    for (int id : {10185, 10186, 10200}) {
        set(id, true);
        control(id)->setEnabled(false);
    }
}

// Also the starting mode, called from OnInitDialog. It clears the output and calculation boxes and
// unlocks the four that OnPrintCurrentOffer locks, so the tester chooses them afresh.
void CDlgAutoTestCommon::OnRunOnTestDatabase()
{
    const auto set = [this](int id, bool v) { controlAs<QCheckBox>(id)->setChecked(v); };
    set(10196, false);
    set(10197, false);
    set(10199, true);
    control(10186)->setEnabled(true);
    control(10200)->setEnabled(true);
    for (int id : {10185, 10186, 10184, 10193, 10187, 10200})
        set(id, false);
    control(10185)->setEnabled(true);
    control(10184)->setEnabled(true);
}

void CDlgAutoTestCommon::OnVerifyResults()
{
    // The options are refreshed first because the new state of the box is taken from m_options,
    // not from the widget.
    readControls();
    const bool on = m_options.verifyResults;
    // The project range cannot be edited while verifying. readControls does not look at the
    // enabled state, so the numbers left in the two fields still reach the options.
    control(10191)->setEnabled(!on);
    control(10194)->setEnabled(!on);
    if (on)
        control(10196)->setEnabled(false);
    else
        control(10192)->setEnabled(true);
}

void CDlgAutoTestCommon::fillValidGrid()
{
    // clear removes the items and the header texts but keeps the row and column counts, hence the
    // headers are set again and the rows dropped explicitly. With the server closed the result is
    // an empty grid with headers.
    m_validGrid->clear();
    const QStringList headers{QStringLiteral("DATA"),      QStringLiteral("VERSIONE"),  QStringLiteral("SIGLA"),
                              QStringLiteral("PREZZO"),    QStringLiteral("PESO"),      QStringLiteral("LUNGHEZZA"),
                              QStringLiteral("NPANNELLI"), QStringLiteral("NSEZIONI"), QStringLiteral("IDOFFER"),
                              QStringLiteral("IDRIGAOFFER")};
    m_validGrid->setColumnCount(int(headers.size()));
    m_validGrid->setHorizontalHeaderLabels(headers);
    m_validGrid->setRowCount(0);
    if (!m_serverOpen)
        return;
    // The query's column order is the grid's column order, and other methods address cells by
    // number. Adding or moving a column means changing the formats below, colourValidGrid,
    // CompareWithValidTest and OnTestDetails together.
    if (m_server.OpenQuery(QStringLiteral("SELECT DATA, VERSIONE, SIGLA, PREZZO, PESO, LUNGHEZZA, NPANNELLI, NSEZIONI, IDOFFER, "
                                          "IDRIGAOFFER FROM [INFO ULTIMO TEST VALIDO] WHERE IDCLIENTE = ? ORDER BY IDOFFER, "
                                          "IDRIGAOFFER"),
                           {qv::autotest::companyText()})) {
        for (int r = 0; !m_server.IsEOF(); m_server.MoveNext(), ++r) {
            m_validGrid->insertRow(r);
            for (int c = 0; c < 10; ++c) {
                const QVariant v = m_server.GetValue(c + 1);
                QString text = v.toString();
                // A date that is null or does not convert keeps its plain text. Price and weight
                // are shown with two decimals, so a null weight appears as "0.00", which
                // colourValidGrid then paints yellow.
                if (c == 0 && v.canConvert<QDateTime>() && v.toDateTime().isValid())
                    text = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
                else if (c == 3 || c == 4)
                    text = QString::number(v.toDouble(), 'f', 2);
                m_validGrid->setItem(r, c, new QTableWidgetItem(text));
            }
        }
    }
    m_server.CloseQuery();
    // Columns 8 and 9, IDOFFER and IDRIGAOFFER, are hidden rather than left out:
    // CompareWithValidTest finds a unit's row by them and OnTestDetails opens the unit from them.
    m_validGrid->setColumnHidden(8, true);
    m_validGrid->setColumnHidden(9, true);
    m_validGrid->resizeColumnsToContents();
    // Marks still held in m_marks are applied to the new rows by position, which works because the
    // query always sorts by offer and row id.
    colourValidGrid();
}

// The tests run from high to low and the first match wins, so their order defines the ranges. A
// mark of -5 fails every test down to d >= -3 and stops at d >= -10, giving orange; 0 and -1 give
// light green; -11 and below, including the -100 of a UNITA difference, give red.
QColor CDlgAutoTestCommon::MarkColour(int d)
{
    if (d >= 4)
        return QColor(255, 192, 128);
    if (d >= 2)
        return QColor(255, 192, 192);
    if (d == 1)
        return QColor(0, 128, 64);
    if (d >= -1)
        return QColor(192, 255, 192);
    if (d >= -3)
        return QColor(255, 128, 128);
    if (d >= -10)
        return QColor(255, 128, 0);
    return QColor(255, 0, 0);
}

// The return value tells whether there is a mark, since 0 is itself a possible mark. When it is
// false, the caller's variable is left untouched.
bool CDlgAutoTestCommon::Mark(int row, int column, int &mark) const
{
    const auto it = m_marks.constFind(key(row, column));
    if (it == m_marks.constEnd())
        return false;
    mark = it.value();
    return true;
}

void CDlgAutoTestCommon::colourValidGrid()
{
    for (int r = 0; r < m_validGrid->rowCount(); ++r)
        for (int c = 0; c < m_validGrid->columnCount(); ++c) {
            QTableWidgetItem *item = m_validGrid->item(r, c);
            if (!item)
                continue;
            int d = 0;
            QColor colour;
            // A mark outranks the two standing warnings, a price of -1 in red and a weight of 0 in
            // yellow. Loop indexes count from 0 and marks from 1, hence the + 1: the price sits at
            // index 3 and is column 4 here.
            if (Mark(r + 1, c + 1, d))
                colour = MarkColour(d);
            else if (c + 1 == 4 && item->text().toDouble() == -1)
                colour = QColor(255, 0, 0);
            else if (c + 1 == 5 && item->text().toDouble() == 0)
                colour = QColor(255, 255, 0);
            // A cell without a colour gets an empty brush, which wipes what an earlier comparison
            // painted there.
            item->setBackground(colour.isValid() ? QBrush(colour) : QBrush());
        }
}

void CDlgAutoTestCommon::fillTestsGrid()
{
    m_testsGrid->clear();
    const QStringList headers{QStringLiteral("DATA"), QStringLiteral("RESULT"), QStringLiteral("USERNAME"),
                              QStringLiteral("VERSIONE"), QStringLiteral("IDTEST")};
    m_testsGrid->setColumnCount(int(headers.size()));
    m_testsGrid->setHorizontalHeaderLabels(headers);
    m_testsGrid->setRowCount(0);
    if (!m_serverOpen)
        return;
    // Newest first, with the higher id first among tests of the same date. IDTEST must stay the
    // fifth column, because OnCompareTest reads the chosen test's id from index 4.
    if (m_server.OpenQuery(QStringLiteral("SELECT DATA, RESULT, USERNAME, VERSIONE, IDTEST FROM [TEST MAIN] WHERE CLIENTE = ? "
                                          "ORDER BY DATA DESC, IDTEST DESC"),
                           {qv::autotest::companyText()})) {
        for (int r = 0; !m_server.IsEOF(); m_server.MoveNext(), ++r) {
            m_testsGrid->insertRow(r);
            for (int c = 0; c < 5; ++c) {
                const QVariant v = m_server.GetValue(c + 1);
                QString text = v.toString();
                if (c == 0 && v.canConvert<QDateTime>() && v.toDateTime().isValid())
                    text = v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
                auto *item = new QTableWidgetItem(text);
                // A null RESULT converts to 0 and is shown red like a failed test;
                // CompareWithValidTest is where RESULT becomes 1.
                if (c == 1)
                    item->setBackground(v.toInt() != 0 ? QColor(0, 255, 0) : QColor(255, 0, 0));
                m_testsGrid->setItem(r, c, item);
            }
        }
    }
    m_server.CloseQuery();
    m_testsGrid->resizeColumnsToContents();
}

void CDlgAutoTestCommon::OnRunTest()
{
    readControls();
    // Both ids are reset so that their values after the run come from the run alone: -1 in
    // validTestId then means there is nothing to compare with, and -1 in newTestId that there is
    // no new test to adopt.
    m_options.validTestId = -1;
    m_options.newTestId = -1;
    m_marks.clear();
    m_differenceLines.clear();
    m_differences->clear();
    auto *result = controlAs<QLabel>(10204);
    result->setText(QStringLiteral("Test is running ..."));
    // Drawn at once, because the message sent below returns only when the run is over.
    result->repaint();
    QElapsedTimer clock;
    clock.start();
    // The pointer to this dialog travels in the last message argument. Without a frame the result
    // is 0, which is handled below like a run that broke off.
    const int rc = m_frame ? int(qv::SendProgramMessage(m_frame, OWNMSG_WINDOWS_RUNTEST, 0, qintptr(this))) : 0;
    // Milliseconds to seconds with one decimal: 12340 is shown as "12.3 sec".
    controlAs<QLabel>(10219)->setText(QString::asprintf("%.1f sec", double(clock.elapsed()) / 1000.0));
    // A run on the current unit or the current offer's documents is not compared with the valid
    // test; it ends here with its time shown.
    if (m_options.currentUnit || m_options.currentOfferDocs)
        return;
    // A run that did not complete is judged by nobody: its rows are gone.
    if (rc == 0) {
        result->setText(QStringLiteral("Test interrotto") + QStringLiteral(": ") + m_options.failure);
        fillTestsGrid();
        return;
    }
    if (!m_serverOpen)
        return;
    const int newTest = m_options.newTestId;
    if (m_options.validTestId == -1) {
        // Nothing to compare with is no positive result. An unverified run
        // says so; a verified one without a valid test is an error, and its
        // saved rows may become the valid test when the tester says so.
        if (!m_options.verifyResults) {
            result->setText(unverifiedText());
        } else {
            result->setText(qv::autotest::noValidTestText());
            // Adoption is offered only if the results were to be saved and the run has a test id,
            // as otherwise there is no [TEST MAIN] row to promote.
            if (m_options.saveResults && newTest != -1
                && qv::MessageBox(QStringLiteral("Nessun test valido per le verifiche.\nUtilizzare i risultati del test come "
                                                 "test valido per le verifiche?"),
                                  QStringLiteral("Test valido"), MB_YESNO | MB_ICONQUESTION)
                       == IDYES) {
                // All the company's tests lose STATUS 1 before the new one receives it. In the
                // reverse order the first statement's filter would also catch the new test and
                // leave the company with no valid one.
                m_server.ExecuteSQL(QStringLiteral("UPDATE [TEST MAIN] SET STATUS = 0 WHERE CLIENTE = ?"),
                                    {qv::autotest::companyText()});
                m_server.ExecuteSQL(QStringLiteral("UPDATE [TEST MAIN] SET STATUS = 1 WHERE IDTEST = ?"), {newTest});
                m_options.validTestId = newTest;
                m_typedValidTest = newTest;
                result->setText(adoptedText());
            }
        }
        fillValidGrid();
        fillTestsGrid();
        // The shutdown request passes false on this path, where no comparison was made, and true
        // on the path through CompareWithValidTest.
        if (m_shutdown)
            qv::requestShutdown(false);
        return;
    }
    // The comparison comes before the list is refilled, so that a RESULT it writes already shows
    // in the tests grid.
    CompareWithValidTest(newTest);
    fillTestsGrid();
    if (m_shutdown)
        qv::requestShutdown(true);
}

// Serves both a fresh run and an earlier test picked from the list. It may change
// m_options.validTestId when the tester adopts the compared test, and OnCompareTest relies on
// seeing that change.
void CDlgAutoTestCommon::CompareWithValidTest(int testId)
{
    const int valid = m_options.validTestId;
    if (valid == -1 || !m_serverOpen)
        return;
    m_marks.clear();
    // True when the compared test is the one the last run saved. Only then is the positive verdict
    // shown and RESULT written without asking.
    const bool afterRun = testId == m_options.newTestId;
    const qv::autotest::Comparison c = qv::autotest::CompareTests(m_server, valid, testId, !afterRun);
    auto *result = controlAs<QLabel>(10204);
    if (!c.ok) {
        // The conditional covers the whole sum, so a missing valid test shows its own error alone,
        // and the "Test interrotto" prefix goes with the other errors.
        result->setText(c.noValidTest ? c.error : QStringLiteral("Test interrotto") + QStringLiteral(": ") + c.error);
        return;
    }
    m_differenceLines = c.lines();
    m_differences->setPlainText(m_differenceLines.join(QLatin1Char('\n')));
    if (!c.differences.isEmpty()) {
        result->setText(qv::autotest::negativeText());
        // Listed in the order of grid columns 3 to 7, so a field's position k maps to item index k
        // + 3 and to mark column k + 4. PESO has k = 1: its item is at index 4 and its mark in
        // column 5.
        static const QStringList gridFields{QStringLiteral("PREZZO"), QStringLiteral("PESO"), QStringLiteral("LUNGHEZZA"),
                                            QStringLiteral("NPANNELLI"), QStringLiteral("NSEZIONI")};
        for (const qv::autotest::Difference &d : c.differences) {
            const int k = int(gridFields.indexOf(d.field));
            // A difference is placed by offer id and row id, and the first matching row takes it.
            // If the unit is not in the grid, the difference appears in the text list alone.
            for (int r = 0; r < m_validGrid->rowCount(); ++r) {
                if (m_validGrid->item(r, 9)->text().toInt() != d.idOfferRighe
                    || m_validGrid->item(r, 8)->text().toInt() != d.idOffer)
                    continue;
                // A UNITA difference concerns the whole unit, so it marks the SIGLA cell in column
                // 3. Other fields outside gridFields have k = -1 and get no cell colour, just
                // their line in the text.
                if (d.field == QLatin1String("UNITA")) {
                    m_marks.insert(key(r + 1, 3), -100);
                } else if (k >= 0) {
                    // Only whole parts are compared, so 1234.56 and 1234.90 both enter CellMark as
                    // 1234. The old value comes from the text in the grid, the new one from the
                    // difference.
                    const qint64 oldValue = qint64(std::trunc(m_validGrid->item(r, k + 3)->text().toDouble()));
                    const qint64 newValue = qint64(std::trunc(d.newValue.toDouble()));
                    int mark = 0;
                    if (qv::autotest::CellMark(oldValue, newValue, mark))
                        m_marks.insert(key(r + 1, k + 4), mark);
                }
                break;
            }
        }
        // The rows have not moved since the marks were set, so recolouring is enough. Returning
        // here also keeps a test with differences from reaching the RESULT and STATUS updates
        // below.
        colourValidGrid();
        return;
    }
    // Reached without any difference: the valid test's units agree and the compared test has more
    // rows, so it can take over as a wider reference. With 40 valid and 42 new rows the question
    // is asked; with equal counts it is not.
    if (c.newRows > c.validRows && m_options.saveResults) {
        if (qv::MessageBox(QStringLiteral("Il set di risultati corrente ha più macchine del test valido per le verifiche.\n"
                                          "Utilizzare i risultati del test come test valido per le verifiche?"),
                           QStringLiteral("Test valido"), MB_YESNO | MB_ICONQUESTION)
            == IDYES) {
            // The old valid test is demoted by its id, then the compared one promoted with RESULT
            // 1, so that the company again has one row with STATUS 1.
            m_server.ExecuteSQL(QStringLiteral("UPDATE [TEST MAIN] SET STATUS = 0 WHERE IDTEST = ?"), {valid});
            m_server.ExecuteSQL(QStringLiteral("UPDATE [TEST MAIN] SET STATUS = 1, RESULT = 1 WHERE IDTEST = ?"), {testId});
            m_options.validTestId = testId;
            result->setText(QStringLiteral("Risultato test: POSITIVO. Aggiunte nuove macchine"));
        } else if (afterRun && !m_shutdown) {
            result->setText(qv::autotest::positiveText());
        }
    } else if (afterRun && !m_shutdown) {
        result->setText(qv::autotest::positiveText());
    }
    // An earlier test picked from the list keeps its stored RESULT unless it was adopted above.
    if (afterRun)
        m_server.ExecuteSQL(QStringLiteral("UPDATE [TEST MAIN] SET RESULT = 1 WHERE IDTEST = ?"), {testId});
    // The valid test may have changed, so the grid is read again. m_marks is empty at this point,
    // which leaves just the price and weight warnings coloured.
    fillValidGrid();
}

void CDlgAutoTestCommon::OnCompareTest()
{
    // currentRow is -1 when no test is selected, and the handler then does nothing.
    const int row = m_testsGrid->currentRow();
    if (row < 0 || !m_testsGrid->item(row, 4))
        return;
    readControls();
    // The typed id replaces the valid test for this comparison only. With 12 stored, 7 typed and
    // test 20 selected, validTestId is 7 during the call and 12 afterwards; if the tester adopts
    // test 20, the value is no longer 7 and 20 is kept.
    const int previous = m_options.validTestId;
    if (m_typedValidTest >= 0)
        m_options.validTestId = m_typedValidTest;
    const int used = m_options.validTestId;
    CompareWithValidTest(m_testsGrid->item(row, 4)->text().toInt());
    if (m_options.validTestId == used)
        m_options.validTestId = previous;
}

void CDlgAutoTestCommon::OnTestDetails(int row)
{
    if (row < 0 || row >= m_validGrid->rowCount() || !m_serverOpen)
        return;
    // Takes up paths typed since the last read, since Setup below receives both of them.
    readControls();
    // The unit's ids are the ones "Load" opens while the detail is shown;
    // the next run covers what it covered before.
    const int projectFrom = m_options.projectFrom, unitRow = m_options.unitRow;
    m_options.projectFrom = m_validGrid->item(row, 8)->text().toInt();
    m_options.unitRow = m_validGrid->item(row, 9)->text().toInt();
    CDlgTestDetails dlg(this);
    // The detail dialog gets the address of this dialog's own m_server, so the two share one
    // cursor and no query may be left open here when it is shown.
    dlg.Setup(m_options.projectFrom, m_options.unitRow, &m_server, qv::autotest::companyText().toInt(),
              m_options.validTestId, m_resultsPath, m_options.testFilesPath);
    if (runDetails)
        runDetails(dlg);
    else
        dlg.exec();
    // Restored before showControls, which would otherwise write the unit's ids into the project
    // and unit fields and pass them on to the next run.
    m_options.projectFrom = projectFrom;
    m_options.unitRow = unitRow;
    showControls();
}

void CDlgAutoTestCommon::OnCheckFilterFrames()
{
    // A frame 15 to 50 mm wider and higher than its filter fits it.
    QSqlQuery q(QSqlDatabase::database(COffer::s_machinesConnection, false));
    // Selects the misfits, so an empty result means all is well. The limits themselves fit: for a
    // DIMB of 592, frames from 607 to 642 pass, while 606 and 643 are listed. The inner join
    // leaves out filters that have no matching frame row.
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT I.IDFILTRO, I.TIPO, I.EFFICIENZA, I.DIMB, I.DIMA, I.DIMC, I.IDDIMTELAIO, "
                                             "I.CODICEPREZZO, I.ATTIVO, T.DIMBTEL, T.DIMATEL, T.DIMCTEL, T.CODICE, T.PESO, "
                                             "T.IDMATERIALE FROM INFOFILTRI I INNER JOIN [TELAI PER FILTRI] T ON I.IDDIMTELAIO = "
                                             "T.IDTELAIO WHERE I.ATTIVO <> 0 AND ((T.DIMBTEL - I.DIMB) < 15 OR (T.DIMBTEL - I.DIMB) "
                                             "> 50 OR (T.DIMATEL - I.DIMA) > 50 OR (T.DIMATEL - I.DIMA) < 15) ORDER BY I.IDFILTRO"))))
        return;
    QStringList lines;
    // The text gives DIMA before DIMB while the query returns DIMB first, hence value 4 before
    // value 3. The free text code is filled in last, so a percent sign in it cannot be taken for a
    // placeholder.
    while (q.next())
        lines << QStringLiteral("IDFILTRO: %1 - TIPO: %2 - EFFICIENZA: %3 - DIMAxDIMBxDIMC: %4x%5x%6 - CODICE: %7")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toInt())
                     .arg(q.value(4).toInt())
                     .arg(q.value(3).toInt())
                     .arg(q.value(5).toInt())
                     .arg(q.value(7).toString());
    if (lines.isEmpty()) {
        qv::MessageBox(QStringLiteral("Nessun errore rilevato!"), QStringLiteral("Test telai filtri"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString file = qv::dataRoot() + QStringLiteral("/testTelaiFiltri.txt");
    qv::MessageBox(QStringLiteral("Ci sono discrepanze nelle dimensioni dei filtri rispetto ai telai associati.\nVerificare i "
                                  "telai dei filtri indicati in %1.")
                       .arg(QDir::toNativeSeparators(file)),
                   QStringLiteral("Test telai filtri"), MB_OK | MB_ICONWARNING);
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    f.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    // Closing flushes the buffered text to disk before the file is handed to the frame.
    f.close();
    if (m_frame)
        m_frame->DeliverOutputFile(file);
}

void CDlgAutoTestCommon::OnAddOfferToTest()
{
    if (!m_pOffer || !m_frame)
        return;
    // Both the offer and its row need database ids, because the transfer file is written from the
    // offer database and not from the object in memory.
    if (m_pOffer->IDOffer == -1 || m_pOffer->IDOfferRighe == -1) {
        qv::MessageBox(QStringLiteral("Salvare l'offerta corrente prima di esportarla"), qv::applicationTitle(), MB_OK);
        return;
    }
    if (qv::MessageBox(QStringLiteral("Confermare inserimento offerta corrente in database di TEST ?"), qv::applicationTitle(),
                       MB_YESNO)
        != IDYES)
        return;
    // Needed for testFilesPath, which decides below which test database is opened.
    readControls();
    // The transfer file of the whole offer, in the company's test folder.
    const QString path = qv::autotest::companyFolder() + QStringLiteral("offerta%1.txp").arg(m_pOffer->IDOffer);
    // The offer id selects what is exported; the remaining fields describe the program release,
    // the user and the company it came from.
    qv::TransferExport what;
    what.idOffer = m_pOffer->IDOffer;
    what.vertxp = COffer::GetVertXPText();
    what.release = qv::GetProfileString(QStringLiteral("OPTIONS"), QStringLiteral("RELEASE"), QStringLiteral("N.A."));
    what.user = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"));
    what.company = COffer::GetCompanyText();
    QString error;
    if (qv::WriteTransferFile(m_frame->offerDatabase(), path, what, &error) != qv::TransferWriteResult::Written) {
        qv::MessageBox(QStringLiteral("Errore in importazione offerta") + QLatin1Char('\n') + error, qv::applicationTitle(), MB_OK);
        return;
    }
    CDataSource source;
    // From here on the transfer file exists, so every way out has to remove it.
    if (!OpenDataSource(qv::autotest::testOfferDatabase(m_options.testFilesPath), source)) {
        QFile::remove(path);
        return;
    }
    // The number used when the year has no offers yet in the test database.
    int number = 1;
    {
        // The inner block ends the session before ImportOfferte works on the same source.
        CDBOfferte offers;
        offers.OpenSession(source);
        // MAX over no rows still returns one row, holding null, so IsEOF alone is not enough. A
        // highest PROGR of 41 gives number 42; null leaves number at 1.
        if (offers.OpenQuery(QStringLiteral("SELECT MAX(PROGR) FROM OFFERTE WHERE ANNO = ?"), {int(m_pOffer->ANNO)})
            && !offers.IsEOF() && !offers.GetValue(1).isNull() && offers.GetValue(1).toInt() >= 0)
            number = offers.GetValue(1).toInt() + 1;
        offers.CloseQuery();
    }
    int oldOffer = -1, newOffer = -1, original = -1;
    // The import is given the test database's connection, not the one the offer was exported from.
    // The three id variables are there to receive its output and are not used afterwards.
    const int code = m_pOffer->ImportOfferte(path, oldOffer, newOffer, original, qint16(number), -1, QString(), QString(),
                                             source.database(), false);
    // The file is only a carrier between the two databases and goes whether or not the import
    // succeeded; a code other than 0 is reported after that.
    QFile::remove(path);
    if (code != 0)
        qv::MessageBox(QStringLiteral("Errore in importazione offerta"), qv::applicationTitle(), MB_OK);
}
