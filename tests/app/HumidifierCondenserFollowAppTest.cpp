// A spray or pack humidifier and a condensing coil after it follow the air
// upstream without their pages: once the pre-heating coil before them is
// calculated again for another outlet, the humidifier is rated on the coil's
// new outlet and the condensing coil on the humidifier's new outlet, so that
// F3, the printout and their pages give the new ratings, and a save and a
// reopen keep them. The unit is the Brenvik M
// "umidificazione" template (mixing box, filters, pre-heating coil, spray
// humidifier, re-heating coil, fan) at 6,000 m3/h, opened with "Apri
// template" from a copy of the installation where a condensing coil (steam
// at 120 C to heat the air to 25 C, the template's "Brenvik M vapore" coil)
// stands in place of the re-heating coil, and, for the pack, a pack
// humidifier rated by the pack program of the installation in place of the
// spray. Figures by hand with a moist-air
// model of the test's own (Magnus saturation at 101325 Pa,
// h = 1.006 t + x (2501 + 1.86 t) kJ/kg).

#include "PgInstallation.h"
#include "TemplateUnitFixture.h"

#include "documents/ui/InfoOfferSheet.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/humidifiers/UmidifPacco.h"
#include "sections/humidifiers/UmidifUgelli.h"
#include "sections/humidifiers/ui/UmidificatoriView.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QTimer>

#include <cmath>

