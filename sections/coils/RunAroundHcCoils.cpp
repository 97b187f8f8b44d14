/*
 * Calculates a run-around pair through CallHCCoils, with one input record of 100 values and one
 * answer that holds both coils. CalculateRunAroundHcCoils resets old values, has the record built,
 * judges the answer and lets ApplyRunAroundHcCoilsResult store it. Record and answer each have a
 * supply and an exhaust side, and index tables (Items and Side) let the same code fill or read
 * either one. Building the record also changes the sections, so storing relies on it having run
 * first.
 */
#include "sections/coils/RunAroundHcCoils.h"

#include "calc/Gas.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/Offer.h"
#include "sections/coils/BatteriaRecuperoSect.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

double r2(double v) { return RoundToDecimals(v, 2); }
int floorTo(double x, int step) { return int(x / step) * step; }

// One coil of the pair as the input record takes it.
struct HcCoil {
    double flow, tin, rh, base, alt, pitch;
    int geometry, fin, frame, rows, circuits, header;
};

// The fin code is the upper 16 bits of itemData; when itemData is not positive the index is used,
// counted from 1: index 2 gives 3, and -1 gives 1.
int finCode(int itemData, int index) { return itemData > 0 ? (itemData >> 16) : std::max(1, index + 1); }

HcCoil ownCoil(const CBatteriaRecuperoSect &s)
{
    return {s.PORT,      s.Tgin,     s.Umgin, double(s.BASE), double(s.ALT),
            s.PassoAlette, s.TipoBatt, finCode(s.DatoAletta, s.TipoAletta), s.TELAIO, s.Ranghi,
            s.NCMANDATA, s.DIMCOLLMAN};
}
HcCoil otherCoil(const CBatteriaRecuperoSect &s)
{
    return {s.PortataRec,    s.TginRec,    s.UmginRec, s.BaseRec, s.AltezzaRec,
            s.PassoAletteRec, s.TipoBattRec, finCode(s.DatoAlettaRec, s.TipoAlettaRec), s.TelaioRec, s.RanghiRec,
            s.NCRIPRESA,     s.DIMCOLLRIP};
}

// The items of the supply coil and the same of the exhaust coil.
struct Items {
    int tubeClass, flow, tin, fpi, fin, frame, height, width, circuits, coils, rows, header, connectionSide;
};
// Positional values in the order of the Items members, so a member added or moved there shifts
// both tables. The two sides have no common offset: flow is at 2 and 44, tin at 4 and 40.
constexpr Items kSupply{1, 2, 4, 9, 11, 13, 21, 23, 22, 24, 30, 31, 20};
constexpr Items kExhaust{54, 44, 40, 55, 51, 45, 52, 53, 57, 59, 60, 48, 56};

// Size, flow and coil count come as arguments because the caller may have derived them anew, while
// c still holds the section's values. Frame and header count from 0 in the sections and from 1 in
// the record.
void put(double *rec, const Items &k, const HcCoil &c, double w, double h, double flow, int coils, int side)
{
    rec[k.tubeClass] = c.geometry == 2 ? 1 : 2;
    rec[k.flow] = flow;
    rec[k.tin] = c.tin;
    rec[k.fpi] = c.pitch;
    rec[k.fin] = c.fin;
    rec[k.frame] = c.frame + 1;
    rec[k.height] = h;
    rec[k.width] = w;
    rec[k.circuits] = c.circuits;
    rec[k.coils] = coils;
    rec[k.rows] = c.rows;
    rec[k.header] = c.header + 1;
    rec[k.connectionSide] = side;
}

// Crosswise exchange of the coil data of the two sections of a pair.
void exchange(CBatteriaRecuperoSect &a, CBatteriaRecuperoSect &b)
{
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
        to.DatoAlettaRec = from.DatoAletta;
        to.TipoTuboRec = from.TipoTubo;
        to.TelaioRec = from.TELAIO;
        to.NCRIPRESA = from.NCMANDATA;
        to.DIMCOLLRIP = from.DIMCOLLMAN;
    };
    into(b, a);
    into(a, b);
    b.TipoGlic = a.TipoGlic;
    b.PercGlicole = a.PercGlicole;
}

// The exchange rate of the library's currency (US dollars).
double dollarRate(COffer *u)
{
    double rate = 1.0;
    if (u) {
        QString symbol;
        u->GetValuta(14, symbol, &rate);
    }
    // No unit, or a rate that is zero, negative or not finite, falls back to 1.0, which leaves
    // prices unconverted.
    return rate > 0 && std::isfinite(rate) ? rate : 1.0;
}

