// librecuperator.so: the wheel calculation of the maker RECUPERATOR over the
// wheel catalogue SIRELIB/ROTORS.DAT beside the library (family 99).
//
// The program creates a calculation object, puts its inputs property by
// property (numbers of the maker's interface), runs Calculate and reads the
// results of up to three solutions back by their numbers. Calculate rates the
// rotors whose casing fits the wheel side (exactly the side less 100 mm when
// a side step is given) with the wave height of the calculation variant
// (0: 1.6 mm, 1: 1.9, 2: 2.5, 3: 1.4, 4: 2.9), keeps those within 10 % of the
// largest pressure drop and at or above the smallest efficiency, and answers
// the number of solutions (the three cheapest), or 100 no rotor fits the
// side, 101 every rotor is above the pressure drop, 102 every rotor is below
// the efficiency, 103 the engine refused every rotor; -1 for inputs it
// cannot take (not finite, out of range), -2 for an unknown rotor type.
// The second condition set is rated for each solution into the summer
// properties.

#include "WheelEngine.h"
#include "WheelFolder.h"
#include "WheelLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#define REC_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace wheel;

// Inputs.
enum : int {
    kMode = 0x68030000, kAirPressure = 0x68030001, kRotorType = 0x68030002, kVariant = 0x68030003,
    kRotorParam = 0x68030004, kOptionA = 0x68030006, kOptionB = 0x6803009f, kOptionC = 0x68030007,
    kMaxDrop = 0x68030008, kMinEff = 0x68030009, kParam0A = 0x6803000a, kOutdoorFlow = 0x6803000b,
    kOutdoorTemp = 0x6803000c, kOutdoorRH = 0x6803000d, kExhaustFlow = 0x6803000e, kExhaustTemp = 0x6803000f,
    kExhaustRH = 0x68030010, kSideStep = 0x68030011, kParam27 = 0x68030027, kParam29 = 0x68030029,
    kWheelSide = 0x6803003d, kParam3F = 0x6803003f, kParam9B = 0x6803009b, kOutdoorFlow2 = 0x680300ef,
    kOutdoorTemp2 = 0x680300f0, kOutdoorRH2 = 0x680300f1, kExhaustFlow2 = 0x680300f2, kExhaustTemp2 = 0x680300f3,
    kExhaustRH2 = 0x680300f4
};

// Results: the property numbers of solutions 1, 2 and 3.
enum Field {
    Quantity, Price, Power, EfficiencyRef, HumidityEfficiencyRef, MakerEfficiency, HumidityEfficiency, SupplyOutTemp,
    SupplyOutRH, ExhaustOutTemp, ExhaustOutRH, Model, ExhaustDrop, SupplyDrop, Height, Length, Weight, Diameter,
    ModelInfo, ExhaustVelocity, SupplyVelocity, FrostRisk, ExtraValue4, SummerPower, SummerExtraA,
    SummerEfficiencyRef, SummerSupplyOutTemp, SummerSupplyOutRH, SummerExhaustOutTemp, SummerExhaustOutRH,
    SummerExhaustDrop, SummerSupplyDrop, SummerMakerEfficiency, SummerHumidityEfficiency,
    SummerHumidityEfficiencyRef, SummerFrostRisk, SummerExtraValue4, NominalSupplyDrop, NominalExhaustDrop,
    ExtraValue3, FieldCount
};
constexpr int kSlots[FieldCount][3] = {
    {0x6803009e, 0x68030100, 0x68030101}, {0x6803001b, 0x6803005d, 0x6803006a}, {0x68030030, 0x6803006f, 0x68030070},
    {0x6803002e, 0x6803006b, 0x6803006c}, {0x6803002f, 0x6803006d, 0x6803006e}, {0x68030018, 0x6803007d, 0x6803007e},
    {0x6803002d, 0x6803007f, 0x68030080}, {0x6803001c, 0x68030071, 0x68030072}, {0x6803001d, 0x68030073, 0x68030074},
    {0x68030020, 0x68030076, 0x68030077}, {0x68030021, 0x68030078, 0x68030079}, {0x6803001a, 0x6803004b, 0x68030089},
    {0x68030023, 0x6803005e, 0x68030065}, {0x6803001f, 0x68030060, 0x68030064}, {0x68030014, 0x68030053, 0x68030068},
    {0x68030016, 0x68030057, 0x68030069}, {0x6803002a, 0x6803005b, 0x6803008a}, {0x68030032, 0x6803004f, 0x6803008d},
    {0x68030028, 0x68030051, 0x6803008b}, {0x68030022, 0x68030063, 0x6803007a}, {0x6803001e, 0x68030062, 0x68030075},
    {0x680300bf, 0x680300c0, 0x680300c1}, {0x68030099, 0x680300a0, 0x680300a1}, {0x680300e9, 0x680300ea, 0x680300eb},
    {0x680300ec, 0x680300ed, 0x680300ee}, {0x680300dd, 0x680300de, 0x680300df}, {0x680300c5, 0x680300c6, 0x680300c7},
    {0x680300c8, 0x680300c9, 0x680300ca}, {0x680300d1, 0x680300d2, 0x680300d3}, {0x680300d4, 0x680300d5, 0x680300d6},
    {0x680300da, 0x680300db, 0x680300dc}, {0x680300ce, 0x680300cf, 0x680300d0}, {0x680300e0, 0x680300e1, 0x680300e2},
    {0x680300e6, 0x680300e7, 0x680300e8}, {0x680300e3, 0x680300e4, 0x680300e5}, {0x680300fc, 0x680300fd, 0x680300fe},
    {0x680300f6, 0x680300f7, 0x680300f8}, {0x68030134, 0x6803013b, 0x6803013c}, {0x6803013d, 0x6803013e, 0x6803013f},
    {0x6803014d, 0x6803014e, 0x6803014f}};

