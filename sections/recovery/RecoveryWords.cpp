// The named values that the recovery sections answer to the stored formulas
// of their casing (sheet-metal parts, profiles, holes, panels): the dampers'
// sizes, the built-in filter's words, the filter rails' holes, the hood,
// the drip tray and the plate's own sizes; and the recovery module's net
// width, outer height, panel length and blanking length.

#include "sections/recovery/RecupStaticoSect.h"

#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/filters/FiltriACellaRec.h"

#include <cmath>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// Null stands for a missing damper, so the words below test this pointer before reading a size.
const infoSerranda *damperOf(CBaseSect *s) { return s ? &s->m_serranda : nullptr; }

} // namespace

// Counts the fixing holes of a filter rail of width w. Above 4000 the rail is made of two halves,
// and the holes are chosen by the length of one piece. The halves share the hole at their joint,
// hence the subtraction: 4200 gives two pieces of 2100 with 3 holes each, so 5 in all.
double CRecuperatoreSect::RailHoles(int w)
{
    const int n = w > 4000 ? 2 : 1;
    const double m = double(w) / n;
    int holes = 0;
    if (m < 1301)
        holes = 2;
    if (m > 1300 && m < 3001)
        holes = 3;
    // The tests overlap for half millimetres, and the later one wins: 6001 splits into 3000.5,
    // which passes both this test and the one before, and gets 4 holes.
    if (m > 3000 && m < 4001)
        holes = 4;
    return n * holes - (n - 1);
}

namespace {

// Expects an upper-case key and compares whole words, so a new filter word must be added here
// before the built-in filter is asked for it.
bool isFilterWord(const QString &key)
{
    static const char *const words[] = {"LFILTRI",       "DIMFILTROREC", "DIMFILTROREC1",  "RFILTRI",       "RINT",
                                        "QTASUPPORTI",   "ISLAMFILTROREC", "ALTFILTROINT", "ALTFILTROMEZZO", "BASEFILTRI",
                                        "ALTFILTRI",     "RMEZZE",       "CONDFORI",       "FOROFINEQUOTACINT", "QUOTAC",
                                        "SPESFILTRI",    "TAMPX",        "HTAMPOBLIQUO",   "NRINFINTERM",   "HCHIUSURAFILT"};
    for (const char *w : words)
        if (key == QLatin1String(w))
            return true;
    return false;
}

} // namespace

// ============================================================================
// the words of both recovery sections
// ============================================================================

