// "Stampa offerta completa": the two units of a stored offer of the sample
// printed through the main window's action and the print-all dialog to one
// PDF, read back with pdftotext: continuous page numbers, both units' blocks
// in row order, the price summary; the stored rows left as they were and the
// offer header written only with the summary.

#include "ProgramFixture.h"

#include "app/InfoBar.h"
#include "core/Language.h"
#include "core/SqlDialect.h"
#include "documents/ui/DlgStampaTutti.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "production/ProduzioneDwgBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSqlRecord>
#include <QStandardPaths>

namespace {

using qv::test::RunningProgramTest;

using qv::test::pdfText;

class PrintAllTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        start();
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/bmp/"));
        // Offer 2026-31: the canteen unit (A: inspection, separator) and the
        // kitchen unit (B: inspection, separator, inspection).
        frame->OnOpenOfferById(31);
        ASSERT_EQ(unit().IDOfferRighe, 31);
        ASSERT_EQ(unit().m_righeOfferta.size(), 2);
        frame->openOutputFile = [this](const QString &file) { opened.append(file); };
        m_file = qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\"))
                 + QStringLiteral("User2026-31TEC.PDF");
        QFile::remove(m_file);
    }
    // Every stored value of the offer's unit rows and sections.
    QStringList storedRows()
    {
        QStringList rows;
        for (const QString &sql : {QStringLiteral("SELECT * FROM OFFERTE_RIGHE WHERE IDOffer = 31 ORDER BY IDOfferRighe"),
                                   QStringLiteral("SELECT * FROM offerta_sezioni WHERE IDOfferRighe IN (31, 32) "
                                                  "ORDER BY IDSezOfferta")}) {
            QSqlQuery q(offers());
            EXPECT_TRUE(q.exec(qv::sqlFor(q, sql)));
            while (q.next()) {
                QStringList values;
                for (int c = 0; c < q.record().count(); ++c)
                    values.append(q.value(c).toString());
                rows.append(values.join(QLatin1Char('|')));
            }
        }
        return rows;
    }
    struct Choice {
        int from = 0, to = 1;
        QString firstPage = QStringLiteral("1");
        bool summary = true;
        QString discount;
    };
    // "Stampa offerta completa" with the dialog answered: PDF export and the choice.
    void printAll(const Choice &c)
    {
        frame->runPrintAllDialog = [this, c](CDlgStampaTutti &d) {
            shownItems.clear();
            for (int i = 0; i < d.controlAs<QComboBox>(1025)->count(); ++i)
                shownItems.append(d.controlAs<QComboBox>(1025)->itemText(i));
            shownLast = d.controlAs<QComboBox>(1026)->currentIndex();
            d.controlAs<QCheckBox>(1171)->setChecked(c.summary);
            if (!c.discount.isEmpty())
                d.controlAs<QLineEdit>(1009)->setText(c.discount);
            d.controlAs<QCheckBox>(1169)->setChecked(true);
            d.controlAs<QComboBox>(1025)->setCurrentIndex(c.from);
            d.controlAs<QComboBox>(1026)->setCurrentIndex(c.to);
            d.controlAs<QLineEdit>(1618)->setText(c.firstPage);
            d.accept();
            return d.result();
        };
        command(32831);
    }
    QStringList pages() const
    {
        return pdfText(m_file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    }
    QString m_file;
    QStringList opened;
    QStringList shownItems;
    int shownLast = -1;
};

