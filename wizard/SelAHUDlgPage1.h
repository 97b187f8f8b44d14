#pragma once
// The size page of the unit selection wizard: air flows, maximum face
// velocity and altitude, the series, the list of candidate sizes, the casing
// and construction lists and the dimension fields. Its OK step copies the
// choice into the unit.

#include "core/ui/DAOCombo.h"
#include "wizard/WizardPage.h"

#include <QList>
#include <QVariant>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// A list of master-data rows that shows the translated text of each row's
// text id (the IDDESCR column, or the column given) and carries the row id.
class CTextIdCombo : public CDAOCombo {
    Q_OBJECT
public:
    explicit CTextIdCombo(QWidget *parent = nullptr, const QString &textColumn = QStringLiteral("IDDESCR"))
        : CDAOCombo(parent), m_textColumn(textColumn)
    {
    }
    qint32 FormatColumn(int ordinal, int rowKey, QString &out) const override;

private:
    QString m_textColumn;
};

class CSelAHUDlgPage1 : public CWizardPage {
    Q_OBJECT
public:
    CSelAHUDlgPage1(COffer *unit, CCTADoc *doc, QWidget *parent = nullptr);

    // ---- size list --------------------------------------------------------
    void RebuildSizeList();
    void RefreshSizeList();
    int OnSizeRowChecked(int row, int mode);
    int sizeRowCount() const { return int(m_rows.size()); }
    int currentSizeRow() const { return m_currentRow; }
    bool isSizeRowChecked(int row) const { return row >= 0 && row < m_checked.size() && m_checked[row]; }
    QString sizeRowName(int row) const;
    double sizeRowVelocity(int row) const;
    QTableWidget *sizeGrid() const { return m_grid; }

    // ---- steps of the sheet ------------------------------------------------
    // The OK step; false when the page refused the choice (the wizard stays open).
    bool OnOK();
    bool OnKillActive() override;
    void OnCancel() override;

    // ---- accepted values ---------------------------------------------------
    // Every numeric field holds a number within its range; the first field
    // that does not gets a message naming it and its range, and takes the focus.
    bool CheckFields();
    // The largest supply flow (m³/h) the series' largest size carries at the
    // highest face velocity a unit is built for (template series: the top of
    // its flow range).
    int largestFlow() const;
    // The smallest outer height and width the series builds (mm).
    int smallestOuterHeight() const;
    int smallestOuterWidth() const;
    // Altitudes (m) where the standard-atmosphere density holds.
    static constexpr int kMinAltitude = -500;
    static constexpr int kMaxAltitude = 11000;
    // The highest face velocity (m/s) of a casing passage.
    static constexpr double kMaxFaceVelocity = 10;

    // ---- values ------------------------------------------------------------
    void UpdateData(bool save);
    int sizeId() const { return m_sizeId; }
    int supplyFlow() const { return m_portata; }
    int returnFlow() const { return m_portataRip; }
    double faceVelocity() const { return m_velocita; }
    int passageWidth() const { return m_b1; }
    int passageHeight() const { return m_h1; }
    int outerWidth() const { return m_w; }
    int outerHeight() const { return m_h; }
    int extraX() const { return m_x; }
    int extraY() const { return m_y; }
    int secondOuterHeight() const { return m_h2; }
    int secondOuterWidth() const { return m_w2; }
    double baseHeight() const { return m_altBasamento; }
    bool inversion() const { return m_invert; }
    int flowUnitId() const;
    // The series chosen in the series list.
    int selectedSerie() const;
    // Column of the selected series row (1-based), -999.9 without a row.
    QVariant serieColumn(int ordinal) const;
    bool isCatalogueSerie() const;
    // The catalogue document of a language in the installation folder; empty
    // when the language name would leave the folder.
    static QString CatalogueDocumentPath(const QString &language);

    // ---- casing lists (public for the sheet and the tests) -------------------
    void RefillProfileList();
    void RefillPanelList();
    void RefillInsulationList(bool keepPosition);
    void RefillBaseList();
    void RefreshCasingLists();
    void UpdateCasingIds();
    void CheckInnerMaterial();
    void CheckOuterMaterial();
    void ApplyMineralWoolRule(bool restoreWhenMissing);
    void RefreshThicknesses();
    void FillThicknessLists(bool firstWhenMissing);
    void ArrangeForSeries();
    void ArrangeMeanFilterBox();
    void ArrangeCompanions();
    void ApplyOverallRules();
    void ApplyFixedRules();

signals:
    // The flow unit chosen on the page, sent when the page is left.
    void flowUnitChosen(int unitId);

protected:
    void OnInitDialog() override;

private:
    struct SizeRow {
        QString name;            // column 1
        double velocity = 0;     // column 2
        int id = 0;              // 3 IDMAcchina
        int hm = 0, bm = 0;      // 4, 5
        int number = 0;          // 6 NumeroMacchina
        int h1 = 0, b1 = 0;      // 7, 8
        int halfCells = 0;       // 9
        int fullCells = 0;       // 10
        double packing = 0;      // 11
        int outerH = 0;          // 12
        int outerW = 0;          // 13
        double velocityOuter = 0; // 15
        QVariant fixedDims;      // 16
        std::array<double, 4> molt{}; // 17-20
        bool isEmpty() const { return name.isEmpty(); }
    };

