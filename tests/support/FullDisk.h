#pragma once
// A disk that takes no more: while a FullDisk lives, no file of the process
// may grow beyond a few bytes (the process's file-size limit; a write past
// it fails as on a full disk, the signal it raises is ignored). Works for
// any user, without mounting a small file system.

#include <csignal>
#include <sys/resource.h>

namespace qv::test {

class FullDisk {
public:
    explicit FullDisk(rlim_t bytes = 64)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        m_active = getrlimit(RLIMIT_FSIZE, &m_before) == 0;
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        m_active = m_active && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk()
    {
        if (m_active)
            setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
    bool m_active = false;
};

} // namespace qv::test
