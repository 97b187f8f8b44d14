// Dampers on a wall of a real unit over the sample installation: the size
// from the damper limits table, the typed size laid out on the wall, and the
// omega profiles that frame it on an end wall with the unit's profile width
// and structure limits.

#include "SampleMasterData.h"

#include "core/DBCmdBase.h"
#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "offer/DamperLimits.h"
#include "offer/Offer.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectDampersUnit.h"
#include "sections/kinds/SectionKinds.h"

#include <QHash>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// Placement 63 puts the damper on the front wall; a fitting in neither the
// full-section nor the reduced group takes its velocity from the limits table.
constexpr int kFrontWall = 63;
constexpr int kPlainFitting = 51;

struct Item {
    bool horizontal;
    double x, y, length;
    bool divisionOnly;
    bool operator==(const Item &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Item &i)
{
    return os << (i.horizontal ? "H(" : "C(") << i.x << ", " << i.y << ", " << i.length
              << (i.divisionOnly ? ", division)" : ")");
}

std::vector<Item> items(const infoPannelliSezione &m, int wall)
{
    std::vector<Item> out;
    for (const infoOmega &o : m.pareti.at(wall))
        out.push_back({o.orizzontale, o.posXOmega, o.posYOmega, o.lunghezza, o.soloDivisione});
    return out;
}

// A Brenvik M unit (series 1) with the 60 mm profile (offset 30, profile
// width 10), 50 mm polyurethane panels of galvanised sheet, as the size page
// leaves it, built from two plenums; the installation's standard values and
// damper limits loaded as the start-up loads them.
class DamperWall : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_master.open());
        m_savedOptions = OptionValues;
        ASSERT_GT(AddStandardValues(g_dsMacchine.database()), 300);
        ASSERT_TRUE(qv::LoadLimitiSerrande(g_dsMacchine.database()));
        qv::RegisterSectionKinds();
    }
    void TearDown() override
    {
        unit.reset();
        qv::ClearLimitiSerrande();
        OptionValues = m_savedOptions;
        m_master.close();
    }

    // The unit of size key k (inner height h, width b), its two plenums
    // calculated for the size.
    void build(int k, int h, int b)
    {
        unit = std::make_unique<COffer>();
        unit->SERIEMAC = 1;
        unit->IDMacchina = k;
        unit->NumeroMacchina = 100 + k;
        unit->Altezza = unit->ALTEZZA2 = qint16(h);
        unit->Base = unit->BASE2 = qint16(b);
        unit->Serie = 2;
        unit->m_profilo0 = 30;
        unit->m_profilo2 = 10;
        unit->m_profilo5 = 2;
        unit->SpessorePannelli = 21;
        unit->m_spessorePannello = 50;
        unit->Isolante = 1;
        unit->m_isolante0 = 1;
        unit->MatInterno = unit->MatEsterno = 1;
        owner = unit->CreateSezione(24);
        ASSERT_NE(owner, nullptr);
        ASSERT_NE(unit->CreateSezione(24), nullptr);
        unit->RenumSection(false);
        ASSERT_TRUE(unit->SetMacchina(k, -1, -1));
        ASSERT_TRUE(owner->IsCalcolata());
    }

    // The damper page: a typed size is checked, stored, and laid out on the wall.
    void typeDamper(double width, double height, double flow)
    {
        owner->CalcDimSerrande(owner, kFrontWall, kPlainFitting, 1, flow, false, false);
        double w = width, h = height;
        ASSERT_TRUE(owner->CheckDimSerranda(w, h, kFrontWall, false, false, flow)) << width << "x" << height;
        owner->m_serranda.dimB = w;
        owner->m_serranda.dimH = h;
        owner->CalcDimSerrande(owner, kFrontWall, kPlainFitting, 1, flow, true, false);
    }

    std::unique_ptr<COffer> unit;
    CBaseSect *owner = nullptr;
    const infoSerranda &rec() const { return owner->m_serranda; }

private:
    kindstest::SampleMasterData m_master;
    QHash<QString, double> m_savedOptions;
};

} // namespace

