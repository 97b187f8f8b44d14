// The water coil page following the document: the unit's design conditions
// set (hint 1060) calculate a cooling coil by themselves, the automatic test
// run fixes what the coil is asked, the unit-changed hint makes the coil
// follow its branch's air flow, a page shown marks its length for a new
// calculation. A coil library that cannot be loaded stays silent when the
// program calculates by itself.

#include "CoilPageFixture.h"

#include "core/Language.h"
#include "core/Options.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CoilMakerLibrary.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace kindstest;

namespace {

class CoilPageHintsTest : public CoilPageFixture {
protected:
    // A unit of series 1 without sections, sized for 3000 m³/h.
    void freshUnit()
    {
        page.reset();
        unit = std::make_unique<COffer>();
        unit->IDMacchina = 3;
        unit->m_profilo0 = 40;
        unit->m_lenPorta1 = 500;
        unit->SERIEMAC = 1;
        sizeUnit();
    }
};

// A cooling coil of a unit of series 1 asked for four rows: the design
// conditions set on the unit calculate it without Calculate being pressed,
// and its outlet air becomes the unit's winter treatment outlet.
TEST_F(CoilPageHintsTest, DesignConditionsCalculateTheCoolingCoil)
{
    CBatteriaSect *c = open(3);
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    ASSERT_LE(c->Ranghi, 0);
    messages.clear();
    page->OnUpdate(nullptr, 1060, nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(c->Ranghi, 4);
    EXPECT_GT(c->Potenza, 0.0);
    EXPECT_LT(c->Tgout, c->Tgin);
    EXPECT_DOUBLE_EQ(unit->UscitaTrattamento1[0], c->Tgout);
    EXPECT_DOUBLE_EQ(unit->UscitaTrattamento1[1], c->Umgout);
}

// The same without a coil library: no message interrupts the hint and the
// coil stays as it was, not calculated.
TEST_F(CoilPageHintsTest, DesignConditionsWithoutTheLibraryStaySilent)
{
    CBatteriaSect *c = open(3);
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    if (qEnvironmentVariableIsSet("QUARVELO_DATA_ROOT"))
        GTEST_SKIP() << "the data root is fixed by the environment";
    const QString root = qv::dataRoot();
    const QString cwd = QDir::currentPath();
    qv::setDataRoot(empty.path());
    QDir::setCurrent(empty.path());
    messages.clear();
    page->OnUpdate(nullptr, 1060, nullptr);
    QDir::setCurrent(cwd);
    qv::setDataRoot(root);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_LE(c->Ranghi, 0);
    // Pressed by the user, the same missing library is reported.
    qv::setDataRoot(empty.path());
    QDir::setCurrent(empty.path());
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    QDir::setCurrent(cwd);
    qv::setDataRoot(root);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(InterfaceLanguage().GetText(47498).left(20)));
}

// The automatic test run: a heating coil below -25 °C is asked for -15 °C at
// its outlet, at -25 °C and above for 25 °C, a cooling coil for 17 °C; the
// outlet temperature is what is fixed. Without the run nothing is changed.
TEST_F(CoilPageHintsTest, AutomaticTestFixesTheOutletTemperature)
{
    struct Case {
        int code;
        const char *tgin;
        bool automatic;
        double asked;
        int mode;
    };
    const Case cases[] = {
        {4, "-30", true, -15.0, 2}, {4, "-25", true, 25.0, 2}, {4, "10", true, 25.0, 2},
        {3, "30", true, 17.0, 2},   {3, "30", false, 4.0, 3},
    };
    for (const Case &k : cases) {
        freshUnit();
        open(k.code);
        choose(1029, 3);
        type(1010, QStringLiteral("4"));
        type(1009, QString::fromLatin1(k.tgin));
        unit->TestAutomatico = k.automatic;
        page->OnUpdate(nullptr, 1065, nullptr);
        EXPECT_DOUBLE_EQ(page->Edit(1010)->text().toDouble(), k.asked) << k.code << ' ' << k.tgin;
        EXPECT_EQ(page->Combo(1029)->currentData().toInt(), k.mode) << k.code << ' ' << k.tgin;
    }
}

// A page shown marks its section's length to be calculated again.
TEST_F(CoilPageHintsTest, ShownPageMarksTheLengthForRecalculation)
{
    CBatteriaSect *c = open(4);
    c->RicalcolaLunghezza = 0;
    page->OnUpdate(nullptr, 27, nullptr);
    EXPECT_EQ(c->RicalcolaLunghezza, 1);
}

// A unit with a return branch: the coil on the supply side was sized when
// both flows were 3000 m³/h. The supply raised to 3600 m³/h, the unit-changed
// hint makes the coil follow it and drops its result; with the flows as they
// were nothing moves.
TEST_F(CoilPageHintsTest, UnitChangedCoilFollowsItsBranchFlow)
{
    struct Case {
        int supply;
        double port;
    };
    for (const Case &k : {Case{3600, 3600.0}, Case{3000, 3000.0}}) {
        freshUnit();
        add<CBatteriaSect>(4);
        CBatteriaSect *c = open(3);
        unit->PosRipresa = 0;
        ASSERT_DOUBLE_EQ(c->PORT, 3000.0);
        unit->Portata = k.supply;
        ASSERT_EQ(unit->GetPortataAt(-1), 3000);
        page->OnUpdate(nullptr, 4, nullptr);
        EXPECT_DOUBLE_EQ(c->PORT, k.port) << k.supply;
    }
}

// The unit's summer treatment: a heating coil (not a post-heating one) is
// calculated by itself and leaves its outlet air as the unit's summer
// treatment outlet; a cooling coil without the winter check is left
// unchecked.
TEST_F(CoilPageHintsTest, SummerTreatmentCalculatesTheHeatingCoil)
{
    CBatteriaSect *c = open(4);
    choose(1029, 3);
    type(1010, QStringLiteral("2"));
    ASSERT_LE(c->Ranghi, 0);
    messages.clear();
    page->OnUpdate(nullptr, 1059, nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(c->Ranghi, 2);
    EXPECT_GT(c->Tgout, c->Tgin);
    EXPECT_DOUBLE_EQ(unit->UscitaTrattamento2[0], c->Tgout);
    EXPECT_DOUBLE_EQ(unit->UscitaTrattamento2[1], c->Umgout);

    freshUnit();
    CBatteriaSect *cooling = open(3);
    cooling->VERIFICA = 1;
    page->OnUpdate(nullptr, 1059, nullptr);
    EXPECT_EQ(cooling->VERIFICA, 0);
    EXPECT_LE(cooling->Ranghi, 0);
}

} // namespace
