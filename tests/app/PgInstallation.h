#pragma once
// The databases of a scratch installation served by the private PostgreSQL
// server of the tests: each SQLite database copied into a server database of
// its own (names in lower case, as the program's SQL spells them for the
// server), and a data-link file naming it in the archive folder in place of
// the file.

#include "Installation.h"
#include "core/PgServer.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace qv::test {

inline QString pgType(const QString &declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return QStringLiteral("BIGINT");
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("CLOB")))
        return QStringLiteral("TEXT");
    if (t.contains(QLatin1String("BLOB")) || t.contains(QLatin1String("BINARY")))
        return QStringLiteral("BYTEA");
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return QStringLiteral("TEXT");
    if (t.contains(QLatin1String("BOOL")) || t.contains(QLatin1String("BIT")))
        return QStringLiteral("BIGINT");
    return QStringLiteral("DOUBLE PRECISION");
}

inline QString pgName(const QString &name)
{
    return QLatin1Char('"') + name.toLower().replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Copies one SQLite database into the server database `target` (created here).
inline bool copyToServer(const QString &sqliteFile, const PgServer &server, const QString &target, QString &error)
{
    const QString admin = QStringLiteral("pg_admin_") + target;
    const QString src = QStringLiteral("pg_src_") + target;
    const QString dst = QStringLiteral("pg_dst_") + target;
    auto connect = [&](const QString &name, const QString &db) {
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        c.setHostName(server.socketFolder());
        c.setPort(server.port());
        c.setDatabaseName(db);
        c.setUserName(QStringLiteral("qvtest"));
        return c;
    };
    bool ok = true;
    {
        QSqlDatabase a = connect(admin, QStringLiteral("postgres"));
        if (!a.open()) {
            error = a.lastError().text();
            ok = false;
        } else {
            QSqlQuery q(a);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS ") + pgName(target));
            if (!q.exec(QStringLiteral("CREATE DATABASE ") + pgName(target))) {
                error = q.lastError().text();
                ok = false;
            }
            a.close();
        }
    }
    QSqlDatabase::removeDatabase(admin);
    if (!ok)
        return false;
    {
        QSqlDatabase s = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), src);
        s.setDatabaseName(sqliteFile);
        QSqlDatabase d = connect(dst, target);
        if (!s.open() || !d.open()) {
            error = s.lastError().text() + d.lastError().text();
            ok = false;
        }
        QSqlQuery tables(s);
        ok = ok && tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
        QStringList names;
        while (ok && tables.next())
            names << tables.value(0).toString();
        tables.finish();
        ok = ok && d.transaction();
        for (const QString &table : std::as_const(names)) {
            if (!ok)
                break;
            QSqlQuery info(s);
            info.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
            QStringList columns, defs;
            while (info.next()) {
                columns << info.value(1).toString();
                defs << pgName(info.value(1).toString()) + QLatin1Char(' ') + pgType(info.value(2).toString());
            }
            QSqlQuery w(d);
            if (!w.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(pgName(table), defs.join(QStringLiteral(", "))))) {
                error = table + QStringLiteral(": ") + w.lastError().text();
                ok = false;
                break;
            }
            QStringList marks;
            for (qsizetype k = 0; k < columns.size(); ++k)
                marks << QStringLiteral("?");
            QStringList quoted;
            for (const QString &c : std::as_const(columns))
                quoted << pgName(c);
            QSqlQuery rows(s);
            rows.setForwardOnly(true);
            rows.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
            QSqlQuery ins(d);
            ins.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(pgName(table), quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
            while (rows.next()) {
                for (int k = 0; k < int(columns.size()); ++k)
                    ins.addBindValue(rows.value(k));
                if (!ins.exec()) {
                    error = table + QStringLiteral(": ") + ins.lastError().text();
                    ok = false;
                    break;
                }
            }
        }
        if (ok)
            ok = d.commit();
        else
            d.rollback();
        s.close();
        d.close();
    }
    QSqlDatabase::removeDatabase(src);
    QSqlDatabase::removeDatabase(dst);
    return ok;
}

// Serves the six start-up databases of an installation from the server: each
// copied into a server database "<prefix>_<name>", its data-link file written
// and the file itself removed.
inline bool serveFromServer(const Installation &inst, const PgServer &server, const QString &prefix, QString &error)
{
    for (const char *n : {"commoninfo", "macchine", "offerte", "template", "prezzi", "language"}) {
        const QString name = QLatin1String(n);
        const QString target = prefix + QLatin1Char('_') + name.toLower();
        if (!copyToServer(inst.database(name), server, target, error))
            return false;
        QFile link(inst.archivi() + QLatin1Char('/') + name + QStringLiteral(".udl"));
        if (!link.open(QIODevice::WriteOnly))
            return false;
        link.write(QStringLiteral("Driver=QPSQL\nHost=%1\nPort=%2\nDatabase=%3\nUser=qvtest\n")
                       .arg(server.socketFolder())
                       .arg(server.port())
                       .arg(target)
                       .toUtf8());
        link.close();
        QFile::remove(inst.database(name));
    }
    return true;
}

} // namespace qv::test
