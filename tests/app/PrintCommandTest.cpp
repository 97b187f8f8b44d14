// The printed offer of a stored unit of the sample: "Stampa..." through the
// main window's action and the information sheet, to the PDF and RTF outputs,
// read back by independent readers (pdftotext, unrtf); the value codes and
// print codes of the templates on the real unit; output names made safe.

#include "ProgramFixture.h"

#include "core/Language.h"
#include "documents/PrnGridView.h"
#include "documents/ui/InfoOfferSheet.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

using qv::test::RunningProgramTest;

// Runs a reader of the printout and answers its text output.
QString readBack(const QString &program, const QStringList &args)
{
    // unrtf writes the pictures it meets into its working folder.
    QTemporaryDir scratch;
    QProcess p;
    p.setWorkingDirectory(scratch.path());
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PrintCommandTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        start();
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        // The print templates and pictures of the sample installation.
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/bmp/"));
        // The gymnasium unit of offer 2026-3: inspection, separator, junction, inspection, heating coil.
        frame->OnOpenOfferById(4);
        ASSERT_EQ(unit().IDOfferRighe, 4);
        ASSERT_EQ(unit().GetNumSezioni(), 5);
        frame->openOutputFile = [this](const QString &file) { opened.append(file); };
    }
    // "Stampa..." answered with the export chosen on the information sheet.
    void printWith(int exportControl)
    {
        frame->runInfoSheet = [exportControl](CInfoOfferSheet &sheet) {
            EXPECT_EQ(sheet.controlAs<QLineEdit>(1, 1010)->text(), QStringLiteral("Clima 1000 Impianti"));
            sheet.controlAs<QCheckBox>(1, exportControl)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        command(32823);
    }
    // The output folders of the installation's settings.
    static QString pdfFolder() { return qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\")); }
    static QString rtfFolder() { return qv::folderSetting(QStringLiteral("RTFPATH"), QStringLiteral(".\\RTF\\")); }
    QString expectedFile(const QString &folder, const QString &ext) const
    {
        return folder + QStringLiteral("User2026-3UTA palestra.") + ext;
    }
    QStringList opened;
};

// The section blocks of a printout text in the unit's order, as their
// printed numbers run: an inspection section, the separator, the second
// inspection section.
void expectSectionBlocks(const QString &text, const QString &separator, const QString &inspection)
{
    const qsizetype sep = text.indexOf(separator);
    const qsizetype insp1 = text.indexOf(inspection);
    const qsizetype insp2 = text.indexOf(inspection, insp1 + 1);
    ASSERT_GE(sep, 0) << text.toStdString();
    ASSERT_GT(sep, insp1);
    ASSERT_GT(insp2, sep);
    EXPECT_EQ(text.indexOf(inspection, insp2 + 1), -1);
    // The junction prints no page of its own.
    EXPECT_EQ(text.indexOf(PrintLanguage().GetText(10420)), -1);
}

TEST_F(PrintCommandTest, PrintToPdfWritesTheOfferUnderItsNameInThePdfFolder)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    const QString file = expectedFile(pdfFolder(), QStringLiteral("PDF"));
    QFile::remove(file);
    printWith(1169);
    ASSERT_TRUE(QFile::exists(file)) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(unit().m_fileOutput, file);
    EXPECT_EQ(opened, QStringList{file});
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    const QString text = readBack(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    const int n = int(pages.size());
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("0003-26"))) << pages.at(0).toStdString();
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Clima 1000 Impianti")));
    // The sample prints in Italian: its footer counts the pages in Italian.
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Pagina 1 di %1").arg(n))) << pages.at(0).toStdString();
    EXPECT_TRUE(pages.at(n - 1).contains(QStringLiteral("Pagina %1 di %1").arg(n)));
    // Continuation pages carry the offer number and unit position in the footer.
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Off. N° 0003-26/1"))) << pages.at(1).toStdString();
    EXPECT_FALSE(pages.at(0).contains(QStringLiteral("Off. N°")));
    // The header of continuation pages: customer reference and unit reference.
    const auto labelled = [&](int label, const QString &value) {
        return pages.at(1).contains(QRegularExpression(QRegularExpression::escape(PrintLanguage().GetText(label))
                                                       + QStringLiteral("\\s+") + QRegularExpression::escape(value)));
    };
    EXPECT_TRUE(labelled(90050, QStringLiteral("Palestra comunale"))) << pages.at(1).toStdString();
    EXPECT_TRUE(labelled(90100, QStringLiteral("UTA palestra")));
    expectSectionBlocks(text, QStringLiteral("Separatore"), QStringLiteral("Ispezione"));
    // The inspection section's door kind comes from the section.
    EXPECT_TRUE(text.contains(QStringLiteral("Porta incernierata")) || text.contains(QStringLiteral("Porta asportabile")));
    // Printing keeps the stored unit as it was.
    EXPECT_FALSE(frame->document()->IsModified());
}

