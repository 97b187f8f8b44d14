// The sections the program places by itself after every change of the unit's
// layout: inspections where a section asks for an access door beside it,
// junctions around sections that need a transport module of their own,
// balancing plenums that make the two rows of a branch equally long, plenums
// in front of fans, junctions at the return branch and around multizone
// sections, and junctions that split rows longer than the longest transport
// module. Everything goes through the frame's section messages, so the
// section pages follow each change.

#include "app/CTADoc.h"
#include "app/MainFrame.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/SectionRoles.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"

namespace {

int tipo(const CBaseSect *s)
{
    return s ? int(s->m_nTipo) : -1;
}

bool isUpper(const CBaseSect *s)
{
    return s && s->m_bSopra != 0;
}

// The section at an index; null outside the list (the unit's own accessor
// reads -1 as the last section and -2 as the first).
CBaseSect *sectionAt(const COffer *o, int index)
{
    return index >= 0 && index < o->GetNumSezioni() ? o->GetSezione(index) : nullptr;
}

int indexOf(const COffer *o, const CBaseSect *s)
{
    return s ? int(o->Sezioni().indexOf(const_cast<CBaseSect *>(s))) : -1;
}

int markOf(const CBaseSect *s)
{
    const auto *m = dynamic_cast<const qv::AttachedInspection *>(s);
    return m ? m->InspectionMark() : 0;
}

bool isCellOrBag(const CBaseSect *s)
{
    const int t = tipo(s);
    return t >= 10 && t <= 12;
}

bool isPlenum(const CBaseSect *s)
{
    return tipo(s) == 16 || tipo(s) == 24;
}

// A fan whose drive arrangement or outlet keeps the door free.
bool fanWithOwnAccess(const CBaseSect *s, bool outlet4)
{
    if (tipo(s) != 21)
        return false;
    const auto *f = dynamic_cast<const qv::FanArrangement *>(s);
    if (!f)
        return false;
    return f->DriveArrangement() == 3 || f->OutletKind() == 2 || (outlet4 && f->OutletKind() == 4);
}

int balancingMode(const CBaseSect *s)
{
    const auto *p = dynamic_cast<const qv::PlenumKeep *>(s);
    return p ? p->BalancingMode() : 0;
}

// A plenum that evens out the two rows of a branch: accessory 166 holds 656
// and the plenum is not of the kind that balances by itself.
bool isBalancingPlenum(CBaseSect *s)
{
    return isPlenum(s) && s->GetValAccessorio(166) == 656 && balancingMode(s) != 2;
}

// The second mixing box of a unit with two of them.
bool isSecondMixingBox(const CBaseSect *s)
{
    return tipo(s) == 8 && (s->m_nAccoppiamento == -2 || s->m_bRipresa == quint8(-2));
}

// Lengths of the unit's rows: the lower and the upper level before and after
// the section where the return branch joins, and that section's own length.
struct LevelLengths {
    int lowerBefore = 0;
    int lowerAfter = 0;
    int upperBefore = 0;
    int upperAfter = 0;
    int joining = 0;
};

LevelLengths levelLengths(const COffer &o)
{
    LevelLengths l;
    if (o.PosRipresa < 0)
        return l;
    for (int i = 0; i < o.GetNumSezioni(); ++i) {
        CBaseSect *s = o.GetSezione(i);
        const int len = qMax(0, s->GetLunghezza());
        if (i == o.PosRipresa)
            l.joining = len;
        else if (isUpper(s))
            (i > o.PosRipresa ? l.upperAfter : l.upperBefore) += len;
        else
            (i > o.PosRipresa ? l.lowerAfter : l.lowerBefore) += len;
    }
    return l;
}

// How a heat recovery at the return branch is divided into transport modules
// (-1 when the installation does not say).
int tipoDivisioneRec()
{
    return int(GetOptionValue(QStringLiteral("TIPODIVISONEREC")));
}

// The return-branch heights are optimised by the casing computation, which
// sizes the sections again; until it joins the program the sizes stay.
void calcDimensioni(COffer &)
{
}

struct Entry {
    int index;
    bool upper;
};

} // namespace

// ---- insertion of automatic sections ------------------------------------------------

