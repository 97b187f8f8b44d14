// The settings sheet, the translation archive, the glossary and the program
// options as the menus open them on the running program.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/OfferDbUpgrade.h"
#include "app/SelSectionView.h"
#include "calc/CalcTestPrinters.h"
#include "core/Language.h"
#include "core/ui/ArchiviSheet.h"
#include "core/ui/ConfigSheet.h"
#include "core/ui/DlgSelGlossario.h"
#include "core/ui/EditH.h"
#include "core/ui/FolderPicker.h"
#include "core/ui/GenGridWnd.h"
#include "core/ui/TrackLookButton.h"
#include "offer/OfferPersistence.h"
#include "offer/ui/DlgProgOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>

namespace {

using qv::test::Installation;
using qv::test::RunningProgramTest;
using qv::test::whenModal;

const QString kOptions = QStringLiteral("Options");

class SettingsSheetTest : public RunningProgramTest {
protected:
    // The sheet writes the user's settings: each test has settings of its own.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_shared = qv::Settings::instance().fileName();
        qv::Settings::instance().useFile(m_home.filePath(QStringLiteral("settings.ini")));
        RunningProgramTest::SetUp();
    }
    void TearDown() override
    {
        RunningProgramTest::TearDown();
        qv::OfferNumberDialog() = nullptr;
        qv::Settings::instance().useFile(m_shared);
    }
    // Opens "Configurazione" and runs f on the sheet; f closes it.
    void withSheet(const std::function<void(CConfigSheet *)> &f)
    {
        bool shown = false;
        whenModal<CConfigSheet>([&](CConfigSheet *s) {
            shown = true;
            f(s);
            if (s->isVisible())
                s->cancelButton()->click();
        });
        command(32773);
        EXPECT_TRUE(shown);
    }
    static void type(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    static QStringList tabTexts(const CConfigSheet *s)
    {
        QStringList t;
        for (int i = 0; i < s->tabs()->count(); ++i)
            t << s->tabs()->tabText(i);
        return t;
    }
    void setLevel(int level) { qv::WriteProfileInt(kOptions, QStringLiteral("USOINTERNO"), level); }

    QTemporaryDir m_home;
    QString m_shared;
};

// The general page always; the footer page with MODIFICA_PIEDIPAGINA 1; the
// currency and branches pages from internal-use level 10 with option 8.
TEST_F(SettingsSheetTest, PagesFollowTheOptionsAndTheLevel)
{
    start();
    const struct {
        int level;
        int footer;
        int tabs;
    } cases[] = {{0, 1, 2}, {9, 1, 2}, {10, 1, 4}, {11, 0, 3}};
    for (const auto &c : cases) {
        setLevel(c.level);
        OptionValues.insert(QStringLiteral("MODIFICA_PIEDIPAGINA"), c.footer);
        QStringList tabs;
        withSheet([&](CConfigSheet *s) { tabs = tabTexts(s); });
        EXPECT_EQ(tabs.size(), c.tabs) << c.level << " " << c.footer;
        EXPECT_EQ(tabs.value(0), CMainFrame::Text(12671));
        if (c.tabs == 4)
            EXPECT_EQ(tabs, (QStringList{CMainFrame::Text(12671), CMainFrame::Text(27185), CMainFrame::Text(17020),
                                         CMainFrame::Text(60023)}));
    }
}

// "Rossi", the pound and a top margin of 25 are kept and shown again after a
// restart; an offer Rossi saves then exports under his name. A folder gets its
// closing "/", an empty user name is not stored.
TEST_F(SettingsSheetTest, GeneralPageSurvivesARestart)
{
    start();
    setLevel(11);
    withSheet([&](CConfigSheet *s) {
        CConfigDlg *g = s->generalPage();
        EXPECT_EQ(g->userEdit()->text(), QStringLiteral("User"));
        EXPECT_EQ(g->currencyCombo()->currentText(), QStringLiteral("Euro - €"));
        EXPECT_EQ(g->marginEdit(1011)->text(), QStringLiteral("20"));
        EXPECT_EQ(g->marginEdit(1016)->text(), QStringLiteral("0"));
        type(g->userEdit(), QStringLiteral("Rossi"));
        g->currencyCombo()->setCurrentIndex(g->currencyCombo()->findText(QStringLiteral("Sterlina - £")));
        type(g->marginEdit(1011), QStringLiteral("25"));
        type(g->folderEdit(1025)->edit(), m_inst->root() + QStringLiteral("/pdfout"));
        s->okButton()->click();
        EXPECT_FALSE(s->isVisible());
    });
    EXPECT_EQ(qv::GetProfileString(kOptions, QStringLiteral("UserName")), QStringLiteral("Rossi"));
    EXPECT_EQ(qv::GetProfileInt(kOptions, QStringLiteral("IDVALUTA"), 0), 12);
    EXPECT_EQ(qv::GetProfileInt(kOptions, QStringLiteral("TopMargin"), 0), 25);
    EXPECT_EQ(qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("PDFPATH")), m_inst->root() + QStringLiteral("/pdfout/"));

