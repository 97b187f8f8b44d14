// The sections the program places by itself after every change of the unit's
// layout: inspections where a section asks for an access door beside it,
// junctions around sections that need a transport module of their own,
// plenums in front of fans and junctions that split rows longer than the
// longest transport module. Everything goes through the frame's section
// messages, so the section pages follow each change.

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

struct Entry {
    int index;
    bool upper;
};

} // namespace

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
    CBaseSect *s = o->GetSezione(at >= before ? before : at);
    if (!s || tipo(s) != type)
        return nullptr;
    if (o->IDMacchina > 0)
        s->CalcLunghezza(o->IDMacchina);
    s->m_bSopra = upper ? 1 : 0;
    if (type == 25 || type == 26)
        m_state.automatic.insert(s);
    return s;
}

CBaseSect *CMainFrame::InsertJunction(int index, bool upper)
{
    COffer *o = offer();
    // The level of the nearest section before the place, unless forced upper.
    bool level = false;
    if (CBaseSect *prev = o->GetSezione(index - 1))
        level = prev->m_bSopra != 0;
    CBaseSect *s = insertAutomatic(25, index, level || upper);
    if (s) {
        m_state.fixed.insert(s);
        m_state.unselectable.insert(s);
    }
    return s;
}

CBaseSect *CMainFrame::InsertPlenum(int index, bool upper)
{
    return insertAutomatic(16, index, upper);
}

CBaseSect *CMainFrame::InsertInspection(int index, bool upper)
{
    CBaseSect *s = insertAutomatic(26, index, upper);
    if (s)
        m_state.fixed.insert(s);
    return s;
}

void CMainFrame::removeAutomaticSections()
{
    // The automatic sections of the previous arrangement go; the steps that
    // follow place again those the unit still needs.
    COffer *o = offer();
    QList<CBaseSect *> automatic;
    for (CBaseSect *s : o->Sezioni())
        if (m_state.automatic.contains(s) && (tipo(s) == 25 || tipo(s) == 26))
            automatic.append(s);
    m_state.autoIspezioni.clear();
    m_state.autoGiunzioni.clear();
    for (CBaseSect *s : automatic) {
        const int i = int(o->Sezioni().indexOf(s));
        if (i >= 0)
            OnDeleteSection(i);
    }
    o->UpdateIspezioniGiunzioni();
}

void CMainFrame::addAutomaticInspections()
{
    COffer *o = offer();
    auto insertAll = [this, o](const QList<Entry> &entries) {
        for (int k = int(entries.size()) - 1; k >= 0; --k) {
            const int index = entries[k].index == -2 ? 0 : entries[k].index;
            if (CBaseSect *s = InsertInspection(index, entries[k].upper)) {
                cip c;
                c.id = int(o->Sezioni().indexOf(s));
                c.flag1 = entries[k].upper;
                c.flag2 = true; // placed here
                m_state.autoIspezioni.append(c);
            }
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
        if (g && (g->GetLunghezza() == 0 || tipo(g) == 25))
            g = g->GetPosizione() >= 1 ? o->FindSezioneBefore(g->GetPosizione(), 1) : nullptr;
        const bool served = offersAccess(g) && !isCellOrBag(g) && !COffer::IsHumidifierSection(g)
                            && !fanWithOwnAccess(g, true);
        if (!served)
            entries.append({i == 0 ? -2 : i, s->m_bSopra != 0});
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
            entries.append({i + 1, s->m_bSopra != 0});
    }
    insertAll(entries);

    // Mark 1: an inspection on either side when both neighbours allow it.
    entries.clear();
    for (int i = 0; i < o->GetNumSezioni(); ++i) {
        CBaseSect *s = o->GetSezione(i);
        if (markOf(s) != 1)
            continue;
        CBaseSect *next = o->GetSezione(i + 1);
        CBaseSect *prev = i > 0 ? o->GetSezione(i - 1) : nullptr;
        if ((!next || next->IsPlainSection()) && (i == 0 || (prev && prev->IsPlainSection())))
            entries.append({i == 0 ? -2 : i, s->m_bSopra != 0});
    }
    insertAll(entries);
}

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
            a = o->GetSezione(i + 2);
            d = i + 2;
        }
        auto record = [this, o](CBaseSect *j) {
            if (!j)
                return;
            cip c;
            c.id = int(o->Sezioni().indexOf(j));
            c.flag2 = true;
            m_state.autoGiunzioni.append(c);
        };
        if (b && tipo(b) != 25) {
            record(InsertJunction(i, false));
            ++d;
            ++i;
            inserted = true;
        }
        if (a && tipo(a) != 25) {
            record(InsertJunction(d, false));
            i = d;
            inserted = true;
        }
    }
    if (inserted) {
        o->UpdateIspezioniGiunzioni();
        m_unitLength = qv::CalcLunghezzaMacchina(*o);
    }
}

