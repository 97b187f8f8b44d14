// The check tab of a water coil in the running program, on a four-pipe
// Pradel PRA-021 made through "Start..." and the wizard as a user makes it:
// the cooling coil calculated for summer, then its winter check through the
// coil page's "C° / %" (the unit's winter air on the chosen coil) and
// through the check tab's own fields, each compared with figures worked by
// hand: moist air from the Magnus saturation pressure, h = 1.006 t +
// x (2501 + 1.86 t) kJ/kg, water at its density and heat capacity at the
// mean temperature. Then the checks that cannot hold: what they say and
// that they leave no figures.

#include "ProgramFixture.h"

#include "core/Language.h"

#include "app/TabView.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"
#include "sections/fans/ui/VentilView.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>
#include <functional>

namespace {

// ---- hand figures -----------------------------------------------------------------

constexpr double kP = 101325.0;

double saturation(double t) { return 611.2 * std::exp(17.62 * t / (243.12 + t)); }   // Pa, Magnus over water
double ratio(double t, double rh)
{
    const double pv = rh / 100.0 * saturation(t);
    return 0.622 * pv / (kP - pv);
}
double enthalpy(double t, double x) { return (1.006 * t + x * (2501.0 + 1.86 * t)) * 1000.0; }   // J/kg dry air
// Dry air mass flow, kg/s, of a volume flow at its inlet state.
double dryAir(double m3h, double t, double rh)
{
    const double pv = rh / 100.0 * saturation(t);
    const double T = t + 273.15;
    const double rho = (kP - pv) / (287.05 * T) + pv / (461.5 * T);
    return m3h / 3600.0 * rho / (1.0 + ratio(t, rh));
}
// Heat of a water flow in l/h between two temperatures, W.
double waterW(double lh, double tIn, double tOut)
{
    const double tm = 0.5 * (tIn + tOut);
    const double rho = 1000.0 - 0.0065 * (tm - 4.0) * (tm - 4.0);
    const double cp = 4217.4 - 3.720283 * tm + 0.1412855 * tm * tm - 2.654387e-3 * tm * tm * tm + 2.093236e-5 * tm * tm * tm * tm;
    return lh / 3600.0 / 1000.0 * rho * cp * std::fabs(tIn - tOut);
}

class CoilCheckTabAppTest : public qv::test::RunningProgramTest {
protected:
    void SetUp() override
    {
        start([](qv::test::Installation &inst) {
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
        });
    }
    void newPradel()
    {
        // "Start...", Pradel, four pipes, 2000 m³/h, the first size (PRA-021).
        newUnitFromStart(1037, qv::test::WizardAnswer().flow(QStringLiteral("2000")).beforeValues([](CSelAHUDlgPage1 *p) {
            qv::test::chooseData(p->controlAs<QComboBox>(1044), 40);
        }));
        ASSERT_EQ(unit().sigla, QStringLiteral("PRA-021"));
        ASSERT_EQ(unit().TIPOBATTERIA, 40);
        ASSERT_NO_FATAL_FAILURE(open(3));
        ASSERT_NE(check, nullptr);
    }
    // The unit's coil of that kind on its page, as the unit view shows it.
    void open(int type)
    {
        coil = nullptr;
        check = nullptr;
        for (int i = 0; i < unit().GetNumSezioni() && !coil; ++i)
            if (unit().GetSezione(i)->m_nTipo == type) {
                coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(i));
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            }
        ASSERT_NE(coil, nullptr);
        tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(coil->m_pPagina));
        ASSERT_NE(tabs, nullptr);
        page = qobject_cast<CBatteriaBaseView *>(tabs->GetTabView(0));
        ASSERT_NE(page, nullptr);
        for (int i = 0; i < tabs->count() && !check; ++i)
            check = qobject_cast<CBatteriaVerificaPage *>(tabs->GetTabView(i));
    }
    void typeOnPage(int id, const QString &text)
    {
        QLineEdit *e = page->Edit(id);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    void chooseOnPage(int id, int data) { qv::test::chooseData(page->Combo(id), data); }
    void calculate()
    {
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    }
    void showCheckTab()
    {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->GetTabView(i) == check)
                tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
    void fill(int id, const QString &text)
    {
        check->Edit(id)->selectAll();
        QTest::keyClick(check->Edit(id), Qt::Key_Backspace);
        QTest::keyClicks(check->Edit(id), text);
    }
    void pick(int id, int index)
    {
        check->Combo(id)->setCurrentIndex(index);
        emit check->Combo(id)->activated(index);
    }
    void runCheck()
    {
        m_boxes.clear();
        QTest::mouseClick(check->CalcButton(), Qt::LeftButton);
    }
    double shown(int id) const { return check->Label(id)->text().toDouble(); }
    QString warning() const { return check->Label(1499)->text(); }
    // The check's capacity as the air carries it (dry heating at the inlet's
    // humidity ratio, the coil's air flow), W.
    double airHeat() const
    {
        const double x = ratio(coil->TGINVER, coil->UMGINVER);
        return dryAir(coil->PORT, coil->TGINVER, coil->UMGINVER) * (enthalpy(coil->TGOUTVER, x) - enthalpy(coil->TGINVER, x));
    }
    // The check's result as its tab shows it: capacity kW, liquid flow and outlet.
    void expectShown()
    {
        EXPECT_NEAR(shown(1068), coil->POTENZAVER / 860.0, 0.006);
        // (rounded to two decimals, then shown with one)
        EXPECT_NEAR(shown(1052), coil->TGOUTVER, 0.056);
        EXPECT_NEAR(shown(1108), coil->PortataLiqVerCalc, 0.51);
        EXPECT_NEAR(shown(1146), coil->TLOUTVER, 0.0051);
    }

    CBatteriaSect *coil = nullptr;
    CTabFormView *tabs = nullptr;
    CBatteriaBaseView *page = nullptr;
    CBatteriaVerificaPage *check = nullptr;
};