CBaseSect *CMainFrame::insertAutomatic(int type, int index, bool upper)
{
    COffer *o = offer();
    const int savedCurrent = m_state.currentSection;
    const bool savedRefresh = m_bRefreshUnit;
    m_state.currentSection = -1;
    m_bRefreshUnit = false;
    const int before = o->GetNumSezioni();
    const int at = qBound(0, index, before);
    // Position 0 places first (-2), the end appends.
    const qintptr lParam = at == 0 ? -2 : at >= before ? 0 : at;
    OnInsertSection(quintptr(type) | (0xFFFFu << 16), lParam);
    m_state.currentSection = savedCurrent;
    m_bRefreshUnit = savedRefresh;
    if (o->GetNumSezioni() == before)
        return nullptr;
    CBaseSect *s = sectionAt(o, at >= before ? before : at);
    if (!s || tipo(s) != type)
        return nullptr;
    if (o->IDMacchina > 0)
        s->CalcLunghezza(o->IDMacchina);
    s->m_bSopra = upper ? 1 : 0;
    if (type == 25 || type == 26)
        m_state.automatic.insert(s);
    // The row boundaries and the return-branch index follow the new section.
    o->RenumSection(false);
    return s;
}

CBaseSect *CMainFrame::InsertJunction(int index, bool upper)
{
    COffer *o = offer();
    // The level of the nearest section before the place; asked for the upper
    // level, the junction goes there whatever that section's level is.
    const bool level = upper || isUpper(sectionAt(o, index - 1));
    CBaseSect *s = insertAutomatic(25, index, level);
    if (!s)
        return nullptr;
    s->m_bSpostabile = 0;
    s->m_bSelezionabile = 0;
    m_state.fixed.insert(s);
    m_state.unselectable.insert(s);
    cip c;
    c.id = indexOf(o, s);
    c.flag1 = isUpper(s);
    c.flag2 = true; // placed here
    m_state.autoGiunzioni.append(c);
    m_state.autoGiunzioniSections.append(s);
    return s;
}

CBaseSect *CMainFrame::InsertPlenum(int index, bool upper)
{
    CBaseSect *s = insertAutomatic(16, index, upper);
    if (s)
        s->m_bSelezionabile = 1;
    return s;
}

CBaseSect *CMainFrame::InsertInspection(int index, bool upper)
{
    CBaseSect *s = insertAutomatic(26, index, upper);
    if (s) {
        s->m_bSpostabile = 0;
        m_state.fixed.insert(s);
    }
    return s;
}

namespace {

// While the arrangement of the automatic sections runs, its steps read the
// junction lists and the unit's length only: the unit's weight and casing
// (its module division and panels) are computed once, for the arrangement
// it ends with, instead of after each of its steps.
struct CasingDeferral {
    int depth = 0;
    bool pending = false;
};
CasingDeferral g_deferral;

} // namespace

void CMainFrame::rebuildJunctionLists()
{
    COffer *o = offer();
    o->UpdateIspezioniGiunzioni();
    // A catalogue unit's options set its length with its weight.
    if (g_deferral.depth > 0 && !o->m_bCatalogo) {
        m_unitLength = o->CalcLunghezzaMacchina();
        o->CalcAltezzaMacchina();
        g_deferral.pending = true;
        return;
    }
    m_unitLength = qv::CalcLunghezzaMacchina(*o);
}

// ---- removal of the previous arrangement ----------------------------------------------

namespace {

// Whether the automatic inspection at index P serves no section any more.
bool inspectionNotNeeded(COffer *o, int P)
{
    CBaseSect *r = sectionAt(o, P + 1);
    CBaseSect *e = sectionAt(o, P - 1);
    if (r && e && isUpper(r) != isUpper(e))
        e = o->FindSezioneBefore(indexOf(o, r) + 1, 2);
    if (tipo(e) == 25)
        e = sectionAt(o, P - 2);
    if (e) {
        const int ei = indexOf(o, e);
        if (ei >= 0
            && (ei == o->MandataTopStart || ei == o->MandataTopEnd || ei == o->RipresaTopStart
                || ei == o->RipresaTopEnd))
            e = nullptr;
    }
    if (r) {
        const bool rPlain = r->IsPlainSection();
        const bool ePlain = e && e->IsPlainSection();
        if (rPlain && ((markOf(r) == 3 && e && markOf(e) != 3) || (markOf(r) == 2 && e && e->IsIspezione(1))))
            return true;
        if (rPlain && e && markOf(e) == 3 && !ePlain)
            return true;
        if (!rPlain && (!e || !(ePlain && markOf(e) != 2)))
            return true;
    } else if (CBaseSect *same = o->FindSezioneBefore(P + 1, 1); same && markOf(same) != 3) {
        return true;
    }
    CBaseSect *b = sectionAt(o, P - 1);
    CBaseSect *a = sectionAt(o, P + 1);
    return !(!b || markOf(b) == 3 || (a && markOf(a) == 2));
}

} // namespace

