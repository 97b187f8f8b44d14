// Dimensions, leaders and styled lines of the production drawing: linear
// dimensions and leaders made of their definition vertices and "$DIM..."
// properties, the section numbers under or over the unit, dashed and double
// lines, and the pen helpers.

#include "production/ProduzioneDwgBase.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"

#include <algorithm>
#include <cmath>

using namespace qv::cad;

namespace {

// The texts of the drawing routines' messages.
constexpr int kLayerProblemText = 81202;
constexpr int kLayerNotFoundText = 81203;
constexpr int kDashedLayerText = 81204;

const std::array<bool, 6> F6 = flagsFrom("FFFFFF");

// The explicit type decides what the variant holds: a 16-bit integer here, a plain int in i32. A
// bare number would not keep that difference.
QVariant i16(int v) { return QVariant::fromValue<qint16>(qint16(v)); }
QVariant i32(int v) { return QVariant::fromValue<int>(v); }

// A linear dimension's shown value: the rounded value and its text.
void setRoundedValue(Graphic &g, double value)
{
    // The number and its text come from the same rounded value, so they cannot disagree: 1234.6
    // gives 1235 in both.
    const double r = RoundToDecimals(value, 0);
    g.properties().Set(QStringLiteral("$DIMVALUE"), r);
    g.properties().Set(QStringLiteral("Info"), FormatTrimmedNumber(r, 0));
}

} // namespace

// The start shared by the linear dimensions: the graphic with the drawing's
// dimension style, its prefix and its layer.
static GraphicPtr newLinearDimension(CProduzioneDwgBase &view, const QString &layer, const QString &prefix)
{
    GraphicPtr g = CProduzioneDwgBase::productionGraphics().AddGraphic(QStringLiteral("TCW25DimLin"));
    view.SetDimensionStyle(g->properties());
    // An empty prefix writes nothing, leaving whatever the dimension style has set.
    if (!prefix.isEmpty())
        g->properties().Set(QStringLiteral("$DIMPREFIX"), prefix);
    g->SetLayer(layer.isEmpty() ? CProduzioneDwgBase::dimensionLayerName() : layer);
    return g;
}

// Builds the dimension from six vertices whose order and flags belong together: the measured
// points are the second and third, the dimension line's height comes from the fourth. Two points
// with equal x give a null result, which callers must expect.
GraphicPtr CProduzioneDwgBase::AddHorizontalDimension(double x1, double y1, double x2, double y2, int side,
                                                      double value, const QString &layer, const QString &prefix)
{
    if (x1 == x2)
        return {};
    GraphicPtr g = newLinearDimension(*this, layer, prefix);
    const double d = GetHorizontalDimOffset(y1, side, 0.0);
    const double O = m_verticalOrigin;
    const double y1p = y1 + O + d, y2p = y2 + O + d;
    // Both measured points are already shifted by d. Side 3 takes the shift back for the line, the
    // others add it once more: with y2 and the origin at 0 and d 100, the line is at 0 or at 200.
    const double yL = side == 3 ? y2p - d : y2p + d;
    const double xm = (x1 + x2) * 0.5;
    g->AddVertex(x1 + (x2 - x1) / 3, y1p, 0, F6);
    g->AddVertex(x1, y1p, 0, flagsFrom("FFFTTF"));
    g->AddVertex(x2, y2p, 0, flagsFrom("FFFTTF"));
    g->AddVertex(x2, yL, 0, flagsFrom("FFFTFF"));
    g->AddVertex(xm, yL, 0, flagsFrom("FTFTFT"));
    g->AddVertex(xm, yL, 0, F6);
    // A value of zero or less writes neither the number nor its text.
    if (value > 0)
        setRoundedValue(*g, value);
    return g;
}

