// The geometry of real sections on the walls of their transport module: the
// inspection doors the panel computation places, the door rules of a wall
// panel, the bend lines of an inner component and the drip trays, as CAD
// records of the module.

#include "KindsFixture.h"

#include "offer/CasingRecords.h"
#include "offer/OfferPersistence.h"
#include "offer/PanelFields.h"
#include "offer/TechnicalCompartment.h"
#include "sections/framework/SectOmegaRows.h"
#include "sections/other/Ispezione.h"
#include "sections/other/Plenum.h"

#include <QSqlDatabase>

using namespace kindstest;

namespace {

class SectionGeometryTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        ASSERT_TRUE(qv::LoadOmegaSezioni(g_dsMacchine.database()));
        ASSERT_TRUE(qv::LoadVaniTecnici(g_dsMacchine.database()));
        m_env.userName = QStringLiteral("User");
    }
    void TearDown() override
    {
        qv::SetOmegaSezioniRows({});
        qv::SetVaniTecnici({});
        KindsTest::TearDown();
    }
    // A new Brenvik M unit of a size key, as the size page leaves it (inner
    // sizes and passage sizes).
    void sizeUnit(int key, int base, int height, int base1 = 950, int alt1 = 690)
    {
        unit = std::make_unique<COffer>();
        qv::InitNewUnit(*unit, m_stored, true, m_env);
        unit->IDMacchina = key;
        unit->SERIEMAC = 1;
        unit->Serie = 1;
        unit->SpessorePannelli = 11;
        unit->Isolante = 1;
        unit->Base = unit->BASE2 = qint16(base);
        unit->Altezza = unit->ALTEZZA2 = qint16(height);
        unit->Base1 = qint16(base1);
        unit->Alt1 = qint16(alt1);
        unit->LoadCasingValues();
        unit->LoadCoeffUnit();
    }
    CPlenum *plenum(int length)
    {
        auto *p = add<CPlenum>(16);
        p->m_nLunghezzaForzata = length;
        p->CalcLunghezza(unit->IDMacchina);
        return p;
    }
    static int count(const CArrayCad &cad, int face, int kind, const QString &layer = QString())
    {
        int n = 0;
        for (const infoOggettiCad &o : cad)
            if (o.vista == face && o.tipo == kind && (layer.isEmpty() || o.layer == layer))
                ++n;
        return n;
    }

    qv::StoredUnit m_stored;
    qv::UnitEnvironment m_env;
};

} // namespace

// The panel computation of a divided unit: the inspection's door takes the
// panel of its door module on the side wall of the inspection side, and its
// net size loses the door reductions of the panel (2 and 3 mm).
TEST_F(SectionGeometryTest, InspectionDoorsLieOnTheInspectionSide)
{
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side);
        sizeUnit(5, 1050, 750);
        CIspezione *inspection = add<CIspezione>(26);
        plenum(600);
        renumber();
        inspection->CalcLunghezza(unit->IDMacchina);
        unit->latoispezione = side;
        unit->CalcPannelli(true);
        ASSERT_TRUE(unit->HasValidModules());
        ASSERT_EQ(unit->m_moduli.size(), 1);
        const infoPannelliSezione &M = unit->m_moduli.first();
        const int doorWall = side == 1 ? 1 : 3;
        QList<int> doors;
        for (int w = 0; w < M.pareti.size(); ++w)
            for (const svilPann &p : M.pareti[w].pannelli)
                if (pann::bDoor(p) != 0)
                    doors.append(w);
        EXPECT_EQ(doors, QList<int>{doorWall});
        for (const svilPann &p : M.pareti[doorWall].pannelli) {
            if (pann::bDoor(p) == 0)
                continue;
            EXPECT_EQ(pann::posx(p), 0);
            EXPECT_EQ(pann::lucex(p), inspection->m_dLargPorta);
            EXPECT_EQ(pann::lucey(p), inspection->m_dAltPorta);
            EXPECT_DOUBLE_EQ(pann::x(p), pann::lucex(p) - 1.5 - 2.0);
            EXPECT_DOUBLE_EQ(pann::y(p), pann::lucey(p) - 1.5 - 3.0);
        }
        // The latoispezione of the unit is as it was.
        EXPECT_EQ(unit->latoispezione, side);
    }
}

