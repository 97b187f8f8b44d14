#include "wizard/SelAccessori.h"

#include "core/ui/DAOCombo.h"
#include "offer/Offer.h"
#include "wizard/WizardSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using qv::wizard::text;
using namespace qv::accessories;

CSelAccessoriPageBase::CSelAccessoriPageBase(COffer *unit, CCTADoc *doc, QWidget *parent)
    : CWizardPage(unit, doc, parent)
{
    // A page never shown writes the unit's values back unchanged.
    copyStates();
}

void CSelAccessoriPageBase::copyStates()
{
    for (int k = 0; k < kEntries; ++k)
        m_states[k] = m_unit->m_acchrh[k][0];
}

QAbstractButton *CSelAccessoriPageBase::addBox(QGridLayout *grid, int id, const QString &label, int n)
{
    auto *b = reg(id, new QCheckBox(label));
    m_boxes.insert(id, b);
    grid->addWidget(b, n / 2, n % 2);
    connect(b, &QAbstractButton::clicked, this, [this, id] { applyExclusion(m_boxes, m_groups, id); });
    return b;
}

void CSelAccessoriPageBase::OnInitDialog()
{
    copyStates();
    buildControls();
    loadControls();
    installEnterMovesFocus();
}

void CSelAccessoriPageBase::loadControls()
{
    for (int i = 0; i < m_boxOrder.size(); ++i)
        m_boxes.value(m_boxOrder.at(i))->setChecked(m_states[m_boxStates.at(i)] != 0);
}

void CSelAccessoriPageBase::storeControls()
{
    for (int i = 0; i < m_boxOrder.size(); ++i)
        m_states[m_boxStates.at(i)] = m_boxes.value(m_boxOrder.at(i))->isChecked() ? 1 : 0;
}

bool CSelAccessoriPageBase::OnSetActive()
{
    activate();
    // From the second activation on the controls show the states kept when
    // the page was last left.
    if (++m_activations > 1)
        loadControls();
    return true;
}

bool CSelAccessoriPageBase::OnKillActive()
{
    if (isCreated())
        storeControls();
    return true;
}

void CSelAccessoriPageBase::OnOK()
{
    if (isCreated())
        storeControls();
    for (int k = 0; k < kEntries; ++k)
        m_unit->m_acchrh[k][0] = m_states[k];
    ownAdditions();
}

// ---- series 8 -----------------------------------------------------------------------

CSelAccessori::CSelAccessori(COffer *unit, CCTADoc *doc, QWidget *parent) : CSelAccessoriPageBase(unit, doc, parent)
{
    setObjectName(QStringLiteral("CSelAccessori"));
}

void CSelAccessori::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *heater = reg(1642, new QGroupBox(text(3000640, QStringLiteral("Resistenza antigelo elettrica"))));
    auto *hg = new QGridLayout(heater);
    auto *plm = reg(1643, new QGroupBox(text(3000643, QStringLiteral("PLM"))));
    auto *pg = new QGridLayout(plm);
    addBox(hg, 1099, text(3000641, QStringLiteral("Check1")), 0);
    addBox(hg, 1138, text(3000642, QStringLiteral("Check2")), 1);
    addBox(pg, 1100, text(3000659, QStringLiteral("Check1")), 0);
    addBox(pg, 1139, text(3000658, QStringLiteral("Check2")), 1);
    addBox(pg, 1108, text(3000651, QStringLiteral("CCS")), 2);
    addBox(pg, 1112, text(3000647, QStringLiteral("T-EP")), 3);
    layout->addWidget(heater);
    layout->addWidget(plm);
    layout->addStretch(1);
    m_boxOrder = {1099, 1138, 1100, 1139, 1108, 1112};
    m_boxStates = {0, 1, 2, 3, 4, 5};
    m_groups = {{1108, 1139}};
}

void CSelAccessori::ownAdditions()
{
    // The summer check of the coil, and the fixed coil design conditions.
    m_unit->m_acchrh[6][0] = 1;
    const double conditions[8] = {32.0, 50.0, 11.0, 80.0, 7.0, 12.0, 45.0, 40.0};
    std::copy(std::begin(conditions), std::end(conditions), m_unit->CondizioniBatterie);
}

// ---- Pradel -------------------------------------------------------------------------

CSelAccessoriPradel::CSelAccessoriPradel(COffer *unit, CCTADoc *doc, QWidget *parent)
    : CSelAccessoriPageBase(unit, doc, parent)
{
    setObjectName(QStringLiteral("CSelAccessoriPradel"));
}

