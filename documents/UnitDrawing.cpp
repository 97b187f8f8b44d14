#include "documents/UnitDrawing.h"

#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include "core/AppHelpers.h"
#include "core/Picture.h"
#include "offer/CasingRecords.h"
#include "offer/SectionRoles.h"
#include "sections/fans/VentMandata.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/framework/SectRowElements.h"
#include "platform/Paths.h"
#include "production/ProduzioneDwgBase.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

bool CUnitDrawing::s_bShowNumbers = false;

namespace {

// Sets the drawing switches of the section pictures for one drawing and puts
// them back afterwards.
class PictureModes {
public:
    explicit PictureModes(bool fitWidth)
        : m_keep(CBaseSect::s_bMantieniProporzioni), m_scale(CBaseSect::s_bDisegnoInScala)
    {
        CBaseSect::s_bMantieniProporzioni = true;
        CBaseSect::s_bDisegnoInScala = fitWidth;
    }
    ~PictureModes()
    {
        CBaseSect::s_bMantieniProporzioni = m_keep;
        CBaseSect::s_bDisegnoInScala = m_scale;
    }

private:
    bool m_keep;
    bool m_scale;
};

CBaseSect::PictureUnit pictureUnitOf(COffer &unit)
{
    CBaseSect::PictureUnit info;
    info.serie = unit.SERIEMAC;
    info.posRipresa = unit.PosRipresa;
    info.levelSplitPos = unit.GetLevelSplitPos();
    info.fianco = unit.FIANCO != 0;
    info.stacked = unit.m_bLivelloSuperiore;
    info.ripresaSeparate = unit.IsRipresaSeparate();
    info.baseFrame = unit.Basamento != 0;
    info.showNumbers = CUnitDrawing::s_bShowNumbers;
    info.priced = unit.HasPrice();
    info.loading = unit.m_bSilenzioso;
    info.sections = unit.Sezioni();
    info.templateKind = unit.TIPOMACTEMPLATE;
    // A unit divided at its split position stands its sections after the
    // split upright, one above the other, over the section at the split
    // (the compact series draws its own upright blocks).
    if (unit.m_posSplit >= 0 && unit.m_posSplit < unit.GetNumSezioni() - 1 && unit.SERIEMAC != 9
        && !unit.Verticale)
        info.verticalPos = unit.m_posSplit;
    info.verticalFlag = unit.m_bSplit;
    // Dimension lines.
    info.dimensionMarks = &unit.m_quote;
    info.junctions = &unit.m_giunzioni;
    // The lengths of the two levels, measured once for the drawing.
    info.upperLength = info.lowerLength = 0.0;
    for (CBaseSect *s : std::as_const(info.sections))
        if (s)
            (s->m_bSopra ? info.upperLength : info.lowerLength) += std::max(0, s->GetLunghezza());
    // The upper level holds the return branch when the unit has one: its
    // height over the supply's; otherwise both levels have the unit's section.
    if (unit.PosRipresa >= 0 && unit.AltezzaRip > 0 && unit.Altezza > 0)
        info.upperHeightRatio = std::clamp(double(unit.AltezzaRip) / unit.Altezza, 0.3, 1.5);
    info.profileOffset = unit.GetProfileOffset();
    info.leftArrow = &unit.m_bmpFreccia;
    info.rightArrow = &unit.m_bmpFrecciaDx;
    const COffer *owner = &unit;
    info.moduleOf = [owner](const CBaseSect *section, double &length, double &first, double &second) {
        for (const infoPannelliSezione &m : owner->m_moduli) {
            if (m.sezioni.contains(const_cast<CBaseSect *>(section))) {
                length = m.lunghezza;
                first = m.offsetProfilo;
                second = m.valore31;
                return true;
            }
        }
        return false;
    };
    return info;
}

// The junction records take the picture boxes of the drawing just made (the
// dimension lines measure from them).
void refreshJunctionBoxes(COffer &unit)
{
    const int n = unit.GetNumSezioni();
    for (cip &record : unit.m_giunzioni) {
        const auto *j = record.id >= 0 && record.id < n
                            ? dynamic_cast<const qv::JunctionOpenings *>(unit.GetSezione(record.id))
                            : nullptr;
        if (!j)
            continue;
        for (int k = 0; k < 4; ++k)
            record.v[k] = j->Opening(k);
        if (record.id == n - 1)
            record.v[2] = record.v[0] + ((record.v[2] - record.v[0]) / 3) * 2;
    }
}

int drawSection(CBaseSect *s, const CBaseSect::PictureUnit &info, QPainter *dc, int anchor, int top, int right,
                int bottom, bool draw)
{
    s->m_pPictureUnit = &info;
    const int w = s->DrawPicture(dc, anchor, top, right, bottom, draw);
    s->m_pPictureUnit = nullptr;
    return w;
}

// The upper-level sections after the junction of their level stand over the
// lower row, beside the exchanger's upper part (past the upper-level sections
// before the junction that stand there), one after the other in their order,
// each beside the one before it: never over the exchanger's picture nor
// beyond the unit's ends. The lower row lies on the side of the lower
// sections after the junction, or, without those, on the side of the ones
// before it. Leftwards the row starts at the left of the upper-level
// sections before the junction; rightwards at the right of an exchanger that
// reaches up into the upper level, else at the junction section's left (it
// stands under the upper row then).
struct UpperRow {
    bool leftwards = true;
    int start = 0;
    struct Cad {
        bool leftwards = true;
        double start = 0.0;
    };
};

UpperRow upperRowAfterJunction(const QList<CBaseSect *> &sections, int junctionIndex, bool leftToRight, int sumBefore)
{
    bool lowerAfter = false;
    QRect lowerRow, beforeRow;
    for (int i = 0; i < sections.size(); ++i) {
        CBaseSect *s = sections.at(i);
        if (!s)
            continue;
        const QRect r = CUnitDrawing::DrawnExtent(*s);
        if (s->m_bSopra) {
            if (i <= junctionIndex && r.isValid())
                beforeRow = beforeRow.united(r);
            continue;
        }
        if (r.isValid())
            lowerRow = lowerRow.united(r);
        // A plenum without length takes no room in the row.
        if (i > junctionIndex && !(s->m_nTipo == 24 && s->GetLunghezza() <= 0))
            lowerAfter = true;
    }
    UpperRow row;
    // Rows drawn from right to left lay the sections after the junction to
    // its left; rows drawn left to right to its right.
    row.leftwards = lowerAfter != leftToRight;
    const CBaseSect *j = sections.at(junctionIndex);
    const QRect r = j->m_rcPicture.normalized();
    if (row.leftwards) {
        row.start = r.left() - sumBefore;
        if (beforeRow.isValid())
            row.start = std::min(row.start, beforeRow.left());
    } else if (j->m_dOffsetPicture > 0) {
        row.start = r.left() + r.width();
        if (beforeRow.isValid() && beforeRow.left() >= row.start)
            row.start = beforeRow.left() + beforeRow.width();
    } else {
        row.start = lowerRow.isValid() ? lowerRow.left() : r.left();
    }
    return row;
}

// The same row in the layout drawing (y up, drawing units), on the
// sections' CAD rectangles: where the upper sections after the junction
// start and which way they run, so that they stand over the lower row as
// the unit view shows them.
UpperRow::Cad cadUpperRowAfterJunction(const QList<CBaseSect *> &sections, int junctionIndex, bool leftToRight)
{
    bool lowerAfter = false, beforeSet = false, lowerSet = false;
    double beforeLeft = 0, beforeRight = 0, lowerLeft = 0, lowerTop = 0, upperFoot = 0;
    bool upperSet = false;
    for (int i = 0; i < sections.size(); ++i) {
        CBaseSect *s = sections.at(i);
        if (!s)
            continue;
        const CBaseSect::CadRect &r = s->m_rcDwg;
        const bool drawn = r.width() > 0;
        if (s->m_bSopra) {
            if (drawn) {
                upperFoot = upperSet ? std::min(upperFoot, r.bottom) : r.bottom;
                upperSet = true;
            }
            if (i <= junctionIndex && drawn) {
                beforeLeft = beforeSet ? std::min(beforeLeft, r.left) : r.left;
                beforeRight = beforeSet ? std::max(beforeRight, r.right) : r.right;
                beforeSet = true;
            }
            continue;
        }
        if (drawn && i != junctionIndex) {
            lowerLeft = lowerSet ? std::min(lowerLeft, r.left) : r.left;
            lowerTop = lowerSet ? std::max(lowerTop, r.top) : r.top;
            lowerSet = true;
        }
        if (i > junctionIndex && !(s->m_nTipo == 24 && s->GetLunghezza() <= 0))
            lowerAfter = true;
    }
    UpperRow::Cad row;
    row.leftwards = lowerAfter != leftToRight;
    const CBaseSect::CadRect &j = sections.at(junctionIndex)->m_rcDwg;
    // The junction reaches up into the upper level (an exchanger over both).
    const bool reachesUp = j.top > (lowerSet ? lowerTop : j.bottom) + 1e-6 || (upperSet && j.top > upperFoot + 1e-6);
    if (row.leftwards) {
        row.start = beforeSet && beforeRight <= j.left + 1e-6 ? std::min(j.left, beforeLeft) : j.left;
    } else if (reachesUp) {
        row.start = j.right;
        if (beforeSet && beforeLeft >= row.start - 1e-6)
            row.start = beforeRight;
    } else {
        row.start = lowerSet ? lowerLeft : j.left;
    }
    return row;
}

// The anchor that puts the section's picture (with the elements it lays
// beside it) with its right edge at `edge` (leftwards) or its left edge there.
int anchorForEdge(CBaseSect *s, const CBaseSect::PictureUnit &info, int top, int bottom, bool leftwards, int edge,
                  int &width)
{
    width = drawSection(s, info, nullptr, 0, top, 0, bottom, false);
    const QRect r = s->m_rcPicture.normalized();

    return leftwards ? edge - (r.left() + r.width()) : edge - r.left();
}

void drawStatus(COffer &unit, QPainter *dc, CBaseSect *s, const QRect &box)
{
    if (!dc || s->m_nTipo == 25)
        return;
    const QImage &image =
        s->IsCalcolata() ? unit.m_bmpSectOk : (s->IsModified() ? unit.m_bmpSectKoL : unit.m_bmpSectKo);
    if (!image.isNull())
        dc->drawImage(box, image);
}

// The status mark of an upper-level section of the series drawn left to
// right: calculated or not calculated only.
void drawUpperStatus(COffer &unit, QPainter *dc, CBaseSect *s, const QRect &box)
{
    if (!dc || s->m_nTipo == 25 || !s->m_bFlagPlenum)
        return;
    const QImage &image = s->IsCalcolata() ? unit.m_bmpSectOk : unit.m_bmpSectKo;
    if (!image.isNull())
        dc->drawImage(box, image);
}

} // namespace

