// The mixing boxes on the sample installation: the unit makes the three
// kinds with their partners, the fixed damper sizes of the size key, the
// actuator classes, the pressure drop of a two-damper box, the links with the
// unit, the damper prices, the partner found again by its stored link, and
// the two boxes of a compact line's accessory option added, priced and
// removed together.

#include "KindsFixture.h"
#include "OfferStoreFixture.h"

#include "core/NumberText.h"
#include "core/SqlDialect.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/mixing/CamereMiscela.h"

#include <QSqlError>
#include <cmath>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <optional>

namespace {

using kindstest::KindsTest;

class MixingBoxTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->Portata = 3000;
        unit->Portatarip = 2500;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->NumeroMacchina = 3;
        unit->MATSERRANDE = 1; // galvanised dampers: price material 2
        // The installation's damper options (sample VALORI STANDARD).
        setOption("MAXLUNGSERR", 2500);
        setOption("MAXALTSERRANDA", 2000);
        setOption("MAXALTGRIGLIA", 2950);
        setOption("LENBOCCOLE", 2000);
        setOption("ALTBOCCOLE", 2000);
        setOption("STEPPREZZISERRANDE", 100);
        setOption("TIPOLISTINOSERRANDE", 0);
        const double areas[6] = {0.4, 0.8, 1.5, 2.5, 4.0, 6.0};
        for (int i = 0; i < 6; ++i)
            OptionValues.insert(QStringLiteral("AREASERRSERVO%1").arg(i + 1), areas[i]);
    }
    CCamereMiscela *box(int kind)
    {
        auto *b = add<CCamereMiscela>(kind);
        renumber();
        return b;
    }
    static void setDamper(CBaseSect *s, double width, double height, double flow)
    {
        s->m_serranda.dimB = width;
        s->m_serranda.dimH = height;
        s->m_serranda.numSerrande = 1;
        s->m_serranda.portata = flow;
    }
    qv::MessageBoxRecorder m_boxes;
};

TEST_F(MixingBoxTest, TheUnitMakesTheThreeKindsWithTheirPartners)
{
    CCamereMiscela *b6 = box(6);
    EXPECT_EQ(b6->Partner1(), nullptr); // a kind-6 box has no partner, though the factory asks
    EXPECT_EQ(b6->Partner2(), nullptr);
    EXPECT_EQ(b6->m_strTemplate, QStringLiteral("CamereMiscela1.ogl"));
    EXPECT_EQ(unit->PosRipresa, -1);

    CCamereMiscela *b7 = box(7);
    ASSERT_NE(b7->Partner1(), nullptr);
    EXPECT_EQ(b7->Partner1()->m_nTipo, 8);
    EXPECT_EQ(b7->Partner1()->Owner(), b7);
    EXPECT_EQ(b7->Partner1()->m_latoSerranda, 2);
    EXPECT_EQ(b7->Partner1()->Partner1(), nullptr);
    EXPECT_TRUE(b7->Partner1()->HasLinkedSection());
    EXPECT_FALSE(b7->HasLinkedSection());

    CCamereMiscela *b8 = box(8);
    ASSERT_NE(b8->Partner1(), nullptr);
    ASSERT_NE(b8->Partner2(), nullptr);
    EXPECT_EQ(b8->Partner1()->m_nTipo, 28);
    EXPECT_EQ(b8->Partner2()->m_nTipo, 8);
    EXPECT_EQ(b8->Partner2()->m_latoSerranda, 3);
    EXPECT_EQ(unit->PosRipresa, 2); // the kind-8 box starts the return branch
    // The partners take the box's unit and position.
    EXPECT_EQ(b8->Partner2()->m_pOffer, unit.get());
    EXPECT_EQ(b8->Partner2()->m_nPosizione, b8->m_nPosizione);
    for (int side : {0, 1, 2, 3})
        EXPECT_EQ(b8->GetOmega(side), 0);
    EXPECT_EQ(b8->DamperPart(0), b8->Partner1());
    EXPECT_EQ(b8->DamperPart(1), b8->Partner2());
}

TEST_F(MixingBoxTest, FixedDamperSizesOfTheSizeKey)
{
    // Size key 3 (550 x 800): first damper 250 x 600, pair 2 200 x 600,
    // pair 3 250 x 500, pair 4 250 x 600; second damper 350 x 600, pair 2
    // 300 x 600, pair 3 350 x 500.
    const double first[8] = {250, 600, 200, 600, 250, 500, 250, 600};
    const double second[8] = {350, 600, 300, 600, 350, 500, 250, 600};
    for (const double fixed : {0.0, 1.0}) {
        setOption("DIMSERRFISSE", fixed);
        CCamereMiscela *b6 = box(6);
        b6->CalcLunghezza(3);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(b6->m_adDimSalvate[i], first[i]) << i;
        EXPECT_EQ(b6->m_nDimFisse, 1);
        EXPECT_EQ(b6->m_serranda.dimH, 250);
        EXPECT_EQ(b6->m_serranda.dimB, 600);
        EXPECT_EQ(b6->m_bDimManuali, fixed == 1.0 ? 1 : 0);

        // Kind 7: the partner is the first damper, the box the second.
        CCamereMiscela *b7 = box(7);
        b7->CalcLunghezza(3);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(b7->Partner1()->m_adDimSalvate[i], first[i]) << i;
            EXPECT_EQ(b7->m_adDimSalvate[i], second[i]) << i;
        }
        EXPECT_EQ(b7->Partner1()->m_bDimManuali, fixed == 1.0 ? 1 : 0);
    }
}

