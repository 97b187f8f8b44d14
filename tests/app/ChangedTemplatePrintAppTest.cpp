// A print template is parsed once and its layout kept while its file is
// unchanged: a template another program (or the user's editor) changed
// between two prints of the gymnasium unit 2026-3 is the one the second
// print prints. The installation's report folder is its own copy of the
// sample's; the inspection page's title cell ("/t", the section's name) is
// made the plain text "Ispezione rinnovata" between the prints. The same
// for "Stampa tutte le macchine", which looks at each template once for all
// its units: a template changed, added to the variant folder EXTRARPT or
// taken from it between two such prints is the one the next one prints.

#include "ProgramFixture.h"

#include "documents/ui/DlgStampaTutti.h"
#include "documents/ui/InfoOfferSheet.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

namespace {

using qv::test::RunningProgramTest;

class ChangedTemplatePrintAppTest : public RunningProgramTest {
protected:
    QString m_rpt;
    // "Stampa..." to PDF; the PDF's text.
    QString printToPdf()
    {
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        const QString file = qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\"))
                             + QStringLiteral("User2026-3UTA palestra.PDF");
        QFile::remove(file);
        command(32823);
        return QFile::exists(file) ? qv::test::pdfText(file) : QString();
    }
    // "Stampa tutte le macchine" of the open unit's row to PDF; the PDF's text.
    QString printAllToPdf()
    {
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runPrintAllDialog = [](CDlgStampaTutti &d) {
            d.controlAs<QCheckBox>(1169)->setChecked(true);
            d.controlAs<QComboBox>(1025)->setCurrentIndex(0);
            d.controlAs<QComboBox>(1026)->setCurrentIndex(0);
            d.accept();
            return d.result();
        };
        command(32831);
        const QString text = written.isEmpty() || !QFile::exists(written) ? QString() : qv::test::pdfText(written);
        QFile::remove(written);
        return text;
    }
    // The installation's own report folder, a copy of the sample's; the
    // coil library beside the program (the print of all units prices each).
    void useOwnReports()
    {
        start([](qv::test::Installation &inst) { ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst)); });
        m_rpt = m_inst->root() + QStringLiteral("/rpt/");
        const QDir sample(qv::test::sampleDataRoot() + QStringLiteral("/rpt"));
        ASSERT_TRUE(QDir().mkpath(m_rpt));
        for (const QString &name : sample.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(sample.filePath(name), m_rpt + name)) << name.toStdString();
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"), m_rpt);
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/bmp/"));
        frame->OnOpenOfferById(4);
        ASSERT_EQ(unit().GetNumSezioni(), 5);
    }
    // The inspection page's layout with its title cell made the text title,
    // written as the file name of the report folder.
    void writeInspectionPage(const QString &name, const char *title)
    {
        QFile sample(qv::test::sampleDataRoot() + QStringLiteral("/rpt/Ispezione.json"));
        ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
        QByteArray layout = sample.readAll();
        ASSERT_TRUE(layout.contains("\"text\": \"/t\""));
        layout.replace("\"text\": \"/t\"", QByteArray("\"text\": \"") + title + '"');
        QFile page(m_rpt + name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(page).absolutePath()));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(page.write(layout), layout.size());
    }
};

