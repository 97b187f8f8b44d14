#include "sections/coils/ui/RefrigerantMakerCalc.h"

#include "calc/Gas.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/CoilCheck.h"
#include "sections/coils/CoilMakerTables.h"
#include "sections/coils/CoilMakersLibrary.h"
#include "sections/coils/TpsCandidate.h"
#include "sections/framework/ui/BaseView.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }
double r2(double v) { return RoundToDecimals(v, 2); }
// A result the maker does not give: not known, shown as "-" and passed on as such.
constexpr double kNotGiven = -1.0;
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
qint16 whole(const COILMULTIRESULT &out, int i) { return qint16(std::trunc(out.GetDouble(i))); }
double density(const COffer *u) { return (u ? u->ATMPRESSSTD : 101325.0) / 84134.05; }
bool isText(const COILMULTIRESULT &out, int i) { return out.valori[size_t(i)].typeId() == QMetaType::QString; }

constexpr int kSteam = 9;
// The position of our own in every maker's record: the coils stacked in the section.
constexpr int kStackedCoils = 91;

bool notAvailable(RefrigerantPageContext &p)
{
    if (p.message)
        p.message(uiText(47499));
    return false;
}

void note(RefrigerantPageContext &p, const QString &text)
{
    if (p.note)
        p.note(text);
}

// The finned length and height of one coil and its air flow: the casing's
// size when the coil takes it, else the coil's own, split in two above a
// positive MAXHALETTATO or capped at a negative one (an installation
// without the option sets no limit).
struct Size {
    double L = 0, H = 0, Q = 0;
};
Size sizeRule(CBatteriaSect &s)
{
    const COffer *u = s.m_pOffer;
    Size z;
    if (s.DIMFT && u) {
        const int pos = s.m_nPosizione;
        z.L = std::trunc((u->GetOuterBaseAt(pos) - u->GetPanelThicknessFor(&s)) / 10.0) * 10.0;
        z.H = std::trunc((u->GetOuterAltezzaAt(pos) - u->GetCoilCasingAllowance(&s, pos)) / 5.0) * 5.0;
        z.Q = s.PORT;
        s.NBatt = 1;
        return z;
    }
    z.L = s.BASE;
    const qint16 v = qint16(opt("MAXHALETTATO"));
    const int limit = v == -1 ? 0 : std::abs(int(v));
    if (s.ALT > limit && v > 0) {
        s.NBatt = 2;
        z.H = s.ALT / 2;
        z.Q = s.PORT / 2.0;
    } else {
        s.NBatt = 1;
        z.Q = s.PORT;
        z.H = (s.ALT > limit && v < -1) ? limit : s.ALT;
    }
    return z;
}

// The section's size and its drawing after an answer.
void finishDimensions(CBatteriaSect &s)
{
    if (s.DIMFT) {
        s.ALT = qint16(s.AltBatteria);
        s.BASE = qint16(s.BaseBatteria);
    }
    s.AltAlettata = s.AltBatteria;
    s.BaseAlettata = s.BaseBatteria;
}

double &condensate(RefrigerantPageContext &p) { return p.evaporator ? p.evaporator->CondensaED : p.coil()->Condensa; }

} // namespace

CBatteriaSect *RefrigerantPageContext::coil() const
{
    return evaporator ? static_cast<CBatteriaSect *>(evaporator) : static_cast<CBatteriaSect *>(condenser);
}

// ---- HIDRIA -----------------------------------------------------------------------------------