QString CUnitDrawing::SeriesPicturePath(const COffer &unit)
{
    if (!unit.m_bSerieTemplate)
        return QString();
    QString name = unit.m_serieBmp.trimmed();
    if (name.isEmpty())
        return QString();
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".emf");
    // Metafile names are kept as SVG pictures under the same base name.
    if (name.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive) || name.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive))
        name = name.left(name.size() - 4) + QStringLiteral(".svg");
    // A plain file name only: a name reaching into another folder is refused.
    const QString folder =
        qv::folderSetting(QStringLiteral("TemplatePath"), QStringLiteral(".\\Archivi\\")) + QStringLiteral("Template/");
    return qv::fileInFolder(folder, name);
}

CBaseSect::PictureUnit CUnitDrawing::PictureUnitOf(COffer &unit) { return pictureUnitOf(unit); }

QRect CUnitDrawing::DrawnExtent(const CBaseSect &section)
{
    QRect extent = section.m_rcPicture.normalized();
    if (extent.width() <= 0 || extent.height() <= 0)
        extent = QRect();
    if (const auto *fan = dynamic_cast<const CVentMandata *>(&section))
        for (const CVentMandata::DrawnPiece &piece : fan->m_pezziDisegnati) {
            const QRect r = piece.rect.normalized();
            if (r.width() > 0 && r.height() > 0)
                extent = extent.united(r);
        }
    return extent;
}

int CUnitDrawing::DrawnRight(const COffer &unit, int fallback)
{
    int right = fallback;
    const auto reach = [&right](const QRect &rect) {
        const QRect r = rect.normalized();
        if (r.width() > 0 && r.height() > 0)
            right = std::max(right, r.left() + r.width());
    };
    for (const CBaseSect *s : unit.Sezioni())
        if (s) {
            reach(DrawnExtent(*s));
            // The dampers and row pieces an exchanger lays on its end walls.
            if (const auto *plate = dynamic_cast<const CRecupStaticoSect *>(s))
                for (const auto &piece : plate->m_pezziDisegnati)
                    reach(piece.rect);
            if (const auto *wheel = dynamic_cast<const CRecupRotativoSect *>(s))
                for (const auto &piece : wheel->m_pezziDisegnati)
                    reach(piece.rect);
        }
    return right;
}