void CMainFrame::removeAutomaticSections()
{
    COffer *o = offer();
    QList<cip> &list = m_state.autoIspezioni;
    QList<CBaseSect *> &placed = m_state.autoIspezioniSections;
    // Lists that do not belong together (cleared apart) keep only the indexes.
    if (placed.size() != list.size())
        placed = QList<CBaseSect *>(list.size(), nullptr);
    // The present index of an entry: from the section it placed, else the
    // stored index when an automatic inspection still stands there.
    auto current = [&](int k) -> int {
        if (CBaseSect *s = placed.at(k))
            return indexOf(o, s);
        const int id = list.at(k).id == -2 ? 0 : list.at(k).id;
        CBaseSect *x = sectionAt(o, id);
        return tipo(x) == 26 && m_state.automatic.contains(x) ? id : -1;
    };
    auto remove = [&](int index) {
        CBaseSect *s = sectionAt(o, index);
        if (tipo(s) == 26)
            OnDeleteSection(index);
    };

    o->RenumSection(false);
    const int n = int(list.size());
    for (int k = n - 1; k >= 0; --k) {
        const int P = current(k);
        if (P < 0)
            continue; // its section is gone already
        const bool automatic = list.at(k).flag2;
        if (o->m_autoIspezione == 0 && automatic) {
            remove(P);
            continue;
        }
        if (k == 0 && o->GetNumSezioni() == 1 && automatic) {
            remove(P);
            break;
        }
        if (k + 1 < n && !list.at(k + 1).flag2 && current(k + 1) == P + 1 && automatic) {
            remove(P);
            continue;
        }
        if (automatic && inspectionNotNeeded(o, P))
            remove(P);
    }
    o->UpdateIspezioniGiunzioni();

    QList<cip> &junctions = m_state.autoGiunzioni;
    QList<CBaseSect *> &junctionSections = m_state.autoGiunzioniSections;
    if (junctionSections.size() != junctions.size())
        junctionSections = QList<CBaseSect *>(junctions.size(), nullptr);
    for (int k = int(junctions.size()) - 1; k >= 0; --k) {
        if (!junctions.at(k).flag2)
            continue;
        CBaseSect *s = junctionSections.at(k);
        int index = s ? indexOf(o, s) : junctions.at(k).id;
        if (!s && !m_state.automatic.contains(sectionAt(o, index)))
            index = -1;
        if (tipo(sectionAt(o, index)) == 25)
            OnDeleteSection(index);
    }
    junctions.clear();
    junctionSections.clear();

    // The automatic inspections that stay remain in the list, so that a
    // later arrangement can still take them away.
    QList<cip> kept;
    QList<CBaseSect *> keptSections;
    for (int k = 0; k < n; ++k) {
        CBaseSect *s = placed.at(k);
        const int i = s ? indexOf(o, s) : -1;
        if (i < 0 || !list.at(k).flag2)
            continue;
        cip c = list.at(k);
        c.id = i == 0 ? -2 : i;
        kept.append(c);
        keptSections.append(s);
    }
    list = kept;
    placed = keptSections;
}

// ---- automatic inspections -----------------------------------------------------------

