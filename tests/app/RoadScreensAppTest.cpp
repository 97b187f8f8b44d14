// What the screens of the roads show, in the running program on a copy of
// the sample installation: every section page of the units the roads make
// (the Pradel with its options, the Korvin, the Duo, the Brenvik M from the
// wizard and from its templates, the sample offer 2026-3), and every dialog
// the main window's menus open over the priced sample offer, read as a user
// reads them: the accessory grid headed with the section's name, no text
// shown as a format or a placeholder, no text cut off in its field, no
// English text of the language tables on the Italian screen.

#include "TemplateUnitFixture.h"

#include "core/ui/DAOCombo.h"
#include "offer/ui/DlgPrezzi.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/framework/ui/SectionGrid.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {

using namespace qv::test;

// The faults a user sees in a window: an accessory grid without its heading,
// a text shown as a format ("%s", "%1", "(V1)"), a label or button whose text
// is wider than the room it has.
QStringList screenFaults(QWidget *window, const QString &where)
{
    // Faults are collected in order of widget type and may repeat across calls, so the callers
    // remove the duplicates before they print the list.
    QStringList found;
    // Digits and a decimal point are allowed between the percent sign and the letter, so "%5.1f"
    // and "%02d" match as well as "%s". A plain "50 %" does not match, since neither a letter nor
    // a digit from 1 to 9 follows the sign.
    static const QRegularExpression format(QStringLiteral("%[0-9]*\\.?[0-9]*[sdfg]|%[1-9]|\\(V[0-9]\\)"));
    // isVisibleTo(window) asks whether the widget would show if the window did, so the window
    // itself need not be on the screen. A widget on a tab page that is not the current one counts
    // as hidden, which is why the callers turn the tabs and pass the tab pages one by one.
    const auto shown = [window](QWidget *w) { return w->isVisibleTo(window) && w->width() > 0 && w->height() > 0; };
    // The four texts go into one arg() call, which fills the places in a single pass. With chained
    // calls, a reported text that holds "%1" itself would be taken as a place to fill.
    const auto say = [&](QWidget *w, const QString &what, const QString &text) {
        found << QStringLiteral("%1: %2 %3 \"%4\"").arg(where, QString::fromLatin1(w->metaObject()->className()),
                                                      what, text);
    };
    for (CSectionGrid *g : window->findChildren<CSectionGrid *>()) {
        // A grid with no columns or no rows has nothing to head and is passed over. For the others
        // the heading of column 0 decides.
        if (!shown(g) || g->columnCount() == 0 || g->rowCount() == 0)
            continue;
        const QTableWidgetItem *head = g->horizontalHeaderItem(0);
        if (!head || head->text().trimmed().isEmpty())
            say(g, QStringLiteral("without its heading"), QString());
    }
    for (QLabel *l : window->findChildren<QLabel *>()) {
        if (!shown(l) || l->text().isEmpty())
            continue;
        QString text = l->text();
        // Rich text is turned into plain text first, so that its tags are neither matched as text
        // nor counted in the width.
        if (Qt::mightBeRichText(text)) {
            QTextDocument doc;
            doc.setHtml(text);
            text = doc.toPlainText();
        }
        if (format.match(text).hasMatch())
            say(l, QStringLiteral("shows a format"), text);
        // Only a one-line text can be judged by its width: a label that wraps grows downwards, one
        // with a line break would be measured as a single long line, and one with a picture may
        // not show its text.
        if (!l->wordWrap() && !text.contains(QLatin1Char('\n')) && l->pixmap().isNull()) {
            // The ampersand marks the shortcut letter and takes no room, so it goes before
            // measuring. remove() changes the text in place, so the fault is reported without it
            // too.
            const int need = l->fontMetrics().horizontalAdvance(text.remove(QLatin1Char('&')));
            // Two pixels of overrun are let pass: in a field of 100 px a text of 102 px is
            // accepted and one of 103 px is reported.
            if (need > l->contentsRect().width() + 2)
                say(l, QStringLiteral("cut (%1 of %2 px)").arg(l->contentsRect().width()).arg(need), text);
        }
    }
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!shown(b) || b->text().isEmpty())
            continue;
        if (format.match(b->text()).hasMatch())
            say(b, QStringLiteral("shows a format"), b->text());
        // The text itself (and a check box's box) wider than the button.
        QString text = b->text();
        // The text is measured on a copy, so the report still shows the caption with its
        // ampersand. For a check box the icon width plus 4 px is added as an estimate of the box
        // and its gap.
        const int need = b->fontMetrics().horizontalAdvance(text.remove(QLatin1Char('&')))
                         + (qobject_cast<QCheckBox *>(b) ? b->iconSize().width() + 4 : 0);
        // The width is judged for push buttons and check boxes without an icon. Other buttons,
        // such as radio or tool buttons, have had their format check above and stop here.
        if (!b->icon().isNull() || !(qobject_cast<QCheckBox *>(b) || qobject_cast<QPushButton *>(b)))
            continue;
        if (need > b->contentsRect().width())
            say(b, QStringLiteral("cut (%1 of %2 px)").arg(b->contentsRect().width()).arg(need), b->text());
    }
    for (QComboBox *c : window->findChildren<QComboBox *>()) {
        // An editable box keeps its text in a line edit, where the user can scroll it, so it is
        // not measured. Of the other boxes the current entry is measured, not the rest of the
        // list.
        if (!shown(c) || c->currentText().isEmpty() || c->isEditable())
            continue;
        QStyleOptionComboBox o;
        o.initFrom(c);
        // The style is asked for the room left to the text, because the frame and the arrow take
        // part of the box's width.
        const QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        const int need = c->fontMetrics().horizontalAdvance(c->currentText());
        if (need > room.width() + 2)
            say(c, QStringLiteral("cut (%1 of %2 px)").arg(room.width()).arg(need), c->currentText());
    }
    // A small table (a few columns) whose headings run past its width.
    for (QTableView *t : window->findChildren<QTableView *>()) {
        QHeaderView *h = t->horizontalHeader();
        // Section grids have their own check above. A table of more than four columns is expected
        // to scroll sideways, so a heading beyond its edge is no fault there.
        if (!shown(t) || qobject_cast<CSectionGrid *>(t) || !h || h->isHidden() || h->count() > 4)
            continue;
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i))
                continue;
            const QString text = t->model()->headerData(i, Qt::Horizontal).toString();
            // The right edge is the column's start plus the larger of its width and its heading's
            // width. A column starting at 150 px and 80 px wide, with a heading of 120 px, ends at
            // 270 px, so it is reported in a table 250 px wide.
            const int right = h->sectionPosition(i) + std::max(h->sectionSize(i), h->fontMetrics().horizontalAdvance(text));
            if (!text.isEmpty() && right > t->viewport()->width())
                say(t, QStringLiteral("heading past the table (%1 of %2 px)").arg(t->viewport()->width()).arg(right), text);
        }
    }
    // A date shown in English ("30 Dec 2026") on the Italian screen.
    static const QRegularExpression englishMonth(
        QStringLiteral("\\b(January|February|March|April|June|July|August|September|October|November|December|Jan|May|Jun|"
                       "Jul|Aug|Sep|Oct|Dec)\\b"));
    // The short forms Feb, Mar, Apr and Nov are missing from the expression because Italian
    // shortens those months the same way; they would report good Italian dates. The match heeds
    // capitals.
    for (QDateTimeEdit *e : window->findChildren<QDateTimeEdit *>())
        if (shown(e) && englishMonth.match(e->text()).hasMatch())
            say(e, QStringLiteral("shows an English date"), e->text());
    for (QGroupBox *g : window->findChildren<QGroupBox *>())
        if (shown(g) && format.match(g->title()).hasMatch())
            say(g, QStringLiteral("shows a format"), g->title());
    // The captions are read from the tab bar, so the tabs need not be turned for this. An empty
    // caption is a fault as well as a format.
    for (QTabWidget *t : window->findChildren<QTabWidget *>())
        for (int i = 0; shown(t) && i < t->count(); ++i)
            if (t->tabText(i).trimmed().isEmpty() || format.match(t->tabText(i)).hasMatch())
                say(t, QStringLiteral("tab %1").arg(i), t->tabText(i));
    return found;
}

