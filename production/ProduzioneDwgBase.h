#pragma once
// The production drawing of the current unit, without its window: the CAD
// engine (one application, the drawing opened from the template
// "Esecutivo.dxf", its graphics and layers), the layout state of the drawing
// being produced, and the drawing operations that the unit's drawing, the
// sections and the title block call (dimensions, lines, texts, blocks, CAD
// object records). The window that shows it, CProduzioneDwgView
// (production/ui), derives from this class; the tests drive it headless.
//
// The CAD engine is process-wide, as the drawing routines expect; the
// layout state belongs to the view.

#include "cad/CadModel.h"

#include <QList>
#include <QString>
#include <QVariant>

class COffer;
class CBaseSect;
struct infoOggettiCad;
struct infoDwg;

// The arrays of graphics of the structure routines. A copy holds duplicates
// of the source's graphics, made in index order.
class CGraphicArray : public QList<qv::cad::GraphicPtr> {
public:
    CGraphicArray() = default;
    CGraphicArray(const CGraphicArray &other);
    CGraphicArray &operator=(const CGraphicArray &other);
    // Appends duplicates of the other array's graphics.
    void AppendCopies(const CGraphicArray &other);
};
struct iGruppi {
    CGraphicArray graphics;
};

class CProduzioneDwgBase {
public:
    // The engine shared by every view of the run.
    struct CadEngine {
        qv::cad::ApplicationPtr application;
        qv::cad::DrawingPtr drawing;          // opened from the template; none after a failed start
        qv::cad::Graphics *graphics = nullptr; // the production drawing's graphics, bound at regeneration
        qv::cad::LayerPtr dimensionLayer;     // "quote"
        qv::cad::LayerPtr profileLayer;       // "PROFILI"
        qv::cad::ViewPtr cadView;             // the view bound to the window
    };
    static CadEngine &engine();
    // Forgets the engine (tests start each case from a fresh engine).
    static void resetEngine();

    explicit CProduzioneDwgBase(COffer *offer = nullptr);
    virtual ~CProduzioneDwgBase();

    COffer *offer() const { return m_offer; }
    void setOffer(COffer *offer) { m_offer = offer; }

    // The folder of the template and block files: the data root's drawings
    // folder (Path/DisegniPath), with EXTRADWG/ as the replacement folder.
    static QString drawingsFolder();
    // The folder the drawings are saved in (Path/DWGPATH).
    static QString savedDrawingsFolder();
    // A file of the folder matched ignoring case; empty when there is none.
    // A name with a separator or ".." is refused (empty).
    static QString findInFolder(const QString &folder, const QString &fileName);

    // Messages go through the platform's message box; tests read them.
    virtual void showMessage(const QString &text);

    // --- CAD engine (start, dimension style, selection, section extents) ---
    bool StartCadEngine();
    void SetDimensionStyle(qv::cad::Properties &properties);
    void SelectGraphicsInWindow(double x1, double y1, double x2, double y2, bool markMirror, int sectionId);
    void MirrorSelection(bool leftRight);
    void MoveSelection(double dx, double dy);
    qv::cad::Box RotateSelection(double angle);
    void AddSectionExtent(const qv::cad::GraphicPtr &graphic, int sectionNumber);
    double ImportDwg(const QString &fileName, double x, double y, double width, double height);

    // --- dimensions, lines, texts ---
    qv::cad::GraphicPtr AddHorizontalDimension(double x1, double y1, double x2, double y2, int side,
                                               double value, const QString &layer, const QString &prefix);
    qv::cad::GraphicPtr AddVerticalDimension(double x1, double y1, double x2, double y2, int side,
                                             double value, const QString &layer, const QString &prefix);
    qv::cad::GraphicPtr AddAlignedDimension(double x1, double y1, double x2, double y2, int side,
                                            double value, const QString &layer, const QString &prefix);
    qv::cad::GraphicPtr AddLeaderDimension(double x1, double y1, double x2, double y2, const QString &text,
                                           double arrowSize, qint16 kind, const QString &layer);
    qv::cad::GraphicPtr AddTopDimension(double x1, double y1, double x2, double y2, int kind, double value,
                                        const QString &layer, const QString &prefix);
    qv::cad::GraphicPtr AddLeader(double x1, double y1, double x2, double y2, const QString &text,
                                  double number, qint16 kind, const QString &layer);
    void DrawSectionNumbers(double xRestart);
    double GetHorizontalDimOffset(double, int, double) const { return 110.0; }
    double GetVerticalDimOffset(double, int, double) const { return 6.0; }
    double GetVerticalDimLineOffset(double, int, double) const { return 15.0; }
    void SetPenColor(const qv::cad::GraphicPtr &graphic, const QVariant &value);
    void SetPenWidth(const qv::cad::GraphicPtr &graphic, const QVariant &value);
    qv::cad::GraphicPtr AddDashedLine(double x1, double y1, double x2, double y2, const QString &layer);
    qv::cad::GraphicPtr AddDoubleLine(double x1, double y1, double x2, double y2, double width,
                                      const QString &layer);
    // (texts, labels and layout helpers of the drawing: declared below by their group)

