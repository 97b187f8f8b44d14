// The panel computation of a unit: every transport module's walls laid out
// in panels between their profiles, the sections' doors placed, oversize
// panels split, the roof sheets made, the structure bill and the module
// weights computed and the unit's panels gathered into its panel lists; the
// panels turned into sheet, insulation and panel quantities; the price and
// weight of a panel per square metre.

#include "offer/Offer.h"

#include "calc/Prezzi.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/CasingCache.h"
#include "offer/CasingRuns.h"
#include "offer/CasingSort.h"
#include "offer/OfferExecutive.h"
#include "offer/PanelFields.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <algorithm>
#include <cmath>

namespace {

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// A selection of -1 takes everything. Modules are numbered from 1 and walls from 0, so callers
// pass n for a module but the plain index w for a wall.
bool selected(qint16 selection, int number) { return selection == -1 || selection == number; }

// Counts the layouts really worked out: a run that is skipped returns before the increment, and
// one marked as uncounted passes over it.
long g_casingRuns = 0;

} // namespace

long qv::CasingRunCount() { return g_casingRuns; }

// ============================================================================
// the panel computation
// ============================================================================

void COffer::CalcPannelli(bool divide)
{
    // 1.
    if (IDMacchina < 0 || m_sezioni.isEmpty())
        return;
    const qv::SectDbStampScope stamps;
    // The price list as it stands when the computation starts: each code is
    // read once.
    const CPrezziAccessor::Memo prices;
    // The layout ran from this very state last time (see CasingCache.h): it
    // would give what it gave then.
    qv::CasingStep step(*this, divide ? qv::CasingWork::LayoutDividing : qv::CasingWork::Layout);
    // Only a run over all modules and all walls is reported here. The call stands before the skip
    // test, so a skipped run reports it as well.
    if (m_moduloSelezionato == -1 && m_pareteSelezionata == -1)
        qv::CasingLaidOut(*this);
    if (step.Skip())
        return;
    if (!qv::CasingRunUncounted())
        ++g_casingRuns;
    // 2.
    if (divide && !(m_tipoCostruzione == 1 ? CalcolaProfiliTipo1() : CalcolaProfili()))
        return;
    // Cleared at the start of the layout so that CalcPrezzoPannelli can warn once about a missing
    // outer sheet price, however often it is asked during the run.
    m_bAvvisoPannelloEsterno = false;
    const bool oneWall = m_pareteSelezionata != -1;
    const int count = int(m_moduli.size());
    // The sections place their doors with the inspection side of their level.
    const auto placeDoors = [this](infoPannelliSezione &M) {
        // The sections read the inspection side from the unit, so it is changed for the time of
        // each call and put back afterwards. With FIANCO set, an upper section works with side 0
        // and a lower one with side 1.
        const int keep = latoispezione;
        for (CBaseSect *s : std::as_const(M.sezioni)) {
            if (!s)
                continue;
            if (FIANCO)
                latoispezione = s->m_bSopra ? 0 : 1;
            s->CalcGeometry(M);
        }
        latoispezione = keep;
    };
    // Shows every panel of a module to each of that module's sections. It ignores the module and
    // wall selection and runs twice: once after the walls are laid out and again after the hand
    // edits, which may have changed the doors.
    const auto doorPass = [this]() {
        for (infoPannelliSezione &M : m_moduli)
            for (CBaseSect *s : std::as_const(M.sezioni)) {
                if (!s)
                    continue;
                for (int w = 0; w < M.pareti.size(); ++w)
                    for (svilPann &p : M.pareti[w].pannelli)
                        s->OnDoorRecord(p, w);
            }
    };

    // The walls closed by hand are laid out closed.
    if (m_bModoProduzione)
        ApplyParetiChiuse();
    // 3.
    if (oneWall)
        CalcCoperturaLamiera(false, false);
    // 4.
    for (int n = 1; n <= count; ++n) {
        if (!selected(m_moduloSelezionato, n))
            continue;
        // Roof walls are passed over here and laid out in step 5, after the roof sheets. The
        // selection is tested with the index from 0, while CalcPannelliParete takes the wall
        // number from 1.
        for (int w = 0; w < m_moduli.at(n - 1).pareti.size(); ++w)
            if (selected(m_pareteSelezionata, w) && !wall::tetto(m_moduli.at(n - 1).pareti.at(w)))
                CalcPannelliParete(n, w + 1, true);
        // The doors go onto panels, so the sections place them once the side walls of the module
        // have been laid out.
        placeDoors(m_moduli[n - 1]);
    }
    // 5.
    if (!oneWall) {
        // On a run over all walls the roof sheets are worked out between the side walls and the
        // roof walls, so the roof panels below are laid out with the sheets already made.
        CalcCoperturaLamiera(false, false);
        for (int n = 1; n <= count; ++n) {
            if (!selected(m_moduloSelezionato, n))
                continue;
            for (int w = 0; w < m_moduli.at(n - 1).pareti.size(); ++w)
                if (wall::tetto(m_moduli.at(n - 1).pareti.at(w)))
                    CalcPannelliParete(n, w + 1, true);
        }
    }
    // 6.
    WriteLogLine(QStringLiteral("\tCalcolo pannelli e checkinfopannelli"));
    doorPass();
    // Runs after the first door pass, so it sees the panels with the sections' door records
    // already taken into account.
    MarkFanSidePanels();
    // 7.
    WriteLogLine(QStringLiteral("\tCalcolo pannelli solo lamiera"));
    SetPannelliSoloLamiera();
    // 8.
    WriteLogLine(QStringLiteral("\tCalcolo pannelli info vano tecnico"));
    CalcCoperturaLamiera(true, false);
    // 9.
    WriteLogLine(QStringLiteral("\tCalcolo pannelli copertura"));
    SplitOversizePanels(true);
    // 10.
    WriteLogLine(QStringLiteral("\tControllo dimensione pannelli "));
    CalcCoperturaLamiera(false, true);
    CalcLamiereCopertura();
    // 11.
    WriteLogLine(QStringLiteral("\tControllo copertura"));
    // 12.
    WriteLogLine(QStringLiteral("\tCheckSviluppoPannelli"));
    for (int n = 1; n <= m_moduli.size(); ++n) {
        if (!selected(m_moduloSelezionato, n))
            continue;
        // Both limits are needed: at most the first six walls are sorted, and a module may hold
        // fewer.
        for (int w = 0; w < 6 && w < m_moduli.at(n - 1).pareti.size(); ++w)
            qv::SortOmega(m_moduli[n - 1].pareti[w]);
    }
    // The structure bill is worked out for every module; a run restricted
    // to one module leaves the others' elements, bill, minutes and weights
    // as they were, since their panels (which the steps below add to them)
    // are not laid out again.
    struct KeptModule {
        int index;
        QList<infoEl> elementi;
        QList<infoCompStrut> componentiStruttura;
        QList<double> valori;
        double peso;
        double pesoCopertura;
    };
    QList<KeptModule> kept;
    // The sections' sheet parts are worked out from the walls just laid out
    // before the bill counts their sheets: the bill reads the parts, so a
    // bill made before them would count the parts of the layout before, and
    // the same layout run again would give other bills.
    for (int n = 1; n <= m_moduli.size(); ++n) {
        // Modules whose pezzo is not 0 are passed over, and so are the modules outside a
        // restricted run, whose walls were not laid out again.
        if (!selected(m_moduloSelezionato, n) || m_moduli.at(n - 1).pezzo != 0)
            continue;
        for (CBaseSect *s : std::as_const(m_moduli.at(n - 1).sezioni))
            if (s)
                s->CalcCarpenteria();
    }
    // A run over all modules keeps nothing, since every bill is then made anew. The selection
    // counts from 1 and the list from 0: with module 3 selected, the entry at index 2 is the one
    // not kept.
    if (m_moduloSelezionato != -1)
        for (int i = 0; i < m_moduli.size(); ++i)
            if (i + 1 != m_moduloSelezionato) {
                const infoPannelliSezione &M = m_moduli.at(i);
                kept.append({i, M.elementi, M.componentiStruttura, M.valori, M.peso, modulo::pesoCopertura(M)});
            }
    // Overwrites the bills of all modules, so the copies must be taken before this call and put
    // back right after it, before SetPannelli adds the panels of the selected module.
    CalcDistintaStruttura();
    for (const KeptModule &k : std::as_const(kept)) {
        // The kept entries refer to modules by index, so one whose index no longer exists after
        // the bill is dropped.
        if (k.index >= m_moduli.size())
            continue;
        infoPannelliSezione &M = m_moduli[k.index];
        M.elementi = k.elementi;
        M.componentiStruttura = k.componentiStruttura;
        M.valori = k.valori;
        M.peso = k.peso;
        modulo::pesoCopertura(M) = k.pesoCopertura;
    }
    // 13.
    WriteLogLine(QStringLiteral("\tORdina profili"));
    // The order matters: the hand-made doors come after the reductions, and the hand-edited panels
    // after the doors, so in production mode an edited panel has the last word on its own door
    // state.
    ApplyDoorReductions();
    // The doors made by hand stand instead of the computed ones; in
    // production mode the panels edited by hand keep their edits.
    ApplyPorteManuali();
    if (m_bModoProduzione)
        ApplyPannelliManuali();
    // 14.
    WriteLogLine(QStringLiteral("\tCalcola portine in calcolo pannelli"));
    WriteLogLine(QStringLiteral("\tCalcola peso struttura moduli"));
    // The second pass lets the sections see the doors as they stand after ApplyPorteManuali and
    // ApplyPannelliManuali; without it they would keep the state of the first pass.
    doorPass();
    // 15.
    WriteLogLine(QStringLiteral("\tSetpannelli solo lamiera"));
    // Must follow the hand edits: it reads each panel's size, door and empty state to make the
    // panel list, the weights and the bill lines.
    SetPannelli();
    // 16.
    WriteLogLine(QStringLiteral("\tORdina pannelli per dimensione"));
    CalcAllModules();
    SetPannelliStd();
    // 17.
    WriteLogLine(QStringLiteral("\tControllo pannelli std"));
    NumeraPannelliStd();
    qv::SortPannelli(m_elencoPannelliArray);
    // 18.
    WriteLogLine(QStringLiteral("\tSort pannelli std"));
    // Reached only when the layout ran to its end. A return after failed profiles leaves the flag
    // as it was and does not mark the step as finished.
    m_bPannelliModificati = false;
    step.Finished();
}

