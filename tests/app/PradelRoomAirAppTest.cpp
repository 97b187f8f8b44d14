// A Pradel stands in the room and treats the room air it is given on the
// wizard's treatments tab (the tab hides the outdoor rows of the line): made
// in the running program as a user makes it ("Start...", Pradel, 2,000
// m3/h, PRA-021, "4 tubi", on the accessory tab BEL, SXS mandata, SUD-V and
// Plenum), through the wizard's pages or straight to its accessory tab, its
// coils rate that air (26 °C / 50 % in summer, 20 °C / 50 % in winter) on
// "Calcolo" and on "C° / %", the steam humidifier behind the heating coil
// takes the coil's outlet and the heater behind it the humidifier's; saved
// and opened again, the pages rate the same air. Figures by hand with a
// moist-air model of the test's own (Magnus saturation at 101325 Pa,
// h = 1.006 t + x (2501 + 1.86 t) kJ/kg).

#include "TemplateUnitFixture.h"

#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgPageTrat.h"
#include "wizard/SelAHUDlgSheet.h"
#include "wizard/SelAccessori.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTabWidget>
#include <cmath>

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

struct Air {
    double t = 0, rh = 0;
};

class PradelRoomAirAppTest : public qv::test::TemplateUnitTest {
protected:
    static QPushButton *fromTreatmentButton(QWidget *page)
    {
        for (QPushButton *b : page->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("&C° / %"))
                return b;
        return nullptr;
    }
    static double number(const QLineEdit *e) { return QLocale::c().toDouble(e->text()); }
    template <class T> T *first(int kind)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == kind)
                return dynamic_cast<T *>(s);
        return nullptr;
    }
    // "Start...", Pradel, 2,000 m3/h, PRA-021, "4 tubi"; OK to the
    // treatments tab, read as the user reads it (summer and winter room
    // air), OK to the accessory tab (or, `viaTab`, a click on that tab
    // only), `ticks` ticked there, OK.
    void newPradel(const QList<int> &ticks, bool viaTab = false)
    {
        start([](qv::test::Installation &inst) {
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
        });
        frame->resize(1400, 900);
        frame->show();
        auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).size(QStringLiteral("PRA-021")).oks(1);
        answer.beforeSearch([](CSelAHUDlgPage1 *p) {
            auto *kind = p->controlAs<QComboBox>(1044);
            ASSERT_NE(kind, nullptr);
            const int four = kind->findText(QStringLiteral("4 tubi"));
            ASSERT_GE(four, 0);
            kind->setCurrentIndex(four);
            emit kind->activated(four);
        });
        answer.beforeOk([this, ticks, viaTab](CSelAHUDlgSheet *w) {
            if (viaTab) {
                auto *tabs = w->findChild<QTabWidget *>();
                ASSERT_NE(tabs, nullptr);
                ASSERT_TRUE(tabs->tabText(2).contains(QStringLiteral("Accessori")));
                tabs->setCurrentIndex(2);
                QApplication::processEvents();
                auto *acc = qobject_cast<CSelAccessoriPradel *>(w->pageAccessori());
                ASSERT_NE(acc, nullptr);
                for (int id : ticks)
                    acc->box(id)->click();
                return;
            }
            qv::test::pressOk(w); // to the treatments page
            CSelAHUDlgPageTrat *trat = w->pageTrat();
            ASSERT_TRUE(trat && trat->isCreated());
            const auto read = [trat](int id) { return number(trat->controlAs<QLineEdit>(id)); };
            m_summer = {read(1012), read(1013)};
            m_winter = {read(1018), read(1019)};
            qv::test::pressOk(w); // to the accessory page
            auto *acc = qobject_cast<CSelAccessoriPradel *>(w->pageAccessori());
            ASSERT_NE(acc, nullptr);
            for (int id : ticks)
                acc->box(id)->click();
        });
        newUnitFromStart(1037, answer);
        ASSERT_EQ(unit().SERIEMAC, 9);
        ASSERT_EQ(unit().TIPOBATTERIA, 40);
    }
    // The coil's page shows `air` as the inlet; "Calcolo" rates it at the
    // unit's 2,000 m3/h with the duty its air carries (m x dh within 2 %,
    // the condensate's enthalpy aside), and "C° / %" gives it back; for a
    // reheat coil (a heating coil behind the cooling coil, no humidifier
    // behind it) "C° / %" takes the winter outlet of the cooling coil's
    // check, the air that coil passes on in winter.
    void expectRated(CBatteriaSect *coil, Air air, const CBatteriaSect *checkedBefore = nullptr)
    {
        SCOPED_TRACE(testing::Message() << "coil kind " << coil->m_nTipo);
        showSection(coil);
        auto *page = pageOf<CBatteriaBaseView>(coil);
        ASSERT_NE(page, nullptr);
        EXPECT_DOUBLE_EQ(number(page->Edit(1009)), air.t);
        m_boxes.clear();
        page->CalcButton()->click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        EXPECT_DOUBLE_EQ(coil->Tgin, air.t);
        EXPECT_DOUBLE_EQ(coil->Umgin, air.rh);
        EXPECT_DOUBLE_EQ(number(page->Edit(1009)), air.t);
        EXPECT_DOUBLE_EQ(number(page->Edit(1011)), air.rh);
        EXPECT_EQ(coil->PORT, 2000);
        const double xIn = ratioOf(air.t, air.rh), xOut = ratioOf(coil->Tgout, coil->Umgout);
        EXPECT_LE(xOut, xIn + 1e-6); // no coil adds water
        const double duty = dryMass(2000, air.t, air.rh) * std::fabs(enthalpy(coil->Tgout, xOut) - enthalpy(air.t, xIn));
        EXPECT_NEAR(coil->Potenza * 1.163 / 1000.0, duty, 0.02 * duty);
        QPushButton *from = fromTreatmentButton(page);
        ASSERT_NE(from, nullptr);
        if (checkedBefore) {
            ASSERT_EQ(checkedBefore->VERIFICA, 1);
            air = {checkedBefore->TGOUTVER, checkedBefore->UMGOUTVER};
        }
        QTest::mouseClick(from, Qt::LeftButton);
        EXPECT_NEAR(coil->Tgin, air.t, 0.006);
        EXPECT_NEAR(coil->Umgin, air.rh, 0.006);
        EXPECT_NEAR(number(page->Edit(1009)), air.t, 0.006);
    }
    // The steam humidifier's "C° / %": the air leaving the coil before it,
    // humidified at constant temperature by DeltaX g/kg (less the safety
    // share); the steam flow is the dry air's mass times that rise.
    void steamFrom(CUmidifVapore *steam, CBatteriaSect *before)
    {
        showSection(steam);
        auto *page = pageOf<CUmidifVaporeView>(steam);
        ASSERT_NE(page, nullptr);
        QPushButton *from = fromTreatmentButton(page);
        ASSERT_NE(from, nullptr);
        QTest::mouseClick(from, Qt::LeftButton);
        EXPECT_NEAR(steam->TempIn, before->Tgout, 0.006);
        EXPECT_NEAR(steam->UmRel, before->Umgout, 0.006);
        EXPECT_NEAR(number(page->InletTempEdit()), before->Tgout, 0.006);
        ASSERT_TRUE(steam->IsCalcolata()) << boxes().toStdString();
        ASSERT_GT(steam->UmOut, steam->UmRel);
        EXPECT_NEAR(steam->TempOut, steam->TempIn, 0.006);
        const double xIn = ratioOf(steam->TempIn, steam->UmRel);
        const double xOut = (1.0 - steam->FattSic / 100.0) * xIn + steam->DeltaX / 1000.0;
        EXPECT_NEAR(steam->UmOut, rhOf(steam->TempOut, xOut), 0.02 * steam->UmOut);
        const double kgH = dryMass(2000, steam->TempIn, steam->UmRel) * 3600.0 * (xOut - xIn);
        EXPECT_NEAR(steam->PortataVapore, kgH, 0.05 * kgH + 0.5);
    }
    // The heater's "C° / %": the air leaving the humidifier; 3 kW in two
    // stages raise it by 3 x 860 / (2000 x 1.2 x 0.24) = 4.48 K (the
    // heater's standard-density rise), its water content kept.
    void heaterFrom(CBatteriaElettricaSect *heater, CUmidifVapore *before)
    {
        showSection(heater);
        auto *page = pageOf<CBatteriaElettricaView>(heater);
        ASSERT_NE(page, nullptr);
        QPushButton *from = fromTreatmentButton(page);
        ASSERT_NE(from, nullptr);
        qv::test::typeInto(page->InletTempEdit(), QStringLiteral("-5"));
        QTest::mouseClick(from, Qt::LeftButton);
        EXPECT_NEAR(heater->Tgin, before->TempOut, 0.006);
        EXPECT_NEAR(heater->Umgin, before->UmOut, 0.006);
        EXPECT_NEAR(number(page->InletTempEdit()), before->TempOut, 0.006);
        qv::test::typeInto(page->PowerEdit(), QStringLiteral("3"));
        qv::test::typeInto(page->StagesEdit(), QStringLiteral("2"));
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString() << " at " << heater->Tgin;
        EXPECT_NEAR(heater->Tgin, before->TempOut, 0.006);
        EXPECT_NEAR(heater->Tgout - heater->Tgin, 4.48, 0.01);
        EXPECT_NEAR(heater->Umgout, rhOf(heater->Tgout, ratioOf(heater->Tgin, heater->Umgin)), 0.6);
    }

    Air m_summer, m_winter;
};

