// The mixing box: construction with its partners, the partner links, the
// branch flows and the fixed damper sizes, the damper layout, the pressure
// drop, the links with the unit and the box's rows in the offer database.

#include "sections/mixing/CamereMiscela.h"
#include "core/DbFailure.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectDampersUnit.h"
#include "sections/framework/SectUnit.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace {

// Options are read by name at each call, so a changed option takes effect at the next calculation
// without rebuilding the box.
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
QString ui(int id) { return InterfaceLanguage().GetText(id); }

} // namespace

// ---- construction ---------------------------------------------------------------

CCamereMiscela::CCamereMiscela(int type, bool partners) : CBaseSectGrid(type)
{
    m_nTipo = type;
    m_bModificata = 0;
    m_nFattoreLarghezza = 20;
    m_latoSerranda = 1;
    // Kinds 6, 7 and 8 have a text; any other code gives 0 and skips the caption, template and
    // picture below. The partner made with code 28 goes that way.
    const int textId = type == 6 ? 10250 : type == 7 ? 10260 : type == 8 ? 10270 : 0;
    if (textId) {
        m_nIdDescr = textId;
        m_nIdCaption = textId;
        m_strDescr = ui(textId);
        SetCaptionText(m_strDescr);
        m_strTemplate = type == 6 ? QStringLiteral("CamereMiscela1.ogl")
                        : type == 7 ? QStringLiteral("CamereMiscela2.ogl")
                                    : QStringLiteral("CamereMiscela.ogl");
        m_strTemplateCom = QStringLiteral("ComSerrande.ogl");
        m_szEmf = type == 6 ? QStringLiteral("1serr.emf") : type == 7 ? QStringLiteral("2serr.emf") : QStringLiteral("3serr.emf");
    }
    // Partners are made with this flag off. Without the stop, a kind 8 box, which makes a kind 8
    // partner, would construct boxes without end.
    if (!partners)
        return;
    // A two-damper box holds one partner, itself of kind 8. Such a partner has no partners of its
    // own, so kind 8 branches have to test the partner pointers or m_pOwner before they treat an
    // object as a whole box.
    if (type == 7) {
        m_pPartner1 = std::make_unique<CCamereMiscela>(8, false);
        m_pPartner1->m_strDescr = ui(10260);
        m_pPartner1->m_pOwner = this;
        m_pPartner1->m_latoSerranda = 2;
    } else if (type == 8) {
        // Code 28 keeps the first partner out of every branch written for kinds 6, 7 and 8; its
        // damper is handled from the owning box. In the flow code it carries the recirculated air,
        // and the second partner the outdoor air.
        m_pPartner1 = std::make_unique<CCamereMiscela>(28, false);
        m_pPartner1->m_strDescr = ui(10260) + ui(10270);
        m_pPartner1->m_latoSerranda = 2;
        m_pPartner1->m_pOwner = this;
        m_pPartner2 = std::make_unique<CCamereMiscela>(8, false);
        m_pPartner2->m_strDescr = ui(10270);
        m_pPartner2->m_latoSerranda = 3;
        m_pPartner2->m_pOwner = this;
    }
    for (CCamereMiscela *p : {m_pPartner1.get(), m_pPartner2.get()})
        if (p)
            p->m_nInMulti = 1;
}

CCamereMiscela::~CCamereMiscela() = default;

// Index 0 gives the first partner and 1 the second. A partner this kind does not have, or any
// other index, gives null. The box keeps ownership.
CBaseSect *CCamereMiscela::DamperPart(int index) const
{
    return index == 0 ? m_pPartner1.get() : index == 1 ? m_pPartner2.get() : nullptr;
}

// Partners hold copies of the box's unit pointers, position and size key, so a copy goes stale as
// soon as the box's value changes. The methods that calculate with partners therefore call this
// first; repeating it does no harm.
void CCamereMiscela::LinkPartners()
{
    for (CCamereMiscela *p : {m_pPartner1.get(), m_pPartner2.get()}) {
        if (!p)
            continue;
        p->m_pOffer = m_pOffer;
        p->m_pUnitAccess = m_pUnitAccess;
        p->m_nPosizione = m_nPosizione;
        p->m_nChiaveMisura = m_nChiaveMisura;
    }
}

void CCamereMiscela::SetPosizione(int position)
{
    // The base class runs first, so that the partners copy the new position and not the old one.
    CBaseSectGrid::SetPosizione(position);
    LinkPartners();
}

// True for a partner, which knows its box through m_pOwner; false for the box itself.
bool CCamereMiscela::HasLinkedSection() { return m_pOwner != nullptr; }

int CCamereMiscela::GetOmega(int) { return 0; }

// Applies to kind 8 alone, and not to a section whose accessory 45 has value 307. The answer is
// then yes unless the unit reports a section on top; a unit without damper access also counts as
// yes.
bool CCamereMiscela::IsLinkedTo(CBaseSect *section)
{
    if (!section || section == this || m_nTipo != 8 || section->GetValAccessorio(45) == 307)
        return false;
    qv::DamperUnitAccess *d = qv::damperAccess(Unit());
    return !(d && d->IsSezioneOnTop());
}

// Gives the second partner for a three-damper box, otherwise the first. A kind 6 box has neither
// and gets null.
CCamereMiscela *CCamereMiscela::partnerOfKind() const
{
    return m_nTipo == 8 && m_pPartner2 ? m_pPartner2.get() : m_pPartner1.get();
}

// Besides real positions, the callers pass 99 for the unit's supply flow and -1 for its return
// flow. Without a unit the flow is 0, which they treat as not known.
double CCamereMiscela::flowAt(int position) const
{
    COffer *u = m_pOffer;
    return u ? double(u->GetPortataAt(position)) : 0.0;
}

// ---- flows and fixed damper sizes ----------------------------------------------------

