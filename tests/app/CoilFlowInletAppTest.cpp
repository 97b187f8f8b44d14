// The coils of a unit rate the air that reaches them, at their branch's flow:
// a catalogue or template unit made at a flow of its own gives every coil
// that flow (not the flow its template was composed at), and Calculate rates
// the outlet of the section before the coil: a plate exchanger's supply
// outlet, the mixed air of a mixing box (outdoor and recirculated air by
// their flows), the outdoor air where nothing treats it first; the winter
// check of a cooling coil the winter air in the same way. The figures are
// worked by hand with a moist-air model of the test's own (Magnus
// saturation, h = 1.006 t + x (2501 + 1.86 t) kJ/kg), and every coil's duty
// is its air's mass flow times its enthalpy change.

#include "TemplateUnitFixture.h"

#include "offer/SectionRoles.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "wizard/SelAHUDlgSheet.h"
#include "wizard/SelAccessori.h"
#include "sections/mixing/CamereMiscela.h"

#include <QCheckBox>
#include <QTabWidget>
#include <cmath>

namespace {

using qv::test::TemplateUnitTest;

// Moist air at 101325 Pa.
struct Air {
    double t, rh;
};
double saturation(double t) { return 610.94 * std::exp(17.625 * t / (t + 243.04)); }
double ratioOf(Air a)
{
    const double pv = a.rh / 100.0 * saturation(a.t);
    return 0.622 * pv / (101325.0 - pv);
}
double enthalpy(double t, double x) { return 1.006 * t + x * (2501.0 + 1.86 * t); }
// Dry-air mass flow, kg/s, of a volume flow at the given state.
double dryMass(double m3h, Air a)
{
    const double x = ratioOf(a);
    const double pv = x * 101325.0 / (0.622 + x);
    return m3h / 3600.0 * (101325.0 - pv) / (287.055 * (a.t + 273.15));
}
// Two streams mixed, dry air, water and enthalpy kept.
Air mix(Air a, double flowA, Air b, double flowB)
{
    const double ma = dryMass(flowA, a), mb = dryMass(flowB, b);
    const double x = (ma * ratioOf(a) + mb * ratioOf(b)) / (ma + mb);
    const double h = (ma * enthalpy(a.t, ratioOf(a)) + mb * enthalpy(b.t, ratioOf(b))) / (ma + mb);
    const double t = (h - 2501.0 * x) / (1.006 + 1.86 * x);
    const double pv = x * 101325.0 / (0.622 + x);
    return {t, 100.0 * pv / saturation(t)};
}

class CoilFlowInletAppTest : public TemplateUnitTest {
protected:
    void startProgram()
    {
        start([](qv::test::Installation &inst) {
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    // The water coils of the unit, members of composite sections too.
    QList<CBatteriaSect *> coils()
    {
        QList<CBatteriaSect *> list;
        std::function<void(CBaseSect *)> walk = [&](CBaseSect *s) {
            if (auto *c = dynamic_cast<CBatteriaSect *>(s); c && (s->m_nTipo == 3 || s->m_nTipo == 4))
                list << c;
            if (auto *composite = dynamic_cast<qv::CompositeSection *>(s))
                for (int i = 0; i < composite->MemberCount(); ++i)
                    walk(composite->Member(i));
        };
        for (CBaseSect *s : unit().Sezioni())
            walk(s);
        return list;
    }
    // The plate calculated on its page with its summer calculation on.
    void calculatePlateWithSummer()
    {
        CRecupTabView *tabs = openPlate();
        ASSERT_NE(tabs, nullptr);
        platePage = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
        ASSERT_NE(platePage, nullptr);
        if (QCheckBox *summer = platePage->Check(1497); summer && !summer->isChecked())
            summer->click();
        platePage->CalcButton()->click();
        ASSERT_TRUE(plate()->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(plate()->IsSummerCalculation());
    }
    // A calculated coil: the flow its page shows, the inlet it rated (and
    // its page shows), its duty against its air's m x dh.
    void expectCoil(CBatteriaSect *c, double flow, Air inlet)
    {
        SCOPED_TRACE(testing::Message() << "coil kind " << c->m_nTipo << " at " << c->m_nPosizione);
        ASSERT_TRUE(c->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_DOUBLE_EQ(c->PORT, flow);
        EXPECT_NEAR(c->Tgin, inlet.t, 0.03);
        EXPECT_NEAR(c->Umgin, inlet.rh, 0.3);
        if (auto *page = pageOf<CBatteriaBaseView>(c)) {
            EXPECT_EQ(page->Edit(1468)->text().toDouble(), flow);
            EXPECT_NEAR(page->Edit(1009)->text().toDouble(), inlet.t, 0.03);
        }
        const Air in{c->Tgin, c->Umgin}, out{c->Tgout, c->Umgout};
        const double duty = dryMass(flow, in) * std::abs(enthalpy(out.t, ratioOf(out)) - enthalpy(in.t, ratioOf(in)));
        // The page's capacity is in kcal/h (1 kcal/h = 1.163 W).
        EXPECT_NEAR(c->Potenza * 1.163 / 1000.0, duty, 0.02 * duty) << c->Tgin << "/" << c->Umgin << " -> " << c->Tgout << "/"
                                                             << c->Umgout;
    }
};

// Korvin made through "Start..." at 2,000 m3/h (its template was composed at
// 3,000): the cooling coil after the plate rates 2,000 m3/h at the plate's
// summer supply outlet, and its winter check at the plate's winter outlet.
TEST_F(CoilFlowInletAppTest, KorvinsCoilRatesThePlatesOutletAtTheUnitsFlow)
{
    startProgram();
    newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("2000")));
    ASSERT_EQ(unit().SERIEMAC, 10);
    ASSERT_EQ(unit().GetPortataAt(99), 2000);
    ASSERT_NO_FATAL_FAILURE(calculatePlateWithSummer());
    // The plate's outlet lies between the outdoor and the extract air.
    const Air summer{plate()->GetSummerOutletTemp(), plate()->GetSummerOutletHumidity()};
    const Air winter{plate()->GetWinterOutletTemp(), plate()->GetWinterOutletHumidity()};
    EXPECT_GT(summer.t, unit().TEMPESTRICIR);
    EXPECT_LT(summer.t, unit().TEMPESTESTERNA);
    EXPECT_GT(winter.t, unit().TEMPINVESTERNA);
    EXPECT_LT(winter.t, unit().TEMPINVRICIR);
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    const QList<CBatteriaSect *> list = coils();
    ASSERT_EQ(list.size(), 1);
    expectCoil(list.first(), 2000, summer);
    EXPECT_NEAR(list.first()->TGINVER, winter.t, 0.006);
    EXPECT_NEAR(list.first()->UMGINVER, winter.rh, 0.006);
}

// A four-pipe Korvin: its heating coil after the plate and the idle cooling
// coil heats, in winter, the air the plate delivers, not the outdoor air,
// and its duty is that air's m x dh.
TEST_F(CoilFlowInletAppTest, TheKorvinsHeatingCoilHeatsThePlatesWinterOutlet)
{
    startProgram();
    newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("2000")).beforeSearch([](CSelAHUDlgPage1 *page) {
        auto *kind = page->controlAs<QComboBox>(1044);
        const int i = kind->findData(40);
        ASSERT_GE(i, 0);
        kind->setCurrentIndex(i);
        emit kind->activated(i);
    }));
    ASSERT_EQ(unit().TIPOBATTERIA, 40);
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0))->CalcButton()->click();
    ASSERT_TRUE(plate()->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const Air winter{plate()->GetWinterOutletTemp(), plate()->GetWinterOutletHumidity()};
    ASSERT_GT(winter.t, unit().TEMPINVESTERNA + 5);
    CBatteriaSect *heating = nullptr;
    // The cooling coil first, then the heating coil, as the air meets them.
    for (bool cooling : {true, false})
        for (CBatteriaSect *c : coils())
            if ((c->m_nTipo == 3) == cooling) {
                showSection(c);
                pageOf<CBatteriaBaseView>(c)->CalcButton()->click();
                QCoreApplication::processEvents();
                ASSERT_TRUE(c->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
                if (!cooling)
                    heating = c;
            }
    ASSERT_NE(heating, nullptr);
    expectCoil(heating, 2000, winter);
    EXPECT_GT(heating->Tgout, winter.t);
}

// The same four-pipe Korvin with the electric heater of "Accessori" (BEL)
// after its heating coil: once the coils are calculated, the heater's page
// opens with the air the heating coil delivers, and its "Calcola" heats that
// air (the page used to keep the plate's outlet it was given when it was
// placed). 5 kW in two stages raise 2,000 m3/h by P x 860 / (Q x 1.2 x 0.24)
// = 7.47 K (the heater's standard-density rise).
TEST_F(CoilFlowInletAppTest, TheKorvinsElectricHeaterHeatsWhatLeavesTheHeatingCoil)
{
    startProgram();
    newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("2000")).beforeSearch([](CSelAHUDlgPage1 *page) {
        auto *kind = page->controlAs<QComboBox>(1044);
        const int i = kind->findData(40);
        ASSERT_GE(i, 0);
        kind->setCurrentIndex(i);
        emit kind->activated(i);
    }).beforeOk([](CSelAHUDlgSheet *w) {
        // The wizard's "Accessori" tab: BEL.
        auto *tabs = w->findChild<QTabWidget *>();
        ASSERT_NE(tabs, nullptr);
        ASSERT_TRUE(tabs->tabText(2).contains(QStringLiteral("Accessori")));
        tabs->setCurrentIndex(2);
        QApplication::processEvents();
        auto *acc = qobject_cast<CSelAccessoriKorvin *>(w->pageAccessori());
        ASSERT_NE(acc, nullptr);
        acc->box(1720)->click();
    }));
    auto *heater = sectionOf<CBatteriaElettricaSect>(5);
    ASSERT_NE(heater, nullptr) << boxes().toStdString();
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0))->CalcButton()->click();
    ASSERT_TRUE(plate()->IsCalcolata()) << boxes().toStdString();
    CBatteriaSect *heating = nullptr;
    for (bool cooling : {true, false})
        for (CBatteriaSect *c : coils())
            if ((c->m_nTipo == 3) == cooling) {
                showSection(c);
                pageOf<CBatteriaBaseView>(c)->CalcButton()->click();
                QCoreApplication::processEvents();
                ASSERT_TRUE(c->IsCalcolata()) << boxes().toStdString();
                if (!cooling)
                    heating = c;
            }
    ASSERT_NE(heating, nullptr);
    ASSERT_LT(heating->m_nPosizione, heater->m_nPosizione);
    ASSERT_GT(heating->Tgout, plate()->GetWinterOutletTemp() + 1.0);
    showSection(heater);
    auto *page = pageOf<CBatteriaElettricaView>(heater);
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->InletTempEdit()->text().toDouble(), heating->Tgout, 0.006);
    qv::test::typeInto(page->PowerEdit(), QStringLiteral("5"));
    qv::test::typeInto(page->StagesEdit(), QStringLiteral("2"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
    EXPECT_NEAR(heater->Tgin, heating->Tgout, 0.006);
    EXPECT_NEAR(heater->Umgin, heating->Umgout, 0.006);
    EXPECT_NEAR(heater->Tgout - heater->Tgin, 5.0 * 860.0 / (2000.0 * 1.2 * 0.24), 0.011);
    EXPECT_NEAR(page->OutletTempEdit()->text().toDouble(), heater->Tgout, 0.006);

    // 15 kW would blow 21.3 + 22.4 = 43.7 degC, beyond the 40 degC the
    // installation allows: refused with the reason, and the page shows no
    // outlet as if the heater were rated; 5 kW again rates it.
    m_boxes.clear();
    qv::test::typeInto(page->PowerEdit(), QStringLiteral("15"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    EXPECT_FALSE(heater->IsCalcolata());
    EXPECT_TRUE(boxes().contains(QStringLiteral("Temperatura di uscita aria elevata"))) << boxes().toStdString();
    EXPECT_EQ(page->OutletTempEdit()->text().toStdString(), "-");
    EXPECT_EQ(page->OutletHumidityEdit()->text().toStdString(), "-");
    showSection(heating);
    showSection(heater);
    EXPECT_EQ(page->OutletTempEdit()->text().toStdString(), "-");
    qv::test::typeInto(page->PowerEdit(), QStringLiteral("5"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
    EXPECT_NEAR(page->OutletTempEdit()->text().toDouble(), heater->Tgin + 5.0 * 860.0 / (2000.0 * 1.2 * 0.24), 0.011);
}

// Brenvik M templates opened at a flow of their own: every coil rates the
// unit's flow and the air of the sections before it, in summer (cooling
// coils) and in winter (heating coils, the cooling coils' winter check).
struct TemplateCase {
    const char *flow, *sizeKey, *name;
    int row;
    // The summer and the winter air reaching the coils, by hand.
    Air summer, winter;
    // The flow through the mixing box's own damper.
    double boxFlow;
};

class CoilFlowInletTemplateTest : public CoilFlowInletAppTest, public testing::WithParamInterface<TemplateCase> {};

TEST_P(CoilFlowInletTemplateTest, EveryCoilRatesItsUpstreamAirAtTheUnitsFlow)
{
    const TemplateCase &c = GetParam();
    openTemplate(QLatin1String(c.flow), QLatin1String(c.sizeKey), QLatin1String(c.name), c.row);
    const double flow = QByteArray(c.flow).toDouble();
    ASSERT_EQ(unit().GetPortataAt(99), flow);
    ASSERT_NO_FATAL_FAILURE(calculateOnPages());
    // The box's damper passes its share of the unit's flow.
    auto *box = dynamic_cast<CCamereMiscela *>(unit().GetSezione(0));
    ASSERT_NE(box, nullptr);
    EXPECT_DOUBLE_EQ(box->m_portata, c.boxFlow);
    const QList<CBatteriaSect *> list = coils();
    ASSERT_GE(list.size(), 2);
    for (CBatteriaSect *coil : list) {
        expectCoil(coil, flow, coil->m_nTipo == 3 ? c.summer : c.winter);
        if (coil->m_nTipo == 3) {
            // The winter check rates the winter air that reaches the coil:
            // what a heating coil before it delivers (itself checked above
            // against the unit's winter air), else that air.
            Air check = c.winter;
            for (CBatteriaSect *heating : list)
                if (heating->m_nTipo == 4 && heating->m_nPosizione < coil->m_nPosizione)
                    check = {heating->Tgout, heating->Umgout};
            EXPECT_NEAR(coil->TGINVER, check.t, 0.03);
            EXPECT_NEAR(coil->UMGINVER, check.rh, 0.3);
        }
    }
}

// Row 19 (fresh-air box, filters, cooling then heating coil; composed at
// 6,000 m3/h) at 4,000 m3/h: outdoor air in both seasons, the box's damper at
// 4,000. Row 25 (mixing box, 2,000 m3/h of outdoor air and 4,000
// recirculated through the box's damper) at 6,000: the mixed air; its
// heating coil comes first, so the cooling coil's winter check rates what
// leaves the heating coil.
INSTANTIATE_TEST_SUITE_P(
    Templates, CoilFlowInletTemplateTest,
    testing::Values(TemplateCase{"4000", "4", "Brenvik M mandata", 19, {32.0, 50.0}, {-5.0, 80.0}, 4000},
                    TemplateCase{"6000", "5", "Brenvik M miscela", 25, mix({32.0, 50.0}, 2000, {26.0, 50.0}, 4000),
                                 mix({-5.0, 80.0}, 2000, {22.0, 50.0}, 4000), 4000}));

// Units with a rotary wheel (the Duo through "Start..." at 3,000 m3/h, row 29 opened at
// 6,000 m3/h where it was composed at 8,000): the coil and the wheel take the
// unit's flow; before the wheel has a result the coil rates the outdoor air,
// never the outdoor air mixed with the extract air (a wheel mixes nothing in).
TEST_F(CoilFlowInletAppTest, WheelUnitsGiveTheirCoilsTheUnitsFlowAndNoMixedAir)
{
    const auto check = [this](double flow) {
        const QList<CBatteriaSect *> list = coils();
        ASSERT_FALSE(list.isEmpty());
        for (CBaseSect *s : unit().Sezioni())
            if (auto *wheel = dynamic_cast<CRecupRotativoSect *>(s)) {
                EXPECT_DOUBLE_EQ(wheel->PORTESTERNA, flow);
                EXPECT_FALSE(wheel->IsCalcolata());
            }
        for (CBatteriaSect *coil : list) {
            auto *page = pageOf<CBatteriaBaseView>(coil);
            if (!page) {
                showSection(coil);
                page = pageOf<CBatteriaBaseView>(coil);
            }
            ASSERT_NE(page, nullptr);
            page->CalcButton()->click();
            expectCoil(coil, flow, {unit().TEMPESTESTERNA, unit().UMESTESTERNA});
        }
    };
    startProgram();
    // A Duo at 3,000 m3/h (its template was composed at 2,000).
    newUnitFromStart(1636, qv::test::WizardAnswer().flow(QStringLiteral("3000")));
    ASSERT_EQ(unit().SERIEMAC, 8);
    ASSERT_EQ(unit().GetPortataAt(99), 3000);
    check(3000);
}

TEST_F(CoilFlowInletAppTest, TheWheelTemplateAtAFlowOfItsOwn)
{
    openTemplate(QStringLiteral("6000"), QStringLiteral("6"), QStringLiteral("Brenvik M recupero rotativo"), 29);
    const QList<CBatteriaSect *> list = coils();
    ASSERT_FALSE(list.isEmpty());
    for (CBaseSect *s : unit().Sezioni())
        if (auto *wheel = dynamic_cast<CRecupRotativoSect *>(s)) {
            EXPECT_DOUBLE_EQ(wheel->PORTESTERNA, 6000);
            EXPECT_DOUBLE_EQ(wheel->PORTESPULSA, 6000);
        }
    for (CBatteriaSect *coil : list) {
        showSection(coil);
        auto *page = pageOf<CBatteriaBaseView>(coil);
        ASSERT_NE(page, nullptr);
        page->CalcButton()->click();
        expectCoil(coil, 6000, {unit().TEMPESTESTERNA, unit().UMESTESTERNA});
    }
}

// The Duo at 3,000 m3/h each way with its wheel rated in both seasons on its
// page: the coil behind it rates the air leaving the wheel (the summer
// outlet, and its winter check the winter outlet), never the outdoor air;
// saved and opened again, "Calcolo" on the coil's page rates the same air
// and gives the same duty.
TEST_F(CoilFlowInletAppTest, TheDuosCoilRatesTheAirLeavingTheWheelNewAndReopened)
{
    start([](qv::test::Installation &inst) {
        for (const char *lib : {"libCalcdllPROK.so", "libsirelib.so", "librecuperator.so"})
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                    inst.root() + QLatin1Char('/') + QLatin1String(lib)));
    });
    frame->resize(1400, 900);
    frame->show();
    newUnitFromStart(1636, qv::test::WizardAnswer().flow(QStringLiteral("3000")));
    ASSERT_EQ(unit().SERIEMAC, 8);
    CRecupRotativoSect *wheel = sectionOf<CRecupRotativoSect>(23);
    ASSERT_NE(wheel, nullptr);
    auto *tabs = qobject_cast<CRecupTabView *>(showSection(wheel));
    ASSERT_NE(tabs, nullptr);
    auto *wheelPage = qobject_cast<CRecupRotativoView *>(tabs->GetTabView(0));
    ASSERT_NE(wheelPage, nullptr);
    if (QCheckBox *summer = wheelPage->Check(1497); summer && !summer->isChecked())
        summer->click();
    QTest::mouseClick(wheelPage->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(wheel->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(wheel->IsSummerCalculation());
    const Air summer{wheel->GetSummerOutletTemp(), wheel->GetSummerOutletHumidity()};
    const Air winter{wheel->GetWinterOutletTemp(), wheel->GetWinterOutletHumidity()};
    // The wheel's supply outlet lies between the outdoor and the extract air
    // in both seasons, and at most saturated.
    EXPECT_GT(summer.t, unit().TEMPESTRICIR);
    EXPECT_LT(summer.t, unit().TEMPESTESTERNA - 0.5);
    EXPECT_GT(winter.t, unit().TEMPINVESTERNA + 0.5);
    EXPECT_LT(winter.t, unit().TEMPINVRICIR);
    EXPECT_LE(summer.rh, 100.0);
    EXPECT_LE(winter.rh, 100.0);

    const QList<CBatteriaSect *> list = coils();
    ASSERT_EQ(list.size(), 1);
    CBatteriaSect *coil = list.first();
    showSection(coil);
    auto *page = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    page->CalcButton()->click();
    QCoreApplication::processEvents();
    expectCoil(coil, 3000, summer);
    EXPECT_NEAR(coil->TGINVER, winter.t, 0.006);
    EXPECT_NEAR(coil->UMGINVER, winter.rh, 0.006);
    const double duty = coil->Potenza;

    // Every section calculated (the fans chose theirs on the hints): "Salva"
    // waits for F3's price.
    price();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    save();
    const int idOffer = unit().IDOffer;
    ASSERT_GT(idOffer, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    frame->document()->SetModifiedFlag(false);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    CRecupRotativoSect *back = sectionOf<CRecupRotativoSect>(23);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsCalcolata());
    EXPECT_NEAR(back->GetSummerOutletTemp(), summer.t, 0.005);
    const QList<CBatteriaSect *> again = coils();
    ASSERT_EQ(again.size(), 1);
    coil = again.first();
    EXPECT_NEAR(coil->Tgin, summer.t, 0.03);
    showSection(coil);
    page = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->Edit(1009)->text().toDouble(), summer.t, 0.03);
    page->CalcButton()->click();
    QCoreApplication::processEvents();
    expectCoil(coil, 3000, summer);
    EXPECT_NEAR(coil->TGINVER, winter.t, 0.006);
    EXPECT_NEAR(coil->Potenza, duty, 0.005 * duty);
}

} // namespace
