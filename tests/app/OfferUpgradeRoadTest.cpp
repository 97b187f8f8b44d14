// The offer-database upgrade of the start-up on every engine the program runs
// on: the sample installation as SQLite files, and the same installation on
// the tests' PostgreSQL server named by data-link files. An older offer
// database (a table, columns and an index missing, an older release, an
// electric-heater row keyed by its offer) is upgraded from the version
// dialog through the program's own connection: the schema of the reference,
// every row kept, the heater row keyed by its unit row, and the start goes
// on. A failing step leaves the database as it was, on both engines.

#include "PgInstallation.h"

#include "app/CTAApp.h"
#include "app/OfferDbUpgrade.h"
#include "core/DBCmdBase.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/ui/DlgCheckVersion.h"
#include "platform/MessageBox.h"

#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <memory>

namespace {

using qv::test::Installation;
using qv::test::whenModal;

enum class Engine { SQLite, PostgreSQL };

const QString kOld = QStringLiteral("0.9.0.0");

class OfferUpgradeRoad : public ::testing::TestWithParam<Engine> {
protected:
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override
    {
        ResetOptionStore();
        if (GetParam() == Engine::PostgreSQL && !s_server) {
            auto server = std::make_unique<qv::test::SuiteServer>();
            QString error;
            ASSERT_TRUE(server->start(error)) << error.toStdString();
            s_server = std::move(server);
        }
        m_inst = std::make_unique<Installation>();
        if (GetParam() == Engine::PostgreSQL) {
            QString error;
            ASSERT_TRUE(qv::test::serveFromServer(*m_inst, *s_server->server(), QStringLiteral("upgrade"), error))
                << error.toStdString();
        }
    }
    void TearDown() override
    {
        if (GetParam() == Engine::PostgreSQL && s_server)
            for (const qv::test::PgServer::Error &e : s_server->server()->checkRefusedStatements())
                ADD_FAILURE() << "the server refused: " << e.message.toStdString() << "\n    " << e.statement.toStdString();
        m_inst.reset();
        ResetOptionStore();
    }
    // Statements on the installation's offer database, whichever engine holds it.
    void exec(const QStringList &statements)
    {
        if (GetParam() == Engine::PostgreSQL)
            qv::test::execOnServer(*s_server->server(), QStringLiteral("upgrade"), QStringLiteral("offerte"), statements);
        else
            m_inst->exec(QStringLiteral("offerte"), statements);
    }
    QVariant scalar(const QString &sql)
    {
        if (GetParam() == Engine::SQLite)
            return m_inst->scalar(QStringLiteral("offerte"), sql);
        qv::test::ServerConnection c(*s_server->server(), QStringLiteral("upgrade_offerte"));
        QSqlQuery q(c.db());
        return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0) : QVariant();
    }
    bool hasTable(const QString &name)
    {
        if (GetParam() == Engine::SQLite)
            return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(name)).toInt() == 1;
        return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                                     "AND table_name = '%1'")
                          .arg(name.toLower()))
                   .toInt()
               == 1;
    }
    bool hasIndex(const QString &name)
    {
        if (GetParam() == Engine::SQLite)
            return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '%1'").arg(name)).toInt() == 1;
        return scalar(QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() AND indexname = '%1'")
                          .arg(name.toLower()))
                   .toInt()
               == 1;
    }
    // Heater rows keyed by their unit row, of all heater rows.
    std::pair<int, int> heaterKeys()
    {
        return {scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTELETTRICA b WHERE b.IDOFFER = (SELECT s.IDOfferRighe "
                                      "FROM offerta_sezioni s WHERE s.IDSezOfferta = b.IDSEZOFFERTA)"))
                    .toInt(),
                scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTELETTRICA")).toInt()};
    }
    // An older offer database: a table, a column and an index missing, an
    // older release, a row to keep and a heater row keyed by its offer.
    void makeOlder()
    {
        exec({QStringLiteral("DROP TABLE SEZIONE_SILENZIATORE"), QStringLiteral("ALTER TABLE VALUTE DROP COLUMN DESCRIZIONE"),
              QStringLiteral("DROP INDEX OFFERTE_ANNO_PROGR"),
              // an offer header of a release before the offer's print choices
              QStringLiteral("ALTER TABLE OFFERTE DROP COLUMN STAMPAPREZZI"),
              QStringLiteral("ALTER TABLE OFFERTE DROP COLUMN STAMPADIAGRAMMA"),
              // a wheel table of a release before the mark of the design air typed on its page
              QStringLiteral("ALTER TABLE SEZIONE_RECUP_ROTATIVO DROP COLUMN INGRESSODATO"),
              // a gas heater table of a release before the mark of the inlet typed on its page, with a row
              QStringLiteral("ALTER TABLE SEZIONE_BRUCIATORI DROP COLUMN INGRESSODATO"),
              QStringLiteral("INSERT INTO SEZIONE_BRUCIATORI (ID, IDOFFER, IDSEZOFFERTA, TGIN, POTENZA, TIPOPOTENZA, MODSEL, URIN) "
                             "VALUES (3554950, 3554951, 3554952, 12.5, 20, 1, '', 40)"),
              // executive section rows of a release before their place in the grid, with a row
              QStringLiteral("ALTER TABLE OFFERTE_ESECUTIVO DROP COLUMN POSIZIONE"),
              QStringLiteral("INSERT INTO OFFERTE_ESECUTIVO (IDOFFERRIGHE, LENGTH, HEIGHT) VALUES (3554953, 640, 850)"),
              QStringLiteral("UPDATE VALUTE SET NOME = 'Euro kept' WHERE IDVALUTA = 11"),
              QStringLiteral("UPDATE VERSIONE SET VERSIONE = '") + kOld + QStringLiteral("'"),
              QStringLiteral("INSERT INTO SEZIONE_BATTELETTRICA (IDOFFER, IDSEZOFFERTA, NSTADI) SELECT r.IDOffer, s.IDSezOfferta, 2 "
                             "FROM offerta_sezioni s JOIN OFFERTE_RIGHE r ON r.IDOfferRighe = s.IDOfferRighe "
                             "WHERE r.IDOffer <> r.IDOfferRighe ORDER BY s.IDSezOfferta LIMIT 1")});
        ASSERT_FALSE(hasTable(QStringLiteral("SEZIONE_SILENZIATORE")));
        ASSERT_EQ(heaterKeys(), (std::pair{0, 1}));
        // The plate's outlet humidities of an older server database in
        // whole-number columns (a SQLite file's column keeps fractions
        // whatever its declared type).
        exec({QStringLiteral("UPDATE SEZIONE_RECUP_STATICO SET URUSCESTERNA = 25, URUSCESPULSA = 100")});
        if (GetParam() == Engine::PostgreSQL)
            exec({QStringLiteral("ALTER TABLE SEZIONE_RECUP_STATICO ALTER COLUMN URUSCESTERNA TYPE INTEGER"),
                  QStringLiteral("ALTER TABLE SEZIONE_RECUP_STATICO ALTER COLUMN URUSCESPULSA TYPE INTEGER")});
        ASSERT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_RECUP_STATICO")).toInt(), 0);
    }

    static inline std::unique_ptr<qv::test::SuiteServer> s_server;
    std::unique_ptr<Installation> m_inst;
};

