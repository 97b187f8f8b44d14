// The empty and balancing plenum sections in a unit of the sample
// installation: kinds from the factory, lengths from the length accessory
// and the fan beside them, price codes, equalising-grid parameters, the
// inspection rule, report texts and pictures.

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/SectionRoles.h"
#include "calc/Prezzi.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/kinds/SectionKinds.h"
#include "sections/other/Plenum.h"
#include "core/NumberText.h"
#include "sections/framework/FakeUnit.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "support/TestSupport.h"
#include "SampleMasterData.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A fan section as the plenum sees it: drive arrangement, size and outlet.
class TestFan : public CBaseSect, public qv::FanArrangement, public qv::FanGeometry {
public:
    // The type and the calculated flag are set by hand because no factory or calculation runs on
    // this stub. 21 is the type code that the layouts below use for a fan.
    TestFan()
    {
        m_nTipo = 21;
        m_bCalcolata = 1;
    }
    int GetLunghezza() override { return 900; }
    int DriveArrangement() const override { return arrangement; }
    int OutletKind() const override { return 0; }
    int FanSize() const override { return size; }
    double OutletWidth() const override { return outletWidth; }
    double OutletHeight() const override { return outletHeight; }
    bool OutletFacesUpstream() const override { return facesUpstream; }
    // The tests change these fields through the pointer that addFan returns, between two questions
    // to the plenum, so each answer has to follow the fan's present state.
    int arrangement = 1;
    int size = 400;
    // The larger outlet side counts for the balancing length: with a net height of 920, an outlet
    // of 500 x 400 gives (920 - 500) x 0.7071 = 297.
    double outletWidth = 500;
    double outletHeight = 400;
    bool facesUpstream = false;
};

// Any other section, with the inspection it asks for beside it.
class Marked : public CBaseSect, public qv::AttachedInspection {
public:
    // The code becomes the section type, which the plenum looks at in its neighbours. Mark 0 asks
    // for nothing, 2 asks for an inspection in front of this section and 3 for one behind it.
    Marked(int code, int mark) : mark(mark)
    {
        m_nTipo = code;
        m_bCalcolata = 1;
    }
    int GetLunghezza() override { return 600; }
    int InspectionMark() const override { return mark; }
    int mark;
};

// Gives each test an empty unit with known dimensions on top of the opened sample master data. The
// option table is shared by all tests, so it is copied in SetUp and put back in TearDown; a test
// may change options freely in between.
class PlenumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_master.open());
        m_savedOptions = OptionValues;
        qv::RegisterSectionKinds();
        unit = std::make_unique<COffer>();
        unit->IDMacchina = 3;
        unit->SERIEMAC = 1;
        unit->m_profilo0 = 40;   // the module formula gives 660
        // Door length, which is the least length of a section that carries an inspection.
        unit->m_lenPorta1 = 500;
        // Both levels get 1000 mm. Less two profiles of 40 this leaves the net height of 920 used
        // in the balancing length, and the two levels together give the 2000 of a full-height
        // section.
        unit->Altezza = unit->ALTEZZA2 = 1000;
        unit->Base = unit->BASE2 = 1210;
    }
    void TearDown() override
    {
        // The callback is static and the tests install lambdas that capture their own locals by
        // reference. Those locals are gone by now, so a callback left in place would reach into
        // dead stack memory from the next test.
        CPlenum::s_updateAllViews = nullptr;
        // The unit and its sections go while the master data is still open and the test's options
        // are still in force.
        unit.reset();
        OptionValues = m_savedOptions;
        m_master.close();
    }

    // A plenum of the given type appended to the unit, its accessories loaded
    // from the sample master data, calculated.
    CPlenum *addPlenum(int code, int lengthValue = -1)
    {
        auto *p = dynamic_cast<CPlenum *>(unit->CreateSezione(code));
        // A fatal ASSERT needs a function returning void, so a wrong kind is recorded here and
        // null is returned. Callers have to check the pointer before they use it.
        EXPECT_NE(p, nullptr);
        if (!p)
            return nullptr;
        qv::SectionGridLogic grid;
        grid.m_pSection = p;
        // Loading gives every accessory its default from the master data, so a value chosen by the
        // test has to be set afterwards.
        grid.LoadAccessori(false);
        p->m_bCalcolata = 1;
        // The argument is an accessory value code and not a length in millimetres: 447 stands for
        // 500 mm. A negative argument keeps the default just loaded.
        if (lengthValue >= 0)
            p->SetValAccessorio(CPlenum::AccLength, lengthValue);
        return p;
    }
    template <class T> T *add(T *s)
    {
        // The back pointer to the unit is set before the section enters the row. The caller keeps
        // a raw pointer for later changes and does not delete it; the pointer is dead once the
        // unit's sections are removed.
        s->m_pOffer = unit.get();
        unit->InsertSezione(unit->GetNumSezioni(), s);
        return s;
    }
    // Drive 176 is one the balancing section fits, as is 148 with the other outlet; 177 is one it
    // does not fit.
    TestFan *addFan(int drive = 176)
    {
        TestFan *f = add(new TestFan());
        f->SetValAccessorio(52, drive);
        return f;
    }
    // To be called after the last section is added and before lengths or neighbours are asked for,
    // since the plenum's answers depend on its place in the row.
    void renumber() { unit->RenumSection(false); }
    static void setOption(const char *key, double value) { OptionValues.insert(QString::fromLatin1(key), value); }

    std::unique_ptr<COffer> unit;