// ============================================================================
// panels edited by hand in production mode
// ============================================================================

namespace {

// Positions and sizes are compared with a tolerance, since they are computed doubles. The test is
// strict: 1200.0 and 1200.4 are the same place, 1200.0 and 1200.5 are not.
constexpr double kSamePlace = 0.5; // mm

// Compares the corner and the clear size and leaves out x, y and the door and empty marks. Those
// are what a hand edit changes, so an edited panel can still be matched with the freshly computed
// one.
bool samePlace(const svilPann &a, const svilPann &b)
{
    return std::fabs(pann::posx(a) - pann::posx(b)) < kSamePlace && std::fabs(pann::posy(a) - pann::posy(b)) < kSamePlace
        && std::fabs(pann::lucex(a) - pann::lucex(b)) < kSamePlace
        && std::fabs(pann::lucey(a) - pann::lucey(b)) < kSamePlace;
}

// A roof sheet by its corner, its length and its width.
bool sameSheet(const infoCopertura &a, const infoCopertura &b)
{
    return std::fabs(a.valoriA[0] - b.valoriA[0]) < kSamePlace && std::fabs(a.valoriA[1] - b.valoriA[1]) < kSamePlace
        && std::fabs(a.valoriB[4] - b.valoriB[4]) < kSamePlace && std::fabs(a.valoriB[5] - b.valoriB[5]) < kSamePlace;
}

// The panel standing where a hand edit was made, or null when the structure
// it stood in is gone.
svilPann *editedPanel(QList<infoPannelliSezione> &modules, const COffer::PannelloManuale &e)
{
    // The stored module and wall are indices from 0 and may point past the end after the structure
    // has changed, so both are checked before use. The pointer returned leads into the module's
    // own panel list and holds only while that list is not resized.
    if (e.modulo < 0 || e.modulo >= modules.size() || e.parete < 0 || e.parete >= modules.at(e.modulo).pareti.size())
        return nullptr;
    for (svilPann &p : modules[e.modulo].pareti[e.parete].pannelli)
        if (samePlace(p, e.pannello))
            return &p;
    return nullptr;
}

// A run restricted to other modules or walls leaves the edit's panel as it was.
bool outsideRun(int selectedModule, int selectedWall, const COffer::PannelloManuale &e)
{
    // The selected module counts from 1 and the edit's module from 0, while walls count from 0 on
    // both sides: an edit with modulo 1 belongs to a run with module 2 selected.
    return (selectedModule != -1 && selectedModule != e.modulo + 1) || (selectedWall != -1 && selectedWall != e.parete);
}

} // namespace

