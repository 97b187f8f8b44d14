/*
 * Works out the length, height, doors, casing parts, price, pictures and report texts of a plenum
 * section, which is either empty or balancing, from its accessories and the sections beside it.
 * GetLunghezza is the hub: besides answering, it rewrites m_nLunghezza and, for the balancing
 * kind, the template name and added length, so asking for the length changes state. It asks
 * IsIspezione, which reads the stored length instead of asking back, and so the two do not
 * recurse. Until the section is calculated the length is -1. LoadParti has to run before
 * CalcFlangeConn, because it records the module start at which the door panel is placed.
 */
#include "sections/other/Plenum.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "sections/framework/Printout.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

// Shared by all plenums and empty until someone assigns it; UpdateAllViews tests it before the
// call, since calling an empty std::function throws.
std::function<void(int hint)> CPlenum::s_updateAllViews;

namespace {

// Values of m_nTipo. They are a different numbering from KindEmpty and KindBalancing, which go
// into m_nTipoPlenum.
constexpr int kTypeEmpty = 16;
constexpr int kTypeBalancing = 24;
constexpr int kTypeFan = 21;
constexpr int kTypeJunction = 25;

// A missing neighbour gives -1, which matches none of the type codes, so callers can compare types
// at the end of a row without testing for null first.
int typeOf(const CBaseSect *s) { return s ? int(s->m_nTipo) : -1; }
bool isFan(const CBaseSect *s) { return typeOf(s) == kTypeFan; }

// The drive arrangement of a fan section; 0 when the section does not tell it.
int fanArrangement(const CBaseSect *s)
{
    // The cast also accepts null and then yields 0. It does not look at the type code, so callers
    // test isFan first.
    const auto *f = dynamic_cast<const qv::FanArrangement *>(s);
    return f ? f->DriveArrangement() : 0;
}

// Null has three causes here: no section, a section that is not a fan, or a fan that does not
// offer its geometry. Callers must handle null even after isFan has succeeded.
const qv::FanGeometry *fanGeometry(const CBaseSect *s)
{
    return isFan(s) ? dynamic_cast<const qv::FanGeometry *>(s) : nullptr;
}

// Where a section wants an inspection beside it (0 when it does not say).
int inspectionMark(const CBaseSect *s)
{
    const auto *m = dynamic_cast<const qv::AttachedInspection *>(s);
    return m ? m->InspectionMark() : 0;
}

// The text of the value chosen for an accessory of a section.
QString valueText(CBaseSect *s, int accessoryId)
{
    const int value = s->GetValAccessorio(accessoryId);
    const auto it = s->m_mapValTesto.constFind(value);
    if (it == s->m_mapValTesto.constEnd())
        return QString();
    // The text comes in the interface language, so a test on its first character relies on that
    // character being kept in the translations.
    return InterfaceLanguage().GetText(it.value());
}

} // namespace

// ---- construction -------------------------------------------------------------

CPlenum::CPlenum() : CBaseSectGrid(kTypeEmpty)
{
    // A new plenum is balancing although the base class was given the empty type; SetVariant
    // overwrites m_nTipo. SetEmptyKind has to be called to get the empty kind.
    SetVariant(KindBalancing);
    m_strTemplate = QStringLiteral("Plenum.ogl");
    m_nFattoreLarghezza = 40;
    m_nOrdineStampa = 12;
    // One blank price line exists from the start; CalcPrezzo replaces it.
    m_aPrezzi.append(priceInfo());
    m_nChiaveDP = 0;
    // The option is read once, at construction, so changing it later does not reach plenums that
    // already exist.
    m_dTipoBacinella = GetOptionValue(QStringLiteral("TIPOBACPLENUM"));
}

CPlenum::~CPlenum() = default;

void CPlenum::SetEmptyKind() { SetVariant(KindEmpty); }

// Keeps the kind, the type code and the caption in step. Some methods test m_nTipoPlenum and
// others m_nTipo, so changing one without the other would make them disagree. Any value other than
// KindEmpty counts as balancing.
void CPlenum::SetVariant(int variant)
{
    const bool empty = variant == KindEmpty;
    m_nTipoPlenum = empty ? KindEmpty : KindBalancing;
    m_nTipo = empty ? kTypeEmpty : kTypeBalancing;
    m_nIdDescr = empty ? 10350 : 10355;
    m_nIdCaption = m_nIdDescr;
    m_strDescr = InterfaceLanguage().GetText(m_nIdDescr);
    SetCaptionText(m_strDescr);
    // Only the empty kind keeps the door module (and the status mark) of its own.
    m_bFlagPlenum = empty ? 1 : 0;
}

// ---- neighbours -------------------------------------------------------------------

CBaseSect *CPlenum::Before(int n) const
{
    qv::UnitAccess *unit = Unit();
    return unit ? unit->FindSezioneBefore(m_nPosizione, n) : nullptr;
}

CBaseSect *CPlenum::After(int n) const
{
    qv::UnitAccess *unit = Unit();
    return unit ? unit->FindSezioneAfter(m_nPosizione, n) : nullptr;
}

