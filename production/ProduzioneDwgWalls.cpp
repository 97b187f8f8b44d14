// The module walls of the structure drawing: the panel labels and open
// frame crosses, the panel machinings, the roof outline, the module and
// panel dimensions, the edge scripts of sheet-metal parts and the profile
// placement; and the structure-mode redraw that puts them together.

#include "production/ProduzioneDwgBase.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "sections/framework/BaseSect.h"

#include <QSet>

#include <algorithm>
#include <cmath>

using namespace qv::cad;

namespace {

Graphics &boundGraphics()
{
    Graphics *g = CProduzioneDwgBase::engine().graphics;
    if (!g)
        throw CadError::invalidPointer(QStringLiteral("Graphics"));
    return *g;
}

double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// The layer's display factor of the panel dimensions: 0 shown, 1 hidden,
// 2 when the drawing has no such layer.
int panelDimensionFactor()
{
    const LayerPtr l = CProduzioneDwgBase::activeDrawing().layers().Item(QStringLiteral("QUOTEPANNELLI"));
    return !l ? 2 : l->Display() != 0 ? 0 : 1;
}

// The profiles of one wall of a module, face on, where a click on the
// drawing finds them (HitTest): from the drawn module's corner (the end
// walls from x 0) inside its frame profile; a wall of the return branch on
// top runs from the module's far end. A division has no width: a line.
void drawWallProfiles(const COffer &u, const infoPannelliSezione &module, int wall, double xOffset, double yOffset,
                      const qv::cad::LayerPtr &layer)
{
    if (!layer || wall < 0 || wall >= module.pareti.size())
        return;
    const double t = u.GetProfileOffset();
    const double p = module.offsetProfilo > 0 ? module.offsetProfilo : t;
    const double omega = u.GetProfileExtraHeight();
    const bool endWall = wall == 0 || wall == 2;
    const bool mirrored = module.inizioRipresa && u.Verticale && !endWall;
    const double x0 = (endWall ? 0.0 : xOffset) + p, y0 = yOffset + p;
    for (const infoOmega &o : module.pareti.at(wall)) {
        // The profiles the module views leave out are left out here too.
        if (o.tipoProfilo == 2 || (o.escludi && o.tipoProfilo < 3))
            continue;
        const double width = o.soloDivisione ? 0.0 : omega;
        const double dx = o.orizzontale ? o.lunghezza : width, dy = o.orizzontale ? width : o.lunghezza;
        const double x = x0 + (mirrored ? module.lunghezza - o.posXOmega - dx : o.posXOmega);
        const double y = y0 + o.posYOmega;
        if (dx <= 0 || dy <= 0)
            layer->AddLine(x, y, 0, x + dx, y + dy, 0);
        else
            layer->AddRectangle(x, y, x + dx, y + dy);
    }
}

} // namespace

// --- panel labels and machinings -------------------------------------------------------

void CProduzioneDwgBase::drawcubostruttura(infoPannelliSezione &module, double yOffset, double xOffset, int wall)
{
    if (!m_frameProfile || !m_offer)
        return;
    COffer &u = *m_offer;
    if (wall < 0 || wall >= module.pareti.size())
        return;
    try {
        const double t = u.GetProfileOffsetValue();
        int i = 0;
        for (int k = 0; k < u.m_moduli.size(); ++k)
            if (&u.m_moduli[k] == &module)
                i = k;
        const QList<svilPann> &panels = module.pareti.at(wall).pannelli;
        const int n = int(panels.size());
        const bool endWall = wall == 0 || wall == 2;
        const QString L = QString(QChar(ushort(65 + wall)));
        const bool mirrored = module.inizioRipresa && u.Verticale && !endWall;
        for (int j = 0; j < n; ++j) {
            const svilPann &P = panels[j];
            const double x = pann::posx(P), y = pann::posy(P), w = pann::x(P), h = pann::y(P);
            const double xw = (mirrored ? module.lunghezza - x - w : x) + (endWall ? 0.0 : xOffset);
            if (pann::bEmpty(P)) {
                const LayerPtr profiles = activeDrawing().layers().Item(QStringLiteral("PROFILI"));
                if (!profiles)
                    throw CadError::invalidPointer(QStringLiteral("PROFILI"));
                // Over the field as its label and its machinings stand:
                // inside the frame's profiles.
                const double cx0 = xw + t, cy0 = y + t + yOffset;
                profiles->AddLine(cx0, cy0, 0, cx0 + w, cy0 + h, 0);
                profiles->AddLine(cx0, cy0 + h, 0, cx0 + w, cy0, 0);
            }
            if (w == 0 || h == 0 || (pann::bEmpty(P) && !pann::bSoloLamiera(P)))
                continue;
            // The unit keeps no label texts of its own for the drawing.
            QString code;
            QString size;
            double cx, cy;
            if (!mirrored) {
                code = QStringLiteral("%1%2%3").arg(i + 1).arg(L).arg(j + 1);
                size = QStringLiteral("%1 x %2").arg(FormatTrimmedNumber(w, 1), FormatTrimmedNumber(h, 1));
                cx = w * 0.5 + x + t + (endWall ? 0.0 : xOffset);
                cy = yOffset + y + h * 0.5 + t;
            } else {
                const svilPann &Q = panels[n - j - 1];
                code = QStringLiteral("AA%1%2").arg(L).arg(n - j);
                size = QStringLiteral("%1 x %2").arg(FormatTrimmedNumber(pann::x(Q), 1),
                                                     FormatTrimmedNumber(pann::y(Q), 1));
                cx = module.lunghezza - (pann::x(Q) * 0.5 + pann::posx(Q)) + t + xOffset;
                cy = yOffset + pann::posy(Q) + pann::y(Q) * 0.5 + t;
            }
            AddText(cx, cy + 25, 0, 0, 0, 2, code);
            AddText(cx, cy - 25, 0, 0, 0, 2, size);
            if (pann::bSoloLamiera(P))
                AddText(cx, cy - 75, 0, 0, 0, 2, UserText(3484005, QStringLiteral("Solo lamiera")));
        }
    } catch (const CadError &) {
        showMessage(UserText(3484002, QStringLiteral("Errore in drawcubostruttura su layer PROFILI")));
    }
}

