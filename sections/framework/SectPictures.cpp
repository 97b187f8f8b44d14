// Pictures of the sections in the unit view: the base picture drawing that the
// unit drawing calls for every section, the damper symbol, the section number
// and the tool-tip text of a section.

#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectRowElements.h"
#include "sections/framework/SectUnit.h"

#include "core/Picture.h"
#include "core/PictureFiles.h"
#include "offer/SectionRoles.h"
#include "core/Options.h"
#include "platform/Paths.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

std::function<const QList<CQuotaLamiera> *(const CBaseSect *)> CBaseSect::s_configurationRows =
    CBaseSect::DefaultConfigurationRows();

namespace {

bool isRecovery(int type) { return type == 22 || type == 23; }

// Pictures wider than 100 pixels are drawn with their margins (and the damper
// symbol) scaled by width / 63, except for the heat recoveries and the return
// mixing box of a unit with sections on the upper level.
double marginScale(const CBaseSect &s, const CEMF &emf, bool stacked)
{
    const int pw = emf.GetWidth();
    if (pw <= 100)
        return 1.0;
    const int type = s.m_nTipo;
    if (isRecovery(type) || (type == 8 && stacked && s.m_bRipresa))
        return 1.0;
    return pw / 63.0;
}

// A row element's picture, from the drawings folder or the program's pictures.
bool loadElement(CEMF &element, const QString &name)
{
    const QString inDrawings = qv::fileInFolder(qv::drawingsFolder(), name);
    if (!inDrawings.isEmpty() && element.Load(inDrawings))
        return true;
    const QString inPictures = qv::fileInFolder(qv::picturesFolder(), name);
    return !inPictures.isEmpty() && element.Load(inPictures);
}

void drawElement(QPainter &dc, const QString &name, const QRectF &rect, int marginX)
{
    CEMF element;
    if (!loadElement(element, name))
        return;
    const QRectF target = rect.adjusted(marginX, 0, -marginX, 0);
    if (target.width() > 0 && target.height() > 0)
        element.Draw(dc, target);
}

} // namespace

bool CBaseSect::LoadPictureFile(const QString &name)
{
    if (!qv::isPlainFileName(name))
        return false;
    const QString inDrawings = qv::fileInFolder(qv::drawingsFolder(), name);
    const QString inPictures = qv::fileInFolder(qv::picturesFolder(), name);
    // The picture the name found last time in the drawings folder stays
    // while its file does; one of the pictures folder while the drawings
    // folder, which comes first, has none.
    if (m_emf.Holds(inDrawings))
        return true;
    if (m_emf.Holds(inPictures) && !qv::PictureFileFound(inDrawings))
        return true;
    if (!inDrawings.isEmpty() && m_emf.Load(inDrawings))
        return true;
    return !inPictures.isEmpty() && m_emf.Load(inPictures);
}

bool CBaseSect::LoadUnitPicture(bool test)
{
    if (test) {
        m_szEmf = QStringLiteral("test.emf");
        m_szEmfCopia = m_szEmf;
        for (QString &part : m_szEmfParti)
            part.clear();
        return false;
    }
    if (m_szEmf.isEmpty())
        return m_emf.IsLoaded();
    QString name = m_szEmf;
    if (name.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive))
        name.chop(4);
    for (QString &part : m_szEmfParti) {
        part.clear();
        name += part;
    }
    // Sections beyond the upright part of a unit take their upright picture.
    const PictureUnit *unit = m_pPictureUnit;
    if (unit && unit->verticalPos != -1 && !unit->verticalFlag && m_nPosizione > unit->verticalPos + 1)
        name += QStringLiteral("vert");
    name += QStringLiteral(".emf");
    bool ok = LoadPictureFile(name);
    if (!ok && name.size() > 8) {
        // An upright variant that is missing falls back on the plain picture.
        QString shorter = name.left(name.size() - 8) + QStringLiteral(".emf");
        if (name.endsWith(QLatin1String("vert.emf"), Qt::CaseInsensitive)) {
            ok = LoadPictureFile(shorter);
            if (ok)
                name = shorter;
        }
    }
    m_szEmfCopia = name;
    return ok;
}

