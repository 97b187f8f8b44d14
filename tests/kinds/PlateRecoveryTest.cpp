// The plate heat-exchanger section on the sample Korvin unit (template offer
// "TMP2", unit row 5, size 3): loaded as the program loads a unit, its exchanger figures are those
// of the stored result and of the plate catalogue; saved and read back it
// keeps its result and its three damper rows, which it finds by their link.

#include "KindsFixture.h"

#include "calc/Gas.h"
#include "core/SqlDialect.h"
#include "offer/ChartPoints.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/recovery/RecupStaticoSect.h"

#include <QSqlError>
#include <algorithm>
#include <cmath>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

using namespace kindstest;

namespace {

constexpr int kKorvinOffer = 2;
constexpr int kKorvinUnit = 5;

struct PlateRecoveryTest : KindsTest {
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        const QString path = qv::test::copySampleDatabase(QStringLiteral("template"), m_dir.path());
        ASSERT_FALSE(path.isEmpty());
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        ASSERT_TRUE(m_db.open());
        m_env.userName = QStringLiteral("User");
        m_env.internalUse = true;
        m_options.year = 2026;
        m_options.chooseNumber = [](int proposed) { return std::optional<int>(proposed); };
    }
    void TearDown() override
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        KindsTest::TearDown();
    }

    // The unit row and its sections, as the main frame loads them: each
    // section is made, sized for the unit, then read from its rows.
    std::unique_ptr<COffer> load(qv::StoredUnit &stored, int idOffer, int idOfferRighe)
    {
        auto u = std::make_unique<COffer>();
        EXPECT_TRUE(qv::LoadOfferta(*u, stored, m_db, idOffer, idOfferRighe, m_env));
        for (const qv::SectionRow &row : stored.sections) {
            CBaseSect *s = u->CreateSezione(row.IDSezione);
            if (!s)
                continue;
            s->m_nIdSezOfferta = row.IDSezOfferta;
            s->CalcLunghezza(u->IDMacchina);
            EXPECT_TRUE(s->LoadFromDB(m_db, u->IDOfferRighe, row.IDSezOfferta)) << row.IDSezione;
        }
        u->RenumSection(false);
        return u;
    }
    static CRecupStaticoSect *plateOf(COffer &u)
    {
        for (CBaseSect *s : u.Sezioni())
            if (auto *p = dynamic_cast<CRecupStaticoSect *>(s))
                return p;
        return nullptr;
    }
    QSqlRecord row(const QString &sql, const QVariantList &args = {})
    {
        QSqlQuery q(m_db);
        q.prepare(qv::sqlFor(q, sql));
        for (const QVariant &a : args)
            q.addBindValue(a);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next()) << sql.toStdString();
        return q.record();
    }
    // A message of the heat-recovery section among the boxes shown.
    static bool recoveryMessage(const qv::MessageBoxRecorder &boxes)
    {
        for (const QString &t : boxes.texts())
            if (t.contains(QStringLiteral("heat recovery")) || t.contains(QStringLiteral("CRecuperatore")))
                return true;
        return false;
    }
    QList<int> damperRows(int idOfferRighe, int owner)
    {
        QList<int> keys;
        QSqlQuery q(m_db);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = ? AND IDSEZPADRE = ? "
                                               "AND IDSezione = 27 AND Crea = 1 ORDER BY IDSezOfferta")));
        q.addBindValue(idOfferRighe);
        q.addBindValue(owner);
        if (q.exec())
            while (q.next())
                keys.append(q.value(0).toInt());
        return keys;
    }

    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
    qv::UnitEnvironment m_env;
    qv::SaveOptions m_options;
};

