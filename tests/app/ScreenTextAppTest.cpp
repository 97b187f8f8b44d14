// What the Italian screen shows, in the running program on a copy of the
// sample installation: the start dialog with F1, the intro splash, the
// glossary's long descriptions, the wizard's damper materials and its width,
// and a walk over the screens of a new unit that finds no English text.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/HelpWindow.h"
#include "app/SplashWnd.h"
#include "core/ui/DlgSelGlossario.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/ProgramMessages.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "sections/recovery/ui/RecupTabView.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStatusBar>

#include <cstdlib>
#include <QTextBrowser>

namespace {

using qv::test::whenModal;

class ScreenTextAppTest : public qv::test::RunningProgramTest {
protected:
    // The English texts of the language tables that no Italian text shares.
    QSet<QString> englishOnly() const
    {
        const QString all = m_inst->scalar(QStringLiteral("language"),
                                           QStringLiteral("SELECT group_concat(DESCR, char(31)) FROM English e WHERE "
                                                          "NOT EXISTS (SELECT 1 FROM Italiano i WHERE i.DESCR = e.DESCR)"))
                                .toString();
        QSet<QString> texts;
        for (const QString &t : all.split(QChar(31), Qt::SkipEmptyParts))
            if (t.trimmed().size() > 3)
                texts.insert(t.trimmed());
        return texts;
    }
    // The English texts visible in a window: shown labels, buttons, check
    // boxes and group titles that read as an English text of the tables or as
    // one of the known English messages.
    QStringList englishIn(QWidget *window, const QSet<QString> &english) const
    {
        static const QStringList known = {
            QStringLiteral("Invalid cover price"), QStringLiteral("MISSING PRICE CODE"), QStringLiteral("Not a valid file"),
            QStringLiteral("Operation failed"), QStringLiteral("missing price for external panel"),
            QStringLiteral("Error saving"), QStringLiteral("Sorry, this project"), QStringLiteral("Unable to"),
            QStringLiteral("Panel efficiency"), QStringLiteral("not found")};
        QStringList found;
        const auto check = [&](QWidget *w, QString text) {
            if (!w->isVisibleTo(window))
                return;
            // The status bar shows data (the user's name, the offer's number).
            for (QWidget *p = w; p; p = p->parentWidget())
                if (qobject_cast<QStatusBar *>(p))
                    return;
            text.remove(QLatin1Char('&'));
            text = text.trimmed();
            if (text.isEmpty())
                return;
            bool bad = english.contains(text);
            for (const QString &k : known)
                bad = bad || text.contains(k, Qt::CaseInsensitive);
            if (bad)
                found << QStringLiteral("%1: %2").arg(w->objectName(), text);
        };
        for (QLabel *l : window->findChildren<QLabel *>())
            check(l, l->text());
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            check(b, b->text());
        for (QGroupBox *g : window->findChildren<QGroupBox *>())
            check(g, g->title());
        return found;
    }
};

// F1 while the start dialog holds the main window opens the help above the
// dialog (not blocked by it); the help stays when the dialog closes.
TEST_F(ScreenTextAppTest, F1UnderTheStartDialogOpensTheHelp)
{
    start();
    bool shown = false;
    CHelpWindow *help = nullptr;
    whenModal<CDlgStart>([&](CDlgStart *d) {
        shown = true;
        QTest::keyClick(d->control(1270), Qt::Key_F1);
        QCoreApplication::processEvents();
        help = d->findChild<CHelpWindow *>();
        EXPECT_NE(help, nullptr);
        if (help) {
            EXPECT_TRUE(help->isVisible());
            // A window inside the modal dialog's own hierarchy takes input.
            EXPECT_EQ(help->parentWidget(), d);
            EXPECT_FALSE(help->browser()->toPlainText().trimmed().isEmpty());
        }
        d->reject();
    });
    command(33870);
    ASSERT_TRUE(shown);
    QCoreApplication::processEvents();
    auto *kept = frame->findChild<CHelpWindow *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->isVisible());
}

