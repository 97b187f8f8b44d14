// The dampers of a recovery module in the drawings of its transport modules:
// which of the three dampers (outdoor-air or first, middle, exhaust or third)
// falls on the part of the section a module holds, where it stands in the
// module's drawing coordinates (x along the unit, y upwards), the damper
// records drawn through the framework's damper routines and their dimension
// lines; the flanges and sheet-metal dimensions the recovery sections share,
// the fixed damper sizes of a unit size and the dampers handed to the solid
// model's parts collector.
//
// The module record's `pezzo` is the part of the section it holds,
// `lunghezza` the x at which the section starts in it and `altezza` the
// height of the part. The three allowances of the framework's damper
// routines are the section's m_adSerrandeCad[0..2].

#include "sections/recovery/RecuperatoreSect.h"

#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/RecupStaticoSect.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPlate = 22;
constexpr int kWheel = 23;
constexpr int kJunction = 25;

// A missing section answers -1, which matches none of the accessory values compared in this file.
int acc(CBaseSect *s, int id) { return s ? s->GetValAccessorio(id) : -1; }
double first(const QList<double> &list) { return list.isEmpty() ? 0.0 : list.first(); }
// Replaces only the first entry and keeps the others; an empty list gets its first entry here, so
// that a later call of first() finds the value.
void setFirst(QList<double> &list, double v)
{
    if (list.isEmpty())
        list.append(v);
    else
        list[0] = v;
}

// The module part's flag that the casing division leaves in the record.
bool moduleFlag(const infoPannelliSezione &M) { return M.flag59 != 0; }

// The opening routine's view of a damper: its placement rectangle.
void openingOf(CBaseSect &T, CBaseSect *d, int mode)
{
    // The rectangle goes over in the order x1, x2, y1, y2, so the damper must have been placed
    // before. It is a local copy, and the damper's record keeps its values whatever the routine
    // does with it.
    const infoSerranda &r = d->m_serranda;
    double rect[4] = {r.dwgX1, r.dwgX2, r.dwgY1, r.dwgY2};
    T.CalcOpeningDamper(d, 4, rect, mode, 0);
}

} // namespace

// ============================================================================
// the dampers of the module
// ============================================================================

CRecuperatoreSect::EndDamperWalls CRecuperatoreSect::GetEndDamperWalls()
{
    // AddDampersCad and DamperHeldOut both take their decision from this record, which keeps the
    // solid model in step with the drawings. A change to a gate therefore acts on both.
    EndDamperWalls w;
    COffer *o = m_pOffer;
    if (!o)
        return w;
    CBaseSect *d1 = damper1(), *d3 = damper3();
    const bool plate = m_nTipo == kPlate, wheel = m_nTipo == kWheel;
    const bool horizontal = wheel && IsRuotaOrizzontale();
    const bool V = o->Verticale, top = o->m_bLivelloSuperiore, F = o->FIANCO != 0;
    const int mono = GetMonoblocco();
    const int MTS = o->MandataTopStart, MLS = o->MandataLowerStart, RTS = o->RipresaTopStart;
    const bool stackedFlag = wheel ? (V || top || !horizontal)
                                   : (V || (top && acc(d1, 226) == 639 && acc(d3, 226) == 639));
    // For a wheel both factors are the same condition. For a plate under an upper level the second
    // one decides: if only one end damper has 639 and the unit is not vertical, the single-level
    // layout is used.
    w.stacked = (V || top || (wheel && !horizontal)) && stackedFlag;
    // An open gate means that the damper is drawn. Units without an upper level have both gates
    // open; with one, a start of -1 opens them, and for the wheel the supply start that counts
    // changes with the monoblock value.
    w.gate1 = !top || (plate && MTS == -1) || (wheel && ((MLS == -1 && mono != 0) || (MTS == -1 && mono == 0)));
    w.gate3 = !top || (plate && (RTS == -1 || (F && MLS == -1)))
              || (wheel && ((MTS == -1 && mono != 0) || (MLS == -1 && mono == 0)));
    // Wider than gate 3 for the wheel with FIANCO set. It admits the third damper's dimension
    // lines and opening where the damper itself is not drawn.
    w.gate3plus = w.gate3 || (wheel && F && MLS == -1);
    // A wheel section no taller than one module exchanges the roles of the two end dampers: the
    // third damper is then drawn as the first, and the first as the third.
    w.swapped = wheel && GetAltezza() <= o->m_altMonoblocco;
    return w;
}

