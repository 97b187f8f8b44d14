// The Brenvik Duo's wheel rates the air that reaches it: on the outdoor side
// the air leaving the standard anti-freeze heater at the outdoor intake once
// that heater is calculated, on the extract side the winter room air the
// wizard asked (never the template's own 22 / 50). The unit is made as a user
// makes it ("Start...", Brenvik Duo, 2,000 / 2,000 m3/h, the room air typed
// in the wizard's "Trattamenti" tab), the heater added with "Accessori" and
// calculated after the wheel: the wheel is rated again on the heated air
// without its page, as its own "Calcolo" rates it. Saved, printed and opened
// again, the wheel keeps its air, its figures and its printout; a wheel
// whose page was never opened again prints and shows the same rating. Hand
// figures: the heater's rise P x 860 /
// (Q x 1.2 x 0.24) K; the moist-air enthalpies 1.006 t + x (2501 + 1.86 t)
// kJ/kg and dry-air masses p / (287.055 T (1 + 1.6078 x)).

#include "OfferRoundTripFixture.h"

#include "calc/Gas.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupTabView.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgPageTrat.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QDialogButtonBox>
#include <cmath>

namespace {

using qv::test::Installation;

class WheelInletAirAppTest : public qv::test::OfferRoundTripTest {
protected:
    void startWithLibraries()
    {
        qv::test::useSampleFolders();
        start([](Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    CRecupRotativoSect *wheel() { return section<CRecupRotativoSect>(); }
    CRecupRotativoView *wheelPage()
    {
        CRecupRotativoSect *w = wheel();
        if (!w)
            return nullptr;
        showSection(w);
        auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(w->m_pPagina));
        return tabs ? qobject_cast<CRecupRotativoView *>(tabs->GetTabView(0)) : nullptr;
    }
    // "Resistenza antigelo di serie" added with "Accessori" and calculated
    // on its page: 3 kW in one stage on the outdoor air -5 / 80.
    CBatteriaElettricaSect *addIntakeHeater()
    {
        qv::test::whenModal<CAccessoriDlg>([](CAccessoriDlg *d) {
            d->box(1099)->click();
            d->buttons()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->buttons()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
        auto *heater = section<CBatteriaElettricaSect>();
        EXPECT_NE(heater, nullptr) << boxes().toStdString();
        if (!heater)
            return nullptr;
        EXPECT_EQ(heater->m_nAccType, CBatteriaSect::kAntiFreezeAtIntake);
        showSection(heater);
        auto *heaterPage = qobject_cast<CBatteriaElettricaView *>(static_cast<QWidget *>(heater->m_pPagina));
        if (!heaterPage)
            if (auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(heater->m_pPagina)))
                heaterPage = qobject_cast<CBatteriaElettricaView *>(tabs->GetTabView(0));
        EXPECT_NE(heaterPage, nullptr);
        if (!heaterPage)
            return nullptr;
        type(heaterPage->PowerEdit(), QStringLiteral("3"));
        type(heaterPage->StagesEdit(), QStringLiteral("1"));
        QTest::mouseClick(heaterPage->CalcButton(), Qt::LeftButton);
        EXPECT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
        EXPECT_NEAR(heater->Tgin, -5.0, 0.006);
        EXPECT_NEAR(heater->Tgout, kHeatedOutdoor, 0.02);
        return heater;
    }
    // The heater's rise P x 860 / (Q x 1.2 x 0.24) K on -5 degrees C.
    static constexpr double kHeatedOutdoor = -5.0 + 3 * 860 / 0.24 / (2000 * 1.2);
    static double shown(CRecupRotativoView *page, int id) { return QLocale::c().toDouble(page->Edit(id)->text()); }
    // The wheel's rating against its own design air by hand: the efficiency of
    // the shown temperatures, and a supply that gains what the exhaust gives.
    void expectWheelPhysics(const CRecupRotativoSect *w)
    {
        const CGas air;
        const double p = 101325.0;
        const auto xOf = [&](double t, double rh) { return air.GetHumidityRatio(t, rh, p / 100000.0, false) / 1000.0; };
        const auto h = [](double t, double x) { return 1.006 * t + x * (2501.0 + 1.86 * t); };
        const auto dryAir = [&](double flow, double t, double x) {
            return flow / 3600.0 * p / (287.055 * (t + 273.15) * (1 + 1.6078 * x));
        };
        const double to = w->TEMPESTERNA, te = w->TEMPESPULSA;
        const double tso = w->result.supplyOutTemp, teo = w->exhaustOutTemp;
        ASSERT_GT(tso, to);
        ASSERT_LT(tso, te);
        EXPECT_NEAR(w->RENDIMENTO, (tso - to) / (te - to) * 100.0, 0.1);
        const double xoi = xOf(to, w->URESTERNA), xei = xOf(te, w->URESPULSA);
        const double xso = xOf(tso, w->supplyOutRH), xeo = xOf(teo, w->exhaustOutRH);
        const double gain = dryAir(w->PORTESTERNA, to, xoi) * (h(tso, xso) - h(to, xoi));
        const double loss = dryAir(w->PORTESPULSA, te, xei) * (h(te, xei) - h(teo, xeo));
        EXPECT_NEAR(gain, loss, 0.02 * std::abs(loss)) << gain << " kW against " << loss << " kW";
    }
};

TEST_F(WheelInletAirAppTest, TheDuosWheelRatesTheIntakeHeatersOutletAndTheWizardsRoomAir)
{
    startWithLibraries();
    auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).beforeSearch([](CSelAHUDlgPage1 *page) {
        qv::test::typeInto(page->controlAs<QLineEdit>(1026), QStringLiteral("2000")); // the return flow
    });
    answer.beforeOk([](CSelAHUDlgSheet *w) {
        CSelAHUDlgPageTrat *trat = qv::test::openTreatmentsTab(w);
        ASSERT_NE(trat, nullptr);
        type(trat->controlAs<QLineEdit>(1018), QStringLiteral("21")); // winter room air
        type(trat->controlAs<QLineEdit>(1019), QStringLiteral("45"));
    });
    newUnitFromStart(1636, answer);
    ASSERT_EQ(unit().SERIEMAC, 8) << boxes().toStdString();
    ASSERT_DOUBLE_EQ(unit().TEMPINVESTERNA, -5.0);
    ASSERT_DOUBLE_EQ(unit().UMINVESTERNA, 80.0);

    // The wheel the new unit rated: on the wizard's room air, which stays the unit's.
    CRecupRotativoSect *w = wheel();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->IsCalcolata()) << boxes().toStdString();
    EXPECT_DOUBLE_EQ(w->TEMPESPULSA, 21.0);
    EXPECT_DOUBLE_EQ(w->URESPULSA, 45.0);
    EXPECT_DOUBLE_EQ(w->TEMPESTERNA, -5.0);
    EXPECT_DOUBLE_EQ(unit().TEMPINVRICIR, 21.0);
    EXPECT_DOUBLE_EQ(unit().UMINVRICIR, 45.0);
    ASSERT_NO_FATAL_FAILURE(expectWheelPhysics(w));
    const double unheatedOutlet = w->GetWinterOutletTemp();

    // The intake heater, calculated after the wheel.
    auto *heater = addIntakeHeater();
    ASSERT_NE(heater, nullptr);
    ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
    const double heated = heater->Tgout;
    // The heater's "Calcolo" rates the wheel after it again on the heated
    // air, its page closed: F3 prices a wheel of one rating, its inlet and
    // its results.
    price();
    EXPECT_NEAR(w->TEMPESTERNA, heater->Tgout, 0.006);
    EXPECT_NEAR(w->URESTERNA, heater->Umgout, 0.006);
    EXPECT_GT(w->GetWinterOutletTemp(), unheatedOutlet + 1.0);
    ASSERT_NO_FATAL_FAILURE(expectWheelPhysics(w));

    // "Calcolo" on the wheel's page: the heated outdoor air and the room air,
    // shown and rated; the unit's outdoor design air stays -5 / 80.
    CRecupRotativoView *page = wheelPage();
    ASSERT_NE(page, nullptr);
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(w->IsCalcolata()) << boxes().toStdString();
    EXPECT_NEAR(w->TEMPESTERNA, heater->Tgout, 0.006);
    EXPECT_NEAR(w->URESTERNA, heater->Umgout, 0.006);
    EXPECT_NEAR(shown(page, 1011), heater->Tgout, 0.006);
    EXPECT_NEAR(shown(page, 1013), heater->Umgout, 0.006);
    EXPECT_NEAR(shown(page, 1012), 21.0, 0.006);
    EXPECT_NEAR(shown(page, 1016), 45.0, 0.006);
    EXPECT_DOUBLE_EQ(unit().TEMPINVESTERNA, -5.0);
    EXPECT_DOUBLE_EQ(unit().TEMPINVRICIR, 21.0);
    ASSERT_NO_FATAL_FAILURE(expectWheelPhysics(w));
    EXPECT_GT(w->GetWinterOutletTemp(), unheatedOutlet + 1.0);
    const double outlet = w->GetWinterOutletTemp(), outletRh = w->GetWinterOutletHumidity(), power = w->POTENZA;

    // The cooling coil after the wheel: its winter check rates the wheel's outlet.
    CBatteriaSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 3)
            coil = dynamic_cast<CBatteriaSect *>(s);
    ASSERT_NE(coil, nullptr);
    showSection(coil);
    auto *coilPage = qobject_cast<CBatteriaBaseView *>(static_cast<QWidget *>(coil->m_pPagina));
    if (!coilPage)
        if (auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(coil->m_pPagina)))
            coilPage = qobject_cast<CBatteriaBaseView *>(tabs->GetTabView(0));
    ASSERT_NE(coilPage, nullptr);
    coilPage->CalcButton()->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    EXPECT_NEAR(coil->TGINVER, outlet, 0.006);
    EXPECT_NEAR(coil->UMGINVER, outletRh, 0.006);

