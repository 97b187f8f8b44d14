#include "app/UnitView.h"

#include "app/CTAApp.h"
#include "app/MainFrame.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/Picture.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kToolTipBuffer = 80; // characters of the tip, terminator included

int hintValue(int index, int type) { return (index << 16) | (type & 0xFFFF); }

// Length of the upper level drawn ahead of the unit (COffer::CalcTopDrawingLength);
// the unit model does not compute it yet, so the drawing starts at the box.
double topDrawingLength(const COffer &) { return 0.0; }

bool refusesUpperTarget(int type) { return type == 8 || type == 15 || type == 22 || type == 23 || type == 31; }

} // namespace

CCTAView::CCTAView(CCTADoc *doc, QWidget *parent) : QAbstractScrollArea(parent), m_pDoc(doc)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_pDoc)
        m_pDoc->AddView(this);
    OnResetView();

    struct Def {
        int id;
        int textId;
        const char *text;
        void (CCTAView::*run)();
    };
    // The command texts come from the interface language; the Italian text
    // stands in while no language is open.
    const auto commandText = [](int textId, const char *fallback) {
        CLanguage &language = InterfaceLanguage();
        const QString t = language.IsOpen() ? language.GetText(textId) : QString();
        return t.trimmed().isEmpty() ? QString::fromUtf8(fallback) : t;
    };
    const Def defs[] = {
        {ID_ELIMINA_SEZIONE, 3100130, "&Elimina sezione", &CCTAView::OnEliminaSezione},
        {ID_FIT_TO_WINDOW, 3100131, "Adatta alla finestra", &CCTAView::OnFitToWindow},
        {ID_MOVE_ON_TOP, 3100132, "Sposta al livello superiore", &CCTAView::OnMoveOnTop},
        {ID_MOVE_BOTTOM, 3100133, "Sposta al livello inferiore", &CCTAView::OnMoveBottom},
    };
    for (const Def &d : defs) {
        auto *action = new QAction(commandText(d.textId, d.text), this);
        action->setData(d.id);
        const auto run = d.run;
        connect(action, &QAction::triggered, this, [this, run] {
            (this->*run)();
            UpdateActions();
        });
        m_actions.append(action);
    }
    auto *bitmap = new QAction(commandText(3100134, "Crea disegno BMP"), this);
    bitmap->setData(int(ID_CREA_DISEGNO_BMP));
    connect(bitmap, &QAction::triggered, this, [this] {
        // A picture that cannot be written says so itself.
        const QString file = CreateUnitBitmap(0);
        if (file.isEmpty())
            return;
        // The status line says where the picture went, as for every document.
        if (auto *frame = qobject_cast<CMainFrame *>(window()))
            frame->DeliverOutputFile(file, true);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    });
    m_actions.append(bitmap);
    // Keys of the view: Delete removes the selected section.
    if (QAction *del = Action(ID_ELIMINA_SEZIONE)) {
        del->setShortcut(QKeySequence(QKeySequence::Delete));
        del->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(del);
    }
    UpdateActions();
}

QMenu *CCTAView::ContextMenu()
{
    if (!m_contextMenu) {
        m_contextMenu = new QMenu(this);
        m_contextMenu->setObjectName(QStringLiteral("unitViewMenu"));
        for (int id : {int(ID_ELIMINA_SEZIONE), int(ID_MOVE_ON_TOP), int(ID_MOVE_BOTTOM)})
            m_contextMenu->addAction(Action(id));
    }
    UpdateActions();
    return m_contextMenu;
}

void CCTAView::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu acts on the section under the pointer: a right click selects it.
    int h = -1;
    const QPoint p = viewport()->mapFrom(this, event->pos());
    if (LocateCurrentSection(p.x(), p.y(), h)) {
        m_nCurrentSection = h;
        viewport()->update();
        emit sectionActivated(h);
    }
    ContextMenu()->popup(event->globalPos());
}

QAction *CCTAView::Action(int command) const
{
    for (QAction *a : m_actions)
        if (a->data().toInt() == command)
            return a;
    return nullptr;
}

