// A Brenvik Duo is a heat-recovery unit: its return branch is always there.
// Made through "Start..." without a return flow typed, it takes the supply
// flow as its return flow and the size's own return section, so that its
// extract fan is rated and the unit is priced.

#include "OfferRoundTripFixture.h"

namespace {

class DuoReturnFlowAppTest : public qv::test::OfferRoundTripTest {
protected:
    void newDuo(int supply, const QString &ret)
    {
        auto answer = qv::test::WizardAnswer().flow(QString::number(supply)).beforeSearch([ret](CSelAHUDlgPage1 *page) {
            qv::test::typeInto(page->controlAs<QLineEdit>(1026), ret);
        });
        newUnitFromStart(1636, answer);
    }
};

// Left empty or typed 0, the return flow is the supply flow (2,000 m3/h):
// the return size is the size's own (BRD-021-P, return 802, 720 x 470), the
// extract fan and the wheel are rated at 2,000 and F3 prices the unit. Saved
// and opened again (each in turn, the second after the first was saved), its sections come back calculated: the same bar, pages
// and price, and F3 asks for no page.
TEST_F(DuoReturnFlowAppTest, AReturnFlowLeftOutIsTheSupplyFlowAndTheUnitPricesAndReopensCalculated)
{
    startWithLibraries();
    for (const QString &typed : {QString(), QStringLiteral("0")}) {
        SCOPED_TRACE(typed.toStdString());
        newDuo(2000, typed);
        ASSERT_EQ(unit().SERIEMAC, 8) << boxes().toStdString();
        EXPECT_EQ(unit().sigla.trimmed(), QStringLiteral("BRD-021-P"));
        EXPECT_EQ(unit().Portatarip, 2000);
        EXPECT_EQ(unit().NumeroMacchinaRip, 802);
        EXPECT_EQ(unit().Baserip, 720);
        EXPECT_EQ(unit().AltezzaRip, 470);
        int fans = 0;
        for (CBaseSect *s : unit().Sezioni()) {
            EXPECT_TRUE(s->IsCalcolata()) << s->m_nTipo;
            EXPECT_EQ(unit().GetPortataAt(s->m_nPosizione), 2000) << s->m_nTipo;
            if (dynamic_cast<CVentMandata *>(s))
                ++fans;
        }
        EXPECT_EQ(fans, 2);
        m_boxes.clear();
        price();
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        ASSERT_NO_FATAL_FAILURE(saveAndCompareWithReopened());
        for (CBaseSect *s : unit().Sezioni())
            EXPECT_TRUE(s->IsCalcolata()) << s->m_nTipo;
    }
}

} // namespace
