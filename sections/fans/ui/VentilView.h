#pragma once
// CVentilView: the fan selection page of a fan section. It shows the duty
// point, the maker, series, fan type and motor type, the section's accessory
// grid and one result row per candidate fan. Compute asks the maker's
// selection for candidates; choosing a row applies that fan to the section
// with its motor, belt drive, dimensions and price.

#include "sections/fans/VentMandata.h"
#include "sections/framework/ui/BaseGrid.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QSqlQuery;
class QSqlRecord;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class CVentilView : public CBaseGrid {
    Q_OBJECT
public:
    // Result-grid columns (1-based as the rows are; column 0 is the row header).
    enum Column {
        ColMark = 1, ColDescr = 2, ColPower = 3, ColSpeed = 4, ColSound1 = 5, ColSound2 = 6, ColEff = 7,
        ColIndex = 8, ColPd = 9, ColDim1 = 10, ColDim2 = 11, ColDim4 = 12, ColDim5 = 13, ColDim3 = 14, ColExtra = 31, ColMotor = 32, ColVel = 33, ColPrice = 34, ColSfp = 35,
        ColFans = 36, ColErp = 37, ColumnCount = 38
    };

    CVentilView(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);
    ~CVentilView() override;

    void OnInitialUpdate() override;
    void DoDataExchange(bool save) override;
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    int OnSectionGridChanged(int row, int value) override;

    // A page made before it is shown (app/FanStandIn.cpp) answers the
    // unit's hints, selects and keeps its list as the page does, but lays
    // its accessory grid's rows out only when it becomes the shown page:
    // until then the grid's choices are kept and applied without their
    // editors. Called before OnInitialUpdate.
    void LayOutGridWhenShown() { m_bGridDeferred = true; }
    // The accessory grid's rows laid out as they stand (choices and the
    // rows disabled), once the page is to be shown; nothing on a page
    // whose grid is laid out.
    void LayOutGrid();
    bool GridLaidOut() const { return !m_bGridDeferred; }

    // Compute: candidates of the section's maker into the result grid.
    void OnCalcola();
    bool FillResultGrid();
    void ClearResults();
    // Applies candidate `index` (shown on result row `row`) to the section.
    int OnFanData(int index, int row);
    // The applied fan's dimensions by its maker: from the candidate, its model
    // code and the built-in tables (row: the result row chosen).
    void ApplyFanDimensions(int row);
    // Whether a ZIEHL ABEGG fan takes its base from the fan table by its motor.
    bool ZiehlBaseFromTable() const;
    // The motor of a GEBHARDT plug fan: the fan table's power for its code.
    void SelectGebhardtMotor();
    // A result row chooses it.
    void ChooseRow(int row);
    // The user's click on a result row: the chosen row clicked again keeps
    // the fan as it is; another row is chosen.
    void OnRowClicked(int row);
    // The list row (1-based) of the candidate of that model code; -1: none.
    int RowOfModel(const QString &model) const;