TEST_F(MixingBoxTest, NegativePairThreeFallsBackExceptForTheThirdDamper)
{
    // A copy of the machines database with a row of its own (size key 99):
    // pair 3 of the first damper (positions 10/11) and of the third damper
    // (14/15) hold -5. Only 0 makes the third damper's pair 3 fall back.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = qv::test::copySampleDatabase(QStringLiteral("macchine"), dir.path());
    ASSERT_FALSE(copy.isEmpty());
    g_dsMacchine.Close();
    ASSERT_TRUE(OpenDataSource(copy, g_dsMacchine));
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral(
        "INSERT INTO SERRANDE (IDMacchina, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V12, V13, V14, V15, V16, V17, "
        "V18, V19, V20, V21, V22, V23, V24, V25, V26, V27) VALUES (99, 300, 700, 450, 700, 320, 710, 250, 700, "
        "-5, -5, 400, 600, -5, -5, 0, 0, 420, 700, 0, 0, 0, 0, 0, 0, 0, 0)"))))
        << q.lastError().text().toStdString();
    CCamereMiscela *b8 = box(8);
    b8->CalcLunghezza(99);
    // First damper (the box): pair 3 falls back to pair 1; pair 4 at 0 too.
    const double first[8] = {300, 700, 250, 700, 300, 700, 300, 700};
    // Second damper (the first partner): pair 2 from 18/19, pair 3 from 12/13.
    const double second[8] = {450, 700, 420, 700, 400, 600, 450, 700};
    // Third damper (the second partner): pair 2 at 0 takes 8/9; pair 3 keeps -5.
    const double third[8] = {320, 710, 250, 700, -5, -5, 320, 710};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(b8->m_adDimSalvate[i], first[i]) << i;
        EXPECT_EQ(b8->Partner1()->m_adDimSalvate[i], second[i]) << i;
        EXPECT_EQ(b8->Partner2()->m_adDimSalvate[i], third[i]) << i;
    }
    EXPECT_EQ(b8->Partner2()->m_serranda.dimH, 320);
    EXPECT_EQ(b8->Partner2()->m_serranda.dimB, 710);
    g_dsMacchine.Close();
    ASSERT_TRUE(OpenDataSource(qv::test::sampleDatabase(QStringLiteral("macchine")), g_dsMacchine));
}

TEST_F(MixingBoxTest, OctaveBandsOfTheDampersAndTheGrilles)
{
    // Rows 98 (damper) and 99 (grille) of the sample attenuation table.
    const double row[8] = {0.4, 1.2, 2.4, 3.8, 5.0, 4.4, 3.2, 2.4};
    const struct {
        int kind;
        bool noDamper, grille;
        double factor;   // how many rows the bands hold
    } cases[] = {
        {6, false, false, 1}, {6, false, true, 2}, {6, true, false, 0}, {6, true, true, 1},
        {8, false, false, 1}, {8, true, false, 0}, {8, true, true, 1},
    };
    for (const auto &c : cases) {
        CCamereMiscela *b = box(c.kind);
        if (c.kind == 6) {
            b->SetValAccessorio(21, c.noDamper ? 52 : 0);
            b->SetValAccessorio(22, c.grille ? 53 : 0);
        } else {
            b->SetValAccessorio(181, c.noDamper ? 483 : 0);
            b->Partner2()->SetValAccessorio(181, c.noDamper ? 483 : 0);
            b->Partner1()->SetValAccessorio(45, c.noDamper ? 307 : 101);
            b->Partner2()->SetValAccessorio(38, c.grille ? 87 : 0);
        }
        b->SetNoiseBands(b->m_nTipo, false);
        for (int i = 0; i < 8; ++i)
            EXPECT_NEAR(b->m_adRumore[i], c.factor * row[i], 1e-9) << c.kind << c.noDamper << c.grille << " " << i;
    }
}

TEST_F(MixingBoxTest, PlacingCodesOfAPartnerBySide)
{
    CCamereMiscela *b7 = box(7);
    b7->OnPartnerChanged(b7->Partner1(), 2);
    EXPECT_EQ(b7->Partner1()->m_serranda.posOrizzontale, 4);
    EXPECT_EQ(b7->Partner1()->m_serranda.posVerticale, 3);
    EXPECT_EQ(b7->Partner1()->m_serranda.disposizione, 7);

    CCamereMiscela *b8 = box(8);
    const struct {
        bool upright;
        int which;   // 0 the box, 1 the first partner, 2 the second partner
        int side;
        int horizontal, vertical, wall;
    } cases[] = {
        {false, 0, 4, 4, 2, 2}, {false, 2, 4, 4, 3, 2}, {false, 0, 3, 6, 3, 5}, {false, 2, 3, 5, 3, 5},
        {false, 1, 3, 4, 1, 5}, {true, 0, 2, 4, 2, 7}, {true, 2, 2, 4, 3, 7}, {true, 1, 2, 4, 1, 7},
    };
    for (const auto &c : cases) {
        unit->Verticale = c.upright;
        CBaseSect *s = c.which == 0 ? static_cast<CBaseSect *>(b8) : c.which == 1 ? b8->Partner1() : b8->Partner2();
        s->m_serranda.posOrizzontale = s->m_serranda.posVerticale = s->m_serranda.disposizione = 0;
        b8->OnPartnerChanged(s, c.side);
        EXPECT_EQ(s->m_serranda.posOrizzontale, c.horizontal) << c.upright << c.which << c.side;
        EXPECT_EQ(s->m_serranda.posVerticale, c.vertical) << c.upright << c.which << c.side;
        EXPECT_EQ(s->m_serranda.disposizione, c.wall) << c.upright << c.which << c.side;
    }
}

