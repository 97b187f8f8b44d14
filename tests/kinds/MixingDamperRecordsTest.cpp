// The mixing box's damper records in the casing on the sample installation:
// a damper the omega profiles frame in two halves takes two half panels, the
// marks a box leaves on the pieces of its transport module, the lower
// branch's end-wall damper of a one-piece upright box, and the flanges of a
// framed damper.

#include "KindsFixture.h"

#include "offer/PanelFields.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/MixingRecords.h"

namespace {

using kindstest::KindsTest;
namespace mx = qv::mixing;

class MixingDamperRecordsTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->Portata = 3000;
        unit->Portatarip = 2500;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->m_profilo0 = 30;   // profile offset
        unit->m_profilo2 = 50;   // profile extra height
        unit->m_spessorePannello = 25;
        unit->m_lenPorta1 = 800;
        unit->m_lenPorta2 = 1200;
        unit->m_maxLenModulo = 3500;
        OptionValues.remove(QStringLiteral("STEPLEN"));
        OptionValues.remove(QStringLiteral("TIPO3SERRORIZ"));
    }
    CCamereMiscela *box(int kind)
    {
        auto *b = add<CCamereMiscela>(kind);
        renumber();
        b->CalcLunghezza(3);
        b->m_bCalcolata = 1;
        b->m_bModificata = 0;
        return b;
    }
    static svilPann panel(double x, double w, double h)
    {
        svilPann p;
        pann::posx(p) = x;
        pann::lucex(p) = w;
        pann::lucey(p) = h;
        return p;
    }
    static int taken(const infoPareteSezione &wall)
    {
        int n = 0;
        for (const svilPann &p : wall.pannelli)
            n += pann::bEmpty(p) ? 1 : 0;
        return n;
    }
};

TEST_F(MixingDamperRecordsTest, TheRecordsNameTheirMembers)
{
    // The framed flag is the one the damper layout sets for the partner
    // between the levels of a three-damper box.
    CCamereMiscela *b8 = box(8);
    b8->CalcPosizioniSerrande(false);
    ASSERT_NE(b8->Partner1(), nullptr);
    EXPECT_TRUE(mx::Framed(b8->Partner1()->m_serranda));
    infoSerranda &r = b8->m_serranda;
    EXPECT_FALSE(mx::AnyFraming(r));
    mx::FramedSecond(r) = true;
    EXPECT_TRUE(mx::AnyFraming(r));
    EXPECT_FALSE(mx::Framed(r));
    // A copy of a record keeps both framings and the opening block.
    mx::OpeningBlock(r)[2] = 12.5;
    const infoSerranda copy = r;
    EXPECT_TRUE(mx::FramedSecond(copy));
    EXPECT_EQ(copy.valori6[2], 12.5);
    // The module marks start clear on a fresh piece.
    infoPannelliSezione m;
    EXPECT_EQ(mx::StartMark(m), 0);
    EXPECT_EQ(mx::EndMark(m), 0);
    EXPECT_EQ(mx::BeforeMark(m), 0);
    EXPECT_EQ(mx::AfterMark(m), 0);
}

