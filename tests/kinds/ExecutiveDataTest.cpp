// The executive data of a unit: panels, machinings and base-frame parts saved
// with the unit row (inside its transaction) and read back into the module
// list, the door data they give back to the sections, and the unit-level
// queries of the production side.

#include "KindsFixture.h"

#include "core/SqlDialect.h"
#include "offer/CasingRecords.h"
#include "offer/OfferExecutive.h"
#include "offer/OfferPersistence.h"
#include "offer/SectionRoles.h"
#include "platform/MessageBox.h"
#include "sections/other/Ispezione.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

using namespace kindstest;

namespace {

// The damper parts of a mixing box: the mixing box sections are not part of
// the program yet, so a box of type 8 with two damper parts stands in for one.
class ThreeDamperBox : public CBaseSect, public qv::MixingBoxDampers {
public:
    ThreeDamperBox() { m_nTipo = 8; }
    CBaseSect *DamperPart(int index) const override { return index == 0 ? m_a.get() : m_b.get(); }

private:
    std::unique_ptr<CBaseSect> m_a = std::make_unique<CBaseSect>();
    std::unique_ptr<CBaseSect> m_b = std::make_unique<CBaseSect>();
};

svilPann panel(double x, double y, double posX, double luceX, double luceY)
{
    svilPann p;
    p.d[0] = x;             // X
    p.d[1] = y;             // Y
    p.d[2] = x * y / 1e6;   // AREA, m2
    p.d[3] = posX;          // POSX
    p.d[4] = 0;             // POSY
    p.d[5] = 25;            // POSZ
    p.d[6] = luceX;         // LUCEX
    p.d[7] = luceY;         // LUCEY
    p.d9 = 50;              // SPESSORE
    p.s[2] = 1;             // MATINTERNO
    p.s[3] = 5;             // MATESTERNO
    p.s[4] = 1;             // ISOLAMENTO
    p.s[5] = 3;             // INC of the panel
    p.s[6] = 2;             // GRUPPO
    p.s[7] = 1;             // TIPOPANNELLO
    p.d10 = 0.6;            // inner sheet
    p.d11 = 0.8;            // outer sheet
    p.testo1 = QStringLiteral("P%1X%2").arg(x).arg(y);
    return p;
}

lavPann hole(int kind, int holeKind, double x, double y, int sx, int sy)
{
    lavPann l;
    l.id = kind;
    l.tipo = holeKind;
    l.d3 = x;
    l.d4 = y;
    l.v6 = sx;
    l.v7 = sy;
    return l;
}

infoBasamento basePart(qint16 kind, double width, int pieces, double height, bool reinforced, int side)
{
    infoBasamento b;
    b.tipo = kind;
    b.larghezzaTelaio = width;
    b.nTelaio = pieces;
    b.spessore = 2.0;
    b.altezzaTelaio = height;
    b.rinforzo = reinforced;
    b.suBase = !reinforced;
    b.xRinforzo = reinforced ? 600.0 : -1.0;
    b.yRinforzo = -1.0;
    b.materiale = 1;
    b.posLamierato = 0;
    b.lato = qint16(side);
    return b;
}

struct ExecutiveDataTest : KindsTest {
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_path = qv::test::copySampleDatabase(QStringLiteral("offerte"), m_dir.path());
        ASSERT_FALSE(m_path.isEmpty());
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(m_path);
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

