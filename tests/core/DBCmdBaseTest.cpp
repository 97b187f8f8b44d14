#include "PgServer.h"
#include "core/DBCmdBase.h"
#include "core/DbFailure.h"
#include "core/KeptStatements.h"
#include "core/Secrets.h"
#include "core/Transaction.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qv::MessageBoxRecorder;
using qv::SqlDialect;

namespace {

const QString kDumpStatement = QStringLiteral("OLE DB Error Record dump for hr = 0x80040e14");
const QString kDumpFail = QStringLiteral("OLE DB Error Record dump for hr = 0x80004005");
// The one box of a failure outside a road of its own (no language database open: the built-in Italian).
const QString kFailedBox = QStringLiteral("Operazione sull'archivio non riuscita.\nI dettagli sono nel registro del programma.");
const QString kDamagedBox = QStringLiteral("Operazione sull'archivio non riuscita.\nL'archivio è danneggiato: ripristinarne una "
                                           "copia di sicurezza.");

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The operations every engine must perform alike, run on an open session.
void checkSessionOperations(CDBCmdBase &db, MessageBoxRecorder &boxes)
{
    const bool pg = db.dialect() == SqlDialect::PostgreSQL;
    ASSERT_TRUE(db.ExecuteSQL(pg ? QStringLiteral("CREATE TABLE [TEST ROWS] (ID SERIAL PRIMARY KEY, NOME VARCHAR(50), "
                                                  "VALORE DOUBLE PRECISION, DATA DATE)")
                                 : QStringLiteral("CREATE TABLE [TEST ROWS] (ID INTEGER PRIMARY KEY, NOME VARCHAR(50), "
                                                  "VALORE DOUBLE PRECISION, DATA DATE)")));
    // A table is found by its name in any case (the server lists it in lower case).
    EXPECT_TRUE(qv::hasTable(db.database(), QStringLiteral("Test Rows")));
    EXPECT_FALSE(qv::hasTable(db.database(), QStringLiteral("TIPOSTAMPA")));

    // New keys are those of the rows inserted, also when a larger key exists.
    const QString insert = QStringLiteral("INSERT INTO [TEST ROWS] (NOME, VALORE) VALUES (?, ?)");
    const qint32 first = db.ExecuteGetMaxId(insert, QStringLiteral("[TEST ROWS]"), QStringLiteral("ID"),
                                            {QStringLiteral("O'Brien; DROP TABLE x"), 1.5});
    ASSERT_GT(first, 0);
    EXPECT_EQ(db.ExecuteGetMaxId(QStringLiteral("INSERT INTO [TEST ROWS] (ID, NOME) VALUES (1000, 'high')"),
                                 QStringLiteral("[TEST ROWS]"), QStringLiteral("ID")),
              1000);
    EXPECT_EQ(db.ExecuteGetMaxId(QStringLiteral("INSERT INTO [TEST ROWS] (ID, NOME) VALUES (500, 'low');"),
                                 QStringLiteral("[TEST ROWS]"), QStringLiteral("ID")),
              500);

    // Query with rows: by ordinal (1-based) and by name, then to the end.
    ASSERT_TRUE(db.OpenQuery(QStringLiteral("SELECT ID, NOME, VALORE FROM [TEST ROWS] WHERE ID = ?"), {first}));
    ASSERT_FALSE(db.IsEOF());
    EXPECT_EQ(db.GetValue(1).toInt(), first);
    EXPECT_EQ(db.GetValue(2).toString(), QStringLiteral("O'Brien; DROP TABLE x"));
    EXPECT_DOUBLE_EQ(db.GetValue(QStringLiteral("VALORE")).toDouble(), 1.5);
    EXPECT_EQ(db.GetColumnCount(), 3);
    EXPECT_FALSE(db.MoveNext());
    EXPECT_TRUE(db.IsEOF());
    EXPECT_FALSE(db.GetValue(1).isValid());

    // Query without rows: true, standing at the end.
    ASSERT_TRUE(db.OpenQuery(QStringLiteral("SELECT * FROM [TEST ROWS] WHERE NOME = ?"), {QStringLiteral("none")}));
    EXPECT_TRUE(db.IsEOF());

    // Access forms are accepted: DISTINCTROW, #date#, DELETE * FROM.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("UPDATE [TEST ROWS] SET DATA = #2024-03-01# WHERE ID = ?"), {500}));
    ASSERT_TRUE(db.OpenQuery(QStringLiteral("SELECT DISTINCTROW NOME FROM [TEST ROWS] WHERE DATA = #3/1/2024#")));
    ASSERT_FALSE(db.IsEOF());
    EXPECT_EQ(db.GetValue(1).toString(), QStringLiteral("low"));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("DELETE * FROM [TEST ROWS] WHERE NOME = ?"), {QStringLiteral("high")}));
    ASSERT_TRUE(db.OpenQuery(QStringLiteral("SELECT COUNT(*) FROM [TEST ROWS]")));
    EXPECT_EQ(db.GetValue(1).toInt(), 2);
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // Transactions: an aborted save leaves the previous state.
    ASSERT_TRUE(db.StartTransaction());
    EXPECT_GT(db.ExecuteGetMaxId(insert, QStringLiteral("[TEST ROWS]"), QStringLiteral("ID"), {QStringLiteral("t"), 2.0}), 0);
    ASSERT_TRUE(db.Abort());
    ASSERT_TRUE(db.OpenQuery(QStringLiteral("SELECT COUNT(*) FROM [TEST ROWS] WHERE NOME = 't'")));
    EXPECT_EQ(db.GetValue(1).toInt(), 0);
    ASSERT_TRUE(db.StartTransaction());
    ASSERT_TRUE(db.ExecuteSQL(insert, {QStringLiteral("t"), 3.0}));
    ASSERT_TRUE(db.Commit());
    ASSERT_TRUE(db.OpenQuery(QStringLiteral("SELECT COUNT(*) FROM [TEST ROWS] WHERE NOME = 't'")));
    EXPECT_EQ(db.GetValue(1).toInt(), 1);

    // Inside a transaction already open on the connection the session joins
    // it: its commit leaves the outer one open, its abort rolls the outer back.
    {
        QSqlDatabase conn = db.database();
        const auto nested = [&]() {
            return db.OpenQuery(QStringLiteral("SELECT COUNT(*) FROM [TEST ROWS] WHERE NOME = 'n'"))
                ? db.GetValue(1).toInt() : -1;
        };
        ASSERT_TRUE(qv::beginTransaction(conn));
        ASSERT_TRUE(db.StartTransaction());
        ASSERT_TRUE(db.ExecuteSQL(insert, {QStringLiteral("n"), 1.0}));
        ASSERT_TRUE(db.Commit());
        EXPECT_TRUE(qv::inTransaction(conn));
        EXPECT_TRUE(qv::rollbackTransaction(conn));
        EXPECT_EQ(nested(), 0);

        ASSERT_TRUE(qv::beginTransaction(conn));
        ASSERT_TRUE(db.StartTransaction());
        EXPECT_GT(db.ExecuteGetMaxId(insert, QStringLiteral("[TEST ROWS]"), QStringLiteral("ID"), {QStringLiteral("n"), 2.0}), 0);
        ASSERT_TRUE(db.Abort());
        EXPECT_FALSE(qv::commitTransaction(conn));
        EXPECT_FALSE(qv::inTransaction(conn));
        EXPECT_EQ(nested(), 0);

        ASSERT_TRUE(qv::beginTransaction(conn));
        ASSERT_TRUE(db.StartTransaction());
        ASSERT_TRUE(db.ExecuteSQL(insert, {QStringLiteral("n"), 3.0}));
        ASSERT_TRUE(db.Commit());
        EXPECT_TRUE(qv::commitTransaction(conn));
        EXPECT_EQ(nested(), 1);
        ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("DELETE FROM [TEST ROWS] WHERE NOME = 'n'")));
    }

    // A failing statement: one box in the interface language, the code and the
    // driver's record in the log; false / -1.
    boxes.clear();
    qv::test::LogCapture log;
    EXPECT_FALSE(db.ExecuteSQL(QStringLiteral("UPDATE [NO SUCH TABLE] SET X = 1")));
    EXPECT_EQ(boxes.texts(), QStringList{kFailedBox});
    EXPECT_TRUE(log.contains(kDumpStatement)) << log.text().toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Source:\"") + db.database().driverName() + QLatin1Char('"')));
    EXPECT_TRUE(log.contains(QStringLiteral("no such table")) || log.contains(QStringLiteral("does not exist")))
        << log.text().toStdString();

    // A failed insert gives -1 and adds nothing.
    boxes.clear();
    EXPECT_EQ(db.ExecuteGetMaxId(QStringLiteral("INSERT INTO [TEST ROWS] (ID, NOME) VALUES (500, 'dup')"),
                                 QStringLiteral("[TEST ROWS]"), QStringLiteral("ID")),
              -1);
    EXPECT_EQ(boxes.texts(), QStringList{kFailedBox});
    ASSERT_TRUE(db.OpenQuery(QStringLiteral("SELECT COUNT(*) FROM [TEST ROWS] WHERE NOME = 'dup'")));
    EXPECT_EQ(db.GetValue(1).toInt(), 0);

    // An insert whose key column stays empty is refused and rolled back.
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("CREATE TABLE [NO KEY] (K INTEGER, T VARCHAR(5))")));
    boxes.clear();
    EXPECT_EQ(db.ExecuteGetMaxId(QStringLiteral("INSERT INTO [NO KEY] (T) VALUES ('a')"), QStringLiteral("[NO KEY]"),
                                 QStringLiteral("K")),
              -1);
    EXPECT_FALSE(boxes.boxes().isEmpty());
    ASSERT_TRUE(db.OpenQuery(QStringLiteral("SELECT COUNT(*) FROM [NO KEY]")));
    EXPECT_EQ(db.GetValue(1).toInt(), 0);
    db.CloseQuery();
    EXPECT_TRUE(db.IsEOF());
    EXPECT_EQ(db.GetColumnCount(), 0);
}