TEST_F(PlateRecoveryTest, KorvinPlateTakesItsFiguresFromTheSampleTables)
{
    qv::MessageBoxRecorder boxes;
    qv::StoredUnit stored;
    auto u = load(stored, kKorvinOffer, kKorvinUnit);
    ASSERT_EQ(u->SERIEMAC, 10);
    CRecupStaticoSect *plate = plateOf(*u);
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(recoveryMessage(boxes)) << boxes.texts().join(u'|').toStdString();

    // The catalogue pack of size 3 (780 x 700 mm) is the stored exchanger.
    const QSqlRecord cat = [&] {
        QSqlQuery q(g_dsMacchine.database());
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT MODELLO, PREZZO, PESO, LATO, LUNGHEZZA FROM RECUPERATORE_STATICO WHERE IDMacchina = 3")));
        EXPECT_TRUE(q.exec() && q.next());
        return q.record();
    }();
    EXPECT_EQ(plate->dims[2], 700);
    EXPECT_EQ(plate->dims[3], 780);
    EXPECT_EQ(plate->result.model, cat.value(0).toString());
    EXPECT_DOUBLE_EQ(plate->result.price, cat.value(1).toDouble());
    EXPECT_EQ(plate->result.weight, cat.value(2).toInt());
    EXPECT_EQ(plate->result.height, cat.value(3).toInt());
    EXPECT_TRUE(plate->IsCalcolata());
    EXPECT_DOUBLE_EQ(plate->PORTESTERNA, 3000);
    EXPECT_DOUBLE_EQ(plate->GetEfficienzaTermica(), 62.94);
    EXPECT_DOUBLE_EQ(plate->GetPressureDrop(0), 70);   // nominal drop x STDDPFACTOR 1
    EXPECT_DOUBLE_EQ(plate->GetPressureDrop(7), 100000);

    // Price line 0: 1,549.52 EUR at exchange rate 1, one pack; bill item by model.
    // The module's dampers (lines 1-3) and its structure follow.
    plate->CalcPrezzo();
    ASSERT_GE(plate->m_aPrezzi.size(), 5);
    EXPECT_DOUBLE_EQ(plate->m_aPrezzi[0].prezzo.toDouble(), 1549.52);
    EXPECT_DOUBLE_EQ(plate->m_aPrezzi[0].qta, 1.0);
    const auto exchanger = std::find_if(plate->m_aDistinta.cbegin(), plate->m_aDistinta.cend(),
                                        [](const elemdistbase &e) { return e.gruppo == QStringLiteral("RE0"); });
    ASSERT_NE(exchanger, plate->m_aDistinta.cend());
    EXPECT_EQ(exchanger->descrizione, QStringLiteral("GS-0780-0700"));
    EXPECT_EQ(exchanger->idDescr, 356032);

    // Pressure drop: the exchanger's 68 Pa plus the first-side damper and its
    // grille from the damper rows 6 and 234 of the drop table (25 and 20 Pa at
    // 2.5 m/s). The dampers are not sized yet (no flow of their own), so the
    // table's first column, 1.5 m/s, applies: 25 x 0.36 + 20 x 0.36 = 16.2 Pa.
    // The middle damper's 9 Pa are kept but not added.
    const double supply = plate->GetPerditaCarico(0);
    EXPECT_NEAR(plate->damperDrop1, 16.2, 1e-9);
    EXPECT_NEAR(supply, 68 + 16.2, 1e-9);
    EXPECT_NEAR(plate->damperDropMiddle, 9.0, 1e-9);
    const double exhaust = plate->GetPerditaCarico(1);
    EXPECT_NEAR(plate->damperDrop2, 16.2, 1e-9);
    EXPECT_NEAR(exhaust, 68 + 16.2, 1e-9);

    // Weight: the 90 kg pack (maker 2: times one pack) on the section's own.
    EXPECT_DOUBLE_EQ(plate->GetPeso(), 90 + plate->CBaseSect::GetPeso());
}

