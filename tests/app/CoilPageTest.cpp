// The water coil page on a coil of a unit of the sample: the page filled as a
// user fills it, Calculate pressed, the results read from the page; the input
// checks at their limits; a calculation without result keeps the previous one.

#include "CoilPageFixture.h"

#include "calc/Gas.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Paths.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CoilMakerLibrary.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include "app/TabView.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cmath>

using namespace kindstest;

namespace {

class CoilPageTest : public CoilPageFixture {};

// Dry air mass flow by the program's own gas model (density and humidity
// ratio, pressure in bar) and the air's enthalpy by the textbook definition
// h = 1.006 t + w (2501 + 1.86 t) kJ/kg dry air.
struct AirSide {
    double massKgs, hIn, hOut;
};
AirSide airSide(double flowM3h, double tIn, double rhIn, double tOut, double rhOut)
{
    CGas air;
    const double p = 1.01325;
    const double wIn = air.GetHumidityRatio(tIn, rhIn, p, false) / 1000.0;
    const double wOut = air.GetHumidityRatio(tOut, rhOut, p, false) / 1000.0;
    const double rho = air.GetDensity(tIn, rhIn, p);
    auto h = [](double t, double w) { return (1.006 * t + w * (2501.0 + 1.86 * t)) * 1000.0; };
    return {flowM3h / 3600.0 * rho / (1.0 + wIn), h(tIn, wIn), h(tOut, wOut)};
}

} // namespace

TEST_F(CoilPageTest, TheCoilLibraryIsLoadedFromTheInstallationFolder)
{
    ASSERT_NE(qv::CoilMakerLibrary::Dbm(), nullptr) << qPrintable(qv::CoilMakerLibrary::LastError());
    EXPECT_TRUE(qv::CoilMakerLibrary::LibraryPath().startsWith(qv::dataRoot() + QLatin1Char('/')));
}

// Summer air 31 °C 45 % through a cooling coil fed with water at 7/12 °C:
// the page shows the coil, its capacity, the outlet air and the water flow;
// both sides carry the same heat within 1 %; the air is dried.
TEST_F(CoilPageTest, CoolingCoilCalculatedFromThePageBalancesAndCondenses)
{
    CBatteriaSect *c = open(3);
    EXPECT_TRUE(page->CalcButton()->isEnabled());
    EXPECT_DOUBLE_EQ(c->PORT, 3000.0);
    choose(1029, 3);           // rows fixed
    type(1010, QStringLiteral("6"));
    calculate();
    ASSERT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
    EXPECT_EQ(c->Ranghi, 6);
    EXPECT_GT(c->NCircuiti, 0);
    EXPECT_FALSE(page->Label(1046)->text().isEmpty());
    // Page and section agree.
    EXPECT_NEAR(shown(1068), c->Potenza / 860.0, 0.006);
    EXPECT_NEAR(shown(1052), c->Tgout, 0.051);
    EXPECT_NEAR(shown(1108), c->PortataLiq, 0.51);
    EXPECT_GT(c->Potenza / 860.0, 5.0);
    EXPECT_LT(c->Tgout, 31.0);
    EXPECT_GT(c->Tgout, 7.0);
    EXPECT_NEAR(c->TLOUT1, 12.0, 0.01);

    const AirSide a = airSide(c->PORT, c->Tgin, c->Umgin, c->Tgout, c->Umgout);
    const double airW = a.massKgs * (a.hIn - a.hOut);
    const double waterW = c->PORTATALIQKG / 3600.0 * 4186.0 * (c->TLOUT1 - c->Tlin);
    EXPECT_NEAR(airW, waterW, waterW * 0.01);
    EXPECT_NEAR(c->Potenza / 860.0 * 1000.0, waterW, waterW * 0.01);

    // Below the dew point (about 17.6 °C): condensate, wetter outlet air.
    EXPECT_GT(c->Condensa, 0.0);
    EXPECT_GT(c->Umgout, c->Umgin);
    EXPECT_LT(c->RappST, 1.0);
    EXPECT_GT(c->DpAir, c->DpAirSecco);
}

