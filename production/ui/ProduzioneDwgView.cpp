/*
 * Shows a unit's production drawing, held by the CAD engine, and turns mouse, menu and document
 * hints into camera moves, selections and further hints. OnRegenerate must first set the engine's
 * graphics, which the redraw paths test for; then RedrawProduction fills the drawing,
 * FitTitleBlock adds to it and ResetView fits the camera, and painting only renders the result.
 * Work that can throw in the middle of a redraw runs inside guarded, which puts the earlier
 * drawing back. The scroll bars and the camera follow each other, so code that moves the bars
 * itself raises m_blockScroll to avoid a second pan. Clicks, the context menu and the selection
 * mark work only in structure mode, where HitAt can find a part.
 */
#include "production/ui/ProduzioneDwgView.h"

#include "cad/Render.h"
#include "core/DbFailure.h"
#include "core/Language.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "production/PanelMachinings.h"
#include "production/ProduzioneLayout.h"
#include "platform/MessageBox.h"
#include "sections/framework/BaseSect.h"
#include "platform/ProgramMessages.h"
#include "platform/ui/PrintModule.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPrinter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <tuple>
#include <cmath>

using qv::cad::CadError;
using qv::cad::GraphicPtr;

namespace {

// Bound to a scope so that the cursor also comes back when an exception leaves it. Qt stacks
// override cursors, so nested instances are fine as long as each one restores once.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The zoom step of one wheel notch.
constexpr double kWheelStep = 1.0 / 0.75;

} // namespace

// The document may be null: the view then has no unit and is not registered anywhere. With a
// document it registers itself here, and the destructor must undo that.
CProduzioneDwgView::CProduzioneDwgView(CCTADoc *doc, QWidget *parent)
    : QAbstractScrollArea(parent), CProduzioneDwgBase(doc ? doc->GetOffer() : nullptr), m_doc(doc)
{
    setObjectName(QStringLiteral("productionDrawingView"));
    setProperty("paneId", kPaneId);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    // Qt no longer clears the viewport before a paint event, so paintEvent has to cover the whole
    // area itself; OnEraseBkgnd does that first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
    if (m_doc)
        m_doc->AddView(this);
    m_structureAction = new QAction(UserText(3484011, QStringLiteral("Disegno per moduli")), this);
    m_structureAction->setObjectName(QStringLiteral("structureModeAction"));
    m_structureAction->setCheckable(true);
    // toggled also fires for changes made in code, so a state equal to the current mode is ignored
    // and the drawing is not rebuilt twice.
    connect(m_structureAction, &QAction::toggled, this, [this](bool on) {
        if (on != m_structureMode)
            SetStructureMode(on);
    });
    m_allViewsAction = new QAction(UserText(3484012, QStringLiteral("Tutte le viste")), this);
    m_allViewsAction->setObjectName(QStringLiteral("allViewsAction"));
    connect(m_allViewsAction, &QAction::triggered, this, [this] { OnAllViews(); });
}

CProduzioneDwgView::~CProduzioneDwgView()
{
    // Leave the document first, so that it cannot send a hint to a view that is being destroyed.
    if (m_doc)
        m_doc->RemoveView(this);
    // The camera view is taken out of the drawing before the handle is dropped; the handle is
    // dropped even when the drawing is already gone.
    CadEngine &e = engine();
    if (e.cadView && e.drawing)
        e.drawing->RemoveView(e.cadView);
    e.cadView.reset();
}

// Moves the view into the frame and leaves it hidden at a provisional 300 by 300 size; whoever
// owns the layout must size and show it.
bool CProduzioneDwgView::Create(QWidget *frame)
{
    setParent(frame);
    setWindowTitle(QString());
    setGeometry(0, 0, 300, 300);
    hide();
    return true;
}

// ---- messages and errors ------------------------------------------------------

void CProduzioneDwgView::showMessage(const QString &text)
{
    // A set onMessage replaces the base class's display of the text; it does not add to it.
    if (onMessage)
        onMessage(text);
    else
        CProduzioneDwgBase::showMessage(text);
}

// Runs the work and returns true, or undoes its effect on the drawing, shows the error and returns
// false. The copies are made before every call, even one that succeeds, so the cost grows with the
// drawing. Only CadError and std::exception are handled; anything else passes through without a
// restore.
bool CProduzioneDwgView::guarded(const std::function<void()> &work)
{
    // What the drawing holds now, to put back when the work fails half way.
    QList<GraphicPtr> before;
    // Kept by name, not by pointer, and looked up again on restore: a layer that has gone by then
    // is skipped, and one the work added keeps its state.
    QList<QPair<QString, bool>> layers;
    CadEngine &e = engine();
    if (e.graphics)
        for (const GraphicPtr &g : e.graphics->list())
            before.append(g->Duplicate());
    if (e.drawing)
        for (int i = 0; i < e.drawing->layers().Count(); ++i)
            if (const qv::cad::LayerPtr l = e.drawing->layers().Item(i))
                layers.append({l->Name(), l->IsOff()});
    // toggleLayerAndRedraw changes the origin and the view kind for its second pass; without these
    // copies a failure in that pass would leave every later redraw shifted and of the wrong kind.
    const double zoom = m_zoomFactor;
    const int origin = m_verticalOrigin;
    const int kind = m_viewKind;
    QString failure;
    try {
        work();
        return true;
    } catch (const CadError &err) {
        failure = err.text();
    } catch (const std::exception &err) {
        failure = QString::fromLocal8Bit(err.what());
    }
    if (e.graphics) {
        e.graphics->Clear();
        for (const GraphicPtr &g : std::as_const(before))
            e.graphics->Append(g);
    }
    if (e.drawing) {
        // The list now holds the duplicates, so a selection made earlier would point at graphics
        // that are no longer in the drawing.
        e.drawing->selection().Clear();
        for (const auto &[name, off] : std::as_const(layers))
            if (const qv::cad::LayerPtr l = e.drawing->layers().Item(name))
                l->SetOff(off);
    }
    m_zoomFactor = zoom;
    m_verticalOrigin = origin;
    m_viewKind = kind;
    viewport()->update();
    // Shown last: a message box lets the view repaint while it is open, and by now the drawing is
    // whole again.
    showMessage(failure);
    return false;
}

