// The unit drawn module by module (structure mode): the views of the
// transport modules with their frames and wall profiles, the module's
// drawing records and CAD objects in named groups, and the blocks of the
// structure library that these place.

#include "production/ProduzioneDwgBase.h"

#include "core/Language.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <cmath>

#include <sys/stat.h>

using namespace qv::cad;

namespace {

constexpr double kPi = 3.1415926535897;
constexpr double kHalfPi = 1.57079632679485;

// Values of a transport module that the drawing reads by their role.
namespace mod {
inline double &verticalShift(infoPannelliSezione &m) { return m.valore35; }
inline qint16 rowKind(const infoPannelliSezione &m) { return m.valore47; }
inline bool continuesUp(const infoPannelliSezione &m) { return m.flag60 != 0; }
inline bool upper(const infoPannelliSezione &m) { return m.superiore != 0; }
inline bool returnBranch(const infoPannelliSezione &m) { return m.inizioRipresa != 0; }
} // namespace mod

Graphics &boundGraphics()
{
    Graphics *g = CProduzioneDwgBase::engine().graphics;
    if (!g)
        throw CadError::invalidPointer(QStringLiteral("Graphics"));
    return *g;
}

// The module's profile size, or the unit's profile offset.
double profileOf(const infoPannelliSezione &m, const COffer &u)
{
    return m.offsetProfilo > 0 ? m.offsetProfilo : double(u.GetProfileOffset());
}

double heightOf(const infoPannelliSezione &m, const COffer &u)
{
    return m.altezza > 0 ? m.altezza : double(u.GetNetAltezzaAt(99));
}

double widthOf(const infoPannelliSezione &m, const COffer &u)
{
    return m.larghezza > 0 ? m.larghezza : double(u.GetNetBaseAt(99));
}

// The height inside the module's frame: a module's height is its outer one
// (its frame included, as high as the unit's casing).
double innerHeightOf(const infoPannelliSezione &m, const COffer &u)
{
    return m.altezza > 0 ? m.altezza - 2.0 * u.GetProfileOffset() : double(u.GetNetAltezzaAt(99));
}

} // namespace

// --- blocks of the structure library --------------------------------------------------

GraphicPtr CProduzioneDwgBase::InsertListedBlock(const QString &blockName, double x, double y, double z, double sx,
                                                 double sy, double, double rotation, const QString &layer, int wall)
{
    // The block list: "block;file" a line, beside the block libraries; read
    // again when it is another file or the file was changed meanwhile (looked
    // at once in a redraw).
    static QHash<QString, QString> listed;
    static QString listedFrom;
    static qint64 listedStamp = -1, listedSize = -1;
    static quint64 listedScope = 0;
    const QString listPath = blockLibraryPath(QStringLiteral("ElencoBlocchi.txt"));
    const quint64 scope = BlockPathScope::current();
    if (scope == 0 || scope != listedScope || listPath != listedFrom) {
        listedScope = scope;
        struct stat st {};
        const bool there = ::stat(QFile::encodeName(listPath).constData(), &st) == 0;
        const qint64 stamp = there ? qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : -1;
        const qint64 size = there ? qint64(st.st_size) : -1;
        if (listPath != listedFrom || stamp != listedStamp || size != listedSize) {
            listed.clear();
            listedFrom = listPath;
            listedStamp = stamp;
            listedSize = size;
            QFile f(listPath);
            if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
                QTextStream in(&f);
                while (!in.atEnd()) {
                    const QStringList parts = in.readLine().split(QLatin1Char(';'));
                    if (parts.size() >= 2 && !parts[0].trimmed().isEmpty())
                        listed.insert(parts[0].trimmed().toUpper(), parts[1].trimmed());
                }
            }
        }
    }
    const QString file = listed.value(blockName.toUpper(), QStringLiteral("BlocchiStruttura.dxf"));
    if (!LoadLibraryBlock(blockLibraryPath(file), blockName)) {
        showMessage(UserText(949811, QStringLiteral("Errore nell'inserimento del blocco %1")).arg(blockName));
        return nullptr;
    }
    const double yt = y + m_verticalOrigin;
    GraphicPtr g = productionGraphics().AddBlockInsert(blockName, x, yt, z, sx, sy, rotation);
    if (!g)
        return nullptr;
    if (!layer.isEmpty()) {
        try {
            g->SetLayer(layer);
        } catch (const CadError &) {
            showMessage(UserText(3484003, QStringLiteral("Problema con layer %1")).arg(layer));
        }
    }
    // The block's lower-left corner on the point; the end walls' profiles
    // (turned a quarter) stand to the left of it, the far wall's below.
    const Box b = g->BoundingBox();
    if (b.valid) {
        double dx = x - b.minX, dy = yt - b.minY;
        if (wall == 2 && std::abs(rotation + kHalfPi) < 1e-6)
            dx = x - b.maxX;
        if (wall == 4)
            dy = yt - b.maxY;
        g->Move(dx, dy, 0.0);
    }
    return g;
}

