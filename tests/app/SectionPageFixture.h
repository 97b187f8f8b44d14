#pragma once
// The running program on a copy of the sample installation with the DBM coil
// library, its window shown, for tests that open sections' pages by their
// position in the unit.

#include "ProgramFixture.h"

#include "platform/ProgramMessages.h"

#include <QFile>

namespace qv::test {

class SectionPageTest : public RunningProgramTest {
protected:
    // The program started (change edits the installation first), its window shown.
    void open(const std::function<void(Installation &)> &change = {})
    {
        start([change](Installation &inst) {
            ASSERT_TRUE(QFile::link(sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
            if (change)
                change(inst);
        });
        frame->resize(1400, 900);
        frame->show();
    }
    // The position of the unit's first section of the kind (-1: none).
    int indexOf(int type)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == type)
                return i;
        return -1;
    }
    // The section's page shown as the unit view shows it.
    QWidget *showSection(int index)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(index), 0);
        QCoreApplication::processEvents();
        return frame->m_sectionViews.value(index);
    }
};

} // namespace qv::test
