/*
 * Holds the cell table of a printed page: rows of cells, column widths and merged ranges. A load
 * turns the template name into a file, takes the parsed layout from a table shared by threads when
 * the file is unchanged, and otherwise parses it and keeps a copy. Callers count rows and columns
 * from 1 and the lists from 0, so the accessors subtract one. Every change to the merged ranges
 * must end in coveredChanged(), because coveredAt() answers from an index that it builds at the
 * next lookup.
 */
#include "core/PrintGrid.h"
#include "core/TemplateFallback.h"
#include "core/Picture.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <mutex>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <time.h>

namespace qv {

namespace {
const PrintCell &emptyCell()
{
    static const PrintCell c;
    return c;
}

int alignOf(const QString &a)
{
    if (a == QLatin1String("center") || a == QLatin1String("centre"))
        return 1;
    if (a == QLatin1String("right"))
        return 2;
    return 0;
}

// Words add up as bits: "left top" gives 1 | 2 = 3, "box" gives 15, and an unknown word adds
// nothing.
int bordersOf(const QString &b)
{
    int bits = 0;
    for (const QString &part : b.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("box"))
            bits |= BorderBox;
        else if (part == QLatin1String("left"))
            bits |= BorderLeft;
        else if (part == QLatin1String("top"))
            bits |= BorderTop;
        else if (part == QLatin1String("right"))
            bits |= BorderRight;
        else if (part == QLatin1String("bottom"))
            bits |= BorderBottom;
    }
    return bits;
}
} // namespace

void PrintGrid::clear()
{
    m_rows.clear();
    m_colWidths.clear();
    m_covered.clear();
    coveredChanged();
}

void PrintGrid::setColCount(int cols, double width)
{
    cols = qMax(0, cols);
    // Widths already set stay; only new columns take the width passed in. Each row is resized too,
    // since cell() checks the column against the width list alone before it indexes the row.
    while (m_colWidths.size() < cols)
        m_colWidths.append(width);
    m_colWidths.resize(cols);
    for (Row &r : m_rows)
        r.cells.resize(cols);
}

void PrintGrid::setRowCount(int rows)
{
    rows = qMax(0, rows);
    // Going through removeRows() and insertRows() keeps the merged ranges in step: shrinking from
    // 10 rows to 7 removes 3 rows from row 8 on.
    if (rows < rowCount())
        removeRows(rows + 1, rowCount() - rows);
    else if (rows > rowCount())
        insertRows(rowCount(), rows - rowCount());
}

const PrintCell &PrintGrid::cell(int row, int col) const
{
    if (row < 1 || row > rowCount() || col < 1 || col > colCount())
        return emptyCell();
    return m_rows[row - 1].cells[col - 1];
}

// The assertion is the only range check and release builds drop it, so the caller must check row
// and column first. The reference holds only until rows are next added, removed or loaded.
PrintCell &PrintGrid::cellRef(int row, int col)
{
    Q_ASSERT(row >= 1 && row <= rowCount() && col >= 1 && col <= colCount());
    return m_rows[row - 1].cells[col - 1];
}

void PrintGrid::setText(int row, int col, const QString &text)
{
    if (row >= 1 && row <= rowCount() && col >= 1 && col <= colCount())
        m_rows[row - 1].cells[col - 1].text = text;
}

double PrintGrid::rowHeight(int row) const
{
    return row >= 1 && row <= rowCount() ? m_rows[row - 1].height : 0.0;
}

void PrintGrid::setRowHeight(int row, double height)
{
    if (row >= 1 && row <= rowCount())
        m_rows[row - 1].height = height;
}

double PrintGrid::colWidth(int col) const
{
    return col >= 1 && col <= colCount() ? m_colWidths[col - 1] : 0.0;
}

void PrintGrid::setColWidth(int col, double width)
{
    if (col >= 1 && col <= colCount())
        m_colWidths[col - 1] = width;
}

double PrintGrid::totalWidth() const
{
    double w = 0;
    for (double c : m_colWidths)
        w += c;
    return w;
}

double PrintGrid::height(int firstRow, int lastRow) const
{
    double h = 0;
    for (int r = qMax(1, firstRow); r <= qMin(lastRow, rowCount()); ++r)
        h += m_rows[r - 1].height;
    return h;
}

void PrintGrid::insertRows(int after, int count)
{
    if (count <= 0)
        return;
    after = qBound(0, after, rowCount());
    Row blank;
    blank.cells.resize(colCount());
    for (int i = 0; i < count; ++i)
        m_rows.insert(after, blank);
    // A range that starts below the insertion point moves as a whole; one that spans it grows.
    // With rows 2 to 4 merged, 2 rows inserted after row 3 give 2 to 6, after row 1 give 4 to 6,
    // and after row 4 change nothing.
    for (QRect &c : m_covered) {
        if (c.top() > after)
            c.translate(0, count);
        else if (c.bottom() > after)
            c.setBottom(c.bottom() + count);
    }
    coveredChanged();
}

