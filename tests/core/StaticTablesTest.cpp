// The one set of fixed tables: tube sizes, connection sizes and diameters,
// DN sizes, material codes and motor poles.

#include "calc/CalcTestPrinters.h"
#include "core/StaticTables.h"

#include <gtest/gtest.h>

TEST(StaticTablesTest, ConnectionsConvertToDNAndDiameters)
{
    const struct {
        const char *connection;
        const char *dn;
    } toDn[] = {{"3/4", "DN20"}, {"128 mm", "DN125"}, {"128 MM", "DN125"}, {"60 mm", "60 mm"}, {"DN50", "DN50"},
                {"1 1/2\"", "DN40"}, {"2x4", "2x4"}, {"junk", "junk"}};
    for (const auto &c : toDn)
        EXPECT_EQ(qv::ConnectionToDN(QString::fromUtf8(c.connection)), QString::fromUtf8(c.dn)) << c.connection;
    const struct {
        const char *connection;
        double mm;
    } diameters[] = {{"DN20", 26.9}, {"35x1.5", 35}, {"1 \xC2\xBD", 48.3}, {"128 mm", 128}, {"2x4", 114.3}, {"36x1.5", -1}, {" 3/4", -1}};
    for (const auto &c : diameters)
        EXPECT_DOUBLE_EQ(qv::ConnectionOutsideDiameter(QString::fromUtf8(c.connection)), c.mm) << c.connection;
}

TEST(StaticTablesTest, ListsAndCodes)
{
    EXPECT_EQ(qv::TubeSizeTexts().size(), 13);
    EXPECT_EQ(qv::TubeSizeTexts().at(6), QStringLiteral("35x1.5"));
    EXPECT_EQ(qv::ConnectionSizes().size(), 16);
    EXPECT_EQ(qv::DNSizeTexts(), (QStringList{"DN10", "DN15", "DN20", "DN25", "DN32", "DN40", "DN50", "DN65", "DN80", "DN100"}));
    EXPECT_EQ(qv::InchConnectionTexts(), (QStringList{"1/2", "3/4", "1", "1 1/4", "1 1/2", "2", "2 1/2", "3", "4"}));
    const struct {
        int material;
        const char *code;
    } materials[] = {{0, ""}, {1, "ZN"}, {6, "IX316"}, {8, "NA"}, {16, "CS"}, {17, ""}, {18, ""}};
    for (const auto &m : materials)
        EXPECT_EQ(qv::CasingMaterialCode(m.material), QString::fromLatin1(m.code)) << m.material;
    EXPECT_EQ(qv::InsulationCode(1), QStringLiteral("POL"));
    EXPECT_EQ(qv::InsulationCode(2), QStringLiteral("MW"));
    EXPECT_EQ(qv::InsulationCode(3), QString());
    EXPECT_EQ(qv::FanPoleText(4), QStringLiteral("2/4"));
    EXPECT_EQ(qv::FanPoleText(7), QString());
    EXPECT_EQ(qv::DefaultSpreadsheetCell(), QStringLiteral("A1"));
}
