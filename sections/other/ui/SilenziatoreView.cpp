/*
 * Shows a silencer section's octave-band attenuation and, in list mode, a table of candidate
 * layouts from which one is applied to the section. The section builds the candidates into m_list;
 * the table shows them sorted, and a hidden column in each row carries the candidate's index in
 * m_list. A choice therefore travels as a list index plus a 1-based row. A click sends that pair
 * as a program message, while "Seleziona" takes the stored row or falls back to the first; both
 * end in OnSilencerRow, which writes the layout to the section and requests a recalculation of the
 * unit. The chosen row is kept in the section's SELPOS, where -1 means no choice.
 */
#include "sections/other/ui/SilenziatoreView.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/SectUnit.h"

#include <QScopedValueRollback>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

namespace {

// Indexed from 1: entry c labels table column c - 1, and entry 0 is not shown. The blank entry 10
// is filled with the offer's currency symbol in OnInitialUpdate.
const char *const kHeaders[17] = {"",     "X",    "63", "125", "250", "500", "1000", "2000", "4000",
                                  "8000", "",     "Pa", "pos", "Nr",  "sp",  "Lw",   "m/s"};
// Same indexing as kHeaders. A width of 0 hides the column: entry 12 holds the candidate's list
// index and entry 15 the Lw value.
const int kWidths[17] = {50, 30, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 0, 40, 40, 0, 40};

// The s_text hook, when set, takes precedence over the interface language. A missing or blank text
// gives the built-in Italian one.
QString silencerText(int id, const char *fallback)
{
    const QString t = CBaseView::s_text ? CBaseView::s_text(id) : InterfaceLanguage().GetText(id);
    return t.trimmed().isEmpty() ? QString::fromUtf8(fallback) : t;
}

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

CSilenziatoreView::CSilenziatoreView(CCTADoc *doc, CBaseSect *section, QWidget *parent) : CBaseGrid(doc, section, parent)
{
    // The base constructor must already have installed a QGridLayout, because the cast is not
    // checked. This page adds its widgets in rows 4 to 7.
    auto *layout = static_cast<QGridLayout *>(this->layout());
    auto *bands = new QWidget(this);
    auto *bl = new QGridLayout(bands);
    m_bandTitle = new QLabel(QStringLiteral("f (Hz)"), bands);
    bl->addWidget(m_bandTitle, 0, 0);
    bl->addWidget(new QLabel(QStringLiteral("dB"), bands), 1, 0);
    static const char *const freq[8] = {"63", "125", "250", "500", "1000", "2000", "4000", "8000"};
    for (int i = 0; i < 8; ++i) {
        m_bandLabels[i] = new QLabel(QLatin1String(freq[i]), bands);
        m_bands[i] = new QLineEdit(bands);
        // The section's attenuation is shown, not typed: no frame, no caret.
        m_bands[i]->setReadOnly(true);
        m_bands[i]->setFrame(false);
        m_bands[i]->setFocusPolicy(Qt::NoFocus);
        m_bands[i]->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
        m_bands[i]->setObjectName(QStringLiteral("band%1").arg(i));
        bl->addWidget(m_bandLabels[i], 0, i + 1);
        bl->addWidget(m_bands[i], 1, i + 1);
    }
    bands->setObjectName(QStringLiteral("bands"));
    bands->hide();
    m_candidates = new QTableWidget(0, 16, this);
    m_candidates->setObjectName(QStringLiteral("candidates"));
    m_candidates->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_candidates->setSelectionMode(QAbstractItemView::SingleSelection);
    m_candidates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_select = new QPushButton(QStringLiteral("Seleziona"), this);
    m_select->setObjectName(QStringLiteral("seleziona"));
    layout->addWidget(bands, 4, 0, 1, 2);
    layout->addWidget(m_candidates, 5, 0, 1, 2);
    layout->addWidget(m_select, 6, 0);
    // What the last "Seleziona" chose, or why it chose nothing.
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("selectionResult"));
    m_result->setWordWrap(true);
    layout->addWidget(m_result, 7, 0, 1, 2);
    connect(m_select, &QPushButton::clicked, this, &CSilenziatoreView::OnSeleziona);
    // Qt counts rows from 0, while ClickRow and SELPOS count from 1.
    connect(m_candidates, &QTableWidget::cellClicked, this, [this](int row, int) { ClickRow(row + 1); });
}

CSilenziatore *CSilenziatoreView::Silencer() const { return dynamic_cast<CSilenziatore *>(m_pSezione); }

QString CSilenziatoreView::SelectionResult() const { return m_result->text(); }