// The counterpart of the horizontal dimension for a height: the points are shifted sideways and
// the line stands beside them. Equal y values give a null result.
GraphicPtr CProduzioneDwgBase::AddVerticalDimension(double x1, double y1, double x2, double y2, int side,
                                                    double value, const QString &layer, const QString &prefix)
{
    if (y1 == y2)
        return {};
    GraphicPtr g = newLinearDimension(*this, layer, prefix);
    // The shift of the measured points is cut to a whole number towards zero, 35.7 to 35, while
    // the distance of the line keeps its decimals.
    const int e = int(GetVerticalDimOffset(y1, side, 0.0));
    const double f = GetVerticalDimLineOffset(y1, side, 0.0);
    const double O = m_verticalOrigin;
    const double x1p = x1 + e, x2p = x2 + e, y1p = y1 + O, y2p = y2 + O;
    const double ym = (y1p + y2p) * 0.5;
    // Side 2 puts the line to the right of the points, the others to the left. With x2 0, e 50 and
    // f 100 it stands at 150 or at -50.
    const double xL = side == 2 ? x2p + f : x2p - f;
    g->AddVertex(x1p, ym, 0, F6);
    g->AddVertex(x1p, y1p, 0, flagsFrom("FTFTTF"));
    g->AddVertex(x2p, y2p, 0, flagsFrom("FTFTTF"));
    g->AddVertex(xL, y2p, 0, flagsFrom("FTFTFF"));
    g->AddVertex(xL, ym, 0, flagsFrom("FTFTFF"));
    g->AddVertex(xL, ym, 0, F6);
    if (value > 0) {
        // The number is stored as given and only the text is rounded: 1234.6 stays so beside the
        // text 1235.
        g->properties().Set(QStringLiteral("$DIMVALUE"), value);
        g->properties().Set(QStringLiteral("Info"), FormatTrimmedNumber(RoundToDecimals(value, 0), 0));
    }
    return g;
}

// An aligned dimension whose line stands `distance` above the first point.
static GraphicPtr alignedDimension(CProduzioneDwgBase &view, double x1, double y1, double x2, double y2,
                                   double distance, double value, const QString &layer, const QString &prefix)
{
    GraphicPtr g = newLinearDimension(view, layer, prefix);
    const double O = view.m_verticalOrigin;
    const double y1p = y1 + O, y2p = y2 + O;
    const double xm = x1 + (x2 - x1) * 0.5, ym = y1p + (y2p - y1p) * 0.5;
    g->AddVertex(xm, ym, 0, F6);
    g->AddVertex(x1, y1p, 0, flagsFrom("FTFTTF"));
    g->AddVertex(x2, y2p, 0, flagsFrom("FTFTTF"));
    // Only this vertex carries the distance; the measured points stay at their true heights. A
    // first point at 2000 with distance 110 puts the line at 2110.
    g->AddVertex(x1, y1p + distance, 1.0, flagsFrom("FTFTFF"));
    g->AddVertex(xm, ym, 0, flagsFrom("FTFTFT"));
    g->AddVertex(xm, ym, 0, F6);
    if (value > 0)
        setRoundedValue(*g, value);
    return g;
}

// The distance is looked up from y1 as the caller gives it, before the vertical origin is added.
GraphicPtr CProduzioneDwgBase::AddAlignedDimension(double x1, double y1, double x2, double y2, int side,
                                                   double value, const QString &layer, const QString &prefix)
{
    return alignedDimension(*this, x1, y1, x2, y2, GetHorizontalDimOffset(y1, side, 0.0), value, layer, prefix);
}

// The side is ignored: the line stands at a fixed distance, shorter in structure mode.
GraphicPtr CProduzioneDwgBase::AddTopDimension(double x1, double y1, double x2, double y2, int, double value,
                                               const QString &layer, const QString &prefix)
{
    return alignedDimension(*this, x1, y1, x2, y2, m_structureMode ? 100.0 : 110.0, value, layer, prefix);
}