bool CalcRefrigerantHidria(RefrigerantPageContext &p, double *in, COILMULTIRESULT &out)
{
    CBatteriaSect &s = *p.coil();
    CBatteriaEvapSect *e = p.evaporator;
    CBatteriaCondSect *c = p.condenser;
    const COffer *u = s.m_pOffer;
    std::fill(in, in + 100, 0.0);
    const bool steam = c && p.fluid == kSteam;
    const bool pressure = steam && c->PressioneCond() != 0;
    const Size z = sizeRule(s);
    const int kind = p.kind == 0 || p.kind == 1 ? 2 : p.kind == 3 ? 0 : 1;
    in[0] = c ? (steam ? 4 : 3) : 2;
    in[1] = s.TipoBatt == 1 ? 1 : 0;
    in[2] = kind;
    in[4] = 1;
    in[5] = ItemThickness(p.finData);
    in[6] = ItemCode(p.finData);
    in[7] = s.PassoAlette;
    in[9] = ItemThickness(p.tubeData);
    in[10] = ItemCode(p.tubeData);
    in[11] = c ? 1 : 0;
    in[12] = s.TELAIO;
    in[13] = z.H;
    in[14] = z.L;
    if (kind == 0)
        in[15] = p.requested;
    in[17] = e ? e->NCGAS : 0;
    in[19] = u ? u->ALTITUDINE : 0.0;
    in[20] = density(u);
    in[21] = z.Q;
    in[22] = s.Tgin;
    in[23] = s.Umgin;
    if (kind == 1)
        in[24] = p.requested;
    if (kind == 2)
        in[25] = p.kind == 0 ? r2(p.requested / 860.0) : p.requested;
    // The refrigerant codes of the condenser (steam 0) and the evaporator.
    static const std::pair<int, int> codes[] = {{9, -1}, {4, 0}, {5, 1}, {25, 2}, {13, 3}, {12, 4}, {16, 5}, {15, 6}, {6, 7}};
    for (int i = 0; i < 9; ++i)
        if (codes[i].first == p.fluid)
            in[32] = c ? i : std::max(0, codes[i].second);
    if (c) {
        in[34] = steam ? 0 : 5;
        in[35] = pressure ? 0 : s.Tlin;
        in[36] = steam ? s.Tlin : s.Tlin + 25;
        in[38] = pressure ? c->PressioneCond() : 0;
    } else {
        in[33] = e->Surrisc;
        in[34] = e->Sottoraff;
        in[35] = e->TempCondensazione;
        in[37] = s.Tlin;
    }
    in[41] = s.DIMFT ? 1 : 0;
    in[kStackedCoils] = s.NBatt;

    out.Clear();
    const auto &hidria = CoilMakers().hidria;
    const int r = hidria ? hidria(in, out) : kLibraryMissing;
    if (r == kLibraryMissing)
        return notAvailable(p);
    if (r < 0 || out.IsUnused(0)) {
        if (p.makerMessage)
            p.makerMessage(r < 0 ? -r : 13);
        return false;
    }
    s.DescrizioneBatteria = out.GetText(0);
    s.ValoreScalato = r2(out.GetDouble(1));
    condensate(p) = r2(out.GetDouble(2));
    if (e)
        s.Condensa = e->CondensaED;
    s.PORTATALIQKG = r2(out.GetDouble(3) * 3600.0);
    s.Velliq = r2(out.GetDouble(4));
    s.PortataLiq = out.GetDouble(5) * 1000.0;
    s.Potenza = out.GetDouble(7) * 860.0;
    const double total = out.GetDouble(7);
    s.RappST = total != 0 ? std::max(0.0, r2(out.GetDouble(8) / total)) : 0.0;
    s.Velgas = r2(out.GetDouble(10));
    s.DpAir = std::max(0.0, r2(out.GetDouble(11)));
    s.Tgout = r2(out.GetDouble(12));
    s.Umgout = r2(out.GetDouble(13));
    s.PesoBatteria = out.GetDouble(18);
    s.PrezzoBatteria = out.GetDouble(19) * opt("MOLTBATTHIDRIA");
    s.m_bEsitoCalcolo = true;   // the section now holds a result
    s.Ranghi = whole(out, 20);
    s.NCircuiti = whole(out, 21);
    s.Collin = QString::asprintf("%.0f", out.GetDouble(22));
    if (e)
        e->DXPartSize = out.GetDouble(22);
    s.Collout = QString::asprintf("%.0f", out.GetDouble(23));
    s.LunghezzaTotale = out.GetDouble(25);
    s.QuotaD = out.GetDouble(25) - (out.GetDouble(45) + out.GetDouble(33));
    s.QuotaDMax = s.QuotaD;
    s.QuotaDIniziale = 0;
    s.AltezzaFuoriTutto = out.GetDouble(26);
    s.Spessore = whole(out, 27);
    s.SpallePiastra[2] = out.GetDouble(28);
    s.SpallePiastra[3] = out.GetDouble(29);
    s.SpallePiastra[0] = out.GetDouble(32);
    s.SpallePiastra[1] = out.GetDouble(33);
    s.QuotaAltezzaPacco = out.GetDouble(34);
    s.SpessoreTelaio = out.GetDouble(35);
    s.Superficie = out.GetDouble(36);
    s.DpAirSecco = std::max(0.0, r2(out.GetDouble(37)));
    s.OffsetAttacco1 = out.GetDouble(38) - s.SpallePiastra[2];
    s.OffsetAttacco2 = out.GetDouble(39) - s.SpallePiastra[3];
    if (c) {
        c->DPLIQC = r2(out.GetDouble(40));
        c->PressioneCond() = r2(out.GetDouble(41));
        c->TempCond = out.GetDouble(43);
        if (pressure)
            s.Tlin = RoundToDecimals(c->TempCond, 1);
        c->Surrisc = in[33];
        c->Sottoraff = in[34];
    } else {
        e->PresCond = r2(out.GetDouble(41));
        e->PresEvap = r2(out.GetDouble(42));
    }
    s.DpLiq = r2(out.GetDouble(44));
    s.BaseBatteria = out.GetDouble(45);
    s.AltBatteria = out.GetDouble(46) / std::max(1, s.NBatt);
    s.ProfonditaPacco = HidriaPackDepth(s.TipoBatt, out.GetDouble(23), s.Ranghi);
    if (s.ProfonditaPacco == 0)
        s.ProfonditaPacco = PackDepthFallback(out.GetDouble(22), s.Ranghi, s.TipoBatt);
    s.UMGIN1 = s.Umgin;
    s.SpessoreAletta = in[5];
    s.SpessoreTubo = in[9];
    finishDimensions(s);
    if (e) {
        // HIDRIA gives no refrigerant-side drop for an evaporator (element 40
        // is the condenser's): not known, rather than the suction gas
        // temperature in its place. The gas circuits kept for the drawing.
        e->DPLIQC = kNotGiven;
        e->ValRis11 = e->ValRis12 = e->NCGAS;
    }
    return true;
}