void PrintGrid::removeRows(int first, int count)
{
    if (first < 1 || count <= 0 || first > rowCount())
        return;
    count = qMin(count, rowCount() - first + 1);
    m_rows.remove(first - 1, count);
    const int last = first + count - 1;
    QList<QRect> kept;
    for (QRect c : m_covered) {
        if (c.top() >= first && c.bottom() <= last)
            continue; // wholly removed
        if (c.top() > last)
            c.translate(0, -count);
        else if (c.bottom() >= first) {
            // The range first loses its removed rows, then moves up for those removed above it.
            // Range 4 to 8 with rows 2 to 5 removed: 5 - 4 + 1 = 2 rows are lost, leaving 4 to 6,
            // and moving the top to 2 gives 2 to 4.
            const int inside = qMin(c.bottom(), last) - qMax(c.top(), first) + 1;
            c.setBottom(c.bottom() - inside);
            if (c.top() > first)
                c.moveTop(first);
        }
        // A range shrunk to a single cell merges nothing and is dropped, just as setCovered()
        // refuses one.
        if (c.width() > 1 || c.height() > 1)
            kept.append(c);
    }
    m_covered = kept;
    coveredChanged();
}

void PrintGrid::setCovered(int top, int left, int bottom, int right)
{
    if (bottom < top || right < left || (bottom == top && right == left))
        return;
    m_covered.append(QRect(QPoint(left, top), QPoint(right, bottom)));
    coveredChanged();
}

QRect PrintGrid::coveredAt(int row, int col) const
{
    // The index is written here although the method is const, so two threads must not look up
    // cells of one grid at once while it is unbuilt. Entry r lists the positions in m_covered of
    // the ranges that touch row r.
    if (!m_coveredIndexed) {
        m_coveredByRow.clear();
        for (int i = 0; i < int(m_covered.size()); ++i) {
            const QRect &c = m_covered.at(i);
            for (int r = std::max(c.top(), 0); r <= c.bottom(); ++r) {
                if (size_t(r) >= m_coveredByRow.size())
                    m_coveredByRow.resize(size_t(r) + 1);
                m_coveredByRow[size_t(r)].push_back(i);
            }
        }
        m_coveredIndexed = true;
    }
    if (row < 0 || size_t(row) >= m_coveredByRow.size())
        return QRect();
    // The first range of the list that holds the cell, as the list gives it.
    for (const int i : m_coveredByRow[size_t(row)])
        if (m_covered.at(i).contains(col, row))
            return m_covered.at(i);
    return QRect();
}

namespace {
// A template file as it was read: its identity and time of last change
// (to the nanosecond) and its size, and the layout read from it. A print
// reads the same few templates for every unit and every section; each is
// parsed again only when its file changed.
struct ReadTemplate {
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = -1;
    qint64 seconds = 0;
    long nanoseconds = 0;
    PrintGrid grid;
    // A file put in place by a rename has another inode, so it counts as changed even with equal
    // size and time. The initial size of -1 matches no file.
    bool same(const struct stat &st) const
    {
        return device == st.st_dev && inode == st.st_ino && size == qint64(st.st_size)
            && seconds == qint64(st.st_mtim.tv_sec) && nanoseconds == st.st_mtim.tv_nsec;
    }
};
// Whether the file can be opened for reading and is no folder; st gets its
// state.
bool openableFile(const QString &path, struct stat &st)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The state is asked of the open descriptor, not of the path, so it belongs to the very file
    // that was opened. A folder can be opened read-only as well, hence the test for one.
    const bool file = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    ::close(fd);
    return file;
}
// Guards the table below; hold it for each use of readTemplates(), also while a layout is copied
// out of it.
std::mutex s_readMutex;
QHash<QString, ReadTemplate> &readTemplates()
{
    static QHash<QString, ReadTemplate> templates;
    return templates;
}
} // namespace