// Program messages arrive as Qt events and carry their answer back through setResult; a message
// not listed here goes on to the base class.
bool CProduzioneDwgView::event(QEvent *e)
{
    if (qv::ProgramMessageEvent::isProgramMessage(e)) {
        auto *m = static_cast<qv::ProgramMessageEvent *>(e);
        switch (m->message()) {
        case OWNMSG_WINDOWS_REFRESHVIEW: {
            // Stays 0 when OnRegenerate throws, so the sender sees a failure just as when the
            // engine could not start.
            int result = 0;
            guarded([&] { result = OnRegenerate(); });
            m->setResult(result);
            return true;
        }
        // Nothing is reloaded; the sender only gets the answer 1.
        case OWNMSG_WINDOWS_RELOADVIEW:
            m->setResult(1);
            return true;
        // The document may hold another unit than at the last redraw, so it is fetched again
        // before saving.
        case OWNMSG_WINDOWS_SAVEDRAWING:
            if (m_doc)
                setOffer(m_doc->GetOffer());
            m->setResult(OnSaveDrawing(int(m->wParam()), int(m->lParam())));
            return true;
        default:
            break;
        }
    }
    return QAbstractScrollArea::event(e);
}

// ---- regeneration and redraw --------------------------------------------------

int CProduzioneDwgView::OnRegenerate()
{
    // Starts the engine if needed and returns 1 once the graphics are set, 0 without an
    // application or a drawing. It draws nothing. The start is tried only while there is no camera
    // view, so a bound view is never replaced by a fresh engine.
    CadEngine &e = engine();
    if (!e.cadView && (!e.application || !e.drawing))
        StartCadEngine();
    if (!e.application || !e.drawing) {
        // A null graphics pointer is how the other methods know that nothing can be drawn;
        // OnUpdate and OnRegenerateCommand stop on it.
        e.graphics = nullptr;
        return 0;
    }
    if (const qv::cad::LayerPtr table = e.drawing->layers().Item(QStringLiteral("TABELLA")))
        table->SetOff(true);
    m_textHeight = 30.0;
    e.graphics = &e.drawing->graphics();
    SetDimensionStyle(e.drawing->properties());
    return 1;
}

// Makes the engine ready without drawing. An error has already been shown by guarded when this
// returns false.
bool CProduzioneDwgView::PrepareProductionDrawing()
{
    int result = 0;
    guarded([&] { result = OnRegenerate(); });
    return result != 0;
}

// Can be called before every redraw: an existing view is kept. The size is set at once, because
// ZoomToExtents fits the drawing to the view's width and height.
void CProduzioneDwgView::bindCadView()
{
    CadEngine &e = engine();
    if (e.cadView || !e.drawing)
        return;
    e.cadView = e.drawing->AddView();
    e.cadView->SetWidth(viewport()->width());
    e.cadView->SetHeight(viewport()->height());
}

// Rebuilds the drawing but neither adds the title block nor fits the camera; callers do that
// afterwards, in this order. Errors pass through, so it is to be called inside guarded, as the
// methods here do.
void CProduzioneDwgView::RedrawProduction()
{
    // The document's unit as it stands now.
    if (m_doc)
        setOffer(m_doc->GetOffer());
    CadEngine &e = engine();
    if (!e.application || !e.drawing)
        return;
    // Fixed before drawing, so the drawing and later clicks refer to the same wall. Without a
    // shownWall callback this keeps the wall from the last display value.
    m_shownWall = currentWall();
    const WaitCursor wait;
    bindCadView();
    if (!e.graphics)
        e.graphics = &e.drawing->graphics();
    RedrawDrawing();
    viewport()->update();
}

void CProduzioneDwgView::OnRegenerateCommand()
{
    if (!engine().graphics)
        guarded([this] { OnRegenerate(); });
    if (!engine().application || !engine().graphics)
        return;
    // ResetView comes last, so that the fit to the extents takes in the title block as well.
    guarded([this] {
        RedrawProduction();
        FitTitleBlock();
        ResetView();
    });
}

// Reacts to three hints and ignores the rest. HintRedraw and 1067 prepare the graphics when they
// are missing; HintRedrawStarted redraws only if they already exist. A hint without a CHintObj
// record keeps the wall, plan and title block of the last one.
void CProduzioneDwgView::OnUpdate(CDocView *, int hint, const CHintRecord *record)
{
    // The panel's display value: the wall shown in its low word; in its
    // high word the plan and the title block (the technical compartment
    // alone the unit carries itself).
    if (hint == HintRedraw || hint == HintRedrawStarted || hint == 1067)
        if (const auto *h = dynamic_cast<const CHintObj *>(record)) {
            m_shownWall = qv::prodlayout::DisplayWall(h->value);
            m_planShown = qv::prodlayout::DisplayPlan(h->value);
            m_titleBlockShown = qv::prodlayout::DisplayTitleBlock(h->value);
        }
    if (hint == HintRedraw || hint == 1067) {
        if (!engine().graphics)
            guarded([this] { OnRegenerate(); });
    } else if (hint != HintRedrawStarted) {
        return;
    }
    if (!engine().application || !engine().graphics)
        return;
    guarded([this] {
        RedrawProduction();
        FitTitleBlock(m_titleBlockShown);
        ResetView();
    });
}

