/*
 * Routes each shutdown request through one replaceable handler, which setShutdownHandler swaps and
 * requestShutdown calls with its force flag.
 */
#include "platform/Shutdown.h"

#include <QProcess>
#include <QStringList>

namespace qv {

namespace {
ShutdownHandler &handler()
{
    static ShutdownHandler h = [](bool force) {
        QStringList args{QStringLiteral("poweroff")};
        if (force)
            args << QStringLiteral("--force");
        QProcess::startDetached(QStringLiteral("systemctl"), args);
    };
    return h;
}
} // namespace

ShutdownHandler setShutdownHandler(ShutdownHandler h)
{
    ShutdownHandler previous = handler();
    handler() = std::move(h);
    return previous;
}

void requestShutdown(bool force)
{
    // An empty handler may be installed; a request then does nothing.
    if (handler())
        handler()(force);
}

} // namespace qv
