// The printed values of prices, sheet-metal parts, sound, energy class and
// filters in the running program: a Pradel catalogue unit priced from its
// catalogue items and printed to PDF where the user's level may see prices
// and where it may not; the price-visibility gate; the codes of the unit's
// catalogue items, panel sound reduction and energy class against
// hand-worked values; a filter section's printed page.

#include "ProgramFixture.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "documents/PrintValueCodes.h"
#include "documents/PrnGridView.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/PriceVisibility.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/filters/FilterKinds.h"
#include "sections/framework/ui/BaseGrid.h"

#include "app/TabView.h"

#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using qv::test::RunningProgramTest;

using qv::test::pdfText;

// A label followed, on the same line, by its value.
bool labelled(const QString &text, const QString &label, const QString &value)
{
    return text.contains(QRegularExpression(QRegularExpression::escape(label) + QStringLiteral("[ \\t]+")
                                            + QRegularExpression::escape(value)));
}

class PrintedValuesTest : public RunningProgramTest {
protected:
    // The program on the sample installation; without the price right the
    // sample's option 1 (prices) is moved above every user level.
    void startProgram(bool priceRight = true)
    {
        start([priceRight](qv::test::Installation &i) {
            if (!priceRight)
                i.exec(QStringLiteral("macchine"),
                       {QStringLiteral("UPDATE [OPZIONI PER LIVELLO UTENTE] SET USERLEVEL = 9 WHERE CODOPZIONE = 1")});
        });
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/bmp/"));
        frame->openOutputFile = [](const QString &) {};
        PrintLanguage().Open(QStringLiteral("Italiano"));
        CPrnGridView::s_commonConnection = m_app->commonConnection();
    }
    // Pradel size 1 of two pipes as its size choice leaves the unit, priced
    // from its catalogue items: casing 180 + fan 420 + G4 filter 45 + cooling
    // coil 380 = 1025; x 1.122 (financial expenses 2 %, fixed profit 10 %) =
    // 1150.05 net; + 0.45 rounded to whole units: 1151.
    void pricedPradelUnit()
    {
        COffer &u = unit();
        u.SERIEMAC = 9;
        u.IDMacchina = 1;
        u.NumeroMacchina = 901;
        u.IDValuta = 11;
        u.cambio = 1.0;
        u.TIPOBATTERIA = 2;
        ASSERT_EQ(u.GetPrice(false), Currency(1151, 0));
        ASSERT_EQ(u.GetNetPrice(), Currency(1150, 500));
    }
    // "Stampa..." to PDF, the print-price box ticked where the sheet lets the
    // user tick it; the PDF's text.
    QString printToPdf()
    {
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            sheet.controlAs<QLineEdit>(1, 1014)->setText(QStringLiteral("Pradel"));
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
        const QString file = unit().m_fileOutput;
        EXPECT_TRUE(QFile::exists(file)) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        return pdfText(file);
    }
    // The unit's pages followed by the price summary of the printed units, as
    // a whole-offer print closes; the PDF's text.
    QString printWithPriceSummary()
    {
        CPrnGridView view;
        view.SetOffer(&unit());
        unit().m_printedUnits.clear();
        view.OnInitialUpdate();
        unit().FillOfferPrintout(&view, 0);
        view.AppendPriceSummary();
        const QString file = m_out.filePath(QStringLiteral("summary.pdf"));
        EXPECT_TRUE(view.WritePdf(file));
        return pdfText(file);
    }
    QString value(int code)
    {
        QString text = QStringLiteral("old");
        unit().GetPrintValue(0, QStringLiteral("/v%1").arg(code), text);
        return text;
    }
    QTemporaryDir m_out;
};

