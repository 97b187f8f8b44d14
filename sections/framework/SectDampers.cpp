// Dampers of a section wall: how many dampers sit side by side and how large
// they are (from the air flow, a design face velocity and the free size of
// the wall), where each one sits inside its span, and whether a typed size is
// acceptable.
//
// Damper record fields (infoSerranda): dimB width, dimH height (allowance
// included), numSerrande count, descrizione "WxH" text, misura "HxW" text,
// posOrizzontale horizontal alignment (4 centred, 5 far end, 6 start),
// posVerticale vertical alignment (1 centred, 2 far end, 3 start), lungoY
// keeps the width along the span on a side wall, posIntermedia reduced,
// senzaTelaio full-section fitting.

#include "core/Options.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectDampersUnit.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

bool inList(int v, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Keys are plain ASCII literals. Callers compare the result with 0 or 1 for switches and test for
// a positive value where a limit may be unset.
double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// A finite value, or the fallback.
double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// The unit values the damper routines work with; absent options are made
// neutral so that every result stays finite.
struct DamperEnv {
    // Both pointers are borrowed from the section and may be null, so call valid() before netB or
    // netH, which dereference unit without a test.
    qv::UnitAccess *unit = nullptr;
    qv::DamperUnitAccess *ext = nullptr;
    double prof = 0.0, off = 0.0;
    double maxL = std::numeric_limits<double>::max(); // no maximum when the option is absent
    double maxH = std::numeric_limits<double>::max();
    // The sizing divides by step and pitch and uses pitch in fmod, so neither may become zero.
    double step = 1.0;
    double pitch = 100.0;
    double allowance = 0.0;
    double pm = 0.0;
    double r0 = 0.0;
    double widthRed = 300.0, heightRed = 200.0;
    bool stacked = false, fianco = false, onTop = false;
    int posRipresa = -1;
    double altMono = 0.0, altMono3 = 0.0;
    double totalOuter = 0.0, maxLenModulo = 0.0;

    bool valid() const { return unit && ext; }
    double netB(int p) const { return unit->GetNetBaseAt(p); }
    double netH(int p) const { return unit->GetNetAltezzaAt(p); }
};

// Collects the unit's damper rules in one snapshot. When the unit or its damper interface is
// absent, the defaults stay and valid() is false; callers must test that before using the result.
DamperEnv damperEnv(const CBaseSect *sect)
{
    DamperEnv e;
    e.unit = sect->Unit();
    e.ext = qv::damperAccess(e.unit);
    if (!e.valid())
        return e;
    const infoParametriSerrande &p = e.ext->GetParametriSerrande();
    e.prof = finiteOr(e.ext->GetProfileExtraHeight(), 0.0);
    e.off = e.unit->GetProfileOffset();
    if (p.maxLunghezza > 0.0)
        e.maxL = p.maxLunghezza;
    if (p.maxAltezza > 0.0)
        e.maxH = p.maxAltezza;
    // A non-positive step or pitch from the parameters is replaced here, because the later
    // rounding divides by them.
    e.step = p.passoLunghezza > 0 ? p.passoLunghezza : 1;
    e.pitch = p.passo > 0 ? p.passo : 100;
    // A negative allowance or minimum panel counts as zero, so neither can enlarge the wall in the
    // size tests.
    e.allowance = std::max(0, p.inizioSerranda);
    e.pm = std::max(0.0, p.pannelloMinimo);
    e.r0 = p.maxRapporto;
    e.widthRed = p.riduzioneLarghezza;
    e.heightRed = p.riduzioneAltezza;
    e.stacked = e.ext->IsVerticale();
    e.fianco = e.ext->IsFianco();
    e.onTop = e.ext->IsSezioneOnTop();
    e.posRipresa = e.ext->GetPosRipresa();
    e.altMono = e.ext->GetAltMonoblocco();
    e.altMono3 = e.ext->GetAltMonoblocco3Serrande();
    e.totalOuter = e.ext->GetTotalOuterBase();
    e.maxLenModulo = e.unit->GetMaxLenModulo();
    return e;
}

// Fractions are cut, not rounded: 712.9 and 510 give "712x510".
QString sizeText(double a, double b) { return QString::asprintf("%dx%d", int(a), int(b)); }

} // namespace

// Refreshes only the values that come from options. The pitch (passo) and the two reduction fields
// keep what they had. The step and the allowance are cut to whole numbers.
void infoParametriSerrande::LoadFromOptions()
{
    maxRapporto = option("MAXRAPPSERR");
    maxLunghezza = option("MAXLUNGSERR");
    maxAltezza = option("MAXALTSERRANDA");
    passoLunghezza = qint32(option("STEPLUNGSERR"));
    pannelloMinimo = option("PANNMINIMO");
    inizioSerranda = qint32(option("STARTSERRANDA"));
}