// The plate section's standard length of every size holds the size's
// standard pack standing on its corner: the section's own length rule,
// TAMPLEFTRECHORZ 50 + diagonal D + 100, to 10 mm and up to the step of 50,
// D = round(side x 1.4142); the pack begins at the profile offset (30 at
// most) + 50, so it ends at 80 + D at the latest. Size 9 keeps within the
// longest transport module less its two profiles (3000 - 60 = 2940): 2900.
// From size 10 the diagonal alone passes that module.
TEST_F(PlateRecoveryTest, TheStandardLengthOfEverySizeHoldsItsPackOnItsCorner)
{
    struct Size {
        int key, side, diagonal, length;
    };
    // side   D      50 + D + 100   length
    const Size sizes[] = {{1, 550, 778, 950},      // 928    ->  930 ->  950
                          {2, 640, 905, 1100},     // 1055   -> 1060 -> 1100
                          {3, 780, 1103, 1250},    // 1253   -> 1250
                          {4, 920, 1301, 1450},    // 1451   -> 1450
                          {5, 1060, 1499, 1650},   // 1649   -> 1650
                          {6, 1270, 1796, 1950},   // 1946   -> 1950
                          {7, 1480, 2093, 2250},   // 2243   -> 2240 -> 2250
                          {8, 1700, 2404, 2550},   // 2554   -> 2550
                          {9, 1980, 2800, 2900},   // 2950, above 2940: 2900
                          {10, 2330, 3295, 3450},  // 3445   -> 3450
                          {11, 2690, 3804, 3950},  // 3954   -> 3950
                          {12, 3110, 4398, 4550}}; // 4548   -> 4550
    for (const Size &z : sizes) {
        QSqlQuery q(g_dsMacchine.database());
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT l.LEN22, r.altezza FROM [LUNGHEZZE] l JOIN [RECUPERATORI STD] r "
                                               "ON r.IDMAcchina = l.IDMacchina AND r.tipo = 1 WHERE l.IDMacchina = ?")));
        q.addBindValue(z.key);
        ASSERT_TRUE(q.exec() && q.next()) << z.key;
        const int length = q.value(0).toInt(), side = q.value(1).toInt();
        EXPECT_EQ(side, z.side) << z.key;
        EXPECT_EQ(int(std::round(side * 1.4142)), z.diagonal) << z.key;
        EXPECT_EQ(length, z.length) << z.key;
        EXPECT_EQ(length % 50, 0) << z.key;
        if (z.key <= 9) {
            EXPECT_LE(80 + z.diagonal, length) << z.key;
            EXPECT_LE(length, 3000 - 60) << z.key;
        }
    }
}

// The plate's chart points: outdoor "E", exhaust "R" and the supply air
// after the pack; with recirculated air in the design, the mixing point "M"
// of outdoor and recirculated air, on the straight mixing line between them
// (water and enthalpy weighed by the flows' dry-air masses).
TEST_F(PlateRecoveryTest, ChartPointsCarryTheMixingPointOfARecirculatingDesign)
{
    qv::StoredUnit stored;
    auto u = load(stored, kKorvinOffer, kKorvinUnit);
    CRecupStaticoSect *plate = plateOf(*u);
    ASSERT_NE(plate, nullptr);
    ASSERT_TRUE(plate->IsCalcolata());
    const auto labels = [&] {
        QStringList l;
        for (const pnt &p : std::as_const(qv::PsychroChartPoints(*u)))
            l.append(p.label);
        return l;
    };
    u->PORTINVRICIR = 0;
    qv::PsychroChartPoints(*u).clear();
    plate->AddPsychroPoints();
    EXPECT_EQ(labels(), (QStringList{"E", "R", ""}));

    u->TEMPINVESTERNA = -5;
    u->UMINVESTERNA = 80;
    u->PORTINVESTERNA = 3000;
    u->TEMPINVRICIR = 20;
    u->UMINVRICIR = 50;
    u->PORTINVRICIR = 1000;
    qv::PsychroChartPoints(*u).clear();
    plate->AddPsychroPoints();
    ASSERT_EQ(labels(), (QStringList{"E", "R", "", "M"}));
    const pnt m = qv::PsychroChartPoints(*u).last();
    EXPECT_TRUE(m.group);
    CGas air;
    const auto x = [&air](double t, double rh) { return air.GetHumidityRatio(t, rh, 1.01325, false); };
    const auto h = [&x](double t, double rh) { return 1.006 * t + x(t, rh) / 1000 * (2501 + 1.86 * t); };
    // The flows weighed as dry-air masses, each at its own density.
    const double m1 = 3000 * air.GetDensity(-5, 80, 1.01325) / (1 + x(-5, 80) / 1000);
    const double m2 = 1000 * air.GetDensity(20, 50, 1.01325) / (1 + x(20, 50) / 1000);
    const double w1 = m1 / (m1 + m2), w2 = m2 / (m1 + m2);
    EXPECT_NEAR(x(m.t, m.rh), w1 * x(-5, 80) + w2 * x(20, 50), 0.01);
    EXPECT_NEAR(h(m.t, m.rh), w1 * h(-5, 80) + w2 * h(20, 50), 0.05);
    EXPECT_GT(m.t, -5);
    EXPECT_LT(m.t, 20);
    EXPECT_LE(m.rh, 100);
    // A design that cannot be mixed gives no point, and no NaN.
    u->TEMPINVRICIR = std::numeric_limits<double>::quiet_NaN();
    qv::PsychroChartPoints(*u).clear();
    plate->AddPsychroPoints();
    EXPECT_EQ(labels(), (QStringList{"E", "R", ""}));
}

