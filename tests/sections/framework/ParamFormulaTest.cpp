// Named parameters of a section and the evaluation of formula texts.

#include "AccessorFixture.h"

#include "platform/MessageBox.h"

using namespace qv::test;

namespace {

// A section with a drip tray of a settable length.
class TraySect : public TestSect {
public:
    using TestSect::TestSect;
    // Returned by the override below, which lets a test set the tray length directly instead of
    // deriving it from the section.
    double tray = 0;
    double GetLenBacinella() override { return tray; }
};

// Gives each queried slot a different value, so reading the wrong one shows: slot 0 answers L,
// slot 14 answers QTA (ten times as much) and slot 16 answers SC6 (half a unit more). The list has
// 20 entries so that these slots exist. dim1 and dim2 answer BASELAM and HLAM.
CQuotaLamiera part(const QString &name, const QString &quantityFormula, double first)
{
    CQuotaLamiera p;
    p.nome = name;
    p.testo28 = quantityFormula;
    p.valori = QList<double>(20, 0.0);
    p.valori[0] = first;
    p.valori[14] = first * 10;
    p.valori[16] = first + 0.5;
    p.dim1 = 700;
    p.dim2 = 350;
    return p;
}

} // namespace

TEST(ParamFormula, SeparatorPanelsByBranchWidth)
{
    ExtrasUnit unit;
    CBaseSect *s = unit.add(42);
    // In each row the panels fill the width: len1 times qta1 plus len2 equals w, as in 2 * 915 +
    // 1270 = 3100. Leftovers of 55 to 70 are reported as a length with quantity 0, while those
    // from 610 up count as one panel.
    const struct {
        double w, len1, qta1, len2, qta2;
    } cases[] = {{1524.9, 1524.9, 1, 0, 0},  {1525, 915, 1, 610, 1},   {1900, 915, 2, 70, 0},
                 {2200, 1220, 1, 980, 1},     {2500, 1220, 2, 60, 0},   {2800, 915, 3, 55, 0},
                 {3100, 915, 2, 1270, 1},     {3400, 1220, 2, 960, 1}};
    for (const auto &c : cases) {
        unit.base1 = c.w;
        EXPECT_DOUBLE_EQ(s->GetParametro(QStringLiteral("LEN1SEP")), c.len1) << c.w;
        EXPECT_DOUBLE_EQ(s->GetParametro(QStringLiteral("QTA1SEP")), c.qta1) << c.w;
        // Lower case on purpose: parameter names are matched without regard to case.
        EXPECT_DOUBLE_EQ(s->GetParametro(QStringLiteral("len2sep")), c.len2) << c.w;
        EXPECT_DOUBLE_EQ(s->GetParametro(QStringLiteral("QTA2SEP")), c.qta2) << c.w;
    }
    // One comb for each started 300 of width: 600 gives 2, 601 already 3, and a width of 0 gives
    // none.
    const struct {
        double w;
        int combs;
    } combs[] = {{600, 2}, {601, 3}, {300, 1}, {0, 0}};
    for (const auto &c : combs) {
        unit.base1 = c.w;
        EXPECT_EQ(s->GetParametro(QStringLiteral("PETTINISEP")), c.combs) << c.w;
    }
}

