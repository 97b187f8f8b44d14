/*
 * Lets the user rate rotary heat-recovery wheels for one section, compare the candidates in a grid
 * and choose one. DoDataExchange carries values between the controls and the section m_pRec.
 * OnCalcola checks the inputs, has m_calc rate the wheels, fills the grid and applies the choice,
 * while a clicked row goes through OnRowSelected to the same ApplyResult. The grid is sorted by
 * price, so a hidden column ties each row to its place in m_calc.results, and a row is read back
 * through that number. Hints from the document start the same steps, but OnUpdate ignores them
 * until the initial update has set m_initialised.
 */
#include "sections/recovery/ui/RecupRotativoView.h"

#include "app/CTAApp.h"
#include "core/AppHelpers.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/recovery/SerrandeSect.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace {

// Grid column widths are kept under "RecuperatoreR".
const QString kWidthSection = QStringLiteral("RecuperatoreR");

// The wait cursor for the time of a calculation.
struct WaitCursor {
    // Qt keeps override cursors on a stack, so each set needs one restore. Tying the pair to an
    // object's lifetime keeps the stack balanced on early returns too.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// m_pRec is null when the section is of another type, which is why the handlers test it first.
// m_calc is built from m_pRec, so m_pRec has to be declared before it in the class.
CRecupRotativoView::CRecupRotativoView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : CRecoveryPageBase(doc, section, parent), m_pRec(dynamic_cast<CRecupRotativoSect *>(section)), m_calc(m_pRec)
{
    // The calculation can ask for a new reckoning of the unit without knowing the page. The
    // callback captures this, so it must not be called after the page is gone.
    m_calc.onRecalcUnit = [this] { recalcUnit(); };
    m_repaintOnClick = true;
    // The controls have to exist before takeRanges below gives them the limits of the input table.
    // The two flow edits, 1009 and 1010, are not in that table and keep the 0 to 1e6 set while
    // building.
    buildControls();
    if (m_pRec)
        takeRanges(InputFields(*m_pRec, unit()));
}

// The one table behind showing, reading and limiting the inputs, so a new input added here takes
// part in all three. Its entries point straight into the section and the unit, so the list must
// not outlive either; callers build it afresh for each use.
QList<CRecoveryPageBase::NumberField> CRecupRotativoView::InputFields(CRecupRotativoSect &s, COffer *u)
{
    double tmin = -30, tmax = 65;
    TemperatureRange(23, tmin, tmax);
    QList<NumberField> fields{{1011, &s.TEMPESTERNA, 2, tmin, tmax}, {1012, &s.TEMPESPULSA, 2, tmin, tmax},
                              {1013, &s.URESTERNA, 2, 0, 100},      {1016, &s.URESPULSA, 2, 0, 100},
                              {1017, &s.DPIMPOSTATA, 2, -1e9, 1e9},
                              // The smallest efficiency in whole percent, as the offer keeps it.
                              {1032, &s.MINREND, 2, 0, 100, true}};
    // The summer inlet air belongs to the unit and not to the section. Without a unit these four
    // fields are left out of the table, so they are neither shown nor taken through it.
    if (u)
        fields << NumberField{1490, &u->TEMPESTESTERNA, 2, tmin, tmax} << NumberField{1492, &u->UMESTESTERNA, 2, 0, 100}
               << NumberField{1491, &u->TEMPESTRICIR, 2, tmin, tmax} << NumberField{1493, &u->UMESTRICIR, 2, 0, 100};
    return fields;
}

// Turns the installation's flags into the makers on offer. The order counts: fillMakerList
// preselects the last code of this list.
QList<int> CRecupRotativoView::MakerCodes()
{
    const int recuperator = makerFlag(10), heatex = makerFlag(12), klingenburg = makerFlag(13), hoval = makerFlag(19);
    const int munters = optionFlag("MUNTERS");
    QList<int> codes;
    if (recuperator == 1)
        codes << CRecupRotativoSect::RECUPERATOR;
    if (heatex == 1)
        codes << CRecupRotativoSect::HEATEX;
    // The flag picks one of the two Klingenburg variants, never both: 1 or 33 gives KLINGENBURG, 3
    // or 32 gives KLINGENBURG3, and another value gives neither.
    if (klingenburg == 1 || klingenburg == 33)
        codes << CRecupRotativoSect::KLINGENBURG;
    else if (klingenburg == 3 || klingenburg == 32)
        codes << CRecupRotativoSect::KLINGENBURG3;
    if (hoval == 1)
        codes << CRecupRotativoSect::HOVAL;
    if (munters == 1)
        codes << CRecupRotativoSect::MUNTERS;
    return codes;
}

// closeEvent takes the same two steps, so a page that is closed and then deleted goes through them
// twice. Both must stand being repeated.
CRecupRotativoView::~CRecupRotativoView()
{
    // A page that goes with its unit or with a view swap keeps its widths too.
    storeColumnWidths();
    m_calc.ReleaseServer();
}

// Creates the controls under fixed ids, places them and connects them. Most captions come later
// from initTexts, and the ids used here are the ones that InputFields, initTexts and the handlers
// look up, so an id changed here has to change there as well.
void CRecupRotativoView::buildControls()
{
    QGridLayout *g = makePanel();
    QWidget *panel = g->parentWidget();
    const auto label = [&](int id, int row, int col, int span = 1) { return addLabel(g, id, row, col, span); };
    const auto edit = [&](int id, int row, int col, double lo, double hi) { return addEdit(g, id, row, col, lo, hi); };
    const auto check = [&](int id, int row, int col, int span = 2) { return addCheck(g, id, row, col, span); };
    double tmin = -30, tmax = 65;
    // Without an installed limits function, the range of -30 to 65 set above stays in force.
    if (CBaseView::s_typeLimits)
        CBaseView::s_typeLimits(23, tmin, tmax);
    // The design air: stream, flow, temperature, humidity.
    label(1069, 0, 0);
    label(1072, 0, 1, 2);
    label(1073, 0, 3);
    label(1077, 0, 4);
    label(1071, 1, 0);
    edit(1009, 1, 1, 0, 1e6);
    label(1695, 1, 2);
    edit(1011, 1, 3, tmin, tmax);
    edit(1013, 1, 4, 0, 100);
    label(1070, 2, 0);
    edit(1010, 2, 1, 0, 1e6);
    label(1696, 2, 2);
    edit(1012, 2, 3, tmin, tmax);
    edit(1016, 2, 4, 0, 100);
    label(1159, 3, 0);
    edit(1017, 3, 1, -1e9, 1e9);
    label(1160, 3, 3);
    edit(1032, 3, 4, 0, 100);
    // The exhaust stream's pressure drop, read only, named by its own text.
    label(1081, 3, 5)->setText(text(256988) + QStringLiteral(": 0"));
    addMakerCombo(g, 1495, 4, 3);
    m_calcButton = addCalcButton(g);
    // The button stays disabled until hint 4 reaches OnUpdate, which takes the unit's flows into
    // the section and then enables it.
    m_calcButton->setEnabled(false);
    QPushButton *add = addSetsControls(g, 5, 3);
    check(1497, 5, 0, 3);
    check(1494, 6, 0, 3);
    check(1563, 7, 0, 5);
    check(1564, 8, 0, 3);
    check(1565, 9, 0, 3);
    // The summer check.
    label(1457, 10, 0, 5);
    label(1462, 11, 1);
    label(1463, 11, 2);
    label(1465, 11, 3);
    label(1468, 11, 4);
    label(1458, 12, 0);
    edit(1490, 12, 1, tmin, tmax);
    edit(1492, 12, 2, 0, 100);
    label(1015, 12, 3);
    label(1026, 12, 4);
    label(1459, 13, 0);
    edit(1491, 13, 1, tmin, tmax);
    edit(1493, 13, 2, 0, 100);
    label(1464, 14, 0);
    label(1018, 14, 1);
    label(1469, 14, 2);
    label(1021, 14, 3);
    label(1470, 15, 0);
    label(1022, 15, 1);
    // The three labels share one grid cell and start hidden, since they would be drawn over each
    // other if shown together.
    for (int id : {1542, 1543, 1544})
        label(id, 16, 0)->hide();
    label(1460, 17, 0, 2);
    // This edit only displays a result, so it is made by hand and not with an input range. It must
    // still go into m_ctl, because initTexts and the notes look it up there by its id.
    auto *eco = new QLineEdit(panel);
    eco->setObjectName(QStringLiteral("c1496"));
    eco->setReadOnly(true);
    eco->setMaximumWidth(80);
    m_ctl.insert(1496, eco);
    g->addWidget(eco, 17, 2);
    label(1611, 17, 3)->setText(QStringLiteral("%"));
    label(1546, 18, 0, 6);
    label(1561, 19, 0, 6);
    label(1547, 20, 0, 6);
    label(1461, 21, 0, 6);
    // The chosen wheel's figures the printout gives: the winter outlets of
    // both streams beside their inlets, the efficiencies and the rotor
    // speed; in the summer check the exhaust's outlet and drop.
    label(1804, 0, 5);
    label(1805, 0, 6);
    label(1806, 1, 5);
    label(1807, 1, 6);
    label(1808, 2, 5);
    label(1809, 2, 6);
    label(1810, 22, 0, 6);
    label(1811, 23, 0, 6);
    label(1812, 24, 0, 6);
    label(1813, 13, 3);
    label(1814, 13, 4);
    label(1815, 15, 2, 3);
    placePanelAndResults(g, false);

    connectCommon();
    connect(m_calcButton, &QPushButton::clicked, this, &CRecupRotativoView::OnCalcola);
    connect(add, &QPushButton::clicked, this, &CRecupRotativoView::OnAddSections);
    // Qt emits activated only for a choice made by the user, so setting the combo from code does
    // not start a calculation.
    connect(m_maker, &QComboBox::activated, this, [this](int) { OnMakerChanged(); });
    // clicked is not emitted by setChecked, so showing the section's state in DoDataExchange does
    // not come back here as if the user had changed it.
    connect(Check(1564), &QCheckBox::clicked, this, [this](bool on) {
        if (!m_pRec)
            return;
        m_pRec->BRINA = on ? 1 : 0;
        m_pRec->IsCalcolata();
        recalcUnit();
    });
    connect(Check(1565), &QCheckBox::clicked, this, &CRecupRotativoView::OnVariator);
    // Typed design air is rated as typed.
    for (int id : {1011, 1012, 1013, 1016})
        connect(Edit(id), &QLineEdit::textEdited, this, [this] {
            if (m_pRec)
                m_pRec->m_bIngressoDato = true;
        });
    // The exchange comes first because the captions below depend on the CALCESTIVO it has just
    // read from the box.
    connect(Check(1497), &QCheckBox::clicked, this, [this] {
        DoDataExchange(true);
        if (!m_pRec)
            return;
        // The two captions have neighbouring ids: 131020 with the summer calculation off, 131020 +
        // 1 = 131021 with it on. initTexts and hint 4 choose them in the same way.
        Check(1494)->setText(text(131020 + (m_pRec->CALCESTIVO ? 1 : 0)));
        Label(1457)->setText(text(m_pRec->CALCESTIVO ? 10238 : 131010));
    });
}

// ---- set-up ---------------------------------------------------------------------------------

void CRecupRotativoView::OnInitialUpdate()
{
    // The base class goes first, then the grid and the texts. The maker combo is filled by
    // initTexts, so the exchange that selects the section's maker has to come after it, at the
    // end.
    CBaseGrid::OnInitialUpdate();
    initResultGrid();
    styleCalcButton(m_calcButton);
    for (int id : {1159, 1160, 1073, 1072})
        static_cast<CLabel *>(Label(id))->SetBkColor(QColor(128, 128, 128));
    for (int id : {1077, 1069})
        static_cast<CLabel *>(Label(id))->SetBkColor(QColor(160, 160, 160));
    auto *air = static_cast<CLabel *>(Label(1069));
    air->SetFontBold(true);
    air->SetTextColor(QColor(255, 255, 0));
    for (int id : {1159, 1077})
        static_cast<CLabel *>(Label(id))->SetTextColor(Qt::white);
    initTexts();
    if (m_pRec) {
        // A new wheel takes the installation's maker; a wheel read from an
        // offer keeps the maker it was calculated with.
        if (m_pRec->POSIZIONE < 0 && m_pRec->modelText.isEmpty())
            m_pRec->MARCA = m_pRec->defaultMaker;
    }
    auto *message = static_cast<CLabel *>(Label(1546));
    message->SetTextColor(QColor(128, 0, 0));
    message->SetFontBold(true);
    makerAccessories();
    variatorRule();
    // From here on OnUpdate reacts to hints and showEvent refreshes the page. Set earlier, it
    // would let them work on controls without texts, makers or columns.
    m_initialised = true;
    // Ratings made before the page was set up count as already shown. Otherwise the first
    // showEvent could take them for new ones and rate the candidates again.
    if (m_pRec)
        m_shownRatings = m_pRec->m_nValutazioniSenzaPagina;
    DoDataExchange(false);
}

// Sets the captions and then adapts the page to the installation's options. The hiding and
// disabling is done here once, after the makers are listed.
void CRecupRotativoView::initTexts()
{
    fillSetsCombo();
    const std::pair<int, int> captions[] = {
        {1069, 14580}, {1072, 14590}, {1073, 14600}, {1077, 14610}, {1159, 14620}, {1160, 14625},
        {1071, 14500}, {1070, 14510}, {1462, 14600}, {1465, 14600}, {1463, 130970}, {1468, 130970},
        {1464, 14630}, {1469, 14560}, {1470, 14550}, {1458, 130980}, {1459, 130990}, {1460, 131015}};
    for (const auto &[id, textId] : captions)
        Label(id)->setText(text(textId));
    for (int id : {1542, 1543, 1544})
        Label(id)->setText(text(14657));
    m_calcButton->setText(text(47090));
    Check(1497)->setText(text(65527));
    Check(1563)->setText(text(65530));
    Check(1564)->setText(text(90862));
    Check(1565)->setText(text(65522));
    const bool summerCalc = m_pRec && m_pRec->CALCESTIVO;
    Label(1457)->setText(text(summerCalc ? 10238 : 131010));
    Check(1494)->setText(text(131020 + (summerCalc ? 1 : 0)));
    Check(1497)->setVisible(opt("SHOW_CALCOLOESTIVO") == 1);
    showFlowUnitLabels();
    fillMakerList();
    if (opt("ECODESIGN") != 1)
        for (int id : {1460, 1496, 1611})
            m_ctl.value(id)->hide();
    // Only the flows and the winter and summer air are locked. The pressure drop limit 1017 and
    // the smallest efficiency 1032 stay editable.
    if (opt("MODIFICA_INPUT_RECUP") == 0)
        for (int id : {1009, 1010, 1011, 1012, 1013, 1016, 1490, 1491, 1492, 1493})
            m_ctl.value(id)->setEnabled(false);
    // Hiding the summer check also switches off its printing, in the box and in the section. With
    // the box alone cleared, the next DoDataExchange(false) would check it again from
    // STAMPAVERIFICA.
    if (opt("VERIFICA_ESTIVA_RECUP") == 0) {
        for (int id : {1457, 1458, 1459, 1462, 1463, 1464, 1465, 1468, 1469, 1470, 1490, 1491, 1492, 1493, 1542,
                       1543, 1544, 1015, 1018, 1021, 1022, 1026, 1494})
            m_ctl.value(id)->hide();
        Check(1494)->setChecked(false);
        if (m_pRec)
            m_pRec->STAMPAVERIFICA = 0;
    }
}

// Each item carries its maker code as data. The code has to be read from there and not from the
// name, because KLINGENBURG and KLINGENBURG3 are both listed as "KLINGENBURG".
void CRecupRotativoView::fillMakerList()
{
    // Clearing and filling the combo changes its current index, and the blocker keeps listeners
    // from hearing these passing states.
    const QSignalBlocker block(m_maker);
    m_maker->clear();
    int last = -1;
    for (int code : MakerCodes()) {
        const char *name = code == CRecupRotativoSect::RECUPERATOR ? "RECUPERATOR"
                           : code == CRecupRotativoSect::HEATEX    ? "HEATEX"
                           : code == CRecupRotativoSect::HOVAL     ? "HOVAL"
                           : code == CRecupRotativoSect::MUNTERS   ? "MUNTERS"
                                                                   : "KLINGENBURG";
        m_maker->addItem(QLatin1String(name), code);
        last = code;
    }
    // The last maker is only a first choice: DoDataExchange(false) replaces it with the section's
    // maker when that one is listed. For an empty list findData gives -1, which std::max lifts to
    // 0, and the combo stays without a selection.
    m_maker->setCurrentIndex(std::max(0, m_maker->findData(last)));
    // With one maker or none there is nothing to choose, so the combo is hidden. OnCalcola can
    // still read a single hidden item.
    m_maker->setVisible(m_maker->count() > 1);
}

// Sets up the columns, their widths and which of them are visible. The stored widths are read
// first, then limited, then fitted to the heading words, so the later steps have the last say.
void CRecupRotativoView::initResultGrid()
{
    m_results->setRowCount(0);
    m_results->setColumnCount(ColumnCount);
    setResultHeaders({{ColModel, 14628}, {ColPower, 14900}, {ColSupplyDrop, 14632}, {ColExhaustDrop, 14635},
                      {ColQuantity, 14638}, {ColEfficiency, 14642}, {ColSupplyOut, 14652}, {ColSupplyOutRH, 14656},
                      {ColShownPrice, 14659}},
                     ColumnCount);
    readColumnWidths(kWidthSection, 0, ColumnCount, 75);
    // The mark column gets at most 30 and the model column at least 120, whatever was stored: a
    // width of 75 becomes 30 for the mark and 120 for the model.
    m_results->setColumnWidth(ColMark, std::min(m_results->columnWidth(ColMark), 30));
    m_results->setColumnWidth(ColModel, std::max(m_results->columnWidth(ColModel), 120));
    m_results->setColumnWidth(ColShownPrice, 50);
    fitHeadingWords();
    // Gives storeColumnWidths leave to write. A page destroyed before this point must not replace
    // the stored widths with those of a grid that was never set up.
    m_widthsRead = true;
    // The index and the price are hidden but still filled. markRow and OnUpdate read the index
    // cell to find the record behind a row.
    m_results->setColumnHidden(ColIndex, true);
    m_results->setColumnHidden(ColPrice, true);
    // The option USOINTERNO holds the name of a settings key, and the level is read under that
    // name. An empty name gives level 0. Level 10 still hides the price column and 11 shows it, as
    // does VISUALIZZAPREZZI set to 1.
    const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
    const int level = key.isEmpty() ? 0 : qv::Settings::instance().intValue(QStringLiteral("Options"), key, 0);
    m_results->setColumnHidden(ColShownPrice, !(level > 10 || opt("VISUALIZZAPREZZI") == 1));
}

void CRecupRotativoView::storeColumnWidths()
{
    if (!m_results || !m_widthsRead)
        return;
    saveColumnWidths(kWidthSection, 0, ColumnCount);
}

// Brings a page up to date when the wheel was rated while the page was not shown. The section
// counts such ratings, and a count that differs from m_shownRatings means that the grid holds old
// candidates.
void CRecupRotativoView::showEvent(QShowEvent *event)
{
    CRecoveryPageBase::showEvent(event);
    CRecupRotativoSect *s = m_pRec;
    // The maker's accessories follow the wheel's maker as it stands now: a
    // catalogue wheel takes its maker after the page was made, and a
    // reopened page shows what the stored maker offers.
    if (s && m_initialised)
        makerAccessories();
    if (!s || !m_initialised || s->m_nValutazioniSenzaPagina == m_shownRatings)
        return;
    // The count is noted before the work, so showing the page again does not repeat it.
    m_shownRatings = s->m_nValutazioniSenzaPagina;
    // The candidates of the page were those of the earlier air.
    m_calc.results.clear();
    // The grid has to be emptied first, because ShowStoredCandidates returns at once when it finds
    // rows.
    m_results->setRowCount(0);
    DoDataExchange(false);
    ShowStoredCandidates();
    showChosenWheelNotes();
}

void CRecupRotativoView::closeEvent(QCloseEvent *event)
{
    storeColumnWidths();
    m_calc.ReleaseServer();
    CBaseGrid::closeEvent(event);
}

// With the option off the box is left as it is. The early return is needed for that: VariatorRule
// also answers false in this case, and the box would be hidden.
void CRecupRotativoView::variatorRule()
{
    if (!m_pRec || opt("VARIATORE_PER_ECO") == 0)
        return;
    const bool shown = VariatorRule(*m_pRec);
    Check(1565)->setVisible(shown);
    if (!shown)
        Check(1565)->setChecked(false);
}

// Tells whether the variator may be offered, which takes a KLINGENBURG3 wheel that is rated under
// Ecodesign. With the option on, a wheel that does not qualify loses a VARIATORE set earlier; with
// the option off, the field is not touched.
bool CRecupRotativoView::VariatorRule(CRecupRotativoSect &s)
{
    if (opt("VARIATORE_PER_ECO") == 0)
        return false;
    const bool shown = s.MARCA == CRecupRotativoSect::KLINGENBURG3 && s.EcodesignRated();
    if (!shown)
        s.VARIATORE = 0;
    return shown;
}

void CRecupRotativoView::makerAccessories()
{
    if (m_pRec)
        MakerAccessories(*m_pRec, m_grid->Logic());
}

// Fits the accessory grid to the maker. It uses nothing of the page but its arguments and can be
// repeated at will, which showEvent, hint 4 and a change of maker rely on.
void CRecupRotativoView::MakerAccessories(CRecupRotativoSect &s, qv::SectionGridLogic &grid)
{
    if (s.MARCA == CRecupRotativoSect::KLINGENBURG3)
        grid.EnableAccessorio(169);
    else
        grid.DisableAccessorio(169);
    // HOVAL fixes accessory 168 at 453 and blocks 289. Going to another maker frees 289 again but
    // leaves 168 at the value it has. OnSectionGridChanged holds 168 at 453 against later edits.
    if (s.MARCA == CRecupRotativoSect::HOVAL) {
        grid.DisableAccessorio(289);
        grid.SetAccessorioValue(168, 453);
    } else {
        grid.EnableAccessorio(289);
    }
}

// ---- controls and the section --------------------------------------------------------------

void CRecupRotativoView::DoDataExchange(bool save)
{
    CRecupRotativoSect *s = m_pRec;
    if (!s)
        return;
    // Marks the time in which the page itself fills or reads its controls. Both ways out of the
    // method clear it again, and a new early return would have to do so too.
    m_loading = true;
    if (!save) {
        // The section keeps its flows in m3/h and the page shows them in the unit's flow unit, so
        // they are converted here and do not go through the table of InputFields.
        s->outdoorFlowDisplay = flowToDisplay(s->PORTESTERNA);
        s->exhaustFlowDisplay = flowToDisplay(s->PORTESPULSA);
        writeNumber(1009, s->outdoorFlowDisplay, 3);
        writeNumber(1010, s->exhaustFlowDisplay, 3);
        showFields(InputFields(*s, unit()));
        Label(1081)->setText(text(256988) + QStringLiteral(": ") + QString::asprintf("%.2f", s->DPESPULSA));
        showSummerResult(s->result2, s->result2.efficiency[0]);
        showWheelFigures();
        Check(1563)->setChecked(s->NOEUROVENT != 0);
        Check(1494)->setChecked(s->STAMPAVERIFICA != 0);
        Check(1564)->setChecked(s->BRINA != 0);
        Check(1565)->setChecked(s->VARIATORE != 0);
        Check(1497)->setChecked(s->CALCESTIVO != 0);
        // The chosen wheel's Ecodesign efficiency, as it was rated (and stored).
        if (QLineEdit *e = Edit(1496); e && !s->modelText.isEmpty() && s->IsCalcolata())
            e->setText(QString::asprintf("%.2f", s->result.ecodesignEfficiency));
        m_grid->Logic().ShowAccessoriValues();
        const int i = m_maker->findData(s->MARCA);
        // A maker that the installation does not list gives -1 here, and the combo then stays as
        // it stands.
        if (i >= 0) {
            const QSignalBlocker block(m_maker);
            m_maker->setCurrentIndex(i);
        }
        m_loading = false;
        return;
    }
    // The mark of a bad field starts anew with each reading, so an entry corrected since no longer
    // holds up the calculation. CheckInputs looks at the mark after this exchange.
    m_badField = 0;
    double v = 0;
    // The flows reach the section as they are typed (in the unit's flow
    // unit); a text that is no flow is only marked here, so that Calculate
    // refuses it rather than rating the flow held before.
    for (int id : {1009, 1010})
        readNumber(id, v);
    takeFields(InputFields(*s, unit()));
    // The displayed flows are worked out again from the section's own flows, so the two stay in
    // step even when an edit holds text that is no number.
    s->outdoorFlowDisplay = flowToDisplay(s->PORTESTERNA);
    s->exhaustFlowDisplay = flowToDisplay(s->PORTESPULSA);
    s->NOEUROVENT = Check(1563)->isChecked() ? 1 : 0;
    s->STAMPAVERIFICA = Check(1494)->isChecked() ? 1 : 0;
    s->BRINA = Check(1564)->isChecked() ? 1 : 0;
    s->VARIATORE = Check(1565)->isChecked() ? 1 : 0;
    s->CALCESTIVO = Check(1497)->isChecked() ? 1 : 0;
    m_grid->Logic().ApplyAllRows();
    // An empty combo has the index -1, and the section then keeps the maker it has.
    if (m_maker->currentIndex() >= 0)
        s->MARCA = m_maker->currentData().toInt();
    m_loading = false;
}

// ---- the calculation --------------------------------------------------------------------------

bool CRecupRotativoView::CheckInputs()
{
    CRecupRotativoSect *s = m_pRec;
    if (!s)
        return false;
    // The fields are read before either check, so what is judged is what the page shows now. An
    // unreadable field is reported first, because the section would still hold its earlier value.
    DoDataExchange(true);
    if (reportBadField())
        return false;
    // The answer 0 accepts the inputs. A positive number is the id of the text that gives the
    // reason, and a negative one refuses without a message.
    const int refusal = m_calc.CheckInputs();
    if (refusal > 0)
        AfxMessageBox(text(refusal), MB_OK);
    return refusal == 0;
}

// Empties the results and the grid, shows the section again and has the unit reckoned anew. It
// does not set POSIZIONE or m_bCalcolata itself, so a caller that needs them reset does it after
// this call.
void CRecupRotativoView::noResults()
{
    m_calc.ClearResults();
    m_results->setRowCount(0);
    DoDataExchange(false);
    recalcUnit();
}

QString CRecupRotativoView::limitsText() const
{
    return text(1140392)
        .replace(QStringLiteral("(V1)"), QString::number(m_pRec->DPIMPOSTATA, 'f', 0))
        .replace(QStringLiteral("(V2)"), QString::number(m_pRec->MINREND, 'f', 0));
}

// Runs a full calculation: reads the page, takes the inlet air, checks the inputs, rates, lists
// and applies a wheel. When no wheel can be chosen, the grid ends up empty, so that it does not
// offer candidates rated from older inputs.
void CRecupRotativoView::OnCalcola()
{
    CRecupRotativoSect *s = m_pRec;
    if (!s)
        return;
    DoDataExchange(true);
    // As the coil and heater pages do: unless the design air was typed here,
    // the wheel rates the air that reaches it (the unit's, or the intake
    // heater's outlet), shown before it is rated.
    if (!s->m_bIngressoDato && s->TakeInletAir())
        DoDataExchange(false);
    s->FissaBaseIngresso();
    m_calc.effectiveWheelSide = 0;
    // The flows are the page's: a flow of 0 is refused with its reason by
    // the input check, and the old wheel is cleared with it.
    if (!CheckInputs()) {
        // A refused calculation leaves no wheel chosen behind.
        noResults();
        // The position -1 stands for no chosen wheel. OnSectionGridChanged and the low-efficiency
        // note of hint 4 test for it.
        s->POSIZIONE = -1;
        s->m_bCalcolata = 0;
        s->SetModified(true);
        return;
    }
    const WaitCursor wait;
    COffer *u = unit();
    // The combo decides when it has entries. On an installation without listed makers the
    // section's own maker is rated.
    m_calc.maker = m_maker->count() > 0 ? m_maker->currentData().toInt() : s->MARCA;
    // The calculation clears the chosen wheel: its model is kept to be chosen again.
    const QString chosen = s->modelText;
    int status = 0;
    // Compared with the count after the calculation, this tells whether the user has already been
    // given a reason, so that a second message is not put on top of it.
    const int boxesBefore = qv::messageBoxesShown();
    switch (m_calc.Calculate(status)) {
    case CRecupRotativoCalc::Outcome::NoCatalogueWheel:
        // No standard wheel could be rated (the maker's program is missing
        // or refused every one): the no-solution message.
        noResults();
        s->m_bCalcolata = 0;
        m_calc.ReportRecuperatorStatus(0, true);
        return;
    case CRecupRotativoCalc::Outcome::RecuperatorEnded:
        m_results->setRowCount(0);
        DoDataExchange(false);
        recalcUnit();
        return;
    case CRecupRotativoCalc::Outcome::NoLibraryWheel:
        noResults();
        m_calc.ReportRecuperatorStatus(status, true);
        return;
    case CRecupRotativoCalc::Outcome::Records:
        break;
    }
    qv::UnitAccess *access = s->Unit();
    if (!m_calc.results.isEmpty()) {
        WriteLogLine(QStringLiteral("rec rot eco fill 0 "));
        FillResultGrid();
        WriteLogLine(QStringLiteral("rec rot eco fill 1 "));
        // While a unit that is not a catalogue one is loading, the grid is filled but no wheel is
        // chosen or applied, so opening an offer does not put a newly picked wheel in place of its
        // own.
        if (access && access->IsLoading() && !(u && u->m_bCatalogo))
            return;
        // The number is a place in m_calc.results and not a grid row; markRow finds the row that
        // belongs to it. With -1 there is no wheel to take, and the code goes on to the clearing
        // at the end.
        const int b = m_calc.ChooseResult(chosen);
        if (b != -1) {
            WriteLogLine(QStringLiteral("rec rot eco select 0 "));
            markRow(b);
            WriteLogLine(QStringLiteral("rec rot eco setrecu 0 "));
            ApplyResult(b);
            s->m_bCalcolata = 1;
            WriteLogLine(QStringLiteral("rec rot eco onverifica 0 "));
            // Comes after ApplyResult, which rewrites note 1546 through showChosenWheelNotes. In
            // the other order the note of a failed recalculation would be lost.
            RecalcResult();
            recalcUnit();
            if (u) {
                u->UpdateViews(true, 0, 1);
                u->UpdateViews(false, 0, 1);
            }
            // A catalogue unit keeps its catalogue's wheel whatever limits
            // are typed: say when that wheel passes them.
            if (u && u->m_bCatalogo && !(access && access->IsLoading())) {
                const double drop = std::max(s->DPESTERNA, s->DPESPULSA);
                // The worse of the two drops is measured against the limit with 5 % of tolerance:
                // for a limit of 200 the message comes above 210, so 208 passes. The efficiency
                // has no tolerance. A limit of 0 counts as not set.
                const bool overDrop = s->DPIMPOSTATA > 0 && drop > 1.05 * s->DPIMPOSTATA;
                const bool underEfficiency = s->MINREND > 0 && s->RENDIMENTO < s->MINREND;
                if (overDrop || underEfficiency)
                    AfxMessageBox(text(1140393)
                                      .replace(QStringLiteral("(V1)"), s->modelText)
                                      .replace(QStringLiteral("(V2)"), QString::number(drop, 'f', 0))
                                      .replace(QStringLiteral("(V3)"), QString::number(s->RENDIMENTO, 'f', 1))
                                      + QLatin1Char('\n') + limitsText(),
                                  MB_OK | MB_ICONINFORMATION);
            }
            return;
        }
    } else {
        WriteLogLine(QStringLiteral("not verifica "));
        // Every wheel the maker rated passed the limits typed: say so, with
        // them, unless the maker's own reason was shown.
        if (qv::messageBoxesShown() == boxesBefore)
            AfxMessageBox(text(1140391) + QLatin1Char('\n') + limitsText(), MB_OK | MB_ICONINFORMATION);
    }
    // Reached when nothing was rated and also when no listed wheel could be chosen. The section is
    // marked as not calculated, and the rows go with the records they point to.
    m_calc.ClearResults();
    s->SetModified(true);
    DoDataExchange(false);
    s->m_bCalcolata = 0;
    m_results->setRowCount(0);
    recalcUnit();
}

// Lists the records of m_calc.results, cheapest first. Wheels that do not fit are dropped from the
// records themselves and not just from the view, so indexes noted before this call may no longer
// hold.
void CRecupRotativoView::FillResultGrid()
{
    CRecupRotativoSect *s = m_pRec;
    m_results->setUpdatesEnabled(false);
    m_results->setRowCount(0);
    // The count before the dropping tells two empty grids apart: the message at the end is for
    // records that came and were all dropped, not for a calculation that gave none.
    const int before = int(m_calc.results.size());
    m_calc.DropUnfitting();
    // The kept records in price order.
    QList<int> order;
    for (int i = 0; i < m_calc.results.size(); ++i)
        order.append(i);
    // Only the list of indexes is sorted and the records stay where they are. Prices of 900, 700
    // and 900 give the order 1, 0, 2; the stable sort keeps wheels of equal price in the order
    // they were rated.
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_calc.results.at(a).price < m_calc.results.at(b).price; });
    const bool eco = s->EcodesignRated();
    for (int index : order) {
        const sRecup &r = m_calc.results.at(index);
        const int row = addResultRow();
        const auto set = [&](int c, const QString &t) { setCell(row, c, t); };
        set(ColModel, r.model);
        // The Ecodesign minimum is 67 %, and a wheel at exactly 67 is not coloured. Hint 4 applies
        // the same test to rows already listed, so the two have to agree.
        if (eco && r.ecodesignEfficiency < 67)
            m_results->item(row, ColModel)->setForeground(QColor(255, 255, 0));
        set(ColPower, QString::asprintf("%.2f", std::abs(r.power)));
        set(ColSupplyDrop, QString::asprintf("%.0f", r.supplyPressureDrop));
        set(ColExhaustDrop, QString::asprintf("%.0f", r.exhaustPressureDrop));
        set(ColQuantity, QString::number(r.quantity));
        set(ColEfficiency, QString::asprintf("%.2f", r.makerEfficiency));
        set(ColIndex, QString::number(index));
        set(ColPrice, QString::number(r.price, 'g', 12));
        set(ColSupplyOut, QString::asprintf("%.2f", r.supplyOutTemp));
        set(ColSupplyOutRH, QString::asprintf("%.2f", r.supplyOutRH));
        set(ColShownPrice, QString::asprintf("%.0f", m_calc.ShownPrice(r)));
    }
    // Sets the modified mark outright: rows in the grid clear it and an empty grid sets it.
    // ShowStoredCandidates therefore puts the earlier mark back after calling this method.
    s->SetModified(m_results->rowCount() == 0);
    m_results->setVerticalScrollBarPolicy(m_results->rowCount() < 6 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_results->setUpdatesEnabled(true);
    m_results->viewport()->update();
    if (before > 0 && m_results->rowCount() == 0)
        AfxMessageBox(text(s->MARCA == CRecupRotativoSect::HEATEX ? 1140391 : 1140390), MB_OK | MB_ICONINFORMATION);
}