// Skips a single junction: with junction then fan before the plenum the result is the fan, while
// with two junctions in a row it is the second junction, which then fails the fan tests.
CBaseSect *CPlenum::PrevSkipJunction() const
{
    CBaseSect *s = Before(1);
    return typeOf(s) == kTypeJunction ? Before(2) : s;
}

CBaseSect *CPlenum::NextSkipJunction() const
{
    CBaseSect *s = After(1);
    return typeOf(s) == kTypeJunction ? After(2) : s;
}

// The accessory check matters because the map holds the values of all accessories under one key
// space; a value of another accessory gives -1 rather than a number that is no length. Fractions
// are cut off.
int CPlenum::LengthOfValue(int valueId) const
{
    const auto it = m_mapValAccessori.constFind(valueId);
    if (it == m_mapValAccessori.constEnd() || it->accessory != AccLength)
        return -1;
    return int(it->val1);
}

// Sets the starting length of an empty plenum from one of its length values. An unknown value, or
// the balancing kind, leaves m_nLunghezza as it was.
void CPlenum::StartFromLengthOf(int valueId)
{
    const int len = LengthOfValue(valueId);
    if (m_nTipoPlenum == KindEmpty && len >= 0)
        m_nLunghezza = len;
}

double CPlenum::ProfileExtraHeight() const
{
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    return ex ? ex->GetProfileExtraHeight() : 0.0;
}

void CPlenum::UpdateAllViews()
{
    if (s_updateAllViews)
        s_updateAllViews(HintLengthChanged);
}

// Together with AtReturnStart this exempts a balancing plenum from the neighbour rules; a fan
// before it is still required.
bool CPlenum::AtSupplyStart() const
{
    // The first section of the supply part of the lower level.
    return m_pOffer && !m_bSopra && m_nPosizione == m_pOffer->GetMandataLowerStart();
}

bool CPlenum::AtReturnStart() const
{
    // The section right before the joining section of a unit on one level.
    return m_pOffer && !m_pOffer->m_bLivelloSuperiore && m_pOffer->PosRipresa > 0
        && m_nPosizione == m_pOffer->PosRipresa;
}

// True means the balancing plenum gets no length from its neighbours. The two positions exempt
// from the rule are tested by the callers, not here.
bool CPlenum::BalancingBlockedByNeighbours(CBaseSect *prev, CBaseSect *next) const
{
    // At the end of a row only a fan that blows along the row keeps the section.
    const bool rowEnd = m_pOffer && m_pOffer->IsRowEnd(this);
    // The fan keeps the section at a row end if its accessory 51 has value 507 or its arrangement
    // is 2; either one is enough.
    if (rowEnd && !(isFan(prev) && (prev->GetValAccessorio(51) == 507 || fanArrangement(prev) == 2)))
        return true;
    if (!next)
        return true;
    switch (typeOf(next)) {
    case 6: {
        const int v = next->GetValAccessorio(26);
        const QString text = valueText(next, 26);
        // Besides the two known values, a value whose text starts with > or = blocks as well, so
        // values are also judged by how their text is written.
        if (v == 61 || v == 62 || text.startsWith(QLatin1Char('>')) || text.startsWith(QLatin1Char('=')))
            return true;
        break;
    }
    case 7:
    case 8:
    case 15:
    case 31:
    case kTypeEmpty:
    case 22:
        return true;
    case 23:
        if (next->GetValAccessorio(121) != 316)
            return true;
        break;
    default:
        break;
    }
    // Whatever follows, a balancing plenum needs a fan before it; a section type not listed above
    // does not block by itself.
    return !isFan(prev);
}

// The fan this plenum balances, or null. It applies the same neighbour rules as GetLunghezza but
// does not look at the drive, so a fan can be returned even where the length comes out as 0.
CBaseSect *CPlenum::BalancingFan()
{
    if (m_nTipoPlenum != KindBalancing || !IsCalcolata())
        return nullptr;
    CBaseSect *prev = PrevSkipJunction();
    if (!isFan(prev))
        return nullptr;
    if (!AtSupplyStart() && !AtReturnStart() && BalancingBlockedByNeighbours(prev, NextSkipJunction()))
        return nullptr;
    return prev;
}

// ---- length -----------------------------------------------------------------------

int CPlenum::GridWidthForFanSize(int fanSize)
{
    struct Row {
        int size;
        int width;
    };
    static constexpr Row table[] = {{160, 265}, {180, 289}, {200, 316}, {225, 348}, {250, 382}, {280, 421},
                                    {315, 464}, {355, 513}, {400, 567}, {450, 629}, {500, 698}, {560, 775},
                                    {630, 861}, {710, 958}, {800, 1067}, {900, 1190}, {1000, 1327}};
    // Exact sizes only, without interpolation: 400 gives 567, while 410 gives 0, which callers use
    // as no grid.
    for (const Row &r : table)
        if (r.size == fanSize)
            return r.width;
    return 0;
}

