// What a unit saves is what it is when opened again: a coil stored before
// the check's columns saves its check the first time as every later time,
// and a mixing box put in from the palette comes back with the flows it was
// saved with.

#include "OfferRoundTripFixture.h"

#include "sections/coils/BatteriaSect.h"

#include <QSqlQuery>

namespace {

using qv::test::OfferRoundTripTest;

class SavedAsReopenedAppTest : public OfferRoundTripTest {
protected:
    // A column of the unit row's stored coils, one value a coil.
    QStringList storedCoils(const char *column)
    {
        QSqlQuery q(offers());
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT t.%1 FROM offerta_sezioni s INNER JOIN SEZIONE_BATTERIE t "
                                               "ON t.IDSezOfferta = s.IDSezOfferta WHERE s.IDOfferRighe = ? ORDER BY s.Posizione")
                                    .arg(QLatin1String(column))));
        q.addBindValue(unit().IDOfferRighe);
        EXPECT_TRUE(q.exec());
        QStringList values;
        while (q.next())
            values << q.value(0).toString();
        return values;
    }
};

// Offer 2026-3's unit row 4 ends with a heating coil (405) whose row has
// none of the check's columns: no check liquid stored, so its check's flow
// is the selection's, 4670 l/h, as the check's tab takes it. The first save
// stores that flow in the check's liquid column, and so does every save
// after it (a column left at 0 would come back as a check given by a liquid
// outlet of 40 °C, and the next save would store that).
TEST_F(SavedAsReopenedAppTest, ACoilStoredWithoutTheChecksColumnsSavesTheSameCheckEveryTime)
{
    startProgram();
    ASSERT_TRUE(value(QStringLiteral("SELECT PORTATALIQVER FROM SEZIONE_BATTERIE WHERE IDSezOfferta = 405")).isNull());
    QStringList saved;
    for (int time = 0; time < 3; ++time) {
        reopen(4);
        ASSERT_EQ(types(), (QList<int>{26, 42, 25, 26, 4})) << boxes().toStdString();
        auto *coil = sectionOf<CBatteriaSect>(4);
        ASSERT_NE(coil, nullptr);
        EXPECT_EQ(coil->PortataVerData, 1) << time;
        EXPECT_DOUBLE_EQ(coil->PortataLiq, 4670.0) << time;
        m_boxes.clear();
        save();
        saved << storedCoils("PORTATALIQVER").join(QLatin1Char(' '));
    }
    EXPECT_EQ(saved, (QStringList{QStringLiteral("4670"), QStringLiteral("4670"), QStringLiteral("4670")}));
}

} // namespace
