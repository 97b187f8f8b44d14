#pragma once
// CRecupStaticoSect: the plate heat-exchanger section (type 22). It adds the
// plate exchanger's inputs (humidities, largest pressure drop, smallest
// efficiency, maker, bypass), the pack dimensions of the exchanger catalogue
// of the unit size and its own row in SEZIONE_RECUP_STATICO.

#include "sections/recovery/RecuperatoreSect.h"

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

    // ---- own operations ---------------------------------------------------------------
    bool UpdateCalcStatus();
    QString GetBypassCode(const SRecuResult *record = nullptr) const;
    void TakeUnitAirData();
    static double Return100() { return 100.0; }
    // Diagonal of the exchanger pack (mm): flag 0 the side times 1.4142 rounded,
    // else the side times 2 x 0.7071.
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

private:
    bool readCatalogue(int machine);
    // Applies the space the unit leaves for the pack to the pack dimensions.
    void applyAvailableSpace();
};
