#include "documents/CustGridView.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/PriceDetail.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
constexpr double kMarginPt = 28.0;   // page margins, points
constexpr double kTitlePt = 0.0;     // the grid's first row is its title
constexpr double kFooterPt = 16.0;   // page number band at the bottom
} // namespace

QList<CCustGridView::Page> CCustGridView::Paginate(double pageHeightPt) const
{
    QList<Page> pages;
    const double usable = qMax(40.0, pageHeightPt - 2 * kMarginPt - kTitlePt - kFooterPt);
    Page page;
    double used = 0;
    for (int r = 1; r <= m_grid.rowCount(); ++r) {
        const double h = m_grid.rowHeight(r);
        if (used + h > usable && page.lastRow >= page.firstRow) {
            pages.append(page);
            page = Page{r, r - 1};
            used = 0;
        }
        page.lastRow = r;
        used += h;
    }
    if (page.lastRow >= page.firstRow)
        pages.append(page);
    return pages;
}

bool CCustGridView::Print(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    const QSizeF pagePt = device.pageLayout().fullRect(QPageLayout::Point).size();
    const QList<Page> pages = Paginate(pagePt.height());
    QPainter p;
    if (!p.begin(&device))
        return false;
    const double scale = device.width() / pagePt.width(); // device units per point
    p.scale(scale, scale);
    // Fonts are sized by the device's resolution: under the point scale a
    // size in points is divided by the same factor again.
    const double fontScale = 72.0 / qMax(1, device.logicalDpiY());
    const double contentWidth = pagePt.width() - 2 * kMarginPt;
    const double gridWidth = qMax(1.0, m_grid.totalWidth());
    const double xScale = qMin(1.0, contentWidth / gridWidth);
    for (int i = 0; i < qMax<qsizetype>(1, pages.size()); ++i) {
        if (i > 0 && !device.newPage()) {
            p.end();
            return false;
        }
        QFont footFont(QStringLiteral("Helvetica"));
        footFont.setPointSizeF(7 * fontScale);
        p.setFont(footFont);
        p.drawText(QRectF(kMarginPt, pagePt.height() - kMarginPt - kFooterPt, contentWidth, kFooterPt),
                   Qt::AlignRight | Qt::AlignBottom, QStringLiteral("%1 / %2").arg(i + 1).arg(qMax<qsizetype>(1, pages.size())));
        if (pages.isEmpty())
            break;
        const Page &pg = pages.at(i);
        double y = kMarginPt + kTitlePt;
        for (int r = pg.firstRow; r <= pg.lastRow; ++r) {
            const double h = m_grid.rowHeight(r);
            double x = kMarginPt;
            for (int c = 1; c <= m_grid.colCount(); ++c) {
                const double w = m_grid.colWidth(c) * xScale;
                const qv::PrintCell &cell = m_grid.cell(r, c);
                // A text runs over the empty cells to its right, as far as
                // the next filled cell or the page edge.
                double span = w;
                for (int n = c + 1; n <= m_grid.colCount() && m_grid.cell(r, n).text.isEmpty(); ++n)
                    span += m_grid.colWidth(n) * xScale;
                if (cell.background.isValid())
                    p.fillRect(QRectF(x, y, w, h), cell.background);
                if (!cell.text.isEmpty()) {
                    QFont f(QStringLiteral("Helvetica"));
                    f.setPointSizeF(qBound(5.0, cell.pointSize, 14.0) * fontScale);
                    f.setBold(cell.bold);
                    f.setItalic(cell.italic);
                    p.setFont(f);
                    p.setPen(cell.color.isValid() ? cell.color : QColor(Qt::black));
                    const QRectF box(x + 1, y, qMax(1.0, (cell.background.isValid() ? w : span) - 2), h);
                    p.save();
                    p.setClipRect(box);
                    const int align = cell.align == 1 ? Qt::AlignHCenter : cell.align == 2 ? Qt::AlignRight : Qt::AlignLeft;
                    p.drawText(box, align | Qt::AlignVCenter, cell.text);
                    p.restore();
                }
                x += w;
            }
            y += h;
        }
    }
    return p.end();
}

bool CCustGridView::WritePdf(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool ok = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Quarvelo"));
        writer.setTitle(Title());
        ok = Print(writer);
    }
    if (!ok || file.size() <= 0) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

QString CCustGridView::OutputFileName(QString *error) const
{
    const QString folder = qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\"));
    int ordinal = 1;
    if (m_pOffer) {
        for (int i = 0; i < m_pOffer->m_righeOfferta.size(); ++i)
            if (m_pOffer->m_righeOfferta.at(i).IDOFFERRIGHE == m_pOffer->IDOfferRighe)
                ordinal = i + 1;
    }
    QString name = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName")) + qv::UnitLetter(ordinal)
                   + QStringLiteral("DettaglioPrezzi.PDF");
    // The user name is no path: its separators go, so the file stays in the
    // PDF folder.
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    if (!qv::isPlainFileName(name) || name.startsWith(QLatin1Char('.'))) {
        if (error)
            *error = name;
        return QString();
    }
    return qv::fileInFolder(folder, name);
}
