// The closing of the internal price detail on the sample offer 2026-3 in the
// running program: the energy-class rows on a page of their own for a
// certified selection, the page breaks kept through the dump, the detail as
// an RTF document from the preview, and the structure bill and price dump of
// the production views (command 32896).

#include "GymnasiumFixture.h"

#include "app/FramePriceDetail.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "documents/CustGridView.h"
#include "offer/PriceDetail.h"
#include "platform/Settings.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QTimer>

namespace {

class PriceDetailPagesAppTest : public qv::test::GymnasiumTest {
protected:
    void SetUp() override
    {
        GymnasiumTest::SetUp();
        ASSERT_TRUE(m_out.isValid());
    }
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
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("PDFPath"), m_out.path() + QStringLiteral("/PDF/"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("RTFPATH"), m_out.path() + QStringLiteral("/RTF/"));
    }
    // A command whose preview is answered with the given buttons (object
    // names of the preview's actions); the files written, in order.
    QStringList runWithPreview(int id, const QStringList &buttons, bool *previewShown = nullptr)
    {
        QStringList written;
        frame->openOutputFile = [&written](const QString &file) { written << file; };
        qv::test::whenModal<QPrintPreviewDialog>([previewShown, buttons](QPrintPreviewDialog *d) {
            if (previewShown)
                *previewShown = true;
            for (const QString &b : buttons)
                if (auto *a = d->findChild<QAction *>(b))
                    a->trigger();
            d->reject();
        });
        command(id);
        return written;
    }
    // The PDF's pages, each as its rows of text.
    static QStringList pdfPages(const QString &file)
    {
        const QString text = qv::test::pdfText(file, qv::test::PdfLayout::Raw);
        if (text.isEmpty())
            return {};
        QStringList pages = text.split(QLatin1Char('\f'));
        while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }
    static QString readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    std::string boxes() const { return m_boxes.texts().join(QLatin1Char('|')).toStdString(); }
    static QString text(int id) { return InterfaceLanguage().GetText(id); }
    static QString printText(int id) { return PrintLanguage().GetText(id); }

    QTemporaryDir m_out;
};

// A unit saved as a certified selection: after the final price a new page
// starts with the energy-class rows, whose values are those of the unit's
// rating; the dump's text copy holds them too.
TEST_F(PriceDetailPagesAppTest, ACertifiedUnitsDetailEndsWithItsEnergyClassOnAPageOfItsOwn)
{
    openGymnasium(QStringLiteral("UPDATE OFFERTE_RIGHE SET EUROVENT = 1 WHERE IDOFFER = 4"));
    ASSERT_NE(unit().EUROVENT, 0);
    useSampleReports();
    calculateCoil();
    m_boxes.clear();
    const QStringList files = runWithPreview(32825, {QLatin1String(qv::kPriceDetailPdfAction)});
    ASSERT_EQ(files.size(), 1) << boxes();
    COffer &u = unit();
    ASSERT_TRUE(u.HasPrice()) << boxes();

    const QStringList pages = pdfPages(files.first());
    ASSERT_GE(pages.size(), 2);
    int finalPage = -1, classPage = -1;
    for (int i = 0; i < pages.size(); ++i) {
        if (pages.at(i).contains(text(27395)))
            finalPage = i;
        if (pages.at(i).contains(printText(180000)))
            classPage = i;
    }
    ASSERT_GE(finalPage, 0);
    ASSERT_GE(classPage, 0) << pages.join(QStringLiteral("\n----\n")).toStdString();
    // The class rows start the page after the final price: nothing of the
    // cost summary shares their page.
    EXPECT_EQ(classPage, finalPage + 1);
    EXPECT_FALSE(pages.at(classPage).contains(text(27390)));
    EXPECT_FALSE(pages.at(classPage).contains(text(27395)));

    // The rows carry the rating the price computed.
    const QString classLine = QString(printText(180220)).replace(QStringLiteral("(V1)"), qv::EnergyClassLabel(u.m_energyClass));
    const QString dumped = readAll(qv::OfferDumpFolder() + QStringLiteral("4.txt"));
    const QStringList expected{
        printText(180000),
        printText(180020) + QLatin1Char('\t'),
        printText(180130),
        classLine,
        printText(180180),
    };
    for (const QString &line : expected)
        EXPECT_TRUE(dumped.contains(line)) << line.toStdString() << "\n" << dumped.toStdString();
    bool flowRow = false;
    for (const QString &row : dumped.split(QLatin1Char('\n'))) {
        const QStringList cells = row.split(QLatin1Char('\t'));
        if (cells.size() >= 18 && cells.at(2) == printText(180130))
            flowRow = cells.at(17) == QString::number(u.m_energyInputs[11], 'f', 2);
    }
    EXPECT_TRUE(flowRow);
    EXPECT_DOUBLE_EQ(u.m_energyInputs[11], RoundToDecimals(u.GetPortataAt(99) / 3600.0, 2));
    EXPECT_TRUE(pages.at(classPage).contains(classLine)) << pages.at(classPage).toStdString();
}

