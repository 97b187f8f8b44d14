// The gas heater's inlet air and its technical compartment in a unit of the
// sample installation: the air of the heating section upstream on the
// heater's own branch (a heating coil, a warming run-around coil), the unit's
// design air where none heats it, the return air for a reversed heater on a
// stacked unit; and the compartment moved to the burner's side. The steam
// humidifier walks its branch the same way.

#include "calc/AirMix.h"
#include "core/NumberText.h"
#include "KindsFixture.h"

#include "offer/CasingRecords.h"
#include "offer/TechnicalCompartment.h"
#include "core/SqlDialect.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/other/GasHeater.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <algorithm>
#include <memory>

namespace {

using kindstest::KindsTest;

class GasHeaterInletTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->IDMacchina = unit->NumeroMacchina = 5;
        unit->Base = unit->BASE2 = 1050;
        unit->Altezza = unit->ALTEZZA2 = 750;
        unit->Portata = 10000;
        unit->TEMPINVESTERNA = -5.0;
        unit->UMINVESTERNA = 80.0;
        unit->TEMPESTRICIR = 26.0;
        unit->UMESTRICIR = 50.0;
    }
    void TearDown() override
    {
        qv::SetVaniTecnici({});
        m_grids.clear();
        KindsTest::TearDown();
    }
    template <class T> T *addSection(int code)
    {
        T *s = add<T>(code);
        if (!s)
            return nullptr;
        auto grid = std::make_shared<qv::SectionGridLogic>();
        grid->m_pSection = s;
        grid->LoadAccessori(false);
        m_grids.insert(s, grid);
        renumber();
        s->CalcLunghezza(unit->IDMacchina);
        return s;
    }
    void choose(CBaseSect *s, int accessory, int value)
    {
        qv::SectionGridLogic &grid = *m_grids.value(s);
        const int row = grid.FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        grid.SetCellValue(row, value);
        grid.OnCommand(row, 1, 1);
        ASSERT_EQ(s->GetValAccessorio(accessory), value);
    }
    // A coil of the given kind, calculated, with its air in and out.
    CBatteriaSect *coil(int code, double in, double out, double rhOut)
    {
        auto *c = addSection<CBatteriaSect>(code);
        if (c) {
            c->Ranghi = 2;
            c->m_bCalcolata = 1;
            c->m_bEsitoCalcolo = true;
            c->Tgin = in;
            c->Tgout = out;
            c->Umgout = rhOut;
            // A run-around coil counts once its pair is calculated and priced.
            if (auto *pair = dynamic_cast<CBatteriaRecuperoSect *>(c)) {
                pair->CoppiaCalcolata = true;
                pair->PrezzoBatteria = 1.0;
                pair->TgoutRec = 10.0;
                pair->TipoRecupero = out > in ? 0 : 1;
            }
        }
        return c;
    }
    QHash<CBaseSect *, std::shared_ptr<qv::SectionGridLogic>> m_grids;
};

TEST_F(GasHeaterInletTest, InletIsTheAirOfTheHeatingSectionUpstream)
{
    const struct {
        int code;
        double in, out;
        double wantT, wantRh; // the heater's inlet
    } cases[] = {
        {4, -5.0, 12.0, 12.0, 30.0},   // a water heating coil
        {29, -5.0, 6.0, 6.0, 30.0},    // a run-around coil that warms the air
        {29, 10.0, 6.0, -5.0, 80.0},   // one that cools it: the unit's winter air
    };
    for (const auto &c : cases) {
        unit->RemoveAllSezioni();
        m_grids.clear();
        ASSERT_NE(coil(c.code, c.in, c.out, 30.0), nullptr) << c.code;
        ASSERT_TRUE(unit->GetSezione(0)->IsCalcolata()) << c.code;
        auto *g = addSection<CGasHeater>(41);
        ASSERT_NE(g, nullptr);
        g->CalcInletAir();
        EXPECT_DOUBLE_EQ(g->TGIN, c.wantT) << c.code << " " << c.out;
        EXPECT_DOUBLE_EQ(g->URIN, c.wantRh) << c.code << " " << c.out;
    }
}

