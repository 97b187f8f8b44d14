// Operations on the transport modules of a unit: joining two modules, the
// panels on the fans' pressure side, the unit's structure codes, the
// base-frame production records, the drawing records and CAD objects that the
// sections build into their modules, and the small unit helpers beside them
// (outer-size setters, panel article code, summary rows).

#include "offer/Offer.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "offer/ModuleParts.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectCasingUnit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFan = 21;
constexpr int kJunction = 25;

// Walls 0 and 2 close the module at its start and at its far end. Their profiles and panels have
// no place along the length, so moves along the length leave them alone.
bool isEndWall(int wall) { return wall == 0 || wall == 2; }

// A drawing record moves with its module unless its code is 0 or 2, and only
// while its reference value is negative or its count below 1.
bool dwgMoves(const infoDwg &d) { return d.v12 != 0 && d.v12 != 2 && (d.d13 < 0 || d.v15 < 1); }
// Unlike dwgMoves, this depends on the view alone, not on a reference value or a count.
bool cadMoves(const infoOggettiCad &o) { return o.vista != 0 && o.vista != 2; }
// For these kinds shiftCad moves x1 only; x2 and both y values stay, even in a view above 3.
bool cadKeepsSecondX(const infoOggettiCad &o) { return o.tipo == 2 || o.tipo == 5 || o.tipo == 9; }

} // namespace

// ============================================================================
// joining two modules
// ============================================================================

