// The division of a unit into transport modules: one pass over the section
// row that gathers consecutive sections into modules (four working pieces
// per level, since a joining heat recovery or mixing box may build further
// pieces of its own), lets every section put its omega profiles and doors on
// the module's walls, closes a module where a junction, a row end or a long
// section ends it, places the modules along the unit, joins the pieces of a
// joining section, and adds the technical compartment's module.

#include "offer/Offer.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "offer/CasingSort.h"
#include "offer/SectionRoles.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMixing = 8;
constexpr int kPlate = 22;
constexpr int kWheel = 23;
constexpr int kFan = 21;
constexpr int kJunction = 25;
constexpr int kMultizone = 15;
constexpr int kPlenum = 16;

// A missing section has type -1, so the type tests below are false for it and callers need no null
// check.
int typeOf(const CBaseSect *s) { return s ? s->m_nTipo : -1; }
bool isJunction(const CBaseSect *s) { return typeOf(s) == kJunction; }
bool isRecovery(const CBaseSect *s) { return typeOf(s) == kPlate || typeOf(s) == kWheel; }
double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// Gives the unit back its inspection and connection sides on every way out of
// the division (the sections see per-level sides while they build).
struct SidesGuard {
    COffer &unit;
    int inspection;
    int connections;
    explicit SidesGuard(COffer &u) : unit(u), inspection(u.latoispezione), connections(u.latoattacchi) {}
    ~SidesGuard()
    {
        unit.latoispezione = inspection;
        unit.latoattacchi = connections;
    }
};

// The open module of one level.
struct Level {
    double x = 0;       // length gathered by the open module
    double s = 0;       // where the open module begins along the unit
    int first = -1;     // first and last position of the open module
    int last = -1;
    double height = 0;  // largest section height
    double width = 0;   // largest net width
    double weight = 0;  // weight and base-value sums
    double sum = 0;
};

// The cast only matches the list's element type. A null section is in no module, so a unit without
// a joining section takes none of the joining paths.
bool holds(const infoPannelliSezione &m, const CBaseSect *s) { return s && m.sezioni.contains(const_cast<CBaseSect *>(s)); }

// Works on one unit for one division. run() gathers sections into the open pieces, close() and
// closeAtEnd() turn these into modules of the unit, and the later steps merge and place those
// modules. Positions counted from 1 (p, first, last, m_nPosizione) meet unit indexes counted from
// 0 (PosRipresa and the row starts), hence the many + 1: the joining section stands at position
// PosRipresa + 1.
class Division {
public:
    explicit Division(COffer &unit) : u(unit) {}
    bool run();

private:
    COffer &u;
    // The open pieces, by piece number and then by level: 0 lower, 1 upper.
    infoPannelliSezione w[4][2];
    Level lv[2];
    // Positions in the unit's module list, noted by close() for joiningMerges(); -1 while there is
    // none. A merge shortens the list, so r has to be corrected after it.
    int r = -1, r2 = -1;
    double off = 0;
    double maxLen = 0;
    double h1 = 0;
    int tipo3 = 0;
    int n = 0;
    // Set when a recovery joins two levels across junctions; moduleEnds() then lets the recovery
    // close the module instead of the junctions next to it.
    bool flagR = false;
    CBaseSect *joining = nullptr;
    double extra = 0;   // the extra length of the joining rules (piece 0)

    // In a stacked unit the sections before the joining one are laid out backwards from the start
    // of the upper level; the rest, and a flat unit, run forward.
    bool forward(int p) const { return !u.Verticale || p > u.PosRipresa; }
    double lengthOf(CBaseSect *s) const { return s ? double(s->GetLunghezza()) : 0.0; }
    void place(CBaseSect *s, double x, double length);
    bool moduleEnds(CBaseSect *s, int p, double L);
    void close(int v, CBaseSect *s, int p);
    void closeAtEnd(int v);
    void joiningRules(int k, int v, CBaseSect *s, int p, infoPannelliSezione &W);
    void separateReturn();
    void joiningMerges();
    void mirrorProfiles();
    void technicalCompartment();
    int lastIndex() const { return int(u.m_moduli.size()) - 1; }
    // Keeps the unit's module count in step with its list. The list takes a copy, so later changes
    // to W do not reach the module.
    void append(infoPannelliSezione &W)
    {
        u.m_moduli.append(W);
        ++u.m_numModuli;
    }
};

// With x 500, length 800, height 1000 and panels of 50 the side view spans 500 to 1300 and 0 to
// 1100; the plan view has the same x range.
void Division::place(CBaseSect *s, double x, double length)
{
    // Side view (heights) and plan view (widths) of the section.
    const int t2 = 2 * u.m_spessorePannello;
    s->m_adQuoteDwg[0] = x;
    s->m_adQuoteDwg[1] = x + length;
    s->m_adQuoteDwg[2] = 0;
    s->m_adQuoteDwg[3] = u.GetAltezzaAt(s->m_nPosizione) + t2;
    s->m_adQuoteDwg[4] = x;
    s->m_adQuoteDwg[5] = x + length;
    s->m_adQuoteDwg[6] = 0;
    s->m_adQuoteDwg[7] = u.GetBaseAt(s->m_nPosizione) + t2;
}

