// The mixing box's dimensions on the sample installation: its length with
// the inspection door and the length step, the heights of a three-damper box
// in an upright unit, the length its partners take, the one-piece code, where
// a transport module ends, the free sides and the walls of the damper places.

#include "KindsFixture.h"

#include "sections/mixing/CamereMiscela.h"

namespace {

using kindstest::KindsTest;
using kindstest::Neighbour;

class MixingGeometryTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->Portata = 3000;
        unit->Portatarip = 2500;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->m_profilo0 = 40;   // profile offset
        unit->m_profilo2 = 50;   // profile value
        unit->m_spessorePannello = 25;
        unit->m_lenPorta1 = 700;
        unit->m_lenPorta2 = 900;
        unit->m_maxLenModulo = 2500;
        OptionValues.remove(QStringLiteral("STEPLEN"));
    }
    // A box of the kind, placed after the sections already in the unit and
    // given its catalogue length for size key 3 (630 mm for kinds 6, 7, 8).
    CCamereMiscela *box(int kind)
    {
        auto *b = add<CCamereMiscela>(kind);
        renumber();
        b->CalcLunghezza(3);
        return b;
    }
    Neighbour *plain(int length = 400) { return addNeighbour(12, length); }
};

TEST_F(MixingGeometryTest, LengthWithTheInspectionDoorByDamperPlace)
{
    // Catalogue length 630. A door lengthens the box to LENPORTA1 (700) and,
    // when it is exactly that, adds the profile value (50). A top-wall box of
    // the supply level of a two-level unit takes a door as wide as its damper
    // (250 mm): 250 + 50.
    const struct {
        int place;      // accessory 26
        bool upper;     // the unit has upper-level sections
        int next;       // type of the section after the box (0: none)
        int length;
    } cases[] = {
        {63, false, 12, 630},   // end wall: never lengthened
        {62, false, 12, 630},   // inspection side: no door
        {3112, false, 12, 750}, // opposite side, plain neighbour: door
        {3112, false, 21, 630}, // ... a fan next: no door
        {61, false, 12, 750},   // top wall at the start of its module, plain neighbour
        {61, true, 12, 300},    // top wall, supply level of a two-level unit
    };
    for (const auto &c : cases) {
        unit->RemoveAllSezioni();
        CCamereMiscela *b = box(6);
        b->SetValAccessorio(26, c.place);
        if (c.next)
            addNeighbour(c.next, 400);
        if (c.upper)
            addNeighbour(12, 400)->m_bSopra = 1; // a section of the upper level
        renumber();
        ASSERT_EQ(unit->m_bLivelloSuperiore, c.upper);
        b->CheckDimensioni(false);
        b->m_serranda.dimH = 250; // the fixed damper height of size key 3
        EXPECT_EQ(b->GetLunghezza(), c.length) << c.place << " " << c.upper << " " << c.next;
        if (c.place == 61 && c.upper) {
            EXPECT_EQ(b->m_dLargPorta, 250);
        }
        EXPECT_EQ(b->m_bConPorta != 0, c.length != 630) << c.place;
    }
}

TEST_F(MixingGeometryTest, LengthStepAndTheJunctionOfAnUprightUnit)
{
    // With STEPLEN absent the length rounds up to a multiple of 10: a door
    // module of 1184 + 50 = 1234 mm becomes 1240; 1190 + 50 stays 1240.
    for (const auto &c : {std::pair{1184, 1240}, std::pair{1190, 1240}}) {
        unit->RemoveAllSezioni();
        unit->m_lenPorta1 = qint16(c.first);
        CCamereMiscela *b = box(7);
        b->SetValAccessorio(26, 63);
        b->Partner1()->SetValAccessorio(41, 229);
        plain();
        renumber();
        EXPECT_EQ(b->GetLunghezza(), c.second) << c.first;
    }
    OptionValues.insert(QStringLiteral("STEPLEN"), 100);
    EXPECT_EQ(unit->GetSezione(0)->GetLunghezza(), 1300);
    OptionValues.remove(QStringLiteral("STEPLEN"));

    // A three-damper box followed by a junction and a plain section: in an
    // upright unit the door module takes no profile value.
    unit->m_lenPorta1 = 700;
    for (const bool upright : {false, true}) {
        unit->RemoveAllSezioni();
        unit->Verticale = upright;
        CCamereMiscela *b = box(8);
        b->SetValAccessorio(41, 229);
        b->Partner2()->SetValAccessorio(41, 229);
        addNeighbour(25, 0);
        plain();
        renumber();
        EXPECT_EQ(b->GetLunghezza(), upright ? 700 : 750) << upright;
    }
}

