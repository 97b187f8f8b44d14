#pragma once
// CRecupStaticoSect: the plate heat-exchanger section (type 22). It adds the
// plate exchanger's inputs (humidities, largest pressure drop, smallest
// efficiency, maker, bypass), the pack dimensions of the exchanger catalogue
// of the unit size and its own row in SEZIONE_RECUP_STATICO.

#include "sections/recovery/RecuperatoreSect.h"

#include "makers/tessarin/Tessarin.h"

#include <QRect>

class QPainter;

// What a catalogue unit's data tell of the fans and electric heaters around
// its exchanger: the nominal flow with its exponent, the drop coefficients
// and quadratic terms, the fan powers and where the fans stand, the heaters
// with their powers, outlet air and pressure drops. All clear while the unit
// keeps none of these data.
struct CatalogueExchangerData {
    double nominalFlow = 0, flowExponent = 0;
    double dropCoefficient1 = 0, dropCoefficient2 = 0;
    double quadraticA = 0, quadraticB = 0;
    double fanPower1 = 0, fanPower2 = 0;          // kW
    bool fanBefore1 = false, fanBefore2 = false, fanAfter1 = false, fanAfter2 = false, quadraticDrop = false;
};
struct CatalogueHeaters {
    bool pre = false, post = false;
    double prePower = 0, postPower = 0;            // kW
    double outTemp = 0, outRH = 0;                 // air leaving the heaters
    double nominalFlow = 0, flowExponent = 0, drop1 = 0, drop2 = 0;
};

class CRecupStaticoSect : public CRecuperatoreSect {
public:
    CRecupStaticoSect();
    ~CRecupStaticoSect() override;

    // ---- recovery operations --------------------------------------------------------
    bool ShowsPrices() override { return true; }
    CBaseSect *GetFiltroRecupero1() override;
    bool FilterInsideModule() const override;
    double PackSide() const override;
    double ModuleOffsetY() const override { return recOffsetY; }
    double GetUnitReportValue() override { return MARCA == 1 || MARCA == 3 ? 0.5 : 0.0; }
    void OnPartnerChanged(int, int, int, int) override {}
    bool GetReportVarRecupero(int id, QString &text) override;

    // ---- section operations --------------------------------------------------------
    void InitData() override;
    double ConvertValue(double value) override { return value; }
    int GetIdSezione(int typeCode) override { return typeCode; }
    double GetLenGiunto(int) override { return 160.0; }
    double GetInspectionLength(int) override { return 0.0; }
    double GetAltBacinella() override;
    void CalcLunghezza(int sizeKey) override;
    bool IsCalcolata() override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;

    // ---- price, weight, pressure drop, length ----------------------------------------
    void CalcPrezzo() override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    double GetPerditaCarico(int flag) override;
    double GetPeso() override;
    double GetRecircRatio() override;
    int GetLunghezza() override;
    int GetAltezza() override;

    // The largest exchanger pack the unit holds: length (width) and size (height), mm.
    void GetMaxExchangerSize(double &width, double &height);

    // ---- calculation through the plate engine --------------------------------------------
    enum class EngineStatus { Ok, NoLibrary, StartFailed, CalcFailed, ResultFailed };
    // The inputs may be calculated: 0; else the text id of the refusal
    // (30070, 30080, 30090, 30100, 30110, 30150), or -1 for a refusal without
    // text (a flow of 0; a temperature outside the section kind's range,
    // which also marks the section incomplete).
    int CheckInputs();
    // The translated text of a refusal; 30150 names the maker's limit.
    static QString RefusalText(int textId, int maker);
    // Largest accepted DPMAX of a maker, Pa.
    static double MakerPressureDropLimit(int maker) { return maker == 4 ? 400.0 : 450.0; }
    // The pack size of the first standard exchanger of the size into the
    // pack dimensions and, for a catalogue unit, the outdoor air after a fan
    // before the exchanger; false without a standard exchanger.
    bool PrepareCalculation();
    // The engine input record (kTessInputCount doubles) of the inputs.
    void FillEngineInput(double *record) const;
    // Runs the engine and reads its one result into the record.
    EngineStatus RunEngine(SRecuResult &out);
    // Reads the engine's result array (150 slots) into a record.
    static void ReadEngineResult(const TessVariant *slots, SRecuResult &out);
    // A catalogue unit's corrections of a new result: the drops and the air
    // of the fans around the exchanger.
    void AddFanEffects(SRecuResult &record);
    // Copies the record into `result` and stores its index.
    void SetResult(const SRecuResult &record, int index);
    // Applies a chosen result: the section's result, the unit's air data and
    // the built-in filter's cells.
    void ApplyResult(const SRecuResult &record, int index);
    // The summer case of `result` into the winter places of `result2`.
    void MakeSummerCheck();
    // The pressure difference between the two streams from the unit's fans;
    // false (with the text id 19520 or 19530) when it exceeds the allowed one.
    bool CheckPressureDifference(int &textId);
    // The allowed pressure difference of the size's pack (our catalogue
    // column DPDIFFMAX), Pa; 0 when not given.
    double CataloguePressureDifference() const;
    // Prices are shown on the page: internal-use level 10 or more, or
    // VISUALIZZAPREZZI 1.
    static bool PricesShown();
    // The price the result grid shows for a result (0 decimals).
    double ShownPrice(const SRecuResult &record) const;
    // The unit is rated under Ecodesign.
    bool EcodesignRated() const;
    // Shared by the pages: the catalogue-unit flags of the air after fans.
    double catAfterFanTemp = 0, catAfterFanRH = 0;

