#pragma once
// The running program for tests: the application started on a fresh copy of
// the sample installation, its main frame, commands triggered as the menus
// trigger them, the size wizard and the palette's accessory dialog answered
// as a user answers them.

#include "Installation.h"

#include "app/CTAApp.h"
#include "app/CTADoc.h"
#include "app/DlgStart.h"
#include "app/MainFrame.h"
#include "app/SelSectionView.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/ui/DAOCombo.h"
#include "offer/Offer.h"
#include "offer/SectionRoles.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "production/ProduzioneDwgBase.h"
#include "sections/framework/BaseSect.h"
#include "support/TestSupport.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <utility>
#include <stdexcept>
#include <memory>

namespace qv::test {

// Types into a field as a user does: the old text selected and deleted, the
// new one typed.
inline void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// Picks an entry of a list by its data, as the user's choice does (nothing
// when it is already shown or not listed).
inline void chooseData(QComboBox *list, const QVariant &data)
{
    const int i = list->findData(data);
    if (i >= 0 && list->currentIndex() != i) {
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
}

// What a user answers in the unit selection wizard: the first page's values,
// "Seleziona", a size of the list and OK until the sheet closes. Built as
// WizardAnswer().series(9).flow(...); what is not said is left as the
// wizard shows it.
class WizardAnswer {
public:
    // The series list's entry by its id.
    WizardAnswer &series(int id) { return set(m_series, id); }
    // The air flow (m3/h) and the face velocity (m/s) typed.
    WizardAnswer &flow(const QString &text) { return set(m_flow, text); }
    WizardAnswer &velocity(const QString &text) { return set(m_velocity, text); }
    // The row of the size list clicked (the first by default), or the last
    // row that names the size.
    WizardAnswer &row(int index) { return set(m_row, index); }
    WizardAnswer &size(const QString &name) { return set(m_size, name); }
    // OK pressed at the most, while the sheet is open (4 by default).
    WizardAnswer &oks(int count) { return set(m_oks, count); }
    // The first page once the series is chosen, before the values are typed.
    WizardAnswer &beforeValues(std::function<void(CSelAHUDlgPage1 *)> f) { return set(m_beforeValues, std::move(f)); }
    // The first page once the values are typed, before "Seleziona".
    WizardAnswer &beforeSearch(std::function<void(CSelAHUDlgPage1 *)> f) { return set(m_beforeSearch, std::move(f)); }
    // The sheet once the size is chosen, before the OKs (another tab, the next pages).
    WizardAnswer &beforeOk(std::function<void(CSelAHUDlgSheet *)> f) { return set(m_beforeOk, std::move(f)); }
    // Set to whether the OKs closed the sheet.
    WizardAnswer &accepted(bool *closed) { return set(m_accepted, closed); }

    int m_series = 0;
    QString m_flow;
    QString m_velocity;
    int m_row = 0;
    QString m_size;
    int m_oks = 4;
    std::function<void(CSelAHUDlgPage1 *)> m_beforeValues;
    std::function<void(CSelAHUDlgPage1 *)> m_beforeSearch;
    std::function<void(CSelAHUDlgSheet *)> m_beforeOk;
    bool *m_accepted = nullptr;

private:
    template <class T, class V> WizardAnswer &set(T &member, V &&value)
    {
        member = std::forward<V>(value);
        return *this;
    }
};

// The sheet's OK, as a user presses it.
inline void pressOk(CSelAHUDlgSheet *w)
{
    w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
}

// The sheet's treatments tab, opened as the user opens it.
inline CSelAHUDlgPageTrat *openTreatmentsTab(CSelAHUDlgSheet *w)
{
    auto *tabs = w->findChild<QTabWidget *>();
    for (int t = 0; tabs && t < tabs->count(); ++t)
        if (tabs->tabText(t).contains(QStringLiteral("Trattamenti")))
            tabs->setCurrentIndex(t);
    QApplication::processEvents();
    return w->pageTrat();
}

// Answers the next unit selection wizard as `a` says. A refused OK is
// cancelled, so that the test fails instead of waiting.
inline void answerSizeWizard(const WizardAnswer &a)
{
    whenModal<CSelAHUDlgSheet>([a](CSelAHUDlgSheet *w) {
        auto *buttons = w->findChild<QDialogButtonBox *>();
        w->resize(1500, 1000);
        QApplication::processEvents();
        CSelAHUDlgPage1 *page = w->page1();
        if (a.m_series > 0)
            if (auto *series = page->controlAs<CDAOCombo>(1042))
                chooseData(series, a.m_series);
        if (a.m_beforeValues)
            a.m_beforeValues(page);
        if (!a.m_flow.isEmpty())
            typeInto(page->controlAs<QLineEdit>(1009), a.m_flow);
        if (!a.m_velocity.isEmpty())
            typeInto(page->controlAs<QLineEdit>(1011), a.m_velocity);
        if (a.m_beforeSearch)
            a.m_beforeSearch(page);
        page->controlAs<QAbstractButton>(1080)->click();
        QTableWidget *grid = page->sizeGrid();
        int row = a.m_row;
        for (int r = 0; !a.m_size.isEmpty() && r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->item(r, c) && grid->item(r, c)->text().contains(a.m_size))
                    row = r;
        grid->scrollToItem(grid->item(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
        if (a.m_beforeOk)
            a.m_beforeOk(w);
        for (int press = 0; press < a.m_oks && w->isVisible(); ++press)
            buttons->button(QDialogButtonBox::Ok)->click();
        if (a.m_accepted)
            *a.m_accepted = !w->isVisible();
        if (w->isVisible())
            buttons->button(QDialogButtonBox::Cancel)->click();
    });
}

// Answers the next unit selection wizard as a user does: the series Brenvik M,
// 6000 m3/h at 2.8 m/s, "Seleziona", the size in the second row and OK; or
// Cancel.
inline void answerSizeWizard(bool choose = true)
{
    if (!choose) {
        whenModal<CSelAHUDlgSheet>([](CSelAHUDlgSheet *w) {
            w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        return;
    }
    answerSizeWizard(WizardAnswer().series(1).flow(QStringLiteral("6000")).velocity(QStringLiteral("2.8")).row(1).oks(1));
}

// What a user met in the "Apri template" dialog: the dialog itself, the size
// row asked for and the template named.
struct TemplateDialogSeen {
    bool seen = false, chosen = false, listed = false;
};

// Answers the next "Apri template" dialog as a user does: the series, the
// airflow (m3/h) at the velocity given, "Seleziona", the size of that key,
// the template named `name` and OK; the dialog is closed when OK is refused.
// `look` runs on it first, as it opens.
inline void answerTemplateDialogOf(int series, const QString &name, const QString &flow, const QString &sizeKey,
                                   TemplateDialogSeen *seen, const std::function<void(CDlgSelectTemplate *)> &look = {},
                                   const QString &velocity = QStringLiteral("2.8"))
{
    whenModal<CDlgSelectTemplate>([series, name, flow, sizeKey, seen, look, velocity](CDlgSelectTemplate *d) {
        if (seen)
            seen->seen = true;
        if (look)
            look(d);
        auto *seriesList = qobject_cast<QComboBox *>(d->control(1022));
        seriesList->setCurrentIndex(seriesList->findData(series));
        for (const auto &[id, text] : {std::pair{1009, flow}, std::pair{1011, velocity}}) {
            auto *e = qobject_cast<QLineEdit *>(d->control(id));
            e->clear();
            QTest::keyClicks(e, text);
        }
        qobject_cast<QAbstractButton *>(d->control(1080))->click();
        QTableWidget *grid = d->sizeGrid();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 6) && grid->item(r, 6)->text() == sizeKey) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(r, 0)).center());
                if (seen)
                    seen->chosen = true;
            }
        for (QTreeWidgetItem *item : d->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive)) {
            d->tree()->setCurrentItem(item);
            if (seen)
                seen->listed = true;
        }
        d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        if (d->isVisible())
            d->reject();
    });
}

