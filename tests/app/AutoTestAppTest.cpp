// The regression tests on the running program over a copy of the sample:
// the test dialog (F9) run against the valid test of the sample, the runner's
// options, the comparison's marks, the detail dialog, the size walk (F4), a
// run that fails half-way, and the headless run on both engines.

#include "PgInstallation.h"
#include "ProgramFixture.h"
#include "support/Ezdxf.h"

#include "autotest/TestOptions.h"
#include "autotest/TestResults.h"
#include "autotest/ui/DlgAutoTestCommon.h"
#include "autotest/ui/DlgTestDetails.h"
#include "app/InfoBar.h"
#include "core/DBCmdBase.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Shutdown.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

namespace {

using qv::test::Installation;

// The whole installation as the program has it (pictures, print templates,
// makers' libraries, linked from the build's sample) and the regression-test
// files of the sample beside the copy's databases.
void addTestDatabases(Installation &inst)
{
    const QDir root(qv::test::sampleDataRoot());
    for (const QString &entry : root.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entry != QLatin1String("archivi") && entry != QLatin1String("TEST") && !QFileInfo::exists(inst.root() + QLatin1Char('/') + entry))
            QFile::link(root.filePath(entry), inst.root() + QLatin1Char('/') + entry);
    const QString sample = qv::test::sampleDataRoot() + QStringLiteral("/archivi/");
    QDir().mkpath(inst.archivi() + QStringLiteral("/TEST"));
    QFile::copy(sample + QStringLiteral("testdb.db"), inst.database(QStringLiteral("testdb")));
    QFile::copy(sample + QStringLiteral("testDB.udl"), inst.archivi() + QStringLiteral("/testDB.udl"));
    QFile::copy(sample + QStringLiteral("TEST/offertetest.db"), inst.archivi() + QStringLiteral("/TEST/offertetest.db"));
    for (const QString &f : {inst.database(QStringLiteral("testdb")), inst.archivi() + QStringLiteral("/TEST/offertetest.db")})
        QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
}

// Raises one price code that only the gymnasium unit (2026-3) uses by 5 %.
const char *kRaisedCode = "BATTERIACALDA5";
void raisePrice(Installation &inst)
{
    inst.exec(QStringLiteral("prezzi"), {QStringLiteral("UPDATE PREZZI SET PREZZO = PREZZO * 1.05 WHERE CODINTERNO = '%1'")
                                             .arg(QLatin1String(kRaisedCode))});
}

// The results database of an installation made on the server as `target`
// (from the sample's rows), its data-link file pointing there and the file
// itself removed.
bool serveResultsFromServer(Installation &inst, const qv::test::PgServer &server, const QString &target, QString &error)
{
    if (!qv::test::loadToServer(server, target, QStringLiteral("testdb"), QStringLiteral("testdb"), error))
        return false;
    QFile link(inst.archivi() + QStringLiteral("/testDB.udl"));
    if (!link.open(QIODevice::WriteOnly)) {
        error = link.errorString();
        return false;
    }
    link.write(QStringLiteral("Driver=QPSQL\nHost=%1\nPort=%2\nDatabase=%3\nUser=qvtest\n")
                   .arg(server.socketFolder())
                   .arg(server.port())
                   .arg(target)
                   .toUtf8());
    link.close();
    return QFile::remove(inst.database(QStringLiteral("testdb")));
}

// The private server's password as libpq finds it: a password file of the
// test's own (PGPASSFILE), put back as it was when the test ends.
class ServerPassword {
public:
    explicit ServerPassword(const QString &password)
        : m_dir(QDir(qv::test::sampleDataRoot()).absoluteFilePath(QStringLiteral("../pgpassXXXXXX"))),
          m_old(qgetenv("PGPASSFILE"))
    {
        const QString file = m_dir.filePath(QStringLiteral("pgpass"));
        QFile f(file);
        if (!m_dir.isValid() || !f.open(QIODevice::WriteOnly))
            return;
        f.write(QByteArrayLiteral("*:*:*:qvtest:") + password.toUtf8() + '\n');
        f.close();
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        qputenv("PGPASSFILE", file.toLocal8Bit());
        m_written = true;
    }
    ~ServerPassword()
    {
        if (m_old.isEmpty())
            qunsetenv("PGPASSFILE");
        else
            qputenv("PGPASSFILE", m_old);
    }
    bool written() const { return m_written; }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    bool m_written = false;
};

class AutoTestApp : public qv::test::RunningProgramTest {
protected:
    void startTests(const std::function<void(Installation &)> &change = {}, bool key = true)
    {
        start([&](Installation &inst) {
            addTestDatabases(inst);
            if (change)
                change(inst);
        });
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("KEYTEST"), key ? 1 : 0);
    }
    // The results database of the copy.
    QVariant testValue(const QString &sql)
    {
        CDataSource ds;
        EXPECT_TRUE(OpenDataSource(qv::autotest::testDatabaseLink(), ds));
        CDBOfferte s;
        s.OpenSession(ds);
        const QVariant v = s.OpenQuery(sql) && !s.IsEOF() ? s.GetValue(1) : QVariant();
        s.CloseQuery();
        return v;
    }
    int testRows() { return testValue(QStringLiteral("SELECT count(*) FROM [TEST ROWS]")).toInt(); }
    // F9, the dialog driven by `drive`.
    void withDialog(const std::function<void(CDlgAutoTestCommon &)> &drive)
    {
        bool opened = false;
        frame->runAutoTestDialog = [&](CDlgAutoTestCommon &d) {
            opened = true;
            drive(d);
            return 0;
        };
        command(32873);
        EXPECT_TRUE(opened);
    }
    static void tick(CDlgAutoTestCommon &d, int id, bool on = true)
    {
        auto *b = d.controlAs<QCheckBox>(id);
        if (b->isChecked() != on)
            b->click();
    }
    static QString label(CDlgAutoTestCommon &d, int id) { return d.controlAs<QLabel>(id)->text(); }
    // The valid-test grid's row of a unit row.
    static int gridRow(CDlgAutoTestCommon &d, int idOfferRighe)
    {
        for (int r = 0; r < d.validGrid()->rowCount(); ++r)
            if (d.validGrid()->item(r, 9)->text().toInt() == idOfferRighe)
                return r;
        return -1;
    }
};