bool PrintGrid::load(const QString &path)
{
    clear();
    const QString file = printTemplateFile(path);
    // Within a scope (one print of many units, which loads the same
    // templates for each unit), a file found unchanged once is not looked at
    // again.
    const QString unchanged = QStringLiteral("template unchanged\n") + file;
    // The scope's answer belongs to one thread, while another thread may have emptied the table
    // since; when the entry is gone, the load goes on with the full check.
    if (KeptInFolderScope(unchanged).value_or(false)) {
        const std::lock_guard<std::mutex> lock(s_readMutex);
        const auto it = readTemplates().constFind(file);
        if (it != readTemplates().constEnd()) {
            *this = it->grid;
            return true;
        }
    }
    {
        // A layout kept from the same file as it is now is taken without
        // reading the file (only opened, as it must still be readable).
        // (A folder in its place cannot be read either.)
        struct stat st {};
        if (!openableFile(file, st))
            return false;
        {
            const std::lock_guard<std::mutex> lock(s_readMutex);
            const auto it = readTemplates().constFind(file);
            if (it != readTemplates().constEnd() && it->same(st)) {
                *this = it->grid;
                KeepInFolderScope(unchanged, true);
                return true;
            }
        }
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The state is taken before the content: should the file be written in between, the kept time
    // is the older one, and the next full check finds a mismatch and reads again.
    struct stat st {};
    const bool known = ::fstat(f.handle(), &st) == 0;
    if (!loadFromJson(f.readAll()))
        return false;
    // A file changed just now could change again within the file system's
    // clock tick (a few milliseconds) and keep its time and size: its layout
    // is kept only when the change is a tenth of a second old.
    struct timespec now {};
    const auto nanoseconds = [](qint64 sec, long nsec) { return sec * 1000000000LL + nsec; };
    // A file changed 50 ms ago is used but not kept; one changed 200 ms ago is kept. A time of
    // change in the future gives a negative age and is not kept either.
    const bool settled = known && ::clock_gettime(CLOCK_REALTIME, &now) == 0
        && nanoseconds(now.tv_sec, now.tv_nsec) - nanoseconds(st.st_mtim.tv_sec, st.st_mtim.tv_nsec) >= 100000000LL;
    if (settled) {
        ReadTemplate kept;
        kept.device = st.st_dev;
        kept.inode = st.st_ino;
        kept.size = qint64(st.st_size);
        kept.seconds = qint64(st.st_mtim.tv_sec);
        kept.nanoseconds = st.st_mtim.tv_nsec;
        kept.grid = *this;
        const std::lock_guard<std::mutex> lock(s_readMutex);
        // A handful of templates per installation; a folder changed under a
        // running program cannot grow the list without end.
        if (readTemplates().size() > 512)
            readTemplates().clear();
        readTemplates().insert(file, kept);
        KeepInFolderScope(unchanged, true);
    }
    return true;
}

bool PrintGrid::loadFromJson(const QByteArray &json)
{
    // Every failure below happens before the grid is filled, so this leaves it empty when false is
    // returned. Columns are required, while a template without rows loads and answers true.
    clear();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject root = doc.object();
    const QJsonArray cols = root.value(QStringLiteral("columns")).toArray();
    const QJsonArray rows = root.value(QStringLiteral("rows")).toArray();
    if (cols.isEmpty())
        return false;
    const double defHeight = root.value(QStringLiteral("rowHeight")).toDouble(kDefaultRowHeight);
    const double defSize = root.value(QStringLiteral("size")).toDouble(8.0);
    for (const QJsonValue &c : cols)
        m_colWidths.append(qMax(0.0, c.toDouble(60.0)));
    for (int r = 0; r < rows.size(); ++r) {
        const QJsonObject row = rows.at(r).toObject();
        Row out;
        out.height = row.value(QStringLiteral("height")).toDouble(defHeight);
        out.cells.resize(colCount());
        const QJsonArray cells = row.value(QStringLiteral("cells")).toArray();
        for (int c = 0; c < cells.size() && c < colCount(); ++c) {
            PrintCell &cell = out.cells[c];
            cell.pointSize = defSize;
            const QJsonValue v = cells.at(c);
            if (v.isString()) {
                cell.text = v.toString();
                continue;
            }
            const QJsonObject o = v.toObject();
            cell.text = o.value(QStringLiteral("text")).toString();
            cell.bold = o.value(QStringLiteral("bold")).toBool();
            cell.italic = o.value(QStringLiteral("italic")).toBool();
            cell.pointSize = o.value(QStringLiteral("size")).toDouble(defSize);
            cell.align = alignOf(o.value(QStringLiteral("align")).toString());
            const QString bg = o.value(QStringLiteral("bg")).toString();
            if (!bg.isEmpty())
                cell.background = QColor(bg);
            const QString color = o.value(QStringLiteral("color")).toString();
            if (!color.isEmpty())
                cell.color = QColor(color);
            cell.borders = bordersOf(o.value(QStringLiteral("border")).toString());
            const QJsonArray span = o.value(QStringLiteral("span")).toArray();
            // Spans count the cell itself: the second cell of the first row (r = 0, c = 1) with
            // span [2, 3] covers rows 1 to 2 and columns 2 to 4. Later rows are not known yet, so
            // ranges are cut to the grid only after the last one is read.
            if (span.size() == 2)
                setCovered(r + 1, c + 1, r + span.at(0).toInt(1), c + span.at(1).toInt(1));
        }
        // Cells the template leaves out still have PrintCell's own size and get the template's
        // here. An empty cell that is not bold takes it even where it names a size.
        for (PrintCell &cell : out.cells)
            if (cell.text.isEmpty() && !cell.bold)
                cell.pointSize = defSize;
        m_rows.append(out);
    }
    // Ranges reaching past the grid are cut to it.
    for (QRect &c : m_covered) {
        c.setRight(qMin(c.right(), colCount()));
        c.setBottom(qMin(c.bottom(), rowCount()));
    }
    // The ranges were changed in place, without setCovered(), so the index has to be dropped here
    // as well.
    coveredChanged();
    return true;
}

bool readableFile(const QString &path)
{
    struct stat st {};
    return openableFile(path, st);
}

QString printTemplateFile(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.endsWith(QLatin1String(".ogl"), Qt::CaseInsensitive))
        p = p.left(p.size() - 4) + QStringLiteral(".json");
    // A template the installation lacks comes from the program's own.
    const QString shipped = shippedTemplateFor(p);
    return shipped.isEmpty() ? p : shipped;
}

} // namespace qv