GraphicPtr CProduzioneDwgBase::InsertBlockFromFile(const QString &fileName, const QString &blockName, double x,
                                                   double y, const QString &layer)
{
    if (!LoadLibraryBlock(blockLibraryPath(fileName), blockName))
        return nullptr;
    GraphicPtr g = productionGraphics().AddBlockInsert(blockName, x, y + m_verticalOrigin, 0.0, 1.0, 1.0, 0.0);
    if (g && !layer.isEmpty())
        g->SetLayer(layer);
    return g;
}

// --- module frame and wall profiles ---------------------------------------------------

void CProduzioneDwgBase::DrawModuleFrame(double xEnd, double inner, double xStart, infoPannelliSezione &module,
                                         double y, int, bool, bool, bool)
{
    if (!m_offer)
        throw CadError::invalidPointer(QStringLiteral("Offer"));
    const double t = m_offer->GetProfileOffset();
    const int d = int(profileOf(module, *m_offer));
    const double x1 = xStart, x2 = xEnd + 2.0 * t;
    const double y1 = y, y2 = y + inner + 2.0 * t;
    for (int i = 0; i < m_offer->m_moduli.size(); ++i)
        if (&m_offer->m_moduli[i] == &module)
            m_moduleFrames.insert(i, QRectF(x1, y1, x2 - x1, y2 - y1));
    const QString layer = QStringLiteral("PROFILI");
    if (d <= 0 || t <= 0) {
        // A casing without frame profiles: its outline.
        if (const LayerPtr l = activeDrawing().layers().Item(layer))
            l->AddRectangle(x1, y1 + m_verticalOrigin, x2, y2 + m_verticalOrigin);
        return;
    }
    const QString corner = QStringLiteral("ANG%1").arg(d);
    // The corners, each turned to its place.
    InsertListedBlock(corner, x1, y1, 0, 1, 1, 0, 0.0, layer, -1);
    InsertListedBlock(corner, x2 - t, y1, 0, 1, 1, 0, kHalfPi, layer, -1);
    InsertListedBlock(corner, x2 - t, y2 - t, 0, 1, 1, 0, kPi, layer, -1);
    InsertListedBlock(corner, x1, y2 - t, 0, 1, 1, 0, -kHalfPi, layer, -1);
    // The bars between them, t wide.
    const double o = m_verticalOrigin, h = t * 0.5;
    AddDoubleLine(x1 + t, o + y1 + h, x2 - t, o + y1 + h, t, layer);
    AddDoubleLine(x1 + t, o + y2 - h, x2 - t, o + y2 - h, t, layer);
    AddDoubleLine(x1 + h, o + y1 + t, x1 + h, o + y2 - t, t, layer);
    AddDoubleLine(x2 - h, o + y1 + t, x2 - h, o + y2 - t, t, layer);
}

