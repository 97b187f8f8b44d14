// The rotary wheel's answers to the casing of its transport module: the named
// values of the stored casing formulas, the wheel module's outer height,
// panel length and blanking length, the profiles it adds to each part of the
// module, the openings and doors it leaves in the walls, and the production
// drawing's records of the wheel (front and side view, partition, built-in
// filters, drip trays, door panel).
//
// Wall codes: 0 the upstream end wall, 2 the downstream one, 1 and 3 the side
// walls, 4 the roof, 5 the floor. The module record's `pezzo` is the part of
// the section it holds, `lunghezza` the x at which the section starts in it,
// `altezza` and `larghezza` the part's height and width (0: not set),
// `pareteAttiva` the walls the part owns, `superiore` the upper part and
// `inUso` whether the section contributes to the part.

#include "sections/recovery/RecupRotativoSect.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "sections/filters/FiltriACellaRec.h"

#include <algorithm>
#include <cmath>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

constexpr int kMixingBox = 6;
constexpr int kJunction = 25;
// The longest section a module part is built in one piece.
constexpr double kOnePieceLength = 2400.0;

// Values of the unit that the wheel's drawing rules name but the unit does not
// keep yet: the shift of a technical compartment on the connection side, the
// half-panel rule and the box profile. Each reads 0 until the unit keeps it.
// (The production layout's shift of the second branch is the unit's.)
constexpr double kCompartmentOffset = 0.0;
constexpr int kHalfPanelRule = 0;
constexpr double kBoxProfile = 0.0;

// The module part's flag and the offset of the dampers on the side walls, in
// the record values the casing division leaves free.
quint8 &moduleFlag(infoPannelliSezione &M) { return M.flag59; }
// A reference is returned, so assigning through wallOffsetX(M) writes into the record itself.
double &wallOffsetX(infoPannelliSezione &M) { return M.valore21; }

// An empty list gives 0, so a damper without stored positions or sizes adds nothing to a sum and
// first() is not called on an empty list.
double firstOf(const QList<double> &list) { return list.isEmpty() ? 0.0 : list.first(); }

// The length of this item runs up the wall: crossing(x, 0, hh) starts at the bottom edge and rises
// by hh.
infoOmega crossing(double x, double y, double length)
{
    infoOmega o;
    o.posXOmega = x;
    o.posYOmega = y;
    o.lunghezza = length;
    o.orizzontale = false;
    return o;
}

// The length here runs along the wall: horizontal(0, netH, L) lies at height netH and spans the
// whole length L.
infoOmega horizontal(double x, double y, double length)
{
    infoOmega o = crossing(x, y, length);
    o.orizzontale = true;
    return o;
}

// An item added to a wall; nothing when the record holds no such wall.
void addTo(infoPannelliSezione &M, int wall, const infoOmega &o)
{
    if (infoPareteSezione *W = M.Parete(wall))
        FindOrAddOmega(*W, o);
}

// Opens the first closed panel of a wall whose sizes are (a, b) either way;
// true when one was opened.
bool openPanel(infoPannelliSezione &M, int wall, double a, double b)
{
    // The caller cannot count on the wall being there: a record without it simply gives false.
    infoPareteSezione *W = M.Parete(wall);
    if (!W)
        return false;
    // Panels already open are passed over, so a second call with the same sizes opens the next
    // matching panel instead of finding the first one again.
    for (svilPann &p : W->pannelli) {
        if (pann::bEmpty(p))
            continue;
        const double sx = pann::lucex(p), sy = pann::lucey(p);
        // The sizes are compared exactly, without a tolerance, so callers must build a and b from
        // the same net sizes as the panels. A panel of 700 by 1000 matches both (1000, 700) and
        // (700, 1000).
        if ((sy == a && sx == b) || (sx == a && sy == b)) {
            pann::bEmpty(p) = true;
            return true;
        }
    }
    return false;
}


} // namespace

// ============================================================================
// named values of the casing formulas
// ============================================================================