// Selects the way makeUnit gets its unit: through the wizard, through "Apri template", or by
// opening an offer already stored in the sample.
enum class Road { Pradel, Korvin, Duo, BrenvikWizard, Template, SampleOffer };

// One row of the parameter table. The name becomes part of the test's name. templateName is read
// for Road::Template alone and must be set there; on the other roads it stays null.
struct RoadCase {
    const char *name;
    Road road;
    const char *templateName = nullptr;
};

// Serves both TEST_P and TEST_F. GetParam() is valid only in the parameterised tests, so makeUnit
// takes its case as an argument and a plain test can build a road too.
class RoadScreensAppTest : public TemplateUnitTest, public ::testing::WithParamInterface<RoadCase> {
protected:
    void startProgram()
    {
        // The lambda returns nothing because ASSERT_TRUE leaves the function it stands in with a
        // bare return. A failed link therefore ends the lambda, not the test.
        start([](Installation &inst) {
            ASSERT_TRUE(QFile::link(sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
        });
        // The size is fixed because the checks compare pixel widths: with another window size,
        // other texts could be cut.
        frame->resize(1600, 1000);
        frame->show();
    }
    void makeUnit(const RoadCase &c)
    {
        // A fatal failure inside startProgram returns from that function alone; this wrapper makes
        // makeUnit stop too instead of going on with a program that did not start.
        ASSERT_NO_FATAL_FAILURE(startProgram());
        switch (c.road) {
        case Road::Pradel:
            // 2000 m3/h, PRA-021 with four pipes; BEL, SXS mandata, SUD-V
            // and Plenum in "Accessori".
            newUnitFromStart(1037, WizardAnswer()
                                       .series(9)
                                       .beforeSearch([](CSelAHUDlgPage1 *page) {
                                           chooseData(page->controlAs<CDAOCombo>(1044), 40); // "4 tubi"
                                       })
                                       .flow(QStringLiteral("2000"))
                                       .size(QStringLiteral("PRA-021")));
            ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
            ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
                // Two options are found by their control number, the others by caption: SUD-V by
                // its beginning, Plenum by the whole text. A click toggles, so the boxes have to
                // be clear beforehand.
                for (int control : {1720, 1139})
                    d->box(control)->click();
                for (QCheckBox *b : d->findChildren<QCheckBox *>())
                    if (b->text().startsWith(QStringLiteral("SUD-V")) || b->text() == QStringLiteral("Plenum"))
                        b->click();
            }));
            // Shows that the options reached the unit. Without the section, the page loop would
            // simply have one page less to look at and would still pass.
            ASSERT_NE(sectionOf<CBaseSect>(20), nullptr) << boxes().toStdString(); // the silencer
            break;
        case Road::Korvin:
            newUnitFromStart(1038, WizardAnswer().series(10).flow(QStringLiteral("2000")));
            ASSERT_EQ(unit().SERIEMAC, 10);
            break;
        case Road::Duo:
            newUnitFromStart(1636, WizardAnswer().series(8).flow(QStringLiteral("2000")));
            ASSERT_EQ(unit().SERIEMAC, 8);
            break;
        case Road::BrenvikWizard: {
            // 6000 m3/h at 3 m/s, BRM-060, the wizard's "Apri template" and
            // the supply template.
            bool button = false;
            // The answer is set up before the wizard starts, because the template dialog opens
            // from inside the wizard and its modal loop holds the test until it closes.
            whenModal<CDlgSelectTemplate>([](CDlgSelectTemplate *d) {
                for (QTreeWidgetItem *item :
                     d->tree()->findItems(QStringLiteral("Brenvik M mandata"), Qt::MatchExactly | Qt::MatchRecursive))
                    d->tree()->setCurrentItem(item);
                // If OK does not close the dialog it is rejected, so that its modal loop ends and
                // the test fails on its checks rather than hanging.
                d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
                if (d->isVisible())
                    d->reject();
            });
            newUnitFromStart(1043, WizardAnswer()
                                       .series(1)
                                       .flow(QStringLiteral("6000"))
                                       .velocity(QStringLiteral("3"))
                                       .size(QStringLiteral("060"))
                                       .beforeOk([&button](CSelAHUDlgSheet *w) {
                                           // The visibility is noted before the click and checked
                                           // after the wizard has closed, since an ASSERT in here
                                           // would leave just the lambda.
                                           button = w->templateButton()->isVisible();
                                           if (button)
                                               w->templateButton()->click();
                                       }));
            QCoreApplication::processEvents();
            ASSERT_TRUE(button);
            ASSERT_EQ(unit().SERIEMAC, 1) << boxes().toStdString();
            break;
        }
        case Road::Template: {
            bool seen = false;
            // The dialog is answered from within command(), so the answer has to be in place
            // first. The flag tells afterwards that the dialog really opened.
            answerTemplateDialog(QString::fromLatin1(c.templateName), QStringLiteral("6000"), QStringLiteral("5"), &seen);
            m_boxes.clear();
            command(32866);
            ASSERT_TRUE(seen);
            break;
        }
        case Road::SampleOffer:
            // Stands in for the user's choice in the list of offers. The 4 returned here is the
            // number that IDOffer is checked against below.
            frame->chooseOffer = [](int *row) {
                *row = -1;
                return 4;
            };
            command(32775);
            ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
            break;
        }
        // A unit without sections would make the page loop run zero times and pass without having
        // looked at anything.
        ASSERT_GT(unit().GetNumSezioni(), 0) << boxes().toStdString();
    }
    // Gives the first section of the kind, or null when there is none. If that section is not a T
    // the cast also gives null, and later sections of the same kind are not tried. With CBaseSect
    // as T the kind alone decides.
    template <class T> T *sectionOf(int kind)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == kind)
                return dynamic_cast<T *>(s);
        return nullptr;
    }
};