// The door rules of a wall panel: a panel of the door's size in the
// section's range becomes its door; a door another section placed there
// ends the search while the door-panel switch is on, and is passed over
// (keeping its own door) while it is off; a section that is not calculated
// places nothing.
TEST_F(SectionGeometryTest, ADoorTakesAFreePanelOfItsSizeInItsRange)
{
    sizeUnit(5, 1050, 750);
    CIspezione *inspection = add<CIspezione>(26);
    renumber();
    inspection->CalcLunghezza(unit->IDMacchina);
    unit->latoispezione = 0;
    ASSERT_TRUE(unit->CalcolaProfili());
    const double w = inspection->m_dLargPorta, h = inspection->m_dAltPorta;
    ASSERT_GT(w, 0);
    const auto wall = [&](qint16 firstDoor) {
        infoPannelliSezione M;
        for (int i = 0; i < 2; ++i)
            EXPECT_TRUE(unit->AddPannello(w, h, M.pareti[3], -1, inspection->m_dPosX, 0, 0, -1, -1, QString()));
        pann::bDoor(M.pareti[3].pannelli[0]) = firstDoor;
        pann::doorType(M.pareti[3].pannelli[0]) = firstDoor ? 7 : 0;
        return M;
    };
    const struct {
        const char *name;
        qint16 firstDoor;
        bool doorSwitch;
        QList<qint16> doors;       // door kinds of the two panels after
        QList<qint16> doorTypes;
    } cases[] = {
        {"a free panel", 0, true, {1, 0}, {qint16(inspection->m_nTipoPorta), 0}},
        {"a door of another section, switch on", 2, true, {2, 0}, {7, 0}},
        {"a door of another section, switch off", 2, false, {2, 1}, {7, qint16(inspection->m_nTipoPorta)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        infoPannelliSezione M = wall(c.firstDoor);
        unit->m_bPortePannelli = c.doorSwitch;
        inspection->CalcGeometry(M);
        const QList<svilPann> &p = M.pareti[3].pannelli;
        EXPECT_EQ((QList<qint16>{pann::bDoor(p[0]), pann::bDoor(p[1])}), c.doors);
        EXPECT_EQ((QList<qint16>{pann::doorType(p[0]), pann::doorType(p[1])}), c.doorTypes);
    }
    unit->m_bPortePannelli = true;

    // A second inspection that is not calculated yet places no door.
    CIspezione *uncalculated = add<CIspezione>(26);
    renumber();
    ASSERT_FALSE(uncalculated->IsCalcolata());
    uncalculated->m_dLargPorta = w;
    uncalculated->m_dAltPorta = h;
    infoPannelliSezione M = wall(0);
    uncalculated->CalcGeometry(M);
    EXPECT_EQ(pann::bDoor(M.pareti[3].pannelli[0]), 0);
    EXPECT_EQ(pann::bDoor(M.pareti[3].pannelli[1]), 0);
}

// The outline of an inner component: its body and margins in the side and
// plan views, the division line and the bend lines at its end, which the
// section keeps when they lie beyond 50 mm.
TEST_F(SectionGeometryTest, BendLinesOfAnInnerComponent)
{
    sizeUnit(5, 1050, 750);
    CPlenum *p = plenum(800);
    renumber();
    infoPannelliSezione M;
    p->CalcPieghe(M, 100, 0, 0);
    EXPECT_TRUE(M.oggettiCad.isEmpty());

    p->CalcPieghe(M, 100, 300, 0);
    // Side view: the body and two margins, one division line, two bend lines.
    EXPECT_EQ(count(M.oggettiCad, 1, 2), 3);
    EXPECT_EQ(count(M.oggettiCad, 1, 1), 1 + 2);
    // Plan view: the body, two margins, two bend lines and the zigzag of the
    // component: two segments for each band of 150 mm (300 / (1 + 1)) of
    // its width.
    EXPECT_EQ(count(M.oggettiCad, 4, 2), 3);
    ASSERT_GT(p->GetBase1(), 150);
    EXPECT_EQ(count(M.oggettiCad, 4, 1), 2 + 2 * int(p->GetBase1() / 150));
    EXPECT_EQ(p->m_aPieghe, QList<double>{400});
    // Two groups of the unit's CAD counter.
    EXPECT_EQ(M.oggettiCad.first().identificativo + 1, M.oggettiCad.last().identificativo);

    // A bend at 50 mm or less is drawn but not kept.
    infoPannelliSezione N;
    p->CalcPieghe(N, 0, 40, 0);
    EXPECT_TRUE(p->m_aPieghe.isEmpty());
    EXPECT_EQ(count(N.oggettiCad, 1, 1), 1 + 2);
}

// Drip trays of the codes 1, 2, 3 (and 11-13, one tray over the whole run);
// any other code draws nothing. A run longer than the longest tray piece
// (2300 mm) is cut into equal pieces where the tray is narrower than that.
TEST_F(SectionGeometryTest, DripTraysByTheirCode)
{
    sizeUnit(12, 3200, 2200, 3100, 2140);
    CPlenum *p = plenum(800);
    renumber();
    const struct {
        double code;
        int pieces;
    } cases[] = {{0, 0}, {4, 0}, {10, 0}, {14, 0}, {1, 3}, {2, 3}, {3, 3}, {11, 1}, {13, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        p->m_dTipoBacinella = c.code;
        infoPannelliSezione M;
        p->DrawBacinelle(M, 5000, p);
        EXPECT_EQ(count(M.oggettiCad, 1, 7), c.pieces);        // one dimension per piece
        EXPECT_EQ(count(M.oggettiCad, 1, 3, QStringLiteral("BACINELLE")), c.pieces);   // its drain
        if (c.pieces > 0) {
            double total = 0;
            for (const infoOggettiCad &o : M.oggettiCad)
                if (o.tipo == 7)
                    total += o.x2 - o.x1;
            EXPECT_NEAR(total, 5000, 1e-9);
        }
    }
}