// The intro picture shows, centred, while the program comes up; the first key
// ends it and still reaches its field.
TEST_F(ScreenTextAppTest, TheSplashShowsAtStartAndGoesAtTheFirstKey)
{
    qv::test::useSampleFolders();
    start();
    CSplashWnd *splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_GT(splash->width(), 100);
    // The sample's picture (splash/bmp253.svg, 480 x 280): the unit's white
    // body at (80, 120) (the group at 60, 70; the body from 0, 30 to 360, 110;
    // no line between its side and x 60), the background's top colour
    // #f4f7fb near the top-left corner (the gradient moves 30 steps over the
    // 280 rows: less than one by row 5).
    EXPECT_EQ(splash->size(), QSize(480, 280));
    const QImage shown = splash->grab().toImage();
    EXPECT_EQ(shown.pixelColor(80, 120), QColor(255, 255, 255));
    const QColor top = shown.pixelColor(5, 5);
    EXPECT_LE(std::abs(top.red() - 0xf4) + std::abs(top.green() - 0xf7) + std::abs(top.blue() - 0xfb), 3)
        << top.name().toStdString();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        EXPECT_LE((splash->geometry().center() - screen->availableGeometry().center()).manhattanLength(), 2);
    }
    QPointer<CSplashWnd> watch(splash);
    auto *edit = new QLineEdit(frame);
    edit->show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A);
    QCoreApplication::processEvents();
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    delete edit;
}

// A description longer than the glossary's 80 characters: the user is told,
// and the first 80 characters, whole, are kept and shown.
TEST_F(ScreenTextAppTest, TheGlossaryTellsWhenALongDescriptionIsCut)
{
    start();
    const QString typed = QStringLiteral("Avviamento e collaudo in cantiere con istruzione del personale, verbale ")
                          + QStringLiteral("sottoscritto e consegna dei manuali d'uso e di manutenzione");
    ASSERT_GT(typed.size(), 120);
    bool shown = false;
    whenModal<CDlgSelGlossario>([&](CDlgSelGlossario *d) {
        shown = true;
        CGXGlossWnd *grid = d->grid();
        grid->setCurrentCell(0, 1);
        grid->editItem(grid->item(0, 1));
        QCoreApplication::processEvents();
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!editor) {
            ADD_FAILURE() << "no editor on the description";
            d->reject();
            return;
        }
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        EXPECT_EQ(editor->text(), typed);
        m_boxes.clear();
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->item(0, 1)->text(), typed.left(80));
        d->reject();
    });
    command(32835);
    ASSERT_TRUE(shown);
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().first().contains(QStringLiteral("%1 caratteri").arg(typed.size()))) << boxes().toStdString();
    EXPECT_TRUE(m_boxes.texts().first().contains(typed.left(80))) << boxes().toStdString();
    EXPECT_EQ(m_inst->scalar(QStringLiteral("glossario"),
                             QStringLiteral("SELECT DESCRIZIONE FROM GLOSSARIO WHERE IDGLOSSARIO = 3"))
                  .toString(),
              typed.left(80));
}