// How the user walks the wizard, and what is ticked on its accessory page.
struct Walk {
    const char *name;
    bool viaTab;     // straight to the "Accessori" tab, the treatments tab never opened
    QList<int> ticks;
};
void PrintTo(const Walk &w, std::ostream *os) { *os << w.name; }

class PradelRoomAirWalk : public PradelRoomAirAppTest, public testing::WithParamInterface<Walk> {};

// BEL (1099), SXS mandata (1139), SUD-V (1116), Plenum (1121).
const QList<int> kRoad = {1099, 1139, 1116, 1121};

// The coils rate the room air on "Calcolo" and on "C° / %", however the
// wizard was walked and whatever sections the options added; the steam
// humidifier and the heater behind the heating coil take what leaves the
// section before them.
TEST_P(PradelRoomAirWalk, TheCoilsRateTheRoomAirAndTheSectionsBehindTakeTheirUpstreamOutlet)
{
    ASSERT_NO_FATAL_FAILURE(newPradel(GetParam().ticks, GetParam().viaTab));
    if (!GetParam().viaTab) {
        // The treatments tab the user went through shows the room air.
        EXPECT_DOUBLE_EQ(m_summer.t, 26.0);
        EXPECT_DOUBLE_EQ(m_summer.rh, 50.0);
        EXPECT_DOUBLE_EQ(m_winter.t, 20.0);
        EXPECT_DOUBLE_EQ(m_winter.rh, 50.0);
    }
    auto *cooling = first<CBatteriaSect>(3);
    auto *heating = first<CBatteriaSect>(4);
    ASSERT_TRUE(cooling && heating);
    ASSERT_LT(cooling->m_nPosizione, heating->m_nPosizione);
    auto *steam = first<CUmidifVapore>(17);
    ASSERT_NO_FATAL_FAILURE(expectRated(cooling, {26.0, 50.0}));
    // With the humidifier behind it the heating coil is no reheat: its
    // "C° / %" gives the room air back too (see expectRated).
    ASSERT_NO_FATAL_FAILURE(expectRated(heating, {20.0, 50.0}, steam ? nullptr : cooling));
    if (!steam)
        return;
    auto *heater = first<CBatteriaElettricaSect>(5);
    ASSERT_NE(heater, nullptr);
    ASSERT_LT(heating->m_nPosizione, steam->m_nPosizione);
    ASSERT_LT(steam->m_nPosizione, heater->m_nPosizione);
    ASSERT_NO_FATAL_FAILURE(steamFrom(steam, heating));
    ASSERT_NO_FATAL_FAILURE(heaterFrom(heater, steam));
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, PradelRoomAirWalk,
    testing::Values(Walk{"ThroughItsPagesWithTheRoadsAccessories", false, kRoad},
                    Walk{"StraightToTheAccessoryTabWithTheRoadsAccessories", true, kRoad},
                    Walk{"StraightToTheAccessoryTabWithoutAccessories", true, {}}),
    [](const testing::TestParamInfo<Walk> &i) { return std::string(i.param.name); });

