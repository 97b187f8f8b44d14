// The solid-model generator is a module the program opens when a model is
// first built: the program file does not load the modelling kernel at
// start, a program without the module says which file it misses and builds
// nothing, and the program exports every name the module takes from it.
// This test program does not link the module and has none beside it
// (QV_BUILD_DIR/tests), as an installation that lost its module.

#include "support/TestSupport.h"
#include "app/GymnasiumFixture.h"

#include "cloud/CloudManager.h"
#include "cloud/CloudSeed.h"
#include "cloud/HttpWorker.h"
#include "platform/OnDemandForward.h"
#include "platform/ui/PrintModule.h"
#include "solid3d/Solid3DModule.h"
#include "solid3d/ui/Dlg3DIntegration.h"
#include "app/AboutDlg.h"
#include "core/Options.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>

namespace {

QString run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env = {})
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("<did not finish>");
    return QString::fromLocal8Bit(p.readAll()) + QStringLiteral("<exit %1>").arg(p.exitCode());
}

class Solid3DModuleAppTest : public qv::test::GymnasiumTest {};

TEST_F(Solid3DModuleAppTest, AProgramWithoutTheModuleNamesTheFileAndBuildsNothing)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    ASSERT_EQ(unit().m_moduli.size(), 2);
    const QString models = QDir(m_inst->root()).filePath(QStringLiteral("MODELLI3D"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("Modelli3DPath"), models);
    command(32860);
    ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
    m_boxes.clear();
    const QString before = frame->statusBar()->currentMessage();
    // "Crea Modello 3D", every box ticked, the complete unit; pressed twice:
    // the module is looked for again and still said to be missing.
    qv::test::whenModal<CDlg3DIntegration>([](CDlg3DIntegration *d) {
        for (int id : {10225, 10226, 10227, 10228, 10229, 10230, 10231, 10232, 10233})
            d->controlAs<QCheckBox>(id)->setChecked(true);
        d->controlAs<QComboBox>(10222)->setCurrentIndex(0);
        QTest::mouseClick(d->controlAs<QPushButton>(1), Qt::LeftButton);
        QTest::mouseClick(d->controlAs<QPushButton>(1), Qt::LeftButton);
        d->reject();
    });
    command(3496001);
    // Looked for beside the program, then in the installation's library
    // folder of a program in <prefix>/bin.
    const QString missing = QStringLiteral("Il modulo dei modelli solidi " QV_BUILD_DIR "/tests/libquarvelo-solid3d.so, "
                                           QV_BUILD_DIR "/lib/quarvelo/libquarvelo-solid3d.so non si apre: il file non c'è");
    EXPECT_EQ(m_boxes.texts(), QStringList({missing, missing}));
    EXPECT_FALSE(QFileInfo::exists(models + QStringLiteral("/Centrale1.step")));
    EXPECT_EQ(frame->statusBar()->currentMessage(), before);
}

// The program file needs none of the kernel's libraries; the module needs
// them, and binds every name it takes from the program when both are loaded
// with every name bound at once (the system's loader says "symbol lookup
// error" and stops otherwise).
TEST(Solid3DModule, TheProgramLoadsNoKernelLibraryAndExportsWhatItsModuleTakes)
{
    const QString module = QStringLiteral(QV_BUILD_DIR "/libquarvelo-solid3d.so");
    ASSERT_EQ(qv::solid3d::ModuleCandidates(QFileInfo(QStringLiteral(QV_PROGRAM)).path()).first(), module);
    const QString needed = run(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(QV_PROGRAM)});
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core"))) << needed.toStdString();
    EXPECT_FALSE(needed.contains(QStringLiteral("libTK"))) << needed.toStdString();
    const QString moduleNeeds = run(QStringLiteral("readelf"), {QStringLiteral("-d"), module});
    for (const char *kernel : {"libTKernel", "libTKXDESTEP", "libTKXCAF"})
        EXPECT_TRUE(moduleNeeds.contains(QLatin1String(kernel))) << kernel;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), module);
    env.insert(QStringLiteral("LD_BIND_NOW"), QStringLiteral("1"));
    EXPECT_EQ(run(QStringLiteral(QV_PROGRAM), {QStringLiteral("--version")}, env),
              QStringLiteral("Quarvelo " QV_VERSION_STRING "\n<exit 0>"));
}

