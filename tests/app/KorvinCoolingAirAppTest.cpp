// A new Korvin with its default cooling coil: the coil's first "Calcolo",
// before the plate is calculated, rates the outdoor summer air the plate
// draws (32 / 50 from the wizard), not the room air (26 / 50), at the
// unit's flow; its duty closes by hand on both sides. Before, the coil took
// the room air as a Pradel's does and gave about half the duty.

#include "CoilBalance.h"
#include "OfferRoundTripFixture.h"

#include "app/TabView.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"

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

// The winter check of the Korvin's cooling coil (the page's "C° / %"): the
// coil heats the winter air the plate passes on, a dry coil, and its check
// tab shows the coil's air-side drop: the dry-air drop of its own rating at
// the same flow, which the size's coil library gives, not "0.0".
TEST_F(KorvinCoolingAirAppTest, TheWinterCheckTabShowsTheCoilsDryAirDrop)
{
    startProgram();
    auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).oks(1);
    answer.beforeOk([](CSelAHUDlgSheet *w) {
        qv::test::pressOk(w);
        qv::test::pressOk(w);
    });
    newUnitFromStart(1038, answer);
    CBatteriaSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 3)
            coil = dynamic_cast<CBatteriaSect *>(s);
    ASSERT_NE(coil, nullptr);
    showSection(coil);
    auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(coil->m_pPagina));
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CBatteriaBaseView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    CBatteriaVerificaPage *check = nullptr;
    for (int i = 0; i < tabs->count() && !check; ++i)
        check = qobject_cast<CBatteriaVerificaPage *>(tabs->GetTabView(i));
    ASSERT_NE(check, nullptr);
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    ASSERT_GT(coil->DpAirSecco, 0.0);
    QTest::mouseClick(qobject_cast<QPushButton *>(page->Control(1050)), Qt::LeftButton);
    ASSERT_EQ(coil->VERIFICA, 1) << boxes().toStdString();
    // Heated and dry: the outlet above the inlet, at the inlet's moisture.
    EXPECT_GT(coil->TGOUTVER, coil->TGINVER);
    EXPECT_GT(coil->POTENZAVER, 0.0);
    EXPECT_NEAR(coil->DpAirVer, coil->DpAirSecco, 0.006);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->GetTabView(i) == check)
            tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
    EXPECT_EQ(check->Label(1054)->text(), QString::number(coil->DpAirSecco, 'f', 1));
    EXPECT_NE(check->Label(1054)->text(), QStringLiteral("0.0"));
}

} // namespace
