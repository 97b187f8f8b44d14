// The steam humidifier of the first road rates the air that reaches it: a
// Pradel PRA-021 with four pipes at 2,000 m3/h, "Accessori" BEL, SXS
// mandata, SUD-V and Plenum. The humidifier the accessories add is rated at
// once on the room air the idle coils pass on; once the heating coil before
// it is calculated on its page, the humidifier's page, its "Calcolo", F3 and
// the printout give the coil's outlet air humidified, not the room air.
// Hand figures: the standard producer's 8 kg/h into 2,000 m3/h x 1.2 kg/m3
// of air is 3.3 g/kg (the page's one decimal), added at constant
// temperature to the coil's outlet (Magnus saturation at 101325 Pa).

#include "OfferRoundTripFixture.h"

#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "wizard/SelAHUDlgPage1.h"

#include <cmath>

namespace {

double saturation(double t) { return 610.94 * std::exp(17.625 * t / (t + 243.04)); }
double ratioOf(double t, double rh)
{
    const double pv = rh / 100.0 * saturation(t);
    return 0.622 * pv / (101325.0 - pv);
}
double rhOf(double t, double x) { return 100.0 * x * 101325.0 / (0.622 + x) / saturation(t); }
QString twoDecimals(double v) { return QString::number(v, 'f', 2); }

class SteamInletAppTest : public qv::test::OfferRoundTripTest {
protected:
    // The first road's unit, its humidifier added by the accessories.
    void firstRoadUnit()
    {
        ASSERT_NO_FATAL_FAILURE(startProgram());
        frame->resize(1400, 900);
        newUnitFromStart(1037, qv::test::WizardAnswer()
                                   .series(9)
                                   .beforeSearch([](CSelAHUDlgPage1 *page) {
                                       qv::test::chooseData(page->controlAs<CDAOCombo>(1044), 40); // "4 tubi"
                                   })
                                   .flow(QStringLiteral("2000"))
                                   .size(QStringLiteral("PRA-021")));
        ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
        ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
            for (int control : {1720, 1139}) // BEL, SXS mandata
                d->box(control)->click();
            for (QCheckBox *b : d->findChildren<QCheckBox *>())
                if (b->text().startsWith(QStringLiteral("SUD-V")) || b->text() == QStringLiteral("Plenum"))
                    b->click();
        }));
    }
    // The page's "Calcolo" the user sees.
    static void calculate(CUmidifVaporeView *page)
    {
        QWidget *second = page->control(1080);
        QTest::mouseClick(second && second->isVisible() ? static_cast<QPushButton *>(second) : page->CalcButton(),
                          Qt::LeftButton);
    }
    // The page shows `t` / `rh` humidified by 8 kg/h: 3.3 g/kg at constant
    // temperature.
    void expectHumidified(CUmidifVaporeView *page, const CUmidifVapore *steam, double t, double rh)
    {
        EXPECT_EQ(page->InletTempEdit()->text(), twoDecimals(t));
        EXPECT_EQ(page->InletHumidityEdit()->text(), twoDecimals(rh));
        EXPECT_EQ(page->FlowEdit()->text(), QStringLiteral("8.00"));
        EXPECT_EQ(page->DxEdit()->text(), QStringLiteral("3.30"));
        EXPECT_EQ(page->OutletTempEdit()->text(), twoDecimals(t));
        const double x = (1.0 - steam->FattSic / 100.0) * ratioOf(t, rh) + 3.3 / 1000.0;
        EXPECT_NEAR(page->OutletHumidityEdit()->text().toDouble(), rhOf(t, x), 0.3);
    }
};

