// Texts cut to a column's length or a fixed buffer keep whole characters.

#include "offer/OfferDbSql.h"
#include "core/SqlDialect.h"
#include "offer/OfferRecords.h"
#include "offer/TextCut.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
}

TEST(TextCut, ColumnCutNeverSplitsASurrogatePair)
{
    // The nine letters fill units 0 to 8 and the emoji units 9 and 10, so a cut at 10 would keep
    // only the first half of the pair.
    const QString nineAndEmoji = QStringLiteral("abcdefghi") + kEmoji; // 11 units
    struct Case { QString text; int n; QString expected; };
    const Case cases[] = {
        {nineAndEmoji, 10, QStringLiteral("abcdefghi")},      // the pair would be split: left out whole
        {nineAndEmoji, 11, nineAndEmoji},
        {nineAndEmoji, 9, QStringLiteral("abcdefghi")},
        {QStringLiteral("città"), 5, QStringLiteral("città")},
        {QStringLiteral("città!"), 5, QStringLiteral("città")},
        {kEmoji, 1, QString()},
        {QStringLiteral("abc"), 0, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.n));
        // Both functions must agree on every case, with the length counted in UTF-16 units, not
        // characters or bytes.
        EXPECT_EQ(qv::CutText(c.text, c.n), c.expected);
        EXPECT_EQ(qv::offerdb::Cut(c.text, c.n), c.expected);
    }
}

TEST(TextCut, BufferCutKeepsWholeEncodedCharacters)
{
    // "é" takes two bytes, the emoji four: a cut inside either leaves it out.
    const QString accented = QString(252, QLatin1Char('a')) + QStringLiteral("éz");      // 252 + 2 + 1 bytes
    // The byte counts assume a UTF-8 local encoding. Byte 253 would be the first half of "é", so
    // the result is one byte shorter than the limit.
    EXPECT_EQ(qv::CutLocal8Bit(accented, 253), QByteArray(252, 'a'));
    EXPECT_EQ(qv::CutLocal8Bit(accented, 254), (QString(252, QLatin1Char('a')) + QStringLiteral("é")).toLocal8Bit());
    const QString withEmoji = QString(251, QLatin1Char('a')) + kEmoji;                    // 251 + 4 bytes
    // The text is 255 bytes, one over the limit: three of the emoji's four bytes would fit, yet
    // all four go.
    EXPECT_EQ(qv::CutLocal8Bit(withEmoji, 254), QByteArray(251, 'a'));
    EXPECT_EQ(qv::CutLocal8Bit(QStringLiteral("short"), 254), QByteArray("short"));

    // The two 255-byte texts pin the fields' limit at 254 bytes: the first falls back to 251, the
    // second keeps 252 + 2.
    RigheOffertaS row;
    row.setRiferimento(withEmoji);
    EXPECT_EQ(row.riferimento(), QString(251, QLatin1Char('a')));
    row.setSigla(accented);
    EXPECT_EQ(row.siglaText(), QString(252, QLatin1Char('a')) + QStringLiteral("é"));
    // A split character would decode to the replacement character.
    EXPECT_FALSE(row.siglaText().contains(QChar::ReplacementCharacter));
}

TEST(TextCut, ReadColumnsKeepWholeCharacters)
{
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE T (sigla VARCHAR(20))"))));
        q.prepare(qv::sqlFor(q, QStringLiteral("INSERT INTO T VALUES (?)")));
        // SQLite does not enforce the 20 of VARCHAR(20), so all 21 units are stored and the cut
        // happens on reading.
        q.addBindValue(QString(19, QLatin1Char('x')) + kEmoji);
        ASSERT_TRUE(q.exec());
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT sigla FROM T"))) && q.next());
        const QSqlRecord rec = q.record();
        const qv::offerdb::Row row{rec};
        EXPECT_EQ(row.s("sigla", 20), QString(19, QLatin1Char('x')));
        EXPECT_EQ(row.s("sigla", 21), QString(19, QLatin1Char('x')) + kEmoji);
        db.close();
    }
    // The connection may be removed only once db and q are destroyed, hence the inner scope.
    QSqlDatabase::removeDatabase(name);
}