double CRecuperatoreSect::GetParametro(const QString &name)
{
    // The hook is asked first and its answer is final; no word below can override it.
    double hooked = 0;
    if (ParametroHook(name, hooked))
        return hooked;
    const QString key = name.toUpper();
    const auto is = [&key](const char *n) { return key == QLatin1String(n); };
    // Goes through the full lookup again, hook included, so words can be built on other words. A
    // word must not lead back to itself this way.
    const auto P = [this](const char *n) { return GetParametro(QString::fromLatin1(n)); };
    COffer *o = m_pOffer;
    CBaseSect *d1 = damper1(), *d2 = damper2(), *d3 = damper3();
    const infoSerranda *s1 = damperOf(d1), *s2 = damperOf(d2), *s3 = damperOf(d3);
    // A middle damper whose accessory 121 is 316 counts as absent, and its size words answer 0.
    // The words that read s2 test this flag first, which also covers the null pointer.
    const bool noMiddle = !d2 || d2->GetValAccessorio(121) == 316;

    // 1.
    if (is("RECSUGIUNZIONE"))
        return (o && o->GetVariableValue(QStringLiteral("MONOGIUNZIONE")) != 0) || IsRowEnd() ? 1 : 0;
    // 2.-3.
    if (is("HSERR1"))
        return s1 ? s1->dimH : 0.0;
    if (is("BSERR1"))
        return s1 ? s1->dimB : 0.0;
    if (is("NSERR1"))
        return s1 ? s1->numSerrande : 0;
    if (is("HSERR3"))
        return s3 ? s3->dimH : 0.0;
    if (is("BSERR3"))
        return s3 ? s3->dimB : 0.0;
    if (is("NSERR3"))
        return s3 ? s3->numSerrande : 0;
    // 4.-7. A damper without positions answers 0.
    const auto reduced = [&]() {
        const bool verticale = o && o->Verticale;
        // Decides whether positions are measured from above the part at 99. The plate exchanger
        // (22) does so except in a vertical unit with GetMonoblocco() at 0; the other type does so
        // only in a non-vertical unit with GetMonoblocco() not 0.
        if (m_nTipo == 22)
            return !(verticale && GetMonoblocco() == 0);
        return !verticale && GetMonoblocco() != 0;
    };
    const auto posY = [&](const infoSerranda *s) {
        if (!s || s->posY.isEmpty())
            return 0.0;
        const double v = s->posY.first();
        // The empty list was answered before this, so a damper without positions gives 0 and not a
        // negative height. A position of 1500 with a net height of 900 and 40 of profile becomes
        // 560.
        return (o && reduced()) ? v - o->GetNetAltezzaAt(99) - o->GetProfileExtraHeight() : v;
    };
    const auto dimY = [](const infoSerranda *s) { return s && !s->dimY.isEmpty() ? s->dimY.first() : 0.0; };
    if (is("POSYSERR1"))
        return posY(s1);
    if (is("DIMYSERR1"))
        return dimY(s1);
    if (is("CONLAMIERA1"))
        return s1 ? s1->conLamiera : 0;
    if (is("POSYSERR3"))
        return posY(s3);
    if (is("DIMYSERR3"))
        return dimY(s3);
    if (is("CONLAMIERA3"))
        return s3 ? s3->conLamiera : 0;
    // 8.
    if (is("HSERR2"))
        return noMiddle ? 0.0 : s2->dimH;
    if (is("NSERR2"))
        return noMiddle ? 0.0 : s2->numSerrande;
    if (is("BSERR2"))
        return noMiddle ? 0.0 : s2->dimB;
    // 9.-11. The dampers' own words, asked as "ACC" and the rest of the name.
    for (const auto &[prefix, damper] : {std::pair{"ACCE", d1}, std::pair{"ACCX", d3}, std::pair{"ACCR", d2}}) {
        // Tests the name as it was passed, not the upper-case key, so these words depend on case,
        // unlike the rest.
        if (name.contains(QLatin1String(prefix))) {
            // The fourth letter picks the damper and is dropped: ACCR121 asks the middle damper
            // for ACC121.
            const QString word = QStringLiteral("ACC") + name.mid(4);
            return damper ? damper->GetParametro(word) : 0.0;
        }
    }
    // 12.
    if (isFilterWord(key)) {
        CFiltriACellaRec *f = filter1();
        // The filter gets the original name and answers for itself; without a filter each of these
        // words is 0.
        return f ? f->GetParametro(name) : 0.0;
    }
    // 13.-16.
    if (is("FORIFILTROP"))
        return RailHoles(int(2 * P("PIEGA") + int(P("BASELAMINT"))));
    if (is("FORIFILTRO"))
        return RailHoles(int(P("BASELAMINT")));
    if (is("PASSOFILTRO")) {
        const int n = int(P("FORIFILTRO"));
        // Spacing between holes set 20 in from both ends: a BASELAMINT of 2040 has 3 holes, so
        // 2000 / 2 = 1000. A single hole has no spacing, and the test avoids dividing by zero.
        return n == 1 ? 0.0 : (P("BASELAMINT") - 40) / (n - 1);
    }
    if (is("PASSOFILTROP")) {
        const int n = int(P("FORIFILTROP"));
        // Same end margin on a rail that is longer by a fold at either end. With BASELAMINT 2040
        // and PIEGA 10 the rail is 2060 and has 3 holes, giving (2040 - 20) / 2 = 1010.
        return n == 1 ? 0.0 : (P("BASELAMINT") - 2 * (20 - P("PIEGA"))) / (n - 1);
    }
    // 17.-22. The hood of the first and of the third damper.
    const auto hood = [&](const infoSerranda *s, const char *angleWord, int what) -> double {
        // The hood's side is a right triangle of height H and base angle a: H / sin(a) is the
        // slope, and the square root gives the horizontal leg. A damper height of 502 gives H 500,
        // slope 551.69 and leg 233, so LCUFFIA is 262 and LCUFFIAOBLIQUO 492.69. A missing damper
        // counts as height 0.
        const double h1 = s ? s->dimH : 0.0;
        const double H = h1 - 2;
        const double a = P(angleWord);
        const double sa = std::sin(a);
        if (what == 0)
            return H;
        if (what == 1)
            return RoundToDecimals(std::sqrt(std::pow(H / sa, 2) - H * H), 0) + 29;
        if (what == 2)
            return H / sa - 59;
        if (what == 3)
            return s ? s->dimB : 0.0;
        const double L = RoundToDecimals(std::sqrt(std::pow(H / sa, 2) - H * H), 0) + 29;
        // Adds three strips and the triangle, whose leg is L without its 29 of flat edge. Each
        // product goes from mm2 to m2 before the sum is multiplied by 1000; the 502 damper gives
        // about 100.59.
        return 1000.0 * ((h1 + 50) * 25 / 1e6 + H * 29 / 1e6 + (L - 29) * H * 0.5 / 1e6 + (H / sa - 59) * 28.5 / 1e6);
    };
    // The position in this array is the "what" that hood() switches on, so the order of the two
    // must stay in step. The same words ending in EX describe the third damper.
    static const char *const hoodWords[] = {"HCUFFIA", "LCUFFIA", "LCUFFIAOBLIQUO", "BCUFFIA", "AREALATCUFFIA"};
    for (int i = 0; i < 5; ++i) {
        if (key == QLatin1String(hoodWords[i]))
            return hood(s1, "ANGOLOCUFFIA", i);
        if (key == QLatin1String(hoodWords[i]) + QLatin1String("EX"))
            return hood(s3, "ANGOLOCUFFIAEX", i);
    }
    // 23.-24.
    if (is("SPESSBASIN"))
        return P("LENBAC") * P("ALTBAC") > 490000 ? 1.5 : 0.6;
    // In radians, as std::sin expects; this is 65 degrees.
    if (is("ANGOLOCUFFIA") || is("ANGOLOCUFFIAEX"))
        return 1.1344640137962805;
    // 25.-27. Dampers of the sheet-metal part being computed.
    const bool commWord = is("NSERR_COMM") || is("LSERR_COMM") || is("HSERR_COMM") || is("NPALE_SERR_COMM")
        || is("SERR_COMM_MANUALE") || is("AREA_SERR_COMM") || is("SERR_INTERNA_COMM");
    if (commWord || is("NGIUNTO_COMM") || is("NGRIGLIA_COMM")) {
        // An index outside the list gives id -1, which matches no damper, so these words answer 0
        // when no part is being computed.
        const bool hasPart = m_nLamieraCorrente >= 0 && m_nLamieraCorrente < m_aLamiere.size();
        const int c = hasPart ? m_aLamiere.at(m_nLamieraCorrente).id : -1;
        // In all three id series the last digit names the damper: 0 the first, 1 the middle, 2 the
        // third.
        const int which = (c == 30000 || c == 35000 || c == 36000) ? 1
            : (c == 30001 || c == 35001 || c == 36001)             ? 2
            : (c == 30002 || c == 35002 || c == 36002)             ? 3
                                                                   : 0;
        CBaseSect *answering = which == 1 ? d1 : which == 2 ? d2 : which == 3 ? d3 : nullptr;
        if (!answering)
            return 0.0;
        if (commWord) {
            // Either outer damper with accessory 182 at 485, or no active middle damper, sets the
            // count to 0 whichever damper the part belongs to.
            if (is("NSERR_COMM")
                && ((d1 && d1->GetValAccessorio(182) == 485) || (d3 && d3->GetValAccessorio(182) == 485) || noMiddle))
                return 0.0;
            // Also looks at all the dampers, not just the part's own. The middle one is recognised
            // by a different accessory and value, 158 at 407.
            if (is("SERR_COMM_MANUALE"))
                return (d1 && d1->GetValAccessorio(157) == 405) || (d3 && d3->GetValAccessorio(157) == 405)
                        || (d2 && d2->GetValAccessorio(158) == 407)
                    ? 1
                    : 0;
            return answering->GetParametro(name);
        }
        const int accessory = is("NGIUNTO_COMM") ? 92 : 91;
        const int value = is("NGIUNTO_COMM") ? 244 : 242;
        const int base = is("NGIUNTO_COMM") ? 35000 : 36000;
        // Only the part series that belongs to the word gets a count, and only for the outer
        // dampers: 35002 answers NGIUNTO_COMM from the third damper, while 35001 falls through to
        // 0. A damper that qualifies counts as at least one.
        if (c == base && d1 && d1->GetValAccessorio(accessory) == value)
            return std::max(s1->numSerrande, 1);
        if (c == base + 2 && d3 && d3->GetValAccessorio(accessory) == value)
            return std::max(s3->numSerrande, 1);
        return 0.0;
    }
    // 28.-29.
    if (is("BASEMACCHINAINT"))
        return P("BASEMACCHINA") - 8 - (o ? o->GetPanelThickness2x(-1) : 0);
    if (is("BASEMACCHINA")) {
        if (!o)
            return 0.0;
        double widest = 0;
        for (double v : o->m_lunghezzeRecuperatore)
            widest = std::max(widest, v);
        const double w = o->CalcMaxLunghezzaRecuperatore();
        // The recuperator's length decides only if one was recorded, it exceeds the outer base at
        // 99 and the unit is not FIANCO. With a base of 1800 and a recuperator of 2000 the answer
        // is 2000; otherwise it is the total outer base.
        if (widest != 0 && o->GetOuterBaseAt(99) < w && !o->FIANCO)
            return w;
        return o->GetTotalOuterBase();
    }
    // 30.-31.
    if (is("SERRSULATO") || is("SERRINBASSO")) {
        const int v = int(P(m_nTipo == 23 && is("SERRSULATO") ? "ACCRIC121" : "ACCR121"));
        const bool upper = o && (o->Verticale || o->m_bLivelloSuperiore);
        // The two words exclude each other: with the accessory at 314, SERRSULATO is 1 in a
        // vertical or upper-level unit and SERRINBASSO in the others, including the case without a
        // unit.
        return v == 314 && (is("SERRSULATO") ? upper : !upper) ? 1 : 0;
    }
    // 32.
    return CBaseSectGrid::GetParametro(name);
}

