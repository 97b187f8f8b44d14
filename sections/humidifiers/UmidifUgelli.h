#pragma once
// CUmidifUgelli: the spray-nozzle humidifier section (type 19): a chamber with
// nozzle racks fed by a pump (accessory 71 = 193) or once-through (192),
// followed by one or two droplet separators (accessories 73 and 227) above a
// drip tray. Accessory 165 chooses the nozzle execution (444, 445), which
// sets the section length. The page calculates it adiabatically.

#include "sections/humidifiers/Umidificatore.h"

#include <QStringList>

class CUmidifUgelli : public CUmidificatore {
public:
    static constexpr int Once = 192;
    static constexpr int Pump = 193;

    CUmidifUgelli();
    ~CUmidifUgelli() override;

    // ---- section operations ------------------------------------------------
    double GetSpessoreSep() override;
    int GetNumComponents() override { return 2; }
    double GetPosXBacinella() override { return m_dPosXBacinella; }
    double GetAltBacinella() override;
    void LoadParti(infoPannelliSezione &module) override;
    void CalcPrezzo() override;
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    double GetPeso() override;
    double GetParametro(const QString &name) override;
    using CBaseSect::DrawPicture;
    void DrawPicture(QPainter &painter, const QRectF &rect, int flags) override;
    void CalcLunghezza(int sizeKey) override;
    void GetDescrizione(QStringList &lines) override;
    void GetReportVar(int id, QString &text) override;
    void FillOfferText(QString &text) override;
    bool IsCalcolata() override;
    double GetPerditaCarico(int flag) override;
    int GetNElemCV() override;
    double GetAltElemCV() override;
    QString GetMateriale(QString &text) override;
    void SetNoiseBands(int key, bool add) override;
    double GetPosSeparatore() override;
    // The production records: the humidifier base's, then the spray
    // chamber, the nozzle racks "ugelli" (side and plan), their frame and
    // the pump blocks (UmidifUgelliCad.cpp).
    void CalcFlangeConn(infoPannelliSezione &module) override;
    // The racks across the section (option NRAMPEUGELLI, 1 without it).
    int GetNumRampe() const;
    double GetDimRiferimento() override { return GetValAccessorio(71) == Pump ? 300.0 : 100.0; }

    // ---- the kind's own answers ------------------------------------------------
    static int SeparatorIndex(int value);
    static int SecondSeparatorIndex(int value);
    static int SeparatorType(int value);
    static QString SeparatorMaterial(int value);
    // The picture of the chosen water supply and execution ("" keeps the one set).
    QString NomeFigura();

    struct OfferRow {
        QString testo, importo;
    };
    QList<OfferRow> OfferRows();

    // Nozzle racks across the unit, read by the production drawing.
    qint16 NumRampe = 0;

private:
    QString separatorText(int value);
};