// The regression tests on either engine: on PostgreSQL every database of
// the program and the results database are the server's, made from the
// sample's rows. The hand work reads the sample's rows from the sample.
class AutoTestAppOnEngines : public AutoTestApp, public ::testing::WithParamInterface<bool> {
protected:
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override
    {
        AutoTestApp::SetUp();
        if (GetParam() && !s_server) {
            auto server = std::make_unique<qv::test::SuiteServer>();
            QString error;
            ASSERT_TRUE(server->start(error)) << error.toStdString();
            s_server = std::move(server);
        }
    }
    void TearDown() override
    {
        AutoTestApp::TearDown();
        if (GetParam() && s_server)
            for (const qv::test::PgServer::Error &e : s_server->server()->checkRefusedStatements())
                ADD_FAILURE() << "the server refused: " << e.message.toStdString() << "\n    " << e.statement.toStdString();
    }
    void startOnEngine(const QString &prefix)
    {
        startTests([&](Installation &inst) {
            if (!GetParam())
                return;
            QString error;
            ASSERT_TRUE(qv::test::serveFromServer(inst, *s_server->server(), prefix, error)) << error.toStdString();
            ASSERT_TRUE(serveResultsFromServer(inst, *s_server->server(), prefix + QStringLiteral("_testdb"), error))
                << error.toStdString();
        });
    }
    // A value of the sample's own database (read only).
    static QVariant sampleScalar(const char *db, const QString &sql)
    {
        const QString name = QStringLiteral("autotest_sample");
        QVariant v;
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            c.setDatabaseName(qv::test::sampleDataRoot() + QStringLiteral("/archivi/") + QLatin1String(db) + QStringLiteral(".db"));
            c.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (c.open()) {
                QSqlQuery q(c);
                if (q.exec(qv::sqlFor(q, sql)) && q.next())
                    v = q.value(0);
                c.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        return v;
    }
    static inline std::unique_ptr<qv::test::SuiteServer> s_server;
};

// F9 on the sample: the valid test's nine units, a saved and verified run
// that is positive, its RESULT cell green, the unit's PDF in its test folder
// and the detail of 2026-3 with "OK" on every label.
TEST_F(AutoTestApp, F9RunsTheSampleAgainstItsValidTestPositively)
{
    startTests();
    ASSERT_EQ(frame->OnOpenOfferById(4), 1);
    const int before = testRows();
    withDialog([&](CDlgAutoTestCommon &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Calcolo automatico progetti"));
        QTableWidget *valid = d.validGrid();
        EXPECT_EQ(valid->rowCount(), before);
        QStringList headers;
        for (int c = 0; c < 8; ++c)
            headers << valid->horizontalHeaderItem(c)->text();
        EXPECT_EQ(headers.join(QLatin1Char(',')), QStringLiteral("DATA,VERSIONE,SIGLA,PREZZO,PESO,LUNGHEZZA,NPANNELLI,NSEZIONI"));
        const int r4 = gridRow(d, 4);
        ASSERT_GE(r4, 0);
        EXPECT_EQ(valid->item(r4, 2)->text(), QStringLiteral("2026-3 BRM-060"));
        const int previous = d.testsGrid()->rowCount();
        tick(d, 10198);
        tick(d, 10195);
        tick(d, 10185);
        d.controlAs<QPushButton>(1)->click();
        EXPECT_EQ(label(d, 10204), qv::autotest::positiveText()) << d.DifferenceLines().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(label(d, 10219).endsWith(QStringLiteral(" sec")));
        ASSERT_EQ(d.testsGrid()->rowCount(), previous + 1);
        EXPECT_EQ(d.testsGrid()->item(0, 1)->background().color(), QColor(0, 255, 0));
        EXPECT_EQ(d.options().newTestId, d.testsGrid()->item(0, 4)->text().toInt());
        // The detail of 2026-3 against the newest test holding it.
        bool details = false;
        d.runDetails = [&](CDlgTestDetails &t) {
            details = true;
            EXPECT_EQ(t.windowTitle(), QStringLiteral("Dettaglio test per confronto"));
            EXPECT_GT(t.sections()->rowCount(), 0);
            for (int id : {10206, 10207, 10208, 10209, 10210, 10212, 10213, 10216, 10217, 10218})
                EXPECT_EQ(t.controlAs<QLabel>(id)->text(), QStringLiteral("OK")) << id;
            // "Open PDF - Offer": the unit's offer PDF of the results folder
            // (".\TEST", its sub-folder naming the valid test); no price
            // detail was written.
            QStringList opened;
            frame->openOutputFile = [&opened](const QString &file) { opened << file; };
            t.controlAs<QPushButton>(5)->click();
            t.controlAs<QPushButton>(4)->click();
            EXPECT_EQ(opened.size(), 1);
            if (!opened.isEmpty())
                EXPECT_TRUE(QFileInfo(opened.first()).fileName().startsWith(QStringLiteral("OFFER4-4-"))) << opened.first().toStdString();
            return 0;
        };
        emit valid->cellDoubleClicked(r4, 2);
        EXPECT_TRUE(details);
        // Viewing a unit's detail leaves the run as it was: every unit, and
        // "ID Progetto" and "ID UTA" as before.
        EXPECT_EQ(d.controlAs<QLineEdit>(10191)->text(), QStringLiteral("0"));
        EXPECT_EQ(d.controlAs<QLineEdit>(10192)->text(), QStringLiteral("0"));
        tick(d, 10185, false);
        d.controlAs<QPushButton>(1)->click();
        EXPECT_EQ(label(d, 10204), qv::autotest::positiveText()) << d.DifferenceLines().join(QLatin1Char('\n')).toStdString();
    });
    EXPECT_EQ(testRows(), 3 * before);
    // The run repeats every figure of the valid test, below the unit rows too.
    const QString newTest = testValue(QStringLiteral("SELECT MAX(IDTEST) FROM [TEST MAIN]")).toString();
    EXPECT_EQ(testValue(QStringLiteral("SELECT count(*) FROM [TEST TEMPI] a JOIN [TEST TEMPI] b ON b.IDTEST = %1 AND b.IDOFFER = "
                                       "a.IDOFFER AND b.IDRIGAOFFER = a.IDRIGAOFFER AND b.IDCC = a.IDCC WHERE a.IDTEST = 1 AND "
                                       "a.MINUTI = b.MINUTI AND a.COSTOLAV = b.COSTOLAV")
                            .arg(newTest))
                  .toInt(),
              7 * before);
    EXPECT_EQ(testValue(QStringLiteral("SELECT count(*) FROM [TEST ROWS - SEZIONI] a JOIN [TEST ROWS] ra ON ra.IDTESTROW = "
                                       "a.IDTESTROW JOIN [TEST ROWS] rb ON rb.IDTEST = %1 AND rb.IDRIGAOFFER = ra.IDRIGAOFFER JOIN "
                                       "[TEST ROWS - SEZIONI] b ON b.IDTESTROW = rb.IDTESTROW AND b.PROGR = a.PROGR WHERE ra.IDTEST "
                                       "= 1 AND a.IDSEZ = b.IDSEZ AND a.PREZZO = b.PREZZO AND a.PESO = b.PESO AND a.DPSEZ = b.DPSEZ "
                                       "AND a.LEN = b.LEN AND a.MQ = b.MQ")
                            .arg(newTest))
                  .toInt(),
              testValue(QStringLiteral("SELECT count(*) FROM [TEST ROWS - SEZIONI] WHERE IDTEST = 1")).toInt());
    EXPECT_EQ(testValue(QStringLiteral("SELECT count(*) FROM [TEST ROWS - PANNELLI] WHERE IDTEST = %1").arg(newTest)).toInt(),
              testValue(QStringLiteral("SELECT count(*) FROM [TEST ROWS - PANNELLI] WHERE IDTEST = 1")).toInt());
    // The libraries' versions are those installed: the coil maker's REcalc
    // stand-in by its file's version, a library this installation lacks "N.A.".
    const QString recalc = QFileInfo(qv::dataRoot() + QStringLiteral("/libREcalc.so")).canonicalFilePath();
    ASSERT_FALSE(recalc.isEmpty());
    const auto versions = [&](const char *column) {
        return testValue(QStringLiteral("SELECT MIN(%1) || '|' || MAX(%1) FROM [TEST ROWS] WHERE IDTEST = %2")
                             .arg(QLatin1String(column), newTest))
            .toString();
    };
    const QString recalcVersion = recalc.mid(recalc.lastIndexOf(QStringLiteral(".so.")) + 4);
    EXPECT_EQ(versions("VERROENEST"), recalcVersion + QLatin1Char('|') + recalcVersion);
    EXPECT_EQ(versions("VERHEATEX"), QStringLiteral("N.A.|N.A."));
    // The offer PDF of the gymnasium unit in its test folder.
    QStringList pdfs;
    QDirIterator it(qv::dataRoot() + QStringLiteral("/TEST/CL1/OFFERID4/PDF"), {QStringLiteral("*.pdf")});
    while (it.hasNext())
        pdfs << it.next();
    ASSERT_EQ(pdfs.size(), 1) << boxes().toStdString();
    EXPECT_TRUE(QFileInfo(pdfs.first()).fileName().startsWith(QStringLiteral("OFFER4-4-")));
    EXPECT_TRUE(qv::test::pdfText(pdfs.first()).contains(QStringLiteral("BRM-060")));
    // The offer open before is open again, tied to the user's own offers.
    EXPECT_EQ(unit().IDOffer, 4);
    EXPECT_FALSE(unit().m_bTestDb);
    EXPECT_FALSE(unit().TestAutomatico);
}

// A price code of 2026-3 raised by 5 %: negative, the PREZZO cell marked by
// trunc((|old / new| - 1) x 100) with its colour, the detail's price label the
// percentage with one decimal.
TEST_F(AutoTestApp, ARaisedPriceIsNegativeAndMarksTheUnitsPrice)
{
    startTests(raisePrice);
    withDialog([&](CDlgAutoTestCommon &d) {
        const int r4 = gridRow(d, 4);
        ASSERT_GE(r4, 0);
        const double oldPrice = d.validGrid()->item(r4, 3)->text().toDouble();
        tick(d, 10198);
        tick(d, 10195);
        d.controlAs<QPushButton>(1)->click();
        EXPECT_EQ(label(d, 10204), qv::autotest::negativeText());
        ASSERT_EQ(d.DifferenceLines().size(), 1) << d.DifferenceLines().join(QLatin1Char('\n')).toStdString();
        const QStringList line = d.DifferenceLines().first().split(QLatin1Char('\t'));
        EXPECT_EQ(line.mid(0, 3), (QStringList{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("PREZZO")}));
        const double newPrice = line.at(4).toDouble();
        EXPECT_GT(newPrice, oldPrice);
        const int expected = int(std::trunc((std::fabs(std::trunc(oldPrice) / std::trunc(newPrice)) - 1) * 100));
        int mark = 99;
        ASSERT_TRUE(d.Mark(r4 + 1, 4, mark));
        EXPECT_EQ(mark, expected);
        EXPECT_EQ(d.validGrid()->item(r4, 3)->background().color(), CDlgAutoTestCommon::MarkColour(expected));
        for (int c : {5, 6, 7, 8})
            EXPECT_FALSE(d.Mark(r4 + 1, c, mark)) << c;
        d.runDetails = [&](CDlgTestDetails &t) {
            EXPECT_EQ(t.controlAs<QLabel>(10206)->text(), QString::asprintf("%.1f %%", (newPrice / oldPrice - 1) * 100));
            EXPECT_EQ(t.controlAs<QLabel>(10208)->text(), QStringLiteral("OK"));
            return 0;
        };
        emit d.validGrid()->cellDoubleClicked(r4, 2);
    });
}

// The valid test cannot keep a wrong price: its committed rows of 2026-3 and
// of a Pradel offer are the prices F3 gives the opened offers, which the
// casing price tests work out by hand from the sample rows.
TEST_F(AutoTestApp, TheValidTestHoldsThePriceF3Gives)
{
    startTests();
    for (const int id : {4, 26}) {
        ASSERT_EQ(frame->OnOpenOfferById(id), 1);
        QString shown;
        frame->runPriceSheet = [&shown](CDlgPrezziSheet &sheet) {
            shown = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(frame, Qt::Key_F3);
        const double committed =
            testValue(QStringLiteral("SELECT PREZZO FROM [TEST ROWS] WHERE IDTEST = 1 AND IDRIGAOFFER = %1").arg(id)).toDouble();
        EXPECT_GT(committed, 0.0) << id;
        EXPECT_EQ(unit().m_price.toDouble(), committed) << id << " " << shown.toStdString() << " " << boxes().toStdString();
    }
}

// The work times of the valid test, worked by hand from the sample's time
// rows (TEMPILAMIERE, interpolated: INTERPOLATEMPI 1; below the first
// breakpoint its minutes, above the last the last's): the minutes and their
// cost of each category ([TEST TEMPI]) and the unit's hours ([TEST ROWS]) of
// 2026-3 and of a Duo, a Korvin and both Pradel units, held by the
// committed valid test and by a new run alike, on either engine.
TEST_P(AutoTestAppOnEngines, TheValidTestsWorkTimesAreTheSampleRowsWorkedByHand)
{
    startOnEngine(QStringLiteral("worktimes"));
    ASSERT_EQ(sampleScalar("macchine", QStringLiteral("SELECT VALORE FROM [VALORI STANDARD] WHERE NOMEVALORE = 'INTERPOLATEMPI'"))
                  .toInt(),
              1);
    // The minutes of a time row's code at x.
    const auto minutes = [&](const char *code, double x) {
        QSqlQuery q(QSqlDatabase::database(COffer::s_machinesConnection));
        EXPECT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT X1, T1, X2, T2, X3, T3 FROM TEMPILAMIERE WHERE CODICE = '%1' AND "
                                                        "CONDIZIONE = '' ORDER BY IDTEMPO")
                                             .arg(QLatin1String(code))))
                    && q.next())
            << code;
        const double x1 = q.value(0).toDouble(), t1 = q.value(1).toDouble(), x2 = q.value(2).toDouble(),
                     t2 = q.value(3).toDouble(), x3 = q.value(4).toDouble(), t3 = q.value(5).toDouble();
        if (x < x1)
            return t1;
        if (x > x3)
            return t3;
        return x < x2 ? t1 + (x - x1) / (x2 - x1) * (t2 - t1) : t2 + (x - x2) / (x3 - x2) * (t3 - t2);
    };
    const auto cents = [](double v) { return std::round(v * 100) / 100; };

    // 2026-3, two transport modules (900 and 1050 mm long, 1110 wide and 850
    // high inside, profile offset 20, corner shortening 4): no section has
    // time rows; the casing's assembly minutes (group 7).
    double casing = 0, packing = 0;
    const double W = 1110, H = 850;
    for (const double L : {900.0, 1050.0}) {
        // Twelve frame profiles, three omega profiles with two joints each,
        // eight corners.
        casing += 4 * minutes("PRF40", L - 4) + 4 * minutes("PRF40", H - 40 - 4) + 4 * minutes("PRF40", W - 4);
        casing += minutes("OMG40", 810 - 40) + 2 * minutes("OMG40", W - 40);
        casing += 3 * 2 * minutes("GIU40", 1) + 8 * minutes("ANG40", 1);
        // The gasket twice along every profile and omega, per metre.
        const double metres = 2 * ((4 * (L - 4) + 4 * (H - 44) + 4 * (W - 4)) + (770 + 2 * 1070)) / 1000;
        casing += metres * minutes("GUA40MT", metres);
        // The base frame (100 mm): two long members L + 40, two cross
        // members W + 40 - 200, four 150 mm reinforcements.
        casing += 2 * minutes("BAS100", L + 40) + 2 * minutes("BAS100", W - 160) + 4 * minutes("BAS100", 150);
        // The packing by the module's volume.
        packing += minutes("IMBALLOMQ", (W + 40) * (L + 40) * H / 1e9);
    }
    casing += packing;
    // The two inspection sections' doors, 1108.5 mm: past GENPORTA's last
    // breakpoint.
    casing += 2 * minutes("GENPORTA", 1108.5);

    // The catalogue units' sheet-metal parts (LAMIERATI: pieces, bends):
    // the plenum's grille (@BASE@ wide, one, four bends) and cross members
    // (@BASE@ long, two, two bends), the recovery's filter guides (@BASE@ -
    // 2, two, two bends), drip tray (one, four bends) and closure (one, two
    // bends); each part's cut (TAGLIO, group 1) and bends (PIEGATURA, group
    // 2) per piece, to the cent.
    struct Part {
        double length;
        int pieces, bends;
    };
    const auto cutAndBend = [&](const QList<Part> &parts) {
        double cut = 0, bend = 0;
        for (const Part &p : parts) {
            cut += cents(minutes("TAGLIO", p.length) * p.pieces);
            bend += cents(minutes("PIEGATURA", p.length) * p.pieces * p.bends);
        }
        return std::pair(cut, bend);
    };
    // The drip tray's and closure's lengths as the recovery gives them.
    const auto partLength = [&](int offer, int type, const char *name) {
        EXPECT_EQ(frame->OnOpenOfferById(offer), 1);
        for (CBaseSect *s : unit().Sezioni())
            if (s && s->m_nTipo == type) {
                s->CalcCarpenteria();
                for (const CQuotaLamiera &p : std::as_const(s->m_aLamiere))
                    if (p.nome == QLatin1String(name) && !p.valori.isEmpty())
                        return p.valori.at(0);
            }
        ADD_FAILURE() << offer << " " << name;
        return 0.0;
    };
    const double duoTray = partLength(25, 23, "RECBACINELLA");
    const double korvinTray = partLength(27, 22, "RECBACINELLA");
    const double korvinClosure = partLength(27, 22, "RECCHIUSURA");
    const QList<Part> plenum570{{570, 1, 4}, {570, 2, 2}}, plenum720{{720, 1, 4}, {720, 2, 2}};
    const auto duo = cutAndBend(plenum570 + QList<Part>{{568, 2, 2}, {duoTray, 1, 4}});
    const auto pradel = cutAndBend(plenum720);
    const auto korvin = cutAndBend({{818, 2, 2}, {korvinTray, 1, 4}, {korvinClosure, 1, 2}});
    EXPECT_NEAR(duo.first, 6.77, 0.011);
    EXPECT_NEAR(pradel.first, 3.66, 0.011);

    // The catalogue units' assembly minutes (group 7), row by row. A sheet
    // part of kind 2 gets, a piece, every ASSEMBLY row (phase 7) whose
    // condition the section's neighbours meet, at the part's length and
    // times the row's multiplier, to the cent over its pieces; every part
    // (kind 6 too) the phase-7 row of its own code a piece, not rounded. The
    // accessories add nothing: the units' sections keep their default values
    // (SEZIONE_ACCESSORI holds only the Korvin exchanger's 384), whose TEMPO
    // is 0.
    const auto sampleValue = [&](const char *db, const QString &sql) {
        const QVariant v = sampleScalar(db, sql);
        EXPECT_TRUE(v.isValid()) << sql.toStdString();
        return v.toDouble();
    };
    // The minutes of the time row `id` at x, its code, phase (7) and
    // condition as this hand work reads them.
    const auto rowMinutes = [&](int id, const char *code, const char *condition, double x) {
        QSqlQuery q(QSqlDatabase::database(COffer::s_machinesConnection));
        EXPECT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT X1, T1, X2, T2, X3, T3, CODICE, FASE, CONDIZIONE FROM TEMPILAMIERE "
                                                        "WHERE IDTEMPO = %1")
                                             .arg(id)))
                    && q.next())
            << id;
        EXPECT_EQ(q.value(6).toString(), QLatin1String(code)) << id;
        EXPECT_EQ(q.value(7).toInt(), 7) << id;
        EXPECT_EQ(q.value(8).toString(), QLatin1String(condition)) << id;
        const double x1 = q.value(0).toDouble(), t1 = q.value(1).toDouble(), x2 = q.value(2).toDouble(),
                     t2 = q.value(3).toDouble(), x3 = q.value(4).toDouble(), t3 = q.value(5).toDouble();
        if (x < x1)
            return t1;
        if (x > x3)
            return t3;
        return x < x2 ? t1 + (x - x1) / (x2 - x1) * (t2 - t1) : t2 + (x - x2) / (x3 - x2) * (t3 - t2);
    };
    // The fixings a panel side of a size key (DATI FORMULE).
    const auto fixings = [&](int sizeKey) {
        return sampleValue("macchine", QStringLiteral("SELECT VALORE FROM [DATI FORMULE] WHERE IDMACCHINA = %1 AND NOME = 'NFORILATO'")
                                           .arg(sizeKey));
    };
    // The ASSEMBLY rows of a section, a piece of a part e0 long: row 3 for
    // every part, and those its neighbours on its level and in the unit's
    // section row call for. No other row applies to these sections: no
    // heating coil follows (24), no humidifier (26) or filter (27) precedes
    // on the level, no plenum-like section follows in the row (28), no
    // omega profile stands next to them (29: only junctions and inspection
    // sections have them), no type 26 follows (30), and a plenum or an
    // exchanger is no coil or humidifier, first or last (33, 34).
    struct Around {
        bool coilFollows = false;          // on its level: row 22, the sealing strip
        bool coolingCoilBefore = false;    // on its level: rows 23 and 25 (a cooling coil is wet)
        bool sectionFollows = false;       // on its level: row 31, the outlet joint
        int sizeKey = 0;                   // IDMACCHINA of the unit row, row 22's multiplier
        double base = 0;                   // @BASE@: row 25's multiplier and row 32's hood width
        const char *hoodColumn = nullptr;  // list 16's column of the base rounded to 100 mm (W5 200 mm, W6 300 ...)
    };
    const auto assemblyPerPiece = [&](const Around &a, double e0) {
        double m = rowMinutes(3, "ASSEMBLY", "", e0);
        if (a.coilFollows)
            m += rowMinutes(22, "ASSEMBLY", "=ISBATTERIA(1)", e0) * fixings(a.sizeKey);
        if (a.coolingCoilBefore) {
            // GETSEZDATO(1;0;0;0) is its first number; the drain edge's four
            // bends as PIEGATURA gives them at the section's width.
            m += rowMinutes(23, "ASSEMBLY", "=ISBATFREDDA(2)", e0) * 1;
            m += rowMinutes(25, "ASSEMBLY", "=ISTRATTAMENTO(2)", e0) * minutes("PIEGATURA", a.base) * 4;
        }
        if (a.sectionFollows)
            m += rowMinutes(31, "ASSEMBLY", "=TIPOSECT(1)", e0);
        // The rain hood: list 16 (galvanised, 200 mm high) prices one of the
        // section's width.
        EXPECT_GT(sampleValue("prezzi", QStringLiteral("SELECT %1 FROM [PREZZI CAMERA DI MISCELA] WHERE MAT = 0 AND IDLISTINO = 16 "
                                                       "AND ALTEZZA = 200")
                                            .arg(QLatin1String(a.hoodColumn))),
                  0.0);
        m += rowMinutes(32, "ASSEMBLY", "=PRSERR(16;0;@BASE@;200)>0", e0);
        return m;
    };
    struct Sheet {
        double length;
        int pieces;
    };
    struct OwnRow {
        int id;
        const char *code;
        double x;
        int pieces;
    };
    const auto assembly = [&](const Around &a, const QList<Sheet> &sheets, const QList<OwnRow> &own) {
        double m = 0;
        for (const Sheet &p : sheets)
            m += cents(assemblyPerPiece(a, p.length) * p.pieces);
        for (const OwnRow &r : own)
            m += rowMinutes(r.id, r.code, "", r.x) * r.pieces;
        return m;
    };
    // The recovery modules' parts and the silencer's baffles have no rows
    // of their own.
    for (const char *code : {"RECGUIDAFILTRO", "RECBACINELLA", "RECCHIUSURA", "SILSETTI"})
        EXPECT_EQ(sampleValue("macchine", QStringLiteral("SELECT count(*) FROM TEMPILAMIERE WHERE CODICE = '%1'").arg(QLatin1String(code))),
                  0.0)
            << code;
    // No default value of the accessories of these sections' kinds (coil 3,
    // filter 10, silencer 20, fan 21, exchangers 22 and 23, plenum 24), nor
    // the Korvin exchanger's 3138, has minutes.
    EXPECT_EQ(sampleValue("macchine", QStringLiteral("SELECT count(*) FROM ACCESSORI_LOC L JOIN ACCESSORI_PER_SEZIONE_LOC S ON "
                                                     "S.IDAccessorio = L.IDAccessorio WHERE S.IDSezione IN (3, 10, 20, 21, 22, 23, "
                                                     "24) AND L.[Default] <> 0 AND L.TEMPO <> 0")),
              0.0);
    EXPECT_EQ(sampleValue("macchine", QStringLiteral("SELECT TEMPO FROM ACCESSORI_LOC WHERE IDAccessorio = 384 AND IDValAccessorio = 3138")),
              0.0);
    // The balancing plenum (@BASE@ wide: the grille, one, and its two cross
    // members; its four 150 mm supports, kind 6, by their own row only).
    const auto plenum = [&](const Around &a) {
        return assembly(a, {{a.base, 1}, {a.base, 2}},
                        {{4, "PLNGRIGLIA", a.base, 1}, {5, "PLNTRAVERSO", a.base, 2}, {6, "PLNSUPPORTO", 150, 4}});
    };
    // Pradel PRA-021 (2026-46 and 2026-44, 720 mm, size key 2): filter, fan,
    // the plenum, the cooling coil (and 2026-44's silencer, whose baffle
    // part has no row): the plenum has the coil after it.
    const double pradelAssembly = plenum({true, false, true, 2, 720, "W10"});
    // Duo BRD-030-P (2026-45, 570 mm, size key 3): filter, fan, the plenum,
    // the cooling coil, the wheel; its return filter and fan stand on the
    // upper level. The plenum has the coil after it; the wheel the coil
    // before it and nothing after it on its level, its filter guides
    // @BASE@ - 2 (two) and its drip tray.
    const double duoAssembly = plenum({true, false, true, 3, 570, "W9"})
                               + assembly({false, true, false, 3, 570, "W9"}, {{568, 2}, {duoTray, 1}}, {});
    // Korvin KOR-030 (2026-47, 820 mm, size key 3): the plate exchanger
    // first on the lower level (its supply filter stands on the upper),
    // then the cooling coil and the fan: its filter guides (two), drip tray
    // and closure.
    const double korvinAssembly =
        assembly({true, false, true, 3, 820, "W11"}, {{818, 2}, {korvinTray, 1}, {korvinClosure, 1}}, {});

    qv::autotest::TestOptions t;
    t.saveResults = true;
    t.testFilesPath = QStringLiteral(".\\archivi\\TEST");
    ASSERT_EQ(frame->RunTest(t), 1) << t.failure.toStdString();
    const double rate = sampleScalar("prezzi", QStringLiteral("SELECT PREZZO FROM PREZZI WHERE CODINTERNO = 'MDP'")).toDouble();
    for (const int test : {1, t.newTestId}) {
        SCOPED_TRACE(test);
        const auto stored = [&](int row, int cc) {
            return testValue(QStringLiteral("SELECT MINUTI FROM [TEST TEMPI] WHERE IDTEST = %1 AND IDRIGAOFFER = %2 AND IDCC = %3")
                                 .arg(test)
                                 .arg(row)
                                 .arg(cc))
                .toDouble();
        };
        for (int cc = 1; cc <= 6; ++cc)
            EXPECT_EQ(stored(4, cc), 0.0) << cc;
        EXPECT_NEAR(stored(4, 7), casing, 0.006);
        EXPECT_NEAR(testValue(QStringLiteral("SELECT COSTOLAV FROM [TEST TEMPI] WHERE IDTEST = %1 AND IDRIGAOFFER = 4 AND IDCC = 7")
                                  .arg(test))
                        .toDouble(),
                    rate * casing / 60, 0.011);
        // The unit's hours, those its price charges as labour: its sections'
        // minutes (none) and the packing's, in hours to two decimals, at the
        // rate.
        const auto hoursOf = [&](int row) {
            const QString where = QStringLiteral(" FROM [TEST ROWS] WHERE IDTEST = %1 AND IDRIGAOFFER = %2").arg(test).arg(row);
            return std::pair(testValue(QStringLiteral("SELECT TOTORE") + where).toDouble(),
                             testValue(QStringLiteral("SELECT COSTOORE") + where).toDouble());
        };
        EXPECT_NEAR(hoursOf(4).first, std::round(packing / 60 * 100) / 100, 1e-9);
        EXPECT_NEAR(hoursOf(4).second, std::round(packing / 60 * 100) / 100 * rate, 0.006);
        // Cut, bends and assembly by hand, each category as stored and
        // charged at the price list's rate (truncated to the cent); the
        // three are the sections' own minutes.
        struct Worked {
            int row;
            std::pair<double, double> cutBend;
            double assembly;
        };
        for (const auto &[row, cutBend, assemblyMinutes] :
             {Worked{25, duo, duoAssembly}, Worked{26, pradel, pradelAssembly}, Worked{27, korvin, korvinAssembly},
              Worked{28, pradel, pradelAssembly}}) {
            // (a part's half cent, the Korvin tray's 1.055 minutes, may go
            // either way)
            EXPECT_NEAR(stored(row, 1), cutBend.first, 0.011) << row;
            EXPECT_NEAR(stored(row, 2), cutBend.second, 0.011) << row;
            for (int cc = 3; cc <= 6; ++cc)
                EXPECT_EQ(stored(row, cc), 0.0) << row << " " << cc;
            const double sections =
                testValue(QStringLiteral("SELECT SUM(S.ORE) FROM [TEST ROWS - SEZIONI] S JOIN [TEST ROWS] R ON R.IDTESTROW = "
                                         "S.IDTESTROW WHERE R.IDTEST = %1 AND R.IDRIGAOFFER = %2")
                              .arg(test)
                              .arg(row))
                    .toDouble();
            EXPECT_NEAR(stored(row, 7), assemblyMinutes, 0.006) << row;
            for (int cc = 1; cc <= 7; ++cc) {
                const double m = cc == 1 ? cutBend.first : cc == 2 ? cutBend.second : cc == 7 ? assemblyMinutes : 0.0;
                EXPECT_NEAR(testValue(QStringLiteral("SELECT COSTOLAV FROM [TEST TEMPI] WHERE IDTEST = %1 AND IDRIGAOFFER = %2 AND "
                                                     "IDCC = %3")
                                          .arg(test)
                                          .arg(row)
                                          .arg(cc))
                                .toDouble(),
                            std::floor(rate * m / 60 * 100 + 1e-6) / 100, 0.011)
                    << row << " " << cc;
            }
            EXPECT_NEAR(stored(row, 1) + stored(row, 2) + stored(row, 7), sections, 0.011) << row;
            // A catalogue unit's hours: its sections' minutes, in hours to
            // two decimals.
            const double hours = std::round((cutBend.first + cutBend.second + assemblyMinutes) / 60 * 100) / 100;
            EXPECT_NEAR(hoursOf(row).first, hours, 1e-9) << row;
            EXPECT_NEAR(hoursOf(row).second, hours * rate, 0.006) << row;
        }
    }
}

