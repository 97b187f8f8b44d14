// Start-up of the program to its main window against a bare Qt main window,
// each a process of its own started in turn (the same program file in two
// modes, so that both load the same libraries): the program's start on a
// copy of the sample installation (databases, configuration, texts, the
// frame shown and painted) against a Qt application showing and painting a
// bare main window, both on the offscreen platform and each until its event
// loop has nothing left to do (the program's first-run check included):
// "ratio", at most 1.63. The copy of the installation is made once.

#include "BenchProgram.h"
#include "BenchRatio.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <cstring>

namespace {

const char *const kProgramMode = "--start-program";
const char *const kBareMode = "--start-bare";

// Runs the event loop until it is about to wait for more events: what the
// start posted or queued (paints, zero timers) is done.
void runUntilIdle()
{
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     &QEventLoop::quit);
    loop.exec();
}

// The child's part: one start, then the exit.
int startOnce(bool program, int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!program) {
        QMainWindow w;
        w.menuBar()->addMenu(QStringLiteral("Offerta"));
        w.setCentralWidget(new QLabel(QStringLiteral("Quarvelo")));
        w.statusBar()->showMessage(QStringLiteral("Pronto"));
        w.resize(1280, 800);
        w.show();
        w.grab();
        runUntilIdle();
        return 0;
    }
    const QString root = qEnvironmentVariable("QV_BENCH_INSTALLATION");
    qv::Settings::instance().useFile(root + QStringLiteral("/settings.ini"));
    qunsetenv("QUARVELO_DATA_ROOT");
    qv::setDataRoot(root);
    CCTAApp theApp;
    if (!theApp.InitInstance() || !theApp.mainFrame())
        return 2;
    CMainFrame *frame = theApp.mainFrame();
    frame->resize(1280, 800);
    frame->show();
    frame->grab();
    runUntilIdle();
    if (theApp.document())
        theApp.document()->SetModifiedFlag(false);
    theApp.ExitInstance();
    return 0;
}

void BM_StartUp(benchmark::State &state)
{
    QTemporaryDir dir(bench::folderTemplate());
    if (!dir.isValid() || !bench::copyTree(QStringLiteral(QV_DEFAULT_DATA_ROOT), dir.path())) {
        state.SkipWithError("no copy of the installation");
        return;
    }
    qv::Settings::instance().useFile(dir.filePath(QStringLiteral("settings.ini")));
    for (const char *key : {"SharedMDBPath", "SharedMDBPathMac", "TemplatePath"})
        qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key), QStringLiteral(".\\archivi\\"));
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GUIDA"), 0);
    qv::Settings::instance().sync();
    bool ok = true;
    const auto run = [&](const char *mode) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_BENCH_INSTALLATION"), dir.path());
        env.insert(QStringLiteral("QUARVELO_DOCUMENTS"), dir.filePath(QStringLiteral("documents")));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            ok = false;
    };
    for (auto _ : state)
        run(kProgramMode);
    if (!ok) {
        state.SkipWithError("the program did not start");
        return;
    }
    const std::vector<double> t =
        bench::timeInTurn({[&] { run(kProgramMode); }, [&] { run(kBareMode); }}, 5);
    state.counters["startup_ms"] = t[0] * 1e3;
    state.counters["bare_ms"] = t[1] * 1e3;
    state.counters["ratio"] = t[0] / t[1];
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && (std::strcmp(argv[1], kProgramMode) == 0 || std::strcmp(argv[1], kBareMode) == 0))
        return startOnce(std::strcmp(argv[1], kProgramMode) == 0, argc, argv);
    return bench::runBenchmarks(argc, argv);
}
