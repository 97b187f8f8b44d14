// A section's save inside the unit's save joins the unit's transaction: a
// failing inner step rolls the whole save back, and a section saved alone
// commits its own rows.

#include "UnitTestSections.h"

#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/OfferDbSql.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace unittest;

namespace {

struct NestedSave : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("nested-save"));
        db.setDatabaseName(dir.filePath(QStringLiteral("offerte.db")));
        ASSERT_TRUE(db.open());
        // Value ids are never negative: a negative one makes the insert fail.
        run("CREATE TABLE SEZIONE_ACCESSORI (IDOfferRighe INTEGER, IDSezOfferta INTEGER, IDAccessorio INTEGER, "
            "IDValAccessorio INTEGER CHECK (IDValAccessorio >= 0))");
        run("CREATE TABLE UNITROWS (ID INTEGER)");
        run("INSERT INTO SEZIONE_ACCESSORI VALUES (5, 9, 1, 11)");
    }
    void TearDown() override
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("nested-save"));
    }
    void run(const char *sql)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QString::fromUtf8(sql)))) << sql;
    }
    int count(const char *sql)
    {
        QSqlQuery q(db);
        return q.exec(qv::sqlFor(q, QString::fromUtf8(sql))) && q.next() ? q.value(0).toInt() : -1;
    }
    // The stored value ids of the section's row, in accessory order.
    QList<int> stored()
    {
        QList<int> values;
        QSqlQuery q(db);
        q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDValAccessorio FROM SEZIONE_ACCESSORI WHERE IDOfferRighe = 5 AND "
                                            "IDSezOfferta = 9 ORDER BY IDAccessorio")));
        while (q.next())
            values.append(q.value(0).toInt());
        return values;
    }
    void choose(PlainSect &s, int accessory, int value)
    {
        CAccessorioInfo info;
        info.value = value;
        s.m_mapAccessori.insert(accessory, info);
    }

    QTemporaryDir dir;
    QSqlDatabase db;
};

} // namespace

TEST_F(NestedSave, SectionSavedAloneCommits)
{
    PlainSect s(8);
    choose(s, 1, 12);
    choose(s, 2, 20);
    EXPECT_TRUE(s.SaveToDB(5, 9, db));
    EXPECT_FALSE(qv::inTransaction(db));
    EXPECT_EQ(stored(), (QList<int>{12, 20}));
    EXPECT_EQ(s.m_nIdSezOfferta, 9);
    // Reopened, the rows are there: the save committed.
    db.close();
    ASSERT_TRUE(db.open());
    EXPECT_EQ(stored(), (QList<int>{12, 20}));
}

TEST_F(NestedSave, SectionFailingAloneKeepsItsRows)
{
    PlainSect s(8);
    choose(s, 1, 12);
    choose(s, 2, -5);
    EXPECT_FALSE(s.SaveToDB(5, 9, db));
    EXPECT_EQ(stored(), (QList<int>{11}));
}

TEST_F(NestedSave, InnerSaveJoinsTheOuterTransaction)
{
    PlainSect s(8);
    choose(s, 1, 12);
    {
        qv::offerdb::Transaction outer(db);
        ASSERT_TRUE(outer.started());
        run("INSERT INTO UNITROWS VALUES (1)");
        EXPECT_TRUE(s.SaveToDB(5, 9, db));
        // The section's save did not end the unit's transaction.
        EXPECT_TRUE(qv::inTransaction(db));
        outer.rollback();
    }
    EXPECT_EQ(stored(), (QList<int>{11}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UNITROWS"), 0);

    qv::offerdb::Transaction outer(db);
    run("INSERT INTO UNITROWS VALUES (1)");
    EXPECT_TRUE(s.SaveToDB(5, 9, db));
    EXPECT_TRUE(outer.commit());
    EXPECT_EQ(stored(), (QList<int>{12}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UNITROWS"), 1);
}

TEST_F(NestedSave, FailingInnerStepRollsEverythingBack)
{
    PlainSect s(8);
    choose(s, 1, 12);
    choose(s, 2, -5);
    qv::offerdb::Transaction outer(db);
    ASSERT_TRUE(outer.started());
    run("INSERT INTO UNITROWS VALUES (1)");
    EXPECT_FALSE(s.SaveToDB(5, 9, db));
    // Even a caller that goes on cannot commit the half-done step.
    EXPECT_FALSE(outer.commit());
    EXPECT_FALSE(qv::inTransaction(db));
    EXPECT_EQ(stored(), (QList<int>{11}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM UNITROWS"), 0);
}
