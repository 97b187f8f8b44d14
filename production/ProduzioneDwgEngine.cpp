// The CAD engine of the production drawing: its start on the template
// "Esecutivo.dxf", the drawing's dimension style, the window selection, the
// mirror, move and turn of the selection, and the rectangles the sections
// take in the drawing.

#include "production/ProduzioneDwgBase.h"

#include "core/Language.h"
#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"

#include <QGuiApplication>
#include <QCursor>

#include <algorithm>
#include <bit>
#include <cmath>

using namespace qv::cad;

namespace {

constexpr int kEngineStartText = 81201;

// The wait cursor while the engine starts (only where there is a screen).
class WaitCursor {
public:
    // Sets an override cursor only when a GUI application exists. With no application, or with a
    // console one, the cast gives null and the object does nothing.
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_set = true;
        }
    }
    ~WaitCursor()
    {
        // Override cursors are stacked by Qt, so each object must pop just the one it pushed.
        // StartCadEngine holds one while StartCadEngineOn pushes a second, and both are undone as
        // the scopes end, on early returns and exceptions too.
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_set = false;
};

// Layers whose graphics the window selection never picks (case as written).
bool isFixedLayer(const QString &layer)
{
    static const QStringList fixed = {
        QStringLiteral("ANGOLO"),  QStringLiteral("ANGOLI"),        QStringLiteral("PROFILI"),
        QStringLiteral("PROFILIOMEGA"), QStringLiteral("OMEGA"),     QStringLiteral("QUOTE"),
        QStringLiteral("QUOTESECUTIVO"), QStringLiteral("QUOTEPANNELLI"), QStringLiteral("SEZIONI"),
        QStringLiteral("PANNELLIP")};
    return fixed.contains(layer);
}

// These two fix the number type held in the variant, so a property receives a 16-bit or a 32-bit
// integer as its set asks. i16 keeps only the low 16 bits of its argument.
QVariant i16(int v) { return QVariant::fromValue<qint16>(qint16(v)); }
QVariant i32(int v) { return QVariant::fromValue<int>(v); }

} // namespace

QString CProduzioneDwgBase::templatePath()
{
    const QString folder = drawingsFolder();
    const QString found = findInFolder(folder, QStringLiteral("Esecutivo.dxf"));
    // When the search finds nothing, the expected path is still returned, so the failed opening
    // can name the file in its message.
    return found.isEmpty() ? folder + QStringLiteral("Esecutivo.dxf") : found;
}

Drawing &CProduzioneDwgBase::activeDrawing()
{
    if (!engine().drawing)
        throw CadError::invalidPointer(QStringLiteral("disegno"));
    return *engine().drawing;
}

Graphics &CProduzioneDwgBase::productionGraphics()
{
    CadEngine &e = engine();
    // The bound graphics come first. Without them the call goes through activeDrawing, which
    // throws when no drawing is loaded.
    if (e.graphics)
        return *e.graphics;
    return activeDrawing().graphics();
}

QString CProduzioneDwgBase::dimensionLayerName()
{
    if (!engine().dimensionLayer)
        throw CadError::invalidPointer(QStringLiteral("layer quote"));
    return engine().dimensionLayer->Name();
}

bool CProduzioneDwgBase::StartCadEngine()
{
    CadEngine &e = engine();
    // A later call returns here, so the template is not opened again over a drawing in work.
    if (e.application)
        return true;
    const WaitCursor wait;
    e.application = std::make_shared<Application>();
    const QString path = templatePath();
    DrawingPtr d;
    try {
        d = e.application->drawings().Open(path);
    } catch (const std::exception &) {
        // The graphics pointer does not own what it points to, so it is cleared together with the
        // drawing.
        e.drawing.reset();
        e.graphics = nullptr;
        showMessage(path);
        return false;
    }
    return StartCadEngineOn(d);
}