void CMainFrame::addFanPlenums()
{
    COffer *o = offer();
    for (int run = 0; run < 2; ++run) {
        bool changed = false;
        for (int i = 0; i < o->GetNumSezioni() && !changed; ++i) {
            CBaseSect *f = o->GetSezione(i);
            if (tipo(f) != 21 || f->GetValAccessorio(51) == 507)
                continue;
            const auto *dir = dynamic_cast<const qv::FanDirection *>(f);
            const bool direction = dir && dir->GetDirectionFlag();
            int gi = i - 1;
            if (CBaseSect *x = o->GetSezione(gi); x && tipo(x) == 25)
                --gi;
            CBaseSect *g = o->GetSezione(gi);
            if (direction) {
                if (!g && o->PosRipresa != -1 && i == o->GetRipresaTopStart())
                    g = o->GetSezione(o->PosRipresa);
                if (!g)
                    continue;
                const int t = tipo(g);
                if (t == 7 || t == 8 || t == 15 || t == 16 || t == 22 || t == 26)
                    continue;
                if (t == 6) {
                    const int v = g->GetValAccessorio(26);
                    if (v == 62 || v == 473 || v == 61 || v == 1063)
                        continue;
                }
                const int gIndex = int(o->Sezioni().indexOf(g));
                if (CBaseSect *p = InsertPlenum(gIndex + 1, f->m_bSopra != 0)) {
                    m_state.fixed.insert(p);
                    m_state.fanPlenums.insert(p);
                    changed = true;
                }
            } else if (g && tipo(g) == 16 && m_state.fanPlenums.contains(g)) {
                OnDeleteSection(gi);
                changed = true;
            }
        }
        if (!changed)
            break;
        o->UpdateIspezioniGiunzioni();
        m_unitLength = qv::CalcLunghezzaMacchina(*o);
    }
}

void CMainFrame::splitLongRows()
{
    COffer *o = offer();
    const int limit = o->m_maxLenModulo;
    const int offset2 = 2 * o->GetProfileOffset();
    for (int attempt = 1; attempt <= 21; ++attempt) {
        // Row pieces of each level, ending at every junction.
        QList<infoMod> pieces;
        for (int level = 0; level <= 1; ++level) {
            infoMod piece;
            piece.level = level;
            bool any = false;
            for (int i = 0; i < o->GetNumSezioni(); ++i) {
                CBaseSect *s = o->GetSezione(i);
                if ((s->m_bSopra != 0) != (level == 1))
                    continue;
                if (!s->IsCalcolata())
                    return;
                if (piece.first == -1)
                    piece.first = i;
                const int len = s->GetLunghezza();
                piece.length += qMax(0, len);
                if (len > 0 || tipo(s) == 25)
                    ++piece.count;
                piece.last = i;
                any = true;
                if (tipo(s) == 25) {
                    --piece.count;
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
                if ((s->m_bSopra != 0) != (piece.level == 1))
                    continue;
                if (s->IsModuleEnd(piece.length, attempt)) {
                    CBaseSect *next = o->GetSezione(i + 1);
                    if (!(next && tipo(next) == 25)) {
                        InsertJunction(i + 1, false);
                        split = true;
                    }
                }
            }
            if (split)
                break;
            if (attempt == 20) {
                // By length: from the end back until the rest fits.
                double rest = piece.length - offset2;
                int cut = piece.last;
                for (int i = piece.last; i > piece.first && rest > limit - offset2; --i) {
                    rest -= qMax(0, o->GetSezione(i)->GetLunghezza());
                    cut = i;
                }
                if (cut > piece.first) {
                    InsertJunction(cut, false);
                    split = true;
                    break;
                }
            }
            tooLong = true;
        }
        if (split) {
            o->UpdateIspezioniGiunzioni();
            continue;
        }
        if (!tooLong)
            return;
    }
}

void CMainFrame::CheckDimensionLimits(bool keepExisting)
{
    COffer *o = offer();
    if (!o || o->GetNumSezioni() == 0 || !o->CheckSezioniCalcolate())
        return;
    const bool savedUpdate = g_bUpdateViews;
    const bool savedRefresh = m_bRefreshUnit;
    g_bUpdateViews = false;
    m_bRefreshUnit = false;
    m_state.currentSection = -1;
    auto restore = [&] {
        g_bUpdateViews = savedUpdate;
        m_bRefreshUnit = savedRefresh;
    };

    if (!keepExisting)
        removeAutomaticSections();
    if (o->m_autoIspezione != 0)
        addAutomaticInspections();
    addModuleJunctions();

    // Module length limit.
    if (m_state.catalogueUnit)
        m_state.equalisation = 1;
    o->UpdateIspezioniGiunzioni();
    m_unitLength = qv::CalcLunghezzaMacchina(*o);
    const int limit = GetOptionValue(QStringLiteral("MAXPROFMACCHINA")) >= o->GetTotalOuterBase()
                          ? int(GetOptionValue(QStringLiteral("MAXLENMODULO2")))
                          : int(GetOptionValue(QStringLiteral("MAXLENMODULO1")));
    o->m_maxLenModulo = limit;
    if (limit == 0) {
        restore();
        return;
    }

    if (!o->Verticale)
        addFanPlenums();

    if (o->AUTOGIUNZIONE == 0 && o->IDMacchina >= 0 && m_state.equalisation != 1) {
        splitLongRows();
        m_unitLength = qv::CalcLunghezzaMacchina(*o);
        o->UpdateIspezioniGiunzioni();
        restore();
        RefreshInfoBar();
        return;
    }
    restore();
}