TEST_F(PrintCommandTest, RtfOfTheSameUnitHoldsTheSameTexts)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty()) << "unrtf missing";
    const QString pdf = expectedFile(pdfFolder(), QStringLiteral("PDF"));
    const QString rtf = expectedFile(rtfFolder(), QStringLiteral("RTF"));
    QFile::remove(pdf);
    QFile::remove(rtf);
    printWith(1169);
    printWith(1172);
    ASSERT_TRUE(QFile::exists(rtf)) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(opened, (QStringList{pdf, rtf}));
    const QString fromRtf = readBack(QStringLiteral("unrtf"), {QStringLiteral("--text"), rtf});
    const QString fromPdf = readBack(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_FALSE(fromRtf.isEmpty());
    for (const QString &t : {QStringLiteral("0003-26"), QStringLiteral("Clima 1000 Impianti"), QStringLiteral("Macerata"),
                             QStringLiteral("UTA palestra"), QStringLiteral("BRM-060"), QStringLiteral("Bonifico 30 gg")}) {
        EXPECT_TRUE(fromPdf.contains(t)) << t.toStdString();
        EXPECT_TRUE(fromRtf.contains(t)) << t.toStdString();
    }
    expectSectionBlocks(fromRtf, QStringLiteral("Separatore"), QStringLiteral("Ispezione"));
}

TEST_F(PrintCommandTest, UnsafeReferenceTextsAreMadeSafeInsideTheOutputFolder)
{
    // A reference that is a plain name keeps it; one with characters a file
    // name cannot hold has them replaced: the name stays in the PDF folder.
    struct Case {
        const char *reference;
        const char *name;
    } cases[] = {{"UTA palestra", "UTA palestra"}, {"A", "A"},     {"../../x", "_-_-x"}, {"a/b", "a-b"},
                 {"a\\b", "a-b"},                 {"x:y", "xy"}, {"..", "_"},          {"c\tz", "cz"},
                 {"UTA 1/2", "UTA 1-2"}};
    CPrnGridView view;
    view.SetOffer(&unit());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reference);
        unit().RIFERIMENTO = QString::fromUtf8(c.reference);
        const QString name = view.OutputFileName(false);
        ASSERT_FALSE(name.isEmpty());
        EXPECT_EQ(QFileInfo(name).absolutePath(), QDir(pdfFolder()).absolutePath());
        EXPECT_EQ(QFileInfo(name).fileName(), QStringLiteral("User2026-3") + QString::fromUtf8(c.name) + QStringLiteral(".PDF"));
    }
    // Through the command: the unit printed under the safe name, nothing
    // written outside the folder.
    const QString before = QDir::currentPath();
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QLineEdit>(1, 1014)->setText(QStringLiteral("../escape"));
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
        sheet.accept();
        return sheet.result();
    };
    const QString safe = pdfFolder() + QStringLiteral("User2026-3_-escape.PDF");
    QFile::remove(safe);
    command(32823);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(unit().m_fileOutput, safe);
    EXPECT_EQ(opened, QStringList{safe});
    EXPECT_TRUE(QFile::exists(safe));
    EXPECT_FALSE(QFile::exists(qv::dataRoot() + QStringLiteral("/escape.PDF")));
    EXPECT_FALSE(QFile::exists(qv::dataRoot() + QStringLiteral("/User2026-3../escape.PDF")));
    EXPECT_EQ(QDir::currentPath(), before);
}