void CCTAView::UpdateActions()
{
    // Delete needs a section to act on.
    if (QAction *a = Action(ID_ELIMINA_SEZIONE)) {
        COffer *unit = Unit();
        a->setEnabled(unit && unit->GetNumSezioni() > 0);
    }
    if (QAction *a = Action(ID_MOVE_ON_TOP))
        a->setEnabled(CanMoveOnTop());
    if (QAction *a = Action(ID_MOVE_BOTTOM))
        a->setEnabled(CanMoveBottom());
}

CCTAView::~CCTAView()
{
    if (m_pDoc)
        m_pDoc->RemoveView(this);
}

QObject *CCTAView::FrameTarget() const { return m_frame ? m_frame.data() : qv::mainWindowTarget(); }

COffer *CCTAView::Unit() const { return m_pDoc ? m_pDoc->GetOffer() : nullptr; }

CBaseSect *CCTAView::SectionAt(int index) const
{
    COffer *unit = Unit();
    if (!unit)
        return nullptr;
    const QList<CBaseSect *> &list = unit->Sezioni();
    if (index == -1)
        return list.isEmpty() ? nullptr : list.last();
    return index >= 0 && index < list.size() ? list.at(index) : nullptr;
}

qintptr CCTAView::SendToFrame(int message, quintptr wParam, qintptr lParam)
{
    return qv::SendProgramMessage(FrameTarget(), message, wParam, lParam);
}

void CCTAView::SendHint(int hint, const CHintRecord *record)
{
    if (m_pDoc)
        m_pDoc->UpdateAllViews(nullptr, hint, record);
}

void CCTAView::SetDrawingBox(int height, int top)
{
    m_nBoxHeight = height;
    m_nBoxTop = top;
    viewport()->update();
}

void CCTAView::OnResetView()
{
    m_nBoxHeight = 100;
    m_nBoxLeft = 0;
    m_nBoxTop = 0;
    m_bFitMode = false;
    m_bDrag = false;
    m_nPrevOver = -1;
    m_nSectionOver = -1;
    m_nDragSource = -1;
    m_pPressed = nullptr;
    // A reset unit has nothing selected.
    m_nCurrentSection = -1;
    viewport()->update();
}