// Summer: the coil's own Calculate at the wizard's 26 °C / 50 % on 7/12 °C
// water. Winter: the page's "C° / %" takes the unit's winter air, and the
// check of the coil at it, turned down to the tab's 22 °C, gives the unit its
// winter pair. Then the tab's own fields: a liquid outlet typed is the one
// the coil is rated at; a liquid flow typed is the one it carries.
TEST_F(CoilCheckTabAppTest, TheCheckTabOfAFourPipePradelInBothSeasons)
{
    ASSERT_NO_FATAL_FAILURE(newPradel());
    // Before Calculate: the face of the size's coil geometry (600 x 390 mm),
    // not the size's flow range (2600 / 1300), and no result figures.
    EXPECT_EQ(page->Edit(1081)->text(), QStringLiteral("600"));
    EXPECT_EQ(page->Edit(1266)->text(), QStringLiteral("390"));
    for (int id : {1207, 1684, 1068, 1046})
        EXPECT_TRUE(page->Label(id)->text().isEmpty()) << id;
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    // Summer, by hand: the air's enthalpy drop against the water's heat.
    const double xIn = ratio(coil->Tgin, coil->Umgin), xOut = ratio(coil->Tgout, coil->Umgout);
    const double summerAir = dryAir(coil->PORT, coil->Tgin, coil->Umgin) * (enthalpy(coil->Tgin, xIn) - enthalpy(coil->Tgout, xOut));
    const double summerWater = coil->PORTATALIQKG / 3600.0 * 4190.0 * (coil->Tlout - coil->Tlin);
    const double summerKw = page->Label(1068)->text().toDouble();
    EXPECT_DOUBLE_EQ(coil->Tgin, 26.0);
    EXPECT_NEAR(summerKw * 1000.0, summerAir, summerAir * 0.01);
    EXPECT_NEAR(summerKw * 1000.0, summerWater, summerWater * 0.01);

    // The tab before any check: the winter air reaching the coil, the
    // Pradel's room air (20 °C, 50 %: a Pradel takes no outdoor air), the
    // 22 °C outlet asked as a temperature, not a capacity; no figures.
    showCheckTab();
    EXPECT_DOUBLE_EQ(check->Edit(1009)->text().toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(check->Edit(1010)->text().toDouble(), 50.0);
    EXPECT_EQ(check->Combo(1029)->currentData().toInt(), 2);
    EXPECT_DOUBLE_EQ(check->Edit(1011)->text().toDouble(), 22.0);
    EXPECT_EQ(check->Label(1068)->text(), QStringLiteral("-"));

    // Winter through the coil page's own button.
    tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
    m_boxes.clear();
    QTest::mouseClick(qobject_cast<QPushButton *>(page->Control(1050)), Qt::LeftButton);
    ASSERT_EQ(coil->VERIFICA, 1) << boxes().toStdString();
    EXPECT_DOUBLE_EQ(coil->TGINVER, 20.0);
    EXPECT_DOUBLE_EQ(coil->UMGINVER, 50.0);
    EXPECT_LE(coil->TGOUTVER, 22.05);   // turned down to the 22 °C asked
    EXPECT_GT(coil->TGOUTVER, 21.0);
    EXPECT_DOUBLE_EQ(unit().UscitaTrattamento2[0], coil->TGOUTVER);
    EXPECT_DOUBLE_EQ(unit().UscitaTrattamento1[0], coil->Tgout);
    const double winterAir = airHeat();
    EXPECT_NEAR(coil->POTENZAVER / 860.0 * 1000.0, winterAir, winterAir * 0.01);
    const double winterWater = waterW(coil->PortataLiqVerCalc, coil->TLINVER, coil->TLOUTVER);
    EXPECT_NEAR(coil->POTENZAVER / 860.0 * 1000.0, winterWater, winterWater * 0.01);
    showCheckTab();
    expectShown();

    // The tab's own fields: the liquid leaving at 35 °C, a target the coil
    // cannot reach (60 °C): the coil's own figures at that outlet stay shown
    // beside the warning.
    pick(1018, 0);
    fill(1034, QStringLiteral("35"));
    fill(1013, QStringLiteral("45"));
    fill(1011, QStringLiteral("60"));
    runCheck();
    EXPECT_EQ(coil->VERIFICA, 0);
    EXPECT_EQ(warning(), InterfaceLanguage().GetText(30310));
    EXPECT_DOUBLE_EQ(coil->TLOUTVERDATO, 35.0);
    EXPECT_NEAR(coil->TLOUTVER, 35.0, 0.01);
    ASSERT_GT(coil->POTENZAVER, 0.0);
    const double at35 = waterW(coil->PortataLiqVerCalc, 45.0, 35.0);
    EXPECT_NEAR(coil->POTENZAVER / 860.0 * 1000.0, at35, at35 * 0.01);
    EXPECT_NEAR(coil->POTENZAVER / 860.0 * 1000.0, airHeat(), airHeat() * 0.01);
    expectShown();
    const double flowAt35 = coil->PortataLiqVerCalc;

    // A liquid flow typed instead (the outlet kept for its kind): the coil
    // carries that flow.
    pick(1018, 1);
    const double asked = std::round(flowAt35 * 0.6);
    fill(1034, QString::number(asked));
    runCheck();
    EXPECT_DOUBLE_EQ(coil->TLOUTVERDATO, 35.0);
    EXPECT_DOUBLE_EQ(coil->PORTATALIQVER, asked);
    ASSERT_GT(coil->POTENZAVER, 0.0) << warning().toStdString();
    EXPECT_NEAR(coil->PortataLiqVerCalc, asked, asked * 0.01);
    EXPECT_LT(coil->TLOUTVER, 35.0);   // less water, cooled further
    const double atFlow = waterW(asked, 45.0, coil->TLOUTVER);
    EXPECT_NEAR(coil->POTENZAVER / 860.0 * 1000.0, atFlow, atFlow * 0.01);
    expectShown();
    // Back to the outlet: the 35 °C typed before.
    pick(1018, 0);
    EXPECT_DOUBLE_EQ(check->Edit(1034)->text().toDouble(), 35.0);
}

// Checks that cannot hold: each says why and leaves no figures of the check
// before it.
TEST_F(CoilCheckTabAppTest, ARefusedCheckSaysWhyAndShowsNoFigures)
{
    ASSERT_NO_FATAL_FAILURE(newPradel());
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    showCheckTab();
    const auto text = [](int id) { return InterfaceLanguage().GetText(id); };
    struct Case {
        const char *air, *liquidIn, *outlet;
        int said;   // the text the line starts with
    } cases[] = {
        {"50", "45", "35", 948700},    // air warmer than the liquid
        {"-5", "45", "50", 948701},    // an outlet above the liquid's inlet
        {"-5", "45", "-8", 948701},    // an outlet below the air's inlet
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.outlet);
        // A check that holds first, then the refused one.
        pick(1018, 0);
        fill(1009, QStringLiteral("-5"));
        fill(1013, QStringLiteral("45"));
        fill(1034, QStringLiteral("35"));
        fill(1011, QStringLiteral("10"));
        runCheck();
        ASSERT_GT(coil->POTENZAVER, 0.0) << warning().toStdString();
        fill(1009, QString::fromLatin1(k.air));
        fill(1013, QString::fromLatin1(k.liquidIn));
        fill(1034, QString::fromLatin1(k.outlet));
        runCheck();
        EXPECT_EQ(coil->VERIFICA, 0);
        const QString lead = text(k.said).section(QStringLiteral("(V1)"), 0, 0);
        EXPECT_TRUE(warning().startsWith(lead)) << warning().toStdString();
        EXPECT_NE(warning(), text(30310));
        EXPECT_EQ(coil->POTENZAVER, 0.0);
        EXPECT_EQ(coil->TGOUTVER, 0.0);
        EXPECT_EQ(coil->PortataLiqVerCalc, 0.0);
        for (int id : {1067, 1068, 1052, 1108, 1146, 1054, 1148})
            EXPECT_EQ(check->Label(id)->text(), QStringLiteral("-")) << id;
    }
}