UnitDrawFigures CUnitDrawing::DrawUnit(COffer &unit, QPainter *dc, const QRect &band, const Options &options)
{
    PictureModes modes(options.fitWidth);
    const qv::PictureFileDrawing recording(options.pictureFile);
    // The master rows the pictures read are the same for the whole drawing.
    const qv::SectDbStampScope stamps;
    const qv::PictureFoldersScope folders;
    if (options.cadMode)
        return DrawUnitCad(unit, band, options);
    if (unit.SERIEMAC == 8)
        return DrawRowsLeftToRight(unit, dc, band, options);

    UnitDrawFigures fig;
    const QList<CBaseSect *> sections = unit.Sezioni();
    const int n = int(sections.size());
    unit.m_quote.clear(); // the dimension marks of this drawing
    if (n == 0)
        return fig;
    if (options.storeRects)
        fig.screenRects = QList<QRect>(n);

    const int xStart = band.left();
    int top = band.top();
    const int bottom = band.bottom() + 1;
    int x = xStart;
    int returnCursor = xStart;
    int supplyCursor = xStart;
    int sumBefore = 0; // upper-level widths at or before the junction
    int sumAfter = 0;  // after it
    fig.leftmost = xStart;
    // An upright unit, and any unit drawn into a picture file, keeps 12
    // pixels free above its band.
    if (unit.Verticale || options.pictureFile)
        top += 12;
    const int middle = top + (bottom - top) / 2;

    unit.FindSplitPosition();
    const CBaseSect::PictureUnit info = pictureUnitOf(unit);
    const int pr = unit.PosRipresa;
    // Sections after the split position stand on the section below them,
    // between the saved x and the supply cursor, under the stack line.
    const int split = info.verticalPos;
    int savedX = xStart;
    int stackLine = top;
    const int splitLevel = unit.GetLevelSplitPos();
    const int junctionIndex = unit.GetLevelSplitPosLower();
    CBaseSect *junction = junctionIndex >= 0 && junctionIndex < n ? sections.at(junctionIndex) : nullptr;
    const bool draw = !options.measureOnly;
    QPainter *painter = draw ? dc : nullptr;

    // An upright unit: the return branch runs in the upper half from its
    // first section at x start towards the junction section, which stands
    // over the whole band at the end of it; the supply branch leaves the
    // junction section the other way, in the lower half, so that both air
    // streams pass the junction section at the same end of the unit. The
    // supply sections are measured first: each ends its picture at its
    // anchor.
    const bool upright = unit.Verticale && pr >= 0 && pr < n;
    QList<int> supplyWidth(n, 0);
    if (upright)
        for (int i = pr + 1; i < n; ++i)
            if (!sections.at(i)->m_bSopra)
                supplyWidth[i] = drawSection(sections.at(i), info, nullptr, xStart, middle, 0, bottom, false);

    QList<bool> drawnHere(n, false);
    for (int i = 0; i < n; ++i) {
        CBaseSect *s = sections.at(i);
        int anchor = x;
        int bandTop = top;
        int bandBottom = bottom;
        int second = 0;
        const bool stackedUp = split >= 0 && i > split;
        if (stackedUp) {
            anchor = savedX;
            second = supplyCursor;
            bandTop = 0;
            bandBottom = stackLine;
        }
        if (unit.Verticale && pr >= 0) {
            if (i < pr) {
                anchor = returnCursor;
                bandBottom = middle;
            } else if (i > pr) {
                anchor = supplyCursor + supplyWidth[i];
                bandTop = middle;
            }
        }
        bool drawIt = true;
        if (s->m_bSopra) {
            if (junction)
                anchor = i <= junctionIndex ? junction->m_rcPicture.left() - sumBefore
                                            : junction->m_rcPicture.right() + 1 + sumAfter;
            // Those after the junction are only measured here: their row is
            // laid once the lower row and the sections before the junction
            // stand where they are drawn.
            drawIt = i > splitLevel && !junction;
        }
        int w = drawSection(s, info, painter, anchor, bandTop, second, bandBottom, drawIt);
        if (w > 15 && unit.SERIEMAC == 9 && unit.m_posSplit < 0)
            w -= 20;
        drawnHere[i] = drawIt;

        const QRect rc = s->m_rcPicture;
        fig.maxSectionHeight = std::max(fig.maxSectionHeight, rc.height());
        if (i == 0)
            fig.markers[0] = rc.left();
        if (i == pr)
            fig.markers[1] = rc.right() + 1;
        if (pr >= 0 && i == pr + 1)
            fig.markers[2] = rc.right() + 1;
        if (i == n - 1)
            fig.markers[3] = rc.left();
        if (options.storeRects)
            fig.screenRects[i] = QRect(QPoint(anchor - w, bandTop), QPoint(anchor - 1, bandBottom - 1));
        if (w > 0)
            fig.leftmost = std::min(fig.leftmost, rc.left());

        if (s->m_bSopra) {
            if (i <= splitLevel)
                sumBefore += w;
            else
                sumAfter += w;
        } else if (unit.Verticale && pr >= 0) {
            if (i > pr) {
                supplyCursor += w;
            } else {
                returnCursor -= w;
                x = returnCursor;
                // The supply branch starts at the junction section's right.
                if (i == pr)
                    supplyCursor = anchor;
            }
        } else if (stackedUp) {
            if (rc.height() > 0)
                stackLine = rc.top();
        } else {
            x -= w;
            returnCursor -= w;
            if (i == split) {
                savedX = anchor;
                supplyCursor = x;
                stackLine = rc.top();
            }
        }

        // Status marks of the sections drawn in this pass, centred on the
        // picture they belong to: under the band for the lower row of a unit
        // with an upper level and for the supply branch of an upright unit
        // (the rows above take the room over the band), over it otherwise.
        // The sections standing on the split position get none; those up to
        // it are marked under the band.
        if (options.statusPictures && draw && drawIt && w > 0 && !stackedUp) {
            const int d = int(s->m_dOffsetPicture);
            const int cx = rc.left() + rc.width() / 2;
            const bool below = (unit.Verticale && pr >= 0 && i > pr) || (unit.m_bLivelloSuperiore && !s->m_bSopra);
            if (split >= 0)
                drawStatus(unit, dc, s, QRect(cx - 10, bandBottom + 3, 12, 13));
            else if (below)
                drawStatus(unit, dc, s, QRect(cx - 6, bandBottom + 3, 12, 13));
            else
                drawStatus(unit, dc, s, QRect(cx - 6, (s->m_bSopra ? rc.top() : bandTop) - 16 - d, 12, 13));
        }
    }

    // Upper-level sections at or before the junction, in a row over it.
    if (sumBefore > 0) {
        const int base = (pr >= 0 && junction) ? junction->m_rcPicture.left() : fig.leftmost;
        int offset = 0;
        for (int i = 0; i <= splitLevel && i < n; ++i) {
            CBaseSect *s = sections.at(i);
            if (!s->m_bSopra)
                continue;
            const int own = std::abs(s->m_rcPicture.width());
            const int anchor = pr >= 0 ? base - sumBefore + offset + own : base + offset + own;
            const int w = drawSection(s, info, painter, anchor, top, 0, bottom, true);
            if (w > 0)
                fig.leftmost = std::min(fig.leftmost, s->m_rcPicture.left());
            if (options.statusPictures && draw && i < splitLevel) {
                const QRect rc = s->m_rcPicture;
                const int d = int(s->m_dOffsetPicture);
                drawStatus(unit, dc, s, QRect(rc.left() + w / 2 - 6, rc.top() - 16 - d, 12, 13));
            }
            offset += w;
        }
    }

    // Upper-level sections after the junction, in a row over the lower row.
    if (junction) {
        const UpperRow row = upperRowAfterJunction(sections, junctionIndex, false, sumBefore);
        int offset = 0;
        for (int i = junctionIndex + 1; i < n; ++i) {
            CBaseSect *s = sections.at(i);
            if (!s->m_bSopra || i <= splitLevel)
                continue;
            int measured = 0;
            const int anchor = anchorForEdge(s, info, top, bottom, row.leftwards,
                                             row.leftwards ? row.start - offset : row.start + offset, measured);
            const int w = drawSection(s, info, painter, anchor, top, 0, bottom, true);
            const QRect rc = s->m_rcPicture;
            if (options.storeRects)
                fig.screenRects[i] = QRect(QPoint(anchor - w, top), QPoint(anchor - 1, bottom - 1));
            if (w > 0)
                fig.leftmost = std::min(fig.leftmost, rc.left());
            if (options.statusPictures && draw && w > 0) {
                const int d = int(s->m_dOffsetPicture);
                drawStatus(unit, dc, s, QRect(rc.left() + rc.width() / 2 - 6, rc.top() - 16 - d, 12, 13));
            }
            offset += w;
        }
    }

    refreshJunctionBoxes(unit);
    if (split >= 0) {
        // The drawn length is the lower row's; the height reaches the top of
        // the stack.
        fig.width = xStart - x;
        fig.height = bottom - stackLine;
    } else {
        fig.width = (unit.Verticale ? std::max(xStart, supplyCursor) : supplyCursor) - x;
        fig.height = bottom - top;
    }
    return fig;
}

