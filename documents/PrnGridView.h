#pragma once
// CPrnGridView: the printout grid into which a unit's printed offer is
// assembled block by block (templates of the report folder and the report
// pages of the sections), and which is then paged, framed (footer, page
// numbers, the header of continuation pages) and painted on a printer, a PDF
// file or written as an RTF file.

#include "calc/ChartTypes.h"
#include "core/PrintGrid.h"
#include "sections/framework/Printout.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class COffer;
class QPagedPaintDevice;
class QPdfWriter;
class QPainter;
class QRect;
class QTemporaryDir;

class CPrnGridView : public qv::Printout {
public:
    CPrnGridView();
    ~CPrnGridView() override;

    void SetOffer(COffer *offer) { m_pOffer = offer; }
    COffer *GetOffer() const { return m_pOffer; }
    void SetFirstPageNumber(int n) { m_firstPage = n < 1 ? 1 : n; }
    void SetTitleSuffix(const QString &suffix) { m_titleSuffix = suffix; }
    void SetTargetPrinter(const QString &name) { m_targetPrinter = name; }
    const QString &TargetPrinter() const { return m_targetPrinter; }

    void OnInitialUpdate();
    void ResetPrintout();
    void AppendGrid(const qv::PrintGrid &source, bool breakIfNoFit, int insertRow, bool wrapCounters,
                    int columnOffset) override;
    int &RowsOnPage() override { return m_rowsOnPage; }
    void InsertPageBreak(bool withHeader);
    // Loads a template of the report folder, replaces its codes and appends it.
    void AppendTemplate(const QString &name, bool breakIfNoFit = false);
    void AppendFirstPages(COffer *offer);
    void AppendModuleHeader(COffer *offer);
    void AppendFlowDiagram(bool manual);
    // The Ecodesign block: "Eco.ogl" for a unit rated under Ecodesign or
    // Eurovent-certified, "EcoNo.ogl" for any other.
    void AppendEcodesignBlock();
    void AppendClosingBlocks();
    void AppendPriceSummary();
    // The price summary of a unit of a catalogue line: its listed catalogue
    // items with their amounts, and, when prices are printed, what the
    // amounts are.
    void AppendTemplatePriceSummary();
    // The commercial conditions at the foot of the page ("RiepPrezziFoot1.ogl")
    // after the padding rows that bring them there.
    void AppendPriceFooter();
    void ReplaceCellCodes(qv::PrintGrid &grid);
    // Report templates that could not be read while the printout was filled
    // (each name once), for the one message that names them.
    void NoteMissingTemplate(const QString &name);
    const QStringList &MissingTemplates() const { return m_missingTemplates; }

    // ---- pages and output ----------------------------------------------------
    struct Page {
        int firstRow = 1;
        int lastRow = 0;
    };
    // The pages of the printout: manual breaks, and a new page where the next
    // row does not fit.
    QList<Page> Paginate() const;
    // Rows whose texts need more room, wrapped in their cells, grow to hold
    // them (never beyond a page).
    void FitRowsToTexts();
    // Paints every page on the device (a QPdfWriter or a QPrinter).
    bool Print(QPagedPaintDevice &device);
    bool WritePdf(const QString &path);
    // The same printout grid as an RTF document.
    bool WriteRtf(const QString &path);

    // The output file of a virtual printer (Export to PDF / WORD): the folder
    // of the PDF or RTF setting and the name built from the offer. Empty, with
    // the reason in error, when a name part taken from the offer is not a
    // plain file name.
    QString OutputFileName(bool rtf, QString *error = nullptr) const;

    // Texts of the page frame, for a page (1-based) of pageCount.
    QStringList FooterTexts(int page, int pageCount) const;
    // The RTF header and footer groups of one unit's pages.
    QByteArray HeadersAndFooters(int first, int last, int pageCount) const;