void CProduzioneDwgView::OnInitialUpdate()
{
    // A zoom factor of exactly 1.0 means the fitted size, which OnDraw tests for. The scroll size
    // is provisional until ResetView sets the view's own.
    m_zoomFactor = 1.0;
    setScrollSizes(100, 500);
}

// ---- painting -------------------------------------------------------------------

bool CProduzioneDwgView::OnEraseBkgnd(QPainter &painter)
{
    // This white stays visible only while there is no camera view, since OnDraw then returns
    // without rendering.
    painter.fillRect(viewport()->rect(), QColor(255, 255, 255));
    return true;
}

// The order gives the layering: background, drawing, selection mark, then the rubber band. Both
// marks are in viewport pixels, so their lines keep their width at any zoom.
void CProduzioneDwgView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    OnEraseBkgnd(painter);
    OnDraw(painter);
    // The selected panel of the shown wall, marked over the drawing.
    const QRectF selected = selectedPanelRect();
    if (!selected.isEmpty()) {
        painter.setPen(QPen(QColor(255, 200, 0), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(selected);
    }
    if (!m_rubber.isEmpty()) {
        painter.setPen(QPen(QColor(0, 120, 215), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_rubber);
    }
}

// The camera view takes on a new viewport size here, at the next paint, and not in resizeEvent.
void CProduzioneDwgView::OnDraw(QPainter &painter)
{
    const qv::cad::ViewPtr view = engine().cadView;
    if (!view)
        return;
    const QSize client = viewport()->size();
    if (view->Width() != client.width() || view->Height() != client.height()) {
        view->SetWidth(client.width());
        view->SetHeight(client.height());
        SetBackgroundColour(240);
        // Only a drawing at the fitted size is fitted again; after a zoom the user's section of
        // the drawing is kept.
        if (m_zoomFactor == 1.0)
            ResetView();
    }
    view->Refresh();
    qv::cad::render(painter, *view, m_background.isValid() ? m_background : QColor(0, 0, 0));
}

// The scroll ranges depend on the viewport size, so they are worked out again from the unchanged
// scroll size.
void CProduzioneDwgView::resizeEvent(QResizeEvent *e)
{
    QAbstractScrollArea::resizeEvent(e);
    setScrollSizes(m_scrollSize.width(), m_scrollSize.height());
}

// Codes 0 and 241 give white, any other code black; OnDraw's 240 is therefore black. No repaint is
// requested here.
void CProduzioneDwgView::SetBackgroundColour(qint16 code)
{
    m_background = (code == 0 || code == 241) ? QColor(255, 255, 255) : QColor(0, 0, 0);
}

// ---- camera, zoom and scroll ------------------------------------------------------

void CProduzioneDwgView::setScrollSizes(int width, int height)
{
    // Negative sizes count as 0. The range is what does not fit: a width of 1200 in a viewport of
    // 800 gives 0 to 400, and a width of 800 or less gives no scrolling.
    m_scrollSize = QSize(std::max(0, width), std::max(0, height));
    // A smaller range can force a bar to a new value, which calls scrollContentsBy; unblocked,
    // that would pan the camera. It is a counter, not a flag, so that blocked sections can nest.
    ++m_blockScroll;
    const QSize page = viewport()->size();
    horizontalScrollBar()->setPageStep(std::max(1, page.width()));
    verticalScrollBar()->setPageStep(std::max(1, page.height()));
    horizontalScrollBar()->setRange(0, std::max(0, m_scrollSize.width() - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_scrollSize.height() - page.height()));
    --m_blockScroll;
}

// Looks straight at the XY plane with Y upwards and fits everything drawn. It throws without a
// view, where OnZoomOut just returns, so a caller needs a bound view or guarded around it.
void CProduzioneDwgView::ResetView()
{
    const qv::cad::ViewPtr view = engine().cadView;
    if (!view)
        throw CadError::invalidPointer(QStringLiteral("View"));
    view->camera().SetVectors({0.0, 0.0, 1.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 0.0});
    view->ZoomToExtents();
    // The scroll size equals the view size, so a fitted drawing has nothing to scroll.
    setScrollSizes(view->Width(), view->Height());
    viewport()->update();
}

// Like ResetView but a tenth closer; it leaves the scroll sizes and the repaint to the caller.
void CProduzioneDwgView::ResetViewZoomed()
{
    const qv::cad::ViewPtr view = engine().cadView;
    if (!view)
        throw CadError::invalidPointer(QStringLiteral("View"));
    view->camera().SetVectors({0.0, 0.0, 1.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 0.0});
    view->ZoomToExtents();
    view->camera().Zoom(1.1);
}

void CProduzioneDwgView::OnZoomOut()
{
    const qv::cad::ViewPtr view = engine().cadView;
    if (!view)
        return;
    // After zooming in with the wheel the step counts from the fitted size: at factor 2 and
    // m_rowScale 0.75 the next factor is 0.5625, and the camera gets 0.5625 / 2 to reach it in one
    // go.
    const double z = std::min(m_zoomFactor, 1.0);
    const double next = m_rowScale * z * m_rowScale;
    if (next < 0.17) {
        view->ZoomToExtents();
        m_zoomFactor = 1.0;
        setScrollSizes(view->Width(), view->Height());
        viewport()->update();
        return;
    }
    // The camera shows the drawing at the zoom factor of the fitted size.
    view->camera().Zoom(next / m_zoomFactor);
    m_zoomFactor = next;
    // Nine tenths of the new factor: 0.5625 gives 0.50625, so a scroll width of 800 becomes 1580.
    // The smaller the drawing appears, the longer the bars' range.
    const double grow = next - next * 0.1;
    setScrollSizes(int(m_scrollSize.width() / grow), int(m_scrollSize.height() / grow));
    // Both bars in the middle of their ranges; the camera stays where it is.
    ++m_blockScroll;
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        bar->setValue(bar->minimum() + (bar->maximum() - bar->minimum()) / 2);
    --m_blockScroll;
    viewport()->update();
}

// With doScroll the bars are moved first and the camera follows; without it the bars have already
// moved, as when scrollContentsBy calls. Returns true only if the camera was panned.
bool CProduzioneDwgView::OnScrollBy(const QPoint &offset, bool doScroll)
{
    if (offset.isNull())
        return false;
    QPoint moved = offset;
    if (doScroll) {
        ++m_blockScroll;
        QScrollBar *h = horizontalScrollBar();
        QScrollBar *v = verticalScrollBar();
        const int h0 = h->value(), v0 = v->value();
        h->setValue(h0 + offset.x());
        v->setValue(v0 + offset.y());
        // The bars stop at their ends, so the camera follows the distance really moved: a bar at
        // 90 of 100 asked for 25 moves 10, and the camera pans by 10 pixels.
        moved = QPoint(h->value() - h0, v->value() - v0);
        --m_blockScroll;
    }
    if (moved.isNull())
        return false;
    const qv::cad::ViewPtr view = engine().cadView;
    if (!view)
        return false;
    // The difference of two converted points turns a pixel distance into a world distance; the
    // camera's own position cancels out.
    const QPointF a = view->ScreenToWorld(QPointF(moved));
    const QPointF b = view->ScreenToWorld(QPointF(0.0, 0.0));
    view->camera().Pan(a.x() - b.x(), a.y() - b.y());
    viewport()->update();
    return true;
}

void CProduzioneDwgView::scrollContentsBy(int dx, int dy)
{
    // Non-zero while this class sets the bars itself; the camera is then already right, or is
    // panned by the code that moved them.
    if (m_blockScroll)
        return;
    // The bars moved by (-dx, -dy): the camera follows them.
    OnScrollBy(QPoint(-dx, -dy), false);
}

// Zooms around the pointer, one step for every 120 units of wheel angle. Smaller movements, such
// as 90 units from a touchpad, divide to 0 notches and go to the base class, which scrolls.
void CProduzioneDwgView::wheelEvent(QWheelEvent *e)
{
    const qv::cad::ViewPtr view = engine().cadView;
    const int notches = e->angleDelta().y() / 120;
    if (!view || notches == 0) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    // Two notches forward give about 1.78, one notch back gives 0.75.
    const double factor = std::pow(kWheelStep, notches);
    const QPointF at = e->position();
    // The world point under the pointer is taken before and after the zoom, and the camera is
    // panned by the difference. If x was 100 and is 80 afterwards, a pan of 20 brings 100 back
    // under the pointer.
    const QPointF before = view->ScreenToWorld(at);
    view->camera().Zoom(factor);
    const QPointF after = view->ScreenToWorld(at);
    view->camera().Pan(before.x() - after.x(), before.y() - after.y());
    // Kept in step with the camera, because OnZoomOut divides by it and OnDraw compares it with
    // 1.0.
    m_zoomFactor *= factor;
    viewport()->update();
    e->accept();
}

// A left press selects nothing yet: only the release knows whether it was a click or a rectangle.
// The old rectangle is cleared here so that it cannot decide the new release.
void CProduzioneDwgView::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_leftDown = true;
        m_pressAt = e->position().toPoint();
        m_rubber = QRect();
        e->accept();
        return;
    }
    if (e->button() == Qt::MiddleButton && engine().cadView) {
        m_panning = true;
        m_panFrom = e->position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
        e->accept();
        return;
    }
    QAbstractScrollArea::mousePressEvent(e);
}

