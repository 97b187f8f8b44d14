// The price list read once for many codes: with a memo open, Prefetch reads
// the codes in one query and Seek answers them from memory exactly as it
// answers from the database (first row of the code, case aside, in the
// order of the codes), also for codes stored in small letters or twice.

#include "calc/Prezzi.h"
#include "core/DBCmdBase.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PriceMemo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString prices = qv::test::copySampleDatabase(QStringLiteral("prezzi"), m_dir.path());
        const QString machines = qv::test::copySampleDatabase(QStringLiteral("macchine"), m_dir.path());
        ASSERT_FALSE(prices.isEmpty());
        ASSERT_TRUE(OpenDataSource(prices, g_dsPrezzi) && OpenDataSource(machines, g_dsMacchine));
        qv::setFormulaDatabases(g_dsPrezzi.connectionName(), g_dsMacchine.connectionName());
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
    }
    void run(const QString &sql)
    {
        QSqlQuery q(g_dsPrezzi.database());
        ASSERT_TRUE(q.exec(sql));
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

    QTemporaryDir m_dir;
    const QStringList m_codes{QStringLiteral("MIXED7"), QStringLiteral("mixed7"), QStringLiteral("LOWER8"),
                              QStringLiteral("upper9"),  QStringLiteral("UPPER9"), QStringLiteral("NOSUCHCODE"),
                              QStringLiteral("LAMPADA"), QStringLiteral("lampada")};
};

TEST_F(PriceMemo, AnswersAsTheDatabaseDoes)
{
    const QList<double> plain = seek(m_codes);
    // Seek's own answers: "Mixed7" sorts before "mixed7"; "UPPER9" first,
    // its lower IDPREZZO first.
    EXPECT_EQ(plain, (QList<double>{12, 12, 13, 14, 14, -1, 32, 32}));
    {
        CPrezziAccessor::Memo memo;
        CPrezziAccessor::Current().Prefetch(m_codes);
        // The rows are in memory now: the database's changes are not seen
        // until the memo closes.
        run(QStringLiteral("DELETE FROM PREZZI WHERE IDPREZZO IN (900004, 900003)"));
        run(QStringLiteral("UPDATE PREZZI SET PREZZO = 99 WHERE CODINTERNO = 'LAMPADA'"));
        const QList<double> memo1 = seek(m_codes);
        EXPECT_EQ(memo1.at(4), 14.0);    // prefetched: spelt in capitals in the list
        EXPECT_EQ(memo1.at(6), 32.0);
        EXPECT_EQ(memo1.at(5), -1.0);
        // Codes the list does not hold in capitals are read by Seek, once.
        EXPECT_EQ(memo1.at(0), 12.0);
        EXPECT_EQ(memo1.at(2), -1.0);    // read after its row went
        EXPECT_EQ(seek(m_codes), memo1);
    }
    // Without the memo, the database as it is now.
    EXPECT_EQ(seek(m_codes), (QList<double>{12, 12, -1, 16, 16, -1, 99, 99}));
}

// A code without letters has one spelling, so the index's answer is the
// answer: a stored one is found, a missing one ("-1", no price code) and the
// empty code find nothing, with and without a memo.
TEST_F(PriceMemo, CodesWithoutLettersAreFoundOrMissedByTheirOneSpelling)
{
    run(QStringLiteral("INSERT INTO PREZZI (IDPREZZO, CODINTERNO, PREZZO) VALUES (900007, '4711-20', 17), "
                       "(900008, '4711-20', 18)"));
    const QStringList codes{QStringLiteral("4711-20"), QStringLiteral("-1"), QString(), QStringLiteral("4711")};
    const QList<double> expected{17, -1, -1, -1};
    EXPECT_EQ(seek(codes), expected);
    CPrezziAccessor::Memo memo;
    EXPECT_EQ(seek(codes), expected);
    EXPECT_EQ(seek(codes), expected);
}

} // namespace
