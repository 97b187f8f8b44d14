#pragma once
// CRecupRotativoSect: the rotary heat-recovery wheel section (type 23). It
// adds to the recovery base the wheel's inputs and results (humidities,
// pressure drops of both streams, the largest pressure drop, the smallest
// efficiency, the recovered power, the efficiency, the maker, frost and
// speed-variator flags), the wheel sizes of the machine database (or, for a
// catalogue unit, of its catalogue row) and its own row in
// SEZIONE_RECUP_ROTATIVO. The wheel page calculates it (RecupRotativoCalc.h).

#include "sections/recovery/RecuperatoreSect.h"

#include <QRect>

class QPainter;

// The wheel data a unit carries for a MUNTERS wheel: the rotor kind, sector
// count and depth of the unit's wheel (stored with the wheel's row), its
// diameter (the unit row's DIAMRUOTA), its two efficiencies (the wheel row's
// two further columns) and the air leaving its supply (sector 1) and exhaust
// (sector 2) sectors (ROTATIVO_MUNTERS). Only the wheel reads them, so the
// wheel keeps them.
struct WheelUnitData {
    qint32 TIPORUOTAHB = 0;             // rotor kind: 0 HPS, 1 GTR, 2 PPS, 3 PPX
    qint32 NSETTORIHB = 1;              // sectors, 1 to 4
    double SPESSRUOTAHB = 0;            // wheel depth, mm
    double muntersDiameter = 0;         // mm
    double muntersHumidityEfficiency = 0; // fraction
    double muntersDryEfficiency = 0;    // %
    double muntersSupplyDrop = 0, muntersExhaustDrop = 0;       // Pa
    double muntersSupplyOutTemp = 0, muntersExhaustOutTemp = 0; // degrees C
    double muntersSupplyOutRH = 0, muntersExhaustOutRH = 0;     // %
};

class CRecupRotativoSect : public CRecuperatoreSect, public qv::RotaryWheelOrientation {
public:
    CRecupRotativoSect();
    ~CRecupRotativoSect() override;

    // ---- maker codes of MARCA ----------------------------------------------------------
    enum Maker { HEATEX = 0, RECUPERATOR = 1, KLINGENBURG = 2, KLINGENBURG3 = 3, HOVAL = 5, MUNTERS = 6 };

    // ---- recovery operations ----------------------------------------------------------
    virtual void WheelHook(int) {}
    CBaseSect *GetFiltroRecupero1() override;
    CBaseSect *GetFiltroRecupero2() override { return nullptr; }
    double GetUnitReportValue() override;
    bool GetReportVarRecupero(int id, QString &text) override;
    void OnPartnerChanged(int, int, int, int) override {}
    // The damper drawing of face 0 is left out once the wheel frame is drawn.
    bool SkipsDamperCad(int face) const override { return !wheelFrameFlag && face == 0; }
    void DamperRecordHook() {}
    bool IsRuotaOrizzontale() override;
    bool IsRuotaOrizzontale() const override;

    // ---- section operations -------------------------------------------------------------
    void InitData() override;
    double ConvertValue(double value) override { return value; }
    double AdjustForNeighbour(double) override { return 0.0; }
    void OnDamperSized(infoSerranda &, double, double) override {}
    void OnCadDrawn(infoDwg &) override {}
    bool IsIspezione(int flag) override;
    bool HasSpecialDoor(int) override { return false; }
    double GetLenGiunto(int) override { return 160.0; }
    double GetInspectionLength(int) override { return 0.0; }
    void *GetInnerObject() override { return innerObject; }
    CBaseSect *GetSerrandeSect2() override;
    void CalcOpeningRect(QRectF &rect, int kind, int flag) override;
    // The opening of a horizontal wheel's filter box beside the wheel.
    bool AdjustOpeningSize(double &first, double &second, int flag);
    void CalcLunghezza(int sizeKey) override;
    bool IsCalcolata() override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;

