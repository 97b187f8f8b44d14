#pragma once
// CRecuperatoreSect: the common base of the heat-recovery sections (the plate
// heat exchanger and the rotary wheel). It holds the two air streams through
// the exchanger, the chosen calculation result, the standard recuperators of
// the unit size and the three dampers of the recovery module, which the
// section owns and stores with itself.

#include "offer/SectionRoles.h"
#include "sections/framework/BaseSectGrid.h"

#include <QList>
#include <QString>
#include <memory>

class CFiltriACellaRec;

// One standard recuperator of the unit size ([RECUPERATORI STD]).
struct RecupModelInfo {
    QString Descrizione;
    QString codice;
    qint32 tiporec = 0;
    qint32 passoaletta = 0;
    qint32 altezza = 0;
    qint32 lunghezza = 0;
    qint32 Ricircolo = 0;
    qint32 BYPASS = 0;
    qint32 OPZIONE1 = 0;
    qint32 OPZIONE2 = 0;
    qint32 OPZIONE3 = 0;
    qint32 QTA = 1;
};

// One exchanger result, copied whole; the section keeps the chosen one.
struct SRecuResult {
    qint32 valid = 0;
    double exhaustOutTemp = 0;       // degrees C
    double exhaustOutRH = 0;         // %
    double supplyOutTemp = 0;
    double supplyOutRH = 0;
    double exhaustVelocity = 0;      // m/s
    qint32 exhaustPressureDrop = 0;  // Pa
    double supplyVelocity = 0;
    qint32 supplyPressureDrop = 0;   // Pa
    qint32 weight = 0;               // kg per pack
    qint32 length = 0;               // mm
    qint32 height = 0;               // exchanger side, mm
    qint32 plateLength = 0;          // mm
    qint32 bypassWidth = 0;          // mm
    double power = 0;                // kW
    double price = 0;                // maker's currency
    QString model;                   // maker's model designation
    double efficiency[2] = {0, 0};   // winter and summer efficiency, %
    qint16 quantity = 0;             // packs
    double dryEfficiency = 0;        // %
    double ecodesignEfficiency = 0;  // %
    double nominalPressureDrops[2] = {0, 0}; // winter pair, supply first, Pa
    double supplyPressureDropSfp = 0;
    double exhaustPressureDropSfp = 0;
};

class CRecuperatoreSect : public CBaseSectGrid, public qv::RecoveryEnergyValues {
public:
    explicit CRecuperatoreSect(int type);
    ~CRecuperatoreSect() override;

    // ---- operations of the recovery sections ---------------------------------
    virtual bool OpeningLayoutHook() { return false; }
    virtual bool ParametroHook(const QString &, double &) { return false; }
    virtual bool DamperLayoutHook() { return false; }
    virtual int AdjustFlag(int flag) { return flag; }
    virtual bool GetReportVarRecupero(const QString &) { return false; }
    virtual double GetEfficienzaTermica();
    virtual bool ShowsPrices() { return true; }
    virtual CBaseSect *GetFiltroRecupero1() { return nullptr; }
    virtual CBaseSect *GetFiltroRecupero2() { return nullptr; }
    virtual double GetHeightOverride() { return 0.0; }
    virtual void OnPartsLoaded() {}
    virtual double CalcTamponamento() { return 0.0; }
    virtual double GetUnitReportValue() { return 0.0; }
    virtual bool OpeningCheckHook() { return false; }
    virtual void PageHook() {}
    void OnPartnerChanged(int, int, int, int) override = 0;

    // ---- shared overrides --------------------------------------------------------
    double GetBacinellaOffset() override { return 0.0; }
    bool HasRecoveryOption() override { return false; }
    double GetMaxProfMacchina() override;
    double GetDiamScarico() override;
    void ResetResult() override;
    void AddElemDistBaseToOffer() override;
    // Sizes the module's dampers from the air flows and answers whether the
    // section still fits (the unit's dimension computation asks it).
    bool CheckDimensioni(int first) override;
    int GetMonoblocco() override;
    CBaseSect *GetSerrandeSect() override;
    // The components of the module in their fixed order (filter, dampers).
    CBaseSect *GetInnerComponent(int index);
    virtual CBaseSect *GetSerrandeSect2() { return damper2(); }