// The number of identical units of the gymnasium row as the sample ships it
// and as older rows hold it (no count, or 0): one unit on the information
// sheet and in the printout's quantity codes; a stored count is kept.
TEST_F(PrintCommandTest, AUnitRowWithoutACountOpensAsOneUnit)
{
    PrintLanguage().Open(QStringLiteral("Italiano"));
    const QString quantity = PrintLanguage().GetText(19301);
    const struct {
        const char *stored;
        const char *change;
        int units;
    } cases[] = {
        {"as shipped", "", 1},
        {"no count", "UPDATE OFFERTE_RIGHE SET NMACCHINE = NULL WHERE IDOfferRighe = 4", 1},
        {"0", "UPDATE OFFERTE_RIGHE SET NMACCHINE = 0 WHERE IDOfferRighe = 4", 1},
        {"3", "UPDATE OFFERTE_RIGHE SET NMACCHINE = 3 WHERE IDOfferRighe = 4", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        if (*c.change)
            run(QString::fromLatin1(c.change));
        else // the sample's rows each hold their count
            EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE NMACCHINE IS NULL OR NMACCHINE < 1")).toInt(), 0);
        frame->OnOpenOfferById(4);
        ASSERT_EQ(unit().IDOfferRighe, 4);
        EXPECT_FALSE(frame->document()->IsModified());
        QString shown;
        frame->runInfoSheet = [&shown](CInfoOfferSheet &sheet) {
            shown = sheet.controlAs<QLineEdit>(1, 1032)->text();
            sheet.reject();
            return sheet.result();
        };
        command(32823);
        EXPECT_EQ(shown, QString::number(c.units));
        QString count, line;
        unit().GetPrintValue(0, QStringLiteral("/v211"), count);
        unit().GetPrintValue(0, QStringLiteral("/v7777"), line);
        EXPECT_EQ(count, QString::number(c.units));
        EXPECT_EQ(line, quantity + QLatin1Char(' ') + QString::number(c.units));
        EXPECT_FALSE(frame->document()->IsModified());
    }
}

// "N°" on the information sheet takes a whole number from 1 to 999: any
// other entry names the range and keeps the sheet open, the unit as it was;
// a number in the range is the unit's count.
TEST_F(PrintCommandTest, ACountOfUnitsOutsideOneTo999IsRefusedWithTheRange)
{
    for (const char *typed : {"0", "-2", "1000", "due", ""}) {
        SCOPED_TRACE(typed);
        m_boxes.clear();
        bool openAfterOk = false;
        frame->runInfoSheet = [&](CInfoOfferSheet &sheet) {
            auto *units = sheet.controlAs<QLineEdit>(1, 1032);
            units->selectAll();
            QTest::keyClick(units, Qt::Key_Delete);
            QTest::keyClicks(units, QString::fromLatin1(typed));
            // Typed beside it, it does not reach the offer either.
            auto *customer = sheet.controlAs<QLineEdit>(1, 1010);
            customer->selectAll();
            QTest::keyClicks(customer, QStringLiteral("Cliente nuovo"));
            sheet.accept();
            openAfterOk = sheet.result() != QDialog::Accepted;
            return QDialog::Rejected;
        };
        command(32823);
        EXPECT_TRUE(openAfterOk);
        EXPECT_TRUE(boxes().contains(QStringLiteral("1 e 999"))) << boxes().toStdString();
        EXPECT_EQ(unit().NMACCHINE, 1);
        EXPECT_NE(unit().Cliente, QStringLiteral("Cliente nuovo"));
        EXPECT_FALSE(frame->document()->IsModified());
    }
    m_boxes.clear();
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        auto *units = sheet.controlAs<QLineEdit>(1, 1032);
        units->selectAll();
        QTest::keyClicks(units, QStringLiteral("2"));
        sheet.accept();
        return QDialog::Rejected; // printed nothing: only the count is looked at
    };
    command(32823);
    EXPECT_EQ(boxes(), QString());
    EXPECT_EQ(unit().NMACCHINE, 2);
    QString count;
    unit().GetPrintValue(0, QStringLiteral("/v211"), count);
    EXPECT_EQ(count, QStringLiteral("2"));
}

