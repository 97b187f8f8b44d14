#pragma once
// The CAD document model of the production drawings: an application with its
// open drawings; a drawing with its graphics, layers, blocks, selection,
// properties and views. It stands where a CAD program's automation objects
// stood: the drawing routines add graphics by kind, give them properties by
// name and definition vertices, and the DXF writer and the view's renderer
// turn that into files and pictures.
//
// References are shared pointers. A failing operation throws CadError with
// the interface's code; an object that is not there is
// CadError::InvalidPointer. No Qt Widgets here: the model runs headless.

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

class QPainter;

namespace qv::cad {

class Application;
class Block;
class Drawing;
class Graphic;
class Layer;
class View;
using ApplicationPtr = std::shared_ptr<Application>;
using BlockPtr = std::shared_ptr<Block>;
using DrawingPtr = std::shared_ptr<Drawing>;
using GraphicPtr = std::shared_ptr<Graphic>;
using LayerPtr = std::shared_ptr<Layer>;
using ViewPtr = std::shared_ptr<View>;

class CadError : public std::runtime_error {
public:
    enum Code : int {
        InvalidPointer = 1,  // an object that is not there
        NotFound = 2,        // a layer, block or drawing named that is not there
        BadArgument = 3,     // a name or value the model refuses
        FileError = 4,       // a file that cannot be read or written
        Unsupported = 5,     // an operation the graphic's kind does not have
    };
    CadError(int code, const QString &text);
    int code() const { return m_code; }
    QString text() const { return m_text; }
    static CadError invalidPointer(const QString &what);

private:
    int m_code;
    QString m_text;
};

// A definition vertex: its point and the six on/off flags the drawing
// routines give it (their meaning is the graphic kind's own).
struct Vertex {
    double x = 0.0, y = 0.0, z = 0.0;
    std::array<bool, 6> flags{};
};
// The attribute tag of a text's value code ("Info"): the code's word, from
// "/v" or "/d" to the first blank ("N. /v1 rev" -> "/v1"); the whole text
// when it holds no code.
QString attributeTag(const QString &info);

// "FTFTTF" -> {false, true, false, true, true, false}.
std::array<bool, 6> flagsFrom(const char *letters);

struct Box {
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool valid = false;
    void add(double x, double y);
    void add(const Box &other);
    double width() const { return valid ? maxX - minX : 0.0; }
    double height() const { return valid ? maxY - minY : 0.0; }
};

// 4 x 4, row by row, the translation in the fourth row:
// x' = x m[0][0] + y m[1][0] + z m[2][0] + m[3][0], and so on.
struct Matrix {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    void Set(const std::array<double, 16> &rowByRow);
    void apply(double &x, double &y, double &z) const;
    double determinant2d() const { return m[0][0] * m[1][1] - m[0][1] * m[1][0]; }
};

// Properties by name, in the order they were given. A value keeps the
// variant type it was written with (16-bit, 32-bit, double, text).
class Properties {
public:
    bool Has(const QString &name) const;
    QVariant Value(const QString &name, const QVariant &fallback = {}) const;
    // The value to read or write; CadError::InvalidPointer when absent.
    QVariant &Item(const QString &name);
    // Writes a value, adding the property when it is not there.
    void Set(const QString &name, const QVariant &value);
    // The "add a custom property" of the drawing routines: as Set.
    void Add(const QString &name, const QVariant &value) { Set(name, value); }
    bool Remove(const QString &name);
    QStringList Names() const;
    int Count() const { return int(m_items.size()); }

private:
    QList<QPair<QString, QVariant>> m_items;
};

enum class Kind {
    Line,           // vertices 0-1
    Polyline,       // vertices, `closed`
    Rectangle,      // four corner vertices, closed
    Circle,         // vertex 0 centre, `radius`
    Arc,            // vertex 0 centre, `radius`, `startAngle`..`endAngle` (radians, counter-clockwise)
    Ellipse,        // vertex 0 centre, major axis (`majorX`, `majorY`), `ratio`, `startAngle`..`endAngle` parameters
    Text,           // vertex 0 insertion point, `text`, `height`, `rotation`
    BlockInsert,    // vertex 0 insertion point, `blockName`, `scaleX`/`scaleY`, `rotation`, `attributes`
    Dimension,      // "TCW25DimLin": six definition vertices and the "$DIM..." properties
    Leader,         // "TCW25DimLead": six definition vertices, the text in "$DIMVALUE"
    DoubleLine,     // "TCW25DblLine": vertices 0-1, width in "$DLINEWID"
    Hatch,          // closed boundary vertices, pattern in "BrushStyle", scale "BrushScale"
    Solid,          // three or four vertices
    Point,          // vertex 0
    Group,          // `members`
};

// A filled text of a block insertion (DXF ATTRIB), and in a block file the
// attribute definition it answers (ATTDEF: `tag` and the default `value`).
struct Attribute {
    QString tag;
    QString value;
    double x = 0.0, y = 0.0, height = 2.5, rotation = 0.0;
    QString layer = QStringLiteral("0");
};

class Graphics;

class Graphic : public std::enable_shared_from_this<Graphic> {
public:
    explicit Graphic(Kind kind);
    Kind kind() const { return m_kind; }
    // The automation type code: 6 text, 11 linear dimension, 0 otherwise.
    int TypeCode() const;
    // "TCW25DimLin", "TCW25DimLead", "TCW25DblLine", or the kind's name
    // ("Line", "Block insertion", "Elliptical arc", ...).
    QString ClassName() const;

