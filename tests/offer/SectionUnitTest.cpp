// How a section inside a COffer reaches its unit: the formula evaluator's
// view of the section and its neighbours, the unit extras of the section
// parameters and prices, and the damper rules.

#include "UnitTestSections.h"

#include "calc/FormulaContext.h"
#include "core/Options.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectDampersUnit.h"
#include "sections/framework/SectRecords.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

using namespace unittest;

namespace {

// Builds small units of PlainSect sections and checks that a question put to a section is answered
// by the COffer that contains it. The questions go through EvalFormula and GetParametro, or
// through the interfaces reached from the section: UnitAccess, UnitExtras and DamperUnitAccess.
// The fixture's sections are numbered once all have been appended, because neighbours and widths
// are found by position. The option table outlives a single test, so a test that sets an option
// removes it again at its end.
struct SectionInUnit : ::testing::Test {
    void SetUp() override
    {
        before = append<PlainSect>(unit, 10);
        section = append<PlainSect>(unit, 8);
        after = append<PlainSect>(unit, 21);
        // The numbering starts at 1, so the middle section, code 8, is at position 2.
        unit.RenumSection(false);
    }
    COffer unit;
    PlainSect *before = nullptr;
    PlainSect *section = nullptr;
    PlainSect *after = nullptr;
};

// The evaluator and the sections share one bill element record.
static_assert(std::is_same_v<elemdistbase, qv::records::elemdistbase>);
// Comparing the type of the member pointer makes the build fail if the evaluator goes back to a
// record of its own, before any field could get lost in a conversion.
static_assert(std::is_same_v<decltype(&CFormulaSection::AddElementoDistinta),
                             void (CFormulaSection::*)(const qv::records::elemdistbase &)>);

} // namespace

TEST_F(SectionInUnit, SectionFormulaSeesItsNeighbours)
{
    // The argument is an offset from the asking section: from the middle one, 1 gives code 21 and
    // -1 gives code 10. A leading equals sign makes no difference.
    EXPECT_DOUBLE_EQ(section->EvalFormula(QStringLiteral("TIPOSECT(1)")), 21);
    EXPECT_DOUBLE_EQ(section->EvalFormula(QStringLiteral("=TIPOSECT(-1)")), 10);
    EXPECT_DOUBLE_EQ(before->EvalFormula(QStringLiteral("TIPOSECT(1)")), 8);
    // A section without a unit has no neighbour.
    PlainSect alone(8);
    EXPECT_DOUBLE_EQ(alone.EvalFormula(QStringLiteral("TIPOSECT(1)")), 0);
}

TEST_F(SectionInUnit, EvaluatorElementKeepsEveryField)
{
    qv::UnitAccess *access = section->Unit();
    ASSERT_NE(access, nullptr);
    elemdistbase e(QStringLiteral("GR0"), 123, 356003, QStringLiteral("t"), 8, 77, QStringLiteral("grille"), 2.0,
                   QStringLiteral("N."), Currency(85, 5000), QStringLiteral("ART"), QStringLiteral("box"),
                   QStringLiteral("GRIGLIA"), 2);
    // These two are set separately from the constructor call, with values that would show it if
    // only the constructor's fields were carried over.
    e.molt = 1.25;
    e.flag = 7;
    // WithFormulaSection passes on what the callback returns, so 1.0 shows that it ran with a view
    // and -1.0 that the view was null. An ASSERT would not compile in a callback that returns a
    // value, hence the explicit check.
    const double r = access->WithFormulaSection(section, [&](CFormulaSection *view) {
        EXPECT_NE(view, nullptr);
        if (!view)
            return -1.0;
        EXPECT_EQ(view->GetPosizione(), 2);
        view->AddElementoDistinta(e);
        return 1.0;
    });
    EXPECT_EQ(r, 1.0);
    // The element added through the view lands in the list of the section it was opened for, and
    // the neighbour's list stays empty.
    ASSERT_EQ(section->m_aDistinta.size(), 1);
    const elemdistbase &got = section->m_aDistinta.at(0);
    EXPECT_EQ(got.gruppo, QStringLiteral("GR0"));
    EXPECT_EQ(got.codice, QStringLiteral("GRIGLIA"));
    EXPECT_EQ(got.codArt, QStringLiteral("ART"));
    EXPECT_EQ(got.prezzo, Currency(85, 5000));
    EXPECT_EQ(got.molt, 1.25);
    EXPECT_EQ(got.flag, 7);
    EXPECT_EQ(got.posSezione, 2);
    EXPECT_EQ(got.idRiga, 77);
    EXPECT_TRUE(before->m_aDistinta.isEmpty());
}

// Sections of two units asked in turn answer each from its own unit, and
// so does a section of a unit made where a removed one stood.
TEST_F(SectionInUnit, ExtrasAnswerFromTheSectionsOwnUnit)
{
    unit.IDOffer = 12;
    COffer other;
    other.IDOffer = 34;
    PlainSect *there = append<PlainSect>(other, 8);
    other.RenumSection(false);
    // Asking the two in turn, twice over, would expose an answer remembered from the unit asked
    // last. The lower-case name shows that case does not matter.
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(section->GetParametro(QStringLiteral("IDOFFER")), 12);
        EXPECT_DOUBLE_EQ(there->GetParametro(QStringLiteral("idoffer")), 34);
    }
    for (int id = 100; id < 103; ++id) {
        // The unit is destroyed at the end of each round, so the next one may get the same
        // address. An answer remembered by address would then give 100 where 101 is expected.
        auto made = std::make_unique<COffer>();
        made->IDOffer = id;
        PlainSect *s = append<PlainSect>(*made, 8);
        made->RenumSection(false);
        EXPECT_DOUBLE_EQ(s->GetParametro(QStringLiteral("IDOFFER")), id);
        EXPECT_EQ(qv::unitExtrasOf(s)->GetIdOffer(), id);
    }
}

