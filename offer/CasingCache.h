#pragma once
// The casing of a unit laid out once per change. A module division and panel
// layout read the unit, its sections, the options and the master databases
// and write the unit's modules, panel and profile lists, weights, roof sheets
// and the sections' door and geometry fields; being deterministic, a run
// from the state another run started from gives what that run gave. So
// before a run the whole state it reads and writes is written out as bytes
// and compared with the states the last three runs of the same work started
// from: the same bytes (but for the lists the work makes anew without
// reading them: a division empties the modules first), and every field the
// run does not make anew as that run left it, and the run is skipped, its
// lists (modules, structure components and weights, profile, sheet and
// base-frame lists) given back as it left them. A layout alone is skipped
// too on the state the last division and layout left (laid out again, the
// same modules give the same walls, panels and bills) and on the very state
// the last layout alone left, and a division and layout on the very state
// the last division and layout left (the sections' sheet parts are worked
// out before the bill that counts them, so run again it gives the same
// bills; so too for a unit with doors and panels made by hand and in
// production mode). Any other difference, and the casing is laid out as
// always.
//
// A division and layout whose layout is its last act keeps as its end the
// state its layout's step wrote out at its end: the same unit, not written
// out again.
//
// In the check mode (the environment variable QUARVELO_CASING_CHECK=1, which
// the test programs set, or SetCasingCheck) every skip lays the casing out
// all the same, uncounted, and compares what it leaves with the skipped
// state; a difference is counted, written to the log and given as a warning
// "Casing check: ..." naming the first field that differs. With
// QUARVELO_CASING_TRACE set, each step says its work and what it found, the
// fields that kept it from each kept run, and a check's every differing
// field.
//
// A section kind's own fields (a coil's rows, a fan's motor) reach the
// division and the layout through the section's length, height, weight and
// tray, which the state holds as the kind works them out.
//
// The skips are on unless QUARVELO_CASING_CACHE=0 or SetCasingSkips(false).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class COffer;

namespace qv {

// What a caller runs: the layout alone on the modules as they stand, the
// division of the unit's weight rule followed by the layout, or the layout's
// own division (its construction's) followed by the layout.
enum class CasingWork { Layout, DivideThenLayout, LayoutDividing };

// The state a layout reads and writes, as bytes (see above).
QByteArray CasingStateOf(const COffer &unit);

// A state with the places of its named fields.
struct CasingState {
    QByteArray bytes;
    std::vector<std::pair<qsizetype, const char *>> marks;
};

// One casing step: constructed before the work, it says whether the work may
// be skipped; Finished() after the work ran to its end; destroyed after it.
class CasingStep {
public:
    CasingStep(COffer &unit, CasingWork work);
    ~CasingStep();
    CasingStep(const CasingStep &) = delete;
    CasingStep &operator=(const CasingStep &) = delete;

    bool Skip() const { return m_skip; }
    void Finished() { m_finished = true; }
    // The work ran to its end, and its last act was a step of its own on
    // the same unit (the layout after a division): the state that step left
    // is the state this work leaves, and is not written out again.
    void FinishedByInnerStep()
    {
        m_finished = true;
        m_endedByInner = true;
    }

private:
    COffer &m_unit;
    CasingWork m_work;
    CasingStep *m_outer = nullptr; // the step this one runs within
    bool m_skip = false;
    bool m_verify = false;
    bool m_finished = false;
    bool m_counted = false; // among the steps within steps
    bool m_endedByInner = false;
    bool m_innerLeft = false; // an inner step handed its end state on
    QByteArray m_expected;
    CasingState m_expectedState; // while tracing
    CasingState m_before;
    CasingState m_innerAfter; // the state the last inner step left
};

// An open lays the casing out once: while it loads, arranges and prices the
// unit, the unit's weight divides it into its modules but leaves the
// layout to the price, which lays the casing out on those modules with its
// working values (the layout the open's bar, unit view and F3 then find).
// When the scope ends and nothing laid the casing out since its last
// division (a unit the open does not price, a price that stopped before its
// casing), the scope lays it out then: the casing is never left divided and
// not laid out.
class CasingLaidOutByPrice {
public:
    explicit CasingLaidOutByPrice(COffer &unit);
    ~CasingLaidOutByPrice();
    CasingLaidOutByPrice(const CasingLaidOutByPrice &) = delete;
    CasingLaidOutByPrice &operator=(const CasingLaidOutByPrice &) = delete;

private:
    COffer &m_unit;
    bool m_own = false; // not the outer open's of the same unit
    // The open of another unit this one stands within, restored at its end.
    CasingLaidOutByPrice *m_outerScope = nullptr;
    const COffer *m_outerUnit = nullptr;
    bool m_outerPending = false;
};

// Whether the unit's weight leaves its layout to the price (see above); a
// division that does so says so with CasingDividedOnly, a whole layout with
// CasingLaidOut.
bool CasingLayoutWaits(const COffer &unit);
void CasingDividedOnly(const COffer &unit);
void CasingLaidOut(const COffer &unit);

// Forgets the unit's last layout (the unit goes).
void ForgetCasing(const COffer &unit);

// A unit loaded for a print alone: its price lays its casing out and nothing
// lays it out again before the next unit is loaded in its place, so while
// the scope lives its layouts are neither compared with kept states nor kept
// (no state of it is written out), and the layouts kept for what the unit
// held before its load are forgotten. Outside the scope the unit's steps
// keep and compare their states as always.
class CasingNotKept {
public:
    explicit CasingNotKept(const COffer &unit);
    ~CasingNotKept();
    CasingNotKept(const CasingNotKept &) = delete;
    CasingNotKept &operator=(const CasingNotKept &) = delete;

private:
    const COffer *m_outer = nullptr;
};

// The states written out for the steps' comparisons in this run of the
// program.
long CasingStatesWritten();

// A layout run while a skip is being checked is not counted among the runs.
bool CasingRunUncounted();

// The check mode (see above); the differences it found in this run.
bool CasingCheck();
void SetCasingCheck(bool on);
long CasingCheckFailures();
QStringList CasingCheckReports();

// Whether layouts are skipped; switching them off forgets every kept state.
bool CasingSkips();
void SetCasingSkips(bool on);

// The casing's skips in this run of the program (in the check mode, the
// layouts that were checked instead).
long CasingSkipCount();

} // namespace qv