TEST_F(PrintCommandTest, UnitValueCodesOfTheStoredUnit)
{
    CPrnGridView::s_commonConnection = m_app->commonConnection();
    COffer &o = unit();
    PrintLanguage().Open(QStringLiteral("Italiano"));
    // Hand-worked from the stored rows of offer 4 (2026-3) and its unit row 4
    // (6000 m³/h, 1050 x 750 mm, no return branch, altitude 0).
    const struct {
        const char *cell;
        QString value;
    } cases[] = {
        {"/v1", QStringLiteral("0003-26")},
        {"/v2", QStringLiteral("06-05-2026")},
        {"/v7", QStringLiteral("Clima 1000 Impianti")},
        {"/v7 trailing", QStringLiteral("Clima 1000 Impianti")}, // the digits alone count
        {"/v6", QStringLiteral("Macerata")},
        {"/v4", QStringLiteral("Palestra comunale")},
        {"/v701", QStringLiteral("Geom. Rossi")},
        {"/v27", QStringLiteral("Bonifico 30 gg")},
        {"/v51", QStringLiteral("UTA palestra")},
        {"/v888", QStringLiteral("BRM-060")},
        {"/v8889", QStringLiteral("Brenvik M")},
        {"/v2221", QStringLiteral("AHU-1")},
        {"/v997", QStringLiteral("6000 m³/h")},
        {"/v9110", QStringLiteral("1.67")},     // 6000 / 3600
        {"/v1664", QStringLiteral("2.12")},     // 6000 / (1.05 x 0.75) / 3600
        {"/v10", QStringLiteral("//")},         // no return branch
        {"/v103", QStringLiteral("-")},
        {"/v1665", QStringLiteral("N.A.")},
        {"/v9111", QString()},
        {"/v40", QString()},
        {"/v55", QStringLiteral("0")},
        {"/v1318", QStringLiteral("1.204")},    // air density at 0 m
        {"/v1001", PrintLanguage().GetText(90000)},
        {"/v123456", QString()},                // unknown code
        {"/v537", QString()},                   // a price: none without the print-price flag
    };
    for (const auto &c : cases) {
        QString text = QStringLiteral("old");
        o.GetPrintValue(0, QString::fromUtf8(c.cell), text);
        EXPECT_EQ(text, c.value) << c.cell;
    }
    // With the print-price flag the unit price is asked; the stored unit has
    // not been priced: no price, never a 0.
    o.m_bStampaPrezzi = true;
    QString price = QStringLiteral("old");
    o.GetPrintValue(0, QStringLiteral("/v537"), price);
    EXPECT_EQ(price, QString());
    o.m_bStampaPrezzi = false;
    // The density at 250 m: 101325 (1 - 0.0065 x 250 / 288.15)^5.25588 / 84134.05
    // = 101325 x 0.97071 / 84134.05.
    o.ALTITUDINE = 250;
    QString density;
    o.GetPrintValue(0, QStringLiteral("/v1318"), density);
    EXPECT_EQ(density, QStringLiteral("1.169"));
    QString altitude;
    o.GetPrintValue(0, QStringLiteral("/v55"), altitude);
    EXPECT_EQ(altitude, QStringLiteral("250"));
}

