// The main of every test program: a QApplication on the offscreen platform,
// settings in a scratch INI file, the documents and private working folders in
// a scratch folder and the build's sample installation as data root; every
// SQLite statement is looked at by the statement guard. Every test starts as
// it would in a process of its own: fresh settings, documents and working
// folders, the sample installation as data root, no language left open and
// no wait for a dialog left running by the test before it, so the tests of a
// program pass in one process in any order.

#include "core/Language.h"
#include "platform/Paths.h"
#include "platform/PrivateFolder.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "support/SqlGuard.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// The scratch folder goes when the process ends, after the settings store
// (a static) has written its last changes; removing it with main's locals
// would leave the settings file written after it behind in the temp folder.
std::string &scratchPath()
{
    static std::string path;
    return path;
}

void removeScratch()
{
    if (!scratchPath().empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratchPath(), ignored);
    }
}

class FreshStart : public ::testing::EmptyTestEventListener {
public:
    explicit FreshStart(const QTemporaryDir &scratch) : m_scratch(scratch) {}

    void OnTestStart(const ::testing::TestInfo &) override
    {
        const QString dir = m_scratch.filePath(QStringLiteral("test%1").arg(++m_count));
        QDir().mkpath(dir);
        qv::Settings::instance().useFile(dir + QStringLiteral("/settings.ini"));
        qputenv("QUARVELO_DOCUMENTS", (dir + QStringLiteral("/Documents")).toLocal8Bit());
        qputenv("QUARVELO_WORK", (dir + QStringLiteral("/work")).toLocal8Bit());
        qv::setDataRoot(qv::test::sampleDataRoot());
    }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        CloseLanguages();
        // Waits for a dialog that never came (see whenModal) end here.
        const auto waits = QCoreApplication::instance()->findChildren<QTimer *>(
            QStringLiteral("qv_test_whenModal"), Qt::FindDirectChildrenOnly);
        qDeleteAll(waits);
    }

private:
    const QTemporaryDir &m_scratch;
    int m_count = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Registered before anything builds the settings store, so it runs after
    // the store is destroyed (and before the path it reads).
    scratchPath().clear();
    std::atexit(removeScratch);
    ::testing::InitGoogleTest(&argc, argv);
    qv::test::installSqlGuard();
    // A page's work the page calls unchanged recalculates the unit all the
    // same, and stops the tests when anything shown would change.
    qv::setCheckUnchangedRecalcs(true);
    // Without a session's runtime folder Qt would make one under the shared
    // temporary folder as the application starts: the user's private
    // working folder holds it, as it does for the program.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = qv::privateWorkFolder(QStringLiteral("runtime"));
        if (!runtime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Molvera"));
    QApplication::setApplicationName(QStringLiteral("Quarvelo"));

    // The run's scratch folder is the user's own (the private working
    // folder), never the shared temporary folder.
    const QString privateRoot = qv::privateWorkFolder();
    QTemporaryDir scratch(privateRoot.isEmpty() ? QString() : privateRoot + QStringLiteral("/test-XXXXXX"));
    scratch.setAutoRemove(false);
    scratchPath() = QFile::encodeName(scratch.path()).toStdString();
    qv::Settings::instance().useFile(scratch.filePath(QStringLiteral("settings.ini")));
    qputenv("QUARVELO_DOCUMENTS", scratch.filePath(QStringLiteral("Documents")).toLocal8Bit());
    qputenv("QUARVELO_WORK", scratch.filePath(QStringLiteral("work")).toLocal8Bit());
    // The tests' own temporary folders (QTemporaryDir, QTemporaryFile, the
    // helper programs they start) go into the scratch folder too.
    // (A test database server run as another user keeps the system's; see
    // PgServer.)
    const QString temporary = scratch.filePath(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    qputenv("QV_SYSTEM_TMPDIR", QFile::encodeName(QDir::tempPath()));
    qputenv("TMPDIR", QFile::encodeName(temporary));

    qv::setDataRoot(qv::test::sampleDataRoot());
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart(scratch));
    return RUN_ALL_TESTS();
}
