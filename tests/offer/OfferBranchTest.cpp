// Branch geometry of a unit: neighbours on a level, the supply/return rule,
// sizes and air flows at a position, return-branch heights, module order,
// section predicates and unit formulas.

#include "UnitTestSections.h"

#include "core/Options.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace unittest;

// Builds small units from stub sections and checks what the unit derives from their order. Most
// tests append sections, set the level flag and call RenumSection, which finds the joining section
// and the row limits that the later queries rest on. Positions in the queries count from 1 while
// GetSezione and PosRipresa count from 0, and positions such as -1, -2 and 99 name a branch rather
// than a section. OptionValues is shared by the tests, so a test that sets an option removes it at
// its end.
TEST(OfferBranch, EmptyUnitGivesNoSectionAndSupplyValues)
{
    COffer unit;
    unit.Portata = 5000;
    unit.Portatarip = 4000;
    for (int i : {-2, -1, 0, 1, 5})
        EXPECT_EQ(unit.GetSezione(i), nullptr) << i;
    // Selector 2 reads the air flow. With no section at all, even position -1 gives the supply's
    // 5000 and not the return's 4000; an unknown selector such as 7 gives 0.
    for (int p : {-1, 0, 1, 3, 99})
        EXPECT_DOUBLE_EQ(unit.GetBranchValue(2, p), 5000) << p;
    EXPECT_DOUBLE_EQ(unit.GetBranchValue(7, 1), 0);
    EXPECT_EQ(unit.FindSezioneAfter(1, 1), nullptr);
    EXPECT_EQ(unit.FindSezioneBefore(1, 1), nullptr);
    EXPECT_EQ(unit.FindFanBefore(1), nullptr);
}

TEST(OfferBranch, GetSezioneSpecialIndexes)
{
    COffer unit;
    CBaseSect *a = append<PlainSect>(unit, 10);
    append<PlainSect>(unit, 11);
    CBaseSect *c = append<PlainSect>(unit, 21);
    // The negative indexes are not counted back from the end: -1 is the last section and -2 the
    // first, so -3 has no meaning and gives null.
    EXPECT_EQ(unit.GetSezione(-1), c);
    EXPECT_EQ(unit.GetSezione(-2), a);
    EXPECT_EQ(unit.GetSezione(3), nullptr);
    EXPECT_EQ(unit.GetSezione(-3), nullptr);

    auto *replacement = new PlainSect(12);
    // The index counts from 0 and the new section is numbered at once, without RenumSection: index
    // 1 gives position 2.
    unit.ReplaceSezione(1, replacement);
    EXPECT_EQ(unit.GetSezione(1), replacement);
    EXPECT_EQ(replacement->m_nPosizione, 2);
    unit.ReplaceSezione(7, replacement); // outside the row: nothing
    EXPECT_EQ(unit.GetNumSezioni(), 3);
}

TEST(OfferBranch, BranchIndicatorAroundTheMixingBox)
{
    COffer unit;
    append<PlainSect>(unit, 10);
    append<PlainSect>(unit, 21);
    append<PlainSect>(unit, 8);
    append<PlainSect>(unit, 3);
    unit.RenumSection(false);
    ASSERT_EQ(unit.PosRipresa, 2);
    // Selector 5 tells the branch: 1 for return, 0 for supply. The box at position 3 already
    // counts as supply, so only the two sections before it give 1.
    const double plain[] = {1, 1, 0, 0};
    for (int p = 1; p <= 4; ++p)
        EXPECT_DOUBLE_EQ(unit.GetBranchValue(5, p), plain[p - 1]) << p;
    // -1 asks for the return branch and 99 for the supply branch, whatever sections the unit
    // holds.
    EXPECT_DOUBLE_EQ(unit.GetBranchValue(5, -1), 1);
    EXPECT_DOUBLE_EQ(unit.GetBranchValue(5, 99), 0);

    // The inversion swaps the answer for each real position, giving 0, 0, 1, 1.
    unit.INVERTIMANDATA = true;
    for (int p = 1; p <= 4; ++p)
        EXPECT_DOUBLE_EQ(unit.GetBranchValue(5, p), 1 - plain[p - 1]) << p;
}

TEST(OfferBranch, SpecialJoiningSectionsAndLevels)
{
    // A vertical wheel as joining section: the sections before it on the
    // lower level carry supply air unless the unit is vertical.
    COffer unit;
    // The upright wheel at index 1 becomes the joining section. Position 1 before it would be
    // return under the ordinary rule; here it is supply until Verticale is set.
    append<PlainSect>(unit, 10);
    append<Wheel>(unit, false);
    append<PlainSect>(unit, 21);
    append<PlainSect>(unit, 10)->m_bSopra = 1;
    unit.RenumSection(false);
    ASSERT_EQ(unit.PosRipresa, 1);
    EXPECT_DOUBLE_EQ(unit.GetBranchValue(5, 1), 0);
    unit.Verticale = true;
    EXPECT_DOUBLE_EQ(unit.GetBranchValue(5, 1), 1);
    EXPECT_DOUBLE_EQ(unit.GetBranchValue(5, 4), 1); // upper level after the joining section

    // A horizontal wheel is the ordinary case.
    COffer plain;
    append<PlainSect>(plain, 10);
    append<Wheel>(plain, true);
    plain.RenumSection(false);
    EXPECT_DOUBLE_EQ(plain.GetBranchValue(5, 1), 1);

    // A plate exchanger with accessory 186 = 500 is special too.
    COffer plate;
    append<PlainSect>(plate, 10);
    // The accessory alone changes the rule: with it, position 1 before the plate gives 0, where
    // the horizontal wheel above gives 1.
    append<AccSect>(plate, 22)->acc.insert(186, 500);
    plate.RenumSection(false);
    EXPECT_DOUBLE_EQ(plate.GetBranchValue(5, 1), 0);
}

