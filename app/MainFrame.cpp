#include "app/MainFrame.h"

#include "platform/MessageBox.h"

#include <QLabel>

CMainFrame::CMainFrame(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(qv::applicationTitle());
    resize(1200, 800);
    auto *blank = new QLabel(this);
    blank->setObjectName(QStringLiteral("blankView"));
    setCentralWidget(blank);
}