void CProduzioneDwgView::mouseMoveEvent(QMouseEvent *e)
{
    const qv::cad::ViewPtr view = engine().cadView;
    if (m_leftDown) {
        // A rectangle is dragged only for the base-frame selection.
        const QPoint now = e->position().toPoint();
        // More than 4 pixels, counted across plus down, make a drag: 2 and 2 is still a click, 3
        // and 2 starts the rectangle.
        if (baseFrameGridShown && baseFrameGridShown() && (now - m_pressAt).manhattanLength() > 4) {
            m_rubber = QRect(m_pressAt, now).normalized();
            viewport()->update();
        }
        e->accept();
        return;
    }
    if (!m_panning || !view) {
        QAbstractScrollArea::mouseMoveEvent(e);
        return;
    }
    const QPoint now = e->position().toPoint();
    const QPoint delta = now - m_panFrom;
    m_panFrom = now;
    // The drawing follows the hand; the bars keep in step without panning again.
    const double upp = view->camera().unitsPerPixel;
    // The camera moves against the hand, and screen Y runs downwards while world Y runs upwards,
    // hence the signs. At 2 units per pixel a move of 10 right and 5 down pans by -20 and 10.
    view->camera().Pan(-delta.x() * upp, delta.y() * upp);
    ++m_blockScroll;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
    --m_blockScroll;
    viewport()->update();
    e->accept();
}