TEST_F(SteamInletAppTest, AfterTheHeatingCoilTheHumidifierRatesWhatLeavesIt)
{
    ASSERT_NO_FATAL_FAILURE(firstRoadUnit());
    auto *steam = section<CUmidifVapore>();
    ASSERT_NE(steam, nullptr) << boxes().toStdString();
    ASSERT_TRUE(steam->IsCalcolata()) << boxes().toStdString();
    const double roomT = steam->TempIn, roomRh = steam->UmRel;
    CBatteriaSect *heating = nullptr;
    for (int kind : {3, 4})
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == kind) {
                showSection(s);
                auto *coilPage = pageOf<CBatteriaBaseView>(s);
                ASSERT_NE(coilPage, nullptr);
                coilPage->CalcButton()->click();
                ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
                if (kind == 4)
                    heating = dynamic_cast<CBatteriaSect *>(s);
            }
    ASSERT_NE(heating, nullptr);
    ASSERT_LT(heating->m_nPosizione, steam->m_nPosizione);
    ASSERT_GT(heating->Tgout, roomT + 5.0);
    ASSERT_LT(heating->Umgout, roomRh - 5.0);

    // The page opens with the coil's outlet, humidified.
    showSection(steam);
    auto *page = pageOf<CUmidifVaporeView>(steam);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectHumidified(page, steam, heating->Tgout, heating->Umgout));
    // "Calcolo" rates that air.
    calculate(page);
    ASSERT_TRUE(steam->IsCalcolata()) << boxes().toStdString();
    EXPECT_NEAR(steam->TempIn, heating->Tgout, 0.005);
    EXPECT_NEAR(steam->UmRel, heating->Umgout, 0.005);
    ASSERT_NO_FATAL_FAILURE(expectHumidified(page, steam, heating->Tgout, heating->Umgout));

    // Air typed on the page stands while the air upstream stays what it
    // was (the coil calculated again as it was), and gives way when the coil
    // delivers other air (its inlet typed 15 °C).
    qv::test::typeInto(page->InletTempEdit(), QStringLiteral("22"));
    qv::test::typeInto(page->InletHumidityEdit(), QStringLiteral("40"));
    calculate(page);
    ASSERT_NO_FATAL_FAILURE(expectHumidified(page, steam, 22.0, 40.0));
    const double firstOutlet = heating->Tgout;
    showSection(heating);
    auto *coilPage = pageOf<CBatteriaBaseView>(heating);
    coilPage->CalcButton()->click();
    ASSERT_TRUE(heating->IsCalcolata()) << boxes().toStdString();
    showSection(steam);
    ASSERT_NO_FATAL_FAILURE(expectHumidified(page, steam, 22.0, 40.0));
    showSection(heating);
    qv::test::typeInto(coilPage->Edit(1009), QStringLiteral("15"));
    coilPage->CalcButton()->click();
    ASSERT_TRUE(heating->IsCalcolata()) << boxes().toStdString();
    ASSERT_NEAR(heating->Tgin, 15.0, 0.005);
    ASSERT_GT(std::abs(heating->Tgout - firstOutlet), 0.5);

    // Without the humidifier's page shown again, F3 does not find it
    // uncalculated and the printout gives it the coil's new outlet,
    // humidified by 3.3 g/kg.
    price();
    EXPECT_FALSE(sheetText.contains(QStringLiteral("Umidificatore"))) << sheetText.toStdString();
    const double x = (1.0 - steam->FattSic / 100.0) * ratioOf(heating->Tgout, heating->Umgout) + 3.3 / 1000.0;
    EXPECT_NEAR(steam->UmOut, rhOf(heating->Tgout, x), 0.3);
    const QString text = print();
    const auto line = [](const char *label, double t, double rh) {
        return QStringLiteral("%1 %2 °C %3 %").arg(QLatin1String(label), twoDecimals(t)).arg(std::round(rh), 0, 'f', 0);
    };
    QStringList lines;
    for (const QString &l : text.split(QLatin1Char('\n')))
        lines << l.simplified();
    EXPECT_TRUE(lines.contains(line("Ingresso", heating->Tgout, heating->Umgout))) << text.toStdString();
    EXPECT_TRUE(lines.contains(line("Uscita", heating->Tgout, steam->UmOut)));
    EXPECT_FALSE(lines.contains(line("Ingresso", 22.0, 40.0)));
    EXPECT_FALSE(lines.contains(line("Ingresso", roomT, roomRh)));
    // The page, shown again, says the same.
    showSection(steam);
    ASSERT_NO_FATAL_FAILURE(expectHumidified(page, steam, heating->Tgout, heating->Umgout));
}

} // namespace