void COffer::MergeModules(qint16 a, qint16 b, bool joint)
{
    // An index out of range, or a module joined to itself, leaves the list and m_numModuli
    // unchanged.
    if (a < 0 || b < 0 || a >= m_moduli.size() || b >= m_moduli.size() || a == b)
        return;
    // A is a copy, so its records can be shifted freely before they are appended, but its sezioni
    // are pointers and still reach the real sections. B refers into m_moduli and receives
    // everything, so the list must not change size until the last step.
    infoPannelliSezione A = m_moduli.at(a);
    infoPannelliSezione &B = m_moduli[b];
    // The joint allowance shortens the move when A lies in front and lengthens it when A lies
    // behind. With A 1000 long, B 800 long and m_profilo2 = 40, B's drawings move by 960 in the
    // first case and A's by 840 in the second.
    const double e = joint ? m_profilo2 : 0.0;
    const bool front = a < b;   // A's content goes in front of B's
    // Half the width difference, never negative: widths of 1200 and 1000 give 100. It is applied
    // only to A's records, and only when A goes behind B.
    const double centring = std::fabs(B.larghezza - A.larghezza) * 0.5;

    // 1. Drawing records.
    if (front) {
        for (infoDwg &d : B.disegni)
            if (dwgMoves(d))
                d.x += A.lunghezza - e;
    } else {
        for (infoDwg &d : A.disegni) {
            if (!dwgMoves(d))
                continue;
            d.x += B.lunghezza + e;
            if (d.v12 > 3)
                d.y += centring;
        }
    }
    // A's records go to the end of the list whichever module is in front; the order follows the
    // geometry only for profiles and sections.
    for (const infoDwg &d : std::as_const(A.disegni))
        B.disegni.append(d);

    // 2. Wall profiles.
    for (int w = 0; w < 6 && w < A.pareti.size() && w < B.pareti.size(); ++w) {
        infoPareteSezione &to = B.pareti[w];
        infoPareteSezione &from = A.pareti[w];
        if (front) {
            // Profiles on the long walls move by the full module length; the allowance e applies
            // to drawing records and CAD objects only.
            if (!isEndWall(w))
                for (infoOmega &o : to)
                    o.posXOmega += A.lunghezza;
            // A's profiles in front of B's, in their own order.
            for (qsizetype i = from.size() - 1; i >= 0; --i)
                to.prepend(from.at(i));
        } else {
            // Taken by value, so the shift changes only the profile handed to FindOrAddOmega and
            // not the one in A.
            for (infoOmega o : std::as_const(from)) {
                if (!isEndWall(w))
                    o.posXOmega += B.lunghezza;
                FindOrAddOmega(to, o);
            }
        }
    }
    // 3. The end wall of the joined side.
    if (front)
        B.pareteAttiva[0] = A.pareteAttiva[0];
    else
        B.pareteAttiva[2] = A.pareteAttiva[2];

    // 4. CAD objects.
    const auto shiftCad = [](infoOggettiCad &o, double by, double centringY) {
        o.x1 += by;
        if (!cadKeepsSecondX(o)) {
            o.x2 += by;
            if (o.vista > 3) {
                o.y1 += centringY;
                o.y2 += centringY;
            }
        }
    };
    if (front) {
        for (infoOggettiCad &o : B.oggettiCad)
            if (cadMoves(o))
                shiftCad(o, A.lunghezza - e, 0.0);
    } else {
        for (infoOggettiCad &o : A.oggettiCad)
            if (cadMoves(o))
                shiftCad(o, B.lunghezza + e, centring);
        B.valore39 = 0;
    }
    for (const infoOggettiCad &o : std::as_const(A.oggettiCad))
        B.oggettiCad.append(o);

    // 5. Sections: their place inside the joined module.
    if (!front) {
        // This writes to the section objects themselves, not to the copy A. It must run while
        // B.lunghezza still holds B's own length.
        for (CBaseSect *s : std::as_const(A.sezioni))
            if (s)
                s->m_dPosX += B.lunghezza;
        for (CBaseSect *s : std::as_const(A.sezioni))
            B.sezioni.append(s);
    } else {
        // With A in front, B's sections get a new position only in a vertical unit where neither
        // module is an upper one; otherwise their m_dPosX stays as it is.
        if (Verticale && !A.superiore && !B.superiore)
            for (CBaseSect *s : std::as_const(B.sezioni))
                if (s)
                    s->m_dPosX += A.lunghezza;
        // Walking backwards while prepending keeps A's order: A {1, 2} and B {3} become {2, 3} and
        // then {1, 2, 3}.
        for (qsizetype i = A.sezioni.size() - 1; i >= 0; --i)
            B.sezioni.prepend(A.sezioni.at(i));
    }

    // 6. Length, weight and the fans' outlets of the moved part.
    const QList<CBaseSect *> moved = front ? QList<CBaseSect *>(B.sezioni.mid(A.sezioni.size())) : A.sezioni;
    // Must be read before the next line adds A's length to B.lunghezza, or the outlets of fans in
    // A would move by the joined length.
    const double movedBy = front ? A.lunghezza : B.lunghezza;
    B.lunghezza += A.lunghezza;
    B.peso += A.peso;
    for (CBaseSect *s : moved)
        if (auto *fan = dynamic_cast<qv::FanPanelSide *>(s); fan && s->m_nTipo == kFan)
            fan->MoveOutlet(movedBy);

    // 7.
    B.primaSezione = std::min(A.primaSezione, B.primaSezione);
    B.ultimaSezione = std::max(A.ultimaSezione, B.ultimaSezione);
    // The joined module begins where its front part began; with A behind, B's own posX already
    // holds.
    if (front)
        B.posX = A.posX;
    // The flag is only ever set here; a B that already carries it keeps it when A does not.
    if (A.inizioRipresa)
        B.inizioRipresa = 1;

    // 8.
    m_moduli.removeAt(a);
    // Keeps the count in step with the list. Modules after a have moved down by one: joining 2
    // into 3 leaves the result at index 2, joining 3 into 2 also leaves it at 2. Module indexes
    // above a that were taken before the call no longer fit.
    --m_numModuli;
}

// ============================================================================
// panels on the fans' side
// ============================================================================

