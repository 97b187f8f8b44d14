#pragma once
// The direct-expansion coil page (section type 1), the first tab of the coil
// tab view: maker, geometry and construction, the inlet air, the refrigerant
// with its evaporating and condensing temperatures, superheat and
// subcooling, what is to be met (a capacity, an outlet air temperature or a
// number of rows), a droplet separator and the coil size; the Calculate
// command (1045) tries the unit's coil geometries or the page's own, runs
// the maker's calculation (the DBM pass for every maker without its own) and
// shows the results. The page keeps no copy of its section.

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

class CBatteriaEvapSect;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CBatteriaEvapView : public QWidget, public CBaseView, public CDocView, public CCoilPageControls {
    Q_OBJECT
public:
    CBatteriaEvapView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);
    ~CBatteriaEvapView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    // While the unit loads its sections the page is made before its section
    // is read: the lists of the section's maker are built again first.
    void UpdateData(bool save) override;
    // true: controls to section; false: section to controls (then the
    // results display and the fit check).
    void DoDataExchange(bool save);

    // ---- lists ------------------------------------------------------------
    void FillMakerList();
    void FillLists();
    void FillGeometryLists();
    void FillSeparatorList();

    // ---- the makers' set-ups and tube-and-fin lists (BatteriaEvapMakers.cpp)
    void FillHidriaLists();
    void FillHidriaTubesFins();
    void FillTpsLists();
    void FillTpsTubesFins();
    void FillFacoLists();
    void FillFacoTubesFins();
    void FillHcCoilsLists();
    void FillHcCoilsTubesFins();
    // The makers of the coil makers' library on this page: true when the
    // section holds the new result.
    bool CalcHidria(double *input, COILMULTIRESULT &output);
    bool CalcTpsImp(double *input, COILMULTIRESULT &output);
    bool CalcFaco(double *input, COILMULTIRESULT &output);
    bool CalcHcCoils(double *input, COILMULTIRESULT &output);
    // KFL (CalcKflEvaporator.cpp).
    void FillKflLists();
    void FillKflTubesFins();
    bool CalcKfl(double *input, COILMULTIRESULT &output);
    // 3S and ROEN EST (OwnMakerRefrigerantLists.cpp, CalcRoenEstEvaporator.cpp).
    void Fill3SLists();
    void Fill3STubesFins();
    void FillRoenEstLists();
    // The 3S library's coil stored in the section; false when it gave none
    // (its reason on label 1046).
    bool Calc3S();
    // The ROEN EST pass for one geometry: 0 a result stored, 1 none, 2 the
    // inputs refused during a walk, 3 the coil has no price (the pass ends).
    int CalcRoenEstEvap(double firstRequested);
    // ROEN EST's fin-pitch code (1-based position in its list; 6 when absent).
    static int RoenEstPitchCode(double pitch);
    // ROEN EST's refrigerant code of a fluid of the page.
    static int RoenEstRefrigerantCode(int fluid);

    // ---- handlers -----------------------------------------------------------
    void OnSelChangeMaker();
    void OnSelChangeGeometry();
    void OnSelChangeFin();
    void OnSelChangeRefrigerant();
    void OnSelChangeSeparator();
    void OnSelChangeSelectionType();
    void OnInputChanged();
    void OnAirFlowChanged();
    void OnProvisionOnly();
    void OnOverallDimensions();
    void OnInletFromUnit();
    void UpdateConnectionControls();
    void ShowGeometryControls();
    void ShowDimensionEdits();

    // ---- Calculate ------------------------------------------------------------
    bool ValidateInput();
    void ShowMakerMessage(int code, int kind);
    void ShowResults();
    void CheckSeparatorVelocity();
    void OnCalculate();
    void FillDbmInput(double *input);

    // One coil geometry of the unit ([SEZIONE BATTERIA]) or the page's own
    // kept aside while the unit's geometries are tried.
    struct infoGeometria {
        int geometria = 0, tubo = 0, aletta = 0;
        double passo = 0.0, ranghi = 0.0;
        int circuitiGas = 0, materialeCollettori = 0;
        qint16 altezza = 0, base = 0;
        int tipoPotenza = 0, circuiti = 0;
        double peso = 0.0;
    };
    // 0: the page into the record; 1: the record into the page.
    void ExchangeGeometry(int direction, infoGeometria &row);

    // The coil calculation the DBM pass runs on a filled input block; by
    // default the coil library's refrigerant entry. False with the result
    // block untouched when no calculation could run (its reason in *why).
    using DbmCalculation = std::function<bool(const double *input, COILMULTIRESULT &result, QString *why)>;
    static DbmCalculation s_dbmCalculation;
    static bool LibraryDbmCalculation(const double *input, COILMULTIRESULT &result, QString *why);

    // The view's calculation flag and note flag.
    int m_calcolo = 0;
    // The fit refusal of the current calculation was told (once per Calculate).
    bool m_fitTold = false;
    bool m_nota = false;
    // While non-zero the refresh message does not refresh the controls.
    int m_noRefresh = 0;
    // The prices of the candidate geometries of the last automatic DBM
    // pass, in the order tried (2, 1, 94).
    QList<double> m_prezziCandidati;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The page's own show(id, visible), not the widget's.
    using CCoilPageControls::show;
    CBatteriaEvapSect *coil() const;
    COffer *unit() const;
    bool loading() const;
    void setText(int id, const QString &text);
    void message(const QString &text);
    // lParam RECALCUNIT_FIGURES_ONLY: the figures refreshed, nothing changed.
    void recalcUnit(int wParam = 0, qintptr lParam = 0);
    bool typeLimits(double &tmin, double &tmax) const;
    void fitCheck();
    // The DBM pass: 1 a result stored, 0 no coil for a row of the unit's
    // geometries, -1 Calculate ends (a refusal or no coil).
    int dbmPass(bool walk);
    void storeDbmResult(const COILMULTIRESULT &r, const double *input);
    void tubeThicknessNote(double requested, double used);
    bool runDbm(const double *input, COILMULTIRESULT &result);
    void finishingSteps();
    // A refused or failed calculation: no result stays in the section or on the page.
    void clearResults();
    // The pass of a maker with its own routine: 1 a result stored, 0 none
    // (or refused), -1 Calculate ends.
    int routinePass(bool walk);
    // The ROEN EST pass: 1 a result stored, 0 none, 2 the coil has no
    // price (a walk ends as after an accepted row).
    int roenEstPass(double firstRequested);
    // Lists the makers' set-ups share (selection type, specified kind,
    // humidity kinds), their choices settled.
    void fillMakerCommon(std::initializer_list<int> humidity);
    void settleChoices();
    void fillDbmLists();

    // While the unit's geometries are tried: what the user asked (kind of
    // the quantity, 1-4) and the weight of the row being tried.
    bool m_inWalk = false;
    int m_walkKind = 0;
    double m_walkWeight = 0.0;

    QPointer<CCTADoc> m_pDoc;
    int m_separatoreIniziale = 0;                      // the separator when Calculate started
};

namespace qv {
// A direct-expansion or condensing coil whose page exists, calculated, and
// whose air upstream changed since its rating is calculated again on that
// air by its page; other sections are left alone. False when nothing
// changed.
bool FollowUpstreamRefrigerantAir(CBaseSect *section);
} // namespace qv
