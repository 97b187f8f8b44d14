// Dimension lines of the unit drawing: arrowheads, lines and the module
// lengths written between a reference point (a junction or the start of the
// dimension) and the end of the line.

#include "sections/framework/BaseSect.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// A junction record whose picture box is known (the junction was drawn).
bool boxKnown(const cip &record)
{
    return record.v[0] != 0 || record.v[1] != 0 || record.v[2] != 0 || record.v[3] != 0;
}

int middleOf(const cip &record) { return record.v[0] + (record.v[2] - record.v[0]) / 2; }

// A secondary mixing box (the second one of its unit).
bool secondaryMixingBox(const CBaseSect *s) { return s && s->m_nTipo == 8 && s->m_nAccoppiamento == -2; }

} // namespace

CBaseSect::QuotaLabel CBaseSect::QuotaLabelFor(int x1, int x2, int kind) const
{
    QuotaLabel label;
    const PictureUnit *unit = m_pPictureUnit;
    if (!unit || (kind != 2 && kind != 3))
        return label;
    const bool level = m_bSopra != 0;

    // A junction line remembers the junction of its level that starts at x1.
    const cip *atX1 = nullptr;
    if (kind == 3 && unit->junctions) {
        for (const cip &j : *unit->junctions) {
            if (j.flag3 == level && boxKnown(j) && std::abs(j.v[0] - x1) <= 2) {
                atX1 = &j;
                break;
            }
        }
    }

    // Reference point: the nearest drawn junction of the level to the left
    // of x1, else the nearest start mark there.
    bool found = false;
    int refX = 0;
    const cip *refRecord = nullptr;
    if (unit->junctions) {
        for (const cip &j : *unit->junctions) {
            if (&j == atX1 || j.flag3 != level || !boxKnown(j))
                continue;
            const int m = middleOf(j);
            if (m <= x1 && (!found || m > refX)) {
                found = true;
                refX = m;
                refRecord = &j;
            }
        }
    }
    if (!found && unit->dimensionMarks) {
        const int n = int(unit->sections.size());
        for (const cip &mark : *unit->dimensionMarks) {
            if (mark.id <= 0)
                continue; // end marks carry the negated position
            bool sameLevel = mark.flag3 == level;
            if (!sameLevel) {
                // A start mark of the other level counts for the section after
                // the junction of a stacked unit and for a secondary mixing box.
                const int index = mark.id - 1;
                const CBaseSect *owner = index >= 0 && index < n ? unit->sections.at(index) : nullptr;
                sameLevel = (unit->stacked && unit->posRipresa >= 0 && index == unit->posRipresa + 1)
                            || secondaryMixingBox(owner);
            }
            if (!sameLevel)
                continue;
            const int x = mark.v[0];
            if (x <= x1 && (!found || x > refX)) {
                found = true;
                refX = x;
                refRecord = &mark;
            }
        }
    }
    if (!found)
        return label;

    // The module that holds the section; a junction line measures the module
    // of its neighbour on the same level (the section drawn to its left).
    const CBaseSect *measured = this;
    if (kind == 3 && atX1) {
        const CBaseSect *neighbour = nullptr;
        const int middle = middleOf(*atX1);
        for (const CBaseSect *s : unit->sections) {
            if (s == this || s->m_nTipo == 25 || (s->m_bSopra != 0) != level || s->m_rcPicture.width() <= 0)
                continue;
            const int right = s->m_rcPicture.left() + s->m_rcPicture.width();
            if (right <= middle + 2 && (!neighbour || right > neighbour->m_rcPicture.left() + neighbour->m_rcPicture.width()))
                neighbour = s;
        }
        measured = neighbour;
    }
    double length = 0.0, first = 0.0, second = 0.0;
    const bool held = measured && unit->moduleOf && unit->moduleOf(measured, length, first, second);
    if (first <= 0.0)
        first = unit->profileOffset;
    if (second <= 0.0)
        second = first;

    double value = 0.0;
    if (kind == 3 && !atX1) {
        // Without a junction at x1 the reference record's own length serves;
        // the module's only when that sum is not positive.
        value = refRecord->v[4] + first + second;
        if (value <= 0.0 && held)
            value = length + first + second;
        if (value <= 0.0)
            return label;
    } else if (held) {
        value = length + first + second;
    } else if (kind == 3) {
        value = refRecord->v[4] + first + second;
    } else {
        return label; // a section that no module holds has no length to show
    }

    const int end = kind == 2 ? x2 : (atX1 ? middleOf(*atX1) : x1 + (x2 - x1) / 2);
    label.text = QString::asprintf("%.0f", value);
    label.x = refX + (end - refX) / 2;
    return label;
}