TEST(OfferBranch, AirFlowsAndSizesByBranch)
{
    COffer unit;
    unit.Portata = 10000;
    unit.Portatarip = 8000;
    unit.Velgas = 2.5;
    unit.m_velRipresa = 2.1;
    unit.Altezza = 1200;
    unit.AltezzaRip = 900;
    unit.ALTEZZA2 = 1100;
    unit.Alt1 = 1000;
    unit.Alt1Rip = 700;
    unit.Base = 1400;
    unit.BASE2 = 1300;
    unit.Baserip = 1000;
    append<PlainSect>(unit, 10);
    append<PlainSect>(unit, 8);
    append<PlainSect>(unit, 21);
    unit.RenumSection(false);

    // With this option at 1 the sizes come from Altezza, Alt1 and Base. The differing values given
    // to each field above show which one was read.
    OptionValues.insert(QStringLiteral("DIMINTERNEDABATTERIA"), 1);
    // Position 1 lies before the box and takes the return flow; 3 lies after it and takes the
    // supply flow. 99 and -2 name the branches directly.
    EXPECT_EQ(unit.GetPortataAt(1), 8000);
    EXPECT_EQ(unit.GetPortataAt(3), 10000);
    EXPECT_EQ(unit.GetPortataAt(99), 10000);
    EXPECT_EQ(unit.GetPortataAt(-2), 8000);
    EXPECT_DOUBLE_EQ(unit.GetVelocitaAt(1), 2.1);
    EXPECT_EQ(unit.GetAltezzaAt(3), 1200);
    EXPECT_EQ(unit.GetAltezzaSect(1), 900);
    EXPECT_EQ(unit.GetAlt1At(-1), 700);
    // Widths take the branch of their 1-based position like the other sizes.
    EXPECT_EQ(unit.GetBaseAt(1), 1000);
    // The box itself takes the supply width, in line with the branch indicator, which counts the
    // joining section as supply.
    EXPECT_EQ(unit.GetBaseAt(2), 1400);
    EXPECT_EQ(unit.GetBaseAt(3), 1400);
    EXPECT_EQ(unit.GetBaseAt(0), 1400);   // no section there: the supply width
    EXPECT_EQ(unit.GetBaseAt(-1), 1000);
    EXPECT_EQ(unit.GetBaseAt(99), 1400);
    // Two levels in one casing (stacked or upright): both take its one width.
    for (const bool upright : {false, true}) {
        // Exactly one of the two flags is set on each pass. Even -1 and position 1, which gave the
        // return width 1000 above, now give 1400.
        unit.m_bLivelloSuperiore = !upright;
        unit.Verticale = upright;
        for (int position : {1, 2, 3, 0, -1, 99})
            EXPECT_EQ(unit.GetBaseAt(position), 1400) << position << " upright " << upright;
    }
    // Both flags must go back to false, or the return width would stay out of use in the checks
    // that follow.
    unit.m_bLivelloSuperiore = false;
    unit.Verticale = false;

    // The kept sizes stand in for the supply ones while no fixed sizes apply.
    OptionValues.insert(QStringLiteral("DIMINTERNEDABATTERIA"), 0);
    // ALTEZZA2 stands in for both Altezza and Alt1, so the two heights give 1100 although Alt1 is
    // 1000; BASE2 stands in for Base. MISUREFISSATE set to 1 brings back 1200 and 1400 with the
    // option still at 0.
    EXPECT_EQ(unit.GetAltezzaAt(3), 1100);
    EXPECT_EQ(unit.GetAlt1At(99), 1100);
    EXPECT_EQ(unit.GetBaseAt(99), 1300);
    unit.MISUREFISSATE = 1;
    EXPECT_EQ(unit.GetAltezzaAt(3), 1200);
    EXPECT_EQ(unit.GetBaseAt(99), 1400);
    OptionValues.remove(QStringLiteral("DIMINTERNEDABATTERIA"));

    // The flow comes first and the position second. 99 writes Portata, while -1 and -2 both write
    // Portatarip; the call returns the flow it was given.
    unit.SetPortataAt(12000, 99);
    unit.SetPortataAt(9000, -1);
    EXPECT_EQ(unit.Portata, 12000);
    EXPECT_EQ(unit.Portatarip, 9000);
    EXPECT_EQ(unit.SetPortataAt(9500, -2), 9500);
    EXPECT_EQ(unit.Portatarip, 9500);
}

TEST(OfferBranch, WithoutReturnBranchEverySectionIsSupply)
{
    COffer unit;
    unit.Portata = 6000;
    unit.Portatarip = 3000;
    append<PlainSect>(unit, 10);
    append<PlainSect>(unit, 21);
    unit.RenumSection(false);
    for (int p : {1, 2})
        EXPECT_EQ(unit.GetPortataAt(p), 6000);
    // Without a joining section no position belongs to the return, yet -1 still reads the stored
    // return flow.
    EXPECT_EQ(unit.GetPortataAt(-1), 3000);
}

