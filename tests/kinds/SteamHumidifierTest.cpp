// The steam humidifier section on the sample installation: the unit makes it
// from code 17; its outlet air, producer and distributor choice, length,
// weight, separator panels, price lines and report values follow the sample
// tables; its row survives a save and a reload.

#include "KindsFixture.h"
#include "OfferStoreFixture.h"

#include "calc/Gas.h"
#include "core/NumberText.h"
#include "core/SqlDialect.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/humidifiers/UmidifVapore.h"

#include <QSqlQuery>
#include <cmath>

namespace {

using kindstest::KindsTest;

class SteamHumidifierTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->Portata = 3000;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->NumeroMacchina = 3;
        unit->IDMacchina = 903;
        unit->SERIEMAC = 9;
        unit->Base1 = 700;
        unit->Alt1 = 450;
    }
    CUmidifVapore *humidifier()
    {
        auto *h = add<CUmidifVapore>(17);
        renumber();
        // The accessories as the page's grid loads them from the sample.
        qv::SectionGridLogic grid;
        grid.m_pSection = h;
        grid.LoadAccessori(false);
        h->CalcLunghezza(3);
        return h;
    }
    static double x(double t, double rh) { return CGas().GetHumidityRatio(t, rh, 1.013, false); }
    qv::MessageBoxRecorder m_boxes;
};

TEST_F(SteamHumidifierTest, TheUnitMakesTheSteamHumidifierFromCode17)
{
    auto *h = dynamic_cast<CUmidifVapore *>(unit->CreateSezione(17));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->m_nTipo, 17);
    EXPECT_EQ(h->m_strTemplate, QStringLiteral("umidifvapore.ogl"));
    EXPECT_EQ(h->m_strTemplateCom, QStringLiteral("ComUmidificazioni.ogl"));
    EXPECT_DOUBLE_EQ(h->DeltaX, 5.0);
    EXPECT_EQ(h->TipoProduttore, 1);
    EXPECT_EQ(h->NumCircuiti, 4);
    EXPECT_EQ(h->RisultatiHumifog.size(), 150);
    EXPECT_EQ(h->RisultatiHumifog.at(25).toDouble(), -1.0);
    EXPECT_FALSE(h->IsCalcolata());
    // A coil downstream reads the humidifier's outlet through the interface.
    EXPECT_NE(dynamic_cast<qv::HumidifierOutletAir *>(static_cast<CBaseSect *>(h)), nullptr);
}

TEST_F(SteamHumidifierTest, SteamOutletAddsDeltaXAtTheInletTemperature)
{
    CUmidifVapore *h = humidifier();
    const struct {
        double fattSic, wantRh;
    } cases[] = {{0.0, 83.7}, {10.0, 78.9}};
    for (const auto &c : cases) {
        h->TempIn = 20.0;
        h->UmRel = 50.0;
        h->DeltaX = 5.0;
        h->FattSic = c.fattSic;
        ASSERT_TRUE(h->CalcUscitaVapore());
        EXPECT_DOUBLE_EQ(h->TempOut, 20.0);
        EXPECT_NEAR(h->UmOut, c.wantRh, 0.2) << c.fattSic;
        EXPECT_NEAR(x(20.0, h->UmOut), (1.0 - c.fattSic / 100.0) * x(20.0, 50.0) + 5.0, 0.01);
        EXPECT_DOUBLE_EQ(h->GetOutletTemp(), h->TempOut);
        EXPECT_DOUBLE_EQ(h->GetOutletHumidity(), h->UmOut);
    }
    // More steam than the air can hold: no outlet and false.
    h->FattSic = 0.0;
    h->DeltaX = 30.0;
    EXPECT_FALSE(h->CalcUscitaVapore());
    EXPECT_EQ(h->TempOut, 0.0);
    EXPECT_EQ(h->UmOut, 0.0);
}