    // An empty name is not taken; the field shows the name again.
    withSheet([&](CConfigSheet *s) {
        type(s->generalPage()->userEdit(), QString());
        s->okButton()->click();
        EXPECT_EQ(s->generalPage()->userEdit()->text(), QStringLiteral("Rossi"));
    });
    EXPECT_EQ(qv::GetProfileString(kOptions, QStringLiteral("UserName")), QStringLiteral("Rossi"));

    // The restart.
    m_app->ExitInstance();
    m_app = std::make_unique<CCTAApp>();
    ASSERT_TRUE(m_app->InitInstance());
    frame = m_app->mainFrame();
    withSheet([&](CConfigSheet *s) {
        EXPECT_EQ(s->generalPage()->userEdit()->text(), QStringLiteral("Rossi"));
        EXPECT_EQ(s->generalPage()->currencyCombo()->currentText(), QStringLiteral("Sterlina - £"));
        EXPECT_EQ(s->generalPage()->marginEdit(1011)->text(), QStringLiteral("25"));
    });
    // Rossi saves a new offer and exports it.
    qv::OfferNumberDialog() = [](int proposed) { return std::optional<int>(proposed); };
    newBrenvikMUnit();
    ASSERT_NE(unit().IDMacchina, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    command(32776);
    ASSERT_NE(unit().IDOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT Oper FROM OFFERTE WHERE IDOffer = %1").arg(unit().IDOffer)).toString(), QStringLiteral("Rossi"));
    m_boxes.clear();
    command(32838);
    const QString name = QStringLiteral("Rossi%1-%2.txp").arg(int(unit().ANNO)).arg(int(unit().PROGR));
    EXPECT_TRUE(QFile::exists(qv::folderSetting(QStringLiteral("ExportPath"), QString()) + name)) << name.toStdString();
}

// Margins take whole numbers from 0 to 200 mm and say so; a currency below
// 11 is stored as 11; the airflow units stay as they are without UMPORTCONFIG 1.
TEST_F(SettingsSheetTest, GeneralPageChecksWhatItStores)
{
    start([](Installation &inst) {
        inst.exec(QStringLiteral("offerte"), {QStringLiteral("INSERT INTO VALUTE (IDVALUTA, SIGLA, CAMBIO, NOME, DESCRIZIONE) "
                                                             "VALUES (5, 'X', 1.0, 'Vecchia', 'Valuta di prova')")});
        inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 0 WHERE NOMEVALORE = 'UMPORTCONFIG'")});
    });
    qv::WriteProfileInt(kOptions, QStringLiteral("IDUM"), 47);
    withSheet([&](CConfigSheet *s) {
        CConfigDlg *g = s->generalPage();
        EXPECT_TRUE(g->screenUnitCombo()->isHidden());
        type(g->marginEdit(1013), QStringLiteral("250"));
        m_boxes.clear();
        s->okButton()->click();
        EXPECT_TRUE(s->isVisible());
        ASSERT_EQ(m_boxes.texts().size(), 1);
        EXPECT_TRUE(m_boxes.texts().first().contains(CMainFrame::Text(29690))) << m_boxes.texts().first().toStdString();
        EXPECT_EQ(s->focusWidget(), g->marginEdit(1013));
        type(g->marginEdit(1013), QStringLiteral("35"));
        g->currencyCombo()->setCurrentIndex(g->currencyCombo()->findData(5));
        s->okButton()->click();
        EXPECT_FALSE(s->isVisible());
    });
    EXPECT_EQ(qv::GetProfileInt(kOptions, QStringLiteral("BottomMargin"), 0), 35);
    EXPECT_EQ(qv::GetProfileInt(kOptions, QStringLiteral("IDVALUTA"), 0), 11);
    EXPECT_EQ(qv::GetProfileInt(kOptions, QStringLiteral("IDUM"), 0), 47);
}

// "Start..." with no user name in the profile: the sheet opens first under
// its own caption; Cancel ends there, OK stores the name and the start
// dialog follows.
TEST_F(SettingsSheetTest, StartAsksForTheUserFirst)
{
    start();
    QApplication::processEvents(); // the start-up check, with the default name
    CSelSectionView *palette = frame->findChild<CSelSectionView *>();
    ASSERT_NE(palette, nullptr);
    for (const bool confirm : {false, true}) {
        qv::WriteProfileString(kOptions, QStringLiteral("UserName"), QString());
        QString caption;
        bool startShown = false;
        whenModal<CConfigSheet>([&](CConfigSheet *s) {
            caption = s->windowTitle();
            type(s->generalPage()->userEdit(), QStringLiteral("Bianchi"));
            if (confirm)
                whenModal<CDlgStart>([&](CDlgStart *d) {
                    startShown = true;
                    d->reject();
                });
            (confirm ? s->okButton() : s->cancelButton())->click();
        });
        palette->startButton()->click();
        EXPECT_EQ(caption, CMainFrame::Text(29590)) << confirm;
        EXPECT_EQ(startShown, confirm);
        EXPECT_EQ(qv::GetProfileString(kOptions, QStringLiteral("UserName")), confirm ? QStringLiteral("Bianchi") : QString());
    }
}

// A new working language: its texts at once, the menus translated again.
TEST_F(SettingsSheetTest, NewLanguageTranslatesTheMenus)
{
    start();
    EXPECT_EQ(frame->action(32773)->text(), InterfaceLanguage().GetText(12620));
    EXPECT_EQ(CMainFrame::PlainCommandText(frame->action(32773)->text()), QStringLiteral("Configurazione"));
    withSheet([&](CConfigSheet *s) {
        CDAOCombo *language = s->generalPage()->languageCombo();
        language->setCurrentIndex(language->findText(QStringLiteral("English")));
        m_boxes.clear();
        s->okButton()->click();
    });
    EXPECT_EQ(InterfaceLanguage().GetLanguageName(), QStringLiteral("English"));
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("The new language applies to the windows opened from now on.")});
    EXPECT_EQ(CMainFrame::PlainCommandText(frame->action(32773)->text()), QStringLiteral("Settings"));
    EXPECT_EQ(qv::GetProfileString(kOptions, QStringLiteral("Language")), QStringLiteral("English"));
}

