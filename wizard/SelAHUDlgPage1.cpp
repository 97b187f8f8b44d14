/*
 * Builds and runs the wizard page that takes a unit's air flows, altitude, dimensions and casing
 * choices and lists the sizes for them. The constructor only creates the controls, found later by
 * numeric id; OnInitDialog then loads the unit into the page's members and lists and sets the unit
 * factors that the flow handlers divide by. UpdateData moves values between fields and members,
 * and writes some options straight into the unit. A flow exists in three forms (m³/h, the chosen
 * unit and the second field's unit), and the flow handlers keep these in step.
 */
#include "wizard/SelAHUDlgPage1.h"

#include "offer/DamperMaterials.h"
#include "app/CTAApp.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"
#include "wizard/WizardSupport.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QUrl>
#include <cmath>

using namespace qv::wizard;

namespace {

// Columns of the size list.
enum SizeColumn { ColCheck = 0, ColName = 1, ColVelocity = 2, ColOuterH = 12, ColOuterW = 13, ColCount = 21 };

// The height of a base frame is its ALTEZZA column.
constexpr int kBaseHeightColumn = 7;

// The number of decimals is the caller's: the flow code passes 0, 2 or the decimals of the chosen
// flow unit.
double round2(double v, int decimals)
{
    return RoundToDecimals(v, decimals);
}

// q m³/h through an area of h x w mm: m/s, 0 for no area.
double velocityThrough(double q, double hMm, double wMm)
{
    if (hMm <= 0 || wMm <= 0)
        return 0;
    // Dividing by 1000 turns mm into m and by 3600 hours into seconds: 7200 m³/h through 1000 x
    // 500 mm is 7200 / 0.5 / 3600 = 4 m/s.
    return q / (hMm / 1000.0 * wMm / 1000.0) / 3600.0;
}

// Fifteen significant digits hide the binary remainder of a double and add no trailing zeros, so
// 0.33 shows as 0.33 and 1200 as 1200. QString::number writes a decimal point whatever the
// system's locale.
QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

// A column value of a list's selected row as a number; `fallback` without one.
double colValue(const CDAOCombo *c, int ordinal, double fallback = 0)
{
    // The value comes from the list's selected row, so a caller that wants another row has to
    // select it first, as unitFactor does.
    if (!c)
        return fallback;
    const QVariant v = c->GetColumnValue(ordinal);
    if (!v.isValid() || v.isNull())
        return fallback;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // The marker for a missing column is itself a number and converts without error. Unless it is
    // caught here, it would go on into flow factors and heights as if it were data.
    if (!ok || d == qv::kNoColumnValue)
        return fallback;
    return d;
}

} // namespace

// Shows the text that the row's text id names instead of the id, with the id's digits as the
// fallback. It reads the current row and not rowKey, and returns 0 once it has filled out; other
// columns, or a row without the text column, go to the base class.
qint32 CTextIdCombo::FormatColumn(int ordinal, int rowKey, QString &out) const
{
    const QSqlRecord *row = currentRow();
    if (row && ordinal == textOrdinal()) {
        const int i = row->indexOf(m_textColumn);
        if (i >= 0) {
            const int id = row->value(i).toInt();
            out = text(id, QString::number(id));
            return 0;
        }
    }
    return CDAOCombo::FormatColumn(ordinal, rowKey, out);
}

// ===========================================================================
// Construction of the controls
// ===========================================================================

CSelAHUDlgPage1::CSelAHUDlgPage1(COffer *unit, CCTADoc *doc, QWidget *parent)
    : CWizardPage(unit, doc, parent)
{
    // No value of the unit is read here; the fields stay empty until OnInitDialog runs.
    buildControls();
}

QLineEdit *CSelAHUDlgPage1::edit(int id) const { return controlAs<QLineEdit>(id); }
QCheckBox *CSelAHUDlgPage1::check(int id) const { return controlAs<QCheckBox>(id); }
CDAOCombo *CSelAHUDlgPage1::combo(int id) const { return controlAs<CDAOCombo>(id); }

double CSelAHUDlgPage1::editValue(int id) const
{
    QLineEdit *e = edit(id);
    return e ? qv::atofText(e->text().trimmed()) : 0.0;
}

// A missing field counts as empty, just as editValue counts it as 0.
bool CSelAHUDlgPage1::fieldEmpty(int id) const
{
    QLineEdit *e = edit(id);
    return !e || e->text().trimmed().isEmpty();
}

