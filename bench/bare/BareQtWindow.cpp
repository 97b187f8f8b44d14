// A bare Qt program of its own (linked with Qt Widgets alone): a main window
// with six menus, a tool bar of twelve buttons and a status bar, shown and
// painted on the platform the environment names, until its event loop has
// nothing left to do; then it writes "idle <steady clock count>" on its
// output and ends. The start-up benchmark's floor.

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <chrono>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    const char *const menus[] = {"&Offerta", "&Modifica", "&Visualizza", "&Macchina", "&Strumenti", "&?"};
    QToolBar *bar = w.addToolBar(QStringLiteral("Standard"));
    int button = 0;
    for (const char *name : menus) {
        QMenu *menu = w.menuBar()->addMenu(QString::fromLatin1(name));
        for (int i = 0; i < 6; ++i) {
            QAction *a = menu->addAction(QStringLiteral("%1 %2").arg(QString::fromLatin1(name).remove(QLatin1Char('&'))).arg(i + 1));
            if (button < 12 && i < 2) {
                bar->addAction(a);
                ++button;
            }
        }
    }
    w.setCentralWidget(new QLabel(QStringLiteral("Quarvelo")));
    w.statusBar()->showMessage(QStringLiteral("Pronto"));
    w.resize(1280, 800);
    w.show();
    w.grab();
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     &QEventLoop::quit);
    loop.exec();
    std::printf("idle %lld\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::fflush(stdout);
    return 0;
}
