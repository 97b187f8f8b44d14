// The fan section's formula parameters: the names its price, part and
// work-time formulas use (hood, outlet, joint, mounts, motor, base frame, fan
// wall, partitions) and how each value is computed. Every other name is the
// section base's.

#include "sections/fans/VentMandata.h"

#include "core/DBCmdBase.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <cmath>
#include <limits>

namespace {

// In radians, because std::sin takes it directly; a formula reading ANGOLOCUFFIA gets radians too.
constexpr double kHoodAngle = 1.1344640137962805; // 65 degrees

// The flexible joint length of a housed fan by its size, m.
double jointLengthBySize(int d)
{
    // Exact sizes only: 315 gives 1.62, while an unlisted size such as 300 gives 0 and is not
    // rounded to a neighbour.
    switch (d) {
    case 160: return 0.82;
    case 180: return 0.92;
    case 200: return 1.02;
    case 225: return 1.16;
    case 250: return 1.28;
    case 280: return 1.44;
    case 315: return 1.62;
    case 355: return 1.82;
    case 400: return 2.02;
    case 450: return 2.28;
    case 500: return 2.56;
    case 560: return 2.86;
    case 630: return 3.2;
    case 710: return 3.6;
    case 800: return 4.02;
    case 900: return 4.52;
    case 1000: return 5.08;
    default: return 0.0;
    }
}

// Works by size bands, unlike the exact tables around it. Each limit belongs to the next band: 279
// gives 1.08, 280 gives 1.2. Below 225 the length is 0, and from 1120 up it stays at 4.8.
double plugJointLength(int d)
{
    if (d < 225)
        return 0.0;
    if (d < 280)
        return 1.08;
    if (d < 355)
        return 1.2;
    if (d < 450)
        return 1.6;
    if (d < 560)
        return 2.0;
    if (d < 710)
        return 2.6;
    if (d < 900)
        return 3.2;
    if (d < 1120)
        return 4.0;
    return 4.8;
}

// Matches the whole model text, case and spaces included; a text that differs in any character
// yields 0.
double seriesSevenJointLength(const QString &model)
{
    static const struct {
        const char *text;
        double value;
    } rows[] = {{"AT 7-7 SC", 0.92},   {"AT 9-7 SC", 1.16},   {"AT 9-9 SC", 1.16},   {"AT 10-8 SC", 1.28},
                {"AT 10-10 SC", 1.28}, {"AT 12-9 SC", 1.62},  {"AT 12-12 SC", 1.62}, {"AT 15-11 SC", 2.02},
                {"AT 15-15 SC", 2.02}, {"AT 18-13 SC", 2.28}, {"AT 18-18 SC", 2.28}};
    for (const auto &r : rows)
        if (model == QLatin1String(r.text))
            return r.value;
    return 0.0;
}

// The two arrays are paired by index and the loop is bounded by the first alone, so a new size
// needs its length at the same place in the second. Size 500 is at index 10 and gives 668.
int profileLengthBySize(int d)
{
    static const int sizes[] = {160, 180, 200, 225, 250, 280, 315, 355, 400, 450, 500, 560, 630, 710, 800, 900, 1000};
    static const int lengths[] = {235, 259, 286, 318, 352, 391, 434, 483, 537, 599, 668, 745, 831, 928, 1037, 1160, 1297};
    for (size_t i = 0; i < sizeof(sizes) / sizeof(sizes[0]); ++i)
        if (sizes[i] == d)
            return lengths[i];
    return 0;
}

// Has values for sizes 900 and 1000 only. The slide number selects one of five groups: size 900
// with slide 8 gives 2135, which LENBAS3 returns as 2.135. Other sizes and slides give 0.
double fixedBaseLength(int d, int slide)
{
    const auto pick = [slide](int a, int b, int c, int e, int g) -> double {
        switch (slide) {
        case 1: case 5: case 6: return a;
        case 7: case 8: case 9: return b;
        case 10: return c;
        case 11: return e;
        case 12: case 16: return g;
        default: return 0;
        }
    };
    if (d == 900)
        return pick(1935, 2135, 2192, 2240, 2347);
    if (d == 1000)
        return pick(2072, 2272, 2329, 2377, 2484);
    return 0;
}

// One LEN_VENTILATORE value of a fan size and slide (the slide's own row or
// the size's row for every slide); -1 when there is none.
double lengthRow(const QString &column, int size, int slide)
{
    if (!g_dsMacchine.IsOpen())
        return -1;
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName(), false));
    // The column name is pasted into the text because a placeholder cannot stand for an
    // identifier, so callers must pass fixed names, as the two below do.
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT %1 FROM [LEN_VENTILATORE] WHERE (DIMVENTILATORE = ? AND IDSLITTA = ?) "
                                           "OR (DIMVENTILATORE = ? AND IDSLITTA = -1)").arg(column)));
    // Values are bound by position, so the size is bound twice, around the slide, in the order of
    // the question marks.
    q.addBindValue(size);
    q.addBindValue(slide);
    q.addBindValue(size);
    if (!q.exec() || !q.next())
        return -1;
    // A NULL cell converts to 0, which both callers treat like a missing row.
    return q.value(0).toDouble();
}

} // namespace

