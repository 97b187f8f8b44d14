/*
 * Builds three option dialogs for a unit on one shared base, which edits working copies of the
 * option states and coil conditions. Each dialog creates its option boxes, pairs them with state
 * entries, adds the common part, copies the unit in, loads the controls and then opens or closes
 * fields to suit the states. That order matters, because loading and enabling look the controls up
 * by id. On OK the fields are checked, the boxes and then the grid go into the working states, and
 * the result is written to the unit. Until then the unit is untouched, so Cancel simply drops the
 * edits.
 */
#include "wizard/AccessoriDlg.h"

#include "core/ui/DAOCombo.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/BaseSect.h"
#include "wizard/WizardSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

using qv::wizard::text;
using namespace qv::accessories;

namespace {

// Rounds to two decimals, halves away from zero: 3.14159 becomes 314.159, then 314, then 3.14.
double round2(double v) { return std::round(v * 100.0) / 100.0; }

// Summer and winter coil-result fields: capacity, air outlet temperature and
// humidity, air drop, liquid flow, liquid in and out, (hidden) velocity, liquid drop.
const int kSummerResults[9] = {1068, 1052, 1159, 1054, 1116, 1053, 1162, 1164, 1166};
// Keeps the order of the summer list, because one index picks the label, the value and the format
// for both seasons. Moving an entry here means moving it in the value and format arrays of
// showCoilResults too.
const int kWinterResults[9] = {1069, 1055, 1168, 1056, 1117, 1057, 1171, 1173, 1175};

// Ranges of the condition fields, in the order of the unit's coil conditions.
struct FieldRange {
    int nameId;
    const char *name;
    // Both limits are allowed values: storeControls refuses only what lies below lower or above
    // upper, so a humidity of exactly 100 passes.
    double lower, upper;
    const char *unit;
};
// The index is shared with kConditionFields and m_cond, so the three must keep the same order.
const FieldRange kRanges[8] = {
    {3000808, "Temperatura ingresso estate", -40, 60, "°C"}, {3000808, "Umidità ingresso estate", 0, 100, "%"},
    {3000809, "Temperatura ingresso inverno", -40, 60, "°C"}, {3000809, "Umidità ingresso inverno", 0, 100, "%"},
    {3000811, "Temperatura ingresso liquido", 0, 100, "°C"}, {3000811, "Temperatura uscita liquido", 0, 100, "°C"},
    {3000812, "Temperatura ingresso liquido", 0, 100, "°C"}, {3000812, "Temperatura uscita liquido", 0, 100, "°C"}};

} // namespace

// Ids by condition index, not in ascending order: index 1 is 1011 and index 2 is 1010. The summer
// fields are indexes 0, 1, 4 and 5, the winter fields 2, 3, 6 and 7.
const int CAccessoriDlgBase::kConditionFields[8] = {1009, 1011, 1010, 1012, 1013, 1014, 1015, 1024};

CAccessoriDlgBase::CAccessoriDlgBase(COffer *unit, QWidget *parent) : QDialog(parent), m_unit(unit)
{
    setWindowTitle(text(25000, QStringLiteral("Accessori")));
}

// Enters the button in two places: the general control register, used by enableFields, and
// m_boxes, used to load, store and react to clicks. A box missing from m_boxes would be neither
// loaded nor stored.
QAbstractButton *CAccessoriDlgBase::addBox(QGridLayout *grid, int id, const QString &label, int row, int col,
                                           bool radio)
{
    // The casts give both branches of the conditional one common type; without them it would not
    // compile.
    QAbstractButton *b = radio ? static_cast<QAbstractButton *>(new QRadioButton(label))
                               : static_cast<QAbstractButton *>(new QCheckBox(label));
    reg(id, b);
    m_boxes.insert(id, b);
    grid->addWidget(b, row, col);
    return b;
}