// The same for Brenvik M; `seen` tells whether the dialog came.
inline void answerTemplateDialog(const QString &name, const QString &flow, const QString &sizeKey, bool *seen = nullptr,
                                 const std::function<void(CDlgSelectTemplate *)> &look = {},
                                 const QString &velocity = QStringLiteral("2.8"))
{
    answerTemplateDialogOf(1, name, flow, sizeKey, nullptr, [seen, look](CDlgSelectTemplate *d) {
        if (seen)
            *seen = true;
        if (look)
            look(d);
    }, velocity);
}

// The same at 6000 m3/h, size 5.
inline void answerTemplateDialog(const QString &name, bool *seen = nullptr,
                                 const std::function<void(CDlgSelectTemplate *)> &look = {})
{
    answerTemplateDialog(name, QStringLiteral("6000"), QStringLiteral("5"), seen, look);
}

// The sample's print templates, pictures and drawings as the folders the
// settings name.
inline void useSampleFolders()
{
    for (const auto &[key, folder] : {std::pair{"ReportPath", "/rpt/"}, std::pair{"BmpPath", "/bmp/"},
                                      std::pair{"DisegniPath", "/disegni/"}})
        qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key), sampleDataRoot() + QLatin1String(folder));
}

// The coil library beside the program in the installation folder.
inline void linkCoilLibrary(Installation &inst)
{
    const QString lib = QStringLiteral("/libCalcdllPROK.so");
    ASSERT_TRUE(QFile::link(sampleDataRoot() + lib, inst.root() + lib));
}

