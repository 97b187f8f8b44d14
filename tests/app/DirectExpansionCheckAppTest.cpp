// The check tab of the direct-expansion coil of the Brenvik M template in the
// running program (the coil checked as the condenser it is in heat-pump
// operation): the refrigerant flow of a check is that of its own capacity,
// the condensing heat per kg times the flow; a refrigerant flow the user
// gives is the one the coil condenses, or the check says it cannot.

#include "EvaporatorFixture.h"

#include "calc/Gas.h"
#include "core/Options.h"
#include "sections/coils/CoilCheck.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"

#include <QTabWidget>

namespace {

using qv::test::EvaporatorPageTest;

class DirectExpansionCheckTest : public EvaporatorPageTest {
protected:
    void TearDown() override
    {
        qv::ResetCheckLibraries();
        EvaporatorPageTest::TearDown();
    }
    void fill(int id, const QString &text)
    {
        check->Edit(id)->selectAll();
        QTest::keyClick(check->Edit(id), Qt::Key_Backspace);
        QTest::keyClicks(check->Edit(id), text);
    }
    void run()
    {
        m_boxes.clear();
        QTest::mouseClick(check->CalcButton(), Qt::LeftButton);
    }
    // The coil rated on its page, then its check tab.
    void openCheck()
    {
        startProgram();
        openTemplate();
        openCoilPage();
        designConditions();
        calculate();
        ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
        auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentIndex(1);
        QCoreApplication::processEvents();
        check = qobject_cast<CBatteriaVerificaPage *>(tabs->currentWidget());
        if (!check)
            check = tabs->currentWidget()->findChild<CBatteriaVerificaPage *>();
        ASSERT_NE(check, nullptr);
    }
    // The air's enthalpy rise at the supply flow and 1.204 kg/m³, kcal/h
    // (h = 1.006 t + x (2501 + 1.86 t) kJ/kg, x of the inlet).
    double handWorked(double tIn, double rhIn, double tOut)
    {
        CGas gas;
        const double x = gas.GetHumidityRatio(tIn, rhIn, 1.013, false) / 1000.0;
        const auto h = [x](double t) { return (1.006 * t + x * (2501.0 + 1.86 * t)) * 1000.0; };
        return std::fabs(h(tOut) - h(tIn)) * unit().GetPortataAt(99) * 1.204 / 4185.0;
    }
    CBatteriaVerificaPage *check = nullptr;
};

// Air at 5 °C / 80 %, condensing at 45 °C. The coil's largest capacity and
// its refrigerant flow give the heat each kg gives up; a check at half that
// capacity has half the flow, not the flow of the largest capacity. A flow
// given (60 % of the largest one's) is condensed: the capacity is 60 % of the
// largest, the air heated by it; a flow above what the coil can condense is
// refused.
TEST_F(DirectExpansionCheckTest, TheRefrigerantFlowIsTheDutysOrTheGivenOne)
{
    openCheck();
    fill(1009, QStringLiteral("5"));
    fill(1010, QStringLiteral("80"));
    fill(1013, QStringLiteral("45"));
    fill(1034, QStringLiteral("0"));
    OptionValues.insert(QStringLiteral("RESAMASSIMA"), 1);
    run();
    OptionValues.insert(QStringLiteral("RESAMASSIMA"), 0);
    ASSERT_EQ(coil->VERIFICA, 1) << check->Label(1499)->text().toStdString();
    const double largest = coil->POTENZAVER, largestFlow = coil->PortataLiqVerCalc;
    ASSERT_GT(largest, 0.0);
    ASSERT_GT(largestFlow, 0.0);
    const double perKg = largest / largestFlow;   // kcal per kg

    // Half the largest capacity, in kW.
    check->Combo(1029)->setCurrentIndex(1);
    fill(1011, QString::number(largest / 860.0 / 2.0, 'f', 6));
    run();
    ASSERT_EQ(coil->VERIFICA, 1) << check->Label(1499)->text().toStdString();
    EXPECT_NEAR(coil->POTENZAVER, largest / 2.0, 1e-6 * largest);
    EXPECT_NEAR(coil->PortataLiqVerCalc, largestFlow / 2.0, 1e-6 * largestFlow);
    EXPECT_EQ(check->Label(1108)->text(), QString::asprintf("%.0f", largestFlow / 2.0));
    // The air heated by that capacity.
    EXPECT_NEAR(handWorked(5.0, 80.0, coil->TGOUTVER), coil->POTENZAVER, coil->POTENZAVER * 0.003);

    // The flow given: 60 % of the largest one's.
    const double given = std::round(0.6 * largestFlow);
    fill(1034, QString::number(given, 'f', 0));
    run();
    ASSERT_EQ(coil->VERIFICA, 1) << check->Label(1499)->text().toStdString();
    EXPECT_DOUBLE_EQ(coil->PortataLiqVerCalc, given);
    EXPECT_EQ(check->Label(1108)->text(), QString::asprintf("%.0f", given));
    EXPECT_NEAR(coil->POTENZAVER, perKg * given, 1e-6 * largest);
    EXPECT_NEAR(handWorked(5.0, 80.0, coil->TGOUTVER), coil->POTENZAVER, coil->POTENZAVER * 0.003);
    EXPECT_TRUE(check->Label(1499)->text().isEmpty());
    // The target (half the largest capacity) is met by 60 %; 70 % is not.
    fill(1011, QString::number(largest / 860.0 * 0.7, 'f', 6));
    run();
    EXPECT_EQ(coil->VERIFICA, 0);
    EXPECT_EQ(check->Label(1499)->text(), InterfaceLanguage().GetText(30310));

    // More refrigerant than the coil can condense at these conditions.
    fill(1011, QString::number(largest / 860.0 / 2.0, 'f', 6));
    fill(1034, QString::number(std::round(1.2 * largestFlow), 'f', 0));
    run();
    EXPECT_EQ(coil->VERIFICA, 0);
    EXPECT_EQ(check->Label(1499)->text(), InterfaceLanguage().GetText(30310));
}

} // namespace
