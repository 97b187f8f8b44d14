// The plate exchanger's answers to the casing of its transport module:
// - where the pack stands (its centre along the module, the blankings above
//   and beside it, the height left beside it);
// - the profiles of the module parts around the pack and the dampers, with
//   the part sizes and wall flags (LoadParti);
// - the openings of the walls: the air openings and dampers as open panels or
//   cut-outs, the inspection door, the end panels of a module wider than its
//   branch (CalcGeometry, AddDamperOpening);
// - the production drawing's records of the module: posts, pack, bypass,
//   supports, plate edges, blanking dimensions, filters, dampers, door and
//   trays (CalcFlangeConn).
//
// Wall codes: 0 the upstream end wall, 2 the downstream end wall, 1 and 3 the
// side walls, 4 the roof, 5 the floor. Lengths are millimetres.

#include "sections/recovery/RecupStaticoSect.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "sections/filters/FiltriACellaRec.h"

#include <algorithm>
#include <cmath>

namespace {

// Shorthand for reading a named option as a number. The key goes through fromLatin1, so it must be
// plain Latin-1 text.
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// The longest module part built in one piece.
constexpr double kOnePiece = 2400.0;

infoOmega item(double x, double y, double length, bool horizontal, int position)
{
    // Builds one profile record in wall coordinates. The profile starts at (x, y) and runs for
    // length along x when horizontal, otherwise along y. The position is narrowed to qint16, so it
    // must fit that range.
    infoOmega o;
    o.posXOmega = x;
    o.posYOmega = y;
    o.lunghezza = length;
    o.orizzontale = horizontal;
    o.sectionNo = qint16(position);
    return o;
}

void addTo(infoPannelliSezione &M, int wall, const infoOmega &o)
{
    // A wall the module doesn't have comes back null and is skipped without notice, so callers may
    // name a wall without testing for it first.
    if (infoPareteSezione *W = M.Parete(wall))
        FindOrAddOmega(*W, o);
}

// A panel matches the sizes (a, b) in either orientation.
bool matches(const svilPann &p, double a, double b)
{
    // The comparison is exact, with no tolerance. A size passed in must come out of the same
    // arithmetic as the panel's own size: 1200 and 1200.5 don't match, and the panel then simply
    // stays closed.
    const double sx = pann::lucex(p), sy = pann::lucey(p);
    return (sy == a && sx == b) || (sx == a && sy == b);
}

// Opens the first closed panel of the wall that passes the test; true when one was opened.
template <class Test> bool openFirst(infoPannelliSezione &M, int wall, Test test)
{
    infoPareteSezione *W = M.Parete(wall);
    if (!W)
        return false;
    for (svilPann &p : W->pannelli) {
        // Panels that are already open are passed over. Two calls with the same test therefore
        // open two different panels, which CalcGeometry relies on when two branches share one end
        // wall and have equal sizes.
        if (pann::bEmpty(p) || !test(p))
            continue;
        pann::bEmpty(p) = true;
        return true;
    }
    return false;
}

// A rectangular damper cut-out (machining kind 2).
lavPann cutOut(double x, double y, double width, double height)
{
    lavPann cut;
    cut.id = 2;
    cut.tipo = 2;
    cut.d3 = x;
    cut.d4 = y;
    // The record keeps width and height as whole millimetres, so a fraction is dropped, while the
    // position keeps its decimals.
    cut.v6 = qint32(width);
    cut.v7 = qint32(height);
    return cut;
}

} // namespace

// ============================================================================
// where the pack stands
// ============================================================================

double CRecupStaticoSect::GetInternalHeight()
{
    COffer *o = m_pOffer;
    if (!o)
        return 0.0;
    // Without FIANCO the branch stands below the other one, so its net height is the answer. With
    // FIANCO the branches lie side by side and a width takes the place of the height.
    if (!o->FIANCO)
        return o->GetNetAltezzaAt(99);
    if (GetMonoblocco() == 0)
        return o->GetNetBaseAt(99);
    // One casing around two branches side by side: half the outer width, less half the middle
    // profile and the outer profile. With an outer width of 2000, an extra height of 50 and an
    // offset of 30 this gives 1000 - 25 - 30 = 945.
    return o->GetTotalOuterBase() / 2 - o->GetProfileExtraHeight() / 2 - o->GetProfileOffset();
}

// The overall height: the maker's where the maker gives the pack (makers 3
// with the turned pack, 4 and 5), else the pack's own diagonal.
double CRecupStaticoSect::GetAltezzaTotale(int turned) const
{
    // Only the unturned diagonal is rounded to whole millimetres. For a pack height of 600 the
    // first form gives 849 and the second 848.52, so the two results should not be compared for
    // equality.
    const double own = turned == 0 ? std::round(result.height * 1.4142) : result.height * 2 * 0.7071;
    // Maker 5 counts here although HasMakerDimensions is false for it: it gives an overall height
    // but none of the other maker measures. A maker's height of zero falls back to the pack's own
    // diagonal.
    if ((HasMakerDimensions() || MARCA == 5) && result.makerOverall > 0)
        return result.makerOverall;
    return own;
}

bool CRecupStaticoSect::HasMakerDimensions() const
{
    // Maker 3 qualifies only with accessory 253 at 910, maker 4 unconditionally. The answer
    // decides the overall height, the pack's outline in the drawing and whether the chamfered
    // plate ends are drawn. The const_cast lets this query stay const while calling
    // GetValAccessorio.
    return (MARCA == 3 && const_cast<CRecupStaticoSect *>(this)->GetValAccessorio(253) == 910) || MARCA == 4;
}

// Zero means that the maker gives no horizontal side, so callers test HasMakerDimensions before
// drawing with this value.
double CRecupStaticoSect::GetLatoRecOriz() const { return HasMakerDimensions() ? result.makerLatoOriz : 0.0; }

int CRecupStaticoSect::GetBypassPosition() const
{
    // The result names the quarter of the pack where CalcFlangeConn draws the bypass: 0 lower
    // right, 1 lower left, 2 upper right, 3 upper left. An accessory value not listed here also
    // ends up at the lower right.
    switch (const_cast<CRecupStaticoSect *>(this)->GetValAccessorio(999)) {
    case 995: return 1;
    case 998: return 2;
    case 996: return 3;
    default: return 0;
    }
}

double CRecupStaticoSect::GetPosXRecuperatore(infoPannelliSezione *M)
{
    // Asking for the position also switches the blanking dimensions on when the option is set;
    // nothing here switches them off. CalcFlangeConn calls this method before it tests
    // drawBlankingDims, and that order has to stay.
    if (opt("QUOTATAMPONAMENTIDWG") == 1)
        drawBlankingDims = 1.0;
    COffer *o = m_pOffer;
    if (!o)
        return 0.0;
    const double po = o->GetProfileOffset();
    const double half = GetParametro(QStringLiteral("DIAGREC")) / 2;
    if (o->Verticale) {
        // In a stacked unit the centre lies half a diagonal plus 20 mm beyond the left blanking.
        // When the unit is divided in kind 2 and too tall for one block, the part's length is
        // taken off, which gives the position relative to that part.
        double x = po + opt("TAMPLEFTRECVERT") + half + 20;
        if (GetTipoDivisioneRec() == 2 && GetAltezza() > o->m_altMonoblocco && M)
            x -= M->lunghezza;
        return x;
    }
    double extra = 0;
    // A filter inside the section needs room before the pack. The bank height is converted from
    // metres to millimetres; a bank of 700 against a side of 600 adds 100, while a bank no larger
    // than the side adds a fixed 50.
    if (filterInside) {
        const CFiltriACellaRec *f = filter1();
        const double bank = f ? f->m_dAltFiltri * 1000 : 0.0;
        extra = bank > GetLato(0) ? bank - GetLato(0) : 50;
    }
    const double left = opt("TAMPLEFTRECHORZ");
    double x = po + extra + left + half;
    // The part's length is added only when the section fits into a single module. M may be null,
    // as in the call from CalcTamponamento, and the result then has no part length in it.
    if (M && GetLunghezza() <= o->m_maxLenModulo)
        x += M->lunghezza;
    return x + 20;
}

// The same centre moved into drawing coordinates. LoadParti uses this form to place the profiles,
// whereas CalcFlangeConn starts from GetPosXRecuperatore and adds the offset itself.
double CRecupStaticoSect::GetPosXRecuperatoreCad(infoPannelliSezione *M) { return GetPosXRecuperatore(M) + m_dCadOffsetX; }