TEST_P(OfferUpgradeRoad, AnOlderOfferDatabaseIsUpgradedThroughTheProgramsConnection)
{
    makeOlder();
    const int offers = scalar(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt();
    qv::MessageBoxRecorder boxes; // Yes to the upgrade question
    bool seen = false;
    whenModal<CDlgCheckVersion>([&](CDlgCheckVersion *dlg) {
        seen = true;
        EXPECT_TRUE(dlg->updateButton()->isVisible());
        dlg->updateButton()->click();
        EXPECT_TRUE(dlg->continueButton()->isEnabled());
        EXPECT_FALSE(dlg->updateButton()->isEnabled());
        EXPECT_LE(dlg->m_result, 0);
        dlg->continueButton()->click();
    });
    CCTAApp app;
    EXPECT_TRUE(app.InitApplicationData()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(seen);
    // One question, nothing else: no "Impossibile eseguire controllo archivi".
    ASSERT_EQ(boxes.boxes().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("VERSION CHECKING"));
    EXPECT_EQ(boxes.boxes()[0].flags & MB_TYPEMASK, unsigned(MB_YESNO));
    // A server's database is shared: the other workstations are asked to close.
    EXPECT_EQ(boxes.boxes()[0].text.contains(QStringLiteral("altre postazioni")), GetParam() == Engine::PostgreSQL);
    // The program goes on with the upgraded database on its own connection.
    {
        QSqlQuery q(QSqlDatabase::database(app.offerConnection()));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT DESCRIZIONE FROM VALUTE WHERE IDVALUTA = 11"))))
            << q.lastError().text().toStdString();
    }
    app.ExitInstance();

    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSIONE FROM VERSIONE")).toString(), QStringLiteral(QV_VERSION_STRING));
    EXPECT_TRUE(hasTable(QStringLiteral("SEZIONE_SILENZIATORE")));
    EXPECT_TRUE(hasIndex(QStringLiteral("OFFERTE_ANNO_PROGR")));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT COUNT(DESCRIZIONE) FROM VALUTE")).isValid());
    // The offers kept have no print choices yet: they print as new offers do.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE STAMPAPREZZI IS NULL AND STAMPADIAGRAMMA IS NULL"))
                  .toInt(),
              offers);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM VALUTE WHERE IDVALUTA = 11")).toString(), QStringLiteral("Euro kept"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VALUTE")).toInt(), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OFFERTE")).toInt(), offers);
    // The heater row now carries its unit row's key.
    EXPECT_EQ(heaterKeys(), (std::pair{1, 1}));
    // The wheel rows kept have the mark's column, empty: their design air
    // follows the air that reaches the wheel.
    const int wheels = scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_RECUP_ROTATIVO")).toInt();
    EXPECT_GT(wheels, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_RECUP_ROTATIVO WHERE INGRESSODATO IS NULL")).toInt(), wheels);
    // The gas heater row kept has the mark's column, empty: its inlet is
    // rated as it was stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BRUCIATORI WHERE ID = 3554950 AND TGIN = 12.5 "
                                    "AND INGRESSODATO IS NULL"))
                  .toInt(),
              1);
    // The executive section row kept has its place's column, empty: it is
    // read in the order it comes.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM OFFERTE_ESECUTIVO WHERE IDOFFERRIGHE = 3554953 AND LENGTH = 640 "
                                    "AND POSIZIONE IS NULL"))
                  .toInt(),
              1);
    // The plate's outlet humidities keep their values, and now their decimals.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_RECUP_STATICO WHERE URUSCESTERNA = 25 AND URUSCESPULSA = 100"))
                  .toInt(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_RECUP_STATICO")).toInt());
    exec({QStringLiteral("UPDATE SEZIONE_RECUP_STATICO SET URUSCESTERNA = 25.33, URUSCESPULSA = 99.87")});
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT MIN(URUSCESTERNA) FROM SEZIONE_RECUP_STATICO")).toDouble(), 25.33);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT MAX(URUSCESPULSA) FROM SEZIONE_RECUP_STATICO")).toDouble(), 99.87);
    if (GetParam() == Engine::SQLite)
        EXPECT_EQ(m_inst->scalar(QStringLiteral("offerteBkp"), QStringLiteral("SELECT VERSIONE FROM VERSIONE")).toString(), kOld);
}