// Works in bands, unlike the width table, and the gaps between bands give 0: 200 gives 200, 210
// gives 0, 225 gives 250. Each size in the width table falls inside a band, so a size added there
// needs a band here too.
int CPlenum::GridDepthForFanSize(int fanSize)
{
    if (fanSize >= 160 && fanSize <= 200)
        return 200;
    if (fanSize >= 225 && fanSize <= 400)
        return 250;
    if (fanSize >= 450 && fanSize <= 500)
        return 300;
    if (fanSize >= 560 && fanSize <= 630)
        return 400;
    if (fanSize >= 710 && fanSize <= 800)
        return 500;
    if (fanSize >= 900 && fanSize <= 1000)
        return 650;
    return 0;
}

// Returns -1 when the fan has no geometry or there is no offer, which callers take as no result.
// With force the length accessory is first switched to LengthStored, so later queries of an empty
// plenum use the stored length and do not come back here.
int CPlenum::CalcEquilLength(CBaseSect *fan, bool force)
{
    const qv::FanGeometry *geometry = fanGeometry(fan);
    if (!geometry || !m_pOffer)
        return -1;
    if (force) {
        SetValAccessorio(AccLength, LengthStored);
        UpdateAllViews();
    }
    const double outlet = std::max(geometry->OutletWidth(), geometry->OutletHeight());
    // Half of the height left over beside the larger outlet side, times the square root of two.
    // With a net height of 1200 and an outlet of 500 by 400: (1200 - 500) * 0.5 * 1.4142 = 494.97.
    // EquilLengthFor turns this into a multiple of the formula result.
    const double x = (m_pOffer->GetNetAltezzaAt(m_nPosizione) - outlet) * 0.5 * 1.4142;
    const double g = m_pOffer->EvaluateFormula(QStringLiteral("@LENMOD@"), nullptr);
    return EquilLengthFor(x, g);
}

int CPlenum::EquilLengthFor(double x, double g)
{
    double factor = 1.5;
    // The tests run from the largest limit to the smallest and the last match wins, so their order
    // must stay. For x = 494.97 the factor goes from 1.5 to 1.25 and then 1.0; with g = 600 the
    // length is 600. For x = 300 it goes on to 0.5 and gives 300. A value equal to a limit takes
    // the smaller factor.
    if (x <= 825)
        factor = 1.25;
    if (x <= 660)
        factor = 1.0;
    if (x <= 330)
        factor = 0.5;
    if (x <= 165)
        factor = 0.25;
    return int(g * factor);
}

// Adapts the length of an empty plenum to a fan that follows it, directly or behind one junction.
// Without such a fan len comes back unchanged, including -1 for an unknown length.
int CPlenum::EmptyLength(int len)
{
    CBaseSect *next = NextSkipJunction();
    if (!isFan(next))
        return len;
    const qv::FanGeometry *geometry = fanGeometry(next);
    if (fanArrangement(next) == 3) {
        if (!geometry || geometry->FanSize() <= 0)
            return len;
        // The shortest offered length above half the fan size (300 at least).
        const double half = geometry->FanSize() / 2.0;
        int chosenValue = -1;
        int chosenLength = INT_MAX;
        for (auto it = m_mapValAccessori.constBegin(); it != m_mapValAccessori.constEnd(); ++it) {
            if (it->accessory != AccLength || !it->offered)
                continue;
            const int l = int(it->val1);
            // For fan size 710 half is 355, so with 300, 550 and 700 on offer the choice is 550.
            // For size 400 half is 200, and the lower limit of 300 decides instead.
            if (l < 300 || l <= half || l >= chosenLength)
                continue;
            chosenLength = l;
            chosenValue = it->value;
        }
        // A longer length already chosen is kept; the fan sets a minimum, not a fixed value. An
        // unknown length of -1 is never longer, so it is replaced by the choice.
        if (chosenValue < 0 || len > chosenLength)
            return len;
        // Written (and the views told) only when the choice changes: every
        // length query passes here, and a refresh that asks the length again
        // must not start another refresh.
        if (GetValAccessorio(AccLength) != chosenValue) {
            SetValAccessorio(AccLength, chosenValue);
            UpdateAllViews();
        }
        return chosenLength;
    }
    // For the other arrangements the length is computed only when the outlet faces this plenum and
    // accessory 51 is not at 507.
    if (next->GetValAccessorio(51) != 507 && geometry && geometry->OutletFacesUpstream())
        return CalcEquilLength(next, true);
    return len;
}

