// The properties pane's "Potenza elettrica assorbita - Mandata" is the supply
// fan's electric input power (the motor's input), not its shaft power: for
// the belt-driven fan of "Brenvik M mandata" at 6,000 m3/h it is the shaft
// power through the motor's and the drive's efficiencies, and no more than
// the power the price sheet's SFP divides by the flow.

#include "TemplateUnitFixture.h"

#include "app/Workspace.h"
#include "core/Language.h"
#include "offer/SectionRoles.h"

#include <QRegularExpression>

namespace {

class FanPowerPaneAppTest : public qv::test::TemplateUnitTest {
protected:
    // F3: the price sheet's SFP label as it shows, then OK.
    QString sheetSfp()
    {
        QString text;
        frame->runPriceSheet = [&text](CDlgPrezziSheet &sheet) {
            text = sheet.page()->sfpLabel()->isVisibleTo(&sheet) ? sheet.page()->sfpLabel()->text() : QString();
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        return text;
    }
};

TEST_F(FanPowerPaneAppTest, TheSupplyFanPowerIsTheElectricPowerOfTheSheetsSfp)
{
    ASSERT_NO_FATAL_FAILURE(
        openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M mandata"), 19));
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    QString sfpText;
    frame->runPriceSheet = [&sfpText](CDlgPrezziSheet &sheet) {
        sfpText = sheet.page()->sfpLabel()->isVisibleTo(&sheet) ? sheet.page()->sfpLabel()->text() : QString();
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QRegularExpressionMatch sfp = QRegularExpression(QStringLiteral("SFP: ([0-9.]+)  kW")).match(sfpText);
    ASSERT_TRUE(sfp.hasMatch()) << sfpText.toStdString();

    const QString label = InterfaceLanguage().GetText(102302) + QStringLiteral(" - ") + InterfaceLanguage().GetText(44000);
    CMyBCGPPropList *list = frame->findChild<CWorkspacePropsBar *>()->List();
    QString shown;
    for (int r = 0; r < list->topLevelItem(0)->childCount(); ++r)
        if (list->topLevelItem(0)->child(r)->text(0) == label)
            shown = list->topLevelItem(0)->child(r)->text(1);
    const QRegularExpressionMatch kw = QRegularExpression(QStringLiteral("^([0-9.]+) kW$")).match(shown);
    ASSERT_TRUE(kw.hasMatch()) << shown.toStdString();
    const double power = kw.captured(1).toDouble();

    // The motor's input: the shaft power through the motor's and the belt
    // drive's efficiencies, above the shaft power the fan's page lists.
    const auto *fan = sectionOf<CVentMandata>(21);
    ASSERT_NE(fan, nullptr);
    const infoMotore &motor = fan->DATIMOTORE;
    ASSERT_GT(motor.rend1, 0.0);
    ASSERT_GT(motor.rend2, 0.0);
    const double input = fan->GetShaftPower() / motor.rend1 / (fan->TIPOPALE != 3 ? motor.rend2 : 1.0);
    EXPECT_NEAR(power, input, 0.011) << fan->GetShaftPower();
    EXPECT_GT(power, fan->GetShaftPower() + 0.05) << fan->GetShaftPower();
    // The SFP of the sheet takes the power under speed control (the motor's
    // input through the speed drive's efficiency, inverter sold or not):
    // never less than the motor's input.
    EXPECT_GE(sfp.captured(1).toDouble() * 6000.0 / 3600.0 + 0.01, power) << sfpText.toStdString();
}

// The sheet states an SFP only for fans that are calculated: "Brenvik M
// mandata" with its fan not yet calculated, and BRM-060 from the wizard with
// no sections at all, show "-" in place of 0.00; the same template once its
// pages are calculated shows its SFP.
TEST_F(FanPowerPaneAppTest, TheSheetShowsNoSfpUntilTheFansAreCalculated)
{
    const QString none = QStringLiteral("SFP: -  kW/(m\u00b3/s)");
    ASSERT_NO_FATAL_FAILURE(
        openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M mandata"), 19));
    ASSERT_FALSE(sectionOf<CVentMandata>(21)->IsCalcolata());
    EXPECT_EQ(sheetSfp(), none);
    EXPECT_FALSE(unit().HasPrice());

    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    const QString stated = sheetSfp();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QRegularExpressionMatch sfp = QRegularExpression(QStringLiteral("^SFP: ([0-9]+\\.[0-9]{2})  kW")).match(stated);
    ASSERT_TRUE(sfp.hasMatch()) << stated.toStdString();
    EXPECT_GT(sfp.captured(1).toDouble(), 0.0);

    // "Start...", Brenvik M, 6,000 m3/h at 3 m/s, BRM-060, OK: no sections.
    qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1043)->click(); });
    qv::test::answerSizeWizard(qv::test::WizardAnswer()
                                   .series(1)
                                   .flow(QStringLiteral("6000"))
                                   .velocity(QStringLiteral("3"))
                                   .size(QStringLiteral("060")));
    m_boxes.script(IDNO); // the template unit is not kept
    command(33870);
    ASSERT_EQ(unit().GetNumSezioni(), 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(unit().IDMacchina, 5);
    EXPECT_EQ(sheetSfp(), none);
}

} // namespace
