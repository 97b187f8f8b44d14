#pragma once
// CUmidificatore: the common base of the humidifier sections (steam 17, pack
// 18, nozzles 19). It holds the inlet and outlet air, the humidity increase
// and its safety factor, the saturation efficiency of the adiabatic kinds,
// the droplet separator split into panels, and the section's row of
// SEZIONE_UMIDVAPORE. The kinds price themselves.

#include "platform/Currency.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/BaseSectGrid.h"

class CUmidificatore : public CBaseSectGrid, public qv::HumidifierOutletAir {
public:
    explicit CUmidificatore(int type);
    ~CUmidificatore() override;

    // ---- section operations ------------------------------------------------
    double GetVerticalShift() override { return 0.0; }
    double GetLenBacinella() override;
    double GetPosYBacinella() override { return GetScaricoBacinellaY(); }
    bool HasDoorOptionA(int value) override;
    bool IsModuleEnd(double accumulatedLength, int count) override;
    double GetEfficienzaUmid(double v1, double v2) override;
    void CalcLunghezza(int sizeKey) override;
    // The length once the unit sized the section, whether or not its air is
    // calculated yet.
    int GetLunghezza() override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    void AddPsychroPoints() override;
    void ResetPsychroState(int value) override;
    double GetParametro(const QString &name) override;
    void CalcFlangeConn(infoPannelliSezione &module) override;
    // The droplet separator "SepPVC" in the solid model (HumidifierAssembly3D.cpp).
    void GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator) override;
    void DrawCadDetails(int partCode, qv::CadGraphics *graphics, int flag) override;
    void DrawCadExtra(int partCode, qv::CadGraphics *graphics, int flag) override
    {
        DrawCadDetails(partCode, graphics, flag);
    }
    // The section's report plus the droplet separator's page ("SeparatoreRpt.ogl").
    bool LoadReportTemplate(int v1, int v2) override;
    void FillReportGrid(qv::Printout *printout, int flags) override;
    void AddReportPage(qv::Printout *printout) override;

    // The outlet the calculation gave: both values stay 0 until it gave one
    // (a humidifier never gives air of 0 % relative humidity).
    bool HasOutlet() const { return TempOut != 0.0 || UmOut != 0.0; }
    // Whether the section counts as calculated: its length sized and not out
    // of range, and, unless its own length is asking, an outlet calculated.
    bool CalculatedWith(bool notModified) const
    {
        return m_bCalcolata != 0 && notModified && (s_lengthOf == this || HasOutlet());
    }

    // The outlet air a coil downstream takes.
    double GetOutletTemp() const override { return TempOut; }
    double GetOutletHumidity() const override { return UmOut; }

    // ---- operations the kinds override --------------------------------------
    virtual double GetPosSeparatore() { return 0.0; }
    virtual double GetDimRiferimento() { return 100.0; }
    // The INSERT of the section's SEZIONE_UMIDVAPORE row with its bound values.
    virtual void BuildInsertUmidVapore(QString &sql, QVariantList &values, int offerId, int sectionKey);
    virtual bool LoadUmidVapore(QSqlDatabase &session, int sectionKey);
    virtual bool HasBacinellaCad() { return true; }
    // The items the production drawing adds towards an upstream or downstream
    // coil section: none in any humidifier kind.
    virtual double GetLenRaccordoMonte(int) { return 0.0; }
    virtual double GetLenRaccordoValle(int, infoPannelliSezione &) { return 0.0; }
    virtual double GetAltRaccordo() { return 0.0; }
    virtual double GetLarRaccordo() { return 0.0; }
    virtual double GetPosYRaccordo() { return 0.0; }
    virtual double GetPosZRaccordo() { return 0.0; }
    // Called when the section's items of the production drawing are added.
    virtual void OnFlangeConnDone(infoPannelliSezione &) {}

    // ---- services of the kinds and of the pages -------------------------------
    // The inlet air from the sections upstream or from the unit.
    void CalcIngressoAria();
    // The air CalcIngressoAria would take, the section left as it is.
    void AriaMonte(double &temp, double &humidity) const;
    // The inlet the section holds (typed on the page, or stored with the
    // offer) stands for the air upstream as it is now.
    void FissaBaseIngresso();
    // Whether the air upstream is no longer the one the inlet was taken for
    // (a coil before the section was calculated again since).
    bool AriaMonteCambiata() const;
    // Isothermal (steam) outlet: false, and a zero outlet, when the increase
    // cannot be taken by the air.
    bool CalcUscitaVapore();
    // Adiabatic outlet, by DeltaX or by the saturation efficiency.
    bool CalcUscitaAdiabatica(bool byDeltaX);
    double GetTMinIngresso();
    double GetTMaxIngresso();
    // Splits the separator into panels; `which`: 1 count across, 2 panel
    // width, 3 count in height, 4 panel height.
    int CalcPannelliSeparatore(int which);
    void GetDimMaxPannelloSep(int &width, int &height);
    // Count and size of the panels of one dimension against a largest panel.
    static void SplitPanels(int dimension, int maximum, int &count, int &size);
    // The value of the separator accessory of the kind (80 steam, 68 pack), -1 none.
    int SeparatorValue();
    // The width of the droplet separator's frame (the price and weight lookup):
    // the passage width at the section, or, where the unit's size row keeps no
    // passage width there (a catalogue size's flow range), the branch width
    // less its 100 mm of frame.
    double LarghezzaSeparatore() const;
    // The same width at any position (99: the supply branch).
    double LarghezzaPassaggio(int position, bool ripresa) const;
    // The separator's fin and frame sheet (ALETTESEPROSSO, TELAIOSEPROSSO), kg
    // per panel layout; 0 for a separator without a sheet material.
    double SeparatorSheet(bool fins);
    // The separator page is printed: every section but a pack without separator.
    bool StampaPaginaSeparatore();
    // While the separator page is filled its three values (ids 100, 187, 102:
    // the separator, its pressure drop, the tray material) answer here; false
    // for every other id and outside that page.
    bool ValorePaginaSeparatore(int id, QString &text);
    // The amount of a price line as the offer detail shows it (0 past the list).
    Currency ImportoRiga(int line) const;
    // The drip tray's material in the print language (tray material codes 1, 2, 3, 6).
    QString TestoMaterialeBacinella() const;
    // The section's own position in the unit, its branch air flow (m3/h).
    double PortataSezione() const;

    // ---- members -------------------------------------------------------------
    double TempIn = 0.0, UmRel = 0.0, TempOut = 0.0, UmOut = 0.0;
    int StampaTrattamenti = 0;
    double DeltaX = 5.0;       // g/kg
    double FattSic = 0.0;      // %
    double Efficienza = 0.0;   // 0..1
    bool CalcAbilitato = true;
    bool FlagPacco = true;
    double UmInOut = 0.0;
    int NumPannelliSepX = 0, NumPannelliSepY = 0, LarPannelloSep = 0, AltPannelloSep = 0;
    double PerditaSeparatore = 0.0;
    bool RisultatoValido = false;

private:
    // The air upstream when the inlet was last taken, typed or loaded.
    bool m_bBaseMonte = false;
    double m_baseMonteT = 0.0, m_baseMonteUr = 0.0;

public:
    double PortataImport = 0.0, LarImport = 0.0, AltImport = 0.0;
    bool HasSeparatoreFlag = false;
    double ValoreReportPacco = 0.0;
    // The treatment points the section adds: inlet, then outlet.
    struct PsychroPoint {
        double temp = 0.0, umidita = 0.0;
        bool mandata = true;
    };
    QList<PsychroPoint> m_puntiPsicro;
    // The separator page, loaded from its template, then filled.
    qv::PrintGrid GridSeparatore;
    bool m_bRiempiSeparatore = false;

protected:
    // [SEZIONI] TMIN and TMAX of the section's type.
    void limiti(double &tmin, double &tmax);

protected:
    // The section whose length is being asked (see GetLunghezza).
    static const CBaseSect *s_lengthOf;
    struct LengthQuery {
        const CBaseSect *previous;
        explicit LengthQuery(const CBaseSect *s) : previous(s_lengthOf) { s_lengthOf = s; }
        ~LengthQuery() { s_lengthOf = previous; }
    };
};
