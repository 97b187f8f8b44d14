#pragma once
// CUmidifPacco: the evaporative (adiabatic) pack humidifier section (type 18).
// A wetted pack spans the air passage, fed by a pump (accessory 66 = 180) or
// once-through (179), usually followed by a droplet separator (accessory 68,
// 902 none), above a drip tray. Accessory 118 chooses the pack depth. The
// page fills the calculated data from the pack maker's program, from the
// MUNTERS table or by the section's own adiabatic calculation
// (UMIDIF_PACCO_TIPO_CALCOLO 1, 2, other).

#include "sections/humidifiers/Umidificatore.h"

#include <QString>
#include <QStringList>

class CUmidifPacco : public CUmidificatore {
public:
    static constexpr int Once = 179;
    static constexpr int Pump = 180;
    static constexpr int NoSeparator = 902;
    static constexpr int PackEliminator = 956;

    CUmidifPacco();
    ~CUmidifPacco() override;

    // ---- section operations ------------------------------------------------
    double AdjustForNeighbour(double length) override;
    int GetForcedAccessorio(int accessoryId, CAccessorioInfo &state) override;
    void InitData() override;
    bool IsIspezione(int value) override { return false; }
    double GetSpessoreSep() override { return 100.0; }
    int GetNumComponents() override;
    bool ForceBendExtras() override { return true; }
    double GetPosXBacinella() override { return m_dPosXBacinella; }
    double GetDoorWidth(int value) override;
    double GetDoorPosition(svilPann &record) override;
    bool HasSpecialDoor(int value) override { return false; }
    double GetAltBacinella() override;
    void LoadParti(infoPannelliSezione &module) override;
    void CalcPrezzo() override;
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    double GetEfficienzaUmid(double v1, double v2) override;
    double GetPeso() override;
    double GetParametro(const QString &name) override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    using CBaseSect::DrawPicture;
    void DrawPicture(QPainter &painter, const QRectF &rect, int flags) override;
    void CalcLunghezza(int sizeKey) override;
    bool LoadReportTemplate(int v1, int v2) override;
    void GetDescrizione(QStringList &lines) override;
    void GetReportDescr(int id, QString &text) override;
    void GetReportVar(int id, QString &text) override;
    void FillOfferText(QString &text) override;
    bool IsCalcolata() override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    double GetPerditaCarico(int flag) override;
    int GetNElemCV() override;
    double GetAltElemCV() override;
    QString GetMateriale(QString &text) override;
    int GetExtraDimX() override;
    void SetNoiseBands(int key, bool add) override;
    double GetPosSeparatore() override;
    void BuildInsertUmidVapore(QString &sql, QVariantList &values, int offerId, int sectionKey) override;
    bool LoadUmidVapore(QSqlDatabase &session, int sectionKey) override;

    // ---- the kind's own answers ------------------------------------------------
    // UMIDIF_PACCO_TIPO_CALCOLO: 1 the pack program, 2 the MUNTERS table, else own.
    static int TipoCalcolo();
    int Alimentazione() { return GetValAccessorio(66); }
    bool HasSeparatore() { return GetValAccessorio(68) != NoSeparator; }
    // Pack depth of accessory 118 in mm (0 for an unknown value).
    int ProfonditaPacco();
    static int ProfonditaPacco(int value);
    // Separator table of accessory 68.
    static int SeparatorIndex(int value);
    static int SeparatorType(int value);
    static int SeparatorFolds(int value);
    static QString SeparatorMaterial(int value);
    // The pressure-drop key of the pack for a calculation type.
    int ChiavePerdita(int tipoCalcolo);
    // Own geometry (mm).
    double TelaioPacco() const;
    // The section stands on the upper level of a stacked unit.
    bool SulLivelloSuperiore() const;
    double PosXPacco();
    // The production records: the pack (and its frame) in the side and plan
    // views, their bends, the pump blocks, the pack's execution dimensions,
    // then the humidifier base's (UmidifPaccoCad.cpp).
    void CalcFlangeConn(infoPannelliSezione &module) override;
    // The separator of the base, then the pack "UmPacco" in the solid model.
    void GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator) override;
    // The bottom of the pack over the casing floor (mm).
    double FondoPacco();
    double AltezzaPacco();
    double LunghezzaPacco();
    // The sheet layout of a pack (NPACCHI, BLAMPACCO, LLAMPACCO) from BASEETOT and PG.
    static void LayoutLamiere(double B, double P, bool once, int &count, double &margin, double &length);
    // The outlet of a pack of the pack table at an efficiency e (%): towards the
    // inlet's wet bulb; false for an inlet the moist-air model cannot take.
    static bool UscitaMunters(double tIn, double rhIn, double e, double &tOut, double &rhOut);
    // The efficiency (%) of a pack of the pack table at a face velocity, between
    // its values up to 2 m/s and from 4.5 m/s.
    static double EfficienzaMunters(double e2, double e45, double v);
    // FORIPACCO35 of a BASE.
    static int ForiPacco35(double base);

    // The rows of the offer detail, in the order of the price lines.
    struct OfferRow {
        QString testo, importo;
    };
    QList<OfferRow> OfferRows();

    // ---- calculated data ---------------------------------------------------------
    int LarPacco = 0;
    int AltPacco = 0;
    double PerditaPacco = 0.0;
    double PesoPacco = -1.0;
    double PrezzoPacco = -1.0;
    QString CodicePacco;
    double LenPacco = 0.0;
    double PortataCalc = 0.0;
    double VelocitaCalc = 0.0;
    double EfficienzaCalc = 0.0;
    double AcquaEvaporata = 0.0;
    double Spurgo = 0.0;
    QString AttaccoPompa;
    double ConsumoPompa = 0.0;
    double AcquaTotale = 0.0;
    double AltCassette = 0.0;
    qint16 StadiControllo = 0;
    double BaseUmidif = 0.0, LenUmidif = 0.0, AltUmidif = 0.0;

private:
    QString depthText();
    QString separatorReportText(int value, bool withRecord);
    // The efficiency (%) the outlet state was computed with.
    double UsedEfficiencyPercent();
};