TEST_F(ChangedTemplatePrintAppTest, ATemplateChangedBetweenTwoPrintsPrintsAsChanged)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    ASSERT_NO_FATAL_FAILURE(useOwnReports());
    frame->openOutputFile = [](const QString &) {};

    const QString before = printToPdf();
    ASSERT_FALSE(before.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(before.contains(QStringLiteral("Ispezione rinnovata")));

    QFile page(m_rpt + QStringLiteral("Ispezione.json"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    QByteArray layout = page.readAll();
    page.close();
    ASSERT_TRUE(layout.contains("\"text\": \"/t\""));
    layout.replace("\"text\": \"/t\"", "\"text\": \"Ispezione rinnovata\"");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(page.write(layout), layout.size());
    page.close();

    const QString after = printToPdf();
    ASSERT_FALSE(after.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    // The unit's two inspection sections each print their page's title.
    EXPECT_EQ(after.count(QStringLiteral("Ispezione rinnovata")), 2) << after.toStdString();
}

// The unit's two inspection sections each print their page's title: the
// installation's own page, then the variant folder's, then the own again.
TEST_F(ChangedTemplatePrintAppTest, ATemplateChangedAddedOrTakenAwayBetweenTwoPrintsOfAllUnitsPrintsAsItIsNow)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    useOwnReports();
    const QString variant = QStringLiteral("EXTRARPT/Ispezione.json");
    struct Step {
        const char *what;
        std::function<void()> change;
        int renewed, ofVariant; // the times each title is printed
    };
    const Step steps[] = {
        {"as shipped", [] {}, 0, 0},
        {"own page changed", [&] { writeInspectionPage(QStringLiteral("Ispezione.json"), "Ispezione rinnovata"); }, 2, 0},
        {"variant added", [&] { writeInspectionPage(variant, "Ispezione di variante"); }, 0, 2},
        {"variant taken away", [&] { ASSERT_TRUE(QFile::remove(m_rpt + variant)); }, 2, 0},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        m_boxes.clear();
        const QString text = printAllToPdf();
        ASSERT_FALSE(text.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Ispezione rinnovata")), step.renewed);
        EXPECT_EQ(text.count(QStringLiteral("Ispezione di variante")), step.ofVariant);
    }
}

// The logo of the first page ("/bLOGOSTAMPA1": the picture folder's
// logoPrn.bmp) replaced by another of the same size between two prints: the
// second print shows the new one. The logo is magenta, then yellow; the
// first page (pdftoppm, 50 dpi) is counted for pixels of each colour.
TEST_F(ChangedTemplatePrintAppTest, ALogoReplacedBetweenTwoPrintsPrintsAsReplaced)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    ASSERT_NO_FATAL_FAILURE(useOwnReports());
    const QString bmp = m_inst->root() + QStringLiteral("/bmp/");
    const QDir sample(qv::test::sampleDataRoot() + QStringLiteral("/bmp"));
    ASSERT_TRUE(QDir().mkpath(bmp));
    for (const QString &name : sample.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(sample.filePath(name), bmp + name)) << name.toStdString();
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"), bmp);
    const auto colours = [](const QImage &page) {
        int magenta = 0, yellow = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                const bool high[3] = {c.red() > 220, c.green() > 220, c.blue() > 220};
                const bool low[3] = {c.red() < 35, c.green() < 35, c.blue() < 35};
                magenta += high[0] && low[1] && high[2];
                yellow += high[0] && high[1] && low[2];
            }
        return std::make_pair(magenta, yellow);
    };
    const QString pdf = qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\"))
                        + QStringLiteral("User2026-3UTA palestra.PDF");
    std::pair<int, int> before, after;
    for (const auto &[colour, counts] : {std::pair<QColor, std::pair<int, int> *>{QColor(255, 0, 255), &before},
                                         std::pair<QColor, std::pair<int, int> *>{QColor(255, 255, 0), &after}}) {
        QImage logo(120, 60, QImage::Format_RGB32);
        logo.fill(colour);
        ASSERT_TRUE(logo.save(bmp + QStringLiteral("logoPrn.bmp"), "BMP"));
        ASSERT_FALSE(printToPdf().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        const QImage page = qv::test::pdfPage(pdf, 1);
        ASSERT_FALSE(page.isNull());
        *counts = colours(page);
    }
    EXPECT_GT(before.first, 20);
    EXPECT_EQ(before.second, 0);
    EXPECT_EQ(after.first, 0);
    EXPECT_EQ(after.second, before.first);
}

} // namespace
