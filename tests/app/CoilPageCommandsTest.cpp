// The water coil page's small commands driven as a user drives them: the
// makers' fin rules, the droplet separator, "C° / %", the air-flow edit,
// Enter, the overall-dimension and thermostat boxes, the coil warning on the
// caption, the check of the chosen coil at the unit's winter conditions; and
// on the sample offer 2026-3 in the running program, the coil's price lines
// after F3 and "Solo predisposizione".

#include "CoilPageFixture.h"
#include "GymnasiumFixture.h"

#include "calc/Gas.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMap>
#include <cmath>

namespace {

class CoilPageCommandsTest : public CoilPageFixture {
protected:
    QCheckBox *box(int id) const { return qobject_cast<QCheckBox *>(page->Control(id)); }
    QString caption() const { return page->Label(1152)->text(); }
};

// The fin rules, by maker: geometry, tube, fin pitch and fin as the user
// left them, then the fin chosen; the fin (and pitch) the rule keeps.
TEST_F(CoilPageCommandsTest, TheFinRulesOfEachMaker)
{
    struct Case {
        int code, maker, geometry, tube;
        const char *pitch;
        int fin;
        int finAfter;
        double pitchAfter;
    } cases[] = {
        // DBM by list positions: the thicker fin four items on.
        {3, 1, 1, 0, "4.0 mm", 0, 0, 4.0},
        {3, 1, 1, 0, "5.0 mm", 0, 4, 5.0},
        {3, 1, 2, 4, "2.5 mm", 1, 1, 2.5},
        {3, 1, 94, 3, "2.0 mm", 2, 6, 2.0},
        // HIDRIA: a thin fin for a tight pitch, a thick one for a wide pitch.
        {3, 5, 1, 0, "1.8 mm", 3, 0, 1.8},   // 0.18 kind 0 -> 0.105 kind 0
        {3, 5, 1, 0, "4.0 mm", 2, 3, 4.0},   // 0.11 kind 2 -> first >= 0.18 of any kind
        {3, 5, 1, 0, "4.0 mm", 1, 4, 4.0},   // 0.11 kind 1 -> 0.18 kind 1
        // TPS-IMP: at least 0.20 mm beyond 3.2 mm.
        {3, 6, 1, 0, "3.5 mm", 1, 3, 3.5},   // kind 2: any kind
        {3, 6, 1, 0, "3.5 mm", 2, 4, 3.5},   // kind 3: its own kind
        // FACO: 2 mm at least on a cooling coil, at most 5 mm on geometry 2.
        {3, 7, 3, 0, "1.6 mm", 0, 0, 2.0},
        {4, 7, 3, 0, "1.6 mm", 0, 0, 1.6},
        {4, 7, 2, 0, "6.0 mm", 0, 0, 5.0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "maker " << k.maker << " geometry " << k.geometry << " pitch " << k.pitch
                                        << " fin " << k.fin);
        unit = std::make_unique<COffer>();
        sizeUnit();
        page.reset();
        CBatteriaSect *c = open(k.code);
        if (k.maker != 1)
            choose(1238, k.maker);
        ASSERT_EQ(page->Combo(1238)->currentData().toInt(), k.maker);
        choose(1014, k.geometry);
        ASSERT_EQ(page->Combo(1014)->currentData().toInt(), k.geometry);
        page->Combo(1016)->setCurrentIndex(k.tube);
        const int pitch = page->Combo(1015)->findText(QString::fromLatin1(k.pitch));
        ASSERT_GE(pitch, 0);
        page->Combo(1015)->setCurrentIndex(pitch);
        page->Combo(1027)->setCurrentIndex(k.fin);
        emit page->Combo(1027)->activated(k.fin);
        EXPECT_EQ(page->Combo(1027)->currentIndex(), k.finAfter);
        EXPECT_DOUBLE_EQ(c->PassoAlette, k.pitchAfter);
        EXPECT_EQ(c->TipoAletta, k.finAfter);
        if (k.maker == 5 || k.maker == 6)
            EXPECT_EQ(c->DatoAletta, page->Combo(1027)->itemData(k.finAfter).toInt());
        EXPECT_LE(c->Ranghi, 0);
    }
}

// The droplet separator: one the calculation sizes (41) makes the coil
// to be calculated again; a plain one keeps the result.
TEST_F(CoilPageCommandsTest, ADropletSeparatorTheCalculationSizesClearsTheResult)
{
    CBatteriaSect *c = open(3);
    ASSERT_TRUE(page->Combo(1161)->isVisible());
    EXPECT_EQ(page->Combo(1161)->itemText(0), text(18000));
    struct Case { int separator; bool kept; } cases[] = {{1, true}, {41, false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.separator);
        choose(1029, 3);
        type(1010, QStringLiteral("4"));
        calculate();
        ASSERT_EQ(c->Ranghi, 4) << qPrintable(messages.join(QLatin1Char('|')));
        choose(1161, k.separator);
        EXPECT_EQ(c->Separatore, k.separator);
        EXPECT_EQ(c->DescrizioneSeparatore, page->Combo(1161)->currentText());
        EXPECT_EQ(c->Ranghi > 0, k.kept);
    }
    // A heating coil has no separator.
    page.reset();
    CBatteriaSect *h = open(4);
    EXPECT_FALSE(page->Combo(1161)->isVisible());
    EXPECT_EQ(h->Separatore, 0);
}

// "C° / %": the coil's inlet air from the unit's treatments, the outdoor
// air mixed with the recirculated air by their flows (the unit recirculates
// through its mixing box). Off: nothing changes.
TEST_F(CoilPageCommandsTest, InletAirFromTheTreatments)
{
    CBatteriaSect *c = open(3);
    ASSERT_NE(unit->CreateSezione(8), nullptr);
    renumber();
    unit->IDMacchina = 3;
    unit->InitTrattamenti();
    unit->PORTESTESTERNA = 3000;
    unit->PORTESTRICIR = 1000;
    unit->TEMPESTESTERNA = 34.0;
    unit->UMESTESTERNA = 40.0;
    unit->TEMPESTRICIR = 26.0;
    unit->UMESTRICIR = 50.0;

    // Off: nothing changes, nothing is calculated.
    unit->CALCOLATRATTAMENTI = 0;
    const double before = c->Tgin;
    QTest::mouseClick(qobject_cast<QPushButton *>(page->Control(1050)), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(c->Tgin, before);
    EXPECT_LE(c->Ranghi, 0);

    // On: the mix by hand, 3,000 m3/h of outdoor air and 1,000 of return
    // air as dry-air masses (humidity ratio and enthalpy
    // h = 1.006 t + x (2501 + 1.86 t) kept).
    unit->CALCOLATRATTAMENTI = 1;
    CGas air;
    const double xe = air.GetHumidityRatio(34.0, 40.0, 1.01325, false) / 1000.0;
    const double xr = air.GetHumidityRatio(26.0, 50.0, 1.01325, false) / 1000.0;
    const double me = 3000 * air.GetDensity(34.0, 40.0, 1.01325) / (1 + xe);
    const double mr = 1000 * air.GetDensity(26.0, 50.0, 1.01325) / (1 + xr);
    const double x = (me * xe + mr * xr) / (me + mr);
    const auto h = [](double t, double w) { return 1.006 * t + w * (2501.0 + 1.86 * t); };
    const double hm = (me * h(34.0, xe) + mr * h(26.0, xr)) / (me + mr);
    const double tm = (hm - 2501.0 * x) / (1.006 + 1.86 * x);
    QTest::mouseClick(qobject_cast<QPushButton *>(page->Control(1050)), Qt::LeftButton);
    EXPECT_NEAR(c->Tgin, tm, 0.006);
    EXPECT_NEAR(tm, 31.96, 0.03);   // the denser return air weighs a little more than by volume
    EXPECT_NEAR(air.GetHumidityRatio(c->Tgin, c->Umgin, 1.01325, false) / 1000.0, x, 2e-5);
    EXPECT_EQ(c->TRATINVERNO, 0);
    EXPECT_NEAR(page->Edit(1009)->text().toDouble(), c->Tgin, 1e-9);

    // A unit with no flow at all: the caption says the air is not there.
    unit->PORTESTESTERNA = unit->PORTESTRICIR = 0;
    type(1009, QStringLiteral("30"));
    QTest::mouseClick(qobject_cast<QPushButton *>(page->Control(1050)), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(c->Tgin, 30.0);
    EXPECT_EQ(caption(), text(944501));
}

// The air-flow edit, typed a key at a time: a number is the coil's flow
// (a trailing point changes nothing); anything else is refused with the
// field's range, and Calculate then names the field instead of calculating.
TEST_F(CoilPageCommandsTest, TheAirFlowEditTakesAFlowWithinItsRange)
{
    CBatteriaSect *c = open(3);
    ASSERT_DOUBLE_EQ(c->PORT, 3000.0);
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    struct Case { const char *typed; double port; bool refused; } cases[] = {
        {"2000.", 2000.0, false}, {"2200,5", 2200.5, false}, {"abc", 2200.5, true},
        {"0", 2200.5, true},      {"900000", 90000.0, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.typed);
        type(1468, QString::fromLatin1(k.typed));
        EXPECT_DOUBLE_EQ(c->PORT, k.port);
        if (k.refused) {
            EXPECT_TRUE(caption().contains(text(14590))) << caption().toStdString();
            EXPECT_TRUE(caption().contains(QStringLiteral("500000"))) << caption().toStdString();
        }
        messages.clear();
        calculate();
        if (k.refused) {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages.first().contains(QStringLiteral("500000"))) << messages.first().toStdString();
        } else {
            EXPECT_TRUE(caption().isEmpty()) << caption().toStdString();
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(c->Ranghi, 4);
        }
    }
}

// Enter moves to the next control; it never runs Calculate.
TEST_F(CoilPageCommandsTest, EnterMovesToTheNextControl)
{
    CBatteriaSect *c = open(3);
    page->activateWindow();
    page->Edit(1009)->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->Edit(1009)->hasFocus());
    QTest::keyClick(page->Edit(1009), Qt::Key_Return);
    EXPECT_FALSE(page->Edit(1009)->hasFocus());
    EXPECT_NE(page->focusWidget(), page->CalcButton());
    EXPECT_LE(c->Ranghi, 0);
    EXPECT_TRUE(messages.isEmpty());
}

// The overall-dimension box (option FUORITUTTOBATTERIA 1): the coil's own
// width and height give way to the computed ones; the thermostat box.
TEST_F(CoilPageCommandsTest, OverallDimensionsAndThermostatBoxes)
{
    CBatteriaSect *c = open(3);
    ASSERT_TRUE(box(1466)->isVisible());
    ASSERT_TRUE(box(1466)->isEnabled());
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    box(1466)->click();
    EXPECT_EQ(c->DIMFT, 1);
    EXPECT_FALSE(page->Edit(1081)->isVisible());
    EXPECT_TRUE(page->Edit(1082)->isVisible());
    EXPECT_FALSE(page->Edit(1082)->isEnabled());
    box(1466)->click();
    EXPECT_EQ(c->DIMFT, 0);
    EXPECT_TRUE(page->Edit(1081)->isVisible());
    EXPECT_FALSE(page->Edit(1082)->isVisible());
    EXPECT_EQ(c->Ranghi, 4);   // Calculate ran again
    EXPECT_EQ(page->Edit(1082)->text().toDouble(), c->BaseBatteria);

    ASSERT_TRUE(box(1467)->isVisible());   // TERMOSTATOBATTERIA 1
    box(1467)->click();
    EXPECT_EQ(c->TERMOSTATO, 1);
}

// ROEN EST takes its own width and height: the overall box is off.
TEST_F(CoilPageCommandsTest, RoenEstClearsTheOverallDimensions)
{
    CBatteriaSect *c = open(3);
    if (page->Combo(1238)->findData(4) < 0)
        GTEST_SKIP() << "ROEN EST is not among the sample's makers";
    box(1466)->click();
    ASSERT_EQ(c->DIMFT, 1);
    choose(1238, 4);
    EXPECT_EQ(c->DIMFT, 0);
    EXPECT_FALSE(box(1466)->isEnabled());
    EXPECT_TRUE(page->Edit(1081)->isVisible());
}

// A wet coil past 2.5 m/s: the coil library's warning is appended to the
// caption as the calculation leaves it.
TEST_F(CoilPageCommandsTest, TheCoilWarningIsAppendedToTheCaption)
{
    CBatteriaSect *c = open(3);
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    calculate();
    ASSERT_EQ(c->Ranghi, 4);
    const double slow = c->PORT / 3600.0 / (c->BaseBatteria * c->AltBatteria / 1e6);
    if (slow <= 2.5)
        EXPECT_FALSE(caption().contains(text(1000002)));
    type(1468, QStringLiteral("4500"));
    calculate();
    ASSERT_EQ(c->Ranghi, 4) << qPrintable(messages.join(QLatin1Char('|')));
    ASSERT_GT(c->Condensa, 0.0);
    ASSERT_GT(c->PORT / 3600.0 / (c->BaseBatteria * c->AltBatteria / 1e6), 2.5);
    EXPECT_EQ(CBatteriaBaseView::s_codiceAvvisoBatteria, 2);
    EXPECT_TRUE(caption().endsWith(text(1000002))) << caption().toStdString();
    EXPECT_TRUE(page->Label(1152)->font().bold());
}

// The unit's winter check of a calculated cooling coil, from the page's own
// "C° / %" (the air the unit's treatments bring): the coil as it is, rated
// by the coil library at the unit's winter air and check water; the answer
// in the check members and the unit's winter pair; the air and the water
// carry the same heat within 1 %; the coil's design inlet is the summer one.
TEST_F(CoilPageCommandsTest, TheWinterCheckRatesTheChosenCoil)
{
    CBatteriaSect *c = open(3);
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    calculate();
    ASSERT_EQ(c->Ranghi, 4);
    unit->IDMacchina = 3;
    unit->InitTrattamenti();   // winter outdoor -5 °C 80 %, no recirculation
    unit->PORTINVESTERNA = unit->PORTESTESTERNA = 3000;
    unit->TLINFREDDAVER = 45.0;
    unit->VERIFICAFREDDA = 1;
    QTest::mouseClick(qobject_cast<QPushButton *>(page->Control(1050)), Qt::LeftButton);
    ASSERT_EQ(c->VERIFICA, 1) << caption().toStdString();
    EXPECT_DOUBLE_EQ(c->TGINVER, -5.0);
    EXPECT_DOUBLE_EQ(c->TLINVER, 45.0);
    EXPECT_DOUBLE_EQ(c->Tgin, unit->TempIngressoEst);
    EXPECT_EQ(c->Ranghi, 4);
    EXPECT_GT(c->TGOUTVER, c->TGINVER + 5.0);
    EXPECT_LT(c->TGOUTVER, 45.0);
    EXPECT_DOUBLE_EQ(unit->UscitaTrattamento2[0], c->TGOUTVER);
    EXPECT_DOUBLE_EQ(unit->UscitaTrattamento2[1], c->UMGOUTVER);
    // Air side: dry heating at the inlet's humidity ratio.
    CGas air;
    const double x = air.GetHumidityRatio(-5.0, 80.0, 1.01325, false) / 1000.0;
    const double rho = air.GetDensity(-5.0, 80.0, 1.01325);
    const double mass = c->PORT / 3600.0 * rho / (1.0 + x);
    const double airW = mass * (1.006 + 1.86 * x) * 1000.0 * (c->TGOUTVER - c->TGINVER);
    EXPECT_NEAR(c->POTENZAVER / 860.0 * 1000.0, airW, airW * 0.01);
}

// The winter check of a cooling coil with an outlet temperature asked on the
// check tab: the coil is turned down to it (a colder liquid outlet, less
// liquid), not reported at its largest capacity; its capacity is the air's
// heat at the outlet it reaches. A target the coil cannot be turned down to
// says so and leaves no check result.
TEST_F(CoilPageCommandsTest, TheWinterCheckTurnsACoolingCoilDownToTheOutletAsked)
{
    CBatteriaSect *c = open(3);
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    calculate();
    ASSERT_EQ(c->Ranghi, 4);
    unit->IDMacchina = 3;
    unit->InitTrattamenti();   // winter outdoor -5 °C 80 %, no recirculation
    unit->PORTINVESTERNA = unit->PORTESTESTERNA = 3000;
    unit->TLINFREDDAVER = 45.0;
    unit->VERIFICAFREDDA = 1;
    // At its largest capacity first (no outlet asked).
    c->TIPOPOTENZAVER = 0;
    c->TEMPUSCITAFREDDAVER = 0.0;
    QTest::mouseClick(qobject_cast<QPushButton *>(page->Control(1050)), Qt::LeftButton);
    ASSERT_EQ(c->VERIFICA, 1) << caption().toStdString();
    const double largest = c->TGOUTVER;
    const double liquidOut = c->TLOUTVER;
    ASSERT_GT(largest, 10.0);
    // The check tab asks for an outlet temperature 8 K below it.
    const double asked = std::round(largest) - 8.0;
    c->TIPOPOTENZAVER = 2;
    c->TEMPUSCITAFREDDAVER = asked;
    QTest::mouseClick(qobject_cast<QPushButton *>(page->Control(1050)), Qt::LeftButton);
    ASSERT_EQ(c->VERIFICA, 1) << caption().toStdString();
    EXPECT_LE(c->TGOUTVER, asked + 0.05);
    EXPECT_GT(c->TGOUTVER, asked - 1.0);
    EXPECT_LT(c->TLOUTVER, liquidOut);
    EXPECT_GT(c->TLOUTVER, c->TGINVER);
    EXPECT_DOUBLE_EQ(c->TEMPUSCITAFREDDAVER, asked);
    EXPECT_DOUBLE_EQ(unit->UscitaTrattamento2[0], c->TGOUTVER);
    CGas air;
    const double x = air.GetHumidityRatio(-5.0, 80.0, 1.01325, false) / 1000.0;
    const double rho = air.GetDensity(-5.0, 80.0, 1.01325);
    const double mass = c->PORT / 3600.0 * rho / (1.0 + x);
    const double airW = mass * (1.006 + 1.86 * x) * 1000.0 * (c->TGOUTVER - c->TGINVER);
    EXPECT_NEAR(c->POTENZAVER / 860.0 * 1000.0, airW, airW * 0.01);
    // Barely above the inlet air: no liquid outlet gets there.
    c->TEMPUSCITAFREDDAVER = c->TGINVER + 0.01;
    QTest::mouseClick(qobject_cast<QPushButton *>(page->Control(1050)), Qt::LeftButton);
    EXPECT_EQ(c->VERIFICA, 0);
    EXPECT_TRUE(caption().contains(InterfaceLanguage().GetText(944702))) << caption().toStdString();
}

// The circuit search with the rows fixed and the circuits automatic: a
// 490 mm coil of geometry 1 (60 mm tube pitch) with 8 rows starts from
// int(490 x 8 / 60 / 4) = 16 circuits. A maximum liquid drop no coil meets
// (0.01 kPa): at 16 circuits only a laminar trickle gives the water's 5 K,
// so the search halves to 8 (turbulent), and the doubled run, 16, is
// laminar again: 8. One every coil meets (1000 kPa): halved to 2, then
// doubled back once, 4. The water is turbulent in every coil taken (Re 2300
// is about 0.2 m/s in these 15 mm tubes at 10 °C).
TEST_F(CoilPageCommandsTest, TheCircuitSearchHalvesThenDoublesOnce)
{
    struct Case { const char *maxDrop; int circuits; } cases[] = {{"0.01", 8}, {"1000", 4}};
    // 8 rows: int(490 x 8 / 60 / 4) = 16 circuits to start with (8 rows and
    // more: four tubes a circuit).
    for (const Case &k : cases) {
        SCOPED_TRACE(k.maxDrop);
        unit = std::make_unique<COffer>();
        sizeUnit();
        page.reset();
        CBatteriaSect *c = open(3);
        ASSERT_EQ(c->ALT, 490);
        ASSERT_EQ(page->Combo(1014)->currentData().toInt(), 1);
        choose(1029, 3);
        type(1010, QStringLiteral("8"));
        choose(1044, 0);
        type(1032, QString::fromLatin1(k.maxDrop));
        calculate();
        ASSERT_EQ(c->Ranghi, 8) << qPrintable(messages.join(QLatin1Char('|')));
        EXPECT_EQ(c->NCircuiti, k.circuits);
        EXPECT_GT(c->Velliq, 0.2);
    }
}

// "Best coil": geometries 2, 1 and 94 at 2.5 mm are each rated and the one
// that needs the least finned surface per kilowatt is kept, the geometry
// and pitch lists locked while the box is ticked.
TEST_F(CoilPageCommandsTest, TheBestCoilComparesTheThreeGeometries)
{
    setOption("AUTOCOIL", 1);
    CBatteriaSect *c = open(3);
    auto *bestBox = box(1666);
    ASSERT_TRUE(bestBox->isVisible());
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    // Each geometry on its own, as a user would try them.
    QMap<int, double> perKw;
    for (int g : {2, 1, 94}) {
        choose(1014, g);
        page->Combo(1015)->setCurrentIndex(page->Combo(1015)->findText(QStringLiteral("2.5 mm")));
        emit page->Combo(1015)->activated(page->Combo(1015)->currentIndex());
        calculate();
        ASSERT_EQ(c->Ranghi, 4) << g;
        perKw.insert(g, c->Superficie / (c->Potenza / 860.0));
    }
    int expected = 2;
    if (perKw[1] < perKw[expected])
        expected = 1;
    if (perKw[94] <= perKw[expected])
        expected = 94;
    bestBox->click();
    EXPECT_EQ(c->AUTOCOIL, 1);
    EXPECT_EQ(c->TIPOSELEZIONE, 1);
    EXPECT_EQ(page->Combo(1020)->currentData().toInt(), 1);
    EXPECT_FALSE(page->Combo(1014)->isEnabled());
    EXPECT_FALSE(page->Combo(1015)->isEnabled());
    ASSERT_EQ(c->Ranghi, 4) << qPrintable(messages.join(QLatin1Char('|')));
    EXPECT_EQ(c->TipoBatt, expected);
    EXPECT_DOUBLE_EQ(c->PassoAlette, 2.5);
    EXPECT_NEAR(c->Superficie / (c->Potenza / 860.0), perKw[expected], 1e-9);
    bestBox->click();
    EXPECT_EQ(c->TIPOSELEZIONE, 0);
    EXPECT_TRUE(page->Combo(1014)->isEnabled());
}

// The hidden maker test: Calculate a hundred times, counting on the second
// caption, then "FINISH SUPER CALCOLO".
TEST_F(CoilPageCommandsTest, TheHiddenMakerTestCalculatesAHundredTimes)
{
    CBatteriaSect *c = open(3);
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    calculate();   // the section holds the request the run loads each time
    ASSERT_EQ(c->Ranghi, 4);
    auto *button = qobject_cast<QPushButton *>(page->Control(1610));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isVisible());
    button->click();
    ASSERT_EQ(messages.size(), 1) << qPrintable(messages.join(QLatin1Char('|')));
    EXPECT_EQ(messages.first(), QStringLiteral("FINISH SUPER CALCOLO"));
    EXPECT_EQ(page->m_pLabel2->text(), QStringLiteral("100..."));
    EXPECT_EQ(c->Ranghi, 4);
}