// Rates the candidates again for a wheel that is already chosen, to fill an empty grid without
// changing the section. What the calculation may overwrite is copied first and put back
// afterwards, so a field that the calculation newly writes has to be added to both lists.
void CRecupRotativoView::ShowStoredCandidates()
{
    CRecupRotativoSect *s = m_pRec;
    if (!s || m_results->rowCount() > 0 || s->modelText.isEmpty() || !s->IsCalcolata())
        return;
    COffer *u = unit();
    // The calculation may rate the candidates through the section's own
    // fields: the stored choice and its results are kept as they are.
    const SRecuResult result = s->result;
    const SRecuResult result2 = s->result2;
    const double diameter = s->wheelDiameter;
    const QList<qint32> dims = s->wheelDims;
    const int layout = s->GetValAccessorio(171);
    const quint8 calculated = s->m_bCalcolata;
    const bool modified = s->IsModified();
    const quint8 calcFlag = s->wheelCalcFlag;
    const double unitDiameter = u ? u->DIAMRUOTA : 0.0;
    const double supplyDrop = s->DPESTERNA, exhaustDrop = s->DPESPULSA, power = s->POTENZA;
    const double efficiency = s->RENDIMENTO, rotor = s->rotorValue;
    const QString model = s->modelText, modelInfo = s->modelInfo;
    const auto variant = s->chosenVariant;
    {
        // Opening a unit asks nothing: a maker's program that does not
        // answer now leaves the grid empty.
        qv::MessageBoxRecorder quiet;
        m_calc.effectiveWheelSide = 0;
        m_calc.maker = s->MARCA;
        int status = 0;
        if (m_calc.CheckInputs() == 0)
            m_calc.Calculate(status);
    }
    // Everything goes back before the notes are shown, because these are drawn from the section's
    // result and would otherwise describe a candidate just rated.
    s->result = result;
    s->result2 = result2;
    s->wheelDiameter = diameter;
    s->wheelDims = dims;
    // The accessory is written only when the calculation has really changed it, which avoids a
    // needless set on the section.
    if (s->GetValAccessorio(171) != layout)
        s->SetValAccessorio(171, layout);
    s->m_bCalcolata = calculated;
    s->wheelCalcFlag = calcFlag;
    s->DPESTERNA = supplyDrop;
    s->DPESPULSA = exhaustDrop;
    s->POTENZA = power;
    s->RENDIMENTO = efficiency;
    s->rotorValue = rotor;
    s->modelText = model;
    s->modelInfo = modelInfo;
    s->chosenVariant = variant;
    if (u)
        u->DIAMRUOTA = unitDiameter;
    // The chosen wheel's notes and Ecodesign efficiency, as its choice showed them.
    showChosenWheelNotes();
    s->SetModified(modified);
    // Without candidates the grid stays empty, while the chosen wheel and its notes remain as they
    // were stored.
    if (m_calc.results.isEmpty())
        return;
    FillResultGrid();
    s->SetModified(modified);
    // The stored wheel checked, found by its model.
    for (int r = 1; r <= m_results->rowCount(); ++r)
        if (QTableWidgetItem *item = m_results->item(r - 1, ColMark))
            item->setCheckState(CellText(r, ColModel) == s->modelText ? Qt::Checked : Qt::Unchecked);
}