// Without the certification the detail has no class rows.
TEST_F(PriceDetailPagesAppTest, AnUncertifiedUnitsDetailHasNoEnergyClassRows)
{
    openGymnasium(QStringLiteral("UPDATE OFFERTE_RIGHE SET EUROVENT = 0 WHERE IDOFFER = 4"));
    useSampleReports();
    calculateCoil();
    const QStringList files = runWithPreview(32825, {QLatin1String(qv::kPriceDetailPdfAction)});
    ASSERT_EQ(files.size(), 1) << boxes();
    const QString dumped = readAll(qv::OfferDumpFolder() + QStringLiteral("4.txt"));
    EXPECT_TRUE(dumped.contains(text(27395)));
    EXPECT_FALSE(dumped.contains(printText(180000)));
    // The final price is the last row before the structure bill, which
    // closes the detail.
    QStringList rows = dumped.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    qsizetype bill = -1;
    for (qsizetype i = 0; i < rows.size() && bill < 0; ++i)
        if (rows.at(i).split(QLatin1Char('\t')).value(2) == text(70650))
            bill = i;
    ASSERT_GT(bill, 0) << dumped.toStdString();
    qsizetype before = bill - 1;
    while (before > 0 && rows.at(before).trimmed().isEmpty())
        --before;
    EXPECT_TRUE(rows.at(before).contains(text(27395))) << rows.at(before).toStdString();
}

// The preview's RTF button writes the same detail as an RTF document with
// the detail's own name in the RTF folder.
TEST_F(PriceDetailPagesAppTest, ThePreviewWritesTheDetailAsAnRtfDocument)
{
    openGymnasium(QStringLiteral("UPDATE OFFERTE_RIGHE SET EUROVENT = 1 WHERE IDOFFER = 4"));
    useSampleReports();
    calculateCoil();
    const QStringList files = runWithPreview(32825, {QLatin1String(qv::kPriceDetailRtfAction)});
    ASSERT_EQ(files.size(), 1) << boxes();
    EXPECT_EQ(files.first(), m_out.path() + QStringLiteral("/RTF/UserADettaglioPrezzi.RTF"));
    QFile f(files.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.trimmed().endsWith('}'));
    // Braces balance: a reader takes the whole document.
    int depth = 0;
    bool negative = false;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf.at(i) == '\\') {
            ++i;
            continue;
        }
        depth += rtf.at(i) == '{' ? 1 : rtf.at(i) == '}' ? -1 : 0;
        negative = negative || depth < 0;
    }
    EXPECT_EQ(depth, 0);
    EXPECT_FALSE(negative);
    // The final price, the unit and the page break before the class rows.
    EXPECT_TRUE(rtf.contains(unit().sigla.toLatin1()));
    EXPECT_TRUE(rtf.contains("\\page"));
    const QString price = FormatCurrency(unit().m_price);
    EXPECT_TRUE(rtf.contains(price.toLatin1())) << price.toStdString();
}

// The production views' structure bill and price dump: only in production
// mode; the titled layout in a preview, saved as the offer dump.
TEST_F(PriceDetailPagesAppTest, TheInternalDumpCommandPreviewsTheTitledDumpInProductionMode)
{
    openGymnasium();
    useSampleReports();
    bool previewShown = false;
    // Outside production mode the command is disabled, and does nothing even
    // when it is fired.
    frame->UpdateCommandStates();
    ASSERT_NE(frame->action(32896), nullptr);
    EXPECT_FALSE(frame->action(32896)->isEnabled());
    EXPECT_FALSE(frame->IsCommandEnabled(32896));
    qv::test::whenModal<QPrintPreviewDialog>([&previewShown](QPrintPreviewDialog *d) {
        previewShown = true;
        d->reject();
    });
    emit frame->action(32896)->triggered(false);
    EXPECT_FALSE(previewShown);
    // The unanswered wait goes, so that it cannot take the next preview.
    for (QTimer *t : QCoreApplication::instance()->findChildren<QTimer *>(QStringLiteral("qv_test_whenModal"))) {
        t->stop();
        t->deleteLater();
    }
    QCoreApplication::processEvents();
    // The production views are not part of the program: their mode is set as
    // they would set it.
    frame->unitState().productionView = true;
    EXPECT_TRUE(frame->IsCommandEnabled(32896));
    const QStringList files = runWithPreview(32896, {QLatin1String(qv::kPriceDetailPdfAction)}, &previewShown);
    EXPECT_TRUE(previewShown) << boxes();
    ASSERT_EQ(files.size(), 1);
    const QString dumped = readAll(qv::OfferDumpFolder() + QStringLiteral("4.txt"));
    EXPECT_TRUE(dumped.startsWith(QLatin1Char('\t') + text(65000))) << dumped.toStdString();
    EXPECT_FALSE(QFile::exists(qv::OfferDumpFolder() + QStringLiteral("4.ogl")));
    const QStringList pages = pdfPages(files.first());
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.first().contains(text(65000)));
    frame->unitState().productionView = false;
}

// A layout missing from the report folder: the command stops without a word.
TEST_F(PriceDetailPagesAppTest, TheInternalDumpCommandStopsQuietlyWithoutItsLayout)
{
    openGymnasium();
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"), m_inst->root() + QStringLiteral("/rpt/"));
    frame->unitState().productionView = true;
    m_boxes.clear();
    bool previewShown = false;
    runWithPreview(32896, {}, &previewShown);
    EXPECT_FALSE(previewShown);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes();
    frame->unitState().productionView = false;
}

} // namespace
