// The plate heat exchanger of a real unit, the Brenvik M supply and extract
// template (template offer "TMP4", unit row 20, size 7, 12,000 m3/h), loaded
// as the program loads a unit, with its three dampers' accessories as their
// grids load them and their sizes from the unit's flows: the engine's answer
// through the Tessarin bridge, the input checks, the price lines of dampers,
// actuators, nets and structure and their offer rows, the summer check, the
// pressure difference between the streams, the report and the pictures.

#include "KindsFixture.h"

#include "calc/Gas.h"
#include "core/NumberText.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/SerrandeSect.h"
#include "sections/recovery/TessarinBridge.h"

#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace kindstest;

namespace {

constexpr int kBrenvikOffer = 4;
constexpr int kBrenvikUnit = 20;

struct PlateModuleTest : KindsTest {
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        const QString path = qv::test::copySampleDatabase(QStringLiteral("template"), m_dir.path());
        ASSERT_FALSE(path.isEmpty());
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        ASSERT_TRUE(m_db.open());
        // The installation's options, as the program reads them at start-up.
        ASSERT_GT(AddStandardValues(g_dsMacchine.database()), 0);
        m_savedMachines = COffer::s_machinesConnection;
        COffer::s_machinesConnection = g_dsMacchine.connectionName();
        m_env.userName = QStringLiteral("User");
        m_env.internalUse = true;
        ASSERT_TRUE(qv::LoadOfferta(m_unit, m_stored, m_db, kBrenvikOffer, kBrenvikUnit, m_env));
        for (const qv::SectionRow &row : m_stored.sections) {
            CBaseSect *s = m_unit.CreateSezione(row.IDSezione);
            if (!s)
                continue;
            s->m_nIdSezOfferta = row.IDSezOfferta;
            s->CalcLunghezza(m_unit.IDMacchina);
            ASSERT_TRUE(s->LoadFromDB(m_db, m_unit.IDOfferRighe, row.IDSezOfferta)) << row.IDSezione;
            if (auto *p = dynamic_cast<CRecupStaticoSect *>(s))
                plate = p;
        }
        m_unit.RenumSection(false);
        ASSERT_NE(plate, nullptr);
        // The three dampers' grids load their accessories (the damper tab's
        // grids do this in the program) and keep the choices the rows stored.
        for (CBaseSect *d : {plate->damper1(), plate->damper2(), plate->damper3()}) {
            auto grid = std::make_unique<qv::SectionGridLogic>();
            grid->m_pSection = d;
            grid->LoadAccessori(true);
            static_cast<CSerrandeSect *>(d)->m_pGrid = grid.get();
            m_grids.push_back(std::move(grid));
        }
        // The plate's own grid, as the page loads it.
        m_plateGrid.m_pSection = plate;
        m_plateGrid.LoadAccessori(true);
    }
    void TearDown() override
    {
        for (CBaseSect *d : {plate->damper1(), plate->damper2(), plate->damper3()})
            static_cast<CSerrandeSect *>(d)->m_pGrid = nullptr;
        COffer::s_machinesConnection = m_savedMachines;
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        KindsTest::TearDown();
    }
    // A choice in a damper's grid, as the user makes it.
    void choose(int which, int accessory, int value)
    {
        qv::SectionGridLogic &g = *m_grids.at(size_t(which - 1));
        g.EnableAccessorio(accessory);
        g.SetAccessorioValue(accessory, value);
    }
    CBaseSect *damper(int which) const
    {
        return which == 1 ? plate->damper1() : which == 2 ? plate->damper2() : plate->damper3();
    }
    // The price of a code in the sample price list.
    static double listPrice(const QString &code)
    {
        QSqlQuery q(QSqlDatabase::database(g_dsPrezzi.connectionName()));
        q.prepare(QStringLiteral("SELECT PREZZO FROM PREZZI WHERE CODINTERNO = ?"));
        q.addBindValue(code);
        return q.exec() && q.next() ? q.value(0).toDouble() : -1.0;
    }
    // The section calculated through the engine, as Calculate does it.
    void calculate()
    {
        ASSERT_TRUE(plate->PrepareCalculation());
        SRecuResult r;
        ASSERT_EQ(plate->RunEngine(r), CRecupStaticoSect::EngineStatus::Ok) << qv::TessarinBridge::LastError().toStdString();
        plate->AddFanEffects(r);
        plate->ApplyResult(r, 0);
        plate->MakeSummerCheck();
    }

    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
    QString m_savedMachines;
    qv::UnitEnvironment m_env;
    qv::StoredUnit m_stored;
    COffer m_unit;
    CRecupStaticoSect *plate = nullptr;
    std::vector<std::unique_ptr<qv::SectionGridLogic>> m_grids;
    qv::SectionGridLogic m_plateGrid;
    qv::MessageBoxRecorder m_boxes;
};

