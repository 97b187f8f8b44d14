// Section lengths from the sample size tables, pressure drops by face
// velocity and section weights.

#include "AccessorFixture.h"
#include "core/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace qv::test;

// The calculation runs once for the plenum; the cases then change only the option and the extra
// length, so GetLunghezza must apply both at each call.
TEST(GeometryLength, StandardLengthFromTheSizeTableRoundedByStep)
{
    SampleMasterData data;
    ASSERT_TRUE(data.ok);
    ExtrasUnit unit;
    unit.idMacchina = 5;
    CBaseSect *plenum = unit.add(24, 0);
    plenum->m_bCalcolata = 0;
    plenum->CalcLunghezza(5);
    EXPECT_TRUE(plenum->IsCalcolata());
    EXPECT_EQ(plenum->m_nLunghezzaStd, 610); // 500 + 300 x 4/11 to 10 mm
    // The step rounds upwards: 610 + 40 = 650 stays, 610 + 41 = 651 becomes 700. A step of -1
    // leaves 610 as it is. A negative sum loses its sign: 610 - 2000 = -1390 gives 1390.
    const struct {
        double step;
        double extra;
        int expected;
    } cases[] = {{50, 0, 650}, {10, 0, 610}, {-1, 0, 610}, {50, 24, 650}, {50, 40, 650}, {50, 41, 700},
                 {10, -2000, 1390}};
    for (const auto &c : cases) {
        OptionValuesScope opts{{"STEPLEN", c.step}};
        plenum->m_dLunghezzaExtra = c.extra;
        EXPECT_EQ(plenum->GetLunghezza(), c.expected) << c.step << " " << c.extra;
    }
    // The largest size of the fan section.
    unit.idMacchina = 12;
    CBaseSect *fan = unit.add(21, 0);
    fan->CalcLunghezza(12);
    EXPECT_EQ(fan->m_nLunghezzaStd, 1600);
    // A kind whose length column is 1 or less reads no size table.
    CBaseSect *coil = unit.add(1, 0);
    // The odd starting value shows that the call really writes 0 instead of leaving the field
    // alone.
    coil->m_nLunghezzaStd = 99;
    coil->CalcLunghezza(12);
    EXPECT_EQ(coil->m_nLunghezzaStd, 0);
    // A type outside the section-kind table changes nothing.
    CBaseSect *odd = unit.add(77, 123);
    // Cleared beforehand so that a false flag after the call proves it returned without marking
    // the section.
    odd->m_bCalcolata = 0;
    odd->CalcLunghezza(12);
    EXPECT_FALSE(odd->IsCalcolata());
    EXPECT_EQ(odd->m_nLunghezzaStd, 123);
}

// A failed assertion in SetUp keeps the test body from running, so no test here goes on without
// the sample tables.
class GeometryDrop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(data.ok); }
    SampleMasterData data;
    ExtrasUnit unit;
};

TEST_F(GeometryDrop, InterpolatesBetweenVelocityColumns)
{
    unit.serie = 1;
    CBaseSect *plenum = unit.add(16); // pressure-drop row 16: 5 Pa at 2.5 m/s
    // Outside the velocity columns the end values hold: 1.0 gives the same 1.8 as 1.5, and 14.0
    // the same 80.0 as 10.0.
    const struct {
        double v, drop;
    } cases[] = {{1.5, 1.8}, {1.0, 1.8}, {2.25, 4.1}, {6.5, 34.0}, {9.99, 79.8}, {10.0, 80.0}, {14.0, 80.0}};
    for (const auto &c : cases) {
        plenum->m_dVelocitaFrontale = c.v;
        EXPECT_DOUBLE_EQ(plenum->GetPerditaCarico(0), c.drop) << c.v;
    }
    EXPECT_TRUE(plenum->HasPressureDropCurve());
    CBaseSect *inspectionless = unit.add(10); // no pressure-drop row of its own
    EXPECT_EQ(inspectionless->GetPerditaCarico(0), 0.0);
    EXPECT_FALSE(inspectionless->HasPressureDropCurve());
    // An uncalculated section answers -1, which keeps it apart from the 0 of a calculated section
    // without a curve.
    plenum->m_bCalcolata = 0;
    EXPECT_EQ(plenum->GetPerditaCarico(0), -1.0);
}

