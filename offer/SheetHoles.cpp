// Holes of the sheet-metal parts: the hole rows of a part's code in the
// machines database ([FORI PER LAMIERE]), evaluated with the unit's formula
// words, and the developed position of a hole measured on the folded part
// (from a reference edge, less the bend deductions).

#include "offer/Offer.h"

#include "core/NumberText.h"
#include "core/SqlDialect.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {

// The values a reference reads: along (ra) and across (rb).
int valuesNeeded(int ra, int rb)
{
    // Each number is one more than the highest value index CalcPosizioneForo reads for that
    // reference: reference 3 along the part reads up to v(5), so it needs 6. A new index read
    // there needs a matching change here.
    int along = 0;
    if (ra == 0 || ra == 1)
        along = 4;
    else if (ra == 3)
        along = 6;
    else if (ra == 4)
        along = 1;
    int across = 0;
    if (rb == 0 || rb == 2)
        across = 16;
    else if (rb == 1)
        across = 8;
    else if (rb == 3)
        across = 20;
    return std::max(along, across);
}

} // namespace

// Adds a to the offset e of the chosen reference and takes the offset f from b, where c is the
// deduction for one bend. The value count is checked first, so a part with too few values throws
// before anything is read.
COffer::PosizioneForo COffer::CalcPosizioneForo(double a, double b, qint16 ra, qint16 rb, double c,
                                                const CQuotaLamiera &part) const
{
    // 4.
    if (part.valori.size() < valuesNeeded(ra, rb))
        throw std::invalid_argument("the sheet part has fewer values than the hole reference reads");
    const auto v = [&part](int n) { return part.Valore(n); };
    // Only positive values count as bends, so a flange of length 0 brings no deduction.
    const auto count = [](std::initializer_list<double> values) {
        int n = 0;
        for (double x : values)
            n += x > 0 ? 1 : 0;
        return n;
    };
    // 1. Along the part.
    double e = 0;
    // For reference 0 with v(2) = 20, v(3) = 30 and c = 2, e is 50 - 4 = 46, and a = 15 gives x =
    // 61. An unlisted reference leaves e at 0, so x is a itself.
    switch (ra) {
    case 0: e = v(2) + v(3) - c * count({v(2), v(3)}); break;
    case 1: e = v(0) + v(2) + v(3) - c * count({v(2), v(3)}); break;
    case 3: e = v(0) + v(2) + v(3) + v(4) + v(5) - c * count({v(2), v(3), v(4), v(5)}); break;
    case 4: e = v(0) / 2; break;
    default: break;
    }
    // 2. Across it.
    double f = 0;
    switch (rb) {
    case 0:
        f = v(1) - (v(15) > 0 ? v(15) : 0);
        break;
    case 1:
        // Both deductions apply only to a positive b: with v(6) and v(7) present, b = 100 and c =
        // 2, y is 96.
        f = (v(6) > 0 && b > 0 ? c : 0) + (v(7) > 0 && b > 0 ? c : 0);
        break;
    case 2:
        // The flanges enter with a minus sign, so they add to y: v(6) = 20, v(7) = 10, c = 2 and
        // no v(15) give f = -26, and b = 50 gives y = 76.
        f = -v(6) - v(7) + c * count({v(6), v(7)}) - (v(15) > 0 ? v(15) : 0);
        break;
    case 3:
        f = v(8) + v(1) + v(9) + v(19) - c * count({v(8), v(9), v(19)}) - (v(16) > 0 ? v(16) : 0);
        break;
    default:
        break;
    }
    // 3.
    PosizioneForo p;
    p.x = RoundToDecimals(e + a, 3);
    p.y = RoundToDecimals(b - f, 3);
    return p;
}