// Every section page of the road's unit, and every tab of a page with tabs.
TEST_P(RoadScreensAppTest, EverySectionPageShowsWholeTextsUnderItsHeading)
{
    const RoadCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeUnit(c));
    QStringList found;
    for (int i = 0; i < unit().GetNumSezioni(); ++i) {
        CBaseSect *s = unit().GetSezione(i);
        // The page is asked for through the main window, as the program does it, and the events
        // are run so that it is laid out before its widths are read. The page pointer is fetched
        // after that.
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
        QCoreApplication::processEvents();
        auto *page = static_cast<QWidget *>(s->m_pPagina);
        if (!page)
            continue;
        const QString where = QStringLiteral("section %1 (kind %2)").arg(s->m_nPosizione).arg(s->m_nTipo);
        // findChildren does not return the page itself, so a page that is a tab widget is put in
        // front by hand; its tabs would be missed otherwise.
        QList<QTabWidget *> tabs = page->findChildren<QTabWidget *>();
        if (auto *own = qobject_cast<QTabWidget *>(page))
            tabs.prepend(own);
        found << screenFaults(page, where);
        for (QTabWidget *t : tabs)
            for (int k = 0; k < t->count(); ++k) {
                // A tab page gets its final layout when it is shown, so it is made current and the
                // events are run before it is measured.
                t->setCurrentIndex(k);
                QCoreApplication::processEvents();
                found << screenFaults(t->widget(k), where + QStringLiteral(" tab ") + t->tabText(k));
            }
    }
    // Just identical lines fall together. A fault on the tab that was open at first can appear
    // twice, once under the section and once under the tab.
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1String("\n")).toStdString();
}