double CRecupRotativoSect::GetParametro(const QString &name)
{
    // The fixed names are compared in upper case and so match in any case, while the "ACCRIC" and
    // "ACCR" tests further down look at the name as it was given and are case-sensitive.
    const QString key = name.toUpper();
    const auto is = [&key](const char *n) { return key == QLatin1String(n); };
    COffer *o = m_pOffer;
    // Without a unit both profile sizes count as 0, so the names that need only the wheel's own
    // result can still be answered.
    const double po = o ? o->GetProfileOffset() : 0.0;
    const double peh = o ? o->GetProfileExtraHeight() : 0.0;

    if (is("ISRUOTAORIZ"))
        return IsRuotaOrizzontale() ? 1 : 0;
    // A wheel table row shorter than six sizes has no vertical space: 0.
    if (is("VSPACE"))
        return wheelDims.size() >= 6 ? wheelDims.at(5) : 0.0;
    if (is("BOXPROFILE"))
        return kBoxProfile;
    if (is("SPESSREC"))
        return result.length;
    if (is("ALTRECROT"))
        return result.height;
    if (is("LARGRECROT"))
        return result.width;
    if (is("LATOSELROT"))
        return wheelHeight >= 1 ? wheelHeight : 0;
    // A count below one is answered as 1, so a formula that multiplies or divides by it still
    // describes one wheel.
    if (is("NUMPEZZI"))
        return result.quantity >= 1 ? result.quantity : 1;
    if (is("LENBAC"))
        return GetLenBacinella();
    if (is("NUMBAC")) {
        if (!o)
            return 0.0;
        CBaseSect *d1 = damper1();
        // L is the length the trays must cover: built from the wheel's length when Verticale is
        // set, otherwise the first dimY of the first damper. With neither there are no trays and
        // the answer is 0.
        double L = 0;
        if (o->Verticale)
            L = peh + result.length + 250;
        else if (d1 && !d1->m_serranda.dimY.isEmpty())
            L = d1->m_serranda.dimY.first();
        else
            return 0.0;
        const int depth = o->m_profBacinella;
        // Both limits are raised to at least 1 because they are divisors below.
        const int maxDepth = std::max(o->m_maxProfBacinella, 1);
        const int maxLength = std::max(o->m_maxLenBacinella, 1);
        // Rows by depth times trays by length, each quotient cut to a whole number before use.
        // With depth 600 of at most 800 and L 1200 of at most 1000, this is (0 + 1) * int(1.2 + 1)
        // = 1 * 2 = 2 trays.
        return (depth / maxDepth + 1) * int(L / maxLength + 1);
    }
    if (is("POSREC") || is("TAMPSXROT"))
        return m_dCadOffsetX + GetPosXRuota();
    if (is("POSYREC")) {
        // GetPosYRuota hands this start value back only when there is no unit or FIANCO is set;
        // otherwise it works out its own position and y0 has no effect.
        double y0 = 30;
        if (!o || (!o->Verticale && !o->m_bLivelloSuperiore))
            return GetPosYRuota(y0) - po;
        // drawSide takes precedence while it is set. CalcFlangeConn fills it for the time of the
        // drawing, so the same name can be answered from either source.
        const double s = drawSide > 0 ? drawSide : result.height;
        // The heights are cut to whole numbers before the comparison, so a difference in the
        // fraction alone still counts as equal.
        if (qint16(o->GetAltezzaAt(99)) == qint16(o->GetAltezzaAt(-1)) || o->FIANCO)
            y0 = (GetAltezza() - s) * 0.5 + m_dCadOffsetY;
        else
            y0 = o->GetNetAltezzaAt(99) - s * 0.5 + po + m_dCadOffsetY + 20;
        return GetPosYRuota(y0) - po;
    }
    // What is left to the right of the wheel, after its extent along the section and the left
    // blanking. For a length of 2000, an extent of 400, a left blanking of 700 and a profile
    // offset of 50: 2000 - (400 + 700 - 50) + 50 = 1000.
    if (is("TAMPDXROT")) {
        const double w = IsRuotaOrizzontale() ? result.height : result.length;
        return GetLunghezza() - (w + GetParametro(QStringLiteral("TAMPSXROT")) - po) + po;
    }
    if (is("TAMPINFROT")) {
        // POSYREC already has the profile offset taken off; adding it back and subtracting half of
        // the double panel thickness measures the blanking from the inner face of the panel.
        const double t = o ? o->GetPanelThickness2x(-1) * 0.5 : 0.0;
        return po - t + GetParametro(QStringLiteral("POSYREC"));
    }
    if (is("LENSPAZIODX")) {
        // Accessory 121 with value 316 makes the middle damper count as absent, the same test
        // GetPosXRuota uses, so the free space and the wheel's position agree.
        CBaseSect *d2 = damper2();
        if (!d2 || d2->GetValAccessorio(121) == 316)
            return 0.0;
        return std::max(0.0, d2->m_serranda.dimH);
    }
    // The middle damper answers "ACCRIC...", the exhaust damper every other
    // "ACCR..." word, each as "ACC" and the rest of the name.
    if (name.contains(QLatin1String("ACCRIC"))) {
        // This test must stay ahead of the "ACCR" one, because a name with "ACCRIC" contains
        // "ACCR" too and would otherwise go to the wrong damper. "ACCRICX" is asked here as
        // "ACCX", and "ACCRX" is asked of the exhaust damper as "ACCX".
        CBaseSect *d2 = damper2();
        return d2 ? d2->GetParametro(QStringLiteral("ACC") + name.mid(6)) : 0.0;
    }
    if (name.contains(QLatin1String("ACCR"))) {
        CBaseSect *d3 = damper3();
        return d3 ? d3->GetParametro(QStringLiteral("ACC") + name.mid(4)) : 0.0;
    }
    return CRecuperatoreSect::GetParametro(name);
}

// ============================================================================
// outer height, panel length, blanking length
// ============================================================================

double CRecupRotativoSect::GetOuterHeight()
{
    // With a horizontal rotor in a divided casing this is the height of the upper part; LoadParti
    // gives the lower part H minus this value, so the two add up to H. For H 2000, branch height
    // 950 and double thickness 50 the upper part is 1000 and the lower one 1000.
    COffer *o = m_pOffer;
    if (o && IsRuotaOrizzontale() && GetMonoblocco() == 0)
        return GetAltezza() - (o->GetAltezzaAt(99) + o->GetPanelThickness2x(-1));
    return CRecuperatoreSect::GetOuterHeight();
}

double CRecupRotativoSect::GetPanelLength()
{
    // The whole length is taken because a horizontal rotor's module is not divided along its
    // length: LoadParti declines its parts from 2 upwards.
    if (m_pOffer && IsRuotaOrizzontale() && GetMonoblocco() == 0)
        return GetLunghezza();
    return CRecuperatoreSect::GetPanelLength();
}

double CRecupRotativoSect::CalcTamponamento()
{
    CBaseSect *d2 = damper2();
    const double h2 = d2 ? d2->m_serranda.dimH : 0.0;
    const double f = m_nLenFlangia;
    const bool last = IsModuleLast(false);
    double r = GetLunghezza() - h2 - f;
    // Without a unit the construction type reads 0, which is treated like every type other than 1.
    const int tipo = m_pOffer ? m_pOffer->m_tipoCostruzione : 0;
    // The profile offset comes off in exactly one of two cases: the last module when the type is
    // not 1, or a module that is not last when it is 1. For length 1500, damper 300, flange 30 and
    // offset 50 the result is 1120 in those cases and 1170 otherwise.
    if ((last && tipo != 1) || (!last && tipo == 1))
        r -= m_pOffer ? m_pOffer->GetProfileOffset() : 0;
    return r;
}

// ============================================================================
// the wheel's place in its module
// ============================================================================

double CRecupRotativoSect::GetPosXRuota()
{
    COffer *o = m_pOffer;
    const double L = GetLunghezza();
    const double po = o ? o->GetProfileOffset() : 0.0;
    double x = 0;
    // A horizontal rotor lies flat, so its extent along the section is result.height; an upright
    // wheel takes up result.length there.
    if (IsRuotaOrizzontale()) {
        x = (L - result.height) * 0.5;
    } else {
        CBaseSect *d2 = damper2();
        // Without a middle damper the wheel is centred in the section; with one it is centred in
        // the length the damper leaves, less 50. For L 1200, wheel 400 and offset 50 this gives
        // 450 without a damper and 250 with one of 300.
        if (!d2 || d2->GetValAccessorio(121) == 316)
            x = (L - result.length) * 0.5 + po;
        else
            x = (L - d2->m_serranda.dimH - result.length) * 0.5 + po - 50;
    }
    // The shift applies only while the rule constant is 1; at its present value of 0 the position
    // stays as computed.
    if (kHalfPanelRule == 1)
        x += 20;
    return x;
}

