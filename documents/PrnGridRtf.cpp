// The printout written as an RTF document: the same grid, page by page, as
// tables with the cells' borders, fonts and backgrounds; the page frame's
// texts in the document footer; the unit drawing and the CAD sheet's drawing
// as PNG pictures.

#include "documents/PrnGridView.h"
#include "documents/RtfText.h"

#include "core/Language.h"
#include "core/Options.h"
#include "documents/PrintValueCodes.h"
#include "documents/UnitDrawing.h"
#include "offer/Offer.h"
#include "platform/Settings.h"
#include "sections/fans/FanGraphControl.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <functional>

namespace {

// A picture cell as a PNG of the cell's size (about 180 dots per inch).
QByteArray pngPicture(const std::function<void(QPainter &, const QRect &)> &draw, int twipsW, int twipsH)
{
    if (twipsW <= 0 || twipsH <= 0)
        return {};
    const int w = qMax(10, twipsW / 8), h = qMax(10, twipsH / 8);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        draw(p, QRect(0, 0, w, h));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return "{\\pict\\pngblip\\picw" + QByteArray::number(w) + "\\pich" + QByteArray::number(h) + "\\picwgoal"
        + QByteArray::number(twipsW) + "\\pichgoal" + QByteArray::number(twipsH) + '\n' + png.toHex() + "}";
}

} // namespace

// The header and footer groups of one unit's pages, first to last: the
// first page's footer without the offer number and no header, as the PDF
// prints it; the continuation pages' footer with "Off. N° number/unit" and,
// when every page repeats it, the header with the offer and unit references.
QByteArray CPrnGridView::HeadersAndFooters(int first, int last, int pageCount) const
{
    const auto footer = [&](const char *group, int page) {
        const QStringList foot = FooterTexts(page, pageCount);
        // The footer sets its own font, so that no word processor falls back
        // to another.
        QByteArray f = QByteArray("{\\") + group + "\\plain\\f0\\fs13\\pard\\qc ";
        for (int row = 1; row <= 3; ++row) {
            const QString mid = foot.at((row - 1) * 3 + 1);
            if (!mid.isEmpty())
                f += qv::RtfText(mid) + "\\line ";
        }
        QStringList closing;
        for (int index : {2, 5, 8}) // the offer number, the date, the release
            if (!foot.at(index).isEmpty())
                closing << foot.at(index);
        f += qv::RtfText(closing.join(QStringLiteral("   ")));
        if (!foot.at(6).isEmpty()) {
            // "Page n of m" with the page fields of the word processor.
            const int shift = m_firstPage >= 2 ? m_firstPage - 1 : 0;
            f += "\\line Page {\\field{\\*\\fldinst PAGE}{\\fldrslt " + QByteArray::number(page + shift)
                + "}} of {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt " + QByteArray::number(pageCount + shift) + "}}";
        }
        return f + "\\par}\n";
    };
    QByteArray out;
    // The continuation footer first: it is the one most pages carry.
    out += footer("footer", last > first ? first + 1 : first);
    out += footer("footerf", first);
    out += "{\\headerf\\pard\\par}\n";
    if (GetOptionValue(QStringLiteral("PRINTHEADEALLPAGES")) == 1 && m_pOffer) {
        QString value;
        m_pOffer->GetPrintValue(0, QStringLiteral("/v4"), value);
        QString reference;
        for (const COffer::PrintedUnit &e : m_pOffer->m_printedUnits)
            if (e.page >= first) {
                reference = e.riferimento;
                break;
            }
        out += "{\\header\\plain\\f0\\fs16\\pard\\ql\\tx2268 " + qv::RtfText(PrintLanguage().GetText(90050))
            + "\\tab " + qv::RtfText(value) + "\\line " + qv::RtfText(PrintLanguage().GetText(90100)) + "\\tab "
            + qv::RtfText(reference) + "\\par}\n";
    } else {
        out += "{\\header\\pard\\par}\n";
    }
    return out;
}

