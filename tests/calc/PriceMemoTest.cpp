// The price list read once for many codes: with a memo open, Prefetch reads
// the codes in one query and Seek answers them from memory exactly as it
// answers from the database (first row of the code, case aside, in the
// order of the codes), also for codes stored in small letters or twice; on
// the SQLite file and on the PostgreSQL server alike.

#include "../core/PgServer.h"
#include "calc/Prezzi.h"
#include "core/DBCmdBase.h"
#include "core/SqlDialect.h"
#include "core/SqlScript.h"
#include "support/TestSupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

enum class Engine { SQLite, PostgreSQL };

class PriceMemo : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite()
    {
        server = new qv::test::PgServer;
        if (!server->start(QStringLiteral("qvtest"), QString::fromLatin1(kPassword), startError)) {
            delete server;
            server = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString machines = qv::test::copySampleDatabase(QStringLiteral("macchine"), m_dir.path());
        ASSERT_TRUE(OpenDataSource(machines, g_dsMacchine));
        if (GetParam() == Engine::SQLite) {
            const QString prices = qv::test::copySampleDatabase(QStringLiteral("prezzi"), m_dir.path());
            ASSERT_FALSE(prices.isEmpty());
            ASSERT_TRUE(OpenDataSource(prices, g_dsPrezzi));
            m_prices = g_dsPrezzi.connectionName();
        } else {
            if (!server)
                GTEST_SKIP() << "no PostgreSQL test server: " << startError.toStdString();
            // The sample price list made on the server from its scripts.
            {
                QSqlDatabase admin = connect(QStringLiteral("postgres"), QStringLiteral("price_memo_admin"));
                ASSERT_TRUE(admin.isOpen()) << admin.lastError().text().toStdString();
                QSqlQuery q(admin);
                q.exec(QStringLiteral("DROP DATABASE IF EXISTS price_memo"));
                ASSERT_TRUE(q.exec(QStringLiteral("CREATE DATABASE price_memo"))) << q.lastError().text().toStdString();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("price_memo_admin"));
            QSqlDatabase db = connect(QStringLiteral("price_memo"), kServerPrices);
            ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
            QString error;
            ASSERT_TRUE(qv::LoadSqlScripts(db,
                                           {qv::test::sourceDir() + QStringLiteral("/data/schema/prezzi.sql"),
                                            qv::test::sourceDir() + QStringLiteral("/data/sample/prezzi.sql")},
                                           QStringLiteral(QV_VERSION_STRING), error))
                << error.toStdString();
            m_prices = kServerPrices;
        }
        qv::setFormulaDatabases(m_prices, g_dsMacchine.connectionName());
        // Codes in small letters, in mixed case, and one code twice.
        run(QStringLiteral("INSERT INTO PREZZI (IDPREZZO, CODINTERNO, PREZZO) VALUES (900001, 'mixed7', 11), "
                           "(900002, 'Mixed7', 12), (900003, 'lower8', 13), (900004, 'UPPER9', 14), "
                           "(900005, 'upper9', 15), (900006, 'UPPER9', 16)"));
    }
    void TearDown() override
    {
        qv::closeFormulaDatabases();
        g_dsPrezzi.Close();
        g_dsMacchine.Close();
        if (QSqlDatabase::contains(kServerPrices)) {
            QSqlDatabase::database(kServerPrices, false).close();
            QSqlDatabase::removeDatabase(kServerPrices);
        }
    }
    static QSqlDatabase connect(const QString &database, const QString &name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server->socketFolder());
        db.setPort(server->port());
        db.setDatabaseName(database);
        db.setUserName(QStringLiteral("qvtest"));
        db.setPassword(QString::fromLatin1(kPassword));
        db.open();
        return db;
    }
    void run(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_prices, false));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, sql))) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // What Seek finds of each code: its price, or -1 without a row.
    static QList<double> seek(const QStringList &codes)
    {
        QList<double> out;
        CPrezziAccessor &list = CPrezziAccessor::Current();
        for (const QString &c : codes)
            out << (list.Seek(c) && !list.IsEOF() ? list.GetPrezzo().toDouble() : -1.0);
        return out;
    }

    static constexpr const char *kPassword = "Pg-Memo-Pass-29";
    static inline const QString kServerPrices = QStringLiteral("price_memo_prices");
    static inline qv::test::PgServer *server = nullptr;
    static inline QString startError;
    QTemporaryDir m_dir;
    QString m_prices;
    const QStringList m_codes{QStringLiteral("MIXED7"), QStringLiteral("mixed7"), QStringLiteral("LOWER8"),
                              QStringLiteral("upper9"),  QStringLiteral("UPPER9"), QStringLiteral("NOSUCHCODE"),
                              QStringLiteral("LAMPADA"), QStringLiteral("lampada")};
};


