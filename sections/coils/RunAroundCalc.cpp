/*
 * Calculates a run-around pair with one library call that takes a common, a heating and a cooling
 * record. CalculateRunAroundTps first makes the two sections agree, then has the records built,
 * picks a candidate, fetches it and passes it on to be written back. The routing rests on
 * TipoRecupero: 1 is the cooling coil, any other value the heating one, and the builder and the
 * writer must decide this alike or the results land in the wrong coil. Without a partner, the
 * section's Rec members describe the other coil.
 */
#include "sections/coils/RunAroundCalc.h"

#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/coils/BatteriaRecuperoSect.h"
#include "sections/coils/CoilMakersLibrary.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double kNotGiven = -999.0;
double r2(double v) { return RoundToDecimals(v, 2); }

// One coil of the pair as the library's input record sees it.
struct PairCoil {
    double flow, tin, rh, base, alt, pitch;
    int geometry, fin, rows, circuits;
};

// The fin code is the upper 16 bits of DatoAletta: 0x00030001 gives 3. Zero or a negative value
// gives 0.
PairCoil ownCoil(const CBatteriaRecuperoSect &s)
{
    return {s.PORT, s.Tgin, s.Umgin, double(s.BASE), double(s.ALT), s.PassoAlette, s.TipoBatt,
            s.DatoAletta > 0 ? (s.DatoAletta >> 16) : 0, s.Ranghi, s.NCMANDATA};
}
PairCoil otherCoil(const CBatteriaRecuperoSect &s)
{
    return {s.PortataRec, s.TginRec, s.UmginRec, s.BaseRec, s.AltezzaRec, s.PassoAletteRec, s.TipoBattRec,
            s.DatoAlettaRec > 0 ? (s.DatoAlettaRec >> 16) : 0, s.RanghiRec, s.NCRIPRESA};
}

void fillCoil(double *rec, int kind, const PairCoil &c, const CBatteriaRecuperoSect &own, COffer *u)
{
    rec[0] = kind;
    rec[1] = 0;
    rec[2] = c.flow;
    rec[3] = c.tin;
    rec[4] = c.rh;
    rec[6] = own.EFFMIN > 0 ? 99999.0 : own.CIRCUITIDPMAX;
    rec[7] = 3.0;
    rec[8] = 1.2;
    rec[10] = 0;
    rec[11] = c.fin;
    rec[12] = 1.0;
    rec[14] = 6.0;
    rec[18] = 0;
    rec[19] = c.geometry == 1 ? 1 : 2;
    rec[20] = c.base;
    rec[21] = c.alt;
    rec[27] = c.pitch;
    // When an efficiency is asked and the stored rows are not being rated, slots 31 and 32 stay at
    // -999, so neither rows nor circuits are given.
    if (own.EFFMIN <= 0 || own.RateStoredRows) {
        rec[31] = c.rows;
        rec[32] = c.circuits;
    }
    rec[34] = u && u->LATOATTACCHI == 1 ? 1 : 2;
    rec[35] = rec[36] = rec[37] = 0;
    rec[39] = 1.0;
    for (int i = 40; i <= 49; ++i)
        rec[i] = 0;
}

// Crosswise exchange of the coil data of two sections of a pair.
void exchange(CBatteriaRecuperoSect &a, CBatteriaRecuperoSect &b)
{
    // Reads only a section's own members and writes only the other's copy (the Rec members and
    // NCRIPRESA), so neither of the two calls below can spoil what the other reads.
    const auto into = [](CBatteriaRecuperoSect &to, const CBatteriaRecuperoSect &from) {
        to.PortataRec = from.PORT;
        to.TginRec = from.Tgin;
        to.UmginRec = from.Umgin;
        to.BaseRec = from.BASE;
        to.AltezzaRec = from.ALT;
        to.RanghiRec = from.Ranghi;
        to.PassoAletteRec = from.PassoAlette;
        to.TipoBattRec = from.TipoBatt;
        to.TipoAlettaRec = from.TipoAletta;
        to.TipoTuboRec = from.TipoTubo;
        to.TelaioRec = from.TELAIO;
        to.NCRIPRESA = from.NCMANDATA;
    };
    into(b, a);
    into(a, b);
    b.TipoGlic = a.TipoGlic;
    b.PercGlicole = a.PercGlicole;
}

