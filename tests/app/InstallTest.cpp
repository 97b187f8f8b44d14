// The installed program: "cmake --install" of this build into a scratch
// prefix of the build folder, shared by a group of users, then the program
// started from there with nothing in its environment that points at its
// data: by the installing user, and by another user of the group.

#include "support/TestSupport.h"

#include "cloud/HttpWorker.h"
#include "platform/ui/PrintModule.h"
#include "solid3d/Solid3DModule.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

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

// The group that shares the test's installation: a group number of its own
// when the tests run as root (chgrp takes a number no user names), else the
// user's own group.
gid_t sharingGroup() { return geteuid() == 0 ? gid_t(64123) : getgid(); }

// An installation of the build into a new folder below base.
struct Installed {
    explicit Installed(const QString &base) : prefix(base + QStringLiteral("/install-XXXXXX")) {}
    QTemporaryDir prefix;
    QString log;
    int exitCode = -1;
    QString data() const { return prefix.filePath(QStringLiteral("share/quarvelo")); }
};

void install(Installed &i)
{
    if (!i.prefix.isValid())
        return;
    // Other users reach the prefix (QTemporaryDir makes it the owner's alone).
    QFile::setPermissions(i.prefix.path(), QFile::permissions(i.prefix.path()) | QFile::ReadGroup | QFile::ExeGroup
                                               | QFile::ReadOther | QFile::ExeOther);
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QV_INSTALL_GROUP"), QString::number(sharingGroup()));
    install.setProcessEnvironment(env);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(QV_CMAKE), {QStringLiteral("--install"), QStringLiteral(QV_BUILD_DIR),
                                             QStringLiteral("--prefix"), i.prefix.path()});
    if (install.waitForFinished(300000))
        i.exitCode = install.exitCode();
    i.log = QString::fromLocal8Bit(install.readAll());
}

// One installation in the build folder for the tests of this file, made on first use.
Installed &installed()
{
    static Installed once{QStringLiteral(QV_BUILD_DIR)};
    static const bool made = [] {
        install(once);
        return true;
    }();
    (void)made;
    return once;
}

// Starts the installation's program with a new home and nothing naming its data
// (through `wrapper` when given: another user); waits until the start-up has
// written the release into the settings (the installation read, its
// databases open). Returns the settings' release and installation folder.
struct ProgramRun {
    bool running = false;
    QString release, installation, output;
};
ProgramRun runInstalled(const Installed &inst, const QString &homeFolder, const QStringList &wrapper = {},
                        uid_t owner = uid_t(-1))
{
    // The user's runtime folder inside the new home, the user's alone.
    const QString runtime = homeFolder + QStringLiteral("/run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (owner != uid_t(-1)) {
        if (::chown(QFile::encodeName(homeFolder).constData(), owner, owner) != 0
            || ::chown(QFile::encodeName(runtime).constData(), owner, owner) != 0)
            return ProgramRun{};
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : env.keys())
        if (name.startsWith(QLatin1String("QUARVELO_")) || name.startsWith(QLatin1String("XDG_")))
            env.remove(name);
    env.insert(QStringLiteral("HOME"), homeFolder);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(homeFolder);
    program.setProcessChannelMode(QProcess::MergedChannels);
    const QString binary = inst.prefix.filePath(QStringLiteral("bin/quarvelo"));
    if (wrapper.isEmpty())
        program.start(binary, {});
    else
        program.start(wrapper.first(), wrapper.mid(1) << binary);
    ProgramRun run;
    if (!program.waitForStarted())
        return run;
    const QString settingsFile = homeFolder + QStringLiteral("/.config/Molvera/Quarvelo.conf");
    for (int i = 0; i < 600 && run.release.isEmpty() && program.state() == QProcess::Running; ++i) {
        QThread::msleep(100);
        QSettings settings(settingsFile, QSettings::IniFormat);
        run.release = settings.value(QStringLiteral("Settings/Version")).toString();
        run.installation = settings.value(QStringLiteral("Path/Installation")).toString();
    }
    run.running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();
    run.output = QString::fromLocal8Bit(program.readAll());
    return run;
}

