#include "app/CTAApp.h"

#include "app/MainFrame.h"
#include "core/Options.h"
#include "platform/FileCipher.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace {
CCTAApp *g_app = nullptr;
} // namespace

CCTAApp *AfxGetApp()
{
    return g_app;
}

CCTAApp::CCTAApp()
{
    g_app = this;
}

CCTAApp::~CCTAApp()
{
    CloseDataSources();
    if (g_app == this)
        g_app = nullptr;
}

bool CCTAApp::InitInstance()
{
    if (!InitApplicationData())
        return false;
    m_mainFrame = std::make_unique<CMainFrame>();
    m_mainFrame->show();
    return true;
}

bool CCTAApp::InitApplicationData()
{
    m_installation = qv::dataRoot();
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("Installation"), m_installation);

    if (!ReadMainConfiguration())
        return false;
    if (!OpenMachinesDatabase())
        return false;
    AddStandardValues(QSqlDatabase::database(m_machinesConnection, false));
    return true;
}

// The main configuration file of the installation, deciphered in memory only.
bool CCTAApp::ReadMainConfiguration()
{
    ClearConfigOptions();
    QByteArray text;
    const QString file = m_installation + QStringLiteral("/brenvikmolvera.cfg");
    if (!DecryptFile(file, qv::mainConfigPassPhrase(), text)) {
        qv::MessageBox(QStringLiteral("Configuration file not valid.\nProgram stops now."), qv::applicationTitle(),
                       MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const bool read = ReadConfigFile(text);
    qv::SecureWipe(text);
    if (!read) {
        qv::MessageBox(QStringLiteral("Configuration file not found or not valid.\nProgram stops now."),
                       qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    OptionValues.insert(QStringLiteral("CFGBRAND"), 0.0);
    return true;
}

bool CCTAApp::OpenMachinesDatabase()
{
    const QString file = qv::folderSetting(QStringLiteral("SharedMDBPathMac"), QStringLiteral(".\\archivi\\"))
                         + QStringLiteral("macchine.db");
    m_machinesConnection = QStringLiteral("qv_macchine");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_machinesConnection);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!QFileInfo::exists(file) || !db.open()) {
        qv::MessageBox(QStringLiteral("Unable to open macchine MDB"), qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CCTAApp::CloseDataSources()
{
    if (!m_machinesConnection.isEmpty()) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_machinesConnection, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(m_machinesConnection);
        m_machinesConnection.clear();
    }
}

int CCTAApp::ExitInstance()
{
    m_mainFrame.reset();
    CloseDataSources();
    qv::Settings::instance().sync();
    return 0;
}
