#pragma once
// CVentMandata: the fan section (type 21). It holds the chosen fan, its
// motor and drive inputs, keeps its inputs in SEZIONE_VENTILATORI, answers
// its length from the fan size and motor slide (LEN_VENTILATORE), checks the
// maker and series of a catalogue unit (SEZIONI CATALOGO), the layout rules
// of the casing (double width, outlet wall, pressure side, plug-fan inlet),
// the internal pressure drop of its branch and its weight and extra sizes.
//
// The fan record and the motor record are filled by the selection page; the
// section stores only its inputs, the maker, the series and the chosen row.

#include "core/PrintGrid.h"
#include "offer/FanNoiseLengths.h"
#include "offer/SectionRoles.h"
#include "sections/framework/BaseSectGrid.h"
#include "sections/framework/SectCasingUnit.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;
class CGXFanGraphControl;

// The chosen fan as the selection page applies it (the fields the section reads).
struct RISVENT {
    QString codice;         // fan code
    QString descrizione;    // model description
    qint32 DIAM = 0;        // impeller diameter, mm
    double dimensione1 = 0; // first dimension of the fan (housing width), mm
    double rendTotale = 0;  // total efficiency, %
    double rendStatico = 0; // static efficiency, %
    double potenzaAsse = 0; // shaft power, kW
    qint32 numVentWall = 1; // fans of a fan wall carried by the record
    // Candidate data the selection routines fill.
    QString descrizione2;   // second description: the article text of the price codes
    QString sizeText;       // size or variant suffix
    qint32 maxSpeed = 0;    // rpm
    qint32 speed = 0;       // working speed, rpm
    qint32 ergYear = 0;     // year of the fan-efficiency regulation the fan meets (0: none)
    double rend3 = 0;       // efficiency of the makers that give a third value, %
    double pTotale = 0;     // total pressure, Pa
    double pStatica = 0;    // static pressure, Pa
    double pDinamica = 0;   // dynamic pressure at the outlet, Pa
    double velocita = 0;    // outlet velocity as the maker gives it, m/s
    double sound1 = 0;      // sound power, outlet, dB(A)
    double sound2 = 0;      // sound power, inlet, dB(A)
    double motorPower = 0;  // power of the fan's own motor, kW
    double potenzaElettrica = 0; // electrical input power, kW
    double numVent = 1;     // fans of the candidate
    double valoreControllo = 0;  // control value: EC control voltage, rated speed / 10, or the working speed
    double potenzaMaxMotore = 0; // largest motor the maker fits, kW
    // Report data of the candidate (sound spectra, electrical values).
    QString variante;                 // variant text
    double dimensione2 = 0;           // second dimension of the fan (motor-base length), mm
    double sound3 = 0, sound4 = 0, sound5 = 0; // further sound values 1..3
    double spettro1[8] = {};          // spectrum 1 by octave band (63 Hz .. 8 kHz), dB
    double spettro2[8] = {};          // spectrum 2
    double spettro1Comefri[8] = {};   // COMEFRI alternative of spectrum 1
    double spettro2Comefri[8] = {};   // COMEFRI alternative of spectrum 2
    float livelliIngresso[9] = {};    // inlet octave levels and total, dB
    float livelliUscita[9] = {};      // outlet octave levels and total, dB
    double tensione = 0, tensione2 = 0; // supply voltages, V
    double fasi = 0;                  // phases of the supply (fans with their own motor)
    double corrente = 0;              // current, A
    double correnteNominale = 0;      // nominal current, A
    double rangeEbm[2] = {0, 0};      // EBMPAPST range pair
    double correnteEbm = 0;           // EBMPAPST current, A
    double tensioneControllo = 0;     // control voltage of EC fans, V
    // Values of the makers' selections kept with the candidate.
    double gebhardt1 = 0, gebhardt2 = 0, gebhardt3 = 0, gebhardt4 = 0; // GEBHARDT values 1..4
    // Frequency values 1 and 2, Hz: GEBHARDT's maximum and operating
    // frequency, ZIEHL ABEGG's operating and maximum frequency.
    double frequenza1 = 0, frequenza2 = 0;
    // Limit values 1 and 2: GEBHARDT's lower and upper limit of the speed
    // range (rpm), ZIEHL ABEGG's maximum and minimum air temperature (°C).
    double limite1 = 0, limite2 = 0;
    double frequenzaNominale = 0;          // nominal frequency, Hz (ZIEHL ABEGG)
    double kFactor = 0;                    // inlet nozzle factor (ZIEHL ABEGG)
    double pressioneUgello = 0;            // inlet nozzle pressure, Pa (ZIEHL ABEGG)
    double dimensione3 = 0, dimensione4 = 0, dimensione5 = 0; // motor length, weight, outlet dimension
    double valoreMotore = 0;               // plate dimension of a plug fan, mm
    double dimensioneVentola = 0;          // wheel dimension, mm
};

