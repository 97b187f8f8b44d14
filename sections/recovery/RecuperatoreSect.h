#pragma once
// CRecuperatoreSect: the common base of the heat-recovery sections (the plate
// heat exchanger and the rotary wheel). It holds the two air streams through
// the exchanger, the chosen calculation result, the standard recuperators of
// the unit size and the three dampers of the recovery module, which the
// section owns and stores with itself.

#include "offer/RecoveryDamperRole.h"
#include "offer/SectionRoles.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/BaseSectGrid.h"
#include "sections/recovery/DamperPartsCollector.h"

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

// The figures of one air case of an exchanger result (the summer case of a
// plate result keeps them apart from the winter case).
struct SRecuCase {
    double exhaustOutTemp = 0;       // exhaust stream leaving, degrees C
    double exhaustOutRH = 0;         // %
    double supplyOutTemp = 0;        // outdoor (supply) stream leaving, degrees C
    double supplyOutRH = 0;          // %
    double exhaustVelocity = 0;      // m/s
    qint32 exhaustPressureDrop = 0;  // Pa
    double supplyVelocity = 0;       // m/s
    qint32 supplyPressureDrop = 0;   // Pa
    double power = 0;                // kW
    double efficiency[3] = {0, 0, 0};        // efficiency of the supply stream, %
    double dryEfficiency[4] = {0, 0, 0, 0};  // dry temperature efficiency, %
};

// One exchanger result, copied whole; the section keeps the chosen one and
// its summer check. The winter case stands in the record itself, the summer
// case in `summer`.
struct SRecuResult {
    qint32 valid = 0;                // 1: the record holds engine values
    double exhaustOutTemp = 0;       // degrees C
    double exhaustOutRH = 0;         // %
    double supplyOutTemp = 0;
    double supplyOutRH = 0;
    double exhaustVelocity = 0;      // m/s
    qint32 exhaustPressureDrop = 0;  // Pa
    double supplyVelocity = 0;
    qint32 supplyPressureDrop = 0;   // Pa
    double condensate = 0;           // condensate of the exhaust stream
    qint32 weight = 0;               // kg per pack
    qint32 length = 0;               // pack length, mm
    qint32 height = 0;               // exchanger side, mm
    qint32 plateLength = 0;          // mm
    qint32 bypassWidth = 0;          // mm
    double power = 0;                // kW
    double bypassPosition = 0;       // 0: no bypass
    double bypassTemp = 0;           // degrees C
    double bypassFlow = 0;           // m3/h
    double price = 0;                // maker's currency
    QString model;                   // maker's model designation
    double efficiency[3] = {0, 0, 0};        // efficiency of the supply stream, %
    qint16 quantity = 0;             // packs; 0 marks a record the grid skips
    double dryEfficiency[4] = {0, 0, 0, 0};  // dry temperature efficiency, %
    SRecuCase summer;                // the summer case
    qint16 messageCode = 0;          // maker message code
    double alternateHeight = 0;      // exchanger side of some makers' packs, mm
    // The framed pack as its maker gives it (0: the maker gives none): across
    // the pack, its overall height and its top and bottom flat, mm.
    double makerDiag = 0;
    double makerOverall = 0;
    double makerLatoOriz = 0;
    double nominalPressureDrops[4] = {0, 0, 0, 0}; // winter pair, summer pair (supply first), Pa
    double maxPressureDifference = 0; // allowed difference between the streams, Pa; 0: not given
    double supplyPressureDropSfp = 0;
    double exhaustPressureDropSfp = 0;
    double ecodesignEfficiency = 0;  // %
    double energyEfficiency = 0;
    // Members only the rotary wheel writes.
    qint32 width = 0;                // casing width, mm
    qint32 finPitch = 0;             // wave height of a stored model, tenths of mm
    double makerEfficiency = 0;      // efficiency as the maker gives it, %
    double extraValue = 0;
    double diameter = 0;             // rotor diameter, mm
    double summerExhaustRHCopy = 0;
    double summerExtraA = 0;
    double summerHumEffRefCopy = 0;
    double summerExtraD = 0;
    double summerHumEffCopy = 0;
    double humidityEfficiencyRef = 0; // humidity efficiency referred to the flow ratio, %
    double extraValue2 = 0;
    double humidityEfficiency = 0;   // %
    double extraValue3 = 0;
    double extraValue4 = 0;

