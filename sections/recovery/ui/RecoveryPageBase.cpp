/*
 * Gives the input pages of the recovery sections their shared workings: it builds the controls,
 * carries numbers between them and the section or its unit, and runs the result grid. Controls are
 * registered by number in m_ctl and the ranges of edit fields in m_ranges, so a page has to add
 * its controls before it connects, styles or reads them. Reading notes the first invalid field in
 * m_badField, which reportBadField later shows to the user. Flows are stored in one fixed unit and
 * converted only for display and typing. Changes to the unit's sections and its recalculation are
 * requested through program messages to the main window.
 */
#include "sections/recovery/ui/RecoveryPageBase.h"
#include "sections/framework/ui/NumberField.h"

#include "app/CTAApp.h"
#include "core/AppHelpers.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/ui/Label.h"
#include "offer/Offer.h"
#include "offer/OfferDb.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/recovery/RecuperatoreSect.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QCheckBox>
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

// The second argument keeps Qt from opening the connection during the lookup, which is why callers
// test isOpen() before they convert anything.
QSqlDatabase commonDb() { return QSqlDatabase::database(g_dsCommonInfo.connectionName(), false); }

} // namespace

// The cast gives null when the section is not a recovery section. The handlers below therefore
// test m_section, and unit() returns null in that case.
CRecoveryPageBase::CRecoveryPageBase(CCTADoc *doc, CBaseSect *section, QWidget *parent)
    : CBaseGrid(doc, section, parent), m_section(dynamic_cast<CRecuperatoreSect *>(section))
{
}

double CRecoveryPageBase::opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

int CRecoveryPageBase::makerFlag(int column)
{
    CCTAApp *app = AfxGetApp();
    return app ? app->MakerFlag(column) : 0;
}

int CRecoveryPageBase::optionFlag(const char *name)
{
    // A negative option counts as 0, and fractions are cut off, so 1.9 becomes 1.
    const double v = GetOptionValue(QStringLiteral("COSTRUTTORE_") + QLatin1String(name));
    return v < 0 ? 0 : int(v);
}

QString CRecoveryPageBase::text(int id) const
{
    // An installed text hook takes precedence; the interface language serves only when none is
    // set.
    return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id);
}
COffer *CRecoveryPageBase::unit() const { return m_section ? m_section->m_pOffer : nullptr; }
// Edit, Label and Check give null both for a number that was never added and for a control of
// another type. Callers that use the result directly depend on the page having created that
// control.
QLineEdit *CRecoveryPageBase::Edit(int id) const { return qobject_cast<QLineEdit *>(m_ctl.value(id)); }
QLabel *CRecoveryPageBase::Label(int id) const { return qobject_cast<QLabel *>(m_ctl.value(id)); }
QCheckBox *CRecoveryPageBase::Check(int id) const { return qobject_cast<QCheckBox *>(m_ctl.value(id)); }

// The hints handled here do not reach CBaseGrid. Hint 27 only marks the section's flow as changed.
// Hint 30 reloads the accessories and then applies their logic, in that order because the rules
// work on the loaded rows.
void CRecoveryPageBase::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    switch (hint) {
    case 27:
        if (m_section)
            m_section->m_bPortataCambiata = 1;
        return;
    case 30:
        m_grid->LoadAccessori(true);
        m_grid->Logic().ApplyAllRows();
        m_grid->viewport()->update();
        return;
    case OWNMSG_WINDOWS_CALCOLAPREZZO:
        DoDataExchange(true);
        return;
    default:
        CBaseGrid::OnUpdate(sender, hint, record);
        return;
    }
}

// The title message carries the window as a pointer in wParam. Returning true tells the sender
// that the message was handled and that result is filled in.
bool CRecoveryPageBase::OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result)
{
    if (message == OWNMSG_WINDOWS_UPDATETITLE) {
        result = UpdateFrameTitle(reinterpret_cast<QWidget *>(wParam), m_pSezione);
        return true;
    }
    return CBaseGrid::OnProgramMessage(message, wParam, lParam, result);
}

// ---- building the page ------------------------------------------------------------------------

