#pragma once
// The forwarders of an on-demand library's functions (see OnDemandLibrary.h):
// QV_FORWARD defines the function `name` of the library's header with C
// linkage; it calls the library's own function of that name, found on the
// first call, or answers `failed` after naming the library to the user when
// the library cannot be opened.

#include "platform/OnDemandLibrary.h"

#include <atomic>

namespace qv::ondemand {

template <typename F>
F Find(OnDemandLibrary &library, const char *name)
{
    QString why;
    void *f = library.Function(name, &why);
    if (!f)
        ReportMissingLibrary(library.FileName(), why);
    return reinterpret_cast<F>(f);
}

} // namespace qv::ondemand

#define QV_FORWARD(library, failed, ret, name, params, args)                                                           \
    extern "C" ret name params                                                                                         \
    {                                                                                                                  \
        static std::atomic<decltype(&name)> found{nullptr};                                                            \
        auto f = found.load();                                                                                         \
        if (!f) {                                                                                                      \
            f = qv::ondemand::Find<decltype(&name)>(library, #name);                                                   \
            found.store(f);                                                                                            \
        }                                                                                                              \
        if (!f)                                                                                                        \
            return failed;                                                                                             \
        return f args;                                                                                                 \
    }