void CProduzioneDwgBase::DrawWallOmega(int wall, bool mirror, double X, infoPannelliSezione &module,
                                       double rotation, double Y, int viewKind)
{
    if (!m_offer)
        throw CadError::invalidPointer(QStringLiteral("Offer"));
    // A wall the module has not: nothing to draw.
    if (wall < 0 || wall >= module.pareti.size())
        return;
    COffer &u = *m_offer;
    const QList<infoOmega> &profiles = module.pareti.at(wall);
    if (profiles.isEmpty())
        return;
    const double P = profileOf(module, u);
    const double t = u.GetProfileOffsetValue();
    const double E = std::trunc(double(u.GetProfileExtraHeight()));
    double h = std::trunc(u.GetPanelThickness2x(-1) * 0.5);
    if (h == 40 || E == 70)
        h = 50;
    if (E == 60)
        h = 45;
    const QString code = GetOmegaCode(wall, viewKind, 0, 0, 0);
    const QString layerName = QStringLiteral("OMEGA");
    Drawing &d = activeDrawing();
    LayerPtr layer = d.layers().Item(layerName);
    if (!layer)
        layer = engine().profileLayer;
    const bool reversed = u.Verticale && (mod::upper(module) || mod::returnBranch(module))
        && (!mod::continuesUp(module) || (!module.sezioni.isEmpty() && u.CheckSideBySideWidth()));
    const double o = m_verticalOrigin;
    const int roofCode = int(u.Costruzione);
    const int profileType = u.m_profilo5;
    const auto line = [&](double x1, double y1, double x2, double y2) {
        if (!layer)
            throw CadError::invalidPointer(QStringLiteral("OMEGA"));
        const GraphicPtr g = layer->AddLine(x1, y1, 0, x2, y2, 0);
        SetPenColor(g, qint16(-3));
    };
    for (const infoOmega &om : profiles) {
        double L = om.d13 == 0 ? 0.0 : t + om.d13;
        if (wall == 2 && L > 0)
            L -= reversed ? t : t + module.lunghezza;
        if (om.tipoProfilo == 2 || (om.escludi && om.tipoProfilo < 3))
            continue;
        if (mirror) {
            if (!om.orizzontale)
                continue;
            double x = X + L + (wall == 2 ? t : 0.0);
            double yc = P + om.posYOmega + E * 0.5;
            const double depth = widthOf(module, u) + 2.0 * t;
            if (viewKind == 0 || viewKind == 2) {
                if (wall == 1) {
                    yc = om.posYOmega + P - 20;
                    if (viewKind == 0)
                        x = u.GetNetBaseAt(99) + P;
                } else if (wall == 3) {
                    x = viewKind == 2 ? P + depth : 0.0;
                    yc = om.posYOmega + 2 * P;
                } else {
                    x = viewKind == 0 ? depth - om.posYOmega + t - 20 - E : t + om.posYOmega - 20;
                    yc = wall == 5 ? 0.0 : heightOf(module, u);
                }
            }
            if (!om.soloDivisione) {
                if (viewKind == 0 && (wall == 4 || wall == 5) && om.posXOmega != 0)
                    continue;
                if (viewKind == 2 && wall == 1 && om.posXOmega + om.lunghezza != module.lunghezza)
                    continue;
                InsertListedBlock(code, x, yc + Y, 0, 1, 1, 0, rotation, layerName, wall);
                continue;
            }
            double yl = yc + Y + o;
            if ((viewKind == 0 || viewKind == 2) && wall == 4) {
                yl -= t;
                if (viewKind == 0) {
                    if (om.posXOmega != 0)
                        continue;
                    x += E + 20;
                } else {
                    x += 20;
                }
                line(x, yl + t, x, yl);
            } else if ((viewKind == 0 || viewKind == 2) && wall >= 5) {
                line(x, yl + t, x, yl);
            } else {
                const double x1 = (viewKind != 0 && viewKind != 2 && wall == 2) ? x - t : x;
                line(x1, yl - E * 0.5, x1 + t, yl - E * 0.5);
            }
            continue;
        }
        if (om.orizzontale || wall < 4)
            continue;
        double yb = wall == 4 ? Y + heightOf(module, u) - (profileType == 1 ? h : 0.0)
                    : wall == 5 ? (profileType > 0 ? Y + om.posYOmega : Y)
                                : Y + om.posYOmega;
        double xb = X + om.posXOmega - 20 + t + L;
        if (reversed)
            xb = X + module.lunghezza - om.posXOmega - E - 20 + t + (om.soloDivisione ? E : 0.0);
        if (om.tipoProfilo == 7)
            xb -= 25;
        if ((wall == 4 || wall == 5) && om.posYOmega > 0 && om.tipoProfilo == 0)
            continue;
        if (!om.soloDivisione || om.tipoProfilo >= 3) {
            InsertListedBlock(code, xb, yb, 0, 1, 1, 0, rotation, layerName, wall);
            continue;
        }
        double y1 = yb + t, e = t;
        if (wall == 4) {
            if (roofCode == 20 || profileType == 1) {
                const double dd = std::trunc(u.GetPanelThickness2x(-1) * 0.5) - 5;
                y1 = yb + dd;
                e = dd;
            } else {
                y1 = yb;
                e = t;
            }
        }
        line(xb + 20, y1 + o, xb + 20, y1 - e + o);
    }
}

