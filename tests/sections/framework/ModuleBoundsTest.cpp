// Module boundaries: which sections open, close or form a transport module,
// and the row start and end they rely on.

#include "FakeUnit.h"

#include "core/Options.h"

#include <gtest/gtest.h>

using qv::test::FakeUnit;

namespace {

// Builds a unit from type codes and lengths.
void build(FakeUnit &unit, std::initializer_list<std::pair<int, int>> sections)
{
    for (const auto &[tipo, len] : sections)
        unit.add(tipo, len);
}

class ModuleBounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = OptionValues;
        OptionValues.insert(QStringLiteral("STEPLEN"), 10);
    }
    void TearDown() override { OptionValues = m_saved; }
    CBaseSect *at(int position) { return unit.GetSezione(position); }
    FakeUnit unit;

private:
    QHash<QString, double> m_saved;
};

} // namespace

TEST_F(ModuleBounds, SingleSectionFormsItsModule)
{
    build(unit, {{26, 500}});
    EXPECT_TRUE(at(1)->IsModuleFirst());
    EXPECT_TRUE(at(1)->IsModuleLast());
    EXPECT_TRUE(at(1)->IsUnitModuleLast());
}

TEST_F(ModuleBounds, FirstOpensLastCloses)
{
    build(unit, {{16, 500}, {10, 300}, {3, 600}, {21, 900}, {20, 700}});
    unit.tipoCostruzione = 1;
    EXPECT_TRUE(at(1)->IsModuleFirst());
    EXPECT_FALSE(at(2)->IsModuleFirst());
    EXPECT_FALSE(at(3)->IsModuleFirst());
    EXPECT_TRUE(at(5)->IsModuleLast());
    EXPECT_FALSE(at(2)->IsModuleLast());
    EXPECT_FALSE(at(3)->IsModuleLast());
    // A supply fan one before the end closes its module.
    EXPECT_TRUE(at(4)->IsModuleLast());
}

TEST_F(ModuleBounds, JointsSplitModules)
{
    // Joint entry 2 (the section at position 3): the module before ends at
    // position 2, the next one starts at 4.
    build(unit, {{16, 500}, {10, 300}, {25, 100}, {20, 700}, {26, 500}, {3, 600}});
    unit.joints = {2};
    EXPECT_TRUE(at(2)->IsModuleLast());
    EXPECT_TRUE(at(4)->IsModuleFirst());
    EXPECT_FALSE(at(5)->IsModuleFirst());
    EXPECT_FALSE(at(4)->IsModuleLast());
    EXPECT_FALSE(at(1)->IsModuleLast());
}

TEST_F(ModuleBounds, ZeroLengthSectionAfterAJointIsSkipped)
{
    // The section at e + 2 has zero length: the module starts at e + 3.
    build(unit, {{16, 500}, {25, 100}, {42, 0}, {3, 600}, {20, 700}});
    unit.joints = {1};
    EXPECT_TRUE(at(4)->IsModuleFirst());
    EXPECT_FALSE(at(5)->IsModuleFirst());
    // A section after a zero-length one that follows no joint is not opened by the rule.
    FakeUnit other;
    other.add(16, 500);
    other.add(10, 300);
    other.add(42, 0);
    other.add(3, 600);
    EXPECT_FALSE(other.GetSezione(4)->IsModuleFirst());
}

TEST_F(ModuleBounds, JunctionOpensTheNextModule)
{
    build(unit, {{16, 500}, {25, 100}, {3, 600}, {20, 700}});
    EXPECT_TRUE(at(3)->IsModuleFirst());
    // A junction that is not a module joint does not close the module before it.
    EXPECT_FALSE(at(1)->IsModuleLast());
    EXPECT_FALSE(at(4)->IsModuleFirst());
}

TEST_F(ModuleBounds, ReturnMixingBoxOfAStackedUnitOpensAModule)
{
    build(unit, {{16, 500}, {10, 300}, {8, 600}});
    EXPECT_FALSE(at(3)->IsModuleFirst());
    unit.stacked = true;
    EXPECT_TRUE(at(3)->IsModuleFirst());
}

TEST_F(ModuleBounds, RowsOfTheReturnBranch)
{
    build(unit, {{16, 500}, {10, 300}, {21, 900}, {6, 600}, {20, 700}, {21, 800}});
    unit.returnStart = 3; // the return branch starts with the mixing box
    EXPECT_TRUE(at(4)->IsRowStart());
    EXPECT_TRUE(at(3)->IsRowEnd());
    EXPECT_TRUE(at(4)->IsModuleFirst());
    EXPECT_FALSE(at(5)->IsModuleFirst());
}

TEST_F(ModuleBounds, AloneBeforeAZeroLengthAndAJunction)
{
    // Row start, next has zero length, the one after it is a junction.
    build(unit, {{16, 500}, {42, 0}, {25, 100}, {3, 600}, {20, 700}});
    EXPECT_TRUE(at(1)->IsUnitModuleLast());
    // Without the junction the section is not alone.
    FakeUnit other;
    other.add(16, 500);
    other.add(42, 0);
    other.add(3, 600);
    other.add(20, 700);
    EXPECT_FALSE(other.GetSezione(1)->IsUnitModuleLast());
}

TEST_F(ModuleBounds, ModuleRecordLengthDecides)
{
    build(unit, {{16, 500}, {10, 300}, {3, 600}, {20, 700}});
    unit.moduleLengths.insert(at(3), 600);
    unit.moduleLengths.insert(at(2), 1100);
    EXPECT_TRUE(at(3)->IsUnitModuleLast());
    EXPECT_FALSE(at(2)->IsUnitModuleLast());
    // In CAD mode the module records are not consulted.
    unit.cad = true;
    EXPECT_FALSE(at(3)->IsUnitModuleLast());
}

TEST_F(ModuleBounds, ConsecutiveJointsMakeOneSectionModule)
{
    // Joints 1 and 2: position 3 starts after the first and ends at the second.
    build(unit, {{16, 500}, {10, 300}, {3, 600}, {20, 700}, {26, 500}});
    unit.joints = {1, 3};
    EXPECT_TRUE(at(3)->IsUnitModuleLast());
    EXPECT_FALSE(at(4)->IsUnitModuleLast());
}

TEST_F(ModuleBounds, WithoutAUnitTheRowAnswers)
{
    CBaseSect s;
    s.SetPosizione(1);
    EXPECT_TRUE(s.IsModuleFirst());
    s.SetPosizione(2);
    EXPECT_FALSE(s.IsModuleFirst());
    EXPECT_FALSE(s.IsUnitModuleLast());
}