    // A new size-4 unit of series 1 with two inspections, and
    // the module list the casing computation would leave: module 0 holds the
    // first inspection (front wall: a panel and a door panel with two holes;
    // roof: a panel with a long code; two base-frame parts), module 1 the
    // second inspection (floor: an open face; one base-frame part).
    void buildUnit()
    {
        qv::InitNewUnit(*unit, m_stored, true, m_env);
        unit->IDMacchina = 4;
        unit->SERIEMAC = 1;
        unit->Base = unit->BASE2 = 900;
        unit->Altezza = 650;
        unit->SpessorePannelli = 11;
        unit->latoispezione = 1;
        unit->LoadCasingValues();
        inspection = add<CIspezione>(26);
        second = add<CIspezione>(26);
        renumber();
        ASSERT_NE(inspection, nullptr);
        ASSERT_NE(second, nullptr);
        for (CIspezione *s : {inspection, second}) {
            s->CalcLunghezza(unit->IDMacchina);
            s->GetLunghezza();
            ASSERT_GT(s->m_nLunghezza, 0);
        }

        infoPannelliSezione m0;
        m0.sezioni = {inspection};
        // The door panel starts half way along the inspection.
        const double half = inspection->m_nLunghezza / 2.0;
        m0.pareti[0].pannelli = {panel(half, 770, 0, 250, 720), panel(half, 770, half, 2400, 1200)};
        svilPann &door = m0.pareti[0].pannelli[1];
        door.s1 = 1;   // BDOOR
        door.s[0] = 2; // DOORTYPE
        door.s[1] = 2; // NMANIGLIE
        door.s[8] = 1; // OBLO
        door.lavorazioni = {hole(1, 2, 120.5, 385, 22, 22), hole(2, 1, 60, 60, 180, 40)};
        svilPann roof = panel(inspection->m_nLunghezza, 1020, 0, 600, 970);
        roof.f3 = true;   // cut in x
        roof.testo1 = QString(60, QLatin1Char('R'));
        m0.pareti[4].pannelli = {roof};
        m0.basamenti = {basePart(1, 100, 2, 100, true, 0), basePart(2, 80, 4, 100, false, 1)};

        infoPannelliSezione m1;
        m1.sezioni = {second};
        m1.pareti[5].pannelli = {panel(200, 1020, 0, 150, 970)};
        m1.pareti[5].pannelli[0].f1 = true;   // open face
        m1.basamenti = {basePart(1, 100, 1, 100, false, -1)};
        unit->m_moduli = {m0, m1};
    }

    bool saveUnit()
    {
        QSqlDatabase db = m_db;
        return qv::SaveNewOffer(*unit, m_stored, db, m_env, m_options);
    }

    int rows(const char *table, int id)
    {
        QSqlQuery q(m_db);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE IDOFFERRIGHE = ?").arg(QLatin1String(table))));
        q.addBindValue(id);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }
    int allRows(const char *table)
    {
        QSqlQuery q(m_db);
        return q.exec(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(table)))) && q.next() ? q.value(0).toInt()
                                                                                                      : -1;
    }
    QSqlRecord row(const QString &sql)
    {
        QSqlQuery q(m_db);
        EXPECT_TRUE(q.exec(qv::sqlFor(q, sql))) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next()) << sql.toStdString();
        return q.record();
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, sql))) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QByteArray fileBytes()
    {
        QFile f(m_path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The stored unit loaded into a fresh unit object, as the program loads it.
    std::unique_ptr<COffer> loadInto(qv::StoredUnit &stored, int idOffer, int idOfferRighe)
    {
        auto loaded = std::make_unique<COffer>();
        EXPECT_TRUE(qv::LoadOfferta(*loaded, stored, m_db, idOffer, idOfferRighe, m_env));
        return loaded;
    }

    CIspezione *inspection = nullptr;
    CIspezione *second = nullptr;
    qv::StoredUnit m_stored;
    qv::UnitEnvironment m_env;
    qv::SaveOptions m_options;
    QTemporaryDir m_dir;
    QString m_path;
    QString m_name;
    QSqlDatabase m_db;
};

} // namespace

// ---- saving and loading with the unit row ----------------------------------------