// Checks the row whose hidden index cell holds the given place in m_calc.results, and unchecks the
// others. With the price order 1, 0, 2 the index 0 marks row 2. An index that is not found falls
// back to the first row, the cheapest wheel.
void CRecupRotativoView::markRow(int index)
{
    int mark = m_results->rowCount() > 0 ? 1 : 0;
    for (int r = 1; r <= m_results->rowCount(); ++r)
        if (CellText(r, ColIndex).toInt() == index)
            mark = r;
    // Rows count from 1 for CellText and from 0 for the table's own items, hence the r - 1.
    for (int r = 1; r <= m_results->rowCount(); ++r)
        if (QTableWidgetItem *item = m_results->item(r - 1, ColMark))
            item->setCheckState(r == mark ? Qt::Checked : Qt::Unchecked);
}

// Has the calculation take a record into the section, then shows it. A negative index is still
// passed on to m_calc, but the page is not refreshed; OnSectionGridChanged can call with -1 when
// no wheel is chosen.
void CRecupRotativoView::ApplyResult(int index)
{
    CRecupRotativoSect *s = m_pRec;
    const QString priceText = m_calc.ApplyResult(index);
    if (index < 0)
        return;
    if (!priceText.isEmpty())
        AfxMessageBox(priceText, MB_OK);
    DoDataExchange(false);
    recalcUnit();
    Check(1564)->setChecked(s->BRINA != 0);
    showChosenWheelNotes();
    // The page and the section travel as plain integers, so a receiver has to cast them back to
    // the same pointer types that are sent here.
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_REFRESHWORKSPACE, quintptr(this), qintptr(s));
}