double CRecupStaticoSect::GetPosYTampSup()
{
    COffer *o = m_pOffer;
    if (!o)
        return 0.0;
    const double hov = GetAltezzaTotale(0);
    const double ex = o->GetProfileExtraHeight();
    const double po = o->GetProfileOffset();
    // The thickness read is the doubled one, so half of it is a single panel, cut down to whole
    // millimetres.
    const double th = std::trunc(o->GetPanelThickness2x(-1) / 2.0);
    const bool F = o->FIANCO != 0;
    // 1.
    if (o->m_tipoCostruzione == 1) {
        if (!F)
            return o->GetNetAltezzaAt(-1) - hov / 2 - 20 + po;
        return (2 * o->GetOuterBaseAt(-1) - hov) / 2 - 20 - ex / 2;
    }
    // 2.
    if (!o->Verticale && !o->m_bLivelloSuperiore) {
        // The option gives the blanking above the pack unless a filter inside or an end-wall
        // damper asks for something else. The filter case replaces the option's value, the damper
        // case can only raise it.
        double v = opt("TAMPSUPRECHORZ");
        if (filterInside) {
            // recOffsetY and filterInside are set by LoadParti, so this branch gives a meaningful
            // height only after LoadParti has run for the section.
            v = recOffsetY - 2 * po - hov / 2;
        } else if (CBaseSect *d1 = damper1(); d1 && d1->GetValAccessorio(226) == 639) {
            // The damper's height plus a minimum panel has to fit above the pack's centre. With a
            // damper of 500, a minimum panel of 100 and an overall height of 849 the need is 600 -
            // 424.5 = 175.5, which wins over an option value of 100. A built-in filter raises the
            // 600 to its bank height plus 50 when that is more.
            double g = d1->m_serranda.dimH + o->m_pannMinimo;
            if (GetValAccessorio(204) == 552) {
                const CFiltriACellaRec *f = filter1();
                g = std::max(g, (f ? f->m_dAltFiltri * 1000 : 0.0) + 50);
            }
            v = std::max(v, g - hov / 2);
        }
        return v;
    }
    // 3.
    const double H = GetAltezza();
    // The height left beside the pack when the branches lie side by side. It is used twice below,
    // and the profile offset is added only while the whole width fits into one module.
    const auto beside = [&]() {
        double v = o->GetBaseSect(-1) - hov / 2;
        if (o->GetTotalOuterBase() <= o->m_maxLenModulo)
            v += po;
        return v;
    };
    double v = 0;
    if (F) {
        v = beside();
    } else if (o->GetAltezzaAt(99) == o->GetAltezzaAt(-1) || !o->OTTIMIZZAHRIPRESA) {
        // With equal branches, or without OTTIMIZZAHRIPRESA, the pack is centred in the full
        // height. For H 2000, an overall height of 849 and an offset of 30 this gives (2000 - 849
        // - 60) / 2 - 30 = 515.5.
        v = (H - hov - 2 * po) / 2 - po;
    } else {
        v = o->GetOuterAltezzaAt(-1) - th - po - hov / 2 + th - po;
        if (ex > 0)
            v += 2 * po;
    }
    const double hInt = GetInternalHeight();
    // With a middle profile and a known internal height, the value found above is replaced in all
    // three branches. The pack is then measured from that profile: what remains above it, less 20
    // mm, less half the pack.
    if (ex > 0 && hInt > 0) {
        if (F && GetMonoblocco() != 0)
            v = o->GetTotalOuterBase() - 2 * po - hInt - ex - 20 - hov / 2;
        else if (F)
            v = beside();
        else
            v = H - 2 * po - hInt - ex - 20 - hov / 2;
    }
    return v - m_dCadOffsetY;
}

double CRecupStaticoSect::CalcTamponamento()
{
    COffer *o = m_pOffer;
    if (!o)
        return 0.0;
    const double po = o->GetProfileOffset();
    const double th = std::trunc(o->GetPanelThickness2x(-1) / 2.0);
    // 1.
    if (!o->Verticale && !o->m_bLivelloSuperiore && !OpeningCheckHook())
        return GetPosXRecuperatore(nullptr) + po;
    // 2.
    const double L = GetLunghezza();
    // Zero is returned when the section is both longer than one module and deeper than the machine
    // limit. LoadParti uses the same depth limit to decide whether the second length is built as
    // parts of its own.
    if (L > o->m_maxLenModulo && o->GetOuterBaseAt(99) > GetMaxProfMacchina())
        return 0.0;
    // 3.
    CBaseSect *d2 = damper2();
    // A missing second damper counts as height 0, so the blanking then starts right at the flange.
    const double h2 = d2 ? d2->m_serranda.dimH : 0.0;
    const double t = GetParametro(QStringLiteral("TAMPDX"));
    double x = opt("TAMPLEFTRECHORZ") - h2 - m_nLenFlangia;
    if (t > 0) {
        // With TAMPDX given, the blanking is centred between the damper and that distance. For
        // TAMPDX 400, a damper of 200 and a flange of 30, x is 100 + 200 + 30 = 330.
        x = (t - h2) * 0.5 + h2 + m_nLenFlangia;
        if (o->m_tipoCostruzione == 0)
            x += th;
    }
    // x was measured from the far end, so it is turned into a position from the start. For
    // construction type 0 the panel thickness is added here; with TAMPDX above zero it was also
    // added to x, so it cancels out and the example gives L - 330 for both types.
    return o->m_tipoCostruzione != 0 ? L - x : L + th - x;
}

// ============================================================================
// the module parts' profiles
// ============================================================================

