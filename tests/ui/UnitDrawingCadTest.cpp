// The unit drawn into the production drawing: no painter, the sections'
// CAD drawing at the places the unit's layout hands them, the cursors and
// markers read from their CAD rectangles.

#include "documents/UnitDrawing.h"
#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"

#include <gtest/gtest.h>

namespace {

// A section kind whose CAD drawing covers a fixed width left of its anchor
// and a fixed height above the band's bottom.
class CadSection : public CBaseSect {
public:
    CadSection(double w, double h) : width(w), height(h) {}
    double width, height;
    QList<double> anchors;
    QList<int> draws;
    int pictures = 0;
    double DrawDwg(qv::cad::Graphics *, double anchor, double, double bottom, double, bool draw) override
    {
        anchors.append(anchor);
        draws.append(draw ? 1 : 0);
        m_rcDwg.left = anchor - width;
        m_rcDwg.right = anchor;
        m_rcDwg.bottom = bottom;
        m_rcDwg.top = bottom + height;
        return width;
    }
    int DrawPicture(QPainter *, int, int, int, int, bool) override
    {
        ++pictures;
        return 0;
    }
};

class UnitDrawingCadTest : public ::testing::Test {
protected:
    void SetUp() override { CUnitDrawing::RegisterWithUnit(); }
    template <class S> S *add(S *s)
    {
        m_unit.InsertSezione(m_unit.GetNumSezioni(), s);
        s->SetPosizione(m_unit.GetNumSezioni());
        return s;
    }
    COffer m_unit;
};

TEST_F(UnitDrawingCadTest, SectionsStandRightToLeftOnTheirCadRectangles)
{
    m_unit.SERIEMAC = 1;
    auto *a = add(new CadSection(100, 50));
    auto *b = add(new CadSection(80, 70));
    auto *c = add(new CadSection(60, 40));
    const int width = m_unit.DrawUnitCad();
    EXPECT_EQ(width, 240);
    EXPECT_EQ(a->anchors, (QList<double>{0.0}));
    EXPECT_EQ(b->anchors, (QList<double>{-100.0}));
    EXPECT_EQ(c->anchors, (QList<double>{-180.0}));
    for (CadSection *s : {a, b, c}) {
        EXPECT_EQ(s->draws, (QList<int>{1}));
        // Nothing is painted: the sections draw into the drawing only.
        EXPECT_EQ(s->pictures, 0);
    }
    EXPECT_FALSE(m_unit.m_bDisegnoCad);
}

// The compact series' blocks are as long as their sections, with no joint
// reaching over the next one: each section starts where the one before ends.
TEST_F(UnitDrawingCadTest, TheCompactSeriesSectionsAbut)
{
    m_unit.SERIEMAC = 9;
    auto *a = add(new CadSection(100, 50));
    auto *b = add(new CadSection(100, 50));
    auto *c = add(new CadSection(10, 50));
    EXPECT_EQ(m_unit.DrawUnitCad(), 210);
    EXPECT_EQ(a->anchors, (QList<double>{0.0}));
    EXPECT_EQ(b->anchors, (QList<double>{-100.0}));
    EXPECT_EQ(c->anchors, (QList<double>{-200.0}));
}

TEST_F(UnitDrawingCadTest, TheSectionsOwnCadDrawingIsEmptyUntilTheyHaveOne)
{
    m_unit.SERIEMAC = 1;
    auto *s = add(new CBaseSect);
    s->m_rcDwg.right = 12.0;
    EXPECT_EQ(m_unit.DrawUnitCad(), 0);
    EXPECT_EQ(s->m_rcDwg.right, 0.0);
    EXPECT_EQ(s->m_rcDwg.height(), 0.0);
}

} // namespace