void CMainFrame::addAutomaticInspections()
{
    COffer *o = offer();
    // The entries are recorded in the order of the scan and inserted from the
    // last to the first, so the indexes of the earlier ones stay right.
    auto insertAll = [this, o](const QList<Entry> &entries) {
        QList<CBaseSect *> made(entries.size(), nullptr);
        for (int k = int(entries.size()) - 1; k >= 0; --k) {
            const int index = entries[k].index == -2 ? 0 : entries[k].index;
            made[k] = InsertInspection(index, entries[k].upper);
        }
        for (int k = 0; k < entries.size(); ++k) {
            if (!made[k])
                continue;
            cip c;
            c.flag1 = entries[k].upper;
            c.flag2 = true; // placed here
            m_state.autoIspezioni.append(c);
            m_state.autoIspezioniSections.append(made[k]);
        }
        for (int k = 0; k < m_state.autoIspezioni.size(); ++k) {
            const int i = indexOf(o, m_state.autoIspezioniSections.at(k));
            if (i >= 0)
                m_state.autoIspezioni[k].id = i == 0 ? -2 : i;
        }
    };
    auto offersAccess = [](CBaseSect *g) { return g && g->IsIspezione(1); };

    // Mark 2: an inspection right before the section.
    QList<Entry> entries;
    for (int i = 0; i < o->GetNumSezioni(); ++i) {
        CBaseSect *s = o->GetSezione(i);
        if (markOf(s) != 2)
            continue;
        CBaseSect *g = o->FindSezioneBefore(i + 1, 1);
        // A zero-length neighbour, or a junction other than the one right
        // after the return branch's lower-row start, is looked past.
        const bool returnJunction = o->RipresaLowerStart >= 0 && indexOf(o, g) == o->RipresaLowerStart + 1;
        if (g && (g->GetLunghezza() == 0 || (tipo(g) == 25 && !returnJunction))) {
            const int gi = indexOf(o, g);
            g = gi >= 1 ? o->FindSezioneBefore(gi + 1, 1) : nullptr;
        }
        const bool served = offersAccess(g) && !isCellOrBag(g) && !COffer::IsHumidifierSection(g)
                            && !fanWithOwnAccess(g, true);
        if (!served)
            entries.append({i == 0 ? -2 : i, isUpper(s)});
    }
    insertAll(entries);

    // Mark 3: an inspection right after the section.
    entries.clear();
    for (int i = 0; i < o->GetNumSezioni(); ++i) {
        CBaseSect *s = o->GetSezione(i);
        if (markOf(s) != 3)
            continue;
        CBaseSect *g = o->FindSezioneAfter(i + 1, 1);
        const bool served = offersAccess(g) && tipo(g) != 21 && !isCellOrBag(g) && !COffer::IsHumidifierSection(g);
        if (!served)
            entries.append({i + 1, isUpper(s)});
    }
    insertAll(entries);

    // Mark 1: an inspection on either side when both neighbours allow it.
    entries.clear();
    for (int i = 0; i < o->GetNumSezioni(); ++i) {
        CBaseSect *s = o->GetSezione(i);
        if (markOf(s) != 1)
            continue;
        CBaseSect *next = sectionAt(o, i + 1);
        CBaseSect *prev = sectionAt(o, i - 1);
        if ((!next || next->IsPlainSection()) && (i == 0 || (prev && prev->IsPlainSection())))
            entries.append({i == 0 ? -2 : i, isUpper(s)});
    }
    insertAll(entries);
}

// ---- junctions around sections with a module of their own ---------------------------------

void CMainFrame::addModuleJunctions()
{
    COffer *o = offer();
    bool inserted = false;
    for (int i = 0; i < o->GetNumSezioni(); ++i) {
        CBaseSect *s = o->GetSezione(i);
        double width = 0;
        if (!s->GetDoppioLargo(width))
            continue;
        CBaseSect *a = o->FindSezioneAfter(i + 1, 1);
        CBaseSect *b = o->FindSezioneBefore(i + 1, 1);
        int d = i + 1;
        if (a && (a->GetLunghezza() == 0 || (tipo(s) == 21 && !fanWithOwnAccess(s, false)))) {
            // Past the fan's own plenum (or a zero-length neighbour), and past
            // an empty mixing box that closes the row.
            d = i + 2;
            a = sectionAt(o, d);
            if (a && tipo(a) == 6 && a->GetLunghezza() == 0 && a->GetMixingMode() == 1 && o->IsRowEnd(a)) {
                d = i + 3;
                a = sectionAt(o, d);
            }
        }
        if (b && tipo(b) != 25) {
            InsertJunction(i, false);
            ++d;
            ++i;
            inserted = true;
        }
        if (a && tipo(a) != 25) {
            InsertJunction(d, false);
            i = d;
            inserted = true;
        }
    }
    if (inserted)
        rebuildJunctionLists();
}