    // Saved, printed and opened again: the same air, wheel and printout;
    // "Calcolo" on the reopened page rates the same air again.
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString() << sheetText.toStdString();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const QString printed = print();
    EXPECT_TRUE(printed.contains(w->modelText)) << printed.toStdString();
    // The wheel's page of the printout: the air it was rated on, outdoor and extract.
    const QString wheelPrint = printed.mid(printed.lastIndexOf(w->modelText));
    EXPECT_TRUE(wheelPrint.contains(QRegularExpression(QStringLiteral("Temperatura °C +%1 +21\\n").arg(QString::number(heated, 'f', 2)))))
        << wheelPrint.left(800).toStdString();
    EXPECT_TRUE(wheelPrint.contains(
        QRegularExpression(QStringLiteral("Umidit. relativa % +%1 +45\\n").arg(QString::number(w->URESTERNA, 'f', 2)))))
        << wheelPrint.left(800).toStdString();
    m_boxes.clear();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    w = wheel();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsCalcolata());
    EXPECT_NEAR(w->TEMPESTERNA, heated, 0.006);
    EXPECT_DOUBLE_EQ(w->TEMPESPULSA, 21.0);
    EXPECT_DOUBLE_EQ(w->URESPULSA, 45.0);
    EXPECT_DOUBLE_EQ(unit().TEMPINVRICIR, 21.0);
    EXPECT_DOUBLE_EQ(unit().UMINVRICIR, 45.0);
    EXPECT_DOUBLE_EQ(unit().TEMPINVESTERNA, -5.0);
    EXPECT_NEAR(w->GetWinterOutletTemp(), outlet, 0.005);
    expectSamePages(print(), printed);
    page = wheelPage();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(w->IsCalcolata()) << boxes().toStdString();
    ASSERT_NE(section<CBatteriaElettricaSect>(), nullptr);
    EXPECT_NEAR(section<CBatteriaElettricaSect>()->Tgout, heated, 0.006);
    EXPECT_NEAR(w->TEMPESTERNA, heated, 0.006);
    EXPECT_NEAR(w->GetWinterOutletTemp(), outlet, 0.005);
    EXPECT_NEAR(w->POTENZA, power, 0.005 * std::abs(power) + 0.01);
    frame->document()->SetModifiedFlag(false);
}

