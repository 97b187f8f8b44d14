// An offer opened again is the offer that was saved: a Pradel unit with its
// coil, fan, electric heater and damper boxes calculated, priced, saved and
// printed, then opened again and printed again, prints the same pages and
// prices the same; so does the sample's stored offer 2026-3.

#include "OfferRoundTripFixture.h"

#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"
#include "wizard/SelAccessori.h"
#include "sections/recovery/ui/RecupStaticoView.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

using ReopenedOfferAppTest = qv::test::OfferRoundTripTest;


TEST_F(ReopenedOfferAppTest, PradelUnitWithCoilFanHeaterAndBoxesPrintsAndPricesTheSameOnceOpenedAgain)
{
    startProgram();
    calculatedPradelUnit();
    if (HasFatalFailure())
        return;
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    saveAndCompareWithReopened();
    // What the pages hold after the reopening: the coil's model and pressure
    // drop, the fan it had, the heater calculated again.
    ASSERT_NE(section<CBatteriaElettricaSect>(), nullptr);
    EXPECT_TRUE(section<CBatteriaElettricaSect>()->IsCalcolata());
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 3) {
            EXPECT_TRUE(s->IsCalcolata());
            EXPECT_FALSE(static_cast<CBatteriaSect *>(s)->DescrizioneBatteria.isEmpty());
        }
    ASSERT_NE(section<CVentMandata>(), nullptr);
    EXPECT_TRUE(section<CVentMandata>()->IsCalcolata());
    EXPECT_FALSE(section<CVentMandata>()->DATIVENT.descrizione2.trimmed().isEmpty());
}

// The sample's stored offer 2026-3: its heating coil calculated again on its
// page, priced, saved, printed, opened again and printed again.
TEST_F(ReopenedOfferAppTest, SampleOffer2026Dash3PrintsAndPricesTheSameOnceOpenedAgain)
{
    startProgram();
    frame->chooseOffer = [](int *row) {
        *row = -1;
        return 4;
    };
    command(32775);
    ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
    CBatteriaSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 4)
            coil = dynamic_cast<CBatteriaSect *>(s);
    ASSERT_NE(coil, nullptr);
    // Opened, the stored coil is rated again from its inputs: its two rows.
    EXPECT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    EXPECT_EQ(coil->Ranghi, 2);
    // The stored results stay as the row holds them (its model too); the
    // rating gives what the row does not hold.
    EXPECT_DOUBLE_EQ(coil->Potenza, 46698.0);
    EXPECT_DOUBLE_EQ(coil->Tgout, 22.0);
    EXPECT_DOUBLE_EQ(coil->DpAir, 45.0);
    EXPECT_DOUBLE_EQ(coil->GetPerditaCarico(0), 45.0);
    EXPECT_EQ(coil->DescrizioneBatteria, QStringLiteral("2R-12C 950x690 2.5"));   // the model the row holds
    showSection(coil);
    pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    // Every section is calculated: F3 no longer stops on the coil (the
    // casing price of a modular unit is what it cannot give yet).
    m_boxes.clear();
    price();
    for (const QString &message : m_boxes.texts())
        EXPECT_FALSE(message.contains(QStringLiteral("non è calcolata"))) << message.toStdString();
    saveAndCompareWithReopened();
}

// Without the coil library the stored coil cannot be rated: it is shown as
// not calculated, F3 says which section stops the price and the printout
// says the coil is not calculated instead of printing its values.
TEST_F(ReopenedOfferAppTest, AStoredCoilThatCannotBeRatedIsShownAsNotCalculated)
{
    start();
    for (const auto &[key, folder] : {std::pair{"ReportPath", "/rpt/"}, std::pair{"BmpPath", "/bmp/"}})
        qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key),
                               qv::test::sampleDataRoot() + QLatin1String(folder));
    frame->show();
    frame->chooseOffer = [](int *row) {
        *row = -1;
        return 4;
    };
    command(32775);
    ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(4));
    ASSERT_NE(coil, nullptr);
    EXPECT_FALSE(coil->IsCalcolata());
    EXPECT_EQ(coil->Ranghi, 2);                  // what the row stores stays
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();   // quietly

    m_boxes.clear();
    price();
    EXPECT_TRUE(sheetText.contains(QStringLiteral("in posizione 5"))) << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_FALSE(unit().HasPrice());

    const QString printed = print();
    EXPECT_FALSE(printed.contains(QStringLiteral("-1.0"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("non calcolata"))) << printed.toStdString();
    // The row is kept as it was by a save.
    save();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTERIE WHERE Ranghi = 2 AND Potenza = 46698")).toInt(), 1);
}

