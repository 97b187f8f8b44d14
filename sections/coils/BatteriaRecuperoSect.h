#pragma once
// CBatteriaRecuperoSect: one coil of a run-around heat-recovery pair (type 29),
// two finned coils joined by a pumped water or water-glycol loop, one in the
// supply air and one in the exhaust air. The section keeps its own coil in the
// water coil's members and a copy of the other coil of the pair (the partner)
// in members of its own; TipoRecupero says which coil is its own. Its row lives
// in SEZIONE_BATTERIERECUPERO (BatteriaRecuperoDb.cpp).

#include "offer/SectionRoles.h"
#include "sections/coils/BatteriaSect.h"

#include <QString>
#include <QStringList>

class CBatteriaRecuperoSect : public CBatteriaSect, public qv::RecoveryEnergyValues {
public:
    CBatteriaRecuperoSect();

    void InitData() override;
    bool IsRecoveryCoil() override;
    double GetRecoveryPower(int side) override;
    double GetEfficienzaTermica() override;
    double GetParametro(const QString &name) override;
    bool PrepareMakerInput(double *record) override;
    bool CoilHookF(double v1, double v2, double v3) override;
    void CalcLunghezza(int sizeKey) override;
    bool IsCalcolata() override;
    int GetLunghezza() override;
    void GetReportVar(int id, QString &text) override;
    void GetDescrizione(QStringList &lines) override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;

    // The free length and height of the casing for the coil, for the page's
    // dimension check; resetRequest is always cleared.
    bool GetFreeSpace(double &freeLength, double &freeHeight, bool &resetRequest);
    // Whether the coil's overall size fits the room the casing leaves it at
    // its place (the room is given back; a room not known yet fits).
    bool FitsItsPlace(double &freeLength, double &freeHeight);
    // Both coils of the pair fit their places: a pair that does not is no
    // result (it is not calculated, and the price names it).
    bool PairFits();
    // A face taken from the casing leaves the room the coil's frame needs.
    void KeepFrameInside();
    // True when both outlet air temperatures lie within the type's TMIN..TMAX
    // of [SEZIONI]; otherwise the pair is no longer calculated and the section
    // is marked modified.
    bool CheckTemperatureLimits();

    // ---- the Ecodesign check's view of the pair ------------------------------
    double ThermalEfficiency() const override;
    double PressureDropKind(int kind) const override;

    // ---- operations of the pages -----------------------------------------------
    QString GetCodice() const { return CodiceRec; }
    static double GetMoltBattDBM();
    static double GetMoltPrezzoTPS(int maker);
    // Constant answers the pages ask of any run-around coil.
    int ReturnOne() const { return 1; }
    bool ReturnFalse() const { return false; }
    // Fills the TPS-IMP input record with the advanced options; false (and
    // nothing written) unless the maker is TPS-IMP and SHOWADVOPTION is 2.
    bool FillTPSAdvancedOptions(double *record) const;
    // The partner: the first other section of type 29 of the unit, or null.
    CBatteriaRecuperoSect *FindPartner() const;
    // The outlet air limits of the type ([SEZIONI] TMIN, TMAX; -30/65 when unread).
    static void TemperatureLimits(double &tmin, double &tmax);
    // Whether the last load found the section's row.
    bool RowFound() const { return m_rowFound; }

    // ---- the pair (stored) -----------------------------------------------------
    int TipoRecupero = 2;          // 0 own coil heats, 1 own coil cools, 2 no recovery
    bool CoppiaCalcolata = false;
    qint16 TipoBattRec = 1, TipoTuboRec = 1, TipoAlettaRec = 0;
    double PassoAletteRec = 2.5;
    qint16 RanghiRec = 0;
    double TginRec = 0.0, UmginRec = 0.0;
    double PortataRec = 0.0;
    double BaseRec = 0.0, AltezzaRec = 0.0;
    int DatoTuboRec = -1, DatoAlettaRec = -1;
    int TelaioRec = 0;
    qint16 NCMANDATA = 0, NCRIPRESA = 0;
    int CONVASCA = 1;
    double EFFMIN = 50.0;
    // The pair rated with the coils' own rows and circuits instead of
    // chosen again for the least efficiency: an opened unit's pair is the
    // pair that was saved (not stored).
    bool RateStoredRows = false;
    QString APPSPEC, APPSPEC1;
    int DIMCOLLMAN = 0, DIMCOLLRIP = 0;
    int SELAHU = -1;

    // ---- the pair's results (not stored) ----------------------------------------
    double TgoutRec = 0.0, PotenzaRec = 0.0, DpAirRec = 0.0, VelgasRec = 0.0;
    QString CodiceRec;
    // Efficiencies as fractions: own side when heating, own side when cooling, pair.
    double EfficienzaLatoRisc = 0.0, EfficienzaLatoRaffr = 0.0, EfficienzaCoppia = 0.0;
    double UmgoutRec = -99.0, DpLiqRec = -99.0;   // the other coil when there is no partner
    double DpAirRisc = 0.0, DpAirRaffr = 0.0;      // air pressure drop of the heating and the cooling coil
    double PotenzaCoppia = 0.0;
    double TloutRec = 0.0;                        // liquid leaving the partner coil
    QString AvvisoPagina;                         // the page's warning text

    // ---- limits and defaults ------------------------------------------------------
    double VelgasMax = 1000.0;
    bool IgnoraVelgasMax = false;
    double DPMAXStd = 50.0;
    int RanghiRecStd = 12;
    int PercGlicoleStd = 20;
    qint16 TolleranzaStd = 0;

private:
    bool m_rowFound = false;
    bool m_inLength = false;   // the length asks whether the section has its size, not its pair
};
