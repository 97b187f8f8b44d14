// A unit of real sections stored in and read back from a copy of the sample
// offer database: saving again replaces the same row, loading a unit gives
// that unit's values only, a save that cannot commit leaves the unit as it
// was, the number of a new offer is asked once, custom section lengths and
// the values of a new unit.

#include "KindsFixture.h"

#include "core/SqlDialect.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <optional>

namespace {

using kindstest::KindsTest;

class UnitStoreTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        const QString path = qv::test::copySampleDatabase(QStringLiteral("offerte"), m_dir.path());
        ASSERT_FALSE(path.isEmpty());
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        // A locked file fails a statement at once instead of after seconds.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"));
        ASSERT_TRUE(m_db.open());
        m_savedMachines = COffer::s_machinesConnection;
        COffer::s_machinesConnection = g_dsMacchine.connectionName();
        m_env.userName = QStringLiteral("User");
        m_env.internalUse = true;
        qv::OfferNumberDialog() = [this](int proposed) {
            m_asked.append(proposed);
            return m_answer ? std::optional<int>(*m_answer == 0 ? proposed : *m_answer) : std::nullopt;
        };
    }
    void TearDown() override
    {
        qv::OfferNumberDialog() = nullptr;
        COffer::s_machinesConnection = m_savedMachines;
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        KindsTest::TearDown();
    }

    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(qv::sqlFor(q, sql)) || !q.next())
            return {};
        return q.value(0);
    }
    int count(const QString &table, const QString &where)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(table, where)).toInt();
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, sql))) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // A new offer's unit of size 3 with a plenum, an inspection and a
    // junction, on the given profile, panel, insulation and sheets.
    void newUnit(int serie, int panel, int insulation, int outer)
    {
        qv::InitNewUnit(*unit, m_stored, true, m_env);
        setCasing(serie, panel, insulation, outer);
        for (int code : {16, 26, 25})
            unit->CreateSezione(code);
        renumber();
    }
    void setCasing(int serie, int panel, int insulation, int outer)
    {
        unit->IDMacchina = 3;
        unit->NumeroMacchina = 3;
        unit->SERIEMAC = 1;
        unit->Base = 700;
        unit->Altezza = 500;
        unit->Serie = qint16(serie);
        unit->SpessorePannelli = qint16(panel);
        unit->Isolante = qint16(insulation);
        unit->MatInterno = 1;
        unit->MatEsterno = qint16(outer);
    }
    bool save() { return qv::SaveNewOffer(*unit, m_stored, m_db, m_env, qv::SaveOptions()); }

    // Loads a stored unit and makes its sections as the main window's loader
    // does: in list order, with the stored row's values, each reading its
    // accessory choices; then the extra junctions and inspections.
    bool load(int idOffer, int idOfferRighe)
    {
        unit->RemoveAllSezioni();
        if (!qv::LoadOfferta(*unit, m_stored, m_db, idOffer, idOfferRighe, m_env))
            return false;
        for (const qv::SectionRow &row : m_stored.sections) {
            CBaseSect *s = unit->CreateSezione(row.IDSezione);
            if (!s)
                return false;
            s->m_bSopra = row.TOPVV ? 1 : 0;
            s->m_nAccType = qint16(row.IDACCHRH);
            s->m_nIdSezOfferta = row.IDSezOfferta;
            s->m_nLunghezzaForzata = row.LENCUSTOM;
            s->LoadFromDB(m_db, unit->IDOfferRighe, row.IDSezOfferta);
        }
        qv::ApplyExtraJunctions(*unit, m_stored);
        renumber();
        return true;
    }
    QList<qint32> sectionKeys() const
    {
        QList<qint32> keys;
        for (CBaseSect *s : unit->Sezioni())
            keys << s->m_nIdSezOfferta;
        return keys;
    }

    qv::StoredUnit m_stored;
    qv::UnitEnvironment m_env;
    qv::MessageBoxRecorder m_boxes;
    QList<int> m_asked;              // the numbers the offer-number dialog proposed
    std::optional<int> m_answer = 0; // 0: OK on the proposed number; none: Cancel
    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
    QString m_savedMachines;
};

} // namespace