TEST_F(CoilPageTest, HeatingCoilCalculatedFromThePageBalances)
{
    CBatteriaSect *c = open(4);
    choose(1029, 3);
    type(1010, QStringLiteral("2"));
    calculate();
    ASSERT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
    EXPECT_EQ(c->Ranghi, 2);
    EXPECT_GT(c->Tgout, c->Tgin);
    EXPECT_NEAR(c->TLOUT1, 50.0, 0.01);
    EXPECT_DOUBLE_EQ(c->Condensa, 0.0);
    const AirSide a = airSide(c->PORT, c->Tgin, c->Umgin, c->Tgout, c->Umgout);
    const double waterW = c->PORTATALIQKG / 3600.0 * 4186.0 * (c->Tlin - c->TLOUT1);
    EXPECT_NEAR(a.massKgs * (a.hOut - a.hIn), waterW, waterW * 0.01);
    EXPECT_NEAR(shown(1068), c->Potenza / 860.0, 0.006);
}

// The outlet temperature asked of the air side: the coil meets it with the
// fewest rows.
TEST_F(CoilPageTest, OutletTemperatureFixedChoosesTheRows)
{
    CBatteriaSect *c = open(3);
    choose(1029, 2);
    type(1010, QStringLiteral("20"));
    calculate();
    ASSERT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
    EXPECT_GT(c->Ranghi, 0);
    EXPECT_LE(c->Tgout, 20.0);
}

// No coil up to the most rows reaches the asked outlet air: Calculate says
// so and why, and no figure of the previous result stays.
TEST_F(CoilPageTest, ACalculationWithoutResultSaysWhyAndKeepsNoFigures)
{
    CBatteriaSect *c = open(3);
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    calculate();
    ASSERT_EQ(c->Ranghi, 4) << qPrintable(messages.join(QLatin1Char('\n')));
    const double potenza = c->Potenza, tgout = c->Tgout;
    const qint16 circuits = c->NCircuiti;
    const QString capacity = page->Label(1068)->text();
    choose(1029, 2);
    type(1010, QStringLiteral("7.5"));
    // The change of input has already marked the coil as to be recalculated.
    EXPECT_EQ(c->Ranghi, 0);
    calculate();
    ASSERT_EQ(messages.size(), 1);
    QString expected = text(948704);
    expected.replace(QStringLiteral("(V1)"), text(948714)).replace(QStringLiteral("(V2)"), QStringLiteral("151"));
    EXPECT_EQ(messages.first(), expected);
    EXPECT_EQ(c->Ranghi, -1);
    EXPECT_NE(potenza, 0.0);
    EXPECT_NE(tgout, 0.0);
    EXPECT_EQ(c->NCircuiti, circuits);
    EXPECT_DOUBLE_EQ(c->Potenza, 0.0);
    EXPECT_DOUBLE_EQ(c->Tgout, 0.0);
    EXPECT_FALSE(c->IsCalcolata());
    EXPECT_NE(capacity, QString());
    EXPECT_TRUE(page->Label(1068)->text().isEmpty());
}

// A coil the calculation gave counts as calculated, so its air pressure drop
// is known to the fan of its branch; the DBM calculation gives no price of
// its own (no placeholder amount).
TEST_F(CoilPageTest, ACalculatedCoilCountsAsCalculatedAndGivesItsPressureDrop)
{
    CBatteriaSect *c = open(3);
    EXPECT_LT(c->GetPerditaCarico(0), 0.0); // not calculated yet
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    calculate();
    ASSERT_EQ(c->Ranghi, 4);
    EXPECT_DOUBLE_EQ(c->PrezzoBatteria, 0.0);
    EXPECT_TRUE(c->IsCalcolata());
    EXPECT_DOUBLE_EQ(c->GetPerditaCarico(0), c->DpAir);
    EXPECT_GT(c->DpAir, 0.0);
}

