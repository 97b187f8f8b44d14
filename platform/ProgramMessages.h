#pragma once
// The program's own messages (OWNMSG_WINDOWS_*), delivered to a QObject as
// events of type QEvent::User + (message - WM_USER). Posted messages go through
// the event queue; sent messages are delivered at once and return a result.
// Model code reaches the main window only through mainWindowTarget().

#include <QEvent>
#include <QObject>
#include <QPointer>

constexpr int WM_USER = 0x0400;

enum OwnMessage : int {
    OWNMSG_WINDOWS_INSERTSECTION = WM_USER + 2,
    OWNMSG_WINDOWS_SHOWSECTIONVIEW = WM_USER + 3,
    OWNMSG_WINDOWS_DELETESECTION = WM_USER + 4,
    OWNMSG_WINDOWS_DELETEALLVIEWS = WM_USER + 5,
    OWNMSG_WINDOWS_GRIDCHANGED = WM_USER + 6,
    OWNMSG_WINDOWS_RELOADVIEW = WM_USER + 10,
    OWNMSG_WINDOWS_REFRESHVIEW = WM_USER + 11,
    OWNMSG_WINDOWS_RECALCUNIT = WM_USER + 12,
    OWNMSG_WINDOWS_MOVESECTION = WM_USER + 13,
    OWNMSG_WINDOWS_SETVIEWSCALE = WM_USER + 14,
    OWNMSG_WINDOWS_RESETUNITVIEW = WM_USER + 15,
    OWNMSG_WINDOWS_FANDATA = WM_USER + 16,
    OWNMSG_WINDOWS_UPDATECAPTION = WM_USER + 17,
    OWNMSG_WINDOWS_RECOVERYROWSELECTED = WM_USER + 18,
    OWNMSG_WINDOWS_UNITCHANGED = WM_USER + 19,
    OWNMSG_WINDOWS_CHECKSECTIONS = WM_USER + 22,
    OWNMSG_WINDOWS_RESELECTSIZE = WM_USER + 23,
    OWNMSG_WINDOWS_GRIDCELLCHANGED = WM_USER + 24,
    OWNMSG_WINDOWS_GRIDNOTIFY = WM_USER + 27,
    OWNMSG_WINDOWS_PRODGRIDNOTIFY = WM_USER + 31,
    OWNMSG_WINDOWS_PRODGRIDNOTIFY2 = WM_USER + 32,
    OWNMSG_WINDOWS_UPDATETITLE = WM_USER + 39,
    OWNMSG_WINDOWS_PRODUCTIONCHANGED = WM_USER + 40,
    OWNMSG_WINDOWS_PRODUCTIONPANE = WM_USER + 42,
    OWNMSG_WINDOWS_BUTTONNOTIFY = WM_USER + 50,
    OWNMSG_WINDOWS_BUTTONNOTIFY2 = WM_USER + 51,
    OWNMSG_WINDOWS_TESTDETAILS = WM_USER + 58,
    OWNMSG_WINDOWS_SAVEDRAWING = WM_USER + 73,
    OWNMSG_WINDOWS_RECALCWITHWAIT = WM_USER + 75,
    OWNMSG_WINDOWS_UNITVIEWINFO = WM_USER + 77,
    OWNMSG_WINDOWS_NEWFROMTEMPLATE = WM_USER + 78,
    OWNMSG_WINDOWS_FANCERTIFICATE = WM_USER + 79,
    OWNMSG_WINDOWS_PRODUCTIONPRICE = WM_USER + 80,
    OWNMSG_WINDOWS_PRODUCTIONPRINT = WM_USER + 81,
    OWNMSG_WINDOWS_EXPORTOFFER = WM_USER + 92,
    OWNMSG_WINDOWS_RUNTEST = WM_USER + 93,
    OWNMSG_WINDOWS_OPENTESTDB = WM_USER + 94,
    OWNMSG_WINDOWS_OPENOFFER = WM_USER + 95,
    OWNMSG_WINDOWS_SILENCERROW = WM_USER + 97,
    OWNMSG_WINDOWS_WIZARDPAGE1UPDATE = WM_USER + 98,
    OWNMSG_WINDOWS_GRIDRTCOMMAND = WM_USER + 101,
    OWNMSG_WINDOWS_REFRESHWORKSPACE = WM_USER + 105,
    OWNMSG_WINDOWS_WIZARDMSG106 = WM_USER + 106,
    OWNMSG_WINDOWS_PLATEEXCHANGERUPDATE = WM_USER + 109,
    OWNMSG_WINDOWS_TABCHANGING = WM_USER + 120,
    OWNMSG_WINDOWS_TABCHANGED = WM_USER + 121,
};

// lParam of OWNMSG_WINDOWS_RECALCUNIT from a view that changed nothing (a
// click beside the sections): the figures are refreshed, the offer stays as
// it was and has nothing new to save.
constexpr qintptr RECALCUNIT_FIGURES_ONLY = 1;
// lParam of OWNMSG_WINDOWS_RECALCUNIT from a section's page whose work left
// the section as the main window last laid the unit out with it: the offer
// has something new to save, the casing, weight and bars stay as they are.
constexpr qintptr RECALCUNIT_UNCHANGED = 2;

// Document update hints that travel with the messages.
constexpr int OWNMSG_WINDOWS_RESETVENTILATORE = 1044;
constexpr int OWNMSG_WINDOWS_CALCOLAPREZZO = 1045;

namespace qv {

class ProgramMessageEvent : public QEvent {
public:
    ProgramMessageEvent(int message, quintptr wParam, qintptr lParam);
    int message() const { return m_message; }
    quintptr wParam() const { return m_wParam; }
    qintptr lParam() const { return m_lParam; }
    // The answer of a sent message, set by the receiver.
    qintptr result() const { return m_result; }
    void setResult(qintptr r) { m_result = r; }

    static QEvent::Type typeOf(int message) { return QEvent::Type(QEvent::User + (message - WM_USER)); }
    static bool isProgramMessage(const QEvent *e);

private:
    int m_message;
    quintptr m_wParam;
    qintptr m_lParam;
    qintptr m_result = 0;
};

// Queues a message for the target; nothing when the target is null.
void PostProgramMessage(QObject *target, int message, quintptr wParam = 0, qintptr lParam = 0);
// Delivers a message at once and returns the receiver's result (0 without a target).
qintptr SendProgramMessage(QObject *target, int message, quintptr wParam = 0, qintptr lParam = 0);

// The program's main window as a message target (null in tests and headless runs
// unless one is set).
QObject *mainWindowTarget();
void setMainWindowTarget(QObject *target);

// How many times the main window has recalculated the unit in this run of the
// program: a page that compares a section with what the main window last saw
// of it knows whether anything recalculated the unit since.
long UnitRecalcCount();
void NoteUnitRecalc();
// Whether a RECALCUNIT_UNCHANGED message recalculates the unit all the same
// and stops the program when anything it shows would change (off unless
// switched on; the test programs switch it on).
bool checkUnchangedRecalcs();
void setCheckUnchangedRecalcs(bool on);

} // namespace qv
