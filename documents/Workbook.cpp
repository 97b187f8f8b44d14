/*
 * Writes a workbook through libxlsxwriter and delivers it under its final name once it is
 * complete. The constructor opens the library's workbook on a hidden part file beside the target,
 * the sheet methods add content to it, and Close() finishes that file and renames it. Impl holds
 * the state they share: the open workbook, the sheets by index, and the formats by text. Failures
 * return false or -1, and where a reason is recorded it stays in m_error, which a later success
 * does not clear.
 */
#include "documents/Workbook.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <xlsxwriter.h>

namespace qv {

// Letters here have no zero digit, so one is taken off before dividing and the first letter starts
// at quotient 1. Column 28: 27 / 26 = 1 gives "A", 27 % 26 = 1 gives "B", so "AB". Column 52 gives
// "AZ", not "B" and an empty place.
QString ColumnLetters(int column)
{
    if (column < 1 || column > 702)
        return QString();
    QString s;
    if (column > 26)
        s += QLatin1Char(char('A' + (column - 1) / 26 - 1));
    s += QLatin1Char(char('A' + (column - 1) % 26));
    return s;
}

QString CellAddress(int row, int col) { return ColumnLetters(col + 1) + QString::number(row + 1); }

// Builds two sections, one for positive numbers and one for negatives in brackets. With ",.", 2
// decimals and "11 0" the result is "$#,##0.00_);($#,##0.00)".
QString CurrencyNumberFormat(const QString &separators, int decimals, const QString &format)
{
    // The workbook's own separators are "," and "."; the grid's pair only
    // says whether thousands are grouped.
    const bool grouped = !separators.isEmpty() && !separators.at(0).isSpace();
    // An empty pair or a blank first character means no grouping, so " ." with 2 decimals gives
    // "0.00".
    QString number = grouped ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        number += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    // "11 0": the symbol stands before the number.
    const QString symbol = format.trimmed().startsWith(QLatin1String("11")) ? QStringLiteral("$") : QString();
    // "_)" leaves the width of a closing bracket after a positive number, so its digits line up
    // with those of a bracketed negative.
    return QStringLiteral("%1%2_);(%1%2)").arg(symbol, number);
}

// In a number format "#" drops a leading zero and "0" prints it, so 12 under the mask "####" shows
// as 0012.
QString MaskNumberFormat(const QString &mask)
{
    QString s = mask;
    s.replace(QLatin1Char('#'), QLatin1Char('0'));
    return s;
}

QString Workbook::LibraryVersion() { return QString::fromLatin1(LXW_VERSION); }

// Keeps the library's types out of the header. The sheet and format pointers belong to the
// library's workbook and are dead once it is closed.
struct Workbook::Impl {
    QString path;
    QString partPath;
    // A member, so the raw pointer put into the options stays valid as long as the workbook
    // object.
    QByteArray tmpDir;
    // Null when creation failed and again after Close(), so it also serves as the open flag.
    lxw_workbook *book = nullptr;
    QList<lxw_worksheet *> sheets;
    QHash<QString, lxw_format *> formats;

    lxw_worksheet *sheet(int i) const { return i >= 0 && i < sheets.size() ? sheets.at(i) : nullptr; }
    // Hands out one shared format per combination of number format and weight. Null stands for no
    // format, which the write calls accept.
    lxw_format *format(const QString &numberFormat, bool bold)
    {
        if (numberFormat.isEmpty() && !bold)
            return nullptr;
        // The suffix keeps the bold and the plain format of the same text apart in the hash.
        const QString key = numberFormat + (bold ? QStringLiteral("\x01b") : QString());
        auto it = formats.constFind(key);
        if (it != formats.constEnd())
            return it.value();
        lxw_format *f = workbook_add_format(book);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        if (bold)
            format_set_bold(f);
        formats.insert(key, f);
        return f;
    }
};

namespace {
QString lxwError(lxw_error e) { return QString::fromUtf8(lxw_strerror(e)); }
} // namespace

Workbook::Workbook(const QString &path) : d(std::make_unique<Impl>())
{
    d->path = path;
    const QFileInfo info(path);
    // "/out/a.xlsx" is built as "/out/.a.xlsx.part". The same folder keeps the final rename within
    // one file system.
    d->partPath = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part");
    // The library's working files stay in the target folder.
    d->tmpDir = QFile::encodeName(info.absolutePath());
    lxw_workbook_options options{};
    options.tmpdir = d->tmpDir.data();
    d->book = workbook_new_opt(QFile::encodeName(d->partPath).constData(), &options);
    if (!d->book)
        m_error = QStringLiteral("Cannot create %1").arg(path);
}

// Closing is also how the library releases its memory, so an abandoned workbook is still closed,
// and the part file this writes is then deleted. After Close() the pointer is null and nothing
// happens here.
Workbook::~Workbook()
{
    if (d->book) {
        // Not closed: nothing of it is kept.
        workbook_close(d->book);
        QFile::remove(d->partPath);
    }
}

bool Workbook::IsOpen() const { return d->book != nullptr; }

int Workbook::AddSheet(const QString &name)
{
    if (!d->book)
        return -1;
    // Sheet names are limited to 31 characters, and the library refuses longer ones. An empty name
    // is passed as null, for which the library picks its default name.
    const QByteArray n = name.left(31).toUtf8();
    lxw_worksheet *s = workbook_add_worksheet(d->book, name.isEmpty() ? nullptr : n.constData());
    if (!s) {
        m_error = QStringLiteral("Cannot add the sheet %1").arg(name);
        return -1;
    }
    d->sheets.append(s);
    return int(d->sheets.size() - 1);
}

// The value's own type decides the kind of cell. An invalid or null value counts as success and
// leaves the cell untouched, even when a format is given.
bool Workbook::SetCell(int sheet, int row, int col, const QVariant &value, const QString &numberFormat, bool bold)
{
    lxw_worksheet *s = d->sheet(sheet);
    if (!s)
        return false;
    if (!value.isValid() || value.isNull())
        return true;
    lxw_format *f = d->format(numberFormat, bold);
    lxw_error e = LXW_NO_ERROR;
    switch (value.typeId()) {
    case QMetaType::Bool: e = worksheet_write_boolean(s, row, col, value.toBool() ? 1 : 0, f); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: e = worksheet_write_number(s, row, col, value.toDouble(), f); break;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // A plain date converts to midnight of that day. Milliseconds are folded into the seconds,
        // so 30 s and 250 ms become 30.25.
        const QDateTime t = value.toDateTime();
        lxw_datetime dt{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                        t.time().second() + t.time().msec() / 1000.0};
        e = worksheet_write_datetime(s, row, col, &dt,
                                     f ? f : d->format(QStringLiteral("dd/mm/yyyy"), bold));
        break;
    }
    default: {
        const QByteArray t = value.toString().toUtf8();
        e = worksheet_write_string(s, row, col, t.constData(), f);
        break;
    }
    }
    if (e != LXW_NO_ERROR) {
        m_error = lxwError(e);
        return false;
    }
    return true;
}