// The chosen motor (the fields the section reads).
struct infoMotore {
    QString modello;            // model text; empty: none
    qint32 IDMOTORE = -1;       // motor code; -1: no motor chosen
    qint32 MOTORE = 1;          // motor type (persisted)
    double KW = 0;              // rated power, kW
    double PESO = 0;            // kg
    qint32 IDSLITTA = -1;       // slide id; -1: none
    double pesoSlitta = 0;      // slide weight, kg
    double lunghezza = 0;       // motor length, mm
    // Motor row data (MOTORI) and its slide (SLITTE).
    QString codice;             // motor code
    QString POLI;               // pole text ("4"; "//" for a fan with its own motor)
    QString codPrezzo;          // price-code base
    qint32 tipo = -1;           // motor type: 0 = 2 poles .. 3 = 8 poles
    qint32 DITTA = -1;          // motor make the query was made for
    double KW2 = 0;             // second power of a two-speed motor, kW
    qint32 rpm = 0;             // rated speed, rpm
    double corrente = 0;        // rated current, A
    double hAsse = 0;           // shaft height above the slide, mm
    double diamAsse = 0;        // shaft diameter, mm
    double rend1 = 0, rend2 = 0, rend3 = 0; // divisors of the power chain
    qint32 lunghezzaSlitta = 0; // slide length, mm (motor length without slide)
    qint32 lunghezzaSlittaUsata = 0;
    qint32 altezzaSlitta = 60;  // slide height, mm
    QString codSlitta = QStringLiteral("-1"); // slide price code
    QString descrSlitta;
    qint32 posMotoreSlitta = 0; // motor position on the slide, mm
    qint32 valore28 = -1;       // fallback slide length
};

// The belt drive as the reports print it.
struct infoTrasmissione {
    qint32 diamMotore = 0, goleMotore = 0, diamVentola = 0, goleVentola = 0;
    QString codMotore, codVentola, bussolaMotore, bussolaVentola, profilo1, profilo2;
};

// One catalogue entry of the unit (same index as the catalogue fan code).
struct infoVentTabella {
    qint32 NUMVENT = 1;
    qint32 CostruttoreVent = 0;
};