UnitDrawFigures CUnitDrawing::DrawUnitCad(COffer &unit, const QRect &band, const Options &options)
{
    // The sections draw themselves into the production drawing (y up); the
    // layout is the unit view's, on their CAD rectangles. Series 8 lays its
    // rows left to right, as its unit view does.
    if (unit.SERIEMAC == 8)
        return DrawRowsLeftToRightCad(unit, band, options);
    UnitDrawFigures fig;
    const QList<CBaseSect *> sections = unit.Sezioni();
    const int n = int(sections.size());
    if (n == 0)
        return fig;
    if (options.storeRects)
        fig.screenRects = QList<QRect>(n);
    const double xStart = band.left();
    double top = band.top();
    const double bottom = band.top() + band.height();
    if (unit.Verticale)
        top += 12;
    double x = xStart, returnCursor = xStart, supplyCursor = xStart, savedX = xStart;
    double sumBefore = 0.0, sumAfter = 0.0;
    double leftmost = xStart;
    const double middle = top + (bottom - top) / 2;

    unit.FindSplitPosition();
    const int split = unit.m_posSplit;
    const bool hasSplit = split >= 0;
    double stackLine = hasSplit ? 27.0 : top;
    const int pr = unit.PosRipresa;
    const bool upright = unit.Verticale && pr >= 0 && pr < n;
    const int splitLevel = unit.GetLevelSplitPos();
    const int junctionIndex = unit.GetLevelSplitPosLower();
    CBaseSect *junction = junctionIndex >= 0 && junctionIndex < n ? sections.at(junctionIndex) : nullptr;
    const int drawFlag = options.measureOnly ? 0 : 1;
    // The sections' blocks go into the production drawing's graphics; the
    // start and end pieces they ask about read the unit as the unit view
    // does.
    qv::cad::Graphics *graphics = CProduzioneDwgBase::engine().graphics;
    const CBaseSect::PictureUnit info = pictureUnitOf(unit);
    const auto drawDwg = [graphics, &info](CBaseSect *s, double anchor, double second, double bandBottom,
                                           double bandTop, int draw) {
        s->m_pPictureUnit = &info;
        const double w = s->DrawDwg(graphics, anchor, second, bandBottom, bandTop, draw != 0);
        s->m_pPictureUnit = nullptr;
        return std::isfinite(w) ? w : 0.0;
    };
    QList<double> measured(n, 0.0);

    // An upright unit: the return branch is measured first, from the
    // junction section down to the first section.
    if (upright) {
        for (int i = pr; i >= 0; --i) {
            CBaseSect *s = sections.at(i);
            const double w = i == pr ? drawDwg(s, returnCursor, 0.0, bottom, top, 0)
                                     : drawDwg(s, returnCursor, 0.0, middle, top, 0);
            returnCursor += w;
            if (i == pr)
                supplyCursor += w;
        }
    }

    for (int i = 0; i < n; ++i) {
        CBaseSect *s = sections.at(i);
        double anchor = x, second = 0.0, bandTop = top, bandBottom = bottom;
        const bool stackedUp = hasSplit && i > split && split < n - 1;
        if (upright) {
            if (i < pr) {
                anchor = 0.0;
                second = returnCursor;
                bandTop = 27.0;
                bandBottom = middle;
            } else if (i > pr) {
                anchor = supplyCursor;
                second = returnCursor;
                bandTop = 0.0;
                bandBottom = middle;
            }
        } else if (stackedUp) {
            anchor = savedX;
            second = supplyCursor;
            bandTop = 0.0;
            bandBottom = stackLine;
        }
        int draw = options.measureOnly ? 0 : 1;
        if (s->m_bSopra) {
            if (junction)
                anchor = i <= junctionIndex ? junction->m_rcDwg.left - sumBefore : junction->m_rcDwg.right + sumAfter;
            // Those after the junction are only measured here: their row is
            // laid once the lower row and the sections before the junction
            // stand where they are drawn.
            if (i <= splitLevel || (junction && i > junctionIndex))
                draw = 0;
        }
        // The section's blocks are as long as the section: the next one
        // starts where this one ends.
        const double w = drawDwg(s, anchor, second, bandBottom, bandTop, draw);
        measured[i] = w;

        const CBaseSect::CadRect &rc = s->m_rcDwg;
        fig.maxSectionHeight = std::max(fig.maxSectionHeight, int(std::lround(rc.height())));
        if (i == 0)
            fig.markers[0] = int(std::lround(rc.left));
        if (i == pr)
            fig.markers[1] = int(std::lround(rc.right));
        if (pr >= 0 && i == pr + 1)
            fig.markers[2] = int(std::lround(rc.right));
        if (i == n - 1)
            fig.markers[3] = int(std::lround(rc.left));
        if (options.storeRects)
            fig.screenRects[i] = QRectF(QPointF(anchor, bandTop), QPointF(anchor + w, bandBottom)).toRect();
        leftmost = std::min(leftmost, rc.left);

        if (s->m_bSopra) {
            (i <= splitLevel ? sumBefore : sumAfter) += w;
        } else if (upright) {
            if (i > pr)
                supplyCursor += w;
            else
                returnCursor -= w;
        } else if (stackedUp) {
            if (rc.height() > 0)
                stackLine = unit.SERIEMAC == 9 ? rc.top - 26.5 : rc.top;
        } else {
            x -= w;
            returnCursor -= w;
            if (hasSplit && i == split) {
                savedX = anchor;
                supplyCursor = x;
                stackLine = rc.top;
            }
        }
    }

    // Upper-level sections at or before the junction, in a row over it.
    if (sumBefore > 0) {
        const double base = (pr >= 0 && splitLevel >= 0 && splitLevel < n) ? sections.at(splitLevel)->m_rcDwg.left
                                                                             : leftmost;
        double offset = 0.0;
        for (int i = 0; i <= splitLevel && i < n; ++i) {
            CBaseSect *s = sections.at(i);
            if (!s->m_bSopra)
                continue;
            const double own = s->m_rcDwg.width();
            const double anchor = pr >= 0 ? base - sumBefore + offset + own : base + offset;
            const double w = drawDwg(s, anchor, 0.0, bottom, top, drawFlag);
            leftmost = std::min(leftmost, s->m_rcDwg.left);
            offset += w;
        }
    }

    // Upper-level sections after the junction, in a row over the lower row
    // beside the junction (past the upper sections before it that stand
    // there), each beside the one before it, as the unit view lays them.
    double extentFrom = x, extentTo = supplyCursor;
    if (junction && !upright) {
        const UpperRow::Cad row = cadUpperRowAfterJunction(sections, junctionIndex, false);
        double offset = 0.0;
        for (int i = junctionIndex + 1; i < n; ++i) {
            CBaseSect *s = sections.at(i);
            if (!s->m_bSopra || i <= splitLevel)
                continue;
            // Its blocks start at the anchor and run rightwards.
            const double w = measured[i];
            drawDwg(s, row.leftwards ? row.start - offset - w : row.start + offset, 0.0, bottom, top, drawFlag);
            offset += w;
        }
        for (CBaseSect *s : sections)
            if (s && s->m_rcDwg.width() > 0) {
                leftmost = std::min(leftmost, s->m_rcDwg.left);
                extentFrom = std::min(extentFrom, s->m_rcDwg.left);
                extentTo = std::max(extentTo, s->m_rcDwg.right);
            }
    }

    fig.leftmost = int(std::lround(leftmost));
    if (hasSplit) {
        fig.width = int(std::lround(savedX));
        fig.height = int(std::lround(stackLine));
    } else {
        fig.width = int(std::lround(extentTo - extentFrom));
        fig.height = int(std::lround(bottom - top));
    }
    return fig;
}

