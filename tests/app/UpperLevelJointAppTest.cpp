// The flexible joint on the dampers of the supply and extract template, whose
// supply filters before the plate and extract filter, fan and plenum after it
// stand on the upper level: the joint's records after F3, through the
// program's production pass.

#include "TemplateUnitFixture.h"

#include "offer/CasingRecords.h"
#include "production/ProduzioneDwgBase.h"
#include "sections/recovery/RecupStaticoSect.h"

#include <QFile>

#include <algorithm>

namespace {

using namespace qv::test;

class UpperLevelJointAppTest : public TemplateUnitTest {
protected:
    void TearDown() override
    {
        CProduzioneDwgBase::resetEngine();
        TemplateUnitTest::TearDown();
    }
    // Row 20 with a flexible joint (accessory 23 = 55) on the plate's
    // damper parts, on one level or as the sample has it, calculated and
    // priced; the production pass over its modules.
    void pricedWithJoints(bool oneLevel, bool joints = true)
    {
        ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("12000"), QStringLiteral("7"),
                                             QStringLiteral("Brenvik M mandata e ripresa"), 20,
                                             [oneLevel, joints](Installation &inst) {
                                                 for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                                                     ASSERT_TRUE(QFile::link(
                                                         sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                                         inst.root() + QLatin1Char('/') + QLatin1String(lib)));
                                                 if (oneLevel)
                                                     oneLevelPlateTemplate(inst);
                                                 if (joints)
                                                 inst.exec(QStringLiteral("template"),
                                                           {QStringLiteral("INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, "
                                                                           "IDSezOfferta, IDAccessorio, IDValAccessorio) "
                                                                           "VALUES (20, 2060, 23, 55), (20, 2061, 23, 55), "
                                                                           "(20, 2062, 23, 55)")});
                                             }));
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        m_boxes.clear();
        price();
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        unit().BuildModuleCadObjects();
    }
};

// The joint's upper-level clause reads the unit's first and last upper-level
// positions before the return start: on the sample they are the first
// supply filter and the junction before the plate, both on the upper level,
// and the plate after them is not one of them (its dampers take no upper-level
// allowance). The plate's damper parts keep the joint accessory they were
// given and stand at the plate's position.
TEST_F(UpperLevelJointAppTest, TheClausesPositionsAreTheFirstAndLastUpperSections)
{
    ASSERT_NO_FATAL_FAILURE(pricedWithJoints(false));
    CRecupStaticoSect *p = plate();
    ASSERT_NE(p, nullptr);
    const int first = unit().GetMandataTopStart(), last = unit().GetMandataTopEnd();
    ASSERT_GE(first, 1);
    ASSERT_GE(last, first);
    EXPECT_TRUE(unit().GetSezione(first - 1)->m_bSopra);
    EXPECT_TRUE(unit().GetSezione(last - 1)->m_bSopra);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, p->m_nPosizione - 1);
    EXPECT_FALSE(p->m_bSopra);
    for (int i = 0; i < 3; ++i) {
        CBaseSect *d = p->RecoveryDamper(i);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->m_nPosizione, p->m_nPosizione);
        EXPECT_EQ(d->GetValAccessorio(23), 55);
        EXPECT_NE(d->m_nPosizione, first);
        EXPECT_NE(d->m_nPosizione, last);
    }
}

// On the sample's two levels the plate's end dampers stand in no wall of its
// module: the supply enters it from the upper supply sections and the
// exhaust leaves it through the upper return sections (the unit has both), so
// the stacked layout's gates draw neither, as the casing cuts no damper
// opening in its end walls. The middle damper stays, and its flexible joint
// is drawn on the four faces with the plate's position; without the joint the
// plate's module has no damper record with the plate's position and none on
// the end-wall faces 0 and 2 (the middle damper's own records carry -1).
class UpperLevelJointFacesTest : public UpperLevelJointAppTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UpperLevelJointFacesTest, OnTwoLevelsOnlyTheMiddleDamperCarriesItsJoint)
{
    {
        const bool joints = GetParam();
        ASSERT_NO_FATAL_FAILURE(pricedWithJoints(false, joints));
        CRecupStaticoSect *p = plate();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(unit().m_bLivelloSuperiore);
        EXPECT_NE(unit().MandataTopStart, -1);
        EXPECT_NE(unit().RipresaTopStart, -1);
        EXPECT_EQ(p->RecoveryDamper(0)->GetValAccessorio(226), 639);
        EXPECT_EQ(p->RecoveryDamper(2)->GetValAccessorio(226), 639);
        const QList<const infoPannelliSezione *> modules = modulesOf(p);
        ASSERT_EQ(modules.size(), 1);
        int perFace[6] = {};
        int endWalls = 0;
        for (const infoOggettiCad &o : modules.first()->oggettiCad) {
            if (o.layer != QLatin1String("SERRANDE"))
                continue;
            if (o.posSezione == p->m_nPosizione && o.vista >= 0 && o.vista < 6)
                ++perFace[o.vista];
            if (o.vista == 0 || o.vista == 2)
                ++endWalls;
        }
        if (joints) {
            EXPECT_GT(perFace[0], 0);
            for (int f : {1, 2, 3})
                EXPECT_EQ(perFace[f], perFace[0]) << f;
            EXPECT_EQ(endWalls, perFace[0] + perFace[2]);
        } else {
            for (int f = 0; f < 6; ++f)
                EXPECT_EQ(perFace[f], 0) << f;
            EXPECT_EQ(endWalls, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Joints, UpperLevelJointFacesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "WithJoints" : "WithoutJoints"; });

} // namespace
