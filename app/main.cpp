#include "app/CTAApp.h"
#include "platform/ui/WidgetMessageBox.h"

#include <QApplication>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Molvera"));
    QApplication::setApplicationName(QStringLiteral("Quarvelo"));
    QApplication::setApplicationVersion(QStringLiteral(QV_VERSION_STRING));
    // On a platform nobody can see (offscreen, minimal) a box could never be
    // answered: it is written to the diagnostic stream and takes its default.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        qv::installWidgetMessageBoxes();

    CCTAApp theApp;
    // The shutdown runs also after a start-up that stopped.
    if (!theApp.InitInstance(QApplication::arguments())) {
        theApp.ExitInstance();
        return 1;
    }
    const int rc = QApplication::exec();
    theApp.ExitInstance();
    return rc;
}