void CRecupRotativoView::showWheelFigures()
{
    CRecupRotativoSect *s = m_pRec;
    Label(1804)->setText(text(14652));
    Label(1805)->setText(text(14656));
    // A wheel not chosen yet has no figures: nothing shown, never a 0.
    const bool chosen = s && !s->modelText.isEmpty() && s->IsCalcolata();
    // A null section makes chosen false, so the pointer is followed only when there is a section
    // with a rated wheel.
    const auto figure = [s, chosen](int code) { return chosen ? s->ShownFigure(code) : QString(); };
    const auto captioned = [chosen](const QString &caption, const QString &value) {
        return chosen ? caption + QStringLiteral(": ") + value : QString();
    };
    // Each pair joins a label's id to the code under which the section gives that figure as text.
    const std::pair<int, int> figures[] = {{1806, 5}, {1807, 1062}, {1808, 11}, {1809, 105}};
    for (const auto &[id, code] : figures)
        Label(id)->setText(figure(code));
    Label(1810)->setText(captioned(text(3539000), figure(13)));
    Label(1811)->setText(captioned(text(14649), figure(130)));
    QString rotor = text(131220);
    ReplacePlaceholder(QStringLiteral("(V1)"), rotor, figure(23));
    Label(1812)->setText(chosen ? rotor : QString());
    // The summer check's exhaust side, where the wheel has one.
    const bool summer = chosen && s->result2.quantity > 0;
    // These three stay blank when the summer result has a quantity of 0, even with a wheel chosen.
    Label(1813)->setText(summer ? figure(406) : QString());
    Label(1814)->setText(summer ? figure(409) : QString());
    Label(1815)->setText(summer ? captioned(text(256988), figure(407)) : QString());
}