class CVentMandata : public CBaseSectGrid,
                     public qv::FanDirection,
                     public qv::FanEnergyValues,
                     public qv::FanCasingValues,
                     public qv::FanPanelSide,
                     public qv::FanNoiseLengths {
public:
    // Fan makers.
    enum Maker { Gebhardt = 0, Comefri = 1, ZiehlAbegg = 2, Nicotra = 3, EbmPapst = 4, Punker = 5, Ferrari = 6 };

    CVentMandata();
    ~CVentMandata() override;

    // ---- base-class operations the fan replaces ----
    void SetFlowSide(bool sopra) override;
    bool GetDoppioLargo(double &width) override;
    void OnLengthChanged() override;
    double GetOption(const QString &key) override;
    void OnCalculated() override;
    QString GetSiglaSezione(QString &text, double v1, double v2, double v3, double &inOut1, double &inOut2) override;
    void InitData() override;
    double GetLenGiunto(int outletSide) override;
    bool HasDoubleDoor(int value) override;
    void OnDoorRecord(svilPann &door, int face) override;
    bool HasDoorOptionA(int value) override;
    double GetFanSetting() override;
    void CompareDamperSize(double a, double b) override;
    void OnFanChanged(bool verdict) override;
    int AdjustMirrorFlag(int orientation, quint8 flag) override;
    bool IsModuleEnd(double accumulatedLength, int count) override;
    int GetFanCount() override;
    double GetPeso() override;
    void CalcLunghezza(int sizeKey) override;
    void GetReportDescr(int id, QString &text) override;
    int GetLunghezza() override;
    bool IsCalcolata() override;
    bool LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey) override;
    bool SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session) override;
    double GetPerditaCarico(int flag) override;
    // The fan's sound on one side (0: the first, else the second): the casing
    // attenuation over the length the sound passes less the fan's spectrum of
    // that side; BANDE keeps that spectrum less the unit's panel attenuation.
    void SetNoiseBands(int side, bool ignored) override;
    void SetNoiseLengths(double first, double second) override
    {
        m_dLenRumore1 = first;
        m_dLenRumore2 = second;
    }
    // The base-frame profile heights under the fan: half the room the fan
    // leaves in the section's height; sets the profile marker and answers
    // that height truncated.
    int CalcHProfilo();
    // The fan's place in the unit's 3D model: the part's placement from the
    // assembly table, then the fan's own record for the model. The model of
    // the unit is not part of the program yet, so a fan is placed only as far
    // as the assembly table answers.
    void GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator) override;
    // The square of the damper circle on the fan's picture; answers its right edge.
    int AdjustDamperRect(QRect &rect, int a, int b) override;
    // The fan in the unit view: its own picture, then the outlet damper, the
    // outlet joint, the protection grille and a plug fan's top-outlet pieces
    // laid over and beside it; answers the width it takes.
    using CBaseSectGrid::DrawPicture;
    int DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw) override;
    // The section's own picture by impeller, outlet position and layout.
    void ChooseFanPicture(int accessoryId, int valueId);
    // The outlet pieces of the last picture: name and rectangle as placed
    // (a rectangle running right to left is drawn mirrored, one running
    // upwards upside down), in drawing order.
    struct DrawnPiece {
        QString name;
        QRect rect;
    };
    QList<DrawnPiece> m_pezziDisegnati;
    bool CheckDimensioni(int skip) override;
    int GetExtraDimX() override;
    int GetExtraDimY() override;

    // Formula parameters, report page, price listing and description lines.
    double GetParametro(const QString &name) override;
    bool LoadReportTemplate(int v1, int v2) override;
    void GetReportVar(int id, QString &text) override;
    void FillLamieraGrid(CCoreGrid *grid, int row, int flags) override;
    void FillOfferText(QString &text) override;
    void GetDescrizione(QStringList &lines) override;

    // ---- operations the fan adds ----
    virtual bool HandleReportVar(int id, const QString &text, int marker);
    virtual void Hook314(int) {}

    // ---- roles the unit reads ----
    bool GetDirectionFlag() const override { return INV != 0; }
    bool IsReturnFan() const override { return ISRIPRESA; }
    // The values the unit's energy class, Ecodesign checks and noise read.
    int InternalDrop() const override { return DPINTERNE; }
    double TotalPressure() const override { return DATIVENT.pTotale; }
    double AbsorbedPower() const override { return DATIVENT.potenzaElettrica > 0 ? DATIVENT.potenzaElettrica : DATIVENT.potenzaAsse; }
    double SecondPower() const override { return m_dPotenza2; }
    double InputPower() const override { return GetEfficiency() > 0 ? GetEfficiency() : AbsorbedPower(); }
    double PressureComponent(int which) const override { return which == 0 ? DATIVENT.pDinamica : PRESSS; }
    double DeclaredPressure() const override { return DATIVENT.pStatica + DATIVENT.pDinamica; }
    int FanNumber() const override { return NVENTWALL; }
    double FanFlow() const override { return PORTATA; }
    void SoundSpectrum(double bands[8]) const override
    {
        for (int i = 0; i < 8; ++i)
            bands[i] = BANDE[i];
    }
    double SoundValue(int index) const override { return index % 2 == 0 ? DATIVENT.sound1 : DATIVENT.sound2; }
    // The values the door and flange rules read: the direction value, the
    // return fan as level flag, the blade kind as outlet mode (3: plug fan)
    // and the casing wall of the outlet.
    int DirectionValue() const override { return INV; }
    bool LevelFlag() const override { return ISRIPRESA; }
    int OutletMode() const override { return TIPOPALE; }
    int OutletWall() override { return GetOutletSide(); }
    // The pressure side of the fan in its module: it begins at the fan's
    // end for an outlet through the roof or floor (accessory 52 at 149, 150
    // or none), at the wheel (POSXVENT) otherwise.
    void PlaceInModule(const infoPannelliSezione &module, double x) override;
    double PressureBoundary() const override { return m_dConfinePressione; }
    bool SideMark() const override { return INV != 0; }
    bool SecondMark() const override { return ISRIPRESA; }
    void MoveOutlet(double by) override
    {
        if (POSXBOCCA > 0)
            POSXBOCCA += by;
    }

    // ---- auxiliary operations ----
    static QString GetEmptyCode() { return QString(); }
    static QString GetSameText(const QString &text) { return text; }
    bool IsCatalogueLoaded() const { return CATALOGOLETTO; }
    void UpdateSerie10();
    int GetAcc54Count();
    // Sizes the outlet joint from the outlet; nothing while the unit gives no joint step.
    void CalcGiuntoSize();
    QString GetVerniciaturaSuffix(const QString &code);
    bool IsNotInCatalogue(const RISVENT &candidate) const;
    QString GetMainSwitchCode() const;
    // Price code of the inverter line: the chosen table model, else -kind-power.
    QString GetInverterCode();
    static QString MainSwitchCodeFor(double kw);
    // Discount fraction number index (0-39) of the price list; 0 without one.
    static double Discount(int index);
    QString GetGiuntoCode() const { return QString::asprintf("GIUNTO%d", DATIVENT.DIAM); }
    QString GetReteCode() const { return QString::asprintf("RETE%d", DATIVENT.DIAM); }
    static double GetSizeAllowance() { return 20.0; }
    bool GetOutletFlag();
    static bool AcceptAll(const QString &, int) { return true; }
    static bool ToFlag(const QString &, int value) { return value != 0; }
    bool SkipsGraph();
    // The catalogue fan codes of the unit for the current maker and series.
    void LoadCatalogueFans();
    // Refreshes the fan's branch flag from the unit.
    void UpdateBranchData();

    // Layout rules.
    bool GetDoppioLargo(double *width, bool applyLimits);
    int GetOutletSide();
    // Fills a fan-curve chart with the chosen fan's curves and its duty point.
    using CBaseSectGrid::DrawReportGraph;
    void DrawReportGraph(CGXFanGraphControl &chart);
    // Sets the pressure-side flag of a section of the fan's unit (any kind).
    bool UpdatePressureSideFlag(CBaseSect *section);
    CBaseSect *FindInletNeighbour(bool &side, bool &diaphragm);
    // Fan-wall grid: columns, and the rows through the out parameter.
    int GetFanWallLayout(int fans, int &rows, int &columns, double minPitch, const RISVENT *record = nullptr);

    // Internal pressure drop of the fan's branch (whole Pa, or -1).
    int CalcPerditeInterne(bool check);
    // The same sum over the sections as they are now, without the dimension
    // rules and leaving the fan's own results (DPINTERNE and the filter sums)
    // as they were: whether the drop the fan was selected for still holds.
    int InternalDropNow();
    // The unit's dimension rules before a checked sum; false when they fail.
    bool CheckUnitDimensions();
    int GetDPInterne() const { return DPINTERNE; }
    int GetPressSInt() const { return int(PRESSS); }
    double GetDatiVentEfficiency() const { return marca == Gebhardt ? DATIVENT.rendTotale : DATIVENT.rendStatico; }
    double GetShaftPower() const { return DATIVENT.potenzaAsse; }

    // Weight and efficiency.
    double GetPesoVentMotore();
    // The fan's electric input power, kW, as the motor choice stores it:
    // power 1 when positive, else power 2 (0 when no motor was chosen; the
    // unit then takes the absorbed power).
    double GetEfficiency() const { return m_dPotenza1 > 0 ? m_dPotenza1 : m_dPotenza2; }
    // Weight column of [PESI CAMERA DI MISCELA] for a damper width (mm).
    static int DamperWeightColumn(double width);

    // ---- drive, dimensions and prices of the chosen fan ----
    void CalcPrezzo() override;
    QString GetCodiceArticolo();
    QString GetFanCode();
    // Fan and motor price for the selection page; -1 when a code has no price.
    double GetFanPrice();
    // The outlet velocity shown for a fan, m/s: the built-in series gives it
    // (the flow over the outlet area), the other makers' follows from their
    // dynamic pressure at standard air, the square root of 2 pd / 1.204.
    double ShownVelocity(const RISVENT &fan) const;
    // The price of a fan of the given article and motor codes and fans of a
    // fan wall, as GetFanPrice gives it for the chosen one; -1 without price.
    double FanPrice(const QString &fanCode, const QString &motorCode, int wallFans) const;
    QString GetCodiceBussola(int side) const;
    QString GetProtezioneInverter() { return GetValAccessorio(183) == 487 ? QStringLiteral("IP21") : QStringLiteral("IP54"); }
    bool IsTrasmissioneDiretta();
    bool CalcTrasmissione();
    bool CalcCinghia(int diam1, int diam2, const QString &profile);
    bool SetDimDaCodice();
    void SetDimTabella(int size);
    // Length and height of the AT range as the outlet turns (side or plan view).
    void AdjustDimToOutlet(bool sideView);
    // Plug fans: saves the fan height and sets the outlet height, offset and
    // clearances (adjust true), or gives the saved height back (adjust false).
    void SetPlugFanOutlet(bool adjust, bool keepOutlet);
    void SetPlugClearances();
    // The code of a GEBHARDT plug fan in the GEBHARDT fan table, from its
    // second description and model description; empty when it has none.
    static QString GebhardtFanTableCode(const QString &second, const QString &model, bool efficiency517);
    // The built-in plug-fan row of a wheel size: A, B, B2, C, H, H2, D (mm); false without one.
    static bool PlugTableRow(int size, int (&w)[7]);
    // Status text id of the last drive computation (0 none, 103310 pulleys, 30172 belt).
    int GetStatusTextId() const { return m_nStatusText; }

    // ---- report and formula helpers ----
    // Supply voltage text of the reports; with the unit suffix on a new line.
    QString GetTensioneText(bool withUnit);
    // Rows and columns of a fan wall; false without a fan wall.
    bool GetFanWallGrid(int &rows, int &columns);

    // ---- production hook (VentMandata.cpp) -----------------------------------
    // Prepares the outlet values the production drawing reads, draws the fan
    // in its side and plan views and gives the fan its height back.
    void CalcFlangeConn(infoPannelliSezione &module) override;
    // The fan's production drawing of one view (VentProductionCad.cpp): the
    // fan's place along the section, the outlet dampers and the outlet's
    // dimension lines in the module's records, and with Options/TESTMOTORI
    // or TESTVENTILATORI 1 the sheet of every motor or fan block (side view
    // only); records the length and height the view is drawn with.
    void BuildProductionCad(infoPannelliSezione &module, bool sideView);
    // The dampers and the dimension line of the second outlet opening.
    void DrawSecondOutletDampers(infoPannelliSezione &module);
    // The second outlet opening in its wall: panels of its size are left
    // open, else the panel that holds it gets a cut-out.
    void OpenSecondOutlet(infoPannelliSezione &module);
    // Whether a wall already holds the second opening's dampers: never.
    bool RoofHoldsDampers(infoPannelliSezione &module, int wall);
    // The motor and fan test sheets; the motors whose weight is missing
    // (one text line each) as the motor sheet lists them.
    void LayMotorTestSheet(infoPannelliSezione &module);
    void LayFanTestSheet(infoPannelliSezione &module);
    static QStringList MotorsWithoutWeight();
    // Takes the weights of the listed motors from the reference machines
    // database at `path`; answers the lines left over, or false when the
    // reference cannot be opened.
    static bool CorrectMotorWeights(const QString &path, QStringList &lines);
    // Placement helpers of the production drawing.
    void SetDrawOutletOffset(infoPannelliSezione &module, double moduleStart);
    double GetFanDrawX(infoPannelliSezione &module, double moduleStart);
    double GetFanPosX(infoPannelliSezione &module);
    double GetCompactFanLength();
    double GetFanFootLength();
    double GetOutletEndOffset();
    bool IsStackedReturnSide();
    bool IsReturnPlugFan() const { return ISRIPRESA && TIPOPALE == 3; }
    // Puts the record on layer QUOTEPROD when the fan's place asks for it.
    bool SetQuoteProdLayer(infoOggettiCad *record);
    // The side-view layer of a horizontal outlet's dimension line without QUOTEPROD.
    QString OutletQuoteLayer(int outlet);
    // The outlet direction: accessory 52, else the section's default.
    int OutletDirection();
    // The drawing offset of a roof or floor outlet (SetDrawOutletOffset).
    double m_dOffsetDisegnoBocca = 0.0;
    // The outlet values of the last production pass.
    struct ProductionOutlet {
        bool gebhardtPlug = false;       // GEBHARDT plug fan
        int slideOverhang = 0;           // option SBORDOSLITTA, mm
        int margin1 = 0, margin2 = 0;    // 50 each
        int margin3 = 0;                 // 100
        int cleared[3] = {0, 0, 0};
        int diameter = 0;                // copy of DIAM
        double moduleStart = 0;          // where the fan starts in its module
        double length = 0;               // copy of LHORZ
        double extra = 0;
        double omegaY = 0, omegaX = 0;   // options DISPOMEGABOCCAVENTY and X
        bool roofDamper = false;         // the roof outlet carries its damper
        double startAllowance = 0;
        // Length and height each view was drawn with (0 side, 1 plan); views drawn.
        double viewLength[2] = {0, 0}, viewHeight[2] = {0, 0};
        int views = 0;
    };
    ProductionOutlet m_produzione;

    // ---- the outlet on the casing walls (VentCasing.cpp) ---------------------
    bool IsIspezione(int value) override;
    void CalcGeometry(infoPannelliSezione &module) override;
    void AdjustOpening(QRectF &rect, int side) override;
    double GetDoorPosition(svilPann &record) override;
    void LoadParti(infoPannelliSezione &module) override;
    double GetPannelloMinimo() override;
    // 0, 1, 2 or the forced kind of the outlet wall's division.
    int GetOutletDivisionKind();
    // Position along the unit of the first omega profile of a roof or floor outlet; 0 otherwise.
    double GetOutletOmegaPosX();
    // Centres of the fans of a fan wall across (false) or up (true) the section; empty without a grid.
    void GetFanWallCentres(QList<double> &centres, bool vertical);
    // Free inlet length ahead of a plug fan, mm; 0 for other fans.
    double GetPlugFanInletLength();
    // The wall that holds the outlet, the wall that gets no cut-out (-1 none),
    // the passes over the end walls, and whether the section contributes nothing.
    struct OutletWalls {
        int wall = 2;
        int noCut = -1;
        int passes = 1;
        bool skip = false;
    };
    OutletWalls FindOutletWalls();
    static double SnapTo50(double value);
    bool ExceedsPanel(double width, double height) const;
    double CompactOutletX(double width, double profileOffset);
    // What LoadParti placed and set: the upper horizontal profile, the vertical
    // division, the compact arrangement, the section's parts, the outlet panel width.
    bool m_bOmegaSupPosto = false;
    bool m_bDivVertPosta = false;
    bool m_bCompatto = false;
    bool m_bPartiCaricate = false;
    double m_dPannelloBocca = 0;
    // Base-frame lengths of the fan size and slide (LEN_VENTILATORE); the
    // default when the table gives none.
    double GetBaseLength(double def);
    double GetFanBaseLength(double def);
    // Whether the air enters the fan from the upstream side, by the fan's
    // place in its row and level and its picture's turn (VentProductionCad.cpp).
    bool IsInletUpstream();
    // Drawing offsets of the production drawing (mm): the Ziehl-Abegg
    // housings of series 0 by the fan size while the base-frame profile is
    // not laid out (0 otherwise), and the impeller's by its exact diameter
    // (0 for a diameter not listed) (VentDrawOffsets.cpp).
    double GetHousingOffset(int size) const;
    static double GetWheelOffset(int diameter);
    // The rows of the price listing: description, amount and the columns of
    // the fan and motor rows (list price, discount, multiplier note).
    struct RigaListino {
        QString testo, importo;
        QString etichetta22, prezzoLordo25, etichetta30, sconto34, sconto35, nota37;
    };
    QList<RigaListino> OfferRows();

    // Whether a fan of the section's maker can be selected by this program;
    // false with the message text when its selection is not available.
    bool CanSelectFan(QString *message) const;

    // ---- members (named ones in their declaration order) ----
    QString PULEGGIA1, PULEGGIA2;
    bool CALCGRAFICO = false;
    qint32 NVENTPARETE = 1;
    qint32 NVENTWALL = 1;
    bool CALCOLATO = true;
    bool SERIE10 = false;
    double PERDITELISTA1[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    double PERDITELISTA2[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    double BANDE[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // The lengths (mm) of the sections on the fan's two sides the sound
    // passes, as the unit's noise computation last gave them.
    double m_dLenRumore1 = 0, m_dLenRumore2 = 0;
    // Set once the base-frame profile heights were computed for the fan.
    qint32 m_nProfiloCalcolato = 0;
    qint32 LASTCALCLEN = -1;
    double DPINTERNE2 = 0;
    // Position of the section whose unknown pressure drop stopped the last
    // internal pressure drop sum (0: none).
    qint32 m_nPosPerditaMancante = 0;
    qint32 DISPBOCCAX = 0;
    qint32 TIPOCOSTRUTTIVO = 0;
    // -99 for a chosen model of the "AT" kind, else 0; the model text the
    // production data name for NICOTRA and GEBHARDT "AT" fans (else empty).
    qint16 CODICEAT = 0;
    QString TESTOAT;
    qint32 marca = 0;
    double POSXVENT = 50.0;
    qint32 SERIE = 0;
    qint32 NAMM1 = 2, NAMM2 = 2, NAMM3 = 0, NAMM4 = 0;
    double POSYBOCCA = 0, POSXBOCCA = 0;
    infoSerranda GIUNTO;
    infoSerranda GIUNTO_M;
    double PERDITEINTERNE = 0;
    double PERDITEFILTRI = 0;
    bool ISRIPRESA = false;
    // The outlet value taken in place of accessory 52 when the section has
    // none: -1 until the top-outlet rule of the fan page sets it.
    int VERTICALEVENT = -1;
    qint32 DPINTERNE = 0;
    qint32 PRESSAGG = 0;
    double FANRATIO = 1.8;
    qint32 SELPOS = -1;
    // The model code (DATIVENT.codice) of the fan the stored row chose: the
    // page takes the listed fan of this code when the unit is opened; empty
    // (a row of an older release) it takes the fan listed at SELPOS.
    QString CODICESALVATO;
    double TEMPERATURA = 20.0;
    qint32 ALTITUDINE = 0;
    double PORTATA = 0;
    double stautile = 150.0;
    qint32 INV = 0;
    double PRESSS = 0;
    double incrpotenza = 0;
    qint32 DIAMMAX = 20000;
    RISVENT DATIVENT;
    infoMotore DATIMOTORE;
    qint32 DOPPIO = 0;
    double PERC = 100.0;
    QString TESTOVENT;
    QStringList VENTCATALOGO;
    QList<infoVentTabella> TABVENT;
    bool CATALOGOLETTO = false;
    double ALTVENT = 0;      // fan height, mm
    double LBOCCA = 0;       // outlet width, mm
    double ABOCCA = 0;       // outlet height, mm
    double LBINATO = 0;      // width of twin fans in one casing, mm
    double PESOVENT = 0;     // fan weight without motor, kg
    double PESOPULEGGIA1 = 0, PESOPULEGGIA2 = 0;
    bool PESOCONMOTORE = false;
    qint16 TIPOPALE = 0;
    qint16 ATEX = 0;
    double PESOTOTALE = 0;
    qint32 NOEUROVENT = 0;
    // Stream and counted flags of the fan's own pressure drop.
    bool m_bFlussoPerdite = false;
    bool m_bContato = false;
    bool m_bLatoPressione = false;   // the section lies on the pressure side of a fan

    // Chosen fan's dimensions (mm) and drive.
    qint32 DIAMPORTA = 0;
    qint32 LHORZ = 0, QUOTAF = 0, Q1 = 0, LBASEMOT = 0, RAGGIOVENT = 0;
    qint32 POSALBEROX = 0, POSALBEROY = 0;
    qint32 DIAMALB1 = 0, DIAMALB2 = 0, DIAMALB3 = 0, DIAMALB4 = 0;
    qint32 QUOTAVENT1 = 0, QUOTAVENT2 = 0, QUOTAVENT5 = 0, QUOTAVENT6 = 0, QUOTAVENT8 = 0, QUOTAVENT9 = 0,
           QUOTAVENT10 = 0;
    double QUOTAVENT7 = 0, Y3VENT = 0;
    // Seven dimensions of the built-in AT range and the row they came from (-1: none).
    qint32 QUOTATAB1 = 0, QUOTATAB2 = 0, QUOTATAB3 = 0, QUOTATAB4 = 0, QUOTATAB5 = 0, QUOTATAB6 = 0, QUOTATAB7 = 0;
    qint32 INDICETAB = -1;
    // Plug fans: outlet height, its vertical offset from the fan and two clearances (mm).
    double HBOCCAPLUG = 0, OFFSETBOCCAPLUG = 0, GIOCOPLUG1 = 0, GIOCOPLUG2 = 0;
    // The fan height the plug-fan outlet step saved (0: none saved).
    double m_dAltVentSalvata = 0;
    double HPROFILO = 100.0;
    QString SIGLAPULEGGIA1, SIGLAPULEGGIA2, BUSSOLA1, BUSSOLA2, SIGLACINGHIA;
    qint16 NCINGHIE = 0;
    infoTrasmissione TRASMISSIONE;
    double POTINVERTER = 0;
    QString MODELLOINVERTER;
    bool INVERTERTABELLA = false;
    double FOPINVERTER = 0, FMAXINVERTER = 0;
    qint32 RIGAINVERTER = -1, RIGASEZIONATORE = -1, RIGAVENTILATORE = -1;
    // Width (mm) the double-wide rule last asked for this fan's branch; 0 = never asked.
    double LARGHEZZADOPPIO = 0;
    QString m_sDittaMotore;         // motor maker text
    double m_dPotenza1 = 0, m_dPotenza2 = 0, m_dPotenzaUnita = 0; // electrical powers, kW
    int m_nStatusText = 0;

    // Printed pages beyond the main one and their templates.
    qv::PrintGrid GRID1, GRID2, GRID3, GRID4;
    QString TESTO1, TESTO2, TESTO3;
    // Values of the formula parameters.
    double HPROFILO1 = 0, HPROFILO2 = 0;
    double LARGPROFBAS = 0;
    qint32 LBASEMOT2 = 0, LMINBASVENT = 0;
    bool COSTOAMMDALAMIERATI = false;
    bool ISFOROPANN = false;
    double MQISOLAMENTO = 0;
    qint32 m_nAltGiunto = 0;        // joint height
    double m_dHProlVent = 0;        // last value of HPROLVENT
    qint32 m_nLVentPF = 0;          // reset by LVENTPF
    // Pressure drops of the two outlet dampers, Pa; -1 while not computed.
    double m_dPerditaSerranda1 = -1, m_dPerditaSerranda2 = -1;
    // The maker's curve data of the chosen fan: four buffers of curve records
    // (speed, efficiency, power and one not drawn), as the maker's library writes them.
    QByteArray m_curveData[4];
    // Where the fan's pressure side begins along its module, mm (-1 not placed).
    double m_dConfinePressione = -1;

private:
    int BaseLength() { return CBaseSectGrid::GetLunghezza(); }
    CBaseSect *After(int n) const;
    CBaseSect *Before(int n) const;
    int Position0() const { return m_nPosizione - 1; }
};