double CRecupRotativoSect::GetPosYRuota(double y)
{
    // The argument matters only in this branch. In the others the height follows from the unit and
    // the wheel, whatever the caller passed.
    COffer *o = m_pOffer;
    if (!o || o->FIANCO)
        return y;
    const double d = drawSide > 0 ? drawSide : result.height;
    // Tested before the branch heights are compared, since a horizontal rotor stands at a fixed
    // distance from the drawing offset and is not centred.
    if (IsRuotaOrizzontale())
        return m_dCadOffsetY + 30;
    // With unequal branches the wheel is centred on the line one profile offset above the net
    // height at 99, not on the middle of the casing. Net height 900, side 1000, offset 50 and no
    // drawing offset give 900 - 500 + 50 = 450; equal branches in a casing of 2000 give 500.
    if (o->GetAltezzaAt(99) != o->GetAltezzaAt(-1))
        return o->GetNetAltezzaAt(99) - d * 0.5 + o->GetProfileOffset() + m_dCadOffsetY;
    return (GetAltezza() - d) * 0.5 + m_dCadOffsetY;
}

double CRecupRotativoSect::GetPartitionY()
{
    // CalcFlangeConn draws the partition at this height. Net height 900, profile offset 50 and
    // extra height 20 give 970.
    COffer *o = m_pOffer;
    if (!o)
        return 0.0;
    return o->GetNetAltezzaAt(99) + o->GetProfileOffset() + o->GetProfileExtraHeight();
}

// ============================================================================
// the profiles of each part of the wheel module
// ============================================================================

