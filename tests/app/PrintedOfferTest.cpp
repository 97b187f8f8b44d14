// The printed offer as the user gets it, read back by independent readers
// (pdftotext, pdftoppm, unrtf): a Pradel unit with coil, fan, heater, mixing
// boxes and filter, priced, prints every section's page with its values, the
// subject, the fan graph when it is asked for and the agreed price; the RTF
// has the PDF's pages and a footer with the offer's number and date; what a
// user types prints as typed; working files of a print live in a private
// folder; output names are made safe; an unsaved offer is labelled so and a
// print never replaces a file without asking; a missing template is named;
// long texts wrap; the printed drawing is the screen's.

#include "PradelRoadFixture.h"
#include "support/FullDisk.h"

#include "app/InfoBar.h"
#include "app/SelSectionView.h"
#include "app/TabView.h"
#include "app/UnitView.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/TemplateFallback.h"
#include "core/NumberText.h"
#include "core/ui/DAOCombo.h"
#include "app/DlgStart.h"
#include "documents/PrintValueCodes.h"
#include "offer/ChartPoints.h"
#include "documents/PrnGridView.h"
#include "documents/UnitDrawing.h"
#include "documents/ui/DlgStampaTutti.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"
#include "wizard/AccessoriDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <tuple>
#include <QTimer>

namespace {

using qv::test::RunningProgramTest;
using qv::test::whenModal;

// Runs a reader of the printout and answers its text output.
QString readBack(const QString &program, const QStringList &args)
{
    // unrtf writes the pictures it meets into its working folder.
    QTemporaryDir scratch;
    QProcess p;
    p.setWorkingDirectory(scratch.path());
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdfText(const QString &file)
{
    return readBack(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
}
// unrtf's reading of an RTF document, as HTML (the one output of unrtf that
// keeps every character), brought back to plain text.
QString rtfText(const QString &file)
{
    QTextDocument doc;
    doc.setHtml(readBack(QStringLiteral("unrtf"), {QStringLiteral("--html"), file}));
    return doc.toPlainText();
}

// The footer of an RTF document read by unrtf: unrtf leaves headers and
// footers out of its output, so the footer group is given to it as a
// document of its own.
QString rtfFooterText(const QString &file, const QTemporaryDir &scratch)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray doc = f.readAll();
    const qsizetype start = doc.indexOf("{\\footer");
    if (start < 0)
        return QString();
    int depth = 0;
    qsizetype end = start;
    for (; end < doc.size(); ++end) {
        const char c = doc.at(end);
        if (c == '\\') {
            ++end; // an escaped character
            continue;
        }
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            break;
    }
    const qsizetype tableEnd = doc.indexOf("}}", doc.indexOf("{\\fonttbl")) + 2;
    const QByteArray footer = doc.left(tableEnd) + doc.mid(start + 8, end - start - 8) + "}";
    const QString path = scratch.filePath(QStringLiteral("footer.rtf"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write(footer);
    out.close();
    return rtfText(path);
}
int pdfPages(const QString &file) { return int(pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts).size()); }

using qv::test::pdfPage;

// The pages of an RTF document: one more than its page breaks.
int rtfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray doc = f.readAll();
    int breaks = 0;
    for (qsizetype i = doc.indexOf("\\page"); i >= 0; i = doc.indexOf("\\page", i + 5)) {
        const char next = i + 5 < doc.size() ? doc.at(i + 5) : ' ';
        if (!std::isalpha(static_cast<unsigned char>(next))) // not \pagebb and the like
            ++breaks;
    }
    return breaks + 1;
}

class PrintedOfferTest : public qv::test::PradelRoadTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        qv::test::useSampleFolders();
        start([](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
        });
        ASSERT_NE(frame, nullptr);
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("PDFPath"), m_out.filePath(QStringLiteral("pdf")) + QLatin1Char('/'));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("RTFPATH"), m_out.filePath(QStringLiteral("rtf")) + QLatin1Char('/'));
        frame->openOutputFile = [this](const QString &file) { m_written = file; };
        PrintLanguage().Open(QStringLiteral("Italiano"));
    }

    // The Pradel unit with filter, fan, plenum, coil, an electric heater of
    // 10 kW and two mixing boxes, every section calculated, priced (F3).
    // beforePrice runs on the calculated unit just before F3.
    void pradelUnit(const std::function<void()> &beforePrice = {})
    {
        newPradelUnit();
        ASSERT_EQ(types(), (QList<int>{10, 21, 24, 3})) << boxes().toStdString();
        frame->show();
        ASSERT_TRUE(clickAccessoryOption(1720)); // the electric heater
        ASSERT_TRUE(clickAccessoryOption(1118)); // a mixing box first and one last
        ASSERT_EQ(types().first(), 6);
        ASSERT_EQ(types().last(), 6);
        auto *heater = sectionOf<CBatteriaElettricaSect>(5);
        ASSERT_NE(heater, nullptr);
        ASSERT_NO_FATAL_FAILURE(calculateHeater(heater));
        ASSERT_NO_FATAL_FAILURE(calculateWhatTheUnitAsksFor());
        if (beforePrice)
            beforePrice();
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        m_boxes.clear();
    }

    // ---- printing through the commands --------------------------------------
    // "Stampa..." exported to PDF (1169) or WORD (1172), the sheet first
    // filled by fill; the file written. The question about an existing file
    // is answered Yes, as a user who prints again does.
    QString printUnit(int exportControl, const std::function<void(CInfoOfferSheet &)> &fill = {})
    {
        m_written.clear();
        frame->runInfoSheet = [&](CInfoOfferSheet &sheet) {
            if (fill)
                fill(sheet);
            sheet.controlAs<QCheckBox>(1, exportControl)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        qv::test::ReplacePrintedFiles printAgain;
        command(32823);
        return m_written;
    }
    // "Stampa offerta completa" to PDF, the dialog first set by set.
    QString printOffer(const std::function<void(CDlgStampaTutti &)> &set = {})
    {
        m_written.clear();
        frame->runPrintAllDialog = [&](CDlgStampaTutti &d) {
            if (set)
                set(d);
            d.controlAs<QCheckBox>(1169)->setChecked(true);
            d.accept();
            return d.result();
        };
        qv::test::ReplacePrintedFiles printAgain;
        command(32831);
        return m_written;
    }
    // Opens stored offer 2026-3's unit (the gymnasium unit: inspection,
    // separator, junction, inspection, heating coil).
    void storedUnit()
    {
        frame->OnOpenOfferById(4);
        ASSERT_EQ(unit().IDOfferRighe, 4);
    }

    QTemporaryDir m_out;
    QString m_written;
};

