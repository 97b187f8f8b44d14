// The main of every test program: a QApplication on the offscreen platform,
// settings in a scratch INI file, the documents folder in a scratch folder and
// the build's sample installation as data root; every SQLite statement is
// looked at by the statement guard.

#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/SqlGuard.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    qv::test::installSqlGuard();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Molvera"));
    QApplication::setApplicationName(QStringLiteral("Quarvelo"));

    QTemporaryDir scratch;
    qv::Settings::instance().useFile(scratch.filePath(QStringLiteral("settings.ini")));
    qputenv("QUARVELO_DOCUMENTS", scratch.filePath(QStringLiteral("Documents")).toLocal8Bit());
    qv::setDataRoot(qv::test::sampleDataRoot());
    return RUN_ALL_TESTS();
}