int CBaseSect::DrawPicture(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    m_bRovesciata = 0;
    const PictureUnit *unit = m_pPictureUnit;
    const int serie = unit ? unit->serie : 0;
    const bool stacked = unit && unit->stacked;

    // Picture.
    if (serie == 9 || serie == 10) {
        QString block;
        GetDwgBlockName(block, 10);
        if (block.isEmpty())
            return 0;
        if (serie == 9)
            block.chop(1), block += QLatin1Char('1');
        if (unit && unit->templateKind == 1 && unit->verticalPos != -1 && m_nPosizione >= unit->verticalPos + 1)
            block += QStringLiteral("_vert");
        if (!LoadPictureFile(block + QStringLiteral(".wmf")))
            m_emf.Reset();
    } else {
        LoadUnitPicture(false);
    }

    // Band and margins.
    int marginY = 0;
    const int vPosition = unit ? unit->verticalPos : -1;
    const bool beyondUpright = vPosition != -1 && unit->verticalFlag && m_nPosizione > vPosition + 1;
    bool ownScale = false; // the upper level takes the lower row's scale
    if (m_bSopra && unit) {
        const int at = unit->levelSplitPos;
        CBaseSect *split = at >= 0 && at < unit->sections.size() ? unit->sections.at(at) : nullptr;
        if (!split)
            return 0;
        const int newBottom = int(top - split->m_dOffsetTopExtra);
        int newTop = int(top - (split->m_dOffsetPicture + split->m_dOffsetTopExtra));
        if (newTop == newBottom) {
            // No offsets of its own: the upper level is drawn at the scale of
            // the row below it, as tall as its height makes it there.
            newTop -= std::max(1, int(std::lround((bottom - top) * unit->upperHeightRatio)));
            ownScale = true;
        }
        top = newTop;
        bottom = newBottom;
        if (dc) {
            // A picture file keeps a wider margin over the upper level: the
            // recorded metafile's 265 hundredths of a millimetre, in the
            // band's pixels (96 to the inch).
            if (qv::PictureFileDrawing::active())
                marginY = qv::kPictureFileUpperMargin;
            else
                marginY = GetMonoblocco() != 0 ? 11 : 8;
            if (split->m_dOffsetTopExtra > 0)
                bottom = top - marginY - 1 + bottom;
        }
    } else if (stacked && unit->posRipresa >= 0 && m_nPosizione - 1 <= unit->posRipresa) {
        m_bRovesciata = 1;
        marginY = 8;
        const CBaseSect *junction =
            unit->posRipresa < unit->sections.size() ? unit->sections.at(unit->posRipresa) : nullptr;
        if (junction && junction->m_dOffsetTopExtra > 0)
            bottom = int(bottom - junction->m_dOffsetTopExtra + 10);
    } else {
        // Beyond the upright part of a unit that keeps it lying the sections
        // are drawn turned round.
        if (beyondUpright)
            m_bRovesciata = 1;
        if (!(unit && (unit->fianco || unit->baseFrame)))
            marginY = 7;
    }
    if (beyondUpright)
        marginY = 7;
    if (unit && (unit->fianco || beyondUpright) && marginY < 0)
        marginY = 0;
    top = int(top - m_dOffsetPicture);
    bottom = int(bottom + m_dOffsetTopExtra);

    // Width: the picture keeps its proportions over the band's height, or
    // takes its width factor; a section without a picture takes no room.
    // Beyond the upright part the sections stand one above the other: their
    // width is the band's width and their picture height follows from it. The
    // section that carries them is 200 wide.
    const int vPos = unit ? unit->verticalPos : -1;
    bool upright = vPos != -1 && !unit->verticalFlag && m_nPosizione > vPos + 1;
    const bool carrier = vPos != -1 && m_nPosizione == vPos + 1;
    int h = upright ? std::abs(right - left) : bottom - top;
    if (carrier) {
        h = 200;
        upright = true;
    }
    if (m_bSopra && !ownScale)
        h += 12;
    int width = 0;
    const double aspect = m_emf.GetAspectRatio();
    if (s_bDisegnoInScala && left != 0 && right != 0 && !stacked && !upright) {
        width = right - left;
    } else if (!m_emf.IsLoaded() || aspect <= 0.0) {
        width = 0;
    } else if (s_bMantieniProporzioni) {
        width = std::max(1, int(upright ? aspect * h : h / aspect));
    } else {
        width = m_nFattoreLarghezza * h / 100;
    }
    // The return side of a stacked unit draws its pictures narrower: over 91 %
    // of the band's height while the band keeps a margin, over the band
    // plus 7 pixels when the junction section stands higher.
    if (stacked && !upright && width > 0 && aspect > 0.0 && unit->posRipresa >= 0
        && m_nPosizione - 1 <= unit->posRipresa) {
        const CBaseSect *junction =
            unit->posRipresa < unit->sections.size() ? unit->sections.at(unit->posRipresa) : nullptr;
        double rowHeight = bottom - top;
        if (junction && junction->m_dOffsetTopExtra > 0)
            rowHeight = bottom - top + 7;
        else if (marginY != 0)
            rowHeight = (bottom - top) * 0.91;
        width = std::max(1, int(rowHeight / aspect));
    }
    const int anchor = left;
    if (upright) {
        // Standing on the line `bottom`, between its horizontal edges.
        if (carrier) {
            right = serie == 8 ? left + 200 : left;
            left = right - 200;
        }
        const int l = std::min(left, right), r = std::max(left, right);
        if (width <= 0 || r <= l) {
            m_rcPicture = QRect(l, bottom, r - l, 0);
            return 0;
        }
        top = bottom - width;
        m_rcPicture = QRect(l, top, r - l, width);
        if (dc && draw) {
            const QRectF target(l + m_nMarginePicX, top, (r - l) - 2 * m_nMarginePicX, width);
            if (target.width() > 0)
                m_emf.Draw(*dc, target);
        }
        return r - l;
    }

    // Placement: series 8 pictures start at the anchor, the others end there.
    bool leftward = serie != 8;
    if (serie == 8) {
        // The upper-level sections up to the one after the junction of their
        // level run leftwards from their anchor, unless the return branch has
        // a level of its own.
        if (m_bSopra && unit && !unit->ripresaSeparate && m_nPosizione - 1 <= unit->levelSplitPos + 1) {
            leftward = true;
            right = left;
            left = left - width;
        } else {
            right = left + width;
        }
    } else {
        right = left;
        left = left - width;
    }

    m_rcPicture = QRect(left, top, width, bottom - top);
    if (width <= 0) {
        m_rcPicture = QRect(left, top, 0, bottom - top);
        return 0;
    }

    // A section that is itself a door element and may not show its door
    // takes no room.
    const QString own = m_szEmf.toLower();
    if ((own.contains(QLatin1String("aprerot")) || own.endsWith(QLatin1String("apre.emf")) || own == QLatin1String("apre"))
            && !CanDrawDoors(1)) {
        m_rcPicture = QRect(anchor, top, 0, bottom - top);
        return 0;
    }
    if ((own.contains(QLatin1String("chiuderot")) || own.endsWith(QLatin1String("chiude.emf"))
         || own == QLatin1String("chiude"))
        && !CanDrawDoors(0)) {
        m_rcPicture = QRect(anchor, top, 0, bottom - top);
        return 0;
    }

    // The start element stands upstream of the section: the picture moves
    // downstream by the element's width.
    // The first section of the upper supply row of a unit whose return
    // branch has a level of its own makes room for its door element.
    int startRoom = 0;
    QRect opening(left, top, width, bottom - top);
    if (const int extra = qv::OpeningExtraWidth(*this, dc, opening); extra > 0) {
        startRoom = extra;
        left = opening.left();
        right = opening.left() + width;
        m_rcPicture = QRect(left, top, width, bottom - top);
    } else if (DrawAperto(nullptr, left, right, bottom, top, false, 0)) {
        startRoom = qv::StartElementRoom(*this, bottom - top);
        if (!leftward)
            left += startRoom, right += startRoom;
        else
            left -= startRoom, right -= startRoom;
        m_rcPicture = QRect(left, top, width, bottom - top);
    }

    // A fan whose flow is reversed turns the sections of its level on the
    // other side of the junction round.
    if (unit && IsReversedByFan(*unit)) {
        m_bRovesciata = AdjustMirrorFlag(1, 1) ? 1 : 0;
        if (m_nPosizione - 1 == unit->posRipresa + 1)
            m_bRovesciata = 0;
    }

    const double scale = marginScale(*this, m_emf, stacked);
    if (dc && draw) {
        double mx = m_nMarginePicX * scale;
        double my = marginY * scale;
        // Scaled with a wide picture, the margins are measured in the
        // picture's own pixels: they shrink with the picture into its place.
        // Taken as pixels of the place they would squeeze the picture of a
        // small band (the upper level's) into a thin strip.
        if (scale != 1.0) {
            const int pw = m_emf.GetWidth();
            const int ph = m_emf.GetHeight();
            if (pw > 0)
                mx = mx * width / pw;
            if (ph > 0)
                my = my * (bottom - top) / ph;
        }
        QRectF target(left + mx, top + my, width - 2 * mx, (bottom - top) - 2 * my);
        // A reversed section with a turned-round picture of its own draws that
        // one as it stands instead of mirroring its plain picture.
        CEMF rotated;
        const bool hasRotated = m_bRovesciata && LoadRotatedPicture(rotated);
        if (target.width() > 0 && target.height() > 0 && hasRotated) {
            rotated.Draw(*dc, target);
        } else if (target.width() > 0 && target.height() > 0) {
            dc->save();
            if (m_bRovesciata) {
                // Mirrored about the middle of the picture.
                dc->translate(target.center().x(), 0);
                dc->scale(-1, 1);
                dc->translate(-target.center().x(), 0);
            }
            m_emf.Draw(*dc, target);
            dc->restore();
        }
    }

    // Row elements around the picture; the end element widens the stored
    // rectangle downstream.
    if (startRoom > 0)
        DrawAperto(dc, left, right, bottom, top, draw, 0);
    DrawChiuso(dc, left, top, right, bottom, draw);
    const QRect picture(left, top, width, bottom - top);

    // Damper symbol.
    if (dc && draw && m_bSimboloSerranda && !(unit && unit->fianco)) {
        const double s = scale;
        const double pw = m_emf.GetWidth();
        const double divisor = (isRecovery(m_nTipo) ? 200.0 : 100.0) - marginY / s;
        if (divisor > 0 && aspect > 0) {
            const int u = int((bottom - top) * (pw / s) / divisor);
            const int v = int(u / aspect);
            QRect symbol = picture;
            AdjustDamperRect(symbol, v, u);
            QRect circle(symbol.left(), symbol.bottom() - 20, 20, 20);
            dc->save();
            dc->setBrush(Qt::NoBrush);
            dc->setPen(QPen(Qt::black, 1));
            dc->drawEllipse(circle);
            QRect disc = InflateOpening(circle);
            dc->setPen(Qt::NoPen);
            dc->setBrush(QColor(0, 128, 255));
            dc->drawEllipse(disc);
            dc->restore();
        }
    }

    // Section number.
    if (dc && draw && unit && unit->showNumbers && m_nNumero > 0) {
        dc->save();
        QFont font(QStringLiteral("Verdana"));
        font.setPointSize(7);
        dc->setFont(font);
        dc->setPen(Qt::black);
        const QString text = QString::number(m_nNumero);
        const QFontMetrics fm(font);
        const int tx = m_rcPicture.center().x() - fm.horizontalAdvance(text) / 2;
        const bool lower = !stacked || (unit && m_nPosizione - 1 > unit->posRipresa);
        if (lower)
            dc->drawText(tx, m_rcPicture.bottom() + 10 + fm.ascent(), text);
        else
            dc->drawText(tx, m_rcPicture.top() - 15, text);
        dc->restore();
    }
    // The room taken runs from the anchor to the far edge of the stored
    // rectangle (start and end elements included).
    if (!leftward)
        return m_rcPicture.right() + 1 - anchor;
    return anchor - m_rcPicture.left();
}