bool CRecuperatoreSect::DamperHeldOut(int which)
{
    // The middle damper is not subject to the gates and is never held out.
    if (which != 1 && which != 3)
        return false;
    const EndDamperWalls w = GetEndDamperWalls();
    if (!w.stacked)
        return false;
    // The stacked layout draws the selected first damper behind gate 1 and
    // the selected third one behind gate 3 (its opening behind gate 3+).
    const bool first = (which == 1) != w.swapped;
    // With the roles swapped, damper 3 gives (false != true), so it counts as the first and is
    // tested against gate 1, while damper 1 is tested against the wider third gate.
    return !(first ? w.gate1 : w.gate3plus);
}

void CRecuperatoreSect::AddDampersCad(infoPannelliSezione &M)
{
    COffer *o = m_pOffer;
    CBaseSect *d1 = damper1(), *d2 = damper2(), *d3 = damper3();
    if (!o || !d1 || !d2 || !d3)
        return;
    // References into the dampers' own records: the positions written below stay there after the
    // call, and the solid model later reads dwgX1 from them.
    infoSerranda &r1 = d1->m_serranda, &r2 = d2->m_serranda, &r3 = d3->m_serranda;
    CArrayCad &cad = M.oggettiCad;
    const double po = o->GetProfileOffset();
    const double L = GetLunghezza(), H = GetAltezza();
    const int mono = GetMonoblocco();
    const int part = M.pezzo;
    const int tdiv = GetTipoDivisioneRec();
    CBaseSect *next = o->FindSezioneAfter(m_nPosizione, 1);
    const bool nextJunction = next && next->m_nTipo == kJunction;
    const bool plate = m_nTipo == kPlate, wheel = m_nTipo == kWheel;
    const bool horizontal = wheel && IsRuotaOrizzontale();
    const bool V = o->Verticale, top = o->m_bLivelloSuperiore, F = o->FIANCO != 0;
    const double C = o->m_cassaSerranda;
    const double xOff = M.lunghezza;
    const double flangeOffset = o->m_damperFlangeOffset;
    const bool d1on = r1.posIntermedia, d3on = r3.posIntermedia;
    const int MTS = o->MandataTopStart, MLS = o->MandataLowerStart, RTS = o->RipresaTopStart;
    // Points at the section's own array, so the values outlast the call. Part 0 clears the first
    // two and the later parts build on what it left, so part 0 has to be drawn first.
    double *allowance = m_adSerrandeCad;

    // 1. Preparation.
    if (part == 0)
        allowance[0] = allowance[1] = 0.0;
    // In a vertical monoblock part 0 carries the dampers, and the other parts add nothing.
    if (V && mono != 0 && part > 0)
        return;
    d2->SetPosizione(m_nPosizione);

    // 2. The stacked flag.
    const bool stackedFlag = wheel ? (V || top || !horizontal)
                                   : (V || (top && acc(d1, 226) == 639 && acc(d3, 226) == 639));

    // 3. The middle damper at the start of the module.
    const int a121 = acc(d2, 121);
    // Draws the middle damper for the layouts that do not reach step 11. It has to come before the
    // early end below, because part 0 can leave there and would lose this damper.
    if (part == 0 && a121 != 316 && a121 != -1 && ((!V && !top && (plate || horizontal)) || !stackedFlag)) {
        if (!V && !top) {
            r2.dwgX1 = 0.0;
            r2.dwgY1 = po + first(r2.posY);
            d2->m_bDaFineSezione = 0;
            AddSerrandeCad(M, d2, CalcTamponamento() - 2.5 + C, true, -1);
            r2.dwgX2 = r2.dwgX1 + r2.dimH;
            if (IsDrawable(1)) {
                const double x = r2.dwgX1 - 100;
                cad.AddQuota(x, po, r2.dwgY1, 0.0, 1, -1, 0.0, QString(), -1);
                cad.AddQuota(x, r2.dwgY1, r2.dwgY2, 0.0, 1, -1, 0.0, QString(), -1);
            }
        } else {
            double v = CalcTamponamento();
            if (v <= 0)
                v = 100.0;
            // The replaced value is stored as well, so the record and the drawing agree when
            // CalcTamponamento gives zero or less and 100 is used.
            setFirst(r2.posY, v);
            r2.dwgY1 = GetMiddleDamperHeight();
            AddSerrandaCad(M, d2, v + po + xOff, false, r2.dwgY1, 4, -1);
        }
    }

    // 4. Early end.
    const bool endDamperGeneral = acc(d1, 226) == 639 || acc(d3, 226) == 639;
    // For these split horizontal units the end dampers are left to a later part; part 0 has had
    // its middle damper by now.
    if (mono == 0 && !V && part == 0 && !F
        && (plate || (wheel && !top && (MTS == -1 || MLS == -1) && endDamperGeneral)))
        return;
    if (SkipsDamperCad(part))
        return;

    // 5. The end dampers take the section's position.
    d1->SetPosizione(m_nPosizione);
    d3->SetPosizione(m_nPosizione);
    const EndDamperWalls walls = GetEndDamperWalls();
    const bool stackedLayout = walls.stacked;

    if (stackedLayout) {
        // On which part of a split module the end dampers lie.
        const bool P1 = (tdiv != 2 && ((part == 0 && mono != 0) || (part == 1 && mono == 0)))
                        || (tdiv == 2 && part == 0 && mono != 0 && V)
                        || (tdiv == 2 && part == 0 && mono == 0 && V && !nextJunction)
                        || (part == 1 && tdiv != 0 && V && nextJunction && (mono == 0 || tdiv == 1));
        const bool P1plus = P1
                            || (plate && top && tdiv == 0 && ((part == 0 && mono != 0) || (part == 1 && mono == 0)));
        // With tdiv other than 2 the third damper is on part 0, while the first is on part 0 of a
        // monoblock or part 1 of a split unit. With tdiv 2 both need a vertical unit. If that one
        // is split and no junction follows, the first lies on part 0 and the third on part 1; a
        // following junction turns this round.
        const bool P3 = (part == 0 && tdiv != 2) || (part == 0 && tdiv == 2 && mono != 0 && V)
                        || (part == 1 && tdiv == 2 && V && mono == 0 && !nextJunction)
                        || (part == 0 && nextJunction && tdiv != 0 && V);
        const bool swap = walls.swapped;
        // From here on the code works with roles, not with fixed dampers, so the gates and part
        // flags apply to whichever damper holds the role.
        CBaseSect *firstD = swap ? d3 : d1;
        CBaseSect *thirdD = swap ? d1 : d3;
        const bool gate1 = walls.gate1, gate3 = walls.gate3, gate3plus = walls.gate3plus;
        // In this case the third damper stands at the far end of the section instead of at its
        // start.
        const bool plateEndAtEnd = top && plate && RTS == -1;

        // 6. The first damper.
        if (P1plus) {
            infoSerranda &r = firstD->m_serranda;
            const double extra = o->GetProfileExtraHeight();
            r.dwgX1 = 0.0;
            // The profile's extra height takes the place of po, it is not added to it. With posY
            // 200, po 50 and an extra of 80 the damper starts at 280, otherwise at 250.
            r.dwgY1 = first(r.posY) + ((mono != 0 && o->m_tipoCostruzione == 1 && extra != 0) ? extra : po);
            firstD->SetPosizione(m_nPosizione);
            // The position above is written before the gate is tested, so the record is up to date
            // even when the damper is not drawn.
            if (gate1) {
                if (acc(firstD, 226) == 639) {
                    AddSerrandeCad(M, firstD, r.dwgX1, r.posIntermedia, -1);
                } else {
                    r.dwgY1 = 0.0;
                    AddSerrandaCad(M, firstD, po, r.posIntermedia, -1.0, 4, -1);
                }
            }
        }
        // 7. The third damper.
        if (P3) {
            infoSerranda &r = thirdD->m_serranda;
            r.dwgX1 = 0.0;
            r.dwgY1 = first(r.posY) + po;
            r.dwgY2 = r.dwgY1 + r.dimH;
            thirdD->SetPosizione(m_nPosizione);
            // The end mark is changed only for the drawing routines and put back afterwards; step
            // 10 saves and restores it in the same way.
            const quint8 atEnd = thirdD->m_bDaFineSezione;
            if (gate3) {
                const int a226 = acc(thirdD, 226);
                if (a226 == 639) {
                    double x = r.dwgX1;
                    if (plateEndAtEnd) {
                        thirdD->m_bDaFineSezione = 1;
                        // Counts from the module's origin: length 1500, offset 200 and po 50 give
                        // 1800.
                        x = L + xOff + 2 * po;
                    }
                    AddSerrandeCad(M, thirdD, x, r.posIntermedia, -1);
                } else if (a226 == 641) {
                    double x = r.dwgX1 + po;
                    if (r.posIntermedia && r.posOrizzontale == 6)
                        x += m_nMargineSerrande / 2.0;
                    AddSerrandeRowCad(M, thirdD, x, r.posIntermedia, false);
                } else {
                    const double x = r.dwgX1 + po;
                    r.dwgY1 = 0.0;
                    AddSerrandaCad(M, thirdD, x, r.posIntermedia, -1.0, 4, -1);
                }
            }
            thirdD->m_bDaFineSezione = atEnd;
        }
        // 8.
        const double kept2 = allowance[1], kept3 = allowance[2];
        // 9. The openings of the first damper.
        if (P1 && gate1 && IsDrawable(0)) {
            if (acc(d1, 226) != 639) {
                openingOf(*this, d1, 2);
            } else {
                const infoSerranda &r = firstD->m_serranda;
                firstD->m_bDaFineSezione = 0;
                AddDamperQuote(0.0, r.dwgX2, r.dwgY1, r.dwgY2, 1, firstD, 0, M);
                openingOf(*this, d1, 2);
            }
        }
        // 10. The openings of the third damper.
        if (P3 && gate3plus) {
            infoSerranda &r = thirdD->m_serranda;
            const quint8 atEnd = thirdD->m_bDaFineSezione;
            if (plateEndAtEnd) {
                thirdD->m_bDaFineSezione = 1;
                // Moves the start back by the casing depth before the dimension lines and the
                // opening are made from it.
                r.dwgX1 -= C;
            } else {
                thirdD->m_bDaFineSezione = 0;
            }
            if (IsDrawable(0)) {
                if (acc(thirdD, 226) == 641) {
                    // The rectangle is built from the stored height and not from dwgY1 and dwgY2.
                    // This kind of damper gets its opening with mode 3 and no dimension lines of
                    // its own.
                    const double y = first(r.posY) + po;
                    double rect[4] = {0.0, r.dwgX2, y, y + r.dimH};
                    CalcOpeningDamper(thirdD, 4, rect, 3, 0);
                } else {
                    AddDamperQuote(0.0, r.dwgX2, r.dwgY1, r.dwgY2, 1, thirdD, 0, M);
                    openingOf(*this, thirdD, 2);
                }
            }
            thirdD->m_bDaFineSezione = atEnd;
        }
        // Taken before the middle damper is drawn. If 120 was kept in step 8, the openings raised
        // it to 150 and the middle damper leaves 400, the value that remains is 150.
        const double after2 = allowance[1], after3 = allowance[2];
        // 11. The middle damper.
        const bool big = V && L > GetMaxOnePieceLength() && mono == 0 && o->GetOuterBaseAt(99) > GetMaxProfMacchina();
        // The case of a split plate under an upper level, where part 1 draws the middle damper
        // too. When big is set, part 0 does not draw it and part 2 does.
        const bool onSecond = part == 1 && mono == 0 && !big && top && plate && !F;
        if ((onSecond || part == 2 || (part == 0 && !big)) && (V || top || (wheel && !horizontal)) && a121 != 316) {
            d2->SetPosizione(m_nPosizione);
            // Must come before the next line: the base GetMiddleDamperHeight returns dwgY1 itself,
            // so this start value is the result unless a section type works out its own, as the
            // plate does.
            r2.dwgY1 = part == 2 ? 0.0 : o->GetNetAltezzaAt(99) + 2 * po - 2.5;
            r2.dwgY1 = GetMiddleDamperHeight();
            const double outer = o->GetOuterAltezzaAt(99);
            // Turns a height of the whole unit into one of the upper module: 2300 less an outer
            // height of 1250 gives 1050.
            if (onSecond && part == 1 && moduleFlag(M) && r2.dwgY1 > outer)
                r2.dwgY1 -= outer;
            setFirst(r2.posY, CalcTamponamento());
            double x = po + first(r2.posY);
            if (part == 0 && (!F || mono != 0))
                x += xOff;
            if (F)
                AddSerrandeRowCad(M, d2, x - first(r2.posX), true, true);
            else
                AddSerrandaCad(M, d2, x, true, r2.dwgY1, 4, -1);
            const double yF = r2.dwgY2 + 30.0;
            if (IsDrawable(1) && !F) {
                // The first flange line covers the damper, the second the rest up to this end. The
                // section's length counts only on part 0.
                const double xEnd = part == 0 ? L + xOff + po : xOff + po;
                cad.AddFlangia(yF, r2.dwgX1, r2.dwgX2, 0.0, -1, 1, 0.0, QString(), -1);
                cad.AddFlangia(yF, r2.dwgX2, xEnd, 0.0, -1, 1, 0.0, QString(), -1);
            }
            openingOf(*this, d2, 2);
            if (IsDrawable(1) && F)
                cad.AddFlangia(o->GetOuterBaseAt(99) + 100.0, r2.dwgX1, r2.dwgX2, 0.0, -1, 4, 0.0, QString(), -1);
        }
        // 12. What the middle damper changed does not remain.
        allowance[1] = std::max(kept2, after2);
        allowance[2] = std::max(kept3, after3);
        // The stacked layout is complete here; all the steps below belong to the single-level
        // layout.
        return;
    }

    // Single-level layout.
    // 13. The first damper.
    const double x0 = part == 1 ? 0.0 : xOff;
    d1->m_bDaFineSezione = 0;
    d1->SetPosizione(m_nPosizione);
    // Clears the extent of an earlier drawing before the damper is placed anew.
    r1.dwgX1 = r1.dwgX2 = 0.0;
    if (acc(d1, 226) == 639) {
        allowance[1] = 0.0;
        r1.dwgY1 = first(r1.posY) + po;
        AddSerrandeCad(M, d1, x0, d1on, -1);
    } else {
        double x = x0 + po, c = 0.0;
        // c starts at zero and shifts the damper only when GetDamperCenter returns true for an
        // intermediate damper.
        if (d1on && GetDamperCenter(c))
            x += c;
        r1.dwgY1 = 0.0;
        AddSerrandaCad(M, d1, x, d1on, -1.0, 4, -1);
    }
    // 14. The extra height of the third damper's dimension line.
    double extra = 0.0;
    if (mono != 0 && part == 0 && IsDrawable(0) && (acc(d1, 182) != 485 || acc(d3, 182) != 485)
        && ((d1on && acc(d1, 226) == 640) || (d3on && acc(d3, 226) == 640)))
        extra = flangeOffset;
    if (part == 1 && moduleFlag(M) && !V && !top && wheel && o->CheckSideBySideWidth() && o->m_sideBySideExtra)
        extra += 300.0;
    // 15. The openings of the first damper.
    if (IsDrawable(0) && acc(d1, 182) != 485) {
        if (acc(d1, 226) != 639) {
            openingOf(*this, d1, 2);
        } else {
            AddDamperQuote(2 * flangeOffset + r1.dwgX1, r1.dwgX2, r1.dwgY1, r1.dwgY2, 1, d1, 0, M);
            openingOf(*this, d1, 1);
        }
    }
    // 16. The third damper.
    const double before3 = allowance[2];
    double xEnd = L + xOff + 2 * po;
    // Part 1 has its own origin, so the offset comes off again, and once more at a row end. With
    // length 2000, offset 300 and po 50, x is 2400 on part 0, 2100 on part 1 and 1800 at a row
    // end.
    if (part == 1) {
        xEnd -= xOff;
        if (IsRowEnd())
            xEnd -= xOff;
    }
    d3->m_bDaFineSezione = 1;
    d3->SetPosizione(m_nPosizione);
    r3.dwgX1 = r3.dwgX2 = 0.0;
    // With this accessory the damper is drawn a second time, one casing depth further out at the
    // end wall, or above the section's height and panel thickness for the other kinds. The second
    // drawing is not an intermediate one.
    const bool doubled = acc(d3, 8000) == 8000;
    if (acc(d3, 226) == 639) {
        allowance[1] = 0.0;
        r3.inFondo = true;
        r3.dwgY1 = first(r3.posY) + po;
        AddSerrandeCad(M, d3, xEnd, d3on, -1);
        if (doubled)
            AddSerrandeCad(M, d3, xEnd + C, false, -1);
    } else {
        // Works back from the section's end by the damper's size: length 2000, no offset, po 50
        // and size 400 give 1650. An intermediate damper moves further inwards by the margin and
        // the centre shift.
        double x = L + xOff + po - r3.dimH, c = 0.0;
        if (d3on)
            x -= m_nMargineSerrande;
        if (d3on && GetDamperCenter(c))
            x -= c;
        if (part == 1)
            x -= xOff;
        r3.dwgY1 = 0.0;
        AddSerrandaCad(M, d3, x, d3on, -1.0, 4, -1);
        if (doubled) {
            r3.dwgY1 = H + o->GetPanelThickness2x(-1) + C;
            AddSerrandaCad(M, d3, x, false, -1.0, 4, -1);
        }
    }
    // 17. The openings of the third damper.
    const double keep[4] = {r3.dwgX1, r3.dwgX2, r3.dwgY1, r3.dwgY2};
    if (IsDrawable(0) && acc(d3, 182) != 485) {
        if (acc(d3, 226) != 639) {
            // The section's length in the drawing (its stored CAD length in CAD mode).
            const double length = Unit() && Unit()->IsCadMode() ? m_dLunghezzaCad : L;
            double xLimit = po + xOff + length;
            if (part == 1 || part == 2)
                xLimit -= xOff;
            // Only a damper that reaches past the section's end gets this line, which spans the
            // overhang. The extra height from step 14 lifts it clear of the other lines.
            if (r3.dwgX2 > xLimit)
                cad.AddFlangia(r3.dwgY2 + 50.0 + extra, r3.dwgX2, xLimit, 0.0, -1, 1, 0.0, QString(), -1);
            openingOf(*this, d3, 2);
        } else {
            // The shift is meant for the opening routine alone. The dimension lines get the kept
            // rectangle, and the record is put back afterwards, so the solid model reads the
            // damper's real place.
            r3.dwgX1 -= m_nOffsetXSerrande + flangeOffset;
            if (part == 1 && !V)
                r3.dwgX1 -= xOff - m_nOffsetXSerrande;
            AddDamperQuote(keep[0], keep[1], keep[2], keep[3], 1, d3, 0, M);
            openingOf(*this, d3, 1);
            r3.dwgX1 = keep[0];
            r3.dwgX2 = keep[1];
            r3.dwgY1 = keep[2];
            r3.dwgY2 = keep[3];
        }
    }
    // 18.
    allowance[2] = std::max(allowance[2], before3);
}