    // Maker routines: append candidates; false ends the computation.
    bool SelectFerrari();
    // The makers' selections run through their libraries in the
    // installation folder; one that cannot be used says so and keeps the
    // stored fan.
    bool SelectGebhardt(int priceTest);
    bool SelectComefri(int priceTest);
    bool SearchZiehl(const QString &firstCatalogueCode);
    // Completes a ZIEHL ABEGG candidate from the library's entry (`answer`;
    // empty: asked of the library by article or by index); false when the
    // entry is not valid.
    bool SelectZiehl(RISVENT &record, int index, const QString &article, QString answer);
    // The request text of a ZIEHL ABEGG search (the account of the
    // installation in it: never shown or logged).
    QString ZiehlSearchRequest(const QString &article, int series);
    bool SelectNicotra();
    // Turns the first `count` records of the NICOTRA result buffer into candidates.
    void AddNicotraResults(int count);
    bool SelectEbmPapst();
    // A single EBMPAPST fan from the built-in curves of the unit or of its
    // size (COEFFVOLT); the library selects when those cannot be read.
    bool SelectEbmSingle();
    // The single fan from the COEFFVOLT rows of the unit's size (voltage
    // order): the control voltage and power at the duty, interpolated between
    // the rows around it, and the noise of DATIACUSTICI. False without a row
    // or when no row reaches the pressure (with its message).
    bool SelectEbmCurves(QSqlQuery &rows);
    // The single fan from the unit's own EC fan curves (its coefficient list
    // with speed steps and power terms): the first step whose pressure reaches
    // the duty gives the control voltage, power and noise. False (no message)
    // when no step reaches it. `handled` is false when the unit has no such
    // list, so the size's curves are asked instead.
    bool SelectEbmSteps(bool &handled);
    // The noise of a built-in fan of the unit's model: the value of the first
    // RUMOROSITA row of the data type and speed step at or above the
    // pressure (Pa); 0 when there is none.
    double CalcNoiseData(int dataType, int step, double pressure) const;
    // The COMEFRI library's dimensions and base price of a candidate into its
    // result row's cells (columns 10 to 29); false, with the library's error
    // shown, when the library has no dimensions for the model.
    bool ComefriDimensions(const RISVENT &c, std::array<QString, ColumnCount> &cells);
    // Fills a candidate's motor fields from the EBMPAPST motor reply (five
    // values: supply range, motor W, rated current, highest speed, type).
    static void ReadEbmMotorReply(const QStringList &values, RISVENT &r);
    bool SelectPunker();
    // A PUNKER fan's wheel diameter from its name: the digits after its
    // first blank (four at most).
    static int PunkerDiameter(const QString &name);
    // GEBHARDT: the wheel diameter of a plug fan's size code (0: not a size
    // of the table); the fan-table code of a plug fan's second description
    // and model description; the result text of the service as candidates
    // (30 at most per text).
    static int GebhardtPlugDiameter(int sizeCode);
    static QString GebhardtTableCode(const QString &second, const QString &model, bool efficiency517);
    void ReadGebhardtResults(QString text);
    // Asks the GEBHARDT service once more for exactly the chosen fan with its
    // polynomials on, so that the service holds that fan's curves; false when
    // the service does not run or finds nothing.
    bool GebhardtGraphRequest();
    // Stores the speed curves of the chosen ZIEHL ABEGG fan in the section's
    // curve data (nothing when the library does not give them).
    void StoreZiehlCurves();
    // COMEFRI: the library's candidate record (1240 bytes) as a candidate,
    // and a candidate as such a record for the library's check.
    static void ComefriRecordToCandidate(const unsigned char *record, RISVENT &r);
    static QByteArray ComefriCandidateRecord(const RISVENT &r);
    // Whether a COMEFRI record of a construction (accessory 51) and series
    // is listed; `previousSize` is the wheel size of the last kept record of
    // construction 147 (consecutive records of one size are kept only with
    // `keepSameSize`).
    static bool KeepsComefriRecord(int construction, int series, const RISVENT &r, bool keepSameSize,
                                   int &previousSize);
    // The 2015 efficiency verdict of a COMEFRI fan with the section's motor
    // into its regulation year; with `refresh` also into the chosen row.
    void CheckComefriMotor(RISVENT &fan, bool refresh);
    // The weight (kg) of a COMEFRI fan without its motor from the maker's
    // fan data file of its series, by the motor's frame; 0 when not found.
    static double ComefriFanWeight(const QString &model, const QString &motorCode);

    // The price test (registry Options/KEYTESTPRICEFAN 1): the fan test of
    // the current maker, or after No the motor test of the current motor
    // make; false when both were declined.
    bool RunFanPriceTest();
    bool RunMotorPriceTest();
    // The codes the price list lacks.
    static QStringList MissingPriceCodes(const QStringList &codes);