// Creates the controls under their numeric ids, places them with a running row counter and
// connects the handlers last, since edit, check and combo can only find controls that are already
// registered. The captions are starting texts, many of which OnInitDialog replaces. Qt's default
// tab order follows the order of creation, so moving a line here can also change how the focus
// travels.
void CSelAHUDlgPage1::buildControls()
{
    auto *grid = new QGridLayout(this);
    int row = 0;
    auto label = [this](int id, const QString &caption) { return reg(id, new QLabel(caption, this)); };
    auto lineEdit = [this](int id) {
        auto *e = reg(id, new QLineEdit(this));
        e->setMaximumWidth(110);
        return e;
    };
    auto place = [grid](QWidget *w, int r, int c, int span = 1) { grid->addWidget(w, r, c, 1, span); };

    // flows, velocity, altitude, static pressures
    place(label(1007, QStringLiteral("Portata")), row, 0);
    place(lineEdit(1009), row, 1);
    place(label(1630, QStringLiteral("m³/h")), row, 2);
    place(reg(1694, new CUOMCombo(this)), row, 3);
    place(lineEdit(1010), row, 4);
    place(label(1625, QStringLiteral("cfm")), row, 5);
    ++row;
    place(label(1027, QStringLiteral("Portata")), row, 0);
    place(lineEdit(1026), row, 1);
    place(label(1631, QStringLiteral("m³/h")), row, 2);
    place(lineEdit(1028), row, 4);
    place(label(1626, QStringLiteral("cfm")), row, 5);
    ++row;
    place(label(1008, QStringLiteral("Massima velocità aria")), row, 0);
    place(lineEdit(1011), row, 1);
    place(label(1629, QStringLiteral("m/s")), row, 2);
    place(label(1048, QStringLiteral("Altitudine")), row, 3);
    place(lineEdit(1041), row, 4);
    place(label(1545, QStringLiteral("mslm")), row, 5);
    place(label(1547, QStringLiteral("1,2 kg/m³")), row, 6);
    ++row;
    place(label(1253, QStringLiteral("Pressione statica utile mandata")), row, 0);
    place(lineEdit(1252), row, 1);
    place(label(1528, QStringLiteral("Pa")), row, 2);
    place(label(1255, QStringLiteral("Pressione statica utile ripresa")), row, 3);
    place(lineEdit(1254), row, 4);
    place(label(1529, QStringLiteral("Pa")), row, 5);
    place(label(1029, QString()), row, 6, 2);
    controlAs<QLabel>(1029)->setWordWrap(true);
    ++row;
    place(label(1043, QStringLiteral("Serie")), row, 0);
    place(reg(1042, new CDAOCombo(this)), row, 1, 2);
    place(label(1037, QString()), row, 3);
    place(reg(1221, new CDAOCombo(this)), row, 4);
    place(reg(1570, new QLabel(this)), row, 5);
    place(label(1498, QStringLiteral("Note")), row, 6);
    ++row;

    // size list
    m_grid = new QTableWidget(5, ColCount, this);
    m_grid->setObjectName(QStringLiteral("1515"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // The list does not pass through reg, so it is entered by hand for code that looks controls up
    // by id.
    m_controls.insert(1515, m_grid);
    place(m_grid, row, 0, 4);
    {
        auto *buttons = new QGridLayout;
        buttons->addWidget(reg(1080, new QPushButton(QStringLiteral("&Seleziona"), this)), 0, 0);
        buttons->addWidget(reg(1085, new QPushButton(QStringLiteral("Apri catalogo"), this)), 1, 0);
        buttons->addWidget(reg(1104, new QCheckBox(QStringLiteral("Inverti Mandata/Ripresa"), this)), 2, 0);
        buttons->addWidget(reg(1138, new QCheckBox(QStringLiteral("Dimensioni fissate"), this)), 3, 0);
        buttons->addWidget(reg(1139, new QCheckBox(QStringLiteral("Fuori Tutto"), this)), 4, 0);
        grid->addLayout(buttons, row, 4, 1, 3);
    }
    ++row;

    // dimensions
    place(label(1250, QStringLiteral("Dimensione esterna UTA")), row, 0);
    place(label(1248, QStringLiteral("Base")), row, 1);
    place(lineEdit(1246), row, 2);
    place(label(1522, QStringLiteral("mm")), row, 3);
    place(reg(1514, new QPushButton(QStringLiteral("+"), this)), row, 4);
    place(reg(1146, new QPushButton(QStringLiteral("-"), this)), row, 5);
    ++row;
    place(label(1247, QStringLiteral("Altezza")), row, 1);
    place(lineEdit(1083), row, 2);
    place(label(1524, QStringLiteral("mm")), row, 3);
    place(reg(1513, new QPushButton(QStringLiteral("+"), this)), row, 4);
    place(reg(1145, new QPushButton(QStringLiteral("-"), this)), row, 5);
    ++row;
    place(label(1257, QString()), row, 0);
    place(label(1259, QStringLiteral("Base")), row, 1);
    place(lineEdit(1256), row, 2);
    place(label(1530, QStringLiteral("mm")), row, 3);
    place(label(1258, QStringLiteral("Altezza")), row, 4);
    place(lineEdit(1084), row, 5);
    place(label(1531, QStringLiteral("mm")), row, 6);
    place(reg(1053, new CDAOCombo(this)), row, 7);
    ++row;
    place(label(1249, QStringLiteral("Dimensione passaggio aria")), row, 0);
    place(label(1240, QStringLiteral("Base")), row, 1);
    place(lineEdit(1238), row, 2);
    place(label(1523, QStringLiteral("mm")), row, 3);
    place(label(1239, QStringLiteral("Altezza")), row, 4);
    place(lineEdit(1081), row, 5);
    place(label(1525, QStringLiteral("mm")), row, 6);
    ++row;
    place(label(1244, QStringLiteral("X")), row, 1);
    place(lineEdit(1243), row, 2);
    place(label(1245, QStringLiteral("Y")), row, 4);
    place(lineEdit(1082), row, 5);
    place(label(1040, QString()), row, 6);
    place(label(1526, QStringLiteral("m/s")), row, 7);
    ++row;

    // casing lists: (label id, caption, list id, list)
    struct Pair {
        int labelId;
        const char *caption;
        int listId;
        CDAOCombo *list;
    };
    // The CTextIdCombo lists read text ids from their tables, while OnInitDialog gives the plain
    // CDAOCombo lists of this table ready texts. The type of 1047 matters beyond its display:
    // OnInitDialog casts it to CTextIdCombo with a static_cast, which checks nothing at run time.
    const QList<Pair> pairs = {
        {1012, "Profilo", 1014, new CTextIdCombo(this)},
        {1013, "Pannello", 1015, new CTextIdCombo(this)},
        {1017, "Isolante", 1016, new CTextIdCombo(this)},
        {1021, "Materiale interno", 1020, new CTextIdCombo(this)},
        {1019, "Materiale esterno", 1018, new CTextIdCombo(this)},
        {1214, "Lato ispezione", 1211, new CDAOCombo(this)},
        {1213, "Lato attacchi", 1212, new CDAOCombo(this)},
        {1023, "Costruzione", 1022, new CDAOCombo(this)},
        {1209, "Basamento", 1210, new CTextIdCombo(this)},
        {1025, "Vano tecnico", 1024, new CDAOCombo(this)},
        {1039, "Viteria", 1038, new CTextIdCombo(this)},
        {1218, "Materiale serrande", 1217, new CDAOCombo(this)},
        {1216, "Materiale bacinella", 1215, new CDAOCombo(this)},
        {1201, "Esecuzione", 1047, new CTextIdCombo(this)},
        {1220, "Tipo unità", 1219, new CDAOCombo(this)},
        {1176, "Batteria", 1044, new CDAOCombo(this)},
        {1178, "Batteria fredda", 1055, new CDAOCombo(this)},
        {1177, "Orientamento", 1054, new CDAOCombo(this)},
        {1179, "Versione", 1609, new CDAOCombo(this)},
    };
    // The controls that belong to a list stand beside it, under its label:
    // the sheet thicknesses beside the materials, the base height beside the
    // base, the panel code beside the panel.
    const QHash<int, QList<QWidget *>> companions = {
        {1020, {reg(1046, new CDAOCombo(this))}},
        {1018, {reg(1045, new CDAOCombo(this))}},
        {1210, {lineEdit(1049), label(1546, QStringLiteral("mm"))}},
        {1015, {label(1175, QString())}},
    };
    // The lists have columns of their own (their widths are not the fields'
    // above), three lists a row, each showing its entries whole.
    auto *lists = new QGridLayout;
    lists->setContentsMargins(0, 0, 0, 0);
    grid->addLayout(lists, row, 0, 1, 8);
    int listRow = 0;
    int col = 0;
    for (const Pair &p : pairs) {
        lists->addWidget(label(p.labelId, QString::fromUtf8(p.caption)), listRow, col);
        reg(p.listId, p.list);
        if (companions.contains(p.listId)) {
            auto *cell = new QHBoxLayout;
            cell->setContentsMargins(0, 0, 0, 0);
            // The stretch of 1 gives the list the spare width of the cell, and the companions
            // beside it keep their own.
            cell->addWidget(p.list, 1);
            for (QWidget *w : companions.value(p.listId))
                cell->addWidget(w);
            lists->addLayout(cell, listRow, col + 1);
        } else {
            lists->addWidget(p.list, listRow, col + 1);
        }
        col += 2;
        // A list takes two columns, label and list, so after columns 0, 2 and 4 the next one opens
        // a new row.
        if (col >= 6) {
            col = 0;
            ++listRow;
        }
    }
    ++row;
    place(reg(1730, new CDAOCombo(this)), row, 0, 2);
    place(reg(1731, new QLabel(this)), row, 2);
    place(reg(1732, new QLabel(this)), row, 3);
    ++row;
    const QList<QPair<int, const char *>> checks = {
        {1099, "Disabilita giunzioni automatiche"}, {1100, "Macchina affiancata"}, {1106, "Con imballo"},
        {1103, "Calcola filtri mediamenti sporchi"}, {1102, "Eurovent"}, {1101, "Disabilita ispezioni automatiche"},
        {1105, "Ottimizza altezza moduli in ripresa"}};
    col = 0;
    for (const auto &c : checks) {
        place(reg(c.first, new QCheckBox(QString::fromUtf8(c.second), this)), row, col, 2);
        col += 2;
        if (col >= 8) {
            col = 0;
            ++row;
        }
    }
    // The seven boxes fill one row of four and three places of the next. The loop moves on only
    // after a full row, so this step leaves the partly filled one.
    ++row;
    // always hidden rows
    place(label(1251, QString()), row, 0);
    place(lineEdit(1596), row, 1);
    place(label(1527, QStringLiteral("mm")), row, 2);
    place(label(1663, QString()), row, 3);
    place(lineEdit(1662), row, 4);
    place(label(1664, QString()), row, 5);
    for (int id : {1251, 1596, 1527, 1663, 1662, 1664, 1037})
        hideCtrl(id);

    installEnterMovesFocus();

    // handlers
    connect(edit(1009), &QLineEdit::textEdited, this, &CSelAHUDlgPage1::onSupplyEdited);
    // textEdited is emitted for typing and not for setText, which lets UpdateData(false) rewrite
    // the fields without entering these handlers again. editingFinished comes in addition for
    // 1009, when Enter is pressed or the field loses the focus.
    connect(edit(1009), &QLineEdit::editingFinished, this, &CSelAHUDlgPage1::onSupplyFocusOut);
    connect(edit(1026), &QLineEdit::textEdited, this, &CSelAHUDlgPage1::onReturnEdited);
    connect(edit(1010), &QLineEdit::textEdited, this, &CSelAHUDlgPage1::onSecondSupplyEdited);
    connect(edit(1028), &QLineEdit::textEdited, this, &CSelAHUDlgPage1::onSecondReturnEdited);
    connect(edit(1041), &QLineEdit::textEdited, this, &CSelAHUDlgPage1::onAltitudeEdited);
    connect(edit(1238), &QLineEdit::textEdited, this, &CSelAHUDlgPage1::onPassageWidthEdited);
    connect(edit(1081), &QLineEdit::textEdited, this, &CSelAHUDlgPage1::onPassageHeightEdited);
    connect(edit(1246), &QLineEdit::textEdited, this, &CSelAHUDlgPage1::onOuterWidthEdited);
    connect(edit(1083), &QLineEdit::textEdited, this, &CSelAHUDlgPage1::onOuterHeightEdited);
    connect(edit(1243), &QLineEdit::textEdited, this, &CSelAHUDlgPage1::onXEdited);
    connect(edit(1082), &QLineEdit::textEdited, this, &CSelAHUDlgPage1::onYEdited);
    connect(edit(1662), &QLineEdit::textEdited, this, [this] { UpdateData(true); });
    connect(controlAs<QPushButton>(1513), &QPushButton::clicked, this, [this] { onHeightStep(1); });
    connect(controlAs<QPushButton>(1145), &QPushButton::clicked, this, [this] { onHeightStep(-1); });
    connect(controlAs<QPushButton>(1514), &QPushButton::clicked, this, [this] { onWidthStep(1); });
    connect(controlAs<QPushButton>(1146), &QPushButton::clicked, this, [this] { onWidthStep(-1); });
    connect(controlAs<QPushButton>(1080), &QPushButton::clicked, this, [this] {
        UpdateData(true);
        // A flow outside what the series carries lists nothing; no flow empties the list.
        if (!checkSupplyFlow() && m_portata > 0)
            return;
        RefreshSizeList();
    });
    // The fields given true here are the ones UpdateData reads as doubles; those given false below
    // are cut to whole numbers there. A field that changes its type should change in both places.
    for (int id : {1009, 1010, 1026, 1028, 1011, 1049, 1252, 1254})
        acceptNumbersOnly(edit(id), true);
    for (int id : {1041, 1238, 1081, 1246, 1083, 1256, 1084, 1243, 1082, 1662})
        acceptNumbersOnly(edit(id), false);
    connect(controlAs<QPushButton>(1085), &QPushButton::clicked, this, &CSelAHUDlgPage1::onCatalogueDocument);
    // clicked is emitted for the user's click and not for setChecked, so UpdateData(false) can set
    // the boxes without running these rules.
    connect(check(1139), &QCheckBox::clicked, this, &CSelAHUDlgPage1::ApplyOverallRules);
    connect(check(1138), &QCheckBox::clicked, this, &CSelAHUDlgPage1::ApplyFixedRules);
    connect(check(1102), &QCheckBox::clicked, this, &CSelAHUDlgPage1::onEuroventClicked);
    connect(check(1100), &QCheckBox::clicked, this, &CSelAHUDlgPage1::onSideBySideClicked);
    connect(check(1104), &QCheckBox::clicked, this, [this] { m_invert = check(1104)->isChecked(); });
    connect(check(1105), &QCheckBox::clicked, this, [this] {
        enableCtrl(1596, check(1105)->isChecked());
        if (option("OTTIMIZZAHRIPRESA") == 1) {
            // With OTTIMIZZAHRIPRESA at 1 the return height 1084 can be typed only while this box
            // is clear and the unit has a return section that is vertical or separate, or has
            // m_bRipresaSovrapposta set.
            const bool separate = m_unit->PosRipresa != -1 && (m_unit->Verticale || m_unit->IsRipresaSeparate());
            enableCtrl(1084, !check(1105)->isChecked() && (separate || m_unit->m_bRipresaSovrapposta));
        }
    });
    connect(m_grid, &QTableWidget::cellClicked, this, &CSelAHUDlgPage1::onGridClicked);

    // activated is emitted for the user's choice only. SelectByData at the start and the brief row
    // change in unitFactor therefore do not run the handlers, and code that needs a handler's
    // effect after selecting a row has to call it.
    auto onActivated = [this](int id, void (CSelAHUDlgPage1::*handler)()) {
        connect(combo(id), &QComboBox::activated, this, handler);
    };
    onActivated(1042, &CSelAHUDlgPage1::onSerieChanged);
    onActivated(1014, &CSelAHUDlgPage1::onProfileChanged);
    onActivated(1015, &CSelAHUDlgPage1::onPanelChanged);
    onActivated(1016, &CSelAHUDlgPage1::onInsulationChanged);
    onActivated(1018, &CSelAHUDlgPage1::CheckOuterMaterial);
    onActivated(1020, &CSelAHUDlgPage1::CheckInnerMaterial);
    onActivated(1210, &CSelAHUDlgPage1::onBaseChanged);
    onActivated(1694, &CSelAHUDlgPage1::onFlowUnitChanged);
    onActivated(1053, &CSelAHUDlgPage1::onReturnHeightPicked);
    onActivated(1044, &CSelAHUDlgPage1::onCoilTypeChanged);
    onActivated(1055, &CSelAHUDlgPage1::onColdCoilChanged);
    onActivated(1609, &CSelAHUDlgPage1::onVersionChanged);
    onActivated(1054, &CSelAHUDlgPage1::onOrientationChanged);
    onActivated(1730, &CSelAHUDlgPage1::onKorvinTemplateChanged);
    connect(combo(1045), &QComboBox::activated, this, [this] { ApplyMineralWoolRule(true); });
    connect(combo(1221), &QComboBox::activated, this, [this] {
        UpdateData(true);
        // UpdateData(true) has just set FIANCO from check box 1100, so the list's value must be
        // stored after it. UpdateData(false) then carries it to the box, and only after that does
        // onSideBySideClicked run.
        m_unit->FIANCO = combo(1221)->GetCurSelData();
        UpdateData(false);
        onSideBySideClicked();
    });
    connect(combo(1212), &QComboBox::activated, this, [this] {
        if (!isCatalogueSerie()) {
            hideCtrl(1570);
            return;
        }
        loadSeriesPicture();
        UpdateData(true);
        // Outside series 10 the chosen side decides the inversion: code 0 (left) sets it and code
        // 1 (right) clears it. This replaces what UpdateData(true) read from box 1104, and the
        // write below brings the box into line. In series 10 the box keeps its own value.
        if (selectedSerie() != 10)
            m_invert = combo(1212)->GetCurSelData() == 0;
        UpdateData(false);
    });
}

// ===========================================================================
// Values and controls
// ===========================================================================

void CSelAHUDlgPage1::UpdateData(bool save)
{
    // With save true the fields go into the members and the unit, with false the other way. The
    // m³/h flows m_portata and m_portataRip take part in neither direction: a handler that changes
    // a shown flow must convert it itself. The casing lists are not moved here either.
    auto check1 = [this](int id) { return check(id) && check(id)->isChecked() ? 1 : 0; };
    if (save) {
        m_portataShown = editValue(1009);
        m_portata2 = editValue(1010);
        m_portataRipShown = editValue(1026);
        m_portataRip2 = editValue(1028);
        m_maxVel = editValue(1011);
        // The int fields lose their decimals towards zero, so 250.9 is stored as 250.
        m_altitudine = int(editValue(1041));
        m_b1 = int(editValue(1238));
        m_h1 = int(editValue(1081));
        m_w = int(editValue(1246));
        m_h = int(editValue(1083));
        m_w2 = int(editValue(1256));
        m_h2 = int(editValue(1084));
        m_x = int(editValue(1243));
        m_y = int(editValue(1082));
        m_altBasamento = editValue(1049);
        m_pressMandata = editValue(1252);
        m_pressRipresa = editValue(1254);
        // The lower limit of 1 also covers an emptied field; the write direction applies the same
        // limit to a value that came with the unit.
        m_unit->DISTANZASOUND = std::max(1, int(editValue(1662)));
        m_unit->FUORITUTTO = check1(1139);
        m_unit->MISUREFISSATE = check1(1138);
        m_unit->EUROVENT = check1(1102);
        m_unit->FIANCO = check1(1100);
        m_unit->AUTOGIUNZIONE = check1(1099);
        m_unit->IMBALLAGGIO = check1(1106);
        m_unit->FILTRIMEDI = check1(1103);
        m_unit->m_autoIspezione = check1(1101);
        m_unit->OTTIMIZZAHRIPRESA = check1(1105);
        m_invert = check1(1104) != 0;
        return;
    }
    auto put = [this](int id, double value) {
        QLineEdit *e = edit(id);
        if (!e)
            return;
        // A field that already reads as the value keeps the text being typed.
        if (!e->text().trimmed().isEmpty() && qv::atofText(e->text().trimmed()) == value)
            return;
        e->setText(numberText(value));
    };
    put(1009, m_portataShown);
    put(1010, m_portata2);
    put(1026, m_portataRipShown);
    put(1028, m_portataRip2);
    put(1011, m_maxVel);
    put(1041, m_altitudine);
    put(1238, m_b1);
    put(1081, m_h1);
    put(1246, m_w);
    put(1083, m_h);
    put(1256, m_w2);
    put(1084, m_h2);
    put(1243, m_x);
    put(1082, m_y);
    put(1049, m_altBasamento);
    put(1252, m_pressMandata);
    put(1254, m_pressRipresa);
    if (m_unit->DISTANZASOUND < 1)
        m_unit->DISTANZASOUND = 1;
    put(1662, m_unit->DISTANZASOUND);
    auto set = [this](int id, bool on) {
        if (QCheckBox *c = check(id))
            c->setChecked(on);
    };
    set(1139, m_unit->FUORITUTTO != 0);
    set(1138, m_unit->MISUREFISSATE != 0);
    set(1102, m_unit->EUROVENT != 0);
    set(1100, m_unit->FIANCO != 0);
    set(1099, m_unit->AUTOGIUNZIONE != 0);
    set(1106, m_unit->IMBALLAGGIO != 0);
    set(1103, m_unit->FILTRIMEDI != 0);
    set(1101, m_unit->m_autoIspezione != 0);
    set(1105, m_unit->OTTIMIZZAHRIPRESA != 0);
    set(1104, m_invert);
    // The velocity depends on the flow and the passage size, so it is worked out again at each
    // write of the fields.
    writeVelocityLabel();
}

void CSelAHUDlgPage1::writeVelocityLabel()
{
    // No passage area: no velocity to show.
    if (m_h1 <= 0 || m_b1 <= 0) {
        setCtrlText(1040, QString());
        return;
    }
    // The m³/h flow is used and not the shown one, so the label stays in m/s whatever flow unit is
    // chosen.
    setCtrlText(1040, numberText(round2(velocityThrough(m_portata, m_h1, m_b1), 2)));
}

void CSelAHUDlgPage1::writeDensity()
{
    // The density is the pressure at the altitude over a fixed divisor: 101325 Pa would show as
    // 1.20 kg/m³.
    const double p = pressureAtAltitude(m_altitudine);
    setCtrlText(1547, QString::asprintf("%.2f kg/m³", p / 84134.05));
}

// Gives a flow unit's factor and, if asked, its number of decimals. Column values can be read only
// from the selected row, so the wanted row is selected for a moment and the user's row put back.
// The result is 0 for a missing list or an unknown unit, and callers must test for that before
// dividing by it.
double CSelAHUDlgPage1::unitFactor(int unitId, int *decimals) const
{
    CDAOCombo *c = combo(1694);
    if (decimals)
        *decimals = 0;
    if (!c)
        return 0;
    const int keep = c->currentIndex();
    const int i = c->findData(unitId);
    if (i < 0)
        return 0;
    // Column values are read from the selected row.
    const_cast<CDAOCombo *>(c)->setCurrentIndex(i);
    const double f = colValue(c, 3, 0);
    if (decimals)
        *decimals = int(colValue(c, 5, 0));
    // Without this the list would be left on the unit that was looked up. A keep of -1 restores
    // the state with no selection.
    const_cast<CDAOCombo *>(c)->setCurrentIndex(keep);
    return f;
}

// Without the list this gives -1, and unitFactor gives 0 in the same case.
int CSelAHUDlgPage1::flowUnitId() const
{
    return combo(1694) ? combo(1694)->GetCurSelData() : -1;
}

int CSelAHUDlgPage1::selectedSerie() const
{
    return combo(1042) ? combo(1042)->GetCurSelData() : -1;
}

// Without the list the result is the number kNoColumnValue and not an invalid QVariant, so isValid
// does not detect the case.
QVariant CSelAHUDlgPage1::serieColumn(int ordinal) const
{
    return combo(1042) ? combo(1042)->GetColumnValue(ordinal) : QVariant(qv::kNoColumnValue);
}

bool CSelAHUDlgPage1::isCatalogueSerie() const
{
    return qint16(serieColumn(8).toInt()) == 1;
}

double CSelAHUDlgPage1::coilAllowance() const
{
    return m_unit->GetCoilCasingAllowance(nullptr, 99);
}

// ===========================================================================
// Start sequence
// ===========================================================================

void CSelAHUDlgPage1::OnInitDialog()
{
    // The order of the steps matters. The values for a cancel are saved before anything changes
    // the unit, the members are derived next, then the lists are filled, the unit's values
    // selected and its size row ticked. The options that hide or lock controls come late because a
    // later enable or show overrides an earlier one.
    m_comboRefresh = true;
    if (!m_unit)
        return;
    COffer &u = *m_unit;
    // values of the cancel step
    m_saved = {u.IDMacchina, u.SpessorePannelli, u.Serie, u.m_profilo0, u.m_profilo2, u.m_profilo5, u.m_profilo7,
               u.m_spessorePannello, u.SPESVITERIA, u.FUORITUTTO, u.MISUREFISSATE, u.AUTOGIUNZIONE, u.FIANCO,
               u.TIPOBATTERIA, u.TIPOBATTMACFREDDA, u.IMBALLAGGIO, u.m_autoIspezione, u.EUROVENT, u.FILTRIMEDI,
               u.ECODESIGN, 0, 0};
    m_tipoBatteriaStart = u.TIPOBATTERIA;
    m_tipoBattFreddaStart = u.TIPOBATTMACFREDDA;

    // dimensions as loaded
    const int t2 = u.GetPanelThickness2x(0);
    m_b1 = u.Base1;
    m_h1 = u.Alt1;
    // The outer size is the unit's size plus t2, and X and Y are what remains beside the air
    // passage. With a base of 1000, a t2 of 100 and a passage of 900 mm, the width is 1100 and X
    // is 200.
    m_w = u.GetBaseAt(99) + t2;
    m_h = u.GetAltezzaAt(99) + t2;
    m_x = m_w - m_b1;
    m_y = m_h - m_h1;
    // PosRipresa is -1 when there is no return, and the return's size then starts at 0.
    m_w2 = u.PosRipresa != -1 ? m_w : 0;
    m_h2 = u.PosRipresa != -1 ? m_h : 0;
    const bool separate =
        (u.PosRipresa != -1 && (u.Verticale || u.IsRipresaSeparate())) || u.m_bRipresaSovrapposta;
    // A return with a height of its own replaces the unit's height just copied. Without a stored
    // AltezzaRip the earlier value stands.
    if (separate && u.AltezzaRip > 0)
        m_h2 = int(u.GetOuterAltezzaAt(-1));
    m_velocita = u.GetVelocitaAt(99);
    m_altitudine = int(u.ALTITUDINE);
    writeDensity();

    const int supply = u.GetPortataAt(99);
    m_portata = supply > 0 ? supply : 0;
    const int ret = u.GetPortataAt(-1);
    m_portataRip = ret >= 1 ? ret : 0;
    m_maxVel = u.MAXVELAIR;
    m_invert = u.INVERTIMANDATA;
    m_molt = {u.EXTRAINFOMAC1, u.EXTRAINFOMAC2, u.EXTRAINFOMAC3, u.EXTRAINFOMAC4};
    m_pressMandata = u.m_pressStaticaMandata;
    m_pressRipresa = u.m_pressStaticaRipresa;
    m_height2 = u.ALTEZZA2 + t2;
    m_width2 = u.BASE2 + t2;
    m_initialH = m_h;
    m_initialW = m_w;
    m_altBasamento = u.ALTBASAMENTO;
    // With the inversion set, the unit's two flows change places for the page. The test for a
    // return matters: in a unit with supply only, the exchange would put the missing return's
    // flow, usually 0, into the supply field.
    if (m_invert && (u.PosRipresa != -1 || u.m_bRipresaSovrapposta))
        std::swap(m_portata, m_portataRip);

    // The option picks the unit of the second pair of fields: 1 is l/s, 2 is m³/s and other values
    // cfm. A flow of 3600 m³/h shows as 1000, 1 or 2119 (3600 x 0.5886 = 2118.96, rounded). The
    // edit handlers repeat these factors, so a change has to be made in all of them.
    const double unitOpt = option("UNITAMISURAAHU");
    if (unitOpt == 1) {
        m_portata2 = round2(m_portata * 0.2777777777777778, 0);
        m_portataRip2 = round2(m_portataRip * 0.2777777777777778, 0);
        setCtrlText(1625, QStringLiteral("l/s"));
        setCtrlText(1626, QStringLiteral("l/s"));
    } else if (unitOpt == 2) {
        m_portata2 = round2(m_portata / 3600.0, 2);
        m_portataRip2 = round2(m_portataRip / 3600.0, 2);
        setCtrlText(1625, text(10607, QStringLiteral("m³/s")));
        setCtrlText(1626, text(10607, QStringLiteral("m³/s")));
    } else {
        m_portata2 = round2(m_portata * 0.5886, 0);
        m_portataRip2 = round2(m_portataRip * 0.5886, 0);
    }
    // Saved after the exchange above, so these are the flows as the page shows them and not as the
    // unit stores them.
    m_saved.portata = m_portata;
    m_saved.portataRip = m_portataRip;
    UpdateData(false);

    // size list columns
    const QStringList headers = {QStringLiteral("X"), text(26180, QStringLiteral("Grandezza")),
                                 text(26170, QStringLiteral("Velocità")), QString(), QStringLiteral("E"),
                                 QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("E"),
                                 QStringLiteral("E"), QStringLiteral("E"), QStringLiteral("E"),
                                 text(103445, QStringLiteral("Altezza")), text(103440, QStringLiteral("Base")),
                                 text(103445, QStringLiteral("Altezza")), text(103448, QStringLiteral("Velocità")),
                                 QStringLiteral("DimFisse"), QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("3"), QStringLiteral("4")};
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setRowCount(0);
    // Just the check mark and the size name are visible at first; the other columns still carry
    // data for their row.
    for (int c = 2; c < ColCount; ++c)
        m_grid->setColumnHidden(c, true);

    if (u.Verticale || HasRipresaMixingBox(u))
        enableCtrl(1100, false);
    for (int id : {1009, 1010, 1011, 1026})
        edit(id)->setProperty("decimals", true);
    if (auto *l = controlAs<QLabel>(1175)) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    }

    // series list: the preselected series alone, or every series to choose from
    CDAOCombo *series = combo(1042);
    series->SetSession(machinesConnection(), 1, 2);
    if (u.m_serieMac > 0)
        series->OpenQuery(QStringLiteral("SELECT * FROM [SERIE MACCHINE] where idserie = ?"), {u.m_serieMac});
    else
        series->OpenQuery(QStringLiteral("SELECT * FROM [SERIE MACCHINE] ORDER BY IDSERIE"));
    series->Fill();
    // A preselected series is hidden but still loaded and selected, because selectedSerie and
    // serieColumn take their answers from this list.
    if (u.m_serieMac > 0) {
        hideCtrl(1042);
        hideCtrl(1043);
    }
    series->SelectByData(u.SERIEMAC);
    // A series that is not in the list falls back to the first row, so that the code below has a
    // row to read.
    if (series->currentIndex() < 0 && series->count() > 0)
        series->setCurrentIndex(0);

    // label texts
    static const int labelTexts[][2] = {
        {1250, 167250}, {1257, 167255}, {1249, 167265}, {1239, 167280}, {1240, 167270}, {1247, 167280},
        {1258, 167280}, {1248, 167270}, {1259, 167270}, {1007, 26000},  {1008, 26010},  {1012, 26030},
        {1013, 26060},  {1104, 26025},  {1251, 26026},  {1017, 26040},  {1080, 26020},  {1025, 26220},
        {1027, 26270},  {1023, 26050},  {1021, 26080},  {1019, 26090},  {1201, 90520},  {1037, 26065},
        {1039, 26085},  {1209, 26370},  {1214, 26410},  {1048, 14595},  {1101, 26452},  {1213, 26420},
        {1099, 26450},  {1216, 26460},  {1218, 102860}, {1253, 90193},  {1255, 90194},  {1043, 26065},
        {1138, 26075},  {1139, 26077},  {1100, 26078},  {1103, 26091},  {1085, 3000902}, {1106, 27105},
        {1029, 5896},   {1105, 26027},  {1176, 1001}};
    for (const auto &lt : labelTexts) {
        // A text id that gives nothing leaves the caption set in buildControls.
        const QString t = text(lt[1]);
        if (!t.isEmpty())
            setCtrlText(lt[0], t);
    }
    for (int id : {1007, 1008, 1027, 1012, 1013, 1021, 1017, 1019, 1023, 1209, 1214, 1213, 1218, 1216, 1025, 1039,
                   1201, 1253, 1255, 1043, 1176}) {
        if (QWidget *w = control(id)) {
            QFont f = w->font();
            f.setBold(true);
            w->setFont(f);
        }
    }

    // fixed lists
    auto fillFixed = [this](int id, const QList<QPair<int, QString>> &items) {
        // The code is stored as the item's data, which is what GetCurSelData returns and
        // SelectByData looks for. The first entry is selected so that a filled list is never
        // without a choice; the unit's own value follows further down.
        CDAOCombo *c = combo(id);
        c->clear();
        for (const auto &it : items)
            c->addItem(it.second, it.first);
        if (c->count() > 0)
            c->setCurrentIndex(0);
    };
    fillFixed(1211, {{1, text(26380, QStringLiteral("Destro"))}, {0, text(26390, QStringLiteral("Sinistro"))}});
    fillFixed(1212, {{1, text(26380, QStringLiteral("Destro"))}, {0, text(26390, QStringLiteral("Sinistro"))}});
    fillFixed(1215, {{1, text(20020, QStringLiteral("Zincato"))}, {3, text(20040, QStringLiteral("Inox"))}});
    fillFixed(1219, {{0, text(3430160, QStringLiteral("Auto detect"))},
                     {1, text(3430161, QStringLiteral("Unit for full or partial outdoor air"))},
                     {2, text(3430162, QStringLiteral("Recirculation unit"))},
                     {3, text(3430163, QStringLiteral("Extract unit"))}});
    fillFixed(1044, {{20, text(1002, QStringLiteral("2 tubi"))}, {40, text(1003, QStringLiteral("4 tubi"))}});
    fillFixed(1055, {{50, text(26485, QStringLiteral("Acqua"))}, {51, text(26486, QStringLiteral("Espansione diretta"))}});
    fillFixed(1054, {{0, text(167252, QStringLiteral("Orizzontale"))}, {1, text(167253, QStringLiteral("Verticale"))}});
    fillFixed(1609, {{0, text(3011160, QStringLiteral("Standard"))},
                     {1, text(3001120, QStringLiteral("Modulare"))},
                     {2, text(3001125, QStringLiteral("Versione 2"))}});
    fillFixed(1221, {{1, text(167252, QStringLiteral("Affiancata"))}, {0, text(167255, QStringLiteral("Sovrapposta"))}});
    // The damper materials of the installation, by their names.
    combo(1217)->clear();
    for (const qv::InfoMaterialeSerranda &m : qv::MaterialiSerrande())
        combo(1217)->addItem(text(m.valori[0], QStringLiteral("%1").arg(m.codice)), m.codice);
    // The construction: indoors (no cover), or outdoors under a roof of one
    // of the outer sheet materials, or under a cover priced by time alone (20).
    // The technical compartment: none, or one of the compartment kinds.
    {
        QList<QPair<int, QString>> construction{{0, text(14681, QStringLiteral("Interna"))}};
        QList<QPair<int, QString>> compartment{{0, text(2100009, QStringLiteral("Nessuno"))}};
        QSqlDatabase machines = QSqlDatabase::database(machinesConnection());
        QSqlQuery q(machines);
        q.setForwardOnly(true);
        const QString roof = text(55069, QStringLiteral("Esterna, tetto in (V1)"));
        // If the query fails, the list still offers the two fixed entries, 0 and 20.
        if (q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDMATERIALE, IDDESCR, DESCRIZIONE FROM PANNELLIMAT WHERE "
                                                "INTERNO = 0 OR INTERNO = -1 ORDER BY IDMATERIALE"))))
            while (q.next()) {
                const QString material = text(q.value(1).toInt(), q.value(2).toString());
                // The marker (V1) stands for the material's name: with a material called Inox,
                // "Esterna, tetto in (V1)" becomes "Esterna, tetto in Inox". replace changes the
                // string it works on, hence a fresh copy of roof for each row.
                construction.append({q.value(0).toInt(), QString(roof).replace(QStringLiteral("(V1)"), material)});
            }
        construction.append({20, text(55070, QStringLiteral("Esterna, copertura a tempo"))});
        QSqlQuery v(machines);
        v.setForwardOnly(true);
        if (v.exec(qv::sqlFor(v, QStringLiteral("SELECT IDVANO, IDDESCR FROM [VANI TECNICI] ORDER BY IDVANO"))))
            while (v.next())
                compartment.append({v.value(0).toInt(), text(v.value(1).toInt(), QString::number(v.value(0).toInt()))});
        fillFixed(1022, construction);
        fillFixed(1024, compartment);
    }

    // The connection and columns are set here once, ahead of the queries and refills below that
    // use these lists.
    for (int id : {1014, 1015, 1016, 1018, 1020, 1038, 1045, 1046, 1210, 1053, 1730})
        combo(id)->SetSession(machinesConnection(), 1, id == 1045 || id == 1046 ? 2 : (id == 1730 ? 2 : 2));
    CTextIdCombo *exec = static_cast<CTextIdCombo *>(combo(1047));
    exec->SetSession(machinesConnection(), 1, 3);
    exec->OpenQuery(QStringLiteral("SELECT * FROM TIPOESECUZIONE ORDER BY IDESECUZIONE"));
    exec->Fill();
    // The list is filled although it is hidden, because the unit's ESECUZIONE is selected in it
    // below.
    hideCtrl(1047);
    hideCtrl(1201);

    RefillProfileList();
    // A row with -1 as its series or panel fits any series or panel, so the query accepts it
    // beside the exact match.
    combo(1016)->OpenQuery(QStringLiteral("SELECT * FROM [ISOLANTE] where (IDSERIE = ? or IDSERIE = -1) and "
                                          "(IDPANNELLO = ? or IDPANNELLO = -1) and visibile = 1"),
                           {u.Serie, u.SpessorePannelli});
    combo(1016)->Fill();
    // The interno column divides the sheet materials: rows with 0 appear in both this list and the
    // inner one, -1 only in this one and 1 only in the inner one.
    combo(1018)->OpenQuery(QStringLiteral("SELECT * FROM [PANNELLIMAT] where (interno = 0 or interno = -1)"));
    combo(1018)->Fill();
    combo(1020)->OpenQuery(QStringLiteral("SELECT * FROM [PANNELLIMAT] where (interno = 0 or interno = 1)"));
    combo(1020)->Fill();
    // The structure's screws and sheet: the material code of the row is the
    // unit's structure material, its third column the sheet thickness code.
    combo(1038)->OpenQuery(QStringLiteral("SELECT * FROM VITERIA ORDER BY IDVITERIA"));
    combo(1038)->Fill();
    RefillBaseList();

    if (option("OTTIMIZZAHRIPRESA") == 1 && option("CHECKOTTIMIZZAHRIPRESA") == 1 && check(1105)->isChecked())
        enableCtrl(1084, false);

    // the unit's values in the lists
    if (u.VanoTecnico > 999)
        u.VanoTecnico = qint16(u.VanoTecnico - 1000);
    // A VanoTecnico above 999 has just lost 1000 in the unit itself, so a stored 1003 is now 3 and
    // can match the list's codes.
    const QList<QPair<int, int>> selections = {
        {1217, u.MATSERRANDE},   {1014, u.Serie},         {1015, u.SpessorePannelli}, {1016, u.Isolante},
        {1020, u.MatInterno},    {1018, u.MatEsterno},    {1022, u.Costruzione},      {1024, u.VanoTecnico},
        {1038, u.Viteria},       {1047, u.ESECUZIONE},    {1210, u.Basamento},        {1211, u.latoispezione},
        {1212, u.latoattacchi},  {1215, u.matBacinella},  {1219, u.TIPOEURO},         {1044, u.TIPOBATTERIA},
        {1055, u.TIPOBATTMACFREDDA}, {1054, u.TIPOMACTEMPLATE}, {1609, u.MODULARE}};
    for (const auto &s : selections)
        combo(s.first)->SelectByData(s.second);
    // A unit without a listed sheet material (a new one) starts from the first.
    for (int id : {1018, 1020, 1022, 1024, 1038, 1217})
        if (combo(id)->currentIndex() < 0 && combo(id)->count() > 0)
            combo(id)->setCurrentIndex(0);

    // The panel loaded with the unit is kept because the panel list is refilled and the size list
    // worked out before it is selected for good.
    const int rememberedPanel = u.SpessorePannelli;
    RefillPanelList();
    if (u.Verticale || HasRipresaMixingBox(u))
        enableCtrl(1100, false);
    // The two sheet-thickness lists hold the panel's thicknesses in the
    // unit's materials, with the unit's own selected.
    FillThicknessLists(false);

    // the unit's size: its row checked without recomputing the dimensions
    if (u.IDMacchina != -1) {
        // Listing the sizes may write the page's dimensions, so the eight values are copied first
        // and put back afterwards. Opening a finished unit must not change its measurements.
        // m_comboRefresh is off only for this stretch and then gets its earlier value again.
        const int w = m_w, h = m_h, b1 = m_b1, h1 = m_h1, x = m_x, y = m_y, w2 = m_w2, h2 = m_h2;
        const bool refresh = m_comboRefresh;
        m_comboRefresh = false;
        UpdateData(true);
        RefreshSizeList();
        m_comboRefresh = refresh;
        // Ticks left by the listing are cleared so that the unit's own row is the only one ticked.
        for (int r = 0; r < m_rows.size(); ++r)
            m_checked[r] = false;
        // The search covers the first five rows at most. If the unit's size is not among them, no
        // row is ticked and m_currentRow stays as it was.
        for (int r = 0; r < std::min<int>(5, int(m_rows.size())); ++r) {
            if (m_rows[r].number == u.IDMacchina) {
                m_checked[r] = true;
                m_currentRow = r;
                if (option("ALTEZZARIPDACOMBO") == 1)
                    fillReturnHeightList(r);
                break;
            }
        }
        renderGrid();
        // The copies return to the members before UpdateData(false), which would otherwise write
        // the listing's values into the fields.
        m_w = w, m_h = h, m_b1 = b1, m_h1 = h1, m_x = x, m_y = y, m_w2 = w2, m_h2 = h2;
        UpdateData(false);
    }
    // The loaded panel is selected again if it is still listed, otherwise the one the unit holds
    // now. The profile follows, and UpdateCasingIds runs after both so that it meets the final
    // selections.
    if (rememberedPanel >= 0) {
        combo(1015)->SelectByData(rememberedPanel);
        if (combo(1015)->currentIndex() < 0)
            combo(1015)->SelectByData(u.SpessorePannelli);
        combo(1014)->SelectByData(u.Serie);
        UpdateCasingIds();
    }

    // controls driven by options
    const double umConfig = option("UMPORTCONFIG");
    // Flows can be entered in another unit in one of two ways: through the unit list 1694 or
    // through the second pair of fields. The option chooses one, and the controls of the other are
    // hidden.
    if (umConfig != 0) {
        for (int id : {1010, 1028, 1625, 1626, 1630})
            hideCtrl(id);
    } else {
        hideCtrl(1694);
    }
    for (int id : {1251, 1596, 1527})
        hideCtrl(id);
    showCtrl(1103, option("CHECKFILTRIMEDI") == 1);
    showCtrl(1104, option("INVERTIMANDATA") == 1);
    showCtrl(1105, option("CHECKOTTIMIZZAHRIPRESA") == 1);
    if (option("CHECKOTTIMIZZAHRIPRESA") == 1 && u.OTTIMIZZAHRIPRESA == 0)
        enableCtrl(1596, false);
    if (internalUseLevel() < 10 || !junctionsOptionAllowed())
        hideCtrl(1099);
    if (option("HIDEMACAFFIANCATE") == 1)
        hideCtrl(1100);
    showCtrl(1049, option("BASAMENTOALTMOD") == 1);
    showCtrl(1546, option("BASAMENTOALTMOD") == 1);
    if (option("TIPOIMBALLO") == 0)
        hideCtrl(1106);
    if (option("CHECKAUTOISPEZIONE") == 0)
        hideCtrl(1101);
    showCtrl(1053, option("ALTEZZARIPDACOMBO") == 1);

    // base height
    UpdateData(true);
    // UpdateData(true) has just read this value from the field, so the unit's own height is set
    // again. A stored 0 means that none was given, and the height then comes from the selected
    // base.
    m_altBasamento = u.ALTBASAMENTO;
    if (m_altBasamento == 0)
        m_altBasamento = colValue(combo(1210), kBaseHeightColumn, 0);
    enableCtrl(1049, m_altBasamento > 0 || option("BASAMENTOALTMOD") != 1);
    // Without an inner size the sum made at the start holds nothing but t2. It is set back to 0 so
    // that a unit without a size does not show, say, 100 mm. X and Y are worked out again for the
    // same reason.
    if (u.GetAltezzaAt(99) == 0)
        m_h = 0;
    if (u.GetBaseAt(99) == 0)
        m_w = 0;
    m_x = m_w - m_b1;
    m_y = m_h - m_h1;

    // flow unit list
    auto *uom = static_cast<CUOMCombo *>(combo(1694));
    uom->SetSession(commonConnection(), 1, 2);
    uom->Fill(2, 8, 0);
    // Read before the unit's own flow unit is selected: the factor of the row that Fill leaves
    // selected is the reference for the conversions between m³/h and the shown flow.
    m_refFactor = colValue(uom, 3, 0);
    m_prevFactor = m_refFactor;
    int unitId = u.UMPORTATA;
    // A unit that stores no flow unit takes the one from the user's settings, or 8 if these have
    // none.
    if (unitId == 0)
        unitId = qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("IDUM"), 8);
    uom->SelectByData(unitId);
    {
        const double f = colValue(uom, 3, 0);
        const int d = int(colValue(uom, 5, 0));
        // Converts m³/h into the chosen unit. With a reference factor of 1/3600 and a unit factor
        // of 0.001, a flow of 3600 shows as 1000. A factor of 0 means the unit has no usable row,
        // and the flow is then shown unconverted instead of being divided by 0.
        auto shown = [&](int flow) {
            if (flow == 0)
                return 0.0;
            return f == 0 ? double(flow) : round2(m_refFactor * flow / f, d);
        };
        m_portataShown = shown(m_portata);
        m_portataRipShown = shown(m_portataRip);
        setCtrlText(1631, uom->GetCurSelText());
        // The factor of the unit now shown: the next change converts from it.
        m_prevFactor = f != 0 ? f : -1;
    }
    UpdateData(false);

    // dimension fields
    const bool overall = u.FUORITUTTO != 0;
    for (int id : {1138, 1238, 1081, 1243, 1082})
        enableCtrl(id, !overall);
    // This comes after the FUORITUTTO rule, so with MISUREFISSATE set the X and Y fields end up
    // open even if that rule has just closed them.
    if (u.MISUREFISSATE) {
        for (int id : {1246, 1083, 1243, 1082})
            enableCtrl(id, true);
    } else if (option("SHOWDIMFISSE") != 0) {
        for (int id : {1246, 1083, 1243, 1082})
            enableCtrl(id, false);
    }
    showCtrl(1138, option("SHOWDIMFISSE") != 0);
    enableCtrl(1256, false);
    enableCtrl(1084, separate);
    // Applied a second time because the line before has set the state of 1084 anew.
    if (option("OTTIMIZZAHRIPRESA") == 1 && option("CHECKOTTIMIZZAHRIPRESA") == 1 && check(1105)->isChecked())
        enableCtrl(1084, false);
    // This lock follows the other dimension rules so that it has the last word among them: at 0
    // the listed fields are closed whatever those rules opened, and the step buttons go as well.
    if (option("MODDIMMAC") == 0) {
        for (int id : {1246, 1083, 1238, 1081, 1243, 1082, 1138, 1139})
            enableCtrl(id, false);
        for (int id : {1513, 1145, 1514, 1146})
            hideCtrl(id);
    }

    for (qint32 id : CtrlsToHide)
        hideCtrl(id);
    // Shown after the loop above, so the altitude and its density stay visible even if CtrlsToHide
    // names them.
    showCtrls({1048, 1041, 1545, 1547}, true);

    // Eurovent at start: hidden; a new unit takes the profile's default
    showCtrls({1102, 1219, 1220}, false);
    bool allowed = false, byDefault = false;
    euroventFlags(allowed, byDefault);
    // The default is only for a new unit, with no calculated sections and no size; an existing
    // unit keeps its own choice.
    if (byDefault && !u.CheckSezioniCalcolate() && u.IDMacchina < 1) {
        u.EUROVENT = 1;
        check(1102)->setChecked(true);
    }
    // Tested last so that a profile which does not allow Eurovent also cancels the default set
    // just above. The box is changed along with the unit because UpdateData(true) would copy an
    // old tick back.
    if (!allowed) {
        u.EUROVENT = 0;
        check(1102)->setChecked(false);
    }
    ArrangeForSeries();
    LoadSerieTemplate(u, selectedSerie());

    // Korvin templates
    RefillKorvinTemplates();
    // Selecting the row from code does not emit activated, so the handler is called by hand to
    // apply the unit's template.
    if (u.MODULARE > 0 && selectedSerie() == 10) {
        combo(1730)->SelectByData(u.MODULARE);
        onKorvinTemplateChanged();
    }
}