// The supply coil's side of the answer, or the exhaust coil's (55 further on
// for most values).
struct Side {
    int tout, rhOut, rows, dpAir, header, weight, vel, liqVel, height, width, tlin, tlout, dpLiq, surface, circuits,
        overallH, overallL, price;
};
// The order is that of the Side members. Every index is listed because the offset of 55 does not
// hold throughout: tout is 6 and 61, but rhOut is 7 and 93.
constexpr Side kSupplyRes{6, 7, 8, 11, 17, 19, 20, 21, 23, 24, 26, 27, 28, 29, 31, 34, 35, 36};
constexpr Side kExhaustRes{61, 93, 63, 64, 69, 71, 72, 73, 75, 76, 77, 78, 79, 80, 81, 84, 85, 86};

// A section's own coil from one side of the answer.
void storeCoil(CBatteriaRecuperoSect &s, const HCCOILSPAIRRESULT &res, const Side &k, double tin, const QString &code,
               double rate)
{
    const auto v = [&res](int i) { return res.GetDouble(i); };
    s.Tgin = tin;
    s.DpAir = s.DpAirSecco = r2(std::max(0.0, v(k.dpAir)));
    s.Velgas = r2(v(k.vel));
    s.Velliq = r2(v(k.liqVel));
    s.Tgout = r2(v(k.tout));
    s.Umgout = r2(v(k.rhOut));
    s.Tlin = r2(v(k.tlin));
    s.Tlout = s.TLOUT1 = r2(v(k.tlout));
    s.DpLiq = r2(v(k.dpLiq));
    s.PesoBatteria = v(k.weight);
    const double price = v(k.price);
    // Only a positive price is converted, 100 at a rate of 0.9 giving 90; zero or a negative one
    // is kept as it came.
    s.PrezzoBatteria = price > 0 ? price * rate : price;
    s.Ranghi = qint16(std::trunc(v(k.rows)));
    s.NCircuiti = s.NCMANDATA = qint16(std::trunc(v(k.circuits)));
    s.Collin = s.Collout = res.GetText(k.header);
    s.DescrizioneBatteria = code;
    s.Superficie = r2(v(k.surface));
    s.AltBatteria = v(k.height) / std::max(1, s.NBatt);
    s.BaseBatteria = v(k.width);
    s.AltezzaFuoriTutto = v(k.overallH);
    s.LunghezzaTotale = v(k.overallL);
    s.AltAlettata = s.AltBatteria;
    s.BaseAlettata = s.BaseBatteria;
}

// A section's copy of the other coil from the other side of the answer.
void storeOther(CBatteriaRecuperoSect &s, const HCCOILSPAIRRESULT &res, const Side &k, double tin,
                const QString &code, bool partner)
{
    const auto v = [&res](int i) { return res.GetDouble(i); };
    s.TginRec = tin;
    s.DpAirRec = r2(std::max(0.0, v(k.dpAir)));
    s.VelgasRec = r2(v(k.vel));
    s.TgoutRec = r2(v(k.tout));
    // Without a partner the row of the other coil shows whole percent; with
    // one, the value its own page shows.
    s.UmgoutRec = partner ? r2(v(k.rhOut)) : std::round(v(k.rhOut));
    s.DpLiqRec = r2(v(k.dpLiq));
    s.TloutRec = r2(v(k.tlout));
    s.RanghiRec = qint16(std::trunc(v(k.rows)));
    s.NCRIPRESA = qint16(std::trunc(v(k.circuits)));
    s.CodiceRec = code;
}

} // namespace

