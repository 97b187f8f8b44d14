#pragma once
// Where the GEBHARDT selection service and its bridge meet: a socket in the
// user's private working folder named after the program's process, and the
// check that the other end of a connection runs as this user.

#include "platform/PrivateFolder.h"

#include <QString>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace qv {

inline QString gebhardtServiceSocket(const QString &folder, pid_t program)
{
    return folder + QStringLiteral("/proselecta2-%1").arg(program);
}

// True when the process at the other end of the local socket fd runs as the
// same user as this one.
inline bool peerIsThisUser(int fd)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer
           && peer.uid == ::geteuid();
}

} // namespace qv