// Nothing heats upstream of a heater of a recirculating unit: it takes the
// winter air that reaches the unit's sections, the mix of outdoor and
// recirculated air (here 3000 m3/h of -5 °C / 80 % with 3000 m3/h of
// 20 °C / 50 %), not the outdoor air alone.
TEST_F(GasHeaterInletTest, WithoutHeatingUpstreamTheHeaterTakesTheMixedWinterAir)
{
    auto *g = addSection<CGasHeater>(41);
    ASSERT_NE(g, nullptr);
    unit->TEMPINVRICIR = 20.0;
    unit->UMINVRICIR = 50.0;
    unit->PORTINVESTERNA = 3000;
    unit->PORTINVRICIR = 3000;
    double t = 0.0, rh = 0.0;
    ASSERT_TRUE(qv::MixAirStreams(-5.0, 80.0, 3000, 20.0, 50.0, 3000, t, rh));
    ASSERT_GT(t, 5.0);
    ASSERT_LT(t, 10.0);
    unit->TempIngressoInv = RoundToDecimals(t, 2);
    unit->UmIngressoInv = RoundToDecimals(rh, 2);
    g->CalcInletAir();
    EXPECT_DOUBLE_EQ(g->TGIN, RoundToDecimals(t, 2));
    EXPECT_DOUBLE_EQ(g->URIN, RoundToDecimals(rh, 2));
    // The same air the humidifier takes.
    auto *h = addSection<CUmidifVapore>(17);
    ASSERT_NE(h, nullptr);
    h->CalcIngressoAria();
    EXPECT_DOUBLE_EQ(h->TempIn, g->TGIN);
    EXPECT_DOUBLE_EQ(h->UmRel, g->URIN);
}

TEST_F(GasHeaterInletTest, ASupplyHeaterAheadOfTheReturnBranchSeesItsCoil)
{
    // Supply: heating coil, gas heater; the return branch starts after them.
    ASSERT_NE(coil(4, -5.0, 15.0, 25.0), nullptr);
    auto *g = addSection<CGasHeater>(41);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(add<CBaseSect>(21), nullptr);
    renumber();
    unit->PosRipresa = 3;
    g->CalcInletAir();
    EXPECT_DOUBLE_EQ(g->TGIN, 15.0);
    EXPECT_DOUBLE_EQ(g->URIN, 25.0);
}

TEST_F(GasHeaterInletTest, AHumidifierAheadOfTheReturnBranchSeesTheHeatingUpstream)
{
    // Supply: heating coil, four-pipe coil, steam humidifier; the return
    // branch starts after them.
    ASSERT_NE(coil(4, -5.0, 15.0, 25.0), nullptr);
    CBatteriaSect *fourPipe = coil(3, 15.0, 15.0, 25.0);
    ASSERT_NE(fourPipe, nullptr);
    auto *h = addSection<CUmidifVapore>(17);
    ASSERT_NE(h, nullptr);
    ASSERT_NE(add<CBaseSect>(21), nullptr);
    renumber();
    unit->PosRipresa = 3;
    unit->TempIngressoInv = -5.0;
    unit->UmIngressoInv = 80.0;
    // The four-pipe coil counts only when it heats, with its heating outlet.
    h->CalcIngressoAria();
    EXPECT_DOUBLE_EQ(h->TempIn, 15.0);
    EXPECT_DOUBLE_EQ(h->UmRel, 25.0);
    fourPipe->TRATINVERNO = 1;
    fourPipe->TGOUTVER = 22.0;
    fourPipe->UMGOUTVER = 18.0;
    h->CalcIngressoAria();
    EXPECT_DOUBLE_EQ(h->TempIn, 22.0);
    EXPECT_DOUBLE_EQ(h->UmRel, 18.0);
    // Nothing calculated upstream: the coils' winter air.
    unit->GetSezione(0)->m_bCalcolata = 0;
    fourPipe->m_bCalcolata = 0;
    h->CalcIngressoAria();
    EXPECT_DOUBLE_EQ(h->TempIn, -5.0);
    EXPECT_DOUBLE_EQ(h->UmRel, 80.0);
}

TEST_F(GasHeaterInletTest, AReversedHeaterOfAStackedUnitTakesTheReturnAir)
{
    // Supply fan, then the return branch: a heater crossed the other way with
    // nothing heating upstream on the upper level.
    ASSERT_NE(add<CBaseSect>(21), nullptr);
    ASSERT_NE(add<CBaseSect>(21), nullptr);
    renumber();
    auto *g = addSection<CGasHeater>(41);
    ASSERT_NE(g, nullptr);
    unit->PosRipresa = 1;
    unit->m_bLivelloSuperiore = true;
    g->m_bFlussoInverso = true;
    g->m_bSopra = 1;
    g->CalcInletAir();
    EXPECT_DOUBLE_EQ(g->TGIN, 26.0);
    EXPECT_DOUBLE_EQ(g->URIN, 50.0);
    // Not reversed: the unit's winter air.
    g->m_bFlussoInverso = false;
    g->CalcInletAir();
    EXPECT_DOUBLE_EQ(g->TGIN, -5.0);
    EXPECT_DOUBLE_EQ(g->URIN, 80.0);
}