// A leader from the arrow end (x1, y1) to the text end (x2, y2), both raised
// by `lift` over the vertical origin.
static GraphicPtr leader(CProduzioneDwgBase &view, double x1, double y1, double x2, double y2, double lift,
                         const QString &text, double arrowSize, qint16 kind, const QString &layer)
{
    GraphicPtr g = CProduzioneDwgBase::productionGraphics().AddGraphic(QStringLiteral("TCW25DimLead"));
    view.SetDimensionStyle(g->properties());
    // A layer that cannot be set is reported and the leader is still completed, on the layer it
    // was created with.
    try {
        g->SetLayer(layer.isEmpty() ? CProduzioneDwgBase::dimensionLayerName() : layer);
    } catch (const CadError &) {
        view.showMessage(UserText(kLayerProblemText, QStringLiteral("Problema con layer %1")).arg(layer));
    }
    view.SetPenColor(g, i32(-3));
    const double O = view.m_verticalOrigin;
    const double y1p = y1 + O + lift, y2p = y2 + O + lift;
    // The text end comes first and the arrow end third. The fourth vertex is the corner between
    // them, above or below the arrow at the text's height: arrow (100, 0) and text (102, 300) give
    // the corner (100, 300).
    g->AddVertex(x2, y2p, 0, F6);
    g->AddVertex(x2, y2p, 0, flagsFrom("FTFTTF"));
    g->AddVertex(x1, y1p, 0, flagsFrom("FTFTTF"));
    g->AddVertex(x1, y2p, 0, flagsFrom("FTFTFF"));
    g->AddVertex(x2, y2p, 0, flagsFrom("FTFTFT"));
    g->AddVertex(x2, y2p, 0, F6);
    Properties &p = g->properties();
    p.Set(QStringLiteral("$DIMASZ"), arrowSize);
    // Only kind 2 turns this setting off. Kind 1 keeps it on and also gets the block of settings
    // below.
    p.Set(QStringLiteral("$DIMTBST"), i16(kind == 2 ? 0 : 1));
    p.Set(QStringLiteral("$DIMFIT"), i16(3));
    p.Set(QStringLiteral("$DIMSHO"), i16(1));
    p.Set(QStringLiteral("$DIMUNIT"), i16(0));
    if (kind == 1) {
        p.Set(QStringLiteral("$DIMBLK1"), 11.0);
        p.Set(QStringLiteral("$DIMBLK2"), 11.0);
        p.Set(QStringLiteral("$DIMALTZ"), 8.0);
        p.Set(QStringLiteral("$DIMTIH"), i16(1));
        p.Set(QStringLiteral("$DIMTIX"), i16(0));
        p.Set(QStringLiteral("$DIMTBSZ"), i16(0));
    }
    p.Set(QStringLiteral("$DIMCLRD"), -3.0);
    p.Set(QStringLiteral("$DIMCLRE"), -3.0);
    // The value here is the text itself, where the linear dimensions store a number.
    p.Set(QStringLiteral("$DIMVALUE"), text);
    p.Set(QStringLiteral("Info"), text);
    return g;
}

// The lift depends on the arrow end's y1 alone and raises both ends by the same amount, so the
// leader keeps its shape.
GraphicPtr CProduzioneDwgBase::AddLeaderDimension(double x1, double y1, double x2, double y2, const QString &text,
                                                  double arrowSize, qint16 kind, const QString &layer)
{
    return leader(*this, x1, y1, x2, y2, GetHorizontalDimOffset(y1, 0, 0.0), text, arrowSize, kind, layer);
}

GraphicPtr CProduzioneDwgBase::AddLeader(double x1, double y1, double x2, double y2, const QString &text,
                                         double number, qint16 kind, const QString &layer)
{
    // The records' leaders stand where they were recorded: no lift. A
    // record without an arrow size takes the drawing's.
    return leader(*this, x1, y1, x2, y2, 0.0, text, number > 0 ? number : 10.0, kind, layer);
}

// A null graphic is ignored, so the result of an insertion can be passed on without a test.
void CProduzioneDwgBase::SetPenColor(const GraphicPtr &graphic, const QVariant &value)
{
    if (graphic)
        graphic->properties().Set(QStringLiteral("PenColor"), value);
}

void CProduzioneDwgBase::SetPenWidth(const GraphicPtr &graphic, const QVariant &value)
{
    if (graphic)
        graphic->properties().Set(QStringLiteral("PenWidth"), value);
}