// The catalogue units' price lines and weights of the valid test, worked by
// hand from the sample's rows: the catalogue row of the size ([MACCHINE
// CATALOGO]: its price, PREZZO2 for a unit without its side panel (FIANCO
// 0), none for a Pradel, priced from its items alone; its weight), the
// catalogue items whose condition the unit meets (LAMIERATI of kind 50000)
// at their PREZZI rows' prices and weights, the unit's multiplier, whole euro
// after + 0.45. The silencer of a Pradel is charged by its item (PRASXS2);
// its section's own figure (no sheet-metal part) is no price line.
TEST_F(AutoTestApp, TheValidTestsCataloguePricesAreTheSampleRowsWorkedByHand)
{
    startTests();
    const auto column = [&](const char *db, const QString &sql) {
        const QVariant v = m_inst->scalar(QLatin1String(db), sql);
        EXPECT_TRUE(v.isValid()) << sql.toStdString();
        return v.toDouble();
    };
    const auto item = [&](const char *code, const char *field) {
        return column("prezzi", QStringLiteral("SELECT %1 FROM PREZZI WHERE CODINTERNO = '%2'").arg(QLatin1String(field), QLatin1String(code)));
    };
    const auto catalogue = [&](int size, const char *field) {
        return column("macchine", QStringLiteral("SELECT %1 FROM [MACCHINE CATALOGO] WHERE IDMacchina = %2").arg(QLatin1String(field)).arg(size));
    };
    struct Unit {
        int row;
        double gross, weight;
    };
    // 2026-44, Pradel PRA-021 (size row 902) on two pipes with the SXS
    // silencer: casing, fan section, G4 filter, cooling coil and silencer.
    double pradel = 0, pradelKg = catalogue(902, "PESO");
    for (const char *code : {"PRICEGSMMAHU2", "FANSECTAHU2", "G4FILTERS2", "BATTERIAFREDDA2", "PRASXS2"}) {
        pradel += item(code, "PREZZO");
        pradelKg += item(code, "PESO");
    }
    const QList<Unit> units{{28, pradel, pradelKg},
                            // 2026-47, Korvin KOR-030 (size row 1003) without its side panel.
                            {27, catalogue(1003, "PREZZO2"), catalogue(1003, "PESO")},
                            // 2026-45, Duo BRD-030-P (size row 803).
                            {25, catalogue(803, "PREZZO"), catalogue(803, "PESO")}};
    qv::autotest::TestOptions t;
    t.saveResults = true;
    t.testFilesPath = QStringLiteral(".\\archivi\\TEST");
    ASSERT_EQ(frame->RunTest(t), 1) << t.failure.toStdString();
    // The Pradel's plenum (500 mm) weighs its size's 16.4 kg a metre of
    // length ([pesi sezione], to the whole kilogram after + 0.5) and its
    // sheets: 0.63 m2 of them (its row), of 1 mm galvanised sheet at 7.85
    // kg/m2 (the 1.5 mm supports a little more): some 14 kg, not 80.
    for (const int test : {1, t.newTestId})
        EXPECT_NEAR(testValue(QStringLiteral("SELECT S.PESO FROM [TEST ROWS - SEZIONI] S JOIN [TEST ROWS] R ON R.IDTESTROW = "
                                             "S.IDTESTROW WHERE R.IDTEST = %1 AND R.IDRIGAOFFER = 28 AND S.IDSEZ = 24")
                                  .arg(test))
                        .toDouble(),
                    std::round(16.4 * 0.5 + 0.5) + 0.63 * 7.85, 0.3)
            << test;
    for (const Unit &u : units) {
        ASSERT_EQ(frame->OnOpenOfferById(u.row), 1);
        const double price = std::round(u.gross * unit().GetMoltiplicatore(0) + 0.45);
        for (const int test : {1, t.newTestId}) {
            EXPECT_EQ(testValue(QStringLiteral("SELECT PREZZO FROM [TEST ROWS] WHERE IDTEST = %1 AND IDRIGAOFFER = %2").arg(test).arg(u.row))
                          .toDouble(),
                      price)
                << u.row << " " << test;
            EXPECT_NEAR(testValue(QStringLiteral("SELECT PESO FROM [TEST ROWS] WHERE IDTEST = %1 AND IDRIGAOFFER = %2").arg(test).arg(u.row))
                            .toDouble(),
                        u.weight, 0.005)
                << u.row << " " << test;
        }
    }
}