// A false result can leave modules already added to the unit; CalcolaProfili then leaves
// m_bModuliValidi false.
bool Division::run()
{
    n = int(u.m_sezioni.size());
    off = u.GetProfileOffset();
    maxLen = u.m_maxLenModulo;
    h1 = u.m_altMonoblocco;
    tipo3 = u.m_tipoDivisione3Serr;
    joining = u.PosRipresa >= 0 ? u.GetSezione(u.PosRipresa) : nullptr;
    // The partial lengths of the levels.
    u.CalcLunghezzaMacchina();
    // A plate exchanger longer than the longest transport module less its
    // two profiles fits no module: its pieces would make modules without a
    // width, longer than any transport takes. The unit is not divided and
    // the section is named.
    if (maxLen > 0)
        for (CBaseSect *S : std::as_const(u.m_sezioni)) {
            const double L = lengthOf(S);
            // With a longest module of 2500 and an offset of 50 the limit is 2400: a plate of 2400
            // passes, one of 2401 stops the division.
            if (typeOf(S) != kPlate || L <= maxLen - 2 * off)
                continue;
            u.m_divisionFailure =
                UserText(3523001, QStringLiteral("The section %1 is %2 mm long: no transport module holds it (at most "
                                                 "%3 mm between its profiles); the unit is not divided into modules."))
                    .arg(QStringLiteral("%1 [%2]").arg(CBaseSect::GetTypeName(S, 0)).arg(S->m_nPosizione))
                    .arg(L, 0, 'f', 0)
                    .arg(maxLen - 2 * off, 0, 'f', 0);
            return false;
        }

    // 1.6 Where the upper level starts.
    u.m_posInizioSuperiore = 0;
    if (u.Verticale) {
        // Offset 50, a joining section of 900 and a branch of 2000 give 3000. The lower level
        // starts from the same point, because its modules before the joining section are laid
        // backwards from there.
        u.m_posInizioSuperiore = 2 * off + lengthOf(joining) + std::max(0, u.CalcBranchLength(1));
        lv[0].s = u.m_posInizioSuperiore;
    }
    // 1.7 A joining heat recovery on both levels, separated by junctions.
    if (joining && u.m_bLivelloSuperiore && u.RipresaTopStart != -1 && u.RipresaLowerStart != -1
        && isRecovery(joining)) {
        CBaseSect *a = u.GetSezione(u.RipresaTopStart);
        CBaseSect *b = u.GetSezione(u.RipresaLowerStart);
        const auto marked = [](CBaseSect *x) {
            const auto *junction = dynamic_cast<const qv::JunctionOpenings *>(x);
            return isJunction(x) && junction && junction->JunctionFlag() != 0;
        };
        // Needs both neighbours, on different levels, at least one of them a marked junction, and
        // a section between the joining one and the lower start: with PosRipresa 3, a lower start
        // of 5 passes and 4 does not.
        flagR = (marked(a) || marked(b)) && a && b && a->m_bSopra != b->m_bSopra
            && u.PosRipresa < u.RipresaLowerStart - 1;
    }

    // 2. The section pass.
    for (int i = 1; i <= n; ++i) {
        CBaseSect *S = u.m_sezioni.at(i - 1);
        if (!S)
            continue;
        const int v = S->m_bSopra ? 1 : 0;
        S->m_dLunghezzaExtra = 0;
        // 2.2 The upper level's starts in a stacked unit.
        if (v == 1 && i == u.MandataTopStart + 1)
            lv[1].s = std::max(0.0, u.m_levelLengths[1] - u.m_levelLengths[3]);
        // The second case covers a row that opens with a junction, where the first section to be
        // placed is one position later.
        if (v == 1 && u.RipresaTopStart != -1
            && (i == u.RipresaTopStart + 1
                || (i == u.RipresaTopStart + 2 && isJunction(u.GetSezione(u.RipresaTopStart))))) {
            double s = lengthOf(joining) + u.m_levelLengths[1] + 2 * off;
            if (typeOf(joining) == kMixing && u.m_bLivelloSuperiore && tipo3 == 2 && h1 < joining->GetAltezza()
                && u.CheckSideBySideWidth() && !isJunction(u.GetSezione(u.RipresaTopStart)))
                s -= 2 * off;
            lv[1].s = s;
        }
        // 2.3
        double L = S->GetLunghezza();
        // Unlike the plate test above, this way out sets no failure text.
        if (L < 0)
            return false;
        // 2.4
        if (S->IsRowStart() && !(u.Verticale && i == u.PosRipresa + 1))
            lv[v].first = i;
        // 2.5 Every piece of the level's open module.
        if (!isJunction(S)) {
            // Every piece receives the section, but a piece after the first becomes a module only
            // if loading the parts has put it in use.
            for (int k = 0; k < 4; ++k) {
                infoPannelliSezione &W = w[k][v];
                // The length before this section is added. close() relies on this when it checks
                // whether a section has set a length of its own.
                W.lunghezza = lv[v].x;
                W.pezzo = k;
                W.sezioni.append(S);
                if (v == 1 || (u.Verticale && i <= u.PosRipresa))
                    W.superiore = 1;
                if (S == joining)
                    W.inizioRipresa = 1;
                // The sides are overwritten for the level being built, so they have to be set
                // before the parts are loaded; SidesGuard puts them back at the end.
                if (u.FIANCO) {
                    u.latoispezione = v == 0 ? 1 : 0;
                    u.latoattacchi = v == 0 ? 1 : 0;
                }
                S->LoadParti(W);
                S->SortParti(W);
                if ((u.m_bProduzione && W.inUso) || (!W.inUso && W.chiuso)) {
                    place(S, lv[v].x, L);
                    S->CalcFlangeConn(W);
                    // A second piece behind the section lengthens the level too: 800 with an
                    // offset of 50 and a piece of 600 becomes 1500. From here on the longer value
                    // also counts for piece 3, the level's sum and moduleEnds().
                    if (k == 2 && !u.Verticale)
                        L = L + 2 * off + W.lunghezza;
                }
            }
        }
        // 2.6
        if (!isJunction(S)) {
            // Added after the pieces are loaded, since they need the length without this section.
            // A junction adds nothing here; its weight comes in when it closes a module.
            Level &l = lv[v];
            l.last = i;
            l.weight += S->GetPeso();
            l.sum += S->m_dBaseGalletti;
            l.height = std::max(l.height, double(S->GetAltezza()));
            l.width = std::max(l.width, double(S->GetNetBase()));
            l.x += L;
        }
        // 2.7-2.8
        if (moduleEnds(S, i, L) && lv[v].x != 0) {
            // Reached only with a gathered length, so a junction directly behind another closes no
            // empty module.
            close(v, S, i);
            // close() may leave its loop early with pieces still filled, so all four are emptied
            // here.
            for (int k = 0; k < 4; ++k)
                w[k][v] = infoPannelliSezione();
            CBaseSect *next = u.FindSezioneAfter(i, 1);
            lv[v].first = next ? next->m_nPosizione : n;
            // The start s is kept, as close() has already moved it on. The largest width also
            // carries over to the level's next module, except on the lower level with FIANCO.
            lv[v].x = lv[v].weight = lv[v].sum = lv[v].height = 0;
            if (u.FIANCO && v == 0)
                lv[0].width = 0;
        }
    }

    // 4. A level whose last module no end rule closed: its open module still
    // holds sections.
    for (int v = 0; v < 2; ++v)
        if (!w[0][v].sezioni.isEmpty())
            closeAtEnd(v);

    // 5.-7.
    if (u.IsRipresaSeparate())
        separateReturn();
    if (u.CheckSideBySideWidth()) {
        // Merging comes first, because mirroring measures from the length of the module as merged.
        joiningMerges();
        mirrorProfiles();
    }

    // 8.
    u.CalcLunghezzaMacchina();
    // Comes last, so that no merge or placement above meets the compartment's module.
    technicalCompartment();
    return true;
}