// The checks before a calculation, at their limits.
TEST_F(CoilPageTest, InputChecksAtTheirLimits)
{
    struct Case {
        int code;
        int geometry;
        int airMode;
        const char *tgin, *tlin, *tlout, *value;
        bool accepted;
        int textId;     // message of a refusal (0: none)
    } cases[] = {
        // Heating, DBM P60: water up to 260 °C (thicker tube chosen above 160).
        {4, 1, 3, "-6", "260", "50", "2", true, 0},
        {4, 1, 3, "-6", "260.01", "50", "2", false, 47490},
        // P3012: up to 140 °C.
        {4, 2, 3, "-6", "140", "50", "2", true, 0},
        {4, 2, 3, "-6", "140.01", "50", "2", false, 47490},
        // Inlet air within the section type's -30/+65 °C, and within the
        // coil library's 60 °C: beyond it no result, and why.
        {4, 1, 3, "60", "70", "50", "2", true, 0},
        {4, 1, 3, "60.01", "70", "50", "2", false, 948704},
        {4, 1, 3, "65.01", "70", "50", "2", false, 90153},
        // Cooling with the outlet air fixed: below the inlet air only.
        {3, 1, 2, "31", "7", "12", "30.99", true, 0},
        {3, 1, 2, "31", "7", "12", "31", false, 47470},
        // Cooling water must warm up.
        {3, 1, 3, "31", "11.99", "12", "4", true, 0},
        {3, 1, 3, "31", "12", "12", "4", false, 47490},
        // Not a number, or out of the field's range: the field named, with
        // its range.
        {3, 1, 3, "abc", "7", "12", "4", false, 400601},
        {4, 1, 3, "126", "70", "50", "2", false, 400601},
        {3, 1, 3, "31", "7", "12", "-51", false, 400601},
    };
    // "(V1): enter a number from (V2) to (V3)" of the air column's field of a caption text.
    const auto rangeText = [](int captionId, const char *lower, const char *upper) {
        return text(400601)
            .replace(QStringLiteral("(V1)"), text(47075) + QStringLiteral(" - ") + text(captionId))
            .replace(QStringLiteral("(V2)"), QString::fromUtf8(lower))
            .replace(QStringLiteral("(V3)"), QString::fromUtf8(upper));
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.tgin) + " " + k.tlin + " " + k.tlout + " " + k.value);
        unit = std::make_unique<COffer>();
        unit->IDMacchina = 3;
        unit->SERIEMAC = 1;
        unit->Portata = unit->Portatarip = 3000;
        unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 490;
        unit->Base1 = unit->Base1Rip = 700;
        page.reset();
        messages.clear();
        CBatteriaSect *c = open(k.code);
        choose(1014, k.geometry);
        choose(1029, k.airMode);
        type(1009, QString::fromLatin1(k.tgin));
        type(1012, QString::fromLatin1(k.tlin));
        type(1013, QString::fromLatin1(k.tlout));
        type(1010, QString::fromLatin1(k.value));
        EXPECT_EQ(page->CheckInputs(), k.accepted);
        if (k.textId == 0) {
            EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
        } else {
            ASSERT_EQ(messages.size(), 1);
            if (k.textId != 400601) {
                EXPECT_TRUE(messages.first().startsWith(text(k.textId).left(12))) << qPrintable(messages.first());
            }
        }
        if (k.textId == 90153) {
            EXPECT_TRUE(messages.first().contains(QStringLiteral("-30/+65 °C"))) << qPrintable(messages.first());
        }
        if (k.textId == 400601) {
            // The inlet air, or the number of rows the air-side mode asks.
            EXPECT_EQ(messages.first(), QString::fromLatin1(k.value) == QStringLiteral("-51")
                                            ? rangeText(47260, "-50", "10000000")
                                            : rangeText(47080, "-40", "80 °C"));
        }
        if (k.code == 4 && k.geometry == 1 && QString::fromLatin1(k.tlin) == QStringLiteral("260")) {
            EXPECT_EQ(c->TipoTubo, 4);
        }
    }
}

// A unit's coil geometry row is accepted when its rounded result meets the
// request: outlet air 14.004 °C meets 14.0, 14.006 does not; 21499.6 kcal/h
// is 25.00 kW.
TEST(CoilPageRules, RequestMetAfterRoundingToTwoDecimals)
{
    struct Case { int mode; double required; int tipo; double potenza, tgout; bool met; } cases[] = {
        {2, 14.0, 2, 0, 14.004, true},   {2, 14.0, 2, 0, 14.006, false}, {2, 30.0, 1, 0, 29.996, true},
        {2, 30.0, 1, 0, 29.994, false},  {1, 25.0, 2, 21499.6, 0, true}, {1, 25.0, 2, 21495.0, 0, false},
        {0, 20000, 2, 19999.996, 0, true}, {0, 20000, 2, 19999.99, 0, false}, {3, 4, 2, 0, 0, true},
    };
    for (const Case &k : cases)
        EXPECT_EQ(CBatteriaBaseView::MeetsRequest(k.mode, k.required, k.tipo, k.potenza, k.tgout), k.met)
            << k.mode << " " << k.potenza << " " << k.tgout;
}

