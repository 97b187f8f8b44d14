// The humidifiers' production records on the sample installation: the
// evaporative pack in the side and plan views with its frame when the
// drawing asks for it, the pump blocks of a pump supply; the spray nozzles'
// racks and frame; a module that already holds parts gets none.

#include "KindsFixture.h"

#include "offer/CasingRecords.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/humidifiers/UmidifPacco.h"
#include "sections/humidifiers/UmidifUgelli.h"

#include "support/Recording3D.h"

#include <memory>

namespace {

using kindstest::KindsTest;

class HumidifierCadTest : public KindsTest {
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
    template <class Kind> Kind *section(int type)
    {
        auto *h = add<Kind>(type);
        renumber();
        qv::SectionGridLogic grid;
        grid.m_pSection = h;
        grid.LoadAccessori(false);
        h->CalcLunghezza(3);
        return h;
    }
    static int countKind(const infoPannelliSezione &m, int view, int kind, double value)
    {
        int n = 0;
        for (const infoOggettiCad &o : m.oggettiCad)
            n += o.vista == view && o.tipo == kind && o.valoreA == value;
        return n;
    }
    static const infoOggettiCad *first(const infoPannelliSezione &m, int view, int kind)
    {
        for (const infoOggettiCad &o : m.oggettiCad)
            if (o.vista == view && o.tipo == kind)
                return &o;
        return nullptr;
    }
    static int blocks(const infoPannelliSezione &m, const QString &prefix, int view = -1)
    {
        int n = 0;
        for (const infoDwg &d : m.disegni)
            n += d.nome.startsWith(prefix) && (view < 0 || d.v12 == view);
        return n;
    }
};

TEST_F(HumidifierCadTest, ThePacksFrameMovesItAndStandsInBothViews)
{
    auto *p = section<CUmidifPacco>(18);
    p->SetValAccessorio(66, CUmidifPacco::Pump);
    const struct {
        int option;
        double shift;     // of the pack's side object from the module's start
        int frames;       // frame objects in each view
        double allowance; // in the pack's bottom
    } cases[] = {{0, 0.0, 0, 0.0}, {1, 35.0, 1, 30.0}, {2, 0.0, 0, 30.0}};
    double base = 0.0;
    for (const auto &c : cases) {
        setOption("DRAWTELAIOPACCO", c.option);
        infoPannelliSezione m;
        m.lunghezza = 1000.0;
        p->CalcFlangeConn(m);
        const infoOggettiCad *pack = first(m, 1, 9);
        ASSERT_NE(pack, nullptr) << c.option;
        if (c.option == 0)
            base = pack->x1 - p->PosXPacco();
        EXPECT_NEAR(pack->x1 - p->PosXPacco() - base, c.shift, 1e-9) << c.option;
        EXPECT_EQ(pack->x2, p->ProfonditaPacco());
        EXPECT_EQ(countKind(m, 1, 2, 38.0), c.frames) << c.option;
        EXPECT_EQ(countKind(m, 4, 2, 38.0), c.frames) << c.option;
        ASSERT_NE(first(m, 4, 9), nullptr);
        EXPECT_NEAR(p->TelaioPacco(), c.allowance, 1e-9);
        EXPECT_NEAR(pack->y2 - pack->y1, p->AltezzaPacco(), 1e-9);
        // A pump supply: the side and plan pump blocks.
        EXPECT_EQ(blocks(m, QStringLiteral("POMPA_PE_L"), 1), 1);
        EXPECT_EQ(blocks(m, QStringLiteral("POMPA_PE_P"), 4), 1);
        // The pack's execution dimensions: three in each view.
        EXPECT_EQ(countKind(m, 1, 6, 1.0), 3);
        EXPECT_EQ(countKind(m, 4, 6, 1.0), 3);
    }
}

TEST_F(HumidifierCadTest, OnceThroughSupplyHasNoPumpsAndAModuleWithPartsGetsNothing)
{
    auto *p = section<CUmidifPacco>(18);
    p->SetValAccessorio(66, CUmidifPacco::Once);
    infoPannelliSezione m;
    p->CalcFlangeConn(m);
    EXPECT_NE(first(m, 1, 9), nullptr);
    EXPECT_EQ(blocks(m, QStringLiteral("POMPA_PE_")), 0);

    auto *n = add<CUmidifUgelli>(19);
    renumber();
    for (CBaseSect *s : {static_cast<CBaseSect *>(p), static_cast<CBaseSect *>(n)}) {
        infoPannelliSezione held;
        held.pezzo = 1;
        s->CalcFlangeConn(held);
        EXPECT_TRUE(held.oggettiCad.isEmpty()) << s->m_nTipo;
        EXPECT_TRUE(held.disegni.isEmpty()) << s->m_nTipo;
    }
}

// The pack humidifier in the solid model: its droplet separator "SepPVC"
// (the separator's face and its thickness, the piece margin as its frame,
// 33 its pitch) and its pack "UmPacco" (the pack's depth, height and
// length, 80 above it, standing 1.5 below the pack's bottom); nothing with
// the components off.
TEST_F(HumidifierCadTest, ThePackAndItsSeparatorAreThePartsOfTheSolidModel)
{
    auto *p = section<CUmidifPacco>(18);
    ASSERT_TRUE(p->HasSeparatore());
    const auto run = [p](bool components, double offset) {
        auto g = std::make_unique<qv::test::Recording3D>();
        g->m_moduli.append(MyModule(0, 0, 0, 2000, 700, 900, 0, 0, 0, CModuleInfo::Defaults()));
        g->m_bComponenti = components;
        p->GetAssemblyInfo(1000, QString(), 0, offset, g.get());
        return g;
    };
    const auto g = run(true, 0);
    ASSERT_EQ(g->ops(), (QStringList{QStringLiteral("BuildSeparator"), QStringLiteral("BuildHumidifier")}));
    const qv::test::Recording3D::Call &sep = g->calls.at(0), &pack = g->calls.at(1);
    EXPECT_EQ(sep.part, QStringLiteral("SepPVC"));
    EXPECT_EQ(sep.values.value(QStringLiteral("BASE")), p->GetBase1());
    EXPECT_EQ(sep.values.value(QStringLiteral("ALT")), p->GetAlt1());
    EXPECT_EQ(sep.values.value(QStringLiteral("SPESSORE")), 100.0);
    EXPECT_EQ(sep.values.value(QStringLiteral("PASSO")), 33.0);
    EXPECT_EQ(pack.part, QStringLiteral("UmPacco"));
    EXPECT_EQ(pack.values.value(QStringLiteral("SPESSORE")), double(p->ProfonditaPacco()));
    EXPECT_EQ(pack.values.value(QStringLiteral("ALT")), p->AltezzaPacco());
    EXPECT_EQ(pack.values.value(QStringLiteral("BASE")), p->LunghezzaPacco());
    EXPECT_EQ(pack.values.value(QStringLiteral("TELUP")), 80.0);
    EXPECT_EQ(pack.values.value(QStringLiteral("Y")), p->FondoPacco() - 1.5);
    // The section's offset in its module moves both along the module.
    const auto moved = run(true, 500);
    EXPECT_EQ(moved->calls.at(0).values.value(QStringLiteral("X")) - sep.values.value(QStringLiteral("X")), 500.0);
    EXPECT_EQ(moved->calls.at(1).values.value(QStringLiteral("X")) - pack.values.value(QStringLiteral("X")), 500.0);
    EXPECT_TRUE(run(false, 0)->calls.isEmpty());
}

TEST_F(HumidifierCadTest, TheNozzleRacksStandAcrossTheSectionByTheirCount)
{
    auto *n = section<CUmidifUgelli>(19);
    n->SetValAccessorio(165, 444); // one row
    for (const auto &[racks, plan] : {std::pair{3.0, 3}, std::pair{1.0, 1}, std::pair{0.0, 0}}) {
        setOption("NRAMPEUGELLI", racks);
        infoPannelliSezione m;
        n->CalcFlangeConn(m);
        EXPECT_EQ(blocks(m, QStringLiteral("ugelli"), 1), 1) << racks;
        EXPECT_EQ(blocks(m, QStringLiteral("ugelli"), 4), plan) << racks;
    }
    n->SetValAccessorio(165, 445); // two rows
    setOption("NRAMPEUGELLI", 3);
    infoPannelliSezione m;
    n->CalcFlangeConn(m);
    EXPECT_EQ(blocks(m, QStringLiteral("ugelli"), 1), 2);
    EXPECT_EQ(blocks(m, QStringLiteral("ugelli"), 4), 6);
}

} // namespace
