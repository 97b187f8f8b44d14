// A print template is parsed once and its layout kept while its file is
// unchanged: a template another program (or the user's editor) changed
// between two prints of the gymnasium unit 2026-3 is the one the second
// print prints. The installation's report folder is its own copy of the
// sample's; the inspection page's title cell ("/t", the section's name) is
// made the plain text "Ispezione rinnovata" between the prints.

#include "ProgramFixture.h"

#include "documents/ui/InfoOfferSheet.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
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
};

TEST_F(ChangedTemplatePrintAppTest, ATemplateChangedBetweenTwoPrintsPrintsAsChanged)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    start();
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

} // namespace