// A statement run again on a connection is kept prepared: the second run
// prepares nothing and reads the row of its own value; a reading of the same
// text inside the first has a statement of its own; the kept statements of
// a connection go with it.
void checkKeptStatements(CDBCmdBase &db)
{
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("CREATE TABLE [KEPT ROWS] (ID INTEGER PRIMARY KEY, NOME VARCHAR(20))")));
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("INSERT INTO [KEPT ROWS] (ID, NOME) VALUES (1, 'uno'), (2, 'due')")));
    const QSqlDatabase connection = db.database();
    const QString byKey = QStringLiteral("SELECT [NOME] FROM [KEPT ROWS] WHERE ID = ?");
    const auto nameOf = [&](int key) {
        qv::KeptQuery q(connection, byKey, {key});
        return q.ok() && q.query().next() ? q.query().value(0).toString() : QStringLiteral("(none)");
    };
    const int before = qv::KeptStatementsPrepared();
    EXPECT_EQ(nameOf(1), QStringLiteral("uno"));
    EXPECT_EQ(qv::KeptStatementsPrepared() - before, 1);
    EXPECT_EQ(nameOf(2), QStringLiteral("due"));
    EXPECT_EQ(nameOf(3), QStringLiteral("(none)"));
    EXPECT_EQ(qv::KeptStatementsPrepared() - before, 1);
    {
        qv::KeptQuery outer(connection, byKey, {2});
        ASSERT_TRUE(outer.ok() && outer.query().next());
        EXPECT_EQ(nameOf(1), QStringLiteral("uno"));
        EXPECT_EQ(outer.query().value(0).toString(), QStringLiteral("due"));
        EXPECT_EQ(qv::KeptStatementsPrepared() - before, 2);
    }
    // A statement the engine refuses is not kept: it fails each time.
    for (int i = 0; i < 2; ++i) {
        qv::KeptQuery refused(connection, QStringLiteral("SELECT [NOME] FROM [NO SUCH ROWS] WHERE ID = ?"), {1});
        EXPECT_FALSE(refused.ok());
    }
    EXPECT_EQ(qv::KeptStatementsPrepared() - before, 4);
    qv::ForgetKeptStatements(connection.connectionName());
    EXPECT_EQ(nameOf(2), QStringLiteral("due"));
    EXPECT_EQ(qv::KeptStatementsPrepared() - before, 5);
    ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("DROP TABLE [KEPT ROWS]")));
}