// --- unit views ---------------------------------------------------------------------------

void CProduzioneDwgBase::DrawModules(int viewKind, double yBase, bool contentOnly, double unitLength)
{
    if (!m_offer)
        throw CadError::invalidPointer(QStringLiteral("Offer"));
    COffer &u = *m_offer;
    const bool rotated = m_rotatedLayout;
    const bool twoLevels = u.Verticale;
    // A rotated unit swaps its long and plan views.
    int k = viewKind;
    if (rotated && (k == 1 || k == 3))
        k = 4;
    else if (rotated && k == 4)
        k = 1;
    const double rowStart = m_currentX;
    const double t = u.GetProfileOffset();
    const double d = t;
    const double w99 = u.GetNetBaseAt(99);
    const double h99 = u.GetNetAltezzaAt(99);
    QList<infoPannelliSezione> &modules = u.m_moduli;
    int n = int(modules.size());
    const bool endModule = GetEndModuleOption() != 0;
    if (endModule)
        --n;
    const bool endView = k == 0 || k == 2;
    const bool planView = k == 4 || k == 5;
    const int lastSection = u.GetNumSezioni();
    // The Y of the upper level of the plan views.
    const auto upperPlanY = [&] {
        double y = yBase + w99 + 2 * t + 750;
        if (k == 4 && endModule && GetEndModulePosition() == 0)
            y += GetEndModuleAllowance();
        return y;
    };
    const auto planWalls = [&](infoPannelliSezione &M, double xs, double xe, double y) {
        DrawWallOmega(1, false, xs, M, kPi, y, k);
        DrawWallOmega(3, false, xs, M, 0.0, y, k);
        DrawWallOmega(0, false, xs - d, M, kHalfPi, y, k);
        DrawWallOmega(2, false, xe, M, -kHalfPi, y, k);
    };
    bool lowerStarted = false, upperStarted = false;
    for (int i = 0; i < n; ++i) {
        infoPannelliSezione &M = modules[i];
        // A module without walls has nothing to place.
        if (M.pareti.isEmpty())
            continue;
        const double height = heightOf(M, u);
        if (rotated) {
            // The end views of a rotated unit: the first module at the near
            // end only, the others at the far end.
            if (viewKind == 0 && i != 0)
                continue;
            if (viewKind == 2 && i == 0)
                continue;
        } else if (mod::verticalShift(M) == 0 && height > w99) {
            mod::verticalShift(M) = (height - w99) * 0.5;
        }
        if (endView) {
            // Content only (a view's caption drawing): an end view shows the
            // modules whose end wall on its side (wall 1 for the near end,
            // wall 3 for the far end) is built with panels.
            if (contentOnly && !M.pareteAttiva[k])
                continue;
            m_currentX = 0.0;
            const bool holdsLast = M.ultimaSezione >= lastSection - 1;
            const bool holdsFirst = M.primaSezione <= 1;
            const double inner = widthOf(M, u);
            double y = yBase;
            bool walls = true;
            if (!rotated) {
                if (k == 2 && !holdsLast && !(twoLevels && holdsFirst))
                    continue;
                if (k == 0 && !holdsFirst)
                    continue;
                if (twoLevels && k == 2) {
                    // Both levels at the far end: the first module above the
                    // one that holds the unit's last section, which takes
                    // the end walls.
                    const bool first = holdsFirst && M.ultimaSezione != lastSection;
                    y = first ? yBase + inner + 2 * t : yBase;
                    walls = M.ultimaSezione == lastSection || !first;
                } else if (mod::upper(M)) {
                    y = yBase + h99 + 2 * t;
                }
            }
            DrawModuleFrame(inner, innerHeightOf(M, u), 0.0, M, y, k, false, false, false);
            if (!contentOnly && walls) {
                DrawWallOmega(4, true, 0, M, 0.0, y, k);
                DrawWallOmega(5, true, 0, M, kPi, y, k);
                DrawWallOmega(1, true, 0, M, -kHalfPi, y, k);
                DrawWallOmega(3, true, 0, M, kHalfPi, y, k);
            }
            continue;
        }
        const bool up = mod::upper(M);
        // The return branch of a two-level unit, laid out from the unit's far
        // end; in the long and end views the module that joins the two
        // levels, taller than the lower level, stands on the floor beside it.
        if (twoLevels && mod::returnBranch(M)) {
            const double xs = unitLength - M.lunghezza - 2 * t;
            const double xe = xs + M.lunghezza;
            const double inner = planView ? widthOf(M, u) : innerHeightOf(M, u);
            const bool joining = !up && M.altezza > u.GetOuterAltezzaAt(99) + 1.0;
            const double y = planView ? upperPlanY() : joining ? yBase : yBase + h99 + 2 * t;
            DrawModuleFrame(xe, inner, xs, M, y, k, false, false, false);
            if (!contentOnly) {
                if (planView) {
                    planWalls(M, xs, xe, y);
                } else {
                    DrawWallOmega(4, false, xs, M, 0.0, y, k);
                    DrawWallOmega(5, false, xs, M, kPi, y, k);
                    DrawWallOmega(0, true, xs, M, kHalfPi, y, k);
                    DrawWallOmega(2, true, xe + t, M, -kHalfPi, y, k);
                }
            }
            continue;
        }
        // A module of row 1 followed by one of row 2 stands on the upper
        // level of the plan views, from the row start.
        const bool raised = planView && mod::rowKind(M) == 1 && i + 1 < n && mod::rowKind(modules[i + 1]) == 2;
        // Two modules side by side share the junction between them: the
        // later one's frame starts on the earlier one's last profile, and
        // the row is as long as the unit.
        // A module that stands on the floor and reaches the upper level (the
        // section that joins the levels of a unit with an upper level) stands
        // after whatever either row puts before it, and both rows go on from
        // its end.
        const bool joining = !up && !raised && mod::rowKind(M) != 3 && u.m_bLivelloSuperiore
                             && M.altezza > u.GetOuterAltezzaAt(99) + 1.0;
        double xStart = up ? m_secondX : m_currentX;
        bool &started = up ? upperStarted : lowerStarted;
        if (joining) {
            xStart = std::max(m_currentX, m_secondX);
            if (lowerStarted || upperStarted)
                xStart -= t;
            lowerStarted = upperStarted = true;
        } else if (mod::rowKind(M) == 3 || raised) {
            xStart = rowStart;
        } else if (started) {
            xStart -= t;
        }
        started = true;
        const double xEnd = xStart + M.lunghezza;
        double inner = planView ? widthOf(M, u) : innerHeightOf(M, u);
        if (rotated && k == 4)
            inner = innerHeightOf(M, u);
        double y = yBase;
        if ((up && planView) || raised)
            y = upperPlanY();
        else if (up)
            y = yBase + (rotated ? w99 : h99) + 2 * t;
        DrawModuleFrame(xEnd, inner, xStart, M, y, k, false, false, false);
        if (!contentOnly) {
            if (!planView && rotated) {
                // The long view of a rotated unit shows the side walls.
                DrawWallOmega(1, false, xStart, M, kPi, y, 4);
                DrawWallOmega(3, false, xStart, M, 0.0, y, 4);
                DrawWallOmega(0, false, xStart - d, M, kHalfPi, y, 4);
                DrawWallOmega(2, false, xEnd, M, -kHalfPi, y, 4);
            } else if (!planView) {
                DrawWallOmega(4, false, xStart, M, 0.0, y, k);
                DrawWallOmega(5, false, xStart, M, kPi, y, k);
                DrawWallOmega(0, true, xStart, M, kHalfPi, y, k);
                DrawWallOmega(2, true, xEnd + t, M, -kHalfPi, y, k);
                if (!up)
                    for (int w = 6; w < M.pareti.size(); ++w)
                        DrawWallOmega(w, false, M.posX + M.pareti.at(w).d2, M, kPi, M.pareti.at(w).d3, k);
            } else if (rotated && k == 4) {
                // The plan view of a rotated unit shows the roof and floor.
                const int as = up ? 3 : 1;
                DrawWallOmega(4, false, xStart, M, 0.0, 0.0, as);
                DrawWallOmega(5, false, xStart, M, kPi, 0.0, as);
                DrawWallOmega(0, true, xStart, M, kHalfPi, yBase, as);
                DrawWallOmega(2, true, xEnd + t, M, -kHalfPi, y, as);
            } else {
                planWalls(M, xStart, xEnd, y);
            }
        }
        // The upper copy of a module that continues upward.
        if (planView && mod::continuesUp(M) && (m_upperCopy || twoLevels)) {
            const float yc = float(upperPlanY() - mod::verticalShift(M));
            DrawModuleFrame(xEnd, inner, xStart, M, yc, k, false, false, false);
            if (!contentOnly)
                planWalls(M, xStart, xEnd, yc);
            if (!contentOnly && !rotated && !m_moduleDimensionsOff) {
                const double yd = yc + height + t + GetDimensionDistance();
                AddHorizontalDimension(xStart, yd, xStart + t, yd, 4, -1.0, QString(), QString());
                AddHorizontalDimension(xStart + t, yd, xStart + t + M.lunghezza, yd, 4, -1.0, QString(), QString());
                AddHorizontalDimension(xStart + t + M.lunghezza, yd, xStart + 2 * t + M.lunghezza, yd, 4, -1.0,
                                       QString(), QString());
                AddHorizontalDimension(xStart, yd + GetDimensionDistance(), xStart + 2 * t + M.lunghezza,
                                       yd + GetDimensionDistance(), 4, -1.0, QString(), QString());
            }
        }
        if (raised) {
            if (up)
                m_secondX += M.lunghezza + 2 * t;
            m_currentX += M.lunghezza + 2 * d;
        } else if (joining) {
            m_currentX = m_secondX = xEnd + 2 * t;
        } else if (up) {
            m_secondX = xEnd + 2 * t;
        } else {
            m_currentX = xEnd + 2 * t;
        }
    }
    // The end module, last, in the plan views.
    if (planView && endModule && n >= 0 && n < modules.size()) {
        infoPannelliSezione &M = modules[n];
        const double D = M.offsetProfilo > 0 ? M.offsetProfilo : t;
        double X = GetEndModuleX();
        M.posX = X;
        const double inner = heightOf(M, u);
        const double y = GetEndModulePosition() == 0 ? w99 + 2 * D : -(inner + 2 * D);
        DrawModuleFrame(X + M.lunghezza, inner, X, M, y, k, false, false, false);
        if (!contentOnly) {
            DrawWallOmega(0, false, X - D, M, kHalfPi, 0, 4);
            DrawWallOmega(2, false, X + M.lunghezza, M, -kHalfPi, 0, 4);
        }
    }
}

