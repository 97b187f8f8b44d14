#include "app/MyThreadJob.h"

qint32 CMyThreadJob::Run()
{
    const qint16 kind = m_kind.load();
    qint32 result = 1;
    switch (kind) {
    case 1:
        // The fan maker's selection service is not part of the program: it
        // is neither asked nor started.
        result = 0;
        break;
    case 2:
        if (m_target)
            m_target(2);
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