TEST(DBCmdBase, SessionOperationsOnSQLite)
{
    QTemporaryDir dir;
    const QString path = qv::test::copySampleDatabase(QStringLiteral("macchine"), dir.path());
    ASSERT_FALSE(path.isEmpty());
    MessageBoxRecorder boxes;
    CDataSource ds;
    ASSERT_TRUE(OpenDataSource(path, ds));
    CDBMacchine db;
    ASSERT_TRUE(db.OpenSession(ds));
    EXPECT_EQ(db.dialect(), SqlDialect::SQLite);
    checkSessionOperations(db, boxes);
    checkKeptStatements(db);
}

TEST(DBCmdBase, SampleDatabaseReadsStandardValues)
{
    MessageBoxRecorder boxes;
    CDataSource ds;
    ASSERT_TRUE(OpenDataSource(qv::test::sampleDatabase(QStringLiteral("macchine")), ds, QString(), QStringLiteral("pw")));
    CDBMacchine db;
    ASSERT_TRUE(db.OpenSession(ds));
    ASSERT_TRUE(db.OpenQuery(QStringLiteral("SELECT * FROM [VALORI STANDARD] WHERE NOMEVALORE = ?"), {QStringLiteral("STEPAHU")}));
    ASSERT_FALSE(db.IsEOF());
    EXPECT_EQ(db.GetValue(3).toDouble(), 10.0);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST(DBCmdBase, UnopenedSessionFailsSilently)
{
    MessageBoxRecorder boxes;
    CDBOfferte db;
    EXPECT_FALSE(db.IsOpen());
    EXPECT_FALSE(db.OpenQuery(QStringLiteral("SELECT 1")));
    EXPECT_FALSE(db.ExecuteSQL(QStringLiteral("DELETE FROM X")));
    EXPECT_EQ(db.ExecuteGetMaxId(QStringLiteral("INSERT INTO X VALUES (1)"), QStringLiteral("X"), QStringLiteral("ID")), -1);
    EXPECT_FALSE(db.StartTransaction());
    EXPECT_TRUE(db.IsEOF());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST(DBCmdBase, FailedOpensShowTheReasonAndCreateNothing)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("notadb.db")), QByteArray(4096, 'x'));
    struct Case {
        QString path, provider, needle;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.db")), QString(), QStringLiteral("Could not find file")},
        {dir.filePath(QStringLiteral("notadb.db")), QString(), QStringLiteral("not a database")},
        {qv::test::sampleDatabase(QStringLiteral("macchine")), QStringLiteral("SQLOLEDB.1"), QStringLiteral("Provider cannot be found")},
        {dir.filePath(QStringLiteral("missing.udl")), QString(), QStringLiteral("Could not find file")},
    };
    for (const Case &c : cases) {
        MessageBoxRecorder boxes;
        qv::test::LogCapture log;
        CDataSource ds;
        EXPECT_FALSE(OpenDataSource(c.path, ds, c.provider)) << c.path.toStdString();
        EXPECT_FALSE(ds.IsOpen());
        // One box saying what the failure means; the engine's reason in the log.
        EXPECT_EQ(boxes.texts(), QStringList{c.needle == QLatin1String("not a database") ? kDamagedBox : kFailedBox})
            << c.path.toStdString();
        EXPECT_TRUE(log.contains(kDumpFail));
        EXPECT_TRUE(log.contains(c.needle)) << log.text().toStdString();
        // A session on a data source that did not open fails with a message too.
        CDBMacchine db;
        EXPECT_FALSE(db.OpenSession(ds));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
}

