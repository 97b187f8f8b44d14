#pragma once
// The application object: start-up (configuration, folders, databases,
// master data), the main window and the orderly shutdown.

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <memory>

class CMainFrame;

class CCTAApp : public QObject {
    Q_OBJECT
public:
    CCTAApp();
    ~CCTAApp() override;

    // Runs the start-up and shows the main window; false ends the program.
    bool InitInstance();
    // Reads the configuration and opens the data; false after a message.
    bool InitApplicationData();
    // Closes what the start-up opened.
    int ExitInstance();
    void CloseDataSources();

    CMainFrame *mainFrame() const { return m_mainFrame.get(); }
    QString installationFolder() const { return m_installation; }
    // The connection name of the machines database once open.
    QString machinesConnection() const { return m_machinesConnection; }

private:
    bool ReadMainConfiguration();
    bool OpenMachinesDatabase();

    std::unique_ptr<CMainFrame> m_mainFrame;
    QString m_installation;
    QString m_machinesConnection;
};

// The one application object of the run (null outside a run).
CCTAApp *AfxGetApp();
