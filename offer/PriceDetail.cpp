// The internal price detail of a unit and its dump files.

#include "offer/PriceDetail.h"

#include "calc/Prezzi.h"
#include "core/CoreGrid.h"
#include "core/DbFailure.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/CasingPrice.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/PrivateFolder.h"
#include "sections/framework/BaseSect.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The last argument of put(), which turns a style into font settings. Plain and Number match no
// case there and leave the cell's format as it was.
enum Style { Plain = 0, Title = 1, Amount = 2, Bold9 = 3, Underlined9 = 4, Number = 5 };

// Looks the id up in the interface language, while the energy class rows below take their texts
// from the print language.
QString text(int id) { return InterfaceLanguage().GetText(id); }

// The range tests guard the table, which has entries for 0 to 7 only. Code 0 gives an empty text,
// 8 to 15 all give NA, and a code outside 0 to 16 gives a null string.
QString sheetMaterialName(int code)
{
    static const char *const names[] = {"", "ZN", "AL", "IX", "PL", "PR", "IX316", "DR"};
    if (code >= 0 && code <= 7)
        return QString::fromLatin1(names[code]);
    if (code >= 8 && code <= 15)
        return QStringLiteral("NA");
    if (code == 16)
        return QStringLiteral("CS");
    return QString();
}

// Only 2 to 6 have a name of their own; any other construction code, zero and negatives included,
// counts as ZN.
QString coverMaterialName(int construction)
{
    switch (construction) {
    case 2: return QStringLiteral("AL");
    case 3: return QStringLiteral("IX304");
    case 4: return QStringLiteral("ZNPLAST");
    case 5: return QStringLiteral("ZNPRE");
    case 6: return QStringLiteral("IX316");
    default: return QStringLiteral("ZN");
    }
}

// The validity test is needed because QColor::name() gives "#000000" for a colour never set, which
// would read as real black.
QString jsonColour(const QColor &c) { return c.isValid() ? c.name() : QString(); }

// The full box is tested first and by equality, so that exact value becomes the one word "box".
// Other combinations list their sides in the fixed order left, top, right, bottom, and 0 gives an
// empty text.
QString bordersText(int bits)
{
    if (bits == qv::BorderBox)
        return QStringLiteral("box");
    QStringList parts;
    if (bits & qv::BorderLeft)
        parts << QStringLiteral("left");
    if (bits & qv::BorderTop)
        parts << QStringLiteral("top");
    if (bits & qv::BorderRight)
        parts << QStringLiteral("right");
    if (bits & qv::BorderBottom)
        parts << QStringLiteral("bottom");
    return parts.join(QLatin1Char(' '));
}

// A label text with its "(V1)" placeholder replaced.
QString withV1(QString label, const QString &value)
{
    label.replace(QStringLiteral("(V1)"), value);
    return label;
}

} // namespace