// The runner's options on the test database.
TEST_F(AutoTestApp, RunnerOptionsChooseThePassesAndTheRows)
{
    startTests();
    const int baseline = testRows();
    struct Case {
        const char *name;
        double from, to;
        int projectFrom, projectTo, unitRow;
        QList<int> rows; // unit rows written, in order
        int folder;      // an offer whose test folder the run made
    };
    const QList<Case> cases{
        {"velocity from above velocity to", 3.0, 2.5, 0, 0, 0, {}, 4},
        {"one pass per unit", 2.5, 2.5, 0, 0, 0, {1, 2, 3, 4, 25, 26, 27, 28, 31, 32}, 4},
        {"two passes per unit", 2.5, 2.75, 4, 0, 0, {4, 4}, 4},
        {"projects 1 to 4", 2.5, 2.5, 1, 4, 0, {1, 2, 3, 4}, 1},
        {"project 4 alone", 2.5, 2.5, 4, 0, 0, {4}, 4},
        {"unit row 32", 2.5, 2.5, 0, 0, 32, {32}, 31},
    };
    for (const Case &c : cases) {
        qv::autotest::TestOptions t;
        t.saveResults = true;
        t.testFilesPath = QStringLiteral(".\\archivi\\TEST");
        t.velocityFrom = c.from;
        t.velocityTo = c.to;
        t.projectFrom = c.projectFrom;
        t.projectTo = c.projectTo;
        t.unitRow = c.unitRow;
        QDir(qv::dataRoot() + QStringLiteral("/TEST")).removeRecursively();
        EXPECT_EQ(frame->RunTest(t), 1) << c.name << " " << t.failure.toStdString();
        QList<int> rows;
        CDataSource ds;
        ASSERT_TRUE(OpenDataSource(qv::autotest::testDatabaseLink(), ds));
        CDBOfferte s;
        s.OpenSession(ds);
        if (s.OpenQuery(QStringLiteral("SELECT IDRIGAOFFER FROM [TEST ROWS] WHERE IDTEST = ? ORDER BY IDTESTROW"), {t.newTestId}))
            for (; !s.IsEOF(); s.MoveNext())
                rows << s.GetValue(1).toInt();
        s.CloseQuery();
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_TRUE(s.OpenQuery(QStringLiteral("SELECT NUNITA FROM [TEST MAIN] WHERE IDTEST = ?"), {t.newTestId}));
        EXPECT_EQ(s.GetValue(1).toInt(), c.rows.size()) << c.name;
        s.CloseQuery();
        // The document folders exist with every document option off, and
        // hold no document.
        if (!c.rows.isEmpty()) {
            const QString folder = qv::dataRoot() + QStringLiteral("/TEST/CL1/OFFERID%1/").arg(c.folder);
            EXPECT_TRUE(QFileInfo(folder + QStringLiteral("PDF")).isDir()) << c.name;
            EXPECT_TRUE(QFileInfo(folder + QStringLiteral("DWG")).isDir()) << c.name;
            EXPECT_TRUE(QDir(folder + QStringLiteral("PDF")).isEmpty()) << c.name;
        } else {
            EXPECT_FALSE(QFileInfo::exists(qv::dataRoot() + QStringLiteral("/TEST/CL1/OFFERID4/PDF"))) << c.name;
        }
    }
    EXPECT_GT(testRows(), baseline);
}