void CProduzioneDwgBase::DrawPanelMachinings(infoPannelliSezione &module, double xOffset, double yOffset)
{
    if (!m_offer)
        return;
    COffer &u = *m_offer;
    const double c = u.GetProfileOffset();
    const LayerPtr layer = activeDrawing().layers().Item(QStringLiteral("int"));
    const int w = m_viewKind;
    if (!layer || w < 0 || w >= module.pareti.size())
        return;
    for (const svilPann &P : module.pareti.at(w).pannelli) {
        for (const lavPann &m : P.lavorazioni) {
            double xb = pann::posx(P) + m.d3 + c;
            if (u.Verticale && module.inizioRipresa && w != 0 && w != 2)
                xb = module.lunghezza - pann::posx(P) - pann::x(P) + m.d3 + c;
            const double yv = m_verticalOrigin + yOffset;
            const double yb = yv + pann::posy(P) + m.d4 + c;
            // The machining's shape is its first value (1 round, 2 rectangular).
            if (m.id == 2)
                layer->AddRectangle(xb + xOffset, yb, xb + xOffset + m.v6, yb + m.v7);
            else if (m.id == 1)
                layer->AddEllipseInBox(xb - m.v6 * 0.5 + xOffset, yb - m.v7 * 0.5, xb + m.v6 * 0.5 + xOffset,
                                       yb - m.v7 * 0.5 + m.v7);
        }
    }
}

// --- roof ------------------------------------------------------------------------------

void CProduzioneDwgBase::DrawRoofLine(double x, double length, double y, int, int side)
{
    if (!m_offer)
        return;
    COffer &u = *m_offer;
    const double ov = COffer::GetSporgenzaTetto();
    const double h = u.GetProfileOffset() + 20.0;
    const LayerPtr layer = activeDrawing().layers().Item(QStringLiteral("PROFILI"));
    if (!layer)
        throw CadError::invalidPointer(QStringLiteral("PROFILI"));
    const double b = side == 1 ? 0.0 : ov;
    const double a = side == -1 ? 0.0 : ov;
    const double o = m_verticalOrigin;
    if (u.Costruzione == 20) {
        if (u.m_profilo5 != 0)
            return;
        const double c = std::trunc(u.GetPanelThickness2x(-1) * 0.5) * 0.5 - 5;
        layer->AddRectangle(x - b, y + o, x + length + a, y + c + o);
        return;
    }
    const double yTop = y + ov, xEnd = x + length;
    layer->AddLine(x - b, yTop + o, 0, xEnd + a, yTop + o, 0);
    if (side == -1 || side == 0)
        SetPenWidth(layer->AddLine(x - ov, yTop - 2.0 + o, 0, x - ov, y - h + o, 0), -1.0);
    if (side == 0 || side == 1)
        SetPenWidth(layer->AddLine(xEnd + ov, yTop + o, 0, xEnd + ov, y - h + o, 0), -1.0);
}

void CProduzioneDwgBase::DrawRoofOutline(int viewKind)
{
    if (!m_offer || viewKind == 4 || viewKind == 5)
        return;
    COffer &u = *m_offer;
    const double length = u.GetLunghezzaMacchina();
    if (u.m_tipoCostruzione == 1) {
        DrawRoofLine(0, (viewKind == 0 || viewKind == 2) ? u.GetOuterBaseAt(99) : length, u.AltezzaMacchina,
                     viewKind, 0);
        return;
    }
    if (viewKind == 0 || viewKind == 2)
        DrawRoofLine(0, u.GetOuterBaseAt(99), u.GetOuterAltezzaAt(99), viewKind, 0);
    else
        DrawRoofLine(0, length, u.GetOuterAltezzaAt(99), viewKind, 0);
}

// --- dimensions ----------------------------------------------------------------------------