// The price list on file, for what only a file has.
class PriceMemoOnFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid() && m_other.isValid());
        ASSERT_TRUE(OpenDataSource(qv::test::copySampleDatabase(QStringLiteral("macchine"), m_dir.path()), g_dsMacchine));
        const QString prices = qv::test::copySampleDatabase(QStringLiteral("prezzi"), m_dir.path());
        ASSERT_TRUE(OpenDataSource(prices, g_dsPrezzi));
        qv::setFormulaDatabases(g_dsPrezzi.connectionName(), g_dsMacchine.connectionName());
    }
    void TearDown() override
    {
        qv::closeFormulaDatabases();
        g_dsPrezzi.Close();
        g_dsMacchine.Close();
    }
    QTemporaryDir m_dir, m_other;
};

TEST_P(PriceMemo, AnswersAsTheDatabaseDoes)
{
    const QList<double> plain = seek(m_codes);
    // Seek's own answers, case aside: which of two spellings comes first
    // follows the engine's order of the codes (on SQLite "Mixed7" before
    // "mixed7", "UPPER9" with its lower IDPREZZO first).
    ASSERT_EQ(plain.size(), 8);
    EXPECT_EQ(plain.at(0), plain.at(1));
    EXPECT_EQ(plain.at(3), plain.at(4));
    EXPECT_EQ(plain.at(2), 13.0);
    EXPECT_EQ(plain.at(5), -1.0);
    EXPECT_EQ(plain.at(6), 32.0);
    EXPECT_EQ(plain.at(7), 32.0);
    if (GetParam() == Engine::SQLite)
        EXPECT_EQ(plain, (QList<double>{12, 12, 13, 14, 14, -1, 32, 32}));
    {
        CPrezziAccessor::Memo memo;
        CPrezziAccessor::Current().Prefetch(m_codes);
        // Every code is in memory now, whatever its spelling in the list (or
        // its absence): the database's changes are not seen until the memo
        // closes.
        run(QStringLiteral("DELETE FROM PREZZI WHERE IDPREZZO IN (900001, 900002, 900003, 900004, 900005, 900006)"));
        run(QStringLiteral("UPDATE PREZZI SET PREZZO = 99 WHERE CODINTERNO = 'LAMPADA'"));
        run(QStringLiteral("INSERT INTO PREZZI (IDPREZZO, CODINTERNO, PREZZO) VALUES (900009, 'NOSUCHCODE', 19)"));
        const QList<double> memo1 = seek(m_codes);
        EXPECT_EQ(memo1, plain);
        EXPECT_EQ(seek(m_codes), memo1);
    }
    // Without the memo, the database as it is now.
    EXPECT_EQ(seek(m_codes), (QList<double>{-1, -1, -1, -1, -1, 19, 99, 99}));
}