const int kInputs[] = {kMode, kAirPressure, kRotorType, kVariant, kRotorParam, kOptionA, kOptionB, kOptionC,
                       kMaxDrop, kMinEff, kParam0A, kOutdoorFlow, kOutdoorTemp, kOutdoorRH, kExhaustFlow,
                       kExhaustTemp, kExhaustRH, kSideStep, kParam27, kParam29, kWheelSide, kParam3F, kParam9B,
                       kOutdoorFlow2, kOutdoorTemp2, kOutdoorRH2, kExhaustFlow2, kExhaustTemp2, kExhaustRH2};

constexpr double kPi = 3.14159265358979323846;

struct Server {
    std::map<int, double> numbers;
    std::map<int, std::string> texts;
    Catalogue catalogue;
    bool loaded = false;
    std::string loadError;

    Server()
    {
        for (int id : kInputs)
            numbers[id] = 0.0;
        clearResults();
    }
    void clearResults()
    {
        for (const auto &slot : kSlots)
            for (int id : slot)
                numbers[id] = 0.0;
        for (int k = 0; k < 3; ++k) {
            texts[kSlots[Model][k]].clear();
            texts[kSlots[ModelInfo][k]].clear();
        }
    }
    double in(int id) const
    {
        const auto it = numbers.find(id);
        return it == numbers.end() ? 0.0 : it->second;
    }
    bool known(int id) const { return numbers.count(id) || texts.count(id); }
    int calculate();
};

bool matrixOf(int type, Matrix &m)
{
    switch (type) {
    case 0:
    case 1: m = Matrix::Aluminium; return true;
    case 5: m = Matrix::Coated; return true;
    case 2: m = Matrix::Enthalpy; return true;
    case 7: m = Matrix::Sorption; return true;
    default: return false;
    }
}

const char *matrixName(Matrix m)
{
    switch (m) {
    case Matrix::Coated: return "EP";
    case Matrix::Enthalpy: return "HY";
    case Matrix::Sorption: return "SO";
    default: return "AL";
    }
}

