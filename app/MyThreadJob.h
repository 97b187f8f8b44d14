#pragma once
// The application's background job: what it does depends on its kind, which
// stays as last set, so that every restart by the main frame's timer 101
// repeats it.
//   1  the fan maker's selection service: the bridge library is asked whether
//      it runs and, when not, to start it (without the bridge: not available)
//   2  the main frame's remote-offer operation (through the target; without
//      one the operation is not available and nothing runs)
//   10 nothing

#include "core/ThreadJob.h"

#include <QString>

#include <atomic>
#include <functional>

class CMyThreadJob : public CThreadJob {
public:
    ~CMyThreadJob() override { Wait(); }

    void SetKind(qint16 kind) { m_kind.store(kind); }
    qint16 Kind() const { return m_kind.load(); }
    // The remote-offer operation of the main frame (its argument: the kind).
    void SetRemoteTarget(std::function<void(int)> target) { m_target = std::move(target); }
    // How many runs have ended (read by the tests through the program's timer).
    int RunCount() const { return m_runs.load(); }

    // The selection service of kind 1: the bridge library's file (empty: none
    // in the installation) and the service program's full path.
    void SetServiceBridge(const QString &library, const QString &program)
    {
        m_bridge = library;
        m_program = program;
    }
    // What the last kind-1 run found: -1 the bridge is not available, 1 the
    // service answered, 0 it did not and the bridge was asked to start it.
    int ServiceState() const { return m_serviceState.load(); }

    qint32 Run() override;

private:
    std::atomic<qint16> m_kind{0};
    std::function<void(int)> m_target;
    std::atomic<int> m_runs{0};
    QString m_bridge, m_program;
    std::atomic<int> m_serviceState{-1};
};