    // The picture of the unit now loaded for the drawing cell named `name`,
    // made now and kept with the printout (not made again for that cell):
    // a whole-offer print keeps each unit's while it is the loaded unit.
    void KeepUnitPicture(const QString &name);

    const qv::PrintGrid &Grid() const { return m_grid; }
    const QList<int> &PageBreaks() const { return m_pageBreaks; }
    double UsedHeight() const { return m_usedHeight; }
    double PageHeight() const { return m_pageHeight; }

    // Template members (paths relative to the report folder).
    QString m_moduleHeaderTemplate;
    QString m_firstSheetTemplate;
    QString m_pageBreakHeaderTemplate;
    QString m_secondSheetTemplate;
    QString m_thirdSheetTemplate;
    QString m_reportFooterTemplate;
    QString m_commercialFooterTemplate;
    int m_headerRows = 0;

    // The common database connection that converts air flows to the unit's
    // unit of measure (set by the application).
    static QString s_commonConnection;

    // The psychrometric chart of the printout's chart cells: the cell text of
    // the unit's points, and the drawing of a cell text into a rectangle (at
    // screen scale). The chart is a control of the user interface, which the
    // application hands over; without it a chart cell stays empty.
    struct PsychroChart {
        std::function<QString(const QList<pnt> &)> text;
        std::function<void(QPainter &, const QRect &, const QString &)> draw;
    };
    static PsychroChart s_psychroChart;

private:
    double pageHeightFor() const;
    // Empty rows that bring the conditions block to the foot of its page.
    void appendFooterPadding();
    bool writePdf(QPdfWriter &writer);
    void paintPage(QPainter &p, int pageIndex, const QList<Page> &pages, double pageW, double pageH, double dpi);
    void paintCell(QPainter &p, const qv::PrintCell &cell, const QRectF &rect, double dpi);
public:
    // A CAD cell: the drawing file read back and painted fitted into the
    // rectangle, without a background; a missing or unreadable file, or a
    // cell of a pixel or less, draws nothing.
    static void DrawCadDrawing(QPainter &p, const QString &file, const QRectF &rect);
    // A picture cell: the picture file scaled to the cell, or with "#N" at
    // the end at its own size from the cell's top-left corner.
    static void DrawPictureCell(QPainter &p, const QString &value, const QRectF &rect);
private:
    QMarginsF marginsPt() const;
    int unitFirstPage(int page, const QList<Page> &pages) const;
    QString reportFolder() const;
    // The picture file of a "/b" cell (the text after the code).
    QString bitmapFor(const QString &rest) const;
    // A file of this printout's own private temporary folder (made on first
    // use, removed with the view); empty when the folder cannot be made.
    QString privateFile(const QString &name);
    // Plays the unit picture of a drawing cell into `rect` (kept, else made
    // for the loaded unit).
    void drawUnitPicture(QPainter &p, const QRect &rect, const QString &name);

    QString m_targetPrinter;
    int m_firstPage = 1;
    QString m_titleSuffix;
    int m_rowsPerPage = 58;
    int m_rowsOnPage = 0;
    QList<int> m_diagramRows;
    double m_pageHeight = 1020;
    double m_usedHeight = 0;
    QList<int> m_rowsToFit;
    QStringList m_tempPictures;
    // The unit pictures of the drawing cells, as SVG bytes by the cell's
    // name (empty: the picture could not be made), kept in memory up to a
    // total size; beyond it they go to their files in the private folder.
    QHash<QString, QByteArray> m_unitPictures;
    qint64 m_unitPictureBytes = 0;
    QList<int> m_drawingRows;
    QStringList m_tempDrawings; // the temporary CAD drawings the printout named, deleted with it
    QList<int> m_pageBreaks; // a new page starts at each of these rows
    COffer *m_pOffer = nullptr;
    qv::PrintGrid m_grid;
    qv::PrintGrid m_work;
    std::unique_ptr<QTemporaryDir> m_tempDir;
    QStringList m_missingTemplates;
};
