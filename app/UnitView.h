#pragma once
// The unit view: the side drawing of the unit being edited. The user picks a
// section (its page opens), drags it to another place of the row, deletes it
// or moves it between the levels; the tool tip names the section under the
// pointer. The view also writes the drawing as a picture file.

#include "app/CTADoc.h"
#include "documents/UnitDrawing.h"

#include <QAbstractScrollArea>
#include <QPointF>
#include <QPointer>

class COffer;
class CBaseSect;
class QAction;
class QMenu;

class CCTAView : public QAbstractScrollArea, public CDocView {
    Q_OBJECT
public:
    // Command ids of the view.
    enum Command {
        ID_ELIMINA_SEZIONE = 32771,
        ID_FIT_TO_WINDOW = 32772,
        ID_MOVE_ON_TOP = 32849,
        ID_MOVE_BOTTOM = 32850,
        ID_CREA_DISEGNO_BMP = 32851,
    };
    // Hint sent to all views after a section was dragged to a new place: the
    // value is (new index << 16) | type code of the moved section.
    static constexpr int HintSectionMoved = 28;

    explicit CCTAView(CCTADoc *doc, QWidget *parent = nullptr);
    ~CCTAView() override;

    // Where the view's requests go (the main frame); the program's main window
    // when none is set.
    void SetFrameTarget(QObject *frame) { m_frame = frame; }
    QObject *FrameTarget() const;

    // The section the user selected (-1 = none). The frame shares its own
    // index with the view, so that a click here is the frame's selection too.
    int GetCurrentSection() const { return m_nCurrentSection; }
    void SetCurrentSection(int index) { m_nCurrentSection = index; }
    void ShareCurrentSection(int *index) { m_nCurrentSection.share(index); }

    // The drawing box: the main frame sets it for its view scale.
    void SetDrawingBox(int height, int top);
    void OnResetView();
    bool IsFitMode() const { return m_bFitMode; }
    void OnFitToWindow();

    // The section under a point of the viewport (out index unchanged when none).
    CBaseSect *LocateCurrentSection(int x, int y, int &index) const;
    // The section's tool-tip text, cut to what the tip holds (79 characters).
    static QString ToolTipFor(CBaseSect *section);

    // Commands.
    void OnEliminaSezione();
    void OnMoveOnTop();
    void OnMoveBottom();
    bool CanMoveOnTop() const;
    bool CanMoveBottom() const;
    // The view's commands as actions (data: the command id) for the frame's
    // menus; UpdateActions sets their enabled state from the selection.
    QList<QAction *> Actions() const { return m_actions; }
    QAction *Action(int command) const;
    void UpdateActions();
    // The view's context menu: delete, move on top, move bottom.
    QMenu *ContextMenu();

    // Writes the unit drawing as a ".bmp" file: kind 0 for the user
    // ("DIS<year>-<number>-<unit>.bmp"), 1 for the printout ("disegno<unit>.bmp",
    // reused when present), 2 in the temporary folder ("dis<unit>.bmp").
    // Answers the file name, empty when nothing was written.
    QString CreateUnitBitmap(int kind);
    // The preview picture of a template unit ("Template<unit>.emf", bitmap
    // content) in the template folder.
    QString SaveTemplatePicture();

    // Moves a section within the unit (take at `from`, insert at `to`) and
    // renumbers the positions; false for indexes outside the list.
    static bool MoveSection(COffer &unit, int to, int from);

    // The figures of the last paint.
    const UnitDrawFigures &LastFigures() const { return m_figures; }
    // The whole width of the last drawing, the upper level included.
    int TotalWidth() const { return m_nTotalWidth; }
    // The drawing's whole height (status marks, numbers and dimension lines
    // included) as the last paint laid it out.
    int TotalHeight() const { return m_nTotalHeight; }
    // How the last paint placed the drawing: screen = offset + scale x
    // drawing; the offset holds the fit's centring and the scroll, the scale
    // is the fit's, or below 1 when the drawing is taller than the view.
    double FitScale() const { return m_fitScale; }
    QPointF FitOffset() const { return m_fitOffset; }
    bool IsDragging() const { return m_bDrag; }
    int SectionOver() const { return m_nSectionOver; }

    void OnUpdate(CDocView *sender, int hint, const CHintRecord *record) override;

    // The unit drawn into an image of the given size, as the view paints it
    // (white background, box placement, selection frame).
    QImage RenderImage(const QSize &size);

signals:
    void sectionActivated(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    COffer *Unit() const;
    CBaseSect *SectionAt(int index) const;
    void Draw(QPainter &painter, const QSize &client, bool screen);
    QRect FrameRect(const CBaseSect *section) const;
    void EndDrag();
    qintptr SendToFrame(int message, quintptr wParam = 0, qintptr lParam = 0);
    void MoveLevelNeighbours(bool toTop);
    void SendHint(int hint, const CHintRecord *record = nullptr);
    QString WriteDrawing(const QString &path, int width, int height, const QRect &band);

    QPointer<CCTADoc> m_pDoc;
    QPointer<QObject> m_frame;
    int m_nPrevOver = -1;
    int m_nSectionOver = -1;
    int m_nDragSource = -1;
    bool m_bDrag = false;
    UnitDrawFigures m_figures;
    double m_lastScrollWidth = 0;
    CBaseSect *m_pPressed = nullptr;
    bool m_bFitMode = false;
    int m_nBoxLeft = 0;
    int m_nBoxTop = 0;
    int m_nBoxHeight = 100;
    int m_nRowHeight = 0;
    int m_nTotalWidth = 1; // the drawing's whole width as the last paint laid it out
    int m_nTotalHeight = 1;
    double m_fitScale = 1.0;
    QPointF m_fitOffset;
    // The current-section index: the view's own until the frame shares its index.
    struct SharedIndex {
        int own = -1;
        int *p = &own;
        SharedIndex() = default;
        SharedIndex(const SharedIndex &) = delete;
        SharedIndex &operator=(const SharedIndex &) = delete;
        void share(int *index) { p = index ? index : &own; }
        operator int() const { return *p; }
        SharedIndex &operator=(int v) { *p = v; return *this; }
    } m_nCurrentSection;
    bool m_bBusy = false;     // a picture file is being drawn
    QPoint m_pressPos;
    QList<QAction *> m_actions;
    QMenu *m_contextMenu = nullptr;
};