int CProduzioneDwgBase::DrawModulesPlain(int viewKind, double yBase, bool contentOnly)
{
    if (!m_offer)
        throw CadError::invalidPointer(QStringLiteral("Offer"));
    COffer &u = *m_offer;
    const double t = u.GetProfileOffset();
    const double w99 = u.GetNetBaseAt(99);
    QList<infoPannelliSezione> &modules = u.m_moduli;
    int n = int(modules.size());
    if (GetEndModuleOption() != 0)
        --n;
    int walked = 0;
    for (int i = 0; i < n; ++i) {
        infoPannelliSezione &M = modules[i];
        ++walked;
        if (M.pareti.isEmpty())
            continue;
        const double D = M.offsetProfilo > -1 ? M.offsetProfilo : t;
        const double height = heightOf(M, u);
        if (mod::verticalShift(M) == 0 && height > w99)
            mod::verticalShift(M) = (height - w99) * 0.5;
        const double X = M.posX;
        if (viewKind == 1 || viewKind == 3) {
            if (!contentOnly) {
                DrawWallOmega(4, false, X, M, 0.0, M.posY, viewKind);
                DrawWallOmega(5, false, X, M, kPi, M.posY, viewKind);
                DrawWallOmega(0, true, X, M, kHalfPi, M.posY, viewKind);
                DrawWallOmega(2, true, X + M.lunghezza + D, M, -kHalfPi, M.posY, viewKind);
            }
            DrawModuleFrame(X + M.lunghezza, innerHeightOf(M, u), X, M, M.posY + yBase, viewKind, false, false,
                            false);
        } else if (viewKind == 4 || viewKind == 5) {
            double y = yBase;
            if (mod::upper(M))
                y = w99 + 2 * t + 750 + yBase;
            if (!contentOnly) {
                DrawWallOmega(1, false, X, M, kPi, y, viewKind);
                DrawWallOmega(3, false, X, M, 0.0, y, viewKind);
                DrawWallOmega(0, false, X - D, M, kHalfPi, y, viewKind);
                DrawWallOmega(2, false, X + M.lunghezza, M, -kHalfPi, y, viewKind);
            }
            DrawModuleFrame(X + M.lunghezza, widthOf(M, u), X, M, y - mod::verticalShift(M), viewKind, false,
                            false, false);
        } else {
            m_currentX = 0.0;
            const bool first = M.primaSezione <= 1;
            const bool last = M.ultimaSezione >= u.GetNumSezioni() - 2;
            if ((viewKind == 0 && !first) || (viewKind == 2 && !last))
                continue;
            DrawModuleFrame(widthOf(M, u), innerHeightOf(M, u), 0.0, M, yBase + M.posY, viewKind, false, false,
                            false);
            if (!contentOnly) {
                DrawWallOmega(4, true, 0, M, 0.0, yBase, viewKind);
                DrawWallOmega(5, true, 0, M, kPi, yBase, viewKind);
                DrawWallOmega(1, true, 0, M, -kHalfPi, yBase, viewKind);
                DrawWallOmega(3, true, 0, M, kHalfPi, yBase, viewKind);
            }
        }
    }
    return walked;
}

