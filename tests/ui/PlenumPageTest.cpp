// The plenum page on the sample accessories: both plenum kinds list the
// accessories of the empty plenum (kind 16), while the plain grid page of a
// balancing plenum (kind 24) lists that kind's own.

#include "sections/framework/AccessorFixture.h"

#include "app/CTADoc.h"
#include "sections/framework/ui/BaseGrid.h"

using namespace qv::test;

namespace {

QList<int> accessoriesShown(const CBaseGrid &page)
{
    QList<int> ids;
    const qv::SectionGridLogic &grid = page.Grid()->Logic();
    for (int r = 1; r <= grid.RowCount(); ++r)
        ids.append(grid.Row(r).accessoryId);
    return ids;
}

TEST(PlenumPage, BothPlenumKindsShowTheAccessoriesOfKind16)
{
    SampleMasterData data;
    ASSERT_TRUE(data.ok);
    const QList<int> kind16{166, 161, 162, 234, 248, 250};
    const struct {
        int kind;
        bool plenumPage;
        QList<int> expected;
    } cases[] = {
        {16, true, kind16},
        {24, true, kind16},
        {24, false, {1, 2, 3, 4, 5, 166, 162, 248}}, // the kind's own rows
    };
    for (const auto &c : cases) {
        ExtrasUnit unit;
        unit.idMacchina = 5;
        CBaseSect *section = unit.add(c.kind);
        CCTADoc doc;
        std::unique_ptr<CBaseGrid> page(c.plenumPage ? new CPlenumView(&doc, section) : new CBaseGrid(&doc, section));
        page->OnInitialUpdate();
        EXPECT_EQ(accessoriesShown(*page), c.expected) << c.kind << " " << c.plenumPage;
        EXPECT_EQ(section->m_nTipo, c.kind); // the kind is restored after the load

        // A reload keeping the choices (hint 30) lists the same rows.
        doc.UpdateAllViews(nullptr, 30);
        EXPECT_EQ(accessoriesShown(*page), c.expected) << c.kind << " " << c.plenumPage;
        EXPECT_EQ(section->m_nTipo, c.kind);
    }
}

} // namespace