TEST(OfferBranch, NetOuterAndUsableSizes)
{
    OptionValues.insert(QStringLiteral("DIMINTERNEDABATTERIA"), 1);
    COffer unit;
    unit.Base = 1000;
    unit.Altezza = 800;
    unit.m_spessorePannello = 50;
    unit.m_profilo0 = 30;
    unit.m_profilo2 = 12;
    append<PlainSect>(unit, 10);
    // Two panels of 50 are added and two profiles of 30 taken off: 1000 + 100 - 60 = 1040. The
    // outer size adds only the panels, giving 1100. The 12 of m_profilo2 does not enter here.
    EXPECT_EQ(unit.GetNetBaseAt(99), 1000 + 100 - 60);
    EXPECT_EQ(unit.GetNetAltezzaAt(99), 800 + 100 - 60);
    EXPECT_DOUBLE_EQ(unit.GetOuterBaseAt(99), 1100);
    EXPECT_DOUBLE_EQ(unit.GetOuterAltezzaAt(99), 900);
    // This profile setting changes only the net sizes, and not alike: the width loses both panels
    // (940), the height just one of them (790). The outer width stays at 1100.
    unit.m_profilo5 = 1;
    EXPECT_EQ(unit.GetNetBaseAt(99), 1000 - 60);
    EXPECT_EQ(unit.GetNetAltezzaAt(99), 800 + 50 - 60);
    EXPECT_DOUBLE_EQ(unit.GetOuterBaseAt(99), 1100);
    unit.m_profilo5 = 0;

    // The technical compartment.
    unit.HVANO = 2100;
    // Position 555 asks for the technical compartment. HVANO answers only for some VanoTecnico
    // values: 50 gives 2100, while 3 falls back to the unit's own outer height, 800 + 100 = 900.
    unit.VanoTecnico = 50;
    EXPECT_DOUBLE_EQ(unit.GetOuterAltezzaAt(555), 2100);
    EXPECT_EQ(unit.GetNetAltezzaAt(555), 2100 - 60);
    unit.VanoTecnico = 3;
    EXPECT_DOUBLE_EQ(unit.GetOuterAltezzaAt(555), 900);

    // Construction type 1 in a stacked unit with a return branch.
    COffer stacked;
    stacked.Altezza = 800;
    stacked.AltezzaRip = 600;
    stacked.m_spessorePannello = 50;
    stacked.m_profilo0 = 30;
    stacked.m_profilo2 = 12;
    // Construction type 1 takes one profile off the outer height and, on the supply side only,
    // adds m_profilo2: 800 + 100 - 30 + 12 = 882 at position 3, but 600 + 100 - 30 = 670 at
    // position 4 on the upper return.
    stacked.m_tipoCostruzione = 1;
    stacked.AltezzaMacchina = 2000;
    stacked.EXTRAINFOMAC3 = 15;
    append<PlainSect>(stacked, 10);
    append<PlainSect>(stacked, 8);
    append<PlainSect>(stacked, 21);
    append<PlainSect>(stacked, 10)->m_bSopra = 1;
    append<PlainSect>(stacked, 21)->m_bSopra = 1;
    stacked.RenumSection(false);
    ASSERT_EQ(stacked.PosRipresa, 1);
    EXPECT_DOUBLE_EQ(stacked.GetOuterAltezzaAt(3), 800 + 100 - 30 + 12);
    EXPECT_DOUBLE_EQ(stacked.GetOuterAltezzaAt(99), 800 + 100 - 30 + 12);
    EXPECT_DOUBLE_EQ(stacked.GetOuterAltezzaAt(4), 600 + 100 - 30);
    // The return's usable height is what the machine height leaves: 2000 less the supply height
    // 800, two profiles of 30 and the extra 15, so 1125. On the supply side it is simply Altezza.
    EXPECT_EQ(stacked.GetUsableAltezzaAt(4), 2000 - 800 - 30 - 15 - 30);
    EXPECT_EQ(stacked.GetUsableAltezzaAt(-1), 2000 - 800 - 30 - 15 - 30);
    EXPECT_EQ(stacked.GetUsableAltezzaAt(3), 800);
    EXPECT_TRUE(stacked.IsRipresaSeparate() == false); // joined by a mixing box
    OptionValues.remove(QStringLiteral("DIMINTERNEDABATTERIA"));
}

TEST(OfferBranch, NeighboursThroughCompositeSections)
{
    COffer unit;
    CBaseSect *a = append<PlainSect>(unit, 10);
    auto *comp = append<Composite>(unit, 32, 3);
    CBaseSect *d = append<PlainSect>(unit, 21);
    // The first argument is the 1-based starting position, the second the number of steps, and 0
    // steps gives the starting section itself. A composite of three costs four steps: its members
    // in order, then the composite. The fan is thus five steps from the filter, not two.
    EXPECT_EQ(unit.FindSezioneAfter(1, 0), a);
    EXPECT_EQ(unit.FindSezioneAfter(1, 1), comp->Member(0));
    EXPECT_EQ(unit.FindSezioneAfter(1, 3), comp->Member(2));
    EXPECT_EQ(unit.FindSezioneAfter(1, 4), comp);
    EXPECT_EQ(unit.FindSezioneAfter(1, 5), d);
    EXPECT_EQ(unit.FindSezioneAfter(1, 6), nullptr);
    EXPECT_EQ(unit.FindSezioneAfter(4, 1), nullptr);

    // Backwards the members come last to first, but the composite itself still follows them: steps
    // 1 to 3 give members 2, 1 and 0, step 4 the composite, step 5 the filter.
    EXPECT_EQ(unit.FindSezioneBefore(3, 1), comp->Member(2));
    EXPECT_EQ(unit.FindSezioneBefore(3, 3), comp->Member(0));
    EXPECT_EQ(unit.FindSezioneBefore(3, 4), comp);
    EXPECT_EQ(unit.FindSezioneBefore(3, 5), a);
    EXPECT_EQ(unit.FindSezioneBefore(1, 1), nullptr);
}