// Walks the modules in list order with two running positions: S for the lower row and X for the
// other one. Within a module L adds up the lengths of the sections passed, and each label is
// placed from those sums, so the order of modules and sections decides both places and numbers.
void CProduzioneDwgBase::DrawSectionNumbers(double xRestart)
{
    COffer *u = m_offer;
    if (!u)
        throw CadError::invalidPointer(QStringLiteral("unità"));
    const double t = u->GetProfileOffset();
    const int H = u->AltezzaMacchina;
    const bool V = u->Verticale;
    const int R = u->PosRipresa;
    // A vertical unit starts both rows at xRestart, any other at the profile offset.
    double X = V ? xRestart : t;
    double S = X;
    int n = 1;
    // The panel dimensions' layer shown raises the upper labels by 100.
    double panelsRaise = 0.0;
    if (engine().drawing) {
        const LayerPtr panels = engine().drawing->layers().Item(QStringLiteral("QUOTEPANNELLI"));
        if (panels && panels->Display() != 0)
            panelsRaise = 100.0;
    }
    // Stays null for a negative position, so the later test on its type has to check the pointer
    // first.
    const CBaseSect *atR = R >= 0 ? u->GetSezione(R) : nullptr;
    for (infoPannelliSezione &M : u->m_moduli) {
        // A module's step along its row: it shares the junction with the next.
        const double w = t + M.lunghezza;
        const int rowKind = M.pezzo;
        const bool upper = M.superiore != 0;
        const bool continuesUp = M.inizioRipresa != 0;
        double L = 0.0;
        bool rowStart = false, lastReturn = false;
        int lastPosition = -1;
        // A module of kind 2 gets no labels but takes up room, so both rows move on by its step;
        // kinds from 3 upwards take no room either.
        if (rowKind == 2) {
            S += w;
            X += w;
            continue;
        }
        if (rowKind >= 3)
            continue;
        // Clears the labels of a kind 0 module before they are given out again. Sections of kind 1
        // modules are not cleared, so a label they already have is kept and uses up no number.
        if (rowKind == 0)
            for (CBaseSect *s : std::as_const(M.sezioni))
                if (s)
                    s->m_nNumeroEtichetta = -1;
        for (CBaseSect *s : std::as_const(M.sezioni)) {
            if (!s)
                continue;
            const bool onReturn = s->m_bRipresa != 0;
            const int type = s->m_nTipo;
            // The first section of the second row sets X: kind 1 goes back one step, to stand over
            // the module before it, and other kinds begin again at xRestart.
            if (((upper && V) || (onReturn && !V)) && s->IsRowStart()) {
                if (rowKind == 1)
                    X -= w;
                else
                    X = xRestart;
                rowStart = true;
            } else if ((type == 22 || type == 23) && !V && rowKind == 1) {
                // Sections of type 22 and 23 in a kind 1 module go back one step too, but count as
                // a row start only if they say so themselves.
                X -= w;
                rowStart = s->IsRowStart();
            }
            lastReturn = onReturn;
            double Y;
            // Y is how far along the section its label points. A type 8 section that is too long
            // or too wide is marked at the module's whole step instead of at its panel split.
            if (type == 8 && !V
                && (s->GetLunghezza() > u->m_maxLenModulo || u->GetOuterBaseAt(s->m_nPosizione) >= 2400)) {
                Y = w;
            } else {
                Y = s->GetPanelSplit();
                // No split means no label: the section takes no number and adds nothing to L. Type
                // 6 is labelled even at 0.
                if (Y == 0 && type != 6)
                    continue;
            }
            const bool lower = (!onReturn && !V && (rowKind == 0 || type == 8))
                || (V && s->m_nPosizione >= R && rowKind == 0);
            double x, yA, yB;
            if (lower) {
                // Where the second row begins, a vertical unit restarts both positions at 0.
                // Otherwise X takes over the lower row's position, so the upper row starts above
                // the place reached so far; type 8 leaves X alone.
                if (continuesUp) {
                    if (V)
                        S = X = 0;
                    else if (type != 8)
                        X = S;
                }
                x = L + S + Y;
                // With a second row the lower labels go under the unit: offset 50 gives the arrow
                // at -80 and the text at -310. Without one they go above it.
                if (R != -1) {
                    yA = -t - 30;
                    yB = -t - 260;
                } else {
                    yB = H + 130 + panelsRaise;
                    // For height 1000, offset 50 and no raise, yB is 1130 and the arrow would be
                    // at 870; it is never lower than the outer height asked for. The raise lifts
                    // the arrow here together with the text.
                    yA = std::max(yB - 130 - 2 * t - 30, u->GetOuterAltezzaAt(99));
                }
            } else {
                if (V && !continuesUp && rowStart)
                    X = xRestart;
                // The second row of a vertical unit is measured from right to left. With X 5000, L
                // 600 and Y 300 the label is at 4100, and at 5900 in other units.
                x = V ? X - L - Y : L + X + Y;
                yB = H + 130 + panelsRaise;
                // Unlike in the lower row, the raise moves only the text end; the arrow stays at
                // its height on the unit.
                yA = H - 2 * t - 30;
            }
            // The running count is stored in the section before its printed number is asked for.
            // The text on the leader is that printed number, not the count itself.
            if (s->m_nNumeroEtichetta == -1)
                s->m_nNumeroEtichetta = n++;
            // The section's printed number, the one its unit view, its
            // printout page and the execution table show.
            AddLeaderDimension(x, yA, x + 2.0, yB, qv::PrintedSectionNumber(*s), 30.0, 1,
                               QStringLiteral("SEZIONI"));
            L += s->GetLunghezza();
            lastPosition = s->m_nPosizione;
        }
        if ((!upper && V) || (!lastReturn && !V)) {
            // S moves on for lower row modules, and also for others when the section at the return
            // position is of type 8 in a unit that is not vertical.
            if (rowKind == 0 || (atR && atR->m_nTipo == 8 && !V))
                S += w;
            // X follows only up to the section after the return position: with R 3 a module ending
            // at position 4 still moves it, one ending at 5 does not.
            if (lastPosition <= R + 1)
                X += w;
        } else if (rowStart) {
            // Leaves X ready for the next module: further left for a vertical unit's upper row,
            // which runs leftwards, and to the right otherwise, which for kind 1 undoes the step
            // back made at the row start.
            if (V && upper && rowKind == 0)
                X -= w;
            else
                X += w;
        }
    }
}