// GoogleTest takes letters, digits and underscores in these names and needs them to be unique
// within the suite.
std::string roadName(const ::testing::TestParamInfo<RoadCase> &i) { return i.param.name; }

INSTANTIATE_TEST_SUITE_P(Roads, RoadScreensAppTest,
                         ::testing::Values(RoadCase{"Pradel", Road::Pradel}, RoadCase{"Korvin", Road::Korvin},
                                           RoadCase{"Duo", Road::Duo}, RoadCase{"BrenvikWizard", Road::BrenvikWizard},
                                           RoadCase{"Multizone", Road::Template, "Brenvik M multizona"},
                                           RoadCase{"GasHeater", Road::Template, "Brenvik M bruciatore a gas"},
                                           RoadCase{"Humidifier", Road::Template, "Brenvik M umidificazione"},
                                           RoadCase{"Mixing", Road::Template, "Brenvik M miscela"},
                                           RoadCase{"Wheel", Road::Template, "Brenvik M recupero rotativo"},
                                           RoadCase{"DirectExpansion", Road::Template, "Brenvik M espansione diretta"},
                                           RoadCase{"SampleOffer", Road::SampleOffer}),
                         roadName);

// The dialogs of the menus over the priced sample offer 2026-3.
class MenuDialogsAppTest : public TemplateUnitTest {
protected:
    // The English texts of the language tables that no Italian text shares.
    QSet<QString> englishOnly() const
    {
        // The query gives one value, so the texts are joined with character 31, a separator that
        // does not occur in ordinary text as a comma would. Texts spelled alike in both tables are
        // left out: on the screen they could not be told apart.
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
    // Adds to the general screen checks those that need the language tables, and the dialog's
    // title. The dialog has to be open and laid out when this is called.
    QStringList dialogFaults(QDialog *d, const QString &name, const QSet<QString> &english) const
    {
        QStringList found = screenFaults(d, name);
        // The whole text has to equal an entry once the shortcut mark and the outer blanks are
        // gone. An English word within a longer Italian sentence is not reported.
        const auto english_ = [&](QWidget *w, QString text) {
            text.remove(QLatin1Char('&'));
            if (w->isVisibleTo(d) && english.contains(text.trimmed()))
                found << QStringLiteral("%1: English \"%2\"").arg(name, text.trimmed());
        };
        for (QLabel *l : d->findChildren<QLabel *>())
            english_(l, l->text());
        for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
            english_(b, b->text());
        for (QGroupBox *g : d->findChildren<QGroupBox *>())
            english_(g, g->title());
        if (english.contains(d->windowTitle().trimmed()))
            found << QStringLiteral("%1: English title \"%2\"").arg(name, d->windowTitle());
        if (d->windowTitle().trimmed().isEmpty())
            found << QStringLiteral("%1: no title").arg(name);
        return found;
    }
};

TEST_F(MenuDialogsAppTest, EveryDialogOfTheMenusShowsWholeItalianTexts)
{
    start([](Installation &inst) {
        ASSERT_TRUE(QFile::link(sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                inst.root() + QStringLiteral("/libCalcdllPROK.so")));
    });
    frame->resize(1600, 1000);
    frame->show();
    const QSet<QString> english = englishOnly();
    // With an empty or nearly empty set the search for English texts would find nothing and pass,
    // so the set's size is checked first.
    ASSERT_GT(english.size(), 100);
    frame->chooseOffer = [](int *row) {
        *row = -1;
        return 4;
    };
    command(32775);
    frame->chooseOffer = nullptr;
    ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
    // Kept to be put back after the pricing: "Calcolo prezzo" comes again in the list below, and
    // its sheet must then open as a dialog to be read.
    const auto priceSheet = frame->runPriceSheet;
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    frame->runPriceSheet = priceSheet;
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    // Opening and pricing may have marked the document as changed. Clearing the mark lets the
    // commands below start from an unchanged document.
    frame->document()->SetModifiedFlag(false);

    // The number is what is sent to the main window; the name serves only to tell the commands
    // apart in the report.
    const struct {
        int id;
        const char *name;
    } commands[] = {{32775, "Apri..."},
                    {32823, "Stampa..."},
                    {32901, "Nuova revisione"},
                    {33870, "Start..."},
                    {32774, "Selezione grandezza"},
                    {32778, "Calcolo prezzo"},
                    {32831, "Stampa tutte le macchine"},
                    {32828, "Gestione archivi"},
                    {32835, "Glossario"},
                    {32866, "Apri template"},
                    {32859, "Salva template"},
                    {32773, "Configurazione"},
                    {32882, "Opzioni programma"},
                    {32888, "Invio offerte remote"},
                    {57664, "Informazioni"}};
    // Two separate lists: faults seen in a dialog, and commands that opened no dialog at all. The
    // second keeps the test from passing when a command does nothing.
    QStringList found, none;
    for (const auto &c : commands) {
        const QString name = QString::fromLatin1(c.name);
        bool seen = false;
        // The lambda holds references to this round's name and flag, so it must not outlive the
        // round. The removal of waiting timers at the end of the loop sees to that as well.
        whenModal<QDialog>([&](QDialog *d) {
            seen = true;
            QCoreApplication::processEvents();
            found << dialogFaults(d, name, english);
            // The checks above saw just the tab that was open, so the tabs are turned one by one
            // for a further look at the screen faults.
            for (QTabWidget *t : d->findChildren<QTabWidget *>())
                for (int k = 0; t->isVisibleTo(d) && k < t->count(); ++k) {
                    t->setCurrentIndex(k);
                    QCoreApplication::processEvents();
                    found << screenFaults(t->widget(k), name + QStringLiteral(" tab ") + t->tabText(k));
                }
            d->reject();
            // The about box closes only with its OK.
            if (d->isVisible())
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    if (b->isDefault() && d->isVisible())
                        b->click();
        });
        // The record is emptied for each command, so the boxes reported below belong to this
        // command alone. IDNO is lined up as the answer to a question box.
        m_boxes.clear();
        m_boxes.script(IDNO);
        command(c.id);
        QCoreApplication::processEvents();
        // The texts of the message boxes are added because a command that opens no dialog has
        // often said why in a box.
        if (!seen)
            none << name + QStringLiteral(" (") + boxes() + QLatin1Char(')');
        for (const QString &b : m_boxes.texts())
            if (english.contains(b.trimmed()))
                found << name + QStringLiteral(": English box \"") + b + QLatin1Char('"');
        // A wait that saw no dialog must not answer the next command's.
        for (QTimer *t : QCoreApplication::instance()->findChildren<QTimer *>(QStringLiteral("qv_test_whenModal")))
            delete t;
    }
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1String("\n")).toStdString();
    EXPECT_TRUE(none.isEmpty()) << "no dialog: " << none.join(QLatin1String(", ")).toStdString();
}