TEST(OfferBranch, NeighboursStayOnTheirLevel)
{
    // Indexes: 0, 1 upper before the joining box; 2 lower; 3 box; 4 lower; 5, 6 upper after.
    COffer unit;
    append<PlainSect>(unit, 10)->m_bSopra = 1;
    CBaseSect *topFan = append<PlainSect>(unit, 21);
    topFan->m_bSopra = 1;
    append<PlainSect>(unit, 10);
    CBaseSect *box = append<PlainSect>(unit, 8);
    CBaseSect *lowFan = append<PlainSect>(unit, 21);
    append<PlainSect>(unit, 10)->m_bSopra = 1;
    append<PlainSect>(unit, 21)->m_bSopra = 1;
    unit.RenumSection(false);
    // These limits are indexes, not positions: the box stands at 3, the upper row before it ends
    // at 1 and the one after it starts at 5. The searches below depend on them, hence the asserts.
    ASSERT_EQ(unit.PosRipresa, 3);
    ASSERT_EQ(unit.MandataTopEnd, 1);
    ASSERT_EQ(unit.RipresaTopStart, 5);

    EXPECT_EQ(unit.FindSezioneAfter(1, 1), topFan);
    // Position 2 is the upper fan. The next upper section is at index 5, beyond the box, and
    // counts as another row.
    EXPECT_EQ(unit.FindSezioneAfter(2, 1), nullptr); // no passing to the upper sections after the box
    EXPECT_EQ(unit.FindSezioneAfter(3, 1), box);
    EXPECT_EQ(unit.FindSezioneAfter(3, 2), lowFan);
    EXPECT_EQ(unit.FindSezioneAfter(5, 1), nullptr);
    // Position 6 opens the upper row after the box, so nothing lies before it, although upper
    // sections exist ahead of the box.
    EXPECT_EQ(unit.FindSezioneBefore(6, 1), nullptr);
    EXPECT_EQ(unit.FindSezioneBefore(7, 1), unit.GetSezione(5));
    // From the lower fan, one step back is the box and two the lower filter; the lower level runs
    // on through the box, unlike the upper one.
    EXPECT_EQ(unit.FindSezioneBefore(5, 2), unit.GetSezione(2));
}

TEST(OfferBranch, FanInFront)
{
    COffer unit;
    CBaseSect *fan = append<PlainSect>(unit, 21);
    append<Plenum>(unit);
    append<Junction>(unit);
    append<PlainSect>(unit, 16);
    append<PlainSect>(unit, 10);
    append<PlainSect>(unit, 3);
    // From position 5 the search passes kind 16, the junction and the plenum and reaches the fan
    // at position 1. The section at the given position is not itself tested, so the filter at 5
    // stops only the search from 6. Positions 0 and 7 are outside the unit and give null.
    EXPECT_EQ(unit.FindFanBefore(5), fan);
    EXPECT_EQ(unit.FindFanBefore(6), nullptr); // a filter ends the search
    EXPECT_EQ(unit.FindFanBefore(1), nullptr);
    EXPECT_EQ(unit.FindFanBefore(0), nullptr);
    EXPECT_EQ(unit.FindFanBefore(7), nullptr);
}

// ---- return-branch heights ------------------------------------------------

namespace {
// An upright unit ready for CalcAltezzeRipresa, with optimisation on. Append order decides the
// branch: a coil or filter put before the box lies on the return, a coil put after it on the
// supply. RenumSection comes last because it needs the full row to place the joint. coil stays
// null when no coil kind is given, so only tests that ask for one may use it.
struct ReturnUnit {
    COffer unit;
    Coil *coil = nullptr;
    ReturnUnit(int coilType, bool coilOnReturn, int filterType = 0)
    {
        unit.OTTIMIZZAHRIPRESA = 1;
        unit.Verticale = true;
        unit.Altezza = 900;
        unit.Alt1 = 1000;
        unit.Baserip = 1000;
        unit.MAXVELAIR = 2.5;
        unit.m_spessorePannello = 50;
        unit.m_profilo0 = 30;
        unit.EXTRAYRIPRESA = 25;
        if (filterType)
            append<PlainSect>(unit, filterType);
        if (coilType && coilOnReturn)
            coil = append<Coil>(unit, coilType);
        append<PlainSect>(unit, 8);
        if (coilType && !coilOnReturn)
            coil = append<Coil>(unit, coilType);
        append<PlainSect>(unit, 21);
        unit.RenumSection(false);
    }
};
} // namespace

TEST(OfferReturnHeights, SupplyHeightsWithoutOptimisation)
{
    ReturnUnit r(3, true);
    r.unit.OTTIMIZZAHRIPRESA = 0;
    // The 1s are markers: they show that the supply heights are really written over the old return
    // heights, not merely left in place.
    r.unit.Alt1Rip = 1;
    r.unit.AltezzaRip = 1;
    EXPECT_EQ(r.unit.CalcAltezzeRipresa(nullptr), 0);
    EXPECT_EQ(r.unit.Alt1Rip, 1000);
    EXPECT_EQ(r.unit.AltezzaRip, 900);

    ReturnUnit side(3, true);
    // With FIANCO set the return height equals the supply height even though optimisation is still
    // on.
    side.unit.FIANCO = 1;
    side.unit.CalcAltezzeRipresa(nullptr);
    EXPECT_EQ(side.unit.AltezzaRip, 900);
}