// Shows the notes of the section's current result and clears those of the wheel before it, since
// setNote also gets the empty text. The section is used without a test, so callers must have made
// sure of it.
void CRecupRotativoView::showChosenWheelNotes()
{
    CRecupRotativoSect *s = m_pRec;
    ShowFilterInfo();
    // The frost note wins over the note of a filter without cells.
    if (s->result.bypassPosition == 1)
        setNote(1546, text(14666));
    else if (s->BuiltInFilter() && !(s->filter1()->m_dAreaFiltri > 0))
        setNote(1546, text(29525));
    else
        setNote(1546, QString());
    if (QLineEdit *e = Edit(1496))
        e->setText(QString::asprintf("%.2f", s->result.ecodesignEfficiency));
    // The note follows the limit of the grid's colouring: 66.9 brings it up and 67 does not.
    setNote(1461, s->EcodesignRated() && s->result.ecodesignEfficiency < 67 ? lowEfficiencyNote() : QString());
}

// Recalculates the chosen wheel for HEATEX and the two Klingenburg makers; for others it only
// shows the section again. The maker of the last calculation counts, and the section's own is used
// while m_calc.maker is negative. Needs a section.
void CRecupRotativoView::RecalcResult()
{
    const int m = m_calc.maker >= 0 ? m_calc.maker : m_pRec->MARCA;
    const bool library = m == CRecupRotativoSect::HEATEX || m == CRecupRotativoSect::KLINGENBURG
                         || m == CRecupRotativoSect::KLINGENBURG3;
    if (library && !m_calc.RecalcResult(false, -1, -1))
        setNote(1546, text(29545));
    DoDataExchange(false);
}

