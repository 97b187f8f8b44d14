// The frame's automatic arrangement of plenums and junctions: plenum
// clean-up, balancing plenums of a stacked unit, junctions around multizone
// sections and at the return branch, the module length limit and the
// splitting of long rows.

#include "FrameFixture.h"

using namespace frametest;

namespace {

class AutoSectionsTest : public FrameTest {
protected:
    // A new unit with a module limit that splits nothing and no inspections.
    void newUnit(const char *options = "OPENSELAHU=0\nAUTOISPEZIONE=0\nMAXLENMODULO1=90000\nMAXLENMODULO2=90000\n"
                                     "TIPODIVISONEREC=-1\n")
    {
        setOptions(options);
        frame->OnNewOffer();
        while (unit().GetNumSezioni() > 0)
            qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_DELETESECTION, 0);
        unit().SERIEMAC = 9;
    }
    Plenum *plenumAt(int index) { return dynamic_cast<Plenum *>(unit().GetSezione(index)); }
    QList<int> levels()
    {
        QList<int> l;
        for (CBaseSect *s : unit().Sezioni())
            l.append(s->m_bSopra);
        return l;
    }
    void check() { qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_CHECKSECTIONS); }
};

} // namespace

TEST_F(AutoSectionsTest, PlenumCleanUpDeletesUnkeptPlenumsOnly)
{
    newUnit();
    build({9, 16, 20, 16});
    ASSERT_EQ(types(), (QList<int>{9, 16, 20, 16}));
    Plenum *kept = plenumAt(1);
    kept->keep = true;

    // The unit's variant other than 0 keeps every plenum.
    frame->unitState().variant = 1;
    check();
    EXPECT_EQ(types(), (QList<int>{9, 16, 20, 16}));

    frame->unitState().variant = 0;
    check();
    EXPECT_EQ(types(), (QList<int>{9, 16, 20}));
    EXPECT_EQ(plenumAt(1), kept);
    expectViewsFollowSections();
}

TEST_F(AutoSectionsTest, BalancingPlenumsEvenOutTheRowsOfAStackedUnit)
{
    newUnit();
    // Supply: lower 9 10, upper 3 11 20; the joining exchanger; return: lower 5 9, upper 20.
    build({9, 10, 3, 11, 20, 22, 5, 9, 20});
    for (int i : {2, 3, 4, 8})
        at(i)->m_bSopra = 1;
    frame->unitState().equalisation = 1;
    check();

    // The lower supply row gets 1000 mm at its end, the upper return row 1000 mm at its start.
    ASSERT_EQ(types(), (QList<int>{9, 10, 16, 3, 11, 20, 22, 5, 9, 16, 20}));
    EXPECT_EQ(levels(), (QList<int>{0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1}));
    Plenum *supply = plenumAt(2);
    Plenum *ret = plenumAt(9);
    ASSERT_TRUE(supply && ret);
    EXPECT_EQ(supply->m_nLunghezza, 1000);
    EXPECT_EQ(ret->m_nLunghezza, 1000);
    EXPECT_EQ(supply->GetValAccessorio(166), 656);
    EXPECT_EQ(ret->GetValAccessorio(166), 656);
    EXPECT_EQ(frame->unitState().autoGiunzioni.size(), 0); // equalised units get no module junctions
    expectViewsFollowSections();

    // A longer upper row: the plenum already there grows, no other comes.
    frame->unitState().variant = 1;
    at(3)->length = 1500;
    check();
    EXPECT_EQ(types(), (QList<int>{9, 10, 16, 3, 11, 20, 22, 5, 9, 16, 20}));
    EXPECT_EQ(plenumAt(2), supply);
    EXPECT_EQ(supply->m_nLunghezza, 1500);
    EXPECT_EQ(plenumAt(9), ret);
    EXPECT_EQ(ret->m_nLunghezza, 1000);

    // Without equalisation nothing is balanced.
    frame->unitState().variant = 0;
    frame->unitState().equalisation = 0;
    check();
    EXPECT_EQ(types().count(16), 0);
}

TEST_F(AutoSectionsTest, MultizoneSectionGetsJunctionsOnBothSides)
{
    const struct {
        std::initializer_list<int> layout;
        QList<int> expected;
    } cases[] = {
        {{9, 15, 20}, {9, 25, 15, 25, 20}},
        {{15, 20}, {15, 25, 20}},      // nothing to join before the first section
        {{9, 25, 15}, {9, 25, 15}},    // a junction already there
    };
    for (const auto &c : cases) {
        newUnit();
        build(c.layout);
        check();
        EXPECT_EQ(types(), c.expected);
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo == 25 && frame->unitState().automatic.contains(s)) {
                EXPECT_EQ(s->m_bSpostabile, 0);
                EXPECT_EQ(s->m_bSelezionabile, 0);
            }
        }
        expectViewsFollowSections();
    }
}