void CCTAView::OnFitToWindow()
{
    // On, every paint scales the whole drawing into the window, whatever its
    // size now; pressed again, the drawing returns to its own size.
    m_bFitMode = !m_bFitMode;
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

void CCTAView::OnUpdate(CDocView *, int hint, const CHintRecord *)
{
    if (hint == 1 || hint == 2 || hint == 4)
        viewport()->update();
}

// ---- painting -----------------------------------------------------------------------

QRect CCTAView::FrameRect(const CBaseSect *section) const
{
    const int margin = m_bFitMode ? 3 : 1;
    return section->m_rcPicture.normalized().adjusted(-margin, -margin, margin, margin);
}

void CCTAView::Draw(QPainter &painter, const QSize &client, bool screen)
{
    COffer *unit = Unit();
    if (!unit || m_bBusy)
        return;
    // One look at the master data and the picture folders for the whole paint.
    const qv::SectDbStampScope stamps;
    const qv::PictureFoldersScope folders;
    unit->FindSplitPosition();

    // Drawing box.
    int left = 60;
    int top = 40;
    int height = 200;
    if (unit->Verticale) {
        top = 20;
        height = 180;
    } else if (unit->SERIEMAC == 8) {
        top = 140;
        height = 100;
    }
    const double topLength = topDrawingLength(*unit);
    if (topLength > 0)
        left = int(left + topLength);
    const double f = painter.device() ? painter.device()->logicalDpiY() / 96.0 : 1.0;
    if (f > 0 && std::abs(f - 1.0) > 1e-9) {
        height = int(height * f);
        top = int(top * f);
    }
    m_nBoxLeft = left;
    m_nBoxTop = top;
    m_nBoxHeight = height;

    // The pictures extend to the left of their anchors: measure first, then
    // anchor the drawing so that its left edge stands at the box's left.
    CUnitDrawing::Options measure;
    measure.measureOnly = true;
    const QRect probe(left, top, 1, height);
    const UnitDrawFigures size = CUnitDrawing::DrawUnit(*unit, nullptr, probe, measure);
    const int anchor = unit->SERIEMAC == 8 ? left + std::max(0, left - size.leftmost) : left + (left - size.leftmost);
    // Sections stacked over the split position rise above the box: the box
    // moves down so that the stack stays in sight.
    if (size.height > height) {
        top += size.height - height;
        m_nBoxTop = top;
    }
    // The pictures as measured, moved to the anchor: sections on the upper
    // level stand above the box and may reach past the lower row's length.
    QRect extent;
    // Pieces a section lays beside its picture (a fan's outlet damper and
    // joint) count as well, so the view scrolls to them.
    for (CBaseSect *s : unit->Sezioni()) {
        const QRect rc = s ? CUnitDrawing::DrawnExtent(*s) : QRect();
        if (rc.width() > 0 && rc.height() > 0)
            extent = extent.united(rc);
    }
    extent.translate(anchor - left, top - probe.top());
    // Room above the highest picture for its status mark.
    const int headroom = 24;
    if (extent.isValid() && extent.top() < headroom) {
        top += headroom - extent.top();
        m_nBoxTop = top;
    }
    int total = left + size.width + 10;
    // A row drawn leftwards ends at its anchor, with the start element the
    // first section stands beside there.
    if (unit->SERIEMAC != 8)
        total = std::max(total, anchor + 10);
    if (extent.isValid())
        total = std::max(total, extent.right() + 11);
    // An exchanger's dampers on its end walls may reach past its picture.
    total = std::max(total, CUnitDrawing::DrawnRight(*unit, 0) + (anchor - left) + 11);
    m_nTotalWidth = total;

    // Below the band: the status marks (16 pixels), the section numbers and,
    // for a priced unit, the dimension lines with their labels.
    int bottom = top + height;
    if (extent.isValid())
        bottom = std::max(bottom, extent.bottom() + 1);
    m_nTotalHeight = bottom + 50;

    double scale = 1.0;
    QPointF offset;
    int scroll = 0;
    if (screen) {
        if (m_bFitMode && total > 0) {
            // One scale for both directions: the whole drawing inside the
            // window, centred in the direction that has room to spare.
            scale = std::min(double(client.width()) / total, double(client.height()) / m_nTotalHeight);
            offset = QPointF((client.width() - total * scale) / 2.0, (client.height() - m_nTotalHeight * scale) / 2.0);
            horizontalScrollBar()->setRange(0, 0);
            m_lastScrollWidth = 0;
        } else {
            // A drawing taller than the window (two levels over a low view) is
            // drawn smaller, both directions alike, and scrolls sideways.
            if (client.height() > 0 && m_nTotalHeight > client.height())
                scale = double(client.height()) / m_nTotalHeight;
            const int width = int(std::ceil(total * scale));
            if (client.width() < width) {
                horizontalScrollBar()->setPageStep(client.width());
                horizontalScrollBar()->setRange(0, width - client.width());
                m_lastScrollWidth = width;
            } else {
                horizontalScrollBar()->setRange(0, 0);
                m_lastScrollWidth = 0;
            }
        }
        scroll = horizontalScrollBar()->value();
    }
    m_fitScale = scale;
    m_fitOffset = offset - QPointF(scroll, 0);

    painter.fillRect(QRect(QPoint(0, 0), client), Qt::white);
    painter.save();
    // Screen = offset - scroll + scale x drawing.
    painter.translate(m_fitOffset);
    painter.scale(scale, scale);

    CUnitDrawing::Options opts;
    opts.statusPictures = true;
    m_figures = CUnitDrawing::DrawUnit(*unit, &painter, QRect(anchor, top, 1, height), opts);
    m_nRowHeight = std::abs(m_figures.height);

    // Selection frame, or the target of a drag.
    if (!m_bDrag) {
        if (m_nCurrentSection != -1) {
            if (CBaseSect *s = SectionAt(m_nCurrentSection)) {
                painter.setPen(QPen(QColor(255, 0, 0), 1));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(FrameRect(s));
            }
        }
    } else if (m_nSectionOver != m_nDragSource) {
        CBaseSect *s = SectionAt(m_nSectionOver);
        if (s && (s->m_bSpostabile || m_nSectionOver <= 0)) {
            painter.setPen(QPen(QColor(0, 0, 255), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(FrameRect(s));
        }
    }
    painter.restore();
}

void CCTAView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    Draw(painter, viewport()->size(), true);
}

QImage CCTAView::RenderImage(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Draw(painter, size, false);
    return image;
}

// ---- hit test, tool tip ------------------------------------------------------------------

CBaseSect *CCTAView::LocateCurrentSection(int x, int y, int &index) const
{
    COffer *unit = Unit();
    if (!unit)
        return nullptr;
    // The paint placed the drawing at an offset (the fit's centring, the
    // scroll) and a scale; undo both for the pointer.
    const double scale = m_fitScale > 0 ? m_fitScale : 1.0;
    const double px = (x - m_fitOffset.x()) / scale;
    const double py = (y - m_fitOffset.y()) / scale;
    const QList<CBaseSect *> &list = unit->Sezioni();
    for (int i = 0; i < list.size(); ++i) {
        CBaseSect *s = list.at(i);
        QRect &rc = s->m_rcPicture;
        if (rc.right() < rc.left())
            rc = rc.normalized();
        if (rc.contains(int(px), int(py)) && s->m_bSelezionabile) {
            index = i;
            return s;
        }
    }
    return nullptr;
}

QString CCTAView::ToolTipFor(CBaseSect *section)
{
    if (!section)
        return QString();
    QString text;
    section->GetTooltipText(text);
    return text.left(kToolTipBuffer - 1);
}

bool CCTAView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        int index = -1;
        CBaseSect *s = m_bDrag ? nullptr : LocateCurrentSection(help->pos().x(), help->pos().y(), index);
        const QString text = ToolTipFor(s);
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, viewport());
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// ---- mouse -------------------------------------------------------------------------

void CCTAView::wheelEvent(QWheelEvent *event)
{
    // The wheel does not scroll this view.
    event->accept();
}

void CCTAView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_nDragSource = -1;
    int index = -1;
    const QPoint p = event->position().toPoint();
    m_pressPos = p;
    m_pPressed = LocateCurrentSection(p.x(), p.y(), index);
    if (m_pPressed && m_pPressed->m_bSpostabile) {
        m_nPrevOver = -1;
        m_nSectionOver = index;
        m_nDragSource = index;
        m_bDrag = true;
    }
}