TEST_F(ExecutiveDataTest, PanelsMachiningsAndBaseFramesRoundTrip)
{
    buildUnit();
    qv::MessageBoxRecorder boxes;
    ASSERT_TRUE(saveUnit());
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'\n').toStdString();
    const int id = unit->IDOfferRighe;
    EXPECT_EQ(rows("OFFERTA_PANNELLI", id), 4);
    EXPECT_EQ(rows("OFFERTA_LAVORAZIONI_PANNELLI", id), 2);
    EXPECT_EQ(rows("BASAMENTO ESECUTIVO", id), 3);

    // The door panel's row: the module's section at its x is the first inspection.
    const QSqlRecord door = row(QStringLiteral("SELECT * FROM OFFERTA_PANNELLI WHERE IDOFFERRIGHE = %1 AND PARETE = 0 "
                                               "AND BDOOR = 1").arg(id));
    EXPECT_EQ(door.value("IDSEZIONE").toInt(), 0);
    EXPECT_EQ(door.value("BDOOR").toInt(), 1);
    EXPECT_EQ(door.value("LUCEX").toDouble(), 2400.0);
    EXPECT_EQ(door.value("SECTIONNO").toInt(), 1);
    EXPECT_EQ(door.value("LENPORTA").toDouble(), qv::RoundToDecimalsOf(inspection->m_dLargPorta, 2));
    EXPECT_EQ(door.value("INC").toInt(), inspection->m_nIncPorta);
    EXPECT_EQ(door.value("LATOPORTINA").toInt(), inspection->m_nLatoPorta);
    // The floor panel of module 1 lies at x 0 of the second inspection; the
    // roof panel's code keeps 50 of its 60 characters.
    EXPECT_EQ(row(QStringLiteral("SELECT SECTIONNO FROM OFFERTA_PANNELLI WHERE IDOFFERRIGHE = %1 AND IDSEZIONE = 1")
                      .arg(id)).value(0).toInt(), 2);
    EXPECT_EQ(row(QStringLiteral("SELECT CODICE FROM OFFERTA_PANNELLI WHERE IDOFFERRIGHE = %1 AND PARETE = 4").arg(id))
                  .value(0).toString(), QString(50, QLatin1Char('R')));
    const QSqlRecord h = row(QStringLiteral("SELECT * FROM OFFERTA_LAVORAZIONI_PANNELLI WHERE IDOFFERRIGHE = %1 "
                                            "ORDER BY ID").arg(id));
    EXPECT_EQ(h.value("IDPANN").toInt(), 1);
    EXPECT_EQ(h.value("TIPO").toInt(), 1);
    EXPECT_EQ(h.value("TIPOFORO").toInt(), 2);
    EXPECT_EQ(h.value("X").toDouble(), 120.5);
    EXPECT_EQ(h.value("SX").toInt(), 22);

    // The unit's standard panel limits, 2400 x 1200 (the options less the
    // two panel thicknesses: this test has no price list for the panel).
    setOption("LENPANNELLOMAX", 2500);
    setOption("HPANNELLOMAX", 1300);
    qv::StoredUnit stored;
    std::unique_ptr<COffer> loaded = loadInto(stored, unit->IDOffer, id);
    ASSERT_EQ(loaded->m_moduli.size(), 2);
    for (int m = 0; m < 2; ++m) {
        for (int w = 0; w < 6; ++w) {
            SCOPED_TRACE(QStringLiteral("module %1 wall %2").arg(m).arg(w).toStdString());
            const QList<svilPann> &want = unit->m_moduli[m].pareti[w].pannelli;
            const QList<svilPann> &got = loaded->m_moduli[m].pareti[w].pannelli;
            ASSERT_EQ(got.size(), want.size());
            for (int i = 0; i < want.size(); ++i) {
                for (int k = 0; k < 8; ++k)
                    EXPECT_EQ(got[i].d[k], qv::RoundToDecimalsOf(want[i].d[k], 2)) << k;
                EXPECT_EQ(got[i].f1, want[i].f1);
                EXPECT_EQ(got[i].f3, want[i].f3);
                EXPECT_EQ(got[i].s1, want[i].s1);
                // INC (value 5) is stored from the section that holds the panel.
                const int inc = unit->m_moduli[m].sezioni.first()->m_nIncPorta;
                for (int k = 0; k < 10; ++k)
                    EXPECT_EQ(got[i].s[k], k == 5 ? inc : want[i].s[k]) << k;
                EXPECT_EQ(got[i].d9, want[i].d9);
                EXPECT_EQ(got[i].d10, want[i].d10);
                EXPECT_EQ(got[i].d11, want[i].d11);
                EXPECT_EQ(got[i].testo1, want[i].testo1.left(50));
                EXPECT_EQ(got[i].lavorazioni, want[i].lavorazioni);
            }
        }
        const QList<infoBasamento> &want = unit->m_moduli[m].basamenti;
        const QList<infoBasamento> &got = loaded->m_moduli[m].basamenti;
        ASSERT_EQ(got.size(), want.size());
        for (int i = 0; i < want.size(); ++i) {
            EXPECT_TRUE(got[i] == want[i]) << m << " " << i;
            EXPECT_EQ(got[i].nTelaio, want[i].nTelaio);
            EXPECT_EQ(got[i].suBase, want[i].suBase);
            EXPECT_EQ(got[i].xRinforzo, want[i].xRinforzo);
            EXPECT_EQ(got[i].yRinforzo, want[i].yRinforzo);
        }
    }
    // The largest panel (2400 x 1200) is within the unit's panel limits.
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'\n').toStdString();
}

