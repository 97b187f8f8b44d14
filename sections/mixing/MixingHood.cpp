// The rain hood in front of a mixing box's outdoor-air damper, as line
// objects of the production drawing: the side view (the frame on the wall,
// the hood's top, its sloping face with the drip lip and three marks) and
// the front view (the two cheeks and the top and bottom strips). The sizes
// are the box's production variables of its own damper's hood (views 1 and
// 2) or of the partner damper's (views 3 and 4).

#include "sections/mixing/CamereMiscela.h"

#include "sections/framework/CadGraphics.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace {

// The second angle of the hood's construction (the drip lip and the marks).
constexpr double kLipAngle = 25.0 * 3.1415926535897 / 180.0;

} // namespace

void CCamereMiscela::DrawCadExtra(int view, qv::CadGraphics *graphics, int)
{
    if (view < 1 || view > 4)
        return;
    if (!graphics) {
        qWarning("Mixing box hood: no graphics collection to draw into");
        return;
    }
    const bool partner = view >= 3;
    const auto value = [&](const char *name) {
        QString key = QString::fromLatin1(name);
        if (partner)
            key += QStringLiteral("EX");
        return GetParametro(key);
    };
    const double alpha = value("ANGOLOCUFFIA");
    const double L = value("LCUFFIA");
    const double s = std::sin(alpha), c = std::cos(alpha);
    if (!std::isfinite(L) || !std::isfinite(s) || s <= 0.0)
        return;
    const auto line = [graphics](double x1, double y1, double x2, double y2) {
        graphics->AddLine(x1, y1, 0.0, x2, y2, 0.0);
    };

    if (view == 1 || view == 3) {
        const double h = value("HCUFFIA");
        if (!std::isfinite(h))
            return;
        const double s25 = std::sin(kLipAngle), c25 = std::cos(kLipAngle);
        const double H = h + 52.0; // the damper opening plus 2 and 50
        // The frame on the wall.
        line(0, 0, 25, 0);
        line(0, -H, 25, -H);
        line(0, 0, 0, -H);
        line(25, 0, 25, -26);
        line(25, -H + 26, 25, -H);
        // The hood's top and the bottom edge.
        line(25, -26, L + 25, -26);
        line(25, -26 - h, 54, -26 - h);
        // The ends of the sloping face.
        const double ax = L + 25 - 29.5 * c, ay = -26 - 29.5 * s;
        const double bx = 54 + 29.5 * c, by = -26 - h + 29.5 * s;
        line(L + 25, -26, ax, ay);
        line(bx, by, 54, -26 - h);
        // The drip lip.
        const double alx = ax + 28.5 * c25, aly = ay - 28.5 * s25;
        const double blx = bx + 28.5 * c25, bly = by - 28.5 * s25;
        line(ax, ay, alx, aly);
        line(bx, by, blx, bly);
        line(alx, aly, blx, bly);
        // Three marks along the slope.
        const auto mark = [&](double x, double y) { line(x, y, x, y - 3.5); };
        mark(L + 25 - 104.5 * c + 18.48 * c25, -26 - 104.5 * s - 18.48 * s25);
        mark(54 + 104.5 * c + 18.48 * c25, -26 - h + 104.5 * s - 18.48 * s25);
        const double half = (h / s) / 2.0;
        mark(54 + half * c + 18.48 * c25, -26 - h + half * s - 18.48 * s25);
        return;
    }

    // The front view.
    const double B = value("BCUFFIA");
    if (!std::isfinite(B))
        return;
    const double k = std::sqrt(std::max(0.0, std::pow(20.0 / s, 2) - 20.0 * 20.0));
    const double x0 = B + 20, x1 = x0 + 20;
    line(0, 0, 0, -L + k);
    line(0, 0, 20, 0);
    line(0, -L + k, 20, -L);
    line(x1, 0, x1, -L + k);
    line(x0, 0, x1, 0);
    line(x0, -L, x1, -L + k);
    line(20, 23.5, x0, 23.5);
    line(20, 0, 20, 23.5);
    line(x0, 0, x0, 23.5);
    line(20, -L - 28.5, x0, -L - 28.5);
    line(20, -L, 20, -L - 28.5);
    line(x0, -L, x0, -L - 28.5);
}
