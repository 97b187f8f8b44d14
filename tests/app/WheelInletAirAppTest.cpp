// The Brenvik Duo's wheel rates the air that reaches it: on the outdoor side
// the air leaving the standard anti-freeze heater at the outdoor intake once
// that heater is calculated, on the extract side the winter room air the
// wizard asked (never the template's own 22 / 50). The unit is made as a user
// makes it ("Start...", Brenvik Duo, 2,000 / 2,000 m3/h, the room air typed
// in the wizard's "Trattamenti" tab), the heater added with "Accessori" and
// calculated after the wheel; "Calcolo" on the wheel's page then rates the
// heated air. Saved, printed and opened again, the wheel keeps its air, its
// figures and its printout. Hand figures: the heater's rise P x 860 /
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

    // "Resistenza antigelo di serie", calculated after the wheel: 3 kW in one stage.
    qv::test::whenModal<CAccessoriDlg>([](CAccessoriDlg *d) {
        d->box(1099)->click();
        d->buttons()->button(QDialogButtonBox::Ok)->click();
        if (d->isVisible())
            d->buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
    auto *heater = section<CBatteriaElettricaSect>();
    ASSERT_NE(heater, nullptr) << boxes().toStdString();
    ASSERT_EQ(heater->m_nAccType, CBatteriaSect::kAntiFreezeAtIntake);
    showSection(heater);
    auto *heaterPage = qobject_cast<CBatteriaElettricaView *>(static_cast<QWidget *>(heater->m_pPagina));
    if (!heaterPage)
        if (auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(heater->m_pPagina)))
            heaterPage = qobject_cast<CBatteriaElettricaView *>(tabs->GetTabView(0));
    ASSERT_NE(heaterPage, nullptr);
    type(heaterPage->PowerEdit(), QStringLiteral("3"));
    type(heaterPage->StagesEdit(), QStringLiteral("1"));
    QTest::mouseClick(heaterPage->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
    EXPECT_NEAR(heater->Tgin, -5.0, 0.006);
    EXPECT_NEAR(heater->Tgout, -5.0 + 3 * 860 / 0.24 / (2000 * 1.2), 0.02);
    const double heated = heater->Tgout;
    // Until its own "Calcolo" the wheel keeps the air it was rated on, F3
    // and the unit's rules run in between: its inlet and its results stay
    // of one rating.
    price();
    EXPECT_DOUBLE_EQ(w->TEMPESTERNA, -5.0);
    EXPECT_DOUBLE_EQ(w->URESTERNA, 80.0);
    EXPECT_DOUBLE_EQ(w->GetWinterOutletTemp(), unheatedOutlet);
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

} // namespace