// A number typed the Italian way on the electric heater's page of the
// Pradel road is taken with its comma; a number beyond the field's range is
// refused, naming the field and its range, and nothing is rated. (Before,
// "10,5" was read as no number: the field went back to 0 and the page asked
// for a power as if none had been typed.)
TEST_F(RoadScreensAppTest, TheElectricHeaterTakesADecimalCommaAndRefusesAPowerBeyondItsRange)
{
    ASSERT_NO_FATAL_FAILURE(makeUnit(RoadCase{"Pradel", Road::Pradel}));
    auto *heater = sectionOf<CBatteriaElettricaSect>(5);
    ASSERT_NE(heater, nullptr);
    // m_nPosizione counts from 1 while the message takes an index from 0, so the section at
    // position 3 is asked for as 2.
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(heater->m_nPosizione - 1), 0);
    QCoreApplication::processEvents();
    auto *page = pageOf<CBatteriaElettricaView>(heater);
    ASSERT_NE(page, nullptr);

    typeInto(page->PowerEdit(), QStringLiteral("20000"));
    typeInto(page->StagesEdit(), QStringLiteral("2"));
    // Building the unit may have left boxes in the record; without clearing them the count of one
    // below would not speak of this click.
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    // The count is a fatal check because first() on an empty list is not allowed.
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    EXPECT_EQ(m_boxes.texts().first(), QStringLiteral("Potenza kW: inserire un numero da 0 a 10000"));
    EXPECT_FALSE(heater->IsCalcolata());
    EXPECT_EQ(page->PowerEdit()->text(), QStringLiteral("20000")); // as typed, to correct

    // 10,5 kW over the Pradel's 2000 m3/h: 10.5 x 860 / (2000 x 1.2 x 0.24)
    // = 15.68 K of rise.
    typeInto(page->PowerEdit(), QStringLiteral("10,5"));
    // The stages are typed again so that the second calculation does not depend on what the
    // refusal left in the field.
    typeInto(page->StagesEdit(), QStringLiteral("2"));
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    // An exact comparison is fair here: 10.5 has an exact binary form.
    EXPECT_DOUBLE_EQ(heater->potenza, 10.5);
    ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
    // The sum gives 9030 / 576 = 15.677, which is 0.003 from the rounded 15.68 and so well within
    // the 0.01 allowed.
    EXPECT_NEAR(heater->Tgout - heater->Tgin, 15.68, 0.01);
}