UnitDrawFigures CUnitDrawing::DrawRowsLeftToRight(COffer &unit, QPainter *dc, const QRect &band,
                                                  const Options &options)
{
    // Series 8: each picture starts at its anchor and extends to the right.
    WriteLogLine(QStringLiteral("COFFER DRAW - INIZIO"));
    UnitDrawFigures fig;
    const QList<CBaseSect *> sections = unit.Sezioni();
    const int n = int(sections.size());
    unit.m_quote.clear();
    if (n == 0) {
        WriteLogLine(QStringLiteral("COFFER DRAW - RETURN FALSE"));
        return fig;
    }
    if (options.storeRects)
        fig.screenRects = QList<QRect>(n);
    const int xStart = band.left();
    fig.leftmost = xStart;
    const int top = band.top();
    // A unit of a template series whose series names a picture of its own is
    // shown by that picture, in its own size, in place of its sections. When
    // the installation lacks the picture the sections are drawn.
    const QString own = SeriesPicturePath(unit);
    if (!own.isEmpty() && QFileInfo::exists(own)) {
        CPicture picture;
        if (picture.LoadFile(own) && !picture.IsEmpty()) {
            const QSize size = picture.GetSize();
            if (!options.measureOnly && dc)
                picture.Render(*dc, QRectF(QPointF(xStart, top), QSizeF(size)));
            // No section stands anywhere in this drawing.
            for (CBaseSect *s : sections)
                if (s)
                    s->m_rcPicture = QRect();
            fig.width = size.width();
            fig.height = size.height();
            WriteLogLine(QStringLiteral("COFFER DRAW - FINE"));
            return fig;
        }
    }
    // Branches side by side stand on a white band 12 high along the band's
    // bottom: their pictures end above it, whole.
    const int bottom = band.bottom() + 1 - (unit.FIANCO ? 12 : 0);
    const int middle = top + (bottom - top) / 2;
    // Marks under the band stand below the white band of branches side by
    // side, which is painted last.
    const int markLine = band.bottom() + 1;
    QPainter *painter = options.measureOnly ? nullptr : dc;
    unit.FindSplitPosition();
    const CBaseSect::PictureUnit info = pictureUnitOf(unit);
    const int pr = unit.PosRipresa;
    const int split = unit.m_posSplit >= 0 && unit.m_posSplit < n - 1 && !unit.Verticale ? unit.m_posSplit : -1;
    const int splitLevel = unit.GetLevelSplitPos();
    const int junctionIndex = unit.GetLevelSplitPosLower();
    CBaseSect *junction = junctionIndex >= 0 && junctionIndex < n ? sections.at(junctionIndex) : nullptr;
    const bool separate = unit.IsRipresaSeparate();

    int x = xStart + 10;
    int upper = x; // upper-row cursor
    int lower = x; // lower-row cursor
    QRect junctionPlace;
    int stackLine = top;
    CBaseSect *setAside = nullptr; // the first section of type 1000, drawn over the whole band last

    // One section at its place; figures, screen rectangle and status mark.
    const auto place = [&](int i, int anchor, int bandTop, int right, int bandBottom, bool drawIt, bool stacked) {
        CBaseSect *s = sections.at(i);
        const int w = drawSection(s, info, drawIt ? painter : nullptr, anchor, bandTop, right, bandBottom, drawIt);
        const QRect rc = s->m_rcPicture;
        fig.maxSectionHeight = std::max(fig.maxSectionHeight, rc.height());
        if (i == 0)
            fig.markers[0] = rc.left();
        if (i == pr)
            fig.markers[1] = rc.right() + 1;
        if (pr >= 0 && i == pr + 1)
            fig.markers[2] = rc.right() + 1;
        if (i == n - 1)
            fig.markers[3] = rc.left() == 0 ? std::max(anchor, right) : rc.left();
        // A row element laid before the first picture reaches left of x start.
        if (w > 0 && rc.width() > 0)
            fig.leftmost = std::min(fig.leftmost, rc.left());
        if (options.storeRects)
            fig.screenRects[i] = QRect(anchor, bandTop, w, bandBottom - bandTop);
        // Status marks: a section standing on the split position by a small
        // mark at its right edge, half way up; the others by the unit's own
        // marker, under the band or over the picture as the layout asks.
        if (options.statusPictures && painter && drawIt && w > 0 && s->m_nTipo != 25 && s->m_bFlagPlenum) {
            if (stacked)
                drawStatus(unit, dc, s, QRect(rc.right() + 1 - 10, rc.top() + rc.height() / 2 - 5, 10, 10));
            else
                unit.DrawSezioneMarker(dc, rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1, s, i + 1, bandTop,
                                       markLine);
        }
        return w;
    };

    if (unit.Verticale && pr >= 0 && pr < n) {
        // The junction section over the whole band, the supply branch after it
        // in the lower half; the return branch runs in the upper half from the
        // junction's right edge, its last section first.
        for (int i = pr; i < n; ++i) {
            const bool atJunction = i == pr;
            const int anchor = atJunction ? upper : lower;
            const int w = place(i, anchor, atJunction ? top : middle, 0, bottom, true, false);
            x += w;
            lower += w;
            if (atJunction) {
                upper = x + 10;
                junctionPlace = QRect(anchor, top, w, bottom - top);
            }
        }
        for (int i = pr - 1; i >= 0; --i)
            upper += place(i, upper - 10, top, 0, middle, true, false);
        x = std::max({x, upper, lower});
    } else {
        // Two passes when sections stand on the upper level: the first only
        // measures them.
        const int passes = unit.m_bLivelloSuperiore ? 2 : 1;
        int storedBefore = 0, storedAfter = 0;
        int sumBefore = 0, sumAfter = 0;
        for (int pass = 0; pass < passes; ++pass) {
            const bool measuring = passes == 2 && pass == 0;
            x = upper = lower = xStart + 10;
            stackLine = top;
            sumBefore = sumAfter = 0;
            setAside = nullptr;
            fig.maxSectionHeight = 0;
            std::fill(std::begin(fig.markers), std::end(fig.markers), 0);
            for (int i = 0; i < n; ++i) {
                CBaseSect *s = sections.at(i);
                if (s->m_nTipo == 1000) {
                    if (!setAside)
                        setAside = s;
                    continue;
                }
                int anchor = x;
                int bandTop = top;
                int bandBottom = bottom;
                int right = 0;
                // Both branches stand on the band's bottom, each as high as its
                // own height against the higher one.
                if (pr >= 0 && unit.IDMacchina != -1 && unit.IDAhuRip != -1) {
                    const int H = std::max<int>(unit.AltezzaRip, unit.Altezza);
                    const bool returnBranch = unit.m_bLivelloSuperiore ? s->m_bSopra != 0 : i < pr;
                    const int m = returnBranch ? unit.AltezzaRip : unit.Altezza;
                    if (H > 0)
                        bandTop = top + (H - m) * (bottom - top) / H;
                }
                const bool stackedUp = split >= 0 && i > split;
                if (stackedUp) {
                    anchor = lower - 100;
                    bandTop = 0;
                    right = lower;
                    bandBottom = stackLine;
                }
                bool drawIt = !measuring;
                if (s->m_bSopra) {
                    if (separate) {
                        anchor = xStart + sumBefore + sumAfter + 10;
                    } else if (junction && i > junctionIndex) {
                        const UpperRow row = upperRowAfterJunction(sections, junctionIndex, true, sumBefore);
                        int measured = 0;
                        anchor = anchorForEdge(s, info, bandTop, bandBottom, row.leftwards,
                                               row.leftwards ? row.start - sumAfter : row.start + sumAfter, measured);
                    } else if (junction) {
                        anchor = junction->m_rcPicture.left() - sumBefore;
                    }
                    if (i <= splitLevel && !separate)
                        drawIt = false;
                }
                const int w = place(i, anchor, bandTop, right, bandBottom, drawIt, stackedUp);
                if (s->m_bSopra) {
                    if (i <= splitLevel)
                        sumBefore += w;
                    else
                        sumAfter += w;
                } else if (stackedUp) {
                    // The stack rises by each section standing on it.
                    if (s->m_rcPicture.height() > 0)
                        stackLine = s->m_rcPicture.top();
                } else {
                    x += w;
                    upper += w;
                    if (i < pr)
                        lower += w;
                    if (i == pr)
                        junctionPlace = QRect(anchor, bandTop, w, bandBottom - bandTop);
                    if (i == split) {
                        // The stack stands on the section at the split.
                        lower = upper;
                        if (s->m_rcPicture.height() > 0)
                            stackLine = std::min(stackLine, s->m_rcPicture.top());
                    }
                }
            }
            if (measuring) {
                storedBefore = sumBefore;
                storedAfter = sumAfter;
            }
        }

        // The upper-level sections up to the junction of their level, in a row
        // that ends at the junction (starts at x start without a return branch).
        if (unit.m_bLivelloSuperiore && splitLevel >= 0) {
            int base = xStart;
            if (pr >= 0) {
                if (separate)
                    base = junctionPlace.left() + junctionPlace.width();
                else if (splitLevel < n)
                    base = sections.at(splitLevel)->m_rcPicture.left();
            }
            int offset = 0;
            for (int i = 0; i <= splitLevel && i < n; ++i) {
                CBaseSect *s = sections.at(i);
                if (!s->m_bSopra)
                    continue;
                const int own = std::abs(s->m_rcPicture.width());
                const int anchor = base + offset + own - (pr >= 0 ? sumBefore : 0);
                const int w = drawSection(s, info, painter, anchor, top, 0, bottom, true);
                if (options.statusPictures && painter && i < splitLevel && w > 0) {
                    const QRect rc = s->m_rcPicture;
                    const int d = int(s->m_dOffsetPicture);
                    drawUpperStatus(unit, dc, s, QRect(rc.left() + w / 2 - 6, rc.top() - 16 - d, 12, 13));
                }
                offset += w;
            }
        }

        x = std::max(upper, lower);
        if (unit.m_bLivelloSuperiore) {
            // The rows' own extents; the drawing is never shorter than its lower row.
            const int rows = xStart + 10 + std::max(storedAfter, sumAfter) + std::max(storedBefore, sumBefore)
                             + junctionPlace.width();
            x = std::max(x, rows);
        }
    }

    if (setAside)
        drawSection(setAside, info, painter, 0, top, band.right() + 1, bottom, true);
    if (unit.FIANCO && painter)
        painter->fillRect(QRect(0, bottom, x, 12), Qt::white);
    unit.UpdateIspezioniGiunzioni();
    WriteLogLine(QStringLiteral("COFFER DRAW - FINE"));
    fig.width = x;
    fig.height = split >= 0 ? bottom - stackLine : bottom - top;
    return fig;
}