namespace qv {

// Creates the folder on the first call and gives the same one afterwards. The path ends with a
// slash so that callers can append a file name directly; an empty result means there is no folder,
// and callers must test for it before they write.
QString OfferDumpFolder()
{
    // The dump files are read back by this run only: a private folder of the
    // run, not a shared one where another user could plant or read them.
    static std::unique_ptr<QTemporaryDir> dir;
    // A failed creation leaves the pointer null, so the next call tries again instead of
    // remembering the failure.
    if (!dir) {
        dir = qv::privateTempDir(QStringLiteral("dump"));
        if (!dir)
            return QString();
    }
    return dir->path() + QLatin1Char('/');
}

// Both save functions name their files here, so the grid and the text of one unit differ only in
// the extension: offer 57 gives 57.ogl and 57.txt. An IDOffer of -1 gives offerdmp, so units
// without an id share one pair of names.
QString GetOfferDumpFileName(const COffer &unit, bool gridFile)
{
    const QString base = unit.IDOffer == -1 ? QStringLiteral("offerdmp") : QString::number(unit.IDOffer);
    return base + (gridFile ? QStringLiteral(".ogl") : QStringLiteral(".txt"));
}

// Writes column widths, then each row with its height and cells. Grid rows and columns count from
// 1 but JSON arrays from 0, so the first entry of "columns" and of a row's "cells" belongs to
// column 1.
QByteArray PrintGridToJson(const PrintGrid &grid, const QList<int> &pageBreaks)
{
    QJsonObject root;
    // The key is left out when there are no breaks; PageBreaksFromJson reads a missing key as an
    // empty list.
    if (!pageBreaks.isEmpty()) {
        QJsonArray breaks;
        for (int row : pageBreaks)
            breaks.append(row);
        root.insert(QStringLiteral("pageBreaks"), breaks);
    }
    QJsonArray cols;
    for (int c = 1; c <= grid.colCount(); ++c)
        cols.append(grid.colWidth(c));
    root.insert(QStringLiteral("columns"), cols);
    root.insert(QStringLiteral("rowHeight"), PrintGrid::kDefaultRowHeight);
    QJsonArray rows;
    for (int r = 1; r <= grid.rowCount(); ++r) {
        QJsonObject row;
        row.insert(QStringLiteral("height"), grid.rowHeight(r));
        QJsonArray cells;
        // Finds the last column with text, bold, a background or a border, so that blank cells at
        // the end of a row are not written. Blank cells before it must stay, since a cell's place
        // in the array is its column: a row with text only in column 18 writes 18 entries, a blank
        // row none.
        int last = 0;
        for (int c = 1; c <= grid.colCount(); ++c) {
            const PrintCell &cell = grid.cell(r, c);
            if (!cell.text.isEmpty() || cell.bold || cell.background.isValid() || cell.borders)
                last = c;
        }
        for (int c = 1; c <= last; ++c) {
            const PrintCell &cell = grid.cell(r, c);
            QJsonObject o;
            o.insert(QStringLiteral("text"), cell.text);
            if (cell.bold)
                o.insert(QStringLiteral("bold"), true);
            if (cell.italic)
                o.insert(QStringLiteral("italic"), true);
            o.insert(QStringLiteral("size"), cell.pointSize);
            // Only 1 and 2 are written; with any other value the key is missing and the reader's
            // default applies.
            if (cell.align == 1)
                o.insert(QStringLiteral("align"), QStringLiteral("center"));
            else if (cell.align == 2)
                o.insert(QStringLiteral("align"), QStringLiteral("right"));
            if (cell.background.isValid())
                o.insert(QStringLiteral("bg"), jsonColour(cell.background));
            if (cell.color.isValid())
                o.insert(QStringLiteral("color"), jsonColour(cell.color));
            if (cell.borders)
                o.insert(QStringLiteral("border"), bordersText(cell.borders));
            // A merged area is written once, at its top left cell, as rows then columns: two rows
            // by three columns gives [2, 3]. The other cells it covers carry no span.
            const QRect span = grid.coveredAt(r, c);
            if (!span.isNull() && span.top() == r && span.left() == c)
                o.insert(QStringLiteral("span"), QJsonArray{span.height(), span.width()});
            cells.append(o);
        }
        row.insert(QStringLiteral("cells"), cells);
        rows.append(row);
    }
    root.insert(QStringLiteral("rows"), rows);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Reads back the breaks that PrintGridToJson wrote. Text that is not a JSON object gives an empty
// list; otherwise the rows come out ascending, without repeats and from 1 up.
QList<int> PageBreaksFromJson(const QByteArray &json)
{
    QList<int> out;
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject())
        return out;
    for (const QJsonValue &v : doc.object().value(QStringLiteral("pageBreaks")).toArray()) {
        // A value that is not a number becomes -1 and fails the range test. That test stands
        // before the casts, so the number surely fits an int. For example [5, 2, 5, 2.5, 0] ends
        // as 2 and 5.
        const double row = v.toDouble(-1);
        if (row >= 1 && row <= 1e7 && row == std::floor(row) && !out.contains(int(row)))
            out.append(int(row));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Writes the grid's texts as UTF-8, one line a row with tabs between the columns. QSaveFile writes
// to a temporary file and replaces the target only on commit, so a failure leaves an earlier dump
// as it was. Each failure is told to the user here, and callers need only the result.
bool SaveOfferDump(const COffer &unit, const PrintGrid &grid)
{
    const QString folder = OfferDumpFolder();
    const QString path = folder + GetOfferDumpFileName(unit, false);
    QSaveFile file(path);
    // With no folder the path is a bare file name, which would land in the working directory; the
    // folder test stands first so that the file is not opened then.
    if (folder.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qv::MessageBox(qv::UiText(3471037, QStringLiteral("Impossibile aprire il file %1")).arg(path), qv::applicationTitle(), MB_OK);
        return false;
    }
    QByteArray out;
    for (int r = 1; r <= grid.rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c <= grid.colCount(); ++c) {
            QString t = grid.text(r, c);
            // Tabs and line feeds separate the cells and rows of the dump, so one inside a text
            // would shift everything after it.
            t.replace(QLatin1Char('\t'), QLatin1Char(' '));
            t.replace(QLatin1Char('\n'), QLatin1Char(' '));
            cells << t;
        }
        // Only empty cells at the end are dropped, so the columns keep their places. A blank row
        // still writes an empty line, which keeps line n of the dump equal to row n of the grid.
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        out += cells.join(QLatin1Char('\t')).toUtf8() + '\n';
    }
    // Flushed before the commit: a write the disk takes only in part sets no
    // error the commit would see.
    if (file.write(out) != out.size() || !file.flush()) {
        // The reason is taken before the write is cancelled, because cancelling sets an error of
        // its own.
        const QString detail = file.errorString();
        // After cancelWriting() the commit throws the temporary file away and leaves the target
        // untouched.
        file.cancelWriting();
        file.commit();
        qv::MessageBox(qv::FileWriteFailureText(path, detail), qv::applicationTitle(), MB_OK);
        return false;
    }
    if (!file.commit()) {
        qv::MessageBox(qv::FileWriteFailureText(path, file.errorString()), qv::applicationTitle(), MB_OK);
        return false;
    }
    return true;
}

// Saves the grid with its formats and page breaks. Unlike SaveOfferDump it shows no message: a
// failed open, write or commit goes to the log, a missing folder only returns false.
bool SavePriceDetailGrid(const COffer &unit, const PrintGrid &grid, const QList<int> &pageBreaks)
{
    const QString folder = OfferDumpFolder();
    if (folder.isEmpty())
        return false;
    const QString path = folder + GetOfferDumpFileName(unit, true);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qv::LogFailureDetail(QStringLiteral("writing %1").arg(path), file.errorString());
        return false;
    }
    const QByteArray out = PrintGridToJson(grid, pageBreaks);
    // Flushed before the commit, as the dump above; the reader of the grid
    // tells the user that no detail was made, the reason goes to the log.
    if (file.write(out) != out.size() || !file.flush()) {
        qv::LogFailureDetail(QStringLiteral("writing %1").arg(path), file.errorString());
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) {
        qv::LogFailureDetail(QStringLiteral("writing %1").arg(path), file.errorString());
        return false;
    }
    return true;
}

// Turns an ordinal from 1 into letters: 1 is A and 26 is Z. Beyond that, every further 26 puts one
// more A in front, so 27 is AA, 52 is AZ and 53 is AAA. Zero and negatives give a null string.
QString UnitLetter(int ordinal)
{
    if (ordinal < 1)
        return QString();
    if (ordinal <= 26)
        return QString(QChar(64 + ordinal));
    const int n = ordinal - 27;
    return QString(n / 26 + 1, QLatin1Char('A')) + QChar(64 + n % 26 + 1);
}

// Classes 0 and 1 share one text, and class 0 adds a plus to it. An index outside 0 to 6 prints a
// dash.
QString EnergyClassLabel(int index)
{
    const auto label = [](int id) { return PrintLanguage().GetText(id); };
    switch (index) {
    case 0: return label(180230) + QLatin1Char('+');
    case 1: return label(180230);
    case 2: return label(180240);
    case 3: return label(180250);
    case 4: return label(180260);
    case 5: return label(180270);
    case 6: return label(180280);
    default: return QStringLiteral("-");
    }
}

// Appends the energy figures below whatever the grid holds, labels in column 3 and values in
// column 18. It only reads the unit's energy fields, so CalcoloClasseEnergetica() has to run
// first, as Close() does.
void FillEnergyClassDetail(const COffer &unit, PrintGrid &grid)
{
    const auto label = [](int id) { return PrintLanguage().GetText(id); };
    // The row is added even when the grid is too narrow for its texts, and its number is returned
    // so that the caller can format it.
    const auto row = [&grid](const QString &text, const QString &value = QString()) {
        const int r = grid.rowCount() + 1;
        grid.setRowCount(r);
        if (grid.colCount() >= 3)
            grid.setText(r, 3, text);
        if (!value.isEmpty() && grid.colCount() >= 18)
            grid.setText(r, 18, value);
        return r;
    };
    const auto number = [](double v) { return QString::number(v, 'f', 2); };
    const int title = row(label(180000));
    if (grid.colCount() >= 3) {
        grid.cellRef(title, 3).bold = true;
        grid.cellRef(title, 3).pointSize = 8;
    }
    row(label(180010));
    // The text ids go up in steps of ten with the index: input 0 has 180020, input 13 has 180150.
    for (int i = 0; i < 14; ++i)
        row(label(180020 + 10 * i), number(unit.m_energyInputs[i]));
    // The last input is a fraction, shown also as a percentage: 0.25 prints as "0.25 (25%)".
    const double share = unit.m_energyInputs[14];
    row(label(180160), QString::asprintf("%.2f (%.0f%s)", share, share * 100, "%"));
    row(label(180170));
    row(label(180180), number(unit.m_energyResults[0]));
    const int type = unit.m_energyUnitType;
    // Types 1, 2 and 3 use texts 180190, 180200 and 180210; other types print a dash.
    row(type >= 1 && type <= 3 ? label(180190 + 10 * (type - 1)) : QStringLiteral("-"));
    row(withV1(label(180220), EnergyClassLabel(unit.m_energyClass)));
    // From class 5 on the detail ends with the class itself; the rows below are for the lower
    // indexes.
    if (unit.m_energyClass >= 5)
        return;
    // Type 3 keeps the row but shows a dash in place of the figure.
    row(label(180290), type == 3 ? QStringLiteral("-") : number(unit.m_energyResults[3]));
    // Results 4 to 12 go with texts 180300 to 180380.
    for (int i = 0; i < 9; ++i)
        row(label(180300 + 10 * i), number(unit.m_energyResults[4 + i]));
}

// Copies texts only, without formats. Rows with no text at all are skipped, so row numbers do not
// match the source, and columns beyond the width of the detail are dropped.
void AppendCoreGrid(PrintGrid &detail, const CCoreGrid &source)
{
    for (int r = 1; r <= source.GetRowCount(); ++r) {
        bool any = false;
        for (int c = 1; c <= source.GetColCount() && !any; ++c)
            any = !source.GetText(r, c).isEmpty();
        if (!any)
            continue;
        const int row = detail.rowCount() + 1;
        detail.setRowCount(row);
        for (int c = 1; c <= source.GetColCount() && c <= detail.colCount(); ++c)
            detail.setText(row, c, source.GetText(r, c));
    }
}

// ============================================================================
// the writer
// ============================================================================

int PriceDetailWriter::newRow()
{
    // Returns the number of the new last row, counted from 1, which callers pass on to put().
    const int row = g.rowCount() + 1;
    g.setRowCount(row);
    return row;
}

// Adds missing rows but never columns: a column outside the grid is silently ignored. Callers can
// therefore write to column 35 without a test, provided Begin() has made the grid wide enough.
void PriceDetailWriter::put(int row, int col, const QString &value, int style)
{
    if (row < 1 || col < 1 || col > g.colCount())
        return;
    if (row > g.rowCount())
        g.setRowCount(row);
    PrintCell &cell = g.cellRef(row, col);
    cell.text = value;
    switch (style) {
    case Title: cell.bold = true; cell.pointSize = 8; break;
    case Amount: cell.bold = true; cell.pointSize = 8; cell.color = QColor(255, 0, 0); break;
    case Bold9: cell.bold = true; cell.pointSize = 9; break;
    case Underlined9: cell.bold = true; cell.italic = false; cell.pointSize = 9; break;
    default: break;
    }
}

// Uses m_symbol, so a method that prints money must run after it is set. Begin(),
// AppendCasingLines() and AppendCostSummary() each set it at their start.
QString PriceDetailWriter::money(const Currency &amount) const { return FormatCurrencyWithSymbol(m_symbol, amount); }

// Must come before the other Append methods, since it clears the grid and loads the empty form.
// The folder is joined to the file name as it is, so it has to end with a separator. False means
// that the form could not be loaded and nothing was written.
bool PriceDetailWriter::Begin(const QString &reportFolder)
{
    m_symbol = u.GetCurrencySymbol();
    g.clear();
    if (!g.load(reportFolder + QStringLiteral("emptydmp.ogl")))
        return false;
    // A narrower form is widened here, because put() would otherwise drop the values meant for the
    // columns on the right.
    if (g.colCount() < kDetailColumns)
        g.setColCount(kDetailColumns, 18.0);
    if (g.rowCount() < 1)
        g.setRowCount(1);
    put(1, 1, QStringLiteral("Quarvelo"), Bold9);
    put(1, 2, text(65000), Bold9);
    // The header rows.
    int r = newRow();
    put(r, 3, u.sigla, Bold9);
    put(r, 18, text(65010) + u.Cliente);
    r = newRow();
    const int flow = u.GetPortataAt(99);
    put(r, 3, withV1(text(65020), u.sigla) + QStringLiteral(" %1 m3/h").arg(flow));
    // An offer never saved has no number yet: it says so, never "-1--1".
    const bool unsaved = u.PROGR <= 0 || u.ANNO <= 0;
    const QString unsavedLabel = text(942001).trimmed().isEmpty() ? QStringLiteral("non salvata") : text(942001);
    put(r, 18, text(65030) + (unsaved ? unsavedLabel : QStringLiteral("%1-%2").arg(u.ANNO).arg(u.PROGR)));
    r = newRow();
    put(r, 3, QString::asprintf("%dx%dx%d mm", u.GetTotalOuterBase(), u.AltezzaMacchina, u.GetLunghezzaMacchina()));
    // For this option value the header ends without the sheet and panel prices; it is still a
    // success.
    if (GetOptionValue(QStringLiteral("COMPANY")) == 102)
        return true;
    // One row for a sheet: its name in column 3, its price a kilogram in column 26, and its loss
    // in column 35 only when there is one.
    const auto sheetRow = [this](const QString &label, int material, double thickness, int priceText) {
        const int row = newRow();
        put(row, 3, label);
        put(row, 26, withV1(text(priceText), m_symbol) + QLatin1Char(' ')
                         + FormatCurrency(u.GetPrezzoLamiera(material, thickness)) + QStringLiteral("/kg"));
        const double loss = u.GetInfoLamiera(material, thickness, 7).toDouble();
        if (loss > 0)
            put(row, 35, QString::asprintf("LOSS %.0f %%", loss));
    };
    const double screwThickness = u.GetSpessoreLamiera();
    sheetRow(u.FormatLamieraDescr(u.Viteria, screwThickness), u.Viteria, screwThickness, 65081);
    const double P = u.CalcPrezzoPannelli(QString());
    const QString inner = sheetMaterialName(u.MatInterno), outer = sheetMaterialName(u.MatEsterno);
    // A panel price of -1 means there is no price by the square metre. The inner and outer sheets
    // then get a row each with their price a kilogram; otherwise a single row names both materials
    // and gives the panel price.
    if (P == -1) {
        // Thicknesses are printed in tenths: 0.6 becomes "6/10".
        const double ti = u.GetParametroSerie(u.SpessViteriaInt, 0), te = u.GetParametroSerie(u.SpessViteria, 0);
        sheetRow(withV1(text(65090), inner) + QStringLiteral(" %1/10").arg(FormatTrimmedNumber(ti * 10, 1)), u.MatInterno,
                 ti, 65080);
        sheetRow(withV1(text(65100), outer) + QStringLiteral(" %1/10").arg(FormatTrimmedNumber(te * 10, 1)), u.MatEsterno,
                 te, 65080);
    } else {
        const int row = newRow();
        put(row, 3, QStringLiteral("%1 %2 %3 ").arg(text(70700), inner, outer));
        put(row, 26, QStringLiteral("%1 %2/mq").arg(FormatCurrency(Currency::fromDouble(P)), m_symbol));
    }
    return true;
}

// Writes one section as a block: heading, offer text, summary, sheet lines with the price among
// them, and a blank row. The index counts from 0 and is shown from 1. A null section adds nothing.
void PriceDetailWriter::AppendSection(CBaseSect *s, int index, bool printVariant)
{
    if (!s)
        return;
    const int head = newRow();
    put(head, 1, QString::number(index + 1), Bold9);
    g.cellRef(head, 1).background = QColor(0, 0, 0);
    g.cellRef(head, 1).color = QColor(255, 255, 255);
    put(head, 3, CBaseSect::GetTypeName(s, 0), Underlined9);
    if (!printVariant || u.m_modoUnita == 1) {
        QString offerText;
        s->FillOfferText(offerText);
        // One row a line: its label, then its value and its note when the
        // section gave them (tab-separated).
        for (const QString &line : offerText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // The parts go to columns 3, 18, 30 and 34, and everything from the fourth on is
            // joined into the last one. Columns 18 and 30 matter beyond the layout, because
            // AppendPriceAmounts() reads the amounts back from them.
            const QStringList cells = line.split(QLatin1Char('\t'));
            const int row = newRow();
            put(row, 3, cells.at(0).trimmed());
            if (cells.size() > 1)
                put(row, 18, cells.at(1).trimmed());
            if (cells.size() > 2)
                put(row, 30, cells.at(2).trimmed());
            // What follows the price (a damper's material, a note) in a cell
            // of its own: the price cell holds the price alone.
            if (cells.size() > 3)
                put(row, 34, cells.mid(3).join(QLatin1Char(' ')).trimmed());
        }
    }
    CCoreGrid summary;
    s->FillSummaryGrid(&summary, 0, 0);
    AppendCoreGrid(g, summary);
    CCoreGrid sheets;
    // The sheet-metal lines of the section, closed by its price.
    s->FillLamieraGrid(&sheets, 0, printVariant ? 4 | 1 : 4);
    // The price row is known only by its label, so this text must be the one the section itself
    // uses. The first match counts; without one priceRow stays 0, all rows go to "before" and no
    // price amounts are written.
    const QString priceLabel = text(65160);
    int priceRow = 0;
    for (int r = 1; r <= sheets.GetRowCount() && priceRow == 0; ++r)
        if (sheets.GetText(r, 3) == priceLabel)
            priceRow = r;
    // Splits the sheet rows around the price row and leaves that row out, since
    // AppendPriceAmounts() writes it anew with the same label. With the price in row 4 of 6, rows
    // 1 to 3 go before and 5 and 6 after.
    CCoreGrid before, after;
    before.SetColCount(sheets.GetColCount());
    after.SetColCount(sheets.GetColCount());
    for (int r = 1; r <= sheets.GetRowCount(); ++r) {
        if (r == priceRow)
            continue;
        CCoreGrid &to = priceRow == 0 || r < priceRow ? before : after;
        const int row = to.GetRowCount() + 1;
        to.SetRowCount(row);
        for (int c = 1; c <= sheets.GetColCount(); ++c)
            to.SetValueRange(row, c, sheets.GetText(r, c));
    }
    // These rows must be in the detail before the amounts are worked out, because
    // AppendPriceAmounts() searches all rows below the heading for amounts already shown. The rows
    // after the price are appended later and do not count.
    AppendCoreGrid(g, before);
    if (priceRow > 0)
        AppendPriceAmounts(s, head);
    AppendCoreGrid(g, after);
    newRow();
}

// Completes the section so that its amounts in column 18 add up to its price. With a price of 100,
// a row showing 60 and price amounts of 60 and 30, the 60 is taken as shown, the 30 gets a row and
// a last row brings the missing 10. A section without a price gets only the closing row.
void PriceDetailWriter::AppendPriceAmounts(CBaseSect *s, int head)
{
    Currency price;
    const bool priced = s->GetPrice(price, 0);
    const QString symbol = u.GetCurrencySymbol().trimmed();
    // The amounts the section's rows show already, in the amount column.
    QList<Currency> shown;
    for (int r = head + 1; r <= g.rowCount(); ++r) {
        QString t = g.text(r, 18).trimmed();
        if (!t.startsWith(symbol))
            continue;
        // Takes the number out of a cell: the symbol is cut off, the first word kept and the
        // thousands commas removed, so "€ 1,250.00 - Qty 2" gives 1250. This relies on amounts
        // being written with a decimal point.
        t = t.mid(symbol.size()).trimmed().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(','));
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok)
            shown.append(Currency::fromDouble(v));
    }
    // The running sum of column 18 for this section. Each amount written below must be added to
    // it, or the closing difference comes out wrong.
    Currency listed;
    for (const Currency &a : std::as_const(shown))
        listed += a;
    if (priced) {
        // Every amount of the price that no row shows gets its own row: the
        // door hardware, the accessories, the filter cells, the lines a
        // section notes beside its text.
        // A line of no name of its own takes the name of the row that notes
        // its amount beside the section's text (a plate's model, its
        // damper), or is the section's sheet metal.
        // A noting row with a free amount cell takes the amount there.
        const int last = g.rowCount();
        // A row gives its name to one amount only; two equal amounts find two different rows.
        QList<int> noted;
        // Finds the first unused row with a label whose note in column 30 starts with this amount,
        // and marks it used. Returns 0 when there is none, which is never a row number.
        const auto notedBy = [&](const Currency &amount) {
            for (int r = head + 1; r <= last; ++r) {
                QString t = g.text(r, 30).trimmed();
                if (noted.contains(r) || !t.startsWith(symbol) || g.text(r, 3).trimmed().isEmpty())
                    continue;
                t = t.mid(symbol.size()).trimmed().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char(','));
                bool ok = false;
                const double v = t.toDouble(&ok);
                if (ok && Currency::fromDouble(v) == amount) {
                    noted.append(r);
                    return r;
                }
            }
            return 0;
        };
        for (const SectionPriceAmount &a : s->PriceAmounts()) {
            // Takes away one match at a time: if two lines cost 20 and only one row shows 20, the
            // first line is covered and the second goes on to get a row.
            if (shown.removeOne(a.amount))
                continue;
            QString label = a.label;
            if (label.isEmpty()) {
                if (const int r = notedBy(a.amount)) {
                    // With column 18 free the amount goes there and no row is added. Otherwise the
                    // label and the text of column 18 together name a new row.
                    if (g.text(r, 18).trimmed().isEmpty()) {
                        put(r, 18, QStringLiteral("%1 %2").arg(symbol, FormatCurrency(a.amount)));
                        listed += a.amount;
                        continue;
                    }
                    label = (g.text(r, 3).trimmed() + QLatin1Char(' ') + g.text(r, 18).trimmed()).trimmed();
                }
            }
            // A line without a name is known as the sheet metal only by its amount being equal to
            // m_prezzoLamiere. This test comes after the noted rows, so a name found there wins.
            if (label.isEmpty() && a.amount == s->m_prezzoLamiere)
                label = text(65220);
            if (label.isEmpty())
                label = qv::UiText(3479032, QStringLiteral("Voce di prezzo della sezione"));
            const int row = newRow();
            put(row, 3, label);
            QString amount = QStringLiteral("%1 %2 - Qty %3").arg(symbol, FormatCurrency(a.amount),
                                                                  FormatTrimmedNumber(a.quantity, 2));
            if (!a.code.isEmpty())
                amount += QStringLiteral(" ITEM:") + a.code;
            put(row, 18, amount);
            listed += a.amount;
        }
        // What the section adds beyond its lines (its own computation), so
        // that the rows make the section's price.
        if (listed != price) {
            const int row = newRow();
            put(row, 3, qv::UiText(3479031, QStringLiteral("Altri importi della sezione")));
            put(row, 18, QStringLiteral("%1 %2").arg(symbol, FormatCurrency(price - listed)));
        }
    }
    // The closing row is written in every case. Without a price it shows the section's own text
    // for the missing price, or a dash when that is empty.
    const int row = newRow();
    put(row, 3, text(65160));
    put(row, 18, priced ? QStringLiteral("%1 %2").arg(symbol, FormatCurrency(price))
                        : (s->m_strPrezzoMancante.isEmpty() ? QStringLiteral("-") : s->m_strPrezzoMancante));
}

