// The steam humidifier's production side on the sample installation: the
// variables its bills of materials ask for (tray guides, walkable area, the
// separator's fins and frame), the lances and the producer box it adds to its
// module's executive drawing, the flat patterns of its own sheet-metal parts,
// and the damper symbol's place on its picture.

#include "KindsFixture.h"

#include "offer/CasingRecords.h"
#include "platform/Settings.h"
#include "sections/framework/CadGraphics.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/framework/SectUnit.h"
#include "sections/humidifiers/UmidifVapore.h"

#include <algorithm>
#include <cmath>

namespace {

using kindstest::KindsTest;

class SteamHumidifierDrawingTest : public KindsTest {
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
        qv::SectionGridLogic grid;
        grid.m_pSection = h;
        grid.LoadAccessori(false);
        h->CalcLunghezza(3);
        return h;
    }
    // The separator's sheet thickness value of the sample (1 mm galvanised sheet).
    double sheetT() const { return unit->GetLamieraValue3(1.0, 1); }

    struct Box {
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    };
    static Box extent(const qv::CadGraphics &g)
    {
        Box b;
        for (const auto &s : g.Segments()) {
            b.x0 = std::min({b.x0, s.x1, s.x2});
            b.x1 = std::max({b.x1, s.x1, s.x2});
            b.y0 = std::min({b.y0, s.y1, s.y2});
            b.y1 = std::max({b.y1, s.y1, s.y2});
        }
        return b;
    }
    // The x of every vertical segment reaching down from height top to top - depth.
    static QList<double> slotWalls(const qv::CadGraphics &g, double top, double bottom)
    {
        QList<double> xs;
        for (const auto &s : g.Segments())
            if (s.x1 == s.x2 && std::abs(std::min(s.y1, s.y2) - bottom) < 1e-9 && std::abs(std::max(s.y1, s.y2) - top) < 1e-9)
                xs.append(s.x1);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
};

TEST_F(SteamHumidifierDrawingTest, TrayGuidesWalkableAreaAndSizeFactor)
{
    CUmidifVapore *h = humidifier();
    const struct {
        int width;
        double guides;
    } widths[] = {{4002, 1.0}, {4003, 2.0}};
    for (const auto &c : widths) {
        unit->Base = c.width;
        EXPECT_EQ(h->GetParametro(QStringLiteral("QTAGUIDEVASCA")), c.guides) << c.width;
        EXPECT_EQ(h->GetParametro(QStringLiteral("qtaestrusoguide")), c.guides) << c.width;
    }
    for (auto [size, molt] : {std::pair{8, 0.8}, {9, 0.9}}) {
        unit->IDMacchina = size;
        EXPECT_DOUBLE_EQ(h->GetParametro(QStringLiteral("MOLT")), molt) << size;
    }
    // The walkable floor is at most 650 mm long.
    unit->Base = 1200;
    h->m_bCalcolata = 1;
    h->RisultatoValido = true;
    const int length = h->GetLunghezza();
    ASSERT_GT(length, 650);
    EXPECT_DOUBLE_EQ(h->GetParametro(QStringLiteral("MQPEDONABILE")), 650 * 1200.0 / 1e6);
    // Not calculated: no length, no floor.
    h->m_bCalcolata = 0;
    EXPECT_LE(h->GetParametro(QStringLiteral("MQPEDONABILE")), 0.0);
}

TEST_F(SteamHumidifierDrawingTest, SeparatorFinsAndFrameFollowThePanelLayout)
{
    // The largest coil passage: 2920 + 80 by 1920 + 80 mm.
    unit->Base = 2920;
    unit->Alt1 = 1920;
    ASSERT_EQ(unit->GetMaxCoilSize(), qMakePair(3000, 2000));
    CUmidifVapore *h = humidifier();
    const double zinc = unit->GetInfoLamiera(1, 1.0, 1).toDouble();
    const double stainless = unit->GetInfoLamiera(3, 1.0, 1).toDouble();
    ASSERT_GT(zinc, 0.0);
    ASSERT_GT(stainless, 0.0);
    const struct {
        int value;
        int across, width, high, height; // the panel layout
        int frames;                      // k
        double sheet;                    // weight factor of the fins' sheet, 0 none
    } cases[] = {
        {214, 3, 1000, 2, 1000, 3, zinc},
        {216, 3, 1000, 2, 1000, 3, stainless},
        {921, 2, 1500, 2, 1000, 2, zinc},
        {922, 2, 1500, 2, 1000, 2, stainless},
        // Without a sheet material the separator answers 0, not a division by 0.
        {923, 2, 1500, 2, 1000, 2, 0.0},
    };
    for (const auto &c : cases) {
        h->SetValAccessorio(80, c.value);
        const double fins = h->GetParametro(QStringLiteral("ALETTESEPROSSO"));
        EXPECT_EQ(h->NumPannelliSepX, c.across) << c.value;
        EXPECT_EQ(h->LarPannelloSep, c.width) << c.value;
        EXPECT_EQ(h->NumPannelliSepY, c.high) << c.value;
        EXPECT_EQ(h->AltPannelloSep, c.height) << c.value;
        const double frame = h->GetParametro(QStringLiteral("TELAIOSEPROSSO"));
        if (c.sheet == 0.0) {
            EXPECT_EQ(fins, 0.0) << c.value;
            EXPECT_EQ(frame, 0.0) << c.value;
            continue;
        }
        // Blades per panel 1 + width / 26; 5.0 for panels up to 1 m high.
        const double blades = 1 + c.width / 26;
        const double A = (c.frames * 50.0 + 52.0) / 1000.0 * 0.01 * 5.0 * (c.height * blades / 10.0) * 1.37 * 1.4;
        const double B = ((140.0 + 35.0 * c.frames) / 1000.0 * 0.01 * 10.0 * c.width / 10.0) * 2.0 * 1.37 * 1.4;
        EXPECT_NEAR(fins, A / c.sheet * 1000.0, 1e-9) << c.value;
        EXPECT_NEAR(frame, B / c.sheet * 1000.0, 1e-9) << c.value;
        EXPECT_TRUE(std::isfinite(fins) && fins > 0.0) << c.value;
    }
    // 1000 mm panels carry 39 blades.
    h->SetValAccessorio(80, 214);
    const double fins214 = h->GetParametro(QStringLiteral("ALETTESEPROSSO"));
    EXPECT_NEAR(fins214, 0.202 * 0.01 * 5.0 * 3900.0 * 1.37 * 1.4 / zinc * 1000.0, 1e-9);
    // No separator: nothing.
    h->SetValAccessorio(80, CUmidifVapore::NoSeparator);
    EXPECT_EQ(h->GetParametro(QStringLiteral("ALETTESEPROSSO")), 0.0);
}

TEST_F(SteamHumidifierDrawingTest, LanceHeightsFollowTheDistributorCount)
{
    CUmidifVapore *h = humidifier();
    const int H = unit->GetAltezzaSect(h->m_nPosizione);
    ASSERT_GT(H, 0);
    const struct {
        int count, lance, height;
    } cases[] = {{1, 0, H / 2}, {2, 0, 2 * (H / 3)}, {2, 1, H / 3}, {3, 2, H}};
    for (const auto &c : cases) {
        h->NumDistributori = c.count;
        EXPECT_EQ(h->GetAltezzaLancia(c.lance), c.height) << c.count << "/" << c.lance;
    }
}

TEST_F(SteamHumidifierDrawingTest, MainsLancesAndProducerBoxOnTheExecutiveDrawing)
{
    CUmidifVapore *h = humidifier();
    qv::UnitAccess *u = h->Unit();
    ASSERT_NE(u, nullptr);
    const double o = u->GetProfileOffset();
    const double net = u->GetNetBaseAt(99) + 2 * o;
    const int H = unit->GetAltezzaSect(h->m_nPosizione);
    const auto ours = [&](const infoPannelliSezione &m, int view, int kind) {
        QList<infoOggettiCad> found;
        for (const infoOggettiCad &c : m.oggettiCad)
            if (c.vista == view && c.tipo == kind && c.posSezione == h->m_nPosizione && c.layer == QLatin1String("int"))
                found.append(c);
        return found;
    };

    // Mains steam with two distributors: two lances, at two thirds and a third of the height.
    h->SetValAccessorio(78, CUmidifVapore::KindMains);
    h->NumDistributori = 0;
    h->NumDistributori1 = 2;
    infoPannelliSezione module;
    module.lunghezza = 1000;
    h->CalcFlangeConn(module);
    EXPECT_EQ(h->NumDistributori, 2);
    const int side = u->GetTipoCostruzione() == 1 ? 1 : 3;
    const QList<infoOggettiCad> nozzles = ours(module, side, 3);
    ASSERT_EQ(nozzles.size(), 2);
    const double x = 1000 + o + 155;
    EXPECT_EQ(nozzles.at(0).x1, x);
    EXPECT_EQ(nozzles.at(0).y1, 2 * (H / 3) + o);
    EXPECT_EQ(nozzles.at(1).y1, H / 3 + o);
    EXPECT_EQ(nozzles.at(1).y2 - nozzles.at(1).y1, 32.5);
    // Each lance's pipe across the unit in the plan view.
    QList<double> pipeEnds;
    for (const infoOggettiCad &p : ours(module, 4, 1))
        if (p.x1 == x - 85 + 52.5 && p.x2 == p.x1)
            pipeEnds.append(p.y2);
    EXPECT_EQ(pipeEnds, (QList<double>{net + 10, net + 70, net + 10, net + 70}));

    // A module that already holds parts gets no lances.
    infoPannelliSezione held;
    held.pezzo = 1;
    h->CalcFlangeConn(held);
    EXPECT_TRUE(ours(held, side, 3).isEmpty());
    EXPECT_TRUE(ours(held, 4, 1).isEmpty());

    // A producer: its box beside the module, as deep and wide as the first producer.
    h->SetValAccessorio(78, CUmidifVapore::KindProducer);
    h->DimProduttore[0][0] = 400;
    h->DimProduttore[0][1] = 250;
    infoPannelliSezione box;
    box.lunghezza = 1000;
    h->CalcFlangeConn(box);
    const QList<infoOggettiCad> front = ours(box, 1, 1);
    const double xp = 1000 + h->GetCadOffsetX() + o + 160;
    const auto atX = std::find_if(front.begin(), front.end(), [&](const infoOggettiCad &c) { return c.x1 == xp && c.x2 == xp; });
    ASSERT_NE(atX, front.end());
    EXPECT_EQ(atX->y1, o);
    EXPECT_EQ(atX->y2, o + 250);
    EXPECT_EQ(atX->valoreA, 400);
    QList<infoOggettiCad> plan;
    for (const infoOggettiCad &c : ours(box, 4, 1))
        if (c.x1 == xp && c.y1 == c.y2)
            plan.append(c);
    ASSERT_EQ(plan.size(), 1);
    EXPECT_EQ(plan.at(0).y1, u->GetTipoCostruzione() == 1 ? -30.0 : net + 30);
    EXPECT_EQ(plan.at(0).x2 - plan.at(0).x1, 400);
    // No lance on a producer's module.
    EXPECT_TRUE(ours(box, 3, 3).isEmpty());
}

TEST_F(SteamHumidifierDrawingTest, SeparatorFrameFlatPatternCarriesTheBladeSlots)
{
    // A passage of 120 mm: 1 + 120 / 33 = 4 blades.
    unit->Base1 = 120;
    CUmidifVapore *h = humidifier();
    ASSERT_EQ(h->GetNElemCV(), 4);
    const double t = sheetT();
    ASSERT_GT(t, 0.0);
    ASSERT_NE(t, 1.5);
    ASSERT_NE(t, 2.0);
    qv::CadGraphics g;
    g.part.formula = QStringLiteral("1");
    g.part.thickness = 1.0;
    h->DrawCadDetails(10, &g, 0);
    ASSERT_FALSE(g.Segments().isEmpty());
    for (const auto &s : g.Segments()) {
        EXPECT_EQ(s.z1, 0.0);
        EXPECT_EQ(s.z2, 0.0);
    }
    const Box b = extent(g);
    EXPECT_EQ(b.x0, 0.0);
    EXPECT_EQ(b.x1, 181.0);
    EXPECT_EQ(b.y1, 20.0);
    EXPECT_DOUBLE_EQ(b.y0, (2 * t - 50) - 20);
    // Three slots 4 mm wide and 8 mm deep on the upper flange, then the 5 mm end land.
    EXPECT_EQ(slotWalls(g, 20, 12), (QList<double>{68, 72, 93, 97, 118, 122, 143}));
    bool land = false;
    for (const auto &s : g.Segments())
        land = land || (s.y1 == 12 && s.y2 == 12 && s.x1 == 143 && s.x2 == 148);
    EXPECT_TRUE(land);
    // The lower flange mirrors it below the web.
    const double R = 2 * t - 50;
    EXPECT_EQ(slotWalls(g, R - 20 + 8, R - 20).size(), 7);

    // The second frame: the same slots over a deeper channel.
    qv::CadGraphics second;
    second.part = g.part;
    h->DrawCadDetails(12, &second, 0);
    const Box c = extent(second);
    EXPECT_DOUBLE_EQ(c.x1, 2 * 28 + 25 * 2 + 63 + 2 * t);
    EXPECT_DOUBLE_EQ(c.y1, 50 - 2 * t);
    EXPECT_DOUBLE_EQ(c.y0, (2 * t - 130) - (50 - 2 * t));
}

TEST_F(SteamHumidifierDrawingTest, TrayGuideAndTraySideFlatPatterns)
{
    setOption("VASCAUNICA", 0);
    unit->Base = 4202;
    CUmidifVapore *h = humidifier();
    const double t = sheetT();
    qv::CadGraphics guide;
    guide.part.formula = QStringLiteral("1");
    guide.part.thickness = 1.0;
    h->DrawCadDetails(8, &guide, 0);
    ASSERT_EQ(guide.Segments().size(), 10);
    const Box g = extent(guide);
    EXPECT_EQ(g.x1 - g.x0, 2100.0); // two guides across 4202 mm
    EXPECT_DOUBLE_EQ(g.y0, t - 25);
    EXPECT_DOUBLE_EQ(g.y1, 35 - t);

    // The tray side: the tray's length less 30 mm, notches 10 mm wide at a
    // 60 mm pitch, as many as fit, centred on the side.
    h->m_bCalcolata = 1;
    h->RisultatoValido = true;
    const double L = h->GetParametro(QStringLiteral("LENBAC")) - 30;
    ASSERT_EQ(L + 30, h->GetLunghezza());
    const int notches = int(int(L - 10 - 20) / 60.0 + 1);
    qv::CadGraphics side;
    side.part.formula = QStringLiteral("1");
    side.part.thickness = 1.0;
    side.part.accessoryValues = {0, 0, 0, 0, 0, 0, 0, 0, 10 - 5 + 2 * t};
    h->DrawCadDetails(9, &side, 0);
    QList<double> tips;
    const double h0 = -h->GetParametro(QStringLiteral("HLAM"));
    for (const auto &s : side.Segments())
        if (s.y2 == h0 + 10 && s.y1 == h0)
            tips.append(s.x2);
    ASSERT_EQ(tips.size(), notches);
    EXPECT_DOUBLE_EQ(tips.at(1) - tips.at(0), 60.0);
    EXPECT_DOUBLE_EQ(tips.first(), L - tips.last()); // centred
    EXPECT_DOUBLE_EQ(tips.first(), (L - (notches - 1) * 60.0 - 10) / 2 + 5);
    const auto last = side.Segments().last();
    EXPECT_DOUBLE_EQ(last.x1, tips.last() + 10);
    EXPECT_DOUBLE_EQ(last.x2, L);

    // A value record without its ninth number, and a missing collection: nothing drawn.
    qv::CadGraphics shortRecord;
    shortRecord.part = side.part;
    shortRecord.part.accessoryValues.resize(3);
    h->DrawCadDetails(9, &shortRecord, 0);
    EXPECT_TRUE(shortRecord.Segments().isEmpty());
    h->DrawCadDetails(10, nullptr, 0);
    // Other part codes are not the humidifier's own.
    qv::CadGraphics other;
    h->DrawCadDetails(7, &other, 0);
    EXPECT_TRUE(other.Segments().isEmpty());
}

TEST_F(SteamHumidifierDrawingTest, DamperSymbolTakesThePicturesOwnSizeAndMovesRight)
{
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"), qv::test::sampleDataRoot() + QStringLiteral("/bmp/"));
    CUmidifVapore *h = humidifier();
    ASSERT_TRUE(h->LoadPictureFile(QStringLiteral("vapore1000sep.emf")));
    const double aspect = h->m_emf.GetAspectRatio();
    ASSERT_GT(aspect, 0.0);
    const int a = int(63 * aspect);
    ASSERT_GT(a, 0);
    // Whatever symbol size the picture asks, the humidifier places one 63
    // high, a fifth of its own width further right; on a plain unit the base
    // rule then lifts the bottom by it, lowers the top by 0.3 of it and moves
    // the left edge by 0.4 of the width.
    for (auto [w, height] : {std::pair{10, 20}, {300, 400}}) {
        QRect r(100, 50, 200, 300);
        const int right = h->AdjustDamperRect(r, w, height);
        EXPECT_EQ(r.top(), int(50 + 0.3 * 63)) << w;
        EXPECT_EQ(r.bottom() + 1, 350 - 63) << w;
        EXPECT_EQ(r.left(), int(int(100 + 0.2 * a) + 0.4 * a)) << w;
        EXPECT_EQ(r.width(), r.height()) << w;
        EXPECT_EQ(right, r.right() + 1) << w;
    }
}

} // namespace
