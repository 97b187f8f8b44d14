// A Pradel's winter treatments chain from section to section in the running
// program: "Start...", Pradel, 2,000 m3/h, "Seleziona", PRA-021, "4 tubi",
// OK through the treatments page and the accessory page; the palette's
// "Accessori" adds BEL and SUD-V. The heating coil is calculated on its page,
// the steam humidifier's "C° / %" takes the air leaving the coil, and the
// heater's "C° / %" the air leaving the humidifier. Figures by hand with a
// moist-air model of the test's own (Magnus saturation at 101325 Pa,
// h = 1.006 t + x (2501 + 1.86 t) kJ/kg).

#include "ProgramFixture.h"

#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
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

class TreatmentChainAppTest : public qv::test::RunningProgramTest {
protected:
    static QPushButton *fromTreatmentButton(QWidget *page)
    {
        for (QPushButton *b : page->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("&C° / %"))
                return b;
        return nullptr;
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // A heating coil calculated on its page: it rates `t`/`rh` at the
    // branch's flow, keeps the water content, and its capacity is its air's
    // m x dh within 2 %.
    void calculateHeatingCoil(CBatteriaSect *heating, double flow, double t, double rh)
    {
        auto *coilPage = pageOf<CBatteriaBaseView>(heating);
        ASSERT_NE(coilPage, nullptr);
        coilPage->CalcButton()->click();
        ASSERT_TRUE(heating->IsCalcolata()) << boxes().toStdString();
        EXPECT_NEAR(heating->Tgin, t, 0.01);
        EXPECT_NEAR(heating->Umgin, rh, 0.01);
        ASSERT_GT(heating->Tgout, heating->Tgin + 1.0);
        EXPECT_EQ(heating->PORT, flow);
        const double x = ratioOf(heating->Tgin, heating->Umgin);
        EXPECT_NEAR(heating->Umgout, rhOf(heating->Tgout, x), 0.6);
        const double duty = dryMass(flow, heating->Tgin, heating->Umgin) * (enthalpy(heating->Tgout, x) - enthalpy(heating->Tgin, x));
        EXPECT_NEAR(heating->Potenza * 1.163 / 1000.0, duty, 0.02 * duty);
    }
    // The steam humidifier's "C° / %": the air leaving `before`, humidified
    // at constant temperature by DeltaX g/kg (less the safety share); the
    // steam flow is the dry air's mass times that rise.
    void steamFromTheCoilBefore(CUmidifVapore *steam, CBatteriaSect *before, double flow)
    {
        // The page is built when the section is first shown.
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(unit().Sezioni().indexOf(steam)), 0);
        QCoreApplication::processEvents();
        auto *steamPage = pageOf<CUmidifVaporeView>(steam);
        ASSERT_NE(steamPage, nullptr);
        QPushButton *from = fromTreatmentButton(steamPage);
        ASSERT_NE(from, nullptr);
        QTest::mouseClick(from, Qt::LeftButton);
        EXPECT_NEAR(steam->TempIn, before->Tgout, 0.006);
        EXPECT_NEAR(steam->UmRel, before->Umgout, 0.006);
        EXPECT_NEAR(steamPage->InletTempEdit()->text().toDouble(), before->Tgout, 0.006);
        ASSERT_TRUE(steam->IsCalcolata()) << boxes().toStdString();
        ASSERT_GT(steam->UmOut, steam->UmRel);
        EXPECT_NEAR(steam->TempOut, steam->TempIn, 0.006);
        const double xIn = ratioOf(steam->TempIn, steam->UmRel);
        const double xOut = (1.0 - steam->FattSic / 100.0) * xIn + steam->DeltaX / 1000.0;
        EXPECT_NEAR(steam->UmOut, rhOf(steam->TempOut, xOut), 0.02 * steam->UmOut);
        const double kgH = dryMass(flow, steam->TempIn, steam->UmRel) * 3600.0 * (xOut - xIn);
        EXPECT_NEAR(steam->PortataVapore, kgH, 0.05 * kgH + 0.5);
    }
    template <class T> T *sectionOfKind(int kind)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == kind)
                return dynamic_cast<T *>(s);
        return nullptr;
    }
};