TEST_F(ExecutiveDataTest, StoredDoorDataGoBackToTheSections)
{
    buildUnit();
    ASSERT_TRUE(saveUnit());
    const int id = unit->IDOfferRighe;
    // The stored door of the inspection: 600 x 1500, value 4, start and side left to the section and the unit.
    exec(QStringLiteral("UPDATE OFFERTA_PANNELLI SET LENPORTA = 600, ALTPORTA = 1500, INC = 4, INIZIOISPEZIONE = -1, "
                        "LATOPORTINA = -1, BDOOR = 2 WHERE IDOFFERRIGHE = %1 AND BDOOR = 1").arg(id));
    // The second inspection's row: no door, explicit start and side that are not taken.
    exec(QStringLiteral("UPDATE OFFERTA_PANNELLI SET LENPORTA = 0, ALTPORTA = 0, INC = 0, INIZIOISPEZIONE = 75, "
                        "LATOPORTINA = 0 WHERE IDOFFERRIGHE = %1 AND IDSEZIONE = 1").arg(id));
    second->m_dInizioIspezione = 10;
    second->m_bConPorta = 1;
    inspection->m_bPortaFatta = 1;
    unit->latoispezione = 0;

    ASSERT_TRUE(unit->LoadPannelli(m_db));
    EXPECT_EQ(inspection->m_dLargPorta, 600.0);
    EXPECT_EQ(inspection->m_dAltPorta, 1500.0);
    EXPECT_EQ(inspection->m_nIncPorta, 4);
    EXPECT_EQ(inspection->m_bTipoPorta2, 1);
    EXPECT_EQ(inspection->m_nLatoPorta, 0);   // the unit's inspection side
    svilPann door = unit->m_moduli[0].pareti[0].pannelli[1];
    EXPECT_EQ(inspection->m_dInizioIspezione, inspection->GetDoorPosition(door));
    EXPECT_EQ(inspection->m_bPortaFatta, 0);
    EXPECT_EQ(inspection->m_bConPorta, 1);
    EXPECT_EQ(second->m_dInizioIspezione, 10.0);   // no door: the start stays
    EXPECT_EQ(second->m_bConPorta, 0);
    EXPECT_EQ(unit->m_moduli[0].pareti[0].pannelli[1].s1, 2);
}

TEST_F(ExecutiveDataTest, ASecondSaveRekeysARevisionCopies)
{
    buildUnit();
    ASSERT_TRUE(saveUnit());
    const int first = unit->IDOfferRighe;
    const int idOffer = unit->IDOffer;

    // The unit saved again in place: its module list is written once under the new row.
    unit->m_bNuovaUnita = false;
    ASSERT_TRUE(saveUnit());
    const int second = unit->IDOfferRighe;
    ASSERT_NE(second, first);
    for (const char *table : qv::kExecutivePanelTables)
        EXPECT_EQ(rows(table, first), 0) << table;
    EXPECT_EQ(rows("OFFERTA_PANNELLI", second), 4);
    EXPECT_EQ(rows("OFFERTA_LAVORAZIONI_PANNELLI", second), 2);
    EXPECT_EQ(rows("BASAMENTO ESECUTIVO", second), 3);
    EXPECT_EQ(allRows("OFFERTA_PANNELLI"), 4);

    // The unit loaded and saved in place: its module list, read back from the
    // rows, knows no sections, so the stored rows are re-keyed with their door data.
    qv::StoredUnit stored;
    std::unique_ptr<COffer> loaded = loadInto(stored, idOffer, second);
    ASSERT_EQ(loaded->m_moduli.size(), 2);
    loaded->m_bNuovaUnita = false;
    QSqlDatabase db = m_db;
    ASSERT_TRUE(qv::SaveNewOffer(*loaded, stored, db, m_env, m_options));
    const int third = loaded->IDOfferRighe;
    EXPECT_EQ(rows("OFFERTA_PANNELLI", second), 0);
    EXPECT_EQ(rows("OFFERTA_PANNELLI", third), 4);
    EXPECT_EQ(rows("OFFERTA_LAVORAZIONI_PANNELLI", third), 2);
    EXPECT_EQ(rows("BASAMENTO ESECUTIVO", third), 3);
    EXPECT_EQ(row(QStringLiteral("SELECT SECTIONNO FROM OFFERTA_PANNELLI WHERE IDOFFERRIGHE = %1 AND BDOOR = 1")
                      .arg(third)).value(0).toInt(), 1);

    // A further unit from the stored one: the old row keeps its rows, the new one gets one copy.
    qv::StoredUnit revisionStored;
    std::unique_ptr<COffer> revision = loadInto(revisionStored, idOffer, third);
    revision->m_bNuovaUnita = true;
    ASSERT_TRUE(qv::SaveNewOffer(*revision, revisionStored, db, m_env, m_options));
    EXPECT_EQ(rows("OFFERTA_PANNELLI", third), 4);
    EXPECT_EQ(rows("OFFERTA_PANNELLI", revision->IDOfferRighe), 4);
    EXPECT_EQ(rows("OFFERTA_LAVORAZIONI_PANNELLI", revision->IDOfferRighe), 2);
    EXPECT_EQ(rows("BASAMENTO ESECUTIVO", revision->IDOfferRighe), 3);
    EXPECT_EQ(allRows("OFFERTA_PANNELLI"), 8);

    // The computed unit stored as a further unit: its list replaces the copy.
    unit->m_bNuovaUnita = true;
    ASSERT_TRUE(saveUnit());
    EXPECT_EQ(rows("OFFERTA_PANNELLI", unit->IDOfferRighe), 4);
    EXPECT_EQ(rows("BASAMENTO ESECUTIVO", unit->IDOfferRighe), 3);
    EXPECT_EQ(rows("OFFERTA_PANNELLI", second), 0);
}

