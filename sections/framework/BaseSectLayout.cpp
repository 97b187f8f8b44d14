// The section in the layout drawing of the unit (1:10, y up): its side view,
// and for the Korvin line its second side block and its plan or front block,
// all from the block library of the unit's size. Also the framed outline of
// a sheet-metal part in the production records.

#include "sections/framework/BaseSect.h"

#include "cad/CadModel.h"
#include "core/Options.h"
#include "platform/Settings.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectLayoutUnit.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

LayoutUnitAccess *layoutUnitOf(const CBaseSect *section)
{
    return section ? dynamic_cast<LayoutUnitAccess *>(section->Unit()) : nullptr;
}

} // namespace qv

namespace {

double widthOf(const std::array<double, 4> &e) { return e[1] - e[0]; }
double heightOf(const std::array<double, 4> &e) { return e[3] - e[2]; }

// A name whose first `letter` is its last character takes `other` there.
void exchangeHandLetter(QString &name, QChar letter, QChar other)
{
    const qsizetype at = name.indexOf(letter);
    if (at >= 0 && at == name.size() - 1)
        name[at] = other;
}

// A plan or front name the library cannot hold.
bool noViewBlock(const QString &name)
{
    return name.isEmpty() || name.compare(QLatin1String(".dxf"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String(".dwg"), Qt::CaseInsensitive) == 0;
}

} // namespace

double CBaseSect::DrawDwg(qv::cad::Graphics *graphics, double L, double R, double B, double T, bool insert)
{
    // 1.
    m_dCassaSerrandaDwg = 0.0;
    m_dExtraSopraDwg = 0.0;
    m_rcDwg = CadRect();
    m_rcDwgVista = CadRect();
    qv::UnitAccess *unit = Unit();
    qv::LayoutUnitAccess *layout = qv::layoutUnitOf(this);
    if (!unit || !layout)
        return 0.0;
    const qv::LayoutUnitValues u = layout->GetLayoutValues();
    qv::cad::Drawing *drawing = graphics ? graphics->drawing() : nullptr;
    const int pos = m_nPosizione;
    const bool splitSet = u.posSplit != -1;
    // The damper routines of the box place their blocks on this drawing.
    struct Bound {
        qv::cad::Graphics *&g;
        Bound(qv::cad::Graphics *&target, qv::cad::Graphics *value) : g(target) { g = value; }
        ~Bound() { g = nullptr; }
    } bound(m_pDwgGraphics, graphics);
    // The start and end pieces are asked about without a painter; the
    // picture rectangle they may widen stays the unit view's.
    const QRect picture = m_rcPicture;
    const auto endPiece = [&](double l, double r, double b, double t) {
        const bool closed = DrawChiuso(nullptr, int(std::lround(l)), int(std::lround(t)), int(std::lround(r)),
                                       int(std::lround(b)), false);
        m_rcPicture = picture;
        return closed;
    };
    const auto startPiece = [&](double l, double r, double b, double t) {
        return DrawAperto(nullptr, l, r, b, t, false, 0);
    };

    // 3.
    const bool noBase = (u.stacked && pos <= u.posRipresa) || m_bSopra || (u.split && pos - 1 > u.posSplit);
    const bool afterSplit = splitSet && !u.split && pos - 1 > u.posSplit;

    // 4.
    QString side;
    GetDwgBlockName(side, 1);
    if (side.isEmpty())
        return 0.0;
    const QString library = QStringLiteral("GR%1.dxf").arg(u.idMacchina);
    // The measuring placements: never inserted, mirrored in two rows.
    const auto measure = [&](const QString &name, const QString &file) {
        return InsertDwgBlock(drawing, name, L, T, std::fabs(R - L), std::fabs(T - B), false, u.twoRows, false, 1,
                              1.0, 1.0, false, file, true);
    };
    // A block that stands for the section is stretched along the unit to the
    // section's own length (the drawing is at 1:10): the block gives the
    // section's look, the section its size. A section without a length yet
    // keeps its block's.
    const double ownLength = GetLunghezza() / 10.0;
    const auto stretchOf = [&](const QString &name) {
        const double w = widthOf(measure(name, library));
        return ownLength > 0.0 && w > 0.0 ? ownLength / w : 1.0;
    };
    const double sideStretch = stretchOf(side);

    // 2. The upper level stands on the section at the level split: over its
    // side block (as high as the casing of the unit's size) and what that
    // carries on its roof.
    // The height of the other level's side blocks, for the Korvin's second
    // side row (step 12): the lower level's under an upper section, an upper
    // section's over a lower one (0 on a unit of one level).
    double otherLevel = 0.0;
    if (m_bSopra) {
        B = T;
        CBaseSect *at = unit->GetSezione(u.levelSplitPos + 1);
        const double extra = at ? at->m_dExtraSopraDwg : 0.0;
        QString under;
        if (at)
            at->GetDwgBlockName(under, 1);
        const double h = heightOf(measure(under.isEmpty() ? side : under, library));
        T += (h > 0.0 ? h : 27.0) + extra;
        otherLevel = (h > 0.0 ? h : 27.0) + extra;
    } else if (u.serie == 10) {
        for (int p = 1; p <= unit->GetNumSezioni(); ++p) {
            CBaseSect *s = unit->GetSezione(p);
            if (!s || !s->m_bSopra)
                continue;
            QString over;
            s->GetDwgBlockName(over, 1);
            if (over.isEmpty())
                continue;
            otherLevel = heightOf(measure(over, library));
            break;
        }
    }

    // 5.
    if (u.twoRows) {
        L = R - widthOf(measure(side, library)) * sideStretch;
        if (u.split && pos - 1 > u.posSplit)
            m_dExtraSopraDwg += 27.0;
    } else if (!afterSplit && m_bSopra && pos <= u.levelSplitPos + 1) {
        // The upper level's sections up to the level split end at their
        // anchor and extend from their start rightwards (step 10); the
        // closing piece is not drawn and takes no room.
        const double w = widthOf(measure(side, library)) * sideStretch;
        R = L;
        L -= w;
    }
    // 6.
    m_adQuoteDwg[0] = L;
    m_adQuoteDwg[4] = L;
    // 7. The opening piece is measured, not drawn: in the two-row drawing a
    // section keeps the start of its place, so that its blocks stand where
    // the position chain measures them.
    if (startPiece(L, R, B, T) && !u.twoRows) {
        const double w = widthOf(measure(QStringLiteral("apreSM.dxf"), QString()));
        if (u.stacked && pos > u.posRipresa) {
        } else if (u.split && pos > u.posSplit + 1) {
            L -= w;
            m_adQuoteDwg[0] = L;
        }
        // A section of the row takes no room for the piece the layout
        // drawing does not draw: its blocks abut the next section's.
    }
    // 8.
    m_adQuoteDwg[2] = T + m_dExtraSopraDwg;
    m_adQuoteDwg[6] = T - m_dExtraSottoDwg;
    m_cad.clear();

    // 9.
    if (qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("CODICEARTDWG"), 0) == 1)
        side += QStringLiteral("_1");
    // 10. The Korvin's hand letters and upright variants.
    const bool upright = u.serie == 10 && (m_nTipo == 21 || m_nTipo == 4) && u.templateKind == 1;
    if (u.serie == 10) {
        if (m_nMano == 0)
            exchangeHandLetter(side, QLatin1Char('S'), QLatin1Char('D'));
        else if (m_nMano == 1)
            exchangeHandLetter(side, QLatin1Char('D'), QLatin1Char('S'));
        if (upright)
            side += QLatin1Char('V');
    }
    // A unit drawn in two rows lays its sections left to right: step 5 made
    // L the section's start, and its blocks extend right from it; so do the
    // upper level's sections after the level split, which the unit lays from
    // the junction's right onwards. Other blocks end at L and extend left.
    const bool fromStart = u.twoRows || (m_bSopra && !afterSplit);
    // Each placed block is marked with the section's position and its view
    // (1 the side, 2 the second side row, 3 the plan or front), so that the
    // position chain finds it where the drawing leaves it.
    const auto place = [&](const QString &name, double x, double y, bool mirror, bool withoutFeet, double signY,
                           int view, double stretch) {
        const int before = drawing ? drawing->graphics().Count() : 0;
        const std::array<double, 4> e = InsertDwgBlock(drawing, name, x, y, std::fabs(R - L), std::fabs(T - B), insert,
                                                       mirror, withoutFeet, 1, stretch, signY, false, library,
                                                       !fromStart);
        if (insert && drawing && drawing->graphics().Count() > before) {
            const qv::cad::GraphicPtr g = drawing->graphics().Item(drawing->graphics().Count() - 1);
            g->properties().Set(QStringLiteral("IDSECTION"), QVariant::fromValue<int>(pos));
            g->properties().Set(QStringLiteral("LAYOUTVIEW"), QVariant::fromValue<int>(view));
        }
        return e;
    };
    // 11.
    const double top = T + m_dExtraSopraDwg;
    const std::array<double, 4> e1 = place(side, L, top, m_bRovesciata != 0, noBase, 1.0, 1, stretchOf(side));
    // 12. The Korvin's second side block, under the first (upright units: beside it).
    double vShift = 0.0, hShift = 0.0;
    if (u.serie == 10) {
        QString second;
        GetDwgBlockName(second, 1);
        if (upright)
            second += QLatin1Char('V');
        bool mirror = m_bRovesciata != 0;
        // The second row stands under the whole first one: on a unit with an
        // upper level, under both levels, each section as far down as the
        // first row is high, so that the upper sections' blocks come under
        // the lower ones' and not over them.
        vShift = -heightOf(e1) - otherLevel - m_dExtraSottoDwg;
        if (m_nTipo == 6) {
            vShift = -(u.unitHeight / 10.0) - m_dExtraSottoDwg;
            mirror = true;
        }
        if (u.templateKind == 1) {
            vShift = 0.0;
            hShift = u.unitLength / 10.0 + m_dExtraSottoDwg;
        }
        place(second, L + hShift, top + vShift, mirror, noBase, 1.0, 2, stretchOf(second));
    }
    if (double *bounds = layout->DrawnBounds()) {
        bounds[1] = widthOf(e1);
        bounds[2] = std::fabs(T - B);
        bounds[3] = std::min(bounds[3], top + vShift);
        bounds[0] = std::min(bounds[0], L + hShift - (fromStart ? 0.0 : widthOf(e1)));
    }
    // 13.
    double W = afterSplit ? heightOf(e1) : widthOf(e1);
    m_adQuoteDwg[1] = L + W;
    m_adQuoteDwg[3] = heightOf(e1) + m_adQuoteDwg[2];
    m_rcDwg.right = fromStart ? L + widthOf(e1) : L;
    m_rcDwg.left = m_rcDwg.right - widthOf(e1);
    m_rcDwg.bottom = top;
    m_rcDwg.top = top + heightOf(e1);
    // 14.
    W += DrawDwgDamper(1, insert ? 1 : 0);
    m_adQuoteDwg[1] = L + W;
    // 15.
    if (!insert)
        return W;  // its blocks' length: the next one starts where they end