TEST_F(MixingBoxTest, ThreeDamperLayout)
{
    unit->m_profilo0 = 40;
    OptionValues.insert(QStringLiteral("TIPO3SERRORIZ"), 1);
    OptionValues.insert(QStringLiteral("MODRIC3SERRORIZ"), 1);
    CCamereMiscela *b8 = box(8);
    b8->Partner2()->SetValAccessorio(41, 93);
    b8->CalcLunghezza(3);
    ASSERT_TRUE(b8->CheckDimensioni(false));
    const infoSerranda &own = b8->m_serranda;
    const infoSerranda &top = b8->Partner2()->m_serranda;
    const infoSerranda &recirculation = b8->Partner1()->m_serranda;
    ASSERT_GT(own.dimH, 0);
    ASSERT_GT(top.dimH, 0);
    EXPECT_EQ(own.riferimentoY, 4);
    EXPECT_EQ(top.riferimentoY, 1);
    EXPECT_FALSE(own.lungoY);
    // The top-wall damper of the second partner stands at the end of the
    // box, before the panel that the box's own damper takes: that panel is
    // the own damper's height rounded to 10 mm plus the profile offset.
    const double len = b8->GetLunghezza();
    const double panel = std::round(own.dimH / 10.0) * 10.0 + 40;
    EXPECT_EQ(b8->GetPanelLength(), panel);
    EXPECT_EQ(top.posY.at(0), len - panel - 40 - top.dimH);
    // The recirculation damper is framed and centred across the net width.
    EXPECT_TRUE(recirculation.conCassa);
    EXPECT_EQ(recirculation.posX.at(0), (unit->GetNetBaseAt(99) - recirculation.dimB) * 0.5);

    // In an upright unit the box's and the second partner's dampers turn
    // along the wall, and the recirculation damper lies across the box.
    unit->Verticale = true;
    b8->CheckDimensioni(false);
    EXPECT_TRUE(own.lungoY);
    EXPECT_TRUE(top.lungoY);
    EXPECT_EQ(recirculation.dimY.at(0), b8->GetLunghezza());
    EXPECT_EQ(recirculation.posY.at(0),
              OptionValues.value(QStringLiteral("LENFLANGIA"), -1) + (unit->GetPanelThickness2x(-1) / 2 - 40));
}

TEST_F(MixingBoxTest, FlowsOfTheBranches)
{
    CCamereMiscela *b7 = box(7);
    b7->CalcLunghezza(3);
    EXPECT_EQ(b7->m_portata, 3000);
    EXPECT_EQ(b7->m_portataDim, 3000);
    EXPECT_EQ(b7->Partner1()->m_portata, 3000);
    // A box at the return start (3000 m3/h supply, 2500 return): the unit's
    // design mixing through its three dampers. The recirculated air passes
    // the first partner, the outdoor air that makes up the supply the second,
    // the return air not recirculated leaves through the box's own damper.
    // A design pair that does not make the supply keeps its share; no more
    // air is recirculated than comes back.
    const struct {
        double outdoor, recirculated;        // the unit's design flows
        double exhaust, recirc, outdoorAir;  // through the dampers
    } cases[] = {
        {1000, 2000, 500, 2000, 1000},
        {3000, 3000, 1000, 1500, 1500},
        {0, 3000, 0, 2500, 500},
        {0, 0, 2500, 0, 3000},
    };
    CCamereMiscela *b8 = box(8);
    for (const auto &c : cases) {
        unit->PORTESTESTERNA = c.outdoor;
        unit->PORTESTRICIR = c.recirculated;
        b8->CalcLunghezza(3);
        EXPECT_EQ(b8->m_portata, c.exhaust) << c.outdoor << "/" << c.recirculated;
        EXPECT_EQ(b8->Partner1()->m_portata, c.recirc) << c.outdoor << "/" << c.recirculated;
        EXPECT_EQ(b8->Partner2()->m_portata, c.outdoorAir) << c.outdoor << "/" << c.recirculated;
        EXPECT_EQ(b8->Partner2()->m_serranda.portata, c.outdoorAir);
        EXPECT_EQ(unit->PORTESTRICIR + unit->PORTESTESTERNA, 3000);
        EXPECT_EQ(unit->PORTINVRICIR, unit->PORTESTRICIR);
    }
}

