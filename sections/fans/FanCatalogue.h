#pragma once
// Rows of the machines database's small fan tables (motors, slide rails, motor
// makers, pole bands, inverters, fan dimensions, the built-in series). The
// machines database is read only: each query's rows are read once and kept
// until the database is another one or its file changes. A FanCatalogueScope
// (the fan page's Compute) looks at the database's file once for all the
// reads within it.

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

class COffer;
class CVentMandata;
struct RISVENT;

namespace qv {

// The rows of a query without bound values on the machines database (written
// in the program's SQL, translated for the session), in the order the
// database gives them; empty, with ok false, when the database is not open or
// the query fails.
QList<QSqlRecord> FanCatalogueRows(const QString &sql, bool *ok = nullptr);

// The active rows of the GEBHARDT fan table (also ZIEHL ABEGG's and PUNKER's
// fans by their codes) in the table's order, with the columns IDGEB, CODE,
// POWER, POLI, LUNGHEZZAMOT, ALTEZZA, LUNGHEZZAPROF, PIASTRA, VENTOLA, ATTIVO,
// BOCCA, DISTANZAAMMO, POSAMMO, INTERASSEFORIY, PESO in that order.
QList<QSqlRecord> GebhardtTableRows(bool *ok = nullptr);

// A column value against a number as SQL compares them: a null value never
// satisfies the comparison.
inline bool SqlEquals(const QVariant &v, double x) { return !v.isNull() && v.toDouble() == x; }
inline bool SqlAtMost(const QVariant &v, double x) { return !v.isNull() && v.toDouble() <= x; }
inline bool SqlAtLeast(const QVariant &v, double x) { return !v.isNull() && v.toDouble() >= x; }

// A catalogue unit is as long as its catalogue's fan makes its fan section.
// When the unit's catalogue lists no fan of the section's maker (a user who
// turns a catalogue unit's fan page to another maker), a housed fan is
// refused unless its section would be as long: the lengths LEN_VENTILATORE
// gives its wheel (on every slide its motor may stand on) against the one it
// gives the wheel of the catalogue's built-in-series fan on the standard
// slide; a fan whose length cannot be read is refused too. A plug fan is
// kept: its section is as long as the casing makes it, whatever its wheel,
// and the unit's length follows it (CataloguePlugFanLength).
// False for a unit that is not a catalogue unit, for a unit whose catalogue
// lists no fan, and for a maker whose fans the catalogue lists (their own
// catalogue test applies).
bool IsOtherMakersFanOfAnotherLength(const CVentMandata &fan, const RISVENT &candidate);

// The section length (mm) the catalogue's fan gives a catalogue unit whose
// catalogue lists no fan of the section's maker: the length the test above
// keeps its candidates to; 0 when no such restriction applies, -1 when it
// applies and the catalogue fan's length cannot be read.
int OtherMakersCatalogueLength(const CVentMandata &fan);

// The fan cabinet of a catalogue unit (mm): the longest section LEN_VENTILATORE
// gives the wheel of the unit's catalogue fan of the built-in series, on any
// slide rails its motors stand on. The catalogue unit's length counts its
// fan sections that long, so a fan whose motor stands on a shorter slide
// keeps the cabinet's length. 0 for a unit that is not a catalogue unit, for
// a unit whose catalogue lists no fan of the built-in series, and when the
// length cannot be read.
int CatalogueFanCabinetLength(const CVentMandata &fan);

// What a catalogue unit's plug fans add to its catalogue length (mm; less
// than 0 when they shorten it). A plug fan's section is as long as the
// casing makes a fan section of the unit's size, whatever the fan, so it may
// differ from the length of the catalogue's fan cabinet, which the row's
// length counts for each fan section (CatalogueFanCabinetLength). The
// unit's length follows: the length its sections make (the lower level, or
// the upper one with the section joining the levels, whichever is longer)
// less the length they would make with the cabinet's length in each plug
// fan's place. 0 for a unit that is not a
// catalogue unit, has no calculated plug fan, or whose catalogue fan's
// length cannot be read.
int CataloguePlugFanLength(const COffer &unit);

class FanCatalogueScope {
public:
    FanCatalogueScope();
    ~FanCatalogueScope();
    FanCatalogueScope(const FanCatalogueScope &) = delete;
    FanCatalogueScope &operator=(const FanCatalogueScope &) = delete;
};

} // namespace qv