    void buildControls();
    void renderGrid();
    void onGridClicked(int row, int column);
    void writeVelocityLabel();
    void writeDensity();
    double unitFactor(int unitId, int *decimals = nullptr) const;

    // handlers
    void onSupplyEdited();
    void onSupplyFocusOut();
    void onReturnEdited();
    void onSecondSupplyEdited();
    void onSecondReturnEdited();
    void onFlowUnitDropDown();
    void onFlowUnitChanged();
    void onAltitudeEdited();
    void onSerieChanged();
    void onProfileChanged();
    void onPanelChanged();
    void onInsulationChanged();
    void onBaseChanged();
    void onEuroventClicked();
    void onSideBySideClicked();
    void onCatalogueDocument();
    void onPassageWidthEdited();
    void onPassageHeightEdited();
    void onOuterWidthEdited();
    void onOuterHeightEdited();
    void onXEdited();
    void onYEdited();
    void onHeightStep(int sign);
    void onWidthStep(int sign);
    void onReturnHeightPicked();
    void onCoilTypeChanged();
    void onColdCoilChanged();
    void onVersionChanged();
    void onOrientationChanged();
    void RefillKorvinTemplates();
    void onKorvinTemplateChanged();
    void fillReturnHeightList(int row);
    void euroventFlags(bool &allowed, bool &byDefault) const;
    void applyEuroventAfterChange();
    double coilAllowance() const;
    QString seriesPicturePath() const;
    void loadSeriesPicture();
    bool junctionsOptionAllowed() const;

    bool fieldEmpty(int id) const;
    bool refuseField(int id, int nameId, const QString &name, double lower, double upper, const QString &unit);
    bool checkNumber(int id, int nameId, const QString &name, double lower, double upper, const QString &unit);
    bool checkSupplyFlow();
    void smallestOuter(int &height, int &width) const;
    QLineEdit *edit(int id) const;
    QCheckBox *check(int id) const;
    CDAOCombo *combo(int id) const;
    double editValue(int id) const;

    QTableWidget *m_grid = nullptr;
    QList<SizeRow> m_rows;
    QList<bool> m_checked;
    int m_currentRow = -1;

    // page values
    int m_portata = 0;
    int m_portataRip = 0;
    double m_portataShown = 0;
    double m_portataRipShown = 0;
    double m_portata2 = 0;
    double m_portataRip2 = 0;
    double m_maxVel = 0;
    int m_altitudine = 0;
    double m_refFactor = 0;
    double m_prevFactor = -1;
    int m_b1 = 0, m_h1 = 0, m_w = 0, m_h = 0, m_w2 = 0, m_h2 = 0, m_x = 0, m_y = 0;
    double m_velocita = 0;
    std::array<double, 4> m_molt{};
    int m_sizeId = -1;
    bool m_comboRefresh = false;
    int m_height2 = 0, m_width2 = 0;
    int m_initialH = 0, m_initialW = 0;
    double m_altBasamento = 0;
    double m_pressMandata = 0, m_pressRipresa = 0;
    bool m_invert = false;
    // The mean-filter box as the user left it while a series greys it.
    bool m_meanFiltersAsked = false;
    int m_tipoBatteriaStart = 0, m_tipoBattFreddaStart = 0;

    // values of the cancel step
    struct Saved {
        int IDMacchina = -1, SpessorePannelli = 0, Serie = 0, profilo0 = 0, profilo2 = 0, profilo5 = 0, profilo7 = 0,
            spessorePannello = 0, SPESVITERIA = 0, FUORITUTTO = 0, MISUREFISSATE = 0, AUTOGIUNZIONE = 0, FIANCO = 0,
            TIPOBATTERIA = 0, TIPOBATTMACFREDDA = 0, IMBALLAGGIO = 0, autoIspezione = 0, EUROVENT = 0,
            FILTRIMEDI = 0, ECODESIGN = 0, portata = 0, portataRip = 0;
    } m_saved;
};
