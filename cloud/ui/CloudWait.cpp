#include "cloud/ui/CloudWait.h"

#include "cloud/CloudManager.h"
#include "core/Language.h"
#include "core/ThreadJob.h"
#include "core/ui/WaitDialog.h"

#include <QApplication>
#include <QProgressBar>
#include <QThread>

#include <algorithm>
#include <QUrl>

namespace {
CCloudWait *s_current = nullptr;

QString bytesText(qint64 n)
{
    return n < 10 * 1024 ? QStringLiteral("%1 B").arg(n) : QStringLiteral("%1 KB").arg((n + 512) / 1024);
}
} // namespace

CCloudWait::CCloudWait(const QString &storage, QWidget *mainWindow)
    : m_storage(storage), m_storageNamed(!storage.isNull()), m_mainWindow(mainWindow), m_scope(this),
      m_previous(s_current)
{
    s_current = this;
    m_since.start();
}

CCloudWait::~CCloudWait()
{
    s_current = m_previous;
}

CCloudWait *CCloudWait::Current()
{
    return s_current;
}

CWaitDialog *CCloudWait::Dialog() const
{
    return m_dialog.get();
}

bool CCloudWait::Poll(qint64 done, qint64 total)
{
    if (!m_continue)
        return false;
    if (!m_dialog) {
        if (m_since.elapsed() < kShowAfterMs)
            return true;
        // The storage as it is known now (the start's listing begins before the account is read).
        if (!m_storageNamed)
            m_storage = CloudStorageName();
        QString text = qv::UiText(3524002, QStringLiteral("In attesa del cloud:"));
        if (!m_storage.isEmpty())
            text += QLatin1Char(' ') + m_storage;
        // Over a dialog (the settings sheet, the project list) that one is
        // the window that waits; the wait is modal, so that its Cancel is
        // reachable above any other modal window and nothing else is.
        QWidget *waiting = m_mainWindow ? m_mainWindow.data() : QApplication::activeModalWidget();
        m_dialog = std::make_unique<CWaitDialog>(&m_continue, qv::UiText(3524001, QStringLiteral("Comunicazione con il cloud")),
                                                 text, waiting);
        m_dialog->hide();
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->show();
        // The upper bar runs with the time waited, up to the request's time-out.
        m_dialog->upperBar()->setRange(0, qv::cloud::kRequestTimeoutMs / 100);
    }
    m_dialog->SetProgress(-1, total > 0 ? int(done * 100 / total) : 0);
    m_dialog->upperBar()->setValue(int(std::min<qint64>(m_since.elapsed() / 100, m_dialog->upperBar()->maximum())));
    const QString moved = total > 0 ? qv::UiText(3524003, QStringLiteral("Trasferiti")) + QLatin1Char(' ')
                                          + bytesText(done) + QStringLiteral(" / ") + bytesText(total)
                                    : (done > 0 ? qv::UiText(3524003, QStringLiteral("Trasferiti")) + QLatin1Char(' ')
                                                      + bytesText(done)
                                                : QString());
    m_dialog->SetMessageText(nullptr, &moved);
    if (!m_dialog->Pump())
        m_continue = false;
    return m_continue;
}

QString CloudStorageName()
{
    const QUrl url(CCloudManager::instance().table().Account().tableEndpoint);
    if (!url.isValid() || url.host().isEmpty()) {
        const QString name = CCloudManager::instance().table().Account().name;
        return name.isEmpty() ? QString() : name + QStringLiteral(".table.core.windows.net");
    }
    return url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
}

void InstallCloudWaitForTheWindow()
{
    qv::cloud::SetWatchFactory([]() -> std::unique_ptr<qv::cloud::TransferWatch> {
        if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
            return {};
        return std::make_unique<CCloudWait>();
    });
}

bool WaitForCloudJob(CThreadJob &job)
{
    if (!job.IsRunning())
        return true;
    QElapsedTimer since;
    since.start();
    bool keepGoing = true;
    std::unique_ptr<CWaitDialog> dialog;
    while (job.IsRunning()) {
        if (!dialog && since.elapsed() >= CCloudWait::kShowAfterMs) {
            QString text = qv::UiText(3524002, QStringLiteral("In attesa del cloud:"));
            if (const QString storage = CloudStorageName(); !storage.isEmpty())
                text += QLatin1Char(' ') + storage;
            dialog = std::make_unique<CWaitDialog>(&keepGoing, qv::UiText(3524001, QStringLiteral("Comunicazione con il cloud")),
                                                   text, QApplication::activeModalWidget());
            dialog->hide();
            dialog->setWindowModality(Qt::ApplicationModal);
            dialog->show();
            dialog->upperBar()->setRange(0, qv::cloud::kRequestTimeoutMs / 100);
        }
        if (dialog) {
            dialog->upperBar()->setValue(int(std::min<qint64>(since.elapsed() / 100, dialog->upperBar()->maximum())));
            if (!dialog->Pump())
                keepGoing = false;
        }
        if (!keepGoing) {
            job.SetStop(1);
            break;
        }
        QThread::msleep(20);
    }
    job.Wait();
    return keepGoing;
}