TEST_F(GasHeaterInletTest, CompartmentMovesToTheBurnerSide)
{
    // The installation's technical compartments, as the program reads them at start.
    ASSERT_TRUE(qv::LoadVaniTecnici(g_dsMacchine.database()));
    auto *g = addSection<CGasHeater>(41);
    ASSERT_NE(g, nullptr);
    g->TIPOPOTENZA = 1;
    g->POTENZA = 30.0;
    g->TGIN = 10.0;
    g->URIN = 50.0;
    ASSERT_EQ(g->Calcola(true), CGasHeater::CalcResult::Chosen) << g->m_nIdCaption;
    ASSERT_TRUE(g->IsCalcolata());
    ASSERT_NO_FATAL_FAILURE(choose(g, CGasHeater::AccCompartment, 999));
    // Compartment 1 runs the unit's length (its third value, the kind, is 1):
    // it moves only when inspection and connections are on different sides;
    // compartment 2 always moves.
    const struct {
        int code, inspection, connections, want;
    } cases[] = {{1, 0, 0, 1}, {1, 1, 0, 1001}, {1, 0, 1, 1001}, {2, 0, 0, 1002}};
    for (const auto &c : cases) {
        unit->VanoTecnico = qint16(c.code);
        unit->latoispezione = c.inspection;
        unit->latoattacchi = c.connections;
        ASSERT_EQ(unit->GetVanoValue(c.code, 3), c.code == 1 ? 1.0 : 2.0);
        infoPannelliSezione module;
        g->LoadParti(module);
        EXPECT_EQ(unit->VanoTecnico, c.want) << c.code << " " << c.inspection << "/" << c.connections;
    }
    // The other side takes the compartment back.
    ASSERT_NO_FATAL_FAILURE(choose(g, CGasHeater::AccCompartment, 1000));
    unit->VanoTecnico = 1001;
    infoPannelliSezione module;
    g->LoadParti(module);
    EXPECT_EQ(unit->VanoTecnico, 1);
}

TEST_F(GasHeaterInletTest, ACatalogueUnitReadsTheBurnersOfItsSize)
{
    // Two burners of maker 90 for catalogue size 801 (in a transaction the
    // test rolls back), beside that size's fan row of another maker.
    QSqlDatabase db = g_dsMacchine.database();
    ASSERT_TRUE(db.transaction());
    const auto undo = qScopeGuard([&db] { db.rollback(); });
    QSqlQuery q(db);
    for (const char *code : {"GG 30", "GG 50"}) {
        q.prepare(qv::sqlFor(q, QStringLiteral("INSERT INTO [SEZIONI CATALOGO] (IDMAcchinaCat, Serie, CodVent, CostruttoreVent, "
                                               "SerieVent, NUMVENT) VALUES (?, 0, ?, 90, 0, 1)")));
        q.addBindValue(801);
        q.addBindValue(QString::fromLatin1(code));
        ASSERT_TRUE(q.exec());
    }
    unit->m_bCatalogo = true;
    unit->NumeroMacchina = 801;
    auto *g = addSection<CGasHeater>(41);
    ASSERT_NE(g, nullptr);
    QStringList codes = g->m_codiciCatalogo;
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("GG 30"), QStringLiteral("GG 50")}));
    // A size without burners offers none.
    unit->NumeroMacchina = 802;
    g->CalcLunghezza(unit->IDMacchina + 1);
    EXPECT_TRUE(g->m_codiciCatalogo.isEmpty());
    // Not a catalogue unit: no list.
    unit->m_bCatalogo = false;
    unit->NumeroMacchina = 801;
    g->m_codiciCatalogo = QStringList{QStringLiteral("x")};
    g->CalcLunghezza(unit->IDMacchina + 2);
    EXPECT_EQ(g->m_codiciCatalogo, QStringList{QStringLiteral("x")});
}

} // namespace