    Properties &properties() { return m_props; }
    const Properties &properties() const { return m_props; }

    // The layer's name ("0" until set). SetLayer checks the name against the
    // layers of the graphic's drawing (CadError::NotFound) when it has one.
    QString Layer() const;
    void SetLayer(const QString &name);

    QList<Vertex> &vertices() { return m_vertices; }
    const QList<Vertex> &vertices() const { return m_vertices; }
    void AddVertex(double x, double y, double z, const std::array<bool, 6> &flags = {});

    // Members of a group; for a block insertion the attributes stay apart.
    QList<GraphicPtr> &members() { return m_members; }
    const QList<GraphicPtr> &members() const { return m_members; }
    // For a block insertion: its block's graphics placed as inserted
    // (duplicates; the block stays as it is). An attribute definition the
    // insertion answers with an attribute of its tag is left out unless
    // asked for. Empty for the other kinds.
    QList<GraphicPtr> InsertedGraphics(bool withAnsweredDefinitions = false) const;
    // The texts among them, the attribute definitions included, in the
    // block's order.
    QList<GraphicPtr> InsertedTexts() const;

    Box BoundingBox() const;
    void Move(double dx, double dy, double dz = 0.0);
    void Scale(double sx, double sy, double sz = 1.0, double ox = 0.0, double oy = 0.0);
    // Rotation about the axis (0, 0, 1) through (cx, cy), angle in radians.
    void Rotate(double angle, double cx, double cy);
    void Transform(const Matrix &matrix);
    // A deep copy belonging to no collection (its drawing stays known).
    GraphicPtr Duplicate() const;
    // The graphic's parts: a group's members, a block insertion's inserted
    // graphics and its attributes as texts, a polyline's or rectangle's
    // segments. Other kinds: CadError::Unsupported.
    QList<GraphicPtr> Explode() const;

    void Select();
    void Deselect();
    bool IsSelected() const { return m_selected; }

    // The drawing the graphic belongs to (none for a free graphic).
    Drawing *drawing() const { return m_drawing; }
    void setDrawing(Drawing *d);

    // Kind-specific data (see Kind).
    QString text;
    double height = 0.0;
    double rotation = 0.0;
    double radius = 0.0;
    double startAngle = 0.0, endAngle = 0.0;
    double majorX = 1.0, majorY = 0.0, ratio = 1.0;
    bool closed = false;
    QString blockName;
    double scaleX = 1.0, scaleY = 1.0;
    QList<Attribute> attributes;
    // The flag the title block clears on the graphics it gathers.
    int flag = 1;

private:
    // Whether the block graphic g is an attribute definition this insertion
    // answers with an attribute of its tag.
    bool answers(const Graphic &g) const;
    // The block's graphics that keep takes, placed as inserted.
    QList<GraphicPtr> placedGraphics(const std::function<bool(const Graphic &)> &keep) const;
    Kind m_kind;
    Properties m_props;
    QList<Vertex> m_vertices;
    QList<GraphicPtr> m_members;
    Drawing *m_drawing = nullptr;
    bool m_selected = false;
};

// An ordered collection of graphics: a drawing's, a block's, or a free one
// (the sections' part drawings).
class Graphics {
public:
    Graphics() = default;
    explicit Graphics(Drawing *owner) : m_drawing(owner) {}
    virtual ~Graphics() = default;

    int Count() const { return int(m_items.size()); }
    GraphicPtr Item(int index) const;  // CadError::InvalidPointer out of range
    const QList<GraphicPtr> &list() const { return m_items; }

    // A new graphic by regeneration type: "TCW25DimLin", "TCW25DimLead",
    // "TCW25DblLine"; an empty type gives an empty group.
    GraphicPtr AddGraphic(const QString &typeName = {});
    GraphicPtr Add(Kind kind);
    // Adds an existing graphic (it is not copied).
    void Append(const GraphicPtr &graphic);
    // Takes the graphic at index out and gives it back.
    GraphicPtr Remove(int index);
    bool Remove(const GraphicPtr &graphic);
    void Clear();

