// "Trasferimento commessa" on the two units of the sample offer 2026-31 into
// the production database served by the private PostgreSQL server of the
// tests: the proposed numbers, the header, the rows and the bill rows of
// both units, the articles found and created, the material needs the
// server's functions sum, and the refusals that leave every table as before.

#include "PgInstallation.h"
#include "ProgramFixture.h"

#include "bills/ArticleSync.h"
#include "bills/BillReport.h"
#include "bills/OrderExport.h"
#include "core/DBCmdBase.h"
#include "bills/ui/ReportDemoView.h"
#include "offer/ui/DlgCommessa.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"

#include <QCryptographicHash>
#include <QDate>

#include <cmath>
#include <iostream>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlRecord>

namespace {

class OrderTransferAppTest : public qv::test::RunningProgramTest {
protected:
    static constexpr const char *kDatabase = "qv_produzione";

    void SetUp() override
    {
        RunningProgramTest::SetUp();
        QString error;
        ASSERT_TRUE(m_server.start(error)) << error.toStdString();
        ASSERT_TRUE(loadProduction(error)) << error.toStdString();
    }
    // The production database afresh from its two scripts and the rows of the test.
    bool loadProduction(QString &error)
    {
        const qv::test::PgServer &server = *m_server.server();
        {
            qv::test::ServerConnection admin(server, QStringLiteral("postgres"));
            QSqlQuery q(admin.db());
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + QLatin1String(kDatabase));
            if (!q.exec(QStringLiteral("CREATE DATABASE ") + QLatin1String(kDatabase))) {
                error = q.lastError().text();
                return false;
            }
        }
        qv::test::ServerConnection c(server, QLatin1String(kDatabase));
        QSqlDatabase db = c.db();
        const QString schema = qv::test::sourceDir() + QStringLiteral("/data/schema/");
        return qv::LoadSqlScripts(db, {schema + QStringLiteral("produzione.sql"), schema + QStringLiteral("produzione-pg.sql")},
                                  QStringLiteral(QV_VERSION_STRING), error);
    }
    // Statements on the production database.
    void exec(const QStringList &statements)
    {
        qv::test::ServerConnection c(*m_server.server(), QLatin1String(kDatabase));
        QSqlQuery q(c.db());
        for (const QString &s : statements)
            ASSERT_TRUE(q.exec(qv::sqlFor(q, s))) << s.toStdString() << q.lastError().text().toStdString();
    }
    QList<QVariantList> rows(const QString &sql)
    {
        qv::test::ServerConnection c(*m_server.server(), QLatin1String(kDatabase));
        QSqlQuery q(c.db());
        QList<QVariantList> out;
        EXPECT_TRUE(q.exec(qv::sqlFor(q, sql))) << sql.toStdString() << q.lastError().text().toStdString();
        while (q.next()) {
            QVariantList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i);
            out << r;
        }
        return out;
    }
    // A digest of every row of every table.
    QByteArray digest()
    {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const char *t : {"dbo_categoria", "dbo_articolo", "dbo_comtesta", "dbo_comrighe", "dbo_dbase", "dbo_fabbisogno",
                              "distinte_basi_articoli"}) {
            for (const QVariantList &r : rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(t))))
                for (const QVariant &v : r)
                    h.addData(v.toString().toUtf8() + '|');
            h.addData("#");
        }
        return h.result();
    }
    // The program on a copy of the sample with the production database's
    // data-link file, offer 2026-31 open and priced.
    void openCanteenOffer(const std::function<void(qv::test::Installation &)> &change = {})
    {
        start([this, &change](qv::test::Installation &inst) {
            if (change)
                change(inst);
            // The units ordered: one canteen unit, two kitchen units.
            inst.exec(QStringLiteral("offerte"), {QStringLiteral("UPDATE OFFERTE_RIGHE SET NMACCHINE = 1 WHERE IDOfferRighe = 31"),
                                                  QStringLiteral("UPDATE OFFERTE_RIGHE SET NMACCHINE = 2 WHERE IDOfferRighe = 32")});
            QFile link(inst.archivi() + QStringLiteral("/rodirerezur.udl"));
            ASSERT_TRUE(link.open(QIODevice::WriteOnly));
            link.write(QStringLiteral("Driver=QPSQL\nHost=%1\nPort=%2\nDatabase=%3\nUser=qvtest\n")
                           .arg(m_server.server()->socketFolder())
                           .arg(m_server.server()->port())
                           .arg(QLatin1String(kDatabase))
                           .toUtf8());
        });
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(31)), 1) << boxes().toStdString();
        ASSERT_EQ(unit().m_righeOfferta.size(), 2);
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    }
    // Runs the command; the dialog proposes a number, every unit is marked
    // and the number entered (0 keeps the proposed one).
    QString transfer(int number = 0)
    {
        QString proposed;
        qv::test::whenModal<CDlgCommessa>([&proposed, number](CDlgCommessa *d) {
            proposed = d->orderEdit()->text();
            d->selectAllButton()->click();
            if (number > 0)
                d->orderEdit()->setText(QString::number(number));
            d->okButton()->click();
        });
        if (!frame->billView(false))
            command(32868);
        CReportDemoView *view = frame->billView(false);
        EXPECT_NE(view, nullptr);
        if (view)
            view->Command(32869)->trigger();
        return proposed;
    }

    qv::test::SuiteServer m_server;
};

