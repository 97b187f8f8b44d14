#include "app/MainFrame.h"

#include "app/AboutDlg.h"
#include "app/CTADoc.h"
#include "offer/Offer.h"
#include "wizard/SelAHUDlgSheet.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

CMainFrame::CMainFrame(CCTADoc *doc, QWidget *parent)
    : QMainWindow(parent)
    , m_doc(doc)
{
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowTitle(qv::applicationTitle());
    resize(1200, 800);
    auto *blank = new QLabel(this);
    blank->setObjectName(QStringLiteral("blankView"));
    setCentralWidget(blank);
    statusBar()->setObjectName(QStringLiteral("statusBar"));

    // Temporary entry until the frame's offer commands are built: command 32774.
    QMenu *unit = menuBar()->addMenu(QStringLiteral("&Unità"));
    QAction *selectSize = unit->addAction(QStringLiteral("&Selezione grandezza"));
    selectSize->setObjectName(QStringLiteral("action32774"));
    selectSize->setData(32774);
    connect(selectSize, &QAction::triggered, this, [this] {
        COffer *offer = m_doc ? m_doc->m_pOffer : nullptr;
        if (CSelAHUDlgSheet::RunForUnit(offer, this, m_doc) == QDialog::Accepted && offer)
            statusBar()->showMessage(offer->sigla);
    });

    QMenu *help = menuBar()->addMenu(QStringLiteral("&?"));
    QAction *about = help->addAction(QStringLiteral("Infor&mazioni su ZAZ..."));
    about->setObjectName(QStringLiteral("action57664"));
    about->setData(57664);
    connect(about, &QAction::triggered, this, &CMainFrame::OnAppAbout);
    qv::setMainWindowTarget(this);
}

void CMainFrame::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.exec();
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    if (m_doc) {
        if (m_doc->setUnitClosing)
            m_doc->setUnitClosing(true);
        if (!m_doc->SaveModified()) {
            event->ignore();
            return;
        }
    }
    if (qv::mainWindowTarget() == this)
        qv::setMainWindowTarget(nullptr);
    event->accept();
}