TEST_F(UnitStoreTest, SavingTwiceReplacesTheOneUnitRowAndMovesItsProductionData)
{
    newUnit(1, 11, 1, 1);
    ASSERT_TRUE(save());
    const int idOffer = unit->IDOffer;
    const int first = unit->IDOfferRighe;
    EXPECT_FALSE(unit->m_bNuovaUnita);
    exec(QStringLiteral("INSERT INTO OFFERTE_ESECUTIVO (IDOFFERRIGHE) VALUES (%1)").arg(first));
    exec(QStringLiteral("INSERT INTO [OFFERTE RIGHE - OPZIONI] (IDOFFERRIGHE) VALUES (%1)").arg(first));

    unit->RIFERIMENTO = QStringLiteral("second save");
    ASSERT_TRUE(save());
    EXPECT_EQ(unit->IDOffer, idOffer);
    EXPECT_NE(unit->IDOfferRighe, first);
    EXPECT_EQ(count(QStringLiteral("OFFERTE"), QStringLiteral("IDOffer = %1").arg(idOffer)), 1);
    EXPECT_EQ(count(QStringLiteral("OFFERTE_RIGHE"), QStringLiteral("IDOffer = %1").arg(idOffer)), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT POSMACCHINA FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(idOffer)).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("offerta_sezioni"), QStringLiteral("IDOfferRighe = %1").arg(first)), 0);
    for (const char *table : {"OFFERTE_ESECUTIVO", "OFFERTE RIGHE - OPZIONI"}) {
        EXPECT_EQ(count(QLatin1String(table), QStringLiteral("IDOFFERRIGHE = %1").arg(first)), 0) << table;
        EXPECT_EQ(count(QLatin1String(table), QStringLiteral("IDOFFERRIGHE = %1").arg(unit->IDOfferRighe)), 1) << table;
    }
    ASSERT_EQ(unit->m_righeOfferta.size(), 1);
    EXPECT_EQ(unit->m_righeOfferta.first().IDOFFERRIGHE, unit->IDOfferRighe);

    // A loaded unit saved again also keeps its single row.
    ASSERT_TRUE(load(idOffer, -1));
    EXPECT_FALSE(unit->m_bNuovaUnita);
    ASSERT_TRUE(save());
    EXPECT_EQ(count(QStringLiteral("OFFERTE_RIGHE"), QStringLiteral("IDOffer = %1").arg(idOffer)), 1);
    EXPECT_EQ(count(QStringLiteral("OFFERTE_ESECUTIVO"), QStringLiteral("IDOFFERRIGHE = %1").arg(unit->IDOfferRighe)), 1);
    EXPECT_EQ(m_asked.size(), 1);   // only the first save of the offer asks for its number
}

TEST_F(UnitStoreTest, LoadingAUnitGivesThatUnitsValuesOnly)
{
    // Unit A: 60 mm profile, panel 21, mineral wool, stainless outer sheet, an extra price.
    newUnit(2, 21, 3, 3);
    unit->RICARICOCOMM = 1.3;
    unit->TIPOBATTERIA = 30;
    unit->m_extraPrezzi.append(ExtraPrezzo{QStringLiteral("trasporto"), Currency::fromDouble(120.0), 1.0});
    ASSERT_TRUE(save());
    const int idOffer = unit->IDOffer;
    const int a = unit->IDOfferRighe;

    // Unit B of the same offer: the Pradel profile and panel, polyurethane, pre-painted sheet.
    unit->RemoveAllSezioni();
    qv::InitNewUnit(*unit, m_stored, false, m_env);
    unit->IDOffer = idOffer;
    unit->m_bNuovaOfferta = false;
    setCasing(9, 91, 1, 5);
    unit->CreateSezione(26);
    ASSERT_TRUE(save());
    const int b = unit->IDOfferRighe;
    // B's row comes from an older version without the coil kind.
    exec(QStringLiteral("UPDATE OFFERTE_RIGHE SET TIPOBATTERIA = NULL WHERE IDOfferRighe = %1").arg(b));

    struct Expected {
        int row;
        int profilo0, profilo2, profilo5, spessore, isolante0;
        double isolante7, comb, ricarico;
        int extras;
        int tipoBatteria;   // a row without one keeps a new unit's 20
    };
    // Profile rows 2 and 9 (offset, extra height, type), panels 21 and 91
    // (thickness), insulation rows 3 and 1 (kind, density) and the panel
    // combinations (1, 3, 21, 2) and (1, 5, 91, 1).
    for (const Expected &e : {Expected{a, 30, 10, 2, 50, 2, 90.0, 1.10, 1.3, 1, 30},
                              Expected{b, 0, 0, 3, 25, 1, 40.0, 1.00, 1.0, 0, 20},
                              Expected{a, 30, 10, 2, 50, 2, 90.0, 1.10, 1.3, 1, 30}}) {
        ASSERT_TRUE(load(idOffer, e.row));
        EXPECT_EQ(unit->m_profilo0, e.profilo0) << e.row;
        EXPECT_EQ(unit->m_profilo2, e.profilo2) << e.row;
        EXPECT_EQ(unit->m_profilo5, e.profilo5) << e.row;
        EXPECT_EQ(unit->m_spessorePannello, e.spessore) << e.row;
        EXPECT_EQ(unit->m_isolante0, e.isolante0) << e.row;
        EXPECT_EQ(unit->m_isolante7, e.isolante7) << e.row;
        EXPECT_DOUBLE_EQ(unit->m_moltPannelliComb, e.comb) << e.row;
        EXPECT_DOUBLE_EQ(unit->RICARICOCOMM, e.ricarico) << e.row;
        EXPECT_EQ(unit->m_extraPrezzi.size(), e.extras) << e.row;
        EXPECT_EQ(unit->TIPOBATTERIA, e.tipoBatteria) << e.row;
        EXPECT_EQ(unit->GetNumSezioni(), e.row == a ? 3 : 1) << e.row;
        EXPECT_EQ(unit->m_panelValues[1], 3.0) << e.row;   // door height reduction, the same for both panels
    }
}