TEST_F(MixingBoxTest, ActuatorClassesByDamperArea)
{
    const struct {
        int row;
        double area;
        int cls;
    } cases[] = {
        {0, 0.5, 1}, {0, 0.8, 1}, {0, 1.9, 2}, {0, 3.5, 3}, {0, 12, 0},
        {1, 1.9, 2}, {1, 3.0, 3}, {2, 1.8, 3}, {2, 1.7, 2}, {3, 1.0, 1}, {3, 1.5, 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CCamereMiscela::ClasseServo(c.row, c.area), c.cls) << c.row << " " << c.area;

    CCamereMiscela *b6 = box(6);
    setDamper(b6, 1900, 1000, 5000); // 1.9 m2
    QStringList codes(13, QStringLiteral("-1"));
    b6->CalcCodiciServo(codes);
    EXPECT_EQ(codes.at(0), QStringLiteral("SRVPROP2"));
    EXPECT_EQ(codes.at(1), QStringLiteral("SRVONOFF2"));
    EXPECT_EQ(codes.at(2), QStringLiteral("ACC05B"));
    setDamper(b6, 4000, 3000, 5000); // 12 m2: no code
    QStringList none(13, QStringLiteral("-1"));
    b6->CalcCodiciServo(none);
    EXPECT_EQ(none, QStringList(13, QStringLiteral("-1")));

    CCamereMiscela *b8 = box(8);
    setDamper(b8->Partner1(), 1000, 1000, 3000); // 1.0 m2: class 1 of the first partner's row
    QStringList k8(13, QStringLiteral("-1"));
    b8->CalcCodiciServo(k8);
    EXPECT_EQ(k8.at(7), QStringLiteral("SRVPROP1RIC"));
    EXPECT_EQ(k8.at(8), QStringLiteral("SRVONOFF1RIC"));
    EXPECT_EQ(k8.at(9), QStringLiteral("ACC05ARIC"));
}

TEST_F(MixingBoxTest, DampersSizedAndCheckedWithoutChangeOnTheFirstFlag)
{
    CCamereMiscela *b7 = box(7);
    b7->CalcLunghezza(3);
    ASSERT_TRUE(b7->CheckDimensioni(false));
    EXPECT_GT(b7->m_serranda.dimB, 0);
    EXPECT_GT(b7->Partner1()->m_serranda.dimB, 0);
    const infoSerranda before = b7->m_serranda;
    const infoSerranda partner = b7->Partner1()->m_serranda;
    EXPECT_TRUE(b7->CheckDimensioni(true));
    EXPECT_EQ(b7->m_serranda.dimB, before.dimB);
    EXPECT_EQ(b7->m_serranda.dimH, before.dimH);
    EXPECT_EQ(b7->m_serranda.posX, before.posX);
    EXPECT_EQ(b7->Partner1()->m_serranda.dimB, partner.dimB);
    EXPECT_EQ(b7->Partner1()->m_serranda.dimH, partner.dimH);
}

TEST_F(MixingBoxTest, TwoDamperPressureDropSumOrLarger)
{
    // Row 7 of the drops: 15 Pa at 2.5 m/s, 21.6 Pa at 3 m/s.
    setOption("TIPODPSERRANDA", 1);
    CCamereMiscela *b7 = box(7);
    b7->CalcLunghezza(3);
    setDamper(b7, 1000, 500, 4500);               // 2.5 m/s
    setDamper(b7->Partner1(), 1000, 500, 5400);   // 3.0 m/s
    const struct {
        double sum, expected;
    } cases[] = {{1, 36.6}, {0, 21.6}};
    for (const auto &c : cases) {
        setOption("SUMDPSERRANDA", c.sum);
        EXPECT_NEAR(b7->GetPerditaCarico(0), c.expected, 1e-9) << c.sum;
        EXPECT_NEAR(b7->m_dpSerranda1, 15.0, 1e-9);
        EXPECT_NEAR(b7->m_dpSerranda2, 21.6, 1e-9);
    }
    // No damper on the own opening: only the partner's.
    b7->SetValAccessorio(21, 52);
    setOption("SUMDPSERRANDA", 1);
    EXPECT_NEAR(b7->GetPerditaCarico(0), 21.6, 1e-9);
}

TEST_F(MixingBoxTest, SeriesTenDropFromTheUnitsWorkTimeItems)
{
    // Korvin model 1003 at 3000 m3/h: item 211 4.444e-6 Q^2 = 40 Pa (one
    // damper), item 214 3.889e-6 Q^2 = 35 Pa (two dampers).
    unit->SERIEMAC = 10;
    unit->Portata = 3000;
    unit->LoadCoefficientiPressione(1003);
    CCamereMiscela *b6 = box(6);
    CCamereMiscela *b7 = box(7);
    EXPECT_NEAR(b6->GetPerditaCarico(0), 40.0, 1e-6);
    EXPECT_NEAR(b7->GetPerditaCarico(0), 40.0, 1e-6);
    unit->Portata = 1500;
    EXPECT_NEAR(b7->GetPerditaCarico(0), 10.0, 1e-6);
}

TEST_F(MixingBoxTest, TheUnitsLinks)
{
    CCamereMiscela *b7 = box(7);
    unit->Portata = 10000;
    for (const auto &c : {std::pair{9000.0, 0.85}, std::pair{4000.0, 0.4}}) {
        b7->m_portata = c.first;
        EXPECT_DOUBLE_EQ(b7->GetRecircRatio(), c.second) << c.first;
    }
    b7->Partner1()->SetValAccessorio(181, 483);
    EXPECT_EQ(b7->GetRecircRatio(), 0.0);

    // Both mixing flows 0: the supply flow, written back into the unit.
    unit->PORTESTESTERNA = unit->PORTESTRICIR = 0;
    b7->UpdateFromUnit();
    EXPECT_EQ(b7->m_portata, 10000);
    EXPECT_EQ(unit->PORTESTESTERNA, 10000);
    // Only one of them 0: nothing replaced.
    unit->PORTESTESTERNA = 0;
    unit->PORTESTRICIR = 3000;
    b7->UpdateFromUnit();
    EXPECT_EQ(b7->m_portata, 0);
    EXPECT_EQ(b7->Partner1()->m_portata, 3000);

    // The vertical switch clears FIANCO only with HIDEMACAFFIANCATE at 0.
    CCamereMiscela *b8 = box(8);
    OptionValues.remove(QStringLiteral("HIDEMACAFFIANCATE"));
    unit->FIANCO = 1;
    b8->SetAffiancata(true);
    EXPECT_TRUE(unit->Verticale);
    EXPECT_EQ(unit->FIANCO, 1);
    setOption("HIDEMACAFFIANCATE", 0);
    b8->SetAffiancata(true);
    EXPECT_EQ(unit->FIANCO, 0);
    b8->SetAffiancata(false);
    EXPECT_FALSE(unit->Verticale);
    EXPECT_EQ(unit->FIANCO, 0);

    // A kind-8 box is linked to a section unless its opening has no damper.
    CBaseSect *other = unit->GetSezione(0);
    EXPECT_TRUE(b8->IsLinkedTo(other));
    EXPECT_FALSE(b8->IsLinkedTo(b8));
    EXPECT_FALSE(b7->IsLinkedTo(other));
}

TEST_F(MixingBoxTest, DamperFramePricesFromTheSampleTables)
{
    // The sample table holds 0.09 euro and 0.0035 kg per cm2 of face, each
    // width column priced at the widest damper that falls into it (100 mm
    // steps, 950/1450/1950/2450 columns of their own). A width rounds to the
    // hundred unless it is one of those (1420 -> 1400, 1450 stays); within 50
    // mm above the 2450 mm limit it becomes 2450; wider, it is split in two;
    // a height above 2000 mm is split in two.
    const struct {
        int height, width;
        int wantH, wantW, pieces, columnWidth;
    } cases[] = {
        {300, 600, 300, 600, 1, 600},
        {300, 1420, 300, 1400, 1, 1400},
        {300, 1450, 300, 1450, 1, 1500},
        {300, 2480, 300, 2450, 1, 2500},
        {300, 3010, 300, 1500, 2, 1500},
        {2400, 600, 1200, 600, 2, 600},
    };
    for (const auto &c : cases) {
        int h = c.height, w = c.width, pieces = 0;
        double weight = 0.0;
        const Currency p = qv::PrezzoCameraMiscela(h, w, 2, 0, pieces, weight); // galvanised
        EXPECT_EQ(h, c.wantH) << c.width;
        EXPECT_EQ(w, c.wantW) << c.width;
        EXPECT_EQ(pieces, c.pieces) << c.width;
        const double cm2 = c.columnWidth * c.wantH / 100.0;
        EXPECT_NEAR(p.toDouble(), cm2 * 0.09, 0.006) << c.width;
        EXPECT_NEAR(weight, cm2 * 0.0035, 0.006) << c.width;
    }
    int h = 300, w = 600, pieces = 0;
    double weight = 0.0;
    EXPECT_LT(qv::PrezzoCameraMiscela(h, w, 9, 0, pieces, weight), Currency()); // no rows of material 9
}

TEST_F(MixingBoxTest, APricedBoxAndAMissingPriceCollectedNotShown)
{
    CCamereMiscela *b6 = box(6);
    b6->CalcLunghezza(3);
    b6->SetValAccessorio(220, 627); // on/off actuator
    setDamper(b6, 600, 300, 3000);  // 0.18 m2: class 1
    b6->CalcPrezzo();
    ASSERT_EQ(b6->m_aPrezzi.size(), 16);
    EXPECT_EQ(b6->m_aPrezzi.at(3).prezzo, Currency(162, 0));
    EXPECT_EQ(b6->m_aPrezzi.at(9).prezzo, Currency(75, 0)); // SRVONOFF1
    EXPECT_EQ(b6->m_aPrezzi.at(9).qta, 1.0);
    EXPECT_EQ(b6->m_aPrezzi.at(0).prezzo, Currency(15, 0)); // ACC05A
    EXPECT_TRUE(b6->m_messaggiPrezzo.isEmpty());
    EXPECT_GT(b6->GetPeso(), 600 * 300 / 100.0 * 0.0035 - 1e-9);

    // A damper material without prices: the line is missing, the message is
    // collected in the user's language, no box is shown and the unit's price is told it is missing.
    unit->MATSERRANDE = 7;
    COleCurrency price;
    EXPECT_FALSE(b6->GetPrice(price, 0));
    EXPECT_LT(price, Currency());
    EXPECT_TRUE(b6->m_messaggiPrezzo.contains(QStringLiteral("Prezzo della serranda non trovato")))
        << b6->m_messaggiPrezzo.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxes.boxes().isEmpty());
}