int Server::calculate()
{
    if (!loaded) {
        loaded = true;
        LoadCatalogue(CataloguePath(reinterpret_cast<const void *>(&matrixOf)), catalogue, loadError);
    }
    clearResults();
    for (const auto &[id, v] : numbers)
        if (!std::isfinite(v))
            return -1;
    const Family *family = catalogue.FindFamily(99);
    if (catalogue.empty() || !family)
        return -1;
    Matrix matrix;
    if (!matrixOf(int(std::lround(in(kRotorType))), matrix))
        return -2;
    Duty duty;
    duty.pressure = in(kAirPressure) > 0 ? in(kAirPressure) * 100.0 : 101325.0;
    const auto stream = [&](int flow, int temp, int rh, Stream &s) {
        const double h = in(rh);
        if (h < 0 || h > 100)
            return false;
        s = {in(flow), in(temp), HumidityRatioOf(in(temp), h, duty.pressure)};
        return true;
    };
    if (!stream(kOutdoorFlow, kOutdoorTemp, kOutdoorRH, duty.outdoor)
        || !stream(kExhaustFlow, kExhaustTemp, kExhaustRH, duty.exhaust) || !CheckDuty(duty).empty())
        return -1;
    Duty second = duty;
    const bool hasSecond = in(kOutdoorFlow2) > 0 && in(kExhaustFlow2) > 0;
    if (hasSecond
        && (!stream(kOutdoorFlow2, kOutdoorTemp2, kOutdoorRH2, second.outdoor)
            || !stream(kExhaustFlow2, kExhaustTemp2, kExhaustRH2, second.exhaust) || !CheckDuty(second).empty()))
        return -1;
    const double speed = in(kRotorParam) > 0 ? in(kRotorParam) : 15.0;
    const double maxDrop = in(kMaxDrop), minEff = in(kMinEff);
    if (speed > 40 || maxDrop < 0 || minEff < 0 || minEff > 100)
        return -1;
    static const double waves[] = {1.6, 1.9, 2.5, 1.4, 2.9};
    const int variant = int(std::lround(in(kVariant)));
    const double wave = variant >= 0 && variant <= 4 ? waves[variant] : 1.9;
    const double side = in(kWheelSide);
    const int step = int(std::lround(in(kSideStep)));

    struct Found {
        const Rotor *rotor;
        Rating rating;
        double price;
    };
    std::vector<Found> found;
    bool anyFits = false, anyDrop = false, anyRated = false;
    for (const Rotor &r : catalogue.rotors) {
        const bool fits = step > 0 ? std::abs(r.size - (side - 100.0)) < 0.5 : r.size <= side;
        if (!fits)
            continue;
        anyFits = true;
        const Rating R = Rate(catalogue, {r, matrix, wave, speed}, duty);
        if (!R.ok)
            continue;
        anyRated = true;
        const double drop = std::max(R.supply.pressureDrop, R.exhaust.pressureDrop);
        if (maxDrop > 0 && drop > 1.10 * maxDrop)
            continue;
        anyDrop = true;
        if (R.temperatureEfficiency < minEff)
            continue;
        found.push_back({&r, R, catalogue.Price(r, *family, matrix, wave)});
    }
    if (found.empty())
        return !anyFits ? 100 : !anyRated ? 103 : !anyDrop ? 101 : 102;
    std::stable_sort(found.begin(), found.end(), [](const Found &a, const Found &b) { return a.price < b.price; });
    if (found.size() > 3)
        found.resize(3);

    const double P = duty.pressure;
    for (size_t k = 0; k < found.size(); ++k) {
        const Found &f = found[k];
        const Rating &R = f.rating;
        const auto set = [&](Field field, double v) { numbers[kSlots[field][k]] = v; };
        const double ratio = R.exhaust.massFlow > 0 ? R.supply.massFlow / R.exhaust.massFlow : 1.0;
        set(Quantity, 1);
        set(Price, f.price);
        set(Power, R.supply.duty / 1000.0);
        set(EfficiencyRef, std::min(100.0, R.temperatureEfficiency * ratio));
        set(HumidityEfficiencyRef, std::min(100.0, R.humidityEfficiency * ratio));
        set(MakerEfficiency, R.temperatureEfficiency);
        set(HumidityEfficiency, R.humidityEfficiency);
        set(SupplyOutTemp, R.supply.outT);
        set(SupplyOutRH, RelativeHumidityOf(R.supply.outT, R.supply.outX, P));
        set(ExhaustOutTemp, R.exhaust.outT);
        set(ExhaustOutRH, RelativeHumidityOf(R.exhaust.outT, R.exhaust.outX, P));
        set(ExhaustDrop, R.exhaust.pressureDrop);
        set(SupplyDrop, R.supply.pressureDrop);
        set(Height, f.rotor->size);
        set(Length, f.rotor->depth);
        set(Weight, f.rotor->casingWeight + R.matrixMass);
        set(Diameter, f.rotor->diameter);
        set(ExhaustVelocity, R.exhaust.faceVelocity);
        set(SupplyVelocity, R.supply.faceVelocity);
        set(FrostRisk, R.frostRisk ? 1 : 0);
        const Channel ch = ChannelOf(wave, catalogue.foil);
        const double D = f.rotor->diameter / 1000.0, hub = f.rotor->hub / 1000.0;
        const double face = kPi / 4.0 * (D * D - hub * hub) * (1.0 - catalogue.foil.frameShare);
        const double carried = face * ch.porosity * f.rotor->depth / 1000.0 * speed / 60.0 / 2.0;
        const double exhaustVolume = R.exhaust.faceVelocity * face / 2.0;
        const double carryOver = exhaustVolume > 0 ? 100.0 * carried / exhaustVolume : 0.0;
        set(ExtraValue4, carryOver);
        set(ExtraValue3, carryOver);
        Duty nominal = duty;
        nominal.pressure = 101325.0;
        nominal.outdoor.t = nominal.exhaust.t = 20.7;
        nominal.outdoor.x = nominal.exhaust.x = 0.0;
        const Rating N = Rate(catalogue, {*f.rotor, matrix, wave, speed}, nominal);
        if (N.ok) {
            set(NominalSupplyDrop, float(N.supply.pressureDrop));
            set(NominalExhaustDrop, float(N.exhaust.pressureDrop));
        }
        if (hasSecond) {
            const Rating S = Rate(catalogue, {*f.rotor, matrix, wave, speed}, second);
            if (S.ok) {
                const double ratio2 = S.exhaust.massFlow > 0 ? S.supply.massFlow / S.exhaust.massFlow : 1.0;
                set(SummerPower, S.supply.duty / 1000.0);
                set(SummerExtraA, std::abs(S.exhaust.duty / 1000.0));
                set(SummerEfficiencyRef, std::min(100.0, S.temperatureEfficiency * ratio2));
                set(SummerSupplyOutTemp, S.supply.outT);
                set(SummerSupplyOutRH, RelativeHumidityOf(S.supply.outT, S.supply.outX, P));
                set(SummerExhaustOutTemp, S.exhaust.outT);
                set(SummerExhaustOutRH, RelativeHumidityOf(S.exhaust.outT, S.exhaust.outX, P));
                set(SummerExhaustDrop, S.exhaust.pressureDrop);
                set(SummerSupplyDrop, S.supply.pressureDrop);
                set(SummerMakerEfficiency, S.temperatureEfficiency);
                set(SummerHumidityEfficiency, S.humidityEfficiency);
                set(SummerHumidityEfficiencyRef, std::min(100.0, S.humidityEfficiency * ratio2));
                set(SummerFrostRisk, S.frostRisk ? 1 : 0);
                set(SummerExtraValue4, carryOver);
            }
        }
        char model[48];
        std::snprintf(model, sizeof model, "%s-%04d-%02d-%s", family->prefix.c_str(), f.rotor->size,
                      int(std::lround(wave * 10.0)), matrixName(matrix));
        texts[kSlots[Model][k]] = model;
        char info[64];
        std::snprintf(info, sizeof info, "D %d mm, %.1f mm, %.0f rpm", f.rotor->diameter, wave, speed);
        texts[kSlots[ModelInfo][k]] = info;
    }
    return int(found.size());
}

} // namespace

