#include "documents/PrnGridView.h"

#include "core/Language.h"
#include "core/Options.h"
#include "core/Picture.h"
#include "documents/PrintValueCodes.h"
#include "documents/UnitDrawing.h"
#include "production/ProduzioneDwgBase.h"
#include "offer/ChartPoints.h"
#include "offer/Offer.h"
#include "platform/Paths.h"
#include "platform/PrivateFolder.h"
#include "sections/fans/FanGraphControl.h"
#include "platform/Settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

const QString kOptions = QStringLiteral("Options");

bool optionIs(const char *key, double value) { return GetOptionValue(QLatin1String(key)) == value; }

int leadingNumber(const QString &text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    qint64 n = 0;
    while (i < text.size() && text.at(i).isDigit() && n < 100000000)
        n = n * 10 + text.at(i++).digitValue();
    return int(negative ? -n : n);
}

// The length of a code and the digits that follow it.
qsizetype codeLength(const QString &text, qsizetype at)
{
    qsizetype i = at + 2;
    while (i < text.size() && text.at(i).isDigit())
        ++i;
    return i - at;
}

QString trimmedRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// The first of the private characters that stand for the values of a cell
// while its codes are read.
constexpr int kValueMark = 0xE000;

// The working text with its value marks replaced by the values, in one pass.
QString withValues(const QString &work, const QStringList &values)
{
    if (values.isEmpty())
        return work;
    QString out;
    out.reserve(work.size());
    for (const QChar ch : work) {
        const int k = int(ch.unicode()) - kValueMark;
        if (k >= 0 && k < values.size())
            out += values.at(k);
        else
            out += ch;
    }
    return out;
}

// Grid units (row heights and column widths) as millimetres on paper.
constexpr double kMmPerUnit = 0.25;
constexpr double kMmPerPt = 25.4 / 72.0;
// The resolution texts are measured at, as the PDF is written.
constexpr double kMeasureDpi = 300.0;

QFont cellFont(const qv::PrintCell &cell, const QPaintDevice *device)
{
    Q_UNUSED(device);
    // A printout's cells use a few sizes and styles: each font is made once.
    const double size = cell.pointSize > 0 ? cell.pointSize : 8.0;
    struct Made {
        double size;
        bool bold, italic;
        QFont font;
    };
    thread_local std::vector<Made> fonts;
    for (const Made &m : fonts)
        if (m.size == size && m.bold == cell.bold && m.italic == cell.italic)
            return m.font;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleStrategy(QFont::PreferNoShaping); // plain letters: the text stays searchable
    f.setPointSizeF(size);
    f.setBold(cell.bold);
    f.setItalic(cell.italic);
    if (fonts.size() >= 64)
        fonts.clear();
    fonts.push_back({size, cell.bold, cell.italic, f});
    return f;
}

// The key of a measure: the cell's font (its size and style: the family is
// always the same), the device's resolution, the numbers of the box and the
// text.
struct MeasureKey {
    double size = 0;
    int style = 0;
    double numbers[4] = {0, 0, 0, 0};
    QString text;
    bool operator==(const MeasureKey &o) const
    {
        return size == o.size && style == o.style && std::equal(std::begin(numbers), std::end(numbers), o.numbers)
            && text == o.text;
    }
};
size_t qHash(const MeasureKey &k, size_t seed = 0)
{
    seed = qHashBits(&k.size, sizeof k.size, seed);
    seed = qHashBits(k.numbers, sizeof k.numbers, seed);
    return qHashMulti(seed, k.style, k.text);
}
MeasureKey measureKey(const qv::PrintCell &cell, double dpi, double a, double b = 0, double c = 0)
{
    MeasureKey k;
    k.size = cell.pointSize > 0 ? cell.pointSize : 8.0;
    k.style = (cell.bold ? 1 : 0) | (cell.italic ? 2 : 0);
    k.numbers[0] = dpi;
    k.numbers[1] = a;
    k.numbers[2] = b;
    k.numbers[3] = c;
    k.text = cell.text;
    return k;
}

// What a measure of a text in a font gave, kept for the next printout: a
// printout measures the same labels on every unit, and a print of many units
// the same values too. Bounded: past its size the list starts again.
template <typename Value>
class Measured {
public:
    explicit Measured(qsizetype limit) : m_limit(limit) {}
    const Value *find(const MeasureKey &key) const
    {
        const auto it = m_values.constFind(key);
        return it == m_values.constEnd() ? nullptr : &*it;
    }
    const Value &keep(const MeasureKey &key, Value value)
    {
        if (m_values.size() >= m_limit)
            m_values.clear();
        return *m_values.insert(key, std::move(value));
    }

private:
    qsizetype m_limit;
    QHash<MeasureKey, Value> m_values;
};


// A device whose metrics are those of the PDF page.
const QImage &measureDevice()
{
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dpm = int(kMeasureDpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

// The text cut at a word boundary, with an ellipsis, so that wrapped at
// width it stands within height.
QString fittedText(const QString &text, const QFontMetricsF &fm, double width, double height, int flags)
{
    const auto fits = [&](const QString &t) {
        return fm.boundingRect(QRectF(0, 0, width, 1e9), flags | Qt::TextWordWrap, t).height() <= height + 0.5;
    };
    if (fits(text))
        return text;
    const QChar ellipsis(0x2026);
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(text.left(mid) + ellipsis))
            lo = mid;
        else
            hi = mid - 1;
    }
    qsizetype cut = lo;
    // Whole words, and never half of a character pair.
    const qsizetype space = text.left(cut).lastIndexOf(QLatin1Char(' '));
    if (space > 0 && cut < text.size() && !text.at(cut).isSpace())
        cut = space;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut).trimmed() + ellipsis;
}

// The text with each character the printout's font has no glyph for (an
// emoji) shown as the replacement mark instead of a gap or a glyph of some
// other font that a reader of the PDF cannot read back; a character of two
// code units is replaced whole.
QString withDrawableGlyphs(const QString &text, const QFont &font)
{
    bool plain = true;
    for (const QChar ch : text)
        if (ch.unicode() >= 0x0250) {
            plain = false;
            break;
        }
    if (plain)
        return text;
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return text;
    const char32_t mark = raw.supportsCharacter(char32_t(0xFFFD)) ? 0xFFFD : U'?';
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t ch = text.at(i).unicode();
        qsizetype width = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ch = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            width = 2;
        }
        const bool keep = ch < 0x0250 || QChar::category(ch) == QChar::Other_Format
            || QChar::category(ch) == QChar::Mark_NonSpacing || QChar::isSpace(ch) || raw.supportsCharacter(ch);
        if (keep)
            out += text.mid(i, width);
        else
            out += QString::fromUcs4(&mark, 1);
        i += width - 1;
    }
    return out;
}

// A footer text of the print language; the fallback while the language is
// not open or has no text for the id.
QString footerWording(int id, const QString &fallback)
{
    const QString text = PrintLanguage().IsOpen() ? PrintLanguage().GetText(id).trimmed() : QString();
    return text.isEmpty() ? fallback : text;
}

} // namespace

CPrnGridView::CPrnGridView() = default;

// Picture files made for this printout live in its private temporary folder
// and go with it; so do the temporary CAD drawings it named (and no other
// file of their folder).
CPrnGridView::~CPrnGridView()
{
    for (const QString &file : std::as_const(m_tempDrawings))
        QFile::remove(file);
}

