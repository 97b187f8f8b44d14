// A price that fails leaves no price: the price sheet shows why in place of
// an amount, the unit keeps no earlier net price and the next printout shows
// no price and no stale section values. The sheet and the offer-number
// dialog take numbers within their ranges only, and every change of a
// section marks the offer as to be saved.

#include "OfferRoundTripFixture.h"

#include "core/Language.h"

#include <QTableWidget>

namespace {

class PriceStateAppTest : public qv::test::OfferRoundTripTest {
protected:
    // F3 through the price sheet; what its price labels show after its own
    // computation, then OK.
    QStringList priceSheet(const std::function<void(CDlgPrezzi &)> &before = {})
    {
        QStringList shown;
        frame->runPriceSheet = [&](CDlgPrezziSheet &sheet) {
            if (before) {
                before(*sheet.page());
                sheet.page()->recomputeButton()->click();
            }
            shown << sheet.page()->priceLabel()->text() << sheet.page()->listPriceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        return shown;
    }
    bool printsAPrice(const QString &printed)
    {
        return printed.contains(QRegularExpression(QStringLiteral("Prezzo netto \\(EURO\\) +[0-9]")));
    }
};

// The sample offer 2026-3 without the labour rate "MDP" in the price list.
TEST_F(PriceStateAppTest, AMissingPriceListRowShowsItsMessageAndNoAmount)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty());
    for (const auto &[key, folder] : {std::pair{"ReportPath", "/rpt/"}, std::pair{"BmpPath", "/bmp/"}})
        qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key), qv::test::sampleDataRoot() + QLatin1String(folder));
    start([](qv::test::Installation &inst) {
        ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                inst.root() + QStringLiteral("/libCalcdllPROK.so")));
        inst.exec(QStringLiteral("prezzi"), {QStringLiteral("DELETE FROM PREZZI WHERE CODINTERNO = 'MDP'")});
    });
    frame->show();
    frame->chooseOffer = [](int *row) {
        *row = -1;
        return 4;
    };
    command(32775);
    ASSERT_EQ(unit().IDOffer, 4);
    ASSERT_TRUE(CMainFrame::SectionsCalculated(unit())) << boxes().toStdString();

    m_boxes.clear();
    const QStringList shown = priceSheet();
    ASSERT_EQ(shown.size(), 2);
    // The message in the interface language (Italian in the sample).
    EXPECT_EQ(shown.at(0), QStringLiteral("Dato di prezzo non trovato: MDP"));
    EXPECT_TRUE(shown.at(1).isEmpty()) << shown.at(1).toStdString();
    EXPECT_FALSE(shown.join(QString()).contains(QStringLiteral("-1"))) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_EQ(unit().GetNetPrice(), Currency());
    EXPECT_FALSE(printsAPrice(print()));
}

// A Pradel unit priced, then its coil changed on its page: F3 says which
// section stops it, nothing of the earlier price stays, the printout shows
// no price and says the coil is not calculated.
TEST_F(PriceStateAppTest, APriceThatFailsLeavesNoPriceAndPrintsNoStaleValues)
{
    startProgram();
    calculatedPradelUnit();
    if (HasFatalFailure())
        return;
    const QStringList priced = priceSheet();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    ASSERT_GT(unit().GetNetPrice(), Currency());
    EXPECT_TRUE(priced.at(0).startsWith(QStringLiteral("€ "))) << priced.at(0).toStdString();
    EXPECT_TRUE(printsAPrice(print()));

    CBatteriaSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 3)
            coil = static_cast<CBatteriaSect *>(s);
    ASSERT_NE(coil, nullptr);
    showSection(coil);
    type(pageOf<CBatteriaBaseView>(coil)->Edit(1009), QStringLiteral("29"));
    ASSERT_FALSE(coil->IsCalcolata());
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_EQ(unit().GetNetPrice(), Currency());

    m_boxes.clear();
    const QStringList shown = priceSheet();
    EXPECT_TRUE(shown.at(0).contains(QStringLiteral("non è calcolata"))) << shown.at(0).toStdString();
    EXPECT_TRUE(shown.at(1).isEmpty());
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_EQ(unit().GetNetPrice(), Currency());
    // Save follows the command states: a unit with a section not calculated
    // can be saved as it stands.
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->action(32776)->isEnabled());
    const QString printed = print();
    EXPECT_FALSE(printsAPrice(printed)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Sezione non calcolata"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("-1.0"))) << printed.toStdString();
}

