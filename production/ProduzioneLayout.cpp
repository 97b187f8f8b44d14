// The production layout's rules and its executive tables.

#include "production/ProduzioneLayout.h"

#include "core/SqlDialect.h"
#include "offer/OfferDbSql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>

namespace qv::prodlayout {

// Packs two values into one number: the wall in the low 16 bits and the flags, as a decimal sum,
// in the high 16. Wall 3 with plan and titleBlock gives 1001 * 65536 + 3 = 65601539. The sum never
// passes 11001, so the sign bit stays clear. compartmentOnly counts only together with
// withCompartment.
qint32 DisplayValue(int wall, bool plan, bool titleBlock, bool compartmentOnly, bool withCompartment)
{
    const int high = (plan ? 1 : 0) + (titleBlock ? 1000 : 0) + (withCompartment && compartmentOnly ? 10000 : 0);
    // The mask keeps a negative wall from spilling into the flags: -1 becomes 0xFFFF in the low
    // half and leaves the high half alone.
    return qint32((quint32(high) << 16) | (quint32(wall) & 0xFFFF));
}

// Starts from 30 and corrects for section count, then length, then drawing size. Six sections over
// a length of 8000 on a large drawing give 30 - 5 + 25 = 50, doubled to 100.
double DimensionTextSize(int sectionCount, double length, double height, bool largeDrawing)
{
    double size = 30.0;
    // Covers five to seven sections. The next test covers fewer than five, so at most one of the
    // two reductions applies.
    if (sectionCount < 8 && sectionCount > 4)
        size -= 5.0;
    if (sectionCount < 5)
        size -= 10.0;
    if (length >= 4001.0 && length <= 7000.0)
        size += 10.0;
    else if (length > 7000.0)
        size += 25.0;
    // The height matters only here, so a tall but short unit gets larger text on a large drawing
    // alone. The doubling comes last so that it scales the earlier corrections too.
    if (largeDrawing && (length > 7000.0 || height > 3000.0))
        size *= 2.0;
    return std::round(size);
}

// Returns the first module that is too long and looks no further, so a later and longer one goes
// unreported. When none exceeds the limit, the result keeps its default values.
LengthExcess FirstModuleOverLimit(const QList<double> &sectionSums, double maxModuleLength, double profileSize)
{
    LengthExcess e;
    // The two end profiles are added to both sides, so the comparison rests on the section sum
    // against maxModuleLength, while the reported figures are overall lengths. With a maximum of
    // 2000, profiles of 50 and a sum of 2100, the result says 2200 against 2100. A module exactly
    // at the limit passes.
    const double limit = maxModuleLength + 2.0 * profileSize;
    for (int i = 0; i < sectionSums.size(); ++i) {
        const double length = 2.0 * profileSize + sectionSums.at(i);
        if (length > limit) {
            e.module = i;
            e.length = length;
            e.limit = limit;
            return e;
        }
    }
    return e;
}

// Only the literal goes through arg(), so a percent sign in the translated text is left as it is.
// The module index is zero-based and is shown from one.
QString LengthWarning(const QString &text, const LengthExcess &excess)
{
    // The figures are written by the program; the translated text is only joined.
    return text + QStringLiteral("\n[Module: %1, Len %2 mm > %3 mm]")
                      .arg(excess.module + 1)
                      .arg(QString::number(excess.length, 'f', 0), QString::number(excess.limit, 'f', 0));
}

// Lays a profile of width w along the middle of a panel. The position is the profile's lower edge,
// not its axis, hence the half width taken off. A panel at (100, 200) of 600 by 800 with a
// horizontal profile of 40 gives position (100, 580) and length 600.
infoOmega ProfileAcrossPanel(double x, double y, double width, double height, bool horizontal, bool division,
                             double w)
{
    infoOmega o;
    o.orizzontale = horizontal;
    o.soloDivisione = division;
    // -1 means no section, the same value ReadProfiles gives to a stored number below 1.
    o.sectionNo = -1;
    if (horizontal) {
        o.posXOmega = x;
        o.posYOmega = y + height / 2.0 - w / 2.0;
        o.lunghezza = width;
    } else {
        o.posXOmega = x + width / 2.0 - w / 2.0;
        o.posYOmega = y;
        o.lunghezza = height;
    }
    return o;
}

namespace {

// Records a changed profile when the caller wants a list. A record with zero dx and dy means that
// only the length changed and the start stayed where it was.
void note(QList<MovedProfile> *moved, int wall, int index, double dx, double dy)
{
    if (moved)
        moved->append({wall, index, dx, dy});
}

// The neighbour rules without the carry of the apply flag.
void adjustPlain(QList<infoOmega> &list, int index, double a, double b, double after, QList<MovedProfile> *moved,
                 int wallIndex)
{
    // A copy of the profile at its old position. Neighbours are recognised by touching that
    // position, so this must run before the profile itself is moved.
    const infoOmega P = list.at(index);
    // Distance from the profile's position to where the neighbour behind it begins. A pure
    // division takes up no width, so that neighbour begins at the same coordinate.
    const double behind = P.soloDivisione ? 0.0 : after;
    for (int i = 0; i < list.size(); ++i) {
        if (i == index)
            continue;
        infoOmega &q = list[i];
        // Moving a vertical sideways affects only horizontals, and moving a horizontal up or down
        // affects only verticals. The touching tests compare doubles exactly, so a neighbour that
        // is off by a fraction is not adjusted.
        if (!P.orizzontale && a != 0.0 && q.orizzontale) {
            // The neighbour ends at the profile, so its start stays and its length follows. With
            // the profile at 500 and a = 30, a horizontal from 0 to 500 becomes 530 long.
            if (q.posXOmega + q.lunghezza == P.posXOmega) {
                q.lunghezza += a;
                note(moved, wallIndex, i, 0, 0);
            } else if (q.posXOmega == P.posXOmega + behind) {
                q.posXOmega += a;
                // The length gives back what the start gained, so the far end holds still. With
                // after = 40, a neighbour at 540 of length 460 becomes one at 570 of length 430,
                // still ending at 1000.
                q.lunghezza -= a;
                note(moved, wallIndex, i, a, 0);
            }
        } else if (P.orizzontale && b != 0.0 && !q.orizzontale) {
            if (q.posYOmega + q.lunghezza == P.posYOmega) {
                q.lunghezza += b;
                note(moved, wallIndex, i, 0, 0);
            } else if (q.posYOmega == P.posYOmega + behind) {
                q.posYOmega += b;
                q.lunghezza -= b;
                note(moved, wallIndex, i, 0, b);
            }
        }
    }
}

} // namespace

// With apply off, only the neighbours are fitted and the caller must move the profile itself, as
// MoveOtherWalls does. With apply on, the profile is moved here as well. An index outside the wall
// changes nothing.
void AdjustNeighbours(QList<infoOmega> &wall, int index, double a, double b, bool apply, double after,
                      QList<MovedProfile> *moved, int wallIndex)
{
    if (index < 0 || index >= wall.size())
        return;
    if (!apply) {
        adjustPlain(wall, index, a, b, after, moved, wallIndex);
        return;
    }
    // The change is carried to the profile that starts at the end of this one.
    int current = index;
    const infoOmega &P = wall.at(index);
    // A move along the profile's own direction shifts its end, so the crossing profile found there
    // is moved instead. A vertical from 0 to 1000 with b = 50 sends the horizontal at 1000 to
    // 1050, and adjustPlain then stretches the vertical to 1050 as one of that horizontal's
    // neighbours. If nothing starts at the end, the profile itself moves.
    if (!P.orizzontale && b != 0.0) {
        for (int i = 0; i < wall.size(); ++i)
            if (i != index && wall.at(i).orizzontale && wall.at(i).posYOmega == P.posYOmega + P.lunghezza) {
                current = i;
                break;
            }
    } else if (P.orizzontale && a != 0.0) {
        for (int i = 0; i < wall.size(); ++i)
            if (i != index && !wall.at(i).orizzontale && wall.at(i).posXOmega == P.posXOmega + P.lunghezza) {
                current = i;
                break;
            }
    }
    // The neighbours come first, because they are matched against the position that the next two
    // lines change.
    adjustPlain(wall, current, a, b, after, moved, wallIndex);
    wall[current].posXOmega += a;
    wall[current].posYOmega += b;
    // Only a substituted profile is recorded. The caller already knows about the one it asked to
    // move.
    if (current != index)
        note(moved, wallIndex, current, a, b);
}

namespace {

// These values are compared with the wall indexes that MoveOtherWalls passes to Parete, so they
// must keep their numbers.
enum Front { kFront = 0, kRight = 1, kBack = 2, kLeft = 3, kTop = 4, kBottom = 5 };

// The answer of continues: the axis on which the matching profile moves on its own wall, and the
// signed distance. The axis can differ from that of the first profile, because walls meeting at an
// edge have their own coordinates.
struct Continuation {
    int q = -1;
    bool alongX = true;
    double d = 0;
};

// Whether Q on wall qw continues P on wall pw (P at X, Y with its length),
// and by how much Q moves.
bool continues(int pw, const infoOmega &P, int qw, const infoOmega &Q, double a, double b, const WallSizes &s,
               Continuation &c)
{
    const double X = P.posXOmega, Y = P.posYOmega, len = P.lunghezza;
    // Used only for profiles on the four upright walls, where y is the height and the top edge
    // lies at H.
    const auto reachesTop = [&](const infoOmega &o) { return o.posYOmega + o.lunghezza == s.H; };
    const bool qv = !Q.orizzontale;
    const auto moveX = [&](double d) {
        c.alongX = true;
        c.d = d;
        return true;
    };
    const auto moveY = [&](double d) {
        c.alongX = false;
        c.d = d;
        return true;
    };
    if (!P.orizzontale) {
        // A vertical carries only its sideways move to another wall. A shift along its own length
        // does not pass the edge.
        if (a == 0.0)
            return false;
        // For a side wall against top or bottom, x is shared by both. The profile must reach the
        // common edge, and its partner must start or end at that same edge: y = 0 for the right
        // wall, y = W for the left.
        if (pw == kRight && qw == kTop && reachesTop(P) && qv && Q.posXOmega == X && Q.posYOmega == 0)
            return moveX(a);
        if (pw == kLeft && qw == kTop && reachesTop(P) && qv && Q.posXOmega == X && Q.posYOmega + Q.lunghezza == s.W)
            return moveX(a);
        if (pw == kRight && qw == kBottom && Y == 0 && qv && Q.posXOmega == X && Q.posYOmega == 0)
            return moveX(a);
        if (pw == kLeft && qw == kBottom && Y == 0 && qv && Q.posXOmega == X && Q.posYOmega + Q.lunghezza == s.W)
            return moveX(a);
        if (pw == kTop && qw == kRight && Y == 0 && qv && Q.posXOmega == X && reachesTop(Q))
            return moveX(a);
        if (pw == kTop && qw == kLeft && Y + len == s.W && qv && Q.posXOmega == X && reachesTop(Q))
            return moveX(a);
        if (pw == kBottom && qw == kRight && Y == 0 && qv && Q.posXOmega == X && Q.posYOmega == 0)
            return moveX(a);
        if (pw == kBottom && qw == kLeft && Y + len == s.W && qv && Q.posXOmega == X && Q.posYOmega == 0)
            return moveX(a);
        // The top's y runs against the front's x, so position and sign are both mirrored. With W =
        // 1000, a front profile at 300 meets a top one at 700. Moving the first by 50 to 350 moves
        // the second to 650.
        if (pw == kFront && qw == kTop && reachesTop(P) && !qv && Q.posXOmega == 0 && Q.posYOmega == s.W - X)
            return moveY(-a);
        if (pw == kBack && qw == kTop && reachesTop(P) && !qv && Q.posXOmega + Q.lunghezza == s.L && Q.posYOmega == X)
            return moveY(a);
        if (pw == kBack && qw == kBottom && Y == 0 && !qv && Q.posXOmega + Q.lunghezza == s.L && Q.posYOmega == X)
            return moveY(a);
        // The bottom's y runs as the front's x.
        if (pw == kFront && qw == kBottom && Y == 0 && !qv && Q.posXOmega == 0 && Q.posYOmega == X)
            return moveY(a);
        return false;
    }
    // A horizontal carries only its move in y, the mirror of the rule for verticals above.
    if (b == 0.0)
        return false;
    const bool qh = Q.orizzontale;
    // Between two upright walls the height is shared, so both profiles must have the same y and
    // touch the common corner, and the move passes on unchanged. The corner is at 0 or at the far
    // end, depending on which way each wall's x runs.
    if (pw == kFront && qw == kRight && X + len == s.W && qh && Q.posYOmega == Y && Q.posXOmega == 0)
        return moveY(b);
    if (pw == kFront && qw == kLeft && X == 0 && qh && Q.posYOmega == Y && Q.posXOmega == 0)
        return moveY(b);
    if (pw == kBack && qw == kRight && X == 0 && qh && Q.posYOmega == Y && Q.posXOmega + Q.lunghezza == s.L)
        return moveY(b);
    if (pw == kBack && qw == kLeft && X + len == s.W && qh && Q.posYOmega == Y && Q.posXOmega + Q.lunghezza == s.L)
        return moveY(b);
    if (pw == kRight && qw == kFront && X == 0 && qh && Q.posYOmega == Y && Q.posXOmega + Q.lunghezza == s.W)
        return moveY(b);
    if (pw == kRight && qw == kBack && X + len == s.L && qh && Q.posYOmega == Y && Q.posXOmega == 0)
        return moveY(b);
    if (pw == kLeft && qw == kFront && X == 0 && qh && Q.posYOmega == Y && Q.posXOmega == 0)
        return moveY(b);
    if (pw == kLeft && qw == kBack && X + len == s.L && qh && Q.posYOmega == Y && Q.posXOmega + Q.lunghezza == s.W)
        return moveY(b);
    // The same mirroring in the other direction: a top profile at y = 700 with W = 1000 belongs to
    // a front one at x = 300, and a move of -50 there becomes +50 here.
    if (pw == kTop && qw == kFront && X == 0 && !qh && Q.posXOmega == s.W - Y && reachesTop(Q))
        return moveX(-b);
    if (pw == kTop && qw == kBack && X + len == s.L && !qh && Q.posXOmega == Y && reachesTop(Q))
        return moveX(b);
    if (pw == kBottom && qw == kBack && X + len == s.L && !qh && Q.posXOmega == Y && Q.posYOmega == 0)
        return moveX(b);
    // The front's x runs as the bottom's y.
    if (pw == kBottom && qw == kFront && X == 0 && !qh && Q.posXOmega == Y && Q.posYOmega == 0)
        return moveX(-b);
    return false;
}

// One link of the chain that MoveOtherWalls follows. The old state is kept because the next wall
// still matches the profile's position before the move.
struct Step {
    int wall = -1;
    int index = -1;
    infoOmega reference; // the profile as it was before its move
    double a = 0, b = 0;
};

} // namespace

// Follows a moved profile around the module and shifts what continues it, at most one profile per
// wall. The starting profile is not moved here and must still be at its old position when this is
// called. The returned list names the continuing profiles only, not the neighbours fitted around
// them.
QList<MovedProfile> MoveOtherWalls(infoPannelliSezione &module, int wall, int index, double a, double b,
                                   const WallSizes &sizes, double after, const MoveHook &onMoveX)
{
    QList<MovedProfile> moved;
    infoPareteSezione *start = module.Parete(wall);
    if (!start || index < 0 || index >= start->size())
        return moved;
    bool done[6] = {false, false, false, false, false, false};
    // A wall is closed as soon as it has taken part. This stops the chain from coming back to its
    // start and, with six walls, bounds the loop.
    done[wall] = true;
    Step current{wall, index, start->at(index), a, b};
    Step previous;
    bool hasPrevious = false;
    for (;;) {
        bool found = false;
        for (int w = 0; w < 6 && !found; ++w) {
            infoPareteSezione *list = module.Parete(w);
            if (done[w] || !list)
                continue;
            for (int i = 0; i < list->size(); ++i) {
                if (w == current.wall && i == current.index)
                    continue;
                Continuation c;
                // Matching uses the current profile as it was before its move, against walls that
                // are still untouched.
                if (!continues(current.wall, current.reference, w, list->at(i), current.a, current.b, sizes, c))
                    continue;
                const infoOmega before = list->at(i);
                const double qAfter = before.soloDivisione ? 0.0 : after;
                if (c.alongX) {
                    AdjustNeighbours(*list, i, c.d, 0.0, false, qAfter, nullptr, w);
                    // The hook runs after the neighbours are fitted but before the profile's own
                    // position changes, so it still finds the old x. Moves in y do not call it.
                    if (onMoveX)
                        onMoveX(w, i, c.d);
                    (*list)[i].posXOmega += c.d;
                } else {
                    AdjustNeighbours(*list, i, 0.0, c.d, false, qAfter, nullptr, w);
                    (*list)[i].posYOmega += c.d;
                }
                moved.append({w, i, c.alongX ? c.d : 0.0, c.alongX ? 0.0 : c.d});
                done[w] = true;
                previous = current;
                hasPrevious = true;
                // The profile just moved becomes the next starting point, with its own move, since
                // the axis or sign may have changed at the edge.
                current = Step{w, i, before, c.alongX ? c.d : 0.0, c.alongX ? 0.0 : c.d};
                found = true;
                break;
            }
        }
        if (found)
            continue;
        // When the chain stops, the search resumes once from the link before. A right-wall
        // vertical may continue on both top and bottom: if the top leads no further, going back to
        // the right wall finds the bottom. Only one link is remembered, and the flag is cleared so
        // that the loop ends if this finds nothing.
        if (!hasPrevious)
            break;
        current = previous;
        hasPrevious = false;
    }
    return moved;
}

// ---- executive tables -------------------------------------------------------------

namespace {

// Runs one statement with its values bound by position, so their order must follow the question
// marks. On failure the driver's text goes to error if one was given.
bool exec(QSqlDatabase &db, const QString &sql, const QVariantList &values, QString *error)
{
    QSqlQuery q(db);
    if (!q.prepare(qv::sqlFor(q, sql))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}

// A query of a unit row's rows; a query that cannot run counts as empty.
bool select(QSqlQuery &q, const QString &sql, int idOfferRighe)
{
    if (!q.prepare(qv::sqlFor(q, sql)))
        return false;
    q.addBindValue(idOfferRighe);
    return q.exec();
}

} // namespace

// Replaces everything stored for the unit row in one transaction, so a failure at any step leaves
// the earlier rows in place. A negative id is refused before the database is touched.
bool SaveExecutive(QSqlDatabase &db, int idOfferRighe, const QList<SectionRow> &sections,
                   const QList<infoPannelliSezione> &modules, const OuterSize &outer, QString *error,
                   const QList<int> &editedWalls, const std::function<bool(QSqlDatabase &db)> &savePanels)
{
    if (idOfferRighe < 0) {
        if (error)
            *error = QStringLiteral("unit row not saved");
        return false;
    }
    qv::offerdb::Transaction tx(db);
    if (!tx.started()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    // Old rows go first, so sections, profiles or modules that no longer exist do not linger. An
    // empty list therefore clears its table.
    for (const char *table : {"OFFERTE_ESECUTIVO", "[OFFERTE RIGHE - MODULI ESECUTIVO]", "[OFFERTE_ESECUTIVO - ZAZ]",
                              "[OFFERTE ESECUTIVO - PARETI MODULI]"}) {
        if (!exec(db, QStringLiteral("DELETE FROM %1 WHERE IDOFFERRIGHE = ?").arg(QLatin1String(table)),
                  {idOfferRighe}, error))
            return false; // the transaction rolls back
    }
    // Each row keyed by its place in the grid and the section it sizes.
    for (int n = 0; n < sections.size(); ++n) {
        // Places are stored from one, in list order. ReadSectionRows sorts by them to rebuild the
        // same list.
        const SectionRow &s = sections.at(n);
        if (!exec(db,
                  QStringLiteral("INSERT INTO OFFERTE_ESECUTIVO (IDOFFERRIGHE, IDSEZIONE, POSIZIONE, LENGTH, HEIGHT, "
                                 "DELTAXESECUTIVO, DELTAYESECUTIVO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {idOfferRighe, n + 1, n + 1, s.length, s.height, s.dx, s.dy}, error))
            return false;
    }
    for (int m = 0; m < modules.size(); ++m) {
        const infoPannelliSezione &module = modules.at(m);
        for (int w = 0; w < module.pareti.size(); ++w) {
            for (const infoOmega &o : module.pareti.at(w)) {
                // Module and wall are stored as zero-based indexes. Measures are rounded to two
                // decimals, so 12.3456 is written as 12.35.
                if (!exec(db,
                          QStringLiteral("INSERT INTO [OFFERTE RIGHE - MODULI ESECUTIVO] (IDOFFERRIGHE, MODULO, "
                                         "FACCIA, POSXOMEGA, POSYOMEGA, LUNGHEZZA, ORIZZONTALE, SOLODIVISIONE, "
                                         "TIPOPROFILO, ESCLUDI, SECTIONNO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {idOfferRighe, m, w, std::round(o.posXOmega * 100.0) / 100.0,
                           std::round(o.posYOmega * 100.0) / 100.0, std::round(o.lunghezza * 100.0) / 100.0,
                           o.orizzontale ? 1 : 0, o.soloDivisione ? 1 : 0, o.tipoProfilo, o.escludi ? 1 : 0,
                           int(o.sectionNo)},
                          error))
                    return false;
            }
        }
    }
    if (!exec(db,
              QStringLiteral("INSERT INTO [OFFERTE_ESECUTIVO - ZAZ] (IDOFFERRIGHE, BASE, ALTEZZA, BASERIP, ALTEZZARIP) "
                             "VALUES (?, ?, ?, ?, ?)"),
              {idOfferRighe, outer.base, outer.altezza, outer.baseRip, outer.altezzaRip}, error))
        return false;
    for (int m = 0; m < editedWalls.size(); ++m) {
        // One bit mask per module: the low six bits mark edited walls, and six more from
        // kClosedWallsShift mark closed ones. A module with neither gets no row.
        const int walls = editedWalls.at(m);
        if (walls == 0)
            continue;
        // Two keys and then one value per wall, P0 to P5 in wall order. With only bits 0 and 2
        // set, P0 and P2 hold kWallEdited and the rest hold 0. A wall with both marks holds the
        // two combined.
        QVariantList values{idOfferRighe, m};
        for (int w = 0; w < 6; ++w)
            values.append(((walls >> w) & 1 ? kWallEdited : 0) | ((walls >> (kClosedWallsShift + w)) & 1 ? kWallClosed : 0));
        if (!exec(db,
                  QStringLiteral("INSERT INTO [OFFERTE ESECUTIVO - PARETI MODULI] (IDOFFERRIGHE, MODULO, P0, P1, P2, "
                                 "P3, P4, P5) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  values, error))
            return false;
    }
    // The caller's own writes run inside the same transaction, before the commit, so they are kept
    // or dropped together with the layout.
    if (savePanels && !savePanels(db)) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    if (!tx.commit()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    return true;
}

// Looks at the section table only. A failed query also answers false, so false does not prove that
// no rows exist.
bool HasExecutiveRows(const QSqlDatabase &db, int idOfferRighe)
{
    QSqlQuery q(db);
    return select(q, QStringLiteral("SELECT LENGTH FROM OFFERTE_ESECUTIVO WHERE IDOFFERRIGHE = ?"), idOfferRighe)
        && q.next();
}

// Fills outer only when a row was read. On false the caller's values are unchanged.
bool ReadOuterSize(const QSqlDatabase &db, int idOfferRighe, OuterSize &outer)
{
    QSqlQuery q(db);
    if (!select(q,
                QStringLiteral("SELECT BASE, ALTEZZA, BASERIP, ALTEZZARIP FROM [OFFERTE_ESECUTIVO - ZAZ] "
                               "WHERE IDOFFERRIGHE = ?"),
                idOfferRighe)
        || !q.next())
        return false;
    outer.base = q.value(0).toDouble();
    outer.altezza = q.value(1).toDouble();
    outer.baseRip = q.value(2).toDouble();
    outer.altezzaRip = q.value(3).toDouble();
    return true;
}

QList<SectionRow> ReadSectionRows(const QSqlDatabase &db, int idOfferRighe)
{
    // Stays empty both when the unit has no rows and when the query fails.
    QList<SectionRow> rows;
    QSqlQuery q(db);
    // The rows by their place in the grid: the n-th row is the n-th
    // section on either engine. Rows of older releases have no place and
    // come after, in the order the engine gives.
    if (!select(q,
                QStringLiteral("SELECT LENGTH, HEIGHT, DELTAXESECUTIVO, DELTAYESECUTIVO FROM OFFERTE_ESECUTIVO "
                               "WHERE IDOFFERRIGHE = ? ORDER BY CASE WHEN POSIZIONE IS NULL THEN 1 ELSE 0 END, "
                               "POSIZIONE, IDSEZIONE"),
                idOfferRighe))
        return rows;
    while (q.next())
        rows.append({q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()});
    return rows;
}

// The query sets no order, so module and wall are returned with each profile instead of being
// implied by its place in the list.
QList<StoredProfile> ReadProfiles(const QSqlDatabase &db, int idOfferRighe)
{
    QList<StoredProfile> rows;
    QSqlQuery q(db);
    if (!select(q,
                QStringLiteral("SELECT MODULO, FACCIA, POSXOMEGA, POSYOMEGA, LUNGHEZZA, ORIZZONTALE, SOLODIVISIONE, "
                               "TIPOPROFILO, ESCLUDI, SECTIONNO FROM [OFFERTE RIGHE - MODULI ESECUTIVO] "
                               "WHERE IDOFFERRIGHE = ?"),
                idOfferRighe))
        return rows;
    while (q.next()) {
        StoredProfile p;
        p.module = q.value(0).toInt();
        p.wall = q.value(1).toInt();
        p.omega.posXOmega = q.value(2).toDouble();
        p.omega.posYOmega = q.value(3).toDouble();
        p.omega.lunghezza = q.value(4).toDouble();
        p.omega.orizzontale = q.value(5).toInt() != 0;
        p.omega.soloDivisione = q.value(6).toInt() != 0;
        p.omega.tipoProfilo = q.value(7).toInt();
        p.omega.escludi = q.value(8).toInt() != 0;
        const int section = q.value(9).toInt();
        // Zero, negative and NULL section numbers all become -1, since a NULL reads as 0.
        p.omega.sectionNo = qint16(section < 1 ? -1 : section);
        rows.append(p);
    }
    return rows;
}

// SaveExecutive writes these rows only for modules with a marked wall, so a saved unit without any
// marks answers false too.
bool HasWallRows(const QSqlDatabase &db, int idOfferRighe)
{
    QSqlQuery q(db);
    return select(q, QStringLiteral("SELECT MODULO FROM [OFFERTE ESECUTIVO - PARETI MODULI] WHERE IDOFFERRIGHE = ?"),
                  idOfferRighe)
        && q.next();
}

} // namespace qv::prodlayout
