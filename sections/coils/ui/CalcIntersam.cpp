// The water-coil page's calculation by INTERSAM: the library of the coil's
// season (heating coils "calculoaguacaliente", the others
// "calculoaguafria") fed in its fixed order, the circuits searched against
// the water pressure-drop limit (the library's circuit options first, then
// a walk of circuit counts), the answers read into the section and the coil
// designation composed.

#include "sections/coils/ui/BatteriaBaseView.h"

#include "calc/Gas.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "makers/intersam/IntersamEntries.h"
#include "offer/Offer.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/OwnMakerLibraries.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>

using namespace intersam;

namespace {

QString uiText(int id) { return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id); }

// The entries of one library; false when one is missing.
struct Entries {
    VoidFn start = nullptr;
    IntFn mode = nullptr, option = nullptr, geometry = nullptr, finPitch = nullptr, tubesPerRow = nullptr,
          length = nullptr, rows = nullptr, circuits = nullptr;
    DoubleIntFn requiredCapacity = nullptr, airFlow = nullptr;
    DoubleFn required = nullptr, outletHumidity = nullptr, inletTemperature = nullptr, inletHumidity = nullptr,
             liquidInlet = nullptr, liquidOutlet = nullptr, liquidVelocity = nullptr;
    IntDoublePtrFn capacity = nullptr, secondCapacity = nullptr, liquidFlow = nullptr, rowsNeeded = nullptr,
                   finPitchResult = nullptr;
    DoublePtrFn outletTemperature = nullptr, scratch = nullptr, airVelocity = nullptr, scratchA = nullptr,
                scratchB = nullptr, scratchC = nullptr, headerSize = nullptr, liquidDrop = nullptr,
                surfaceA = nullptr, surfaceB = nullptr, liquidVelocityOut = nullptr, airDrop = nullptr;
    IntPtrFn scratchInt = nullptr;
    OptionFn circuitOption = nullptr;

    bool load(const QString &library)
    {
        bool all = true;
        auto get = [&](auto &fn, const char *name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(qv::OwnMakerEntry(library, name));
            all = all && fn;
        };
        get(start, kStart);
        get(mode, kMode);
        get(requiredCapacity, kRequiredCapacity);
        get(required, kRequired);
        get(outletHumidity, kOutletHumidity);
        get(airFlow, kAirFlow);
        get(inletTemperature, kInletTemperature);
        get(inletHumidity, kInletHumidity);
        get(capacity, kCapacity);
        get(secondCapacity, kSecondCapacity);
        get(outletTemperature, kOutletTemperature);
        get(liquidInlet, kLiquidInlet);
        get(liquidOutlet, kLiquidOutlet);
        get(liquidFlow, kLiquidFlow);
        get(scratch, kScratch);
        get(option, kOption);
        get(geometry, kGeometry);
        get(finPitch, kFinPitch);
        get(tubesPerRow, kTubesPerRow);
        get(length, kLength);
        get(airVelocity, kAirVelocity);
        get(scratchInt, kScratchInt);
        get(scratchA, kScratchA);
        get(scratchB, kScratchB);
        get(rowsNeeded, kRowsNeeded);
        get(scratchC, kScratchC);
        get(headerSize, kHeaderSize);
        get(rows, kRows);
        get(circuitOption, kCircuitOption);
        get(circuits, kCircuits);
        get(liquidVelocity, kLiquidVelocity);
        get(liquidDrop, kLiquidDrop);
        get(surfaceA, kSurfaceA);
        get(surfaceB, kSurfaceB);
        get(liquidVelocityOut, kLiquidVelocityOut);
        get(airDrop, kAirDrop);
        get(finPitchResult, kFinPitchResult);
        return all;
    }
};

// A library answer that is not a number reads as 0.
double num(double v) { return std::isfinite(v) ? v : 0.0; }

} // namespace

QString CBatteriaBaseView::IntersamHeaderText(double h)
{
    int j = 0;
    if (h < 2)
        j = int(4 * h);
    else if (h == 2)
        j = 7;
    else if (h == 2.5)
        j = 8;
    else if (h > 2.5)
        j = int(h + 6);
    else
        j = int(h);
    static const char *texts[] = {"½", "¾", "1", "1 ¼", "1 ½", "2", "2 ½", "3", "4", "2x4"};
    if (j <= 1 || j > 11)
        return {};
    return QString::fromUtf8(texts[j - 2]) + QLatin1Char('"');
}