// Takes a copy of the panel as it stands after the edit, so it must be called once the change has
// been made. The indices count from 0, and a wrong one is ignored. One note is kept per place: a
// second edit there replaces the first.
void COffer::NotePannelloManuale(int module, int wall, int index)
{
    if (module < 0 || module >= m_moduli.size())
        return;
    const infoPannelliSezione &M = m_moduli.at(module);
    if (wall < 0 || wall >= M.pareti.size() || index < 0 || index >= M.pareti.at(wall).pannelli.size())
        return;
    PannelloManuale edit;
    edit.modulo = module;
    edit.parete = wall;
    edit.pannello = M.pareti.at(wall).pannelli.at(index);
    // Wall 4 carries the roof sheets along, because ApplyPannelliManuali gives their cut-outs back
    // from this copy.
    if (wall == 4)
        edit.coperture = M.coperture;
    // A door outlasts production mode; a place that is no door any more
    // gives its door up.
    m_porteManuali.removeIf([&edit](const PannelloManuale &e) {
        // Removing the old note first means a door edited twice is kept once, and a panel turned
        // back into a plain one leaves no door behind.
        return e.modulo == edit.modulo && e.parete == edit.parete && samePlace(e.pannello, edit.pannello);
    });
    // An empty panel is no door, even if its door mark is still set.
    if (pann::bDoor(edit.pannello) != 0 && !pann::bEmpty(edit.pannello)) {
        PannelloManuale door = edit;
        // The door note serves the door fields alone. Cut-outs and roof sheets belong to the panel
        // edit kept in m_pannelliManuali, so they are dropped from this copy.
        door.pannello.lavorazioni.clear();
        door.pannello.lavorazioni2.clear();
        door.coperture.clear();
        m_porteManuali.append(door);
    }
    // Replacing the entry in place keeps ApplyPannelliManuali from meeting two edits for the same
    // panel, where the one applied last would win.
    for (PannelloManuale &e : m_pannelliManuali)
        if (e.modulo == module && e.parete == wall && samePlace(e.pannello, edit.pannello)) {
            e = edit;
            return;
        }
    m_pannelliManuali.append(edit);
}

// Puts the noted doors back onto the freshly laid out panels and returns how many it placed. Notes
// whose panel no longer exists are deleted; those outside a restricted run, or whose panel is
// empty or already a door, stay in the list unapplied.
int COffer::ApplyPorteManuali()
{
    int applied = 0;
    // Goes backwards so that removing an entry does not shift the ones still to be visited.
    for (qsizetype i = m_porteManuali.size() - 1; i >= 0; --i) {
        const PannelloManuale &e = m_porteManuali.at(i);
        svilPann *target = editedPanel(m_moduli, e);
        if (!target) {
            m_porteManuali.removeAt(i);
            continue;
        }
        if (outsideRun(m_moduloSelezionato, m_pareteSelezionata, e))
            continue;
        svilPann &p = *target;
        infoPannelliSezione &M = m_moduli[e.modulo];
        // A door the computation placed here already is the section's door.
        if (pann::bEmpty(p) || pann::bDoor(p) != 0)
            continue;
        // Only the door fields are taken over. The size and the place stay those of the new
        // layout, which may differ from the noted ones within the tolerance.
        pann::bDoor(p) = pann::bDoor(e.pannello);
        pann::inc(p) = pann::inc(e.pannello);
        pann::doorType(p) = pann::doorType(e.pannello);
        pann::nManiglie(p) = pann::nManiglie(e.pannello);
        pann::oblo(p) = pann::oblo(e.pannello);
        pann::micro(p) = pann::micro(e.pannello);
        pann::portaPronta(p) = pann::portaPronta(e.pannello);
        // A panel may lie over no section; then it carries the door alone and no section is told.
        if (CBaseSect *s = FindSezioneAtPosition(p, M, false)) {
            qv::GiveSectionPanelDoor(*this, M, s, p, e.parete);
            s->m_nIncPorta = pann::inc(p);
            // The last argument is a wall mask with one bit per wall: a door on wall 2 passes 1 <<
            // 2, that is 4.
            qv::MakeOtherDoorsPlain(*this, M, s, 1 << e.parete);
        }
        ++applied;
    }
    return applied;
}

// Walls run from 0 to 5, the same range that ParetiChiuse turns into bits. A wall noted twice is
// stored once.
void COffer::NotePareteChiusa(int module, int wall)
{
    if (module < 0 || module >= m_moduli.size() || wall < 0 || wall >= 6)
        return;
    if (!m_paretiChiuse.contains(std::pair{module, wall}))
        m_paretiChiuse.append({module, wall});
}