void CRecupStaticoSect::LoadParti(infoPannelliSezione &M)
{
    // 1.
    COffer *o = m_pOffer;
    // Nothing is written to M unless the section is calculated and all three dampers exist, so
    // such a part keeps whatever the caller put into it.
    if (!o || !IsCalcolata())
        return;
    CBaseSect *d1 = damper1(), *d2 = damper2(), *d3 = damper3();
    if (!d1 || !d2 || !d3)
        return;
    // Where the unit is split in height and length, part 0 is the lower first length, part 1 the
    // upper first length, part 2 the upper remainder and part 3 the lower remainder. With FIANCO
    // the split in height becomes one in width. In a stacked unit of a single height, part 1 is
    // the remaining length at full height.
    const int part = M.pezzo;
    double L = GetLunghezza();
    const double H = GetAltezza();
    const bool F = o->FIANCO != 0, V = o->Verticale, top = o->m_bLivelloSuperiore;
    const int tipo = o->m_tipoCostruzione;
    const int div = GetTipoDivisioneRec();
    const int mono = GetMonoblocco();
    const double alt = o->m_altMonoblocco;
    const double po = o->GetProfileOffset();
    const double peh = o->GetProfileExtraHeight();
    const double netW = o->GetNetBaseAt(99), netH = o->GetNetAltezzaAt(99);
    const int pos = m_nPosizione;

    // 2.
    m_dTipoBacinella = opt("TIPOBACRECDWG");
    // These fields are the section's shared state: the pack's position, the wall openings and the
    // drawing records read them later. They must be set before GetPosXRecuperatoreCad is called
    // below, because that result already depends on filterInside.
    recHeight = H;
    recOffsetY = H - o->GetNetAltezzaAt(pos);
    // Two separate conditions: filterInside follows the option unless accessory 204 is 553, while
    // filterBuiltIn needs exactly 552. A filter can thus be inside without counting as built in,
    // and CalcGeometry then makes no door for it.
    filterInside = opt("ESECFILTROREC") != 0 && GetValAccessorio(204) != 553;
    filter2Present = 0;
    filterBuiltIn = GetValAccessorio(204) == 552 ? 1 : 0;
    // The profile steps below speak of wA to wD instead of fixed walls. Normally these are the two
    // sides, the roof and the floor; with FIANCO the arrangement is turned by a quarter, so roof
    // and floor take the place of the sides.
    int wA = 1, wB = 3, wC = 4, wD = 5;
    if (F) {
        wA = 4;
        wB = 5;
        wC = 1;
        wD = 3;
    }
    const double hInt = GetInternalHeight();
    const double outerH = F ? 2 * po + GetNetBase() : H;
    const double posX = GetPosXRecuperatoreCad(&M);
    const bool longer = IsLongerThanPanel(0);
    const int plugWall = o->latoispezione == 1 ? 1 : 3;
    // These two codes choose how a damper is fitted in the steps below: 639 goes through
    // panelRoutine on a vertical wall, 640 through baseRoutine. Any other code gets no profiles
    // from the branches that test for these two.
    const int dA = d1->GetValAccessorio(226), dB = d3->GetValAccessorio(226);
    const double lenTappo = opt("LENTAPPO");
    const auto panelRoutine = [&](int wall, CBaseSect *d, int offset) {
        CalcOmegaPannelli(M, wall, d->m_serranda, offset, d, true);
    };
    const auto baseRoutine = [&](CBaseSect *d, int offset) { CalcOmegaBase(M, this, d->m_serranda, offset, d, false); };

    // 3.
    if (tipo == 1) {
        // This construction type has a single part, which carries only the roof dampers' profiles.
        // The return below also bypasses OnPartsLoaded and the base class, and part 0 keeps the
        // inUso value it came with.
        if (part != 0) {
            M.inUso = 0;
            return;
        }
        if (d1->GetValAccessorio(182) != 485 && dA == 640)
            baseRoutine(d1, 0);
        // The third damper sits at the far end, clear of two profiles: for L 2000, a damper of 300
        // and a profile of 50 the offset is 1600.
        if (d3->GetValAccessorio(182) != 485 && dB == 640)
            baseRoutine(d3, int(L - d3->m_serranda.dimH - 2 * peh));
        return;
    }
    // 4.
    const double outer99 = o->GetOuterBaseAt(99);
    // Decides which of the four parts exist. Up to 2400 mm there is no second length, and part 1
    // is used only if the unit is split in height or width. For L 2000, H 2200 and a block height
    // of 1800 parts 0 and 1 stay, 2 and 3 are declined. Above 2400 mm parts 2 and 3 exist only
    // when the branch is deeper than the machine limit.
    const bool decline = (kOnePiece >= L && part >= 2)
        || (kOnePiece >= L && part == 1 && !((alt < outerH && !F) || (F && kOnePiece < outerH) || div == 1))
        || (kOnePiece < L && part >= 2 && GetMaxProfMacchina() >= outer99);
    if (decline) {
        M.inUso = 0;
        return;
    }
    M.inUso = 1;
    // 5.
    if (result.length > o->GetBaseSect(99) && !F) {
        // A pack longer than the branch is wide widens the module. The second term leaves a
        // minimum panel and a profile on both sides: for a net width of 1200, a minimum panel of
        // 100 and a profile of 50 it is 1500. The result also goes to the offer, where other code
        // can read it.
        M.larghezza = std::max(opt("DIFFRECSTAT") + result.length, 2 * o->m_pannMinimo + netW + 2 * peh);
        o->m_lunghezzeRecuperatore[0] = M.larghezza;
    } else {
        o->m_lunghezzeRecuperatore[0] = netW;
    }
    // 6.
    sideOpening1 = sideOpening2 = -1;
    const double across = M.larghezza > 0 ? M.larghezza : netW;

    // 7. Profiles around the exchanger.
    const bool caseT = (alt < recHeight || F) && (mono != 0 || !F);
    // In this case the parts are separated between the branches, so no horizontal dividing profile
    // is needed. Only the cross profiles at the pack's centre are added, and only when the section
    // is longer than a panel. Part 0 takes its sizes from column 99, part 1 from column -1.
    if (caseT) {
        if (part == 0) {
            // The side facing the other part is switched off, since the two parts join there: wall
            // 3 on part 0 and wall 1 on part 1.
            if (F)
                M.pareteAttiva[3] = 0;
            if (longer) {
                addTo(M, wA, item(posX, 0, netW, false, pos));
                addTo(M, wB, item(posX, 0, netW, false, pos));
                addTo(M, wC, item(posX, 0, netH, false, pos));
            }
        } else if (part == 1) {
            if (F)
                M.pareteAttiva[1] = 0;
            if (longer) {
                const double w1 = o->GetNetBaseAt(-1);
                addTo(M, wA, item(posX, 0, w1, false, pos));
                addTo(M, wB, item(posX, 0, w1, false, pos));
                addTo(M, wD, item(posX, 0, netH, false, pos));
            }
        }
    } else if (part <= 1) {
        // The height of the profile dividing the two branches, with the internal height cut to
        // whole millimetres. Step 9 cuts it in the same way for the plug profile, and the exact
        // panel comparisons depend on such sizes agreeing.
        const double yS = m_dCadOffsetY + int(hInt);
        infoOmega S = item(M.lunghezza, yS, L, true, pos);
        if ((!F || mono != 0) && div == 0) {
            addTo(M, wA, S);
            addTo(M, wB, S);
        }
        if (tipo == 0 && mono != 0
            && (div == 0 || (div == 2 && (alt >= outerH || longer)) || (div != 0 && div != 2 && longer))) {
            // The end walls need the same profile with another length, across the module instead
            // of along it. S is put back afterwards so that the next end wall starts again from
            // the unchanged side-wall profile.
            const infoOmega kept = S;
            S.lunghezza = across;
            if (top && !F && o->MandataLowerEnd == -1 && o->MandataTopEnd != -1)
                M.pareteAttiva[0] = 0;
            if (F) {
                S.orizzontale = false;
                S.posXOmega = int(hInt);
                S.posYOmega = 0;
                S.lunghezza = M.altezza > 0 ? M.altezza - 2 * po : netH;
                sideOpening1 = 0;
            } else {
                sideOpening1 = S.posYOmega;
            }
            addTo(M, 0, S);
            S = kept;
        }
        if (tipo == 0 && !F && (div == 0 || (div == 2 && alt >= outerH))) {
            const infoOmega kept = S;
            S.lunghezza = across;
            sideOpening2 = S.posYOmega;
            addTo(M, 2, S);
            S = kept;
        }
        if (longer) {
            for (int wall : {wA, wB}) {
                // The vertical profile at the pack's centre is interrupted by the dividing one.
                // With a dividing height of 900, a profile of 50 and a net base of 1900, the
                // pieces are 0 to 900 and 950 to 1900.
                addTo(M, wall, item(posX, 0, yS, false, pos));
                if (mono != 0)
                    addTo(M, wall, item(posX, yS + peh, GetNetBase() - (yS + peh), false, pos));
                else
                    addTo(M, wall, item(posX, 0, netW, false, pos));
            }
        }
    }

    // 8. Damper profiles and part flags of a stacked unit.
    if (V) {
        // A stacked unit starts with the upstream end closed by a wall and the downstream end
        // open. The parts below change these flags where they adjoin another part.
        M.pareteAttiva[0] = 1;
        M.pareteAttiva[2] = 0;
        if (part == 0) {
            panelRoutine(1, d3, 0);
            if (alt >= recHeight && div != 1) {
                // The upper damper starts above the lower branch and the middle profile. Without a
                // middle profile the internal height takes its place, or the net height plus the
                // offset with FIANCO. The filter's plug profile below starts at the same height.
                double hb = netH + peh;
                if (peh == 0)
                    hb = F ? netH + po : hInt;
                if (dA == 639)
                    panelRoutine(3, d1, int(hb));
                else if (dA == 640)
                    baseRoutine(d1, 0);
                M.altezza = recHeight;
                M.pareteAttiva[2] = 0;
                if (!filterInside && filterBuiltIn)
                    addTo(M, plugWall, item(lenTappo + M.lunghezza, hb, outerH - hb - 2 * po, false, pos));
            } else {
                M.altezza = H - GetOuterHeight();
                M.pareteAttiva[4] = 0;
            }
            if (L > kOnePiece)
                M.lunghezza = GetPanelLength();
        } else if (part == 1) {
            // The upper part has its own origin, so its damper is placed at 0 and not above the
            // lower branch as in the one-piece case.
            M.superiore = 1;
            if (recHeight > alt) {
                M.altezza = GetOuterHeight();
                if (dA == 639)
                    panelRoutine(3, d1, 0);
                else if (dA == 640)
                    baseRoutine(d1, int(GetPanelLength() - peh - int(d1->m_serranda.dimH)));
                M.lunghezza = GetPanelLength();
                M.pareteAttiva[wD] = 0;
                M.valore21 = 0;
                M.flag59 = 1;
                if (!filterInside && filterBuiltIn) {
                    const double h1 = o->GetNetAltezzaAt(-1);
                    infoOmega plug = item(lenTappo, 0, h1, false, pos);
                    if (M.altezza > 2 * po + h1 && !fiancoCalc) {
                        // If the part is taller than the branch, the plug starts higher and a
                        // horizontal profile closes the space beneath it. For a part of 1400, a
                        // branch of 1200 and an offset of 30 the plug begins at 140, and the
                        // horizontal profile lies one profile height lower.
                        plug.posYOmega = M.altezza - (2 * po + h1);
                        addTo(M, plugWall,
                              item(0, plug.posYOmega - peh, M.lunghezza > 0 ? M.lunghezza : GetLunghezza(), true, pos));
                    }
                    addTo(M, plugWall, plug);
                    // A door taller than the limit is cut off with a horizontal profile at the
                    // standard door height. CalcGeometry limits the door in the same way, so the
                    // panel formed here has the size it looks for.
                    if (GetAltMaxPorta() < h1)
                        addTo(M, plugWall, item(0, GetAltezzaPorta() + plug.posYOmega, lenTappo, true, pos));
                }
            } else {
                M.lunghezza = L - GetPanelLength();
                M.altezza = recHeight;
                M.pareteAttiva[0] = 0;
            }
        } else {
            M.pareteAttiva[0] = 0;
            // valore21 tells where the remaining length starts along the section, and
            // AddDamperOpening adds it to a damper's position. For L 3000, a panel length of 1800
            // and an offset of 30 it is 1860, and the part is 1140 long, which together make 3000.
            M.valore21 = GetPanelLength() + 2 * po;
            M.lunghezza = L - GetPanelLength() - 2 * po;
            if (part == 2) {
                M.altezza = GetOuterHeight();
                M.superiore = 1;
                M.flag59 = 1;
                M.pareteAttiva[wD] = 0;
            } else {
                M.altezza = H - GetOuterHeight();
                M.flag59 = 0;
                M.pareteAttiva[wC] = 0;
            }
        }
    } else {
        // 9. The end walls' flags, then each part.
        const int mts = o->MandataTopStart, mls = o->MandataLowerStart;
        const int rts = o->RipresaTopStart, rls = o->RipresaLowerStart;
        const bool c0 = part == 1 && recHeight > alt && div == 0 && ((top && mts == -1) || (!V && !top));
        // The end-wall flags are settled by several rules in turn, and a later one overrides an
        // earlier one. This first rule can switch the wall off; the ones after it only switch it
        // on. Moving it down would remove walls that the others had asked for.
        if ((mts != -1 && mls != -1) || c0)
            M.pareteAttiva[0] = c0 ? 1 : 0;
        if (mts == -1 && part == 1)
            M.pareteAttiva[0] = 1;
        if (fiancoCalc && mls == -1 && part == 0)
            M.pareteAttiva[0] = 1;
        // The downstream wall has the extra condition that the section is shorter than 2400 mm: in
        // a longer one the first length need not reach the downstream end.
        const bool c2 = !V && !top && part == 1 && recHeight > alt && div == 0 && kOnePiece > L;
        if ((rts != -1 && rls != -1) || c2)
            M.pareteAttiva[2] = c2 ? 1 : 0;
        if (rts == -1 && part == 1)
            M.pareteAttiva[2] = 1;
        if (alt >= outerH && ((tipo == 0 && div == 0) || div == 2)) {
            if (mts == -1 && part == 0)
                M.pareteAttiva[0] = 1;
            if (rts == -1 && (part == 1 || part == 2 || (part == 0 && mono != 0)))
                M.pareteAttiva[2] = 1;
        }
        const double offset3 = tipo == 1 ? -999 : 0;
        if (part == 0) {
            if (alt >= recHeight) {
                if (!top || mts < 0) {
                    panelRoutine(1, F ? d3 : d1, 0);
                    if (dA == 640)
                        baseRoutine(d1, 0);
                }
                if (!filterInside && filterBuiltIn && (!F || mono != 0)) {
                    // The plug profile closes the space for the filter door, from above the middle
                    // profile up to the roof. For H 2000, an offset of 30, an internal height of
                    // 900 and a profile of 50 it starts at 950 and is 990 long. CalcGeometry later
                    // sets the door's size again.
                    const double y = peh + int(hInt);
                    const infoOmega plug = item(lenTappo, y, H - 2 * po - y, false, pos);
                    addTo(M, F ? 3 : plugWall, plug);
                    m_dLargPorta = lenTappo;
                    m_dAltPorta = F ? H - 2 * po : plug.lunghezza;
                }
            }
            if (F) {
                if (kOnePiece < outerH) {
                    M.larghezza = o->GetTotalOuterBase() - int(hInt) - 4 * po;
                    M.pareteAttiva[3] = 0;
                }
                if (kOnePiece < L)
                    M.lunghezza = GetPanelLength();
            }
            if (kOnePiece >= L) {
                if ((recHeight > alt && !F) || div == 1) {
                    M.altezza = recHeight - GetOuterHeight();
                    M.pareteAttiva[wC] = 0;
                }
                // In a short unit with FIANCO this replaces the width set a few lines above. Part
                // 0 gets the internal width and part 1 the rest: for an outer width of 3000, an
                // internal width of 1400 and an offset of 30 these are 1400 and 1480.
                if (F && kOnePiece < outerH) {
                    M.larghezza = int(hInt);
                    M.pareteAttiva[3] = 0;
                }
                if ((!F && alt >= recHeight) || (F && kOnePiece >= outerH)) {
                    const bool skip = ((d3->GetValAccessorio(182) == 485 && !V && o->MandataLowerEnd != -1 && rts != -1)
                                       || (top && rts != 0))
                        && (!F || mls != -1);
                    if (!skip) {
                        if (dB == 639) {
                            if (F)
                                panelRoutine(3, d1, 0);
                            else
                                panelRoutine(3, d3, int(offset3));
                        } else if (dB == 640) {
                            baseRoutine(d3, int(L + M.lunghezza - d3->m_serranda.dimH - po));
                        }
                    }
                }
            } else {
                M.altezza = recHeight - GetOuterHeight();
                M.pareteAttiva[wC] = 0;
                M.lunghezza = GetPanelLength();
            }
        } else if (part == 1) {
            M.altezza = GetOuterHeight();
            if ((alt < outerH && !F) || (o->m_maxLenModulo < outerH && F)) {
                // The damper is fitted only where the wall was kept, so the flags of this step
                // must be final before this point. Otherwise a damper would get profiles on a wall
                // that is not built.
                if (M.pareteAttiva[0] && (!top || mts == -1 || d1->GetValAccessorio(182) != 485)) {
                    if (dA == 639)
                        panelRoutine(1, d1, 0);
                    else if (dA == 640)
                        baseRoutine(d1, 0);
                }
                if (M.pareteAttiva[2] && (!top || rts == -1 || d3->GetValAccessorio(182) != 485)) {
                    if (dB == 639)
                        panelRoutine(3, d3, int(offset3));
                    else if (dB == 640)
                        baseRoutine(d3, int(L + M.lunghezza - d3->m_serranda.dimH - po));
                }
            }
            if (fiancoCalc) {
                if (kOnePiece < outerH) {
                    M.larghezza = o->GetTotalOuterBase() - int(hInt) - 4 * po;
                    M.pareteAttiva[1] = 0;
                }
            } else {
                M.pareteAttiva[wD] = 0;
            }
            M.lunghezza = GetPanelLength();
            // Marks an upper part. AddDamperOpening uses it to choose how to find the panel behind
            // a damper, and CalcGeometry to choose the stacked damper's wall.
            M.flag59 = 1;
            if (!filterInside && filterBuiltIn) {
                infoOmega plug = item(lenTappo, 0, recOffsetY - 4 * po, false, pos);
                if (F)
                    plug.lunghezza = H - 2 * po;
                addTo(M, F ? 3 : plugWall, plug);
                m_dLargPorta = lenTappo;
                m_dAltPorta = plug.lunghezza;
            }
        } else if (part == 2) {
            if (!top || (!F && rts == -1 && d3->GetValAccessorio(182) != 485)) {
                if (dB == 639)
                    panelRoutine(3, d3, int(offset3));
                else if (dB == 640)
                    baseRoutine(d3, 0);
            }
            M.flag59 = 1;
            // What is left after the first length and the two profiles at the joint. The walls
            // facing the neighbouring parts are switched off below.
            M.lunghezza = L - GetPanelLength() - 2 * po;
            if (fiancoCalc) {
                if (kOnePiece < outerH)
                    M.larghezza = o->GetTotalOuterBase() - int(hInt) - 4 * po;
                M.pareteAttiva[1] = M.pareteAttiva[2] = 0;
            } else {
                M.altezza = GetOuterHeight();
                M.pareteAttiva[wD] = 0;
                M.pareteAttiva[2] = 1;
            }
        } else {
            // L itself is shortened here, which is why it is not const. The steps after this one
            // don't read it; check that again before using L further down.
            L = L - GetPanelLength();
            M.lunghezza = L - 2 * po;
            if (fiancoCalc) {
                if (kOnePiece < outerH)
                    M.larghezza = o->GetTotalOuterBase() - int(hInt) - 4 * po;
                M.pareteAttiva[2] = M.pareteAttiva[3] = 0;
            } else {
                M.altezza = H - GetOuterHeight();
                M.pareteAttiva[wC] = 0;
                M.pareteAttiva[2] = 0;
            }
        }
    }

    // 10. Where the built-in filter is drawn.
    if (part == 0) {
        if (CFiltriACellaRec *f = filter1()) {
            // -1 stands for a filter without a drawing position. It remains when the filter is
            // inside the section, because CalcFlangeConn then draws an oblique line in its place.
            f->drawPos2 = f->drawPos3 = -1;
            const double th = std::trunc(o->GetPanelThickness2x(-1) / 2.0);
            const double bank = f->m_dAltFiltri * 1000;
            const infoSerranda &s1 = d1->m_serranda;
            const double y1 = s1.posY.isEmpty() ? 0.0 : s1.posY.first();
            // (The production layout's second-branch offset is not kept: 0.)
            const double shift = 0.0;
            if (!filterInside) {
                if (!F) {
                    // The bank is centred on the damper but kept below the roof. With an offset of
                    // 30, a damper at 1000 with height 500 and a bank of 700, centring gives 930;
                    // in a module 1600 high the limit 1600 - 30 - 700 = 870 applies instead.
                    f->drawPos2 = std::min(po + y1 - (bank - s1.dimH) * 0.5, H - po - bank);
                    f->drawPos4 = o->GetOuterAltezzaAt(99) + po;
                    f->drawPos5 = H - th;
                    if (mono == 0) {
                        if (V)
                            f->drawPos2 += o->GetOuterAltezzaAt(99);
                        else
                            f->drawPos2 = H - th - bank;
                    }
                } else {
                    f->drawPos2 = 0;
                    // Side by side, the filter stands in the second branch: centred in that
                    // branch's width, then moved past the first branch and the two profiles
                    // between them. Its height follows the damper's arrangement: 1 centres it, 2
                    // puts it at the top, any other value leaves it at the bottom.
                    f->drawPos3 = (o->GetNetBaseAt(-1) - f->m_dBaseFiltri * 1000) * 0.5 + netW + 2 * po;
                    if (mono == 0)
                        f->drawPos3 += po;
                    if (s1.disposizione == 1)
                        f->drawPos2 = (o->GetAltezzaAt(99) - bank) * 0.5 + po;
                    else if (s1.disposizione == 2)
                        f->drawPos2 = o->GetAltezzaAt(99) - bank + po;
                    f->drawPos2 += shift;
                    f->drawPos4 = o->GetOuterAltezzaAt(99) - th + shift;
                    f->drawPos5 = shift + th;
                }
            }
        }
        // 11.
        OnPartsLoaded();
        // The base class takes part only for part 0, once that part's own sizes, flags and
        // profiles are in place. The cross profiles of step 12 come after it.
        CBaseSectGrid::LoadParti(M);
    }

    // 12. A module wider than the branch: the cross profiles beside the passage.
    if (M.larghezza > netW && !F) {
        // Both end walls must exist here, whatever the earlier flags said, because the module is
        // wider than the passage and the strips beside it have to be closed.
        M.pareteAttiva[0] = M.pareteAttiva[2] = 1;
        // The two profiles frame the passage from outside. For a module of 1500, a branch of 1200
        // and a profile of 50 they start at 100 and 1350, which leaves exactly 150 to 1350 open.
        const double x1 = (M.larghezza - netW) * 0.5 - peh;
        const double x2 = (M.larghezza - netW) * 0.5 + netW;
        const double hh = (M.altezza != 0 ? M.altezza : H) - 2 * po;
        for (const auto &[wall, s] : {std::pair{0, sideOpening1}, std::pair{2, sideOpening2}}) {
            if (wall == 0 && V)
                continue;
            for (double x : {x1, x2}) {
                // Where the end wall has a horizontal profile, the vertical ones are broken at it
                // and continue above it. This forms the separate panels for the two branches that
                // CalcGeometry opens later.
                if (s > -1) {
                    addTo(M, wall, item(x, 0, s, false, pos));
                    addTo(M, wall, item(x, s + peh, hh - (s + peh), false, pos));
                } else {
                    addTo(M, wall, item(x, 0, hh, false, pos));
                }
            }
        }
    }
}