// A coil's own members from its result record.
void storeCoil(CBatteriaRecuperoSect &s, const COILMULTIRESULT &r, const QString &code, COffer *u)
{
    const auto v = [&r](int k) { return r.GetDouble(k); };
    s.DpAirSecco = r2(std::max(0.0, v(3)));
    s.DpAir = s.TipoRecupero == 0 ? s.DpAirSecco : r2(std::max(0.0, v(4)));
    s.Velgas = r2(v(5));
    s.Tgin = v(6);
    s.Umgin = s.UMGIN1 = v(7);
    s.Tgout = r2(v(8));
    s.Umgout = r2(v(9));
    s.Condensa = r2(v(10) * 60.0);
    s.Velliq = r2(v(12));
    s.Tlin = v(13);
    s.Tlout = s.TLOUT1 = v(14);
    s.DpLiq = r2(v(15));
    s.BaseBatteria = v(17);
    // The height is shared among NBatt coils: 1200 with two coils gives 600 each. An NBatt below 1
    // counts as 1, which avoids a division by zero.
    s.AltBatteria = v(18) / std::max(1, s.NBatt);
    s.LunghezzaTotale = v(20);
    s.AltezzaFuoriTutto = v(21);
    s.Spessore = qint16(std::trunc(v(22)));
    s.SpessoreAletta = r2(v(27));
    s.SpessoreTubo = r2(v(28));
    s.PassoAlette = r2(v(29));
    s.Ranghi = qint16(std::trunc(v(30)));
    s.NCircuiti = qint16(std::trunc(v(31)));
    s.NCMANDATA = s.NCircuiti;
    s.DescrizioneBatteria = code;
    s.LatoAttacchiBatteria = u && u->LATOATTACCHI == 1 ? 1 : 2;
    s.Superficie = v(38);
    s.PrezzoBatteria = v(39) * CBatteriaRecuperoSect::GetMoltPrezzoTPS(s.COSTRUTTORE);
    s.PesoBatteria = v(40);
    s.AltAlettata = s.AltBatteria;
    s.BaseAlettata = s.BaseBatteria;
}

// The section's copy of the other coil from the other coil's result record.
void storeOther(CBatteriaRecuperoSect &s, const COILMULTIRESULT &r, const QString &code)
{
    const auto v = [&r](int k) { return r.GetDouble(k); };
    // The choice of storeCoil seen from the other side: a section that cools holds a heating coil
    // as its copy and so takes slot 3, the drop storeCoil keeps as DpAirSecco.
    s.DpAirRec = s.TipoRecupero == 1 ? r2(std::max(0.0, v(3))) : r2(std::max(0.0, v(4)));
    s.VelgasRec = r2(v(5));
    s.TginRec = v(6);
    s.UmginRec = v(7);
    s.TgoutRec = r2(v(8));
    s.UmgoutRec = r2(v(9));
    s.DpLiqRec = r2(v(15));
    s.TloutRec = v(14);
    s.RanghiRec = qint16(std::trunc(v(30)));
    s.NCRIPRESA = qint16(std::trunc(v(31)));
    s.CodiceRec = code;
}

} // namespace

