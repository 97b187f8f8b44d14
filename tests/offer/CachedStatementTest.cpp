// Statements kept per connection: a reading goes on while other statements
// are prepared and kept, and while the connection's statements are forgotten.

#include "offer/OfferDbSql.h"
#include "core/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

TEST(CachedStatement, ReadingSurvivesNewStatementsAndForgetting)
{
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE T (ID INTEGER)"))));
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO T (ID) VALUES (%1)").arg(i))));

        int sum = 0;
        {
            qv::offerdb::CachedQuery rows(db, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
            ASSERT_TRUE(rows.ok());
            while (rows.next()) {
                sum += rows.value(0).toInt();
                // Each row makes many statements of its own kept (the table
                // that keeps them grows and moves its entries).
                for (int k = 0; k < 200; ++k)
                    ASSERT_TRUE(qv::offerdb::Exec(db, QStringLiteral("UPDATE T SET ID = ID WHERE ID = %1").arg(
                                                          rows.value(0).toInt() * 1000 + k)));
                if (rows.value(0).toInt() == 3)
                    qv::offerdb::ForgetStatements(name);
            }
        }
        EXPECT_EQ(sum, 15);
        // The same reading again, from a statement prepared anew.
        qv::offerdb::CachedQuery again(db, QStringLiteral("SELECT ID FROM T ORDER BY ID"));
        ASSERT_TRUE(again.ok());
        ASSERT_TRUE(again.next());
        EXPECT_EQ(again.value(0).toInt(), 1);
    }
    qv::offerdb::ForgetStatements(name);
    QSqlDatabase::removeDatabase(name);
}

TEST(CachedStatement, ColumnsByNameFollowTheStatementsColumns)
{
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE T (ID INTEGER, A TEXT, B INTEGER)"))));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO T VALUES (1, 'one', 10), (2, 'two', 20)"))));
        const QString select = QStringLiteral("SELECT * FROM T WHERE ID = ?");
        const auto read = [&](int id, const char *column) {
            qv::offerdb::CachedQuery rows(db, select, {id});
            EXPECT_TRUE(rows.ok() && rows.next());
            const qv::offerdb::Row r{rows};
            return r.isNull(column) ? QStringLiteral("NULL") : r.v(column).toString();
        };
        EXPECT_EQ(read(1, "b"), QStringLiteral("10"));   // names in any case
        EXPECT_EQ(read(2, "A"), QStringLiteral("two"));
        // The column before B goes: the kept statement's next run reads B at its new place.
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("ALTER TABLE T DROP COLUMN A"))));
        EXPECT_EQ(read(2, "B"), QStringLiteral("20"));
        EXPECT_EQ(read(2, "A"), QStringLiteral("NULL"));
    }
    qv::offerdb::ForgetStatements(name);
    QSqlDatabase::removeDatabase(name);
}

} // namespace
