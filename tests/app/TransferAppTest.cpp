// Offer transfer files through the running program: "Esporta offerta" on one
// installation and "Importa offerta" on another, each with its own settings
// and documents folder; the printout of an imported offer; the browser's
// "Copia macchina"; "Nuova revisione"; the mail of an exported offer; the
// unattended export.

#include "ProgramFixture.h"
#include "support/FullDisk.h"

#include "calc/CalcTestPrinters.h"
#include "core/MapiMail.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/OfferTransfer.h"
#include "offer/ui/DlgImportOfferta.h"
#include "offer/ui/DlgNumeroRevisione.h"
#include "offer/ui/SelOfferDlg.h"
#include "core/ui/DAOCombo.h"
#include "core/ui/EditH.h"
#include "platform/ZipArchive.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

using qv::test::Installation;
using qv::test::whenModal;

// One installation with its own settings, documents folder and program run.
struct Side {
    QString settings;
    QString documents;
    std::unique_ptr<Installation> inst;
    std::unique_ptr<CCTAApp> app;
    CMainFrame *frame = nullptr;

    QString exportFolder() const { return documents + QStringLiteral("/EXPORT/"); }
    QSqlDatabase offers() const { return QSqlDatabase::database(app->offerConnection()); }
};

class TransferAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_settings = qv::Settings::instance().fileName();
        m_documents = qEnvironmentVariable("QUARVELO_DOCUMENTS");
        for (Side *s : {&a, &b}) {
            const QString name = s == &a ? QStringLiteral("A") : QStringLiteral("B");
            s->settings = m_home.filePath(name + QStringLiteral("/settings.ini"));
            s->documents = m_home.filePath(name + QStringLiteral("/Documents"));
            QDir().mkpath(s->documents);
        }
    }
    void TearDown() override
    {
        for (Side *s : {&a, &b})
            stop(*s);
        a.inst.reset();
        b.inst.reset();
        qv::Settings::instance().useFile(m_settings);
        qputenv("QUARVELO_DOCUMENTS", m_documents.toLocal8Bit());
        ResetOptionStore();
        CMapiMail::launcher() = m_launcher;
        CMapiMail::programFinder() = m_finder;
        CMainFrame::s_interactive = true;
    }

    // Starts the program on a side: its settings and documents, a fresh copy
    // of the sample installation (changed first), the user.
    void start(Side &s, const QString &user, const std::function<void(Installation &)> &change = {})
    {
        qv::Settings::instance().useFile(s.settings);
        qputenv("QUARVELO_DOCUMENTS", s.documents.toLocal8Bit());
        ResetOptionStore();
        if (!s.inst) {
            s.inst = std::make_unique<Installation>();
            if (change)
                change(*s.inst);
        } else {
            qv::setDataRoot(s.inst->root());
        }
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), user);
        // The print templates and pictures of the sample.
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"), qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"), qv::test::sampleDataRoot() + QStringLiteral("/bmp/"));
        s.app = std::make_unique<CCTAApp>();
        ASSERT_TRUE(s.app->InitInstance()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        s.frame = s.app->mainFrame();
        s.frame->openOutputFile = [](const QString &) {};
    }
    void stop(Side &s)
    {
        if (!s.app)
            return;
        if (s.app->document())
            s.app->document()->SetModifiedFlag(false);
        s.app->ExitInstance();
        s.app.reset();
        s.frame = nullptr;
    }
    static void command(Side &s, int id)
    {
        s.frame->UpdateCommandStates();
        QAction *act = s.frame->action(id);
        ASSERT_NE(act, nullptr);
        ASSERT_TRUE(act->isEnabled()) << id;
        act->trigger();
    }
    // Exports an offer of side A as its user does.
    QString exportOffer(Side &s, int idOffer, const QString &name)
    {
        s.frame->OnOpenOfferById(idOffer);
        EXPECT_EQ(s.frame->offer()->IDOffer, idOffer);
        m_boxes.clear();
        command(s, 32838);
        const QString file = s.exportFolder() + name;
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        EXPECT_EQ(m_boxes.texts(), QStringList{CMainFrame::Text(60020).arg(QDir::toNativeSeparators(file))});
        return file;
    }
    // "Importa offerta" on a side: the file typed into the dialog, its agency
    // checked, the number typed, OK.
    void importOffer(Side &s, const QString &file, int number, int agencies = 2,
                     const QString &expectedAgency = QStringLiteral("Molvera sede"), const QString &chosenAgency = {})
    {
        bool shown = false;
        whenModal<CDlgImportOfferta>([&](CDlgImportOfferta *d) {
            shown = true;
            EXPECT_EQ(d->agencyCombo()->count(), agencies);
            // Focus moves only in the active window: on a busy machine the
            // dialog may not be active yet when it is first shown.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            d->fileEdit()->setFocus();
            QTest::keyClicks(d->fileEdit(), file);
            d->numberEdit()->setFocus(); // leaving the file field reads its agency
            QApplication::processEvents();
            EXPECT_EQ(d->agencyCombo()->currentText(), expectedAgency);
            // Another agency chosen in the list, as the user picks it.
            if (const int i = d->agencyCombo()->findText(chosenAgency); !chosenAgency.isEmpty()) {
                EXPECT_GE(i, 0) << chosenAgency.toStdString();
                d->agencyCombo()->setCurrentIndex(i);
                emit d->agencyCombo()->activated(i);
            }
            d->numberEdit()->selectAll();
            QTest::keyClick(d->numberEdit(), Qt::Key_Backspace);
            QTest::keyClicks(d->numberEdit(), QString::number(number));
            d->okButton()->click();
            if (d->isVisible())
                d->cancelButton()->click();
        });
        m_boxes.clear();
        command(s, 32839);
        EXPECT_TRUE(shown);
    }
    // Every row of the offer database's tables, sorted.
    static QStringList dump(const Side &s)
    {
        QStringList lines;
        QSqlDatabase db = s.offers();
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
    // The rows of a selection without some columns.
    static QList<QStringList> rows(const QSqlDatabase &db, const QString &sql, const QStringList &skip)
    {
        QList<QStringList> out;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(qv::sqlFor(q, sql))) << sql.toStdString();
        while (q.next()) {
            QStringList r;
            const QSqlRecord rec = q.record();
            for (int i = 0; i < rec.count(); ++i)
                if (!skip.contains(rec.fieldName(i), Qt::CaseInsensitive))
                    r << rec.fieldName(i) + QLatin1Char('=') + (rec.isNull(i) ? QStringLiteral("NULL") : rec.value(i).toString());
            out.append(r);
        }
        return out;
    }
    static QVariant value(const QSqlDatabase &db, const QString &sql)
    {
        QSqlQuery q(db);
        return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0) : QVariant();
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
    // Prints the open unit to PDF through "Stampa..." and answers the PDF's text.
    QString printPdf(Side &s)
    {
        s.frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            sheet.accept();
            return sheet.result();
        };
        command(s, 32823);
        const QString file = s.frame->offer()->m_fileOutput;
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
        return qv::test::pdfText(file);
    }

    QTemporaryDir m_home;
    QString m_settings, m_documents;
    qv::MessageBoxRecorder m_boxes;
    Side a, b;
    CMapiMail::Launcher m_launcher = CMapiMail::launcher();
    std::function<bool(const QString &)> m_finder = CMapiMail::programFinder();
};