TEST_F(AutoSectionsTest, ReturnBranchJunctionsFollowTheDivisionOfTheExchanger)
{
    const QList<int> joined{9, 10, 25, 22, 25, 20, 11};
    const QList<int> asBuilt{9, 10, 22, 20, 11};
    const struct {
        const char *division;
        double heightLimit;
        int equalisation;
        QList<int> expected;
    } cases[] = {
        {"0", 0, 0, joined},
        {"2", 1500, 0, joined},    // the exchanger (1200 mm) fits the one-piece height
        {"2", 1000, 0, asBuilt},   // it does not
        {"1", 1500, 0, asBuilt},
        {"0", 0, 1, asBuilt},      // equalised units get none
    };
    for (const auto &c : cases) {
        newUnit((QByteArray("OPENSELAHU=0\nAUTOISPEZIONE=0\nMAXLENMODULO1=90000\nMAXLENMODULO2=90000\nTIPODIVISONEREC=")
                 + c.division + "\n")
                    .constData());
        build({9, 10, 22, 20, 11});
        unit().m_altMonoblocco = c.heightLimit;
        frame->unitState().equalisation = c.equalisation;
        check();
        EXPECT_EQ(types(), c.expected) << "division " << c.division << " limit " << c.heightLimit;
        expectViewsFollowSections();
        frame->unitState().equalisation = 0;
    }
}

TEST_F(AutoSectionsTest, SpecialSeriesJoinsBehindTheSecondMixingBoxOnTheUpperLevel)
{
    const struct {
        int serie;
        int junctionLevel;
    } cases[] = {{10, 1}, {12, 1}, {9, 0}};
    for (const auto &c : cases) {
        newUnit("OPENSELAHU=0\nAUTOISPEZIONE=0\nMAXLENMODULO1=90000\nMAXLENMODULO2=90000\nTIPODIVISONEREC=0\n");
        unit().SERIEMAC = qint16(c.serie);
        build({9, 8, 22, 20});
        check();
        ASSERT_EQ(types(), (QList<int>{9, 8, 25, 22, 25, 20})) << "series " << c.serie;
        EXPECT_EQ(unit().GetSezione(2)->m_bSopra, c.junctionLevel) << "series " << c.serie;
        EXPECT_EQ(unit().GetSezione(4)->m_bSopra, 0);
    }
}

TEST_F(AutoSectionsTest, MachineDepthDecidesTheModuleLimit)
{
    frame->OnNewOffer();
    build({9});
    const int width = unit().GetTotalOuterBase();
    const struct {
        int depth;
        int limit;
    } cases[] = {{width - 1, 2100}, {width, 2400}, {width + 1, 2400}};
    for (const auto &c : cases) {
        setOptions(QByteArray("AUTOISPEZIONE=0\nMAXLENMODULO1=2100.7\nMAXLENMODULO2=2400.9\nMAXPROFMACCHINA=")
                       .append(QByteArray::number(c.depth))
                       .constData());
        frame->CheckDimensionLimits(false);
        EXPECT_EQ(unit().m_maxLenModulo, c.limit) << "depth " << c.depth;
    }
}

TEST_F(AutoSectionsTest, ModuleLimitZeroStopsBeforeThePlenumAndJunctionSteps)
{
    newUnit("OPENSELAHU=0\nAUTOISPEZIONE=0\nMAXLENMODULO1=0\nMAXLENMODULO2=0\nTIPODIVISONEREC=0\n");
    unit().IDMacchina = 1;
    build({9, 16, 15, 22, 20, 10, 11, 3, 5});
    check();
    EXPECT_EQ(types(), (QList<int>{9, 16, 15, 22, 20, 10, 11, 3, 5}));
    EXPECT_EQ(unit().m_maxLenModulo, 0);
}