TEST_F(ExecutiveDataTest, AFailureAtEachExecutiveStepLeavesTheFileAsItWas)
{
    buildUnit();
    ASSERT_TRUE(saveUnit());
    unit->m_bNuovaUnita = false;
    const int key = unit->IDOfferRighe;
    struct Step {
        const char *table;
        const char *kind;
    };
    const Step steps[] = {
        {"OFFERTA_PANNELLI", "UPDATE"},
        {"BASAMENTO ESECUTIVO", "UPDATE"},
        {"OFFERTA_LAVORAZIONI_PANNELLI", "DELETE"},
        {"OFFERTA_PANNELLI", "DELETE"},
        {"BASAMENTO ESECUTIVO", "DELETE"},
        {"OFFERTA_PANNELLI", "INSERT"},
        {"OFFERTA_LAVORAZIONI_PANNELLI", "INSERT"},
        {"BASAMENTO ESECUTIVO", "INSERT"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(std::string(step.kind) + " " + step.table);
        exec(QStringLiteral("CREATE TRIGGER injected_failure BEFORE %1 ON [%2] BEGIN SELECT RAISE(ABORT, 'injected'); END")
                 .arg(QLatin1String(step.kind), QLatin1String(step.table)));
        const QByteArray before = fileBytes();
        ASSERT_FALSE(before.isEmpty());
        qv::MessageBoxRecorder boxes;
        EXPECT_FALSE(saveUnit());
        EXPECT_FALSE(boxes.boxes().isEmpty());
        EXPECT_EQ(unit->IDOfferRighe, key);
        EXPECT_TRUE(fileBytes() == before);
        exec(QStringLiteral("DROP TRIGGER injected_failure"));
    }
    // Nothing was left behind: the next save works and keeps one copy.
    ASSERT_TRUE(saveUnit());
    EXPECT_NE(unit->IDOfferRighe, key);
    EXPECT_EQ(allRows("OFFERTA_PANNELLI"), 4);
    EXPECT_EQ(allRows("OFFERTA_LAVORAZIONI_PANNELLI"), 2);
    EXPECT_EQ(allRows("BASAMENTO ESECUTIVO"), 3);
}

TEST_F(ExecutiveDataTest, APanelBeyondTheModuleSectionsKeepsItsOwnDoorValue)
{
    buildUnit();
    // x 5000 lies beyond the second inspection, the only section of module 1.
    const svilPann p = panel(200, 1020, 5000, 150, 970);
    const qv::BoundStatement st = unit->FormatPannelloInsert(&p, 1, 77, 2);
    ASSERT_EQ(st.values.size(), 35);
    EXPECT_EQ(st.values[0].toInt(), 77);      // IDOFFERRIGHE
    EXPECT_EQ(st.values[1].toInt(), 1);       // IDSEZIONE
    EXPECT_EQ(st.values[4].toDouble(), 0.2);  // AREA, two decimals
    EXPECT_EQ(st.values[24].toInt(), 2);      // PARETE
    EXPECT_EQ(st.values[25].toInt(), -1);     // SECTIONNO
    EXPECT_EQ(st.values[26].toDouble(), -1.0);
    EXPECT_EQ(st.values[27].toDouble(), -1.0);
    EXPECT_EQ(st.values[28].toInt(), 3);      // INC: the panel's own
    EXPECT_EQ(st.values[29].toDouble(), -1.0);
    EXPECT_EQ(st.values[30].toInt(), -1);
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.prepare(qv::sqlFor(q, st.sql)));
    for (const QVariant &v : st.values)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    EXPECT_EQ(rows("OFFERTA_PANNELLI", 77), 1);
}

