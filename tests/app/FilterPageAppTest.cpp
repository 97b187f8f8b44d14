// The filter page in the running program: a cell filter inserted into the
// gymnasium unit of the sample offer 2026-3 as the palette inserts it, its
// cells computed by the unit, and its page showing the cell stages with the
// pressure drop, the maker text and the extra height of the filter bank.

#include "ProgramFixture.h"

#include "app/TabView.h"
#include "platform/ProgramMessages.h"
#include "sections/filters/FilterKinds.h"
#include "sections/framework/ui/BaseGrid.h"

#include <QLabel>
#include <cmath>

namespace {

using qv::test::RunningProgramTest;

class FilterPageAppTest : public RunningProgramTest {
protected:
    // Opens the offer of the sample whose row is idOffer, as the offer browser does.
    void openOffer(int idOffer)
    {
        ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1)
            << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    // The user picks a value of an accessory in the page's grid.
    static void chooseOnPage(CFiltriView *page, int accessory, int value)
    {
        qv::SectionGridLogic &grid = page->Grid()->Logic();
        const int row = grid.FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        grid.SetCellValue(row, value);
        grid.OnCommand(row, 1, 1);
    }
    static void setOptionValue(const char *key, double value) { OptionValues.insert(QString::fromLatin1(key), value); }
    // The page of the section at index, as the frame shows it.
    CFiltriView *filterPage(int index)
    {
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(index));
        return tabs ? qobject_cast<CFiltriView *>(tabs->GetTabView(0)) : nullptr;
    }
};

TEST_F(FilterPageAppTest, PageShowsTheCellsDropMakerAndExtraHeightOfAFilterInARealUnit)
{
    start();
    openOffer(4);
    // BRM-060 (size 5): 6000 m3/h through a passage 1050 x 750, sections
    // 401-405 of the sample.
    ASSERT_EQ(unit().IDMacchina, 5);
    ASSERT_EQ(unit().GetNumSezioni(), 5);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(10) | (0xFFFFu << 16), 65000);
    ASSERT_EQ(unit().GetNumSezioni(), 6);
    auto *filter = dynamic_cast<CFiltriACella *>(unit().GetSezione(5));
    ASSERT_NE(filter, nullptr);
    CFiltriView *page = filterPage(5);
    ASSERT_NE(page, nullptr);

    // The unit computes the cells; every view hears of it and the page
    // shows the stages and the drop that the section gives. G4 cells 48 mm
    // deep: in 1050 x 750 two cells 490 wide and 592 high carry 2 x 3500
    // m3/h. Clean drop 45 Pa at 2 x 2800 m3/h nominal: 45 x (6000 / 5600)^1.15
    // = 48.72 Pa; the unit takes the mean of clean and final (150 Pa): 99.36.
    ASSERT_TRUE(filter->CheckDimensioni(true));
    EXPECT_EQ(page->SummaryLabel()->text(), QStringLiteral("N.2 490 x 592 x 48 - 99.4 Pa"));
    EXPECT_NEAR(filter->GetPerditaCarico(0), (45.0 * std::pow(6000.0 / 5600.0, 1.15) + 150.0) / 2, 1e-9);

    // With a prefilter chosen on the page the summary gives both stages and
    // the drop with its two parts, prefilter first.
    setOptionValue("TELAIOPREFILTRI48", 48);
    chooseOnPage(page, CFiltriACella::AccClasse, 566);      // M5
    chooseOnPage(page, CFiltriACella::AccProfondita, 572);  // 98 mm framed cells
    chooseOnPage(page, CFiltriACella::AccPrefiltro, 745);   // G4 prefilter, 48 mm
    ASSERT_TRUE(filter->CheckDimensioni(true));
    // M5 cells 98 mm deep: one whole and one half cell (4250 + 2100 m3/h),
    // nominal 3400 + 1700 m3/h; ratio (6000 / 5100)^1.15 = 1.2055. M5 55 Pa
    // clean: 66.30, design (66.30 + 150) / 2 = 108.15; the G4 prefilter cells
    // in front, 45 Pa clean: 54.25, design 102.12; together 210.27.
    EXPECT_EQ(page->SummaryLabel()->text(), QStringLiteral("N.1 592 x 592 x 98 + N.1 287 x 592 x 98 + "
                                                           "N.1 592 x 592 x 48 + N.1 287 x 592 x 48 - "
                                                           "210.3 (102.1 + 108.2) Pa"));

    // Maker text and extra height of the section reach the page's fields...
    filter->m_strMarca = QStringLiteral("Filtri d'Adda");
    filter->m_dExtraAltezza = 125.5;
    ASSERT_EQ(qv::SendProgramMessage(page, OWNMSG_WINDOWS_REFRESHVIEW, 0, 0), 1);
    EXPECT_EQ(page->BrandEdit()->text(), QStringLiteral("Filtri d'Adda"));
    EXPECT_EQ(page->ExtraHeightEdit()->text(), QStringLiteral("125.5"));
    EXPECT_FALSE(page->SummaryLabel()->isHidden());

    // ... and the page's fields go back into the section before the price.
    page->BrandEdit()->setText(QStringLiteral("Aria Pulita"));
    page->ExtraHeightEdit()->setText(QStringLiteral("80"));
    m_app->document()->UpdateAllViews(nullptr, OWNMSG_WINDOWS_CALCOLAPREZZO);
    EXPECT_EQ(filter->m_strMarca, QStringLiteral("Aria Pulita"));
    EXPECT_DOUBLE_EQ(filter->m_dExtraAltezza, 80.0);
}

