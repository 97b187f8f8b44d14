// The water coil page on a coil of a unit of the sample: the page filled as a
// user fills it, Calculate pressed, the results read from the page; the input
// checks at their limits; a calculation without result keeps the previous one.

#include "kinds/KindsFixture.h"

#include "calc/Gas.h"
#include "core/Language.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CoilMakerLibrary.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include "app/TabView.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

using namespace kindstest;

namespace {

class CoilPageTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        unit->Portata = unit->Portatarip = 3000;
        unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 490;
        unit->Base1 = unit->Base1Rip = 700;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->m_bNuovaOfferta = false;
        unit->m_bNuovaUnita = false;
        unit->TEMPESTESTERNA = 31.0;
        unit->UMESTESTERNA = 45.0;
        unit->TEMPINVESTERNA = -6.0;
        unit->UMINVESTERNA = 85.0;
        m_previousHandler = qv::setMessageBoxHandler([this](const qv::MessageBoxRequest &r) {
            messages.append(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        page.reset();
        qv::setMessageBoxHandler(m_previousHandler);
        KindsTest::TearDown();
    }
    // A coil of the unit, sized by the unit, on its page as the frame shows it.
    CBatteriaSect *open(int code)
    {
        auto *c = add<CBatteriaSect>(code);
        renumber();
        c->CalcLunghezza(3);
        page = std::make_unique<CBatteriaBaseView>(nullptr, c);
        page->OnInitialUpdate();
        page->OnUpdate(nullptr, 4, nullptr);
        page->show();
        return c;
    }
    void type(int id, const QString &text)
    {
        QLineEdit *e = page->Edit(id);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void choose(int id, int data)
    {
        QComboBox *c = page->Combo(id);
        c->setCurrentIndex(c->findData(data));
        emit c->activated(c->currentIndex());
    }
    void calculate() { QTest::mouseClick(page->CalcButton(), Qt::LeftButton); }
    double shown(int id) const { return page->Label(id)->text().toDouble(); }
    static QString text(int id) { return InterfaceLanguage().GetText(id); }

    std::unique_ptr<CBatteriaBaseView> page;
    QStringList messages;

private:
    qv::MessageBoxHandler m_previousHandler;
};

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
// so and the previous result stays.
TEST_F(CoilPageTest, ACalculationWithoutResultKeepsThePreviousOne)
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
    QString expected = text(47497);
    expected.replace(QStringLiteral("(V1)"), QStringLiteral("151"));
    EXPECT_EQ(messages.first(), expected);
    EXPECT_EQ(c->Ranghi, 0);
    EXPECT_EQ(c->NCircuiti, circuits);
    EXPECT_DOUBLE_EQ(c->Potenza, potenza);
    EXPECT_DOUBLE_EQ(c->Tgout, tgout);
    EXPECT_EQ(page->Label(1068)->text(), capacity);
}

// The library gives no price: the coil's price line carries the missing
// price, never a placeholder.
TEST_F(CoilPageTest, ACalculatedCoilWithoutPriceShowsTheMissingPrice)
{
    CBatteriaSect *c = open(3);
    choose(1029, 3);
    type(1010, QStringLiteral("4"));
    calculate();
    ASSERT_EQ(c->Ranghi, 4);
    EXPECT_DOUBLE_EQ(c->PrezzoBatteria, 0.0);
    c->CalcPrezzo();
    EXPECT_EQ(c->m_aPrezzi[0].prezzo, Currency(-1, 0));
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
        // Inlet air within the section type's -30/+65 °C.
        {4, 1, 3, "65", "70", "50", "2", true, 0},
        {4, 1, 3, "65.01", "70", "50", "2", false, 90153},
        // Cooling with the outlet air fixed: below the inlet air only.
        {3, 1, 2, "31", "7", "12", "30.99", true, 0},
        {3, 1, 2, "31", "7", "12", "31", false, 47470},
        // Cooling water must warm up.
        {3, 1, 3, "31", "11.99", "12", "4", true, 0},
        {3, 1, 3, "31", "12", "12", "4", false, 47490},
        // Not a number, or out of the field's range.
        {3, 1, 3, "abc", "7", "12", "4", false, 47495},
        {3, 1, 3, "31", "7", "12", "-51", false, 47495},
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
            EXPECT_TRUE(messages.first().startsWith(text(k.textId).left(12))) << qPrintable(messages.first());
        }
        if (k.textId == 90153) {
            EXPECT_TRUE(messages.first().contains(QStringLiteral("-30/+65 °C"))) << qPrintable(messages.first());
        }
        if (k.textId == 47495 && QString::fromLatin1(k.value) == QStringLiteral("-51")) {
            EXPECT_TRUE(messages.first().contains(QStringLiteral("-50"))) << qPrintable(messages.first());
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
        EXPECT_EQ(tabs->count(), 1);
        // The heating coil after the cooling coil is a post-heating coil.
        EXPECT_EQ(c->PostRiscaldamento, code == 4);
        EXPECT_EQ(tabs->tabText(0), text(code == 3 ? 10220 : 10235));
        auto *coilPage = qobject_cast<CBatteriaBaseView *>(tabs->GetTabView(0));
        ASSERT_NE(coilPage, nullptr);
        EXPECT_EQ(coilPage->m_pSezione, c);
    }
}

// Without the calculation library in the installation folder Calculate says
// so and the coil keeps what it had; the library is looked for nowhere else.
TEST_F(CoilPageTest, WithoutTheLibraryCalculateSaysSoAndKeepsTheResult)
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
    EXPECT_EQ(c->Ranghi, 4);
    EXPECT_DOUBLE_EQ(c->Potenza, potenza);
    EXPECT_NE(qv::CoilMakerLibrary::Dbm(), nullptr);
}