QString CPrnGridView::privateFile(const QString &name)
{
    if (!m_tempDir) {
        // Made with owner-only access: nothing of another user is read, and
        // no file there is older than this printout.
        m_tempDir = qv::privateTempDir(QStringLiteral("print"));
        if (!m_tempDir)
            return QString();
    }
    return m_tempDir->filePath(name);
}

namespace {
// The unit pictures a printout keeps in memory at most (beyond, each one
// goes to its file, as a printout of many units would otherwise hold them all).
constexpr qint64 kUnitPictureBytes = 64 * 1024 * 1024;
} // namespace

void CPrnGridView::KeepUnitPicture(const QString &name)
{
    if (!m_pOffer || name.isEmpty() || m_unitPictures.contains(name))
        return;
    if (m_unitPictureBytes >= kUnitPictureBytes) {
        CUnitDrawing::WriteUnitPicture(*m_pOffer, name);
        return;
    }
    QByteArray svg;
    CUnitDrawing::UnitPictureSvg(*m_pOffer, svg);
    m_unitPictureBytes += svg.size();
    m_unitPictures.insert(name, svg);
}

void CPrnGridView::drawUnitPicture(QPainter &p, const QRect &rect, const QString &name)
{
    if (!m_pOffer)
        return;
    // A picture of its file (past the memory's room) is played from it.
    if (!m_unitPictures.contains(name) && QFile::exists(CUnitDrawing::UnitPictureFile(name))) {
        CUnitDrawing::DrawUnitMetafile(*m_pOffer, p, rect, name, 1.0, 100);
        return;
    }
    KeepUnitPicture(name);
    const auto kept = m_unitPictures.constFind(name);
    if (kept != m_unitPictures.constEnd()) {
        if (!kept->isEmpty())
            CUnitDrawing::DrawUnitPictureSvg(*m_pOffer, p, rect, *kept, 1.0, 100);
        return;
    }
    CUnitDrawing::DrawUnitMetafile(*m_pOffer, p, rect, name, 1.0, 100);
}

CPrnGridView::PsychroChart CPrnGridView::s_psychroChart;

QString CPrnGridView::reportFolder() const
{
    return qv::folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\"));
}

void CPrnGridView::OnInitialUpdate()
{
    // The page setup: the column layout of "empty.ogl" of the report folder.
    m_grid.clear();
    qv::PrintGrid empty;
    if (empty.load(reportFolder() + QStringLiteral("empty.ogl")))
        for (int c = 1; c <= empty.colCount(); ++c) {
            m_grid.setColCount(c);
            m_grid.setColWidth(c, empty.colWidth(c));
        }
    const auto resolve = [this](const QString &name) {
        return m_pOffer ? m_pOffer->GetExtraReportTemplate(name, false) : name;
    };
    m_firstSheetTemplate = resolve(QStringLiteral("FoglioStampa.ogl"));
    m_secondSheetTemplate = resolve(m_pOffer && m_pOffer->SERIEMAC == 8 ? QStringLiteral("FoglioStampa1Euro.ogl")
                                                                        : QStringLiteral("FoglioStampa1.ogl"));
    m_reportFooterTemplate = optionIs("SOUNDPOWERSTAMPA", 0) ? QString() : resolve(QStringLiteral("repFoot.ogl"));
    m_commercialFooterTemplate = resolve(QStringLiteral("ComrepFoot.ogl"));
    m_pageHeight = 1020 - (optionIs("PRINTHEADEALLPAGES", 1) ? 100 : 0);
}

void CPrnGridView::ResetPrintout()
{
    if (m_grid.rowCount() >= 2) {
        m_grid.setRowCount(0);
        m_grid.setRowCount(1);
        m_pageBreaks.clear();
        m_rowsToFit.clear();
        m_drawingRows.clear();
        m_diagramRows.clear();
    }
}

void CPrnGridView::AppendGrid(const qv::PrintGrid &source, bool breakIfNoFit, int insertRow, bool wrapCounters,
                              int columnOffset)
{
    const int R = source.rowCount();
    const int C = source.colCount();
    if (R == 0 || C == 0)
        return;
    const double H = source.height(1, R);
    const bool ordinary = columnOffset == 0 || insertRow == 0;
    if (ordinary) {
        m_pageHeight = 1020 - (optionIs("PRINTHEADEALLPAGES", 1) ? 100 : 0);
        if (m_pageHeight < m_usedHeight + H && breakIfNoFit)
            InsertPageBreak(true);
        if (m_rowsOnPage + R >= m_rowsPerPage && !breakIfNoFit && wrapCounters)
            m_rowsOnPage -= m_rowsPerPage;
        if (m_pageHeight <= H + m_usedHeight && !breakIfNoFit && wrapCounters)
            m_usedHeight -= m_pageHeight;
        m_rowsOnPage += R;
        m_usedHeight += H;
    }
    const int B = insertRow <= 0 ? m_grid.rowCount() : insertRow - 1;
    while (m_grid.colCount() < columnOffset + C) {
        const int c = m_grid.colCount() + 1;
        m_grid.setColCount(c);
        m_grid.setColWidth(c, source.colWidth(c - columnOffset));
    }
    if (ordinary)
        m_grid.insertRows(B, R);
    else if (m_grid.rowCount() < B + R)
        m_grid.setRowCount(B + R);
    for (int r = 1; r <= R; ++r) {
        m_grid.setRowHeight(B + r, source.rowHeight(r));
        for (int c = 1; c <= C; ++c) {
            qv::PrintCell cell = source.cell(r, c);
            if (cell.text.contains(QLatin1String("{\\"))) {
                cell.control = qv::PrintControlRichText;
                cell.background = QColor(255, 255, 255);
                if (!m_rowsToFit.contains(B + r))
                    m_rowsToFit.append(B + r);
            }
            m_grid.cellRef(B + r, columnOffset + c) = cell;
        }
    }
    for (const QRect &range : source.covered())
        m_grid.setCovered(range.top() + B, range.left() + columnOffset, range.bottom() + B,
                          range.right() + columnOffset);
}

void CPrnGridView::InsertPageBreak(bool withHeader)
{
    const int row = m_grid.rowCount() + 1;
    if (!m_pageBreaks.contains(row))
        m_pageBreaks.append(row);
    m_rowsOnPage = 0;
    m_usedHeight = 0;
    if (withHeader && optionIs("INSERTREPORTHEADERPAGEBRAK", 1) && !m_pageBreakHeaderTemplate.isEmpty()) {
        qv::PrintGrid header;
        if (header.load(reportFolder() + m_pageBreakHeaderTemplate)) {
            ReplaceCellCodes(header);
            AppendGrid(header, false, 0, true, 0);
        }
    }
}

void CPrnGridView::AppendTemplate(const QString &name, bool breakIfNoFit)
{
    if (name.isEmpty())
        return;
    // A template that is missing or cannot be read is skipped.
    if (!m_work.load(reportFolder() + name))
        return;
    ReplaceCellCodes(m_work);
    AppendGrid(m_work, breakIfNoFit, 0, true, 0);
}

void CPrnGridView::AppendFirstPages(COffer *offer)
{
    m_rowsOnPage = 0;
    m_usedHeight = 0;
    m_pOffer = offer;
    AppendTemplate(m_firstSheetTemplate);
    AppendTemplate(m_secondSheetTemplate);
    AppendTemplate(m_thirdSheetTemplate);
    // The unit's print kind 0 starts its sections on a page of their own.
    if (!offer || offer->m_printKind == 0)
        InsertPageBreak(true);
}