TEST_F(PrintedOfferTest, APricedPradelUnitPrintsEverySectionTheSubjectAndTheFanGraph)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    ASSERT_NO_FATAL_FAILURE(pradelUnit());
    save();
    ASSERT_GT(unit().IDOffer, 0) << boxes().toStdString();
    ASSERT_FALSE(qv::IsUnsavedOffer(unit()));
    m_boxes.clear();
    auto *heater = sectionOf<CBatteriaElettricaSect>(5);
    auto *coil = sectionOf<CBatteriaSect>(3);
    auto *fan = sectionOf<CVentMandata>(21);
    const QString price = FormatCurrency(unit().m_price);

    const QString pdf = printUnit(1169, [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QLineEdit>(1, 1227)->setText(QStringLiteral("Fornitura UTA reparto verniciatura"));
        sheet.controlAs<QCheckBox>(1, 1170)->setChecked(true); // "Stampa prezzo"
    });
    ASSERT_FALSE(pdf.isEmpty()) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString(); // no template missing
    const QString text = pdfText(pdf);

    // Filter, fan, coil and heater print their headings and main values; a
    // plenum of no length and the compact Pradel line's mixing boxes print
    // no page by their own rules.
    const auto labelled = [&text](int label, const QString &value) {
        return text.contains(QRegularExpression(QRegularExpression::escape(PrintLanguage().GetText(label))
                                                + QStringLiteral("\\s+") + QRegularExpression::escape(value)));
    };
    for (CBaseSect *s : unit().Sezioni()) {
        QString heading;
        s->GetReportTitle(0, 0, heading);
        if (s->m_nTipo == 6 || (s->m_nTipo == 24 && s->GetLunghezza() == 0))
            continue;
        EXPECT_TRUE(text.contains(heading.trimmed())) << s->m_nTipo << " " << heading.toStdString();
    }
    QString heaterKw, coilKw;
    heater->GetReportVar(5, heaterKw);
    EXPECT_EQ(heaterKw, QStringLiteral("10"));
    EXPECT_TRUE(labelled(14560, heaterKw)) << text.toStdString();
    coil->GetReportVar(4, coilKw);
    EXPECT_GT(coilKw.toDouble(), 0.0);
    EXPECT_TRUE(labelled(97149, coilKw)) << coilKw.toStdString();
    EXPECT_TRUE(text.contains(fan->DATIVENT.descrizione2.trimmed())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fornitura UTA reparto verniciatura")));
    // One efficiency class for the fan's motor: the class its line names is
    // the class printed for it.
    QString motorLine, motorClass;
    fan->GetReportVar(7, motorLine);
    fan->GetReportVar(8, motorClass);
    EXPECT_TRUE(motorClass.startsWith(QStringLiteral("IE"))) << motorClass.toStdString();
    for (const char *other : {"IE1", "IE2", "IE3", "IE4"})
        if (motorClass != QLatin1String(other))
            EXPECT_FALSE(motorLine.contains(QLatin1String(other))) << motorLine.toStdString();
    EXPECT_TRUE(labelled(93413, motorClass)) << motorClass.toStdString();
    EXPECT_EQ(text.count(price), 1) << price.toStdString() << "\n" << text.toStdString();

    // The RTF of the same offer: the PDF's pages, a footer with the offer's
    // number and date as a word processor reads it.
    const QString rtf = printUnit(1172);
    ASSERT_FALSE(rtf.isEmpty()) << boxes().toStdString();
    EXPECT_EQ(rtfPages(rtf), pdfPages(pdf));
    const QString fromRtf = rtfText(rtf);
    EXPECT_TRUE(fromRtf.contains(fan->DATIVENT.descrizione2.trimmed()));
    QTemporaryDir scratch;
    const QString footer = rtfFooterText(rtf, scratch);
    EXPECT_TRUE(footer.contains(QStringLiteral("Off. N° ") + qv::PrintedOfferNumber(unit()))) << footer.toStdString();
    EXPECT_TRUE(footer.contains(unit().DataOfferta.date().toString(QStringLiteral("dd-MM-yyyy")))) << footer.toStdString();
    {
        QFile f(rtf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray doc = f.readAll();
        EXPECT_TRUE(doc.contains("\\pard\\page\\par"));
        EXPECT_TRUE(doc.contains("{\\footer\\plain\\f0"));
    }

    // The whole offer printed without and with "Stampa Diagramma" (the fan
    // graph): with it the fan's curves follow the fan's page, the duty point
    // drawn in red; without it nothing of it.
    const auto redPages = [](const QString &pdf) {
        int pages = 0;
        for (int page = 1; page <= pdfPages(pdf); ++page) {
            const QImage image = pdfPage(pdf, page);
            bool red = false;
            for (int y = 0; y < image.height() && !red; ++y)
                for (int x = 0; x < image.width() && !red; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    red = c.red() > 200 && c.green() < 80 && c.blue() < 80;
                }
            pages += red ? 1 : 0;
        }
        return pages;
    };
    const QString plain = printOffer();
    ASSERT_FALSE(plain.isEmpty()) << boxes().toStdString();
    const int withoutGraph = redPages(plain);
    const QString plainText = pdfText(plain);
    QFile::remove(plain);
    const QString withGraph = printOffer([](CDlgStampaTutti &d) { d.controlAs<QCheckBox>(1235)->setChecked(true); });
    ASSERT_FALSE(withGraph.isEmpty()) << boxes().toStdString();
    EXPECT_EQ(redPages(withGraph), withoutGraph + 1);
    QString fanHeading;
    fan->GetReportTitle(0, 0, fanHeading);
    EXPECT_EQ(pdfText(withGraph).count(fanHeading.trimmed()), plainText.count(fanHeading.trimmed()) + 1);
}

TEST_F(PrintedOfferTest, TheAgreedPriceOfThePrintAllDialogPrintsInTheSummary)
{
    ASSERT_NO_FATAL_FAILURE(storedUnit());
    const QString pdf = printOffer([](CDlgStampaTutti &d) {
        d.controlAs<QCheckBox>(1171)->setChecked(true); // "Stampa riepilogo"
        auto *agreed = d.controlAs<QLineEdit>(1561);
        ASSERT_TRUE(agreed->isEnabled());
        agreed->setText(QStringLiteral("12345"));
    });
    ASSERT_FALSE(pdf.isEmpty()) << boxes().toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QRegularExpression(QRegularExpression::escape(PrintLanguage().GetText(27311))
                                                 + QStringLiteral("\\s+€ 12345.00"))))
        << text.toStdString();
    // Without one, neither the caption nor an amount.
    QFile::remove(pdf);
    const QString none = printOffer([](CDlgStampaTutti &d) { d.controlAs<QCheckBox>(1171)->setChecked(true); });
    EXPECT_FALSE(pdfText(none).contains(PrintLanguage().GetText(27311)));
}