// The currency page rewrites [VALUTE] in one transaction: a changed rate is
// stored (and the open unit of that currency takes it); a rate that is not a
// positive number, or a row that cannot be written, leaves the table as it was.
TEST_F(SettingsSheetTest, CurrencyPageReplacesTheCurrencies)
{
    start([](Installation &inst) {
        inst.exec(QStringLiteral("offerte"), {QStringLiteral("UPDATE OFFERTE_RIGHE SET IDValuta = 12, cambio = 1.17 WHERE IDOfferRighe = 4")});
    });
    setLevel(11);
    frame->OnOpenOfferById(4);
    ASSERT_EQ(unit().IDValuta, 12);
    const QString rates = QStringLiteral("SELECT GROUP_CONCAT(IDVALUTA || ':' || CAMBIO, ' ') FROM (SELECT * FROM VALUTE ORDER BY IDVALUTA)");
    const QString before = value(rates).toString();
    auto editRate = [](CGenGridWnd *grid, int row, const QString &rate) { grid->SetValueRange(row, 4, rate); };
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        CGenGridWnd *grid = s->currencyPage()->grid();
        ASSERT_EQ(grid->GetRowCount(), 5);
        EXPECT_EQ(grid->GetValueRowCol(2, 2), QStringLiteral("£"));
        EXPECT_EQ(grid->GetValueRowCol(2, 4), QStringLiteral("1.170"));
        editRate(grid, 2, QStringLiteral("0"));
        m_boxes.clear();
        s->okButton()->click();
        EXPECT_TRUE(s->isVisible());
        EXPECT_EQ(m_boxes.texts().size(), 1);
        editRate(grid, 2, QStringLiteral("1.2"));
        s->okButton()->click();
        EXPECT_FALSE(s->isVisible());
    });
    EXPECT_EQ(value(rates).toString(), QStringLiteral("11:1.0 12:1.2 13:1.05 14:0.92 15:0.087"));
    EXPECT_DOUBLE_EQ(unit().cambio, 1.2);
    // A row that cannot be written: nothing changes.
    run(QStringLiteral("CREATE TRIGGER refuse_kr BEFORE INSERT ON VALUTE WHEN NEW.IDVALUTA = 15 BEGIN SELECT RAISE(ABORT, 'no'); END"));
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        editRate(s->currencyPage()->grid(), 1, QStringLiteral("0.9"));
        m_boxes.clear();
        s->okButton()->click();
        EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Errore nel salvataggio dei cambi delle valute")});
    });
    EXPECT_EQ(value(rates).toString(), QStringLiteral("11:1.0 12:1.2 13:1.05 14:0.92 15:0.087"));
    Q_UNUSED(before);
}

