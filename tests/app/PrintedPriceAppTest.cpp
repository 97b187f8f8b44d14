// The printed price in the running program: with "Stampa prezzo" a priced
// unit prints its net price and a unit without a price says so, never
// nothing (the sample offer 2026-3 after F3 and with its labour rate gone
// from the price list; the Brenvik Duo 2026-45 after its fans were listed
// again or a fan row's click dropped its price). "Stampa prezzo" and "Stampa
// diagramma" are kept with the offer: saved, opened again and carried into a
// new revision; a new offer from a template starts from a new offer's; the
// whole-offer print leaves its choices and the open unit's changes to the
// save. The sample offer 2026-3 prices on the PostgreSQL server as on the
// SQLite files, its price codes and sheet part codes found whatever their
// case.

#include "OfferRoundTripFixture.h"
#include "PgInstallation.h"

#include "core/Language.h"
#include "documents/ui/DlgStampaTutti.h"
#include "offer/ui/DlgNumeroRevisione.h"

namespace {

using qv::test::whenModal;

constexpr int kSampleOffer = 4;      // 2026-3, Brenvik M, "Palestra comunale"
constexpr int kTreatedOffer = 3;     // 2026-2, Brenvik M with its treatments calculated
constexpr int kDuoOffer = 25;        // 2026-45, Brenvik Duo
constexpr int kTwoUnitOffer = 31;    // 2026-31, two Brenvik M units

const QString kNotPriced = QStringLiteral("Prezzo non calcolato");
const QString kNotPricedEnglish = QStringLiteral("Price not calculated");
// A price list that cannot price the unit.
constexpr const char *kNoLabourRate = "DELETE FROM PREZZI WHERE CODINTERNO = 'MDP'";

class PrintedPriceAppTest : public qv::test::OfferRoundTripTest {
protected:
    void open(int idOffer)
    {
        m_boxes.script(IDNO);
        frame->chooseOffer = [idOffer](int *row) {
            *row = -1;
            return idOffer;
        };
        command(32775);
        ASSERT_EQ(unit().IDOffer, idOffer) << boxes().toStdString();
    }
    // "Stampa..." to PDF with the two boxes as given; what the sheet showed
    // them as when it opened; the PDF's text.
    struct Printed {
        bool priceShown = false, diagramShown = false, diagramEnabled = false;
        QString text;
    };
    Printed printWith(bool price, bool diagram, const std::function<void(CInfoOfferSheet &)> &alsoOnSheet = {})
    {
        Printed p;
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runInfoSheet = [&](CInfoOfferSheet &sheet) {
            auto *priceBox = sheet.controlAs<QCheckBox>(1, 1170);
            auto *diagramBox = sheet.controlAs<QCheckBox>(1, 1173);
            p.priceShown = priceBox->isChecked();
            p.diagramShown = diagramBox->isChecked();
            p.diagramEnabled = diagramBox->isEnabled();
            if (priceBox->isChecked() != price)
                QTest::mouseClick(priceBox, Qt::LeftButton, {}, QPoint(4, priceBox->height() / 2));
            if (diagramBox->isEnabled() && diagramBox->isChecked() != diagram)
                QTest::mouseClick(diagramBox, Qt::LeftButton, {}, QPoint(4, diagramBox->height() / 2));
            if (alsoOnSheet)
                alsoOnSheet(sheet);
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        {
            qv::test::ReplacePrintedFiles printAgain;
            command(32823);
        }
        // Nothing is left pointing at this call's own values.
        frame->openOutputFile = [](const QString &) {};
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            sheet.reject();
            return int(QDialog::Rejected);
        };
        EXPECT_FALSE(written.isEmpty()) << boxes().toStdString();
        p.text = qv::test::pdfText(written);
        return p;
    }
    // The printed caption of the net price and its amount, on one line.
    static QString priceLine(const QString &text, bool english = false)
    {
        static const QRegularExpression italian(QStringLiteral("Prezzo netto \\(EURO\\) +([0-9,.]+)"));
        static const QRegularExpression inEnglish(QStringLiteral("Net price \\(EURO\\) +([0-9,.]+)"));
        const QRegularExpressionMatch m = (english ? inEnglish : italian).match(text);
        return m.hasMatch() ? m.captured(1) : QString();
    }
    QVariant stored(const char *column, int idOffer)
    {
        return value(QStringLiteral("SELECT %1 FROM OFFERTE WHERE IDOffer = %2").arg(QLatin1String(column)).arg(idOffer));
    }
    // The fan page of the unit's first fan: Calcolo, then the first row
    // clicked when `choose`.
    void fanPage(bool choose)
    {
        CBaseSect *fan = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (!fan && s->m_nTipo == 21)
                fan = s;
        ASSERT_NE(fan, nullptr);
        showSection(fan);
        auto *page = pageOf<CVentilView>(fan);
        ASSERT_NE(page, nullptr);
        page->ComputeButton()->click();
        ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
        if (choose)
            page->Results()->cellClicked(0, CVentilView::ColDescr);
    }
};

// What the user does after F3 and before "Stampa..." with "Stampa prezzo"
// ticked, and whether the unit then has a price to print.
enum class Before { Nothing, FanRowClicked, FanListed };
struct PrintCase {
    const char *name;
    int offer;
    const char *priceList;             // a change of the price list, or none
    Before before;
    bool priced;
    bool english = false;              // printed in English
};

class PrintedPriceCases : public PrintedPriceAppTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(PrintedPriceCases, APricedUnitPrintsItsPriceAndAnUnpricedOneSaysSo)
{
    const PrintCase &c = GetParam();
    qv::test::useSampleFolders();
    start([&c](qv::test::Installation &inst) {
        ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
        if (*c.priceList)
            inst.exec(QStringLiteral("prezzi"), {QLatin1String(c.priceList)});
    });
    frame->show();
    open(c.offer);
    // F3 as the user sees it on the price sheet.
    price();
    const QString f3 = FormatCurrency(unit().m_price);
    EXPECT_EQ(unit().HasPrice(), c.priced) << boxes().toStdString();
    if (c.before != Before::Nothing) {
        // The fan page's Calcolo, and the click on a fan row, drop the
        // price; the fan keeps its selection until another row is chosen.
        fanPage(c.before == Before::FanRowClicked);
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(unit().HasPrice());
    }

