// An offer opened again is the offer that was saved: a Pradel unit with its
// coil, fan, electric heater and damper boxes calculated, priced, saved and
// printed, then opened again and printed again, prints the same pages and
// prices the same; so does the sample's stored offer 2026-3.

#include "OfferRoundTripFixture.h"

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
    // The sheet says which section keeps the price; its OK repeats nothing.
    EXPECT_TRUE(sheetPrice.contains(QStringLiteral("in posizione 5"))) << sheetPrice.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_FALSE(unit().HasPrice());

    const QString printed = print();
    EXPECT_FALSE(printed.contains(QStringLiteral("-1.0"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("non calcolata"))) << printed.toStdString();
    // The row is kept as it was by a save.
    save();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTERIE WHERE Ranghi = 2 AND Potenza = 46698")).toInt(), 1);
}

} // namespace