// --- module records -----------------------------------------------------------------

void CProduzioneDwgBase::DrawModuleObjects(infoPannelliSezione &module, double x, double y, double y2,
                                           bool onlyMarked)
{
    Q_UNUSED(y2);
    if (!m_offer)
        throw CadError::invalidPointer(QStringLiteral("Offer"));
    COffer &u = *m_offer;
    Drawing &d = activeDrawing();
    const bool isLast = !u.m_moduli.isEmpty() && &u.m_moduli.last() == &module;
    if (GetEndModuleOption() != 0 && isLast) {
        if (m_viewKind != 4)
            return;
        const double X = GetEndModuleX();
        const double D = module.offsetProfilo > -1 ? module.offsetProfilo : u.GetProfileOffset();
        const double Y = GetEndModulePosition() == 1 ? -(2 * D + heightOf(module, u))
                                                           : 2 * D + heightOf(module, u);
        for (int i = 0; i < module.oggettiCad.size(); ++i)
            DrawCadObject(module.oggettiCad[i], X, &module, i, Y);
        return;
    }
    // The group lists of the call: graphics by group number.
    QList<QList<GraphicPtr>> groups;
    QList<int> groupNumbers;
    const auto file = [&](int number, const GraphicPtr &g) {
        if (number < 0 || !g)
            return;
        qsizetype at = groupNumbers.indexOf(number);
        if (at < 0) {
            groupNumbers.append(number);
            groups.append(QList<GraphicPtr>());
            at = groups.size() - 1;
        }
        groups[at].append(g);
    };
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)
            MirrorSectionLabels(module, x, y);
        const auto inPass = [pass](int section) { return pass == 0 ? section >= 1 : section <= 0; };
        if (!onlyMarked) {
            for (int i = 0; i < module.disegni.size(); ++i) {
                infoDwg &r = module.disegni[i];
                if (!inPass(r.posSezione) || r.v12 != m_viewKind)
                    continue;
                const QString layer = r.testo26.isEmpty() ? QStringLiteral("int") : r.testo26;
                // A block the library lacks is said once a redraw.
                if (m_missingBlocks.contains(r.nome.toUpper()))
                    continue;
                if (!LoadLibraryBlock(blockLibraryPath(QStringLiteral("BlocchiStruttura.dxf")), r.nome)) {
                    m_missingBlocks.insert(r.nome.toUpper());
                    showMessage(UserText(949811, QStringLiteral("Errore nell'inserimento del blocco %1")).arg(r.nome));
                    continue;
                }
                GraphicPtr g;
                bool failed = false;
                try {
                    if (!d.layers().Item(layer))
                        throw CadError(CadError::NotFound, layer);
                    g = InsertDrawingRecord(r, x, QString(), &module, i, y);
                    if (g) {
                        g->SetLayer(layer);
                        g->properties().Set(QStringLiteral("IDSECTION"), int(r.posSezione));
                    }
                } catch (const CadError &) {
                    failed = true;
                }
                if (failed || !g) {
                    if (failed)
                        showMessage(UserText(3484001,
                                             QStringLiteral("Adding block %1: Layer %2 does not exist in Esecutivo.dxf ?"))
                                        .arg(r.nome, layer));
                    continue;
                }
                if (r.posSezione >= 1)
                    AddSectionExtent(g, r.posSezione);
                file(r.v31, g);
            }
        }
        for (int i = 0; i < module.oggettiCad.size(); ++i) {
            const infoOggettiCad &o = module.oggettiCad[i];
            if (!inPass(o.posSezione) || o.vista != m_viewKind || (onlyMarked && !o.flag19))
                continue;
            const GraphicPtr g = DrawCadObject(o, x, &module, i, y);
            if (!g)
                continue;
            if (o.posSezione >= 1)
                AddSectionExtent(g, o.posSezione);
            file(o.identificativo, g);
        }
    }
    // The groups, named by their place in the list.
    Graphics &graphics = boundGraphics();
    for (int n = 0; n < groups.size(); ++n) {
        const GraphicPtr group = graphics.AddGraphic();
        const QString name = QStringLiteral("Gruppo%1").arg(n + 1);
        group->properties().Set(QStringLiteral("Name"), name);
        for (const GraphicPtr &g : std::as_const(groups[n])) {
            graphics.Remove(g);
            group->members().append(g);
        }
        m_groupNames.append(name);
    }
}