// Finishes what the press began. An empty rectangle means a plain click, so the selection changes
// on release.
void CProduzioneDwgView::mouseReleaseEvent(QMouseEvent *e)
{
    if (m_leftDown && e->button() == Qt::LeftButton) {
        m_leftDown = false;
        const QPoint at = e->position().toPoint();
        if (!m_rubber.isEmpty()) {
            // Cleared first, because BaseFrameRectangle opens a menu and waits; the dashed frame
            // would otherwise stay on screen behind it.
            m_rubber = QRect();
            viewport()->update();
            BaseFrameRectangle(m_pressAt, at, viewport()->mapToGlobal(at));
        } else {
            ClickAt(at);
        }
        e->accept();
        return;
    }
    if (m_panning && e->button() == Qt::MiddleButton) {
        m_panning = false;
        viewport()->unsetCursor();
        e->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(e);
}

// ---- layers ------------------------------------------------------------------------

int CProduzioneDwgView::ToggleLayer(int layerKind, int mode)
{
    // Returns 1 whether or not the layer exists or the redraw succeeds. A missing drawing throws
    // outside guarded, so the caller has to handle that case.
    CadEngine &e = engine();
    if (!e.drawing)
        throw CadError::invalidPointer(QStringLiteral("Layers"));
    // Any kind other than 1, 2 or 3 means the OMEGA layer.
    const QString name = layerKind == 3   ? QStringLiteral("PROFILIOMEGA")
                         : layerKind == 2 ? QStringLiteral("QUOTEESECUTIVO")
                         : layerKind == 1 ? QStringLiteral("QUOTEPANNELLI")
                                          : QStringLiteral("OMEGA");
    const qv::cad::LayerPtr layer = e.drawing->layers().Item(name);
    if (!layer)
        return 1;
    // An error on the way is shown once; the drawing and its layers stay as
    // they were.
    guarded([&] { toggleLayerAndRedraw(layer, mode); });
    return 1;
}

// Flips the layer and draws again. Modes 1 and 1001 add a second view, modes 1000 and 1001 the
// title block; other modes only redraw and fit. It relies on guarded in ToggleLayer to undo a
// half-finished run.
void CProduzioneDwgView::toggleLayerAndRedraw(const qv::cad::LayerPtr &layer, int mode)
{
    CadEngine &e = engine();
    layer->SetDisplay(layer->Display() == 0 ? 1 : 0);
    const qv::cad::LayerPtr panels = e.drawing->layers().Item(QStringLiteral("QUOTEPANNELLI"));
    if (!panels)
        throw CadError::invalidPointer(QStringLiteral("QUOTEPANNELLI"));
    // Read after the flip, so when QUOTEPANNELLI itself is toggled its new state decides the
    // spacing below.
    const bool panelDimensions = panels->Display() != 0;
    RedrawProduction();
    // The structure drawing places its second view itself.
    if ((mode == 1 || mode == 1001) && m_offer && !m_structureMode) {
        COffer &unit = *m_offer;
        // The tallest module plus the profile offset on both sides sets how far down the second
        // view goes. With an offset of 30, heights of 1000 and 1200 and a gap of 300, the origin
        // moves from 0 to -1560, or to -1360 with panel dimensions shown.
        double height = -1.0;
        const double t = unit.GetProfileOffset();
        for (const infoPannelliSezione &m : std::as_const(unit.m_moduli))
            height = std::max(height, 2.0 * t + m.altezza);
        m_verticalOrigin = int(m_verticalOrigin - (height + m_viewGap));
        if (panelDimensions)
            m_verticalOrigin += 200;
        const int pr = unit.PosRipresa;
        const CBaseSect *atReturn = pr >= 0 && pr < unit.GetNumSezioni() ? unit.GetSezione(pr) : nullptr;
        // A vertical unit, or one whose section at the return position has type 22, needs more
        // room: an offset of 30 and a net base of 900 lower the origin by a further 60 + 750 + 900
        // = 1710.
        if (unit.Verticale || (atReturn && atReturn->m_nTipo == 22)) {
            const double net = unit.GetNetBaseAt(99);
            m_verticalOrigin -= int(2.0 * t + 750.0 + net);
        }
        // The second pass uses kind 4 at the lowered origin. Both values are set back afterwards,
        // or the next redraw would start from there.
        const int kind = m_viewKind;
        m_viewKind = 4;
        RedrawProduction();
        m_verticalOrigin = 0;
        m_viewKind = kind;
    }
    if (mode == 1000 || mode == 1001)
        FitTitleBlock();
    ResetView();
    viewport()->update();
}

void CProduzioneDwgView::contextMenuEvent(QContextMenuEvent *e)
{
    ContextMenuAt(e->pos(), e->globalPos());
    e->accept();
}

// ---- selection in the drawing ------------------------------------------------------

QRectF CProduzioneDwgView::selectedPanelRect() const
{
    // The selected panel in viewport pixels, or an empty rectangle, which paintEvent takes as
    // nothing to mark. The selection may be -1 or date from before a change to the unit, so each
    // index is checked before it is used.
    const qv::cad::ViewPtr view = engine().cadView;
    const COffer *u = m_offer;
    if (!view || !u || !m_structureMode)
        return {};
    const int module = u->m_moduloScelto, panel = u->m_pannelloScelto, wall = currentWall();
    if (module < 0 || module >= u->m_moduli.size() || wall < 0 || wall >= u->m_moduli.at(module).pareti.size())
        return {};
    const QList<svilPann> &panels = u->m_moduli.at(module).pareti.at(wall).pannelli;
    if (panel < 0 || panel >= panels.size())
        return {};
    // A wall has a position only if it is among the walls drawn last; a selected panel on a wall
    // not drawn gets no mark.
    const auto drawn = std::find_if(m_drawnWalls.cbegin(), m_drawnWalls.cend(), [&](const DrawnWall &d) {
        return d.module == module && d.wall == wall;
    });
    const infoPannelliSezione &M = u->m_moduli.at(module);
    if (drawn == m_drawnWalls.cend())
        return {};
    const svilPann &P = panels.at(panel);
    const double t = u->GetProfileOffset();
    // A wall of the return branch of a two-level unit is drawn from the
    // module's far end.
    const bool mirrored = M.inizioRipresa && u->Verticale && wall != 0 && wall != 2;
    // Measured from the far end to the panel's other edge: in a module 2000 long, a panel at 300
    // that is 500 wide is drawn starting at 1200.
    const double along = mirrored ? M.lunghezza - pann::posx(P) - pann::x(P) : pann::posx(P);
    // Walls 0 and 2 are placed from x = 0, the others from the x where the wall was drawn.
    const double x = (wall == 0 || wall == 2 ? 0.0 : drawn->x) + t + along, y = drawn->y + t + pann::posy(P);
    const QPointF a = view->WorldToScreen(x, y), b = view->WorldToScreen(x + pann::x(P), y + pann::y(P));
    return QRectF(a, b).normalized();
}

// The callback has priority; m_shownWall serves only when none is set.
int CProduzioneDwgView::currentWall() const { return shownWall ? shownWall() : m_shownWall; }

CProduzioneDwgBase::DrawingHit CProduzioneDwgView::HitAt(const QPoint &pixel) const
{
    const qv::cad::ViewPtr view = engine().cadView;
    if (!view || !m_structureMode)
        return {};
    // The tolerance is fixed in pixels, so it grows in world units as the user zooms out: at 2
    // units per pixel it is 6 units.
    const QPointF w = view->ScreenToWorld(QPointF(pixel));
    // A profile a few pixels thin is still hit.
    return HitTest(w.x(), w.y(), 3.0 * view->camera().unitsPerPixel);
}

// Selects the part under the pixel, or clears the selection when nothing is hit or the hit lies on
// a wall other than the shown one. The unit is refreshed before the hit test, so that the indices
// belong to the document's present unit.
void CProduzioneDwgView::ClickAt(const QPoint &pixel)
{
    if (m_doc)
        setOffer(m_doc->GetOffer());
    const DrawingHit hit = HitAt(pixel);
    const int wall = currentWall();
    // -1 stands for no module or no panel. With a selectPanel callback the unit is not written
    // here; the callback is in charge of the selection.
    const auto select = [this](int module, int panel) {
        if (selectPanel) {
            selectPanel(module, panel);
        } else if (m_offer) {
            m_offer->m_moduloScelto = module;
            m_offer->m_pannelloScelto = panel;
        }
    };
    if (hit.kind == DrawingHit::None || hit.wall != wall) {
        select(-1, -1);
        viewport()->update();
        return;
    }
    switch (hit.kind) {
    case DrawingHit::Profile:
        // A profile belongs to no panel, so the panel selection is cleared before the profile is
        // reported.
        select(hit.module, -1);
        if (selectProfile)
            selectProfile(hit.module, hit.wall, hit.profile);
        break;
    case DrawingHit::Panel:
    case DrawingHit::Machining: select(hit.module, hit.panel); break;
    default: select(hit.module, -1); break;
    }
    viewport()->update();
}

// QMenu::exec triggers the chosen action itself, but a runMenu callback only returns it, so it is
// triggered here. A disabled entry is not run, just as in a real menu.
QAction *CProduzioneDwgView::execMenu(QMenu &menu, const QPoint &global)
{
    if (!runMenu)
        return menu.exec(global);
    QAction *chosen = runMenu(menu, global);
    if (chosen && chosen->isEnabled())
        chosen->trigger();
    return chosen;
}

void CProduzioneDwgView::ContextMenuAt(const QPoint &pixel, const QPoint &global)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("productionDrawingMenu"));
    // Selects before the menu opens: the entries send hints without a record, so the selection is
    // what tells the receiver which panel is meant.
    ClickAt(pixel);
    const DrawingHit hit = HitAt(pixel);
    const bool onWall = hit.kind != DrawingHit::None && hit.wall == currentWall() && m_offer;
    const auto hintEntry = [&](int hint, int text, const char *fallback, bool enabled = true) {
        QAction *a = menu.addAction(UserText(text, QString::fromUtf8(fallback)));
        a->setObjectName(QStringLiteral("hint%1").arg(hint));
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, [this, hint] {
            if (m_doc)
                m_doc->UpdateAllViews(this, hint, nullptr);
        });
        return a;
    };
    // An entry the frame does not provide is left out, not shown disabled.
    const auto frameEntry = [&](int id) {
        if (QAction *a = frameAction ? frameAction(id) : nullptr)
            menu.addAction(a);
    };
    bool machining = false;
    // When the machining cannot be selected the result is false and the panel's own menu below is
    // used, which is why that branch accepts a machining hit too.
    if (onWall && hit.kind == DrawingHit::Machining)
        machining = qv::production::SelectPanelMachining(*m_offer, hit.module, hit.wall, hit.panel, hit.machining);
    if (machining) {
        // Menu 10119.
        frameEntry(32883);
    } else if (onWall && (hit.kind == DrawingHit::Panel || hit.kind == DrawingHit::Machining)) {
        const svilPann &P = m_offer->m_moduli.at(hit.module).pareti.at(hit.wall).pannelli.at(hit.panel);
        // Decides which of the two entries is enabled: an open panel can only be closed, a closed
        // one only opened.
        const bool open = pann::bEmpty(P);
        hintEntry(1050, 3510000, "Aggiungi omega verticale");
        hintEntry(1076, 3510001, "Aggiungi omega orizzontale");
        hintEntry(1077, 3510002, "Aggiungi divisione verticale");
        hintEntry(1078, 3510003, "Aggiungi divisione orizzontale");
        menu.addSeparator();
        hintEntry(1079, 3510004, "Apri pannello", !open);
        hintEntry(1080, 3510005, "Chiudi pannello", open);
        menu.addSeparator();
        hintEntry(1227, 600100, "Lavorazioni");
    } else if (onWall && (hit.wall == 0 || hit.wall == 2) && hit.module < m_offer->m_moduli.size()
               && !m_offer->m_moduli.at(hit.module).pareteAttiva[hit.wall]
               && m_offer->m_moduli.at(hit.module).pareti.at(hit.wall).pannelli.isEmpty()) {
        // An open end wall: chosen whole, it can be closed with panels.
        const int code = hit.wall == 0 ? qv::prodlayout::kFrontWallCode : qv::prodlayout::kBackWallCode;
        // A selectPanel callback can refuse the wall; the entry to close it is then shown
        // disabled.
        const bool chosen = selectPanel ? selectPanel(hit.module, code) : true;
        if (!selectPanel) {
            m_offer->m_moduloScelto = hit.module;
            m_offer->m_pannelloScelto = code;
        }
        hintEntry(1080, 3538000, "Chiudi parete", chosen);
        menu.addSeparator();
        frameEntry(40009);
    } else if (onWall) {
        // Menu 10125: of the module's entries only "Unisci a successivo" has
        // something to do; "Modifica dimensioni modulo" and "Modifica pareti
        // modulo" would do nothing and "Isola modulo" is not offered.
        frameEntry(40009);
    }
    if (!menu.isEmpty())
        menu.addSeparator();
    // These two actions belong to the view and survive the menu, unlike the hint entries, which
    // the menu creates and deletes with itself.
    menu.addAction(m_structureAction);
    menu.addAction(m_allViewsAction);
    execMenu(menu, global);
}