// Sets the noted walls active before they are laid out. It returns the number of walls it had to
// change, so a second call on the same modules gives 0.
int COffer::ApplyParetiChiuse()
{
    int applied = 0;
    for (qsizetype i = m_paretiChiuse.size() - 1; i >= 0; --i) {
        // The pair is copied, not referenced, so module and wall stay valid when the entry is
        // removed below.
        const auto [module, wall] = m_paretiChiuse.at(i);
        if (module < 0 || module >= m_moduli.size() || wall < 0 || wall >= 6 || wall >= m_moduli.at(module).pareti.size()) {
            // The module is gone with the structure it stood in.
            m_paretiChiuse.removeAt(i);
            continue;
        }
        if (!m_moduli.at(module).pareteAttiva[wall]) {
            m_moduli[module].pareteAttiva[wall] = 1;
            ++applied;
        }
    }
    return applied;
}

// Gives one mask per module, with bit w set for closed wall w: walls 0 and 3 give 1 + 8 = 9. Notes
// for a module that no longer exists are passed over here and deleted by ApplyParetiChiuse.
QList<int> COffer::ParetiChiuse() const
{
    QList<int> walls(m_moduli.size(), 0);
    for (const auto &[module, wall] : m_paretiChiuse)
        if (module >= 0 && module < walls.size() && wall >= 0 && wall < 6)
            walls[module] |= 1 << wall;
    return walls;
}

// Empties the three lists of notes. The panels and walls already changed keep their state; it is a
// later layout that no longer gets the edits back.
void COffer::ClearHandEdits()
{
    m_pannelliManuali.clear();
    m_porteManuali.clear();
    m_paretiChiuse.clear();
}

// Writes the hand edits over the computed panels and returns how many were applied. Like
// ApplyPorteManuali it goes backwards, deletes edits whose place is gone and keeps those outside a
// restricted run for a later one.
int COffer::ApplyPannelliManuali()
{
    int applied = 0;
    for (qsizetype i = m_pannelliManuali.size() - 1; i >= 0; --i) {
        const PannelloManuale &e = m_pannelliManuali.at(i);
        svilPann *target = editedPanel(m_moduli, e);
        if (!target) {
            // The place is gone with the structure it stood in.
            m_pannelliManuali.removeAt(i);
            continue;
        }
        if (outsideRun(m_moduloSelezionato, m_pareteSelezionata, e))
            continue;
        svilPann &p = *target;
        // Unlike the doors, an edit is applied whatever the computed panel is: it can empty a
        // panel, or take away a door that a section has placed.
        pann::bEmpty(p) = pann::bEmpty(e.pannello);
        pann::bDoor(p) = pann::bDoor(e.pannello);
        pann::inc(p) = pann::inc(e.pannello);
        pann::portaPronta(p) = pann::portaPronta(e.pannello);
        pann::x(p) = pann::x(e.pannello);
        pann::y(p) = pann::y(e.pannello);
        // The area follows from the edited size and is not copied: 1000 by 2000 mm gives 2.0
        // square metres.
        pann::area(p) = pann::x(p) * pann::y(p) / 1000000.0;
        // The panel's own machining lists are replaced as a whole, so cut-outs the layout has just
        // made there are lost if the edit does not hold them.
        p.lavorazioni = e.pannello.lavorazioni;
        p.lavorazioni2 = e.pannello.lavorazioni2;
        // The roof sheets under a top wall take the cut-outs back.
        for (const infoCopertura &kept : e.coperture) {
            // Sheets noted without cut-outs have nothing to give back.
            if (kept.lavorazioni.isEmpty())
                continue;
            // Here the cut-outs are added to those of the new sheet and not put in their place.
            // The contains test keeps one from being entered twice when the sheet already has it.
            for (infoCopertura &sheet : m_moduli[e.modulo].coperture)
                if (sameSheet(sheet, kept))
                    for (const lavPann &m : kept.lavorazioni)
                        if (!sheet.lavorazioni.contains(m))
                            sheet.lavorazioni.append(m);
        }
        ++applied;
    }
    return applied;
}

// The same mask per module as in ParetiChiuse, built from the panel edits: edits on walls 1 and 4
// give 2 + 16 = 18. Several edits on one wall set the same bit.
QList<int> COffer::ParetiManuali() const
{
    QList<int> walls(m_moduli.size(), 0);
    for (const PannelloManuale &e : m_pannelliManuali)
        if (e.modulo >= 0 && e.modulo < walls.size() && e.parete >= 0 && e.parete < 6)
            walls[e.modulo] |= 1 << e.parete;
    return walls;
}

// ============================================================================
// panels from the structure components
// ============================================================================