// Takes the wheel of a clicked row. The index is a place in m_calc.results, and one outside the
// list is ignored. The candidates are not rated again, so the grid keeps its rows.
void CRecupRotativoView::OnRowSelected(int index)
{
    CRecupRotativoSect *s = m_pRec;
    COffer *u = unit();
    if (!s || index < 0 || index >= m_calc.results.size())
        return;
    if (u)
        u->ResetPrice();
    // The page is read before the record is applied, because ApplyResult ends by showing the
    // section and would overwrite entries not yet taken.
    DoDataExchange(true);
    ApplyResult(index);
    // The dimensions are checked here only when the unit has no other section than this one.
    if (u && u->GetNumSezioni() == 1)
        s->CheckDimensioni(false);
    RecalcResult();
    if (u) {
        u->UpdateViews(true, 0, 1);
        u->UpdateViews(false, 0, 1);
        u->ResetPrice();
    }
    recalcUnit();
}

void CRecupRotativoView::ShowFilterInfo()
{
    if (!Label(1561) || !m_pRec)
        return;
    showFilterCells(m_pRec->BuiltInFilter() ? m_pRec->filter1() : nullptr);
}

// ---- handlers of the page -----------------------------------------------------------------

void CRecupRotativoView::OnMakerChanged()
{
    if (!m_pRec)
        return;
    // The exchange brings the chosen maker into MARCA, which both rules below read. They come
    // before the calculation so that it works with the accessories and the variator allowed for
    // the new maker.
    DoDataExchange(true);
    makerAccessories();
    variatorRule();
    OnCalcola();
}