// What one unit gives the order: the rows of its bill as the bill view
// shows them (each with a quantity), and the amounts its row needs; the
// articles its rows name (by code, or by description without one).
struct UnitBill {
    int lines = 0;
    int ordered = 0;   // rows of articles: the waste allowances (unit %) are priced money, not material
    int stocked = 0;   // article rows with the stock flag
    double needed = 0; // sum of the rounded quantities
    QSet<QString> codes, uncoded;
};
UnitBill billOf(COffer &u)
{
    UnitBill b;
    qv::bills::BillReport r;
    qv::bills::FillBillReport(u, qv::bills::ContextOf(u), r);
    for (const qv::bills::BillRow &row : std::as_const(r.rows)) {
        const double q = row[5].toDouble();
        if (q == 0)
            continue;
        ++b.lines;
        if (row[4].toString() == QLatin1String("%"))
            continue;
        ++b.ordered;
        b.stocked += row[17].toInt() == 1;
        b.needed += std::round(q * 100) / 100;
        const QString code = row[8].toString().trimmed();
        if (code.isEmpty())
            b.uncoded << row[1].toString();
        else
            b.codes << code;
    }
    return b;
}

// The two units' bills worked by hand from the sample rows, as the
// transfer prices them. Both are one transport module of their sections'
// lengths (inspection 500, separator 350 mm): the canteen unit BRM-030 850
// long, 860 wide and 650 high; the kitchen unit BRM-021 (inspection,
// separator, inspection) 1350 x 760 x 550. Per module: twelve frame
// profiles PRF40 (0.9 kg/m), four each of L - 4, W - 4 and H - 44; the
// omega profiles OMG40 (0.8 kg/m) of H - 80 at each separator's side within
// the module (one in the canteen unit, two in the kitchen unit), two joints
// GIU40 each; eight corners ANG40; the gasket GUA40 twice along every
// profile and omega; the panels (1-1-11-1, 0.6/0.6 mm galvanised) the
// openings less 1.5 mm (a door less 3.5 x 4.5 mm):
//   canteen 348.5 x 608.5, door 496.5 x 605.5, 848.5 x 608.5, 2 x 848.5 x 858.5 = 2.48588 m2
//   kitchen 348.5 x 508.5, 2 doors 496.5 x 505.5, 1348.5 x 508.5, 2 x 1348.5 x 758.5 = 3.41056 m2
// ten screws a panel (NUMVITIXPANNELLO not set); the base frame (channel
// 100 mm) of two long members L + 40, two cross members W - 160 and four
// 150 mm pieces, four corner brackets ANGBAS100 and eight joints SQUAD_BAS;
// each inspection section a handle MAN1 and two hinges CERNIERA, each
// separator its size's BATTERIASEP%d. The bill also lists the waste
// allowances of the profiles and of the omega profiles (5 % each, option
// SFRIDOPROFILI / SFRIDOOMEGA) as priced rows; they are money on the
// profiles' cost, not material, so the order has no row and no need for
// them, and the profiles' needs are their own weights.
struct HandNeed {
    const char *code;   // the article's code, or none
    const char *descr;  // a code-less article's description
    double canteen, kitchen;
};
const HandNeed kNeeds[] = {
    {"PRF40", nullptr, 0.9 * (4 * 846 + 4 * 856 + 4 * 606) / 1000, 0.9 * (4 * 1346 + 4 * 756 + 4 * 506) / 1000},
    {"OMG40", nullptr, 0.8 * 570 / 1000, 0.8 * 2 * 470 / 1000},
    {"GIU40", nullptr, 2, 4},
    {"ANG40", nullptr, 8, 8},
    {"GUA40", nullptr, 2 * (9232 + 570) / 1000.0, 2 * (10432 + 940) / 1000.0},
    {"1-1-11-1-060-060", nullptr, (348.5 * 608.5 + 496.5 * 605.5 + 848.5 * 608.5 + 2 * 848.5 * 858.5) / 1e6,
     (348.5 * 508.5 + 2 * 496.5 * 505.5 + 1348.5 * 508.5 + 2 * 1348.5 * 758.5) / 1e6},
    {"VITEPANNELLI", nullptr, 10 * 5, 10 * 6},
    {nullptr, "Profilato Basamento ZN H 100 mm H100", (2 * 890 + 2 * 700 + 4 * 150) / 1000.0,
     (2 * 1390 + 2 * 600 + 4 * 150) / 1000.0},
    {"ANGBAS100", nullptr, 4, 4},
    {"SQUAD_BAS", nullptr, 8, 8},
    {"MAN1", nullptr, 1, 2},
    {"CERNIERA", nullptr, 2, 4},
    {"BATTERIASEP3", nullptr, 1, 0},
    {"BATTERIASEP2", nullptr, 0, 1},
};
// The bill rows of each unit: three PRF40 lengths, the two waste rows, then
// one row an article (the kitchen unit's second inspection section its own
// two rows); the order has each bill row but the two waste rows.
constexpr int kCanteenRows = 17, kKitchenRows = 19, kWasteRows = 2;
// The order's needs: one canteen unit, two kitchen units.
double handNeed(const HandNeed &n) { return n.canteen + 2 * n.kitchen; }
double handNeeds()
{
    double sum = 0;
    for (const HandNeed &n : kNeeds)
        sum += handNeed(n);
    return sum;
}

