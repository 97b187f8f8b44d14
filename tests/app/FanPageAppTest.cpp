// The fan of a catalogue unit in the running program: a new Pradel unit made
// through the start dialog and the size wizard (filter, fan, plenum, coil).
// Its fan cannot be chosen while the coil downstream is not calculated, and
// the page says which section stops it; once the coil page has calculated the
// coil, Compute lists the built-in candidates, choosing one fills the section
// with its motor and price, and the unit can be priced.

#include "FanPageFixture.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/Offer.h"

#include <QPushButton>
#include <QStandardPaths>
#include <cmath>
#include <functional>
#include <cstdio>

namespace {

class FanPageAppTest : public qv::test::FanPageTest {};

TEST_F(FanPageAppTest, PradelFanIsChosenOnceItsCoilIsCalculatedAndTheUnitIsPriced)
{
    startWith({QStringLiteral("libCalcdllPROK.so")});
    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9);
    ASSERT_NO_FATAL_FAILURE(takePradelFan());
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(3));
    ASSERT_NE(coil, nullptr);
    CBatteriaBaseView *coilPage = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(coilPage, nullptr);

    // The coil is not calculated: its pressure drop is not known, so neither
    // is the fan's duty point. The page says which section stops it.
    EXPECT_LT(coil->GetPerditaCarico(0), 0.0);
    m_boxes.clear();
    page->ComputeButton()->click();
    EXPECT_EQ(page->Results()->rowCount(), 0);
    EXPECT_EQ(fan->SELPOS, -1);
    EXPECT_EQ(fan->DPINTERNE, 0);
    const QString why = page->MessageText();
    const QString coilName = InterfaceLanguage().GetText(coil->m_nIdDescr);
    ASSERT_FALSE(coilName.isEmpty());
    EXPECT_EQ(why, InterfaceLanguage().GetText(19405) + QStringLiteral(": ")
                       + InterfaceLanguage()
                             .GetText(19406)
                             .replace(QStringLiteral("(V1)"), coilName)
                             .replace(QStringLiteral("(V2)"), QStringLiteral("4")));

    // The coil page calculates the coil through the coil library.
    frame->show();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, 3, 0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(coilPage->CalcButton()->isEnabled());
    coilPage->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    const double coilDrop = coil->GetPerditaCarico(0);
    ASSERT_GE(coilDrop, 0.0);

    // Compute on the fan page: of the built-in series only the catalogue's
    // fan of the size (PRA-021: FR 281 N1A, the fan its casing is as long
    // as), no other model.
    m_boxes.clear();
    page->ComputeButton()->click();
    const int rows = page->Results()->rowCount();
    ASSERT_EQ(rows, 1) << page->MessageText().toStdString();
    EXPECT_EQ(page->CellText(1, CVentilView::ColDescr).trimmed(), QStringLiteral("FR 281 N1A"));
    EXPECT_GE(fan->DPINTERNE, int(coilDrop));
    EXPECT_EQ(fan->PRESSS, fan->DPINTERNE + fan->stautile + fan->PRESSAGG);
    for (int r = 2; r <= rows; ++r)
        EXPECT_GE(page->CellNumber(r - 1, CVentilView::ColEff), page->CellNumber(r, CVentilView::ColEff));
    EXPECT_EQ(fan->SELPOS, 1);

    // The user chooses the (last) row: the section takes that fan, its motor and price.
    const QString model = page->CellText(rows, CVentilView::ColDescr);
    chooseRow(rows);
    EXPECT_EQ(fan->SELPOS, rows);
    EXPECT_EQ(fan->DATIVENT.descrizione2.trimmed(), model);
    ASSERT_GE(fan->DATIMOTORE.IDMOTORE, 0) << page->MessageText().toStdString();
    // The motor table is searched with the required power to two decimals.
    EXPECT_GE(fan->DATIMOTORE.KW,
              std::round(CVentilView::RequiredMotorPower(fan->DATIVENT.potenzaAsse, fan->incrpotenza) * 100.0) / 100.0 - 1e-9);
    EXPECT_TRUE(page->MotorLineText().contains(fan->DATIMOTORE.modello)) << page->MotorLineText().toStdString();
    EXPECT_GT(fan->GetFanPrice(), 0.0);
    EXPECT_DOUBLE_EQ(page->CellNumber(rows, CVentilView::ColPrice), fan->GetFanPrice());
    EXPECT_TRUE(fan->IsCalcolata());

    // The graph button shows the chosen fan's curve through its duty point.
    ASSERT_TRUE(page->GraphButton()->isVisibleTo(page));
    EXPECT_GE(graph().curves.size(), 2);

    // The unit can now be priced.
    const Currency price = unit().GetPrice(false);
    EXPECT_GT(price.toDouble(), 0.0) << boxes().toStdString();
    std::printf("fan page: %s; chosen %s, motor %s %.2f kW (%s poles), fan and motor price %.2f, unit price %.2f\n",
                qPrintable(why), qPrintable(model), qPrintable(fan->DATIMOTORE.modello), fan->DATIMOTORE.KW,
                qPrintable(fan->DATIMOTORE.POLI), fan->GetFanPrice(), price.toDouble());
}