    // The record describes an exchanger with a bypass: a position other than
    // 0 inside (-90, 100).
    bool HasBypass() const { return bypassPosition != 0 && bypassPosition > -90 && bypassPosition < 100; }
};

class CRecuperatoreSect : public CBaseSectGrid, public qv::RecoveryEnergyValues, public qv::RecoveryOutletAir,
                          public qv::RecoveryDampers {
public:
    explicit CRecuperatoreSect(int type);
    ~CRecuperatoreSect() override;

    // ---- operations of the recovery sections ---------------------------------
    virtual bool OpeningLayoutHook() { return false; }
    virtual bool ParametroHook(const QString &, double &) { return false; }
    virtual bool DamperLayoutHook() { return false; }
    virtual int AdjustFlag(int flag) { return flag; }
    // A report variable a section answers before the tables (true when it did).
    virtual bool GetReportVarRecupero(int, QString &) { return false; }
    virtual double GetEfficienzaTermica();
    virtual bool ShowsPrices() { return true; }
    virtual CBaseSect *GetFiltroRecupero1() { return nullptr; }
    virtual CBaseSect *GetFiltroRecupero2() { return nullptr; }
    virtual double GetHeightOverride() { return 0.0; }
    virtual void OnPartsLoaded() {}
    virtual double CalcTamponamento() { return 0.0; }
    virtual double GetUnitReportValue() { return 0.0; }
    virtual bool OpeningCheckHook() { return false; }
    // Price codes a section adds to the recovery code list before the lookup.
    virtual void AddExtraPriceCodes(QStringList &) {}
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

    // ---- prices of the dampers, actuators, nets and structure ----------------
    // Lines 1-3 the three dampers (line 0 left to the exchanger), then the
    // manual controls, the actuators, the structure and the nets. A price
    // that cannot be found ends the lines and joins m_messaggiPrezzo.
    void CalcPrezzo() override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    // The filter, the three dampers and the section's own lines; the messages
    // of missing prices are collected, never shown.
    bool GetPrice(COleCurrency &price, int flags) override;
    double CalcCarpenteria() override;
    COleCurrency CalcPrezzoLamiere(int flags) override;
    // The sheet-metal cost of the section, its dampers and its fitted filter;
    // second (optional) receives the amounts scaled by their price factors.
    COleCurrency CalcPrezzoLamiereTotale(int flags, COleCurrency *second);
    double CalcTempi(int flags) override;
    // The actuator class 1-6 of a damper face area by the options
    // AREASERRSERVO1-6 (the first at least as large); 0 when none is.
    static int ActuatorClass(double area);

    // ---- offer text ------------------------------------------------------------
    // One row of the price detail: description (column 3), value (11), price
    // (18), material or exchanger price (26) and the two note columns (32, 38).
    struct OfferRow {
        OfferRow(QString t = {}, QString v = {}, QString p = {}, QString m = {})
            : text(std::move(t)), value(std::move(v)), price(std::move(p)), material(std::move(m))
        {
        }
        QString text;
        QString value;
        QString price;
        QString material;
        QString note32;
        QString note38;
        bool heading = false;
    };
    // The damper, manual-control, actuator and structure rows.
    virtual QList<OfferRow> OfferRows();
    void FillOfferText(QString &text) override;

    // ---- report ----------------------------------------------------------------
    bool LoadReportTemplate(int page, int title) override;
    void FillReportGrid(qv::Printout *printout, int flags) override;
    void AddReportPage(qv::Printout *printout) override;
    void GetReportVar(int id, QString &text) override;
    // An accessory's chosen value in the printout language (0 the section
    // number, 2000 and above a text id).
    void GetReportAccText(int id, QString &text) override;
    void SetNoiseBands(int key, bool add) override;
    void FillLamieraGrid(CCoreGrid *grid, int row, int flags) override;
    // The extra report grids of a catalogue unit, in print order.
    qv::PrintGrid reportGrid1, reportGrid2, reportGrid3;

    // ---- the air the supply stream takes past the exchanger ----------------------
    double GetWinterOutletTemp() const override { return result.supplyOutTemp; }
    double GetWinterOutletHumidity() const override { return result.supplyOutRH; }
    double GetSummerOutletTemp() const override { return result2.supplyOutTemp; }
    double GetSummerOutletHumidity() const override { return result2.supplyOutRH; }
    bool IsSummerCalculation() const override { return CALCESTIVO != 0; }

    // Sizes and places the three dampers; called with false, then true.
    void SizeDampers(bool pass);
    // The space, the air flow and the cells of the built-in filter.
    void SizeBuiltInFilter();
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
    double GetEfficiency() const { return result.dryEfficiency[0]; }
    // The values the unit's energy class and Ecodesign checks read.
    double ThermalEfficiency() const override { return const_cast<CRecuperatoreSect *>(this)->GetEfficienzaTermica(); }
    double PressureDropKind(int kind) const override { return GetPressureDrop(kind); }
    double UnitReportValue() const override { return const_cast<CRecuperatoreSect *>(this)->GetUnitReportValue(); }

    // The three dampers of the module (owned; made on first use).
    // The recovery words of the casing formulas (RecoveryWords.cpp).
    double GetParametro(const QString &name) override;
    int GetNetBase() override;
    double GetOuterHeight() override;
    double GetPanelLength() override;
    // Holes of a filter rail of the given width (FORIFILTRO): 2 up to 1300 mm,
    // 3 up to 3000, 4 up to 4000; wider rails are two pieces sharing a hole.
    static double RailHoles(int width);
    // The closure beside the packs (SPESSCHIUSURA): up to 200 mm one piece, else two halves.
    static double ClosureThickness(double gap) { return gap <= 200 ? gap : gap * 0.5; }

    // The outdoor-air (1) or exhaust (3) damper's opening on its wall of a
    // stacked module: an open panel of its size, or a cut-out (RecoveryOpenings.cpp).
    void AddDamperOpeningStacked(infoPannelliSezione &module, int which);
    // ---- the dampers in the module's drawing (RecoveryDamperCad.cpp) ---------
    // The CAD records of the dampers that fall on the part of the section the
    // module holds: places the three dampers, draws them through the damper
    // routines of the framework and adds their dimension lines.
    void AddDampersCad(infoPannelliSezione &module);
    // The dimension lines of one damper at the rectangle (x1, x2, y1, y2):
    // mode 1 its own, 4 towards the neighbouring damper (none here).
    void AddDamperQuote(double x1, double x2, double y1, double y2, int mode, CBaseSect *damper, int flag,
                        infoPannelliSezione &module);
    // A damper drawn in an inner position or without frame gives its flanges
    // the height the drawing hook leaves it (none when a size is 0).
    void AddSerrandeFlangeCad(infoPannelliSezione &module, CBaseSect *section, const double rect[4], int face, bool I,
                              int sectionId) override;
    // The sheet-metal dimension records of the fitted filter.
    void AddQuoteLamiera(QList<CQuotaLamiera> &dimensions) override;
    // The fixed damper sizes of the unit size from table SERRANDE (first,
    // middle and third damper; the wheel's order is third, middle, first).
    void LoadDamperSizes(int idMacchina);
    // One damper of the module handed to the solid model's parts collector
    // with its placement code (x along the module, the module's key; the
    // text is not read; end dampers only or by the damper's mounting kind).
    void ReportDamperPlacement(double x, const QString &, int key, qv::DamperPartsCollector *collector,
                               CBaseSect *damper, bool endOnly);
    // The height the middle damper stands at (base: where it stands now).
    virtual double GetMiddleDamperHeight();
    // The longest recovery module built in one piece.
    virtual double GetMaxOnePieceLength() { return kUnitWidth; }
    // The part of the module whose dampers the section leaves undrawn.
    virtual bool SkipsDamperCad(int) const { return false; }

    CBaseSect *damper1();
    CBaseSect *damper2();
    CBaseSect *damper3();
    // The work-time summary's view of the same parts: only those made.
    CBaseSect *RecoveryDamper(int index) override;
    CBaseSect *RecoveryOptionPart() override;
    // A damper is there: the end dampers unless accessory 182 holds 485, the
    // middle one unless accessory 121 holds 316.
    bool DamperPresent(int which);
    // Where the unit stands on two levels, the end dampers' walls: the
    // stacked layout, and whether each end damper's wall is one of the
    // module's own (not opened to an upper-level neighbour).
    struct EndDamperWalls {
        bool stacked = false;
        bool gate1 = true;     // the first damper's wall
        bool gate3 = true;     // the third damper's wall, as drawn
        bool gate3plus = true; // the third damper's wall, as its opening is cut
        bool swapped = false;  // a low wheel turns its two end dampers round
    };
    EndDamperWalls GetEndDamperWalls();
    // An end damper whose wall opens to an upper-level neighbour stands in
    // no module (no opening, no CAD record): it is neither priced nor
    // weighed, and nor are its actuator and its net.
    bool DamperHeldOut(int which);
    // A damper is there and a module holds it.
    bool DamperBuilt(int which) { return DamperPresent(which) && !DamperHeldOut(which); }
    // The unit's flow through the module's outdoor (supply) or exhaust side,
    // the two branches swapped for a unit with supply and return inverted. A
    // unit that keeps no return flow (0: the selection of a catalogue line
    // does not ask for it) exhausts what it supplies.
    double UnitSideFlow(bool exhaust) const;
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
    // Price detail kept next to the price lines: the scaled second amount and
    // the price list of each line (zero and 0 where a line has none).
    QList<Currency> m_prezziScalati;
    QList<int> m_listiniPrezzi;
    // What the last price computation could not price, collected instead of
    // shown ("Damper price not found", "MISSING PRICE CODE : ..." and the like).
    QStringList m_messaggiPrezzo;
    // The price line each role took in the last price computation (-1: none):
    // the manual controls of the middle and third damper, the actuators of
    // the three dampers, the structure and the nets of the end dampers.
    struct PriceLineRoles {
        int manual2 = -1;
        int manual3 = -1;
        int actuator[3] = {-1, -1, -1};
        int structure = -1;
        int net1 = -1;
        int net3 = -1;
    };
    PriceLineRoles m_righePrezzo;
    // The weight the last price computation collected for each damper, kg.
    double m_pesiSerrande[3] = {0, 0, 0};

protected:
    // Type code of the damper kind the three dampers are made of.
    static constexpr int kDamperType = 27;
    static constexpr int kMiddleDamperType = 30;
    // The report table name of the class ("RECUPERATORE" for the base).
    virtual QString ReportTableName() const { return QStringLiteral("RECUPERATORE"); }
    // The base report variables; false for a number the base does not know.
    bool BaseReportVar(int id, QString &text);


private:
    CBaseSect *makeDamper(int type);
    // A damper of the module follows the height of the filter's cell bank.
    void FollowFilterWithDamper();
    // Prices one damper into a price line (the mixing box's damper price
    // routine); false when its price is missing.
    bool prezzoSerranda(CBaseSect *d, int which, int priceList, int &pieces);
    // Gives the dampers and the filter the section's unit and position.
    void linkParts();
    std::unique_ptr<CBaseSect> m_damper1, m_damper2, m_damper3;
    std::unique_ptr<CFiltriACellaRec> m_filter1, m_filter2;
};
