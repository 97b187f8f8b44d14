// The section's report page: its template loaded into the report grid, the
// markers of the cells replaced by the section's values, empty rows dropped,
// columns packed, and the filled grid appended to the printout.

#include "sections/framework/BaseSect.h"
#include "sections/framework/Printout.h"

#include "core/Language.h"
#include "core/Options.h"
#include "core/Picture.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QFile>
#include <QSet>
#include <QRegularExpression>
#include <cmath>

namespace {

// The digits that follow a marker (leading-digits conversion, 0 when none).
int markerNumber(const QString &text, int from)
{
    qsizetype i = from;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 n = 0;
    while (i < text.size() && text.at(i).isDigit() && n < 100000000)
        n = n * 10 + text.at(i++).digitValue();
    return int(negative ? -n : n);
}

// Looked at once within a scope (a print of many units asks for each unit).
bool readable(const QString &path)
{
    return qv::AnswerInFolderScope(QStringLiteral("template readable\n") + path,
                                   [&path] { return qv::readableFile(qv::printTemplateFile(path)); });
}

QString trimmedLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}

QString trimmedRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// "/p" fields: three ";"-ended numbers read from the marker on; the first
// field begins with the marker itself. Answers the colour and the end of the
// removed text (one character past the third ";").
bool readColour(const QString &text, qsizetype at, QColor &colour, qsizetype &end)
{
    int values[3] = {0, 0, 0};
    qsizetype pos = at;
    for (int k = 0; k < 3; ++k) {
        const qsizetype semi = text.indexOf(QLatin1Char(';'), pos);
        if (semi < 0)
            return false;
        const QString field = text.mid(pos, semi - pos);
        values[k] = field.startsWith(QLatin1Char('/')) ? 0 : qBound(0, markerNumber(field, 0), 255);
        pos = semi + 1;
    }
    colour = QColor(values[0], values[1], values[2]);
    end = qMin(text.size(), pos + 1);
    return true;
}

// A text whose "(V1)".."(V9)" placeholders nobody filled: printed without
// them, never as raw marks.
QString withoutPlaceholders(const QString &text)
{
    if (!text.contains(QLatin1String("(V")))
        return text;
    static const QRegularExpression mark(QStringLiteral("\\s*\\(V[0-9]+\\)"));
    QString t = text;
    t.remove(mark);
    return t;
}

} // namespace

bool CBaseSect::LoadReportTemplate(int, int)
{
    // The unit's second-template flag and template variant number are kept by
    // the unit model, which does not hand them to the sections yet: the first
    // template, without variant.
    const QString chosen = m_strTemplate;
    m_grigliaReport.clear();
    if (chosen.isEmpty() || !qv::isPlainFileName(chosen))
        return false;
    const QString folder = qv::folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\"));
    QString base = folder;
    if (readable(folder + QStringLiteral("EXTRARPT/") + m_strTemplate))
        base = folder + QStringLiteral("EXTRARPT/");
    return m_grigliaReport.load(base + chosen);
}