bool CBaseSect::IsReversedByFan(const PictureUnit &unit) const
{
    const int pr = unit.posRipresa;
    const int n = int(unit.sections.size());
    if (pr < 0 || pr >= n || m_nTipo == 21)
        return false;
    // Units with sections on top, and units whose junction is a static
    // recovery or a return mixing box without an upper level.
    const int junctionType = unit.sections.at(pr)->m_nTipo;
    if (!unit.stacked && junctionType != 22 && junctionType != 8)
        return false;
    const int me = m_nPosizione - 1;
    for (int i = 0; i < n; ++i) {
        const CBaseSect *fan = unit.sections.at(i);
        if (fan == this || fan->m_nTipo != 21 || fan->m_bSopra != m_bSopra)
            continue;
        const auto *direction = dynamic_cast<const qv::FanDirection *>(fan);
        if (!direction || !direction->GetDirectionFlag())
            continue; // no reversed-flow setting: the fan turns nothing round
        if ((i <= pr) != (me <= pr))
            return true;
    }
    return false;
}

bool CBaseSect::LoadRotatedPicture(CEMF &rotated) const
{
    QString name = m_szEmfCopia.isEmpty() ? m_szEmf : m_szEmfCopia;
    if (name.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive))
        name.chop(4);
    if (name.isEmpty())
        return false;
    // Only a turned-round picture that exists in the drawings folder counts.
    const QString path = qv::fileInFolder(qv::drawingsFolder(), name + QStringLiteral("rot.emf"));
    return !path.isEmpty() && rotated.Load(path);
}