// A (user "Verdi") exports 2026-31; B imports it for "Molvera sede" as number
// 40: one new offer row, the two units and their five sections equal to A's
// apart from their keys, every reference on the new rows, nothing else of B
// changed. A file of company 2 and a file whose insert fails in the second
// unit leave B as it was.
TEST_F(TransferAppTest, OfferTravelsFromOneInstallationToAnother)
{
    start(a, QStringLiteral("Verdi"));
    const QString file = exportOffer(a, 31, QStringLiteral("Verdi2026-31.txp"));
    const QList<QStringList> unitsA = rows(a.offers(), QStringLiteral("SELECT * FROM OFFERTE_RIGHE WHERE IDOffer = 31 ORDER BY IDOfferRighe"),
                                           {QStringLiteral("IDOfferRighe"), QStringLiteral("IDOffer")});
    QList<QList<QStringList>> sectionsA;
    for (int unit : {31, 32})
        sectionsA << rows(a.offers(), QStringLiteral("SELECT * FROM offerta_sezioni WHERE IDOfferRighe = %1 ORDER BY IDSezOfferta").arg(unit),
                          {QStringLiteral("IDSezOfferta"), QStringLiteral("IDOfferRighe")});
    stop(a);

    start(b, QStringLiteral("User"));
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 11);
    const QStringList before = dump(b);

    // Another company's file and a failing insert in the second unit write nothing.
    const QString other = b.documents + QStringLiteral("/other.txp");
    writeText(other, readText(file).replace(QStringLiteral("[COMPANY = 1]"), QStringLiteral("[COMPANY = 2]")));
    importOffer(b, other, 40);
    EXPECT_EQ(m_boxes.texts(), QStringList{CMainFrame::Text(60060)});
    EXPECT_EQ(dump(b), before);
    QSqlQuery trigger(b.offers());
    ASSERT_TRUE(trigger.exec(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON offerta_sezioni WHEN NEW.Posizione = 3 "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const QStringList withTrigger = dump(b);
    importOffer(b, file, 40);
    ASSERT_EQ(m_boxes.texts().size(), 1);
    EXPECT_TRUE(m_boxes.texts().first().startsWith(QStringLiteral("Operazione non riuscita. Errore N°1"))) << m_boxes.texts().first().toStdString();
    EXPECT_EQ(dump(b), withTrigger);
    ASSERT_TRUE(trigger.exec(QStringLiteral("DROP TRIGGER refuse_third")));

    importOffer(b, file, 40);
    EXPECT_EQ(m_boxes.texts(), QStringList{CMainFrame::Text(60090)});
    EXPECT_EQ(b.frame->document()->m_importedAgencyCode, QStringLiteral("0001"));
    const int offer = value(b.offers(), QStringLiteral("SELECT IDOffer FROM OFFERTE WHERE ANNO = 2026 AND PROGR = 40")).toInt();
    ASSERT_GT(offer, 0);
    // Where it came from: A's user with B's price list, the file's whole path;
    // the agency code the dialog read from the file.
    ASSERT_FALSE(b.app->pricesRelease().isEmpty());
    EXPECT_EQ(rows(b.offers(), QStringLiteral("SELECT Oper, IDAGENZIA, PROGRS, ORIGINE, REMOTEPROGR, NOMEFILE, CODAGENZIA FROM OFFERTE WHERE IDOffer = %1").arg(offer), {}),
              (QList<QStringList>{{"Oper=User", "IDAGENZIA=1", "PROGRS=0001", QStringLiteral("ORIGINE=Verdi-%1").arg(b.app->pricesRelease()),
                                   "REMOTEPROGR=31", QStringLiteral("NOMEFILE=%1").arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath())),
                                   "CODAGENZIA=0001"}}));
    EXPECT_EQ(rows(b.offers(), QStringLiteral("SELECT * FROM OFFERTE_RIGHE WHERE IDOffer = %1 ORDER BY IDOfferRighe").arg(offer),
                   {QStringLiteral("IDOfferRighe"), QStringLiteral("IDOffer")}),
              unitsA);
    QList<int> units;
    QSqlQuery q(b.offers());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT IDOfferRighe FROM OFFERTE_RIGHE WHERE IDOffer = %1 ORDER BY IDOfferRighe").arg(offer)));
    while (q.next())
        units << q.value(0).toInt();
    ASSERT_EQ(units.size(), 2);
    for (int u = 0; u < 2; ++u)
        EXPECT_EQ(rows(b.offers(), QStringLiteral("SELECT * FROM offerta_sezioni WHERE IDOfferRighe = %1 ORDER BY IDSezOfferta").arg(units.at(u)),
                       {QStringLiteral("IDSezOfferta"), QStringLiteral("IDOfferRighe")}),
                  sectionsA.at(u));
    // The 32 tables: no negative key, and only the new offer's rows added.
    for (const qv::TransferTable &e : qv::TransferList())
        EXPECT_EQ(value(b.offers(), QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" < 0").arg(e.table, e.keyColumn)).toInt(), 0)
            << e.table.toStdString();
    QStringList after = dump(b);
    for (const QString &line : withTrigger)
        EXPECT_TRUE(after.removeOne(line)) << line.toStdString();
    EXPECT_EQ(after.size(), 1 + 2 + 5) << after.join(QLatin1Char('\n')).toStdString();
    // The imported offer is listed for B's user and opens with its units.
    b.frame->OnOpenOfferById(offer);
    EXPECT_EQ(b.frame->offer()->m_righeOfferta.size(), 2);
    EXPECT_EQ(b.frame->offer()->GetNumSezioni(), 2);
}

