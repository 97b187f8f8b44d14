/*
 * Takes typed air data into a plate exchanger section, has the section run its engine and shows
 * the record that comes back with its notes and summer check. OnCalcola is the main path:
 * CheckInputs stores and tests the fields, the section prepares and rates, FillResultGrid lists
 * the records, MarkChosenRow ticks one and SelectRecuperatore writes it into the section. The
 * section's POS and the page's m_chosenIndex are both positions in m_resultList, not grid rows.
 * Hint 5 starts a restore and hint 4 ends it; between them m_restoring keeps POS alive and
 * shortens the calculation. The static methods work on a section, its unit or an accessory grid
 * without needing a page.
 */
#include "sections/recovery/ui/RecupStaticoView.h"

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
#include "sections/recovery/TessarinBridge.h"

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

// Grid column widths are kept under "Recuperatore".
const QString kWidthSection = QStringLiteral("Recuperatore");

} // namespace

// A section of another kind makes the cast give null, and m_pRec is then null for the life of the
// page.
CRecupStaticoView::CRecupStaticoView(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : CRecoveryPageBase(doc, section, parent), m_pRec(dynamic_cast<CRecupStaticoSect *>(section))
{
    buildControls();
    // The field list serves here for its ranges; DoDataExchange builds it anew at each exchange,
    // so the fields of the unit follow whether there is a unit at that moment.
    if (m_pRec)
        takeRanges(InputFields(*m_pRec, unit()));
}

// Ties control numbers to the addresses of the numbers they show, with their limits. The entries
// point straight into the section and the unit, so a list is for use at once, while both exist.
QList<CRecoveryPageBase::NumberField> CRecupStaticoView::InputFields(CRecupStaticoSect &s, COffer *u)
{
    // Temperatures within the section kind's range, humidities 0-100 %; the
    // outdoor humidity, the pressure-drop limit and the efficiency take any
    // number: the calculation says what it refuses.
    double tmin = -30, tmax = 65;
    // The range -30 to 65 stands for whatever the call leaves unchanged.
    TemperatureRange(22, tmin, tmax);
    QList<NumberField> fields{{1011, &s.TEMPESTERNA, 2, tmin, tmax},
                              {1012, &s.TEMPESPULSA, 2, tmin, tmax},
                              {1019, &s.URELESTERNA},
                              {1020, &s.URELESPULSA, 2, 0, 100}};
    // Four more fields belong to the unit, not the section: without a unit the list has six
    // entries, with one it has ten.
    if (u)
        fields << NumberField{1490, &u->TEMPESTESTERNA, 2, tmin, tmax} << NumberField{1492, &u->UMESTESTERNA, 2, 0, 100}
               << NumberField{1491, &u->TEMPESTRICIR, 2, tmin, tmax} << NumberField{1493, &u->UMESTRICIR, 2, 0, 100};
    fields << NumberField{1017, &s.DPMAX} << NumberField{1032, &s.MINREND};
    return fields;
}

// Lists the makers that the options open, in the order of the maker list. It can also write MARCA
// into the section; a null section makes it a plain query. The order matters, because
// fillMakerList preselects the last code.
QList<int> CRecupStaticoView::MakerCodes(CRecupStaticoSect *s, const COffer *u)
{
    const int recuperator = makerFlag(10), heatex = makerFlag(12), klingenburg = makerFlag(13), hoval = makerFlag(19);
    const int recutech = optionFlag("RECUTECH"), greenbox = optionFlag("GREENBOX");
    QList<int> codes;
    if (recuperator == 1 || recuperator == 32)
        codes << 1;
    if (heatex == 1)
        codes << 0;
    // The value 1 offers code 2 and fixes MARCA to it, while 3 or 31 offers code 3 and leaves
    // MARCA alone. Codes appended further down do not change MARCA again, except where the
    // RECUTECH rule applies.
    if (klingenburg == 1) {
        codes << 2;
        if (s)
            s->MARCA = 2;
    }
    if (klingenburg == 3 || klingenburg == 31)
        codes << 3;
    if (recutech == 1)
        codes << 4;
    // Above 1 the option is a threshold for SERIEMAC, not a switch. With RECUTECH at 5, a unit of
    // SERIEMAC 5 loses the codes gathered so far and gets only 4, while one of SERIEMAC 4 keeps
    // them. Codes 5 and 7 are tested afterwards and can still join.
    if (recutech > 1 && u && u->SERIEMAC >= recutech) {
        codes = {4};
        if (s)
            s->MARCA = 4;
    }
    if (hoval == 1)
        codes << 5;
    if (greenbox == 1)
        codes << 7;
    return codes;
}

// Tells whether the pack's side and height may be typed. The level must be above 10 for the option
// value 1 to count: level 11 with 1 offers the fields, level 10 with 1 does not, and 2 offers them
// at any level.
bool CRecupStaticoView::EffectiveSizeFieldsOffered()
{
    const int level = qv::Settings::instance().intValue(QStringLiteral("Options"),
                                                         GetOptionText(QStringLiteral("USOINTERNO")), 0);
    const int modify = int(opt("MODIFICADIMRECUP"));
    return level > 10 ? (modify == 1 || modify == 2) : modify == 2;
}

// Fits accessory 384 to the maker in the grid. The section's own enable state is asked first, so a
// row the section does not have is never opened here.
void CRecupStaticoView::PackRule(CRecupStaticoSect &s, qv::SectionGridLogic &grid)
{
    if (!s.IsAccessorioEnabled(384))
        return;
    if (s.MARCA == 7) {
        grid.DisableAccessorio(384);
    } else {
        // The value is set on each call, not only when the row was closed before, so another value
        // of 384 gives way to 3138 whenever the rule runs: at set-up, at a change of maker and at
        // hint 5.
        grid.EnableAccessorio(384);
        grid.SetAccessorioValue(384, 3138);
    }
}

// Shows records rated elsewhere, without running the engine. An empty list leaves the page as it
// is.
void CRecupStaticoView::ShowRatedResults(const QList<SRecuResult> &results)
{
    if (!m_pRec || results.isEmpty())
        return;
    // FillResultGrid ends by setting the modified flag from its row count, so the flag is kept and
    // put back: merely showing results must not mark the section as changed.
    const bool modified = m_pRec->IsModified();
    m_resultList = results;
    FillResultGrid();
    m_pRec->SetModified(modified);
    const bool kept = m_restoring;
    // Under m_restoring MarkChosenRow looks for the row that carries POS; otherwise it would tick
    // row 1. With three records and POS 0 the dearest, the tick belongs on row 3.
    m_restoring = true;
    MarkChosenRow(1);
    m_restoring = kept;
    if (m_pRec->POS >= 0 && m_pRec->POS < m_resultList.size())
        m_chosenIndex = m_pRec->POS;
}

// Carries the section's flows into the unit after a rating and brings the dampers into line.
// Without a unit only filterInside is set.
void CRecupStaticoView::AfterRating(CRecupStaticoSect &s, COffer *u)
{
    if (u) {
        u->PORTESTESTERNA = s.PORTESTERNA;
        // What is left of the flow at 99 once the exhaust flow is taken off: 10000 and 8000 give
        // 2000.
        u->PORTESTRICIR = u->GetPortataAt(99) - s.PORTESPULSA;
    }
    s.filterInside = opt("ESECFILTROREC") != 0;
    // The dampers are sized here only when the filter is not inside. A positive height at -1 lets
    // the section size both directly; otherwise the unit's own dimension calculation is run.
    if (!s.filterInside && u) {
        if (u->GetAltezzaAt(-1) > 0) {
            s.SizeDampers(false);
            s.SizeDampers(true);
        } else {
            u->CalcDimensioni();
        }
    }
}

// Has the built-in filter work out its pressure drop outside a full calculation. The filter counts
// as present only while accessory 204 has the value 552.
void CRecupStaticoView::FilterCellsAlone(CRecupStaticoSect &s, COffer *u)
{
    CFiltriACellaRec *f = s.GetValAccessorio(204) == 552 ? s.filter1() : nullptr;
    if (!f)
        return;
    // The filter is given its unit before it calculates; one it already has is kept.
    if (!f->m_pOffer)
        f->m_pOffer = u;
    f->GetPerditaCarico(0);
}

CRecupStaticoView::~CRecupStaticoView()
{
    // The page is destroyed, not closed, when the frame swaps views or the
    // unit goes: the result grid's column widths are kept then.
    storeColumnWidths();
}

// Makes the controls and their connections. The other methods find controls again by these
// numbers, so a number changed here must change in InputFields, InitControls and DoDataExchange
// too.
void CRecupStaticoView::buildControls()
{
    QGridLayout *g = makePanel();
    QWidget *panel = g->parentWidget();
    const auto label = [&](int id, int row, int col, int span = 1) { return addLabel(g, id, row, col, span); };
    // Fields made without limits get -1e300 to 1e300, which in practice accepts any number.
    const auto edit = [&](int id, int row, int col, double lo = -1e300, double hi = 1e300) {
        return addEdit(g, id, row, col, lo, hi);
    };
    const auto check = [&](int id, int row, int col, int span = 2) { return addCheck(g, id, row, col, span); };
    // Temperatures within the section kind's range, humidities 0-100 %; the
    // outdoor humidity, the pressure-drop limit and the efficiency take any
    // number: the calculation says what it refuses.
    double tmin = -30, tmax = 65;
    // The hook may be unset; then -30 to 65 holds.
    if (CBaseView::s_typeLimits)
        CBaseView::s_typeLimits(22, tmin, tmax);
    label(1069, 0, 0);
    label(1072, 0, 1);
    label(1073, 0, 3);
    label(1077, 0, 4);
    label(1457, 0, 5, 2);
    label(1071, 1, 0);
    edit(1009, 1, 1, 0, 1e6);
    label(1695, 1, 2);
    edit(1011, 1, 3, tmin, tmax);
    edit(1019, 1, 4);
    edit(1490, 1, 5, tmin, tmax);
    edit(1492, 1, 6, 0, 100);
    label(1070, 2, 0);
    edit(1010, 2, 1, 0, 1e6);
    label(1696, 2, 2);
    edit(1012, 2, 3, tmin, tmax);
    edit(1020, 2, 4, 0, 100);
    edit(1491, 2, 5, tmin, tmax);
    edit(1493, 2, 6, 0, 100);
    label(1159, 3, 0);
    edit(1017, 3, 1);
    label(1074, 3, 3);
    edit(1032, 3, 4);
    addMakerCombo(g, 1194, 3, 5);
    m_calc = addCalcButton(g);
    // This button is made by hand and not through an add helper, so it has to be put into m_ctl
    // itself for OnInitialUpdate to find it as 1050.
    auto *treatment = new QPushButton(QStringLiteral("&Tratt."), panel);
    treatment->setObjectName(QStringLiteral("c1050"));
    treatment->hide();
    m_ctl.insert(1050, treatment);
    check(1497, 4, 2, 3);
    check(1494, 5, 2, 3);
    check(1563, 6, 2, 3);
    check(1564, 7, 2, 3);
    QPushButton *add = addSetsControls(g, 4, 5);
    label(1263, 5, 5);
    edit(1081, 5, 6, 1, 10000);
    label(1264, 6, 5);
    edit(1266, 6, 6, 1, 10000);
    check(1466, 7, 5, 1);
    check(1100, 7, 6, 1);
    auto *factor = edit(1681, 8, 6); // the standard drop factor stays hidden
    factor->hide();
    // The summer check.
    label(1718, 9, 0, 2);
    label(1464, 10, 0);
    label(1018, 10, 1);
    label(1465, 10, 2);
    label(1015, 10, 3);
    label(1469, 10, 4);
    label(1021, 10, 5);
    label(1470, 11, 0);
    label(1022, 11, 1);
    label(1460, 11, 2);
    label(1495, 11, 3);
    label(1611, 11, 4)->setText(QStringLiteral("%"));
    // These labels share one cell and stay hidden, but they must exist: DoDataExchange still
    // writes the summer model into 1013.
    for (int id : {1026, 1542, 1468, 1462, 1463, 1458, 1459, 1013})
        label(id, 12, 0)->hide();
    // Four full-width note lines: 1546 for the bypass or missing filter cells, 1547 for the
    // Ecodesign text, 1461 for low efficiency or the pressure difference, and 1561 for the filter
    // cells.
    label(1546, 13, 0, 7);
    label(1547, 14, 0, 7);
    label(1461, 15, 0, 7);
    label(1561, 16, 0, 7);
    placePanelAndResults(g, true);

    connectCommon();
    connect(m_calc, &QPushButton::clicked, this, &CRecupStaticoView::OnCalcola);
    // The section is shown again between the hook and the calculation because OnCalcola reads the
    // controls back first: old field contents would otherwise replace what the hook left in the
    // section.
    connect(treatment, &QPushButton::clicked, this, [this] {
        if (m_pRec)
            m_pRec->PageHook();
        DoDataExchange(false);
        OnCalcola();
    });
    connect(add, &QPushButton::clicked, this, &CRecupStaticoView::OnAddSections);
    // The signals activated and clicked come from the user only. DoDataExchange can therefore set
    // the list and the boxes from the section without starting a calculation.
    connect(m_maker, &QComboBox::activated, this, [this](int) { OnMakerChanged(); });
    connect(Check(1466), &QCheckBox::clicked, this, &CRecupStaticoView::OnLatoEffettivo);
    connect(Check(1100), &QCheckBox::clicked, this, &CRecupStaticoView::OnAltezzaEffettivo);
    connect(Check(1564), &QCheckBox::clicked, this, &CRecupStaticoView::OnBypassDampers);
    connect(Check(1497), &QCheckBox::clicked, this, &CRecupStaticoView::OnCalcoloEstivo);
}

// ---- set-up ---------------------------------------------------------------------------

void CRecupStaticoView::OnInitialUpdate()
{
    // The order counts: the columns must exist before they get headings and widths, the maker list
    // must be filled before a maker is looked up in it, and m_initialised comes late because
    // OnUpdate ignores hints until then.
    CBaseGrid::OnInitialUpdate();
    m_results->setRowCount(0);
    m_results->setColumnCount(ColumnCount);
    styleCalcButton(m_calc);
    // The calculate command and the treatment command show their pictures,
    // in the calculate button's heavy red type.
    SetButtonPicture(m_calc, 284);
    if (auto *treatment = qobject_cast<QPushButton *>(Control(1050))) {
        treatment->setFont(m_calc->font());
        treatment->setPalette(m_calc->palette());
        SetButtonPicture(treatment, 286);
    }
    InitResultGrid();
    // The index column is hidden but needed: the rows are sorted by cost, and this cell is the
    // only link from a row back to its record in m_resultList.
    m_results->setColumnHidden(ColIndex, true);
    m_results->setColumnHidden(ColCost, true);
    if (!CRecupStaticoSect::PricesShown())
        m_results->setColumnHidden(ColPrice, true);
    // The effective pack side and height.
    const int effective = int(opt("LATOEFFETTIVORECUPERATORE"));
    // Value 1 fixes both the effective side and height, value 2 the side only. The section's
    // LATOEFF and ALTEFF are set along with the boxes, because the exchange at the end of this
    // method sets the boxes from the section again.
    if (m_pRec && (effective == 1 || effective == 2)) {
        Check(1466)->setChecked(true);
        m_pRec->LATOEFF = 1;
        if (effective == 1) {
            Check(1100)->setChecked(true);
            m_pRec->ALTEFF = 1;
            Edit(1081)->setEnabled(true);
            Edit(1266)->setEnabled(true);
        } else {
            Edit(1081)->setEnabled(false);
            Check(1466)->setEnabled(false);
        }
    }
    // Heading colours.
    for (int id : {1072, 1073, 1077, 1159, 1071, 1070}) {
        auto *l = static_cast<CLabel *>(Label(id));
        l->SetBkColor(QColor(160, 160, 160));
        l->SetTextColor(Qt::white);
    }
    auto *air = static_cast<CLabel *>(Label(1069));
    air->SetBkColor(QColor(160, 160, 160));
    air->SetTextColor(QColor(255, 255, 0));
    air->SetFontBold(true);
    InitControls();
    if (m_pRec) {
        // The default maker is only a first choice: the exchange below selects MARCA instead
        // whenever the list contains it.
        const int i = m_maker->findData(int(m_pRec->defaultMaker));
        if (i >= 0)
            m_maker->setCurrentIndex(i);
        // The accessories follow the default maker here; for a stored section hint 4 applies them
        // again with its own MARCA.
        makerAccessories(m_pRec->defaultMaker);
        PackRule(*m_pRec, m_grid->Logic());
    }
    m_initialised = true;
    DoDataExchange(false);
}

// Sets the captions and shows or hides controls by the options and the unit. It runs after
// buildControls and uses the controls without testing them, so each number named here must have
// been made there.
void CRecupStaticoView::InitControls()
{
    fillSetsCombo();
    const std::pair<int, int> captions[] = {
        {1069, 14580}, {1072, 14590}, {1073, 14600}, {1077, 14610}, {1159, 14620}, {1071, 14500},
        {1070, 14510}, {1457, 131010}, {1074, 14625}, {1263, 103500}, {1264, 103450}, {1464, 14630},
        {1465, 256986}, {1469, 14560}, {1470, 256985}, {1718, 131010}, {1460, 131015}};
    for (const auto &[id, textId] : captions)
        Label(id)->setText(text(textId));
    m_calc->setText(text(104500));
    Check(1497)->setText(text(65527));
    Check(1563)->setText(text(65530));
    Check(1564)->setText(text(65525));
    Check(1466)->setText(text(130740));
    Check(1100)->setText(text(130750));
    const COffer *u = unit();
    const bool eco = m_pRec && m_pRec->EcodesignRated();
    Check(1564)->setVisible(eco);
    Check(1497)->setVisible(opt("SHOW_CALCOLOESTIVO") == 1);
    // The effective-size controls.
    const bool open = EffectiveSizeFieldsOffered();
    for (int id : {1081, 1263, 1266, 1264, 1100, 1466})
        m_ctl.value(id)->setVisible(open);
    if (open) {
        Edit(1081)->setEnabled(false);
        Edit(1266)->setEnabled(false);
    }
    fillMakerList();
    // The caption number depends on the summer flag: 131020 when CALCESTIVO is 0 and 131021 when
    // it is set. OnCalcoloEstivo and hint 4 use the same sum.
    if (m_pRec)
        Check(1494)->setText(text(131020 + (m_pRec->CALCESTIVO ? 1 : 0)));
    const bool ecodesignOption = opt("ECODESIGN") == 1;
    for (int id : {1460, 1495, 1611})
        m_ctl.value(id)->setVisible(ecodesignOption);
    // Covers a unit that is already a catalogue unit when its page is made; hint 4 covers one that
    // becomes so later.
    applyCatalogueLayout();
    if (u && u->SERIEMAC == 1 && m_pRec) {
        Check(1494)->setChecked(true);
        m_pRec->STAMPAVERIFICA = 1;
    }
    showFlowUnitLabels();
}

// Fills the list with signals blocked, so that refilling it is not taken for a choice. The code is
// stored as item data and DoDataExchange reads it from there: codes 2 and 3 have the same name, so
// the text would not tell them apart.
void CRecupStaticoView::fillMakerList()
{
    const QSignalBlocker block(m_maker);
    m_maker->clear();
    int last = 0;
    for (int code : MakerCodes(m_pRec, unit())) {
        const char *name = code == 1   ? "RECUPERATOR"
                           : code == 0 ? "HEATEX"
                           : code == 2 || code == 3 ? "KLINGENBURG"
                           : code == 4 ? "RECUTECH"
                           : code == 5 ? "HOVAL"
                                       : "GREENBOX";
        m_maker->addItem(QLatin1String(name), code);
        last = code;
    }
    // An unmatched code gives -1, which is raised to 0. With no maker at all the list is empty and
    // gets hidden.
    m_maker->setCurrentIndex(std::max(0, m_maker->findData(last)));
    m_maker->setVisible(m_maker->count() > 0);
}

void CRecupStaticoView::InitResultGrid()
{
    setResultHeaders({{ColModel, 14629}, {ColPower, 14900}, {ColSupplyDrop, 14632}, {ColExhaustDrop, 14635},
                      {ColQuantity, 14638}, {ColDryEfficiency, 14642}, {ColEfficiency, 14647}, {ColSupplyOut, 14652},
                      {ColExhaustOut, 14654}, {ColPrice, 14659}},
                     ColumnCount);
    // The stored widths are read first and then corrected: a model column stored at 60 becomes 110
    // and one at 140 stays, while the mark and price columns get a fixed width whatever was
    // stored.
    readColumnWidths(kWidthSection, 1, ColumnCount, 50);
    m_results->setColumnWidth(ColModel, std::max(m_results->columnWidth(ColModel), 110));
    m_results->setColumnWidth(ColMark, 24);
    m_results->setColumnWidth(ColPrice, 50);
    fitHeadingWords();
    // Both sides' pressure drops are shown: the exhaust fan is sized on its own.
    m_results->setColumnHidden(ColExhaustDrop, false);
    m_results->setColumnHidden(ColDryEfficiency, false);
}

void CRecupStaticoView::storeColumnWidths()
{
    // The short form sets wide columns of its own, and storing them would spoil the widths kept
    // for the full form.
    if (m_reducedLayout || !m_results)
        return;
    saveColumnWidths(kWidthSection, 1, ColumnCount);
}

void CRecupStaticoView::closeEvent(QCloseEvent *event)
{
    storeColumnWidths();
    CBaseGrid::closeEvent(event);
}

// ---- controls and the section ------------------------------------------------------

void CRecupStaticoView::DoDataExchange(bool save)
{
    // With save false the section goes into the controls, with save true the controls go into the
    // section. m_loading marks the exchange, and both ways out must clear it.
    if (!m_pRec)
        return;
    CRecupStaticoSect *s = m_pRec;
    m_loading = true;
    if (!save) {
        showFlows();
        showFields(InputFields(*s, unit()));
        // The factor is only written to its hidden field; the saving half does not read it back.
        writeNumber(1681, s->STDDPFACTOR);
        Check(1497)->setChecked(s->CALCESTIVO != 0);
        Check(1494)->setChecked(s->STAMPAVERIFICA != 0);
        Check(1563)->setChecked(s->NOEUROVENT != 0);
        Check(1564)->setChecked(s->BYPASSDAMPERS != 0);
        Check(1466)->setChecked(s->LATOEFF != 0);
        Check(1100)->setChecked(s->ALTEFF != 0);
        // The pack's side and height are shown only once there is a calculation. They are items 2
        // and 3 of dims, which may be shorter, so the size is tested before each.
        if (s->IsCalcolata() || s->m_bCalcolata) {
            if (s->dims.size() > 2)
                writeNumber(1081, s->dims.at(2), 0);
            if (s->dims.size() > 3)
                writeNumber(1266, s->dims.at(3), 0);
        }
        const SRecuResult &r2 = s->result2;
        showSummerResult(r2, r2.efficiency[1]);
        Label(1013)->setText(r2.model);
        Label(1495)->setText(QString::asprintf("%.2f", s->result.ecodesignEfficiency));
        // A maker that the list does not offer leaves the current selection alone, and MARCA is
        // not changed by showing it.
        const int i = m_maker->findData(s->MARCA);
        if (i >= 0)
            m_maker->setCurrentIndex(i);
        m_grid->Logic().ShowAccessoriValues();
        m_loading = false;
        return;
    }
    // Cleared before the fields are read, so that a refused entry from an earlier exchange is not
    // reported again.
    m_badField = 0;
    double v = 0;
    takeFields(InputFields(*s, unit()));
    // A disabled size field is only a display, so the section's own size is not overwritten from
    // it. A typed size loses its decimals: 612.9 is stored as 612.
    if (Edit(1081)->isEnabled() && s->dims.size() > 2 && readNumber(1081, v))
        s->dims[2] = int(v);
    if (Edit(1266)->isEnabled() && s->dims.size() > 3 && readNumber(1266, v))
        s->dims[3] = int(v);
    s->CALCESTIVO = Check(1497)->isChecked() ? 1 : 0;
    s->STAMPAVERIFICA = Check(1494)->isChecked() ? 1 : 0;
    s->NOEUROVENT = Check(1563)->isChecked() ? 1 : 0;
    s->BYPASSDAMPERS = Check(1564)->isChecked() ? 1 : 0;
    s->LATOEFF = Check(1466)->isChecked() ? 1 : 0;
    s->ALTEFF = Check(1100)->isChecked() ? 1 : 0;
    // The two flow fields are not read here; their display values are derived again from the flows
    // that the section holds.
    s->outdoorFlowDisplay = flowToDisplay(s->PORTESTERNA);
    s->exhaustFlowDisplay = flowToDisplay(s->PORTESPULSA);
    m_grid->Logic().ApplyAllRows();
    // An empty maker list has index -1, and MARCA then keeps its value.
    if (m_maker->currentIndex() >= 0)
        s->MARCA = m_maker->currentData().toInt();
    m_loading = false;
}

void CRecupStaticoView::showFlows()
{
    CRecupStaticoSect *s = m_pRec;
    if (!s)
        return;
    // The old state is put back instead of false, because DoDataExchange calls this in the middle
    // of its own exchange and must stay marked as loading afterwards.
    const bool kept = m_loading;
    m_loading = true;
    s->outdoorFlowDisplay = flowToDisplay(s->PORTESTERNA);
    s->exhaustFlowDisplay = flowToDisplay(s->PORTESPULSA);
    writeNumber(1009, s->outdoorFlowDisplay, 3);
    writeNumber(1010, s->exhaustFlowDisplay, 3);
    m_loading = kept;
}

// ---- the calculation ---------------------------------------------------------------------

// A catalogue unit shows the short form of the page. The unit becomes one
// when its size is chosen, after its sections' pages were made: the unit
// update (hint 4) applies it then.
void CRecupStaticoView::applyCatalogueLayout()
{
    const COffer *u = unit();
    // The change is made once and has no way back. InitControls and each hint 4 come here, so
    // m_reducedLayout stops a second pass.
    if (m_reducedLayout || !u || !u->m_bCatalogo || !m_pRec || !m_results)
        return;
    // The box for this flag is among the controls hidden below, so the user cannot set it and it
    // is set here.
    m_pRec->STAMPAVERIFICA = 1;
    m_sets->hide();
    m_ctl.value(1080)->hide();
    for (int id : {1009, 1010, 1011, 1012, 1019, 1020, 1490, 1491, 1492, 1493})
        m_ctl.value(id)->setEnabled(false);
    // The summer check keeps its pressure drop (1464, 1018) beside its outlet
    // temperature, power and efficiency, as the printout's summer check does;
    // the design drops, on which the fans are sized, stand in the grid.
    for (int id : {1017, 1074, 1032, 1564, 1547, 1546, 1460, 1495, 1611, 1494, 1159})
        if (QWidget *w = m_ctl.value(id))
            w->hide();
    m_reducedLayout = true;
    // The short form keeps the exchanger's pressure drops on both sides.
    for (int c : {1, 2, 6, 8, 9, 12, 13})
        m_results->setColumnHidden(c, true);
    for (int c : {ColSupplyDrop, ColExhaustDrop})
        m_results->setColumnHidden(c, false);
    for (int c : {3, 7, 10})
        m_results->setColumnWidth(c, 150);
    m_results->setColumnWidth(11, 180);
    for (int c : {ColSupplyDrop, ColExhaustDrop})
        m_results->setColumnWidth(c, 150);
    const int headers[][2] = {{3, 256983}, {ColSupplyDrop, 256987}, {ColExhaustDrop, 256988}, {7, 256984},
                              {10, 256985}, {11, 256986}};
    // The table takes ownership of the new heading items and deletes the ones they replace.
    for (const auto &h : headers)
        m_results->setHorizontalHeaderItem(h[0], new QTableWidgetItem(text(h[1])));
}

// Forgets the choice and the records. The rows on the screen stay, so callers that refuse a
// calculation empty the grid themselves.
void CRecupStaticoView::ResetResults()
{
    if (m_pRec)
        m_pRec->POS = -1;
    m_resultList.clear();
}

// Stores the page's inputs and says whether they can be calculated. It has side effects even when
// it refuses: the modified flag is cleared first, and the fields may already be in the section.
bool CRecupStaticoView::CheckInputs()
{
    CRecupStaticoSect *s = m_pRec;
    if (!s)
        return false;
    s->SetModified(false);
    // With m_bCalcolata at 0 the refusal is silent and the fields are not read.
    if (!s->m_bCalcolata)
        return false;
    s->UpdateCalcStatus();
    DoDataExchange(true);
    // A field outside its range has its own report and ends the check before the section judges
    // the values together.
    if (reportBadField())
        return false;
    // 0 accepts the inputs and a positive code has a text of its own. For -1 a missing air flow is
    // explained below; any other negative code refuses without a message.
    const int refusal = s->CheckInputs();
    if (refusal > 0)
        AfxMessageBox(CRecupStaticoSect::RefusalText(refusal, s->MARCA), MB_OK);
    if (refusal == -1 && (s->PORTESTERNA <= 0 || s->PORTESPULSA <= 0)) {
        // A stream without air flow: the flow field says which.
        const int field = s->PORTESTERNA <= 0 ? 1009 : 1010;
        QString message = text(47495);
        ReplacePlaceholder(QStringLiteral("(V1)"), message, QStringLiteral("1"));
        ReplacePlaceholder(QStringLiteral("(V2)"), message, QString::asprintf("%g", m_ranges.value(field).second));
        AfxMessageBox(message, MB_OK);
        Control(field)->setFocus();
    }
    return refusal == 0;
}

void CRecupStaticoView::notifyFans()
{
    if (COffer *u = unit()) {
        u->UpdateViews(true, 0, 1);
        u->UpdateViews(false, 0, 1);
    }
}

// Rates the exchanger from the page's inputs. A normal run chooses the first row and goes on to
// the summer check, the unit and the fans. A run under m_restoring keeps the stored choice and
// stops after showing it.
void CRecupStaticoView::OnCalcola()
{
    CRecupStaticoSect *s = m_pRec;
    if (!s)
        return;
    // A restore needs POS afterwards to find the stored result, so it is not reset here; a refusal
    // further down clears it in either case.
    if (!m_restoring)
        ResetResults();
    m_chosenIndex = -1;
    // The flows are the page's (the unit's flows came in when the page was
    // shown): a flow of 0 is refused with its field's range by the input
    // check, and the old exchanger is cleared with it.
    if (!CheckInputs()) {
        ResetResults();
        m_results->setRowCount(0);
        DoDataExchange(false);
        recalcUnit();
        return;
    }
    if (!s->PrepareCalculation()) {
        // No standard exchanger of the unit size: the page says so.
        ResetResults();
        m_results->setRowCount(0);
        // The input check cleared the modified flag, so it is set again here.
        s->SetModified(true);
        AfxMessageBox(text(14669), MB_OK);
        DoDataExchange(false);
        recalcUnit();
        return;
    }
    SRecuResult record;
    switch (s->RunEngine(record)) {
    case CRecupStaticoSect::EngineStatus::NoLibrary:
        AfxMessageBox(QStringLiteral("Errore in HolmakSTARTUP: ") + qv::TessarinBridge::LastError(), MB_OK);
        return;
    case CRecupStaticoSect::EngineStatus::StartFailed:
        AfxMessageBox(QStringLiteral("Errore in HolmakSTARTUP"), MB_OK);
        return;
    case CRecupStaticoSect::EngineStatus::CalcFailed:
        AfxMessageBox(QStringLiteral("Errore in HolmakCALCPWT"), MB_OK);
        return;
    case CRecupStaticoSect::EngineStatus::ResultFailed:
        AfxMessageBox(QStringLiteral("Errore in HolmakGETRESULTPWT"), MB_OK);
        return;
    case CRecupStaticoSect::EngineStatus::Ok:
        break;
    }
    // The engine gives one record, which replaces the whole list; after this only index 0 is
    // valid.
    m_resultList = {record};
    // Works on the copy in the list, which is what the grid shows and SelectRecuperatore applies;
    // it must therefore come before the grid is filled.
    s->AddFanEffects(m_resultList[0]);
    WriteLogLine(QStringLiteral("ONCALCOLA RECUP STATICO FillResultGrid - INIZIO"));
    s->m_bCalcolata = 1;
    FillResultGrid();
    WriteLogLine(QStringLiteral("ONCALCOLA RECUP STATICO FillResultGrid - FINE"));
    // Runs ahead of the restore branch, so that the unit gets the flows and the dampers their size
    // in both kinds of run.
    AfterRating(*s, unit());
    // A restore selects the stored record again and leaves without the summer check or any unit
    // and fan update. Hint 4 makes the summer check itself when this returns.
    if (m_restoring) {
        if (!m_resultList.isEmpty() && s->POS >= 0 && s->POS < m_resultList.size() && m_results->rowCount() > 0) {
            SelectRecuperatore(s->POS);
            MarkChosenRow(1);
        }
        if (s->GetValAccessorio(204) == 552)
            s->SizeBuiltInFilter();
        return;
    }
    WriteLogLine(QStringLiteral("ONCALCOLA RECUP STATICO SelectRecuperatore"));
    // MarkChosenRow ticks the first row, the cheapest, and returns its record's index. For an
    // empty grid it returns -1, which SelectRecuperatore ignores. The steps after this one work on
    // the chosen record, so the choice comes first.
    SelectRecuperatore(MarkChosenRow(1));
    CheckPressureDifference(0);
    WriteLogLine(QStringLiteral("ONCALCOLA RECUP STATICO OnVerifica"));
    OnVerifica();
    WriteLogLine(QStringLiteral("ONCALCOLA RECUP STATICO CalcoloMiscele"));
    recalcUnit();
    notifyFans();
    WriteLogLine(QStringLiteral("ONCALCOLA RECUP STATICO UpdateVentilatore"));
}

// Lists the records in order of cost, not of the list, and writes each record's list position into
// the index column. It also sets the section's modified flag: true as soon as there is a row,
// false for an empty grid.
void CRecupStaticoView::FillResultGrid()
{
    CRecupStaticoSect *s = m_pRec;
    m_results->setUpdatesEnabled(false);
    m_results->setRowCount(0);
    WriteLogLine(QStringLiteral("FILLRESULTGRID. N result: %1").arg(m_resultList.size()));
    const bool catalogue = unit() && unit()->m_bCatalogo;
    const bool eco = s && s->EcodesignRated();
    // The position in m_resultList travels with the sort keys, so the records themselves stay
    // where POS and m_chosenIndex expect them.
    struct Row {
        int index;
        double cost;
        int supplyDrop;
    };
    QList<Row> order;
    for (int i = 0; i < m_resultList.size(); ++i) {
        WriteLogLine(QStringLiteral("FILLRESULTGRID: %1").arg(i + 1));
        const SRecuResult &r = m_resultList.at(i);
        // A record without any exchanger gets no row, so the grid can be shorter than the list.
        if (r.quantity == 0)
            continue;
        order.append({i, r.quantity * r.price, r.supplyPressureDrop});
    }
    // Ascending by cost, then by the supply pressure drop.
    std::stable_sort(order.begin(), order.end(), [](const Row &a, const Row &b) {
        // Two pieces at 500 and one at 1000 both cost 1000, so the one with the smaller supply
        // drop comes first. Records equal in both keep their list order, as the sort is stable.
        return a.cost != b.cost ? a.cost < b.cost : a.supplyDrop < b.supplyDrop;
    });
    for (const Row &o : order) {
        const SRecuResult &r = m_resultList.at(o.index);
        const int row = addResultRow();
        const auto set = [&](int c, const QString &t) { setCell(row, c, t); };
        set(ColModel, catalogue ? QStringLiteral("REC") : r.model);
        QFont bold = m_results->font();
        bold.setBold(true);
        m_results->item(row, ColModel)->setFont(bold);
        // Under Ecodesign an efficiency below 67 turns the model cell yellow: 66.9 is marked, 67
        // is not. Hint 4 repeats this test when the rating rule may have changed.
        m_results->item(row, ColModel)->setBackground(eco && r.ecodesignEfficiency < 67 ? QColor(255, 255, 0)
                                                                                     : QColor(255, 255, 255));
        set(ColPower, QString::asprintf("%.2f", r.power));
        set(ColSupplyDrop, QString::number(r.supplyPressureDrop));
        set(ColExhaustDrop, QString::number(r.exhaustPressureDrop));
        set(ColQuantity, QString::number(r.quantity));
        set(ColDryEfficiency, QString::asprintf("%.2f", r.dryEfficiency[3]));
        set(ColIndex, QString::number(o.index));
        set(ColCost, QString::number(r.quantity * r.price, 'g', 12));
        set(ColEfficiency, QString::asprintf("%.2f", r.efficiency[1]));
        set(ColSupplyOut, QString::asprintf("%.2f", r.supplyOutTemp));
        set(ColExhaustOut, QString::asprintf("%.2f", r.exhaustOutTemp));
        set(ColPrice, s ? QString::asprintf("%.0f", s->ShownPrice(r)) : QString());
    }
    WriteLogLine(QStringLiteral("FINE FILLRESULTGRID"));
    if (s)
        s->SetModified(m_results->rowCount() > 0);
    m_results->setUpdatesEnabled(true);
    m_results->viewport()->update();
}

// Moves the tick and returns the list index of the ticked row. Only mode 1 sets a tick; any other
// mode just takes it off row POS + 1 and returns -1. Rows count from 1 here while the table's
// items count from 0, hence the row - 1.
int CRecupStaticoView::MarkChosenRow(int mode)
{
    const int rows = m_results->rowCount();
    if (rows == 0 || !m_pRec)
        return -1;
    const auto setChecked = [&](int row, bool on) {
        if (QTableWidgetItem *item = m_results->item(row - 1, ColMark))
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    int mark = 1;
    const int pos = m_pRec->POS;
    if (pos != -1) {
        if (pos + 1 <= rows)
            setChecked(pos + 1, false);
        // POS is a list index, so row POS + 1 is only a first guess. With POS 2 and index cells 1,
        // 2, 0 the guess is row 3, and the loop corrects it to row 2.
        if (m_restoring) {
            // The row that shows the stored result.
            mark = pos < rows ? pos + 1 : 1;
            for (int r = 1; r <= rows; ++r)
                if (CellText(r, ColIndex).toInt() == pos)
                    mark = r;
        }
    }
    if (mode != 1)
        return -1;
    // Every row is written, so exactly one tick remains whatever was ticked before.
    for (int r = 1; r <= rows; ++r)
        setChecked(r, r == mark);
    return CellText(mark, ColIndex).toInt();
}

// Makes a record the section's exchanger and renews the page's notes. An index outside the list,
// such as -1 for no choice, changes nothing.
void CRecupStaticoView::SelectRecuperatore(int index)
{
    CRecupStaticoSect *s = m_pRec;
    if (index < 0 || !s || index >= m_resultList.size())
        return;
    m_chosenIndex = index;
    // The record goes into the section before the exchange, because the fields and all the notes
    // below are taken from the section.
    s->ApplyResult(m_resultList.at(index), index);
    DoDataExchange(false);
    // The bypass note: an exchanger with a bypass while the section has none.
    const int a89 = s->GetValAccessorio(89);
    if (s->result.HasBypass() && a89 == 236) {
        const bool disabled = s->IsAccessorioEnabled(89) && !m_grid->Logic().IsAccessorioEnabled(89);
        setNote(1546, text(disabled ? 14665 : 14666));
    } else if (s->GetValAccessorio(204) == 552 && !(s->filter1()->m_dAreaFiltri > 0)) {
        // No filter cells fit the module.
        setNote(1546, text(29525));
    } else {
        setNote(1546, QString());
    }
    Label(1495)->setText(QString::asprintf("%.2f", s->result.ecodesignEfficiency));
    // CheckPressureDifference writes to the same line, so callers run it after this method for its
    // note to be the one that stays.
    setNote(1461, s->EcodesignRated() && s->result.ecodesignEfficiency < 67 ? lowEfficiencyNote() : QString());
    UpdateFilterText();
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_REFRESHWORKSPACE, quintptr(this), qintptr(s));
}

// The two parameters are not used. The exchange afterwards shows the summer figures from the
// section's result2.
void CRecupStaticoView::OnVerifica(int, int)
{
    if (!m_pRec)
        return;
    m_pRec->MakeSummerCheck();
    DoDataExchange(false);
}

// Returns false when the section finds the pressure difference too unfavourable for the exchanger
// and gives a text for it. Without a section there is nothing to object to, so it returns true.
bool CRecupStaticoView::CheckPressureDifference(int)
{
    CRecupStaticoSect *s = m_pRec;
    if (!s)
        return true;
    int textId = 0;
    const bool ok = s->CheckPressureDifference(textId);
    if (!ok) {
        // The note is written after the unit is recalculated, so that a hint 4 arriving meanwhile
        // cannot replace it.
        recalcUnit();
        setNote(1461, text(textId));
        DoDataExchange(false);
        return false;
    }
    // For makers 1 and 5 a passed check takes an earlier refusal off the note line by writing the
    // efficiency note or nothing. For other makers the line is left as it is.
    if (s->MARCA == 1 || s->MARCA == 5) {
        setNote(1461, s->EcodesignRated() && s->result.ecodesignEfficiency < 67 ? lowEfficiencyNote() : QString());
        DoDataExchange(false);
        recalcUnit();
    }
    return ok;
}

// The index is the record's place in the list, not the row clicked.
void CRecupStaticoView::OnRowSelected(int index)
{
    // Typed values are stored first, since SelectRecuperatore writes the section back into the
    // controls and would lose them.
    DoDataExchange(true);
    SelectRecuperatore(index);
    CheckPressureDifference(0);
    OnVerifica();
    setNote(1547, m_pRec && m_pRec->EcodesignRated() ? text(65524) : QString());
    notifyFans();
    recalcUnit();
}

void CRecupStaticoView::UpdateFilterText()
{
    if (!Label(1561) || !m_pRec)
        return;
    // Without the value 552 the filter pointer stays null, and showFilterCells is told so. A
    // filter that has no unit yet is given the page's.
    CFiltriACellaRec *f = m_pRec->GetValAccessorio(204) == 552 ? m_pRec->filter1() : nullptr;
    if (f && !f->m_pOffer)
        f->m_pOffer = unit();
    showFilterCells(f);
}

// ---- handlers of the page -------------------------------------------------------------

void CRecupStaticoView::makerAccessories(int maker) { MakerAccessories(m_grid->Logic(), maker); }

// Maker 3 opens 89 and 87 and closes 253; every other maker has it the other way round. Only the
// grid is touched, and SelectRecuperatore later compares its state of 89 with the section's.
void CRecupStaticoView::MakerAccessories(qv::SectionGridLogic &grid, int maker)
{
    if (maker == 3) {
        grid.DisableAccessorio(253);
        grid.EnableAccessorio(89);
        grid.EnableAccessorio(87);
    } else {
        grid.EnableAccessorio(253);
        grid.DisableAccessorio(87);
        grid.DisableAccessorio(89);
    }
}

void CRecupStaticoView::OnMakerChanged()
{
    if (!m_pRec)
        return;
    // The new maker must be in MARCA before the accessory rules below, which all depend on it;
    // these in turn come before the calculation, whose input check applies the grid's rows.
    DoDataExchange(true);
    makerAccessories(m_pRec->MARCA);
    qv::SectionGridLogic &grid = m_grid->Logic();
    // Only a section that has accessory 355 is treated. Makers 1 and 7 close it; the others open
    // it and set it to 3015, whatever value it had.
    if (m_pRec->IsAccessorioEnabled(355)) {
        if (m_pRec->MARCA == 1 || m_pRec->MARCA == 7) {
            grid.DisableAccessorio(355);
        } else {
            grid.EnableAccessorio(355);
            grid.SetAccessorioValue(355, 3015);
        }
    }
    PackRule(*m_pRec, grid);
    OnCalcola();
    if (COffer *u = unit())
        u->ResetPrice();
}

void CRecupStaticoView::OnAddSections()
{
    const int k = chosenSectionSet();
    if (k < 0)
        return;
    // Set 1 takes the built-in filter out of the section before it is inserted: with 553 in place
    // of 552 the page no longer counts the filter as present.
    if (k == 1)
        m_pRec->SetValAccessorio(204, 553);
    insertSectionSet(k);
}

void CRecupStaticoView::OnLatoEffettivo()
{
    if (!m_pRec)
        return;
    DoDataExchange(true);
    const int effective = int(opt("LATOEFFETTIVORECUPERATORE"));
    // Option values 1 and 2 fix the effective side, so a click then changes neither the choice nor
    // the size.
    if (effective == 1 || effective == 2)
        return;
    m_pRec->POS = -1;
    Edit(1081)->setEnabled(false);
    if (m_pRec->LATOEFF) {
        Edit(1081)->setEnabled(true);
    } else {
        // Without an effective side the pack goes back to the largest width the section allows,
        // cut to a whole number, and its field stays closed.
        double width = 0, height = 0;
        m_pRec->GetMaxExchangerSize(width, height);
        if (m_pRec->dims.size() > 2)
            m_pRec->dims[2] = int(width);
        DoDataExchange(false);
    }
    OnCalcola();
    recalcUnit();
}

void CRecupStaticoView::OnAltezzaEffettivo()
{
    if (!m_pRec)
        return;
    DoDataExchange(true);
    // Only option value 1 fixes the height; under 2 the side alone is fixed and this box still
    // works.
    if (int(opt("LATOEFFETTIVORECUPERATORE")) == 1)
        return;
    m_pRec->POS = -1;
    Edit(1266)->setEnabled(false);
    if (m_pRec->ALTEFF) {
        Edit(1266)->setEnabled(true);
    } else {
        double width = 0, height = 0;
        m_pRec->GetMaxExchangerSize(width, height);
        // Takes twice the height as the diagonal of a square and gets its side: 1000 gives 2000 /
        // 1.4142, stored as 1414. A MAXALTRECPIASTRE of 1200 would reduce it to 1200; a negative
        // one sets no limit.
        double side = height * 2 / 1.4142;
        const double tallest = opt("MAXALTRECPIASTRE");
        if (tallest >= 0 && side >= tallest)
            side = tallest;
        if (m_pRec->dims.size() > 3)
            m_pRec->dims[3] = int(side);
        DoDataExchange(false);
    }
    OnCalcola();
    recalcUnit();
}

void CRecupStaticoView::OnBypassDampers()
{
    if (!m_pRec)
        return;
    DoDataExchange(true);
    if (!m_pRec->EcodesignRated())
        return;
    // Only a warning: the box keeps its new state and the unit is recalculated all the same.
    if (m_pRec->GetValAccessorio(89) == 236 && m_pRec->BYPASSDAMPERS == 0)
        qv::MessageBox(text(148061), QStringLiteral("Ecodesign"), MB_OK | MB_ICONWARNING);
    recalcUnit();
}

void CRecupStaticoView::OnCalcoloEstivo()
{
    if (!m_pRec)
        return;
    // The click stores the flag and changes the caption; the exchanger is not rated again.
    DoDataExchange(true);
    Check(1494)->setText(text(131020 + (m_pRec->CALCESTIVO ? 1 : 0)));
}

int CRecupStaticoView::OnSectionGridChanged(int row, int value)
{
    CRecupStaticoSect *s = m_pRec;
    COffer *u = unit();
    // Rows count from 1. One outside the grid has no accessory to look at and goes straight to the
    // base class.
    if (!s || row < 1 || row > m_grid->Logic().RowCount())
        return CBaseGrid::OnSectionGridChanged(row, value);
    qv::SectionGridLogic &grid = m_grid->Logic();
    const int v = grid.Row(row).valueId;
    const int a = grid.Row(row).accessoryId;
    const bool loading = s->Unit() && s->Unit()->IsLoading();
    // Recalc rates the exchanger again before the common ending; Tail goes straight to that
    // ending, which recalculates the unit and resets its price.
    enum { Recalc, Tail, End } next = Tail;
    if (a == 153 || a == 154 || a == 155 || a == 156) {
        if (u)
            u->ResetPrice();
        recalcUnit();
        return 0;
    }
    // 186 at 500 and 86 at 231 exclude each other: choosing one here sets the other accessory
    // back, to 230 or to 499. The grid and the section are both written, so that they agree before
    // the calculation.
    if (a == 186) {
        if (v == 500) {
            grid.SetAccessorioValue(86, 230);
            s->SetValAccessorio(86, 230);
            if (m_pDoc)
                m_pDoc->UpdateAllViews(nullptr, 1061);
            next = Recalc;
        } else {
            if (m_pDoc)
                m_pDoc->UpdateAllViews(nullptr, 1062);
            next = Tail;
        }
    } else if (a == 86) {
        next = Recalc;
        if (v == 231) {
            // A unit with FIANCO or a secondary mixing cannot take 231: the old value 230 returns
            // and nothing is recalculated.
            if ((u && u->FIANCO) || (u && u->HasMiscelaSecondaria())) {
                grid.SetAccessorioValue(86, 230);
                s->SetValAccessorio(86, 230);
                return 0;
            }
            grid.SetAccessorioValue(186, 499);
            auto *d3 = static_cast<CSerrandeSect *>(s->damper3());
            if (d3->GetValAccessorio(226) == 640) {
                // With a grid of its own the damper is changed through it, so that its page shows
                // the new value; without one the section is written directly.
                if (d3->m_pGrid)
                    d3->m_pGrid->SetAccessorioValue(226, 639);
                else
                    d3->SetValAccessorio(226, 639);
            }
        }
    } else if (a == 88) {
        // For maker 1 the values 234 of accessory 88 and 3135 of 382 do not go together. Whichever
        // of the two is chosen last, 88 ends at 235; the branch for 382 does the same from its
        // side.
        if (s->MARCA == 1 && v == 234 && s->GetValAccessorio(382) == 3135)
            grid.SetAccessorioValue(88, 235);
        next = Recalc;
    } else if (a == 204 || a == 237 || a == 385) {
        s->OnAccessorioChanged(a, v);
        // These accessories concern the filter, so the chosen record is applied again without
        // running the engine. While the unit is loading this is left out.
        if (!loading) {
            if (a == 385)
                s->filter1()->m_nTipoCatalogo = v == 690 ? 1 : 12;
            SelectRecuperatore(m_chosenIndex);
            UpdateFilterText();
            if (m_chosenIndex != -1 && u)
                u->UpdateViews(false, 0, 1);
        }
        next = Tail;
    } else if (a == 382 && v == 3135 && s->MARCA == 1) {
        grid.SetAccessorioValue(88, 235);
        next = Recalc;
    } else if (a == 87 || a == 89 || a == 253 || a == 355 || a == 382 || a == 384) {
        next = Recalc;
    }
    if (next == Recalc) {
        // For accessory 86 view updates are held back during the rating, because the unit's layout
        // is rebuilt only afterwards by SetMacchina. The section has the new value of 86 before
        // that call, and the views are updated once the layout stands.
        const bool kept = g_bUpdateViews;
        if (a == 86)
            g_bUpdateViews = false;
        OnCalcola();
        g_bUpdateViews = kept;
        if (a == 86 && u) {
            s->SetValAccessorio(86, v);
            u->SetMacchina(u->IDMacchina, u->IDAhuRip, u->PosRipresa);
            g_bUpdateViews = false;
            hintFans();
            g_bUpdateViews = true;
            u->UpdateViews(true, 0, 1);
            u->UpdateViews(false, 1, 1);
        }
    }
    if (v == 236 && s->EcodesignRated() && s->BYPASSDAMPERS == 0)
        qv::MessageBox(text(148061), QStringLiteral("Ecodesign"), MB_OK | MB_ICONWARNING);
    recalcUnit();
    if (u)
        u->ResetPrice();
    return CBaseGrid::OnSectionGridChanged(row, value);
}

// Fits a damper's accessories to the layout: hint 25 means the first damper, the other hint the
// third. Nothing happens without a unit, without a grid on the damper, or with NOSERRANDEREC at 1.
void CRecupStaticoView::DamperRules(CRecupStaticoSect &rec, COffer *u, int hint)
{
    CRecupStaticoSect *s = &rec;
    if (int(opt("NOSERRANDEREC")) == 1 || !u)
        return;
    auto *d = static_cast<CSerrandeSect *>(hint == 25 ? s->damper1() : s->damper3());
    qv::SectionGridLogic *dg = d->m_pGrid;
    if (!dg)
        return;
    const bool fianco = s->fiancoCalc != 0;
    const int a186 = s->GetValAccessorio(186);
    bool reduced;
    if (hint == 25) {
        reduced = u->Verticale || u->MandataTopStart == -1;
    } else {
        // With fianco only MandataLowerStart decides, and -1 means reduced. Without it a vertical
        // unit is always reduced; otherwise 186 at 500 looks at RipresaLowerStart and any other
        // value at RipresaTopStart. So with 186 at 500 a RipresaLowerStart of 0 is reduced and 3
        // is not.
        reduced = (u->Verticale || u->RipresaTopStart == -1 || a186 == 500 || fianco)
                  && (u->Verticale || u->RipresaLowerStart < 1 || a186 != 500 || fianco)
                  && (!fianco || u->MandataLowerStart == -1);
    }
    if (reduced) {
        for (int acc : {182, 157, 91, 92, 219, 252})
            dg->DisableAccessorio(acc);
        if (d->GetValAccessorio(182) == 485)
            dg->SetAccessorioValue(182, 484);
        // Accessory 222 stays open only if 182 still reads 485 or 157 reads 405 in the damper
        // section.
        if (d->GetValAccessorio(182) == 485 || d->GetValAccessorio(157) == 405)
            dg->EnableAccessorio(222);
        else
            dg->DisableAccessorio(222);
    } else {
        // The full set is opened with fixed values on each such hint, so values chosen earlier for
        // these seven accessories are replaced.
        const int values[][2] = {{182, 485}, {157, 406}, {91, 243}, {92, 245}, {219, 626}, {252, 903}, {222, 632}};
        for (const auto &pair : values) {
            dg->EnableAccessorio(pair[0]);
            dg->SetAccessorioValue(pair[0], pair[1]);
        }
    }
    u->UpdateViews(true, 0, 1);
    u->UpdateViews(false, 0, 0);
}

// ---- document hints ---------------------------------------------------------------------

void CRecupStaticoView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    CRecupStaticoSect *s = m_pRec;
    if (!s || !m_initialised)
        return;
    COffer *u = unit();
    qv::SectionGridLogic &grid = m_grid->Logic();
    switch (hint) {
    case 5: {
        // The flag stays set after this hint; hint 4 needs it to recognise a restore and clears
        // it.
        m_restoring = true;
        if (int(opt("LATOEFFETTIVORECUPERATORE")) != 2)
            Edit(1081)->setEnabled(s->LATOEFF != 0);
        Edit(1266)->setEnabled(s->ALTEFF != 0);
        PackRule(*s, grid);
        return;
    }
    case 4: {
        // The flows come in before anything is shown or calculated, because the input check judges
        // the flows that the section holds.
        s->TakeUnitFlows();
        applyCatalogueLayout();
        // A catalogue unit and a Brenvik M unit print the summer check.
        if (u && (u->m_bCatalogo || u->SERIEMAC == 1))
            s->STAMPAVERIFICA = 1;
        const bool eco = s->EcodesignRated();
        Check(1563)->setVisible(u && u->EUROVENT != 0);
        m_calc->setEnabled(true);
        for (int id : {1564, 1547, 1461})
            m_ctl.value(id)->setVisible(eco);
        // The short form is applied only once, and the loop above may just have shown these two
        // again, so they are hidden each time.
        if (u && u->m_bCatalogo)
            for (int id : {1564, 1547})
                m_ctl.value(id)->hide();
        // Outside Ecodesign the damper box is hidden, so its flag is cleared before the exchange
        // that shows the section.
        if (!eco) {
            s->BYPASSDAMPERS = 0;
            setNote(1461, QString());
        }
        DoDataExchange(false);
        setNote(1547, eco ? text(65524) : QString());
        Check(1494)->setText(text(131020 + (s->CALCESTIVO ? 1 : 0)));
        bool recalculated = false;
        if (m_restoring) {
            makerAccessories(s->MARCA);
            // A stored choice is rated again while m_restoring is still set, which keeps POS
            // through OnCalcola. Only then is the flag cleared. With POS at -1 there is nothing to
            // restore.
            if (s->POS >= 0) {
                OnCalcola();
                recalculated = true;
                m_restoring = false;
                if (s->Unit() && s->Unit()->IsLoading()) {
                    grid.ApplyAllRows();
                    for (int r = 1; r <= grid.RowCount(); ++r)
                        OnAccessorioValue(grid.Row(r).valueId);
                }
            } else {
                m_restoring = false;
            }
        } else {
            const auto *obj = dynamic_cast<const CHintObj *>(record);
            // Outside a restore the hint rates the exchanger again only if it carries the value 2
            // and the section asks for it. A missing record makes the cast give null and counts as
            // no request.
            if (obj && obj->value == 2 && s->recalcNeeded) {
                OnCalcola();
                recalculated = true;
            }
        }
        // The rows are coloured again because the Ecodesign rule can change without the grid being
        // filled anew.
        for (int r = 0; r < m_results->rowCount(); ++r) {
            const int index = CellText(r + 1, ColIndex).toInt();
            const bool low = eco && index >= 0 && index < m_resultList.size()
                             && m_resultList.at(index).ecodesignEfficiency < 67;
            if (QTableWidgetItem *item = m_results->item(r, ColModel))
                item->setBackground(low ? QColor(255, 255, 0) : QColor(255, 255, 255));
        }
        if (s->POS >= 0 && eco && s->result.ecodesignEfficiency < 67)
            setNote(1461, lowEfficiencyNote());
        if (recalculated && !m_resultList.isEmpty() && s->POS >= 0 && s->POS < m_resultList.size()) {
            SelectRecuperatore(s->POS);
            const bool kept = m_restoring;
            // The restore may be over by now, so the flag is set for this one call to tick the row
            // holding POS.
            m_restoring = true;
            MarkChosenRow(1);
            m_restoring = kept;
        }
        // Needed after a restore, which leaves OnCalcola before its own summer check.
        OnVerifica();
        return;
    }
    case 3:
        if (!m_restoring)
            grid.ApplyAllRows();
        return;
    case 1059:
        // The unit's winter air data changed: the section takes them (the
        // plate works on the unit's winter set).
        if (u) {
            // The new air data must reach the controls before OnCalcola, whose input check reads
            // them back: the old figures would otherwise return to the section.
            s->TakeUnitAirData();
            DoDataExchange(false);
            OnCalcola();
            OnVerifica();
            DoDataExchange(false);
        }
        return;
    case 25:
    case 26:
        DamperRules(*s, u, hint);
        return;
    case 1123:
        UpdateFilterText();
        return;
    case 1133:
        // The pressure difference is looked at again only for a calculated exchanger of maker 1 or
        // 5; the program message for the plate exchanger applies the same test.
        if (s->IsCalcolata() && (s->MARCA == 1 || s->MARCA == 5))
            CheckPressureDifference(1);
        return;
    default:
        CRecoveryPageBase::OnUpdate(sender, hint, record);
        return;
    }
}

// Returns true for the messages handled here and gives their answer in result; the others go to
// the base class.
bool CRecupStaticoView::OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result)
{
    switch (message) {
    case OWNMSG_WINDOWS_RECOVERYROWSELECTED:
        // The message carries the record's list index, which OnRowSelected expects.
        OnRowSelected(int(wParam));
        result = 0;
        return true;
    case OWNMSG_WINDOWS_PLATEEXCHANGERUPDATE:
        if (m_pRec && m_pRec->IsCalcolata() && (m_pRec->MARCA == 1 || m_pRec->MARCA == 5))
            CheckPressureDifference(1);
        result = 1;
        return true;
    case OWNMSG_WINDOWS_REFRESHVIEW:
        // Only shows the section again: entries in the controls that were not yet stored are
        // replaced.
        DoDataExchange(false);
        result = 1;
        return true;
    default:
        return CRecoveryPageBase::OnProgramMessage(message, wParam, lParam, result);
    }
}
