// The master rows the casing reads (base frames, insulation, sheet parts) are
// read once and kept while the machines database stays as it is: pricing a
// unit again reads none of them. A change of the database clears them: the
// next price shows the changed row on the information bar.

#include "OfferRoundTripFixture.h"

#include "offer/MasterRows.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlQuery>
#include <QThread>

namespace {

class CasingMasterRowsAppTest : public qv::test::OfferRoundTripTest {
protected:
    // The base frame's height in the machines database; the file's time moves on.
    void setBaseHeight(int base, int height)
    {
        QThread::msleep(20);
        QSqlQuery q(qv::sectMachinesDb());
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE BASAMENTO SET ALTEZZA = %1 WHERE IDBASAMENTO = %2").arg(height).arg(base)));
    }
    QString barSize() const { return frame->infoBar()->text(1160); }
};

// The sample's gymnasium unit (offer 2026-3, on a 100 mm base frame) priced;
// priced again, no master row is read; its base frame 130 mm high in the
// database, the next price shows it; back to 100 mm, the bar is as before.
TEST_F(CasingMasterRowsAppTest, APriceReadsTheKeptRowsAndAChangedDatabaseClearsThem)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(4));
    ASSERT_NE(coil, nullptr);
    showSection(coil);
    pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const QStringList priced = bar();
    const QString size = barSize();
    ASSERT_TRUE(size.endsWith(QStringLiteral("x850 + 100 mm"))) << size.toStdString();
    const Currency first = unit().m_price;

    const int readings = qv::masterRowsReadings();
    price();
    EXPECT_EQ(qv::masterRowsReadings(), readings);
    EXPECT_EQ(bar(), priced);
    EXPECT_TRUE(unit().m_price == first);

    const int base = unit().Basamento;
    ASSERT_NO_FATAL_FAILURE(setBaseHeight(base, 130));
    price();
    EXPECT_GT(qv::masterRowsReadings(), readings);
    EXPECT_TRUE(barSize().endsWith(QStringLiteral("x850 + 130 mm"))) << barSize().toStdString();

    ASSERT_NO_FATAL_FAILURE(setBaseHeight(base, 100));
    price();
    EXPECT_EQ(bar(), priced);
    EXPECT_TRUE(unit().m_price == first);
}

} // namespace