// The coordinates are used as given, without the vertical origin. A lookup that throws is reported
// and gives null, while a layer that comes back null makes this method throw.
GraphicPtr CProduzioneDwgBase::AddDashedLine(double x1, double y1, double x2, double y2, const QString &layer)
{
    LayerPtr l;
    try {
        l = activeDrawing().layers().Item(layer);
    } catch (const CadError &) {
        showMessage(UserText(kDashedLayerText, QStringLiteral("Errore in drawcubostruttura su layer PROFILI")));
        return {};
    }
    if (!l)
        throw CadError::invalidPointer(QStringLiteral("layer %1").arg(layer));
    GraphicPtr g = l->AddLine(x1, y1, 0, x2, y2, 0);
    g->properties().Set(QStringLiteral("PENSTYLE"), QStringLiteral("DASHED"));
    g->properties().Set(QStringLiteral("PENSCALE"), 0.05);
    g->properties().Set(QStringLiteral("PenColor"), i32(-3));
    return g;
}

namespace {
// Appends the value as "%.0f" writes it: a whole value other than zero (the
// drawings' usual case) as its integer, any other through the formatter.
void appendWhole(QString &out, double v)
{
    // Zero is left to the formatter because a negative zero prints as "-0" there and would lose
    // its sign as an integer. Below 1e15 whole doubles are exact and fit the 64-bit type.
    if (v != 0.0 && v == std::trunc(v) && std::fabs(v) < 1e15)
        out += QString::number(qint64(v));
    else
        out += QString::asprintf("%.0f", v);
}
} // namespace

