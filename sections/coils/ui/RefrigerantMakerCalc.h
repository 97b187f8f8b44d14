#pragma once
// The calculations of the direct-expansion and condensing coil pages by the
// makers of the coil makers' library (HIDRIA, TPS-IMP with its candidate
// coils, FACO, HCCOILS). Each maker has one routine for both pages, the twin
// of the other page, with the differences of the direct-expansion and the
// condensing duty inside; the page hands it what it reads from its lists
// and the few things it does on its controls.

#include "sections/coils/CoilResult.h"

#include <QString>

#include <functional>

class CBatteriaCondSect;
class CBatteriaEvapSect;
class CBatteriaSect;

namespace qv {

struct RefrigerantPageContext {
    // The page's section: exactly one of the two is set.
    CBatteriaEvapSect *evaporator = nullptr;
    CBatteriaCondSect *condenser = nullptr;
    // The page's lists: fluid (1044), fin (1027) and tube (1016) item data,
    // what is specified (1029: 0 kcal/h, 1 kW, 2 outlet air, 3 rows), the
    // humidity kind (position of 1031), the header size (position of 1224).
    int fluid = 0;
    int finData = -1, tubeData = -1;
    int kind = -1;
    int humidityPosition = 0;
    int connectionPosition = -1;
    // The value specified (edit 1010).
    double requested = 0.0;
    // A message box; the page's maker error message of a code; the caption
    // label 1152 (an empty text clears it, else the text in dark red and
    // bold); the page's frame list selecting a position; the tube and fin
    // lists following the section's tube and fin thicknesses; label 1617.
    std::function<void(const QString &)> message;
    std::function<void(int code)> makerMessage;
    std::function<void(const QString &)> note;
    std::function<void(int position)> selectFrame;
    std::function<void()> alignThickness;
    std::function<void(const QString &)> unitLabel;

    CBatteriaSect *coil() const;
};

// Each: true when the section holds the new result. A missing library says
// the maker is not available (text 47499) and gives false.
bool CalcRefrigerantHidria(RefrigerantPageContext &page, double *input, COILMULTIRESULT &output);
bool CalcRefrigerantTpsImp(RefrigerantPageContext &page, double *input, COILMULTIRESULT &output);
bool CalcRefrigerantFaco(RefrigerantPageContext &page, double *input, COILMULTIRESULT &output);
bool CalcRefrigerantHcCoils(RefrigerantPageContext &page, double *input, COILMULTIRESULT &output);
// KFL (evaporators only), through the exchange with the KFL program.
bool CalcRefrigerantKfl(RefrigerantPageContext &page, double *input, COILMULTIRESULT &output);
// 3S on both pages, through its packed records (the 200-byte input and the
// 380-byte answer): the input record of the page's section, the answer read
// into the section (a price of 0 or less stores only 0 rows), and the call
// of the library from the installation folder. False with the library's
// "ERR" text (or the not-available text) in *refusal when it gave no coil.
void Build3SRefrigerantInput(const RefrigerantPageContext &page, unsigned char *record);
bool Parse3SRefrigerantResult(RefrigerantPageContext &page, unsigned char *output);
bool CalcRefrigerant3S(RefrigerantPageContext &page, QString *refusal);

} // namespace qv