// Order of the rules: the neighbours or the accessory give a length, the door module may raise it,
// and a forced length overrides both. In CAD mode the stored length is returned without
// recomputing anything.
int CPlenum::GetLunghezza()
{
    qv::UnitAccess *unit = Unit();
    if (unit && unit->IsCadMode())
        return m_nLunghezza;
    if (!IsCalcolata())
        return -1;
    m_bRegolaLunghezza = 0;

    int len = 0;
    if (m_nTipoPlenum == KindBalancing) {
        // The results of an earlier query are cleared because the neighbours may have changed
        // since. A plenum that its neighbours block leaves this branch with length 0 and no
        // template.
        m_dLunghezzaAggiunta = 0.0;
        m_nLunghezza = 0;
        m_strTemplate.clear();
        CBaseSect *prev = PrevSkipJunction();
        const bool exempt = AtSupplyStart() || AtReturnStart();
        if ((exempt || !BalancingBlockedByNeighbours(prev, NextSkipJunction())) && isFan(prev)) {
            m_dLunghezzaAggiunta = m_nLunghezzaAggiunta;
            // Makes GetDoorPosition compute the door from the module start instead of returning
            // the remembered offset.
            m_bFlagPlenum = 1;
            const int drive = prev->GetValAccessorio(52);
            // With any other value of accessory 52 the length stays 0 at this step, although the
            // fan and its neighbours are accepted.
            if (drive == 176 || drive == 148) {
                len = LengthOfValue(GetValAccessorio(AccLength));
                // The computed length replaces the accessory's only if the option is on, the
                // accessory is at LengthStored, its length is under 1250 and the fan is already
                // calculated. A result of -1 falls through to the base class length.
                if (GetOptionValue(QStringLiteral("CHECKLENEQUIL")) > 0 && len < 1250
                    && GetValAccessorio(AccLength) == LengthStored && prev->IsCalcolata())
                    len = CalcEquilLength(prev, false);
                if (len < 0)
                    len = CBaseSect::GetLunghezza();
                m_strTemplate = QStringLiteral("plenum.ogl");
            }
        }
        // Right before a joining section of type 8 the computed length is taken whatever the drive
        // is. It overrides the step above, except that -1 leaves len alone; 0 is accepted but sets
        // no template.
        if (AtReturnStart() && m_pOffer && typeOf(m_pOffer->GetSezione(m_pOffer->PosRipresa)) == 8 && isFan(prev)
            && GetOptionValue(QStringLiteral("CHECKLENEQUIL")) > 0 && GetValAccessorio(AccLength) == LengthStored) {
            const int equil = CalcEquilLength(prev, false);
            if (equil >= 0)
                len = equil;
            if (equil > 0)
                m_strTemplate = QStringLiteral("plenum.ogl");
        }
    } else {
        if (GetValAccessorio(AccLength) == LengthStored) {
            // The stored length is taken as it is and EmptyLength is skipped, so the following fan
            // no longer changes it.
            len = m_nLunghezza;
        } else {
            len = EmptyLength(LengthOfValue(GetValAccessorio(AccLength)));
            if (len < 0)
                len = CBaseSect::GetLunghezza();
        }
    }
    // Must be written before IsIspezione is asked: that method compares m_nLunghezza with the
    // profile offset, and the balancing branch has set the field to 0 by now.
    m_nLunghezza = len;

    // An inspection section is at least as long as its door module (the door
    // and the profiles its neighbours leave beside it).
    if (IsIspezione(1)) {
        const double extra = ProfileExtraHeight();
        qv::UnitExtras *ex = qv::unitExtrasOf(this);
        const int door = ex ? ex->GetLenPorta1() : 0;
        // With a length of 300, 40 lost on each side and a door of 250, 220 is left, which is too
        // short, so the standard door length is used. Without unit extras both the loss and the
        // door are 0, and a length of 0 or more passes.
        if (len - 2 * extra < door)
            len = int(CBaseSectGrid::GetParametro(QStringLiteral("LENPORTINASTD")));
    }
    // The value -1 stands for no forced length, so a forced length of 0 does take effect.
    if (m_nLunghezzaForzata != -1)
        len = m_nLunghezzaForzata;
    m_nLunghezza = len;
    return len;
}

// An upright return plenum of a split unit spans two heights: a base height of 900 gives 1800.
// GetMonoblocco and GetOuterHeight work with this doubled value.
int CPlenum::GetAltezza()
{
    const int h = CBaseSect::GetAltezza();
    if (m_nTipoPlenum == KindEmpty && GetValAccessorio(AccUpright) == 843 && m_pOffer && m_pOffer->m_bSplit)
        return 2 * h;
    return h;
}

void CPlenum::CalcLunghezza(int sizeKey)
{
    // Repeating the same size key on a calculated section does nothing. The key is stored only
    // after the base calculation has run.
    if (sizeKey == m_nChiaveMisura && IsCalcolata())
        return;
    CBaseSect::CalcLunghezza(sizeKey);
    m_nChiaveMisura = sizeKey;
    qv::UnitAccess *unit = Unit();
    if (unit && unit->GetSerieMac() == 9)
        m_nChiaveDP = 16;
}

double CPlenum::GetPerditaCarico(int)
{
    // For series 10 both kinds use the same term 210; for series other than 9 and 10, or without a
    // unit, the drop is 0.
    qv::UnitAccess *unit = Unit();
    if (unit && unit->GetSerieMac() == 10)
        return std::round(unit->CalcTempo(210, -1));
    // A Pradel unit's sections take their drops from the unit's series terms,
    // one per section type code.
    if (unit && unit->GetSerieMac() == 9)
        return std::round(unit->CalcTempo(m_nTipo, -1));
    return 0.0;
}

// ---- inspection and doors ---------------------------------------------------------

bool CPlenum::PassIspezione(bool flag) { return flag; }

