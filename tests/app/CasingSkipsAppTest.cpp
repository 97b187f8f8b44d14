// The casing layouts skipped when nothing they read or write changed since
// the same work last ran from the same state. The test programs run in the
// casing check mode: every skip is laid out all the same and compared with
// what the skip left, and a difference fails the test. Here a user's steps
// on 2026-3 (open, F3, the printout, a technical compartment chosen in
// "Selezione grandezza", F3, a section deleted, F3) are taken once with the
// skips and once without: after each step the casing (modules, panels,
// panel list), the weights and the price are the same, and the skips lay
// the casing out fewer times. F3 and the printout of an unchanged unit lay
// nothing out; each change a user makes lays the casing out again and gives
// the casing a fresh program gives the saved unit.

#include "GymnasiumFixture.h"
#include "OfferRoundTripFixture.h"

#include "documents/ui/InfoOfferSheet.h"
#include "offer/CasingCache.h"
#include "offer/CasingRuns.h"
#include "offer/PanelFields.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/framework/ui/BaseGrid.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>

namespace {

class CasingSkipsAppTest : public qv::test::GymnasiumTest {
protected:
    // The skips as the program runs them (on unless switched off).
    const bool m_skipsAsRun = qv::CasingSkips();
    void TearDown() override
    {
        qv::SetCasingSkips(m_skipsAsRun);
        qv::test::GymnasiumTest::TearDown();
    }
    // F3 with the price sheet left with OK.
    void priceWithF3()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(frame, Qt::Key_F3);
    }
    // "Stampa..." to PDF.
    void print()
    {
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        // The first run's file goes, so that the second is not asked about it.
        if (!m_printed.isEmpty())
            QFile::remove(m_printed);
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true); // PDF
            sheet.accept();
            return sheet.result();
        };
        command(32823);
        ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
        m_printed = written;
    }
    QString m_printed;

public:
    // "Selezione grandezza" with "Vano tecnico" chosen.
    static void chooseCompartment(CMainFrame *frame, COffer &unit)
    {
        bool seen = false;
        qv::test::whenModal<CSelAHUDlgSheet>([&seen](CSelAHUDlgSheet *w) {
            seen = true;
            qv::test::chooseData(w->page1()->controlAs<QComboBox>(1024), 1); // "Vano tecnico"
            qv::test::pressOk(w);
            if (w->isVisible())
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        QAction *a = frame->action(32774);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit.VanoTecnico, 1);
    }
    // What the casing holds: module lengths, each wall's panels, the panel
    // list, the weights and the price.
    QStringList casing() { return casingOf(unit()); }
    static QStringList casingOf(COffer &unit)
    {
        QStringList list;
        for (const infoPannelliSezione &M : unit.m_moduli) {
            list << QStringLiteral("module %1").arg(M.lunghezza);
            for (const infoPareteSezione &W : M.pareti)
                for (const svilPann &p : W.pannelli)
                    list << QStringLiteral("%1/%2/%3/%4").arg(pann::posx(p)).arg(pann::posy(p)).arg(pann::lucex(p)).arg(pann::lucey(p));
        }
        for (const PannelliDim &p : unit.m_elencoPannelliArray)
            list << QStringLiteral("panel %1 x %2 (%3)").arg(p.luceX).arg(p.luceY).arg(p.numero);
        list << QString::number(unit.m_weight, 'f', 3) << QString::number(unit.GetPesoTotale(), 'f', 3)
             << QString::number(unit.m_price.toDouble(), 'f', 2);
        return list;
    }
    // The steps taken, the casing after each; the layouts they took.
    QList<QStringList> takeSteps(bool skips, long &layouts)
    {
        QList<QStringList> after;
        qv::SetCasingSkips(skips);
        const long before = qv::CasingRunCount();
        const QList<std::pair<const char *, std::function<void()>>> steps = {
            {"open", [this] { openGymnasium(); }},
            {"F3", [this] { priceWithF3(); }},
            {"F3 again", [this] { priceWithF3(); }},
            {"printout", [this] { print(); }},
            {"technical compartment", [this] { chooseCompartment(frame, unit()); }},
            {"F3 with the compartment", [this] { priceWithF3(); }},
            {"section deleted", [this] {
                 frame->OnDeleteSection(3);
                 ASSERT_EQ(unit().GetNumSezioni(), 4);
             }},
            {"F3 without the section", [this] { priceWithF3(); }},
        };
        for (const auto &[name, step] : steps) {
            SCOPED_TRACE(name);
            step();
            if (HasFatalFailure())
                break;
            after << casing();
        }
        layouts = qv::CasingRunCount() - before;
        return after;
    }
};

