#pragma once
// The water coil page (cooling 3, heating 4): maker, geometry, tube, fin, fin
// pitch and frame, the air and water conditions, what is fixed on the air
// side, the Calculate command with its maker dispatch and the results of the
// chosen coil. The page keeps no copy of its section: the data exchange runs
// both ways around every change.

#include "app/CTADoc.h"
#include "sections/coils/CoilResult.h"
#include "sections/coils/ui/CoilPageControls.h"
#include "sections/framework/ui/BaseView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class CBatteriaSect;
namespace qv {
class CoilMakerLibrary;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QCheckBox;

class CBatteriaBaseView : public QWidget, public CBaseView, public CDocView, public CCoilPageControls {
    Q_OBJECT
public:
    using QWidget::show;
    CBatteriaBaseView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);
    ~CBatteriaBaseView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    // The page is made before its section is read from the offer: while the
    // unit loads its sections, the lists are built again for the section just
    // read (a stored geometry the maker does not list becomes its first one)
    // before the controls take the section's values.
    void UpdateData(bool save) override;
    // true: controls to section; false: section to controls.
    void DoDataExchange(bool save);
    void InitControls();
    void FillCatalogueLists();
    bool CheckInputs();
    void OnCalculate();
    void ShowResults();
    // The coil's finned block with its frame against the casing's inner
    // section at its place: empty when it fits, else why it does not (the
    // sizes named). The headers stand outside the block on the connection
    // side and pass through the casing's side panel, so they do not count.
    QString Overhang() const;
    void OnInputChanged();
    void OnSelchangeAirMode();
    void OnSelchangeCircuitMode();
    void OnGeometryChanged();
    // Calculate when a document hint asks for it: a coil library that cannot
    // be loaded leaves the coil as it was without a message.
    void CalculateFromHint();
    // A coil just loaded: its results are not stored, so the stored coil
    // (its rows and geometry) is rated again from its stored inputs, quietly;
    // its request stays as it was. A coil without rows stays not calculated.
    void RecalculateStoredCoil();
    // A calculated coil that follows the air of the sections before it and
    // finds that air changed since its rating: the chosen coil (its rows,
    // circuits and geometry) is rated again on the new air, quietly. A coil
    // the new air cannot rate as it is stays not calculated, without
    // results. False when nothing changed.
    bool FollowUpstreamAir();
    // The coil rated on its air as it is, with the rows and circuits given
    // (the calculation's mode and request put back after it).
    void RateTheSameCoil(qint16 rows, qint16 circuits);
    // The check of the chosen coil at the unit's check conditions; its
    // outlet air goes to the unit's winter pair (true) or summer pair
    // (false). False when no check result was reached.
    bool CalcVerifica(bool winterPair);
    // The check tabs of this coil load its check members again.
    void reloadCheckTabs();
    // A calculation without result: the coil keeps no figures (Ranghi -1).
    void clearResult();
    // Calculate itself (OnCalculate adds the fit refusal's message).
    void calculate();
    // Says why (unless a hint runs the calculation), clears the result and
    // tells the unit.
    void failed(const QString &why, int code);
    static QString failureText(const QString &why, int code);
    // An input check's refusal: kept as the calculation's reason; false.
    bool refuse(const QString &why, int code);
    void BuildDbmInputLibrary(double *record);
    // The caption of a numeric edit as the page shows it, and its unit.
    QString FieldName(int editId) const;
    QString FieldUnit(int editId) const;
    void BuildDbmInputTable(double *record);

    // ---- the makers of the coil makers' library (BatteriaMakerCalc.cpp) ---
    // HIDRIA (5), TPS-IMP (6), FACO (7), HCCOILS (9): the section's coil
    // calculated with the input and output records; true when the section
    // holds the new result. A maker whose library is missing says so and
    // gives false.
    bool CalcHidria(double *input, COILMULTIRESULT &output);
    bool CalcTpsImp(double *input, COILMULTIRESULT &output);
    bool CalcFaco(double *input, COILMULTIRESULT &output);
    bool CalcHcCoils(double *input, COILMULTIRESULT &output);
    // The finned length L and height H of one coil and its air flow Q (m³/h)
    // the makers are given; NBatt set. prepare: the section completes the
    // record (never, for one coil only, or for one coil and two).
    enum class Prepare { Never, OneCoil, Always };
    struct MakerSize {
        double L = 0.0, H = 0.0, Q = 0.0;
    };
    MakerSize CommonSize(double *input, Prepare prepare);