TEST_F(PlateRecoveryTest, SavedAndReloadedWithItsThreeLinkedDampers)
{
    qv::MessageBoxRecorder boxes;
    qv::StoredUnit stored;
    auto u = load(stored, kKorvinOffer, kKorvinUnit);
    CRecupStaticoSect *plate = plateOf(*u);
    ASSERT_NE(plate, nullptr);
    plate->damper2()->SetValAccessorio(121, 316); // the middle damper left out: stored with its damper row
    QSqlDatabase db = m_db;
    ASSERT_TRUE(qv::SaveNewOffer(*u, stored, db, m_env, m_options));
    const int unitRow = stored.IDOfferRighe;
    const int key = plate->m_nIdSezOfferta;
    ASSERT_GT(key, 0);

    const QList<int> dampers = damperRows(unitRow, key);
    ASSERT_EQ(dampers.size(), 3);
    // The saved result is stored with the section row.
    const QSqlRecord r = row(QStringLiteral("SELECT PREZZO, PESO, DPESTERNA, DPESPULSA, MODELLO, QTA FROM "
                                            "SEZIONE_RECUP_STATICO WHERE IDSEZOFFERTA = ?"),
                             {key});
    EXPECT_DOUBLE_EQ(r.value(0).toDouble(), 1549.52);
    EXPECT_EQ(r.value(1).toInt(), 90);
    EXPECT_EQ(r.value(2).toInt(), 68);
    EXPECT_EQ(r.value(4).toString(), QStringLiteral("GS-0780-0700"));

    // A unit row of another offer between: the dampers are found by their
    // link, not by the keys that follow the section's own row.
    QSqlQuery gap(m_db);
    ASSERT_TRUE(gap.exec(qv::sqlFor(gap, QStringLiteral("INSERT INTO offerta_sezioni (IDOfferRighe, IDSezione, Posizione, Crea) "
                                                        "VALUES (1, 27, 0, 1)"))));

    qv::StoredUnit again;
    auto reloaded = load(again, stored.IDOffer, unitRow);
    CRecupStaticoSect *back = plateOf(*reloaded);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_nIdSezOfferta, key);
    EXPECT_EQ(back->damper2()->GetValAccessorio(121), 316);
    EXPECT_EQ(back->damper2()->m_nIdSezOfferta, dampers[1]);
    EXPECT_EQ(back->damper3()->m_nIdSezOfferta, dampers[2]);
    EXPECT_DOUBLE_EQ(back->result.price, 1549.52);
    EXPECT_EQ(back->result.weight, 90);
    EXPECT_EQ(back->result.supplyPressureDrop, 68);
    EXPECT_EQ(back->result.quantity, 1);
    EXPECT_TRUE(back->IsCalcolata());
    EXPECT_DOUBLE_EQ(back->GetPerditaCarico(0), plate->GetPerditaCarico(0));
    EXPECT_DOUBLE_EQ(back->damperDropMiddle, 0.0);
    EXPECT_DOUBLE_EQ(back->GetPeso(), plate->GetPeso());
    // Saving again replaces the rows: still three dampers for the section.
    ASSERT_TRUE(qv::SaveNewOffer(*reloaded, again, db, m_env, m_options));
    EXPECT_EQ(damperRows(again.IDOfferRighe, back->m_nIdSezOfferta).size(), 3);
    EXPECT_FALSE(recoveryMessage(boxes)) << boxes.texts().join(u'|').toStdString();
}