// Both outputs are set to 1 before the test, so a caller can use them even when the result is
// false, which means fewer than two fans in the wall.
bool CVentMandata::GetFanWallGrid(int &rows, int &columns)
{
    rows = columns = 1;
    if (NVENTPARETE < 2)
        return false;
    GetFanWallLayout(NVENTWALL, rows, columns, DATIVENT.DIAM, &DATIVENT);
    return true;
}

// The value of accessory 52 decides which column is read. A failed lookup (-1) and a stored 0 both
// fall back to def; TIPOPALE 3 returns def without a query.
double CVentMandata::GetBaseLength(double def)
{
    if (TIPOPALE == 3)
        return def;
    const int outlet = GetValAccessorio(52);
    const bool roof = outlet == 149 || outlet == 150 || outlet == -999;
    const double v = lengthRow(roof ? QStringLiteral("LUNGBAS2") : QStringLiteral("LUNGBAS1"), DATIVENT.DIAM,
                               DATIMOTORE.IDSLITTA);
    return v > 0 ? v : def;
}

double CVentMandata::GetFanBaseLength(double def)
{
    if (TIPOPALE == 3)
        return def;
    const double v = lengthRow(QStringLiteral("LUNGBASVENT"), DATIVENT.DIAM, DATIMOTORE.IDSLITTA);
    // The threshold is 1 here, not just above 0 as in GetBaseLength, so a stored 0.5 is replaced
    // by def.
    return v >= 1 ? v : def;
}