// The cloud buttons say that the cloud is not available.
TEST_F(SettingsSheetTest, CloudButtonsSayTheCloudIsNotAvailable)
{
    start();
    setLevel(11);
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        for (QPushButton *b : {s->generalPage()->refreshCurrenciesButton(), s->currencyPage()->uploadButton(),
                               s->currencyPage()->downloadButton(), s->branchesPage()->downloadButton()}) {
            m_boxes.clear();
            b->click();
            EXPECT_EQ(m_boxes.texts(), QStringList{CMainFrame::Text(190210)}) << b->objectName().toStdString();
        }
    });
}

// The cloud's branch list (the cloud exchange is not part of the program:
// a host answers for it) replaces [AGENZIE] with ids 1 to n in list order; a
// branch that cannot be read leaves the table as it was.
class CloudHost : public CSettingsHost {
public:
    QString machines;
    QList<infoBranch> branches;
    int failAt = -1;
    QString offerConnection() const override { return {}; }
    QString machinesConnection() const override { return machines; }
    QString commonConnection() const override { return {}; }
    QString userName() const override { return {}; }
    void setUserName(const QString &) override {}
    QString userPrefix() const override { return {}; }
    void setUserPrefix(const QString &) override {}
    QString userEMail() const override { return {}; }
    void setUserEMail(const QString &) override {}
    QString language() const override { return QStringLiteral("Italiano"); }
    void setLanguage(const QString &) override {}
    void setSkipDefaultValues(bool) override {}
    int screenUnit() const override { return 8; }
    int printUnit() const override { return 8; }
    void setUnits(int, int) override {}
    std::array<QString, 6> footerTexts() const override { return {}; }
    void setFooterTexts(const std::array<QString, 6> &) override {}
    int internalUseLevel() const override { return 11; }
    bool isOptionAllowed(int, int) const override { return true; }
    int unitCurrency() const override { return 11; }
    void setUnitExchangeRate(double) override {}
    void openFolder(const QString &) override {}
    bool cloudAvailable() const override { return true; }
    int cloudBranchCount() override { return int(branches.size()); }
    bool cloudBranch(int i, infoBranch &b) override
    {
        if (i == failAt)
            return false;
        b = branches.at(i);
        return true;
    }
};