// "Crea DWG": the run saves each unit's production drawing as a test run
// saves it, into the offer's test folder under the test file name; the file
// reads back in ezdxf without errors or fixes and holds the modules' labels.
TEST_F(AutoTestApp, TheDrawingOptionSavesTheProductionDrawingInTheTestFolder)
{
    startTests();
    qv::test::useSampleFolders();
    qv::autotest::TestOptions t;
    t.testFilesPath = QStringLiteral(".\\archivi\\TEST");
    t.projectFrom = 4;
    t.dwg = true;
    ASSERT_EQ(frame->RunTest(t), 1) << t.failure.toStdString() << " " << boxes().toStdString();
    const QString folder = qv::dataRoot() + QStringLiteral("/TEST/CL1/OFFERID4/DWG");
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.dxf")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << folder.toStdString() << " " << boxes().toStdString();
    EXPECT_TRUE(files.first().contains(QStringLiteral("CAD4-4-"))) << files.first().toStdString();
    const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(folder + QLatin1Char('/') + files.first());
    ASSERT_TRUE(audit.read) << audit.output.toStdString();
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
    const QString texts = qv::test::ezdxfRun(
        QStringLiteral("import sys, ezdxf\n"
                       "doc = ezdxf.readfile(sys.argv[1])\n"
                       "print('\\n'.join(e.dxf.text for e in doc.modelspace().query('TEXT MTEXT') if e.dxftype() == 'TEXT'))\n"),
        {folder + QLatin1Char('/') + files.first()});
    EXPECT_TRUE(texts.contains(QStringLiteral("1B1"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("2B1"))) << texts.toStdString();
}

// "Valuta macchina per tutte le grandezze": one row per size of the series,
// each at the size's flow over its face at the pass velocity.
TEST_F(AutoTestApp, AllSizesGiveOneRowPerSizeOfTheSeries)
{
    startTests();
    qv::autotest::TestOptions t;
    t.saveResults = true;
    t.allSizes = true;
    t.unitRow = 3;
    t.testFilesPath = QStringLiteral(".\\archivi\\TEST");
    ASSERT_EQ(frame->RunTest(t), 1) << t.failure.toStdString();
    QList<QPair<int, int>> expected;
    QSqlQuery q(QSqlDatabase::database(COffer::s_machinesConnection));
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT NumeroMacchina, H1, B1 FROM MACCHINE WHERE IDSERIE = 1 ORDER BY "
                                                    "NumeroMacchina"))));
    while (q.next())
        expected.append({q.value(0).toInt(), int(std::trunc(2.5 * 3600 * q.value(2).toDouble() * q.value(1).toDouble() / 1e6))});
    ASSERT_FALSE(expected.isEmpty());
    QList<QPair<int, int>> rows;
    CDataSource ds;
    ASSERT_TRUE(OpenDataSource(qv::autotest::testDatabaseLink(), ds));
    CDBOfferte s;
    s.OpenSession(ds);
    ASSERT_TRUE(s.OpenQuery(QStringLiteral("SELECT IDMACCHINA, PORTATA, SIGLA FROM [TEST ROWS] WHERE IDTEST = ? ORDER BY IDTESTROW"),
                            {t.newTestId}));
    QStringList siglas;
    for (; !s.IsEOF(); s.MoveNext()) {
        rows.append({s.GetValue(1).toInt(), s.GetValue(2).toInt()});
        siglas << s.GetValue(3).toString();
    }
    s.CloseQuery();
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(siglas.first(), QStringLiteral("2026-2 BRM-015"));
}

// A heating coil whose water cannot heat the air is not computed: its unit
// row says so, the coil's row holds -1 and the unit's price is -1; the unit
// still has all its rows.
TEST_F(AutoTestApp, ASectionNotComputedWritesMinusOne)
{
    startTests([](Installation &inst) {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cold"));
        c.setDatabaseName(inst.archivi() + QStringLiteral("/TEST/offertetest.db"));
        ASSERT_TRUE(c.open());
        QSqlQuery q(c);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE SEZIONE_BATTERIE SET Tlin = 5, Tlout = 0 WHERE IDOffer = 3"))));
        q = QSqlQuery();
        c.close();
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("cold"));
    });
    qv::autotest::TestOptions t;
    t.saveResults = true;
    t.unitRow = 3;
    t.testFilesPath = QStringLiteral(".\\archivi\\TEST");
    ASSERT_EQ(frame->RunTest(t), 1) << t.failure.toStdString();
    const QString row = QStringLiteral("(SELECT IDTESTROW FROM [TEST ROWS] WHERE IDTEST = %1)").arg(t.newTestId);
    EXPECT_EQ(testValue(QStringLiteral("SELECT ISVALIDSTATUS FROM [TEST ROWS] WHERE IDTEST = %1").arg(t.newTestId)).toInt(), 0);
    EXPECT_EQ(testValue(QStringLiteral("SELECT PREZZO FROM [TEST ROWS] WHERE IDTEST = %1").arg(t.newTestId)).toDouble(), -1.0);
    EXPECT_EQ(testValue(QStringLiteral("SELECT count(*) FROM [TEST ROWS - SEZIONI] WHERE IDTESTROW = %1").arg(row)).toInt(), 3);
    EXPECT_EQ(testValue(QStringLiteral("SELECT PREZZO || '/' || ORE || '/' || PESO || '/' || DPSEZ || '/' || LEN || '/' || MQ FROM "
                                       "[TEST ROWS - SEZIONI] WHERE IDSEZ = 4 AND IDTESTROW = %1")
                            .arg(row))
                  .toString(),
              QStringLiteral("-1.0/-1.0/-1.0/-1.0/-1/-1.0"));
    EXPECT_EQ(testValue(QStringLiteral("SELECT count(*) FROM [TEST TEMPI] WHERE IDTEST = %1").arg(t.newTestId)).toInt(), 7);
    // The unit's work times cannot be known: every category -1, and the
    // comparison with the valid test names each of them.
    EXPECT_EQ(testValue(QStringLiteral("SELECT count(*) FROM [TEST TEMPI] WHERE IDTEST = %1 AND MINUTI = -1 AND COSTOLAV = -1")
                            .arg(t.newTestId))
                  .toInt(),
              7);
    CDataSource ds;
    ASSERT_TRUE(OpenDataSource(qv::autotest::testDatabaseLink(), ds));
    CDBOfferte s;
    s.OpenSession(ds);
    const qv::autotest::Comparison c = qv::autotest::CompareTests(s, 1, t.newTestId);
    ASSERT_TRUE(c.ok) << c.error.toStdString();
    QStringList minutes;
    for (const QString &line : c.lines())
        if (line.contains(QStringLiteral("\tMINUTI ")))
            minutes << line;
    ASSERT_EQ(minutes.size(), 7) << c.lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(minutes.first(), QStringLiteral("3\t3\tMINUTI 1\t0\t-1"));
    EXPECT_TRUE(minutes.last().startsWith(QStringLiteral("3\t3\tMINUTI 7\t228.73\t-1"))) << minutes.last().toStdString();
}

// Without "Salva" neither database changes; an offer database of another
// release asks, and No goes on; a section that is not computed writes -1.
TEST_F(AutoTestApp, UnsavedRunsChangeNothingAndAnotherReleaseAsks)
{
    startTests([](Installation &inst) {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("release"));
        c.setDatabaseName(inst.archivi() + QStringLiteral("/TEST/offertetest.db"));
        ASSERT_TRUE(c.open());
        QSqlQuery q(c);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE VERSIONE SET VERSIONE = '0.9'"))));
        q = QSqlQuery();
        c.close();
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("release"));
    });
    const QByteArray testDb = [] {
        QFile f(qv::dataRoot() + QStringLiteral("/archivi/testdb.db"));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QVariant sections = value(QStringLiteral("SELECT count(*) FROM OFFERTE_RIGHE"));
    qv::autotest::TestOptions t;
    t.testFilesPath = QStringLiteral(".\\archivi\\TEST");
    t.verifyResults = true;
    m_boxes.clear();
    m_boxes.script(IDNO);
    EXPECT_EQ(frame->RunTest(t), 1) << t.failure.toStdString();
    EXPECT_TRUE(boxes().contains(QStringLiteral("OFFERTETEST.mdb non è allineata"))) << boxes().toStdString();
    EXPECT_EQ(t.validTestId, 1);
    EXPECT_EQ(t.newTestId, -1);
    QFile f(qv::dataRoot() + QStringLiteral("/archivi/testdb.db"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == testDb);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM OFFERTE_RIGHE")), sections);
    // Yes stops.
    m_boxes.clear();
    m_boxes.script(IDYES);
    EXPECT_EQ(frame->RunTest(t), 0);
}

// A company without a valid test: an unverified run says it was not
// verified, a verified one that nothing was compared; neither is positive.
// Answered Yes, a verified run becomes the valid test; a run with more
// units, saved, answered Yes, becomes valid.
TEST_F(AutoTestApp, ValidTestOnlyByTheQuestionOfMoreUnits)
{
    startTests([](Installation &inst) {
        inst.exec(QStringLiteral("testdb"), {QStringLiteral("UPDATE [TEST MAIN] SET STATUS = 0")});
    });
    withDialog([&](CDlgAutoTestCommon &d) {
        EXPECT_EQ(d.validGrid()->rowCount(), 0);
        tick(d, 10198);
        tick(d, 10195, false);
        m_boxes.clear();
        d.controlAs<QPushButton>(1)->click();
        EXPECT_EQ(label(d, 10204), CDlgAutoTestCommon::unverifiedText());
        EXPECT_TRUE(m_boxes.boxes().isEmpty()) << boxes().toStdString();
        tick(d, 10195);
        m_boxes.clear();
        m_boxes.script(IDNO);
        d.controlAs<QPushButton>(1)->click();
        EXPECT_EQ(label(d, 10204), qv::autotest::noValidTestText());
        EXPECT_TRUE(boxes().contains(QStringLiteral("Nessun test valido per le verifiche."))) << boxes().toStdString();
    });
    EXPECT_EQ(testValue(QStringLiteral("SELECT count(*) FROM [TEST MAIN] WHERE STATUS = 1")).toInt(), 0);
    EXPECT_EQ(testValue(QStringLiteral("SELECT count(*) FROM [TEST MAIN] WHERE IDTEST IN (2, 3) AND RESULT = 1")).toInt(), 0);
    withDialog([&](CDlgAutoTestCommon &d) {
        tick(d, 10198);
        tick(d, 10195);
        m_boxes.clear();
        m_boxes.script(IDYES);
        d.controlAs<QPushButton>(1)->click();
        EXPECT_EQ(label(d, 10204), CDlgAutoTestCommon::adoptedText());
        EXPECT_GT(d.validGrid()->rowCount(), 0);
    });
    EXPECT_EQ(testValue(QStringLiteral("SELECT IDTEST FROM [TEST MAIN] WHERE STATUS = 1")).toInt(), 4);
    EXPECT_TRUE(testValue(QStringLiteral("SELECT RESULT FROM [TEST MAIN] WHERE IDTEST = 4")).isNull());

    // Test 1 valid again with one unit fewer: the new run has more units.
    {
        CDataSource ds;
        ASSERT_TRUE(OpenDataSource(qv::autotest::testDatabaseLink(), ds));
        CDBOfferte s;
        s.OpenSession(ds);
        ASSERT_TRUE(s.ExecuteSQL(QStringLiteral("UPDATE [TEST MAIN] SET STATUS = 0")));
        ASSERT_TRUE(s.ExecuteSQL(QStringLiteral("UPDATE [TEST MAIN] SET STATUS = 1 WHERE IDTEST = 1")));
        ASSERT_TRUE(s.ExecuteSQL(QStringLiteral("DELETE FROM [TEST ROWS] WHERE IDTEST = 1 AND IDRIGAOFFER = 32")));
    }
    withDialog([&](CDlgAutoTestCommon &d) {
        tick(d, 10198);
        tick(d, 10195);
        m_boxes.clear();
        m_boxes.script(IDYES);
        d.controlAs<QPushButton>(1)->click();
        EXPECT_TRUE(boxes().contains(QStringLiteral("più macchine del test valido"))) << boxes().toStdString();
        EXPECT_EQ(label(d, 10204), QStringLiteral("Risultato test: POSITIVO. Aggiunte nuove macchine"));
    });
    EXPECT_EQ(testValue(QStringLiteral("SELECT STATUS FROM [TEST MAIN] WHERE IDTEST = 1")).toInt(), 0);
    EXPECT_EQ(testValue(QStringLiteral("SELECT STATUS FROM [TEST MAIN] WHERE IDTEST = 5")).toInt(), 1);
    // The same units again: positive, the valid test stays.
    withDialog([&](CDlgAutoTestCommon &d) {
        tick(d, 10198);
        tick(d, 10195);
        d.controlAs<QPushButton>(1)->click();
        EXPECT_EQ(label(d, 10204), qv::autotest::positiveText());
    });
    EXPECT_EQ(testValue(QStringLiteral("SELECT IDTEST FROM [TEST MAIN] WHERE STATUS = 1")).toInt(), 5);
}

// A unit of the valid test that the run lacks is a difference.
TEST_F(AutoTestApp, AUnitMissingFromTheRunIsADifference)
{
    startTests([](Installation &inst) {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lack"));
        c.setDatabaseName(inst.archivi() + QStringLiteral("/TEST/offertetest.db"));
        ASSERT_TRUE(c.open());
        QSqlQuery q(c);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("DELETE FROM OFFERTE_RIGHE WHERE IDOfferRighe = 32"))));
        q = QSqlQuery();
        c.close();
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("lack"));
    });
    withDialog([&](CDlgAutoTestCommon &d) {
        tick(d, 10198);
        tick(d, 10195);
        d.controlAs<QPushButton>(1)->click();
        EXPECT_EQ(label(d, 10204), qv::autotest::negativeText());
        ASSERT_EQ(d.DifferenceLines().size(), 1);
        EXPECT_TRUE(d.DifferenceLines().first().startsWith(QStringLiteral("31\t32\tUNITA\t"))) << d.DifferenceLines().first().toStdString();
    });
}