void CSelAccessoriPradel::buildControls()
{
    static const char *const templateTexts[kPradelOptions] = {
        "BEL", "SUD", "SXS mandata", "SB2UD", "SPS", "SLGC", "Bocchetta di mandata", "Griglia di ripresa aria",
        "Serranda di intercettazione", "Sezione di miscela con doppia serranda", "Kit valvole a 3 vie - 24V",
        "Kit valvole a 3 vie - 230V", "Versione Modulare", "Con filtro F7", "Con flange piatte in ripresa e mandata",
        "Con flangia piatta in ripresa e flangia con codoli in mandata", "Con filtro G4",
        "Con flangia piatta in mandata e flangia con codoli in ripresa", "SUD-V", "BEL monofase", "SPS", "SPS",
        "SBC batteria calda", "Con filtro Lumaro", "FMP – Flangia piana di mandata con apertura rettangolare",
        "FRP – Flangia piano di ripresa con apertura rettangolare", "FMC – Flangia di mandata con codoli circolari",
        "FRC – Flangia di ripresa con codoli circolari", "Plenum", "SXS aspirazione"};
    auto *layout = new QVBoxLayout(this);
    auto *extra = reg(1642, new QGroupBox(text(3000941, QStringLiteral("Sezioni aggiuntive"))));
    auto *base = reg(1643, new QGroupBox(text(3000940, QStringLiteral("Opzioni su macchina base"))));
    auto *eg = new QGridLayout(extra);
    auto *bg = new QGridLayout(base);
    static const QList<int> sectionOptions = {0, 1, 2, 3, 4, 5, 18, 19, 20, 21, 23, 28, 29};
    int ne = 0, nb = 0;
    for (int i = 0; i < kPradelOptions; ++i) {
        const bool adds = sectionOptions.contains(i);
        const int id = kPradelPageControls[i];
        addBox(adds ? eg : bg, id, text(pradelTextId(i), QString::fromUtf8(templateTexts[i])), adds ? ne++ : nb++);
        m_boxOrder.append(id);
        m_boxStates.append(kPradelFirstEntry + i);
    }
    m_boxes.value(1106)->hide();
    m_boxes.value(1111)->hide();
    layout->addWidget(extra);
    layout->addWidget(base);
    layout->addStretch(1);
    m_groups = kPradelPageGroups;
    // SB2UD on a unit with a hot coil also takes the hot coil and locks it.
    connect(m_boxes.value(1108), &QAbstractButton::clicked, this, [this] { onClicked(1108); });
}

void CSelAccessoriPradel::onClicked(int id)
{
    if (id != 1108 || m_unit->TIPOBATTERIA != 40)
        return;
    QAbstractButton *hot = m_boxes.value(1119);
    if (m_boxes.value(1108)->isChecked()) {
        hot->setChecked(true);
        hot->setEnabled(false);
    } else {
        hot->setEnabled(true);
    }
}

void CSelAccessoriPradel::activate()
{
    const auto show = [this](int id, bool on) { m_boxes.value(id)->setVisible(on); };
    for (int id : {1116, 1099, 1138, 1109, 1108})
        show(id, true);
    show(1109, m_unit->IDMacchina <= 90);
    show(1119, m_unit->TIPOBATTERIA == 40 && m_unit->MODULARE == 1);
    for (int id : {1108, 1112, 1120, 1128, 1129, 1130, 1131})
        show(id, m_unit->MODULARE == 1);
    for (int id : {1102, 1114, 1115})
        show(id, m_unit->MODULARE == 0);
    if (m_unit->MODULARE == 0)
        m_boxes.value(1120)->setChecked(false);
    if (m_unit->TIPOMACTEMPLATE == 1) {
        for (int id : {1116, 1099, 1138, 1109, 1108, 1139}) {
            show(id, false);
            m_boxes.value(id)->setChecked(false);
        }
    }
    m_boxes.value(1119)->setChecked(m_unit->TIPOMACTEMPLATE == 1 && m_unit->TIPOBATTERIA == 40);
}

void CSelAccessoriPradel::ownAdditions()
{
    m_unit->m_acchrh[3][0] = 1;
}

// ---- Korvin -------------------------------------------------------------------------

namespace {
const int kKorvinCombos[5] = {1016, 1027, 1017, 1018, 1019};
}

CSelAccessoriKorvin::CSelAccessoriKorvin(COffer *unit, CCTADoc *doc, QWidget *parent)
    : CSelAccessoriPageBase(unit, doc, parent)
{
    setObjectName(QStringLiteral("CSelAccessoriKorvin"));
}