QGridLayout *CRecoveryPageBase::makePanel()
{
    // The panel is a child of the page, so Qt deletes it with the page. Only the layout is
    // returned; the add functions reach the panel through its parentWidget().
    auto *panel = new QWidget(this);
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    return g;
}

CLabel *CRecoveryPageBase::addLabel(QGridLayout *g, int id, int row, int col, int span)
{
    auto *l = new CLabel(g->parentWidget());
    // The object name is "c" followed by the control number, for example "c1015", so a control can
    // also be found by name.
    l->setObjectName(QStringLiteral("c%1").arg(id));
    m_ctl.insert(id, l);
    g->addWidget(l, row, col, 1, span);
    return l;
}

// Besides the control, the permitted range is stored under the same number, and readNumber checks
// against it. takeRanges can replace the range later.
QLineEdit *CRecoveryPageBase::addEdit(QGridLayout *g, int id, int row, int col, double lo, double hi)
{
    auto *e = new QLineEdit(g->parentWidget());
    e->setObjectName(QStringLiteral("c%1").arg(id));
    e->setMaximumWidth(80);
    m_ctl.insert(id, e);
    m_ranges.insert(id, {lo, hi});
    g->addWidget(e, row, col);
    return e;
}

QCheckBox *CRecoveryPageBase::addCheck(QGridLayout *g, int id, int row, int col, int span)
{
    auto *c = new QCheckBox(g->parentWidget());
    c->setObjectName(QStringLiteral("c%1").arg(id));
    m_ctl.insert(id, c);
    g->addWidget(c, row, col, 1, span);
    return c;
}

QPushButton *CRecoveryPageBase::addCalcButton(QGridLayout *g)
{
    auto *calc = new QPushButton(g->parentWidget());
    calc->setObjectName(QStringLiteral("c1045"));
    m_ctl.insert(1045, calc);
    g->addWidget(calc, 4, 0, 1, 2);
    return calc;
}

void CRecoveryPageBase::addMakerCombo(QGridLayout *g, int id, int row, int col)
{
    m_maker = new QComboBox(g->parentWidget());
    m_maker->setObjectName(QStringLiteral("c%1").arg(id));
    m_ctl.insert(id, m_maker);
    g->addWidget(m_maker, row, col, 1, 2);
}

QPushButton *CRecoveryPageBase::addSetsControls(QGridLayout *g, int row, int col)
{
    m_sets = new QComboBox(g->parentWidget());
    m_sets->setObjectName(QStringLiteral("c1195"));
    m_ctl.insert(1195, m_sets);
    g->addWidget(m_sets, row, col);
    auto *add = new QPushButton(QStringLiteral("+"), g->parentWidget());
    add->setObjectName(QStringLiteral("c1080"));
    add->setMaximumWidth(30);
    m_ctl.insert(1080, add);
    g->addWidget(add, row, col + 1);
    // The button is returned unconnected so that each page can attach its own action to it.
    return add;
}

void CRecoveryPageBase::placePanelAndResults(QGridLayout *g, bool tabKeyNavigation)
{
    // The page's layout must be a grid layout, as the cast is not checked. The input panel takes
    // column 1 beside the upper rows, and the results lie below across both columns.
    auto *outer = static_cast<QGridLayout *>(layout());
    outer->addWidget(g->parentWidget(), 0, 1, 4, 1, Qt::AlignTop);
    // The accessory list keeps room for its values beside the inputs.
    m_grid->setMinimumWidth(260);

    m_results = new QTableWidget(this);
    m_results->setObjectName(QStringLiteral("c1501"));
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setSelectionMode(QAbstractItemView::NoSelection);
    if (!tabKeyNavigation)
        m_results->setTabKeyNavigation(false);
    m_ctl.insert(1501, m_results);
    outer->addWidget(m_results, 4, 0, 1, 2);
}