TEST_F(OrderTransferAppTest, TheMarkedUnitsBecomeOneOrderWithTheirBillRows)
{
    ASSERT_NO_FATAL_FAILURE(openCanteenOffer());
    // The canteen unit as the transfer prices it: it is loaded first.
    const UnitBill canteen = billOf(unit());
    ASSERT_GT(canteen.lines, 0);
    command(32776);
    m_boxes.clear();
    EXPECT_EQ(transfer(), QStringLiteral("1"));
    ASSERT_TRUE(boxes().contains(QStringLiteral("Inserimento completato"))) << boxes().toStdString();
    // The kitchen unit, loaded last, stays the unit shown, and the bill view shows its bill.
    EXPECT_EQ(unit().IDOfferRighe, 32);
    const UnitBill kitchen = billOf(unit());
    qv::bills::BillReport shown;
    qv::bills::FillBillReport(unit(), qv::bills::ContextOf(unit()), shown);
    ASSERT_EQ(frame->billView(false)->Report().rows.size(), shown.rows.size());
    for (int i = 0; i < shown.rows.size(); ++i)
        EXPECT_EQ(frame->billView(false)->Report().rows.at(i)[5], shown.rows.at(i)[5]) << i;

    const QList<QVariantList> header = rows(QStringLiteral("SELECT anno, commessa, cliente, compilatoda, rifcliente, lavora, idcommessa FROM dbo_comtesta"));
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header.at(0).at(0).toInt(), QDate::currentDate().year());
    EXPECT_EQ(header.at(0).at(1).toInt(), 1);
    EXPECT_EQ(header.at(0).at(2).toString(), QStringLiteral("Ristorazione Collettiva Urbino"));
    EXPECT_EQ(header.at(0).at(3).toString(), QStringLiteral("User"));
    EXPECT_EQ(header.at(0).at(5).toInt(), -1);
    const int id = header.at(0).at(6).toInt();
    const QList<QVariantList> orderRows = rows(QStringLiteral("SELECT riferimento, modello, qta, idcomm23 FROM dbo_comrighe ORDER BY idcomm23"));
    ASSERT_EQ(orderRows.size(), 2);
    EXPECT_EQ(orderRows.at(0).at(0).toString(), QStringLiteral("UTA mensa"));
    EXPECT_EQ(orderRows.at(1).at(1).toString(), QStringLiteral("BRM-021"));
    EXPECT_EQ(orderRows.at(0).at(2).toInt(), 1);
    EXPECT_EQ(orderRows.at(1).at(2).toInt(), 2);
    // One bill row per line of each unit, numbered within its order row.
    const auto count = [this](const QString &sql) { return rows(sql).value(0).value(0).toInt(); };
    EXPECT_EQ(canteen.lines, kCanteenRows);
    EXPECT_EQ(kitchen.lines, kKitchenRows);
    EXPECT_EQ(canteen.ordered, kCanteenRows - kWasteRows);
    EXPECT_EQ(kitchen.ordered, kKitchenRows - kWasteRows);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dbo_dbase WHERE idcomm23 = %1").arg(orderRows.at(0).at(3).toInt())),
              kCanteenRows - kWasteRows);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dbo_dbase WHERE idcomm23 = %1").arg(orderRows.at(1).at(3).toInt())),
              kKitchenRows - kWasteRows);
    EXPECT_EQ(count(QStringLiteral("SELECT MAX(riga) FROM dbo_dbase WHERE idcomm23 = %1").arg(orderRows.at(1).at(3).toInt())),
              kKitchenRows - kWasteRows);
    // No article of the order is a waste allowance.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dbo_articolo WHERE descr LIKE 'Sfrido%'")), 0);
    // The needs: quantity x units of each row, summed per article (each row
    // to the hundredth).
    const double needs = rows(QStringLiteral("SELECT SUM(qtatotale) FROM dbo_fabbisogno WHERE idcommessa = %1").arg(id))
                             .value(0).value(0).toDouble();
    EXPECT_NEAR(needs, handNeeds(), 0.005 * (kCanteenRows + kKitchenRows - 2 * kWasteRows));
    // A known code is found, not made again.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dbo_articolo WHERE codiceint = 'PRF40'")), 1);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM dbo_dbase WHERE idarticolo = 1")), 0);

    // The next transfer proposes the next number.
    QString proposed;
    qv::test::whenModal<CDlgCommessa>([&proposed](CDlgCommessa *d) {
        proposed = d->orderEdit()->text();
        d->cancelButton()->click();
    });
    frame->billView(false)->Command(32869)->trigger();
    EXPECT_EQ(proposed, QStringLiteral("2"));
}