void CCamereMiscela::CalcLunghezza(int sizeKey)
{
    LinkPartners();
    const int oldKey = m_nChiaveMisura;
    // A new size key or a pending reload makes every flow be taken afresh; otherwise flows that
    // are already set are left alone.
    const bool again = sizeKey != oldKey || m_bRicarica;
    const int pos = m_nPosizione;
    const auto setFlow = [](CCamereMiscela *s, double q) {
        // The actual flow, the sizing flow and the damper's own flow start out equal; the sizing
        // flow can later be given a value of its own.
        s->m_portata = s->m_portataDim = q;
        s->m_serranda.portata = q;
    };
    double exhaust = 0.0, recirculated = 0.0, outdoor = 0.0;
    // Serves here as a test that the box is a complete three-damper box in a unit with supply
    // flow; the three results are not used, as TakeThreeDamperFlows works them out again.
    if (ThreeDamperFlows(exhaust, recirculated, outdoor)) {
        // The three dampers always carry the unit's design mixing; a new
        // size sizes them on those flows again.
        if (again)
            for (CCamereMiscela *s : {this, m_pPartner1.get(), m_pPartner2.get()})
                s->m_portataDim = 0.0;
        // A sizing flow of 0 cannot pass for a typed one in there, so after the reset above all
        // three dampers are sized on their new flows.
        TakeThreeDamperFlows();
    } else {
        if (m_portata == 0.0 || again)
            setFlow(this, flowAt(pos));
        // Reached when the three-way split is not possible. The box then takes the return flow,
        // replacing what was set just above, and the second partner takes the flow at the box's
        // position.
        if (m_nTipo == 8 && m_pPartner2 && (m_pPartner2->m_portata == 0.0 || again)) {
            setFlow(this, flowAt(-1));
            setFlow(m_pPartner2.get(), flowAt(pos));
        }
        if (m_pPartner1 && (m_pPartner1->m_portata == 0.0 || again))
            setFlow(m_pPartner1.get(), m_nTipo == 8 ? flowAt(-1) : flowAt(pos));
    }
    m_bRicarica = false;

    // With the same size and a valid calculation the damper sizes are not read again, so what the
    // layout and the user have set stays.
    if (!(sizeKey != oldKey || !IsCalcolata()))
        return;
    CBaseSectGrid::CalcLunghezza(sizeKey);
    m_nChiaveMisura = sizeKey;
    m_lunghezzaFissa = m_nLunghezzaStd;
    // Linked a second time because the size key has just changed and the partners still hold the
    // earlier one.
    LinkPartners();

    QSqlDatabase db = qv::sectMachinesDb();
    // With no open database, or no row for this size further down, the method ends quietly and the
    // dampers keep the sizes they had.
    if (!db.isOpen())
        return;
    // The columns are read by position, not by name, so the column order of SERRANDE is part of
    // this code's contract.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM SERRANDE WHERE IDMacchina = ?")));
    q.addBindValue(sizeKey);
    if (!q.exec() || !q.next())
        return;
    // Positions count from 1 as the table's format does.
    const auto at = [&](int position) { return q.value(position - 1).toDouble(); };
    const bool fixedManual = opt("DIMSERRFISSE") == 1.0;
    // Reads one damper: height and width, pairs 1-4 from the given positions.
    const auto read = [&](CBaseSect *s, int hw, int p2, int p2fallback, int p3, int p4, bool zeroOnlyFallback) {
        for (double &v : s->m_adDimSalvate)
            v = -1.0;
        // Marks the damper as having table sizes; the pairs that follow are the sizes on offer for
        // it.
        s->m_nDimFisse = 1;
        // A size the user typed (and the box stored) stays.
        const bool typed = s->m_bDimManuali == 1 && s->m_serranda.dimB > 0 && s->m_serranda.dimH > 0;
        // The manual flag alone is not enough: with a height or width of 0 the table's size is
        // taken all the same.
        if (!typed) {
            s->m_serranda.dimH = at(hw);
            s->m_serranda.dimB = at(hw + 1);
        }
        if (fixedManual)
            s->m_bDimManuali = 1;
        s->m_serranda.numSerrande = 1;
        double *d = s->m_adDimSalvate;
        // Each pair is height, then width. The first pair is the standard size and also stands in
        // for missing third and fourth pairs.
        d[0] = at(hw), d[1] = at(hw + 1);
        d[2] = at(p2), d[3] = at(p2 + 1);
        // If either value of the second pair is not positive, the whole pair is replaced, so a
        // height and a width from different sizes are not mixed.
        if (p2fallback > 0 && (d[2] <= 0 || d[3] <= 0))
            d[2] = at(p2fallback), d[3] = at(p2fallback + 1);
        d[4] = at(p3), d[5] = at(p3 + 1);
        d[6] = at(p4), d[7] = at(p4 + 1);
        // Replaces an unusable pair with the first one. With zeroOnly a negative value is kept:
        // the pair -1 and 300 stays, while 0 and 300 is replaced. Without it both are replaced.
        const auto fallback = [&](int i, bool zeroOnly) {
            const bool bad = zeroOnly ? (d[i] == 0 || d[i + 1] == 0) : (d[i] <= 0 || d[i + 1] <= 0);
            if (bad)
                d[i] = d[0], d[i + 1] = d[1];
        };
        fallback(4, zeroOnlyFallback);
        fallback(6, false);
    };
    // First, second and third damper: kind 7 the partner, the box; kinds 6
    // and 8 the box, the first partner, the second partner.
    CBaseSect *first = m_nTipo == 7 ? static_cast<CBaseSect *>(m_pPartner1.get()) : this;
    CBaseSect *second = m_nTipo == 7 ? this : m_pPartner1.get();
    CBaseSect *third = m_nTipo == 8 ? m_pPartner2.get() : nullptr;
    // The first damper's pairs stand at positions 2, 8, 10 and 16, each followed by its width. A
    // fallback of -1 means the second pair has no substitute columns.
    if (first)
        read(first, 2, 8, -1, 10, 16, false);
    // The second damper starts at position 4. Its second pair comes from 18 and 19, or from 8 and
    // 9 if one of those is not positive.
    if ((m_nTipo == 7 || m_nTipo == 8) && second) {
        read(second, 4, 18, 8, 12, 16, false);
        // With common sizes the first damper gets the second damper's columns for pairs two and
        // three. They are copied after the fallbacks have run, so an empty column arrives here as
        // 0.
        if (first && m_pOffer && m_pOffer->m_bDimensioniComuni) {
            double *d = first->m_adDimSalvate;
            d[2] = at(18), d[3] = at(19), d[4] = at(12), d[5] = at(13);
        }
    }
    if (third) {
        read(third, 6, 20, 8, 14, 16, true);
        // For a three-damper box this comes after the second damper's copy and replaces it: the
        // first damper ends up with the third damper's pairs one to three and keeps its own
        // fourth.
        if (first && m_pOffer && m_pOffer->m_bDimensioniComuni) {
            double *d = first->m_adDimSalvate;
            d[0] = at(6), d[1] = at(7), d[2] = at(20), d[3] = at(21), d[4] = at(14), d[5] = at(15);
        }
        // A positive value at position 22 says the row has separate sizes for the middle damper.
        // They replace its first three saved pairs; the height and width already put in m_serranda
        // are not touched.
        if (at(22) > 0 && second) {
            double *d = second->m_adDimSalvate;
            d[0] = at(22), d[1] = at(23), d[2] = at(26), d[3] = at(27), d[4] = at(24), d[5] = at(25);
        }
    }
}

// Two passes are needed because the second builds on results of the first, such as the number of
// dampers and, for kind 8, the second partner's dimY, which is worked out after the box's own
// damper. A non-zero flag skips the calculation.
bool CCamereMiscela::CheckDimensioni(int flag)
{
    if (flag)
        return true;
    CalcPosizioniSerrande(false);
    CalcPosizioniSerrande(true);
    return IsCalcolata();
}