    m_boxes.clear();
    const Printed printed = printWith(true, false, [&c](CInfoOfferSheet &sheet) {
        if (c.english) {
            auto *language = sheet.findChild<QComboBox *>(QStringLiteral("1023"));
            language->setCurrentIndex(language->findText(QStringLiteral("English")));
        }
    });
    EXPECT_TRUE(printed.priceShown);
    const QString amount = priceLine(printed.text, c.english);
    const QString notPriced = c.english ? kNotPricedEnglish : kNotPriced;
    if (c.priced) {
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        // The amount printed is the unit's price, as F3 gave it.
        EXPECT_EQ(amount, FormatCurrency(unit().m_price)) << printed.text.toStdString();
        EXPECT_EQ(amount, f3);
        EXPECT_FALSE(printed.text.contains(notPriced)) << printed.text.toStdString();
    } else {
        EXPECT_FALSE(unit().HasPrice());
        EXPECT_TRUE(amount.isEmpty()) << printed.text.toStdString();
        EXPECT_TRUE(printed.text.contains(notPriced)) << printed.text.toStdString();
        EXPECT_FALSE(printed.text.contains(QStringLiteral("-1.0"))) << printed.text.toStdString();
    }

    // Without "Stampa prezzo" neither line is printed.
    const Printed plain = printWith(false, false);
    for (bool english : {false, true})
        EXPECT_TRUE(priceLine(plain.text, english).isEmpty()) << plain.text.toStdString();
    EXPECT_FALSE(plain.text.contains(kNotPriced)) << plain.text.toStdString();
    EXPECT_FALSE(plain.text.contains(kNotPricedEnglish)) << plain.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Units, PrintedPriceCases,
    ::testing::Values(PrintCase{"Sample2026_3AfterF3", kSampleOffer, "", Before::Nothing, true},
                      PrintCase{"Sample2026_3WithoutLabourRate", kSampleOffer, kNoLabourRate, Before::Nothing, false},
                      PrintCase{"Sample2026_3AfterF3InEnglish", kSampleOffer, "", Before::Nothing, true, true},
                      PrintCase{"Sample2026_3WithoutLabourRateInEnglish", kSampleOffer, kNoLabourRate, Before::Nothing, false,
                                true},
                      PrintCase{"DuoAfterAFanRowClick", kDuoOffer, "", Before::FanRowClicked, true},
                      PrintCase{"DuoListingItsFansAgain", kDuoOffer, "", Before::FanListed, true}),
    [](const ::testing::TestParamInfo<PrintCase> &i) { return std::string(i.param.name); });

// "Stampa prezzo" and "Stampa diagramma" as the print sheet leaves them are
// the offer's: the offer waits for its save, keeps them when saved and
// opened again, and gives them to its new revision.
TEST_F(PrintedPriceAppTest, ThePrintChoicesAreKeptWithTheOffer)
{
    startProgram();
    open(kTreatedOffer);
    // A sample offer holds no choice: prices printed, no chart.
    EXPECT_TRUE(stored("STAMPAPREZZI", kTreatedOffer).isNull());
    frame->document()->SetModifiedFlag(false);
    Printed p = printWith(false, true);
    EXPECT_TRUE(p.priceShown);
    EXPECT_FALSE(p.diagramShown);
    ASSERT_TRUE(p.diagramEnabled);
    EXPECT_TRUE(priceLine(p.text).isEmpty()) << p.text.toStdString();
    EXPECT_TRUE(frame->document()->IsModified());
    save();
    EXPECT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    EXPECT_EQ(stored("STAMPAPREZZI", kTreatedOffer).toString(), QStringLiteral("0"));
    EXPECT_EQ(stored("STAMPADIAGRAMMA", kTreatedOffer).toInt(), 1);

    // Opened again after another offer: the sheet shows the offer's choices,
    // and the printout has no price.
    open(kSampleOffer);
    open(kTreatedOffer);
    p = printWith(false, true);
    EXPECT_FALSE(p.priceShown);
    EXPECT_TRUE(p.diagramShown);
    EXPECT_TRUE(priceLine(p.text).isEmpty()) << p.text.toStdString();
    EXPECT_FALSE(frame->document()->IsModified());

    // "Nuova revisione": the new offer has them too.
    frame->document()->SetModifiedFlag(false);
    bool asked = false;
    whenModal<CDlgNumeroRevisione>([&asked](CDlgNumeroRevisione *d) {
        asked = true;
        d->revisionEdit()->selectAll();
        QTest::keyClick(d->revisionEdit(), Qt::Key_Delete);
        QTest::keyClicks(d->revisionEdit(), QStringLiteral("B"));
        d->okButton()->click();
    });
    command(32901);
    ASSERT_TRUE(asked);
    const int revision = unit().IDOffer;
    ASSERT_NE(revision, kTreatedOffer) << boxes().toStdString();
    EXPECT_EQ(stored("STAMPAPREZZI", revision).toString(), QStringLiteral("0"));
    EXPECT_EQ(stored("STAMPADIAGRAMMA", revision).toInt(), 1);
    p = printWith(true, false);
    EXPECT_FALSE(p.priceShown);
    EXPECT_TRUE(p.diagramShown);
    // Ticked again there: the price is printed and, once saved, kept.
    EXPECT_FALSE(priceLine(p.text).isEmpty()) << p.text.toStdString();
    save();
    EXPECT_EQ(stored("STAMPAPREZZI", revision).toInt(), 1);
    EXPECT_EQ(stored("STAMPADIAGRAMMA", revision).toString(), QStringLiteral("0"));
    open(kTreatedOffer);
    open(revision);
    p = printWith(true, false);
    EXPECT_TRUE(p.priceShown);
    EXPECT_FALSE(p.diagramShown);
    // The offer it came from keeps its own.
    EXPECT_EQ(stored("STAMPAPREZZI", kTreatedOffer).toString(), QStringLiteral("0"));

    // A new offer from a template starts from a new offer's choices, not
    // from the offer open before nor from the template's: its sections not
    // calculated yet, it prints that it has no price.
    open(kTreatedOffer);
    bool seen = false;
    qv::test::answerTemplateDialog(QStringLiteral("Brenvik M mandata e ripresa"), QStringLiteral("12000"),
                                   QStringLiteral("7"), &seen);
    command(32866);
    ASSERT_TRUE(seen);
    ASSERT_EQ(unit().IDOffer, -1);
    // The new unit waits for its save; the print with the new offer's own
    // choices changes nothing of that.
    EXPECT_TRUE(frame->document()->IsModified());
    p = printWith(true, false);
    EXPECT_TRUE(p.priceShown);
    EXPECT_FALSE(p.diagramShown);
    EXPECT_TRUE(frame->document()->IsModified());
    EXPECT_TRUE(p.text.contains(kNotPriced)) << p.text.toStdString();
}

// "Stampa offerta completa" leaves to the save what waits for it: the
// dialog's "Stampa prezzi" of an offer of two units, and the changes of the
// open unit of a one-unit offer, which the print does not load again.
TEST_F(PrintedPriceAppTest, TheWholeOfferPrintLeavesItsChoicesAndTheUnitsChangesToTheSave)
{
    startProgram();
    QString written;
    const auto printAll = [this, &written](bool prices) {
        written.clear();
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runPrintAllDialog = [prices](CDlgStampaTutti &d) {
            d.controlAs<QCheckBox>(1170)->setChecked(prices);
            d.controlAs<QCheckBox>(1171)->setChecked(false);
            d.controlAs<QCheckBox>(1169)->setChecked(true);
            d.accept();
            return d.result();
        };
        qv::test::ReplacePrintedFiles printAgain;
        command(32831);
    };
    open(kTwoUnitOffer);
    ASSERT_EQ(unit().m_righeOfferta.size(), 2);
    ASSERT_FALSE(frame->document()->IsModified());
    printAll(false);
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    EXPECT_TRUE(priceLine(qv::test::pdfText(written)).isEmpty());
    EXPECT_FALSE(unit().m_bStampaPrezzi);
    EXPECT_TRUE(frame->document()->IsModified());
    // The open unit is back as opening it leaves it: priced, to be saved.
    EXPECT_TRUE(unit().HasPrice());
    save();
    EXPECT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    EXPECT_EQ(stored("STAMPAPREZZI", kTwoUnitOffer).toString(), QStringLiteral("0")) << boxes().toStdString();

    // A reference typed on the print sheet of a one-unit offer waits for the
    // save, also after the whole offer is printed.
    open(kSampleOffer);
    printWith(true, false, [](CInfoOfferSheet &sheet) {
        qv::test::typeInto(sheet.controlAs<QLineEdit>(1, 1011), QStringLiteral("Palestra comunale lotto 2"));
    });
    ASSERT_TRUE(frame->document()->IsModified());
    ASSERT_FALSE(unit().m_righeOfferta.isEmpty());
    printAll(true);
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    EXPECT_FALSE(priceLine(qv::test::pdfText(written)).isEmpty());
    EXPECT_TRUE(frame->document()->IsModified());
    EXPECT_EQ(unit().Riferimento, QStringLiteral("Palestra comunale lotto 2"));
    save();
    EXPECT_EQ(value(QStringLiteral("SELECT Riferimento FROM OFFERTE WHERE IDOffer = %1").arg(kSampleOffer)).toString(),
              QStringLiteral("Palestra comunale lotto 2"));
}

// 2026-3 priced by F3 on the SQLite files, then on the same installation
// made on the PostgreSQL server: the same price on the price sheet and on the
// printout; and so again with every price code of the price list spelt in
// small letters, on either engine. A sheet part's code prefix is found
// whatever its case on both.
TEST_F(PrintedPriceAppTest, TheSampleOfferPricesOnTheServerAsOnTheFiles)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    qv::test::SuiteServer server;
    QString error;
    ASSERT_TRUE(server.start(error)) << error.toStdString();