// The compartment is numbered as if it followed the last section: with five sections it is number
// 6.
void PriceDetailWriter::AppendCompartmentLines()
{
    const int r = newRow();
    put(r, 1, QString::number(u.GetNumSezioni() + 1), Bold9);
    g.cellRef(r, 1).background = QColor(0, 0, 0);
    g.cellRef(r, 1).color = QColor(255, 255, 255);
    put(r, 3, QStringLiteral("Vano tecnico"), Underlined9);
    // The value 1000 has a fixed text of its own; for the others the text id is looked up in the
    // compartment's data.
    put(newRow(), 3, u.VanoTecnico == 1000 ? text(166714) : text(int(u.GetVanoValue(u.VanoTecnico, 0))));
    put(newRow(), 3, QStringLiteral("Lunghezza %1 mm").arg(u.CalcLunghezzaVano()));
    newRow();
    put(newRow(), 3, QStringLiteral("Tempo per vano tecnico %1 ore").arg(0.0, 0, 'f', 1));
    newRow();
}

// Writes the compartment, the weights and then the priced casing lines. The print variant leaves
// out all of it, so nothing is added then.
void PriceDetailWriter::AppendCasingLines(bool printVariant)
{
    if (printVariant)
        return;
    m_symbol = u.GetCurrencySymbol();
    const CasingTotals &T = CasingTotalsOf(u);
    if (u.VanoTecnico != 0)
        AppendCompartmentLines();
    newRow();
    // A component missing from a short list weighs 0, so the sums below need no test of its
    // length.
    const auto w = [this](int row) { return row < u.m_componentWeights.size() ? u.m_componentWeights.at(row) : 0.0; };
    const auto weightLine = [this](const QString &label, double kg) {
        const int row = newRow();
        put(row, 3, label);
        put(row, 18, QString::asprintf("%.2f Kg", kg));
    };
    put(newRow(), 3, text(27305), Title);
    // Component 4 is part of this sum and is also shown alone on the next line, so the printed
    // weights are not meant to be added up.
    weightLine(text(27315), w(0) + w(1) + w(2) + w(3) + w(4));
    weightLine(text(27320), w(4));
    if (u.Basamento != -1)
        weightLine(text(27325), w(5) + w(6) + w(7));
    double all = 0;
    for (double x : std::as_const(u.m_componentWeights))
        all += x;
    // What the unit weighs beyond its listed components: a total of 500 with components of 320
    // gives 180.
    weightLine(text(27330), u.m_weight - all);
    weightLine(text(27340), u.m_weight);
    newRow();

    // The casing as it was priced: one line per priced item, its quantity
    // and unit after its name, its amount in column 18, its unit price in
    // column 21 with what the price is per in column 25. A panel type's
    // sheets and core follow it, their amounts (which make the type's) in
    // column 30. The amounts of column 18 make the structure cost.
    const auto perUnit = [](const QString &unit) {
        if (unit == QLatin1String("kg"))
            return text(65200);
        if (unit == QLatin1String("m"))
            return text(949020);
        if (unit == QLatin1String("mq"))
            return text(14648);
        if (unit == QStringLiteral("N°"))
            return text(167340);
        return QString();
    };
    const auto quantity = [](const CasingLine &l) {
        if (l.unit == QStringLiteral("N°"))
            return QStringLiteral("N° %1").arg(FormatTrimmedNumber(l.quantity, 2));
        return QStringLiteral("%1 %2").arg(l.unit, FormatTrimmedNumber(l.quantity, 2));
    };
    // By kind in this order; a panel type's parts follow it.
    static const CasingLine::Kind order[] = {
        CasingLine::Profile, CasingLine::ProfileWaste, CasingLine::Omega, CasingLine::OmegaWaste,
        CasingLine::Joint, CasingLine::Corner, CasingLine::Gasket, CasingLine::PanelType,
        CasingLine::Screws, CasingLine::Base, CasingLine::BaseCorner, CasingLine::BaseJoint, CasingLine::Cover,
        CasingLine::DripTray,
    };
    // Holds pointers into T.lines and no copies, so that list must not change while they are in
    // use.
    QList<const CasingLine *> lines;
    for (CasingLine::Kind kind : order)
        for (int i = 0; i < T.lines.size(); ++i) {
            if (T.lines.at(i).kind != kind)
                continue;
            lines.append(&T.lines.at(i));
            // A part belongs to its type only by position: it must directly follow it in T.lines,
            // and the run ends at the first line of another kind.
            for (int k = i + 1; kind == CasingLine::PanelType && k < T.lines.size()
                                && T.lines.at(k).kind == CasingLine::PanelPart;
                 ++k)
                lines.append(&T.lines.at(k));
        }
    // -1 stands for no group yet, so that no blank row is put before the first line.
    int previous = -1;
    for (const CasingLine *line : std::as_const(lines)) {
        const CasingLine &l = *line;
        // Part amounts go to column 30, since the type's amount in column 18 already contains
        // them. Parts also leave the current group alone, so no blank row parts them from their
        // type.
        if (l.kind == CasingLine::PanelPart) {
            const int row = newRow();
            put(row, 5, QStringLiteral("%1  %2").arg(l.text, quantity(l)));
            put(row, 21, money(l.unitPrice));
            put(row, 25, perUnit(l.unit));
            put(row, 30, FormatCurrencyWithSymbol(m_symbol, l.amount));
            continue;
        }
        // A blank row between the groups of lines.
        const int group = l.kind == CasingLine::ProfileWaste                                 ? CasingLine::Profile
                          : l.kind == CasingLine::OmegaWaste                                 ? CasingLine::Omega
                          : l.kind == CasingLine::BaseCorner || l.kind == CasingLine::BaseJoint ? CasingLine::Base
                                                                                               : int(l.kind);
        if (previous != -1 && group != previous)
            newRow();
        previous = group;
        const int row = newRow();
        QString label = l.text;
        switch (l.kind) {
        // The quantity of a waste line is a percentage, so it is printed with a percent sign and
        // no unit. The continue goes on with the next line of the loop and skips the common output
        // after the switch.
        case CasingLine::ProfileWaste:
        case CasingLine::OmegaWaste:
            label = UserText(949025, QStringLiteral("Sfrido (V1)")).replace(QStringLiteral("(V1)"), l.text);
            put(row, 3, QStringLiteral("%1  %2 %").arg(label, FormatTrimmedNumber(l.quantity, 2)));
            put(row, 21, money(l.unitPrice));
            put(row, 18, FormatCurrencyWithSymbol(m_symbol, l.amount));
            continue;
        case CasingLine::Gasket:
        case CasingLine::DripTray:
            // The module letter is added only when the unit has more than one module. Modules
            // count from 0 and letters from 1, so module 0 becomes A; a negative module gets no
            // letter.
            if (l.module >= 0 && u.m_moduli.size() > 1)
                label += QStringLiteral(" (%1 %2)").arg(text(70660), UnitLetter(l.module + 1));
            break;
        case CasingLine::PanelType:
            label += QStringLiteral("  N° %1").arg(l.panels);
            break;
        case CasingLine::Base:
            label = BaseFrameLabel();
            break;
        case CasingLine::Cover:
            label = LineLabel(l);
            break;
        default:
            break;
        }
        put(row, 3, QStringLiteral("%1  %2").arg(label, quantity(l)));
        put(row, 18, FormatCurrencyWithSymbol(m_symbol, l.amount));
        // A type without a unit price shows its amount divided by its quantity: 600 for 12 square
        // metres gives 50. The quantity test prevents a division by zero.
        if (l.kind == CasingLine::PanelType && l.unitPrice == Currency() && l.quantity > 0) {
            // Priced by its sheets and core: the price a square metre it comes to.
            put(row, 21, money(Currency::fromDouble(l.amount.toDouble() / l.quantity)));
        } else {
            put(row, 21, money(l.unitPrice));
        }
        put(row, 25, perUnit(l.unit));
    }
    newRow();
}