namespace {

// The electric heater after the humidifier follows the air that reaches it
// as the humidifier does: rated on the humidifier's outlet, it is rated again
// on the humidifier's new outlet once the heating coil before both is
// calculated on other air, without its page shown, so that F3, the printout
// and its page agree; opened again it keeps its stored rating, and follows
// the next change upstream. The heater's 5 kW raise 2,000 m3/h by
// P x 3600 / (rho V cp) = 5 x 3600 / (1.2 x 2000 x 1.006) = 7.46 K (the
// heater's own standard density and 0.24 kcal/kg K give 7.47 K), at constant
// water content.
class HeaterInletAppTest : public SteamInletAppTest {
protected:
    static constexpr double kRise = 5.0 * 3600.0 / (1.2 * 2000.0 * 1.006);
    void expectHeater(CBatteriaElettricaView *page, CBatteriaElettricaSect *heater, double t, double rh)
    {
        ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
        EXPECT_NEAR(heater->Tgin, t, 0.006);
        EXPECT_NEAR(heater->Umgin, rh, 0.006);
        EXPECT_NEAR(heater->Tgout, t + kRise, 0.02);
        EXPECT_NEAR(heater->Umgout, rhOf(heater->Tgout, ratioOf(t, rh)), 0.3);
        EXPECT_NEAR(page->InletTempEdit()->text().toDouble(), t, 0.006);
        EXPECT_NEAR(page->InletHumidityEdit()->text().toDouble(), rh, 0.006);
        EXPECT_NEAR(page->OutletTempEdit()->text().toDouble(), t + kRise, 0.02);
    }
    // The heating coil calculated on its page with its inlet typed.
    void heatingCoilOn(CBatteriaSect *heating, const QString &inlet)
    {
        const double before = heating->Tgout;
        showSection(heating);
        auto *coilPage = pageOf<CBatteriaBaseView>(heating);
        ASSERT_NE(coilPage, nullptr);
        qv::test::typeInto(coilPage->Edit(1009), inlet);
        coilPage->CalcButton()->click();
        ASSERT_TRUE(heating->IsCalcolata()) << boxes().toStdString();
        ASSERT_GT(std::abs(heating->Tgout - before), 0.5);
    }
    // The printout's heater block: the figures after `label`.
    static QList<double> printed(const QString &text, const QString &label)
    {
        QList<double> v;
        bool inHeater = false;
        for (const QString &l : text.split(QLatin1Char('\n'))) {
            const QString line = l.simplified();
            if (line.endsWith(QStringLiteral("Batteria elettrica")))
                inHeater = true;
            else if (inHeater && line.startsWith(label)) {
                for (const QString &n : line.mid(label.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    v << n.toDouble();
                break;
            }
        }
        return v;
    }
    template <class T> T *sectionOfKind(int kind)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == kind)
                return dynamic_cast<T *>(s);
        return nullptr;
    }
    // The first road's unit, its coils and humidifier calculated, then the
    // heater with `power` kW in two stages on what leaves the humidifier.
    void ratedHeater(const QString &power)
    {
        ASSERT_NO_FATAL_FAILURE(firstRoadUnit());
        steam = section<CUmidifVapore>();
        heater = section<CBatteriaElettricaSect>();
        ASSERT_TRUE(steam && heater) << boxes().toStdString();
        ASSERT_LT(steam->m_nPosizione, heater->m_nPosizione);
        for (int kind : {3, 4}) {
            CBaseSect *s = sectionOfKind<CBaseSect>(kind);
            ASSERT_NE(s, nullptr);
            showSection(s);
            pageOf<CBatteriaBaseView>(s)->CalcButton()->click();
            ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
        }
        heating = sectionOfKind<CBatteriaSect>(4);
        ASSERT_LT(heating->m_nPosizione, steam->m_nPosizione);
        showSection(steam);
        calculate(pageOf<CUmidifVaporeView>(steam));
        ASSERT_TRUE(steam->IsCalcolata()) << boxes().toStdString();
        ASSERT_NEAR(steam->TempIn, heating->Tgout, 0.005);
        showSection(heater);
        page = pageOf<CBatteriaElettricaView>(heater);
        ASSERT_NE(page, nullptr);
        type(page->PowerEdit(), power);
        type(page->StagesEdit(), QStringLiteral("2"));
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
        EXPECT_NEAR(heater->Tgin, steam->TempOut, 0.006);
    }
    CUmidifVapore *steam = nullptr;
    CBatteriaElettricaSect *heater = nullptr;
    CBatteriaSect *heating = nullptr;
    CBatteriaElettricaView *page = nullptr;
};

TEST_F(HeaterInletAppTest, TheHeaterAfterTheHumidifierRatesItsNewOutletAndKeepsItThroughAReopen)
{
    ASSERT_NO_FATAL_FAILURE(ratedHeater(QStringLiteral("5")));
    const double firstT = steam->TempOut;
    ASSERT_NO_FATAL_FAILURE(expectHeater(page, heater, steam->TempOut, steam->UmOut));

    // The heating coil on other air (its inlet typed 15 C): the humidifier
    // and the heater after it follow, their pages not shown.
    ASSERT_NO_FATAL_FAILURE(heatingCoilOn(heating, QStringLiteral("15")));
    ASSERT_NEAR(steam->TempIn, heating->Tgout, 0.005);
    const double t = steam->TempOut, rh = steam->UmOut;
    ASSERT_GT(std::abs(t - firstT), 0.5);
    m_boxes.clear();
    price();
    EXPECT_FALSE(sheetText.contains(QStringLiteral("elettrica"))) << sheetText.toStdString();
    EXPECT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    EXPECT_NEAR(heater->Tgin, t, 0.006);
    EXPECT_NEAR(heater->Tgout, t + kRise, 0.02);
    const QString text = print();
    const QList<double> in = printed(text, QStringLiteral("Ingresso aria °C / % "));
    const QList<double> out = printed(text, QStringLiteral("Uscita aria °C / % "));
    ASSERT_EQ(in.size(), 2) << text.toStdString();
    ASSERT_EQ(out.size(), 2) << text.toStdString();
    EXPECT_NEAR(in[0], t, 0.006);
    EXPECT_NEAR(in[1], rh, 0.51);
    EXPECT_NEAR(out[0], t + kRise, 0.02);
    EXPECT_NEAR(out[1], rhOf(t + kRise, ratioOf(t, rh)), 0.8);
    // The page, shown again, says the same.
    showSection(heater);
    ASSERT_NO_FATAL_FAILURE(expectHeater(page, heater, t, rh));

    // Saved and opened again: the same printout, bar and price, and the
    // heater's page shows the rating it was saved with.
    ASSERT_NO_FATAL_FAILURE(saveAndCompareWithReopened());
    heater = section<CBatteriaElettricaSect>();
    steam = section<CUmidifVapore>();
    heating = sectionOfKind<CBatteriaSect>(4);
    ASSERT_TRUE(heater && steam && heating);
    showSection(heater);
    page = pageOf<CBatteriaElettricaView>(heater);
    ASSERT_NE(page, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectHeater(page, heater, t, rh));

    // The reopened unit's heating coil on other air again (10 C): the heater
    // follows the humidifier's new outlet.
    ASSERT_NO_FATAL_FAILURE(heatingCoilOn(heating, QStringLiteral("10")));
    ASSERT_GT(std::abs(steam->TempOut - t), 0.5);
    price();
    EXPECT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    showSection(heater);
    ASSERT_NO_FATAL_FAILURE(expectHeater(page, heater, steam->TempOut, steam->UmOut));
}

// A heater rated on the humidifier's outlet whose new air it would raise
// beyond the 40 C warning (8 kW: 11.9 K) is refused when the heating coil
// before it is calculated on warmer air: the box says why, its page shows no
// outlet and F3 names it.
TEST_F(HeaterInletAppTest, AHeaterTheNewAirTakesBeyondItsLimitIsRefusedAndSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(ratedHeater(QStringLiteral("8")));
    ASSERT_LT(heater->Tgout, 40.0);
    m_boxes.clear();
    ASSERT_NO_FATAL_FAILURE(heatingCoilOn(heating, QStringLiteral("25")));
    ASSERT_GT(steam->TempOut + 8.0 * 3600.0 / (1.2 * 2000.0 * 1.006), 40.0);
    EXPECT_FALSE(heater->IsCalcolata());
    EXPECT_NEAR(heater->Tgin, steam->TempOut, 0.006);
    EXPECT_TRUE(m_boxes.texts().contains(InterfaceLanguage().GetText(30121))) << boxes().toStdString();
    showSection(heater);
    EXPECT_EQ(page->OutletTempEdit()->text(), QStringLiteral("-"));
    EXPECT_NEAR(page->InletTempEdit()->text().toDouble(), steam->TempOut, 0.006);
    price();
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_TRUE(sheetText.contains(QStringLiteral("elettrica"))) << sheetText.toStdString() << boxes().toStdString();
}

} // namespace