void CRecoveryPageBase::connectCommon()
{
    // The controls used here and the result table must already exist, since no connection can be
    // made from a null sender. clicked reacts to the user only, so setting the box from code does
    // not write back to the section.
    connect(Check(1494), &QCheckBox::clicked, this, [this](bool on) {
        if (m_section)
            m_section->STAMPAVERIFICA = on ? 1 : 0;
    });
    connect(Check(1563), &QCheckBox::clicked, this, [this] { DoDataExchange(true); });
    // textEdited fires only when the user types. With textChanged, each number written by
    // writeNumber would come back as a new entry and start the flow handling again.
    connect(Edit(1009), &QLineEdit::textEdited, this, [this] { onFlowEdited(1009); });
    connect(Edit(1010), &QLineEdit::textEdited, this, [this] { onFlowEdited(1010); });
    connect(m_results, &QTableWidget::cellClicked, this, &CRecoveryPageBase::onResultClicked);
}

// ---- set-up ---------------------------------------------------------------------------------

void CRecoveryPageBase::styleCalcButton(QPushButton *calc)
{
    QFont heavy(QStringLiteral("Verdana"));
    heavy.setPointSize(8);
    heavy.setWeight(QFont::Black);
    calc->setFont(heavy);
    QPalette pal = calc->palette();
    pal.setColor(QPalette::ButtonText, QColor(255, 0, 0));
    calc->setPalette(pal);
    // Both labels must have been created by addLabel, which makes them CLabel objects; the static
    // cast relies on that.
    for (int id : {1547, 1461}) {
        auto *l = static_cast<CLabel *>(Label(id));
        l->SetFontBold(true);
        l->SetTextColor(QColor(255, 0, 0));
    }
}

void CRecoveryPageBase::fillSetsCombo()
{
    // Filling a combo box changes its current index. Blocking its signals keeps handlers from
    // taking that for a choice by the user.
    const QSignalBlocker block(m_sets);
    m_sets->clear();
    m_sets->addItem(text(17250), 0);
    m_sets->addItem(text(17260), 1);
    // The second set is preselected. The position in the list is also the row of the table in
    // insertSectionSet, so the two must keep the same order.
    m_sets->setCurrentIndex(1);
}

void CRecoveryPageBase::showFlowUnitLabels()
{
    const COffer *u = unit();
    for (int id : {1695, 1696}) {
        double value = 0;
        int decimals = 0;
        const QSqlDatabase common = commonDb();
        // Only the unit name returned by ConvertUnits is wanted; the converted 1.0 is thrown away.
        // With no open database or no unit, "m3/h" is shown.
        Label(id)->setText(common.isOpen() && u ? qv::ConvertUnits(common, -1, u->UMPORTATA, 1.0, &value, &decimals)
                                                : QStringLiteral("m3/h"));
    }
}

void CRecoveryPageBase::setResultHeaders(const std::initializer_list<std::pair<int, int>> &texts, int columnCount)
{
    m_results->verticalHeader()->hide();
    m_results->setColumnHidden(0, true);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(8);
    m_results->setFont(font);
    QStringList headers;
    // One empty heading is made for each column first, so that the assignments by index below stay
    // in bounds. Every column number passed in must be below columnCount.
    for (int c = 0; c < columnCount; ++c)
        headers << QString();
    headers[MarkColumn] = QStringLiteral("X");
    for (const auto &[column, textId] : texts)
        headers[column] = text(textId);
    m_results->setHorizontalHeaderLabels(headers);
    // The headings wrap on two lines ("Potenza assorbita / kW"), never cut.
    QHeaderView *header = m_results->horizontalHeader();
    // TextWordWrap is a text flag rather than an alignment, so the two are joined as integers
    // before being handed to the header.
    header->setDefaultAlignment(Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap)));
    // Leaves room for two lines of text plus 8 pixels: a line spacing of 13 gives a minimum height
    // of 34.
    header->setMinimumHeight(2 * header->fontMetrics().lineSpacing() + 8);
}

void CRecoveryPageBase::fitHeadingWords()
{
    // A column is at least as wide as the longest word of its heading.
    const QFontMetrics fm(m_results->horizontalHeader()->font());
    for (int c = 0; c < m_results->columnCount(); ++c) {
        const QTableWidgetItem *h = m_results->horizontalHeaderItem(c);
        // Hidden columns and those of width 0 are left alone; widening them would bring back a
        // column that has been closed.
        if (!h || m_results->isColumnHidden(c) || m_results->columnWidth(c) == 0)
            continue;
        int widest = 0;
        for (const QString &word : h->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, fm.horizontalAdvance(word));
        // Columns are widened, never narrowed. A longest word of 60 pixels asks for 72, so a
        // column of 50 grows to 72 and one of 90 stays.
        if (widest > 0)
            m_results->setColumnWidth(c, std::max(m_results->columnWidth(c), widest + 12));
    }
}

