#pragma once
// The accessory dialogs of the compact lines, opened from the palette's
// "Accessori" button once the unit has a size: series 8 (CAccessoriDlg), the
// Pradel line (series 9, CAccessoriPradelDlg) and the Korvin line (series 10,
// CAccessoriKorvinDlg). They record the chosen values of the unit's accessory
// table and its coil design conditions; the palette then adds or removes the
// option sections.

#include "wizard/AccessoryOptions.h"

#include <QDialog>
#include <QHash>

class COffer;
class CBaseSect;
class CDAOCombo;
class QAbstractButton;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// What the three dialogs share: the states, the coil conditions and their
// fields, the coil results, the accessory grid and the OK step.
class CAccessoriDlgBase : public QDialog {
    Q_OBJECT
public:
    CAccessoriDlgBase(COffer *unit, QWidget *parent);

    QWidget *control(int id) const { return m_controls.value(id); }
    template <class T> T *controlAs(int id) const { return qobject_cast<T *>(control(id)); }
    QAbstractButton *box(int id) const { return m_boxes.value(id); }
    CAccessoriGrid *grid() const { return m_grid; }
    QDialogButtonBox *buttons() const { return m_buttons; }
    int state(int k) const { return k >= 0 && k < qv::accessories::kEntries ? m_states[k] : 0; }

    // Condition field ids in the order of the unit's coil conditions.
    static const int kConditionFields[8];

    void accept() override;

protected:
    template <class T> T *reg(int id, T *w)
    {
        w->setObjectName(QString::number(id));
        m_controls.insert(id, w);
        return w;
    }
    QAbstractButton *addBox(QGridLayout *grid, int id, const QString &text, int row, int col, bool radio = false);
    // The conditions, results and grid blocks and the buttons, under the options.
    void buildCommon(QVBoxLayout *layout);
    void copyFromUnit();
    // Controls from the states and conditions.
    virtual void loadControls();
    // Controls into the states and conditions; false (after a message) when a
    // condition is not a number in its range.
    virtual bool storeControls();
    // The coil results of a cooling water coil (type 3), "0" without one.
    void showCoilResults(CBaseSect *coil, bool summer, bool winter);
    CBaseSect *firstSectionOfType(int type) const;
    void fillGrid();
    // Grid rows into the states; the states into the chosen values; the
    // conditions into the unit with the winter check limited to 11..15 °C.
    bool okStep();
    void enableFields(std::initializer_list<int> ids, bool enable);

    COffer *m_unit = nullptr;
    int m_states[qv::accessories::kEntries] = {};
    double m_cond[8] = {};
    QHash<int, QWidget *> m_controls;
    QHash<int, QAbstractButton *> m_boxes;
    QList<int> m_boxOrder;        // check box i is bound to state m_boxStates[i]
    QList<int> m_boxStates;
    CAccessoriGrid *m_grid = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

// Series 8: the six options of the general page, the summer / winter coil
// check, the coil conditions, the anti-freeze heater and the accessory grid.
class CAccessoriDlg : public CAccessoriDlgBase {
    Q_OBJECT
public:
    explicit CAccessoriDlg(COffer *unit, QWidget *parent = nullptr);
    qint16 m_winterCheck = 0;
    double m_heaterIn[2] = {};

private:
    void onClicked(int id);
    void loadControls() override;
    void showMessageLabel();
};

// The Pradel line: 30 options, the coil conditions, the results of the first
// cooling coil and the accessory grid.
class CAccessoriPradelDlg : public CAccessoriDlgBase {
    Q_OBJECT
public:
    explicit CAccessoriPradelDlg(COffer *unit, QWidget *parent = nullptr);
};

// The Korvin line: two options and five lists bound to entries 50-56, the
// unit's Korvin template, the coil results and the accessory grid.
class CAccessoriKorvinDlg : public CAccessoriDlgBase {
    Q_OBJECT
public:
    explicit CAccessoriKorvinDlg(COffer *unit, QWidget *parent = nullptr);
    static const int kComboIds[5];

private:
    void loadControls() override;
    bool storeControls() override;
};