private:
    kindstest::SampleMasterData m_master;
    QHash<QString, double> m_savedOptions;
};

} // namespace

TEST_F(PlenumTest, FactoryMakesBothKinds)
{
    // The option has to be set before the sections are created; the balancing plenum shows its
    // value in m_dTipoBacinella below.
    setOption("TIPOBACPLENUM", 2);
    CPlenum *empty = addPlenum(16);
    CPlenum *balancing = addPlenum(24);
    ASSERT_TRUE(empty && balancing);

    EXPECT_EQ(empty->GetTipo(), 16);
    EXPECT_EQ(empty->m_nIdDescr, 10350);
    EXPECT_EQ(empty->BalancingMode(), CPlenum::KindEmpty);
    EXPECT_EQ(empty->m_bFlagPlenum, 1);
    EXPECT_EQ(empty->m_strDescr, InterfaceLanguage().GetText(10350));
    EXPECT_EQ(empty->GetCaptionText(), empty->m_strDescr);

    EXPECT_EQ(balancing->GetTipo(), 24);
    EXPECT_EQ(balancing->m_nIdDescr, 10355);
    EXPECT_EQ(balancing->BalancingMode(), CPlenum::KindBalancing);
    EXPECT_EQ(balancing->m_bFlagPlenum, 0);
    EXPECT_EQ(balancing->m_strTemplate, QStringLiteral("Plenum.ogl"));
    EXPECT_EQ(balancing->m_aPrezzi.size(), 1);
    EXPECT_DOUBLE_EQ(balancing->m_dTipoBacinella, 2.0);
    EXPECT_EQ(balancing->GetCaptionText(), InterfaceLanguage().GetText(10355));

    // Back and forth between the kinds.
    balancing->SetVariant(CPlenum::KindEmpty);
    EXPECT_EQ(balancing->GetTipo(), 16);
    EXPECT_EQ(balancing->m_bFlagPlenum, 1);
    // Going back must restore type, description and door-module flag together. A switch that left
    // one of them behind would give a section that is half of each kind.
    balancing->SetVariant(CPlenum::KindBalancing);
    EXPECT_EQ(balancing->GetTipo(), 24);
    EXPECT_EQ(balancing->m_nIdDescr, 10355);
    EXPECT_EQ(balancing->m_bFlagPlenum, 0);

    QString code;
    double a = 1, b = 1;
    // Only the empty kind has a section code of its own; the balancing kind answers with an empty
    // string.
    EXPECT_EQ(empty->GetSiglaSezione(code, 0, 0, 0, a, b), QStringLiteral("PAS-1"));
    EXPECT_EQ(balancing->GetSiglaSezione(code, 0, 0, 0, a, b), QString());

    // The sample offers the length accessory with its default of 500 mm.
    EXPECT_EQ(empty->GetValAccessorio(CPlenum::AccLength), 447);
}

// The code is PLENUM, the length in millimetres and a closing 3. Value 450 stands for 1250 mm and
// so gives PLENUM12503, value 652 stands for 300 mm and gives PLENUM3003. Values without a price
// code, such as 447, give an empty string.
TEST_F(PlenumTest, PriceCodeFollowsTheLengthValue)
{
    CPlenum *p = addPlenum(24);
    ASSERT_TRUE(p);
    const struct {
        int value;
        QString code;
    } cases[] = {{450, "PLENUM12503"}, {652, "PLENUM3003"}, {653, "PLENUM10003"}, {654, "PLENUM5503"},
                 {655, "PLENUM7003"},  {883, "PLENUM13003"}, {656, ""},          {447, ""}};
    for (const auto &c : cases) {
        p->SetValAccessorio(CPlenum::AccLength, c.value);
        QString text;
        EXPECT_EQ(p->GetCodicePrezzo(text, QStringLiteral("@PRICEGSMM@")), c.code) << c.value;
        // The placeholder is matched without regard to case.
        EXPECT_EQ(p->GetCodicePrezzo(text, QStringLiteral("@pricegsmm@")), c.code) << c.value;
    }
    QString text;
    EXPECT_EQ(p->GetCodicePrezzo(text, QStringLiteral("LAMPADA")), QStringLiteral("-1")); // the base mapping
}

TEST_F(PlenumTest, EmptySectionLengthFromTheLengthValue)
{
    // The neighbours carry mark 0, so no inspection can lengthen the plenum and the length comes
    // from the accessory value alone.
    add(new Marked(10, 0));
    CPlenum *p = addPlenum(16);
    add(new Marked(11, 0));
    renumber();
    ASSERT_TRUE(p);
    const struct {
        int value;
        int length;
    } cases[] = {{450, 1250}, {652, 300}, {447, 500}, {883, 1300}};
    for (const auto &c : cases) {
        p->SetValAccessorio(CPlenum::AccLength, c.value);
        EXPECT_EQ(p->GetLunghezza(), c.length) << c.value;
        EXPECT_EQ(p->GetPlenumLength(), c.length) << c.value;
    }

    // "Stored length": whatever the section holds stays.
    p->SetValAccessorio(CPlenum::AccLength, CPlenum::LengthStored);
    p->m_nLunghezza = 777;
    // Asked twice, because reading a stored length must not alter it.
    EXPECT_EQ(p->GetLunghezza(), 777);
    EXPECT_EQ(p->GetLunghezza(), 777);

    // A fixed length wins; a section not calculated has none.
    p->m_nLunghezzaForzata = 640;
    EXPECT_EQ(p->GetLunghezza(), 640);
    // The forced length of 640 is still set here, so -1 shows that the calculated flag is tested
    // before it.
    p->m_bCalcolata = 0;
    EXPECT_EQ(p->GetLunghezza(), -1);
}