// ============================================================================
// the openings of the module's walls
// ============================================================================

void CRecupStaticoSect::AddDamperOpening(infoPannelliSezione &M, bool third)
{
    COffer *o = m_pOffer;
    CBaseSect *d = third ? damper3() : damper1();
    if (!o || !d)
        return;
    // The damper's record is copied before its size text is written back to the section. What
    // follows reads the copy, so the rounding and widening of A and B stay local.
    const infoSerranda D = d->m_serranda;
    const int inspection = o->latoispezione;
    const bool F = o->FIANCO != 0;
    // 1.
    int c = -1;
    // The damper's place decides the wall: 639 an end wall, 641 the side where the unit is
    // inspected, 640 the roof. The third damper belongs to the downstream end, except side by side
    // without a lower supply neighbour at the start, where it moves to the upstream end.
    switch (d->GetValAccessorio(226)) {
    case 639: c = third ? (F && o->MandataLowerStart == -1 ? 0 : 2) : 0; break;
    case 641: c = inspection == 1 ? 1 : 3; break;
    case 640: c = 4; break;
    default: break;
    }
    // 2.
    double A = std::trunc(D.dimB), B = std::trunc(D.dimH);
    const double nb = o->GetNetBaseAt(99), nh = o->GetNetAltezzaAt(99);
    // 3. (The unit keeps no side-opening code that shortens side-wall openings.)
    // 4.
    if (c == 4 && nb - B < 100)
        B = nb;
    // 5. (The damper records keep no side-by-side pair mark: one opening.)
    const int n = 1;
    // 6.
    d->m_serranda.misura = QStringLiteral("%1x%2").arg(B, 0, 'f', 0).arg(A, 0, 'f', 0);
    infoPareteSezione *W = M.Parete(c);
    if (!W)
        return;
    // A damper without positions has no place on its wall.
    if (D.posX.isEmpty() || D.posY.isEmpty())
        return;
    const double x0 = D.posX.first(), y0 = D.posY.first();
    // 7.
    const bool overlap = o->Verticale && GetMonoblocco() == 0 && (c == 0 || c == 2);
    bool found = false;
    int opened = 0;
    for (svilPann &p : W->pannelli) {
        // A panel can be the damper's opening in two ways: it has the damper's own size, or it is
        // the whole panel of the branch. Both comparisons are exact.
        const bool qualifies = matches(p, A, B) || (pann::lucex(p) == nh && pann::lucey(p) == nb);
        if (!qualifies)
            continue;
        // In a stacked unit an end wall can hold equal panels for both branches, so the size alone
        // does not identify the right one. The panel must also overlap the damper in height.
        if (overlap && !(y0 <= pann::posy(p) + pann::lucey(p) && pann::posy(p) < y0 + B))
            continue;
        // A matching panel counts as found even if it was already open. That keeps the cut-out
        // step below from making a second opening for the same damper, for example when the method
        // runs again.
        found = true;
        if (!pann::bEmpty(p)) {
            pann::bEmpty(p) = true;
            ++opened;
        }
        if (opened >= D.numSerrande && n == 1)
            return;
    }
    // 8.
    if (found || !(A > 0 && B > 0) || W->pannelli.isEmpty())
        return;
    const double minGap = opt("DIFFMINSERRANDA");
    // Missing outer sizes count as 0. The remaining gap then comes out negative for a damper at a
    // position of 0 or more, and a minimum gap that is not negative leaves the panel uncut.
    const double extX = D.dimX.isEmpty() ? 0.0 : D.dimX.first();
    const double extY = D.dimY.isEmpty() ? 0.0 : D.dimY.first();
    if (c == 0 || c == 2) {
        // Only the first module of the row has a free upstream end and only the last a free
        // downstream end, so elsewhere no cut-out is made.
        if ((c == 0 && !IsModuleFirst(false)) || (c == 2 && !IsModuleLast(false)))
            return;
        if (W->pannelli.size() == 1) {
            svilPann &p = W->pannelli.first();
            // The cut-out needs at least the minimum gap on the far side in both directions. A
            // wall 1200 wide with a damper of 900 at 150 leaves 150, which is enough for a minimum
            // of 100. If the gap is too small, the panel stays whole.
            if (!pann::bEmpty(p) && extX - A - x0 >= minGap && extY - B - y0 >= minGap)
                p.lavorazioni.append(cutOut(x0, y0, A, B));
            return;
        }
        svilPann *target = nullptr;
        for (svilPann &p : W->pannelli) {
            const bool inX = pann::posx(p) <= x0 && x0 < pann::posx(p) + pann::lucex(p);
            // On an upper part the damper's own height finds the panel. On other parts the first
            // panel above the branch in the damper's column is taken. If none fits, the wall's
            // last panel serves as the target.
            const bool inY = M.flag59 ? (pann::posy(p) <= y0 && y0 < pann::posy(p) + pann::lucey(p)) : pann::posy(p) > nh;
            if (inX && inY) {
                target = &p;
                break;
            }
        }
        if (!target)
            target = &W->pannelli.last();
        if (pann::bEmpty(*target))
            return;
        // The machining height is measured from the panel's lower edge, so the panel's own
        // position is taken off before the gap is tested and the cut-out is recorded.
        const double relY = y0 - pann::posy(*target);
        if (!(extX - A - x0 >= minGap && extY - B - relY >= minGap))
            return;
        double x = x0;
        if (F && !m_bSopra)
            x = nb + 2 * o->GetProfileOffset() + x0;
        target->lavorazioni.append(cutOut(x, relY, A, B));
        return;
    }
    // On side walls and roof the damper's y runs along the section, so both coordinates and sizes
    // change places in the cut-out. The part's start is added only to find the panel. A damper
    // that no single closed panel can hold in full gets no cut-out.
    const double p = y0 + M.valore21;
    for (svilPann &q : W->pannelli) {
        if (pann::bEmpty(q))
            continue;
        if (pann::posx(q) <= p && p + B <= pann::posx(q) + pann::lucex(q)) {
            q.lavorazioni.append(cutOut(y0, x0, B, A));
            return;
        }
    }
}