// The frame shows a water coil in a tab view whose first tab is the coil
// page, labelled by the coil's kind (a heating coil after a cooling coil:
// post-heating).
TEST_F(CoilPageTest, TheCoilTabViewHoldsTheCoilPage)
{
    for (int code : {3, 4}) {
        auto *c = add<CBatteriaSect>(code);
        renumber();
        std::unique_ptr<QWidget> view(qv::CreateBatteriaTabView(c, nullptr));
        auto *tabs = qobject_cast<CTabFormView *>(view.get());
        ASSERT_NE(tabs, nullptr);
        // A cooling coil has its check tab from the start.
        EXPECT_EQ(tabs->count(), code == 3 ? 2 : 1);
        // The heating coil after the cooling coil is a post-heating coil.
        EXPECT_EQ(c->PostRiscaldamento, code == 4);
        EXPECT_EQ(tabs->tabText(0), text(code == 3 ? 10220 : 10235));
        auto *coilPage = qobject_cast<CBatteriaBaseView *>(tabs->GetTabView(0));
        ASSERT_NE(coilPage, nullptr);
        EXPECT_EQ(coilPage->m_pSezione, c);
    }
}

// Without the calculation library in the installation folder Calculate says
// so and the coil keeps no result; the library is looked for nowhere else.
TEST_F(CoilPageTest, WithoutTheLibraryCalculateSaysSoAndKeepsNoResult)
{
    CBatteriaSect *c = open(3);
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    calculate();
    ASSERT_EQ(c->Ranghi, 4);
    const double potenza = c->Potenza;
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QString root = qv::dataRoot();
    qv::setDataRoot(empty.path());
    if (qEnvironmentVariableIsSet("QUARVELO_DATA_ROOT"))
        GTEST_SKIP() << "the data root is fixed by the environment";
    // A library file in the current folder is never taken.
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(empty.path());
    EXPECT_EQ(qv::CoilMakerLibrary::Dbm(), nullptr);
    calculate();
    QDir::setCurrent(cwd);
    qv::setDataRoot(root);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(text(47498).left(20))) << qPrintable(messages.first());
    EXPECT_NE(potenza, 0.0);
    EXPECT_EQ(c->Ranghi, -1);
    EXPECT_DOUBLE_EQ(c->Potenza, 0.0);
    EXPECT_TRUE(page->Label(1068)->text().isEmpty());
    EXPECT_NE(qv::CoilMakerLibrary::Dbm(), nullptr);
}

namespace {

// The coil pages on the precalculated table: the unit's size set as the
// program sets it, with the configuration choosing the table.
class CoilTablePageTest : public CoilPageTest {
protected:
    void useTable()
    {
        ASSERT_TRUE(ReadConfigFile("[OPZIONI]\nMODODBM=1\n"));
        unit->NumeroMacchina = 103;
        ASSERT_TRUE(unit->SetMacchina(3, -1, -1));
        ASSERT_EQ(unit->ModoDbm, 1);
    }
};

// An input record as the table layout carries it: inlet air (slots 1, 2),
// air flow (5), liquid temperatures (26, 27).
std::array<double, 100> tableInput(double tAir, double rh, double flow, double tIn = 7, double tOut = 12)
{
    std::array<double, 100> in{};
    in[1] = tAir;
    in[2] = rh;
    in[5] = flow;
    in[26] = tIn;
    in[27] = tOut;
    return in;
}

} // namespace

