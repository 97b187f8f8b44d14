// The panes of the main window: the view pane switching its page with the
// reload and refresh messages, and the properties pane built from the unit.

#include "app/CTADoc.h"
#include "app/Workspace.h"
#include "core/Language.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

// A page that records the program messages it gets.
class RecordingPage : public QWidget {
public:
    QList<QPair<int, qintptr>> messages;
    bool event(QEvent *e) override
    {
        if (qv::ProgramMessageEvent::isProgramMessage(e)) {
            auto *m = static_cast<qv::ProgramMessageEvent *>(e);
            messages.append({m->message(), m->lParam()});
            return true;
        }
        return QWidget::event(e);
    }
    bool got(int message) const
    {
        for (const auto &m : messages)
            if (m.first == message)
                return true;
        return false;
    }
};

TEST(WorkspaceBar, ShowViewSwapsPagesWithTheirMessages)
{
    CWorkspaceBar pane;
    auto *start = new RecordingPage;
    pane.SetStartPage(start);
    EXPECT_EQ(pane.CurrentView(), start);
    EXPECT_EQ(pane.windowTitle(), QStringLiteral("Quarvelo Select"));

    auto *first = new RecordingPage;
    auto *second = new RecordingPage;
    pane.ShowView(first, 3);
    EXPECT_EQ(pane.CurrentView(), first);
    EXPECT_TRUE(start->got(OWNMSG_WINDOWS_RELOADVIEW));
    ASSERT_FALSE(first->messages.isEmpty());
    EXPECT_EQ(first->messages[0], qMakePair(int(OWNMSG_WINDOWS_REFRESHVIEW), qintptr(3)));
    EXPECT_TRUE(first->got(OWNMSG_WINDOWS_UPDATETITLE)); // a section page rebuilds its title

    // Code 99: the old page is not asked to reload; the new one still refreshes.
    pane.ShowView(second, 99);
    EXPECT_FALSE(first->got(OWNMSG_WINDOWS_RELOADVIEW));
    EXPECT_TRUE(second->got(OWNMSG_WINDOWS_REFRESHVIEW));
    EXPECT_TRUE(first->isHidden());

    // Null shows the start page; code 1000 with the start page showing changes nothing.
    pane.ShowView(nullptr, 1001);
    EXPECT_EQ(pane.CurrentView(), start);
    start->messages.clear();
    pane.ShowView(nullptr, 1000);
    EXPECT_EQ(pane.CurrentView(), start);
    EXPECT_TRUE(start->messages.isEmpty());
    EXPECT_FALSE(start->got(OWNMSG_WINDOWS_UPDATETITLE)); // the start page keeps its title
}

class PropsPane : public ::testing::Test {
protected:
    void SetUp() override { m_doc.m_pOffer = new COffer; }
    CBaseSect *addSection(bool calculated)
    {
        auto *s = new CBaseSect;
        s->m_bCalcolata = calculated ? 1 : 0;
        m_doc.m_pOffer->InsertSezione(m_doc.m_pOffer->GetNumSezioni(), s);
        return s;
    }
    QStringList values(const CWorkspacePropsBar &pane) const
    {
        QStringList out;
        QTreeWidgetItem *general = pane.List()->topLevelItem(0);
        for (int i = 0; i < general->childCount(); ++i)
            out << general->child(i)->text(1);
        return out;
    }
    CCTADoc m_doc;
};

TEST_F(PropsPane, RebuildShowsTheUnitOnlyWhenEverySectionIsComputed)
{
    CWorkspacePropsBar pane;
    // The caption in the interface language; English while no language is open.
    const QString caption = InterfaceLanguage().IsOpen() ? InterfaceLanguage().GetText(3100100) : QString();
    EXPECT_EQ(pane.windowTitle(), caption.trimmed().isEmpty() ? QStringLiteral("Properties") : caption);
    ASSERT_EQ(pane.List()->topLevelItemCount(), 1);
    EXPECT_EQ(pane.List()->topLevelItem(0)->childCount(), 1); // placeholder row

    COffer &unit = *m_doc.m_pOffer;
    unit.Cliente = QStringLiteral("Rossi Impianti");
    unit.RIFERIMENTO = QStringLiteral("AHU-1 office");
    CBaseSect *s = addSection(false);

    pane.UpdateProperties(true, nullptr); // no document: nothing
    pane.UpdateProperties(true, &m_doc);  // a section not computed: nothing
    EXPECT_EQ(pane.List()->topLevelItem(0)->childCount(), 1);

    s->m_bCalcolata = 1;
    pane.UpdateProperties(true, &m_doc);
    const QStringList shown = values(pane);
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("Rossi Impianti"));
    EXPECT_EQ(shown[1], QStringLiteral("AHU-1 office"));
    EXPECT_EQ(pane.List()->topLevelItemCount(), 1); // series 1: no section list

    // Series 10 lists the sections with a drawing block; a rebuild replaces
    // the groups instead of adding to them.
    unit.SERIEMAC = 10;
    pane.UpdateProperties(true, &m_doc);
    pane.UpdateProperties(true, &m_doc);
    ASSERT_EQ(pane.List()->topLevelItemCount(), 2);
    EXPECT_EQ(pane.List()->topLevelItem(1)->text(0), QStringLiteral("Elenco Sezioni"));
    EXPECT_EQ(values(pane).size(), shown.size());
}

} // namespace