// Stores the dragged rectangle in the unit and offers the reinforcement menu. The drag must start
// on wall 5 while that wall is shown; its start alone decides the module, and it may end anywhere.
// False means nothing was stored.
bool CProduzioneDwgView::BaseFrameRectangle(const QPoint &from, const QPoint &to, const QPoint &global)
{
    const qv::cad::ViewPtr view = engine().cadView;
    if (m_doc)
        setOffer(m_doc->GetOffer());
    const DrawingHit hit = HitAt(from);
    if (!view || !m_offer || hit.kind == DrawingHit::None || hit.wall != 5 || currentWall() != 5)
        return false;
    const auto drawn = std::find_if(m_drawnWalls.cbegin(), m_drawnWalls.cend(), [&](const DrawnWall &d) {
        return d.wall == 5 && d.module == hit.module;
    });
    if (drawn == m_drawnWalls.cend())
        return false;
    // In the module's own coordinates, from its outer corner.
    const QPointF a = view->ScreenToWorld(QPointF(from)), b = view->ScreenToWorld(QPointF(to));
    // Stored as left, bottom, right, top whatever the direction of the drag, and before the menu
    // opens, since its hints carry no data. For a module drawn at x = 1000, a drag from 1700 to
    // 1250 gives 250 and 700.
    double *rc = m_offer->m_rettangoloBasamento;
    rc[0] = std::min(a.x(), b.x()) - drawn->x;
    rc[1] = std::min(a.y(), b.y()) - drawn->y;
    rc[2] = std::max(a.x(), b.x()) - drawn->x;
    rc[3] = std::max(a.y(), b.y()) - drawn->y;
    if (selectPanel)
        selectPanel(hit.module, -1);
    else
        m_offer->m_moduloScelto = hit.module;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("baseFrameMenu"));
    for (const auto &[hint, text, fallback] : {std::tuple{1112, 3510006, "Aggiungi rinforzo orizzontale"},
                                               std::tuple{1113, 3510007, "Aggiungi rinforzo verticale"}}) {
        QAction *act = menu.addAction(UserText(text, QString::fromUtf8(fallback)));
        act->setObjectName(QStringLiteral("hint%1").arg(hint));
        // The hint is copied into the lambda by an initialiser, because a structured binding
        // cannot be captured directly before C++20.
        connect(act, &QAction::triggered, this, [this, hint = hint] {
            if (m_doc)
                m_doc->UpdateAllViews(this, hint, nullptr);
        });
    }
    execMenu(menu, global);
    // True even when the user closes the menu without choosing; the rectangle and the module stay
    // set.
    return true;
}

