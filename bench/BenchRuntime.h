#pragma once
// Qt's runtime folder of a benchmark program: without a session's one (no
// desktop session: a virtual display, a build machine) Qt would make it in
// the shared temporary folder; the private working folder holds it instead,
// as the program's own main does.

#include "platform/PrivateFolder.h"

#include <QFile>

namespace bench {

inline void keepRuntimeFolderPrivate()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QString runtime = qv::privateWorkFolder(QStringLiteral("runtime"));
    if (!runtime.isEmpty())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
}

} // namespace bench
