/*
 * Gives every test its own copy of the sample offer database in a temporary directory, opened
 * under a connection name made for that test, so rows written by one test can't reach another or
 * the sample itself. The helpers share that one connection and pass their SQL through sqlFor
 * before running it. A derived fixture that overrides SetUp has to call this one first, because
 * the helpers need the open connection. TearDown drops the connection while the directory still
 * exists.
 */
#pragma once
// A scratch copy of the sample offer database, emptied of its rows, on its own
// connection; helpers to dump it and to make statements fail on purpose.

#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/OfferDb.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

class OfferDbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetOptionStore();
        ASSERT_TRUE(m_dir.isValid());
        const QString path = qv::test::copySampleDatabase(QStringLiteral("offerte"), m_dir.path());
        ASSERT_FALSE(path.isEmpty());
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        ASSERT_TRUE(m_db.open());
        exec(QStringLiteral("PRAGMA synchronous = OFF"));   // a scratch file: no need to wait for the disk
        exec(QStringLiteral("BEGIN"));
        // A single transaction spares one commit per table. VERSIONE keeps its rows because
        // tables() leaves it out.
        for (const QString &table : tables())
            exec(QStringLiteral("DELETE FROM [%1]").arg(table));
        exec(QStringLiteral("COMMIT"));
    }
    void TearDown() override
    {
        m_db.close();
        // Qt expects no handle to a connection to be alive when its name is removed, so the member
        // is replaced by an empty handle first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        ResetOptionStore();
    }

    QStringList tables() const
    {
        QStringList names;
        QSqlQuery q(m_db);
        q.exec(qv::sqlFor(q, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                            "AND name <> 'VERSIONE' ORDER BY name")));
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    // A failed ASSERT_TRUE returns from this helper only; the calling test runs on with the
    // failure recorded.
    void exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, sql))) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }

    // A failed statement and an empty result both give an invalid QVariant, which count() turns
    // into 0.
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(qv::sqlFor(q, sql)) || !q.next())
            return {};
        return q.value(0);
    }

    int count(const QString &table, const QString &where = {})
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]%2")
                          .arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
            .toInt();
    }

    // Every row of every table, each table's rows sorted.
    QStringList dump()
    {
        QStringList lines;
        for (const QString &table : tables()) {
            QSqlQuery q(m_db);
            q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM [%1]").arg(table)));
            QStringList rows;
            while (q.next()) {
                QStringList values;
                for (int i = 0; i < q.record().count(); ++i)
                    values << (q.isNull(i) ? QStringLiteral("NULL") : q.value(i).toString());
                rows << table + QStringLiteral(": ") + values.join(u'|');
            }
            // SELECT without ORDER BY promises no order, so sorting makes two dumps comparable.
            rows.sort();
            lines += rows;
        }
        return lines;
    }

    // Makes every statement of kind ("INSERT", "UPDATE", "DELETE") on table fail.
    void failOn(const QString &table, const QString &kind)
    {
        // The trigger name is fixed, so a second call on the same database fails until the first
        // trigger is dropped. ABORT undoes the failing statement but leaves an open transaction
        // open.
        exec(QStringLiteral("CREATE TRIGGER injected_failure BEFORE %1 ON [%2] BEGIN SELECT RAISE(ABORT, 'injected'); END")
                 .arg(kind, table));
    }

    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
};
