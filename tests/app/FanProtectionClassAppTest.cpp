// The protection class of an explosion-proof plug fan on the fan page of a
// Korvin unit whose installation enables ZIEHL ABEGG: any construction
// chosen becomes the plug fan the maker builds, and its explosion-proof
// motor execution shows the class under the motor (its series the first
// one); the standard execution hides it again.

#include "FanPageFixture.h"

#include <QLabel>

namespace {

class FanProtectionClassAppTest : public qv::test::FanPageTest {};

TEST_F(FanProtectionClassAppTest, AnExplosionProofZiehlPlugFanShowsItsClass)
{
    startWith({}, {QStringLiteral("UPDATE COSTRUTTORI SET FLAG05 = 1")});
    newKorvinUnit();
    ASSERT_EQ(unit().SERIEMAC, 10);
    frame->resize(1400, 900);
    frame->show();
    ASSERT_NO_FATAL_FAILURE(openFanPage(0));
    ASSERT_EQ(fan->marca, int(CVentMandata::ZiehlAbegg));
    auto *protection = page->findChild<QLabel *>(QStringLiteral("explosionProtection"));
    ASSERT_NE(protection, nullptr);
    EXPECT_FALSE(protection->isVisible());

    // Any construction is the maker's plug fan.
    chooseAccessory(51, 146);
    EXPECT_EQ(fan->GetValAccessorio(51), 507);
    EXPECT_EQ(fan->TIPOPALE, 3);
    // The explosion-proof execution: its class, the first series.
    chooseAccessory(54, 153);
    EXPECT_EQ(fan->GetValAccessorio(54), 153);
    EXPECT_TRUE(protection->isVisible());
    EXPECT_EQ(protection->text(), QStringLiteral("Ex II 2G c II B T4"));
    EXPECT_EQ(fan->SERIE, 0);
    // Back to the standard execution: no class.
    chooseAccessory(54, 154);
    EXPECT_FALSE(protection->isVisible());
    EXPECT_TRUE(protection->text().isEmpty());
}

} // namespace