void CCTAView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (!m_bDrag)
        return;
    int index = m_nSectionOver;
    CBaseSect *hit = LocateCurrentSection(p.x(), p.y(), index);
    m_nSectionOver = index;
    if (m_nSectionOver != m_nPrevOver) {
        m_nPrevOver = m_nSectionOver;
        viewport()->update();
    }
    viewport()->setCursor(hit ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
}

void CCTAView::EndDrag()
{
    m_bDrag = false;
    m_nPrevOver = -1;
    viewport()->unsetCursor();
}

void CCTAView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    COffer *unit = Unit();
    if (!unit) {
        EndDrag();
        return;
    }
    const QPoint p = event->position().toPoint();
    int h = -1;
    CBaseSect *target = LocateCurrentSection(p.x(), p.y(), h);
    CBaseSect *current = SectionAt(m_nCurrentSection);

    const bool refused = target && current && target->m_bSopra && refusesUpperTarget(current->m_nTipo)
                         && m_bDrag && h != m_nDragSource;
    if (!target || refused) {
        // No valid target: the drop opens the target's page, the selection clears.
        const bool dragging = m_bDrag;
        EndDrag();
        if (dragging && h != -1)
            SendToFrame(OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(h), 0);
        m_nCurrentSection = -1;
        viewport()->update();
        // Nothing moved: the figures are refreshed, the offer is unchanged.
        SendToFrame(OWNMSG_WINDOWS_RECALCUNIT, 0, RECALCUNIT_FIGURES_ONLY);
        return;
    }

    // A unit built from a series template keeps its inner sections in place.
    if (unit->m_bTemplateBuilt && m_bDrag) {
        int lastLower = -1;
        const QList<CBaseSect *> &list = unit->Sezioni();
        for (int i = 0; i < list.size(); ++i)
            if (!list.at(i)->m_bSopra)
                lastLower = i;
        if (h > 0 && h < lastLower) {
            EndDrag();
            SendToFrame(OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(h), 0);
            m_nCurrentSection = -1;
            viewport()->update();
            SendToFrame(OWNMSG_WINDOWS_RECALCUNIT, 0, RECALCUNIT_FIGURES_ONLY);
            return;
        }
    }

    m_nCurrentSection = h;
    int g = -1;
    if (m_bDrag && h != m_nDragSource) {
        const bool saved = COffer::s_viewUpdates;
        COffer::s_viewUpdates = false;
        CBaseSect *moved = SectionAt(m_nDragSource);
        double drop = 0;
        bool branch0 = false;
        if (moved) {
            drop = moved->GetPerditaCarico(0);
            branch0 = unit->GetBranchValue(5, moved->m_nPosizione) != 0;
            g = moved->m_nTipo;
        }
        // The frame moves the section (and its page); without a frame that
        // answers, the view moves it in the unit itself.
        if (SendToFrame(OWNMSG_WINDOWS_MOVESECTION, quintptr(h), m_nDragSource) == 0)
            MoveSection(*unit, h, m_nDragSource);
        unit->ResetPrice();
        SendToFrame(OWNMSG_WINDOWS_UNITCHANGED);
        COffer::s_viewUpdates = saved;
        if (saved && moved && m_pDoc) {
            if (moved->m_nTipo == 21) {
                const bool branch1 = unit->GetBranchValue(5, moved->m_nPosizione) != 0;
                if (drop > 0 || branch1 != branch0)
                    m_pDoc->UpdateFanViews(branch1 ? 1 : 0, 0, 1);
            }
            // Other sections with a pressure drop refresh the fans only for
            // units with a special fan, which the unit model does not report yet.
        }
    }
    EndDrag();
    viewport()->update();
    if (g >= 0) {
        CHintObj hint;
        hint.value = hintValue(h, g);
        SendHint(HintSectionMoved, &hint);
    }
    UpdateActions();
    // The selected section's page opens.
    SendToFrame(OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(h), 0);
    emit sectionActivated(h);
}

