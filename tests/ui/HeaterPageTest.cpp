// The electric heater page driven as a user would, offscreen: typing the
// inlet air and the power, pressing Calculate, reading the outlet air; the
// power and the temperature rise exclude each other as they are typed.

#include "kinds/KindsFixture.h"

#include "app/CTADoc.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/ui/BatteriaElettricaView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class HeaterPageTest : public kindstest::KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->Portata = 3000;
        unit->Base = 800;
        unit->Altezza = 550;
        // The installation's heater options (sample VALORI STANDARD).
        setOption("MAXTEMPOUT", 50);
        setOption("MAXTEMPWARNING", 40);
        setOption("TIPOCALCBATTELET", 0);
        setOption("TIPOPRICEBATTELET", 0);
        heater = add<CBatteriaElettricaSect>(5);
        renumber();
        heater->CalcLunghezza(3);
        page = std::make_unique<CBatteriaElettricaView>(&doc, heater);
        page->OnInitialUpdate();
        page->show();
    }
    void TearDown() override
    {
        page.reset();
        KindsTest::TearDown();
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    CCTADoc doc;
    CBatteriaElettricaSect *heater = nullptr;
    std::unique_ptr<CBatteriaElettricaView> page;
    qv::MessageBoxRecorder boxes;
};

TEST_F(HeaterPageTest, TwentyKilowattsTypedAndCalculated)
{
    // Nothing calculated yet: no outlet air is shown as a value.
    EXPECT_EQ(page->OutletTempEdit()->text(), QStringLiteral("-"));
    EXPECT_EQ(page->OutletHumidityEdit()->text(), QStringLiteral("-"));
    type(page->InletTempEdit(), QStringLiteral("15"));
    type(page->InletHumidityEdit(), QStringLiteral("50"));
    type(page->PowerEdit(), QStringLiteral("20"));
    type(page->StagesEdit(), QStringLiteral("3"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(heater->potenza, 20.0);
    EXPECT_DOUBLE_EQ(heater->DELTA, 19.91);
    EXPECT_EQ(page->DeltaEdit()->text(), QStringLiteral("19.91"));
    EXPECT_EQ(page->OutletTempEdit()->text(), QStringLiteral("34.91"));
    EXPECT_TRUE(heater->IsCalcolata());
    EXPECT_TRUE(page->OutletTempEdit()->isReadOnly());
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // Typing a rise clears the power; calculating gives the power of that rise.
    type(page->DeltaEdit(), QStringLiteral("10"));
    EXPECT_EQ(page->PowerEdit()->text(), QStringLiteral("0"));
    EXPECT_FALSE(heater->CalcoloValido);
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    EXPECT_EQ(page->PowerEdit()->text(), QStringLiteral("10.05"));
    EXPECT_EQ(page->OutletTempEdit()->text(), QStringLiteral("25"));

    // Typing a power clears the rise.
    type(page->PowerEdit(), QStringLiteral("12"));
    EXPECT_EQ(page->DeltaEdit()->text(), QStringLiteral("0"));
    EXPECT_FALSE(heater->CalcoloValido);
    // The outlet belonged to the rise just cleared.
    EXPECT_EQ(page->OutletTempEdit()->text(), QStringLiteral("-"));
}

TEST_F(HeaterPageTest, AnOutletAboveTheLimitIsToldAndNotValid)
{
    type(page->InletTempEdit(), QStringLiteral("15"));
    type(page->PowerEdit(), QStringLiteral("60"));
    type(page->StagesEdit(), QStringLiteral("3"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.texts().at(0), InterfaceLanguage().GetText(30120).replace(QLatin1String("(V1)"), QStringLiteral("50")));
    EXPECT_FALSE(heater->IsCalcolata());
    // The edits take numbers only.
    type(page->StagesEdit(), QStringLiteral("x"));
    EXPECT_EQ(page->StagesEdit()->text(), QString());
}

TEST_F(HeaterPageTest, RegulationFourNeedsMoreThan150Kilowatts)
{
    page->RegulationList()->show();
    for (const auto &c : {std::pair{QStringLiteral("150"), 0}, std::pair{QStringLiteral("151"), 4}}) {
        type(page->PowerEdit(), c.first);
        page->RegulationList()->setCurrentIndex(4);
        page->OnRegulationSelected(4);
        EXPECT_EQ(page->RegulationList()->currentIndex(), c.second) << c.first.toStdString();
    }
}

} // namespace