// Road 3 as a user takes it: "Calcolo" on the wheel's page, then the intake
// heater (3 kW, one stage) calculated. Without opening the wheel's page
// again, F3, the printout and then the page show the wheel rated on the
// heated air, -5 + 3 x 860 / (0.24 x 2000 x 1.2) = -0.52 degrees C with the
// outdoor air's vapour (57.07 %); saved and opened again, the same.
TEST_F(WheelInletAirAppTest, AWheelRatedBeforeItsIntakeHeaterIsRatedAgainOnTheHeatedAir)
{
    startWithLibraries();
    auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).beforeSearch([](CSelAHUDlgPage1 *page) {
        qv::test::typeInto(page->controlAs<QLineEdit>(1026), QStringLiteral("2000")); // the return flow
    });
    newUnitFromStart(1636, answer);
    ASSERT_EQ(unit().SERIEMAC, 8) << boxes().toStdString();
    CRecupRotativoSect *w = wheel();
    ASSERT_NE(w, nullptr);
    CRecupRotativoView *page = wheelPage();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(w->IsCalcolata()) << boxes().toStdString();
    ASSERT_DOUBLE_EQ(w->TEMPESTERNA, -5.0);
    ASSERT_DOUBLE_EQ(w->URESTERNA, 80.0);
    const double unheatedOutlet = w->GetWinterOutletTemp(), unheatedPower = w->POTENZA;
    const double roomT = w->TEMPESPULSA, roomRh = w->URESPULSA;

    auto *heater = addIntakeHeater();
    ASSERT_NE(heater, nullptr);
    ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
    // The coil after the wheel and both fans, which the added heater left
    // to be calculated again, on their pages.
    for (const int kind : {3, 21})
        for (CBaseSect *s : unit().Sezioni()) {
            if (s->m_nTipo != kind)
                continue;
            showSection(s);
            if (kind == 3) {
                pageOf<CBatteriaBaseView>(s)->CalcButton()->click();
            } else {
                auto *fanPage = pageOf<CVentilView>(s);
                ASSERT_NE(fanPage, nullptr);
                fanPage->ComputeButton()->click();
                ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
                fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
            }
            QCoreApplication::processEvents();
            ASSERT_TRUE(s->IsCalcolata()) << s->m_nTipo << boxes().toStdString();
        }
    // The heated air by hand: the outdoor air's vapour at -0.52 degrees C.
    const CGas air;
    const double bar = 101325.0 / 100000.0;
    const double x = air.GetHumidityRatio(-5.0, 80.0, bar, false);
    double lo = 1.0, hi = 100.0;
    for (int k = 0; k < 60; ++k)
        (air.GetHumidityRatio(kHeatedOutdoor, (lo + hi) / 2, bar, false) < x ? lo : hi) = (lo + hi) / 2;
    const double heatedRh = (lo + hi) / 2;
    ASSERT_NEAR(kHeatedOutdoor, -0.52, 0.005);
    ASSERT_NEAR(heatedRh, 57.07, 0.3);

    // F3 prices the wheel rated on the heated air.
    m_boxes.clear();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString() << sheetText.toStdString();
    ASSERT_TRUE(w->IsCalcolata());
    EXPECT_NEAR(w->TEMPESTERNA, kHeatedOutdoor, 0.01);
    EXPECT_NEAR(w->URESTERNA, heatedRh, 0.1);
    EXPECT_NEAR(w->TEMPESPULSA, roomT, 1e-9);
    EXPECT_NEAR(w->URESPULSA, roomRh, 1e-9);
    EXPECT_DOUBLE_EQ(unit().TEMPINVESTERNA, -5.0);
    ASSERT_NO_FATAL_FAILURE(expectWheelPhysics(w));
    EXPECT_GT(w->GetWinterOutletTemp(), unheatedOutlet + 1.0);
    EXPECT_LT(std::abs(w->POTENZA), std::abs(unheatedPower));
    const double outlet = w->GetWinterOutletTemp(), power = w->POTENZA;
    const QString model = w->modelText;

    // The printout's wheel page: the heated air it was rated on.
    const QString printed = print();
    const QString wheelPrint = printed.mid(printed.lastIndexOf(model));
    const QString t = QString::number(w->TEMPESTERNA, 'f', 2), rh = QString::number(w->URESTERNA, 'f', 2);
    EXPECT_TRUE(wheelPrint.contains(QRegularExpression(QStringLiteral("Temperatura °C +%1 +").arg(t))))
        << wheelPrint.left(800).toStdString();
    EXPECT_TRUE(wheelPrint.contains(QRegularExpression(QStringLiteral("Umidit. relativa % +%1 +").arg(rh))))
        << wheelPrint.left(800).toStdString();

    // The wheel's page shows that rating: the heated air and the chosen
    // wheel's outlet among its candidates.
    page = wheelPage();
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(shown(page, 1011), kHeatedOutdoor, 0.01);
    EXPECT_NEAR(shown(page, 1013), heatedRh, 0.1);
    QTableWidget *grid = page->Results();
    int checked = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, CRecupRotativoView::ColMark)->checkState() == Qt::Checked)
            checked = r;
    ASSERT_GE(checked, 0) << grid->rowCount();
    EXPECT_EQ(grid->item(checked, CRecupRotativoView::ColModel)->text(), model);
    EXPECT_NEAR(QLocale::c().toDouble(grid->item(checked, CRecupRotativoView::ColSupplyOut)->text()), outlet, 0.006);

    // Saved and opened again: the same air, rating and printout.
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const QString saved = print();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    w = wheel();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->IsCalcolata());
    EXPECT_EQ(w->modelText, model);
    EXPECT_NEAR(w->TEMPESTERNA, kHeatedOutdoor, 0.01);
    EXPECT_NEAR(w->GetWinterOutletTemp(), outlet, 0.005);
    EXPECT_NEAR(w->POTENZA, power, 0.005);
    expectSamePages(print(), saved);
    frame->document()->SetModifiedFlag(false);
}

} // namespace