void CProduzioneDwgBase::DrawModuleDimensions(double xEnd, double inner, double xStart, infoPannelliSezione &module,
                                              double y, int viewKind, bool, bool, bool topRow)
{
    if (!m_offer)
        return;
    COffer &u = *m_offer;
    // A module without sections has no row of its own.
    if (module.sezioni.isEmpty())
        return;
    const int f = panelDimensionFactor();
    double n = GetDimensionDistance();
    const double P = module.offsetProfilo > 0 ? module.offsetProfilo : double(u.GetProfileOffset());
    const double th = u.GetPanelThickness2x(0) / 2;
    const double hb = u.GetAltezzaBasamento();
    const bool V = u.Verticale;
    const int R = u.PosRipresa;
    const bool profile1 = u.m_profilo5 == 1;
    const bool planView = viewKind == 4 || viewKind == 5;
    const bool endView = viewKind == 0 || viewKind == 2;
    const bool upper = module.superiore || (V && module.inizioRipresa);
    // What the sections' drawings reach above the unit (the height their
    // dampers add): on two levels only the return's, over its own modules.
    double tp = 0.0;
    for (CBaseSect *s : u.Sezioni())
        if (s && (!V || (upper && s->m_nPosizione - 1 < R)))
            tp = std::max(tp, s->m_dAltSerrandaCad);
    if (tp > 0)
        tp += n;
    double vs = 0.0;
    for (const infoPannelliSezione &m : std::as_const(u.m_moduli))
        vs = std::max(vs, m.valore35);
    // The panel the module's end takes where its casing module goes on past it.
    CBaseSect *first = module.sezioni.first();
    CBaseSect *last = module.sezioni.last();
    const double leftAdd = first && first->IsModuleFirst() && !first->IsRowStart() ? th : 0.0;
    const double rightAdd = !endView && last && last->IsModuleLast() && !last->IsRowEnd() ? th : 0.0;
    // The end module (the technical compartment) in the plan views.
    const bool endOption = GetEndModuleOption() != 0;
    const infoPannelliSezione *endM = endOption && planView && !u.m_moduli.isEmpty() ? &u.m_moduli.last() : nullptr;
    const bool isEnd = endM == &module;
    const int endPosition = GetEndModulePosition();
    const double o = u.m_bSoloVanoTecnico ? 0.0 : u.GetOuterBaseAt(99);
    const double depth = module.larghezza > 0 ? module.larghezza : u.GetNetBaseAt(99);

    // 1. The row and its side.
    double rowY;
    int s;
    bool rowLeftOut = false;
    if (!upper) {
        rowY = -2 * n - hb + f * n;
        s = 3;
        if (endView) {
            rowY = -(hb + n);
            if (int(depth) != u.GetNetBaseAt(99)) {
                n = -120.0;
                rowY = u.AltezzaMacchina;
                s = 4;
            }
        } else if (planView) {
            const double k = endPosition == 1 ? -3 * n : -2 * n;
            rowY = f * n + k - 100 - vs;
            if (endM && endPosition == 1) {
                const double endDepth = endM->larghezza > 0 ? endM->larghezza : u.GetNetBaseAt(99);
                rowY -= 2 * P + endDepth + (isEnd ? 0.0 : 3 * n);
            }
            if (isEnd && endPosition == 0) {
                rowY = o + depth + 2 * P + 2 * n;
                s = 4;
            }
            rowLeftOut = viewKind == 4 && m_verticalOrigin != 0;
        }
    } else {
        rowY = planView ? P + inner + y + n + vs : 2 * P + inner + y + n + tp;
        if (viewKind == 1 || viewKind == 3)
            rowY += 300;
        if (!(V && module.inizioRipresa))
            rowY += n;
        s = 4;
        rowLeftOut = endView;
    }
    // 2. The module's length over it, for a module of the lower row.
    if (!upper && !planView && topRow) {
        double yH = 2 * P + inner + y + tp + 2 * n - f * n;
        if (viewKind == 1 || viewKind == 3)
            yH += 300;
        if (profile1)
            AddHorizontalDimension(xStart - th, yH, xEnd + 2 * P + th - rightAdd, yH, 4, -1.0, QString(), QString());
        else if (!(V && first && first->m_nPosizione >= R + 1))
            AddHorizontalDimension(xStart, yH, xEnd + 2 * P, yH, 4, -1.0, QString(), QString());
    }
    // 3. The omega profiles of the wall the plan view looks at.
    if (planView && viewKind < module.pareti.size()) {
        double prev = std::trunc(P + y);
        for (const infoOmega &om : module.pareti.at(viewKind)) {
            if (!om.orizzontale || om.escludi || om.soloDivisione)
                continue;
            const double xo = std::trunc(xStart + om.posXOmega + om.lunghezza * 0.5);
            const double yo = std::trunc(P + y + om.posYOmega);
            AddVerticalDimension(xo, prev, xo, yo, 1, -1.0, QStringLiteral("QUOTEPANNELLI"), QString());
            prev = yo;
        }
    }
    // 4. The module with its profiles along its row; on a unit of profile
    // type 1 with the panel at each end where its casing module ends there,
    // the same at both ends as in the length over it.
    if (!rowLeftOut) {
        if (profile1)
            AddHorizontalDimension(xStart + leftAdd - th, rowY, xEnd + 2 * P + th - rightAdd, rowY, s, -1.0,
                                   QString(), QString());
        else
            AddHorizontalDimension(xStart, rowY, xEnd + 2 * P, rowY, s, -1.0, QString(), QString());
    }
    // 5. The end module across its depth, right of the unit.
    if (isEnd) {
        const double a = endPosition == 1 ? -(2 * P + depth) : o;
        const double b = endPosition == 1 ? 0.0 : 2 * P + depth + o;
        // What the last section the drawing shows reaches beyond the unit's end.
        double ext = 0.0;
        const QList<CBaseSect *> sections = u.Sezioni();
        const int lastSupply = u.GetMandataLowerEnd() >= 0 ? u.GetMandataLowerEnd() : int(sections.size()) - 1;
        for (int i = std::min(lastSupply, int(sections.size()) - 1); i >= 0; --i)
            if (CBaseSect *sec = sections.at(i); sec && sec->GetLunghezza() > 0) {
                ext = std::max(0.0, sec->m_dFineCad);
                break;
            }
        const double xR = u.m_bSoloVanoTecnico ? xStart + module.lunghezza + 2 * n
                                               : u.GetLunghezzaMacchina() + ext + 100 + 2 * n;
        AddVerticalDimension(xR - n, a, xR - n, a + P, 2, -1.0, QString(), QString());
        AddVerticalDimension(xR - n, a + P, xR - n, b - P, 2, -1.0, QString(), QString());
        AddVerticalDimension(xR - n, b - P, xR - n, b, 2, -1.0, QString(), QString());
        AddVerticalDimension(xR, a, xR, b, 2, -1.0, QString(), QString());
    }
}

