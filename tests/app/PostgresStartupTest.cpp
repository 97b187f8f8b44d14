#include "PgInstallation.h"

#include "app/CTAApp.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QMap>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using qv::test::Installation;

constexpr const char *kPassword = "Pg-Start-Pass-17";

class PostgresStartup : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new qv::test::PgServer;
        if (!server->start(QStringLiteral("qvtest"), QString::fromLatin1(kPassword), startError)) {
            delete server;
            server = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(server, nullptr) << startError.toStdString();
        ResetOptionStore();
        // The password as libpq finds it: its password file (its owner's alone).
        m_passFile = m_dir.filePath(QStringLiteral("pgpass"));
        QFile f(m_passFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("*:*:*:qvtest:") + kPassword + "\n");
        f.close();
        QFile::setPermissions(m_passFile, QFile::ReadOwner | QFile::WriteOwner);
        m_oldPassFile = qgetenv("PGPASSFILE");
        qputenv("PGPASSFILE", m_passFile.toLocal8Bit());
    }
    void TearDown() override
    {
        // Every statement the server refused went through the translation.
        if (server)
            server->checkRefusedStatements();
        if (m_oldPassFile.isEmpty())
            qunsetenv("PGPASSFILE");
        else
            qputenv("PGPASSFILE", m_oldPassFile);
        ResetOptionStore();
    }

    static inline qv::test::PgServer *server = nullptr;
    static inline QString startError;
    QTemporaryDir m_dir;
    QString m_passFile;
    QByteArray m_oldPassFile;
};

TEST_F(PostgresStartup, StartsWithEveryDatabaseNamedByADataLinkFile)
{
    Installation inst;
    QString error;
    ASSERT_TRUE(qv::test::serveFromServer(inst, *server, QStringLiteral("start"), error)) << error.toStdString();
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitApplicationData()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    for (const QString &c : {app.commonConnection(), app.machinesConnection(), app.offerConnection(), app.templateConnection(),
                             app.pricesConnection(), app.languageConnection()})
        EXPECT_EQ(QSqlDatabase::database(c, false).driverName(), QStringLiteral("QPSQL")) << c.toStdString();
    // The same start as on the files: releases, standard values, caches, texts.
    EXPECT_EQ(app.machinesRelease(), QStringLiteral(QV_VERSION_STRING));
    EXPECT_EQ(GetOptionValue(QStringLiteral("STEPAHU")), 10.0);
    EXPECT_EQ(app.sectionTypes().size(), 50);
    EXPECT_EQ(app.optionsPerUserLevel().size(), 8);
    EXPECT_EQ(app.profiles().size(), 5);
    EXPECT_EQ(app.prezzi().Value(2).toString(), QStringLiteral("MDP"));
    EXPECT_EQ(qv::InterfaceText(130685), QStringLiteral("Chiudere il programma?"));
    app.ExitInstance();
    // A server's database has no file whose state a check could vouch for:
    // each start looks at every one of them again.
    const QStringList all{QStringLiteral("commoninfo"), QStringLiteral("macchine"), QStringLiteral("offerte"),
                          QStringLiteral("template"), QStringLiteral("prezzi"), QStringLiteral("language")};
    EXPECT_EQ(app.schemasChecked(), all);
    CCTAApp again;
    ASSERT_TRUE(again.InitApplicationData()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(again.schemasChecked(), all);
    again.ExitInstance();
}

// A unit's formulas read the price list and the machines tables of the
// server after the start-up, and a condition calling a server function is
// refused before it reaches the server.
TEST_F(PostgresStartup, UnitFormulasReadTheServersPriceAndMachinesTables)
{
    Installation inst;
    QString error;
    ASSERT_TRUE(qv::test::serveFromServer(inst, *server, QStringLiteral("formulas"), error)) << error.toStdString();
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitApplicationData()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    {
        COffer unit;
        unit.SERIEMAC = 1;
        unit.IDMacchina = 4;
        EXPECT_EQ(unit.EvaluateFormula(QStringLiteral("PRTABLE(PREZZI;MDP;0;0)"), nullptr), 38.0);
        EXPECT_EQ(unit.EvaluateFormula(QStringLiteral("DBTABLE(DATI FORMULE;IDMACCHINA=9 AND NOME='NFORILATO';4)"),
                                       nullptr),
                  8.0);
        EXPECT_EQ(unit.EvaluateFormula(QStringLiteral("DBTABLE(DATI FORMULE;IDMACCHINA=4 AND NOME='PASSOFORI';4)"),
                                       nullptr),
                  100.0);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(unit.EvaluateFormula(QStringLiteral("DBTABLE(DATI FORMULE;IDDATO=1 AND pg_sleep(30) IS NOT NULL;4)"),
                                       nullptr),
                  -999.0);
        // The sleep did not run: it alone would take 30 s.
        EXPECT_LT(clock.elapsed(), 30000);
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    app.ExitInstance();
}

// A row as text, columns in name order, numbers by their value: the same row
// reads the same from SQLite and from the server (which names columns in
// lower case and hands integers, reals and 0/1 flags in types of its own).
QString rowText(const QSqlRecord &r)
{
    QMap<QString, QString> cells;
    for (int i = 0; i < r.count(); ++i) {
        const QVariant v = r.value(i);
        bool number = false;
        const double d = v.toDouble(&number);
        QString text;
        if (v.isNull())
            text = QStringLiteral("<null>");
        else if (v.metaType().id() == QMetaType::QByteArray)
            text = QString::fromLatin1(v.toByteArray().toHex());
        else if (number && v.metaType().id() != QMetaType::QString)
            text = QString::number(d, 'g', 12);
        else
            text = v.toString();
        cells.insert(r.fieldName(i).toLower(), text);
    }
    QStringList out;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        out << it.key() + QLatin1Char('=') + it.value();
    return out.join(QLatin1Char('|'));
}

// Every row of a table as text, sorted (the engines order NULLs differently).
QStringList tableRows(const QSqlDatabase &db, const QString &table)
{
    QStringList rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    EXPECT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM [%1]").arg(table))))
        << table.toStdString() << ": " << q.lastError().text().toStdString();
    while (q.next())
        rows << rowText(q.record());
    rows.sort();
    return rows;
}

// The server's databases made from the installation's scripts hold what the
// build's SQLite files hold, table by table and row by row; a new row of a
// table the loader filled gets the key after the loaded ones.
TEST_F(PostgresStartup, ScriptsLoadTheSameRowsAsTheBuildsDatabases)
{
    Installation inst;
    QString error;
    ASSERT_TRUE(qv::test::serveFromServer(inst, *server, QStringLiteral("rows"), error)) << error.toStdString();
    for (const auto &[name, schema] : qv::test::servedDatabases()) {
        const QString file = qv::test::sampleDatabase(name);
        const QString files = QStringLiteral("qv_rows_file");
        {
            QSqlDatabase f = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), files);
            f.setDatabaseName(file);
            ASSERT_TRUE(f.open()) << file.toStdString();
            qv::test::ServerConnection s(*server, QStringLiteral("rows_") + name.toLower());
            ASSERT_TRUE(s.db().isOpen()) << name.toStdString();
            const QStringList tables = f.tables(QSql::Tables);
            ASSERT_FALSE(tables.isEmpty()) << name.toStdString();
            for (const QString &table : tables) {
                if (table.startsWith(QLatin1String("sqlite_")))
                    continue; // SQLite's own
                const QStringList built = tableRows(f, table), served = tableRows(s.db(), table);
                EXPECT_EQ(served.size(), built.size()) << name.toStdString() << ": " << table.toStdString();
                // The first row that differs, to keep the message short.
                for (qsizetype i = 0; i < std::min(built.size(), served.size()); ++i)
                    if (served[i] != built[i]) {
                        ADD_FAILURE() << name.toStdString() << ": " << table.toStdString() << "\n  file:   "
                                      << built[i].toStdString() << "\n  server: " << served[i].toStdString();
                        break;
                    }
            }
            f.close();
        }
        QSqlDatabase::removeDatabase(files);
    }
    // The server numbers a new offer after the sample's offers.
    qv::test::ServerConnection offers(*server, QStringLiteral("rows_offerte"));
    QSqlQuery q(offers.db());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT MAX(IDOffer) FROM OFFERTE")) && q.next());
    const int last = q.value(0).toInt();
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO OFFERTE (Cliente) VALUES ('new') RETURNING IDOffer")) && q.next())
        << q.lastError().text().toStdString();
    EXPECT_EQ(q.value(0).toInt(), last + 1);
}