    // ---- offer text, report ---------------------------------------------------------------
    QList<OfferRow> OfferRows() override;
    void FillOfferText(QString &text) override;
    // "RecStaticoVerifica" with a summer check to print, else "RecStatico";
    // the second block only with its installation template.
    bool LoadReportTemplate(int page, int title) override;
    // A catalogue unit prints the treatment grid, the heaters' grids and the
    // recovery grid around it.
    bool PrepareCatalogueTemplates();
    void GetReportVar(int id, QString &text) override;
    void GetReportDescr(int id, QString &text) override;
    void GetDescrizione(QStringList &lines) override;
    void AddPsychroPoints() override;
    void SetNoiseBands(int key, bool add) override;
    // The catalogue data of the fans and heaters around the exchanger (the
    // unit keeps none yet: all clear).
    CatalogueExchangerData catalogueData() const { return CatalogueExchangerData(); }
    CatalogueHeaters catalogueHeaters() const { return CatalogueHeaters(); }
    struct PsychroPoint {
        double temp = 0.0;
        double umidita = 0.0;
        bool inverno = false;
        QString lettera;
    };
    QList<PsychroPoint> m_puntiPsicro;

    // ---- pictures of the unit view ---------------------------------------------------------
    // The picture by layout (bypass, recirculation, vertical, series, filter),
    // the module pieces around it and the two outer dampers.
    using CRecuperatoreSect::DrawPicture;
    int DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw) override;
    // The picture file the section's layout asks for ("RecStatico.emf" ...).
    QString PictureName() const;
    // An accessory changed: the picture, the unit's layout flags, the filter.
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    // Drip tray: its length by TIPOBACRECUPSTATICO and its x position, mm.
    double GetLenBacinella() override;
    double GetPosXBacinella() override;
    void DrawDamperTop(QPainter *dc, const QRect &picture, CBaseSect *damper, bool flag);
    void DrawDamperSide(QPainter *dc, const QRect &picture, CBaseSect *damper, bool flag);
    void DrawDamperFront1(QPainter *dc, const QRect &picture, CBaseSect *damper, bool flag);
    void DrawDamperFront3(QPainter *dc, const QRect &picture, CBaseSect *damper, bool flag, bool vertical);
    // The pieces drawn by the last picture: name and rectangle, in order.
    struct DrawnPiece {
        QString name;
        QRect rect;
    };
    QList<DrawnPiece> m_pezziDisegnati;
    double pictureShift = 0;
    double trayPosX = 0;
    bool refreshViews = false;

    // ---- own operations ---------------------------------------------------------------
    bool UpdateCalcStatus();
    QString GetBypassCode(const SRecuResult *record = nullptr) const;
    void TakeUnitAirData();
    // A stream without a flow (a section read from a template keeps none)
    // takes its branch's flow from the unit, as the length operation does.
    // True when a flow was taken.
    bool TakeUnitFlows();
    static double Return100() { return 100.0; }
    // Diagonal of the exchanger pack (mm): flag 0 the side times 1.4142 rounded,
    // else the side times 2 x 0.7071.
    double GetParametro(const QString &name) override;
    // True for a side-by-side unit whose plate module is longer than the tallest panel.
    bool IsLongerThanPanel(int ignored);

    // ---- the exchanger module in the casing (PlateCasing.cpp) -------------------------
    // Profiles of the module parts around the pack and the dampers, the
    // part sizes and wall flags, the built-in filter's place.
    void LoadParti(infoPannelliSezione &module) override;
    // Openings of the module's walls: the air openings and dampers as open
    // panels or cut-outs, the inspection door, the wide module's end panels.
    void CalcGeometry(infoPannelliSezione &module) override;
    // The outdoor-air (false) or exhaust (true) damper's opening on its wall.
    void AddDamperOpening(infoPannelliSezione &module, bool third);
    // The production drawing of the module: posts, pack, bypass, supports,
    // plate edges, blanking dimensions, filters, dampers, door, trays.
    void CalcFlangeConn(infoPannelliSezione &module) override;
    // The section's parts in the unit's solid model: the base answer; the
    // exchanger's own parts and its dampers wait for the solid-model builder.
    void GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator) override;
    // Blanking length at the module start, where the middle damper stands.
    double CalcTamponamento() override;
    // Height inside the module beside the pack (mm).
    double GetInternalHeight();
    // Overall height of the pack (mm): the diagonal (turned: unrounded).
    double GetAltezzaTotale(int turned) const;
    // The maker gives the pack's own dimensions (maker 3 with accessory 253
    // at 910, maker 4); its horizontal side and casing frame then.
    bool HasMakerDimensions() const;
    double GetLatoRecOriz() const;
    // Fills the record's maker-given pack (side, diagonal, overall height,
    // flat) from its plates for the section's maker; zeros for a maker that
    // gives none.
    void TakeMakerPack(SRecuResult &record) const;
    double GetCasingFrame() const { return HasMakerDimensions() ? 21.0 : 0.0; }
    // Where the bypass lies (accessory 999): 995 gives 1, 998 2, 996 3, else 0.
    int GetBypassPosition() const;
    // x of the pack centre in the module (null: the section alone), and the
    // same in the drawing's coordinates.
    double GetPosXRecuperatore(infoPannelliSezione *module);
    double GetPosXRecuperatoreCad(infoPannelliSezione *module);
    // Upper blanking above the pack (mm).
    double GetPosYTampSup();
    // The height of the middle damper: below the upper blanking of the pack.
    double GetMiddleDamperHeight() override;
    // The largest damper allowances over the module's parts (drawing).
    // Where the drawing's oblique filter line starts (-1 while none is drawn).
    double obliqueFilterStartX = -1.0;
    double GetDiagonale(int flag) const;
    // Side of the exchanger pack (mm).
    double GetLato(int flag) const;
    // Discount entry of the plate price (entry 30 of the unit's discount table).
    double PlateDiscount() const;
    // Pressure drop of the built-in filter on the first side (Pa).
    double BuiltInFilterDrop();
    // Weight of the built-in filter (kg); nothing while it holds no cells.
    double BuiltInFilterWeight();

    // ---- members ------------------------------------------------------------------------
    qint16 defaultMaker = 0;
    quint8 secondPass = 0;
    double recOffsetY = 0;
    double recPosX = 0;
    double recHeight = 0;
    bool filterInside = true;
    double obliqueFilterExtra = 0;
    quint8 filter2Present = 0;
    quint8 filterBuiltIn = 1;
    double trayValue = 0;
    double drawBlankingDims = 0;
    double chamferSize = 20.0;
    qint32 MARCA = 0;
    double URELESTERNA = 80.0;
    double URELESPULSA = 50.0;
    double DPMAX = 250.0;
    double MINREND = 0;
    qint32 LARGHBYPASS = 0;
    qint32 POS = -1;
    qint32 LATOEFF = 0;
    qint32 ALTEFF = 0;
    qint32 BYPASSDAMPERS = 0;
    qint32 NOEUROVENT = 0;
    QList<qint32> dims;          // ten pack dimensions: 2 the pack length, 3 the pack size
    int m_nMachineCalc = -1;     // machine id of the last length operation
    int sectionHeight = 0;       // height of the section as last computed, mm

protected:
    QString ReportTableName() const override { return QStringLiteral("RECUPSTATICO"); }
    bool PlateReportVar(int id, QString &text);

private:
    bool readCatalogue(int machine);
    // Applies the space the unit leaves for the pack to the pack dimensions.
    void applyAvailableSpace();
};