TEST_F(PrintedOfferTest, WhatAUserTypesPrintsAsTypedInPdfAndRtf)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty()) << "unrtf missing";
    ASSERT_NO_FATAL_FAILURE(storedUnit());
    // Print codes, printf and argument marks, RTF groups and control words,
    // braces and backslashes, letters beyond Latin-1, right-to-left text and
    // characters beyond the 16-bit range, one of them in no installed font.
    const QStringList hostile = {QStringLiteral("Via Roma 12/b"),     QStringLiteral("Sconto 100%1 %s %n"),
                                 QStringLiteral("{\\b grassetto}"),   QStringLiteral("a{b}c\\d"),
                                 QStringLiteral("\\par\\page fine"),  QStringLiteral("/v1 /d90000 /w /Y"),
                                 QStringLiteral("Città Ærø ŠŽ"),      QStringLiteral("שלום עולם"),
                                 QStringLiteral("Smile \U0001F600 ok"), QStringLiteral("Razzo \U0001F680 ok")};
    for (const QString &value : hostile) {
        SCOPED_TRACE(value.toStdString());
        const auto fill = [&value](CInfoOfferSheet &sheet) {
            sheet.controlAs<QLineEdit>(1, 1010)->setText(value); // customer
            sheet.controlAs<QLineEdit>(1, 1016)->setText(value); // place
            sheet.controlAs<QLineEdit>(1, 1012)->setText(value); // attention of
        };
        const QString pdf = printUnit(1169, fill);
        ASSERT_FALSE(pdf.isEmpty()) << boxes().toStdString();
        const QString rtf = printUnit(1172, fill);
        ASSERT_FALSE(rtf.isEmpty()) << boxes().toStdString();
        const QString fromPdf = pdfText(pdf);
        const QString fromRtf = rtfText(rtf);
        // Right-to-left text comes back from the PDF in its visual order.
        QString visual;
        for (qsizetype i = value.size() - 1; i >= 0; --i)
            visual += value.at(i);
        // The smiley is drawn (the printout's font has it), but the PDF's
        // text layer cannot carry a character beyond 16 bits: pdftotext
        // reads a gap there. A character the font has no glyph for (the
        // rocket) prints as the replacement mark, never as a gap. The rest
        // of each value stays as typed.
        const bool smiley = value.contains(QStringLiteral("\U0001F600"));
        const bool rocket = value.contains(QStringLiteral("\U0001F680"));
        const int found = smiley ? int(fromPdf.count(QRegularExpression(QStringLiteral("Smile\\s*ok"))))
            : rocket             ? int(fromPdf.count(QStringLiteral("Razzo \uFFFD ok")))
                                 : int(fromPdf.count(value) + fromPdf.count(visual));
        EXPECT_GE(found, 3) << fromPdf.toStdString();
        EXPECT_GE(fromRtf.count(value), 3) << fromRtf.toStdString();
    }
}

