// The grid page of a section driven like a user: the page built on its
// section, a choice in the grid reaching the views and the main window, the
// document's hints, and the filter page's messages.

#include "sections/framework/AccessorFixture.h"

#include "app/CTADoc.h"
#include "sections/framework/ui/BaseGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qv::test;

namespace {

class HintProbe : public CDocView {
public:
    QList<int> hints;
    void OnUpdate(CDocView *, int hint, const CHintRecord *) override { hints.append(hint); }
};

TEST(SectionPageGrid, ChoiceInTheGridReachesViewsAndMainWindow)
{
    SampleMasterData data;
    ASSERT_TRUE(data.ok);
    ExtrasUnit unit;
    unit.idMacchina = 5;
    CBaseSect *section = unit.add(26);
    section->m_strDescr = QStringLiteral("Ispezione");
    MessageProbe mainWindow;
    qv::setMainWindowTarget(&mainWindow);
    CCTADoc doc;
    HintProbe views;
    doc.AddView(&views);

    CBaseGrid page(&doc, section);
    page.OnInitialUpdate();
    page.show();
    EXPECT_TRUE(page.IsLoaded());
    ASSERT_EQ(page.Grid()->rowCount(), 6); // the inspection's six accessories
    EXPECT_EQ(page.Grid()->GetSection(), section);
    EXPECT_TRUE(page.m_pTitle->font().bold());

    auto *door = qobject_cast<QComboBox *>(page.Grid()->ValueWidget(1));
    ASSERT_TRUE(door);
    QTest::keyClick(door, Qt::Key_Down);
    EXPECT_EQ(section->GetValAccessorio(1), 1002);
    EXPECT_EQ(views.hints, QList<int>{2});
    ASSERT_FALSE(mainWindow.messages.isEmpty());
    EXPECT_EQ(mainWindow.messages.last(), int(OWNMSG_WINDOWS_GRIDCHANGED));
    EXPECT_EQ(mainWindow.wParams.last(), 0u);

    // A section that does not refresh the views changes only the main window.
    section->m_bAggiornaViste = 0;
    views.hints.clear();
    QTest::keyClick(door, Qt::Key_Up);
    EXPECT_TRUE(views.hints.isEmpty());
    EXPECT_EQ(mainWindow.messages.last(), int(OWNMSG_WINDOWS_GRIDCHANGED));

    // The document's hints: a new air flow marks the section; the page shows the length.
    doc.UpdateAllViews(nullptr, 27);
    EXPECT_EQ(section->m_bPortataCambiata, 1);
    doc.UpdateAllViews(nullptr, 4);
    EXPECT_EQ(page.LengthEdit()->text(), QString::number(section->GetLunghezza()));
    EXPECT_EQ(qv::SendProgramMessage(&page, OWNMSG_WINDOWS_RELOADVIEW, 0, 3), 0);

    doc.RemoveView(&views);
    qv::setMainWindowTarget(nullptr);
}

TEST(SectionPageGrid, FilterPageAnswersRefreshAndTitle)
{
    SampleMasterData data;
    ASSERT_TRUE(data.ok);
    ExtrasUnit unit;
    unit.idMacchina = 5;
    CBaseSect *section = unit.add(26);
    CCTADoc doc;
    CFiltriView page(&doc, section);
    page.OnInitialUpdate();
    EXPECT_EQ(qv::SendProgramMessage(&page, OWNMSG_WINDOWS_REFRESHVIEW, 0, 0), 1);
    QWidget frame;
    EXPECT_EQ(qv::SendProgramMessage(&page, OWNMSG_WINDOWS_UPDATETITLE, quintptr(&frame), 0), 1);
    EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("Quarvelo Select")));
    EXPECT_TRUE(page.CalcButton()->isHidden());
}

} // namespace