void COffer::MarkFanSidePanels()
{
    // The modules of the technical compartment stand at the end of the list and are left out.
    const int m = int(m_moduli.size()) - (VanoTecnico != 0 ? m_numVaniTecnici : 0);
    const bool separate = IsRipresaSeparate();
    // Pass 1 takes modules without return-side sections, pass 2 those made up of nothing else, so
    // a mixed module is in neither. With separate return, both passes take the modules that are
    // not upper ones. Marks are only set here, never cleared.
    for (int pass = 1; pass <= 2; ++pass) {
        // F is the pressure boundary inside the fan's module, -1 until found. C is the length run
        // through before the current module, D the value of C at the fan's module. With 1000 in
        // front of that module and F = 600, the boundary lies at D + F = 1600.
        double F = -1, C = 0, D = 0;
        bool side = false, earlierMarked = false;
        // -999 means that no fan has been read yet, which also switches off the end-wall rule
        // below.
        int V = -999;
        for (int i = 0; i < m; ++i) {
            infoPannelliSezione &M = m_moduli[i];
            bool taken = false;
            if (separate) {
                taken = !M.superiore;
            } else {
                const auto returnSide = [](CBaseSect *s) { return s && s->m_bRipresa; };
                // An empty module passes none_of and so belongs to pass 1. Since all_of is true
                // for an empty list as well, pass 2 has to ask for at least one section.
                taken = pass == 1 ? std::none_of(M.sezioni.cbegin(), M.sezioni.cend(), returnSide)
                                  : !M.sezioni.isEmpty()
                        && std::all_of(M.sezioni.cbegin(), M.sezioni.cend(), returnSide);
            }
            if (!taken) {
                // Once the boundary is known, a module outside the pass still takes up length if
                // the return starts in it; before that it counts for nothing.
                if (F != -1 && M.inizioRipresa)
                    C += M.lunghezza;
                continue;
            }
            if (F == -1) {
                CBaseSect *fan = nullptr;
                for (CBaseSect *s : std::as_const(M.sezioni))
                    if (s && s->m_nTipo == kFan) {
                        fan = s;
                        break;
                    }
                auto *values = dynamic_cast<qv::FanPanelSide *>(fan);
                if (values) {
                    values->PlaceInModule(M, fan->m_dPosX);
                    // In a vertical unit the side mark has no effect on pass 2.
                    side = values->SideMark() && (pass == 1 || !Verticale);
                    // A fan gives its boundary only on the pass that matches its second mark.
                    // Otherwise F stays -1 and the search goes on in the next taken module.
                    if (values->SecondMark() == (pass == 2))
                        F = values->PressureBoundary();
                    V = fan->GetValAccessorio(52);
                }
                if (F == -1) {
                    // C and D grow together until the boundary is found; from then on D stands
                    // still and only C advances.
                    C += M.lunghezza;
                    D += M.lunghezza;
                    continue;
                }
            }
            if (side && !earlierMarked) {
                // Done once per pass: all panels of the modules before this one whose ripresa flag
                // fits the pass are marked, without comparing positions.
                earlierMarked = true;
                for (int j = 0; j < i; ++j) {
                    if ((m_moduli.at(j).ripresa != 0) != (pass == 2))
                        continue;
                    for (infoPareteSezione &wall : m_moduli[j].pareti)
                        for (svilPann &p : wall.pannelli)
                            p.s[7] = 1;
                }
            }
            for (int w = 0; w < M.pareti.size(); ++w) {
                for (svilPann &p : M.pareti[w].pannelli) {
                    const double posx = p.d[3];
                    // An end wall has no extent along the length, so both its ends fall on the
                    // module's start and only C is compared with the boundary.
                    const double e = isEndWall(w) ? 0 : posx + p.d[6];
                    const double s = isEndWall(w) ? 0 : posx;
                    // Without the side mark the panel's far end counts, with it the near end, so a
                    // panel lying across the boundary is marked either way. With the boundary at
                    // 1600, a panel from 1300 to 1700 gets the mark in both cases, one from 1700
                    // to 2100 only without the side mark.
                    if ((!side && D + F < e + C) || (side && s + C < D + F))
                        p.s[7] = 1;
                    if (V != 149 && V != 150 && V != -999) {
                        // D < C holds only for modules after the fan's own, so without the side
                        // mark wall 2 of the fan's module is not marked by this rule.
                        if ((w == 2 && !side && D < C) || (w == 0 && side))
                            p.s[7] = 1;
                    }
                }
            }
            C += M.lunghezza;
        }
    }
}