// A page made for a filter that already has its values keeps them: the
// price computation takes the page's fields back into the section.
TEST_F(FilterPageAppTest, NewPageKeepsTheFiltersStoredValues)
{
    start();
    openOffer(4);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(10) | (0xFFFFu << 16), 65000);
    const int index = unit().GetNumSezioni() - 1;
    auto *filter = dynamic_cast<CFiltri *>(unit().GetSezione(index));
    ASSERT_NE(filter, nullptr);
    filter->m_strMarca = QStringLiteral("Filtri d'Adda");
    filter->m_dExtraAltezza = 120.0;
    // The frame's page shows them; a second page is made for the section.
    ASSERT_EQ(qv::SendProgramMessage(filterPage(index), OWNMSG_WINDOWS_REFRESHVIEW, 0, 0), 1);
    CFiltriView page(m_app->document(), filter);
    page.OnInitialUpdate();
    EXPECT_EQ(page.BrandEdit()->text(), QStringLiteral("Filtri d'Adda"));
    m_app->document()->UpdateAllViews(nullptr, OWNMSG_WINDOWS_CALCOLAPREZZO);
    EXPECT_EQ(filter->m_strMarca, QStringLiteral("Filtri d'Adda"));
    EXPECT_DOUBLE_EQ(filter->m_dExtraAltezza, 120.0);
}

TEST_F(FilterPageAppTest, ExtraHeightOutsideItsRangeIsRefusedWithItsLimits)
{
    start();
    openOffer(4);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(10) | (0xFFFFu << 16), 65000);
    auto *filter = dynamic_cast<CFiltri *>(unit().GetSezione(unit().GetNumSezioni() - 1));
    ASSERT_NE(filter, nullptr);
    CFiltriView *page = filterPage(unit().GetNumSezioni() - 1);
    ASSERT_NE(page, nullptr);
    filter->m_dExtraAltezza = 40.0;
    for (const char *bad : {"-5", "3001", "abc", "nan"}) {
        m_boxes.clear();
        page->ExtraHeightEdit()->setText(QString::fromLatin1(bad));
        page->DoDataExchange(true);
        EXPECT_DOUBLE_EQ(filter->m_dExtraAltezza, 40.0) << bad;
        ASSERT_EQ(m_boxes.texts().size(), 1) << bad;
        EXPECT_TRUE(m_boxes.texts().first().contains(QStringLiteral("0"))
                    && m_boxes.texts().first().contains(QStringLiteral("3000")))
            << m_boxes.texts().first().toStdString();
        EXPECT_EQ(page->ExtraHeightEdit()->text(), QStringLiteral("40")) << bad;
    }
    page->ExtraHeightEdit()->setText(QStringLiteral("2999,5"));
    page->DoDataExchange(true);
    EXPECT_DOUBLE_EQ(filter->m_dExtraAltezza, 2999.5);
}

} // namespace