TEST_F(PlateRecoveryTest, MissingSectionRowIsReportedAndTheLoadFails)
{
    QSqlQuery del(m_db);
    ASSERT_TRUE(del.exec(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_RECUP_STATICO WHERE IDSEZOFFERTA = 502"))));
    qv::MessageBoxRecorder boxes;
    qv::StoredUnit stored;
    auto u = std::make_unique<COffer>();
    ASSERT_TRUE(qv::LoadOfferta(*u, stored, m_db, kKorvinOffer, kKorvinUnit, m_env));
    auto *plate = dynamic_cast<CRecupStaticoSect *>(u->CreateSezione(22));
    ASSERT_NE(plate, nullptr);
    plate->CalcLunghezza(u->IDMacchina);
    EXPECT_FALSE(plate->LoadFromDB(m_db, kKorvinUnit, 502));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Errore nel caricamento dei dati del recuperatore statico")));
}

} // namespace

namespace {

TEST_F(PlateRecoveryTest, DimensionCheckSizesTheDampersFromTheFlows)
{
    qv::MessageBoxRecorder boxes;
    qv::StoredUnit stored;
    auto u = load(stored, kKorvinOffer, kKorvinUnit);
    CRecupStaticoSect *plate = plateOf(*u);
    ASSERT_NE(plate, nullptr);
    // Asked before the unit's dimension rules: nothing changes.
    EXPECT_TRUE(plate->CheckDimensioni(true));
    EXPECT_DOUBLE_EQ(plate->damper1()->m_serranda.portata, 0.0);

    EXPECT_TRUE(plate->CheckDimensioni(false));
    // The outdoor-air damper carries the outdoor flow, the exhaust damper the
    // exhaust flow, each sized to a real damper face.
    const infoSerranda &d1 = plate->damper1()->m_serranda;
    const infoSerranda &d3 = plate->damper3()->m_serranda;
    EXPECT_DOUBLE_EQ(d1.portata, plate->PORTESTERNA);
    EXPECT_DOUBLE_EQ(d3.portata, plate->PORTESPULSA);
    EXPECT_GT(d1.dimB * d1.dimH, 0.0);
    EXPECT_GT(d3.dimB * d3.dimH, 0.0);

    // With the sizes kept, a second check leaves them as they are.
    plate->damperSizingDone = 1;
    const double width = d1.dimB;
    EXPECT_TRUE(plate->CheckDimensioni(false));
    EXPECT_DOUBLE_EQ(plate->damper1()->m_serranda.dimB, width);
}

} // namespace

namespace {

// Rows written before the damper link was stored: the three member rows of
// type 27 right after the section's own row are its dampers.
TEST_F(PlateRecoveryTest, OlderRowsWithoutTheLinkFindTheFollowingDamperRows)
{
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE offerta_sezioni SET IDSEZPADRE = NULL WHERE IDSEZPADRE = 502"))));
    qv::StoredUnit stored;
    auto u = load(stored, kKorvinOffer, kKorvinUnit);
    CRecupStaticoSect *plate = plateOf(*u);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->damper1()->m_nIdSezOfferta, 503);
    EXPECT_EQ(plate->damper3()->m_nIdSezOfferta, 505);

    // A following row that is not a damper member row is not taken.
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE offerta_sezioni SET Crea = 0 WHERE IDSezOfferta = 504"))));
    auto fresh = std::make_unique<COffer>();
    qv::StoredUnit again;
    ASSERT_TRUE(qv::LoadOfferta(*fresh, again, m_db, kKorvinOffer, kKorvinUnit, m_env));
    auto *other = dynamic_cast<CRecupStaticoSect *>(fresh->CreateSezione(22));
    ASSERT_NE(other, nullptr);
    other->CalcLunghezza(fresh->IDMacchina);
    EXPECT_FALSE(other->LoadFromDB(m_db, kKorvinUnit, 502));
}

// A save that fails part-way leaves the rows stored before.
TEST_F(PlateRecoveryTest, FailedSaveKeepsTheStoredRows)
{
    qv::MessageBoxRecorder boxes;
    qv::StoredUnit stored;
    auto u = load(stored, kKorvinOffer, kKorvinUnit);
    CRecupStaticoSect *plate = plateOf(*u);
    ASSERT_NE(plate, nullptr);
    QSqlQuery q(m_db);
    // The damper rows cannot be written: the section's step is undone.
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TRIGGER nodampers BEFORE INSERT ON offerta_sezioni WHEN NEW.IDSezione = 27 "
                                                    "BEGIN SELECT RAISE(ABORT, 'no dampers'); END"))));
    EXPECT_FALSE(plate->SaveToDB(kKorvinUnit, 502, m_db));
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*), MAX(PREZZO) FROM SEZIONE_RECUP_STATICO WHERE IDSEZOFFERTA = 502"))));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 1549.52);
    EXPECT_EQ(damperRows(kKorvinUnit, 502).size(), 3);
}