TEST_F(AutoSectionsTest, LongRowsAreSplitButNeverASingleSection)
{
    newUnit("OPENSELAHU=0\nAUTOISPEZIONE=0\nMAXLENMODULO1=2500\nMAXLENMODULO2=2500\n");
    unit().IDMacchina = 1;
    unit().AUTOGIUNZIONE = 0;
    build({20});
    at(0)->length = 6000;
    check();
    EXPECT_EQ(types(), (QList<int>{20}));

    // Two sections over the limit are split between them.
    insert(9);
    at(1)->length = 2000;
    check();
    EXPECT_EQ(types(), (QList<int>{20, 25, 9}));
    expectViewsFollowSections();

    // Junctions are not placed while the unit has junctions of its own switched on.
    unit().AUTOGIUNZIONE = 1;
    check();
    EXPECT_EQ(types(), (QList<int>{20, 9}));
}

TEST_F(AutoSectionsTest, AutomaticInspectionFollowsItsSectionWhenTheUnitChanges)
{
    newUnit("OPENSELAHU=0\nAUTOISPEZIONE=1\nMAXLENMODULO1=0\nMAXLENMODULO2=0\n");
    build({3, 9});
    at(1)->mark = 2;
    check();
    ASSERT_EQ(types(), (QList<int>{3, 26, 9}));
    CBaseSect *inspection = unit().GetSezione(1);

    // Still needed: the same inspection stays.
    check();
    ASSERT_EQ(types(), (QList<int>{3, 26, 9}));
    EXPECT_EQ(unit().GetSezione(1), inspection);

    // A section put in front moves everything on: the inspection, not the
    // coil now at its old place, is the one that goes when the coil gets a door.
    insert(20, -2);
    ASSERT_EQ(types(), (QList<int>{20, 3, 26, 9}));
    at(1)->access = true;
    check();
    EXPECT_EQ(types(), (QList<int>{20, 3, 9}));
    expectViewsFollowSections();
}

TEST_F(AutoSectionsTest, NoInspectionsWhileTheyAreSwitchedOff)
{
    newUnit("OPENSELAHU=0\nAUTOISPEZIONE=0\nMAXLENMODULO1=0\nMAXLENMODULO2=0\n");
    build({3, 9, 11});
    at(1)->mark = 2;
    at(2)->mark = 3;
    check();
    EXPECT_EQ(types(), (QList<int>{3, 9, 11}));
}

TEST_F(AutoSectionsTest, DoorOfTheNeighbourServesAFilterUnlessItsKindKeepsItClosed)
{
    const struct {
        int neighbour;
        int drive;
        int outlet;
        bool inspection;
    } cases[] = {
        {3, 0, 0, false},  // a coil with a door
        {20, 0, 0, false}, // a silencer with a door
        {10, 0, 0, true},  // a cell filter
        {11, 0, 0, true},  // a bag filter
        {17, 0, 0, true},  // a humidifier
        {21, 0, 0, false}, // a fan (past its own plenum)
        {21, 3, 0, true},  // a fan of drive arrangement 3
        {21, 0, 4, true},  // a fan with outlet kind 4
    };
    for (const auto &c : cases) {
        newUnit("OPENSELAHU=0\nAUTOISPEZIONE=1\nMAXLENMODULO1=0\nMAXLENMODULO2=0\n");
        build({c.neighbour, 9});
        Sect *n = at(0);
        n->access = true;
        n->drive = c.drive;
        n->outlet = c.outlet;
        Sect *filter = static_cast<Sect *>(unit().GetSezione(unit().GetNumSezioni() - 1));
        filter->mark = 2;
        check();
        const int filterIndex = int(unit().Sezioni().indexOf(filter));
        ASSERT_GE(filterIndex, 1);
        EXPECT_EQ(unit().GetSezione(filterIndex - 1)->m_nTipo == 26, c.inspection)
            << "neighbour " << c.neighbour << " drive " << c.drive << " outlet " << c.outlet;
        EXPECT_EQ(types().count(26), c.inspection ? 1 : 0);
    }
}

TEST_F(AutoSectionsTest, FanPlenumIsLeftOutBehindSectionsThatOpenTheFanSide)
{
    const struct {
        int before;
        int accessory;    // accessory of the section before the fan (26 of a mixing box, 121 of a wheel)
        int value;
        int fanAccessory51;
        bool plenum;
    } cases[] = {
        {9, 0, 0, 0, true},
        {9, 0, 0, 507, false},   // a fan that needs no plenum
        {7, 0, 0, 0, false},
        {6, 26, 62, 0, false},
        {6, 26, 473, 0, false},
        {6, 26, 70, 0, true},
        {23, 121, 316, 0, true},
        {23, 121, 317, 0, false},
        {22, 0, 0, 0, false},
    };
    for (const auto &c : cases) {
        newUnit();
        build({c.before, 21});
        if (c.accessory)
            at(0)->SetValAccessorio(c.accessory, c.value);
        if (c.fanAccessory51)
            at(1)->SetValAccessorio(51, c.fanAccessory51);
        at(1)->direction = true;
        check();
        const QList<int> expected = c.plenum ? QList<int>{c.before, 16, 21, 24} : QList<int>{c.before, 21, 24};
        EXPECT_EQ(types(), expected) << "before " << c.before << " value " << c.value;
        if (c.plenum) {
            Plenum *p = plenumAt(1);
            ASSERT_TRUE(p);
            EXPECT_TRUE(p->IsFanPlenum());
            EXPECT_EQ(p->m_bSpostabile, 0);
        }
    }
}