// Each damper goes through the same steps: set its default placing, let CalcDimSerrande size and
// place it, correct the position where the kind asks for it, then let CalcMixingDampers fit it to
// the panels. The corrections rely on the sizes, so the order must hold.
void CCamereMiscela::CalcPosizioniSerrande(bool secondPass)
{
    LinkPartners();
    COffer *u = m_pOffer;
    qv::DamperUnitAccess *d = qv::damperAccess(Unit());
    const bool verticale = d && d->IsVerticale();
    // Without damper access the return position is -1, and a box in the unit's row then gets side
    // 1.
    const int posRipresa = d ? d->GetPosRipresa() : -1;
    // Tells whether the box comes before the return position. With that position at 4, a box at 3
    // gives 2 < 4 and side 2, and a box at 5 gives 4 < 4, which fails, so side 1.
    const int side = (m_nPosizione - 1) < posRipresa ? 2 : 1;
    infoSerranda &own = m_serranda;

    if (m_nTipo == 6) {
        const int a26 = GetValAccessorio(26);
        // Set anew on every call, since the second pass or an earlier layout may have left other
        // values in these fields.
        own.posOrizzontale = 4;
        own.posVerticale = 1;
        if (a26 == 61)
            own.disposizione = 7;
        // The damper count is trusted from the second pass on; with more than one damper the
        // horizontal reference changes from 4 to 6.
        if (secondPass && own.numSerrande > 1) {
            own.posOrizzontale = 6;
            if (a26 == 61)
                own.posVerticale = 3;
        }
        // The last argument says whether the damper has a grille, and the one before it is true on
        // the second pass or for manual sizes.
        CalcDimSerrande(this, a26, GetValAccessorio(21), side, m_portataDim, secondPass || m_bDimManuali, GetValAccessorio(22) == 53);
        // Needs the width that CalcDimSerrande has just set, and overrides the placing chosen
        // before it. With a net base of 700 and a damper 660 wide, 40 is left, below 50, so the
        // value is 3; with a base of 900 it is 1.
        if (a26 == 61 && Unit())
            own.posVerticale = Unit()->GetNetBaseAt(m_nPosizione) - own.dimB < 50 ? 3 : 1;
        CalcMixingDampers(this, a26, secondPass);
    } else if (m_nTipo == 7 && m_pPartner1) {
        const int a26 = GetValAccessorio(26);
        own.posOrizzontale = 4;
        own.disposizione = 5;
        own.posVerticale = 1;
        if (secondPass && own.numSerrande > 1) {
            own.posOrizzontale = 6;
            if (a26 == 61)
                own.posVerticale = 3;
        }
        // The box's damper is sized as side 1 and the partner's as side 2, whatever the box's
        // place in the unit; the side worked out at the top serves kind 6.
        CalcDimSerrande(this, a26, GetValAccessorio(21), 1, m_portataDim, secondPass || m_bDimManuali, GetValAccessorio(22) == 53);
        CalcMixingDampers(this, a26, secondPass);
        CCamereMiscela *p = m_pPartner1.get();
        infoSerranda &ps = p->m_serranda;
        const int p41 = p->GetValAccessorio(41);
        ps.posVerticale = 1;
        ps.posOrizzontale = 4;
        ps.disposizione = 5;
        if (secondPass && own.numSerrande > 1) {
            ps.posOrizzontale = 6;
            if (p41 == 93)
                ps.posVerticale = 3;
        }
        // A partner keeps its settings under other accessory ids than the box: 41, 181 and 38 do
        // for it what 26, 21 and 22 do for the box.
        CalcDimSerrande(p, p41, p->GetValAccessorio(181), 2, p->m_portataDim, secondPass || p->m_bDimManuali,
                        p->GetValAccessorio(38) == 87);
        CalcMixingDampers(p, p41, secondPass);
    } else if (m_nTipo == 8) {
        // No return flow makes the box count as not calculated, yet the layout goes on so that the
        // dampers still get a size and a place.
        const double ret = flowAt(-1);
        if (!(ret > 0.0))
            m_bCalcolata = 0;
        const int a41 = GetValAccessorio(41);
        CCamereMiscela *p2 = m_pPartner2.get();
        const bool upper = d && d->IsSezioneOnTop();
        const double pv = profileValue();
        // In an upright unit the damper's reference is 1, otherwise 3; the corrections below may
        // change it to 2.
        own.posVerticale = verticale ? 1 : 3;
        own.disposizione = 5;
        if (p2)
            p2->m_serranda.disposizione = 5;
        // Turned along the wall in an upright unit, or at the start of a
        // unit with an upper level.
        if (verticale || (m_nPosizione == 1 && upper)) {
            own.lungoY = true;
            if (p2)
                p2->m_serranda.lungoY = true;
        }
        own.riferimentoY = 4;
        // The sizing flow comes first, then the return flow, then the supply flow. With 0, 0 and
        // 5000 the damper is sized on 5000.
        double flow = m_portataDim;
        if (flow == 0.0)
            flow = ret > 0.0 ? ret : flowAt(99);
        CalcDimSerrande(this, a41, GetValAccessorio(181), 4, flow, secondPass || m_bDimManuali, GetValAccessorio(38) == 87);
        // A damper whose m_bPosSerrSupSx flag is set skips these corrections. The emptiness tests
        // guard the element 0 that is written below.
        if (!m_bPosSerrSupSx && d && !own.posX.isEmpty() && !own.posY.isEmpty()) {
            const bool divided = d->GetTipoDivisione3Serr() != 1;
            const double h = GetAltezza();
            const double limit = d->GetAltMonoblocco3Serrande();
            // dimY of the second partner can only come from an earlier pass here, as that partner
            // is placed further down; hence the test for the second pass and for an empty list.
            if (h <= limit && secondPass && verticale && divided && p2 && !p2->m_serranda.dimY.isEmpty()) {
                // Above the second partner's damper wall.
                const double sum = pv + p2->m_serranda.dimY.at(0);
                // With a profile of 50 and a partner damper of 600 the sum is 650. Value 94 sets
                // that as the position along the damper's direction, while other values add it to
                // the position already found.
                if (a41 == 94) {
                    (own.lungoY ? own.posX[0] : own.posY[0]) = sum;
                    own.posVerticale = 2;
                } else {
                    own.posY[0] += sum;
                }
            }
            // The taller box does not stack the damper above the partner's wall, so its position
            // returns to 0.
            if (a41 == 94 && h > limit && secondPass && verticale && divided && own.lungoY)
                own.posY[0] = 0.0;
        }
        CalcMixingDampers(this, a41, secondPass);
        if (p2) {
            infoSerranda &ps = p2->m_serranda;
            const int p41 = p2->GetValAccessorio(41);
            // Value 94 of accessory 41 puts the second partner's damper at reference 3; every
            // other value uses 1.
            ps.posVerticale = p41 == 94 ? 3 : 1;
            ps.riferimentoY = 1;
            CalcDimSerrande(p2, p41, p2->GetValAccessorio(181), 1, p2->m_portataDim, secondPass || p2->m_bDimManuali,
                            p2->GetValAccessorio(38) == 87);
            // Moves the damper back by one profile inside a module. The long-box rule that follows
            // sets the position outright, so it wins where both apply.
            if (!p2->m_bPosSerrSupSx && !verticale && !ps.posY.isEmpty()) {
                if (!IsModuleLast() && p41 == 93)
                    ps.posY[0] -= pv;
                const int len = GetLunghezza();
                // With a length of 1000, a panel of 300, a profile offset of 25 and a damper
                // height of 310, the position is 1000 - 300 - 25 - 310 = 365. Values other than 93
                // and 3004 start at 0.
                if (len > moduleLimit() || opt("TIPO3SERRORIZ") == 1.0) {
                    // On the top or bottom wall the damper stands at the end
                    // of the box, before the partner's panel.
                    ps.posY[0] = (p41 == 93 || p41 == 3004)
                                     ? len - GetPanelLength() - profileOffset() - ps.dimH
                                     : 0.0;
                }
            }
            CalcMixingDampers(p2, p41, secondPass);
        }
        // The recirculation damper comes last. It is sized with -1 in place of a wall value, while
        // CalcMixingDampers still gets the value of accessory 34.
        if (CCamereMiscela *p1 = m_pPartner1.get()) {
            infoSerranda &r1 = p1->m_serranda;
            r1.conCassa = true;
            double f1 = p1->m_portataDim;
            // Falls back from the sizing flow to the return flow and then to the supply flow, as
            // for the box's own damper.
            if (f1 == 0.0)
                f1 = ret > 0.0 ? ret : flowAt(99);
            CalcDimSerrande(p1, -1, p1->GetValAccessorio(34), 3, f1, secondPass || p1->m_bDimManuali, false);
            // Set again so that CalcMixingDampers, which tests it, finds it true whatever the
            // sizing has left there.
            r1.conCassa = true;
            if (!(p2 && p2->m_bPosSerrSupSx) && u && !r1.posX.isEmpty() && !r1.posY.isEmpty()) {
                const double net99 = u->GetNetBaseAt(99);
                if (verticale || upper) {
                    // The damper between the two levels lies flat across the box.
                    const int t2 = int(panelThickness2x());
                    // The halving is on whole numbers: a doubled panel thickness of 51 gives 25.
                    // With a flange of 30 and an offset of 10 the position is 30 + 25 - 10 = 45,
                    // before ConvertValue turns it into its final form.
                    r1.posY[0] = opt("LENFLANGIA") + (t2 / 2 - profileOffset());
                    // Makes sure element 0 exists before the box's length is stored in it.
                    if (r1.dimY.isEmpty())
                        r1.dimY.append(0.0);
                    r1.dimY[0] = GetLunghezza();
                    r1.posY[0] = p1->ConvertValue(r1.posY[0]);
                    const int allowance = m_nLenFlangia2;
                    const bool inspection = Unit() && Unit()->GetInspectionSide() != 0;
                    // The damper stands near one side, chosen by the inspection side. With a net
                    // base of 1000, a damper of 600 and an allowance of 45, halved to 22, the
                    // position is 22 or 1000 - 600 - 22 = 378.
                    r1.posX[0] = inspection ? double(allowance / 2) : net99 - r1.dimB - allowance / 2;
                } else {
                    // On a single level the damper is centred: a base of 1000 and a width of 600
                    // leave 200 on either side.
                    r1.posX[0] = (net99 - r1.dimB) * 0.5;
                }
            }
            CalcMixingDampers(p1, p1->GetValAccessorio(34), secondPass);
        }
    }
}