// Tells whether the plenum serves as an inspection, and sets m_nTipoPorta on the way. The door
// type can be 257 even when the answer is false, because accessory value 897 sets it before the
// position is checked.
bool CPlenum::IsIspezione(int)
{
    m_nTipoPorta = GetValAccessorio(AccAccessDoor) == 897 ? 257 : 0;
    if (!m_pOffer)
        return PassIspezione(false);
    const COffer &o = *m_pOffer;
    const bool uprightReturn = GetValAccessorio(AccUpright) == 843 && o.m_bSplit;
    if (IsRowStart() && !uprightReturn)
        return PassIspezione(false);
    // The stored length: the length rule asks this operation itself.
    const bool lastBeforeJoin = o.m_bLivelloSuperiore && !m_bSopra && o.PosRipresa > 0 && m_nPosizione == o.PosRipresa;
    // A plenum no longer than the profile offset has no room for a door; the last lower section
    // before the join of a two-level unit is let through all the same.
    if (m_nLunghezza <= o.GetProfileOffset() && !lastBeforeJoin)
        return PassIspezione(false);

    CBaseSect *prev = Before(1);
    CBaseSect *next = NextSkipJunction();
    const bool prevFan3 = isFan(prev) && fanArrangement(prev) == 3;
    const bool beforeSupply = o.PosRipresa >= 0 && m_nPosizione - 1 < o.PosRipresa;
    // Three ways to qualify: the next section has mark 2 and no arrangement 3 fan stands directly
    // before; a plain section directly before has mark 3; or, ahead of the joining position, a
    // plain next section has mark 2, even after an arrangement 3 fan. A junction is skipped
    // towards the next section but not towards the previous one.
    if ((!prevFan3 && next && inspectionMark(next) == 2)
        || (prev && prev->IsPlainSection() && inspectionMark(prev) == 3)
        || (beforeSupply && next && next->IsPlainSection() && inspectionMark(next) == 2)) {
        m_nTipoPorta = 257;
        return PassIspezione(true);
    }
    return PassIspezione(false);
}

double CPlenum::GetInspectionLength(int value)
{
    if (m_nTipoPlenum == KindBalancing || value == 0)
        return 0.0;
    double len = GetLunghezza();
    qv::UnitAccess *unit = Unit();
    // The last section of a module also covers the profiles at both ends: 550 with an offset of 40
    // gives 630. The clamp below turns the -1 of an uncalculated section into 0.
    if (unit && IsModuleLast())
        len += 2.0 * unit->GetProfileOffset();
    return std::max(0.0, len);
}

double CPlenum::GetDoorPosition(svilPann &)
{
    qv::UnitAccess *unit = Unit();
    const double profile = unit ? unit->GetProfileOffset() : 0.0;
    if (!m_bFlagPlenum)
        return profile + m_dOffsetPorta;
    const double extra = ProfileExtraHeight();
    const double minPanel = GetPannelloMinimo();
    // With profile 50, module start 600, smallest panel 100 and extra 20, where both conditions
    // below hold, x is 50 + 600 + 100 + 20 + 20 = 790. The remembered offset is then 740, to which
    // a later call without the flag adds the profile again.
    double x = profile + m_dInizioModulo + minPanel;
    if (!IsModuleFirst() && GetOmega(1) != 0)
        x += extra;
    if (minPanel > 0)
        x += extra;
    m_dOffsetPorta = x - profile;
    return x;
}

bool CPlenum::HasSpecialDoor(int) { return GetValAccessorio(AccAccessDoor) == 897; }
bool CPlenum::HasDoorOptionA(int) { return GetValAccessorio(AccDoor) == 419; }

// Returns 2 for construction type 1 and 0 for an empty plenum directly after the split that is
// taller than the offer's m_altMonoblocco; otherwise 1. GetOuterHeight takes the offer's outer
// height on 0, and DrawPicture tells 1 from the rest.
int CPlenum::GetMonoblocco()
{
    qv::UnitAccess *unit = Unit();
    if (unit && unit->GetTipoCostruzione() == 1)
        return 2;
    if (m_nTipoPlenum == KindEmpty && m_pOffer && m_pOffer->m_posSplit >= 0
        && m_nPosizione == m_pOffer->m_posSplit + 1 && GetAltezza() > m_pOffer->m_altMonoblocco)
        return 0;
    return 1;
}

double CPlenum::GetOuterHeight()
{
    if (m_nTipoPlenum == KindBalancing || GetMonoblocco() != 0)
        return GetAltezza();
    return m_pOffer ? m_pOffer->GetOuterAltezzaAt(99) : 0.0;
}

bool CPlenum::IsPlainSection()
{
    // After an arrangement 3 fan a balancing plenum counts as plain, which lets a neighbour's
    // IsIspezione take its inspection mark into account.
    if (m_nTipoPlenum == KindBalancing) {
        CBaseSect *prev = PrevSkipJunction();
        if (isFan(prev) && fanArrangement(prev) == 3)
            return true;
    }
    return CBaseSectGrid::IsPlainSection();
}

