/*
 * Copies one TPS-IMP result record into a coil section, field by field through numbered values.
 * The section's dynamic type picks the branch: evaporator, condenser, steam condenser or, failing
 * both casts, water coil. That choice decides which indexes hold flow, pressure and finned size,
 * and whether header sizes are written as pipe or tube text. The closing steps derive distances
 * and sizes from members stored earlier, so the order matters.
 */
#include "sections/coils/TpsCandidate.h"

#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/CoilMakerTables.h"

#include <algorithm>
#include <cmath>

namespace qv {

void StoreTpsCandidate(CBatteriaSect &s, const COILMULTIRESULT &r)
{
    auto *e = dynamic_cast<CBatteriaEvapSect *>(&s);
    auto *c = dynamic_cast<CBatteriaCondSect *>(&s);
    const bool water = !e && !c;
    // The null test on c comes first, so TpsVapore is read from a condensing coil only.
    const bool steam = c && c->TpsVapore;
    const COffer *u = s.m_pOffer;
    const auto v = [&r](int i) { return r.GetDouble(i); };
    const auto r2 = [](double x) { return RoundToDecimals(x, 2); };
    // Negative answers are stored as zero: -0.3 becomes 0, 12.346 becomes 12.35.
    const auto positive = [&](int i) { return r2(std::max(0.0, v(i))); };

    s.DescrizioneBatteria = r.valori[46].typeId() == QMetaType::QString ? r.GetText(46) : QString();
    // Without a unit the connection side falls back to 2.
    s.LatoAttacchiBatteria = qint16(u && u->latoattacchi == 1 ? 1 : 2);
    s.ValoreScalato = r2(v(38));
    s.Condensa = r2(v(59) * 60.0);
    if (e)
        e->CondensaED = s.Condensa;
    if (water) {
        s.PORTATALIQKG = r2(v(18));
        // The hourly flow uses the unrounded value: 0.504 stores 0.5 above but 1814.4 here.
        s.PortataLiq = v(18) * 3600.0;
    } else if (steam) {
        s.PORTATALIQKG = r2(v(62));
        s.PortataLiq = 0.0;
    } else {
        s.PORTATALIQKG = r2(v(65) * 1000.0);
        s.PortataLiq = v(65);
    }
    s.Velliq = r2(v(19));
    s.DpLiq = r2(v(22));
    s.Potenza = v(14) * 860.0;
    s.RappST = positive(16);
    s.Velgas = r2(v(5));
    s.DpAirSecco = positive(3);
    // A condensing coil and a heating water coil stay dry: their air
    // pressure drop is the dry one.
    s.DpAir = c || (water && s.TipoCalcolo != 2) ? s.DpAirSecco : positive(4);
    s.Tgout = r2(v(8));
    s.TLOUT1 = v(21);
    s.Umgout = r2(v(9));
    s.PesoBatteria = v(56);
    s.PrezzoBatteria = v(55) * GetOptionValue(QStringLiteral("MOLTBATTTPS"));
    s.Ranghi = qint16(std::trunc(v(31)));
    s.NCircuiti = qint16(std::trunc(v(32)));
    const bool pipes = water || steam;
    s.Collin = pipes ? PipeSizeText(v(35)) : TubeSizeText(v(35));
    s.Collout = pipes ? PipeSizeText(v(36)) : TubeSizeText(v(36));
    s.Superficie = v(39);
    s.SpessoreTelaio = r2(v(44));
    s.SpessoreAletta = r2(v(29));
    s.SpessoreTubo = r2(v(30));
    s.Spessore = qint16(std::trunc(v(37)));
    // A coil count of 0 counts as one, which keeps the division below defined; a height of 1200
    // over 2 coils gives 600 each.
    const int coils = std::max(1, s.NBatt);
    // Steam coils take height and width from the opposite indexes.
    s.AltBatteria = v(steam ? 24 : 25) / coils;
    s.BaseBatteria = v(steam ? 25 : 24);
    s.LunghezzaTotale = v(27);
    s.AltezzaFuoriTutto = v(28);
    if (e) {
        // The evaporating pressure, and the condensing pressure of the
        // circuit's condensing temperature.
        e->PresEvap = r2(v(63));
        e->PresCond = r2(v(66));
        e->DPLIQC = v(64);
    }
    if (c) {
        c->TempCond = r2(v(60));
        c->PressioneCond() = r2(v(steam ? 61 : 63));
        c->DPLIQC = steam ? 0.0 : v(64);
    }
    s.UMGIN1 = s.Umgin;
    // Needs the row count stored above.
    s.ProfonditaPacco = PackDepthFallback(s.GetConnectionSize(true), s.Ranghi, s.TipoBatt);
    s.QuotaAltezzaPacco = s.ALT - (0.5 * s.GetConnectionSize(false) + (s.TipoBatt == 2 ? 13 : 15));
    s.QuotaD = s.GetConnectionSize(true) + 40;
    s.QuotaDIniziale = 0;
    s.QuotaDMax = s.QuotaD;
    if (s.DIMFT) {
        // The casing size drops the fraction, 612.7 becoming 612, while the finned size below
        // keeps it.
        s.ALT = qint16(s.AltBatteria);
        s.BASE = qint16(s.BaseBatteria);
    }
    s.AltAlettata = s.AltBatteria;
    s.BaseAlettata = s.BaseBatteria;
}

} // namespace qv
