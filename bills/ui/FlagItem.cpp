/*
 * Draws one image of a list and steps through the list on left clicks; every change of the index
 * goes through SetValue, which repaints and signals.
 */
#include "bills/ui/FlagItem.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CFlagItem::CFlagItem(const QList<QPixmap> &images, int index, QWidget *parent)
    : QWidget(parent), m_images(images), m_index(index)
{
    setObjectName(QStringLiteral("flagItem"));
    setAutoFillBackground(false);
}

void CFlagItem::SetValue(int index)
{
    // Setting the value already held sends no signal, so a handler that sets the same value back
    // does not loop.
    if (index == m_index)
        return;
    m_index = index;
    update();
    emit valueChanged(m_index);
}

QPoint CFlagItem::ImageOrigin(const QSize &cell) const
{
    if (m_index < 0 || m_index >= m_images.size())
        return QPoint();
    const QSize image = m_images.at(m_index).deviceIndependentSize().toSize();
    // A 16 by 16 image in a cell of 40 by 10 lands at (12, 0): the negative vertical offset is cut
    // to 0.
    return QPoint(std::max(0, (cell.width() - image.width()) / 2), std::max(0, (cell.height() - image.height()) / 2));
}

QSize CFlagItem::sizeHint() const
{
    QSize s(16, 16);
    for (const QPixmap &p : m_images)
        s = s.expandedTo(p.deviceIndependentSize().toSize());
    return s;
}

void CFlagItem::mousePressEvent(QMouseEvent *e)
{
    // Only a cell that shows an image of the list moves on.
    if (e->button() == Qt::LeftButton && m_index >= 0 && m_index < m_images.size()) {
        // With two images, index 1 gives (1 + 1) % 2 = 0. The range test above also excludes an
        // empty list, hence a modulus of 0.
        SetValue((m_index + 1) % int(m_images.size()));
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void CFlagItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().brush(QPalette::Window));
    if (m_index >= 0 && m_index < m_images.size())
        p.drawPixmap(ImageOrigin(size()), m_images.at(m_index));
}