// The balancing section needs a fan with a fitting drive directly before it and a suitable section
// directly after it. With value 447 it then measures 500 mm; in the other layouts its length is 0
// and it drops out of the row.
TEST_F(PlenumTest, BalancingSectionHasALengthOnlyAtAFan)
{
    struct Layout {
        const char *name;
        int before;   // 0: nothing, 21: fan, other: a plain section
        int drive;    // fan accessory 52
        int after;    // 0: nothing
        int length;
    };
    const Layout layouts[] = {
        {"fan, coil", 21, 176, 3, 500},
        {"fan (other outlet), coil", 21, 148, 3, 500},
        {"fan with a drive the section does not fit", 21, 177, 3, 0},
        {"filter, coil", 10, 0, 3, 0},
        {"fan, mixing section", 21, 176, 7, 0},
        {"fan, multizone", 21, 176, 15, 0},
        {"fan, return mixing box: the return start", 21, 176, 8, 500},
        {"fan, empty plenum", 21, 176, 16, 0},
        {"fan at the end of the unit", 21, 176, 0, 0},
    };
    for (const Layout &l : layouts) {
        // Every layout starts from an empty row, which ends the life of the sections from the
        // previous pass. No pointer may be carried over from one pass to the next.
        unit->RemoveAllSezioni();
        add(new Marked(11, 0));
        if (l.before == 21)
            addFan(l.drive);
        else
            add(new Marked(l.before, 0));
        CPlenum *p = addPlenum(24, 447);
        if (l.after != 0)
            add(new Marked(l.after, 0));
        renumber();
        ASSERT_TRUE(p);
        // The length has to be asked first, because the calculation also sets the template and the
        // door-module flag checked below. A new balancing section starts with Plenum.ogl and flag
        // 0; at a fan it ends with plenum.ogl and flag 1.
        EXPECT_EQ(p->GetLunghezza(), l.length) << l.name;
        if (l.length > 0) {
            EXPECT_EQ(p->m_strTemplate, QStringLiteral("plenum.ogl")) << l.name;
            EXPECT_EQ(p->m_bFlagPlenum, 1) << l.name;
        } else {
            // A section of zero length must have no template, otherwise it would still have a
            // drawing of its own.
            EXPECT_TRUE(p->m_strTemplate.isEmpty()) << l.name;
        }
    }
}

// The result is a fraction of the module g: a quarter, a half, one, one and a quarter, or one and
// a half. For 660 these are 165, 330, 660, 825 and 990. A value exactly on a limit stays in the
// lower band, so 330 gives 330 but 330.5 gives 660.
TEST_F(PlenumTest, EquilLengthBands)
{
    const double g = 660;
    const struct {
        double x;
        int length;
    } cases[] = {{100, 165},  {165, 165},  {165.1, 330}, {330, 330}, {330.5, 660},
                 {660, 660},  {660.1, 825}, {825, 825},  {825.1, 990}};
    for (const auto &c : cases)
        EXPECT_EQ(CPlenum::EquilLengthFor(c.x, g), c.length) << c.x;
}

TEST_F(PlenumTest, BalancingLengthFromTheFanOutletWhenChecked)
{
    // With this option on, the length comes from the free height beside the fan outlet and is then
    // raised to one of the module bands.
    setOption("CHECKLENEQUIL", 1);
    add(new Marked(11, 0));
    TestFan *fan = addFan(176);
    // The stored-length value names no length itself, so what is returned below must come from the
    // calculation or from the standard length.
    CPlenum *p = addPlenum(24, CPlenum::LengthStored);
    add(new Marked(3, 0));
    renumber();
    ASSERT_TRUE(p);
    // Net height 1000 - 2 x 40 = 920, outlet 500: x = 420 x 0.7071 = 297 -> half a module.
    EXPECT_EQ(p->GetLunghezza(), 330);
    // Now the height is the larger side: (920 - 120) x 0.7071 = 566, which lies above half a
    // module (330) and so takes the whole one.
    fan->outletWidth = 100;
    fan->outletHeight = 120; // x = 566 -> one module
    EXPECT_EQ(p->GetLunghezza(), 660);

    // Without the check the stored-length value carries no length: the standard one.
    setOption("CHECKLENEQUIL", 0);
    setOption("STEPLEN", 50);
    // 480 is not a multiple of the step of 50, so the rounding up to 500 can be seen.
    p->m_nLunghezzaStd = 480;
    EXPECT_EQ(p->GetLunghezza(), 500); // rounded up to the length step
}