TEST_F(MixingBoxTest, ReportValuesInThePrintLanguage)
{
    // The print language of the fixture is English.
    CCamereMiscela *b7 = box(7);
    b7->CalcLunghezza(3);
    const auto var = [](CCamereMiscela *b, int id) {
        QString t;
        b->GetReportVar(id, t);
        return t;
    };
    const struct {
        int a26, p41;
        const char *text;
    } places[] = {
        {63, 93, "End damper and roof damper"}, {61, 229, "Roof damper and end damper"},
        {62, 93, "Side damper and roof damper"}, {61, 94, "Roof damper and side damper"}, {1063, 93, " "},
    };
    for (const auto &c : places) {
        b7->SetValAccessorio(26, c.a26);
        b7->Partner1()->SetValAccessorio(41, c.p41);
        EXPECT_EQ(var(b7, 31), QString::fromUtf8(c.text)) << c.a26 << " " << c.p41;
    }
    // A flexible joint with the damper's size; the widened execution.
    setDamper(b7, 600, 300, 3000);
    b7->m_serranda.misura = QStringLiteral("300x600");
    b7->SetValAccessorio(23, 55);
    EXPECT_EQ(var(b7, 23), QStringLiteral("Flexible joint"));
    EXPECT_EQ(var(b7, 239), QStringLiteral("Flexible joint 300x600 mm"));
    b7->SetValAccessorio(21, 492);
    EXPECT_EQ(var(b7, 50), QStringLiteral("Widened execution"));
    EXPECT_EQ(var(b7, 51), QStringLiteral(" "));
    // The damper material: 2 galvanised for id 1006, aluminium for 1007; 4 stainless.
    const struct {
        int material, id;
        const char *text;
    } materials[] = {{2, 1006, "Galvanised steel"}, {2, 1007, "Aluminium"}, {4, 1006, "Stainless steel"}, {9, 1006, " "}};
    for (const auto &c : materials) {
        unit->MATSERRANDE = c.material;
        EXPECT_EQ(var(b7, c.id), QString::fromUtf8(c.text)) << c.material << " " << c.id;
    }
    unit->MATSERRANDE = 2;
    EXPECT_EQ(var(b7, 65), QStringLiteral("Dampers with aluminium blades in a galvanised steel frame"));

    // The box's own damper of a three-damper box: its size, count and flow.
    // Its text serves the boxes of every kind, whose own damper has a
    // different role in each: it names no role.
    CCamereMiscela *b8 = box(8);
    setDamper(b8, 800, 400, 2500);
    b8->m_portataDim = 2500;
    unit->UMPORTATA = 8;
    const QString d = var(b8, 4);
    EXPECT_TRUE(d.startsWith(QStringLiteral("Damper "))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("n°1xL800xH400"))) << d.toStdString();
    EXPECT_TRUE(d.contains(QStringLiteral("flow 2500"))) << d.toStdString();
    b8->SetValAccessorio(181, 483); // no damper on the opening
    EXPECT_EQ(var(b8, 4), QStringLiteral(" "));

    // The compact lines print no mixing-box page.
    unit->SERIEMAC = 9;
    EXPECT_FALSE(b8->LoadReportTemplate(0, 0));
    EXPECT_TRUE(b8->m_strTemplate.isEmpty());
    unit->SERIEMAC = 1;
    b8->LoadReportTemplate(0, 1);
    EXPECT_EQ(b8->m_strTemplate, QStringLiteral("CamereMiscelaTitolo.ogl"));
}