// The footer reads in the language the sheet prints in: every page of
// 2026-3 (dated 2026-05-06 in the sample) says its number and the count of
// pages in that language, and the date after the language's "Data"/"Date".
TEST_F(PrintedOfferTest, TheFooterReadsInThePrintLanguage)
{
    ASSERT_NO_FATAL_FAILURE(storedUnit());
    const struct {
        const char *language, *pages, *date, *other;
    } cases[] = {
        {"Italiano", "Pagina %1 di %2", "Data 06-05-2026", "Page "},
        {"English", "Page %1 of %2", "Date 06-05-2026", "Pagina "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        const QString pdf = printUnit(1169, [&c](CInfoOfferSheet &sheet) {
            sheet.controlAs<QComboBox>(1, 1023)->setCurrentText(QLatin1String(c.language));
        });
        ASSERT_FALSE(pdf.isEmpty()) << boxes().toStdString();
        const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_GE(pages.size(), 2);
        for (int i = 0; i < pages.size(); ++i) {
            const QString footer = QString::fromLatin1(c.pages).arg(i + 1).arg(pages.size());
            EXPECT_TRUE(pages.at(i).contains(footer)) << footer.toStdString() << "\n" << pages.at(i).toStdString();
            EXPECT_TRUE(pages.at(i).contains(QLatin1String(c.date))) << pages.at(i).toStdString();
            EXPECT_FALSE(pages.at(i).contains(QLatin1String(c.other))) << pages.at(i).toStdString();
        }
        QFile::remove(pdf);
    }
}

// The printout again on a disk that takes no more: one box names the file,
// nothing is opened as written, and the PDF or RTF printed before stays as
// it was (no cut file in its place).
TEST_F(PrintedOfferTest, APrintOnADiskThatTakesNoMoreLeavesTheEarlierFile)
{
    ASSERT_NO_FATAL_FAILURE(storedUnit());
    for (const int control : {1169, 1172}) {
        SCOPED_TRACE(control);
        const QString file = printUnit(control);
        ASSERT_FALSE(file.isEmpty()) << boxes().toStdString();
        QFile before(file);
        ASSERT_TRUE(before.open(QIODevice::ReadOnly));
        const QByteArray earlier = before.readAll();
        before.close();
        ASSERT_GT(earlier.size(), 1000);
        m_boxes.clear();
        QString again;
        {
            qv::test::FullDisk full;
            ASSERT_TRUE(full.active());
            again = printUnit(control);
        }
        EXPECT_TRUE(again.isEmpty()) << again.toStdString();
        EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Impossibile scrivere ") + file}) << boxes().toStdString();
        QFile after(file);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_TRUE(after.readAll() == earlier);
        EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files).filter(QFileInfo(file).completeBaseName()).size(), 1);
    }
}

TEST_F(PrintedOfferTest, PlantedFilesInTheSharedTemporaryFolderChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(storedUnit());
    // Pictures and links planted under the names a print could use.
    QTemporaryDir victim;
    const QString target = victim.filePath(QStringLiteral("keep.txt"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("untouched");
    }
    const QByteArray planted = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                               "<rect width='100' height='100' fill='#ff00ff'/></svg>";
    QStringList plantedFiles;
    for (int i = 0; i < 4; ++i) {
        const QString svg = QDir::tempPath() + QStringLiteral("/dis%1-%2.svg").arg(unit().IDOfferRighe).arg(i);
        const QString link = QDir::tempPath() + QStringLiteral("/dis%1-%2.emf").arg(unit().IDOfferRighe).arg(i);
        QFile::remove(svg);
        QFile::remove(link);
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(planted);
        f.close();
        ASSERT_TRUE(QFile::link(target, link));
        plantedFiles << svg << link;
    }
    const QString logo = QDir::tempPath() + QStringLiteral("/logobrand.bmp");
    const bool ownLogo = !QFile::exists(logo);
    if (ownLogo) {
        QImage magenta(40, 40, QImage::Format_RGB32);
        magenta.fill(QColor(255, 0, 255));
        magenta.save(logo, "BMP");
        plantedFiles << logo;
    }

    // The printout's drawing cell names a file of a folder of its own, owner
    // only, gone with the printout.
    QString picture;
    {
        CPrnGridView view;
        view.SetOffer(&unit());
        unit().m_bStampaDisegno = true;
        view.OnInitialUpdate();
        unit().FillOfferPrintout(&view, 0);
        for (int r = 1; r <= view.Grid().rowCount() && picture.isEmpty(); ++r)
            for (int c = 1; c <= view.Grid().colCount(); ++c)
                if (view.Grid().cell(r, c).control == qv::PrintControlDrawing)
                    picture = view.Grid().cell(r, c).text;
        ASSERT_FALSE(picture.isEmpty());
        const QFileInfo folder(QFileInfo(picture).path());
        EXPECT_NE(folder.absoluteFilePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
        ASSERT_TRUE(view.WritePdf(m_out.filePath(QStringLiteral("direct.pdf"))));
        EXPECT_TRUE(QFile::exists(QFileInfo(picture).path()));
    }
    EXPECT_FALSE(QFile::exists(QFileInfo(picture).path()));

    // Printed through the command, with the brand's logo on: nothing of the
    // planted files is on the pages, and the links' target is as it was.
    OptionValues.insert(QStringLiteral("CFGBRAND"), 1.0); // the installation's brand option
    const QString pdf = printUnit(1169, [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1168)->setChecked(true); // "Stampa disegno"
    });
    ASSERT_FALSE(pdf.isEmpty()) << boxes().toStdString();
    for (int page = 1; page <= pdfPages(pdf); ++page) {
        const QImage image = pdfPage(pdf, page);
        ASSERT_FALSE(image.isNull());
        int magenta = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                magenta += c.red() > 200 && c.green() < 60 && c.blue() > 200 ? 1 : 0;
            }
        EXPECT_EQ(magenta, 0) << "page " << page;
    }
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("untouched"));
    for (const QString &file : plantedFiles)
        QFile::remove(file);
}