bool CSilenziatoreView::ListMode() const { return CSilenziatore::SelectionMode() == 1; }

// Without a section or a unit the answer is false, so callers go on as for an offer already
// loaded.
bool CSilenziatoreView::UnitLoading() const
{
    qv::UnitAccess *unit = m_pSezione ? m_pSezione->Unit() : nullptr;
    return unit && unit->IsLoading();
}

void CSilenziatoreView::OnInitialUpdate()
{
    CBaseGrid::OnInitialUpdate();
    if (GetOptionValue(QStringLiteral("SHOWATTENUAZIONI")) == 1)
        findChild<QWidget *>(QStringLiteral("bands"))->show();
    QFont bold(QStringLiteral("Verdana"));
    bold.setPointSize(8);
    bold.setBold(true);
    m_select->setFont(bold);
    QStringList headers;
    for (int c = 1; c <= 16; ++c)
        headers << QLatin1String(kHeaders[c]);
    // Position 9 in this list is table column 9, the price, whose entry in kHeaders is blank.
    if (m_pSezione && m_pSezione->m_pOffer)
        headers[9] = m_pSezione->m_pOffer->GetCurrencySymbol();
    m_candidates->setHorizontalHeaderLabels(headers);
    m_candidates->horizontalHeader()->setFont(bold);
    for (int c = 1; c <= 16; ++c) {
        m_candidates->setColumnWidth(c - 1, kWidths[c]);
        m_candidates->setColumnHidden(c - 1, kWidths[c] == 0);
    }
    const bool list = ListMode();
    m_candidates->setVisible(list);
    m_select->setVisible(list);
    m_result->setVisible(list);
    // A page made while an offer is read waits for its sections (hint 5).
    if (!UnitLoading())
        showChosen();
    DoDataExchange(false);
}

// The bands go one way, from section to page. On saving, only the base class's exchange runs.
void CSilenziatoreView::DoDataExchange(bool save)
{
    CBaseGrid::DoDataExchange(save);
    CSilenziatore *s = Silencer();
    if (save || !s)
        return;
    for (int i = 0; i < 8; ++i)
        m_bands[i]->setText(QString::number(s->m_adAttenuazione[i], 'f', 0));
}

void CSilenziatoreView::OnSeleziona()
{
    CSilenziatore *s = Silencer();
    if (!s || m_selecting)
        return;
    // The rollback clears the flag on the early return as well as at the end, so a nested request
    // is ignored but the next separate one runs.
    const QScopedValueRollback<bool> selecting(m_selecting, true);
    // Override cursors are stacked, so each way out below has to restore this one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // What is typed on the page goes to the section first, so that the candidates are built from
    // the current values.
    DoDataExchange(true);
    m_list.clear();
    COffer *unit = s->m_pOffer;
    if (!unit || unit->GetNumeroMacchina(s->m_nPosizione) == -1 || !(unit->GetPortataAt(s->m_nPosizione) > 0)) {
        s->SELPOS = -1;
        m_result->setText(silencerText(96020, "Grandezza o portata della sezione non definita: nessun silenziatore scelto"));
        QApplication::restoreOverrideCursor();
        return;
    }
    // Stays 0 if no candidate is found; OnSilencerRow sets it to 1 once a row is applied.
    s->m_bCalcolata = 0;
    fillCandidates();
    const int rows = m_candidates->rowCount();
    if (rows > 0) {
        // A selection made during loading starts from row 1. Otherwise the stored row is kept if
        // the new list still reaches it: with SELPOS 7 and 5 rows, row 1 is taken.
        if (UnitLoading())
            s->SELPOS = -1;
        if (s->SELPOS < 1 || s->SELPOS > rows)
            s->SELPOS = 1;
        m_candidates->item(s->SELPOS - 1, 0)->setText(QStringLiteral("1"));
        // The row number is not the list index: if the sort order is 3, 0, 1, then row 2 holds
        // candidate 0. The hidden column gives the index.
        OnSilencerRow(m_candidates->item(s->SELPOS - 1, kColumnIndex - 1)->text().toInt(), s->SELPOS);
    } else {
        s->SELPOS = -1;
        m_result->setText(silencerText(96021, "Nessun silenziatore adatto alla sezione: il silenziatore non è calcolato"));
    }
    QApplication::restoreOverrideCursor();
}

