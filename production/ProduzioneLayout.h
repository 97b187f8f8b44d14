#pragma once
// The production layout of a unit without its window: the display value the
// panel sends with its hints, the dimension text size, the module length
// limit of "Ricalcolo struttura", the profile geometry of the omega commands
// (panels equalised, a profile across a panel, the profiles of the other
// walls that follow a moved one, the neighbours on the same wall) and the
// executive tables of a unit row (save in one transaction, read back).

#include "offer/CasingRecords.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace qv::prodlayout {

// --- display value and text size -------------------------------------------
// Low word: the wall shown; high word: plan 1 + title block 1000 +
// technical compartment only 10000 (left out when withCompartment is false).
qint32 DisplayValue(int wall, bool plan, bool titleBlock, bool compartmentOnly, bool withCompartment = true);
inline int DisplayWall(qint32 value) { return int(value & 0xFFFF); }
inline int DisplayFlags(qint32 value) { return int((quint32(value) >> 16) & 0xFFFF); }
// The three terms of the high word.
inline bool DisplayPlan(qint32 value) { return DisplayFlags(value) % 1000 != 0; }
inline bool DisplayTitleBlock(qint32 value) { return DisplayFlags(value) / 1000 % 10 != 0; }
inline bool DisplayCompartmentOnly(qint32 value) { return DisplayFlags(value) / 10000 != 0; }

// The dimension text size of a unit of n sections, length and height (mm).
double DimensionTextSize(int sectionCount, double length, double height, bool largeDrawing);

// --- module length limit ------------------------------------------------------
struct LengthExcess {
    int module = -1;   // 0-based; -1 none
    double length = 0; // the module's length with its two profiles
    double limit = 0;  // the longest module plus two profiles
};
// The first module whose section sum plus two profiles exceeds the maximum
// module length plus two profiles.
LengthExcess FirstModuleOverLimit(const QList<double> &sectionSums, double maxModuleLength, double profileSize);
// The warning: the text, then "\n[Module: %d, Len %.0f mm > %.0f mm]".
QString LengthWarning(const QString &text, const LengthExcess &excess);

// --- profiles ------------------------------------------------------------------
// "=|=": the x that gives the panels on both sides of a vertical profile
// the same width.
inline double EqualisedX(double x, double leftWidth, double rightWidth) { return x - (leftWidth - rightWidth) / 2.0; }
// A profile across the middle of a panel (x, y, width, height) of omega width w.
infoOmega ProfileAcrossPanel(double x, double y, double width, double height, bool horizontal, bool division,
                             double w);

// The sizes the other-wall moves compare with: the unit's net width W, the
// module's net length L and its inner height H.
struct WallSizes {
    double W = 0, L = 0, H = 0;
};
// A profile changed by the moves: its wall and index in the wall's list.
struct MovedProfile {
    int wall = -1;
    int index = -1;
    double dx = 0, dy = 0;
};
// Hooks of the moves: a profile of the other walls moved along x by d (the
// doors beside it follow, the base frame under a bottom profile follows);
// the answer tells whether a door moved.
using MoveHook = std::function<bool(int wall, int index, double d)>;
// Neighbours on the same wall of the profile at index (change a along x, b
// along y). after is the gap behind a profile (its omega width, 0 for a
// division). With apply set the change is carried to the profile that
// continues it and that one moves; moved lists every profile changed.
void AdjustNeighbours(QList<infoOmega> &wall, int index, double a, double b, bool apply, double after,
                      QList<MovedProfile> *moved = nullptr, int wallIndex = -1);
// The profiles of the other walls of the module that continue the profile
// at index of wall (still at its old place), moved by (a, b): at most one
// profile of each other wall. Returns the moved profiles in order.
QList<MovedProfile> MoveOtherWalls(infoPannelliSezione &module, int wall, int index, double a, double b,
                                   const WallSizes &sizes, double after, const MoveHook &onMoveX = {});

// --- executive tables ------------------------------------------------------------
struct SectionRow {
    double length = 0, height = 0, dx = 0, dy = 0;
};
struct OuterSize {
    double base = 0, altezza = 0, baseRip = 0, altezzaRip = 0;
};
struct StoredProfile {
    int module = 0;
    int wall = 0;
    infoOmega omega;
};
// Replaces the unit row's executive rows in one transaction; on a failed
// statement nothing changes and error names the failure.
// editedWalls gives, by module, the walls whose panels were edited by hand
// (bit w for wall w) and the walls closed by hand (bit 8 + w): one
// [OFFERTE ESECUTIVO - PARETI MODULI] row for each module that has any, P0..P5
// the wall's kind: 0 as computed, 1 panels edited (kWallEdited), 2 closed
// by hand (kWallClosed), 3 both. savePanels, when given, writes the unit's
// panels in the same transaction.
constexpr int kWallEdited = 1, kWallClosed = 2;
constexpr int kClosedWallsShift = 8;
// The unit's selected panel code while a module's open end wall is chosen
// as a whole (no panel): the front wall (0) or the back wall (2). Hint 1080
// closes that wall with panels.
constexpr int kFrontWallCode = -2, kBackWallCode = -3;
bool SaveExecutive(QSqlDatabase &db, int idOfferRighe, const QList<SectionRow> &sections,
                   const QList<infoPannelliSezione> &modules, const OuterSize &outer, QString *error = nullptr,
                   const QList<int> &editedWalls = {},
                   const std::function<bool(QSqlDatabase &db)> &savePanels = {});
// Whether OFFERTE_ESECUTIVO has rows of the unit row.
bool HasExecutiveRows(const QSqlDatabase &db, int idOfferRighe);
bool ReadOuterSize(const QSqlDatabase &db, int idOfferRighe, OuterSize &outer);
QList<SectionRow> ReadSectionRows(const QSqlDatabase &db, int idOfferRighe);
QList<StoredProfile> ReadProfiles(const QSqlDatabase &db, int idOfferRighe);
bool HasWallRows(const QSqlDatabase &db, int idOfferRighe);

} // namespace qv::prodlayout
