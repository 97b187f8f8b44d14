#pragma once
// A background job: work that must not block the user interface runs in the
// Run operation of a class derived from CThreadJob, on a worker thread of its
// own started by Start. A job object is reused: every Start begins a new run,
// but never while a run is in progress. The job reports through its own
// members (read once the run has ended) and the callbacks it calls; the base
// posts nothing when a run ends.
//
// A derived class must call Wait() in its destructor (a run still in progress
// uses the derived object); the base destructor waits as well.

#include <QObject>
#include <QPointer>

#include <atomic>
#include <mutex>
#include <thread>

class CThreadJob {
public:
    // The state while a run is in progress.
    static constexpr qint32 StateRunning = 9;

    CThreadJob() = default;
    virtual ~CThreadJob();
    CThreadJob(const CThreadJob &) = delete;
    CThreadJob &operator=(const CThreadJob &) = delete;

    // The work itself, on the worker thread; its result becomes the state.
    virtual qint32 Run() = 0;
    // Records the notify target (or none) and the job code, clears the stop
    // flag, sets the state to 9 and starts the worker thread. False when a run
    // of this job is still in progress or the thread could not be created.
    virtual bool Start(QObject *notify, qint32 jobCode);
    // Sets the stop flag, which a long run may poll to end early.
    virtual void SetStop(qint32 flag);

    qint32 GetState() const { return m_state.load(); }
    qint32 GetStop() const { return m_stop.load(); }
    bool IsRunning() const { return m_running.load(); }
    bool IsStarted() const { return m_started; }
    qint32 GetJobCode() const { return m_jobCode; }
    QObject *GetNotifyWindow() const { return m_notify.data(); }

    // Waits for the run in progress (if any) to end.
    void Wait();

protected:
    // Starts the worker; a derived test double may fail it. True when started.
    virtual bool launchThread();

private:
    void threadProc();

    std::mutex m_threadMutex;
    std::thread m_thread;
    std::atomic<qint32> m_state{0};
    std::atomic<qint32> m_stop{0};
    QPointer<QObject> m_notify;
    qint32 m_jobCode = 0;
    bool m_started = false;
    std::atomic<bool> m_running{false};
};