// 2026-3 exported by "User" and imported into B prints the same.
// The agency the import dialog names when OK is pressed is the new offer's:
// the file's (0001, "Molvera sede") unless the user chose another ("Agenzia
// Nord", 0002).
TEST_F(TransferAppTest, ImportedOfferBelongsToTheAgencyTheDialogNames)
{
    start(a, QStringLiteral("Verdi"));
    const QString file = exportOffer(a, 31, QStringLiteral("Verdi2026-31.txp"));
    stop(a);
    start(b, QStringLiteral("User"));
    // An internal user: the dialog lists every agency of the company.
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 11);
    const struct {
        int number;
        const char *chosen;
        const char *stored;
    } cases[] = {{41, "", "IDAGENZIA=1|PROGRS=0001|CODAGENZIA=0001"}, {42, "Agenzia Nord", "IDAGENZIA=2|PROGRS=0002|CODAGENZIA=0002"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        importOffer(b, file, c.number, 2, QStringLiteral("Molvera sede"), QString::fromUtf8(c.chosen));
        EXPECT_EQ(m_boxes.texts(), QStringList{CMainFrame::Text(60090)});
        const QList<QStringList> stored =
            rows(b.offers(), QStringLiteral("SELECT IDAGENZIA, PROGRS, CODAGENZIA FROM OFFERTE WHERE ANNO = 2026 AND PROGR = %1").arg(c.number), {});
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored.first().join(QLatin1Char('|')).toStdString(), c.stored);
    }
}

