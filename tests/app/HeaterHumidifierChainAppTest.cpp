// A gas heater, a spray humidifier and a heating coil in one supply branch
// take, each, the air the calculated section before it delivers, whatever its
// kind: the spray humidifier heated by a gas heater gets the burner's outlet,
// a gas heater after the humidifier the humidified air, a heating coil after
// a gas heater the burner's outlet (never the unit's winter design air, nor
// the outlet of a coil further upstream). The units are the Brenvik M
// "umidificazione" template (mixing box, filters, pre-heating coil, spray
// humidifier, re-heating coil, fan) opened with "Apri template" from a copy
// of the installation where a gas heater stands in place of one of its coils;
// every section is calculated on its page in the air's order. Figures by hand
// with a moist-air model of the test's own (Magnus saturation at 101325 Pa,
// h = 1.006 t + x (2501 + 1.86 t) kJ/kg); the burner heats the flow at the
// standard density of 1.204 kg/m3, P x 860 / (Q x 1.204 x 0.24) K.

#include "PgInstallation.h"
#include "TemplateUnitFixture.h"

#include "documents/ui/InfoOfferSheet.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/humidifiers/UmidifUgelli.h"
#include "sections/humidifiers/ui/UmidificatoriView.h"
#include "sections/other/GasHeater.h"
#include "sections/other/ui/GasHeaterView.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <cmath>
#include <memory>