// The first rule that applies decides, so the order matters: a junction, the row ends and the last
// section come before the rules by type.
bool Division::moduleEnds(CBaseSect *S, int p, double L)
{
    const int t = typeOf(S);
    const int v = S->m_bSopra ? 1 : 0;
    CBaseSect *next = u.FindSezioneAfter(p, 1);
    // The two junctions beside a recovery split over the levels do not close its module.
    const bool J = flagR && (p == u.RipresaLowerStart + 1 || p == u.RipresaTopStart + 1);
    // 1.-4.
    if (isJunction(S) && lv[v].x > 0 && !J)
        return true;
    if (p == u.GetMandataTopEnd())
        return true;
    if (t != kFan && p > 1 && S->IsRowEnd())
        return true;
    if (p == n)
        return true;
    // 5.-10.
    if (((t == kMixing || t == kPlate) && L > maxLen - 2 * off)
        || ((t == kPlate || t == kWheel) && GetTipoDivisioneRec() == 1))
        return !isJunction(next);
    // In a unit with an upper level the module ends here unless a junction follows, which is then
    // left to close it. In a flat unit the option decides.
    const auto threeDamperRule = [&]() {
        if (u.Verticale || u.m_bLivelloSuperiore)
            return !isJunction(next);
        return option("TIPO3SERRORIZ") == 1;
    };
    if (t == kMixing && tipo3 == 1)
        return threeDamperRule();
    if (t == kMixing && tipo3 == 2
        && ((S->GetAltezza() > h1 && u.FIANCO == 0) || (u.FIANCO != 0 && u.GetTotalOuterBase() > h1)))
        return threeDamperRule();
    // Reached by boxes the two tests above did not take; in a stacked unit such a box goes on to
    // the last rule, which does not hold for it.
    if (t == kMixing && !u.Verticale)
        return option("TIPO3SERRORIZ") == 1;
    if (isRecovery(S) && flagR)
        return true;
    return t == kMultizone;
}

