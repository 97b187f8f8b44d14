#pragma once
// Switching the computer off at the end of a long unattended run. The
// program's handler asks the system to power off (systemctl poweroff);
// tests install a recorder in its place.

#include <functional>

namespace qv {

// force: also when programs do not answer.
using ShutdownHandler = std::function<void(bool force)>;
// Installs the handler; returns the previous one.
ShutdownHandler setShutdownHandler(ShutdownHandler handler);
void requestShutdown(bool force);

} // namespace qv
