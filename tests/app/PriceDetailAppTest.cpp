// The internal price detail ("Dettaglio prezzi") of the sample offer 2026-3
// in the running program: the gymnasium unit with its coil calculated, the
// command from the Unit menu, its preview and the preview's PDF button; the
// PDF and the text dump hold the casing lines and the price's build-up.

#include "GymnasiumFixture.h"
#include "support/FullDisk.h"
#include "OfferRoundTripFixture.h"

#include "app/FramePriceDetail.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/CasingPrice.h"
#include "offer/PriceDetail.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"

#include <QAction>
#include <QPrintPreviewDialog>

namespace {

class PriceDetailAppTest : public qv::test::GymnasiumTest {
protected:
    void calculateCoil()
    {
        openCoilPage();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(coil->IsCalcolata()) << boxes();
        QCoreApplication::processEvents();
    }
    void useSampleReports()
    {
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    }
    // "Dettaglio prezzi" from the Unit menu; in its preview the PDF button,
    // then the preview is closed. Answers the PDF written, if any.
    QString detailToPdf(bool *previewShown = nullptr)
    {
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        qv::test::whenModal<QPrintPreviewDialog>([previewShown](QPrintPreviewDialog *d) {
            if (previewShown)
                *previewShown = true;
            if (auto *pdf = d->findChild<QAction *>(QLatin1String(qv::kPriceDetailPdfAction)))
                pdf->trigger();
            d->reject();
        });
        command(32825);
        return written;
    }
    // The PDF's text in the order it is written, each row of the grid one
    // line (the detail's narrow columns mislead a layout reading).
    static QString pdfRows(const QString &file) { return qv::test::pdfText(file, qv::test::PdfLayout::Raw); }
    std::string boxes() const { return m_boxes.texts().join(QLatin1Char('|')).toStdString(); }
    static QString text(int id) { return InterfaceLanguage().GetText(id); }
};

TEST_F(PriceDetailAppTest, TheDetailOfTheGymnasiumUnitShowsItsCasingAndItsPriceInThePdfAndTheDump)
{
    openGymnasium();
    useSampleReports();
    calculateCoil();
    m_boxes.clear();
    bool previewShown = false;
    const QString pdf = detailToPdf(&previewShown);
    EXPECT_TRUE(previewShown);
    ASSERT_FALSE(pdf.isEmpty()) << boxes();
    COffer &u = unit();
    ASSERT_TRUE(u.HasPrice()) << boxes();
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("/UserADettaglioPrezzi.PDF"))) << pdf.toStdString();
    const qv::CasingTotals &T = qv::CasingTotalsOf(u);
    const QString sym = u.GetCurrencySymbol();

    // The lines that must show: the header, a profile and a panel type of
    // the module profile list, the base frame, the packing, the labour, the
    // multipliers and the final price.
    const QStringList lines{
        text(65000),
        u.sigla,
        text(167290) + QStringLiteral(" PRF40"),
        text(27360),
        text(26370),
        text(27410),
        FormatCurrencyWithSymbol(sym, T.packing),
        text(949021),
        FormatCurrencyWithSymbol(sym, T.labour),
        text(27387),
        text(27395),
        FormatCurrencyWithSymbol(sym, u.m_price),
    };
    const QString printed = pdfRows(pdf);
    for (const QString &line : lines)
        EXPECT_TRUE(printed.contains(line)) << line.toStdString() << " not in\n" << printed.toStdString();

    // The text dump of the offer (id 4) holds the same lines, one row a line
    // with tab-separated cells; the grid file was read once and is gone.
    const QString folder = qv::OfferDumpFolder();
    QFile dump(folder + QStringLiteral("4.txt"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly)) << dump.fileName().toStdString();
    const QString dumped = QString::fromUtf8(dump.readAll());
    for (const QString &line : lines)
        EXPECT_TRUE(dumped.contains(line)) << line.toStdString();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("4.ogl")));
    // The final price row: its label and the price in the amount column.
    bool finalRow = false;
    for (const QString &row : dumped.split(QLatin1Char('\n'))) {
        const QStringList cells = row.split(QLatin1Char('\t'));
        if (cells.size() >= 18 && cells.at(2) == text(27395))
            finalRow = cells.at(17) == FormatCurrencyWithSymbol(sym, u.m_price);
    }
    EXPECT_TRUE(finalRow) << dumped.toStdString();

    // A second detail gives the same price.
    const Currency first = u.m_price;
    ASSERT_FALSE(detailToPdf().isEmpty()) << boxes();
    EXPECT_EQ(u.m_price, first);
}