// Called by close() for a piece that holds the joining section. Besides placing the piece it
// changes the level's start and length, and so affects the following pieces and the start of the
// level's next module.
void Division::joiningRules(int k, int v, CBaseSect *S, int p, infoPannelliSezione &W)
{
    Level &l = lv[v];
    const double joinLen = lengthOf(joining);
    // Piece 1 of the lower level, read even while the upper level is being closed.
    infoPannelliSezione &lower1 = w[1][0];
    if (!u.Verticale) {
        if (W.inUso) {
            if (k == 2 && typeOf(joining) != kMixing) {
                // A piece shorter than the joining section is set against its far end: with
                // lengths 1000 and 600 the start moves on by 400.
                l.s += joinLen - W.lunghezza;
                l.x -= lengthOf(S) + 2 * off;
            } else if (k == 1 && GetTipoDivisioneRec() == 2 && !lower1.superiore) {
                l.s += joinLen - W.lunghezza;
                l.x -= W.lunghezza + 2 * off;
            } else if (k == 1 && typeOf(joining) == kMixing
                       && (tipo3 == 1 || (tipo3 == 2 && joining->GetMonoblocco() == 0))) {
                l.x = lower1.lunghezza + (u.CheckSideBySideWidth() ? 0 : 2 * off);
            }
        } else {
            // A piece not in use steps back by the gathered length: start 2000, length 1200 and
            // offset 50 give 700, and the result is not let below 0.
            l.s = std::max(0.0, l.s - l.x - 2 * off);
        }
        // Used by close() when it sizes piece 0: a box of 900 in a gathered length of 1500, with a
        // piece length of 600, gives 1200.
        if (k == 0 && typeOf(S) == kMixing && option("TIPO3SERRORIZ") == 1 && lengthOf(S) < l.x)
            extra = l.x - lengthOf(S) + W.lunghezza;
    } else if (p > u.PosRipresa + 2 || !W.inUso || k != 0) {
        if (k == 2 && w[2][v].inUso) {
            // The two lines together leave the level with the length of piece 2: from 1500 and a
            // piece of 600 come start 900 and length 600.
            l.s = l.x - w[2][v].lunghezza;
            l.x -= l.s;
        } else if (k == 1) {
            l.s = 0;
        }
    }
    W.posX = l.s;
    // The piece of a joining mixing box's partner follows the joining module.
    if (!u.Verticale && k == 1 && ((typeOf(S) == kMixing && !u.m_bLivelloSuperiore) || isJunction(S))
        && lower1.sezioni.size() == 1 && !lower1.superiore && lower1.sezioni.first()->GetLenPartner() > 0
        && !u.m_moduli.isEmpty()
        && std::any_of(u.m_moduli.cbegin(), u.m_moduli.cend(), [](const infoPannelliSezione &m) {
               return m.inizioRipresa != 0;
           })) {
        // A last module at 1000 with length 1200 and offset 50 puts this piece at 2300.
        const infoPannelliSezione &last = u.m_moduli.last();
        W.posX = last.posX + last.lunghezza + 2 * off;
    }
}

