// The damper of a fan's second outlet opening (accessory 291, 2054 "Serranda
// sulla bocca superiore"): nothing gives that opening a size, so there is no
// damper to price or weigh. "Brenvik M mandata e ripresa" opened through
// "Apri template" (size 7, 12,000 m3/h), everything calculated on its pages
// and priced; then the damper chosen on the supply fan's page and the fan
// calculated again: F3 names the fan and the damper of no size instead of
// pricing the list's smallest damper, and the fan weighs what it weighed;
// without the damper the unit is priced again.

#include "FanPageFixture.h"
#include "TemplateUnitFixture.h"

#include "core/Language.h"
#include "offer/ui/DlgPrezzi.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"

#include <QLabel>

namespace {

class SecondOutletDamperAppTest : public qv::test::TemplateUnitTest {
protected:
    // F3 and OK; the sheet's price text.
    QString priceText()
    {
        QString text;
        frame->runPriceSheet = [&text](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            text = sheet.page()->priceLabel()->text();
            return sheet.result();
        };
        command(32778);
        return text;
    }
    // The accessory chosen on the fan's page, the fan calculated again and
    // its first candidate taken.
    void chooseAndCalculate(CVentMandata *fan, int value)
    {
        showSection(fan);
        auto *page = pageOf<CVentilView>(fan);
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(qv::test::chooseFanAccessory(page, 291, value));
        ASSERT_EQ(fan->GetValAccessorio(291), value);
        page->ComputeButton()->click();
        ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
        qv::test::chooseFanRow(page, 1);
        ASSERT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
    }
};

TEST_F(SecondOutletDamperAppTest, ADamperOnAnOpeningOfNoSizeFailsThePriceNamingIt)
{
    openTemplate();
    calculateEverything();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    CVentMandata *fan = nullptr;
    for (CVentMandata *f : qv::test::fansOf(unit()))
        if (!fan && !f->m_bRipresa)
            fan = f;
    ASSERT_NE(fan, nullptr);
    const double weight = fan->GetPeso();
    ASSERT_GT(weight, 0);

    ASSERT_NO_FATAL_FAILURE(chooseAndCalculate(fan, 2054));
    ASSERT_DOUBLE_EQ(fan->GIUNTO_M.dimB * fan->GIUNTO_M.dimH, 0.0);
    m_boxes.clear();
    const QString text = priceText();
    EXPECT_FALSE(unit().HasPrice());
    const QString named = QStringLiteral("%1 [%2]").arg(CBaseSect::GetTypeName(fan, 0)).arg(fan->m_nPosizione);
    EXPECT_TRUE(text.contains(named)) << text.toStdString();
    EXPECT_TRUE(text.contains(InterfaceLanguage().GetText(12142) + QStringLiteral(" 0x0"))) << text.toStdString();
    // No weight for the damper that is not there.
    EXPECT_DOUBLE_EQ(fan->GetPeso(), weight);

    ASSERT_NO_FATAL_FAILURE(chooseAndCalculate(fan, 2053));
    price();
    EXPECT_TRUE(unit().HasPrice()) << boxes().toStdString();
}

} // namespace