// The engine's answer to the section's inputs: the size's standard pack, its
// side and bypass from the engine, the allowed difference from the catalogue;
// the supply stream leaves between the two inlet temperatures, with the dry
// efficiency the temperatures give.
TEST_F(PlateModuleTest, CalculatesThroughTheEngineBridge)
{
    ASSERT_EQ(m_unit.IDMacchina, 7);
    EXPECT_DOUBLE_EQ(plate->PORTESTERNA, 12000);
    calculate();
    const SRecuResult &r = plate->result;
    EXPECT_EQ(plate->POS, 0);
    EXPECT_EQ(plate->dims[2], 1350);
    EXPECT_EQ(plate->dims[3], 1480);
    EXPECT_EQ(r.model, QStringLiteral("GS-1480-1350"));
    EXPECT_EQ(r.valid, 1);
    EXPECT_EQ(r.quantity, 1);
    EXPECT_EQ(r.height, 1480);         // o_ptsize
    EXPECT_EQ(r.length, 1350);
    EXPECT_DOUBLE_EQ(r.bypassPosition, 0); // no bypass
    EXPECT_FALSE(r.HasBypass());
    EXPECT_DOUBLE_EQ(r.maxPressureDifference, 1000);
    EXPECT_GT(r.supplyOutTemp, plate->TEMPESTERNA);
    EXPECT_LT(r.supplyOutTemp, plate->TEMPESPULSA);
    EXPECT_NEAR(r.dryEfficiency[0],
                (r.supplyOutTemp - plate->TEMPESTERNA) / (plate->TEMPESPULSA - plate->TEMPESTERNA) * 100, 0.1);
    EXPECT_DOUBLE_EQ(r.ecodesignEfficiency, r.dryEfficiency[0]);
    // Energy balance of the two streams (equal flows, dry supply air).
    const double warmed = r.supplyOutTemp - plate->TEMPESTERNA;
    EXPECT_GT(warmed, 0);
    EXPECT_GT(r.power, 0);
    EXPECT_NEAR(r.power, 12000 / 3600.0 * 1.2 * 1.006 * warmed, r.power * 0.05);
    // The summer case: the unit's summer air, 32 C outdoor over 26 C room air.
    EXPECT_LT(r.summer.supplyOutTemp, 32);
    EXPECT_GT(r.summer.supplyOutTemp, 26);
    EXPECT_NEAR(plate->result2.supplyOutTemp, RoundToDecimals(r.summer.supplyOutTemp, 2), 1e-9);
    EXPECT_EQ(plate->result2.supplyPressureDrop, r.summer.supplyPressureDrop);
    EXPECT_EQ(plate->result2.quantity, 1);
    // The unit takes the section's air and flows.
    EXPECT_DOUBLE_EQ(m_unit.TEMPINVESTERNA, plate->TEMPESTERNA);
    EXPECT_DOUBLE_EQ(m_unit.PORTINVESTERNA, 12000);
    EXPECT_TRUE(plate->IsCalcolata());
    // A coil downstream takes the supply stream as it leaves the exchanger.
    auto *outlet = dynamic_cast<qv::RecoveryOutletAir *>(plate);
    ASSERT_NE(outlet, nullptr);
    EXPECT_DOUBLE_EQ(outlet->GetWinterOutletTemp(), r.supplyOutTemp);
    EXPECT_DOUBLE_EQ(outlet->GetSummerOutletTemp(), plate->result2.supplyOutTemp);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(u'|').toStdString();
}