// Moves a placed damper so that no panel strip narrower than PANNMINIMO is left beside it. It runs
// on the owning box, even when s is a partner, since module and length questions concern the box.
// Later rules override earlier ones, so their order matters. First passes and dampers with
// m_bPosSerrSupSx set are left alone.
void CCamereMiscela::CalcMixingDampers(CBaseSect *s, int h, bool secondPass)
{
    if (!s || !secondPass || s->m_bPosSerrSupSx)
        return;
    const double d = profileValue();
    const double pannMin = opt("PANNMINIMO");
    infoSerranda &r = s->m_serranda;
    if (r.posX.isEmpty() || r.posY.isEmpty())
        return;
    if (opt("SERRISPEZFILTROACELLA") == 1.0 && (h == 93 || h == 61) && IsIspezione(1)) {
        // A thin cell filter after a box with a door takes its length again.
        CBaseSect *next = nextSection(false);
        // Called for its effect on the filter; the returned length is not needed here.
        if (next && next->GetTipo() == 10)
            next->GetLunghezza();
    }
    // Makes room for the damper's frame. With a frame of 80, a position of 100 becomes 60 at
    // reference 1 and 20 at reference 2.
    if ((h == 63 || h == 229) && r.conCassa) {
        const double frame = s->GetDamperFrame();
        if (r.posVerticale == 1)
            r.posY[0] -= frame / 2.0;
        else if (r.posVerticale == 2)
            r.posY[0] -= frame;
    }
    if (h == 93 || h == 61) {
        // A single damper box that is not first in its module starts after the profile and not on
        // the edge.
        if (m_nTipo == 6 && !IsModuleFirst() && r.posY[0] == 0.0)
            r.posY[0] = d;
        // The strip between profile and damper must reach the minimum panel. With a profile of 50
        // and a minimum of 100, a position of 120 leaves 70, so the damper goes to the edge at
        // reference 3; at 200 it leaves 150 and stays.
        if (r.posY[0] > d && pannMin > r.posY[0] - d) {
            r.posVerticale = 3;
            r.posY[0] = 0.0;
        }
        // The same test across the width, but here the reference is not changed.
        if (r.posX[0] > d && pannMin > r.posX[0] - d)
            r.posX[0] = 0.0;
        // A limit of -1 means it is not known, and the rule is skipped. Otherwise a base wider
        // than the largest panel sends the damper to the edge, except for the second partner of a
        // three-damper box.
        const double widthLimit = GetLimiteLarghezzaPannello();
        qv::UnitAccess *u = Unit();
        if (widthLimit >= 0.0 && u && IsModuleFirst() && u->GetNetBaseAt(m_nPosizione) > widthLimit
            && !(m_nTipo == 8 && s == m_pPartner2.get())) {
            r.posVerticale = 3;
            r.posY[0] = 0.0;
        }
        // Comes last so that the end of a module decides over the edge rules above. A three-damper
        // box applies it to its partners in a flat unit, and the other kinds to a module that is
        // not the unit's last.
        if (IsModuleLast() && opt("TIPO3SERRORIZ") == 0.0) {
            const bool applies = m_nTipo == 8
                                     ? (!unitVerticale() && s != this && GetLunghezza() <= moduleLimit())
                                     : !IsUnitModuleLast();
            if (applies) {
                r.posVerticale = 3;
                // Measured back from the end of the box, with the fraction of the height cut off:
                // length 1000, height 310.6 and a top allowance of 40 give 1000 - (310 + 40) =
                // 650.
                r.posY[0] = GetLunghezza() - (int(r.dimH) + DrawQuoteTop(s));
            }
        }
    } else if ((h == 62 || h == 94 || h == 3112 || h == 3117) && !r.lungoY) {
        // Unlike the rule for 93 and 61, a position short of the profile also goes to 0. With a
        // profile of 50 and a minimum of 100, 120 becomes 0, and 150 stays because its gap is
        // exactly 100.
        if (r.posX[0] < d || pannMin > r.posX[0] - d)
            r.posX[0] = 0.0;
    }
}

// Index 0 reads the return side and 1 the supply side. Other series, other indexes and stored
// values outside 0 to 3 all give 0, so callers need no checks of their own.
int CCamereMiscela::OpeningSetting10(int which) const
{
    if (!m_pOffer || m_pOffer->SERIEMAC != 10 || which < 0 || which > 1)
        return 0;
    // The applied values of the Korvin accessory lists "Ripresa" (entry 55)
    // and "Mandata" (entry 56): what the unit's sections stand for.
    const int value = m_pOffer->m_acchrh[55 + which][1];
    return value >= 0 && value <= 3 ? value : 0;
}

int CCamereMiscela::PictureVariant10() const
{
    // The single damper boxes the Korvin accessories add (218 on the return
    // side, 219 on the supply side) count as two dampers (item 214) when
    // their side's opening setting asks for more than a damper.
    if (!m_pOffer || m_pOffer->SERIEMAC != 10 || m_nTipo != 6)
        return 211;
    // Settings 2 and 3 give item 214; 0 and 1 stay with 211. Each accessory type looks at its own
    // side's setting and ignores the other.
    if ((OpeningSetting10(0) > 1 && m_nAccType == 218) || (OpeningSetting10(1) > 1 && m_nAccType == 219))
        return 214;
    return 211;
}

