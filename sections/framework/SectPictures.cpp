// Pictures of the sections in the unit view: the base picture drawing that the
// unit drawing calls for every section, the damper symbol, the section number
// and the tool-tip text of a section.

#include "sections/framework/BaseSect.h"

#include "core/Picture.h"
#include "platform/Paths.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

std::function<const QList<CQuotaLamiera> *(const CBaseSect *)> CBaseSect::s_configurationRows;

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

} // namespace

bool CBaseSect::LoadPictureFile(const QString &name)
{
    if (!qv::isPlainFileName(name))
        return false;
    const QString inDrawings = qv::fileInFolder(qv::drawingsFolder(), name);
    if (!inDrawings.isEmpty() && m_emf.Load(inDrawings))
        return true;
    const QString inPictures = qv::fileInFolder(qv::picturesFolder(), name);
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
    // Sections beyond the upright part of a unit take their upright picture;
    // the unit model keeps no upright part yet, so no section is upright.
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
        if (!LoadPictureFile(block + QStringLiteral(".wmf")))
            m_emf.Reset();
    } else {
        LoadUnitPicture(false);
    }

    // Band and margins.
    int marginY = 0;
    if (m_bSopra && unit) {
        const int at = unit->levelSplitPos;
        CBaseSect *split = at >= 0 && at < unit->sections.size() ? unit->sections.at(at) : nullptr;
        if (!split)
            return 0;
        const int newBottom = int(top - split->m_dOffsetTopExtra);
        int newTop = int(top - (split->m_dOffsetPicture + split->m_dOffsetTopExtra));
        if (newTop == newBottom)
            newTop -= 80;
        top = newTop;
        bottom = newBottom;
        if (dc)
            marginY = 8;
    } else if (stacked && unit->posRipresa >= 0 && m_nPosizione - 1 <= unit->posRipresa) {
        m_bRovesciata = 1;
        marginY = 8;
    } else if (!(unit && unit->fianco)) {
        marginY = 7;
    }
    if (unit && unit->fianco && marginY < 0)
        marginY = 0;
    top = int(top - m_dOffsetPicture);
    bottom = int(bottom + m_dOffsetTopExtra);

    // Width: the picture keeps its proportions over the band's height, or
    // takes its width factor; a section without a picture takes no room.
    int h = bottom - top;
    if (m_bSopra)
        h += 12;
    int width = 0;
    const double aspect = m_emf.GetAspectRatio();
    if (s_bDisegnoInScala && left != 0 && right != 0 && !stacked) {
        width = right - left;
    } else if (!m_emf.IsLoaded() || aspect <= 0.0) {
        width = 0;
    } else if (s_bMantieniProporzioni) {
        width = std::max(1, int(h / aspect));
    } else {
        width = m_nFattoreLarghezza * h / 100;
    }

    // Placement: series 8 pictures start at the anchor, the others end there.
    if (serie == 8) {
        right = left + width;
    } else {
        right = left;
        left = left - width;
    }

    m_rcPicture = QRect(left, top, width, bottom - top);
    if (width <= 0) {
        m_rcPicture = QRect(left, top, 0, bottom - top);
        return 0;
    }

    const double scale = marginScale(*this, m_emf, stacked);
    if (dc && draw) {
        const double mx = m_nMarginePicX * scale;
        const double my = marginY * scale;
        QRectF target(left + mx, top + my, width - 2 * mx, (bottom - top) - 2 * my);
        if (target.width() > 0 && target.height() > 0) {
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

    // Damper symbol.
    if (dc && draw && m_bSimboloSerranda && !(unit && unit->fianco)) {
        const double s = scale;
        const double pw = m_emf.GetWidth();
        const double divisor = (isRecovery(m_nTipo) ? 200.0 : 100.0) - marginY / s;
        if (divisor > 0 && aspect > 0) {
            const int u = int((bottom - top) * (pw / s) / divisor);
            const int v = int(u / aspect);
            QRect symbol = m_rcPicture;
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
    return width;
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
