// A new Korvin with its default cooling coil: the coil's first "Calcolo",
// before the plate is calculated, rates the outdoor summer air the plate
// draws (32 / 50 from the wizard), not the room air (26 / 50), at the
// unit's flow; its duty closes by hand on both sides. Before, the coil took
// the room air as a Pradel's does and gave about half the duty.

#include "CoilBalance.h"
#include "OfferRoundTripFixture.h"

#include <cmath>

namespace {

class KorvinCoolingAirAppTest : public qv::test::OfferRoundTripTest {};

TEST_F(KorvinCoolingAirAppTest, TheFirstCalculationRatesTheOutdoorAirThePlateDraws)
{
    startProgram();
    auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).oks(1);
    answer.beforeOk([](CSelAHUDlgSheet *w) {
        qv::test::pressOk(w); // to the treatments page, its defaults kept
        qv::test::pressOk(w); // to the accessory page
    });
    newUnitFromStart(1038, answer);
    ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("KOR-021")) << boxes().toStdString();
    ASSERT_DOUBLE_EQ(unit().TEMPESTESTERNA, 32.0);
    ASSERT_DOUBLE_EQ(unit().UMESTESTERNA, 50.0);
    CBatteriaSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 3)
            coil = dynamic_cast<CBatteriaSect *>(s);
    ASSERT_NE(coil, nullptr);
    showSection(coil);
    auto *page = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    EXPECT_DOUBLE_EQ(coil->Tgin, 32.0);
    EXPECT_DOUBLE_EQ(coil->Umgin, 50.0);
    EXPECT_DOUBLE_EQ(page->Edit(1009)->text().toDouble(), 32.0);
    EXPECT_EQ(coil->PORT, unit().GetPortataAt(99));
    EXPECT_EQ(coil->PORT, 2000);
    // Cooled and dried, the outlet between the water and the inlet.
    EXPECT_LT(coil->Tgout, coil->Tgin);
    EXPECT_GT(coil->Tgout, coil->Tlin);
    EXPECT_GT(coil->Condensa, 0.0);
    const qv::test::CoilBalance b = qv::test::coilBalance(coil->PORT, coil->Tgin, coil->Umgin, coil->Tgout, coil->Umgout,
                                                          coil->PORTATALIQKG, coil->Tlin, coil->Tlout);
    // The air gives up what the water takes (both negative: cooled air, warmed water).
    EXPECT_NEAR(b.airW, b.waterW, std::fabs(b.waterW) * 0.01);
    EXPECT_NEAR(std::fabs(b.airW), coil->Potenza / 860.0 * 1000.0, std::fabs(b.airW) * 0.01);
    // From 32 / 50 the duty is about twice the room air's (5.8 kW from 26 / 50).
    EXPECT_GT(coil->Potenza / 860.0, 10.0);
}

} // namespace