TEST_F(PrintedOfferTest, AnUnsavedOfferIsLabelledAndAPrintAsksBeforeReplacingAFile)
{
    newPradelUnit();
    ASSERT_GT(unit().GetNumSezioni(), 0) << boxes().toStdString();
    ASSERT_TRUE(qv::IsUnsavedOffer(unit()));
    m_boxes.clear();
    const auto reference = [](CInfoOfferSheet &sheet) { sheet.controlAs<QLineEdit>(1, 1014)->setText(QStringLiteral("UTA 1/2")); };

    const QString first = printUnit(1169, reference);
    ASSERT_FALSE(first.isEmpty()) << boxes().toStdString();
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Usernon-salvataUTA 1-2.PDF"));
    EXPECT_EQ(QFileInfo(first).absolutePath(), QDir(m_out.filePath(QStringLiteral("pdf"))).absolutePath());
    const QString text = pdfText(first);
    EXPECT_TRUE(text.contains(QStringLiteral("non salvata"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("-001"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("-2001")));
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();

    // A second print of the same unit asks; its default answer keeps the file.
    {
        QFile f(first);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("earlier printout");
    }
    m_written.clear();
    frame->runInfoSheet = [&](CInfoOfferSheet &sheet) {
        reference(sheet);
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
        sheet.accept();
        return sheet.result();
    };
    command(32823);
    ASSERT_EQ(m_boxes.boxes().size(), 1) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().first().contains(QStringLiteral("esiste già")));
    EXPECT_TRUE(m_boxes.texts().first().contains(QStringLiteral("Usernon-salvataUTA 1-2.PDF")));
    EXPECT_EQ(m_boxes.boxes().first().flags & MB_DEFMASK, unsigned(MB_DEFBUTTON2));
    EXPECT_TRUE(m_written.isEmpty());
    {
        QFile f(first);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("earlier printout"));
    }

    // Answered Yes, the file is replaced by the new printout.
    m_boxes.clear();
    m_boxes.script(IDYES);
    command(32823);
    EXPECT_EQ(m_boxes.boxes().size(), 1);
    EXPECT_EQ(m_written, first);
    EXPECT_TRUE(pdfText(first).contains(QStringLiteral("non salvata")));
}

TEST_F(PrintedOfferTest, AReportTemplateMissingIsNamedOnceAndTheInstallationsTemplatesPrintTheHeater)
{
    ASSERT_NO_FATAL_FAILURE(storedUnit());
    // An installation whose report folder lacks the heating coil's template.
    QTemporaryDir reports;
    for (const QFileInfo &f : QDir(qv::test::sampleDataRoot() + QStringLiteral("/rpt")).entryInfoList(QDir::Files))
        if (f.fileName() != QLatin1String("bRiscaldamento.json"))
            ASSERT_TRUE(QFile::copy(f.absoluteFilePath(), reports.filePath(f.fileName())));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"), reports.path() + QLatin1Char('/'));
    const QString pdf = printUnit(1169);
    ASSERT_FALSE(pdf.isEmpty());
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().first().contains(QStringLiteral("bRiscaldamento.ogl"))) << boxes().toStdString();
    // The other sections still print.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Separatore")));

    // The sample installation has the electric heater's and the mixing
    // boxes' templates.
    for (const char *name : {"BattElet.json", "CamereMiscela.json", "CamereMiscela1.json", "CamereMiscela2.json",
                             "CamereMiscelaTitolo.json"}) {
        qv::PrintGrid grid;
        EXPECT_TRUE(grid.load(qv::test::sampleDataRoot() + QStringLiteral("/rpt/") + QLatin1String(name))) << name;
    }
}

TEST_F(PrintedOfferTest, LongTextsWrapInTheirCellsAndAPageLongOneEndsWithAnEllipsis)
{
    ASSERT_NO_FATAL_FAILURE(storedUnit());
    QStringList words;
    for (int i = 1; i <= 60; ++i)
        words << QStringLiteral("parola%1").arg(i);
    const QString longCustomer = words.join(QLatin1Char(' '));
    const QString pdf = printUnit(1169, [&](CInfoOfferSheet &sheet) {
        sheet.controlAs<QLineEdit>(1, 1010)->setText(longCustomer);
    });
    ASSERT_FALSE(pdf.isEmpty()) << boxes().toStdString();
    const QString text = pdfText(pdf);
    for (const QString &w : words)
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(w)))) << w.toStdString();

    // 5,000 characters: as much as a page holds, cut after a whole word with
    // an ellipsis; the printout keeps its pages.
    const int pagesBefore = pdfPages(pdf);
    QStringList many;
    while (many.join(QLatin1Char(' ')).size() < 5000)
        many << QStringLiteral("testo%1").arg(many.size() + 1);
    const QString huge = many.join(QLatin1Char(' ')).left(5000);
    const QString cut = printUnit(1169, [&](CInfoOfferSheet &sheet) { sheet.controlAs<QLineEdit>(1, 1010)->setText(huge); });
    const QString hugeText = pdfText(cut);
    const QRegularExpressionMatch last = QRegularExpression(QStringLiteral("testo(\\d+)\u2026")).match(hugeText);
    ASSERT_TRUE(last.hasMatch()) << hugeText.toStdString();
    const int shown = last.captured(1).toInt();
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, int(many.size()));
    for (int i = 1; i <= shown; ++i)
        EXPECT_TRUE(hugeText.contains(QRegularExpression(QStringLiteral("\\btesto%1\\b").arg(i)))) << i;
    EXPECT_LE(pdfPages(cut), pagesBefore + 2);
    // The text stays on the cover page, beside the header: no page holds the
    // header alone.
    const QStringList pages = hugeText.split(QLatin1Char('\f'));
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.first().contains(QRegularExpression(QStringLiteral("\\btesto1\\b")))) << pages.first().toStdString();
    EXPECT_TRUE(pages.first().contains(last.captured(0))) << pages.first().toStdString();
    EXPECT_LE(pdfPages(cut), pagesBefore + 1);
}