// The value is stored as the formula's cached result, which is what a reader that does not
// recalculate will show.
bool Workbook::SetFormula(int sheet, int row, int col, const QString &formula, double value)
{
    lxw_worksheet *s = d->sheet(sheet);
    if (!s)
        return false;
    const lxw_error e = worksheet_write_formula_num(s, row, col, formula.toUtf8().constData(), nullptr, value);
    if (e != LXW_NO_ERROR)
        m_error = lxwError(e);
    return e == LXW_NO_ERROR;
}

bool Workbook::SetRowHeight(int sheet, int row, double points)
{
    lxw_worksheet *s = d->sheet(sheet);
    return s && worksheet_set_row(s, row, points, nullptr) == LXW_NO_ERROR;
}

bool Workbook::SetColumnWidth(int sheet, int col, double width)
{
    lxw_worksheet *s = d->sheet(sheet);
    return s && worksheet_set_column(s, col, col, width, nullptr) == LXW_NO_ERROR;
}

// The value is written as text whatever its type, so a number merged this way is not a numeric
// cell. The library rejects a range of a single cell.
bool Workbook::Merge(int sheet, int firstRow, int firstCol, int lastRow, int lastCol, const QVariant &value)
{
    lxw_worksheet *s = d->sheet(sheet);
    if (!s)
        return false;
    const QByteArray t = value.toString().toUtf8();
    const lxw_error e = worksheet_merge_range(s, firstRow, firstCol, lastRow, lastCol, t.constData(), nullptr);
    if (e != LXW_NO_ERROR)
        m_error = lxwError(e);
    return e == LXW_NO_ERROR;
}

bool Workbook::InsertPicture(int sheet, int row, int col, const QString &file, int xOffsetPx, int yOffsetPx,
                             double widthPt, double heightPt)
{
    lxw_worksheet *s = d->sheet(sheet);
    if (!s)
        return false;
    if (!QFileInfo::exists(file)) {
        m_error = QStringLiteral("File %1 not found!").arg(file);
        return false;
    }
    lxw_image_options o{};
    o.x_offset = xOffsetPx;
    o.y_offset = yOffsetPx;
    o.x_scale = o.y_scale = 1.0;
    // Reads the size without decoding the picture. An unreadable size is negative, and the scale
    // of 1.0 then stays.
    const QSize size = QImageReader(file).size();
    // Points become pixels at 96 to 72: 150 pt is 200 px, and a picture 400 px wide gets the scale
    // 0.5. Width and height scale independently, so giving just one changes the proportions.
    if (widthPt > 0 && size.width() > 0)
        o.x_scale = widthPt * 96.0 / 72.0 / size.width();
    if (heightPt > 0 && size.height() > 0)
        o.y_scale = heightPt * 96.0 / 72.0 / size.height();
    const lxw_error e = worksheet_insert_image_opt(s, row, col, QFile::encodeName(file).constData(), &o);
    if (e != LXW_NO_ERROR) {
        // A file the library cannot read as a picture (not PNG, JPEG, GIF or BMP).
        m_error = QStringLiteral("%1: %2").arg(file, lxwError(e));
        return false;
    }
    return true;
}

bool Workbook::Close()
{
    if (!d->book)
        return false;
    const lxw_error e = workbook_close(d->book);
    // The library frees the workbook whether or not closing succeeded, so the pointer is cleared
    // before the result is looked at. Otherwise the destructor would close it a second time.
    d->book = nullptr;
    if (e != LXW_NO_ERROR) {
        m_error = lxwError(e);
        QFile::remove(d->partPath);
        return false;
    }
    // QFile::rename does not replace an existing file, so the old target goes first. By now the
    // new file is complete, and a failed close has returned without touching the target.
    QFile::remove(d->path);
    if (!QFile::rename(d->partPath, d->path)) {
        m_error = QStringLiteral("Cannot write %1").arg(d->path);
        QFile::remove(d->partPath);
        return false;
    }
    return true;
}

} // namespace qv