// Turns the level's open pieces into modules of the unit: places each, sizes it, appends it and
// notes the ones the merges need. S may be the junction that ended the module, which is not among
// the pieces' sections.
void Division::close(int v, CBaseSect *S, int p)
{
    Level &l = lv[v];
    // The extra length belongs to one closing and must not carry over to the next.
    extra = 0;
    for (int k = 0; k < 4; ++k) {
        infoPannelliSezione &W = w[k][v];
        const bool withJoining = holds(W, joining);
        // 3.1 Where the module stands.
        if (!withJoining) {
            // Laid backwards, a module of 1200 with start 3000 and offset 50 begins at 1700, which
            // the last line of this method makes the next start.
            W.posX = forward(p) ? l.s : l.s - l.x - 2 * off;
            W.posY = 0;
        } else {
            joiningRules(k, v, S, p, W);
        }
        // 3.2 Its floor.
        if (W.posY == 0) {
            // An upper module stands above the net height of the unit, or past its net width with
            // FIANCO, plus two profiles.
            W.posY = !S->m_bSopra ? 0 : 2 * off + (u.FIANCO ? u.GetNetBaseAt(99) : u.GetNetAltezzaAt(99));
            if (u.Verticale && W.superiore && withJoining && typeOf(joining) == kPlate
                && joining->GetMonoblocco() == 0) {
                // Searched from the end, so the upper piece of the joining plate rests on the
                // lower module added last.
                for (auto it = u.m_moduli.crbegin(); it != u.m_moduli.crend(); ++it)
                    if (!it->superiore) {
                        W.posY = it->altezza;
                        break;
                    }
            }
        }
        if (k == 0) {
            // 3.3 Piece 0 is always a module.
            W.peso = l.weight + (isJunction(S) ? S->GetPeso() : 0.0);
            // A piece no section has resized still has the length from before its last section.
            // With a gathered length of 1500 and a last section of 500, a value of 1000, 1500 or 0
            // is replaced by 1500 plus the extra, while 800 counts as set by a section and stays.
            const double lw = W.lunghezza;
            CBaseSect *T = W.sezioni.isEmpty() ? nullptr : W.sezioni.last();
            double length = 0;   // the length the sections set stays
            if (lw == l.x || lw == 0 || lw == l.x - lengthOf(T) || (typeOf(T) == kMixing && u.Verticale)) {
                length = l.x + extra;
                // A last section longer than the longest module does not count in piece 0 when
                // piece 2 has a length too.
                if (lengthOf(T) > maxLen && lw > 0 && w[2][v].lunghezza > 0)
                    length = extra;
            }
            u.SetModuleSizes(W, length, l.height, l.width, 0, l.sum, 0, l.first, l.last);
        } else if (W.inUso) {
            // The weight and base-value sums go to piece 0 alone, so they are not counted twice.
            u.SetModuleSizes(W, 0, l.height, l.width, 0, 0, 0, l.first, l.last);
        } else if (k == 3 || !w[k + 1][v].inUso) {
            // An unused piece is passed over if the next one is in use; two unused ones in a row
            // end the loop.
            break;
        }
        // 3.5
        if (W.inUso) {
            // Sorted before the append, because the list keeps a copy.
            for (int wall = 0; wall < 6 && wall < W.pareti.size(); ++wall)
                qv::SortOmega(W.pareti[wall]);
            if (u.m_posSplit != -1 && p >= u.m_posSplit + 2)
                W.superiore = 1;
            append(W);
            const infoPannelliSezione &added = u.m_moduli.last();
            if (added.superiore && !u.Verticale && GetTipoDivisioneRec() != 1 && r >= 0 && r < u.m_moduli.size()) {
                // The pieces gathered sections of both kinds; once an upper module exists, module
                // r keeps of the lower level only the joining section.
                QList<CBaseSect *> &list = u.m_moduli[r].sezioni;
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [this](CBaseSect *s) { return s && !s->m_bSopra && s != joining; }),
                           list.end());
            }
            // 3.6 The modules that the joining merges will need.
            const bool mixing = typeOf(S) == kMixing;
            const bool lowerJoins = holds(w[k][0], joining);
            CBaseSect *T = mixing ? S : joining;
            if ((mixing || lowerJoins)
                && (u.Verticale || u.m_bLivelloSuperiore || (option("TIPO3SERRORIZ") == 1 && maxLen > 0))) {
                const bool boxPiece = typeOf(T) == kMixing
                    && (tipo3 == 1 || (tipo3 == 2 && u.AltezzaMacchina > h1));
                const bool platePiece = typeOf(T) == kPlate && GetTipoDivisioneRec() == 2 && u.AltezzaMacchina > h1;
                if (k == 1 && (boxPiece || platePiece)) {
                    // The piece to be merged later is noted, and its list is cut down to its last
                    // section, so that the merge does not bring in the others again.
                    r = lastIndex();
                    QList<CBaseSect *> &list = u.m_moduli.last().sezioni;
                    if (!list.isEmpty())
                        list = {list.last()};
                }
            }
            // In a flat unit a recovery's pieces 0 and 2 are both noted, as the merges treat its
            // two sides separately.
            if (isRecovery(S) && !u.Verticale) {
                if (k == 0)
                    r = lastIndex();
                else if (k == 2)
                    r2 = lastIndex();
            }
            if (u.Verticale && k == 1 && typeOf(T) == kPlate)
                r = lastIndex();
        }
        // Emptied only here, since the joining tests above still read the lower level's piece,
        // which may be this one.
        W = infoPannelliSezione();
    }
    // 3.8 The next module of the level starts after this one.
    if (!u.CheckSideBySideWidth() && u.Verticale
        && (tipo3 == 1 || (tipo3 == 2 && S->GetMonoblocco() == 0)) && !S->m_bSopra) {
        // Taking off the two profiles cancels the gap added in the last line: with length 1200 and
        // offset 50 the start moves by 1200, not 1300.
        const bool joiningBox = typeOf(S) == kMixing && p == u.PosRipresa + 1;
        const bool junctionBehind = isJunction(S) && p == u.PosRipresa + 2 && typeOf(joining) == kMixing;
        if (joiningBox || junctionBehind)
            lv[0].x -= 2 * off;
    }
    l.s = forward(p) ? l.s + l.x + 2 * off : l.s - l.x - 2 * off;
}