// Turns a placement into the code P that steers the sizing: with 3 the damper width is measured
// against the net height, with 2 and 4 against the net base. A result of -1 means no list matched;
// CalcDimSerrande then picks a code itself for air stream 3.
int CBaseSect::GetPlacementCode(int placement)
{
    if (placement == 816 || inList(placement, {63, 229, 639, 0}))
        return 2;
    if (inList(placement, {62, 473, 94, 641, 3117}))
        return 3;
    if (inList(placement, {61, 93, 3004, 640}))
        return 4;
    return -1;
}

// True only for three placements, in a section that neither starts nor ends its row and does not
// come directly after the posRipresa position. CalcDimSerrande uses the answer to mark the damper
// as reduced.
bool CBaseSect::IsMidRowDamper(int placement)
{
    if (!inList(placement, {63, 229, 816}))
        return false;
    if (IsRowStart() || IsRowEnd())
        return false;
    qv::DamperUnitAccess *ext = qv::damperAccess(Unit());
    // Without the damper interface the fallback of -1 makes the last test refuse position 0 only.
    const int posRipresa = ext ? ext->GetPosRipresa() : -1;
    return GetPosizione() != posRipresa + 1;
}

namespace {

// The first span entries of a wall (dimX0, dimY0) for n dampers. `seeding`
// selects the rules used at the start of a sizing, before any size is known.
void spanEntries(CBaseSect *owner, CBaseSect *target, const DamperEnv &e, int P, int n, int airStream, bool seeding,
                 double &dimX0, double &dimY0)
{
    const int T = owner->GetTipo();
    const int pos = owner->GetPosizione();
    const double L = owner->GetLunghezza();
    const double Ht = owner->GetAltezza();
    const int rif = target->m_serranda.riferimentoY;
    const bool stacked = e.stacked;
    // The count divides the span below, so zero or less is treated as one damper.
    n = std::max(1, n);

    // On a side wall the span runs along the section length. While seeding, the profile is taken
    // off only for the last module; the final pass takes it off in either case.
    if (P == 3) {
        dimX0 = seeding ? (owner->IsModuleLast() ? L - e.prof : L) : L - e.prof;
        dimY0 = target->GetNetAltezza();
        return;
    }
    dimX0 = e.netB(pos);
    // The cast comes before the halving, so this is an integer division: an outer base of 2405
    // less 100 for the offsets and 50 for the profile is 2255, and half of it is 1127.
    if (e.fianco && e.totalOuter <= e.maxLenModulo)
        dimX0 = double(qint64(e.totalOuter - 2 * e.off - e.prof) / 2) / n;

    const double net99 = e.netH(99);
    if (T == 6 && P == 2) {
        // dimY0 starts as the target's net height; the nested test replaces it for types 22 and 23
        // on units that are not stacked.
        dimY0 = target->GetNetAltezza();
    } else if ((P == 2 && T != 6 && !stacked) || (P == 4 && stacked)) {
        dimY0 = target->GetNetAltezza();
        if (!e.fianco && P == 2 && !stacked && (T == 22 || T == 23)) {
            if (net99 != e.netH(-1) && airStream == 2 && T == 23)
                dimY0 = net99;
            else if (owner->GetMonoblocco() != 0)
                dimY0 = Ht - 2 * e.off - net99 - e.prof;
            else
                dimY0 = Ht - e.ext->GetOuterAltezzaAt(99) - 2 * e.off;
        }
    } else if ((T == 8 || T == 22 || T == 23) && !stacked) {
        // P is neither 2 nor 3 here, as earlier branches took those. Type 8 offers its full
        // length, while 22 and 23 offer half of what is left after one profile.
        dimY0 = (T == 8) ? L : (L - e.prof) * 0.5;
    } else if (T == 23 && P == 2) {
        // Only stacked units get this far with P 2. The seeding pass decides by GetMonoblocco, the
        // final pass by comparing the height with altMono, so the two passes can give different
        // values for one wall.
        if (seeding) {
            dimY0 = Ht * 0.5;
            if (owner->GetMonoblocco() == 0) {
                dimY0 -= 2 * e.off;
                // Reference 1 takes the net height at index 99 and reference 4 takes the rest.
                // With a height of 2000, an offset of 50 and a net99 of 900, the rest is 2000 -
                // 100 - 900 = 1000. Other references keep the half height.
                if (rif == 1)
                    dimY0 = net99;
                else if (rif == 4)
                    dimY0 = Ht - 2 * e.off - net99;
            } else if (rif == 1) {
                dimY0 = net99;
            } else if (rif == 4) {
                dimY0 = Ht - 2 * e.off - net99 - e.prof;
            }
        } else if (Ht <= e.altMono) {
            dimY0 = Ht * 0.5;
            if (rif == 1)
                dimY0 = net99;
            else if (rif == 4)
                dimY0 = Ht - 2 * e.off - net99 - e.prof;
        } else {
            dimY0 = Ht * 0.5 - 2 * e.off;
            if (rif == 1)
                dimY0 = net99;
            else if (rif == 4)
                dimY0 = Ht - 2 * e.off - net99;
        }
    } else if (T == 8 && P == 2) {
        // Also reached by stacked units only. The seeding pass compares with the three-damper
        // limit altMono3, the final pass with altMono.
        if (seeding && Ht <= e.altMono3) {
            dimY0 = airStream == 1 ? net99 : Ht - 2 * e.off - net99 - e.prof;
        } else if (!seeding && Ht <= e.altMono) {
            dimY0 = (Ht - e.prof) * 0.5 - e.off;
        } else if (e.unit->GetAltezzaAt(99) != e.unit->GetAltezzaAt(-1)) {
            dimY0 = rif == 1 ? net99 : e.netH(-1);
        } else {
            dimY0 = Ht * 0.5 - 2 * e.off;
        }
    } else if (T == 22) {
        // For type 22 the references are mirrored compared with type 23: here 4 takes net99 and 1
        // takes the remainder.
        if (Ht <= e.altMono) {
            dimY0 = (Ht - e.prof) * 0.5 - e.off;
            if (rif == 4)
                dimY0 = net99;
            else if (rif == 1)
                dimY0 = Ht - 2 * e.off - net99 - e.prof;
        } else if (rif == 4) {
            dimY0 = net99;
        } else if (rif == 1) {
            dimY0 = Ht - e.ext->GetOuterAltezzaAt(99) - 2 * e.off;
        }
        // any other reference keeps the previous value
    } else {
        dimY0 = L - (owner->GetOmega(2) != 0 ? e.prof : 0.0);
    }
}

// Clamps a manual offset p of n dampers of size s against an extent.
double clampOffset(double p, double extent, double s, int n, const DamperEnv &e)
{
    // The offset falls back to 0 when it is smaller than the minimum panel or when the dampers
    // leave less than that panel free. The profile term is zero for one damper and two profiles
    // for two.
    if (p < 0 || p < e.pm || extent - n * s - (2 * n - 2) * e.prof < e.pm)
        p = 0;
    // An offset that pushes the dampers past the end is pulled back until they touch it. With an
    // extent of 1000, one damper of 600, a minimum panel of 100 and p = 500, the result is 400.
    if (extent - p - n * s < 0)
        p = extent - n * s;
    return p;
}

// Length of the chain of sections that starts with the owner on its level,
// up to a junction, a fan that closes the run or the end.
double chainLength(CBaseSect *owner, qv::UnitAccess *unit)
{
    // The owner's length always counts; the section that stops the walk does not. The loop is
    // bounded by the number of sections, even if FindSezioneAfter never returns null.
    double c = owner->GetLunghezza();
    for (int k = 1; k <= unit->GetNumSezioni(); ++k) {
        CBaseSect *next = unit->FindSezioneAfter(owner->GetPosizione(), k);
        if (!next || next->GetTipo() == 25)
            break;
        if (next->GetTipo() == 21) {
            // A section of type 21 ends the run only with these two accessory values; otherwise
            // its length is added like the others.
            const int acc = next->GetValAccessorio(52);
            if (acc == 149 || acc == -999)
                break;
        }
        c += next->GetLunghezza();
    }
    return c;
}

} // namespace