// A refused result insert ends the run as an exception would: nothing of
// the run stays but its [TEST MAIN] row, the session and flags come back.
TEST_F(AutoTestApp, ARefusedResultRowRollsTheRunBack)
{
    startTests([](Installation &inst) {
        inst.exec(QStringLiteral("testdb"),
                  {QStringLiteral("CREATE TRIGGER third_panel BEFORE INSERT ON [TEST ROWS - PANNELLI] WHEN (SELECT count(*) FROM "
                                  "[TEST ROWS - PANNELLI] WHERE IDTEST = NEW.IDTEST) >= 2 AND NEW.IDTEST > 1 BEGIN SELECT "
                                  "RAISE(ABORT, 'third panel refused'); END")});
    });
    const QString templateConnection = m_app->templateConnection();
    const int before = testRows();
    withDialog([&](CDlgAutoTestCommon &d) {
        tick(d, 10198);
        tick(d, 10195);
        d.controlAs<QPushButton>(1)->click();
        EXPECT_TRUE(label(d, 10204).startsWith(QStringLiteral("Test interrotto"))) << label(d, 10204).toStdString();
    });
    EXPECT_EQ(testRows(), before);
    EXPECT_EQ(testValue(QStringLiteral("SELECT count(*) FROM [TEST ROWS - PANNELLI] WHERE IDTEST = 2")).toInt(), 0);
    EXPECT_EQ(testValue(QStringLiteral("SELECT count(*) FROM [TEST MAIN] WHERE IDTEST = 2")).toInt(), 1);
    EXPECT_TRUE(testValue(QStringLiteral("SELECT NUNITA FROM [TEST MAIN] WHERE IDTEST = 2")).isNull());
    EXPECT_TRUE(testValue(QStringLiteral("SELECT RESULT FROM [TEST MAIN] WHERE IDTEST = 2")).isNull());
    // The template session is the template database again.
    EXPECT_EQ(m_app->templateConnection(), templateConnection);
    EXPECT_EQ(g_dsTemplate.connectionName(), templateConnection);
    QSqlQuery q(frame->templateDatabase());
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT count(*) FROM OFFERTE_RIGHE"))) && q.next());
    QSqlDatabase tpl = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tplcheck"));
    tpl.setDatabaseName(qv::dataRoot() + QStringLiteral("/archivi/template.db"));
    ASSERT_TRUE(tpl.open());
    QSqlQuery own(tpl);
    ASSERT_TRUE(own.exec(qv::sqlFor(own, QStringLiteral("SELECT count(*) FROM OFFERTE_RIGHE"))) && own.next());
    EXPECT_EQ(q.value(0), own.value(0));
    own = QSqlQuery();
    tpl.close();
    tpl = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("tplcheck"));
    EXPECT_FALSE(unit().m_bTestDb);
    EXPECT_FALSE(unit().TestAutomatico);
    EXPECT_FALSE(unit().m_bStampaAutomatica);
}

// The marks of the grid and the labels of the detail dialog.
TEST(AutoTestMarks, MarksAndLabels)
{
    int mark = 7;
    EXPECT_FALSE(qv::autotest::CellMark(100, 100, mark));
    ASSERT_TRUE(qv::autotest::CellMark(100, 101, mark));
    EXPECT_EQ(mark, 0);
    EXPECT_EQ(CDlgAutoTestCommon::MarkColour(mark), QColor(192, 255, 192));
    ASSERT_TRUE(qv::autotest::CellMark(110, 100, mark));
    EXPECT_EQ(mark, 10);
    EXPECT_EQ(CDlgAutoTestCommon::MarkColour(mark), QColor(255, 192, 128));
    ASSERT_TRUE(qv::autotest::CellMark(50, 0, mark));
    EXPECT_EQ(mark, 100);
    ASSERT_TRUE(qv::autotest::CellMark(75, 100, mark));
    EXPECT_EQ(mark, -25);
    EXPECT_EQ(CDlgAutoTestCommon::MarkColour(mark), QColor(255, 0, 0));
    EXPECT_EQ(CDlgAutoTestCommon::MarkColour(1), QColor(0, 128, 64));
    EXPECT_EQ(CDlgAutoTestCommon::MarkColour(-2), QColor(255, 128, 128));
    EXPECT_EQ(CDlgAutoTestCommon::MarkColour(-4), QColor(255, 128, 0));
    EXPECT_EQ(CDlgTestDetails::ResultLabel(40, 44, false, QStringLiteral("OK")), QStringLiteral("10.0 %"));
    EXPECT_EQ(CDlgTestDetails::ResultLabel(40, 36, false, QStringLiteral("OK")), QStringLiteral("-10.0 %"));
    EXPECT_EQ(CDlgTestDetails::ResultLabel(0, 36, false, QStringLiteral("prev")), QStringLiteral("prev"));
    EXPECT_EQ(CDlgTestDetails::ResultLabel(1000, 1000.5, true, QString()), QStringLiteral("OK"));
    EXPECT_EQ(CDlgTestDetails::ResultLabel(1000, 1002, true, QString()), QStringLiteral("0.2 %"));
    EXPECT_EQ(CDlgTestDetails::ResultLabel(1000, 1000.01, false, QString()), QStringLiteral("0.0 %"));
}

// The dialog's modes and the shutdown option.
TEST_F(AutoTestApp, ModeBoxesAndShutdown)
{
    startTests();
    ASSERT_EQ(frame->OnOpenOfferById(4), 1);
    int shutdowns = 0;
    const qv::ShutdownHandler previous = qv::setShutdownHandler([&](bool) { ++shutdowns; });
    withDialog([&](CDlgAutoTestCommon &d) {
        d.controlAs<QCheckBox>(10197)->click();
        d.controlAs<QCheckBox>(10196)->click();
        for (int id : {10185, 10186, 10200, 10184})
            EXPECT_FALSE(d.control(id)->isEnabled()) << id;
        for (int id : {10185, 10186, 10200})
            EXPECT_TRUE(d.controlAs<QCheckBox>(id)->isChecked()) << id;
        EXPECT_FALSE(d.controlAs<QCheckBox>(10184)->isChecked());
        d.controlAs<QCheckBox>(10199)->click();
        tick(d, 10198);
        tick(d, 10195);
        tick(d, 10207);
        d.controlAs<QPushButton>(1)->click();
    });
    qv::setShutdownHandler(previous);
    EXPECT_EQ(shutdowns, 1);
}

// "Aggiungi offerta a TEST": the open offer joins the test offers under the
// next number of its year, with its units; the next run computes them too.
TEST_F(AutoTestApp, TheCurrentOfferJoinsTheTestOffers)
{
    startTests();
    ASSERT_EQ(frame->OnOpenOfferById(31), 1);
    const auto testOffers = [](const QString &sql) {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("offertetest"));
        c.setDatabaseName(qv::dataRoot() + QStringLiteral("/archivi/TEST/offertetest.db"));
        c.open();
        QVariant v;
        {
            QSqlQuery q(c);
            if (q.exec(qv::sqlFor(q, sql)) && q.next())
                v = q.value(0);
        }
        c.close();
        c = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("offertetest"));
        return v;
    };
    const int rows = testOffers(QStringLiteral("SELECT count(*) FROM OFFERTE_RIGHE")).toInt();
    const int last = testOffers(QStringLiteral("SELECT MAX(PROGR) FROM OFFERTE WHERE ANNO = 2026")).toInt();
    withDialog([&](CDlgAutoTestCommon &d) {
        m_boxes.clear();
        m_boxes.script(IDYES);
        d.controlAs<QPushButton>(10202)->click();
        EXPECT_EQ(boxes(), QStringLiteral("Confermare inserimento offerta corrente in database di TEST ?"));
    });
    EXPECT_EQ(testOffers(QStringLiteral("SELECT count(*) FROM OFFERTE_RIGHE")).toInt(), rows + 2);
    // The open offer stays the user's.
    EXPECT_EQ(unit().IDOffer, 31);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM OFFERTE")).toInt(), 9);
    EXPECT_EQ(testOffers(QStringLiteral("SELECT count(*) FROM OFFERTE WHERE ANNO = 2026 AND PROGR = %1").arg(last + 1)).toInt(), 1);
    qv::autotest::TestOptions t;
    t.saveResults = true;
    t.testFilesPath = QStringLiteral(".\\archivi\\TEST");
    ASSERT_EQ(frame->RunTest(t), 1) << t.failure.toStdString();
    EXPECT_EQ(testValue(QStringLiteral("SELECT NUNITA FROM [TEST MAIN] WHERE IDTEST = %1").arg(t.newTestId)).toInt(), rows + 2);
}