// The lookup interpolates between the four rows around the request. Size 3,
// water 7/12 °C, 2700 m³/h and 28.5 °C lie halfway between the rows at 2400
// and 3000 m³/h and at 27 and 30 °C (H = V = 0.5):
//   total    10.38 11.38 13.27 14.57 -> 10.88, 13.92 -> 12.40 kW
//   sensible  7.15  7.87  8.15  8.97 ->  7.51,  8.56 ->  8.035 kW
//   outlet   17.96 19.04 19.60 20.84 -> 18.50, 20.22 -> 19.36 °C
//   cond.     4.60  4.98  7.27  7.93 ->  4.79,  7.60 ->  6.195 kg/h
//   water    1784  1954  2280  2502  ->  1869,  2391 ->  2130 l/h
//   dp water 32.8  38.8  16.6  19.8  ->  35.8,  18.2 ->  27.0 kPa
// Air drop of the size: 120 Pa at 3000 m³/h, so 120 x (2700/3000)² = 97.2 Pa.
// On a grid point the row itself comes back; above the warmest row the
// warmest rows are used (V = 1).
TEST_F(CoilTablePageTest, TheTableLookupInterpolatesBetweenItsRows)
{
    useTable();
    auto *c = add<CBatteriaSect>(3);
    renumber();
    struct Case {
        double t, flow;
        double kw, sensible, tout, condensate, water, dpWater, dpAir;
    } cases[] = {
        {28.5, 2700, 12.40, 8.035, 19.36, 6.195, 2130, 27.0, 97.2},
        {30.0, 3000, 14.57, 8.97, 20.84, 7.93, 2502, 19.8, 120.0},
        {36.0, 2400, 17.34, 9.49, 20.78, 11.14, 2979, 27.3, 76.8},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.t);
        const auto in = tableInput(k.t, 50, k.flow);
        COILMULTIRESULT out;
        ASSERT_TRUE(c->LookupBEA(in.data(), out, 0));
        EXPECT_NEAR(out.GetDouble(1), k.kw * 860.0, 1e-6);
        EXPECT_NEAR(out.GetDouble(22), k.sensible / k.kw, 1e-9);
        EXPECT_NEAR(out.GetDouble(2), k.tout, 1e-9);
        EXPECT_NEAR(out.GetDouble(23), k.condensate, 1e-9);
        EXPECT_NEAR(out.GetDouble(6), k.water, 1e-9);
        EXPECT_NEAR(out.GetDouble(11), k.dpWater, 1e-9);
        EXPECT_NEAR(out.GetDouble(10), k.dpAir, 1e-6);
        EXPECT_DOUBLE_EQ(out.GetDouble(5), 12.0);
        // The outlet air keeps the inlet's moisture, at most saturated.
        EXPECT_GT(out.GetDouble(3), 50.0);
        EXPECT_LE(out.GetDouble(3), 100.0);
    }
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
}

// No row for the liquid temperatures, or the request below the table: the
// lookup says which and gives nothing.
TEST_F(CoilTablePageTest, TheTableLookupSaysWhyItHasNoRow)
{
    useTable();
    auto *c = add<CBatteriaSect>(3);
    renumber();
    struct Case { double t, flow, tIn; short hot; int text; } cases[] = {
        {30, 3000, 6, 0, 3000933}, {30, 3000, 6, 1, 3000937}, {30, 1000, 7, 0, 3000934}, {20, 3000, 7, 0, 3000934},
    };
    for (const Case &k : cases) {
        messages.clear();
        const auto in = tableInput(k.t, 50, k.flow, k.tIn);
        COILMULTIRESULT out;
        EXPECT_FALSE(c->LookupBEA(in.data(), out, k.hot));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages.first(), text(k.text));
        EXPECT_TRUE(out.IsUnused(1));
    }
}

// Calculate on the table: summer air 31 °C on the size's nominal 3000 m³/h
// lies on the flow grid and a third of the way from 30 to 33 °C:
// 14.57 + (19.08 - 14.57) / 3 = 16.073 kW, outlet 20.84 + 1.38 / 3 = 21.30 °C,
// water 2502 + 776 / 3 = 2760.7 l/h; the water carries the heat within 1 %.
TEST_F(CoilTablePageTest, CalculateOnTheTableShowsTheInterpolatedCoil)
{
    useTable();
    CBatteriaSect *c = open(3);
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    calculate();
    ASSERT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
    ASSERT_DOUBLE_EQ(c->Tgin, 31.0);
    EXPECT_EQ(c->Ranghi, 4);
    EXPECT_NEAR(c->Potenza / 860.0, 16.0733, 1e-3);
    EXPECT_NEAR(c->Tgout, 21.30, 1e-3);
    EXPECT_NEAR(c->PortataLiq, 2760.67, 0.01);
    EXPECT_NEAR(c->DpAir, 120.0, 1e-6);
    EXPECT_DOUBLE_EQ(c->TLOUT1, 12.0);
    EXPECT_NEAR(shown(1068), 16.07, 1e-9);
    EXPECT_NEAR(shown(1052), 21.3, 1e-9);
    EXPECT_NEAR(shown(1108), 2761, 1e-9);
    const double waterW = c->PORTATALIQKG / 3600.0 * 4192.0 * (c->TLOUT1 - c->Tlin);
    EXPECT_NEAR(c->Potenza / 860.0 * 1000.0, waterW, waterW * 0.01);
    EXPECT_GT(c->Condensa, 0.0);
    EXPECT_DOUBLE_EQ(c->PrezzoBatteria, 0.0);
}

