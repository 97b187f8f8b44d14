// The frame's section messages: insert, move, delete, show, and the
// automatic junctions, inspections and plenums.

#include "FrameFixture.h"

#include <QStackedWidget>

using namespace frametest;

TEST_F(FrameTest, NewOfferOpensTheWizardAndStartsEmpty)
{
    frame->OnNewOffer();
    EXPECT_EQ(wizardRuns, 1);
    EXPECT_EQ(unit().IDOffer, -1);
    EXPECT_EQ(unit().GetNumSezioni(), 0);
    EXPECT_FALSE(doc.IsModified());

    // While a catalogue unit loads, the new offer it runs opens no wizard and
    // keeps the flags.
    frame->unitState().catalogueLoading = true;
    frame->unitState().catalogueUnit = true;
    frame->OnNewOffer();
    EXPECT_EQ(wizardRuns, 1);
    EXPECT_TRUE(frame->unitState().catalogueUnit);
    frame->unitState().catalogueLoading = false;

    // A catalogue unit in use is left behind: the new offer's unit is none
    // and gets the wizard.
    frame->OnNewOffer();
    EXPECT_EQ(wizardRuns, 2);
    EXPECT_FALSE(frame->unitState().catalogueUnit);
}

TEST_F(FrameTest, InsertPlacesSectionsByTheirPosition)
{
    build({3, 9});
    EXPECT_EQ(types(), (QList<int>{3, 9}));
    // A fan brings its plenum.
    insert(21);
    EXPECT_EQ(types(), (QList<int>{3, 9, 21, 24}));
    // -2 first, 0 and the view count append, 65000 + n at n.
    insert(20, -2);
    EXPECT_EQ(types().first(), 20);
    insert(5, 0);
    EXPECT_EQ(types().last(), 5);
    insert(10, frame->m_nSectionViews);
    EXPECT_EQ(types().last(), 10);
    insert(26, 65002);
    EXPECT_EQ(types().at(2), 26);
    ASSERT_FALSE(unit().m_ispezioni.isEmpty());
    EXPECT_EQ(unit().m_ispezioni.last().id, 2);
    expectViewsFollowSections();
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(FrameTest, InsertFollowsTheCurrentSection)
{
    build({3, 9, 11});
    frame->unitState().currentSection = 0;
    insert(20);
    EXPECT_EQ(types(), (QList<int>{3, 20, 9, 11}));
    EXPECT_EQ(frame->unitState().currentSection, 1);
    // The last section as current: the new one is appended.
    frame->unitState().currentSection = 3;
    insert(5);
    EXPECT_EQ(types().last(), 5);
    // Before the first section.
    frame->unitState().currentSection = 99999;
    insert(10);
    EXPECT_EQ(types().first(), 10);
    expectViewsFollowSections();
}

TEST_F(FrameTest, SectionCommandsInsertTheirKinds)
{
    EXPECT_EQ(frame->OnSectionCommand(31024), 1);
    EXPECT_EQ(frame->OnSectionCommand(31025), 1);
    EXPECT_EQ(frame->OnSectionCommand(31045), 0); // no kind for this command
    EXPECT_EQ(frame->OnSectionCommand(31015), 1);
    EXPECT_EQ(types(), (QList<int>{5, 3, 21, 24}));
}

TEST_F(FrameTest, MoveAndDeleteKeepViewsAndSectionsTogether)
{
    build({3, 9, 11, 20});
    EXPECT_EQ(qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_MOVESECTION, 0, 3), 1);
    EXPECT_EQ(types(), (QList<int>{20, 3, 9, 11}));
    qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_MOVESECTION, 3, 1);
    EXPECT_EQ(types(), (QList<int>{20, 9, 11, 3}));
    expectViewsFollowSections();
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        EXPECT_EQ(unit().GetSezione(i)->GetPosizione(), i + 1);

    EXPECT_EQ(qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_DELETESECTION, 7), 0);
    EXPECT_EQ(qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_DELETESECTION, 1), 1);
    EXPECT_EQ(types(), (QList<int>{20, 11, 3}));
    expectViewsFollowSections();
}

TEST_F(FrameTest, FanTakesItsPlenumAlongWhenMovedAndDeleted)
{
    build({3, 21, 9});
    // 3 21 24 9: the fan and its plenum move together behind the filter.
    qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_MOVESECTION, 3, 1);
    EXPECT_EQ(types(), (QList<int>{3, 9, 21, 24}));
    qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_DELETESECTION, 2);
    EXPECT_EQ(types(), (QList<int>{3, 9}));
    expectViewsFollowSections();
}