void CRecupRotativoSect::LoadParti(infoPannelliSezione &M)
{
    // Works in order: decide whether the part exists, reset the shared door and filter-box sizes,
    // set the part's size and walls, then add profiles. The door and filter-box sizes are members
    // of the section, not of the record, so CalcGeometry uses whatever the latest LoadParti call
    // left in them.
    COffer *o = m_pOffer;
    // 1.
    if (!o || !IsCalcolata())
        return;
    const double L = GetLunghezza(), H = GetAltezza();
    const double ob = o->GetOuterBaseAt(m_nPosizione);
    const int mono = GetMonoblocco();
    const bool horiz = IsRuotaOrizzontale();
    const bool V = o->Verticale, fianco = o->FIANCO != 0, onTop = o->m_bLivelloSuperiore;
    const double po = o->GetProfileOffset(), peh = o->GetProfileExtraHeight();
    const double alt = o->m_altMonoblocco;
    const int tipo = o->m_tipoCostruzione;
    // The walls along which the casing is cut: roof and floor for branches one above the other,
    // the two side walls when FIANCO is set.
    const int wC = fianco ? 1 : 4, wD = fianco ? 3 : 5;
    // The side wall that carries the separating profiles follows the unit's inspection side: wall
    // 1 for side 1, wall 3 for any other value.
    const int plug = o->latoispezione == 1 ? 1 : 3;
    const double netB = o->GetNetBaseAt(99), netH = o->GetNetAltezzaAt(99);
    const int part = M.pezzo;
    // The first and last section indices of the unit's rows (-1: none).
    const int MLS = o->MandataLowerStart, MTS = o->MandataTopStart, MTE = o->MandataTopEnd;
    const int RTS = o->RipresaTopStart;
    CBaseSect *d1 = damper1(), *d3 = damper3();
    // A missing damper answers -1, so a test such as "not 485" is also true without a damper; the
    // code behind such a test has to check the pointer itself.
    const auto acc = [](CBaseSect *d, int id) { return d ? d->GetValAccessorio(id) : -1; };
    // The damper profiles of one damper on a wall at a height; a damper
    // without positions has nowhere to stand and is skipped.
    const auto damperRoutine = [&](CBaseSect *d, int wall, double y) {
        if (!d || d->m_serranda.posY.isEmpty() || !M.Parete(wall))
            return;
        CalcOmegaSerrande(M, d->m_serranda, wall, d, y, 0);
    };
    const auto damperAt = [&](CBaseSect *d, int wall) {
        if (d && !d->m_serranda.posY.isEmpty())
            damperRoutine(d, wall, d->m_serranda.posY.first());
    };
    const auto panelRoutine = [&](CBaseSect *d, int wall, int offset) {
        if (!d || d->m_serranda.posY.isEmpty() || !M.Parete(wall))
            return;
        CalcOmegaPannelli(M, wall, d->m_serranda, offset, d, true);
    };
    const auto mixingAt = [&](int index) {
        // Row indices may be -1, and MTE - 1 may then be -2; both are stopped here and give null
        // instead of being used as a section index.
        CBaseSect *s = index >= 0 ? o->GetSezione(index) : nullptr;
        return s && s->m_nTipo == kMixingBox ? s : nullptr;
    };

    // 2.
    bool decline = false;
    // With Verticale set there are at most two parts, and the second exists only when
    // GetMonoblocco() is 0.
    if (V) {
        decline = part >= 2 || (part == 1 && mono != 0);
    } else if (tipo == 1) {
        // Construction type 1 keeps everything in part 0.
        decline = part > 0;
    } else if (kOnePieceLength >= L) {
        // Up to 2400 long there are no rear parts. Part 1 is dropped too when the height fits one
        // casing, unless a horizontal rotor is divided: L 2000, H 1800, limit 2200 and an upright
        // wheel leave part 0 alone.
        decline = part >= 2 || (part == 1 && alt >= H && (mono != 0 || !horiz));
    } else {
        // A longer module may have all its parts with an upright wheel, but only parts 0 and 1
        // with a horizontal rotor.
        decline = horiz && part >= 2;
    }
    if (decline) {
        // Declining touches nothing but this flag, so the door and filter-box sizes set by an
        // earlier part stay as they were.
        M.inUso = 0;
        return;
    }
    // 3.
    wheelFrameFlag = horiz && mono == 0 ? 0 : 1;
    // Part 0 starts a new calculation and must therefore be loaded before part 1: loaded
    // afterwards, it would wipe the filter box and door that a divided horizontal rotor sets
    // there.
    if (part == 0) {
        filterBoxLength = filterBoxHeight = 0;
        m_dLargPorta = AdjustForNeighbour(0);
        m_dAltPorta = 0;
    }
    M.inUso = 1;
    // 4.
    if (wheelHeight > o->GetBaseSect(99) && !fianco) {
        // The second size leaves at least a minimum panel between each side and the cross profile
        // of step 7. With branch 1000, minimum panel 100 and extra height 20 it is 1240, and step
        // 7 puts its first profile at 120 - 20 = 100.
        M.larghezza = std::max(opt("DIFFRECROT") + wheelHeight, 2 * o->m_pannMinimo + netB + 2 * peh);
        o->m_lunghezzeRecuperatore[0] = M.larghezza;
    } else {
        o->m_lunghezzeRecuperatore[0] = netB;
    }

    // The horizontal rotor's separating items on the plug wall, and its filter box.
    const auto rotorItems = [&](double yB, double height) {
        // yB is the height of the separation above the rotor, measured from the bottom of the part
        // being loaded, which is why the two callers compute it differently.
        addTo(M, plug, horizontal(0, yB, L));
        m_dLargPorta = L;
        // The upright stands in the middle of the length and runs from above the separation to the
        // roof profile. For L 1500, extra height 20, yB 1200, height 2000 and offset 50 it is at x
        // 740 with length 1900 - 1220 = 680.
        const infoOmega C = crossing((L - peh) * 0.5, yB + peh, height - 2 * po - (yB + peh));
        addTo(M, plug, C);
        // Only accessory 197 with value 525 gives a filter box, the space to the right of the
        // upright. Its sizes, above 0, are what makes CalcGeometry run the doors a second time.
        if (GetValAccessorio(197) == 525) {
            filterBoxLength = L - C.posXOmega - peh;
            filterBoxHeight = C.lunghezza;
        }
    };
    const auto roofDampers = [&]() {
        if (acc(d1, 182) != 485)
            damperAt(d1, 4);
        // The exhaust damper is placed behind the first one on the roof: a position of 50, a first
        // damper of 400 and an extra height of 20 put it at 470. Without a first damper its size
        // counts as 0.
        if (acc(d3, 182) != 485 && d3 && !d3->m_serranda.posY.isEmpty())
            damperRoutine(d3, 4, d3->m_serranda.posY.first() + firstOf(d1 ? d1->m_serranda.dimY : QList<double>()) + peh);
    };

    if (!V) {
        // 5.
        if (part == 0) {
            // Above the one-piece height the part becomes the lower half and gives up the roof;
            // part 1 correspondingly gives up the floor.
            if (H > alt) {
                M.altezza = H - GetOuterHeight();
                M.pareteAttiva[4] = 0;
            } else if (kOnePieceLength >= L && IsIspezione(0)) {
                // In a casing of one piece the partition needs a profile of its own on the
                // inspection wall, as there is no joint between two parts at that height.
                addTo(M, plug, horizontal(0, netH, L));
            }
            if (kOnePieceLength < L) {
                M.pareteAttiva[5] = 0;
                M.lunghezza = GetPanelLength() - po;
            }
            if (onTop) {
                if (MLS == -1 || mono != 0) {
                    if (acc(d3, 182) == 485 && acc(d1, 182) == 485) {
                        CBaseSect *box = mixingAt(MTS);
                        const bool joined = MTE == MTS + 1 && box && box->m_nPosizione == MTE;
                        if (mono != 0 && ((MLS > -1 && MTS == -1 && !fianco) || joined))
                            M.pareteAttiva[0] = 1;
                    } else {
                        M.pareteAttiva[0] = 1;
                        // Side-by-side branches are separated by an upright in the middle of the
                        // front wall, its position cut to a whole number. A total outer base of
                        // 2100, offset 50 and extra height 20 give (2100 - 100 - 20) / 2 = 990, so
                        // the profile covers 990 to 1010.
                        if (fianco)
                            addTo(M, 0, crossing(int((o->GetTotalOuterBase() - 2 * po - peh) / 2), 0, netH));
                    }
                }
                // With no lower supply row in front, the exhaust damper stands on the front wall,
                // or as panels on side wall 3 when accessory 226 is 639. The first damper is
                // handled the same way below, with wall 1.
                if (MLS == -1 && acc(d3, 182) != 485) {
                    if (acc(d3, 226) == 639)
                        panelRoutine(d3, 3, 0);
                    else
                        damperAt(d3, 0);
                }
                if (mono != 0) {
                    // Reads the front-wall flag as it stands after the steps above, so this must
                    // come after them; a wall the part does not own gets no partition profile.
                    if (M.pareteAttiva[0] && MLS > -1 && !fianco)
                        addTo(M, 0, horizontal(0, netH, ob - 2 * po));
                    if (MTS == -1) {
                        if (acc(d1, 226) == 639)
                            panelRoutine(d1, 1, 0);
                        else
                            damperAt(d1, 0);
                    }
                }
            }
            if (horiz) {
                // Either the casing is divided, and the rotor's items belong to part 1, or
                // construction type 1 leaves the size and walls untouched.
                if (mono == 0 || tipo == 1) {
                    if (tipo != 1) {
                        M.altezza = H - GetOuterHeight();
                        M.pareteAttiva[4] = 0;
                    }
                } else {
                    M.pareteAttiva[0] = M.pareteAttiva[2] = 1;
                    const infoOmega A = horizontal(0, netH, ob - 2 * po);
                    addTo(M, 0, A);
                    addTo(M, 2, A);
                    if (!IsIspezione(0))
                        addTo(M, plug, horizontal(0, netH, L));
                    // y1 is the gap kept both below and above the rotor. A POSYREC of -20, offset
                    // 50 and extra height 20 give -20 + 100 - 20 = 60.
                    const double y1 = GetParametro(QStringLiteral("POSYREC")) + 2 * po - peh;
                    // The separation lies above the partition, the rotor and its two gaps: 900 + 2
                    // * 60 + 400 + 20 = 1440 for a branch of 900 and a rotor of 400.
                    const double yB = netH + 2 * y1 + result.length + peh;
                    rotorItems(yB, H);
                    // The door covers the rotor and its two gaps, from above the partition up to
                    // the separation: 1440 - 900 - 20 = 520, which is 400 + 2 * 60.
                    m_dAltPorta = yB - netH - peh;
                    roofDampers();
                }
            }
        } else if (part == 1) {
            if (H > alt) {
                M.altezza = GetOuterHeight();
                moduleFlag(M) = 1;
            }
            M.pareteAttiva[5] = 0;
            M.lunghezza = GetPanelLength();
            // With no supply row on top the front wall belongs to this part and carries the first
            // damper; behind a lone mixing box the part owns the wall without adding a damper.
            if (onTop && MTS == -1) {
                M.pareteAttiva[0] = 1;
                damperAt(d1, 0);
            } else if (mixingAt(MTE - 1) && onTop && MTS != -1 && MTS == MTE - 1) {
                M.pareteAttiva[0] = 1;
            }
            if (horiz) {
                M.altezza = GetOuterHeight();
                moduleFlag(M) = 1;
                M.pareteAttiva[0] = M.pareteAttiva[2] = 1;
                const double y1 = GetParametro(QStringLiteral("POSYREC")) + 2 * po - peh;
                // Heights are counted from the bottom of this upper part, so the lower branch and
                // its partition do not enter the sum, unlike in the one-piece case.
                const double y = result.length + 2 * y1;
                rotorItems(y, M.altezza);
                m_dAltPorta = y;
                // The roof dampers are placed with the record's start at 0; the kept value is put
                // back afterwards so that the change does not outlast this step.
                const double keep = M.lunghezza;
                M.lunghezza = 0;
                roofDampers();
                M.lunghezza = keep;
            }
        } else if (part == 2) {
            M.superiore = 1;
            moduleFlag(M) = 1;
            if (fiancoCalc) {
                M.larghezza = netB;
                M.altezza = H;
            } else {
                M.altezza = GetOuterHeight();
            }
            M.pareteAttiva[wD] = 0;
            // The rear wall is owned only when an upper return row exists.
            M.pareteAttiva[2] = RTS != -1 ? 1 : 0;
            // The rear parts take the length the front parts leave, less two profile offsets: 3000
            // - 1800 - 100 = 1100.
            M.lunghezza = L - GetPanelLength() - 2 * po;
        } else {
            M.pareteAttiva[wC] = 0;
            M.pareteAttiva[2] = 0;
            M.lunghezza = L - GetPanelLength() - 2 * po;
            M.altezza = H - GetOuterHeight();
        }
    } else {
        // 6.
        M.pareteAttiva[0] = 1;
        M.pareteAttiva[2] = 0;
        if (part == 0) {
            wallOffsetX(M) = 0;
            // The widened module counts if step 4 set a width, otherwise the branch; the partition
            // profile is added only where the front wall is wider than the first damper.
            const double w = M.larghezza > 0 ? M.larghezza : netB;
            if (mono != 0 && d1 && w > d1->m_serranda.dimB)
                addTo(M, 0, horizontal(0, netH, w));
            damperAt(d3, 0);
            if (mono != 0) {
                // Both dampers share this part, so the first one's panels are raised above the
                // partition, by a whole number.
                panelRoutine(d1, 1, int(netH + peh));
            } else {
                M.altezza = H - GetOuterHeight();
                M.pareteAttiva[4] = 0;
            }
        } else {
            M.superiore = 1;
            moduleFlag(M) = 1;
            damperAt(d1, 0);
            M.altezza = GetOuterHeight();
            M.lunghezza = L;
            M.pareteAttiva[5] = 0;
        }
    }

    // 7. The cross profiles of a module wider than the branch.
    if (M.larghezza > netB) {
        // Both end walls are switched on whatever the steps before decided, since the profiles of
        // a widened module stand on them. This step therefore has to follow steps 5 and 6.
        M.pareteAttiva[0] = M.pareteAttiva[2] = 1;
        // Uses the height of the part where one was set above, and the full section height
        // otherwise, less a profile offset at top and bottom.
        const double hh = (M.altezza != 0 ? M.altezza : H) - 2 * po;
        // The two uprights frame the branch opening. For a width of 1240, branch 1000 and extra
        // height 20 they stand at 100 and 1120, which leaves exactly 1000 between them.
        const double x1 = (M.larghezza - netB) * 0.5 - peh;
        const double x2 = (M.larghezza - netB) * 0.5 + netB;
        for (double x : {x1, x2}) {
            addTo(M, 2, crossing(x, 0, hh));
            if (!V)
                addTo(M, 0, crossing(x, 0, hh));
        }
    }

    // 8.
    if (part == 0) {
        // The base class runs last and for part 0 only, when the record already has its sizes,
        // walls and profiles.
        CBaseSect::LoadParti(M);
        m_bConPorta = 1;
        if (V) {
            CFiltriACellaRec *f = filter1();
            f->horizontalLength = d3 ? d3->m_serranda.dimH : 0.0;
            f->filterOffsetZ = 0;
            // Unless disposizione is 1, the filter is moved by a quarter of the height it leaves
            // free. The filter height is scaled by 1000 to match the other sizes: (900 - 0.6 *
            // 1000) * 0.25 = 75.
            if (d3 && d3->m_serranda.disposizione != 1)
                f->filterOffsetZ = (o->GetNetAltezzaAt(m_nPosizione) - f->m_dAltFiltri * 1000) * 0.25;
        }
    }
}

