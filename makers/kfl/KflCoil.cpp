// The KFL coil program. Reads the one line of "KFLCOILin.cfg" in its current
// folder (32 fields, each ending with ";", decimal commas) and writes the
// answer line of "KFLCOILout.cfg" (34 fields separated by ";", decimal
// commas), rated by the coil engine: kinds 1 and 2 water coils (water only),
// kinds 3 and 4 direct-expansion evaporators (the refrigerant by KFL's fluid
// code, the evaporating temperature in field 9).
//
// Exit codes: 1 answered; 2 no readable input; 3 a geometry, fin pitch or
// tube not in the catalogue; 4 a fluid the program does not rate; 5 nothing
// asked (no outlet air, capacity or rows); 6 no coil meets the request or the
// rating failed its checks; 7 the answer could not be written.

#include "CoilEngine.h"
#include "MakerCoils.h"
#include "RefrigerantCoil.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<double> readFields(const std::string &line)
{
    std::vector<double> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ';')) {
        for (char &c : field)
            if (c == ',')
                c = '.';
        char *end = nullptr;
        const double v = std::strtod(field.c_str(), &end);
        fields.push_back(end != field.c_str() && std::isfinite(v) ? v : std::nan(""));
    }
    return fields;
}

double pitchOf(int code)
{
    static const double pitches[] = {1.6, 1.8, 2.0, 2.1, 2.3, 2.5, 2.8, 3.0, 3.2, 3.5, 4.0, 4.2, 4.5, 4.8, 5.0,
                                     5.5, 6.0, 6.5, 7.0, 7.5, 8.0, 8.5, 9.0, 9.5, 10.0, 10.5, 11.0, 12.0, 16.0, 22.0};
    if (code == 20)
        return pitches[0];
    if (code >= 22 && code <= 50)
        return pitches[code - 21];
    return 0.0;
}

// KFL's geometries: the 25 mm pitch families "-08S" (codes 21 and 27) on
// the engine's P25, the others on its 31.75 mm P1225.
int geometryOf(int code) { return code == 21 || code == 27 ? 202 : code >= 22 && code <= 29 ? 13 : 0; }
const char *geometryName(int code) { return code == 21 || code == 27 ? "25-08S" : "25-10S"; }

// KFL's refrigerant codes of the evaporators to the program's fluids.
int refrigerantOf(int code)
{
    switch (code) {
    case 2: return 6;
    case 4: return 5;
    case 5: return 32;
    case 6: return 4;
    case 7: return 33;
    case 8: return 13;
    case 9: return 12;
    case 10: return 16;
    case 11: return 15;
    default: return 0;
    }
}

// The header of a water flow in inches, as KFL names it.
const char *inchesOf(double litresPerSecond)
{
    static const char *sizes[] = {"3/8", "1/2", "3/4", "1", "1 1/4", "1 1/2", "2", "2 1/2", "3", "4"};
    const int dn = cliw::DnIndex(litresPerSecond);
    return dn >= 1 && dn <= 10 ? sizes[dn - 1] : "5";
}

std::string number(double v, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::isfinite(v) ? v : 0.0);
    std::string s = text;
    for (char &c : s)
        if (c == '.')
            c = ',';
    return s;
}

} // namespace

