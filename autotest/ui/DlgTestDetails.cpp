/*
 * Builds the comparison dialog in code and fills it with parameterised queries on the test tables.
 * Setup stores the unit's keys and runs OnInitDialog, which lists the stored tests and loads two
 * of them through the same method, OnSelchangeTest: first the valid test as the reference, then
 * the newest one as the test side. The reference has to come first, because its rows set the size
 * of the grids and its values are what later loads are compared with. Widgets are found by number
 * through m_controls, and the two tables of ids tie each query column to its edits. The buttons
 * work from the ids and paths kept by Setup.
 */
#include "autotest/ui/DlgTestDetails.h"

#include "app/MainFrame.h"
#include "autotest/ui/DlgAutoTestCommon.h"
#include "platform/ProgramMessages.h"
#include "core/DBCmdBase.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
// The value pairs: reference edit, test edit, result label, caption.
struct Pair {
    // Control numbers, used both as keys of m_controls and in the object names ("ctl1009").
    int ref, test, label;
    const char *caption;
};
// The order is a contract: entry i receives column i + 1 of the [TEST ROWS] query and slot i of
// m_ref and m_test. OnSelchangeTest also picks out positions by index: 1 is the weight with its
// tolerance, 5 and 7 are shown as integers. Moving an entry means changing the query and those
// indexes too.
const Pair kPairs[10] = {{1009, 1013, 10206, "Prezzo"},       {1011, 1014, 10207, "Peso"},
                         {1012, 1015, 10208, "Lunghezza"},    {1016, 1017, 10209, "Ore"},
                         {1018, 1019, 10210, "Costo ore"},    {1020, 1021, 10212, "N. pannelli"},
                         {1022, 1023, 10213, "Mq pannelli"},  {1024, 1025, 10216, "Classe energetica"},
                         {1026, 1027, 10217, "Altezza"},      {1028, 1029, 10218, "Base"}};
// The library versions: reference edit, test edit, caption.
struct Version {
    int ref, test;
    const char *caption;
};
// Entry i receives column 13 + i of the [TEST ROWS] query, so "DBM" reads VERDBM (13) and "EBM"
// reads VEREBM (21).
const Version kVersions[9] = {{1010, 1030, "DBM"},         {1031, 1032, "RecamB"}, {1033, 1034, "RotaLib"},
                              {1035, 1036, "Heatex"},      {1037, 1038, "Klingenburg"}, {1039, 1040, "Sire"},
                              {1041, 1042, "Intersam"},    {1043, 1044, "RoenEst"}, {1045, 1046, "EBM"}};
} // namespace