// Rebuilds m_list and the table together, because the indices in the hidden column are valid just
// for the list they were made from. m_list keeps its build order; only the table is sorted.
void CSilenziatoreView::fillCandidates()
{
    CSilenziatore *s = Silencer();
    m_list.clear();
    m_candidates->setRowCount(0);
    if (!s)
        return;
    s->BuildSelectionList(m_list);
    // Rows sorted by the 250 Hz attenuation, largest first.
    const QList<int> order = CSilenziatore::ListOrder(m_list);
    m_candidates->setRowCount(int(order.size()));
    for (int r = 0; r < order.size(); ++r) {
        const infosilenziatoridb &c = m_list.at(order.at(r));
        m_candidates->setItem(r, 0, cell(QString()));
        for (int b = 0; b < 8; ++b)
            m_candidates->setItem(r, 1 + b, cell(QString::number(c.attenuazione[b], 'f', 1)));
        m_candidates->setItem(r, 9, cell(QString::number(c.prezzo.toDouble(), 'f', 2)));
        m_candidates->setItem(r, 10, cell(QString::number(c.perditaCarico, 'f', 0)));
        m_candidates->setItem(r, kColumnIndex - 1, cell(QString::number(order.at(r))));
        m_candidates->setItem(r, 12, cell(QString::number(c.nSetti)));
        m_candidates->setItem(r, 13, cell(QString::number(c.distSetti, 'f', 0)));
        m_candidates->setItem(r, 14, cell(QString::number(c.lw, 'f', 0)));
        m_candidates->setItem(r, 15, cell(QString::number(c.velocita, 'f', 2)));
    }
    // A value wider than its column's width (a price in thousands) widens
    // the column rather than being cut.
    const QFontMetrics metrics(m_candidates->font());
    for (int c = 1; c <= 16; ++c) {
        if (kWidths[c] == 0)
            continue;
        int width = kWidths[c];
        // Adds 12 pixels to the text as a margin: a 45-pixel price needs 57 and widens its
        // 40-pixel column, while a 20-pixel one leaves it at 40.
        for (int r = 0; r < m_candidates->rowCount(); ++r)
            if (const QTableWidgetItem *item = m_candidates->item(r, c - 1))
                width = std::max(width, metrics.horizontalAdvance(item->text()) + 12);
        m_candidates->setColumnWidth(c - 1, width);
    }
}

void CSilenziatoreView::showChosen()
{
    CSilenziatore *s = Silencer();
    if (!s || !ListMode() || s->SELPOS < 1)
        return;
    COffer *unit = s->m_pOffer;
    if (!unit || unit->GetNumeroMacchina(s->m_nPosizione) == -1 || !(unit->GetPortataAt(s->m_nPosizione) > 0))
        return;
    // The section takes its stored row's layout; the page lists the same
    // candidates and marks that row, changing nothing.
    s->EnsureSelection();
    // Building the list lays out every candidate in turn: the section takes
    // its own layout back afterwards.
    const double h = s->HSETTO, start = s->DISTINIZIALESETTILAT, t = s->SPESETTO, d = s->DISTSETTI,
                 tl = s->SPESETTOLAT, dl = s->DISTSETTILATMAX;
    const qint16 n = s->NSETTI;
    fillCandidates();
    s->HSETTO = h;
    s->DISTINIZIALESETTILAT = start;
    s->SPESETTO = t;
    s->DISTSETTI = d;
    s->SPESETTOLAT = tl;
    s->DISTSETTILATMAX = dl;
    s->NSETTI = n;
    // If the list is now shorter than the stored row, no row is marked and SELPOS keeps its value,
    // unlike OnSeleziona, which falls back to row 1.
    if (s->SELPOS <= m_candidates->rowCount())
        m_candidates->item(s->SELPOS - 1, 0)->setText(QStringLiteral("1"));
}

// Moves the mark at once, then leaves the applying to OnSilencerRow through the message handled in
// OnProgramMessage. Rows outside the table are ignored.
void CSilenziatoreView::ClickRow(int row)
{
    if (row < 1 || row > m_candidates->rowCount())
        return;
    for (int r = 0; r < m_candidates->rowCount(); ++r)
        if (QTableWidgetItem *item = m_candidates->item(r, 0))
            item->setText(r == row - 1 ? QStringLiteral("1") : QString());
    const int index = m_candidates->item(row - 1, kColumnIndex - 1)->text().toInt();
    qv::SendProgramMessage(this, OWNMSG_WINDOWS_SILENCERROW, quintptr(index), qintptr(row));
}

