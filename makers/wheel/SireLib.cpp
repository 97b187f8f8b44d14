// libsirelib.so: the wheel selection of the makers HEATEX (family 1),
// KLINGENBURG (families 5 and 14) and HOVAL (family 18) over the wheel
// catalogue SIRELIB/ROTORS.DAT beside the library.
//
// Input vector (100 numbers; positions not listed are not read):
//   0 family; 1 exhaust flow m3/h (family 1: normal m3/h); 2 exhaust pressure
//   bar; 3 exhaust temperature C; 4 exhaust humidity g/kg (family 18: %);
//   5, 6, 7, 8 the same for the outdoor air; 9 the rotor (a diameter or a
//   nominal size, mm; 0 any); 10 rotor speed rpm; 11 wave height mm (0: the
//   family's standard waves); 16 largest pressure drop Pa (0 none); 17
//   smallest temperature efficiency %; 19 the rotor kind code of the family;
//   20 air pressure bar; 29 housing code (families 5, 14); 33 (family 5) or
//   41 (family 14, and family 5 when given) 3 for a coated matrix; 34
//   (family 5) or 39 (families 14, 18) the largest casing side mm (0 none);
//   80-83 (family 18) the summer outdoor temperature and humidity % and the
//   summer exhaust temperature and humidity %.
// Result vector: 0 status (0 valid); 2/9 outdoor / exhaust pressure drop Pa;
//   3/10 leaving temperatures C; 4/11 leaving humidities g/kg (family 18:
//   %); 5 temperature efficiency of the supply %; 6/13 face velocities m/s;
//   12 humidity efficiency referred to the flow ratio %; 15 recovered power
//   W; 19 weight kg; 20 depth mm; 21 price euro (family 14: -15, price on
//   request, above 3000 mm); 22 humidity efficiency %; 23 carry-over %; 24
//   casing side mm; 25 rotor diameter mm; 27 quantity; 28 wave height mm; 29
//   and 59 dry efficiency at balanced flows %; 32 rotor speed rpm; 33 the
//   efficiency again; 34, 35, 40, 42-48 the summer rating (family 18); 36,
//   37 and 62, 63 pressure drops at 1.2 kg/m3; 41 frost code (family 5:
//   103009, family 14: 50); 58 efficiency at the Ecodesign reference (5 C /
//   25 C, dry, balanced) %; 64, 65 pressure drops there; 67 casing width mm;
//   68 carry-over %.

#include "WheelEngine.h"
#include "WheelFolder.h"
#include "WheelLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#define SIRE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace wheel;

constexpr double kPi = 3.14159265358979323846;

struct Solution {
    double result[SIRELIB_SLOTS] = {};
    std::string model;
    double price = 0;
};

struct State {
    bool loaded = false;
    Catalogue catalogue;
    std::string loadError;
    std::vector<Solution> solutions;
    std::string lastError;
    std::string modelText;
};

State &state()
{
    static State s;
    return s;
}

const Catalogue *catalogue()
{
    State &s = state();
    if (!s.loaded) {
        s.loaded = true;
        LoadCatalogue(CataloguePath(reinterpret_cast<const void *>(&state)), s.catalogue, s.loadError);
    }
    return s.catalogue.empty() ? nullptr : &s.catalogue;
}

// The matrix of a family's rotor code; false for a code the family does not know.
bool matrixOf(int family, int code, bool coated, Matrix &m)
{
    const auto rCode = [&](int r) {
        switch (r) {
        case 0: m = Matrix::Aluminium; return true;
        case 1: m = Matrix::Coated; return true;
        case 5: m = Matrix::Sorption; return true;
        case 6: m = Matrix::Enthalpy; return true;
        default: return false;
        }
    };
    switch (family) {
    case 1: return rCode(code);
    case 5:
    case 14:
        switch (code) {
        case 1: m = coated ? Matrix::Coated : Matrix::Aluminium; return true;
        case 3: m = Matrix::Coated; return true;
        case 6: m = Matrix::Sorption; return true;
        case 2: m = Matrix::Enthalpy; return true;
        default: return false;
        }
    case 18:
        switch (code) {
        case 1: m = Matrix::Aluminium; return true;
        case 2: m = Matrix::Enthalpy; return true;
        case 3: m = Matrix::Sorption; return true;
        default: return rCode(code);
        }
    default: return false;
    }
}