    // ---- makers with libraries or programs of their own ----------------
    struct GeometryRow;
    // 3S (Calc3S.cpp): the packed input record of the section and the page,
    // the library's answer read into the section (price 0 or less: no coil).
    bool Calc3S(double *input, COILMULTIRESULT &output);
    void Build3SInput(unsigned char *record);
    bool Parse3SResult(unsigned char *output);
    // Relative humidity (%) of air at t °C holding gramsPerKg of water.
    static double RelHumidityFromRatio(double gramsPerKg, double t);
    // KFL (CalcKfl.cpp): the record of KFL's codes, the exchange with the
    // KFL program, the answer derated by the geometry row's coefficients.
    bool CalcKfl(double *input, COILMULTIRESULT &output);
    // ROEN EST (CalcRoenEst.cpp): 0 a coil, 1 no coil, 2 glycol out of
    // range during a walk, 3 the coil has no price.
    short CalcRoenEst(const GeometryRow &row, double required);
    // ROEN EST's fin-pitch position (1-16; 6 for a pitch not listed).
    static int RoenEstPitchPosition(double pitch);
    // INTERSAM (CalcIntersam.cpp): false when no circuit count is possible.
    bool CalcIntersam();
    // INTERSAM's connection text of a header size in inches (with the inch
    // sign; empty below ¾), and its rows from the rows each fin pitch needs
    // (2.1, 2.5, 3.2 mm; another pitch keeps rows).
    static QString IntersamHeaderText(double inches);
    static int IntersamRows(double pitch, const double (&needed)[3], int rows);
    // Their lists (OwnMakerLists.cpp).
    void FillLists3S();
    void FillListsKfl();
    void SetupMaker3S();
    void SetupMakerKfl();
    void SetupMakerRoenEst();
    void SetupMakerIntersam();
    // The header size the last INTERSAM calculation read (inches).
    double m_dIntersamHeader = 0.0;
    // ROEN EST's note flag of the last calculation.
    bool m_bNotaRoenEst = false;

    // ---- the maker list and the makers' lists (BatteriaMakerLists.cpp) ----
    // The maker combo from the enable flags of COSTRUTTORI and the unit's series.
    void FillMakerList();
    // Its makers (name, maker id), and the maker a coil of maker takes when
    // the list is filled.
    static std::vector<std::pair<const char *, int>> MakerList(const COffer *u);
    static int ListedMaker(int maker, const COffer *u);
    void FillListsHidria();
    void FillListsTpsImp();
    void FillListsFaco();
    void FillListsHcCoils();
    void SetupMakerHidria();
    void SetupMakerTpsImp();
    void SetupMakerFaco();
    void SetupMakerHcCoils();
    // HCCOILS: the header size combo 1021 shown, on DIMCOLL, while the rows are fixed.
    void UpdateConnectionCombo();
    // A change of maker: the lists of the new maker, then Calculate.
    void OnMakerChanged();

    // ---- the page's small commands (BatteriaBaseCommands.cpp) ----------
    // The makers' rules that keep fin, fin pitch and tube consistent; then
    // the common change handler.
    void OnFinChanged();
    // The rules alone, as Calculate runs them (the result is not cleared).
    void ApplyFinRules();
    // Droplet separator 1161: the coil is to be recalculated for the
    // separators the calculation sizes (40-42).
    void OnSeparatorChanged();
    // "C° / %" (1050): the inlet air from the unit's treatment calculation.
    void OnInletFromTreatments();
    // The inlet air from the unit's treatments and the sections upstream
    // (button "C° / %" and the first step of Calculate); false when the unit
    // calculates no treatments or its air is out of range.
    bool takeInletFromTreatments(bool *winterCheck = nullptr);
    // "Solo predisposizione" (1465): no coil price, caption 1154 says so.
    void OnPrepareOnly();
    // "Best coil" (1666), overall dimensions (1466), thermostat (1467).
    void OnBestCoil();
    void OnOverallDimensions();
    void OnThermostat();
    // Air-flow edit 1468: a number in the unit's air-flow unit into PORT.
    void OnAirFlowEdited();
    // The width/height edits as the overall-dimension flag says (option
    // MODDIMMAC 1): 1081/1266 for the coil's own, 1082/1269 computed.
    void ShowDimensionEdits();
    // The air the unit's treatments and the sections upstream bring to the
    // coil taken as its inlet (and a cooling coil's check inlet where no
    // section of kind 15 stands two places before it), on the section
    // alone; readFields: the page's fields read back where the page reads
    // them. The page then shows the new inlet (and its check tab reloads
    // when the check inlet was taken).
    enum class InletTaken { None, OutOfRange, Taken, WithWinterCheck };
    static InletTaken TakeInletAlone(CBatteriaSect &s, const std::function<void()> &readFields);
    // The separators of the installation into 1161: the list's rows, the
    // first "none" (id 0), then each separator with its pressure-drop code,
    // print text and depth.
    struct SeparatorRow {
        int id, text, dpCode, printText;
        double depth;
    };
    static std::vector<SeparatorRow> SeparatorRows();
    void FillSeparatorList();
    // The notes of the last calculation appended to caption label 1152:
    // the coil warning (text 1000000 + code) and ROEN EST's note.
    void AppendResultNotes();
    // A page built after its coil was rated without it (by its stand-in):
    // the note that rating's coil warning gives, as the rating's own page
    // shows it.
    void ShowNotesOfRating();
    // The hidden maker test: Calculate a hundred times on outlet
    // temperatures 15-24 °C.
    void OnRandomTest();