void CPrnGridView::AppendModuleHeader(COffer *offer)
{
    if (!optionIs("STAMPAINSTESTAZIONEMODULO", 1))
        return;
    m_moduleHeaderTemplate = QStringLiteral("SEZIONE.ogl");
    AppendTemplate(offer ? offer->GetExtraReportTemplate(m_moduleHeaderTemplate, false) : m_moduleHeaderTemplate,
                   true);
}

void CPrnGridView::AppendFlowDiagram(bool manual)
{
    AppendTemplate(manual ? QStringLiteral("StampaFlussoMan.ogl") : QStringLiteral("StampaFlussoRip.ogl"), true);
}

void CPrnGridView::AppendClosingBlocks()
{
    const auto resolve = [this](const QString &name, bool check) {
        return m_pOffer ? m_pOffer->GetExtraReportTemplate(name, check) : name;
    };
    const QString additional = resolve(QStringLiteral("AdditionalEquipment.ogl"), true);
    if (!additional.isEmpty())
        AppendTemplate(additional, true);
    if (!m_reportFooterTemplate.isEmpty()) {
        InsertPageBreak(true);
        AppendTemplate(m_reportFooterTemplate, true);
    }
    // The glossary joins with the subsystem that fills it.
    // A unit of a catalogue line prints the items it is priced from.
    if (m_pOffer && (m_pOffer->m_bTemplate || m_pOffer->m_bSerieTemplate || m_pOffer->m_bTemplateBuilt)) {
        bool listed = false;
        for (const CQuotaLamiera &part : std::as_const(m_pOffer->m_lamiere))
            listed = listed || part.flags54[0];
        if (listed) {
            if (m_pOffer->SERIEMAC == 9 || m_pOffer->SERIEMAC == 10)
                InsertPageBreak(true);
            AppendTemplatePriceSummary();
        }
    }
    // Ecodesign: a unit rated under it, or of an application type that is
    // not exempt, prints the block where the installation offers Ecodesign;
    // a Eurovent-certified unit prints it in any case.
    if (m_pOffer) {
        const bool eurovent = m_pOffer->EUROVENT != 0;
        const bool concerned = m_pOffer->ResetEcodesignFlag() != 0 || m_pOffer->ECO_TIPOUTA != 1;
        if (concerned ? (optionIs("ECODESIGN", 1) || eurovent) : eurovent)
            AppendEcodesignBlock();
    }
    // The CAD sheet of the unit: the temporary drawing saved before the print.
    if (m_pOffer && m_pOffer->m_bStampaTavolaCad) {
        const QString file = CProduzioneDwgBase::TemporaryDrawingPath(m_pOffer->m_dwgPath, m_pOffer->IDOfferRighe);
        if (QFileInfo(file).isFile()) {
            qv::PrintGrid block;
            const QString name = resolve(QStringLiteral("DWG.ogl"), false);
            if (!qv::isPlainFileName(name) || !block.load(reportFolder() + name)) {
                NoteMissingTemplate(QStringLiteral("DWG.ogl"));
            } else {
                m_drawingRows.append(m_grid.rowCount());
                ReplaceCellCodes(block);
                AppendGrid(block, false, 0, true, 0);
            }
        }
    }
    // The psychrometric chart of the unit's treatments, on a page of its own.
    const QString diagram = resolve(QStringLiteral("diagramma.ogl"), false);
    if (!diagram.isEmpty() && m_pOffer && m_pOffer->m_bStampaDiagramma && !qv::PsychroChartPoints(*m_pOffer).isEmpty()) {
        qv::PrintGrid block;
        if (!qv::isPlainFileName(diagram) || !block.load(reportFolder() + diagram)) {
            NoteMissingTemplate(QStringLiteral("diagramma.ogl"));
            return;
        }
        InsertPageBreak(true);
        m_diagramRows.append(m_grid.rowCount());
        ReplaceCellCodes(block);
        AppendGrid(block, false, 0, true, 0);
    }
}

void CPrnGridView::AppendEcodesignBlock()
{
    const bool rated = m_pOffer && (m_pOffer->ResetEcodesignFlag() != 0 || m_pOffer->EUROVENT != 0);
    AppendTemplate(rated ? QStringLiteral("Eco.ogl") : QStringLiteral("EcoNo.ogl"), true);
}

void CPrnGridView::AppendTemplatePriceSummary()
{
    m_rowsOnPage = 0;
    m_usedHeight = 0;
    AppendTemplate(QStringLiteral("RiepPrezziHeadTemplate.ogl"));
    if (m_pOffer) {
        for (int i = 0; i < m_pOffer->m_lamiere.size(); ++i) {
            if (!m_pOffer->m_lamiere.at(i).flags54[0])
                continue;
            m_pOffer->m_lamieraStampa = i;
            AppendTemplate(QStringLiteral("riepprezziTemplate.ogl"));
        }
        for (int j = 0; j < m_pOffer->m_righeRiepilogo.size(); ++j) {
            m_pOffer->m_lamieraStampa = int(m_pOffer->m_lamiere.size()) + j;
            AppendTemplate(QStringLiteral("riepprezziTemplate.ogl"));
        }
        m_pOffer->m_lamieraStampa = -1;
        if (m_pOffer->m_bStampaPrezzi) {
            AppendTemplate(QStringLiteral("RiepPrezziTotTemplate.ogl"));
            AppendTemplate(QStringLiteral("RiepPrezziFootTemplate.ogl"));
        }
    }
    InsertPageBreak(false);
}

void CPrnGridView::appendFooterPadding()
{
    int n = (m_rowsOnPage / 50) * 51 - m_rowsOnPage + 43;
    if (n < 1)
        n = 1;
    qv::PrintGrid padding;
    padding.setColCount(qMax(1, m_grid.colCount()));
    for (int c = 1; c <= m_grid.colCount(); ++c)
        padding.setColWidth(c, m_grid.colWidth(c));
    padding.setRowCount(n);
    AppendGrid(padding, false, 0, true, 0);
}

void CPrnGridView::AppendPriceFooter()
{
    if (m_commercialFooterTemplate.isEmpty())
        return;
    appendFooterPadding();
    AppendTemplate(QStringLiteral("RiepPrezziFoot1.ogl"));
}

void CPrnGridView::AppendPriceSummary()
{
    m_rowsOnPage = 0;
    m_usedHeight = 0;
    AppendTemplate(QStringLiteral("RiepPrezziHead.ogl"));
    if (m_pOffer)
        for (int i = 0; i < m_pOffer->m_printedUnits.size(); ++i) {
            m_pOffer->m_rigaPrezzoCorrente = i;
            AppendTemplate(QStringLiteral("riepprezzi.ogl"));
        }
    AppendTemplate(QStringLiteral("RiepPrezziFoot.ogl"));
    if (optionIs("STAMPACONDIZIONI_FOOT", 1) && m_pOffer && m_pOffer->m_printKind == 0)
        appendFooterPadding();
    AppendTemplate(QStringLiteral("RiepPrezziFoot1.ogl"));
}