// The whole path of a catalogue unit as a user takes it: the coil calculated
// on its page, the fan computed and chosen on its page, the unit priced (F3),
// saved and printed ("Stampa...", PDF). The printed pages carry the computed
// values of the coil, the fan and the filter, and the unit's price.
// The candidates' "ERP" column gives the regulation year a fan meets, and
// "-" for one that meets none: never a year of 0.
TEST_F(FanPageAppTest, TheErpColumnShowsAYearOrADash)
{
    startWith({QStringLiteral("libCalcdllPROK.so")});
    newPradelUnit();
    ASSERT_NO_FATAL_FAILURE(takePradelFan());
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(3));
    ASSERT_NE(coil, nullptr);
    frame->show();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, 3, 0);
    QCoreApplication::processEvents();
    pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    page->ComputeButton()->click();
    // The catalogue's fan of the size only.
    const int rows = page->Results()->rowCount();
    ASSERT_EQ(rows, 1) << page->MessageText().toStdString();
    int withoutYear = 0;
    for (int r = 1; r <= rows; ++r) {
        const RISVENT &c = page->Candidate(int(page->CellNumber(r, CVentilView::ColIndex)));
        SCOPED_TRACE(page->CellText(r, CVentilView::ColDescr).toStdString());
        EXPECT_EQ(page->CellText(r, CVentilView::ColErp), c.ergYear > 0 ? QString::number(c.ergYear) : QStringLiteral("-"));
        withoutYear += c.ergYear > 0 ? 0 : 1;
    }
    // The built-in forward-curved fans of the sample meet no regulation year.
    EXPECT_GT(withoutYear, 0);
}

// The page's length field shows the fan section's length as it stands once a
// Compute has chosen its fan, a second Compute and a click on a row alike:
// never the "-1" of the fan while its list was being made. The Pradel's list
// holds its catalogue fan only (FR 281 N1A, 750 mm).
TEST_F(FanPageAppTest, TheLengthFieldShowsTheChosenFansLengthAfterEachCompute)
{
    startWith({QStringLiteral("libCalcdllPROK.so")});
    ASSERT_NO_FATAL_FAILURE(pradelUnitWithCalculatedCoil());
    const struct {
        const char *step;
        std::function<void()> act;
    } steps[] = {
        {"Compute", [&] { page->ComputeButton()->click(); }},
        {"Compute again", [&] { page->ComputeButton()->click(); }},
        {"another row", [&] { chooseRow(page->Results()->rowCount()); }},
        {"Compute after the row", [&] { page->ComputeButton()->click(); }},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        ASSERT_EQ(page->Results()->rowCount(), 1) << page->MessageText().toStdString();
        ASSERT_TRUE(fan->IsCalcolata());
        const int length = fan->GetLunghezza();
        EXPECT_EQ(length, 750);
        EXPECT_EQ(page->LengthEdit()->text().toStdString(), std::to_string(length));
    }
}

TEST_F(FanPageAppTest, APricedPradelUnitPrintsItsComputedCoilFanAndFilter)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    // The print templates and pictures of the sample installation.
    qv::test::useSampleFolders();
    startWith({QStringLiteral("libCalcdllPROK.so")});
    ASSERT_NO_FATAL_FAILURE(pradelUnitWithCalculatedCoil());
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(3));
    ASSERT_NE(coil, nullptr);
    ASSERT_NO_FATAL_FAILURE(compute());
    chooseRow(1);
    ASSERT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();

    QString text;
    ASSERT_NO_FATAL_FAILURE(priceSaveAndPrint(text));
    ASSERT_FALSE(text.isEmpty());
    const auto printed = [&text](const QString &value) {
        EXPECT_TRUE(text.contains(value)) << value.toStdString() << " not in\n" << text.toStdString();
    };
    // The coil: capacity (kW), outlet air, water flow.
    // The report leaves out the trailing zeros of its decimals.
    QString kw = QString::asprintf("%.2f", coil->Potenza / 860.0);
    while (kw.endsWith(QLatin1Char('0')))
        kw.chop(1);
    if (kw.endsWith(QLatin1Char('.')))
        kw.chop(1);
    printed(kw);
    printed(QString::number(qRound(coil->Tgout)));
    printed(QString::number(qRound(coil->PortataLiq)));
    // The fan: its model, speed and absorbed power.
    printed(fan->DATIVENT.descrizione2.trimmed());
    printed(QString::number(fan->DATIVENT.speed));
    printed(QString::asprintf("%.2f", fan->DATIVENT.potenzaAsse));
    // The cell filter: its class and the series term of its pressure drop at
    // the unit's 2,000 m3/h, with the page's one decimal.
    printed(QStringLiteral("G4"));
    printed(QString::asprintf("%.1f Pa", unit().CalcTempo(118, 2000)));
    // The unit's price on its first page.
    printed(FormatCurrency(unit().m_price));
}

} // namespace
