#pragma once
// A copy of the sample offer database for one test, under a connection of
// its own: opened on demand, closed by closeOffer (a test's TearDown).

#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUuid>

namespace kindstest {

class ScratchOffer {
protected:
    bool openOffer()
    {
        if (!m_dir.isValid())
            return false;
        const QString path = qv::test::copySampleDatabase(QStringLiteral("offerte"), m_dir.path());
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        return !path.isEmpty() && m_db.open();
    }
    void closeOffer()
    {
        if (m_name.isEmpty())
            return;
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        m_name.clear();
    }

    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
};

} // namespace kindstest