TEST(DBCmdBase, ProviderAndFileNames)
{
    QTemporaryDir dir;
    const QString path = qv::test::copySampleDatabase(QStringLiteral("macchine"), dir.path());
    MessageBoxRecorder boxes;
    // The old file name finds the database of the same base name.
    CDataSource ds;
    EXPECT_TRUE(OpenDataSource(dir.filePath(QStringLiteral("macchine.mdb")), ds));
    // An empty provider takes the setting.
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("Provider"), QStringLiteral("MSDASQL"));
    EXPECT_FALSE(OpenDataSource(path, ds, QString()));
    EXPECT_TRUE(OpenDataSource(path, ds, QStringLiteral("Microsoft.JET.OLEDB.4.0")));
    qv::Settings::instance().remove(QStringLiteral("Options"), QStringLiteral("Provider"));
    EXPECT_TRUE(OpenDataSource(path, ds, QString()));
    EXPECT_EQ(ds.driverName(), QStringLiteral("QSQLITE"));
}

TEST(DBCmdBase, DataLinkFileNamesTheDatabase)
{
    QTemporaryDir dir;
    qv::test::copySampleDatabase(QStringLiteral("macchine"), dir.path());
    const QString udl = dir.filePath(QStringLiteral("ordini.udl"));
    // UTF-16 as the system's editor writes data links; a password in the file is not used.
    const QString text = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                                        "Driver=QSQLITE;Database=macchine.db;Password=fromfile\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    writeFile(udl, bytes);
    MessageBoxRecorder boxes;
    CDataSource ds;
    ASSERT_TRUE(OpenDataSource(udl, ds, QStringLiteral("ignored"), QStringLiteral("ignored")));
    EXPECT_TRUE(ds.database().password().isEmpty());
    CDBMacchine db;
    ASSERT_TRUE(db.OpenSession(ds));
    ASSERT_TRUE(db.OpenQuery(QStringLiteral("SELECT COUNT(*) FROM [VALORI STANDARD]")));
    EXPECT_GT(db.GetValue(1).toInt(), 0);

    writeFile(udl, "Driver=QNOSUCH;Database=x\n");
    qv::test::LogCapture log;
    EXPECT_FALSE(OpenDataSource(udl, ds));
    EXPECT_EQ(boxes.texts().last(), kFailedBox);
    EXPECT_TRUE(log.contains(QStringLiteral("Provider cannot be found")));
}