TEST_F(AutoSectionsTest, OwnModuleFanIsJoinedPastItsPlenum)
{
    newUnit();
    build({9, 21, 20});
    ASSERT_EQ(types(), (QList<int>{9, 21, 24, 20}));
    at(1)->ownModule = true;
    check();
    EXPECT_EQ(types(), (QList<int>{9, 25, 21, 24, 25, 20}));
    expectViewsFollowSections();
}

TEST_F(AutoSectionsTest, MixingBoxAtTheReturnBranchCountsWithItsPartner)
{
    const struct {
        const char *horizontal;
        int junctions;
    } cases[] = {
        {"1", 0}, // the box closes its piece: 1300 and 1400 mm, each within 1500
        {"0", 1}, // one piece of 2300 mm
    };
    for (const auto &c : cases) {
        newUnit((QByteArray("OPENSELAHU=0\nAUTOISPEZIONE=0\nMAXLENMODULO1=1500\nMAXLENMODULO2=1500\nTIPO3SERRORIZ=")
                 + c.horizontal + "\n")
                    .constData());
        unit().IDMacchina = 1;
        unit().AUTOGIUNZIONE = 0;
        build({9, 8, 20});
        at(1)->heightPartner = 300;
        at(1)->lenPartner = 400;
        check();
        EXPECT_EQ(types().count(25), c.junctions) << "TIPO3SERRORIZ " << c.horizontal;
        expectViewsFollowSections();
    }
}

TEST_F(AutoSectionsTest, ReturnRowsThatAreEvenGetNoPlenumAndAPlenumNeverShrinksBelowNothing)
{
    // Supply: 9 below, 10 above; the joining exchanger; return: 20 above, 5 below, equally long.
    newUnit();
    build({9, 10, 22, 20, 5});
    for (int i : {1, 3})
        at(i)->m_bSopra = 1;
    frame->unitState().equalisation = 1;
    check();
    EXPECT_EQ(types(), (QList<int>{9, 10, 22, 20, 5}));

    // The upper return row is 1500 mm longer than the lower one and starts
    // with a balancing plenum of 500 mm: the plenum ends at nothing.
    newUnit();
    build({9, 10, 22, 16, 20, 3, 5});
    for (int i : {1, 4, 5})
        at(i)->m_bSopra = 1;
    Plenum *p = plenumAt(3);
    ASSERT_TRUE(p);
    p->m_bSopra = 1;
    p->m_nLunghezza = 500;
    p->SetValAccessorio(166, 656);
    frame->unitState().variant = 1;
    frame->unitState().equalisation = 1;
    check();
    EXPECT_EQ(types(), (QList<int>{9, 10, 22, 16, 20, 3, 5}));
    EXPECT_EQ(plenumAt(3), p);
    EXPECT_EQ(p->m_nLunghezza, 0);
}

TEST_F(AutoSectionsTest, FanOpeningTheUpperReturnRowTakesItsPlenumAfterTheJoiningSection)
{
    newUnit();
    build({9, 23, 21});
    ASSERT_EQ(types(), (QList<int>{9, 23, 21, 24}));
    at(1)->SetValAccessorio(121, 316);
    at(2)->m_bSopra = 1;
    unit().GetSezione(3)->m_bSopra = 1;
    at(2)->direction = true;
    check();
    ASSERT_EQ(types(), (QList<int>{9, 23, 16, 21, 24}));
    EXPECT_EQ(unit().GetSezione(2)->m_bSopra, 1);
    expectViewsFollowSections();
}

TEST_F(AutoSectionsTest, FanFirstInTheUnitGetsNoPlenum)
{
    newUnit();
    build({21, 9});
    ASSERT_EQ(types(), (QList<int>{21, 24, 9}));
    at(0)->direction = true;
    check();
    EXPECT_EQ(types(), (QList<int>{21, 24, 9}));
}
