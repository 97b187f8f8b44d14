// The water-coil page's calculation by 3S: the packed input record filled
// from the section and the page, the 3S library's answer read back into the
// section (its "ERR" texts shown on the page's message line), and the pass of
// Calculate that runs it.

#include "sections/coils/ui/BatteriaBaseView.h"

#include "calc/Gas.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "makers/pb3s/Pb3sRecord.h"
#include "offer/Offer.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/OwnMakerLibraries.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

#include <array>
#include <cmath>
#include <cstring>

using namespace pb3s;

namespace {

// A text function installed in CBaseView::s_text takes precedence; the interface language table
// answers when none is set.
QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

// Saturation pressure of water vapour over water, kPa (Buck's equation,
// within 0.05 % from -40 to 50 °C).
double saturationKPa(double t) { return 0.61121 * std::exp((18.678 - t / 234.5) * (t / (257.14 + t))); }

// A text of the output record from its offset, up to the byte set to 0.
QString recordText(const unsigned char *r, int at, int size)
{
    // The length is bounded by size, so a text that fills its field without a closing 0 byte is
    // still read no further than the field.
    const auto *p = reinterpret_cast<const char *>(r + at);
    return QString::fromLatin1(p, int(qstrnlen(p, size_t(size))));
}

// Qt stacks override cursors, so each set needs one restore; tying the pair to a scope keeps them
// balanced on every way out.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The vapour pressure at 1.013 bar is taken as a percentage of saturation at t. For 10 g/kg at 25
// °C: 0.01 * 101.3 / 0.632 = 1.60 kPa against 3.17 kPa, about 51 %.
double CBatteriaBaseView::RelHumidityFromRatio(double gramsPerKg, double t)
{
    const double x = gramsPerKg / 1000.0;
    return 100.0 * (x * 1.013 * 100.0 / (x + 0.622)) / saturationKPa(t);
}

// Reads two combo boxes as well as the section, so the page must be built. It also writes to the
// section: UMGIN1 receives the inlet relative humidity whichever way the humidity was entered.
void CBatteriaBaseView::Build3SInput(unsigned char *in)
{
    CBatteriaSect *s = coil();
    const COffer *u = unit();
    // Fields not written below stay 0, which is how the alternatives (power, outlet temperature,
    // rows, circuits) are left out of the request.
    std::memset(in, 0, kInputSize);
    const int pos = s->m_nPosizione;
    putFloat(in, InAirFlow, float(s->PORT / 3600.0));
    putFloat(in, InDensity, float(u && u->ALTITUDINE != 0 ? u->ATMPRESSSTD / 84134.05 : 0.0));
    // An exact 0 °C would look the same as a field left unset in the zeroed record, so 0.01 is
    // sent; the asked outlet temperature gets the same treatment.
    putFloat(in, InTAir, float(s->Tgin == 0.0 ? 0.01 : s->Tgin));
    // Umgin changes meaning with this choice: relative humidity, grams per kilogram, or wet-bulb
    // temperature. The wet bulb goes into its own field and InRh then stays 0.
    switch (Combo(1031)->currentIndex()) {
    case 0:
        putFloat(in, InRh, float(s->Umgin));
        s->UMGIN1 = s->Umgin;
        break;
    case 1: {
        const double rh = RelHumidityFromRatio(s->Umgin, s->Tgin);
        putFloat(in, InRh, float(rh));
        s->UMGIN1 = rh;
        break;
    }
    default: {
        putFloat(in, InWetBulb, float(s->Umgin));
        CGas gas;
        const double x = gas.GetHumidityRatioWetBulb(s->Umgin, s->Tgin, 1.013);
        // A negative humidity ratio counts as no valid answer, and the relative humidity kept is
        // then 0.
        s->UMGIN1 = x >= 0 ? gas.GetRelHumidity(s->Tgin, x, 1.013) : 0.0;
        break;
    }
    }
    // TipoPotenza tells what ValoreSelezione holds: 0 a power in kcal/h, 1 a power in kW, 2 an
    // outlet air temperature, 3 a number of rows. With mode 0, 8600 is sent as 10 kW.
    const int mode = s->TipoPotenza;
    if (mode == 2)
        putFloat(in, InTOutAsked, float(s->ValoreSelezione == 0.0 ? 0.01 : s->ValoreSelezione));
    if (mode == 0)
        putFloat(in, InKwAsked, float(s->ValoreSelezione / 860.0));
    else if (mode == 1)
        putFloat(in, InKwAsked, float(s->ValoreSelezione));
    putInt(in, InFluid, s->PercGlicole > 0 ? 2 : 1);
    putFloat(in, InTLiqIn, float(s->Tlin));
    // Tlout is an outlet temperature at the first position and an hourly flow otherwise. In the
    // second case the flow is sent per second, together with an outlet 3 degrees above the inlet:
    // 7 in gives 10.
    if (Combo(1018)->currentIndex() == 0) {
        putFloat(in, InTLiqOut, float(s->Tlout));
    } else {
        putFloat(in, InTLiqOutAlt, float(s->Tlin + 3.0));
        putFloat(in, InLiqFlow, float(s->Tlout / 3600.0));
    }
    putFloat(in, InGlycol, float(s->PercGlicole));
    // CIRCUITIDPMAX is a pressure drop limit when TipoCircuiti is 0 and a circuit count otherwise,
    // so only one of the two fields is filled.
    if (s->TipoCircuiti == 0)
        putFloat(in, InMaxDp, float(s->CIRCUITIDPMAX));
    else
        putInt(in, InCircuits, int(std::trunc(s->CIRCUITIDPMAX)));
    // A coil type outside the list keeps geometry 0, and InKnownGeometry below is then left at 0
    // too.
    int geometry = 0;
    switch (s->TipoBatt) {
    case 1: geometry = 1; break;
    case 13: geometry = 2; break;
    case 3: geometry = 3; break;
    case 2: geometry = 4; break;
    default: break;
    }
    putInt(in, InGeometry, geometry);
    putInt(in, InOne, 1);
    putFloat(in, InTube, s->TipoTubo == 2 ? 1.0f : 0.0f);
    // Fin types 0 to 3 are sent as 1 to 4, which leaves 0 for a type out of range.
    putInt(in, InFin, s->TipoAletta >= 0 && s->TipoAletta <= 3 ? s->TipoAletta + 1 : 0);
    putFloat(in, InPitch, float(s->PassoAlette));
    // While the geometry is iterated the section's own BASE and ALT are the trial size; otherwise
    // the unit gives the size, and the section's figures serve only when there is no unit.
    if (m_bIterGeometrie) {
        putInt(in, InLength, s->BASE);
        putInt(in, InHeight, s->ALT);
    } else {
        putInt(in, InLength, s->Unit() ? int(s->Unit()->GetBase1At(pos, false)) : s->BASE);
        putInt(in, InHeight, u ? int(s->CoilPassageHeight()) : s->ALT);
    }
    if (mode == 3)
        putInt(in, InRows, int(std::trunc(s->ValoreSelezione)));
    if (geometry)
        putFloat(in, InKnownGeometry, 1.0f);
    putInt(in, InEurovent, u && u->EUROVENT ? 1 : 0);
}

bool CBatteriaBaseView::Calc3S(double *, COILMULTIRESULT &)
{
    CBatteriaSect *s = coil();
    std::array<unsigned char, kInputSize> in{};
    std::array<unsigned char, kOutputSize> out{};
    auto calc = reinterpret_cast<CalcFn>(qv::OwnMakerEntry(QStringLiteral("PB3STC"), "PB3STC_Calc"));
    if (!calc)
        return makerNotAvailable();
    {
        // The block ends the wait cursor as soon as the library returns, before any text is shown.
        WaitCursor wait;
        Build3SInput(in.data());
        calc(in.data(), out.data());
    }
    out[71] = 0;
    const QString lead = recordText(out.data(), OutText, 72);
    // A refusal clears the check flag and the rows but leaves the other results of the section as
    // they were; pass3S then turns the 0 rows into -1.
    if (lead.contains(QLatin1String("ERR"))) {
        Label(1046)->setText(lead);
        s->VERIFICA = 0;
        s->Ranghi = 0;
        return false;
    }
    Label(1046)->clear();
    Parse3SResult(out.data());
    DoDataExchange(false);
    s->GetUpstreamSection();
    return true;
}

// Returns true even when no coil was found, so the caller has to look at Ranghi: a price not above
// 0 sets it to 0 and leaves the remaining figures untouched.
bool CBatteriaBaseView::Parse3SResult(unsigned char *out)
{
    CBatteriaSect *s = coil();
    const COffer *u = unit();
    for (int at : {71, 151, 243, 251, 259})
        out[at] = 0;
    if (getFloat(out, OutPrice) <= 0.0f) {
        s->Ranghi = 0;
        return true;
    }
    QString name = recordText(out, OutName, kNameSize);
    // The name is cut at the first run of four blanks, so single spaces inside it survive.
    const int blanks = int(name.indexOf(QLatin1String("    ")));
    if (blanks >= 0)
        name.truncate(blanks);
    s->DescrizioneBatteria = name;
    s->Potenza = double(getFloat(out, OutKw)) * 860.0;
    s->RappST = getFloat(out, OutShr);
    s->Tgout = getFloat(out, OutTAir);
    s->Umgout = RoundToDecimals(getFloat(out, OutRh), 1);
    s->Velgas = getFloat(out, OutFaceVel);
    s->DpAir = getFloat(out, OutDpAir);
    // The dry-coil drop is the wet one scaled by RappST, never by less than 0.5: a drop of 80 with
    // 0.7 gives 56, with 0.3 gives 40. When TipoCalcolo is not 2 the next step makes both drops
    // equal.
    s->DpAirSecco = std::max(s->RappST, 0.5) * s->DpAir;
    if (s->TipoCalcolo != 2)
        s->DpAirSecco = s->DpAir = getFloat(out, OutDpAir);
    s->TLOUT1 = getFloat(out, OutTLiqOut);
    s->PortataLiq = double(getFloat(out, OutLiqFlow)) * 3600.0;
    s->Velliq = getFloat(out, OutLiqVel);
    s->DpLiq = getFloat(out, OutDpLiq);
    s->Condensa = getFloat(out, OutCondensate);
    s->ValoreScalato = getFloat(out, OutScaled);
    s->Superficie = getFloat(out, OutSurface);
    s->Ranghi = getShort(out, OutRows);
    s->Collin = recordText(out, OutInlet, kConnectionSize);
    s->Collout = recordText(out, OutOutlet, kConnectionSize);
    const double first = s->GetConnectionSize(true);
    s->QuotaDIniziale = first + 40.0;
    s->QuotaDMax = s->QuotaDIniziale;
    // Depth counts the gaps between rows, 30 each or 40 for type 3, and is at least the connection
    // size: 4 rows give 90, or 120 for type 3.
    const double p = (s->Ranghi - 1) * (s->TipoBatt == 3 ? 40.0 : 30.0);
    s->ProfonditaPacco = p > first ? p : first;
    s->QuotaAltezzaPacco = (u ? u->GetAlt1At(s->m_nPosizione) : s->ALT) - 100.0;
    s->Spessore = qint16(std::trunc(getFloat(out, OutThickness)));
    s->PrezzoBatteria = getFloat(out, OutPrice);
    s->PesoBatteria = getFloat(out, OutWeight);
    s->LunghezzaTotale = getFloat(out, OutTotalLength);
    s->AltezzaFuoriTutto = getFloat(out, OutOverallHeight);
    s->NCircuiti = getShort(out, OutCircuits);
    s->DescrizioneBatteria += QString::asprintf(" NC %d", int(s->NCircuiti));
    s->AltBatteria = getInt(out, OutHeight);
    s->BaseBatteria = getInt(out, OutLength);
    // A depth or height of 0 in the answer keeps the estimate made above; otherwise depth comes in
    // hundredths and height in tenths, so 9000 becomes 90.
    if (const int depth = getShort(out, OutPackDepth))
        s->ProfonditaPacco = depth / 100.0;
    if (const int height = getShort(out, OutPackHeight))
        s->QuotaAltezzaPacco = height / 10.0;
    s->m_bEsitoCalcolo = true;   // the section now holds a result
    return true;
}

// Every way out recalculates the unit, including rejected inputs, for which the library is not
// called.
void CBatteriaBaseView::pass3S()
{
    CBatteriaSect *s = coil();
    COffer *u = unit();
    if (m_bIterGeometrie)
        DoDataExchange(false);
    if (!CheckInputs()) {
        recalcUnit();
        return;
    }
    std::array<double, 100> in{};
    COILMULTIRESULT out;
    if (Calc3S(in.data(), out)) {
        // Stays set while the results are shown, the other views are told and the unit is
        // recalculated, and is cleared right after.
        m_bFreshResult = true;
        s->m_nAvviso = 0; // the 3S library answers no warning code
        ShowResults();
        DoDataExchange(false);
        const double maxOut = GetOptionValue(QStringLiteral("MAXTEMPOUT"));
        // The limit itself is already refused: with MAXTEMPOUT at 40, an outlet of exactly 40
        // drops the coil by setting its rows to 0, provided no fan is upstream.
        if (s->Tgout >= maxOut && s->HasNoFanUpstream()) {
            QString text = uiText(30120);
            ReplacePlaceholder(QStringLiteral("(V1)"), text, QString::asprintf("%.0f", maxOut));
            message(text);
            s->Ranghi = 0;
        }
        double tmin = -1e9, tmax = 1e9;
        if (typeLimits(tmin, tmax) && (s->Tgout > tmax || s->Tgout < tmin))
            s->SetModified(true);
        // The other pages of the coil's tab view hear of the new coil.
        QWidget *tabs = parentWidget() ? parentWidget()->parentWidget() : nullptr;
        // QTabWidget keeps its pages inside an inner stacked widget, so the tab view is the page's
        // grandparent.
        auto *tabView = qobject_cast<QTabWidget *>(tabs);
        if (m_pDoc && !(u && u->CaricamentoSezioni) && tabView && tabView->count() > 1)
            m_pDoc->UpdateAllViews(this, 1094, nullptr);
        if (m_pDoc)
            m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
        const double warn = GetOptionValue(QStringLiteral("MAXTEMPWARNING"));
        // Applies strictly between the two limits: with 35 and 40, an outlet of 37 is refused.
        // Exempt is only a coil after the fan in a unit whose CodiceDisposizione is 2.
        if (warn > 0 && s->Tgout > warn && maxOut > s->Tgout && (!u || u->CodiceDisposizione != 2 || !s->IsAfterFan())) {
            message(uiText(30121));
            s->Ranghi = 0;
        }
        recalcUnit();
        m_bFreshResult = false;
    } else {
        m_bFreshResult = false;
        // -1 marks a failed calculation, as distinct from the 0 rows of a coil not found or
        // refused for its temperature.
        s->Ranghi = -1;
        // The library's refusal stays on the message line.
        const QString why = Label(1046)->text();
        DoDataExchange(false);
        Label(1046)->setText(why);
    }
    recalcUnit();
    if (m_pDoc)
        m_pDoc->UpdateFanViewsForSection(s->m_nPosizione);
}