// ===========================================================================
// Flows and altitude
// ===========================================================================

void CSelAHUDlgPage1::onSupplyEdited()
{
    // Runs at each keystroke. The typed figure goes through UpdateData(true) into m_portataShown,
    // is converted to m³/h in m_portata, and from there gives the second field and the velocity
    // label.
    const QString t = edit(1009)->text();
    // A point at the end means the number is still being typed, as in "0." on the way to "0.5", so
    // nothing is converted until the next key.
    if (t.endsWith(QLatin1Char('.')))
        return;
    if (t.trimmed().isEmpty()) {
        // The field shows the flow it now stands for.
        m_portata = 0;
        m_portataShown = 0;
        m_portata2 = 0;
        UpdateData(false);
        // The emptied field now reads 0. Selecting it lets the next digit replace that 0 instead
        // of being added to it.
        edit(1009)->selectAll();
        return;
    }
    UpdateData(true);
    // The reverse of the conversion in OnInitDialog: with factors of 1/3600 and 0.001, a typed
    // 1000 gives 1000 x 3600 x 0.001 = 3600 m³/h. A reference factor of 0, meaning no flow unit
    // was loaded, would divide by zero, so m_portata is then left alone.
    if (m_refFactor != 0)
        m_portata = int(round2(m_portataShown / m_refFactor * unitFactor(flowUnitId()), 0));
    onSupplyFocusOut();
    sendHint(m_doc, 27);
    UpdateData(false);
}