namespace {

// A coil of a catalogue unit (Brenvik Duo, size 3): its geometries are the
// rows of [SEZIONE BATTERIA] of size row 803.
class CatalogueCoilPageTest : public CoilPageTest {
protected:
    CBatteriaSect *openCatalogue(int code, int series = 8)
    {
        unit->SERIEMAC = qint16(series);
        unit->NumeroMacchina = series * 100 + 3;
        EXPECT_TRUE(unit->SetMacchina(3, -1, -1));
        EXPECT_EQ(unit->IdMacchinaBatterie, series * 100 + 3);
        return open(code);
    }
};

} // namespace

// The walk takes the unit's geometries in ascending rows and keeps the first
// that meets the request; the page then shows the user's request again while
// the coil keeps the chosen geometry.
TEST_F(CatalogueCoilPageTest, CalculateTakesTheFirstUnitGeometryThatMeetsTheRequest)
{
    CBatteriaSect *c = openCatalogue(3);
    // Rows fixed at 2: the 2-row geometry, named by its row.
    choose(1029, 3);
    type(1010, QStringLiteral("2"));
    calculate();
    ASSERT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
    ASSERT_EQ(c->Ranghi, 2);
    EXPECT_EQ(c->DescrizioneBatteria, QStringLiteral("P60 2R 700x490"));
    EXPECT_EQ(page->Label(1046)->text(), QStringLiteral("P60 2R 700x490"));
    const double twoRows = RoundToDecimals(c->Potenza / 860.0, 2);

    // Half a kilowatt more than two rows give: the 3-row geometry.
    choose(1029, 1);
    const QString asked = QString::number(twoRows + 0.5, 'f', 2);
    type(1010, asked);
    calculate();
    ASSERT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
    EXPECT_EQ(c->Ranghi, 3);
    EXPECT_GE(RoundToDecimals(c->Potenza / 860.0, 2), twoRows + 0.5);
    EXPECT_EQ(c->DescrizioneBatteria, QStringLiteral("P60 3R 700x490"));
    EXPECT_EQ(c->ALT, 490);
    EXPECT_EQ(c->BASE, 700);
    EXPECT_DOUBLE_EQ(c->PrezzoBatteria, 0.0);
    // The request is back on the page and in the section.
    EXPECT_EQ(c->TipoPotenza, 1);
    EXPECT_NEAR(c->ValoreSelezione, twoRows + 0.5, 1e-9);
    EXPECT_EQ(page->Combo(1029)->currentData().toInt(), 1);
    EXPECT_EQ(page->Edit(1010)->text().toDouble(), asked.toDouble());
}

// No geometry of the unit meets the request, or none has the rows asked: the
// coil is not calculated and its caption says why.
TEST_F(CatalogueCoilPageTest, NoUnitGeometryMeetsTheRequest)
{
    struct Case { int mode; const char *value; } cases[] = {{1, "500"}, {3, "7"}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.value);
        unit = std::make_unique<COffer>();
        unit->IDMacchina = 3;
        unit->Portata = unit->Portatarip = 3000;
        unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 490;
        unit->Base1 = unit->Base1Rip = 700;
        unit->TEMPESTESTERNA = 31.0;
        unit->UMESTESTERNA = 45.0;
        page.reset();
        messages.clear();
        CBatteriaSect *c = openCatalogue(3);
        choose(1029, k.mode);
        type(1010, QString::fromLatin1(k.value));
        calculate();
        EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
        EXPECT_LE(c->Ranghi, 0);
        EXPECT_FALSE(c->IsCalcolata());
        EXPECT_EQ(c->m_nIdCaption, 30315);
        EXPECT_EQ(c->TipoPotenza, k.mode);
        EXPECT_DOUBLE_EQ(c->ValoreSelezione, QString::fromLatin1(k.value).toDouble());
    }
}

