// The section-kind rows of the machines database read once and kept: inside
// a stamp scope (a drawing, a command) the database's file is looked at once,
// so a change made meanwhile shows only once the scope has ended; outside a
// scope every change of the file is seen at once.

#include "core/DBCmdBase.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectKindRow.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class MasterRowsStamp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString file = qv::test::copySampleDatabase(QStringLiteral("macchine"), m_dir.path());
        ASSERT_FALSE(file.isEmpty());
        ASSERT_TRUE(OpenDataSource(file, g_dsMacchine));
    }
    void TearDown() override { g_dsMacchine.Close(); }
    static int length(int kind) { return qv::sectKindRow(kind).value(QStringLiteral("LEN")).toInt(); }
    // A new length of the kind; the file's time moves on.
    static void setLength(int kind, int len)
    {
        QThread::msleep(20);
        QSqlQuery q(g_dsMacchine.database());
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE SEZIONI SET LEN = %1 WHERE IDSEZIONE = %2").arg(len).arg(kind)));
    }

    QTemporaryDir m_dir;
};

// A kind's row holds its columns at the places their names are read from.
TEST_F(MasterRowsStamp, TheKindRowsColumnsStandInTheirOrder)
{
    for (const int kind : {8, 16, 21, 26}) {
        const QSqlRecord row = qv::sectKindRow(kind);
        ASSERT_EQ(row.count(), int(qv::kindrow::ColumnCount)) << kind;
        for (int c = 0; c < qv::kindrow::ColumnCount; ++c)
            EXPECT_EQ(row.fieldName(c).toUpper(), QLatin1String(qv::kindrow::kNames[c])) << kind;
        EXPECT_EQ(row.value(qv::kindrow::Id).toInt(), kind);
        EXPECT_EQ(row.value(qv::kindrow::Length), row.value(QStringLiteral("LEN"))) << kind;
        EXPECT_EQ(row.value(qv::kindrow::WeightPlace), row.value(QStringLiteral("POSPESO"))) << kind;
    }
}

TEST_F(MasterRowsStamp, ScopeLooksOnceAndItsEndShowsTheChange)
{
    const int before = length(24);
    ASSERT_GT(before, 0);
    {
        const qv::SectDbStampScope scope;
        EXPECT_EQ(length(24), before);
        setLength(24, before + 111);
        {
            const qv::SectDbStampScope inner; // nested scopes share the first look
            EXPECT_EQ(length(24), before);
        }
        EXPECT_EQ(length(24), before);
    }
    // The changed file is seen once the scope has ended.
    EXPECT_EQ(length(24), before + 111);
    setLength(24, before + 222);
    EXPECT_EQ(length(24), before + 222);
}

} // namespace