TEST_F(MixingDamperRecordsTest, ASplitDamperTakesTwoHalfPanels)
{
    // The split opening: half the width less half the profile extra height.
    const mx::DamperOpening whole{1000, 400, 1};
    const mx::DamperOpening half = mx::SplitOpening(whole, true, 50);
    EXPECT_EQ(half.width, 475);
    EXPECT_EQ(half.height, 400);
    EXPECT_EQ(half.count, 2);
    EXPECT_EQ(mx::SplitOpening(whole, false, 50).width, 1000);
    EXPECT_EQ(mx::SplitOpening(mx::DamperOpening{1001, 400, 1}, true, 50).width, 475) << "whole millimetres";

    // A two-damper box whose partner's damper stands on the top wall of a
    // wide unit: the omega profiles frame it in two halves, and the casing
    // then takes two half panels for it.
    unit->Base = 4000;
    unit->BASE2 = 4000;
    // The sample's panel 1/1, code 11, insulation 1: panels up to 2400 mm.
    unit->MatEsterno = 1;
    unit->MatInterno = 1;
    unit->SpessorePannelli = 11;
    unit->m_isolante0 = 1;
    addNeighbour(10, 600);
    CCamereMiscela *b = box(7);
    b->SetValAccessorio(26, 62);
    CCamereMiscela *p = b->Partner1();
    p->SetValAccessorio(41, 93);
    p->m_serranda.dimB = 1500;
    p->m_serranda.dimH = 400;
    p->m_serranda.numSerrande = 1;
    p->m_serranda.posX = {0};
    p->m_serranda.posY = {0};
    b->m_serranda.dimB = 500;
    b->m_serranda.dimH = 300;
    b->m_serranda.numSerrande = 1;
    infoPannelliSezione m;
    m.lunghezza = 0;
    b->LoadParti(m);
    const bool split = mx::IsSplit(*p);
    const double e = unit->GetProfileExtraHeight();
    const double halfWidth = int((1500 - e) / 2);
    const double netW = unit->GetNetBaseAt(99);
    m.pareti[4].pannelli = {panel(0, halfWidth, 400), panel(0, halfWidth, 400), panel(0, 1500, 400),
                            panel(0, netW, 400)};
    b->CalcGeometry(m);
    EXPECT_EQ(b->m_latoSerranda, 4);
    if (split) {
        EXPECT_TRUE(pann::bEmpty(m.pareti[4].pannelli[0]));
        EXPECT_TRUE(pann::bEmpty(m.pareti[4].pannelli[1]));
        EXPECT_FALSE(pann::bEmpty(m.pareti[4].pannelli[2]));
        EXPECT_EQ(p->m_serranda.misura, QStringLiteral("400x%1").arg(halfWidth));
    } else {
        ADD_FAILURE() << "the wide unit's top damper was not framed in two halves";
    }
    EXPECT_EQ(taken(m.pareti[4]), 2);
}

TEST_F(MixingDamperRecordsTest, SingleAndTwoDamperBoxesMarkTheRowTheyOpenOrClose)
{
    // An end-wall damper box alone in its unit opens the row: start mark;
    // behind another section it closes the row: end mark.
    for (int kind : {6, 7}) {
        unit->RemoveAllSezioni();
        CCamereMiscela *b = box(kind);
        b->SetValAccessorio(26, 63);
        b->SetValAccessorio(21, 492);
        ASSERT_TRUE(b->IsRowStart());
        infoPannelliSezione first;
        b->LoadParti(first);
        EXPECT_EQ(mx::StartMark(first), 1) << kind;
        EXPECT_EQ(mx::EndMark(first), 0) << kind;

        unit->RemoveAllSezioni();
        addNeighbour(10, 600);
        CCamereMiscela *last = box(kind);
        last->SetValAccessorio(26, 63);
        last->SetValAccessorio(21, 492);
        ASSERT_EQ(last->m_nPosizione, 2);
        ASSERT_TRUE(last->IsRowEnd());
        infoPannelliSezione closing;
        last->LoadParti(closing);
        EXPECT_EQ(mx::StartMark(closing), 0) << kind;
        EXPECT_EQ(mx::EndMark(closing), 1) << kind;
        // A full-face damper (816) without its own casing marks nothing.
        last->SetValAccessorio(26, 816);
        infoPannelliSezione full;
        last->LoadParti(full);
        EXPECT_EQ(mx::EndMark(full), 0) << kind;
    }
    // An open end without a damper that is closed by a strip (no damper,
    // with a joint) does not start the row's casing.
    unit->RemoveAllSezioni();
    CCamereMiscela *strip = box(6);
    strip->SetValAccessorio(26, 63);
    strip->SetValAccessorio(21, 52);
    strip->SetValAccessorio(23, 55);
    infoPannelliSezione m;
    strip->LoadParti(m);
    ASSERT_EQ(strip->GetValAccessorio(23), 55);
    EXPECT_EQ(mx::StartMark(m), 0);
}