char matrixLetter(Matrix m)
{
    switch (m) {
    case Matrix::Coated: return 'E';
    case Matrix::Enthalpy: return 'H';
    case Matrix::Sorption: return 'S';
    default: return 'A';
    }
}

std::string modelName(const Family &f, const Rotor &r, Matrix m, double wave, int housing)
{
    char text[64];
    const int tenths = int(std::lround(wave * 10.0));
    switch (f.code) {
    case 1: std::snprintf(text, sizeof text, "%s-%04d-%c%03d", f.prefix.c_str(), r.diameter, matrixLetter(m), tenths); break;
    case 5:
    case 14:
        // Housing 4 is the E housing; the rotor letter D, or C for a coated matrix.
        std::snprintf(text, sizeof text, "%s%c-%04d-%c%02d", f.prefix.c_str(), housing >= 4 ? 'E' : 'S', r.diameter,
                      m == Matrix::Coated ? 'C' : 'D', tenths);
        break;
    default: std::snprintf(text, sizeof text, "%s-%04d-%02d", f.prefix.c_str(), r.diameter, tenths); break;
    }
    return text;
}

double grams(double x) { return x * 1000.0; }

// Share of the exhaust flow the channels carry over to the supply at each turn, %.
double carryOver(const Catalogue &c, const Rotor &r, double wave, double speed, double exhaustVolume)
{
    const Channel ch = ChannelOf(wave, c.foil);
    const double D = r.diameter / 1000.0, hub = r.hub / 1000.0;
    const double open = kPi / 4.0 * (D * D - hub * hub) * (1.0 - c.foil.frameShare) * ch.porosity * r.depth / 1000.0;
    const double carried = open * speed / 60.0 / 2.0;   // m3/s from the exhaust half
    return exhaustVolume > 0 ? 100.0 * carried / exhaustVolume : 0.0;
}