// ============================================================================
// openings and doors of the wheel module
// ============================================================================

void CRecupRotativoSect::CalcGeometry(infoPannelliSezione &M)
{
    // Expects LoadParti to have run for the same part: it reads the width, the active walls and
    // the filter-box sizes set there.
    COffer *o = m_pOffer;
    if (!o)
        return;
    const double H = GetAltezza();
    const int mono = GetMonoblocco();
    const bool horiz = IsRuotaOrizzontale();
    const bool V = o->Verticale, onTop = o->m_bLivelloSuperiore;
    const double po = o->GetProfileOffset();
    const double netB = o->GetNetBaseAt(99), netH = o->GetNetAltezzaAt(99);
    CBaseSect *next = o->FindSezioneAfter(m_nPosizione, 1);
    const int div = GetTipoDivisioneRec();
    const bool tall = H > o->m_altMonoblocco;
    const int MLS = o->MandataLowerStart, MTS = o->MandataTopStart;

    // 1.
    if (M.pezzo == 0) {
        // Applies to part 0 of a one-piece module with division 2, of any module with division 0,
        // and of a divided tall module that a junction follows.
        if ((div == 2 && !tall) || div == 0 || (div != 0 && tall && next && next->m_nTipo == kJunction)) {
            // In a tall module this opening is left to the upper part, which adds it in the branch
            // below.
            if (!tall)
                AddDamperOpeningStacked(M, 1);
            AddDamperOpeningStacked(M, 3);
        }
    } else {
        AddDamperOpeningStacked(M, 1);
        // LoadParti puts both roof dampers of a divided horizontal rotor on the upper part, so
        // both openings are made there.
        if (horiz && mono == 0)
            AddDamperOpeningStacked(M, 3);
    }
    // 2. The end-wall panels facing the branch of a wide module.
    if (M.larghezza > netB) {
        for (int i = 0; i < 2; ++i) {
            for (int wall : {0, 2}) {
                // With Verticale set, LoadParti adds no cross profiles to the front wall, so there
                // is no branch-sized panel to look for.
                if (wall == 0 && V)
                    continue;
                double h = netH;
                // Decides whether the first pass looks for one panel over the full inner height.
                // With H 2000, offset 50, branch 1000 by 900 and GetMonoblocco() not 0, the passes
                // look for 1000 by 1900 and then 1000 by 950.
                const bool whole = wall == 0 ? onTop : (V || onTop);
                if (mono != 0 && i == 0 && whole)
                    h = H - 2 * po;
                if (i == 1)
                    h = netH + po;
                openPanel(M, wall, netB, h);
            }
        }
    }
    // 3. The doors; a horizontal rotor's filter box gets its own.
    CBaseSect::CalcGeometry(M);
    // The base class takes the door size from the two members, so the filter box's sizes are put
    // there for a second run.
    if (filterBoxLength > 0 && filterBoxHeight > 0) {
        const double keepLength = m_dLargPorta, keepHeight = m_dAltPorta;
        m_dLargPorta = filterBoxLength;
        m_dAltPorta = filterBoxHeight;
        CBaseSect::CalcGeometry(M);
        // The sizes must be put back, or the next part would get the filter box's door in place of
        // the wheel's.
        m_dLargPorta = keepLength;
        m_dAltPorta = keepHeight;
    }
    // 4. The front wall.
    if (!V && M.pareteAttiva[0]) {
        if (M.pezzo == 0 && (MLS == -1 || mono != 0))
            openPanel(M, 0, netB, netH);
        // The panel toward the upper supply row has the net sizes at -1. It lies in part 1 of a
        // divided module and in part 0 of a one-piece module.
        if (((M.pezzo == 0 && mono != 0) || M.pezzo == 1) && MTS > -1)
            openPanel(M, 0, o->GetNetBaseAt(-1), o->GetNetAltezzaAt(-1));
    }
    // 5. The rear wall.
    if (horiz && M.pezzo == 0 && mono != 0 && M.pareteAttiva[2])
        openPanel(M, 2, netB, netH);
}

