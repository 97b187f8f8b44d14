// The grids of the production-layout panel: the grid window, the
// section-size grid with the structure commands, the omega grid with the
// profile commands and the base-frame grid.

#include "production/ui/ProduzioneInfoView.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/CasingSort.h"
#include "offer/Offer.h"
#include "offer/OfferRecords.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "production/ProduzioneDwgBase.h"
#include "sections/framework/BaseSect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <cmath>

using qv::prodlayout::LengthExcess;
using namespace PannelloCol;

namespace {

// Holds the wait cursor for as long as the object lives. The destructor takes it off again, so a
// method with several returns, such as OnRecalcStructure, needs no restore on each path. Qt stacks
// override cursors, so guards may nest as long as every set has its restore.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

// A width in units of the screen resolution / 96.
int scaled(int width)
{
    // Without a primary screen the resolution counts as 96 and the width comes back unchanged. At
    // 120 dots per inch a width of 70 gives 87.5, rounded to 88. A width of 0 stays 0, which
    // FillOmegaGrid relies on for its hidden columns.
    const QScreen *s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return int(std::lround(width * dpi / 96.0));
}

// Every shown column at least as wide as its heading needs: a width from
// the table of widths never cuts the heading's text.
void widenToHeadings(CMyGridWnd &g)
{
    QHeaderView *h = g.horizontalHeader();
    for (int c = 0; c < g.columnCount(); ++c) {
        // Hidden columns are passed over, and so are columns with an empty heading, which keep
        // their narrow width from the table. Columns are only ever widened here, never narrowed.
        if (g.isColumnHidden(c) || g.model()->headerData(c, Qt::Horizontal).toString().isEmpty())
            continue;
        const int need = h->sectionSizeHint(c);
        if (g.columnWidth(c) < need)
            g.setColumnWidth(c, need);
    }
}

// Omega grid columns.
enum OmegaColumn {
    // The numbers count from 1, as cellNumber, setCell and the other cell methods of the grid
    // expect; direct QTableWidget calls need the number less 1. kModule, kWallIndex and kIndex
    // hold the address of the profile in the model, counted from 0, and the columns up to kSection
    // carry what the row needs to rebuild the profile.
    kSect = 1,
    kWall = 2,
    kX = 3,
    kY = 4,
    kLen = 5,
    kHoriz = 6,
    kDiv = 7,
    kModule = 8,
    kWallIndex = 9,
    kIndex = 10,
    kType = 11,
    kExcluded = 12,
    kSection = 13,
    kOrientation = 14,
};

// The named call point of the casing computation's no-op step, which
// another part of the program provides.
void casingNoOp(COffer &) {}

// Both conditions are needed: a section marked as above counts as upper only while the unit itself
// has an upper level. A null section is never upper.
bool upperLevel(const COffer &o, CBaseSect *s)
{
    if (!s)
        return false;
    if (o.m_bLivelloSuperiore && s->m_bSopra)
        return true;
    return false;
}

// The module's own mark decides first; without it the first section speaks for the whole module. A
// module with no mark and no sections counts as lower.
bool moduleUpper(const COffer &o, const infoPannelliSezione &m)
{
    return m.superiore != 0 || (!m.sezioni.isEmpty() && upperLevel(o, m.sezioni.first()));
}

} // namespace

// ---- the grid window ------------------------------------------------------------------

CMyGridWnd::CMyGridWnd(int gridNumber, QWidget *notify, QWidget *parent)
    : QTableWidget(parent), m_gridNumber(gridNumber), m_notify(notify)
{
    verticalHeader()->setVisible(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTableWidget::itemChanged, this, &CMyGridWnd::onItemChanged);
    // Row and column travel in one number, both counted from 1, the column in the high 16 bits: a
    // click on the first row and fourth column sends (4 << 16) | 1 = 262145. The grid number goes
    // along so that the receiver can tell the grids apart.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (m_filling)
            return;
        // Set before the message goes out, so the receiver already finds it raised.
        m_cellClicked = true;
        qv::SendProgramMessage(m_notify, OWNMSG_WINDOWS_PRODGRIDNOTIFY, quintptr(((column + 1) << 16) | (row + 1)),
                               m_gridNumber);
    });
}

void CMyGridWnd::setRowCountN(int rows)
{
    // Changes made between beginFill and endFill are the program's own, and onItemChanged ignores
    // them. The pairs nest: the fill methods call the cell setters inside a pair of their own.
    beginFill();
    setRowCount(rows);
    endFill();
}

// Row and column count from 1 here and in the other cell methods; the table itself counts from 0.
// A cell without an item reads as empty text.
QString CMyGridWnd::cellText(int row, int column) const
{
    const QTableWidgetItem *i = item(row - 1, column - 1);
    return i ? i->text() : QString();
}

// Empty text, a missing cell and text that is not a number all read as 0, so a caller cannot tell
// them from a real 0. The C locale matches setNumberCell: the decimal sign is a point whatever the
// user's language.
double CMyGridWnd::cellNumber(int row, int column) const
{
    bool ok = false;
    const double v = QLocale::c().toDouble(cellText(row, column).trimmed(), &ok);
    return ok ? v : 0.0;
}

void CMyGridWnd::setCell(int row, int column, const QString &text, bool editable)
{
    beginFill();
    QTableWidgetItem *i = item(row - 1, column - 1);
    if (!i) {
        i = new QTableWidgetItem;
        setItem(row - 1, column - 1, i);
    }
    i->setText(text);
    // The text is stored a second time as the last accepted value. onItemChanged puts it back when
    // the user types something that is not a number into a number column.
    i->setData(Qt::UserRole, text);
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The read-only state is looked at only when the cell is written. A cell written before
    // setReadOnly(true) keeps its editable flag, which is why FillSectionGrid strips the flags
    // afterwards.
    if (editable && !m_readOnly)
        f |= Qt::ItemIsEditable;
    i->setFlags(f);
    endFill();
}

void CMyGridWnd::setNumberCell(int row, int column, double value, bool editable)
{
    // Whole values are written without decimals, others with two: 12 gives "12" and 12.346 gives
    // "12.35". A value read back from the grid is therefore the rounded one, not the one that was
    // passed in.
    setCell(row, column, QLocale::c().toString(value, 'f', value == std::floor(value) ? 0 : 2), editable);
}

void CMyGridWnd::setCheckCell(int row, int column, bool checked, bool editable)
{
    beginFill();
    QTableWidgetItem *i = item(row - 1, column - 1);
    if (!i) {
        i = new QTableWidgetItem;
        setItem(row - 1, column - 1, i);
    }
    // The tick box shows in any case because a check state is set below; the checkable flag only
    // decides whether the user may change it. The same flag tells onItemChanged to store "1" or
    // "0" instead of the text.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable && !m_readOnly)
        f |= Qt::ItemIsUserCheckable;
    i->setFlags(f);
    i->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    i->setData(Qt::UserRole, checked ? QStringLiteral("1") : QStringLiteral("0"));
    endFill();
}

// A cell without an item counts as not ticked, and a partial check state does too.
bool CMyGridWnd::cellChecked(int row, int column) const
{
    const QTableWidgetItem *i = item(row - 1, column - 1);
    return i && i->checkState() == Qt::Checked;
}

void CMyGridWnd::setReadOnly(bool on)
{
    // Changes what starts an editor and what later cell writes allow. Flags of items already in
    // the grid stay as they are.
    m_readOnly = on;
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
}