    // 16.
    QString plan;
    GetDwgBlockName(plan, 2);
    if (noViewBlock(plan))
        return 0.0;
    B = unit->GetBaseAt(pos);
    R = L + W;
    // 17.
    if (splitSet && !u.split && pos - 1 >= u.posSplit) {
        if (u.serie == 10 && u.templateKind == 1) {
            QString front;
            GetDwgBlockName(front, 3);
            if (noViewBlock(front))
                return 0.0;
            const double x = L - u.unitLength / 10.0 - m_dExtraSottoDwg - GetDwgOffset(3);
            const std::array<double, 4> ef = place(front, x, top, m_nMano == 0, false, 1.0, 3, 1.0);
            m_rcDwgVista = {x - widthOf(ef), top + heightOf(ef), x, top};
            DrawDwgDamper(3, 1);
        }
    } else if (u.stacked && pos <= u.posRipresa) {
    } else if (u.split && pos - 1 > u.posSplit) {
        m_adQuoteDwg[7] = heightOf(e1) + T - m_dExtraSottoDwg;
        if (heightOf(e1) != 34.0 && !m_bMantieniPianta)
            m_adQuoteDwg[7] -= heightOf(e1) - 34.0;
    } else if (!m_bSopra && u.serie == 10 && u.templateKind != 1) {
        // Under the second side row: as far again below it as the first row
        // is high (both levels of a unit with an upper level).
        const double k = m_nTipo == 6 ? 3.0 * u.unitHeight / 10.0 + m_dExtraSottoDwg
                                      : 3.0 * heightOf(e1) + 2.0 * otherLevel + m_dExtraSottoDwg;
        const double y = top - k + GetDwgOffset(2);
        const std::array<double, 4> ep = place(plan, L, y, false, false, m_nMano == 1 ? 1.0 : -1.0, 3, stretchOf(plan));
        m_rcDwgVista = {L - widthOf(ep), y + heightOf(ep), L, y};
        m_adQuoteDwg[5] = L + widthOf(ep);
        m_adQuoteDwg[7] = T - k;
        const double h = heightOf(ep);
        if (h != 34.0 && GetOfferDamperMode() == 0 && !m_bMantieniPianta)
            m_adQuoteDwg[7] -= h - 34.0;
        DrawDwgDamper(2, 1);
    }
    // 18.
    if (u.split && !u.split2 && pos > u.posSplit + 2) {
        T += m_dExtraSopraDwg;
        startPiece(L, R, B, T);
        endPiece(L, R, B, T);
    }
    // 19.
    return std::fabs(m_adQuoteDwg[1] - m_adQuoteDwg[0]);
}