// ---- TPS-IMP ------------------------------------------------------------------------------------

bool CalcRefrigerantTpsImp(RefrigerantPageContext &p, double *in, COILMULTIRESULT &out)
{
    CBatteriaSect &s = *p.coil();
    CBatteriaEvapSect *e = p.evaporator;
    CBatteriaCondSect *c = p.condenser;
    COffer *u = s.m_pOffer;
    const bool steam = c && p.fluid == kSteam;
    // The frame list position indexes the geometry and pitch table: a
    // position outside it is refused.
    const TpsFrameRow *frame = TpsFrame(s.TELAIO);
    if (!frame) {
        if (p.message) {
            QString text = uiText(47495);
            ReplacePlaceholder(QStringLiteral("(V1)"), text, QStringLiteral("1"));
            ReplacePlaceholder(QStringLiteral("(V2)"), text, QString::number(kTpsFrameRows));
            p.message(uiText(47021) + QStringLiteral(": ") + text);
        }
        return false;
    }
    if (c)
        c->TpsVapore = steam;
    const bool pressureGiven = steam && c->PressioneCond() != 0;
    const int coilKind = c ? (steam ? 3 : 2) : 5;
    std::fill(in, in + 100, -999.0);
    in[0] = u ? u->ALTITUDINE : 0.0;
    in[1] = (u ? u->ATMPRESSSTD : 101325.0) / 100.0;
    in[2] = density(u);
    in[3] = 3.0;
    in[4] = coilKind;
    in[5] = 0;
    in[6] = s.PORT;
    in[7] = s.Tgin;
    in[8] = s.Umgin;
    switch (p.kind) {
    case 0: in[10] = p.requested / 860.0; break;
    case 1: in[10] = p.requested; break;
    case 2: in[9] = p.requested; break;
    case 3: in[48] = p.requested; break;
    default: break;
    }
    // The program's fluids and the library's codes.
    static const std::pair<int, int> codes[] = {{13, 1}, {12, 2}, {4, 3}, {16, 4}, {15, 5}, {5, 6}, {7, 7}};
    int code = -1;
    for (const auto &[id, k] : codes)
        if (id == p.fluid)
            code = k;
    if (steam) {
        in[69] = s.Tlin;
        in[70] = c->PressioneCond();
    } else {
        in[71] = code;
        in[72] = c ? s.Tlin : e->TempCondensazione;
        if (e)
            in[73] = s.Tlin;
        if (c)
            in[75] = c->NCGAS;
        else if (e->NCGAS > 0)
            in[75] = e->NCGAS;
    }
    in[27] = 0;
    in[28] = ItemCode(p.finData);
    in[29] = 1.0;
    in[30] = frame->group;
    in[34] = frame->index;
    in[35] = 0;
    in[31] = s.COLLMATERIALE == -1 ? 1.0 : s.COLLMATERIALE;
    const double fin = ItemThickness(p.finData), tube = ItemThickness(p.tubeData);
    in[32] = fin <= 0.11 ? 1 : fin <= 0.12 ? 3 : 2;
    in[33] = tube <= 0.35 ? 1 : tube <= 0.4 ? 2 : 4;
    in[36] = s.TipoBatt == 1 ? 1 : 2;
    // The dimensions: the casing's, the coil's own, or the ones given on the
    // advanced options page.
    if (s.DIMFT && u) {
        const int pos = s.m_nPosizione;
        in[39] = u->GetOuterBaseAt(pos) - u->GetPanelThicknessFor(&s);
        in[40] = u->GetOuterAltezzaAt(pos) - u->GetCoilCasingAllowance(&s, pos);
        s.NBatt = 1;
        in[55] = 1.0;
    } else {
        in[37] = s.BASE;
        const qint16 m = qint16(opt("MAXHALETTATO"));
        const int limit = m == -1 ? 0 : std::abs(int(m));
        if (s.ALT > limit && m > 0) {
            in[38] = s.ALT / 2;
            s.NBatt = 2;
        } else {
            in[38] = (s.ALT > limit && m < -1) ? limit : s.ALT;
            s.NBatt = 1;
        }
    }
    if (s.AlettatoDato) {
        in[37] = s.BaseAlettataData;
        in[38] = s.AltAlettataData;
        in[39] = in[40] = 0;
    }
    if (s.FuoriTuttoHDato) {
        in[37] = in[38] = 0;
        in[39] = s.FUORITUTTOL;
        in[40] = s.FUORITUTTOH;
        in[55] = 1.0;
    }
    in[44] = s.AUTOPASSOALETTA ? 0 : s.PassoAlette;
    in[51] = u && u->latoattacchi == 1 ? 1 : 2;
    in[52] = 0;
    in[53] = s.COLLDIMENSIONE;
    in[54] = s.m_nTipo == 2 && s.TipoLiq != kSteam ? s.COLLDIMENSIONEOUT : s.COLLDIMENSIONE;
    in[56] = in[57] = 0;
    in[58] = 1.0;
    in[59] = in[60] = 0;
    in[61] = s.COLLDIREZIONE;
    for (int i = 62; i <= 68; ++i)
        in[i] = 0;
    in[kStackedCoils] = s.NBatt;

    const CoilMakerEntries &lib = CoilMakers();
    const auto fail = [&](int error) {
        if (p.makerMessage)
            p.makerMessage(error);
        return false;
    };
    const int n = lib.tpsCalculate ? lib.tpsCalculate(in, QString(), coilKind) : kLibraryMissing;
    if (n == kLibraryMissing)
        return notAvailable(p);
    s.NumCandidatiTps = n;
    s.RisultatiCalcolo.RemoveAll();
    if (n <= 0)
        return fail(-n);
    if (n >= 1000)
        return fail(n / 1000);
    int used = 1;
    const auto fetch = [&](int i) {
        COILMULTIRESULT scratch;
        const int r = lib.tpsGetResult ? lib.tpsGetResult(scratch, i) : -1;
        s.RisultatiCalcolo.Add(scratch);
        // The rows of the solution fetched, below 9999 for a valid one.
        return r == 0 && !scratch.IsUnused(31) && qint16(std::trunc(scratch.GetDouble(31))) < 9999;
    };
    if (n >= 2) {
        for (int i = 1; i <= n; ++i)
            if (fetch(i))
                used = i;
        // The user's choice, while this calculation offers it.
        const int chosen = s.SELPOS & 0xFFFF;
        if (s.SELPOS != -1 && chosen >= 1 && chosen <= n)
            used = chosen;
    } else if (opt("SHOWADVOPTION") == 2) {
        fetch(1);
    }
    s.CandidatoTps = used;
    out.Clear();
    const int r = lib.tpsGetResult ? lib.tpsGetResult(out, used) : -1;
    if (r != 0 || out.IsUnused(0))
        return fail(int(out.GetDouble(71)));

    StoreTpsCandidate(s, out);
    if (c) {
        // A refrigerant condenses at the temperature given; steam at the
        // pressure given sets it.
        if (!steam)
            c->TempCond = s.Tlin;
        if (pressureGiven)
            s.Tlin = RoundToDecimals(c->TempCond, 1);
    }
    if (p.unitLabel)
        p.unitLabel(steam ? QStringLiteral("°C") : QStringLiteral("K"));
    // The pitch the library used: the row of the same geometry with it.
    if (std::fabs(s.SpessoreTelaio - frame->thickness) > 1e-9) {
        const int row = TpsFrameRowOf(frame->group, s.SpessoreTelaio);
        if (row >= 0) {
            s.TELAIO = row;
            if (p.selectFrame)
                p.selectFrame(row);
        }
    }
    if (p.alignThickness)
        p.alignThickness();
    return true;
}