// Turns a change by the user into an accepted value, the edit marks and a message to the panel. A
// refused number ends before the marks are set, so the panel never hears of it.
void CMyGridWnd::onItemChanged(QTableWidgetItem *i)
{
    // Without this test every fill would look like a user's edit and send one message per cell.
    if (m_filling || !i)
        return;
    const int column = i->column() + 1;
    // Only columns named by setNumberColumns are checked. Empty text does not parse either, so
    // clearing a number cell is refused like any other text.
    if (m_numberColumns.contains(column)) {
        bool ok = false;
        QLocale::c().toDouble(i->text().trimmed(), &ok);
        if (!ok) {
            // A text that is not a number would give a size of 0: refused.
            const QString before = i->data(Qt::UserRole).toString();
            qv::MessageBox(::UserText(3493009, QStringLiteral("Valore non numerico: %1")).arg(i->text()),
                           qv::applicationTitle(), MB_OK | MB_ICONWARNING);
            // Putting the old text back changes the item again; outside a fill pair that would run
            // this handler a second time.
            beginFill();
            i->setText(before);
            endFill();
            return;
        }
    }
    // Storing the accepted value is itself an item change, so it needs the fill pair to keep the
    // handler from calling itself.
    beginFill();
    i->setData(Qt::UserRole, i->flags() & Qt::ItemIsUserCheckable
                                 ? QString(i->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0"))
                                 : i->text());
    endFill();
    // The marks live for different spans. m_editPending stands for one edit and is cleared by
    // OnSectionCellEdited or OnOmegaCellEdited when they take it up; m_edited stays up, and
    // BaseFrameGridToModel lowers it for the base-frame grid.
    m_cellModified = true;
    m_editPending = true;
    m_edited = true;
    // While the panel is hidden no message is sent, but the marks above stay set. Column and row
    // are packed as for a click: column 4 of row 2 gives 262146.
    if (m_notify && m_notify->isVisible())
        qv::SendProgramMessage(m_notify, OWNMSG_WINDOWS_GRIDNOTIFY, quintptr((column << 16) | (i->row() + 1)),
                               m_gridNumber);
}

// ---- helpers --------------------------------------------------------------------------

double CProduzioneInfoView::profileSize(int module) const
{
    // A module's own offset wins when it is above 0; otherwise the unit's offset applies. An index
    // outside the list, such as -1, also gets the unit's offset, and without an offer the result
    // is 0.
    const COffer *o = offer();
    if (!o)
        return 0;
    if (module >= 0 && module < o->m_moduli.size() && o->m_moduli.at(module).offsetProfilo > 0)
        return o->m_moduli.at(module).offsetProfilo;
    return o->GetProfileOffset();
}

double CProduzioneInfoView::omegaWidth(int) const
{
    // The width is one value for the whole unit; the module number passed in has no effect.
    const COffer *o = offer();
    return o ? o->GetProfileExtraHeight() : 0.0;
}

infoOmega *CProduzioneInfoView::profile(int module, int wall, int index)
{
    // Checks the whole address and gives null when any part of it does not exist, so callers can
    // pass numbers read straight from the grid. The pointer leads into the wall's own list: it
    // must not be used after the list has been cleared, grown or sorted.
    COffer *o = offer();
    if (!o || module < 0 || module >= o->m_moduli.size())
        return nullptr;
    infoPareteSezione *w = o->m_moduli[module].Parete(wall);
    if (!w || index < 0 || index >= w->size())
        return nullptr;
    return &(*w)[index];
}

// ---- section-size grid --------------------------------------------------------------------

void CProduzioneInfoView::FillSectionGrid()
{
    CMyGridWnd &g = *m_sectionGrid;
    COffer *o = offer();
    const bool reduced = GetOptionValue(QStringLiteral("CADRIDOTTO")) == 1;
    g.beginFill();
    // Read-only must be off while the rows are written, or setCell would refuse the editable flag.
    // The reduced mode turns it on again at the end.
    g.setReadOnly(false);
    g.setColumnCount(7);
    g.setNumberColumns({4, 5, 6, 7});
    g.setHorizontalHeaderLabels({QString(), QString(), uiText(43000, QStringLiteral("Tipo sezione")),
                                 uiText(43010, QStringLiteral("Lunghezza")), uiText(43020, QStringLiteral("Altezza")),
                                 uiText(43025, QStringLiteral("Offset X")), uiText(43027, QStringLiteral("Offset Y"))});
    g.horizontalHeader()->setMinimumHeight(55);
    const int widths[7] = {20, 20, 150, 70, 70, 70, 70};
    for (int c = 0; c < 7; ++c)
        g.setColumnWidth(c, scaled(widths[c]));
    const int n = o ? o->GetNumSezioni() : 0;
    g.setRowCount(n);
    int first = -1;
    for (int i = 0; i < n; ++i) {
        CBaseSect *s = o->GetSezione(i);
        const int r = i + 1;
        g.setCell(r, 1, QString());
        g.setCell(r, 2, QString());
        // The item calls count from 0 while setCell counts from 1. The item is sure to exist
        // because setCell has just made it.
        g.item(i, 0)->setBackground(QColor(192, 192, 192));
        g.item(i, 1)->setBackground(QColor(192, 192, 192));
        g.setCell(r, 3, s ? CBaseSect::GetTypeName(s, 0) : QString());
        // Only a calculated section may have its length edited. The same test gives the yellow
        // length cell below, while an upper-level section gets grey and the rest stay white.
        const bool sized = s && s->IsCalcolata();
        // A negative length is shown as 0, and 0 is then what SectionGridToModel reads back.
        g.setNumberCell(r, 4, s ? std::max(0, s->GetLunghezza()) : 0, sized);
        g.setNumberCell(r, 5, s ? s->GetAltezza() : 0);
        g.setNumberCell(r, 6, s ? s->GetCadOffsetX() : 0);
        g.setNumberCell(r, 7, s ? s->GetCadOffsetY() : 0);
        QColor colour(255, 255, 255);
        if (!sized)
            colour = QColor(255, 255, 0);
        else if (upperLevel(*o, s))
            colour = QColor(128, 128, 128);
        g.item(i, 3)->setBackground(colour);
        if (sized && first < 0)
            first = i;
    }
    // The reduced mode hides the two blank columns and the offsets, and shares the room among
    // type, length and height. The hidden offsets keep their values, so SectionGridToModel still
    // reads them correctly.
    if (reduced) {
        for (int c : {0, 1, 5, 6})
            g.setColumnHidden(c, true);
        g.setColumnWidth(2, scaled(320));
        g.setColumnWidth(3, scaled(100));
        g.setColumnWidth(4, scaled(100));
        g.setReadOnly(true);
        // setReadOnly does not touch items that already exist, so the editable flag is taken off
        // each one here.
        for (int r = 0; r < g.rowCount(); ++r)
            for (int c = 0; c < g.columnCount(); ++c)
                if (QTableWidgetItem *it = g.item(r, c))
                    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
    widenToHeadings(g);
    // The cursor goes to the length of the first calculated section. With none, the current cell
    // is left alone.
    if (first >= 0) {
        g.setCurrentCell(first, 3);
        g.scrollToItem(g.item(first, 3));
    }
    g.endFill();
    g.viewport()->update();
}

// Writes lengths, heights and offsets into the sections, then brings the totals up to date. With
// withRecalc the panels follow: if the omega grid has edits, OnRecomputeAndRedraw does that work
// and the method ends there, so the omega grid is not refilled here whatever keepOmegaGrid says.
void CProduzioneInfoView::SectionGridToModel(bool keepOmegaGrid, bool withRecalc)
{
    COffer *o = offer();
    if (!o)
        return;
    CMyGridWnd &g = *m_sectionGrid;
    // Row i + 1 belongs to section i. The double bound covers a grid that has fewer or more rows
    // than the unit has sections.
    for (int i = 0; i < o->GetNumSezioni() && i < g.rowCountN(); ++i) {
        CBaseSect *s = o->GetSezione(i);
        if (!s)
            continue;
        const int r = i + 1;
        // The old sizes must be taken before the four writes, since CompareDamperSize is given the
        // size as it was.
        const double length = s->GetLunghezza(), height = s->GetAltezza();
        s->m_dLunghezzaCad = g.cellNumber(r, 4);
        s->m_dAltezzaCad = g.cellNumber(r, 5);
        s->m_dCadOffsetX = g.cellNumber(r, 6);
        s->m_dCadOffsetY = g.cellNumber(r, 7);
        s->CompareDamperSize(length, height);
    }
    o->CalcLunghezzaMacchina();
    o->UpdateIspezioniGiunzioni();
    if (withRecalc) {
        if (!m_omegaGridEdited) {
            o->CalcPannelli(true);
            casingNoOp(*o);
            // The base-frame cost is left alone while the structure carries changes of its own.
            if (!o->m_bStrutturaModificata)
                o->CalcCostoBasamento();
        } else {
            OnRecomputeAndRedraw(true);
            return;
        }
    }
    if (!keepOmegaGrid)
        FillOmegaGrid(-1);
}

// Only marks the edit and finds its module; the values stay in the grid until a command applies
// them. Without a pending edit it does nothing, so a repeated message has no effect.
void CProduzioneInfoView::OnSectionCellEdited(int row)
{
    COffer *o = offer();
    if (!o || !m_sectionGrid->m_editPending)
        return;
    // An edited length or offset is to be applied.
    m_sectionGridEdited = true;
    m_saved = false;
    // The choice is dropped first, so a row whose section is in no module leaves no earlier module
    // chosen. The first module containing the section becomes the chosen one, and button 10130 is
    // enabled for it; OnApplyLengthChanges disables it again.
    o->m_moduloScelto = -1;
    CBaseSect *s = row >= 1 ? o->GetSezione(row - 1) : nullptr;
    if (row >= 1 && row <= o->GetNumSezioni() && s) {
        for (int m = 0; m < o->m_moduli.size(); ++m)
            if (o->m_moduli.at(m).sezioni.contains(s)) {
                o->m_moduloScelto = m;
                button(10130)->setEnabled(true);
                break;
            }
    }
    m_sectionGrid->m_editPending = false;
}

// Adds up the section lengths of each module and hands the sums to FirstModuleOverLimit. Every
// module adds one sum, even 0, so that a place in the list is also the module's number. The caller
// reads a module number below 0 as no excess.
LengthExcess CProduzioneInfoView::CheckModuleLengths()
{
    COffer *o = offer();
    if (!o)
        return {};
    // The unit's own limit is used when it is above 0, otherwise the general option.
    double maxModule = o->m_maxLenModulo;
    if (maxModule <= 0)
        maxModule = GetOptionValue(QStringLiteral("MAXLENMODULO1"));
    const double p = o->GetProfileOffset();
    QList<double> sums;
    for (const infoPannelliSezione &m : std::as_const(o->m_moduli)) {
        double sum = 0;
        for (CBaseSect *s : m.sezioni) {
            // Upper-level sections stand over the lower ones, so their length is not added to the
            // row.
            if (!s || (o->m_bLivelloSuperiore && upperLevel(*o, s)))
                continue;
            const double len = s->GetLunghezza();
            // A section of type 8 counts only when it is itself longer than the limit, and then
            // just with the part in this module. With a limit of 2400, a length of 3000, a partner
            // length of 1200 and an offset of 30, a module with pezzo other than 0 gets 3000 -
            // 1200 - 60 = 1740, the other 1200.
            if (s->m_nTipo != 8) {
                sum += len;
            } else if (len > maxModule) {
                sum += m.pezzo != 0 ? len - s->GetLenPartner() - 2 * p : s->GetLenPartner();
            }
        }
        sums.append(sum);
    }
    return qv::prodlayout::FirstModuleOverLimit(sums, maxModule, p);
}

// Applies pending edits of both grids. The lengths are checked before anything is laid out; then
// hand edits are dropped, the sections are written, the layout is applied and the frame is told.
// With no edits in either grid it stops early and the hand edits survive.
void CProduzioneInfoView::OnRecalcStructure()
{
    COffer *o = offer();
    if (!o)
        return;
    m_recalcRequested = true;
    UpdateData(true);
    // Automatic recalculation is forced on for this run, and the user's setting is kept aside.
    // Every return from here on must restore it and lower m_recalcRequested, as the two early ones
    // do.
    const bool autoRecalc = m_autoRecalc;
    m_autoRecalc = true;
    WaitCursor wait;
    if (m_sectionGridEdited) {
        // The lengths go into the sections ahead of the rest because CheckModuleLengths reads the
        // sections, not the grid.
        for (int i = 0; i < o->GetNumSezioni() && i < m_sectionGrid->rowCountN(); ++i)
            if (CBaseSect *s = o->GetSezione(i))
                s->m_dLunghezzaCad = m_sectionGrid->cellNumber(i + 1, 4);
        const LengthExcess e = CheckModuleLengths();
        if (e.module >= 0) {
            message(qv::prodlayout::LengthWarning(uiText(910030, QStringLiteral("Lunghezza modulo eccessiva")), e),
                    MB_OK | MB_ICONWARNING);
            m_autoRecalc = autoRecalc;
            m_recalcRequested = false;
            return;
        }
    }
    if (!m_sectionGridEdited && !m_omegaGridEdited) {
        casingNoOp(*o);
        m_autoRecalc = autoRecalc;
        m_recalcRequested = false;
        return;
    }
    // The structure is laid out anew: panels edited by hand go with it.
    o->ClearHandEdits();
    // The omega grid is kept here because it may hold edits not yet read; refilling it would lose
    // them.
    if (m_sectionGridEdited)
        SectionGridToModel(true, true);
    m_ready = false;
    ApplyLayoutEdits(true);
    m_ready = true;
    notifyFrame(OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
    // Tests the setting saved at the start, not the member, which is true throughout this run.
    if (!autoRecalc && (m_structureChanged || o->m_bCaricamentoEsecutivo))
        o->BuildModuleCadObjects();
    OnApplyDisplay();
    m_autoRecalc = autoRecalc;
    m_recalcRequested = false;
}

// Puts every section back to its computed size and lays the structure out again. The path runs
// through the grid: the sections are reset, the grid is filled from them, and SectionGridToModel
// writes the shown values back as the new production sizes.
void CProduzioneInfoView::OnStandardLengths()
{
    COffer *o = offer();
    if (!o)
        return;
    o->m_controlloDimPannelli = 1;
    check(10128)->setChecked(true);
    m_autoRecalc = true;
    check(10121)->setChecked(true);
    check(10120)->setEnabled(true);
    o->m_bOmegaModificati = false;
    if (o->m_bDimEsterneModificate) {
        // The mark is raised only for this call and then put back to what it was, so the user's
        // own choice survives.
        const bool keep = m_restoreOuterSize;
        m_restoreOuterSize = true;
        OnOuterSize();
        m_restoreOuterSize = keep;
    }
    WaitCursor wait;
    // Back to the computed sizes.
    o->m_bModoProduzione = false;
    for (int i = 0; i < o->GetNumSezioni(); ++i)
        if (CBaseSect *s = o->GetSezione(i)) {
            // The order matters: the old result is dropped and production mode is off before the
            // length is read, so the computed length is the one stored. Height and offsets are
            // zeroed here and get the grid's values from SectionGridToModel further down.
            s->ResetResult();
            s->m_dAltezzaCad = 0;
            s->m_dCadOffsetX = s->m_dCadOffsetY = 0;
            s->m_dLunghezzaCad = std::max(0, s->GetLunghezza());
        }
    o->m_bModoProduzione = true;
    o->m_bCadDaRifare = true;
    // Lowered only while the grid is filled, and raised again right after.
    o->m_bEsecutivoCaricato = false;
    FillSectionGrid();
    o->m_bEsecutivoCaricato = true;
    // Marks the grid as edited although no user typed in it, so that the sizes count as changes
    // still to be laid out.
    m_sectionGridEdited = true;
    o->m_bModuliSalvati = false;
    SectionGridToModel(false, true);
    ApplyLayoutEdits(true);
    CopyModuleState();
    m_saved = true;
}

// Applies the edited sizes to the chosen module: its contents are emptied and built again from its
// sections, the other modules shift by the change in length, and the panels are computed for it
// and for its split partner. Without a valid chosen module nothing happens.
void CProduzioneInfoView::OnApplyLengthChanges()
{
    COffer *o = offer();
    if (!o)
        return;
    const int sel = o->m_moduloScelto;
    if (sel < 0 || sel >= o->m_moduli.size())
        return;
    // m_moduloScelto counts from 0 and m_moduloSelezionato from 1, so module 2 becomes 3.
    // CalcPannelli is called with the second one set; both go back to -1 at the end.
    o->m_moduloSelezionato = qint16(sel + 1);
    infoPannelliSezione &M = o->m_moduli[sel];
    // The split partner of a module that continues upward.
    int partner = -1;
    // A partner is looked for only from the half whose valore47 is 0; the first module with flag59
    // and valore47 of 1 is taken. In every other case partner stays -1.
    if (M.flag59 && M.valore47 == 0)
        for (int k = 0; k < o->m_moduli.size(); ++k)
            if (o->m_moduli.at(k).flag59 && o->m_moduli.at(k).valore47 == 1) {
                partner = k;
                break;
            }
    for (int i = 0; i < o->GetNumSezioni() && i < m_sectionGrid->rowCountN(); ++i)
        if (CBaseSect *s = o->GetSezione(i)) {
            const double length = s->GetLunghezza(), height = s->GetAltezza();
            s->m_dLunghezzaCad = m_sectionGrid->cellNumber(i + 1, 4);
            s->m_dAltezzaCad = m_sectionGrid->cellNumber(i + 1, 5);
            s->m_dCadOffsetX = m_sectionGrid->cellNumber(i + 1, 6);
            s->m_dCadOffsetY = m_sectionGrid->cellNumber(i + 1, 7);
            s->CompareDamperSize(length, height);
        }
    // Both values must be copied before resetModule, which sets the length to 0 and clears the
    // very list the sections are read from.
    const double before = M.lunghezza;
    const QList<CBaseSect *> sections = M.sezioni;
    // Empties the module but leaves its position, height and width. A wall holds its profiles and
    // its panels in separate lists, so both are cleared.
    const auto resetModule = [](infoPannelliSezione &m) {
        m.lunghezza = 0;
        m.sezioni.clear();
        m.basamenti.clear();
        m.coperture.clear();
        m.oggettiCad.clear();
        for (infoPareteSezione &w : m.pareti) {
            w.clear();
            w.pannelli.clear();
        }
    };
    resetModule(M);
    if (partner >= 0 && partner != sel)
        resetModule(o->m_moduli[partner]);
    // The partner gets the same sections as the module. Only the chosen module's length is summed
    // here, with negative lengths counted as 0.
    for (CBaseSect *s : sections) {
        M.sezioni.append(s);
        if (partner >= 0 && partner != sel)
            o->m_moduli[partner].sezioni.append(s);
        M.lunghezza += std::max(0, s->GetLunghezza());
    }
    for (infoPareteSezione &w : M.pareti)
        qv::SortOmega(w);
    // The other modules follow the change of length.
    const double D = before - M.lunghezza;
    // Normally only the modules after the chosen one can move. If a flag59 module R exists further
    // on, start becomes 0 and all are looked at. As start is otherwise at least 1, a value of 0
    // also tells the loop which rule applies.
    int start = sel + 1, R = -1;
    if (o->PosRipresa != -1 && !o->m_bLivelloSuperiore && !o->IsRipresaSeparate()) {
        for (int k = 0; k < o->m_moduli.size(); ++k)
            if (o->m_moduli.at(k).flag59) {
                R = k;
                break;
            }
        if (R >= 0 && sel < R)
            start = 0;
    }
    // With a VanoTecnico the last module of the list is left where it is.
    const int last = int(o->m_moduli.size()) - (o->VanoTecnico != 0 ? 1 : 0);
    const bool selUpper = moduleUpper(*o, M);
    for (int k = start; k < last; ++k) {
        if (k == sel)
            continue;
        infoPannelliSezione &K = o->m_moduli[k];
        const bool kUpper = moduleUpper(*o, K);
        // The chosen module is upper and lies before R: the upper modules ahead of it in the list
        // move the other way, by plus D, and all others stay.
        if (start == 0 && selUpper) {
            if (k <= sel && kUpper)
                K.posX += D;
        } else if (start == 0) {
            // The chosen module is lower and lies before R: all modules move except the lower ones
            // ahead of it. With sel 1, R 3 and D 200, lower module 0 stays and lower module 2
            // moves 200 left; an upper module would move wherever it is in the list.
            if (!(!kUpper && k <= sel))
                K.posX -= D;
        } else {
            // The general case: a module moves if it is on the same level, or if the chosen one is
            // R itself. When R exists it must also stand to the right of the chosen one. The later
            // flag59 modules with valore47 of 1 or more are exempt when R is the chosen module.
            const bool sameLevel = kUpper == selUpper || sel == R;
            const bool beyond = R < 0 || k < R || K.posX > M.posX;
            const bool exempt = sel == R && k > R && K.flag59 && K.valore47 >= 1;
            if (sameLevel && beyond && !exempt)
                K.posX -= D;
        }
    }
    o->m_pareteSelezionata = -1;
    o->CalcPannelli(false);
    // The partner needs a computation of its own, with the selection moved to it, because the
    // first call ran with only the chosen module selected.
    if (partner >= 0 && partner != sel) {
        o->m_moduloScelto = partner;
        o->m_moduloSelezionato = qint16(partner + 1);
        o->CalcPannelli(false);
    }
    FillOmegaGrid(-1);
    casingNoOp(*o);
    notifyFrame(OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1, 1);
    sendHint(HintRecompute, false);
    o->m_moduloScelto = -1;
    o->m_moduloSelezionato = -1;
    button(10130)->setEnabled(false);
    // The overall length and height come last, once all modules have their new size and place.
    o->CalcLunghezzaMacchina();
    o->CalcAltezzaMacchina();
    m_saved = false;
    notifyFrame(OWNMSG_WINDOWS_BUTTONNOTIFY);
}

// Joins the chosen module with the next one of the same level, which need not be the next in the
// list. A profile is put where the two met, later modules of that level close up, and the panels
// are computed again. Without such a module only the display is refreshed.
void CProduzioneInfoView::OnMergeWithNext()
{
    COffer *o = offer();
    if (!o)
        return;
    const int sel = o->m_moduloScelto;
    if (sel < 0 || sel + 1 >= o->m_moduli.size())
        return;
    const bool selUpper = moduleUpper(*o, o->m_moduli.at(sel));
    int next = -1;
    for (int k = sel + 1; k < o->m_moduli.size(); ++k)
        if (moduleUpper(*o, o->m_moduli.at(k)) == selUpper) {
            next = k;
            break;
        }
    if (next >= 0) {
        infoPannelliSezione &M = o->m_moduli[sel];
        const infoPannelliSezione &N = o->m_moduli.at(next);
        const double p = N.offsetProfilo > 0 ? profileSize(sel) : o->GetProfileOffset();
        // The joint stands at the module's old length, so it must be read before the length may be
        // capped and before the merge. Its height is the module's height less two offsets: 1500
        // with an offset of 30 gives 1440. A module without a height falls back to the unit's net
        // height.
        infoOmega joint;
        joint.posXOmega = M.lunghezza;
        joint.posYOmega = 0;
        joint.lunghezza = (M.altezza > 0 ? M.altezza : o->GetNetAltezzaAt(99) + 2 * p) - 2 * p;
        joint.sectionNo = -1;
        double maxModule = o->m_maxLenModulo > 0 ? o->m_maxLenModulo : GetOptionValue(QStringLiteral("MAXLENMODULO1"));
        M.sommaValori += omegaWidth(next);
        if (M.sommaValori >= maxModule && maxModule > 0)
            M.lunghezza = maxModule;
        // The state of the top and bottom walls is read before MergeModules, because the merge
        // changes the module list these indices refer to.
        const bool closedTop = next > 0 && o->m_moduli.at(next - 1).pareteAttiva[4] == 0;
        const bool closedBottom = next > 0 && o->m_moduli.at(next - 1).pareteAttiva[5] == 0;
        const double shift = 2 * p;
        // References taken into the list before this call, M and N, must not be used after it; the
        // joined module is fetched anew as J.
        o->MergeModules(qint16(next), qint16(sel), true);
        infoPannelliSezione &J = o->m_moduli[sel];
        for (int w : {1, 3})
            if (infoPareteSezione *wall = J.Parete(w))
                FindOrAddOmega(*wall, joint);
        // The same joint for the top and bottom walls, where it runs across the unit and so takes
        // the width as its length.
        infoOmega across = joint;
        across.lunghezza = J.larghezza > 0 ? J.larghezza : o->GetNetBaseAt(99);
        if (closedTop) {
            FindOrAddOmega(J.pareti[4], across);
            J.pareteAttiva[4] = 0;
        }
        if (closedBottom) {
            FindOrAddOmega(J.pareti[5], across);
            J.pareteAttiva[5] = 0;
        }
        // Joining does away with two profile offsets, so each later module on this level moves
        // left by both: with an offset of 30, by 60.
        for (int k = sel + 1; k < o->m_moduli.size(); ++k)
            if (moduleUpper(*o, o->m_moduli.at(k)) == selUpper)
                o->m_moduli[k].posX -= shift;
        // The joined module is announced only during the computation and the message to the frame;
        // the reset below also runs when nothing was joined.
        o->m_moduloUnito = sel;
        o->m_moduloSelezionato = qint16(sel + 1);
        o->CalcPannelli(false);
        casingNoOp(*o);
        notifyFrame(OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
        m_saved = false;
    }
    o->m_moduloUnito = -1;
    o->m_moduloSelezionato = -1;
    OnApplyDisplay();
}

// ---- omega grid -----------------------------------------------------------------------------

void CProduzioneInfoView::writeOmegaRow(int r, int module, int wall, int index, const infoOmega &o, bool added)
{
    CMyGridWnd &g = *m_omegaGrid;
    // The heading text counts modules from 1, while the kModule column keeps the number from 0 for
    // looking up the model. A row just added by AddProfile gets a blank at the end.
    QString sect = QStringLiteral("Sect. %1").arg(module + 1);
    if (added)
        sect += QLatin1Char(' ');
    // The wall names have consecutive text numbers from 43051. A blank text or one beginning with
    // a bracket is replaced by a letter: wall 0 becomes A and wall 5 becomes F.
    QString wallName = uiText(43051 + wall, QString());
    if (wallName.trimmed().isEmpty() || wallName.startsWith(u'['))
        wallName = QString(QChar(u'A' + wall));
    g.setCell(r, kSect, sect);
    g.setCell(r, kWall, wallName);
    g.setNumberCell(r, kX, o.posXOmega);
    g.setNumberCell(r, kY, o.posYOmega);
    g.setNumberCell(r, kLen, o.lunghezza);
    g.setCheckCell(r, kHoriz, o.orizzontale);
    g.setCheckCell(r, kDiv, o.soloDivisione);
    // From here on the row carries its address and the values the user does not see.
    // OmegaGridToModel clears the walls before reading, so anything not written here would be lost
    // on the way back.
    g.setNumberCell(r, kModule, module, false);
    g.setNumberCell(r, kWallIndex, wall, false);
    g.setNumberCell(r, kIndex, index, false);
    g.setNumberCell(r, kType, o.tipoProfilo, false);
    g.setNumberCell(r, kExcluded, o.escludi ? 1 : 0, false);
    g.setNumberCell(r, kSection, o.sectionNo, false);
    g.setCell(r, kOrientation,
              o.orizzontale ? uiText(43062, QStringLiteral("Orizzontale")) : uiText(43065, QStringLiteral("Verticale")));
}

// Searches by the address held in the row, since rows are not in a fixed relation to the model.
// Gives the row counted from 1, or -1 when the profile has none.
int CProduzioneInfoView::omegaRowOf(int module, int wall, int index) const
{
    const CMyGridWnd &g = *m_omegaGrid;
    for (int r = 1; r <= g.rowCountN(); ++r)
        if (int(g.cellNumber(r, kModule)) == module && int(g.cellNumber(r, kWallIndex)) == wall
            && int(g.cellNumber(r, kIndex)) == index)
            return r;
    return -1;
}

// Rows of the other walls are hidden, not removed, because OmegaGridToModel can be asked to read
// all walls back from the grid.
void CProduzioneInfoView::hideOtherWallRows()
{
    CMyGridWnd &g = *m_omegaGrid;
    const int wall = shownWall();
    for (int r = 1; r <= g.rowCountN(); ++r)
        g.setRowHidden(r - 1, int(g.cellNumber(r, kWallIndex)) != wall);
}

// With n below 1 the whole grid is rebuilt. With n of 1 or more only the rows of that section
// number are replaced, and the new ones are added at the end, so the rows then no longer follow
// the order of the model.
void CProduzioneInfoView::FillOmegaGrid(int n)
{
    CMyGridWnd &g = *m_omegaGrid;
    COffer *o = offer();
    const bool reduced = GetOptionValue(QStringLiteral("CADRIDOTTO")) == 1;
    g.beginFill();
    // Headings and widths are set only the first time, so widths changed by the user survive later
    // fills.
    if (g.columnCount() != 14) {
        g.setColumnCount(14);
        g.setNumberColumns({kX, kY, kLen});
        g.setHorizontalHeaderLabels({uiText(43040, QStringLiteral("Modulo")), uiText(43050, QStringLiteral("Parete")),
                                     QStringLiteral("Pos X"), QStringLiteral("Pos Y"),
                                     uiText(43080, QStringLiteral("Lunghezza")), uiText(43060, QStringLiteral("Tipo")),
                                     uiText(43070, QStringLiteral("Solo divisione")), QString(), QString(), QString(),
                                     QString(), QString(), QString(), uiText(43060, QStringLiteral("Tipo"))});
        const int widths[14] = {150, 50, 70, 70, 70, 0, 70, 0, 0, 0, 0, 0, 0, 70};
        for (int c = 0; c < 14; ++c) {
            g.setColumnWidth(c, scaled(widths[c]));
            g.setColumnHidden(c, widths[c] == 0);
        }
        if (reduced) {
            g.setColumnHidden(kDiv - 1, true);
            g.setColumnWidth(kSect - 1, scaled(80));
            g.setColumnWidth(kWall - 1, scaled(150));
        }
        widenToHeadings(g);
    }
    if (n < 1) {
        g.setRowCount(0);
    } else {
        // Goes from the last row to the first: removing a row moves up those below it, and a
        // forward run would skip one.
        for (int r = g.rowCountN(); r >= 1; --r)
            if (int(g.cellNumber(r, kSection)) == n)
                g.removeRow(r - 1);
    }
    if (o) {
        for (int m = 0; m < o->m_moduli.size(); ++m) {
            const infoPannelliSezione &M = o->m_moduli.at(m);
            for (int w = 0; w < 6 && w < M.pareti.size(); ++w) {
                const infoPareteSezione &wall = M.pareti.at(w);
                for (int i = 0; i < wall.size(); ++i) {
                    if (n > 0 && wall.at(i).sectionNo != n)
                        continue;
                    g.setRowCount(g.rowCount() + 1);
                    writeOmegaRow(g.rowCount(), m, w, i, wall.at(i));
                }
            }
        }
    }
    hideOtherWallRows();
    if (g.rowCount() > 0)
        g.setCurrentCell(0, kX - 1);
    g.endFill();
    g.viewport()->update();
}

// The grid is the source here: the walls to be read are cleared of profiles and rebuilt from the
// rows. Unless m_readAllWalls is set, only the shown wall is touched, in every module. A profile
// without a row disappears from the model, which is how OnDeleteOmega works.
void CProduzioneInfoView::OmegaGridToModel()
{
    COffer *o = offer();
    if (!o)
        return;
    CMyGridWnd &g = *m_omegaGrid;
    const int shown = shownWall();
    for (infoPannelliSezione &m : o->m_moduli)
        for (int w = 0; w < m.pareti.size(); ++w)
            if (m_readAllWalls || w == shown)
                m.pareti[w].clear();
    for (int r = 1; r <= g.rowCountN(); ++r) {
        const int module = int(g.cellNumber(r, kModule)), wall = int(g.cellNumber(r, kWallIndex));
        if (!m_readAllWalls && wall != shown)
            continue;
        // Rows whose address no longer fits the model are dropped silently. The index column is
        // not read, so a profile's new place comes from the order of the rows.
        if (module < 0 || module >= o->m_moduli.size())
            continue;
        infoPareteSezione *list = o->m_moduli[module].Parete(wall);
        if (!list)
            continue;
        infoOmega p;
        p.posXOmega = g.cellNumber(r, kX);
        p.posYOmega = g.cellNumber(r, kY);
        p.lunghezza = g.cellNumber(r, kLen);
        p.orizzontale = g.cellChecked(r, kHoriz);
        p.soloDivisione = g.cellChecked(r, kDiv);
        p.tipoProfilo = qint32(g.cellNumber(r, kType));
        p.escludi = g.cellNumber(r, kExcluded) != 0;
        p.sectionNo = qint16(g.cellNumber(r, kSection));
        FindOrAddOmega(*list, p);
    }
}

// Brings grid edits into the model. With automatic recalculation the panels, the layout and the
// frame follow at once and the grid is refilled, which renews the index column; otherwise the
// model is updated and a recompute hint is sent.
void CProduzioneInfoView::ApplyOmegaEdit()
{
    COffer *o = offer();
    if (!o)
        return;
    if (m_autoRecalc) {
        m_omegaGridEdited = true;
        o->m_moduloSelezionato = qint16(o->m_moduloScelto + 1);
        // When neighbours move along, other walls can change too, so the computation is not
        // limited to the shown wall.
        if (!m_moveAdjacent)
            o->m_pareteSelezionata = qint16(shownWall());
        // The panels of the module (and wall) follow the profiles at once.
        OmegaGridToModel();
        o->CalcPannelli(false);
        ApplyLayoutEdits(false);
        notifyFrame(OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
        FillOmegaGrid(-1);
        o->m_moduloSelezionato = -1;
        o->m_pareteSelezionata = -1;
        return;
    }
    const int m = o->m_moduloScelto;
    if (m >= 0 && m < o->m_moduli.size())
        if (infoPareteSezione *w = o->m_moduli[m].Parete(shownWall()))
            qv::SortOmega(*w);
    OmegaGridToModel();
    sendHint(HintRecompute);
}

// Adjusts the doors that touch a vertical profile moved by dx and tells whether there were any. It
// must run while the profile still has its old position, because the panels are matched against
// that position exactly.
bool CProduzioneInfoView::moveDoors(int module, int wall, int index, double dx)
{
    COffer *o = offer();
    infoOmega *P = profile(module, wall, index);
    if (!o || !P || P->orizzontale || dx == 0)
        return false;
    infoPannelliSezione &M = o->m_moduli[module];
    const infoPareteSezione &w = M.pareti.at(wall);
    bool moved = false;
    for (const svilPann &panel : w.pannelli) {
        if (BEMPTY(panel))
            continue;
        // The panels meet the profile with their gross sizes.
        const bool right = POSX(panel) == P->posXOmega;
        const bool left = POSX(panel) + LUCEX(panel) == P->posXOmega;
        if (!right && !left)
            continue;
        CBaseSect *s = o->FindSezioneAtPosition(panel, M, true);
        // A door panel: marked as one, or the section's door in its place.
        const bool door = BDOOR(panel) > 0
            || (s && s->m_dLargPorta > 0 && std::fabs(s->m_dLargPorta - LUCEX(panel)) < 0.5);
        // A panel with no section has no door data to change. A door is also recognised by its
        // width, when it lies within 0.5 of the section's door width.
        if (!s || !door)
            continue;
        // The far edge of the door stays put. For a profile at 800 moved by 50, a door from 800 to
        // 1400 shrinks to 550 and starts at 850, while one from 200 to 800 grows to 650 and still
        // starts at 200.
        if (right) {
            s->m_dLargPorta -= dx;
            s->m_nInizioPorta = qint32(POSX(panel) + dx);
        } else {
            s->m_dLargPorta += dx;
            s->m_nInizioPorta = qint32(POSX(panel));
        }
        // The door's size and start are now set by hand, so the automatic mark comes off.
        s->m_bPortaAuto = 0;
        moved = true;
    }
    return moved;
}

// Carries one edited row into the model. The new values are compared with the old ones still in
// the profile, then neighbours, other walls, reinforcement and doors are moved, and the profile
// itself is written last. Panels are then recomputed at once or left to OnRecomputeAndRedraw.
void CProduzioneInfoView::OnOmegaCellEdited(int row)
{
    COffer *o = offer();
    CMyGridWnd &g = *m_omegaGrid;
    if (!o || !g.m_editPending)
        return;
    m_omegaGridEdited = true;
    m_structureChanged = false;
    g.m_editPending = false;
    if (row < 1 || row > g.rowCountN())
        return;
    UpdateData(true);
    const int module = int(g.cellNumber(row, kModule)), wall = int(g.cellNumber(row, kWallIndex)),
              index = int(g.cellNumber(row, kIndex));
    infoOmega *P = profile(module, wall, index);
    if (!P)
        return;
    const double nx = g.cellNumber(row, kX), ny = g.cellNumber(row, kY), nl = g.cellNumber(row, kLen);
    const bool nDiv = g.cellChecked(row, kDiv);
    double dx = nx - P->posXOmega, dy = ny - P->posYOmega;
    // A change of length alone does not count as a change here; it does only when neighbours move
    // along with it, below. Otherwise the edit ends in OnRecomputeAndRedraw.
    bool changed = !(dx == 0 && dy == 0 && nDiv == P->soloDivisione);
    // Kept so that calls made below cannot lower the mark: at the end it is raised if it was
    // raised before or has been raised meanwhile.
    const bool structureEdited = o->m_bStrutturaModificata;
    infoPareteSezione &list = o->m_moduli[module].pareti[wall];
    // A profile that only divides has no width, so nothing beyond it has to be set off.
    const double after = P->soloDivisione ? 0.0 : omegaWidth(module);
    o->m_moduloScelto = module;
    // The length changes along the profile's own direction: a horizontal one going from 600 to 650
    // passes 50 in x and 0 in y, a vertical one the reverse.
    if (dx == 0 && dy == 0) {
        double dl = nl - P->lunghezza;
        double a = 0, b = dl;
        if (P->orizzontale) {
            a = dl;
            b = 0;
        }
        if (m_moveAdjacent && dl != 0) {
            qv::prodlayout::AdjustNeighbours(list, index, a, b, true, after);
            changed = true;
        }
        list[index].lunghezza = nl;
    } else if (m_moveAdjacent) {
        const infoPannelliSezione &M = o->m_moduli.at(module);
        qv::prodlayout::WallSizes sizes;
        sizes.W = o->GetNetBaseAt(99);
        sizes.L = M.lunghezza;
        // A module without a height would give a negative value, replaced just below by the unit's
        // net height, or by -1 for an upper module.
        sizes.H = (M.altezza > 0 ? M.altezza : 0) - 2 * o->GetProfileOffset();
        if (sizes.H <= 0)
            sizes.H = moduleUpper(*o, M) ? -1 : o->GetNetAltezzaAt(99);
        // Called for profiles moved on other walls, so that their doors follow as well. A moved
        // door raises m_structureChanged, which later has the CAD objects rebuilt.
        const auto hook = [&](int w, int i, double d) {
            const bool door = moveDoors(module, w, i, d);
            if (door)
                m_structureChanged = true;
            return door;
        };
        qv::prodlayout::MoveOtherWalls(o->m_moduli[module], wall, index, dx, dy, sizes, omegaWidth(module), hook);
        qv::prodlayout::AdjustNeighbours(list, index, dx, dy, false, after);
    }
    // A bottom profile carries the base-frame reinforcement under it.
    if (wall == 5 && !P->orizzontale && !P->soloDivisione && dx != 0) {
        const double w = omegaWidth(module);
        for (infoBasamento &b : o->m_moduli[module].basamenti) {
            // The reinforcement is found by its exact place, the middle of the profile: with an
            // offset of 30, a profile at 600 and a width of 40 it must stand at 650. P still holds
            // the old position here. Only the first match moves.
            if (b.rinforzo && b.lato == 1 && b.xRinforzo > -1
                && b.xRinforzo == profileSize(module) + P->posXOmega + w / 2 && P->posYOmega == 0) {
                b.xRinforzo += dx;
                o->m_bStrutturaModificata = true;
                o->CalcInfoBasamento();
                break;
            }
        }
    }
    // The doors beside the edited profile itself; this has to come before its new position is
    // written.
    if (dx != 0 && m_autoRecalc && changed && moveDoors(module, wall, index, dx))
        m_structureChanged = true;
    infoOmega &edited = list[index];
    edited.posXOmega = nx;
    edited.posYOmega = ny;
    edited.soloDivisione = nDiv;
    edited.orizzontale = g.cellChecked(row, kHoriz);
    // The grid shows the model as it now stands (the rows stay where they
    // are: the cell's editor is still closing).
    for (int r = 1; r <= g.rowCountN(); ++r)
        if (const infoOmega *q = profile(int(g.cellNumber(r, kModule)), int(g.cellNumber(r, kWallIndex)),
                                         int(g.cellNumber(r, kIndex)))) {
            // The setters work inside a fill pair, so updating the rows does not count as a
            // further edit.
            g.setNumberCell(r, kX, q->posXOmega);
            g.setNumberCell(r, kY, q->posYOmega);
            g.setNumberCell(r, kLen, q->lunghezza);
        }
    if (changed && m_autoRecalc) {
        o->m_moduloSelezionato = qint16(module + 1);
        if (!m_moveAdjacent)
            o->m_pareteSelezionata = qint16(wall);
        m_saved = false;
        o->m_bOmegaModificati = true;
        o->CalcPannelli(false);
        // The panels have just been computed from these values, so no omega edit is left for a
        // later recalculation to apply.
        m_omegaGridEdited = false;
        sendHint(HintRecompute, true, false);
        notifyFrame(OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
        o->m_moduloSelezionato = -1;
        o->m_pareteSelezionata = -1;
        if (m_structureChanged) {
            o->BuildModuleCadObjects();
            // The grid is refilled once the cell's editor has closed.
            if (shownWall() == 4)
                QMetaObject::invokeMethod(this, [this] { OnApplyDisplay(); }, Qt::QueuedConnection);
        }
    } else {
        OnRecomputeAndRedraw(false);
    }
    o->m_bStrutturaModificata = structureEdited || o->m_bStrutturaModificata;
}

// Selects in the drawing the graphics that belong to the clicked profile, by working out the
// rectangle it covers. The earlier selection is dropped first, even when the row turns out to
// belong to another wall.
void CProduzioneInfoView::OnOmegaCellClicked(int row)
{
    COffer *o = offer();
    CProduzioneDwgBase::CadEngine &e = CProduzioneDwgBase::engine();
    if (!o || !e.drawing || row < 1 || row > m_omegaGrid->rowCountN())
        return;
    e.drawing->selection().Clear();
    const CMyGridWnd &g = *m_omegaGrid;
    const int module = int(g.cellNumber(row, kModule)), wall = int(g.cellNumber(row, kWallIndex));
    if (wall != shownWall() || module < 0 || module >= o->m_moduli.size())
        return;
    const infoPannelliSezione &M = o->m_moduli.at(module);
    const double p = profileSize(module);
    const bool div = g.cellChecked(row, kDiv), horizontal = g.cellChecked(row, kHoriz);
    const double w = div ? 0.0 : omegaWidth(module);
    const double length = g.cellNumber(row, kLen);
    double x = g.cellNumber(row, kX);
    // These walls of an upper module are drawn mirrored along x. With a module length of 2000, a
    // horizontal profile at 300 with length 500 starts at 2000 - 300 - 500 = 1200; a vertical one
    // of width 40 starts at 2000 - 40 - 300 = 1660.
    if (moduleUpper(*o, M) && o->m_bLivelloSuperiore && wall != 0 && wall != 2)
        x = horizontal ? M.lunghezza - x - length : M.lunghezza - w - x;
    const double left = M.posX + p + x, bottom = M.posY + p + g.cellNumber(row, kY);
    // The length runs along x for a horizontal profile and along y for a vertical one, with the
    // width on the other axis. A dividing profile has width 0, so its rectangle shrinks to a line.
    const double right = left + (horizontal ? length : w), top = bottom + (horizontal ? w : length);
    qv::cad::Graphics &graphics = e.drawing->graphics();
    for (int i = 0; i < graphics.Count(); ++i) {
        const qv::cad::GraphicPtr gr = graphics.Item(i);
        const QString layer = gr->Layer();
        if (layer.compare(QStringLiteral("PROFILIOMEGA"), Qt::CaseInsensitive) != 0
            && layer.compare(QStringLiteral("OMEGA"), Qt::CaseInsensitive) != 0)
            continue;
        const qv::cad::Box b = gr->BoundingBox();
        // The graphic must lie wholly inside the rectangle, edges included; one that merely
        // crosses it is not selected.
        if (b.valid && b.minX >= left && b.maxX <= right && b.minY >= bottom && b.maxY <= top)
            gr->Select();
    }
}

void CProduzioneInfoView::SelectProfileRow(int module, int wall, int index)
{
    // A profile without a row leaves the current cell as it was.
    const int r = omegaRowOf(module, wall, index);
    if (r > 0)
        m_omegaGrid->setCurrentCell(r - 1, kX - 1);
}

bool CProduzioneInfoView::SelectPanel(int module, int panel)
{
    COffer *o = offer();
    if (!o)
        return false;
    const infoPareteSezione *w = module >= 0 && module < o->m_moduli.size() && shownWall() < o->m_moduli.at(module).pareti.size()
        ? &o->m_moduli.at(module).pareti.at(shownWall())
        : nullptr;
    // An open end wall is chosen whole, by its code.
    const bool wholeWall = (panel == qv::prodlayout::kFrontWallCode && shownWall() == 0)
                        || (panel == qv::prodlayout::kBackWallCode && shownWall() == 2);
    // A panel of -1 is accepted and chooses the module alone. Other negative numbers pass only as
    // the code of the front wall on wall 0 or of the back wall on wall 2. A refusal also clears
    // the earlier choice.
    if (!w || (panel < -1 && !wholeWall) || panel >= w->pannelli.size()) {
        o->m_moduloScelto = -1;
        o->m_pannelloScelto = -1;
        return false;
    }
    o->m_moduloScelto = module;
    o->m_pannelloScelto = panel;
    return true;
}

// Lays a new profile across the chosen panel. It is first written as a grid row, and
// ApplyOmegaEdit then takes it into the model with the others. It needs a real panel: a module
// alone or a wall chosen whole ends the method.
void CProduzioneInfoView::AddProfile(bool horizontal, bool division)
{
    COffer *o = offer();
    if (!o)
        return;
    o->m_bOmegaModificati = true;
    UpdateData(true);
    const int m = o->m_moduloScelto;
    const int wall = shownWall();
    if (m < 0 || m >= o->m_moduli.size())
        return;
    const infoPareteSezione *w = o->m_moduli.at(m).pareti.size() > wall ? &o->m_moduli.at(m).pareti.at(wall) : nullptr;
    const int p = o->m_pannelloScelto;
    if (!w || p < 0 || p >= w->pannelli.size())
        return;
    const svilPann &panel = w->pannelli.at(p);
    infoOmega profile = qv::prodlayout::ProfileAcrossPanel(POSX(panel), POSY(panel), X(panel), Y(panel), horizontal,
                                                           division, omegaWidth(m));
    CMyGridWnd &g = *m_omegaGrid;
    g.setRowCount(g.rowCount() + 1);
    // The index is one past the last profile of the wall, where the model has no entry yet.
    writeOmegaRow(g.rowCount(), m, wall, int(w->size()), profile, true);
    hideOtherWallRows();
    m_omegaGridEdited = true;
    ApplyOmegaEdit();
    o->m_pareteSelezionata = -1;
    // Raised once more after the apply, so the next full recalculation still treats the omega grid
    // as edited.
    m_omegaGridEdited = true;
    m_saved = false;
}

void CProduzioneInfoView::OnDeleteOmega()
{
    COffer *o = offer();
    CMyGridWnd &g = *m_omegaGrid;
    const int r = g.currentRowN();
    if (!o || r < 1 || r > g.rowCountN())
        return;
    m_omegaGridEdited = true;
    UpdateData(true);
    const int keep = o->m_moduloScelto;
    o->m_pareteSelezionata = qint16(shownWall());
    // The row's module must be read before the row is removed. It is chosen only while the edit is
    // applied, and the user's choice is put back afterwards.
    o->m_moduloScelto = int(g.cellNumber(r, kModule));
    g.removeRow(r - 1);
    if (g.rowCount() > 0)
        g.setCurrentCell(g.rowCount() - 1, kX - 1);
    ApplyOmegaEdit();
    o->m_moduloScelto = keep;
    o->m_pareteSelezionata = -1;
    m_saved = false;
}

// Moves a vertical profile to the place EqualisedX gives for the two panels beside it. Nothing
// happens on the wall picked by latoattacchi, for a horizontal profile, or when a panel is missing
// on either side.
void CProduzioneInfoView::OnEqualisePanels()
{
    COffer *o = offer();
    CMyGridWnd &g = *m_omegaGrid;
    const int r = g.currentRowN();
    if (!o || r < 1 || r > g.rowCountN())
        return;
    const int module = int(g.cellNumber(r, kModule)), wall = int(g.cellNumber(r, kWallIndex)),
              index = int(g.cellNumber(r, kIndex));
    infoOmega *P = profile(module, wall, index);
    const int hinge = o->latoattacchi == 1 ? 1 : 3;
    if (!P || wall == hinge || P->orizzontale)
        return;
    const infoPareteSezione &list = o->m_moduli.at(module).pareti.at(wall);
    const svilPann *left = nullptr, *right = nullptr;
    // The panels beside the profile, by their gross sizes.
    for (const svilPann &panel : list.pannelli) {
        // A panel is a neighbour only if its edge meets the profile's position exactly. The
        // pointers lead into the wall's panel list, so the new position is worked out before
        // ApplyOmegaEdit recomputes the panels.
        if (POSX(panel) + LUCEX(panel) == P->posXOmega)
            left = &panel;
        if (POSX(panel) == P->posXOmega)
            right = &panel;
    }
    if (!left || !right)
        return;
    o->m_moduloScelto = module;
    o->m_pareteSelezionata = qint16(wall);
    const double x = qv::prodlayout::EqualisedX(P->posXOmega, LUCEX(*left), LUCEX(*right));
    // Only the grid gets the new position; ApplyOmegaEdit reads it from there into the model.
    g.setNumberCell(r, kX, x);
    m_omegaGridEdited = true;
    ApplyOmegaEdit();
    o->m_moduloScelto = -1;
    o->m_pareteSelezionata = -1;
    m_saved = false;
}

// Drops the profiles changed by hand and computes the standard ones, then refills the omega grid.
void CProduzioneInfoView::OnStandardOmega()
{
    COffer *o = offer();
    if (!o)
        return;
    WaitCursor wait;
    o->m_bOmegaModificati = false;
    o->ClearHandEdits();
    o->CalcPannelli(true);
    o->CalcLunghezzaMacchina();
    o->UpdateIspezioniGiunzioni();
    FillOmegaGrid(-1);
    // Raised on purpose, although the grid was just filled: it makes SectionGridToModel take the
    // path through OnRecomputeAndRedraw. It is lowered again right after.
    m_omegaGridEdited = true;
    // The sections' sizes with the new profiles, the grid kept as it is.
    SectionGridToModel(true, true);
    m_omegaGridEdited = false;
    sendHint(HintRecompute);
    m_saved = false;
}

// ---- base-frame grid ----------------------------------------------------------------------

void CProduzioneInfoView::FillBaseFrameGrid()
{
    COffer *o = offer();
    CMyGridWnd &g = *m_baseFrameGrid;
    g.beginFill();
    g.setColumnCount(7);
    g.setNumberColumns({2, 3, 4});
    g.setHorizontalHeaderLabels({uiText(43040, QStringLiteral("Modulo")), QStringLiteral("Pos X"),
                                 QStringLiteral("Pos Y"), uiText(43080, QStringLiteral("Lunghezza")),
                                 uiText(43060, QStringLiteral("Orizzontale")), QString(), QString()});
    const int widths[7] = {70, 50, 50, 80, 60, 0, 0};
    for (int c = 0; c < 7; ++c) {
        g.setColumnWidth(c, scaled(widths[c]));
        g.setColumnHidden(c, widths[c] == 0);
    }
    widenToHeadings(g);
    g.setRowCount(0);
    // Keeps the element's number in its module together with the values, so the rows can be sorted
    // for reading and still lead back to the right element.
    struct Row {
        int module, element;
        double x, y, length;
        bool vertical;
    };
    QList<Row> rows;
    if (o)
        for (int m = 0; m < o->m_moduli.size(); ++m)
            for (int e = 0; e < o->m_moduli.at(m).basamenti.size(); ++e) {
                const infoBasamento &b = o->m_moduli.at(m).basamenti.at(e);
                // Only reinforcements are listed, so a row's number and its element number differ
                // as soon as the module has other base elements.
                if (b.rinforzo)
                    rows.append({m, e, b.xRinforzo, b.yRinforzo, b.larghezzaTelaio, b.lato == 1});
            }
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        if (a.module != b.module)
            return a.module < b.module;
        if (a.x != b.x)
            return a.x < b.x;
        return a.y < b.y;
    });
    g.setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows.at(i);
        g.setCell(i + 1, 1, QStringLiteral("Sect. %1").arg(r.module + 1));
        g.setNumberCell(i + 1, 2, r.x);
        g.setNumberCell(i + 1, 3, r.y);
        g.setNumberCell(i + 1, 4, r.length);
        // The tick means horizontal, so it is the reverse of lato being 1. BaseFrameGridToModel
        // turns it back the same way.
        g.setCheckCell(i + 1, 5, !r.vertical);
        g.setNumberCell(i + 1, 6, r.module, false);
        g.setNumberCell(i + 1, 7, r.element, false);
    }
    g.endFill();
}

void CProduzioneInfoView::BaseFrameGridToModel()
{
    COffer *o = offer();
    if (!o)
        return;
    CMyGridWnd &g = *m_baseFrameGrid;
    for (int r = 1; r <= g.rowCountN(); ++r) {
        // The two hidden columns give module and element. Rows that no longer fit the model are
        // passed over, and just position, length and direction are written, so the element's other
        // data stay.
        const int m = int(g.cellNumber(r, 6)), e = int(g.cellNumber(r, 7));
        if (m < 0 || m >= o->m_moduli.size() || e < 0 || e >= o->m_moduli.at(m).basamenti.size())
            continue;
        infoBasamento &b = o->m_moduli[m].basamenti[e];
        b.xRinforzo = g.cellNumber(r, 2);
        b.yRinforzo = g.cellNumber(r, 3);
        b.larghezzaTelaio = g.cellNumber(r, 4);
        b.lato = g.cellChecked(r, 5) ? 0 : 1;
    }
    g.m_edited = false;
    o->CalcInfoBasamento();
    sendHint(HintBaseFrameChanged, false);
    m_saved = false;
}

void CProduzioneInfoView::DeleteBaseFrameElement()
{
    COffer *o = offer();
    CMyGridWnd &g = *m_baseFrameGrid;
    const int r = g.currentRowN();
    if (!o || !g.m_edited || r < 1 || r > g.rowCountN())
        return;
    // The address has to be read before the row goes. Removing the element moves those after it
    // down by one, so element 3 becomes 2; the refill at the end renews the numbers held in the
    // other rows.
    const int m = int(g.cellNumber(r, 6)), e = int(g.cellNumber(r, 7));
    g.removeRow(r - 1);
    if (m >= 0 && m < o->m_moduli.size() && e >= 0 && e < o->m_moduli.at(m).basamenti.size())
        o->m_moduli[m].basamenti.removeAt(e);
    if (g.rowCount() > 0)
        g.setCurrentCell(g.rowCount() - 1, 1);
    o->CalcInfoBasamento();
    sendHint(HintBaseFrameChanged, false);
    // The structure counts as changed only while the frame handles the message; then the earlier
    // state returns.
    const bool keep = o->m_bStrutturaModificata;
    o->m_bStrutturaModificata = true;
    notifyFrame(OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
    o->m_bStrutturaModificata = keep;
    FillBaseFrameGrid();
    m_saved = false;
}

// Adds a reinforcement through the middle of the selected rectangle. For the corners 100, 200 and
// 500, 800 a vertical one stands at x 300, y 200 with length 600, a horizontal one at x 100, y 500
// with length 400. The first corner is taken as the lower one, and a rectangle without width or
// height adds nothing.
void CProduzioneInfoView::AddReinforcement(bool vertical)
{
    COffer *o = offer();
    if (!o)
        return;
    const int m = o->m_moduloScelto;
    if (m < 0 || m >= o->m_moduli.size() || o->m_moduli.at(m).basamenti.isEmpty())
        return;
    const double *rc = o->m_rettangoloBasamento;
    const double w = std::fabs(rc[2] - rc[0]), h = std::fabs(rc[3] - rc[1]);
    if (w <= 0 || h <= 0)
        return;
    infoPannelliSezione &M = o->m_moduli[m];
    // A copy and not a reference, because the list it comes from is appended to below. An existing
    // reinforcement is preferred as the pattern; otherwise the first element serves, which is why
    // an empty list ends the method earlier.
    infoBasamento b = M.basamenti.first();
    for (const infoBasamento &e : std::as_const(M.basamenti))
        if (e.rinforzo) {
            b = e;
            break;
        }
    b.rinforzo = true;
    if (vertical) {
        b.larghezzaTelaio = h;
        b.yRinforzo = rc[1];
        b.xRinforzo = rc[0] + w / 2;
        b.lato = 1;
    } else {
        b.larghezzaTelaio = w;
        b.xRinforzo = rc[0];
        b.yRinforzo = rc[1] + h / 2;
        b.lato = 0;
    }
    // Texts and values belong to the element that was copied and must not pass to the new one.
    for (QString &t : b.testi)
        t.clear();
    b.posLamierato = -1;
    b.nTelaio = 1;
    b.valori.clear();
    M.basamenti.append(b);
    // The new element is at the end of the module's list, but the refill sorts it into its place
    // by position.
    FillBaseFrameGrid();
    o->CalcInfoBasamento();
    sendHint(HintBaseFrameChanged, false);
    const bool keep = o->m_bStrutturaModificata;
    o->m_bStrutturaModificata = true;
    notifyFrame(OWNMSG_WINDOWS_PRODUCTIONCHANGED, 1);
    o->m_bStrutturaModificata = keep;
    m_saved = false;
}