// ---- reading stored rows ----------------------------------------------------------

TEST_F(ExecutiveDataTest, StoredValuesAreReadByTheirRules)
{
    buildUnit();
    ASSERT_TRUE(saveUnit());
    const int id = unit->IDOfferRighe;
    // Thickness 1500 reads as the unit's panel (11), 1000 stays; NULL group and
    // a negative porthole read as 0; BRINFORZO 2 is not a reinforcement.
    exec(QStringLiteral("UPDATE OFFERTA_PANNELLI SET SPESSORE = 1500, GRUPPO = NULL, OBLO = -1 "
                        "WHERE IDOFFERRIGHE = %1 AND BDOOR = 1").arg(id));
    exec(QStringLiteral("UPDATE OFFERTA_PANNELLI SET SPESSORE = 1000 WHERE IDOFFERRIGHE = %1 AND PARETE = 4").arg(id));
    exec(QStringLiteral("UPDATE [BASAMENTO ESECUTIVO] SET BRINFORZO = 2, SUBASE = 1, XRINFORZO = NULL "
                        "WHERE IDOFFERRIGHE = %1 AND IDSEZIONE = 1").arg(id));
    ASSERT_TRUE(unit->LoadPannelli(m_db));
    ASSERT_TRUE(unit->LoadBasamentoEsecutivo(m_db));
    const svilPann &door = unit->m_moduli[0].pareti[0].pannelli[1];
    EXPECT_EQ(door.d9, 11.0);
    EXPECT_EQ(door.s[6], 0);
    EXPECT_EQ(door.s[8], 0);
    EXPECT_EQ(unit->m_moduli[0].pareti[4].pannelli[0].d9, 1000.0);
    const infoBasamento &part = unit->m_moduli[1].basamenti[0];
    EXPECT_FALSE(part.rinforzo);
    EXPECT_TRUE(part.suBase);
    EXPECT_EQ(part.xRinforzo, -1.0);   // the part's default
}

TEST_F(ExecutiveDataTest, RowsThatDoNotFitTheModuleListStopTheLoad)
{
    buildUnit();
    ASSERT_TRUE(saveUnit());
    const int id = unit->IDOfferRighe;

    // A machining of the panel one past the last of its wall.
    exec(QStringLiteral("UPDATE OFFERTA_LAVORAZIONI_PANNELLI SET IDPANN = 2 WHERE IDOFFERRIGHE = %1").arg(id));
    EXPECT_FALSE(unit->LoadPannelli(m_db));
    EXPECT_EQ(unit->m_moduli[0].pareti[0].pannelli.size(), 2);   // the panels read before stay
    exec(QStringLiteral("UPDATE OFFERTA_LAVORAZIONI_PANNELLI SET IDPANN = 1 WHERE IDOFFERRIGHE = %1").arg(id));

    // A wall 6 and a module beyond the list.
    exec(QStringLiteral("UPDATE OFFERTA_PANNELLI SET PARETE = 6 WHERE IDOFFERRIGHE = %1 AND IDSEZIONE = 1").arg(id));
    EXPECT_FALSE(unit->LoadPannelli(m_db));
    exec(QStringLiteral("UPDATE [BASAMENTO ESECUTIVO] SET IDSEZIONE = 2 WHERE IDOFFERRIGHE = %1 AND IDSEZIONE = 1")
             .arg(id));
    EXPECT_FALSE(unit->LoadBasamentoEsecutivo(m_db));
    EXPECT_EQ(unit->m_moduli[0].basamenti.size(), 2);

    // No rows, or a unit without a row, read nothing.
    const int saved = unit->IDOfferRighe;
    unit->IDOfferRighe = -1;
    EXPECT_FALSE(unit->LoadPannelli(m_db));
    EXPECT_FALSE(unit->LoadBasamentoEsecutivo(m_db));
    QSqlDatabase db = m_db;
    EXPECT_FALSE(unit->SavePannelli(db));
    unit->IDOfferRighe = saved + 1000;
    EXPECT_FALSE(unit->LoadPannelli(m_db));
    EXPECT_FALSE(unit->LoadBasamentoEsecutivo(m_db));
    EXPECT_FALSE(unit->SaveBasamentoEsecutivo(db, 2));
    EXPECT_TRUE(unit->FormatPannelloInsert(nullptr, 0, saved, 0).isEmpty());
    EXPECT_TRUE(unit->FormatLavorazioneInsert(nullptr, 0, saved, 0, 0).isEmpty());
}