// Adds the condition fields, the result labels, the grid and the buttons below whatever the dialog
// has already put in the layout. It must run before the controls are loaded or the condition
// fields enabled.
void CAccessoriDlgBase::buildCommon(QVBoxLayout *layout)
{
    auto *cond = new QGroupBox(this);
    auto *cg = new QGridLayout(cond);
    const int labels[4] = {1652, 1653, 1655, 1656};
    const char *labelTexts[4] = {"Temperatura / umidità ingresso estate", "Temperatura / umidità ingresso inverno",
                                 "Temp. ingresso/uscita liquido", "Temp. ingresso/uscita liquido"};
    for (int r = 0; r < 4; ++r) {
        // The text ids skip one number: rows 0 to 3 use 3000808, 3000809, 3000811 and 3000812.
        cg->addWidget(reg(labels[r], new QLabel(text(3000808 + (r < 2 ? r : r + 1), QString::fromUtf8(labelTexts[r])))),
                      r, 0);
        for (int c = 0; c < 2; ++c) {
            // Two fields a row: row 1, column 0 is index 2, the winter inlet temperature in field
            // 1010.
            auto *e = reg(kConditionFields[2 * r + c], new QLineEdit);
            qv::wizard::acceptNumbersOnly(e, true);
            e->setEnabled(false); // enabled by the options that ask for coil conditions
            cg->addWidget(e, r, 1 + c);
        }
    }
    layout->addWidget(cond);

    auto *res = new QGroupBox(this);
    auto *rg = new QGridLayout(res);
    rg->addWidget(reg(1657, new QLabel(text(3000813, QStringLiteral("Condizioni estive:")))), 0, 0);
    rg->addWidget(reg(1658, new QLabel(text(3000814, QStringLiteral("Condizioni invernali:")))), 1, 0);
    rg->addWidget(reg(1207, new QLabel(text(3000815, QStringLiteral("Potenzialità")))), 2, 0);
    rg->addWidget(reg(1206, new QLabel(text(3000816, QStringLiteral("Liquido")))), 2, 1);
    for (int i = 0; i < 9; ++i) {
        auto *s = reg(kSummerResults[i], new QLabel(QStringLiteral("0")));
        auto *w = reg(kWinterResults[i], new QLabel(QStringLiteral("0")));
        rg->addWidget(s, 0, 1 + i);
        rg->addWidget(w, 1, 1 + i);
        // The velocity labels exist but stay hidden, so the nine-entry arrays need no special case
        // when results are written.
        if (i == 7) {
            s->hide();
            w->hide();
        }
    }
    layout->addWidget(res);

    m_grid = new CAccessoriGrid(this);
    reg(1517, m_grid);
    m_grid->setMinimumHeight(120);
    // The stretch factor gives the grid the spare height when the dialog grows.
    layout->addWidget(m_grid, 1);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Cancel)->setText(text(26005, QStringLiteral("Annulla")));
    // QDialog::accept is virtual, so this connection reaches the override below and OK goes
    // through okStep.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);
}

// Takes column 0 of each accessory entry and the coil conditions into the working arrays. Anything
// changed in the unit afterwards is not seen by the controls until this runs again.
void CAccessoriDlgBase::copyFromUnit()
{
    for (int k = 0; k < kEntries; ++k)
        m_states[k] = m_unit->m_acchrh[k][0];
    std::copy(std::begin(m_unit->CondizioniBatterie), std::end(m_unit->CondizioniBatterie), m_cond);
}

void CAccessoriDlgBase::loadControls()
{
    // m_boxOrder and m_boxStates run in parallel: position i names a box and the state entry it
    // shows. Any nonzero state ticks the box. setChecked does not emit clicked, so loading does
    // not start the click rules.
    for (int i = 0; i < m_boxOrder.size(); ++i)
        if (QAbstractButton *b = m_boxes.value(m_boxOrder.at(i)))
            b->setChecked(m_states[m_boxStates.at(i)] != 0);
    // Ten significant digits without trailing zeros: 12.5 is shown as "12.5", not "12.5000000000".
    for (int i = 0; i < 8; ++i)
        if (auto *e = controlAs<QLineEdit>(kConditionFields[i]))
            e->setText(QString::number(m_cond[i], 'g', 10));
}