// Size key 5: inner 1050 x 750, net 1090 x 790 between the profiles.
// 6000 m3/h = 1.667 m3/s. Stream 1 below 8000 m3/h: 3.0 m/s, ratio 3.5 ->
// 0.5556 m2 / 1090 = 509 -> 600 high (ratio 1.82). Stream 4: 4.5 m/s ->
// 339 -> 400. 2500 m3/h on stream 1 (below 3000: 2.5 m/s, ratio 3.0): the
// full width gives 254 -> 300 (ratio 3.63, too flat); the second pass keeps
// a minimum panel of 100 each side and a profile width each side: 1090 - 200
// - 20 = 870, stepped to 850; 0.2778 m2 / 850 = 326 -> 400 (ratio 2.1).
TEST_F(DamperWall, SizeFromTheDamperLimitsTable)
{
    build(5, 750, 1050);
    ASSERT_EQ(unit->GetNetBaseAt(1), 1090);
    ASSERT_EQ(unit->GetNetAltezzaAt(1), 790);
    struct Case {
        double flow;
        int airStream;
        double width, height;
    } cases[] = {
        {6000, 1, 1090, 600},
        {6000, 4, 1090, 400},
        {2500, 1, 850, 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.flow << " m3/h, stream " << c.airStream);
        owner->m_serranda = infoSerranda();
        owner->CalcDimSerrande(owner, kFrontWall, kPlainFitting, c.airStream, c.flow, false, false);
        EXPECT_EQ(rec().numSerrande, 1);
        EXPECT_EQ(rec().dimB, c.width);
        EXPECT_EQ(rec().dimH, c.height);
        EXPECT_EQ(rec().descrizione, QString::asprintf("%dx%d", int(c.width), int(c.height)));
        EXPECT_EQ(rec().portata, c.flow);
        EXPECT_FALSE(rec().posIntermedia); // the plenum starts its row
        EXPECT_EQ(rec().dimX, QList<double>{1090});
        EXPECT_EQ(rec().dimY, QList<double>{790});
    }
}

// The 600 x 400 damper typed on the front wall of size key 5, laid out in the
// middle of the 1090 x 790 wall: at x (1090 - 600) / 2 = 245, y (790 - 400) / 2
// = 195. On the end wall (the plenum opens the row: front wall, P 0, x0 0):
// edge profiles at 245 - 10 = 235 and 235 + 600 + 10 = 845, 790 long; no
// central profile (600 is not above the longest panel, 2400); the lower and
// upper profiles 600 long at 195 (above the 100 minimum panel) and 195 + 400
// (gap 195 above), division profiles because 195 is below the tallest panel
// (1200).
TEST_F(DamperWall, EndWallProfilesOfATypedDamper)
{
    build(5, 750, 1050);
    typeDamper(600, 400, 5000);
    ASSERT_EQ(rec().dimB, 600);
    ASSERT_EQ(rec().dimH, 400);
    ASSERT_EQ(rec().posX, QList<double>{245});
    ASSERT_EQ(rec().posY, QList<double>{195});

    infoPannelliSezione module;
    owner->m_bSerrandaDivisa = 1;
    EXPECT_TRUE(owner->CalcOmegaPannelli(module, 1, rec(), 0, owner, true));
    const std::vector<Item> expected = {{false, 235, 0, 790, false},
                                        {false, 845, 0, 790, false},
                                        {true, 245, 195, 600, true},
                                        {true, 245, 595, 600, true}};
    EXPECT_EQ(items(module, 0), expected);
    for (int wall = 1; wall < 6; ++wall)
        EXPECT_TRUE(items(module, wall).empty()) << wall;
    EXPECT_EQ(owner->m_bSerrandaDivisa, 0); // not divided
}