void CBaseSect::CalcDimSerrande(CBaseSect *target, int placement, int fitting, int airStream, double flow,
                                bool keepSizes, bool grille)
{
    // The rules and the geometry come mostly from this section, while the result is written into
    // the target's record. With keepSizes the existing size is only laid out; without it a new
    // size is searched.
    if (!target)
        return;
    infoSerranda &rec = target->m_serranda;
    // Taken before the placeholder overwrites the record. The entry flow serves as fallback for an
    // unusable flow, and the entry size decides later whether stored dimensions are clamped.
    const double entryB = rec.dimB, entryH = rec.dimH, entryFlow = rec.portata;
    const qint32 entryCount = rec.numSerrande;
    const QString entryText = rec.descrizione, entryTextInv = rec.misura;

    // Written first so that each early return of the sizing path leaves a complete record of one
    // 500 x 500 damper with matching texts.
    if (!keepSizes) {
        rec.dimB = rec.dimH = 500.0;
        rec.numSerrande = 1;
        rec.descrizione = rec.misura = sizeText(500, 500);
    }
    // The negated comparison also catches NaN. If the record's own flow is unusable too, sizing
    // stops here.
    if (!(flow > 0.0) || !std::isfinite(flow))
        flow = entryFlow;
    if (!(flow > 0.0) || !std::isfinite(flow)) {
        if (keepSizes)
            rec.portata = entryFlow;
        return;
    }
    rec.portata = flow;

    const bool fullSection = inList(fitting, {52, 316, 483, 307, 485});
    const bool reducedGroup = inList(fitting, {492, 493, 494, 0});
    rec.senzaTelaio = fullSection;
    // Reduced applies either because of the damper's place in the row or because of its fitting.
    // It narrows the available span in the search below.
    const bool reduced = IsMidRowDamper(placement) || reducedGroup;
    rec.posIntermedia = reduced;
    int P = GetPlacementCode(placement);
    const bool fullFace = placement == 816;

    DamperEnv e = damperEnv(this);
    if (!e.valid())
        return; // the unit gives no damper rules: the record keeps its placeholder
    const int pos = GetPosizione();

    if (keepSizes) {
        // The layout path keeps the sizes, the count and the texts.
        rec.dimB = entryB;
        rec.dimH = entryH;
        rec.numSerrande = entryCount;
        rec.descrizione = entryText;
        rec.misura = entryTextInv;
        const int n = std::max(1, int(rec.numSerrande));
        const double B = rec.dimB, H = rec.dimH;
        const int T = GetTipo();
        if (T != 15 && T != 31) {
            // An exact match of the width with the first span means the damper fills that span,
            // and the vertical alignment is then set by the placement code. Types 15 and 31 keep
            // the alignment they had.
            if (!rec.dimX.isEmpty() && B == rec.dimX.at(0)) {
                if (P == 2)
                    rec.posVerticale = 1;
                else if (P == 4)
                    rec.posVerticale = 3;
            }
            if (!rec.dimY.isEmpty() && B == rec.dimY.at(0) && P == 3)
                rec.posVerticale = 3;
            // Must stay after the span tests, because the far-end alignment set here overrides
            // theirs.
            if (!e.stacked && !e.onTop) {
                if (T == 22 && (airStream == 4 || P == 2))
                    rec.posVerticale = 2;
                if ((T == 23 || T == 8) && airStream == 1)
                    rec.posVerticale = 2;
            }
        }
        const bool manual = target->m_bDimManuali != 0;
        if (!manual) {
            OnPartnerChanged(target->GetPosizione(), P, fitting, airStream);
        } else {
            // Manual offsets stay as typed apart from the clamping. CalcPosSerrande returns at
            // once for a manual target, so these alignment codes do not move the damper.
            rec.posOrizzontale = rec.posVerticale = 4;
            if (T != 8 && !rec.posX.isEmpty() && !rec.posY.isEmpty()) {
                // The offset along the air path may use the whole run of connected sections, not
                // just this section's length.
                const double C = chainLength(this, e.unit);
                const double nb = e.netB(pos), nh = e.netH(pos);
                if (P == 2) {
                    rec.posX[0] = clampOffset(rec.posX[0], nb, B, n, e);
                    rec.posY[0] = clampOffset(rec.posY[0], nh, H, n, e);
                } else if (P == 4) {
                    rec.posX[0] = clampOffset(rec.posX[0], nb, B, n, e);
                    rec.posY[0] = clampOffset(rec.posY[0], C, H, n, e);
                } else if (P == 3) {
                    // On a side wall the axes are swapped: the height runs along the chain and the
                    // width along the net height.
                    rec.posX[0] = clampOffset(rec.posX[0], C, H, n, e);
                    rec.posY[0] = clampOffset(rec.posY[0], nh, B, n, e);
                }
            }
        }
        if (!rec.dimX.isEmpty() && !rec.dimY.isEmpty()) {
            if (!manual) {
                // Rebuilding both lists at length n drops positions left from an earlier, larger
                // count.
                rec.posX = QList<double>(n, 0.0);
                rec.posY = QList<double>(n, 0.0);
            }
            for (int i = 0; i < n; ++i) {
                int o = 0;
                // Damper i starts after i spans and i profiles: with a profile of 50 and a span of
                // 600, damper 2 starts at 1300. Arrangement 5 instead pushes it to the far end of
                // the net base. Types 22 and 23 with P 2 keep offset 0.
                if (i > 0 && !((T == 22 || T == 23) && P == 2)) {
                    // The index is limited because the span list may be shorter than the stored
                    // count.
                    const double prevSpan = rec.dimX.at(std::min<qsizetype>(i - 1, rec.dimX.size() - 1));
                    o = rec.disposizione == 5 ? int(e.netB(pos) - B) : int((e.prof + prevSpan) * i);
                }
                CalcPosSerrande(target, rec, P, i, o, false);
                if (!manual)
                    OnDamperSized(rec, i, o);
            }
        }
        return;
    }

    // ---- sizing ---------------------------------------------------------
    if (airStream == 3 && P == -1)
        P = e.fianco ? 3 : 2;
    int n = 1;
    const bool sizeReduced = reduced || airStream == 3 || airStream == 5;

    // Starts from the general limit and is replaced below only if a row of the limits table
    // matches.
    double R = e.r0;
    double v = 0.0;
    if (grille) {
        v = option("VELGRIGLIA");
        if (!(v > 0.0))
            v = 3.5;
    } else if (fullSection && option("VELFORO") > 0.0) {
        v = option("VELFORO");
    } else {
        const QList<InfoLimitiSerrande> rows = e.ext->GetLimitiSerrande();
        for (const InfoLimitiSerrande &row : rows) {
            // The first matching row wins, so the table must be sorted by rising flow. With no
            // match v stays 0, and the record keeps its placeholder unless the damper covers the
            // full face.
            if (row.portataMax > flow && row.flusso == airStream) {
                v = row.velocita;
                R = row.rapportoMax;
                break;
            }
        }
    }
    v = ConvertValue(v);

    // The old span is passed in because spanEntries leaves dimY0 untouched in one of its branches.
    double dimX0 = 0.0, dimY0 = rec.dimY.isEmpty() ? 0.0 : rec.dimY.at(0);
    spanEntries(this, target, e, P, 1, airStream, true, dimX0, dimY0);
    rec.dimX = QList<double>{dimX0};
    rec.dimY = QList<double>{dimY0};

    const bool dimSerrFisse = option("DIMSERRFISSE") == 1.0;
    const bool loaded = target->m_bSerrandaCaricata != 0;
    const bool fixedRule = target->m_nDimFisse != 0;
    // Stored dimensions bypass the search. The fixed rule always uses them; loaded ones count only
    // while DIMSERRFISSE is not 1.
    if (fixedRule || (!dimSerrFisse && loaded)) {
        // The saved array holds pairs, height first and width second: index 0 by default, 2 for P
        // 3, 4 for P 4 and 6 for a reduced fixed damper. Setting P to 6 also keeps that last case
        // out of the clamps below.
        int idx = P == 3 ? 2 : P == 4 ? 4 : 0;
        if (fixedRule && sizeReduced && airStream != 3) {
            idx = 6;
            P = 6;
        }
        const double storedH = target->m_adDimSalvate[idx];
        const double storedB = target->m_adDimSalvate[idx + 1];
        double B = 500.0, H = 500.0;
        bool clamp = false;
        // Loaded values are clamped in any case. Fixed ones are used only if both are positive,
        // otherwise 500 x 500 stands, and they are clamped only if the record had no size on
        // entry.
        if (!fixedRule) {
            B = storedB;
            H = storedH;
            clamp = true;
        } else if (storedB > 0.0 && storedH > 0.0) {
            B = storedB;
            H = storedH;
            if (dimSerrFisse && loaded) {
                if (fullSection && P == 2) {
                    H = e.netH(99);
                    B = e.netB(99);
                }
            } else {
                clamp = entryB * entryH == 0.0;
            }
        }
        if (clamp) {
            double w = e.netB(pos), h = e.netH(pos);
            if (rec.posIntermedia || airStream == 3) {
                w -= e.widthRed;
                h = std::trunc(h - e.heightRed);
            }
            // One pitch is held back from the height: 1250 with a pitch of 100 gives 12 - 1 = 11,
            // so with an allowance of 10 the limit is 1110. At least one pitch remains.
            const double k = std::max(1.0, std::floor(h / e.pitch) - 1.0);
            const double hmax = k * e.pitch + e.allowance;
            if (P == 2) {
                B = std::min(B, w);
                H = std::min(H, hmax);
            } else if (P == 3) {
                H = std::min(H, hmax);
            } else if (P == 4) {
                B = std::min(B, w);
            }
        }
        rec.numSerrande = 1;
        rec.dimB = B;
        rec.dimH = H;
        rec.descrizione = QString::asprintf("%.0fx%.0f", B, H);
        rec.misura = QString::asprintf("%.0fx%.0f", H, B);
        return;
    }

    double W = 500.0, H = 500.0;
    // A front damper takes its width from the wall and not from the flow, so it needs no design
    // velocity.
    if (P == 5 || fullFace) {
        W = std::trunc(std::min(e.netB(pos) - (sizeReduced ? e.widthRed : 0.0), e.maxL));
        if (option("SERRFRONTALETOTALE") == 1.0) {
            H = e.netH(pos);
            if (sizeReduced)
                H = e.unit->GetAltezzaAt(pos) - 2 * GetDamperSize(1, false, 1);
            AcceptDamperSize(1, sizeReduced, P, airStream, W, H, 0);
        } else {
            double k = 1;
            // Finds the largest number of pitches that stays strictly below the net height. With a
            // pitch of 100, an allowance of 10 and a net height of 1000, k is 9 and H is 910. The
            // bound on k ends the loop for a huge height.
            while ((k + 1) * e.pitch + e.allowance < e.netH(pos) && k < 1000)
                ++k;
            H = k * e.pitch + e.allowance;
        }
    } else if (!(v > 0.0) || !std::isfinite(v)) {
        // No design velocity: the wall has no finite damper area, the record
        // keeps its 500 x 500 placeholder.
        return;
    } else {
        // Turns an hourly flow into one per second, to match the velocity.
        const double q = flow / 3600.0;
        const double tipoDoppia = option("TIPOSERRDOPPIA");
        const double tipoCalcolo = option("TIPOCALCOLOSERR");
        const double minAlt = option("MINALTSERRANDA");
        const bool frontaleTotale = option("SERRFRONTALETOTALE") == 1.0;
        // Three nested loops share this counter: the outer one restarts with two dampers, the
        // middle one tries the next division r, and the inner one recomputes the height for the
        // same r. Past 5000 passes they all end.
        int guard = 0; // bounds every loop of the division search
        bool outer = true;
        while (outer) {
            outer = false;
            qint16 r = 1;
            bool innerRestart = true;
            while (innerRestart) {
                innerRestart = false;
                // span
                double S = e.netB(pos) / n;
                if (e.fianco && e.totalOuter <= e.maxLenModulo)
                    S = double(qint64(e.totalOuter - 2 * e.off - e.prof) / 2) / n;
                // Double dampers give up two profiles and one minimum panel between them: with 50
                // and 100, two dampers lose 100 each.
                if (tipoDoppia == 1.0 && n > 1)
                    S -= (2 * e.prof + e.pm) / n;
                if (P == 3)
                    S = e.netH(pos);
                W = std::trunc(S);
                bool grow = false;
                // The first attempt for a damper that is not reduced uses the full span, so
                // nothing is taken off.
                if (r == 1 && !rec.posIntermedia && !sizeReduced) {
                } else if (P == 3) {
                    // Makes the later W == S test succeed in spite of the truncation above.
                    S = W;
                } else {
                    if (sizeReduced)
                        W -= 150;
                    if (tipoCalcolo == 0.0) {
                        // From the second attempt a single damper leaves a minimum panel on both
                        // sides and then loses one step per attempt: a span of 1200, a panel of
                        // 50, a step of 10 and r = 4 give 1080.
                        if (n == 1 && r >= 2)
                            W = std::trunc(S - 2 * e.pm - (r - 2) * e.step);
                        if ((P == 2 || P == 4) && r == 2 && S - 2 * e.pm - 2 * e.prof - W < 0)
                            W -= 2 * e.prof;
                        W = std::floor(W / e.step) * e.step;
                    }
                    // In this mode the width stays and the height grows by one pitch per attempt
                    // instead.
                    if (tipoCalcolo == 1.0 && n == 1 && r >= 2)
                        grow = true;
                }
                bool capAgain = true;
                while (capAgain) {
                    capAgain = false;
                    if (++guard > 5000)
                        break;
                    // Besides limiting the width, this turns the 999999 marker back into a real
                    // width once there are several dampers.
                    if (P != 3 && n > 1)
                        W = std::min(W, std::trunc(e.maxL));
                    // Area per damper in square metres, then the height in millimetres: q = 2, v =
                    // 4 and one damper give 0.5, and a width of 1000 gives a height of 500.
                    const double A = q / n / v;
                    H = std::trunc(A * 1000000.0 / std::max(W, 1.0));
                    if (P == 3)
                        H += (r - 1) * e.pitch;
                    // Compared without the allowance, which is added only after the search.
                    if (minAlt > e.allowance && H <= minAlt - e.allowance)
                        H = std::trunc(minAlt - e.allowance);
                    if (std::fmod(H, e.pitch) != 0.0) {
                        // Rounds up to the next pitch so the area does not fall below the need:
                        // 530 with a pitch of 100 becomes 600.
                        H = std::max(100.0, (std::floor(H / e.pitch) + 1) * e.pitch);
                        if (grow)
                            H += (r - 1) * e.pitch;
                        // A single damper wider than the maximum is cut to it and its height
                        // recalculated, this time rounded down. If too much of the wall stays
                        // uncovered, the count goes up and r starts again.
                        if (W > e.maxL && n == 1) {
                            W = std::trunc(e.maxL);
                            H = std::trunc(A * 1000000.0 / std::max(W, 1.0));
                            const double room = S - 2 * (e.prof + e.pm);
                            if (W > room)
                                W = std::floor(std::trunc(room) / e.step) * e.step;
                            H -= std::fmod(H, e.pitch);
                            if (P == 4 && e.netB(99) * 0.5 - e.pm - 2 * e.prof > W) {
                                ++n;
                                W = 999999;
                                r = 1;
                            }
                            // After the test above has fired, W is 999999 and this difference is
                            // negative, so the count rises by one at most.
                            if (e.netB(99) - W > e.maxL * 0.5) {
                                ++n;
                                W = 999999;
                                r = 1;
                            }
                        }
                        const double hmax = std::min(e.netH(99), e.maxH);
                        if (H > hmax) {
                            // A single damper over the maximum height is cut to it. In the other
                            // cases the marker makes the aspect ratio huge, so the attempt
                            // normally fails and another division is tried.
                            if (H > e.maxH && n == 1)
                                H = std::trunc(e.maxH - e.allowance);
                            else
                                W = 999999;
                        }
                    }
                    // aspect test
                    const double ratio = W / std::max(e.allowance + H, 1.0);
                    bool taken = false;
                    if (ratio <= R || airStream == 5 || airStream == 3) {
                        const double room = S - 2 * e.pm;
                        // Ways to accept: the full span, the first attempt for air streams 3 and
                        // 5, several dampers, more than 50 attempts, or a width between a quarter
                        // of the room and the room. A span of 1200 with a panel of 50 allows 275
                        // to 1100.
                        if (r > 50 || W == S || (r == 1 && (airStream == 5 || airStream == 3))
                            || (W <= room && W >= std::max(110.0, room * 0.25) && W <= e.maxL) || n > 1)
                            taken = true;
                    } else if (r >= 50) {
                        ++r;
                        break; // final without the hook
                    }
                    if (!taken) {
                        ++r;
                        innerRestart = guard <= 5000;
                        break;
                    }
                    // The marker must not reach the hook or the record, so the height is
                    // calculated again with the same r.
                    if (W == 999999) {
                        capAgain = true;
                        continue;
                    }
                    // A refusal by the hook repeats the calculation without moving to the next
                    // division; the guard limits how often.
                    if (!AcceptDamperSize(r, sizeReduced, P, airStream, W, H, 0))
                        capAgain = true;
                }
            }
            // One damper still over the maximum width starts the whole search again with two. The
            // continue skips the allowance, which must be added once only.
            if (W > e.maxL && n == 1 && guard <= 5000) {
                n = 2;
                outer = true;
                continue;
            }
            if (!(frontaleTotale && P == 3))
                H += e.allowance;
        }
        // The marker can survive when the guard ends the search, so a usable width is put in its
        // place.
        if (W == 999999)
            W = std::trunc(std::min(e.maxL, e.netB(pos)));
    }

    // finish
    W = std::max(W, 200.0);
    if (!std::isfinite(H) || H < 0.0)
        H = 0.0;
    rec.numSerrande = n;
    rec.dimH = H;
    rec.dimB = W;
    rec.portata = flow;
    rec.descrizione = sizeText(W, H);
    rec.misura = sizeText(H, W);
    // The spans were seeded for one damper. They are rebuilt now that the count is known, with the
    // rules of the final pass.
    spanEntries(this, target, e, P, n, airStream, false, dimX0, dimY0);
    rec.dimX.clear();
    rec.dimY.clear();
    for (int i = 0; i < n; ++i) {
        // The profiles between the dampers are shared equally: a span of 1300, two dampers and a
        // profile of 50 give 625 each. Positions are not set here; a call with keepSizes does
        // that.
        rec.dimX.append(std::trunc(dimX0 / n - e.prof * (n - 1) * 0.5));
        rec.dimY.append(std::trunc(dimY0));
    }
}