TEST_F(OrderTransferAppTest, AnActiveOrderIsRefusedAndAnInactiveOneReplacedAfterYes)
{
    ASSERT_NO_FATAL_FAILURE(openCanteenOffer());
    command(32776);
    transfer();
    ASSERT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM dbo_comtesta")).value(0).value(0).toInt(), 1) << boxes().toStdString();

    exec({QStringLiteral("UPDATE dbo_COMRIGHE SET attivaf = -1")});
    const QByteArray before = digest();
    m_boxes.clear();
    transfer(1);
    EXPECT_TRUE(boxes().contains(QStringLiteral("Commessa già attiva, impossibile sovrascrivere"))) << boxes().toStdString();
    EXPECT_FALSE(boxes().contains(QStringLiteral("Inserimento completato")));
    EXPECT_EQ(digest(), before);

    // Inactive again: No keeps it, Yes replaces it, header included.
    exec({QStringLiteral("UPDATE dbo_COMRIGHE SET attivaf = 0")});
    const QByteArray inactive = digest();
    m_boxes.clear();
    m_boxes.script(IDNO);
    transfer(1);
    EXPECT_TRUE(boxes().contains(QStringLiteral("Commessa già presente"))) << boxes().toStdString();
    EXPECT_EQ(digest(), inactive);
    const int oldId = rows(QStringLiteral("SELECT idcommessa FROM dbo_comtesta")).value(0).value(0).toInt();
    m_boxes.clear();
    m_boxes.script(IDYES);
    transfer(1);
    ASSERT_TRUE(boxes().contains(QStringLiteral("Inserimento completato"))) << boxes().toStdString();
    const QList<QVariantList> headers = rows(QStringLiteral("SELECT idcommessa, commessa FROM dbo_comtesta"));
    ASSERT_EQ(headers.size(), 1);
    EXPECT_NE(headers.at(0).at(0).toInt(), oldId);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM dbo_comrighe")).value(0).value(0).toInt(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM dbo_dbase WHERE idcommessa = %1").arg(oldId)).value(0).value(0).toInt(), 0);
}