TEST_F(FrameTest, ShowSectionViewShowsTheNamedSection)
{
    build({3, 9});
    // The section the caller names is shown whatever the code.
    EXPECT_EQ(frame->ShowSectionView(1, 0), 1);
    EXPECT_EQ(frame->currentView(), frame->m_sectionViews.at(1));
    EXPECT_EQ(frame->ShowSectionView(0, 11), 1);
    EXPECT_EQ(frame->currentView(), frame->m_sectionViews.at(0));
    // Ids without a view below 50 show nothing; 1000 is the blank view.
    EXPECT_EQ(frame->ShowSectionView(5, 0), 0);
    EXPECT_EQ(frame->currentView(), frame->m_sectionViews.at(0));
    EXPECT_EQ(frame->ShowSectionView(1000, 0), 1);
    EXPECT_EQ(frame->currentView(), frame->blankView());
    EXPECT_EQ(qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_REFRESHWORKSPACE), 1);
    qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_DELETEALLVIEWS);
    EXPECT_EQ(frame->m_nSectionViews, 0);
    EXPECT_EQ(qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_REFRESHWORKSPACE), 0);
    EXPECT_EQ(qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_RESELECTSIZE), 0);
}

TEST_F(FrameTest, AutomaticInspectionsFollowTheirMarks)
{
    frame->OnNewOffer();
    build({3, 9, 11});
    at(1)->mark = 2; // the filter wants a door before it
    at(2)->mark = 3; // the bag filter wants one after it
    qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_CHECKSECTIONS);
    EXPECT_EQ(types(), (QList<int>{3, 26, 9, 11, 26}));
    expectViewsFollowSections();

    // A neighbour with a door of its own serves the filter.
    at(0)->access = true;
    frame->CheckDimensionLimits(false);
    EXPECT_EQ(types(), (QList<int>{3, 9, 11, 26}));

    // Automatic inspections switched off: every automatic one goes.
    unit().m_autoIspezione = 0;
    frame->CheckDimensionLimits(false);
    EXPECT_EQ(types(), (QList<int>{3, 9, 11}));
    expectViewsFollowSections();
}

TEST_F(FrameTest, JunctionsAroundOwnModuleSectionsAndLongRows)
{
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\nMAXLENMODULO1=2500\nMAXLENMODULO2=2500\n");
    frame->OnNewOffer();
    unit().IDMacchina = 1;
    unit().AUTOGIUNZIONE = 0;
    build({3, 9, 20});
    at(1)->ownModule = true;
    frame->CheckDimensionLimits(false);
    EXPECT_EQ(types(), (QList<int>{3, 25, 9, 25, 20}));

    // No section needs its own module; a row of four metres is split once.
    at(2)->ownModule = false;
    insert(10);
    frame->CheckDimensionLimits(false);
    EXPECT_EQ(types(), (QList<int>{3, 9, 25, 20, 10}));
    expectViewsFollowSections();

    // A module limit of 0 places nothing.
    setOptions("OPENSELAHU=0\nMAXLENMODULO1=0\nMAXLENMODULO2=0\n");
    frame->CheckDimensionLimits(false);
    EXPECT_EQ(types(), (QList<int>{3, 9, 20, 10}));
}

TEST_F(FrameTest, PlenumInFrontOfAFanComesAndGoesWithItsDirection)
{
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\nMAXLENMODULO1=90000\nMAXLENMODULO2=90000\n");
    frame->OnNewOffer();
    build({9, 21});
    EXPECT_EQ(types(), (QList<int>{9, 21, 24}));
    static_cast<Sect *>(unit().GetSezione(1))->direction = true;
    frame->CheckDimensionLimits(false);
    EXPECT_EQ(types(), (QList<int>{9, 16, 21, 24}));
    static_cast<Sect *>(unit().GetSezione(2))->direction = false;
    frame->CheckDimensionLimits(false);
    EXPECT_EQ(types(), (QList<int>{9, 21, 24}));
    expectViewsFollowSections();
}

TEST_F(FrameTest, NothingIsArrangedWhileASectionIsNotComputed)
{
    build({3, 9});
    at(1)->mark = 2;
    at(0)->m_bCalcolata = 0;
    frame->CheckDimensionLimits(false);
    EXPECT_EQ(types(), (QList<int>{3, 9}));
}

TEST_F(FrameTest, CatalogueUnitsOfSeries9InsertInTheProductLinesOrder)
{
    const struct {
        int series;
        QList<int> before;
        int type;
        int code;
        QList<int> after;
    } cases[] = {
        {9, {16, 3}, 10, 0xFFFF, {16, 10, 3}},     // after the plenum, the kind before it in the line
        {9, {16, 3, 20}, 5, 0xFFFF, {16, 3, 5, 20}}, // after everything before it on the air path
        {9, {16, 3}, 20, 224, {20, 16, 3}},        // code 224 puts it first
        {1, {16, 3}, 10, 0xFFFF, {16, 3, 10}},     // other series: appended
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        frame->unitState().catalogueUnit = false;
        doc.SetModifiedFlag(false); // no question about the previous case's unit
        frame->OnNewOffer();
        unit().SERIEMAC = c.series;
        for (int t : c.before)
            insert(t);
        ASSERT_EQ(types(), c.before);
        frame->unitState().catalogueUnit = true;
        qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_INSERTSECTION, quintptr(c.type) | (quintptr(c.code) << 16),
                               65000);
        EXPECT_EQ(types(), c.after);
        expectViewsFollowSections();
        const int index = int(c.after.indexOf(c.type));
        EXPECT_EQ(unit().GetSezione(index)->m_nAccType, qint16(c.code));
    }
}