bool CPlenum::IsModuleEnd(double accumulatedLength, int count)
{
    qv::UnitAccess *unit = Unit();
    const int len = GetLunghezza();
    CBaseSect *next = After(1);
    const bool nextOpen = next && typeOf(next) != kTypeJunction;
    const double maxLen = unit ? unit->GetMaxLenModulo() : 0.0;
    // A balancing plenum closes a module only with more than four sections counted: past the
    // maximum length, a count of 4 goes on and 5 ends it. In both special cases a section that is
    // not a junction must follow, so a module is not closed ahead of a junction or at the end of
    // the row.
    if (m_nTipo == kTypeBalancing && len > 0)
        return accumulatedLength > maxLen && count > 4 && nextOpen;
    if (len <= 0)
        return nextOpen && accumulatedLength > maxLen;
    return CBaseSectGrid::IsModuleEnd(accumulatedLength, count);
}

// ---- casing parts -----------------------------------------------------------------

void CPlenum::LoadParti(infoPannelliSezione &module)
{
    if (!IsCalcolata())
        return;
    // The section's start in its module; the base-frame pieces of an upright
    // return plenum join with the casing computation.
    m_dInizioModulo = module.lunghezza;
    CBaseSectGrid::LoadParti(module);
}

void CPlenum::CalcFlangeConn(infoPannelliSezione &module)
{
    if (IsIspezione(1)) {
        qv::UnitAccess *unit = Unit();
        const int face = unit && unit->GetInspectionSide() == 1 ? 3 : 1;
        // The door panel starts at the offset LoadParti recorded, so a stale m_dInizioModulo would
        // misplace it.
        CalcDoorPanel(module, m_dInizioModulo, GetLunghezza(), face, 0);
    }
    CBaseSectGrid::CalcFlangeConn(module);
    if (GetValAccessorio(AccDripTrays) == 890)
        DrawBacinelle(module, GetLenBacinella(), this);
}

double CPlenum::GetLenBacinella() { return double(GetLunghezza()); }

// ---- prices -----------------------------------------------------------------------

void CPlenum::CalcPrezzo()
{
    // Emptied first, so that repeated calculations do not pile up lines. FillOfferText later
    // prints the first line's amount.
    m_aPrezzi.clear();
    CalcCarpenteria();
    priceInfo line;
    line.qta = 1.0;
    line.prezzo = CalcPrezzoLamiere(0);
    m_aPrezzi.append(line);
    m_dPesoLamiere = 0.0;
}

QString CPlenum::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    if (priceCode.compare(QLatin1String("@PRICEGSMM@"), Qt::CaseInsensitive) != 0)
        return CBaseSectGrid::GetCodicePrezzo(text, priceCode);
    const char *format = nullptr;
    // The length value picks the name and the machine id is appended: value 654 on machine 12
    // gives PLENUM55012. Values not listed give an empty code, and without a unit the id is 0.
    switch (GetValAccessorio(AccLength)) {
    case 450: format = "PLENUM1250%d"; break;
    case 652: format = "PLENUM300%d"; break;
    case 653: format = "PLENUM1000%d"; break;
    case 654: format = "PLENUM550%d"; break;
    case 655: format = "PLENUM700%d"; break;
    case 883: format = "PLENUM1300%d"; break;
    default: break;
    }
    qv::UnitAccess *unit = Unit();
    text = format ? QString::asprintf(format, unit ? unit->GetIdMacchina() : 0) : QString();
    return text;
}

void CPlenum::OnAccessorioChanged(int accessoryId, int valueId)
{
    // Marked as changed; the unit is recalculated as for any section, since
    // the length accessory changes the unit's length.
    m_bModificata = 1;
    CBaseSectGrid::OnAccessorioChanged(accessoryId, valueId);
}

// ---- formula parameters -----------------------------------------------------------