void CRecoveryPageBase::readColumnWidths(const QString &section, int first, int columnCount, int fallback)
{
    // Widths are stored per column under keys such as "C3", and a missing key gives the fallback.
    // Headings are fitted afterwards because a stored width may be too small for the current
    // language.
    for (int c = first; c < columnCount; ++c)
        m_results->setColumnWidth(c, qv::Settings::instance().intValue(section, QStringLiteral("C%1").arg(c), fallback));
    fitHeadingWords();
}

void CRecoveryPageBase::saveColumnWidths(const QString &section, int first, int columnCount)
{
    for (int c = first; c < columnCount; ++c)
        if (!m_results->isColumnHidden(c))
            qv::Settings::instance().setValue(section, QStringLiteral("C%1").arg(c), m_results->columnWidth(c));
}

// ---- the result grid ----------------------------------------------------------------------------

int CRecoveryPageBase::addResultRow()
{
    // Returns the row counted from 0, as setCell expects, whereas CellText and IsRowChecked count
    // from 1.
    const int row = m_results->rowCount();
    m_results->insertRow(row);
    auto *mark = new QTableWidgetItem;
    // The mark can be ticked but neither edited nor selected, as the given flags replace the
    // item's defaults.
    mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    mark->setCheckState(Qt::Unchecked);
    m_results->setItem(row, MarkColumn, mark);
    return row;
}

void CRecoveryPageBase::setCell(int row, int column, const QString &t)
{
    // The table takes ownership of the new item and deletes the one it replaces.
    m_results->setItem(row, column, new QTableWidgetItem(t));
}

QString CRecoveryPageBase::CellText(int row, int column) const
{
    // Rows are counted from 1 here, so row 1 reads the table's row 0. A missing cell gives an
    // empty text.
    const QTableWidgetItem *item = m_results->item(row - 1, column);
    return item ? item->text() : QString();
}

bool CRecoveryPageBase::IsRowChecked(int row) const
{
    const QTableWidgetItem *item = m_results->item(row - 1, MarkColumn);
    return item && item->checkState() == Qt::Checked;
}

void CRecoveryPageBase::onResultClicked(int row, int column)
{
    if (column != MarkColumn || row < 0 || row >= m_results->rowCount())
        return;
    // The marks behave like radio buttons: the clicked row is set and all others are cleared.
    // Clicking a marked row again leaves it marked, because its state is set rather than toggled.
    for (int r = 0; r < m_results->rowCount(); ++r)
        if (QTableWidgetItem *item = m_results->item(r, MarkColumn))
            item->setCheckState(r == row ? Qt::Checked : Qt::Unchecked);
    if (m_repaintOnClick)
        m_results->viewport()->update();
    // The table row is raised by one for CellText. The message carries the number in the index
    // column, not the row position; a cell without a number is sent as 0.
    qv::SendProgramMessage(this, OWNMSG_WINDOWS_RECOVERYROWSELECTED, quintptr(CellText(row + 1, IndexColumn).toInt()),
                           0);
}

// ---- controls and the section ------------------------------------------------------------------

bool CRecoveryPageBase::readNumber(int id, double &value)
{
    // A page without this control simply gets false, and no field is noted as bad. This lets the
    // shared functions run on pages that lack some of the fields.
    QLineEdit *e = Edit(id);
    if (!e)
        return false;
    const auto range = m_ranges.value(id, {-1e300, 1e300});
    if (!qv::ReadRangedNumber(e, range.first, range.second, value)) {
        // Only the first invalid field is kept, so the message and the focus go to the earliest
        // one read. m_badField has to be zero before a new pass, or an old error would be reported
        // again.
        if (!m_badField)
            m_badField = id;
        return false;
    }
    return true;
}