TEST_F(TreatmentChainAppTest, APradelsHeaterAndHumidifierTakeTheAirLeavingTheSectionBeforeThem)
{
    start([](qv::test::Installation &inst) {
        ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                inst.root() + QStringLiteral("/libCalcdllPROK.so")));
    });
    frame->resize(1400, 900);
    frame->show();
    auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).size(QStringLiteral("PRA-021")).oks(3);
    answer.beforeOk([](CSelAHUDlgSheet *w) {
        auto *kind = w->page1()->controlAs<QComboBox>(1044);
        ASSERT_NE(kind, nullptr);
        const int four = kind->findText(QStringLiteral("4 tubi"));
        ASSERT_GE(four, 0);
        kind->setCurrentIndex(four);
        emit kind->activated(four);
    });
    newUnitFromStart(1037, answer);
    ASSERT_EQ(unit().SERIEMAC, 9);
    ASSERT_EQ(unit().TIPOBATTERIA, 40);
    // The new unit chains its treatments, as the reset makes a unit.
    ASSERT_EQ(unit().CALCOLATRATTAMENTI, 1);
    ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
        d->box(1720)->click(); // BEL
        for (QCheckBox *b : d->findChildren<QCheckBox *>())
            if (b->text().startsWith(QStringLiteral("SUD-V")))
                b->click();
    }));
    auto *heating = sectionOfKind<CBatteriaSect>(4);
    auto *steam = sectionOfKind<CUmidifVapore>(17);
    auto *heater = sectionOfKind<CBatteriaElettricaSect>(5);
    ASSERT_TRUE(heating && steam && heater) << boxes().toStdString();
    ASSERT_LT(heating->m_nPosizione, steam->m_nPosizione);
    ASSERT_LT(steam->m_nPosizione, heater->m_nPosizione);
    const double flow = unit().GetPortataAt(99);
    ASSERT_EQ(flow, 2000);

    // Summer: the cooling coil, first of the treatments, rates the summer air
    // the treatments page gave (the room air, 26 °C / 50 %); its capacity is
    // the air's m x dh, the condensed water's enthalpy aside.
    auto *cooling = sectionOfKind<CBatteriaSect>(3);
    ASSERT_NE(cooling, nullptr);
    ASSERT_LT(cooling->m_nPosizione, heating->m_nPosizione);
    auto *coolingPage = pageOf<CBatteriaBaseView>(cooling);
    ASSERT_NE(coolingPage, nullptr);
    coolingPage->CalcButton()->click();
    ASSERT_TRUE(cooling->IsCalcolata()) << boxes().toStdString();
    EXPECT_NEAR(cooling->Tgin, unit().CondizioniBatterie[0], 0.01);
    EXPECT_NEAR(cooling->Umgin, unit().CondizioniBatterie[1], 0.01);
    ASSERT_LT(cooling->Tgout, cooling->Tgin - 1.0);
    {
        const double xIn = ratioOf(cooling->Tgin, cooling->Umgin), xOut = ratioOf(cooling->Tgout, cooling->Umgout);
        EXPECT_LE(xOut, xIn + 1e-6);
        const double duty = dryMass(flow, cooling->Tgin, cooling->Umgin)
                            * (enthalpy(cooling->Tgin, xIn) - enthalpy(cooling->Tgout, xOut));
        EXPECT_NEAR(cooling->Potenza * 1.163 / 1000.0, duty, 0.02 * duty);
    }

    // The heating coil: the winter air the treatments page gave the Pradel
    // (its room air: the line hides the outdoor rows), passed on by the idle
    // cooling coil before it.
    ASSERT_NO_FATAL_FAILURE(
        calculateHeatingCoil(heating, flow, unit().CondizioniBatterie[2], unit().CondizioniBatterie[3]));
    auto *heaterPage = pageOf<CBatteriaElettricaView>(heater);
    ASSERT_NE(heaterPage, nullptr);
    QPushButton *heaterFrom = fromTreatmentButton(heaterPage);
    ASSERT_NE(heaterFrom, nullptr);
    // The humidifier was rated when it was added (on the room air it held
    // then); its "C° / %" rates it again on what leaves the heating coil.
    ASSERT_TRUE(steam->IsCalcolata()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(steamFromTheCoilBefore(steam, heating, flow));

    // The heater's "C° / %": the air leaving the humidifier; 3 kW in two
    // stages raise it by P x 860 / (Q x 1.2 x 0.24) = 4.48 K (the heater's
    // standard-density rise).
    type(heaterPage->InletTempEdit(), QStringLiteral("-5"));
    QTest::mouseClick(heaterFrom, Qt::LeftButton);
    EXPECT_NEAR(heater->Tgin, steam->TempOut, 0.006);
    EXPECT_NEAR(heater->Umgin, steam->UmOut, 0.006);
    EXPECT_NEAR(heaterPage->InletTempEdit()->text().toDouble(), steam->TempOut, 0.006);
    type(heaterPage->PowerEdit(), QStringLiteral("3"));
    type(heaterPage->StagesEdit(), QStringLiteral("2"));
    QTest::mouseClick(heaterPage->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
    EXPECT_NEAR(heater->Tgin, steam->TempOut, 0.006);
    EXPECT_NEAR(heater->Tgout - heater->Tgin, 3.0 * 860.0 / (2000 * 1.2 * 0.24), 0.02);
    // Heating keeps the water content.
    const double xHeater = ratioOf(heater->Tgin, heater->Umgin);
    EXPECT_NEAR(heater->Umgout, rhOf(heater->Tgout, xHeater), 0.6);
}

// "Apri template", "Brenvik M umidificazione a vapore" (filter, heating
// coil, steam humidifier, fan) at 6,000 m3/h: no mixing box, so the heating
// coil rates the winter outdoor air -5 °C / 80 %, and the humidifier's
// "C° / %" takes what leaves the coil.
TEST_F(TreatmentChainAppTest, ATemplatesHumidifierTakesTheAirLeavingItsHeatingCoil)
{
    start([](qv::test::Installation &inst) {
        ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                inst.root() + QStringLiteral("/libCalcdllPROK.so")));
    });
    frame->resize(1400, 900);
    frame->show();
    openTemplate(QStringLiteral("Brenvik M umidificazione a vapore"));
    ASSERT_EQ(unit().CALCOLATRATTAMENTI, 1);
    auto *heating = sectionOfKind<CBatteriaSect>(4);
    auto *steam = sectionOfKind<CUmidifVapore>(17);
    ASSERT_TRUE(heating && steam) << boxes().toStdString();
    ASSERT_EQ(steam->m_nPosizione, heating->m_nPosizione + 1);
    const double flow = unit().GetPortataAt(99);
    ASSERT_EQ(flow, 6000);
    ASSERT_NO_FATAL_FAILURE(calculateHeatingCoil(heating, flow, -5.0, 80.0));
    ASSERT_NO_FATAL_FAILURE(steamFromTheCoilBefore(steam, heating, flow));
}

