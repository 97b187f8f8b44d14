#pragma once
// CGasHeater: the gas-fired air heater (type 41), a gas burner in the air
// stream. The section keeps the inputs of the burner choice (inlet air, the
// power or the wanted outlet temperature, the input mode, the model picked),
// chooses the burner model from [BRUCIATORI RIELLO] so that the air-side
// pressure drop stays within 400 Pa, computes the outlet air, checks the
// burner against the casing, chooses the burner module and its price codes
// from [MODULI BRUCIATORI RIELLO], and prices, weighs, reports, saves and
// loads itself. Only the inputs are stored: a unit read back chooses its
// burner again from them.

#include "sections/coils/BatteriaSect.h"
#include "sections/framework/BaseSect.h"

#include <QString>
#include <QStringList>

class CGasHeater : public CBaseSect, public qv::HeaterOutletAir {
public:
    static constexpr int AccExecution = 274;    // 989 ME1 (indoor), else ME2
    static constexpr int AccRegulation = 275;   // 991, 992, 993: STADIO 1, 2, 3
    static constexpr int AccCompartment = 278;  // 999, 1000
    static constexpr int AccGasParts = 296;     // 1017: gas filter and stabiliser priced
    static constexpr double kMaxDrop = 400.0;   // Pa, largest drop a chosen burner may cause
    static constexpr double kMaxOutlet = 80.0;  // °C
    // Inlet air temperatures a burner is calculated for, °C.
    static constexpr double kMinInlet = -50.0, kMaxInlet = 150.0;

    CGasHeater();
    ~CGasHeater() override;

    // ---- operations of the gas heater ---------------------------------------------
    void ResetBurner();
    // Inlet air from the sections upstream, or from the unit's air.
    void CalcInletAir();
    // A burner chosen for the air the sections before it delivered (the
    // inlet not typed, nor brought back from a row without the mark) whose air
    // upstream has changed since (a section before it rated again) is chosen
    // again, quietly, for the air that reaches it now. True when it was.
    bool SeguiAriaMonte();
    // The burner codes a catalogue unit offers ([SEZIONI CATALOGO] rows of the
    // burner maker 90 for the unit's catalogue size).
    void LoadCatalogueBurners();
    // Chooses the burner module of TAGLIABRUCIATORE and the regulation; true when a row was found.
    bool SelectBurner();
    double GetRequiredWidth() const { return BASE; }
    double GetRequiredHeight() const { return ALTEZZA; }
    // The execution code of accessory 274: "ME1" or "ME2".
    QString Execution();
    // How the page's calculation ended.
    enum class CalcResult { Chosen, InputRefused, Refused, NoBurner, NoTable };
    // The calculation of the page ("Calcolo"): required power, the first
    // burner of the table within 400 Pa, the outlet air, the checks, the
    // module. Input refusals are shown (text ids 47620, 148010, 47470);
    // burner refusals set the section's caption text id and mark it
    // modified. `quiet` shows no message box (a unit being read).
    CalcResult Calcola(bool quiet = false);
    // The required power of mode 2 (kW) for a flow (m3/h) and a temperature rise (K), 2 decimals.
    static double PowerFor(double flow, double rise);
    // The outlet temperature (°C) of a power (kW) heating a flow (m3/h) from an inlet, 2 decimals.
    static double OutletFor(double power, double flow, double inlet);
    // The gas connection size of a power: 20 up to 50 kW, 40 up to 100 kW, else 50.
    static int GasConnection(double power);
    // The option TIPOCALCOLOGASHEATER: 0 no calculation, 1 from power or temperature, 2 model list.
    static int CalcMode();

    // ---- CBaseSect operations ----------------------------------------------------------
    double AdjustHeight(double height) override { return height; }
    void LoadParti(infoPannelliSezione &module) override;
    void CalcFlangeConn(infoPannelliSezione &module) override;
    void CalcPrezzo() override;
    double GetPeso() override;
    double GetParametro(const QString &name) override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    void CalcLunghezza(int sizeKey) override;
    void GetReportDescr(int id, QString &text) override;
    void GetReportVar(int id, QString &text) override;
    void FillOfferText(QString &text) override;
    int GetLunghezza() override;
    bool IsCalcolata() override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    double GetPerditaCarico(int flag) override;
    void DrawCadExtra(int, qv::CadGraphics *, int) override {}

