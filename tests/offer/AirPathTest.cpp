// The unit's air path from its arrangement: the sections of each branch in
// the order the air crosses them, the joining section on both, the order the
// recalculation follows, the branch flows, and the refusal of an
// arrangement whose air would come back to a section it has crossed.

#include "UnitTestSections.h"

#include "offer/AirPath.h"

#include <gtest/gtest.h>

using namespace unittest;

namespace {

// One section of an arrangement: its kind, on the upper level or not.
struct Place {
    int kind;
    bool top = false;
    int accessory = -1; // 226: the anti-freeze heater at the outdoor intake
};

struct Arrangement {
    const char *name;
    QList<Place> places;
    bool vertical;
    bool horizontalWheel; // a wheel (23) lying flat: not the upper level's joint
    QList<int> supply;    // positions, as the air crosses them
    QList<int> ret;
    int refused;          // the position named by the refusal, 0 when sound
};

void PrintTo(const Arrangement &a, std::ostream *os) { *os << a.name; }

QList<int> positions(const QList<CBaseSect *> &list)
{
    QList<int> out;
    for (const CBaseSect *s : list)
        out << s->m_nPosizione;
    return out;
}

std::string text(const QList<int> &l)
{
    std::string s;
    for (int p : l)
        s += std::to_string(p) + " ";
    return s;
}

class AirPathTest : public testing::TestWithParam<Arrangement> {};

TEST_P(AirPathTest, EachBranchIsCrossedFromItsInletAndTheJointStandsOnBoth)
{
    const Arrangement &a = GetParam();
    COffer unit;
    unit.Portata = 2000;
    unit.Portatarip = 1500;
    unit.Verticale = a.vertical;
    for (const Place &p : a.places) {
        CBaseSect *s = p.kind == 23 ? static_cast<CBaseSect *>(append<Wheel>(unit, a.horizontalWheel))
                                    : append<PlainSect>(unit, p.kind);
        s->m_bSopra = p.top ? 1 : 0;
        s->m_nAccType = qint16(p.accessory);
    }
    unit.RenumSection(false);
    const qv::AirPath path = qv::AirPath::Of(unit);
    if (a.refused) {
        ASSERT_FALSE(path.IsValid());
        ASSERT_NE(path.RefusedSection(), nullptr);
        EXPECT_EQ(path.RefusedSection()->m_nPosizione, a.refused);
        // The message names the section by its place in the unit.
        EXPECT_TRUE(path.Refusal().contains(QStringLiteral("(%1)").arg(a.refused))) << path.Refusal().toStdString();
        EXPECT_TRUE(path.Order().isEmpty());
        return;
    }
    ASSERT_TRUE(path.IsValid()) << path.Refusal().toStdString();
    EXPECT_EQ(positions(path.Supply()), a.supply) << text(positions(path.Supply()));
    EXPECT_EQ(positions(path.Return()), a.ret) << text(positions(path.Return()));
    // Every section once, after every section whose air reaches it.
    const QList<CBaseSect *> order = path.Order();
    EXPECT_EQ(order.size(), unit.GetNumSezioni());
    for (const QList<CBaseSect *> *way : {&path.Supply(), &path.Return()})
        for (int i = 1; i < way->size(); ++i)
            EXPECT_LT(order.indexOf(way->at(i - 1)), order.indexOf(way->at(i)))
                << way->at(i - 1)->m_nPosizione << " before " << way->at(i)->m_nPosizione;
    // The flows: the supply's 2000 m3/h, the return's 1500; the joint
    // carries both.
    for (const CBaseSect *s : path.Supply())
        EXPECT_EQ(path.FlowOf(s), 2000) << s->m_nPosizione;
    for (const CBaseSect *s : path.Return())
        EXPECT_EQ(path.FlowOf(s, true), 1500) << s->m_nPosizione;
}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, AirPathTest,
    testing::Values(
        // The compact two-level unit: the upright wheel at the end of the
        // lower level; the supply runs back from it under the return, the
        // anti-freeze heater (listed last) heats the outdoor air before it.
        Arrangement{"compact",
                    {{10}, {21}, {24}, {4}, {3}, {23}, {10, true}, {21, true}, {5, false, 226}},
                    false, false, {9, 6, 5, 4, 3, 2, 1}, {8, 7, 6}, 0},
        // Two levels crossed through a plate: outdoor air through the upper
        // filters, down through the plate to the lower level; the return
        // comes along the upper level from its far end.
        Arrangement{"crossing plate",
                    {{10, true}, {11, true}, {22}, {3}, {21}, {24}, {10, true}, {21, true}, {24, true}},
                    false, false, {1, 2, 3, 4, 5, 6}, {9, 8, 7, 3}, 0},
        // Side by side: the return in front of the wheel, the supply after it.
        Arrangement{"side by side wheel",
                    {{10}, {21}, {24}, {23}, {10}, {3}, {21}, {24}},
                    true, true, {4, 5, 6, 7, 8}, {1, 2, 3, 4}, 0},
        // The three-damper box where the return meets the supply.
        Arrangement{"three-damper box",
                    {{10}, {21}, {24}, {8}, {10}, {3}, {21}, {24}},
                    true, false, {4, 5, 6, 7, 8}, {1, 2, 3, 4}, 0},
        // One branch: the list's order.
        Arrangement{"one branch", {{10}, {3}, {4}, {21}, {24}}, false, false, {1, 2, 3, 4, 5}, {}, 0},
        // A plate put on the compact unit's supply, after the wheel on the
        // air's way: its exhaust side takes the return air before the wheel
        // does, and its supply side the wheel's outlet; the wheel's supply
        // side would take what the plate's exhaust side gave. Refused,
        // naming the plate.
        Arrangement{"plate on the supply behind the wheel",
                    {{10}, {21}, {22}, {4}, {3}, {23}, {10, true}, {21, true}},
                    false, false, {}, {}, 3}),
    [](const testing::TestParamInfo<Arrangement> &info) {
        std::string n = info.param.name;
        for (char &c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

} // namespace

namespace {

// The air before a section: the nearest first, into the members of a
// section made of several (the last member first), and from a member the
// members before it; a section the unit does not hold has none.
TEST(AirPathBefore, StepsIntoTheMembersOfASectionMadeOfSeveral)
{
    COffer unit;
    CBaseSect *filter = append<PlainSect>(unit, 10);
    auto *zones = append<Composite>(unit, 15, 3);
    CBaseSect *fan = append<PlainSect>(unit, 21);
    unit.RenumSection(false);
    const qv::AirPath path = qv::AirPath::Of(unit);
    ASSERT_TRUE(path.IsValid());
    bool found = false;
    EXPECT_EQ(path.Before(fan, &found),
              (QList<CBaseSect *>{zones->Member(2), zones->Member(1), zones->Member(0), filter}));
    EXPECT_TRUE(found);
    EXPECT_EQ(path.Before(zones->Member(1), &found), (QList<CBaseSect *>{zones->Member(0), filter}));
    EXPECT_TRUE(found);
    EXPECT_TRUE(path.Before(filter, &found).isEmpty());
    EXPECT_TRUE(found);
    PlainSect elsewhere(3);
    EXPECT_TRUE(path.Before(&elsewhere, &found).isEmpty());
    EXPECT_FALSE(found);
}

} // namespace