    // ---- own operations ----------------------------------------------------------------------
    // The result is valid: a price that is not negative and, with the
    // built-in filter (197 = 525), a filter with cells.
    bool IsResultValid();
    double GetInternalHeight();
    // The unit's air data (winter set, or summer set) into the section's inputs.
    void TakeUnitAirData();
    // A stream without a flow takes its branch's flow from the unit (a
    // section read from a template keeps none). True when a flow was taken.
    bool TakeUnitFlows();
    // The winter air that reaches the wheel: on the outdoor side the outlet
    // of the calculated anti-freeze heater at the outdoor intake, ahead of
    // the wheel, else the unit's winter outdoor air; on the extract side the
    // unit's winter room air. `fromSection` tells whether the outdoor side
    // is a section's outlet. False without a unit.
    bool WinterInletAir(double &outdoorT, double &outdoorRh, double &extractT, double &extractRh,
                        bool *fromSection = nullptr) const;
    // With the unit's `useUnitConditions` set, the wheel's design air becomes
    // the air that reaches it (WinterInletAir). True when it changed.
    bool TakeInletAir();
    // The air that reached the wheel when it was last rated (its page's
    // "Calcolo", a rating without the page) or opened: the basis the air
    // upstream is compared with.
    void FissaBaseIngresso();
    // The air reaching the wheel is not the air of its basis.
    bool AriaMonteCambiata() const;
    // A section upstream changed the air reaching the wheel: unless its
    // design air was typed on its page, the wheel takes the new air and a
    // rated wheel is rated on it again without its page (its chosen wheel
    // kept while that fits); rated on nothing, it is not calculated. True
    // when the wheel took new air.
    bool SeguiAriaMonte();
    // Counts the ratings made without the page, so that the page shows the
    // new one when it is shown.
    int m_nValutazioniSenzaPagina = 0;
    // The outdoor air the wheel was given is the outlet of a section before
    // it, not the unit's outdoor design air.
    bool outdoorFromSection = false;
    // The design air was typed on the page: "Calcolo" rates it as typed
    // rather than the air that reaches the wheel.
    bool m_bIngressoDato = false;
    // The wheel works on the unit's winter air data (the recovery's design
    // set): the unit keeps no other choice.
    bool UseWinterSet() const { return true; }
    // A catalogue unit's layout is fixed: its wheel is one of the size's
    // standard wheels ([RECUPERATORI STD] kind 2).
    int LockedLayout() const;
    // The unit is rated under Ecodesign.
    bool EcodesignRated() const;
    // A unit that became a catalogue unit after the wheel's length operation:
    // the size's standard wheels and the catalogue wheel.
    void PrepareCatalogueWheel();
    // The wheel module's filter (accessory 197 = 525).
    bool BuiltInFilter();
    // Pressure drop of the built-in filter on the first side (Pa), its key set
    // from accessory 197 or 238.
    double BuiltInFilterDrop();
    // A figure of the chosen wheel as its page shows it and its printout
    // prints it, in the same decimals: the outlets (winter 5, 1062, 11 and 105,
    // summer 406 and 409), the summer exhaust drop (407), the efficiencies
    // (13 and 130 in winter, 408 in summer) and the rotor speed (23).
    QString ShownFigure(int code) const;