// ---- FACO ---------------------------------------------------------------------------------------

bool CalcRefrigerantFaco(RefrigerantPageContext &p, double *in, COILMULTIRESULT &out)
{
    CBatteriaSect &s = *p.coil();
    CBatteriaEvapSect *e = p.evaporator;
    CBatteriaCondSect *c = p.condenser;
    const COffer *u = s.m_pOffer;
    const bool steam = c && p.fluid == kSteam;
    std::fill(in, in + 100, 0.0);
    const Size z = sizeRule(s);
    const auto is = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
    const double fin = ItemThickness(p.finData), tube = ItemThickness(p.tubeData);
    in[0] = s.MODOCALCOLO;
    in[1] = s.TipoBatt == 2 ? 1 : 0;
    in[2] = c ? (steam ? 4 : 2) : 2;
    in[5] = 1;
    if (e && s.TipoCalcolo == 2)
        in[6] = s.Separatore == 41 ? 2 : s.Separatore == 42 ? 5 : 0;
    in[8] = ItemCode(p.finData);
    in[9] = FacoPitchCode(s.PassoAlette);
    in[10] = is(fin, 0.1) ? 0 : is(fin, 0.13) ? 1 : is(fin, 0.25) ? 2 : is(fin, 0.4) ? 3 : is(fin, 0.2) ? 4
             : is(fin, 0.11) ? 5 : 6;
    in[12] = s.TELAIO;
    in[15] = 1;
    in[17] = s.DIMFT ? 1 : 0;
    // NH3, R12, R124, R134a, R22, R227, R402A, R404A, R407C, R410A, R502, R507, R718.
    static const int fluids[] = {26, 7, 28, 4, 5, 27, 29, 13, 12, 16, 8, 30, 31};
    for (int i = 0; i < 13; ++i)
        if (fluids[i] == p.fluid)
            in[19] = i + 1;
    in[20] = c ? (steam ? 0 : 1) : 1;
    in[21] = steam ? 4 : 0;
    in[22] = s.TERMOSTATO ? 1 : 0;
    in[23] = is(tube, 0.35) ? 0 : is(tube, 0.4) ? 1 : is(tube, 0.7) ? 2 : is(tube, 1.0) ? 3 : is(tube, 1.5) ? 4 : 5;
    in[24] = steam ? 1 : ItemCode(p.tubeData);
    in[25] = r2(z.Q / 3600.0);
    in[26] = density(u);
    if (p.kind == 0)
        in[29] = p.requested / 860.0;
    else if (p.kind == 1)
        in[29] = p.requested;
    in[31] = s.Tgin == 0 ? 0.01 : s.Tgin;
    if (p.humidityPosition == 0)
        in[32] = s.Umgin;
    else if (p.humidityPosition == 1)
        in[33] = s.Umgin;
    in[34] = z.H;
    in[35] = z.L;
    if (p.kind == 2)
        in[36] = p.requested == 0 ? 0.01 : p.requested;
    if (p.kind == 3)
        in[42] = p.requested;
    in[46] = s.safety;
    if (steam)
        in[51] = in[52] = s.Tlin;
    if (e) {
        in[53] = in[54] = s.Tlin;
        in[55] = e->NCGAS;
    }
    if (c && !steam)
        in[56] = in[57] = s.Tlin;
    in[kStackedCoils] = s.NBatt;

    TraceInputs(in);
    out.Clear();
    const auto &faco = CoilMakers().faco;
    int r = faco ? faco(in, out) : kLibraryMissing;
    if (r == kLibraryMissing)
        return notAvailable(p);
    const QString failure = isText(out, 68) ? out.GetText(68).trimmed() : QString();
    if (r < 0 || r > 999 || out.IsUnused(0) || !failure.isEmpty() || out.GetDouble(25) <= 0) {
        if (out.IsUnused(0))
            r = -13;
        if (!failure.isEmpty()) {
            if (p.message)
                p.message(failure);
        } else if (p.makerMessage) {
            p.makerMessage(-r);
        }
        return false;
    }
    TraceOutputs(out);
    s.Collin = isText(out, 37) ? out.GetText(37) : QString();
    s.Collout = isText(out, 38) ? out.GetText(38) : QString();
    s.DescrizioneBatteria = out.GetText(0) + QStringLiteral(" - ") + s.Collin;
    s.Tgout = r2(out.GetDouble(1));
    s.RappST = out.GetDouble(3);
    condensate(p) = r2(out.GetDouble(5) * 3600.0);
    if (e)
        s.Condensa = e->CondensaED;
    s.Velgas = r2(out.GetDouble(6));
    // Element 13 is the liquid velocity (element 7 for steam); FACO gives no
    // outlet humidity: it is not known (negative), not 0 %.
    s.Velliq = r2(out.GetDouble(steam ? 7 : 13));
    s.Umgout = kNotGiven;
    s.DpAir = std::max(0.0, r2(out.GetDouble(8)));
    s.DpAirSecco = std::max(0.0, r2(out.GetDouble(9)));
    s.Potenza = out.GetDouble(10) * 860.0;
    if (c)
        c->TempCond = out.GetDouble(12);
    s.DpLiq = r2(s.MODOCALCOLO == 2 && out.GetDouble(15) > 0 ? out.GetDouble(15) : out.GetDouble(14));
    s.NCircuiti = whole(out, 16);
    s.BaseBatteria = out.GetDouble(17);
    s.QuotaD = out.GetDouble(19) - s.GetSpallaBatteria(3) - out.GetDouble(17);
    s.QuotaDMax = s.QuotaD;
    s.QuotaDIniziale = 0;
    s.AltBatteria = out.GetDouble(18) / std::max(1, s.NBatt);
    s.LunghezzaTotale = out.GetDouble(19);
    s.AltezzaFuoriTutto = out.GetDouble(20);
    s.Spessore = whole(out, 21);
    s.Ranghi = whole(out, 23);
    s.ProfonditaPacco = PackDepthFallback(out.GetDouble(22), s.Ranghi, s.TipoBatt);
    s.PesoBatteria = out.GetDouble(25);
    s.ValoreScalato = r2(out.GetDouble(27));
    s.SpessoreTubo = out.GetDouble(33);
    s.SpessoreAletta = out.GetDouble(34);
    s.Superficie = out.GetDouble(36);
    s.PORTATALIQKG = r2(out.GetDouble(47));
    s.PortataLiq = out.GetDouble(48) * 3.6 * 1000.0;
    if (c)
        c->DPLIQC = r2(out.GetDouble(55));
    else
        e->DPLIQC = r2(out.GetDouble(55));
    s.UMGIN1 = s.Umgin;
    s.PrezzoBatteria = 9999;
    s.m_bEsitoCalcolo = true;   // the section now holds a result
    s.SpessoreTelaio = 0;
    s.QuotaAltezzaPacco = s.AltBatteria - s.GetConnectionSize(false) * 0.5 - (s.TipoBatt == 2 ? 8 : 15);
    if (c) {
        c->PressioneCond() = 0;
    } else {
        e->PresCond = e->PresEvap = 0;
        e->ValRis11 = e->ValRis12 = e->NCGAS;
    }
    finishDimensions(s);
    // The library's warning for the page.
    note(p, QString());
    if (isText(out, 90) && !out.GetText(90).trimmed().isEmpty())
        note(p, out.GetText(90).trimmed());
    return true;
}