// Replaces the holes held by the part. Rows are loaded by code, filtered by their condition,
// evaluated for the section and placed by CalcPosizioneForo; a row with a pitch is expanded into
// one entry per hole.
void COffer::GetForiLamiera(CBaseSect *section, CQuotaLamiera &part, qint32 family, double dx, double dy)
{
    const auto eval = [this, section](const QString &f) { return f.trimmed().isEmpty() ? 0.0 : EvaluateFormula(f, section); };
    // 1.
    const int material = int(eval(part.formulaMateriale));
    const double c = GetLamieraValue3(part.valore12, material);
    // 2. The rows of the part's code, else of its panel family.
    QSqlDatabase db = qv::sectMachinesDb();
    QList<QSqlRecord> rows;
    // A closed database or a failed query leaves the list empty, and the part then ends up without
    // holes.
    const auto load = [&db, &rows](const QString &code) {
        rows.clear();
        if (!db.isOpen())
            return;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [FORI PER LAMIERE] WHERE CODICELAM = ?"))))
            return;
        q.addBindValue(code);
        if (!q.exec())
            return;
        while (q.next())
            rows.append(q.record());
    };
    load(part.nome);
    if (rows.isEmpty() && part.nome.contains(QStringLiteral("PANN-"))) {
        const QString variant = part.nome.contains(QStringLiteral("_E")) ? QStringLiteral("E") : QStringLiteral("I");
        // The upper 16 bits of the family choose the panel code: 0x00010000 gives 1, which is
        // below 10000, so a name with "_E" loads "PANN-E".
        const bool plain = (quint32(family) >> 16) < 10000;
        load((plain ? QStringLiteral("PANN-") : QStringLiteral("PANN-PP")) + variant);
    }
    // 3.
    part.clear();
    // 4.
    const auto text = [](const QSqlRecord &r, int column) { return r.value(column - 1).toString(); };
    // Column numbers here count from 1, while the record counts from 0.
    const auto number = [](const QSqlRecord &r, int column) { return qint16(r.value(column - 1).toInt()); };
    for (const QSqlRecord &r : std::as_const(rows)) {
        const QString condition = text(r, 13);
        // A blank condition accepts the row; a formula that gives 0 drops it.
        if (!condition.trimmed().isEmpty() && eval(condition) == 0)
            continue;
        lavlamiera hole;
        hole.d[0] = eval(text(r, 3));
        hole.d[1] = eval(text(r, 4));
        hole.d[2] = number(r, 14);
        hole.d[3] = number(r, 15);
        hole.s1 = number(r, 11);
        hole.s2 = qint16(eval(text(r, 8)));
        hole.e[0] = eval(text(r, 6));
        hole.e[2] = eval(text(r, 12));
        const double pitch = eval(text(r, 5));
        hole.e[1] = pitch;
        hole.s3 = number(r, 7);
        hole.n = r.value(0).toInt();
        const PosizioneForo start = CalcPosizioneForo(hole.d[0], hole.d[1], qint16(hole.d[2]), qint16(hole.d[3]), c, part);
        hole.f[0] = start.x;
        hole.f[1] = start.y;
        if (pitch == 0) {
            part.append(hole);
            continue;
        }
        // A row of holes: from the start, one every pitch, up to the end point.
        hole.d[4] = eval(text(r, 9));
        hole.d[5] = eval(text(r, 10));
        // The sign of each end coordinate picks its reference: a positive one uses reference 0,
        // zero or a negative one uses reference 1.
        const PosizioneForo end = CalcPosizioneForo(hole.d[4], hole.d[5], hole.d[4] > 0 ? 0 : 1,
                                                    hole.d[5] > 0 ? 0 : 1, c, part);
        hole.f[2] = end.x;
        hole.f[3] = end.y;
        // A negative s3 is the angle itself with its sign turned, so -30 means 30 degrees; any
        // positive value means 90.
        const double degrees = hole.s3 == 0 ? 0.0 : hole.s3 > 0 ? 90.0 : -double(hole.s3);
        const double ux = std::cos(degrees * std::numbers::pi / 180.0);
        const double uy = std::sin(degrees * std::numbers::pi / 180.0);
        // The distance to the end point is projected on the row's direction. An end point behind
        // the start gives a negative span and leaves a single hole.
        const double span = (end.x - start.x) * ux + (end.y - start.y) * uy;
        const double step = std::fabs(pitch);
        // The small addition keeps a rounding error from dropping the last hole: a span of 300
        // with a pitch of 100 gives 3 + 1 = 4 holes.
        const int holes = span > 0 ? int(std::floor(span / step + 1e-9)) + 1 : 1;
        for (int k = 0; k < holes && k < 10000; ++k) {
            // Every copy keeps the row's common data, including the end point; only its own
            // position in f[0] and f[1] changes.
            lavlamiera one = hole;
            one.f[0] = RoundToDecimals(start.x + k * step * ux, 3);
            one.f[1] = RoundToDecimals(start.y + k * step * uy, 3);
            part.append(one);
        }
    }
    // The part's place on its drawing (dx, dy) moves the holes when the
    // production drawings draw them; the developed points stay as computed.
    Q_UNUSED(dx);
    Q_UNUSED(dy);
}
