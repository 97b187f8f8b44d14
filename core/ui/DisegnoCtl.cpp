#include "core/ui/DisegnoCtl.h"

#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QSvgGenerator>

namespace {
QMutex g_drawerMutex;
CDisegnoCtl::UnitDrawer g_drawer;
} // namespace

void CDisegnoCtl::setUnitDrawer(UnitDrawer drawer)
{
    QMutexLocker lock(&g_drawerMutex);
    g_drawer = std::move(drawer);
}

CDisegnoCtl::CDisegnoCtl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString CDisegnoCtl::DrawingPath() const
{
    // The program's private working folder (the user's runtime folder, or
    // the cache folder when there is none; never the shared temporary one).
    const QString folder = qv::privateWorkFolder(QStringLiteral("drawing"));
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Disegno.svg"));
}

bool CDisegnoCtl::UpdateDrawing()
{
    if (!m_pOffer)
        return false;
    const QString path = DrawingPath();
    if (path.isEmpty())
        return false;
    UnitDrawer drawer;
    {
        QMutexLocker lock(&g_drawerMutex);
        drawer = g_drawer;
    }
    const QRect area(0, 0, 1000, 500);
    {
        QSvgGenerator generator;
        generator.setFileName(path);
        generator.setSize(area.size());
        generator.setViewBox(area);
        generator.setTitle(QStringLiteral("Disegno"));
        QPainter painter;
        if (!painter.begin(&generator))
            return false;
        if (drawer)
            drawer(m_pOffer, painter, area);
        painter.end();
    }
    // A new drawing under the same name is read again.
    m_emf.Reset();
    const bool ok = m_emf.Load(path);
    update();
    return ok;
}

QRect CDisegnoCtl::PictureRect(const QRect &client, const QSize &picture, double &ratio, int &zoom)
{
    QRect box = client.adjusted(5, 5, -5, -5);
    box.setWidth(box.width() - 10);
    box.setHeight(box.height() - 10);
    if (ratio <= 0.0)
        ratio = 1.0;
    if (zoom < 1 || zoom > 100)
        zoom = 100;
    if (picture.width() <= 0 || picture.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return {};
    const double w = picture.width();
    const double hs = picture.height() / ratio;
    double dw, dh;
    if (w / box.width() < hs / box.height()) {
        dh = box.height();
        dw = w * box.height() / hs;
    } else {
        dw = box.width();
        dh = hs * box.width() / w;
    }
    dw = dw * zoom / 100.0;
    dh = dh * zoom / 100.0;
    int left = box.left() + int((box.width() - dw) / 2);
    int top = box.top() + int((box.height() - dh) / 2);
    QRect r(left, top, int(dw), int(dh));
    const QRect limit = client.adjusted(5, 5, -5, -5).adjusted(3, 3, -3, -3);
    if (r.right() > limit.right())
        r.setRight(limit.right());
    if (r.bottom() > limit.bottom())
        r.setBottom(limit.bottom());
    return r;
}

void CDisegnoCtl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect client = rect();
    p.fillRect(client.adjusted(3, 3, -3, -3), Qt::white);
    p.setPen(Qt::white);
    p.drawLine(client.topLeft(), client.topRight());
    p.drawLine(client.topLeft(), client.bottomLeft());
    p.setPen(QColor(128, 128, 128));
    p.drawLine(client.bottomLeft(), client.bottomRight());
    p.drawLine(client.topRight(), client.bottomRight());
    m_bPrintToScale = false;
    const QRect target =
        PictureRect(client, QSize(m_emf.GetWidth(), m_emf.GetHeight()), m_dScaleRatio, m_nZoom);
    if (!target.isEmpty())
        m_emf.Draw(p, target);
}