int CBaseSect::ElementWidth(const QString &name, int height)
{
    CEMF element;
    if (height <= 0 || !loadElement(element, name))
        return 0;
    const int pw = element.GetWidth();
    const int ph = element.GetHeight();
    return ph > 0 ? int(double(height) * pw / ph) : 0;
}

namespace {

// The rows of the section's unit as the unit keeps them (1-based positions;
// -1: none, 0: an unrecorded row), its construction type and the scale of the
// fillers. A section without a unit knows none of them.
struct Rows {
    int mandataTopStart = -1, mandataTopEnd = -1;
    int mandataLowerStart = -1, mandataLowerEnd = -1;
    int ripresaTopStart = -1, ripresaTopEnd = -1, ripresaLowerStart = -1;
    int lowerEnd = -1;
    int constructionType = 0;
    double heightMm = 0.0;                         // the section's height, mm
    double upperLength = 0.0, lowerLength = 0.0;   // lengths of the two rows, mm
};

Rows rowsOf(const CBaseSect &s, const CBaseSect::PictureUnit &unit)
{
    Rows r;
    qv::UnitLayout l;
    if (qv::UnitExtras *ex = qv::unitExtrasOf(&s); ex && ex->GetUnitLayout(l)) {
        r.mandataTopStart = l.mandataTopStart;
        r.mandataTopEnd = l.mandataTopEnd;
        r.mandataLowerStart = l.mandataLowerStart;
        r.mandataLowerEnd = l.mandataLowerEnd;
        r.ripresaTopStart = l.ripresaTopStart;
        r.ripresaTopEnd = l.ripresaTopEnd;
        r.ripresaLowerStart = l.ripresaLowerStart;
        r.lowerEnd = l.lowerEnd;
    }
    if (const qv::UnitAccess *u = s.Unit()) {
        r.constructionType = u->GetTipoCostruzione();
        r.heightMm = u->GetAltezzaAt(s.m_nPosizione);
    }
    if (unit.upperLength >= 0.0 && unit.lowerLength >= 0.0) {
        r.upperLength = unit.upperLength;
        r.lowerLength = unit.lowerLength;
        return r;
    }
    for (CBaseSect *other : unit.sections)
        if (other)
            (other->m_bSopra ? r.upperLength : r.lowerLength) += std::max(0, other->GetLunghezza());
    return r;
}

// Whether another section stands before (after) the section on its level.
bool neighbourOnLevel(const CBaseSect::PictureUnit &unit, const CBaseSect &s, bool after)
{
    const int me = s.m_nPosizione - 1;
    const int n = int(unit.sections.size());
    for (int i = after ? me + 1 : me - 1; i >= 0 && i < n; i += after ? 1 : -1) {
        const CBaseSect *other = unit.sections.at(i);
        if (other && bool(other->m_bSopra) == bool(s.m_bSopra))
            return true;
    }
    return false;
}

// Heat recoveries take the recovery variant of the row elements, except a
// flat-lying rotary wheel of a unit with one level.
bool recoveryVariant(const CBaseSect &s, const CBaseSect::PictureUnit &unit)
{
    if (!isRecovery(s.m_nTipo))
        return false;
    const bool flatWheel = GetOptionValue(QStringLiteral("RECUPROT_RUOTA_ORIZZ")) == 1;
    return unit.stacked || !(flatWheel && s.m_nTipo == 23);
}

// The room an empty filler takes in front of a row element, so that the
// shorter of the two rows of a one-piece casing ends where the longer one
// does: the difference of the rows' lengths at the picture's scale (its height
// stands for the section's height).
int fillerWidth(const CBaseSect &s, const CBaseSect::PictureUnit &unit, const Rows &rows, int height, bool end)
{
    if (rows.constructionType != 1 || unit.posRipresa < 0 || height <= 0 || !(rows.heightMm > 0.0))
        return 0;
    // A heat exchanger joining the levels stands over both at the unit's end:
    // both rows start at it, the upper sections beside it, so no filler
    // stands between them and it.
    const CBaseSect *junction =
        unit.posRipresa < int(unit.sections.size()) ? unit.sections.at(unit.posRipresa) : nullptr;
    if (s.m_bSopra && junction && !junction->m_bSopra && isRecovery(junction->m_nTipo))
        return 0;
    double shortBy = 0.0;
    // The upper row is filled up once, in front of its start element.
    if (s.m_bSopra && !end)
        shortBy = rows.lowerLength - rows.upperLength;
    else if (end && rows.ripresaLowerStart > 0) // the lower row carries the return branch too
        shortBy = rows.upperLength - rows.lowerLength;
    if (!(shortBy > 0.0) || !std::isfinite(shortBy))
        return 0;
    return int(shortBy * height / rows.heightMm);
}

// Which start element a section gets (empty: none).
QString startElement(CBaseSect &s, const CBaseSect::PictureUnit &unit, const Rows &rows)
{
    if (!s.m_bDisegnaAperta || unit.sections.isEmpty() || !s.CanDrawDoors(1))
        return {};
    const int pos = s.m_nPosizione;
    const bool stacked = unit.stacked;
    bool wanted = (pos == 1 && !stacked) || (unit.ripresaSeparate && pos == rows.mandataTopStart)
                  || (!stacked && pos == rows.mandataLowerStart);
    const bool recovery = recoveryVariant(s, unit);
    if (recovery)
        wanted = true;
    if (s.m_bSopra) {
        // An upper-level row gets its element only at its own start.
        if (unit.posRipresa >= 0)
            wanted = pos == rows.mandataTopStart;
        else
            wanted = s.IsRowStart() && pos - 1 <= unit.levelSplitPos;
    }
    // Beyond the upright part of a unit that keeps it lying, only the unit's
    // last section gets the element.
    if (unit.verticalPos != -1 && unit.verticalFlag && pos > unit.verticalPos + 1)
        wanted = pos == int(unit.sections.size());
    if (!wanted)
        return {};
    if (recovery && (pos == 1 || stacked))
        return QStringLiteral("apreRec.emf");
    return QStringLiteral("Apre.emf");
}

// Whether the section closes a row (`recovery`: with the recovery variant);
// the answer of the end element before the section's own end flag.
bool endWanted(CBaseSect &s, const CBaseSect::PictureUnit &unit, const Rows &rows, bool &recovery)
{
    recovery = false;
    if (unit.sections.isEmpty() || dynamic_cast<const qv::CompositeSection *>(&s) || !s.CanDrawDoors(0))
        return false;
    const int n = int(unit.sections.size());
    const int pos = s.m_nPosizione;
    const bool stacked = unit.stacked;
    const bool fan = s.m_nTipo == 21;
    const auto rowEndAt = [&](int end) { return end > 0 && (pos == end || (fan && pos == end - 1)); };
    bool wanted = s.IsRowEnd() || pos == n || (fan && pos == n - 1) || (stacked && pos == 1);
    // The last section of a row as the unit keeps its rows.
    if ((!stacked && rowEndAt(rows.ripresaTopEnd)) || (unit.posRipresa >= 0 && rowEndAt(rows.lowerEnd)))
        wanted = true;
    if (unit.posRipresa < 0 && ((rows.mandataLowerEnd > 0 && pos == rows.mandataLowerEnd)
                                || (rows.mandataTopEnd > 0 && pos == rows.mandataTopEnd)))
        wanted = true;
    // A return mixing box: at the start of a stacked unit only the second
    // mixing box standing at the lower row's end gets it; elsewhere that one
    // gets it too.
    if (s.m_nTipo == 8) {
        const bool secondAtEnd = s.m_nAccoppiamento == -2 && rows.lowerEnd > 0 && pos == rows.lowerEnd;
        if (stacked && pos == 1)
            wanted = secondAtEnd;
        else if (secondAtEnd)
            wanted = true;
    }
    // Beyond the upright part of a unit that keeps it lying no section gets it.
    if (unit.verticalPos != -1 && unit.verticalFlag && pos > unit.verticalPos + 1)
        wanted = false;
    // The recovery variant closes a row only where the recovery stands alone
    // on its level (a stacked unit) or ends a unit whose upper return row
    // starts at once; elsewhere the recovery lays its own pieces.
    recovery = recoveryVariant(s, unit);
    if (wanted && recovery) {
        const bool alone = stacked ? !neighbourOnLevel(unit, s, false) && !neighbourOnLevel(unit, s, true)
                                   : !neighbourOnLevel(unit, s, true) && rows.ripresaTopStart <= 1;
        if (!alone)
            return false;
    }
    // An upper-level section of a unit with a return branch on the same level
    // keeps it only up to the junction of its level.
    if (wanted && s.m_bSopra && unit.posRipresa >= 0 && !unit.ripresaSeparate && pos - 1 > unit.levelSplitPos)
        wanted = false;
    return wanted;
}

bool g_pictureFile = false;

} // namespace