// The drip tray follows the exchanger side the result keeps: with
// TIPOBACRECUPSTATICO absent, round10(side / 2 x 1.4142) + 5, so a stored
// 1,000 mm pack gives 715 mm and the engine's packs of the catalogue sizes
// theirs; other options give the tray's own rules.
// The module's outdoor and exhaust flows come from the unit's supply and
// return branches; a unit that keeps no return flow exhausts what it
// supplies.
TEST_F(PlateModuleTest, FlowsOfTheStreamsFromTheUnit)
{
    ASSERT_GE(m_unit.PosRipresa, 0);
    struct Case {
        int supply, ret;
        double outdoor, exhaust;
    };
    const Case cases[] = {
        {12000, 10000, 12000, 10000},
        {9000, 0, 9000, 9000},
    };
    for (const Case &c : cases) {
        m_unit.Portata = c.supply;
        m_unit.Portatarip = c.ret;
        plate->PORTESTERNA = 0;
        plate->PORTESPULSA = 0;
        EXPECT_TRUE(plate->TakeUnitFlows()) << c.ret;
        EXPECT_DOUBLE_EQ(plate->PORTESTERNA, c.outdoor) << c.ret;
        EXPECT_DOUBLE_EQ(plate->PORTESPULSA, c.exhaust) << c.ret;
        // The flows taken, nothing changes a second time.
        EXPECT_FALSE(plate->TakeUnitFlows());
    }
}

TEST_F(PlateModuleTest, TrayLengthFromTheExchangerSide)
{
    OptionValues.remove(QStringLiteral("TIPOBACRECUPSTATICO"));
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE SEZIONE_RECUP_STATICO SET ALTEZZA = 1000 WHERE IDSEZOFFERTA = 2003")));
    ASSERT_TRUE(plate->LoadFromDB(m_db, kBrenvikUnit, 2003));
    EXPECT_EQ(plate->GetLato(0), 1000);
    EXPECT_DOUBLE_EQ(plate->GetLenBacinella(), 715);
    struct C { int size; double tray; };
    for (const C &c : {C{1480, 1055}, C{1060, 755}, C{780, 555}}) {
        plate->dims[3] = c.size; // the page's effective pack size
        SRecuResult r;
        ASSERT_EQ(plate->RunEngine(r), CRecupStaticoSect::EngineStatus::Ok) << c.size;
        plate->ApplyResult(r, 0);
        EXPECT_EQ(plate->GetLato(0), c.size);
        EXPECT_DOUBLE_EQ(plate->GetLenBacinella(), c.tray) << c.size;
    }
    struct O { double option; double tray; };
    for (const O &o : {O{-20, 555 - 5 + 20}, O{0, 0}, O{2, 0}}) {
        setOption("TIPOBACRECUPSTATICO", o.option);
        EXPECT_DOUBLE_EQ(plate->GetLenBacinella(), o.tray) << o.option;
    }
}