TEST(OfferReturnHeights, CoilOnTheReturnLevel)
{
    ReturnUnit r(3, true);
    r.unit.Portata = 12000;
    r.unit.Portatarip = 9000;
    // 600 is too far below the required 1000, so the coil is given the new height and its rows are
    // cleared, since they no longer fit that height.
    r.coil->alt = 600;
    r.unit.CalcAltezzeRipresa(nullptr);
    // H = 9000 / (2.5 * 3600 * 1000 / 1000) * 1000 = 1000 mm: the next multiple of 40.
    EXPECT_EQ(r.unit.Alt1Rip, 1040);
    // 1040 plus 150 of allowance, less two profiles of 30, plus EXTRAYRIPRESA: 1155. The required
    // height of exactly 1000 is itself a multiple of 40 and still moves up one step.
    EXPECT_EQ(r.unit.AltezzaRip, 1040 + (100 + 50) - 60 + 25);
    EXPECT_EQ(r.coil->alt, 1040);
    EXPECT_EQ(r.coil->ranghi, 0);

    // A coil close enough to the required height keeps it; a calculated one is left alone.
    ReturnUnit near(3, true);
    near.unit.Portata = 12000;
    near.unit.Portatarip = 9000;
    // 1020 is near enough to the required 1000: height and rows both stay as they were.
    near.coil->alt = 1020;
    near.unit.CalcAltezzeRipresa(nullptr);
    EXPECT_EQ(near.coil->alt, 1020);
    EXPECT_EQ(near.coil->ranghi, 6);

    // A coil with a larger air flow sizes the branch.
    ReturnUnit big(4, true);
    big.unit.Portata = 20000;
    big.unit.Portatarip = 9000;
    // The coil's 13500 replaces the return's 9000: 13500 / 9000 * 1000 = 1500, and the next
    // multiple of 40 is 1520. With m_bStandard the allowance is 100 instead of 150, so the branch
    // height is 1585.
    big.coil->port = 13500;
    big.unit.m_bStandard = 1;
    big.unit.CalcAltezzeRipresa(big.coil);
    EXPECT_EQ(big.unit.Alt1Rip, 1520);
    EXPECT_EQ(big.unit.AltezzaRip, 1520 + 100 - 60 + 25);
    EXPECT_EQ(big.coil->alt, 1520);
}

TEST(OfferReturnHeights, ReturnFlowNearTheSupplyFlow)
{
    ReturnUnit r(3, true);
    r.unit.Portata = 12000;
    // 11500 of 12000 is about 96 %, so the heights are not worked out from the flow: the return
    // takes the supply's 1000 and 900. The zeros set below prove that both are written.
    r.unit.Portatarip = 11500;
    r.coil->alt = 500;
    r.unit.Alt1Rip = 0;
    r.unit.AltezzaRip = 0;
    r.unit.CalcAltezzeRipresa(r.coil);
    EXPECT_EQ(r.coil->alt, 1000); // the coil takes the return coil height
    EXPECT_EQ(r.unit.Alt1Rip, 1000);
    EXPECT_EQ(r.unit.AltezzaRip, 900);
}

TEST(OfferReturnHeights, WithoutCoilOnTheReturnLevel)
{
    struct Case {
        const char *name;
        int filter;
        int coil;
        int altezza;
        int portatarip;
        int alt1Rip;
        int altezzaRip;
    };
    // Each altezzaRip is a base height plus the 25 of EXTRAYRIPRESA. At 90 % flow a 900 unit comes
    // down to 600, but keeps 900 when a filter stands on the return, and a 480 unit is low enough
    // to keep its own height. At half flow the base is 600 or 450.
    const Case cases[] = {
        {"flow above 80 %", 0, 0, 900, 9000, 680, 600 + 25},
        {"flow above 80 %, return filter", 11, 0, 900, 9000, 680, 900 + 25},
        {"flow above 80 %, low unit", 0, 0, 480, 9000, 680, 480 + 25},
        {"half flow with a coil in the unit", 0, 3, 1200, 5000, 520, 600 + 25},
        {"half flow, low unit", 0, 0, 700, 5000, 520, 450 + 25},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        // The false puts the coil, if there is one, after the box, so the return level has none in
        // these cases.
        ReturnUnit r(k.coil, false, k.filter);
        r.unit.Altezza = qint16(k.altezza);
        r.unit.Portata = 10000;
        r.unit.Portatarip = k.portatarip;
        r.unit.CalcAltezzeRipresa(nullptr);
        EXPECT_EQ(r.unit.Alt1Rip, k.alt1Rip);
        EXPECT_EQ(r.unit.AltezzaRip, k.altezzaRip);
    }
}

TEST(OfferReturnHeights, NoFaceAreaGivesSupplyHeights)
{
    // Velocity and return width are divisors in the required height. When either is zero, or the
    // velocity negative, no height can be worked out and the supply heights are used.
    for (double vel : {0.0, -1.0}) {
        ReturnUnit r(3, true);
        r.unit.Portata = 12000;
        r.unit.Portatarip = 9000;
        r.unit.MAXVELAIR = vel;
        r.unit.CalcAltezzeRipresa(nullptr);
        EXPECT_EQ(r.unit.Alt1Rip, 1000);
        EXPECT_EQ(r.unit.AltezzaRip, 900);
    }
    ReturnUnit r(3, true);
    r.unit.Portata = 12000;
    r.unit.Portatarip = 9000;
    r.unit.Baserip = 0;
    r.unit.CalcAltezzeRipresa(nullptr);
    EXPECT_EQ(r.unit.AltezzaRip, 900);
}

