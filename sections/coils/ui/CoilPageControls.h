#pragma once
// The control table the coil pages share: every control of a page kept by
// its dialog id (object name "c<id>"), the allowed range of each numeric
// edit, and the small reads and writes the pages make on them.

#include <QHash>
#include <QString>

#include <initializer_list>
#include <utility>

class CBaseSect;
class CBatteriaSect;
class COffer;
class QGridLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class CCoilPageControls {
public:
    // A control of the page by its id (1045 Calculate, 1009 inlet air ...).
    QWidget *Control(int id) const { return m_ctl.value(id); }
    QLineEdit *Edit(int id) const;
    QComboBox *Combo(int id) const;
    QLabel *Label(int id) const;
    QCheckBox *Check(int id) const;
    QPushButton *CalcButton() const;

    // The section's tube, fin, frame (frameCombo), humidity-kind and fin-pitch
    // choices that the page's lists lack take the lists' current ones.
    void settleListChoices(CBatteriaSect &s, int frameCombo) const;

protected:
    explicit CCoilPageControls(QWidget *page) : m_page(page) {}
    ~CCoilPageControls() = default;
    CCoilPageControls(const CCoilPageControls &) = delete;
    CCoilPageControls &operator=(const CCoilPageControls &) = delete;

    // The room the casing leaves a coil at its place (mm): the inner width,
    // and the height less the coil's casing allowance (the supply level's
    // when the return level's height is optimised).
    static void CoilRoom(const COffer &u, CBaseSect *s, double &width, double &height);
    // Why a coil that does not fit its place is refused: the refusal's text,
    // then the coil's overall size against what the casing holds there.
    static QString OverhangMessage(const QString &refusal, const QString &overallLabel, double length, double height,
                                   double roomWidth, double roomHeight);

    // New controls of the page, entered in the table under their id; a
    // numeric edit takes the range its reads accept. A result's label starts
    // empty: no figure stands on the page until the coil is calculated.
    QLabel *makeLabel(int id, const QString &text = QString());
    QLineEdit *makeEdit(int id, double lo, double hi);
    QComboBox *makeCombo(int id);
    QCheckBox *makeCheck(int id);
    QPushButton *makeButton(int id);

    // Rows of a grid from row r on (r moves past them): a caption with a
    // numeric edit and, when unitId is set, its unit label; a caption with a
    // list; a caption with a result shown as "0" until there is one.
    void captionedEdit(QGridLayout *g, int &r, int captionId, int editId, double lo, double hi, int unitId = 0,
                       const QString &unit = QString());
    void captionedCombo(QGridLayout *g, int &r, int captionId, int comboId);
    void captionedResult(QGridLayout *g, int &r, int captionId, int valueId);
    // The groups the condensing and direct-expansion pages share: maker and
    // size (its last row the page's thermostat box); geometry, tube, fin and
    // fin pitch; the inlet air with what is specified.
    void makeSizeGroup(QGridLayout *g, int thermostatId);
    void makeGeometryRows(QGridLayout *g, int &r);
    void makeInletAirRows(QGridLayout *g, int &r);
    // The results of the chosen coil below the groups: each value with its
    // caption (before or after it) in its column, then the size, notes and
    // Calculate (1045, disabled until there is something to calculate).
    struct ResultValue {
        int id;
        int captionId;
        QString caption;
        int column;
        bool captionFirst;
    };
    void makeResults(QGridLayout *results, std::initializer_list<ResultValue> values);
    // A note label of the page in a room of its own, lines (bold) high
    // whether the note says something or not: a note that comes or goes
    // never moves the controls around it; a longer one scrolls within it.
    static QWidget *reservedNoteRoom(QLabel *label, int lines, QWidget *parent);
    // The chosen coil's figures and lines keep their room whether shown or
    // cleared: a calculation that fills or clears them moves no field.
    void reserveResultRoom();

    // A numeric edit read into value; false (value unchanged, the first
    // refused id kept in m_badField) when its text is not a number within
    // its range.
    bool readNumber(int id, double &value);
    void writeNumber(int id, double value, int decimals = 2);
    // A translated text as a combo item with its data; the item holding data
    // selected (none when the list lacks it).
    void addItem(int comboId, int textId, int data);
    void selectData(int comboId, int data);
    // The first fin-pitch entry (1015) whose text starts with the number.
    void selectPitch(double pitch);
    void show(int id, bool visible);
    void enable(int id, bool on);
    // The tube (1016) and fin (1027) lists take the thicknesses of the
    // section's chosen coil (the maker of 1238 tells its rule).
    void alignThickness(CBatteriaSect *s);

    // Maker k's enable flag (1-24) of COSTRUTTORI: the application's cache,
    // or else the row of the machines database (its connection opened when
    // openConnection).
    static int makerFlag(int k, bool openConnection = true);
    // The internal-use level of the options (0 when the key is not set).
    static int internalUseLevel();

    QHash<int, QWidget *> m_ctl;
    QHash<int, std::pair<double, double>> m_ranges;   // numeric edits: allowed range
    int m_badField = 0;                                // first edit refused by the last read
    bool m_updating = false;                           // the controls are being set by code

private:
    template <class W> W *enter(int id, W *w);
    QWidget *m_page;
};
