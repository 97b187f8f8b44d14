#pragma once
// The production drawing view: the window of CAD mode. It paints the
// production drawing through its CAD view (camera, zoom, scroll), carries
// the regeneration, the redraw and the save of the drawing, and receives
// the update hints of the production data. The drawing itself and its
// operations are CProduzioneDwgBase's.

#include "app/CTADoc.h"
#include "production/ProduzioneDwgBase.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <functional>

class QAction;
class QMenu;
class QPrinter;

class CProduzioneDwgView : public QAbstractScrollArea, public CProduzioneDwgBase, public CDocView {
    Q_OBJECT
public:
    enum Command {
        ID_REGENERATE = 32861,
        ID_SAVE_DWG = 32862,
        ID_ZOOM_OUT = 32863,
        ID_PRINT_PREVIEW = 32864,
        ID_STRUCTURE_MODE = 3484020,
        ID_ALL_VIEWS = 3484021,
    };
    enum Hint { HintRedraw = 1053, HintRedrawStarted = 1054 };

    explicit CProduzioneDwgView(CCTADoc *doc = nullptr, QWidget *parent = nullptr);
    ~CProduzioneDwgView() override;

    // The window as a child of the main frame, pane 59655.
    bool Create(QWidget *frame);
    static constexpr int kPaneId = 59655;

    // Start of the engine when needed, text height, graphics and dimension
    // style (OWNMSG_WINDOWS_REFRESHVIEW): 1, or 0 without an engine.
    int OnRegenerate();
    // Before CAD mode is entered: the engine started and the drawing bound;
    // false when there is no drawing to show.
    bool PrepareProductionDrawing();
    // The main redraw: the CAD view made on first use, the drawing redrawn.
    void RedrawProduction();
    // Redraw, title block, fit (hints 1053 and 1054 and command 32861).
    void OnRegenerateCommand();
    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;
    void OnInitialUpdate() override;
    // One zoom step; below 0.17 the drawing is fitted again at 1.0.
    void OnZoomOut();
    // Scrolls by a pixel offset: the camera pans by the same world distance.
    // False when nothing scrolled.
    bool OnScrollBy(const QPoint &offset, bool doScroll = true);
    // "Salva DWG": the drawing saved as DXF under a name the user chooses.
    void OnSaveAsDwg();
    // The name the save proposes: "Off<year>-<number>-<unit reference>.dxf", made
    // safe for a file name.
    QString ProposedFileName() const;
    // 0 and 241 white, every other code black.
    void SetBackgroundColour(qint16 code);
    QColor backgroundColour() const { return m_background; }
    // The camera back to the plan view, the drawing fitted, the scroll area
    // sized to the CAD view.
    void ResetView();
    void ResetViewZoomed();
    // Shows or hides one layer group and redraws; 1.
    int ToggleLayer(int layerKind, int mode);
    // Printing: the drawing is one page.
    struct PrintInfo {
        int minPage = 0, maxPage = 0;
    };
    bool OnPreparePrinting(PrintInfo &info);
    // The drawing on one landscape page, fitted to the printable width and
    // 0.93 of its height. False without a drawing.
    bool OnPrint(QPrinter &printer);
    // The print preview of the drawing (32864); tests answer the dialog.
    void OnPrintPreview();
    std::function<void(QPrinter &printer)> runPrintPreview;
    // The structure-mode flag ("Disegno per moduli"): on for a unit that has
    // transport modules when CAD mode is entered; a change redraws.
    void SetStructureMode(bool on);
    bool structureMode() const { return m_structureMode; }
    // "Tutte le viste": the six views stacked, the title block around them.
    void OnAllViews();
    // The view's own commands, in its menu and its right-click menu.
    QAction *structureAction() const { return m_structureAction; }
    QAction *allViewsAction() const { return m_allViewsAction; }

    // --- selection in the structure drawing ---
    // What the main frame gives the view: the wall the layout panel shows,
    // the panel's selection of a panel (module, panel; -1 none) and of a
    // profile's grid row (module, wall, index), whether the base-frame grid
    // is shown, and the main frame's commands of the context menus.
    std::function<int()> shownWall;
    std::function<bool(int module, int panel)> selectPanel;
    std::function<void(int module, int wall, int index)> selectProfile;
    std::function<bool()> baseFrameGridShown;
    std::function<QAction *(int id)> frameAction;
    // Runs a context menu at a global position; the chosen entry or none.
    // Tests answer it.
    std::function<QAction *(QMenu &menu, const QPoint &at)> runMenu;
    // What lies under a pixel of the window (viewport coordinates).
    DrawingHit HitAt(const QPoint &pixel) const;
    // A left click: a panel of the shown wall selects its module and panel,
    // a profile its grid row, the frame of a module the module; anything
    // else clears the selection.
    void ClickAt(const QPoint &pixel);
    // The right-click menu at a pixel: over a panel the add-profile entries,
    // "Apri pannello"/"Chiudi pannello" and "Lavorazioni"; over a machining
    // "Rimuove lavorazione"; over a module its menu, and over a module's
    // open end wall (front or back, no panels) "Chiudi parete" first, the
    // wall chosen whole (hint 1080); elsewhere the view's own entries.
    void ContextMenuAt(const QPoint &pixel, const QPoint &global);
    // A rectangle dragged over the bottom wall while the base-frame grid is
    // shown: the unit's base-frame selection, then the menu of the two
    // reinforcements. False when it is not over a module's bottom wall.
    bool BaseFrameRectangle(const QPoint &from, const QPoint &to, const QPoint &global);
    // Where the selected panel of the shown wall stands in the window
    // (viewport coordinates; empty when none is drawn).
    QRectF selectedPanelRect() const;
    // The drag rectangle being drawn (viewport coordinates; empty none).
    QRect rubberBand() const { return m_rubber; }

    // The CAD view bound to this window (none before the first redraw).
    qv::cad::ViewPtr cadView() const { return engine().cadView; }
    // Scroll sizes in pixels (horizontal, vertical) as last set.
    QSize scrollSizes() const { return m_scrollSize; }
    // Messages of the view (errors of a redraw, save failures).
    void showMessage(const QString &text) override;
    std::function<void(const QString &text)> onMessage;
    // The save dialog: the chosen path, empty when cancelled; tests answer it.
    std::function<QString(const QString &folder, const QString &proposed, const QString &filter)> chooseSavePath;

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    // Fills the client area white; true.
    bool OnEraseBkgnd(QPainter &painter);
    void OnDraw(QPainter &painter);
    void setScrollSizes(int width, int height);
    // Runs a handler that catches nothing on the drawing: an error is shown
    // once and the drawing stays as it was before.
    bool guarded(const std::function<void()> &work);
    void bindCadView();
    void toggleLayerAndRedraw(const qv::cad::LayerPtr &layer, int mode);

    QAction *m_structureAction = nullptr;
    QAction *m_allViewsAction = nullptr;
    CCTADoc *m_doc = nullptr;
    QColor m_background;
    QSize m_scrollSize{100, 500};
    int m_blockScroll = 0;
    bool m_panning = false;
    QPoint m_panFrom;
    bool m_leftDown = false;
    QPoint m_pressAt;
    QRect m_rubber;
    QAction *execMenu(QMenu &menu, const QPoint &global);
    int currentWall() const;
};