// The detail of a unit: a test without section rows shows "N.A." on its
// side; "Load" opens the test unit in the program, tied to no offer of the user.
TEST_F(AutoTestApp, DetailOfATestWithoutSectionsAndItsLoad)
{
    startTests();
    qv::autotest::TestOptions t;
    t.saveResults = true;
    t.unitRow = 4;
    t.testFilesPath = QStringLiteral(".\\archivi\\TEST");
    ASSERT_EQ(frame->RunTest(t), 1) << t.failure.toStdString();
    {
        CDataSource ds;
        ASSERT_TRUE(OpenDataSource(qv::autotest::testDatabaseLink(), ds));
        CDBOfferte s;
        s.OpenSession(ds);
        ASSERT_TRUE(s.ExecuteSQL(QStringLiteral("DELETE FROM [TEST ROWS - SEZIONI] WHERE IDTEST = ?"), {t.newTestId}));
    }
    withDialog([&](CDlgAutoTestCommon &d) {
        bool shown = false;
        d.runDetails = [&](CDlgTestDetails &details) {
            shown = true;
            // The newest test holding the unit is the one without sections.
            EXPECT_EQ(details.tests()->currentData().toInt(), t.newTestId);
            EXPECT_GT(details.sections()->rowCount(), 0);
            for (int r = 0; r < details.sections()->rowCount(); ++r) {
                EXPECT_EQ(details.sections()->item(r, 1)->text(), QStringLiteral("N.A.")) << r;
                EXPECT_NE(details.sections()->item(r, 2)->text(), QStringLiteral("N.A.")) << r;
            }
            for (int id : {10206, 10207, 10208})
                EXPECT_EQ(details.controlAs<QLabel>(id)->text(), QStringLiteral("OK")) << id;
            m_boxes.clear();
            m_boxes.script(IDYES);
            details.controlAs<QPushButton>(3)->click();
            EXPECT_EQ(boxes(), QStringLiteral("Si desidera caricare l'offerta di TEST N.4-4 ?"));
            return 0;
        };
        emit d.validGrid()->cellDoubleClicked(gridRow(d, 4), 2);
        EXPECT_TRUE(shown);
    });
    EXPECT_EQ(unit().sigla, QStringLiteral("BRM-060"));
    EXPECT_EQ(unit().GetNumSezioni(), 5);
    EXPECT_EQ(unit().IDOffer, -1);
    EXPECT_TRUE(unit().HasPrice());
}

// "Test Telaio Filtri": none on the sample; a frame too wide for its filter
// is reported and the report opened.
TEST_F(AutoTestApp, FilterFramesThatDoNotFitAreReported)
{
    startTests();
    QStringList opened;
    frame->openOutputFile = [&](const QString &file) { opened << file; };
    withDialog([&](CDlgAutoTestCommon &d) {
        m_boxes.clear();
        d.controlAs<QPushButton>(6)->click();
        EXPECT_EQ(boxes(), QStringLiteral("Nessun errore rilevato!"));
        QSqlQuery q(QSqlDatabase::database(COffer::s_machinesConnection));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT I.IDFILTRO, I.IDDIMTELAIO, I.DIMB FROM INFOFILTRI I WHERE I.ATTIVO "
                                                        "<> 0 AND I.IDDIMTELAIO IN (SELECT IDTELAIO FROM [TELAI PER FILTRI]) "
                                                        "ORDER BY I.IDFILTRO")))
                    && q.next());
        const int filter = q.value(0).toInt(), frameId = q.value(1).toInt(), width = q.value(2).toInt();
        ASSERT_TRUE(q.exec(
            qv::sqlFor(q, QStringLiteral("UPDATE [TELAI PER FILTRI] SET DIMBTEL = %1 WHERE IDTELAIO = %2").arg(width + 60).arg(frameId))));
        m_boxes.clear();
        d.controlAs<QPushButton>(6)->click();
        EXPECT_TRUE(boxes().startsWith(QStringLiteral("Ci sono discrepanze"))) << boxes().toStdString();
    });
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), qv::dataRoot() + QStringLiteral("/testTelaiFiltri.txt"));
    QFile f(opened.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).startsWith(QStringLiteral("IDFILTRO: ")));
}

// F4 walks the sizes of the series in id order and stops past the last; the
// flow is 2.5 m/s over the size's face. Without the test key F9 and F4 do nothing.
TEST_F(AutoTestApp, F4WalksTheSizesAndBothKeysNeedTheTestKey)
{
    startTests([](Installation &inst) {
        inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE MACCHINE SET H1 = 1000, B1 = 1000 WHERE IDSERIE = 1 AND NumeroMacchina = 5")});
    });
    ASSERT_EQ(frame->OnOpenOfferById(3), 1);
    QList<int> sizes;
    QSqlQuery q(QSqlDatabase::database(COffer::s_machinesConnection));
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT NumeroMacchina FROM MACCHINE WHERE IDSERIE = %1 AND NumeroMacchina > "
                                                    "%2 ORDER BY NumeroMacchina")
                                         .arg(unit().SERIEMAC)
                                         .arg(unit().IDMacchina))));
    while (q.next())
        sizes << q.value(0).toInt();
    ASSERT_FALSE(sizes.isEmpty());
    QList<int> walked;
    for (int i = 0; i < sizes.size() + 1; ++i) {
        command(32891);
        walked << unit().IDMacchina;
        if (unit().IDMacchina == 5) {
            EXPECT_EQ(unit().Portata, 9000);
            EXPECT_EQ(unit().sigla, QStringLiteral("BRM-060"));
        }
    }
    EXPECT_EQ(walked.mid(0, sizes.size()), sizes);
    EXPECT_EQ(walked.last(), sizes.last());

    // The walked unit is unsaved work: a run of the test database asks
    // first, and Cancel keeps it.
    EXPECT_TRUE(frame->document()->IsModified());
    qv::autotest::TestOptions t;
    t.saveResults = true;
    t.testFilesPath = QStringLiteral(".\\archivi\\TEST");
    m_boxes.clear();
    m_boxes.script(IDCANCEL);
    EXPECT_EQ(frame->RunTest(t), 0);
    EXPECT_EQ(m_boxes.boxes().size(), 1) << boxes().toStdString();
    EXPECT_EQ(t.newTestId, -1);
    EXPECT_EQ(unit().IDMacchina, sizes.last());
    EXPECT_TRUE(frame->document()->IsModified());

    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("KEYTEST"), 0);
    m_boxes.clear();
    m_boxes.script(IDNO); // the walked unit is left unsaved
    ASSERT_EQ(frame->OnOpenOfferById(3), 1);
    EXPECT_FALSE(frame->document()->IsModified());
    const int size = unit().IDMacchina;
    command(32891);
    EXPECT_EQ(unit().IDMacchina, size);
    bool opened = false;
    frame->runAutoTestDialog = [&](CDlgAutoTestCommon &) {
        opened = true;
        return 0;
    };
    command(32873);
    EXPECT_FALSE(opened);
}

// F4 on 2026-3 (BRM-060, 1050 x 750 inside): the unit takes BRM-084 as the
// size wizard gives it: 1200 x 900 inside plus the frame profile's 20 mm
// (TOLLEST1, TOLLEST2 of PRF40; the panel adds none), 2 x 50 mm of panel
// outside: 1320 wide and 1020 high on the bar; 8316 m3/h (2.5 m/s over the
// 1100 x 840 face); its sections rated again, so that F3 prices it, and the
// production drawing of that size.
TEST_P(AutoTestAppOnEngines, F4GivesTheNextSizeAsTheWizardWould)
{
    startOnEngine(QStringLiteral("f4size"));
    ASSERT_EQ(frame->OnOpenOfferById(4), 1);
    ASSERT_EQ(unit().sigla, QStringLiteral("BRM-060"));
    ASSERT_EQ(frame->infoBar()->text(1160), QStringLiteral("(LxWxH) : 2010x1150x850 + 100 mm"));
    const double before = unit().m_price.toDouble();
    command(32891);
    EXPECT_EQ(unit().sigla, QStringLiteral("BRM-084"));
    EXPECT_EQ(unit().IDMacchina, 6);
    EXPECT_EQ(unit().Portata, 8316);
    EXPECT_EQ(unit().GetBaseAt(99), 1220);
    EXPECT_EQ(unit().GetAltezzaAt(99), 920);
    EXPECT_EQ(unit().Base1, 1100);
    EXPECT_EQ(unit().Alt1, 840);
    // The length: the five sections (500 + 400 + 20 + 500 + 550 mm, none
    // of which follows the size) between the two 20 mm end profiles; the
    // 100 mm base frame under it.
    EXPECT_EQ(frame->infoBar()->text(1160), QStringLiteral("(LxWxH) : 2010x1320x1020 + 100 mm"));
    // Every section is rated for the new size: F3 prices it without a word.
    EXPECT_TRUE(unit().CheckSezioniCalcolate());
    QString shown;
    frame->runPriceSheet = [&shown](CDlgPrezziSheet &sheet) {
        shown = sheet.page()->priceLabel()->text();
        sheet.OnOK();
        return sheet.result();
    };
    m_boxes.clear();
    frame->activateWindow();
    QApplication::processEvents();
    QTest::keyClick(frame, Qt::Key_F3);
    EXPECT_TRUE(unit().HasPrice()) << shown.toStdString() << " " << boxes().toStdString();
    EXPECT_GT(unit().m_price.toDouble(), before);
    EXPECT_TRUE(m_boxes.boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(frame->infoBar()->text(1160), QStringLiteral("(LxWxH) : 2010x1320x1020 + 100 mm"));
    // The production drawing of the unit on screen carries the new size:
    // 1320 wide and 1020 high, no dimension of the size before.
    qv::test::useSampleFolders();
    qv::autotest::TestOptions t;
    t.currentUnit = true;
    t.dwg = true;
    frame->RunTest(t);
    const QString folder = qv::dataRoot() + QStringLiteral("/TEST/CL1/OFFERID4/DWG");
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.dxf")}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << boxes().toStdString();
    const QStringList dimensions =
        qv::test::ezdxfRun(QStringLiteral("import sys, ezdxf\n"
                                          "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                          "print(' '.join(str(round(d.get_measurement())) for d in msp.query('DIMENSION')))\n"),
                           {folder + QLatin1Char('/') + files.first()})
            .trimmed()
            .split(QLatin1Char(' '));
    EXPECT_TRUE(dimensions.contains(QStringLiteral("1320"))) << dimensions.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(dimensions.contains(QStringLiteral("1020"))) << dimensions.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(dimensions.contains(QStringLiteral("1150"))) << dimensions.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(dimensions.contains(QStringLiteral("850"))) << dimensions.join(QLatin1Char(' ')).toStdString();
}

// The headless run as CI starts it: positive on the sample, negative with the
// 2026-3 price line on the raised price, on the files and on the server.
class RegressionRun : public ::testing::TestWithParam<bool> {};

QString runProgram(const Installation &inst, const QStringList &args, int &code, const QProcessEnvironment &extra = {},
                   QString *errors = nullptr)
{
    QTemporaryDir home(inst.root() + QStringLiteral("/homeXXXXXX"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : env.keys())
        if (name.startsWith(QLatin1String("QUARVELO_")) || name.startsWith(QLatin1String("XDG_")))
            env.remove(name);
    for (const QString &k : extra.keys())
        env.insert(k, extra.value(k));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("QUARVELO_DATA_ROOT"), inst.root());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QV_PROGRAM), QStringList{QStringLiteral("--regression-test")} + args);
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        code = -1;
    } else {
        code = p.exitCode();
    }
    if (errors)
        *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