    // Motor selection for the applied fan.
    void SelectMotor(bool flag);
    // The motor of a PUNKER fan: the first motor of its pole band between
    // the smallest and the largest motor of its table rows.
    void SelectPunkerMotor(int make);
    // The motor of a COMEFRI plug fan: among the motors the maker allows
    // for it, the motor table's of the fan's pole band.
    void SelectComefriMotor(int make);
    // A motor of the motor table's row with its slide rails (`slide` false
    // when its slide row is missing).
    static infoMotore MotorOfRow(const QSqlRecord &row, int make, bool &slide);
    void OnMotorTypeChanged();
    void OnMakerChanged();
    void OnSeriesChanged();
    void OnFanTypeChanged();
    // Selection change of the fan wall combo: the number of fans in the wall.
    void OnFanWallChanged();
    // "Inverti ventilatore" clicked: refused where the unit forbids inverted fans.
    void OnInvertFan();
    int GetMotorMake();
    int GetPoleCode(int speed, int make, int *nominal = nullptr);
    bool CheckPoliMotore(int poleCode, int make);
    bool FindInverter(bool use, int type);
    void ResetFanType();
    // Enables or disables the outlet-side accessories (outlet joint 56,
    // outlet grille 249, first-opening damper 247) by the fan's place in the
    // unit and the way it is turned. statesOnly: only the enabled states
    // (a page shown again, a reopened unit), the fan chosen stays chosen.
    void UpdateOutletAccessories(bool statesOnly = false);
    // Writes the chosen motor's power and the fan-and-motor price into the
    // chosen row of the result grid.
    void RefreshMotorColumns();
    // The graph button: the chosen fan's performance graph in its window.
    void OnGraph();
    bool RefreshFanGraphData();
    // A ZIEHL ABEGG model the library draws no graph of (RE, and RH..V of
    // series 2 with TIPOFANRHV).
    bool HasNoGraph() const;
    // "Grafico del ventilatore" enabled, or greyed with its reason.
    void UpdateGraphButton();
    // The short form of the page for units that ask for it: duty point and
    // the result's power, sound and efficiency only.
    void ApplySimplifiedLayout();
    bool IsSimplified() const { return m_bSemplificato; }
    QPushButton *GraphButton() const { return m_graph; }

    // Required motor power for a shaft power and a margin (%), kW.
    static double RequiredMotorPower(double absorbedKw, double marginPercent)
    {
        return (1.0 + marginPercent / 100.0) * absorbedKw;
    }
    // Reads the motors of a make from MOTORI: per pole text the smallest
    // active motor of at least `power` kW, in pole order. Empty when none fits.
    static QList<infoMotore> ReadMotors(int make, double power);

    CVentMandata *Section() const { return m_pVent; }
    QTableWidget *Results() const { return m_results; }
    QPushButton *ComputeButton() const { return m_compute; }
    QComboBox *MotorCombo() const { return m_motor; }
    QComboBox *MakerCombo() const { return m_maker; }
    QComboBox *WallCombo() const { return m_wall; }
    QComboBox *SeriesCombo() const { return m_series; }
    QComboBox *FanTypeCombo() const { return m_fanType; }
    QLineEdit *MarginEdit() const { return m_margin; }
    QLineEdit *UsefulPressureEdit() const { return m_useful; }
    QLabel *InternalLossesLabel() const { return m_internal; }
    QString MessageText() const;
    QString MotorLineText() const;
    const QList<infoMotore> &Motors() const { return m_motors; }
    int CandidateCount() const { return int(m_candidates.size()); }
    const RISVENT &Candidate(int i) const { return *m_candidates.at(size_t(i)); }
    double CellNumber(int row, int column) const;
    QString CellText(int row, int column) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result) override;

