// Damper opening pictures over a section's body, and the series-10 damper
// blocks; see MixingLayers.h.

#include "sections/mixing/MixingLayers.h"

#include "core/Picture.h"
#include "sections/framework/BaseSect.h"
#include "sections/recovery/RecoveryPieces.h"

#include <QPainter>
#include <cmath>

namespace qv {

namespace {

// The picture's height for a width, by its proportions; 0 without one.
double heightFor(const CEMF &p, double width) { return p.GetAspectRatio() > 0 ? p.GetAspectRatio() * width : 0.0; }
// Inverse of heightFor: the aspect ratio is height over width, so a picture of ratio 2 in a band
// 100 high comes out 50 wide. Without a ratio the width is 0, and paint then skips the piece.
double widthFor(const CEMF &p, double height) { return p.GetAspectRatio() > 0 ? height / p.GetAspectRatio() : 0.0; }

bool load(CEMF &p, const char *name) { return LoadRecoveryPiece(p, QString::fromLatin1(name)); }

void paint(QPainter *dc, const CEMF &p, const QRectF &r)
{
    // A null painter or an empty rectangle draws nothing, yet the callers still measure the piece,
    // list its name and move on to the next.
    if (dc && r.width() > 0 && r.height() > 0)
        p.Draw(*dc, r);
}

} // namespace

// y serves as a cursor that climbs from the base line: after each piece it holds the top edge of
// the stack, where the next piece puts its bottom.
QStringList DrawBoccaPicture(QPainter *dc, double x1, double x2, double y, CBaseSect *s, const BoccaFlags &f)
{
    QStringList drawn;
    const double span = std::fabs(x2 - x1);
    // The truncated span sets the right edge and the layers' heights, while the left edge uses the
    // exact one: from 0 to 200.7 the pieces run from 20.07 to 150.07.
    const int w = int(span);
    const double left = x1 + span * 0.1;
    const double right = left + w * 0.65;
    const double y0 = y;
    bool outlet = false;
    // The section type decides which accessory can rule the outlet out. Type 6 loses it only when
    // 21 is 52 and 181 is 483 together; a type not tested here gets no outlet.
    if (s && !f.skipOutlet && !f.noOutlet) {
        const int type = s->GetTipo();
        if (type == 8 || type == 7)
            outlet = s->GetValAccessorio(181) != 483;
        else if (type == 6)
            outlet = s->GetValAccessorio(21) != 52 || s->GetValAccessorio(181) != 483;
        else if (type == 27)
            outlet = s->GetValAccessorio(182) != 485;
    }
    CEMF p;
    if (outlet && load(p, "salverticale.emf")) {
        const double width = std::fabs(right - left);
        const double bottom = f.raise ? y - width * 0.45 : y;
        const double h = heightFor(p, width);
        paint(dc, p, QRectF(QPointF(int(left), int(bottom - h)), QPointF(int(right), int(bottom))));
        drawn << QStringLiteral("salverticale.emf");
        // A raised outlet takes no place in the stack, so the layers start from the base line
        // beneath it. Otherwise they start from its top.
        y = f.raise ? y0 : bottom - h;
    }
    // The table's order is the stacking order, from the bottom up; moving a row moves the picture.
    const struct {
        bool on;
        const char *name;
        bool whole;
    } layers[] = {{f.grille, "grigliah.emf", false},
                  {f.joint, "Giuntoh.emf", true},
                  {f.verticalGrille, "Grigliavh.emf", true},
                  {f.flange, "Flangiavh.emf", true}};
    for (const auto &l : layers) {
        // A layer that is not asked for or not found leaves y alone, so the next one closes the
        // gap.
        if (!l.on || !load(p, l.name))
            continue;
        // The height comes from the whole span, not from the 65 % that is drawn: ratio 0.2 over a
        // span of 100 gives a layer 20 high and 65 wide.
        double h = heightFor(p, w);
        if (l.whole)
            h = int(h);
        paint(dc, p, QRectF(QPointF(left, y - h), QPointF(right, y)));
        drawn << QString::fromLatin1(l.name);
        y -= h;
    }
    return drawn;
}

QStringList DrawFrontDamper(QPainter *dc, const QRectF &r, int kind, bool rightEnd, bool grille, bool joint)
{
    QStringList drawn;
    CEMF p;
    const double h = r.height();
    if (load(p, "salorizzontale.emf")) {
        const double w = widthFor(p, h);
        // For kind 6 at the right end of a band from 0 to 100, a louvre 20 wide starts at 100 - 12
        // - 20 = 68.
        const double inset = rightEnd ? (kind == 6 ? 0.12 : 0.06) : (kind == 6 ? 0.20 : 0.10);
        const double x = rightEnd ? r.right() - inset * r.width() - w : r.left() + inset * r.width();
        paint(dc, p, QRectF(x, r.top(), w, h));
        drawn << QStringLiteral("salorizzontale.emf");
    }
    // The pieces outside the end, each touching the one before.
    double edge = rightEnd ? r.right() : r.left();
    // The joint comes first and so touches the end wall; the grille follows outside it, or takes
    // its place when there is no joint.
    const struct {
        bool on;
        const char *name;
    } outside[] = {{joint, "giuntov.emf"}, {grille, "grigliav.emf"}};
    for (const auto &o : outside) {
        if (!o.on || !load(p, o.name))
            continue;
        const double w = widthFor(p, h);
        const QRectF target = rightEnd ? QRectF(edge, r.top(), w, h) : QRectF(edge - w, r.top(), w, h);
        paint(dc, p, target);
        drawn << QString::fromLatin1(o.name);
        edge = rightEnd ? edge + w : edge - w;
    }
    return drawn;
}

QStringList DrawBottomDamper(QPainter *dc, const QRectF &r, bool baseFrame, bool joint)
{
    QStringList drawn;
    const double width = r.width() * 0.65;
    const double left = r.left() + r.width() * 0.1;
    CEMF p;
    // These starting values hold when the louvre picture cannot be loaded: the joint then lies
    // directly against the band's bottom edge.
    double top = r.bottom(), louvre = 0.0;
    if (load(p, "salverticale.emf")) {
        louvre = heightFor(p, width);
        top = baseFrame ? r.bottom() - louvre : r.bottom();
        paint(dc, p, QRectF(left, top, width, louvre));
        drawn << QStringLiteral("salverticale.emf");
    }
    if (joint && load(p, "Giuntoh.emf")) {
        // Next to the louvre: below it, or above it on a base frame.
        const double h = heightFor(p, width);
        paint(dc, p, QRectF(left, baseFrame ? top - h : top + louvre, width, h));
        drawn << QStringLiteral("Giuntoh.emf");
    }
    return drawn;
}

// The second setting counts only in the side view; plan and front go by the first alone, and any
// other view gives an empty list. In view 1, settings 1 and 2 give SERRSUP_L, SERRFRONT_L and
// GRIGLIAFRONT_L.
QStringList DamperBlocks10(int view, int first, int second)
{
    QStringList blocks;
    const auto damper = [](int v) { return v == 1 || v == 3; };
    const auto grille = [](int v) { return v == 2 || v == 3; };
    switch (view) {
    case 1:
        if (first > 0)
            blocks << QStringLiteral("SERRSUP_L");
        if (damper(first) || (second > 0 && damper(second)))
            blocks << QStringLiteral("SERRFRONT_L");
        if (grille(first) || grille(second))
            blocks << QStringLiteral("GRIGLIAFRONT_L");
        break;
    case 2:
        if (damper(first))
            blocks << QStringLiteral("SERRFRONT_P");
        if (grille(first))
            blocks << QStringLiteral("GRIGLIAFRONT_P");
        break;
    case 3:
        if (first > 0)
            blocks << QStringLiteral("SERRSUP_F");
        break;
    default: break;
    }
    return blocks;
}

} // namespace qv