TEST_F(MixingGeometryTest, HeightsOfAThreeDamperBoxInAnUprightUnit)
{
    unit->Verticale = true;
    CCamereMiscela *b = box(8);
    const int supply = unit->GetAltezzaAt(99);
    const int ret = unit->GetAltezzaAt(-1);
    ASSERT_GT(supply, 0);
    // Both branches and four panel thicknesses (25 mm each).
    EXPECT_EQ(b->GetAltezza(), supply + ret + 100);
    // Side by side: the supply height and two panel thicknesses.
    unit->FIANCO = 1;
    EXPECT_EQ(b->GetAltezza(), supply + 50);
    unit->FIANCO = 0;
    // Taller than the one-piece limit: the outer height is the supply part's.
    unit->m_altMonoblocco3Serr = supply + ret + 99;
    EXPECT_EQ(b->GetOuterHeight(), supply + 50);
    unit->m_altMonoblocco3Serr = supply + ret + 100;
    EXPECT_EQ(b->GetOuterHeight(), supply + ret + 100);
    unit->m_tipoDivisione3Serr = 1;
    EXPECT_EQ(b->GetOuterHeight(), supply + 50);
    // Division 2: the box's own net height is the return branch's.
    unit->m_tipoDivisione3Serr = 2;
    b->SetValAccessorio(41, 229);
    EXPECT_EQ(b->GetNetAltezza(), unit->GetNetAltezzaAt(-1));
    b->SetValAccessorio(41, 93);
    EXPECT_EQ(b->GetNetAltezza(), unit->GetNetAltezzaAt(b->m_nPosizione));
}

TEST_F(MixingGeometryTest, PartnerLengthAndPanelLengthOfAThreeDamperBox)
{
    CCamereMiscela *b = box(8);
    b->SetValAccessorio(41, 229);
    ASSERT_EQ(b->GetLunghezza(), 630);
    b->m_serranda.dimH = 250;
    b->m_serranda.dimB = 600;
    // Within the module limit: the panel is the box; the partner's part is
    // the panel less the profile offset (40) and the rest less the offset.
    EXPECT_EQ(b->GetPanelLength(), 630);
    EXPECT_EQ(b->GetHeightPartner(), 590);
    EXPECT_EQ(b->GetLenPartner(), 0);
    // Horizontal three-damper boxes: the damper height, rounded to 10 mm,
    // plus the offset; with MODRIC3SERRORIZ 0 the unit's minimum panel (120)
    // takes the place of the rounding.
    OptionValues.insert(QStringLiteral("TIPO3SERRORIZ"), 1);
    b->m_serranda.dimH = 254;
    EXPECT_EQ(b->GetPanelLength(), 290);
    unit->m_pannMinimo = 120;
    OptionValues.insert(QStringLiteral("MODRIC3SERRORIZ"), 0);
    EXPECT_EQ(b->GetPanelLength(), 254 + 120 + 40);
    EXPECT_EQ(b->GetHeightPartner(), 254 + 120);
    EXPECT_EQ(b->GetLenPartner(), 630 - 374 - 40);
    // A side-wall damper turned along the wall takes its width.
    b->SetValAccessorio(41, 94);
    b->m_serranda.lungoY = true;
    EXPECT_EQ(b->GetPanelLength(), 600 + 120 + 40);

    // A single damper box on the inspection side: half its length when it
    // is longer than the module limit.
    CCamereMiscela *b6 = box(6);
    b6->SetValAccessorio(26, 62);
    EXPECT_EQ(b6->GetLenPartner(), 630);
    unit->m_maxLenModulo = 600;
    EXPECT_EQ(b6->GetLenPartner(), 315);
    EXPECT_EQ(b6->GetHeightPartner(), 315);
}