TEST_F(PrintedOfferTest, ThePrintedDrawingIsTheScreensDrawingScaled)
{
    ASSERT_NO_FATAL_FAILURE(pradelUnit());
    CCTAView *view = frame->findChild<CCTAView *>();
    ASSERT_NE(view, nullptr);
    // The screen's drawing as the unit view writes it, and the printout's
    // picture of the same unit, both brought to one size.
    const QString screenFile = view->CreateUnitBitmap(2);
    ASSERT_FALSE(screenFile.isEmpty());
    const QImage screen(screenFile);
    ASSERT_FALSE(screen.isNull());
    QTemporaryDir dir;
    QImage printed(1600, 500, QImage::Format_RGB32);
    printed.fill(Qt::white);
    {
        QPainter p(&printed);
        ASSERT_GT(CUnitDrawing::DrawUnitMetafile(unit(), p, printed.rect(), dir.filePath(QStringLiteral("dis.emf")), 1.0, 100), 0);
    }
    // The inked part of each picture, cut to its bounding box and scaled to
    // a common grid: the two must cover the same cells.
    const auto inked = [](const QImage &image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 200)
                    box |= QRect(x, y, 1, 1);
        const QImage scaled = image.copy(box).scaled(160, 50, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QList<bool> cells;
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x)
                cells << (qGray(scaled.pixel(x, y)) < 235);
        return cells;
    };
    const QList<bool> a = inked(screen);
    const QList<bool> b = inked(printed);
    ASSERT_EQ(a.size(), b.size());
    int both = 0, either = 0;
    for (int i = 0; i < a.size(); ++i) {
        both += a.at(i) && b.at(i);
        either += a.at(i) || b.at(i);
    }
    ASSERT_GT(either, 0);
    EXPECT_GT(double(both) / either, 0.8) << both << " of " << either;
}

// The weight of a Pradel unit is its catalogue size's with the options it
// carries: the information bar says it before the unit is priced and after,
// and the printout prints the same figure; so does the offer opened again.
TEST_F(PrintedOfferTest, ThePrintedWeightIsTheInformationBarsWithTheOptions)
{
    const auto barWeight = [this] {
        const QString t = frame->infoBar()->text(1162);
        EXPECT_TRUE(t.endsWith(QStringLiteral(" kg"))) << t.toStdString();
        return t.chopped(3).toDouble();
    };
    double beforePrice = 0;
    ASSERT_NO_FATAL_FAILURE(pradelUnit([&] { beforePrice = barWeight(); }));
    const double bar = barWeight();
    // The heater and the boxes weigh something: the unit is heavier than its size.
    EXPECT_GT(bar, unit().m_pesoCatalogo);
    EXPECT_DOUBLE_EQ(bar, beforePrice);
    // The price counts the same items.
    EXPECT_NEAR(unit().m_weight, bar, 0.05);
    const auto printedWeight = [](const QString &pdf) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Peso \\[kg\\]\\s+(\\d+)")).match(pdfText(pdf));
        return m.hasMatch() ? m.captured(1) : QString();
    };
    const QString pdf = printUnit(1169);
    ASSERT_FALSE(pdf.isEmpty()) << boxes().toStdString();
    EXPECT_EQ(printedWeight(pdf), QString::asprintf("%.0f", bar));
    // Printing leaves the bar as it was.
    EXPECT_DOUBLE_EQ(barWeight(), bar);

    save();
    ASSERT_GT(unit().IDOffer, 0) << boxes().toStdString();
    const int offer = unit().IDOffer;
    frame->OnOpenOfferById(offer);
    EXPECT_DOUBLE_EQ(barWeight(), bar);
    const QString again = printUnit(1169);
    ASSERT_FALSE(again.isEmpty()) << boxes().toStdString();
    EXPECT_EQ(printedWeight(again), QString::asprintf("%.0f", bar));
}

// A modular unit opened from the archive: the bar's weight counts its
// casing, and the printout prints that weight, also after a price.
TEST_F(PrintedOfferTest, AModularUnitPrintsTheWeightItsBarShows)
{
    const auto barWeight = [this] {
        const QString t = frame->infoBar()->text(1162);
        EXPECT_TRUE(t.endsWith(QStringLiteral(" kg"))) << t.toStdString();
        return t.chopped(3).toDouble();
    };
    const auto printedWeight = [](const QString &pdf) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Peso \\[kg\\]\\s+(\\d+)")).match(pdfText(pdf));
        return m.hasMatch() ? m.captured(1) : QString();
    };
    // The laboratory unit of 2026-2 and the gymnasium unit of 2026-3.
    for (const int offer : {3, 4}) {
        SCOPED_TRACE(offer);
        m_boxes.clear();
        ASSERT_EQ(frame->OnOpenOfferById(offer), 1) << boxes().toStdString();
        ASSERT_FALSE(unit().m_bCatalogo);
        const double bar = barWeight();
        EXPECT_GT(bar, unit().m_pesoSezioni + 1.0) << "the casing is not counted";
        const QString pdf = printUnit(1169);
        ASSERT_FALSE(pdf.isEmpty()) << boxes().toStdString();
        EXPECT_EQ(printedWeight(pdf), QString::asprintf("%.0f", bar));
        EXPECT_DOUBLE_EQ(barWeight(), bar);
        QFile::remove(pdf);
        // F3 prices the unit (or says why it cannot): the bar stays.
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        EXPECT_DOUBLE_EQ(barWeight(), bar);
    }
}

