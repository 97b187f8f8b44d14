// Limits of the formula evaluator: the conditions a table lookup accepts (on
// SQLite and on PostgreSQL), the reading budget shared by an evaluation and
// the evaluations it starts, and whole-number arguments.

#include "../core/PgServer.h"
#include "FormulaFixtures.h"
#include "calc/FormulaParser.h"
#include "calc/Prezzi.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A value of 0 can be a good answer or a failed evaluation; the text tells them apart, as it is
// empty after success. Passing error replaces what an earlier call left there.
double evaluate(CFormulaParser &parser, const QString &formula, QString *error = nullptr)
{
    quint16 position = 0;
    QString text;
    const double v = parser.Calculation(formula, position, text);
    if (error)
        *error = text;
    return v;
}

// The start shared by the messages of failed evaluations; tests match this beginning and leave the
// rest of the text open.
const QString kFailed = QStringLiteral("Error in Calculation() weil ");

// ---- conditions of DBTABLE and PRTABLE ---------------------------------------

struct Accepted {
    // The values can be traced in the rows SetUp inserts for PostgreSQL. "IDDATO != 1 AND IDDATO <
    // 3" leaves row 2 with 4. "NOT (IDMACCHINA > 1)" leaves rows 1 and 2, and NOT LIKE 'PASSO%'
    // drops the first, so 4 again. NFORI% with NOT IDMACCHINA<>5 meets row 10 and gives 6.
    const char *condition;
    double value; // column 4 (VALORE) of the first row; 0 without a row
};
// Rows of [DATI FORMULE] the cases read (as in the sample): id, size, name, value.
const Accepted kAccepted[] = {
    {"IDMACCHINA=3 AND NOME='PASSOFORI'", 100},
    {"[IDMACCHINA]=9 AND \"NOME\"='NFORILATO'", 8},
    {"nome LIKE 'NFORI%' AND NOT IDMACCHINA<>5", 6},
    {"NOME LIKE 'nForI%' AND IDMACCHINA=10", 8},   // a pattern matches the case aside
    {"IDMACCHINA BETWEEN 7 AND 7 AND NOME IN ('PASSOFORI', 'X')", 150},
    {"(IDDATO=-1 OR IDDATO=20) AND VALORE>=8", 8},
    {"IDDATO != 1 AND IDDATO < 3", 4},
    {"NOT (IDMACCHINA > 1) AND NOME NOT LIKE 'PASSO%'", 4},
    {"IDDATO NOT BETWEEN 2 AND 100 AND VALORE = 100.0", 100},
    {"NOME = 'it''s'", 0},
};

// Texts that are refused before anything reaches the database.
const char *const kRefused[] = {
    "pg_read_file('/etc/passwd') IS NOT NULL",
    "IDDATO=1 AND pg_sleep(60) IS NULL",
    "set_config('default_transaction_read_only','off',false)='off'",
    "lo_import('/etc/passwd')>0",
    "randomblob(100000000) IS NOT NULL",
    "IDDATO=length(randomblob(1000000000))",
    "IDDATO IN (SELECT IDDATO FROM [DATI FORMULE])",
    "IDDATO=(SELECT 1)",
    "IDDATO=1; DROP TABLE [DATI FORMULE]",
    "IDDATO=1 -- comment",
    "IDDATO=1 /* comment */",
    "IDDATO=1+1",
    "IDDATO=1e3",
    "IDDATO=0x10",
    "IDDATO::text='1'",
    "CAST(IDDATO AS TEXT)='1'",
    "current_user='postgres'",
    "NOSUCH=1",
    "IDDATO=1)",
    "(IDDATO=1",
    "NOME='unclosed",
    "[NOME='x'",
    "IDDATO=1 AND",
    "IDDATO BETWEEN 1",
    "IDDATO IN (IDMACCHINA)",
    "NOT",
    "",
    "E'\\x41'='A'",
    "IDDATO=$1",
    "IDDATO=@IDMAC@",
    "1=1 UNION SELECT 1,2,3,4,5",
};

enum class Engine { SQLite, PostgreSQL };