// The input checks, with the text each refusal shows.
TEST_F(PlateModuleTest, InputChecks)
{
    struct C {
        const char *what;
        std::function<void(CRecupStaticoSect &)> change;
        int refusal;
        const char *shows;
    };
    const C cases[] = {
        {"inputs of the template", [](CRecupStaticoSect &) {}, 0, ""},
        {"equal winter temperatures", [](CRecupStaticoSect &s) { s.TEMPESPULSA = s.TEMPESTERNA; }, 30070, ""},
        {"DPMAX 420 for RECUTECH", [](CRecupStaticoSect &s) { s.DPMAX = 420; s.MARCA = 4; }, 30150, "400"},
        {"DPMAX 420 for KLINGENBURG", [](CRecupStaticoSect &s) { s.DPMAX = 420; s.MARCA = 2; }, 0, ""},
        {"DPMAX 451 for KLINGENBURG", [](CRecupStaticoSect &s) { s.DPMAX = 451; s.MARCA = 2; }, 30150, "450"},
        {"DPMAX 451 for HOVAL", [](CRecupStaticoSect &s) { s.DPMAX = 451; s.MARCA = 5; }, 30150, "450"},
        {"DPMAX 0", [](CRecupStaticoSect &s) { s.DPMAX = 0; }, 30080, ""},
        {"outdoor RH 100", [](CRecupStaticoSect &s) { s.URELESTERNA = 100; }, 0, ""},
        {"outdoor RH 100.5", [](CRecupStaticoSect &s) { s.URELESTERNA = 100.5; }, 30090, ""},
        {"exhaust RH not checked", [](CRecupStaticoSect &s) { s.URELESPULSA = 100.5; }, 0, ""},
        {"no minimum efficiency", [](CRecupStaticoSect &s) { s.MINREND = 0; }, 30100, ""},
        {"negative bypass width", [](CRecupStaticoSect &s) { s.LARGHBYPASS = -1; }, 30110, ""},
        {"no outdoor flow", [](CRecupStaticoSect &s) { s.PORTESTERNA = 0; }, -1, ""},
        {"outdoor air below the kind's range", [](CRecupStaticoSect &s) { s.TEMPESTERNA = -35; }, -1, ""},
    };
    const CRecupStaticoSect kept;
    for (const C &c : cases) {
        SCOPED_TRACE(c.what);
        plate->TEMPESTERNA = -5;
        plate->TEMPESPULSA = 22;
        plate->URELESTERNA = 80;
        plate->URELESPULSA = 50;
        plate->DPMAX = 250;
        plate->MINREND = 55;
        plate->LARGHBYPASS = 0;
        plate->MARCA = 2;
        plate->PORTESTERNA = plate->PORTESPULSA = 12000;
        plate->SetModified(false);
        c.change(*plate);
        EXPECT_EQ(plate->CheckInputs(), c.refusal);
        if (c.refusal > 0) {
            const QString text = CRecupStaticoSect::RefusalText(c.refusal, plate->MARCA);
            EXPECT_FALSE(text.isEmpty());
            if (*c.shows) {
                EXPECT_TRUE(text.contains(QLatin1String(c.shows))) << text.toStdString();
            }
        }
        if (plate->TEMPESTERNA == -35) {
            EXPECT_TRUE(plate->IsModified());
        }
    }
}