// Handles what the pass left open. No joining rules apply here, and the width is that of the whole
// unit, not the level's largest.
void Division::closeAtEnd(int v)
{
    Level &l = lv[v];
    CBaseSect *lastSection = l.last >= 1 && l.last <= n ? u.m_sezioni.at(l.last - 1) : nullptr;
    for (int k = 0; k < 4; ++k) {
        infoPannelliSezione &W = w[k][v];
        if (k > 0 && !W.inUso)
            break;
        const bool lastBeforeJoining = u.PosRipresa >= 0 && n - 1 <= u.PosRipresa;
        W.posX = !u.Verticale || lastBeforeJoining ? 2 * off + l.x : u.CalcBranchLength(0) - l.x;
        if (k == 0) {
            W.peso = l.weight;
            // A level without a gathered length falls back on its last section's length. If that
            // is 0 as well, the piece's length is forced to 0 below, because a 0 passed to
            // SetModuleSizes leaves the piece's own length.
            const double length = l.x == 0 ? lengthOf(lastSection) + l.x : l.x;
            u.SetModuleSizes(W, length, l.height, u.GetBaseAt(99), 0, l.sum, 0, l.first, l.last);
            if (length == 0)
                W.lunghezza = 0;
        } else {
            u.SetModuleSizes(W, 0, l.height, u.GetBaseAt(99), 0, 0, 0, l.first, l.last);
        }
        W.superiore = quint8(v);
        for (int wall = 0; wall < 6 && wall < W.pareti.size(); ++wall)
            qv::SortOmega(W.pareti[wall]);
        append(W);
        if (k == 0 && u.m_moduli.last().lunghezza == 0) {
            // A module of no length joins the latest earlier module of its side.
            const int added = lastIndex();
            // Runs downwards to find the nearest module and stops after the merge, which shifts
            // the indexes. Without a match the module stays on its own.
            for (int e = added - 1; e >= 0; --e) {
                if (u.m_moduli.at(e).superiore == u.m_moduli.at(added).superiore) {
                    u.MergeModules(qint16(added), qint16(e), false);
                    break;
                }
            }
        }
        W = infoPannelliSezione();
    }
}

// Upper lengths are summed in list order, so a lower module is measured against the upper ones
// before it. With a unit of 6000, one upper module of 1900 and offset 50 the limit is 4000: a
// lower module at 4500 moves to 500, one at 3000 stays.
void Division::separateReturn()
{
    double a = 0;
    const double unitLength = u.GetLunghezzaMacchina();
    for (infoPannelliSezione &m : u.m_moduli) {
        if (m.superiore) {
            a += 2 * off + m.lunghezza;
            if (m.posY == 0)
                m.posY = u.GetOuterAltezzaAt(99);
        } else if (m.posX > unitLength - a) {
            m.posX -= unitLength - a;
        }
    }
}