// The detail again on a disk that takes no more: its grid cannot be kept,
// so the detail stops with its one box ("Dettaglio non creato. Operazione
// annullata"), no PDF is opened and the PDF and the text dump of the first
// detail stay whole, no grid file cut short is left.
TEST_F(PriceDetailAppTest, ADetailOnADiskThatTakesNoMoreLeavesTheEarlierPdf)
{
    openGymnasium();
    useSampleReports();
    calculateCoil();
    const QString pdf = detailToPdf();
    ASSERT_FALSE(pdf.isEmpty()) << boxes();
    QFile before(pdf);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray earlier = before.readAll();
    before.close();
    // The text dump of the first detail, which the second must leave as it is.
    QFile dumpBefore(qv::OfferDumpFolder() + QStringLiteral("4.txt"));
    ASSERT_TRUE(dumpBefore.open(QIODevice::ReadOnly)) << dumpBefore.fileName().toStdString();
    const QByteArray earlierDump = dumpBefore.readAll();
    dumpBefore.close();
    m_boxes.clear();
    QString again;
    {
        qv::test::FullDisk full;
        ASSERT_TRUE(full.active());
        again = detailToPdf();
    }
    EXPECT_TRUE(again.isEmpty()) << again.toStdString();
    EXPECT_EQ(m_boxes.texts(), QStringList{text(949023)}) << boxes();
    QFile after(pdf);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == earlier);
    QFile dumpAfter(qv::OfferDumpFolder() + QStringLiteral("4.txt"));
    ASSERT_TRUE(dumpAfter.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dumpAfter.readAll() == earlierDump);
    EXPECT_FALSE(QFile::exists(qv::OfferDumpFolder() + QStringLiteral("4.ogl")));
}

TEST_F(PriceDetailAppTest, TheCoilsBlockShowsItsLabelsAndValuesInTheirOwnColumns)
{
    openGymnasium();
    useSampleReports();
    calculateCoil();
    ASSERT_FALSE(detailToPdf().isEmpty()) << boxes();
    ASSERT_GE(coil->m_aPrezzi.size(), 2);
    const QString sym = unit().GetCurrencySymbol();
    QFile dump(qv::OfferDumpFolder() + QStringLiteral("4.txt"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly)) << dump.fileName().toStdString();
    // Column 3 holds the label, column 18 the value: the coil's description,
    // its price and its number of coils, each in a row of its own.
    QMap<QString, QString> valueOf;
    const QString dumped = QString::fromUtf8(dump.readAll());
    for (const QString &row : dumped.split(QLatin1Char('\n'))) {
        const QStringList cells = row.split(QLatin1Char('\t'));
        if (cells.size() >= 3 && !cells.at(2).isEmpty())
            valueOf.insert(cells.at(2), cells.value(17));
    }
    const struct {
        int label;
        QString value;
    } rows[] = {
        {16000, coil->DescrizioneBatteria},
        {167420, FormatCurrencyWithSymbol(sym, coil->m_aPrezzi.at(1).prezzo)},
        {106020, QString::number(coil->NBatt)},
    };
    for (const auto &r : rows) {
        ASSERT_TRUE(valueOf.contains(text(r.label))) << r.label << "\n" << dumped.toStdString();
        EXPECT_EQ(valueOf.value(text(r.label)), r.value) << r.label;
    }
    EXPECT_FALSE(coil->DescrizioneBatteria.isEmpty());
}

TEST_F(PriceDetailAppTest, WithoutItsLayoutNoDetailIsShownAndTheUserIsTold)
{
    // A report folder without the detail layout.
    openGymnasium();
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"), m_inst->root() + QStringLiteral("/rpt/"));
    calculateCoil();
    m_boxes.clear();
    bool previewShown = false;
    EXPECT_TRUE(detailToPdf(&previewShown).isEmpty());
    EXPECT_FALSE(previewShown);
    const QString said = m_boxes.texts().join(QLatin1Char('|'));
    EXPECT_TRUE(said.contains(UserText(949023, QString()))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("emptydmp.ogl"))) << said.toStdString();
    EXPECT_FALSE(unit().HasPrice());
}

// A catalogue unit (Pradel) has its price from the catalogue: no detail,
// and the user is told so.
class CataloguePriceDetailAppTest : public qv::test::OfferRoundTripTest {};

TEST_F(CataloguePriceDetailAppTest, ACatalogueUnitHasNoPriceDetail)
{
    startProgram();
    calculatedPradelUnit();
    ASSERT_TRUE(unit().m_bCatalogo);
    m_boxes.clear();
    bool previewShown = false;
    qv::test::whenModal<QPrintPreviewDialog>([&previewShown](QPrintPreviewDialog *d) {
        previewShown = true;
        d->reject();
    });
    command(32825);
    EXPECT_FALSE(previewShown);
    const QString said = m_boxes.texts().join(QLatin1Char('|'));
    EXPECT_TRUE(said.contains(UserText(949024, QStringLiteral("No Price Detail for this AHU model")))) << said.toStdString();
}

TEST(PriceDetailNames, UnitLettersAndDumpFileNames)
{
    const QList<std::pair<int, const char *>> letters{{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {53, "AAA"}};
    for (const auto &[n, letter] : letters)
        EXPECT_EQ(qv::UnitLetter(n), QLatin1String(letter)) << n;
    COffer unit;
    unit.IDOffer = 1234;
    EXPECT_EQ(qv::GetOfferDumpFileName(unit, true), QStringLiteral("1234.ogl"));
    EXPECT_EQ(qv::GetOfferDumpFileName(unit, false), QStringLiteral("1234.txt"));
    unit.IDOffer = -1;
    EXPECT_EQ(qv::GetOfferDumpFileName(unit, true), QStringLiteral("offerdmp.ogl"));
    EXPECT_EQ(qv::GetOfferDumpFileName(unit, false), QStringLiteral("offerdmp.txt"));
}

} // namespace