// ============================================================================
// dimension lines of a damper
// ============================================================================

void CRecuperatoreSect::AddDamperQuote(double x1, double x2, double y1, double y2, int mode, CBaseSect *d, int,
                                       infoPannelliSezione &M)
{
    COffer *o = m_pOffer;
    if (!o || !d)
        return;
    CBaseSect *d1 = damper1(), *d3 = damper3();
    const int mono = GetMonoblocco();
    // 1. A stacked unit dimensions its two end dampers together, once.
    if (o->Verticale) {
        // The call for the first damper draws nothing; the one for the third covers both. The
        // return below holds for vertical units in general, so the later steps see only horizontal
        // ones.
        if (mono != 0 && acc(d1, 226) == 639 && acc(d3, 226) == 639 && d == d3)
            AddQuoteSerrande(x1, x2, y1, y2, mode, d1, d3, M);
        return;
    }
    // 2. The plate dimensions a damper of its own.
    if (m_nTipo != kPlate || mode != 1)
        return;
    const bool F = o->FIANCO != 0;
    const infoSerranda &r = d->m_serranda;
    const double H = GetAltezza();
    const double C = o->m_cassaSerranda, flangeOffset = o->m_damperFlangeOffset;
    // 3.
    infoOggettiCad q = M.oggettiCad.corrente;
    // q starts as a copy of the list's current object, so whatever is not set here is taken over
    // from there.
    q.posSezione = qint16(m_nPosizione);
    q.layer = QStringLiteral("QUOTE");
    q.tipo = F ? 5 : 6;
    q.vista = 1;
    // 4. Beside the damper and the room its accessories take.
    const double e = GetDamperAccessoryAllowance(d, 1);
    double x;
    if (d->m_bDaFineSezione) {
        x = r.dwgX1 + M.lunghezza + 2 * flangeOffset + C + e;
        q.valoreA = 2.0;
    } else {
        // An intermediate damper lies inside by the casing depth, so C cancels out. From x1 = 0
        // with C 150, flange offset 30 and e 40, x is -250, or -100 for an intermediate one.
        x = x1 - C - 2 * flangeOffset + (r.posIntermedia ? C : 0.0) - e;
        q.valoreA = 1.0;
    }
    // 5. The damper's own height.
    const double y = GetDamperExtraHeight(d) + y1;
    q.x1 = q.x2 = x;
    q.y1 = y;
    q.y2 = y + r.dimH;
    // 6.
    if (!F) {
        // Without FIANCO two lines are made from the same object: this one over the damper, then,
        // after y1 is raised to its upper edge, one to the top. With FIANCO a single object
        // carries both measures.
        M.oggettiCad.append(q);
        q.y1 = y + r.dimH;
    }
    // 7. From the damper to the top.
    if (mono != 0) {
        if (F && d == d1) {
            q.valoreC = H + o->m_secondBranchOffset;
            q.x2 = o->m_secondBranchOffset;
        } else if (F && d == d3) {
            q.valoreC = H;
            q.x2 = 0.0;
        } else {
            q.y2 = H;
        }
    } else if (F) {
        q.x2 = 0.0;
        q.valoreC = o->GetOuterAltezzaAt(99);
    } else {
        // Part 1 ends at its own height. Otherwise the lower module's outer height comes off: 2500
        // less 1300 gives 1200.
        q.y2 = M.pezzo == 1 ? M.altezza : H - o->GetOuterAltezzaAt(99);
    }
    M.oggettiCad.append(q);
}

