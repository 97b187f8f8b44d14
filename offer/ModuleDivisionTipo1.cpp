// The module division of a unit of construction type 1: both levels share
// their transport modules (the upper level's profiles are lifted onto the
// module's upper half), the unit is cut at most once, at the joining section,
// and each module gets the partition between the levels with its profiles.

#include "offer/Offer.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "sections/framework/BaseSect.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMixing = 8;
constexpr int kWheel = 23;

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

} // namespace

// The sections are walked in order with one running length per level. W collects the current
// module and goes into m_moduli at the cut and again after the loop; the partition is added last,
// because it needs the finished module sizes and count. The result is false when there are no
// sections or CheckSezioniCalcolate fails.
bool COffer::CalcolaProfiliTipo1()
{
    // 1.
    m_moduli.clear();
    m_numVaniTecnici = 0;
    // Stays false until the very end, so an early return leaves an empty list that is marked as
    // not valid.
    m_bModuliValidi = false;
    if (m_sezioni.isEmpty() || !CheckSezioniCalcolate())
        return false;
    // The loop overwrites latoispezione for units with levels side by side, so the value is kept
    // here and put back before the successful return.
    const int keptSide = latoispezione;
    m_statoDivisione = 0;
    m_numModuli = 0;

    const int n = int(m_sezioni.size());
    const double off = GetProfileOffset();
    const double e = m_profilo2;
    CBaseSect *joining = PosRipresa >= 0 ? GetSezione(PosRipresa) : nullptr;
    // In a Verticale unit the sections up to and including PosRipresa count as upper even without
    // m_bSopra.
    const auto upperSide = [this](const CBaseSect *s) {
        return s->m_bSopra || (Verticale && s->m_nPosizione <= PosRipresa);
    };

    // 2.-3.
    double xl = 0, xu = 0, sum = 0, xj = 0, lj = 0;
    int sideCount[4] = {0, 0, 0, 0};   // profiles of walls 1 to 4 before the joining section
    infoPannelliSezione W;
    for (int i = 1; i <= n; ++i) {
        CBaseSect *S = m_sezioni.at(i - 1);
        if (!S)
            continue;
        const bool up = upperSide(S);
        const bool isJoining = S == joining;
        if (isJoining) {
            if (Verticale) {
                for (int w = 0; w < 4; ++w)
                    sideCount[w] = int(W.pareti.at(w).size());
            } else {
                // The joining section spans both levels, so both must start it at the same x: with
                // xl = 1200 and xu = 900 both become 1200.
                xl = xu = std::max(xl, xu);
            }
            xj = std::max(xl, xu);
        }
        // Until SetModuleSizes runs, this holds the length reached on the section's own level, not
        // the module length. It has to be set before LoadParti receives W.
        W.lunghezza = up ? xu : xl;
        sum += S->m_dBaseGalletti;
        // The lift of the upper level.
        double shift = 0, h = 0;
        // Stacked, with a net height of 700, e = 30 and EXTRAINFOMAC3 = 100, v is 830, so profiles
        // rise by 730 and drawing objects by 780. Side by side, with a base of 800 and off = 25,
        // the values are 825 and 850.
        if (up) {
            if (!FIANCO) {
                const double v = EXTRAINFOMAC3 + GetNetAltezzaAt(99) + e;
                shift = v - EXTRAINFOMAC3;
                h = v - EXTRAINFOMAC3 * 0.5;
            } else {
                shift = 2 * off + GetNetBaseAt(S->m_nPosizione) - off;
                h = 2 * off + GetNetBaseAt(S->m_nPosizione);
            }
        }
        // Sizes before loading, so that only the profiles this section adds are shifted. This
        // relies on the earlier profiles still standing first after LoadParti and SortParti.
        int counts[6];
        for (int w = 0; w < 6; ++w)
            counts[w] = int(W.pareti.at(w).size());
        // Must be set before LoadParti and CalcFlangeConn, which run with the side belonging to
        // this section's level.
        if (FIANCO)
            latoispezione = S->m_bSopra ? 0 : 1;
        S->LoadParti(W);
        S->SortParti(W);
        if (shift != 0) {
            for (int w = 0; w < 4; ++w)
                for (int k = counts[w]; k < W.pareti.at(w).size(); ++k)
                    W.pareti[w][k].posYOmega += shift;
        }
        W.sezioni.append(S);
        if (m_bProduzione) {
            const int cad = int(W.oggettiCad.size());
            const int dwg = int(W.disegni.size());
            S->CalcFlangeConn(W);
            // The objects of an upper section are raised with it; those of the
            // other group are hidden.
            if (up) {
                const bool lowGroup = !FIANCO;
                for (int k = cad; k < W.oggettiCad.size(); ++k) {
                    infoOggettiCad &o = W.oggettiCad[k];
                    // Stacked levels raise the objects with vista up to 3 and hide the rest; side
                    // by side it is the other way round. An object with vista 2 is thus raised in
                    // the first case and gets v16 = -999 in the second.
                    if ((o.vista <= 3) == lowGroup) {
                        o.y1 += h;
                        o.y2 += h;
                        o.valoreC += h;
                        if (o.tipo == 5)
                            o.x2 += h;
                    } else {
                        o.v16 = -999;
                    }
                }
                for (int k = dwg; k < W.disegni.size(); ++k) {
                    infoDwg &d = W.disegni[k];
                    if ((d.v12 <= 3) == lowGroup)
                        d.y += h;
                    else
                        d.d23 = -999.0;
                }
            }
        }
        const double L = S->GetLunghezza();
        if (isJoining) {
            xl += L;
            xu += L;
            lj = L;
            // The one cut of the unit, after the joining section.
            const double maxLen2 = option("MAXLENMODULO2");
            // The cut is tested only at the joining section, so a unit without one stays a single
            // module. Either excess length or excess height is enough; side by side, a double
            // outer base strictly between the two limits also cuts.
            bool end = CalcLunghezzaMacchina() > maxLen2;
            if (!end)
                end = AltezzaMacchina > option("ALTMONOBLOCCO");
            if (!end && FIANCO) {
                const double w2 = 2 * GetOuterBaseAt(99);
                end = w2 > option("ALTMONOBLOCCO2") && w2 < maxLen2;
            }
            if (end) {
                const double width = FIANCO ? 2 * (GetNetBaseAt(99) + off) : GetNetBaseAt(99);
                SetModuleSizes(W, std::max(xl, xu), CalcAltezzaMacchina(), width, 0, sum, 0, 1, n);
                W.pareteAttiva[0] = 1;
                W.pareteAttiva[2] = 0;
                m_moduli.append(W);
                W = infoPannelliSezione();
                // The next module starts 2 * off behind the first: a length of 2000 with off = 25
                // gives 2050. The position must be taken before xl and xu are cleared.
                W.posX = 2 * off + std::max(xl, xu);
                xl = xu = 0;
            }
        } else if (up) {
            xu += L;
        } else {
            xl += L;
        }
    }

    // 4. The last module.
    const double width = FIANCO ? 2 * (GetNetBaseAt(99) + off) : GetNetBaseAt(99);
    SetModuleSizes(W, std::max(xl, xu), CalcAltezzaMacchina(), width, 0, sum, 0, 1, n);
    if (m_bLivelloSuperiore) {
        W.pareteAttiva[2] = 1;
        // After a cut the list already holds one module, so wall 0 of this second one, which faces
        // the first, is switched off. An uncut unit has an empty list here and keeps both end
        // walls. W must therefore not be appended yet.
        W.pareteAttiva[0] = m_moduli.size() != 1 ? 1 : 0;
    }
    // When the joining section is the last one and the unit was cut there, nothing is left over
    // and no empty module is added.
    if (W.lunghezza > 0) {
        // Mirrors positions along the length: with a length of 2000, x = 300 and e = 30 the
        // profile moves to 1670. Subtracting e turns its far edge into the new start. W.lunghezza
        // must already be the final module length.
        if (Verticale && !FIANCO) {
            for (int w : {1, 3})
                for (int k = 0; k < sideCount[w] && k < W.pareti.at(w).size(); ++k)
                    W.pareti[w][k].posXOmega = W.lunghezza - W.pareti.at(w).at(k).posXOmega - e;
        }
        if (Verticale)
            W.inizioRipresa = 1;
        m_moduli.append(W);
    }
    m_numModuli = 1;

    // 5. The partition between the levels.
    if (m_bLivelloSuperiore || (joining && joining->m_nTipo != kMixing) || Verticale) {
        const bool P = m_profilo5 == 1 || Serie == 4;
        const double unitLength = CalcLunghezzaMacchina();
        const double netB = GetNetBaseAt(99);
        const double netH = GetNetAltezzaAt(99);
        const double yPartition = GetNetAltezzaAt(999);
        // Length of the partition behind the joining section: 4000 - 1500 - 600 - 50 = 1850 for xj
        // = 1500, lj = 600 and off = 25. A mixing section in a Verticale unit does not interrupt
        // it, so only the two panel thicknesses come off.
        const double u = Verticale && joining && joining->m_nTipo == kMixing ? unitLength - 2 * m_spessorePannello
                                                                             : unitLength - xj - lj - 2 * off;
        for (int mi = 0; mi < m_moduli.size(); ++mi) {
            infoPannelliSezione &M = m_moduli[mi];
            const auto add = [&M](int wall, const infoOmega &o) {
                if (infoPareteSezione *p = M.Parete(wall))
                    FindOrAddOmega(*p, o);
            };
            const auto horizontal = [](double x, double y, double length) {
                infoOmega o;
                o.posXOmega = x;
                o.posYOmega = y;
                o.lunghezza = length;
                o.orizzontale = true;
                return o;
            };
            // 5.1 End walls.
            for (int wall : {0, 2}) {
                if (!FIANCO) {
                    add(wall, horizontal(0, yPartition, netB));
                    continue;
                }
                // No middle profile is needed when one panel covers the whole double-width end
                // wall.
                const bool small = netH <= m_maxHPannello && 2 * (netB + off) <= m_maxLenPannello;
                if (small || (wall == 0 && mi == 0))
                    continue;
                // Centres an upright profile in the gap between the halves: with netB = 800, off =
                // 25 and e = 30 the gap runs from 800 to 850 and the profile from 810 to 840.
                infoOmega o = horizontal((2 * off - e) / 2 + netB, 0, netH);
                o.orizzontale = false;
                add(wall, o);
            }
            // Side walls (top and bottom side by side).
            const int inspectionWall = latoispezione == 1 ? 1 : 3;
            // The first entry is the wall whose profile may be split. latoispezione matters only
            // for stacked levels, where the loop has not changed it.
            const int walls[2] = {FIANCO ? 4 : inspectionWall, FIANCO ? 5 : (inspectionWall == 1 ? 3 : 1)};
            const double y = FIANCO ? (2 * off - e) / 2 + netB : yPartition;
            for (int k = 0; k < 2; ++k) {
                const int wall = walls[k];
                const bool split = k == 0 && m_monoblocco == 1;
                if (!split) {
                    add(wall, horizontal(0, y, M.lunghezza));
                } else if (m_moduli.size() == 1) {
                    // The profile leaves the joining section free. With xj = 1500, lj = 600, a
                    // unit length of 4000 and off = 25, the pieces run from 0 to 1500 and from
                    // 2100 to 3950.
                    add(wall, horizontal(0, y, xj));
                    const double x = lj + xj;
                    add(wall, horizontal(x, y, unitLength - 2 * off - x));
                } else if (mi == 0) {
                    add(wall, horizontal(0, y, lj + xj));
                } else {
                    // The second module begins behind the joining section, so its profile starts
                    // at 0. Each of the two modules takes off 2 * off: 4000 - 100 - 2100 = 1800.
                    add(wall, horizontal(0, y, unitLength - 4 * off - (lj + xj)));
                }
                if (split && mi == 0 && joining && joining->m_nTipo == kWheel) {
                    // A further profile of the wheel's part needs the wheel's
                    // casing values, which the wheel section does not give yet.
                }
            }
            // 5.2 The partition wall of the first module.
            const auto partitionWall = [&](double length, double start) {
                infoPareteSezione wall;
                // Numbered from the current wall count, so a module that receives both partition
                // pieces gives them consecutive numbers.
                wall.numeroParete = qint32(M.pareti.size() + 1);
                wall.d2 = length;
                wall.d3 = FIANCO ? netH : netB;
                wall.v4 = qint32(start);
                // The conversion drops fractions: 700.6 + 25 gives 725, and 737 when P adds 12.
                wall.v5 = qint32(netH + off + (P ? 12 : 0));
                if (!FIANCO) {
                    infoOmega o;
                    // With nothing behind the joining section the closing profile sits further in:
                    // for a length of 2000, off = 25 and e = 30 it is at 1930 instead of 1990.
                    o.posXOmega = u == 0 ? length - 2 * off - e + 10 : length - 10;
                    o.lunghezza = M.larghezza;
                    o.tipoProfilo = P ? 5 : 3;
                    o.escludi = true;
                    FindOrAddOmega(wall, o);
                }
                M.pareti.append(wall);
            };
            // A mixing section lets the partition run over the whole unit length; otherwise it
            // ends where the joining section starts. With xj = 0 there is nothing in front to
            // divide.
            if (mi == 0 && xj > 0)
                partitionWall(joining && joining->m_nTipo == kMixing ? unitLength : xj, 0);
            // 5.3 The partition behind the joining section.
            if (mi == m_moduli.size() - 1 && u > 0) {
                double start = xj + lj;
                double length = u;
                if ((joining && joining->m_nTipo == kMixing) || mi > 0) {
                    start = 0;
                    if (mi > 0)
                        length = M.lunghezza;
                }
                partitionWall(length, start);
            }
        }
    }

    // 6.
    latoispezione = keptSide;
    m_bModuliValidi = true;
    return true;
}