void CRecupRotativoView::OnVariator()
{
    CRecupRotativoSect *s = m_pRec;
    if (!s)
        return;
    // Reads VARIATORE from the box first. The warning below is for a wheel rated under Ecodesign
    // with accessory 169 at 455 and the variator off; a wheel not so rated leaves without a new
    // reckoning of the unit.
    DoDataExchange(true);
    if (!s->EcodesignRated())
        return;
    if (s->GetValAccessorio(169) == 455 && s->VARIATORE == 0)
        qv::MessageBox(text(148061), QStringLiteral("Ecodesign"), MB_OK | MB_ICONWARNING);
    recalcUnit();
}

// Without a set to insert, chosenSectionSet gives -1 and nothing happens.
void CRecupRotativoView::OnAddSections()
{
    const int k = chosenSectionSet();
    if (k >= 0)
        insertSectionSet(k);
}

// Answers a change in the accessory grid. Some accessories need steps of their own first, but
// nearly every path ends with the wheels rated again. The base class gets the change last, or
// alone when there is no section or the row is out of range.
int CRecupRotativoView::OnSectionGridChanged(int row, int value)
{
    CRecupRotativoSect *s = m_pRec;
    COffer *u = unit();
    if (!s || row < 1 || row > m_grid->Logic().RowCount())
        return CBaseGrid::OnSectionGridChanged(row, value);
    qv::SectionGridLogic &grid = m_grid->Logic();
    const int v = grid.Row(row).valueId;
    const int a = grid.Row(row).accessoryId;
    const bool loading = s->Unit() && s->Unit()->IsLoading();
    if (a == 197 || a == 238 || a == 398) {
        s->OnAccessorioChanged(a, v);
        if (!loading) {
            // For accessory 398 the value 692 gives catalogue type 1 and any other value gives 12.
            // It is set before the wheel is applied and the filter's cells are shown, so that both
            // find the new type.
            if (a == 398)
                s->filter1()->m_nTipoCatalogo = v == 692 ? 1 : 12;
            ApplyResult(s->POSIZIONE);
            ShowFilterInfo();
            if (s->POSIZIONE != -1 && u)
                u->UpdateViews(false, 0, 1);
        }
    } else if (a == 196) {
        s->OnAccessorioChanged(196, v);
        if (u && u->HasMiscelaSecondaria()) {
            // A unit with a secondary mix holds accessory 196 at 523. The choice is put back and
            // the method leaves here, without a new calculation.
            grid.SetAccessorioValue(196, 523);
            return CBaseGrid::OnSectionGridChanged(row, value);
        }
        if (u) {
            u->SetMacchina(u->IDMacchina, u->IDAhuRip, u->PosRipresa);
            // The updates are held back while the fans hear of the change and are then made once
            // for all views. The flag returns to its earlier value and not simply to true, since a
            // caller may have switched it off already.
            const bool kept = g_bUpdateViews;
            g_bUpdateViews = false;
            hintFans();
            g_bUpdateViews = kept;
            u->UpdateViews(true, 0, 1);
            u->UpdateViews(false, 1, 1);
        }
    }
    if (s->refreshViews && m_pDoc)
        m_pDoc->UpdateAllViews(nullptr, 2);
    if (u)
        u->ResetPrice();
    // The value 459 of accessory 171 rules out accessory 168, and another value frees it again.
    if (a == 171) {
        if (v == 459)
            grid.DisableAccessorio(168);
        else
            grid.EnableAccessorio(168);
    }
    if (a == 168 && s->MARCA == CRecupRotativoSect::HOVAL && v != 453)
        grid.SetAccessorioValue(168, 453);
    // OnCalcola passes the current model on to be chosen again. Cleared here, the old wheel is not
    // preferred once the accessories have changed.
    s->modelText.clear();
    OnCalcola();
    return CBaseGrid::OnSectionGridChanged(row, value);
}