// The workbook writer and the archive library are opened by the commands
// that need them: the program file links neither, nor what only they bring
// (the cryptography library), and starts with every name bound; both open by
// the names the system's loader knows them by. The exports and transfer
// files that use them are read back by their own tests.
TEST(OnDemandLibraries, TheProgramLinksNeitherTheWorkbookNorTheArchiveLibrary)
{
    const QString needed = run(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(QV_PROGRAM)});
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core"))) << needed.toStdString();
    const QString loaded = run(QStringLiteral("ldd"), {QStringLiteral(QV_PROGRAM)});
    ASSERT_TRUE(loaded.contains(QStringLiteral("libQt6Core"))) << loaded.toStdString();
    for (const char *library : {"libxlsxwriter", "libzip", "libminizip", "libcrypto"}) {
        EXPECT_FALSE(needed.contains(QLatin1String(library))) << library;
        EXPECT_FALSE(loaded.contains(QLatin1String(library))) << library;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_BIND_NOW"), QStringLiteral("1"));
    EXPECT_EQ(run(QStringLiteral(QV_PROGRAM), {QStringLiteral("--version")}, env),
              QStringLiteral("Quarvelo " QV_VERSION_STRING "\n<exit 0>"));
    EXPECT_NE(qv::WorkbookLibrary().Function("workbook_new_opt"), nullptr);
    EXPECT_NE(qv::ZipLibrary().Function("zip_open"), nullptr);
}

// A library a command cannot open is named to the user, with the loader's
// reason, each time a command needs it (it may have been put in place since).
TEST_F(Solid3DModuleAppTest, ALibraryACommandCannotOpenIsNamedEachTime)
{
    ASSERT_NO_FATAL_FAILURE(start());
    qv::OnDemandLibrary missing(QStringLiteral("libquarvelo-missing.so.1"));
    m_boxes.clear();
    using Function = int (*)();
    EXPECT_EQ(qv::ondemand::Find<Function>(missing, "qv_nothing"), nullptr);
    EXPECT_EQ(qv::ondemand::Find<Function>(missing, "qv_nothing"), nullptr);
    const QString text = QStringLiteral("La libreria libquarvelo-missing.so.1, che serve a questo comando, non si apre: "
                                        "libquarvelo-missing.so.1: cannot open shared object file: No such file or directory");
    EXPECT_EQ(m_boxes.texts(), QStringList({text, text}));
}

// The cloud exchange's requests run in the network module: the program file
// needs neither Qt Network nor what only it brings (Kerberos, the proxy
// library), the module needs it and takes nothing from the program, which
// starts with every name bound with the module loaded beside it. The
// exchange itself is driven with the module by the cloud tests (test_cloud,
// the program on the storage emulator).
TEST(NetworkModule, TheProgramLoadsNoNetworkLibraryAndItsModuleDoes)
{
    const QString module = QStringLiteral(QV_BUILD_DIR "/libquarvelo-network.so");
    ASSERT_EQ(qv::cloud::NetworkModuleCandidates(QFileInfo(QStringLiteral(QV_PROGRAM)).path()).first(), module);
    const QString needed = run(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(QV_PROGRAM)});
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core"))) << needed.toStdString();
    const QString loaded = run(QStringLiteral("ldd"), {QStringLiteral(QV_PROGRAM)});
    ASSERT_TRUE(loaded.contains(QStringLiteral("libQt6Widgets"))) << loaded.toStdString();
    for (const char *library : {"libQt6Network", "libgssapi_krb5", "libkrb5", "libproxy"}) {
        EXPECT_FALSE(needed.contains(QLatin1String(library))) << library;
        EXPECT_FALSE(loaded.contains(QLatin1String(library))) << library;
    }
    EXPECT_TRUE(run(QStringLiteral("readelf"), {QStringLiteral("-d"), module}).contains(QStringLiteral("libQt6Network")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), module);
    env.insert(QStringLiteral("LD_BIND_NOW"), QStringLiteral("1"));
    EXPECT_EQ(run(QStringLiteral(QV_PROGRAM), {QStringLiteral("--version")}, env),
              QStringLiteral("Quarvelo " QV_VERSION_STRING "\n<exit 0>"));
}