// ---- the framed outline of a part ---------------------------------------------

void CBaseSect::ExtendByPartValue(const QString &code, qint16 index, infoOggettiCad &record)
{
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    for (int i = 0; i < m_aLamiere.size(); ++i) {
        const CQuotaLamiera &part = m_aLamiere.at(i);
        if (part.nome != code)
            continue;
        if (!part.testo28.trimmed().isEmpty()) {
            const qint16 previous = m_nLamieraCorrente;
            m_nLamieraCorrente = qint16(i);
            const double holds = ex ? ex->EvaluateFormula(part.testo28, this) : EvalFormula(part.testo28);
            m_nLamieraCorrente = previous;
            if (holds == 0.0)
                continue;
        }
        const double value = part.Valore(index);
        int angle = (index == 6 || index == 8 || index == 19) ? 90 : 0;
        if ((code == QLatin1String("TAMPHORZB") || code == QLatin1String("TAMPVERTC")) && (index == 1 || index == 9))
            angle = 180;
        switch (angle) {
        case 0: record.y2 += value; break;
        case 90: record.x2 += value; break;
        case 180: record.y2 -= value; break;
        default: record.x2 -= value; break;
        }
        return;
    }
}

void CBaseSect::AddCadFrame(double x, double y, int identifier, bool sideView, CArrayCad &list,
                            const QString &code)
{
    infoOggettiCad o;
    o.tipo = 1;
    o.vista = qint16(sideView ? 1 : 4);
    o.identificativo = identifier;
    o.posSezione = qint16(m_nPosizione);
    const auto from = [&](double x0, double y0) {
        o.x1 = o.x2 = x0;
        o.y1 = o.y2 = y0;
    };
    const auto chain = [&](qint16 index) {
        ExtendByPartValue(code, index, o);
        list.AddOggetto(o);
        from(o.x2, o.y2);
    };
    from(x - 50.0, y);
    chain(1);
    chain(6);
    chain(7);
    from(x - 50.0, y);
    chain(8);
    chain(9);
    chain(19);
}

// ---- small drawing helpers ------------------------------------------------------

QString CBaseSect::GetCfgNameCar()
{
    const QList<CQuotaLamiera> *rows = s_configurationRows ? s_configurationRows(this) : nullptr;
    if (rows)
        for (const CQuotaLamiera &row : *rows) {
            bool ok = false;
            if (row.prezzataCodice && QStringView(row.formulaMateriale).trimmed().toInt(&ok) == m_nTipo && ok)
                return row.nome + QStringLiteral("_CAR");
        }
    return QString();
}

double CBaseSect::GetDiametroScarico()
{
    const double option = GetOptionValue(QStringLiteral("DIAMETROSCARICO"));
    return option == -1 ? 33.0 : option;
}
