/*
 * Checks the combo boxes that fill themselves from SQL queries, against small tables in an
 * in-memory SQLite database. The suite opens one named connection and creates the tables once;
 * each test then builds its own combo and reaches the data through that connection name. A combo
 * needs its session set before a query is opened or filled from. The tests only read the tables,
 * so their order does not matter.
 */
#include "core/ui/DAOCombo.h"
#include "core/SqlDialect.h"
#include "platform/MessageBox.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

class ComboTest : public ::testing::Test {
protected:
    // The in-memory database lives only as long as this connection is open, so it stays open for
    // the whole suite.
    static void SetUpTestSuite()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("combo_test"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE T (ID INTEGER, NAME VARCHAR(20), SPEED DOUBLE PRECISION, STAMP TIMESTAMP)"))));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO T VALUES (4, 'alpha', 1.5, NULL), (9, 'beta', 2.25, NULL), (12, 'gamma', 3, NULL)"))));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE [UNITA DI MISURA - DETAIL] (ID INTEGER, UNIT VARCHAR(20), EquivalentValue DOUBLE PRECISION, "
                                                        "OFFSET DOUBLE PRECISION, DECIMAL INTEGER, TYPE INTEGER, UK INTEGER)"))));
        // Three units share type 2, but only cfm has UK set to 1; Pa is of another type.
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO [UNITA DI MISURA - DETAIL] VALUES (8, 'm3/h', 0.000277777778, 0, 0, 2, 0), "
                                                        "(45, 'l/s', 0.001, 0, 0, 2, 0), (47, 'cfm', 0.000471947443, 0, 0, 2, 1), (1, 'Pa', 1, 0, 0, 3, 0)"))));
    }
    static void TearDownTestSuite()
    {
        // The handle here is a temporary that is gone before removeDatabase runs; Qt warns when a
        // connection is removed while a handle still refers to it.
        QSqlDatabase::database(QStringLiteral("combo_test")).close();
        QSqlDatabase::removeDatabase(QStringLiteral("combo_test"));
    }
    // Column ordinals count from 1: 2 is NAME and 3 is SPEED. ORDER BY ID fixes rows 0, 1 and 2 to
    // the keys 4, 9 and 12. A failed assertion here leaves only this helper, not the calling test.
    void fill(CDAOCombo &c, int columns = 0, const QList<int> &ords = {}, const QStringList &formats = {})
    {
        c.SetSession(QStringLiteral("combo_test"));
        ASSERT_TRUE(c.OpenQuery(QStringLiteral("SELECT ID, NAME, SPEED, STAMP FROM T ORDER BY ID")));
        c.Fill(columns, ords, formats);
    }
};

TEST_F(ComboTest, FillsTextsAndKeysAndSelectsTheFirst)
{
    CDAOCombo c;
    fill(c);
    ASSERT_EQ(c.count(), 3);
    EXPECT_EQ(c.itemText(1), QStringLiteral("beta"));
    EXPECT_EQ(c.GetCurSelData(), 4);
    EXPECT_EQ(c.GetCurSelText(), QStringLiteral("alpha"));
}

TEST_F(ComboTest, ColumnFormatsWithPrefixAndSuffix)
{
    CDAOCombo c;
    fill(c, 2, {2, 3}, {QStringLiteral("v;"), QString()});
    // prefix, space, value, space, empty suffix and its space; then value and space
    EXPECT_EQ(c.itemText(0), QStringLiteral("v alpha  1.50 "));
    CDAOCombo d;
    // An empty prefix adds no leading space, unlike the empty suffix above, which still adds its
    // own.
    fill(d, 1, {3}, {QStringLiteral(";m/s")});
    EXPECT_EQ(d.itemText(1), QStringLiteral("2.25 m/s "));
}

TEST_F(ComboTest, SelectionByDataNumberAndText)
{
    CDAOCombo c;
    fill(c, 1, {3}, {QStringLiteral(";m/s")});
    c.SelectByNumber(2.25);
    EXPECT_EQ(c.GetCurSelData(), 9);
    // A number found in no row clears the selection instead of keeping the previous one.
    c.SelectByNumber(7);
    EXPECT_EQ(c.GetCurSelData(), -1);
    EXPECT_TRUE(c.GetCurSelText().isEmpty());
    c.SelectByData(12);
    EXPECT_EQ(c.currentIndex(), 2);
    c.SelectByData(5);
    EXPECT_EQ(c.currentIndex(), -1);

    CDAOCombo t;
    fill(t);
    t.SelectByText(QStringLiteral("beta"));
    EXPECT_EQ(t.GetCurSelData(), 9);
    // Matching is case-sensitive; unmatched text selects nothing but remains visible as the
    // placeholder.
    t.SelectByText(QStringLiteral("Beta"));
    EXPECT_EQ(t.currentIndex(), -1);
    EXPECT_EQ(t.placeholderText(), QStringLiteral("Beta"));
}

TEST_F(ComboTest, NumberReadingStopsAtTheFirstOtherCharacter)
{
    EXPECT_EQ(qv::atofText(QStringLiteral("1.50 m/s")), 1.5);
    EXPECT_EQ(qv::atofText(QStringLiteral("abc")), 0.0);
    // Leading blanks are skipped and the exponent is read, so -3e1 gives -30 before the x stops
    // it.
    EXPECT_EQ(qv::atofText(QStringLiteral("  -3e1x")), -30.0);
}

TEST_F(ComboTest, ColumnValueOfTheSelectedRow)
{
    CDAOCombo c;
    fill(c);
    c.SelectByData(9);
    EXPECT_EQ(c.GetColumnValue(2).toString(), QStringLiteral("beta"));
    EXPECT_EQ(c.GetColumnValue(3).toDouble(), 2.25);
    EXPECT_EQ(c.GetColumnValue(4).toDouble(), qv::kNoColumnValue); // a column without value
    c.setCurrentIndex(-1);
    EXPECT_EQ(c.GetColumnValue(2).toDouble(), qv::kNoColumnValue);
}

TEST_F(ComboTest, SecondSessionChangesNothingAndAFailedQueryKeepsTheList)
{
    CDAOCombo c;
    fill(c);
    // Had this second call taken effect, the key and text ordinals would be 2 and 3.
    c.SetSession(QStringLiteral("other"), 2, 3);
    EXPECT_EQ(c.keyOrdinal(), 1);
    EXPECT_EQ(c.textOrdinal(), 2);
    qv::MessageBoxRecorder boxes;
    EXPECT_FALSE(c.OpenQuery(QStringLiteral("SELECT * FROM MISSING")));
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(c.count(), 3);
    EXPECT_FALSE(c.IsRowsetEmpty());
}

TEST_F(ComboTest, UnitsOfMeasureOfATypeWithTheSelectedUnit)
{
    CUOMCombo c;
    c.SetSession(QStringLiteral("combo_test"));
    // Type 2 with UK 0 leaves m3/h and l/s, and the key 45 selects l/s.
    c.Fill(2, 45, 0);
    ASSERT_EQ(c.count(), 2);
    EXPECT_EQ(c.GetCurSelText(), QStringLiteral("l/s"));
    EXPECT_DOUBLE_EQ(c.GetColumnValue(3).toDouble(), 0.001);
    c.Fill(2, 47, 1);
    EXPECT_EQ(c.GetCurSelText(), QStringLiteral("cfm"));
}

} // namespace