// Works out the second supply field from m_portata alone, without reading 1009. onSupplyEdited
// must therefore have converted the typed figure before it calls this.
void CSelAHUDlgPage1::onSupplyFocusOut()
{
    const double opt = option("UNITAMISURAAHU");
    if (opt == 1)
        m_portata2 = round2(m_portata * 0.2777777777777778, 0);
    else if (opt == 2)
        m_portata2 = round2(m_portata / 3600.0, 2);
    else
        m_portata2 = round2(m_portata * 0.5886, 0);
    if (QLineEdit *e = edit(1010))
        e->setText(numberText(m_portata2));
}

// The return's counterpart of onSupplyEdited. Field 1026 has no handler for the end of editing, so
// the second value is worked out here and reaches 1028 through the final UpdateData.
void CSelAHUDlgPage1::onReturnEdited()
{
    const QString t = edit(1026)->text();
    if (t.endsWith(QLatin1Char('.')))
        return;
    if (t.trimmed().isEmpty()) {
        m_portataRip = 0;
        m_portataRipShown = 0;
        m_portataRip2 = 0;
        UpdateData(false);
        edit(1026)->selectAll();
        return;
    }
    UpdateData(true);
    if (m_refFactor != 0)
        m_portataRip = int(std::trunc(m_portataRipShown / m_refFactor * unitFactor(flowUnitId())));
    const double opt = option("UNITAMISURAAHU");
    if (opt == 1)
        m_portataRip2 = round2(m_portataRip * 0.2777777777777778, 0);
    else if (opt == 2)
        m_portataRip2 = round2(m_portataRip / 3600.0, 2);
    else
        m_portataRip2 = round2(m_portataRip * 0.5886, 0);
    sendHint(m_doc, 27);
    UpdateData(false);
}