TEST_F(UnitStoreTest, SaveThatCannotCommitKeepsTheSectionsNotesAndExtraPrices)
{
    newUnit(1, 11, 1, 1);
    unit->m_extraPrezzi.append(ExtraPrezzo{QStringLiteral("collaudo"), Currency::fromDouble(80.0), 2.0});
    ASSERT_TRUE(save());
    const int idOffer = unit->IDOffer;
    // Notes written on the stored sections.
    exec(QStringLiteral("UPDATE offerta_sezioni SET NOTE = 'nota ' || Posizione WHERE IDOfferRighe = %1")
             .arg(unit->IDOfferRighe));
    ASSERT_TRUE(load(idOffer, -1));
    const int stored = unit->IDOfferRighe;
    const QList<qint32> keys = sectionKeys();

    // Another connection reads the file: the save cannot take the write lock to commit.
    const QString readerName = QUuid::createUuid().toString();
    {
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), readerName);
        reader.setDatabaseName(m_db.databaseName());
        ASSERT_TRUE(reader.open());
        QSqlQuery r(reader);
        ASSERT_TRUE(r.exec(qv::sqlFor(r, QStringLiteral("BEGIN"))));
        ASSERT_TRUE(r.exec(qv::sqlFor(r, QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE"))) && r.next());
        EXPECT_FALSE(save());
        ASSERT_TRUE(r.exec(qv::sqlFor(r, QStringLiteral("ROLLBACK"))));
        r.finish();
        reader.close();
    }
    QSqlDatabase::removeDatabase(readerName);
    EXPECT_EQ(m_boxes.boxes().size(), 1);
    EXPECT_EQ(unit->IDOfferRighe, stored);
    EXPECT_EQ(sectionKeys(), keys);
    EXPECT_EQ(count(QStringLiteral("OFFERTE_RIGHE"), QStringLiteral("IDOffer = %1").arg(idOffer)), 1);

    ASSERT_TRUE(save());
    const int saved = unit->IDOfferRighe;
    EXPECT_NE(saved, stored);
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT Posizione, NOTE FROM offerta_sezioni WHERE IDOfferRighe = %1 "
                                                    "ORDER BY Posizione")
                                         .arg(saved))));
    int n = 0;
    for (; q.next(); ++n)
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("nota %1").arg(q.value(0).toInt()));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(count(QStringLiteral("EXTRA_PREZZI"), QStringLiteral("IDOFFERTA = %1 AND DESCR = 'collaudo' AND QTA = 2")
                                                        .arg(saved)),
              1);
    EXPECT_EQ(count(QStringLiteral("EXTRA_PREZZI"), QStringLiteral("IDOFFERTA = %1").arg(stored)), 0);
}

TEST_F(UnitStoreTest, NewOfferNumberIsAskedOnceAndCancelWritesNothing)
{
    const int year = QDate::currentDate().year();
    const int proposed = scalar(QStringLiteral("SELECT COALESCE(MAX(PROGR), 0) + 1 FROM OFFERTE WHERE ANNO = %1").arg(year)).toInt();
    const int offers = scalar(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt();
    const int rows = scalar(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE")).toInt();
    const int sectionRows = scalar(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni")).toInt();
    newUnit(1, 11, 1, 1);

    m_answer.reset();   // Cancel
    EXPECT_FALSE(save());
    EXPECT_TRUE(m_boxes.boxes().isEmpty());   // cancelled, not failed
    EXPECT_EQ(m_asked, QList<int>{proposed});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offers);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE")).toInt(), rows);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni")).toInt(), sectionRows);
    EXPECT_TRUE(unit->m_bNuovaOfferta);
    EXPECT_EQ(unit->IDOffer, -1);
    EXPECT_EQ(sectionKeys(), (QList<qint32>{0, 0, 0}));

    m_answer = 41;      // OK on a number of the user's own
    ASSERT_TRUE(save());
    EXPECT_EQ(m_asked, (QList<int>{proposed, proposed}));
    EXPECT_EQ(unit->PROGR, 41);
    EXPECT_EQ(unit->m_numeroOfferta, QStringLiteral("%1-41").arg(year));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PROGR FROM OFFERTE WHERE IDOffer = %1").arg(unit->IDOffer)).toInt(), 41);
    ASSERT_TRUE(save());
    EXPECT_EQ(m_asked.size(), 2);
}