// Compares the upper-cased name with each known name in turn; the first match returns. Derived
// values call back through P, so a new branch must not depend on itself through another. Reading
// is not free of side effects: LVENTPF and HPROLVENT also store members that outlive the call.
double CVentMandata::GetParametro(const QString &name)
{
    const QString key = name.toUpper();
    const auto is = [&key](const char *n) { return key == QLatin1String(n); };
    const auto P = [this](const char *n) { return GetParametro(QString::fromLatin1(n)); };
    // May be null; every use below is guarded, mostly by falling back to 0 for the dimension it
    // would supply.
    COffer *o = m_pOffer;
    const int pos = m_nPosizione;
    const int D = DATIVENT.DIAM;
    const bool plug = TIPOPALE == 3;
    const int a52 = GetValAccessorio(52);

    if (is("ANGOLOCUFFIA"))
        return kHoodAngle;
    if (is("HCUFFIA"))
        return GIUNTO.dimH - 2;
    // H is the upright side and h the slanted one, so the root is the horizontal run, H / tan(A).
    // With dimH 402, H is 400, h about 441.4 and the run 186.5, rounded to 187; the result is 216.
    if (is("LCUFFIA")) {
        const double A = P("ANGOLOCUFFIA"), H = P("HCUFFIA");
        const double h = H / std::sin(A);
        return RoundToDecimals(std::sqrt(h * h - H * H), 0) + 29;
    }
    if (is("LCUFFIAOBLIQUO"))
        return P("HCUFFIA") / std::sin(P("ANGOLOCUFFIA")) - 59;
    if (is("BCUFFIA"))
        return GIUNTO.dimB;
    if (is("AREALATCUFFIA")) {
        const double H = P("HCUFFIA"), L = P("LCUFFIA"), A = P("ANGOLOCUFFIA");
        // Sums three strips and a triangle. L - 29 takes off the allowance LCUFFIA added, leaving
        // the horizontal run, and half of that times H is the triangle. Dividing by 1e6 turns
        // square millimetres into square metres before the factor 1000.
        return 1000.0 * ((GIUNTO.dimH + 50) * 25 / 1e6 + H * 29 / 1e6 + (L - 29) * H * 0.5 / 1e6
                         + (H / std::sin(A) - 59) * 28.5 / 1e6);
    }
    if (is("INVERTI"))
        return INV != 0 ? 1 : 0;
    if (is("CONDPF")) {
        // Tested before the offer, so code 10 is returned even without one. The end of the row
        // that counts depends on TIPOPALE: the start for 3, the finish for the others.
        if ((IsRowStart() && TIPOPALE == 3) || (IsRowEnd() && TIPOPALE != 3))
            return 10;
        if (!o)
            return 0;
        if (o->GetProfileOffset() == 70 && o->GetPanelThickness2x(-1) == 46 && !IsModuleFirst(false))
            return 1;
        if (o->GetPanelThickness2x(-1) == 90 && IsModuleFirst(false))
            return o->GetOuterAltezzaAt(99) - 2 * o->GetPanelThicknessPlus4() > 1000 ? 2 : 0;
        return 0;
    }
    if (is("POSBOCCA"))
        return POSYBOCCA - ABOCCA - (o ? o->GetPanelThicknessPlus4() : 0.0);
    if (is("LENGIUNTOINT"))
        return GetLenGiunto(1);
    if (is("DISPBOCCAXBASSA"))
        return DISPBOCCAX;
    if (is("LENGIUNTOEST"))
        return GetLenGiunto(0);
    if (is("TIPOAMM"))
        return GetValAccessorio(187) == 501 ? 1 : 0;
    if (is("NAMM1"))
        return NAMM1;
    if (is("NAMM2"))
        return NAMM2;
    if (is("NAMM3"))
        return NAMM3;
    if (is("NAMM4"))
        return NAMM4;
    if (is("NAMM"))
        return NAMM1 + NAMM2 + NAMM3 + NAMM4;
    if (is("COSTOAMMDALAMIERATI"))
        return COSTOAMMDALAMIERATI ? 1 : 0;
    // Upper limits are inclusive: 450 gives 50, 630 gives 80, 631 gives 130.
    if (is("QUOTAB"))
        return D <= 450 ? 50 : D <= 630 ? 80 : 130;
    if (is("LMOTORE"))
        return DATIMOTORE.lunghezza;
    if (is("DMIN"))
        return D * 0.5;
    if (is("DIAFRAMMA"))
        return GetPlugFanInletLength();
    if (is("DIAM"))
        return D;
    if (is("LVENT"))
        return LHORZ + QUOTAF;
    if (is("LENSEZ"))
        return GetLunghezza();
    if (is("NUM"))
        return o && o->GetBaseAt(pos) > 1500 ? 3 : 2;
    if (is("MAXVENT")) {
        const double V = P("LVENT");
        const double T = ALTVENT - Q1 + 100;
        // The joint is added only when V wins, after the comparison. V 1000, T 990 and a joint of
        // 150.5 give 1150; when T is at least V, it is returned as it is.
        return V > T ? std::trunc(V + GetLenGiunto(1)) : T;
    }
    // Evaluating this name also clears m_nLVentPF and sets RAGGIOVENT to half the diameter, cut to
    // an integer, or to 0 depending on the preceding section. Code reading RAGGIOVENT therefore
    // depends on this having run.
    if (is("LVENTPF")) {
        m_nLVentPF = 0;
        RAGGIOVENT = int(D * 0.5);
        double value;
        if (marca == Comefri) {
            value = LHORZ + GetLenGiunto(1) + 100;
        } else {
            // The fan record's two model dimensions: its housing width and
            // its motor-base length.
            double C = DATIVENT.dimensione1;
            // Kept before the motor length is added, because the minimum-length rule below works
            // on the bare record dimension.
            const double first = C;
            if (marca == ZiehlAbegg && SERIE == 6)
                C += DATIMOTORE.lunghezza;
            if (SERIE == -1 || SERIE == 10 || SERIE == 3)
                value = D + DATIVENT.dimensione2;
            else
                value = C + 100 + 150;
            // Replaces the value computed above instead of adding to it. With LMINBASVENT 700 and
            // a first dimension of 650 the result is 800.
            if (marca == Punker
                || (GetOptionValue(QStringLiteral("RH_BASAMENTO_INTABELLA")) == 1 && marca == ZiehlAbegg && SERIE == 6
                    && GetOptionValue(QStringLiteral("ZIEHLSERIE")) == 0))
                value = std::max(double(LMINBASVENT), first) + 100;
        }
        if (o) {
            CBaseSect *before = o->FindSezioneBefore(pos, 1);
            // A section of type 25 is looked through once: the one before it is judged instead.
            if (before && before->m_nTipo == 25)
                before = o->FindSezioneBefore(pos, 2);
            // Changes only RAGGIOVENT; the returned length stays the same.
            if (before && (before->m_nTipo == 26 || before->m_nTipo == 16 || before->m_nTipo == 8 || before->m_nTipo == 7))
                RAGGIOVENT = 0;
        }
        return value;
    }
    if (is("LSLITTA")) {
        if (plug)
            return 0;
        // A slide length of -1 marks a missing value, and valore28 takes its place.
        return DATIMOTORE.lunghezzaSlitta == -1 ? DATIMOTORE.valore28 : DATIMOTORE.lunghezzaSlitta;
    }
    // A fan wall takes precedence over type 10, and type 10 over DOPPIO. A plain single fan has
    // DOPPIO 0 and counts as 1.
    if (is("NVENT"))
        return NVENTPARETE > 1 ? NVENTWALL : TIPOCOSTRUTTIVO == 10 ? 2 : DOPPIO + 1;
    // Any fan wall counts as 2 here, however many fans NVENT reports.
    if (is("NPORTEVENT"))
        return (TIPOCOSTRUTTIVO == 10 || NVENTPARETE > 1) ? 2 : DOPPIO + 1;
    if (is("PIASTRAAMORTIZZATORI")) {
        if (plug)
            return marca == EbmPapst ? 0 : 3;
        const int a208 = GetValAccessorio(208);
        return a208 == 563 ? 1 : a208 == 564 ? 2 : 0;
    }
    if (is("NPIASTRAAMORTIZZATORI"))
        return NAMM1 + NAMM2 + NAMM3 + NAMM4;
    // Returns 0 when no closing panel applies, 1 when the section fits one sheet and 2 when it
    // does not. With the limits left at the largest double the answer is never 2.
    if (is("ADDCLOSINGFAN")) {
        if (!((a52 == 148 || a52 == 176) && IsInletUpstream()))
            return 0;
        // The unit's sheet limits are not kept by the unit yet: no limit,
        // unless the options give them.
        double A = std::numeric_limits<double>::max(), B = A;
        if (GetOptionValue(QStringLiteral("TESTCLOSINGFAN")) == 1) {
            const double fold = GetOptionValue(QStringLiteral("PIEGAPARATIA"));
            // The fold is taken off twice, once per opposite edge: a 1500 sheet with a fold of 30
            // leaves 1440.
            B = GetOptionValue(QStringLiteral("MAXALTLAMIERA")) - 2 * fold;
            A = GetOptionValue(QStringLiteral("MAXLENLAMIERA")) - 2 * fold;
        }
        const double h = o ? o->GetAltezzaSect(pos) : 0.0;
        const double w = o ? o->GetBaseAt(pos) : 0.0;
        // Too tall for the sheet upright, so it is tried turned. With A 3000 and B 1500, a section
        // 2000 high and 1200 wide swaps the limits and fits, giving 1; at 1800 wide it gives 2.
        if (h > B)
            std::swap(A, B);
        return (h > B || w > A) ? 2 : 1;
    }
    if (is("CENTRIFUGO"))
        return (plug || marca == ZiehlAbegg) ? 0 : 1;
    if (is("LSIDE")) {
        if (GetValAccessorio(208) != 564)
            return GetLunghezza();
        const double T0 = TRASMISSIONE.diamMotore, T2 = TRASMISSIONE.diamVentola;
        const double S = DATIMOTORE.lunghezzaSlitta;
        // With a slide length of -1, a positive pulley diameter still wins the maximum.
        const double M = std::max({T0, T2, S});
        const double Dd = std::fabs(T0 - T2) * 0.85;
        const double H = (a52 == 149 || a52 == 150 || a52 == -999) ? ALTVENT : double(LHORZ);
        double value;
        if (H == LHORZ)
            value = std::max(RoundToDecimals(H - QUOTAVENT1 + Dd + QUOTAF + M * 0.5, 0), double(LHORZ + QUOTAF));
        else
            value = RoundToDecimals(std::max(Dd + M * 0.5, double(QUOTAVENT10)) + (ALTVENT - QUOTAVENT10), 0);
        return value + 10;
    }
    if (is("DISPBOCCAX"))
        return DISPBOCCAX;
    if (is("POSYBOCCA"))
        return POSYBOCCA;
    if (is("POSXBOCCA") || is("POSBOCCAX"))
        return POSXBOCCA;
    if (is("XBOCCA"))
        return POSXBOCCA + LBOCCA * 0.5;
    if (is("YBOCCA"))
        return POSYBOCCA - LBOCCA * 0.5;
    if (is("CONDRINFVENT")) {
        const double X = P("XBOCCA");
        const double prof = P("PROF"), pann = P("PANN");
        P("PG");
        const double base = P("BASE");
        // XBOCCA is the middle of the opening, so half of LBOCCA more reaches its far edge. Base
        // 2000, PROF and PANN 50, POSXBOCCA 500 and LBOCCA 600 leave 899, so the result is 1.
        return (base - 2) - (prof + X - pann - 1 + LBOCCA * 0.5) < 600 ? 0 : 1;
    }
    if (is("ABOCCA"))
        return ABOCCA;
    if (is("LBOCCA"))
        return LBOCCA;
    if (is("ALTVENT"))
        return ALTVENT;
    if (is("IDSLITTA"))
        return DATIMOTORE.IDSLITTA;
    if (is("AGIUNTO"))
        return GetValAccessorio(247) == 888 ? GIUNTO.dimH : ABOCCA;
    if (is("LGIUNTO"))
        return GetValAccessorio(247) == 888 ? GIUNTO.dimB : LBOCCA;
    if (is("QTAGIUNTO"))
        return GetValAccessorio(56) == 157 ? 2 : 1;
    if (is("AGIUNTO_M") || is("LGIUNTO_M")) {
        const int a291 = GetValAccessorio(291);
        const bool damper = a291 == 2054 || a291 == 2056;
        return is("AGIUNTO_M") ? (damper ? GIUNTO_M.dimH : ABOCCA) : (damper ? GIUNTO_M.dimB : LBOCCA);
    }
    if (is("TIPOPALE"))
        return plug ? 1 : 0;
    if (is("ISFOROPANN"))
        return ISFOROPANN ? 1 : 0;
    if (is("ISBRUSHLESSFAN"))
        return 1;
    if (is("COSTRFAN"))
        return marca;
    if (is("SERIEFAN"))
        return SERIE;
    if (is("POTENZAMOT"))
        return DATIMOTORE.KW;
    if (is("LARGMOT"))
        return DATIMOTORE.lunghezza;
    if (is("LENBASMOT"))
        return (QUOTAVENT7 > 0 ? QUOTAVENT7 + LBASEMOT2 : double(LBASEMOT)) / 1000.0;
    if (is("LENBAS1"))
        return GetBaseLength(GetLunghezza()) / 1000.0;
    if (is("LENBAS2"))
        return GetFanBaseLength(GetLunghezza()) / 1000.0;
    if (is("LENBAS3"))
        return fixedBaseLength(D, DATIMOTORE.IDSLITTA) / 1000.0;
    if (is("PRESSS"))
        return PRESSS;
    if (is("DOPPIO"))
        return DOPPIO != 1 ? 0 : (PERC == 100 ? 2 : 1);
    if (is("DIRVENT"))
        return (a52 == 148 || a52 == 176) ? 1 : (a52 == 149 || a52 == 150) ? 2 : 0;
    // Only sizes 900 and 1000 are answered here. For other sizes the test fails and the name runs
    // on to the base class, as with Y2VENT.
    if (is("Y1VENT") && (D == 900 || D == 1000))
        return D == 900 ? 256 : 272;
    if (is("Y2VENT") && (D == 900 || D == 1000))
        return D == 900 ? 424 : 455;
    if (is("Y3VENT"))
        return Y3VENT;
    if (is("LARGPROFBAS"))
        return LARGPROFBAS;
    if (is("HPROFILO"))
        return HPROFILO;
    if (is("HPROFILO1"))
        return HPROFILO1;
    if (is("SPE50FOROB"))
        return D == 710 ? 460 : D == 800 ? 514.5 : D == 900 ? 576 : D == 1000 ? 644.5 : 0;
    if (is("ALTGIUNTO"))
        return m_nAltGiunto;
    if (is("ORIENTAVENT"))
        return a52 == 176 ? 1 : a52 == 149 ? 2 : a52 == 150 ? 3 : 0;
    if (is("LPROLVENT"))
        return profileLengthBySize(D);
    if (is("HPROLVENT")) {
        double v = 0;
        if (a52 == 149 && o)
            v = o->GetAltezzaSect(pos) - (HPROFILO1 + HPROFILO + HPROFILO2 + LHORZ + QUOTAF + GetLenGiunto(1));
        // Stored on every evaluation, so an outlet other than 149, or no offer, resets the member
        // to 0.
        m_dHProlVent = v;
        return v;
    }
    if (is("CONBASAMENTO"))
        return 0;
    if (is("ISDIAFRAMMA")) {
        bool side = false, diaphragm = false;
        FindInletNeighbour(side, diaphragm);
        return diaphragm ? 1 : 0;
    }
    if (is("BASVENTPF")) {
        if (marca == ZiehlAbegg && SERIE != 2)
            return 1;
        if (marca == Gebhardt)
            return GetValAccessorio(51) == 507 ? 1 : 0;
        return 0;
    }
    if (is("ISRIPRESA"))
        return ISRIPRESA ? 1 : 0;
    if (is("ISPARETEVENT") || is("NROWPARETE") || is("NCOLPARETE")) {
        int r = 1, c = 1;
        const bool wall = GetFanWallGrid(r, c);
        if (is("ISPARETEVENT"))
            return wall ? 1 : 0;
        return is("NROWPARETE") ? (wall ? r : 1) : (wall ? c : 1);
    }
    if (is("NROWPEZZIPARETE")) {
        int r = 1, c = 1;
        GetFanWallGrid(r, c);
        return 1;
    }
    if (is("NCOLPEZZIPARETE")) {
        int r = 1, c = 1;
        const bool wall = GetFanWallGrid(r, c);
        const double hc = o ? o->GetAltezzaSect(pos) : 0.0;
        // A single row lower than 1500 stays in one piece. One row of three columns gives 1 at
        // height 1400 and 3 at 1600.
        if (!wall || (r == 1 && hc < 1500))
            return 1;
        return (P("NVENT") > 2 || hc >= 1500) ? c : 1;
    }
    if (is("ORIENTVENTSUPARATIA")) {
        int r = 1, c = 1;
        const bool wall = GetFanWallGrid(r, c);
        const double hc = o ? o->GetAltezzaSect(pos) : 0.0;
        const double bc = o ? o->GetBaseAt(pos) : 0.0;
        if (!wall || r == 1)
            return 1;
        if (r == 2 && c == 1)
            return hc > bc ? 1 : 2;
        // Compares the height with the width of one column; c > 0 guards the division. Two rows by
        // three columns, 3000 wide and 1200 high, compare 1200 with 1000 and give 1.
        return c > 0 && hc > bc / c ? 1 : 2;
    }
    if (is("NVENTSUPARATIA")) {
        const int R = int(P("NROWPEZZIPARETE")), C = int(P("NCOLPEZZIPARETE")), N = int(P("NVENT"));
        if (N == 1 || R * C < 1)
            return 1;
        // Integer division drops a remainder: four fans on two pieces give 2, and five also give
        // 2.
        return N / (R * C);
    }
    // Each piece needs one partition fewer than it has fans: two pieces with two fans each need 2,
    // and pieces with a single fan need none.
    if (is("NPARATIE"))
        return int(P("NCOLPEZZIPARETE")) * (int(P("NVENTSUPARATIA")) - 1) * int(P("NROWPEZZIPARETE"));
    if (is("MQISOLAMENTO"))
        return MQISOLAMENTO < 0 ? 0 : MQISOLAMENTO;
    // The order matters: TIPOPALE 3 uses the size bands whatever the series, series 7 goes by
    // model text, and the rest go by exact size.
    if (is("MTGIUNTO")) {
        if (plug)
            return plugJointLength(D);
        if (SERIE == 7)
            return seriesSevenJointLength(DATIVENT.descrizione2);
        return jointLengthBySize(D);
    }
    // Passes the name as the caller spelled it, not the upper-cased key.
    return CBaseSectGrid::GetParametro(name);
}