// ---- module order ---------------------------------------------------------

TEST(OfferModules, BranchListsAndOrder)
{
    COffer unit;
    CBaseSect *ret1 = append<PlainSect>(unit, 10);
    CBaseSect *ret2 = append<PlainSect>(unit, 21);
    CBaseSect *box = append<PlainSect>(unit, 8);
    Fan *fan = append<Fan>(unit, true);
    CBaseSect *tech = append<PlainSect>(unit, 3);
    // The joint is set by hand, as RenumSection is not called here: index 2 is the box. The
    // opening flags mark the two sections on the return side.
    unit.PosRipresa = 2;
    ret1->m_bAperturaRipresa = 1;
    ret2->m_bAperturaRipresa = 1;
    // The module lists hold pointers into m_moduli, so it gets its full size before they are
    // built. Resizing it later could move the modules and leave those pointers dangling until
    // BuildModuleLists runs again.
    unit.m_moduli.resize(4);
    unit.m_moduli[0].sezioni = {ret1};
    unit.m_moduli[1].sezioni = {ret2, box};    // both sides
    unit.m_moduli[2].sezioni = {fan};
    unit.m_moduli[3].sezioni = {tech};         // the compartment
    unit.VanoTecnico = 1;
    unit.m_numVaniTecnici = 1;
    unit.BuildModuleLists();

    infoPannelliSezione *m[4];
    for (int i = 0; i < 4; ++i)
        m[i] = &unit.m_moduli[i];
    EXPECT_EQ(unit.m_moduliRamo1, (QList<infoPannelliSezione *>{m[0], m[1]}));
    EXPECT_EQ(unit.m_moduliRamo2, (QList<infoPannelliSezione *>{m[1], m[2]}));
    EXPECT_FALSE(unit.m_reverseRamo1);
    EXPECT_TRUE(unit.m_reverseRamo2);
    // The second branch is marked as reversed, so its modules m[1], m[2] are added as m[2], m[1].
    // The module holding the box belongs to both branches and therefore appears twice. The
    // compartment's module is kept out of this list and closes only the full one.
    EXPECT_EQ(unit.m_moduliOrdinati, (QList<infoPannelliSezione *>{m[0], m[1], m[2], m[1]}));
    EXPECT_EQ(unit.m_moduliOrdinatiTutti, (QList<infoPannelliSezione *>{m[0], m[1], m[2], m[1], m[3]}));

    // Without a return branch the first section of each module decides.
    unit.PosRipresa = -1;
    // An emptied module has no first section to decide by; it still stays in the first branch and
    // keeps its place in the order. Rebuilding replaces the old lists rather than adding to them.
    unit.m_moduli[2].sezioni.clear();
    unit.BuildModuleLists();
    EXPECT_EQ(unit.m_moduliRamo1, (QList<infoPannelliSezione *>{m[0], m[1], m[2]}));
    EXPECT_TRUE(unit.m_moduliRamo2.isEmpty());
    EXPECT_EQ(unit.m_moduliOrdinati, (QList<infoPannelliSezione *>{m[0], m[1], m[2]}));
    EXPECT_EQ(unit.m_moduliOrdinatiTutti.size(), 4);
}

TEST(OfferModules, ComponentPages)
{
    COffer unit;
    for (int row : {5, 25, 70}) {
        cip1 entry;
        entry.riga = row;
        entry.pagina = 9;
        unit.m_pagine.append(entry);
    }
    // The numbers are the last rows of the pages: row 5 falls within 10 and gets page 0, row 25
    // within 30 and gets page 1. Row 70 is past the last limit and keeps the 9 it was given.
    unit.AssignComponentPages({10, 30, 60});
    EXPECT_EQ(unit.m_pagine[0].pagina, 0);
    EXPECT_EQ(unit.m_pagine[1].pagina, 1);
    EXPECT_EQ(unit.m_pagine[2].pagina, 9);
}

// ---- predicates -----------------------------------------------------------

TEST(OfferPredicates, SectionKinds)
{
    // Going through the whole range also checks that kinds outside each group are turned down. For
    // coils the flag adds just kind 5.
    for (int t = 0; t <= 45; ++t) {
        PlainSect s(t);
        const bool filter = t == 9 || t == 10 || t == 11 || t == 12 || t == 14;
        EXPECT_EQ(COffer::IsFilterSection(&s), filter) << t;
        const bool plenumLike = t == 1 || t == 6 || t == 7 || t == 8 || t == 22 || t == 23 || t == 24;
        EXPECT_EQ(COffer::IsPlenumLike(&s), plenumLike) << t;
        EXPECT_EQ(COffer::IsHumidifierSection(&s), t >= 17 && t <= 19) << t;
        EXPECT_EQ(COffer::IsCoilSection(&s, false), (t >= 1 && t <= 4) || t == 29) << t;
        EXPECT_EQ(COffer::IsCoilSection(&s, true), (t >= 1 && t <= 5) || t == 29) << t;
    }
    AccSect box(6);
    // Kind 6 is plenum-like in the loop above; this accessory value takes it out of the group.
    box.acc.insert(26, 63);
    EXPECT_FALSE(COffer::IsPlenumLike(&box));
    EXPECT_FALSE(COffer::IsPlenumLike(nullptr));
    EXPECT_FALSE(COffer::IsFilterSection(nullptr));
}

