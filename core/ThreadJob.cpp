/*
 * Runs a job's work on one thread at a time and publishes its outcome through atomics. Start and
 * Wait share a mutex because both may join the thread, which stays joinable after its run has
 * ended.
 */
#include "core/ThreadJob.h"

#include <system_error>

CThreadJob::~CThreadJob()
{
    Wait();
}

bool CThreadJob::Start(QObject *notify, qint32 jobCode)
{
    std::lock_guard lock(m_threadMutex);
    if (m_running.load())
        return false; // one run at a time
    if (m_thread.joinable())
        m_thread.join(); // the previous run has ended: release its thread
    m_notify = notify;
    m_jobCode = jobCode;
    m_started = true;
    m_stop.store(0);
    m_state.store(StateRunning);
    // Set before the launch, since a short run could otherwise clear the flag before it is set.
    m_running.store(true);
    if (!launchThread()) {
        m_running.store(false); // the state stays 9 until the next Start
        return false;
    }
    return true;
}

bool CThreadJob::launchThread()
{
    try {
        m_thread = std::thread(&CThreadJob::threadProc, this);
    } catch (const std::system_error &) {
        return false;
    }
    return true;
}

void CThreadJob::threadProc()
{
    const qint32 result = Run();
    m_state.store(result);
    // Cleared last, so a caller that sees the run ended reads its final state.
    m_running.store(false);
}

void CThreadJob::SetStop(qint32 flag)
{
    m_stop.store(flag);
}

void CThreadJob::Wait()
{
    std::lock_guard lock(m_threadMutex);
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}