TEST_F(PlenumTest, EmptySectionInFrontOfAnUpstreamOutletTakesTheBalancingLength)
{
    QList<int> hints;
    // The hints are collected in a local list, so the callback must not outlive this test;
    // TearDown removes it.
    CPlenum::s_updateAllViews = [&hints](int hint) { hints.append(hint); };
    add(new Marked(11, 0));
    CPlenum *p = addPlenum(16, 447);
    TestFan *fan = addFan(176);
    renumber();
    ASSERT_TRUE(p);

    EXPECT_EQ(p->GetLunghezza(), 500);
    EXPECT_TRUE(hints.isEmpty());

    fan->facesUpstream = true;
    // The same outlet as in the balancing case gives 297 and so half a module. The question has
    // side effects here: it switches the accessory to the stored length and tells the views once.
    EXPECT_EQ(p->GetLunghezza(), 330);
    EXPECT_EQ(p->GetValAccessorio(CPlenum::AccLength), CPlenum::LengthStored);
    EXPECT_EQ(hints, QList<int>{CPlenum::HintLengthChanged});

    // The value now keeps the computed length, whatever the fan does next.
    fan->outletWidth = 100;
    fan->outletHeight = 100;
    // Calculated afresh, an outlet of 100 x 100 would give (920 - 100) x 0.7071 = 580 and so 660.
    // The 330 shows that the stored length is no longer recalculated.
    EXPECT_EQ(p->GetLunghezza(), 330);
}

// The section is raised to the shortest offered length that suits the fan, and the accessory value
// is rewritten to match. A longer choice is left alone. The views are told when the value changes
// and not on later questions.
TEST_F(PlenumTest, EmptySectionBeforeAnArrangement3FanTakesTheShortestFittingLength)
{
    QList<int> hints;
    CPlenum::s_updateAllViews = [&hints](int hint) { hints.append(hint); };
    add(new Marked(11, 0));
    CPlenum *p = addPlenum(16, 894); // 150 mm
    TestFan *fan = addFan(176);
    fan->arrangement = 3;
    renumber();
    ASSERT_TRUE(p);

    // Half the fan size is 315; 300 mm would be too short, so 350 is the next length on offer.
    fan->size = 630; // above 315: 350 mm is the shortest offered
    EXPECT_EQ(p->GetLunghezza(), 350);
    EXPECT_EQ(p->GetValAccessorio(CPlenum::AccLength), 811);
    EXPECT_EQ(hints.size(), 1);
    // Asking again changes nothing: no second refresh of the views.
    EXPECT_EQ(p->GetLunghezza(), 350);
    EXPECT_EQ(hints.size(), 1);

    // A refresh that asks the length again settles at once.
    int refreshes = 0;
    CPlenum::s_updateAllViews = [&refreshes, p](int) {
        // The callback asks for the length while the first question is still running. Were the new
        // value not yet in force, each refresh would cause another; the limit of 5 turns such an
        // endless recursion into a wrong count.
        if (++refreshes < 5)
            EXPECT_EQ(p->GetLunghezza(), 350);
    };
    // Choosing 150 mm again makes the section too short once more, which is needed to set off a
    // new refresh.
    p->SetValAccessorio(CPlenum::AccLength, 894);
    EXPECT_EQ(p->GetLunghezza(), 350);
    EXPECT_EQ(refreshes, 1);
    CPlenum::s_updateAllViews = [&hints](int hint) { hints.append(hint); };

    // Half of 400 is 200, below the least length of 300, so the lower limit decides here.
    fan->size = 400; // at least 300 mm
    p->SetValAccessorio(CPlenum::AccLength, 895);
    EXPECT_EQ(p->GetLunghezza(), 300);
    EXPECT_EQ(p->GetValAccessorio(CPlenum::AccLength), 652);

    // A length already longer than the choice stays.
    p->SetValAccessorio(CPlenum::AccLength, 449);
    // 1000 mm is well above the 300 needed, so neither the length nor the accessory value is
    // touched.
    EXPECT_EQ(p->GetLunghezza(), 1000);
    EXPECT_EQ(p->GetValAccessorio(CPlenum::AccLength), 449);
}

TEST_F(PlenumTest, GridParametersFollowTheFanSize)
{
    add(new Marked(11, 0));
    TestFan *fan = addFan(176);
    CPlenum *p = addPlenum(24, 447);
    add(new Marked(3, 0));
    renumber();
    ASSERT_TRUE(p);

    // Grid height and depth come from steps by fan size. A size outside them, such as 1100 or 0,
    // gives 0 for both and not the nearest entry.
    const struct {
        int size;
        double hrete;
        double profrete;
    } cases[] = {{160, 265, 200}, {200, 316, 200}, {225, 348, 250}, {400, 567, 250}, {500, 698, 300},
                 {630, 861, 400}, {710, 958, 500}, {1000, 1327, 650}, {1100, 0, 0}, {0, 0, 0}};
    for (const auto &c : cases) {
        fan->size = c.size;
        EXPECT_DOUBLE_EQ(p->GetParametro(QStringLiteral("HRETE")), c.hrete) << c.size;
        // This name is in lower case and the one above in capitals: parameter names are matched
        // without regard to case.
        EXPECT_DOUBLE_EQ(p->GetParametro(QStringLiteral("profrete")), c.profrete) << c.size;
    }

    fan->size = 400;
    // The grid's length follows the outer height of the unit at the section's own position, less
    // 100 mm, so the section must have been numbered before.
    const double lrete = unit->GetOuterAltezzaAt(p->m_nPosizione) - 100;
    EXPECT_DOUBLE_EQ(p->GetParametro(QStringLiteral("LRETE")), lrete);
    // The folds take the fold deduction of stainless 1.5 mm sheet (the unit's
    // sheet material is not galvanised): 2.55 mm in the sample sheet table.
    const double fold = 2.55;
    // Area of the folded sheet, where 567 is the grid height for size 400. One side takes four
    // fold deductions, 567 + 100 - 10.2 = 656.8 mm, and the other two; dividing by 1e6 turns
    // square millimetres into square metres.
    EXPECT_DOUBLE_EQ(p->GetParametro(QStringLiteral("MQEQUI")), (567 + 100 - 4 * fold) * (lrete + 60 - 2 * fold) / 1e6);
    EXPECT_DOUBLE_EQ(p->GetParametro(QStringLiteral("MQRETE")), 1.2 * 0.99);
    EXPECT_DOUBLE_EQ(p->GetParametro(QStringLiteral("TIPOSEZ")), 2);

    // A fan of arrangement 3 has no grid.
    fan->arrangement = 3;
    EXPECT_DOUBLE_EQ(p->GetParametro(QStringLiteral("HRETE")), 0);
}