TEST_F(SettingsSheetTest, BranchListReplacesTheBranches)
{
    start();
    CloudHost host;
    host.machines = m_app->machinesConnection();
    host.branches = {{QStringLiteral("000700001"), QStringLiteral("Filiale Sud")},
                     {QStringLiteral("0002"), QStringLiteral("Agenzia Nord")},
                     {QStringLiteral("0009"), QStringLiteral("Filiale Est")}};
    QSqlDatabase machines = QSqlDatabase::database(m_app->machinesConnection());
    const auto branches = [&machines] {
        QSqlQuery q(machines);
        q.exec(QStringLiteral("SELECT IDAGENZIA, AGENZIA, CODAGENZIA, COMPANY FROM AGENZIE ORDER BY IDAGENZIA"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
        return out;
    };
    const QStringList sample = branches();
    CInfoBranches page(host);
    host.failAt = 2;
    m_boxes.clear();
    page.downloadButton()->click();
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Errore nel salvataggio dell'elenco delle filiali!")});
    EXPECT_EQ(branches(), sample);
    host.failAt = -1;
    m_boxes.clear();
    page.downloadButton()->click();
    EXPECT_EQ(m_boxes.texts(), QStringList{CMainFrame::Text(190211)});
    EXPECT_EQ(branches(), (QStringList{QStringLiteral("1 Filiale Sud 0007 1"), QStringLiteral("2 Agenzia Nord 0002 1"),
                                       QStringLiteral("3 Filiale Est 0009 1")}));
}

// The footer page shows and stores the six footer lines.
TEST_F(SettingsSheetTest, FooterPageStoresItsLines)
{
    start();
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->footerPage());
        type(s->footerPage()->edit(0), QStringLiteral("Molvera S.p.A."));
        type(s->footerPage()->edit(5), QStringLiteral("offerte@molvera.example"));
        s->okButton()->click();
    });
    EXPECT_EQ(qv::GetProfileString(kOptions, QStringLiteral("FootCompany")), QStringLiteral("Molvera S.p.A."));
    EXPECT_EQ(m_app->footerTexts()[5], QStringLiteral("offerte@molvera.example"));
}

// "Gestione archivi": the Italian and English texts side by side, a third
// language only when it has a table; an edited cell is stored at once, a text
// the language lacks gets its row, an emptied one stores no text.
TEST_F(SettingsSheetTest, TranslationArchiveEditsTheLanguageTables)
{
    start([](Installation &inst) {
        inst.exec(QStringLiteral("language"),
                  {QStringLiteral("INSERT INTO LINGUAGGI (IDLANG, DESCR) VALUES (3, 'Deutsch'), (4, 'Sloveno')"),
                   QStringLiteral("CREATE TABLE Deutsch (IDGRUPPO INTEGER NOT NULL DEFAULT 1, IDDESCR INTEGER PRIMARY KEY, "
                                  "DESCR TEXT, DESCR1 TEXT)"),
                   QStringLiteral("INSERT INTO Deutsch (IDGRUPPO, IDDESCR, DESCR) VALUES (1, 29590, 'Einstellungen')")});
    });
    QSqlDatabase language = QSqlDatabase::database(m_app->languageConnection());
    const auto text = [&language](const QString &table, int id) {
        QSqlQuery q(language);
        q.exec(QStringLiteral("SELECT DESCR FROM %1 WHERE IDDESCR = %2").arg(table).arg(id));
        return q.next() ? (q.isNull(0) ? QStringLiteral("NULL") : q.value(0).toString()) : QStringLiteral("none");
    };
    bool shown = false;
    whenModal<CArchiviSheet>([&](CArchiviSheet *s) {
        shown = true;
        CArLinguaggi *page = s->page();
        CArLangGrid *grid = page->grid();
        EXPECT_EQ(page->languageCount(), 2);
        EXPECT_EQ(grid->GetColCount(), 4);
        int row = -1;
        for (int r = 1; r <= grid->GetRowCount(); ++r) {
            EXPECT_LT(grid->GetValueRowCol(r, 2).toInt(), 100000);
            if (grid->GetValueRowCol(r, 2).toInt() == 29590)
                row = r;
        }
        ASSERT_GT(row, 0);
        EXPECT_EQ(grid->GetValueRowCol(row, 3), QStringLiteral("Impostazioni"));
        grid->item(row - 1, 3)->setText(QStringLiteral("Preferences"));
        // A third language with a table of its own.
        CDAOCombo *list = page->languageCombo();
        list->setCurrentIndex(list->findText(QStringLiteral("Deutsch")));
        page->OnSelchangeLanguage();
        EXPECT_EQ(page->languageCount(), 3);
        EXPECT_EQ(grid->GetValueRowCol(0, 5), QStringLiteral("Deutsch"));
        for (int r = 1; r <= grid->GetRowCount(); ++r) {
            if (grid->GetValueRowCol(r, 2).toInt() == 12670)
                grid->item(r - 1, 4)->setText(QStringLiteral("Archivverwaltung"));
            if (grid->GetValueRowCol(r, 2).toInt() == 29590) {
                EXPECT_EQ(grid->GetValueRowCol(r, 5), QStringLiteral("Einstellungen"));
                grid->item(r - 1, 4)->setText(QString());
            }
        }
        // A language without a table is not read.
        m_boxes.clear();
        list->setCurrentIndex(list->findText(QStringLiteral("Sloveno")));
        page->OnSelchangeLanguage();
        EXPECT_EQ(m_boxes.texts().size(), 1);
        EXPECT_EQ(page->selectedLanguage(), QStringLiteral("Deutsch"));
        // Print texts: ids from 100000 up.
        page->OnPrintTexts(true);
        ASSERT_GT(grid->GetRowCount(), 0);
        for (int r = 1; r <= grid->GetRowCount(); ++r)
            EXPECT_GE(grid->GetValueRowCol(r, 2).toInt(), 100000);
        s->accept();
    });
    command(32828);
    EXPECT_TRUE(shown);
    EXPECT_EQ(text(QStringLiteral("English"), 29590), QStringLiteral("Preferences"));
    EXPECT_EQ(text(QStringLiteral("Deutsch"), 12670), QStringLiteral("Archivverwaltung"));
    EXPECT_EQ(text(QStringLiteral("Deutsch"), 29590), QStringLiteral("NULL"));
}