// The name of a casing line without its quantity. AppendCasingLines() calls it for covers but
// builds the names of waste, gaskets and drip trays itself in the same way, so a change to those
// names has to be made in both places.
QString PriceDetailWriter::LineLabel(const CasingLine &l) const
{
    switch (l.kind) {
    case CasingLine::Base: return BaseFrameLabel();
    case CasingLine::Cover:
        // A roof priced by its items names each; else the roof of its material.
        if (!l.code.isEmpty() && !l.text.isEmpty())
            return l.text;
        return QStringLiteral("%1 %2").arg(text(26050), coverMaterialName(u.Costruzione));
    case CasingLine::ProfileWaste:
    case CasingLine::OmegaWaste:
        return UserText(949025, QStringLiteral("Sfrido (V1)")).replace(QStringLiteral("(V1)"), l.text);
    case CasingLine::Gasket:
    case CasingLine::DripTray:
        if (l.module >= 0 && u.m_moduli.size() > 1)
            return l.text + QStringLiteral(" (%1 %2)").arg(text(70660), UnitLetter(l.module + 1));
        return l.text;
    default: return l.text;
    }
}

// Names the base frame from its table values, an invalid one counting as 0. A frame at the table's
// own height takes the table's text if it has one; any other is described by its height, with its
// material when that is known.
QString PriceDetailWriter::BaseFrameLabel() const
{
    const auto value = [this](int k) {
        const QVariant v = u.GetBasamentoValue(u.Basamento, k);
        return v.isValid() ? v.toDouble() : 0.0;
    };
    const int h = u.GetAltezzaBasamento();
    const int material = int(value(1));
    QString label;
    if (h == int(value(4)) && value(7) > 0)
        label = text(int(value(7)));
    else if (material > 0)
        label = QStringLiteral("%1 %2 H %3 mm").arg(text(26370), sheetMaterialName(material)).arg(h);
    else
        label = QStringLiteral("%1 H %2 mm").arg(text(26370)).arg(h);
    // The thickness is printed in whole tenths, and the cast cuts off the rest: 2.5 gives "25/10".
    if (int(value(2)) == 1)
        return label + QStringLiteral(" %1/10").arg(qint64(value(0) * 10));
    return QStringLiteral("%1 H%2").arg(withV1(text(65190), label)).arg(h);
}