TEST(DBCmdBase, ErrorDisplay)
{
    struct Case {
        HRESULT hr;
        QList<OleDbErrorRecord> records;
        QStringList logged; // what the log holds
        QString box;        // the one box the user reads
    };
    OleDbErrorRecord a{QStringLiteral("QPSQL"), QStringLiteral("first"), QStringLiteral("help.chm"), 7};
    OleDbErrorRecord b{QStringLiteral("QPSQL"), QStringLiteral("second")};
    OleDbErrorRecord full{QStringLiteral("QSQLITE"), QStringLiteral("database or disk is full")};
    OleDbErrorRecord readOnly{QStringLiteral("QSQLITE"), QStringLiteral("attempt to write a readonly database")};
    const QString recA = QStringLiteral("Source:\"QPSQL\" Description:\"first\" Help File:\"help.chm\" Help Context:7 "
                                        "GUID:{00000000-0000-0000-0000-000000000000}");
    const QString recB = QStringLiteral("Source:\"QPSQL\" Description:\"second\"");
    const QString what = QStringLiteral("Operazione sull'archivio non riuscita.\n");
    const Case cases[] = {
        {E_FAIL, {a, b}, {kDumpFail, recA, recB}, kFailedBox},
        {0, {b}, {recB}, kFailedBox},
        {E_FAIL, {}, {kDumpFail, QStringLiteral("No OLE DB Error Information found: hr = 0x1")}, kFailedBox},
        {E_FAIL, {full}, {QStringLiteral("database or disk is full")},
         what + QStringLiteral("Il disco dell'archivio è pieno: liberare spazio e riprovare.")},
        {E_FAIL, {readOnly}, {QStringLiteral("attempt to write a readonly database")},
         what + QStringLiteral("L'archivio è in sola lettura: chiedere all'amministratore il permesso di scrivere nella "
                               "cartella degli archivi.")},
    };
    for (const Case &c : cases) {
        MessageBoxRecorder boxes;
        qv::test::LogCapture log;
        SetOleDbErrorRecords(c.records);
        ShowOleDbErrors(c.hr);
        EXPECT_EQ(boxes.texts(), QStringList{c.box});
        for (const QString &line : c.logged)
            EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n" << log.text().toStdString();
        for (const auto &box : boxes.boxes()) {
            EXPECT_EQ(box.title, qv::applicationTitle());
            EXPECT_FALSE(box.text.contains(QStringLiteral("OLE DB")));
        }
    }

    // Inside a road that shows its own box a failure is only logged, and the
    // road learns what it means.
    {
        MessageBoxRecorder boxes;
        qv::test::LogCapture log;
        qv::DbFailureScope road;
        SetOleDbErrorRecords({full});
        ShowOleDbErrors(E_FAIL);
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_EQ(road.kind(), qv::DbFailureKind::Full);
        EXPECT_EQ(road.message(QStringLiteral("Errore")),
                  QStringLiteral("Errore\nIl disco dell'archivio è pieno: liberare spazio e riprovare."));
        EXPECT_TRUE(log.contains(QStringLiteral("database or disk is full")));
    }

    // The log never carries a secret.
    qv::registerSecret(QStringLiteral("S3cretPhrase"));
    MessageBoxRecorder boxes;
    qv::test::LogCapture log;
    SetOleDbErrorRecords({{QStringLiteral("x"), QStringLiteral("login S3cretPhrase failed; password=abc;") + QString(3000, 'z')}});
    ShowOleDbErrors(0);
    EXPECT_EQ(boxes.texts(), QStringList{kFailedBox});
    EXPECT_TRUE(log.contains(QStringLiteral("login")));
    EXPECT_FALSE(log.contains(QStringLiteral("S3cretPhrase")));
    EXPECT_FALSE(log.contains(QStringLiteral("password=abc")));
}

