// The start-up reads the damper limits table of the installation, and every
// unit opened afterwards sizes its dampers from it.

#include "Installation.h"

#include "app/CTAApp.h"
#include "core/Options.h"
#include "offer/DamperLimits.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectDampersUnit.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

using qv::test::Installation;

class DamperLimitsStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetOptionStore();
        qv::ClearLimitiSerrande();
    }
    void TearDown() override
    {
        qv::ClearLimitiSerrande();
        qv::setDataRoot(qv::test::sampleDataRoot());
        ResetOptionStore();
    }
};

// A plain section of a unit, enough to reach the unit's damper rules.
class Wall : public CBaseSect {
public:
    Wall() { m_nTipo = 24; }
};

} // namespace

TEST_F(DamperLimitsStartup, SampleTableIsReadByStreamAndFlow)
{
    Installation inst;
    // A row added last, for a smaller flow of stream 1, still comes first.
    inst.exec(QStringLiteral("macchine"),
              {QStringLiteral("INSERT INTO [LIMITI SERRANDE] (IDLIMITE, FLUSSO, PORTATAMAX, VELOCITA, RAPPORTOMAX) "
                              "VALUES (21, 1, 1000, 2.0, 2.5)")});
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitApplicationData()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();

    const QList<InfoLimitiSerrande> &rows = qv::LimitiSerrande();
    ASSERT_EQ(rows.size(), 21);
    const auto row = [](const InfoLimitiSerrande &r) {
        return std::make_tuple(r.flusso, r.portataMax, r.velocita, r.rapportoMax);
    };
    EXPECT_EQ(row(rows[0]), std::make_tuple(1, 1000, 2.0, 2.5));
    EXPECT_EQ(row(rows[1]), std::make_tuple(1, 3000, 2.5, 3.0));
    EXPECT_EQ(row(rows[2]), std::make_tuple(1, 8000, 3.0, 3.5));
    EXPECT_EQ(row(rows[14]), std::make_tuple(4, 8000, 4.5, 3.5));
    EXPECT_EQ(row(rows[20]), std::make_tuple(5, 100000, 5.0, 4.0));

    // A unit of the run answers the same table.
    {
        COffer unit;
        auto *wall = new Wall();
        wall->m_pOffer = &unit;
        unit.InsertSezione(0, wall);
        qv::DamperUnitAccess *d = qv::damperAccess(wall->Unit());
        ASSERT_NE(d, nullptr);
        const QList<InfoLimitiSerrande> answered = d->GetLimitiSerrande();
        ASSERT_EQ(answered.size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            EXPECT_EQ(row(answered[i]), row(rows[i])) << i;
        // Its panel limits come from the price list the start-up opened:
        // galvanised sheet both sides, panel 21, polyurethane.
        unit.MatEsterno = unit.MatInterno = 1;
        unit.SpessorePannelli = 21;
        unit.m_isolante0 = 1;
        EXPECT_EQ(d->GetLimiteStrutturaA(), 2400);
        EXPECT_EQ(d->GetLimiteStrutturaB(), 1200);
    }
    app.ExitInstance();
}

TEST_F(DamperLimitsStartup, MissingTableLeavesItEmptyWithoutAMessage)
{
    {
        Installation inst;
        CCTAApp app;
        ASSERT_TRUE(app.InitApplicationData());
        EXPECT_EQ(qv::LimitiSerrande().size(), 20);
        app.ExitInstance();
    }
    Installation inst;
    inst.exec(QStringLiteral("macchine"), {QStringLiteral("DROP TABLE [LIMITI SERRANDE]")});
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitApplicationData());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // The rows of the earlier start are not kept.
    EXPECT_TRUE(qv::LimitiSerrande().isEmpty());
    app.ExitInstance();
}