// Prints the totals from CasingTotalsOf() and the unit's fields in the order in which the price
// builds up, ending with the final price. Apart from a sum of priced items and the order labour's
// hours and rate it calculates nothing, so a wrong figure comes from those totals.
void PriceDetailWriter::AppendCostSummary()
{
    m_symbol = u.GetCurrencySymbol();
    const CasingTotals &T = CasingTotalsOf(u);
    // Returns the row so that the caller can add details in further columns.
    const auto line = [this](const QString &label, const QString &value, int labelStyle = Plain, int valueStyle = Plain) {
        const int row = newRow();
        put(row, 3, label, labelStyle);
        put(row, 18, value, valueStyle);
        return row;
    };
    // 1.-3. Carpentry, panels, screws.
    const int carpentry = line(text(26085), money(T.sectionsCarpentry));
    put(carpentry, 26, QStringLiteral("mq %1").arg(T.carpentryValue, 0, 'f', 2));
    // The panel screws are a line of the casing above.
    line(text(27420), QStringLiteral("mq %1").arg(u.m_areaPannelli, 0, 'f', 2));
    // 4.-7.
    newRow();
    line(text(27370), money(T.structureCharged), Plain, Amount);
    line(text(27380), money(T.sectionsGross), Plain, Amount);
    // A packing cost of zero is still printed, a negative one is not.
    if (GetOptionValue(QStringLiteral("TIPOIMBALLO")) != 0 && T.packing >= Currency())
        line(text(27410), money(T.packing), Plain, Amount);
    // 8. The unit's own priced parts.
    bool heading = false;
    // Leaves out types 2 and 6, parts without a positive cost and those whose first flag is not
    // set. The heading is written with the first part that passes, so it does not appear without
    // parts under it.
    for (const CQuotaLamiera &r : std::as_const(u.m_lamiere)) {
        if (r.tipo == 2 || r.tipo == 6 || !(r.costo > Currency()) || !r.flags54[0])
            continue;
        if (!heading) {
            newRow();
            line(text(27381), QString(), Title);
            heading = true;
        }
        // The name comes from the text id if there is one, else from the part's own text, and if
        // that is empty the price code stands in.
        const QString name = r.idTesto > 0 ? text(r.idTesto) : r.testi39[1];
        line(name.isEmpty() ? r.codPrezzo : name, money(r.costo), Plain, Title);
    }
    // 9. The module items, merged by code.
    if (!T.moduleItems.isEmpty()) {
        line(text(27382), QString(), Title);
        for (const CQuotaLamiera &item : T.moduleItems) {
            if (!(item.costo > Currency()))
                continue;
            line(QStringLiteral("%1 %2 %3").arg(item.idTesto > 0 ? text(item.idTesto) : QString(), item.testi39[1])
                     .arg(item.valore14, 0, 'f', 1),
                 money(item.costo), Plain, Title);
        }
    }
    // 10. Priced items.
    const Currency items = u.m_optionsPrice + T.itemsCharged;
    if (items > Currency()) {
        newRow();
        line(text(27383), money(items), Title, Amount);
    }
    // 11. Order labour.
    if (u.m_orderLabourCost > Currency()) {
        newRow();
        const double h = T.labourHours;
        const int row = line(text(27412), FormatCurrency(T.orderLabour), Title, Amount);
        // The hours are scaled by the unit's factor and the rate is worked back from the cost: 10
        // hours with a factor of 1.5 make 15, and a cost of 600 then gives 40 an hour. With no
        // hours the rate stays blank, which avoids a division by zero.
        const double hours = h * u.COSTOCOMMESSA;
        const QString rate = hours > 0 ? FormatCurrency(Currency::fromDouble(T.orderLabour.toDouble() / hours)) : QString();
        put(row, 23, QStringLiteral("%1 h - %2 %3/h").arg(hours, 0, 'f', 2).arg(rate, m_symbol));
    }
    // The labour at the unit's rate.
    const int labour = line(text(949021), money(T.labour));
    put(labour, 23, QStringLiteral("%1 h - %2 %3/h").arg(T.labourHours, 0, 'f', 2).arg(FormatCurrency(u.m_labourRate), m_symbol));
    // 12.-13. Base cost and multipliers.
    line(text(27386), money(T.baseCost), Plain, Title);
    const int multipliers = newRow();
    put(multipliers, 3, text(27387));
    // Each multiplier has a fixed column, so one that is not positive leaves a gap and the others
    // stay in place.
    const int columns[] = {18, 23, 28};
    for (int k = 0; k < 3; ++k) {
        const double m = u.GetMoltiplicatore(qint16(k));
        if (m > 0)
            put(multipliers, columns[k], FormatTrimmedNumber(m, 4));
    }
    if (u.MOLTSELL > 0)
        put(multipliers, 33, FormatTrimmedNumber(u.MOLTSELL, 4));
    // 14.-18.
    if (T.preMultiplier != T.gross)
        line(text(27385), money(T.preMultiplier), Plain, Title);
    line(text(27390), money(T.gross), Title, Title);
    line(text(27392), money(T.extras));
    // A positive customer discount takes the place of the general one; the two are not added.
    line(text(17010), FormatTrimmedNumber(u.ScontoCliente > 0 ? u.ScontoCliente : u.Sconto, 2));
    line(text(27395), money(u.m_price), Title, Title);
}

// The last call on the writer: it adds the closing pages and saves both files. The result of
// saving is not passed on to the caller.
void PriceDetailWriter::Close(bool printVariant)
{
    // The energy class, on a page of its own for a certified selection.
    u.CalcoloClasseEnergetica();
    if (u.EUROVENT != 0) {
        // A break is the number of the first row of the new page, so it is noted before the rows
        // are added: after 120 rows it is 121.
        m_pageBreaks.append(g.rowCount() + 1);
        FillEnergyClassDetail(u, g);
    }
    // The structure bill on the next page.
    const int last = g.rowCount();
    if (!printVariant) {
        m_pageBreaks.append(last + 1);
        FillStructureBill(u, g, last, false);
    }
    // Without its grid there is no detail (its reader says so): the text
    // dump is not tried after it.
    if (SavePriceDetailGrid(u, g, m_pageBreaks))
        SaveOfferDump(u, g);
}

} // namespace qv