TEST_F(PriceStateAppTest, DiscountAndOfferNumberTakeNumbersInTheirRangesOnly)
{
    startProgram();
    calculatedPradelUnit();
    if (HasFatalFailure())
        return;
    priceSheet();
    ASSERT_TRUE(unit().HasPrice());
    const Currency price = unit().m_price;

    // 150 % is refused with its range; the unit keeps its discount and price.
    m_boxes.clear();
    const QStringList shown = priceSheet([](CDlgPrezzi &page) { page.discountEdit()->setText(QStringLiteral("150")); });
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    EXPECT_TRUE(m_boxes.texts().first().contains(QStringLiteral("100 %"))) << boxes().toStdString();
    EXPECT_DOUBLE_EQ(unit().Sconto, 0.0);
    EXPECT_EQ(unit().m_price, price);
    EXPECT_FALSE(shown.at(0).contains(QStringLiteral(".00")) && !shown.at(0).contains(QStringLiteral("€ ")));
    // 10 % is taken.
    priceSheet([](CDlgPrezzi &page) { page.discountEdit()->setText(QStringLiteral("10")); });
    EXPECT_DOUBLE_EQ(unit().Sconto, 10.0);

    // The number of the new offer: 0 is refused with its range, 7 taken.
    QStringList refused;
    bool typedSeven = false;
    QTimer numberDialog;
    QObject::connect(&numberDialog, &QTimer::timeout, [&] {
        auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget());
        if (!d)
            return;
        if (!typedSeven && refused.isEmpty()) {
            d->numberEdit()->setText(QStringLiteral("0"));
            d->okButton()->click();
            refused = m_boxes.texts();
            d->numberEdit()->setText(QStringLiteral("7"));
            typedSeven = true;
            d->okButton()->click();
        }
    });
    m_boxes.clear();
    numberDialog.start(5);
    command(32776);
    numberDialog.stop();
    ASSERT_FALSE(refused.isEmpty());
    EXPECT_TRUE(refused.last().contains(QStringLiteral("1")) && refused.last().contains(QStringLiteral("32767")))
        << refused.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(unit().PROGR, 7);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE PROGR = 0")).toInt(), 0);
}

// A coil calculated on an opened offer marks the offer modified: opening
// another one asks the save question first.
TEST_F(PriceStateAppTest, ACalculationMarksTheOfferModified)
{
    startProgram();
    frame->chooseOffer = [](int *row) {
        *row = -1;
        return 4;
    };
    command(32775);
    ASSERT_EQ(unit().IDOffer, 4);
    ASSERT_FALSE(frame->document()->IsModified());
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(4));
    ASSERT_NE(coil, nullptr);
    showSection(coil);
    pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata());
    EXPECT_TRUE(frame->document()->IsModified());
    // F3 fails for a modular unit: the change is still to be saved.
    priceSheet();
    EXPECT_TRUE(frame->document()->IsModified());

    m_boxes.clear();
    m_boxes.script(IDCANCEL);
    frame->chooseOffer = [](int *row) {
        *row = -1;
        return 1;
    };
    command(32775);
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    EXPECT_EQ(m_boxes.texts().first(), InterfaceLanguage().GetText(130680));
    EXPECT_EQ(unit().IDOffer, 4);   // cancelled: the offer stays open
}