// ---- plenums --------------------------------------------------------------------------------

CBaseSect *CMainFrame::plenumCleanUp()
{
    COffer *o = offer();
    CBaseSect *multizone = nullptr;
    const bool rowsBalanced = m_state.equalisation == 1 && o->PosRipresa >= 0 && o->m_bLivelloSuperiore;
    for (int i = 0; i < o->GetNumSezioni();) {
        CBaseSect *s = o->GetSezione(i);
        // A plenum that cannot tell whether it is kept is left alone.
        const auto *keep = dynamic_cast<const qv::PlenumKeep *>(s);
        // A plenum an accessory option placed (it carries the option's code)
        // is the user's choice and stays, also with "Lunghezza calcolata"
        // (which balancing plenums carry too); the palette removes it with
        // its option.
        const bool optionPlaced = s->m_nAccType > 0;
        const bool unkept = tipo(s) == 16 && keep && !keep->KeepPlenum();
        // Balancing plenums are placed again below only in a stacked unit
        // that evens out its rows; elsewhere a plenum with "Lunghezza
        // calcolata" is one the user chose, and stays.
        const bool balancing = isBalancingPlenum(s) && rowsBalanced;
        if (m_state.variant == 0 && !optionPlaced && (unkept || balancing)) {
            OnDeleteSection(i);
            continue;
        }
        if (tipo(s) == 15 || tipo(s) == 31)
            multizone = s;
        ++i;
    }
    rebuildJunctionLists();
    return multizone;
}

void CMainFrame::addBalancingPlenums()
{
    COffer *o = offer();
    if (m_state.equalisation != 1 || m_state.catalogueUnit || o->PosRipresa < 0 || !o->m_bLivelloSuperiore
        || !sectionAt(o, o->PosRipresa))
        return;
    const LevelLengths len = levelLengths(*o);

    // A row end can take a balancing plenum unless a plenum of another kind stands there.
    auto usable = [o](int pos) {
        CBaseSect *s = sectionAt(o, pos);
        return pos == -1 || !s || !isPlenum(s) || isBalancingPlenum(s);
    };
    // The length never goes below nothing.
    auto grow = [](CBaseSect *p, int difference) {
        p->m_nLunghezza = qMax(0, p->m_nLunghezza + difference);
        p->SetValAccessorio(166, 656);
    };
    // The balancing plenum at pos, or a new one at index.
    auto place = [&](int pos, int index, bool upper, int difference) {
        CBaseSect *p = sectionAt(o, pos);
        if (!isBalancingPlenum(p))
            p = InsertPlenum(index, upper);
        if (p)
            grow(p, difference);
        rebuildJunctionLists();
    };

    // Supply branch: the shorter row gets the plenum at its end.
    if (len.upperBefore > len.lowerBefore) {
        const int end = o->MandataLowerEnd;
        if (usable(end))
            place(end, qMax(end + 1, 1), false, len.upperBefore - len.lowerBefore);
    } else if (len.lowerBefore > len.upperBefore) {
        const int end = o->MandataTopEnd;
        if (usable(end))
            place(end, qMax(end + 1, 1), true, len.lowerBefore - len.upperBefore);
    }

    // Return branch (the boundaries as the supply plenum left them).
    const int start = o->RipresaTopStart;
    if (len.lowerAfter > len.upperAfter) {
        if (usable(start))
            place(start, qMax(o->PosRipresa + 1, start), true, len.lowerAfter - len.upperAfter);
    } else if (CBaseSect *top = sectionAt(o, start); isBalancingPlenum(top)) {
        grow(top, len.lowerAfter - len.upperAfter);
        rebuildJunctionLists();
    } else {
        const int lowerStart = o->RipresaLowerStart;
        CBaseSect *p = sectionAt(o, lowerStart);
        if (usable(lowerStart) && (isBalancingPlenum(p) || len.upperAfter > len.lowerAfter))
            place(lowerStart, qMax(o->PosRipresa + 1, lowerStart), false, len.upperAfter - len.lowerAfter);
    }
    o->RenumSection(false);
    rebuildJunctionLists();
}

