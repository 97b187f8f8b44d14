#include "offer/UnitTreatment.h"

#include "calc/AirMix.h"
#include "core/NumberText.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "sections/framework/BaseSect.h"

#include <cmath>

namespace qv {

void ResetTreatmentConditions(TreatmentConditions &t, double supplyFlow)
{
    t = TreatmentConditions();
    t.CALCOLATRATTAMENTI = 1;
    t.TEMPINVESTERNA = -5.0;
    t.UMINVESTERNA = 80.0;
    t.PORTINVESTERNA = supplyFlow;
    t.TEMPINVRICIR = 20.0;
    t.UMINVRICIR = 50.0;
    t.PORTINVRICIR = 0;
    t.TEMPESTESTERNA = 32.0;
    t.UMESTESTERNA = 50.0;
    t.PORTESTESTERNA = supplyFlow;
    t.TEMPESTRICIR = 26.0;
    t.UMESTRICIR = 50.0;
    t.PORTESTRICIR = 0;
    t.CALCOLOREC = 1;
    t.CALCOLOPOST = 1;
    t.CALCOLOPOST2 = 0;
    t.VERIFICAPOST = 0;
    t.VERIFICAFREDDA = 0;
    t.TEMPPOST = t.POTPOST = t.TEMPPOST2 = t.POTPOST2 = 0;
    t.TLINFREDDAVER = 45.0;
    t.TLINCALDAVER = 45.0;
    t.TEMPUSCITAFREDDAVER = 0;
}

namespace {

bool validAir(double t, double rh, double flow)
{
    return std::isfinite(t) && std::isfinite(rh) && std::isfinite(flow) && t > -273.15 && rh >= 0 && rh <= 100
           && flow >= 0;
}

// One season's coil inlet: outdoor air with the recirculated share when the
// unit recirculates (a unit that recirculates needs a flow to mix); the
// outdoor air alone when it does not.
bool seasonInlet(double tOut, double rhOut, double flowOut, double tRec, double rhRec, double flowRec,
                 bool recirculates, double &t, double &rh)
{
    if (!validAir(tOut, rhOut, flowOut) || !validAir(tRec, rhRec, flowRec))
        return false;
    if (!recirculates || (flowRec == 0 && flowOut > 0)) {
        t = tOut;
        rh = rhOut;
        return true;
    }
    return MixAirStreams(tOut, rhOut, flowOut, tRec, rhRec, flowRec, t, rh) && std::isfinite(t) && std::isfinite(rh);
}

} // namespace

bool AsksRoomAirOnly(const COffer &u) { return u.SERIEMAC == 9 || u.SERIEMAC == 10; }

bool UpdateCoilInletAir(COffer &u)
{
    // Only a mixing box puts recirculated air into the supply air; a heat
    // recovery passes the extract air through its exchanger and mixes none
    // in (the coils after it take its outlet).
    bool recirculates = false, recovers = false;
    for (CBaseSect *s : u.Sezioni()) {
        recirculates = recirculates || (s && (s->m_nTipo == 7 || s->m_nTipo == 8));
        recovers = recovers || (s && (s->m_nTipo == 22 || s->m_nTipo == 23));
    }
    double ts = 0, rhs = 0, tw = 0, rhw = 0;
    if (u.SERIEMAC == 9 && !recirculates && !recovers) {
        // The Pradel line's units stand in the room and take no outdoor air:
        // they treat the room's own air, whatever sections their options
        // add (a unit read back before its sections are too).
        if (!validAir(u.TEMPESTRICIR, u.UMESTRICIR, 0) || !validAir(u.TEMPINVRICIR, u.UMINVRICIR, 0))
            return false;
        u.TempIngressoEst = RoundToDecimals(u.TEMPESTRICIR, 2);
        u.UmIngressoEst = RoundToDecimals(u.UMESTRICIR, 2);
        u.TempIngressoInv = RoundToDecimals(u.TEMPINVRICIR, 2);
        u.UmIngressoInv = RoundToDecimals(u.UMINVRICIR, 2);
        return true;
    }
    if (!seasonInlet(u.TEMPESTESTERNA, u.UMESTESTERNA, u.PORTESTESTERNA, u.TEMPESTRICIR, u.UMESTRICIR, u.PORTESTRICIR,
                     recirculates, ts, rhs)
        || !seasonInlet(u.TEMPINVESTERNA, u.UMINVESTERNA, u.PORTINVESTERNA, u.TEMPINVRICIR, u.UMINVRICIR,
                        u.PORTINVRICIR, recirculates, tw, rhw))
        return false;
    u.TempIngressoEst = RoundToDecimals(ts, 2);
    u.UmIngressoEst = RoundToDecimals(rhs, 2);
    u.TempIngressoInv = RoundToDecimals(tw, 2);
    u.UmIngressoInv = RoundToDecimals(rhw, 2);
    return true;
}

void TakeRoomAirAsCoilDesignAir(COffer &u)
{
    u.CondizioniBatterie[0] = u.TEMPESTRICIR;
    u.CondizioniBatterie[1] = u.UMESTRICIR;
    u.CondizioniBatterie[2] = u.TEMPINVRICIR;
    u.CondizioniBatterie[3] = u.UMINVRICIR;
    if (!UpdateCoilInletAir(u))
        return;
    // The coils are designed on the air that reaches them: the room's for a
    // unit that treats its room's air alone, the outdoor air a Korvin's plate
    // draws (or a recovery passes on), the mixed air of a mixing box.
    u.CondizioniBatterie[0] = u.TempIngressoEst;
    u.CondizioniBatterie[1] = u.UmIngressoEst;
    u.CondizioniBatterie[2] = u.TempIngressoInv;
    u.CondizioniBatterie[3] = u.UmIngressoInv;
}

} // namespace qv

void COffer::InitTrattamenti()
{
    m_trattamenti.clear();
    qv::TreatmentConditions t;
    qv::ResetTreatmentConditions(t, GetPortataAt(99));
    CALCOLATRATTAMENTI = t.CALCOLATRATTAMENTI;
    TEMPINVESTERNA = t.TEMPINVESTERNA;
    UMINVESTERNA = t.UMINVESTERNA;
    PORTINVESTERNA = t.PORTINVESTERNA;
    TEMPINVRICIR = t.TEMPINVRICIR;
    UMINVRICIR = t.UMINVRICIR;
    PORTINVRICIR = t.PORTINVRICIR;
    TEMPESTESTERNA = t.TEMPESTESTERNA;
    UMESTESTERNA = t.UMESTESTERNA;
    PORTESTESTERNA = t.PORTESTESTERNA;
    TEMPESTRICIR = t.TEMPESTRICIR;
    UMESTRICIR = t.UMESTRICIR;
    PORTESTRICIR = t.PORTESTRICIR;
    CALCOLOREC = t.CALCOLOREC;
    CALCOLOPOST = t.CALCOLOPOST;
    VERIFICAPOST = t.VERIFICAPOST;
    VERIFICAFREDDA = t.VERIFICAFREDDA;
    TEMPPOST = t.TEMPPOST;
    POTPOST = t.POTPOST;
    TLINFREDDAVER = t.TLINFREDDAVER;
    qv::UpdateCoilInletAir(*this);
}