TEST_F(PrintedValuesTest, PricedCatalogueUnitPrintsItsPriceWhereTheLevelMaySeePrices)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    startProgram();
    pricedPradelUnit();
    const QString price = FormatCurrency(Currency(1151, 0));
    const QString net = QStringLiteral("€ ") + FormatCurrency(Currency(1150, 500));

    // The offer's terms carry the unit price (537) under its caption.
    const QString offer = printToPdf();
    ASSERT_TRUE(unit().m_bStampaPrezzi);
    EXPECT_TRUE(labelled(offer, PrintLanguage().GetText(105685), price)) << offer.toStdString();

    // The price summary line of the unit: its net price (515).
    const QString summary = printWithPriceSummary();
    ASSERT_EQ(unit().m_printedUnits.size(), 1);
    EXPECT_EQ(unit().m_printedUnits.first().prezzo, Currency(1150, 500));
    EXPECT_TRUE(summary.contains(net)) << summary.toStdString();

    // The same values through the codes: the line at the summary's cursor.
    unit().m_rigaPrezzoCorrente = 0;
    const struct {
        int code;
        QString text;
    } cases[] = {
        {537, price},
        {515, net},
        {530, net},
        {5518, QStringLiteral("€ ") + price},
        {29, QStringLiteral("€ ") + price + PrintLanguage().GetText(102570)},
        {514, QStringLiteral("1")},
        {516, net},                                         // 1 unit, no extra price line
        {5155, net},                                        // no discount: the list price is the net price
        {500, QStringLiteral("1")},
        {538, PrintLanguage().GetText(105685)},             // euro, no discount
    };
    for (const auto &c : cases)
        EXPECT_EQ(value(c.code), c.text) << c.code;
    unit().m_rigaPrezzoCorrente = -1;
    EXPECT_EQ(value(515), QString());   // no current line
}

TEST_F(PrintedValuesTest, AtALevelWithoutThePriceRightNoPriceIsPrinted)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    startProgram(false);
    pricedPradelUnit();
    const QString price = FormatCurrency(Currency(1151, 0));
    const QString net = FormatCurrency(Currency(1150, 500));

    const QString offer = printToPdf();
    EXPECT_FALSE(unit().m_bStampaPrezzi);   // the sheet offers no price print
    EXPECT_FALSE(offer.contains(price)) << offer.toStdString();
    EXPECT_FALSE(offer.contains(PrintLanguage().GetText(105685)));

    // Even with the print-price choice set, the level alone keeps every price out.
    unit().m_bStampaPrezzi = true;
    EXPECT_FALSE(qv::IsPriceVisible(unit()));
    EXPECT_FALSE(qv::IsPriceVisible(unit(), qv::PriceShownOn::Page));
    const QString summary = printWithPriceSummary();
    EXPECT_FALSE(summary.contains(net)) << summary.toStdString();
    EXPECT_FALSE(summary.contains(price));
    unit().m_rigaPrezzoCorrente = 0;
    unit().m_lamieraStampa = 0;
    for (int code : {29, 515, 516, 518, 530, 537, 538, 5155, 5360, 5513, 5515, 5518})
        EXPECT_EQ(value(code), QString()) << code;
    // What is no price still prints: the line's designation and count.
    EXPECT_EQ(value(514), QStringLiteral("1"));
}