    // ---- the page's work on its section alone -------------------------
    // The DBM rule of ApplyFinRules: the thicker fin of the same kind for
    // the geometry g and the pitch, tube and fin positions in their lists.
    static bool DbmNeedsThickerFin(int g, int pitch, int tube, int fin);
    // The section checks of CheckInputs after the fields are read (message:
    // a refusal said; refuse: a refusal kept as the calculation's reason).
    // tubeChanged: the check gave the coil the tube its liquid needs.
    static bool CheckSectionInputs(CBatteriaSect &s, const COffer *u, const std::function<void(const QString &)> &message,
                                   const std::function<bool(const QString &, int)> &refuse, bool &tubeChanged);
    // The DBM library's input record of the section's coil.
    static void DbmLibraryInput(const CBatteriaSect &s, double *in);
    // One DBM rating of the record in (the library's, or the table's): with
    // the rows fixed and the circuits automatic, the circuit search; the
    // stored coil's own circuits when storedCircuits is set. The library's
    // answers of one calculation are kept in rated. Non-zero: a result.
    struct DbmRated {
        std::array<double, 100> input;
        int ok;
        COILMULTIRESULT result;
    };
    static int DbmRun(CBatteriaSect &s, std::array<double, 100> &in, bool table, qv::CoilMakerLibrary *lib,
                      int storedCircuits, std::vector<DbmRated> &rated, COILMULTIRESULT &out);
    static bool DbmAccepted(int ok, const COILMULTIRESULT &result);
    // The DBM answer into the section; warning: the answer's coil warning.
    static void DbmTakeResult(CBatteriaSect &s, const COffer *u, const COILMULTIRESULT &out, bool table, int &warning);
    // Why the coil's finned block does not fit its place (Overhang).
    static QString OverhangOf(CBatteriaSect *s, const COffer *u);
    // Whether the page, as the unit loads, rates the section's stored coil
    // by the DBM library from the section's own values alone: DBM listed
    // and chosen, the library (not the table), no automatic geometry or coil
    // of the unit's own geometries, a heating or cooling coil, every choice one the page's lists hold and every figure one its
    // fields keep as it is. A coil the page would rate otherwise needs the
    // page.
    static bool RatesStoredCoilAlone(const CBatteriaSect &s, const COffer *u);
    // Whether the page's lists and fields keep the section's choices and
    // figures as they are (a DBM heating or cooling coil); ExchangeAlone: what reading
    // them back (DoDataExchange(true)) then gives the section.
    static bool KeepsInputsAlone(const CBatteriaSect &s, const COffer *u);
    static void ExchangeAlone(CBatteriaSect &s, const COffer *u);
    // What showing the section's values does to it (DoDataExchange(false)),
    // and while the unit loads what building the lists again does
    // (UpdateData(false)).
    static void ShowAlone(CBatteriaSect &s, COffer *u, bool loading, bool fresh);
    // RecalculateStoredCoil on the section alone (RatesStoredCoilAlone
    // holds); doc: the fans told of the coil's new drop.
    static void RecalculateStoredCoilAlone(CBatteriaSect &s, COffer *u, CCTADoc *doc);
    // The unit-changed hint (4) on the section alone, as OnUpdate does it
    // (the stored coil rated again when the unit loads with its coils to be
    // recalculated: RatesStoredCoilAlone holds). False, nothing done, when
    // the hint asks what only the page does (the caller builds it).
    static bool RefreshAlone(CBatteriaSect &s, COffer *u, CCTADoc *doc);