// Checks all eight fields into a local array before it changes anything, so a refused value leaves
// both m_states and m_cond as they were. Disabled fields are checked as well. An unreadable number
// gets the same range message as one out of range, and the faulty field is selected for retyping.
bool CAccessoriDlgBase::storeControls()
{
    double values[8];
    for (int i = 0; i < 8; ++i) {
        auto *e = controlAs<QLineEdit>(kConditionFields[i]);
        const FieldRange &r = kRanges[i];
        if (!qv::wizard::numberOf(e->text(), values[i]) || values[i] < r.lower || values[i] > r.upper) {
            AfxMessageBox(qv::wizard::rangeMessage(QString::fromUtf8(r.name), r.lower, r.upper,
                                                   QString::fromUtf8(r.unit)));
            e->setFocus();
            e->selectAll();
            return false;
        }
    }
    // Stores plain 1 or 0, so a state that was some other nonzero value becomes 1. Hidden boxes
    // are stored too.
    for (int i = 0; i < m_boxOrder.size(); ++i)
        if (QAbstractButton *b = m_boxes.value(m_boxOrder.at(i)))
            m_states[m_boxStates.at(i)] = b->isChecked() ? 1 : 0;
    std::copy(std::begin(values), std::end(values), m_cond);
    return true;
}

// Returns the first match in unit order and skips null entries. Null means no such section, which
// showCoilResults accepts.
CBaseSect *CAccessoriDlgBase::firstSectionOfType(int type) const
{
    for (CBaseSect *s : m_unit->Sezioni())
        if (s && s->m_nTipo == type)
            return s;
    return nullptr;
}

void CAccessoriDlgBase::showCoilResults(CBaseSect *section, bool summer, bool winter)
{
    // The cast yields null both for a null section and for one that is not a coil; the labels then
    // keep their current text, "0" after construction.
    auto *coil = dynamic_cast<CBatteriaSect *>(section);
    if (!coil)
        return;
    const auto put = [this](int id, const QString &t) {
        if (auto *l = controlAs<QLabel>(id))
            l->setText(t);
    };
    const auto f = [](const char *format, double v) { return QString::asprintf(format, v); };
    if (summer) {
        // The order follows kSummerResults. A Potenza of 17200 gives 17200 / 860 = 20 and is shown
        // as "20.00". The flow and the velocity skip round2 because their format prints whole
        // numbers.
        const double v[9] = {round2(coil->Potenza / 860.0), round2(coil->Tgout), round2(coil->Umgout),
                             round2(coil->DpAir),           coil->PortataLiq,    round2(coil->Tlin),
                             round2(coil->Tlout),           coil->Velliq,        round2(coil->DpLiq)};
        const char *fmt[9] = {"%.2f", "%.1f", "%.1f", "%.1f", "%.0f", "%.2f", "%.2f", "%.0f", "%.1f"};
        for (int i = 0; i < 9; ++i)
            put(kSummerResults[i], f(fmt[i], v[i]));
    }
    if (winter) {
        const double v[9] = {round2(coil->POTENZAVER / 860.0), round2(coil->TGOUTVER), round2(coil->UMGOUTVER),
                             round2(coil->DpAirVer),           coil->PortataLiqVerCalc, round2(coil->TLINVER),
                             round2(coil->TLOUTVER),           coil->VelLiqVer,          round2(coil->DpLiqVer)};
        const char *fmt[9] = {"%.2f", "%.1f", "%.1f", "%.1f", "%.0f", "%.2f", "%.2f", "%.0f", "%.1f"};
        for (int i = 0; i < 9; ++i)
            put(kWinterResults[i], f(fmt[i], v[i]));
    }
}

void CAccessoriDlgBase::fillGrid()
{
    // Works from the working states, not the unit, so the constructors call it last, after their
    // own corrections to the states.
    m_grid->Fill(m_unit->SERIEMAC, m_states);
}

// Ids without a control are passed over.
void CAccessoriDlgBase::enableFields(std::initializer_list<int> ids, bool enable)
{
    for (int id : ids)
        if (QWidget *w = control(id))
            w->setEnabled(enable);
}

