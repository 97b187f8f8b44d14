// A section's page whose work left its section as the main window last laid
// the unit out with it asks for no new layout: the offer has something new to
// save, as after any recalculation, and the casing, weight and bars stay.
// Where unchanged work is checked, the unit is recalculated all the same and
// anything the main window would then show differently stops the program,
// naming it: a section read by the casing or the bars that the page's
// comparison misses.

#include "app/CTADoc.h"
#include "app/InfoBar.h"
#include "app/MainFrame.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "platform/ProgramMessages.h"

#include <QStringList>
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
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i)
        if (before.value(i) != after.value(i)) {
            std::fprintf(stderr, "A section's page called its work unchanged, but the unit's recalculation changes "
                                 "what it shows: \"%s\" becomes \"%s\"\n",
                         qPrintable(before.value(i)), qPrintable(after.value(i)));
            break;
        }
    std::abort();
}
