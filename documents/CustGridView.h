#pragma once
// CCustGridView: shows, prints or writes as a PDF one ready-made grid, such
// as the internal price detail of a unit, page after page in landscape with
// page numbers; "Quarvelo Report" is the title of its window and document.

#include "core/PrintGrid.h"

#include <QByteArray>
#include <QList>
#include <QString>

class COffer;
class QPagedPaintDevice;

class CCustGridView {
public:
    CCustGridView() = default;

    void SetOffer(COffer *offer) { m_pOffer = offer; }
    COffer *GetOffer() const { return m_pOffer; }
    void SetGrid(const qv::PrintGrid &grid) { m_grid = grid; }
    // Rows before which a new page starts, whatever room is left.
    void SetPageBreaks(const QList<int> &rows) { m_pageBreaks = rows; }
    const QList<int> &PageBreaks() const { return m_pageBreaks; }
    const qv::PrintGrid &Grid() const { return m_grid; }
    void SetTargetPrinter(const QString &name) { m_targetPrinter = name; }
    // An unattended print (the offer's pass over its units) names its files
    // after the offer, the unit row and the supply air flow, in the PDF
    // folder of the documents folder.
    void SetUnattended(bool on) { m_unattended = on; }
    const QString &TargetPrinter() const { return m_targetPrinter; }
    QString Title() const { return QStringLiteral("Quarvelo Report"); }

    // Rows of each page: a new page where the next row does not fit, and at
    // every recorded page break.
    struct Page {
        int firstRow = 1;
        int lastRow = 0;
    };
    QList<Page> Paginate(double pageHeightPt) const;

    // Paints every page on the device (a printer or a PDF writer).
    bool Print(QPagedPaintDevice &device);
    // The PDF file, written whole or not at all.
    bool WritePdf(const QString &path);
    // The same pages as an RTF document (one table per page, a page break
    // between pages), written whole or not at all.
    bool WriteRtf(const QString &path);
    QByteArray RtfDocument(double pageHeightPt) const;

    // The price detail's output file: the PDF folder (PDFPath), the user
    // name, the unit's letter and "DettaglioPrezzi.PDF", every "/" removed;
    // unattended: the documents folder's "PDF" folder and
    // "<user><letter>DettaglioPrezzi<offer>-<row>-<supply flow>.PDF".
    // Empty, with the refused name in error, when the name is no plain file
    // name.
    QString OutputFileName(QString *error = nullptr) const { return OutputFileName(false, error); }
    // The same name with "RTF" in the RTF folder (RTFPATH) for an RTF file.
    QString OutputFileName(bool rtf, QString *error) const;

private:
    COffer *m_pOffer = nullptr;
    qv::PrintGrid m_grid;
    QString m_targetPrinter;
    bool m_unattended = false;
    QList<int> m_pageBreaks;
};
