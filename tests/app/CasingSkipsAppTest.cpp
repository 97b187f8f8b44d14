// The casing layouts skipped when nothing they read or write changed since
// the same work last ran from the same state. The test programs run in the
// casing check mode: every skip is laid out all the same and compared with
// what the skip left, and a difference fails the test. Here a user's steps
// on 2026-3 (open, F3, the printout, a technical compartment chosen in
// "Selezione grandezza", F3, a section deleted, F3) are taken once with the
// skips and once without: after each step the casing (modules, panels,
// panel list), the weights and the price are the same, and the skips lay
// the casing out fewer times.

#include "GymnasiumFixture.h"

#include "documents/ui/InfoOfferSheet.h"
#include "offer/CasingCache.h"
#include "offer/CasingRuns.h"
#include "offer/PanelFields.h"
#include "platform/Settings.h"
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
    void chooseCompartment()
    {
        bool seen = false;
        qv::test::whenModal<CSelAHUDlgSheet>([&seen](CSelAHUDlgSheet *w) {
            seen = true;
            qv::test::chooseData(w->page1()->controlAs<QComboBox>(1024), 1); // "Vano tecnico"
            qv::test::pressOk(w);
            if (w->isVisible())
                w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
        });
        command(32774);
        ASSERT_TRUE(seen);
        ASSERT_EQ(unit().VanoTecnico, 1);
    }
    // What the casing holds: module lengths, each wall's panels, the panel
    // list, the weights and the price.
    QStringList casing()
    {
        QStringList list;
        for (const infoPannelliSezione &M : unit().m_moduli) {
            list << QStringLiteral("module %1").arg(M.lunghezza);
            for (const infoPareteSezione &W : M.pareti)
                for (const svilPann &p : W.pannelli)
                    list << QStringLiteral("%1/%2/%3/%4").arg(pann::posx(p)).arg(pann::posy(p)).arg(pann::lucex(p)).arg(pann::lucey(p));
        }
        for (const PannelliDim &p : unit().m_elencoPannelliArray)
            list << QStringLiteral("panel %1 x %2 (%3)").arg(p.luceX).arg(p.luceY).arg(p.numero);
        list << QString::number(unit().m_weight, 'f', 3) << QString::number(unit().GetPesoTotale(), 'f', 3)
             << QString::number(unit().m_price.toDouble(), 'f', 2);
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
            {"technical compartment", [this] { chooseCompartment(); }},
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

} // namespace