void CBaseSect::FillReportGrid(qv::Printout *, int)
{
    qv::PrintGrid &g = m_grigliaReport;
    if (g.isEmpty())
        return;
    const QString bmpFolder = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\"));
    bool packing = false;
    int packRow = 0;
    int packCol = 0;
    for (int r = 1; r <= g.rowCount();) {
        bool hasValue = false;
        bool allEmpty = true;
        bool nValue = false;     // a "/n" value cell in the row
        bool nLabelKept = false; // a "/n" label with a text
        bool twoRows = false;
        for (int c = 1; c <= g.colCount(); ++c) {
            const QRect range = g.coveredAt(r, c);
            if (range.isValid() && (range.left() != c || range.top() != r)) {
                // Part of a range met earlier: visited once, at its first cell.
                c = range.right();
                continue;
            }
            qv::PrintCell &cell = g.cellRef(r, c);
            if (!cell.text.isEmpty()) {
                QString work = cell.text;
                bool nMarked = false;
                const auto valueRule = [&](const QString &value, bool trim) {
                    if (nMarked) {
                        if (!(trim ? trimmedLeft(value) : value).isEmpty())
                            allEmpty = false;
                    } else {
                        allEmpty = false;
                    }
                };
                qsizetype i;
                if ((i = work.indexOf(QLatin1String("/i"))) >= 0) {
                    packing = true;
                    packRow = r;
                    packCol = c;
                    work.remove(i, 2);
                }
                if ((i = work.indexOf(QLatin1String("/e"))) >= 0) {
                    packing = false;
                    work.remove(i, 2);
                }
                if ((i = work.indexOf(QLatin1String("/n"))) >= 0) {
                    nMarked = true;
                    hasValue = true;
                    work.remove(i, 2);
                    if (range.isValid() && range.height() > 1)
                        twoRows = true;
                }
                if ((i = work.indexOf(QLatin1String("/v"))) >= 0) {
                    nValue = nValue || nMarked;
                    QString value;
                    GetReportVar(markerNumber(work, int(i + 2)), value);
                    value = withoutPlaceholders(value);
                    cell.text = value;
                    hasValue = true;
                    valueRule(value, true);
                    if (value.startsWith(QLatin1String("/b")))
                        work = value;
                }
                if ((i = work.indexOf(QLatin1String("/a"))) >= 0) {
                    QString value;
                    GetReportAccText(markerNumber(work, int(i + 2)), value);
                    cell.text = value;
                    hasValue = true;
                    valueRule(value, true);
                }
                if ((i = work.indexOf(QLatin1String("/d"))) >= 0) {
                    QString value;
                    GetReportDescr(markerNumber(work, int(i + 2)), value);
                    value = withoutPlaceholders(value);
                    cell.text = value;
                    // The label of a row that prints only with its values
                    // ("/n" on a label and on values) does not keep the row
                    // by itself.
                    if (nMarked)
                        nLabelKept = nLabelKept || !value.isEmpty();
                    else
                        valueRule(value, false);
                    work.remove(i, 2);
                }
                if ((i = work.indexOf(QLatin1String("/t"))) >= 0) {
                    QString value;
                    GetReportTitle(0, 0, value);
                    cell.text = value;
                }
                if ((i = work.indexOf(QLatin1String("/b"))) >= 0) {
                    const QString name = work.mid(i + 2).trimmed();
                    cell.control = qv::PrintControlBitmap;
                    cell.text = qv::isPlainFileName(name) ? bmpFolder + name : QString();
                }
                if ((i = work.indexOf(QLatin1String("/GRAPHPOINT"))) >= 0) {
                    // The fan's operating-point picture is made by the fan
                    // selection, which writes no picture file yet.
                    cell.control = qv::PrintControlBitmap;
                    cell.text.clear();
                    work.clear();
                }
                if ((i = work.indexOf(QLatin1String("/p"))) >= 0) {
                    QColor colour;
                    qsizetype end = 0;
                    if (readColour(work, i, colour, end)) {
                        cell.background = colour;
                        work = work.left(i) + work.mid(end);
                        cell.text = work;
                    }
                }
                if ((i = work.indexOf(QLatin1String("/G"))) >= 0
                    && qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("PRINTVENTGRAPH"), 1) != 0) {
                    cell.control = qv::PrintControlFanGraph;
                    cell.text.clear();
                    DrawReportGraph(0);
                }
            }
            if (packing && c == packCol) {
                const QString t = trimmedRight(cell.text);
                if (!t.isEmpty()) {
                    g.cellRef(packRow, c).text = t;
                    if (r != packRow)
                        g.cellRef(r, c).text = QStringLiteral(" ");
                    ++packRow;
                }
            }
            if (range.isValid())
                c = range.right();
        }
        // "/n" labels alone keep their row; beside "/n" values they follow them.
        if (nLabelKept && !nValue)
            allEmpty = false;
        if (hasValue && allEmpty) {
            g.removeRows(r, twoRows ? 2 : 1);
            continue;
        }
        ++r;
    }
}

bool CBaseSect::PrintsValues(const qv::PrintGrid &grid)
{
    // A page of one row has no heading of its own: that row is its content.
    for (int r = grid.rowCount() == 1 ? 1 : 2; r <= grid.rowCount(); ++r)
        for (int c = 1; c <= grid.colCount(); ++c) {
            const qv::PrintCell &cell = grid.cell(r, c);
            if (!cell.text.trimmed().isEmpty() || cell.control != qv::PrintControlNone)
                return true;
        }
    return false;
}