GraphicPtr CProduzioneDwgBase::AddDoubleLine(double x1, double y1, double x2, double y2, double width,
                                             const QString &layer)
{
    if (!engine().application)
        throw CadError::invalidPointer(QStringLiteral("applicazione"));
    Drawing &d = activeDrawing();
    // Up to this version the double line is a graphic of its own with a width property. Later ones
    // get a block of two plain lines instead, built below.
    if (engine().application->MajorVersion() <= 16) {
        GraphicPtr g = productionGraphics().AddGraphic(QStringLiteral("TCW25DblLine"));
        g->properties().Set(QStringLiteral("$DLINEWID"), width);
        g->properties().Set(QStringLiteral("$DLINEALG"), i16(0));
        g->AddVertex(x1, y1, 0, F6);
        g->AddVertex(x2, y2, 0, F6);
        SetPenColor(g, i32(-3));
        if (!layer.isEmpty()) {
            // An unknown layer is reported and the line is kept. In the block branch a missing
            // layer returns null without a message.
            try {
                g->SetLayer(layer);
            } catch (const CadError &) {
                showMessage(UserText(kLayerNotFoundText, QStringLiteral("Layer %1 non trovato")).arg(layer));
            }
        }
        return g;
    }
    const QString name = layer.isEmpty() ? QStringLiteral("0") : layer;
    // MakeBlock below works on the selection, so anything still selected from before would end up
    // in the block.
    productionGraphics().DeselectAll();
    const LayerPtr l = d.layers().Item(name);
    if (!l)
        return {};
    // Two lines width apart: along x, or along y (a point too).
    if (y1 != y2 && x1 != x2)
        throw CadError::invalidPointer(QStringLiteral("linea doppia obliqua"));
    // Half the width goes to each side: width 50 on a line at y 100 gives lines at 75 and 125.
    const double h = width * 0.5;
    const bool alongY = x1 == x2;
    const std::array<double, 4> first = alongY ? std::array<double, 4>{x1 - h, y1, x2 - h, y2}
                                               : std::array<double, 4>{x1, y1 - h, x2, y1 - h};
    const std::array<double, 4> second = alongY ? std::array<double, 4>{x1 + h, y1, x2 + h, y2}
                                                : std::array<double, 4>{x1, y1 + h, x2, y1 + h};
    // The block of the pair is named by its ends in whole millimetres: a
    // block of that name drawn for another pair (another width or layer, ends
    // that round alike) is not taken, the pair gets a name of its own.
    const auto drawsThisPair = [&](const BlockPtr &b) {
        // The comparison is exact, as the same input gives the same coordinates again. The width
        // needs no test of its own because it shows in the coordinates.
        const QList<GraphicPtr> &lines = b->graphics().list();
        const auto same = [&](const GraphicPtr &g, const std::array<double, 4> &at) {
            if (!g || g->kind() != Kind::Line || g->vertices().size() != 2 || g->Layer() != name)
                return false;
            const Vertex &p = g->vertices()[0], &q = g->vertices()[1];
            return p.x == at[0] && p.y == at[1] && p.z == 0.0 && q.x == at[2] && q.y == at[3] && q.z == 0.0;
        };
        return lines.size() == 2 && same(lines[0], first) && same(lines[1], second);
    };
    // The four numbers are joined without separators, so different ends can share a name: (1, 1)
    // to (1, 11) and (1, 11) to (1, 1) both end in 11111. The check of the block's lines tells
    // them apart.
    QString base = QStringLiteral("dblline");
    for (const double v : {x1, y1, x2, y2})
        appendWhole(base, v);
    QString block = base;
    BlockPtr existing = d.blocks().Item(block);
    // Tries the plain name, then _2, _3 and so on, and stops at the first name that is free or
    // whose block already draws this pair.
    for (int n = 2; existing && !drawsThisPair(existing); ++n) {
        block = base + QLatin1Char('_') + QString::number(n);
        existing = d.blocks().Item(block);
    }
    GraphicPtr ins;
    // The block's lines hold the drawing's own coordinates, as the comparison above requires, so
    // inserting at the origin puts them in the right place.
    if (existing) {
        // The same double line drawn again takes the block made the first time.
        ins = d.graphics().AddBlockInsert(block, 0.0, 0.0);
    } else {
        // Both lines are created on the wanted layer, which drawsThisPair checks when the block is
        // met again.
        const GraphicPtr a = l->AddLine(first[0], first[1], 0, first[2], first[3], 0);
        const GraphicPtr b = l->AddLine(second[0], second[1], 0, second[2], second[3], 0);
        SetPenColor(a, i32(-3));
        SetPenColor(b, i32(-3));
        a->Select();
        b->Select();
        ins = d.selection().MakeBlock(block);
    }
    // Cleared on both paths, so the two lines do not stay selected for the next command that works
    // on the selection.
    d.selection().Clear();
    // The insertion is given a layer only when one other than "0" was asked for, and only if there
    // is an insertion at all.
    if (ins && layer != QLatin1String("0") && !layer.isEmpty())
        ins->properties().Set(QStringLiteral("Layer"), name);
    return ins;
}
