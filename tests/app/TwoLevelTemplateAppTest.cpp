// The supply and extract template on two levels as a user meets it: its
// return flow raised in "Selezione grandezza", the extract filter takes the
// new flow and F3 prices the unit, or names the sections that stop it.

#include "FanPageFixture.h"

#include "sections/filters/Filtri.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QLineEdit>

namespace {

using namespace qv::test;

class TwoLevelTemplateAppTest : public FanPageTest {
protected:
    // "Apri template": the supply and extract unit at 12,000 m3/h, size key 3
    // (the two-level row of the sample), with the coil, recovery and fan
    // libraries beside the program.
    void openTwoLevelTemplate()
    {
        startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libsirelib.so"),
                   QStringLiteral("librecuperator.so"), QStringLiteral("FANS")});
        frame->resize(1400, 900);
        frame->show();
        bool seen = false;
        answerTemplateDialog(QStringLiteral("Brenvik M mandata e ripresa"), QStringLiteral("12000"), QStringLiteral("7"),
                             &seen);
        command(32866);
        ASSERT_TRUE(seen);
        ASSERT_TRUE(unit().m_bLivelloSuperiore);
        QCoreApplication::processEvents();
    }
    // The plate and the coils calculated on their pages, then each fan:
    // "Calcolo" and the first row.
    void calculateTheUnit()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo != 22 && s->m_nTipo != 3 && s->m_nTipo != 4)
                continue;
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            QCoreApplication::processEvents();
            ASSERT_NO_FATAL_FAILURE(calculateOnItsPage(s, i));
        }
        ASSERT_EQ(fans().size(), 2);
        for (CVentMandata *f : fans()) {
            ASSERT_NO_FATAL_FAILURE(openFanPage(f));
            ASSERT_NO_FATAL_FAILURE(compute());
            chooseRow(1);
            ASSERT_TRUE(f->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
    // The filter on the upper level before the extract fan.
    CFiltri *extractFilter()
    {
        for (int i = 1; i < unit().GetNumSezioni(); ++i) {
            auto *f = dynamic_cast<CVentMandata *>(unit().GetSezione(i));
            if (f && f->ISRIPRESA)
                return dynamic_cast<CFiltri *>(unit().GetSezione(i - 1));
        }
        return nullptr;
    }
    // "Selezione grandezza" with the return flow typed, OK.
    void typeReturnFlow(const QString &flow)
    {
        bool seen = false;
        whenModal<CSelAHUDlgSheet>([&](CSelAHUDlgSheet *w) {
            seen = true;
            auto *edit = w->page1()->controlAs<QLineEdit>(1026);
            ASSERT_NE(edit, nullptr);
            typeInto(edit, flow);
            pressOk(w);
            if (w->isVisible())
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        command(32774);
        ASSERT_TRUE(seen);
        QCoreApplication::processEvents();
    }
    // F3 as the price sheet's OK confirms it; what the sheet showed in
    // place of the price (the amount, or why there is none) and the boxes.
    void pressF3()
    {
        m_boxes.clear();
        sheetText.clear();
        frame->runPriceSheet = [this](CDlgPrezziSheet &sheet) {
            sheet.page()->OnRecompute();
            sheetText = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        QCoreApplication::processEvents();
    }
    QString sheetText;
};

// The return flow raised on the two-level template in "Selezione grandezza"
// after the unit was calculated and priced. Within what its branch holds
// (14,000 m3/h) the extract filter takes the new flow as its page would
// and F3 prices the unit; at 18,000 m3/h no cell layout fits: the filter is
// marked not calculated with the reason its page shows, and F3's sheet
// names it among the sections that stop the price. Neither asks about the
// panels' sheets.
struct ReturnFlowCase {
    const char *name;
    const char *flow;
    bool fits;
};

class ReturnFlowRaisedTest : public TwoLevelTemplateAppTest, public ::testing::WithParamInterface<ReturnFlowCase> {};

TEST_P(ReturnFlowRaisedTest, TheExtractFilterFollowsAndF3PricesOrNamesIt)
{
    const ReturnFlowCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTwoLevelTemplate());
    ASSERT_NO_FATAL_FAILURE(calculateTheUnit());
    ASSERT_NO_FATAL_FAILURE(pressF3());
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    CFiltri *filter = extractFilter();
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->IsCalcolata());
    const double faceBefore = filter->m_dAreaFiltri;
    ASSERT_GT(faceBefore, 0.0);

    // The size page keeps the unit's panel sheets: no panel is then looked up
    // in the sheet table without its thickness ("Dati della lamiera non
    // trovati: materiale 1, spessore -1.00" once per panel).
    const int outerSheet = unit().SpessViteria, innerSheet = unit().SpessViteriaInt;
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(typeReturnFlow(QString::fromLatin1(c.flow)));
    EXPECT_EQ(unit().SpessViteria, outerSheet);
    EXPECT_EQ(unit().SpessViteriaInt, innerSheet);
    const QString sheetMissing = InterfaceLanguage().GetText(3430125).section(QLatin1Char('%'), 0, 0);
    EXPECT_FALSE(boxes().contains(sheetMissing)) << boxes().toStdString();
    filter = extractFilter();
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(unit().GetPortataAt(filter->m_nPosizione), QByteArray(c.flow).toInt());
    ASSERT_NO_FATAL_FAILURE(pressF3());
    EXPECT_FALSE(boxes().contains(sheetMissing)) << boxes().toStdString();
    const QString named = InterfaceLanguage().GetText(17150).arg(CBaseSect::GetTypeName(filter, 0)).arg(filter->m_nPosizione);
    if (c.fits) {
        EXPECT_TRUE(filter->IsCalcolata());
        EXPECT_FALSE(filter->m_bNessunaSoluzione);
        EXPECT_GT(filter->m_dAreaFiltri, 0.0);
        EXPECT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    } else {
        EXPECT_FALSE(filter->IsCalcolata());
        EXPECT_TRUE(filter->m_bNessunaSoluzione);
        EXPECT_FALSE(unit().HasPrice());
        EXPECT_TRUE(sheetText.split(QLatin1Char('\n')).contains(named)) << sheetText.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(TwoLevelTemplate, ReturnFlowRaisedTest,
                         ::testing::Values(ReturnFlowCase{"Within", "14000", true},
                                           ReturnFlowCase{"BeyondTheFilter", "18000", false}),
                         [](const ::testing::TestParamInfo<ReturnFlowCase> &info) { return std::string(info.param.name); });


} // namespace