void CMainFrame::addFanPlenums()
{
    COffer *o = offer();
    auto fanPlenum = [this](CBaseSect *p) {
        const auto *keep = dynamic_cast<const qv::PlenumKeep *>(p);
        return tipo(p) == 16 && ((keep && keep->IsFanPlenum()) || m_state.fanPlenums.contains(p));
    };
    // The section before the fan on its level, past one junction.
    auto before = [o](CBaseSect *f) {
        CBaseSect *g = o->FindSezioneBefore(indexOf(o, f) + 1, 1);
        if (tipo(g) == 25) {
            const int gi = indexOf(o, g);
            g = gi >= 1 ? o->FindSezioneBefore(gi + 1, 1) : nullptr;
        }
        return g;
    };
    for (int run = 0; run < 2; ++run) {
        bool changed = false;
        for (int i = 0; i < o->GetNumSezioni() && !changed; ++i) {
            CBaseSect *f = o->GetSezione(i);
            if (tipo(f) != 21 || f->GetValAccessorio(51) == 507)
                continue;
            const auto *dir = dynamic_cast<const qv::FanDirection *>(f);
            const bool direction = dir && dir->GetDirectionFlag();
            CBaseSect *g = before(f);
            if (!direction) {
                if (fanPlenum(g)) {
                    OnDeleteSection(indexOf(o, g));
                    changed = true;
                }
                continue;
            }
            if (!g) {
                // A fan that opens the return branch's upper row follows the joining section.
                if (o->PosRipresa == -1 || f->GetPosizione() != o->GetRipresaTopStart())
                    continue;
                g = sectionAt(o, o->PosRipresa);
                if (!g)
                    continue;
            }
            const int t = tipo(g);
            if (t == 7 || t == 8 || t == 15 || t == 16 || t == 22 || t == 26)
                continue;
            if (t == 6) {
                const int v = g->GetValAccessorio(26);
                if (v == 62 || v == 473 || v == 61 || v == 1063)
                    continue;
            }
            if (t == 23 && g->GetValAccessorio(121) != 316)
                continue;
            const int gIndex = indexOf(o, g);
            if (gIndex < 0)
                continue;
            if (CBaseSect *p = insertAutomatic(16, gIndex + 1, isUpper(f))) {
                p->m_bSpostabile = 0;
                m_state.fixed.insert(p);
                m_state.fanPlenums.insert(p);
                if (auto *keep = dynamic_cast<qv::PlenumKeep *>(p))
                    keep->SetFanPlenum(true);
                p->GetLunghezza();
                changed = true;
            }
        }
        if (!changed)
            break;
        rebuildJunctionLists();
    }
}

// ---- junctions at the return branch and around multizone sections ------------------------