REC_EXPORT void *RecuperatorCreate(void) { return new Server; }

REC_EXPORT void RecuperatorRelease(void *server) { delete static_cast<Server *>(server); }

REC_EXPORT int RecuperatorPut(void *server, int property, double value)
{
    auto *s = static_cast<Server *>(server);
    if (!s || !std::count(std::begin(kInputs), std::end(kInputs), property))
        return -1;
    s->numbers[property] = value;
    return 0;
}

REC_EXPORT double RecuperatorGet(void *server, int property)
{
    const auto *s = static_cast<const Server *>(server);
    return s ? s->in(property) : 0.0;
}

REC_EXPORT int RecuperatorGetText(void *server, int property, char *buffer, int size)
{
    const auto *s = static_cast<const Server *>(server);
    if (!s || !buffer || size <= 0)
        return -1;
    const auto it = s->texts.find(property);
    if (it == s->texts.end()) {
        buffer[0] = '\0';
        return -1;
    }
    const size_t n = std::min(it->second.size(), size_t(size - 1));
    std::memcpy(buffer, it->second.data(), n);
    buffer[n] = '\0';
    return int(n);
}

REC_EXPORT int RecuperatorInvoke(void *server, int method)
{
    auto *s = static_cast<Server *>(server);
    if (!s || method != RECUPERATOR_CALCULATE)
        return -1;
    return s->calculate();
}
