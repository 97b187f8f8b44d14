// The GEBHARDT selection service and its bridge meet at a socket in the
// user's private working folder, never in the shared temporary folder: the
// service, started by this process as the fan page starts it, answers the
// bridge, removes its socket when it is told to end (SIGTERM, as the program
// ends it), and is refused when what listens at its socket runs as another
// user; a working folder not the user's own is used by neither side.

#include "GebhardtSocket.h"
#include "platform/PrivateFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

namespace {

using Running = int (*)();

Running isRunning()
{
    static void *handle = dlopen(QV_BUILD_DIR "/data/libproselecta2_ws.so", RTLD_NOW);
    return handle ? reinterpret_cast<Running>(dlsym(handle, "IsWebserviceRunning")) : nullptr;
}

class GebhardtServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scratch.isValid());
        m_work = m_scratch.filePath(QStringLiteral("work"));
        qputenv("QUARVELO_WORK", m_work.toLocal8Bit());
        ASSERT_NE(isRunning(), nullptr) << dlerror();
    }
    void TearDown() override
    {
        if (m_service.state() != QProcess::NotRunning) {
            m_service.kill();
            m_service.waitForFinished(5000);
        }
    }
    QString socket() const { return qv::gebhardtServiceSocket(m_work, getpid()); }
    void startService()
    {
        m_service.setProgram(QStringLiteral(QV_BUILD_DIR "/data/RIVARODIV/ProSelecta2_webservice"));
        m_service.setWorkingDirectory(QStringLiteral(QV_BUILD_DIR "/data/RIVARODIV"));
        m_service.start();
        ASSERT_TRUE(m_service.waitForStarted(10000));
    }
    // Waits for the bridge to reach the service (a minute at most: only a fault takes that long).
    bool answers()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 60000 && m_service.state() == QProcess::Running) {
            if (isRunning()() == 1)
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    QTemporaryDir m_scratch{QStringLiteral(QV_BUILD_DIR "/gebhardt-test-XXXXXX")};
    QString m_work;
    QProcess m_service;
};

TEST_F(GebhardtServiceTest, TheSocketIsPrivateAndGoesWithTheService)
{
    ASSERT_NO_FATAL_FAILURE(startService());
    ASSERT_TRUE(answers()) << m_service.readAllStandardError().toStdString();
    const QFileInfo folder(m_work);
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(QFileInfo::exists(socket()));
    // The program ends the service with SIGTERM: it ends normally and its
    // socket goes.
    m_service.terminate();
    ASSERT_TRUE(m_service.waitForFinished(10000));
    EXPECT_EQ(m_service.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_service.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(socket()));
    EXPECT_EQ(QDir(m_work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
    EXPECT_EQ(isRunning()(), 0);
    // Started again (as the fan page starts it when it does not answer): the
    // bridge, whose connection to the first went with it, reaches the new one.
    ASSERT_NO_FATAL_FAILURE(startService());
    EXPECT_TRUE(answers()) << m_service.readAllStandardError().toStdString();
    EXPECT_EQ(isRunning()(), 1);
}

// Root can act as another user: a working folder that user owns is used by
// neither side, and a socket another user listens on is not talked to.
TEST_F(GebhardtServiceTest, AnotherUsersFolderOrListenerIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    const uid_t nobody = 65534;
    // The working folder made by another user beforehand.
    ASSERT_TRUE(QDir().mkpath(m_work));
    ASSERT_EQ(chown(QFile::encodeName(m_work).constData(), nobody, nobody), 0);
    EXPECT_EQ(qv::privateWorkFolder(), QString());
    ASSERT_NO_FATAL_FAILURE(startService());
    ASSERT_TRUE(m_service.waitForFinished(10000));
    EXPECT_EQ(m_service.exitCode(), 3);
    EXPECT_EQ(isRunning()(), 0);
    ASSERT_EQ(chown(QFile::encodeName(m_work).constData(), geteuid(), getegid()), 0);
    ASSERT_EQ(qv::privateWorkFolder(), m_work);

    // Another user's process listening at the service's name: it binds in a
    // folder of its own, and the socket is then moved to the name. It enters
    // that folder as root and binds by a name relative to it, so that a
    // build below a folder that user cannot enter (a 0700 temporary folder)
    // does not keep it from binding.
    const QString open = m_scratch.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(m_scratch.path()).constData(), 0755), 0);
    const QByteArray openFolder = QFile::encodeName(open);
    const QByteArray bound = QFile::encodeName(open + QStringLiteral("/impostor"));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char ok = 0;
        if (chdir(openFolder.constData()) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            strncpy(a.sun_path, "impostor", sizeof a.sun_path - 1);
            if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && listen(fd, 4) == 0) {
                ok = 1;
                [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
                for (;;) {
                    const int c = accept(fd, nullptr, nullptr);
                    if (c >= 0) {
                        // Answers as the service would: "OK".
                        const char answer[6] = {0, 0, 0, 2, 'O', 'K'};
                        n = write(c, answer, sizeof answer);
                        close(c);
                    }
                }
            }
        }
        [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
        _exit(1);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1) << "the other user's process could not listen in " << open.toStdString();
    ASSERT_EQ(rename(bound.constData(), QFile::encodeName(socket()).constData()), 0);
    EXPECT_EQ(isRunning()(), 0);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

} // namespace