TEST_F(PrintAllTest, BothUnitsPrintAsOneDocumentWithContinuousPagesAndThePriceSummary)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    const QStringList before = storedRows();
    printAll({0, 1, QStringLiteral("1"), true, QStringLiteral("7.5")});
    EXPECT_EQ(shownItems, (QStringList{QStringLiteral("1:0031-26/A - UTA mensa"), QStringLiteral("2:0031-26/B - UTA cucina")}));
    EXPECT_EQ(shownLast, 1);
    ASSERT_TRUE(QFile::exists(m_file)) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(opened, QStringList{m_file});
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    const QStringList p = pages();
    const int n = int(p.size());
    ASSERT_GE(n, 4);
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(p.at(i).contains(QStringLiteral("Pagina %1 di %2").arg(i + 1).arg(n))) << i << p.at(i).toStdString();
    const QString all = p.join(QLatin1Char('\f'));
    // Unit A's blocks (its cover sheet, one separator page), then unit B's
    // (cover sheet, one separator page), then the summary.
    const qsizetype coverA = all.indexOf(QStringLiteral("UTA mensa"));
    const qsizetype coverB = all.indexOf(QStringLiteral("UTA cucina"));
    ASSERT_GE(coverA, 0);
    ASSERT_GT(coverB, coverA);
    const qsizetype sepA = all.indexOf(QStringLiteral("Separatore"), coverA);
    const qsizetype sepB = all.indexOf(QStringLiteral("Separatore"), coverB);
    EXPECT_GT(sepA, coverA);
    EXPECT_LT(sepA, coverB);
    EXPECT_GT(sepB, coverB);
    EXPECT_EQ(all.count(QStringLiteral("Separatore")), 2);
    EXPECT_EQ(all.count(QStringLiteral("Ispezione")), 3);
    // Continuation pages name the offer and the position of their own unit.
    for (int i = 1; i < n - 1; ++i) {
        const bool unitB = all.indexOf(p.at(i)) > coverB || p.at(i).contains(QStringLiteral("UTA cucina"));
        EXPECT_TRUE(p.at(i).contains(QStringLiteral("Off. N° 0031-26/%1").arg(unitB ? 2 : 1))) << i << p.at(i).toStdString();
    }
    // The price summary closes the document: its heading and a line per unit.
    const QString &summary = p.last();
    const QString heading = PrintLanguage().GetText(91123);
    ASSERT_TRUE(summary.contains(heading)) << summary.toStdString();
    const qsizetype lineA = summary.indexOf(QStringLiteral("BRM-030"));
    EXPECT_GT(lineA, summary.indexOf(heading));
    EXPECT_GT(summary.indexOf(QStringLiteral("BRM-021")), lineA);
    EXPECT_GT(all.indexOf(heading), sepB);
    // The last page is the summary's: the footer names the offer without a unit.
    EXPECT_TRUE(summary.contains(QStringLiteral("Off. N° 0031-26"))) << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("Off. N° 0031-26/")));

    // The open unit is back, unchanged; the unit rows are stored as they were;
    // the summary's discount went into the offer header.
    EXPECT_EQ(unit().IDOfferRighe, 31);
    EXPECT_EQ(unit().GetNumSezioni(), 2);
    EXPECT_FALSE(frame->document()->IsModified());
    EXPECT_EQ(storedRows(), before);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT ScontoCliente FROM OFFERTE WHERE IDOffer = 31")).toDouble(), 7.5);
    EXPECT_FALSE(unit().m_bStampaRiepilogo);
}

// Both units with a stored production layout, printed with their CAD
// sheets: the first asks whether to load it and, in the batch, whether to
// keep the answer; the second takes the kept answer without a question.
// After the print the answer is forgotten: the next print asks again.
TEST_F(PrintAllTest, ABatchPrintKeepsTheAnswerToTheStoredLayoutQuestionFromUnitToUnit)
{
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
    for (int row : {31, 32}) {
        QSqlQuery q(offers());
        ASSERT_TRUE(q.prepare(qv::sqlFor(q, QStringLiteral("INSERT INTO OFFERTE_ESECUTIVO (LENGTH, HEIGHT, DELTAXESECUTIVO, "
                                                           "IDOFFERRIGHE, DELTAYESECUTIVO) VALUES (500, 850, 0, ?, 0)"))));
        q.addBindValue(row);
        ASSERT_TRUE(q.exec());
    }
    const auto print = [this] {
        frame->runPrintAllDialog = [](CDlgStampaTutti &d) {
            d.controlAs<QCheckBox>(1511)->setChecked(true);
            d.controlAs<QCheckBox>(1169)->setChecked(true);
            d.controlAs<QComboBox>(1025)->setCurrentIndex(0);
            d.controlAs<QComboBox>(1026)->setCurrentIndex(1);
            d.accept();
            return d.result();
        };
        command(32831);
    };
    // No to the layout, Yes to keeping the answer.
    m_boxes.script(IDNO);
    m_boxes.script(IDYES);
    print();
    const QStringList asked = m_boxes.texts();
    EXPECT_EQ(asked.filter(QStringLiteral("Caricare le modifiche?")).size(), 1) << asked.join(u'|').toStdString();
    EXPECT_EQ(asked.filter(QStringLiteral("Non mostrare più il messaggio")).size(), 1) << asked.join(u'|').toStdString();
    EXPECT_EQ(asked.size(), 2) << asked.join(u'|').toStdString();
    EXPECT_EQ(unit().IDOfferRighe, 31);
    EXPECT_EQ(unit().m_rispostaEsecutivo, -1);
    EXPECT_FALSE(unit().m_bStampaBatch);
    EXPECT_FALSE(unit().m_bModoProduzione);
    // The next print asks again; No to keeping it: the second unit asks too.
    m_boxes.clear();
    m_boxes.script(IDNO);
    m_boxes.script(IDNO);
    m_boxes.script(IDNO);
    m_boxes.script(IDNO);
    print();
    EXPECT_EQ(m_boxes.texts().filter(QStringLiteral("Caricare le modifiche?")).size(), 2)
        << m_boxes.texts().join(u'|').toStdString();
    CProduzioneDwgBase::resetEngine();
}

