#pragma once
// Moist-air properties for the plate-exchanger engine (temperatures in degrees C,
// humidity ratios in kg/kg, enthalpies in kJ/kg of dry air, pressures in Pa).

namespace holmak {

// Saturation pressure of water vapour over liquid water, below 0 °C too, as
// every relative humidity of the program is read (Magnus form, Sonntag
// coefficients).
double SaturationPressure(double t);
// Humidity ratio of air at t with relative humidity rh (%) at pressure p.
double HumidityRatio(double t, double rh, double p);
// Humidity ratio of saturated air at t.
double SaturationHumidity(double t, double p);
// Relative humidity (%) of air at t with humidity ratio x, at most 100.
double RelativeHumidity(double t, double x, double p);
// Specific enthalpy of moist air.
double Enthalpy(double t, double x);
// Specific heat of moist air, J/(kg K) of dry air.
double SpecificHeat(double x);
// Dew point of air with humidity ratio x (closed-form inverse of the Magnus form).
double DewPoint(double x, double p);
// Temperature of saturated air with enthalpy h (bisection, bounded).
double SaturationTemperature(double h, double p);

// Transport properties of dry air at t: dynamic viscosity (Pa s, Sutherland)
// and thermal conductivity (W/(m K)).
double Viscosity(double t);
double Conductivity(double t);

} // namespace holmak