// The printers, the print dialog and the previews are the print module's:
// the program file needs no Qt Print Support (a start loads none of it; the
// start without the module is test_app_start's), the module needs it and
// takes nothing from the program, which starts with every name bound with
// the module loaded beside it. The print commands run with the module in the
// printing tests of this program, which links it.
TEST(PrintModule, TheProgramLoadsNoPrintSupportAndItsModuleDoes)
{
    const QString module = QStringLiteral(QV_BUILD_DIR "/libquarvelo-print.so");
    ASSERT_EQ(qv::print::ModuleCandidates(QFileInfo(QStringLiteral(QV_PROGRAM)).path()).first(), module);
    const QString needed = run(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(QV_PROGRAM)});
    ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Widgets"))) << needed.toStdString();
    EXPECT_FALSE(needed.contains(QStringLiteral("libQt6PrintSupport"))) << needed.toStdString();
    const QString loaded = run(QStringLiteral("ldd"), {QStringLiteral(QV_PROGRAM)});
    ASSERT_TRUE(loaded.contains(QStringLiteral("libQt6Widgets"))) << loaded.toStdString();
    EXPECT_FALSE(loaded.contains(QStringLiteral("libQt6PrintSupport"))) << loaded.toStdString();
    EXPECT_TRUE(run(QStringLiteral("readelf"), {QStringLiteral("-d"), module}).contains(QStringLiteral("libQt6PrintSupport")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), module);
    env.insert(QStringLiteral("LD_BIND_NOW"), QStringLiteral("1"));
    EXPECT_EQ(run(QStringLiteral(QV_PROGRAM), {QStringLiteral("--version")}, env),
              QStringLiteral("Quarvelo " QV_VERSION_STRING "\n<exit 0>"));
}

// A program whose network module is missing starts as on a storage it cannot
// reach, and says which file it misses when it first looks at the storage.
TEST_F(Solid3DModuleAppTest, AStartOnTheCloudWithoutTheNetworkModuleNamesTheFile)
{
    const int noCloud = qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("NOCLOUD"), 1);
    const struct CloudSettingBack {
        int value;
        ~CloudSettingBack() { qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("NOCLOUD"), value); }
    } back{noCloud};
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("NOCLOUD"), 0);
    ASSERT_NO_FATAL_FAILURE(start([](qv::test::Installation &inst) {
        qv::cloud::StorageAccount account;
        account.name = QStringLiteral("devstoreaccount1");
        account.key = QByteArrayLiteral("a2V5IG9mIHRoZSB0ZXN0");
        account.tableEndpoint = QStringLiteral("http://127.0.0.1:9/devstoreaccount1");
        account.blobEndpoint = QStringLiteral("http://127.0.0.1:9/devstoreaccount1");
        QString error;
        ASSERT_TRUE(qv::cloud::WriteCloudConfiguration(inst.root(), account, &error)) << error.toStdString();
    }));
    const QString missing = QStringLiteral("Il modulo di rete " QV_BUILD_DIR "/tests/libquarvelo-network.so, "
                                           QV_BUILD_DIR "/lib/quarvelo/libquarvelo-network.so non si apre: il file non c'è");
    EXPECT_EQ(m_boxes.texts(), QStringList({missing}));
    EXPECT_FALSE(CCloudManager::instance().IsAvailable());
    QString about;
    qv::test::whenModal<CAboutDlg>([&](CAboutDlg *d) {
        about = d->cloudState()->text();
        d->accept();
    });
    command(57664);
    EXPECT_EQ(about, QStringLiteral("Archivio remoto non disponibile"));
}

} // namespace