// Stores the row, copies the candidate into the section, then refreshes the page, the fan views
// and finally the unit. The price is reset first because it belonged to the previous layout. Each
// path returns 0 as the message's result.
int CSilenziatoreView::OnSilencerRow(int index, int row)
{
    CSilenziatore *s = Silencer();
    if (!s)
        return 0;
    COffer *unit = s->m_pOffer;
    if (unit)
        unit->ResetPrice();
    s->SELPOS = row;
    s->m_bCalcolata = 1;
    // An index outside m_list copies no layout and marks the section as modified; a valid one
    // clears that mark after the copy.
    if (index >= 0 && index < m_list.size()) {
        s->CopySelection(&m_list.at(index));
        s->SetModified(false);
        const infosilenziatoridb &c = m_list.at(index);
        m_result->setText(silencerText(96022, "Scelta la riga (V1) di (V2): (V3) setti, (V4) Pa, (V5) m/s")
                              .replace(QStringLiteral("(V1)"), QString::number(row))
                              .replace(QStringLiteral("(V2)"), QString::number(m_candidates->rowCount()))
                              .replace(QStringLiteral("(V3)"), QString::number(c.nSetti))
                              .replace(QStringLiteral("(V4)"), QString::number(c.perditaCarico, 'f', 0))
                              .replace(QStringLiteral("(V5)"), QString::number(c.velocita, 'f', 2)));
    } else {
        s->SetModified(true);
    }
    DoDataExchange(false);
    if (m_pDoc && unit)
        m_pDoc->UpdateFanViews(unit->GetBranchValue(5, s->m_nPosizione) != 0 ? 1 : 0, 0, 1);
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
    return 0;
}

// The base class handles the change first and its result is returned whatever this page does
// afterwards. Rows are 1-based, and one outside the grid stops here.
int CSilenziatoreView::OnSectionGridChanged(int row, int value)
{
    const int result = CBaseGrid::OnSectionGridChanged(row, value);
    CSilenziatore *s = Silencer();
    if (!s || row < 1 || row > m_grid->Logic().RowCount())
        return result;
    const int accessory = m_grid->Logic().Row(row).accessoryId;
    if (ListMode()) {
        // A change to one of these accessories discards the stored row before the list is rebuilt,
        // so the selection starts again from row 1 instead of reusing an old position in a
        // different list.
        if (accessory == 83 || accessory == 84 || accessory == 85 || accessory == 233) {
            if (s->m_pOffer)
                s->m_pOffer->ResetPrice();
            s->SELPOS = -1;
            OnSeleziona();
        }
        return result;
    }
    // Without the list, length and thickness determine the attenuation directly. If no data is
    // found for the new key, the section is marked as not calculated. Other views are not
    // refreshed while the unit is loading.
    if (accessory == CSilenziatore::AccLunghezza || accessory == CSilenziatore::AccSpessore) {
        if (!s->LoadAttenuation(s->AttenuationKey()))
            s->m_bCalcolata = 0;
        DoDataExchange(false);
        if (s->m_pOffer && !UnitLoading())
            s->m_pOffer->UpdateViewsForSezione(s->m_nPosizione);
    }
    return result;
}

// Outside list mode the base class gets every hint. In list mode the hints are sorted here, and
// those not named below are dropped.
void CSilenziatoreView::OnUpdate(CDocView *sender, int hint, const CHintRecord *record)
{
    if (!ListMode()) {
        CBaseGrid::OnUpdate(sender, hint, record);
        return;
    }
    CSilenziatore *s = Silencer();
    if (!s)
        return;
    switch (hint) {
    case 5:
        // The sections of an opened offer are read: the stored choice.
        showChosen();
        DoDataExchange(false);
        break;
    case 4: {
        qv::UnitAccess *unit = s->Unit();
        // In CAD mode or during loading the choice is left alone; a loaded offer is handled by
        // hint 5.
        if (unit && (unit->IsCadMode() || unit->IsLoading()))
            break;
        DoDataExchange(false);
        OnSeleziona();
        break;
    }
    case CSilenziatore::HintSelectAgain: {
        // Only the page of the section the hint names.
        const auto *target = dynamic_cast<const CSectionHint *>(record);
        // A null record, or one of another type, fails the cast and is ignored.
        if (target && target->position == s->m_nPosizione)
            OnSeleziona();
        break;
    }
    default:
        // The accessory grid keeps its own hints.
        if (hint == 30 || hint == 3)
            CBaseGrid::OnUpdate(sender, hint, record);
        break;
    }
}

bool CSilenziatoreView::OnProgramMessage(int message, quintptr wParam, qintptr lParam, qintptr &result)
{
    // wParam carries the index in m_list and lParam the 1-based table row, the order in which
    // ClickRow sends them.
    if (message == OWNMSG_WINDOWS_SILENCERROW) {
        result = OnSilencerRow(int(wParam), int(lParam));
        return true;
    }
    return CBaseGrid::OnProgramMessage(message, wParam, lParam, result);
}