bool CAccessoriDlgBase::okStep()
{
    // A refused field ends the step before the grid is read or the unit touched.
    if (!storeControls())
        return false;
    // The grid writes into the states after the boxes have, so where it sets an entry its value is
    // the one that reaches the unit.
    m_grid->StoreInto(m_states);
    for (int k = 0; k < kEntries; ++k)
        m_unit->m_acchrh[k][0] = m_states[k];
    m_unit->CondizioniBatterie[0] = m_cond[0];
    m_unit->CondizioniBatterie[1] = m_cond[1];
    m_unit->CondizioniBatterie[2] = m_cond[2];
    // With states 4 and 7 both set, the winter inlet temperature is held between 11 and 15 in the
    // unit: 18 gives a message and 15, 9 gives a message and 11, 13 passes silently. m_cond keeps
    // the typed value.
    if (m_states[4] == 1 && m_states[7] == 1) {
        double &winter = m_unit->CondizioniBatterie[2];
        QString message;
        if (winter > 15)
            message = text(3000938, QStringLiteral("Temperatura invernale oltre 15 °C: viene usato 15 °C"));
        else if (winter < 11)
            message = text(3000939, QStringLiteral("Temperatura invernale sotto 11 °C: viene usato 11 °C"));
        if (!message.isEmpty())
            AfxMessageBox(message, MB_OK);
        winter = std::clamp(winter, 11.0, 15.0);
    }
    // Starts at 3 because entries 0 to 2 are already written; copying entry 2 again would undo the
    // limit above.
    for (int i = 3; i < 8; ++i)
        m_unit->CondizioniBatterie[i] = m_cond[i];
    return true;
}

void CAccessoriDlgBase::accept()
{
    // When okStep refuses, the dialog stays open with the entries as typed.
    if (okStep())
        QDialog::accept();
}

// ---- series 8 -----------------------------------------------------------------------

CAccessoriDlg::CAccessoriDlg(COffer *unit, QWidget *parent) : CAccessoriDlgBase(unit, parent)
{
    setObjectName(QStringLiteral("CAccessoriDlg"));
    auto *layout = new QVBoxLayout(this);
    auto *heater = new QGroupBox(text(3000640, QStringLiteral("Resistenza antigelo elettrica")), this);
    reg(1642, heater);
    auto *hg = new QGridLayout(heater);
    addBox(hg, 1099, text(3000641, QStringLiteral("Check1")), 0, 0);
    addBox(hg, 1138, text(3000642, QStringLiteral("Check2")), 0, 1);
    const int heaterFields[4] = {1020, 1021, 1022, 1023};
    for (int i = 0; i < 4; ++i) {
        auto *e = reg(heaterFields[i], new QLineEdit);
        e->setReadOnly(true);
        hg->addWidget(e, 1, i);
    }
    layout->addWidget(heater);
    auto *plm = new QGroupBox(text(3000643, QStringLiteral("PLM")), this);
    reg(1643, plm);
    auto *pg = new QGridLayout(plm);
    addBox(pg, 1100, text(3000659, QStringLiteral("Check1")), 0, 0);
    addBox(pg, 1139, text(3000658, QStringLiteral("Check2")), 0, 1);
    addBox(pg, 1108, text(3000651, QStringLiteral("CCS")), 1, 0);
    addBox(pg, 1112, text(3000647, QStringLiteral("T-EP")), 1, 1);
    layout->addWidget(plm);
    auto *check = new QGroupBox(QStringLiteral("Tipo verifica BAE"), this);
    reg(1719, check);
    auto *kg = new QGridLayout(check);
    // Radio buttons under one parent exclude each other in Qt, so ticking one of this pair clears
    // the other.
    addBox(kg, 1114, QStringLiteral("Verifica estiva"), 0, 0, true);
    addBox(kg, 1115, QStringLiteral("verifica invernale"), 0, 1, true);
    layout->addWidget(check);
    layout->addWidget(reg(1661, new QLabel));
    buildCommon(layout);
    // Here the boxes map straight to states 0 to 7, so state 1 is box 1138, state 3 is 1139, state
    // 4 is 1108 and state 7 is 1115. The tests on m_states below rely on this pairing.
    m_boxOrder = {1099, 1138, 1100, 1139, 1108, 1112, 1114, 1115};
    m_boxStates = {0, 1, 2, 3, 4, 5, 6, 7};
    enableFields({1719, 1114, 1115}, false);

    copyFromUnit();
    // Any state other than 1 counts as the summer check. It must be set before the tests below,
    // which choose the radio button, the fields and the results from it.
    m_winterCheck = m_states[7] == 1 ? 1 : 0;
    loadControls();
    if (m_states[4] == 1) {
        enableFields({1719, 1114, 1115}, true);
        // Makes sure one radio button is ticked even when states 6 and 7 are both 0; the summer
        // one is then taken.
        m_boxes.value(m_winterCheck ? 1115 : 1114)->setChecked(true);
        if (m_winterCheck)
            enableFields({1010, 1012, 1015, 1024}, true);
        else
            enableFields({1009, 1011, 1013, 1014}, true);
    }
    // State 3 asks for both seasons, whatever the radio buttons opened before.
    if (m_states[3] == 1)
        enableFields({1009, 1011, 1010, 1012, 1013, 1014, 1015, 1024}, true);
    if (m_states[40] == 1) {
        enableFields({1138}, false);
        enableFields({1010}, true);
    }
    // Comes last so that it wins: with states 3 and 1 both set, all eight fields are opened above
    // and the four winter ones closed again here.
    if (m_states[1] == 1)
        enableFields({1010, 1012, 1015, 1024}, false);
    // The coils the options added carry the option's accessory code (29 or 30, and 40).
    if (m_states[4] == 1 || m_states[3] == 1) {
        CBaseSect *coil = nullptr;
        for (CBaseSect *s : m_unit->Sezioni())
            if (s && (s->m_nAccType == 29 || s->m_nAccType == 30)) {
                coil = s;
                break;
            }
        // State 3 shows both seasons, state 4 just the one being checked. Winter also needs states
        // 1, 49 and 40 to be 0: with states 3 and 1 set, summer is true and winter false.
        const bool summer = (m_winterCheck == 0 && m_states[4] == 1) || m_states[3] == 1;
        const bool winter = m_states[1] == 0 && m_states[49] == 0 && m_states[40] == 0 &&
                            ((m_winterCheck == 1 && m_states[4] == 1) || m_states[3] == 1);
        showCoilResults(coil, summer, winter);
    }
    showMessageLabel();
    fillGrid();

    // The remaining boxes, 1099, 1100 and 1112, open or close nothing and need no handler.
    for (int id : {1139, 1108, 1138, 1114, 1115})
        connect(m_boxes.value(id), &QAbstractButton::clicked, this, [this, id] { onClicked(id); });
}