namespace {

double saturation(double t) { return 610.94 * std::exp(17.625 * t / (t + 243.04)); }
double ratioOf(double t, double rh)
{
    const double pv = rh / 100.0 * saturation(t);
    return 0.622 * pv / (101325.0 - pv);
}
double enthalpy(double t, double x) { return 1.006 * t + x * (2501.0 + 1.86 * t); }
double dryMass(double m3h, double t, double rh) // kg/s of dry air
{
    const double x = ratioOf(t, rh);
    const double pv = x * 101325.0 / (0.622 + x);
    return m3h / 3600.0 * (101325.0 - pv) / (287.055 * (t + 273.15));
}
// The duty of heating `m3h` of air at t / rh to `out` at constant water content, kW.
double heatingDuty(double m3h, double t, double rh, double out)
{
    const double x = ratioOf(t, rh);
    return dryMass(m3h, t, rh) * (enthalpy(out, x) - enthalpy(t, x));
}

// The humidifier's section kind: 19 spray, 18 pack.
class HumidifierCondenserFollowAppTest : public qv::test::TemplateUnitTest, public testing::WithParamInterface<int> {
protected:
    // The re-heating coil (row 2106) made the condensing coil of row 2302;
    // the spray (row 2105) of the kind asked, with the pack program.
    void openUnit(int kind)
    {
        openTemplate(QStringLiteral("6000"), QStringLiteral("5"), QStringLiteral("Brenvik M umidificazione"), 21,
                     [kind](qv::test::Installation &inst) {
                         inst.exec(QStringLiteral("template"),
                                   {QStringLiteral("UPDATE offerta_sezioni SET IDSezione = 2 WHERE IDSezOfferta = 2106"),
                                    QStringLiteral("DELETE FROM SEZIONE_BATTERIE WHERE IDSezOfferta = 2106"),
                                    QStringLiteral("UPDATE SEZIONE_BATTERIECOND SET IDOffer = 21, IDSezOfferta = 2106 "
                                                   "WHERE IDSezOfferta = 2302"),
                                    QStringLiteral("UPDATE offerta_sezioni SET IDSezione = %1 WHERE IDSezOfferta = 2105")
                                        .arg(kind)});
                         const QString fisair = inst.root() + QStringLiteral("/FISAIR");
                         QDir().mkpath(fisair);
                         for (const char *file : {"fisairdllhf", "fisaircalcdb.fsd", "FisairDataInEmpty.xml"})
                             ASSERT_TRUE(QFile::copy(qv::test::sampleDataRoot() + QStringLiteral("/FISAIR/") + QLatin1String(file),
                                                     fisair + QLatin1Char('/') + QLatin1String(file)));
                     });
    }
    template <class T> T *only()
    {
        T *found = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (auto *t = dynamic_cast<T *>(s)) {
                EXPECT_EQ(found, nullptr);
                found = t;
            }
        return found;
    }
    CBatteriaSect *preHeating()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == 4)
                return dynamic_cast<CBatteriaSect *>(s);
        return nullptr;
    }
    // The water coil's outlet air temperature typed on its page, "Calcolo".
    void calculateCoil(CBatteriaSect *coil, const QString &outlet)
    {
        showSection(coil);
        auto *page = pageOf<CBatteriaBaseView>(coil);
        ASSERT_NE(page, nullptr);
        qv::test::chooseData(page->Combo(1029), 2); // "Temperatura uscita aria"
        qv::test::typeInto(page->Edit(1010), outlet);
        page->CalcButton()->click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }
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
    // "Nuovo" (its size wizard cancelled), then "Apri..." with the offer
    // chosen in the archive.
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
    // The printed figures of the line `label` in the section block whose
    // title ends with `title`.
    static QList<double> printedLine(const QString &text, const QString &title, const QString &label)
    {
        QList<double> v;
        bool inBlock = false;
        for (const QString &l : text.split(QLatin1Char('\n'))) {
            const QString line = l.simplified();
            if (!inBlock && line.endsWith(title))
                inBlock = true;
            else if (inBlock && line.startsWith(label + QLatin1Char(' '))) {
                for (const QString &n : line.mid(label.size() + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    v << n.toDouble();
                break;
            }
        }
        return v;
    }
};

TEST_P(HumidifierCondenserFollowAppTest, TheHumidifierAndTheCondensingCoilRateTheNewOutletOfTheCoilBeforeThem)
{
    qv::test::useSampleFolders(); // the report templates of the installation
    qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("PATHFISAIR"));
    ASSERT_NO_FATAL_FAILURE(openUnit(GetParam()));
    CBatteriaSect *coil = preHeating();
    auto *spray = only<CUmidificatore>();
    auto *cond = only<CBatteriaCondSect>();
    ASSERT_TRUE(coil && spray && cond);
    ASSERT_LT(coil->GetPosizione(), spray->GetPosizione());
    ASSERT_LT(spray->GetPosizione(), cond->GetPosizione());
    ASSERT_EQ(unit().GetPortataAt(99), 6000);

    // Each on its page in the air's order: the coil heats to at least 18 C
    // (the first coil of the size's rows that reaches it), the spray
    // humidifies what leaves it, the condensing coil takes that air
    // ("&C° / %") and heats it to 25 C.
    ASSERT_NO_FATAL_FAILURE(calculateCoil(coil, QStringLiteral("18")));
    ASSERT_GE(coil->Tgout, 18.0);
    const double firstCoilOut = coil->Tgout;
    showSection(spray);
    auto *sprayPage = pageOf<CUmidificatoriView>(spray);
    ASSERT_NE(sprayPage, nullptr);
    // "&C° / %" takes the air before it (and rates the spray); the pack
    // program rates the pack on "Calcola".
    QTest::mouseClick(sprayPage->ConditionsButton(), Qt::LeftButton);
    if (sprayPage->CalcButton()->isVisible())
        QTest::mouseClick(sprayPage->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(spray->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_NEAR(spray->TempIn, coil->Tgout, 0.006);
    showSection(cond);
    auto *condPage = pageOf<CBatteriaCondView>(cond);
    ASSERT_NE(condPage, nullptr);
    // "&C° / %" takes the air before it, "Calcolo" rates it.
    QTest::mouseClick(qobject_cast<QPushButton *>(condPage->Control(1050)), Qt::LeftButton);
    condPage->CalcButton()->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(cond->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_NEAR(cond->Tgin, spray->TempOut, 0.006);
    ASSERT_NEAR(cond->Umgin, spray->UmOut, 0.006);
    const double firstSprayOut = spray->TempOut, firstCondIn = cond->Tgin, firstCondRh = cond->Umgin;
    const double firstDuty = cond->Potenza, firstCondOut = cond->Tgout;
    ASSERT_GT(firstDuty, 0.0);

    // The pre-heating coil calculated again to at least 30 C, the other
    // pages not shown.
    ASSERT_NO_FATAL_FAILURE(calculateCoil(coil, QStringLiteral("30")));
    ASSERT_GE(coil->Tgout, 30.0);
    ASSERT_GT(coil->Tgout, firstCoilOut + 3.0);

    // The spray on the coil's new outlet: adiabatic, the enthalpy stays, the
    // air takes water and cools.
    ASSERT_TRUE(spray->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(spray->TempIn, coil->Tgout, 0.006);
    EXPECT_NEAR(spray->UmRel, coil->Umgout, 0.006);
    const double xin = ratioOf(spray->TempIn, spray->UmRel), xout = ratioOf(spray->TempOut, spray->UmOut);
    EXPECT_GT(xout, xin + 0.0005);
    EXPECT_LT(spray->TempOut, spray->TempIn - 1.0);
    EXPECT_NEAR(enthalpy(spray->TempOut, xout), enthalpy(spray->TempIn, xin), 0.5);
    EXPECT_GT(spray->TempOut, firstSprayOut + 0.5);

    // The condensing coil on the spray's new outlet, to the same 25 C: its
    // duty scales with the air's heating by hand.
    ASSERT_TRUE(cond->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(cond->Tgin, spray->TempOut, 0.006);
    EXPECT_NEAR(cond->Umgin, spray->UmOut, 0.006);
    EXPECT_GT(cond->Tgin, firstCondIn + 0.5);
    const double ratio = heatingDuty(6000, cond->Tgin, cond->Umgin, cond->Tgout)
                         / heatingDuty(6000, firstCondIn, firstCondRh, firstCondOut);
    EXPECT_LT(ratio, 0.95);
    EXPECT_NEAR(cond->Potenza / firstDuty, ratio, 0.03 * ratio);

    // F3 finds both calculated, the printout gives them the new air, and
    // their pages, shown, say the same.
    m_boxes.clear();
    price();
    EXPECT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString text = print();
    const QList<double> sprayIn = printedLine(text, spray->m_strDescr, QStringLiteral("Ingresso"));
    const QList<double> sprayOut = printedLine(text, spray->m_strDescr, QStringLiteral("Uscita"));
    ASSERT_EQ(sprayIn.size(), 2) << spray->m_strDescr.toStdString() << "\n" << text.toStdString();
    ASSERT_EQ(sprayOut.size(), 2) << text.toStdString();
    EXPECT_NEAR(sprayIn[0], coil->Tgout, 0.006);
    // (The pack's block prints humidities in whole per cent.)
    EXPECT_NEAR(sprayIn[1], coil->Umgout, 0.51);
    EXPECT_NEAR(sprayOut[0], spray->TempOut, 0.006);
    EXPECT_NEAR(sprayOut[1], spray->UmOut, 0.51);
    const QList<double> condIn = printedLine(text, cond->m_strDescr, QStringLiteral("Aria in ingresso [°C / %]"));
    ASSERT_EQ(condIn.size(), 2) << cond->m_strDescr.toStdString() << "\n" << text.toStdString();
    EXPECT_NEAR(condIn[0], cond->Tgin, 0.051);
    EXPECT_NEAR(condIn[1], cond->Umgin, 0.051);
    showSection(spray);
    EXPECT_NEAR(qobject_cast<QLineEdit *>(sprayPage->control(1010))->text().toDouble(), coil->Tgout, 0.006);
    EXPECT_NEAR(qobject_cast<QLineEdit *>(sprayPage->control(1012))->text().toDouble(), spray->TempOut, 0.006);
    showSection(cond);
    EXPECT_NEAR(condPage->Edit(1009)->text().toDouble(), cond->Tgin, 0.006);

    // Saved and opened again: both keep the ratings they followed to, at
    // the same price.
    const double sprayIn0 = spray->TempIn, sprayRh0 = spray->UmRel, sprayOut0 = spray->TempOut, sprayRhOut = spray->UmOut;
    const double condIn0 = cond->Tgin, condRh0 = cond->Umgin, condOut0 = cond->Tgout, condDuty = cond->Potenza;
    const Currency priced = unit().m_price;
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer);
    spray = only<CUmidificatore>();
    cond = only<CBatteriaCondSect>();
    ASSERT_TRUE(spray && cond);
    m_boxes.clear();
    price();
    EXPECT_EQ(unit().m_price, priced) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(spray->IsCalcolata());
    EXPECT_NEAR(spray->TempIn, sprayIn0, 0.006);
    EXPECT_NEAR(spray->UmRel, sprayRh0, 0.006);
    EXPECT_NEAR(spray->TempOut, sprayOut0, 0.006);
    EXPECT_NEAR(spray->UmOut, sprayRhOut, 0.006);
    EXPECT_TRUE(cond->IsCalcolata());
    EXPECT_NEAR(cond->Tgin, condIn0, 0.006);
    EXPECT_NEAR(cond->Umgin, condRh0, 0.006);
    EXPECT_NEAR(cond->Tgout, condOut0, 0.006);
    EXPECT_NEAR(cond->Potenza, condDuty, 0.006);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HumidifierCondenserFollowAppTest, testing::Values(19, 18),
                         [](const testing::TestParamInfo<int> &info) {
                             return std::string(info.param == 19 ? "Spray" : "Pack");
                         });

} // namespace

namespace {

// A direct-expansion coil after a plate exchanger follows the plate: the
// supply and extract template (row 20) on one level at 12,000 m3/h with the
// template's evaporator (row 2203: R410A at 5 C, to leave the air at 14 C)
// in place of its cooling coil. Rated on the plate's summer outlet, the coil
// is rated again without its page once the plate is calculated again
// without its summer calculation: it then cools the outdoor summer air the
// template gives, 32 C / 50 %, as F3 and its page say.
class RefrigerantCoilFollowAppTest : public HumidifierCondenserFollowAppTest {};

TEST_F(RefrigerantCoilFollowAppTest, TheEvaporatorAfterThePlateRatesTheAirThePlateNowDelivers)
{
    openTemplate(QStringLiteral("12000"), QStringLiteral("7"), QStringLiteral("Brenvik M mandata e ripresa"), 20,
                 [](qv::test::Installation &inst) {
                     qv::test::oneLevelPlateTemplate(inst);
                     inst.exec(QStringLiteral("template"),
                               {QStringLiteral("UPDATE offerta_sezioni SET IDSezione = 1 WHERE IDSezOfferta = 2004"),
                                QStringLiteral("DELETE FROM SEZIONE_BATTERIE WHERE IDSezOfferta = 2004"),
                                QStringLiteral("UPDATE SEZIONE_BATTERIEEVAP SET IDOffer = 20, IDSezOfferta = 2004, "
                                               "PORT = 12000, base = 1350, alt = 990 WHERE IDSezOfferta = 2203")});
                 });
    auto *dx = only<CBatteriaEvapSect>();
    ASSERT_NE(dx, nullptr);
    ASSERT_NE(plate(), nullptr);
    ASSERT_EQ(unit().TEMPESTESTERNA, 32.0);
    ASSERT_EQ(unit().UMESTESTERNA, 50.0);

    // The plate with its summer calculation, then the coil on its page:
    // "&C° / %" takes the plate's summer outlet, "Calcolo" rates it.
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    platePage = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    ASSERT_NE(platePage, nullptr);
    QCheckBox *summer = platePage->Check(1497);
    ASSERT_NE(summer, nullptr);
    if (!summer->isChecked())
        summer->click();
    platePage->CalcButton()->click();
    ASSERT_TRUE(plate()->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const double plateT = plate()->GetSummerOutletTemp(), plateRh = plate()->GetSummerOutletHumidity();
    ASSERT_LT(plateT, 31.0);
    showSection(dx);
    auto *page = pageOf<CBatteriaEvapView>(dx);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(qobject_cast<QPushButton *>(page->Control(1050)), Qt::LeftButton);
    page->CalcButton()->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(dx->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(dx->Tgin, plateT, 0.006);
    EXPECT_NEAR(dx->Umgin, plateRh, 0.006);
    const double firstDuty = dx->Potenza;
    const double firstHand = dryMass(12000, dx->Tgin, dx->Umgin)
                             * (enthalpy(dx->Tgin, ratioOf(dx->Tgin, dx->Umgin)) - enthalpy(dx->Tgout, ratioOf(dx->Tgout, dx->Umgout)));
    ASSERT_GT(firstDuty, 0.0);
    ASSERT_GT(firstHand, 0.0);

    // The plate again without its summer calculation, the coil's page not shown.
    tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    summer->click();
    ASSERT_FALSE(summer->isChecked());
    platePage->CalcButton()->click();
    ASSERT_TRUE(plate()->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(plate()->IsSummerCalculation());

    // The coil on the outdoor summer air: warmer air, more duty for the
    // same outlet, in the ratio of m x dh by hand.
    ASSERT_TRUE(dx->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(dx->Tgin, 32.0, 0.006);
    EXPECT_NEAR(dx->Umgin, 50.0, 0.006);
    const double hand = dryMass(12000, dx->Tgin, dx->Umgin)
                        * (enthalpy(dx->Tgin, ratioOf(dx->Tgin, dx->Umgin)) - enthalpy(dx->Tgout, ratioOf(dx->Tgout, dx->Umgout)));
    EXPECT_GT(hand, firstHand * 1.05);
    EXPECT_NEAR(dx->Potenza / firstDuty, hand / firstHand, 0.03 * hand / firstHand);
    m_boxes.clear();
    price();
    EXPECT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    showSection(dx);
    EXPECT_NEAR(page->Edit(1009)->text().toDouble(), 32.0, 0.006);
    EXPECT_NEAR(page->Edit(1011)->text().toDouble(), 50.0, 0.006);
}

} // namespace
