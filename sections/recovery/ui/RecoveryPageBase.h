#pragma once
// CRecoveryPageBase: what the pages of the two heat-recovery kinds (the
// rotary wheel and the plate exchanger) have in common: the controls by id
// with the ranges of the numeric edits, the flows shown in the unit's flow
// unit, the result grid with its check column, the built-in filter's cells,
// the Ecodesign note and the set of sections added around the recovery.

#include "sections/framework/ui/BaseGrid.h"

#include <QHash>
#include <QPair>

class CFiltriACellaRec;
class CLabel;
class COffer;
class CRecuperatoreSect;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
struct SRecuResult;

class CRecoveryPageBase : public CBaseGrid {
    Q_OBJECT
public:
    // The result-grid columns both pages share (column 0 is the hidden row header).
    static constexpr int MarkColumn = 1;
    static constexpr int ModelColumn = 2;
    static constexpr int IndexColumn = 8;

    CRecoveryPageBase(CCTADoc *doc, CBaseSect *section, QWidget *parent = nullptr);

    // The hints both pages answer alike: a changed flow, reloaded
    // accessories and the price calculation.
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;

    QTableWidget *Results() const { return m_results; }
    QComboBox *MakerCombo() const { return m_maker; }
    QWidget *Control(int id) const { return m_ctl.value(id); }
    QLineEdit *Edit(int id) const;
    QLabel *Label(int id) const;
    QCheckBox *Check(int id) const;
    // The text of a cell of the result grid (row from 1).
    QString CellText(int row, int column) const;
    bool IsRowChecked(int row) const;

    // A number field of the page's inputs: the value it shows (to its
    // decimals) and takes back, and the range it takes back; `whole` takes
    // the number back in whole units. The pages show and take their inputs
    // through their tables of these, and the pages' stand-ins take the
    // inputs back from the same tables.
    struct NumberField {
        int id = 0;
        double *value = nullptr;
        int decimals = 2;
        double lo = -1e300, hi = 1e300;
        bool whole = false;
    };
    // The text a field shows of a number.
    static QString NumberText(double value, int decimals);
    // What a field that shows `shown` gives back (its text read again):
    // false when the field does not take it back (out of its range).
    static bool FieldGivesBack(const NumberField &field, double shown, double &value);
    // A flow (m3/h) in the unit's flow display unit.
    static double FlowInDisplayUnit(const COffer *u, double flow);
    // A text of the pages.
    static QString PageText(int id);
    // The temperature range of the kind's fields.
    static void TemperatureRange(int kind, double &lo, double &hi);

protected:
    // Enter moves the focus to the next control of the page; it never
    // presses a button.
    void keyPressEvent(QKeyEvent *event) override;
    bool OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result) override;

    static double opt(const char *key);
    // The maker flags of the installation; makers without a column of their
    // own read the option COSTRUTTORE_<name>.
    static int makerFlag(int column);
    static int optionFlag(const char *name);

    // The panel of the page's controls and its layout.
    QGridLayout *makePanel();
    CLabel *addLabel(QGridLayout *g, int id, int row, int col, int span = 1);
    // A numeric edit accepting lo to hi.
    QLineEdit *addEdit(QGridLayout *g, int id, int row, int col, double lo = -1e300, double hi = 1e300);
    QCheckBox *addCheck(QGridLayout *g, int id, int row, int col, int span = 2);
    QPushButton *addCalcButton(QGridLayout *g);
    void addMakerCombo(QGridLayout *g, int id, int row, int col);
    // The combo of the section sets and its add button beside it.
    QPushButton *addSetsControls(QGridLayout *g, int row, int col);
    // Places the panel beside the accessory list and the result grid below.
    void placePanelAndResults(QGridLayout *g, bool tabKeyNavigation);
    // The connections both pages make alike.
    void connectCommon();

    // The look of the calculate button and of the two warning notes.
    void styleCalcButton(QPushButton *calc);
    void fillSetsCombo();
    void showFlowUnitLabels();
    // The hidden row header, the font and the headers (X on the check column).
    void setResultHeaders(const std::initializer_list<std::pair<int, int>> &texts, int columnCount);
    // The stored widths (at least the longest word of each heading).
    void readColumnWidths(const QString &section, int first, int columnCount, int fallback);
    void fitHeadingWords();
    void saveColumnWidths(const QString &section, int first, int columnCount);
    // A new row of the result grid with its unchecked mark; its index.
    int addResultRow();
    void setCell(int row, int column, const QString &text);
    // Checks the clicked row and tells the page which result it shows.
    void onResultClicked(int row, int column);

    bool readNumber(int id, double &value);
    void writeNumber(int id, double value, int decimals = 2);
    // The fields of a table shown, or taken back into what they show.
    void showFields(const QList<NumberField> &fields);
    void takeFields(const QList<NumberField> &fields);
    // The table's ranges are the fields' own.
    void takeRanges(const QList<NumberField> &fields);
    // A flow (m3/h) in the unit's flow display unit.
    double flowToDisplay(double flow) const;
    // The air of the summer check typed in the unit, shown or taken.
    void showSummerAir();
    void takeSummerAir();
    // The summer check's outlet air, drop, power and the given efficiency.
    void showSummerResult(const SRecuResult &r, double efficiency);
    void setNote(int id, const QString &text);
    // "Below the Ecodesign minimum" with its 67 %.
    QString lowEfficiencyNote() const;
    // True, after saying so, when a field is not a number within its range.
    bool reportBadField();
    // The cells of the built-in filter with their drops, or none.
    void showFilterCells(CFiltriACellaRec *filter);
    // The set of sections chosen in the combo, -1 when the unit takes none.
    int chosenSectionSet() const;
    void insertSectionSet(int set);
    // The fan pages of both branches hear that the unit changed.
    void hintFans();
    void recalcUnit();
    QString text(int id) const;
    COffer *unit() const;

    // A flow typed in the page (outdoor 1009, exhaust 1010).
    void onFlowEdited(int id);
    // After a typed flow was taken into the section.
    virtual void afterFlowTyped() {}

    CRecuperatoreSect *m_section = nullptr;
    QHash<int, QWidget *> m_ctl;
    // The accepted range of the numeric edits.
    QHash<int, QPair<double, double>> m_ranges;
    QTableWidget *m_results = nullptr;
    QComboBox *m_maker = nullptr;
    QComboBox *m_sets = nullptr;
    bool m_loading = false;
    bool m_initialised = false;
    bool m_repaintOnClick = false;
    int m_badField = 0;
};