// ============================================================================
// net width, outer height and panel length of the recovery module
// ============================================================================

int CRecuperatoreSect::GetNetBase()
{
    // Before the section is calculated there is no width to give, and callers get 0.
    if (!IsCalcolata())
        return 0;
    COffer *o = m_pOffer;
    if (o && o->FIANCO)
        return int(o->GetOuterBaseAt(99) + o->GetOuterBaseAt(-1) - 2 * o->GetProfileOffset());
    return CBaseSectGrid::GetNetBase();
}

// Gives the part of the height that is left after taking off the part at 99. The tests go from the
// single block to the lower layout and last to the upper or vertical one, and the first that fits
// decides.
double CRecuperatoreSect::GetOuterHeight()
{
    COffer *o = m_pOffer;
    const double H = GetAltezza();
    if (!o)
        return H;
    const double alt = opt("ALTMONOBLOCCO");
    const int T2 = o->GetPanelThickness2x(-1);
    // The whole height fits in one block, so there is normally no separate part and the answer is
    // 0. The side calculation takes all of it, and TIPODIVISONEREC at 1 still divides it.
    if (alt >= H) {
        if (fiancoCalc)
            return H;
        if (opt("TIPODIVISONEREC") == 1)
            return H - o->GetOuterAltezzaAt(99);
        return 0.0;
    }
    if (!o->Verticale && !o->m_bLivelloSuperiore)
        return H - (o->GetAltezzaAt(99) + T2);
    // (The unit keeps no fixed-dimensions flag yet: a unit with fixed
    // dimensions would take H - the outer height at 99 here.)
    double x = o->GetAltezzaAt(99) + T2;
    // The override replaces the height taken off, not the result, and is read only in the upper or
    // vertical layout. With H 2400, 1100 at 99 and T2 100 the result is 1200; an override of 1000
    // makes it 1400.
    if (GetHeightOverride() > 0)
        x = GetHeightOverride();
    return H - x;
}