// The rows a memo read serve the next memo while the price list is as it
// was; a change committed to the list between two memos, or while the first
// was open, is what the next memo finds, on either engine.
TEST_P(PriceMemo, ALaterMemoFindsEveryChangeCommittedSinceTheRowsWereRead)
{
    const QStringList codes{QStringLiteral("LAMPADA"), QStringLiteral("NOSUCHCODE")};
    {
        CPrezziAccessor::Memo memo;
        CPrezziAccessor::Current().Prefetch(codes);
        EXPECT_EQ(seek(codes), (QList<double>{32, -1}));
    }
    {
        CPrezziAccessor::Memo memo;
        EXPECT_EQ(seek(codes), (QList<double>{32, -1}));
    }
    // Changed between two memos: a price and a code that had no row.
    run(QStringLiteral("UPDATE PREZZI SET PREZZO = 99 WHERE CODINTERNO = 'LAMPADA'"));
    run(QStringLiteral("INSERT INTO PREZZI (IDPREZZO, CODINTERNO, PREZZO) VALUES (900009, 'NOSUCHCODE', 19)"));
    {
        CPrezziAccessor::Memo memo;
        CPrezziAccessor::Current().Prefetch(codes);
        EXPECT_EQ(seek(codes), (QList<double>{99, 19}));
        // Changed while the memo is open: this memo keeps what it read.
        run(QStringLiteral("UPDATE PREZZI SET PREZZO = 77 WHERE CODINTERNO = 'LAMPADA'"));
        EXPECT_EQ(seek(codes), (QList<double>{99, 19}));
    }
    {
        CPrezziAccessor::Memo memo;
        EXPECT_EQ(seek(codes), (QList<double>{77, 19}));
    }
}

// A panel price row (read by the casing for every panel kind) is read once
// per memo and kept like the list's codes: a row changed between two memos,
// or one that had no row and has one now, is what the next memo reads; the
// same query with another value is another row; without a memo the database
// answers.
TEST_P(PriceMemo, APanelPriceRowChangedBetweenMemosIsReadAgain)
{
    const QString query = QStringLiteral("SELECT * FROM [PREZZI PANNELLI] WHERE IDMATER = ? AND SPESSORE = ?");
    // The inner sheet's price of a row, or -1 without one.
    const auto inner = [&](int material, const QString &thickness) {
        CPrezzi rows;
        if (!rows.OpenPrices(query, {material, thickness}))
            return -2.0;
        return rows.HasRow() ? rows.GetDoubleValue(4) : -1.0;
    };
    {
        CPrezziAccessor::Memo memo;
        EXPECT_EQ(inner(1, QStringLiteral("0.60")), 6.59);
        EXPECT_EQ(inner(1, QStringLiteral("0.80")), 8.79);
        EXPECT_EQ(inner(77, QStringLiteral("0.60")), -1.0);
    }
    run(QStringLiteral("UPDATE [PREZZI PANNELLI] SET PREZZOINTERNO = 7.25 WHERE IDMATER = 1 AND SPESSORE = '0.60'"));
    run(QStringLiteral("INSERT INTO [PREZZI PANNELLI] (IDPREZZOPANNELLO, IDMATER, SPESSORE, PREZZOINTERNO) "
                       "VALUES (900010, 77, '0.60', 3.5)"));
    {
        CPrezziAccessor::Memo memo;
        EXPECT_EQ(inner(1, QStringLiteral("0.60")), 7.25);
        EXPECT_EQ(inner(1, QStringLiteral("0.80")), 8.79);
        EXPECT_EQ(inner(77, QStringLiteral("0.60")), 3.5);
        // Changed while the memo is open: the memo keeps what it read.
        run(QStringLiteral("UPDATE [PREZZI PANNELLI] SET PREZZOINTERNO = 8.5 WHERE IDMATER = 1 AND SPESSORE = '0.60'"));
        EXPECT_EQ(inner(1, QStringLiteral("0.60")), 7.25);
    }
    EXPECT_EQ(inner(1, QStringLiteral("0.60")), 8.5);
    {
        CPrezziAccessor::Memo memo;
        EXPECT_EQ(inner(1, QStringLiteral("0.60")), 8.5);
    }
}