TEST(PlateRecoveryFigures, PressureDropKindsAndEfficiency)
{
    CRecupStaticoSect plate;
    plate.result.supplyPressureDrop = 95;
    plate.result.exhaustPressureDrop = 90;
    plate.STDDPFACTOR = 1.1;
    struct C { double nominal1, nominal2, sfp1, sfp2; int kind; double expected; };
    const C cases[] = {
        {0, 0, 0, 0, 2, 95},        // no nominal drop, no SFP drop: the calculated drop, no factor
        {120, 0, 0, 0, 2, 132},     // 120 x 1.1
        {120, 0, 0, 0, 0, 132},
        {0, 100, 0, 0, 1, 110},
        {0, 0, 0, 0, 1, 90},
        {120, 100, 80, 0, 2, 80},   // the SFP drop first
        {120, 100, 0, 70, 3, 70},
        {120, 100, 0, 0, 3, 110},
        {120, 100, 80, 70, 7, 100000},
    };
    for (const C &c : cases) {
        plate.result.nominalPressureDrops[0] = c.nominal1;
        plate.result.nominalPressureDrops[1] = c.nominal2;
        plate.result.supplyPressureDropSfp = c.sfp1;
        plate.result.exhaustPressureDropSfp = c.sfp2;
        EXPECT_NEAR(plate.GetPressureDrop(c.kind), c.expected, 1e-9) << c.kind << " " << c.nominal1;
    }
    plate.result.dryEfficiency[0] = 61.5;
    plate.result.ecodesignEfficiency = 0;
    EXPECT_DOUBLE_EQ(plate.GetEfficienzaTermica(), 61.5);
    plate.result.ecodesignEfficiency = -3;
    EXPECT_DOUBLE_EQ(plate.GetEfficienzaTermica(), 61.5);
    plate.result.ecodesignEfficiency = 74.2;
    EXPECT_DOUBLE_EQ(plate.GetEfficienzaTermica(), 74.2);
}

TEST(PlateRecoveryFigures, BypassPriceCode)
{
    CRecupStaticoSect plate;
    plate.result.model = QStringLiteral("RX120-0780");
    plate.result.bypassWidth = 150;
    plate.MARCA = 2;
    EXPECT_EQ(plate.GetBypassCode(), QStringLiteral("NOCODE"));
    plate.MARCA = 4;
    EXPECT_EQ(plate.GetBypassCode(), QStringLiteral("RX120-BP-150"));
    SRecuResult other;
    other.model = QStringLiteral("RX90");
    other.bypassWidth = 80;
    EXPECT_EQ(plate.GetBypassCode(&other), QStringLiteral("-BP-80"));
    plate.SetValAccessorio(89, 236); // no bypass
    EXPECT_EQ(plate.GetBypassCode(), QStringLiteral("NOCODE"));
}

} // namespace

namespace {

// The space the Korvin size 3 (passage 490 x 700 mm, width 800 mm) leaves for
// the pack: with the arrangement accessory unset, twice the passage height
// plus 600 (1,580) by the passage width plus 250 (950); side by side, at most
// 900 (2 x 800 - 100 capped) by the supply height rounded down to tens less
// MARGINERECUPLUNG. A new size reads the catalogue and applies that space with
// LATOEFFETTIVORECUPERATORE 0: pack length 950, side 1,580 x 2 / 1.4142.
TEST_F(PlateRecoveryTest, SpaceForThePackFromTheUnit)
{
    qv::StoredUnit stored;
    auto u = load(stored, kKorvinOffer, kKorvinUnit);
    CRecupStaticoSect *plate = plateOf(*u);
    ASSERT_NE(plate, nullptr);
    double width = 0, height = 0;
    plate->GetMaxExchangerSize(width, height);
    EXPECT_DOUBLE_EQ(height, 1580);
    EXPECT_DOUBLE_EQ(width, 950);

    setOption("MARGINERECUPLUNG", 100);
    u->FIANCO = 1;
    plate->GetMaxExchangerSize(width, height);
    EXPECT_DOUBLE_EQ(height, 900);
    EXPECT_DOUBLE_EQ(width, 450);
    u->FIANCO = 0;

    setOption("LATOEFFETTIVORECUPERATORE", 0);
    setOption("MAXALTRECPIASTRE", 2400);

    auto *fresh = dynamic_cast<CRecupStaticoSect *>(u->CreateSezione(22));
    ASSERT_NE(fresh, nullptr);
    fresh->CalcLunghezza(u->IDMacchina);
    EXPECT_EQ(fresh->dims[2], 950);
    EXPECT_EQ(fresh->dims[3], int(1580 * 2 / 1.4142));
    setOption("LATOEFFETTIVORECUPERATORE", -1); // catalogue sizes kept
    auto *kept = dynamic_cast<CRecupStaticoSect *>(u->CreateSezione(22));
    ASSERT_NE(kept, nullptr);
    kept->CalcLunghezza(u->IDMacchina);
    EXPECT_EQ(kept->dims[2], 700);
    EXPECT_EQ(kept->dims[3], 780);
    setOption("LATOEFFETTIVORECUPERATORE", 0);
    setOption("MAXALTRECPIASTRE", 1500);
    auto *capped = dynamic_cast<CRecupStaticoSect *>(u->CreateSezione(22));
    ASSERT_NE(capped, nullptr);
    capped->CalcLunghezza(u->IDMacchina);
    EXPECT_EQ(capped->dims[3], 1500);
}

} // namespace

