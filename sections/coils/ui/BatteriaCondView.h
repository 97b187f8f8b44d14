#pragma once
// The condensing coil page (section type 2), the first tab of the coil tab
// view: maker, geometry and construction, the inlet air, the condensing
// fluid (steam first, or a refrigerant) with its condensing temperature or
// pressure, what is to be met (a capacity, an outlet air temperature or a
// number of rows) and the coil size; the Calculate command (1045) validates
// the inputs, runs the maker's calculation (the DBM path for every maker
// without its own), stores and shows the results, flags a coil that does
// not fit the casing and asks the main window to recompute the unit.

#include "app/CTADoc.h"
#include "sections/coils/CoilResult.h"
#include "sections/coils/ui/CoilPageControls.h"
#include "sections/framework/ui/BaseView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class CBatteriaCondSect;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CBatteriaCondView : public QWidget, public CBaseView, public CDocView, public CCoilPageControls {
    Q_OBJECT
public:
    CBatteriaCondView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);
    ~CBatteriaCondView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    void UpdateData(bool save) override;
    // true: controls to section; false: section to controls (then the
    // results display and the fit check).
    void DoDataExchange(bool save);

    // ---- lists ------------------------------------------------------------
    void FillMakerList();
    void FillLists();
    void FillGeometryLists();

    // ---- the makers' set-ups and tube-and-fin lists (BatteriaCondMakers.cpp)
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
    // 3S (OwnMakerRefrigerantLists.cpp): its lists, and its coil stored in
    // the section (false when it gave none, its reason on label 1046).
    void Fill3SLists();
    void Fill3STubesFins();
    bool Calc3S();

    // ---- handlers -----------------------------------------------------------
    void OnSelChangeMaker();
    void OnSelChangeGeometry();
    void OnSelChangeFin();
    void OnSelChangeFluid();
    void OnSelChangeSelectionType();
    void OnTemperatureChanged();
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
    void ShowMakerMessage(int code);
    void ShowResults();
    void OnCalculate();
    void FillDbmInput(double *input);

    // The coil calculation the DBM path runs on a filled input block; by
    // default the coil library's refrigerant entry. False with the result
    // block untouched when no calculation could run (its reason in *why).
    using DbmCalculation = std::function<bool(const double *input, COILMULTIRESULT &result, QString *why)>;
    static DbmCalculation s_dbmCalculation;

    // The view's calculation flag: 1 only while a calculation's results
    // are being shown and checked.
    int m_calcolo = 0;
    // The fit refusal of the current calculation was told (once per Calculate).
    bool m_fitTold = false;
    // The geometries of the last DBM path, in the order run, and their prices.
    QList<int> m_geometrieCandidate;
    QList<double> m_prezziCandidati;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The page's own show(id, visible), not the widget's.
    using CCoilPageControls::show;
    CBatteriaCondSect *coil() const;
    COffer *unit() const;
    bool loading() const;
    bool steam() const;
    void setText(int id, const QString &text);
    void message(const QString &text);
    void recalcUnit();
    void updateFanViews();
    bool typeLimits(double &tmin, double &tmax) const;
    void fitCheck();
    // The first tube of the list whose wall is thicker than mm: TipoTubo
    // its position + 1, or 0 when none is.
    void selectTubeThicker(double mm);
    double tubeWall() const;
    // After a result: the outlet limit, the section kind's range, the unit
    // recomputed.
    void finishingSteps(double limit);
    bool runDbm(const double *input, COILMULTIRESULT &result);
    void storeDbmResult(const COILMULTIRESULT &r);
    void dbmPath();
    void makerPath();
    // Lists the makers' set-ups share; the section's choices the maker's
    // lists lack taken to their defaults.
    void fillMakerCommon(std::initializer_list<int> humidity, std::initializer_list<std::pair<const char *, int>> fluids,
                         const QList<int> &frames, int frame);
    void settleChoices();

    QPointer<CCTADoc> m_pDoc;
    int m_inletMode = 0;                               // how the inlet air was last taken from the unit
    bool m_prepared = false;                           // the chained preparation ran
};