// Changes the sections as well: with a partner the two exchange their coil data first, and with
// DIMFT set NBatt becomes 1 and own's copy takes the partner's new size. With a partner the own
// coil always fills the supply side.
void BuildRunAroundHcCoilsRecord(CBatteriaRecuperoSect &own, CBatteriaRecuperoSect *partner, double *rec)
{
    std::fill_n(rec, 100, 0.0);
    COffer *u = own.m_pOffer;
    if (partner)
        exchange(own, *partner);
    // The own coil is on the exhaust side when it cools and no other section
    // holds the supply coil.
    const bool ownSupply = !(own.TipoRecupero == 1 && !partner);
    const HcCoil mine = ownCoil(own);
    const HcCoil other = partner ? ownCoil(*partner) : otherCoil(own);

    double w1 = mine.base, h1 = mine.alt, w2 = other.base, h2 = other.alt;
    // Sizes come from the outer dimensions less panel and casing allowance, rounded down: a width
    // of 1187 gives 1180, a height of 1187 gives 1185. Without a partner the other coil gets the
    // own coil's size.
    if (own.DIMFT && u) {
        const double panel = u->GetPanelThicknessFor(&own);
        const double allowance = u->GetCoilCasingAllowance(&own, own.m_nPosizione);
        w1 = floorTo(u->GetOuterBaseAt(own.m_nPosizione) - panel, 10);
        h1 = floorTo(u->GetOuterAltezzaAt(own.m_nPosizione) - allowance, 5);
        own.NBatt = 1;
        w2 = w1;
        h2 = h1;
        if (partner) {
            partner->NBatt = 1;
            w2 = floorTo(u->GetOuterBaseAt(partner->m_nPosizione) - panel, 10);
            h2 = floorTo(u->GetOuterAltezzaAt(partner->m_nPosizione) - allowance, 5);
            own.BaseRec = w2;
            own.AltezzaRec = h2;
        }
    }
    // Read only now, as the block above may have set NBatt to 1. Both coils' flows are divided by
    // the own section's count.
    const int n = std::max(1, own.NBatt);
    const CGas air;
    const auto flowOf = [&](const HcCoil &c) {
        const double rho = air.GetDensity(c.tin, c.rh, 1.013);
        // Flow per coil and per second, scaled by 1.204 over the density at the inlet: 7200 with
        // two coils and a density of 1.204 gives 1.0, and lighter air at 1.14 gives about 1.06. A
        // density that is zero or not finite gives a flow of 0.
        return rho > 0 && std::isfinite(rho) ? c.flow / 3600.0 / n * 1.204 / rho : 0.0;
    };
    const int side = u && u->LATOATTACCHI == 1 ? 0 : 1;
    const HcCoil &sup = ownSupply ? mine : other, &ext = ownSupply ? other : mine;
    put(rec, kSupply, sup, ownSupply ? w1 : w2, ownSupply ? h1 : h2, flowOf(sup), n, side);
    put(rec, kExhaust, ext, ownSupply ? w2 : w1, ownSupply ? h2 : h1, flowOf(ext), n, side);
    rec[41] = ext.rh;
    // The supply coil's humidity, which the library otherwise takes as 50 %.
    rec[42] = sup.rh;
    rec[0] = 5;
    rec[3] = 2;
    rec[7] = u ? u->ALTITUDINE : 0.0;
    // Glycol of type 3 goes out as 2, other types as 1, and a percentage of 0 or less as 3.
    rec[10] = own.PercGlicole > 0 ? (own.TipoGlic == 3 ? 2 : 1) : 3;
    rec[12] = own.PercGlicole;
    rec[15] = rec[49] = 5;
    rec[17] = rec[19] = rec[29] = 1;
    // An hourly flow brought to seconds, 1800 giving 0.5. ApplyRunAroundRecords leaves its liquid
    // flow in this member; with none, 0 goes out.
    rec[18] = own.PORTATALIQVER > 0 ? own.PORTATALIQVER / 3600.0 : 0.0;
    rec[25] = own.CIRCUITIDPMAX;
    rec[32] = rec[38] = rec[47] = 2;
    for (int i : {34, 37, 39, 46, 50})
        rec[i] = 1;
}