// The price sheet over the priced sample offer takes a discount and a
// margin typed with a decimal comma: its check took "10,5" as 10.5 and its
// OK then stored 0.
TEST_F(MenuDialogsAppTest, ThePriceSheetStoresADiscountTypedWithADecimalComma)
{
    start([](Installation &inst) {
        ASSERT_TRUE(QFile::link(sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                inst.root() + QStringLiteral("/libCalcdllPROK.so")));
    });
    frame->chooseOffer = [](int *row) {
        *row = -1;
        return 4;
    };
    command(32775);
    ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        typeInto(sheet.page()->discountEdit(), QStringLiteral("10,5"));
        // The margin is filled in where the sheet shows that field; a hidden one could not be
        // typed in by a user either.
        if (sheet.page()->marginEdit()->isVisible())
            typeInto(sheet.page()->marginEdit(), QStringLiteral("12,5"));
        sheet.OnOK();
        return sheet.result();
    };
    m_boxes.clear();
    command(32778);
    // A number the sheet refuses would be reported in a box, so an empty record shows that both
    // texts passed its check. The next line then shows that the discount was stored whole.
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_DOUBLE_EQ(unit().Sconto, 10.5);
}

// "Apri template" with the maximum face velocity typed with a decimal
// comma lists the sizes it lists with the point.
TEST_F(MenuDialogsAppTest, TheTemplateSizeListTakesAVelocityTypedWithADecimalComma)
{
    start();
    // The first list is for the velocity with a point, the second for the one with a comma.
    QStringList listed[2];
    for (int k = 0; k < 2; ++k) {
        whenModal<CDlgSelectTemplate>([&, k](CDlgSelectTemplate *d) {
            auto *flow = qobject_cast<QLineEdit *>(d->control(1009));
            auto *velocity = qobject_cast<QLineEdit *>(d->control(1011));
            typeInto(flow, QStringLiteral("6000"));
            typeInto(velocity, k == 0 ? QStringLiteral("2.5") : QStringLiteral("2,5"));
            // The velocity goes in as the first entry, read back from the field, so that a failure
            // shows what was really typed.
            listed[k] << velocity->text();
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            // A missing cell is entered as an empty text, so the lists keep one entry per row and
            // a difference in the number of rows still shows.
            for (int r = 0; r < grid->rowCount(); ++r)
                listed[k] << (grid->item(r, 1) ? grid->item(r, 1)->text() : QString());
            d->reject();
        });
        m_boxes.clear();
        m_boxes.script(IDNO);
        command(32866);
    }
    // More than one entry means at least one size besides the velocity. Without this, two empty
    // size lists would count as equal.
    ASSERT_GT(listed[0].size(), 1);
    // mid(1) leaves out the velocity, which differs by intent between the two rounds ("2.5" and
    // "2,5"); the sizes and their order must agree.
    EXPECT_EQ(listed[1].mid(1), listed[0].mid(1)) << listed[1].join(QLatin1Char('|')).toStdString();
}

} // namespace
