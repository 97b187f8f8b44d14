// Hand edits of a casing panel: its kind, its door's hinge and its cut-outs,
// with the roof sheet under a top-wall panel carrying the same cut-outs.

#include "production/PanelMachinings.h"
#include "offer/OfferExecutive.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "sections/framework/BaseSect.h"

#include <algorithm>
#include <cmath>

namespace qv::production {

namespace {

// Index of the top wall in a module's pareti; only this wall's cut-outs are repeated in the roof
// sheets.
constexpr int kTopWall = 4;

// A roof sheet (infoCopertura) by its roles: its length along the unit,
// its width across it, its corner.
double sheetLength(const infoCopertura &s) { return s.valoriA[0]; }
double sheetWidth(const infoCopertura &s) { return s.valoriA[1]; }
double sheetX(const infoCopertura &s) { return s.valoriB[4]; }
double sheetY(const infoCopertura &s) { return s.valoriB[5]; }

bool withRoofSheet(const COffer &unit, int wall) { return wall == kTopWall && HasSheetRoof(unit); }

// The hinge on the other side; a door with no side yet gets its right side.
qint16 otherSide(int side) { return qint16(side == 1 ? 0 : 1); }

} // namespace

// A rectangle's x and y are its corner nearest the origin, a round cut-out's are its centre. A
// round one 100 wide thus fits at x 50, just touching the edge, and fails at x 40, where it would
// reach -10. The tests are written as negated comparisons so that a NaN is refused as well.
bool IsCutOutInside(const CutOut &c, double W, double H)
{
    if (!(c.width > 0) || !(c.height > 0) || !(c.x >= 0) || !(c.y >= 0))
        return false;
    if (c.shape == CutOutRound)
        return c.x - c.width / 2 >= 0 && c.x + c.width / 2 <= W && c.y - c.height / 2 >= 0
            && c.y + c.height / 2 <= H;
    return c.x + c.width <= W && c.y + c.height <= H;
}

lavPann MachiningOf(const CutOut &c)
{
    lavPann m;
    m.id = c.shape;
    m.d3 = c.x;
    m.d4 = c.y;
    // The machining holds whole sizes: a width of 120.7 is stored as 120, while the position keeps
    // its fraction.
    m.v6 = qint32(std::trunc(c.width));
    m.v7 = qint32(std::trunc(c.height));
    return m;
}

CutOut CutOutOf(const lavPann &m)
{
    CutOut c;
    // An id other than the round one reads as a rectangle.
    c.shape = m.id == CutOutRound ? CutOutRound : CutOutRectangle;
    c.x = m.d3;
    c.y = m.d4;
    c.width = m.v6;
    c.height = m.v7;
    return c;
}

bool HasSheetRoof(const COffer &u)
{
    // Construction values 0 and 20, and a unit with m_bLivelloSuperiore set, have no sheet roof
    // whatever the last call would answer.
    return u.Costruzione != 0 && u.Costruzione != 20 && !u.m_bLivelloSuperiore && u.IsCoperturaConLamieraB();
}

double PanelWidth(const svilPann &p) { return pann::x(p); }
double PanelHeight(const svilPann &p) { return pann::y(p); }
int PanelKind(const svilPann &p) { return pann::bDoor(p); }

// Finds the first sheet that holds the whole cut-out, after moving it from the panel's coordinates
// to the module's. With the panel at 1000, a rectangle at 200 and 300 long spans 1200 to 1500: a
// sheet from 0 to 1400 does not take it. One lying across a joint is on neither sheet and gives
// -1.
int FindRoofSheet(const infoPannelliSezione &module, const svilPann &panel, const lavPann &m)
{
    const double x = pann::posx(panel) + m.d3;
    const double y = pann::posy(panel) + m.d4;
    for (int i = 0; i < module.coperture.size(); ++i) {
        const infoCopertura &s = module.coperture.at(i);
        if (x >= sheetX(s) && x + m.v6 <= sheetX(s) + sheetLength(s) && y >= sheetY(s)
            && y + m.v7 <= sheetY(s) + sheetWidth(s))
            return i;
    }
    return -1;
}

// The sheet's axes are swapped against the panel's, and the position across is counted from the
// panel's opposite edge. Take a panel at 1000, 0 with y 800, a rectangle at 200, 100 of 300 by
// 150, and a sheet at 500, 0: d4 is 1000 + 200 - 500 = 700, d3 is 800 - 100 - 150 = 550, and the
// size becomes 150 by 300. ChangeCutOut and RemoveCutOut find a sheet's copy by computing it
// again, so it must give the same result for the same input.
lavPann RoofSheetMachining(const svilPann &panel, const lavPann &m, const infoCopertura &sheet)
{
    lavPann t = m;
    t.d4 = pann::posx(panel) + m.d3 - sheetX(sheet);
    t.d3 = pann::y(panel) - m.d4 - m.v7 + pann::posy(panel) - sheetY(sheet);
    t.v6 = m.v7;
    t.v7 = m.v6;
    return t;
}

bool AddCutOut(COffer &unit, infoPannelliSezione &module, int wall, svilPann &panel, const CutOut &cut)
{
    if (!IsCutOutInside(cut, PanelWidth(panel), PanelHeight(panel)))
        return false;
    const lavPann m = MachiningOf(cut);
    panel.lavorazioni.append(m);
    if (withRoofSheet(unit, wall)) {
        const int s = FindRoofSheet(module, panel, m);
        // Finding no sheet is no failure: the panel carries the cut-out alone and the answer is
        // still true.
        if (s >= 0) {
            infoCopertura &sheet = module.coperture[s];
            const lavPann t = RoofSheetMachining(panel, m, sheet);
            if (!sheet.lavorazioni.contains(t))
                sheet.lavorazioni.append(t);
        }
    }
    return true;
}

bool ChangeCutOut(COffer &unit, infoPannelliSezione &module, int wall, svilPann &panel, int index, const CutOut &cut)
{
    if (index < 0 || index >= panel.lavorazioni.size())
        return false;
    const lavPann old = panel.lavorazioni.at(index);
    // Starting from the old record keeps the fields a CutOut does not carry; just kind, position
    // and size are replaced.
    lavPann now = old;
    const lavPann made = MachiningOf(cut);
    now.id = made.id;
    now.d3 = made.d3;
    now.d4 = made.d4;
    now.v6 = made.v6;
    now.v7 = made.v7;
    if (withRoofSheet(unit, wall)) {
        const int s = FindRoofSheet(module, panel, old);
        if (s >= 0) {
            infoCopertura &sheet = module.coperture[s];
            // The sheet's copy was derived from the old values, so it is looked up with them. When
            // no equal copy is there, the sheet stays as it is.
            const int k = int(sheet.lavorazioni.indexOf(RoofSheetMachining(panel, old, sheet)));
            if (k >= 0)
                sheet.lavorazioni[k] = RoofSheetMachining(panel, now, sheet);
        }
    }
    panel.lavorazioni[index] = now;
    return true;
}

bool RemoveCutOut(COffer &unit, infoPannelliSezione &module, int wall, svilPann &panel, int index)
{
    if (index < 0 || index >= panel.lavorazioni.size())
        return false;
    // Taken as a copy before removeAt, since the sheet's copy is recognised by its values.
    const lavPann m = panel.lavorazioni.at(index);
    if (withRoofSheet(unit, wall)) {
        const int s = FindRoofSheet(module, panel, m);
        if (s >= 0) {
            infoCopertura &sheet = module.coperture[s];
            sheet.lavorazioni.removeOne(RoofSheetMachining(panel, m, sheet));
        }
    }
    panel.lavorazioni.removeAt(index);
    return true;
}

// Brings the roof sheets up to date with cut-outs the top-wall panels already have, and returns
// how many copies were added. Copies already present are skipped, so a second run in a row adds
// none and returns 0.
int CopyCutOutsToRoofSheets(COffer &unit)
{
    if (!HasSheetRoof(unit))
        return 0;
    int made = 0;
    for (int m = 0; m < unit.m_moduli.size(); ++m) {
        infoPannelliSezione &M = unit.m_moduli[m];
        if (kTopWall >= M.pareti.size())
            continue;
        for (int i = 0; i < M.pareti.at(kTopWall).pannelli.size(); ++i) {
            const svilPann &panel = M.pareti.at(kTopWall).pannelli.at(i);
            if (pann::bEmpty(panel))
                continue;
            bool copied = false;
            for (const lavPann &cut : panel.lavorazioni) {
                const int s = FindRoofSheet(M, panel, cut);
                if (s < 0)
                    continue;
                infoCopertura &sheet = M.coperture[s];
                const lavPann t = RoofSheetMachining(panel, cut, sheet);
                if (sheet.lavorazioni.contains(t))
                    continue;
                sheet.lavorazioni.append(t);
                copied = true;
                ++made;
            }
            // Noted once per panel, however many of its cut-outs were copied.
            if (copied)
                unit.NotePannelloManuale(m, kTopWall, i);
        }
    }
    return made;
}

// Makes the panel plain (0), a door with a hinge side (1) or a removable door without one (2), and
// keeps the section's door fields in step. Walls 1 and 3 are open to everyone, other walls only
// from internalUseLevel 11 up. A refusal comes before the first change. The section may be null;
// then only the panel changes.
bool ApplyPanelKind(COffer &unit, infoPannelliSezione &module, int wall, svilPann &panel, CBaseSect *section,
                    int kind, bool hingeRight, int internalUseLevel)
{
    if (!(wall == 1 || wall == 3 || internalUseLevel > 10))
        return false;
    if (kind < 0 || kind > 2)
        return false;
    const int oldKind = pann::bDoor(panel);
    pann::bDoor(panel) = qint16(kind);
    // A side of -1 means no hinge. hingeRight flips the present side rather than setting a fixed
    // one: -1 becomes 1, 1 becomes 0, 0 becomes 1. When it is false the side stays.
    if (kind != 1)
        pann::inc(panel) = -1;
    else if (hingeRight)
        pann::inc(panel) = otherSide(pann::inc(panel));
    if (section) {
        section->m_bPortaAsportabile = kind == 2 ? 1 : 0;
        section->m_bTipoPorta2 = kind == 2 ? 1 : 0;
        if (kind == 1) {
            if (hingeRight)
                section->m_nIncPorta = otherSide(section->m_nIncPorta);
            if (unit.m_bDisegnoCad) {
                section->m_bPortaFatta = 1;
                section->m_bConPorta = 1;
            }
        } else {
            section->m_nIncPorta = -1;
            // Only a plain panel clears the section's door size and position; a removable door
            // keeps them.
            if (kind == 0) {
                section->m_dLargPorta = 0;
                section->m_dAltPorta = 0;
                section->m_dInizioIspezione = -1;
                if (unit.m_bDisegnoCad) {
                    section->m_bPortaFatta = 0;
                    section->m_bConPorta = 0;
                }
            }
        }
    }
    // The place is ready for a door when it holds one the section accepts.
    pann::portaPronta(panel) = kind != 0 && section && section->HasDoorOptionA(0);
    // Runs only when a plain panel becomes a door; a change between kinds 1 and 2 keeps the door
    // there is. The side is then read back from the section so that both agree. The wall is passed
    // as a bit mask, wall 3 giving 8.
    if (section && oldKind == 0 && kind != 0) {
        qv::GiveSectionPanelDoor(unit, module, section, panel, wall);
        pann::inc(panel) = qint16(section->m_nIncPorta);
        // The door made here is the section's door: the one the computation
        // placed on another wall of the module is a plain panel again.
        qv::MakeOtherDoorsPlain(unit, module, section, 1 << wall);
    }
    return true;
}

// Carries a hand edit through the unit. The indices count from 0, and one out of range returns
// before anything is touched. The order matters: the panel's own offsets and area come first, then
// the sections see the panels, and only then are the modules and the panel list computed.
void RecomputeAfterPanelEdit(COffer &u, int module, int wall, int panel)
{
    if (module < 0 || module >= u.m_moduli.size())
        return;
    infoPannelliSezione &M = u.m_moduli[module];
    if (wall < 0 || wall >= M.pareti.size() || panel < 0 || panel >= M.pareti.at(wall).pannelli.size())
        return;
    svilPann &P = M.pareti[wall].pannelli[panel];
    u.ApplyLamieraOffsets(P, 1);
    // Square metres from millimetres: 1200 by 500 gives 0.6.
    pann::area(P) = pann::x(P) * pann::y(P) / 1000000.0;
    // The selected module counts from 1 but the wall from 0, so module 0, wall 2 is stored as 1
    // and 2. The selection stands only for the two computations below and is then cleared to -1.
    u.m_moduloSelezionato = qint16(module + 1);
    u.m_pareteSelezionata = qint16(wall);
    for (CBaseSect *s : std::as_const(M.sezioni)) {
        if (!s)
            continue;
        for (int w = 0; w < M.pareti.size(); ++w)
            for (svilPann &p : M.pareti[w].pannelli)
                s->OnDoorRecord(p, w);
    }
    u.SetPannelli();
    u.CalcAllModules();
    u.m_moduloSelezionato = -1;
    u.m_pareteSelezionata = -1;
    u.CalcElencoPannelliPerDimensione(-1);
    u.m_bPannelliModificati = true;
    // The edit outlasts the next panel computation.
    u.NotePannelloManuale(module, wall, panel);
    if (!u.m_bDisegnoCad) {
        // Outside CAD drawing the section at the panel's place takes its door flag from the
        // panel's kind.
        if (CBaseSect *s = u.FindSezioneAtPosition(P, M, false)) {
            s->m_bPortaFatta = 0;
            s->m_bConPorta = pann::bDoor(P) != 0 ? 1 : 0;
        }
        u.m_bCadDaRifare = false;
        // The CAD objects are built with the production flag on, whatever the unit's state; the
        // caller's value is put back afterwards.
        const bool keep = u.m_bProduzione;
        u.m_bProduzione = true;
        u.BuildModuleCadObjects();
        u.m_bProduzione = keep;
    }
}

// Removes the selected machining from every panel that the selected list line stands for, and
// returns the number of panels changed. The selection is stored as 8000 plus the index, as
// SelectPanelMachining sets it: 8002 means index 2. No selection gives 0.
int RemoveSelectedMachining(COffer &u)
{
    const int entry = u.m_pannelloListaSelezionato;
    const int index = u.m_lavorazioneSelezionata - 8000;
    if (entry < 0 || entry >= u.m_elencoPannelliArray.size() || index < 0)
        return 0;
    const PannelliDim line = u.m_elencoPannelliArray.at(entry);
    int removed = 0;
    for (const PannelloLabel &face : line.etichette) {
        const QString &code = face.testo;
        if (code.size() < 2)
            continue;
        bool ok = false;
        // A face label is the module number counted from 1 followed by a wall letter: "12C" gives
        // module 11, wall 2. Labels that do not parse or point outside the unit are skipped.
        const int module = code.left(code.size() - 1).toInt(&ok) - 1;
        const int wall = code.back().unicode() - u'A';
        if (!ok || module < 0 || module >= u.m_moduli.size() || wall < 0 || wall >= u.m_moduli.at(module).pareti.size())
            continue;
        infoPannelliSezione &M = u.m_moduli[module];
        QList<svilPann> &panels = M.pareti[wall].pannelli;
        for (int i = 0; i < panels.size(); ++i) {
            svilPann &p = panels[i];
            // A face can hold panels of other list lines, so kind and both sizes must match the
            // line, the sizes within 0.1 because they are floating-point numbers.
            if (pann::bEmpty(p) || p.lavorazioni.isEmpty() || pann::bDoor(p) != line.bDoor
                || std::fabs(pann::x(p) - line.x) > 0.1 || std::fabs(pann::y(p) - line.y) > 0.1)
                continue;
            // The same index is used on each matching panel; one with fewer machinings is refused
            // by RemoveCutOut and not counted.
            if (RemoveCutOut(u, M, wall, p, index)) {
                ++removed;
                u.NotePannelloManuale(module, wall, i);
            }
        }
    }
    if (removed > 0)
        u.m_bPannelliModificati = true;
    return removed;
}

// Turns a machining of one panel into the list selection that RemoveSelectedMachining reads. The
// old selection is cleared first, so a false answer leaves nothing selected.
bool SelectPanelMachining(COffer &u, int module, int wall, int panel, int machining)
{
    u.m_pannelloListaSelezionato = -1;
    u.m_lavorazioneSelezionata = -1;
    if (module < 0 || module >= u.m_moduli.size() || wall < 0 || wall >= u.m_moduli.at(module).pareti.size())
        return false;
    const QList<svilPann> &panels = u.m_moduli.at(module).pareti.at(wall).pannelli;
    if (panel < 0 || panel >= panels.size())
        return false;
    const svilPann &p = panels.at(panel);
    if (machining < 0 || machining >= p.lavorazioni.size())
        return false;
    const QString face = PannelloLabel::Faccia(module, wall);
    for (int e = 0; e < u.m_elencoPannelliArray.size(); ++e) {
        const PannelliDim &line = u.m_elencoPannelliArray.at(e);
        // The same match as in RemoveSelectedMachining, so that the removal finds this panel again
        // from the chosen line.
        if (pann::bDoor(p) != line.bDoor || std::fabs(pann::x(p) - line.x) > 0.1 || std::fabs(pann::y(p) - line.y) > 0.1)
            continue;
        const bool onFace = std::any_of(line.etichette.cbegin(), line.etichette.cend(),
                                        [&](const PannelloLabel &l) { return l.testo == face; });
        // A line of equal kind and size may belong to other faces only, so it must also name this
        // one; the first that does is selected.
        if (!onFace)
            continue;
        u.m_pannelloListaSelezionato = qint16(e);
        u.m_lavorazioneSelezionata = 8000 + machining;
        return true;
    }
    return false;
}

} // namespace qv::production