void CMainFrame::addReturnJunctions(CBaseSect *multizone)
{
    COffer *o = offer();
    const int mz = indexOf(o, multizone);
    if (mz >= 0) {
        if (CBaseSect *b = sectionAt(o, mz - 1); b && tipo(b) != 25)
            InsertJunction(mz, false);
        const int at = indexOf(o, multizone);
        if (CBaseSect *a = sectionAt(o, at + 1); a && tipo(a) != 25)
            InsertJunction(at + 1, false);
        o->RenumSection(false);
        return;
    }

    CBaseSect *c = sectionAt(o, o->PosRipresa);
    if (o->m_bSplit && o->m_posSplit >= 0)
        c = sectionAt(o, o->m_posSplit);
    if (!c || m_state.equalisation == 1)
        return;
    const int t = tipo(c);
    const int divisionRec = tipoDivisioneRec();
    const int division3 = o->m_tipoDivisione3Serr;
    const bool recovery =
        (t == 22 || t == 23) && (divisionRec == 0 || (divisionRec == 2 && o->m_altMonoblocco >= c->GetAltezza()));
    const bool mixingVertical = t == 8 && o->Verticale
                                && (division3 == 0 || (division3 == 2 && o->m_altMonoblocco3Serr >= c->GetAltezza()));
    const bool mixingSide = t == 8 && o->FIANCO
                            && (division3 == 0
                                || (division3 == 2 && o->m_altMonoblocco3Serr >= o->GetTotalOuterBase()));
    const bool onePiece = o->m_bSplit && c->GetMonoblocco() == 1;
    if (!(recovery || mixingVertical || mixingSide || onePiece))
        return;

    // Before the first section of the return branch's upper row.
    if (const int start = o->RipresaTopStart; start >= 0) {
        for (int j = start; j < o->GetNumSezioni(); j = j == start ? start + 2 : j + 1) {
            CBaseSect *s = o->GetSezione(j);
            if (!isUpper(s))
                continue;
            if (tipo(s) != 25 && s->GetLunghezza() > 20)
                InsertJunction(j, true);
            break;
        }
    }

    // Right after the joining section.
    const int ci = indexOf(o, c);
    if (CBaseSect *a = sectionAt(o, ci + 1); a && tipo(a) != 25)
        InsertJunction(ci + 1, false);

    // After the supply branch's upper row.
    if (o->IsSerieMacSpecial() && o->MandataLowerEnd != -1 && o->MandataTopEnd == -1
        && isSecondMixingBox(sectionAt(o, o->MandataLowerEnd))) {
        InsertJunction(o->MandataLowerEnd + 1, true);
    } else if (const int end = o->MandataTopEnd; end != -1) {
        for (int j = end; j >= 0; j = j == end ? end - 2 : j - 1) {
            CBaseSect *s = o->GetSezione(j);
            if (!isUpper(s))
                continue;
            if (tipo(s) != 25)
                InsertJunction(j + 1, true);
            break;
        }
    }

    // After the supply branch's lower row (the section before the split).
    if (o->MandataLowerEnd != -1) {
        const int end = o->m_bSplit && o->m_posSplit >= 0 ? o->m_posSplit - 1 : o->MandataLowerEnd;
        CBaseSect *s = sectionAt(o, end);
        CBaseSect *next = sectionAt(o, end + 1);
        if (s && tipo(s) != 25 && tipo(next) != 25)
            InsertJunction(end + 1, false);
    }
    o->RenumSection(false);
}

// ---- splitting long rows ----------------------------------------------------------------

bool CMainFrame::splitLongRows()
{
    COffer *o = offer();
    const int limit = o->m_maxLenModulo;
    const int offset2 = 2 * o->GetProfileOffset();
    for (int attempt = 1;; ++attempt) {
        // Row pieces of each level, ending at every junction. A three-damper
        // box at the return branch of a unit that is not stacked counts with
        // its partner's height, and a box too long for a module (or one the
        // installation divides horizontally) closes its piece; the section
        // after it carries the partner's length.
        CBaseSect *box = sectionAt(o, o->PosRipresa);
        if (tipo(box) != 8 || o->Verticale)
            box = nullptr;
        const bool boxCloses =
            box && (box->GetLunghezza() > limit || GetOptionValue(QStringLiteral("TIPO3SERRORIZ")) == 1);
        QList<infoMod> pieces;
        for (int level = 0; level <= 1; ++level) {
            if (level == 1 && !o->m_bLivelloSuperiore)
                break;
            infoMod piece;
            piece.level = level;
            bool afterBox = false;
            bool any = false;
            for (int i = 0; i < o->GetNumSezioni(); ++i) {
                CBaseSect *s = o->GetSezione(i);
                if (isUpper(s) != (level == 1))
                    continue;
                if (!s->IsCalcolata())
                    return false;
                if (piece.first == -1)
                    piece.first = i;
                int len = s == box ? box->GetHeightPartner() : s->GetLunghezza();
                if (afterBox)
                    len += box->GetLenPartner();
                afterBox = false;
                piece.length += qMax(0, len);
                if (len > 0 || tipo(s) == 25)
                    ++piece.count;
                piece.last = i;
                any = true;
                const bool junction = tipo(s) == 25;
                if (junction || (s == box && boxCloses)) {
                    if (junction)
                        --piece.count;
                    afterBox = s == box;
                    pieces.append(piece);
                    piece = infoMod();
                    piece.level = level;
                }
            }
            if (piece.first != -1) {
                piece.length += offset2;
                pieces.append(piece);
            } else if (any && !pieces.isEmpty() && pieces.last().level == level) {
                pieces.last().length += offset2;
            }
        }

        bool tooLong = false;
        bool split = false;
        for (const infoMod &piece : std::as_const(pieces)) {
            if (piece.length <= limit || piece.count <= 1)
                continue;
            for (int i = piece.first; i <= piece.last && !split; ++i) {
                CBaseSect *s = o->GetSezione(i);
                if (isUpper(s) != (piece.level == 1))
                    continue;
                if (s->IsModuleEnd(piece.length, attempt) && tipo(o->FindSezioneAfter(i + 1, 1)) != 25) {
                    InsertJunction(i + 1, false);
                    split = true;
                }
            }
            if (split)
                break;
            if (attempt > 20)
                return true;
            if (attempt == 20) {
                // By length: from the end back until the rest fits.
                int rest = int(piece.length) - offset2;
                int cut = piece.last;
                for (int i = piece.last; i > piece.first && rest > limit - offset2; --i) {
                    CBaseSect *s = o->GetSezione(i);
                    if (isUpper(s) != (piece.level == 1))
                        continue;
                    rest -= qMax(0, s->GetLunghezza());
                    cut = i;
                }
                if (piece.last == 2)
                    cut = piece.first + 1;
                if (cut > piece.first) {
                    InsertJunction(cut, false);
                    split = true;
                    break;
                }
            }
            tooLong = true;
        }
        if (split) {
            rebuildJunctionLists();
            continue;
        }
        if (!tooLong)
            return true;
    }
}