// "Stampa Diagramma" prints the psychrometric chart of the unit's
// treatments on a page of its own: the chart's axes and legend, and the
// heating coil's process line in its season's colour. The laboratory unit
// of stored offer 2026-2 is a unit whose treatments are calculated.
TEST_F(PrintedOfferTest, TheTreatmentsPrintOnAPsychrometricChartWhenAskedFor)
{
    frame->OnOpenOfferById(3);
    ASSERT_EQ(unit().IDOfferRighe, 3) << boxes().toStdString();
    CBatteriaSect *coil = sectionOf<CBatteriaSect>(4);
    ASSERT_NE(coil, nullptr);
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    const QString title = PrintLanguage().GetText(942500);
    const QString plain = printUnit(1169);
    ASSERT_FALSE(plain.isEmpty()) << boxes().toStdString();
    const int plainPages = pdfPages(plain);
    EXPECT_FALSE(pdfText(plain).contains(title));
    QFile::remove(plain);

    m_boxes.clear();
    const QString pdf = printUnit(1169, [](CInfoOfferSheet &sheet) {
        QCheckBox *diagram = sheet.controlAs<QCheckBox>(1, 1173);
        EXPECT_TRUE(diagram->isEnabled());
        diagram->setChecked(true);
    });
    ASSERT_FALSE(pdf.isEmpty()) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    ASSERT_EQ(pdfPages(pdf), plainPages + 1);
    const QString last = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts).value(plainPages);
    EXPECT_TRUE(last.contains(title)) << last.toStdString();
    // The axes, the scale and the legend (whose words the chart's labels
    // interleave in the text layer).
    for (const QString &t : {QStringLiteral("TBS"), QStringLiteral("h (Kcal/Kg)"), QStringLiteral("E:"),
                             QStringLiteral("S:"), PrintLanguage().GetText(400030).split(QLatin1Char(' ')).last()})
        EXPECT_TRUE(last.contains(t)) << t.toStdString() << "\n" << last.toStdString();
    // The coil's inlet and outlet, the outlet marked as the supply air.
    const QList<pnt> &points = qv::PsychroChartPoints(unit());
    ASSERT_EQ(points.size(), 2);
    EXPECT_DOUBLE_EQ(points.at(0).t, coil->Tgin);
    EXPECT_DOUBLE_EQ(points.at(1).t, coil->Tgout);
    EXPECT_EQ(points.at(1).label, QStringLiteral("S"));
    // The coil's process line, in the pen of its season (red or blue; the
    // humidity curves are navy).
    const QImage chart = pdfPage(pdf, plainPages + 1, 100);
    int process = 0;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x) {
            const QColor c = chart.pixelColor(x, y);
            process += c.green() < 90 && ((c.red() > 200 && c.blue() < 90) || (c.blue() > 200 && c.red() < 90));
        }
    EXPECT_GT(process, 20);

    // The RTF carries the chart as one more picture.
    const auto pictures = [this](bool diagram) {
        const QString rtf = printUnit(1172, [diagram](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1173)->setChecked(diagram);
        });
        QFile f(rtf);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count("\\pngblip")) : -1;
    };
    const int without = pictures(false);
    ASSERT_GE(without, 0);
    EXPECT_EQ(pictures(true), without + 1);
}

// An installation whose report folder lacks a template prints that page
// with the program's own template, and says which templates it took so.
TEST_F(PrintedOfferTest, ATemplateTheInstallationLacksPrintsWithTheProgramsOwnAndIsSaid)
{
    ASSERT_NO_FATAL_FAILURE(storedUnit());
    QTemporaryDir reports;
    for (const QFileInfo &f : QDir(qv::test::sampleDataRoot() + QStringLiteral("/rpt")).entryInfoList(QDir::Files))
        if (f.fileName() != QLatin1String("bRiscaldamento.json"))
            ASSERT_TRUE(QFile::copy(f.absoluteFilePath(), reports.filePath(f.fileName())));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"), reports.path() + QLatin1Char('/'));
    // The test program is not the program: it names the program's data,
    // which the program finds beside itself.
    struct ProgramData {
        ProgramData() { qv::setShippedDataRoot(qv::test::sampleDataRoot()); }
        ~ProgramData() { qv::setShippedDataRoot(QString()); }
    } programData;
    const QString pdf = printUnit(1169);
    ASSERT_FALSE(pdf.isEmpty()) << boxes().toStdString();
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    const QString message = m_boxes.texts().first();
    EXPECT_TRUE(message.contains(QStringLiteral("bRiscaldamento.ogl"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("quelli del programma"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("non stampate"))) << message.toStdString();
    // The heating coil's page is there, with its heading.
    CBaseSect *coil = sectionOf<CBatteriaSect>(4);
    ASSERT_NE(coil, nullptr);
    QString heading;
    coil->GetReportTitle(0, 0, heading);
    ASSERT_FALSE(heading.trimmed().isEmpty());
    EXPECT_TRUE(pdfText(pdf).contains(heading.trimmed())) << heading.toStdString();
    // The installation is left as it was.
    EXPECT_FALSE(QFile::exists(reports.filePath(QStringLiteral("bRiscaldamento.json"))));
}

// The drip tray's line names its material; a unit whose tray material has
// no text (the laboratory unit of offer 2026-2) prints no line that ends
// unfinished.
TEST_F(PrintedOfferTest, TheDripTrayLineNamesItsMaterialOrIsLeftOut)
{
    const auto trayLine = [this] {
        CBatteriaSect *coil = sectionOf<CBatteriaSect>(4);
        EXPECT_NE(coil, nullptr);
        QString text;
        if (coil)
            coil->GetReportVar(102, text);
        return text;
    };
    const QString sentence = PrintLanguage().GetText(100910);
    ASSERT_TRUE(sentence.contains(QStringLiteral("(V1)")));
    ASSERT_NO_FATAL_FAILURE(storedUnit());
    QString named = sentence;
    named.replace(QStringLiteral("(V1)"), PrintLanguage().GetText(98150)); // the installation's stainless steel
    EXPECT_EQ(trayLine(), named);
    frame->OnOpenOfferById(3);
    ASSERT_EQ(unit().IDOfferRighe, 3);
    ASSERT_EQ(unit().matBacinella, 16);
    EXPECT_EQ(trayLine(), QString());
}

} // namespace

namespace {

// Sets a file's or folder's time of last change (seconds before now).
bool setChangedAgo(const QString &path, int seconds)
{
    const timespec when{time(nullptr) - seconds, 0};
    const timespec times[2] = {when, when};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// An SVG picture of the given size filled with one colour.
bool writeFilledSvg(const QString &path, QSize size, const char *colour)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='%1' height='%2'>"
                           "<rect width='%1' height='%2' fill='%3'/></svg>")
                .arg(size.width())
                .arg(size.height())
                .arg(QLatin1String(colour))
                .toUtf8());
    return f.flush();
}