void CSelAccessoriKorvin::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    addBox(g, 1113, QStringLiteral("Con filtro F7"), 0);
    addBox(g, 1720, QStringLiteral("BEL"), 1);
    for (int i = 0; i < 3; ++i)
        g->addWidget(reg(kKorvinCombos[i], new QComboBox), 2 + i / 2, i % 2);
    // The return and supply opening lists, each under its name; the supply
    // list stays hidden with its name.
    const auto opening = [this, g](int labelId, const QString &name, int comboId, int row) {
        auto *line = new QHBoxLayout;
        auto *label = reg(labelId, new QLabel(name));
        auto *combo = reg(comboId, new QComboBox);
        line->addWidget(label);
        line->addWidget(combo, 1);
        g->addLayout(line, row, 0, 1, 2);
    };
    opening(1701, QStringLiteral("Ripresa"), 1018, 4);
    opening(1702, QStringLiteral("Mandata"), 1019, 5);
    g->addWidget(reg(1730, new CDAOCombo), 6, 0, 1, 2);
    control(1730)->setEnabled(false);
    control(1702)->hide();
    control(1019)->hide();
    layout->addLayout(g);
    layout->addStretch(1);
    m_boxOrder = {1113, 1720};
    m_boxStates = {50, 51};
    connect(controlAs<QComboBox>(1730), &QComboBox::currentIndexChanged, this, [this] { applyTemplate(); });
}

void CSelAccessoriKorvin::activate()
{
    const auto fill = [this](int id, const QList<std::pair<int, int>> &choices) {
        auto *c = controlAs<QComboBox>(id);
        c->clear();
        for (const auto &[textId, data] : choices)
            c->addItem(text(textId), data);
        c->setCurrentIndex(c->findData(id == 1018 || id == 1019 ? 0 : choices.first().second));
    };
    fill(1016, {{2100000, 1}, {2100001, 2}, {2100002, 3}});
    fill(1027, {{2100003, 1}, {2100004, 2}, {2100005, 3}});
    fill(1017, m_unit->TIPOMACTEMPLATE == 1 ? QList<std::pair<int, int>>{{2100006, 1}, {2100007, 2}}
                                            : QList<std::pair<int, int>>{{2100008, 3}});
    const QList<std::pair<int, int>> sides = {{2100009, 0}, {2100010, 1}, {2100011, 2}, {2100012, 3}};
    fill(1018, sides);
    fill(1019, sides);
    auto *templ = controlAs<CDAOCombo>(1730);
    templ->SetSession(qv::wizard::machinesConnection(), 1, 2);
    const QSignalBlocker block(templ);
    if (templ->OpenQuery(QStringLiteral("SELECT * FROM [TEMPLATEKORVIN] WHERE IDTEMPLATEKORVIN = ?"),
                         {m_unit->MODULARE})) {
        templ->Fill();
        templ->setCurrentIndex(templ->count() > 0 ? 0 : -1);
    }
    applyTemplate();
}

void CSelAccessoriKorvin::applyTemplate()
{
    auto *templ = controlAs<CDAOCombo>(1730);
    // A column the row does not hold counts as beyond 3.
    const auto column = [templ](int ordinal) {
        const QVariant v = templ->currentIndex() >= 0 ? templ->GetColumnValue(ordinal) : QVariant();
        return v.isValid() && !v.isNull() && v.toDouble() != qv::kNoColumnValue ? int(qint16(v.toInt())) : 32767;
    };
    const auto none = [this](int id) {
        auto *c = controlAs<QComboBox>(id);
        c->clear();
        c->addItem(text(2100009), 0);
        c->setCurrentIndex(0);
        c->setEnabled(false);
    };
    const int pipes = column(11);
    if (pipes == 0) {
        none(1016);
        none(1027);
    } else if (pipes == 1) {
        none(1016);
        control(1027)->setEnabled(true);
    } else if (pipes == 2) {
        control(1016)->setEnabled(true);
        none(1027);
    }
    if (std::max(column(9), column(10)) == 1)
        control(1017)->setEnabled(true);
    else
        none(1017);
    const int sides = column(12);
    control(1018)->setEnabled(sides == 2);
    control(1019)->setEnabled(sides == 3);
    if (sides == 0) {
        auto *a = controlAs<QComboBox>(1018);
        auto *b = controlAs<QComboBox>(1019);
        a->setCurrentIndex(a->findData(0));
        b->setCurrentIndex(b->findData(0));
    }
    control(1720)->setEnabled(sides >= 1);
    control(1113)->setEnabled(sides >= 1);
}

void CSelAccessoriKorvin::loadControls()
{
    CSelAccessoriPageBase::loadControls();
    for (int i = 0; i < 5; ++i) {
        auto *c = controlAs<QComboBox>(kKorvinCombos[i]);
        const int at = c->findData(m_states[52 + i]);
        if (at >= 0)
            c->setCurrentIndex(at);
    }
}

void CSelAccessoriKorvin::storeControls()
{
    for (int k = 50; k <= 56; ++k)
        m_states[k] = 0;
    CSelAccessoriPageBase::storeControls();
    for (int i = 0; i < 5; ++i) {
        auto *c = controlAs<QComboBox>(kKorvinCombos[i]);
        m_states[52 + i] = c->currentIndex() < 0 ? -1 : c->currentData().toInt();
    }
}
