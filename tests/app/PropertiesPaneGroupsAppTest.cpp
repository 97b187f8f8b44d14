// The properties pane of a Brenvik M unit in an Ecodesign installation: the
// application-type group stands second and the Ecodesign group third; a
// refresh of the pane rebuilds both and each keeps the open or closed state
// the user left it in, and the label column keeps its width.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/MainFrame.h"
#include "app/Workspace.h"
#include "core/Language.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"

#include <QTreeWidget>

namespace {

class PropertiesPaneGroupsAppTest : public qv::test::RunningProgramTest {
protected:
    CWorkspacePropsBar *props() { return frame->findChild<CWorkspacePropsBar *>(); }
    // "Start...", Brenvik M, the wizard answered; an inspection section and a
    // plenum inserted as the palette inserts them.
    void newUnitWithSections()
    {
        newBrenvikMUnit();
        for (int type : {26, 24})
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(type) | (0xFFFFu << 16), 65000);
    }
    // The size selection again, as the menu runs it: the pane is rebuilt.
    void refreshPane()
    {
        answerWizard();
        command(32774);
    }
};

TEST_F(PropertiesPaneGroupsAppTest, RebuiltGroupsKeepTheStateTheUserLeftThemIn)
{
    start();
    // A user who works to Ecodesign (the sample installation does).
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("ECODESIGN"), 1);
    newUnitWithSections();
    refreshPane();
    ASSERT_EQ(unit().SERIEMAC, 1);
    ASSERT_NE(unit().ECODESIGN, 0);
    QTreeWidget *list = props()->List();
    const auto t = [](int id) { return InterfaceLanguage().GetText(id); };
    ASSERT_GE(list->topLevelItemCount(), 3);
    ASSERT_EQ(list->topLevelItem(1)->text(0), t(26457));
    ASSERT_EQ(list->topLevelItem(2)->text(0), t(911115));
    EXPECT_EQ(list->columnWidth(0), 250);
    // The pane as the window shows it: the values have room beside the labels.
    frame->resize(1400, 900);
    frame->show();
    QCoreApplication::processEvents();
    EXPECT_GE(list->viewport()->width(), 250 + 120);
    EXPECT_TRUE(list->topLevelItem(1)->isExpanded());
    EXPECT_TRUE(list->topLevelItem(2)->isExpanded());

    // The Ecodesign group closed, the application type open.
    list->collapseItem(list->topLevelItem(2));
    list->setColumnWidth(0, 120);
    refreshPane();
    ASSERT_GE(list->topLevelItemCount(), 3);
    ASSERT_EQ(list->topLevelItem(2)->text(0), t(911115));
    EXPECT_TRUE(list->topLevelItem(1)->isExpanded());
    EXPECT_FALSE(list->topLevelItem(2)->isExpanded());
    EXPECT_EQ(list->columnWidth(0), 250);

    // The other way round.
    list->collapseItem(list->topLevelItem(1));
    list->expandItem(list->topLevelItem(2));
    refreshPane();
    ASSERT_GE(list->topLevelItemCount(), 3);
    EXPECT_FALSE(list->topLevelItem(1)->isExpanded());
    EXPECT_TRUE(list->topLevelItem(2)->isExpanded());
}

} // namespace