private:
    // The rules of the outlet-side accessories after a change in the grid.
    void OnOutletAccessoryChanged(int accessory, int value);
    void initResultGrid();
    void setMessage(const QString &text);
    void fillMakerList();
    // Flag k of the installation's makers (COSTRUTTORI).
    static int MakerFlag(int column);
    // The "ERP" column: the regulation year the candidate meets, "-" when it
    // meets none (a year of 0 is no year).
    static QString ErpYearText(int year) { return year > 0 ? QString::number(year) : QStringLiteral("-"); }
    void fillSeriesList();
    bool makerNotAvailable();
    // Starts the GEBHARDT service when it does not run; false (said) when it
    // still does not run.
    bool StartGebhardtService(int (*running)());
    // Closes a price test: its counts, and the missing codes saved where the user says.
    void ReportPriceTest(int codes, const QStringList &missing, const QString &defaultName);
    QString text(int id) const;

    CVentMandata *m_pVent = nullptr;
    QComboBox *m_maker = nullptr;
    QComboBox *m_series = nullptr;
    QComboBox *m_fanType = nullptr;
    QComboBox *m_motor = nullptr;
    QComboBox *m_wall = nullptr;
    QLabel *m_wallLabel = nullptr;
    QCheckBox *m_invert = nullptr;
    QLineEdit *m_airflow = nullptr;
    // The fields the last exchange refused, each with its range.
    QString m_refused;
    QLineEdit *m_useful = nullptr;
    QLineEdit *m_additional = nullptr;
    QLineEdit *m_margin = nullptr;
    QLabel *m_internal = nullptr;
    QLabel *m_motorLine = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_compute = nullptr;
    QPushButton *m_graph = nullptr;
    bool m_bSemplificato = false;
    QTableWidget *m_results = nullptr;
    std::vector<std::unique_ptr<RISVENT>> m_candidates;
    // Per candidate the fan's electric power its row was listed with (NaN:
    // not listed), for the row's SFP.
    std::vector<double> m_candidatePower;
    // The unit's SFP, in the unit's SFP unit, with this fan at `power` kW.
    double UnitSfpWith(double power);
    // The rows' SFP with the unit's other fans as they are now.
    void RefreshSfpColumn();
    QList<infoMotore> m_motors;
    bool m_bFilling = false;
    // The cells of the row being filled, which the apply step reads while
    // the row is not in the grid yet.
    const std::array<QString, ColumnCount> *m_pFillingCells = nullptr;
    // A number of the applied row's cells: the row being filled, else the grid's.
    double RowNumber(int row, int column) const;
    bool m_bGridComplete = true;
    bool m_bComputed = false;
    bool m_bLoading = false;
    bool m_bHintRecalc = false;
    // The fan had no chosen row nor stored model when its selection began.
    bool m_bNoChoiceYet = false;
    // The pole type the page showed when its selection began.
    int m_nShownPoles = -1;
    // The pole type the user picked in "Il numero di poli" (-1: none): a fan
    // chosen afterwards keeps it where its speed allows it.
    int m_nUserPoles = -1;
    bool m_bUserPolesRefused = false;
    // While a chosen fan takes its motor, the motor's change leaves the
    // unit's recalculation to the fan's, which follows once the fan's own
    // values are set.
    bool m_bFanRecalcFollows = false;
    bool m_bFanRecalcPending = false;
    bool m_bCheck = true;
    bool m_bInitialised = false;
    bool m_bGridDeferred = false;
    // While the fan selects again for its branch's new drops: the model code
    // of the fan it keeps (empty otherwise).
    QString m_keptModel;
    // The unit's rules ran: selects again when the drops of the branch have
    // changed since the selection.
    void OnUnitRulesApplied();
    // Nesting of the page's own selections (OnCalcola), and whether the
    // unit's rules ran during the outermost one.
    int m_nSelecting = 0;
    bool m_bRulesDuringSelection = false;
    // The NICOTRA library's result records (31 of 228 bytes).
    QByteArray m_nicotraResults;
    // The main window recalculates the unit for the fan's new values
    // (sections/fans/ui/VentilSeenByUnit.cpp). With `whenChanged`, a fan whose
    // values are all as the main window last laid the unit out with them, with
    // no recalculation or casing of the unit since, and a last layout that
    // changed none of them, asks for no new layout.
    void SendUnitRecalc(bool whenChanged);
    // What the unit's casing, weight, price and bars read of the fan and of the
    // unit's values the page sets.
    QByteArray SeenByUnit();
    QByteArray m_seenByUnit;
    bool m_bSeenSettled = false;
    long m_seenRecalcs = -1;
    long m_seenCasings = -1;
};
