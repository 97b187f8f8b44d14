// The fan tables of the machines database read once and kept: the same rows
// while the database's file stays as it is, read again once it changes;
// within a Compute's scope the file is looked at once.

#include "core/DBCmdBase.h"
#include "sections/fans/FanCatalogue.h"
#include "support/TestSupport.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

class FanCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString file = qv::test::copySampleDatabase(QStringLiteral("macchine"), m_dir.path());
        ASSERT_FALSE(file.isEmpty());
        ASSERT_TRUE(OpenDataSource(file, g_dsMacchine));
    }
    void TearDown() override { g_dsMacchine.Close(); }
    static int motors() { return int(qv::FanCatalogueRows(QStringLiteral("SELECT * FROM MOTORI")).size()); }
    // A new motor row; the file's time moves on.
    static void addMotor(int id)
    {
        QThread::msleep(20);
        QSqlQuery q(g_dsMacchine.database());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO MOTORI (IDMOTORE, DITTA, KW, POLI, ATTIVO, SOLOPF) "
                                          "VALUES (%1, 1, 90, '4', 1, 0)").arg(id)));
    }

    QTemporaryDir m_dir;
};

TEST_F(FanCatalogueTest, RowsAreKeptUntilTheDatabaseChanges)
{
    const int before = motors();
    ASSERT_GT(before, 0);
    {
        qv::FanCatalogueScope compute;
        EXPECT_EQ(motors(), before);
        addMotor(990001);
        // Within the scope the file was looked at once: the rows stay.
        EXPECT_EQ(motors(), before);
    }
    // Outside a scope the changed file is seen: read again.
    EXPECT_EQ(motors(), before + 1);
    addMotor(990002);
    EXPECT_EQ(motors(), before + 2);
    // A query that fails answers no rows and says so.
    bool ok = true;
    EXPECT_TRUE(qv::FanCatalogueRows(QStringLiteral("SELECT * FROM NOSUCHTABLE"), &ok).isEmpty());
    EXPECT_FALSE(ok);
}

} // namespace