// Can be called from code as well as from the menu action. While the view is hidden or has no
// graphics only the mode changes, and the next redraw uses it.
void CProduzioneDwgView::SetStructureMode(bool on)
{
    m_structureMode = on;
    {
        // Signals are blocked so that setting the check mark does not come back through toggled.
        const QSignalBlocker block(m_structureAction);
        m_structureAction->setChecked(on);
    }
    if (engine().application && engine().graphics && isVisible())
        OnRegenerateCommand();
}

void CProduzioneDwgView::OnAllViews()
{
    if (m_doc)
        setOffer(m_doc->GetOffer());
    if (!engine().graphics)
        guarded([this] { OnRegenerate(); });
    if (!engine().application || !engine().graphics || !m_offer)
        return;
    // This path does not go through RedrawProduction, so it binds the view and builds the module
    // objects itself before drawing.
    guarded([this] {
        bindCadView();
        // The flag is raised for BuildModuleCadObjects only; DrawAllViews runs with the unit's own
        // value again.
        const bool keep = m_offer->m_bProduzione;
        m_offer->m_bProduzione = true;
        m_offer->BuildModuleCadObjects();
        m_offer->m_bProduzione = keep;
        DrawAllViews();
        FitTitleBlock();
        ResetView();
    });
}

// Prints the drawing on one landscape page, independent of the screen's zoom. False means there is
// no drawing or the printer could not be started.
bool CProduzioneDwgView::OnPrint(QPrinter &printer)
{
    const qv::cad::DrawingPtr drawing = engine().drawing;
    if (!drawing)
        return false;
    // Set before the painter begins, because Qt does not change the page orientation while a print
    // job is active.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The printer's resolution is its paint device's.
    const QRect page = printer.pageLayout().paintRectPixels(printer.logicalDpiX());
    // The drawing gets the upper 93 percent of the page height: of 2000 pixels it uses 1860 and
    // the rest stays free.
    const QRectF target(0, 0, page.width(), page.height() * 0.93);
    PaintDrawing(*drawing, painter, target);
    painter.end();
    return true;
}

