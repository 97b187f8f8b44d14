#pragma once
// CBatteriaSect: the water coil section of a unit, a finned-tube coil fed with
// water or a water-glycol mixture that heats (type 4) or cools (type 3) the air
// of its branch. It keeps its selection inputs, the chosen coil's results and
// the candidates of the last calculation, stores them in SEZIONE_BATTERIE,
// works out its inlet air from the sections upstream, its length, construction
// parameters, price codes, price lines, connection sizes and drawing data.
// The other coil kinds derive from it.

#include "offer/SectionRoles.h"
#include "sections/coils/CoilResult.h"
#include "sections/framework/BaseSect.h"

#include <QList>
#include <algorithm>
#include <QString>
#include <QStringList>

namespace qv {

// What a heat-recovery section (plate 22, wheel 23) tells a coil downstream of
// it: its outlet air in each season and whether its summer calculation is on.
class RecoveryOutletAir {
public:
    virtual ~RecoveryOutletAir() = default;
    virtual double GetWinterOutletTemp() const = 0;
    virtual double GetWinterOutletHumidity() const = 0;
    virtual double GetSummerOutletTemp() const = 0;
    virtual double GetSummerOutletHumidity() const = 0;
    virtual bool IsSummerCalculation() const = 0;
};

// What a humidifier section (17-19) tells a post-heating coil: its outlet air.
class HumidifierOutletAir {
public:
    virtual ~HumidifierOutletAir() = default;
    virtual double GetOutletTemp() const = 0;
    virtual double GetOutletHumidity() const = 0;
};

// What a heater that is not a coil (the gas heater) tells the sections after
// it: its outlet air, false while it has none (not calculated, or stopped
// before its outlet).
class HeaterOutletAir {
public:
    virtual ~HeaterOutletAir() = default;
    virtual bool GetHeaterOutlet(double &temp, double &humidity) const = 0;
};

// The winter air a calculated section that is not a coil hands on to the
// section after it on its branch: a gas heater's, a humidifier's or a heat
// recovery's (plate, wheel) supply outlet. False for any other section and
// for one without an outlet.
bool TreatedOutletAir(CBaseSect *section, double &temp, double &humidity);

} // namespace qv

// The air a coil hands to the unit's air path: the branch mark it answers for
// and the two seasons' temperature (°C) and relative humidity (%).
struct CoilAirRecord {
    int ramo = 0;
    double tempInverno = 0.0, umInverno = 0.0;
    double tempEstate = 0.0, umEstate = 0.0;
};

class CBatteriaSect : public CBaseSect, public qv::WaterCoilMode, public qv::CoilHeight {
public:
    explicit CBatteriaSect(int type = 4);
    ~CBatteriaSect() override;

    // The accessory codes of the two electric anti-freeze heaters of a
    // recovery unit: the standard one at the outdoor intake, ahead of the
    // recovery, and the one after the recovery.
    static constexpr int kAntiFreezeAtIntake = 226;
    static constexpr int kAntiFreezeAfterRecovery = 227;

    // ---- coil mode and inlet air -------------------------------------------
    void SetCoilMode(int type) override;
    void CalcInletAir(bool summer, bool check);
    // The air the sections before it bring now, as taking the treatments'
    // inlet would give it; the coil stays as it is. False when the coil
    // does not take its inlet from them (typed, no treatments).
    virtual bool AriaMonte(double &temp, double &humidity);
    // The air the coil is rated on from now on (a calculation, a load).
    void FissaBaseIngresso();
    // A calculated coil that follows the air upstream finds it changed
    // since its rating.
    bool AriaMonteCambiata();
    CBaseSect *GetUpstreamSection();
    bool HasNoFanUpstream();