void CPrnGridView::NoteMissingTemplate(const QString &name)
{
    if (!name.isEmpty() && !m_missingTemplates.contains(name, Qt::CaseInsensitive))
        m_missingTemplates.append(name);
}

// ---- print codes ---------------------------------------------------------------

void CPrnGridView::ReplaceCellCodes(qv::PrintGrid &g)
{
    bool repeat = false;
    bool insertion = false;
    bool packing = false;
    int packCol = 0;
    int packRow = 0;
    for (int r = 1; r <= g.rowCount();) {
        bool dropCandidate = false;
        bool allEmpty = true;
        for (int c = 1; c <= g.colCount(); ++c) {
            const QRect range = g.coveredAt(r, c);
            if (range.isValid() && (range.left() != c || range.top() != r)) {
                c = range.right();
                continue;
            }
            qv::PrintCell &cell = g.cellRef(r, c);
            if (!cell.text.isEmpty()) {
                QString work = cell.text;
                bool written = false;
                bool nCell = false;
                qsizetype i;
                // Values stand in the working text as private marks until
                // every code of the template text has been read: what a value
                // holds is never read as a code.
                QStringList values;
                const auto mark = [&values](const QString &value) {
                    values.append(value);
                    return QString(QChar(kValueMark + int(values.size()) - 1));
                };
                const auto countValue = [&](const QString &value) {
                    if (nCell) {
                        if (!value.trimmed().isEmpty())
                            allEmpty = false;
                    } else {
                        allEmpty = false;
                    }
                };
                if ((i = work.indexOf(QLatin1String("/p"))) >= 0) {
                    int values[3] = {0, 0, 0};
                    qsizetype pos = i;
                    bool ok = true;
                    for (int k = 0; k < 3 && ok; ++k) {
                        const qsizetype semi = work.indexOf(QLatin1Char(';'), pos);
                        if (semi < 0) {
                            ok = false;
                            break;
                        }
                        const QString field = work.mid(pos, semi - pos);
                        values[k] = field.startsWith(QLatin1Char('/')) ? 0 : qBound(0, leadingNumber(field, 0), 255);
                        pos = semi + 1;
                    }
                    if (ok) {
                        cell.background = QColor(values[0], values[1], values[2]);
                        work = work.left(i) + work.mid(qMin(work.size(), pos + 1));
                        written = true;
                    }
                }
                if ((i = work.indexOf(QLatin1String("/i"))) >= 0) {
                    work.remove(i, 2);
                    packing = true;
                    packCol = c;
                    packRow = r;
                }
                if ((i = work.indexOf(QLatin1String("/Z"))) >= 0) {
                    // The unit's temporary drawing, saved by the production
                    // drawing before the print.
                    cell.control = qv::PrintControlCad;
                    const QString folder = m_pOffer ? m_pOffer->m_dwgPath
                                                    : qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("DWGPATH"));
                    cell.text = CProduzioneDwgBase::TemporaryDrawingPath(folder, m_pOffer ? m_pOffer->IDOfferRighe : 0);
                    if (!m_tempDrawings.contains(cell.text))
                        m_tempDrawings.append(cell.text);
                    work.clear();
                }
                if ((i = work.indexOf(QLatin1String("/w"))) >= 0 || (i = work.indexOf(QLatin1String("/x"))) >= 0) {
                    if (m_pOffer && !m_pOffer->m_bStampaDisegno) {
                        cell = qv::PrintCell();
                        if (range.isValid()) {
                            const int below = range.bottom() - r;
                            QList<QRect> keep;
                            // The picture block's rows go with it.
                            g.removeRows(r + 1, below);
                        }
                        work.clear();
                        written = true;
                    } else {
                        cell.control = qv::PrintControlDrawing;
                        const int row = m_pOffer ? m_pOffer->IDOfferRighe : 0;
                        const QString name = privateFile(QStringLiteral("dis%1-%2.emf").arg(row).arg(m_tempPictures.size()));
                        if (!name.isEmpty() && !m_tempPictures.contains(name))
                            m_tempPictures.append(name);
                        // The picture's path is the cell's value, not codes.
                        cell.text = name;
                        work.clear();
                    }
                }
                if ((i = work.indexOf(QLatin1String("/e"))) >= 0) {
                    packing = false;
                    work.remove(i, 2);
                }
                if ((i = work.indexOf(QLatin1String("/n"))) >= 0) {
                    work.remove(i, 2);
                    dropCandidate = true;
                    nCell = true;
                }
                if ((i = work.indexOf(QLatin1String("/t"))) >= 0) {
                    work.remove(i, 2);
                    repeat = true;
                    insertion = true;
                }
                if ((i = work.indexOf(QLatin1String("/d"))) >= 0) {
                    const int id = leadingNumber(work, i + 2);
                    const QString value = m_pOffer ? m_pOffer->GetGlossaryText(id) : PrintLanguage().GetText(id);
                    work.replace(i, codeLength(work, i), mark(value));
                    countValue(value);
                    written = true;
                }
                if ((i = work.indexOf(QLatin1String("/M"))) >= 0) {
                    // The chart cell's value is the unit's chart points.
                    cell.control = qv::PrintControlMollier;
                    const QString points = m_pOffer && s_psychroChart.text
                        ? s_psychroChart.text(qv::PsychroChartPoints(*m_pOffer)) : QString();
                    work = mark(points);
                    written = true;
                }
                if ((i = work.indexOf(QLatin1String("/Y"))) >= 0) {
                    cell.control = qv::PrintControlFanGraph;
                    work.remove(i, 2);
                    written = true;
                }
                if ((i = work.indexOf(QLatin1String("/v"))) >= 0) {
                    const int n = leadingNumber(work, i + 2);
                    QString value;
                    if (m_pOffer)
                        m_pOffer->GetPrintValue(int(i), work, value);
                    work.replace(i, codeLength(work, i), mark(value));
                    countValue(value);
                    written = true;
                    if (repeat) {
                        if (value.isEmpty()) {
                            repeat = false;
                        } else if (insertion) {
                            g.insertRows(r, 1);
                            for (int k = 1; k <= g.colCount(); ++k)
                                g.cellRef(r + 1, k) = g.cell(r, k);
                            g.setRowHeight(r + 1, g.rowHeight(r));
                            for (const QRect &cov : QList<QRect>(g.covered()))
                                if (cov.top() == r && cov.height() == 1)
                                    g.setCovered(r + 1, cov.left(), r + 1, cov.right());
                            g.cellRef(r + 1, c).text = QString::asprintf("/v%d/t", n + 1);
                            insertion = false;
                        } else if (r + 1 <= g.rowCount()) {
                            g.cellRef(r + 1, c).text = QString::asprintf("/v%d", n + 1);
                        }
                    }
                }
                if ((i = work.indexOf(QLatin1String("/b"))) >= 0) {
                    cell.control = qv::PrintControlBitmap;
                    work = bitmapFor(withValues(work.mid(i + 2), values).trimmed());
                    values.clear();
                    written = true;
                }
                if (written)
                    cell.text = withValues(work, values);
            }
            if (packing && c == packCol) {
                const QString t = trimmedRight(g.cell(r, c).text);
                if (!t.isEmpty()) {
                    g.cellRef(packRow, c).text = t;
                    if (r != packRow)
                        g.cellRef(r, c).text = QStringLiteral(" ");
                    ++packRow;
                }
            }
            if (range.isValid()) {
                c = range.right();
            }
        }
        if (dropCandidate && allEmpty) {
            g.removeRows(r, 1);
            continue;
        }
        ++r;
    }
}