// The Pradel road: a four-pipe PRA-021 with BEL and SUD-V; the heating coil
// calculated, the steam humidifier after it given its inlet by "C° / %" and
// calculated with its standard producer, the heater after it, the fan; the
// unit priced, saved and opened again: the same pages and printout, the
// same steam flow and outlet.
TEST_F(ReopenedOfferAppTest, APradelWithItsSteamHumidifierComesBackWithTheSteamItWasGiven)
{
    startProgram();
    newUnitFromStart(1037, qv::test::WizardAnswer().series(9).flow(QStringLiteral("2000")).beforeSearch([](CSelAHUDlgPage1 *p) {
        auto *kind = p->controlAs<QComboBox>(1044);
        ASSERT_NE(kind, nullptr);
        const int four = kind->findText(QStringLiteral("4 tubi"));
        ASSERT_GE(four, 0);
        kind->setCurrentIndex(four);
        emit kind->activated(four);
    }));
    ASSERT_EQ(unit().SERIEMAC, 9);
    pradelOption(1720);
    ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
        for (QCheckBox *b : d->findChildren<QCheckBox *>())
            if (b->text().startsWith(QStringLiteral("SUD-V")))
                b->click();
    }));
    auto *steam = section<CUmidifVapore>();
    auto *heater = section<CBatteriaElettricaSect>();
    ASSERT_NE(steam, nullptr) << boxes().toStdString();
    ASSERT_NE(heater, nullptr) << boxes().toStdString();
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 3 || s->m_nTipo == 4) {
            showSection(s);
            pageOf<CBatteriaBaseView>(s)->CalcButton()->click();
            ASSERT_TRUE(s->IsCalcolata()) << s->m_nTipo << boxes().toStdString();
        }
    showSection(steam);
    auto *page = pageOf<CUmidifVaporeView>(steam);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(static_cast<QPushButton *>(page->control(1144)), Qt::LeftButton);
    QTest::mouseClick(page->control(1080)->isVisible() ? static_cast<QPushButton *>(page->control(1080)) : page->CalcButton(),
                      Qt::LeftButton);
    ASSERT_TRUE(steam->IsCalcolata()) << boxes().toStdString();
    const double flow = steam->PortataVapore;
    const double outletHumidity = steam->UmOut;
    ASSERT_GT(flow, 0.0);
    ASSERT_GT(outletHumidity, steam->UmRel);
    showSection(heater);
    auto *heaterPage = pageOf<CBatteriaElettricaView>(heater);
    type(heaterPage->PowerEdit(), QStringLiteral("5"));
    type(heaterPage->StagesEdit(), QStringLiteral("2"));
    QTest::mouseClick(heaterPage->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString() << heater->Tgin;
    EXPECT_NEAR(heater->Tgin, steam->TempOut, 0.006);
    auto *fanPage = pageOf<CVentilView>(section<CVentMandata>());
    fanPage->ComputeButton()->click();
    ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
    fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString() << sheetText.toStdString();
    saveAndCompareWithReopened();
    steam = section<CUmidifVapore>();
    ASSERT_NE(steam, nullptr);
    EXPECT_TRUE(steam->IsCalcolata());
    EXPECT_DOUBLE_EQ(steam->PortataVapore, flow);
    EXPECT_DOUBLE_EQ(steam->UmOut, outletHumidity);
}

} // namespace

namespace {

// The Korvin road: "Start...", Korvin, 2,000 m3/h, four-pipe coils, "Con
// filtro F7" and BEL on the accessory page; the plate, the coils, the heater
// (10 kW in 2 stages) and both fans calculated on their pages; F3. Saved,
// printed, opened again: the same printout, bar and price. Once the heater
// was calculated the casing used to take the modular sizes, so the outdoor
// F7 filter laid its cells out on a wall larger than the Korvin's passage
// (0.35 m2 in place of 0.17), and the plate's summer check of a new unit ran
// on 0 % extract humidity where the opened one had 50 %.
TEST_F(ReopenedOfferAppTest, AKorvinWithF7HeaterAndPlatePrintsAndPricesTheSameOnceOpenedAgain)
{
    startProgram();
    calculatedKorvinUnit();
    if (HasFatalFailure())
        return;
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();

    // The F7 filter on the Korvin's 470 x 720 passage, the summer extract at 50 %.
    const QString printed = print();
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("Classe di filtrazione +F7\\s+Portata aria \\[m³/h\\] +2000\\s+"
                                                                   "Superficie frontale filtri \\[m²\\] +0\\.17"))))
        << printed.toStdString();
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("Umidità relativa % +50 +50"))))
        << printed.toStdString();
    saveAndCompareWithReopened();
}

} // namespace