void CCTAView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    int h = -1;
    if (LocateCurrentSection(p.x(), p.y(), h)) {
        m_nCurrentSection = h;
        viewport()->update();
        SendToFrame(OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(h), 0);
        emit sectionActivated(h);
    }
}

bool CCTAView::MoveSection(COffer &unit, int to, int from)
{
    QList<CBaseSect *> list = unit.Sezioni();
    if (from < 0 || from >= list.size() || to < 0 || to >= list.size())
        return false;
    if (from == to)
        return true;
    // Rebuild the unit's list in the new order through its own operations.
    CBaseSect *moving = list.takeAt(from);
    list.insert(to, moving);
    for (int i = 0; i < list.size(); ++i)
        unit.ReplaceSezione(i, list.at(i));
    return true;
}

// ---- program messages -------------------------------------------------------------------

bool CCTAView::event(QEvent *event)
{
    if (qv::ProgramMessageEvent::isProgramMessage(event)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(event);
        switch (m->message()) {
        case OWNMSG_WINDOWS_RESETUNITVIEW:
            OnResetView();
            m->setResult(1);
            return true;
        case OWNMSG_WINDOWS_UNITVIEWINFO:
            SaveTemplatePicture();
            m->setResult(1);
            return true;
        default:
            break;
        }
    }
    return QAbstractScrollArea::event(event);
}

// ---- commands ----------------------------------------------------------------------

void CCTAView::OnEliminaSezione()
{
    COffer *unit = Unit();
    const int i = m_nCurrentSection;
    CBaseSect *s = unit ? SectionAt(i) : nullptr;
    if (!unit || i == -1 || !s)
        return; // nothing selected: nothing to delete
    const int r = unit->PosRipresa;
    const int mark = s->m_bRipresa;
    const int type = s->m_nTipo;
    const double drop = s->GetPerditaCarico(0);
    const bool branch = unit->GetBranchValue(5, s->m_nPosizione) != 0;

    if (SendToFrame(OWNMSG_WINDOWS_DELETESECTION, quintptr(i), i == r ? 1 : 0) == 0) {
        unit->DeleteSezione(i);
        unit->UpdateAfterSezioneRemoved(i, true);
    }
    SendHint(7);
    unit->UpdateIspezioniGiunzioni();
    SendToFrame(OWNMSG_WINDOWS_CHECKSECTIONS);

    const bool saved = COffer::s_viewUpdates;
    COffer::s_viewUpdates = false;
    SendToFrame(OWNMSG_WINDOWS_UNITCHANGED);
    SendHint(i < r ? 25 : 26);
    COffer::s_viewUpdates = saved;
    if (saved && int(drop) > 0) {
        unit->UpdateViews(branch, 0, 1);
        if (type == 8 && mark == quint8(-2))
            unit->UpdateViews(!branch, 0, 1);
    }
    m_nCurrentSection = -1;
    if (i == r)
        COffer::ClearSezioniTop(*unit);
    SendToFrame(OWNMSG_WINDOWS_RECALCUNIT);
    viewport()->update();
}