// Opened and priced with nothing changed, an offer has nothing to save: F3's
// OK, twice, leaves it unmodified, unless the price is not the one the open
// gave it, and "Nuovo" then asks nothing. A discount typed on the sheet
// changes the price: the offer waits for its save, also after another F3;
// so does an extra line the sheet keeps when it is left with "Annulla".
TEST_F(PriceStateAppTest, PricingAnUnchangedOfferMarksNothingModified)
{
    startProgram();
    for (int offer : {4, 25, 26, 27, 28}) {
        SCOPED_TRACE(offer);
        reopen(offer);
        ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
        ASSERT_FALSE(frame->document()->IsModified());
        // The price the open gave the unit, as the bar and the printout show it.
        const Currency opened = unit().m_price;
        for (int pass = 0; pass < 2; ++pass) {
            priceSheet();
            ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
            const bool newPrice = unit().m_price != opened;
            EXPECT_EQ(frame->document()->IsModified(), newPrice) << pass << " " << opened.toString().toStdString();
            EXPECT_EQ(frame->isWindowModified(), newPrice);
        }
        if (!frame->document()->IsModified()) {
            m_boxes.clear();
            answerWizard(false);
            command(32777);
            EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
            reopen(offer);
        }
        const Currency before = unit().m_price;
        priceSheet([](CDlgPrezzi &p) { qv::test::typeInto(p.discountEdit(), QStringLiteral("10")); });
        EXPECT_NE(unit().m_price, before);
        EXPECT_TRUE(frame->document()->IsModified());
        priceSheet();
        EXPECT_TRUE(frame->document()->IsModified());
        // Not kept: "No" to the question of the next open.
        m_boxes.clear();
        m_boxes.script(IDNO);
    }

    // An extra line added on the sheet, then "Annulla": the sheet keeps the
    // line and prices with it, so the offer waits for its save and "Nuovo"
    // asks the save question.
    reopen(4);
    ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
    ASSERT_FALSE(frame->document()->IsModified());
    const qsizetype lines = unit().m_extraPrezzi.size();
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        QTableWidget *grid = sheet.page()->grid();
        sheet.page()->findChild<QPushButton *>(QStringLiteral("1397"))->click();
        const int row = grid->rowCount() - 1;
        grid->item(row, 0)->setText(QStringLiteral("Trasporto in cantiere"));
        grid->item(row, 1)->setText(QStringLiteral("250"));
        grid->item(row, 2)->setText(QStringLiteral("1"));
        sheet.cancelButton()->click();
        return sheet.result();
    };
    command(32778);
    ASSERT_EQ(unit().m_extraPrezzi.size(), lines + 1);
    EXPECT_EQ(unit().m_extraPrezzi.last().descrizione, QStringLiteral("Trasporto in cantiere"));
    EXPECT_TRUE(frame->document()->IsModified());
    m_boxes.clear();
    m_boxes.script(IDCANCEL);
    command(32777);
    EXPECT_EQ(m_boxes.texts(), QStringList{InterfaceLanguage().GetText(130680)});
    EXPECT_EQ(unit().IDOffer, 4);
}

} // namespace

namespace {

// An extra price line whose cells the sheet reads only in part ("1500,50"
// is 1500, "1e9" is 1): priced with what was read, the grid shows it, and
// the user is told which cells gave which value.
TEST_F(PriceStateAppTest, AnExtraLineReadInPartSaysWhatItTook)
{
    startProgram();
    reopen(4);
    ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
    priceSheet();
    const Currency before = unit().m_price;
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    QStringList shownCells;
    m_boxes.clear();
    priceSheet([&shownCells](CDlgPrezzi &p) {
        QTableWidget *grid = p.grid();
        p.findChild<QPushButton *>(QStringLiteral("1397"))->click();
        const int row = grid->rowCount() - 1;
        grid->item(row, 0)->setText(QStringLiteral("Trasporto in cantiere"));
        grid->item(row, 1)->setText(QStringLiteral("1500,50"));
        grid->item(row, 2)->setText(QStringLiteral("1e9"));
        p.recomputeButton()->click();
        shownCells << grid->item(row, 1)->text() << grid->item(row, 2)->text();
    });
    ASSERT_FALSE(unit().m_extraPrezzi.isEmpty());
    EXPECT_EQ(unit().m_extraPrezzi.last().prezzo, DoubleToCurrency(1500.0));
    EXPECT_DOUBLE_EQ(unit().m_extraPrezzi.last().quantita, 1.0);
    EXPECT_EQ(shownCells, (QStringList{QStringLiteral("1500.00"), QStringLiteral("1.00")}));
    // Told once, naming both cells.
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    const QString told = m_boxes.texts().first();
    EXPECT_TRUE(told.startsWith(InterfaceLanguage().GetText(3100136))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\u00ab1500,50\u00bb \u2192 1500.00"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\u00ab1e9\u00bb \u2192 1.00"))) << told.toStdString();
    // The price holds the line as read: 1 x 1,500.00 more (extra lines come
    // after the multipliers, and 2026-3 has no discount).
    EXPECT_EQ(unit().m_price, before + DoubleToCurrency(1500.0));
}

} // namespace