namespace qv {

PictureFileDrawing::PictureFileDrawing(bool on) : m_previous(g_pictureFile) { g_pictureFile = on; }
PictureFileDrawing::~PictureFileDrawing() { g_pictureFile = m_previous; }
bool PictureFileDrawing::active() { return g_pictureFile; }

QString StartElementOf(CBaseSect &section)
{
    const CBaseSect::PictureUnit *unit = section.m_pPictureUnit;
    if (!unit)
        return {};
    return startElement(section, *unit, rowsOf(section, *unit));
}

QString EndElementOf(CBaseSect &section)
{
    const CBaseSect::PictureUnit *unit = section.m_pPictureUnit;
    if (!unit || !section.m_bDisegnaChiusa)
        return {};
    bool recovery = false;
    if (!endWanted(section, *unit, rowsOf(section, *unit), recovery))
        return {};
    return recovery ? QStringLiteral("chiudeRec.emf") : QStringLiteral("chiude.emf");
}

int StartElementRoom(CBaseSect &section, int height)
{
    const CBaseSect::PictureUnit *unit = section.m_pPictureUnit;
    if (!unit)
        return 0;
    const Rows rows = rowsOf(section, *unit);
    const QString name = startElement(section, *unit, rows);
    if (name.isEmpty())
        return 0;
    return fillerWidth(section, *unit, rows, height, false) + CBaseSect::ElementWidth(name, height);
}

int OpeningExtraWidth(CBaseSect &section, QPainter *, QRect &rect)
{
    const CBaseSect::PictureUnit *unit = section.m_pPictureUnit;
    if (!unit || !unit->ripresaSeparate || !section.m_bDisegnaAperta)
        return 0;
    if (section.m_nPosizione != rowsOf(section, *unit).mandataTopStart)
        return 0;
    CEMF element;
    if (!loadElement(element, QStringLiteral("Apre.emf")) || element.GetHeight() <= 0)
        return 0;
    const int e = int(double(rect.height()) * element.GetWidth() / element.GetHeight() + 1.0);
    // Downstream: rightwards in the series drawn left to right, leftwards in
    // the rows running from right to left.
    rect.translate(unit->serie == 8 ? e : -e, 0);
    return e;
}

} // namespace qv