void CAccessoriDlg::loadControls()
{
    CAccessoriDlgBase::loadControls();
    controlAs<QLineEdit>(1020)->setText(QString::number(m_heaterIn[0]));
    controlAs<QLineEdit>(1021)->setText(QString::number(m_heaterIn[1]));
}

// Reads the unit and not the working states, so a tick not yet confirmed does not count. The two
// warnings cannot meet, since one needs accessory entry 0 to be 0 and the other 1. At -4 with
// entry 0 clear, neither applies and the label is emptied.
void CAccessoriDlg::showMessageLabel()
{
    QString message;
    if (m_unit->TEMPINVESTERNA < -5.0 && m_unit->m_acchrh[0][0] == 0)
        message = text(2000080, QStringLiteral("Temperatura esterna invernale sotto -5 °C: si consiglia la resistenza antigelo"));
    // The exchanger's frost-check outlet temperature joins with the plate
    // exchanger's winter results; the outdoor temperature rule applies now.
    CBaseSect *recovery = m_unit->GetSezione(m_unit->PosRipresa);
    if (recovery && recovery->m_nTipo == 22 && m_unit->m_acchrh[0][0] == 1 && m_unit->TEMPINVESTERNA < -3.0)
        message = text(2000081, QStringLiteral("Rischio di brina sul recuperatore"));
    controlAs<QLabel>(1661)->setText(message);
}

