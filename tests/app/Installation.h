#pragma once
// A scratch installation for start-up tests: the sample configuration, its
// key file and copies of the sample databases in a temporary folder, made the data root
// while the object lives. Databases can be changed with plain SQL.

#include "core/Options.h"
#include "core/SqlDialect.h"
#include "platform/Paths.h"
#include "platform/PrivateFolder.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

namespace qv::test {

inline const QStringList &sampleDatabases()
{
    static const QStringList names{QStringLiteral("commoninfo"), QStringLiteral("macchine"), QStringLiteral("prezzi"),
                                   QStringLiteral("offerte"),    QStringLiteral("template"), QStringLiteral("language"),
                                   QStringLiteral("langExtra"),  QStringLiteral("glossario"), QStringLiteral("Offzap")};
    return names;
}

class Installation {
public:
    Installation()
    {
        QDir().mkpath(archivi());
        QFile::copy(sampleDataRoot() + QStringLiteral("/brenvikmolvera.cfg"), m_dir.filePath(QStringLiteral("brenvikmolvera.cfg")));
        QFile::copy(sampleDataRoot() + QStringLiteral("/quarvelo.key"), m_dir.filePath(QStringLiteral("quarvelo.key")));
        for (const QString &db : sampleDatabases())
            if (QFile::exists(sampleDatabase(db)))
                copySampleDatabase(db, archivi());
        // The sample templates' pictures beside the template database.
        const QDir pictures(sampleDataRoot() + QStringLiteral("/archivi/Template"));
        if (pictures.exists() && QDir().mkpath(archivi() + QStringLiteral("/Template")))
            for (const QString &name : pictures.entryList({QStringLiteral("Template*.emf")}, QDir::Files))
                QFile::copy(pictures.filePath(name), archivi() + QStringLiteral("/Template/") + name);
        // The coil makers' library, whose release the start-up checks.
        QFile::link(sampleDataRoot() + QStringLiteral("/libCLIWraper.so"), m_dir.filePath(QStringLiteral("libCLIWraper.so")));
        // The libraries and the program of the coil makers that have their
        // own (the calculation library is loaded at start-up).
        for (const char *file : {"libREcalc.so", "libPB3STC.so", "libcalculoaguacaliente.so", "libcalculoaguafria.so",
                                 "KFLCOIL"})
            QFile::link(sampleDataRoot() + QLatin1Char('/') + QLatin1String(file), m_dir.filePath(QLatin1String(file)));
        setDataRoot(m_dir.path());
        for (const char *key : {"SharedMDBPath", "SharedMDBPathMac", "TemplatePath"})
            WriteProfileString(QStringLiteral("Path"), QLatin1String(key), QStringLiteral(".\\archivi\\"));
        // A user who has turned the start dialog off: the program started here
        // opens no modal dialog of its own (tests that want it set GUIDA).
        WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GUIDA"), 0);
    }
    ~Installation() { setDataRoot(sampleDataRoot()); }

    QString root() const { return m_dir.path(); }
    // The folder stays when the installation ends (to look at what a test wrote).
    void keep() { m_dir.setAutoRemove(false); }
    QString archivi() const { return m_dir.path() + QStringLiteral("/archivi"); }
    QString database(const QString &name) const { return archivi() + QLatin1Char('/') + name + QStringLiteral(".db"); }

    // Runs statements on one of the copies; fails the test on an error.
    void exec(const QString &db, const QStringList &statements) const
    {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            c.setDatabaseName(database(db));
            ASSERT_TRUE(c.open());
            QSqlQuery q(c);
            for (const QString &s : statements)
                EXPECT_TRUE(q.exec(qv::sqlFor(q, s))) << s.toStdString() << ": " << q.lastError().text().toStdString();
            c.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    QVariant scalar(const QString &db, const QString &sql) const
    {
        const QString name = QUuid::createUuid().toString();
        QVariant v;
        {
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            c.setDatabaseName(database(db));
            if (c.open()) {
                QSqlQuery q(c);
                if (q.exec(qv::sqlFor(q, sql)) && q.next())
                    v = q.value(0);
                c.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        return v;
    }

private:
    // In the test's private working folder (QUARVELO_WORK), not the shared
    // temporary folder.
    static QString folderTemplate()
    {
        const QString root = qv::privateWorkFolder();
        return root.isEmpty() ? QString() : root + QStringLiteral("/installation-XXXXXX");
    }
    QTemporaryDir m_dir{folderTemplate()};
};

// Calls f with the first modal dialog of type T once it is shown (polls the
// event loop of the dialog's exec). A wait whose dialog never came ends with
// its test (the test programs' main drops every such timer), so it cannot
// answer a dialog of the next test.
template <class T>
void whenModal(std::function<void(T *)> f)
{
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setObjectName(QStringLiteral("qv_test_whenModal"));
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            f(d);
        }
    });
    timer->start();
}

} // namespace qv::test