void COffer::SetPannelli()
{
    // 1. Sheet allowances: the unit's panel sheet parts, else twice the panel thickness.
    const double te = GetParametroSerie(SpessViteria, 0);
    const double ti = GetParametroSerie(SpessViteriaInt, 0);
    const double T = m_spessorePannello;
    // The defaults, outer and inner: with a panel of 50 mm and sheets of 0.6 and 0.5 mm, the outer
    // sheet is 100 mm larger than the panel both ways and the inner one 98.9 mm.
    double ext[2] = {2 * T, 2 * T};
    double inn[2] = {2 * T - te - ti, 2 * T - te - ti};
    CalcLamieratiSezione(nullptr, 10000, true, GetCodicePannello());
    m_numLamierePannello = int(m_lamiere.size());
    if (!m_lamiere.isEmpty()) {
        // The current sheet and the current list panel are inputs to the sheet calculation, so
        // they are set before the call. -1 means that no panel of the list is meant.
        m_lamieraCorrente = 0;
        m_pannelloListaCorrente = -1;
        CalcLamiera(nullptr, -1);
        m_lamieraCorrente = 0;
        // Read after CalcLamiera, since LPANN and HPANN are the panel size the allowances below
        // are measured against.
        const double L = GetVariableValue(QStringLiteral("LPANN"));
        const double H = GetVariableValue(QStringLiteral("HPANN"));
        // The first part gives the outer allowance and the second the inner one; further parts are
        // not used.
        for (int i = 0; i < 2 && i < m_lamiere.size(); ++i) {
            const CQuotaLamiera &part = m_lamiere.at(i);
            const double k = part.Pezzi();
            // A part without its quantity (fewer than 15 values, or none)
            // gives no allowance: the defaults stay.
            if (part.valori.size() < 15 || !(k > 0))
                continue;
            double *a = i == 0 ? ext : inn;
            // The allowance is the sheet size less the panel size covered by k pieces. With L
            // 1000, H 2000, k 1 and a part of 2100 by 1100, the results are 2100 - 2000 = 100 and
            // 1100 - 1000 = 100.
            a[0] = part.dim1 - std::max(H, L / k);
            a[1] = part.dim2 - std::min(L, H / k);
        }
    }
    // The result is also kept in the unit, beyond this call, whether it came from the parts or
    // from the defaults.
    std::copy(std::begin(ext), std::end(ext), std::begin(m_allowanceEsterna));
    std::copy(std::begin(inn), std::end(inn), std::begin(m_allowanceInterna));

    // 2.
    const double P = CalcPrezzoPannelli(QString());
    // Wc and P both use -1 for "no value per square metre". For P the panel is then entered as
    // sheets and insulation, for Wc its weight is split among them; the two are tested separately.
    const double Wc = GetPesoComponente(QString());

    // 3. The module range; one module's panels leave the list first.
    int first = 1, last = int(m_moduli.size());
    // A full run starts from an empty list. A restricted one must take out just its own module's
    // panels, or adding them again below would count them twice.
    if (m_moduloSelezionato == -1) {
        m_elencoPannelliArray.clear();
    } else {
        first = last = m_moduloSelezionato;
        const QString number = QString::number(m_moduloSelezionato);
        // Both this loop and the one over the faces go backwards, because they remove entries as
        // they go.
        for (qsizetype e = m_elencoPannelliArray.size() - 1; e >= 0; --e) {
            PannelliDim &entry = m_elencoPannelliArray[e];
            bool removed = false;
            QList<PannelloLabel> &faces = voce::facce(entry);
            for (qsizetype f = faces.size() - 1; f >= 0; --f) {
                const QString &label = faces.at(f).testo;
                // A label is the module number followed by one wall letter: "12A" gives "12".
                const QString digits = label.left(label.size() - 1);
                if (digits != number)
                    continue;
                // The face accounts for all that is left of the entry, so the entry itself goes.
                // Its references are dead after removeAt, hence the break and the test of removed.
                // Example for module 12 with quantity 5 and faces 12A with 2 and 12B with 3: 12B
                // leaves 2, then 12A equals the rest and the entry is removed.
                if (faces.at(f).codice == voce::quantita(entry)) {
                    m_elencoPannelliArray.removeAt(e);
                    removed = true;
                    break;
                }
                voce::quantita(entry) -= faces.at(f).codice;
                faces.removeAt(f);
            }
            if (removed)
                continue;
            QList<qint32> &ids = voce::pannelli(entry);
            // The panel ids hold the module index in the thousands: 11003 / 1000 + 1 gives module
            // 12.
            ids.erase(std::remove_if(ids.begin(), ids.end(),
                                     [this](qint32 id) { return id / 1000 + 1 == m_moduloSelezionato; }),
                      ids.end());
        }
    }

    CPrezziAccessor &prices = CPrezziAccessor::Current();
    // Row 4 of the structure components describes the panel. A copy is used, and an empty record
    // stands in when the list is shorter.
    const infoCompStrut panelRow = m_componentiStruttura.size() > 4 ? m_componentiStruttura.at(4) : infoCompStrut();
    // 4.
    for (int n = first; n <= last; ++n) {
        // On a restricted run the number comes straight from the selection, which may point past
        // the modules there are.
        if (n < 1 || n > m_moduli.size())
            continue;
        infoPannelliSezione &M = m_moduli[n - 1];
        // The slots hold the perimeters in metres of plain panels, of all door panels, and of door
        // panels of kind 2.
        double perimeter[3] = {0, 0, 0};
        QList<double> times(20, 0.0);
        int c = 0;
        double A = 0;
        // All walls enter the list before the loop below, which looks up each panel's entry; an
        // entry not yet made would give -1 there.
        for (int w = 0; w < M.pareti.size(); ++w)
            A += AddPannelliToElenco(M.pareti.at(w), n - 1, w);
        for (int w = 0; w < M.pareti.size(); ++w) {
            for (svilPann &p : M.pareti[w].pannelli) {
                if (pann::bEmpty(p))
                    continue;
                // 5.
                ++c;
                const auto match = std::find_if(m_elencoPannelliArray.cbegin(), m_elencoPannelliArray.cend(),
                                                [&p](const PannelliDim &e) { return e.MatchesPannello(p); });
                // The index is left in the unit for the calculations called below, which take no
                // list index as an argument.
                m_pannelloListaCorrente = match == m_elencoPannelliArray.cend()
                    ? qint16(-1)
                    : qint16(match - m_elencoPannelliArray.cbegin());
                const double x = pann::x(p), y = pann::y(p);
                // The work times depend on the longer side of the clear opening: 800 by 1900
                // counts as 1900.
                const double size = std::max(pann::lucex(p), pann::lucey(p));
                // 6. Work times.
                QString code = pann::codice(p);
                // The code is looked for in three steps: the panel's own, then that of the panel
                // row, then the generic one.
                if (code.isEmpty())
                    code = panelRow.codice;
                if (code.isEmpty())
                    code = QStringLiteral("GENPANN");
                CalcTempoStruttura(size, times, 1, GetCodiceGenPann(code), false);
                // The door time comes on top of the panel time just entered, and does not replace
                // it.
                if (pann::bDoor(p) >= 1)
                    CalcTempoStruttura(size, times, 1, QStringLiteral("GENPORTA"), false);
                if (pann::tipopannello(p) == 0)
                    CalcTempoStruttura(size, times, 1, QStringLiteral("GENPANNBP"), false);
                else if (pann::tipopannello(p) == 1)
                    CalcTempoStruttura(size, times, 1, QStringLiteral("GENPANNAP"), false);
                const QString gasket = M.codiceGuarnizione.isEmpty() ? QStringLiteral("GUARN") : M.codiceGuarnizione;
                CalcTempoStruttura(size, times, 1, GetCodicePannelloDistinta(gasket), false);
                // 7. Perimeters.
                const double per = 2 * (x / 1000 + y / 1000);
                if (pann::bDoor(p) >= 1)
                    perimeter[1] += per;
                // A door of kind 2 is counted in both door sums: 1000 by 2000 mm adds 6 m to
                // perimeter[1] and 6 m to perimeter[2].
                if (pann::bDoor(p) == 2)
                    perimeter[2] += per;
                if (pann::bDoor(p) < 1)
                    perimeter[0] += per;
                // 8. The two sheets.
                const double tiP = pann::spessoreLamInterno(p) != 0 ? pann::spessoreLamInterno(p) : ti;
                // A thickness of 0 on the panel means the series value. If the inner one is still
                // 0 after that, the panel has no inner sheet.
                const double teP = pann::spessoreLamEsterno(p) != 0 ? pann::spessoreLamEsterno(p) : te;
                const int mi = pann::matInterno(p), me = pann::matEsterno(p);
                const double Ai = (x + inn[0]) * (y + inn[1]) / 1000000.0;
                // The sheets are larger than the panel by their allowances: with 100 mm both ways,
                // a panel of 1000 by 2000 needs 1100 by 2100, or 2.31 square metres instead of
                // 2.0.
                const double Ae = (x + ext[0]) * (y + ext[1]) / 1000000.0;
                // A sheet whose row is missing (reported by the lookup) weighs nothing.
                const double fi = tiP != 0 ? std::max(0.0, GetLamieraWeightFactor(mi, tiP)) : 0.0;
                const double fe = std::max(0.0, GetLamieraWeightFactor(me, teP));
                const auto sheet = [&](int material, double thickness, double factor, double area,
                                       const Currency &fallback) {
                    // The loss is a percentage: 5 gives a factor of 1.05. It raises the weight
                    // entered in the summary, but not the weight stored on the panel in step 11.
                    const double loss = 1 + GetInfoLamiera(material, thickness, 7).toDouble() / 100.0;
                    Currency price = GetPrezzoLamiera(material, thickness);
                    if (price <= Currency())
                        price = fallback;
                    // With a price per square metre the sheets are already in it; entering them as
                    // well would charge them twice. The return leaves the lambda alone, and the
                    // panel goes on.
                    if (P != -1)
                        return;
                    infoEl row;
                    row.prezzo = price;
                    row.materiale = material;
                    row.spessore = thickness;
                    row.peso = factor * area * loss;
                    AddToRiepilogo(row, M.elementi);
                };
                // The inner sheet may be missing, the outer one is entered in every case.
                if (tiP != 0)
                    sheet(mi, tiP, fi, Ai, m_prezzoLamieraInterna);
                sheet(me, teP, fe, Ae, m_prezzoLamieraEsterna);
                // 9. Insulation.
                const QVariant found = FindIsolanteValue(pann::isolamento(p), int(pann::spessore(p)), 2,
                                                         pann::fattoreIsolante(p));
                const QString insulation = found.toString();
                Currency insulationPrice;
                // An insulation that is not in the price list keeps the price of zero and still
                // goes into the summary with its quantity.
                if (prices.Seek(insulation) && !prices.IsEOF())
                    insulationPrice = prices.GetPrezzo();
                CalcTempoStruttura(size, times, 1, insulation, false);
                const double sheets = teP + tiP;
                // The core is smaller than the panel: with sheets of 0.6 and 0.5 mm, each side
                // loses 2 x 1.1 = 2.2 mm, and the thickness loses 1.1 mm below.
                const double Ains = (y - 2 * sheets) * (x - 2 * sheets) / 1000000.0;
                const double tins = GetInfoPannello(int(pann::spessore(p)), 0) - sheets;
                const double Wins = CalcPesoIsolante(pann::isolamento(p), tins, Ains, -1, -1);
                // 10.
                infoEl third;
                // Priced by its parts, the third element is the insulation; otherwise it is the
                // whole panel with its area and P.
                if (P == -1) {
                    third.prezzo = insulationPrice;
                    // Insulation kinds are entered shifted by 20, so kind 1 is booked as material
                    // 21 and not under the sheet material 1.
                    third.materiale = pann::isolamento(p) + 20;
                    third.spessore = tins;
                    // Kind 1 is booked by weight, the other kinds by area, so the quantities of
                    // different insulation rows cannot simply be added.
                    third.peso = pann::isolamento(p) == 1 ? Wins : Ains;
                } else {
                    third.materiale = GetComponentDefault(pann::codice(p));
                    third.spessore = GetInfoPannello(int(pann::spessore(p)), 0);
                    third.peso = x * y / 1000000.0;
                    third.prezzo = Currency::fromDouble(P);
                }
                AddToRiepilogo(third, M.elementi);
                // 11. Weights.
                if (Wc == -1) {
                    // These weights use the sheet factors without the loss, since they describe
                    // the finished panel and not the material bought.
                    pann::pesoLamEsterno(p) = fe * Ae;
                    pann::pesoLamInterno(p) = fi * Ai;
                    pann::pesoIsolante(p) = Wins;
                } else {
                    pann::pesoPannello(p) = Wc * x * y / 1000000.0;
                }
            }
        }
        // 4.4
        modulo::perimetroPannelli(M) = perimeter[0];
        modulo::perimetroPorte(M) = perimeter[1];
        modulo::perimetroPorte2(M) = perimeter[2];
        // Rows 4 and 12 are written by index below, so the list must be long enough first.
        if (M.componentiStruttura.size() < 20)
            M.componentiStruttura.resize(20);
        // 4.5 The panels as one bill line.
        if (IsPannelliInDistinta()) {
            // The quantity is the area gathered by AddPannelliToElenco for this module. The line
            // replaces row 4, so a repeated run does not add a second one.
            infoCompStrut line;
            line.codice = panelRow.codice;
            line.testo2 = panelRow.testo2;
            line.testo5 = panelRow.testo5;
            line.descrizione = InterfaceLanguage().GetText(155040);
            line.um = QStringLiteral("MQ");
            line.quantita = line.quantitaPrezzata = A;
            line.importo = ScaleCurrency(panelRow.importo, A);
            line.prezzoUnitario = panelRow.importo;
            riga::primoIntero(line) = riga::primoIntero(panelRow);
            riga::secondoIntero(line) = riga::secondoIntero(panelRow);
            riga::campo16(line) = 0;
            M.componentiStruttura[4] = line;
        }
        // 4.6 The panel screws.
        if (prices.Seek(GetCodiceViti()) && !prices.IsEOF() && prices.GetPrezzo() > Currency()) {
            // Reached only when the screw code is in the price list with a price above zero;
            // otherwise row 12 stays as it was.
            infoCompStrut line;
            line.codice = line.testo2 = line.testo5 = prices.GetTesto();
            line.descrizione = InterfaceLanguage().GetText(int(prices.GetIdTesto()));
            line.um = QStringLiteral("NR");
            // Ten screws for each panel that is not empty: 12 panels give 120.
            line.quantita = c * 10;
            line.quantitaPrezzata = 0;
            line.importo = ScaleCurrency(prices.GetPrezzo(), c * 10);
            line.prezzoUnitario = prices.GetPrezzo();
            riga::primoIntero(line) = 0;
            riga::secondoIntero(line) = GetPriceIntField(GetCodiceViti());
            riga::campo16(line) = 0;
            M.componentiStruttura[12] = line;
        }
        // 4.7
        while (M.valori.size() < 7)
            M.valori.append(0.0);
        // The first seven times are added to what the module already holds. Like the summary
        // entries above, they would count twice if this method ran again without the structure
        // bill being made anew.
        for (int i = 0; i < 7; ++i)
            M.valori[i] += times.at(i);
    }

    // 12. Panel kinds in the unit's profile list.
    for (const PannelliDim &e : std::as_const(m_elencoPannelliArray)) {
        if (e.etichette.isEmpty())
            continue;
        const QString &face = e.etichette.first().testo;
        // The last character of the face label gives the wall letter as a number: "12C" gives 2.
        const int letter = face.isEmpty() ? 0 : face.back().unicode() - u'A';
        // Thicknesses go into the key in hundredths of a millimetre, rounded so that a double just
        // under a whole number does not slip down: 0.6 and 0.5 mm give the ending -060-050. Zero
        // stands for the series thickness here too.
        const double ex = e.spessoreLamEsterno != 0 ? e.spessoreLamEsterno * 100 : te * 100;
        const double in = e.spessoreLamInterno != 0 ? e.spessoreLamInterno * 100 : ti * 100;
        const QString key = e.codice + QString::asprintf("-%.3d-%.3d", int(std::lround(ex)), int(std::lround(in)));
        const double area = voce::quantita(e) * e.luceX * e.luceY / 1000000.0;
        auto kind = std::find_if(m_profili.begin(), m_profili.end(),
                                 [&key](const ProfiliDim &d) { return d.tipo == 5 && d.codice == key; });
        if (kind != m_profili.end()) {
            // Panels with the same code and the same two sheet thicknesses share one entry: numero
            // counts the pieces and lunghezza holds their area in square metres.
            kind->numero += voce::quantita(e);
            kind->lunghezza += area;
        } else {
            ProfiliDim d;
            d.tipo = 5;
            d.codice = key;
            d.numero = voce::quantita(e);
            d.lunghezza = area;
            d.valori[1] = letter;
            m_profili.append(d);
        }
    }
    // 13. Panel kinds in the module profile list: the panel kinds of the last
    // run are replaced, the profiles of the structure bill stay. An entry's
    // panels may lie in several modules: each face label ("<module number>
    // <wall letter>") gives its own panels to its own module.
    m_profiliModuli.erase(std::remove_if(m_profiliModuli.begin(), m_profiliModuli.end(),
                                         [](const ProfiliDim &d) { return d.tipo == 5; }),
                          m_profiliModuli.end());
    // Gives the module index from 0, or -1 for an empty label: "12A" gives 11 and "AB1" gives 0.
    // The caller checks the range, since a letter may point past the modules there are.
    const auto moduleOfFace = [](const QString &label) {
        int digits = 0;
        while (digits < label.size() && label.at(digits).isDigit())
            ++digits;
        if (digits > 0)
            return label.left(digits).toInt() - 1;
        // A label that begins with the module letter ("AB1").
        return label.isEmpty() ? -1 : int(label.at(0).toUpper().unicode()) - int(u'A');
    };
    // The panel kinds are appended behind this point. An index is kept and not an iterator,
    // because appending may move the list in memory.
    const qsizetype firstPanelKind = m_profiliModuli.size();
    for (const PannelliDim &e : std::as_const(m_elencoPannelliArray)) {
        const double each = e.luceX * e.luceY / 1000000.0;
        for (const PannelloLabel &face : e.etichette) {
            const int i = moduleOfFace(face.testo);
            if (i < 0 || i >= m_moduli.size() || face.codice <= 0)
                continue;
            // The search starts at the panel kinds, so a structure profile that happens to have
            // the same code is not taken for one. The kind is matched by code and module, whatever
            // its sheet thicknesses.
            auto kind = std::find_if(m_profiliModuli.begin() + firstPanelKind, m_profiliModuli.end(),
                                     [&e, i](const ProfiliDim &d) { return d.codice == e.codice && d.valori[1] == i; });
            if (kind != m_profiliModuli.end()) {
                kind->lunghezza += face.codice * each;
            } else {
                ProfiliDim d;
                d.tipo = 5;
                d.codice = e.codice;
                d.numero = 1;
                d.lunghezza = face.codice * each;
                // The module index is part of the match above and also the key of the sort below.
                d.valori[1] = i;
                m_profiliModuli.append(d);
            }
        }
    }
    // In module order, as the list is read.
    std::stable_sort(m_profiliModuli.begin() + firstPanelKind, m_profiliModuli.end(),
                     [](const ProfiliDim &a, const ProfiliDim &b) { return a.valori[1] < b.valori[1]; });
    // 14.
    CalcElencoPannelliPerDimensione(-1);
    // Reads the list after CalcElencoPannelliPerDimensione has gone over it. Every face gets its
    // own text, because the code depends on the face label as well as on the entry.
    for (PannelliDim &e : m_elencoPannelliArray)
        for (PannelloLabel &face : voce::facce(e))
            face.testo2 = GetCodicePannelloInLista(e, face.testo, 1);
    // 15.
    if (m_numerazionePannelli == 1) {
        // One sequence runs through all modules and walls in list order. Empty panels take a
        // number too, and a run restricted to one module still numbers the whole unit.
        int running = 1;
        for (infoPannelliSezione &M : m_moduli)
            for (infoPareteSezione &W : M.pareti)
                for (svilPann &p : W.pannelli)
                    pann::testo(p) = FormatCodicePannello(running++);
    }
}

