#pragma once
// A wait on the cloud storage from the user-interface thread: for its
// lifetime the cloud requests of this thread keep the window alive, and once
// a wait lasts longer than a moment the wait dialog shows what is being
// waited for and how many bytes moved, with Cancel. Cancel stops the request
// in progress and every later one of the wait (see qv::cloud::TransferWatch);
// what a change of several rows overwrote is put back all the same.

#include "cloud/StorageClient.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <memory>

class CWaitDialog;
class QWidget;

class CCloudWait : public qv::cloud::TransferWatch {
public:
    // storage: what is shown as waited for (the storage's host); an empty
    // one shows the caption only.
    explicit CCloudWait(const QString &storage = {}, QWidget *mainWindow = nullptr);
    ~CCloudWait() override;
    CCloudWait(const CCloudWait &) = delete;
    CCloudWait &operator=(const CCloudWait &) = delete;

    bool Poll(qint64 done, qint64 total) override;
    // Whether the user pressed Cancel.
    bool WasCancelled() const { return Cancelled(); }
    // The dialog, once shown (tests and the walk look at it).
    CWaitDialog *Dialog() const;
    // The wait currently shown, or none.
    static CCloudWait *Current();

    // How long a wait runs before the dialog shows.
    static constexpr int kShowAfterMs = 300;

private:
    QString m_storage;
    bool m_storageNamed = false;
    QPointer<QWidget> m_mainWindow;
    QElapsedTimer m_since;
    bool m_continue = true;
    std::unique_ptr<CWaitDialog> m_dialog;
    qv::cloud::TransferWatchScope m_scope;
    CCloudWait *m_previous = nullptr;
};

// The storage's host of the company's tables, for the wait dialog.
QString CloudStorageName();

// From now on a wait of the window's thread on the storage (a request, or the
// cloud manager's lock held by a background job) that its caller did not
// put under a CCloudWait runs under one of its own.
void InstallCloudWaitForTheWindow();

class CThreadJob;
// Waits for the job's run in progress, if any: after a moment with the wait
// dialog, whose Cancel sets the job's stop flag (its transfer in progress
// ends at its next poll and it sends nothing more) and then waits for the
// run to end. False when the wait was cancelled.
bool WaitForCloudJob(CThreadJob &job);