    // Sizes and places the three dampers; called with false, then true.
    void SizeDampers(bool pass);
    // The cell filters built into the module (owned; made on first use).
    // Only the first one holds cells.
    CFiltriACellaRec *filter1();
    CFiltriACellaRec *filter2();
    // The filter of the module is fitted (plate accessory 204 = 552, wheel 197 = 525).
    bool FilterFitted();
    // What the module tells its filter: the filter stands inside the module
    // (the plate's execution), the side of the pack, the module's offset
    // over the branch, whether a wheel lies horizontally.
    virtual bool FilterInsideModule() const { return false; }
    virtual double PackSide() const { return result.height; }
    virtual double ModuleOffsetY() const { return 0.0; }
    virtual bool IsRuotaOrizzontale() { return false; }
    // Height of the module for the damper placement (the section's GetAltezza).
    virtual double ModuleHeight() { return GetAltezza(); }

    // Standard recuperators of the unit size (kind 1 plate, 2 wheel).
    void LoadStandardRecuperators(int notRead);
    // Pressure drops for the energy class and the fan power (kinds 0 to 3).
    double GetPressureDrop(int kind) const;
    double GetEfficiency() const { return result.dryEfficiency; }
    // The values the unit's energy class and Ecodesign checks read.
    double ThermalEfficiency() const override { return const_cast<CRecuperatoreSect *>(this)->GetEfficienzaTermica(); }
    double PressureDropKind(int kind) const override { return GetPressureDrop(kind); }

    // The three dampers of the module (owned; made on first use).
    CBaseSect *damper1();
    CBaseSect *damper2();
    CBaseSect *damper3();
    // Saves the three dampers as member rows of the section list, linked to the
    // section's own row; loads them back by that link.
    bool SaveDampers(int rowKey, int ownerKey, QSqlDatabase &session);
    bool LoadDampers(QSqlDatabase &session, int rowKey, int ownerKey);
    // Unit width a one-piece recovery module may have.
    static constexpr double kUnitWidth = 2400.0;

    // ---- members -------------------------------------------------------------------
    QList<RecupModelInfo> models;
    double PORTESTERNA = 0;      // outdoor air flow, m3/h
    double PORTESPULSA = 0;      // exhaust air flow, m3/h
    double pressureDifference = 0;
    quint8 resultValid = 1;
    double outdoorFlowDisplay = 0, exhaustFlowDisplay = 0;
    double damperDrop1 = 0, damperDrop2 = 0, damperDropMiddle = 0;
    quint8 wheelCalcFlag = 0;
    double STDDPFACTOR = 1.0;
    double distMinFiltroObliquo = 0;
    quint8 damperSizingDone = 0;
    double filterCarpentryValue = 0;
    double sideOpening1 = -1, sideOpening2 = -1;
    qint32 CALCESTIVO = 0;
    QString reportText1, reportText2, reportText3;
    quint8 fiancoCalc = 0;
    SRecuResult result;
    qint32 recalcNeeded = 1;
    SRecuResult result2;
    qint32 STAMPAVERIFICA = -1;
    double TEMPESTERNA = 0;      // winter outdoor temperature, degrees C
    double TEMPESPULSA = 0;      // winter exhaust temperature, degrees C

protected:
    // Type code of the damper kind the three dampers are made of.
    static constexpr int kDamperType = 27;
    static constexpr int kMiddleDamperType = 30;

private:
    CBaseSect *makeDamper(int type);
    // The space, the air flow and the cells of the built-in filter.
    void SizeBuiltInFilter();
    // A damper of the module follows the height of the filter's cell bank.
    void FollowFilterWithDamper();
    std::unique_ptr<CBaseSect> m_damper1, m_damper2, m_damper3;
    std::unique_ptr<CFiltriACellaRec> m_filter1, m_filter2;
};
