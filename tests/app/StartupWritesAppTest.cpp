// A start writes its settings file only when a setting changed: the second
// start of an installation finds every value it writes (the release, the
// folders, the defaults, the databases' check stamps) already stored and
// leaves the file as it was, so no start waits for the disk.

#include "ProgramFixture.h"
#include "support/TestSupport.h"

#include "app/MainFrame.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QFile>
#include <sys/stat.h>

namespace {

ino_t inodeOf(const QString &file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : ino_t(0);
}

class StartupWritesAppTest : public qv::test::RunningProgramTest {};

TEST_F(StartupWritesAppTest, TheSecondStartOfAnInstallationLeavesTheSettingsFileAsItWas)
{
    // The installation kept across the two starts, as a user's is.
    std::unique_ptr<qv::test::Installation> kept;
    start();
    frame->show();
    QApplication::processEvents();
    kept = std::move(m_inst);
    m_app->ExitInstance();
    m_app.reset();
    const QString file = qv::Settings::instance().fileName();
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray text = before.readAll();
    const ino_t inode = inodeOf(file);
    ASSERT_NE(inode, ino_t(0));

    m_app = std::make_unique<CCTAApp>();
    ASSERT_TRUE(m_app->InitInstance());
    frame = m_app->mainFrame();
    frame->show();
    QApplication::processEvents();
    m_app->ExitInstance();
    m_app.reset();
    EXPECT_EQ(inodeOf(file), inode);
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), text);
}

} // namespace