void CProduzioneDwgBase::DrawPanelDimensions()
{
    if (!m_offer)
        return;
    COffer &u = *m_offer;
    // The layers' collection answers first: the bottom row follows the panel
    // dimensions' layer.
    const int f = panelDimensionFactor();
    const double n = std::trunc(GetDimensionDistance());
    const int d = u.GetProfileOffset();
    const double t = d;
    const int e = u.GetProfileExtraHeight();
    const double hb = u.GetAltezzaBasamento();
    const double Hu = u.AltezzaMacchina;
    const bool V = u.Verticale;
    const int R = u.PosRipresa;
    const int k = m_viewKind;
    const bool plan = k == 4 || k == 5;
    const bool end = k == 0 || k == 2;
    const bool type1 = u.m_tipoCostruzione == 1;
    const bool rotated = m_rotatedLayout;
    const bool endModule = GetEndModuleOption() != 0;
    const QList<CBaseSect *> sections = u.Sezioni();
    const int count = int(sections.size());
    const double X2 = m_secondX;
    // The unit's length from where its frames start (the modules share the
    // junctions between them): the drawn modules' extent is the unit's.
    double left = 0.0;
    bool framed = false;
    for (auto it = m_moduleFrames.cbegin(); it != m_moduleFrames.cend(); ++it) {
        left = framed ? std::min(left, it->left()) : it->left();
        framed = true;
    }
    const double x0 = framed && !end ? left : 0.0;
    const double Lu = u.GetLunghezzaMacchina();

    // 1. What the sections' drawings reach above the unit (the height their
    // dampers add), and the modules' largest vertical shift.
    double tp = 0.0, vs = 0.0;
    for (CBaseSect *s : sections)
        if (s)
            tp = std::max(tp, s->m_dAltSerrandaCad);
    for (infoPannelliSezione &m : u.m_moduli)
        vs = std::max(vs, m.valore35);
    // 2. The last section the view draws (one of a module it framed), from
    // the supply's last one back; what it reaches beyond its end (the room
    // its outlet dampers take).
    QSet<const CBaseSect *> drawnHere;
    for (auto it = m_moduleFrames.cbegin(); it != m_moduleFrames.cend(); ++it)
        if (it.key() >= 0 && it.key() < u.m_moduli.size())
            for (CBaseSect *s : u.m_moduli.at(it.key()).sezioni)
                drawnHere.insert(s);
    const int lastSupply = u.GetMandataLowerEnd() >= 0 ? u.GetMandataLowerEnd() : count - 1;
    CBaseSect *lastDrawn = nullptr;
    for (int i = std::min(lastSupply, count - 1); i >= 0 && !lastDrawn; --i)
        if (CBaseSect *s = sections.at(i); s && drawnHere.contains(s))
            lastDrawn = s;
    double A = lastDrawn ? std::max(0.0, lastDrawn->m_dFineCad) : 0.0;
    bool inward = false;
    if (lastDrawn) {
        const int type = lastDrawn->m_nTipo;
        inward = (type == 6 && lastDrawn->GetValAccessorio(26) == 63) || type == 21
                 || (type == 24 && lastDrawn->GetLunghezza() == 0);
    }
    // 3.
    const double F = V && count > 1 && sections.first() ? std::max(0.0, n + sections.first()->m_dInizioCad) : 0.0;
    // 4. The section the unit starts from: the joining one on two levels,
    // else the supply's first; what its drawing reaches before its start.
    const int startAt = V ? R : (u.GetMandataLowerStart() >= 0 ? u.GetMandataLowerStart() : (count > 0 ? 0 : -1));
    CBaseSect *sR = startAt >= 0 && startAt < count ? sections.at(startAt) : nullptr;
    const double B = sR ? std::max(0.0, sR->m_dInizioCad) : 0.0;
    // 5. The modules up to the level's joining on two levels.
    double S = 0.0;
    if (V) {
        const int modules = int(u.m_moduli.size()) - (endModule ? 1 : 0);
        for (int i = 0; i < modules; ++i) {
            const infoPannelliSezione &m = u.m_moduli.at(i);
            if (m.ultimaSezione > R + 1 || m.pezzo % 2 != 0)
                continue;
            if (m.ripresa && m.lunghezza > 0)
                S += m.lunghezza + 2 * t + (m.pezzo == 2 ? t : 0.0);
            else if (!m.ripresa && m.inizioRipresa)
                S += m.lunghezza + 2 * t;
        }
    }

    // Where the view draws the joining module and the upper level (its
    // modules and the joining one): the rows above the unit and the upper
    // level's chain measure them there. A unit laid as the joining section
    // first has them from the unit's start to S.
    struct Extent {
        double from = 0.0, to = 0.0;
        bool valid = false;
        void add(double a, double b)
        {
            from = valid ? std::min(from, a) : a;
            to = valid ? std::max(to, b) : b;
            valid = true;
        }
    } joining, upperLevel;
    if (V)
        for (auto it = m_moduleFrames.cbegin(); it != m_moduleFrames.cend(); ++it) {
            if (it.key() < 0 || it.key() >= u.m_moduli.size())
                continue;
            const infoPannelliSezione &m = u.m_moduli.at(it.key());
            const bool joins = sR && m.sezioni.contains(sR);
            if (joins)
                joining.add(it->left(), it->right());
            if (joins || m.superiore || m.ripresa)
                upperLevel.add(it->left(), it->right());
        }

    if (!end) {
        // 6. The bottom row, lower by a row when the panel dimensions' layer is hidden.
        const double Yb = -3 * n - hb + n + (f == 1 ? n : 0.0);
        // 7. The unit's length under it, when more than one module makes it.
        if (k < 4 && u.m_moduli.size() > 1)
            AddHorizontalDimension(x0, Yb - n, x0 + Lu, Yb - n, 3, -1.0, QString(), QString());
        // 8. Two levels: the joining section and the upper level's length
        // above the unit, over the rows the modules' own dimensions take.
        if (V && (k == 1 || k == 3) && sR && upperLevel.valid) {
            double Y1 = std::trunc(2 * d + n + u.GetNetAltezzaAt(99) + u.GetPanelThicknessTwice() + u.GetAltezzaAt(-1)
                                   + tp)
                        + 300;
            // (Rows are compared where the dimensions' points stand.)
            const double lift = GetHorizontalDimOffset(0, 4, 0.0);
            for (const GraphicPtr &g : boundGraphics().list())
                if (g && g->kind() == Kind::Dimension && g->vertices().size() > 3)
                    if (const double y = g->vertices().at(1).y - lift - m_verticalOrigin; y > Hu && y >= Y1)
                        Y1 = y + n;
            const double joinLength = sR->GetLunghezza() + 2 * t;
            const double j0 = joining.valid ? joining.from : x0;
            AddHorizontalDimension(j0, Y1, j0 + joinLength, Y1, 4, -1.0, QString(), QString());
            const double Y2 = Y1 + n;
            if (x0 + Lu - upperLevel.to > upperLevel.to - upperLevel.from)
                AddHorizontalDimension(upperLevel.to, Y2, x0 + Lu, Y2, 4, -1.0, QString(), QString());
            AddHorizontalDimension(upperLevel.from, Y2, upperLevel.to, Y2, 4, -1.0, QString(), QString());
        }
    }

    // 9. The height the sections' panels close, and the tallest module.
    double hS = u.GetAltezzaSect(99) + u.GetPanelThickness2x(0);
    if (type1)
        hS = u.GetNetAltezzaAt(99) + t;
    // 10.
    double mH = Hu;
    for (int i = 0; i < u.m_moduli.size(); ++i) {
        const infoPannelliSezione &m = u.m_moduli.at(i);
        double h = m.altezza;
        if (m.pezzo == 1 && m.superiore && !V && i > 0)
            h += u.m_moduli.at(i - 1).altezza;
        mH = std::max(mH, h);
    }
    // 11. The columns' places: right of what the last drawn section
    // reaches, left of what the start section reaches before the unit.
    A += 100;
    double c = B;
    if (B == 0 && sR && sR->m_nTipo != 6 && sR->m_nTipo != 7)
        c = 100;
    if (end) {
        A = vs;
        c = vs - 200;
    }
    const double XL = x0 - 400 - c;
    // 12.
    const double Xv = end ? u.GetBaseAt(99) + 2 * d : x0 + Lu;
    m_currentX = Xv;
    const auto vertical = [this](double x, double y1, double y2, int side) {
        AddVerticalDimension(x, y1, x, y2, side, -1.0, QString(), QString());
    };

    if (!plan) {
        // 14. What stands above the panels' height, on the right.
        const double off = inward ? n : 0.0;
        if (hS != mH) {
            if (type1) {
                A -= 100;
                vertical(A + Xv + 2 * n, hS + e, u.m_profilo5 == 1 ? mH - u.GetPanelThickness2x(0) / 2 : mH, 2);
            } else {
                vertical(A + Xv + 2 * n - off, hS, mH, 2);
                vertical(A + Xv + n - off, hS, hS + t, 2);
                vertical(A + Xv + n - off, hS + t, mH - t, 2);
                vertical(A + Xv + n - off, mH - t, mH, 2);
            }
        }
        // 15. The left column: the profiles and the panel between them when
        // nothing stands before the unit, and the unit's height.
        double Q = 100;
        if (B == 0) {
            vertical(XL + 100, 0, t, 1);
            vertical(XL + 100, t, Hu - t, 1);
            vertical(XL + 100, Hu - t, Hu, 1);
            Q = 0;
        }
        vertical(XL + Q, 0, Hu, 1);
        // 16. The right column of the panels' height.
        if (!type1 && !inward) {
            vertical(A + Xv + n, 0, t, 2);
            vertical(A + Xv + n, t, hS - t, 2);
            vertical(A + Xv + n, hS - t, hS, 2);
        }
        // 17. A rotated unit's end views: its width beyond, with the base frame.
        if (rotated && end) {
            A += u.GetNetBaseAt(99) + d;
            const double off2 = inward ? n : 0.0;
            vertical(A + Xv + 2 * n - off2, 0, hS, 2);
            if (hb > 0)
                vertical(A + Xv + 2 * n - off2, -hb, 0, 2);
            vertical(A + Xv + 3 * n - off2, -hb, mH, 2);
        }
    } else {
        // 19. The plan views: the width split at the profiles.
        const double W = rotated ? 2 * u.GetOuterBaseAt(99) - 2 * d : u.GetNetBaseAt(99);
        if (!inward)
            vertical(A + Xv + n, t, W + t, 2);
        double Q = 100;
        if (B == 0) {
            vertical(XL + 100, t, W + t, 1);
            Q = 0;
        }
        vertical(XL + Q, 0, W + 2 * t, 1);
        const double off3 = inward ? n : 0.0;
        vertical(A + Xv + 2 * n - off3, 0, u.GetNetBaseAt(99) + 2 * d, 2);
        // 20. The upper level of a two-level unit, drawn beside the lower one.
        if (V && !rotated) {
            double Yu = 2 * t + W + 750;
            if (endModule && k == 4 && GetEndModulePosition() == 0)
                Yu += GetEndModuleAllowance();
            const double at = type1 ? Xv : (upperLevel.valid ? upperLevel.to : x0 + S);
            vertical(n + at + F, Yu, Yu + t, 2);
            vertical(n + at + F, Yu + t, Yu + t + W, 2);
            vertical(n + at + F, Yu + t + W, Yu + W + 2 * t, 2);
            vertical(2 * n + at + F, Yu, Yu + W + 2 * t, 2);
            if (B == 0) {
                vertical(XL + 100, Yu + t, Yu + t + W, 1);
                vertical(XL, Yu, Yu + W + 2 * t, 1);
            } else {
                vertical(XL + 100, Yu, Yu + W + 2 * t, 1);
            }
        }
    }
    // 21.
    m_currentX = x0 + Lu;
    if (k == 1)
        DrawSectionNumbers(V ? S : X2);
}