// Creates and registers the widgets but reads no data; the edits and grids stay without test
// values until Setup is called. The widgets are children of the dialog, which deletes them, so
// m_controls holds plain pointers.
CDlgTestDetails::CDlgTestDetails(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dettaglio test per confronto"));
    setObjectName(QStringLiteral("dlg13116"));
    auto *top = new QVBoxLayout(this);
    m_tests = new QComboBox(this);
    m_tests->setObjectName(QStringLiteral("ctl10205"));
    m_controls.insert(10205, m_tests);
    top->addWidget(m_tests);
    auto *values = new QGridLayout;
    top->addLayout(values);
    values->addWidget(new QLabel(QStringLiteral("Macchina di riferimento"), this), 0, 1);
    values->addWidget(new QLabel(QStringLiteral("Macchina in test "), this), 0, 2);
    for (int i = 0; i < 10; ++i) {
        values->addWidget(new QLabel(QString::fromUtf8(kPairs[i].caption), this), i + 1, 0);
        for (int id : {kPairs[i].ref, kPairs[i].test}) {
            auto *e = new QLineEdit(this);
            e->setReadOnly(true);
            e->setObjectName(QStringLiteral("ctl%1").arg(id));
            m_controls.insert(id, e);
            // The reference goes to column 1 and the test to column 2; the choice by id needs the
            // two ids of a pair to differ.
            values->addWidget(e, i + 1, id == kPairs[i].ref ? 1 : 2);
        }
        // This starting text matters: ResultLabel hands it back unchanged when the reference value
        // is 0.
        auto *l = new QLabel(QStringLiteral("OK"), this);
        l->setObjectName(QStringLiteral("ctl%1").arg(kPairs[i].label));
        m_controls.insert(kPairs[i].label, l);
        values->addWidget(l, i + 1, 3);
    }
    for (int i = 0; i < 9; ++i) {
        values->addWidget(new QLabel(QString::fromLatin1(kVersions[i].caption), this), i + 1, 4);
        for (int id : {kVersions[i].ref, kVersions[i].test}) {
            // Shown until a test row supplies a version for this side.
            auto *e = new QLineEdit(QStringLiteral("N.A."), this);
            e->setReadOnly(true);
            e->setObjectName(QStringLiteral("ctl%1").arg(id));
            m_controls.insert(id, e);
            values->addWidget(e, i + 1, id == kVersions[i].ref ? 5 : 6);
        }
    }
    // Makes a read-only grid with no rows and registers it. OnSelchangeTest takes an empty
    // sections grid as part of the sign that no reference is loaded yet. The lambda captures by
    // reference, which holds because it is called only inside this constructor.
    const auto grid = [&](int id, const QStringList &headers) {
        auto *g = new QTableWidget(0, int(headers.size()), this);
        g->setObjectName(QStringLiteral("ctl%1").arg(id));
        g->setHorizontalHeaderLabels(headers);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_controls.insert(id, g);
        top->addWidget(g, 1);
        return g;
    };
    // One identifier column, then a "V" and a plain column for each further query field: 8 fields
    // in the sections query give 1 + 7 * 2 = 15 headings. The pairs must follow the order of the
    // SELECT, since fillGrid places values by position.
    m_sections = grid(10214, {QStringLiteral("ID Sezione"), QStringLiteral("Prezzo V"), QStringLiteral("Prezzo "), QStringLiteral("Ore V "),
                              QStringLiteral("Ore "), QStringLiteral("Peso V "), QStringLiteral("Peso "), QStringLiteral("DP V "),
                              QStringLiteral("DP "), QStringLiteral("Len V "), QStringLiteral("Len"), QStringLiteral("Mq V "),
                              QStringLiteral("Mq"), QStringLiteral("IDPROG V "), QStringLiteral("IDPROGR")});
    m_times = grid(10211, {QStringLiteral("ID TEMPI"), QStringLiteral("IDCC V"), QStringLiteral("IDCC "), QStringLiteral("MINUTI V "),
                           QStringLiteral("MINUTI "), QStringLiteral("COSTOLAV V "), QStringLiteral("COSTOLAV ")});
    QStringList panelHeaders{QStringLiteral("ID TEST PANNELLO")};
    // Each name yields two headings, "MOD V " and "MOD ", so the 11 names and the identifier make
    // 23 columns for the 12 fields of the panels query.
    for (const char *h : {"MOD", "FACE", "X", "Y", "DOOR", "EMPTY", "MATINT", "MATEST", "SPESSINT", "SPESSEST", "SPESS"})
        panelHeaders << QString::fromLatin1(h) + QStringLiteral(" V ") << QString::fromLatin1(h) + QLatin1Char(' ');
    m_panels = grid(10215, panelHeaders);
    auto *buttons = new QHBoxLayout;
    top->addLayout(buttons);
    // The first pair spells out its type so that the list's element type can be deduced; the
    // shorter entries after it convert to that type.
    for (const auto &[id, text] : {std::pair<int, const char *>{3, "Load"}, {4, "Open PDF - Price Detail"}, {5, "Open PDF - Offer"},
                                   {2, "Chiudi"}}) {
        auto *b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QStringLiteral("ctl%1").arg(id));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        b->setAutoDefault(false);
        m_controls.insert(id, b);
        buttons->addWidget(b);
    }
    // The lookups by number work only after the loop above has registered the buttons.
    connect(controlAs<QPushButton>(3), &QPushButton::clicked, this, &CDlgTestDetails::OnLoadTestOffer);
    // Company 72 names its documents after the user, the unit and its flow.
    const auto companyPrefix = [this](bool detail) {
        // For user name USER, offer 12, row 3 and a flow of 5000 the detail name is
        // "USEROFFER12-3-5000-INT", and the other one lacks "-INT". The flow is rounded to no
        // decimals and comes from the test loaded last.
        return QStringLiteral("%1OFFER%2-%3-%4%5")
            .arg(qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName")))
            .arg(m_idOffer)
            .arg(m_idOfferRighe)
            .arg(QString::number(m_portata, 'f', 0), detail ? QStringLiteral("-INT") : QString());
    };
    // The members are read at the click, so the values from Setup and from the current selection
    // apply. companyPrefix is captured by copy because the local one ends with the constructor.
    connect(controlAs<QPushButton>(4), &QPushButton::clicked, this, [this, companyPrefix] {
        OpenTestPdf(m_company == 72 ? companyPrefix(true) : QStringLiteral("DettaglioPrezzi%1-%2-").arg(m_idOffer).arg(m_idOfferRighe));
    });
    connect(controlAs<QPushButton>(5), &QPushButton::clicked, this, [this, companyPrefix] {
        OpenTestPdf(m_company == 72 ? companyPrefix(false) : QStringLiteral("OFFER%1-%2-").arg(m_idOffer).arg(m_idOfferRighe));
    });
    connect(controlAs<QPushButton>(2), &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 800);
}