// ============================================================================
// price and weight of a panel per square metre
// ============================================================================

double COffer::CalcPrezzoPannelli(const QString &code)
{
    const double mode = option("COSTOPANNELLIMQ");
    const infoCompStrut panelRow = m_componentiStruttura.size() > 4 ? m_componentiStruttura.at(4) : infoCompStrut();
    // With the option set, the price per square metre comes from the structure components: the
    // panel row for an empty code, else the row of that code. A code that cannot be read falls
    // back to the panel row's price.
    if (mode != 0) {
        if (code.isEmpty())
            return panelRow.importo.toDouble();
        CPrezzi rows;
        if (!rows.Open(QStringLiteral("SELECT [PREZZO] FROM [COMPONENTI STRUTTURA] WHERE CODICE = ?"), {code}, 1)
            || !rows.HasRow())
            return panelRow.importo.toDouble();
        return rows.GetCurrencyValue(1).toDouble();
    }
    // The sheets and the core from the panel price table.
    const auto sheetRow = [](CPrezzi &rows, int material, double thickness) {
        // The thickness is compared as text with two decimals, so 0.6 is looked up as 0.60.
        return rows.OpenPrices(QStringLiteral("SELECT * FROM [PREZZI PANNELLI] WHERE IDMATER = ? AND SPESSORE = ?"),
                               {material, QString::asprintf("%.2f", thickness)})
            && rows.HasRow();
    };
    CPrezzi inner;
    // A missing inner sheet price gives -1 without a message. SetPannelli then enters the panel by
    // its sheets and insulation.
    if (!sheetRow(inner, MatInterno, GetParametroSerie(SpessViteriaInt, 0)))
        return -1;
    const double I = inner.GetDoubleValue(4);
    const QVariant kindValue = GetIsolanteValue(Isolante, 0);
    const bool polyurethane = kindValue.isValid() && kindValue.toInt() == 1;
    int column = -1;
    // The core price column depends on the panel thickness code and the insulation. Columns 6 to 9
    // are for kind 1 and those four places further on for the others: code 4 reads column 7 or 11.
    // An unlisted code leaves -1, and so no core price.
    switch (SpessorePannelli) {
    case 1: column = polyurethane ? 6 : 10; break;
    case 2:
    case 5: column = polyurethane ? 8 : 12; break;
    case 4:
    case 19: column = polyurethane ? 7 : 11; break;
    case 6: column = polyurethane ? 9 : 13; break;
    default: break;
    }
    const double C = column > 0 ? inner.GetDoubleValue(column) : -1;
    CPrezzi outer;
    if (!sheetRow(outer, MatEsterno, GetParametroSerie(SpessViteria, 0))) {
        // The flag stays set until the next layout clears it, so repeated calls give the message
        // once.
        if (!m_bAvvisoPannelloEsterno) {
            m_bAvvisoPannelloEsterno = true;
            PriceMessage(qv::UiText(60320, QStringLiteral("Attenzione: manca il prezzo del pannello esterno")));
        }
        return -1;
    }
    // A panel without a core price is priced by its sheets and insulation.
    if (C == -1)
        return -1;
    // Column 4 is read from the row of the inner sheet and column 5 from that of the outer one;
    // the core price comes from the inner row.
    return C + outer.GetDoubleValue(5) + I;
}

// Gives a weight per square metre only when the option is 2; any other value gives -1, and
// SetPannelli then weighs sheets and insulation separately. An empty code takes the weight of the
// panel row.
double COffer::GetPesoComponente(const QString &code)
{
    if (option("COSTOPANNELLIMQ") != 2)
        return -1;
    const infoCompStrut panelRow = m_componentiStruttura.size() > 4 ? m_componentiStruttura.at(4) : infoCompStrut();
    if (code.isEmpty())
        return panelRow.pesoUnitario;
    CPrezzi rows;
    if (!rows.Open(QStringLiteral("SELECT PESO FROM [COMPONENTI STRUTTURA] WHERE CODICE = ?"), {code}, 1))
        return panelRow.pesoUnitario;
    // A query that cannot be opened falls back to the panel row above, while one that runs and
    // finds no such code gives 0. SetPannelli treats that 0 as a weight, not as the -1 that asks
    // for weighing by parts.
    return rows.HasRow() ? rows.GetDoubleValue(1) : 0.0;
}