// Another price list (the formula connections set again) is read afresh.
TEST_F(PriceMemoOnFile, AnotherPriceListIsReadAfresh)
{
    {
        CPrezziAccessor::Memo memo;
        ASSERT_TRUE(CPrezziAccessor::Current().Seek(QStringLiteral("LAMPADA")));
        EXPECT_EQ(CPrezziAccessor::Current().GetPrezzo().toDouble(), 32.0);
    }
    // A second copy of the list with another price, opened in its place.
    const QString other = qv::test::copySampleDatabase(QStringLiteral("prezzi"), m_other.path());
    ASSERT_FALSE(other.isEmpty());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("price_memo_other"));
        db.setDatabaseName(other);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE PREZZI SET PREZZO = 55 WHERE CODINTERNO = 'LAMPADA'")));
    }
    qv::setFormulaDatabases(QStringLiteral("price_memo_other"), g_dsMacchine.connectionName());
    {
        CPrezziAccessor::Memo memo;
        ASSERT_TRUE(CPrezziAccessor::Current().Seek(QStringLiteral("LAMPADA")));
        EXPECT_EQ(CPrezziAccessor::Current().GetPrezzo().toDouble(), 55.0);
    }
    qv::closeFormulaDatabases();
    QSqlDatabase::database(QStringLiteral("price_memo_other"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("price_memo_other"));
}

// A code without letters has one spelling, so the index's answer is the
// answer: a stored one is found, a missing one ("-1", no price code) and the
// empty code find nothing, with and without a memo.
TEST_P(PriceMemo, CodesWithoutLettersAreFoundOrMissedByTheirOneSpelling)
{
    run(QStringLiteral("INSERT INTO PREZZI (IDPREZZO, CODINTERNO, PREZZO) VALUES (900007, '4711-20', 17), "
                       "(900008, '4711-20', 18)"));
    const QStringList codes{QStringLiteral("4711-20"), QStringLiteral("-1"), QString(), QStringLiteral("4711")};
    const QList<double> expected{17, -1, -1, -1};
    EXPECT_EQ(seek(codes), expected);
    CPrezziAccessor::Memo memo;
    EXPECT_EQ(seek(codes), expected);
    CPrezziAccessor::Current().Prefetch(codes);
    EXPECT_EQ(seek(codes), expected);
}

// The lookup that compares codes in capitals finds its rows through the
// index of the codes in capitals on either engine, not by reading the list.
TEST_P(PriceMemo, TheCaseBlindLookupUsesTheIndex)
{
    QSqlDatabase db = QSqlDatabase::database(m_prices, false);
    QSqlQuery q(db);
    const bool server = GetParam() == Engine::PostgreSQL;
    // The list is small: the server is told to take an index wherever one serves.
    if (server)
        ASSERT_TRUE(q.exec(QStringLiteral("SET enable_seqscan = off")));
    // The statement as the lookup runs it, asked for its plan.
    const QString lookup = qv::sqlFor(q, QStringLiteral("SELECT * FROM PREZZI WHERE UPPER(CODINTERNO) = UPPER(?) "
                                                        "ORDER BY CODINTERNO, IDPREZZO"));
    // A server prepares no EXPLAIN: the code stands in the text (a constant of the test).
    QString explain = (server ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + lookup;
    explain.replace(QLatin1Char('?'), QStringLiteral("'mixed7'"));
    ASSERT_TRUE(q.exec(explain)) << q.lastError().text().toStdString();
    QString plan;
    while (q.next())
        plan += q.value(server ? 0 : 3).toString() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains(QLatin1String("codinterno_upper"), Qt::CaseInsensitive)) << plan.toStdString();
    if (server)
        q.exec(QStringLiteral("RESET enable_seqscan"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PriceMemo, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const ::testing::TestParamInfo<Engine> &i) {
                             return i.param == Engine::SQLite ? std::string("SQLite") : std::string("PostgreSQL");
                         });

} // namespace