void Division::joiningMerges()
{
    if (!joining)
        return;
    const int jt = typeOf(joining);
    QList<infoPannelliSezione> &list = u.m_moduli;
    // 6.1 A joining mixing box with nothing before it.
    if (jt == kMixing && u.m_bLivelloSuperiore && u.MandataLowerStart == -1 && u.MandataTopStart == -1) {
        int up = -1, low = -1;
        const bool topJunction = isJunction(u.GetSezione(u.RipresaTopStart));
        const bool lowJunction = isJunction(u.GetSezione(u.RipresaLowerStart));
        // Starts at 2, because modules 0 and 1 are the ones to be merged into those found.
        for (int i = 2; i < list.size(); ++i) {
            if (up < 0 && list.at(i).superiore && !topJunction)
                up = i;
            if (low < 0 && !list.at(i).superiore && !lowJunction)
                low = i;
        }
        if (up >= 0 && list.size() > 1) {
            u.MergeModules(1, qint16(up), false);
            // Module 1 has left the list and low was at least 2, so it moves down by one. If none
            // was found, -1 becomes -2 and still fails the test below.
            --low;
        }
        if (low >= 0)
            u.MergeModules(0, qint16(low), false);
        return;
    }
    // 6.2
    const bool recovery = jt == kPlate || jt == kWheel || jt == kPlenum;
    const double height = u.AltezzaMacchina;
    const bool box = jt == kMixing && (height > h1 || (height == h1 && tipo3 == 1))
        && (u.Verticale || u.m_bLivelloSuperiore
            || (option("TIPO3SERRORIZ") == 1 && lengthOf(joining) < maxLen));
    // Without a module noted by close() there is nothing to merge or place.
    if (r < 0 || r >= list.size() || !(recovery || box))
        return;
    CBaseSect *afterJoining = u.FindSezioneAfter(u.PosRipresa + 1, 1);
    // 6.2.1
    if (n < 2 || r == lastIndex() || isJunction(afterJoining)) {
        // Nothing follows to merge with, so a piece 1 stands as a module of its own.
        if (list[r].pezzo == 1) {
            list[r].pezzo = 0;
            if (jt == kMixing && u.Verticale)
                list[r].ripresa = 0;
        }
    } else {
        // 6.2.2 The partner of module r.
        int partner = r + 1;
        if (isRecovery(joining) && !u.Verticale) {
            // A flat recovery's next module may belong to its other side, so the search starts two
            // further on and asks for the same side.
            partner = -1;
            for (int i = r + 2; i < list.size(); ++i)
                if (list.at(i).superiore == list.at(r).superiore) {
                    partner = i;
                    break;
                }
        }
        if (u.Verticale && partner >= 0 && partner < list.size() && list.at(partner).superiore
            && list.at(partner).pezzo == 2 && r + 3 < list.size()) {
            // An upper piece 2 next to r moves the pair on by two: r 1 becomes 3 with partner 4,
            // which the size test above guarantees to exist.
            r = r + 2;
            partner = r + 1;
        }
        if (list.size() <= r + 2 && !(jt == kMixing || (jt == kPlate && GetTipoDivisioneRec() == 2 && height > h1)))
            partner = -1;
        // 6.2.3
        if (partner >= 0 && partner < list.size() && list.at(r).superiore == list.at(partner).superiore) {
            if (u.Verticale && !list.at(r).superiore && holds(list.at(r), joining))
                list[r].primaSezione = qint16(u.PosRipresa + 1);
            const bool reverse = !u.Verticale && !u.m_bLivelloSuperiore && jt != kMixing && !list.at(r).superiore
                && !list.at(partner).superiore;
            int merged;
            if (reverse) {
                u.MergeModules(qint16(partner), qint16(r), false);
                merged = partner < r ? r - 1 : r;
            } else {
                u.MergeModules(qint16(r), qint16(partner), false);
                // Merging 1 into 3 takes module 1 out, so the result is at 2; in the reverse case
                // 3 goes into 1 and the result stays at 1.
                merged = r < partner ? partner - 1 : partner;
            }
            if (jt == kMixing && u.Verticale && partner == r + 1)
                list[merged].primaSezione = qint16(joining->m_nPosizione);
            if (isRecovery(joining) && !u.Verticale)
                list[merged].pezzo = 0;
            r = merged;
        }
    }
    // 6.2.4 Upper-side placement.
    double lowSum = 0, upSum = 0;
    bool placed = false;
    if (isRecovery(joining) || (jt == kMixing && u.m_bLivelloSuperiore)) {
        placed = true;
        // Each unbroken run of sections counts its lengths plus one gap, and a junction ends it:
        // lower sections of 800 and 700, a junction and 500 with offset 50 give 1600 + 600 = 2200.
        double runLow = 0, runUp = 0;
        for (int i = 0; i < u.PosRipresa && i < n; ++i) {
            CBaseSect *s = u.m_sezioni.at(i);
            if (!s)
                continue;
            if (isJunction(s)) {
                if (runLow > 0)
                    lowSum += runLow + 2 * off;
                if (runUp > 0)
                    upSum += runUp + 2 * off;
                runLow = runUp = 0;
                continue;
            }
            if (typeOf(s) == kMixing && s->m_nAccoppiamento == -2)
                runUp += lengthOf(s) - 2 * off;
            else if (s->m_bSopra)
                runUp += lengthOf(s);
            else
                runLow += lengthOf(s);
        }
        if (runLow > 0)
            lowSum += runLow + 2 * off;
        if (runUp > 0)
            upSum += runUp + 2 * off;
        CBaseSect *beforeJoining = u.GetSezione(u.PosRipresa - 1);
        if (!u.Verticale && !u.m_bLivelloSuperiore && lowSum > 0 && !isJunction(beforeJoining))
            lowSum -= 2 * off;
        // The difference of the two sides before the joining section is where the first upper
        // module starts; a low unit with division type 0 starts it behind the joining section
        // instead.
        double d = lowSum - upSum;
        if (height <= h1 && GetTipoDivisioneRec() == 0)
            d += lengthOf(joining) + 2 * off;
        if (!u.Verticale) {
            for (infoPannelliSezione &m : list) {
                if (!m.superiore)
                    continue;
                m.posX = d;
                d += m.lunghezza + (m.lunghezza > 0 ? 2 * off : 0);
            }
        }
    }
    // 6.2.5 The first upper module joins module r.
    if (u.MandataTopStart != -1 && u.GetSezione(u.MandataTopEnd) && !isJunction(u.GetSezione(u.MandataTopEnd))) {
        int up = -1;
        for (int i = 0; i < list.size(); ++i)
            if (i != r && list.at(i).superiore) {
                up = i;
                break;
            }
        if (up >= 0 && r >= 0 && r < list.size()) {
            u.MergeModules(qint16(up), qint16(r), true);
            // The merged module is gone, so r moves down if it lay before; where a recovery's
            // piece 2 was noted, that one is followed. The clamp keeps r within the shortened
            // list.
            r = r2 >= 0 ? r2 - 1 : (up < r ? r - 1 : r);
            r = std::clamp(r, 0, lastIndex());
        }
    }
    // 6.2.6 The module after the joining section joins module r.
    const bool topRecorded = u.RipresaTopStart != -1 && !isJunction(u.GetSezione(u.RipresaTopStart));
    if ((topRecorded || (u.Verticale && afterJoining && !isJunction(afterJoining))) && r >= 0 && r < list.size()) {
        // Piece 3 gives way to the module before it, and an upper piece 2 of the joining section
        // takes over from r.
        if (u.Verticale && list.at(r).pezzo == 3)
            r = std::max(0, r - 1);
        else if (r + 1 < list.size() && holds(list.at(r + 1), joining) && list.at(r + 1).pezzo == 2
                 && list.at(r + 1).superiore)
            r = r + 1;
        int found = -1;
        for (int i = 0; i < list.size(); ++i) {
            const infoPannelliSezione &m = list.at(i);
            // The position less 1 is an index, so this asks for a module whose first section
            // stands behind the joining one.
            const bool afterJoin = !m.sezioni.isEmpty() && m.sezioni.first()
                && m.sezioni.first()->m_nPosizione - 1 > u.PosRipresa;
            if (m.superiore == list.at(r).superiore && !holds(m, joining) && afterJoin) {
                found = i;
                break;
            }
        }
        if (found < 0)
            return;
        if (found != r && list.at(r).superiore) {
            u.MergeModules(qint16(found), qint16(r), true);
            if (found < r)
                --r;
        }
    }
    // 6.2.7 Final placement.
    if (u.Verticale)
        return;
    double dl = placed ? lowSum : 0, du = placed ? upSum : 0;
    double lowStart = 0, upStart = 0;
    // The side with the shorter run before the joining section starts later, so that both meet
    // there: sums of 2200 below and 1600 above start the upper side at 600 and the lower at 0.
    if (dl - du > 0)
        upStart = dl - du;
    else
        lowStart = du - dl;
    for (int i = 0; i < list.size(); ++i) {
        infoPannelliSezione &m = list[i];
        // The upper side also has to clear the joining module when another piece 0 or a piece 2
        // comes next, so the start is raised before it is used.
        if (m.pezzo == 0 && holds(m, joining) && i + 1 < list.size()
            && (list.at(i + 1).pezzo == 0 || list.at(i + 1).pezzo == 2) && GetTipoDivisioneRec() != 1)
            upStart += m.lunghezza + (m.lunghezza > 0 ? 2 * off : 0);
        double &start = m.superiore ? upStart : lowStart;
        m.posX = start;
        // A module without length takes no gap either.
        start += m.lunghezza + (m.lunghezza > 0 ? 2 * off : 0);
    }
}