TEST_F(MixingBoxTest, OfferRowsOfTheKinds)
{
    // A single damper box whose price is shown as its second amount: the
    // amount on the place row, then the row that says so.
    CCamereMiscela *b6 = box(6);
    b6->CalcLunghezza(3);
    setDamper(b6, 600, 300, 3000);
    b6->CalcPrezzo();
    ASSERT_GT(b6->m_aPrezzi.at(3).prezzo, Currency());
    const QString included = InterfaceLanguage().GetText(11591);
    const auto texts = [](const QList<CCamereMiscela::RigaOfferta> &rows) {
        QStringList t;
        for (const auto &r : rows)
            t << r.testo;
        return t;
    };
    QList<CCamereMiscela::RigaOfferta> rows = b6->OfferRows();
    ASSERT_GE(rows.size(), 3);
    EXPECT_TRUE(texts(rows).contains(included));
    b6->SetValAccessorio(264, 960);
    rows = b6->OfferRows();
    EXPECT_FALSE(texts(rows).contains(included));
    EXPECT_FALSE(rows.at(1).importo.isEmpty());
    // Without a damper, line 3 has no price: no amount and no such row.
    b6->SetValAccessorio(264, 0);
    b6->SetValAccessorio(21, 52);
    b6->CalcPrezzo();
    ASSERT_EQ(b6->m_aPrezzi.at(3).prezzo, Currency());
    rows = b6->OfferRows();
    EXPECT_TRUE(rows.at(1).importo.isEmpty());
    EXPECT_FALSE(texts(rows).contains(included));
    EXPECT_TRUE(texts(rows).contains(InterfaceLanguage().GetText(11680)));

    // A three-damper box: three headings, the first after two blank rows;
    // the recirculation opening without a damper still has its rows; the
    // grilles of the box and of the second partner add up.
    CCamereMiscela *b8 = box(8);
    b8->CalcLunghezza(3);
    ASSERT_TRUE(b8->CheckDimensioni(false));
    b8->Partner1()->SetValAccessorio(45, 307);
    b8->SetValAccessorio(38, 87);
    b8->Partner2()->SetValAccessorio(38, 87);
    b8->CalcPrezzo();
    rows = b8->OfferRows();
    QStringList headings;
    for (const auto &r : rows)
        if (r.titolo)
            headings << r.testo;
    EXPECT_EQ(headings, (QStringList{PrintLanguage().GetText(11766), PrintLanguage().GetText(11765),
                                     PrintLanguage().GetText(11768)}));
    ASSERT_GE(rows.size(), 3);
    EXPECT_TRUE(rows.at(0).testo.isEmpty() && rows.at(1).testo.isEmpty() && rows.at(2).titolo);
    EXPECT_TRUE(texts(rows).contains(PrintLanguage().GetText(11680)));
    const Currency g6 = ScaleCurrency(b8->m_aPrezzi.at(6).prezzo, b8->m_aPrezzi.at(6).qta);
    const Currency g8 = ScaleCurrency(b8->m_aPrezzi.at(8).prezzo, b8->m_aPrezzi.at(8).qta);
    ASSERT_GT(g6, Currency());
    ASSERT_GT(g8, Currency());
    bool total = false;
    for (const auto &r : rows)
        if (r.testo == QStringLiteral("Totale griglie")) {
            total = true;
            EXPECT_EQ(r.importo, FormatCurrencyWithSymbol(unit->GetCurrencySymbol(), g6 + g8));
        }
    EXPECT_TRUE(total);
}

TEST_F(MixingBoxTest, PriceCodePlaceholders)
{
    // Size id 3; actuator limits 0.4, 0.8, 1.5, 2.5, 4.0, 6.0 m2.
    unit->IDMacchina = 3;
    CCamereMiscela *b6 = box(6);
    CCamereMiscela *b7 = box(7);
    CCamereMiscela *b8 = box(8);
    setDamper(b6, 1000, 500, 3000);            // 0.5 m2: class 2
    setDamper(b7->Partner1(), 4000, 2000, 0);  // 8 m2: above every limit
    setDamper(b8->Partner2(), 1000, 1500, 0);  // 1.5 m2: class 3 (equal to the limit)
    b6->SetValAccessorio(220, 627);
    b7->Partner1()->SetValAccessorio(221, 2034);
    b8->Partner2()->SetValAccessorio(221, 2037);
    const struct {
        CCamereMiscela *box;
        const char *code;
        const char *result;
    } cases[] = {
        {b6, "@PRICEGSMM@", "-1"},         {b7, "@PRICEGSMM@", "CAMERA2SERR3"},
        {b8, "@pricegsmm@", "CAMERA3SERR3"}, {b6, "@PRICEDAMP@", "DAMPERFRONT3"},
        {b7, "@FINALPANEL@", "FINALPANEL3"}, {b8, "@GIUNTO@", "GIUNTO3"},
        {b6, "@SRVCODE1@", "SRVONOFF2"},    {b6, "@SRVCODE2@", "ERROR"},
        {b7, "@SRVCODE2@", ""},             {b8, "@SRVCODE2@", "SRVPROP-R3"},
    };
    for (const auto &c : cases) {
        QString text;
        c.box->GetCodicePrezzo(text, QString::fromLatin1(c.code));
        EXPECT_EQ(text, QString::fromLatin1(c.result)) << c.box->m_nTipo << " " << c.code;
    }
    b6->SetValAccessorio(21, 492);
    b7->Partner1()->SetValAccessorio(41, 94);
    QString text;
    EXPECT_EQ(b6->GetCodicePrezzo(text, QStringLiteral("@PRICEGSMM@")), QStringLiteral("DAMPERFRONTSEZ3"));
    EXPECT_EQ(b7->GetCodicePrezzo(text, QStringLiteral("@PRICEGSMM@")), QStringLiteral("CAMERA2SERRLAT3"));
}

// ---- the offer database and the accessory option -----------------------------------------