TEST_F(PrintCommandTest, PrintCodesOfATemplateBlock)
{
    PrintLanguage().Open(QStringLiteral("Italiano"));
    CPrnGridView view;
    view.SetOffer(&unit());
    qv::PrintGrid g;
    ASSERT_TRUE(g.loadFromJson(R"({"columns":[60,60,60],"rows":[
        {"cells":["/d90000","Off. /v1 del","/v2"]},
        {"cells":["/n/v40","/n/v9111",""]},
        {"cells":["/n/d90080","/n/v40",""]},
        {"cells":["/v985/t","x",""]},
        {"cells":["/w",""," "]},
        {"cells":["/v7","",""]},
        {"cells":["end","",""]}]})"));
    view.ReplaceCellCodes(g);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("Offerta"));
    // One value mark per cell; the text around it stays.
    EXPECT_EQ(g.text(1, 2), QStringLiteral("Off. 0003-26 del"));
    EXPECT_EQ(g.text(1, 3), QStringLiteral("06-05-2026"));
    // Row 2: only empty values under "/n": dropped. Row 3: a text under "/n" keeps it.
    EXPECT_EQ(g.text(2, 1), QStringLiteral("Unità"));
    // "/v985/t" repeats for 985 ... 990, then 991 ends the list with an empty row.
    QStringList repeated;
    for (int r = 3; r <= 9; ++r)
        repeated.append(g.text(r, 1));
    QStringList expected;
    for (int code = 985; code <= 991; ++code) {
        QString v;
        unit().GetPrintValue(0, QStringLiteral("/v%1").arg(code), v);
        expected.append(v);
    }
    EXPECT_EQ(expected.last(), QString());
    EXPECT_EQ(repeated, expected);
    EXPECT_EQ(g.text(4, 2), QStringLiteral("x"));
    // The drawing cell names its picture file; the path's letters are no codes.
    EXPECT_EQ(g.cell(10, 1).control, qv::PrintControlDrawing);
    EXPECT_TRUE(g.text(10, 1).endsWith(QLatin1String(".emf"))) << g.text(10, 1).toStdString();
    EXPECT_EQ(g.text(11, 1), QStringLiteral("Clima 1000 Impianti"));
    EXPECT_EQ(g.text(12, 1), QStringLiteral("end"));
    EXPECT_EQ(g.rowCount(), 12);

    // Without the print-drawing flag the picture cell is emptied.
    unit().m_bStampaDisegno = false;
    qv::PrintGrid h;
    ASSERT_TRUE(h.loadFromJson(R"({"columns":[60],"rows":[{"cells":["/w"]},{"cells":["end"]}]})"));
    view.ReplaceCellCodes(h);
    EXPECT_EQ(h.cell(1, 1).control, qv::PrintControlNone);
    EXPECT_EQ(h.text(1, 1), QString());
}

} // namespace

namespace {

qv::PrintGrid block(int rows, int cols, double height)
{
    qv::PrintGrid g;
    g.setColCount(cols);
    g.setRowCount(rows);
    for (int r = 1; r <= rows; ++r) {
        g.setRowHeight(r, height);
        for (int c = 1; c <= cols; ++c)
            g.setText(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
    }
    return g;
}

TEST_F(PrintCommandTest, AppendedBlocksBreakOrFlowOverThePage)
{
    // The sample prints the header on every page: a page holds 920 units.
    ASSERT_EQ(GetOptionValue(QStringLiteral("PRINTHEADEALLPAGES")), 1.0);
    const struct {
        bool breakIfNoFit;
        double usedAfter;
        bool broke;
        int secondPage; // first row of page 2
    } cases[] = {{true, 170.0, true, 41}, {false, 800.0 + 170.0 - 920.0, false, 48}}; // 800 + 7 x 17 = 919 fits
    for (const auto &c : cases) {
        CPrnGridView view;
        view.SetOffer(&unit());
        view.OnInitialUpdate();
        view.AppendGrid(block(40, 4, 20.0), false, 0, true, 0); // 800 units used
        ASSERT_EQ(view.UsedHeight(), 800.0);
        view.AppendGrid(block(10, 4, 17.0), c.breakIfNoFit, 0, true, 0);
        EXPECT_EQ(view.UsedHeight(), c.usedAfter);
        EXPECT_EQ(view.PageBreaks().contains(41), c.broke);
        EXPECT_EQ(view.Grid().rowCount(), 50);
        // A block that breaks starts page 2; one that flows fills page 1 first.
        const QList<CPrnGridView::Page> pages = view.Paginate();
        ASSERT_EQ(pages.size(), 2);
        EXPECT_EQ(pages.at(1).firstRow, c.secondPage);
    }
    // A block placed beside an earlier one: no rows, counters unchanged.
    CPrnGridView view;
    view.OnInitialUpdate();
    view.AppendGrid(block(8, 3, 17.0), false, 0, true, 0);
    const double used = view.UsedHeight();
    view.AppendGrid(block(2, 2, 17.0), false, 5, true, 3);
    EXPECT_EQ(view.Grid().rowCount(), 8);
    EXPECT_EQ(view.UsedHeight(), used);
    EXPECT_EQ(view.Grid().text(5, 4), QStringLiteral("1.1"));
    EXPECT_EQ(view.Grid().text(6, 5), QStringLiteral("2.2"));
    EXPECT_EQ(view.Grid().text(5, 1), QStringLiteral("5.1"));
}

TEST_F(PrintCommandTest, FooterTextsOfThePageFrame)
{
    CPrnGridView view;
    view.SetOffer(&unit());
    view.SetFirstPageNumber(5);
    // Page 1 of 3 printed from page 5 on: 5 of 7, in the print language.
    const struct {
        const char *language, *pages, *date;
    } languages[] = {
        {"Italiano", "Pagina 5 di 7", "Data 06-05-2026"},
        {"English", "Page 5 of 7", "Date 06-05-2026"},
    };
    QStringList t;
    for (const auto &c : languages) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(PrintLanguage().Open(QLatin1String(c.language)));
        t = view.FooterTexts(1, 3);
        EXPECT_EQ(t.at(6), QLatin1String(c.pages));
        EXPECT_EQ(t.at(2), QString()); // no offer number on page 1
        EXPECT_EQ(t.at(5), QLatin1String(c.date));
    }
    PrintLanguage().Open(QStringLiteral("Italiano"));
    t = view.FooterTexts(2, 3);
    EXPECT_EQ(t.at(2), QStringLiteral("Off. N° 0003-26/1"));
    // Only the agency's fax: line 1 from two empty texts, line 2 the fax.
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("FootFax"), QStringLiteral("39 0733 1"));
    t = view.FooterTexts(1, 1);
    EXPECT_EQ(t.at(1), QStringLiteral(", "));
    EXPECT_EQ(t.at(4), QStringLiteral("- Fax +39 0733 1"));
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("FootFax"), QString());
}

} // namespace

