// The unit's dimension rules run where the unit changes, not only on F3: a
// stored unit opens with the casing sizes its sections give, a new size takes
// them at once, and running the rules again leaves every section as it was.

#include "OfferRoundTripFixture.h"

#include "core/SqlDialect.h"
#include "core/Options.h"

#include <QSqlQuery>
#include <cmath>

namespace {

class DimensionRulesAppTest : public qv::test::OfferRoundTripTest {
protected:
    // "Apri..." of the sample offer 2026-3, the open unit not saved.
    void openSampleOffer()
    {
        m_boxes.script(IDNO);
        frame->chooseOffer = [](int *row) {
            *row = -1;
            return 4;
        };
        command(32775);
    }
    // The casing sizes, the face velocities and the unit height.
    QList<double> sizes()
    {
        const COffer &u = unit();
        return {double(u.Base), double(u.Altezza), double(u.Baserip), double(u.AltezzaRip),
                double(u.AltezzaMacchina), u.Velgas};
    }
    // What the sections say of themselves: calculated and modified.
    QList<int> sectionStates()
    {
        QList<int> states;
        for (CBaseSect *s : unit().Sezioni())
            states << (s->IsCalcolata() ? 1 : 0) + (s->IsModified() ? 2 : 0);
        return states;
    }
};

// A unit stored with a stale face velocity (an older program, a copied row)
// opens with the velocity its coil face gives, as F3 would find it.
TEST_F(DimensionRulesAppTest, AStoredUnitOpensWithTheFaceVelocityOfItsSizes)
{
    startProgram();
    openSampleOffer();
    ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
    ASSERT_GT(unit().GetNumSezioni(), 0);
    const QList<double> ruled = sizes();
    const int row = unit().IDOfferRighe;

    QSqlQuery q(offers());
    q.prepare(qv::sqlFor(q, QStringLiteral("UPDATE OFFERTE_RIGHE SET Velgas = ? WHERE IDOfferRighe = ?")));
    q.addBindValue(9.99);
    q.addBindValue(row);
    ASSERT_TRUE(q.exec());
    ASSERT_EQ(q.numRowsAffected(), 1);

    openSampleOffer();
    ASSERT_EQ(unit().IDOfferRighe, row) << boxes().toStdString();
    const COffer &u = unit();
    ASSERT_GT(u.Base1 * u.Alt1, 0);
    // Flow over the coil face, in m/s to two decimals.
    EXPECT_DOUBLE_EQ(u.Velgas, std::round(u.Portata / (u.Base1 * u.Alt1 / 1e6) / 3600 * 100) / 100);
    EXPECT_EQ(sizes(), ruled);
}

// The rules run again on an unchanged unit change nothing: no size, no
// section's calculated or modified state. This is what a section that asks
// for the rules (a fan checking its internal losses) relies on.
TEST_F(DimensionRulesAppTest, RunningTheRulesAgainLeavesTheSectionsAsTheyAre)
{
    startProgram();
    openSampleOffer();
    ASSERT_EQ(unit().IDOffer, 4) << boxes().toStdString();
    const QList<double> opened = sizes();
    const QList<int> states = sectionStates();
    ASSERT_TRUE(states.contains(1)) << "no calculated section in the sample";
    EXPECT_TRUE(unit().CalcDimensioni());
    EXPECT_EQ(sizes(), opened);
    EXPECT_EQ(sectionStates(), states);

    // A catalogue unit chosen in the size wizard (Korvin): the same.
    m_boxes.script(IDNO);
    newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("2500")));
    ASSERT_EQ(unit().SERIEMAC, 10) << boxes().toStdString();
    ASSERT_GT(unit().GetNumSezioni(), 0);
    const QList<double> chosen = sizes();
    const QList<int> korvin = sectionStates();
    EXPECT_TRUE(unit().CalcDimensioni());
    EXPECT_EQ(sizes(), chosen);
    EXPECT_EQ(sectionStates(), korvin);
    EXPECT_TRUE(unit().CalcDimensioni());
    EXPECT_EQ(sectionStates(), korvin);
}

} // namespace
