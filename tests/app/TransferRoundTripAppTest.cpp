// A unit that leaves as a transfer file comes back as it left: a Pradel with
// "SXS mandata" and its filter, calculated on its pages, priced and saved,
// then "Nuova revisione", "Copia macchina" in the offer browser and
// "Esporta offerta" imported into a second copy of the sample installation:
// each copy prices and prints as the original. A file cut at any line end is
// refused whole; a revision needs a new, non-empty text; every table a save
// writes travels in the file.

#include "OfferRoundTripFixture.h"
#include "PgInstallation.h"
#include "StatementFaults.h"

#include "core/ui/DAOCombo.h"
#include "core/ui/EditH.h"
#include "offer/OfferTransfer.h"
#include "offer/ui/DlgImportOfferta.h"
#include "offer/ui/DlgNumeroRevisione.h"
#include "offer/ui/SelOfferDlg.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/SilenziatoreView.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

using qv::test::whenModal;

// What the user sees of a unit: the information bar after F3, F3's price and
// messages, the printout.
struct Seen {
    QStringList bar;
    Currency price;
    QStringList priceBoxes;
    QString pages;
};

class TransferRoundTripAppTest : public qv::test::OfferRoundTripTest {
protected:
    // The fixture's calculated Pradel with "SXS mandata" from the palette's
    // accessories, the silencer chosen on its page, F3.
    void pradelWithSilencerAndFilter()
    {
        calculatedPradelUnit();
        if (HasFatalFailure())
            return;
        pradelOption(1139); // "SXS mandata"
        auto *silencer = section<CSilenziatore>();
        ASSERT_NE(silencer, nullptr) << boxes().toStdString();
        showSection(silencer);
        auto *page = pageOf<CSilenziatoreView>(silencer);
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(page->SelectButton(), Qt::LeftButton);
        ASSERT_TRUE(silencer->IsCalcolata()) << boxes().toStdString();
        ASSERT_GT(silencer->SELPOS, 0);
        // The new section asks for the heater, the coil and the fan again, on their pages.
        auto *heater = section<CBatteriaElettricaSect>();
        ASSERT_NE(heater, nullptr);
        if (!heater->IsCalcolata()) {
            showSection(heater);
            auto *heaterPage = pageOf<CBatteriaElettricaView>(heater);
            ASSERT_NE(heaterPage, nullptr);
            type(heaterPage->InletTempEdit(), QStringLiteral("15"));
            type(heaterPage->PowerEdit(), QStringLiteral("10"));
            type(heaterPage->StagesEdit(), QStringLiteral("3"));
            QTest::mouseClick(heaterPage->CalcButton(), Qt::LeftButton);
            ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
        }
        auto *coil = sectionOf<CBatteriaSect>(3);
        ASSERT_NE(coil, nullptr);
        showSection(coil);
        pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
        ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        auto *fan = section<CVentMandata>();
        ASSERT_NE(fan, nullptr);
        showSection(fan);
        auto *fanPage = pageOf<CVentilView>(fan);
        ASSERT_NE(fanPage, nullptr);
        fanPage->ComputeButton()->click();
        ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
        fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
        ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
        CBaseSect *filter = sectionOf<CBaseSect>(10);
        ASSERT_NE(filter, nullptr);
        ASSERT_TRUE(filter->IsCalcolata());
        price();
    }
    // The rows a unit row's sections hold in a section table.
    int sectionRows(const char *table, int idOfferRighe)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE IDSEZOFFERTA IN (SELECT IDSezOfferta FROM "
                                    "offerta_sezioni WHERE IDOfferRighe = %2)")
                         .arg(QLatin1String(table))
                         .arg(idOfferRighe))
            .toInt();
    }
    QStringList sectionRowCounts(int idOfferRighe)
    {
        QStringList counts;
        for (const char *table : {"offerta_sezioni", "SEZIONE_SILENZIATORE", "SEZIONE_FILTRI", "SEZIONE_BATTELETTRICA",
                                  "SEZIONE_BATTERIE", "SEZIONE_VENTILATORI", "SEZIONE_CAMEREMISCELA"})
            counts << QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(sectionRows(table, idOfferRighe));
        return counts;
    }
    // "Apri..." of one unit row of an offer, as the archive chooses it.
    void openUnit(int idOffer, int idOfferRighe)
    {
        // What F3 and the print left is not kept: No to the save question.
        if (frame->document()->IsModified())
            m_boxes.script(IDNO);
        withoutSizeWizard([this] { command(32777); });
        frame->chooseOffer = [idOffer, idOfferRighe](int *row) {
            *row = idOfferRighe;
            return idOffer;
        };
        command(32775);
        ASSERT_EQ(unit().IDOffer, idOffer) << boxes().toStdString();
        ASSERT_EQ(unit().IDOfferRighe, idOfferRighe) << boxes().toStdString();
    }
    // F3, the bar, "Stampa...".
    Seen look()
    {
        Seen s;
        m_boxes.clear();
        price();
        s.price = unit().m_price;
        s.priceBoxes = m_boxes.texts();
        s.bar = bar();
        s.pages = print();
        return s;
    }
    // The printout without what names the offer: its number and revision.
    static QString plain(QString pages, int year, int number, const QString &revision = QString())
    {
        pages.replace(QStringLiteral("%1-%2").arg(number, 4, 10, QLatin1Char('0')).arg(year % 100, 2, 10, QLatin1Char('0')),
                      QStringLiteral("<N>"));
        pages.replace(QStringLiteral("%1-%2").arg(year).arg(number), QStringLiteral("<N>"));
        // The unit's place in the offer after the number.
        pages.replace(QRegularExpression(QStringLiteral("<N>/\\d+")), QStringLiteral("<N>/<U>"));
        if (!revision.isEmpty())
            pages.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(revision))),
                          QStringLiteral("<R>"));
        return pages;
    }
    void expectSame(const Seen &copy, const Seen &original, const char *what)
    {
        SCOPED_TRACE(what);
        EXPECT_EQ(copy.bar, original.bar);
        EXPECT_EQ(copy.price, original.price);
        EXPECT_EQ(copy.priceBoxes, original.priceBoxes);
        EXPECT_TRUE(original.pages.contains(QRegularExpression(QStringLiteral("Prezzo netto \\(EURO\\) +[0-9,.]*[1-9]"))))
            << original.pages.toStdString();
        expectSamePages(copy.pages, original.pages);
    }
    // "Nuova revisione" with the text typed into the revision dialog.
    bool newRevision(const QString &text)
    {
        bool asked = false;
        whenModal<CDlgNumeroRevisione>([&](CDlgNumeroRevisione *d) {
            asked = true;
            d->revisionEdit()->selectAll();
            QTest::keyClick(d->revisionEdit(), Qt::Key_Delete);
            QTest::keyClicks(d->revisionEdit(), text);
            d->okButton()->click();
        });
        m_boxes.clear();
        // F3 and the print left a price to save: No to the save question,
        // the revision is made from the stored offer.
        const bool modified = frame->document()->IsModified();
        if (modified)
            m_boxes.script(IDNO);
        command(32901);
        // What the revision itself said, after the save question.
        m_revisionBoxes = m_boxes.texts();
        if (modified) {
            EXPECT_EQ(m_revisionBoxes.value(0), QStringLiteral("L'offerta è stata modificata. Salvare le modifiche?"));
            m_revisionBoxes.removeFirst();
        }
        return asked;
    }
    // "Importa offerta": the file typed into the dialog, the number, OK. The
    // file field keeps the focus to the end: the file's agency is read at OK.
    void importOffer(const QString &file, int number)
    {
        bool shown = false;
        whenModal<CDlgImportOfferta>([&](CDlgImportOfferta *d) {
            shown = true;
            d->fileEdit()->setFocus();
            QTest::keyClicks(d->fileEdit(), file);
            d->numberEdit()->selectAll();
            QTest::keyClick(d->numberEdit(), Qt::Key_Backspace);
            QTest::keyClicks(d->numberEdit(), QString::number(number));
            d->okButton()->click();
            if (d->isVisible())
                d->cancelButton()->click();
        });
        m_boxes.clear();
        command(32839);
        EXPECT_TRUE(shown);
    }
    // The program ended and started again on a second, fresh copy of the
    // sample installation.
    void secondInstallation()
    {
        if (m_app->document())
            m_app->document()->SetModifiedFlag(false);
        m_app->ExitInstance();
        m_app.reset();
        frame = nullptr;
        m_inst.reset();
        ResetOptionStore();
        startProgram();
    }
    // Every row of the offer database, sorted.
    QStringList dump()
    {
        QStringList lines;
        QSqlDatabase db = offers();
        for (const QString &table : db.tables()) {
            if (table == QLatin1String("sqlite_sequence"))
                continue;
            QSqlQuery q(db);
            q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM \"%1\"").arg(table)));
            while (q.next()) {
                QStringList r;
                const QSqlRecord rec = q.record();
                for (int i = 0; i < rec.count(); ++i)
                    r << (rec.isNull(i) ? QStringLiteral("NULL") : rec.value(i).toString());
                lines << table + QLatin1Char(':') + r.join(QLatin1Char('|'));
            }
        }
        lines.sort();
        return lines;
    }
    static QString readText(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QStringDecoder d(QStringDecoder::Utf16LE);
        return d(f.readAll());
    }
    static void writeText(const QString &path, const QString &text)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QStringEncoder e(QStringEncoder::Utf16LE);
        f.write(e(text));
    }

    // "Copia macchina" of the unit in the browser opened over its own offer:
    // the row of the copy, a second unit row of the offer.
    void copyUnit(int offer, int row, int year, int number, int *copy)
    {
        openUnit(offer, row);
        if (HasFatalFailure())
            return;
        frame->chooseOffer = nullptr; // the browser itself
        bool copied = false;
        whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
            d->yearEdit()->setText(QString::number(year));
            ASSERT_TRUE(d->offerGrid()->FindOffer(number, year));
            d->RefreshUnits();
            ASSERT_EQ(d->unitGrid()->units().size(), 1);
            d->copyButton()->click();
            copied = !d->isVisible();
            if (d->isVisible())
                d->cancelButton()->click();
        });
        m_boxes.clear();
        command(32775);
        EXPECT_TRUE(copied);
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        *copy = value(QStringLiteral("SELECT MAX(IDOfferRighe) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(offer)).toInt();
        ASSERT_NE(*copy, row);
    }
    // "Esporta offerta" of the open offer: the file, kept beside the test.
    void exportOffer(QString *file)
    {
        m_boxes.clear();
        command(32838);
        const QString exported = frame->m_lastTransferFile;
        ASSERT_TRUE(QFile::exists(exported)) << boxes().toStdString();
        *file = m_files.filePath(QFileInfo(exported).fileName());
        QFile::remove(*file);
        ASSERT_TRUE(QFile::copy(exported, *file));
    }

    QTemporaryDir m_files;
    QStringList m_revisionBoxes;
};