// The price lines of the module: the three dampers by the mixing box's damper
// price routine, the manual controls and actuators each on the line of its
// role, the structure's sheet metal and the nets; the offer rows name them
// with the prices of their own lines.
TEST_F(PlateModuleTest, PriceLinesAndOfferRowsOfDampersActuatorsNetsAndStructure)
{
    calculate();
    EXPECT_TRUE(plate->CheckDimensioni(false));
    choose(1, 157, 405); // manual control, which makes the actuator available
    choose(1, 222, 631); // on-off actuator
    choose(1, 219, 625); // bird screen
    choose(2, 158, 407); // manual control of the middle damper
    choose(2, 224, 646); // proportional actuator
    choose(3, 157, 405); // manual control of the exhaust damper
    choose(3, 222, 644); // proportional actuator
    choose(3, 219, 625);
    for (int k = 1; k <= 3; ++k)
        ASSERT_GT(damper(k)->m_serranda.dimB * damper(k)->m_serranda.dimH, 0) << k;

    plate->CalcPrezzo();
    EXPECT_TRUE(plate->m_messaggiPrezzo.isEmpty()) << plate->m_messaggiPrezzo.join(u'|').toStdString();
    const QList<priceInfo> &lines = plate->m_aPrezzi;
    ASSERT_GE(lines.size(), 4);
    // Line 0 the exchanger; 1-3 the dampers at the damper price routine's price.
    EXPECT_DOUBLE_EQ(lines[0].prezzo.toDouble(), 9415.57);
    for (int k = 1; k <= 3; ++k) {
        const infoSerranda &s = damper(k)->m_serranda;
        int h = int(s.dimH), w = int(s.dimB), pieces = 1;
        double weight = 0;
        const Currency expected = qv::PrezzoCameraMiscela(h, w, m_unit.MATSERRANDE + 1, 0, pieces, weight);
        ASSERT_GT(expected, Currency()) << k;
        EXPECT_EQ(lines[k].prezzo, expected) << k;
        EXPECT_DOUBLE_EQ(lines[k].qta, std::max(int(s.numSerrande), pieces)) << k;
    }
    // Each role on its own line with the list price of its code.
    const auto &roles = plate->m_righePrezzo;
    const auto cls = [&](int k) {
        const infoSerranda &s = damper(k)->m_serranda;
        return CRecuperatoreSect::ActuatorClass(s.dimB * s.dimH / 1e6);
    };
    struct Role { const char *what; int line; QString code; };
    const Role expected[] = {
        {"manual control of the middle damper", roles.manual2, QString::asprintf("ACC05%c", char('A' + cls(2) - 1))},
        {"manual control of the exhaust damper", roles.manual3, QString::asprintf("ACC05%c", char('A' + cls(3) - 1))},
        {"on-off actuator of the outdoor damper", roles.actuator[0], QString::asprintf("SRVONOFF%d", cls(1))},
        {"proportional actuator of the middle damper", roles.actuator[1], QString::asprintf("SRVPROP%d", cls(2))},
        {"proportional actuator of the exhaust damper", roles.actuator[2], QString::asprintf("SRVPROP%d", cls(3))},
    };
    QList<int> taken;
    for (const Role &r : expected) {
        SCOPED_TRACE(r.what);
        ASSERT_GE(r.line, 4);
        ASSERT_LT(r.line, lines.size());
        EXPECT_FALSE(taken.contains(r.line));
        taken.append(r.line);
        EXPECT_DOUBLE_EQ(lines[r.line].prezzo.toDouble(), listPrice(r.code)) << r.code.toStdString();
    }
    ASSERT_GE(roles.structure, 0);
    EXPECT_GE(lines[roles.structure].prezzo, Currency());
    ASSERT_GE(roles.net1, 0);
    ASSERT_GE(roles.net3, 0);
    const infoSerranda &s1 = damper(1)->m_serranda;
    EXPECT_EQ(lines[roles.net1].prezzo,
              ScaleCurrency(Currency::fromDouble(listPrice(QStringLiteral("RETEANTI"))), int(s1.dimH) * double(int(s1.dimB)) / 1e6));
    // Bill items: dampers, nets.
    const auto item = [&](const QString &group) {
        return std::count_if(plate->m_aDistinta.cbegin(), plate->m_aDistinta.cend(),
                             [&](const elemdistbase &e) { return e.gruppo == group; });
    };
    EXPECT_GE(item(QStringLiteral("SE0")), 1);
    EXPECT_GE(item(QStringLiteral("RA0")), 1);
    EXPECT_EQ(item(QStringLiteral("RE0")), 1);

    // The offer rows: the damper rows, the manual controls and actuators with
    // the prices of their own lines.
    const QList<CRecuperatoreSect::OfferRow> rows = plate->OfferRows();
    const QString S = m_unit.GetCurrencySymbol();
    const auto money = [&](int line) { return FormatCurrencyWithSymbol(S, lines[line].prezzo); };
    const auto has = [&](const QString &text, const QString &price) {
        return std::any_of(rows.cbegin(), rows.cend(), [&](const CRecuperatoreSect::OfferRow &r) {
            return r.text == text && r.price == price;
        });
    };
    EXPECT_TRUE(has(QStringLiteral("Comando manuale ripresa"), money(roles.manual2)));
    EXPECT_TRUE(has(QStringLiteral("Comando manuale ") + PrintLanguage().GetText(15020), money(roles.manual3)));
    EXPECT_TRUE(has(InterfaceLanguage().GetText(12245), money(roles.actuator[0])));
    EXPECT_TRUE(has(InterfaceLanguage().GetText(12246), money(roles.actuator[1])));
    EXPECT_TRUE(has(InterfaceLanguage().GetText(12246), money(roles.actuator[2])));
    EXPECT_TRUE(has(PrintLanguage().GetText(15000) + s1.descrizione,
                    FormatCurrencyWithSymbol(S, ScaleCurrency(lines[1].prezzo, lines[1].qta))));
    const auto model = std::find_if(rows.cbegin(), rows.cend(), [](const CRecuperatoreSect::OfferRow &r) {
        return r.value == QStringLiteral("GS-1480-1350");
    });
    ASSERT_NE(model, rows.cend());
    EXPECT_EQ(model->material, money(0));
    QString text;
    plate->FillOfferText(text);
    EXPECT_TRUE(text.contains(QStringLiteral("GS-1480-1350"))) << text.toStdString();

    // The section's price: the dampers' and the section's own lines.
    Currency price;
    EXPECT_TRUE(plate->GetPrice(price, 0)) << plate->m_messaggiPrezzo.join(u'|').toStdString();
    EXPECT_GT(price, lines[0].prezzo);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(u'|').toStdString();
}