// Has to follow the constructor, as it fills the widgets made there. The server is kept as a plain
// pointer and used again at each change of selection, so it must outlive the dialog's use of it.
void CDlgTestDetails::Setup(int idOffer, int idOfferRighe, CDBOfferte *server, int company, int validTestId,
                            const QString &resultsPath, const QString &testFilesPath)
{
    m_idOffer = idOffer;
    m_idOfferRighe = idOfferRighe;
    m_server = server;
    m_company = company;
    m_validTest = validTestId;
    m_resultsPath = resultsPath;
    m_testFilesPath = testFilesPath;
    OnInitDialog();
}

// With reference 200 and test 205, p is 2.5 and the label reads "2.5 %"; a lower test value gives
// a negative figure. For a weight of 1000 against 1000.5 the difference of 0.05 % is under the
// limit and gives "OK". Other values are compared exactly, so 1000 against 1000.1 is reported,
// though it rounds to "0.0 %".
QString CDlgTestDetails::ResultLabel(double r, double v, bool weight, const QString &previous)
{
    // Also avoids dividing by zero below.
    if (r == 0)
        return previous;
    const double p = (v / r - 1.0) * 100.0;
    if (weight ? std::fabs(p) >= 0.1 : v != r)
        return QString::asprintf("%.1f %%", p);
    return QStringLiteral("OK");
}

void CDlgTestDetails::OnInitDialog()
{
    // Without a server the list, edits and grids are left as they are.
    if (!m_server)
        return;
    m_tests->clear();
    // The join yields a test once per matching row, hence DISTINCT. The descending order puts the
    // newest test at index 0, which the end of this method relies on; tests of the same date are
    // ordered by higher id first.
    if (m_server->OpenQuery(QStringLiteral("SELECT DISTINCT M.IDTEST, M.DATA FROM [TEST MAIN] M INNER JOIN [TEST ROWS] R ON "
                                           "M.IDTEST = R.IDTEST WHERE R.IDOFFER = ? AND R.IDRIGAOFFER = ? AND M.CLIENTE = ? "
                                           "ORDER BY M.DATA DESC, M.IDTEST DESC"),
                            {m_idOffer, m_idOfferRighe, QString::number(m_company)}))
        for (; !m_server->IsEOF(); m_server->MoveNext())
            m_tests->addItem(QStringLiteral("%1 - %2").arg(m_server->GetValue(1).toInt()).arg(m_server->GetValue(2).toString()),
                             m_server->GetValue(1).toInt());
    m_server->CloseQuery();
    // The valid test on the reference side.
    const int i = m_tests->findData(m_validTest);
    // If the valid test is not in the list, m_ref keeps its values and no reference rows are
    // loaded here.
    if (i >= 0) {
        m_tests->setCurrentIndex(i);
        // Called directly because on the first run the combo's signal is not connected yet.
        OnSelchangeTest();
        // OnSelchangeTest always loads into m_test, so the reference values are moved over here
        // and m_test is cleared for the other side.
        std::copy(std::begin(m_test), std::end(m_test), std::begin(m_ref));
        std::fill(std::begin(m_test), std::end(m_test), 0.0);
    }
    // The newest test holding the unit on the other side.
    connect(m_tests, &QComboBox::currentIndexChanged, this, &CDlgTestDetails::OnSelchangeTest, Qt::UniqueConnection);
    if (m_tests->count() > 0) {
        // setCurrentIndex emits nothing when the index stays the same. If the valid test is itself
        // the newest, the combo is already at 0 and the second load needs a direct call; it then
        // appears on both sides. Otherwise the change of index triggers the load.
        if (m_tests->currentIndex() == 0)
            OnSelchangeTest();
        else
            m_tests->setCurrentIndex(0);
    }
}