// Size key 12: inner 3200 x 2200, net 3240 x 2240. A damper wider than the
// longest panel (2400) is divided: a central profile at 2450 / 2 + 395 - 5 =
// 1615 and the lower and upper profiles in two halves of 2450 / 2 - 5 = 1220.
TEST_F(DamperWall, DamperWiderThanTheLongestPanelIsDivided)
{
    build(12, 2200, 3200);
    struct Case {
        double width;
        std::vector<Item> expected;
        bool divided;
    } cases[] = {
        {2400,
         {{false, 410, 0, 2240, false},
          {false, 2820, 0, 2240, false},
          {true, 420, 620, 2400, true},
          {true, 420, 1620, 2400, true}},
         false},
        {2450,
         {{false, 385, 0, 2240, false},
          {false, 2845, 0, 2240, false},
          {false, 1615, 0, 2240, false},
          {true, 395, 620, 1220, true},
          {true, 1625, 620, 1220, true},
          {true, 395, 1620, 1220, true},
          {true, 1625, 1620, 1220, true}},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        typeDamper(c.width, 1000, 40000);
        infoPannelliSezione module;
        EXPECT_TRUE(owner->CalcOmegaPannelli(module, 1, rec(), 0, owner, true));
        EXPECT_EQ(items(module, 0), c.expected);
        EXPECT_EQ(owner->m_bSerrandaDivisa, c.divided ? 1 : 0);
    }
}

// A panel the price list has no component for gives no structure limits:
// nothing is divided and the profiles beside the damper stay division profiles.
TEST_F(DamperWall, PanelWithoutComponentSetsNoLimit)
{
    build(12, 2200, 3200);
    qv::DamperUnitAccess *d = qv::damperAccess(owner->Unit());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(qv::PanelComponentCode(*unit), QStringLiteral("1-1-21-1"));
    EXPECT_EQ(d->GetLimiteStrutturaA(), 2400);
    EXPECT_EQ(d->GetLimiteStrutturaB(), 1200);
    EXPECT_EQ(d->GetProfileExtraHeight(), 10);

    unit->MatEsterno = 7; // no panel of that sheet
    EXPECT_TRUE(std::isinf(d->GetLimiteStrutturaA()));
    EXPECT_TRUE(std::isinf(d->GetLimiteStrutturaB()));
    typeDamper(2450, 1000, 40000);
    infoPannelliSezione module;
    EXPECT_TRUE(owner->CalcOmegaPannelli(module, 1, rec(), 0, owner, true));
    EXPECT_EQ(items(module, 0).size(), 4u);
    EXPECT_EQ(owner->m_bSerrandaDivisa, 0);
}

// The unit answers the table the start-up read, row for row.
TEST_F(DamperWall, UnitAnswersTheInstallationsTable)
{
    build(5, 750, 1050);
    qv::DamperUnitAccess *d = qv::damperAccess(owner->Unit());
    ASSERT_NE(d, nullptr);
    const QList<InfoLimitiSerrande> rows = d->GetLimitiSerrande();
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(rows.first().flusso, 1);
    EXPECT_EQ(rows.first().portataMax, 3000);
    EXPECT_EQ(rows.first().velocita, 2.5);
    EXPECT_EQ(rows.first().rapportoMax, 3.0);
    EXPECT_EQ(rows.last().flusso, 5);
    EXPECT_EQ(rows.last().portataMax, 100000);
    // By stream, then by rising flow.
    for (qsizetype i = 1; i < rows.size(); ++i)
        EXPECT_TRUE(rows[i - 1].flusso < rows[i].flusso
                    || (rows[i - 1].flusso == rows[i].flusso && rows[i - 1].portataMax < rows[i].portataMax))
            << i;
}

// A section on the upper level does not make the branches stacked: the front
// wall's span stays the net height (790) in a unit with an upper level whose
// return part is not stacked on the supply part; in a stacked unit the span
// of a plenum's front damper is the plenum's own length (the plenum follows
// no fan, so it has none, and no end profile of its own).
TEST_F(DamperWall, UpperLevelSectionIsNotAStackedUnit)
{
    build(5, 750, 1050);
    CBaseSect *top = unit->GetSezione(1);
    top->m_bSopra = 1;
    unit->RenumSection(false);
    ASSERT_TRUE(unit->m_bLivelloSuperiore);
    for (bool verticale : {false, true}) {
        SCOPED_TRACE(verticale);
        unit->Verticale = verticale;
        owner->m_serranda = infoSerranda();
        owner->CalcDimSerrande(owner, kFrontWall, kPlainFitting, 1, 6000, false, false);
        EXPECT_EQ(rec().dimB, 1090);
        ASSERT_EQ(owner->GetOmega(2), 0);
        EXPECT_EQ(rec().dimY, QList<double>{verticale ? double(owner->GetLunghezza()) : 790.0});
    }
}