double CPlenum::GetParametro(const QString &name)
{
    const QString key = name.toUpper();
    const auto is = [&key](const char *n) { return key == QLatin1String(n); };
    if (is("TIPOSEZ"))
        return m_nTipoPlenum;
    if (is("PLENUM_EQU"))
        return m_nTipoPlenum == KindEmpty && m_bEquilibratura ? 1 : 0;
    if (is("HRETE") || is("LRETE") || is("MQEQUI")) {
        // The PLENUM_EQU parameter decides on which side the fan is looked for: after an empty
        // plenum that balances, before it otherwise.
        const bool after = GetParametro(QStringLiteral("PLENUM_EQU")) == 1;
        CBaseSect *fan = after ? NextSkipJunction() : PrevSkipJunction();
        double hrete = 0.0;
        // Arrangement 3 fans have no grid width, so HRETE is 0 for them, while LRETE below still
        // depends only on there being a fan and an offer.
        if (isFan(fan) && fanArrangement(fan) != 3) {
            const qv::FanGeometry *geometry = fanGeometry(fan);
            hrete = geometry ? GridWidthForFanSize(geometry->FanSize()) : 0.0;
        }
        if (is("HRETE"))
            return hrete;
        const double lrete = isFan(fan) && m_pOffer ? m_pOffer->GetOuterAltezzaAt(m_nPosizione) - 100.0 : 0.0;
        if (is("LRETE"))
            return lrete;
        qv::UnitExtras *ex = qv::unitExtrasOf(this);
        const int material = ex && ex->GetPanelMaterial() == 1 ? 1 : 3;
        const double s = ex ? ex->GetLamieraValue3(1.5, material) : 0.0;
        // Sheet area from mm to square metres, with the folds added and the sheet thickness taken
        // off. Fan size 400 gives a width of 567; with a length of 1000 and s = 1.5 this is (667 -
        // 6) * (1060 - 3) / 1000000 = 0.699.
        return (hrete + 30 + 20 + 30 + 20 - 4 * s) * (lrete + 30 + 30 - 2 * s) / 1000000.0;
    }
    if (is("PROFRETE")) {
        const qv::FanGeometry *geometry = fanGeometry(PrevSkipJunction());
        return geometry ? GridDepthForFanSize(geometry->FanSize()) : 0.0;
    }
    if (is("MQRETE")) {
        qv::UnitAccess *unit = Unit();
        const double w = unit ? unit->GetBaseAt(m_nPosizione) : 0.0;
        const double h = unit ? unit->GetAltezzaAt(m_nPosizione) : 0.0;
        return ((w - 10) / 1000.0) * ((h - 10) / 1000.0);
    }
    if (is("QTAPZBACINELLA")) {
        const double fold = CBaseSectGrid::GetParametro(QStringLiteral("PIEGA"));
        const double width = m_pOffer ? m_pOffer->GetBaseAt(99) : 0.0;
        // A second piece is needed once the unfolded width passes 4000. With a fold of 20 the sum
        // is width + 31, so 3969 gives exactly 4000 and one piece, and 3970 gives two.
        return width - 5 - 2 * fold + 76 > 4000 ? 2 : 1;
    }
    return CBaseSectGrid::GetParametro(name);
}

// ---- pictures ---------------------------------------------------------------------

QString CPlenum::EmptyPictureName()
{
    int length = 250;
    // The number in the file name is that of the picture, not the real length: value 654 has 550
    // in its price code but uses the 500 picture. Values not listed use 250.
    switch (GetValAccessorio(AccLength)) {
    case 894: length = 150; break;
    case 895: length = 200; break;
    case 446: case 652: case 656: case 811: length = 250; break;
    case 447: case 654: length = 500; break;
    case 448: case 655: length = 750; break;
    case 449: case 653: length = 1000; break;
    case 450: case 883: length = 1250; break;
    default: break;
    }
    // The split position is 1-based, like the section's own position.
    const bool splitBefore = m_pOffer && m_pOffer->m_posSplit >= 0 && m_pOffer->m_posSplit < m_nPosizione;
    const bool upright = splitBefore || GetValAccessorio(AccUpright) == 844;
    // Value 655 behind the split gives vuota750vert.emf; ahead of it, without accessory value 844,
    // vuota750.emf.
    return QStringLiteral("vuota%1%2.emf").arg(length).arg(upright ? QStringLiteral("vert") : QString());
}

int CPlenum::DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    m_bImmagineVentilatore = 1;
    // The series of the picture unit, when there is one, takes precedence over the series of the
    // section's own unit.
    const int serie = m_pPictureUnit ? m_pPictureUnit->serie : (Unit() ? Unit()->GetSerieMac() : 0);
    if (m_nTipoPlenum == KindBalancing) {
        if (serie == 9 || serie == 10)
            return CBaseSectGrid::DrawPicture(dc, left, top, right, bottom, draw);
        m_dLunghezzaAggiunta = 0.0;
        QString name;
        // GetLunghezza comes first because it refreshes the state; with no positive length the fan
        // is not looked for, and only the rotated opening picture remains possible.
        CBaseSect *fan = GetLunghezza() > 0 ? BalancingFan() : nullptr;
        if (fan) {
            m_dLunghezzaAggiunta = m_nLunghezzaAggiunta;
            const int drive = fan->GetValAccessorio(52);
            if (drive == 176)
                name = QStringLiteral("equilVent1.emf");
            else if (drive == 148)
                name = QStringLiteral("equilVent2.emf");
            else if (m_pOffer && !m_pOffer->m_bSplit && m_pOffer->m_posSplit >= 0
                     && m_pOffer->m_posSplit < m_nPosizione)
                name = QStringLiteral("equilVent1Vert.emf");
            else
                m_bImmagineVentilatore = 0;
        } else if (m_pOffer && m_pOffer->Verticale && m_bRipresa) {
            name = QStringLiteral("apreRot.emf");
        }
        if (name.isEmpty()) {
            // Nothing to draw: a rectangle of zero width is stored, so the section takes no room
            // in the picture, and 0 is returned.
            m_rcPicture = QRect(left, top, 0, bottom - top);
            return 0;
        }
        m_szEmf = name;
        return CBaseSectGrid::DrawPicture(dc, left, top, right, bottom, draw);
    }
    if (serie != 9)
        m_szEmf = GetValAccessorio(AccUpright) == 843
                      ? (GetMonoblocco() == 1 ? QStringLiteral("vuotaripresadx.emf") : QStringLiteral("vuotaripresadx2.emf"))
                      : EmptyPictureName();
    return CBaseSectGrid::DrawPicture(dc, left, top, right, bottom, draw);
}

