#include "app/TemplateFlows.h"

#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "offer/SectionRoles.h"
#include "offer/UnitTreatment.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/BaseSect.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/recovery/RecuperatoreSect.h"

#include <QSet>
#include <functional>

namespace qv {

namespace {

// Every section of the unit once: the sections in order, the members of
// composite sections and the damper parts of mixing boxes.
// Each is visited with the unit's section that holds it.
void forEachSection(COffer &u, const std::function<void(CBaseSect *, CBaseSect *)> &visit)
{
    QSet<CBaseSect *> seen;
    std::function<void(CBaseSect *, CBaseSect *)> walk = [&](CBaseSect *s, CBaseSect *top) {
        if (!s || seen.contains(s))
            return;
        seen.insert(s);
        visit(s, top);
        if (auto *composite = dynamic_cast<CompositeSection *>(s))
            for (int i = 0; i < composite->MemberCount(); ++i)
                walk(composite->Member(i), top);
        if (auto *dampers = dynamic_cast<MixingBoxDampers *>(s))
            for (int i = 0; i < 2; ++i)
                walk(dampers->DamperPart(i), top);
    };
    for (CBaseSect *s : u.Sezioni())
        walk(s, s);
}

double ratio(double unitFlow, double templateFlow)
{
    return unitFlow > 0 && templateFlow > 0 ? unitFlow / templateFlow : 1.0;
}

} // namespace

QList<CBaseSect *> FitTemplateFlows(COffer &u, const QSqlDatabase &templateDb, int templateRow,
                                    const UnitEnvironment &env, bool takeTreatments)
{
    QList<CBaseSect *> changed;
    UnitRow row;
    if (!templateDb.isOpen() || ReadUnitRow(templateDb, templateRow, row, env, true) != ReadResult::Ok)
        return changed;
    const double supply = u.GetPortataAt(99);
    const double extract = u.GetPortataAt(-1) > 0 ? u.GetPortataAt(-1) : supply;
    const double kSupply = ratio(supply, row.Portata);
    const double kReturn = row.Portatarip > 0 ? ratio(extract, row.Portatarip) : kSupply;

    if (takeTreatments) {
        // The design air and the shares of outdoor and recirculated air the
        // template was composed with; the calculation switches stay the
        // unit's.
        const TreatmentConditions &t = row.tratt;
        u.TEMPESTESTERNA = t.TEMPESTESTERNA;
        u.UMESTESTERNA = t.UMESTESTERNA;
        u.PORTESTESTERNA = t.PORTESTESTERNA * kSupply;
        u.TEMPESTRICIR = t.TEMPESTRICIR;
        u.UMESTRICIR = t.UMESTRICIR;
        u.PORTESTRICIR = t.PORTESTRICIR * kReturn;
        u.TEMPINVESTERNA = t.TEMPINVESTERNA;
        u.UMINVESTERNA = t.UMINVESTERNA;
        u.PORTINVESTERNA = t.PORTINVESTERNA * kSupply;
        u.TEMPINVRICIR = t.TEMPINVRICIR;
        u.UMINVRICIR = t.UMINVRICIR;
        u.PORTINVRICIR = t.PORTINVRICIR * kReturn;
    }

    const auto mark = [&changed](CBaseSect *top) {
        if (!changed.contains(top))
            changed.append(top);
    };
    forEachSection(u, [&](CBaseSect *s, CBaseSect *top) {
        const bool returnSide = s->m_nPosizione >= 1 && u.GetPortataAt(s->m_nPosizione) != supply
                                && u.GetPortataAt(s->m_nPosizione) == extract;
        const double k = returnSide ? kReturn : kSupply;
        if (auto *coil = dynamic_cast<CBatteriaSect *>(s)) {
            const int flow = u.GetPortataAt(s->m_nPosizione);
            coil->PORT = flow > 0 ? flow : coil->PORT * k;
            coil->m_bIngressoDato = false;
            if (auto *pair = dynamic_cast<CBatteriaRecuperoSect *>(s))
                pair->PortataRec = coil->PORT;
            mark(top);
        } else if (auto *box = dynamic_cast<CCamereMiscela *>(s)) {
            // A box at the return start carries the unit's design mixing.
            if (box->TakeThreeDamperFlows()) {
                mark(top);
                return;
            }
            if (auto *owner = box->Owner(); owner && owner->TakeThreeDamperFlows())
                return;
            box->m_portata *= k;
            box->m_portataDim *= k;
            box->m_serranda.portata *= k;
            mark(top);
        } else if (auto *recovery = dynamic_cast<CRecuperatoreSect *>(s)) {
            // A recovery carries its branches' flows: the outdoor side the
            // supply, the exhaust side the extract. Its template row holds no
            // flows of its own (a template's recovery starts from its
            // construction values), so whatever it holds now may already be
            // the unit's: it is set, never scaled.
            recovery->PORTESTERNA = recovery->UnitSideFlow(false);
            recovery->PORTESPULSA = recovery->UnitSideFlow(true);
            mark(top);
        }
    });
    UpdateCoilInletAir(u);
    return changed;
}

void KeepStoredCoilInlets(COffer &u)
{
    forEachSection(u, [](CBaseSect *s, CBaseSect *) {
        if (auto *coil = dynamic_cast<CBatteriaSect *>(s))
            coil->m_bIngressoDato = true;
    });
}

} // namespace qv