// Places damper i from its span, its size and the alignment codes. The offset o shifts X only, and
// only for codes other than 3. An alignment code without a case leaves the coordinate as it was.
void CBaseSect::CalcPosSerrande(CBaseSect *target, infoSerranda &rec, int P, int i, int o, bool sideFlag)
{
    if (!target || target->m_bDimManuali != 0 || i < 0)
        return;
    if (i >= rec.dimX.size() || i >= rec.dimY.size())
        return; // no span for this damper
    // The lists may be shorter than the damper index, so they are filled with zeros up to it
    // before the entry is written.
    while (rec.posX.size() <= i)
        rec.posX.append(0.0);
    while (rec.posY.size() <= i)
        rec.posY.append(0.0);
    const double Bi = std::trunc(rec.dimB), Hi = std::trunc(rec.dimH);
    const double dx = rec.dimX.at(i), dy = rec.dimY.at(i);
    infoDwg scratch;
    if (P != 3) {
        switch (rec.posOrizzontale) {
        case 6: rec.posX[i] = o; break;
        case 5: rec.posX[i] = dx - Bi + o; break;
        case 4:
            // A pair starts at the top clearance and is kept apart by o; other counts are centred
            // in their span: 1000 less 600 leaves 200 in front.
            rec.posX[i] = rec.numSerrande == 2 ? GetTopClearance() + o : (dx - Bi) * 0.5 + o;
            break;
        default: break;
        }
        switch (rec.posVerticale) {
        case 3: rec.posY[i] = 0; break;
        case 2:
            // The drawing record passed here is local, so anything written to it is dropped on
            // return.
            AddDrawingItem(QString(), scratch, rec, this, 0);
            rec.posY[i] = dy - Hi - (sideFlag ? m_nLenFlangia : 0);
            break;
        case 1:
            AddDrawingItem(QString(), scratch, rec, this, 0);
            rec.posY[i] = (dy - Hi) * 0.5;
            break;
        default: break;
        }
    } else if (rec.lungoY) {
        switch (rec.posOrizzontale) {
        case 6: rec.posY[i] = 0; break;
        case 5: rec.posY[i] = dy - Hi; break;
        case 4: rec.posY[i] = (dy - Hi) * 0.5; break;
        default: break;
        }
        switch (rec.posVerticale) {
        case 3: rec.posX[i] = 0; break;
        case 2: rec.posX[i] = dx - Bi; break;
        case 1: rec.posX[i] = (dx - Bi) * 0.5; break;
        default: break;
        }
    } else {
        switch (rec.posOrizzontale) {
        case 6: rec.posX[i] = 0; break;
        case 5: rec.posX[i] = dx - Hi; break;
        case 4: rec.posX[i] = (dx - Hi) * 0.5; break;
        default: break;
        }
        switch (rec.posVerticale) {
        case 3: rec.posY[i] = 0; break;
        case 2: rec.posY[i] = dy - Bi; break;
        case 1: rec.posY[i] = (dy - Bi) * 0.5; break;
        default: break;
        }
    }
}