TEST_F(UnitStoreTest, CustomSectionLengthIsStoredAndReadBack)
{
    newUnit(1, 11, 1, 1);
    unit->GetSezione(0)->m_nLunghezzaForzata = 640;   // the plenum made longer
    ASSERT_TRUE(save());
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT LENCUSTOM FROM offerta_sezioni WHERE IDOfferRighe = %1 ORDER BY Posizione")
                                         .arg(unit->IDOfferRighe))));
    QList<int> stored;
    while (q.next())
        stored << q.value(0).toInt();
    EXPECT_EQ(stored, (QList<int>{640, -1, -1}));

    ASSERT_TRUE(load(unit->IDOffer, unit->IDOfferRighe));
    ASSERT_EQ(m_stored.sections.size(), 3);
    EXPECT_EQ(m_stored.sections[0].LENCUSTOM, 640);
    EXPECT_EQ(m_stored.sections[1].LENCUSTOM, -1);
    EXPECT_EQ(unit->GetSezione(0)->m_nLunghezzaForzata, 640);
    EXPECT_EQ(unit->GetSezione(1)->m_nLunghezzaForzata, -1);

    // A row stored without a length reads as the standard length.
    exec(QStringLiteral("UPDATE offerta_sezioni SET LENCUSTOM = NULL WHERE IDOfferRighe = %1").arg(unit->IDOfferRighe));
    ASSERT_TRUE(load(unit->IDOffer, unit->IDOfferRighe));
    EXPECT_EQ(m_stored.sections[0].LENCUSTOM, -1);
}

TEST_F(UnitStoreTest, NewUnitTakesItsCasingValuesFromTheMasterRows)
{
    // A unit of the Pradel casing with its working state filled.
    setCasing(9, 91, 1, 5);
    unit->m_profilo0 = 77;
    unit->m_moltPannelliComb = 3.0;
    unit->m_moduli.append(infoPannelliSezione());
    unit->m_panelValues[0] = 5;

    // A further unit of the offer keeps the offer's casing and reads its rows.
    qv::InitNewUnit(*unit, m_stored, false, m_env);
    EXPECT_EQ(unit->Serie, 9);
    EXPECT_EQ(unit->m_profilo0, 0);
    EXPECT_EQ(unit->m_profilo2, 0);
    EXPECT_EQ(unit->m_spessorePannello, 25);
    EXPECT_TRUE(unit->m_moduli.isEmpty());
    EXPECT_EQ(unit->m_moltPannelliComb, 1.0);
    EXPECT_EQ(unit->m_panelValues[0], 2.0);   // the door width reduction of panel 91

    setCasing(2, 21, 2, 1);
    qv::InitNewUnit(*unit, m_stored, false, m_env);
    EXPECT_EQ(unit->m_profilo0, 30);
    EXPECT_EQ(unit->m_profilo2, 10);
    EXPECT_EQ(unit->m_spessorePannello, 50);

    // A new offer starts on profile series 30 and panel 36, which the sample
    // machines database does not list: no profile, no panel thickness, and
    // the sheets keep the defaults.
    qv::InitNewUnit(*unit, m_stored, true, m_env);
    EXPECT_EQ(unit->Serie, 30);
    EXPECT_EQ(unit->SpessorePannelli, 36);
    EXPECT_EQ(unit->m_profilo0, 0);
    EXPECT_EQ(unit->m_spessorePannello, 0);
    EXPECT_EQ(unit->SpessViteria, 1);
    EXPECT_EQ(unit->SpessViteriaInt, 1);
}

TEST_F(UnitStoreTest, PanelBandKeyFollowsThePanelAndTheInsulationKind)
{
    struct Case { int panel; int kind; int key; };
    for (const Case &c : {Case{11, 0, 1}, Case{27, 1, 202}, Case{35, 3, 202}, Case{36, 2, 303}, Case{91, 1, 201}}) {
        unit->SpessorePannelli = qint16(c.panel);
        unit->m_isolante0 = qint16(c.kind);
        int out = 0;
        EXPECT_EQ(unit->GetPanelBandKey(&out), c.key) << c.panel << "/" << c.kind;
        EXPECT_EQ(out, c.key);
    }
    // The sample attenuation table has no panel rows: every band is 0.
    unit->m_panelBands[3] = 9;
    unit->SetPanelBandValues();
    for (double band : unit->m_panelBands)
        EXPECT_EQ(band, 0.0);
}