TEST_F(PlenumTest, EqualisingEmptySectionReadsTheFanAfterIt)
{
    add(new Marked(11, 0));
    CPlenum *p = addPlenum(16, 447);
    TestFan *fan = addFan(176);
    fan->size = 500;
    renumber();
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->GetParametro(QStringLiteral("PLENUM_EQU")), 0);
    EXPECT_DOUBLE_EQ(p->GetParametro(QStringLiteral("HRETE")), 0); // looks before it: no fan there
    // The flag turns the search round: the section now reads the fan behind it instead of looking
    // in front. For size 500 that gives the grid height of 698.
    p->SetFanPlenum(true);
    EXPECT_TRUE(p->IsFanPlenum());
    EXPECT_DOUBLE_EQ(p->GetParametro(QStringLiteral("PLENUM_EQU")), 1);
    EXPECT_DOUBLE_EQ(p->GetParametro(QStringLiteral("HRETE")), 698);
}

// A neighbour's request makes the inspection, but not at the start of the row and not behind a fan
// of arrangement 3. The access door is a separate matter: it gives the section a door without
// making it an inspection section.
TEST_F(PlenumTest, InspectionRuleByNeighbours)
{
    struct Layout {
        const char *name;
        int beforeMark;   // -1: the plenum opens the row; 3 with a fan: arrangement 3 fan before
        bool fanBefore;
        int afterMark;
        int accessDoor;   // accessory 250
        bool inspection;
    };
    const Layout layouts[] = {
        {"next asks for an inspection before it", 0, false, 2, 896, true},
        {"no neighbour asks", 0, false, 0, 896, false},
        {"previous asks for one after it", 3, false, 0, 896, true},
        {"row start", -1, false, 2, 896, false},
        {"behind a fan of arrangement 3", 0, true, 2, 896, false},
        {"access door alone", 0, false, 0, 897, false},
    };
    for (const Layout &l : layouts) {
        unit->RemoveAllSezioni();
        // With a beforeMark of -1 and no fan nothing is added here, so the plenum becomes the
        // first section of the row.
        if (l.fanBefore)
            addFan(176)->arrangement = 3;
        else if (l.beforeMark >= 0)
            add(new Marked(11, l.beforeMark));
        CPlenum *p = addPlenum(16, 447);
        add(new Marked(10, l.afterMark));
        renumber();
        ASSERT_TRUE(p);
        p->SetValAccessorio(CPlenum::AccAccessDoor, l.accessDoor);
        // The returned length is not needed. The call runs the calculation, and the door type read
        // below is part of the state it leaves.
        p->GetLunghezza();
        EXPECT_EQ(p->IsIspezione(1), l.inspection) << l.name;
        // The condition groups as (inspection or access door) ? 257 : 0, so either reason alone is
        // enough for door type 257.
        EXPECT_EQ(p->m_nTipoPorta, l.inspection || l.accessDoor == 897 ? 257 : 0) << l.name;
        EXPECT_EQ(p->HasSpecialDoor(0), l.accessDoor == 897) << l.name;
    }
}

TEST_F(PlenumTest, InspectionSectionIsAtLeastAsLongAsItsDoor)
{
    Marked *before = add(new Marked(11, 0));
    CPlenum *p = addPlenum(16, 446); // 250 mm
    renumber();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->GetLunghezza(), 250);
    EXPECT_DOUBLE_EQ(p->GetInspectionLength(0), 0);
    // The neighbour's mark is read on each question, so changing it takes effect without a new
    // numbering.
    before->mark = 3;
    // The 250 mm of the accessory value is shorter than the door of 500, so the door length wins.
    EXPECT_EQ(p->GetLunghezza(), 500);
    // The last section of the unit closes its module: both profiles count.
    EXPECT_DOUBLE_EQ(p->GetInspectionLength(1), 500 + 2 * 40);

    // Inside the module only its own length counts.
    add(new Marked(10, 0));
    renumber();
    // With a section behind it the plenum no longer closes the module, and the two profiles of 40
    // drop out: 580 becomes 500.
    EXPECT_DOUBLE_EQ(p->GetInspectionLength(1), 500);
}