    GraphicPtr AddLine(double x1, double y1, double z1, double x2, double y2, double z2);
    GraphicPtr AddRectangle(double x1, double y1, double x2, double y2);
    // Centre and a point the circle passes through.
    GraphicPtr AddCircle(double cx, double cy, double px, double py);
    GraphicPtr AddText(const QString &text, double x, double y, double height);
    GraphicPtr AddBlockInsert(const QString &name, double x, double y, double z = 0.0,
                              double scaleX = 1.0, double scaleY = 1.0, double rotation = 0.0);

    Box BoundingBox() const;
    // The drawing the collection belongs to; null for a free collection.
    Drawing *drawing() const { return m_drawing; }
    void DeselectAll();
    void ScaleAll(double sx, double sy, double sz = 1.0);

protected:
    GraphicPtr adopt(GraphicPtr graphic);
    QList<GraphicPtr> m_items;
    Drawing *m_drawing = nullptr;
    QString m_layer;  // the layer new graphics land on (a layer's own adds)
    friend class Layer;
};

class Layer {
public:
    Layer(Drawing *drawing, const QString &name);
    QString Name() const { return m_name; }
    bool IsOff() const { return m_off; }
    void SetOff(bool off) { m_off = off; }
    // The display flag of the drawing routines: 1 shown, 0 hidden.
    int Display() const { return m_off ? 0 : 1; }
    void SetDisplay(int shown) { m_off = (shown == 0); }
    int color = 7;            // ACI
    QString linetype = QStringLiteral("CONTINUOUS");

    // Graphics added through the layer land in the drawing on this layer.
    GraphicPtr AddLine(double x1, double y1, double z1, double x2, double y2, double z2);
    GraphicPtr AddRectangle(double x1, double y1, double x2, double y2);
    GraphicPtr AddCircle(double cx, double cy, double px, double py);
    // The turned square: neighbouring corners (x1, y1) and (x2, y2), standing
    // to the right of that edge, as deep as `extra` (or the edge when 0).
    GraphicPtr AddTurnedSquare(double x1, double y1, double x2, double y2, double extra);
    // The ellipse inscribed in the box of two corners.
    GraphicPtr AddEllipseInBox(double x1, double y1, double x2, double y2);
    GraphicPtr AddText(const QString &text, double x, double y, double height);

private:
    GraphicPtr land(const GraphicPtr &g);
    Drawing *m_drawing;
    QString m_name;
    bool m_off = false;
};

class Layers {
public:
    explicit Layers(Drawing *drawing) : m_drawing(drawing) {}
    // The layer of that name, compared with case; none when absent.
    // CadError::BadArgument for a name no layer can have.
    LayerPtr Item(const QString &name) const;
    LayerPtr Item(int index) const;
    int Count() const { return int(m_items.size()); }
    // Adds a layer (or gives the one of that name).
    LayerPtr Add(const QString &name);
    static bool isValidName(const QString &name);

private:
    Drawing *m_drawing;
    QList<LayerPtr> m_items;
};

class Block {
public:
    Block(Drawing *drawing, const QString &name);
    QString Name() const { return m_name; }
    double baseX = 0.0, baseY = 0.0, baseZ = 0.0;
    Graphics &graphics() { return m_graphics; }
    const Graphics &graphics() const { return m_graphics; }
    // The block file a definition was copied from (empty: the drawing's own).
    QString copiedFrom;

private:
    QString m_name;
    Graphics m_graphics;
};

class Blocks {
public:
    explicit Blocks(Drawing *drawing) : m_drawing(drawing) {}
    int Count() const { return int(m_items.size()); }
    BlockPtr Item(int index) const;             // CadError::InvalidPointer out of range
    BlockPtr Item(const QString &name) const;   // none when absent (case-blind, as CAD blocks)
    // A block definition of that name made of the group's members (the
    // group itself is not kept); CadError::BadArgument when the name is
    // taken or not a valid name.
    BlockPtr Add(const QString &name, const GraphicPtr &group, double baseX = 0.0,
                 double baseY = 0.0, double baseZ = 0.0);
    // An empty block definition, to be filled by the caller.
    BlockPtr Create(const QString &name);
    bool Remove(const QString &name);

private:
    Drawing *m_drawing;
    QList<BlockPtr> m_items;
    QHash<QString, BlockPtr> m_byName; // the blocks by their case-folded names
    // The blocks found by a name as it was asked for (the drawing routines ask
    // for the same few names again and again), kept until a block is removed.
    mutable QHash<QString, BlockPtr> m_asAsked;
};

class Selection {
public:
    explicit Selection(Drawing *drawing) : m_drawing(drawing) {}
    int Count() const { return int(m_items.size()); }
    GraphicPtr Item(int index) const;
    Box Extent() const;
    void Clear();
    // Makes a block of that name of the selected graphics, takes them out of
    // the drawing, inserts the block at (0, 0) where they stood and gives
    // back that insertion.
    GraphicPtr MakeBlock(const QString &name);

private:
    friend class Graphic;
    void add(const GraphicPtr &g);
    void remove(const Graphic *g);
    Drawing *m_drawing;
    QList<std::weak_ptr<Graphic>> m_items;
};

// The camera of a view: the Parts' three vectors (direction, up, target)
// and the plan-view window it shows: centre and world units per pixel.
class Camera {
public:
    std::array<double, 3> direction{0, 0, 1}, up{0, 1, 0}, target{0, 0, 0};
    void SetVectors(const std::array<double, 3> &d, const std::array<double, 3> &u,
                    const std::array<double, 3> &t);
    // Moves the shown window by (dx, dy) world units.
    void Pan(double dx, double dy);
    // Magnifies what is shown by the factor (below 1 the drawing shrinks).
    void Zoom(double factor);
    double centerX = 0.0, centerY = 0.0;
    double unitsPerPixel = 1.0;
};

class View {
public:
    explicit View(Drawing *drawing) : m_drawing(drawing) {}
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetWidth(int w) { m_width = w; }
    void SetHeight(int h) { m_height = h; }
    Camera &camera() { return m_camera; }
    const Camera &camera() const { return m_camera; }
    // Fits the whole drawing (the layers that are on) into the view.
    void ZoomToExtents();
    QPointF ScreenToWorld(const QPointF &pixel) const;
    QPointF WorldToScreen(double x, double y) const;
    // Counts refreshes; the widget repaints.
    void Refresh() { ++m_refreshes; }
    int refreshes() const { return m_refreshes; }
    Drawing *drawing() const { return m_drawing; }

private:
    Drawing *m_drawing;
    int m_width = 100, m_height = 100;
    int m_refreshes = 0;
    Camera m_camera;
};

class Drawing : public std::enable_shared_from_this<Drawing> {
public:
    Drawing();
    ~Drawing();
    Drawing(const Drawing &) = delete;
    Drawing &operator=(const Drawing &) = delete;