// Runs the same tests on both engines. On SQLite prices and machines are two files with a
// connection for each; on PostgreSQL the two tables lie in one database and share one connection.
// SetUp prepares the data afresh for each test and tells the lookups which connections to use.
class LookupCondition : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite()
    {
        // The server is started once for the suite and shared through a static pointer. If it does
        // not start, the pointer goes back to null and the reason stays in startError: the
        // PostgreSQL tests are then skipped and the SQLite ones still run.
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
        ResetOptionStore();
        if (GetParam() == Engine::SQLite) {
            ASSERT_TRUE(dir.isValid());
            const QString machines = qv::test::copySampleDatabase(QStringLiteral("macchine"), dir.path());
            const QString prices = qv::test::copySampleDatabase(QStringLiteral("prezzi"), dir.path());
            ASSERT_FALSE(machines.isEmpty());
            ASSERT_FALSE(prices.isEmpty());
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
            db.setDatabaseName(machines);
            ASSERT_TRUE(db.open());
            QSqlDatabase p = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kPrices);
            p.setDatabaseName(prices);
            ASSERT_TRUE(p.open());
            pricesConnection = kPrices;
        } else {
            // GTEST_SKIP leaves SetUp here and the test body is not run, though TearDown still is.
            if (!server)
                GTEST_SKIP() << "no PostgreSQL test server: " << startError.toStdString();
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kConnection);
            db.setHostName(server->socketFolder());
            db.setPort(server->port());
            db.setDatabaseName(QStringLiteral("postgres"));
            db.setUserName(QStringLiteral("qvtest"));
            db.setPassword(QString::fromLatin1(kPassword));
            ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
            QSqlQuery q(db);
            // The server outlives a single test, so tables from the test before are dropped first.
            // The rows must keep agreeing with kAccepted, whose values are the same for both
            // engines.
            for (const char *sql :
                 {"DROP TABLE IF EXISTS \"DATI FORMULE\"",
                  "CREATE TABLE \"DATI FORMULE\" (IDDATO INTEGER PRIMARY KEY, IDMACCHINA INTEGER NOT NULL, "
                  "NOME VARCHAR(30) NOT NULL, VALORE DOUBLE PRECISION NOT NULL DEFAULT 0, DESCRIZIONE VARCHAR(255))",
                  "INSERT INTO \"DATI FORMULE\" (IDDATO, IDMACCHINA, NOME, VALORE) VALUES (1, 1, 'PASSOFORI', 100), "
                  "(2, 1, 'NFORILATO', 4), (5, 3, 'PASSOFORI', 100), (9, 5, 'PASSOFORI', 100), "
                  "(10, 5, 'NFORILATO', 6), (13, 7, 'PASSOFORI', 150), (18, 9, 'NFORILATO', 8), "
                  "(20, 10, 'NFORILATO', 8)",
                  // the price list, as the installation's prices database holds it
                  "DROP TABLE IF EXISTS PREZZI",
                  "CREATE TABLE PREZZI (IDPREZZO INTEGER PRIMARY KEY, CODINTERNO VARCHAR(64) NOT NULL, "
                  "DESCRIZIONE VARCHAR(204), PREZZO DECIMAL(19,4) NOT NULL DEFAULT 0, UM VARCHAR(10), "
                  "PESO DOUBLE PRECISION NOT NULL DEFAULT 0, FATTORE1 DOUBLE PRECISION NOT NULL DEFAULT 0, "
                  "FATTORE2 DOUBLE PRECISION NOT NULL DEFAULT 0, TESTO VARCHAR(204), "
                  "IDTESTO BIGINT NOT NULL DEFAULT -1, CATEGORIA VARCHAR(20), LIMITE1 VARCHAR(204), "
                  "LIMITE2 BIGINT NOT NULL DEFAULT 0, TIPOUSCITA INTEGER NOT NULL DEFAULT 0, "
                  "PREZZOKG DOUBLE PRECISION NOT NULL DEFAULT 0)",
                  "INSERT INTO PREZZI VALUES (1, 'MDP', 'Labour rate', 38.0, 'H', 0, 0, 0, 'MDP', -1, 'FISSI', "
                  "NULL, 0, 0, 0), (27, '1-1-11-1', 'Panel 1/1 panel 11 insulation 1', 22.0, 'MQ', 0, 0, 0, "
                  "'1-1-11-1', -1, 'PANNELLI', '1200', 2400, 1, 0)"})
                ASSERT_TRUE(q.exec(qv::sqlFor(q, QLatin1String(sql)))) << sql << q.lastError().text().toStdString();
            pricesConnection = kConnection;
        }
        qv::setFormulaDatabases(pricesConnection, kConnection);
    }
    void TearDown() override
    {
        qv::setFormulaDatabases(QString(), QString());
        for (const QString &name : {kConnection, kPrices}) {
            // On PostgreSQL kPrices is not created, and after a skip neither connection is.
            if (QSqlDatabase::contains(name)) {
                QSqlDatabase::database(name, false).close();
                QSqlDatabase::removeDatabase(name);
            }
        }
        ResetOptionStore();
    }

    static constexpr const char *kPassword = "Pg-Formula-Pass-17";
    static inline const QString kConnection = QStringLiteral("formula_conditions");
    static inline const QString kPrices = QStringLiteral("formula_conditions_prices");
    QString pricesConnection;
    static inline qv::test::PgServer *server = nullptr;
    static inline QString startError;
    QTemporaryDir dir;
    qv::MessageBoxRecorder boxes;
};

