// The section page mixin: the title label's highlight and text, and the main
// window's title while a section page is active.

#include "app/TabView.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/ui/BaseView.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The text and type-limit hooks are static members of CBaseView, so they outlive the test that
// sets them. Clearing both after each test keeps one test's lambdas from answering in the next.
class SectionPage : public ::testing::Test {
protected:
    void TearDown() override
    {
        CBaseView::s_text = nullptr;
        CBaseView::s_typeLimits = nullptr;
    }
};

TEST_F(SectionPage, TitleHighlightChangesOnlyOnARealChange)
{
    QWidget page;
    CBaseView view;
    view.SetTitleActive(true); // no label yet: nothing
    EXPECT_FALSE(view.m_bTitleActive);

    view.CreateLabels(&page);
    view.SetTitleActive(true);
    EXPECT_TRUE(view.m_bTitleActive);
    EXPECT_EQ(view.m_pTitle->textColour(), QColor(128, 0, 0));
    EXPECT_TRUE(view.m_pTitle->font().bold());
    // Green is neither of the two colours the view sets itself, so a repeated highlight that
    // repainted the label would show as dark red here.
    view.m_pTitle->SetTextColor(Qt::green); // a second "on" leaves the label alone
    view.SetTitleActive(true);
    EXPECT_EQ(view.m_pTitle->textColour(), QColor(Qt::green));
    view.SetTitleActive(false);
    EXPECT_EQ(view.m_pTitle->textColour(), QColor(0, 0, 128));
    EXPECT_FALSE(view.m_pTitle->font().bold());
}

TEST_F(SectionPage, TitleTextFromCaptionOrTranslation)
{
    CBaseSect section;
    section.SetCaptionText(QStringLiteral("Cooling coil 1"));
    section.SetCaptionTextId(4711);
    CBaseView::s_text = [](int id) { return id == 4711 ? QStringLiteral("Batteria fredda") : QString(); };

    CBaseView view;
    view.m_pSezione = &section;
    view.UpdateTitle(1, true); // before the label exists: nothing
    EXPECT_FALSE(view.m_bTitleActive);

    QWidget page;
    view.CreateLabels(&page);
    // The first argument picks the text: 1 takes the section's own caption, 0 looks up its text id
    // (4711) through s_text. The second switches the highlight, independently of the text.
    view.UpdateTitle(1, true);
    EXPECT_EQ(view.m_pTitle->text(), QStringLiteral("Cooling coil 1"));
    EXPECT_TRUE(view.m_bTitleActive);
    view.UpdateTitle(0, false);
    EXPECT_EQ(view.m_pTitle->text(), QStringLiteral("Batteria fredda"));
    EXPECT_FALSE(view.m_bTitleActive);
}

TEST_F(SectionPage, FrameTitleWithTemperatureLimits)
{
    // The second text puts "%s" ahead of "%d" on purpose: the maximum 65 has to land on "%d" while
    // "%s" stays literal.
    CBaseView::s_text = [](int id) {
        return id == 30220 ? QStringLiteral("Tmin %.0f °C") : id == 30225 ? QStringLiteral("Tmax %s %d") : QString();
    };
    CBaseView::s_typeLimits = [](int type, double &tmin, double &tmax) {
        if (type == 3) {
            tmin = -30;
            tmax = 65;
            return true;
        }
        // The hook reports success for this type too, yet the title expected below carries no
        // limits: -10000 and 10000 are left out rather than printed.
        if (type == 4) {
            tmin = -10000;
            tmax = 10000;
            return true;
        }
        return false;
    };
    CBaseView view;
    EXPECT_EQ(view.FrameTitle(nullptr), QStringLiteral("Quarvelo Select"));
    CBaseSect coil;
    coil.m_nTipo = 3;
    // A format text never formats anything but its one number: "%s" prints as it stands.
    EXPECT_EQ(view.FrameTitle(&coil), QStringLiteral("Quarvelo Select - Tmin -30 °C - Tmax %s 65"));
    CBaseSect open;
    open.m_nTipo = 4;
    EXPECT_EQ(view.FrameTitle(&open), QStringLiteral("Quarvelo Select"));

    QWidget frame;
    EXPECT_EQ(view.UpdateFrameTitle(&frame, &open), 1);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Quarvelo Select"));
}

TEST_F(SectionPage, TabPageAnswersTheCaptionMessages)
{
    CBaseSect section;
    section.SetCaptionText(QStringLiteral("Supply fan"));
    CMyTabFormView page;
    page.m_pSezione = &section;
    // The two message parameters arrive as the arguments of UpdateTitle: own caption, highlight
    // on. CreateLabels is not called here, because this page already has its title label.
    qv::SendProgramMessage(&page, OWNMSG_WINDOWS_UPDATECAPTION, 1, 1);
    EXPECT_EQ(page.m_pTitle->text(), QStringLiteral("Supply fan"));
    EXPECT_TRUE(page.m_bTitleActive);

    QWidget frame;
    // The window to be titled travels as a pointer in the first parameter, and the reply 1 matches
    // what UpdateFrameTitle returns.
    EXPECT_EQ(qv::SendProgramMessage(&page, OWNMSG_WINDOWS_UPDATETITLE, quintptr(&frame), 0), 1);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Quarvelo Select"));
}

} // namespace
