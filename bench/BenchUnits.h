#pragma once
// The units several benchmarks measure in the running program: the program
// started once (boxes answered with their default), the gymnasium unit of the
// sample offer 2026-3 with its heating coil calculated on its page, and a new
// stacked unit of 20 sections, ten on each level.

#include "BenchProgram.h"
#include "platform/MessageBox.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/framework/BaseSect.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace bench {

// The program of the benchmark binary, started on its first use.
inline Program *sharedProgram()
{
    static Program *p = [] {
        auto *started = new Program;
        // The program lives to the end of the run (its windows outlive no
        // application); its copy of the installation goes with the run.
        static const QString scratch = started->folder();
        static QString appFolder;
        std::atexit([] {
            QDir(scratch).removeRecursively();
            if (!appFolder.isEmpty())
                QDir(appFolder).removeRecursively();
        });
        if (!started->start())
            return static_cast<Program *>(nullptr);
        appFolder = started->appFolder();
        // No one is there to answer a box: each is written out and given its
        // default answer (the program's own handler would wait for a click).
        qv::setMessageBoxHandler([](const qv::MessageBoxRequest &r) {
            std::fprintf(stderr, "message box: %s\n", qPrintable(r.text));
            return qv::messageBoxDefaultAnswer(r.flags);
        });
        return started;
    }();
    return p;
}

// The gymnasium unit of offer 2026-3 opened from the archive, its heating
// coil (the fifth section) calculated on its page.
inline bool openGymnasium(Program &p)
{
    if (qv::SendProgramMessage(p.frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)) != 1 || p.unit().GetNumSezioni() != 5)
        return false;
    qv::SendProgramMessage(p.frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(4), 0);
    QApplication::processEvents();
    for (CBatteriaBaseView *page : p.frame->findChildren<CBatteriaBaseView *>())
        if (page->isVisible()) {
            page->OnCalculate();
            QApplication::processEvents();
            return p.unit().GetSezione(4)->IsCalcolata();
        }
    return false;
}

// A new unit of 20 sections of the given kinds in turn, ten on each level.
inline bool stackedUnit(Program &p, std::initializer_list<int> kinds, bool brenvikCasing = false)
{
    p.newUnit();
    COffer &u = p.unit();
    if (brenvikCasing) {
        // The profile series and panel the size page gives a Brenvik M unit.
        u.Serie = 1;
        u.SpessorePannelli = 11;
        u.LoadCasingValues();
    }
    const std::vector<int> list(kinds);
    for (int level = 0; level < 2; ++level)
        for (int i = 0; i < 10; ++i) {
            CBaseSect *s = u.CreateSezione(list[std::size_t(i) % list.size()]);
            if (!s)
                return false;
            s->SetFlowSide(level == 1);
            s->CalcLunghezza(u.IDMacchina);
        }
    u.RenumSection(false);
    return u.GetNumSezioni() == 20;
}

} // namespace bench