// Goes the other way from onSupplyEdited: the second field is typed and the m³/h flow follows from
// it. The wait after a point applies to m³/s only, the one of the three units that is shown with
// decimals.
void CSelAHUDlgPage1::onSecondSupplyEdited()
{
    const double opt = option("UNITAMISURAAHU");
    const QString t = edit(1010)->text();
    if (opt == 2 && t.endsWith(QLatin1Char('.')))
        return;
    if (t.trimmed().isEmpty()) {
        m_portata = 0;
        m_portata2 = 0;
        edit(1010)->selectAll();
        return;
    }
    UpdateData(true);
    // These are the inverses of the factors in onSupplyFocusOut: 1000 l/s, 1 m³/s and 2119 cfm
    // each give 3600 m³/h (2119 / 0.5886 = 3600.07, rounded).
    if (opt == 1)
        m_portata = int(round2(m_portata2 * 3.6, 0));
    else if (opt == 2)
        m_portata = int(round2(m_portata2 * 3600, 0));
    else
        m_portata = int(round2(m_portata2 / 0.5886, 0));
    // The first field takes the m³/h figure as it stands, without a unit factor. OnInitDialog
    // hides either this second field or the unit list, so the two are not offered together.
    m_portataShown = m_portata;
    UpdateData(false);
}