TEST_F(TransferAppTest, ImportedOfferPrintsTheSame)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    start(a, QStringLiteral("User"));
    const QString file = exportOffer(a, 4, QStringLiteral("User2026-3.txp"));
    const QString printedA = printPdf(a);
    stop(a);

    start(b, QStringLiteral("User"));
    // A user without the internal-use level numbers offers for the first branch only.
    importOffer(b, file, 40, 1);
    const int offer = value(b.offers(), QStringLiteral("SELECT IDOffer FROM OFFERTE WHERE ANNO = 2026 AND PROGR = 40")).toInt();
    ASSERT_GT(offer, 0);
    b.frame->OnOpenOfferById(offer);
    ASSERT_EQ(b.frame->offer()->GetNumSezioni(), 5);
    const QString printedB = printPdf(b);
    ASSERT_FALSE(printedA.isEmpty());
    // Apart from the offer number and the dates.
    const auto plain = [](QString t, int number) {
        t.replace(QStringLiteral("%1-26").arg(number, 4, 10, QLatin1Char('0')), QStringLiteral("<N>"));
        t.replace(QStringLiteral("2026-%1").arg(number), QStringLiteral("<N>"));
        t.replace(QRegularExpression(QStringLiteral(R"(\d{2}/\d{2}/\d{4})")), QStringLiteral("<D>"));
        return t;
    };
    EXPECT_EQ(plain(printedB, 40), plain(printedA, 3));
}