// The road's Pradel, every section calculated, priced, saved and opened
// again: the coils come back with the room air on their pages, and
// "Calcolo" and "C° / %" rate it again with the same duty.
TEST_F(PradelRoomAirAppTest, TheCoilsKeepTheRoomAirThroughASaveAndReopen)
{
    ASSERT_NO_FATAL_FAILURE(newPradel(kRoad, true));
    auto *cooling = first<CBatteriaSect>(3);
    auto *heating = first<CBatteriaSect>(4);
    ASSERT_TRUE(cooling && heating);
    ASSERT_NO_FATAL_FAILURE(expectRated(cooling, {26.0, 50.0}));
    ASSERT_NO_FATAL_FAILURE(expectRated(heating, {20.0, 50.0}));
    const double coolingDuty = cooling->Potenza, heatingDuty = heating->Potenza;
    auto *steam = first<CUmidifVapore>(17);
    auto *heater = first<CBatteriaElettricaSect>(5);
    ASSERT_TRUE(steam && heater);
    ASSERT_NO_FATAL_FAILURE(steamFrom(steam, heating));
    ASSERT_NO_FATAL_FAILURE(heaterFrom(heater, steam));
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 20 || s->m_nTipo == 10 || s->m_nTipo == 11 || s->m_nTipo == 16 || s->m_nTipo == 24)
            ASSERT_NO_FATAL_FAILURE(calculateOnPage(s));
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 21)
            ASSERT_NO_FATAL_FAILURE(calculateFan(s));
    m_boxes.clear();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    save();
    const int idOffer = unit().IDOffer;
    ASSERT_GT(idOffer, 0) << boxes().toStdString();
    frame->document()->SetModifiedFlag(false);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    EXPECT_DOUBLE_EQ(unit().TempIngressoEst, 26.0);
    EXPECT_DOUBLE_EQ(unit().TempIngressoInv, 20.0);
    cooling = first<CBatteriaSect>(3);
    heating = first<CBatteriaSect>(4);
    ASSERT_TRUE(cooling && heating);
    ASSERT_NO_FATAL_FAILURE(expectRated(cooling, {26.0, 50.0}));
    ASSERT_NO_FATAL_FAILURE(expectRated(heating, {20.0, 50.0}));
    EXPECT_NEAR(cooling->Potenza, coolingDuty, 0.005 * coolingDuty);
    EXPECT_NEAR(heating->Potenza, heatingDuty, 0.005 * heatingDuty);
}

} // namespace