TEST(RegressionRun, HeadlessRunOnTheFilesAndOnTheServer)
{
    qv::test::PgServer server;
    QString error;
    const bool pg = server.start(QStringLiteral("qvtest"), QStringLiteral("Pg-Regress-41"), error);
    ASSERT_TRUE(pg) << error.toStdString();
    const ServerPassword password(QStringLiteral("Pg-Regress-41"));
    ASSERT_TRUE(password.written());
    std::pair<int, int> detailRows[2];
    for (const bool onServer : {false, true}) {
        for (const bool raised : {false, true}) {
            SCOPED_TRACE(std::string(onServer ? "server" : "files") + (raised ? " raised" : " plain"));
            Installation inst;
            addTestDatabases(inst);
            if (raised)
                raisePrice(inst);
            QProcessEnvironment extra;
            if (onServer) {
                const QString prefix = raised ? QStringLiteral("rtraised") : QStringLiteral("rtplain");
                ASSERT_TRUE(serveResultsFromServer(inst, server, prefix + QStringLiteral("_testdb"), error)) << error.toStdString();
            }
            int code = -2;
            const QString out = runProgram(inst, {}, code, extra);
            const std::string where = std::string(onServer ? "server" : "files") + (raised ? " raised" : " plain") + ": " + out.toStdString();
            if (!raised) {
                EXPECT_EQ(code, 0) << where;
                EXPECT_TRUE(out.contains(QStringLiteral("Risultato test: POSITIVO"))) << where;
                // The section details of the new test reach their own rows on
                // either server: the damper and coil rows carry their texts.
                const QString details = QStringLiteral("SELECT count(*), count(val1) FROM [TEST ROWS - SECTDETAILS] WHERE "
                                                       "IDTEST = (SELECT max(IDTEST) FROM [TEST MAIN])");
                auto count = [&](QSqlDatabase db) {
                    QSqlQuery q(db);
                    EXPECT_TRUE(q.exec(qv::sqlFor(q, details)) && q.next()) << q.lastError().text().toStdString();
                    return std::pair(q.value(0).toInt(), q.value(1).toInt());
                };
                std::pair<int, int> rows;
                if (onServer) {
                    qv::test::ServerConnection c(server, QStringLiteral("rtplain_testdb"));
                    rows = count(c.db());
                } else {
                    {
                        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rt_details"));
                        db.setDatabaseName(inst.database(QStringLiteral("testdb")));
                        EXPECT_TRUE(db.open());
                        rows = count(db);
                        db.close();
                    }
                    QSqlDatabase::removeDatabase(QStringLiteral("rt_details"));
                }
                EXPECT_GT(rows.first, 0) << where;
                EXPECT_GT(rows.second, 0) << where;
                detailRows[onServer] = rows;
            } else {
                EXPECT_EQ(code, 1) << where;
                EXPECT_TRUE(out.contains(QStringLiteral("Risultato test: NEGATIVO"))) << where;
                EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("\\n4\\t4\\tPREZZO\\t\\d+\\t\\d+")))) << where;
            }
        }
    }
    EXPECT_EQ(detailRows[0], detailRows[1]);
}


// A planted change of each kind makes the headless run negative and names
// the unit and the figure it moves: a section's work-time row (the cut of
// every sheet-metal part, one minute more: the catalogue plenums' cutting
// minutes), the panel size (10 mm less panel width: 2026-3's panel area), a
// coil parameter stored with the unit (2026-3's fins 2.1 mm apart instead of
// 2.5: its weight); each put back, the run is positive again. Without a
// valid test (none marked, or its rows gone) the run fails (2); the valid
// test marked again, it is positive. A database of another release fails
// the run at its start (2) without waiting on the version dialog. On the
// files and on the server.
TEST(RegressionRun, EachPlantedChangeIsNamedAndALostValidTestFails)
{
    qv::test::PgServer server;
    QString error;
    ASSERT_TRUE(server.start(QStringLiteral("qvtest"), QStringLiteral("Pg-Regress-43"), error)) << error.toStdString();
    const ServerPassword password(QStringLiteral("Pg-Regress-43"));
    ASSERT_TRUE(password.written());
    struct Case {
        const char *name;
        const char *db; // the database changed, "testdb" on the engine under test
        const char *sql;
        int code;
        const char *expected; // a pattern of the output
    };
    const QList<Case> cases{
        {"work-time row", "macchine", "UPDATE TEMPILAMIERE SET T1 = T1 + 1, T2 = T2 + 1, T3 = T3 + 1 WHERE CODICE = 'TAGLIO'", 1,
         "\\n26\\t26\\tMINUTI 1\\t3\\.66\\t6\\.66\\n"},
        {"panel size", "macchine", "UPDATE PANNELLI SET RIDUZIONEPANNB = 10 WHERE IDPANNELLO = 11", 1,
         "\\n4\\t4\\tMQPANNELLI\\t7\\.45\\t\\d"},
        {"coil parameter", "TEST/offertetest", "UPDATE SEZIONE_BATTERIE SET PassoAlette = 2.1 WHERE IDOffer = 4", 1,
         "\\n4\\t4\\tPESO\\t302\\.59\\t\\d"},
        {"no valid test", "testdb", "UPDATE [TEST MAIN] SET STATUS = 0", 2, "Nessun test valido per le verifiche"},
        {"valid test without rows", "testdb", "DELETE FROM [TEST ROWS] WHERE IDTEST = 1", 2, "Il test valido 1 non ha risultati"},
        // A database of another release stops the start without asking
        // (nobody could answer the version dialog): failed, naming it.
        {"database of another release", "prezzi", "UPDATE VERSIONE SET VERSIONE = '0.0.1'", 2,
         "non corrispondono alla versione del programma:\\nDatabase prezzi\\.db"},
    };
    for (const bool onServer : {false, true}) {
        for (const Case &c : cases) {
            const std::string where = std::string(onServer ? "server " : "files ") + c.name;
            SCOPED_TRACE(where);
            Installation inst;
            addTestDatabases(inst);
            const QString target = QStringLiteral("rtplant_%1").arg(int(&c - cases.data()));
            // Runs statements on the results database the program uses.
            const auto onResults = [&](const QString &sql) {
                if (!onServer) {
                    inst.exec(QStringLiteral("testdb"), {sql});
                    return;
                }
                qv::test::ServerConnection sc(server, target);
                QSqlQuery q(sc.db());
                EXPECT_TRUE(q.exec(qv::sqlFor(q, sql))) << q.lastError().text().toStdString();
            };
            if (onServer) {
                ASSERT_TRUE(serveResultsFromServer(inst, server, target, error)) << error.toStdString();
            }
            // A planted change's database as it was, to put it back.
            const QString planted = inst.database(QLatin1String(c.db));
            const QString kept = planted + QStringLiteral(".kept");
            if (QLatin1String(c.db) == QLatin1String("testdb")) {
                onResults(QLatin1String(c.sql));
            } else {
                ASSERT_TRUE(QFile::copy(planted, kept));
                inst.exec(QLatin1String(c.db), {QLatin1String(c.sql)});
            }
            int code = -2;
            QString errors;
            const QString out = runProgram(inst, {}, code, {}, &errors);
            EXPECT_EQ(code, c.code) << where << ": " << out.toStdString() << errors.toStdString();
            EXPECT_TRUE((out + errors).contains(QRegularExpression(QLatin1String(c.expected))))
                << where << ": " << out.toStdString() << errors.toStdString();
            if (c.code == 1)
                EXPECT_TRUE(out.contains(qv::autotest::negativeText())) << where;
            if (QLatin1String(c.db) != QLatin1String("testdb")) {
                // Put back: the run left the valid test as it was.
                ASSERT_TRUE(QFile::remove(planted) && QFile::rename(kept, planted));
                const QString again = runProgram(inst, {}, code);
                EXPECT_EQ(code, 0) << where << " restored: " << again.toStdString();
                EXPECT_TRUE(again.contains(qv::autotest::positiveText())) << where << " restored: " << again.toStdString();
            }
            if (QLatin1String(c.name) == QLatin1String("no valid test")) {
                // Marked again: the figures are those of the valid test.
                onResults(QStringLiteral("UPDATE [TEST MAIN] SET STATUS = 1 WHERE IDTEST = 1"));
                const QString again = runProgram(inst, {}, code);
                EXPECT_EQ(code, 0) << where << ": " << again.toStdString();
                EXPECT_TRUE(again.contains(qv::autotest::positiveText())) << where << ": " << again.toStdString();
            }
        }
    }
}

// On the server a refused result row ends the headless run as failed (2):
// none of its rows stays, its [TEST MAIN] row has no NUNITA.
TEST(RegressionRun, ARefusedRowOnTheServerFailsTheRunAndLeavesNoRows)
{
    qv::test::PgServer server;
    QString error;
    ASSERT_TRUE(server.start(QStringLiteral("qvtest"), QStringLiteral("Pg-Regress-42"), error)) << error.toStdString();
    const ServerPassword password(QStringLiteral("Pg-Regress-42"));
    ASSERT_TRUE(password.written());
    Installation inst;
    addTestDatabases(inst);
    ASSERT_TRUE(serveResultsFromServer(inst, server, QStringLiteral("rtfail_testdb"), error)) << error.toStdString();
    {
        qv::test::ServerConnection c(server, QStringLiteral("rtfail_testdb"));
        QSqlQuery q(c.db());
        const QString panels = qv::sqlIdentifier(QStringLiteral("TEST ROWS - PANNELLI"), qv::SqlDialect::PostgreSQL);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE FUNCTION third_panel() RETURNS trigger AS $$ BEGIN IF (SELECT count(*) FROM "
                                          "%1 WHERE idtest = NEW.idtest) >= 2 AND NEW.idtest > 1 THEN RAISE EXCEPTION 'third "
                                          "panel refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                               .arg(panels)))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER third_panel BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION third_panel()")
                               .arg(panels)))
            << q.lastError().text().toStdString();
    }
    int code = -2;
    const QString out = runProgram(inst, {}, code);
    EXPECT_EQ(code, 2) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Test interrotto"))) << out.toStdString();
    qv::test::ServerConnection c(server, QStringLiteral("rtfail_testdb"));
    QSqlQuery q(c.db());
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT count(*), count(NUNITA) FROM [TEST MAIN] WHERE IDTEST = 2"))) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 0);
    for (const char *table : {"TEST ROWS", "TEST TEMPI", "TEST ROWS - SEZIONI", "TEST ROWS - PANNELLI", "TEST ROWS - SECTDETAILS"}) {
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT count(*) FROM [%1] WHERE IDTEST = 2").arg(QLatin1String(table))))
                    && q.next());
        EXPECT_EQ(q.value(0).toInt(), 0) << table;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, AutoTestAppOnEngines, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) { return info.param ? "PostgreSQL" : "SQLite"; });

} // namespace
