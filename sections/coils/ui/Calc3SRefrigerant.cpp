// 3S on the direct-expansion and condensing coil pages: the packed input
// record filled from the page's section (the evaporator's refrigerant and
// temperatures, or the condenser's steam temperature or pressure), the 3S
// library called by name from the installation folder, its answer read back
// into the section.

#include "sections/coils/ui/RefrigerantMakerCalc.h"

#include "calc/Gas.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "makers/pb3s/Pb3sRecord.h"
#include "offer/Offer.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/OwnMakerLibraries.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include <QApplication>

#include <array>
#include <cmath>
#include <cstring>

using namespace pb3s;

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

// Reads a Latin-1 text up to its first 0 byte, or size bytes if there is none.
QString recordText(const unsigned char *r, int at, int size)
{
    const auto *p = reinterpret_cast<const char *>(r + at);
    return QString::fromLatin1(p, int(qstrnlen(p, size_t(size))));
}

// The application object is tested both times, so the calculation can also run where no
// QApplication exists.
struct WaitCursor {
    WaitCursor()
    {
        if (qApp)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (qApp)
            QApplication::restoreOverrideCursor();
    }
};

// The 3S code of a refrigerant of the page (0: none).
int refrigerantCode(int fluid)
{
    // A refrigerant outside this list is sent as 0. Code 10, from page value 16, also selects the
    // tube value in the input record.
    switch (fluid) {
    case 4: return 4;
    case 12: return 6;
    case 13: return 7;
    case 16: return 10;
    default: return 0;
    }
}

// Type 2 counts as known for the evaporator only. This must agree with the geometry switch in
// Build3SRefrigerantInput, which gives the condenser 0 for that type.
bool knownGeometry(int tipoBatt, bool evaporator)
{
    return tipoBatt == 1 || tipoBatt == 13 || tipoBatt == 3 || (evaporator && tipoBatt == 2);
}

} // namespace