TEST_F(MixingGeometryTest, OnePieceCodeOfAThreeDamperBox)
{
    CCamereMiscela *b = box(8);
    const int h = b->GetAltezza();
    ASSERT_GT(h, 0);
    const struct {
        double limit;
        int division;
        bool upright;
        int maxLen;
        int code;
    } cases[] = {
        {double(h), 0, false, 2500, 1},     // height equal to the limit: one piece
        {double(h) - 1, 0, false, 2500, 0}, // taller: two pieces
        {double(h), 1, true, 2500, 0},      // divided upright unit
        {double(h), 0, false, 600, 0},      // longer than a module
    };
    for (const auto &c : cases) {
        unit->m_altMonoblocco3Serr = c.limit;
        unit->m_tipoDivisione3Serr = qint16(c.division);
        unit->Verticale = c.upright;
        unit->m_maxLenModulo = c.maxLen;
        EXPECT_EQ(b->GetMonoblocco(), c.code) << c.limit << " " << c.division << " " << c.upright << " " << c.maxLen;
    }
}

TEST_F(MixingGeometryTest, WhereATransportModuleEnds)
{
    CCamereMiscela *b7 = box(7);
    CCamereMiscela *b8 = box(8);
    Neighbour *last = plain();
    renumber();
    (void)last;
    // Kind 7 (next: the kind-8 box): beyond the limit and with more than
    // seven sections counted.
    EXPECT_FALSE(b7->IsModuleEnd(2400, 9));
    EXPECT_FALSE(b7->IsModuleEnd(2600, 7));
    EXPECT_TRUE(b7->IsModuleEnd(2600, 8));
    // Kind 8 (next: a plain section): beyond the limit, or in an upright unit.
    EXPECT_FALSE(b8->IsModuleEnd(2400, 1));
    EXPECT_TRUE(b8->IsModuleEnd(2600, 1));
    unit->Verticale = true;
    EXPECT_TRUE(b8->IsModuleEnd(100, 1));
    // The last section of the unit ends nothing.
    unit->RemoveAllSezioni();
    unit->Verticale = false;
    CCamereMiscela *alone = box(6);
    EXPECT_FALSE(alone->IsModuleEnd(9000, 9));
}

TEST_F(MixingGeometryTest, FreeSidesAndWallsOfTheDamperPlaces)
{
    CCamereMiscela *b6 = box(6);
    plain();
    renumber();
    const bool clear[6] = {false, false, false, false, false, false};
    const bool side0[6] = {true, false, false, false, false, false};
    b6->SetValAccessorio(26, 816);
    EXPECT_FALSE(b6->IsSideFree(0, clear)); // the end wall at the row start carries the damper
    EXPECT_TRUE(b6->IsSideFree(2, clear));
    EXPECT_FALSE(b6->IsSideFree(0, side0));
    b6->SetValAccessorio(26, 63);
    EXPECT_TRUE(b6->IsSideFree(0, clear));

    // Walls by place; the side walls follow the inspection side.
    const struct {
        int place, inspection, wall;
    } walls[] = {
        {61, 0, 4}, {93, 1, 4}, {1063, 0, 5}, {3004, 0, 5}, {62, 1, 1}, {62, 0, 3},
        {94, 0, 3}, {3112, 1, 3}, {3117, 0, 1}, {63, 0, 0}, {229, 0, 0}, {7, 0, -1},
    };
    for (const auto &w : walls) {
        unit->latoispezione = w.inspection;
        EXPECT_EQ(b6->wallOf(w.place), w.wall) << w.place << " " << w.inspection;
    }
    // The end wall of the unit's last section, or at position 1 of an upright unit, is wall 2.
    CCamereMiscela *tail = box(6);
    EXPECT_EQ(tail->wallOf(816), 2);
    unit->Verticale = true;
    EXPECT_EQ(b6->wallOf(63), 2);

    // A three-damper box: side 0 is not free in an upright unit.
    CCamereMiscela *b8 = box(8);
    EXPECT_FALSE(b8->IsSideFree(0, clear));
    EXPECT_TRUE(b8->IsSideFree(1, side0));
    unit->Verticale = false;
    EXPECT_TRUE(b8->IsSideFree(0, side0));

    // No omega profile, and an end-wall box at the start of an upright unit
    // opens 600 mm further out.
    unit->Verticale = true;
    QRectF r(100, 0, 500, 400);
    b6->SetValAccessorio(26, 63);
    b6->AdjustOpening(r, 0);
    EXPECT_EQ(r.left(), -500);
    EXPECT_EQ(b6->GetMixingMode(), 1);
    b6->SetValAccessorio(21, 492);
    EXPECT_EQ(b6->GetMixingMode(), 2);
}

} // namespace