// ---- in the running program: offer 2026-3 ----------------------------------------------

class CoilPriceLinesTest : public qv::test::GymnasiumTest {
protected:
    void price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        m_boxes.clear();
        QTest::keyClick(frame, Qt::Key_F3);
    }
};

// A DBM coil has no price of its own: after F3 its line carries its
// description and the list's price of its kind and size (BATTERIACALDA5),
// and so does its bill element; nothing carries 1.00. "Solo
// predisposizione" resets the unit's price and says so on the caption; the
// coil line then has no description and no bill element.
TEST_F(CoilPriceLinesTest, ACalculatedCoilCarriesNoPlaceholderPrice)
{
    openGymnasium();
    openCoilPage();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_DOUBLE_EQ(coil->PrezzoBatteria, 0.0);
    QCoreApplication::processEvents();
    price();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(coil->m_aPrezzi.size(), 4);
    const Currency one = DoubleToCurrency(1.0);
    for (const priceInfo &line : coil->m_aPrezzi)
        EXPECT_NE(line.prezzo, one);
    const Currency listed = [] {
        CPrezziAccessor::Current().Seek(QStringLiteral("BATTERIACALDA5"));
        return CPrezziAccessor::Current().GetPrezzo();
    }();
    ASSERT_GT(listed, Currency());
    EXPECT_EQ(coil->m_aPrezzi[1].prezzo, listed);
    QString described = coil->DescrizioneBatteria;
    described.replace(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_TRUE(coil->m_aPrezzi[1].testoRiga.startsWith(described + QStringLiteral("; A  ")))
        << coil->m_aPrezzi[1].testoRiga.toStdString();
    int elements = 0;
    for (const elemdistbase &e : coil->m_aDistinta) {
        EXPECT_NE(e.prezzo, one);
        if (e.tipo == 356019) {
            ++elements;
            EXPECT_EQ(e.codice, QStringLiteral("BA0"));
            EXPECT_EQ(e.prezzo, listed);
        }
    }
    EXPECT_EQ(elements, 1);

    // Prepared only: the price goes, the caption says why.
    auto *prepared = qobject_cast<QCheckBox *>(page->Control(1465));
    ASSERT_TRUE(prepared->isVisible());
    QTest::mouseClick(prepared, Qt::LeftButton);
    EXPECT_EQ(coil->PREDISP, 1);
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_EQ(page->m_pLabel2->text(), InterfaceLanguage().GetText(167670));
    price();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coil->m_aPrezzi[1].prezzo, Currency());
    EXPECT_TRUE(coil->m_aPrezzi[1].testoRiga.isEmpty());
    for (const elemdistbase &e : coil->m_aDistinta)
        EXPECT_NE(e.tipo, 356019);
    QTest::mouseClick(prepared, Qt::LeftButton);
    EXPECT_EQ(coil->PREDISP, 0);
    EXPECT_TRUE(page->m_pLabel2->text().isEmpty());
}