// ---- codes, reports, drawings -----------------------------------------------------

QString CPlenum::GetSiglaSezione(QString &text, double v1, double v2, double v3, double &inOut1, double &inOut2)
{
    // The base call still runs because it receives the two in-out values; only its text is
    // replaced, by nothing for a balancing plenum and by PAS-1 for an empty one.
    CBaseSectGrid::GetSiglaSezione(text, v1, v2, v3, inOut1, inOut2);
    if (m_nTipo == kTypeBalancing)
        text.clear();
    else if (m_nTipo == kTypeEmpty)
        text = QString::asprintf("PAS-%d", 1);
    return text;
}

bool CPlenum::LoadReportTemplate(int v1, int v2)
{
    QString block;
    GetDwgBlockName(block, 0);
    // A section without a drawing block and without a positive length gets no report, which keeps
    // a blocked balancing plenum out of it.
    if (!block.isEmpty() || GetLunghezza() > 0)
        return CBaseSectGrid::LoadReportTemplate(v1, v2);
    return false;
}

void CPlenum::AddReportPage(qv::Printout *printout)
{
    // The base class handles a missing printout too, so this test must come before the printout is
    // used below.
    if (!printout || m_grigliaReport.isEmpty() || PrintsValues(m_grigliaReport) || m_nNumero <= 0) {
        CBaseSectGrid::AddReportPage(printout);
        return;
    }
    OnBeforeReport();
    // The rows are added to the page count before the grid is appended.
    printout->RowsOnPage() += GetReportRows();
    printout->AppendGrid(m_grigliaReport, GetOptionValue(QStringLiteral("CHECKPAGEBREAK")) != 1.0, 0, true, 0);
}

void CPlenum::GetDescrizione(QStringList &lines)
{
    CBaseSectGrid::GetDescrizione(lines);
    // The calculated test is needed as well, since an uncalculated section reports -1, which is
    // not 0.
    if (IsCalcolata() && GetLunghezza() != 0)
        lines.append(PrintLanguage().GetText(102320));
}

void CPlenum::GetReportVar(int id, QString &text)
{
    // A single space is the default answer: an index that is not found, or a case whose condition
    // fails, leaves it in place.
    text = QStringLiteral(" ");
    LookupIndex(QStringLiteral("PLENUM"), id);
    if (id == -1)
        return;
    CLanguage &print = PrintLanguage();
    switch (id) {
    case 1:
        text = print.GetText(3200045);
        return;
    case 2:
        if (m_nTipoPlenum == KindEmpty && GetValAccessorio(AccDoorExecution) != 415) {
            const int v = GetValAccessorio(AccDoorExecution);
            // Here any value other than 415, 417 and 837 gets text 12103, and only for the empty
            // kind. Case 111 uses the same texts for both kinds but gives 12103 for 838 alone.
            text = print.GetText(v == 417 ? 12101 : v == 837 ? 12102 : 12103);
        }
        return;
    case 3:
        if (GetValAccessorio(AccDoor) == 419)
            text = print.GetText(12030);
        return;
    case 4:
        if (GetValAccessorio(AccDripTrays) == 890)
            text = print.GetText(12951);
        return;
    case 5:
        if (GetValAccessorio(AccAccessDoor) == 897)
            text = print.GetText(12959);
        return;
    case 111: {
        const int v = GetValAccessorio(AccDoorExecution);
        if (v == 417)
            text = print.GetText(12101);
        else if (v == 837)
            text = print.GetText(12102);
        else if (v == 838)
            text = print.GetText(12103);
        return;
    }
    default:
        CBaseSectGrid::GetReportVar(id, text);
        return;
    }
}

void CPlenum::FillOfferText(QString &text)
{
    FillPriceText(text, 0);
    if (!m_pOffer || !m_pOffer->m_bStampaMqCarpenteria)
        return;
    // One more row: the sheet-metal area and the amount of the first price line.
    const QString label =
        QString::asprintf("%s mq %.2f", PrintLanguage().GetText(356058).toUtf8().constData(), CalcCarpenteria());
    qv::UnitAccess *unit = Unit();
    const QString symbol = unit ? unit->GetCurrencySymbol() : QString();
    const Currency first = m_aPrezzi.isEmpty() ? Currency() : m_aPrezzi.first().prezzo;
    // Ends an unfinished last line first, so the added row starts on a line of its own.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    text += label + QLatin1Char('\t') + FormatCurrencyWithSymbol(symbol, first) + QLatin1Char('\n');
}

void CPlenum::DrawCadDetails(int view, qv::CadGraphics *graphics, int flag)
{
    CBaseSectGrid::DrawCadDetails(view, graphics, flag);
}

void CPlenum::DrawCadExtra(int view, qv::CadGraphics *graphics, int flag) { DrawCadDetails(view, graphics, flag); }