    struct Seen {
        Currency price;
        QString sheet, printed;
        QStringList parts;
    };
    const auto priceOn = [&](bool onServer, bool smallLetters) {
        if (m_app) {
            // The program before ends as a user ends it.
            if (m_app->document())
                m_app->document()->SetModifiedFlag(false);
            m_app->ExitInstance();
            m_app.reset();
            frame = nullptr;
            m_inst.reset();
            ResetOptionStore();
        }
        qv::test::useSampleFolders();
        start([&](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            const QString lower = QStringLiteral("UPDATE PREZZI SET CODINTERNO = LOWER(CODINTERNO)");
            if (onServer) {
                QString failed;
                ASSERT_TRUE(qv::test::serveFromServer(inst, *server.server(), QStringLiteral("printedprice"), failed))
                    << failed.toStdString();
                if (smallLetters)
                    qv::test::execOnServer(*server.server(), QStringLiteral("printedprice"), QStringLiteral("prezzi"), {lower});
            } else if (smallLetters) {
                inst.exec(QStringLiteral("prezzi"), {lower});
            }
        });
        frame->show();
        open(kSampleOffer);
        Seen seen;
        frame->runPriceSheet = [&seen](CDlgPrezziSheet &sheet) {
            seen.sheet = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        m_boxes.clear();
        command(32778);
        seen.price = unit().m_price;
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        seen.printed = priceLine(printWith(true, false).text);
        // A sheet part found by its code's prefix, the case aside.
        QList<CQuotaLamiera> parts;
        unit().CalcLamieratiSezione(nullptr, 24, true, QStringLiteral("plnT"), &parts);
        for (const CQuotaLamiera &part : std::as_const(parts))
            seen.parts << part.nome;
        return seen;
    };
    const Seen files = priceOn(false, false);
    ASSERT_GT(files.price, Currency()) << boxes().toStdString();
    EXPECT_EQ(files.printed, FormatCurrency(files.price));
    EXPECT_TRUE(files.sheet.contains(FormatCurrency(files.price))) << files.sheet.toStdString();
    EXPECT_EQ(files.parts, QStringList{QStringLiteral("PLNTRAVERSO")});
    for (const auto &[onServer, smallLetters] : {std::pair{true, false}, std::pair{true, true}, std::pair{false, true}}) {
        const Seen other = priceOn(onServer, smallLetters);
        EXPECT_EQ(other.price, files.price) << onServer << smallLetters;
        EXPECT_EQ(other.sheet, files.sheet) << onServer << smallLetters;
        EXPECT_EQ(other.printed, files.printed) << onServer << smallLetters;
        EXPECT_EQ(other.parts, files.parts) << onServer << smallLetters;
    }
    for (const qv::test::PgServer::Error &e : server.server()->checkRefusedStatements())
        ADD_FAILURE() << "the server refused: " << e.message.toStdString() << "\n    " << e.statement.toStdString();
}

} // namespace