void CProduzioneDwgBase::MirrorSectionLabels(infoPannelliSezione &module, double x, double y)
{
    if (!m_offer)
        return;
    COffer &u = *m_offer;
    // Only the plan and long views, and only a module seen from the other
    // end: the return branch of a two-level unit, whose panels and
    // profiles are numbered and placed mirrored along the module too.
    const bool longOrPlan = m_viewKind == 1 || m_viewKind == 3 || m_viewKind == 4 || m_viewKind == 5;
    if (!longOrPlan || !u.Verticale || !mod::returnBranch(module))
        return;
    const double t = u.GetProfileOffset();
    const bool upperModule = mod::upper(module);
    const bool planView = m_viewKind == 4 || m_viewKind == 5;
    const double height = planView ? widthOf(module, u) : heightOf(module, u);
    // The band of the module's level with the labels' room, from the label
    // offset of 67 below the level. A plan view's records stand in the
    // module's frame (y is the frame's), whatever its level; a long view's
    // records stand at the unit's base with their own heights, and an
    // upper-level module's band starts the row gap of 750 less the label
    // offset above it. The records are drawn at the view's vertical origin,
    // and so is the band: a view drawn below another mirrors its own
    // records, not the other's.
    const double y1 = m_verticalOrigin + y + (upperModule && !planView ? 683.0 : -67.0);
    const double y2 = y1 + height + 2 * t + 750.0;
    Drawing &d = activeDrawing();
    // Each window's graphics mirrored about the window's centre.
    const auto mirrorWindow = [&](double x1, double x2, int sectionId) {
        SelectGraphicsInWindow(x1, y1, x2, y2, true, sectionId);
        const Box b = d.selection().Extent();
        if (b.valid) {
            const double centre = (x1 + x2) * 0.5, middle = (b.minX + b.maxX) * 0.5;
            if (centre != middle)
                MoveSelection(2.0 * (centre - middle), 0.0);
            MirrorSelection(true);
        }
        d.selection().Clear();
        productionGraphics().DeselectAll();
    };
    double offset = t, minOffset = 10000.0, maxOffset = 0.0;
    for (CBaseSect *s : std::as_const(module.sezioni)) {
        if (!s)
            continue;
        const double length = s->GetLunghezza();
        if ((s->m_bSopra != 0) == upperModule) {
            mirrorWindow(x + offset, x + offset + length, s->m_nPosizione);
            minOffset = std::min(minOffset, offset);
            maxOffset = std::max(maxOffset, offset + length);
        }
        offset += length;
    }
    if (minOffset < maxOffset)
        mirrorWindow(x + minOffset, x + maxOffset, -1);
}