// Each array must have room for 100 doubles. With FUORITUTTO set the sections change too: NBatt
// becomes 1, and with a partner own takes the other coil's new size.
void BuildRunAroundTpsRecords(CBatteriaRecuperoSect &own, CBatteriaRecuperoSect *partner, double *common,
                              double *heating, double *cooling)
{
    std::fill_n(common, 100, kNotGiven);
    std::fill_n(heating, 100, kNotGiven);
    std::fill_n(cooling, 100, kNotGiven);
    COffer *u = own.m_pOffer;
    const double altitude = u ? u->ALTITUDINE : 0.0;
    // Pressure falls with altitude: 101325 at 0 and about 89875 at 1000, which the next lines turn
    // into 898.7 in slot 1 and 1.068 in slot 2.
    const double pressure = 101325.0 * std::pow(1.0 - 2.25577e-5 * altitude, 5.25588);
    common[0] = altitude;
    common[1] = pressure / 100.0;
    common[2] = pressure / 84134.05;
    common[3] = 3.0;
    // A least efficiency asked chooses the rows; the stored pair rated
    // keeps its own (the drop limit stays the one it was chosen with).
    common[4] = own.RateStoredRows ? 0.0 : own.EFFMIN;
    common[5] = common[6] = 0;
    // Without glycol both slots stay 0; otherwise a TipoGlic of 2 or more goes out as 2 and the
    // rest as 1.
    if (own.PercGlicole != 0) {
        common[5] = own.TipoGlic >= 2 ? 2 : 1;
        common[6] = own.PercGlicole;
    }
    const PairCoil first = ownCoil(own);
    const PairCoil second = partner ? ownCoil(*partner) : otherCoil(own);
    const bool ownHeats = own.TipoRecupero != 1;
    fillCoil(heating, 1, ownHeats ? first : second, own, u);
    fillCoil(cooling, 4, ownHeats ? second : first, own, u);
    // With outer dimensions in force the face sizes are withdrawn (slots 20 and 21 back to -999)
    // and slots 22 and 23 carry what the casing leaves. Rounding is downwards so that the coil
    // still fits: 1237 less a panel of 50 is 1187, and a step of 10 makes it 1180.
    if (u && u->FUORITUTTO) {
        const auto floorTo = [](double x, int step) { return double(int(x / step) * step); };
        const double panel = u->GetPanelThicknessFor(&own);
        const double allowance = u->GetCoilCasingAllowance(&own, own.m_nPosizione);
        const int otherPos = partner ? partner->m_nPosizione : own.m_nPosizione;
        double *mine = ownHeats ? heating : cooling, *other = ownHeats ? cooling : heating;
        mine[20] = mine[21] = other[20] = other[21] = kNotGiven;
        mine[22] = floorTo(u->GetOuterBaseAt(own.m_nPosizione) - panel, 10);
        mine[23] = floorTo(u->GetOuterAltezzaAt(own.m_nPosizione) - allowance, 10);
        other[22] = floorTo(u->GetOuterBaseAt(otherPos) - panel, 10);
        other[23] = floorTo(u->GetOuterAltezzaAt(otherPos) - allowance, 5);
        mine[38] = other[38] = 1.0;
        own.NBatt = 1;
        if (partner) {
            partner->NBatt = 1;
            own.BaseRec = other[22];
            own.AltezzaRec = other[23];
        }
    }
    own.FillTPSAdvancedOptions(heating);
    own.FillTPSAdvancedOptions(cooling);
}

void ApplyRunAroundRecords(CBatteriaRecuperoSect &own, CBatteriaRecuperoSect *partner, const COILMULTIRESULT &c,
                           const COILMULTIRESULT &h, const COILMULTIRESULT &k, const QString &codeH,
                           const QString &codeC)
{
    COffer *u = own.m_pOffer;
    // The pair.
    const double efficiency = c.GetDouble(0) / 100.0;
    // A zero in slot 11 gives a ratio of 0 instead of a division by zero; 40 over 50 gives 0.8.
    const double ratio = r2(std::max(0.0, c.GetDouble(11) != 0 ? c.GetDouble(10) / c.GetDouble(11) : 0.0));
    for (CBatteriaRecuperoSect *s : {&own, partner}) {
        if (!s)
            continue;
        s->EfficienzaLatoRisc = s->EfficienzaLatoRaffr = s->EfficienzaCoppia = efficiency;
        s->PortataLiq = c.GetDouble(3) * 3600.0;
        s->Potenza = s->PotenzaCoppia = s->PotenzaRec = c.GetDouble(11) * 860.0;
        s->RappST = s->TipoRecupero != 0 ? ratio : 1.0;
    }
    const bool ownHeats = own.TipoRecupero != 1;
    const COILMULTIRESULT &mine = ownHeats ? h : k, &other = ownHeats ? k : h;
    storeCoil(own, mine, ownHeats ? codeH : codeC, u);
    storeOther(own, other, ownHeats ? codeC : codeH);
    if (partner) {
        storeCoil(*partner, other, ownHeats ? codeC : codeH, u);
        storeOther(*partner, mine, ownHeats ? codeH : codeC);
        partner->BaseRec = own.BASE;
        partner->AltezzaRec = own.ALT;
    }
    // A second pass, because each section needs its own drop and that of its copy, and both are
    // complete only after the stores above.
    for (CBatteriaRecuperoSect *s : {&own, partner}) {
        if (!s)
            continue;
        const bool heats = s->TipoRecupero != 1;
        s->DpAirRisc = heats ? s->DpAir : s->DpAirRec;
        s->DpAirRaffr = heats ? s->DpAirRec : s->DpAir;
        if (u && u->FUORITUTTO) {
            s->ALT = qint16(s->AltBatteria);
            s->BASE = qint16(s->BaseBatteria);
        }
        // BuildRunAroundHcCoilsRecord sends this member as a flow, so a pair calculated here
        // passes its liquid flow on to that calculation.
        s->PORTATALIQVER = s->PortataLiq;
    }
}