namespace qv {

// The page is an evaporator when p.evaporator is set; otherwise p.condenser is used without a test
// and must be set. The section's UMGIN1 is updated as a side effect with the inlet relative
// humidity.
void Build3SRefrigerantInput(const RefrigerantPageContext &p, unsigned char *in)
{
    // Clearing comes before the coil test, so a context without a coil still leaves a defined,
    // all-zero record.
    std::memset(in, 0, kInputSize);
    CBatteriaSect *sp = p.coil();
    if (!sp)
        return;
    CBatteriaSect &s = *sp;
    const bool evaporator = p.evaporator != nullptr;
    const COffer *u = s.m_pOffer;
    const int pos = s.m_nPosizione;
    putFloat(in, InAirFlow, float(s.PORT / 3600.0));
    putFloat(in, InDensity, float(u && u->ALTITUDINE != 0 ? u->ATMPRESSSTD / 84134.05 : 0.0));
    // 0 is the value of an unset field in the cleared record, so an inlet of exactly 0 °C is sent
    // as 0.01.
    putFloat(in, InTAir, float(s.Tgin == 0.0 ? 0.01 : s.Tgin));
    // Umgin is grams per kilogram at position 1, a wet-bulb temperature at 2 and relative humidity
    // otherwise; only the wet bulb leaves InRh at 0.
    switch (p.humidityPosition) {
    case 1: {
        const double rh = CBatteriaBaseView::RelHumidityFromRatio(s.Umgin, s.Tgin);
        putFloat(in, InRh, float(rh));
        s.UMGIN1 = rh;
        break;
    }
    case 2: {
        putFloat(in, InWetBulb, float(s.Umgin));
        CGas gas;
        const double x = gas.GetHumidityRatioWetBulb(s.Umgin, s.Tgin, 1.013);
        s.UMGIN1 = x >= 0 ? gas.GetRelHumidity(s.Tgin, x, 1.013) : 0.0;
        break;
    }
    default:
        putFloat(in, InRh, float(s.Umgin));
        s.UMGIN1 = s.Umgin;
        break;
    }
    const double asked = p.requested;
    // Exactly one request field is filled, or none for another kind. Kind 0 is in kcal/h, so 17200
    // is sent as 20 kW, while kind 1 is already in kW.
    switch (p.kind) {
    case 0: putFloat(in, InKwAsked, float(asked / 860.0)); break;
    case 1: putFloat(in, InKwAsked, float(asked)); break;
    case 2: putFloat(in, InTOutAsked, float(asked == 0.0 ? 0.01 : asked)); break;
    case 3: putInt(in, InRows, int(std::trunc(asked))); break;
    default: break;
    }
    putInt(in, InRefrigerant, evaporator ? refrigerantCode(p.fluid) : 0);
    putInt(in, InFluid, evaporator ? DutyEvaporator : DutyCondenser);
    putFloat(in, InTLiqIn, float(s.Tlin));
    int geometry = 0;
    switch (s.TipoBatt) {
    case 1: geometry = 1; break;
    case 13: geometry = 2; break;
    case 3: geometry = 3; break;
    case 2: geometry = evaporator ? 4 : 0; break;
    default: break;
    }
    if (evaporator) {
        // On the evaporator the liquid outlet field carries the condensing temperature instead.
        putFloat(in, InTLiqOut, float(p.evaporator->TempCondensazione));
        // The evaporator sends this fixed limit and its own gas circuit count; the section's
        // TipoCircuiti and CIRCUITIDPMAX matter only for the condenser.
        putFloat(in, InMaxDp, 1000.0f);
        putInt(in, InOne, 1);
        if (refrigerantCode(p.fluid) == 10)
            putFloat(in, InTube, 0.7f);
        putFloat(in, InGasCircuits, float(p.evaporator->NCGAS));
    } else {
        putFloat(in, InGlycol, float(s.PercGlicole));
        putInt(in, 72, 1);
        // CIRCUITIDPMAX is either a pressure drop limit or, for any other TipoCircuiti, a circuit
        // count whose decimals are dropped.
        if (s.TipoCircuiti == 0)
            putFloat(in, InMaxDp, float(s.CIRCUITIDPMAX));
        else
            putInt(in, InCircuits, int(std::trunc(s.CIRCUITIDPMAX)));
        putInt(in, InOne, 5);
        putFloat(in, 140, 215.0f);
        // Parse3SRefrigerantResult tests this same pressure to decide which temperature to keep,
        // so it must not change between the two calls.
        putFloat(in, InCondPressure, float(p.condenser->PressioneCond()));
    }
    putInt(in, InGeometry, geometry);
    putInt(in, InFin, s.TipoAletta >= 0 && s.TipoAletta <= 3 ? s.TipoAletta + 1 : 0);
    putFloat(in, InPitch, float(s.PassoAlette));
    putInt(in, InLength, s.Unit() ? int(s.Unit()->GetBase1At(pos, false)) : s.BASE);
    putInt(in, InHeight, u ? u->GetAlt1At(pos) : s.ALT);
    if (knownGeometry(s.TipoBatt, evaporator))
        putFloat(in, InKnownGeometry, 1.0f);
    putInt(in, InEurovent, u && u->EUROVENT ? 1 : 0);
}

// False means no coil in the context or a figure that is not finite. An answer without a price is
// true with 0 rows, so callers must also look at Ranghi.
bool Parse3SRefrigerantResult(RefrigerantPageContext &p, unsigned char *out)
{
    CBatteriaSect *sp = p.coil();
    if (!sp)
        return false;
    CBatteriaSect &s = *sp;
    const COffer *u = s.m_pOffer;
    for (int at : {71, 151, 243, 251, 259})
        out[at] = 0;
    // Written as a negation so that a NaN price also ends here, since no comparison with NaN is
    // true; an infinite price goes on to the finite check.
    if (!(getFloat(out, OutPrice) > 0.0f)) {
        s.Ranghi = 0;
        return true;
    }
    // Every figure the section keeps must be a number.
    for (int at : {int(OutPrice), int(OutKw), int(OutTAir), int(OutRh), int(OutShr), int(OutLiqFlow), int(OutFaceVel),
                   int(OutDpAir), int(OutTLiqOut), int(OutLiqVel), int(OutDpLiq), int(OutSatDrop), int(OutTotalLength),
                   int(OutOverallHeight), int(OutThickness), int(OutWeight), int(OutScaled), int(OutSurface),
                   int(OutCondensate)})
        if (!std::isfinite(getFloat(out, at)))
            return false;
    const bool evaporator = p.evaporator != nullptr;
    QString name = recordText(out, OutName, kNameSize);
    const int blanks = int(name.indexOf(QLatin1String("    ")));
    if (blanks >= 0)
        name.truncate(blanks);
    // Nothing has been stored in the section by this function up to here, so an answer with an
    // unusable figure leaves the previous result whole.
    s.PrezzoBatteria = getFloat(out, OutPrice);
    s.Ranghi = getShort(out, OutRows);
    s.NCircuiti = getShort(out, OutCircuits);
    s.DescrizioneBatteria = name + QString::asprintf(" NC %d", int(s.NCircuiti));
    // The library works in kW and per second, the section in kcal/h and per hour: 20 kW is kept as
    // 17200, a flow of 0.5 as 1800.
    s.Potenza = double(getFloat(out, OutKw)) * 860.0;
    s.Tgout = getFloat(out, OutTAir);
    s.Umgout = getFloat(out, OutRh);
    s.RappST = getFloat(out, OutShr);
    s.BaseBatteria = getInt(out, OutLength);
    s.AltBatteria = getInt(out, OutHeight);
    s.PortataLiq = double(getFloat(out, OutLiqFlow)) * 3600.0;
    s.PORTATALIQKG = s.PortataLiq;
    s.Velgas = getFloat(out, OutFaceVel);
    s.DpAir = getFloat(out, OutDpAir);
    s.TLOUT1 = getFloat(out, OutTLiqOut);
    s.Velliq = getFloat(out, OutLiqVel);
    s.DpLiq = getFloat(out, OutDpLiq);
    s.Collin = recordText(out, OutInlet, kConnectionSize);
    s.Collout = recordText(out, OutOutlet, kConnectionSize);
    s.LunghezzaTotale = getFloat(out, OutTotalLength);
    s.AltezzaFuoriTutto = getFloat(out, OutOverallHeight);
    s.Spessore = qint16(std::trunc(getFloat(out, OutThickness)));
    s.PesoBatteria = getFloat(out, OutWeight);
    s.ValoreScalato = getFloat(out, OutScaled);
    s.Superficie = getFloat(out, OutSurface);
    s.Condensa = getFloat(out, OutCondensate);
    if (evaporator) {
        CBatteriaEvapSect &e = *p.evaporator;
        e.CondensaED = s.Condensa;
        e.DPLIQC = getFloat(out, OutSatDrop);
        e.ValRis11 = e.ValRis12 = getShort(out, OutGasCircuits);
        // With TipoCalcolo 2 the dry drop is the wet one times RappST, held at 0.5 or more: 100
        // with 0.4 gives 50. The condenser keeps both drops equal.
        s.DpAirSecco = s.TipoCalcolo != 2 ? s.DpAir : std::max(s.RappST, 0.5) * s.DpAir;
    } else {
        CBatteriaCondSect &c = *p.condenser;
        s.DpAirSecco = s.DpAir;
        c.DPLIQC = getFloat(out, OutSatDrop);
        // With a steam pressure given the library answers its condensing
        // temperature.
        c.TempCond = s.Tlin;
        // Tlin is an input too: once replaced here, the next calculation sends the answered
        // temperature as InTLiqIn along with the pressure.
        if (c.PressioneCond() > 0)
            s.Tlin = c.TempCond = s.TLOUT1;
    }
    const double connection = s.GetConnectionSize(true);
    s.QuotaDIniziale = s.QuotaDMax = connection + 40.0;
    // Equals the rows less one times the row spacing: 3 rows give 60, or 80 for type 3. One row
    // gives 0, and the connection size is then the depth.
    const double pack = s.Ranghi * (s.TipoBatt == 3 ? 40.0 : 30.0) - (s.TipoBatt == 3 ? 40.0 : 30.0);
    s.ProfonditaPacco = pack > connection ? pack : connection;
    s.QuotaAltezzaPacco = (u ? u->GetAlt1At(s.m_nPosizione) : s.ALT) - 100.0;
    // Only a non-zero depth or height replaces the estimates above; 6000 is read as a depth of 60,
    // a height of 5000 as 500.
    if (const int depth = getShort(out, OutPackDepth))
        s.ProfonditaPacco = depth / 100.0;
    if (const int height = getShort(out, OutPackHeight))
        s.QuotaAltezzaPacco = height / 10.0;
    s.AltAlettata = s.AltBatteria;
    s.BaseAlettata = s.BaseBatteria;
    // Set only on this full path; an answer without a price or with an unusable figure returns
    // before it.
    s.m_bEsitoCalcolo = true;   // the section now holds a result
    return true;
}

// Both refusal and p.message are optional. A missing library is reported through both, an "ERR"
// answer through refusal alone, and that answer leaves the section's earlier results in place.
bool CalcRefrigerant3S(RefrigerantPageContext &p, QString *refusal)
{
    CBatteriaSect *s = p.coil();
    if (!s)
        return false;
    auto calc = reinterpret_cast<CalcFn>(OwnMakerEntry(QStringLiteral("PB3STC"), "PB3STC_Calc"));
    if (!calc) {
        if (refusal)
            *refusal = uiText(47499);
        if (p.message)
            p.message(uiText(47499));
        return false;
    }
    std::array<unsigned char, kInputSize> in{};
    std::array<unsigned char, kOutputSize> out{};
    {
        // The cursor is restored at the end of this block, before the answer is examined.
        WaitCursor wait;
        Build3SRefrigerantInput(p, in.data());
        calc(in.data(), out.data());
    }
    out[71] = 0;
    const QString lead = recordText(out.data(), OutText, 72);
    if (lead.contains(QLatin1String("ERR"))) {
        if (refusal)
            *refusal = lead;
        return false;
    }
    // Emptied before the answer is parsed, so a false return with an empty refusal comes from the
    // figures, not from a text of the library.
    if (refusal)
        refusal->clear();
    const bool ok = Parse3SRefrigerantResult(p, out.data());
    // Called even when parsing failed, so ok is kept first and returned afterwards.
    s->GetUpstreamSection();
    return ok;
}

} // namespace qv
