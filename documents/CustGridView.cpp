/*
 * Turns one grid of print cells into A4 landscape pages, painted as PDF or written as an RTF
 * table. Paginate() splits the rows by height and forced breaks, and both outputs use its result,
 * so they break at the same rows. Print() paints on a paged device and RtfDocument() builds the
 * text; WritePdf() and WriteRtf() save them through QSaveFile, which replaces an existing file
 * only at a successful commit. OutputFileName() builds a path from settings and offer, separately
 * from the writing.
 */
#include "documents/CustGridView.h"
#include "documents/RtfText.h"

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
// Print() and RtfDocument() both use these margins; a change moves both outputs and the page
// breaks.
constexpr double kMarginPt = 28.0;   // page margins, points
constexpr double kTitlePt = 0.0;     // the grid's first row is its title
constexpr double kFooterPt = 16.0;   // page number band at the bottom
} // namespace

// Rows count from 1, and a page holds its first and last row inclusive. Example: a height of 595
// leaves 595 - 56 - 16 = 523 points, so of rows 20 high 26 fit and the 27th opens the second page.
QList<CCustGridView::Page> CCustGridView::Paginate(double pageHeightPt) const
{
    QList<Page> pages;
    const double usable = qMax(40.0, pageHeightPt - 2 * kMarginPt - kTitlePt - kFooterPt);
    Page page;
    double used = 0;
    for (int r = 1; r <= m_grid.rowCount(); ++r) {
        const double h = m_grid.rowHeight(r);
        const bool full = used + h > usable || m_pageBreaks.contains(r);
        // A page without rows is never closed. A row taller than a whole page therefore gets a
        // page to itself instead of leaving a blank one before it.
        if (full && page.lastRow >= page.firstRow) {
            pages.append(page);
            // A last row below the first marks the new page as still empty.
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
    // Set before the split, which needs the resulting height. The device margins are zero so that
    // coordinates start at the paper's edge and kMarginPt alone makes the margin.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    const QSizeF pagePt = device.pageLayout().fullRect(QPageLayout::Point).size();
    const QList<Page> pages = Paginate(pagePt.height());
    QPainter p;
    if (!p.begin(&device))
        return false;
    // Example at 300 dpi: the scale is about 4.17 and the font factor 72 / 300 = 0.24. A 10 point
    // font is set as 2.4 points, which is 10 device units, and the scale makes them about 41.7,
    // that is 10 points on paper.
    const double scale = device.width() / pagePt.width(); // device units per point
    p.scale(scale, scale);
    // Fonts are sized by the device's resolution: under the point scale a
    // size in points is divided by the same factor again.
    const double fontScale = 72.0 / qMax(1, device.logicalDpiY());
    const double contentWidth = pagePt.width() - 2 * kMarginPt;
    const double gridWidth = qMax(1.0, m_grid.totalWidth());
    // Columns are only shrunk, never stretched: a grid 1000 wide on a content width of 786 gets
    // 0.786. Row heights and font sizes stay as they are.
    const double xScale = qMin(1.0, contentWidth / gridWidth);
    // Runs once even without rows, so that an empty grid still gives a page with the footer "1 /
    // 1".
    for (int i = 0; i < qMax<qsizetype>(1, pages.size()); ++i) {
        // begin() has already opened the first page.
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
                // With columns of 50, 60 and 70 and only the first and third filled, the first
                // text may run over 110.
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
                    // A cell with a background keeps its text within its own width. One point
                    // stays free on either side.
                    const QRectF box(x + 1, y, qMax(1.0, (cell.background.isValid() ? w : span) - 2), h);
                    // The clip must end with this cell, or it would cut off what the next cells
                    // paint.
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
        // The writer lives in its own block, so it is finished with the file before the size is
        // checked and the file committed.
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Quarvelo"));
        writer.setTitle(Title());
        ok = Print(writer);
    }
    // Flushed before the commit: a write the disk takes only in part sets no
    // error the commit would see.
    if (!ok || file.size() <= 0 || !file.flush()) {
        // After cancelWriting(), commit() discards the temporary file and leaves an existing
        // target as it was.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

QByteArray CCustGridView::RtfDocument(double pageHeightPt) const
{
    // Twips: 20 per point. A4 landscape.
    const QList<Page> pages = Paginate(pageHeightPt);
    const double contentWidth = 842.0 - 2 * kMarginPt;
    const double xScale = qMin(1.0, contentWidth / qMax(1.0, m_grid.totalWidth()));
    QList<QColor> colours;
    QByteArray body;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            body += "\\page\n";
        const Page &pg = pages.at(i);
        for (int r = pg.firstRow; r <= pg.lastRow; ++r) {
            // Only the filled cells of a row, each as wide as the columns up
            // to the next filled one (a text runs over the empty cells).
            QList<int> filled;
            // A cell with a background but no text counts as filled here, since its colour needs a
            // table cell of its own.
            for (int c = 1; c <= m_grid.colCount(); ++c)
                if (!m_grid.cell(r, c).text.isEmpty() || m_grid.cell(r, c).background.isValid())
                    filled.append(c);
            // RTF takes a positive row height as a minimum; 15 points become 300 twips.
            body += "\\trowd\\trgaph30\\trrh" + QByteArray::number(qRound(m_grid.rowHeight(r) * 20));
            // A row with nothing in it is still written as one blank cell over the full width, so
            // that its height is kept.
            if (filled.isEmpty()) {
                body += "\\cellx" + QByteArray::number(qRound(contentWidth * 20)) + "\\pard\\intbl\\cell\\row\n";
                continue;
            }
            double x = 0;
            for (int c = 1; c < filled.first(); ++c)
                x += m_grid.colWidth(c) * xScale;
            // RTF wants all cell definitions of a row before the contents. Definitions go straight
            // to the body, contents gather here until the row ends.
            QByteArray cells;
            if (filled.first() > 1) {
                // The empty columns at the start become one blank cell. The number is the cell's
                // right edge, counted from the row's start.
                body += "\\cellx" + QByteArray::number(qMax(1, qRound(x * 20)));
                cells += "\\pard\\intbl\\cell";
            }
            for (int k = 0; k < filled.size(); ++k) {
                const int c = filled.at(k);
                // Example: five columns of 40 points with cells 2 and 4 filled. The blank cell
                // ends at 40, cell 2 covers two columns to 120 and cell 4 runs to 200, giving
                // edges of 800, 2400 and 4000 twips.
                const int end = k + 1 < filled.size() ? filled.at(k + 1) : m_grid.colCount() + 1;
                for (int n = c; n < end; ++n)
                    x += m_grid.colWidth(n) * xScale;
                const qv::PrintCell &cell = m_grid.cell(r, c);
                // The background applies to the cell whose \cellx follows, so it must come first.
                if (cell.background.isValid())
                    body += "\\clcbpat" + qv::RtfColourIndex(cell.background, colours);
                body += "\\cellx" + QByteArray::number(qRound(x * 20));
                QByteArray run = "\\pard\\intbl";
                run += cell.align == 1 ? "\\qc" : cell.align == 2 ? "\\qr" : "\\ql";
                // RTF counts font sizes in half points: 10 points become \fs20. The limits of 5
                // and 14 are those of Print().
                run += "\\fs" + QByteArray::number(qRound(qBound(5.0, cell.pointSize, 14.0) * 2));
                if (cell.bold)
                    run += "\\b";
                if (cell.italic)
                    run += "\\i";
                if (cell.color.isValid())
                    run += "\\cf" + qv::RtfColourIndex(cell.color, colours);
                // The space ends the control word, so that the text's first characters are not
                // read as part of it.
                run += ' ' + qv::RtfText(cell.text);
                // \pard resets only paragraph formatting, so bold, italic and colour would carry
                // over into the next cell.
                if (cell.bold)
                    run += "\\b0";
                if (cell.italic)
                    run += "\\i0";
                if (cell.color.isValid())
                    run += "\\cf0";
                cells += run + "\\cell";
            }
            body += cells + "\\row\n";
        }
    }
    // Built after the body, because the colours are gathered while the cells are written, though
    // it stands before the body in the document. The empty first entry is the default colour that
    // \cf0 returns to.
    QByteArray table = "{\\colortbl;";
    for (const QColor &c : std::as_const(colours))
        table += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
                 + QByteArray::number(c.blue()) + ';';
    table += "}\n";
    const QByteArray margin = QByteArray::number(qRound(kMarginPt * 20));
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss Helvetica;}}\n" + table
           + "{\\info{\\title " + qv::RtfText(Title()) + "}}\n"
           + "\\paperw16838\\paperh11906\\landscape\\margl" + margin + "\\margr" + margin + "\\margt" + margin
           + "\\margb" + margin + "\\f0\n{\\footer\\pard\\qr\\fs14 \\chpgn\\par}\n" + body + "}\n";
}

bool CCustGridView::WriteRtf(const QString &path)
{
    // The pages of the PDF: A4 landscape, 595 points high.
    const QByteArray document = RtfDocument(595.0);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The flush brings out write errors that buffering would hide until the commit.
    if (file.write(document) != document.size() || !file.flush()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

QString CCustGridView::OutputFileName(bool rtf, QString *error) const
{
    const QString folder = rtf ? qv::folderSetting(QStringLiteral("RTFPATH"), QStringLiteral(".\\RTF\\"))
                               : qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\"));
    // The place of the current row within the offer, counted from 1; it stays 1 without an offer
    // or a match.
    int ordinal = 1;
    if (m_pOffer) {
        for (int i = 0; i < m_pOffer->m_righeOfferta.size(); ++i)
            if (m_pOffer->m_righeOfferta.at(i).IDOFFERRIGHE == m_pOffer->IDOfferRighe)
                ordinal = i + 1;
    }
    const QString extension = rtf ? QStringLiteral("RTF") : QStringLiteral("PDF");
    QString name = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName")) + qv::UnitLetter(ordinal)
                   + QStringLiteral("DettaglioPrezzi");
    // Offer 12 with row 34 adds "12-34-" and one more number, which keeps the files of different
    // rows apart.
    if (m_unattended && m_pOffer)
        name += QStringLiteral("%1-%2-%3").arg(m_pOffer->IDOffer).arg(m_pOffer->IDOfferRighe).arg(m_pOffer->GetPortataAt(99));
    name += QLatin1Char('.') + extension;
    // The user name is no path: its separators go, so the file stays in the
    // PDF folder.
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    // Checked after the separators are gone, as the remaining name may still be unusable. The
    // caller then gets an empty path and, if it passed a pointer, the refused name.
    if (!qv::isPlainFileName(name) || name.startsWith(QLatin1Char('.'))) {
        if (error)
            *error = name;
        return QString();
    }
    // An unattended run does not use the folder chosen above; both formats go below the DocPath
    // setting.
    if (m_unattended)
        return qv::fileInFolder(qv::folderSetting(QStringLiteral("DocPath"), qv::documentsFolder()) + QStringLiteral("PDF/"), name);
    return qv::fileInFolder(folder, name);
}