double CCamereMiscela::GetLimiteLarghezzaPannello() const
{
    // The widest panel across the unit: the unit's largest panel height
    // (of its panel component, else of the options); -1 while not known.
    return m_pOffer && m_pOffer->m_maxHPannello > 0 ? m_pOffer->m_maxHPannello : -1.0;
}

// Sets a damper's placing for the wall it was moved to. Combinations of kind, unit form and side
// not listed here leave the placing as it is; sizes and positions are not worked out here.
void CCamereMiscela::OnPartnerChanged(CBaseSect *s, int side)
{
    if (!s)
        return;
    infoSerranda &r = s->m_serranda;
    const bool second = s == m_pPartner2.get();
    if (m_nTipo == 7 && side == 2) {
        r.posOrizzontale = 4;
        r.posVerticale = 3;
        r.disposizione = 7;
    }
    if (m_nTipo == 8) {
        if (unitVerticale()) {
            if (side == 2) {
                r.disposizione = 7;
                if (s == this) {
                    r.posOrizzontale = 4;
                    r.posVerticale = 2;
                } else if (second) {
                    r.posOrizzontale = 4;
                    r.posVerticale = 3;
                }
            }
        } else if (side == 4) {
            r.posOrizzontale = 4;
            r.posVerticale = second ? 3 : 2;
            r.disposizione = 2;
        } else if (side == 3) {
            r.posOrizzontale = second ? 5 : 6;
            r.posVerticale = 3;
            r.disposizione = 5;
        }
        // Comes last on purpose: the first partner has one fixed place whatever the side, so this
        // replaces both references set above. Its disposizione stays as set there.
        if (s == m_pPartner1.get()) {
            r.posOrizzontale = 4;
            r.posVerticale = 1;
        }
    }
}

// Both arguments are ignored, as the box decides by its own accessories: bands 98 for a damper and
// 99 for a grille. The first are left out when every damper of the box is absent, so one remaining
// damper is enough to bring them in.
void CCamereMiscela::SetNoiseBands(int, bool)
{
    bool noDamper = false;
    if (m_nTipo == 6)
        noDamper = GetValAccessorio(21) == 52;
    else if (m_nTipo == 7)
        noDamper = GetValAccessorio(21) == 52 && m_pPartner1 && m_pPartner1->GetValAccessorio(181) == 483;
    else if (m_nTipo == 8)
        noDamper = GetValAccessorio(181) == 483 && m_pPartner2 && m_pPartner2->GetValAccessorio(181) == 483
                   && m_pPartner1 && m_pPartner1->GetValAccessorio(45) == 307;
    if (!noDamper)
        CBaseSectGrid::SetNoiseBands(98, false);
    bool grille = GetValAccessorio(22) == 53 || GetValAccessorio(38) == 87;
    for (CCamereMiscela *p : {m_pPartner1.get(), m_pPartner2.get()})
        grille = grille || (p && p->GetValAccessorio(38) == 87);
    // Runs after the damper bands and independently of them, so a box with a grille and no damper
    // still gets this call.
    if (grille)
        CBaseSectGrid::SetNoiseBands(99, true);
}

// Face velocity in m/s from m³/h and mm, shared among the dampers. For 3600 m³/h through 1000 by
// 500 mm the face is 0.5 m², which gives 2 m/s, or 1 m/s with two dampers. An empty face gives 0,
// and a damper count below 1 is taken as 1.
double CCamereMiscela::velocita(const CBaseSect *s) const
{
    if (!s)
        return 0.0;
    const infoSerranda &r = s->m_serranda;
    const double face = r.dimH * r.dimB / 1000000.0;
    const int n = std::max(1, int(r.numSerrande));
    return face > 0.0 ? r.portata / face / 3600.0 / n : 0.0;
}

// Besides the total it returns, this records the parts in m_dpSerranda1, m_dpSerranda2 and
// m_dpRicircolo. They are cleared first, so a path that returns early leaves zeros and not the
// figures of an earlier call. The argument matters for kind 8.
double CCamereMiscela::GetPerditaCarico(int supplySide)
{
    LinkPartners();
    m_dpSerranda1 = m_dpSerranda2 = m_dpRicircolo = 0.0;
    COffer *u = m_pOffer;
    const int series = u ? u->SERIEMAC : 0;
    if (series == 9)
        return CalcPressureDrop(m_nTipo, 0.0);
    if (series == 10 && (m_nTipo == 6 || m_nTipo == 7)) {
        // The series-10 boxes take their drop from the unit's work-time
        // items at the default air flow: 211 one damper, 214 two.
        qv::UnitAccess *unit = Unit();
        if (!unit)
            return 0.0;
        // The larger of the two items is taken, not their sum.
        if (m_nTipo == 7)
            return std::max(unit->CalcTempo(211, -1), unit->CalcTempo(214, -1));
        return unit->CalcTempo(PictureVariant10() == 214 ? 214 : 211, -1);
    }
    const bool byVelocity = opt("TIPODPSERRANDA") == 1.0;
    // Summing the branches is possible only when the drop goes by velocity; otherwise
    // SUMDPSERRANDA has no effect.
    const bool sum = byVelocity && opt("SUMDPSERRANDA") == 1.0;
    // Without the velocity option the drop is asked for at velocity 0. The calls for item 234 pass
    // the real velocity in either case.
    const auto v = [&](const CBaseSect *s) { return byVelocity ? velocita(s) : 0.0; };
    if (m_nTipo == 6) {
        double dp = 0.0;
        if (GetValAccessorio(21) != 52)
            dp += CalcPressureDrop(6, v(this));
        if (GetValAccessorio(22) == 53)
            dp += CalcPressureDrop(234, velocita(this));
        if (GetValAccessorio(203) == 551)
            dp += CalcPressureDrop(551, v(this));
        m_dpSerranda1 = dp;
        return dp;
    }
    if (m_nTipo == 7) {
        CCamereMiscela *p = m_pPartner1.get();
        // The two dampers are worked out separately. With drops of 40 and 55 the result is 55, the
        // worse branch, or 95 when the sum option is on.
        if (byVelocity) {
            double d1 = 0.0, d2 = 0.0;
            if (GetValAccessorio(21) != 52)
                d1 += CalcPressureDrop(7, velocita(this));
            if (GetValAccessorio(22) == 53)
                d1 += CalcPressureDrop(234, velocita(this));
            if (GetValAccessorio(203) == 551)
                d1 += CalcPressureDrop(551, velocita(this));
            if (p && p->GetValAccessorio(181) != 483)
                d2 += CalcPressureDrop(7, velocita(p));
            if (p && p->GetValAccessorio(38) == 87)
                d2 += CalcPressureDrop(234, velocita(p));
            if (p && p->GetValAccessorio(251) == 901)
                d2 += CalcPressureDrop(901, velocita(p));
            m_dpSerranda1 = d1;
            m_dpSerranda2 = d2;
            return sum ? d1 + d2 : std::max(d1, d2);
        }
        double dp = 0.0;
        // Without velocities one drop stands for both dampers, so it is left out only if neither
        // damper is there.
        if (!(GetValAccessorio(21) == 52 && p && p->GetValAccessorio(181) == 483))
            dp += CalcPressureDrop(7, 0.0);
        // A grille counts once here: the partner's is looked at only if the box has none.
        if (GetValAccessorio(22) == 53)
            dp += CalcPressureDrop(234, velocita(this));
        else if (p && p->GetValAccessorio(38) == 87)
            dp += CalcPressureDrop(234, velocita(p));
        if (GetValAccessorio(203) == 551)
            dp += CalcPressureDrop(551, 0.0);
        else if (p && p->GetValAccessorio(251) == 901)
            dp += CalcPressureDrop(901, 0.0);
        m_dpSerranda1 = m_dpSerranda2 = dp;
        return dp;
    }
    if (m_nTipo == 8) {
        // A non-zero argument takes the box's own damper and zero the second partner's. A kind 8
        // object without partners has no second damper, so for zero that part of the drop is 0.
        CBaseSect *s = supplySide ? static_cast<CBaseSect *>(this) : m_pPartner2.get();
        double dp = 0.0;
        if (s) {
            if (s->GetValAccessorio(181) != 483)
                dp += CalcPressureDrop(8, v(s));
            if (s->GetValAccessorio(38) == 87)
                dp += CalcPressureDrop(234, velocita(s));
            if (s->GetValAccessorio(251) == 901)
                dp += CalcPressureDrop(901, v(s));
        }
        (supplySide ? m_dpSerranda2 : m_dpSerranda1) = dp;
        // The recirculation damper's drop is added to either branch, unless value 307 says there
        // is none.
        if (m_pPartner1 && m_pPartner1->GetValAccessorio(45) != 307) {
            m_dpRicircolo = CalcPressureDrop(250, velocita(m_pPartner1.get()));
            dp += m_dpRicircolo;
        }
        return dp;
    }
    return CBaseSectGrid::GetPerditaCarico(supplySide);
}