TEST_F(PrintAllTest, RangeAndFirstPageNumberOfTheDialog)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    const struct {
        int from, to;
        const char *firstPage;
        bool summary;
        bool unitA, unitB;
        int shift; // page numbers start at 1 + shift
    } cases[] = {
        {1, 0, "0", true, true, true, 0},    // the range is put in order; page 0 prints from page 1
        {1, 1, "5", false, false, true, 4},  // unit B alone from page 5, no summary
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.firstPage);
        QFile::remove(m_file);
        printAll({c.from, c.to, QString::fromLatin1(c.firstPage), c.summary, QString()});
        ASSERT_TRUE(QFile::exists(m_file)) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        const QStringList p = pages();
        const int n = int(p.size());
        ASSERT_GE(n, 2);
        EXPECT_TRUE(p.first().contains(QStringLiteral("Pagina %1 di %2").arg(1 + c.shift).arg(n + c.shift)))
            << p.first().toStdString();
        EXPECT_TRUE(p.last().contains(QStringLiteral("Pagina %1 di %2").arg(n + c.shift).arg(n + c.shift)));
        const QString all = p.join(QLatin1Char('\f'));
        EXPECT_EQ(all.contains(QStringLiteral("UTA mensa")), c.unitA);
        EXPECT_EQ(all.contains(QStringLiteral("UTA cucina")), c.unitB);
        EXPECT_EQ(all.contains(PrintLanguage().GetText(91123)), c.summary);
    }
    // Without the summary the stored client discount stays as it was.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT ScontoCliente FROM OFFERTE WHERE IDOffer = 31")).toDouble(), 5.0);
}

TEST_F(PrintAllTest, PreviewHidesTheExportsAndCancelPrintsNothing)
{
    bool hidden = false;
    frame->runPrintAllDialog = [&hidden](CDlgStampaTutti &d) {
        hidden = d.control(1169)->isHidden() && d.control(1173)->isHidden();
        d.reject();
        return d.result();
    };
    command(32832);
    EXPECT_TRUE(hidden);
    frame->runPrintAllDialog = [](CDlgStampaTutti &d) {
        EXPECT_FALSE(d.control(1169)->isHidden());
        d.reject();
        return d.result();
    };
    command(32831);
    EXPECT_FALSE(QFile::exists(m_file));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(PrintAllTest, AnOutOfRangeDiscountIsRefusedWithTheRange)
{
    frame->runPrintAllDialog = [](CDlgStampaTutti &d) {
        d.controlAs<QCheckBox>(1171)->setChecked(true);
        d.controlAs<QLineEdit>(1009)->setText(QStringLiteral("120"));
        d.accept();
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.reject();
        return d.result();
    };
    command(32831);
    ASSERT_EQ(m_boxes.texts().size(), 1);
    EXPECT_TRUE(m_boxes.texts().first().contains(QStringLiteral("da 0 a 100"))) << m_boxes.texts().first().toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT ScontoCliente FROM OFFERTE WHERE IDOffer = 31")).toDouble(), 5.0);
}

TEST_F(PrintAllTest, UnsavedChangesAreAskedForBeforeOtherUnitsAreLoaded)
{
    // Printing loads the other unit rows into the open unit: a changed unit
    // is not dropped without the question, and Cancel prints nothing.
    unit().RIFERIMENTO = QStringLiteral("UTA mensa modificata");
    frame->document()->SetModifiedFlag(true);
    m_boxes.script(IDCANCEL);
    printAll({0, 1, QStringLiteral("1"), false, QString()});
    ASSERT_EQ(m_boxes.texts().size(), 1);
    EXPECT_FALSE(QFile::exists(m_file));
    EXPECT_EQ(unit().RIFERIMENTO, QStringLiteral("UTA mensa modificata"));
    EXPECT_TRUE(frame->document()->IsModified());
}

// While the print goes through the units the information bar is not filled
// for each unit loaded: when the print asks whether to replace the earlier
// file (the units are all loaded by then) the bar still shows the open
// canteen unit A (BRM-030), not the kitchen unit B (BRM-021) loaded last.
// Once the print is over the window paints again and the bar shows the open
// unit as before the print.
TEST_F(PrintAllTest, TheBarShowsTheOpenUnitWhileTheUnitsAreLoadedAndAfter)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    const QList<int> fields{1081, 1082, 1160, 1162, 1130};
    QStringList before;
    for (int id : fields)
        before << frame->infoBar()->text(id);
    ASSERT_EQ(before.at(0), QStringLiteral("BRM-030"));
    {
        QFile earlier(m_file);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier printout");
    }
    QStringList asked;
    QString modelWhenAsked;
    const qv::MessageBoxHandler previous = qv::setMessageBoxHandler([&](const qv::MessageBoxRequest &box) {
        asked << box.text;
        modelWhenAsked = frame->infoBar()->text(1081);
        return int(IDYES);
    });
    printAll({0, 1, QStringLiteral("1"), false, QString()});
    qv::setMessageBoxHandler(previous);
    ASSERT_EQ(asked.size(), 1) << asked.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(asked.at(0).contains(QDir::toNativeSeparators(m_file))) << asked.at(0).toStdString();
    EXPECT_EQ(modelWhenAsked, QStringLiteral("BRM-030"));
    EXPECT_TRUE(pdfText(m_file).contains(QStringLiteral("BRM-021")));
    EXPECT_TRUE(frame->updatesEnabled());
    EXPECT_EQ(unit().IDOfferRighe, 31);
    QStringList after;
    for (int id : fields)
        after << frame->infoBar()->text(id);
    EXPECT_EQ(after, before);
}