// While alive, the question a print asks before it replaces an earlier
// printout ("Il file … esiste già. Sostituirlo?") is answered Yes, as a user
// printing the same offer again answers it; every other box goes on to the
// handler installed before (the test's recorder).
class ReplacePrintedFiles {
public:
    ReplacePrintedFiles()
    {
        const QStringList parts = UserText(942002, QStringLiteral("Il file (V1) esiste già. Sostituirlo?"))
                                      .split(QStringLiteral("(V1)"));
        m_previous = setMessageBoxHandler([this, parts](const MessageBoxRequest &r) {
            const bool question = (r.flags & MB_TYPEMASK) == MB_YESNO && parts.size() == 2
                && r.text.startsWith(parts.first()) && r.text.endsWith(parts.last());
            if (question) {
                ++m_answered;
                return int(IDYES);
            }
            return m_previous ? m_previous(r) : messageBoxDefaultAnswer(r.flags);
        });
    }
    ~ReplacePrintedFiles() { setMessageBoxHandler(m_previous); }
    ReplacePrintedFiles(const ReplacePrintedFiles &) = delete;
    ReplacePrintedFiles &operator=(const ReplacePrintedFiles &) = delete;
    int answered() const { return m_answered; }

private:
    MessageBoxHandler m_previous;
    int m_answered = 0;
};

class RunningProgramTest : public ::testing::Test {
protected:
    // Each test runs a program as a fresh process would: no CAD engine
    // left by an earlier program, and the working folder (which leaving CAD
    // mode sets to the installation) given back.
    void SetUp() override
    {
        ResetOptionStore();
        CProduzioneDwgBase::resetEngine();
        m_workingFolder = QDir::currentPath();
    }
    void TearDown() override
    {
        if (m_app) {
            if (m_app->document())
                m_app->document()->SetModifiedFlag(false);
            m_app->ExitInstance();
            m_app.reset();
        }
        m_inst.reset();
        ResetOptionStore();
        CProduzioneDwgBase::resetEngine();
        QDir::setCurrent(m_workingFolder);
    }
    QString m_workingFolder;