TEST(Install, TheInstalledProgramRunsOnItsOwnInstallation)
{
    Installed &inst = installed();
    ASSERT_TRUE(inst.prefix.isValid());
    ASSERT_EQ(inst.exitCode, 0) << inst.log.toStdString();
    const QString data = inst.data();
    for (const char *file : {"bin/quarvelo", "share/quarvelo/brenvikmolvera.cfg", "share/quarvelo/quarvelo.key",
                             "share/quarvelo/archivi/macchine.db", "share/quarvelo/archivi/offerte.db",
                             "share/quarvelo/archivi/language.db", "share/quarvelo/archivi/Offzap.db",
                             "share/quarvelo/libCalcdllPROK.so", "share/quarvelo/libtessarin.so", "share/quarvelo/libCLIWraper.so",
                             "share/quarvelo/HOLMAK/PLATES.DAT", "share/quarvelo/rpt/FoglioStampa.json",
                             "share/quarvelo/bmp/toolbar/tb_new.svg", "share/quarvelo/help/quarvelo_it.html",
                             "share/quarvelo/help/quarvelo_en.html", "share/applications/quarvelo.desktop",
                             "share/icons/hicolor/scalable/apps/quarvelo.svg",
                             "share/metainfo/com.molvera.Quarvelo.metainfo.xml", "share/quarvelo/disegni/Esecutivo.dxf"})
        EXPECT_TRUE(QFileInfo(inst.prefix.filePath(QLatin1String(file))).isFile()) << file;
    EXPECT_FALSE(QFileInfo::exists(inst.prefix.filePath(QStringLiteral("share/quarvelo/schema"))));
    // The program's modules (solid models, network, printing), where the
    // installed program looks for them.
    const QString bin = inst.prefix.filePath(QStringLiteral("bin"));
    for (const QStringList &candidates : {qv::solid3d::ModuleCandidates(bin), qv::cloud::NetworkModuleCandidates(bin),
                                          qv::print::ModuleCandidates(bin)})
        EXPECT_TRUE(QFileInfo(candidates.last()).isFile()) << candidates.last().toStdString();
    EXPECT_TRUE(QFileInfo(inst.prefix.filePath(QStringLiteral("lib/quarvelo/libquarvelo-solid3d.so"))).isFile());
    EXPECT_TRUE(QFileInfo(inst.prefix.filePath(QStringLiteral("lib/quarvelo/libquarvelo-print.so"))).isFile());
    // The program is installed without its debug information, which lies
    // apart under lib/debug by the program's build id.
    {
        const auto sections = [](const QString &file) {
            QProcess readelf;
            readelf.start(QStringLiteral("readelf"), {QStringLiteral("-S"), QStringLiteral("-W"), file});
            readelf.waitForFinished(60000);
            return QString::fromLocal8Bit(readelf.readAllStandardOutput());
        };
        const QString program = inst.prefix.filePath(QStringLiteral("bin/quarvelo"));
        EXPECT_FALSE(sections(program).contains(QStringLiteral(".debug_info")));
        EXPECT_TRUE(sections(program).contains(QStringLiteral(".gnu_debuglink")));
        QStringList debugFiles;
        QDirIterator it(inst.prefix.filePath(QStringLiteral("lib/debug/.build-id")), {QStringLiteral("*.debug")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            debugFiles << it.next();
        ASSERT_EQ(debugFiles.size(), 1) << debugFiles.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(sections(debugFiles.first()).contains(QStringLiteral(".debug_info")));
        EXPECT_LT(QFileInfo(program).size(), QFileInfo(QStringLiteral(QV_BUILD_DIR "/quarvelo")).size() / 2);
    }
    // The drawings folder: the drawings the build wrote, the empty replacement
    // folder, and not the drawings' sources.
    EXPECT_TRUE(QFileInfo(inst.prefix.filePath(QStringLiteral("share/quarvelo/disegni/EXTRADWG"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(inst.prefix.filePath(QStringLiteral("share/quarvelo/disegni/cad"))));
    // The key file is read by its group, written by its owner alone, hidden
    // from others; the databases are read and written by the group, in a
    // folder whose new files keep the group.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(data + QStringLiteral("/quarvelo.key")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_gid, sharingGroup());
    for (const char *db : {"offerte.db", "template.db", "macchine.db"}) {
        ASSERT_EQ(::stat(QFile::encodeName(data + QStringLiteral("/archivi/") + QLatin1String(db)).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0660u) << db;
        EXPECT_EQ(st.st_gid, sharingGroup()) << db;
    }
    ASSERT_EQ(::stat(QFile::encodeName(data + QStringLiteral("/archivi")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 02770u);
    EXPECT_EQ(linksLeaving(inst.prefix.path()), QStringList());

    // The software centres' description validates (appstreamcli where
    // installed, else xmllint for a well-formed file) and names the release.
    const QString metainfo = inst.prefix.filePath(QStringLiteral("share/metainfo/com.molvera.Quarvelo.metainfo.xml"));
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    if (!QStandardPaths::findExecutable(QStringLiteral("appstreamcli")).isEmpty())
        check.start(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    else
        check.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), metainfo});
    ASSERT_TRUE(check.waitForFinished(60000)) << "neither appstreamcli nor xmllint ran (scripts/install-deps --tests)";
    EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
    QFile meta(metainfo);
    ASSERT_TRUE(meta.open(QIODevice::ReadOnly));
    EXPECT_TRUE(meta.readAll().contains("<release version=\"" QV_VERSION_STRING "\""));

    // Started by the installing user with a new home.
    QTemporaryDir home(QStringLiteral(QV_BUILD_DIR "/home-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    const ProgramRun run = runInstalled(inst, home.path());
    EXPECT_TRUE(run.running) << run.output.toStdString();
    EXPECT_EQ(run.release, QStringLiteral("Rel. " QV_VERSION_STRING));
    EXPECT_EQ(QDir(run.installation).canonicalPath(), QDir(data).canonicalPath());
}

// The first folder on the way to path (from "/") that a user, member of the
// group only, cannot enter, with its mode; empty when the user reaches path.
QString folderTheUserCannotEnter(const QString &path, uid_t user, gid_t group)
{
    const QStringList parts = QDir(path).absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at;
    for (int i = -1; i < parts.size(); ++i) {
        at = i < 0 ? QStringLiteral("/") : at + (at.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + parts.at(i);
        struct stat st {};
        if (::stat(QFile::encodeName(at).constData(), &st) != 0)
            return at + QStringLiteral(" (missing)");
        const bool enters = (st.st_mode & S_IXOTH) || ((st.st_mode & S_IXGRP) && st.st_gid == group)
                            || ((st.st_mode & S_IXUSR) && st.st_uid == user);
        if (!enters)
            return at + QStringLiteral(" (mode %1)").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    }
    return {};
}

// Another user, member of the installation's group only (the tests' root
// runs the program as "nobody" with that group): the program starts on the
// shared installation, reads its key and may write its databases.
TEST(Install, TheInstalledProgramRunsForAnotherUserOfItsGroup)
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (geteuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "running as another user needs root and setpriv (util-linux) on this machine";
    const uid_t nobody = 65534;
    // A build below a folder that user cannot enter (a 0700 temporary
    // folder) cannot be run by it: the installation and the user's home go
    // to the system's temporary folder then, as a test database server run
    // as another user does (see PgServer), and are removed at the end.
    QString base = QStringLiteral(QV_BUILD_DIR);
    std::unique_ptr<Installed> elsewhere;
    if (const QString closed = folderTheUserCannotEnter(base, nobody, sharingGroup()); !closed.isEmpty()) {
        base = qEnvironmentVariable("QV_SYSTEM_TMPDIR", QStringLiteral("/tmp"));
        if (const QString closedToo = folderTheUserCannotEnter(base, nobody, sharingGroup()); !closedToo.isEmpty())
            GTEST_SKIP() << "the build folder lies below " << closed.toStdString() << " and the system's temporary folder below "
                         << closedToo.toStdString() << ", which another user cannot enter";
        elsewhere = std::make_unique<Installed>(base);
        install(*elsewhere);
    }
    Installed &inst = elsewhere ? *elsewhere : installed();
    ASSERT_TRUE(inst.prefix.isValid()) << base.toStdString();
    ASSERT_EQ(inst.exitCode, 0) << inst.log.toStdString();
    QTemporaryDir home(base + QStringLiteral("/home-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    const QStringList asNobody{setpriv, QStringLiteral("--reuid=%1").arg(nobody), QStringLiteral("--regid=%1").arg(nobody),
                               QStringLiteral("--groups=%1").arg(sharingGroup())};
    // The databases and the key as that user sees them.
    QProcess access;
    access.setProcessChannelMode(QProcess::MergedChannels);
    const QString data = inst.data();
    access.start(asNobody.first(), asNobody.mid(1) << QStringLiteral("sh") << QStringLiteral("-c")
                                                   << QStringLiteral("test -r '%1/quarvelo.key' && test -w '%1/archivi/offerte.db' "
                                                                     "&& test -w '%1/archivi/template.db' && test -w '%1/archivi'")
                                                          .arg(data));
    ASSERT_TRUE(access.waitForFinished(30000));
    EXPECT_EQ(access.exitCode(), 0) << "the group's user cannot read the key or write the databases: "
                                    << access.readAll().toStdString();
    const ProgramRun run = runInstalled(inst, home.path(), asNobody, nobody);
    EXPECT_TRUE(run.running) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("Nessuna chiave"))) << run.output.toStdString();
    EXPECT_EQ(run.release, QStringLiteral("Rel. " QV_VERSION_STRING)) << run.output.toStdString();
    EXPECT_EQ(QDir(run.installation).canonicalPath(), QDir(data).canonicalPath());
}

} // namespace