void CRecoveryPageBase::writeNumber(int id, double value, int decimals)
{
    if (QLineEdit *e = Edit(id))
        e->setText(NumberText(value, decimals));
}

QString CRecoveryPageBase::NumberText(double value, int decimals)
{
    // The C locale always writes a decimal point, whatever the system settings. The 'g' format
    // drops trailing zeros, so 20.50 is shown as "20.5".
    return QLocale::c().toString(RoundToDecimals(value, decimals), 'g', 12);
}

// Tells what an untouched field would return after its value was rounded for display: 20.456 shown
// with one decimal comes back as 20.5. If the shown text falls outside the range, false is
// returned and value is left alone.
bool CRecoveryPageBase::FieldGivesBack(const NumberField &f, double shown, double &value)
{
    double v = 0;
    if (!qv::ReadRangedText(NumberText(shown, f.decimals), f.lo, f.hi, v))
        return false;
    value = f.whole ? std::round(v) : v;
    return true;
}

void CRecoveryPageBase::TemperatureRange(int kind, double &lo, double &hi)
{
    // The limits are set first, so they hold when no hook is installed; the hook can then change
    // them according to kind.
    lo = -30;
    hi = 65;
    if (CBaseView::s_typeLimits)
        CBaseView::s_typeLimits(kind, lo, hi);
}

void CRecoveryPageBase::showFields(const QList<NumberField> &fields)
{
    // Each entry points straight at the variable it shows, so those variables must outlive the
    // list.
    for (const NumberField &f : fields)
        writeNumber(f.id, *f.value, f.decimals);
}

void CRecoveryPageBase::takeFields(const QList<NumberField> &fields)
{
    double v = 0;
    // A field that cannot be read leaves its variable at the old value, and the loop goes on with
    // the rest. Fields marked whole are rounded, so 2.6 is stored as 3.
    for (const NumberField &f : fields)
        if (readNumber(f.id, v))
            *f.value = f.whole ? std::round(v) : v;
}

void CRecoveryPageBase::takeRanges(const QList<NumberField> &fields)
{
    for (const NumberField &f : fields)
        m_ranges.insert(f.id, {f.lo, f.hi});
}

double CRecoveryPageBase::flowToDisplay(double flow) const { return FlowInDisplayUnit(unit(), flow); }

QString CRecoveryPageBase::PageText(int id)
{
    return CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id);
}

// Converts from the stored unit, given as -1, to the one chosen for the unit. Without an open
// database or a unit, the flow is returned as it came. onFlowEdited converts the opposite way.
double CRecoveryPageBase::FlowInDisplayUnit(const COffer *u, double flow)
{
    const QSqlDatabase common = commonDb();
    double value = flow;
    int decimals = 0;
    if (common.isOpen() && u)
        qv::ConvertUnits(common, -1, u->UMPORTATA, flow, &value, &decimals);
    return value;
}

// The summer air belongs to the unit, not to the section. The pairs of control and value here must
// match those in takeSummerAir, or a value would be read back into the wrong place.
void CRecoveryPageBase::showSummerAir()
{
    if (COffer *u = unit()) {
        writeNumber(1490, u->TEMPESTESTERNA);
        writeNumber(1492, u->UMESTESTERNA);
        writeNumber(1491, u->TEMPESTRICIR);
        writeNumber(1493, u->UMESTRICIR);
    }
}

void CRecoveryPageBase::takeSummerAir()
{
    COffer *u = unit();
    if (!u)
        return;
    double v = 0;
    // A value is stored only after its field was read successfully, so an invalid entry does not
    // overwrite the unit's data.
    const auto take = [&](int id, double &field) {
        if (readNumber(id, v))
            field = v;
    };
    take(1490, u->TEMPESTESTERNA);
    take(1492, u->UMESTESTERNA);
    take(1491, u->TEMPESTRICIR);
    take(1493, u->UMESTRICIR);
}