UnitDrawFigures CUnitDrawing::DrawRowsLeftToRightCad(COffer &unit, const QRect &band, const Options &options)
{
    // Series 8 in the production drawing (y up, drawing units). A section of
    // the two-row drawing takes its start from the right edge of the place
    // it is handed (its blocks' width before it), so each place ends where
    // the section's blocks end: the start of the place plus the width the
    // section measures there. The rows start at x start itself, where the
    // position chain starts (the unit view's 10-pixel margin is the
    // screen's).
    UnitDrawFigures fig;
    const QList<CBaseSect *> sections = unit.Sezioni();
    const int n = int(sections.size());
    if (n == 0)
        return fig;
    if (options.storeRects)
        fig.screenRects = QList<QRect>(n);
    const double xStart = band.left();
    const double top = band.top();
    const double bottom = band.top() + band.height();
    // The return branch of an upright unit stands over the supply branch.
    constexpr double kUpperBand = 27.0;
    unit.FindSplitPosition();
    const int pr = unit.PosRipresa;
    const int split = unit.m_posSplit >= 0 && unit.m_posSplit < n - 1 && !unit.Verticale ? unit.m_posSplit : -1;
    const int splitLevel = unit.GetLevelSplitPos();
    const int junctionIndex = unit.GetLevelSplitPosLower();
    CBaseSect *junction = junctionIndex >= 0 && junctionIndex < n ? sections.at(junctionIndex) : nullptr;
    const bool separate = unit.IsRipresaSeparate();
    const bool measureOnly = options.measureOnly;
    qv::cad::Graphics *graphics = CProduzioneDwgBase::engine().graphics;
    const CBaseSect::PictureUnit info = pictureUnitOf(unit);
    // The section at a place that starts at `start`: measured first, then
    // handed the place's right edge. Answers its width (0 when it draws
    // nothing).
    const auto drawAt = [&](CBaseSect *s, double start, double bandBottom, double bandTop, bool drawIt) {
        s->m_pPictureUnit = &info;
        s->DrawDwg(graphics, start, start, bandBottom, bandTop, false);
        const double own = s->m_rcDwg.width();
        double w = s->DrawDwg(graphics, start + own, start + own, bandBottom, bandTop, drawIt && !measureOnly);
        s->m_pPictureUnit = nullptr;
        if (!std::isfinite(w))
            w = 0.0;
        return w;
    };
    // The section's place ending at `right` (a section stacked over the split
    // section ends where that one ends).
    const auto drawEndingAt = [&](CBaseSect *s, double right, double bandBottom, double bandTop, bool drawIt) {
        s->m_pPictureUnit = &info;
        const double w = s->DrawDwg(graphics, right, right, bandBottom, bandTop, drawIt && !measureOnly);
        s->m_pPictureUnit = nullptr;
        return std::isfinite(w) ? w : 0.0;
    };
    const auto figures = [&](int i, double anchor, double bandTop, double bandBottom, double w) {
        const CBaseSect::CadRect &rc = sections.at(i)->m_rcDwg;
        fig.maxSectionHeight = std::max(fig.maxSectionHeight, int(std::lround(rc.height())));
        if (i == 0)
            fig.markers[0] = int(std::lround(rc.left));
        if (i == pr)
            fig.markers[1] = int(std::lround(rc.right));
        if (pr >= 0 && i == pr + 1)
            fig.markers[2] = int(std::lround(rc.right));
        if (i == n - 1)
            fig.markers[3] = int(std::lround(rc.left));
        if (w > 0 && rc.width() > 0)
            fig.leftmost = std::min(fig.leftmost, int(std::lround(rc.left)));
        if (options.storeRects)
            fig.screenRects[i] = QRectF(QPointF(anchor, bandTop), QPointF(anchor + w, bandBottom)).toRect();
    };
    fig.leftmost = int(std::lround(xStart));

    double x = xStart, upper = xStart, lower = xStart;
    double junctionWidth = 0.0;
    double stackLine = top;
    CBaseSect *setAside = nullptr;
    QList<double> measuredCad(n, 0.0);
    if (unit.Verticale && pr >= 0 && pr < n) {
        // The junction section, the supply branch after it on the lower row;
        // the return branch over them from the junction's right edge, its
        // last section first.
        for (int i = pr; i < n; ++i) {
            const double w = drawAt(sections.at(i), lower, bottom, top, true);
            figures(i, lower, top, bottom, w);
            x += w;
            lower += w;
            if (i == pr) {
                upper = x;
                junctionWidth = w;
            }
        }
        for (int i = pr - 1; i >= 0; --i) {
            const double w = drawAt(sections.at(i), upper, top + kUpperBand, top + kUpperBand, true);
            figures(i, upper, top + kUpperBand, top + kUpperBand, w);
            upper += w;
        }
        x = std::max({x, upper, lower});
    } else {
        // Two passes when sections stand on the upper level: the first only
        // measures them.
        const int passes = unit.m_bLivelloSuperiore ? 2 : 1;
        double storedBefore = 0.0, storedAfter = 0.0, sumBefore = 0.0, sumAfter = 0.0;
        for (int pass = 0; pass < passes; ++pass) {
            const bool measuring = passes == 2 && pass == 0;
            x = upper = lower = xStart;
            stackLine = top;
            sumBefore = sumAfter = 0.0;
            setAside = nullptr;
            junctionWidth = 0.0;
            fig.maxSectionHeight = 0;
            std::fill(std::begin(fig.markers), std::end(fig.markers), 0);
            for (int i = 0; i < n; ++i) {
                CBaseSect *s = sections.at(i);
                if (s->m_nTipo == 1000) {
                    if (!setAside)
                        setAside = s;
                    continue;
                }
                bool drawIt = !measuring;
                double w = 0.0, anchor = x;
                if (split >= 0 && i > split) {
                    // On the stack over the split section, ending where it ends.
                    w = drawEndingAt(s, lower, stackLine, stackLine, drawIt);
                    anchor = s->m_rcDwg.left;
                    figures(i, anchor, stackLine, stackLine, w);
                    if (s->m_rcDwg.height() > 0)
                        stackLine = s->m_rcDwg.top;
                    continue;
                }
                if (s->m_bSopra) {
                    if (separate)
                        anchor = xStart + sumBefore + sumAfter;
                    else if (junction && i > junctionIndex)
                        anchor = junction->m_rcDwg.right + sumAfter;
                    else if (junction)
                        anchor = junction->m_rcDwg.left - sumBefore;
                    // Those after the junction are laid in their row once
                    // the lower row stands (below).
                    if ((i <= splitLevel || (junction && i > junctionIndex)) && !separate)
                        drawIt = false;
                }
                w = drawAt(s, anchor, bottom, top, drawIt);
                if (s->m_bSopra)
                    measuredCad[i] = w;
                figures(i, anchor, top, bottom, w);
                if (s->m_bSopra) {
                    (i <= splitLevel ? sumBefore : sumAfter) += w;
                } else {
                    x += w;
                    upper += w;
                    if (i < pr)
                        lower += w;
                    if (i == pr)
                        junctionWidth = w;
                    if (i == split) {
                        lower = upper;
                        if (s->m_rcDwg.height() > 0)
                            stackLine = std::max(stackLine, s->m_rcDwg.top);
                    }
                }
            }
            if (measuring) {
                storedBefore = sumBefore;
                storedAfter = sumAfter;
            }
        }
        // The upper-level sections up to the junction of their level, in a
        // row that ends at the junction's start (starts at x start without a
        // return branch).
        if (unit.m_bLivelloSuperiore && splitLevel >= 0 && !separate) {
            double base = xStart;
            if (pr >= 0 && splitLevel < n)
                base = sections.at(splitLevel)->m_rcDwg.left - sumBefore;
            double offset = 0.0;
            for (int i = 0; i <= splitLevel && i < n; ++i) {
                CBaseSect *s = sections.at(i);
                if (!s->m_bSopra)
                    continue;
                const double w = drawAt(s, base + offset, bottom, top, true);
                fig.leftmost = std::min(fig.leftmost, int(std::lround(s->m_rcDwg.left)));
                offset += w;
            }
        }
        // The upper-level sections after the junction, in a row over the
        // lower row beside the junction, as the unit view lays them; each
        // section's blocks start at its place and run rightwards.
        if (unit.m_bLivelloSuperiore && junction && !separate && !measureOnly) {
            const UpperRow::Cad row = cadUpperRowAfterJunction(sections, junctionIndex, true);
            double offset = 0.0;
            for (int i = junctionIndex + 1; i < n; ++i) {
                CBaseSect *s = sections.at(i);
                if (!s->m_bSopra || i <= splitLevel || s->m_nTipo == 1000)
                    continue;
                const double w = measuredCad[i];
                drawAt(s, row.leftwards ? row.start - offset - w : row.start + offset, bottom, top, true);
                offset += w;
            }
        }
        x = std::max(upper, lower);
        if (unit.m_bLivelloSuperiore) {
            // The rows' own extents: beside the junction the upper row stands
            // over the lower one; the drawing reaches as far as its blocks.
            double from = xStart, to = x;
            for (CBaseSect *s : sections)
                if (s && s->m_rcDwg.width() > 0) {
                    from = std::min(from, s->m_rcDwg.left);
                    to = std::max(to, s->m_rcDwg.right);
                }
            x = xStart + (to - from);
        }
    }
    if (setAside)
        drawAt(setAside, xStart, bottom, top, true);
    fig.width = int(std::lround(x - xStart));
    fig.height = int(std::lround(split >= 0 ? stackLine - top : bottom - top));
    return fig;
}

