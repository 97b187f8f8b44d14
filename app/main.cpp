#include "app/CTAApp.h"
#include "platform/ui/WidgetMessageBox.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Molvera"));
    QApplication::setApplicationName(QStringLiteral("Quarvelo"));
    QApplication::setApplicationVersion(QStringLiteral(QV_VERSION_STRING));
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
