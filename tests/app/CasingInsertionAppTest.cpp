// Sections inserted into 2026-3 through the main window, as the palette
// inserts them, and one removed and inserted again: the casing (modules,
// panels, panel list, weights), the bar and the unit view after each step
// are those the same steps give with the casing skips off. An insertion
// divides and lays the casing out once: it writes out the start of the
// division and layout, the start of its layout and the end they share.

#include "GymnasiumFixture.h"

#include "app/InfoBar.h"
#include "offer/CasingCache.h"
#include "offer/CasingRuns.h"
#include "offer/PanelFields.h"

#include <QImage>

namespace {

class CasingInsertionAppTest : public qv::test::GymnasiumTest {
protected:
    const bool m_skipsAsRun = qv::CasingSkips();
    void TearDown() override
    {
        qv::SetCasingSkips(m_skipsAsRun);
        qv::test::GymnasiumTest::TearDown();
    }
    // What the user sees of the unit: the casing, the bar's figures and the
    // unit view's picture.
    struct Shown {
        QStringList casing;
        QImage view;
    };
    Shown shown()
    {
        Shown s;
        for (const infoPannelliSezione &M : unit().m_moduli) {
            s.casing << QStringLiteral("module %1").arg(M.lunghezza);
            for (const infoPareteSezione &W : M.pareti)
                for (const svilPann &p : W.pannelli)
                    s.casing << QStringLiteral("%1/%2/%3/%4")
                                    .arg(pann::posx(p))
                                    .arg(pann::posy(p))
                                    .arg(pann::lucex(p))
                                    .arg(pann::lucey(p));
        }
        for (const PannelliDim &p : unit().m_elencoPannelliArray)
            s.casing << QStringLiteral("panel %1 x %2 (%3)").arg(p.luceX).arg(p.luceY).arg(p.numero);
        s.casing << QString::number(unit().m_weight, 'f', 3) << QString::number(unit().GetPesoTotale(), 'f', 3);
        for (const int id : {1081, 1082, 1160, 1162, 1130, 1196, 1068, 1161, 1149})
            if (const QLabel *label = frame->infoBar()->label(id))
                s.casing << QStringLiteral("%1: %2").arg(id).arg(label->text());
        QCoreApplication::processEvents();
        s.view = frame->unitView()->grab().toImage();
        return s;
    }
    // A section kind from the palette at the end of the unit, or the last
    // section removed; the casing states the step wrote out and the layouts
    // it ran.
    struct Step {
        const char *name;
        int kind; // 0: the last section removed
    };
    struct Taken {
        Shown shown;
        long states = 0;
        long layouts = 0;
    };
    void take(const Step &step)
    {
        const int before = unit().GetNumSezioni();
        if (step.kind)
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(step.kind) | (0xFFFFu << 16), 65000);
        else
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_DELETESECTION, quintptr(before - 1), 0);
        ASSERT_EQ(unit().GetNumSezioni(), before + (step.kind ? 1 : -1)) << m_boxes.texts().join('|').toStdString();
    }
    QList<Taken> takeSteps(bool skips, const QList<Step> &steps)
    {
        qv::SetCasingSkips(skips);
        QList<Taken> taken;
        openGymnasium();
        if (HasFatalFailure())
            return taken;
        frame->resize(1200, 800);
        frame->show();
        QCoreApplication::processEvents();
        // The unit as opened first.
        taken << Taken{shown()};
        for (const Step &step : steps) {
            SCOPED_TRACE(step.name);
            Taken t;
            const long states = qv::CasingStatesWritten(), layouts = qv::CasingRunCount();
            take(step);
            if (HasFatalFailure())
                break;
            t.states = qv::CasingStatesWritten() - states;
            t.layouts = qv::CasingRunCount() - layouts;
            t.shown = shown();
            taken << t;
        }
        return taken;
    }
};

TEST_F(CasingInsertionAppTest, InsertionsShowWhatTheyShowWithoutTheSkipsAndWriteOneEnd)
{
    const QList<Step> steps = {{"an inspection", 26}, {"a section of kind 42", 42}, {"a plenum", 16},
                               {"another inspection", 26}, {"the last inspection removed", 0},
                               {"an inspection again", 26}};
    const QList<Taken> withSkips = takeSteps(true, steps);
    ASSERT_FALSE(HasFatalFailure());
    TearDown();
    SetUp();
    const QList<Taken> without = takeSteps(false, steps);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(withSkips.size(), steps.size() + 1);
    ASSERT_EQ(without.size(), steps.size() + 1);
    EXPECT_EQ(withSkips.first().shown.casing, without.first().shown.casing);
    for (int i = 1; i <= steps.size(); ++i) {
        const Step &step = steps.at(i - 1);
        SCOPED_TRACE(step.name);
        EXPECT_EQ(withSkips.at(i).shown.casing, without.at(i).shown.casing);
        EXPECT_EQ(withSkips.at(i).shown.view, without.at(i).shown.view);
        // Each step changed what is shown.
        EXPECT_NE(without.at(i).shown.casing, without.at(i - 1).shown.casing);
        EXPECT_NE(without.at(i).shown.view, without.at(i - 1).shown.view);
        EXPECT_EQ(without.at(i).states, 0);
        if (step.kind) {
            EXPECT_GT(withSkips.at(i).layouts, 0);
            EXPECT_LE(withSkips.at(i).states, 3);
        }
    }
}

} // namespace