// A walk that finds no row of the unit keeps the coil's size and geometry
// as they were before it, and no figure of its result; the caption says
// why and the page keeps the new request.
TEST_F(CatalogueCoilPageTest, AFailedWalkKeepsTheSizeAndNoResult)
{
    CBatteriaSect *c = openCatalogue(3);
    choose(1029, 3);
    type(1010, QStringLiteral("2"));
    calculate();
    ASSERT_EQ(c->Ranghi, 2);
    struct Kept {
        QString model, capacity, outlet;
        double potenza, tgout, dpAir, base, alt;
        int tipoBatt, tube, fin;
        double pitch;
    };
    const auto take = [&] {
        return Kept{c->DescrizioneBatteria, page->Label(1068)->text(), page->Label(1052)->text(), c->Potenza, c->Tgout,
                    c->DpAir, c->BaseBatteria, c->AltBatteria, c->TipoBatt, c->TipoTubo, c->TipoAletta, c->PassoAlette};
    };
    const Kept before = take();
    const qint16 base = c->BASE, alt = c->ALT;
    // 500 kW: no row of the unit gives it.
    choose(1029, 1);
    type(1010, QStringLiteral("500"));
    ASSERT_EQ(c->Ranghi, 0);   // the request changed: to be calculated again
    calculate();
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
    EXPECT_EQ(c->m_nIdCaption, 30315);
    const Kept after = take();
    EXPECT_EQ(c->Ranghi, -1);
    EXPECT_FALSE(c->m_bEsitoCalcolo);
    EXPECT_FALSE(before.model.isEmpty());
    EXPECT_FALSE(before.capacity.isEmpty());
    EXPECT_TRUE(after.model.isEmpty());
    EXPECT_TRUE(after.capacity.isEmpty());
    EXPECT_TRUE(after.outlet.isEmpty());
    EXPECT_DOUBLE_EQ(after.potenza, 0.0);
    EXPECT_DOUBLE_EQ(after.tgout, 0.0);
    EXPECT_DOUBLE_EQ(after.dpAir, 0.0);
    EXPECT_DOUBLE_EQ(after.base, before.base);
    EXPECT_DOUBLE_EQ(after.alt, before.alt);
    EXPECT_EQ(after.tipoBatt, before.tipoBatt);
    EXPECT_EQ(after.tube, before.tube);
    EXPECT_EQ(after.fin, before.fin);
    EXPECT_DOUBLE_EQ(after.pitch, before.pitch);
    EXPECT_EQ(c->BASE, base);
    EXPECT_EQ(c->ALT, alt);
    EXPECT_EQ(c->TipoPotenza, 1);
    EXPECT_DOUBLE_EQ(c->ValoreSelezione, 500.0);
}

// A Pradel unit (series 9) takes its first computed geometry whatever was
// asked.
TEST_F(CatalogueCoilPageTest, APradelUnitTakesItsFirstGeometry)
{
    CBatteriaSect *c = openCatalogue(4, 9);
    choose(1029, 1);
    type(1010, QStringLiteral("500"));
    calculate();
    ASSERT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
    EXPECT_EQ(c->Ranghi, 1);
    EXPECT_EQ(c->DescrizioneBatteria, QStringLiteral("P60 1R 700x490"));
    EXPECT_GT(c->Tgout, c->Tgin);
}