void CProduzioneDwgBase::DrawBaseFrame()
{
    if (!m_offer)
        return;
    COffer &u = *m_offer;
    const int k = m_viewKind;
    const double hb = u.GetAltezzaBasamento();
    if (hb <= 0 || k == 4 || k == 5)
        return;
    // The frames on the floor, along the view; each module's base frame
    // from where the one before it ends (the junction they share) to its
    // frame's end.
    QList<QRectF> floor;
    for (auto it = m_moduleFrames.cbegin(); it != m_moduleFrames.cend(); ++it)
        if (it.key() >= 0 && it.key() < u.m_moduli.size() && !u.m_moduli.at(it.key()).superiore
            && std::abs(it->top()) < 0.5)
            floor.append(*it);
    if (floor.isEmpty())
        return;
    std::sort(floor.begin(), floor.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
    LayerPtr layer = activeDrawing().layers().Item(QStringLiteral("Struttura"));
    if (!layer)
        layer = activeDrawing().layers().Item(QStringLiteral("PROFILI"));
    if (!layer)
        throw CadError::invalidPointer(QStringLiteral("PROFILI"));
    const double o = m_verticalOrigin;
    double end = floor.first().left();
    for (const QRectF &f : std::as_const(floor)) {
        const double x1 = std::max(f.left(), end), x2 = f.right();
        if (x2 - x1 < 1e-6)
            continue;
        layer->AddRectangle(x1, o - hb, x2, o);
        end = std::max(end, x2);
    }
    // Its height, in the column left of the unit under the overall height.
    const double XL = floor.first().left() - 400.0;
    AddVerticalDimension(XL, -hb, XL, 0, 1, -1.0, QString(), QString());
}

// --- sheet-metal edges and profile placement -------------------------------------------------

bool CProduzioneDwgBase::DrawEdgeScript(const QStringList &scripts, int edgeCode, Graphics *graphics, double &X,
                                        double &Y, bool checkOnly)
{
    // An edge code outside the list has no script.
    if (edgeCode < 0 || edgeCode >= scripts.size())
        return false;
    const QString text = scripts.at(edgeCode);
    if (!text.contains(QLatin1Char(';')))
        return false;
    if (checkOnly)
        return true;
    if (!graphics)
        throw CadError::invalidPointer(QStringLiteral("Graphics"));
    const bool horizontalFirst = edgeCode >= 15 && edgeCode <= 18;
    const QStringList tokens = text.mid(text.indexOf(QLatin1Char(';')) + 1).split(QLatin1Char(';'));
    for (int i = 0; i < tokens.size(); ++i) {
        const QString token = tokens.at(i).trimmed();
        if (token.isEmpty())
            break;
        double v = m_offer ? m_offer->EvaluateFormula(token, nullptr) : token.toDouble();
        if (!std::isfinite(v))
            break;
        if (i % 2 == 0) {
            if (horizontalFirst) {
                if (edgeCode == 16 || edgeCode == 18)
                    v = -v;
                graphics->AddLine(X, Y, 0, X + v, Y, 0);
                X += v;
            } else {
                if (edgeCode == 11 || edgeCode == 13)
                    v = -v;
                graphics->AddLine(X, Y, 0, X, Y + v, 0);
                Y += v;
            }
        } else {
            double dx = v, dy = v;
            if (v < 0) {
                if (horizontalFirst)
                    dx = -v;
                else
                    dy = -v;
            }
            if (edgeCode == 12 || edgeCode == 13 || edgeCode == 16 || edgeCode == 18)
                dx = -dx;
            if (edgeCode == 11 || edgeCode == 13 || edgeCode == 17 || edgeCode == 18)
                dy = -dy;
            graphics->AddLine(X, Y, 0, X + dx, Y + dy, 0);
            X += dx;
            Y += dy;
        }
    }
    return true;
}

QPointF CProduzioneDwgBase::PlaceOnProfile(const GraphicPtr &graphic, double x, double y, int hc, int vc, double b,
                                           const QList<double> &a) const
{
    // A short list of profile values is read as zeros.
    const auto v = [&a](int i) { return i < a.size() ? a.at(i) : 0.0; };
    const auto less = [&](std::initializer_list<int> idx) {
        double s = 0.0;
        for (int i : idx)
            if (v(i) > 0)
                s += b;
        return s;
    };
    double c = 0.0;
    switch (hc) {
    case 0: c = v(2) + v(3) - less({2, 3}); break;
    case 1: c = v(2) + v(0) + v(3) - less({2, 3}); break;
    case 3: c = v(2) + v(0) + v(3) + v(4) + v(5) - less({2, 3, 4, 5}); break;
    case 4: c = v(0) * 0.5; break;
    default: break;
    }
    double e = 0.0;
    switch (vc) {
    case 0: e = v(1) - (v(15) > 0 ? v(15) : 0.0); break;
    case 1: e = (v(6) > 0 && y > 0 ? b : 0.0) + (v(7) > 0 && y > 0 ? b : 0.0); break;
    case 2: e = -v(6) - v(7) + less({6, 7}) + (v(15) > 0 ? v(15) : 0.0); break;
    case 3: e = v(8) + v(1) + v(9) + v(19) - less({8, 9, 19}) - (v(16) > 0 ? v(16) : 0.0); break;
    default: break;
    }
    if (graphic)
        graphic->Move(c, -e, 0.0);
    return QPointF(round3(x + c), round3(y - e));
}

// --- the structure-mode redraw -----------------------------------------------------------------

void CProduzioneDwgBase::DrawViewCaption(int viewKind, double yBase)
{
    if (!m_offer)
        throw CadError::invalidPointer(QStringLiteral("Offer"));
    COffer &u = *m_offer;
    // The view's module frames; the X origins stand as they were after it.
    const double current = m_currentX, second = m_secondX;
    DrawModules(viewKind, yBase, true, u.GetLunghezzaMacchina());
    m_currentX = current;
    m_secondX = second;
    // The view's caption, or its letter where the language has none.
    QString caption = InterfaceLanguage().GetText(43051 + viewKind);
    if (caption.isEmpty() || caption == QLatin1String(" "))
        caption = QString(QChar(QLatin1Char('A').unicode() + viewKind));
    // Half way up the view: the unit's height in the end and long views, its
    // width in the plan views.
    const double h = viewKind >= 0 && viewKind <= 3 ? u.GetOuterAltezzaAt(99) : double(u.GetOuterBaseAt(99));
    AddText(m_captionX, yBase + h * 0.5, 0, 0, 0, 2, caption);
}

void CProduzioneDwgBase::DrawAllViews()
{
    if (!m_offer)
        throw CadError::invalidPointer(QStringLiteral("Offer"));
    COffer &u = *m_offer;
    m_zoomFactor = 1.0;
    activeDrawing().selection().Clear();
    boundGraphics().Clear();
    m_frameProfile = true;
    const double step = u.AltezzaMacchina + 300.0 + u.GetNetBaseAt(99);
    double y = 0.0;
    for (int kind : {0, 2, 1, 3, 4, 5}) {
        m_currentX = 0.0;
        m_secondX = 0.0;
        m_viewKind = kind;
        DrawViewCaption(kind, y);
        y += step;
    }
    m_viewKind = 1;
}

void CProduzioneDwgBase::RedrawStructure()
{
    if (!m_offer)
        throw CadError::invalidPointer(QStringLiteral("Offer"));
    COffer &u = *m_offer;
    // The drawing reads the sections and changes none of them.
    const COffer::ModuleJointsScope joints(u);
    // The modules' drawing records and objects, as production draws them.
    const bool keep = u.m_bProduzione;
    u.m_bProduzione = true;
    u.BuildModuleCadObjects();
    u.m_bProduzione = keep;
    m_frameProfile = true;
    m_groupNames.clear();
    m_missingBlocks.clear();
    const int kind = m_viewKind;
    const int origin = m_verticalOrigin;
    const double t = u.GetProfileOffset();
    double height = 0.0;
    for (const infoPannelliSezione &m : std::as_const(u.m_moduli))
        height = std::max(height, m.altezza > 0 ? m.altezza : 2.0 * t + double(u.GetNetAltezzaAt(99)));
    m_drawnWalls.clear();
    const int first = m_shownWall >= 0 && m_shownWall <= 5 && m_shownWall != 4 ? m_shownWall : 1;
    // Each view's origin and its module frames.
    struct ViewLayout {
        int view;
        int origin;
        QHash<int, QRectF> frames;
    };
    QList<ViewLayout> layouts;
    const int n = int(u.m_moduli.size()) - (GetEndModuleOption() != 0 ? 1 : 0);
    for (int view : {first, 4}) {
        if (view == 4 && !m_planShown)
            continue;
        m_viewKind = view;
        m_currentX = 0.0;
        m_secondX = 0.0;
        if (view == 4) {
            // Below the first view, as the layer switch places it.
            m_verticalOrigin = int(origin - (height + m_viewGap));
            if (const LayerPtr l = activeDrawing().layers().Item(QStringLiteral("QUOTEPANNELLI")))
                if (l->Display() != 0)
                    m_verticalOrigin += 200;
            m_verticalOrigin -= int(u.GetNetBaseAt(99));
        }
        m_moduleFrames.clear();
        DrawModules(view, 0.0, false, u.GetLunghezzaMacchina());
        for (int i = 0; i < n; ++i) {
            infoPannelliSezione &M = u.m_moduli[i];
            if (!m_moduleFrames.contains(i))
                continue;
            const QRectF at = m_moduleFrames.value(i);
            // Inside the frame as drawn.
            const double inner = at.height() - 2.0 * t;
            // The plan view places a module's records in its frame, on the
            // level the view draws it (the upper level for the return branch
            // and the upper-level modules); the long views' records carry
            // their height above the unit's base themselves.
            DrawModuleObjects(M, at.x(), view == 4 ? at.y() : 0.0, 0.0, false);
            DrawModuleDimensions(at.x() + M.lunghezza, inner, at.x(), M, at.y(), view, false, false, false);
        }
        layouts.append({view, m_verticalOrigin, m_moduleFrames});
    }
    // The panels' labels and machinings once every view's module objects
    // stand: the mirror windows of a return branch's objects (which reach
    // over the other view) leave them as drawn. Each module's wall where the
    // view framed it: an end view shows only the module at that end, a
    // two-level unit its upper modules above the lower ones and its return
    // branch from the far end.
    for (const ViewLayout &l : std::as_const(layouts)) {
        m_viewKind = l.view;
        m_verticalOrigin = l.origin;
        for (int i = 0; i < n; ++i) {
            if (!l.frames.contains(i))
                continue;
            infoPannelliSezione &M = u.m_moduli[i];
            const QRectF at = l.frames.value(i);
            m_drawnWalls.append({l.view, i, at.x(), m_verticalOrigin + at.y()});
            drawcubostruttura(M, m_verticalOrigin + at.y(), at.x(), l.view);
            drawWallProfiles(u, M, l.view, at.x(), m_verticalOrigin + at.y(), activeDrawing().layers().Item(GetOmegaLayerName()));
            DrawPanelMachinings(M, at.x(), at.y());
        }
        m_moduleFrames = l.frames;
        DrawBaseFrame();
        DrawPanelDimensions();
        if (u.Costruzione != 0)
            DrawRoofOutline(l.view);
    }
    m_viewKind = kind;
    m_verticalOrigin = origin;
}

// --- what a point of the structure drawing lies on --------------------------------------

CProduzioneDwgBase::DrawingHit CProduzioneDwgBase::HitTest(double x, double y, double tolerance) const
{
    DrawingHit hit;
    if (!m_offer)
        return hit;
    const COffer &u = *m_offer;
    const double t = u.GetProfileOffset();
    const double omega = u.GetProfileExtraHeight();
    for (const DrawnWall &d : m_drawnWalls) {
        if (d.module < 0 || d.module >= u.m_moduli.size())
            continue;
        const infoPannelliSezione &M = u.m_moduli.at(d.module);
        if (d.wall < 0 || d.wall >= M.pareti.size())
            continue;
        const bool endWall = d.wall == 0 || d.wall == 2;
        const bool plan = d.wall == 4 || d.wall == 5;
        const double inner = plan ? (M.larghezza > 0 ? M.larghezza : double(u.GetNetBaseAt(99)))
                                  : (M.altezza > 0 ? M.altezza : double(u.GetNetAltezzaAt(99)));
        const double along = endWall ? (M.larghezza > 0 ? M.larghezza : double(u.GetNetBaseAt(99))) : M.lunghezza;
        const double ox = endWall ? 0.0 : d.x;
        const double lx = x - ox, ly = y - d.y;
        if (lx < 0 || ly < 0 || lx > along + 2 * t || ly > inner + 2 * t)
            continue;
        hit.kind = DrawingHit::Module;
        hit.module = d.module;
        hit.wall = d.wall;
        hit.localX = lx;
        hit.localY = ly;
        // Inside the frame: the wall's own coordinates.
        const bool mirrored = M.inizioRipresa && u.Verticale && !endWall;
        const double wx = mirrored ? M.lunghezza - (lx - t) : lx - t, wy = ly - t;
        const infoPareteSezione &W = M.pareti.at(d.wall);
        const double p = M.offsetProfilo > 0 ? M.offsetProfilo : t;
        // A profile first: it lies over the edges of the panels beside it.
        // A mirrored wall runs from the module's far end: its profiles and
        // machinings are drawn at the mirrored x, as its panels are.
        for (int k = 0; k < W.size(); ++k) {
            const infoOmega &o = W.at(k);
            const double w = o.soloDivisione ? 0.0 : omega;
            const double px = mirrored ? M.lunghezza - (lx - p) : lx - p, py = ly - p;
            const double x1 = o.posXOmega, y1 = o.posYOmega;
            const double x2 = o.orizzontale ? x1 + o.lunghezza : x1 + w;
            const double y2 = o.orizzontale ? y1 + w : y1 + o.lunghezza;
            if (px >= x1 - tolerance && px <= x2 + tolerance && py >= y1 - tolerance && py <= y2 + tolerance) {
                hit.kind = DrawingHit::Profile;
                hit.profile = k;
                return hit;
            }
        }
        for (int j = 0; j < W.pannelli.size(); ++j) {
            const svilPann &P = W.pannelli.at(j);
            const double px = pann::posx(P), py = pann::posy(P), pw = pann::x(P), ph = pann::y(P);
            if (pw <= 0 || ph <= 0 || wx < px || wx > px + pw || wy < py || wy > py + ph)
                continue;
            hit.kind = DrawingHit::Panel;
            hit.panel = j;
            // A machining keeps its place from the panel's drawn left edge,
            // which on a mirrored wall is the panel's far edge.
            const double mx = mirrored ? px + pw - wx : wx - px;
            for (int k = 0; k < P.lavorazioni.size(); ++k) {
                const lavPann &m = P.lavorazioni.at(k);
                const double xb = m.d3, yb = py + m.d4;
                const bool in = m.id == 2 ? mx >= xb && mx <= xb + m.v6 && wy >= yb && wy <= yb + m.v7
                              : m.id == 1 ? std::abs(mx - xb) <= m.v6 * 0.5 && std::abs(wy - yb) <= m.v7 * 0.5
                                          : false;
                if (in) {
                    hit.kind = DrawingHit::Machining;
                    hit.machining = k;
                    break;
                }
            }
            return hit;
        }
        return hit;
    }
    return hit;
}