// Runs after the button has changed, so checked() gives the new state. setChecked emits no clicked
// signal, which is why follow-up rules are started by calling onClicked directly.
void CAccessoriDlg::onClicked(int id)
{
    const auto checked = [this](int b) { return m_boxes.value(b)->isChecked(); };
    const auto set = [this](int b, bool on) { m_boxes.value(b)->setChecked(on); };
    const std::initializer_list<int> summer = {1009, 1011, 1013, 1014};
    const std::initializer_list<int> winter = {1010, 1012, 1015, 1024};
    const std::initializer_list<int> all = {1009, 1011, 1010, 1012, 1013, 1014, 1015, 1024};
    switch (id) {
    case 1139:
        // Boxes 1139 and 1108 exclude each other: ticking one clears and disables the other, and
        // clearing it makes the other available again.
        if (checked(1139)) {
            enableFields({1719, 1114, 1115}, false);
            set(1108, false);
            enableFields({1108}, false);
            enableFields(summer, true);
            if (!checked(1138))
                enableFields(winter, true);
            // Brings the working arrays up to date at once. A bad field shows its message here but
            // does not undo the click; okStep checks the fields again.
            storeControls();
        } else {
            enableFields({1108}, true);
            enableFields(all, false);
        }
        break;
    case 1108:
        if (checked(1108)) {
            set(1139, false);
            enableFields({1139}, false);
            enableFields({1719, 1114, 1115}, true);
            set(m_winterCheck == 1 ? 1115 : 1114, true);
            // This can change m_winterCheck: with 1138 ticked, the winter choice falls back to
            // summer. The two tests below therefore read it afresh, and the second opens the
            // summer fields that the fallback itself does not open.
            onClicked(m_winterCheck == 1 ? 1115 : 1114);
            if (!checked(1138) && m_winterCheck == 1)
                enableFields(winter, true);
            if (m_winterCheck == 0)
                enableFields(summer, true);
            storeControls();
        } else {
            enableFields({1139}, true);
            enableFields(all, false);
            enableFields({1719, 1114, 1115}, false);
        }
        break;
    case 1138:
        if (checked(1138)) {
            // Stores the winter values before their fields are closed.
            storeControls();
            enableFields(winter, false);
            if (checked(1108)) {
                set(1114, true);
                set(1115, false);
                onClicked(1114);
            }
        } else if (checked(1139)) {
            // With 1108 instead of 1139 the winter fields stay closed, because ticking 1138 had
            // moved the check to summer.
            enableFields(winter, true);
        }
        break;
    case 1114:
        m_winterCheck = 0;
        enableFields(summer, true);
        enableFields(winter, false);
        break;
    case 1115:
        if (checked(1138)) {
            // Refuses the winter check while 1138 is ticked. The summer button has to be set
            // first, because Qt does not let the checked button of an exclusive group be cleared
            // directly.
            m_winterCheck = 0;
            set(1114, true);
            set(1115, false);
        } else {
            m_winterCheck = 1;
            enableFields(winter, true);
            enableFields(summer, false);
        }
        break;
    default: break;
    }
}

// ---- Pradel -------------------------------------------------------------------------