// ============================================================================
// the production drawing of the wheel module
// ============================================================================

void CRecupRotativoSect::CalcFlangeConn(infoPannelliSezione &M)
{
    COffer *o = m_pOffer;
    if (!o)
        return;
    // 1.-3.
    if (M.pezzo == 0)
        m_adSerrandeCad[0] = m_adSerrandeCad[1] = 0;
    // Remembers the value the earlier parts reached. After AddDampersCad the larger one is kept,
    // so 300 from before survives a later 250.
    const double k = m_adSerrandeCad[1];
    if (M.pezzo == 1) {
        m_adSerrandeCad[1] = 0;
        AddDampersCad(M);
        m_adSerrandeCad[1] = std::max(m_adSerrandeCad[1], k);
        return;
    }
    // Rear parts add nothing to the drawing here.
    if (M.pezzo >= 2)
        return;
    AddDampersCad(M);
    m_adSerrandeCad[1] = std::max(m_adSerrandeCad[1], k);

    // 4.
    bool filled = false;
    // Missing drawing sizes are filled from the calculated result for the time of this drawing,
    // because GetPosYRuota and the named values read drawSide as well.
    if (drawDepth == 0) {
        drawDepth = result.length;
        filled = true;
    }
    if (drawSide == 0) {
        drawSide = result.height;
        filled = true;
    }
    const double w = wheelHeightCopy > 0 ? wheelHeightCopy : drawSide;
    const double e = drawDepth;
    const double L = GetLunghezza(), H = GetAltezza();
    const double po = o->GetProfileOffset();
    const double t = o->GetPanelThickness2x(-1) / 2;
    const int pos = m_nPosizione;
    // At least one wheel is drawn; n is also a divisor in the horizontal case.
    const int n = std::max<int>(1, result.quantity);
    CArrayCad &cad = M.oggettiCad;

    // 5.
    infoOggettiCad W;
    W.vista = 1;
    W.tipo = 2;
    W.posSezione = qint16(pos);
    // Starts from a copy of W so that the section's position is carried over, and then replaces
    // type, view and coordinates. Call it after W has been set up.
    const auto line = [&](int view, double x1, double y1, double x2, double y2) {
        infoOggettiCad P = W;
        P.tipo = 1;
        P.vista = qint16(view);
        P.x1 = x1;
        P.y1 = y1;
        P.x2 = x2;
        P.y2 = y2;
        return P;
    };

    if (!IsRuotaOrizzontale()) {
        // 6.1
        const bool fianco = o->FIANCO != 0;
        W.x1 = M.lunghezza + GetPosXRuota() + m_dCadOffsetX;
        // In a rectangle x2 is the width while y2 is a coordinate; in a line both are coordinates.
        // The same holds for the rotor rectangles further down.
        W.x2 = e;
        double y0 = (H - w) * 0.5 + m_dCadOffsetY;
        if (o->GetAltezzaAt(99) != o->GetAltezzaAt(-1) && !fianco)
            y0 = o->GetNetAltezzaAt(99) - w * 0.5 + po + m_dCadOffsetY + 20;
        W.y1 = GetPosYRuota(y0);
        W.y2 = W.y1 + w;
        cad.AddOggetto(W);
        // Side-by-side branches show the wheel a second time, moved by the unit's offset of the
        // second branch.
        if (fianco) {
            infoOggettiCad copy = W;
            copy.y1 += o->m_secondBranchOffset;
            copy.y2 += o->m_secondBranchOffset;
            cad.AddOggetto(copy);
        }
        // 6.2 Above the wheel.
        if (!fianco)
            cad.AddOggetto(line(1, W.x1, W.y2, W.x1, H - t));
        // The dimension stands 150 to the right of the wheel's edge and is added for side-by-side
        // branches too, where the blanking line itself is left out.
        cad.AddQuota(W.x1 + 150, W.y2, H - t, 0.0, 1, pos, 0.0, QStringLiteral("QUOTEESECUTIVO"), -1);
        if (!fianco)
            cad.AddOggetto(line(1, W.x1 + e, W.y2, W.x1 + e, H - t));
        // 6.3 Below it.
        cad.AddOggetto(line(1, W.x1, t, W.x1, W.y1));
        cad.AddQuota(W.x1 + 150, t, W.y1, 0.0, 1, pos, 0.0, QStringLiteral("QUOTEESECUTIVO"), -1);
        cad.AddOggetto(line(1, W.x1 + e, t, W.x1 + e, W.y1));
        // 6.4 The partition between the branches.
        const double yp = GetPartitionY();
        if (!fianco) {
            // The partition is interrupted by the wheel: one line runs up to its left edge, the
            // other starts at its right edge.
            cad.AddOggetto(line(1, M.lunghezza + po, yp, W.x1, yp));
            cad.AddOggetto(line(1, W.x1 + e, yp, M.lunghezza + po + L, yp));
        }
        // 6.5 The side view: the n wheels one above the other, centred.
        double S = o->GetBaseSect(99);
        // The width set by LoadParti takes precedence, then the total outer base for side-by-side
        // branches, then the section's own base.
        if (M.larghezza > 0)
            S = M.larghezza + 2 * po - 2 * t;
        else if (fianco)
            S = o->GetTotalOuterBase() - 2 * t;
        infoOggettiCad side = W;
        side.vista = 4;
        // Centres the stack and starts from its upper edge. For S 2000, two wheels of 800 and t 25
        // the top is 200 + 25 + 1600 = 1825; the wheels cover 1825 to 1025 and 1025 to 225.
        double top = (S - n * w) * 0.5 + t + n * w;
        double lowest = top;
        for (int i = 0; i < n; ++i) {
            side.y2 = top - i * w;
            side.y1 = side.y2 - w;
            lowest = side.y1;
            cad.AddOggetto(side);
        }
        // Closes the space above and below the stack at both faces of the wheel. In the same
        // example the lines run from 1825 to 2025 and from 25 to 225, 200 on either side.
        for (double x : {W.x1, W.x1 + e}) {
            cad.AddOggetto(line(4, x, top, x, S + t));
            cad.AddOggetto(line(4, x, t, x, lowest));
        }
    } else {
        // 7.1
        W.x1 = M.lunghezza + GetPosXRuota() + m_dCadOffsetX + po;
        W.x2 = drawSide;
        const double yb = GetPosYRuota(30);
        W.y1 = o->GetNetAltezzaAt(pos) + 2 * po + yb + m_dCadOffsetY;
        W.y2 = W.y1 + e;
        cad.AddOggetto(W);
        // The same rectangle is added to view 3 as well, and the centre lines are drawn in both
        // views.
        infoOggettiCad W3 = W;
        W3.vista = 3;
        cad.AddOggetto(W3);
        // 7.2 The centre line.
        const double xc = W.x1 + drawSide * 0.5;
        cad.AddOggetto(line(1, xc, W.y2, xc, H - po));
        cad.AddOggetto(line(3, xc, W.y2, xc, H - po));
        cad.AddOggetto(line(3, xc, po, xc, W.y1));
        cad.AddOggetto(line(1, xc, po, xc, W.y1));
        // 7.3 The side view.
        const double nb = o->GetNetBaseAt(pos);
        const double end = nb + 2 * po - t;
        cad.AddOggetto(line(4, xc, t, xc, end));
        double shift = 0;
        // Unless GetMonoblocco() is 1, the rotor in the side view is moved to the second branch
        // and gets a second centre line there.
        if (GetMonoblocco() != 1) {
            shift = o->m_secondBranchOffset + (o->VanoTecnico != 0 && o->IsLatoAttacchi(0) ? kCompartmentOffset : 0.0);
            cad.AddOggetto(line(4, xc, end + shift - w, xc, end + shift));
        }
        // 7.4 The rotor circle and its frame; a second pair for more wheels.
        const double r = wheelHeight > 0 ? wheelHeight : result.diameter;
        // Centre of the first wheel when n share the net width evenly. For width 1800, two wheels,
        // offset 50 and no shift it is 450 + 50 = 500; a step of 900 puts the second at 1400.
        const double yc = nb * 0.5 / n + po + shift;
        const double step = wheelHeight > 0 ? wheelHeight : drawSide;
        // Two circles at most are drawn, even for a larger number of wheels.
        for (int i = 0; i < (n > 1 ? 2 : 1); ++i) {
            const double y = yc + i * step;
            infoOggettiCad circle = W;
            circle.tipo = 3;
            circle.vista = 4;
            circle.x1 = xc;
            circle.y1 = y;
            // The circle is given by its centre and a point on its rim at the same height, hence
            // half the diameter.
            circle.x2 = xc + r * 0.5;
            circle.y2 = y;
            cad.AddOggetto(circle);
            infoOggettiCad frame = W;
            frame.tipo = 2;
            frame.vista = 4;
            frame.x1 = W.x1;
            frame.x2 = drawSide;
            frame.y1 = y - drawSide * 0.5;
            frame.y2 = y + drawSide * 0.5;
            cad.AddOggetto(frame);
        }
        // 7.5
        const double yd = o->GetNetAltezzaAt(pos) + 2 * po + yb;
        // One entry covers the space left of the rotor, the next the space right of it up to the
        // end of the section.
        cad.AddFlangia(yd, M.lunghezza + po, W.x1, 0.0, -1, 1, 0.0, QString(), -1);
        cad.AddFlangia(yd, W.x1 + drawSide, L + M.lunghezza + po, 0.0, -1, 1, 0.0, QString(), -1);
    }

    // 8.-10.
    AddFiltersCad(M);
    // A position of -1 means that there are no drip trays to draw.
    if (GetPosXBacinella() != -1)
        DrawBacinelle(M, 0.0, this);
    if (o->m_bPortePannelli && GetFiltroRecupero1())
        CalcDoorPanel(M, 0, -2, 0, 0);
    // Filters, trays and door panel are drawn before this reset, as they may still ask for the
    // wheel's position. Cleared sizes let the next drawing take a new result.
    if (filled)
        drawDepth = drawSide = 0;
}

