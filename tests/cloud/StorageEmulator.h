#pragma once
// The local storage emulator of the cloud tests: started on free loopback
// ports in a private temporary folder, with an account whose key is made for
// this run only, seeded with the sample company's cloud data and stopped by
// its process id. The emulator is installed by scripts/install-deps --tests
// (QV_EMULATOR_DIR, or ~/.cache/quarvelo/storage-emulator); a missing one
// fails the test.

#include "cloud/CloudSeed.h"
#include "cloud/StorageClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace qv::test {

inline QString emulatorScript()
{
    QString dir = qEnvironmentVariable("QV_EMULATOR_DIR");
    if (dir.isEmpty()) {
        QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
        if (cache.isEmpty())
            cache = QDir::homePath() + QStringLiteral("/.cache");
        dir = cache + QStringLiteral("/quarvelo/storage-emulator");
    }
    return dir + QStringLiteral("/node_modules/azurite/dist/src/azurite.js");
}

inline QString sampleSeedFile()
{
    return QStringLiteral(QV_SOURCE_DIR) + QStringLiteral("/data/sample/cloudseed.json");
}

// The emulator's libraries want this Node.js release or a later one.
constexpr int kNodeMinimum = 20;

// The major release of the node on the path, 0 without one.
inline int nodeMajorVersion()
{
    QProcess p;
    p.start(QStringLiteral("node"), {QStringLiteral("-p"), QStringLiteral("process.versions.node.split('.')[0]")});
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return 0;
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toInt();
}

class StorageEmulator {
public:
    // Starts the emulator and, with seed, loads the sample company's data.
    explicit StorageEmulator(bool seed = true)
    {
        const QString script = emulatorScript();
        if (const int major = nodeMajorVersion(); major < kNodeMinimum) {
            ADD_FAILURE() << "the storage emulator needs Node.js " << kNodeMinimum << " or later; found "
                          << (major > 0 ? std::to_string(major) : std::string("none"))
                          << " (see scripts/install-deps)";
            return;
        }
        if (!QFileInfo::exists(script)) {
            ADD_FAILURE() << "storage emulator missing: " << script.toStdString()
                          << " (run scripts/install-deps --tests)";
            return;
        }
        QByteArray key(48, Qt::Uninitialized);
        for (char &c : key)
            c = char(QRandomGenerator::system()->bounded(256));
        m_account.name = QStringLiteral("qvtest");
        m_account.key = key.toBase64();
        for (char &c : key)
            c = char(QRandomGenerator::system()->bounded(256));
        m_second.name = QStringLiteral("qvtest2");
        m_second.key = key.toBase64();
        start();
        if (seed && running()) {
            QString error;
            EXPECT_TRUE(qv::cloud::LoadCloudSeed(sampleSeedFile(), m_account, &error)) << error.toStdString();
        }
    }
    ~StorageEmulator() { stop(); }

    bool running() const { return m_process && m_process->state() == QProcess::Running; }
    const qv::cloud::StorageAccount &account() const { return m_account; }
    // A second account of the same emulator, empty (no table, no container).
    const qv::cloud::StorageAccount &second() const { return m_second; }

    // Stops the emulator (its data is gone) or starts it again, empty, on the same ports.
    void stop()
    {
        if (!m_process)
            return;
        m_process->kill();
        m_process->waitForFinished(5000);
        m_process.reset();
    }
    void start()
    {
        m_process = std::make_unique<QProcess>();
        m_process->setWorkingDirectory(m_dir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("AZURITE_ACCOUNTS"),
                   QStringLiteral("%1:%2;%3:%4")
                       .arg(m_account.name, QString::fromLatin1(m_account.key), m_second.name,
                            QString::fromLatin1(m_second.key)));
        m_process->setProcessEnvironment(env);
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        // The first start lets the emulator pick its own ports (0) and reads
        // them from its start-up lines: probing a port picked beforehand may
        // reach another test program's emulator, which answers 403 to our key.
        // A restart asks for the same ports again.
        m_process->start(QStringLiteral("node"),
                         {emulatorScript(), QStringLiteral("--inMemoryPersistence"), QStringLiteral("--disableTelemetry"),
                          QStringLiteral("--silent"), QStringLiteral("--extentMemoryLimit"), QStringLiteral("256"),
                          QStringLiteral("--blobHost"), QStringLiteral("127.0.0.1"), QStringLiteral("--blobPort"),
                          QString::number(m_blobPort), QStringLiteral("--queueHost"), QStringLiteral("127.0.0.1"),
                          QStringLiteral("--queuePort"), QString::number(m_queuePort), QStringLiteral("--tableHost"),
                          QStringLiteral("127.0.0.1"), QStringLiteral("--tablePort"), QString::number(m_tablePort)});
        if (!m_process->waitForStarted(10000)) {
            ADD_FAILURE() << "the storage emulator did not start";
            m_process.reset();
            return;
        }
        // Ready once this process says both services listen (bounded: 90 s,
        // for a loaded machine; a quiet one answers within a few seconds).
        QByteArray output;
        quint16 blob = 0, table = 0;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 90000 && m_process->state() == QProcess::Running) {
            m_process->waitForReadyRead(200);
            output += m_process->readAll();
            blob = listeningPort(output, "Blob");
            table = listeningPort(output, "Table");
            if (blob && table) {
                m_blobPort = blob;
                m_tablePort = table;
                m_queuePort = listeningPort(output, "Queue");
                m_account.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/qvtest").arg(m_tablePort);
                m_account.blobEndpoint = QStringLiteral("http://127.0.0.1:%1/qvtest").arg(m_blobPort);
                m_second.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/qvtest2").arg(m_tablePort);
                m_second.blobEndpoint = QStringLiteral("http://127.0.0.1:%1/qvtest2").arg(m_blobPort);
                return;
            }
        }
        ADD_FAILURE() << "the storage emulator does not answer: " << output.toStdString();
        stop();
    }

private:
    // The port of "Azurite <service> service is successfully listening at
    // http://127.0.0.1:<port>" in the output, 0 while not yet said.
    static quint16 listeningPort(const QByteArray &output, const char *service)
    {
        const QByteArray marker = QByteArray(service) + " service is successfully listening at ";
        const int at = output.indexOf(marker);
        if (at < 0)
            return 0;
        const int end = output.indexOf('\n', at);
        if (end < 0)
            return 0;
        const QByteArray address = output.mid(at + marker.size(), end - at - marker.size()).trimmed();
        return quint16(address.mid(address.lastIndexOf(':') + 1).toUInt());
    }

    QTemporaryDir m_dir;
    qv::cloud::StorageAccount m_account;
    qv::cloud::StorageAccount m_second;
    quint16 m_blobPort = 0, m_queuePort = 0, m_tablePort = 0;
    std::unique_ptr<QProcess> m_process;
};

} // namespace qv::test
