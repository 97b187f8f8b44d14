// The program as a desktop program: the main window's title and keys, its
// layout kept from one start to the next, the help page, Qt's own texts in
// the interface language and the command line. The application is started
// on a copy of the sample installation; keys are pressed where a user's
// focus would be.

#include "ProgramFixture.h"

#include "app/AboutDlg.h"
#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/CommandLine.h"
#include "app/DlgStart.h"
#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QDir>
#include <QFile>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTableWidget>
#include <QTextBrowser>
#include <QWindow>

namespace {

using qv::test::Installation;

class DesktopAppTest : public qv::test::RunningProgramTest {
protected:
    // Each test starts as a first start: no layout kept, the default language.
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        forget();
    }
    void TearDown() override
    {
        RunningProgramTest::TearDown();
        forget();
    }
    static void forget()
    {
        qv::Settings::instance().remove(QStringLiteral("Options"), QStringLiteral("Language"));
        for (const char *key : {"Geometry", "State", "UnitViewShare"})
            qv::Settings::instance().remove(QStringLiteral("Window"), QLatin1String(key));
    }
    // The program started in a language (the settings' interface language),
    // on an installation with the help pages of the sample installation.
    void startIn(const char *language, bool helpPages = true)
    {
        start([language, helpPages](Installation &inst) {
            qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("Language"), QLatin1String(language));
            if (helpPages) {
                const QString help = inst.root() + QStringLiteral("/help/");
                QDir().mkpath(help);
                for (const char *page : {"quarvelo_it.html", "quarvelo_en.html"})
                    QFile::copy(qv::test::sampleDataRoot() + QStringLiteral("/help/") + QLatin1String(page),
                                help + QLatin1String(page));
            }
        });
    }
    void showFrame()
    {
        frame->show();
        frame->activateWindow();
        QApplication::setActiveWindow(frame);
        QApplication::processEvents();
    }
    // The title as the window system shows it (the modified mark in place).
    QString shownTitle() const { return frame->windowHandle() ? frame->windowHandle()->title() : QString(); }
    QSplitter *clientSplitter() const { return frame->findChild<QSplitter *>(QStringLiteral("clientSplitter")); }
    // A widget inside the section-page pane, where the user's focus sits
    // while working on a page.
    QWidget *pageWidget() const { return frame->viewStack(); }
};

TEST_F(DesktopAppTest, TitleShowsTheOfferAndItsUnsavedChanges)
{
    start();
    showFrame();
    EXPECT_EQ(shownTitle(), QStringLiteral("Offerta - Quarvelo"));
    EXPECT_FALSE(frame->isWindowModified());

    // A stored offer: its number and customer.
    ASSERT_EQ(frame->OnOpenOfferById(4), 1);
    EXPECT_EQ(shownTitle(), QStringLiteral("2026-3 Clima 1000 Impianti - Quarvelo"));

    // A section inserted as the palette inserts it: the offer has changes.
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(26) | (0xFFFFu << 16), 65000);
    EXPECT_TRUE(m_app->document()->IsModified());
    EXPECT_TRUE(frame->isWindowModified());
    EXPECT_EQ(shownTitle(), QStringLiteral("2026-3 Clima 1000 Impianti* - Quarvelo"));

    // A customer's name never takes the place of the mark.
    unit().Cliente = QStringLiteral("Ditta [*] Srl");
    frame->UpdateWindowTitle();
    EXPECT_EQ(shownTitle(), QStringLiteral("2026-3 Ditta [*] Srl* - Quarvelo"));
    m_app->document()->SetModifiedFlag(false);
    EXPECT_EQ(shownTitle(), QStringLiteral("2026-3 Ditta [*] Srl - Quarvelo"));
}

TEST_F(DesktopAppTest, TitleInTheEnglishInterface)
{
    startIn("English");
    showFrame();
    EXPECT_EQ(shownTitle(), QStringLiteral("Offer - Quarvelo"));
}