    // ---- the casing of the wheel module (WheelCasing.cpp) ----------------------------------
    // The wheel's named values of the casing formulas, before the recovery words.
    double GetParametro(const QString &name) override;
    double GetOuterHeight() override;
    double GetPanelLength() override;
    double CalcTamponamento() override;
    // The profiles the wheel adds to each part of its transport module.
    void LoadParti(infoPannelliSezione &module) override;
    // The damper openings, opened wall panels and inspection doors of the module.
    void CalcGeometry(infoPannelliSezione &module) override;
    // The production drawing's records of the wheel, its filters, trays and door.
    void CalcFlangeConn(infoPannelliSezione &module) override;
    // The section's parts in the unit's solid model: the base answer; the
    // exchanger's own parts and its dampers wait for the solid-model builder.
    void GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator) override;
    // x of the wheel's front face from the section start.
    double GetPosXRuota();
    // y of the wheel's lower edge; y itself in a side-by-side unit.
    double GetPosYRuota(double y);
    // Height of the partition between the two branches.
    double GetPartitionY();
    // The drawing positions of a built-in filter.
    void PlaceFilter(CFiltriACellaRec *filter);
    // Places both built-in filters and draws the first one's connections.
    void AddFiltersCad(infoPannelliSezione &module);
    // Lengths the damper casings take at the module's ends, kept as the
    // largest over the parts of the module.

    // ---- price, weight, pressure drop, length -----------------------------------------------
    void CalcPrezzo() override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    double GetPerditaCarico(int flag) override;
    double GetPeso() override;
    double GetRecircRatio() override;
    int GetExtraDimX() override;
    int GetExtraDimY() override;
    int GetLunghezza() override;
    int GetAltezza() override;
    // Entry 30 of the unit's discount table (the sample table holds 0).
    double WheelDiscount() const { return 0.0; }

    // ---- report and offer text ----------------------------------------------------------------
    bool LoadReportTemplate(int page, int title) override;
    bool PrepareCatalogueTemplates();
    void GetReportVar(int id, QString &text) override;
    void AddPsychroPoints() override;
    void SetNoiseBands(int key, bool add) override;
    QList<OfferRow> OfferRows() override;
    void FillOfferText(QString &text) override;
    struct PsychroPoint {
        double temp = 0.0;
        double umidita = 0.0;
        bool inverno = false;
        QString lettera;
    };
    QList<PsychroPoint> m_puntiPsicro;

    // ---- pictures of the unit view --------------------------------------------------------------
    using CRecuperatoreSect::DrawPicture;
    int DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw) override;
    // The picture file of the section's layout ("RecRotativo1NoF.emf" ...).
    QString PictureName();
    // The module is split after the wheel.
    bool IsSplit();
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    double GetLenBacinella() override;
    double GetPosXBacinella() override;
    void DrawDamperFront1(QPainter *dc, const QRect &picture, CBaseSect *damper, bool flag);
    void DrawDamperFront3(QPainter *dc, const QRect &picture, CBaseSect *damper, bool flag, bool second);
    struct DrawnPiece {
        QString name;
        QRect rect;
    };
    QList<DrawnPiece> m_pezziDisegnati;
    bool drawCircleMarks = true;
    bool refreshViews = false;

    // ---- members, in declaration order ----------------------------------------------------------
    qint16 defaultMaker = 0;
    qint16 TIPOROTORE = 0;
    qint32 pageValue = 0;
    double chosenPrice = 0;
    qint32 wheelHeight = 0;          // casing height of the chosen wheel, mm
    qint32 wheelDiameter = 0;        // mm
    qint32 VARIATORE = 0;
    QList<qint32> wheelDims;         // ten sizes: 2 the wheel, 3 the width it needs, 5 the third column
    quint8 wheelFrameFlag = 1;
    double drawDepth = 0;
    double drawSide = 0;
    double wheelHeightCopy = 0;
    void *innerObject = nullptr;
    qint32 BRINA = 0;
    double totalWeight = 0;
    double availableWidth = 0;
    double exhaustOutTemp = 0, supplyOutTemp = 0, supplyOutRH = 0, exhaustOutRH = 0;
    double URESTERNA = 80.0;
    double URESPULSA = 50.0;
    double DPESTERNA = 0;
    double DPIMPOSTATA = 250.0;
    double DPESPULSA = 0;
    double MINREND = 0;
    double POTENZA = 0;
    QString modelText;
    double RENDIMENTO = 0;
    qint32 POSIZIONE = -1;
    qint32 MARCA = 0;
    double rotorValue = 0;
    QString modelInfo;
    qint32 chosenVariant = 1;
    double filterBoxLength = 0, filterBoxHeight = 0;
    double wheelWeight = 0;
    qint32 NOEUROVENT = 0;
    WheelUnitData unitWheel;
    qint32 storedQuantity = 1;       // the chosen wheel's quantity as stored
    int m_nMachineCalc = -1;         // machine id of the last length operation
    int sectionHeight = 0;           // height of the section as last computed, mm
    // The basis of FissaBaseIngresso: outdoor and extract air.
    bool m_bBaseMonte = false;
    double m_baseMonte[4] = {0, 0, 0, 0};

protected:
    QString ReportTableName() const override { return QStringLiteral("RECUPROTATIVO"); }
    bool WheelReportVar(int id, QString &text);

private:
    struct ResultColumn;
    QList<ResultColumn> resultColumns();
    void restoreResult();
    // The length operation's flows: supply position for the outdoor stream,
    // return position for the exhaust stream.
    void refreshFlows(bool outdoor, bool exhaust);
    void readCatalogueUnit(int sizeKey, bool machineChanged);
    void readWheelSizes(int machine);
    void applyFilterClass();
    void loadMuntersData(QSqlDatabase &session, int rowKey);
};