void COffer::CopyUnitTexts(infoPannelliSezione &module) const
{
    // Texts 0 to 4 of the profile row of the unit's series: profile, omega
    // profile, corner, joint and gasket codes.
    module.codiceProfilo = m_codiciStruttura[0];
    module.codiceOmega = m_codiciStruttura[1];
    module.codiceAngolo = m_codiciStruttura[2];
    module.codiceGiunto = m_codiciStruttura[3];
    module.codiceGuarnizione = m_codiciStruttura[8];
}

int COffer::GetBaseVano()
{
    // For this value the width comes from BVANO less the profile offset on both sides, and the
    // cast drops the fraction: 900 with an offset of 40.3 gives 819.
    if (VanoTecnico == 50)
        return int(BVANO - 2 * GetProfileOffset());
    return int(GetVanoValue(VanoTecnico, 1));
}

// ============================================================================
// base-frame production records
// ============================================================================

void COffer::CalcInfoBasamento()
{
    // The list is rebuilt from the modules' parts on each call, so a repeated call does not add up
    // pieces.
    m_basamento.clear();
    for (int m = 0; m < m_moduli.size(); ++m) {
        for (const infoBasamento &piece : std::as_const(m_moduli.at(m).basamenti)) {
            BasamentoInfo r;
            r.larghezzaTelaio = piece.larghezzaTelaio;
            r.nPezzi = piece.nTelaio;
            // The record's kind is always 1; the part's own tipo is not carried over.
            r.tipo = 1;
            r.altezzaTelaio = piece.altezzaTelaio;
            r.spessore = piece.spessore;
            r.rinforzo = piece.rinforzo;
            r.suBase = piece.suBase;
            r.ulteriore1 = piece.ulteriore1;
            r.ulteriore2 = piece.ulteriore2;
            r.materiale = piece.materiale;
            r.posLamierato = piece.posLamierato;
            r.xRinforzo = piece.xRinforzo;
            r.yRinforzo = piece.yRinforzo;
            r.lato = piece.lato;
            for (int i = 0; i < 4; ++i)
                r.testi[i] = piece.testi[i];
            r.testo5 = piece.testo5;
            qv::parallelCopy(r.valori, piece.valori);
            // Runs before the comparison below, so that the record already holds its attached
            // pieces when SamePart sees it.
            CalcPezziCollegati(m, r);
            // Written as a negation so that a width that is not a number is dropped along with
            // zero and negative ones.
            if (!(r.larghezzaTelaio > 0))
                continue;
            bool merged = false;
            for (BasamentoInfo &E : m_basamento) {
                if (!E.SamePart(r))
                    continue;
                E.nPezzi += r.nPezzi;
                // A module has at most one entry in a record's list, so equal parts of the same
                // module share it.
                auto entry = std::find_if(E.profili.begin(), E.profili.end(),
                                          [m](const profModulo &p) { return p.modulo == m; });
                if (entry != E.profili.end())
                    ++entry->pezzi;
                else
                    E.profili.append(profModulo{qint16(m), 1, -1, -1});
                merged = true;
                break;
            }
            if (!merged) {
                r.profili = {profModulo{qint16(m), qint16(r.nPezzi), -1, -1}};
                m_basamento.append(r);
            }
        }
    }
}