void CRecupStaticoSect::CalcGeometry(infoPannelliSezione &M)
{
    COffer *o = m_pOffer;
    // LoadParti must have run first: the wall flags, recHeight, the filter flags and the side
    // openings used below are its results, and the panels must already have been formed from its
    // profiles.
    if (!o || !IsCalcolata())
        return;
    const bool F = o->FIANCO != 0, V = o->Verticale, top = o->m_bLivelloSuperiore;
    const int pos = m_nPosizione;
    const double po = o->GetProfileOffset();
    const double pe = o->GetProfileExtraHeight();
    const double H = GetAltezza(), L = GetLunghezza();
    const int mono = GetMonoblocco();
    const int div = GetTipoDivisioneRec();
    const bool tall = H > o->m_altMonoblocco;
    const double altPannMax = o->GetVariableValue(QStringLiteral("ALTPANNMAX"));
    const auto NB = [o](int c) { return double(o->GetNetBaseAt(c)); };
    const auto NH = [o](int c) { return double(o->GetNetAltezzaAt(c)); };
    const double OH99 = o->GetOuterAltezzaAt(99);

    if (GetValAccessorio(86) == 231) {
        // A. The return branch above the supply branch.
        CBaseSect *next = o->FindSezioneAfter(pos, 1);
        // Parts other than 0 have ordinary walls and use the common damper method. Part 0 goes to
        // the stacked variant, with wall 1 or 3 chosen by how the unit is divided, whether it is
        // taller than one block and whether a section of type 25 follows.
        if (M.pezzo != 0) {
            AddDamperOpening(M, false);
            AddDamperOpening(M, true);
            if (IsRowEnd() || M.pareteAttiva[2])
                openFirst(M, 2, [&](const svilPann &p) { return matches(p, NB(pos), NH(pos)); });
        } else {
            const bool J = next && next->m_nTipo == 25;
            if (div == 2 && !tall) {
                AddDamperOpeningStacked(M, 1);
                AddDamperOpeningStacked(M, 3);
            } else if (div == 0) {
                if ((M.flag59 && tall) || mono != 0)
                    AddDamperOpeningStacked(M, 1);
                AddDamperOpeningStacked(M, 3);
            } else if (tall && J) {
                AddDamperOpeningStacked(M, 3);
            } else {
                AddDamperOpeningStacked(M, M.flag59 ? 1 : 3);
            }
            if (L > o->m_maxLenModulo)
                M.lunghezza = GetPanelLength();
        }
    } else {
        // B. The branches in line.
        const double nb = NB(99);
        // Builds the test for an end panel of a given height. The panel may have the branch's
        // width or that width plus the two profiles, so 1200 and 1260 both match for a branch of
        // 1200 and an offset of 30.
        const auto endPanel = [&](double h) {
            return [&, h](const svilPann &p) {
                const double sx = pann::lucex(p), sy = pann::lucey(p);
                return (sy == nb && sx == h) || ((sx == nb || sx == nb + 2 * po) && sy == h);
            };
        };
        // Without a middle profile, a one-piece casing has an upper opening taller by two profile
        // offsets, so the height searched for must grow by the same amount.
        const double grow = (!F && mono != 0 && pe == 0) ? 2 * po : 0.0;
        if (M.pareteAttiva[0] && IsModuleFirst(false)) {
            if (o->MandataTopStart != -1) {
                double h = NH(-1) + grow;
                const double w = M.larghezza > 0 ? M.larghezza : nb;
                // If neither half the height nor the width exceeds the largest panel, the end wall
                // is searched for one panel over the full inner height instead of one for the
                // upper branch alone.
                if (!(recHeight * 0.5 > altPannMax) && !(w > altPannMax))
                    h = H - 2 * po;
                openFirst(M, 0, endPanel(h));
            }
            if (o->MandataLowerStart != -1 || (!V && !top) || (top && o->m_altMonoblocco >= H))
                openFirst(M, 0, endPanel(NH(99)));
        }
        if (M.pareteAttiva[2] && IsModuleLast(false)) {
            if (o->RipresaTopStart != -1) {
                const double h = NH(-1) + grow;
                // Both branches can have panels of equal size. These limits keep the search above
                // the lower branch, or beside it with FIANCO, so that the lower branch's panel is
                // not opened by mistake. The search for the lower return below uses the opposite
                // limits.
                const double minX = F ? nb : 0.0, minY = F ? 0.0 : NH(99);
                openFirst(M, 2, [&](const svilPann &p) {
                    return pann::posy(p) >= minY && pann::posx(p) >= minX && matches(p, nb, h);
                });
            }
            if (o->RipresaLowerStart != -1 || (!V && !top))
                openFirst(M, 2, [&](const svilPann &p) {
                    return pann::posy(p) + pann::lucey(p) <= OH99 && pann::posx(p) + pann::lucex(p) <= NB(99)
                        && matches(p, nb, NH(99));
                });
        }
        if (!V) {
            // A start value of -1 means that no section joins there, so the air passes through a
            // damper and not through an open end panel.
            if (o->MandataTopStart == -1 && (!F || mono != 0 || M.pezzo == 1))
                AddDamperOpening(M, false);
            if (o->RipresaTopStart == -1 || (o->MandataLowerStart == -1 && F && (mono != 0 || M.pezzo == 0)))
                AddDamperOpening(M, true);
        }
    }

    // C. The inspection door.
    double a = opt("LENTAPPO");
    double b = 0;
    if (mono != 0) {
        // The door covers the height of the filter's branch. In one casing without a middle
        // profile the offset is added: a branch of 900 and an offset of 30 give 930. With
        // OTTIMIZZAHRIPRESA the height is taken from what remains above the internal height.
        b = NH(99) + pe + (pe == 0 ? po : 0.0);
        if (o->OTTIMIZZAHRIPRESA)
            b = H - 2 * po - GetInternalHeight() - pe;
    } else {
        b = (V || top) ? NH(-1) : H - OH99 - 2 * po;
    }
    if (b > GetAltMaxPorta())
        b = GetAltezzaPorta();
    if (filterBuiltIn) {
        if (filterInside) {
            // With the filter inside, the door reaches from the start of the module to the pack's
            // centre, where LoadParti has set the vertical profile of a long section.
            a = GetPosXRecuperatoreCad(&M);
            if (o->m_altMonoblocco > H) {
                b = (H - 2 * po) - (GetInternalHeight() - pe);
                if (pe == 0 && (V || top))
                    b -= po;
            } else if (!V && !top) {
                b = H - OH99 - 2 * po;
            }
        }
        m_dLargPorta = a;
        m_dAltPorta = b;
        m_bConPorta = 1;
        // The door belongs to the part that holds the filter: part 1 in a split casing, part 0 in
        // a one-piece casing. Its size is stored whichever part is handled, but a panel is marked
        // only if one matches exactly, and only the first such panel.
        if ((M.pezzo == 1 && mono == 0) || (M.pezzo == 0 && mono != 0)) {
            const int wall = F ? 3 : (o->latoispezione == 1 ? 1 : 3);
            if (infoPareteSezione *W = M.Parete(wall)) {
                for (svilPann &p : W->pannelli) {
                    if (pann::bEmpty(p) || !matches(p, a, b))
                        continue;
                    pann::bDoor(p) = 2;
                    pann::oblo(p) = HasDoorOptionA(0) ? 1 : 0;
                    pann::micro(p) = HasDoorOptionB(0) ? 1 : 0;
                    break;
                }
            }
        }
    }
    // A module wider than the branch: the panels before the two branches.
    if (M.larghezza > NB(99)) {
        // The two rounds stand for the two branches. With a horizontal profile at 900, H 2000, an
        // offset of 30 and a profile of 50 they search for heights of 990 above it and 900 below
        // it. Panels opened earlier are passed over, so a round may find nothing left to open.
        for (int i = 0; i < 2; ++i) {
            const double w = NB(99);
            if (!V) {
                double h = NH(99);
                if (mono != 0 && i == 0 && top)
                    h = H - 2 * po;
                if ((mono == 0 || i == 1) && i == 1)
                    h = NH(99) + po;
                if (mono != 0 && sideOpening1 > -1)
                    h = i == 0 ? (H - 2 * po) - sideOpening1 - pe : sideOpening1;
                openFirst(M, 0, [&](const svilPann &p) { return matches(p, w, h); });
            }
            double h = NH(99);
            if (mono != 0 && i == 0 && (V || top))
                h = H - 2 * po;
            if ((mono == 0 || i == 1) && i == 1)
                h = NH(99) + po;
            if (mono != 0 && sideOpening2 > -1)
                h = i == 0 ? (H - 2 * po) - sideOpening2 - pe : sideOpening2;
            openFirst(M, 2, [&](const svilPann &p) { return matches(p, w, h); });
        }
    }
}