TEST_F(SteamHumidifierTest, AdiabaticOutletCoolsAtConstantEnthalpy)
{
    CUmidifVapore *h = humidifier();
    h->TempIn = 30.0;
    h->UmRel = 30.0;
    h->DeltaX = 3.0;
    ASSERT_TRUE(h->CalcUscitaAdiabatica(true));
    CGas gas;
    const double hIn = gas.GetEnthalpy(30.0, 30.0, 1.013);
    EXPECT_LT(h->TempOut, 30.0);
    EXPECT_NEAR(gas.GetEnthalpyX(h->TempOut, (x(30.0, 30.0) + 3.0) / 1000.0, 1.013), hIn, 100.0);
    // By efficiency 0: the outlet stays at the inlet temperature (within the bisection's tolerance).
    h->Efficienza = 0.0;
    ASSERT_TRUE(h->CalcUscitaAdiabatica(false));
    EXPECT_NEAR(h->TempOut, 30.0, 0.05);
    // Above the type's TMAX (65 °C): zero outlet and false.
    h->TempIn = 70.0;
    EXPECT_FALSE(h->CalcUscitaAdiabatica(true));
    EXPECT_EQ(h->TempOut, 0.0);
}

TEST_F(SteamHumidifierTest, SeparatorPanelsSplitByTheLargestPanel)
{
    const struct {
        int dimension, maximum, count, size;
    } cases[] = {{3000, 1400, 3, 1000}, {2900, 1400, 3, 900}, {1200, 1400, 1, 1200}, {2000, 1250, 2, 1000}};
    for (const auto &c : cases) {
        int n = 0, size = 0;
        CUmidificatore::SplitPanels(c.dimension, c.maximum, n, size);
        EXPECT_EQ(n, c.count) << c.dimension;
        EXPECT_EQ(size, c.size) << c.dimension;
    }
}

TEST_F(SteamHumidifierTest, ProducersCoverTheFlowUpToTheCapacityLimit)
{
    // 130 kg/h with a producer limit of 90: the limit becomes 120, so one
    // producer for 120 kg/h and a second for the 10 kg/h left.
    double limit = 90.0;
    CUmidifVapore::LimitaPortataProduttore(limit, 130.0);
    EXPECT_EQ(limit, 120.0);
    for (auto [flow, want] : {std::pair{100.0, 90.0}, {161.0, 180.0}, {221.0, 240.0}}) {
        double l = 90.0;
        CUmidifVapore::LimitaPortataProduttore(l, flow);
        EXPECT_EQ(l, want) << flow;
    }
    setOption("MAXPORTATAVAPCAREL", 200);
    setOption("MAXPRODUTTORECAREL", 90);
    unit->Portata = 20000;
    unit->Base = 1600;
    CUmidifVapore *h = humidifier();
    h->TempIn = 20.0;
    h->UmRel = 30.0;
    h->TipoProduttore = 2;
    h->PortataVapore = 130.0;
    const CUmidifVapore::Esito e = h->Calcola();
    ASSERT_FALSE(e.fermato) << e.caption;
    EXPECT_EQ(h->ModelliCircuito[0], QStringLiteral("UE130"));
    EXPECT_EQ(h->ModelliCircuito[1], QStringLiteral("UE010"));
    EXPECT_EQ(h->NumDistributori1, 2);
    EXPECT_EQ(h->NumDistributori2, 1);
}

TEST_F(SteamHumidifierTest, EighteenKilogramsGiveOneCarelProducerAndFiveGramsPerKilogram)
{
    setOption("MAXPORTATAVAPCAREL", 200);
    setOption("MAXPRODUTTORECAREL", 90);
    CUmidifVapore *h = humidifier();
    h->TempIn = 20.0;
    h->UmRel = 40.0;
    h->TipoProduttore = 2;
    h->Costruttore = 0;
    h->PortataVapore = 18.0;
    const CUmidifVapore::Esito e = h->Calcola();
    ASSERT_FALSE(e.fermato) << e.caption << " " << e.messaggio;
    EXPECT_DOUBLE_EQ(h->DeltaX, 5.0); // 18 x 1000 / (3000 x 1.2)
    EXPECT_EQ(h->ModelliCircuito[0], QStringLiteral("UE018"));
    EXPECT_EQ(h->IdProduttore[1], -1);
    EXPECT_EQ(h->NumDistributori1, 1);
    EXPECT_EQ(h->NumDistributori2, 0);
    // The shortest lance of at least half the branch width.
    EXPECT_GE(h->LenDistributore[0], int(h->Unit()->GetBase1At(h->m_nPosizione, false)) / 2);
    EXPECT_EQ(h->DiamDistributore[0], 30);
    EXPECT_DOUBLE_EQ(h->TempOut, h->TempIn);
    EXPECT_NEAR(x(h->TempOut, h->UmOut) - x(h->TempIn, h->UmRel), 5.0, 0.01);
    EXPECT_TRUE(h->IsCalcolata());

    // Single phase: CAREL covers only 5 kg/h.
    h->TipoProduttore = 1;
    const CUmidifVapore::Esito mono = h->Calcola();
    EXPECT_TRUE(mono.fermato);
    EXPECT_EQ(mono.caption, 30176);
    EXPECT_FALSE(h->IsCalcolata());

    // Above the maker's limit: the message and nothing calculated.
    h->TipoProduttore = 2;
    h->PortataVapore = 250.0;
    const CUmidifVapore::Esito over = h->Calcola();
    EXPECT_EQ(over.messaggio, 103360);
    EXPECT_FALSE(h->IsCalcolata());
}

