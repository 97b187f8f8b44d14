// Calculate on the water coil of the sample offer 2026-3 in the running
// program: the gymnasium unit (Brenvik M, series 1, size 5) opened from the
// offer archive, its heating coil's page opened from the unit drawing, the
// coil calculated by the coil library of the installation and read back from
// the page.

#include "CoilBalance.h"
#include "GymnasiumFixture.h"

#include "app/UnitView.h"
#include "core/Language.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

namespace {

class SampleCoilCalcAppTest : public qv::test::GymnasiumTest {
protected:
    double shown(int id) const { return page->Label(id)->text().toDouble(); }
};

// The coil asks for at least the capacity it stores (46698 kcal/h, 54.3 kW)
// from air at -5 °C / 80 % and water at 50/40 °C. A modular size has no coil
// geometries of its own, so the library chooses the rows on the unit's coil
// face; the page shows the capacity, the outlet air and the water flow, and
// both sides of the coil carry the same heat within 1 %.
TEST_F(SampleCoilCalcAppTest, GymnasiumHeatingCoilIsCalculatedOnItsPage)
{
    openGymnasium();
    openCoilPage();
    EXPECT_EQ(unit().IdMacchinaBatterie, 105);
    bool unitHasGeometries = true;
    EXPECT_TRUE(page->ReadUnitGeometries(unitHasGeometries).isEmpty());
    EXPECT_FALSE(unitHasGeometries);
    EXPECT_EQ(page->Combo(1014)->currentData().toInt(), 1);   // P60

    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(coil->Ranghi, 0);
    EXPECT_FALSE(page->Label(1046)->text().isEmpty());
    // The request is met: at least 46698 kcal/h.
    EXPECT_GE(coil->Potenza, 46698.0);
    // What the page shows is the section's result.
    EXPECT_NEAR(shown(1068), coil->Potenza / 860.0, 0.006);   // kW
    EXPECT_NEAR(shown(1052), coil->Tgout, 0.051);              // outlet air, °C
    EXPECT_NEAR(shown(1108), coil->PortataLiq, 0.51);          // water, l/h
    EXPECT_NEAR(shown(1112), 40.0, 0.005);                     // water out, °C
    EXPECT_GT(coil->Tgout, -5.0);
    EXPECT_LT(coil->Tgout, 50.0);
    EXPECT_DOUBLE_EQ(coil->Condensa, 0.0);

    // Heat balance from the shown values: air heated = water cooled = capacity.
    const qv::test::CoilBalance b = qv::test::coilBalance(coil->PORT, -5.0, 80.0, coil->Tgout, coil->Umgout,
                                                          coil->PORTATALIQKG, 50.0, shown(1112));
    EXPECT_NEAR(b.airW, b.waterW, b.waterW * 0.01);
    EXPECT_NEAR(shown(1068) * 1000.0, b.waterW, b.waterW * 0.01);
}

// A coil stored with a geometry the coil maker does not list (13) shows the
// maker's first geometry once its offer is opened, and calculates on it.
TEST_F(SampleCoilCalcAppTest, AStoredGeometryTheMakerDoesNotListBecomesItsFirst)
{
    openGymnasium(QStringLiteral("UPDATE SEZIONE_BATTERIE SET TipoBatt = 13 WHERE IDSezOfferta = 405"));
    openCoilPage();
    EXPECT_EQ(page->Combo(1014)->currentData().toInt(), 1);
    EXPECT_EQ(coil->TipoBatt, 1);
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(coil->Ranghi, 0);
    EXPECT_EQ(coil->TipoBatt, 1);
    EXPECT_TRUE(page->Label(1046)->text().startsWith(QStringLiteral("P60-"))) << page->Label(1046)->text().toStdString();
}

} // namespace

namespace {

// Inputs the coil cannot take are refused and leave no result of the
// calculation before: air at 126 °C on the page's own field (named, with its
// range), air at 62 °C by the coil library's limits (within the section's
// -30/+65 °C, above the library's 60 °C), said with them.
TEST_F(SampleCoilCalcAppTest, InputsTheCoilCannotTakeAreRefusedAndLeaveNoResult)
{
    openGymnasium();
    openCoilPage();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_GT(coil->Ranghi, 0);
    const double capacity = coil->Potenza, outlet = coil->Tgout, water = coil->PortataLiq;
    const auto type = [this](int id, const QString &text) {
        QLineEdit *e = page->Edit(id);
        e->selectAll();
        QTest::keyClicks(e, text);
    };
    const auto text = [](int id) { return InterfaceLanguage().GetText(id); };
    struct Case {
        const char *air, *waterIn, *waterOut;
        QString message;
    } cases[] = {
        {"126", "50", "40",
         text(400601)
             .replace(QStringLiteral("(V1)"), text(47075) + QStringLiteral(" - ") + text(47080))
             .replace(QStringLiteral("(V2)"), QStringLiteral("-40"))
             .replace(QStringLiteral("(V3)"), QStringLiteral("80 °C"))},
        {"62", "90", "70",
         text(948704)
             .replace(QStringLiteral("(V1)"), text(948720)
                                                  .replace(QStringLiteral("(V1)"), QStringLiteral("62.0"))
                                                  .replace(QStringLiteral("(V2)"), QStringLiteral("-40"))
                                                  .replace(QStringLiteral("(V3)"), QStringLiteral("60")))
             .replace(QStringLiteral("(V2)"), QStringLiteral("102"))},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.air);
        type(1012, QString::fromLatin1(k.waterIn));
        type(1013, QString::fromLatin1(k.waterOut));
        type(1009, QString::fromLatin1(k.air));
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_EQ(m_boxes.texts().size(), 1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_boxes.texts().first(), k.message);
        // No value of the calculation before stays beside the new inputs.
        EXPECT_GT(capacity, 0.0);
        EXPECT_GT(outlet, 0.0);
        EXPECT_GT(water, 0.0);
        EXPECT_EQ(coil->Ranghi, -1);
        EXPECT_DOUBLE_EQ(coil->Potenza, 0.0);
        EXPECT_DOUBLE_EQ(coil->Tgout, 0.0);
        EXPECT_DOUBLE_EQ(coil->PortataLiq, 0.0);
        EXPECT_TRUE(page->Label(1068)->text().isEmpty());
        EXPECT_TRUE(std::isfinite(coil->Tgin) && coil->Tgin <= 65.0);
    }
}

} // namespace
