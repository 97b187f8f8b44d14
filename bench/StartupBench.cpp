// Start-up of the program to its main window against a bare Qt main window,
// each a process of its own started in turn (the same program file in two
// modes, so that both load the same libraries): the program's start on a
// copy of the sample installation (databases, configuration, texts, the
// frame shown and painted) against a Qt application showing and painting a
// bare main window, both on the offscreen platform and each until its event
// loop has nothing left to do (the program's first-run check included):
// "ratio", from the start of the process to that moment (the child writes
// the moment on its output), at most 1.63; "ratio_with_exit" the whole
// processes, their exit included. The copy of the installation is made once.
// "x_bare_program": the program's start against a separate bare Qt program
// (its own small file, linked with Qt alone: six menus, a tool bar of twelve
// buttons, a status bar), timed the same way: at most 1.63.

#include "BenchProgram.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <chrono>
#include <cstdio>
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

// Writes the moment the start is done on the output: "idle <steady clock
// count>" (the clock is the system's monotonic one, the same in every process).
void reportIdle()
{
    std::printf("idle %lld\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::fflush(stdout);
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
        reportIdle();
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
    reportIdle();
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
    // The children's runtime folder, which Qt would otherwise make in the
    // shared temporary folder (the program's own start puts it in its
    // private working folder; the children do not start there).
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    if (!QDir().mkpath(runtime)
        || !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        state.SkipWithError("no runtime folder");
        return;
    }
    bool ok = true;
    using clock = std::chrono::steady_clock;
    // One start in the given mode: seconds to the child's idle moment and to
    // its end.
    struct Times {
        double toIdle = 1e300, whole = 1e300;
    };
    const auto run = [&](const char *mode, const QString &file = QCoreApplication::applicationFilePath()) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QV_BENCH_INSTALLATION"), dir.path());
        env.insert(QStringLiteral("QUARVELO_DOCUMENTS"), dir.filePath(QStringLiteral("documents")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        p.setProcessEnvironment(env);
        const clock::time_point t0 = clock::now();
        p.start(file, {QString::fromLatin1(mode)});
        const bool finished = p.waitForFinished(120000);
        const clock::time_point t1 = clock::now();
        Times t;
        if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ok = false;
            return t;
        }
        const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
        for (const QByteArray &line : lines)
            if (line.startsWith("idle ")) {
                const clock::time_point idle{clock::duration{line.mid(5).toLongLong()}};
                t.toIdle = std::chrono::duration<double>(idle - t0).count();
            }
        if (t.toIdle > 1e299)
            ok = false;
        t.whole = std::chrono::duration<double>(t1 - t0).count();
        return t;
    };
    for (auto _ : state)
        run(kProgramMode);
    if (!ok) {
        state.SkipWithError("the program did not start");
        return;
    }
    // Started in turn, seven rounds, each mode its fastest start.
    Times program, bare, separate;
    const QString bareProgram = QStringLiteral(QV_BARE_QT_WINDOW);
    for (int round = 0; round < 7; ++round) {
        const Times a = run(kProgramMode), b = run(kBareMode), c = run(kBareMode, bareProgram);
        program = {std::min(program.toIdle, a.toIdle), std::min(program.whole, a.whole)};
        bare = {std::min(bare.toIdle, b.toIdle), std::min(bare.whole, b.whole)};
        separate = {std::min(separate.toIdle, c.toIdle), std::min(separate.whole, c.whole)};
    }
    if (!ok) {
        state.SkipWithError("a start did not report its idle moment");
        return;
    }
    state.counters["startup_ms"] = program.toIdle * 1e3;
    state.counters["bare_ms"] = bare.toIdle * 1e3;
    state.counters["ratio"] = program.toIdle / bare.toIdle;
    state.counters["ratio_with_exit"] = program.whole / bare.whole;
    state.counters["bare_program_ms"] = separate.toIdle * 1e3;
    state.counters["x_bare_program"] = program.toIdle / separate.toIdle;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && (std::strcmp(argv[1], kProgramMode) == 0 || std::strcmp(argv[1], kBareMode) == 0))
        return startOnce(std::strcmp(argv[1], kProgramMode) == 0, argc, argv);
    // Qt's runtime folder of this process too in the private working folder,
    // as the program's own start puts it.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = qv::privateWorkFolder(QStringLiteral("runtime"));
        if (!runtime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    return bench::runBenchmarks(argc, argv);
}
