// The installed program: "cmake --install" of this build into a scratch
// prefix, then the program started from there with nothing in its
// environment that points at its data.

#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The symbolic links under a folder that lead out of it: a build or an installation stands on its own and can be moved (a
// library's links to its own release beside it are moved with it).
QStringList linksLeaving(const QString &folder)
{
    const QString root = QDir(folder).canonicalPath() + QLatin1Char('/');
    QStringList links;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo link = it.fileInfo();
        if (!link.isSymLink())
            continue;
        const QString target = QFile::symLinkTarget(link.filePath());
        if (target.isEmpty() || !QFileInfo(target).canonicalFilePath().startsWith(root))
            links << it.filePath() + QStringLiteral(" -> ") + target;
    }
    return links;
}

TEST(Install, TheBuildsInstallationHasNoLinksLeavingIt)
{
    EXPECT_EQ(linksLeaving(qv::test::sampleDataRoot()), QStringList());
}

TEST(Install, TheInstalledProgramRunsOnItsOwnInstallation)
{
    QTemporaryDir prefix;
    QTemporaryDir home;
    ASSERT_TRUE(prefix.isValid() && home.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(QV_CMAKE), {QStringLiteral("--install"), QStringLiteral(QV_BUILD_DIR),
                                             QStringLiteral("--prefix"), prefix.path()});
    ASSERT_TRUE(install.waitForFinished(300000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QString data = prefix.filePath(QStringLiteral("share/quarvelo"));
    for (const char *file : {"bin/quarvelo", "share/quarvelo/brenvikmolvera.cfg", "share/quarvelo/quarvelo.key",
                             "share/quarvelo/archivi/macchine.db", "share/quarvelo/archivi/offerte.db",
                             "share/quarvelo/archivi/language.db", "share/quarvelo/archivi/Offzap.db",
                             "share/quarvelo/libCalcdllPROK.so", "share/quarvelo/libtessarin.so", "share/quarvelo/libCLIWraper.so",
                             "share/quarvelo/HOLMAK/PLATES.DAT", "share/quarvelo/rpt/FoglioStampa.json",
                             "share/quarvelo/bmp/toolbar/tb_new.svg", "share/quarvelo/help/quarvelo_it.html",
                             "share/quarvelo/help/quarvelo_en.html", "share/applications/quarvelo.desktop",
                             "share/icons/hicolor/scalable/apps/quarvelo.svg", "share/quarvelo/disegni/Esecutivo.dxf"})
        EXPECT_TRUE(QFileInfo(prefix.filePath(QLatin1String(file))).isFile()) << file;
    EXPECT_FALSE(QFileInfo::exists(prefix.filePath(QStringLiteral("share/quarvelo/schema"))));
    // The drawings folder: the drawings the build wrote, the empty replacement
    // folder, and not the drawings' sources.
    EXPECT_TRUE(QFileInfo(prefix.filePath(QStringLiteral("share/quarvelo/disegni/EXTRADWG"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(prefix.filePath(QStringLiteral("share/quarvelo/disegni/cad"))));
    // The key file is its owner's alone.
    const QFile::Permissions key = QFile::permissions(data + QStringLiteral("/quarvelo.key"));
    EXPECT_TRUE(key.testFlag(QFile::ReadOwner));
    EXPECT_FALSE(key & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    EXPECT_EQ(linksLeaving(prefix.path()), QStringList());

    // Started with a new user's home and nothing naming its data.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : env.keys())
        if (name.startsWith(QLatin1String("QUARVELO_")) || name.startsWith(QLatin1String("XDG_")))
            env.remove(name);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(home.path());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(prefix.filePath(QStringLiteral("bin/quarvelo")), {});
    ASSERT_TRUE(program.waitForStarted());
    // The start-up writes the release into the settings once the installation
    // is read and its databases are open; the window then waits for the user.
    const QString settingsFile = home.filePath(QStringLiteral(".config/Molvera/Quarvelo.conf"));
    QString installation;
    QString release;
    for (int i = 0; i < 600 && release.isEmpty() && program.state() == QProcess::Running; ++i) {
        QThread::msleep(100);
        QSettings settings(settingsFile, QSettings::IniFormat);
        release = settings.value(QStringLiteral("Settings/Version")).toString();
        installation = settings.value(QStringLiteral("Path/Installation")).toString();
    }
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    EXPECT_TRUE(running) << program.readAll().toStdString();
    EXPECT_EQ(release, QStringLiteral("Rel. " QV_VERSION_STRING));
    EXPECT_EQ(QDir(installation).canonicalPath(), QDir(data).canonicalPath());
}

} // namespace