    // Starts the program on a fresh copy of the sample installation; change
    // edits the copy first.
    void start(const std::function<void(Installation &)> &change = {})
    {
        m_inst = std::make_unique<Installation>();
        if (change)
            change(*m_inst);
        m_app = std::make_unique<CCTAApp>();
        const bool started = m_app->InitInstance();
        EXPECT_TRUE(started) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        frame = started ? m_app->mainFrame() : nullptr;
        EXPECT_NE(frame, nullptr);
        // A test goes no further on a program that did not start: the
        // exception ends the test body (as a failure) wherever start() is called.
        if (!frame)
            throw std::runtime_error("the program did not start");
    }
    COffer &unit() { return *frame->offer(); }
    QSqlDatabase offers() { return QSqlDatabase::database(m_app->offerConnection()); }
    QVariant value(const QString &sql)
    {
        QSqlQuery q(offers());
        return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0) : QVariant();
    }
    void run(const QString &sql)
    {
        QSqlQuery q(offers());
        ASSERT_TRUE(q.exec(qv::sqlFor(q, sql))) << sql.toStdString();
    }
    QString boxes() const { return m_boxes.texts().join(QLatin1Char('|')); }
    // The page among the main frame's that shows the section; a page built
    // when first shown is shown, as the user does to reach it.
    // A composite section's member is reached on its tab of the composite's
    // view, which is chosen when the view is the one shown.
    template <class Page> Page *pageOf(CBaseSect *section)
    {
        CBaseSect *holder = section;
        COffer *o = frame->offer();
        if (o && section && !o->Sezioni().contains(section))
            for (CBaseSect *s : o->Sezioni())
                if (auto *c = dynamic_cast<qv::CompositeSection *>(s))
                    for (int m = 0; m < c->MemberCount(); ++m)
                        if (c->Member(m) == section)
                            holder = s;
        if (o && holder && o->Sezioni().contains(holder)) {
            const int index = int(o->Sezioni().indexOf(holder));
            if (index < frame->m_sectionViews.size() && !frame->m_sectionViews.at(index)) {
                frame->ShowSectionView(index, 0);
                QCoreApplication::processEvents();
            }
        }
        for (Page *p : frame->findChildren<Page *>())
            if (p->m_pSezione == section) {
                auto *tabs = holder != section && o ? qobject_cast<QTabWidget *>(frame->m_sectionViews.value(
                                                          int(o->Sezioni().indexOf(holder))))
                                                    : nullptr;
                if (tabs && tabs->isVisible() && tabs->indexOf(p) >= 0 && tabs->currentWidget() != p) {
                    tabs->setCurrentWidget(p);
                    QCoreApplication::processEvents();
                }
                return p;
            }
        return nullptr;
    }
    // The unit's first section of the kind.
    template <class Kind> Kind *sectionOf(int type)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == type)
                return dynamic_cast<Kind *>(s);
        return nullptr;
    }
    // The kinds of the unit's sections in order.
    QList<int> types()
    {
        QList<int> t;
        for (CBaseSect *s : unit().Sezioni())
            t << s->m_nTipo;
        return t;
    }
    // Triggers a command as its menu item does.
    void command(int id)
    {
        frame->UpdateCommandStates();
        QAction *a = frame->action(id);
        ASSERT_NE(a, nullptr) << id;
        ASSERT_TRUE(a->isEnabled()) << id;
        a->trigger();
    }
    void answerWizard(bool choose = true) { answerSizeWizard(choose); }
    // "Salva", answering the offer-number dialog when it asks.
    void save()
    {
        QTimer numberDialog;
        QObject::connect(&numberDialog, &QTimer::timeout, [] {
            if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget()))
                d->okButton()->click();
        });
        numberDialog.start(5);
        command(32776);
        numberDialog.stop();
    }
    // "Start...", Brenvik M, the wizard answered as answerSizeWizard answers it
    // (or cancelled).
    void newBrenvikMUnit(bool chooseSize = true)
    {
        whenModal<CDlgStart>([](CDlgStart *d) { d->control(1043)->click(); });
        answerSizeWizard(chooseSize);
        command(33870);
    }
    // "Start...", the series' button, the wizard answered as `a` says.
    void newUnitFromStart(int startButton, const WizardAnswer &a)
    {
        whenModal<CDlgStart>([startButton](CDlgStart *d) { d->control(startButton)->click(); });
        answerSizeWizard(a);
        command(33870);
    }
    // "Apri template": Brenvik M, 6,000 m3/h, size 5, the named template.
    void openTemplate(const QString &name)
    {
        bool seen = false;
        answerTemplateDialog(name, &seen);
        m_boxes.clear();
        command(32866);
        ASSERT_TRUE(seen);
    }
    // The palette's "Accessori": the Pradel dialog changed as `change` does, OK
    // (Cancel when refused). Whether the dialog opened.
    bool changePradelAccessories(const std::function<void(CAccessoriPradelDlg *)> &change)
    {
        bool opened = false;
        whenModal<CAccessoriPradelDlg>([&](CAccessoriPradelDlg *d) {
            opened = true;
            change(d);
            d->buttons()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->buttons()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
        return opened;
    }
    // The palette's "Accessori": the Pradel dialog, one option clicked, OK.
    bool clickAccessoryOption(int control)
    {
        return changePradelAccessories([control](CAccessoriPradelDlg *d) { d->box(control)->click(); });
    }

    MessageBoxRecorder m_boxes;
    std::unique_ptr<Installation> m_inst;
    std::unique_ptr<CCTAApp> m_app;
    CMainFrame *frame = nullptr;
};

} // namespace qv::test