bool CalculateRunAroundTps(CBatteriaRecuperoSect &own, CBatteriaRecuperoSect *partner, int &errorCode)
{
    errorCode = 0;
    COffer *u = own.m_pOffer;
    if (partner)
        exchange(own, *partner);
    // Both keep -99 when the calculation fails; storeOther replaces them on success.
    own.UmgoutRec = own.DpLiqRec = -99.0;
    const auto fail = [&](int code) {
        errorCode = code;
        own.m_bEsitoCalcolo = false;
        own.CoppiaCalcolata = false;
        if (partner) {
            partner->m_bEsitoCalcolo = false;
            partner->CoppiaCalcolata = false;
        }
        return false;
    };
    double common[100], heating[100], cooling[100];
    BuildRunAroundTpsRecords(own, partner, common, heating, cooling);
    const CoilMakerEntries &lib = CoilMakers();
    if (!lib.tpsCalculateTW || !lib.tpsGetResultTW)
        return fail(kLibraryMissing);
    const int n = lib.tpsCalculateTW(common, heating, cooling, QString(), 6);
    // Emptied before n is judged, so that a failed call leaves no candidates of the previous
    // calculation.
    own.RisultatiCalcolo.RemoveAll();
    own.RisultatiCalcolo2.RemoveAll();
    own.RisultatiCalcolo3.RemoveAll();
    own.CodiciRiscaldamento.clear();
    own.CodiciRaffreddamento.clear();
    if (n == kLibraryMissing)
        return fail(kLibraryMissing);
    // A negative count is an error code with its sign turned, -7 giving 7. A count of 0 fails with
    // errorCode 0, so the return value tells success, not errorCode. From 1000 up the thousands
    // are the code, 3000 giving 3.
    if (n <= 0)
        return fail(-n);
    if (n >= 1000)
        return fail(n / 1000);

    const auto codeOf = [](const std::function<QString()> &fn) { return fn ? fn() : QString(); };
    int chosen = 1;
    const bool keepAll = n >= 2 || GetOptionValue(QStringLiteral("SHOWADVOPTION")) == 2.0;
    // Failed candidates are stored too, which keeps the three lists and both code lists in step:
    // candidate i is entry i - 1 in each. The last valid one wins: if 1 and 2 of three are valid,
    // chosen is 2; with none valid it stays 1.
    if (keepAll) {
        for (int i = 1; i <= n; ++i) {
            COILMULTIRESULT c, h, k;
            const int got = lib.tpsGetResultTW(c, h, k, i);
            own.RisultatiCalcolo.Add(c);
            own.RisultatiCalcolo2.Add(h);
            own.RisultatiCalcolo3.Add(k);
            own.CodiciRiscaldamento << codeOf(lib.tpsCodeHeating);
            own.CodiciRaffreddamento << codeOf(lib.tpsCodeCooling);
            if (n >= 2 && got == 0 && c.GetDouble(1) > -99999.0)
                chosen = i;
        }
    }
    // The user's choice, while the calculation still offers it.
    if (own.SELPOS >= 1 && own.SELPOS <= n)
        chosen = own.SELPOS;
    // SELPOS has replaced the automatic choice only if it lies in 1 to n; a SELPOS of 5 with three
    // candidates is ignored.
    own.NumCandidatiTps = n;
    own.CandidatoTps = chosen;

    // Fetched afresh, as the loop ends on the last candidate and not on the chosen one, and does
    // not run for a single candidate without the option.
    COILMULTIRESULT c, h, k;
    const int got = lib.tpsGetResultTW(c, h, k, chosen);
    // Slot 14 of the common record gives the code, except that 2 refers to the coils: slot 49 of
    // the heating record, or of the cooling record when that one is 0.
    if (got != 0 || c.IsUnused(0)) {
        int code = int(c.GetDouble(14));
        if (code == 2)
            code = int(h.GetDouble(49)) != 0 ? int(h.GetDouble(49)) : int(k.GetDouble(49));
        return fail(got == kLibraryMissing ? kLibraryMissing : code);
    }
    ApplyRunAroundRecords(own, partner, c, h, k, codeOf(lib.tpsCodeHeating), codeOf(lib.tpsCodeCooling));
    for (CBatteriaRecuperoSect *s : {&own, partner}) {
        if (!s)
            continue;
        s->m_bEsitoCalcolo = true;
        s->CoppiaCalcolata = true;
        s->m_bCalcolata = 1;
    }
    return true;
}

} // namespace qv