namespace {

// The texts of a printed row, as one line.
QString rowLine(const qv::PrintGrid &grid, int row)
{
    QStringList texts;
    for (int c = 1; c <= grid.colCount(); ++c) {
        const QString t = grid.text(row, c).simplified();
        if (!t.isEmpty())
            texts << t;
    }
    return texts.join(QLatin1Char(' '));
}

} // namespace

void CBaseSect::AddContinuationPage(qv::Printout *printout, qv::PrintGrid &grid, bool breakIfNoFit)
{
    if (!printout || grid.isEmpty())
        return;
    // A line the section's own page already printed is not printed again.
    QSet<QString> printed;
    if (&grid != &m_grigliaReport)
        for (int r = 2; r <= m_grigliaReport.rowCount(); ++r)
            if (const QString line = rowLine(m_grigliaReport, r); !line.isEmpty())
                printed.insert(line);
    for (int r = grid.rowCount(); r >= 2; --r) {
        const QString line = rowLine(grid, r);
        if (line.isEmpty() || !printed.contains(line))
            continue;
        // Only a plain one-row line goes: no picture, no range over rows.
        bool plain = true;
        for (int c = 1; c <= grid.colCount(); ++c) {
            const QRect range = grid.coveredAt(r, c);
            plain = plain && grid.cell(r, c).control == qv::PrintControlNone && (!range.isValid() || range.height() == 1);
        }
        if (plain)
            grid.removeRows(r, 1);
    }
    if (!PrintsValues(grid))
        return;
    // The section's number heads its first page only.
    const QString number = QString::number(int(m_nNumero));
    for (int c = 1; c <= grid.colCount(); ++c)
        if (grid.text(1, c).trimmed() == number)
            grid.setText(1, c, QString());
    printout->AppendGrid(grid, breakIfNoFit, 0, true, 0);
}

void CBaseSect::AddReportPage(qv::Printout *printout)
{
    OnBeforeReport();
    if (!printout || m_grigliaReport.isEmpty())
        return;
    // A section with nothing to print below its heading prints nothing.
    if (!PrintsValues(m_grigliaReport))
        return;
    printout->RowsOnPage() += GetReportRows();
    printout->AppendGrid(m_grigliaReport, GetOptionValue(QStringLiteral("CHECKPAGEBREAK")) != 1.0, 0, true, 0);
}

void CBaseSect::AddNotCalculatedReport(qv::Printout *printout)
{
    if (!printout || !LoadReportTemplate(0, 0))
        return;
    qv::PrintGrid &g = m_grigliaReport;
    // The first row of a section's template is its title: number and name.
    if (g.rowCount() > 1)
        g.removeRows(2, g.rowCount() - 1);
    CBaseSect::FillReportGrid(printout, 0);
    if (g.isEmpty())
        return;
    g.insertRows(1, 1);
    const int col = g.colCount() > 1 ? 2 : 1;
    g.setText(2, col, PrintLanguage().GetText(17155));
    if (g.colCount() > col)
        g.setCovered(2, col, 2, g.colCount());
    CBaseSect::AddReportPage(printout);
}

void CBaseSect::GetReportAccText(int, QString &text) { text = QStringLiteral(" "); }

void CBaseSect::GetReportDescr(int id, QString &text)
{
    text = id != 0 ? PrintLanguage().GetText(id) : QString::asprintf("%d", int(m_nNumero));
}

void CBaseSect::GetReportVar(int id, QString &text)
{
    if (id == 80000) {
        // A section that gives the air no drop of its own (none that shows
        // in the printed decimal) prints none, not a 0.
        const double drop = GetPerditaCarico(0);
        text = std::abs(drop) >= 0.05 ? QString::asprintf("%.1f", drop) : QString();
        return;
    }
    // Id 920, the unit's air-flow unit label, is the unit's to give; the
    // section asks its own report value for every other id.
    GetReportValue(id, text);
}