TEST_F(SectionInUnit, ExtrasAnswerFromTheUnit)
{
    unit.IDOffer = 12;
    unit.IDOfferRighe = 34;
    unit.Velgas = 2.5;
    unit.ESECUZIONE = 2;
    unit.Verticale = true;
    unit.TIPOBATTERIA = 4;
    unit.latoattacchi = 1;
    unit.m_lenPorta1 = 450;
    qv::UnitExtras *ex = qv::unitExtrasOf(section);
    ASSERT_NE(ex, nullptr);
    EXPECT_EQ(ex->GetIdOffer(), 12);
    EXPECT_EQ(ex->GetIdOfferRighe(), 34);
    EXPECT_EQ(ex->GetEsecuzione(), 2);
    EXPECT_TRUE(ex->IsVerticale());
    EXPECT_EQ(ex->GetLatoAttacchi(), 1);
    EXPECT_EQ(ex->GetLenPorta1(), 450);
    EXPECT_DOUBLE_EQ(ex->GetVelocitaAt(99), unit.GetVelocitaAt(99));
    // Position 99 lies beyond the three sections, and the answer is then the unit's own Velgas.
    EXPECT_DOUBLE_EQ(ex->GetVelocitaAt(99), 2.5);
    EXPECT_EQ(ex->GetPosRipresa(), unit.PosRipresa);
    // A unit variable reaches the section's parameters and formulas.
    EXPECT_DOUBLE_EQ(ex->GetVariableValue(QStringLiteral("NTUBI")), 4);
    // The name between the @ signs is replaced by the unit's value: TIPOBATTERIA is 4, so the
    // formula gives 4 * 2 = 8.
    EXPECT_DOUBLE_EQ(section->EvalFormula(QStringLiteral("@NTUBI@*2")), 8);
    ex->AddElemDistBase(elemdistbase());
    // An element added through the extras goes to the unit's own list, not to that of the section.
    EXPECT_EQ(unit.m_distinta.size(), 1);
    // What the unit does not know yet keeps the "not available" answer.
    int w = 600, h = 400, count = 0;
    double weight = 0, factor = 0;
    qint16 value = 0;
    // A price below zero is the "not available" answer, so a caller has to test for it before
    // adding the price to anything.
    EXPECT_LT(ex->GetPrezzoCameraMiscela(w, h, 0, 0, count, weight, factor, value), Currency());
}

TEST_F(SectionInUnit, DamperRulesAnswerFromTheUnit)
{
    OptionValues.insert(QStringLiteral("MAXRAPPSERR"), 2.5);
    OptionValues.insert(QStringLiteral("STEPLUNGSERR"), 50);
    COffer other;
    auto *s = append<PlainSect>(other, 8);
    other.FIANCO = 1;
    other.Serie = 3;
    qv::DamperUnitAccess *d = qv::damperAccess(s->Unit());
    ASSERT_NE(d, nullptr);
    EXPECT_DOUBLE_EQ(d->GetParametriSerrande().maxRapporto, 2.5);
    EXPECT_EQ(d->GetParametriSerrande().passoLunghezza, 50);
    EXPECT_TRUE(d->IsFianco());
    EXPECT_EQ(d->GetSerieProfilo(), 3);
    EXPECT_EQ(d->GetPosRipresa(), other.PosRipresa);
    EXPECT_DOUBLE_EQ(d->GetTotalOuterBase(), other.GetTotalOuterBase());
    // The table of limits may be empty, and callers have to be ready for that.
    EXPECT_TRUE(d->GetLimitiSerrande().isEmpty());
    OptionValues.remove(QStringLiteral("MAXRAPPSERR"));
    OptionValues.remove(QStringLiteral("STEPLUNGSERR"));
}

TEST(OfferBranchWidth, NetWidthFollowsTheReturnBranch)
{
    OptionValues.insert(QStringLiteral("DIMINTERNEDABATTERIA"), 1);
    COffer unit;
    unit.Base = 1400;
    // The two branches differ in width so that the result shows which of them was used.
    unit.Baserip = 1000;
    unit.m_spessorePannello = 50;
    unit.m_profilo0 = 30;
    unit.m_profilo2 = 12;
    append<PlainSect>(unit, 10);
    append<PlainSect>(unit, 8);
    append<PlainSect>(unit, 21);
    unit.RenumSection(false);
    // Position 1 takes the return width of 1000, position 3 the main width of 1400. Panels and
    // profiles reduce both by the same amount, so the difference is -400 whatever the thicknesses
    // are.
    unit.PosRipresa = 1;
    // Position 1 stands before the joining section (index 1): the return width.
    EXPECT_EQ(unit.GetNetBaseAt(1) - unit.GetNetBaseAt(3), 1000 - 1400);
    // The joining section itself already has the main width, and so does a position beyond the
    // last section.
    EXPECT_EQ(unit.GetNetBaseAt(2), unit.GetNetBaseAt(99));
    // Stacked in one casing: both levels its one width.
    unit.m_bLivelloSuperiore = true;
    EXPECT_EQ(unit.GetNetBaseAt(1), unit.GetNetBaseAt(3));
    OptionValues.remove(QStringLiteral("DIMINTERNEDABATTERIA"));
}