int CBatteriaBaseView::IntersamRows(double pitch, const double (&needed)[3], int rows)
{
    const int k = pitch == 2.1 ? 0 : pitch == 2.5 ? 1 : pitch == 3.2 ? 2 : -1;
    return k < 0 ? rows : 1 + int(1.05 * needed[k]);
}

bool CBatteriaBaseView::CalcIntersam()
{
    CBatteriaSect *s = coil();
    const COffer *u = unit();
    s->QuotaDMax = 0;
    const bool hot = s->TipoCalcolo == 1;
    Entries lib;
    if (!lib.load(hot ? QStringLiteral("calculoaguacaliente") : QStringLiteral("calculoaguafria")))
        return makerNotAvailable();
    const int m = s->TipoPotenza;
    // The library selects by a capacity in kW (its mode 4 hot / 3 cold) or
    // by an outlet air temperature; a capacity asked in kcal/h is given in
    // kW, never as a temperature. It cannot select by a row count.
    if (m == 3) {
        if (!m_bHintCalc)
            message(uiText(948722));
        return false;
    }
    const bool byCapacity = m == 0 || m == 1;
    const double asked = m == 0 ? s->ValoreSelezione / 860.0 : s->ValoreSelezione;
    const double p = s->TipoBatt == 1 ? 60.0 : 31.75;
    const double a = s->TipoBatt == 1 ? 0.769448526 : s->TipoBatt == 13 ? 0.4300536239999999 : 0.0;
    const double b = s->TipoBatt == 1 ? 0.1923621315 : s->TipoBatt == 13 ? 0.10751340599999998 : 0.0;
    double scratch = 0.0;
    int scratchInt = 0;

    lib.start();
    lib.mode(byCapacity ? (hot ? 4 : 3) : 1);
    if (byCapacity)
        lib.requiredCapacity(asked, hot ? 1 : 2);
    else
        lib.required(asked);
    if (!hot && !byCapacity)
        lib.outletHumidity(std::min(s->Umgout, 99.0));
    lib.airFlow(s->PORT, 1);
    lib.inletTemperature(s->Tgin);
    if (!hot) {
        lib.inletHumidity(s->Umgin);
        s->UMGIN1 = s->Umgin;
    }
    double value = 0.0;
    lib.capacity(1, &value);
    s->Potenza = num(value);
    lib.secondCapacity(2, &scratch);
    if (byCapacity) {
        lib.outletTemperature(&value);
        s->Tgout = num(value);
    } else {
        lib.capacity(2, &scratch);
    }
    lib.liquidInlet(s->Tlin);
    lib.liquidOutlet(s->Tlout);
    s->TLOUT1 = s->Tlout;
    lib.liquidFlow(1, &value);
    s->PortataLiq = s->PORTATALIQKG = num(value);
    double q = 0.0;
    lib.liquidFlow(2, &q);
    q = num(q);
    lib.scratch(&scratch);
    lib.option(1);
    if (s->TipoBatt == 1 || s->TipoBatt == 13)
        lib.geometry(s->TipoBatt == 1 ? 2 : 1);
    const double pitch = s->PassoAlette;
    const int pitchCode = pitch == 2.1 ? 1 : pitch == 2.5 ? 2 : pitch == 3.2 ? 3 : 0;
    if (pitchCode)
        lib.finPitch(pitchCode);
    const int alt1 = u ? u->GetAlt1At(s->m_nPosizione) : s->ALT;
    s->NumeroTubi = qint16(std::trunc(alt1 / p));
    lib.tubesPerRow(s->NumeroTubi);
    lib.length(s->BASE);
    lib.airVelocity(&value);
    s->Velgas = num(value);
    lib.scratchInt(&scratchInt);
    lib.scratchA(&scratch);
    lib.scratchB(&scratch);
    double needed[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        lib.rowsNeeded(k, &needed[k]);
        needed[k] = num(needed[k]);
    }
    lib.scratchC(&scratch);
    lib.headerSize(&scratch);
    if (pitchCode)
        lib.finPitch(pitchCode);
    s->Ranghi = qint16(IntersamRows(pitch, needed, s->Ranghi));
    // An answer without a capacity or without rows is no coil.
    if (s->Potenza <= 0 || s->Ranghi <= 0)
        return false;
    lib.rows(s->Ranghi);

    const double limit = s->CIRCUITIDPMAX;
    const double factor = hot ? a : b;
    auto velocity = [q](int n, double f) { return f > 0 && n > 0 ? q / (n * f) : 0.0; };
    int n = 0;
    bool found = false;
    for (int i = 1; i <= 1000 && !found; ++i) {
        int option = 0;
        if (lib.circuitOption(i, &option) != 0)
            break;
        n = option;
        lib.circuits(n);
        lib.liquidVelocity(velocity(n, factor));
        double d = 0.0;
        lib.liquidDrop(&d);
        found = limit > 9.8 * num(d);
    }
    if (!found) {
        const int tubes = s->NumeroTubi * s->Ranghi;
        int e = 4;
        n = int(tubes * 0.25);
        for (;;) {
            if (n < 1)
                return false;
            lib.circuits(n);
            lib.liquidVelocity(velocity(n, b));
            double d = 0.0;
            lib.liquidDrop(&d);
            if (9.8 * num(d) >= limit) {
                n = int(tubes / double(e - 2));
                lib.circuits(n);
                lib.liquidVelocity(velocity(n, b));
                lib.liquidDrop(&d);
                break;
            }
            e += 2;
            n = int(tubes / double(e));
        }
    }
    s->NCircuiti = qint16(n);
    lib.outletTemperature(&value);
    s->Tgout = num(value);
    if (hot) {
        CGas gas;
        const double x = gas.GetHumidityRatio(s->Tgin, s->Umgin, 1.013, false);
        s->Umgout = RoundToDecimals(gas.GetRelHumidity(s->Tgout, x, 1.013), 1);
    }
    lib.surfaceA(&value);
    lib.surfaceB(&value);
    s->Superficie = num(value);
    lib.liquidVelocityOut(&value);
    s->Velliq = num(value);
    lib.airDrop(&value);
    s->DpAir = num(value) * 9.8;
    s->DpAirSecco = s->DpAir;
    lib.liquidDrop(&value);
    s->DpLiq = num(value) * 9.8;
    for (int k = 0; k < 3; ++k)
        lib.finPitchResult(k, &scratch);
    lib.headerSize(&m_dIntersamHeader);
    m_dIntersamHeader = num(m_dIntersamHeader);

    s->ProfonditaPacco = 30.0 * s->Ranghi - 30;
    s->Spessore = qint16(30 * s->Ranghi + 40);
    s->Collin = s->Collout = IntersamHeaderText(m_dIntersamHeader);
    s->QuotaAltezzaPacco = s->ALT - 100.0;
    s->PesoBatteria = 0;
    s->DescrizioneBatteria = Combo(1014)->currentText() + (hot ? QStringLiteral(" AC") : QStringLiteral(" AR")) +
                             QString::asprintf(" %dR-%dT-%dA-%.1fpa %dC ", int(s->Ranghi), int(s->NumeroTubi),
                                               int(s->BASE), s->PassoAlette, int(s->NCircuiti)) +
                             s->Collin;
    s->AltBatteria = s->ALT;
    s->BaseBatteria = s->BASE;
    if (s->TipoBatt == 1) {
        s->LunghezzaTotale = s->BASE + 150;
        s->QuotaD = 90;
        if (s->TELAIO == 1 || s->TELAIO == 2) {
            s->LunghezzaTotale = s->BASE + 180;
            s->QuotaD = 120;
        }
        s->AltezzaFuoriTutto = s->ALT + 60;
    } else {
        s->LunghezzaTotale = s->BASE + 100;
        s->AltezzaFuoriTutto = s->ALT + 40;
        s->QuotaD = 60;
    }
    const double c = std::max(s->GetConnectionSize(false), s->GetConnectionSize(true));
    if (c > 0) {
        s->LunghezzaTotale += c;
        s->QuotaD += c;
    }
    s->QuotaDMax = s->QuotaD;
    // The libraries give no price: the coil is priced by the price list's
    // row of its kind and size, never by the price another maker's
    // calculation left in the section.
    s->PrezzoBatteria = 0.0;
    s->m_bEsitoCalcolo = true;   // the section now holds a result
    return true;
}