void CCTAView::MoveLevelNeighbours(bool toTop)
{
    COffer *unit = Unit();
    CBaseSect *s = SectionAt(m_nCurrentSection);
    if (!unit || !s)
        return;
    if (s->m_nTipo == 21) {
        const int i = unit->Sezioni().indexOf(s);
        CBaseSect *next = SectionAt(i + 1);
        if (next && next->m_nTipo == 25)
            next = SectionAt(i + 2);
        if (next && next->m_nTipo == 24)
            next->SetFlowSide(toTop);
    }
    if (unit->OTTIMIZZAHRIPRESA && COffer::IsCoilSection(s, false))
        unit->CalcAltezzeRipresa(s);
}

bool CCTAView::CanMoveBottom() const
{
    CBaseSect *s = m_nCurrentSection == -1 ? nullptr : SectionAt(m_nCurrentSection);
    return s && s->m_bSopra;
}

bool CCTAView::CanMoveOnTop() const
{
    COffer *unit = Unit();
    if (!unit || m_nCurrentSection == -1)
        return false;
    CBaseSect *s = SectionAt(m_nCurrentSection);
    if (!s || s->m_bSopra || m_nCurrentSection == unit->PosRipresa || unit->Verticale)
        return false;
    // A return branch that starts with a mixing box takes sections on top
    // only in side-by-side units that allow it.
    CBaseSect *first = SectionAt(0);
    if (unit->PosRipresa != -1 && first && first->m_nTipo == 8)
        return GetOptionValue(QStringLiteral("CAMERA3MOVEONTOP")) == 1 && unit->FIANCO;
    return !refusesUpperTarget(s->m_nTipo);
}

void CCTAView::OnMoveOnTop()
{
    COffer *unit = Unit();
    CBaseSect *s = SectionAt(m_nCurrentSection);
    if (!unit || !s || !CanMoveOnTop())
        return;
    s->SetFlowSide(true);
    unit->m_bLivelloSuperiore = true;
    const int p = m_nCurrentSection;
    const int r = unit->PosRipresa;
    MoveLevelNeighbours(true);
    unit->RenumSection(false);
    unit->UpdateIspezioniGiunzioni();
    const bool saved = COffer::s_viewUpdates;
    COffer::s_viewUpdates = false;
    SendToFrame(OWNMSG_WINDOWS_CHECKSECTIONS);
    SendToFrame(OWNMSG_WINDOWS_UNITCHANGED);
    COffer::s_viewUpdates = saved;
    SendHint(p < r ? 25 : 26);
    SendToFrame(OWNMSG_WINDOWS_RECALCUNIT);
    m_nCurrentSection = -1;
    viewport()->update();
}

void CCTAView::OnMoveBottom()
{
    COffer *unit = Unit();
    CBaseSect *s = SectionAt(m_nCurrentSection);
    if (!unit || !s || !CanMoveBottom())
        return;
    s->SetFlowSide(false);
    const int p = m_nCurrentSection;
    const int r = unit->PosRipresa;
    MoveLevelNeighbours(false);
    unit->RenumSection(false);
    unit->UpdateIspezioniGiunzioni();
    const bool saved = COffer::s_viewUpdates;
    COffer::s_viewUpdates = false;
    SendToFrame(OWNMSG_WINDOWS_CHECKSECTIONS);
    SendToFrame(OWNMSG_WINDOWS_UNITCHANGED);
    COffer::s_viewUpdates = saved;
    SendHint(p > r ? 26 : 25);
    SendToFrame(OWNMSG_WINDOWS_RECALCUNIT);
    m_nCurrentSection = -1;
    viewport()->update();
}

// ---- picture files -----------------------------------------------------------------

QString CCTAView::WriteDrawing(const QString &path, int width, int height, const QRect &band)
{
    COffer *unit = Unit();
    if (path.isEmpty() || !unit)
        return QString();
    if (width <= 0 || height <= 0)
        return QString();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        AfxMessageBox(UserText(3430135, QStringLiteral("Unable to create bitmap")));
        return QString();
    }
    image.fill(Qt::white);
    m_bBusy = true;
    {
        QPainter painter(&image);
        CUnitDrawing::DrawUnit(*unit, &painter, band, CUnitDrawing::Options());
    }
    m_bBusy = false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return SaveBitmapFile(image, path) ? path : QString();
}