// ============================================================================
// flanges and sheet-metal dimensions
// ============================================================================

void CRecuperatoreSect::AddSerrandeFlangeCad(infoPannelliSezione &M, CBaseSect *S, const double rect[4], int face,
                                             bool I, int sectionId)
{
    double r[4] = {rect[0], rect[1], rect[2], rect[3]};
    if (face != 4 && S && (S->m_serranda.posIntermedia || S->m_serranda.senzaTelaio)) {
        infoSerranda hooked = S->m_serranda;
        // The sizes are cut to whole numbers, and a damper with no width or height gets no flange,
        // since the return also skips the base routine.
        const int w = int(hooked.dimB), h = int(hooked.dimH);
        if (w * h == 0)
            return;
        hooked.dimB = w;
        hooked.dimH = h;
        infoDwg item;
        // Works on a copy of the damper's record, so the damper keeps its own sizes. The
        // rectangle's upper edge is then set from the copy's height as it stands after this call.
        AddDrawingItem(QString(), item, hooked, S, 0);
        r[3] = r[2] + hooked.dimH;
    }
    CBaseSect::AddSerrandeFlangeCad(M, S, r, face, I, sectionId);
}

void CRecuperatoreSect::AddQuoteLamiera(QList<CQuotaLamiera> &dimensions)
{
    // These are the same two accessory values under which the plate and the wheel put the filter
    // into the solid model.
    if (GetValAccessorio(204) != 552 && GetValAccessorio(197) != 525)
        return;
    if (CFiltriACellaRec *f = filter1())
        dimensions.append(f->m_aLamiere);
}