// The full length is returned unless the module must be divided. A vertical unit needs length,
// depth and an active middle damper for that; any other unit only has to exceed MAXLENMODULO2,
// where 0 or less turns the limit off.
double CRecuperatoreSect::GetPanelLength()
{
    COffer *o = m_pOffer;
    const double L = GetLunghezza();
    if (!o)
        return L;
    const double t = o->GetProfileOffset();
    CBaseSect *d2 = damper2();
    const bool middle = d2 && d2->GetValAccessorio(121) != 316;
    if (o->Verticale) {
        if (L > 2400 && o->GetOuterBaseAt(99) > GetMaxProfMacchina() && middle) {
            double x = int(L - d2->m_serranda.dimH - opt("TAMPLEFTRECHORZ")) - 2 * t;
            int s = int(opt("STEPLEN"));
            // The step is a divisor below, so zero or a negative option falls back to 10.
            if (s <= 0)
                s = 10;
            if (int(x) % s != 0)
                x = (int(x / s) + 1) * s;
            return x;
        }
        return L;
    }
    const double maxModule = opt("MAXLENMODULO2");
    if (maxModule > 0 && L > maxModule)
        return middle ? L - 2 * t - d2->m_serranda.dimH - 2 * m_nLenFlangia : L * 0.5;
    return L;
}

