#pragma once
// CVentolaCentrifuga: the performance model of a series of centrifugal fans
// whose curves are built into the program. A series is held either in law
// mode (one reference fan with a static-pressure and an efficiency
// polynomial of the flow; every model is a geometrically similar fan of
// another diameter) or in table mode (one pressure polynomial per model and
// supply-voltage entry, each over its own flow range).
//
// The built-in series (CVentFerrari, CVentZiehlRE, CVentZiehlRHV) read their
// curve data from the machines database (tables [SERIE VENTILATORI] and
// [MODELLI VENTILATORI]); a series whose rows cannot be read has no models.
//
// Units: flow m3/h, pressure Pa, diameter mm, speed rpm, efficiency percent,
// power kW, sound power dB; the density ratio is the air density / 1.204.
// Law mode: the dynamic pressure is rho v^2 / 2 with rho = 1.204 x the density
// ratio and v the flow over the outlet circle of the model's diameter; the
// absorbed power is Q pt / (eta K) with the total pressure pt at the air's
// density (K 3,600,000 for m3/h x Pa to kW).
// Searches report failure by negative results, never by messages:
// -1 wrong mode or point outside the entry, -2 outside the usable curve,
// -3 no convergence, -4 below the minimum speed, -5 above maximum speed x k.
// An index outside the model list throws std::out_of_range (GetDiameter
// answers -1 instead).

#include <QList>
#include <QString>

struct ParametriSerie {
    QString name;
    double diameter = 0.0;
    double minSpeed = 0.0;
    double maxSpeed = 0.0;
};

struct ParametriSerie1 {
    QString name;
    double coeff[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    double minFlow = 0.0;
    double maxFlow = 0.0;
    double effAtMinFlow = 0.0;
    double effAtMaxFlow = 0.0;
    double powerAtRef = 0.0;
    double diameter = 0.0;
    double ratedSpeed = 0.0;
    double poles = 0.0;
    double dynCoeff = 0.0;
    double dynExp = 0.0;
    QString supply;
    short voltageStep = 0;
    double ratedPower = 0.0;
    double ratedCurrent = 0.0;
    double soundLevel = 0.0;
    QString protection;
};

class CVentolaCentrifuga {
public:
    CVentolaCentrifuga();

    // ---- virtual operations, in their order ----
    virtual int GetNumModelli() const;
    virtual QString GetNomeModello(int index) const;
    virtual ~CVentolaCentrifuga();
    virtual double FindDutySpeed(double flow, double pressure, int index, double tolerancePercent, double speed);
    virtual double CalcPressioneDinamica(double flow, double densityRatio, int index) const;
    virtual QString GetAlimentazioneModello(int index) const;
    virtual void GetDatiModello(short index, double *ratedPower, double *ratedCurrent, short *voltageStep) const;
    virtual double GetValoreModello(short index) const;

    // ---- operations ----
    double GetDiameter(int index) const;
    double GetMinSpeed(double diameter) const;
    double GetMaxSpeed(double diameter) const;
    double FindSpeedByFanLaws(double diameter, double flow, double pressure, double densityRatio, int index);
    bool CheckDutyPoint(double diameter, double flow, double pressure, double densityRatio, int index, double speed,
                        double tolerancePercent);
    double CalcPressure(double flow, double densityRatio, double diameter, double speed, int index = 0) const;
    double CalcEfficiency(double flow, double speed, double diameter, int index) const;
    double CalcAbsorbedPower(double speed, double densityRatio, double flow, double totalPressure,
                             double efficiencyPercent, int index) const;
    double CalcSoundPower(double diameter, double speed) const;
    // Law mode: the outlet velocity of a model, m/s: the flow over the area
    // of a circle of the model's diameter.
    double OutletVelocity(double flow, int index) const;
    static double EfficiencyFromPower(double flow, double pressure, double powerKw);
    double PressureAtMinFlowPercent(double densityRatio, double diameter, double speed, int index,
                                    double reference) const;
    double MaxFlowPercent(double flow, double diameter, double speed, int index) const;
    double GetMaxFlow() const { return maxFlow0; }
    double GetMinFlow() const { return minFlow0; }
    void ResetDiameterRange()
    {
        minDiameter = -1;
        maxDiameter = -1;
    }

    // ---- fields, in their order ----
    double pressureCoeff[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    double efficiencyCoeff[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    double maxFlow0 = 0.0;
    double minFlow0 = 0.0;
    double soundPower0 = 0.0;
    double powerConstant = 367200.0;
    double refSpeed = 0.0;
    double tableRefSpeed = 0.0;
    int matchStatus = 1;
    double speedTolerance = 1.0;
    QList<ParametriSerie> models;
    QList<ParametriSerie1> tableModels;
    bool lawMode = true;
    int minDiameter = -1;
    int maxDiameter = -1;
    double lastFlow = 0.0;

protected:
    // Fills the fields and the model lists from the machines database rows of
    // a series key; false (and nothing filled) when they cannot be read.
    bool LoadSeries(const QString &seriesKey);
    const ParametriSerie &Model(int index) const;
    const ParametriSerie1 &Entry(int index) const;
    double ReferenceDiameter() const;
    // Polynomial of the table entry (degree 6) at a flow.
    double EntryPressure(const ParametriSerie1 &entry, double flow) const;
};

// The built-in series. Each adds the variant filter of the table-mode
// duty-point check.
class CVentSerieIncorporata : public CVentolaCentrifuga {
public:
    int GetNumModelli() const override;
    void EnableVariantFilter(bool on)
    {
        variantFilterOn = on;
        excludedModel.clear();
    }
    QString GetProtectionClass(int index) const;

    bool variantFilterOn = false;
    QString excludedModel;

protected:
    explicit CVentSerieIncorporata(const QString &seriesKey);
    // Table-mode duty-point check with the voltage-variant exclusion.
    double CheckTableDuty(double flow, double pressure, int index, double tolerancePercent, double speed);
};

class CVentFerrari : public CVentSerieIncorporata {
public:
    CVentFerrari();
    double FindDutySpeed(double, double, int, double, double) override { return -1.0; }
};

class CVentZiehlRE : public CVentSerieIncorporata {
public:
    CVentZiehlRE();
    double FindDutySpeed(double flow, double pressure, int index, double tolerancePercent, double speed) override;
    double CalcPressioneDinamica(double flow, double densityRatio, int index) const override;
    QString GetAlimentazioneModello(int index) const override;
};

class CVentZiehlRHV : public CVentSerieIncorporata {
public:
    CVentZiehlRHV();
    double FindDutySpeed(double flow, double pressure, int index, double tolerancePercent, double speed) override;
    double CalcPressioneDinamica(double flow, double densityRatio, int index) const override;
    QString GetAlimentazioneModello(int index) const override;
};