// ---- actuator codes -------------------------------------------------------------------

int CCamereMiscela::ClasseServo(int row, double area)
{
    // Each row holds the largest area in m² of its classes in rising order. The tens fill up the
    // row, so an area between the last real limit and 10 falls into the first class that has a 10.
    static const double limits[4][6] = {
        {0.8, 2.0, 3.5, 10, 10, 10},
        {0.8, 2.0, 10, 10, 10, 10},
        {0.8, 1.7, 10, 10, 10, 10},
        {1.0, 2.0, 10, 10, 10, 10},
    };
    if (row < 0 || row > 3)
        return 0;
    // The first limit that reaches the area decides: in row 0 an area of 1.5 passes 0.8 and stops
    // at 2.0, so class 2. An area above 10 finds none and gives 0, for which the callers write no
    // code.
    for (int i = 0; i < 6; ++i)
        if (limits[row][i] >= area)
            return i + 1;
    return 0;
}

// Readers find a code by its fixed place in the list. Places 0 to 2 belong to the box's damper, 4
// to 6 to the second and 7 to 9 to recirculation. Gaps are filled with -1, and a damper without a
// class leaves its places untouched.
void CCamereMiscela::CalcCodiciServo(QStringList &codes)
{
    const auto area = [](const CBaseSect *s) {
        return s ? s->m_serranda.dimB * s->m_serranda.dimH / 1000000.0 : 0.0;
    };
    const auto put = [&](int index, const QString &code) {
        while (codes.size() <= index)
            codes.append(QStringLiteral("-1"));
        codes[index] = code;
    };
    if (m_nTipo == 6 || m_nTipo == 8) {
        const CBaseSect *dampers[2] = {this, m_nTipo == 8 ? m_pPartner2.get() : nullptr};
        for (int i = 0; i < 2; ++i) {
            if (!dampers[i])
                continue;
            const double a = area(dampers[i]);
            if (const int c = ClasseServo(0, a)) {
                put(4 * i + 1, QString::asprintf("SRVONOFF%d", c));
                // Class 1 becomes the letter A, so class 2 gives ACC05B.
                put(4 * i + 2, QString::asprintf("ACC05%c", char(64 + c)));
            }
            if (const int c = ClasseServo(1, a))
                put(4 * i, QString::asprintf("SRVPROP%d", c));
        }
    }
    // A two-damper box sets one code here, for the partner's damper, at the place the second
    // damper has in the other kinds.
    if (m_nTipo == 7 && m_pPartner1)
        if (const int c = ClasseServo(2, area(m_pPartner1.get())))
            put(4, QString::asprintf("SRVPROP%d", c));
    if (m_nTipo == 8 && m_pPartner1) {
        if (const int c = ClasseServo(3, area(m_pPartner1.get()))) {
            put(7, QString::asprintf("SRVPROP%dRIC", c));
            put(8, QString::asprintf("SRVONOFF%dRIC", c));
            put(9, QString::asprintf("ACC05%cRIC", char(64 + c)));
        }
    }
}

// ---- the unit's links -------------------------------------------------------------------

bool CCamereMiscela::IsCalcolata()
{
    // A partner is calculated with the box that owns it.
    if (m_pOwner)
        return m_pOwner->IsCalcolata();
    // Without supply flow no result counts, whatever the stored flag says; a three-damper box
    // needs the return flow as well.
    if (flowAt(99) == 0.0)
        return false;
    if (m_nTipo == 8 && !m_pOwner && flowAt(-1) == 0.0)
        return false;
    return !m_bModificata && m_bCalcolata != 0;
}

// A result of -1 means the box gives no ratio of its own. A first partner without a damper gives 0
// for any kind, so that test comes first.
double CCamereMiscela::GetRecircRatio()
{
    if (m_pPartner1 && m_pPartner1->GetValAccessorio(181) == 483)
        return 0.0;
    if (m_nTipo == 8)
        return m_portata == (m_pPartner2 ? m_pPartner2->m_portata : 0.0) ? 0.0 : -1.0;
    if (m_nTipo == 7) {
        const double supply = flowAt(99);
        return supply > 0.0 ? std::min(0.85, m_portata / supply) : -1.0;
    }
    return -1.0;
}

void CCamereMiscela::UpdateFromUnit()
{
    COffer *u = m_pOffer;
    if (!u)
        return;
    // The unit's two mixing flows are those of its summer design
    // conditions: the outdoor air and the recirculated air, which the mixing
    // pages and the recovery pages write.
    if (m_nTipo == 7) {
        m_portata = u->PORTESTESTERNA;
        if (m_pPartner1)
            m_pPartner1->m_portata = u->PORTESTRICIR;
        // With nothing stored for either flow, the whole supply counts as outdoor air, and that is
        // written back so that the unit's other sections see the same.
        if (u->PORTESTESTERNA + u->PORTESTRICIR == 0.0) {
            m_portata = flowAt(99);
            u->PORTESTESTERNA = m_portata;
        }
    } else if (m_nTipo == 8 && !m_pOwner && !TakeThreeDamperFlows()) {
        // Fallback for a box whose flows cannot be split yet, for example while the unit has no
        // supply flow: the stored values are taken unchecked.
        m_portata = u->PORTESTESTERNA;
        if (m_pPartner1)
            m_pPartner1->m_portata = u->PORTESTRICIR;
    }
}