void CUnitDrawing::RegisterWithUnit()
{
    COffer::SetUnitPainter([](COffer &unit, QPainter *dc, const QRect &band) {
        Options options;
        options.cadMode = unit.m_bDisegnoCad;
        options.measureOnly = dc == nullptr && !options.cadMode;
        return DrawUnit(unit, dc, band, options).width;
    });
}

void CUnitDrawing::DrawPreview(COffer &unit, QPainter &painter, const QRect &area)
{
    if (unit.GetNumSezioni() == 0 || area.width() <= 0 || area.height() <= 0)
        return;
    // The band of one row; the upper level and the markers stand above it.
    const int rowHeight = 200;
    const int top = rowHeight / 2;
    const bool keep = CBaseSect::s_bMantieniProporzioni;
    CBaseSect::s_bMantieniProporzioni = true;
    Options measure;
    measure.measureOnly = true;
    const UnitDrawFigures size = DrawUnit(unit, nullptr, QRect(0, top, 1, rowHeight), measure);
    // The pictures extend to the left of their anchors: anchor the drawing so
    // that its left edge stands at 0.
    const int anchor = unit.SERIEMAC == 8 ? -std::min(0, size.leftmost) : -size.leftmost;
    const double totalWidth = std::max(1, size.width + 10);
    const double totalHeight = top + rowHeight + 20;
    const double f = std::min(area.width() / totalWidth, area.height() / totalHeight);
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(f, f);
    DrawUnit(unit, &painter, QRect(anchor, top, 1, rowHeight), Options());
    painter.restore();
    CBaseSect::s_bMantieniProporzioni = keep;
}

