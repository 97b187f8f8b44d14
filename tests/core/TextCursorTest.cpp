#include "core/TextCursor.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

struct Step {
    QString piece;
    qint32 pos;
};

template <typename Next>
QList<Step> walk(Next next, int calls)
{
    QList<Step> steps;
    for (int i = 0; i < calls; ++i) {
        Step s;
        s.piece = next(s.pos);
        steps << s;
    }
    return steps;
}

void expectSteps(const QList<Step> &got, const QList<Step> &want, const char *what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].piece, want[i].piece) << what << " step " << i;
        EXPECT_EQ(got[i].pos, want[i].pos) << what << " step " << i;
    }
}

TEST(TextCursor, Lines)
{
    struct Case {
        QString text;
        QList<Step> steps;
    };
    const Case cases[] = {
        {QStringLiteral("a\nb"), {{QStringLiteral("a"), 2}, {QStringLiteral("b"), 4}, {QString(), 0}}},
        {QStringLiteral("x\r\ny\n"), {{QStringLiteral("x\r"), 3}, {QStringLiteral("y"), 5}, {QString(), 0}}},
        // A text of one line ends the reading too.
        {QStringLiteral("abc"), {{QStringLiteral("abc"), 4}, {QString(), 0}}},
        {QString(), {{QString(), 0}}},
    };
    for (const Case &c : cases) {
        qint32 pos = 0;
        expectSteps(walk([&](qint32 &p) { QString s = GetNextLine(c.text, pos); p = pos; return s; }, int(c.steps.size())),
                    c.steps, "line");
    }
}

TEST(TextCursor, Fields)
{
    struct Case {
        QString text;
        QList<Step> steps;
    };
    const Case cases[] = {
        {QStringLiteral("a;b"), {{QStringLiteral("a"), 2}, {QStringLiteral("b"), 5}, {QString(), 5}}},
        {QStringLiteral(";b"), {{QString(), 1}, {QStringLiteral("b"), 4}, {QString(), 4}}},
        {QStringLiteral("a;"), {{QStringLiteral("a"), 2}, {QString(), 2}}},
        {QStringLiteral("abc"), {{QStringLiteral("abc"), 4}, {QString(), 4}}},
    };
    for (const Case &c : cases) {
        qint32 pos = 0;
        expectSteps(walk([&](qint32 &p) { QString s = GetNextField(c.text, pos); p = pos; return s; }, int(c.steps.size())),
                    c.steps, "field");
    }
}

TEST(TextCursor, Tokens)
{
    qint32 pos = 0;
    const QString t = QStringLiteral("k=1|k=22|k=3");
    EXPECT_EQ(GetNextToken(t, pos, QStringLiteral("|"), QStringLiteral("=")), QStringLiteral("1"));
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(GetNextToken(t, pos, QStringLiteral("|"), QStringLiteral("=")), QStringLiteral("22"));
    EXPECT_EQ(pos, 9);
    EXPECT_EQ(GetNextToken(t, pos, QStringLiteral("|"), QStringLiteral("=")), QStringLiteral("3"));
    EXPECT_EQ(pos, 14);
    EXPECT_EQ(GetNextToken(t, pos, QStringLiteral("|"), QStringLiteral("=")), QString());
    EXPECT_EQ(pos, 14);

    pos = 0;
    EXPECT_EQ(GetNextToken(QStringLiteral("a b"), pos, QStringLiteral(" ")), QStringLiteral("a"));
    EXPECT_EQ(GetNextToken(QStringLiteral("a b"), pos, QStringLiteral(" ")), QStringLiteral("b"));
    EXPECT_EQ(pos, 5);
    // No separator and no marker: the whole text.
    pos = 0;
    EXPECT_EQ(GetNextToken(QStringLiteral("whole"), pos, QStringLiteral("|"), QStringLiteral("#")), QStringLiteral("whole"));
    EXPECT_EQ(pos, 6);
}

TEST(TextCursor, Braced)
{
    const QString t = QStringLiteral("[{\"a\":1},{\"b\":{\"c\":2}}]");
    qint32 pos = 0;
    EXPECT_EQ(GetNextBraced(t, pos), QStringLiteral("{\"a\":1}"));
    EXPECT_EQ(pos, 8);
    EXPECT_EQ(GetNextBraced(t, pos), QStringLiteral("{\"b\":{\"c\":2}")); // nested braces are not matched
    EXPECT_EQ(GetNextBraced(t, pos), QString());
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(GetNextBraced(t, pos), QString());
    EXPECT_EQ(pos, -1);
}

TEST(TextCursor, JsonValues)
{
    const QString obj = QStringLiteral("{\"id\": 12, \"name\": \"Fan, large\", \"kw\":0.75}");
    struct Case {
        QString name, separator, value;
    };
    const Case cases[] = {
        {QStringLiteral("id"), QStringLiteral(":"), QStringLiteral("12")},
        {QStringLiteral("name"), QStringLiteral(":"), QStringLiteral("Fan, large")},
        {QStringLiteral("KW"), QStringLiteral(":"), QString()},                   // the name is found case-sensitively
        {QStringLiteral("kw"), QStringLiteral(":"), QStringLiteral("0.75")},      // last field: up to the closing brace
        {QStringLiteral("\"id\""), QString(), QStringLiteral("12")},              // no separator: one past the name
        {QStringLiteral("missing"), QStringLiteral(":"), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetJsonValue(obj, c.name, c.separator), c.value) << c.name.toStdString();
}

} // namespace
