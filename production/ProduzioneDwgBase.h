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

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QVariant>

class COffer;
class QPainter;
class CBaseSect;
struct infoOggettiCad;
struct infoDwg;
struct infoPannelliSezione;
class CQuotaLamiera;

// The arrays of graphics of the structure routines. A copy holds duplicates
// of the source's graphics, made in index order.
namespace qv {
// The number a section is known by on the drawing: its printed number (the
// unit view's, the printout's); empty for a section without one (a junction).
QString PrintedSectionNumber(const CBaseSect &section);
} // namespace qv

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
    // Steps after the template is open, on a drawing given (the tests build
    // theirs in memory): "TileMode", the layers "quote", "TABELLA" and
    // "PROFILI", the title block. Creates the application when there is
    // none. A failure shows the drawing's path and leaves no drawing.
    bool StartCadEngineOn(const qv::cad::DrawingPtr &drawing);
    // The template's path: "Esecutivo.dxf" in the drawings folder.
    static QString templatePath();
    // The engine's drawing, graphics and layers; CadError::InvalidPointer
    // when the engine has no drawing.
    static qv::cad::Drawing &activeDrawing();
    static qv::cad::Graphics &productionGraphics();
    // The name of the default dimension layer ("quote").
    static QString dimensionLayerName();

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
    void AddText(double x, double y, double a, double b, double c, int kind, const QString &text);
    QString GetOmegaCode(int wall, int kind, double a, double b, qint16 c) const;
    QString GetOmegaLayerName() const { return QStringLiteral("PROFILIOMEGA"); }
    void DrawPanelLabels(int side, double y0);
    void ResetDrawingState();
    double GetEndModuleX() const;
    qint16 GetEndModuleOption() const;
    bool HasSectionTable() const;
    // Where the end module stands: 0 beyond the unit's width, 1 on its
    // other side (the side its module record was placed on); and the
    // allowance of the upper row for it (none is kept).
    int GetEndModulePosition() const;
    double GetEndModuleAllowance() const { return 0.0; }
    // The distance between dimension rows.
    double GetDimensionDistance() const { return 100.0; }
    QString GetDimensionPrefix() const { return QString(); }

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
    // Fills the texts of a block insertion whose "Info" holds a value code
    // ("/v..", "/d..", "/vAccessorio") into the insertion's attributes.
    void FillBlockTexts(const qv::cad::GraphicPtr &insertion, CBaseSect *section,
                        const qv::cad::GraphicPtr &group, const QString &accessoryText);
    // The title block's box and texts (the section rows and markers come
    // with the unit's drawing).
    void DrawExecutiveTable(const qv::cad::GraphicPtr &group, const qv::cad::GraphicPtr &titleBlock);
    // The SX and DX markers at the ends of the unit's drawing, at its foot,
    // before the title block is fitted around the drawing.
    void PlaceSideMarkers();
    // The row block of a section: its configuration name up to the first ".".
    static QString TableRowBlockName(CBaseSect *section);
    // A section's row of the execution table at (x, y), when its kind has
    // a configuration name; y is lowered by the rows inserted.
    void AddSectionTableRow(const qv::cad::GraphicPtr &group, CBaseSect *section, double &x, double &y);
    // One row block of "BlocchiEsecutivo<size>.dxf" ("BlocchiEsecutivo89.dxf"
    // without a section) on "TABELLA", its top at y, filled with the
    // section's values and joined to the group; y goes down by its height.
    qv::cad::GraphicPtr InsertTableRow(const qv::cad::GraphicPtr &group, CBaseSect *section,
                                       const QString &blockName, double x, double &y);
    static QString StripUnderlineCodes(const QString &text);


    // --- CAD object records ---
    qv::cad::GraphicPtr DrawCadObject(const infoOggettiCad &record, double x0, void *moduleRecord,
                                      int recordIndex, double y0);
    // The hatch pattern of a pen code: "HONEY", "HONEYCOMB", "AR-HBONE", "ANSI%d".
    static QString HatchPatternName(double penCode);

    // --- blocks from block files ---
    // Block files come from the drawings folder; a file of EXTRADWG/ wins
    // over the folder's own (InsertOmegaBlock reads the folder only). ".dwg"
    // and ".tcw" names are read as ".dxf"; a name that would leave the
    // folder is refused.
    static QString blockLibraryPath(const QString &fileName, bool replacementFolder = true);
    // While one lives (a redraw, the title block's fitting), each block
    // file's path is looked up once: the drawings folder and its listing are
    // taken as they stand when the lookup is first made.
    class BlockPathScope {
    public:
        BlockPathScope();
        ~BlockPathScope();
        BlockPathScope(const BlockPathScope &) = delete;
        BlockPathScope &operator=(const BlockPathScope &) = delete;
        // A number of the outermost scope living now (0: none), another for
        // each: what is looked at once a scope keeps it by this number.
        static quint64 current();
    };
    // The block definition of that name in the target drawing (the
    // production drawing when none is given): the one the drawing has, else
    // a copy of the block of the block file, which is opened once and stays
    // open (its graphics stay as they are). None when there is no drawing,
    // or the file has no such block; a file that cannot be read shows its
    // error and gives none.
    qv::cad::BlockPtr ImportBlock(const QString &blockFile, const QString &blockName,
                                  qv::cad::Drawing *target = nullptr);
    // The same for the insertion routines: a block the drawing lacks is
    // copied in also when the drawing already has other blocks.
    qv::cad::BlockPtr LoadLibraryBlock(const QString &libraryPath, const QString &blockName,
                                       qv::cad::Drawing *target = nullptr);
    // An empty library file is "BlocchiStruttura.dxf".
    bool ResolveBlockLibrary(const QString &blockName, QString &libraryFile, const QString &layer) const;
    // Inserts the block with its lower-left corner on (x, y + vertical
    // origin); p4, p5 are the scales, p6 the scale in z (the drawing is flat),
    // p7 the rotation in radians. An empty layer keeps the current one.
    qv::cad::GraphicPtr InsertBlock(const QString &blockName, double x, double y, double z, double p4, double p5,
                                    double p6, double p7, const QString &layer, const QString &libraryFile);
    // Inserts the block of a module's drawing record, placed by the record's
    // alignment rules, and writes its placed box and layer back into it.
    qv::cad::GraphicPtr InsertDrawingRecord(infoDwg &record, double x0, const QString &layer,
                                            struct infoPannelliSezione *module, int recordIndex, double y0,
                                            int unused = 0);
    // Inserts an omega profile's block aligned by kind 0-5.
    qv::cad::GraphicPtr InsertOmegaBlock(const QString &blockName, double x, double y, double z, double p4,
                                         double p5, double p6, double p7, const QString &layer, int alignment,
                                         const void *omegaRecord = nullptr);
    void MoveGroupMembers(const qv::cad::GraphicPtr &group, double dx, double dy);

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
    // Without the title block only the side markers are placed and the
    // drawing flattened, as it is before the title block goes around it.
    void FitTitleBlock(bool withTitleBlock = true);
    // The scale FitTitleBlock gives a title block of tW x tH with the margins
    // mx, my around a drawing of W x H.
    static double TitleBlockScale(double W, double H, double tW, double tH, double mx, double my);
    // The mirror window of the last DrawProductionUnit (x1, y1, x2, y2).
    double m_mirrorWindow[4] = {0.0, 0.0, 0.0, 0.0};

    // --- structure mode: the unit drawn module by module ---
    // The structure-mode redraw: the modules' records built for production,
    // view kind 1 and below it view kind 4 (modules, their objects,
    // dimensions, panel labels and machinings, the panel dimensions, the
    // roof), then the title block fitted around the views.
    void RedrawStructure();
    // The wall whose view the structure redraw draws first (the low word of
    // the panel's display value); the plan (4) below it. The top wall itself
    // is drawn below the inspection side.
    int m_shownWall = 1;
    // Where the last structure redraw put each module's wall: the wall (its
    // view kind), the module index and the module's outer lower-left corner
    // in the drawing.
    struct DrawnWall {
        int wall = -1, module = -1;
        double x = 0.0, y = 0.0;
    };
    QList<DrawnWall> m_drawnWalls;
    // Where the view's module frames were drawn, by module index: the outer
    // outline, from its lower-left corner (x, and y above the view's
    // vertical origin). Only the modules the view shows have one.
    QHash<int, QRectF> m_moduleFrames;
    // What a point of the structure drawing lies on: a machining of a panel,
    // an omega profile, a panel, or only the module's outline. Profiles
    // within the tolerance (drawing units) count as hit.
    struct DrawingHit {
        enum Kind { None, Module, Panel, Machining, Profile };
        Kind kind = None;
        int module = -1, wall = -1, panel = -1, machining = -1, profile = -1;
        // The point in the module's own coordinates (from its outer corner).
        double localX = 0.0, localY = 0.0;
    };
    DrawingHit HitTest(double x, double y, double tolerance = 0.0) const;
    // The six views stacked along Y, each with its caption.
    void DrawAllViews();
    // The caption of a view (texts 43051-43056) below the view drawn by
    // DrawModules at the base Y.
    void DrawViewCaption(int viewKind, double yBase);
    void DrawModules(int viewKind, double yBase, bool contentOnly, double unitLength);
    int DrawModulesPlain(int viewKind, double yBase, bool contentOnly);
    // The frame of a module: four corners "ANG<d>" of the structure library
    // and four double lines of width t between them on "PROFILI", spanning
    // xStart .. xEnd + 2t and inner + 2t from y.
    void DrawModuleFrame(double xEnd, double inner, double xStart, infoPannelliSezione &module, double y,
                         int viewKind, bool flag1, bool flag2, bool flag3);
    void DrawWallOmega(int wall, bool mirror, double x, infoPannelliSezione &module, double rotation, double y,
                       int viewKind);
    // A block of the block list "ElencoBlocchi.txt" (one "block;file" a
    // line; a block not listed comes from the structure library) inserted
    // with its lower-left corner at (x, y + vertical origin), moved by its
    // extent as the wall and the rotation ask.
    qv::cad::GraphicPtr InsertListedBlock(const QString &blockName, double x, double y, double z, double sx,
                                          double sy, double p6, double rotation, const QString &layer, int wall);
    // A block of a block file inserted at (x, y), no alignment.
    qv::cad::GraphicPtr InsertBlockFromFile(const QString &fileName, const QString &blockName, double x,
                                            double y, const QString &layer);
    void DrawModuleObjects(infoPannelliSezione &module, double x, double y, double y2, bool onlyMarked);
    // After the records of the module's sections: on a module seen from the
    // other end (the return branch of a two-level unit) each section's
    // graphics mirrored about the section's middle, then what else lies in
    // the module's window about the module's middle.
    void MirrorSectionLabels(infoPannelliSezione &module, double x, double y);
    void drawcubostruttura(infoPannelliSezione &module, double yOffset, double xOffset, int wall);
    void DrawPanelMachinings(infoPannelliSezione &module, double xOffset, double yOffset);
    void DrawRoofLine(double x, double length, double y, int viewKind, int side);
    void DrawRoofOutline(int viewKind);
    void DrawModuleDimensions(double xEnd, double inner, double xStart, infoPannelliSezione &module, double y,
                              int viewKind, bool flag1, bool flag2, bool topRow);
    void DrawPanelDimensions();
    // The base frame under the view's modules that stand on the floor (the
    // long and end views), and its height dimensioned beside the unit.
    void DrawBaseFrame();
    // An edge of a sheet-metal part from its script ("label;formula;..."):
    // true when the part has a script for the code (checkOnly only asks).
    bool DrawEdgeScript(const QStringList &scripts, int edgeCode, qv::cad::Graphics *graphics, double &x,
                        double &y, bool checkOnly);
    // Moves the graphic by the offsets of a frame profile's section and
    // gives the corrected point (rounded to 3 decimals).
    QPointF PlaceOnProfile(const qv::cad::GraphicPtr &graphic, double x, double y, int horizontalCase,
                           int verticalCase, double b, const QList<double> &a) const;

    // --- sheet-metal part details (ProduzioneDwgSheet.cpp) ---
    // The detail of the part a selection code names (low 16 bits lo, high
    // hi; lo of 50000 and above counts from 50000): lo < 9000 part lo of
    // the section at position hi, 10000 <= lo < 20000 sheet lo - 10000 of
    // the unit's list (a panel sheet), lo >= 20000 sheet hi of the unit's
    // list. The active drawing is emptied and gets the part's developed
    // outline, its holes and, for a panel sheet, the panel's machining; a
    // part with a ready-made detail drawing is shown from that drawing.
    // True when a detail was drawn; a failure says why (message).
    bool DrawSheetDetail(quint32 code, bool keepView);
    // The part of a selection code (a copy) and its section; the selection
    // indexes of the section or the unit set as the code says. 0 no part,
    // 1 found, -1 an index beyond the unit's list.
    int PickSheetPart(quint32 code, CQuotaLamiera &part, CBaseSect *&section);
    // The bend deduction of a part: value 3 of the sheet table for its
    // thickness and material.
    double SheetBendDeduction(const CQuotaLamiera &part, CBaseSect *section) const;
    // The developed outline (36 steps, the edge scripts of edges 10-18 where
    // the part has them) as lines from (0, 0); std::invalid_argument when the
    // part has fewer than 20 values (the lines drawn so far stay).
    void DrawSheetOutline(const CQuotaLamiera &part, double bend, qv::cad::Graphics &graphics);
    // The hole rows of [FORI PER LAMIERE] for the part's code (else its
    // panel family), evaluated for the unit; false when the rows could not
    // be read (nothing drawn).
    bool DrawSheetHoles(CBaseSect *section, const CQuotaLamiera &part, quint32 code, qv::cad::Graphics &graphics);
    // The machining of the unit's selected panel on one of its sheets.
    void DrawPanelSheetMachining(const CQuotaLamiera &part, double bend, qv::cad::Graphics &graphics);
    // The ready-made detail drawing of a part (its file and block under
    // EXTRADWG/ of the block libraries) opened and saved as "result.dxf" in
    // the saved drawings folder; the opened drawing is shown. False when
    // the file cannot be read.
    bool DrawReadyMadeSheetDetail(const CQuotaLamiera &part);
    // A rectangle as four lines (the part files hold lines and circles only).
    static void AddRectangleLines(qv::cad::Graphics &graphics, double x1, double y1, double x2, double y2);
    // The drawing a ready-made detail opened (none after a drawn detail).
    qv::cad::DrawingPtr m_sheetDetailDrawing;

    // Paints the drawing fitted into the rectangle, on white or without a
    // background, through a view of its own (the drawing's views stay as
    // they are).
    static void PaintDrawing(qv::cad::Drawing &drawing, QPainter &painter, const QRectF &target,
                             bool withBackground = true);
    // The file of the temporary drawing of a unit row that the printout's
    // CAD sheet shows: "TEMP/dwg<row>.dxf" in the drawings folder.
    static QString TemporaryDrawingPath(const QString &drawingsFolder, int unitRow);

    // --- save ---
    // The unit's position written as letters: 1 "A" .. 26 "Z", 27 "AA", 53 "AAA".
    static QString UnitLetters(int position);
    // The target of a save: mode 0 the temporary drawing, 1 the offer file,
    // 2 the offer file or the test file of a test run; any other mode acts
    // as 0. folder receives the offer folder to make (empty for mode 0).
    QString SaveDrawingTarget(int mode, QString *folder = nullptr);
    // The test run's output folder (the file of mode 2 goes to its "DWG").
    QString m_testOutputFolder;
    QString m_lastSavedDrawing;         // the path of the last save
    // OWNMSG_WINDOWS_SAVEDRAWING: saves the drawing; 1 after a save, 0 when
    // it could not be written (the message names the path).
    int OnSaveDrawing(int wParam, int lParam);
    // The drawing-file-given flag of the save: never set in this program.
    bool m_drawingFileGiven = false;
    // The names of the groups made by DrawModuleObjects, in order.
    QStringList m_groupNames;
    // The blocks of drawing records the library lacks, said once a redraw.
    QSet<QString> m_missingBlocks;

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
    // What the layout panel's display value asks the drawing to show beside
    // the unit's view: the plan view below it and the title block around
    // it. A redraw without a value keeps the last one given.
    bool m_planShown = true;
    bool m_titleBlockShown = true;
    double m_rowScale = 0.75;           // one zoom step multiplies the zoom factor by its square
    int m_omegaIndex = -1;
    double m_viewGap = 1000.0;          // gap between the default view and the one below it
    bool m_upperCopy = true;
    // The unit's rotated layout: its long and plan views swapped. The unit
    // keeps no such layout yet; DrawModules reads it here.
    bool m_rotatedLayout = false;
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