TEST(OfferPredicates, CoilCasingAllowance)
{
    COffer unit;
    unit.m_spessorePannello = 50;
    PlainSect cooling(3);
    PlainSect heating(4);
    EXPECT_DOUBLE_EQ(unit.GetCoilCasingAllowance(nullptr, 5), 0);
    // The allowance is a number of panel thicknesses of 50: three without a section at 99, five
    // for the cooling coil, three for the heating coil. In a standard unit the cooling coil needs
    // just two, 100.
    EXPECT_DOUBLE_EQ(unit.GetCoilCasingAllowance(nullptr, 99), 150);
    EXPECT_DOUBLE_EQ(unit.GetCoilCasingAllowance(&cooling, 2), 250);
    EXPECT_DOUBLE_EQ(unit.GetCoilCasingAllowance(&heating, 2), 150);
    unit.m_bStandard = 1;
    EXPECT_DOUBLE_EQ(unit.GetCoilCasingAllowance(&cooling, 2), 100);
    EXPECT_DOUBLE_EQ(unit.GetPanelThicknessFor(&cooling), 100);
    EXPECT_DOUBLE_EQ(unit.GetPanelThicknessFor(nullptr), 0);
}

TEST(OfferPredicates, FirstAndLastTreatment)
{
    COffer unit;
    CBaseSect *filter = append<PlainSect>(unit, 10);
    CBaseSect *coil = append<PlainSect>(unit, 3);
    append<Junction>(unit);
    CBaseSect *humidifier = append<PlainSect>(unit, 17);
    CBaseSect *fan = append<PlainSect>(unit, 21);
    CBaseSect *topCoil = append<PlainSect>(unit, 5);
    topCoil->m_bSopra = 1;
    unit.RenumSection(false);
    // Filter, junction and fan do not count as treatments, so the coil is first although a filter
    // precedes it, and the humidifier is last although a fan follows. The fan itself gives 0. The
    // upper coil is alone on its level and is both first and last.
    EXPECT_TRUE(unit.IsPrimoTrattamento(coil));
    EXPECT_EQ(unit.IsUltimoTrattamento(coil), 0);
    EXPECT_FALSE(unit.IsPrimoTrattamento(humidifier));
    EXPECT_EQ(unit.IsUltimoTrattamento(humidifier), 1); // the upper coil is on another level
    EXPECT_TRUE(unit.IsPrimoTrattamento(topCoil));
    EXPECT_EQ(unit.IsUltimoTrattamento(topCoil), 1);
    EXPECT_FALSE(unit.IsPrimoTrattamento(filter));
    EXPECT_EQ(unit.IsUltimoTrattamento(fan), 0);
}

// ---- unit formulas ----------------------------------------------------------

TEST(OfferFormula, PlaceholdersReachTheEvaluator)
{
    COffer unit;
    ParamSect s;
    s.values.insert(QStringLiteral("ALT"), 1250);
    s.values.insert(QStringLiteral("V"), 3.0);
    s.values.insert(QStringLiteral("R"), 1.234567);
    struct Case {
        const char *formula;
        const char *text;
        double value;
    };
    // The formula is evaluated from the replaced text, so rounding to four decimals reaches the
    // result: 1.234567 counts as 1.2346. A leading equals sign is dropped, and X, which the
    // section does not hold, becomes -1.
    const Case cases[] = {
        {"@ALT@*2", "1250*2", 2500},
        {"=10+?X?", "10+-1", 9},
        {"@V@", "3", 3},
        {"@R@*1", "1.2346*1", 1.2346},
        {"@ALT@+@ALT@/@V@", "1250+1250/3", 1250 + 1250 / 3.0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.formula);
        EXPECT_NEAR(unit.EvaluateFormula(QString::fromUtf8(k.formula), &s), k.value, 1e-9);
        EXPECT_EQ(unit.m_lastFormulaText, QString::fromUtf8(k.text));
    }
    // Two cases name ALT. The last names it twice but asks the section once, so one value fills
    // both places.
    EXPECT_EQ(s.asked.value(QStringLiteral("ALT")), 2); // once per formula that names it
    EXPECT_DOUBLE_EQ(unit.EvaluateFormula(QString(), &s), 0);
}

TEST(OfferFormula, UnitVariablesWithoutSection)
{
    OptionValues.insert(QStringLiteral("DIMINTERNEDABATTERIA"), 1);
    COffer unit;
    unit.Altezza = 1250;
    unit.Base = 900;
    EXPECT_DOUBLE_EQ(unit.EvaluateFormula(QStringLiteral("@ALT@*2"), nullptr), 2500);
    EXPECT_EQ(unit.m_lastFormulaText, QStringLiteral("1250*2"));
    // Names are matched in any case, and the width 900 plus the inner height 1250 gives 2150. An
    // unknown name between @ signs counts as 0 instead of failing.
    EXPECT_DOUBLE_EQ(unit.EvaluateFormula(QStringLiteral("@base@+@ALTINT@"), nullptr), 2150);
    EXPECT_DOUBLE_EQ(unit.EvaluateFormula(QStringLiteral("@NOSUCHWORD@+1"), nullptr), 1);
    OptionValues.remove(QStringLiteral("DIMINTERNEDABATTERIA"));
}

