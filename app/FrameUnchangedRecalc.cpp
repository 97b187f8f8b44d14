// A section's page whose work left its section as the main window last laid
// the unit out with it asks for no new layout: the offer has something new to
// save, as after any recalculation, and the casing, weight and bars stay.
// Where unchanged work is checked, the unit is recalculated all the same;
// when that changes anything the main window shows and no other
// recalculation follows before the program waits for the user again, the
// program stops, naming it: a value read by the casing or the bars that the
// page's comparison misses, or a command whose correct figures depended on the
// fan's Compute.

#include "app/CTADoc.h"
#include "app/InfoBar.h"
#include "app/MainFrame.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "platform/ProgramMessages.h"

#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// What a recalculation of the unit gives that the user sees or prices.
QStringList shownFigures(COffer &o, int unitLength, CMyDialogBar *bar)
{
    QStringList list;
    list << QStringLiteral("unit length %1").arg(unitLength);
    if (bar)
        for (int id : {1082, 1081, 1160, 1162, 1130})
            list << QStringLiteral("bar %1: %2").arg(id).arg(bar->text(id));
    list << QStringLiteral("weight %1 / %2").arg(o.m_weight, 0, 'f', 3).arg(o.GetPesoTotale(), 0, 'f', 3);
    list << QStringLiteral("modules %1").arg(o.m_moduli.size());
    for (const infoPannelliSezione &m : o.m_moduli) {
        QString panels = QStringLiteral("module %1:").arg(m.lunghezza);
        for (const infoPareteSezione &w : m.pareti)
            for (const svilPann &p : w.pannelli)
                panels += QStringLiteral(" %1/%2/%3/%4").arg(pann::posx(p)).arg(pann::posy(p)).arg(pann::lucex(p)).arg(pann::lucey(p));
        list << panels;
    }
    return list;
}

} // namespace

void CMainFrame::OnUnchangedRecalc()
{
    if (m_state.loading || !g_bRecalcEnabled || !offer())
        return;
    if (!qv::checkUnchangedRecalcs()) {
        if (m_doc)
            m_doc->SetModifiedFlag(true);
        return;
    }
    const QStringList before = shownFigures(*offer(), m_unitLength, m_infoBar);
    RecalcUnit(true);
    const QStringList after = shownFigures(*offer(), m_unitLength, m_infoBar);
    if (before == after)
        return;
    QString change;
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i)
        if (before.value(i) != after.value(i)) {
            change = QStringLiteral("\"%1\" becomes \"%2\"").arg(before.value(i), after.value(i));
            break;
        }
    // A command that changed another section and tells the fan pages of it
    // before it recalculates the unit itself: its own recalculation, before
    // the program waits for the user again, brings the figures up to date.
    const long recalcs = qv::UnitRecalcCount();
    QTimer::singleShot(0, this, [recalcs, change] {
        if (qv::UnitRecalcCount() != recalcs)
            return;
        std::fprintf(stderr, "A section's page called its work unchanged, but the unit's recalculation changes "
                             "what it shows, and nothing recalculated the unit after it: %s\n",
                     qPrintable(change));
        std::abort();
    });
}