// Calculations without a result on the coil page: each says why, and the
// figures of the calculation before it are gone from the section and the
// page (the inlet beyond the coil library's 60 °C, a capacity asked of
// INTERSAM in kcal/h, 2.5 rows).
TEST_F(CoilCheckTabAppTest, AFailedCalculationSaysWhyAndKeepsNoFigures)
{
    ASSERT_NO_FATAL_FAILURE(newPradel());
    const auto text = [](int id) { return InterfaceLanguage().GetText(id); };
    const auto lead = [&](int id) { return text(id).section(QStringLiteral("(V1)"), 0, 0); };
    struct Case {
        const char *name;
        std::function<void()> change;
        QString said;      // what the message says, at its start
        bool noResult;     // a refusal (not a coil that meets the request)
    };
    const Case cases[] = {
        {"air warmer than the water", [&] { typeOnPage(1009, QStringLiteral("62")); }, lead(948704) + text(47470), true},
        // Water at 80/70 °C: the Pradel's heating coil takes air up to 45 °C.
        {"inlet 62 °C",
         [&] {
             typeOnPage(1012, QStringLiteral("80"));
             typeOnPage(1013, QStringLiteral("70"));
             typeOnPage(1009, QStringLiteral("62"));
         },
         lead(90153), true},
        {"2.5 rows", [&] { chooseOnPage(1029, 3); typeOnPage(1010, QStringLiteral("2.5")); }, lead(948704) + lead(948721),
         true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_NO_FATAL_FAILURE(open(4));
        // The heating coil calculated first: 2 rows of the size's geometry.
        chooseOnPage(1238, 1);
        chooseOnPage(1029, 3);
        typeOnPage(1010, QStringLiteral("2"));
        typeOnPage(1009, QStringLiteral("-5"));
        calculate();
        ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
        ASSERT_FALSE(page->Label(1068)->text().isEmpty());
        k.change();
        calculate();
        // Never an outlet read from a capacity ("beyond the 50 °C limit").
        EXPECT_FALSE(boxes().contains(text(30120).section(QStringLiteral("(V1)"), 0, 0))) << boxes().toStdString();
        if (!k.noResult) {
            if (coil->Ranghi > 0) {
                EXPECT_GE(coil->Potenza, 20000.0 * 0.99) << coil->TipoPotenza << " " << coil->ValoreSelezione << " " << coil->Tgout << boxes().toStdString();
                EXPECT_LT(coil->Tgout, 60.0);
            } else {
                EXPECT_FALSE(boxes().isEmpty());
                EXPECT_TRUE(page->Label(1068)->text().isEmpty());
            }
            continue;
        }
        EXPECT_TRUE(boxes().startsWith(k.said)) << boxes().toStdString();
        EXPECT_EQ(coil->Ranghi, -1);
        EXPECT_EQ(coil->Potenza, 0.0);
        EXPECT_EQ(coil->Tgout, 0.0);
        EXPECT_FALSE(coil->IsCalcolata());
        for (int id : {1046, 1067, 1068, 1052, 1108, 1112})
            EXPECT_TRUE(page->Label(id)->text().isEmpty()) << id << " " << page->Label(id)->text().toStdString();
    }
}

// INTERSAM chosen for a coil asked for a capacity in kcal/h (the heating
// coil of the Brenvik M supply template): the capacity is what the library
// is asked for, in kW, never an outlet temperature of 20,000 °C beyond the
// 50 °C limit.
TEST_F(CoilCheckTabAppTest, IntersamTakesACapacityAskedInKcalAsACapacity)
{
    openTemplate(QStringLiteral("Brenvik M mandata"));
    ASSERT_NO_FATAL_FAILURE(open(4));
    // 20,000 kcal/h asked of the coil library's coil, then INTERSAM chosen
    // (which selects by kW or by outlet temperature, and calculates).
    chooseOnPage(1238, 1);
    chooseOnPage(1029, 0);
    ASSERT_EQ(page->Combo(1029)->currentData().toInt(), 0);
    typeOnPage(1010, QStringLiteral("20000"));
    calculate();
    m_boxes.clear();
    chooseOnPage(1238, 3);
    EXPECT_EQ(page->Combo(1029)->currentData().toInt(), 1);
    EXPECT_DOUBLE_EQ(page->Edit(1010)->text().toDouble(), 23.26);
    EXPECT_FALSE(boxes().contains(InterfaceLanguage().GetText(30120).section(QStringLiteral("(V1)"), 0, 0)))
        << boxes().toStdString();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    EXPECT_NEAR(coil->Potenza, 20000.0, 200.0);
    EXPECT_EQ(coil->DescrizioneBatteria.contains(QStringLiteral(" AC")), true);
    // The air carries it: dry heating at the inlet's humidity ratio.
    const double x = ratio(coil->Tgin, coil->Umgin);
    const double air = dryAir(coil->PORT, coil->Tgin, coil->Umgin) * (enthalpy(coil->Tgout, x) - enthalpy(coil->Tgin, x));
    EXPECT_NEAR(coil->Potenza / 860.0 * 1000.0, air, air * 0.01);
    EXPECT_LT(coil->Tgout, 50.0);
}

// The heating coil of offer 2026-3 (a Brenvik M whose coils take air up to
// 65 °C) at 62 °C: beyond the coil library's 60 °C. Calculate says so, with
// the library's limits, and its 54.30 kW are gone.
TEST_F(CoilCheckTabAppTest, AnInletBeyondTheLibrarysLimitIsRefusedWithItsLimits)
{
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(open(4));
    chooseOnPage(1238, 1);
    typeOnPage(1012, QStringLiteral("80"));
    typeOnPage(1013, QStringLiteral("70"));
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    ASSERT_GT(coil->Potenza, 0.0);
    typeOnPage(1009, QStringLiteral("62"));
    calculate();
    QString why = InterfaceLanguage().GetText(948720);
    why.replace(QStringLiteral("(V1)"), QStringLiteral("62.0"))
        .replace(QStringLiteral("(V2)"), QStringLiteral("-40"))
        .replace(QStringLiteral("(V3)"), QStringLiteral("60"));
    QString said = InterfaceLanguage().GetText(948704);
    said.replace(QStringLiteral("(V1)"), why).replace(QStringLiteral("(V2)"), QStringLiteral("102"));
    EXPECT_EQ(boxes(), said);
    EXPECT_EQ(coil->Ranghi, -1);
    EXPECT_EQ(coil->Potenza, 0.0);
    EXPECT_FALSE(coil->IsCalcolata());
    for (int id : {1046, 1067, 1068, 1052, 1108, 1112})
        EXPECT_TRUE(page->Label(id)->text().isEmpty()) << id;
}

// The circuit search on the cooling coil of a Brenvik M 042 (the supply
// template at 4,200 m³/h), four rows: the water must leave at 12 °C, which a
// laminar trickle also gives while the coil barely works (4.66 kW, 800 l/h,
// S/T 1.00 at 11 circuits). The search takes the turbulent flow the coil is
// made for: both sides carry the same heat, by hand, and the air is cooled
// and dried.
TEST_F(CoilCheckTabAppTest, TheCircuitSearchTakesTheTurbulentWaterFlow)
{
    bool seen = false;
    qv::test::answerTemplateDialog(QStringLiteral("Brenvik M mandata"), QStringLiteral("4200"), QStringLiteral("4"), &seen);
    command(32866);
    ASSERT_TRUE(seen);
    ASSERT_TRUE(unit().sigla.endsWith(QStringLiteral("042"))) << unit().sigla.toStdString();
    ASSERT_NO_FATAL_FAILURE(open(3));
    chooseOnPage(1238, 1);
    chooseOnPage(1029, 3);
    typeOnPage(1010, QStringLiteral("4"));
    calculate();
    ASSERT_EQ(coil->Ranghi, 4) << boxes().toStdString();
    const double xIn = ratio(coil->Tgin, coil->Umgin), xOut = ratio(coil->Tgout, coil->Umgout);
    const double air = dryAir(coil->PORT, coil->Tgin, coil->Umgin) * (enthalpy(coil->Tgin, xIn) - enthalpy(coil->Tgout, xOut));
    const double water = waterW(coil->PortataLiq, coil->Tlin, coil->TLOUT1);
    const double kw = page->Label(1068)->text().toDouble();
    EXPECT_NEAR(kw * 1000.0, air, air * 0.01);
    EXPECT_NEAR(kw * 1000.0, water, water * 0.01);
    // Turbulent water (about 0.3 m/s is Re 2300 in these tubes at 10 °C)
    // and a coil that dries the air.
    EXPECT_GT(coil->Velliq, 0.4) << coil->NCircuiti << " " << coil->PortataLiq << " " << kw;
    EXPECT_LT(coil->RappST, 0.99);
    EXPECT_GT(kw, 10.0);
}

// The check given by its liquid outlet is saved with the unit and comes
// back as it was: the outlet kind, the 35 °C typed, the check's figures.
TEST_F(CoilCheckTabAppTest, ACheckGivenByItsOutletComesBackAsSaved)
{
    ASSERT_NO_FATAL_FAILURE(newPradel());
    ASSERT_NO_FATAL_FAILURE(open(4));
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(open(3));
    ASSERT_NE(check, nullptr);
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    showCheckTab();
    pick(1018, 0);
    fill(1034, QStringLiteral("35"));
    fill(1013, QStringLiteral("45"));
    fill(1011, QStringLiteral("60"));
    runCheck();
    ASSERT_GT(coil->POTENZAVER, 0.0) << warning().toStdString();
    const double capacity = coil->POTENZAVER;
    // The fan calculated on its page, as a priced unit needs it.
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        if (unit().GetSezione(i)->m_nTipo == 21) {
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            auto *fanTabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(unit().GetSezione(i)->m_pPagina));
            ASSERT_NE(fanTabs, nullptr);
            auto *fanPage = qobject_cast<CVentilView *>(fanTabs->GetTabView(0));
            ASSERT_NE(fanPage, nullptr);
            fanPage->ComputeButton()->click();
            ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
            fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
        }
    ASSERT_NO_FATAL_FAILURE(open(3));
    QString priceShown;
    frame->runPriceSheet = [&priceShown](CDlgPrezziSheet &sheet) {
        priceShown = sheet.page()->priceLabel()->text();
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << priceShown.toStdString() << boxes().toStdString();
    save();
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1) << boxes().toStdString();
    frame->document()->SetModifiedFlag(false);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    ASSERT_NO_FATAL_FAILURE(open(3));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(coil->PortataVerData, 0);
    EXPECT_DOUBLE_EQ(coil->TLOUTVERDATO, 35.0);
    EXPECT_NEAR(coil->POTENZAVER, capacity, 0.01);
    showCheckTab();
    EXPECT_EQ(check->Combo(1018)->currentIndex(), 0);
    EXPECT_EQ(check->Edit(1034)->text(), QStringLiteral("35"));
}

} // namespace