void CBaseSect::DrawQuota(QPainter *dc, int x1, int x2, int yBottom, int yTop, int kind, bool upper)
{
    const PictureUnit *unit = m_pPictureUnit;
    // Dimension lines belong to a priced unit that is not being read, once
    // every junction of the unit has been drawn.
    if (!dc || !unit || !unit->priced || unit->loading || unit->noDimensions)
        return;
    if (unit->junctions) {
        for (const cip &j : *unit->junctions)
            if (!boxKnown(j))
                return;
    }
    const int index = m_nPosizione - 1;
    const bool returnSide = unit->stacked && unit->posRipresa >= 0 && index <= unit->posRipresa;
    const bool upperLine = m_bSopra || returnSide || upper;
    const int y = upperLine ? yTop - 25 : yBottom + 30;
    // The section after the junction of a stacked unit and a secondary mixing
    // box show their dimension on both levels.
    const bool twice = (unit->stacked && unit->posRipresa >= 0 && index == unit->posRipresa + 1)
                       || secondaryMixingBox(this);

    dc->save();
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(7);
    dc->setFont(font);
    dc->setPen(QPen(Qt::black, 1));
    dc->setBrush(Qt::NoBrush);
    const auto pointingLeft = [&](int x) {
        if (unit->leftArrow && !unit->leftArrow->isNull()) {
            const QImage &a = *unit->leftArrow;
            dc->drawImage(QPoint(x, y - a.height() / 2), a);
            return;
        }
        dc->drawLine(x + 5, y - 5, x, y);
        dc->drawLine(x + 5, y + 5, x, y);
    };
    const auto pointingRight = [&](int x) {
        if (unit->rightArrow && !unit->rightArrow->isNull()) {
            const QImage &a = *unit->rightArrow;
            dc->drawImage(QPoint(x - a.width(), y - a.height() / 2), a);
            return;
        }
        dc->drawLine(x - 5, y - 5, x, y);
        dc->drawLine(x - 5, y + 5, x, y);
    };
    const bool level = m_bSopra != 0;
    const auto mark = [&](int position, int x) {
        if (!unit->dimensionMarks)
            return;
        cip record;
        record.id = position;
        record.v[0] = x;
        record.v[1] = y;
        record.flag3 = level;
        unit->dimensionMarks->append(record);
    };
    // Labels: centred, on an opaque background, under a lower line and over
    // an upper one.
    const QFontMetrics fm(font);
    const auto writeLabel = [&](const QuotaLabel &label, int textTop) {
        if (label.text.isEmpty())
            return;
        const int w = fm.horizontalAdvance(label.text);
        const QRect box(label.x - w / 2 - 1, textTop, w + 2, fm.height());
        dc->fillRect(box, Qt::white);
        dc->drawText(box, Qt::AlignCenter, label.text);
    };
    const int labelTop = upperLine ? y - 15 : y + 3;

    switch (kind) {
    case 0:
        pointingLeft(x1);
        mark(m_nPosizione, x1);
        break;
    case 1:
        dc->drawLine(x1, y, x2, y);
        if (twice && !upperLine)
            dc->drawLine(x1, yTop - 25, x2, yTop - 25);
        break;
    case 2: {
        pointingRight(x2);
        const QuotaLabel label = QuotaLabelFor(x1, x2, 2);
        mark(-m_nPosizione, x2);
        writeLabel(label, labelTop);
        if (twice)
            writeLabel(label, yTop - 15 - fm.height());
        break;
    }
    case 3: {
        const int middle = x1 + (x2 - x1) / 2;
        pointingRight(middle);
        pointingLeft(middle);
        writeLabel(QuotaLabelFor(x1, x2, 3), labelTop);
        break;
    }
    default:
        break;
    }
    dc->restore();
}