    // ---- operations the coil adds -----------------------------------------
    virtual double CalcMaxCoilLength();
    virtual bool IsNotEvaporator();
    virtual double GetSpallaBatteria(int kind);
    virtual bool IsEvaporator();
    virtual double GetDXPartSize();
    virtual bool CoilHookA();
    virtual bool CoilHookB();
    virtual double GetEfficienzaTermica();
    virtual void CoilHookC(double value);
    virtual bool CoilHookD(double v1, double v2);
    virtual bool PrepareMakerInput(double *record);
    // The maker-input operation of the section's kind (false for a
    // run-around coil, whose pair fills its own records).
    bool CallSlot323(double *record) { return PrepareMakerInput(record); }
    virtual void CoilHookE(infoPannelliSezione &record);
    virtual double GetPosXBatteriaDwg();
    virtual bool CoilHookF(double v1, double v2, double v3);
    virtual bool GetOutletAir(CoilAirRecord &record);

    // ---- the coil's helpers ------------------------------------------------
    double GetConnectionSize(bool inlet);
    // A DBM coil from the precalculated table BEA of the unit's size: the
    // performance at the input record's air flow (slot 5) and inlet air
    // (slots 1, 2), for its liquid temperatures (slots 26, 27), interpolated
    // between the four table rows around it. True when out holds a result.
    bool LookupBEA(const double *in, COILMULTIRESULT &out, short hot);
    bool IsRefrigerantTps();
    static double LookupConnectionSize(const QString &key);
    static QString RingNutCode(const QString &connection, bool outlet);
    int SelectThickness(int maker, QList<int> &tubes, int &tubeSel, QList<int> &fins, int &finSel,
                        double tubeThickness, double finThickness);
    double GetPosSeparatore(double offset);
    double GetDistanzaAttacchi();
    void AddQuotaEsecutivo(CArrayCad &list, int flag, double x);
    QString GetDwgBlockPrefix();
    bool IsUsoInterno();
    bool IsNotRoenEst();
    bool IsTermostatoBatteria();
    bool GetLimitiSeparatore(int &width, int &height, int &count);
    double GetLamieraSeparatore();
    double GetDiametroScarico();
    // The largest coil of the unit plus 80 mm, width and height.
    void GetMaxCoilSize(double &width, double &height);
    // The separator panel layout and its two construction values.
    double CalcSeparatorPanels(bool fins);