TEST_F(PlenumTest, ReportTextsFollowTheAccessories)
{
    CPlenum *p = addPlenum(16, 447);
    ASSERT_TRUE(p);
    // Each row sets one accessory and reads one report variable. Variables 2 and 111 both depend
    // on accessory 161. The value that means nothing chosen prints a single blank, not an empty
    // string.
    const struct {
        int id;
        int accessory;
        int value;
        int textId; // -1: nothing printed
    } cases[] = {{2, 161, 415, -1},    {2, 161, 417, 12101}, {2, 161, 837, 12102}, {2, 161, 838, 12103},
                 {3, 162, 418, -1},    {3, 162, 419, 12030}, {4, 248, 889, -1},    {4, 248, 890, 12951},
                 {5, 250, 896, -1},    {5, 250, 897, 12959}, {111, 161, 415, -1},  {111, 161, 837, 12102}};
    for (const auto &c : cases) {
        p->SetValAccessorio(c.accessory, c.value);
        QString text;
        p->GetReportVar(c.id, text);
        const QString expected = c.textId < 0 ? QStringLiteral(" ") : PrintLanguage().GetText(c.textId);
        EXPECT_EQ(text, expected) << c.id << " " << c.value;
        // Guards the comparison above: if a text were absent from the language data, both sides
        // could be equally blank and still match.
        if (c.textId > 0)
            EXPECT_FALSE(expected.trimmed().isEmpty()) << c.textId;
    }
    QStringList lines;
    p->GetDescrizione(lines);
    EXPECT_EQ(lines, QStringList{PrintLanguage().GetText(102320)});
}