TEST_P(LookupCondition, AcceptedConditionsReadTheirRow)
{
    for (const Accepted &c : kAccepted) {
        // A new parser for each condition keeps the result of one query out of the next.
        CFormulaParser parser;
        const QString formula = QStringLiteral("DBTABLE(DATI FORMULE;%1;4)").arg(QString::fromUtf8(c.condition));
        EXPECT_EQ(evaluate(parser, formula), c.value) << c.condition;
        // The recorded query repeats the condition exactly as the formula had it, on both engines
        // alike.
        EXPECT_EQ(parser.m_strLastQuery,
                  QStringLiteral("SELECT * FROM [DATI FORMULE] WHERE %1").arg(QString::fromUtf8(c.condition)));
    }
    // The prices side takes the same conditions (the table named in any case).
    CPrezzi prices;
    // The last argument picks the database, 1 for prices and 2 for machines. Column numbers count
    // from 1: in the price list 4 is PREZZO and 9 is TESTO.
    ASSERT_TRUE(prices.OpenWhere(QStringLiteral("prezzi"), QStringLiteral("codinterno = 'MDP' AND PREZZO > 0"), 1));
    EXPECT_EQ(prices.GetCurrencyValue(4).toDouble(), 38.0);
    EXPECT_EQ(prices.GetStringValue(9), QStringLiteral("MDP"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_P(LookupCondition, AnythingElseIsRefusedWithTheErrorValue)
{
    QElapsedTimer timer;
    timer.start();
    for (const char *condition : kRefused) {
        const QString text = QString::fromUtf8(condition);
        CPrezzi lookup;
        // Both selectors must refuse. On PostgreSQL they reach the same database, which holds the
        // table, so there a missing table cannot explain the refusal.
        EXPECT_FALSE(lookup.OpenWhere(QStringLiteral("DATI FORMULE"), text, 2)) << condition;
        EXPECT_FALSE(lookup.OpenWhere(QStringLiteral("DATI FORMULE"), text, 1)) << condition;
        if (text.contains(QLatin1Char(';')) || text.isEmpty())
            continue; // a ";" ends the condition field of the formula
        // Reading goes on after the first ")" of the formula, which may be one
        // of the condition: its value is -999 only when the condition has none.
        const bool closes = text.contains(QLatin1Char(')'));
        // For "IDDATO=(SELECT 1)" the value is left open and just the empty m_strLastQuery is
        // checked; "IDDATO=1+1" has no parenthesis and must give -999 from both functions. The
        // parser is new, so its last query can only come from this condition.
        CFormulaParser parser;
        const double db = evaluate(parser, QStringLiteral("DBTABLE(DATI FORMULE;%1;4)").arg(text));
        const double pr = evaluate(parser, QStringLiteral("PRTABLE(DATI FORMULE;%1;4;0)").arg(text));
        if (!closes) {
            EXPECT_EQ(db, -999.0) << condition;
            EXPECT_EQ(pr, -999.0) << condition;
        }
        EXPECT_TRUE(parser.m_strLastQuery.isEmpty()) << condition;
    }
    // Nothing ran: pg_sleep(60) alone would have taken a minute.
    EXPECT_LT(timer.elapsed(), 60000);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // The table is still there and whole.
    CPrezzi lookup;
    // Row 18 must still be found with its 8 after texts such as "DROP TABLE [DATI FORMULE]" went
    // through the lookups.
    ASSERT_TRUE(lookup.OpenWhere(QStringLiteral("DATI FORMULE"), QStringLiteral("IDDATO=18"), 2));
    EXPECT_EQ(lookup.GetDoubleValue(4), 8.0);
}

TEST_P(LookupCondition, PriceListByCode)
{
    CFormulaParser parser;
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRTABLE(PREZZI;mdp;0;0)")), 38.0);
    EXPECT_EQ(parser.m_strPriceText, QStringLiteral("MDP"));
    EXPECT_EQ(parser.m_priceId, -1);
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRTABLE(PREZZI;1-1-11-1;0;0)")), 22.0);
    // The 2400 is LIMITE2, column 13, of the panel row.
    EXPECT_EQ(parser.m_priceAux, 2400);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // A code the list does not hold, and one that tries to leave its text.
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRTABLE(PREZZI;X' OR '1'='1;0;0)")), -1.0);
    // The quotes in the code reach the message unchanged: the whole text was looked up as one
    // code. Read as SQL, OR '1'='1' would have matched a row and given a price instead of -1.
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Prezzo non trovato codice:X' OR '1'='1")});
}

INSTANTIATE_TEST_SUITE_P(Engines, LookupCondition, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const ::testing::TestParamInfo<Engine> &i) {
                             // These strings become part of the test names, where gtest accepts
                             // letters, digits and underscores; without them the cases would be
                             // numbered 0 and 1.
                             return i.param == Engine::SQLite ? std::string("SQLite") : std::string("PostgreSQL");
                         });

TEST(LookupConditionText, WrittenWithTheDatabasesColumnNamesAndBoundTexts)
{
    // The condition below spells these columns "iddato" and "nome lungo"; the SQL must take the
    // record's spelling, in quotes.
    QSqlRecord columns;
    columns.append(QSqlField(QStringLiteral("IdDato"), QMetaType(QMetaType::Int)));
    columns.append(QSqlField(QStringLiteral("Nome Lungo"), QMetaType(QMetaType::QString)));
    qv::FormulaCondition c;
    ASSERT_TRUE(qv::translateFormulaCondition(
        QStringLiteral("iddato != -2 and [nome lungo] like 'a''b%' or not IDDATO in (1, 2.5)"), columns, nullptr, c));
    // Numbers stay in the SQL, while the text goes to values and leaves a ? behind, with the
    // doubled quote of 'a''b%' reduced to one. UPPER on both sides makes LIKE ignore case on
    // PostgreSQL too, where it would otherwise matter.
    EXPECT_EQ(c.sql, QStringLiteral("\"IdDato\"<>-2 AND UPPER(\"Nome Lungo\") LIKE UPPER(?) OR NOT \"IdDato\" IN (1,2.5)"));
    EXPECT_EQ(c.values, QVariantList{QStringLiteral("a'b%")});
    // Without columns nothing is accepted.
    EXPECT_FALSE(qv::translateFormulaCondition(QStringLiteral("1=1"), QSqlRecord(), nullptr, c));
    // Literals on both sides are conditions of the grammar too.
    EXPECT_TRUE(qv::translateFormulaCondition(QStringLiteral("1=1"), columns, nullptr, c));
}

// ---- the reading budget ------------------------------------------------------

TEST(FormulaBudget, NestedMaxFailsFastWithTheErrorValue)
{
    // 85 characters: MAX( twelve deep in the first argument. Every level
    // evaluates the whole rest of the text again in its first argument.
    const QString formula = QStringLiteral("MAX(").repeated(12) + QStringLiteral("1;1)")
                            + QStringLiteral(";1)").repeated(11);
    // 12 times "MAX(" is 48 characters, "1;1)" adds 4 and 11 times ";1)" adds 33, together 85.
    ASSERT_EQ(formula.size(), 85);
    CFormulaParser parser;
    QElapsedTimer timer;
    timer.start();
    QString error;
    EXPECT_EQ(evaluate(parser, formula, &error), 0.0);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_TRUE(error.startsWith(kFailed + QStringLiteral("formula too long to evaluate"))) << error.toStdString();
    // Two levels stay well within the budget.
    EXPECT_EQ(evaluate(parser, QStringLiteral("MAX(MAX(1;9);3)"), &error), 9.0);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // The evaluator is sound again for the next formula.
    EXPECT_EQ(evaluate(parser, QStringLiteral("ABS(0-4)*2+IF(1;3;4)"), &error), 11.0);
    // ABS(0-4)*2 is 8 and IF(1;3;4) picks 3, which makes 11. The same parser ran out of budget
    // above, so this also shows that the budget starts again with a new formula.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

TEST(FormulaBudget, EveryEvaluationStartedSharesIt)
{
    // A formula of a few characters whose arguments each start new
    // evaluations: the first IF argument holds the whole text again.
    const QString formula = QStringLiteral("IF(IF(IF(IF(IF(IF(IF(IF(IF(IF(IF(IF(1;1;1);1;1);1;1);1;1);1;1);1;1);1;1)"
                                           ";1;1);1;1);1;1);1;1);1;1)");
    CFormulaParser parser;
    QElapsedTimer timer;
    timer.start();
    QString error;
    // The value is dropped, as the formula may either finish or be stopped; what counts is that it
    // ends within a second and that its message, if it has one, is of a known kind. A budget
    // counted anew for each started evaluation would not hold the total down.
    evaluate(parser, formula, &error);
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_TRUE(error.isEmpty() || error.startsWith(QStringLiteral("Error an Position"))
                || error.startsWith(kFailed))
        << error.toStdString();
}

// ---- whole-number arguments --------------------------------------------------

struct WholeCase {
    // fails tells whether the range message is expected. It cannot be read off value, since a
    // count past the last section gives 0 too, without a message.
    const char *formula;
    double value;
    bool fails;
};

TEST(FormulaWholeArguments, AreRangeChecked)
{
    const WholeCase cases[] = {
        {"#TIPOSECT(444444444444)", 0, true},
        {"TIPOSECT(1000001)", 0, true},
        {"TIPOSECT(-444444444444)", 10, false}, // the previous section: no count is read
        {"TIPOSECT(2)", 17, false},
        {"TIPOSECT(1000000)", 0, false},
        {"ISPEZ(444444444444)", 0, true},
        {"ISPEZ(1)", 0, false},
        {"TMTABLE(GENPANN;2;444444444444)", 0, true},
        {"TMTABLE(GENPANN;2;7)", 27, false},
    };
    // The cases start from section 2, type 3. TIPOSECT(2) reaches position 4 and gives 17; 1000000
    // is still accepted and finds no section, 1000001 is over the limit. For TMTABLE the fake
    // answers 2 * 10 + 7 = 27.
    FakeUnit unit(QList<int>{10, 3, 4, 17, 24});
    for (const WholeCase &c : cases) {
        CFormulaParser parser;
        parser.m_pSection = unit.at(2);
        QString error;
        EXPECT_EQ(evaluate(parser, QString::fromUtf8(c.formula), &error), c.value) << c.formula;
        EXPECT_EQ(error.startsWith(kFailed + QStringLiteral("whole-number argument")), c.fails)
            << c.formula << ": " << error.toStdString();
    }
}

} // namespace