QString CPrnGridView::bitmapFor(const QString &rest) const
{
    const QString bmp = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\"));
    const bool eurovent = m_pOffer && m_pOffer->EUROVENT != 0;
    QString name;
    if (rest.contains(QLatin1String("Energia")) && eurovent) {
        // The energy class comes with the energy-class computation, which the
        // unit does not hand to the printout yet: no picture.
        return QString();
    }
    if (rest.contains(QLatin1String("LOGOSTAMPA1"))) {
        // With a brand, start-up has put the brand's logo in the picture
        // folder under this name: the logo is always the installation's.
        return bmp + QStringLiteral("logoPrn.bmp");
    }
    if (rest.contains(QLatin1String("LOGOERP"))) {
        // Shown only when the Ecodesign check rates the unit; that check does
        // not answer the printout yet.
        return QString();
    }
    if (rest.contains(QLatin1String("inst")))
        name = m_pOffer && m_pOffer->Basamento == 1 ? QStringLiteral("enybas.bmp") : QStringLiteral("eny.bmp");
    else {
        name = rest;
        if ((rest.contains(QLatin1String("logoPrnT1")) || rest.contains(QLatin1String("Energia"))) && !eurovent)
            name.clear();
        if (rest.contains(QLatin1String("madeinpor"))
            && (!m_pOffer || m_pOffer->m_lingueStampa != QLatin1String("Portugues")))
            name.clear();
        if (rest.contains(QLatin1String("profilo")) && m_pOffer)
            name = QString::asprintf("PROF%.0f-%.0f.bmp", double(m_pOffer->GetProfileOffset()),
                                     double(m_pOffer->m_spessorePannello));
    }
    return qv::isPlainFileName(name) ? bmp + name : QString();
}

// ---- pages -------------------------------------------------------------------

void CPrnGridView::FitRowsToTexts()
{
    const double capacity = 1020 - (optionIs("PRINTHEADEALLPAGES", 1) ? 100 : 0);
    const QMarginsF m = marginsPt();
    const double contentMm = 210.0 - (m.left() + m.right()) * kMmPerPt - 10.0;
    const double total = m_grid.totalWidth();
    if (total <= 0 || contentMm <= 0)
        return;
    const double pxPerMm = kMeasureDpi / 25.4;
    const double pad = kMeasureDpi / 72.0 * 2.0;
    QList<int> pageLong;
    for (int r = 1; r <= m_grid.rowCount(); ++r)
        for (int c = 1; c <= m_grid.colCount(); ++c) {
            const QRect range = m_grid.coveredAt(r, c);
            if (range.isValid() && (range.left() != c || range.top() != r))
                continue;
            const qv::PrintCell &cell = m_grid.cell(r, c);
            if ((cell.control != qv::PrintControlNone && cell.control != qv::PrintControlRichText)
                || cell.text.trimmed().isEmpty())
                continue;
            const int lastRow = range.isValid() ? range.bottom() : r;
            const int lastCol = range.isValid() ? range.right() : c;
            double widthUnits = 0;
            for (int k = c; k <= lastCol; ++k)
                widthUnits += m_grid.colWidth(k);
            const double widthPx = widthUnits / total * contentMm * pxPerMm - 2 * pad;
            if (widthPx <= 0)
                continue;
            const QFont font = cellFont(cell, nullptr);
            thread_local Measured<double> heights(20000);
            const MeasureKey key = measureKey(cell, kMeasureDpi, widthPx);
            const double *known = heights.find(key);
            if (!known) {
                const QFontMetricsF fm(font, &measureDevice());
                known = &heights.keep(key, fm.boundingRect(QRectF(0, 0, widthPx, 1e9), Qt::TextWordWrap, cell.text).height()
                                               + fm.descent());
            }
            const double needPx = *known;
            const double need = needPx / pxPerMm / kMmPerUnit;
            const double have = m_grid.height(r, lastRow);
            if (need > have) {
                // The last row of the cell grows; no row outgrows a page.
                const double grown = m_grid.rowHeight(lastRow) + (need - have);
                m_grid.setRowHeight(lastRow, qMin(grown, capacity));
                if (grown >= capacity && !pageLong.contains(lastRow))
                    pageLong.append(lastRow);
            }
        }
    // A row that a text longer than a page grew to a whole page would leave
    // the rest of the page before it empty: it takes what is left of that
    // page instead (its text ends there with an ellipsis), when that is a
    // fair part of a page. The pages are counted as Paginate counts them.
    double used = 0;
    bool rowsOnPage = false;
    for (int r = 1; r <= m_grid.rowCount(); ++r) {
        double h = m_grid.rowHeight(r);
        if (m_pageBreaks.contains(r) && rowsOnPage) {
            used = 0;
            rowsOnPage = false;
        }
        if (used + h > capacity && rowsOnPage) {
            const double left = capacity - used;
            if (pageLong.contains(r) && left >= capacity / 4) {
                m_grid.setRowHeight(r, left);
                h = left;
            } else {
                used = 0;
            }
        }
        used += h;
        rowsOnPage = true;
    }
}

QList<CPrnGridView::Page> CPrnGridView::Paginate() const
{
    QList<Page> pages;
    const double capacity = 1020 - (optionIs("PRINTHEADEALLPAGES", 1) ? 100 : 0);
    // A CAD drawing's cell is printed whole on one page, with the caption
    // row above it: a page that has no room left for the rows the cell
    // covers ends before them.
    const auto cadBlock = [this](int r) {
        double block = 0;
        for (int c = 1; c <= m_grid.colCount(); ++c) {
            if (m_grid.cell(r, c).control != qv::PrintControlCad)
                continue;
            const QRect range = m_grid.coveredAt(r, c);
            if (range.isValid() && range.top() < r)
                continue;
            const int last = range.isValid() ? range.bottom() : r;
            double h = 0;
            for (int k = r; k <= last && k <= m_grid.rowCount(); ++k)
                h += m_grid.rowHeight(k);
            block = std::max(block, h);
        }
        return block;
    };
    Page page;
    double used = 0;
    for (int r = 1; r <= m_grid.rowCount(); ++r) {
        const double h = m_grid.rowHeight(r);
        double block = cadBlock(r);
        if (block == 0 && r < m_grid.rowCount())
            if (const double next = cadBlock(r + 1); next > 0)
                block = h + next;
        const bool manual = m_pageBreaks.contains(r) && page.lastRow >= page.firstRow;
        const bool cadOver = block > 0 && block <= capacity && used + block > capacity;
        if (manual || ((used + h > capacity || cadOver) && page.lastRow >= page.firstRow)) {
            pages.append(page);
            page = Page{r, r - 1};
            used = 0;
        }
        page.lastRow = r;
        used += h;
    }
    if (page.lastRow >= page.firstRow || pages.isEmpty())
        pages.append(page);
    // Blank rows that ran over the end of the last page (a block's spacing
    // after the unit's last section) make no page of their own.
    const auto blank = [this](int r) {
        for (int c = 1; c <= m_grid.colCount(); ++c) {
            const qv::PrintCell &cell = m_grid.cell(r, c);
            if (!cell.text.trimmed().isEmpty() || cell.control != qv::PrintControlNone || cell.borders != 0
                || cell.background.isValid())
                return false;
            if (const QRect range = m_grid.coveredAt(r, c); range.isValid() && range.top() < r)
                return false; // part of a merged cell that starts above
        }
        return true;
    };
    if (pages.size() > 1 && !m_pageBreaks.contains(pages.last().firstRow)) {
        bool allBlank = true;
        for (int r = pages.last().firstRow; allBlank && r <= pages.last().lastRow; ++r)
            allBlank = blank(r);
        if (allBlank)
            pages.removeLast();
    }
    return pages;
}

