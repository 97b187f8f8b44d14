// The drip-tray area of a coil's price formulas ("MQBACROSSO") follows the
// unit's drip-tray rule: a cooling coil has its tray, a heating coil beside
// it shares that tray and prices none of its own.

#include "KindsFixture.h"

#include "sections/coils/BatteriaSect.h"

#include <QSqlDatabase>

namespace {

using kindstest::KindsTest;

class CoilTrayTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        unit->Portata = 3000;
        unit->Base = unit->BASE2 = 800; // the width the size page chose
        unit->Altezza = 550;
    }
    CBatteriaSect *coil(int code)
    {
        auto *c = add<CBatteriaSect>(code);
        renumber();
        return c;
    }
};

TEST_F(CoilTrayTest, OnlyTheCoilsTheUnitGivesATrayPriceItsArea)
{
    // The sample shares one tray between neighbouring wet sections (VASCAUNICA 1).
    ASSERT_EQ(GetOptionValue(QStringLiteral("VASCAUNICA")), 1.0);
    CBatteriaSect *heating = coil(4);
    heating->Spessore = 300;
    // A heating coil on its own is dry: no tray, no tray area.
    ASSERT_FALSE(unit->HasBacinella(heating));
    EXPECT_DOUBLE_EQ(heating->GetParametro(QStringLiteral("MQBACROSSO")), 0.0);

    // After a cooling coil it stands in the cooling coil's shared tray:
    // 300 + 200 + (800 + 200) = 1500 for both.
    unit->RemoveAllSezioni();
    CBatteriaSect *cooling = coil(3);
    heating = coil(4);
    cooling->Spessore = heating->Spessore = 300;
    cooling->Separatore = 0; // no droplet separator: nothing added to the tray's length
    ASSERT_EQ(unit->GetBaseAt(cooling->m_nPosizione), 800);
    ASSERT_TRUE(unit->HasBacinella(cooling));
    ASSERT_TRUE(unit->HasBacinella(heating));
    EXPECT_DOUBLE_EQ(cooling->GetParametro(QStringLiteral("MQBACROSSO")), 1500.0);
    EXPECT_DOUBLE_EQ(heating->GetParametro(QStringLiteral("MQBACROSSO")), 1500.0);

    // Without the shared tray only the cooling coil has one.
    setOption("VASCAUNICA", 0);
    ASSERT_FALSE(unit->HasBacinella(heating));
    EXPECT_DOUBLE_EQ(cooling->GetParametro(QStringLiteral("MQBACROSSO")), 1500.0);
    EXPECT_DOUBLE_EQ(heating->GetParametro(QStringLiteral("MQBACROSSO")), 0.0);
}

} // namespace