// Tests a typed size against the wall and the unit limits. H is changed in place even when the
// answer is false; B is only read.
bool CBaseSect::CheckDimSerranda(double &B, double &H, int placement, bool reduced, bool clearance,
                                 double flowPerDamper)
{
    DamperEnv e = damperEnv(this);
    if (!e.valid() || !std::isfinite(B) || !std::isfinite(H))
        return false;
    int P = -1;
    if (inList(placement, {63, 229, 0}))
        P = 2;
    else if (inList(placement, {62, 473, 94}))
        P = 3;
    else if (inList(placement, {61, 93, 3004}))
        P = 4;
    const int pos = GetPosizione();
    const double g = P == 3 ? e.netH(pos) : e.netB(pos);
    const double t = e.netH(pos);

    const double hi = std::trunc(H);
    // Rounds down to the pitch before adding the allowance: 645 with a pitch of 100 and an
    // allowance of 10 becomes 610. The tests below use this new height.
    if (std::fmod(hi, e.pitch) != 0.0)
        H = hi - std::fmod(hi, e.pitch);
    H += e.allowance;

    if ((P != 4 && reduced && H > t - e.heightRed) || H > e.maxH)
        return false;
    if (clearance) {
        if (B > g - 2 * option("DIFFMINSERRANDA"))
            return false;
    } else {
        // A return-air mixing box that opens its module, with a roof damper
        // of another width than its partner's, counts no profile width.
        const bool noProfile = option("TIPODIVSERRALTO") == 1.0 && P == 4 && GetTipo() == 8 && IsModuleFirst()
            && !e.stacked && !e.onTop && m_pPartner && m_pPartner->m_serranda.dimB != m_serranda.dimB;
        // The margin is the minimum panel plus one profile; reduced dampers and the case above
        // leave out the profile.
        const double m = e.pm + ((reduced || noProfile) ? 0.0 : e.prof);
        if (B != g) {
            // A width equal to the span passes. Otherwise it must fit with margins on both sides
            // or on one, and fill at least a third of that room: a span of 1000 and a margin of
            // 100 allow 266.7 to 800 or 300 to 900.
            const bool first = B >= (g - 2 * m) / 3 && B <= g - 2 * m;
            const bool second = B >= (g - m) / 3 && B <= g - m;
            if (!first && !second)
                return false;
        }
    }
    if (reduced && B > g - e.widthRed)
        return false;
    if (P == 2 && H > t && (m_serranda.posVerticale == 1 || H > t - e.pm))
        return false;
    // At least 100 must remain above the allowance, and the height may not exceed the net height.
    if ((P == 3 || P == 4) && (H < e.allowance + 100 || H > t))
        return false;
    const double velMax = option("VELMAXDAMPER");
    // A limit of zero or less turns the velocity test off. A flow of 7200 through 1000 x 500 gives
    // 7200 / 0.5 / 3600 = 4. An area of zero is refused before the division.
    if (velMax > 0.0) {
        const double area = H * B / 1000000.0;
        if (!(area > 0.0) || flowPerDamper / area / 3600.0 > velMax)
            return false;
    }
    return true;
}