void CRecoveryPageBase::showSummerResult(const SRecuResult &r, double efficiency)
{
    // These labels are used without a null test, so every page that calls this must have created
    // all five.
    Label(1015)->setText(QString::asprintf("%.2f", r.supplyOutTemp));
    Label(1026)->setText(QString::asprintf("%.2f", r.supplyOutRH));
    Label(1018)->setText(QString::number(r.supplyPressureDrop));
    // The power the exchanger recovers in summer, as the printout gives it:
    // its size, whichever way the heat goes (the plate's engine gives the
    // summer power with the cooling sign).
    Label(1021)->setText(QString::asprintf("%.2f", std::abs(r.power)));
    Label(1022)->setText(QString::asprintf("%.2f", efficiency));
}

void CRecoveryPageBase::setNote(int id, const QString &t)
{
    if (QLabel *l = Label(id))
        l->setText(t);
}

QString CRecoveryPageBase::lowEfficiencyNote() const
{
    QString t = text(131016);
    ReplacePlaceholder(QStringLiteral("(V1)"), t, QStringLiteral("67"));
    return t;
}

bool CRecoveryPageBase::reportBadField()
{
    // False means that all fields were readable and the caller can continue; true means the user
    // has been told and the action should stop.
    if (!m_badField)
        return false;
    // A field that is not a number within its range.
    QString message = text(47495);
    const auto range = m_ranges.value(m_badField);
    ReplacePlaceholder(QStringLiteral("(V1)"), message, QString::asprintf("%g", range.first));
    ReplacePlaceholder(QStringLiteral("(V2)"), message, QString::asprintf("%g", range.second));
    AfxMessageBox(message, MB_OK);
    // The focus is set after the message box has closed, so it lands on the field that needs
    // correcting.
    if (QWidget *w = Control(m_badField))
        w->setFocus();
    return true;
}

void CRecoveryPageBase::showFilterCells(CFiltriACellaRec *f)
{
    QLabel *l = Label(1561);
    if (!l)
        return;
    // The label is cleared before the filter is tested, so removing the filter also removes the
    // old text.
    l->clear();
    if (!f)
        return;
    // Only groups 0 and 1 are listed, each when it has cells, giving for example "N.2 592x592 +
    // N.1 287x592". The pressure drops follow only if there is such a text and the drop is above
    // zero.
    QString t;
    if (f->m_celle[0].nNumero > 0)
        t = QStringLiteral("N.%1 %2").arg(f->m_celle[0].nNumero).arg(f->m_celle[0].strDimensioni);
    if (f->m_celle[1].nNumero > 0)
        t += QStringLiteral(" + ") + QStringLiteral("N.%1 %2").arg(f->m_celle[1].nNumero).arg(f->m_celle[1].strDimensioni);
    const double drop = f->GetPerditaCarico(0);
    if (!t.isEmpty() && drop > 0)
        t += QString::asprintf(" - %.1f Pa", drop)
             + QString::asprintf(" - I: %.1f Pa - F: %.1f Pa ", f->m_dpIniziale, f->m_dpFinale);
    l->setText(t);
}

void CRecoveryPageBase::onFlowEdited(int id)
{
    // While the page is loading its values, edits are ignored so that they do not write back into
    // the section.
    if (!m_section || m_loading)
        return;
    const QString t = Edit(id)->text().trimmed();
    // A reference to the section's own flow, so the assignments below change it at once. Any
    // number other than 1009 means the exhaust flow.
    double &flow = id == 1009 ? m_section->PORTESTERNA : m_section->PORTESPULSA;
    if (t.isEmpty()) {
        // An emptied field counts as a flow of 0 and refreshes the page directly, without going
        // through afterFlowTyped.
        flow = 0;
        DoDataExchange(false);
        return;
    }
    // A trailing point means the user is still typing; the stored flow waits for the next digit.
    if (t.endsWith(QLatin1Char('.')))
        return;
    QString number = t;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double typed = number.toDouble(&ok);
    // Text that is not a finite number of zero or more is ignored, and the last stored flow stays.
    if (!ok || !std::isfinite(typed) || typed < 0)
        return;
    double value = typed;
    int decimals = 0;
    const QSqlDatabase common = commonDb();
    COffer *u = unit();
    // The unit arguments are in the opposite order to FlowInDisplayUnit: from the displayed unit
    // back to the stored one. Without a database the typed number is kept as it is.
    if (common.isOpen() && u)
        qv::ConvertUnits(common, u->UMPORTATA, -1, typed, &value, &decimals);
    flow = value;
    afterFlowTyped();
}

