#pragma once
// CBatteriaEvapSect: the direct-expansion evaporator section (type 1), a
// finned coil in which a refrigerant evaporates and cools (and dries) the air
// of its branch. It is a water coil in every other respect; it adds the
// refrigerant circuit (condensing temperature, pressures, superheat,
// subcooling, refrigerant pressure drop, gas circuits), keeps its row in
// SEZIONE_BATTERIEEVAP and has its own report values, description lines and
// pictures.

#include "sections/coils/BatteriaSect.h"

#include <QString>
#include <QStringList>

class CBatteriaEvapSect : public CBatteriaSect {
public:
    CBatteriaEvapSect();

    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    void GetReportVar(int id, QString &text) override;
    void GetDescrizione(QStringList &lines) override;
    using CBatteriaSect::DrawPicture;
    void DrawPicture(QPainter &painter, const QRectF &rect, int flags) override;
    int DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw) override;
    bool IsNotEvaporator() override;
    // Calculated: a coil of at most NMAXRANGHI rows with a price, not marked
    // modified by an out-of-range inlet or outlet air.
    bool IsCalcolata() override;
    int GetLunghezza() override;

    // The picture name for the current separator choice.
    QString PictureName() const;
    // The name the refrigerant lists give a fluid id (R22 5, R134a 4, R407c
    // 12, R404a 13, R410A 16, R507A 15); empty for another id.
    static QString NomeRefrigerante(int id);
    // Whether the last load found the section's row.
    bool RowFound() const { return m_rowFound; }

    // ---- the refrigerant circuit (stored) -----------------------------------
    double CondensaED = 0.0;          // condensate (column Condensa), kg/h
    double TempCondensazione = 0.0;   // condensing temperature (column Tlout), °C
    double PresCond = 0.0, PresEvap = 0.0;   // bar
    double Surrisc = 0.0;             // superheat, K
    double Sottoraff = 0.0;           // subcooling, K
    double DPLIQC = 0.0;              // refrigerant pressure drop as a saturation temperature drop, K
    qint16 NCGAS = 0;                 // refrigerant circuits (0: chosen by the calculation)

    // ---- not stored --------------------------------------------------------
    QString NomeFluido;               // the refrigerant's name as listed
    double ValoreSelezioneED = 0.0;   // the value of the quantity TipoPotenza names
    int ValRis11 = 0, ValRis12 = 0;   // figures of the maker kept for the drawing

private:
    bool m_rowFound = false;
    bool m_inLength = false;
};