// A damper 1,800 wide that the price routine prices in two pieces bills
// half its width; the exhaust damper of the same size joins its item.
TEST_F(PlateModuleTest, DamperInTwoPiecesBillsHalfItsWidth)
{
    calculate();
    for (int k : {1, 3}) {
        infoSerranda &s = damper(k)->m_serranda;
        s.dimB = 1800;
        s.dimH = 2100; // above MAXALTSERRANDA 2000: two pieces
        s.numSerrande = 1;
        s.portata = 12000;
    }
    plate->CalcPrezzo();
    const auto first = std::find_if(plate->m_aDistinta.cbegin(), plate->m_aDistinta.cend(),
                                    [](const elemdistbase &e) { return e.gruppo == QStringLiteral("SE0"); });
    ASSERT_NE(first, plate->m_aDistinta.cend());
    EXPECT_EQ(first->codice, QStringLiteral("0900x2100"));
    EXPECT_DOUBLE_EQ(plate->m_aPrezzi[1].qta, 2);
    // The exhaust damper's two pieces join the outdoor damper's item.
    EXPECT_DOUBLE_EQ(first->qta, 4);
}

// A damper price that cannot be found ends the lines; the message is kept for
// the unit's price, never shown.
TEST_F(PlateModuleTest, MissingDamperPriceIsCollectedNotShown)
{
    calculate();
    EXPECT_TRUE(plate->CheckDimensioni(false));
    m_unit.MATSERRANDE = 7; // a damper material without prices
    Currency price;
    EXPECT_FALSE(plate->GetPrice(price, 0));
    EXPECT_LT(price, Currency());
    EXPECT_TRUE(plate->m_messaggiPrezzo.contains(QStringLiteral("Prezzo della serranda non trovato")))
        << plate->m_messaggiPrezzo.join(u'|').toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(u'|').toStdString();
}

// The price the result grid shows: price x multiplier x 3.2, divided by the
// exchange rate unless the price list is in the offer's currency (11).
TEST_F(PlateModuleTest, ShownPriceByThePriceListCurrency)
{
    // A multiplier of 1: the margin formula with no expenses, margin or profit.
    setOption("TIPOMOLTIPLICATORE", 1);
    setOption("SET_MARGINE_GUADAGNO", 1);
    setOption("FINANCIAL_EXPENSES", 0);
    setOption("FIXED_PROFIT", 0);
    setOption("VISUALIZZAPREZZI", 1);
    m_unit.MOLTSELL = 0;
    m_unit.cambio = 2;
    ASSERT_DOUBLE_EQ(m_unit.GetMoltiplicatore(0), 1.0);
    SRecuResult r;
    r.price = 1000;
    struct C { double list; double shown; };
    for (const C &c : {C{3, 1600}, C{11, 3200}}) {
        setOption("VALUTAPREZZI", c.list);
        EXPECT_DOUBLE_EQ(plate->ShownPrice(r), c.shown) << c.list;
    }
    setOption("VISUALIZZAPREZZI", 0);
    EXPECT_DOUBLE_EQ(plate->ShownPrice(r), 0);
}