TEST_F(SteamHumidifierTest, MainsSteamCountsDistributorsFromTheLeastCapacity)
{
    setOption("MAXPORTATAVAPCAREL", 200);
    setOption("TIPOCALCOLOVAPORERETE", 1);
    unit->Base = 1000;
    unit->Base1 = 900; // the casing allows lances up to 850 mm
    CUmidifVapore *h = humidifier();
    h->SetValAccessorio(78, CUmidifVapore::KindMains);
    h->TempIn = 20.0;
    h->UmRel = 30.0;
    // Air enough to take 45 kg/h of steam below saturation (the humidifier
    // refuses steam the air cannot take).
    unit->Portata = 8000;
    // The 45 kg/h distributor is longer than the casing allows: the longest
    // that fits (800 mm, at least 20 kg/h each) is taken, as many as cover the flow.
    for (auto [flow, wantCount] : {std::pair{45.0, 3}, {40.0, 3}}) {
        h->PortataVapore = flow;
        const CUmidifVapore::Esito e = h->Calcola();
        ASSERT_FALSE(e.fermato) << e.caption;
        EXPECT_EQ(h->DatiRete[0], 20.0) << flow;
        EXPECT_EQ(h->LenDistributore[0], 800) << flow;
        EXPECT_EQ(h->NumDistributori1, wantCount) << flow;
        EXPECT_EQ(h->ModelliCircuito[0], QStringLiteral("DSR1-20-800"));
        EXPECT_FALSE(h->TestiRete[0].isEmpty());
    }
}

TEST_F(SteamHumidifierTest, WeightAddsEachProducerOncePerDistributor)
{
    CUmidifVapore *h = humidifier();
    const double base = h->GetPeso();
    h->NumDistributori1 = 2;
    h->NumDistributori2 = 1;
    h->DatiProduttore[0][1] = 30.0;
    h->DatiProduttore[1][1] = 20.0;
    EXPECT_NEAR(h->GetPeso() - base, 80.0, 1e-9);
    h->SetValAccessorio(78, CUmidifVapore::KindMains);
    EXPECT_NEAR(h->GetPeso(), base, 1e-9);
}

TEST_F(SteamHumidifierTest, LengthTakesTheLengthRecordSeparatorAndStep)
{
    setOption("STEPLEN", 50);
    CUmidifVapore *h = humidifier();
    h->m_bCalcolata = 1;
    h->RisultatoValido = true;
    ASSERT_TRUE(h->m_mapAccessori.contains(243));
    // The standard record 900 mm, plus 300 mm and the separator's 100 mm with separator 214.
    ASSERT_EQ(h->GetValAccessorio(80), 214);
    EXPECT_EQ(h->GetLunghezza(), 1300);
    // An odd length rounds up to the step.
    h->m_mapValAccessori[1093].val1 = 834.0;
    EXPECT_EQ(h->GetLunghezza(), 1250); // 834 + 300 + 100 = 1234 -> 1250
    // No separator: 565 gives no thickness, vapore1000 and no elements.
    h->SetValAccessorio(80, CUmidifVapore::NoSeparator);
    h->AggiornaFigura();
    EXPECT_EQ(h->GetNElemCV(), 0);
    EXPECT_EQ(h->m_szEmf, QStringLiteral("vapore1000.emf"));
    EXPECT_EQ(h->GetLunghezza(), 850); // 834 rounded up
}