    // One coil geometry of the unit ([SEZIONE BATTERIA]) or the page's own
    // request kept aside while the unit's geometries are tried.
    struct GeometryRow {
        int GEOMETRIA = 0;
        short MATTUBI = 0, MATALETTA = 0;
        double PASSOALETTE = 0.0, RANGHI = 0.0;
        int CIRCUITI = 0, MATCOLLETTORI = 0;
        short ALTEZZA = 0, BASE = 0;
        short modoAria = 0, tipoCircuiti = 0;
        double PESO = 0.0;
        short TUBISALTATI = 0;
        int HEADERDIAM = 0;
        double COEFF[5] = {};
        double F1 = 0, F2 = 0, ASECCO = 0, BSECCO = 0, CSECCO = 0, DSECCO = 0;
        double AUMIDO = 0, BUMIDO = 0, CUMIDO = 0, DUMIDO = 0;
        double ASECCOHC = 0, BSECCOHC = 0, CSECCOHC = 0, DSECCOHC = 0;
        QString SIGLA;
        int PREZZO = 0;
    };
    // apply: the row into the section and the page; else the row from them.
    void ExchangeGeometryRow(bool apply, GeometryRow &row);
    // The section's part of it: the request a row is made of, and a row
    // (its geometry, tube, fin, pitch, rows, circuits, face, header and
    // margin) given to the section.
    static GeometryRow GeometryRowOf(const CBatteriaSect &s);
    static void ApplyGeometryRow(CBatteriaSect &s, const GeometryRow &row);
    // The unit's coil geometries that fit the page's request, in ascending
    // rows; found is set when the unit has geometries of this coil kind.
    QList<GeometryRow> ReadUnitGeometries(bool &unitHasGeometries);
    // The same rows read for a coil kind, with its rows fixed or not.
    static QList<GeometryRow> UnitGeometries(int type, bool rowsFixed, double rows, const COffer &u,
                                             bool &unitHasGeometries);

    // Whether a computed row meets the request that was fixed on the air
    // side (mode 0 kcal/h, 1 kW, 2 outlet air, 3 rows), values rounded to
    // two decimals half away from zero.
    static bool MeetsRequest(int mode, double required, int tipoCalcolo, double potenza, double tgout);

    bool m_bFreshResult = false;
    bool m_bIterGeometrie = false;
    GeometryRow m_RigaGeometria;
    GeometryRow m_GeometriaSalvata;
    // Warning code of the last calculation.
    static int s_codiceAvvisoBatteria;

protected:
    // The page gets the unit-changed hint each time it is shown.
    void showEvent(QShowEvent *event) override;
    // Enter moves to the next control instead of pressing a button.
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    // show(id, visible) of a control beside the widget's own show().
    using CCoilPageControls::show;
    CBatteriaSect *coil() const;
    COffer *unit() const;
    int makerFlag(int k) const;
    // The set-up lists the makers share, their calculation-mode list, the
    // caption label 1152 showing a maker's message.
    void fillCommonMakerLists(std::initializer_list<int> humidity, std::initializer_list<std::pair<int, int>> glycol);
    void fillCalculationMode();
    void showMakerNote(const QString &text);
    // A note appended to the caption label 1152, in the notes' colour.
    void appendNote(const QString &note);
    void selectPitchNumber(double pitch);
    // Selects data in a combo; a value the list lacks takes the item at fallback.
    void selectOr(int comboId, int data, int fallback);
    bool makerNotAvailable();
    // One pass of a maker other than DBM: its input checks, its routine, the
    // result shown or the coil marked as not selectable.
    bool makerPass(int maker);
    // The passes of the makers with their own libraries; true when a walk
    // over the unit's geometries ends with this row.
    void pass3S();
    bool passKfl();
    bool dbmBranch(bool quiet = false);
    void recalcUnit();
    void message(const QString &text);
    bool typeLimits(double &tmin, double &tmax) const;
    // The unit's air-flow unit: its label, a flow (m³/h) in it and back.
    QString flowUnitLabel() const;
    double flowShown(double port) const;
    double flowToBase(double shown) const;

    struct SavedResult;
    QPointer<CCTADoc> m_pDoc;
    bool m_loading = false;
    bool m_bHintCalc = false;                          // Calculate runs for a document hint
    int m_calcDepth = 0;                               // Calculate running (nested runs counted)
    int m_lastFailure = 0;                             // the last library refusal of this Calculate
    QString m_lastFailureWhy;                          // and why
    bool m_bQuiet = false;                             // no message boxes (a unit being loaded)
    int m_nStoredCircuits = 0;                         // a stored coil rated with its own circuits
    // The unit's coil geometries last read (the machines database is read
    // only): read again when the request that selects them changes.
    struct GeometryCache {
        QString key;
        QList<GeometryRow> rows;
        bool unitHasGeometries = false;
    } m_geometryCache;
};

namespace qv {
// The air reaching the coils in each season (the unit's TempIngressoEst,
// UmIngressoEst, TempIngressoInv, UmIngressoInv), as qv::UpdateCoilInletAir
// gives it. False, nothing changed, when a value is out of range.
bool MixCoilInletAir(COffer &u);
// The page view of a water coil (types 3 and 4): a tab view whose first tab
// is the coil page, labelled by the coil's kind.
QWidget *CreateBatteriaTabView(CBaseSect *section, QWidget *parent);
// A water coil whose page exists follows the air upstream (see
// CBatteriaBaseView::FollowUpstreamAir); other sections are left alone.
bool FollowUpstreamAir(CBaseSect *section);
} // namespace qv