// ============================================================================
// fixed damper sizes of the unit size
// ============================================================================

void CRecuperatoreSect::LoadDamperSizes(int idMacchina)
{
    CBaseSect *d1 = damper1(), *d2 = damper2(), *d3 = damper3();
    if (!d1 || !d2 || !d3)
        return;
    CBaseSect *order[3] = {d1, d2, d3};
    // For the wheel the table's first pair of sizes belongs to the third damper and its last pair
    // to the first.
    if (m_nTipo == kWheel)
        std::swap(order[0], order[2]);
    // Cleared before the database is touched, so that a closed database, a failed query or an
    // unknown unit size leaves the dampers marked as having no fixed sizes.
    for (CBaseSect *d : order)
        d->m_nDimFisse = 0;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM SERRANDE  WHERE IDMacchina = ?")));
    q.addBindValue(idMacchina);
    if (!q.exec() || !q.next())
        return;
    // Columns count from 1 as the table's layout does.
    const auto col = [&](int ordinal) { return q.value(ordinal - 1).toDouble(); };
    for (int i = 0; i < 3; ++i) {
        CBaseSect *d = order[i];
        double *fixed = d->m_adDimSalvate;
        infoSerranda &r = d->m_serranda;
        // The columns are read by position, so the table's column order matters. The first damper
        // in the order takes columns 2 and 3 with 10 and 11, the next 4 and 5 with 12 and 13, the
        // last 6 and 7 with 14 and 15; 8 and 9 are common to all three.
        r.dimH = fixed[0] = col(2 + 2 * i);
        r.dimB = fixed[1] = col(3 + 2 * i);
        fixed[2] = col(10 + 2 * i);
        fixed[3] = col(11 + 2 * i);
        // If either value of the second pair is zero, which an empty column also reads as, the
        // whole pair is replaced by the first, so the two are never mixed.
        if (fixed[2] == 0 || fixed[3] == 0) {
            fixed[2] = fixed[0];
            fixed[3] = fixed[1];
        }
        fixed[4] = col(8);
        fixed[5] = col(9);
        d->m_nDimFisse = 1;
        r.numSerrande = 1;
    }
}