QString CCTAView::CreateUnitBitmap(int kind)
{
    COffer *unit = Unit();
    if (!unit || kind < 0 || kind > 2)
        return QString();
    QString folder;
    QString name;
    if (kind == 2) {
        CCTAApp *app = AfxGetApp();
        folder = app ? app->tempFolder() : QString();
        if (folder.isEmpty())
            return QString();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        name = QString::asprintf("dis%d.bmp", unit->IDOfferRighe);
    } else {
        folder = qv::folderSetting(QStringLiteral("BMPPrintPath"), QStringLiteral(".\\BMPPRINT\\"));
        name = kind == 0 ? QString::asprintf("DIS%d-%d-%d.bmp", int(unit->ANNO), int(unit->PROGR), unit->IDOfferRighe)
                         : QString::asprintf("disegno%d.bmp", unit->IDOfferRighe);
    }
    const QString path = qv::fileInFolder(folder, name);
    if (path.isEmpty())
        return QString();
    if (kind == 1 && QFile::exists(path))
        return path; // the printout reuses its picture

    // Size: the drawing at the height of the view's box, with room around it.
    int overhang = 0;
    for (CBaseSect *s : unit->Sezioni())
        overhang = std::max(overhang, int(s->m_dOffsetPicture));
    const int drawnHeight = m_nBoxHeight > 0 ? m_nBoxHeight : 200;
    CUnitDrawing::Options measure;
    measure.measureOnly = true;
    const UnitDrawFigures fig = CUnitDrawing::DrawUnit(*unit, nullptr, QRect(0, overhang, 1, drawnHeight), measure);
    int height = overhang + drawnHeight + 30;
    if (unit->m_bLivelloSuperiore && (unit->PosRipresa == -1 || unit->IsRipresaSeparate()))
        height = 2 * drawnHeight + 33;
    int x0 = 40;
    const double topLength = topDrawingLength(*unit);
    if (topLength > 0)
        x0 = int(topLength + 40);
    // The pictures end at their anchor: anchor the drawing so that its left
    // edge stands at x0; pieces laid beyond the last picture widen the file.
    const int anchor = unit->SERIEMAC == 8 ? x0 : x0 - fig.leftmost;
    const int right = unit->SERIEMAC == 8 ? x0 + fig.width : std::max(x0 + fig.width, anchor);
    const int width = std::max(right, CUnitDrawing::DrawnRight(*unit, 0) + anchor) + 20;
    return WriteDrawing(path, width, height, QRect(anchor, overhang, 1, drawnHeight));
}

QString CCTAView::SaveTemplatePicture()
{
    COffer *unit = Unit();
    if (!unit)
        return QString();
    const QString folder =
        qv::folderSetting(QStringLiteral("TemplatePath"), QStringLiteral(".\\Archivi\\")) + QStringLiteral("Template/");
    const QString path = qv::fileInFolder(folder, QString::asprintf("Template%d.emf", unit->IDOfferRighe));
    if (path.isEmpty())
        return QString();
    QFile::remove(path);
    const int drawnHeight = m_nBoxHeight > 0 ? m_nBoxHeight : 200;
    CUnitDrawing::Options measure;
    measure.measureOnly = true;
    const UnitDrawFigures fig = CUnitDrawing::DrawUnit(*unit, nullptr, QRect(0, 0, 1, drawnHeight), measure);
    const double topLength = topDrawingLength(*unit);
    const int x0 = topLength > 0 ? int(topLength + 20) : 20;
    const int height = drawnHeight + 33;
    const int top = unit->Verticale ? 8 : 11;
    const int anchor = unit->SERIEMAC == 8 ? x0 : x0 - fig.leftmost;
    const int right = unit->SERIEMAC == 8 ? x0 + fig.width : std::max(x0 + fig.width, anchor);
    const int width = std::max(right, CUnitDrawing::DrawnRight(*unit, 0) + anchor) + 20;
    return WriteDrawing(path, width, height, QRect(anchor, top, 1, drawnHeight));
}