    QString Path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

    Graphics &graphics() { return m_graphics; }
    const Graphics &graphics() const { return m_graphics; }
    Layers &layers() { return m_layers; }
    const Layers &layers() const { return m_layers; }
    Blocks &blocks() { return m_blocks; }
    const Blocks &blocks() const { return m_blocks; }
    Selection &selection() { return m_selection; }
    // "TileMode" and the drawing's dimension settings ("$DIMTXT", ...).
    Properties &properties() { return m_props; }
    const Properties &properties() const { return m_props; }

    ViewPtr AddView();
    const QList<ViewPtr> &views() const { return m_views; }
    void RemoveView(const ViewPtr &view);

    Matrix NewMatrix() const { return Matrix(); }
    // Writes the drawing as DXF (the only format); CadError::FileError.
    void SaveAs(const QString &path);
    // Closes the drawing: it leaves its application's open drawings.
    void Close();
    Application *application() const { return m_app; }
    void setApplication(Application *app) { m_app = app; }

private:
    QString m_path;
    Graphics m_graphics;
    Layers m_layers;
    Blocks m_blocks;
    Selection m_selection;
    Properties m_props;
    QList<ViewPtr> m_views;
    Application *m_app = nullptr;
};

class Drawings {
public:
    explicit Drawings(Application *app) : m_app(app) {}
    // Opens a DXF file; a file already open gives that drawing.
    // CadError::FileError when the file cannot be read.
    DrawingPtr Open(const QString &path);
    // The open drawing of that path, or none.
    DrawingPtr Item(const QString &path) const;
    // A new empty drawing (layer "0").
    DrawingPtr Add();
    int Count() const { return int(m_items.size()); }
    void close(Drawing *d);

private:
    Application *m_app;
    QList<DrawingPtr> m_items;
};

class Application {
public:
    Application();
    Drawings &drawings() { return m_drawings; }
    // "17.0"; settable so that the older forms of the drawing routines can
    // be exercised.
    QString Version() const { return m_version; }
    void SetVersion(const QString &v) { m_version = v; }
    // The integer value of the version text's first two characters.
    int MajorVersion() const;

private:
    Drawings m_drawings;
    QString m_version = QStringLiteral("17.0");
};

// The DXF writer and reader (cad/DxfWriter.cpp, cad/DxfReader.cpp).
void writeDxf(const Drawing &drawing, const QString &path);
// Reads a DXF file into the drawing (which is empty but for layer "0").
// Entity kinds it does not read are skipped and named in the log.
void readDxf(Drawing &drawing, const QString &path);

} // namespace qv::cad
