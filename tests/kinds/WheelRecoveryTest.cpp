// The rotary wheel on the sample Brenvik Duo template (offer "TMP3", unit row
// 15): a wheel whose row is missing keeps its construction values and loads;
// the MUNTERS record is made of the wheel data the unit row carries (rotor
// kind, depth, efficiencies and the air leaving its two sectors).

#include "KindsFixture.h"

#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/recovery/RecupRotativoCalc.h"
#include "sections/recovery/RecupRotativoSect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

using namespace kindstest;

namespace {

constexpr int kDuoOffer = 3;
constexpr int kDuoUnit = 15;
constexpr int kWheelRow = 1505;

struct WheelRecoveryTest : KindsTest {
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
    }
    void TearDown() override
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        KindsTest::TearDown();
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " " << sql.toStdString();
    }
    // The unit row and its wheel, as the main frame loads them; the load's answer.
    bool loadWheel(CRecupRotativoSect *&wheel)
    {
        EXPECT_TRUE(qv::LoadOfferta(*m_unit, m_stored, m_db, kDuoOffer, kDuoUnit, m_env));
        wheel = dynamic_cast<CRecupRotativoSect *>(m_unit->CreateSezione(23));
        if (!wheel)
            return false;
        wheel->CalcLunghezza(m_unit->IDMacchina);
        return wheel->LoadFromDB(m_db, kDuoUnit, kWheelRow);
    }

    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
    qv::UnitEnvironment m_env;
    qv::StoredUnit m_stored;
    std::unique_ptr<COffer> m_unit = std::make_unique<COffer>();
};

TEST_F(WheelRecoveryTest, WheelWithoutItsRowKeepsItsConstructionValues)
{
    exec(QStringLiteral("DELETE FROM SEZIONE_RECUP_ROTATIVO WHERE IDSEZOFFERTA = %1").arg(kWheelRow));
    qv::MessageBoxRecorder boxes;
    const CRecupRotativoSect fresh;
    CRecupRotativoSect *w = nullptr;
    ASSERT_TRUE(loadWheel(w));
    // The row loaded as an offer's row, not reset as a template's.
    ASSERT_FALSE(m_unit->m_bTemplate);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(w->DPIMPOSTATA, fresh.DPIMPOSTATA);
    EXPECT_DOUBLE_EQ(w->URESTERNA, fresh.URESTERNA);
    EXPECT_DOUBLE_EQ(w->URESPULSA, fresh.URESPULSA);
    EXPECT_DOUBLE_EQ(w->MINREND, fresh.MINREND);
    EXPECT_EQ(w->MARCA, fresh.MARCA);
    EXPECT_TRUE(w->modelText.isEmpty());
    EXPECT_FALSE(w->IsCalcolata());
}

TEST_F(WheelRecoveryTest, MuntersRecordFromTheUnitsWheelData)
{
    // The stored wheel: HPS rotor (kind 0), 200 mm deep, its efficiencies, and
    // the air leaving the supply (sector 1) and exhaust (sector 2) sectors.
    exec(QStringLiteral("UPDATE SEZIONE_RECUP_ROTATIVO SET TIPORUOTAHB = 0, SPESSRUOTAHB = 200, RENDUMIDHB = 0.62, "
                        "RENDSECCOHB = 74.5 WHERE IDSEZOFFERTA = %1").arg(kWheelRow));
    exec(QStringLiteral("INSERT INTO ROTATIVO_MUNTERS (IDOFFERTERIGHE, IDSETTORE, TOUT, UMOUT, DP) VALUES "
                        "(%1, 1, 14.5, 38.0, 121.0), (%1, 2, 2.5, 92.0, 117.0)").arg(kDuoUnit));
    CRecupRotativoSect *w = nullptr;
    ASSERT_TRUE(loadWheel(w));
    const int diameter = w->wheelDims.value(2);
    ASSERT_GT(diameter, 0);
    CRecupRotativoCalc calc(w);
    calc.MuntersRecord();
    ASSERT_EQ(calc.results.size(), 1);
    const sRecup &r = calc.results.first();
    const QString stainless = w->GetValAccessorio(168) == 454 ? QStringLiteral("SS") : QStringLiteral("GS");
    EXPECT_EQ(r.model, QStringLiteral("%1x200HPS-%2").arg(diameter).arg(stainless));
    EXPECT_EQ(r.diameter, diameter);
    EXPECT_EQ(r.length, 200);
    EXPECT_DOUBLE_EQ(r.supplyOutTemp, 14.5);
    EXPECT_DOUBLE_EQ(r.supplyOutRH, 38.0);
    EXPECT_DOUBLE_EQ(r.exhaustOutTemp, 2.5);
    EXPECT_DOUBLE_EQ(r.exhaustOutRH, 92.0);
    EXPECT_DOUBLE_EQ(r.supplyPressureDrop, 121.0);
    EXPECT_DOUBLE_EQ(r.exhaustPressureDrop, 117.0);
    // The efficiency of the supply stream over the inlets' span; the humidity
    // efficiency in per cent; the dry efficiency as stored.
    const double span = w->TEMPESPULSA - w->TEMPESTERNA;
    EXPECT_NEAR(r.makerEfficiency, (14.5 - w->TEMPESTERNA) * 100.0 / span, 1e-9);
    EXPECT_NEAR(r.humidityEfficiency, 62.0, 1e-9);
    EXPECT_DOUBLE_EQ(r.dryEfficiency, 74.5);
    // The sample price list has no MUNTERS wheel: the record has no price.
    EXPECT_LT(r.price, 0);
}

} // namespace
