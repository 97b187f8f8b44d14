/*
 * Wraps a message number and its two parameters in a Qt event, and hands it to a QObject either
 * through the queue or at once, with an answer. It also holds the main window target and the
 * recalculation state shared across the program.
 */
#include "platform/ProgramMessages.h"

#include <QCoreApplication>

namespace qv {

ProgramMessageEvent::ProgramMessageEvent(int message, quintptr wParam, qintptr lParam)
    : QEvent(typeOf(message)), m_message(message), m_wParam(wParam), m_lParam(lParam)
{
}

bool ProgramMessageEvent::isProgramMessage(const QEvent *e)
{
    // The type range covers WM_USER to WM_USER + 999; the cast then rejects other events whose
    // type numbers fall inside it.
    return e && e->type() >= QEvent::User && e->type() < QEvent::User + 1000
           && dynamic_cast<const ProgramMessageEvent *>(e) != nullptr;
}

void PostProgramMessage(QObject *target, int message, quintptr wParam, qintptr lParam)
{
    // The event queue deletes the event after delivery, so it must come from the heap.
    if (target)
        QCoreApplication::postEvent(target, new ProgramMessageEvent(message, wParam, lParam));
}

qintptr SendProgramMessage(QObject *target, int message, quintptr wParam, qintptr lParam)
{
    if (!target)
        return 0;
    // sendEvent leaves ownership here, so the result can still be read after delivery; it stays 0
    // if no receiver sets one.
    ProgramMessageEvent e(message, wParam, lParam);
    QCoreApplication::sendEvent(target, &e);
    return e.result();
}

namespace {
QPointer<QObject> &mainTarget()
{
    // QPointer turns null when the target is destroyed, so no dangling pointer is handed out.
    static QPointer<QObject> target;
    return target;
}
} // namespace

QObject *mainWindowTarget()
{
    return mainTarget().data();
}

void setMainWindowTarget(QObject *target)
{
    mainTarget() = target;
}

namespace {
long g_unitRecalcs = 0;
bool g_checkUnchanged = false;
} // namespace

long UnitRecalcCount() { return g_unitRecalcs; }
void NoteUnitRecalc() { ++g_unitRecalcs; }
bool checkUnchangedRecalcs() { return g_checkUnchanged; }
void setCheckUnchangedRecalcs(bool on) { g_checkUnchanged = on; }

} // namespace qv
