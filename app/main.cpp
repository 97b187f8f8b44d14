#include "app/CTAApp.h"
#include "app/CommandLine.h"
#include "app/RegressionRun.h"
#include "core/QtTranslations.h"
#include "platform/PrivateFolder.h"
#include "platform/Settings.h"
#include "platform/ui/WidgetMessageBox.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <cstdio>

namespace {
void nameTheProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Molvera"));
    QCoreApplication::setApplicationName(QStringLiteral("Quarvelo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QV_VERSION_STRING));
}
} // namespace

int main(int argc, char **argv)
{
    // Without a session's runtime folder (no desktop session: a virtual
    // display, a service) Qt would make one in the shared temporary folder;
    // the program's private working folder holds it instead.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = qv::privateWorkFolder(QStringLiteral("runtime"));
        if (!runtime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    qv::StartRequest started;
    // The command line first, without a display: "--help" and "--version"
    // answer on a terminal with no window system, a refused switch ends here.
    {
        QCoreApplication commandLine(argc, argv);
        nameTheProgram();
        // The usage in the interface language, Qt's own lines included.
        qv::installQtTranslations(
            qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("Language"), QStringLiteral("Italiano")));
        const qv::StartRequest request = qv::parseCommandLine(QCoreApplication::arguments());
        if (request.action != qv::StartRequest::Action::Run) {
            const QByteArray out = request.output.toLocal8Bit();
            std::fputs(out.constData(), request.toStandardError() ? stderr : stdout);
            return request.exitCode();
        }
        qv::installQtTranslations(QString());
        started = request;
    }

    QApplication app(argc, argv);
    nameTheProgram();
    QGuiApplication::setDesktopFileName(QStringLiteral("quarvelo"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quarvelo.svg")));
    // On a platform nobody can see (offscreen, minimal) a box could never be
    // answered: it is written to the diagnostic stream and takes its default.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        qv::installWidgetMessageBoxes();

    CCTAApp theApp;
    // The shutdown runs also after a start-up that stopped.
    if (!theApp.InitInstance(QApplication::arguments())) {
        theApp.ExitInstance();
        // A regression run that could not start failed (2); 1 would read as
        // a run that found differences.
        return started.regressionTest ? 2 : 1;
    }
    if (started.regressionTest) {
        const QString baseline = started.baselineFile.isEmpty()
                                     ? QString()
                                     : QFileInfo(started.baselineFile).absoluteFilePath();
        const int result = qv::RunRegressionTest(theApp.mainFrame(), baseline);
        theApp.ExitInstance();
        return result;
    }
    const int rc = QApplication::exec();
    theApp.ExitInstance();
    return rc;
}