int select(const double *in)
{
    State &s = state();
    s.solutions.clear();
    s.lastError.clear();
    if (!in) {
        s.lastError = "no input";
        return -1;
    }
    for (int i = 0; i < SIRELIB_SLOTS; ++i) {
        if (!std::isfinite(in[i])) {
            s.lastError = "input " + std::to_string(i) + " not finite";
            return -1;
        }
    }
    const Catalogue *c = catalogue();
    if (!c) {
        s.lastError = s.loadError;
        return -1;
    }
    const int familyCode = int(std::lround(in[0]));
    const Family *family = c->FindFamily(familyCode);
    if (!family || familyCode == 99) {
        s.lastError = "unknown family " + std::to_string(familyCode);
        return -1;
    }
    Duty duty;
    const double bar = in[20] > 0 ? in[20] : in[2];
    duty.pressure = bar * 100000.0;
    duty.basis = familyCode == 1 ? FlowBasis::Normal : FlowBasis::Inlet;
    const bool relative = familyCode == 18;
    const auto humidity = [&](double t, double v) {
        return relative ? HumidityRatioOf(t, std::clamp(v, 0.0, 100.0), duty.pressure) : v / 1000.0;
    };
    if (relative && (in[4] < 0 || in[4] > 100 || in[8] < 0 || in[8] > 100)) {
        s.lastError = "relative humidity outside 0..100 %";
        return -1;
    }
    duty.exhaust = {in[1], in[3], humidity(in[3], in[4])};
    duty.outdoor = {in[5], in[7], humidity(in[7], in[8])};
    if (std::string e = CheckDuty(duty); !e.empty()) {
        s.lastError = e;
        return -1;
    }
    const bool coated = in[33] == 3 || in[41] == 3;
    Matrix matrix;
    if (!matrixOf(familyCode, int(std::lround(in[19])), familyCode != 1 && coated, matrix)) {
        s.lastError = "rotor kind " + std::to_string(int(in[19])) + " unknown to the family";
        return -1;
    }
    const double speed = in[10] > 0 ? in[10] : 10.0;
    const double maxDrop = in[16], minEff = in[17];
    if (maxDrop < 0 || minEff < 0 || minEff > 100 || speed > 40) {
        s.lastError = "pressure drop, efficiency or speed out of range";
        return -1;
    }
    std::vector<double> waves = in[11] > 0 ? std::vector<double>{in[11]} : family->waves;
    const int wanted = int(std::lround(in[9]));
    const Rotor *only = wanted > 0 ? c->FindRotor(wanted) : nullptr;
    if (wanted > 0 && !only) {
        s.lastError = "no rotor of " + std::to_string(wanted) + " mm";
        return 0;
    }
    double limit = 0;
    if (familyCode == 5)
        limit = in[34];
    else if (familyCode == 14 || familyCode == 18)
        limit = in[39];
    const int housing = int(std::lround(in[29]));
    const bool summer = familyCode == 18 && (in[80] != 0 || in[82] != 0);

    for (const Rotor &r : c->rotors) {
        if (only && &r != only)
            continue;
        if (!only && limit > 0 && r.size > limit)
            continue;
        for (double wave : waves) {
            WheelSetup w{r, matrix, wave, speed};
            const Rating R = Rate(*c, w, duty);
            if (!R.ok) {
                s.lastError = R.error;
                continue;
            }
            const double drop = std::max(R.supply.pressureDrop, R.exhaust.pressureDrop);
            if (maxDrop > 0 && drop > maxDrop)
                continue;
            if (R.temperatureEfficiency < minEff)
                continue;
            // The balanced rating (both flows as the outdoor flow, dry air),
            // the Ecodesign reference and the drops at 1.2 kg/m3.
            Duty balanced = duty;
            balanced.exhaust.flow = balanced.outdoor.flow;
            balanced.outdoor.x = balanced.exhaust.x = 0.0;
            const Rating B = Rate(*c, w, balanced);
            Duty eco = balanced;
            eco.outdoor.t = 5.0;
            eco.exhaust.t = 25.0;
            eco.outdoor.x = eco.exhaust.x = 1e-7;
            const Rating E = Rate(*c, w, eco);
            Duty nominal = duty;
            nominal.basis = FlowBasis::Inlet;
            nominal.pressure = 101325.0;
            nominal.outdoor.t = nominal.exhaust.t = 20.7;   // 1.2 kg/m3
            nominal.outdoor.x = nominal.exhaust.x = 0.0;
            const Rating N = Rate(*c, w, nominal);

            Solution sol;
            double *res = sol.result;
            const double P = duty.pressure;
            const double flowRatio = R.exhaust.massFlow > 0 ? R.supply.massFlow / R.exhaust.massFlow : 1.0;
            res[0] = 0;
            res[2] = R.supply.pressureDrop;
            res[3] = R.supply.outT;
            res[4] = relative ? RelativeHumidityOf(R.supply.outT, R.supply.outX, P) : grams(R.supply.outX);
            res[5] = R.temperatureEfficiency;
            res[6] = R.supply.faceVelocity;
            res[9] = R.exhaust.pressureDrop;
            res[10] = R.exhaust.outT;
            res[11] = relative ? RelativeHumidityOf(R.exhaust.outT, R.exhaust.outX, P) : grams(R.exhaust.outX);
            res[12] = std::min(100.0, R.humidityEfficiency * flowRatio);
            res[13] = R.exhaust.faceVelocity;
            res[15] = R.supply.duty;
            res[19] = r.casingWeight + R.matrixMass;
            res[20] = r.depth;
            sol.price = c->Price(r, *family, matrix, wave);
            res[21] = familyCode == 14 && r.size > 3000 ? -15.0 : sol.price;
            res[22] = R.humidityEfficiency;
            const double exhaustVolume = R.exhaust.faceVelocity * kPi / 8.0
                                         * (std::pow(r.diameter / 1000.0, 2) - std::pow(r.hub / 1000.0, 2))
                                         * (1.0 - c->foil.frameShare);
            res[68] = carryOver(*c, r, wave, speed, exhaustVolume);
            res[23] = res[68];
            res[24] = r.size;
            res[25] = r.diameter;
            res[27] = 1;
            res[28] = wave;
            res[29] = res[59] = B.ok ? B.temperatureEfficiency : 0.0;
            res[32] = speed;
            res[33] = R.temperatureEfficiency;
            if (N.ok) {
                res[36] = res[62] = N.supply.pressureDrop;
                res[37] = res[63] = N.exhaust.pressureDrop;
            }
            if (R.frostRisk)
                res[41] = familyCode == 5 ? 103009 : familyCode == 14 ? 50 : 0;
            if (E.ok) {
                res[58] = E.temperatureEfficiency;
                res[64] = E.supply.pressureDrop;
                res[65] = E.exhaust.pressureDrop;
            }
            res[67] = r.casingWidth;
            if (summer) {
                Duty sd = duty;
                sd.outdoor.t = in[80];
                sd.outdoor.x = HumidityRatioOf(in[80], std::clamp(in[81], 0.0, 100.0), P);
                sd.exhaust.t = in[82];
                sd.exhaust.x = HumidityRatioOf(in[82], std::clamp(in[83], 0.0, 100.0), P);
                const Rating S = Rate(*c, w, sd);
                if (S.ok) {
                    res[34] = res[40] = S.temperatureEfficiency;
                    res[35] = S.humidityEfficiency;
                    res[42] = S.supply.pressureDrop;
                    res[43] = S.exhaust.pressureDrop;
                    res[44] = S.supply.outT;
                    res[45] = RelativeHumidityOf(S.supply.outT, S.supply.outX, P);
                    res[46] = S.exhaust.outT;
                    res[47] = RelativeHumidityOf(S.exhaust.outT, S.exhaust.outX, P);
                    res[48] = S.supply.duty;
                }
            }
            sol.model = modelName(*family, r, matrix, wave, housing);
            s.solutions.push_back(std::move(sol));
        }
    }
    std::stable_sort(s.solutions.begin(), s.solutions.end(),
                     [](const Solution &a, const Solution &b) { return a.price < b.price; });
    constexpr size_t kMost = 20;
    if (s.solutions.size() > kMost)
        s.solutions.resize(kMost);
    if (!s.solutions.empty())
        s.lastError.clear();
    else if (s.lastError.empty())
        s.lastError = "no wheel meets the pressure drop, the efficiency and the casing side";
    return int(s.solutions.size());
}

} // namespace

SIRE_EXPORT int SelectRec(const double *input) { return select(input); }

SIRE_EXPORT int GetRecResults(int n, double *result)
{
    if (!result)
        return -1;
    const State &s = state();
    if (n < 1 || n > int(s.solutions.size())) {
        std::fill(result, result + SIRELIB_SLOTS, 0.0);
        result[0] = 1;
        return -1;
    }
    std::copy(s.solutions[size_t(n - 1)].result, s.solutions[size_t(n - 1)].result + SIRELIB_SLOTS, result);
    return 0;
}

SIRE_EXPORT const char *RecModelInfo(int n)
{
    State &s = state();
    s.modelText = n >= 1 && n <= int(s.solutions.size()) ? s.solutions[size_t(n - 1)].model : std::string();
    return s.modelText.c_str();
}

SIRE_EXPORT const char *SireLastError(void) { return state().lastError.c_str(); }