// ============================================================================
// the plate exchanger's own words
// ============================================================================

double CRecupStaticoSect::GetParametro(const QString &name)
{
    // The plate's words are matched before the shared ones, so a word answered here returns
    // without ParametroHook in the base class being asked.
    const QString key = name.toUpper();
    const auto is = [&key](const char *n) { return key == QLatin1String(n); };
    const auto P = [this](const char *n) { return GetParametro(QString::fromLatin1(n)); };
    COffer *o = m_pOffer;
    CBaseSect *d1 = damper1(), *d2 = damper2(), *d3 = damper3();
    const double base99 = o ? o->GetBaseSect(99) : 0.0;
    // The fold of the part being computed, read only by the words that use it:
    // a part whose thickness is not known yet has no fold to look up.
    const auto foldOf = [this]() { return int(CRecuperatoreSect::GetParametro(QStringLiteral("PIEGA"))); };
    const auto upper = [o]() { return o && (o->Verticale || o->m_bLivelloSuperiore); };

    if (is("HMODULOBASSO")) {
        if (!upper())
            return o ? o->GetOuterAltezzaAt(99) : 0.0;
        // The complement of GetOuterHeight(): the two modules together make up the full height, so
        // a change there moves this word too.
        return GetAltezza() - GetOuterHeight();
    }
    if (is("LUNGSERR") || is("LSERR")) {
        // Compares the room the pack needs with the room the outer dampers need, counting those
        // with accessory 226 at 640. A diagonal of 900 needs 1120 and two dampers of 500 need
        // 1200, so LUNGSERR is 1200 and LSERR is 1, meaning the dampers decide. Equal values give
        // 0.
        const int dg = int(GetDiagonale(0) + 220);
        int s = 0;
        if (d1 && d1->GetValAccessorio(226) == 640)
            s += int(d1->m_serranda.dimH);
        if (d3 && d3->GetValAccessorio(226) == 640)
            s += int(d3->m_serranda.dimH);
        s += 200;
        if (is("LUNGSERR"))
            return std::max(dg, s);
        return dg < s ? 1 : 0;
    }
    if (is("ALTSERRRIC"))
        return (!d2 || d2->GetValAccessorio(121) == 316) ? 0.0 : d2->m_serranda.dimH;
    if (is("LATOREC"))
        return GetLato(0);
    if (is("DIAGREC") || is("DIAGRECROUND"))
        return GetDiagonale(0);
    if (is("LUNGREC"))
        return result.length;
    if (is("LUNGRECTOT"))
        return double(result.quantity) * result.length;
    if (is("CONDVERT")) {
        if (!o)
            return 0;
        // Neither an upper-level nor a lower-level supply section (-1: none).
        return o->Verticale || (o->m_bLivelloSuperiore && o->MandataTopStart == -1 && o->MandataLowerStart == -1)
            ? 1
            : 0;
    }
    // Looser than CONDVERT: an upper-level unit counts here even when it has a supply section.
    if (is("CONDVERTSTAT"))
        return upper() ? 1 : 0;
    if (is("SPESSCHIUSURA") || is("CONDSPESSCHIUS")) {
        // The gap left beside the packs: a base of 2000 with two packs of 950 leaves 95.
        // CONDSPESSCHIUS returns it raw, so it can be negative, while SPESSCHIUSURA turns it into
        // a closure thickness.
        const double x = (o ? o->GetBaseSect(m_nPosizione) : 0) - double(result.quantity) * result.length - 5;
        if (is("CONDSPESSCHIUS"))
            return x;
        return ClosureThickness(x);
    }
    if (is("NFORIVASCA"))
        return GetNumForiVasca();
    if (is("QTAGUIDEVASCA") || is("QTAESTRUSOGUIDE"))
        return base99 - 2 > 4000 ? 2 : 1;
    if (is("QTAPARATIEREC")) {
        const int piega = foldOf();
        // The folds come off the net width and the edges up to 30 go back on. With base 4000 and
        // fold 10 that is 3978 + 40 = 4018, so two pieces although the base itself is not over
        // 4000.
        return int(int(base99 - 2 - 2 * piega) + 2 * (30 - piega)) > 4000 ? 2 : 1;
    }
    if (is("QTARINFORZIFILTRO")) {
        const int piega = foldOf();
        double x = (base99 - 2) - 2 * piega + 2 * (30 - piega);
        int n = 1;
        if (x > 4000) {
            x /= 2;
            n = 2;
        }
        // Similar length steps to RailHoles, but nothing is shared at the joint: 4018 splits into
        // two pieces of 2009 with 3 each, so 6 and not 5.
        return x <= 1300 ? n * 2 : x <= 3000 ? n * 3 : n * 4;
    }
    if (is("QTAPZBACINELLA")) {
        const int piega = foldOf();
        return (base99 - 5) - 2 * piega + 76 > 4000 ? 2 : 1;
    }
    if (is("LENRECU"))
        return m_nLunghezza;
    if (is("CONDCOMP")) {
        const double B = P("BASE");
        // Free width as a percentage of the base: 2000 with a pack of 1800 and a fold of 10 leaves
        // 184, so 9.2. A base of 0 answers 0 instead of dividing.
        return B == 0 ? 0.0 : (B - 6 - P("LUNGREC") - foldOf()) / B * 100;
    }
    if (is("NRECSERIE"))
        return GetValAccessorio(186) == 499 ? 1 : 2;
    if (is("NPEZZIREC"))
        return result.quantity;
    if (is("COSTRUTTOREREC"))
        return MARCA;
    if (is("LATORECORIZ"))
        return result.makerLatoOriz;
    // Where the pack stands: its centre, the blankings beside and above it.
    const double po = o ? o->GetProfileOffset() : 0.0;
    const int T2 = o ? o->GetPanelThickness2x(-1) : 0;
    const int th = T2 / 2;
    if (is("NUMBAC")) {
        if (!o)
            return 0.0;
        // Stays 0 in a non-vertical unit without a first damper, which still counts as one tray
        // along the length.
        double L = 0;
        if (o->Verticale)
            L = std::max(recOffsetY, GetDiagonale(0) * 0.5 + 200) + po;
        else if (d1)
            L = d1->m_serranda.dwgX1 + d1->m_serranda.dimH + 190 - po;
        const int lenMax = std::max(o->m_maxLenBacinella, 1);
        const int depthMax = std::max(o->m_maxProfBacinella, 1);
        // Trays across the depth times trays along the length. The added one rounds up and also
        // counts at an exact fit: with a maximum of 2000, lengths of 2000 and 2500 both need two.
        return double(o->m_profBacinella / depthMax + 1) * int(L / lenMax + 1);
    }
    if (is("TAMPSX"))
        return GetPosXRecuperatore(nullptr) - 20 - th - GetDiagonale(0) * 0.5 + m_dCadOffsetX;
    if (is("TAMPDX"))
        return GetLunghezza() + (2 * po - T2) - GetDiagonale(0) - P("TAMPSX");
    if (is("HOVERALLREC"))
        return GetAltezzaTotale(0);
    if (is("TAMPSUP"))
        return GetPosYTampSup() + po - th - m_dCadOffsetY;
    if (is("TAMPINF")) {
        const double a = o && o->FIANCO ? o->GetTotalOuterBase() : GetAltezza() - T2;
        // The pack's real height is known only with the maker's dimensions; otherwise its diagonal
        // stands in. TAMPINF is then the rest below TAMPSUP, as TAMPDX is beside TAMPSX.
        const double h = HasMakerDimensions() ? GetAltezzaTotale(0) : GetDiagonale(0);
        return a - P("TAMPSUP") - h;
    }
    if (is("POSXREC"))
        return GetPosXRecuperatore(nullptr) - 20 - po;
    if (is("POSYTAMPSUP")) {
        double t = GetPosYTampSup();
        // Zero means no position was given, so it is worked out from the pack's centre less half
        // its height. With recOffsetY 900 and a height of 1000 this is 400, or 350 after an offset
        // of 50 when GetMonoblocco() is not 0.
        if (t == 0 && o) {
            const double h = GetAltezzaTotale(0) * 0.5;
            t = GetValAccessorio(86) == 231 ? recHeight - o->GetNetAltezzaAt(99) - h - 3 * po : recOffsetY - h;
            if (GetMonoblocco() != 0)
                t -= po;
        }
        return t - m_dCadOffsetY;
    }
    if (is("TAMPFILTROREC")) {
        const CFiltriACellaRec *f = filter1();
        // Filter height in metres becomes millimetres, and the excess over the pack's side is
        // projected at 45 degrees. A filter of 0.9 against a side of 800 gives 200 * 0.7071 + 15,
        // about 156.4. Without a filter the height counts as 0.
        return ((f ? f->m_dAltFiltri * 1000 : 0.0) + 100 - GetLato(0)) * 1.4142 * 0.5 + 15;
    }
    if (is("POSXTAMPFILTROOBLIQUO")) {
        if (!filterInside)
            return 0.0;
        return obliqueFilterStartX - T2 * 0.5 - 15;
    }
    // Whatever is not a plate word goes on to the shared lookup with its name unchanged.
    return CRecuperatoreSect::GetParametro(name);
}

bool CRecupStaticoSect::IsLongerThanPanel(int)
{
    COffer *o = m_pOffer;
    // Matters only for a FIANCO unit; the argument is ignored, and a length equal to ALTPANNMAX
    // still fits.
    return o && o->FIANCO && GetLunghezza() > o->GetVariableValue(QStringLiteral("ALTPANNMAX"));
}