// Transfer, replace after Yes, transfer again: the needs are those of the
// orders there are, each article's as the hand table above gives it, and
// each article is once in the article table: the two the production side
// knew (PRF40, GUA40) and one for each other code and code-less
// description of the two units' bills.
TEST_F(OrderTransferAppTest, AReplacedOrderLeavesNoNeedsAndNoArticleIsMadeTwice)
{
    ASSERT_NO_FATAL_FAILURE(openCanteenOffer());
    command(32776);
    transfer();
    const int first = rows(QStringLiteral("SELECT idcommessa FROM dbo_comtesta")).value(0).value(0).toInt();
    m_boxes.clear();
    m_boxes.script(IDYES);
    transfer(1);
    ASSERT_TRUE(boxes().contains(QStringLiteral("Inserimento completato"))) << boxes().toStdString();
    m_boxes.clear();
    EXPECT_EQ(transfer(), QStringLiteral("2"));
    ASSERT_TRUE(boxes().contains(QStringLiteral("Inserimento completato"))) << boxes().toStdString();

    const auto count = [this](const QString &sql) { return rows(sql).value(0).value(0).toInt(); };
    // Two orders; nothing of the replaced one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dbo_comtesta")), 2);
    for (const char *t : {"dbo_comrighe", "dbo_dbase", "dbo_fabbisogno"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idcommessa = %2").arg(QLatin1String(t)).arg(first)), 0) << t;
    // Each order needs what its two rows need, article by article: one
    // canteen unit, two kitchen units.
    int coded = 0, uncoded = 0;
    for (const HandNeed &n : kNeeds)
        ++(n.code ? coded : uncoded);
    for (const QVariantList &order : rows(QStringLiteral("SELECT idcommessa FROM dbo_comtesta"))) {
        const int id = order.at(0).toInt();
        SCOPED_TRACE(id);
        const QList<QVariantList> needs = rows(QStringLiteral(
            "SELECT a.codiceint, a.descr, f.qtatotale FROM dbo_fabbisogno f JOIN dbo_articolo a ON a.idarticolo = "
            "f.idarticolo WHERE f.idcommessa = %1").arg(id));
        EXPECT_EQ(needs.size(), coded + uncoded);
        for (const HandNeed &n : kNeeds) {
            int found = 0;
            for (const QVariantList &r : needs) {
                const bool same = n.code ? r.at(0).toString() == QLatin1String(n.code)
                                         : r.at(0).toString().trimmed().isEmpty() && r.at(1).toString() == QLatin1String(n.descr);
                if (!same)
                    continue;
                ++found;
                // Each of its order rows to the hundredth.
                EXPECT_NEAR(r.at(2).toDouble(), handNeed(n), 0.016) << (n.code ? n.code : n.descr);
            }
            EXPECT_EQ(found, 1) << (n.code ? n.code : n.descr);
        }
    }
    // The articles, whatever the number of transfers.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dbo_articolo")), coded + uncoded);
    for (const char *known : {"PRF40", "GUA40"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dbo_articolo WHERE codiceint = '%1'").arg(QLatin1String(known))), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT codiceint, descr FROM dbo_articolo "
                                   "GROUP BY codiceint, descr HAVING COUNT(*) > 1) AS twice")),
              0);
}

// Two internally costed units (the wizard's switch, stored with their rows)
// for a user of internal-use level 11, both to be assembled with 2 hours of
// order labour, every price row of the sample marked as taken from stock
// (TIPOUSCITA 1): each bill row goes to the order with its stock flag
// (MAGAZZINO), and each order row has one management-cost line
// (COSTOGESTIONE) at the order labour its unit's price summary shows (text
// 367029). The same order again for a user without the level: no stock
// flags, no management cost.
TEST_F(OrderTransferAppTest, InternalCostingWritesTheStockFlagsAndTheManagementCost)
{
    // The level is the user's: back to none whatever happens.
    struct Level {
        ~Level() { qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 0); }
    } level;
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 11);
    ASSERT_NO_FATAL_FAILURE(openCanteenOffer([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("offerte"), {QStringLiteral("UPDATE OFFERTE_RIGHE SET COSTIINTERNI = 1, ASSEMBLEDUNIT = 1, "
                                                             "COSTOCOMMESSA = 2 WHERE IDOfferRighe IN (31, 32)")});
        inst.exec(QStringLiteral("prezzi"), {QStringLiteral("UPDATE PREZZI SET TIPOUSCITA = 1")});
    }));
    ASSERT_EQ(unit().COSTIINTERNI, 1);
    const auto labourOf = [](const COffer &u) {
        for (const riepilogo &r : u.m_riepilogo)
            if (r.idGruppo == 367029)
                return std::llround(r.importo1.toDouble() * 100);
        return qint64(-1);
    };
    const qint64 canteenLabour = labourOf(unit());
    ASSERT_GE(canteenLabour, 0);
    const UnitBill canteen = billOf(unit());
    ASSERT_GT(canteen.stocked, 0);
    ASSERT_LT(canteen.stocked, canteen.ordered);
    command(32776);
    m_boxes.clear();
    transfer();
    ASSERT_TRUE(boxes().contains(QStringLiteral("Inserimento completato"))) << boxes().toStdString();
    const UnitBill kitchen = billOf(unit());
    const qint64 kitchenLabour = labourOf(unit());
    ASSERT_GE(kitchenLabour, 0);
    const auto count = [this](const QString &sql) { return rows(sql).value(0).value(0).toInt(); };
    const QList<QVariantList> orderRows = rows(QStringLiteral("SELECT idcomm23 FROM dbo_comrighe ORDER BY idcomm23"));
    ASSERT_EQ(orderRows.size(), 2);
    const struct {
        const UnitBill &bill;
        qint64 labour;
    } expected[] = {{canteen, canteenLabour}, {kitchen, kitchenLabour}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const int row = orderRows.at(i).at(0).toInt();
        // The bill rows and the management cost.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dbo_dbase WHERE idcomm23 = %1").arg(row)),
                  expected[i].bill.ordered + 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dbo_dbase WHERE idcomm23 = %1 AND magazzino = 1").arg(row)),
                  expected[i].bill.stocked);
        const QList<QVariantList> cost = rows(QStringLiteral(
            "SELECT d.prezzocompnostd, d.qtarichiesta, d.componentestd, a.descr FROM dbo_dbase d JOIN dbo_articolo a "
            "ON a.idarticolo = d.idarticolo WHERE d.idcomm23 = %1 AND a.codiceint = 'COSTOGESTIONE'").arg(row));
        ASSERT_EQ(cost.size(), 1);
        EXPECT_EQ(std::llround(cost.at(0).at(0).toDouble() * 100), expected[i].labour);
        EXPECT_EQ(cost.at(0).at(1).toDouble(), 1.0);
        EXPECT_EQ(cost.at(0).at(2).toInt(), 3);
    }
    // The management cost's article is made once and kept.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dbo_articolo WHERE codiceint = 'COSTOGESTIONE'")), 1);

    // Without the level: the same units, no stock flags, no management cost.
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 0);
    m_boxes.clear();
    EXPECT_EQ(transfer(), QStringLiteral("2"));
    ASSERT_TRUE(boxes().contains(QStringLiteral("Inserimento completato"))) << boxes().toStdString();
    const int second = rows(QStringLiteral("SELECT idcommessa FROM dbo_comtesta WHERE commessa = 2")).value(0).value(0).toInt();
    ASSERT_GT(second, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dbo_dbase WHERE idcommessa = %1").arg(second)),
              canteen.ordered + kitchen.ordered);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM dbo_dbase WHERE idcommessa = %1 AND magazzino <> 0").arg(second)), 0);
}