void COffer::CalcPezziCollegati(int module, BasamentoInfo &record)
{
    // Reinforcements get no list of their own. On this return record.interi keeps what it held.
    if (record.rinforzo || module < 0 || module >= m_moduli.size() || m_moduli.at(module).basamenti.isEmpty())
        return;
    const infoPannelliSezione &M = m_moduli.at(module);
    const double off = M.offsetProfilo > 0 ? M.offsetProfilo : GetProfileOffset();
    const double L = M.lunghezza;
    const double W = M.larghezza > 0 ? M.larghezza : GetNetBaseAt(99);
    record.interi.clear();
    for (int j = 0; j < M.basamenti.size(); ++j) {
        const infoBasamento &P = M.basamenti.at(j);
        // Only reinforcements from the other group count: a part on a base looks for those not on
        // one, and the reverse.
        if (!P.rinforzo || P.suBase == record.suBase)
            continue;
        // A cross member meets the parts at its x, a longitudinal member those at its y.
        const double at = record.suBase ? P.xRinforzo : P.yRinforzo;
        // The outer length or width less 40. With an offset of 50 and L = 1000 this is 1060, so a
        // reinforcement 80 wide touches side 1 when it starts at 980. The comparisons are exact,
        // and a lato other than 0 or 1 attaches nothing.
        const double far = record.suBase ? 2 * off + L - 40 : 2 * off + W - 40;
        bool attached = false;
        if (record.lato == 0)
            attached = at == 40;
        else if (record.lato == 1)
            attached = at + P.larghezzaTelaio == far;
        // The entry is an index into the module's basamenti, so it holds only while that list
        // keeps its order.
        if (attached)
            record.interi.append(j);
    }
}

// ============================================================================
// drawing records and CAD objects of the modules
// ============================================================================