QMarginsF CPrnGridView::marginsPt() const
{
    return QMarginsF(qv::GetProfileInt(kOptions, QStringLiteral("LeftMargin"), 20),
                     qv::GetProfileInt(kOptions, QStringLiteral("TopMargin"), 20),
                     qv::GetProfileInt(kOptions, QStringLiteral("RightMargin"), 0),
                     qv::GetProfileInt(kOptions, QStringLiteral("BottomMargin"), 40));
}

int CPrnGridView::unitFirstPage(int page, const QList<Page> &) const
{
    int first = 1;
    if (m_pOffer)
        for (const COffer::PrintedUnit &e : m_pOffer->m_printedUnits)
            if (e.page > 0 && e.page < page)
                first = e.page + 1;
    return first;
}

QStringList CPrnGridView::FooterTexts(int page, int pageCount) const
{
    // Nine texts: rows 1..3 of columns 1..3, row by row.
    QStringList t(9);
    const auto at = [&t](int row, int col) -> QString & { return t[(row - 1) * 3 + (col - 1)]; };
    const auto opt = [](const char *key) { return qv::GetProfileString(kOptions, QLatin1String(key)); };
    const QString A = opt("FootCompany"), B = opt("FootIndirizzo"), C = opt("FootCity"), T = opt("FootTelefono"),
                  F = opt("FootFax"), E = opt("FootEMail");
    QString l1, l2, l3;
    if (optionIs("CFGBRAND", 1)) {
        l1 = QStringLiteral("%1 - %2").arg(GetOptionText(QStringLiteral("CFGBRAND_NAME")),
                                           GetOptionText(QStringLiteral("CFGBRAND_ADDRESS")));
        const QString fax = GetOptionText(QStringLiteral("CFGBRAND_FAX"));
        l2 = fax.isEmpty() ? QStringLiteral("- Tel %1").arg(GetOptionText(QStringLiteral("CFGBRAND_TEL")))
                           : QStringLiteral("- Tel %1 Fax %2").arg(GetOptionText(QStringLiteral("CFGBRAND_TEL")), fax);
        l3 = QStringLiteral("- E-mail %1").arg(GetOptionText(QStringLiteral("CFGBRAND_EMAIL")));
    } else {
        if (!A.isEmpty())
            l1 = B.isEmpty() ? QStringLiteral("%1 - %2").arg(A, C) : QStringLiteral("%1 - %2, %3").arg(A, B, C);
        else if (!B.isEmpty() || !C.isEmpty() || !T.isEmpty() || !F.isEmpty() || !E.isEmpty())
            l1 = QStringLiteral("%1, %2").arg(B, C);
        if (!T.isEmpty() && !F.isEmpty())
            l2 = QStringLiteral("- Tel. +%1 - Fax +%2").arg(T, F);
        else if (!T.isEmpty())
            l2 = QStringLiteral("- Tel. %1").arg(T);
        else if (!F.isEmpty())
            l2 = QStringLiteral("- Fax +%1").arg(F);
        if (!E.isEmpty())
            l3 = QStringLiteral("- E-mail %1").arg(E);
    }
    // The firm's default texts of the installation fill what is still empty.
    if (l1.isEmpty())
        l1 = qv::GetProfileString(kOptions, QStringLiteral("FootDefault1"), QStringLiteral("MOLVERA"));
    if (l2.isEmpty())
        l2 = qv::GetProfileString(kOptions, QStringLiteral("FootDefault2"));
    if (l3.isEmpty())
        l3 = qv::GetProfileString(kOptions, QStringLiteral("FootDefault3"));
    at(1, 2) = l1;
    at(2, 2) = l2;
    at(3, 2) = l3;
    if (m_pOffer) {
        at(2, 3) = footerWording(91102, QStringLiteral("Date")) + QLatin1Char(' ')
            + m_pOffer->DataOfferta.date().toString(QStringLiteral("dd-MM-yyyy"));
        if (page > 1) {
            const QString suffix = m_titleSuffix.isEmpty() ? QString() : QLatin1Char(' ') + m_titleSuffix;
            if (page == pageCount && m_pOffer->m_bStampaRiepilogo)
                at(1, 3) = QStringLiteral("Off. N° ") + qv::PrintedOfferNumber(*m_pOffer) + suffix;
            else {
                // The unit of the page: in a whole-offer printout the printed
                // unit whose last page is not before this one.
                int position = m_pOffer->POSMACCHINA;
                for (const COffer::PrintedUnit &e : m_pOffer->m_printedUnits)
                    if (e.page >= page) {
                        position = e.ordinal;
                        break;
                    }
                at(1, 3) = QStringLiteral("Off. N° ") + qv::PrintedOfferNumber(*m_pOffer)
                    + QStringLiteral("/%1").arg(qMax(1, position)) + suffix;
            }
        }
    }
    const QString version = qv::GetProfileString(QStringLiteral("Settings"), QStringLiteral("Version"),
                                                 QStringLiteral("Rel. " QV_VERSION_STRING));
    at(3, 3) = optionIs("CFGBRAND", 0) || GetOptionText(QStringLiteral("CFGBRAND_EUROVENT")) == QLatin1String("1")
                   || GetOptionValue(QStringLiteral("CFGBRAND")) == -1
        ? QStringLiteral("Quarvelo ") + version
        : version;
    if (optionIs("ADDNUMEROPAGINA", 1)) {
        const int shift = m_firstPage >= 2 ? m_firstPage - 1 : 0;
        // The print language's wording with the two numbers put in its
        // places; a wording without both places is not used.
        QString pages = footerWording(3525001, QString());
        if (!pages.contains(QLatin1String("%1")) || !pages.contains(QLatin1String("%2")))
            pages = QStringLiteral("Page %1 of %2");
        at(3, 1) = pages.arg(QString::number(page + shift), QString::number(pageCount + shift));
    }
    return t;
}

void CPrnGridView::DrawPictureCell(QPainter &p, const QString &value, const QRectF &rect)
{
    // A picture file of the bitmap folder; a missing one draws nothing,
    // nor does a cell of a pixel or less. "#N" at the end: the picture
    // at its own size from the cell's top-left corner.
    if (rect.width() <= 1.0 || rect.height() <= 1.0)
        return;
    QString file = value;
    bool ownSize = false;
    if (file.endsWith(QLatin1String("#N"))) {
        file.chop(2);
        ownSize = true;
    }
    // The picture is read once and again only when its file changes (a
    // logo replaced while the program runs is printed as it is now).
    CPicture picture;
    if (!file.isEmpty() && !picture.LoadFile(file)) {
        const QFileInfo fi(file);
        file = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".svg");
        if (!picture.LoadFile(file))
            return;
    }
    if (picture.IsEmpty())
        return;
    QSizeF s = picture.GetSize();
    if (!ownSize)
        s.scale(rect.size(), Qt::KeepAspectRatio);
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        picture.Render(p, QRectF(rect.topLeft(), s));
    } else {
        p.save();
        p.setClipRect(rect);
        picture.Render(p, QRectF(rect.topLeft(), s));
        p.restore();
    }
}

