#pragma once
// Plate heat-exchanger engine: rates one plate pack of the Holmak range for
// two operating cases from a text of key=value pairs (each ended by ";") and
// answers with a text of the same form.
//
// Method: heat-transfer coefficients of the laminar, developing flow in the
// plate channels (parallel plates, Stephan's correlation; Gnielinski above
// Re 2300), pressure drop from the fully developed laminar friction factor
// (f Re = 96) plus entry and exit losses, effectiveness-NTU for the flow
// arrangement of the series (cross-flow, both streams unmixed, or
// counter-flow); condensation on the warm side by the enthalpy method
// (effectiveness on enthalpy potentials with the saturation-line slope,
// iterated a bounded number of times).

#include <map>
#include <string>
#include <vector>

namespace holmak {

enum class Arrangement { Cross, Counter };

struct Series {
    std::string name;
    Arrangement arrangement = Arrangement::Cross;
    double spacing = 3.0;       // plate gap, mm
    double thickness = 0.15;    // plate thickness, mm
    double conductivity = 200;  // plate material, W/(m K)
    double density = 2700;      // plate material, kg/m3
    double frameMass = 6.0;     // frame, kg per metre of pack edge
    double platePrice = 9.5;    // euro per m2 of plate
    double framePrice = 45.0;   // euro per metre of pack edge
    double flowLength = 1.0;    // channel length over the plate side
};

// Effectiveness of a plate pack: cross-flow with both streams unmixed
// (closed form of Incropera and DeWitt) or counter-flow (exact).
double Effectiveness(Arrangement a, double ntu, double cr);

class HolEngine {
public:
    HolEngine() = default;

    // Reads the engine data (PLATES.DAT) of the folder; 0 when started.
    int ServiceStart(const std::string &folder);
    // Text of an error code.
    static std::string MessageText(int code);
    // Runs the calculation of an input text: 0 done, 3 done with a warning
    // (frost risk on the exhaust side), any other value an error code.
    int Calculate(const std::string &input);
    // Number of results of the last calculation (0 after a failure).
    int NumberOfResults() const;
    // Result text of result number n (1 = first); throws on a wrong number.
    int GetResult(int number, std::string &text) const;

    const std::vector<int> &sizes() const { return m_sizes; }

private:
    bool m_started = false;
    std::map<std::string, Series> m_series;
    std::string m_defaultSeries;
    std::vector<int> m_sizes;
    double m_minLength = 0, m_maxLength = 0;
    std::vector<std::string> m_results;
};

} // namespace holmak
