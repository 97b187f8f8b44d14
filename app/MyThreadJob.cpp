#include "app/MyThreadJob.h"

#include "cloud/StorageClient.h"
#include "makers/fan/FanLibraries.h"

#include <QLibrary>

qint32 CMyThreadJob::Run()
{
    const qint16 kind = m_kind.load();
    qint32 result = 1;
    switch (kind) {
    case 1: {
        // The fan maker's selection service: asked through its bridge whether
        // it runs, else the bridge is asked to start it. A bridge missing from
        // the installation leaves it not available; nothing is reported.
        QLibrary bridge(m_bridge);
        const bool loaded = !m_bridge.isEmpty() && bridge.load();
        auto running = loaded ? reinterpret_cast<QvGebhardtRunningFn>(bridge.resolve(QVFAN_GEBHARDT_RUNNING)) : nullptr;
        auto start = loaded ? reinterpret_cast<QvGebhardtStartFn>(bridge.resolve(QVFAN_GEBHARDT_START)) : nullptr;
        if (!running || !start) {
            m_serviceState.store(-1);
        } else if (running() == 1) {
            m_serviceState.store(1);
        } else {
            const QString service = QStringLiteral("PRO-Selecta2");
            start(reinterpret_cast<const unsigned short *>(m_program.utf16()),
                  reinterpret_cast<const unsigned short *>(service.utf16()), 1);
            m_serviceState.store(0);
        }
        result = 0;
        break;
    }
    case 2:
        if (m_target) {
            // The stop flag cancels the transfer in progress.
            struct StopFlag : qv::cloud::TransferWatch {
                const CThreadJob &job;
                explicit StopFlag(const CThreadJob &j) : job(j) {}
                bool Poll(qint64, qint64) override { return job.GetStop() == 0; }
            } stop(*this);
            qv::cloud::TransferWatchScope watch(&stop);
            m_target(2);
        }
        result = 1;
        break;
    case 10:
        result = 0;
        break;
    default:
        result = 1;
        break;
    }
    m_runs.fetch_add(1);
    return result;
}