TEST_F(PrintedValuesTest, ExtraPriceLinesOfTheSummaryLine)
{
    startProgram();
    // One extra price line of 2 x 50.00 on the Pradel unit: 1150.05 + 100.00
    // = 1250.05 net (no discount), 1251 rounded.
    unit().m_extraPrezzi = {ExtraPrezzo{QStringLiteral("Trasporto in cantiere"), Currency(50, 0), 2.0}};
    COffer &u = unit();
    u.SERIEMAC = 9;
    u.IDMacchina = 1;
    u.NumeroMacchina = 901;
    u.IDValuta = 11;
    u.cambio = 1.0;
    u.TIPOBATTERIA = 2;
    ASSERT_EQ(u.GetPrice(false), Currency(1251, 0));
    u.m_bStampaPrezzi = true;
    printWithPriceSummary();
    ASSERT_EQ(u.m_printedUnits.size(), 1);
    u.m_rigaPrezzoCorrente = 0;
    u.m_sottoRigaPrezzoCorrente = 0;
    const QString euro = QStringLiteral("€ ");
    const struct {
        int code;
        QString text;
    } cases[] = {
        {515, euro + FormatCurrency(Currency(1250, 500))},
        // The sample prints the extra lines apart (STAMPAEXTRAPREZZI 1): the
        // line total leaves their 50.00 out.
        {516, euro + FormatCurrency(Currency(1200, 500))},
        {612, QStringLiteral("Trasporto in cantiere")},
        {614, QStringLiteral("2")},
        {616, euro + FormatCurrency(Currency(100, 0))},
        {300, PrintLanguage().GetText(102370)},
        {301, QStringLiteral("Trasporto in cantiere")},
        {302, QString()},
        {1321, QStringLiteral("2")},
        {17111, PrintLanguage().GetText(17111)},
        {517, QStringLiteral("1")},
        {518, euro + FormatCurrency(Currency(1250, 500))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(value(c.code), c.text) << c.code;
    u.m_sottoRigaPrezzoCorrente = 1;   // past the unit's extra lines
    EXPECT_EQ(value(612), QString());
    EXPECT_EQ(value(616), QString());
}

TEST_F(PrintedValuesTest, OnePriceGateForPagesAndPrintouts)
{
    // The sample user holds the price right (option 1 at level 0): a page
    // shows prices, a printout only with the print-price choice.
    startProgram();
    const struct {
        bool printPrice;
        qv::PriceShownOn where;
        bool visible;
    } cases[] = {
        {true, qv::PriceShownOn::Printout, true},
        {false, qv::PriceShownOn::Printout, false},
        {false, qv::PriceShownOn::Page, true},
    };
    for (const auto &c : cases) {
        unit().m_bStampaPrezzi = c.printPrice;
        EXPECT_EQ(qv::IsPriceVisible(unit(), c.where), c.visible) << c.printPrice;
    }
}

TEST_F(PrintedValuesTest, CatalogueItemsAsSheetMetalParts)
{
    startProgram();
    pricedPradelUnit();
    unit().m_bStampaPrezzi = true;
    // The listed items of Pradel size 1, two pipes, in list order: casing,
    // fan, filter, cooling coil (the heating coil is not listed for two
    // pipes); each item's first text is its row's, its second the price
    // list's description, one piece each, and its name text in the print
    // language.
    const struct {
        int code;
        const char *text;
    } parts[] = {
        {155001, "PRICEGSMMAHU size 1"},   // no dash: the whole text
        {155002, "Struttura e pannellature"},
        {155003, "Casing and panels"},
        {155004, "FANSECTAHU size 1"},
        {155012, "Cooling coil"},
        {155010, "BATTERIAFREDDA size 1"},
        {155013, ""},                      // no fifth listed item
    };
    for (const auto &c : parts)
        EXPECT_EQ(value(c.code), QString::fromUtf8(c.text)) << c.code;
    // The middle field of a text with dashes.
    QString &second = unit().m_lamiere[0].testi39[1];
    for (const auto &[text, field] : {std::pair{"CAS-180-ZN", "180"}, std::pair{"CAS-180", "180"}, std::pair{"CAS", "CAS"}}) {
        second = QString::fromUtf8(text);
        EXPECT_EQ(value(155001), QString::fromUtf8(field)) << text;
    }
    // The part at the printout's cursor: the casing at 180.00; with a 10 %
    // discount 162.00 as a whole and per piece.
    unit().m_lamieraStampa = 0;
    EXPECT_EQ(value(5514), QStringLiteral("1"));
    EXPECT_EQ(value(5516), QStringLiteral("Casing and panels"));
    EXPECT_EQ(value(5512), QStringLiteral("Struttura e pannellature"));
    EXPECT_EQ(value(5515), QStringLiteral("€ ") + FormatCurrency(Currency(180, 0)));
    unit().Sconto = 10;
    EXPECT_EQ(value(5515), QStringLiteral("€ ") + FormatCurrency(Currency(162, 0)));
    EXPECT_EQ(value(5513), QStringLiteral("€ ") + FormatCurrency(Currency(162, 0)));
    EXPECT_EQ(value(529), QStringLiteral("10 %"));
    unit().m_lamieraStampa = int(unit().m_lamiere.size());
    EXPECT_EQ(value(5516), QString());   // past the end
}

TEST_F(PrintedValuesTest, SoundAndEnergyCodesOfTheStoredUnit)
{
    startProgram();
    // The gymnasium unit of offer 2026-3: panel 11 with polyurethane
    // (insulation kind 1), no fan.
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1);
    ASSERT_EQ(unit().SpessorePannelli, 11);
    ASSERT_EQ(unit().m_isolante0, 1);
    // Casing sound reduction, row of key 11 + 200: 14 18 23 28 32 35 37 38 dB.
    // Single value: 10 log10 of the sum of 10^((R - c) / 10) with c = 26.2,
    // 16.1, 8.6, 3.2, 0, -1.2, -1.1, 1.1: 42.415 -> 42.4 -> "42".
    const char *bands[] = {"14", "18", "23", "28", "32", "35", "37", "38"};
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(value(676 + b), QString::fromLatin1(bands[b])) << 676 + b;
    EXPECT_EQ(value(684), QStringLiteral("42"));
    // A unit without fans is silent: no band and no total is printed.
    unit().CalcolaRumore();
    for (int code : {631, 638, 647, 663, 670, 671, 675})
        EXPECT_EQ(value(code), QString()) << code;
    // Not classified (no fan): temperature 0, no class mode text.
    EXPECT_EQ(unit().CalcoloClasseEnergetica(), 6);
    EXPECT_EQ(value(56), QStringLiteral("0.00"));
    EXPECT_EQ(value(13161), QStringLiteral("0.0"));
    EXPECT_EQ(value(490), PrintLanguage().GetText(90796));
    EXPECT_EQ(value(1667), PrintLanguage().GetText(90152) + QStringLiteral(": 0.0 °C"));
    EXPECT_EQ(value(1555), QStringLiteral("//"));   // no supply fan
    EXPECT_EQ(value(9112), QStringLiteral("-"));
    EXPECT_EQ(value(9113), QString());               // no return branch
    EXPECT_EQ(value(9103), PrintLanguage().GetText(911102));
    EXPECT_EQ(value(9106), QStringLiteral("-"));
    // The Ecodesign reference filters: a bag filter of class accessory 15 and
    // a cell filter of 566, made for the question and destroyed.
    const int sections = unit().GetNumSezioni();
    EXPECT_EQ(value(9128), QStringLiteral("F7"));
    EXPECT_EQ(value(9129), QString());               // cell filter only with a return branch
    EXPECT_EQ(unit().GetNumSezioni(), sections);
}

TEST(PrintedSfp, ClassAndUnitOfTheSpecificFanPower)
{
    const struct {
        double s, um;
        const char *text;
    } cases[] = {
        {0.74, 1, "SFP2 0.74 kW/(m³/s)"},
        {0.74, 1000, "SFP2 740.00 W/(m³/s)"},
        {0.50, 1, "SFP1 0.50 kW/(m³/s)"},
        {1.25, 1, "SFP3 1.25 kW/(m³/s)"},
        {2.01, 1, "SFP5 2.01 kW/(m³/s)"},
        {0.0, 1, " 0.00 kW/(m³/s)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qv::SfpText(c.s, c.um), QString::fromUtf8(c.text)) << c.s << " " << c.um;
}

TEST_F(PrintedValuesTest, FilterPagePrintsItsClassesAndPressureDrops)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    startProgram();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1);
    // A cell filter inserted as the palette inserts it into the 6000 m3/h
    // unit of 1050 x 750 mm, its cells computed by the unit.
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(10) | (0xFFFFu << 16), 65000);
    auto *filter = dynamic_cast<CFiltriACella *>(unit().GetSezione(unit().GetNumSezioni() - 1));
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->CheckDimensioni(true));
    filter->GetPerditaCarico(0);
    const auto text = [](int id) { return PrintLanguage().GetText(id); };
    const auto drop = [&](int id, const QString &v) {
        QString t = text(id);
        t.replace(QStringLiteral("(V1)"), v);
        return t;
    };

    // G4 cells 48 mm deep: clean 45 x (6000 / 5600)^1.15 = 48.72 Pa, final
    // 150 Pa, design the mean 99.36 Pa; printed with the page's one decimal.
    QString pdf = printToPdf();
    EXPECT_TRUE(pdf.contains(text(168243))) << pdf.toStdString();
    EXPECT_TRUE(labelled(pdf, text(80240), QStringLiteral("G4")));
    EXPECT_TRUE(pdf.contains(drop(80210, QStringLiteral("48.7")))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(drop(80220, QStringLiteral("99.4"))));
    EXPECT_TRUE(pdf.contains(drop(80230, QStringLiteral("150.0"))));
    EXPECT_TRUE(labelled(pdf, text(91107), QStringLiteral("6000")));
    // The stored unit has not been priced: no price and no price caption.
    EXPECT_FALSE(pdf.contains(text(105685)));

    // M5 cells 98 mm deep behind a G4 prefilter: main clean 66.30, design
    // 108.15, final 150; prefilter clean 54.25, design 102.12, final 150.
    auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(unit().GetNumSezioni() - 1));
    auto *page = tabs ? qobject_cast<CFiltriView *>(tabs->GetTabView(0)) : nullptr;
    ASSERT_NE(page, nullptr);
    OptionValues.insert(QStringLiteral("TELAIOPREFILTRI48"), 48);
    for (const auto &[accessory, choice] : {std::pair{CFiltriACella::AccClasse, 566},
                                            std::pair{CFiltriACella::AccProfondita, 572},
                                            std::pair{CFiltriACella::AccPrefiltro, 745}}) {
        qv::SectionGridLogic &grid = page->Grid()->Logic();
        const int row = grid.FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        grid.SetCellValue(row, choice);
        grid.OnCommand(row, 1, 1);
    }
    ASSERT_TRUE(filter->CheckDimensioni(true));
    filter->GetPerditaCarico(0);
    pdf = printToPdf();
    EXPECT_TRUE(labelled(pdf, text(80240), QStringLiteral("M5"))) << pdf.toStdString();
    EXPECT_NEAR(filter->m_dpIniziale, 66.30, 0.01);
    EXPECT_NEAR(filter->m_dpProgetto, 108.15, 0.01);
    EXPECT_NEAR(filter->m_dpPreIniziale, 54.25, 0.01);
    EXPECT_NEAR(filter->m_dpPreProgetto, 102.12, 0.01);
    const auto d1 = [](double v) { return QString::asprintf("%.1f", v); };
    EXPECT_TRUE(pdf.contains(drop(80210, QStringLiteral("66.3 + ") + d1(filter->m_dpPreIniziale))));
    EXPECT_TRUE(pdf.contains(drop(80220, d1(filter->m_dpProgetto) + QStringLiteral(" + 102.1"))));
    EXPECT_TRUE(pdf.contains(drop(80230, QStringLiteral("150.0 + 150.0"))));
    QString pre = text(80238);
    pre.replace(QStringLiteral("(V1)"), QStringLiteral("102.1"))
        .replace(QStringLiteral("(V2)"), d1(filter->m_dpPreIniziale))
        .replace(QStringLiteral("(V3)"), QStringLiteral("150.0"));
    EXPECT_TRUE(pdf.contains(pre)) << pdf.toStdString();
    QString stage = text(90869);
    stage.replace(QStringLiteral("(V1)"), text(10290)).replace(QStringLiteral("(V2)"), text(130930));
    EXPECT_TRUE(pdf.contains(stage));
}

} // namespace