TEST_F(OrderTransferAppTest, AFailingBillRowLeavesEveryTableAsBefore)
{
    exec({QStringLiteral("CREATE FUNCTION stop_fifth() RETURNS trigger AS $$ BEGIN "
                         "IF (SELECT COUNT(*) FROM dbo_dbase) >= 4 THEN RAISE EXCEPTION 'fifth bill row'; END IF; "
                         "RETURN NEW; END $$ LANGUAGE plpgsql"),
          QStringLiteral("CREATE TRIGGER stop_fifth BEFORE INSERT ON dbo_dbase FOR EACH ROW EXECUTE FUNCTION stop_fifth()")});
    ASSERT_NO_FATAL_FAILURE(openCanteenOffer());
    command(32776);
    const QByteArray before = digest();
    m_boxes.clear();
    // The statements of the aborted transaction are released after the rollback.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (m.contains(QStringLiteral("Unable to free statement")))
            warnings << m;
    });
    transfer();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('|').toStdString();
    EXPECT_TRUE(boxes().contains(QStringLiteral("Errore nell'inserimento"))) << boxes().toStdString();
    // What failed, and that nothing was changed.
    EXPECT_TRUE(boxes().contains(UserText(3487007, QStringLiteral("le righe della commessa non si sono potute scrivere"))))
        << boxes().toStdString();
    EXPECT_TRUE(boxes().contains(UserText(3487008, QStringLiteral("Nessuna modifica è stata apportata alla commessa."))))
        << boxes().toStdString();
    EXPECT_FALSE(boxes().contains(QStringLiteral("Inserimento completato")));
    // One box: the server's own words go to the log, not on screen.
    EXPECT_FALSE(boxes().contains(QStringLiteral("fifth bill row"))) << boxes().toStdString();
    EXPECT_FALSE(boxes().contains(QStringLiteral("Operazione sull'archivio non riuscita"))) << boxes().toStdString();
    EXPECT_EQ(m_boxes.texts().filter(QStringLiteral("Errore nell'inserimento")).size(), 1) << boxes().toStdString();
    EXPECT_EQ(digest(), before);
}