CAccessoriPradelDlg::CAccessoriPradelDlg(COffer *unit, QWidget *parent) : CAccessoriDlgBase(unit, parent)
{
    setObjectName(QStringLiteral("CAccessoriPradelDlg"));
    // Fallback captions by option index, used with pradelTextId; the same index picks the control
    // id and the state entry, so the order is fixed.
    static const char *const templateTexts[kPradelOptions] = {
        "BEL", "SUD", "SXS mandata", "SB2UD", "SPS", "SLGC", "Bocchetta di mandata", "Griglia di ripresa aria",
        "Serranda di intercettazione", "Sezione di miscela con doppia serranda", "Kit valvole a 3 vie - 24V",
        "Kit valvole a 3 vie - 230V", "Versione Modulare", "Con filtro F7", "Flange piane",
        "Con flangia piatta in ripresa e flangia con codoli in mandata", "Con filtro G4",
        "Con flangia piatta in mandata e flangia con codoli in ripresa", "SUD-V", "BEL monofase", "SPS", "SPS",
        "SBC batteria calda", "Con filtro Lumaro", "FMP – Flangia piana di mandata con apertura rettangolare",
        "FRP – Flangia piano di ripresa con apertura rettangolare", "FMC – Flangia di mandata con codoli circolari",
        "FRC – Flangia di ripresa con codoli circolari", "Plenum", "SXS aspirazione"};
    auto *layout = new QVBoxLayout(this);
    auto *base = new QGroupBox(text(3000940, QStringLiteral("Opzioni su macchina base")), this);
    auto *extra = new QGroupBox(text(3000941, QStringLiteral("Sezioni aggiuntive")), this);
    reg(1643, base);
    reg(1642, extra);
    auto *bg = new QGridLayout(base);
    auto *eg = new QGridLayout(extra);
    int nb = 0, ne = 0;
    for (int i = 0; i < kPradelOptions; ++i) {
        // The options that add sections are listed apart from those of the base unit.
        static const QList<int> sectionOptions = {0, 1, 2, 3, 4, 5, 18, 19, 20, 21, 23, 28, 29};
        const bool adds = sectionOptions.contains(i);
        QGridLayout *g = adds ? eg : bg;
        // Each group counts its own boxes, three to a row: the fifth box of a group has n = 4 and
        // lands in row 1, column 1.
        int &n = adds ? ne : nb;
        addBox(g, kPradelDialogControls[i], text(pradelTextId(i), QString::fromUtf8(templateTexts[i])), n / 3, n % 3);
        ++n;
        m_boxOrder.append(kPradelDialogControls[i]);
        m_boxStates.append(kPradelFirstEntry + i);
    }
    layout->addWidget(extra);
    layout->addWidget(base);
    buildCommon(layout);

    copyFromUnit();
    loadControls();
    const bool vertical = m_unit->TIPOMACTEMPLATE == 1;
    const int modular = m_unit->MODULARE;
    // Hiding a box does not clear it: its loaded state is stored back on OK. Option 22 is treated
    // differently below.
    const auto show = [this](int i, bool on) { m_boxes.value(kPradelDialogControls[i])->setVisible(on); };
    for (int i : {0, 1, 2, 18})
        show(i, !vertical);
    show(3, modular == 1 && !vertical);
    show(9, false);
    show(12, false);
    // These options need MODULARE to be 1, the next group needs 0; any other value shows neither.
    for (int i : {13, 23, 24, 25, 26, 27})
        show(i, modular == 1);
    for (int i : {14, 15, 17})
        show(i, modular == 0);
    show(19, m_unit->IDMacchina <= 90 && !vertical);
    const bool hotCoil = m_unit->TIPOBATTERIA == 40 && modular == 1;
    show(22, hotCoil);
    // Clears the state along with hiding the box, so the option cannot be kept on a unit where it
    // is not offered. The second loadControls call is what unticks the box.
    if (!hotCoil)
        m_states[kPradelFirstEntry + 22] = 0;
    loadControls();
    if (m_states[3] == 1) {
        enableFields({1009, 1011, 1010, 1012, 1013, 1014, 1015, 1024}, true);
        showCoilResults(firstSectionOfType(3), true, true);
    }
    fillGrid();

    for (int i = 0; i < kPradelOptions; ++i) {
        const int id = kPradelDialogControls[i];
        // The id is captured by value, so each box passes its own id to the exclusion groups.
        connect(m_boxes.value(id), &QAbstractButton::clicked, this,
                [this, id] { applyExclusion(m_boxes, kPradelDialogGroups, id); });
    }
}

// ---- Korvin -------------------------------------------------------------------------

const int CAccessoriKorvinDlg::kComboIds[5] = {1016, 1027, 1017, 1018, 1019};