bool CBaseSect::DrawAperto(QPainter *dc, double left, double right, double bottom, double top, bool draw, int)
{
    const PictureUnit *unit = m_pPictureUnit;
    if (!unit)
        return false;
    const Rows rows = rowsOf(*this, *unit);
    const QString name = startElement(*this, *unit, rows);
    if (name.isEmpty())
        return false;
    if (dc && draw) {
        top += m_dOffsetTopExtra;
        const int h = int(bottom - top);
        const int e = ElementWidth(name, h);
        const int filler = fillerWidth(*this, *unit, rows, h, false);
        // Upstream of the picture: to its right in the right-to-left rows,
        // to its left in the series drawn left to right; the filler stands
        // between the picture and the element.
        const bool leftToRight = unit->serie == 8;
        const double edge = leftToRight ? std::min(left, right) : std::max(left, right);
        if (filler > 0) {
            const double fx = leftToRight ? edge - filler : edge;
            drawElement(*dc, QStringLiteral("vuota250.emf"), QRectF(fx, top, filler, h), 0);
        }
        const double x0 = leftToRight ? edge - filler - e : edge + filler;
        drawElement(*dc, name, QRectF(x0, top, e, h), m_nMarginePicX);
    }
    return true;
}

bool CBaseSect::DrawChiuso(QPainter *dc, int left, int top, int right, int bottom, bool draw)
{
    const PictureUnit *unit = m_pPictureUnit;
    if (!unit)
        return false;
    const Rows rows = rowsOf(*this, *unit);
    bool recovery = false;
    const bool wanted = endWanted(*this, *unit, rows, recovery);
    if (m_bSopra)
        m_dOffsetPicture = 0.0;
    if (!wanted || !m_bDisegnaChiusa)
        return wanted;
    top = int(top + m_dOffsetPicture);
    const int h = bottom - top;
    const QString name = recovery ? QStringLiteral("chiudeRec.emf") : QStringLiteral("chiude.emf");
    const int e = ElementWidth(name, h);
    if (e <= 0)
        return true;
    const int filler = fillerWidth(*this, *unit, rows, h, true);
    // Downstream of the picture: to its left in the right-to-left rows, to
    // its right in the series drawn left to right, behind the filler that
    // evens the rows. The stored rectangle reaches over both.
    // The lower row of a stacked unit up to the junction carries its air
    // towards the first position, the other way: the element closes the row
    // at that end, outside the section.
    const bool backwards = unit->stacked && !m_bSopra && unit->posRipresa >= 0 && m_nPosizione - 1 <= unit->posRipresa;
    const bool leftToRight = (unit->serie == 8) != backwards;
    const int l = std::min(left, right), r = std::max(left, right);
    const QRect fill = leftToRight ? QRect(r, top, filler, h) : QRect(l - filler, top, filler, h);
    const QRect element = leftToRight ? QRect(r + filler, top, e, h) : QRect(l - filler - e, top, e, h);
    if (leftToRight)
        m_rcPicture.setRight(element.right());
    else
        m_rcPicture.setLeft(element.left());
    if (dc && draw) {
        if (filler > 0)
            drawElement(*dc, QStringLiteral("vuota250.emf"), fill, 0);
        drawElement(*dc, name, element, m_nMarginePicX);
    }
    return true;
}