// ============================================================================
// the dampers of the solid model
// ============================================================================

void CRecuperatoreSect::ReportDamperPlacement(double x, const QString &, int key, qv::DamperPartsCollector *collector,
                                              CBaseSect *d, bool endOnly)
{
    COffer *o = m_pOffer;
    if (!o || !d)
        return;
    infoSerranda &r = d->m_serranda;
    // 1. The casing depth and the frame sizes the parts are built with.
    r.valore3 = o->m_cassaSerranda;
    r.valori6[0] = r.valori6[1] = GetDamperSize(1, false, 1);
    r.valori6[2] = r.valori6[3] = GetDamperSize(2, false, 1);
    const bool V = o->Verticale;
    const int a226 = d->GetValAccessorio(226);
    // An end damper that no module holds (its wall opens to an upper-level
    // neighbour) is no part of the model either.
    const int which = d == damper1() ? 1 : d == damper3() ? 3 : 2;
    // Combines the damper's own state with the gates of the drawing. It is worked out once and
    // guards each of the three branches below.
    const bool reported = r.numSerrande >= 1 && d->GetValAccessorio(182) != 485 && !DamperHeldOut(which);
    // Tested only now, so a call without a collector still fills in the casing depth and the frame
    // sizes.
    if (!collector)
        return;
    // With endOnly set, the unit's form alone chooses the branch, roof if vertical and module end
    // if not, whatever accessory 226 says. Without it the accessory decides, and a value other
    // than 639, 640 or 641 reports nothing.
    if ((endOnly && !V) || (!endOnly && a226 == 639)) {
        // 2. At the module's start or end.
        const int pos = m_nPosizione;
        const bool atEnd = pos == o->GetNumSezioni() || (V && pos == 1) || pos == o->RipresaTopEnd + 1
                           || pos == o->RipresaLowerEnd + 1;
        const int code = atEnd ? 2 : 0;
        if (!reported)
            return;
        // At the end of the section the damper's inner face counts: x 0, length 1800 and casing
        // depth 150 give 1650.
        if (code == 2)
            x += GetLunghezza() - o->m_cassaSerranda;
        collector->BuildDamperForModule(key, r, code, x, first(r.posY));
    } else if ((endOnly && V) || (!endOnly && a226 == 640)) {
        // 3. In the roof.
        if (reported)
            collector->BuildDamperForModule(key, r, 4, x, first(r.posX));
    } else if (!endOnly && a226 == 641) {
        // 4. In a side wall of the lower or the upper row.
        if (reported)
            collector->BuildDamperForModule(key, r, o->m_lowerRow == 1 ? 1 : 3, x, first(r.posY));
    }
}