// The tools menu in each language: no command keeps the other's words.
TEST_F(DesktopAppTest, TheToolsMenuSpeaksTheInterfaceLanguage)
{
    const struct {
        const char *language;
        const char *options, *remote;
    } cases[] = {{"Italiano", "Opzioni programma", "Invio offerte remote"},
                 {"English", "Program options", "Send remote offers"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        startIn(c.language);
        showFrame();
        EXPECT_EQ(frame->action(32882)->text(), QString::fromUtf8(c.options));
        EXPECT_EQ(frame->action(32888)->text(), QString::fromUtf8(c.remote));
        TearDown();
    }
}

TEST_F(DesktopAppTest, StandardKeysAreTheFramesCommandsInEveryPane)
{
    start();
    // The platform's keys of each standard command, and the usual key where
    // the platform has none (the offscreen platform has no Quit key).
    const struct {
        int command;
        QKeySequence::StandardKey key;
        const char *usual;
    } keys[] = {{32777, QKeySequence::New, "Ctrl+N"},   {32775, QKeySequence::Open, "Ctrl+O"},
                {32776, QKeySequence::Save, "Ctrl+S"},  {32823, QKeySequence::Print, "Ctrl+P"},
                {57665, QKeySequence::Quit, "Ctrl+Q"},  {57665, QKeySequence::Close, "Ctrl+W"},
                {57670, QKeySequence::HelpContents, "F1"}};
    for (const auto &k : keys) {
        QAction *a = frame->action(k.command);
        ASSERT_NE(a, nullptr) << k.command;
        QList<QKeySequence> expected = QKeySequence::keyBindings(k.key);
        if (expected.isEmpty())
            expected = {QKeySequence(QString::fromLatin1(k.usual))};
        for (const QKeySequence &s : expected)
            EXPECT_TRUE(a->shortcuts().contains(s)) << k.command << " " << s.toString().toStdString();
        EXPECT_TRUE(a->shortcuts().contains(QKeySequence(QString::fromLatin1(k.usual)))) << k.usual;
        EXPECT_EQ(a->shortcutContext(), Qt::ApplicationShortcut) << k.command;
        // The menu shows the real keys: no key named in the text.
        EXPECT_FALSE(a->text().contains(QLatin1Char('\t'))) << a->text().toStdString();
    }
    EXPECT_EQ(frame->action(32777)->text(), QStringLiteral("&Nuovo"));
    EXPECT_EQ(frame->action(57670)->text(), QStringLiteral("&Guida"));
}

TEST_F(DesktopAppTest, CtrlPOpensThePrintWithQtsDialogInItalian)
{
    start();
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    ASSERT_EQ(frame->OnOpenOfferById(4), 1);
    showFrame();
    // The information sheet first, taken as it stands (to the printer), then
    // Qt's print dialog, whose buttons are read and which is cancelled.
    int sheets = 0;
    frame->runInfoSheet = [&sheets](CInfoOfferSheet &sheet) {
        ++sheets;
        sheet.accept();
        return sheet.result();
    };
    QStringList buttons;
    qv::test::whenModal<QPrintDialog>([&buttons](QPrintDialog *d) {
        auto *box = d->findChild<QDialogButtonBox *>();
        if (box)
            for (QAbstractButton *b : box->buttons())
                buttons << b->text().remove(QLatin1Char('&'));
        d->reject();
    });
    pageWidget()->setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(sheets, 1);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Annulla"), QStringLiteral("Opzioni >>"), QStringLiteral("Stampa")}));
}

TEST_F(DesktopAppTest, QtsOwnButtonsFollowTheInterfaceLanguage)
{
    const struct {
        const char *language;
        const char *cancel;
        const char *close;
    } cases[] = {{"Italiano", "Annulla", "Chiudi"}, {"English", "Cancel", "Close"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        startIn(c.language);
        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(box.button(QDialogButtonBox::Close)->text(), QString::fromUtf8(c.close));
        TearDown();
    }
}

TEST_F(DesktopAppTest, CtrlQAsksAboutUnsavedChangesThenQuits)
{
    start();
    ASSERT_EQ(frame->OnOpenOfferById(4), 1);
    showFrame();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(26) | (0xFFFFu << 16), 65000);
    ASSERT_TRUE(m_app->document()->IsModified());

    // Cancel keeps the program open with the change.
    m_boxes.clear();
    m_boxes.script(IDCANCEL);
    pageWidget()->setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(m_boxes.texts(), QStringList{QStringLiteral("L'offerta è stata modificata. Salvare le modifiche?")});
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(m_app->document()->IsModified());

    // No: the window closes without saving.
    m_boxes.clear();
    m_boxes.script(IDNO);
    QTest::keyClick(frame, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(m_boxes.texts().size(), 1);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(DesktopAppTest, CtrlSSavesFromAPageAsSoonAsSaveIsPossible)
{
    start();
    showFrame();
    // Brenvik M through "Start..." and the wizard: the unit has a size, so it
    // may be saved; no menu has been opened since.
    newBrenvikMUnit();
    ASSERT_EQ(unit().IDMacchina, 4);
    ASSERT_TRUE(frame->IsCommandEnabled(32776));
    showFrame(); // back in the main window
    QString title;
    qv::test::whenModal<CDlgNumeroOfferta>([&title](CDlgNumeroOfferta *d) {
        title = d->windowTitle();
        d->reject(); // nothing is written
    });
    pageWidget()->setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame, Qt::Key_S, Qt::ControlModifier);
    // The offer-number dialog asked, titled with the command's plain name.
    EXPECT_EQ(title, QStringLiteral("Salva"));
    EXPECT_EQ(unit().IDOffer, -1);
}

TEST_F(DesktopAppTest, GeometryAndUnitViewHeightSurviveARestart)
{
    start();
    showFrame();
    // The first start: the unit view has at least half of the client area.
    QSplitter *split = clientSplitter();
    ASSERT_NE(split, nullptr);
    const QList<int> first = split->sizes();
    ASSERT_EQ(first.size(), 2);
    EXPECT_GE(first.at(0), first.at(1));

    // The user makes the window smaller and drags the bar up.
    frame->resize(760, 520);
    QApplication::processEvents();
    QSplitterHandle *handle = split->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip - QPoint(0, 60));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(0, 60));
    QApplication::processEvents();
    const QList<int> dragged = split->sizes();
    ASSERT_LT(dragged.at(0), first.at(0));
    const QSize size = frame->size();

    // Ctrl+Q (nothing to save), then the program starts again.
    QTest::keyClick(frame, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_FALSE(frame->isVisible());
    RunningProgramTest::TearDown();
    start();
    EXPECT_TRUE(frame->IsLayoutRestored());
    showFrame();
    EXPECT_EQ(frame->size(), size);
    EXPECT_EQ(clientSplitter()->sizes(), dragged);

    // A larger window keeps the share of the unit view.
    frame->resize(size + QSize(0, 200));
    QApplication::processEvents();
    const QList<int> taller = clientSplitter()->sizes();
    EXPECT_NEAR(double(taller.at(0)) / (taller.at(0) + taller.at(1)),
                double(dragged.at(0)) / (dragged.at(0) + dragged.at(1)), 0.01);
}

TEST_F(DesktopAppTest, SectionPagesScrollInsteadOfSqueezingTheUnitView)
{
    start();
    ASSERT_EQ(frame->OnOpenOfferById(4), 1);
    showFrame();
    QSplitter *split = clientSplitter();
    const QSize window = frame->size();
    const int before = split->sizes().at(0);
    // Every page of the unit, as a double click on its section opens it.
    for (int i = 0; i < unit().GetNumSezioni(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(frame->ShowSectionView(i, 0), 1);
        QApplication::processEvents();
        EXPECT_EQ(split->sizes().at(0), before);
        EXPECT_EQ(frame->size(), window);
    }
    // Back on the blank page: nothing to scroll, whatever pages the pane holds.
    ASSERT_EQ(frame->ShowSectionView(1000, 0), 1);
    QApplication::processEvents();
    QApplication::processEvents();
    auto *scroll = frame->findChild<QScrollArea *>(QStringLiteral("paneScroll"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
}

TEST_F(DesktopAppTest, TheWindowFitsTheScreen)
{
    start();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(frame->width(), screen.width());
    EXPECT_LE(frame->height(), screen.height());
    EXPECT_LE(frame->minimumSizeHint().width(), screen.width());
    EXPECT_LE(frame->minimumSizeHint().height(), screen.height());
}

TEST_F(DesktopAppTest, WizardListsShowTheirEntriesWholeBesideTheirLabels)
{
    start();
    showFrame();
    QStringList cut;
    QStringList unlabelled;
    bool fits = false;
    qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1043)->click(); });
    qv::test::whenModal<CSelAHUDlgSheet>([&](CSelAHUDlgSheet *w) {
        QApplication::processEvents();
        QApplication::processEvents();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        fits = w->width() <= screen.width() && w->height() <= screen.height();
        CSelAHUDlgPage1 *page = w->page1();
        for (QComboBox *c : page->findChildren<QComboBox *>())
            if (c->isVisible() && c->count() > 0 && c->width() < c->sizeHint().width())
                cut << c->objectName() + QLatin1Char(' ') + c->currentText();
        // The sheet thicknesses, the base height and the panel code stand in
        // the row of their list's label.
        for (const auto &[control, label] : {std::pair{1046, 1021}, {1045, 1019}, {1049, 1209}, {1175, 1013}}) {
            QWidget *c = page->control(control);
            QWidget *l = page->control(label);
            if (!c || !l || !c->isVisible())
                continue;
            const QPoint cc = c->mapTo(page, c->rect().center());
            const QPoint lc = l->mapTo(page, l->rect().center());
            if (std::abs(cc.y() - lc.y()) > 4 || lc.x() > cc.x())
                unlabelled << QString::number(control);
        }
        w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    command(33870);
    EXPECT_TRUE(fits);
    EXPECT_EQ(cut, QStringList());
    EXPECT_EQ(unlabelled, QStringList());
}

// The sheet of every series stands whole on the screen, its buttons within
// reach: as it opens over the main window at its place or in the screen's
// lower right corner, and after a flow and a size have been chosen (the
// page grows with the size's fields).
TEST_F(DesktopAppTest, TheWizardOfEverySeriesStandsWholeOnTheScreen)
{
    start();
    showFrame();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const int series[] = {1043, 1037, 1038, 1636};
    for (const bool cornered : {false, true}) {
        if (cornered) {
            frame->move(room.right() - frame->width() / 3, room.bottom() - frame->height() / 3);
            QApplication::processEvents();
        }
        for (const int line : series) {
            SCOPED_TRACE(testing::Message() << line << (cornered ? " cornered" : ""));
            QStringList out;
            bool opened = false;
            const auto outside = [&](CSelAHUDlgSheet *w, const char *when) {
                if (!room.contains(w->frameGeometry()))
                    out << QStringLiteral("%1: the sheet %2,%3 %4x%5")
                               .arg(QLatin1String(when))
                               .arg(w->frameGeometry().x())
                               .arg(w->frameGeometry().y())
                               .arg(w->frameGeometry().width())
                               .arg(w->frameGeometry().height());
                for (QAbstractButton *b : w->findChild<QDialogButtonBox *>()->findChildren<QAbstractButton *>())
                    if (b->isVisible() && !room.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                        out << QLatin1String(when) + QStringLiteral(": ") + b->text();
            };
            qv::test::whenModal<CDlgStart>([line](CDlgStart *d) { d->control(line)->click(); });
            qv::test::whenModal<CSelAHUDlgSheet>([&](CSelAHUDlgSheet *w) {
                opened = true;
                QApplication::processEvents();
                QApplication::processEvents();
                outside(w, "opened");
                CSelAHUDlgPage1 *page = w->page1();
                auto *flow = page->controlAs<QLineEdit>(1009);
                if (flow && flow->isEnabled()) {
                    flow->selectAll();
                    QTest::keyClick(flow, Qt::Key_Backspace);
                    QTest::keyClicks(flow, QStringLiteral("3000"));
                    page->controlAs<QAbstractButton>(1080)->click();
                    QTableWidget *grid = page->sizeGrid();
                    if (grid->rowCount() > 0) {
                        grid->scrollToItem(grid->item(0, 1));
                        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                          grid->visualRect(grid->model()->index(0, 1)).center());
                    }
                    QApplication::processEvents();
                    QApplication::processEvents();
                    outside(w, "sized");
                }
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
            });
            command(33870);
            EXPECT_TRUE(opened);
            EXPECT_TRUE(out.isEmpty()) << out.join(QStringLiteral("; ")).toStdString();
        }
    }
}

// The size page of every series shows a control that tells or changes
// another's value only beside it: the panel code with the panel list, the
// base height with the base list, the "+" and "-" steps with the width and
// height fields. No figure or button stands there without its label.
TEST_F(DesktopAppTest, WizardValuesAndStepsShowOnlyWithTheFieldTheyBelongTo)
{
    start();
    showFrame();
    const struct {
        int series;        // the start dialog's button
        const char *name;
    } lines[] = {{1043, "Brenvik M"}, {1037, "Pradel"}, {1038, "Korvin"}, {1636, "Brenvik Duo"}};
    const std::pair<int, int> companions[] = {{1175, 1015}, {1049, 1210}, {1546, 1210}, {1514, 1246},
                                              {1146, 1246}, {1513, 1083}, {1145, 1083}};
    for (const auto &line : lines) {
        SCOPED_TRACE(line.name);
        QStringList alone;
        int shown = 0;
        bool opened = false;
        qv::test::whenModal<CDlgStart>([&line](CDlgStart *d) { d->control(line.series)->click(); });
        qv::test::whenModal<CSelAHUDlgSheet>([&](CSelAHUDlgSheet *w) {
            opened = true;
            QApplication::processEvents();
            CSelAHUDlgPage1 *page = w->page1();
            for (const auto &[control, owner] : companions) {
                QWidget *c = page->control(control);
                QWidget *o = page->control(owner);
                if (c && c->isVisible()) {
                    ++shown;
                    if (!o || !o->isVisible())
                        alone << QString::number(control);
                }
            }
            w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        command(33870);
        EXPECT_TRUE(opened);
        EXPECT_TRUE(alone.isEmpty()) << alone.join(QLatin1Char(' ')).toStdString();
        // The modular line keeps its steps and its panel code.
        if (line.series == 1043)
            EXPECT_GT(shown, 0);
    }
}

TEST_F(DesktopAppTest, F1ShowsTheHelpInTheInterfaceLanguage)
{
    const struct {
        const char *language;
        const char *title;
        const char *heading;
    } cases[] = {{"Italiano", "Guida di Quarvelo", "Primi passi"}, {"English", "Quarvelo help", "First steps"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        startIn(c.language);
        showFrame();
        pageWidget()->setFocus();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : frame, Qt::Key_F1);
        auto *help = frame->findChild<CHelpWindow *>();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_TRUE(help->browser()->toPlainText().contains(QString::fromUtf8(c.heading)));
        // F1 again brings the same window forward.
        QTest::keyClick(frame, Qt::Key_F1);
        EXPECT_EQ(frame->findChildren<CHelpWindow *>().size(), 1);
        TearDown();
    }
    // An installation without its help pages says where they are missing.
    startIn("English", false);
    frame->action(57670)->trigger();
    auto *help = frame->findChild<CHelpWindow *>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->browser()->toPlainText().startsWith(QStringLiteral("The help is not installed in ")));
}

TEST_F(DesktopAppTest, StartDialogSpeaksTheInterfaceLanguage)
{
    startIn("English");
    CDlgStart dialog(frame);
    QStringList texts;
    for (auto *l : dialog.findChildren<QLabel *>())
        texts << l->text();
    for (auto *b : dialog.findChildren<QPushButton *>())
        if (!b->text().isEmpty() && b->objectName() != QStringLiteral("control1636"))
            texts << b->text();
    for (auto *g : dialog.findChildren<QGroupBox *>())
        texts << g->title();
    for (const char *english : {"Start: what do you want to do?", "New unit", "Open offer", "Quit", "Series"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(english))) << english;
    for (const char *italian : {"Inizia: cosa vuoi fare?", "Nuova unità", "Apri offerta", "Esci", "Serie"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(italian))) << italian;
}

TEST_F(DesktopAppTest, AboutBoxShowsItsReleaseOnceInTheInterfaceLanguage)
{
    const struct {
        const char *language;
        const char *word;
        QLocale locale;
    } cases[] = {{"Italiano", "Data", QLocale(QLocale::Italian)},
                 {"English", "Date", QLocale(QLocale::English)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        startIn(c.language);
        showFrame();
        QStringList shown;
        QString release;
        qv::test::whenModal<CAboutDlg>([&](CAboutDlg *d) {
            for (QLabel *l : d->findChildren<QLabel *>())
                if (l->isVisible() && l->text().startsWith(QStringLiteral("Rel. ")))
                    shown << l->text();
            release = d->releaseText()->text();
            d->accept();
        });
        frame->action(57664)->trigger();
        EXPECT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
        // "Rel. <release> <word> <the program file's date, in the language's long form>".
        const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
        EXPECT_EQ(release, QStringLiteral("Rel. " QV_VERSION_STRING " %1 %2")
                               .arg(QString::fromUtf8(c.word), c.locale.toString(built, QLocale::LongFormat)));
        TearDown();
    }
}

// The program's own texts of the desktop, its messages and captions, stand in
// both sample languages with the same placeholders.
TEST(DesktopTexts, EveryTextInBothLanguagesWithTheSamePlaceholders)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("desktopTexts"));
    db.setDatabaseName(qv::test::sampleDatabase(QStringLiteral("language")));
    ASSERT_TRUE(db.open());
    const auto texts = [&db](const char *language) {
        QMap<int, QString> out;
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT IDDESCR, DESCR FROM %1 WHERE IDDESCR BETWEEN 3430000 AND 3430999")
                               .arg(QLatin1String(language))));
        while (q.next())
            out.insert(q.value(0).toInt(), q.value(1).toString());
        return out;
    };
    const QMap<int, QString> italian = texts("Italiano");
    const QMap<int, QString> english = texts("English");
    db.close();
    EXPECT_GE(italian.size(), 60);
    EXPECT_EQ(italian.keys(), english.keys());
    const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    const auto placeholders = [&placeholder](const QString &t) {
        QStringList found;
        for (auto it = placeholder.globalMatch(t); it.hasNext();)
            found << it.next().captured();
        found.sort();
        return found;
    };
    for (auto it = italian.constBegin(); it != italian.constEnd(); ++it) {
        SCOPED_TRACE(it.key());
        EXPECT_FALSE(it.value().trimmed().isEmpty());
        EXPECT_FALSE(english.value(it.key()).trimmed().isEmpty());
        EXPECT_EQ(placeholders(it.value()), placeholders(english.value(it.key())));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("desktopTexts"));
}

TEST_F(DesktopAppTest, MessagesOfTheRunningProgramComeFromItsLanguage)
{
    const struct {
        const char *language;
        const char *text;
    } cases[] = {{"Italiano", "Impossibile aggiungere la nuova sezione"}, {"English", "Unable to add the new section"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        startIn(c.language);
        m_boxes.clear();
        EXPECT_EQ(m_app->document()->AddSezione(27, -1), nullptr); // a code that names no section
        EXPECT_EQ(m_boxes.texts(), QStringList{QString::fromUtf8(c.text)});
        TearDown();
    }
}

// ---- the command line -------------------------------------------------------

TEST(CommandLine, SwitchesAndWhatTheyEndWith)
{
    using Action = qv::StartRequest::Action;
    const struct {
        QStringList args;
        Action action;
        int exitCode;
        const char *says;
    } cases[] = {
        {{}, Action::Run, 0, ""},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen")}, Action::Run, 0, ""},
        {{QStringLiteral("--version")}, Action::Version, 0, "Quarvelo "},
        {{QStringLiteral("-v")}, Action::Version, 0, "Quarvelo "},
        {{QStringLiteral("--help")}, Action::Help, 0, "--embedding"},
        {{QStringLiteral("-h")}, Action::Help, 0, "--version"},
        {{QStringLiteral("-Embedding")}, Action::Automation, 1, "automation"},
        {{QStringLiteral("/Automation")}, Action::Automation, 1, "automation"},
        {{QStringLiteral("--embedding")}, Action::Automation, 1, "automation"},
        {{QStringLiteral("--bogus")}, Action::Refused, 2, "bogus"},
        {{QStringLiteral("offer.txp")}, Action::Refused, 2, "offer.txp"},
    };
    for (const auto &c : cases) {
        const QStringList args = QStringList{QStringLiteral("quarvelo")} + c.args;
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const qv::StartRequest r = qv::parseCommandLine(args, false);
        EXPECT_EQ(r.action, c.action);
        EXPECT_EQ(r.exitCode(), c.exitCode);
        EXPECT_TRUE(r.output.contains(QString::fromUtf8(c.says), Qt::CaseInsensitive)) << r.output.toStdString();
        // A refused switch is followed by the usage.
        if (c.action == Action::Refused)
            EXPECT_TRUE(r.output.contains(QStringLiteral("--help")));
        EXPECT_EQ(r.toStandardError(), c.action == Action::Refused || c.action == Action::Automation);
    }
}

// The program itself, started as from a terminal without a display.
TEST(CommandLine, TheProgramAnswersWithoutAWindow)
{
    const struct {
        const char *argument;
        int exitCode;
        const char *out;
        const char *err;
    } cases[] = {{"--version", 0, "Quarvelo " QV_VERSION_STRING, ""},
                 {"--help", 0, "--version", ""},
                 {"--no-such-switch", 2, "", "no-such-switch"},
                 {"-Embedding", 1, "", "Quarvelo"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.argument);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QTemporaryDir home;
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(QV_PROGRAM), {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.exitCode);
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.out))) << out.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.err))) << err.toStdString();
        if (c.exitCode != 0)
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
}

} // namespace