TEST(SqlDialect, AccessFormsAreTranslated)
{
    struct Case {
        const char *in;
        SqlDialect dialect;
        const char *out;
    };
    const Case cases[] = {
        {"DELETE * FROM [VALORI STANDARD]", SqlDialect::SQLite, "DELETE FROM \"VALORI STANDARD\""},
        {"DELETE * FROM [VALORI STANDARD]", SqlDialect::PostgreSQL, "DELETE FROM \"valori standard\""},
        {"delete  *  from X", SqlDialect::SQLite, "DELETE FROM X"},
        {"SELECT DISTINCTROW [Col A] FROM T", SqlDialect::PostgreSQL, "SELECT DISTINCT \"col a\" FROM T"},
        {"SELECT * FROM T WHERE D > #12/31/2023# AND E < #2024-01-02 10:20:30#", SqlDialect::SQLite,
         "SELECT * FROM T WHERE D > '2023-12-31' AND E < '2024-01-02 10:20:30'"},
        // Literals and quoted names stay as they are.
        {"SELECT '[x] DELETE * FROM #1/1/2020#' FROM \"[y]\"", SqlDialect::PostgreSQL,
         "SELECT '[x] DELETE * FROM #1/1/2020#' FROM \"[y]\""},
        {"SELECT 'it''s [x]', [y] FROM t", SqlDialect::PostgreSQL, "SELECT 'it''s [x]', \"y\" FROM t"},
        // A "#" that is no date is kept.
        {"SELECT A#1 FROM T WHERE B = #abc#", SqlDialect::SQLite, "SELECT A#1 FROM T WHERE B = #abc#"},
        // Other engines (ODBC sources) keep the brackets.
        {"SELECT [Col A] FROM [T X]", SqlDialect::Other, "SELECT [Col A] FROM [T X]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qv::translateSql(QString::fromUtf8(c.in), c.dialect), QString::fromUtf8(c.out)) << c.in;
}

// What shows a statement that skipped the translation or runs on SQLite alone;
// literals, quoted names and comments do not count, and a translated
// statement never shows anything.
TEST(SqlDialect, UntranslatedConstructsAreNamed)
{
    struct Case {
        const char *sql;
        const char *construct; // "" when there is none
    };
    const Case cases[] = {
        {"SELECT * FROM [SEZIONI CATALOGO] WHERE A = ?", "bracketed name [SEZIONI CATALOGO]"},
        {"SELECT rowid AS ID, A FROM T", "rowid, SQLite's hidden row number"},
        {"SELECT A FROM T ORDER BY _ROWID_", "rowid, SQLite's hidden row number"},
        {"INSERT OR REPLACE INTO T (A) VALUES (?)", "INSERT OR ..., SQLite only"},
        {"insert or ignore into T (A) VALUES (1)", "INSERT OR ..., SQLite only"},
        {"REPLACE INTO T (A) VALUES (1)", "REPLACE INTO, SQLite only"},
        {"DELETE * FROM T", "DELETE *, an Access form"},
        {"SELECT DISTINCTROW A FROM T", "DISTINCTROW, an Access form"},
        {"SELECT A FROM T WHERE D > #12/31/2023#", "date literal #12/31/2023#, an Access form"},
        {"SELECT A FROM T LIMIT 1", "LIMIT without ORDER BY: the engines pick different rows"},
        {"SELECT A FROM T ORDER BY A LIMIT ?", ""},
        {"SELECT '[x] rowid INSERT OR REPLACE #1/1/2020#', \"[y]\", `[z]` FROM T -- [w] rowid\n", ""},
        {"SELECT A /* [v] LIMIT 1 */ FROM T WHERE B = 'it''s [x]'", ""},
        {"SELECT ROWIDS, MYROWID FROM T", ""},
        {"SELECT A#1 FROM T WHERE B = #abc#", ""},
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(qv::untranslatedSqlConstruct(sql), QString::fromUtf8(c.construct)) << c.sql;
        // The translation removes what it translates, and the result is stable.
        for (SqlDialect d : {SqlDialect::SQLite, SqlDialect::PostgreSQL}) {
            const QString t = qv::translateSql(sql, d);
            EXPECT_EQ(qv::translateSql(t, d), t) << c.sql;
            if (sql.contains(QLatin1Char('[')) || sql.contains(QLatin1String("DELETE *")) || sql.contains(QLatin1String("DISTINCTROW"))
                || sql.contains(QLatin1String("#12/")))
                EXPECT_EQ(qv::untranslatedSqlConstruct(t), QString()) << c.sql;
        }
    }
}

TEST(SqlDialect, StatementsOutsideTheSessionsFollowTheirConnection)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sqlfor"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        const QString access = QStringLiteral("DELETE * FROM [VALORI STANDARD] WHERE D < #2024-01-31#");
        const QString sqlite = QStringLiteral("DELETE FROM \"VALORI STANDARD\" WHERE D < '2024-01-31'");
        EXPECT_EQ(qv::sqlFor(q, access), sqlite);
        EXPECT_EQ(qv::sqlFor(db, access), sqlite);
        EXPECT_EQ(qv::dialectOf(db.driver()), SqlDialect::SQLite);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE [VALORI STANDARD] (D TEXT)"))));
        EXPECT_TRUE(q.exec(qv::sqlFor(q, access))) << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sqlfor"));
    EXPECT_EQ(qv::dialectOf(nullptr), SqlDialect::Other);
}

// --- PostgreSQL through a data-link file -------------------------------------

// Sets or removes an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QByteArray &value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

class PostgresSession : public ::testing::Test {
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
        udl = dir.filePath(QStringLiteral("ordini.udl"));
        writeFile(udl, QStringLiteral("Driver=QPSQL\nHost=%1\nPort=%2\nDatabase=postgres\nUser=qvtest\n")
                           .arg(server->socketFolder())
                           .arg(server->port())
                           .toUtf8());
    }
    void TearDown() override { qv::Settings::instance().remove(QStringLiteral("DataLink"), QStringLiteral("ordini")); }

    // A libpq password file (its owner's alone, as libpq requires) with one password for the test user.
    QString passwordFile(const QByteArray &password)
    {
        const QString path = dir.filePath(QStringLiteral("pgpass-") + QString::number(++m_files));
        writeFile(path, "*:*:*:qvtest:" + password + "\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }

    static constexpr const char *kPassword = "Pg-Test-Pass-41";
    static inline qv::test::PgServer *server = nullptr;
    static inline QString startError;
    QTemporaryDir dir;
    QString udl;
    int m_files = 0;
};

TEST_F(PostgresSession, SessionOperations)
{
    ScopedEnv file("PGPASSFILE", passwordFile(kPassword).toLocal8Bit());
    ScopedEnv env("PGPASSWORD", QByteArray());
    MessageBoxRecorder boxes;
    CDataSource ds;
    ASSERT_TRUE(OpenDataSource(udl, ds, QString(), QStringLiteral("not this one"))) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ds.dialect(), SqlDialect::PostgreSQL);
    CDBOfferte db;
    ASSERT_TRUE(db.OpenSession(ds));
    checkSessionOperations(db, boxes);
    checkKeptStatements(db);
    // Statements run outside a session take the server's form too.
    EXPECT_EQ(qv::sqlFor(ds.database(), QStringLiteral("SELECT [Val A] FROM [VALORI STANDARD]")),
              QStringLiteral("SELECT \"val a\" FROM \"valori standard\""));
}

TEST_F(PostgresSession, PasswordFollowsTheServerClientsRulesAndIsNeverShown)
{
    ScopedEnv noEnv("PGPASSWORD", QByteArray());
    // A password in the data-link file, in the argument or in the settings is not used;
    // the password file's wrong one fails without showing any of them.
    writeFile(udl, (QStringLiteral("Driver=QPSQL;Host=%1;Port=%2;Database=postgres;User=qvtest;Password=%3\n")
                        .arg(server->socketFolder())
                        .arg(server->port())
                        .arg(QString::fromLatin1(kPassword)))
                       .toUtf8());
    qv::Settings::instance().setValue(QStringLiteral("DataLink"), QStringLiteral("ordini"), QString::fromLatin1(kPassword));
    {
        ScopedEnv file("PGPASSFILE", passwordFile("Wrong-Pass-99").toLocal8Bit());
        MessageBoxRecorder boxes;
        qv::test::LogCapture log;
        CDataSource ds;
        EXPECT_FALSE(OpenDataSource(udl, ds, QString(), QString::fromLatin1(kPassword)));
        EXPECT_EQ(boxes.texts(), QStringList{kFailedBox});
        EXPECT_TRUE(log.contains(kDumpFail));
        for (const QString &t : boxes.texts() + QStringList{log.text()}) {
            EXPECT_FALSE(t.contains(QStringLiteral("Wrong-Pass-99")));
            EXPECT_FALSE(t.contains(QString::fromLatin1(kPassword)));
        }
        // The password of this data link in the environment comes first.
        ScopedEnv own("QUARVELO_PASSWORD_ORDINI", kPassword);
        EXPECT_TRUE(OpenDataSource(udl, ds));
    }
    // libpq's own rules: the password file it is pointed to, or PGPASSWORD.
    {
        ScopedEnv file("PGPASSFILE", passwordFile(kPassword).toLocal8Bit());
        CDataSource ds;
        EXPECT_TRUE(OpenDataSource(udl, ds));
    }
    {
        ScopedEnv file("PGPASSFILE", dir.filePath(QStringLiteral("none")).toLocal8Bit());
        ScopedEnv env("PGPASSWORD", kPassword);
        CDataSource ds;
        EXPECT_TRUE(OpenDataSource(udl, ds));
    }
}

} // namespace