int main()
{
    std::ifstream file("KFLCOILin.cfg");
    std::string line;
    if (!file || !std::getline(file, line) || line.size() > 4096)
        return 2;
    const std::vector<double> f = readFields(line);
    if (f.size() < 32)
        return 2;
    for (int i = 0; i < 32; ++i)
        if (!std::isfinite(f[size_t(i)]))
            return 2;
    auto in = [&f](int field) { return f[size_t(field - 1)]; };
    const int kind = int(in(1));
    const int geometryCode = int(in(2));
    const int geometry = geometryOf(geometryCode);
    const double pitch = pitchOf(int(in(4)));
    if (kind < 1 || kind > 4 || !geometry || pitch <= 0 || in(3) < 21 || in(3) > 35)
        return 3;
    const bool evaporator = kind >= 3;
    const int fluid = int(in(8));
    if (evaporator ? !refrigerantOf(fluid) : fluid != 1)
        return 4;

    cliw::Face face;
    face.geometry = geometry;
    face.widthMm = in(28);
    face.heightMm = in(29);
    face.pitchMm = pitch;
    cliw::Air air;
    air.flowM3h = (in(19) > 0 ? in(19) : in(20)) * 3600.0;
    air.tIn = in(21);
    air.rhIn = in(22) * 100.0;
    air.pressurePa = cliw::PressureAtAltitude(in(16));
    cliw::Request ask;
    if (in(23) != 0) {
        ask.ask = cliw::AskOutlet;
        ask.value = in(23);
    } else if (in(27) > 0) {
        ask.ask = cliw::AskKw;
        ask.value = in(27) / 1000.0;
    } else if (in(30) > 0) {
        ask.ask = cliw::AskRows;
        ask.value = std::floor(in(30));
    } else {
        return 5;
    }
    ask.circuits = in(31) > 0 && in(31) <= 1000 ? int(in(31)) : 0;
    ask.maxDpKPa = in(15) > 0 ? in(15) / 1000.0 : 50.0;
    ask.maxRows = 10;
    cliw::Coil c;
    if (evaporator) {
        cliw::Refrigerant r;
        r.fluid = refrigerantOf(fluid);
        r.tEvap = in(9);
        c = cliw::Evaporator(face, air, r, ask);
    } else {
        cliw::Water water;
        water.tIn = in(24);
        water.tOut = in(25);
        water.flowLs = in(26) * 1000.0;
        c = cliw::WaterCoil(face, air, water, ask);
    }
    if (!c.ok || c.weightKg <= 0)
        return 6;

    const double heightMm = c.heightMm * c.coils;
    const double area = c.widthMm * heightMm / 1e6;
    char name[96];
    std::snprintf(name, sizeof name, "KFL %s %dR-%dC %.0fx%.0f .R %s\"", geometryName(geometryCode), c.rows,
                  c.circuits, c.widthMm, heightMm, evaporator ? "7/8" : inchesOf(c.fluidLs / c.coils));
    const double values[31] = {
        area > 0 ? c.capacityKw / area : 0.0,          // 1 capacity of a square metre of face, kW
        c.faceVel,                                      // 2
        c.sensibleKw,                                   // 3
        air.rhIn / 100.0,                               // 4 inlet humidity, fraction
        c.tAirOut,                                      // 5
        c.rhOut / 100.0,                                // 6
        c.dpAirPa,                                      // 7
        c.capacityKw > 0 ? c.sensibleKw / c.capacityKw : 1.0,   // 8 sensible ratio
        c.condensateKgh / 3600.0 / 1000.0,              // 9 condensate, m³/s
        c.dpAirDryPa,                                   // 10
        c.fluidOut,                                     // 11
        c.fluidLs / 1000.0,                             // 12 liquid flow, m³/s
        c.fluidVel,                                     // 13
        c.fluidDpKPa * 1000.0,                          // 14 Pa
        c.capacityKw * 1000.0,                          // 15 W
        c.capacityKw * 1000.0,                          // 16 W
        c.widthMm / 1000.0,                             // 17 finned length, m
        heightMm / 1000.0,                              // 18 finned height, m
        double(c.rows),                                 // 19
        double(c.circuits),                             // 20
        double(c.tubesPerRow),                          // 21
        c.surfaceM2,                                    // 22
        area,                                           // 23 face, m²
        c.weightKg,                                     // 24
        std::ceil(c.depthMm),                           // 25 pack depth, mm
        c.airMassKgs * 1000.0,                          // 26 dry air, g/s
        c.satDropK,                                     // 27
        c.fluidKgs * 3600.0,                            // 28 liquid, kg/h
        c.hIn / 1000.0,                                 // 29 kJ/kg
        c.hOut / 1000.0,                                // 30 kJ/kg
        c.airMassKgs,                                   // 31 dry air, kg/s
    };
    std::string answer;
    for (double v : values)
        answer += number(v, std::fabs(v) < 0.01 && v != 0 ? 9 : 4) + ";";
    answer += std::string(name) + ";KFL stand-in;" + number(evaporator ? 1 : 0, 0) + ";";
    std::ofstream out("KFLCOILout.cfg", std::ios::trunc);
    out << answer << "\n";
    return out.good() ? 1 : 7;
}