TEST_F(MixingDamperRecordsTest, ThreeDamperBoxMarksThePiecesOfItsModule)
{
    unit->m_cassaSerranda = 160;
    // An upright unit whose box is divided between the levels (division
    // type 1): every piece it takes part in is started by it; the lower
    // piece marks the section before the box, the upper one the section
    // after it, and a box without neighbours marks neither.
    for (const bool neighbours : {true, false}) {
        unit->RemoveAllSezioni();
        unit->Verticale = true;
        unit->m_tipoDivisione3Serr = 1;
        if (neighbours)
            addNeighbour(10, 600);
        CCamereMiscela *b8 = box(8);
        if (neighbours)
            addNeighbour(10, 600);
        renumber();
        unit->PosRipresa = b8->m_nPosizione - 1;
        b8->SetValAccessorio(41, 229);
        b8->Partner2()->SetValAccessorio(41, 229);
        b8->CalcPosizioniSerrande(false);
        infoPannelliSezione lower;
        b8->LoadParti(lower);
        EXPECT_EQ(mx::StartMark(lower), 1) << neighbours;
        EXPECT_EQ(mx::BeforeMark(lower), neighbours ? 1 : 0) << neighbours;
        infoPannelliSezione upper;
        upper.pezzo = 1;
        b8->LoadParti(upper);
        EXPECT_EQ(upper.inUso, 1) << neighbours;
        EXPECT_EQ(mx::StartMark(upper), 1) << neighbours;
        EXPECT_EQ(mx::AfterMark(upper), neighbours ? 1 : 0) << neighbours;
    }
}

TEST_F(MixingDamperRecordsTest, OnePieceUprightBoxDividesTheLowerEndWallAboveTheSupply)
{
    // The return branch's end-wall damper (229) of a one-piece upright
    // three-damper box: the end wall's panels are divided from above the
    // supply branch (its net height plus the profile extra height) up.
    unit->Verticale = true;
    unit->m_tipoDivisione3Serr = 2;
    CCamereMiscela *b8 = box(8);
    unit->PosRipresa = 0;
    unit->m_altMonoblocco3Serr = b8->GetAltezza() + 1000;
    unit->m_altMonoblocco = b8->GetAltezza() + 1000;
    b8->SetValAccessorio(41, 229);
    b8->Partner2()->SetValAccessorio(41, 229);
    b8->m_serranda.dimB = 400;
    b8->m_serranda.dimH = 300;
    b8->m_serranda.numSerrande = 1;
    infoPannelliSezione lower;
    b8->LoadParti(lower);
    const double from = unit->GetNetAltezzaAt(99) + unit->GetProfileExtraHeight();
    int above = 0;
    for (int side : {0, 2})
        for (int i = 0; i < lower.pareti[side].size(); ++i)
            if (lower.pareti[side].at(i).posYOmega == from)
                ++above;
    EXPECT_GT(above, 0) << "a profile starts above the supply branch";
    // Without a door no profile runs along the side wall at the supply
    // branch's top.
    const auto alongTheBox = [&](const infoPannelliSezione &m) {
        const int side = b8->Unit()->GetInspectionSide() == 1 ? 1 : 3;
        for (int i = 0; i < m.pareti[side].size(); ++i) {
            const infoOmega &o = m.pareti[side].at(i);
            if (o.orizzontale && o.posYOmega == unit->GetNetAltezzaAt(99) && o.lunghezza == b8->GetLunghezza())
                return true;
        }
        return false;
    };
    ASSERT_FALSE(b8->IsIspezione(1));
    EXPECT_FALSE(alongTheBox(lower));
}

TEST_F(MixingDamperRecordsTest, AFramedDamperFlangeSpansItsOwnHeight)
{
    unit->m_cassaSerranda = 160;
    OptionValues[QStringLiteral("CASSASERRANDA")] = 160;
    CCamereMiscela *b8 = box(8);
    b8->CalcPosizioniSerrande(false);
    CCamereMiscela *p1 = b8->Partner1();
    ASSERT_TRUE(mx::Framed(p1->m_serranda));
    p1->m_serranda.dimB = 600.7;
    p1->m_serranda.dimH = 300.9;
    // The damper casing of a framed damper: its body in the side walls.
    const auto casings = [](const infoPannelliSezione &m, int face) {
        QList<QPair<double, double>> out;
        for (const infoOggettiCad &o : m.oggettiCad)
            if (o.tipo == 2 && o.vista == face && o.x2 == 160)
                out.append({o.y1, o.y2});
        return out;
    };
    const double rect[4] = {10, -1, 100, 150};
    // Framed, off the top wall: y2 = y1 + the damper's whole height.
    infoPannelliSezione side;
    b8->AddSerrandeFlangeCad(side, p1, rect, 1, false, -1);
    ASSERT_FALSE(casings(side, 1).isEmpty());
    for (const auto &c : casings(side, 1))
        EXPECT_EQ(c, qMakePair(100.0, 400.0));
    // On the top wall the rectangle stays as given.
    infoPannelliSezione top;
    b8->AddSerrandeFlangeCad(top, p1, rect, 4, false, -1);
    ASSERT_FALSE(top.oggettiCad.isEmpty());
    EXPECT_TRUE(casings(top, 1).isEmpty());
    // A damper without a frame and without accessories: nothing.
    CCamereMiscela *p2 = b8->Partner2();
    ASSERT_FALSE(mx::AnyFraming(p2->m_serranda));
    infoPannelliSezione plain;
    b8->AddSerrandeFlangeCad(plain, p2, rect, 1, false, -1);
    EXPECT_TRUE(casings(plain, 1).isEmpty());
    // A framed damper of no size adds nothing.
    p1->m_serranda.dimB = 0;
    infoPannelliSezione none;
    b8->AddSerrandeFlangeCad(none, p1, rect, 1, false, -1);
    EXPECT_TRUE(none.oggettiCad.isEmpty());
}