// Splits the unit's air over the three dampers without changing the box or the unit. On false the
// arguments are left as they were. It needs a whole kind 8 box with both partners and a supply
// flow above 0.
bool CCamereMiscela::ThreeDamperFlows(double &exhaust, double &recirculated, double &outdoor) const
{
    COffer *u = m_pOffer;
    if (!u || m_nTipo != 8 || m_pOwner || !m_pPartner1 || !m_pPartner2)
        return false;
    const double supply = flowAt(99);
    // A missing return flow is taken as equal to the supply.
    const double back = flowAt(-1) > 0.0 ? flowAt(-1) : supply;
    if (!(supply > 0.0))
        return false;
    // The unit's outdoor and recirculated air make its supply. A stored pair
    // that does not (older units stored the supply flow in both) keeps the
    // share it gives; a pair with nothing in it mixes nothing in.
    const auto known = [](double q) { return std::isfinite(q) && q > 0.0 ? q : 0.0; };
    // Negative, infinite and not-a-number values count as 0, so they cannot spoil the share worked
    // out below.
    const double out = known(u->PORTESTESTERNA), rec = known(u->PORTESTRICIR);
    double r = rec;
    // Half a unit of difference is put down to rounding. With a supply of 10000 and 10000 stored
    // in both fields, the share is 10000 / 20000, so 5000 is recirculated.
    if (std::abs(out + rec - supply) > 0.5)
        r = out + rec > 0.0 ? supply * rec / (out + rec) : 0.0;
    // Air recirculated is air that came back: no more than the return.
    r = std::clamp(std::round(r), 0.0, std::min(supply, back));
    // The limits above keep all three flows from going negative. With supply 10000, return 8000
    // and 9000 stored as recirculated, the result is 8000 recirculated, 2000 outdoor and 0
    // exhaust.
    recirculated = r;
    outdoor = supply - r;
    exhaust = back - r;
    return true;
}

// Puts the split into the unit and the three dampers. The stored pair then adds up to the supply,
// so another call with the same unit flows gives the same split.
bool CCamereMiscela::TakeThreeDamperFlows()
{
    double exhaust = 0.0, recirculated = 0.0, outdoor = 0.0;
    if (!ThreeDamperFlows(exhaust, recirculated, outdoor))
        return false;
    COffer *u = m_pOffer;
    u->PORTESTRICIR = u->PORTINVRICIR = recirculated;
    u->PORTESTESTERNA = u->PORTINVESTERNA = outdoor;
    const auto take = [](CCamereMiscela *s, double q) {
        // A sizing flow typed on the page (one other than the damper's
        // flow) stays while the flow holds it.
        const bool typed = s->m_portataDim > 0.0 && s->m_portataDim != s->m_portata && s->m_portataDim <= q;
        // The typed test has to come before this line, as it compares with the old flow. From flow
        // 5000 with 4000 typed, a new flow of 4500 keeps 4000, while a new flow of 3000 replaces
        // it.
        s->m_portata = q;
        if (!typed)
            s->m_portataDim = q;
        // The damper is given the sizing flow, which differs from the actual one when the user
        // typed it.
        s->m_serranda.portata = s->m_portataDim;
    };
    take(this, exhaust);
    take(m_pPartner1.get(), recirculated);
    take(m_pPartner2.get(), outdoor);
    return true;
}

// A partner passes the question on to its box, where the figure is kept. Boxes of other kinds, and
// those with value 307, give 0.
double CCamereMiscela::RecirculationDrop()
{
    if (m_pOwner)
        return m_pOwner->RecirculationDrop();
    if (m_nTipo != 8 || !m_pPartner1 || m_pPartner1->GetValAccessorio(45) == 307)
        return 0.0;
    // Run for the figure it stores, not for its result. It also rewrites the other stored drops:
    // m_dpSerranda2 is 0 after this call.
    GetPerditaCarico(0);
    return m_dpRicircolo;
}

void CCamereMiscela::SetAffiancata(bool vertical)
{
    COffer *u = m_pOffer;
    if (!u)
        return;
    u->Verticale = vertical;
    // An upright three-damper unit gives up its side-by-side setting, unless the option says
    // otherwise; turning the unit flat again does not bring it back.
    if (opt("HIDEMACAFFIANCATE") == 0.0 && m_nTipo == 8 && vertical)
        u->FIANCO = 0;
}

void CCamereMiscela::OnAccessorioChanged(int accessoryId, int valueId)
{
    qv::UnitAccess *unit = Unit();
    // While a unit loads, its accessories are set one after another, and a layout made half-way
    // would rest on incomplete settings. The base class is not told either.
    if (unit && unit->IsLoading())
        return;
    CBaseSectGrid::OnAccessorioChanged(accessoryId, valueId);
    if (m_nTipo == 6 && accessoryId == 26) {
        // The layout is done at once, so that the queued check finds the damper in its new place.
        CalcPosizioniSerrande(true);
        // A damper moved to another wall may change the sections around it.
        // Queued: the check may rebuild the pages, among them the one whose
        // grid is reporting this change.
        qv::PostProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_CHECKSECTIONS, quintptr(m_nPosizione - 1), 0);
    } else if ((m_nTipo == 7 && (accessoryId == 26 || accessoryId == 41)) || (m_nTipo == 6 && accessoryId == 41)) {
        CalcPosizioniSerrande(true);
    }
}

void CCamereMiscela::SetFlowSide(bool flag)
{
    // The base class goes first, because the flow at the box's position is read again right after.
    // The sizing flow is not renewed here.
    CBaseSectGrid::SetFlowSide(flag);
    m_portata = flowAt(m_nPosizione);
}

double CCamereMiscela::CalcTempi(int flags)
{
    LinkPartners();
    double t = CBaseSectGrid::CalcTempi(flags);
    // The qualified call runs the base calculation on each partner. The base stores the box's own
    // time, so the total is written again below.
    for (CCamereMiscela *p : {m_pPartner1.get(), m_pPartner2.get()})
        if (p)
            t += p->CBaseSectGrid::CalcTempi(flags);
    m_dTempoTotale = t;
    return t;
}

// ---- the offer database rows ---------------------------------------------------------------