TEST_F(PrintAllTest, UnattendedPrintGoesToThePdfInItalianWithoutTheDialog)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    PrintLanguage().Open(QStringLiteral("English"));
    unit().m_bStampaAutomatica = true;
    bool asked = false;
    frame->runPrintAllDialog = [&asked](CDlgStampaTutti &d) {
        asked = true;
        d.reject();
        return d.result();
    };
    command(32831);
    EXPECT_FALSE(asked);
    ASSERT_TRUE(QFile::exists(m_file)) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(PrintLanguage().GetLanguageName(), QStringLiteral("Italiano"));
    const QString all = pages().join(QLatin1Char('\f'));
    EXPECT_TRUE(all.contains(QStringLiteral("UTA mensa")));
    EXPECT_TRUE(all.contains(QStringLiteral("UTA cucina")));
}

TEST_F(PrintAllTest, DialogGatesPricesAndFollowsTheSummaryAndTheLanguage)
{
    CDlgStampaTutti::Setup setup;
    setup.languageConnection = m_app->languageConnection();
    setup.pricesAllowed = false;
    unit().m_bStampaPrezzi = true;
    {
        CDlgStampaTutti d(&unit(), setup);
        // A user level that may not see prices: no price choice, discount or agreed price.
        EXPECT_FALSE(unit().m_bStampaPrezzi);
        for (int id : {1170, 1009, 1561})
            EXPECT_TRUE(d.control(id)->isHidden()) << id;
    }
    setup.pricesAllowed = true;
    unit().m_bStampaRiepilogo = true;
    unit().m_bStampaSoloRiepilogo = true;
    CDlgStampaTutti d(&unit(), setup);
    // The summary shows the offer's client discount; without it the discount,
    // the summary-only choice and the agreed price are off.
    EXPECT_EQ(d.controlAs<QLineEdit>(1009)->text(), QStringLiteral("5"));
    d.controlAs<QCheckBox>(1171)->setChecked(false);
    EXPECT_EQ(d.controlAs<QLineEdit>(1009)->text(), QStringLiteral("0"));
    EXPECT_FALSE(d.control(1009)->isEnabled());
    EXPECT_FALSE(d.control(1172)->isEnabled());
    EXPECT_FALSE(d.control(1561)->isEnabled());
    EXPECT_FALSE(unit().m_bStampaSoloRiepilogo);
    // The two exports exclude each other.
    d.controlAs<QCheckBox>(1169)->setChecked(true);
    d.controlAs<QCheckBox>(1173)->setChecked(true);
    EXPECT_FALSE(d.controlAs<QCheckBox>(1169)->isChecked());
    // A language chosen while the terms follow the language rewrites them.
    unit().m_bResetCondizioni = true;
    auto *languages = d.controlAs<QComboBox>(1023);
    languages->setCurrentIndex(languages->findText(QStringLiteral("English")));
    CLanguage english;
    ASSERT_TRUE(english.Open(QStringLiteral("English")));
    EXPECT_EQ(unit().Validita, english.GetText(25060));
    EXPECT_EQ(unit().Pagamento, english.GetText(25100));
    EXPECT_NE(unit().Validita, QStringLiteral("30 giorni"));
}

TEST(PrintAllDialog, RowLettersOfThePositions)
{
    const struct {
        int position;
        const char *letters;
    } cases[] = {{1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {53, "AAA"}, {0, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(CDlgStampaTutti::RowLetters(c.position), QString::fromLatin1(c.letters)) << c.position;
}

} // namespace