bool CProduzioneDwgBase::StartCadEngineOn(const DrawingPtr &drawing)
{
    CadEngine &e = engine();
    const WaitCursor wait;
    if (!e.application) {
        try {
            e.application = std::make_shared<Application>();
        } catch (const std::exception &) {
            e.application.reset();
            e.drawing.reset();
            showMessage(UserText(kEngineStartText, QStringLiteral("Impossibile inizializzare il motore CAD")));
            return false;
        }
    }
    // Taken before the try block so that the handler can show it. A null drawing falls back to the
    // template path here and is then refused inside the block.
    const QString path = drawing ? drawing->Path() : templatePath();
    try {
        if (!drawing)
            throw CadError::invalidPointer(QStringLiteral("disegno"));
        // The model space.
        QVariant &tile = drawing->properties().Item(QStringLiteral("TileMode"));
        // The 1 is converted to the type the property already holds, so the set changes its value
        // and not its type. The assignment below writes through the reference into the drawing's
        // properties.
        QVariant one(1);
        if (tile.isValid() && one.canConvert(tile.metaType()))
            one.convert(tile.metaType());
        tile = one;
        const LayerPtr quote = drawing->layers().Item(QStringLiteral("quote"));
        const LayerPtr table = drawing->layers().Item(QStringLiteral("TABELLA"));
        const LayerPtr profiles = drawing->layers().Item(QStringLiteral("PROFILI"));
        // The three layers are checked before the engine is bound to the drawing, since later
        // drawing code relies on them.
        if (!quote || !table || !profiles)
            throw CadError(CadError::NotFound, path);
        e.drawing = drawing;
        e.graphics = &drawing->graphics();
        e.dimensionLayer = quote;
        e.profileLayer = profiles;
        // Comes after the binding. If it throws, the handler undoes the whole binding, so no
        // half-bound drawing remains.
        MakeTitleBlock();
    } catch (const std::exception &) {
        e.drawing.reset();
        e.graphics = nullptr;
        e.dimensionLayer.reset();
        e.profileLayer.reset();
        showMessage(path);
        return false;
    }
    return true;
}

void CProduzioneDwgBase::SetDimensionStyle(Properties &p)
{
    double h = m_offer ? m_offer->m_altezzaTestoQuote : 0.0;
    // Zero means no height has been chosen. The default is then written back to the offer, so
    // later dimensions use the same value.
    if (h == 0.0) {
        h = m_textHeight;
        if (m_offer)
            m_offer->m_altezzaTestoQuote = h;
    }
    // The gap follows m_textHeight and not h: with m_textHeight 40 and an offer height of 30, the
    // text is 30 high and the gap is 10.
    const double gap = 0.25 * m_textHeight;
    const auto style = [h, gap](Properties &q) {
        q.Set(QStringLiteral("$DIMTXT"), h);
        q.Set(QStringLiteral("$DIMAUN"), i16(0));
        q.Set(QStringLiteral("$DIMTIH"), i32(0));
        q.Set(QStringLiteral("$DIMTOH"), i32(0));
        q.Set(QStringLiteral("TextFont"), QStringLiteral("Arial"));
        q.Set(QStringLiteral("$DIMASZ"), 10.0);
        q.Set(QStringLiteral("$DIMGAP"), gap);
        q.Set(QStringLiteral("$DIMTAD"), i16(1));
        q.Set(QStringLiteral("$DIMZIN"), i16(12));
        q.Set(QStringLiteral("$DIMPOST"), QStringLiteral(" "));
        q.Set(QStringLiteral("$DIMTIX"), i16(1));
        q.Set(QStringLiteral("PenColor"), i32(-3));
        q.Set(QStringLiteral("$DIMCLRT"), i32(-3));
        q.Set(QStringLiteral("$DIMCLRE"), i32(-3));
        q.Set(QStringLiteral("$DIMCLRD"), i32(-3));
    };
    // Properties already present are kept, and only those named in the style are overwritten.
    if (p.Count() != 0) {
        style(p);
        return;
    }
    // A new dimension (no properties yet) takes the style as the sets leave
    // it, made once for the text height and gap in force.
    struct Kept {
        quint64 h = 0, gap = 0;
        bool made = false;
        Properties style;
    };
    // One copy for each thread, so no lock is needed.
    static thread_local Kept kept;
    // The bit patterns are compared, so any change of height or gap, however small, rebuilds the
    // kept style.
    const quint64 hBits = std::bit_cast<quint64>(h), gapBits = std::bit_cast<quint64>(gap);
    if (!kept.made || kept.h != hBits || kept.gap != gapBits) {
        kept.style = Properties();
        style(kept.style);
        kept.h = hBits;
        kept.gap = gapBits;
        kept.made = true;
    }
    p = kept.style;
}