// "Glossario": the sample lines in description order; a line changed, added
// in the last row and deleted in place; OK without a line closes as Cancel.
TEST_F(SettingsSheetTest, GlossaryIsEditedInPlace)
{
    start();
    const auto glossary = [this](const QString &sql) { return m_inst->scalar(QStringLiteral("glossario"), sql); };
    bool shown = false;
    int result = -1;
    whenModal<CDlgSelGlossario>([&](CDlgSelGlossario *d) {
        shown = true;
        CGXGlossWnd *grid = d->grid();
        EXPECT_EQ(d->windowTitle(), CMainFrame::Text(17170));
        ASSERT_EQ(grid->rowCount(), 8 + 1);
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Avviamento e collaudo in cantiere"));
        EXPECT_TRUE(grid->isColumnHidden(0));
        EXPECT_TRUE(grid->isColumnHidden(3));
        EXPECT_FALSE(grid->isColumnHidden(2));
        EXPECT_TRUE(d->addButton()->isHidden());
        EXPECT_FALSE(d->deleteButton()->isHidden());
        grid->item(0, 1)->setText(QStringLiteral("Avviamento, collaudo e istruzione del personale"));
        grid->item(0, 2)->setText(QStringLiteral("due"));
        grid->item(8, 1)->setText(QStringLiteral("Silenziatore sulla mandata"));
        EXPECT_EQ(grid->item(3, 1)->text(), QStringLiteral("Kit antivibranti per basamento"));
        grid->setCurrentCell(3, 1);
        d->deleteButton()->click();
        // The adding row is no line.
        grid->setCurrentCell(grid->rowCount() - 1, 1);
        d->okButton()->click();
        result = d->result();
    });
    command(32835);
    EXPECT_TRUE(shown);
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(glossary(QStringLiteral("SELECT DESCRIZIONE FROM GLOSSARIO WHERE IDGLOSSARIO = 3")).toString(),
              QStringLiteral("Avviamento, collaudo e istruzione del personale"));
    EXPECT_EQ(glossary(QStringLiteral("SELECT NUMERO FROM GLOSSARIO WHERE IDGLOSSARIO = 3")).toDouble(), 1.0);
    EXPECT_EQ(glossary(QStringLiteral("SELECT COUNT(*) FROM GLOSSARIO WHERE DESCRIZIONE = 'Silenziatore sulla mandata'")).toInt(), 1);
    EXPECT_EQ(glossary(QStringLiteral("SELECT COUNT(*) FROM GLOSSARIO WHERE IDGLOSSARIO = 5")).toInt(), 0);
    EXPECT_EQ(glossary(QStringLiteral("SELECT COUNT(*) FROM GLOSSARIO")).toInt(), 8);
}