int CBaseSect::AdjustDamperRect(QRect &rect, int a, int b)
{
    const PictureUnit *unit = m_pPictureUnit;
    int l = rect.left(), t = rect.top(), r = rect.right() + 1, btm = rect.bottom() + 1;
    if (unit && unit->stacked) {
        if (m_nPosizione - 1 > unit->posRipresa) {
            btm = int(btm - 0.87 * b);
            t = int(t + 0.25 * b);
            l = int(l + 0.35 * a);
        } else {
            btm = int(btm - 0.8 * b);
            t = int(t + 0.32 * b);
            l = int(l + 0.5 * a);
        }
    } else {
        btm = int(btm - (m_bSopra ? 0.85 : 1.0) * b);
        t = int(t + (m_bSopra ? 0.38 : 0.3) * b);
        l = int(l + (m_bRovesciata ? (m_bSopra ? 0.55 : 0.68) : 0.4) * a);
    }
    r = l + (btm - t);
    rect = QRect(QPoint(l, t), QPoint(r - 1, btm - 1));
    return r;
}

QRect CBaseSect::InflateOpening(QRect &rect)
{
    const PictureUnit *unit = m_pPictureUnit;
    bool larger = false;
    if (m_bSopra && unit && unit->posRipresa >= 0 && unit->posRipresa < unit->sections.size()) {
        CBaseSect *junction = unit->sections.at(unit->posRipresa);
        larger = junction && junction->m_nTipo == 23;
    }
    if (larger)
        rect.adjust(-2, -2, 2, 2);
    else
        rect.adjust(2, 2, -2, -2);
    return rect;
}

QString CBaseSect::GetCfgNameCar() const
{
    const QList<CQuotaLamiera> *rows = s_configurationRows ? s_configurationRows(this) : nullptr;
    if (!rows)
        return QString();
    for (const CQuotaLamiera &row : *rows) {
        if (!row.prezzataCodice)
            continue;
        bool ok = false;
        const int type = QStringView(row.formulaMateriale).trimmed().toInt(&ok);
        if (ok && type == m_nTipo)
            return row.nome + QStringLiteral("_CAR");
    }
    return QString();
}

QString &CBaseSect::GetTooltipText(QString &text)
{
    if (!s_configurationRows)
        return text;
    const QList<CQuotaLamiera> *rows = s_configurationRows(this);
    if (!rows)
        return text;
    for (const CQuotaLamiera &row : *rows) {
        if (!row.prezzataCodice)
            continue;
        bool ok = false;
        const int type = row.formulaMateriale.trimmed().toInt(&ok);
        if (!ok || type != m_nTipo)
            continue;
        if (row.dim1 > 0 && int(row.dim1) != m_nAccType)
            continue;
        if (!row.nome.isEmpty())
            text = QStringLiteral("%1 - %2").arg(row.nome, row.codPrezzo);
        return text;
    }
    return text;
}