TEST_F(ExecutiveDataTest, PanelsLargerThanTheLimitsAreReported)
{
    buildUnit();
    ASSERT_TRUE(saveUnit());
    const int id = unit->IDOfferRighe;
    const QString warning = QStringLiteral("Attenzione: i pannelli sembrano calcolati con dimensioni massime pari a\n"
                                           "2400 x 1200. Verificare le impostazioni e ricalcolare i pannelli");
    struct Case {
        const char *custom;   // LENPANNELLO, ALTPANNELLO, USADIMPANCUSTOM; none: the unit's limits (none known here)
        bool warned;
    };
    for (const Case &c : {Case{"2500, 1100, 1", true}, Case{"2500, 1200, 1", false}, Case{"2300, 1300, 1", true},
                          Case{"2300, 1100, 0", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.custom ? c.custom : "none");
        exec(QStringLiteral("DELETE FROM [OFFERTE RIGHE - OPZIONI]"));
        if (c.custom)
            exec(QStringLiteral("INSERT INTO [OFFERTE RIGHE - OPZIONI] (IDOFFERRIGHE, LENPANNELLO, ALTPANNELLO, "
                                "USADIMPANCUSTOM) VALUES (%1, %2)").arg(id).arg(QLatin1String(c.custom)));
        qv::MessageBoxRecorder boxes;
        EXPECT_TRUE(unit->LoadPannelli(m_db));   // loading goes on
        EXPECT_EQ(boxes.texts(), c.warned ? QStringList{warning} : QStringList{});
        EXPECT_EQ(unit->m_moduli[0].pareti[0].pannelli[1].lavorazioni.size(), 2);
    }
}

// ---- unit-level queries -----------------------------------------------------------

TEST_F(ExecutiveDataTest, ReducedCadFollowsTheOption)
{
    unit->Basamento = 1;
    // The sample installation: CADRIDOTTO 0, COPERTURACONLAMIERA 1.
    ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
    EXPECT_TRUE(unit->IsCadRidotto());
    EXPECT_TRUE(unit->IsCoperturaConLamieraB());

    struct Case {
        double option;   // -1: absent
        bool reduced;
    };
    // Base frame 1 of the sample is of kind 2 with cost kind 2 (values 2 and
    // 3 of its row), not a frame with details: option 2 means no details.
    for (const Case &c : {Case{-1, true}, Case{0, true}, Case{1, false}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.option);
        OptionValues.remove(QStringLiteral("CADRIDOTTO"));
        if (c.option != -1)
            setOption("CADRIDOTTO", c.option);
        EXPECT_EQ(unit->IsCadRidotto(), c.reduced);
        EXPECT_EQ(unit->IsCoperturaConLamieraB(), c.option != 1);
    }
    // The sheet code of the unit's base-frame row.
    EXPECT_EQ(unit->GetBasamentoText(), QStringLiteral("LAMZN"));
}

TEST_F(ExecutiveDataTest, SideBySideWidthAgainstTheThreeDamperLimit)
{
    // The sample installation: three-damper limit 2200 mm, division 2.
    ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);

    // A new side-by-side unit, supply 900 and return 800 wide inside, panel 11
    // (50 mm), a three-damper mixing box at the return start:
    // total outer width (900 + 100) + (800 + 100) = 1900.
    const auto build = [&](bool vertical, int fianco) {
        qv::InitNewUnit(*unit, m_stored, true, m_env);
        unit->SpessorePannelli = 11;
        unit->LoadCasingValues();
        unit->Base = unit->BASE2 = 900;
        unit->Baserip = 800;
        unit->FIANCO = fianco;
        unit->Verticale = vertical;
        auto *box = new ThreeDamperBox;
        box->m_pOffer = unit.get();
        unit->InsertSezione(0, box);
        add<CIspezione>(26);
        renumber();
    };
    build(false, 1);
    ASSERT_EQ(unit->PosRipresa, 0);
    ASSERT_EQ(unit->GetTotalOuterBase(), 1900);
    EXPECT_EQ(unit->m_altMonoblocco3Serr, 2200.0);
    EXPECT_FALSE(unit->CheckSideBySideWidth());

    struct Case {
        double limit;
        int division;
        bool vertical;
        int fianco;
        bool ok;
    };
    for (const Case &c : {Case{1900, 0, false, 1, false}, Case{1899, 0, false, 1, true}, Case{2200, 1, false, 1, true},
                          Case{2200, 3, false, 1, true}, Case{2200, 0, true, 1, true}, Case{2200, 0, false, 0, true}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.limit).arg(c.division).arg(c.vertical).arg(c.fianco).toStdString());
        setOption("ALTMONOBLOCCO3SERRANDE", c.limit);
        setOption("TIPODIVISIONE3SERR", c.division);
        build(c.vertical, c.fianco);
        EXPECT_EQ(unit->CheckSideBySideWidth(), c.ok);
    }

    // No return start (a plain section first): no section stands there.
    setOption("ALTMONOBLOCCO3SERRANDE", 2200);
    setOption("TIPODIVISIONE3SERR", 2);
    qv::InitNewUnit(*unit, m_stored, true, m_env);
    unit->FIANCO = 1;
    add<CIspezione>(26);
    renumber();
    ASSERT_EQ(unit->PosRipresa, -1);
    EXPECT_TRUE(unit->CheckSideBySideWidth());
}