TEST_F(CasingSkipsAppTest, TheSkipsGiveTheCasingOfEveryLayoutAndLayOutLess)
{
    long layoutsWithSkips = 0, layoutsWithout = 0;
    const long skipsBefore = qv::CasingSkipCount();
    const QList<QStringList> withSkips = takeSteps(true, layoutsWithSkips);
    ASSERT_FALSE(HasFatalFailure());
    const long skips = qv::CasingSkipCount() - skipsBefore;
    TearDown();
    SetUp();
    const QList<QStringList> without = takeSteps(false, layoutsWithout);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(withSkips.size(), 8);
    ASSERT_EQ(without.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(withSkips.at(i), without.at(i)) << "step " << i;
    // The compartment and the deleted section changed the casing.
    EXPECT_NE(without.at(5), without.at(3));
    EXPECT_NE(without.at(7), without.at(5));
    EXPECT_GT(skips, 0);
    EXPECT_LT(layoutsWithSkips, layoutsWithout);
    RecordProperty("layouts_with_skips", int(layoutsWithSkips));
    RecordProperty("layouts_without", int(layoutsWithout));
}

// 2026-3 priced with F3: a second F3 and the printout of the unchanged unit
// find the casing where the first F3 left it and lay nothing out.
TEST_F(CasingSkipsAppTest, AnUnchangedUnitIsLaidOutNeitherByF3NorByItsPrintout)
{
    ASSERT_NO_FATAL_FAILURE(openGymnasium());
    priceWithF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const QStringList first = casing();
    long before = qv::CasingRunCount();
    priceWithF3();
    EXPECT_EQ(qv::CasingRunCount() - before, 0);
    before = qv::CasingRunCount();
    ASSERT_NO_FATAL_FAILURE(print());
    EXPECT_EQ(qv::CasingRunCount() - before, 0);
    EXPECT_EQ(casing(), first);
}

class CasingChangesAppTest : public qv::test::OfferRoundTripTest {
public:
    // The program closed and started again on the same installation.
    void restartProgram()
    {
        m_app->document()->SetModifiedFlag(false);
        m_app->ExitInstance();
        m_app.reset();
        frame = nullptr;
        ResetOptionStore();
        CProduzioneDwgBase::resetEngine();
        m_app = std::make_unique<CCTAApp>();
        ASSERT_TRUE(m_app->InitInstance()) << boxes().toStdString();
        frame = m_app->mainFrame();
        ASSERT_NE(frame, nullptr);
    }
    // A plenum at the end of the unit, from the palette.
    void addPlenum()
    {
        const int before = unit().GetNumSezioni();
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(16) | (0xFFFFu << 16), 65000);
        ASSERT_EQ(unit().GetNumSezioni(), before + 1) << boxes().toStdString();
        ASSERT_TRUE(types().contains(16)) << boxes().toStdString();
    }
    // In "Selezione grandezza" the first page's list `control` set to its
    // first other entry, then OK: the entry's value.
    void chooseOtherInSizeWizard(int control, QVariant &chosen)
    {
        bool seen = false;
        qv::test::whenModal<CSelAHUDlgSheet>([&seen, &chosen, control](CSelAHUDlgSheet *w) {
            seen = true;
            auto *list = w->page1()->controlAs<QComboBox>(control);
            for (int i = 0; list && list->isEnabled() && i < list->count(); ++i)
                if (i != list->currentIndex()) {
                    chosen = list->itemData(i);
                    qv::test::chooseData(list, chosen);
                    break;
                }
            qv::test::pressOk(w);
            if (w->isVisible())
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        command(32774);
        ASSERT_TRUE(seen);
        ASSERT_TRUE(chosen.isValid()) << control;
    }
    // A length chosen on the plenum's page (accessory 166), as the user
    // chooses it.
    void choosePlenumLength(const QString &text)
    {
        const int index = int(types().indexOf(16));
        ASSERT_GE(index, 0);
        showSection(unit().GetSezione(index));
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(index));
        auto *page = tabs ? qobject_cast<CBaseGrid *>(tabs->GetTabView(0)) : nullptr;
        ASSERT_NE(page, nullptr);
        auto *choice = qobject_cast<QComboBox *>(page->Grid()->ValueWidget(page->Grid()->Logic().FindRow(166)));
        ASSERT_NE(choice, nullptr);
        const int row = choice->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        choice->setCurrentIndex(row);
        emit choice->activated(row);
    }
};

// 2026-3 (inspection, droplet separator, junction, inspection, heating
// coil) opened and priced; then one change a user makes (a plenum from the
// palette; its length on its page; in "Selezione grandezza" a technical
// compartment, the other inspection side or another base frame; a section
// deleted) and F3. The change
// lays the casing out again (the skips never give back a casing laid out
// before it) and the casing differs from the unit's before; saved, and the
// offer opened in a fresh program and priced, the casing (modules, panels,
// panel list, weights, price) is the one the change left.
TEST_F(CasingChangesAppTest, EachChangeLaysTheCasingOutAgainAsAFreshProgramLaysTheSavedUnitOut)
{
    using Change = std::function<void()>;
    const QList<std::pair<const char *, Change>> changes = {
        {"a plenum added from the palette", [this] { addPlenum(); }},
        {"a plenum given 700 mm on its page",
         [this] {
             ASSERT_NO_FATAL_FAILURE(addPlenum());
             price();
             const long before = qv::CasingRunCount();
             ASSERT_NO_FATAL_FAILURE(choosePlenumLength(QStringLiteral("Lunghezza 700 mm")));
             ASSERT_EQ(unit().GetSezione(int(types().indexOf(16)))->GetLunghezza(), 700);
             // The page's change alone lays the casing out.
             EXPECT_GT(qv::CasingRunCount() - before, 0);
         }},
        {"\"Selezione grandezza\": a technical compartment",
         [this] { CasingSkipsAppTest::chooseCompartment(frame, unit()); }},
        {"the inspection side in \"Selezione grandezza\"",
         [this] {
             QVariant side;
             ASSERT_NO_FATAL_FAILURE(chooseOtherInSizeWizard(1211, side));
             ASSERT_EQ(unit().latoispezione, side.toInt());
         }},
        {"a casing option: the base frame in \"Selezione grandezza\"",
         [this] {
             QVariant frameKind;
             ASSERT_NO_FATAL_FAILURE(chooseOtherInSizeWizard(1210, frameKind));
             ASSERT_EQ(unit().Basamento, frameKind.toInt());
         }},
        {"a section deleted",
         [this] {
             frame->OnDeleteSection(3);
             ASSERT_EQ(unit().GetNumSezioni(), 4);
         }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        startProgram();
        reopen(4);
        ASSERT_EQ(unit().GetNumSezioni(), 5) << boxes().toStdString();
        price();
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        const QStringList before = CasingSkipsAppTest::casingOf(unit());
        const long runs = qv::CasingRunCount();
        change();
        ASSERT_FALSE(HasFatalFailure());
        price();
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        EXPECT_GT(qv::CasingRunCount() - runs, 0);
        const QStringList after = CasingSkipsAppTest::casingOf(unit());
        EXPECT_NE(after, before);
        m_boxes.clear();
        save();
        const int offer = unit().IDOffer;
        ASSERT_GT(offer, 0) << boxes().toStdString();
        ASSERT_NO_FATAL_FAILURE(restartProgram());
        reopen(offer);
        ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
        price();
        EXPECT_EQ(CasingSkipsAppTest::casingOf(unit()), after);
        TearDown();
        SetUp();
    }
}

} // namespace