CAccessoriKorvinDlg::CAccessoriKorvinDlg(COffer *unit, QWidget *parent) : CAccessoriDlgBase(unit, parent)
{
    setObjectName(QStringLiteral("CAccessoriKorvinDlg"));
    auto *layout = new QVBoxLayout(this);
    auto *options = new QGroupBox(this);
    auto *og = new QGridLayout(options);
    addBox(og, 1113, QStringLiteral("Con filtro F7"), 0, 0);
    addBox(og, 1720, QStringLiteral("BEL"), 0, 1);
    m_boxOrder = {1113, 1720};
    // The two boxes hold states 50 and 51; the five lists follow with states 52 to 56, in the
    // order of kComboIds.
    m_boxStates = {50, 51};
    for (int i = 0; i < 5; ++i)
        og->addWidget(reg(kComboIds[i], new QComboBox), 1 + i / 3, i % 3);
    auto *templ = reg(1730, new CDAOCombo);
    templ->setEnabled(false);
    og->addWidget(templ, 3, 0, 1, 3);
    og->addWidget(reg(1701, new QLabel(QStringLiteral("Ripresa"))), 4, 0);
    auto *delivery = reg(1702, new QLabel(QStringLiteral("Mandata")));
    delivery->hide();
    controlAs<QComboBox>(1019)->hide();
    layout->addWidget(options);
    buildCommon(layout);

    copyFromUnit();
    // The lists: a positive state offers the kind's choices, else one disabled "none".
    const auto fill = [this](int id, QList<std::pair<int, int>> choices, bool offered) {
        auto *c = controlAs<QComboBox>(id);
        c->clear();
        // The single entry carries data 0, so a kind that is not offered is stored as 0.
        if (!offered)
            choices = {{2100009, 0}};
        for (const auto &[textId, data] : choices)
            c->addItem(text(textId), data);
        c->setEnabled(offered);
        c->setCurrentIndex(0);
    };
    fill(1016, {{2100000, 1}, {2100001, 2}, {2100002, 3}}, m_states[52] > 0);
    fill(1027, {{2100003, 1}, {2100004, 2}, {2100005, 3}}, m_states[53] > 0);
    fill(1017,
         m_unit->TIPOMACTEMPLATE == 1 ? QList<std::pair<int, int>>{{2100006, 1}, {2100007, 2}}
                                      : QList<std::pair<int, int>>{{2100008, 3}},
         m_states[54] > 0);
    const QList<std::pair<int, int>> sides = {{2100009, 0}, {2100010, 1}, {2100011, 2}, {2100012, 3}};
    fill(1018, sides, true);
    fill(1019, sides, true);
    // findData gives -1 for a state not in the list, which leaves the list without a selection.
    controlAs<QComboBox>(1018)->setCurrentIndex(controlAs<QComboBox>(1018)->findData(m_states[55]));
    controlAs<QComboBox>(1019)->setCurrentIndex(controlAs<QComboBox>(1019)->findData(m_states[56]));

    // The unit's template row (MODULARE holds its id on a Korvin unit); its
    // column 12 decides which sides and options the template allows. Without
    // a row the value counts as beyond 3.
    templ->SetSession(qv::wizard::machinesConnection(), 1, 2);
    int v = 32767;
    if (templ->OpenQuery(QStringLiteral("SELECT * FROM [TEMPLATEKORVIN] WHERE IDTEMPLATEKORVIN = ?"),
                         {m_unit->MODULARE})) {
        templ->Fill();
        templ->setCurrentIndex(templ->count() > 0 ? 0 : -1);
        const QVariant c12 = templ->GetColumnValue(12);
        if (c12.isValid() && !c12.isNull() && c12.toDouble() != qv::kNoColumnValue)
            v = qint16(c12.toInt());
    }
    // Value 2 opens the first side list and 3 the second; any other value, including the default
    // 32767, leaves both closed.
    controlAs<QComboBox>(1018)->setEnabled(v == 2);
    controlAs<QComboBox>(1019)->setEnabled(v == 3);
    if (v == 0) {
        controlAs<QComboBox>(1018)->setCurrentIndex(0);
        controlAs<QComboBox>(1019)->setCurrentIndex(0);
        // The states must be zeroed as well, or loadControls below would select the old sides
        // again.
        m_states[55] = m_states[56] = 0;
    }
    enableFields({1720, 1113}, v >= 1);
    loadControls();
    showCoilResults(firstSectionOfType(3), true, true);
    fillGrid();
}

void CAccessoriKorvinDlg::loadControls()
{
    CAccessoriDlgBase::loadControls();
    for (int i = 0; i < 5; ++i) {
        auto *c = controlAs<QComboBox>(kComboIds[i]);
        // A state missing from the list leaves the present choice alone, while a state 52 of 2
        // picks the second entry when the list is offered.
        const int at = c->findData(m_states[52 + i]);
        if (at >= 0)
            c->setCurrentIndex(at);
    }
}

bool CAccessoriKorvinDlg::storeControls()
{
    // Keeps states 50 to 56, since the range end 57 is exclusive. They are cleared before the base
    // refills 50 and 51 from the boxes, and put back if it refuses a field, so a failed store
    // changes nothing.
    int kept[7];
    std::copy(m_states + 50, m_states + 57, kept);
    for (int k = 50; k <= 56; ++k)
        m_states[k] = 0;
    if (!CAccessoriDlgBase::storeControls()) {
        std::copy(std::begin(kept), std::end(kept), m_states + 50);
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        auto *c = controlAs<QComboBox>(kComboIds[i]);
        // A list without a selection is stored as -1, distinct from the 0 of "none".
        m_states[52 + i] = c->currentIndex() < 0 ? -1 : c->currentData().toInt();
    }
    return true;
}