// The own coil's side is decided by the same expression as in BuildRunAroundHcCoilsRecord; if one
// changed alone, each coil would receive the other's results.
void ApplyRunAroundHcCoilsResult(CBatteriaRecuperoSect &own, CBatteriaRecuperoSect *partner,
                                 const HCCOILSPAIRRESULT &res, const QString &codeSupply, const QString &codeExhaust)
{
    COffer *u = own.m_pOffer;
    const double rate = dollarRate(u);
    const bool ownSupply = !(own.TipoRecupero == 1 && !partner);
    const double tSupplyIn = ownSupply ? own.Tgin : (partner ? partner->Tgin : own.TginRec);
    const double tExhaustIn = ownSupply ? (partner ? partner->Tgin : own.TginRec) : own.Tgin;
    const Side &mineRes = ownSupply ? kSupplyRes : kExhaustRes, &otherRes = ownSupply ? kExhaustRes : kSupplyRes;
    const QString &mineCode = ownSupply ? codeSupply : codeExhaust, &otherCode = ownSupply ? codeExhaust : codeSupply;

    storeCoil(own, res, mineRes, ownSupply ? tSupplyIn : tExhaustIn, mineCode, rate);
    storeOther(own, res, otherRes, ownSupply ? tExhaustIn : tSupplyIn, otherCode, partner != nullptr);
    if (partner) {
        // The partner is always on the exhaust side, since ownSupply is true whenever there is
        // one, so the temperatures need no choice here.
        storeCoil(*partner, res, otherRes, tExhaustIn, otherCode, rate);
        storeOther(*partner, res, mineRes, tSupplyIn, mineCode, true);
        partner->BaseRec = own.BASE;
        partner->AltezzaRec = own.ALT;
    }
    // The pair: its capacity, loop and efficiencies (supply and exhaust
    // temperature ratios; the pair's is the supply one) in both sections.
    const double tSupplyOut = r2(res.GetDouble(6)), tExhaustOut = r2(res.GetDouble(61));
    const double span = tExhaustIn - tSupplyIn;
    // Supply air from -5 to 10 and exhaust air from 20 to 8 give a span of 25 and efficiencies of
    // 15 / 25 = 0.6 and 12 / 25 = 0.48. A span of 0 or less gives 0 for both.
    const double effSupply = span > 0 ? std::clamp((tSupplyOut - tSupplyIn) / span, 0.0, 1.0) : 0.0;
    const double effExhaust = span > 0 ? std::clamp((tExhaustIn - tExhaustOut) / span, 0.0, 1.0) : 0.0;
    const double power = std::round(res.GetDouble(10) * 860.0);
    const double liquid = r2(res.GetDouble(25) * 3600.0);
    for (CBatteriaRecuperoSect *s : {&own, partner}) {
        if (!s)
            continue;
        s->EfficienzaLatoRisc = effSupply;
        s->EfficienzaLatoRaffr = effExhaust;
        s->EfficienzaCoppia = effSupply;
        s->Potenza = s->PotenzaCoppia = s->PotenzaRec = power;
        s->PortataLiq = liquid;
        s->RappST = s->TipoRecupero == 0 ? 1.0 : res.GetDouble(94);
        // With a partner only type 0 counts as heating; alone, the own coil also does when it is
        // on the supply side, which covers the types other than 1.
        const bool heats = s->TipoRecupero == 0 || (s == &own && ownSupply && !partner);
        s->DpAirRisc = heats ? s->DpAir : s->DpAirRec;
        s->DpAirRaffr = heats ? s->DpAirRec : s->DpAir;
        if (u && u->FUORITUTTO) {
            s->ALT = qint16(s->AltBatteria);
            s->BASE = qint16(s->BaseBatteria);
        }
    }
    // Set again because the loop has just replaced ALT and BASE with the calculated size; the
    // copies made before it hold the earlier one.
    if (partner && u && u->FUORITUTTO) {
        partner->AltezzaRec = own.ALT;
        partner->BaseRec = own.BASE;
        own.AltezzaRec = partner->ALT;
        own.BaseRec = partner->BASE;
    }
}

bool CalculateRunAroundHcCoils(CBatteriaRecuperoSect &own, CBatteriaRecuperoSect *partner)
{
    // These stay at -99 and 0 if the call fails, so that the last pair's values do not linger;
    // storeOther sets them on success.
    own.UmgoutRec = own.DpLiqRec = -99.0;
    own.VelgasRec = 0;
    if (partner)
        partner->VelgasRec = 0;
    double input[100];
    BuildRunAroundHcCoilsRecord(own, partner, input);
    HCCOILSPAIRRESULT res;
    const int answer = CallHCCoils(input, res);
    own.AvvisoPagina.clear();
    // Unlike the TPS calculation this returns no code: the reason is left as text in the own
    // section's AvvisoPagina, while both sections lose their flags.
    const auto failed = [&](const QString &warning) {
        own.AvvisoPagina = warning;
        for (CBatteriaRecuperoSect *s : {&own, partner}) {
            if (!s)
                continue;
            s->m_bEsitoCalcolo = false;
            s->CoppiaCalcolata = false;
        }
        return false;
    };
    if (answer == kLibraryMissing)
        return failed(InterfaceLanguage().GetText(1140753));
    // Both 1 and -99 count as a usable answer. For any other, slot 1 holds the complaint and slots
    // 2 and 3 two numbers, shown in the form "Rows (12.00 - 2.00)".
    if (answer != 1 && answer != -99) {
        const QString complaint = res.GetText(1).trimmed();
        const QString what = complaint == QStringLiteral("ConnectionSizeIndex") ? InterfaceLanguage().GetText(49160)
                                                                                 : complaint;
        return failed(QStringLiteral("%1 (%2 - %3)")
                          .arg(what, QString::asprintf("%.2f", res.GetDouble(2)),
                               QString::asprintf("%.2f", res.GetDouble(3))));
    }
    // Logged before anything is stored. Text is tested first, so that only numbers reach the
    // two-decimal format.
    for (int i = 0; i < HCCOILSPAIRRESULT::Size; ++i) {
        if (res.IsText(i))
            WriteLogLine(QStringLiteral("aRis[%1] = %2\n").arg(i).arg(res.GetText(i)));
        else if (!res.IsUnused(i))
            WriteLogLine(QStringLiteral("aRis[%1] = %2\n").arg(i).arg(QString::asprintf("%.2f", res.GetDouble(i))));
    }
    ApplyRunAroundHcCoilsResult(own, partner, res, GetHCCoilsCodeSupply(), GetHCCoilsCodeExhaust());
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