// ---- the unit around the recovery ---------------------------------------------------------------

int CRecoveryPageBase::chosenSectionSet() const
{
    COffer *u = unit();
    // Returns -1, meaning no set, unless the unit has no top supply start, no secondary mixing and
    // is not vertical.
    if (!u || !m_section || u->MandataTopStart != -1 || u->HasMiscelaSecondaria() || u->Verticale)
        return -1;
    // With nothing selected the combo box gives -1, which the clamp turns into 0, so it cannot be
    // mistaken for the refusal above.
    return std::clamp(m_sets->currentIndex(), 0, 1);
}

void CRecoveryPageBase::insertSectionSet(int k)
{
    // Needs a unit and a k of 0 or 1. The -1 from chosenSectionSet must be filtered out by the
    // caller, because k directly selects a row of the table.
    COffer *u = unit();
    // Slots 0 to 2 go to one flow side and 3 to 5 to the other; -1 is an empty slot. As each new
    // section is moved to the front, the last one inserted stands first: set 1 inserts 12, 6, 6
    // and ends with both sixes ahead of 12.
    static const int sets[2][6] = {{6, -1, -1, 6, -1, -1}, {12, 6, -1, -1, 6, -1}};
    // The previous setting is kept and restored at the end, rather than simply set to true, so a
    // caller that has already switched view updates off stays in control.
    const bool kept = g_bUpdateViews;
    g_bUpdateViews = false;
    QObject *frame = qv::mainWindowTarget();
    for (int i = 0; i < 6; ++i) {
        const int code = sets[k][i];
        if (code == -1)
            continue;
        const int before = u->GetNumSezioni();
        // The section code sits in the low 16 bits with 0xFFFF above it: code 6 is sent as
        // 0xFFFF0006.
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(code) | (0xFFFFu << 16), 65000);
        // An unchanged count means the insertion did not happen. Going on would move and change a
        // section that was there before.
        if (u->GetNumSezioni() <= before)
            continue;
        // The new last section goes to the front (to, from).
        CBaseSect *added = u->GetSezione(u->GetNumSezioni() - 1);
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_MOVESECTION, 0, qintptr(u->GetNumSezioni() - 1));
        // The pointer was taken before the move message, whose handler may have altered the list.
        // Checking that the unit still holds the section avoids using a pointer that is no longer
        // valid.
        if (added && u->Sezioni().contains(added))
            added->SetFlowSide(i < 3);
    }
    // Sent once after the whole set, not for every section, and before the recalculation. View
    // updates stay off until both messages have returned.
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_UNITCHANGED, 0, 0);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    g_bUpdateViews = kept;
}

void CRecoveryPageBase::hintFans()
{
    if (!m_pDoc)
        return;
    // Two hints are sent, one with branch 1 and one with the default branch. Both live on the
    // stack, so a view must not keep the pointer after the call.
    CVentHint first;
    first.branch = 1;
    m_pDoc->UpdateAllViews(nullptr, 4, &first);
    CVentHint second;
    m_pDoc->UpdateAllViews(nullptr, 4, &second);
}

void CRecoveryPageBase::recalcUnit()
{
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
}

void CRecoveryPageBase::keyPressEvent(QKeyEvent *event)
{
    // Enter moves to the next field instead of triggering anything. It is handled here and not
    // passed to CBaseGrid.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The next control of the page that takes the focus by the keyboard.
        QWidget *from = focusWidget() ? focusWidget() : this;
        // The focus chain is a ring that covers the whole window, so the loop ends when it comes
        // back to its start and skips widgets outside this page, as well as hidden or disabled
        // ones and those that Tab does not reach.
        for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
            if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                // With the Tab reason a line edit selects its whole text, so the next number typed
                // replaces the old one.
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        // Accepted even when no other field was found, so Enter does not travel on to a parent
        // window.
        event->accept();
        return;
    }
    CBaseGrid::keyPressEvent(event);
}