TEST_F(SteamHumidifierTest, PriceDetailAndReportOfACarelProducer)
{
    setOption("PREZZOSEPGOCCEBATT", 0);
    setOption("MAXPORTATAVAPCAREL", 200);
    setOption("MAXPRODUTTORECAREL", 90);
    CUmidifVapore *h = humidifier();
    h->TempIn = 20.0;
    h->UmRel = 40.0;
    h->TipoProduttore = 2;
    h->PortataVapore = 18.0;
    ASSERT_FALSE(h->Calcola().fermato);
    h->NumDistributori1 = 2; // two lances on the circuit
    h->CalcPrezzo();
    ASSERT_GE(h->m_aPrezzi.size(), 6);
    const QString lance = QString::asprintf("DISTRIBUTOREVAPORE-%d-%d", h->LenDistributore[0], h->DiamDistributore[0]);
    EXPECT_EQ(h->m_aPrezzi.at(0).codArt, lance);
    EXPECT_EQ(h->m_aPrezzi.at(0).qta, 2.0);
    EXPECT_EQ(h->m_aPrezzi.at(1).codArt, QStringLiteral("TUBOVAPORE-30-0"));
    EXPECT_EQ(h->m_aPrezzi.at(1).qta, 4.0);
    EXPECT_EQ(h->m_aPrezzi.at(2).codArt, QStringLiteral("TUBOCONDENSA-7-0"));
    EXPECT_EQ(h->m_aPrezzi.at(2).qta, 4.0);
    EXPECT_EQ(h->m_aPrezzi.at(3).codArt, QStringLiteral("PRODUTTORE-UE018-T"));
    EXPECT_EQ(h->m_aPrezzi.at(3).prezzo, Currency(1584, 0));
    EXPECT_EQ(h->m_aPrezzi.at(1).prezzo, Currency(16, 5000));
    // Then the separator line and the sheet-metal line.
    EXPECT_EQ(h->m_aPrezzi.size(), 6);

    QString v;
    h->LenDistributore[0] = h->LenDistributore[1] = 800;
    h->DiamDistributore[0] = h->DiamDistributore[1] = 30;
    h->PortataVapore = 140.0;
    h->GetReportVar(6, v);
    EXPECT_TRUE(v.contains(QStringLiteral("DP080D30"))) << v.toStdString();
    h->GetReportVar(7, v);
    EXPECT_TRUE(v.contains(QStringLiteral("DP800D30"))) << v.toStdString();
    h->GetReportVar(41, v);
    EXPECT_EQ(v, QStringLiteral("UE018"));
    h->GetReportVar(102001, v);
    EXPECT_TRUE(v.startsWith(QLatin1Char(' ')));
    QStringList lines;
    h->GetDescrizione(lines);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines.at(0).trimmed().isEmpty());
}

TEST_F(SteamHumidifierTest, ElsteamLanceTakesItsOwnCodeAndLengthFactor)
{
    setOption("DISTRIBUTOREVAPOREELSTEAM", 1);
    CUmidifVapore *h = humidifier();
    h->m_bCalcolata = 1;
    h->Costruttore = 1;
    h->NumDistributori1 = 1;
    h->LenDistributore[0] = 1200;
    h->DiamDistributore[0] = 40;
    h->CalcPrezzo();
    ASSERT_FALSE(h->m_aPrezzi.isEmpty());
    EXPECT_EQ(h->m_aPrezzi.at(0).codArtRiga, QStringLiteral("DISTVAP1200D40ELST"));
}