void Division::mirrorProfiles()
{
    if (!u.Verticale || typeOf(joining) != kMixing)
        return;
    for (infoPannelliSezione &m : u.m_moduli) {
        if (!m.superiore || m.sezioni.isEmpty() || m.sezioni.last() != joining)
            continue;
        if (infoPareteSezione *bottom = m.Parete(5)) {
            for (infoOmega &o : *bottom) {
                if (!OmegaRibalta(o))
                    continue;
                // A horizontal profile is measured from its near end, so its length is taken off
                // as well: in a module of 2000, a profile at 300 with length 500 goes to 1200, an
                // upright one at 300 to 1700.
                o.posXOmega = o.orizzontale ? m.lunghezza - o.posXOmega - o.lunghezza : m.lunghezza - o.posXOmega;
            }
        }
        // Only the first upper module that ends with the joining section is mirrored.
        break;
    }
}

void Division::technicalCompartment()
{
    if (!u.PreparaVaniTecnici() || u.VanoTecnico == 0)
        return;
    infoPannelliSezione m;
    m.nome = QStringLiteral("Vano Tecnico");
    // The module's own offset wins if it is above -1; otherwise the unit's is used.
    const double o = m.offsetProfilo > -1.0 ? m.offsetProfilo : off;
    u.SetModuleSizes(m, u.CalcLunghezzaVano(), u.GetNetAltezzaAt(555) + 2 * o, u.GetBaseVano(), 0, 0, 0, 0, 0);
    u.TakeStoredModuleSizes(m);
    m.primaSezione = 0;
    // First 0 and last -1 make an empty range: the compartment holds no sections.
    m.ultimaSezione = -1;
    m.ripresa = 0;
    m.pareteAttiva[5] = 0;
    // A net width of 1000 and offset 50 put it at 1100; on the other side a compartment 600 wide
    // stands at -650. This needs its width, so the sizes are set before.
    m.posZ = u.latoattacchi == 0 ? u.GetNetBaseAt(99) + 2 * off : -m.larghezza - off;
    m.pareteAttiva[0] = m.pareteAttiva[2] = 1;
    m.pareteAttiva[u.latoattacchi == 1 ? 3 : 1] = 0;
    append(m);
    // Both calls get the module in the list, since changes to the local m would no longer reach
    // it.
    u.AddRoofWall(u.m_moduli.last());
    u.CopyUnitTexts(u.m_moduli.last());
}

} // namespace

int GetTipoDivisioneRec()
{
    return int(option("TIPODIVISONEREC"));
}

// Clears the earlier modules and marks them as not valid first, so each failure from there on
// leaves the unit marked undivided. Construction type 1 is handed over before any of this.
bool COffer::CalcolaProfili()
{
    m_divisionFailure.clear();
    if (m_tipoCostruzione == 1)
        return CalcolaProfiliTipo1();
    m_moduli.clear();
    m_numVaniTecnici = 0;
    m_bModuliValidi = false;
    if (m_sezioni.isEmpty() || !CheckSezioniCalcolate())
        return false;
    m_statoDivisione = -1;
    m_numModuli = 0;
    bool ok = false;
    {
        // The master rows as they are when the division starts.
        const qv::SectDbStampScope stamps;
        const ModuleJointsScope joints(*this);
        // Declared last in the block, so it is undone first. The block closes before the length is
        // taken again below, which has to see the sides as restored.
        const SidesGuard sides(*this);
        ok = Division(*this).run();
    }
    if (!ok)
        return false;
    // The unit length with the sides as they are kept.
    CalcLunghezzaMacchina();
    // Production mode with its refresh: the production views update each
    // section and then themselves (hints 1230 and 1225) once they exist.
    m_bModuliValidi = true;
    return true;
}