// The pixels of the printout's pages near the colour.
int pixelsOf(const QString &pdf, QRgb colour)
{
    int n = 0;
    for (int page = 1; page <= pdfPages(pdf); ++page) {
        const QImage image = pdfPage(pdf, page);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += std::abs(c.red() - qRed(colour)) < 50 && std::abs(c.green() - qGreen(colour)) < 50
                             && std::abs(c.blue() - qBlue(colour)) < 50
                         ? 1
                         : 0;
            }
    }
    return n;
}

} // namespace

// The sections' pictures are their files as they are at each print: a
// picture file of the pictures folder replaced between two prints of the
// open unit prints the new picture, and so does a file of the same name
// added to the drawings folder, which comes before the pictures folder,
// after the folders' listings were kept (both folders changed long before
// the first print).
TEST_F(PrintedOfferTest, APictureFileReplacedOrAddedBetweenTwoPrintsPrintsTheNewPicture)
{
    // The installation's drawings and pictures copied into folders of the test's own.
    const QString drawings = m_out.filePath(QStringLiteral("disegni"));
    const QString pictures = m_out.filePath(QStringLiteral("bmp"));
    for (const auto &[folder, key, from] : {std::tuple{drawings, "DisegniPath", "/disegni"},
                                            std::tuple{pictures, "BmpPath", "/bmp"}}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        const QDir sample(qv::test::sampleDataRoot() + QLatin1String(from));
        for (const QString &name : sample.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(sample.filePath(name), folder + QLatin1Char('/') + name)) << name.toStdString();
        qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key), folder + QLatin1Char('/'));
        ASSERT_TRUE(setChangedAgo(folder, 3600));
    }

    ASSERT_NO_FATAL_FAILURE(storedUnit());
    const auto print = [this] {
        return printUnit(1169, [](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1168)->setChecked(true); // "Stampa disegno"
        });
    };
    const QRgb magenta = qRgb(255, 0, 255), green = qRgb(0, 255, 0);
    const QString before = print();
    ASSERT_FALSE(before.isEmpty()) << boxes().toStdString();
    const int magentaBefore = pixelsOf(before, magenta);
    const int greenBefore = pixelsOf(before, green);

    // Two sections whose pictures are files of the copied pictures folder.
    QStringList files;
    QList<QSize> sizes;
    for (CBaseSect *s : unit().Sezioni()) {
        if (!s || !s->m_emf.IsLoaded())
            continue;
        const QString file = s->m_emf.CurrentName();
        if (QFileInfo(file).absolutePath() == QFileInfo(pictures).absoluteFilePath() && !files.contains(file)) {
            files << file;
            sizes << QSize(s->m_emf.GetWidth(), s->m_emf.GetHeight());
        }
    }
    ASSERT_GE(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();

    // The first replaced where it is, at its own size: the folder stays as it was.
    ASSERT_TRUE(writeFilledSvg(files.at(0), sizes.at(0), "#ff00ff"));
    ASSERT_TRUE(setChangedAgo(files.at(0), 60));
    ASSERT_TRUE(setChangedAgo(pictures, 3600));
    const QString replaced = print();
    ASSERT_FALSE(replaced.isEmpty()) << boxes().toStdString();
    EXPECT_GT(pixelsOf(replaced, magenta), magentaBefore + 50);

    // The second one's picture added to the drawings folder.
    const QString added = drawings + QLatin1Char('/') + QFileInfo(files.at(1)).fileName();
    ASSERT_FALSE(QFile::exists(added));
    ASSERT_TRUE(writeFilledSvg(added, sizes.at(1), "#00ff00"));
    ASSERT_TRUE(setChangedAgo(added, 60));
    ASSERT_TRUE(setChangedAgo(drawings, 1800));
    const QString withAdded = print();
    ASSERT_FALSE(withAdded.isEmpty()) << boxes().toStdString();
    EXPECT_GT(pixelsOf(withAdded, green), greenBefore + 50);
    EXPECT_GT(pixelsOf(withAdded, magenta), magentaBefore + 50);
}