TEST_F(PlenumTest, PicturesOfTheUnitView)
{
    add(new Marked(11, 0));
    TestFan *fan = addFan(176);
    CPlenum *balancing = addPlenum(24, 447);
    add(new Marked(3, 0));
    CPlenum *empty = addPlenum(16, 655);
    add(new Marked(10, 0));
    renumber();
    ASSERT_TRUE(balancing && empty);
    QImage image(800, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Declared after the image, so the painter is destroyed first; a painter must not outlive the
    // device it paints on.
    QPainter painter(&image);

    // Drawing also chooses the picture, so m_szEmf is read after the call. The result is above 0
    // when the section takes up room in the view.
    EXPECT_GT(balancing->DrawPicture(&painter, 300, 10, 0, 110, true), 0);
    EXPECT_EQ(balancing->m_szEmf, QStringLiteral("equilVent1.emf"));
    EXPECT_TRUE(balancing->KeepPlenum());
    fan->SetValAccessorio(52, 148);
    // The new drive needs no renumbering: the next drawing picks the second picture from the fan's
    // accessory.
    EXPECT_GT(balancing->DrawPicture(&painter, 300, 10, 0, 110, true), 0);
    EXPECT_EQ(balancing->m_szEmf, QStringLiteral("equilVent2.emf"));

    EXPECT_GT(empty->DrawPicture(&painter, 500, 10, 0, 110, true), 0);
    // Value 655 stands for 750 mm, and that length makes up the picture's name.
    EXPECT_EQ(empty->m_szEmf, QStringLiteral("vuota750.emf"));
    // A split (1-based, like the section's position) before the section takes
    // the upright picture; one at the section does not.
    unit->m_posSplit = empty->m_nPosizione - 1;
    EXPECT_EQ(empty->EmptyPictureName(), QStringLiteral("vuota750vert.emf"));
    unit->m_posSplit = empty->m_nPosizione;
    EXPECT_EQ(empty->EmptyPictureName(), QStringLiteral("vuota750.emf"));
    unit->m_posSplit = -1;
    empty->SetValAccessorio(CPlenum::AccUpright, 844);
    EXPECT_EQ(empty->EmptyPictureName(), QStringLiteral("vuota750vert.emf"));
    // 844 merely turns the picture upright, whereas 843, the return plenum, has a picture of its
    // own that does not name the length.
    empty->SetValAccessorio(CPlenum::AccUpright, 843);
    EXPECT_GT(empty->DrawPicture(&painter, 500, 10, 0, 110, true), 0);
    EXPECT_EQ(empty->m_szEmf, QStringLiteral("vuotaripresadx.emf"));

    // Away from a fan the balancing section takes no room in the view.
    unit->RemoveAllSezioni();
    add(new Marked(11, 0));
    CPlenum *alone = addPlenum(24, 447);
    add(new Marked(3, 0));
    renumber();
    // The earlier section pointers died with the emptied row, so a new plenum is drawn. Both the
    // returned width and the stored rectangle have to be 0, or the next section would be placed
    // too far along.
    EXPECT_EQ(alone->DrawPicture(&painter, 300, 10, 0, 110, true), 0);
    EXPECT_EQ(alone->m_rcPicture.width(), 0);
}

TEST_F(PlenumTest, EveryPictureNameIsInTheInstallation)
{
    QStringList names = {"equilVent1", "equilVent2", "equilVent1Vert", "apreRot", "vuotaripresadx",
                         "vuotaripresadx2"};
    for (int length : {150, 200, 250, 500, 750, 1000, 1250}) {
        names << QStringLiteral("vuota%1").arg(length) << QStringLiteral("vuota%1vert").arg(length);
    }
    for (const QString &name : names) {
        CEMF picture;
        const QString path = qv::fileInFolder(qv::picturesFolder(), name + QStringLiteral(".emf"));
        // Fatal, unlike the checks after it: without a path there is nothing to load.
        ASSERT_FALSE(path.isEmpty()) << name.toStdString();
        EXPECT_TRUE(picture.Load(path)) << name.toStdString();
        EXPECT_GT(picture.GetWidth(), 0) << name.toStdString();
    }
}

TEST_F(PlenumTest, ChangedAccessoryMarksTheSectionAndRecalculatesTheUnit)
{
    // Stands in for the main window and keeps the program messages it receives. Other events go on
    // to QObject so that its normal handling still works.
    struct Probe : QObject {
        QList<int> messages;
        bool event(QEvent *e) override
        {
            if (!qv::ProgramMessageEvent::isProgramMessage(e))
                return QObject::event(e);
            messages.append(static_cast<qv::ProgramMessageEvent *>(e)->message());
            return true;
        }
    } mainWindow;
    QObject *saved = qv::mainWindowTarget();
    qv::setMainWindowTarget(&mainWindow);
    CPlenum *p = addPlenum(16, 447);
    ASSERT_TRUE(p);
    // Cleared first, because building the section may already have marked it as changed; the 1
    // below then comes from the accessory change.
    p->m_bModificata = 0;
    p->OnAccessorioChanged(CPlenum::AccLength, 450);
    EXPECT_EQ(p->m_bModificata, 1);
    // The test runs no event loop of its own, so the message has to be delivered within
    // OnAccessorioChanged. Exactly one is expected; a second would recalculate the unit twice.
    EXPECT_EQ(mainWindow.messages, QList<int>{OWNMSG_WINDOWS_RECALCUNIT});
    qv::setMainWindowTarget(saved);
}

TEST_F(PlenumTest, HeightPlainnessAndModuleEnd)
{
    add(new Marked(11, 0));
    TestFan *fan = addFan(176);
    CPlenum *balancing = addPlenum(24, 447);
    CPlenum *empty = addPlenum(16, 447);
    add(new Marked(3, 0));
    renumber();
    ASSERT_TRUE(balancing && empty);

    // An upright return plenum of a split unit spans both levels.
    EXPECT_EQ(empty->GetAltezza(), 1000);
    empty->SetValAccessorio(CPlenum::AccUpright, 843);
    EXPECT_EQ(empty->GetAltezza(), 1000);
    unit->m_bSplit = true;
    // 1000 + 1000, the heights of both levels. It takes the return value and the split together:
    // before the split the same section measured 1000, and the balancing section still does.
    EXPECT_EQ(empty->GetAltezza(), 2000);
    EXPECT_EQ(balancing->GetAltezza(), 1000);

    // Behind a fan of arrangement 3 the balancing section counts as plain.
    EXPECT_FALSE(balancing->IsPlainSection());
    fan->arrangement = 3;
    EXPECT_TRUE(balancing->IsPlainSection());
    EXPECT_FALSE(empty->IsPlainSection());

    // A section without length ends a module once the module is too long.
    unit->m_maxLenModulo = 2000;
    // 450 would mean 1250 mm, yet the length stays 0 because the following plenum rules the
    // section out. That is the zero length needed for the module-end check.
    balancing->SetValAccessorio(CPlenum::AccLength, 450);
    fan->arrangement = 1;
    ASSERT_EQ(balancing->GetLunghezza(), 0); // the next section is a plenum
    // The first argument is the length the module has reached: 2100 exceeds the limit of 2000 and
    // 1900 does not.
    EXPECT_TRUE(balancing->IsModuleEnd(2100, 1));
    EXPECT_FALSE(balancing->IsModuleEnd(1900, 1));
}

TEST_F(PlenumTest, PriceOfEveryLengthAndItsAccessories)
{
    // Collects message boxes raised while pricing, so the last check can show that no length led
    // to one.
    qv::MessageBoxRecorder boxes;
    add(new Marked(11, 0));
    CPlenum *p = addPlenum(16, 447);
    add(new Marked(10, 0));
    renumber();
    ASSERT_TRUE(p);
    // Seek places the shared price accessor on the lamp's record and GetPrezzo then reads from it,
    // so the price is copied before the plenum does its own look-ups.
    ASSERT_TRUE(CPrezziAccessor::Current().Seek(QStringLiteral("LAMPADA")));
    const Currency lamp = CPrezziAccessor::Current().GetPrezzo();
    // With a lamp price of zero, the cases with and without a lamp could not be told apart.
    ASSERT_GT(lamp, Currency());

    for (int length : {894, 895, 446, 652, 811, 447, 654, 655, 448, 449, 653, 450, 883}) {
        p->SetValAccessorio(CPlenum::AccLength, length);
        for (int lampValue : {415, 417}) {
            p->SetValAccessorio(CPlenum::AccDoorExecution, lampValue);
            Currency price;
            // A price of zero still counts as found: without a lamp the call succeeds and returns
            // an empty amount.
            EXPECT_TRUE(p->GetPrice(price, 0)) << length;
            EXPECT_EQ(price, lampValue == 417 ? lamp : Currency()) << length << " " << lampValue;
            // The same section is priced 26 times, and its single price row must be filled again
            // each time, not joined by further ones.
            EXPECT_EQ(p->m_aPrezzi.size(), 1);
        }
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PlenumTest, OfferTextAddsTheSheetMetalRowWhenAsked)
{
    add(new Marked(11, 0));
    CPlenum *p = addPlenum(16, 447);
    add(new Marked(10, 0));
    renumber();
    ASSERT_TRUE(p);
    // The price is put straight into the section's first row, so the text can be checked without
    // any price look-up.
    p->m_aPrezzi.first().prezzo = Currency(123, 4500);

    for (const bool asked : {false, true}) {
        unit->m_bStampaMqCarpenteria = asked;
        QString text;
        p->FillOfferText(text);
        if (!asked) {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
            continue;
        }
        const QString label = PrintLanguage().GetText(356058);
        // A blank label would make the check of the row's beginning nearly meaningless.
        ASSERT_FALSE(label.trimmed().isEmpty());
        EXPECT_TRUE(text.startsWith(label + QStringLiteral(" mq "))) << text.toStdString();
        // The row is the label, " mq ", the area, a tab, the price and a line end. The area itself
        // is left unchecked.
        EXPECT_TRUE(text.endsWith(QLatin1Char('\t') + FormatCurrencyWithSymbol(QStringLiteral("€"), Currency(123, 4500))
                                  + QLatin1Char('\n')))
            << text.toStdString();
        EXPECT_EQ(text.count(QLatin1Char('\n')), 1);
    }
}

namespace {

// A unit that tells the profile extra height and the door length.
struct ProfiledUnit : qv::test::FakeUnit, qv::UnitExtras {
    // Ten millimetres per profile, a figure that stands out in the sums below: 510 has one
    // profile, 520 has two.
    double extra = 10;
    double GetProfileExtraHeight() const override { return extra; }
    int GetLenPorta1() const override { return 500; }
};

// A plenum whose omega profile and minimum panel are set by the test.
class ProfiledPlenum : public CPlenum {
public:
    // Only side 1 reports the omega profile, so a calculation that asked about another side would
    // miss it and give a different position.
    int GetOmega(int side) override { return side == 1 ? omega : 0; }
    double GetPannelloMinimo() override { return minPanel; }
    int omega = 0;
    double minPanel = 0;
};

} // namespace

// The door of 500 grows by 10 for the plain section in front and by 10 more for a plain one
// behind, which makes 520. At the end of the unit, or before a junction of type 25, the second
// profile is missing and 510 remains.
TEST_F(PlenumTest, DoorModuleCountsOnlyTheProfilesOfItsNeighbours)
{
    // previous section asks for an inspection after it; the door module is the
    // door plus one profile for each neighbour that leaves one beside it
    const struct {
        const char *name;
        int after; // 0: nothing after the plenum
        int length;
    } cases[] = {{"plain section after", 10, 520}, {"last of the unit", 0, 510}, {"junction after", 25, 510}};
    for (const auto &c : cases) {
        ProfiledUnit fake;
        Marked *before = new Marked(11, 3);
        before->m_nLunghezza = 600;
        auto *p = new ProfiledPlenum();
        p->SetEmptyKind();
        p->m_bCalcolata = 1;
        // No accessories are loaded here, so the section starts from this standard length. It is
        // shorter than the door, which lets the door module decide.
        p->m_nLunghezzaStd = 250;
        p->m_pOffer = unit.get(); // the unit's own flags: one level, no split
        // The casts give both entries the same pointer type, which a braced list in a range loop
        // requires.
        for (CBaseSect *s : {static_cast<CBaseSect *>(before), static_cast<CBaseSect *>(p)}) {
            // Questions about neighbours go through this access to the fake unit, while m_pOffer
            // still points to the real one.
            s->m_pUnitAccess = &fake;
            fake.sections.emplace_back(s);
        }
        if (c.after != 0)
            fake.add(c.after, 400);
        fake.renumber();
        EXPECT_EQ(p->GetLunghezza(), c.length) << c.name;
        EXPECT_TRUE(p->IsIspezione(1)) << c.name;
    }
}

TEST_F(PlenumTest, DoorPositionAddsTheProfileOfAnOmegaSide)
{
    ProfiledUnit fake;
    fake.add(11, 600);
    auto *p = new ProfiledPlenum();
    p->SetEmptyKind();
    p->m_bCalcolata = 1;
    p->m_pUnitAccess = &fake;
    fake.sections.emplace_back(p);
    fake.add(10, 600);
    fake.renumber();
    // The module start set next is meant for a section inside a module, so the test first makes
    // sure that the plenum does not open one.
    ASSERT_FALSE(p->IsModuleFirst());
    p->m_dInizioModulo = 1000;

    // One profile of 10 is added for an omega side, whether its code is 1 or 2, and one for a
    // minimum panel. With both, 25 + 1000 + 100 + 10 + 10 = 1145.
    const struct {
        int omega;
        double minPanel;
        double position; // profile offset 25 + module start + minimum panel + profiles
    } cases[] = {{0, 0, 1025}, {1, 0, 1035}, {2, 0, 1035}, {0, 100, 1135}, {2, 100, 1145}};
    svilPann panel;
    for (const auto &c : cases) {
        p->omega = c.omega;
        p->minPanel = c.minPanel;
        EXPECT_DOUBLE_EQ(p->GetDoorPosition(panel), c.position) << c.omega << " " << c.minPanel;
        // The stored offset is the position without the leading 25, so it can be reused when the
        // door is not worked out again.
        EXPECT_DOUBLE_EQ(p->m_dOffsetPorta, c.position - 25) << c.omega << " " << c.minPanel;
    }
    // Without the door-module flag the stored offset stands.
    p->m_bFlagPlenum = 0;
    // 300 matches none of the calculated offsets, so 300 + 25 = 325 can come only from the stored
    // value.
    p->m_dOffsetPorta = 300;
    EXPECT_DOUBLE_EQ(p->GetDoorPosition(panel), 325);
}