TEST_F(GeometryDrop, LeastFilterDropBelowTheFirstColumn)
{
    // Both sections read row 16, so only the section type makes the difference. The filter's line
    // runs from 20 at standstill to 1.8 at 1.5 m/s; at 1.0 it gives 7.87, which comes back to one
    // decimal as 7.9.
    OptionValuesScope opts{{"MINDPFILTRO", 20}};
    unit.serie = 1;
    CBaseSect *filter = unit.add(10);
    CBaseSect *plenum = unit.add(16);
    // 20 + (1.8 - 20) x 1.0 / 1.5 for a filter; the table's first value for any other section.
    EXPECT_DOUBLE_EQ(filter->CalcPressureDrop(16, 1.0), 7.9);
    EXPECT_DOUBLE_EQ(plenum->CalcPressureDrop(16, 1.0), 1.8);
}

TEST_F(GeometryDrop, RowOfAnotherSeriesGivesNothing)
{
    QTemporaryDir dir;
    // The test edits the table, so it works on a copy in a temporary folder and leaves the sample
    // database unchanged.
    const QString path = copySampleDatabase(QStringLiteral("macchine"), dir.path());
    {
        // The inner block ends the life of the query and the connection object before
        // removeDatabase; Qt warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("geometry_series"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE [PERDITE DI CARICO VAR] SET IDSERIE = 8 WHERE IDSEZIONE = 16"))));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("geometry_series"));
    ASSERT_TRUE(OpenDataSource(path, g_dsMacchine));
    unit.serie = 1;
    CBaseSect *plenum = unit.add(16);
    plenum->m_dVelocitaFrontale = 2.5;
    EXPECT_EQ(plenum->GetPerditaCarico(0), 0.0);
    EXPECT_FALSE(plenum->HasPressureDropCurve());
    // Only the unit's series changes, and the same section now finds its row, so the series is
    // compared at each call and not remembered.
    unit.serie = 8;
    EXPECT_EQ(plenum->GetPerditaCarico(0), 5.0);
}

TEST_F(GeometryDrop, WeightPerMetreFromTheSizeTable)
{
    // With a step of 10 the 1200 mm length is already a whole multiple, so rounding does not
    // disturb the weight.
    OptionValuesScope opts{{"STEPLEN", 10}};
    CBaseSect *plenum = unit.add(24, 1200);
    plenum->m_nChiaveMisura = 5;
    // Size 5: 35 kg/m2 x 0.870 x 1.170 m2 = 35.6 kg per metre; 1200 mm: 42.72 + 0.5 rounded.
    EXPECT_DOUBLE_EQ(plenum->GetPeso(), 43.0);
    plenum->m_nChiaveMisura = 40; // no row: nothing added
    EXPECT_EQ(plenum->GetPeso(), 0.0);
    CBaseSect *unused = unit.add(27, 500); // POSPESO -1
    unused->m_nChiaveMisura = 5;
    EXPECT_EQ(unused->GetPeso(), 0.0);
    EXPECT_EQ(plenum->GetNumAcc(), 0);
}

TEST(GeometryLength, DrawingOffsetsByKindAndConnectionSide)
{
    // The side matters differently for each code: type 21 is shifted on side 0 for code 2 but on
    // side 1 for code 3, while type 7 under code 3 is shifted on both. The sections have no unit,
    // so type and side alone must decide.
    const struct {
        int code, tipo, side;
        double offset;
    } cases[] = {{2, 21, 0, -8.5}, {2, 21, 1, 0},     {2, 3, 1, -2.85}, {2, 4, 0, -7.5}, {3, 3, 0, -2.85},
                 {3, 21, 1, -8.41}, {3, 4, 1, -7.5},  {3, 7, 0, -8.5},  {3, 7, 1, -8.5}, {2, 7, 0, 0},
                 {4, 3, 0, 0},      {3, 21, 0, 0},    {2, 24, 0, 0}};
    for (const auto &c : cases) {
        TestSect s(c.tipo);
        s.m_nLatoAttacchi = qint16(c.side);
        EXPECT_EQ(s.GetDwgOffset(c.code), c.offset) << c.code << " " << c.tipo << " " << c.side;
    }
}