// With only two sections, each is missing one neighbour. A query for a neighbour that does not
// exist returns -1 rather than 0, because 0 is a valid answer, as NEXTISFAN shows for the coil.
TEST(ParamFormula, AccessoriesSeparatorAndNeighbours)
{
    ExtrasUnit unit;
    CBaseSect *coil = unit.add(3);
    CBaseSect *fan = unit.add(21);
    coil->m_nAccType = 7;
    coil->m_mapAccessori[12].value = 44;
    coil->m_mapAccessori[0].value = 5;
    EXPECT_EQ(coil->GetParametro(QStringLiteral("ACCTYPE")), 7); // not the ACC prefix
    EXPECT_EQ(coil->GetParametro(QStringLiteral("ACC12")), 44);
    EXPECT_EQ(coil->GetParametro(QStringLiteral("acc12")), 44);
    // What follows the ACC prefix is read as a number; text that is not one counts as 0 and so
    // reaches entry 0, set to 5 above.
    EXPECT_EQ(coil->GetParametro(QStringLiteral("ACCX")), 5); // accessory 0
    EXPECT_EQ(coil->GetParametro(QStringLiteral("ACC186")), 499);

    // SEPARA depends on the value chosen for accessory 68; a value outside the known groups, such
    // as 1, gives 0.
    const struct {
        int value;
        double separa;
    } seps[] = {{919, 120}, {918, 120}, {186, 160}, {604, 160}, {1, 0}};
    for (const auto &c : seps) {
        coil->m_mapAccessori[68].value = c.value;
        EXPECT_EQ(coil->GetParametro(QStringLiteral("SEPARA")), c.separa) << c.value;
    }
    EXPECT_EQ(coil->GetParametro(QStringLiteral("NEXTSECTTYPE")), 21);
    EXPECT_EQ(coil->GetParametro(QStringLiteral("BEFORESECTTYPE")), -1);
    EXPECT_EQ(fan->GetParametro(QStringLiteral("NEXTISFAN")), -1); // last of its level
    EXPECT_EQ(fan->GetParametro(QStringLiteral("BEFORESECTTYPE")), 3);
    EXPECT_EQ(coil->GetParametro(QStringLiteral("NEXTISFAN")), 0); // the fan's own TIPOPALE
    EXPECT_EQ(coil->GetParametro(QStringLiteral("ISFIRST")), 1);
    EXPECT_EQ(fan->GetParametro(QStringLiteral("ISLAST")), 1);
    EXPECT_EQ(coil->GetParametro(QStringLiteral("ISCENTRO")), 0);
    EXPECT_EQ(coil->GetParametro(QStringLiteral("SEZVASCA")), 1);
    EXPECT_EQ(fan->GetParametro(QStringLiteral("SEZVASCA")), 0);
    EXPECT_EQ(coil->GetParametro(QStringLiteral("NCOMP")), 2);
    EXPECT_EQ(fan->GetParametro(QStringLiteral("SECPOS")), 2);
    EXPECT_EQ(coil->GetParametro(QStringLiteral("IDMAC")), 5);
    EXPECT_EQ(coil->GetParametro(QStringLiteral("SPESSSEP")), 100); // through SPESSEP
}

TEST(ParamFormula, UnitGeometryAndFallbackToTheUnit)
{
    ExtrasUnit unit;
    CBaseSect *s = unit.add(24);
    s->m_nLunghezza = 640;
    // Names the section does not know are looked up among the unit's variables, here also without
    // regard to case, since MyVar finds this entry. A name unknown to both gives 0, not an error.
    unit.variables.insert(QStringLiteral("MYVAR"), 12.5);
    EXPECT_EQ(s->GetParametro(QStringLiteral("LEN")), 640);
    // In this mode LEN comes from m_dLunghezzaCad, with its fraction, instead of the whole-number
    // m_nLunghezza.
    unit.cad = true;
    s->m_dLunghezzaCad = 655.5;
    EXPECT_EQ(s->GetParametro(QStringLiteral("LEN")), 655.5);
    EXPECT_EQ(s->GetParametro(QStringLiteral("BASE")), 1300);
    EXPECT_EQ(s->GetParametro(QStringLiteral("ALT")), 1000);
    EXPECT_EQ(s->GetParametro(QStringLiteral("BASEOMEGA")), 1250);
    EXPECT_EQ(s->GetParametro(QStringLiteral("SPESSPANN")), 100);
    EXPECT_EQ(s->GetParametro(QStringLiteral("ALETTAOMEGA1")), 20);
    EXPECT_EQ(s->GetParametro(QStringLiteral("MyVar")), 12.5);
    EXPECT_EQ(s->GetParametro(QStringLiteral("UNKNOWN")), 0);
    s->m_serranda.dimB = 800;
    s->m_serranda.dimH = 500;
    // A count of 0 is treated as one damper by NSERR_COMM. The area is converted from square
    // millimetres to square metres: 800 * 500 / 1,000,000 = 0.4.
    s->m_serranda.numSerrande = 0;
    EXPECT_DOUBLE_EQ(s->GetParametro(QStringLiteral("AREASERR")), 0.4);
    EXPECT_EQ(s->GetParametro(QStringLiteral("NSERR_COMM")), 1);
    s->m_serranda.posY.clear();
    EXPECT_EQ(s->GetParametro(QStringLiteral("POSYSERR")), 0); // no damper entry
    EXPECT_EQ(s->GetParametro(QStringLiteral("ISPORTAASPORTABILE")), 1);
}

TEST(ParamFormula, TrayThicknessRule)
{
    ExtrasUnit unit;
    // Built by hand because the test needs its own class. The section must then be linked to the
    // unit, or it could not read the base width that the loop changes.
    auto *s = new TraySect(3);
    unit.sections.emplace_back(s);
    s->m_pUnitAccess = &unit;
    unit.renumber();
    // The thicker sheet needs both a long tray and a base more than 2 wider than it was at the
    // limit: 702 with a tray of 700 still gives 0.6 and 703 gives 1.5, but a base of 1300 with a
    // tray of 100 stays at 0.6.
    const struct {
        double base, tray, thickness;
    } cases[] = {{702, 700, 0.6}, {703, 700, 1.5}, {1300, 100, 0.6}};
    for (const auto &c : cases) {
        unit.base = c.base;
        s->tray = c.tray;
        EXPECT_EQ(s->GetParametro(QStringLiteral("SPESSBASIN")), c.thickness) << c.base;
    }
}