// ============================================================================
// the middle damper's height
// ============================================================================

double CRecuperatoreSect::GetMiddleDamperHeight()
{
    CBaseSect *d2 = damper2();
    // Hands back what the caller stored, so dwgY1 has to be set before the call.
    return d2 ? d2->m_serranda.dwgY1 : 0.0;
}

double CRecupStaticoSect::GetMiddleDamperHeight()
{
    COffer *o = m_pOffer;
    if (!o)
        return CRecuperatoreSect::GetMiddleDamperHeight();
    const double po = o->GetProfileOffset();
    const double H = GetAltezza();
    const double D = GetAltezzaTotale(0);
    const int t = o->GetPanelThickness2x(-1);
    const double c = o->m_cassaSerranda;
    const double U = GetPosYTampSup();
    const bool supplyParts = o->MandataTopStart != -1 || o->MandataLowerStart != -1;
    // The direct case takes U as it is, without the fallback for zero below. With H 2400, U 600, D
    // 900, po 50, t 50 and c 150 the result is 1222.5.
    if (!o->Verticale && (!o->m_bLivelloSuperiore || supplyParts) && !OpeningCheckHook())
        return H - U - (D * 0.5 - po + 2.5 + t / 2 + c);
    double u = U;
    // Zero means that no position is stored; the two formulas are those GetAssemblyInfo uses for
    // the pack, so damper and pack rest on the same height.
    if (u == 0)
        u = GetValAccessorio(86) == 231 ? recHeight - o->GetNetAltezzaAt(99) - D * 0.5 - 3 * po : recOffsetY - D * 0.5;
    const double d = u - m_dCadOffsetY;
    double m = 0.0;
    // In a vertical unit split by height, length and depth, the result is counted from the upper
    // module's base, so the lower module's outer height is taken off.
    if (GetMonoblocco() == 0 && H > o->m_altMonoblocco && GetLunghezza() > o->m_maxLenModulo
        && o->GetOuterBaseAt(99) > GetMaxProfMacchina() && o->Verticale)
        m = o->GetOuterAltezzaAt(99);
    if (OpeningCheckHook() && !o->Verticale && !o->m_bLivelloSuperiore)
        m += c + t / 2;
    // t is a whole number and its half is cut, so 45 counts as 22. With H 2400, po 50, d 600, D
    // 900, t 50, c 150 and m 0 the result is 1475.
    return H - po - d - D * 0.5 + t / 2 + c - m;
}