// ============================================================================
// the production drawing's records of the module
// ============================================================================

void CRecupStaticoSect::CalcFlangeConn(infoPannelliSezione &M)
{
    COffer *o = m_pOffer;
    if (!o)
        return;
    const int part = M.pezzo;
    const bool F = o->FIANCO != 0, V = o->Verticale, top = o->m_bLivelloSuperiore;
    const double H = GetAltezza(), L = GetLunghezza();
    const int mono = GetMonoblocco();
    const int div = GetTipoDivisioneRec();
    const double alt = o->m_altMonoblocco;
    const double po = o->GetProfileOffset();
    const double th = std::trunc(o->GetPanelThickness2x(-1) / 2.0);
    CBaseSect *next = o->FindSezioneAfter(m_nPosizione, 1);
    const bool nextJunction = next && next->m_nTipo == 25;
    CArrayCad &cad = M.oggettiCad;
    const QString layer = QStringLiteral("QUOTEESECUTIVO");
    const int pos = m_nPosizione;

    // 1.
    if (part == 0)
        m_adSerrandeCad[0] = m_adSerrandeCad[1] = 0;
    if (part == 1) {
        // The second slot is cleared for the call and afterwards keeps the larger of the old and
        // new values, so a damper size noted by part 0 is not lost when part 1 has a smaller one
        // or none.
        const double before = m_adSerrandeCad[1];
        m_adSerrandeCad[1] = 0;
        AddDampersCad(M);
        m_adSerrandeCad[1] = std::max(m_adSerrandeCad[1], before);
        // Part 1 normally adds only its dampers. It goes on to draw the pack in one case: a
        // stacked unit too tall for one block, divided in kind 0 or 2, with other sections in the
        // offer and no section of type 25 after it.
        if (!(V && (div == 0 || div == 2) && H > alt && !nextJunction && o->GetNumSezioni() > 1))
            return;
    }
    if (part == 3 || (part == 2 && !V))
        return;
    // 2.
    const double hov1 = GetAltezzaTotale(1), dg1 = GetDiagonale(1), side1 = GetLato(0);
    // In a stacked unit of division 2 too tall for one block, part 0 leaves the pack to part 1, so
    // that the pack is not drawn twice.
    if ((part == 2) || (V && div == 2 && H > alt && part == 0 && !nextJunction)) {
        // The plate keeps its middle part for the dampers only.
        AddDampersCad(M);
        return;
    }
    // 3. The pack's centre line.
    double px = GetPosXRecuperatore(&M);
    if (px == 0)
        px = recPosX;
    double x0 = px + m_dCadOffsetX;
    CFiltriACellaRec *f1 = filter1();
    const double bank = f1 ? f1->m_dAltFiltri * 1000 : 0.0;
    double a = 0;
    // An oblique filter inside takes up room at 45 degrees left of the pack. With a bank of 700, a
    // pack of 600 and an extra of 10 this is 710 * 0.707 + 85 = 586.97, which the next step rounds
    // to the nearest ten, 590. The pack may not stand further left than that.
    if (filterInside)
        a = (std::max(double(result.height), bank) + obliqueFilterExtra) * 0.707 + 65 + 20;
    const double b = std::round(a / 100 * 10) / 10 * 100;
    x0 = std::max(x0, b);
    if (V) {
        // For a stacked unit x0 is worked out afresh, so the minimum for the oblique filter no
        // longer applies. The fallback is used only when the position is 0, and is at least half
        // the rounded diagonal plus 125: 550 for a pack of 600.
        const double px2 = GetPosXRecuperatore(&M);
        double c = std::max(recPosX, std::round(result.height * 1.4142 / 10) * 10 * 0.5 + 125) + po + m_dCadOffsetX;
        if (alt > recHeight && 2400 > L)
            c += po;
        x0 = (px2 != 0 ? px2 : c) + m_dCadOffsetX;
    }
    // Takes back the 20 mm that GetPosXRecuperatore adds, so xs is the line through the pack's
    // upper and lower corners. Nearly all x values below are measured from it.
    const double xs = x0 - 20;
    // 4.
    double xo = po + M.lunghezza;
    if (mono == 0 && part <= 1 && M.lunghezza > 0 && (V || F || top))
        xo = po;
    // 5.
    const int viewA = F ? 4 : 1, viewB = F ? 1 : 4;
    const double base = F ? o->GetTotalOuterBase() : recHeight;
    const double y0 = base - th;
    // 6.
    double tamp = GetPosYTampSup();
    // Zero is read as no height given, and the blanking is then worked out from the pack's half
    // diagonal. A real height of exactly 0 would be treated in the same way.
    if (tamp == 0) {
        if (GetValAccessorio(86) == 231)
            tamp = recHeight - o->GetNetAltezzaAt(99) - std::round(result.height * 0.7071 / 10) * 10 - 3 * po;
        else
            tamp = recOffsetY - result.height * 0.7071;
        if (mono != 0)
            tamp -= po;
    }
    tamp -= m_dCadOffsetY;
    const double topY = y0 - tamp;
    const double inner = base - po - tamp;
    const double half = dg1 / 2;
    const bool maker = HasMakerDimensions();
    const double c = chamferSize * 0.7071;
    CBaseSect *d2 = damper2();
    const bool noMiddle = !d2 || d2->GetValAccessorio(121) == 316;

    // 7.
    const int passes = GetValAccessorio(186) == 500 ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        secondPass = pass == 1 ? 1 : 0;
        infoOggettiCad R1;
        R1.vista = qint16(viewA);
        R1.tipo = 1;
        R1.posSezione = qint16(pos);
        infoOggettiCad R2 = R1;
        // The record is taken by value, so R1 and R2 remain unchanged as templates and carry only
        // view, kind and section position from one line to the next.
        const auto line = [&](infoOggettiCad r, double xa, double ya, double xb, double yb) {
            r.x1 = xa;
            r.y1 = ya;
            r.x2 = xb;
            r.y2 = yb;
            cad.append(r);
        };
        // 7.1 The posts.
        const double postTop = topY - (po - th);
        line(R1, xs - 2.5, postTop, xs - 2.5, y0);
        line(R1, xs + 2.5, postTop, xs + 2.5, y0);
        // 7.2
        if (drawBlankingDims)
            cad.AddQuota(xs - 100, y0, postTop, -1.0, viewA, pos, 1.0, layer, -1);
        // 7.3 The chamfered heads.
        if (!maker) {
            // The plate opens into a small fork around the pack's corner, with legs at 45 degrees.
            // Each leg moves by c in both directions, so its length is chamferSize. A pack with
            // maker's dimensions has flat edges and gets no forks.
            line(R2, xs - 2.5, postTop, xs - 2.5 - c, postTop - c);
            line(R2, xs + 2.5, postTop, xs + 2.5 + c, postTop - c);
            line(R2, xs + 2.5 + c, postTop - c, xs + 2.5 + 2 * c, postTop);
            line(R2, xs - 2.5 - c, postTop - c, xs - 2.5 - 2 * c, postTop);
        }
        // 7.4 The posts below the pack.
        const double lowY1 = postTop - hov1;
        line(R1, xs + 2.5, lowY1, xs + 2.5, th);
        line(R1, xs - 2.5, lowY1, xs - 2.5, th);
        // 7.5
        if (drawBlankingDims && (V || top || noMiddle))
            cad.AddQuota(xs - 100, th, lowY1, -1.0, viewA, pos, 1.0, layer, -1);
        // 7.6 The pack.
        infoOggettiCad pack = R1;
        if (maker) {
            // The maker's pack has eight corners: flat edges of width w at top and bottom and
            // upright edges of height fr at half height. The slanting lines join them.
            const double w = GetLatoRecOriz(), fr = GetCasingFrame();
            line(R1, xs - w / 2, inner, xs + w / 2, inner);
            line(R1, xs - w / 2, inner - hov1, xs + w / 2, inner - hov1);
            line(R1, xs - w / 2, inner - hov1, xs - half, inner - hov1 / 2 - fr / 2);
            line(R1, xs - half, inner - hov1 / 2 - fr / 2, xs - half, inner - hov1 / 2 + fr / 2);
            line(R1, xs - half, inner - hov1 / 2 + fr / 2, xs - w / 2, inner);
            cad.AddQuotaAllineata(xs - w / 2, inner, xs - half, inner - hov1 / 2 + fr / 2, QString(), viewA, layer, 0.0, -1);
            line(R1, xs + half, inner - hov1 / 2 + fr / 2, xs + w / 2, inner);
            line(R1, xs + half, inner - hov1 / 2 + fr / 2, xs + half, inner - hov1 / 2 - fr / 2);
            line(R1, xs + w / 2, inner - hov1, xs + half, inner - hov1 / 2 - fr / 2);
            // This record is not added to the drawing for a maker's pack. Its heights are still
            // needed: y1 for the height dimension and y2, the middle of the pack, for the lower
            // support.
            pack.tipo = 8;
            pack.y1 = inner;
            pack.y2 = inner - hov1 / 2;
        } else {
            // k is half the diagonal, so the record runs from the left corner's x at the top to
            // the centre line at half height. Its diagonal is the pack's side: for 600, k is
            // 424.26 and the aligned dimension reads 600.
            const double k = result.height * 0.7071;
            pack.tipo = 8;
            pack.x1 = xs - k;
            pack.y1 = inner;
            pack.x2 = xs;
            pack.y2 = inner - k;
            pack.valoreC = result.height;
            cad.append(pack);
            cad.AddQuotaAllineata(pack.x1, pack.y1, pack.x2, pack.y2, QString(), viewA, layer, 0.0, -1);
        }
        // 7.7 The pack's height.
        const double from = F ? 2 * o->GetOuterBaseAt(99) - po - tamp - result.height * 1.4142
                              : recHeight - po - tamp - hov1;
        cad.AddQuota(xs - 100, from, pack.y1, -1.0, viewA, pos, 1.0, layer, -1);
        // 7.8 The bypass.
        infoOggettiCad R5 = pack;
        const bool bypass = result.bypassWidth > 0;
        if (bypass) {
            R5.tipo = 8;
            R5.valoreC = o->m_cassaSerranda;
            const double q = GetLato(0), d = side1 - q, off = d / 2 * 0.7071, s = side1 * 0.7071;
            // A maker's pack has a flat top and bottom, so the bypass is moved outwards by half
            // that width. For a pack standing on its corner the shift is 0.
            const double m = maker ? GetLatoRecOriz() / 2 : 0.0;
            const double Dh = F ? o->GetTotalOuterBase() : recHeight;
            const double yb = Dh - tamp - po, cs = o->m_cassaSerranda * 0.7071;
            switch (GetBypassPosition()) {
            case 1:
                R5.x1 = xs - s + off - m;
                R5.y2 = yb - s - off - (maker ? GetCasingFrame() : 0.0);
                R5.x2 = xs - off - m;
                R5.y1 = R5.y2 - 0.7071 * q;
                break;
            case 2:
                R5.x1 = xs + off + m + cs;
                R5.y2 = yb - off + cs;
                R5.x2 = xs + s - off + m + cs;
                R5.y1 = R5.y2 - s + 0.7071 * d;
                break;
            case 3:
                R5.x1 = xs - off - m;
                R5.y2 = yb - off;
                R5.x2 = xs - s - m + off;
                R5.y1 = R5.y2 - s + 0.7071 * d;
                break;
            default:
                R5.x1 = xs + off + m;
                R5.y2 = yb - hov1 + off;
                R5.x2 = xs + s - off + m;
                R5.y1 = R5.y2 + s - 0.7071 * d;
                break;
            }
            cad.append(R5);
        }
        // 7.9 The lower support.
        const double low = pack.y2;
        const double supportX1 = xs - half, supportX2 = th - po + xo;
        line(R1, supportX1, low + 2.5, supportX2, low + 2.5);
        line(R1, supportX1, low - 2.5, supportX2, low - 2.5);
        // 7.10
        if (drawBlankingDims)
            cad.AddFlangia(low - 2.5 - 100, supportX2, supportX1, -1.0, pos, viewA, 3.0, layer, -1);
        // 7.11 The plate edges in the side view.
        infoOggettiCad R4;
        R4.vista = qint16(viewB);
        R4.tipo = 2;
        R4.posSezione = qint16(pos);
        R4.valoreA = 0;
        R4.valoreB = 0;
        // In this record x1 is a position but x2 is a width, whereas y1 and y2 are both positions.
        // The inner edge further down depends on this: it moves x1 by half of what it takes off
        // x2, which keeps it centred.
        R4.x1 = xs - half;
        R4.x2 = dg1;
        // The casing's margin beside the plates, cut to whole millimetres. A length of 1000 with
        // plates of 940 gives 30. With a bypass the remainder is shared among three edges: 1200 -
        // 940 - 200 = 60 gives 20.
        const int step = bypass ? (result.length - result.plateLength - result.bypassWidth) / 3
                                : (result.length - result.plateLength) / 2;
        const double wd = M.larghezza > 0 ? M.larghezza : o->GetNetBaseAt(99);
        const double hn = o->GetNetAltezzaAt(99);
        // Centres the pack across the module and gives its upper edge: for a width of 1200, a pack
        // of 1000 and an offset of 30 this is 1130.
        double y2 = F ? po + hn - (hn - result.length) / 2 : po + wd - (wd - result.length) / 2;
        const int n186 = GetValAccessorio(186);
        // The number of packs standing next to each other across the module. With accessory 186 at
        // 500 the packs are shared between two passes, so half the quantity counts, rounded down.
        // It stays 0 for a single pack and for two packs in that arrangement.
        int stacked = 0;
        if (result.quantity >= 2 && n186 != 500)
            stacked = result.quantity;
        else if (result.quantity >= 3 && n186 == 500)
            stacked = result.quantity / 2;
        if (stacked > 0) {
            y2 = po + wd - (wd - (stacked * result.length - (stacked - 1) * result.bypassWidth)) / stacked;
            // Adds the packs except the last one, stepping down by one pack width each time. R4
            // then describes the last pack, which the lines after the loop add, and the dimensions
            // are taken from it.
            for (int i = 0; i < stacked - 1; ++i) {
                R4.y2 = y2;
                R4.y1 = y2 - result.plateLength - 2 * step;
                cad.append(R4);
                y2 = R4.y1;
            }
        }
        R4.y2 = y2;
        R4.y1 = y2 - result.plateLength - 2 * step;
        cad.append(R4);
        if (drawBlankingDims) {
            const double yt = th / 2;
            // With two packs next to each other R4 is the lower one. Adding one pack width to its
            // upper edge makes the dimensions span both packs.
            const double e = result.quantity == 2 ? 2 * step + result.plateLength : 0;
            const double width = F ? o->GetAltezzaAt(99) : o->GetBaseAt(pos);
            cad.AddQuota(xs, yt, R4.y1, -1.0, viewB, pos, 1.0, layer, -1);
            cad.AddQuota(xs, R4.y2 + e, yt + width, -1.0, viewB, pos, 1.0, layer, -1);
            cad.AddQuota(xs, R4.y1, R4.y2 + e, -1.0, viewB, pos, 1.0, layer, -1);
        }
        infoOggettiCad innerEdge = R4;
        innerEdge.y1 += step;
        innerEdge.y2 -= step;
        innerEdge.x1 += step * 1.4142 / 2;
        innerEdge.x2 -= step * 1.4142;
        cad.append(innerEdge);
        for (int i = 1; i < stacked; ++i) {
            infoOggettiCad further = R4;
            further.y1 -= i * (2 * step + result.plateLength);
            further.y2 -= i * (2 * step + result.plateLength);
            cad.append(further);
        }
        // 7.12 The bypass in the side view.
        if (bypass) {
            infoOggettiCad by = R4;
            by.x1 = R5.x1;
            by.x2 = R5.x2;
            by.y2 = R5.y1;
            by.y1 = by.y2 - result.bypassWidth - step;
            cad.append(by);
            by.y1 += step;
            by.y2 -= step;
            by.x1 += step * 0.7071;
            by.x2 -= step * 1.4142;
            cad.append(by);
        }
        // 7.13 The left end of the lower support.
        const double yl = low - 2.5;
        if (!maker) {
            const double xl = xs - half;
            line(R2, xl, yl + 5, xl + c, yl + 5 + c);
            line(R2, xl, yl, xl + c, yl - c);
            line(R2, xl + c, yl - c, xl, yl - 2 * c);
            line(R2, xl + c, yl + 5 + c, xl, yl + 5 + 2 * c);
        }
        // 7.14 The support right of the pack.
        double rx2 = xo + L - th + po;
        // The right-hand support normally ends at the section's far end panel. In a split stacked
        // unit longer than 2400 mm this part is only a panel length long, so the support stops
        // there.
        if (mono == 0 && V && L > kOnePiece)
            rx2 = GetPanelLength() + po;
        const double rx1 = xs + half;
        line(R1, rx1, yl + 5, rx2, yl + 5);
        line(R1, rx1, yl, rx2, yl);
        if (drawBlankingDims && (((V || top) && noMiddle) || (!V && !top)))
            cad.AddFlangia(yl - 100, rx2, rx1, -1.0, pos, viewA, 3.0, layer, -1);
        if (!maker) {
            line(R2, rx1, yl + 5, rx1 - c, yl + 5 + c);
            line(R2, rx1, yl, rx1 - c, yl - c);
            line(R2, rx1 - c, yl - c, rx1, yl - 2 * c);
            line(R2, rx1 - c, yl + 5 + c, rx1, yl + 5 + 2 * c);
        }
    }
    // The flag must not outlast the loop, since it is a member and other methods of the section
    // can read it.
    secondPass = 0;

    // 8. The built-in filters' placement.
    CFiltriACellaRec *f2 = filter2();
    if (f1) {
        f1->filterPosX = 0;
        // When a stacked unit is split in length, the filter's position is moved back by the first
        // length. In all other cases it is reset to 0, which clears the value of an earlier run.
        if (V && L > 2400 && o->GetOuterBaseAt(99) > GetMaxProfMacchina())
            f1->filterPosX = -GetPanelLength();
    }
    // -1 means that no oblique filter was drawn. The branch below replaces it with the line's left
    // end.
    obliqueFilterStartX = -1.0;
    // 9.
    if (filterInside && f1) {
        // The filter line must reach past the pack's side by the required distance at both ends. A
        // bank of 600 and a side of 600 give 700, which leaves 50 at either end; if 80 is
        // required, 160 is added and w becomes 860.
        double w = std::max(bank + 100, side1);
        if (distMinFiltroObliquo > (w - side1) / 2)
            w += 2 * distMinFiltroObliquo;
        infoOggettiCad oblique;
        oblique.vista = qint16(viewA);
        oblique.tipo = 1;
        oblique.posSezione = qint16(pos);
        const double yUp = inner - hov1 + 2.5;
        // The line rises at 45 degrees from the level of the pack's lower edge and ends on the
        // centre line, which is why both directions use the same factor.
        oblique.x1 = xs - 0.707 * w;
        oblique.y1 = yUp;
        oblique.x2 = xs;
        oblique.y2 = yUp + 0.707 * w;
        cad.append(oblique);
        obliqueFilterStartX = oblique.x1;
    } else {
        // Here the filters draw themselves as upright banks. Side by side, the offset must be set
        // before the call so that the first filter is drawn in the second branch, beyond the
        // middle profile.
        if (f1 && filterBuiltIn) {
            if (F)
                f1->filterOffsetZ = o->GetOuterBaseAt(99) + po + o->GetProfileExtraHeight();
            f1->CalcFlangeConn(M);
        }
        if (f2 && filter2Present)
            f2->CalcFlangeConn(M);
    }
    // 10.
    const double before = m_adSerrandeCad[1];
    AddDampersCad(M);
    m_adSerrandeCad[1] = std::max(m_adSerrandeCad[1], before);
    // 11. (The unit keeps no switch for the door panels: they are always drawn.)
    CalcDoorPanel(M, 0, -2, 0, V ? 1 : 0);
    // 12.
    DrawBacinelle(M, trayValue, nullptr);
    // With accessory 186 at 500 the trays are drawn once more for the second pack. secondPass
    // marks that call and is cleared straight after it, as after the drawing loop above.
    if (GetValAccessorio(186) == 500) {
        secondPass = 1;
        DrawBacinelle(M, trayValue, nullptr);
        secondPass = 0;
    }
}