TEST(ParamFormula, SheetMetalPartQueriesAndCurrentPart)
{
    ExtrasUnit unit;
    CBaseSect *s = unit.add(24);
    // The second text is the quantity formula, which decides whether a part is found by LAM at
    // all. An empty formula lets the part count; the third evaluates to 24 - 24 = 0 on this
    // section and hides it until the formula is changed below.
    s->m_aLamiere = {part(QStringLiteral("FONDO"), QStringLiteral("0"), 1), part(QStringLiteral("FONDO"), QString(), 2),
                     part(QStringLiteral("FIANCO"), QStringLiteral("@SECT@-24"), 3)};
    EXPECT_EQ(s->GetParametro(QStringLiteral("LAM(FONDO;L)")), 2); // the first part is counted 0 times
    EXPECT_EQ(s->GetParametro(QStringLiteral("LAM(FONDO;QTA)")), 20);
    EXPECT_EQ(s->GetParametro(QStringLiteral("LAM(FONDO;SC6)")), 2.5);
    EXPECT_EQ(s->GetParametro(QStringLiteral("LAM(FONDO;XX)")), 0);
    EXPECT_EQ(s->GetParametro(QStringLiteral("LAM(FIANCO;L)")), 0); // quantity 0
    s->m_aLamiere[2].testo28 = QStringLiteral("@SECT@-23");
    EXPECT_EQ(s->GetParametro(QStringLiteral("LAM(FIANCO;L)")), 3);
    EXPECT_EQ(s->GetParametro(QStringLiteral("lam(FONDO;L)")), 0); // the prefix is matched with case
    EXPECT_EQ(s->m_nLamieraCorrente, -1);                          // the current part is restored

    EXPECT_EQ(s->GetParametro(QStringLiteral("H")), 0); // no current part
    EXPECT_EQ(s->GetParametro(QStringLiteral("PG")), 0.37);
    // The index counts from 0, so this selects the third part, whose first value is 3. The short
    // names L, SC6, HLAM and BASELAM then refer to it.
    s->SetCurrentPart(2);
    EXPECT_EQ(s->GetParametro(QStringLiteral("L")), 3);
    EXPECT_EQ(s->GetParametro(QStringLiteral("SC6")), 3.5);
    EXPECT_EQ(s->GetParametro(QStringLiteral("HLAM")), 350);
    EXPECT_EQ(s->GetParametro(QStringLiteral("BASELAM")), 700);
    // One past the last of three parts: the query answers 0, as it does with no current part,
    // instead of reading outside the list.
    s->SetCurrentPart(3); // beyond the list
    EXPECT_EQ(s->GetParametro(QStringLiteral("L")), 0);

    // A quantity formula that asks for its own part ends instead of recursing.
    s->m_aLamiere = {part(QStringLiteral("LOOP"), QStringLiteral("@LAM(LOOP;QTA)@+1"), 4)};
    // The added 1 keeps the quantity above zero whether the inner query yields 0 or the part's 40,
    // so the part is found and L is 4.
    EXPECT_EQ(s->GetParametro(QStringLiteral("LAM(LOOP;L)")), 4);
}

TEST(ParamFormula, EvaluatesFormulasWithParametersAndCodes)
{
    ExtrasUnit unit;
    CBaseSect *s = unit.add(24);
    s->m_nLunghezza = 1200;
    // Has to exist before the failing formulas run, since it collects the message boxes they
    // raise.
    qv::MessageBoxRecorder boxes;
    // The leading equals sign is optional, as the next formula shows. There division comes before
    // addition: 1200 + 1200 / 4 + 5 = 1505.
    EXPECT_EQ(s->EvalFormula(QStringLiteral("=@LEN@*2")), 2400);
    // The evaluation leaves the section in this static member, so it is shared state that outlives
    // the call.
    EXPECT_EQ(CBaseSect::s_pSezioneFormula, s);
    EXPECT_EQ(s->EvalFormula(QStringLiteral("@LEN@+@LEN@/4+@IDMAC@")), 1505);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // An @ without its partner cannot be resolved. The result is -999 together with one message
    // box that quotes the formula, including its equals sign.
    EXPECT_EQ(s->EvalFormula(QStringLiteral("=@LEN*2")), -999);
    // Ends the test if no box was recorded, because first() on an empty list is not allowed.
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts().first(), QStringLiteral("Error evaluating variable in formula =@LEN*2"));
    EXPECT_EQ(s->EvalFormula(QStringLiteral("?ABC")), -999);
    EXPECT_EQ(boxes.texts().size(), 2);
}