void CPrnGridView::DrawCadDrawing(QPainter &p, const QString &file, const QRectF &rect)
{
    if (file.isEmpty() || rect.width() <= 1.0 || rect.height() <= 1.0)
        return;
    // The drawing last read is kept: a printout paints its pages more than once.
    static QString cachedFile;
    static QDateTime cachedTime;
    static std::shared_ptr<qv::cad::Drawing> cached;
    const QFileInfo info(file);
    if (!info.isFile())
        return;
    if (file != cachedFile || info.lastModified() != cachedTime || !cached) {
        cached.reset();
        cachedFile = file;
        cachedTime = info.lastModified();
        try {
            auto drawing = std::make_shared<qv::cad::Drawing>();
            qv::cad::readDxf(*drawing, file);
            cached = drawing;
        } catch (const qv::cad::CadError &) {
            return;
        }
    }
    CProduzioneDwgBase::PaintDrawing(*cached, p, rect, false);
}

void CPrnGridView::paintCell(QPainter &p, const qv::PrintCell &cell, const QRectF &rect, double dpi)
{
    if (cell.background.isValid())
        p.fillRect(rect, cell.background);
    // The lines of the cell's sides at once, with the pen of the borders.
    // The pen is the one state they change: it is put back for what follows
    // unless the cell's text sets its own next.
    QPen penBefore;
    bool penChanged = false;
    const auto borders = [&]() {
        if (!cell.borders)
            return;
        QLineF lines[4];
        int count = 0;
        if (cell.borders & qv::BorderLeft)
            lines[count++] = QLineF(rect.topLeft(), rect.bottomLeft());
        if (cell.borders & qv::BorderTop)
            lines[count++] = QLineF(rect.topLeft(), rect.topRight());
        if (cell.borders & qv::BorderRight)
            lines[count++] = QLineF(rect.topRight(), rect.bottomRight());
        if (cell.borders & qv::BorderBottom)
            lines[count++] = QLineF(rect.bottomLeft(), rect.bottomRight());
        if (count == 0)
            return;
        QPen pen(Qt::black);
        pen.setWidthF(dpi / 150.0);
        penBefore = p.pen();
        penChanged = true;
        p.setPen(pen);
        p.drawLines(lines, count);
    };
    const auto penBack = [&]() {
        if (penChanged)
            p.setPen(penBefore);
        penChanged = false;
    };
    // A drawing paints its own white ground over the whole cell: its frame
    // goes on top of it, so that the cell's borders are not broken.
    if (cell.control == qv::PrintControlDrawing) {
        if (rect.width() > 1.0 && rect.height() > 1.0 && m_pOffer && !cell.text.isEmpty())
            drawUnitPicture(p, rect.toRect(), cell.text);
        borders();
        penBack();
        return;
    }
    if (cell.control == qv::PrintControlCad) {
        DrawCadDrawing(p, cell.text, rect);
        borders();
        penBack();
        return;
    }
    borders();
    const bool textCell = cell.control == qv::PrintControlNone || cell.control == qv::PrintControlRichText;
    const bool drawsText = textCell && !cell.text.trimmed().isEmpty();
    if (!drawsText)
        penBack();
    if (cell.control == qv::PrintControlBitmap) {
        DrawPictureCell(p, cell.text, rect);
        return;
    }
    if (cell.control == qv::PrintControlFanGraph) {
        // The fan's curves the cell holds as its chart text.
        // Drawn at screen scale, so that its margins and labels keep their
        // proportions on paper.
        CGXFanGraphControl chart(true);
        const double k = dpi > 0 ? dpi / 96.0 : 1.0;
        p.save();
        p.setClipRect(rect);
        p.translate(rect.topLeft());
        p.scale(k, k);
        chart.Draw(p, QRect(0, 0, int(rect.width() / k), int(rect.height() / k)), cell.text);
        p.restore();
        return;
    }
    if (cell.control == qv::PrintControlMollier) {
        // Drawn at screen scale, as the fan's curves are.
        if (cell.text.isEmpty() || !s_psychroChart.draw)
            return;
        const double k = dpi > 0 ? dpi / 96.0 : 1.0;
        p.save();
        p.setClipRect(rect);
        p.translate(rect.topLeft());
        p.scale(k, k);
        s_psychroChart.draw(p, QRect(0, 0, int(rect.width() / k), int(rect.height() / k)), cell.text);
        p.restore();
        return;
    }
    if (!drawsText)
        return;
    const QFont font = cellFont(cell, p.device());
    p.setFont(font);
    p.setPen(cell.color.isValid() ? cell.color : QColor(Qt::black));
    const int h = cell.align == 1 ? Qt::AlignHCenter : cell.align == 2 ? Qt::AlignRight : Qt::AlignLeft;
    const double pad = dpi / 72.0 * 2.0;
    const QRectF box = rect.adjusted(pad, 0, -pad, 0);
    const int flags = h | Qt::AlignVCenter | Qt::TextWordWrap;
    // A text taller than its cell (one larger than a page) ends with an
    // ellipsis after a whole word instead of running over the lines. A text
    // whose lines stand within the cell's padded box needs no clip: nothing
    // of it reaches the cell's edges.
    struct Fitted {
        QString text;
        bool within = false;
    };
    thread_local Measured<Fitted> fitted(20000);
    const MeasureKey key = measureKey(cell, p.device()->logicalDpiY(), box.width(), box.height(), double(h));
    const Fitted *known = fitted.find(key);
    if (!known) {
        const QFontMetricsF fm(p.font(), p.device());
        Fitted f;
        f.text = fittedText(withDrawableGlyphs(cell.text, p.font()), fm, box.width(), box.height(), h);
        const QRectF lines = fm.boundingRect(QRectF(0, 0, box.width(), box.height()), flags, f.text);
        f.within = lines.left() >= 0 && lines.top() >= 0 && lines.right() <= box.width() && lines.bottom() <= box.height();
        known = &fitted.keep(key, std::move(f));
    }
    if (known->within) {
        p.drawText(box, flags, known->text);
        return;
    }
    p.save();
    p.setClipRect(rect);
    p.drawText(box, flags, known->text);
    p.restore();
}