// ---- HCCOILS ------------------------------------------------------------------------------------

bool CalcRefrigerantHcCoils(RefrigerantPageContext &p, double *in, COILMULTIRESULT &out)
{
    CBatteriaSect &s = *p.coil();
    CBatteriaEvapSect *e = p.evaporator;
    CBatteriaCondSect *c = p.condenser;
    COffer *u = s.m_pOffer;
    const bool steam = c && p.fluid == kSteam;
    std::fill(in, in + 100, 0.0);
    const Size z = sizeRule(s);
    const double tube = ItemThickness(p.tubeData);
    const double rho = CGas().GetDensity(s.Tgin, s.Umgin, 1.013);
    // The refrigerant codes of this maker.
    static const std::pair<int, int> codes[] = {{4, 1}, {5, 2}, {13, 3}, {16, 4}, {12, 5}};
    int code = 0;
    for (const auto &[id, k] : codes)
        if (id == p.fluid)
            code = k;
    const bool rows = p.kind == 3;
    in[0] = c ? (steam ? 2 : 3) : 4;
    in[1] = tube < 0.36 ? 1 : 2;
    // The air flow of one coil (the size rule has shared it among the coils).
    in[2] = rho > 0 ? z.Q / 3600.0 * 1.204 / rho : 0.0;
    in[3] = 2;
    in[4] = s.Tgin;
    if (p.kind == 2)
        in[5] = p.requested == 0 ? 0.01 : p.requested;
    if (p.kind == 1)
        in[6] = p.requested;
    else if (p.kind == 0)
        in[6] = r2(p.requested / 860.0);
    in[7] = u ? u->ALTITUDINE : 0.0;
    in[9] = s.PassoAlette;
    in[11] = ItemCode(p.finData);
    in[13] = s.TELAIO + 1;
    in[15] = 5;
    in[17] = in[19] = 1;
    in[20] = u && u->latoattacchi == 1 ? 0 : 1;
    if (!s.DIMFT) {
        in[21] = z.H;
        in[23] = z.L;
    }
    if (rows) {
        if (c && !steam)
            in[22] = c->NCimp;
        if (e)
            in[22] = s.NCircuiti;
        in[25] = 75;
        in[26] = 3;
        in[30] = p.requested;
        in[31] = p.connectionPosition + 1;
        s.DIMCOLL = p.connectionPosition + 1;
        if (c)
            in[32] = p.connectionPosition + 1;
    } else {
        in[26] = 1;
    }
    in[24] = s.NBatt;
    if (steam) {
        in[33] = c->PressioneCond();
        in[34] = s.Tlin;
        in[35] = 1;
        in[37] = 1;
        in[38] = s.DIMFT ? 1 : 0;
        if (s.DIMFT) {
            in[39] = z.H;
            in[40] = z.L;
        }
    } else if (c) {
        in[33] = s.Tlin;
        in[37] = 1;
        in[38] = 3;
        in[39] = code;
        in[40] = s.DIMFT ? 1 : 0;
        if (s.DIMFT) {
            in[41] = z.H;
            in[42] = z.L;
        }
    } else {
        in[33] = s.Separatore == 0 ? 1 : s.Separatore == 40 ? 3 : 0;
        in[34] = p.humidityPosition == 0 ? 1 : 2;
        in[p.humidityPosition == 0 ? 35 : 37] = s.Umgin;
        in[40] = s.Tlin;
        in[42] = 1;
        in[43] = 3;
        in[44] = code;
        in[45] = s.DIMFT ? 1 : 0;
        if (s.DIMFT) {
            in[46] = z.H;
            in[47] = z.L;
        }
    }
    if (c)
        c->TempCond = s.Tlin;
    in[kStackedCoils] = s.NBatt;

    out.Clear();
    const int r = CallHCCoils(in, out);
    if (r == kLibraryMissing)
        return notAvailable(p);
    if (r != 1 && r != -99) {
        const QString name = isText(out, 1) ? out.GetText(1).trimmed() : QString();
        const QString text = name == QLatin1String("ConnectionSizeIndex")
                                 ? uiText(49160)
                                 : name + QString::asprintf(" (%.2f - %.2f)", out.GetDouble(2), out.GetDouble(3));
        note(p, QString());
        if (!text.isEmpty())
            note(p, text);
        return false;
    }
    TraceOutputs(out);
    note(p, QString());
    s.DescrizioneBatteria = GetHCCoilsCodeSupply();
    s.ValoreScalato = r2(out.GetDouble(29));
    s.Velgas = r2(out.GetDouble(12));
    s.DpAir = r2(std::max(0.0, out.GetDouble(11)));
    s.Tgout = r2(out.GetDouble(6));
    s.PesoBatteria = out.GetDouble(19);
    s.PrezzoBatteria = out.GetDouble(36);
    s.m_bEsitoCalcolo = true;   // the section now holds a result
    if (s.PrezzoBatteria > 0 && u) {
        QString symbol;
        double rate = 1.0;
        u->GetValuta(14, symbol, &rate);
        s.PrezzoBatteria *= rate;
    }
    s.NBatt = std::max(1, int(std::trunc(out.GetDouble(38))));
    s.Ranghi = whole(out, 8);
    s.NCircuiti = whole(out, 31);
    s.Collin = s.Collout = GetHCCoilsSuctionConnection();
    s.DIMCOLL = HcRefrigerantConnectionIndex(s.Collin, steam);
    s.AltBatteria = out.GetDouble(23) / s.NBatt;
    s.BaseBatteria = out.GetDouble(24);
    s.LunghezzaTotale = out.GetDouble(35);
    s.AltezzaFuoriTutto = out.GetDouble(34);
    // kcal/h whatever the tube wall.
    s.Potenza = out.GetDouble(10) * 860.0;
    s.SpessoreTelaio = out.GetDouble(33);
    s.Spessore = whole(out, 33);
    // HCCOILS gives the mass flow of steam only: a refrigerant's is not known.
    s.PORTATALIQKG = steam ? r2(out.GetDouble(45)) : kNotGiven;
    if (c) {
        if (steam) {
            c->PressioneCond() = r2(out.GetDouble(43));
            c->TempCond = out.GetDouble(44);
        } else {
            if (out.GetDouble(43) != 0)
                c->TempCond = out.GetDouble(43);
            s.DpLiq = out.GetDouble(44);
        }
    } else {
        s.DpLiq = out.GetDouble(28);
        // HCCOILS gives no saturation-temperature drop: not known, not the
        // figure of the maker before.
        e->DPLIQC = kNotGiven;
        s.RappST = out.GetDouble(45);
        // The outlet humidity, element 44 as for the water coil's cooling duty.
        s.Umgout = r2(out.GetDouble(44));
    }
    s.Superficie = 0;
    finishDimensions(s);
    s.ProfonditaPacco = PackDepthFallback(s.GetConnectionSize(true), s.Ranghi, s.TipoBatt);
    s.QuotaAltezzaPacco = s.ALT - (s.GetConnectionSize(false) * 0.5 + (s.TipoBatt == 2 ? 13 : 15));
    return true;
}

} // namespace qv