TEST_F(PostgresStartup, AServerDatabaseWithoutATableStopsTheStart)
{
    Installation inst;
    QString error;
    ASSERT_TRUE(qv::test::serveFromServer(inst, *server, QStringLiteral("broken"), error)) << error.toStdString();
    qv::test::execOnServer(*server, QStringLiteral("broken"), QStringLiteral("offerte"),
                           {QStringLiteral("DROP TABLE OFFERTE_RIGHE")});
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("Language"), QStringLiteral("Italiano"));
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    EXPECT_FALSE(app.InitApplicationData());
    ASSERT_EQ(boxes.boxes().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Nell'archivio %1 manca quanto il programma legge:\ntable OFFERTE_RIGHE\n"
                                                     "Il programma termina.")
                                         .arg(inst.archivi() + QStringLiteral("/offerte.udl")));
    app.ExitInstance();
}

// The server's tables are listed with their columns at once: a column the
// program reads that a table lacks stops the start with its name.
TEST_F(PostgresStartup, AServerTableWithoutAColumnStopsTheStart)
{
    struct Case {
        const char *database;
        QString change;
        QString lacks;
    };
    const Case cases[] = {
        {"offerte", QStringLiteral("ALTER TABLE [OFFERTE] DROP COLUMN [Garanzia]"), QStringLiteral("column OFFERTE.Garanzia")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.change.toStdString());
        Installation inst;
        QString error;
        ASSERT_TRUE(qv::test::serveFromServer(inst, *server, QStringLiteral("lacking"), error)) << error.toStdString();
        qv::test::execOnServer(*server, QStringLiteral("lacking"), QLatin1String(c.database), {c.change});
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("Language"), QStringLiteral("Italiano"));
        qv::MessageBoxRecorder boxes;
        CCTAApp app;
        EXPECT_FALSE(app.InitApplicationData());
        ASSERT_EQ(boxes.boxes().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Nell'archivio %1 manca quanto il programma legge:\n%2\n"
                                                         "Il programma termina.")
                                             .arg(inst.archivi() + QStringLiteral("/%1.udl").arg(QLatin1String(c.database)), c.lacks));
        app.ExitInstance();
    }
}

} // namespace