TEST(OfferFormula, UnpairedSignsGiveTheErrorValue)
{
    COffer unit;
    ParamSect s;
    s.values.insert(QStringLiteral("ALT"), 1250);
    for (const char *formula : {"@ALT*2", "@ALT@*2+?X", "1+@"}) {
        SCOPED_TRACE(formula);
        // A new recorder on each pass keeps the count to the boxes of this formula, so exactly one
        // message per failed evaluation is checked.
        qv::MessageBoxRecorder boxes;
        EXPECT_DOUBLE_EQ(unit.EvaluateFormula(QString::fromUtf8(formula), &s), -999);
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_TRUE(boxes.texts().first().startsWith(QStringLiteral("Error evaluating variable in formula ")));
    }
    qv::MessageBoxRecorder boxes;
    unit.EvaluateFormula(QStringLiteral("@ALT@*2+?X"), &s);
    // The message shows the text as far as it was replaced: ALT already reads 1250, while the
    // unpaired ?X is still there.
    EXPECT_EQ(boxes.texts().first(), QStringLiteral("Error evaluating variable in formula 1250*2+?X"));
}

TEST(OfferFormula, TheSectionIsTheContextOfTheEvaluation)
{
    COffer unit;
    append<PlainSect>(unit, 10);
    auto *s = append<ParamSect>(unit);
    append<PlainSect>(unit, 21);
    unit.RenumSection(false);
    // The argument is an offset from the section passed in, which stands at position 2: 1 reaches
    // the fan of kind 21, -1 the filter of kind 10. Without a section there is nothing to count
    // from and the result is 0.
    EXPECT_DOUBLE_EQ(unit.EvaluateFormula(QStringLiteral("TIPOSECT(1)"), s), 21);
    EXPECT_DOUBLE_EQ(unit.EvaluateFormula(QStringLiteral("TIPOSECT(-1)"), s), 10);
    EXPECT_DOUBLE_EQ(unit.EvaluateFormula(QStringLiteral("TIPOSECT(1)"), nullptr), 0);
}

TEST(OfferBranch, RowsOfBranchesAndLevels)
{
    // Lower: 0 filter, 1 fan, 2 box (joining, inside its row), 3 coil, 4 fan;
    // upper: 5 filter, 6 fan.
    COffer unit;
    for (int t : {10, 21, 8, 3, 21})
        append<PlainSect>(unit, t);
    append<PlainSect>(unit, 10)->m_bSopra = 1;
    append<PlainSect>(unit, 21)->m_bSopra = 1;
    unit.RenumSection(false);
    // Row queries (positions): lower supply 1..2, lower return 4..5, upper return 6..7.
    EXPECT_EQ(unit.GetMandataLowerStart(), 1);
    EXPECT_EQ(unit.GetMandataLowerEnd(), 2);
    EXPECT_EQ(unit.GetRipresaLowerStart(), 4);
    EXPECT_EQ(unit.GetLowerEnd(), 5);
    EXPECT_EQ(unit.GetRipresaTopStart(), 6);
    EXPECT_EQ(unit.GetRipresaTopEnd(), 7);
    EXPECT_EQ(unit.GetMandataTopStart(), 0); // no upper supply part
    // A row starts at the lower supply start and the upper return start; the
    // lower row runs on through the box. The fans at positions 5 and 7 close
    // their rows themselves (a fan ends a row one place before its end).
    const bool starts[] = {true, false, false, false, false, true, false};
    const bool ends[] = {false, false, false, false, false, false, false};
    // Position 4, right after the box, opens the lower return row but is no general row start,
    // because the lower level runs on through the box. In the same way position 2 ends the supply
    // row without being a general row end.
    const bool returnStarts[] = {false, false, false, true, false, true, false};
    const bool supplyEnds[] = {false, true, false, false, false, false, false};
    for (int i = 0; i < 7; ++i) {
        CBaseSect *s = unit.GetSezione(i);
        EXPECT_EQ(unit.IsRowStart(s), starts[i]) << i;
        EXPECT_EQ(unit.IsRowEnd(s), ends[i]) << i;
        // The sections ask through their unit.
        EXPECT_EQ(s->IsRowStart(), starts[i]) << i;
        EXPECT_EQ(s->IsRowEnd(), ends[i]) << i;
        EXPECT_EQ(s->IsReturnRowStart(), returnStarts[i]) << i;
        EXPECT_EQ(s->IsSupplyRowEnd(), supplyEnds[i]) << i;
    }
    // A filter after the lower return fan: the row ends at position 6, and
    // the fan one place before the end ends it as well.
    auto *last = new PlainSect(10);
    // The section reaches the unit through this pointer when asked IsRowEnd below, so it is set
    // before the section goes in.
    last->m_pOffer = &unit;
    unit.InsertSezione(5, last);
    unit.RenumSection(false);
    EXPECT_EQ(unit.GetLowerEnd(), 6);
    // With the lower end now at 6, the fan at position 5 and the new filter at 6 both end the row.
    // The coil at 4 does not, so only a fan gains this from standing one place before the end.
    EXPECT_TRUE(unit.GetSezione(4)->IsRowEnd());
    EXPECT_TRUE(last->IsRowEnd());
    EXPECT_FALSE(unit.GetSezione(3)->IsRowEnd());
    EXPECT_FALSE(unit.GetSezione(7)->IsRowEnd()); // the upper fan at the end of its row
    PlainSect stranger(10);
    // A section the unit does not hold is neither a start nor an end, whatever its kind.
    EXPECT_FALSE(unit.IsRowStart(&stranger));
    EXPECT_FALSE(unit.IsRowEnd(&stranger));
}