    // ---- overrides of the section base -------------------------------------
    void InitData() override;
    // The coil (and its droplet separator) in the unit's solid model.
    void GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator) override;
    void ResetResult() override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    double GetParametro(const QString &name) override;
    QString GetCodicePrezzo(QString &text, const QString &priceCode) override;
    void CalcPrezzo() override;
    void CalcLunghezza(int sizeKey) override;
    // The height of the branch's coil passage at the section (never more
    // than the casing's kept height there), mm.
    double CoilPassageHeight();
    bool IsCalcolata() override;
    int GetLunghezza() override;
    double GetPeso() override;
    double GetPerditaCarico(int flag) override;
    // The drop the fan counts for this coil, as its page and its printout
    // give it: the coil's drop for the fan less a droplet separator's, which
    // is printed on a line of its own.
    double FanCountedDrop();
    double GetOption(const QString &key) override;
    double GetBase1() override;
    double GetAlt1() override;
    double GetOffsetY() override;
    double GetAltBacinella() override;
    // The coil adds no items of its own to its drip tray.
    void AddCadEntity(infoPannelliSezione &module, double bottomX1, double bottomX2, double bottomY1, double bottomY2,
                      double endX1, double endX2, double endY1, double endY2, int group) override;
    int GetNElemCV() override;
    double GetAltElemCV() override;
    int GetNumComponents() override;
    QString GetMateriale(QString &text) override;
    QString GetSiglaSezione(QString &text, double v1, double v2, double v3, double &inOut1, double &inOut2) override;
    int GetExtraDimX() override;
    int GetExtraDimY() override;
    double CalcTempi(int flags) override;
    void AddPsychroPoints() override;
    void ResetPsychroState(int value) override;
    void SetNoiseBands(int key, bool add) override;
    bool IsReversible() override;
    int GetIdSezione(int typeCode) override;
    void GetReportValue(int valueId, QString &text) override;
    void OnLengthChanged() override;
    void GetDescrizione(QStringList &lines) override;
    // ---- report pages, report values and offer texts (BatteriaReport.cpp) ---
    void GetReportVar(int id, QString &text) override;
    bool LoadReportTemplate(int v1, int v2) override;
    void FillReportGrid(qv::Printout *printout, int flags) override;
    void AddReportPage(qv::Printout *printout) override;
    void FillOfferText(QString &text) override;
    QString GetPostText(QString &text) override;
    // The rows the coil adds to the unit's price detail, in order.
    struct OfferDetailRow {
        QString testo;     // column 3
        QString valore;    // column 18
        QString nota30;    // column 30
    };
    QList<OfferDetailRow> OfferDetailRows();
    // The separator page ("SeparatoreRpt.ogl") and the page of the check in
    // the other season ("bRaffreddamentoVer.ogl"); empty when not loaded.
    qv::PrintGrid m_grigliaSeparatore, m_grigliaVerifica;
    using CBaseSect::DrawPicture;
    void DrawPicture(QPainter &painter, const QRectF &rect, int flags) override;
    int DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw) override;
    void SetFlowSide(bool sopra) override;
    bool IsModuleEnd(double accumulatedLength, int count) override;
    double GetLenBacinella() override;
    double GetSpessoreSep() override;
    void LoadParti(infoPannelliSezione &module) override;
    double GetOffsetX() override;
    CBaseSect *GetCondensateSection(int value) override;
    double GetPosYBacinella() override;
    double GetDiamScarico() override;
    void CalcFlangeConn(infoPannelliSezione &module) override;

    // ---- the unit's coil-height role ---------------------------------------
    double GetPORT() const override { return PORT; }
    qint16 GetALT() const override { return ALT; }
    void SetALT(qint16 height) override { ALT = height; }
    void SetRanghi(qint16 rows) override { Ranghi = rows; }

    // Psychrometric chart points the coil adds (temperature, humidity, winter mark, letter).
    struct PsychroPoint {
        double temp = 0.0;
        double umidita = 0.0;
        bool inverno = false;
        QString lettera;
    };
    QList<PsychroPoint> m_puntiPsicro;

    // ---- selection inputs (stored) -----------------------------------------
    int COSTRUTTORE = 0;
    qint16 MODOCALCOLO = 0;
    int AUTOCOIL = 0;
    qint16 TipoBatt = 0;
    qint16 TipoTubo = 1;
    qint16 TipoAletta = 0;
    double PassoAlette = 2.5;
    int AUTOPASSOALETTA = 0;
    qint16 TipoCircuiti = 0;
    double CIRCUITIDPMAX = 20.0;
    qint16 TipoLiq = 1;
    qint16 TipoGlic = 0;
    double PercGlicole = 0.0;
    double Tgin = 0.0;
    double Umgin = 0.0;
    qint16 TipoUmgin = 1;
    double Tlin = 0.0, Tlout = 0.0;
    double PortataLiq = 0.0;
    qint16 TipoPortLiq = 0;
    qint16 TipoPotenza = 3;
    double PORT = 0.0;
    int NBatt = 1;
    int Separatore = 0;
    int TERMOSTATO = 0;
    int TIPOSELEZIONE = 0;
    int PREDISP = 0;
    int TELAIO = 0;
    int DIMFT = 0;
    double FUORITUTTOL = -1.0, FUORITUTTOH = -1.0;
    int COLLMATERIALE = -1;
    int COLLDIREZIONE = 0;
    int COLLDIMENSIONE = 0;
    int DIMCOLL = 0;
    int RESAMAX = 0;
    qint16 BASE = 0, ALT = 0;
    int SELPOS = -1;
    int m_nNoEurovent = 0;   // NOEUROVENT: outside the certified selection
    // The maker's warning code of the last fresh result (0: none): the result
    // needs attention (the standard-unit selection marks its columns).
    int m_nAvviso = 0;

    // ---- results (stored) --------------------------------------------------
    qint16 Ranghi = 0;
    double DpAir = 0.0, DpLiq = 0.0;
    double Potenza = 0.0;
    double Tgout = 0.0, Umgout = 0.0;
    double Velliq = 0.0, Velgas = 0.0;
    double Condensa = 0.0;
    double RappST = 0.0;
    double Superficie = 0.0;
    double PORTATALIQKG = 0.0;
    double safety = 0.0;
    qint16 Spessore = 0;
    QString Collin;
    qint16 NCircuiti = 0;
    double UMGIN1 = 0.0;
    double TLOUT1 = 0.0;
    int MATBAC = 0;
    QString DescrizioneBatteria;
    // The results the coil's row left empty when it was read (a NULL column,
    // an empty text, a column the row did not have), by member name: a
    // rating of the opened coil gives them, the empty column never replaces
    // what the rating gave.
    QStringList m_emptyStored;
    bool StoredEmpty(const char *member) const { return m_emptyStored.contains(QLatin1String(member)); }

    // ---- check in the other season (stored) --------------------------------
    int VERIFICA = 0, STAMPAVERIFICA = 0, TRATINVERNO = 0;
    // The check's target kind: 0 capacity kcal/h, 1 capacity kW, 2 outlet air °C.
    qint16 TIPOPOTENZAVER = 2;
    double PORTATALIQVER = -1.0, POTENZAVER = 0.0;
    double TGINVER = 0.0, TGOUTVER = 0.0;
    double TLINVER = 45.0, TLOUTVER = 40.0;
    // The liquid outlet temperature the user gives the check (°C) when the
    // check's liquid is given by its outlet (PortataVerData 0); TLOUTVER is
    // the check's result. Stored in the PORTATALIQVER column (a value below
    // 100 there is an outlet temperature, as rows have always been read).
    double TLOUTVERDATO = 40.0;
    double UMGINVER = 0.0, UMGOUTVER = 0.0;
    double TEMPUSCITAFREDDAVER = 0.0;
    qint16 PortataVerData = 1;
    qint16 BATTNUOVE = 0;
    // check results (not stored)
    double PortataLiqVerCalc = 0.0, DpAirVer = 0.0, DpLiqVer = 0.0, VelLiqVer = 0.0;
    double ValoreDXVer1 = 0.0, ValoreDXVer2 = 0.0;

    // members the subclasses' tables store
    int TOLLERANZA = 0;
    int COLLDIMENSIONEOUT = 0;
    double COEFFFLUIDO = 3.0;
    // run-around coil: 1 when it cools, 0 when it heats
    int Raffreddamento = 0;

    // ---- further maker results (not stored) --------------------------------
    // The section holds the results of a calculation made in this session:
    // set by the coil page's calculation, never by a load (the results above
    // and below are not stored, so a loaded coil counts as calculated only
    // once its page has calculated it again).
    bool m_bEsitoCalcolo = false;
    double PrezzoBatteria = 0.0;
    double PesoBatteria = 0.0;
    double SpessoreTubo = 0.0, SpessoreAletta = 0.0;
    double SpessoreTelaio = 1.5;
    double AltAlettata = 0.0, BaseAlettata = 0.0;
    double ProfonditaPacco = 0.0, QuotaAltezzaPacco = 0.0;
    double QuotaDIniziale = 0.0;
    double DpAirSecco = 0.0;
    double ValoreAusiliario = 0.0, ValoreScalato = 0.0;
    qint16 DiamCollettoreGeometria = 0;
    qint16 NumeroTubi = 0;
    qint16 NumeroPassaggiED = 0;
    qint16 LatoAttacchiBatteria = 0;
    int NumCandidatiTps = 0, CandidatoTps = 0;
    double SpallePiastra[4] = {0.0, 0.0, 0.0, -1.0};
    double OffsetAttacco1 = 0.0, OffsetAttacco2 = 0.0;
    double ASECCO = 0, BSECCO = 0, CSECCO = 0, DSECCO = 0, AUMIDO = 0, BUMIDO = 0, CUMIDO = 0, DUMIDO = 0;
    double ASECCOHC = 0, BSECCOHC = 0, CSECCOHC = 0, DSECCOHC = 0;
    double F1 = 0.0, F2 = 0.0;

    // ---- page members (not stored) -----------------------------------------
    int DatoTubo = -1, DatoAletta = -1;
    double PortataUM = 0.0;
    QString DescrizioneSeparatore;
    int AlettatoDato = 0;
    double BaseAlettataData = -1.0, AltAlettataData = -1.0;

    // ---- derived and transient members -------------------------------------
    int TipoCalcolo = 1;
    double ValoreSelezione = 0.0;
    bool PostRiscaldamento = false;
    // The inlet air was typed on the page or kept from a saved unit: the
    // calculation rates it as it is. Clear, the coil takes the air its
    // upstream sections deliver before each calculation (not stored).
    bool m_bIngressoDato = false;
    // The inlet air is the unit's coil design air (the catalogue lines'
    // wizard): kept, but where a calculated heat recovery comes first the
    // coil rates the recovery's outlet (not stored).
    bool m_bIngressoProgetto = false;
    // The air the sections before it brought at the rating (not stored).
    bool m_bBaseAria = false;
    double m_baseAriaT = 0.0, m_baseAriaUr = 0.0;
    // A calculated heat recovery at the return start delivers this coil's
    // air in the coil's season (its summer calculation on for a cooling coil).
    bool HasRecoveryInlet();
    // The coil's design air no longer reaches it: a calculated recovery
    // comes first (HasRecoveryInlet), or the unit, with no return branch,
    // mixes outdoor air into the room air in a mixing box. The coil then
    // rates, and follows, the air the sections before it bring.
    bool HasTreatedInlet();
    int TipoTamponamento = 0, TipoTamponamentoPost = 0;
    int SeparatoreStd = 0;
    int FuoriTuttoHDato = 0, CollDimensioneData = 0;
    QString Collout;
    double QuotaD = 0.0, QuotaDMax = 0.0;
    double AltBatteria = 0.0, BaseBatteria = 0.0, LunghezzaTotale = 0.0, AltezzaFuoriTutto = 0.0;
    double OffsetXBatteria = 0.0, OffsetYBatteria = 0.0;
    double DistanzaAttacchi = 0.0;
    double BaseSezioneMem = 0.0, AltSezioneMem = 0.0;
    bool BacinellaPropria = false;
    int SpallaTamponamento = 50;
    double GiocoBatteria = 0.0;
    double IngombroSeparatore = 100.0;
    int TestoSeparatore = 0;
    int CodiceDpSeparatore = 0;
    int NPannelliSepL = 0, NPannelliSepH = 0, LarghPannelloSep = 0, AltPannelloSep = 0;
    double DXPartSize = 0.0;
    double DpSeparatore = 0.0;
    CoilResultList RisultatiCalcolo, RisultatiCalcolo2, RisultatiCalcolo3;
    QStringList CodiciRiscaldamento, CodiciRaffreddamento;
    CCoreGrid m_gridReport1, m_gridReport2;

    // drawing limits kept by the view builder: x origin, and y1/y2 per view
    double m_dX0Dwg = 0.0;
    double m_adY1Dwg[2] = {0.0, 0.0};
    double m_adY2Dwg[2] = {0.0, 0.0};
    // the section's drawing limits in the unit's CAD objects (view, element type)
    int m_nGruppoCad = 0;

    // A coil that belongs to a composite section keeps its row (its inputs)
    // also while it is not calculated.
    bool m_bSalvaSempre = false;

protected:
    COffer *unitOf() const { return m_pOffer; }
    // Adds one CAD object of the coil: view 4 (width) or 1 (height), element
    // type 1 line, 2 body or block, 3 connection line.
    void addCad(CArrayCad &list, int view, int element, double x1, double y1, double x2, double y2,
                const QString &block = QString());
    void buildView(infoPannelliSezione &module, bool heightView, double extent);
    bool m_bIngressoDaBatteria = false;   // the inlet was taken from a coil upstream
};