// The price label: a DBM coil has no price of its own and shows none; a
// maker that prices its coil shows it to an internal user (level 11).
TEST_F(CoilPriceLinesTest, AMakersPriceIsShownToInternalUsers)
{
    openGymnasium();
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 11);
    openCoilPage();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(page->Label(1097)->text().isEmpty());
    QComboBox *maker = page->Combo(1238);
    const int hidria = maker->findData(5);
    ASSERT_GE(hidria, 0);
    maker->setCurrentIndex(hidria);
    emit maker->activated(hidria);
    ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(coil->PrezzoBatteria, 0.0);
    COffer &u = unit();
    double amount = coil->PrezzoBatteria * u.GetMoltiplicatore(0);
    if (GetOptionValue(QStringLiteral("VALUTAPREZZI")) != 11 && u.cambio != 0.0)
        amount /= u.cambio;
    EXPECT_EQ(page->Label(1097)->text(),
              FormatCurrency(DoubleToCurrency(amount)) + QLatin1Char(' ') + u.GetCurrencySymbol());
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 0);
}

class CoilPageFiguresTest : public qv::test::GymnasiumTest {};

// After "Calcolo" on 2026-3's coil every figure of the chosen coil and of its
// liquid stands under or after its name: the name above a result in its
// column, the name to the left of a liquid figure on its row.
TEST_F(CoilPageFiguresTest, EveryFigureOfTheChosenCoilHasItsName)
{
    ASSERT_NO_FATAL_FAILURE(openGymnasium());
    ASSERT_NO_FATAL_FAILURE(openCoilPage());
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    QGridLayout *grid = nullptr;
    for (QGridLayout *g : page->findChildren<QGridLayout *>())
        if (g->indexOf(page->Label(1068)) >= 0)
            grid = g;
    ASSERT_NE(grid, nullptr);
    const auto cell = [grid](QWidget *w) {
        int row = -1, column = -1, rows = 0, columns = 0;
        const int i = grid->indexOf(w);
        if (i >= 0)
            grid->getItemPosition(i, &row, &column, &rows, &columns);
        return QPoint(column, row);
    };
    const struct {
        int figure, name;
        const char *text;
        bool above;
    } cases[] = {{1067, 47230, "Potenza kcal/h", true}, {1068, 3498002, "Potenza kW", true},
                 {1069, 3498003, "Rapporto S/T", true},  {1147, 3498004, "N. batterie", true},
                 {1070, 3498005, "Superficie", true},    {1108, 3498006, "Portata liquido", false},
                 {1107, 3498007, "Velocità liquido m/s", false}, {1109, 3498008, "Perdita di carico liquido kPa", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.figure);
        QLabel *figure = page->Label(c.figure);
        QLabel *name = page->Label(c.name);
        ASSERT_NE(figure, nullptr);
        ASSERT_NE(name, nullptr);
        EXPECT_FALSE(figure->text().isEmpty());
        EXPECT_EQ(name->text(), QString::fromUtf8(c.text));
        const QPoint f = cell(figure), n = cell(name);
        if (c.above)
            EXPECT_EQ(n, f - QPoint(0, 1));
        else
            EXPECT_EQ(n, QPoint(f.x() - 1, f.y()));
    }
}

} // namespace
