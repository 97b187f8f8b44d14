#pragma once
// Moist air: dry air as the carrier gas plus water vapour. Converts a state
// given as temperature (°C), relative humidity (%) and pressure (bar) into
// humidity ratio, enthalpy, density, specific heat, dew point and wet bulb,
// and back. Stateless: every caller makes its own instance.
//
// Units: t in °C, RH in %, p in bar (1.01325 at sea level), humidity ratio x
// in g/kg of dry air unless an operation says kg/kg, enthalpy in J/kg of dry
// air, saturation pressure in kPa.
//
// An input that is no state of moist air (a number that is not finite, a
// temperature at or below absolute zero, a pressure not above zero, a
// negative humidity) answers -99, or -999 from the operations whose code that
// is (GetDensity, GetHumidityRatioWetBulb; GetHumidityRatio when the vapour
// would reach the total pressure), never a number that is not finite; the
// searches stop after a bounded number of halvings.

class CGas {
public:
    CGas() = default;
    virtual double GetMolarMass() const;
    virtual ~CGas() = default;
    virtual double GetConductivity(double t) const;
    virtual double GetSpecificHeat(double t, double rh, double p) const;
    virtual double GetDensity(double t, double rh, double p) const;
    virtual double GetViscosity(double t, double unused = 0.0) const;
    // x in kg/kg.
    virtual double GetEnthalpyX(double t, double x, double p) const;
    virtual double GetSaturationPressure(double t) const;
    virtual double GetSaturationTemperature(double p) const;
    // -99 for a negative RH; RH above 100 is cut to 100 unless allowAbove.
    virtual double GetHumidityRatio(double t, double rh, double p, bool allowAbove) const;
    virtual double GetDewPointFromEnthalpy(double t, double h, double p) const;
    virtual double GetDewPointFromX(double x, double p) const;
    virtual double GetLatentHeat() const;
    virtual double GetRelHumidityFromEnthalpy(double h, double t, double p) const;
    virtual double GetBoilingPoint() const;
    virtual double GetMolarMassRatio() const;

    double GetRelHumidity(double t, double x, double p) const;
    double GetEnthalpy(double t, double rh, double p) const;
    // Humidity ratio (g/kg) of air at dry bulb t whose wet bulb is tw; -999 when
    // the saturation pressure at tw exceeds the total pressure.
    double GetHumidityRatioWetBulb(double tw, double t, double p) const;
    double GetWetBulb(double t, double rh, double p) const;
};