// The pressure difference between the streams, from the unit's fans, for
// the makers that ask it (1 and 5); an allowed difference of 0 is not given.
TEST_F(PlateModuleTest, PressureDifferenceAgainstTheAllowedOne)
{
    calculate();
    int text = -1;
    plate->MARCA = 2;
    EXPECT_TRUE(plate->CheckPressureDifference(text));
    EXPECT_DOUBLE_EQ(plate->pressureDifference, 0);
    plate->MARCA = 5;
    EXPECT_TRUE(plate->CheckPressureDifference(text));
    const double difference = plate->pressureDifference;
    EXPECT_GE(difference, plate->result.supplyPressureDrop);
    EXPECT_LT(difference, 1000);
    EXPECT_EQ(text, 0);
    EXPECT_EQ(plate->resultValid, 1);
    // A pack that allows less than that is refused.
    plate->result.maxPressureDifference = difference - 1;
    EXPECT_FALSE(plate->CheckPressureDifference(text));
    EXPECT_EQ(text, 19520);
    EXPECT_EQ(plate->resultValid, 0);
    m_plateGrid.SetAccessorioValue(382, 3134);
    EXPECT_FALSE(plate->CheckPressureDifference(text));
    EXPECT_EQ(text, 19530);
    plate->result.maxPressureDifference = 0;
    EXPECT_TRUE(plate->CheckPressureDifference(text));
    EXPECT_EQ(plate->resultValid, 1);
}

// The report: the template by the summer check, the variables of the
// exchanger, its dampers and bypass, the print value of the recovery.
TEST_F(PlateModuleTest, ReportTemplateAndVariables)
{
    plate->STAMPAVERIFICA = 1;
    plate->result2 = SRecuResult();
    plate->LoadReportTemplate(0, 0);
    EXPECT_EQ(plate->m_strTemplate, QStringLiteral("RecStatico.ogl"));
    calculate();
    plate->LoadReportTemplate(0, 0);
    EXPECT_EQ(plate->m_strTemplate, QStringLiteral("RecStaticoVerifica.ogl"));
    plate->STAMPAVERIFICA = 0;
    plate->LoadReportTemplate(0, 0);
    EXPECT_EQ(plate->m_strTemplate, QStringLiteral("RecStatico.ogl"));
    // No second block in this installation.
    EXPECT_FALSE(plate->LoadReportTemplate(0, 1));

    const SRecuResult &r = plate->result;
    const auto var = [&](int n) {
        QString t;
        plate->GetReportVar(n, t);
        return t;
    };
    EXPECT_EQ(var(5), FormatTrimmedNumber(r.supplyOutTemp, 2));
    EXPECT_EQ(var(11), FormatTrimmedNumber(r.exhaustOutTemp, 2));
    EXPECT_EQ(var(6), QString::number(r.supplyPressureDrop));
    EXPECT_EQ(var(17), QStringLiteral("GS-1480-1350"));
    EXPECT_EQ(var(1000), QStringLiteral("1"));
    EXPECT_EQ(var(777), QString::asprintf("%.2f", r.dryEfficiency[0]));
    EXPECT_EQ(var(401), FormatTrimmedNumber(plate->result2.supplyOutTemp, 2));
    EXPECT_EQ(var(9601), QString::asprintf("%.0f", r.nominalPressureDrops[0]));
    EXPECT_TRUE(var(121).contains(QStringLiteral("1000"))) << var(121).toStdString();
    EXPECT_EQ(var(1303), QStringLiteral("-"));
    // Without a bypass the whole bypass block stays blank.
    for (int n : {779, 780, 786, 787, 788})
        EXPECT_EQ(var(n).trimmed(), QString()) << n;
    EXPECT_EQ(var(171), QStringLiteral("1"));
    EXPECT_EQ(var(301), PrintLanguage().GetText(15000));
    EXPECT_TRUE(var(30).contains(damper(1)->m_serranda.descrizione)) << var(30).toStdString();
    // The recovery value the unit prints for its return start: 0.5 for makers 1 and 3.
    const auto *value = dynamic_cast<const qv::RecoveryEnergyValues *>(m_unit.GetSezione(m_unit.PosRipresa));
    ASSERT_EQ(static_cast<const void *>(value), static_cast<const void *>(static_cast<qv::RecoveryEnergyValues *>(plate)));
    EXPECT_DOUBLE_EQ(value->UnitReportValue(), 0.0);
    plate->MARCA = 3;
    EXPECT_DOUBLE_EQ(value->UnitReportValue(), 0.5);
}