namespace {

TEST_F(PlateRecoveryTest, ComponentsAndTheDamperSectionOfTheModule)
{
    auto *plate = add<CRecupStaticoSect>(22);
    ASSERT_NE(plate, nullptr);
    // The module's built-in filter first, then the dampers in their order.
    ASSERT_NE(plate->GetFiltroRecupero1(), nullptr);
    EXPECT_EQ(plate->GetFiltroRecupero1(), plate->filter1());
    EXPECT_EQ(plate->GetInnerComponent(0), plate->filter1());
    EXPECT_EQ(plate->GetInnerComponent(1), plate->damper1());
    EXPECT_EQ(plate->GetInnerComponent(2), plate->damper3());
    EXPECT_EQ(plate->GetInnerComponent(3), plate->damper2());
    // A module without a built-in filter: the dampers in their order, the
    // middle one only while it is present.
    plate->filterBuiltIn = 0;
    EXPECT_EQ(plate->GetFiltroRecupero1(), nullptr);
    EXPECT_EQ(plate->GetInnerComponent(0), plate->damper1());
    EXPECT_EQ(plate->GetInnerComponent(1), plate->damper3());
    EXPECT_EQ(plate->GetInnerComponent(2), plate->damper2());
    EXPECT_EQ(plate->GetInnerComponent(3), nullptr);
    plate->damper2()->SetValAccessorio(121, 316);
    EXPECT_EQ(plate->GetInnerComponent(2), nullptr);

    EXPECT_EQ(plate->GetSerrandeSect(), nullptr);
    unit->FIANCO = 1;
    EXPECT_EQ(plate->GetSerrandeSect(), plate->damper3());
    unit->Verticale = true;
    EXPECT_EQ(plate->GetSerrandeSect(), plate->damper1());
    // The section's position is the return-branch start of the unit.
    EXPECT_EQ(unit->PosRipresa, 0);
}

} // namespace

namespace {

// Lower arrangement (the arrangement accessory unset): the supply height, the
// upper blanking (TAMPSUPRECHORZ 50) and half the pack diagonal (780 x 1.4142
// = 1,103 mm), two panel thicknesses; above the one-piece height the two
// profiles as well; then the height step of 50 above the profile allowance.
TEST_F(PlateRecoveryTest, HeightOfTheModuleFromThePackDiagonal)
{
    qv::StoredUnit stored;
    auto u = load(stored, kKorvinOffer, kKorvinUnit);
    CRecupStaticoSect *plate = plateOf(*u);
    ASSERT_NE(plate, nullptr);
    setOption("TAMPSUPRECHORZ", 50);
    setOption("STEPHEIGHT", 0);
    EXPECT_DOUBLE_EQ(plate->GetDiagonale(0), 1103);
    const int panels = u->GetPanelThickness2x(-1);
    const int po = u->GetProfileOffset();
    u->m_altMonoblocco = 5000;
    const int low = int(u->GetAltezzaAt(99) + 50 + 551.5 + panels);
    EXPECT_EQ(plate->GetAltezza(), low);
    EXPECT_DOUBLE_EQ(plate->recOffsetY, low - u->GetNetAltezzaAt(plate->m_nPosizione));
    u->m_altMonoblocco = 1000;
    EXPECT_EQ(plate->GetAltezza(), low + 2 * po);
    setOption("STEPHEIGHT", 50);
    const int k = 4 * po;
    const int raw = low + 2 * po - k;
    EXPECT_EQ(plate->GetAltezza(), k + (raw % 50 == 0 ? raw : (raw / 50 + 1) * 50));
    // Side by side: the supply height and two panel thicknesses.
    u->FIANCO = 1;
    EXPECT_EQ(plate->GetAltezza(), int(u->GetAltezzaAt(99)) + panels);
}

} // namespace