void COffer::BuildModuleCadObjects()
{
    int n = int(m_moduli.size());
    if (VanoTecnico != 0)
        n -= m_numVaniTecnici;
    CBaseSect *J = PosRipresa >= 0 ? GetSezione(PosRipresa) : nullptr;
    // latoispezione is a member of the unit that the loop overwrites section by section; it is put
    // back after the loop.
    const int keepSide = latoispezione;
    const bool type1 = m_tipoCostruzione == 1;
    for (int i = 0; i < n; ++i) {
        infoPannelliSezione &M = m_moduli[i];
        if (!M.inUso)
            continue;
        // While the sections are drawn, M.lunghezza carries the start position of the current
        // section instead of the module's length, and M.altezza may be 0. Both must be restored
        // after the section loop.
        const double keptLength = M.lunghezza;
        const double keptHeight = M.altezza;
        if (type1)
            M.altezza = 0;
        M.disegni.clear();
        M.oggettiCad.clear();
        // S is the length of the sections handled so far; Dl and Du are the separate runs of the
        // lower and upper level, used for construction type 1.
        double S = 0, Dl = 0, Du = 0;
        for (CBaseSect *s : std::as_const(M.sezioni)) {
            if (!s)
                continue;
            const int t = s->m_nTipo;
            // In a horizontal unit a section on the other level than its module is passed over and
            // adds nothing to S, apart from the kinds and the topMix case named below.
            if (!Verticale && (s->m_bSopra != 0) != (M.superiore != 0)) {
                const bool topMix = s->m_bSopra && t == 6 && s->m_nPosizione == MandataTopEnd + 1
                    && MandataTopEnd == MandataTopStart + 1 && J && J->GetMonoblocco() != 0;
                if (t != 8 && t != 22 && t != 23 && !topMix)
                    continue;
            }
            if (type1 && FIANCO)
                latoispezione = s->m_bSopra ? 0 : 1;
            const bool joiningSection = s->m_nPosizione == PosRipresa + 1;
            // The joining section spans both levels, so it starts where the longer run ends: Dl =
            // 1200 and Du = 900 both become 1200, and both then grow by its length.
            if (type1 && !Verticale && joiningSection)
                Dl = Du = std::max(Dl, Du);
            if (t == kJunction) {
                // After a junction both levels start again from 0. The junction builds no records,
                // but its length still counts in S.
                Dl = Du = 0;
            } else {
                const bool U = s->m_bSopra || (Verticale && s->m_nPosizione <= PosRipresa);
                // CalcFlangeConn receives the section's start through this member: the run of its
                // own level for type 1, otherwise the common sum.
                M.lunghezza = type1 ? (U ? Du : Dl) : S;
                // pezzo is changed below for single sections only, so it is put back after each
                // one along with superiore.
                const qint32 keptPiece = M.pezzo;
                const quint8 keptUpper = M.superiore;
                if (t == 8 && Verticale && !M.superiore && CheckSideBySideWidth()
                    && (m_tipoDivisione3Serr == 1 || (m_tipoDivisione3Serr == 2 && AltezzaMacchina > m_altMonoblocco)))
                    M.pezzo = 1;
                else if ((t == 22 || t == 23) && !Verticale && M.superiore && M.pezzo == 0 && CheckSideBySideWidth())
                    M.pezzo = 1;
                // The counts before the call mark where this section's records begin, so the
                // offset is applied to them alone and not again to those of earlier sections.
                const int c = int(M.oggettiCad.size());
                const int d = int(M.disegni.size());
                const double v = GetUpperSectionOffset(s);
                s->CalcFlangeConn(M);
                OffsetUpperSectionCad(s, &M, v, c, d);
                M.pezzo = keptPiece;
                M.superiore = keptUpper;
                if (type1) {
                    const double len = s->GetLunghezza();
                    if (joiningSection) {
                        Dl += len;
                        Du += len;
                    } else if (U) {
                        Du += len;
                    } else {
                        Dl += len;
                    }
                }
            }
            S += s->GetLunghezza();
        }
        M.lunghezza = keptLength;
        M.altezza = keptHeight;
    }
    latoispezione = keepSide;
    if (VanoTecnico != 0) {
        // Here the records are emptied for each compartment module, in use or not, while the loop
        // above leaves a module not in use untouched.
        for (int i = std::max(0, n); i < m_moduli.size(); ++i) {
            m_moduli[i].oggettiCad.clear();
            m_moduli[i].disegni.clear();
        }
        // The sheet-only panels of the compartment join with the panel computation.
    }
}

double COffer::GetUpperSectionOffset(CBaseSect *section, double *out)
{
    // On this return *out is not written, so a caller that passes it must give it a value first.
    if (!section || m_tipoCostruzione != 1)
        return 0;
    if (!section->m_bSopra && !(Verticale && section->m_nPosizione <= PosRipresa)) {
        if (out)
            *out = 0;
        return 0;
    }
    if (FIANCO) {
        // With FIANCO the levels lie side by side, so the offset is a width: a net base of 1000, a
        // profile offset of 50 and m_profilo2 = 30 give 1070.
        const double v = GetNetBaseAt(section->m_nPosizione) + 2 * GetProfileOffset() - m_profilo2;
        if (out)
            *out = v;
        return v;
    }
    const double b = GetNetAltezzaAt(99) + m_profilo2;
    if (out)
        *out = b;
    // The returned value can differ from *out, which holds b without the addition: with b = 940
    // and m_profilo5 other than 1, *out is 940 and the result 965.
    return m_profilo5 == 1 ? b : b + 25;
}

