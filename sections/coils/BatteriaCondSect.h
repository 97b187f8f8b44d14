#pragma once
// CBatteriaCondSect: the condensing coil section (type 2), a finned heating
// coil in which steam (fluid kind 9, the default) or a refrigerant vapour
// condenses and heats the air of its branch. It is a water coil in every
// other respect and keeps its picture and drawing; it adds the condensing
// circuit (condensing temperature and pressure, superheat, subcooling, the
// fluid's pressure drop, imposed and gas circuits), keeps its row in
// SEZIONE_BATTERIECOND and has its own report values and description line.

#include "sections/coils/BatteriaSect.h"

#include <QString>
#include <QStringList>

class CBatteriaCondSect : public CBatteriaSect {
public:
    CBatteriaCondSect();

    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    void GetReportVar(int id, QString &text) override;
    void GetDescrizione(QStringList &lines) override;
    // Calculated: a coil of at most NMAXRANGHI rows with a price, not marked
    // modified by an inlet or outlet air outside the section kind's range.
    bool IsCalcolata() override;
    int GetLunghezza() override;

    // The name the condensing lists give a fluid id (9 steam in the
    // interface language, R22 5, R134a 4, R407c 12, R404a 13, R410A 16,
    // R507A 15, R290 25, R717 6); empty for another id.
    static QString NomeCondensante(int id);
    // Whether the last load found the section's row.
    bool RowFound() const { return m_rowFound; }

    // ---- the condensing circuit (stored) ------------------------------------
    qint16 NCimp = 0;          // circuits imposed on the page (0: chosen by the calculation)
    double TempCond = 0.0;     // condensing temperature of the result, °C
    // Column Tlout: the condensing pressure, bar; 0 when not given (the page
    // then takes the condensing temperature Tlin).
    double TloutCond = 0.0;
    double &PressioneCond() { return TloutCond; }
    double Surrisc = 0.0;      // superheat, K
    double Sottoraff = 0.0;    // subcooling, K
    double DPLIQC = 0.0;       // the fluid's pressure drop as a saturation temperature drop, K
    int NCGAS = 0;             // refrigerant circuits (0: chosen)

    // ---- not stored --------------------------------------------------------
    QString NomeFluido;        // the fluid's name as chosen on the page
    double PortataRefr = 0.0;  // refrigerant mass flow given on the page, kg/h (hidden input)
    bool FlagPagina = false;   // the page's own flag
    // The last TPS-IMP calculation was made for steam (its candidates read so).
    bool TpsVapore = false;

private:
    bool m_rowFound = false;
    bool m_inLength = false;
};