class MixingBoxStoreTest : public kindstest::WithOfferStore<MixingBoxTest> {
protected:
    void SetUp() override
    {
        WithOfferStore<MixingBoxTest>::SetUp();
        qv::InitNewUnit(*unit, m_stored, true, m_env);
        unit->IDMacchina = 3;
        unit->Portata = 3000;
        unit->Portatarip = 2500;
    }
    bool load(int idOffer, int idOfferRighe)
    {
        unit->RemoveAllSezioni();
        if (!qv::LoadOfferta(*unit, m_stored, m_db, idOffer, idOfferRighe, m_env))
            return false;
        for (const qv::SectionRow &row : m_stored.sections) {
            CBaseSect *s = unit->CreateSezione(row.IDSezione);
            if (!s)
                return false;
            s->m_nIdSezOfferta = row.IDSezOfferta;
            s->m_nAccType = qint16(row.IDACCHRH);
            s->LoadFromDB(m_db, unit->IDOfferRighe, row.IDSezOfferta);
        }
        renumber();
        return true;
    }
    int scalar(const QString &sql)
    {
        QSqlQuery q(m_db);
        return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0).toInt() : -1;
    }

};

TEST_F(MixingBoxStoreTest, ThePartnerIsFoundAgainByItsStoredLink)
{
    unit->CreateSezione(26);
    CCamereMiscela *b7 = box(7);
    b7->CalcLunghezza(3);
    ASSERT_TRUE(b7->CheckDimensioni(false));
    setDamper(b7, 700, 300, 3000);
    setDamper(b7->Partner1(), 500, 250, 2000);
    b7->Partner1()->m_portata = b7->Partner1()->m_portataDim = 2000;
    ASSERT_TRUE(save());
    const int boxKey = b7->m_nIdSezOfferta;
    const int partnerKey = b7->Partner1()->m_nIdSezOfferta;
    EXPECT_EQ(scalar(QStringLiteral("SELECT IDSEZPADRE FROM offerta_sezioni WHERE IDSezOfferta = %1").arg(partnerKey)),
              boxKey);
    // The partner's rows move to a key far from the box's: the link still finds them.
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE offerta_sezioni SET IDSezOfferta = 9000 WHERE IDSezOfferta = %1").arg(partnerKey))));
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE SEZIONE_CAMEREMISCELA SET IDSEZOFFERTA = 9000 WHERE IDSEZOFFERTA = %1").arg(partnerKey))));
    // An unrelated row takes the key that follows the box's.
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO offerta_sezioni (IDSezOfferta, IDOfferRighe, IDSezione, Posizione, Crea) "
                                                    "VALUES (%1, %2, 6, 5, 1)").arg(partnerKey).arg(unit->IDOfferRighe))));

    ASSERT_TRUE(load(unit->IDOffer, unit->IDOfferRighe));
    CCamereMiscela *back = nullptr;
    for (CBaseSect *s : unit->Sezioni())
        if (auto *b = dynamic_cast<CCamereMiscela *>(s))
            back = b;
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->Partner1(), nullptr);
    EXPECT_EQ(back->Partner1()->m_nIdSezOfferta, 9000);
    EXPECT_EQ(back->Partner1()->m_serranda.dimB, 500);
    EXPECT_EQ(back->Partner1()->m_serranda.dimH, 250);
    EXPECT_EQ(back->Partner1()->m_portata, 2000);
    EXPECT_EQ(back->m_serranda.dimB, 700);
    EXPECT_EQ(back->m_portata, 3000);
}

TEST_F(MixingBoxStoreTest, SavingAgainReplacesThePartnersRowsByTheirLink)
{
    CCamereMiscela *b8 = box(8);
    b8->CalcLunghezza(3);
    ASSERT_TRUE(b8->CheckDimensioni(false));
    ASSERT_TRUE(save());
    unit->m_bNuovaOfferta = unit->m_bNuovaUnita = false;
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(save()) << round;
        const int key = b8->m_nIdSezOfferta;
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDSEZPADRE = %1").arg(key)), 2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE COALESCE(Crea, 0) <> 0 AND IDOfferRighe = %1")
                             .arg(unit->IDOfferRighe)),
                  2);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_CAMEREMISCELA")), 3) << round;
        EXPECT_EQ(b8->Partner1()->m_nIdSezOfferta,
                  scalar(QStringLiteral("SELECT MIN(IDSezOfferta) FROM offerta_sezioni WHERE IDSEZPADRE = %1").arg(key)));
    }
}

TEST_F(MixingBoxStoreTest, TheAccessoryOptionAddsTwoPricedBoxesAndClearingItRemovesBoth)
{
    unit->CreateSezione(26);
    unit->CreateSezione(5);
    renumber();
    // Accessory option code 214: a damper box first and one last, marked
    // with the option's code as the palette places them.
    CBaseSect *first = unit->CreateSezione(6, 0);
    CBaseSect *last = unit->CreateSezione(6, -1);
    for (CBaseSect *s : {first, last})
        if (s)
            s->m_nAccType = 214;
    unit->RenumSection(false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(unit->GetNumSezioni(), 4);
    EXPECT_EQ(unit->GetSezione(0), first);
    EXPECT_EQ(unit->GetSezione(3), last);
    for (CBaseSect *s : {first, last}) {
        EXPECT_EQ(s->m_nAccType, 214);
        s->CalcLunghezza(3);
        ASSERT_TRUE(s->CheckDimensioni(false));
        COleCurrency price;
        EXPECT_TRUE(s->GetPrice(price, 0));
        EXPECT_GT(price, Currency());
        // The frame price of its damper is in the price.
        int h = int(s->m_serranda.dimH), w = int(s->m_serranda.dimB), pieces = 0;
        double weight = 0;
        const Currency frame = qv::PrezzoCameraMiscela(h, w, unit->MATSERRANDE + 1, 0, pieces, weight);
        EXPECT_GT(frame, Currency());
        EXPECT_EQ(s->m_aPrezzi.at(3).prezzo, frame);
    }
    // Saved and reloaded, the option's boxes keep their code.
    ASSERT_TRUE(save());
    ASSERT_TRUE(load(unit->IDOffer, unit->IDOfferRighe));
    ASSERT_EQ(unit->GetNumSezioni(), 4);
    EXPECT_EQ(unit->GetSezione(0)->m_nAccType, 214);
    EXPECT_EQ(unit->GetSezione(3)->m_nAccType, 214);
    for (int i = unit->GetNumSezioni() - 1; i >= 0; --i)
        if (unit->GetSezione(i)->m_nAccType == 214) {
            unit->DeleteSezione(i);
            unit->UpdateAfterSezioneRemoved(i, true);
        }
    unit->RenumSection(false);
    ASSERT_EQ(unit->GetNumSezioni(), 2);
    EXPECT_EQ(unit->GetSezione(0)->m_nTipo, 26);
    EXPECT_EQ(unit->GetSezione(1)->m_nTipo, 5);
}

} // namespace