// ============================================================================
// the built-in filters in the drawing
// ============================================================================

void CRecupRotativoSect::AddFiltersCad(infoPannelliSezione &M)
{
    COffer *o = m_pOffer;
    if (!o)
        return;
    const double H = GetAltezza();
    const double po = o->GetProfileOffset();
    CFiltriACellaRec *f1 = filter1();
    CFiltriACellaRec *f2 = filter2();
    CBaseSect *d1 = damper1(), *d3 = damper3();
    // Without an exhaust damper a default record stands in, so the formulas below need no test for
    // null.
    const infoSerranda s3 = d3 ? d3->m_serranda : infoSerranda();
    const bool caseA = IsRuotaOrizzontale() && !o->Verticale && !o->m_bLivelloSuperiore;
    double m = 0;
    if (caseA) {
        f1->filterPosX = s3.dwgX1 - po;
        f1->horizontalLength = s3.dimH;
        f1->ISFILTROORIZ = 1;
        // The cell filter's allowance over a horizontal bank is 30 mm.
        f1->filterPosY = (H - po) - 30;
        // The height above was counted from the bottom of the module; for the upper part the
        // height of the part below is taken off. With H 2000 and offset 50, 1920 becomes 920 in a
        // part 1000 high.
        if (M.pezzo == 1)
            f1->filterPosY -= H - M.altezza;
    } else {
        f1->ISFILTROORIZ = 0;
        const double b = f1->m_dAltFiltri * 1000;
        const double nh = o->GetNetAltezzaAt(m_nPosizione);
        // The filter height b cancels out, so the result centres the damper in the branch: dwgY1
        // 500, nh 900, dimH 600 and offset 50 give 250 for any b.
        f1->filterPosY = s3.dwgY1 - (nh - b) * 0.5 - 2 * po - (b - s3.dimH) * 0.5;
        f1->drawPos2 = o->FIANCO ? (nh - b) * 0.5 + po : -1;
        f1->filterPosX = 0;
        m = po + 70;
    }
    f1->hookLength = m;
    f1->filterShift = 0;
    f1->branchShiftFlag = 0;
    f1->branchShift = 0;
    // PlaceFilter reads ISFILTROORIZ, so the flag has to be set before this call.
    PlaceFilter(f1);
    f2->ISFILTROORIZ = caseA ? 1 : 0;
    if (caseA) {
        f2->horizontalLength = d1 ? d1->m_serranda.dimH : 0.0;
        f2->filterPosX = 0;
    }
    f2->filterShift = 0;
    f2->branchShiftFlag = 0;
    f2->branchShift = 0;
    if (CBaseSect *f = GetFiltroRecupero1())
        f->CalcFlangeConn(M);
}

