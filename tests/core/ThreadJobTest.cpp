#include "core/ThreadJob.h"

#include <QObject>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>

namespace {

// A job that waits for a release (or the stop flag) and returns a chosen result.
class GateJob : public CThreadJob {
public:
    explicit GateJob(qint32 result = 0) : m_result(result) {}
    ~GateJob() override
    {
        release();
        Wait();
    }
    qint32 Run() override
    {
        ++runs;
        std::unique_lock lock(m_mutex);
        m_atGate = true;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_open || GetStop() != 0; });
        stoppedEarly = !m_open;
        if (m_open)
            m_open = !m_closeEachRun;
        return m_result;
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_cv.notify_all();
    }
    // The run polls the stop flag whenever it wakes: wake it.
    void SetStop(qint32 flag) override
    {
        {
            std::lock_guard lock(m_mutex);
            CThreadJob::SetStop(flag);
        }
        m_cv.notify_all();
    }
    // Waits until a run waits at its gate.
    void waitUntilAtGate()
    {
        std::unique_lock lock(m_mutex);
        m_cv.wait(lock, [this] { return m_atGate; });
    }
    void setResult(qint32 r) { m_result = r; }
    void openGate() { m_closeEachRun = false; release(); }

    std::atomic<int> runs{0};
    std::atomic<bool> stoppedEarly{false};

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
    bool m_atGate = false;
    bool m_closeEachRun = true;
    qint32 m_result;
};

class FailingLaunchJob : public CThreadJob {
public:
    qint32 Run() override { return 0; }

protected:
    bool launchThread() override { return false; }
};

TEST(ThreadJob, ResultBecomesTheState)
{
    for (qint32 result : {0, 1, 7}) {
        GateJob job(result);
        EXPECT_EQ(job.GetState(), 0);
        ASSERT_TRUE(job.Start(nullptr, 3)); // no window: still runs
        EXPECT_EQ(job.GetNotifyWindow(), nullptr);
        EXPECT_EQ(job.GetJobCode(), 3);
        EXPECT_TRUE(job.IsStarted());
        job.release();
        job.Wait();
        EXPECT_EQ(job.GetState(), result);
        EXPECT_FALSE(job.IsRunning());
    }
}

TEST(ThreadJob, OneRunAtATimeAndReuse)
{
    QObject window;
    GateJob job(1);
    ASSERT_TRUE(job.Start(&window, 2));
    EXPECT_EQ(job.GetState(), CThreadJob::StateRunning);
    EXPECT_EQ(job.GetNotifyWindow(), &window);
    EXPECT_FALSE(job.Start(nullptr, 5)); // refused while running
    EXPECT_EQ(job.GetJobCode(), 2);
    job.release();
    job.Wait();
    EXPECT_EQ(job.GetState(), 1);

    // The same object runs again.
    job.setResult(0);
    job.openGate();
    ASSERT_TRUE(job.Start(nullptr, 5));
    job.Wait();
    EXPECT_EQ(job.runs.load(), 2);
    EXPECT_EQ(job.GetState(), 0);
    EXPECT_EQ(job.GetJobCode(), 5);
}

TEST(ThreadJob, StopFlagEndsALongRunAndStartClearsIt)
{
    GateJob job(4);
    ASSERT_TRUE(job.Start(nullptr, 1));
    job.waitUntilAtGate();
    job.SetStop(1);
    job.Wait();
    EXPECT_TRUE(job.stoppedEarly.load());
    EXPECT_EQ(job.GetState(), 4);
    EXPECT_EQ(job.GetStop(), 1);
    job.openGate();
    ASSERT_TRUE(job.Start(nullptr, 1));
    EXPECT_EQ(job.GetStop(), 0);
    job.Wait();
    EXPECT_FALSE(job.stoppedEarly.load());
}

TEST(ThreadJob, DestroyedOnlyAfterTheRunEnds)
{
    std::atomic<bool> finished{false};
    class SlowJob : public CThreadJob {
    public:
        explicit SlowJob(std::atomic<bool> &f) : m_finished(f) {}
        ~SlowJob() override { Wait(); }
        qint32 Run() override
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            m_finished = true;
            return 0;
        }
        std::atomic<bool> &m_finished;
    };
    {
        SlowJob job(finished);
        ASSERT_TRUE(job.Start(nullptr, 3));
    }
    EXPECT_TRUE(finished.load());
}

TEST(ThreadJob, FailedThreadCreation)
{
    FailingLaunchJob job;
    EXPECT_FALSE(job.Start(nullptr, 3));
    EXPECT_EQ(job.GetState(), CThreadJob::StateRunning);
    EXPECT_FALSE(job.IsRunning());
    EXPECT_FALSE(job.Start(nullptr, 3)); // may be tried again at the next tick
}

} // namespace