void CProduzioneDwgView::OnPrintPreview()
{
    if (!engine().drawing)
        return;
    // The preview paints through OnPrint, so it shows what printing would give; a runPrintPreview
    // callback takes its place entirely.
    qv::print::WithPrinter(qv::print::Resolution::High, [this](QPrinter &printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        if (runPrintPreview)
            runPrintPreview(printer);
        else
            qv::print::RunPreview(printer, this, [this](QPrinter &p) { OnPrint(p); });
    });
}

bool CProduzioneDwgView::OnPreparePrinting(PrintInfo &info)
{
    // The whole drawing goes on a single page, so the page range is fixed.
    info.minPage = 1;
    info.maxPage = 1;
    return true;
}

// ---- save ---------------------------------------------------------------------------

QString CProduzioneDwgView::ProposedFileName() const
{
    // Built from year, number and reference, for example Off24-15-A.dxf. The reference is free
    // text, so it is filled in last, where a percent sign in it cannot be taken for a placeholder,
    // and the result is then made fit for a file name.
    if (!m_offer)
        return QStringLiteral("Off.dxf");
    const QString name = QStringLiteral("Off%1-%2-%3.dxf")
                             .arg(int(m_offer->ANNO))
                             .arg(int(m_offer->PROGR))
                             .arg(m_offer->RIFERIMENTO);
    return m_offer->MakeFileNameSafe(name);
}

void CProduzioneDwgView::OnSaveAsDwg()
{
    const qv::cad::DrawingPtr drawing = engine().drawing;
    if (!drawing)
        return;
    if (m_doc)
        setOffer(m_doc->GetOffer());
    const QString proposed = ProposedFileName();
    const QString folder = savedDrawingsFolder();
    // Created beforehand so that the file dialog can open in it.
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    const QString filter = UserText(812604, QStringLiteral("Disegno DXF (*.dxf)"));
    // A file dialog can change the program's current directory, which would break relative paths
    // elsewhere, so it is put back after the dialog and again after the save.
    const QString remembered = QDir::currentPath();
    QString path = chooseSavePath
                       ? chooseSavePath(folder, proposed, filter)
                       : QFileDialog::getSaveFileName(this, QString(), QDir(folder).filePath(proposed), filter);
    QDir::setCurrent(remembered);
    // An empty path means the user cancelled; nothing is written and no message appears.
    if (path.isEmpty())
        return;
    // Only a name without a suffix gets .dxf: Off24 becomes Off24.dxf, while a suffix the user
    // typed is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".dxf");
    QString failure;
    {
        // The inner block ends the wait cursor before a message can open. Errors are caught here
        // and not by guarded, because the message has to name the path.
        const WaitCursor wait;
        try {
            drawing->SaveAs(path);
        } catch (const CadError &err) {
            failure = err.text();
        } catch (const std::exception &err) {
            failure = QString::fromLocal8Bit(err.what());
        }
    }
    QDir::setCurrent(remembered);
    // The user reads what failed and what to do; the writer's own words go to the log.
    if (!failure.isEmpty())
        showMessage(UserText(812605, QStringLiteral("Impossibile salvare il disegno")) + QStringLiteral(": ")
                    + QDir::toNativeSeparators(path) + QStringLiteral("\n") + qv::FileWriteFailureText(path, failure));
}