void CProduzioneDwgBase::SelectGraphicsInWindow(double x1, double y1, double x2, double y2, bool markMirror,
                                                int sectionId)
{
    Graphics &graphics = productionGraphics();
    graphics.DeselectAll();
    for (int i = 0; i < graphics.Count(); ++i) {
        const GraphicPtr g = graphics.Item(i);
        const Properties &p = g->properties();
        if (isFixedLayer(g->Layer()))
            continue;
        // Skips what an earlier window has mirrored. MirrorSectionLabels relies on this: its last
        // window, over all the sections, then takes only the graphics left over.
        if (markMirror && p.Has(QStringLiteral("Mirror")) && p.Value(QStringLiteral("Mirror")).toInt() == 1)
            continue;
        // A graphic without a section number passes this test whatever section is asked for.
        if (sectionId != -1 && p.Has(QStringLiteral("IDSECTION"))
            && p.Value(QStringLiteral("IDSECTION")).toInt() != sectionId)
            continue;
        Box box;
        // A group is measured by its bounding box, other graphics by their vertices alone. Without
        // vertices the box stays empty and the graphic is passed over below.
        if (p.Value(QStringLiteral("Info")).toString().contains(QLatin1String("Gruppo"))) {
            box = g->BoundingBox();
        } else {
            for (const Vertex &v : g->vertices())
                box.add(v.x, v.y);
        }
        if (!box.valid)
            continue;
        // The whole box must lie inside, edges included. The corners must come in ascending order:
        // with x1 above x2 nothing is selected.
        if (x1 <= box.minX && box.maxX <= x2 && y1 <= box.minY && box.maxY <= y2) {
            if (markMirror)
                g->properties().Add(QStringLiteral("Mirror"), i32(1));
            g->Select();
        }
    }
}

void CProduzioneDwgBase::MirrorSelection(bool leftRight)
{
    Drawing &d = activeDrawing();
    const Box b = d.selection().Extent();
    if (!b.valid)
        return;
    Matrix m = d.NewMatrix();
    // The last row holds the shift, so x becomes minX + maxX - x and the extent stays where it
    // was. For an extent from 100 to 300, x = 250 goes to 150.
    if (leftRight)
        m.Set({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, b.minX + b.maxX, 0, 0, 1});
    else
        m.Set({1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, 0, b.minY + b.maxY, 0, 1});
    for (int i = 0; i < d.selection().Count(); ++i)
        d.selection().Item(i)->Transform(m);
}

void CProduzioneDwgBase::MoveSelection(double dx, double dy)
{
    Selection &s = activeDrawing().selection();
    for (int i = 0; i < s.Count(); ++i) {
        // An entity that refuses the move is left in place and the rest still move. Only CadError
        // is absorbed here.
        try {
            s.Item(i)->Move(dx, dy, 0.0);
        } catch (const CadError &) {
        }
    }
}

Box CProduzioneDwgBase::RotateSelection(double angle)
{
    Selection &s = activeDrawing().selection();
    const Box b = s.Extent();
    // The centre is fixed before the loop, so the selection turns as one body instead of each
    // entity about itself.
    const double cx = b.minX + 0.5 * b.width(), cy = b.minY + 0.5 * b.height();
    for (int i = 0; i < s.Count(); ++i) {
        try {
            s.Item(i)->Rotate(angle, cx, cy);
        } catch (const CadError &) {
        }
    }
    // Measured again, because the turn can change the extent.
    return s.Extent();
}

void CProduzioneDwgBase::AddSectionExtent(const GraphicPtr &graphic, int sectionNumber)
{
    if (!graphic || sectionNumber <= 0 || !m_offer)
        return;
    // Section numbers start at 1 while GetSezione counts from 0.
    CBaseSect *s = m_offer->GetSezione(sectionNumber - 1);
    if (!s)
        return;
    const Box b = graphic->BoundingBox();
    if (!b.valid)
        return;
    // The conversion drops the fraction towards zero: 10.9 becomes 10 and -10.9 becomes -10.
    const qint32 r[4] = {qint32(b.minX), qint32(b.minY), qint32(b.maxX), qint32(b.maxY)};
    qint32 *rc = s->m_anRettangoloDwg;
    // Four zeros stand for a rectangle not yet set, so the first box is copied whole; merging
    // would wrongly stretch it to the origin. Later boxes widen it: 0, 0, 100, 50 joined with 80,
    // -10, 200, 40 gives 0, -10, 200, 50.
    if (rc[0] == 0 && rc[1] == 0 && rc[2] == 0 && rc[3] == 0) {
        std::copy(r, r + 4, rc);
        return;
    }
    rc[0] = std::min(rc[0], r[0]);
    rc[1] = std::min(rc[1], r[1]);
    rc[2] = std::max(rc[2], r[2]);
    rc[3] = std::max(rc[3], r[3]);
}
