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

// The plate's end dampers (1510 x 700 mm each) on the sample's two levels
// stand in no module (above): they are neither priced nor weighed, as if
// they were marked absent (accessory 182 = 485). On one level the same two
// dampers stand in the plate's end walls, and marking them absent takes
// their weight off, by hand 1.510 x 0.700 m2 x 16.6 kg/m2 (the unit's damper
// material 1) = 17.55 kg each, and their two price lines. Before the mend
// the two-level plate carried those same 35.09 kg and those two lines.
class HeldOutDamperTest : public UpperLevelJointAppTest, public ::testing::WithParamInterface<bool> {
protected:
    struct Figures {
        Currency price;
        double weight = 0.0;
        Currency endLines; // the two end dampers' lines
        int endItems = 0;  // bill items of a 1510 x 700 damper
    };
    Figures priced(bool oneLevel, bool absent)
    {
        Figures f;
        if (m_app) {
            // A fresh program on a fresh copy for the second unit.
            m_app->document()->SetModifiedFlag(false);
            m_app->ExitInstance();
            m_app.reset();
            m_inst.reset();
            ResetOptionStore();
            CProduzioneDwgBase::resetEngine();
            m_boxes.clear();
        }
        openTemplate(QStringLiteral("12000"), QStringLiteral("7"), QStringLiteral("Brenvik M mandata e ripresa"), 20,
                     [oneLevel, absent](Installation &inst) {
                         for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                             EXPECT_TRUE(QFile::link(sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                                     inst.root() + QLatin1Char('/') + QLatin1String(lib)));
                         if (oneLevel)
                             oneLevelPlateTemplate(inst);
                         if (absent)
                             inst.exec(QStringLiteral("template"),
                                       {QStringLiteral("INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, "
                                                       "IDAccessorio, IDValAccessorio) VALUES (20, 2060, 182, 485), "
                                                       "(20, 2062, 182, 485)")});
                     });
        if (HasFatalFailure())
            return f;
        calculateOnPages();
        if (HasFatalFailure())
            return f;
        m_boxes.clear();
        price();
        EXPECT_TRUE(unit().HasPrice()) << boxes().toStdString();
        CRecupStaticoSect *p = plate();
        EXPECT_NE(p, nullptr);
        if (!p)
            return f;
        EXPECT_EQ(p->RecoveryDamper(0)->GetValAccessorio(182) == 485, absent);
        EXPECT_TRUE(p->GetPrice(f.price, 0));
        f.weight = p->GetPeso();
        for (int k : {0, 2}) {
            if (absent)
                break;
            EXPECT_EQ(p->RecoveryDamper(k)->m_serranda.dimB, 1510.0) << k;
            EXPECT_EQ(p->RecoveryDamper(k)->m_serranda.dimH, 700.0) << k;
        }
        EXPECT_EQ(unit().MATSERRANDE, 1);
        for (int line : {1, 3})
            f.endLines += Currency::fromDouble(p->m_aPrezzi.value(line).prezzo.toDouble() * p->m_aPrezzi.value(line).qta);
        for (const elemdistbase &e : std::as_const(p->m_aDistinta))
            if (e.gruppo == QLatin1String("SE0") && (e.codice + e.codArt).contains(QLatin1String("1510x0700")))
                ++f.endItems;
        return f;
    }
};

TEST_P(HeldOutDamperTest, AnEndDamperNoModuleHoldsAddsNeitherPriceNorWeight)
{
    const bool oneLevel = GetParam();
    const Figures sample = priced(oneLevel, false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(unit().m_bLivelloSuperiore, !oneLevel);
    CRecupStaticoSect *p = plate();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->DamperBuilt(1), oneLevel);
    EXPECT_EQ(p->DamperBuilt(3), oneLevel);
    EXPECT_TRUE(p->DamperBuilt(2));
    const Figures absent = priced(oneLevel, true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(absent.endLines, Currency());
    EXPECT_EQ(absent.endItems, 0);
    const double each = 1.510 * 0.700 * 16.6;
    EXPECT_NEAR(each, 17.5462, 1e-9);
    if (oneLevel) {
        EXPECT_GT(sample.endLines, Currency());
        EXPECT_EQ(sample.endItems, 1); // the third joins the first one's item
        EXPECT_NEAR(sample.weight - absent.weight, 2 * each, 0.01);
        EXPECT_EQ(sample.price - absent.price, sample.endLines);
    } else {
        EXPECT_EQ(sample.endLines, Currency());
        EXPECT_EQ(sample.endItems, 0);
        EXPECT_NEAR(sample.weight, absent.weight, 0.001);
        EXPECT_EQ(sample.price, absent.price);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, HeldOutDamperTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "OneLevel" : "TwoLevels"; });

} // namespace
