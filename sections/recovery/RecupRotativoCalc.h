#pragma once
// The calculation of the rotary-wheel page: the input vector of the selection
// library, the RECUPERATOR calculation driven property by property, the
// MUNTERS record of the unit's stored wheel data, the result records and the
// copy of a chosen record into the section and the unit. The page
// (CRecupRotativoView) holds one and adds the grid and the messages of its
// controls; everything here works on the section alone.

#include "sections/recovery/RecupRotativoSect.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace qv {
class RecuperatorServer;
}

// One wheel of a calculation, a value record.
struct sRecup {
    int quantity = 0;
    QString model;
    int height = 0;              // casing height, mm
    int length = 0;              // depth, mm
    double width = 0;            // casing width, mm
    double supplyPressureDrop = 0, exhaustPressureDrop = 0;   // Pa
    double efficiencyRef = 0;    // efficiency referred to the flow ratio, %
    double power = 0;            // kW
    double price = 0;
    double weight = 0;           // kg
    double supplyOutTemp = 0, exhaustOutTemp = 0, exhaustOutRH = 0, supplyOutRH = 0;
    double makerEfficiency = 0;  // %
    double extraValue = 0;
    int diameter = 0;            // mm
    double rotorValue = 0;
    QString modelInfo;
    double variant = 0;
    double humidityEfficiencyRef = 0;
    double extraValue2 = 0;
    double humidityEfficiency = 0;
    int frostRisk = 0;
    double summerPower = 0, summerEfficiencyRef = 0, summerSupplyOutTemp = 0, summerSupplyOutRH = 0;
    double summerExhaustOutTemp = 0, summerExhaustOutRH = 0, summerExhaustDrop = 0, summerSupplyDrop = 0;
    double summerMakerEfficiency = 0, summerExtraA = 0, summerHumidityEfficiencyRef = 0;
    double summerHumidityEfficiency = 0, summerExtraD = 0;
    int summerFrostRisk = 0;
    double exhaustVelocity = 0, supplyVelocity = 0;
    double dryEfficiency = 0;
    double nominalSupplyDrop = 0, nominalExhaustDrop = 0;
    double sfpSupplyDrop = 0, sfpExhaustDrop = 0;
    double ecodesignEfficiency = 0, energyEfficiency = 0;
    double extraValue3 = 0, extraValue4 = 0, summerExtraValue4 = 0;
};

class CRecupRotativoCalc {
public:
    explicit CRecupRotativoCalc(CRecupRotativoSect *section);
    ~CRecupRotativoCalc();

    static constexpr int kVectorSize = 100;

    // The maker of the calculation (the page's maker list); -1: the section's MARCA.
    int maker = -1;
    int Maker() const;
    // The computed wheels (cleared before each calculation).
    QList<sRecup> results;
    // The wheel side the last calculation passed to the maker program, mm.
    double effectiveWheelSide = 0;
    // What the page does when a routine here has the unit recalculated.
    std::function<void()> onRecalcUnit;
    // The unit's template flag as a calculation sets it for the catalogue models.
    bool templateMode = false;

    // The section's inputs may be calculated: 0; a refusal's text id
    // (30061 a flow not above 0, 30070, 30080, 30150); -1 a silent refusal
    // (a value that is no number, a temperature outside the section kind's
    // range).
    int CheckInputs();
    // Frees the records and resets the chosen wheel's fields.
    void ClearResults();
    // The 100-number input vector of the selection library.
    void BuildSelectionInput(double *input);
    // A record from a library result (solution index, 0-based) appended to
    // the results; none when the result is not valid.
    void AddLibraryResult(const double *result, int index, int quantity);
    void AddCatalogueLoads(sRecup &record);
    void CheckBalancedEfficiency();
    // The summer check of the chosen wheel (balanced false, no record), the
    // balanced efficiency of a record (balanced true) or, for the catalogue
    // models (template mode), one standard wheel rated into the records.
    // False when the library found not exactly one wheel.
    bool RecalcResult(bool balanced, int recordIndex, int modelIndex);
    // The cheapest record (kind 1) or the most efficient; -1 without rows.
    int FindBestResult(int kind, int rows) const;
    // What the maker's calculation of the section's inputs came to.
    enum class Outcome {
        Records,          // records in `results` (MUNTERS: its one record)
        NoCatalogueWheel, // no standard wheel could be rated
        RecuperatorEnded, // the RECUPERATOR calculation ended the command
        NoLibraryWheel,   // the library found no wheel (`status`: its count)
    };
    // The calculation of the maker (catalogue models, MUNTERS, RECUPERATOR
    // or a library maker, whose records then get their balanced efficiency).
    // It clears the chosen wheel first: a caller keeping its model reads it
    // before.
    Outcome Calculate(int &status);
    // Drops the records whose wheel does not fit the section (the casing's
    // width and height, the RECUPERATOR side rule).
    void DropUnfitting();
    // The record a calculation chooses: the wheel of `chosenModel` while it
    // is among the records, else the record at the section's chosen
    // position while that is not the last, else the cheapest; -1 without
    // records.
    int ChooseResult(const QString &chosenModel) const;
    // Rates the section again on its present inputs without its page, as
    // the page's "Calcolo" does, quietly: the chosen wheel kept while it
    // fits, else the cheapest that does. False when no wheel could be rated:
    // the section is then not calculated.
    bool RateAgain();
    // Copies a record into the section and the unit air data; the text of a
    // missing price (empty when the record has one).
    QString ApplyResult(int index);
    // The MUNTERS record of the unit's stored wheel data.
    void MuntersRecord();
    // The model of a MUNTERS wheel.
    QString MuntersModel() const;
    // The library makers' selection; the number of solutions (n < 1: none).
    int LibraryCalculation();
    // The RECUPERATOR calculation; false when it ended the command (no
    // solution on the first pass, a missing library).
    bool RecuperatorCalculation();
    // The number of RECUPERATOR passes by RECUPERATOR_NUM_PASSI.
    static int RecuperatorPasses();
    void ReportRecuperatorStatus(int status, bool show);
    void ApplyCatalogueTemperature(double *input, bool skip);
    // The catalogue models: one template-mode rating per standard wheel.
    void CatalogueCalculation();
    void ReleaseServer();
    // The price the result grid shows for a record (0 decimals).
    double ShownPrice(const sRecup &record) const;
    static bool PricesShown();
    // A record's price from the price list (PREZZI by CODINTERNO); false without one.
    static bool ListPrice(const QString &code, double &price);

    // The pieces of the input vector (public for the page and its tests).
    double SitePressure() const;
    double Qn(double flow) const;
    double X(double t, double rh) const;
    double WheelSide(bool third) const;

private:
    CRecupRotativoSect *s;
    std::unique_ptr<qv::RecuperatorServer> m_server;
    void readSolution(int slot, double variant, sRecup &r);
};