bool CCamereMiscela::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    LinkPartners();
    COffer *u = m_pOffer;
    // Saved under a new offer or unit, the old key still names the rows of the earlier one, so
    // nothing is deleted for it.
    const bool newKeys = u && (u->m_bNuovaOfferta || u->m_bNuovaUnita);
    const int oldKey = m_nIdSezOfferta;
    // The box's rows and its partners' rows stand or fall together: the scope is committed after
    // the last partner and rolled back on any failure.
    qv::TransactionScope step(session);
    bool ok = step.active();
    if (ok && !newKeys && oldKey > 0) {
        QSqlQuery del(session);
        del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_CAMEREMISCELA WHERE IDSEZOFFERTA = ?")));
        del.addBindValue(oldKey);
        ok = del.exec();
    }
    ok = ok && CBaseSectGrid::SaveToDB(rowKey, sectionKey, session);
    // A box that is not calculated loses its old row and gets no new one, except in a template.
    // LoadFromDB then fails for it.
    const bool write = IsCalcolata() || (u && u->m_bTemplate);
    if (ok && write) {
        const infoSerranda &r = m_serranda;
        QSqlQuery ins(session);
        ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO SEZIONE_CAMEREMISCELA (IDOfferRighe,IDSezOfferta,Portata,Portatadim,"
                                                   "MANUALE,DIMB,DIMH,POSX,POSY,POSSERR) VALUES (?,?,?,?,?,?,?,?,?,?)")));
        ins.addBindValue(rowKey);
        ins.addBindValue(sectionKey);
        // Flows, sizes and positions are stored as whole numbers, so a fraction is lost between
        // saving and loading.
        ins.addBindValue(std::round(m_portata));
        ins.addBindValue(std::round(m_portataDim));
        ins.addBindValue(m_bDimManuali == 1 ? 1 : 0);
        ins.addBindValue(std::round(r.dimB));
        ins.addBindValue(std::round(r.dimH));
        ins.addBindValue(r.posX.isEmpty() ? 0.0 : std::round(r.posX.at(0)));
        ins.addBindValue(r.posY.isEmpty() ? 0.0 : std::round(r.posY.at(0)));
        ins.addBindValue(m_bPosSerrSupSx == 1 ? 1 : 0);
        ok = ins.exec();
        if (!ok)
            qv::ReportDbFailure(UserText(3430130, QStringLiteral("SEZIONE_CAMEREMISCELA: ")), ins.lastError());
    }
    // The partners' earlier rows are the ones linked to the box's earlier row.
    if (ok && !newKeys && oldKey > 0 && (m_pPartner1 || m_pPartner2)) {
        // The partners' damper rows must go before their section rows, because this query finds
        // them through the section rows that the next one deletes.
        QSqlQuery old(session);
        old.prepare(qv::sqlFor(old, QStringLiteral("DELETE FROM SEZIONE_CAMEREMISCELA WHERE IDSEZOFFERTA IN (SELECT IDSezOfferta FROM "
                                                   "offerta_sezioni WHERE IDSEZPADRE = ? AND COALESCE(Crea, 0) <> 0)")));
        old.addBindValue(oldKey);
        ok = old.exec();
        QSqlQuery rows(session);
        rows.prepare(qv::sqlFor(rows, QStringLiteral("DELETE FROM offerta_sezioni WHERE IDSEZPADRE = ? AND COALESCE(Crea, 0) <> 0")));
        rows.addBindValue(oldKey);
        ok = ok && rows.exec();
    }
    // The partners: a section row each, linked to the box's row, then their own rows.
    for (CCamereMiscela *p : {m_pPartner1.get(), m_pPartner2.get()}) {
        // After the first failure the remaining partners are skipped, and the whole save is rolled
        // back.
        if (!ok || !p)
            continue;
        QSqlQuery row(session);
        row.prepare(qv::sqlFor(row, QStringLiteral("INSERT INTO offerta_sezioni (IDOfferRighe,IDSezione,Posizione,Crea,IDSEZPADRE) "
                                                   "VALUES (?, ?, ?, ?, ?)")));
        row.addBindValue(rowKey);
        row.addBindValue(6);
        row.addBindValue(m_nPosizione);
        // A non-zero Crea together with the parent key is what the deletes above look for at the
        // next save.
        row.addBindValue(1);
        row.addBindValue(sectionKey);
        ok = row.exec();
        // The partner's own row needs the new key; a driver that gives none makes the save fail.
        const int key = ok ? row.lastInsertId().toInt() : -1;
        ok = ok && key > 0;
        if (ok) {
            // Its earlier row went with the box's: nothing more to remove.
            const int partnerOld = p->m_nIdSezOfferta;
            // With 0 here the partner's SaveToDB skips its deletes. On success it stores the new
            // key itself; on failure the old one is put back.
            p->m_nIdSezOfferta = 0;
            ok = p->SaveToDB(rowKey, key, session);
            if (!ok)
                p->m_nIdSezOfferta = partnerOld;
        }
    }
    if (ok)
        ok = step.commit();
    else
        step.rollback();
    // After a rollback the earlier rows are still there, so the box keeps their key and the next
    // save can replace them.
    m_nIdSezOfferta = ok ? sectionKey : oldKey;
    return ok;
}

// Restores the box, then its partners. False means the base class failed or the box has no usable
// row; in the latter case the base part has already been loaded.
bool CCamereMiscela::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    LinkPartners();
    if (!CBaseSectGrid::LoadFromDB(session, rowKey, sectionKey))
        return false;
    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM SEZIONE_CAMEREMISCELA WHERE IDSEZOFFERTA = ?")));
    q.addBindValue(sectionKey);
    if (!q.exec() || !q.next())
        return false;
    const QSqlRecord r = q.record();
    // Columns up to index 10 are read by position, so a shorter record is refused before anything
    // is taken from it.
    if (r.count() < 11)
        return false;
    m_portata = r.value(3).toDouble();
    // A sizing flow that is null or 0 becomes the actual flow, so the damper is not sized on
    // nothing.
    m_portataDim = (r.isNull(4) || r.value(4).toDouble() == 0.0) ? m_portata : r.value(4).toDouble();
    m_bDimManuali = r.value(5).toInt() == 1 ? 1 : 0;
    m_serranda.dimB = r.value(6).toDouble();
    m_serranda.dimH = r.value(7).toDouble();
    // Element 0 must exist before it is written; a box that has not been laid out yet has empty
    // lists.
    if (m_serranda.posX.isEmpty())
        m_serranda.posX.append(0.0);
    if (m_serranda.posY.isEmpty())
        m_serranda.posY.append(0.0);
    m_serranda.posX[0] = r.value(8).toDouble();
    m_serranda.posY[0] = r.value(9).toDouble();
    m_bPosSerrSupSx = r.value(10).toInt() == 1 ? 1 : 0;
    m_serranda.numSerrande = 1;
    m_serranda.portata = m_portataDim;
    // Releases the result before more queries run on the same connection.
    q.finish();

    // The partners' rows: found by the link to the box's row; rows written
    // before the link was stored are the two that follow the box's key.
    QList<int> keys;
    QSqlQuery k(session);
    k.setForwardOnly(true);
    k.prepare(qv::sqlFor(k, QStringLiteral("SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = ? AND IDSEZPADRE = ? "
                                           "ORDER BY IDSezOfferta")));
    k.addBindValue(rowKey);
    k.addBindValue(sectionKey);
    if (k.exec())
        while (k.next())
            keys.append(k.value(0).toInt());
    // For a box with key 120 the candidates are 121 and 122. They must belong to the same unit
    // row, have Crea set and have no parent, so ordinary sections that happen to follow are not
    // taken.
    if (keys.isEmpty()) {
        QSqlQuery old(session);
        old.setForwardOnly(true);
        old.prepare(qv::sqlFor(old, QStringLiteral("SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = ? AND "
                                                   "COALESCE(Crea, 0) <> 0 AND IDSEZPADRE IS NULL AND IDSezOfferta IN (?, ?) "
                                                   "ORDER BY IDSezOfferta")));
        old.addBindValue(rowKey);
        old.addBindValue(sectionKey + 1);
        old.addBindValue(sectionKey + 2);
        if (old.exec())
            while (old.next())
                keys.append(old.value(0).toInt());
    }
    CCamereMiscela *parts[2] = {m_pPartner1.get(), m_pPartner2.get()};
    // Keys come in rising order, and SaveToDB inserts the first partner before the second, so the
    // order alone tells which row is whose. A missing key leaves that partner as it is.
    for (int i = 0; i < 2; ++i)
        if (parts[i] && i < keys.size()) {
            // The result is not looked at: a partner without a damper row does not make the box
            // fail, and its key is kept for the next save.
            parts[i]->LoadFromDB(session, rowKey, keys.at(i));
            parts[i]->m_nIdSezOfferta = keys.at(i);
        }
    m_nIdSezOfferta = sectionKey;
    return true;
}