TEST_F(SteamHumidifierTest, HighPressureSelectionAndItsPrice)
{
    CUmidifVapore *h = humidifier();
    h->SetValAccessorio(78, CUmidifVapore::KindHighPressure);
    unit->Portata = 3000;
    h->FattSic = 0.0;
    h->DeltaX = 5.0;
    h->TempIn = 30.0;
    h->UmRel = 20.0;
    ASSERT_TRUE(h->CalcUscitaAdiabatica(true));
    ASSERT_EQ(h->CalcolaHumifog(), 0);
    EXPECT_TRUE(h->RisultatoValido);
    EXPECT_EQ(h->RisultatiHumifog.at(120).toString(), QStringLiteral("HFP025")); // 18 kg/h of water
    EXPECT_EQ(int(h->RisultatiHumifog.at(6).toDouble()) % h->NumCircuiti, 0);
    h->m_bCalcolata = 1;
    h->CalcPrezzo();
    Currency total;
    for (const priceInfo &p : h->m_aPrezzi)
        total += ScaleCurrency(p.prezzo, p.qta);
    // Without additional prices every item counts once in the section's lines.
    Currency items;
    for (const Currency &c : h->m_importiHumifog)
        items += c;
    EXPECT_GT(items, Currency(2000, 0));
    EXPECT_GE(total, items);
    // As additional items the amounts go to the detail list and the lines count nothing.
    h->PrezziAggiuntivi = 1;
    h->CalcPrezzo();
    Currency detail;
    for (const Currency &c : h->PrezziDettaglio)
        detail += c;
    EXPECT_EQ(detail, items);
    // A water flow beyond the largest pump: code 5 and not calculated.
    unit->Portata = 60000;
    h->DeltaX = 8.0;
    EXPECT_EQ(h->CalcolaHumifog(), 5);
    EXPECT_FALSE(h->RisultatoValido);
}

using SteamHumidifierStoreTest = kindstest::WithOfferStore<SteamHumidifierTest>;

TEST_F(SteamHumidifierStoreTest, TheRowSurvivesASaveAndAReload)
{
    setOption("MAXPORTATAVAPCAREL", 200);
    setOption("MAXPRODUTTORECAREL", 90);
    CUmidifVapore *h = humidifier();
    h->TempIn = 21.0;
    h->UmRel = 35.0;
    h->TipoProduttore = 2;
    h->PortataVapore = 18.0;
    h->FattSic = 5.0;
    h->TipoControllo = 1;
    h->PosComboProduttori = 1;
    ASSERT_FALSE(h->Calcola().fermato);
    ASSERT_TRUE(save());
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM SEZIONE_UMIDVAPORE"))));
    ASSERT_TRUE(q.next());
    // The 23 common columns, then the pack humidifier's calculated pack and
    // the rest of its program's answer.
    EXPECT_EQ(q.record().count(), 49);
    EXPECT_EQ(q.record().fieldName(23).toUpper(), QStringLiteral("CODICEPACCO"));
    EXPECT_EQ(q.value(3).toInt(), h->IdProduttore[0]);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 18.0);
    EXPECT_DOUBLE_EQ(q.value(10).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(q.value(11).toDouble(), 5.0);
    EXPECT_EQ(q.value(20).toInt(), 2);

    CUmidifVapore back;
    back.m_pOffer = unit.get();
    ASSERT_TRUE(back.LoadUmidVapore(m_db, h->m_nIdSezOfferta));
    EXPECT_EQ(back.IdProduttore[0], h->IdProduttore[0]);
    EXPECT_DOUBLE_EQ(back.PortataVapore, 18.0);
    EXPECT_DOUBLE_EQ(back.DeltaX, h->DeltaX);
    EXPECT_DOUBLE_EQ(back.FattSic, 5.0);
    EXPECT_DOUBLE_EQ(back.TempIn, 21.0);
    EXPECT_DOUBLE_EQ(back.UmRel, 35.0);
    EXPECT_EQ(back.TipoControllo, 1);
    EXPECT_EQ(back.PosComboProduttori, 1);
    EXPECT_EQ(back.TipoProduttore, 2);
    EXPECT_EQ(back.Costruttore, 0);

    // NULL supply kind and maker read as single phase and CAREL.
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE SEZIONE_UMIDVAPORE SET TIPOPRODUTTORE = NULL, COSTRUTTORE = NULL"))));
    ASSERT_TRUE(back.LoadUmidVapore(m_db, h->m_nIdSezOfferta));
    EXPECT_EQ(back.TipoProduttore, 1);
    EXPECT_EQ(back.Costruttore, 0);
}

} // namespace