TEST_F(TransferRoundTripAppTest, RevisionCopyAndTransferPriceAndPrintAsTheOriginal)
{
    ASSERT_TRUE(m_files.isValid());
    startProgram();
    pradelWithSilencerAndFilter();
    if (HasFatalFailure())
        return;
    save();
    const int offer = unit().IDOffer;
    const int row = unit().IDOfferRighe;
    const int year = unit().ANNO, number = unit().PROGR;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const QStringList rows = sectionRowCounts(row);
    EXPECT_GT(sectionRows("SEZIONE_SILENZIATORE", row), 0);
    EXPECT_GT(sectionRows("SEZIONE_FILTRI", row), 0);
    const Seen original = look();

    // "Nuova revisione" B: a new offer of the same number, open.
    ASSERT_TRUE(newRevision(QStringLiteral("B")));
    EXPECT_TRUE(m_revisionBoxes.isEmpty()) << boxes().toStdString();
    ASSERT_NE(unit().IDOffer, offer);
    EXPECT_EQ(unit().REVISIONE, QStringLiteral("B"));
    EXPECT_EQ(int(unit().PROGR), number);
    EXPECT_EQ(sectionRowCounts(unit().IDOfferRighe), rows);
    {
        const Seen revision = look();
        Seen o = original, r = revision;
        o.pages = plain(o.pages, year, number);
        r.pages = plain(r.pages, QDate::currentDate().year(), number, QStringLiteral("B"));
        expectSame(r, o, "new revision");
    }

    // "Copia macchina" of the unit in the browser opened over its own offer:
    // a second unit row of the offer.
    int copy = 0;
    copyUnit(offer, row, year, number, &copy);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(sectionRowCounts(copy), rows);
    openUnit(offer, copy);
    {
        Seen o = original, c = look();
        o.pages = plain(o.pages, year, number);
        c.pages = plain(c.pages, year, number);
        expectSame(c, o, "copied unit");
    }

    // "Esporta offerta": the file goes to a second installation.
    openUnit(offer, row);
    QString file;
    exportOffer(&file);
    if (HasFatalFailure())
        return;
    const QString text = readText(file);
    ASSERT_TRUE(text.endsWith(QStringLiteral("\n[END = 2]\n"))) << text.right(200).toStdString();

    secondInstallation();
    // Cut at any line end, the file is refused whole and says why.
    QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.takeLast(), QString());
    const QStringList before = dump();
    const QString cut = m_files.filePath(QStringLiteral("cut.txp"));
    const QString why = CMainFrame::Text(60130);
    ASSERT_FALSE(why.startsWith(QLatin1Char('[')));
    for (qsizetype n = 1; n < lines.size(); ++n) {
        writeText(cut, QStringList(lines.mid(0, n)).join(QLatin1Char('\n')) + QLatin1Char('\n'));
        importOffer(cut, 40);
        EXPECT_EQ(m_boxes.texts(), QStringList{why}) << "cut after line " << n << ": " << lines.at(n - 1).toStdString();
    }
    EXPECT_EQ(dump(), before);

    importOffer(file, 40);
    EXPECT_EQ(m_boxes.texts(), QStringList{CMainFrame::Text(60090)});
    const int imported = value(QStringLiteral("SELECT IDOffer FROM OFFERTE WHERE ANNO = %1 AND PROGR = 40").arg(year)).toInt();
    ASSERT_GT(imported, 0);
    const int importedRow = value(QStringLiteral("SELECT MIN(IDOfferRighe) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(imported)).toInt();
    EXPECT_EQ(sectionRowCounts(importedRow), rows);
    openUnit(imported, importedRow);
    {
        Seen o = original, t = look();
        o.pages = plain(o.pages, year, number);
        t.pages = plain(t.pages, year, 40);
        expectSame(t, o, "imported into a second installation");
    }
}

// The roads' units, each made after a unit of the other series in the same
// run: priced and printed as the same unit made in a fresh program, and,
// once saved, through "Nuova revisione", "Copia macchina" and "Esporta
// offerta" / "Importa offerta" into a second installation, priced and printed
// as saved.
enum class Road { Pradel, Korvin };

class TransferRoadTest : public TransferRoundTripAppTest, public testing::WithParamInterface<Road> {
protected:
    void make(Road road)
    {
        if (road == Road::Pradel)
            pradelRoadUnit();
        else
            calculatedKorvinUnit();
    }
};

TEST_P(TransferRoadTest, AfterAnotherSeriesAndThroughRevisionCopyAndTransferTheUnitPricesAndPrintsTheSame)
{
    ASSERT_TRUE(m_files.isValid());
    const Road road = GetParam();
    startProgram();
    make(road == Road::Pradel ? Road::Korvin : Road::Pradel);
    if (HasFatalFailure())
        return;
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    // "Start..." over the priced unit: No to the save question.
    ASSERT_TRUE(frame->document()->IsModified());
    m_boxes.script(IDNO);
    make(road);
    if (HasFatalFailure())
        return;
    const Seen after = look();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString() << sheetText.toStdString();

    save();
    const int offer = unit().IDOffer;
    const int row = unit().IDOfferRighe;
    const int year = unit().ANNO, number = unit().PROGR;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const Seen original = look();
    // Saved, the unit shows and prices as before (the printout then names the offer).
    EXPECT_EQ(original.bar, after.bar);
    EXPECT_EQ(original.price, after.price);
    EXPECT_EQ(original.priceBoxes, after.priceBoxes);

    ASSERT_TRUE(newRevision(QStringLiteral("B")));
    EXPECT_TRUE(m_revisionBoxes.isEmpty()) << boxes().toStdString();
    ASSERT_NE(unit().IDOffer, offer);
    {
        Seen o = original, r = look();
        o.pages = plain(o.pages, year, number);
        r.pages = plain(r.pages, QDate::currentDate().year(), number, QStringLiteral("B"));
        expectSame(r, o, "new revision");
    }

    int copy = 0;
    copyUnit(offer, row, year, number, &copy);
    if (HasFatalFailure())
        return;
    openUnit(offer, copy);
    {
        Seen o = original, c = look();
        o.pages = plain(o.pages, year, number);
        c.pages = plain(c.pages, year, number);
        expectSame(c, o, "copied unit");
    }

    openUnit(offer, row);
    QString file;
    exportOffer(&file);
    if (HasFatalFailure())
        return;

    // A fresh program on a second installation: the same unit made there
    // first, then the file imported.
    secondInstallation();
    make(road);
    if (HasFatalFailure())
        return;
    expectSame(look(), after, "made in a fresh program");
    importOffer(file, 40);
    EXPECT_EQ(m_boxes.texts(), QStringList{CMainFrame::Text(60090)});
    const int imported = value(QStringLiteral("SELECT IDOffer FROM OFFERTE WHERE ANNO = %1 AND PROGR = 40").arg(year)).toInt();
    ASSERT_GT(imported, 0);
    const int importedRow = value(QStringLiteral("SELECT MIN(IDOfferRighe) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(imported)).toInt();
    openUnit(imported, importedRow);
    {
        Seen o = original, t = look();
        o.pages = plain(o.pages, year, number);
        t.pages = plain(t.pages, year, 40);
        expectSame(t, o, "imported into a second installation");
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, TransferRoadTest, testing::Values(Road::Pradel, Road::Korvin),
                         [](const testing::TestParamInfo<Road> &i) {
                             return std::string(i.param == Road::Pradel ? "Pradel" : "Korvin");
                         });

// "Nuova revisione" refuses an empty text and one the offer has already,
// says why and writes nothing.
TEST_F(TransferRoundTripAppTest, RevisionNeedsANewText)
{
    startProgram();
    reopen(4);
    ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
    const int offers = value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt();
    const QString revisionFile = QFileInfo(frame->TransferFileName()).absolutePath() + QStringLiteral("/REVISIONE.txp");
    for (const QString &text : {QString(), QStringLiteral("   ")}) {
        ASSERT_TRUE(newRevision(text));
        EXPECT_EQ(m_revisionBoxes, QStringList{CMainFrame::Text(60140)}) << text.toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offers);
        EXPECT_EQ(unit().IDOffer, 4);
        EXPECT_FALSE(QFile::exists(revisionFile));
    }
    ASSERT_TRUE(newRevision(QStringLiteral("B")));
    EXPECT_TRUE(m_revisionBoxes.isEmpty()) << boxes().toStdString();
    const int revision = unit().IDOffer;
    ASSERT_NE(revision, 4);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offers + 1);
    // B again, on the revision and on the first offer: one "B" of 2026-3 only.
    for (int open : {revision, 4}) {
        reopen(open);
        ASSERT_EQ(unit().IDOffer, open);
        for (const QString &text : {QStringLiteral("B"), QStringLiteral(" b ")}) {
            ASSERT_TRUE(newRevision(text));
            EXPECT_EQ(m_revisionBoxes, QStringList{CMainFrame::Text(60150).arg(text.trimmed())}) << text.toStdString();
            EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offers + 1);
            EXPECT_EQ(unit().IDOffer, open);
            EXPECT_FALSE(QFile::exists(revisionFile));
        }
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE PROGR = 3 AND REVISIONE = 'B'")).toInt(), 1);

    // "Nuova revisione unità" asks the same of its text.
    for (const auto &[text, refusal] : {std::pair{QString(), CMainFrame::Text(60140)},
                                        std::pair{QStringLiteral("B"), CMainFrame::Text(60150).arg(QStringLiteral("B"))}}) {
        whenModal<CDlgNumeroRevisione>([text](CDlgNumeroRevisione *d) {
            d->revisionEdit()->setText(text);
            d->okButton()->click();
        });
        m_boxes.clear();
        command(32909);
        EXPECT_EQ(m_boxes.texts(), QStringList{refusal}) << text.toStdString();
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offers + 1);
        EXPECT_EQ(unit().IDOffer, 4);
    }
}

// Every table a save writes, besides the offer row, is in the transfer list:
// the Pradel with its silencer and filter, and the sample's Duo, Korvin and
// Brenvik M units saved again.
TEST_F(TransferRoundTripAppTest, EveryTableTheSaveWritesTravels)
{
    startProgram();
    pradelWithSilencerAndFilter();
    if (HasFatalFailure())
        return;
    qv::test::StatementFaults statements(offers());
    ASSERT_TRUE(statements.valid());
    QSet<QString> written;
    const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\\[[^\\]]+\\]|\"[^\"]+\"|[^\\s(]+)"),
                                    QRegularExpression::CaseInsensitiveOption);
    const auto saveAndCollect = [&] {
        statements.arm(0, qv::test::StatementFaults::Kind::Ordinary);
        save();
        // "Salva" wrote the unit's sections again.
        bool sections = false;
        for (const QString &sql : statements.seen())
            sections = sections || sql.contains(QRegularExpression(QStringLiteral("^\\s*INSERT\\s+INTO\\s+\"?offerta_sezioni"),
                                                                   QRegularExpression::CaseInsensitiveOption));
        EXPECT_TRUE(sections) << unit().IDOffer;
        for (const QString &sql : statements.seen()) {
            const QRegularExpressionMatch m = insert.match(sql);
            if (!m.hasMatch())
                continue;
            QString table = m.captured(1);
            if (table.startsWith(QLatin1Char('[')) || table.startsWith(QLatin1Char('"')))
                table = table.mid(1, table.size() - 2);
            written.insert(table.toUpper());
        }
    };
    saveAndCollect();
    ASSERT_GT(unit().IDOffer, 0) << boxes().toStdString();
    for (int offer : {25, 26, 27, 4}) {
        reopen(offer);
        ASSERT_EQ(unit().IDOffer, offer);
        saveAndCollect();
    }
    EXPECT_TRUE(written.contains(QStringLiteral("SEZIONE_SILENZIATORE")));
    EXPECT_TRUE(written.contains(QStringLiteral("SEZIONE_FILTRI")));
    QSet<QString> listed;
    for (const qv::TransferTable &e : qv::TransferList())
        listed.insert(e.table.toUpper());
    QStringList missing;
    for (const QString &table : std::as_const(written))
        if (table != QLatin1String("OFFERTE") && !listed.contains(table))
            missing << table;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(", ")).toStdString();
}