int CUnitDrawing::ScreenBandHeight(const COffer &unit)
{
    if (unit.Verticale)
        return 180;
    return unit.SERIEMAC == 8 ? 100 : 200;
}

QRectF CUnitDrawing::FitPrintPicture(const QRect &cell, const QSizeF &picture, double rappyx, int zoomFactor)
{
    if (rappyx <= 0.0)
        rappyx = 1.0;
    if (zoomFactor < 1 || zoomFactor > 100)
        zoomFactor = 100;
    const double W = cell.width(), H = cell.height();
    const double w = picture.width();
    const double f = picture.height() / rappyx;
    if (W <= 0 || H <= 0 || w <= 0 || f <= 0)
        return QRectF();
    double nw = W, nh = f * W / w;
    if (f / H > w / W) {
        nw = w * H / f;
        nh = H;
    }
    nw = nw * zoomFactor / 100.0;
    nh = nh * zoomFactor / 100.0;
    return QRectF(cell.left() + (W - nw) / 2.0, cell.top() + (H - nh) / 2.0, nw, nh);
}

QString CUnitDrawing::UnitPictureFile(const QString &fileName)
{
    // Picture files are kept as SVG under the metafile's base name.
    QString path = fileName;
    if (path.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive) || path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive))
        path = path.left(path.size() - 4) + QStringLiteral(".svg");
    return path;
}

int CUnitDrawing::WriteUnitPicture(COffer &unit, const QString &fileName)
{
    const QString path = UnitPictureFile(fileName);
    if (path.isEmpty())
        return -1;
    if (QFile::exists(path))
        return 0;
    QByteArray svg;
    const int length = UnitPictureSvg(unit, svg);
    if (length < 0)
        return -1;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size() || !file.flush()) {
        file.close();
        QFile::remove(path);
        return -1;
    }
    return length;
}

int CUnitDrawing::UnitPictureSvg(COffer &unit, QByteArray &svg)
{
    svg.clear();
    PictureModes modes(false);
    // The passes that measure the drawing and the one that draws it look up
    // the same pictures.
    const qv::PictureFoldersScope folders;
    // The drawing in the unit view's band (the screen's height, the
    // pictures' offsets above it), shifted so that its left edge stands
    // at 0: the printed picture is the screen's, scaled to its cell.
    const int bandHeight = ScreenBandHeight(unit);
    int overhang = 15;
    for (CBaseSect *s : unit.Sezioni())
        if (s)
            overhang = std::max(overhang, int(s->m_dOffsetPicture));
    Options measure;
    measure.measureOnly = true;
    measure.pictureFile = true;
    UnitDrawFigures size = DrawUnit(unit, nullptr, QRect(0, overhang, 1, bandHeight), measure);
    if (size.width <= 0)
        return -1;
    // The upper level stands above the band: the picture starts above its
    // highest picture, with room for the status marks.
    int highest = overhang;
    for (CBaseSect *s : unit.Sezioni()) {
        const QRect rc = s ? DrawnExtent(*s) : QRect();
        if (rc.width() > 0 && rc.height() > 0)
            highest = std::min(highest, rc.top());
    }
    if (highest < 20) {
        overhang += 20 - highest;
        size = DrawUnit(unit, nullptr, QRect(0, overhang, 1, bandHeight), measure);
    }
    const int anchor = unit.SERIEMAC == 8 ? -std::min(0, size.leftmost) : -size.leftmost;
    // Pieces laid beyond the last picture (a fan's outlet joint) widen the picture.
    const int drawnRight = DrawnRight(unit, 0) + anchor;
    const int pictureWidth =
        std::max(1, std::max(drawnRight, unit.SERIEMAC == 8 ? size.width : std::max(size.width, anchor)) + 10);
    const int drawnHeight = std::max(bandHeight, size.height);
    // A picture file's band starts 12 pixels lower.
    const int pictureHeight = overhang + drawnHeight + 12 + 30;
    QBuffer bytes(&svg);
    bytes.open(QIODevice::WriteOnly);
    QSvgGenerator file;
    file.setOutputDevice(&bytes);
    file.setSize(QSize(pictureWidth, pictureHeight));
    file.setViewBox(QRect(0, 0, pictureWidth, pictureHeight));
    QPainter painter;
    if (!painter.begin(&file))
        return -1;
    painter.fillRect(QRect(0, 0, pictureWidth, pictureHeight), Qt::white);
    Options draw;
    draw.pictureFile = true;
    const int length =
        DrawUnit(unit, &painter, QRect(anchor, overhang + drawnHeight - bandHeight, 1, bandHeight), draw).width;
    if (!painter.end()) {
        svg.clear();
        return -1;
    }
    return length;
}

int CUnitDrawing::DrawUnitMetafile(COffer &unit, QPainter &dc, const QRect &rect, const QString &fileName,
                                   double rappyx, int zoomFactor)
{
    PictureModes modes(false);
    const QString path = UnitPictureFile(fileName);
    if (path.isEmpty())
        return 0;
    const int length = WriteUnitPicture(unit, fileName);
    if (length < 0)
        return 0;
    CEMF picture;
    if (!picture.Load(path))
        return 0;
    playUnitPicture(unit, dc, rect, picture, rappyx, zoomFactor);
    return length;
}

bool CUnitDrawing::DrawUnitPictureSvg(COffer &unit, QPainter &dc, const QRect &rect, const QByteArray &svg,
                                      double rappyx, int zoomFactor)
{
    PictureModes modes(false);
    CEMF picture;
    if (!picture.LoadSvgData(svg))
        return false;
    playUnitPicture(unit, dc, rect, picture, rappyx, zoomFactor);
    return true;
}

void CUnitDrawing::playUnitPicture(COffer &unit, QPainter &dc, const QRect &rect, const CEMF &picture, double rappyx,
                                   int zoomFactor)
{
    // The cell less a band at its foot, and at its right for a unit with a
    // return branch or a second height.
    QRect cell = rect;
    cell.setBottom(cell.bottom() - 10);
    if (unit.PosRipresa >= 0 || unit.AltezzaMacchina != unit.Altezza)
        cell.setRight(cell.right() - 30);
    const QRectF target =
        FitPrintPicture(cell, QSizeF(picture.GetWidth(), picture.GetHeight()), rappyx, zoomFactor);
    if (target.isEmpty())
        return;
    dc.save();
    picture.Draw(dc, target);
    dc.restore();
}