// "Stampa..." left with OK (and with Annulla) as the sheet opens, on every
// stored offer of the sample: nothing was typed, so nothing waits for the
// save.
TEST_F(PrintCommandTest, TheSheetLeftAsItOpenedLeavesEveryStoredOfferUnmodified)
{
    const QList<int> rows = [this] {
        QList<int> r;
        QSqlQuery q(offers());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT IDOffer FROM OFFERTE_RIGHE ORDER BY IDOfferRighe")));
        while (q.next())
            r << q.value(0).toInt();
        return r;
    }();
    ASSERT_GE(rows.size(), 5);
    for (const int idOffer : rows) {
        for (const bool ok : {true, false}) {
            SCOPED_TRACE(testing::Message() << "offer " << idOffer << (ok ? " OK" : " Annulla"));
            frame->OnOpenOfferById(idOffer);
            ASSERT_EQ(unit().IDOffer, idOffer);
            frame->document()->SetModifiedFlag(false);
            frame->runInfoSheet = [ok](CInfoOfferSheet &sheet) {
                // The export is a choice of this print only, never stored.
                sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
                if (ok)
                    sheet.accept();
                else
                    sheet.reject();
                return sheet.result();
            };
            frame->openOutputFile = [](const QString &) {};
            m_boxes.clear();
            {
                qv::test::ReplacePrintedFiles printAgain;
                command(32823);
            }
            EXPECT_FALSE(frame->document()->IsModified()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        }
    }
    // A new Pradel unit just saved: the same.
    newUnitFromStart(1037, qv::test::WizardAnswer().series(9).flow(QStringLiteral("2000")));
    save();
    ASSERT_GT(unit().IDOfferRighe, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(frame->document()->IsModified());
    for (const bool ok : {true, false}) {
        frame->runInfoSheet = [ok](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            if (ok)
                sheet.accept();
            else
                sheet.reject();
            return sheet.result();
        };
        {
            qv::test::ReplacePrintedFiles printAgain;
            command(32823);
        }
        EXPECT_FALSE(frame->document()->IsModified()) << (ok ? "OK" : "Annulla");
    }
}