// Follows onSecondSupplyEdited for the return pair: 0.5 m³/s typed in 1028 gives 1800 m³/h, which
// also goes to 1026.
void CSelAHUDlgPage1::onSecondReturnEdited()
{
    const double opt = option("UNITAMISURAAHU");
    const QString t = edit(1028)->text();
    if (opt == 2 && t.endsWith(QLatin1Char('.')))
        return;
    if (t.trimmed().isEmpty()) {
        m_portataRip = 0;
        m_portataRip2 = 0;
        edit(1028)->selectAll();
        return;
    }
    UpdateData(true);
    if (opt == 1)
        m_portataRip = int(round2(m_portataRip2 * 3.6, 0));
    else if (opt == 2)
        m_portataRip = int(round2(m_portataRip2 * 3600, 0));
    else
        m_portataRip = int(round2(m_portataRip2 / 0.5886, 0));
    m_portataRipShown = m_portataRip;
    UpdateData(false);
}

void CSelAHUDlgPage1::onFlowUnitDropDown()
{
    m_prevFactor = unitFactor(flowUnitId());
}

void CSelAHUDlgPage1::onFlowUnitChanged()
{
    // Converts the shown flows from the previous unit to the one just picked. m_prevFactor is -1
    // when the previous unit had no usable factor. In that case, or when the new unit has none,
    // the figures stay as typed and only the unit's name changes.
    int d = 0;
    const double fn = unitFactor(flowUnitId(), &d);
    UpdateData(true);
    if (m_prevFactor != -1 && fn != 0) {
        // The previous factor leads to the common base and the new one away from it: 1000 at a
        // factor of 0.001 becomes 1 at a factor of 1.
        m_portataShown = round2(m_prevFactor * m_portataShown / fn, d);
        // The m³/h flow is taken from the rounded figure, so it agrees with what the field shows.
        // With a factor of 1 and two decimals, 1234 m³/h shows as 0.34 and the flow becomes 1224.
        m_portata = int(std::trunc(fn * m_portataShown * 3600));
        m_portataRipShown = round2(m_prevFactor * m_portataRipShown / fn, d);
        m_portataRip = int(std::trunc(fn * m_portataRipShown * 3600));
    }
    UpdateData(false);
    // The unit shown now is where the next change converts from.
    m_prevFactor = fn != 0 ? fn : -1;
    setCtrlText(1631, combo(1694)->GetCurSelText());
    sendHint(m_doc, 27);
}

void CSelAHUDlgPage1::onAltitudeEdited()
{
    UpdateData(true);
    // Outside the standard atmosphere the density formula has no meaning.
    if (m_altitudine < kMinAltitude || m_altitudine > kMaxAltitude) {
        // Only the label is cleared; m_altitudine keeps the value typed, which may be a number
        // still on its way into the range.
        setCtrlText(1547, QString());
        return;
    }
    writeDensity();
}

// The language becomes part of the document's file name, and fileInFolder makes the path from the
// data folder and that name. An empty result tells onCatalogueDocument that there is nothing to
// open.
QString CSelAHUDlgPage1::CatalogueDocumentPath(const QString &language)
{
    return qv::fileInFolder(qv::dataRoot() + QLatin1Char('/'), QStringLiteral("Velmar_%1.pdf").arg(language));
}

// Without a language in the settings, the Italian document is asked for.
void CSelAHUDlgPage1::onCatalogueDocument()
{
    // The language names a document of the installation's folder, never a path.
    const QString file = CatalogueDocumentPath(
        qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("Language"), QStringLiteral("Italiano")));
    if (file.isEmpty())
        return;
    // fromLocalFile is needed because the plain QUrl constructor would take a drive letter such as
    // C: for the scheme of an address.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}