// The picture by the layout accessories, the pieces of the dampers beside it
// and the unit's layout flags when the arrangement changes.
TEST_F(PlateModuleTest, PictureByLayoutAndTheDampersDrawnBesideIt)
{
    struct C { int a89; int r121; int a186; int a204; const char *name; };
    const C cases[] = {
        {236, 317, 499, 553, "RecStaticoRicnoF.emf"},
        {237, 316, 499, 553, "RecStaticoByPassnoF.emf"},
        {237, 316, 499, 552, "RecStaticoByPass.emf"},
        {237, 316, 500, 552, "RecStaticoVertSerie.emf"},
        {236, 317, 500, 553, "RecStaticoSerieRicnoF.emf"},
    };
    for (const C &c : cases) {
        plate->SetValAccessorio(89, c.a89);
        plate->damper2()->SetValAccessorio(121, c.r121);
        plate->SetValAccessorio(186, c.a186);
        plate->SetValAccessorio(204, c.a204);
        EXPECT_EQ(plate->PictureName(), QLatin1String(c.name));
    }
    plate->SetValAccessorio(89, 236);
    plate->SetValAccessorio(186, 499);
    plate->SetValAccessorio(204, 553);

    calculate();
    choose(1, 91, 242);   // grille on the outdoor damper
    choose(3, 226, 640);  // the exhaust damper on the roof
    QImage image(1600, 600, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plate->DrawPicture(&painter, 800, 100, 0, 500, true);
    painter.end();
    QStringList drawn;
    for (const auto &p : plate->m_pezziDisegnati)
        drawn.append(p.name);
    EXPECT_TRUE(drawn.contains(QStringLiteral("serrRecSX.emf"))) << drawn.join(u',').toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("grigliav.emf"))) << drawn.join(u',').toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("flangiav.emf")));
    EXPECT_TRUE(drawn.contains(QStringLiteral("salverticale.emf"))) << drawn.join(u',').toStdString();
    EXPECT_GT(plate->m_rcPicture.width(), 0);

    // The vertical arrangement makes the unit vertical.
    ASSERT_FALSE(m_unit.Verticale);
    m_plateGrid.SetAccessorioValue(86, 231);
    plate->OnAccessorioChanged(86, 231);
    EXPECT_TRUE(m_unit.Verticale);
    plate->OnAccessorioChanged(86, 230);
    EXPECT_FALSE(m_unit.Verticale);
}

// The damper of a recovery module: its parameters, its report codes and the
// type its owner gives it.
TEST_F(PlateModuleTest, DamperSectionParametersReportAndType)
{
    auto *d = static_cast<CSerrandeSect *>(plate->damper1());
    EXPECT_EQ(d->GetTipo(), -1);
    struct C { double w, h; int cls; };
    for (const C &c : {C{1000, 1000, 1}, C{1000, 1500, 2}, C{1500, 1500, 3}}) {
        d->m_serranda.dimB = c.w;
        d->m_serranda.dimH = c.h;
        EXPECT_DOUBLE_EQ(d->GetParametro(QStringLiteral("CONDTEMPI3")), c.cls) << c.w << "x" << c.h;
    }
    EXPECT_DOUBLE_EQ(d->GetParametro(QStringLiteral("hserr1")), 1500);
    QString text;
    d->GetReportVar(1000, text);
    EXPECT_EQ(text, PrintLanguage().GetText(167950));
    static_cast<CSerrandeSect *>(plate->damper3())->GetReportVar(1000, text);
    EXPECT_EQ(text, PrintLanguage().GetText(167980));
    choose(1, 157, 405);
    d->GetReportVar(1014, text);
    EXPECT_EQ(text, PrintLanguage().GetText(168180));
    plate->AddElemDistBaseToOffer();
    EXPECT_EQ(d->GetTipo(), 22);
}

} // namespace