TEST_F(ExecutiveDataTest, RoofTypeValues)
{
    QList<infotettodb> cache;
    COffer::s_tettodb = &cache;
    // The cache as the program leaves it: empty.
    for (int kind : {0, 1, 2, 4, 6, 7})
        EXPECT_FALSE(unit->GetTettoValue(3, kind).isValid()) << kind;
    EXPECT_EQ(unit->GetTettoValue(3, 3), QVariant(3));
    EXPECT_EQ(unit->GetTettoValue(3, 5), QVariant(0));

    cache = {infotettodb{QStringLiteral("Tetto a falda"), 3, 12, 40, QStringLiteral("0")},
             infotettodb{QStringLiteral("Tetto piano"), 5, 7, 8, QStringLiteral("0")},
             infotettodb{QStringLiteral("Tetto piano coibentato"), 2, 1, 2, QStringLiteral("0")},
             infotettodb{QStringLiteral("Tetto ventilato"), 7, 1, 2, QStringLiteral("0.5*2.5")},
             infotettodb{QStringLiteral("Doppione"), 3, 99, 99, QStringLiteral("9")}};
    unit->m_coeffTetto = 0.5;
    EXPECT_EQ(unit->GetTettoValue(3, 0), QVariant(40));   // the second value
    EXPECT_EQ(unit->GetTettoValue(3, 1), QVariant(12));   // the first value
    EXPECT_EQ(unit->GetTettoValue(3, 2), QVariant(QStringLiteral("Tetto a falda")));
    EXPECT_EQ(unit->GetTettoValue(3, 6), QVariant(-1.0));
    EXPECT_EQ(unit->GetTettoValue(9, 3), QVariant(9));
    EXPECT_FALSE(unit->GetTettoValue(9, 0).isValid());
    EXPECT_FALSE(unit->GetTettoValue(3, 7).isValid());

    struct Case {
        int code;
        double result;
        double stored;
    };
    // The formula gives 0: 0.8 for code 3, the stored value for 5, 1.0 for 2; code 7's formula 1.25.
    for (const Case &c : {Case{3, 0.8, 0.8}, Case{5, 0.8, 0.8}, Case{2, 1.0, 1.0}, Case{5, 1.0, 1.0},
                          Case{7, 1.25, 1.25}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(unit->GetTettoValue(c.code, 4), QVariant(c.result));
        EXPECT_EQ(unit->m_coeffTetto, c.stored);
    }
    COffer::s_tettodb = nullptr;
}