// The server's functions run after the commit: one that fails leaves the
// order written, and the message says what the server answered.
TEST_F(OrderTransferAppTest, AFailingUpdateFunctionKeepsTheOrderAndSaysSo)
{
    exec({QStringLiteral("DROP FUNCTION sommaqtamateriali(integer)")});
    ASSERT_NO_FATAL_FAILURE(openCanteenOffer());
    command(32776);
    m_boxes.clear();
    transfer();
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM dbo_comrighe")).value(0).value(0).toInt(), 2);
    // The first function did its part.
    EXPECT_GT(rows(QStringLiteral("SELECT COUNT(*) FROM dbo_dbase WHERE riga IS NOT NULL")).value(0).value(0).toInt(), 0);
    const QString last = m_boxes.texts().value(m_boxes.texts().size() - 1);
    EXPECT_TRUE(last.contains(QStringLiteral("sommaqtamateriali"))) << last.toStdString();
    ASSERT_FALSE(UserText(3487001, QString()).isEmpty());
    EXPECT_TRUE(last.contains(UserText(3487001, QString()))) << last.toStdString();
    // The function is named; the server's English answer stays in the log.
    EXPECT_FALSE(last.contains(QStringLiteral("does not exist"))) << last.toStdString();
    EXPECT_FALSE(boxes().contains(QStringLiteral("Operazione sull'archivio non riuscita"))) << boxes().toStdString();
}

TEST_F(OrderTransferAppTest, ArticlesTakeTheirDescriptionNoteAndUnitCode)
{
    ASSERT_NO_FATAL_FAILURE(openCanteenOffer());
    qv::bills::COrderExport exporter(unit());
    ASSERT_TRUE(exporter.Open(qv::bills::COrderExport::DataLinkPath(m_inst->archivi())));
    ASSERT_TRUE(exporter.StartTransaction());
    const struct {
        const char *text;
        const char *unit;
        const char *descr;
        const char *note;
        int unitCode;
    } cases[] = {{"a;b;c", "NR", "a", "b", 2}, {"d;e", "ml", "d", "", 0}, {";f;g", "KG.", ";f;g", "", 0}, {"h", "KG", "h", "", 1}};
    for (const auto &c : cases) {
        elemdistbase e;
        e.descrizione = QString::fromUtf8(c.text);
        e.um = QString::fromLatin1(c.unit);
        e.qta = 1;
        int category = -1;
        const int id = exporter.GetArticoloElemento(e, category);
        ASSERT_GT(id, 0) << c.text;
        ASSERT_TRUE(exporter.Session().OpenQuery(QStringLiteral("SELECT descr, [NOTE], unitaprezzo FROM dbo_articolo WHERE idarticolo = ?"), {id}));
        EXPECT_EQ(exporter.Session().GetValue(1).toString(), QString::fromUtf8(c.descr)) << c.text;
        EXPECT_EQ(exporter.Session().GetValue(2).toString(), QString::fromUtf8(c.note)) << c.text;
        EXPECT_EQ(exporter.Session().GetValue(3).toInt(), c.unitCode) << c.text;
        exporter.Session().CloseQuery();
    }
    EXPECT_EQ(exporter.articoliNuovi, 4);
    EXPECT_EQ(exporter.articoliSenzaCategoria, 4);
    // The customer name is cut to 50 characters.
    unit().Cliente = QString(60, QLatin1Char('x'));
    const int header = exporter.InsertTestataCommessa(2026, 99);
    ASSERT_GT(header, 0);
    ASSERT_TRUE(exporter.Session().OpenQuery(QStringLiteral("SELECT cliente FROM dbo_comtesta WHERE idcommessa = ?"), {header}));
    EXPECT_EQ(exporter.Session().GetValue(1).toString(), QString(50, QLatin1Char('x')));
    exporter.Session().CloseQuery();
    ASSERT_TRUE(exporter.Abort());
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM dbo_comtesta")).value(0).value(0).toInt(), 0);
}