void CPrnGridView::paintPage(QPainter &p, int pageIndex, const QList<Page> &pages, double pageW, double pageH,
                             double dpi)
{
    const double pt = dpi / 72.0;
    const double mm = dpi / 25.4;
    const QMarginsF m = marginsPt();
    const int page = pageIndex + 1;
    const bool headAll = optionIs("PRINTHEADEALLPAGES", 1);
    const bool continuation = headAll && page != unitFirstPage(page, pages);
    const double top = (m.top() + (continuation ? 100 : 0)) * pt;
    const double left = m.left() * pt + 5 * mm;
    const double contentW = pageW - left - m.right() * pt - 5 * mm;
    const double unit = kMmPerUnit * mm;
    const double sx = m_grid.totalWidth() > 0 ? contentW / m_grid.totalWidth() : 1.0;

    if (continuation) {
        // The header of continuation pages: the offer reference and the unit.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setStyleStrategy(QFont::PreferNoShaping);
        f.setPointSizeF(8);
        p.setFont(f);
        p.setPen(Qt::black);
        QString value;
        if (m_pOffer)
            m_pOffer->GetPrintValue(0, QStringLiteral("/v4"), value);
        QString reference;
        if (m_pOffer)
            for (const COffer::PrintedUnit &e : m_pOffer->m_printedUnits)
                if (e.page >= page) {
                    reference = e.riferimento;
                    break;
                }
        const double y1 = m.top() * pt + 10 * mm;
        const double y2 = m.top() * pt + 15 * mm;
        p.drawText(QPointF(57 * mm, y1), PrintLanguage().GetText(90050));
        p.drawText(QPointF(97 * mm, y1), value);
        p.drawText(QPointF(57 * mm, y2), PrintLanguage().GetText(90100));
        p.drawText(QPointF(97 * mm, y2), reference);
    }

    const Page &pg = pages.at(pageIndex);
    QList<double> ys;
    double y = top;
    for (int r = pg.firstRow; r <= pg.lastRow; ++r) {
        ys.append(y);
        y += m_grid.rowHeight(r) * unit;
    }
    const auto colX = [&](int c) {
        double x = left;
        for (int k = 1; k < c; ++k)
            x += m_grid.colWidth(k) * sx;
        return x;
    };
    for (int r = pg.firstRow; r <= pg.lastRow; ++r) {
        for (int c = 1; c <= m_grid.colCount(); ++c) {
            const QRect range = m_grid.coveredAt(r, c);
            int lastRow = r, lastCol = c;
            if (range.isValid()) {
                const bool origin = range.left() == c && (range.top() == r || r == pg.firstRow);
                if (!origin) {
                    c = range.right();
                    continue;
                }
                lastRow = qMin(range.bottom(), pg.lastRow);
                lastCol = range.right();
            }
            const double x0 = colX(c);
            const double x1 = colX(lastCol + 1);
            const double y0 = ys.at(r - pg.firstRow);
            const double y1 = ys.at(lastRow - pg.firstRow) + m_grid.rowHeight(lastRow) * unit;
            const int sr = range.isValid() ? range.top() : r;
            paintCell(p, m_grid.cell(sr, c), QRectF(x0, y0, x1 - x0, y1 - y0), dpi);
            c = lastCol;
        }
    }

    // The footer in the bottom margin: a line across, then three rows of texts.
    const QStringList t = FooterTexts(page, int(pages.size()));
    const double footTop = pageH - m.bottom() * pt + 1 * pt;
    if (page > 1) {
        QPen pen(Qt::black);
        pen.setWidthF(dpi / 200.0);
        p.setPen(pen);
        p.drawLine(QPointF(left, footTop - 2 * pt), QPointF(left + contentW, footTop - 2 * pt));
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleStrategy(QFont::PreferNoShaping); // plain letters: the text stays searchable
    f.setPointSizeF(6.5);
    p.setFont(f);
    p.setPen(Qt::black);
    const double lineH = 9 * pt;
    const double colW = contentW / 3.0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const QString &s = t.at(row * 3 + col);
            if (s.isEmpty())
                continue;
            const QRectF cellRect(left + col * colW, footTop + row * lineH, colW, lineH);
            const int align = col == 0 ? Qt::AlignLeft : col == 1 ? Qt::AlignHCenter : Qt::AlignRight;
            p.drawText(cellRect, align | Qt::AlignVCenter, s);
        }
}

bool CPrnGridView::Print(QPagedPaintDevice &device)
{
    FitRowsToTexts();
    const QList<Page> pages = Paginate();
    if (m_pOffer) {
        QList<int> firsts;
        for (const Page &pg : pages)
            firsts.append(pg.firstRow);
        m_pOffer->AssignPrintPages(firsts);
    }
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&device))
        return false;
    const double dpi = device.logicalDpiY();
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            p.end();
            return false;
        }
        paintPage(p, i, pages, device.width(), device.height(), dpi);
    }
    const bool ok = p.end();
    if (m_pOffer)
        m_pOffer->m_bPrinting = false;
    return ok;
}

bool CPrnGridView::WritePdf(const QString &path)
{
    // Written whole or not at all: a failed print leaves the file that was
    // there before.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool ok = false;
    {
        QPdfWriter writer(&file);
        ok = writePdf(writer);
    }
    // Flushed before the commit: a write the disk takes only in part sets no
    // error the commit would see, and a cut PDF would take the earlier one's place.
    if (!ok || file.size() <= 0 || !file.flush()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

bool CPrnGridView::writePdf(QPdfWriter &writer)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    writer.setCreator(QStringLiteral("Quarvelo"));
    if (m_pOffer)
        writer.setTitle(QStringLiteral("Off. ") + qv::PrintedOfferNumber(*m_pOffer));
    return Print(writer);
}

// ---- output name ---------------------------------------------------------------

QString CPrnGridView::OutputFileName(bool rtf, QString *error) const
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QString();
    };
    if (!m_pOffer)
        return fail(QStringLiteral("no unit"));
    const QString ext = rtf ? QStringLiteral("RTF") : QStringLiteral("PDF");
    QString folder = rtf ? qv::folderSetting(QStringLiteral("RTFPATH"), QStringLiteral(".\\RTF\\"))
                         : qv::folderSetting(QStringLiteral("PDFPath"), QStringLiteral(".\\PDF\\"));
    // An offer never saved has no number: its files carry the "not saved"
    // label instead of a made-up one.
    const bool unsaved = qv::IsUnsavedOffer(*m_pOffer);
    QString head = unsaved ? qv::PrintedOfferNumber(*m_pOffer).replace(QLatin1Char(' '), QLatin1Char('-'))
                           : QString::number(m_pOffer->ANNO) + QLatin1Char('-') + QString::number(m_pOffer->PROGR);
    if (m_pOffer->m_bStampaCommessa) {
        folder = qv::resolveFolder(rtf ? QStringLiteral(".\\RTFCOMM\\") : QStringLiteral(".\\PDFCOMM\\"));
        head = QString::number(m_pOffer->ANNO) + QLatin1Char('-') + m_pOffer->COMMESSAS;
    }
    const QString user = qv::GetProfileString(kOptions, QStringLiteral("UserName"));
    const QString reference = m_pOffer->RIFERIMENTO;
    head = user + head;
    QString name;
    if (m_pOffer->m_bStampaTutte) {
        if (m_pOffer->m_bStampaSoloRiepilogo)
            name = head + QStringLiteral("PRZ.") + ext;
        else if (m_pOffer->m_bFileOfferta)
            name = head + QStringLiteral("OFF.") + ext;
        else
            name = head + QStringLiteral("TEC.") + ext;
    } else if (m_pOffer->m_bFileOfferta) {
        name = head + reference + QStringLiteral("OFF.") + ext;
    } else if (m_pOffer->m_bStampaSoloRiepilogo) {
        name = head + reference + QStringLiteral("PRZ.") + ext;
    } else {
        name = head + reference + QLatin1Char('.') + ext;
    }
    // The parts come from the offer and the user: characters a file name
    // cannot hold are replaced, so that the name stays inside the folder.
    name = m_pOffer->MakeFileNameSafe(name);
    if (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('-')))
        name.prepend(QLatin1Char('_'));
    if (!qv::isPlainFileName(name))
        return fail(name);
    return qv::fileInFolder(folder, name);
}
