// A section's sheet-metal parts in the unit's solid model: the base
// operation places each part marked for assembly once per [assembly info]
// row of kind 2 (the sample's junction rows), counting the rows it placed.

#include "KindsFixture.h"

#include "support/Recording3D.h"

using namespace kindstest;

namespace {

class SectionAssembly3DTest : public KindsTest {
protected:
    CQuotaLamiera junctionPart(double placements, bool marked)
    {
        CQuotaLamiera p;
        p.nome = QStringLiteral(" GIUNZIONE ");
        p.tipo = 1;
        p.valori = QList<double>(20, 0.0);
        p.valori[0] = 1100;
        p.valori[1] = 80;
        p.valori[14] = placements;
        p.flags54[0] = true;
        p.flags54[1] = marked;
        return p;
    }
};

TEST_F(SectionAssembly3DTest, MarkedPartsArePlacedOncePerRowOfKindTwo)
{
    Neighbour *junction = addNeighbour(25, 100);
    renumber();
    qv::test::Recording3D g;
    g.m_moduli.append(MyModule(0, 0, 0, 1000, 900, 1200, 40, 40, 40, CModuleInfo::Defaults()));
    const double t = unit->GetPanelThickness2x(0) / 2;
    struct Case {
        double placements;
        bool marked;
        bool sheets;
        int calls;
    } cases[] = {
        {2, true, true, 1},    // reference 1 of kind 2; reference 2, kind 1, skipped
        {0, true, true, 0},    // no placement: no row asked
        {2, false, true, 0},   // not marked for assembly
        {2, true, false, 0},   // the sheet-parts switch off
    };
    for (const Case &c : cases) {
        junction->m_aLamiere = {junctionPart(c.placements, c.marked), junctionPart(c.placements, c.marked)};
        g.calls.clear();
        g.m_bLamiere = c.sheets;
        junction->GetAssemblyInfo(1000, QString(), 0, 0, &g);
        // Each of the two parts.
        ASSERT_EQ(g.calls.size(), 2 * c.calls) << c.placements << c.marked << c.sheets;
        for (int i = 0; i < g.calls.size(); ++i) {
            const qv::test::Recording3D::Call &call = g.calls.at(i);
            EXPECT_EQ(call.op, QStringLiteral("BuildPanels"));
            EXPECT_EQ(call.module, 0);
            EXPECT_EQ(call.values.value(QStringLiteral("number")), i);   // counted over the call
            EXPECT_EQ(call.values.value(QStringLiteral("oriz")), 0);
            EXPECT_EQ(call.values.value(QStringLiteral("rotx")), 1);
            EXPECT_EQ(call.values.value(QStringLiteral("x")), 0 + t);
        }
    }
    EXPECT_EQ(junction->m_nLamieraCorrente, 1);
}

} // namespace