// The check tab: a cooling coil gets it from the start (winter check), a
// post-heating coil at the first refresh of its view, a heating coil that
// follows no cooling coil never.
TEST_F(CoilPageTest, TheCheckTabFollowsTheCoilsPlaceInTheUnit)
{
    auto *heating = add<CBatteriaSect>(4);
    auto *cooling = add<CBatteriaSect>(3);
    auto *post = add<CBatteriaSect>(4);
    renumber();
    struct Case { CBatteriaSect *coil; int before, after; int label; } cases[] = {
        {cooling, 2, 2, 10237}, {post, 1, 2, 10237}, {heating, 1, 1, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.coil->m_nPosizione);
        std::unique_ptr<QWidget> view(qv::CreateBatteriaTabView(k.coil, nullptr));
        auto *tabs = qobject_cast<CBatteriaTabView *>(view.get());
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->count(), k.before);
        if (k.before == 2)
            EXPECT_EQ(tabs->tabText(1), text(10238));
        qv::SendProgramMessage(tabs, OWNMSG_WINDOWS_REFRESHVIEW, 0, 0);
        EXPECT_EQ(tabs->count(), k.after);
        if (k.label) {
            // Without post-heating in the unit the check tab is named "Check".
            EXPECT_EQ(tabs->tabText(1), text(k.label));
            EXPECT_NE(qobject_cast<CBatteriaVerificaPage *>(tabs->GetTabView(1)), nullptr);
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
}

// The winter check of a 4-row cooling coil: hot water 45/40 °C on air at
// -5 °C 80 %. Asked for 10 °C outlet air, the coil does more: the check
// holds, the coil is stated at the target, its capacity the enthalpy rise
// of the unit's 3000 m³/h at 1.204 kg/m³ from -5 to +10 °C with the inlet's
// moisture (about 3000 x 1.204 x 1.009 kJ/kg K x 15 K / 4.185 = 13060 kcal/h),
// and the water leaves 45 - capacity / (kg/h of water). Asked for 60 °C, the
// coil falls short and says so.
TEST_F(CoilPageTest, TheCheckTabRecalculatesTheChosenCoil)
{
    auto *c = add<CBatteriaSect>(3);
    renumber();
    c->CalcLunghezza(3);
    std::unique_ptr<QWidget> view(qv::CreateBatteriaTabView(c, nullptr));
    auto *tabs = qobject_cast<CBatteriaTabView *>(view.get());
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    auto *coilPage = qobject_cast<CBatteriaBaseView *>(tabs->GetTabView(0));
    auto *check = qobject_cast<CBatteriaVerificaPage *>(tabs->GetTabView(1));
    ASSERT_NE(coilPage, nullptr);
    ASSERT_NE(check, nullptr);
    view->show();
    coilPage->OnUpdate(nullptr, 4, nullptr);
    QComboBox *air = coilPage->Combo(1029);
    air->setCurrentIndex(air->findData(3));
    emit air->activated(air->currentIndex());
    coilPage->Edit(1010)->selectAll();
    QTest::keyClicks(coilPage->Edit(1010), QStringLiteral("4"));
    QTest::mouseClick(coilPage->CalcButton(), Qt::LeftButton);
    ASSERT_EQ(c->Ranghi, 4) << qPrintable(messages.join(QLatin1Char('\n')));

    tabs->SetActiveTab(1);
    // The check starts from the coil's own water flow.
    EXPECT_DOUBLE_EQ(c->PORTATALIQVER, std::round(c->PortataLiq));
    EXPECT_EQ(c->PortataVerData, 1);
    ASSERT_TRUE(check->CalcButton()->isEnabled());
    auto fill = [&](int id, const char *value) {
        check->Edit(id)->selectAll();
        QTest::keyClicks(check->Edit(id), QString::fromLatin1(value));
    };
    fill(1009, "-5");
    fill(1010, "80");
    fill(1013, "45");
    check->Combo(1029)->setCurrentIndex(2);
    fill(1011, "10");
    QTest::mouseClick(check->CalcButton(), Qt::LeftButton);
    EXPECT_EQ(c->VERIFICA, 1);
    EXPECT_DOUBLE_EQ(c->TGOUTVER, 10.0);
    EXPECT_NEAR(c->POTENZAVER, 3000 * 1.204 * 1.009 * 15 / 4.185, 3000 * 1.204 * 1.009 * 15 / 4.185 * 0.01);
    EXPECT_LT(c->TLOUTVER, 45.0);
    EXPECT_GT(c->TLOUTVER, 10.0);
    EXPECT_GT(c->PortataLiqVerCalc, 0.0);
    EXPECT_NEAR(check->Label(1068)->text().toDouble(), c->POTENZAVER / 860.0, 0.006);
    EXPECT_EQ(check->Label(1052)->text(), QStringLiteral("10.0"));
    // The design result of the coil is untouched.
    EXPECT_EQ(c->Ranghi, 4);
    EXPECT_LT(c->Tgout, c->Tgin);

    fill(1011, "44");
    QTest::mouseClick(check->CalcButton(), Qt::LeftButton);
    EXPECT_EQ(c->VERIFICA, 0);
    EXPECT_LT(c->TGOUTVER, 44.0);
    EXPECT_EQ(check->Label(1499)->text(), text(30310));

    // Air as warm as the water: nothing is checked, the line says so and no
    // figure of the check before stays.
    fill(1009, "45");
    fill(1011, "50");
    ASSERT_GT(c->TGOUTVER, 0.0);
    QTest::mouseClick(check->CalcButton(), Qt::LeftButton);
    EXPECT_EQ(c->VERIFICA, 0);
    EXPECT_DOUBLE_EQ(c->TGOUTVER, 0.0);
    EXPECT_EQ(check->Label(1052)->text(), QStringLiteral("-"));
    EXPECT_TRUE(check->Label(1499)->text().startsWith(text(948700).left(20))) << qPrintable(check->Label(1499)->text());
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join(QLatin1Char('\n')));
}