void CRecupRotativoSect::PlaceFilter(CFiltriACellaRec *f)
{
    // The positions are set in three passes, and the later ones overwrite the earlier: the general
    // case, a horizontal filter, then the option that treats this filter like the others.
    COffer *o = m_pOffer;
    if (!o || !f)
        return;
    const double b = f->m_dAltFiltri * 1000;
    const double H = GetAltezza(), L = GetLunghezza();
    const double po = o->GetProfileOffset(), pe = o->GetProfileExtraHeight();
    const double nh99 = o->GetNetAltezzaAt(99);
    const double alt = o->m_altMonoblocco;
    CBaseSect *d1 = damper1(), *d3 = damper3();
    const infoSerranda s3 = d3 ? d3->m_serranda : infoSerranda();
    const double posY3 = firstOf(s3.posY);
    const double dimY1 = d1 ? firstOf(d1->m_serranda.dimY) : 0.0;
    const int acc182 = d3 ? d3->GetValAccessorio(182) : -1;
    // 1. (The damper records keep no mounting flag yet: the filter is not shifted.)
    // 2.
    const double h2 = o->GetPanelThickness2x(-1) * 0.5;
    // drawPos4 and drawPos5 bound the space for the filter; here they run from the inner face of
    // the panel to the top of the branch.
    f->drawPos4 = h2;
    f->drawPos5 = nh99 + po;
    if (alt >= H || s3.disposizione == 1)
        f->drawPos2 = nh99 + po - 20 - b + pe;
    else
        f->drawPos2 = (s3.dimH - b) * 0.5 + po + posY3;
    // 3.
    if (f->ISFILTROORIZ) {
        // A horizontal bank lies in the right half of the section, so the bounds now run along the
        // length.
        f->drawPos4 = L * 0.5 + po;
        f->drawPos5 = L + 2 * po - h2;
        f->drawPos1 = (s3.dimH - b) * 0.5 + po + pe + dimY1 + posY3;
        // A filter that would pass the far bound is centred between the two instead. With bounds
        // 800 and 1575 and b 600, a start of 1100 would end at 1700, so it becomes 87.5 + 800 =
        // 887.5.
        if (f->drawPos1 + b > f->drawPos5)
            f->drawPos1 = (f->drawPos5 - f->drawPos4 - b) * 0.5 + f->drawPos4;
        // Hung below the roof; accessory 182 with value 494 lowers it further by the height of the
        // damper casing.
        f->drawPos2 = H - po - 100 - (acc182 == 494 ? o->m_cassaSerranda : 0);
    }
    // 4.
    if (opt("FILTROREC_COMEALTRI") == 1) {
        // A cell filter is drawn with its two frames.
        const int k = f->m_nTipo == 10 ? 2 : 0;
        f->drawPos4 = h2;
        f->drawPos5 = alt >= H ? o->GetOuterAltezzaAt(99) : nh99 + po;
        // Centres the filter together with its frames in the branch. For net height 900, b 600,
        // two frames of 50 and offset 50: (900 - 700) * 0.5 + 50 = 150.
        f->drawPos2 = (nh99 - (k * f->GetProfonditaCella() + b)) * 0.5 + po;
    }
}