// Every template row, read as a unit row is read, is a unit whose treatments
// chain, with the reset's switches: recovery and post-heating sized, no post
// or winter checks, 45 °C check water. (A NULL switch would read as 0: the
// template opened for editing would chain nothing.)
TEST_F(TreatmentChainAppTest, EveryTemplateRowReadsAsAUnitThatChainsItsTreatments)
{
    start();
    QSqlDatabase db = QSqlDatabase::database(m_app->templateConnection());
    ASSERT_TRUE(db.isOpen());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT IDOfferRighe FROM OFFERTE_RIGHE")));
    int rows = 0;
    while (q.next()) {
        const int id = q.value(0).toInt();
        SCOPED_TRACE(id);
        qv::UnitRow row;
        ASSERT_EQ(qv::ReadUnitRow(db, id, row, qv::UnitEnvironment{}, true), qv::ReadResult::Ok);
        EXPECT_EQ(row.tratt.CALCOLATRATTAMENTI, 1);
        EXPECT_EQ(row.tratt.CALCOLOREC, 1);
        EXPECT_EQ(row.tratt.CALCOLOPOST, 1);
        EXPECT_EQ(row.tratt.VERIFICAPOST, 0);
        EXPECT_EQ(row.tratt.VERIFICAFREDDA, 0);
        EXPECT_EQ(row.tratt.TLINFREDDAVER, 45.0);
        ++rows;
    }
    EXPECT_GE(rows, 17);
}

} // namespace