// The Brenvik M wizard lists the installation's damper materials, the unit's
// default chosen, and the unit keeps the one the user picks; the wizard fits
// a 1600 px screen with its commands and labels whole.
TEST_F(ScreenTextAppTest, TheWizardListsDamperMaterialsAndFitsTheScreen)
{
    start();
    QStringList items;
    int shownDefault = 0;
    QStringList cut;
    int width = 0;
    whenModal<CDlgStart>([](CDlgStart *d) { d->control(1043)->click(); });
    answerSizeWizard(qv::test::WizardAnswer()
                         .series(1)
                         .flow(QStringLiteral("6000"))
                         .velocity(QStringLiteral("2.8"))
                         .row(1)
                         .oks(1)
                         .beforeValues([&](CSelAHUDlgPage1 *page) {
                             auto *materials = page->controlAs<QComboBox>(1217);
                             ASSERT_NE(materials, nullptr);
                             for (int i = 0; i < materials->count(); ++i)
                                 items << materials->itemText(i);
                             shownDefault = materials->currentData().toInt();
                             materials->setCurrentIndex(materials->findData(2));
                         })
                         .beforeOk([&](CSelAHUDlgSheet *w) {
                             width = w->minimumSizeHint().width();
                             w->resize(1600, std::min(1000, w->height()));
                             QCoreApplication::processEvents();
                             for (QWidget *c : w->findChildren<QWidget *>()) {
                                 if (!c->isVisibleTo(w))
                                     continue;
                                 QString text;
                                 if (auto *l = qobject_cast<QLabel *>(c); l && !l->wordWrap() && l->pixmap().isNull())
                                     text = l->text();
                                 else if (auto *b = qobject_cast<QAbstractButton *>(c))
                                     text = b->text();
                                 text.remove(QLatin1Char('&'));
                                 if (text.isEmpty() || text.contains(QLatin1Char('<')))
                                     continue;
                                 const int need = c->fontMetrics().horizontalAdvance(text)
                                                  + (qobject_cast<QAbstractButton *>(c) ? 8 : 0);
                                 const QRect onSheet(c->mapTo(w, QPoint(0, 0)), c->size());
                                 if (c->width() < need || onSheet.right() > w->width())
                                     cut << QStringLiteral("%1 \"%2\" %3<%4").arg(c->objectName(), text).arg(c->width()).arg(need);
                             }
                         }));
    command(33870);
    EXPECT_EQ(items, (QStringList{QStringLiteral("Serrande in acciaio zincato"), QStringLiteral("Serrande in alluminio")}));
    EXPECT_EQ(shownDefault, 1);
    EXPECT_EQ(unit().MATSERRANDE, 2);
    EXPECT_LE(width, 1600);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1String(" | ")).toStdString();
}

// The screens of a new unit in Italian: the start dialog, the wizard, the
// template dialog and the plate page show no English text of the language
// tables and none of the English messages.
TEST_F(ScreenTextAppTest, TheItalianScreensShowNoEnglish)
{
    start();
    const QSet<QString> english = englishOnly();
    ASSERT_GT(english.size(), 100);
    QStringList found;
    whenModal<CDlgStart>([&](CDlgStart *d) {
        found << englishIn(d, english);
        d->control(1043)->click();
    });
    answerSizeWizard(qv::test::WizardAnswer()
                         .series(1)
                         .flow(QStringLiteral("6000"))
                         .velocity(QStringLiteral("2.8"))
                         .row(1)
                         .oks(1)
                         .beforeOk([&](CSelAHUDlgSheet *w) {
                             auto *tabs = w->findChild<QTabWidget *>();
                             for (int t = 0; tabs && t < tabs->count(); ++t) {
                                 tabs->setCurrentIndex(t);
                                 QCoreApplication::processEvents();
                                 found << englishIn(tabs->widget(t), english);
                             }
                             if (tabs)
                                 tabs->setCurrentIndex(0);
                         }));
    command(33870);
    qv::test::answerTemplateDialog(QStringLiteral("Brenvik M mandata e ripresa"), QStringLiteral("12000"),
                                   QStringLiteral("7"), nullptr, [&](CDlgSelectTemplate *d) { found << englishIn(d, english); });
    m_boxes.clear();
    m_boxes.script(IDNO);
    command(32866);
    frame->resize(1400, 900);
    frame->show();
    QCoreApplication::processEvents();
    for (CBaseSect *s : unit().Sezioni()) {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(unit().Sezioni().indexOf(s)), 0);
        QCoreApplication::processEvents();
        if (auto *page = static_cast<QWidget *>(s->m_pPagina))
            found << englishIn(page->window(), english);
    }
    found << englishIn(frame, english);
    for (const QString &b : m_boxes.texts())
        if (english.contains(b.trimmed()))
            found << QStringLiteral("box: ") + b;
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1String(" | ")).toStdString();
}

} // namespace
