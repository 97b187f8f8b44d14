#include "PgInstallation.h"

#include "app/CTAApp.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"

#include <QElapsedTimer>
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
        EXPECT_EQ(unit.EvaluateFormula(QStringLiteral("DBTABLE(DATI FORMULE;IDDATO=1 AND pg_sleep(3) IS NOT NULL;4)"),
                                       nullptr),
                  -999.0);
        EXPECT_LT(clock.elapsed(), 2000);
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    app.ExitInstance();
}

TEST_F(PostgresStartup, AServerDatabaseWithoutATableStopsTheStart)
{
    Installation inst;
    inst.exec(QStringLiteral("offerte"), {QStringLiteral("DROP TABLE OFFERTE_RIGHE")});
    QString error;
    ASSERT_TRUE(qv::test::serveFromServer(inst, *server, QStringLiteral("broken"), error)) << error.toStdString();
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

} // namespace