// "Copia macchina" of 2026-3's "UTA palestra" in the browser opened over
// 2026-1: a unit with its five sections and its coil row after the open
// offer's unit, no offer row, no transfer file left; the browser closes.
TEST_F(TransferAppTest, BrowserCopiesAUnitIntoTheOpenOffer)
{
    start(a, QStringLiteral("User"));
    a.frame->OnOpenOfferById(1);
    ASSERT_EQ(a.frame->offer()->IDOffer, 1);
    const int offers = value(a.offers(), QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt();
    bool closed = false;
    whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
        d->yearEdit()->setText(QStringLiteral("2026"));
        ASSERT_TRUE(d->offerGrid()->FindOffer(3, 2026));
        d->RefreshUnits();
        ASSERT_EQ(d->unitGrid()->units().size(), 1);
        d->copyButton()->click();
        closed = !d->isVisible();
        if (d->isVisible())
            d->cancelButton()->click();
    });
    m_boxes.clear();
    command(a, 32775);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(a.offers(), QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offers);
    const int unit = value(a.offers(), QStringLiteral("SELECT MAX(IDOfferRighe) FROM OFFERTE_RIGHE WHERE IDOffer = 1")).toInt();
    EXPECT_GT(unit, 4);
    EXPECT_EQ(rows(a.offers(), QStringLiteral("SELECT RIFERIMENTO, POSMACCHINA FROM OFFERTE_RIGHE WHERE IDOfferRighe = %1").arg(unit), {}),
              (QList<QStringList>{{"RIFERIMENTO=UTA palestra", "POSMACCHINA=2"}}));
    EXPECT_EQ(value(a.offers(), QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOfferRighe = %1").arg(unit)).toInt(), 5);
    EXPECT_EQ(value(a.offers(), QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTERIE WHERE IDOffer = %1").arg(unit)).toInt(), 1);
    EXPECT_FALSE(QFile::exists(a.exportFolder() + QStringLiteral("temp.txp")));
    // The open offer lists both units.
    EXPECT_EQ(a.frame->offer()->m_righeOfferta.size(), 2);
    EXPECT_EQ(a.frame->unitRowCombo()->count(), 2);
    EXPECT_EQ(a.app->document()->m_transferRow, -1);
}

// "Nuova revisione" of 2026-3 with "B": a new offer number 3 of this year,
// revision "B", open in the frame; no "REVISIONE.txp" left. A cancelled
// revision text leaves no offer and no file.
TEST_F(TransferAppTest, NewRevisionOfTheOffer)
{
    start(a, QStringLiteral("User"));
    a.frame->OnOpenOfferById(4);
    const int offers = value(a.offers(), QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt();
    whenModal<CDlgNumeroRevisione>([](CDlgNumeroRevisione *d) { d->cancelButton()->click(); });
    command(a, 32901);
    EXPECT_EQ(value(a.offers(), QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offers);
    EXPECT_FALSE(QFile::exists(a.exportFolder() + QStringLiteral("REVISIONE.txp")));
    EXPECT_EQ(a.frame->offer()->IDOffer, 4);

    whenModal<CDlgNumeroRevisione>([](CDlgNumeroRevisione *d) {
        d->revisionEdit()->setText(QStringLiteral("B"));
        d->okButton()->click();
    });
    m_boxes.clear();
    command(a, 32901);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFile::exists(a.exportFolder() + QStringLiteral("REVISIONE.txp")));
    const int revision = value(a.offers(), QStringLiteral("SELECT MAX(IDOffer) FROM OFFERTE")).toInt();
    ASSERT_GT(revision, 31);
    EXPECT_EQ(rows(a.offers(), QStringLiteral("SELECT ANNO, PROGR, REVISIONE, Cliente, CODAGENZIA, ORIGINE, NOMEFILE FROM OFFERTE WHERE IDOffer = %1").arg(revision), {}),
              (QList<QStringList>{{QStringLiteral("ANNO=%1").arg(QDate::currentDate().year()), "PROGR=3", "REVISIONE=B",
                                   "Cliente=Clima 1000 Impianti", "CODAGENZIA=0001",
                                   QStringLiteral("ORIGINE=User-%1").arg(a.app->pricesRelease()),
                                   QStringLiteral("NOMEFILE=%1").arg(QDir::toNativeSeparators(
                                       QFileInfo(a.exportFolder() + QStringLiteral("REVISIONE.txp")).absoluteFilePath()))}}));
    COffer &o = *a.frame->offer();
    EXPECT_EQ(o.IDOffer, revision);
    EXPECT_EQ(o.REVISIONE, QStringLiteral("B"));
    EXPECT_EQ(o.GetNumSezioni(), 5);
    EXPECT_FALSE(a.frame->document()->IsModified());
}

// With SENDTXP 1 the export asks, then hands the file to the mail program
// (xdg-email with an argument list); a mail program that fails or is missing
// says so and opens the export folder; No opens the folder.
TEST_F(TransferAppTest, ExportedOfferGoesToTheMailProgram)
{
    QList<QStringList> calls;
    int mailResult = 0;
    bool mailTool = true;
    CMapiMail::launcher() = [&](const QString &program, const QStringList &args) {
        calls.append(QStringList{program} + args);
        return program == QLatin1String("xdg-email") ? mailResult : 0;
    };
    CMapiMail::programFinder() = [&](const QString &program) { return program != QLatin1String("xdg-email") || mailTool; };
    start(a, QStringLiteral("User"), [](Installation &inst) {
        inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 1 WHERE NOMEVALORE = 'SENDTXP'")});
    });
    a.frame->OnOpenOfferById(4);
    const QString file = a.exportFolder() + QStringLiteral("User2026-3.txp");
    const QString subject = QStringLiteral("Send Offer %1 TXP n° User2026-3.txp - See attachment").arg(qv::applicationTitle());
    const QString folder = QFileInfo(file).absolutePath();

    struct Case {
        const char *what;
        int answer;
        QString recipient;
        int result;
        bool tool;
        QList<QStringList> calls;
        QStringList boxes;
    } cases[] = {
        {"sent, no recipient", IDYES, QString(), 0, true,
         {{"xdg-email", "--utf8", "--subject", subject, "--attach", file}}, {}},
        {"sent to the default recipient", IDYES, QStringLiteral("ufficio@example.com"), 0, true,
         {{"xdg-email", "--utf8", "--subject", subject, "--attach", file, "ufficio@example.com"}}, {}},
        {"mail program fails", IDYES, QString(), 4, true,
         {{"xdg-email", "--utf8", "--subject", subject, "--attach", file}, {"xdg-open", folder}},
         {CMainFrame::Text(61842)}},
        {"mail program missing", IDYES, QString(), 0, false, {{"xdg-open", folder}}, {CMainFrame::Text(61840)}},
        {"not sent", IDNO, QString(), 0, true, {{"xdg-open", folder}}, {}},
    };
    for (const Case &c : cases) {
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("DefMail"), c.recipient);
        mailResult = c.result;
        mailTool = c.tool;
        calls.clear();
        m_boxes.clear();
        m_boxes.script(c.answer);
        command(a, 32838);
        EXPECT_EQ(calls, c.calls) << c.what;
        const QStringList expected = QStringList{CMainFrame::Text(60020).arg(QDir::toNativeSeparators(file))} + c.boxes;
        EXPECT_EQ(m_boxes.texts(), expected) << c.what;
        EXPECT_TRUE(QFile::exists(file)) << c.what;
    }
}

// An export folder that cannot hold the file (here a file stands in its
// place): one box in the interface language says the offer was not exported,
// that no file was written and which file; the technical words stay in the log.
TEST_F(TransferAppTest, AnExportThatCannotWriteItsFileSaysSoInOneBox)
{
    start(a, QStringLiteral("User"));
    const QString blocker = m_home.filePath(QStringLiteral("not-a-folder"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExportPath"), blocker + QLatin1Char('/'));
    a.frame->OnOpenOfferById(4);
    m_boxes.clear();
    command(a, 32838);
    const QString file = QDir::toNativeSeparators(blocker + QStringLiteral("/User2026-3.txp"));
    ASSERT_EQ(m_boxes.texts().size(), 1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m_boxes.texts().at(0), CMainFrame::Text(60000)
                                         + QStringLiteral("\nNon è stato scritto nessun file: l'offerta è rimasta com'era.\n"
                                                          "Il file %1 non si può scrivere: scegliere una cartella in cui "
                                                          "si possa scrivere.")
                                               .arg(file));
    EXPECT_FALSE(QFile::exists(blocker + QStringLiteral("/User2026-3.txp")));
    EXPECT_TRUE(a.frame->m_lastTransferFile.isEmpty());
}

// An export on a disk that takes no more: one box says the offer was not
// exported and no file was written; no file, whole or cut, is left.
TEST_F(TransferAppTest, AnExportOnADiskThatTakesNoMoreLeavesNoFile)
{
    start(a, QStringLiteral("User"));
    a.frame->OnOpenOfferById(4);
    const QString file = a.exportFolder() + QStringLiteral("User2026-3.txp");
    QFile::remove(file);
    m_boxes.clear();
    {
        qv::test::FullDisk full;
        ASSERT_TRUE(full.active());
        command(a, 32838);
    }
    ASSERT_EQ(m_boxes.texts().size(), 1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxes.texts().at(0).startsWith(CMainFrame::Text(60000)
                                                 + QStringLiteral("\nNon è stato scritto nessun file: l'offerta è "
                                                                  "rimasta com'era.")))
        << m_boxes.texts().at(0).toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QDir(a.exportFolder()).entryList(QDir::Files).filter(QStringLiteral("User2026-3")).isEmpty())
        << QDir(a.exportFolder()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(a.frame->m_lastTransferFile.isEmpty());
}

// Unattended (the cloud exchange clears the interactive flag) the export
// packs its file into a ZIP archive and shows nothing.
TEST_F(TransferAppTest, UnattendedExportLeavesOnlyTheArchive)
{
    start(a, QStringLiteral("User"));
    a.frame->OnOpenOfferById(4);
    CMainFrame::s_interactive = false;
    m_boxes.clear();
    a.frame->OnExportOffer();
    CMainFrame::s_interactive = true;
    EXPECT_TRUE(m_boxes.texts().isEmpty());
    const QString archive = a.exportFolder() + QStringLiteral("User2026-3.zip");
    EXPECT_FALSE(QFile::exists(a.exportFolder() + QStringLiteral("User2026-3.txp")));
    ASSERT_TRUE(QFile::exists(archive));
    EXPECT_EQ(qv::ZipEntryCount(archive), 1);
    EXPECT_EQ(qv::ZipEntryName(archive, 0), QStringLiteral("User2026-3.txp"));
    // The archive's file reads as the transfer file.
    const QString back = m_home.filePath(QStringLiteral("back.txp"));
    ASSERT_TRUE(qv::ZipExtractEntry(archive, 0, back));
    EXPECT_EQ(qv::TransferFileVersion(back), QStringLiteral("400"));
}

} // namespace