// ---- the whole arrangement ----------------------------------------------------------------

void CMainFrame::CheckDimensionLimits(bool keepExisting)
{
    COffer *o = offer();
    if (!o || o->GetNumSezioni() == 0 || !o->CheckSezioniCalcolate())
        return;
    if (o->OTTIMIZZAHRIPRESA && (o->Verticale || o->m_bLivelloSuperiore) && o->PosRipresa != -1)
        calcDimensioni(*o);
    const bool savedUpdate = g_bUpdateViews;
    const bool savedRefresh = m_bRefreshUnit;
    g_bUpdateViews = false;
    m_bRefreshUnit = false;
    m_state.currentSection = -1;
    // The casing of the arrangement, once, when its steps are done (and
    // before the bar and the drawing show it).
    struct Deferral {
        CMainFrame *frame;
        bool open = true;
        explicit Deferral(CMainFrame *f) : frame(f) { ++g_deferral.depth; }
        ~Deferral() { finish(); }
        void finish()
        {
            if (!open)
                return;
            open = false;
            if (--g_deferral.depth > 0 || !g_deferral.pending)
                return;
            g_deferral.pending = false;
            frame->m_unitLength = qv::CalcLunghezzaMacchina(*frame->offer());
        }
    } deferral(this);
    auto restore = [&] {
        deferral.finish();
        g_bUpdateViews = savedUpdate;
        m_bRefreshUnit = savedRefresh;
    };
    auto repaint = [this] {
        if (m_pUnitView)
            m_pUnitView->update();
        update();
    };

    if (!keepExisting)
        removeAutomaticSections();
    if (o->m_autoIspezione != 0)
        addAutomaticInspections();
    addModuleJunctions();

    // Module length limit.
    if (m_state.catalogueUnit)
        m_state.equalisation = 1;
    rebuildJunctionLists();
    const int limit = GetOptionValue(QStringLiteral("MAXPROFMACCHINA")) >= o->GetTotalOuterBase()
                          ? int(GetOptionValue(QStringLiteral("MAXLENMODULO2")))
                          : int(GetOptionValue(QStringLiteral("MAXLENMODULO1")));
    o->m_maxLenModulo = limit;
    if (limit == 0) {
        restore();
        RefreshInfoBar();
        return;
    }

    CBaseSect *multizone = plenumCleanUp();
    addBalancingPlenums();
    if (!o->Verticale)
        addFanPlenums();
    addReturnJunctions(multizone);

    if (o->AUTOGIUNZIONE == 0 && o->IDMacchina >= 0 && m_state.equalisation != 1) {
        if (!splitLongRows()) {
            // A section that cannot state its length stops the arrangement.
            deferral.finish();
            g_bUpdateViews = true;
            m_bRefreshUnit = savedRefresh;
            return;
        }
        rebuildJunctionLists();
        restore();
        RefreshInfoBar();
        repaint();
        return;
    }
    // Without the splitting the arrangement may still have put sections in
    // (the junctions around a multizone section): the bar shows the unit as
    // it is now, not as it was before.
    restore();
    RefreshInfoBar();
    repaint();
}