TEST_F(MixingDamperRecordsTest, TheProductionPassPlacesEachDamperOnItsWall)
{
    // A two-damper box opening its row: its own front damper on the end
    // wall at the row's start, the partner's on the top wall from its first
    // Y position, then on the bottom wall with the frame of a bottom damper.
    unit->m_cassaSerranda = 160;
    OptionValues[QStringLiteral("CASSASERRANDA")] = 160;
    CCamereMiscela *b = box(7);
    addNeighbour(10, 600);
    renumber();
    b->SetValAccessorio(26, 63);
    b->SetValAccessorio(21, 491);
    CCamereMiscela *p = b->Partner1();
    p->SetValAccessorio(41, 93);
    p->m_serranda.dimB = 500;
    p->m_serranda.dimH = 300;
    p->m_serranda.posY = {120};
    b->m_serranda.dimB = 600;
    b->m_serranda.dimH = 400;
    b->m_serranda.posY = {70};
    const double po = unit->GetProfileOffset();
    const double T = unit->GetPanelThickness2x(-1) / 2;
    infoPannelliSezione m;
    m.lunghezza = 0;
    b->CalcFlangeConn(m);
    // The own damper in the end wall at the row's start: its rectangle the
    // casing depth before the box, at its first Y position.
    EXPECT_EQ(b->m_serranda.dwgX1, po - 160);
    EXPECT_EQ(b->m_serranda.dwgX2, 160);
    EXPECT_EQ(b->m_serranda.dwgY1, 70 + po);
    EXPECT_EQ(b->m_serranda.dwgY2, 470 + po);
    EXPECT_EQ(b->m_dFineCassa, 0) << "the row does not end at the box";
    // The partner on the top wall from its first Y position, at the box's height.
    EXPECT_EQ(p->m_serranda.dwgX1, po + 120);
    EXPECT_EQ(p->m_serranda.dwgY1, b->GetAltezza());
    EXPECT_EQ(p->m_serranda.dwgY2, b->GetAltezza() + 160);

    // On the bottom wall: the roof routine at the frame height of a bottom damper.
    p->SetValAccessorio(41, 3004);
    infoPannelliSezione bottom;
    b->CalcFlangeConn(bottom);
    EXPECT_EQ(p->m_serranda.dwgY1, T - 160);

    // A side-wall damper starts at the module's start offset.
    p->SetValAccessorio(41, 94);
    infoPannelliSezione sideWall;
    sideWall.lunghezza = 250;
    b->CalcFlangeConn(sideWall);
    const double along = p->m_serranda.lungoY ? p->m_serranda.posY.first() : p->m_serranda.posX.first();
    EXPECT_EQ(p->m_serranda.dwgX1, po + 250 + along);

    // At the end of the row an unframed front damper leaves the casing
    // allowance behind it and stands in the far end wall.
    unit->RemoveAllSezioni();
    addNeighbour(10, 600);
    CCamereMiscela *last = box(7);
    renumber();
    last->SetValAccessorio(26, 63);
    last->SetValAccessorio(21, 491);
    last->Partner1()->SetValAccessorio(41, 0);
    ASSERT_TRUE(last->IsRowEnd());
    infoPannelliSezione end;
    last->CalcFlangeConn(end);
    EXPECT_TRUE(std::any_of(end.oggettiCad.begin(), end.oggettiCad.end(), [](const infoOggettiCad &o) {
        return o.layer == QStringLiteral("SERRANDE") && o.vista == 2;
    }));
    EXPECT_EQ(last->m_dFineCassa, 160);
}

} // namespace