// The same on the PostgreSQL server: Verdi's offer 2026-44 (a Pradel with its
// silencer and filter) through "Nuova revisione" and "Copia macchina", and its
// file, cut short and whole, through "Importa offerta"; no statement refused.
class TransferServerAppTest : public TransferRoundTripAppTest {
protected:
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override
    {
        TransferRoundTripAppTest::SetUp();
        if (!s_server) {
            auto server = std::make_unique<qv::test::SuiteServer>();
            QString error;
            ASSERT_TRUE(server->start(error)) << error.toStdString();
            s_server = std::move(server);
        }
    }
    void TearDown() override
    {
        TransferRoundTripAppTest::TearDown();
        if (s_server)
            for (const qv::test::PgServer::Error &e : s_server->server()->checkRefusedStatements())
                ADD_FAILURE() << "the server refused: " << e.message.toStdString() << "\n    " << e.statement.toStdString();
    }
    void startOnServer()
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
        qv::test::useSampleFolders();
        start([](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            QString error;
            ASSERT_TRUE(qv::test::serveFromServer(inst, *s_server->server(), QStringLiteral("transfer"), error))
                << error.toStdString();
        });
        frame->show();
    }
    int count(const QString &table)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    static inline std::unique_ptr<qv::test::SuiteServer> s_server;
};