namespace {

// The box's production variables on real boxes of the unit: the area classes
// at their limits, the partners' accessories and dampers, the rain hood.
TEST_F(MixingBoxTest, ProductionVariablesAnswerByDamperAreaAndPartner)
{
    CCamereMiscela *b6 = box(6);
    struct AreaCase {
        double width, height;
        double condTempi1, posMq, mq;
    };
    for (const AreaCase c : {AreaCase{1000, 1000, 1, 12, 0}, AreaCase{2000, 1000, 2, 13, 0}, AreaCase{1000, 500, 1, 11, 0},
                             AreaCase{600, 600, 1, 11, 1}, AreaCase{2000, 1100, 3, 13, 0}}) {
        SCOPED_TRACE(c.width * c.height);
        setDamper(b6, c.width, c.height, 3000);
        EXPECT_EQ(b6->GetParametro(QStringLiteral("CONDTEMPI1")), c.condTempi1);
        EXPECT_EQ(b6->GetParametro(QStringLiteral("posmqserr")), c.posMq);
        EXPECT_EQ(b6->GetParametro(QStringLiteral("MQSERR")), c.mq);
    }
    // A single damper box has no partner: the partner names answer their fixed values.
    EXPECT_EQ(b6->GetParametro(QStringLiteral("ISFRESHAIR")), 0.0);
    EXPECT_EQ(b6->GetParametro(QStringLiteral("ACE41")), -1.0);
    EXPECT_EQ(b6->GetParametro(QStringLiteral("POSYSERRRIC")), -1.0);
    EXPECT_EQ(b6->GetParametro(QStringLiteral("HSERRRIC")), 0.0);
    EXPECT_EQ(b6->GetParametro(QStringLiteral("ACCRIC41")), -1.0);
    EXPECT_EQ(b6->GetParametro(QStringLiteral("CONDTEMPI3")), 0.0);

    // The hood on a damper 400 mm high: 398 mm of hood, 215 mm long at 65 degrees.
    setDamper(b6, 800, 400, 3000);
    EXPECT_EQ(b6->GetParametro(QStringLiteral("HCUFFIA")), 398.0);
    EXPECT_EQ(b6->GetParametro(QStringLiteral("LCUFFIA")), 215.0);
    EXPECT_DOUBLE_EQ(b6->GetParametro(QStringLiteral("ANGOLOCUFFIA")), 1.1344640137962805);
    EXPECT_EQ(b6->GetParametro(QStringLiteral("BCUFFIA")), 800.0);

    // A two-damper box: its partner's accessories and damper.
    CCamereMiscela *b7 = box(7);
    CCamereMiscela *p = b7->Partner1();
    ASSERT_NE(p, nullptr);
    p->SetValAccessorio(41, 93);
    EXPECT_EQ(b7->GetParametro(QStringLiteral("ACE41")), 93.0);
    EXPECT_EQ(b7->GetParametro(QStringLiteral("acE41")), b7->GetParametro(QStringLiteral("ACE41")));
    setDamper(p, 1200, 600, 2000);
    EXPECT_DOUBLE_EQ(b7->GetParametro(QStringLiteral("AREASERR3")), 0.72);
    EXPECT_EQ(b7->GetParametro(QStringLiteral("BSERRRIC")), 1200.0);
    EXPECT_EQ(b7->GetParametro(QStringLiteral("HSERRLEN")), 600.0); // the partner's damper is on top
    EXPECT_EQ(b7->GetParametro(QStringLiteral("POSMQSERR2")), 12.0);
    EXPECT_EQ(b7->GetParametro(QStringLiteral("HCUFFIAEX")), 598.0);
    // The partition count: one up to 4000 mm of partition, two above.
    const double bend = b7->CBaseSectGrid::GetParametro(QStringLiteral("PIEGA"));
    setDamper(p, 4000 - 37 + 2 * bend, 600, 2000);
    EXPECT_EQ(b7->GetParametro(QStringLiteral("QTAPARCAMERA")), 1.0);
    setDamper(p, 4001 - 37 + 2 * bend, 600, 2000);
    EXPECT_EQ(b7->GetParametro(QStringLiteral("QTAPARCAMERA")), 2.0);
    // A name the box does not know goes to the framework.
    EXPECT_EQ(b7->GetParametro(QStringLiteral("ACCTYPE")), b7->m_nAccType);
}

} // namespace

namespace {

// The picture's module number: 10 with a damper on the top wall.
TEST_F(MixingBoxTest, ATopWallDamperAsksForModule10)
{
    CCamereMiscela *b6 = box(6);
    CCamereMiscela *b8 = box(8);
    b6->m_dNumModulo = 3;
    b8->m_dNumModulo = 4;
    EXPECT_EQ(b6->GetNumModulo(), 3);
    b6->SetValAccessorio(26, 61);
    EXPECT_EQ(b6->GetNumModulo(), 10);
    EXPECT_EQ(b8->GetNumModulo(), 4);
    ASSERT_NE(b8->Partner2(), nullptr);
    b8->Partner2()->SetValAccessorio(41, 93);
    EXPECT_EQ(b8->GetNumModulo(), 10);
}

} // namespace