// Runs one query into a grid, either creating the rows (reference) or filling the "V" cells of
// existing rows (test). Rows are paired by their position in the result, not by a key, so the
// ORDER BY of the query decides what stands beside what.
void CDlgTestDetails::fillGrid(QTableWidget *grid, const QString &sql, const QVariantList &args, bool reference)
{
    int r = 0;
    if (m_server->OpenQuery(sql, args)) {
        for (; !m_server->IsEOF(); m_server->MoveNext(), ++r) {
            if (r >= grid->rowCount()) {
                // Only the reference adds rows. With 5 reference rows, a sixth row of the test is
                // not shown.
                if (!reference)
                    break;
                grid->insertRow(r);
            }
            const int fields = m_server->GetColumnCount();
            for (int k = 0; k < fields; ++k) {
                // Result columns count from 1, grid fields from 0.
                const QVariant v = m_server->GetValue(k + 1);
                const QString text = v.metaType().id() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString();
                // The identifier column belongs to the reference; the test's own identifier is
                // skipped.
                if (k == 0) {
                    if (reference)
                        grid->setItem(r, 0, new QTableWidgetItem(text));
                    continue;
                }
                // The reference under the plain headings, the other test under "V".
                const int column = reference ? 2 * k : 2 * k - 1;
                // Field k = 3 goes to column 6 for the reference and to column 5 for the test. The
                // grid takes ownership of the item and deletes the one it replaces.
                auto *item = new QTableWidgetItem(text);
                if (!reference) {
                    // There is no item here if the reference has not filled this cell, and the
                    // test value then stays uncoloured.
                    QTableWidgetItem *other = grid->item(r, 2 * k);
                    if (other && other->text().toDouble() != v.toDouble())
                        item->setBackground(QColor(255, 192, 128));
                }
                grid->setItem(r, column, item);
            }
        }
    }
    m_server->CloseQuery();
    // A test without rows, or a failed query, marks all the "V" columns (1, 3, 5 and so on) and
    // leaves the reference cells alone.
    if (r == 0 && !reference)
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int c = 1; c < grid->columnCount(); c += 2)
                grid->setItem(row, c, new QTableWidgetItem(QStringLiteral("N.A.")));
}

// Loads the selected test for the unit, as the reference on the first pass and as the test side
// afterwards.
void CDlgTestDetails::OnSelchangeTest()
{
    // Clearing a combo sets its index to -1, and there is no test to load then.
    if (!m_server || m_tests->currentIndex() < 0)
        return;
    const int t = m_tests->currentData().toInt();
    // Decided once, before the grids are filled: the first fillGrid adds rows to the sections
    // grid, and a later check would give another answer for the times and panels. After the
    // reference is in, a price other than 0 or any section row makes this false, so choosing the
    // valid test again loads it on the test side.
    const bool reference = t == m_validTest && m_ref[0] == 0 && m_sections->rowCount() == 0;
    // A test with no row for this unit then compares as zeros instead of showing the values of the
    // test before it.
    std::fill(std::begin(m_test), std::end(m_test), 0.0);
    m_portata = 0;
    if (m_server->OpenQuery(QStringLiteral("SELECT PREZZO, PESO, LUNGHEZZA, TOTORE, COSTOORE, NPANNELLI, MQPANNELLI, CLASSEE, "
                                           "ALTEZZA, BASE, IDTESTROW, PORTATA, VERDBM, VERRECUPERATORSTAT, VERRECUPERATORROT, VERHEATEX, "
                                           "VERKLINGENBURG, VERSIRE, VERINTERSAM, VERROENEST, VEREBM FROM [TEST ROWS] WHERE IDTEST = ? AND "
                                           "IDOFFER = ? AND IDRIGAOFFER = ?"),
                            {t, m_idOffer, m_idOfferRighe})
        && !m_server->IsEOF()) {
        for (int i = 0; i < 10; ++i)
            m_test[i] = m_server->GetValue(i + 1).toDouble();
        // Keys the sections and panels queries below, so this row must be read before those grids
        // are filled.
        m_idTestRow = m_server->GetValue(11).toInt();
        m_portata = m_server->GetValue(12).toDouble();
        for (int i = 0; i < 9; ++i)
            controlAs<QLineEdit>(reference ? kVersions[i].ref : kVersions[i].test)->setText(m_server->GetValue(13 + i).toString());
    }
    // Closed whether or not a row was found, before the same server object runs the grid queries.
    m_server->CloseQuery();
    fillGrid(m_sections, QStringLiteral("SELECT IDSEZ, PREZZO, ORE, PESO, DPSEZ, LEN, MQ, PROGR FROM [TEST ROWS - "
                                        "SEZIONI] WHERE IDTESTROW = ? ORDER BY PROGR"),
             {m_idTestRow}, reference);
    fillGrid(m_times, QStringLiteral("SELECT IDTEMPITESTROW, IDCC, MINUTI, COSTOLAV FROM [TEST TEMPI] WHERE IDTEST = ? AND IDOFFER = "
                                     "? AND IDRIGAOFFER = ? ORDER BY IDCC"),
             {t, m_idOffer, m_idOfferRighe}, reference);
    fillGrid(m_panels, QStringLiteral("SELECT IDTESTPANNELLO, IDMOD, IDFACE, X, Y, DOOR, EMPTY, MATINT, MATEST, SPESSINT, SPESSEST, "
                                      "SPESS FROM [TEST ROWS - PANNELLI] WHERE IDTEST = ? AND IDTESTROW = ? ORDER BY IDMOD, IDFACE, "
                                      "X, Y, DOOR"),
             {t, m_idTestRow}, reference);
    for (int i = 0; i < 10; ++i) {
        // The panel count and the energy class; the cast to qint64 cuts off any fraction, while
        // other values get two decimals.
        const bool integer = i == 5 || i == 7;
        const auto text = [integer](double v) { return integer ? QString::number(qint64(v)) : QString::number(v, 'f', 2); };
        // On the reference pass m_ref is not filled yet, as OnInitDialog copies it only after this
        // returns. The next pass writes both sides and the result.
        if (!reference) {
            controlAs<QLineEdit>(kPairs[i].ref)->setText(text(m_ref[i]));
            controlAs<QLineEdit>(kPairs[i].test)->setText(text(m_test[i]));
            auto *label = controlAs<QLabel>(kPairs[i].label);
            label->setText(ResultLabel(m_ref[i], m_test[i], i == 1, label->text()));
        }
    }
}