TEST_F(TransferServerAppTest, RevisionCopyAndImportOnTheServer)
{
    ASSERT_TRUE(m_files.isValid());
    startOnServer();
    if (HasFatalFailure())
        return;
    constexpr int offer = 28, row = 28, year = 2026, number = 44;
    openUnit(offer, row);
    const QStringList rows = sectionRowCounts(row);
    EXPECT_GT(sectionRows("SEZIONE_SILENZIATORE", row), 0);
    EXPECT_GT(sectionRows("SEZIONE_FILTRI", row), 0);
    const Seen original = look();

    ASSERT_TRUE(newRevision(QStringLiteral("B")));
    EXPECT_TRUE(m_revisionBoxes.isEmpty()) << boxes().toStdString();
    ASSERT_NE(unit().IDOffer, offer);
    EXPECT_EQ(sectionRowCounts(unit().IDOfferRighe), rows);
    {
        Seen o = original, r = look();
        o.pages = plain(o.pages, year, number);
        r.pages = plain(r.pages, QDate::currentDate().year(), number, QStringLiteral("B"));
        expectSame(r, o, "new revision");
    }
    ASSERT_TRUE(newRevision(QStringLiteral("B")));
    EXPECT_EQ(m_revisionBoxes, QStringList{CMainFrame::Text(60150).arg(QStringLiteral("B"))});

    openUnit(offer, row);
    frame->chooseOffer = nullptr;
    whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
        d->yearEdit()->setText(QString::number(year));
        ASSERT_TRUE(d->offerGrid()->FindOffer(number, year));
        d->RefreshUnits();
        d->copyButton()->click();
        if (d->isVisible())
            d->cancelButton()->click();
    });
    m_boxes.clear();
    command(32775);
    const int copy = value(QStringLiteral("SELECT MAX(IDOfferRighe) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(offer)).toInt();
    ASSERT_NE(copy, row) << boxes().toStdString();
    EXPECT_EQ(sectionRowCounts(copy), rows);
    openUnit(offer, copy);
    {
        Seen o = original, c = look();
        o.pages = plain(o.pages, year, number);
        c.pages = plain(c.pages, year, number);
        expectSame(c, o, "copied unit");
    }

    // Verdi's file, without its last line and whole.
    openUnit(offer, row);
    m_boxes.clear();
    command(32838);
    const QString exported = frame->m_lastTransferFile;
    ASSERT_TRUE(QFile::exists(exported)) << boxes().toStdString();
    QString text = readText(exported);
    ASSERT_TRUE(text.endsWith(QStringLiteral("\n[END = 2]\n"))) << text.right(200).toStdString();
    const QString cut = m_files.filePath(QStringLiteral("cut.txp"));
    writeText(cut, text.left(text.lastIndexOf(QStringLiteral("[END = "))));
    const QList<int> before{count(QStringLiteral("OFFERTE")), count(QStringLiteral("OFFERTE_RIGHE")),
                            count(QStringLiteral("offerta_sezioni")), count(QStringLiteral("SEZIONE_SILENZIATORE"))};
    importOffer(cut, 40);
    EXPECT_EQ(m_boxes.texts(), QStringList{CMainFrame::Text(60130)});
    EXPECT_EQ((QList<int>{count(QStringLiteral("OFFERTE")), count(QStringLiteral("OFFERTE_RIGHE")),
                          count(QStringLiteral("offerta_sezioni")), count(QStringLiteral("SEZIONE_SILENZIATORE"))}),
              before);
    importOffer(exported, 40);
    EXPECT_EQ(m_boxes.texts(), QStringList{CMainFrame::Text(60090)});
    const int imported = value(QStringLiteral("SELECT IDOffer FROM OFFERTE WHERE ANNO = %1 AND PROGR = 40").arg(year)).toInt();
    ASSERT_GT(imported, 0);
    // The agency the import dialog names: the user's only agency, "Molvera
    // sede" (0001), whatever code the file's offer carries (0000 here).
    EXPECT_EQ(value(QStringLiteral("SELECT CODAGENZIA FROM OFFERTE WHERE IDOffer = %1").arg(imported)).toString(),
              QStringLiteral("0001"));
    const int importedRow = value(QStringLiteral("SELECT MIN(IDOfferRighe) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(imported)).toInt();
    EXPECT_EQ(sectionRowCounts(importedRow), rows);
    openUnit(imported, importedRow);
    {
        Seen o = original, t = look();
        o.pages = plain(o.pages, year, number);
        t.pages = plain(t.pages, year, 40);
        expectSame(t, o, "imported");
    }
}

} // namespace
