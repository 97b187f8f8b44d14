#pragma once
// A fixture of section kinds with a copy of the sample offer database: the
// unit saves into it as the main window saves (the offer number asked is
// answered with the proposed one) and reads back from it.

#include "KindsFixture.h"

#include "offer/OfferPersistence.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUuid>

#include <optional>

namespace kindstest {

template <class Base> class WithOfferStore : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        const QString path = qv::test::copySampleDatabase(QStringLiteral("offerte"), m_dir.path());
        ASSERT_FALSE(path.isEmpty());
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        ASSERT_TRUE(m_db.open());
        m_savedMachines = COffer::s_machinesConnection;
        COffer::s_machinesConnection = g_dsMacchine.connectionName();
        m_env.userName = QStringLiteral("User");
        m_env.internalUse = true;
        qv::OfferNumberDialog() = [](int proposed) { return std::optional<int>(proposed); };
    }
    void TearDown() override
    {
        qv::OfferNumberDialog() = nullptr;
        COffer::s_machinesConnection = m_savedMachines;
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        Base::TearDown();
    }
    bool save() { return qv::SaveNewOffer(*this->unit, m_stored, m_db, m_env, qv::SaveOptions()); }

    qv::StoredUnit m_stored;
    qv::UnitEnvironment m_env;
    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
    QString m_savedMachines;
};

} // namespace kindstest