void CDlgTestDetails::OnLoadTestOffer()
{
    if (qv::MessageBox(QStringLiteral("Si desidera caricare l'offerta di TEST N.%1-%2 ?").arg(m_idOffer).arg(m_idOfferRighe),
                       qv::applicationTitle(), MB_YESNO)
        != IDYES)
        return;
    // The test dialog holds the unit's ids (project and unit edits) and the
    // test files path; the main frame loads the unit from there.
    auto *dialog = qobject_cast<CDlgAutoTestCommon *>(parentWidget());
    // Does nothing if the parent is another kind of widget or has no frame. The dialog travels as
    // a plain pointer in the message's last argument.
    if (dialog && dialog->frame())
        qv::SendProgramMessage(dialog->frame(), OWNMSG_WINDOWS_OPENTESTDB, 0, qintptr(dialog));
}

// Looks for the first PDF, in name order, whose name contains the prefix, and hands it to the main
// frame. Finding no folder or no file ends quietly, without a message.
void CDlgTestDetails::OpenTestPdf(const QString &prefix)
{
    // Subfolder names are appended directly, so the resolved path has to end with a separator.
    const QString root = qv::resolveFolder(m_resultsPath.trimmed());
    QDir dir(root);
    QString folder;
    for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if ((root + sub).contains(QString::number(m_validTest))) {
            folder = root + sub + QLatin1Char('/');
            break;
        }
    if (folder.isEmpty())
        return;
    // For offer 12 this is "OFFERID12/PDF/" inside the test's folder.
    const QDir pdf(folder + QStringLiteral("OFFERID%1/PDF/").arg(m_idOffer));
    for (const QString &name : pdf.entryList(QDir::Files, QDir::Name)) {
        // The extension is matched in either case and must follow at least one character, so a
        // file named just ".pdf" is passed over. The prefix is matched with its case and may stand
        // anywhere in the name.
        if (name.toLower().indexOf(QLatin1String(".pdf"), 1) > 0 && name.contains(prefix)) {
            // The dialog may be nested below other windows, so the parents are climbed until the
            // main frame is met. Without one the search still stops at this first match.
            for (QWidget *w = parentWidget(); w; w = w->parentWidget())
                if (auto *frame = qobject_cast<CMainFrame *>(w)) {
                    frame->DeliverOutputFile(pdf.filePath(name));
                    return;
                }
            return;
        }
    }
}
