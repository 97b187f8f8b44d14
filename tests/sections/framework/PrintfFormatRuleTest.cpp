// The program's printf-style calls take a format written in the program: a
// string literal, a choice between literals, or a named format a caller
// passes on. A format made from a QString (a translated text, a table's
// value) cannot reach them; such a text meets its number through
// qv::FormatTextNumber, the one place that builds a format at run time.

#include "sections/framework/TextFormat.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The argument of a call starting at 'from' (just after the opening
// parenthesis or a comma): up to the next comma or closing parenthesis at
// its own depth; literals are skipped whole. 'end' gets the stop position.
QString argumentAt(const QString &s, qsizetype from, qsizetype *end)
{
    int depth = 0;
    qsizetype i = from;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            for (++i; i < s.size() && s.at(i) != c; ++i)
                if (s.at(i) == QLatin1Char('\\'))
                    ++i;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            if (depth == 0)
                break;
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            break;
        }
    }
    *end = i;
    return s.mid(from, i - from).trimmed();
}

// A format the program wrote itself.
bool programFormat(const QString &format)
{
    // One literal, or adjacent literals the compiler joins.
    static const QString literals = QStringLiteral(R"((?:"(?:[^"\\]|\\.)*"\s*)+)");
    static const QRegularExpression literal(QStringLiteral("^") + literals + QStringLiteral("$"));
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
    static const QRegularExpression choice(QStringLiteral(R"(^[^?"]+\?\s*)") + literals + QStringLiteral(R"(:\s*)") + literals
                                           + QStringLiteral("$"));
    return literal.match(format).hasMatch() || name.match(format).hasMatch() || choice.match(format).hasMatch();
}

// Every printf-style call of the sources in the folders whose format is not
// the program's own, as "file:line: format".
QStringList textFormats(const QString &root, const QStringList &folders, const QStringList &allowed)
{
    static const QRegularExpression call(QStringLiteral(R"(\b(v?as?printf|v?sn?printf|fprintf)\s*\()"));
    QStringList found;
    for (const QString &folder : folders) {
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(root.size() + 1);
            if (allowed.contains(relative))
                continue;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString s = QString::fromUtf8(f.readAll());
            for (auto m = call.globalMatch(s); m.hasNext();) {
                const QRegularExpressionMatch c = m.next();
                // snprintf and vsnprintf: buffer and size first; fprintf: the stream.
                const QString fn = c.captured(1);
                const int skip = fn.endsWith(QLatin1String("snprintf")) ? 2 : fn == QLatin1String("fprintf") ? 1 : 0;
                qsizetype at = c.capturedEnd();
                qsizetype end = at;
                QString format = argumentAt(s, at, &end);
                for (int k = 0; k < skip && end < s.size() && s.at(end) == QLatin1Char(','); ++k)
                    format = argumentAt(s, end + 1, &end);
                if (!programFormat(format))
                    found << QStringLiteral("%1:%2: %3").arg(relative).arg(s.left(c.capturedStart()).count(QLatin1Char('\n')) + 1).arg(format);
            }
        }
    }
    return found;
}

} // namespace

TEST(PrintfFormatRule, OnlyTheProgramsOwnFormatsReachPrintf)
{
    const QString root = qv::test::sourceDir();
    ASSERT_TRUE(QFile::exists(root + QStringLiteral("/sections/framework/TextFormat.cpp"))) << root.toStdString();
    const QStringList found = textFormats(
        root,
        {QStringLiteral("app"), QStringLiteral("core"), QStringLiteral("calc"), QStringLiteral("documents"),
         QStringLiteral("offer"), QStringLiteral("sections"), QStringLiteral("wizard"), QStringLiteral("platform"),
         QStringLiteral("makers")},
        {QStringLiteral("sections/framework/TextFormat.cpp")});
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

TEST(PrintfFormatRule, TheRuleSeesATextTurnedIntoAFormat)
{
    // The rule itself, on the shapes a slip takes and on the shapes allowed.
    const struct {
        const char *format;
        bool allowed;
    } cases[] = {
        {"\"%.2f m/s\"", true},
        {"\"%d, \"\n  \"%d\"", true},
        {"format", true},
        {"id == 1 ? \"%.2f m/s\" : \"%.2f\"", true},
        {"qPrintable(text)", false},
        {"(Text(106010) + QStringLiteral(\" %.2f\")).toUtf8().constData()", false},
        {"format.toLatin1().constData()", false},
        {"flag ? qPrintable(a) : \"%d\"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(programFormat(QString::fromUtf8(c.format)), c.allowed) << c.format;
    // A translated text meets its number through the helper.
    EXPECT_EQ(qv::FormatTextNumber(QStringLiteral("Carpenteria %s %.2f"), 1.5), QStringLiteral("Carpenteria %s 1.50"));
}