    // --- title block ---
    void MakeTitleBlock();
    void AddNumberText(double x, double y, int ignored, double value, double angle);
    void AddFreeText(double x, double y, double a, double b, double c, int d, const QString &text,
                     int height, double scale, double ox, double oy, double cx, double cy, bool transform);
    qv::cad::GraphicPtr AddValueDimension(double x1, double y1, double x2, double y2, int layout,
                                          const QString &valueText);
    // The title block's own texts: the insertion of "Cartiglio" joins the
    // group and its attributes take the offer's values.
    void FillTitleBlock(const qv::cad::GraphicPtr &titleBlock, const qv::cad::GraphicPtr &group);

    // --- CAD object records ---
    qv::cad::GraphicPtr DrawCadObject(const infoOggettiCad &record, double x0, void *moduleRecord,
                                      int recordIndex, double y0);

    // --- blocks from block files ---
    // (declared below by their group)

    // --- regeneration and the unit's drawing ---
    // The drawing part of the redraw: the zoom factor back to 1.0, the
    // drawing wiped while the vertical origin is 0, the unit drawn.
    void RedrawDrawing();
    // The unit drawn by the offer's unit drawing into the production
    // drawing, its part inside the mirror window mirrored left-right, and
    // the position dimensions added.
    void DrawProductionUnit();
    // The chains of position dimensions (POSQUOTE) of the unit's series, run
    // on across the sections that name a block of them.
    void DrawPositionDimensions();
    // The title block inserted, filled and scaled around the drawing so that
    // the drawing's centre lies on the centre of the block's free part.
    void FitTitleBlock();
    // The scale FitTitleBlock gives a title block of tW x tH with the margins
    // mx, my around a drawing of W x H.
    static double TitleBlockScale(double W, double H, double tW, double tH, double mx, double my);
    // The mirror window of the last DrawProductionUnit (x1, y1, x2, y2).
    double m_mirrorWindow[4] = {0.0, 0.0, 0.0, 0.0};

    // Layout state of the drawing being produced.
    double m_textHeight = 30.0;         // height of the texts written into the drawing
    int m_viewKind = 1;                 // which view of the unit is being drawn (0-5)
    bool m_frameProfile = false;
    bool m_twoViews = false;
    double m_zoomFactor = 1.0;
    double m_currentX = 0.0;            // where the next module or view is placed
    double m_secondX = 0.0;             // origin of the second row of modules
    double m_runningX = 0.0;            // right end of the last module drawn
    double m_stateBlock[8] = {};        // further layout values reset with the three X values
    bool m_moduleDimensionsOff = false;
    double m_rowScale = 0.75;           // one zoom step multiplies the zoom factor by its square
    int m_omegaIndex = -1;
    double m_viewGap = 1000.0;          // gap between the default view and the one below it
    bool m_upperCopy = true;
    double m_captionX = -300.0;
    int m_verticalOrigin = 0;           // added to every y the dimension routines write
    int m_sheetMode = 0;
    int m_drawingSource = 0;            // 2 once the offer's routine has drawn the unit
    bool m_structureMode = false;       // no command sets it
    int m_importScaling = 0;            // 1 would scale the DXF import; never set
    double m_titleMarginX = 10.0, m_titleMarginY = 10.0;
    qv::cad::Blocks *m_titleBlocks = nullptr;
    qv::cad::BlockPtr m_titleBlock;     // "Cartiglio"
    qv::cad::DrawingPtr m_printDrawing;
    qv::cad::ViewPtr m_sheetDetailView;

protected:
    COffer *m_offer = nullptr;
};