// The articles without code take the production side's code and price; the
// flags follow the codes.
TEST_F(OrderTransferAppTest, ArticlesWithoutCodeTakeTheProductionSidesCode)
{
    ASSERT_NO_FATAL_FAILURE(openCanteenOffer());
    CDBMacchine master;
    ASSERT_TRUE(master.OpenSession(g_dsMacchine));
    ASSERT_TRUE(qv::bills::ExportArticoliDistinta(master));
    // The flagged articles 2, 3 and 4 are handed over.
    ASSERT_TRUE(master.OpenQuery(QStringLiteral("SELECT IDArticolo FROM EXPORT_DISTBASE ORDER BY IDArticolo")));
    QList<qint64> exported;
    for (; !master.IsEOF(); master.MoveNext())
        exported << master.GetValue(1).toLongLong();
    master.CloseQuery();
    EXPECT_EQ(exported, (QList<qint64>{2, 3, 4}));

    command(32868);
    CReportDemoView *view = frame->billView(false);
    ASSERT_NE(view, nullptr);
    // No keeps everything.
    m_boxes.clear();
    m_boxes.script(IDNO);
    EXPECT_FALSE(view->UpdateArticoliFromDistinta());
    EXPECT_EQ(qv::bills::ReadArticoli(master).at(1).Codice, QStringLiteral("*"));
    m_boxes.script(IDYES);
    ASSERT_TRUE(view->UpdateArticoliFromDistinta()) << boxes().toStdString();
    const QList<qv::bills::CArticoliAccessor> a = qv::bills::ReadArticoli(master);
    ASSERT_EQ(a.size(), 4);
    // 2 coded by the production side; 3 still without code stays new.
    EXPECT_EQ(a.at(1).Codice, QStringLiteral("GUA40"));
    EXPECT_DOUBLE_EQ(a.at(1).prezzogest, 0.9);
    EXPECT_FALSE(a.at(1).NuovoArticolo);
    EXPECT_TRUE(a.at(2).Codice.isEmpty());
    EXPECT_TRUE(a.at(2).NuovoArticolo);
    // The coded ones are left as they were.
    EXPECT_EQ(a.at(0).Codice, QStringLiteral("PRF40"));
    EXPECT_FALSE(a.at(0).NuovoArticolo);
    EXPECT_TRUE(a.at(3).NuovoCodice);
    EXPECT_FALSE(a.at(3).NuovoArticolo);

    // A failing statement changes nothing.
    exec({QStringLiteral("UPDATE DISTINTE_BASI_ARTICOLI SET codice = 'X' WHERE IDArticolo = 2")});
    master.ExecuteSQL(QStringLiteral("UPDATE ARTICOLI SET Codice = '*' WHERE IDArticolo = 2"));
    ASSERT_TRUE(qv::bills::ExportArticoliDistinta(master));
    master.ExecuteSQL(QStringLiteral("CREATE TRIGGER no_flags BEFORE UPDATE OF NuovoArticolo ON ARTICOLI "
                                     "WHEN NEW.IDArticolo = 3 BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    const auto before = qv::bills::ReadArticoli(master);
    m_boxes.script(IDYES);
    EXPECT_FALSE(view->UpdateArticoliFromDistinta());
    const auto after = qv::bills::ReadArticoli(master);
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after.at(i).Codice, before.at(i).Codice) << i;
        EXPECT_EQ(after.at(i).NuovoArticolo, before.at(i).NuovoArticolo) << i;
    }
}

} // namespace