TEST_P(OfferUpgradeRoad, AFailingStepLeavesTheDatabaseAsItWas)
{
    makeOlder();
    // The reference asks for a key column the offer database's table lacks.
    m_inst->exec(QStringLiteral("Offzap"), {QStringLiteral("CREATE TABLE ZZ_LAST (A INTEGER PRIMARY KEY, B INTEGER)")});
    exec({QStringLiteral("CREATE TABLE ZZ_LAST (B INTEGER)")});
    {
        // The offer database as the program opens it: its file or its data link.
        qv::MessageBoxRecorder boxes;
        CDataSource source;
        ASSERT_TRUE(OpenDataSource(DatabaseLocation(m_inst->archivi() + QLatin1Char('/'), QStringLiteral("offerte")), source))
            << boxes.texts().join(QLatin1Char('|')).toStdString();
        QSqlDatabase db = source.database();
        ASSERT_EQ(qv::dialectOf(db.driver()) == qv::SqlDialect::PostgreSQL, GetParam() == Engine::PostgreSQL);
        const qv::OfferUpgradeResult r = qv::UpgradeOfferSchema(db, m_inst->database(QStringLiteral("Offzap")));
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QStringLiteral("ZZ_LAST"))) << r.error.toStdString();
        db = QSqlDatabase();
        source.Close();
    }
    EXPECT_FALSE(hasTable(QStringLiteral("SEZIONE_SILENZIATORE")));
    EXPECT_FALSE(hasIndex(QStringLiteral("OFFERTE_ANNO_PROGR")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSIONE FROM VERSIONE")).toString(), kOld);
    EXPECT_EQ(heaterKeys(), (std::pair{0, 1}));
}

INSTANTIATE_TEST_SUITE_P(Engines, OfferUpgradeRoad, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const ::testing::TestParamInfo<Engine> &info) {
                             return info.param == Engine::PostgreSQL ? std::string("PostgreSQL") : std::string("SQLite");
                         });

} // namespace