bool CPrnGridView::WriteRtf(const QString &path)
{
    FitRowsToTexts();
    const QList<Page> pages = Paginate();
    if (m_pOffer) {
        QList<int> firsts;
        for (const Page &pg : pages)
            firsts.append(pg.firstRow);
        m_pOffer->AssignPrintPages(firsts);
    }
    const QMarginsF m = marginsPt();
    // A4 in twips; the grid's columns share the width between the margins.
    const int pageW = 11906, pageH = 16838;
    const int marL = int(m.left() * 20) + 283, marR = int(m.right() * 20) + 283;
    const int marT = int(m.top() * 20), marB = int(m.bottom() * 20) + 400;
    const int contentW = pageW - marL - marR;
    const double sx = m_grid.totalWidth() > 0 ? contentW / m_grid.totalWidth() : 1.0;
    const double twipsPerUnit = 0.25 * 1440.0 / 25.4;

    QList<QColor> colours;
    QByteArray body;
    const int pageCount = int(pages.size());
    const QByteArray spacing = "\\footery" + QByteArray::number(qMax(200, marB - 700)) + "\\headery"
        + QByteArray::number(qMax(200, marT));
    for (int i = 0; i < pages.size(); ++i) {
        const Page &pg = pages.at(i);
        const int page = i + 1;
        // Each unit is a section of its own: its first page and its
        // continuation pages carry the headers and footers the PDF gives
        // them.
        if (unitFirstPage(page, pages) == page) {
            int last = page;
            while (last < pageCount && unitFirstPage(last + 1, pages) != last + 1)
                ++last;
            if (i > 0)
                body += "\\sect";
            body += "\\sectd\\titlepg" + spacing + '\n' + HeadersAndFooters(page, last, pageCount) + '\n';
        } else if (i > 0) {
            body += "\\pard\\page\\par\n";
        }
        for (int r = pg.firstRow; r <= pg.lastRow; ++r) {
            const int rowTwips = int(m_grid.rowHeight(r) * twipsPerUnit);
            QByteArray defs = "\\trowd\\trgaph57\\trleft0\\trrh" + QByteArray::number(rowTwips) + '\n';
            QByteArray cells;
            double right = 0;
            for (int c = 1; c <= m_grid.colCount(); ++c) {
                const QRect range = m_grid.coveredAt(r, c);
                int lastCol = c;
                int source = r;
                bool continued = false;
                if (range.isValid()) {
                    lastCol = range.right();
                    source = range.top();
                    continued = range.top() != r && r != pg.firstRow;
                    if (range.left() != c) {
                        c = range.right();
                        continue;
                    }
                }
                for (int k = c; k <= lastCol; ++k)
                    right += m_grid.colWidth(k) * sx;
                const qv::PrintCell &cell = m_grid.cell(source, c);
                if (range.isValid() && range.height() > 1)
                    defs += range.top() == r || r == pg.firstRow ? "\\clvmgf" : "\\clvmrg";
                if (cell.borders & qv::BorderTop)
                    defs += "\\clbrdrt\\brdrs\\brdrw10";
                if (cell.borders & qv::BorderLeft)
                    defs += "\\clbrdrl\\brdrs\\brdrw10";
                if (cell.borders & qv::BorderBottom)
                    defs += "\\clbrdrb\\brdrs\\brdrw10";
                if (cell.borders & qv::BorderRight)
                    defs += "\\clbrdrr\\brdrs\\brdrw10";
                if (cell.background.isValid())
                    defs += "\\clcbpat" + qv::RtfColourIndex(cell.background, colours);
                defs += "\\clvertalc\\cellx" + QByteArray::number(int(right)) + '\n';

                QByteArray content = "\\pard\\intbl";
                content += cell.align == 1 ? "\\qc" : cell.align == 2 ? "\\qr" : "\\ql";
                content += "\\fs" + QByteArray::number(int((cell.pointSize > 0 ? cell.pointSize : 8.0) * 2));
                content += cell.bold ? "\\b" : "\\b0";
                content += cell.italic ? "\\i" : "\\i0";
                if (cell.color.isValid())
                    content += "\\cf" + qv::RtfColourIndex(cell.color, colours);
                else
                    content += "\\cf0";
                content += ' ';
                if (!continued) {
                    const int h = int(m_grid.height(source, range.isValid() ? range.bottom() : source) * twipsPerUnit);
                    double w = 0;
                    for (int k = c; k <= lastCol; ++k)
                        w += m_grid.colWidth(k) * sx;
                    if (cell.control == qv::PrintControlDrawing && m_pOffer) {
                        const QString file = cell.text;
                        content += pngPicture(
                            [this, &file](QPainter &p, const QRect &r) { drawUnitPicture(p, r, file); },
                            int(w) - 120, qMax(200, h - 60));
                    } else if (cell.control == qv::PrintControlCad && !cell.text.isEmpty()) {
                        // The unit's production drawing, read back from its
                        // temporary file and fitted into the cell.
                        const QString file = cell.text;
                        content += pngPicture(
                            [&file](QPainter &p, const QRect &r) { DrawCadDrawing(p, file, QRectF(r)); },
                            int(w) - 120, qMax(200, h - 60));
                    } else if (cell.control == qv::PrintControlFanGraph && !cell.text.isEmpty()) {
                        const QString curves = cell.text;
                        content += pngPicture(
                            [&curves](QPainter &p, const QRect &r) {
                                CGXFanGraphControl chart(true);
                                const double k = 180.0 / 96.0;
                                p.scale(k, k);
                                chart.Draw(p, QRect(0, 0, int(r.width() / k), int(r.height() / k)), curves);
                            },
                            int(w) - 120, qMax(200, h - 60));
                    } else if (cell.control == qv::PrintControlMollier && !cell.text.isEmpty() && s_psychroChart.draw) {
                        const QString points = cell.text;
                        content += pngPicture(
                            [&points](QPainter &p, const QRect &r) {
                                const double k = 180.0 / 96.0;
                                p.scale(k, k);
                                s_psychroChart.draw(p, QRect(0, 0, int(r.width() / k), int(r.height() / k)), points);
                            },
                            int(w) - 120, qMax(200, h - 60));
                    } else if (cell.control == qv::PrintControlNone || cell.control == qv::PrintControlRichText) {
                        content += qv::RtfText(cell.text.trimmed().isEmpty() ? QString() : cell.text);
                    }
                }
                cells += content + "\\cell\n";
                c = lastCol;
            }
            body += defs + cells + "\\row\n";
        }
    }

    QByteArray table = "{\\colortbl;";
    for (const QColor &c : colours)
        table += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue"
            + QByteArray::number(c.blue()) + ';';
    table += "}\n";
    QByteArray doc = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\n" + table;
    doc += "{\\info{\\title " + qv::RtfText(m_pOffer ? QStringLiteral("Off. ") + qv::PrintedOfferNumber(*m_pOffer) : QString())
        + "}}\n";
    doc += "\\paperw" + QByteArray::number(pageW) + "\\paperh" + QByteArray::number(pageH) + "\\margl"
        + QByteArray::number(marL) + "\\margr" + QByteArray::number(marR) + "\\margt" + QByteArray::number(marT)
        + "\\margb" + QByteArray::number(marB) + '\n';
    doc += body + "\\pard\\par}\n";

    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // Whole or not at all: a write the disk takes only in part is not committed.
    const bool ok = f.write(doc) == doc.size() && f.flush() && f.commit();
    if (m_pOffer)
        m_pOffer->m_bPrinting = false;
    return ok;
}