// Sets the accessories of the dampers around the wheel, and only while NOSERRANDEREC is 0 or 2. A
// vertical unit or a horizontal wheel blocks them and fixes 182 at 484; otherwise they are enabled
// with fixed values, each damper only when its branch has a start of 0 or more. Without a unit
// nothing is changed.
void CRecupRotativoView::DamperRules(CRecupRotativoSect &rec, COffer *u)
{
    CRecupRotativoSect *s = &rec;
    const int grids = int(opt("NOSERRANDEREC"));
    if (grids != 0 && grids != 2)
        return;
    const auto setAll = [&](CBaseSect *d, bool enable, bool values) {
        // The cast is not checked, so the sections handed in must be dampers and must exist. A
        // damper without a grid still gets its values, and only the enabling is skipped.
        auto *damper = static_cast<CSerrandeSect *>(d);
        qv::SectionGridLogic *g = damper->m_pGrid;
        static const int L[] = {182, 157, 91, 92, 219, 252, 157, 222};
        static const int pairs[][2] = {{182, 485}, {157, 406}, {91, 243}, {92, 245},
                                       {219, 626}, {252, 903}, {157, 406}, {222, 632}};
        if (g)
            for (int a : L) {
                if (enable)
                    g->EnableAccessorio(a);
                else
                    g->DisableAccessorio(a);
            }
        if (values)
            for (const auto &p : pairs) {
                // SetValAccessorio stores the value and OnAccessorioChanged lets the damper react
                // to it, so the two calls belong together in this order.
                d->SetValAccessorio(p[0], p[1]);
                d->OnAccessorioChanged(p[0], p[1]);
            }
    };
    if (u && (u->Verticale || s->IsRuotaOrizzontale())) {
        for (CBaseSect *d : {s->damper1(), s->damper3()}) {
            setAll(d, false, false);
            d->SetValAccessorio(182, 484);
            d->OnAccessorioChanged(182, 484);
        }
    } else if (u) {
        if (u->MandataTopStart >= 0)
            setAll(s->damper1(), true, true);
        if (u->MandataLowerStart >= 0)
            setAll(s->damper3(), true, true);
    }
}

// ---- document hints -------------------------------------------------------------------------

void CRecupRotativoView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    CRecupRotativoSect *s = m_pRec;
    // Before the initial update the columns and the texts are not ready, so hints that come
    // earlier are dropped.
    if (!s || !m_initialised)
        return;
    COffer *u = unit();
    switch (hint) {
    // The general refresh after a change of the unit: what depends on Ecodesign is shown or
    // hidden, the rules are applied and the unit's flows are taken before the page is shown. After
    // that the wheels are rated, the stored candidates listed or the existing rows recoloured, at
    // most one of the three.
    case 4: {
        const bool eco = s->EcodesignRated();
        Label(1547)->setVisible(eco && opt("VARIATORE_PER_ECO") == 1);
        Check(1563)->setVisible(u && u->EUROVENT != 0);
        m_calcButton->setEnabled(true);
        Label(1461)->setVisible(eco);
        if (!eco)
            setNote(1461, QString());
        makerAccessories();
        variatorRule();
        Label(1457)->setText(text(s->CALCESTIVO ? 10238 : 131010));
        Check(1494)->setText(text(131020 + (s->CALCESTIVO ? 1 : 0)));
        setNote(1547, eco && opt("VARIATORE_PER_ECO") == 1 ? text(65523) : QString());
        s->TakeUnitFlows();
        DoDataExchange(false);
        for (int id : {1695, 1696})
            if (u)
                Label(id)->setText(u->m_umPortataText.isEmpty() ? Label(id)->text() : u->m_umPortataText);
        bool calculated = false;
        const auto *obj = dynamic_cast<const CHintObj *>(record);
        qv::UnitAccess *access = s->Unit();
        if (obj && obj->value == 2 && s->recalcNeeded) {
            OnCalcola();
            calculated = true;
        } else if (access && access->IsLoading() && m_results->rowCount() == 0) {
            ShowStoredCandidates();
        } else if (m_results->rowCount() > 0 && !m_calc.results.isEmpty()) {
            // The rating under Ecodesign may have changed since the rows were filled, so the
            // colours are set again in both directions, back to the normal text colour as well.
            // The wheels themselves are not rated anew.
            for (int r = 1; r <= m_results->rowCount(); ++r) {
                const int index = CellText(r, ColIndex).toInt();
                if (index < 0 || index >= m_calc.results.size())
                    continue;
                QTableWidgetItem *item = m_results->item(r - 1, ColModel);
                if (item)
                    item->setForeground(eco && m_calc.results.at(index).ecodesignEfficiency < 67 ? QColor(255, 255, 0)
                                                                                               : palette().text().color());
            }
            if (eco && s->POSIZIONE >= 0 && s->result.ecodesignEfficiency < 67)
                setNote(1461, lowEfficiencyNote());
        }
        Q_UNUSED(calculated);
        return;
    }
    case 3:
        m_grid->Logic().ApplyAllRows();
        return;
    case 25:
    case 26:
        DamperRules(*s, u);
        return;
    case 1059:
    case 1060:
        // Hint 1059 counts for a wheel on the winter set and 1060 for one that is not. With
        // UseWinterSet true, 1059 compares true with true and acts, while 1060 compares false with
        // true and is ignored.
        if ((hint == 1059) == s->UseWinterSet()) {
            // The unit's design air changed: the wheel follows the air that
            // reaches it again, whatever was typed on the page before.
            s->m_bIngressoDato = false;
            s->TakeUnitAirData();
            DoDataExchange(false);
            OnCalcola();
            RecalcResult();
            DoDataExchange(false);
        }
        return;
    case 1123:
        ShowFilterInfo();
        return;
    case OWNMSG_WINDOWS_CALCOLAPREZZO:
        // The price takes the page's fields: a wheel rated again while its
        // page was hidden is shown first (its candidates when the page is).
        if (s->m_nValutazioniSenzaPagina != m_shownRatings)
            DoDataExchange(false);
        // m_shownRatings is left as it was, so the next showEvent still finds the difference and
        // lists the candidates for the new air.
        CRecoveryPageBase::OnUpdate(sender, hint, record);
        return;
    default:
        CRecoveryPageBase::OnUpdate(sender, hint, record);
        return;
    }
}

bool CRecupRotativoView::OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result)
{
    switch (message) {
    case OWNMSG_WINDOWS_RECOVERYROWSELECTED:
        // wParam carries the place in m_calc.results and not the grid row; OnRowSelected checks
        // its range.
        OnRowSelected(int(wParam));
        result = 1;
        return true;
    case OWNMSG_WINDOWS_REFRESHVIEW:
        // Answered here with 0 and marked as handled, so the base class does not see this message.
        result = 0;
        return true;
    default:
        return CRecoveryPageBase::OnProgramMessage(message, wParam, lParam, result);
    }
}