namespace {

double saturation(double t) { return 610.94 * std::exp(17.625 * t / (t + 243.04)); }
double ratioOf(double t, double rh)
{
    const double pv = rh / 100.0 * saturation(t);
    return 0.622 * pv / (101325.0 - pv);
}
double rhOf(double t, double x) { return 100.0 * x * 101325.0 / (0.622 + x) / saturation(t); }
double enthalpy(double t, double x) { return 1.006 * t + x * (2501.0 + 1.86 * t); }
double dryMass(double m3h, double t, double rh) // kg/s of dry air
{
    const double x = ratioOf(t, rh);
    const double pv = x * 101325.0 / (0.622 + x);
    return m3h / 3600.0 * (101325.0 - pv) / (287.055 * (t + 273.15));
}

// Which coil of the template the gas heater replaces, its power, and
// whether the spray humidifier stays.
struct ChainCase {
    const char *name;
    int replaced;   // offerta_sezioni key of the coil row the heater takes
    double power;   // kW
    bool humidifier;
};
void PrintTo(const ChainCase &c, std::ostream *os) { *os << c.name; }

// The template rows changed: the gas heater in place of the coil row, the
// spray humidifier kept or taken out.
QStringList chainTemplate(const ChainCase &c)
{
    QStringList sql{QStringLiteral("UPDATE offerta_sezioni SET IDSezione = 41 WHERE IDSezOfferta = %1").arg(c.replaced),
                    QStringLiteral("DELETE FROM SEZIONE_BATTERIE WHERE IDSezOfferta = %1").arg(c.replaced),
                    QStringLiteral("INSERT INTO SEZIONE_BRUCIATORI (ID, IDOFFER, IDSEZOFFERTA, TGIN, POTENZA, "
                                   "TIPOPOTENZA, MODSEL) VALUES (3546001, 21, %1, -5.0, %2, 1, '')")
                        .arg(c.replaced)
                        .arg(c.power)};
    if (!c.humidifier)
        sql << QStringLiteral("DELETE FROM offerta_sezioni WHERE IDSezOfferta = 2105")
            << QStringLiteral("DELETE FROM SEZIONE_UMIDVAPORE WHERE IDSEZOFFERTA = 2105")
            << QStringLiteral("UPDATE offerta_sezioni SET Posizione = Posizione - 1 "
                              "WHERE IDOfferRighe = 21 AND Posizione > 4");
    return sql;
}

class HeaterHumidifierChainAppTest : public qv::test::TemplateUnitTest, public testing::WithParamInterface<ChainCase> {
protected:
    void openChain(const ChainCase &c)
    {
        openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M umidificazione"), 21,
                     [&c](qv::test::Installation &inst) { inst.exec(QStringLiteral("template"), chainTemplate(c)); });
    }
    // The gas heater's page: "&C° / %" takes the air before it, "Calcolo"
    // chooses the burner; its outlet by hand from the inlet it shows.
    void calculateGas(CGasHeater *gas)
    {
        auto *tabs = qobject_cast<CTabFormView *>(showSection(gas));
        auto *page = tabs ? qobject_cast<CGasHeaterView *>(tabs->GetTabView(0)) : nullptr;
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(page->InletButton(), Qt::LeftButton);
        EXPECT_NEAR(page->InletEdit()->text().toDouble(), gas->TGIN, 0.006);
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(gas->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        const double flow = unit().GetPortataAt(gas->GetPosizione());
        const double rise = gas->POTENZA * 860.0 / (flow * 1.204 * 0.24);
        EXPECT_NEAR(gas->TGOUT, gas->TGIN + rise, 0.006);
        EXPECT_NEAR(gas->UROUT, rhOf(gas->TGOUT, ratioOf(gas->TGIN, gas->URIN)), 1.0);
        EXPECT_EQ(page->OutletLabel()->text(), QString::asprintf("%.2f °C", gas->TGOUT));
    }
    template <class T> QList<T *> sectionsOf()
    {
        QList<T *> list;
        for (CBaseSect *s : unit().Sezioni())
            if (auto *t = dynamic_cast<T *>(s))
                list << t;
        return list;
    }
};

TEST_P(HeaterHumidifierChainAppTest, EachSectionTakesTheOutletOfTheCalculatedSectionBeforeIt)
{
    const ChainCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(openChain(c));
    const QList<CGasHeater *> gases = sectionsOf<CGasHeater>();
    ASSERT_EQ(gases.size(), 1);
    CGasHeater *gas = gases.first();
    const QList<CUmidifUgelli *> sprays = sectionsOf<CUmidifUgelli>();
    ASSERT_EQ(sprays.size(), c.humidifier ? 1 : 0);
    QList<CBatteriaSect *> coils;
    for (CBatteriaSect *coil : sectionsOf<CBatteriaSect>())
        if (coil->m_nTipo == 4)
            coils << coil;
    ASSERT_EQ(coils.size(), 1);
    CBatteriaSect *coil = coils.first();
    const double flow = unit().GetPortataAt(99);
    ASSERT_EQ(flow, 6000);

    // Every section in the air's order, each on its page.
    QList<CBaseSect *> order = unit().Sezioni();
    std::sort(order.begin(), order.end(), [](CBaseSect *a, CBaseSect *b) { return a->GetPosizione() < b->GetPosizione(); });
    CBaseSect *before = nullptr; // the treating section before the one calculated
    for (CBaseSect *s : order) {
        SCOPED_TRACE(testing::Message() << "section kind " << s->m_nTipo << " at " << s->GetPosizione());
        if (s == gas) {
            ASSERT_NO_FATAL_FAILURE(calculateGas(gas));
            if (auto *spray = dynamic_cast<CUmidifUgelli *>(before)) {
                // After the humidifier: its humidified air, not the coil's outlet further up.
                EXPECT_NEAR(gas->TGIN, spray->TempOut, 0.006);
                EXPECT_NEAR(gas->URIN, spray->UmOut, 0.006);
                EXPECT_LT(gas->TGIN, coil->Tgout - 1.0);
            }
            before = gas;
        } else if (s == coil) {
            showSection(coil);
            auto *page = pageOf<CBatteriaBaseView>(coil);
            ASSERT_NE(page, nullptr);
            page->CalcButton()->click();
            QCoreApplication::processEvents();
            ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
            double t = 0, rh = 0;
            if (auto *g = dynamic_cast<CGasHeater *>(before)) {
                t = g->TGOUT;
                rh = g->UROUT;
            } else if (auto *spray = dynamic_cast<CUmidifUgelli *>(before)) {
                t = spray->TempOut;
                rh = spray->UmOut;
            } else {
                t = unit().TempIngressoInv;
                rh = unit().UmIngressoInv;
            }
            EXPECT_NEAR(coil->Tgin, t, 0.006);
            EXPECT_NEAR(coil->Umgin, rh, 0.006);
            EXPECT_NEAR(page->Edit(1009)->text().toDouble(), t, 0.006);
            EXPECT_EQ(coil->PORT, flow);
            ASSERT_GT(coil->Tgout, coil->Tgin + 1.0);
            const double x = ratioOf(coil->Tgin, coil->Umgin);
            const double duty = dryMass(flow, coil->Tgin, coil->Umgin) * (enthalpy(coil->Tgout, x) - enthalpy(coil->Tgin, x));
            EXPECT_NEAR(coil->Potenza * 1.163 / 1000.0, duty, 0.02 * duty);
            before = coil;
        } else if (auto *spray = dynamic_cast<CUmidifUgelli *>(s)) {
            showSection(spray);
            auto *page = pageOf<CUmidificatoriView>(spray);
            ASSERT_NE(page, nullptr);
            QTest::mouseClick(page->ConditionsButton(), Qt::LeftButton);
            ASSERT_TRUE(spray->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
            double t = 0, rh = 0;
            if (auto *g = dynamic_cast<CGasHeater *>(before)) {
                t = g->TGOUT;
                rh = g->UROUT;
            } else {
                auto *c4 = dynamic_cast<CBatteriaSect *>(before);
                ASSERT_NE(c4, nullptr);
                t = c4->Tgout;
                rh = c4->Umgout;
            }
            EXPECT_NEAR(spray->TempIn, t, 0.006);
            EXPECT_NEAR(spray->UmRel, rh, 0.006);
            EXPECT_NEAR(qobject_cast<QLineEdit *>(page->control(1010))->text().toDouble(), t, 0.006);
            // Adiabatic: the enthalpy stays, the water content rises, the air cools.
            const double xin = ratioOf(t, rh), xout = ratioOf(spray->TempOut, spray->UmOut);
            EXPECT_GT(xout, xin + 0.0005);
            EXPECT_LT(spray->TempOut, t - 1.0);
            EXPECT_NEAR(enthalpy(spray->TempOut, xout), enthalpy(t, xin), 0.5);
            before = spray;
        }
    }
    ASSERT_NE(before, nullptr);
}

// The heater in place of the pre-heating coil heats the winter air for the
// spray (then the re-heating coil); in place of the re-heating coil it heats
// what leaves the spray; with the spray gone, the heating coil after it heats
// the burner's outlet.
INSTANTIATE_TEST_SUITE_P(Chains, HeaterHumidifierChainAppTest,
                         testing::Values(ChainCase{"GasThenSpray", 2104, 50.0, true},
                                         ChainCase{"SprayThenGas", 2106, 20.0, true},
                                         ChainCase{"GasThenHeatingCoil", 2104, 20.0, false}),
                         [](const testing::TestParamInfo<ChainCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// The supply and extract template on one level (plate, then the supply
// sections) with a gas heater between the plate and its coil: the heater
// heats the plate's winter outlet, and the coil after it rates the burner's
// outlet in winter, as its winter check (a cooling coil) or as its duty (the
// coil turned into a heating coil). `kind` is the coil's kind.
class HeaterAfterRecoveryAppTest : public HeaterHumidifierChainAppTest {};

TEST_P(HeaterAfterRecoveryAppTest, TheCoilAfterTheRecoveryAndTheHeaterRatesTheHeatersOutlet)
{
    const int kind = GetParam().replaced;
    const double power = GetParam().power;
    openTemplate(QStringLiteral("12000"), QStringLiteral("7"), QStringLiteral("Brenvik M mandata e ripresa"), 20,
                 [kind, power](qv::test::Installation &inst) {
                     qv::test::oneLevelPlateTemplate(inst);
                     QStringList sql{
                         QStringLiteral("UPDATE offerta_sezioni SET Posizione = Posizione + 1 WHERE IDOfferRighe = 20 "
                                        "AND Posizione >= 3 AND IDSEZPADRE IS NULL"),
                         QStringLiteral("INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, "
                                        "Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE) VALUES "
                                        "(3546010, 20, 41, 3, 0, 0, '', -1, -1, NULL)"),
                         QStringLiteral("INSERT INTO SEZIONE_BRUCIATORI (ID, IDOFFER, IDSEZOFFERTA, TGIN, POTENZA, "
                                        "TIPOPOTENZA, MODSEL) VALUES (3546011, 20, 3546010, -5.0, %1, 1, '')")
                             .arg(power)};
                     // A one-row heating coil heats to 25 C.
                     if (kind == 4)
                         sql << QStringLiteral("UPDATE offerta_sezioni SET IDSezione = 4 WHERE IDSezOfferta = 2004")
                             << QStringLiteral("UPDATE SEZIONE_BATTERIE SET Ranghi = 1, Tgin = -5.0, Umgin = 80.0, Tgout = 25.0 "
                                               "WHERE IDSezOfferta = 2004");
                     inst.exec(QStringLiteral("template"), sql);
                 });
    QString layout;
    for (CBaseSect *s : unit().Sezioni())
        layout += QString::number(s->m_nTipo) + QLatin1Char(' ');
    SCOPED_TRACE(testing::Message() << "layout " << layout.toStdString() << " return at " << unit().PosRipresa);
    const QList<CGasHeater *> gases = sectionsOf<CGasHeater>();
    ASSERT_EQ(gases.size(), 1);
    CGasHeater *gas = gases.first();
    CBatteriaSect *coil = nullptr;
    for (CBatteriaSect *c : sectionsOf<CBatteriaSect>())
        if (c->m_nTipo == kind)
            coil = c;
    ASSERT_NE(coil, nullptr);
    ASSERT_LT(gas->GetPosizione(), coil->GetPosizione());
    ASSERT_NE(plate(), nullptr);
    ASSERT_LT(plate()->GetPosizione(), gas->GetPosizione());

    ASSERT_NO_FATAL_FAILURE(calculateOnPage(plate()));
    const double plateT = plate()->GetWinterOutletTemp(), plateRh = plate()->GetWinterOutletHumidity();
    ASSERT_GT(plateT, unit().TEMPINVESTERNA + 5.0);
    ASSERT_NO_FATAL_FAILURE(calculateGas(gas));
    EXPECT_NEAR(gas->TGIN, plateT, 0.006);
    EXPECT_NEAR(gas->URIN, plateRh, 0.006);

    showSection(coil);
    auto *page = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    page->CalcButton()->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coil->PORT, unit().GetPortataAt(coil->GetPosizione()));
    if (kind == 3) {
        EXPECT_NEAR(coil->TGINVER, gas->TGOUT, 0.006);
        EXPECT_NEAR(coil->UMGINVER, gas->UROUT, 0.006);
    } else {
        EXPECT_NEAR(coil->Tgin, gas->TGOUT, 0.006);
        EXPECT_NEAR(coil->Umgin, gas->UROUT, 0.006);
        EXPECT_NEAR(page->Edit(1009)->text().toDouble(), gas->TGOUT, 0.006);
        ASSERT_GT(coil->Tgout, coil->Tgin + 1.0);
        const double x = ratioOf(coil->Tgin, coil->Umgin);
        const double duty = dryMass(coil->PORT, coil->Tgin, coil->Umgin) * (enthalpy(coil->Tgout, x) - enthalpy(coil->Tgin, x));
        EXPECT_NEAR(coil->Potenza * 1.163 / 1000.0, duty, 0.02 * duty);
    }
}

// (`replaced` holds the coil's kind here.)
INSTANTIATE_TEST_SUITE_P(Coils, HeaterAfterRecoveryAppTest,
                         testing::Values(ChainCase{"CoolingCoilsWinterCheck", 3, 20.0, true},
                                         ChainCase{"HeatingCoil", 4, 20.0, true}),
                         [](const testing::TestParamInfo<ChainCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// "Calcolo" on the gas heater's page, as on the other heating pages: unless
// the user typed the inlet, the burner heats the air that reaches it (here
// the plate's winter outlet) without "C° / %" pressed first; a typed inlet
// is rated as typed. (`humidifier` says here whether the inlet is typed.)
class GasHeaterCalculateAppTest : public HeaterHumidifierChainAppTest {};

TEST_P(GasHeaterCalculateAppTest, CalcoloHeatsTheAirThatReachesTheHeaterUnlessTyped)
{
    const bool typed = GetParam().humidifier;
    const double power = GetParam().power;
    openTemplate(QStringLiteral("12000"), QStringLiteral("7"), QStringLiteral("Brenvik M mandata e ripresa"), 20,
                 [power](qv::test::Installation &inst) {
                     qv::test::oneLevelPlateTemplate(inst);
                     inst.exec(QStringLiteral("template"),
                               {QStringLiteral("UPDATE offerta_sezioni SET Posizione = Posizione + 1 WHERE IDOfferRighe = 20 "
                                               "AND Posizione >= 3 AND IDSEZPADRE IS NULL"),
                                QStringLiteral("INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, "
                                               "Crea, TOPVV, NOTE, IDACCHRH, LENCUSTOM, IDSEZPADRE) VALUES "
                                               "(3554201, 20, 41, 3, 0, 0, '', -1, -1, NULL)"),
                                QStringLiteral("INSERT INTO SEZIONE_BRUCIATORI (ID, IDOFFER, IDSEZOFFERTA, TGIN, POTENZA, "
                                               "TIPOPOTENZA, MODSEL) VALUES (3554202, 20, 3554201, -5.0, %1, 1, '')")
                                    .arg(power)});
                 });
    const QList<CGasHeater *> gases = sectionsOf<CGasHeater>();
    ASSERT_EQ(gases.size(), 1);
    CGasHeater *gas = gases.first();
    ASSERT_NE(plate(), nullptr);
    ASSERT_LT(plate()->GetPosizione(), gas->GetPosizione());
    ASSERT_NO_FATAL_FAILURE(calculateOnPage(plate()));
    const double plateT = plate()->GetWinterOutletTemp(), plateRh = plate()->GetWinterOutletHumidity();
    ASSERT_GT(plateT, unit().TEMPINVESTERNA + 5.0);

    auto *tabs = qobject_cast<CTabFormView *>(showSection(gas));
    auto *page = tabs ? qobject_cast<CGasHeaterView *>(tabs->GetTabView(0)) : nullptr;
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->InletEdit()->text().toDouble(), -5.0, 0.006);
    const double rh = gas->URIN;
    if (typed)
        qv::test::typeInto(page->InletEdit(), QStringLiteral("10"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(gas->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const double inT = typed ? 10.0 : plateT, inRh = typed ? rh : plateRh;
    EXPECT_NEAR(gas->TGIN, inT, 0.006);
    EXPECT_NEAR(gas->URIN, inRh, 0.006);
    EXPECT_NEAR(page->InletEdit()->text().toDouble(), inT, 0.006);
    const double flow = unit().GetPortataAt(gas->GetPosizione());
    EXPECT_NEAR(gas->TGOUT, inT + power * 860.0 / (flow * 1.204 * 0.24), 0.006);
    EXPECT_NEAR(gas->UROUT, rhOf(gas->TGOUT, ratioOf(inT, inRh)), 1.0);
    EXPECT_EQ(page->OutletLabel()->text(), QString::asprintf("%.2f °C", gas->TGOUT));
}

INSTANTIATE_TEST_SUITE_P(Inlets, GasHeaterCalculateAppTest,
                         testing::Values(ChainCase{"TheAirBeforeIt", 0, 20.0, false}, ChainCase{"Typed", 0, 20.0, true}),
                         [](const testing::TestParamInfo<ChainCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// The gas heater after a heating coil follows the air the coil delivers:
// once the coil is calculated again on other air (its inlet typed), the
// burner is chosen again for the coil's new outlet without the heater's page
// shown, so that F3 and its page give that air heated by the power asked;
// an inlet typed on the heater's page stays. The Brenvik M "umidificazione"
// template with the gas heater in place of its re-heating coil and no spray
// humidifier: mixing box, filters, pre-heating coil, gas heater, fan.
// (`humidifier` says here whether the heater's inlet is typed.)
class GasHeaterFollowAppTest : public HeaterHumidifierChainAppTest {};

TEST_P(GasHeaterFollowAppTest, TheBurnerHeatsTheNewOutletOfTheCoilBeforeItUnlessTyped)
{
    const bool typed = GetParam().humidifier;
    const double power = GetParam().power;
    ASSERT_NO_FATAL_FAILURE(openChain(ChainCase{"", 2106, power, false}));
    const QList<CGasHeater *> gases = sectionsOf<CGasHeater>();
    ASSERT_EQ(gases.size(), 1);
    CGasHeater *gas = gases.first();
    CBatteriaSect *coil = nullptr;
    for (CBatteriaSect *c : sectionsOf<CBatteriaSect>())
        if (c->m_nTipo == 4)
            coil = c;
    ASSERT_NE(coil, nullptr);
    ASSERT_LT(coil->GetPosizione(), gas->GetPosizione());

    showSection(coil);
    auto *coilPage = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(coilPage, nullptr);
    coilPage->CalcButton()->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const double firstOutlet = coil->Tgout;

    auto *tabs = qobject_cast<CTabFormView *>(showSection(gas));
    auto *page = tabs ? qobject_cast<CGasHeaterView *>(tabs->GetTabView(0)) : nullptr;
    ASSERT_NE(page, nullptr);
    if (typed)
        qv::test::typeInto(page->InletEdit(), QStringLiteral("10"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(gas->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const double rhTyped = gas->URIN;
    EXPECT_NEAR(gas->TGIN, typed ? 10.0 : coil->Tgout, 0.006);

    // The coil on other air: its inlet typed 5 C.
    showSection(coil);
    qv::test::typeInto(coilPage->Edit(1009), QStringLiteral("5"));
    coilPage->CalcButton()->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_NEAR(coil->Tgin, 5.0, 0.006);
    ASSERT_GT(std::abs(coil->Tgout - firstOutlet), 0.5);

    // F3 without the heater's page shown: the unit is priced with the
    // burner on the air that reaches it now.
    m_boxes.clear();
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    EXPECT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const double inT = typed ? 10.0 : coil->Tgout, inRh = typed ? rhTyped : coil->Umgout;
    ASSERT_TRUE(gas->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(gas->TGIN, inT, 0.006);
    EXPECT_NEAR(gas->URIN, inRh, 0.006);
    const double flow = unit().GetPortataAt(gas->GetPosizione());
    EXPECT_NEAR(gas->TGOUT, inT + power * 860.0 / (flow * 1.204 * 0.24), 0.006);
    EXPECT_NEAR(gas->UROUT, rhOf(gas->TGOUT, ratioOf(inT, inRh)), 1.0);
    // Its page, shown again, says the same.
    showSection(gas);
    EXPECT_NEAR(page->InletEdit()->text().toDouble(), inT, 0.006);
    EXPECT_EQ(page->OutletLabel()->text(), QString::asprintf("%.2f °C", gas->TGOUT));
}

INSTANTIATE_TEST_SUITE_P(Inlets, GasHeaterFollowAppTest,
                         testing::Values(ChainCase{"TheAirBeforeIt", 0, 20.0, false}, ChainCase{"Typed", 0, 20.0, true}),
                         [](const testing::TestParamInfo<ChainCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// The heating coil after the gas heater follows the air the burner delivers:
// once the burner is chosen again for another power, the coil is rated again
// on the burner's new outlet without its page shown, the same coil (its rows
// and circuits), so that F3, the printout and its page give the new air and
// the duty it takes; saved and opened again it keeps that rating. A coil
// whose inlet was typed keeps it. The Brenvik M "umidificazione" template at
// 6,000 m3/h with the gas heater in place of its pre-heating coil and no
// spray humidifier: mixing box, filters, gas heater, heating coil, fan.
// (`humidifier` says here whether the coil's inlet is typed.)
class CoilFollowAppTest : public HeaterHumidifierChainAppTest {
protected:
    // "Stampa..." to PDF with the price; its text.
    QString print()
    {
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            QCheckBox *price = sheet.controlAs<QCheckBox>(1, 1170);
            if (price->isEnabled())
                price->setChecked(true);
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        {
            qv::test::ReplacePrintedFiles printAgain;
            command(32823);
        }
        EXPECT_FALSE(written.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        return qv::test::pdfText(written);
    }
    // The printed inlet air figures of the section block whose title
    // ends with `title`.
    static QList<double> printedInlet(const QString &text, const QString &title)
    {
        static const QString label = QStringLiteral("Aria in ingresso [°C / %] ");
        QList<double> v;
        bool inBlock = false;
        for (const QString &l : text.split(QLatin1Char('\n'))) {
            const QString line = l.simplified();
            if (line.endsWith(title))
                inBlock = true;
            else if (inBlock && line.startsWith(label)) {
                for (const QString &n : line.mid(label.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    v << n.toDouble();
                break;
            }
        }
        return v;
    }
    void reopen(int idOffer)
    {
        QTimer wizard;
        QObject::connect(&wizard, &QTimer::timeout, [] {
            if (auto *w = qobject_cast<CSelAHUDlgSheet *>(QApplication::activeModalWidget()))
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        wizard.start(5);
        command(32777);
        wizard.stop();
        frame->chooseOffer = [idOffer](int *row) {
            *row = -1;
            return idOffer;
        };
        command(32775);
    }
    CBatteriaSect *heatingCoil()
    {
        for (CBatteriaSect *c : sectionsOf<CBatteriaSect>())
            if (c->m_nTipo == 4)
                return c;
        return nullptr;
    }
    // The coil's duty by hand from the air it shows (heating at constant
    // water content), kW.
    static double handDuty(const CBatteriaSect *c)
    {
        const double x = ratioOf(c->Tgin, c->Umgin);
        return dryMass(c->PORT, c->Tgin, c->Umgin) * (enthalpy(c->Tgout, x) - enthalpy(c->Tgin, x));
    }
};

TEST_P(CoilFollowAppTest, TheCoilAfterTheBurnerRatesItsNewOutletAndKeepsItThroughAReopenUnlessTyped)
{
    const bool typed = GetParam().humidifier;
    qv::test::useSampleFolders();
    ASSERT_NO_FATAL_FAILURE(openChain(ChainCase{"", 2104, 20.0, false}));
    const QList<CGasHeater *> gases = sectionsOf<CGasHeater>();
    ASSERT_EQ(gases.size(), 1);
    CGasHeater *gas = gases.first();
    CBatteriaSect *coil = heatingCoil();
    ASSERT_NE(coil, nullptr);
    ASSERT_LT(gas->GetPosizione(), coil->GetPosizione());
    ASSERT_NO_FATAL_FAILURE(calculateGas(gas));
    const double firstGasOutlet = gas->TGOUT;

    showSection(coil);
    auto *coilPage = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(coilPage, nullptr);
    if (typed)
        qv::test::typeInto(coilPage->Edit(1009), QStringLiteral("10"));
    coilPage->CalcButton()->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(coil->Tgin, typed ? 10.0 : firstGasOutlet, 0.006);
    const qint16 rows = coil->Ranghi, circuits = coil->NCircuiti;
    const double firstRh = coil->Umgin, firstDuty = coil->Potenza * 1.163 / 1000.0;
    EXPECT_NEAR(firstDuty, handDuty(coil), 0.02 * firstDuty);

    // The burner at 40 kW, calculated on its page.
    auto *tabs = qobject_cast<CTabFormView *>(showSection(gas));
    auto *gasPage = tabs ? qobject_cast<CGasHeaterView *>(tabs->GetTabView(0)) : nullptr;
    ASSERT_NE(gasPage, nullptr);
    qv::test::typeInto(gasPage->ValueEdit(), QStringLiteral("40"));
    QTest::mouseClick(gasPage->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(gas->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_NEAR(gas->TGOUT, gas->TGIN + 40.0 * 860.0 / (6000.0 * 1.204 * 0.24), 0.006);
    ASSERT_GT(gas->TGOUT - firstGasOutlet, 5.0);

    // F3 without the coil's page shown: the coil on the air that reaches it
    // now, the same coil, its duty from that air.
    m_boxes.clear();
    price();
    EXPECT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const double inT = typed ? 10.0 : gas->TGOUT, inRh = typed ? firstRh : gas->UROUT;
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(coil->Tgin, inT, 0.006);
    EXPECT_NEAR(coil->Umgin, inRh, 0.006);
    EXPECT_EQ(coil->Ranghi, rows);
    EXPECT_EQ(coil->NCircuiti, circuits);
    EXPECT_EQ(coil->PORT, 6000);
    const double duty = coil->Potenza * 1.163 / 1000.0;
    EXPECT_NEAR(duty, handDuty(coil), 0.02 * duty);
    if (typed)
        EXPECT_NEAR(duty, firstDuty, 0.001 * firstDuty);
    else
        EXPECT_LT(duty, firstDuty - 3.0); // warmer air: the same coil takes less
    const double outT = coil->Tgout, outRh = coil->Umgout, power = coil->Potenza;

    // The printout gives the coil that air.
    const QString title = coil->m_strDescr;
    const QString text = print();
    const QList<double> in = printedInlet(text, title);
    ASSERT_EQ(in.size(), 2) << title.toStdString() << "\n" << text.toStdString();
    EXPECT_NEAR(in[0], inT, 0.051); // printed to a tenth
    EXPECT_NEAR(in[1], inRh, 0.51);
    // Its page, shown, says the same.
    showSection(coil);
    EXPECT_NEAR(coilPage->Edit(1009)->text().toDouble(), inT, 0.006);
    EXPECT_NEAR(coilPage->Edit(1011)->text().toDouble(), inRh, 0.006);

    // Saved and opened again: the coil keeps the rating it was saved with.
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const Currency priced = unit().m_price;
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer);
    coil = heatingCoil();
    ASSERT_NE(coil, nullptr);
    m_boxes.clear();
    price();
    EXPECT_EQ(unit().m_price, priced) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(coil->IsCalcolata());
    EXPECT_NEAR(coil->Tgin, inT, 0.006);
    EXPECT_NEAR(coil->Umgin, inRh, 0.006);
    EXPECT_NEAR(coil->Tgout, outT, 0.006);
    EXPECT_NEAR(coil->Umgout, outRh, 0.006);
    EXPECT_NEAR(coil->Potenza, power, 0.006);
    EXPECT_EQ(coil->Ranghi, rows);
    const QList<double> again = printedInlet(print(), title);
    EXPECT_EQ(again, in);
}

INSTANTIATE_TEST_SUITE_P(Inlets, CoilFollowAppTest,
                         testing::Values(ChainCase{"TheAirBeforeIt", 0, 20.0, false}, ChainCase{"Typed", 0, 20.0, true}),
                         [](const testing::TestParamInfo<ChainCase> &info) { return std::string(info.param.name); });

} // namespace

namespace {

// A stored unit's gas heater keeps whether its inlet was typed: saved and
// opened again, a heater that took the air of the pre-heating coil before it
// follows that coil once the coil is calculated again on other air
// (its page, F3 and the printed inlet and outlet give the coil's new outlet
// heated by the power asked), and an inlet typed on the heater's page is
// rated as typed through the save, the reopen and the coil's new rating.
// The unit of GasHeaterFollowAppTest (Brenvik M "umidificazione" at
// 6000 m3/h: mixing box, filters, pre-heating coil, gas heater, fan), kept
// on SQLite and on PostgreSQL.
enum class Engine { SQLite, PostgreSQL };
struct ReopenCase {
    const char *name;
    Engine engine;
    bool typed; // the heater's inlet typed 10 C on its page
};
void PrintTo(const ReopenCase &c, std::ostream *os) { *os << c.name; }

class GasHeaterReopenAppTest : public qv::test::TemplateUnitTest, public testing::WithParamInterface<ReopenCase> {
protected:
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override
    {
        TemplateUnitTest::SetUp();
        if (GetParam().engine == Engine::PostgreSQL && !s_server) {
            auto server = std::make_unique<qv::test::SuiteServer>();
            QString error;
            ASSERT_TRUE(server->start(error)) << error.toStdString();
            s_server = std::move(server);
        }
    }
    void TearDown() override
    {
        TemplateUnitTest::TearDown();
        if (GetParam().engine == Engine::PostgreSQL && s_server)
            for (const qv::test::PgServer::Error &e : s_server->server()->checkRefusedStatements())
                ADD_FAILURE() << "the server refused: " << e.message.toStdString() << "\n    " << e.statement.toStdString();
    }
    static inline std::unique_ptr<qv::test::SuiteServer> s_server;

    void openUnit()
    {
        const ChainCase chain{"", 2106, 20.0, false};
        const bool server = GetParam().engine == Engine::PostgreSQL;
        openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M umidificazione"), 21,
                     [&](qv::test::Installation &inst) {
                         if (!server) {
                             inst.exec(QStringLiteral("template"), chainTemplate(chain));
                             return;
                         }
                         QString error;
                         ASSERT_TRUE(qv::test::serveFromServer(inst, *s_server->server(), QStringLiteral("gasreopen"), error))
                             << error.toStdString();
                         qv::test::execOnServer(*s_server->server(), QStringLiteral("gasreopen"), QStringLiteral("template"),
                                                chainTemplate(chain));
                     });
    }
    // "Nuovo", then "Apri..." with the offer chosen in the archive.
    void reopen(int idOffer)
    {
        // The size wizard "Nuovo" opens for a new modular unit is closed without a size.
        QTimer wizard;
        QObject::connect(&wizard, &QTimer::timeout, [] {
            if (auto *w = qobject_cast<CSelAHUDlgSheet *>(QApplication::activeModalWidget()))
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        wizard.start(5);
        command(32777);
        wizard.stop();
        frame->chooseOffer = [idOffer](int *row) {
            *row = -1;
            return idOffer;
        };
        command(32775);
        QCoreApplication::processEvents();
    }
    CGasHeater *gas()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (auto *g = dynamic_cast<CGasHeater *>(s))
                return g;
        return nullptr;
    }
    CBatteriaSect *preheater()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (auto *c = dynamic_cast<CBatteriaSect *>(s); c && c->m_nTipo == 4)
                return c;
        return nullptr;
    }
    CGasHeaterView *gasPage()
    {
        auto *tabs = qobject_cast<CTabFormView *>(showSection(gas()));
        return tabs ? qobject_cast<CGasHeaterView *>(tabs->GetTabView(0)) : nullptr;
    }
    // What the user reads of the heater: its page's inlet and outlet, the
    // printout's inlet and outlet.
    QStringList shown()
    {
        CGasHeaterView *page = gasPage();
        if (!page)
            return {};
        QString in, out;
        gas()->GetReportVar(3, in);
        gas()->GetReportVar(4, out);
        return {page->InletEdit()->text(), page->OutletLabel()->text(), in, out};
    }
    // A reopened heater shows and prints what it showed and printed: it was
    // rated on the inlet its row keeps.
    static void expectSameShown(const QStringList &now, const QStringList &then)
    {
        ASSERT_EQ(now.size(), 4);
        EXPECT_EQ(now, then);
    }
    void saveAndReopen()
    {
        m_boxes.clear();
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        // The stored row keeps whether the inlet was typed.
        QSqlQuery q(offers());
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT INGRESSODATO FROM [SEZIONE_BRUCIATORI] WHERE IDSEZOFFERTA = %1")
                                             .arg(gas()->m_nIdSezOfferta))))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), GetParam().typed ? 1 : 0);
        q.finish();
        reopen(offer);
        ASSERT_EQ(unit().IDOffer, offer) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        ASSERT_NE(gas(), nullptr);
        ASSERT_NE(preheater(), nullptr);
    }
};

TEST_P(GasHeaterReopenAppTest, AReopenedHeaterFollowsTheCoilBeforeItUnlessItsInletWasTyped)
{
    const bool typed = GetParam().typed;
    ASSERT_NO_FATAL_FAILURE(openUnit());
    ASSERT_NE(gas(), nullptr);
    ASSERT_NE(preheater(), nullptr);
    ASSERT_LT(preheater()->GetPosizione(), gas()->GetPosizione());
    showSection(preheater());
    ASSERT_NO_FATAL_FAILURE(calculateCoil<CBatteriaBaseView>(preheater()));
    CGasHeaterView *page = gasPage();
    ASSERT_NE(page, nullptr);
    if (typed)
        qv::test::typeInto(page->InletEdit(), QStringLiteral("10"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(gas()->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const double rhTyped = gas()->URIN;
    ASSERT_NEAR(gas()->TGIN, typed ? 10.0 : preheater()->Tgout, 0.006);
    price();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QStringList before = shown();

    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    EXPECT_FALSE(frame->document()->IsModified());
    expectSameShown(shown(), before);

    // The coil calculated again on other air, its inlet typed 5 C: another outlet.
    CBatteriaSect *coil = preheater();
    showSection(coil);
    auto *coilPage = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(coilPage, nullptr);
    const double firstOutlet = coil->Tgout;
    qv::test::typeInto(coilPage->Edit(1009), QStringLiteral("5"));
    coilPage->CalcButton()->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(std::abs(coil->Tgout - firstOutlet), 0.5) << coil->Tgout;

    // F3 without the heater's page shown.
    m_boxes.clear();
    price();
    EXPECT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CGasHeater *g = gas();
    ASSERT_TRUE(g->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const double inT = typed ? 10.0 : coil->Tgout, inRh = typed ? rhTyped : coil->Umgout;
    EXPECT_NEAR(g->TGIN, inT, 0.006);
    EXPECT_NEAR(g->URIN, inRh, 0.006);
    const double flow = unit().GetPortataAt(g->GetPosizione());
    const double outT = inT + 20.0 * 860.0 / (flow * 1.204 * 0.24);
    EXPECT_NEAR(g->TGOUT, outT, 0.006);
    EXPECT_NEAR(g->UROUT, rhOf(g->TGOUT, ratioOf(inT, inRh)), 1.0);
    const QStringList after = shown();
    ASSERT_EQ(after.size(), 4);
    EXPECT_NEAR(after[0].toDouble(), inT, 0.006);
    EXPECT_EQ(after[1], QString::asprintf("%.2f °C", g->TGOUT));
    EXPECT_NEAR(after[2].toDouble(), inT, 0.006);
    EXPECT_NEAR(after[3].toDouble(), outT, 0.006);
    EXPECT_EQ(after.mid(1) == before.mid(1), typed);

    // Saved and opened once more, the heater reads as it was priced.
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    EXPECT_NEAR(gas()->TGIN, inT, 0.006);
    expectSameShown(shown(), after);
    frame->document()->SetModifiedFlag(false);
}

INSTANTIATE_TEST_SUITE_P(Inlets, GasHeaterReopenAppTest,
                         testing::Values(ReopenCase{"TheAirBeforeItSQLite", Engine::SQLite, false},
                                         ReopenCase{"TypedSQLite", Engine::SQLite, true},
                                         ReopenCase{"TheAirBeforeItPostgreSQL", Engine::PostgreSQL, false},
                                         ReopenCase{"TypedPostgreSQL", Engine::PostgreSQL, true}),
                         [](const testing::TestParamInfo<ReopenCase> &info) { return std::string(info.param.name); });

} // namespace