    // ---- members -----------------------------------------------------------------------
    // The unit's size-change counter (the stamp's own value without a unit).
    qint16 SizeChangeCount();
    qint16 m_nTimbroMisura = -1;     // the unit's size counter when the flow was read
    double TGIN = 0.0;               // inlet temperature, °C
    double URIN = 0.0;               // inlet relative humidity, %
    double TGOUT = 0.0;              // outlet temperature, °C
    double UROUT = 0.0;              // outlet relative humidity, %
    double POTENZARICHIESTA = 0.0;   // required power, kW
    double POTENZA = 0.0;            // the input: power (mode 1, kW) or outlet temperature (mode 2, °C)
    double POTENZABRUCIATORE = 0.0;  // power of the chosen burner model, kW; 0 = no burner
    double SCARICOFUMI = 0.0, XSCARICOFUMI = 0.0, YSCARICOFUMI = 0.0;
    double PESO = 0.0;
    double PORTATA = 0.0;            // air flow when the burner was chosen, m3/h
    double BASECALC = 0.0, ALTEZZACALC = 0.0; // branch width and height then, mm
    double PERDITACARICO = 0.0;      // Pa
    qint32 TAGLIABRUCIATORE = 0;
    QString TELAIO;
    QStringList m_codiciModulo;      // price codes of the chosen module
    QString m_testoModulo7;          // module column 7
    qint16 TIPOPOTENZA = 1;          // 1 power given, 2 outlet temperature given
    double BASX1 = 0.0, BASX2 = 0.0, LENCADBLOCK = 0.0, BASECADBLOCK = 0.0, SPESSPIASTRA = 0.0;
    double POSXFUMICAD = 0.0, POSYFUMICAD = 0.0, DIAMFUMICAD = 0.0;
    qint32 PORTNOM = -1;
    qint32 PDNOM = 0;
    quint8 m_bCalcTentato = 0;       // a calculation started (and did not fail)
    QStringList m_codiciCatalogo;    // burner codes a catalogue unit offers
    QString MODELLO;
    QString MODSEL;                  // model picked in the model-list mode
    QString m_codiceModulo;          // "ME1-3" ...
    qint32 m_nTestoModulo8 = -1;
    qint32 m_nValoreModulo9 = -1;
    QString m_testoModulo10;
    double BASE = 0.0, ALTEZZA = 0.0, LUNGHEZZA = 0.0;
    double RENDIMENTO = 0.0;
    double PORTATAGAS = 0.0;         // m3/h of natural gas
    qint32 ATTACCOGAS = 0;           // gas connection size
    double POTENZAFOCOLARE = 0.0;    // burner input power, kW
    qint16 m_nStadioA = 3;
    qint16 m_nStadioB = 2;
    // The stage kinds the chosen model offers (one stage, two stages, modulating).
    bool m_abStadi[3] = {false, false, false};
    // The inlet air was typed on the page (kept with the heater's row; a
    // row of an older release reads as typed): "Calcolo" rates it as it is;
    // otherwise "Calcolo" first takes the air that reaches the heater, as
    // "C° / %" does.
    bool m_bIngressoDato = false;
    // What the last calculation showed the user (message box texts).
    QString m_strUltimoMessaggio;
    // The last calculation reached the outlet air (TGOUT, UROUT hold it);
    // false before any calculation and after one stopped before it.
    bool HasOutlet() const { return m_bUscitaCalcolata; }
    bool GetHeaterOutlet(double &temp, double &humidity) const override
    {
        if (!m_bUscitaCalcolata)
            return false;
        temp = TGOUT;
        humidity = UROUT;
        return true;
    }
    // The inputs changed: the burner and the outlet of the last calculation
    // belong to other inputs and are forgotten (the inputs stay).
    void ForgetResults()
    {
        POTENZABRUCIATORE = 0.0;
        m_bUscitaCalcolata = false;
        TGOUT = UROUT = 0.0;
    }

private:
    // The air CalcInletAir takes, as the section before it delivers it.
    void TakeUpstreamAir();
    bool readBurner(class QSqlQuery &q);
    int m_nChiave = -1;
    bool m_bUscitaCalcolata = false;
};