void COffer::OffsetUpperSectionCad(CBaseSect *section, infoPannelliSezione *module, double v, int firstCad,
                                   int firstDwg)
{
    // The joining section belongs to both levels and stays in place. The negated test also stops
    // an offset that is not a number.
    if (!section || !module || !m_bProduzione || m_tipoCostruzione != 1 || !(v > 0)
        || section->m_nPosizione == PosRipresa + 1)
        return;
    // Tells which view group shifts: views up to 3 when the levels are stacked, those above 3 with
    // FIANCO. Records of the other group are not moved but marked with -999.
    bool lowGroupMoves = true;
    if (!FIANCO) {
        if (!section->m_bSopra && !(Verticale && section->m_nPosizione <= PosRipresa))
            return;
    } else {
        // With FIANCO only m_bSopra counts, so the sections up to PosRipresa of a vertical unit
        // stay put even though GetUpperSectionOffset returns an offset for them.
        if (!section->m_bSopra)
            return;
        lowGroupMoves = false;
    }
    for (int i = std::max(0, firstCad); i < module->oggettiCad.size(); ++i) {
        infoOggettiCad &o = module->oggettiCad[i];
        if ((o.vista <= 3) == lowGroupMoves) {
            o.y1 += v;
            o.y2 += v;
            o.valoreC += v;
            // For kind 5 x2 takes the offset too, although the shift is otherwise in y.
            if (o.tipo == 5)
                o.x2 += v;
        } else {
            o.v16 = -999;
        }
    }
    for (int i = std::max(0, firstDwg); i < module->disegni.size(); ++i) {
        infoDwg &d = module->disegni[i];
        if ((d.v12 <= 3) == lowGroupMoves)
            d.y += v;
        else
            d.d23 = -999.0;
    }
}

void COffer::AddToRiepilogo(const infoEl &row, QList<infoEl> &list)
{
    for (infoEl &e : list) {
        // The first equal row takes the weight and nothing else from the new one, so the list
        // keeps the order in which rows first appeared.
        if (e == row) {
            e.peso += row.peso;
            return;
        }
    }
    list.append(row);
}

// ============================================================================
// outer sizes and the panel article code
// ============================================================================

namespace {
qint16 innerSize(double outer, int panel) { return qint16(std::trunc(outer - 2.0 * panel)); }
} // namespace

// This and the next three setters use the panel thickness at the time of the call, so
// m_spessorePannello must be set first; changing it later does not adjust the stored size.
void COffer::SetOuterAltezza(double outer) { Altezza = innerSize(outer, m_spessorePannello); }
void COffer::SetOuterBase(double outer) { Base = innerSize(outer, m_spessorePannello); }
void COffer::SetOuterAltezzaRip(double outer) { AltezzaRip = innerSize(outer, m_spessorePannello); }
void COffer::SetOuterBaseRip(double outer) { Baserip = innerSize(outer, m_spessorePannello); }

// The two numbers are joined without a separator and without fractions: 60 and 50 give "6050".
QString COffer::GetSiglaPannello() const
{
    // The profile value of the unit's profile series (its profile type) and
    // the panel thickness.
    return QString::asprintf("%d%d", int(m_profilo5), int(m_spessorePannello));
}

QString COffer::GetCodicePannello() const { return QStringLiteral("PANN-") + GetSiglaPannello(); }

QString COffer::GetCodicePannello(int line, int side) const
{
    Q_UNUSED(side);
    // A line outside the panel list falls back to the unit's own code instead of failing.
    if (line < 0 || line >= m_elencoPannelliArray.size())
        return GetCodicePannello();
    const PannelliDim &panel = m_elencoPannelliArray.at(line);
    const double own = panel.spessore > 0 ? GetInfoPannello(int(panel.spessore), 0) : 0.0;
    // A panel without a thickness, or whose lookup gives no positive value, gets the unit's code
    // as well.
    if (!(own > 0))
        return GetCodicePannello();
    return QStringLiteral("PANN-") + QString::asprintf("%d%d", int(m_profilo5), int(own));
}

int COffer::GetLatoVanoTecnico(int index) const
{
    // At exactly 1000 every index gets the inspection side, above it only index 1: for 1001, index
    // 0 gets latoattacchi. During BuildModuleCadObjects latoispezione may hold a section's
    // temporary side.
    if (VanoTecnico == 1000 || (index == 1 && VanoTecnico >= 1000))
        return latoispezione;
    return latoattacchi;
}