// Selection mode (the price dialog's): read-only, the description only; the
// picked line's number truncated.
TEST_F(SettingsSheetTest, GlossarySelectionPicksALine)
{
    start([](Installation &inst) {
        inst.exec(QStringLiteral("glossario"), {QStringLiteral("UPDATE GLOSSARIO SET NUMERO = 12.7 WHERE IDGLOSSARIO = 5")});
    });
    CDlgSelGlossario d(frame);
    ASSERT_TRUE(d.OnInitDialog());
    CGXGlossWnd *grid = d.grid();
    EXPECT_EQ(d.windowTitle(), CMainFrame::Text(17160));
    EXPECT_EQ(grid->rowCount(), 8);
    EXPECT_TRUE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_TRUE(d.deleteButton()->isHidden());
    EXPECT_FALSE(grid->item(0, 1)->flags() & Qt::ItemIsEditable);
    int row = -1;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == QLatin1String("5"))
            row = r;
    grid->setCurrentCell(row, 1);
    d.OnOK();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.m_numero, 12);
    EXPECT_EQ(d.m_codice, QStringLiteral("AVB"));
    EXPECT_EQ(d.m_descrizione, QStringLiteral("Kit antivibranti per basamento"));
}

// "Opzioni programma": the unit's filter criterion and longest base frame;
// the length field only when LUNGMAXBASAMENTO is not 0; a length out of range
// is refused.
TEST_F(SettingsSheetTest, ProgramOptionsOfTheUnit)
{
    start();
    frame->OnOpenOfferById(4);
    bool hidden = false;
    whenModal<CDlgProgOptions>([&](CDlgProgOptions *d) {
        hidden = d->lengthEdit()->isHidden();
        d->reject();
    });
    command(32882);
    EXPECT_TRUE(hidden);

    OptionValues.insert(QStringLiteral("LUNGMAXBASAMENTO"), -1);
    whenModal<CDlgProgOptions>([&](CDlgProgOptions *d) {
        EXPECT_FALSE(d->lengthEdit()->isHidden());
        EXPECT_EQ(d->criterionList()->count(), 4);
        d->criterionList()->setCurrentIndex(2);
        d->lengthEdit()->setText(QStringLiteral("abc"));
        m_boxes.clear();
        d->accept();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(m_boxes.texts().size(), 1);
        d->lengthEdit()->setText(QStringLiteral("1500"));
        d->accept();
    });
    command(32882);
    EXPECT_EQ(unit().CRITFILTRI, 2);
    EXPECT_DOUBLE_EQ(unit().LENMAXBAS, 1500.0);
    EXPECT_TRUE(frame->document()->IsModified());
}

// An offer database of the release before gets the columns of imported
// offers from the upgrade, its rows kept.
TEST(OfferUpgradeTest, AddsTheColumnsOfImportedOffers)
{
    Installation inst;
    const int offers = inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt();
    ASSERT_GT(offers, 0);
    QStringList drop;
    for (const char *c : {"ORIGINE", "REMOTEANNO", "REMOTEPROGR", "NOMEFILE", "IDAGENZIA", "SERIEAG", "PROGRS", "BLOBNAME", "RemoteOper"})
        drop << QStringLiteral("ALTER TABLE OFFERTE DROP COLUMN %1").arg(QLatin1String(c));
    inst.exec(QStringLiteral("offerte"), drop);
    const qv::OfferUpgradeResult r =
        qv::UpgradeOfferSchema(inst.database(QStringLiteral("offerte")), inst.database(QStringLiteral("Offzap")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.changes.contains(QStringLiteral("column OFFERTE.ORIGINE")));
    EXPECT_TRUE(r.changes.contains(QStringLiteral("column OFFERTE.RemoteOper")));
    // Every row kept, none with an origin.
    EXPECT_EQ(inst.scalar(QStringLiteral("offerte"), QStringLiteral("SELECT COUNT(ORIGINE) + COUNT(*) FROM OFFERTE")).toInt(), offers);
}

} // namespace
