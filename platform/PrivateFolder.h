#pragma once
// The user's private working folder: sockets, pictures made for a page,
// dumps and print work files go there, never into the shared temporary folder.
// It is "$XDG_RUNTIME_DIR/quarvelo" when the session has a runtime folder of
// the user's own, else "<home>/.cache/quarvelo/run"; QUARVELO_WORK names
// another one (tests, a second installation). The folder is made 0700 and is
// used only while it is a real folder owned by the user that nobody else may
// enter; otherwise the answer is the empty text and callers take their "not
// available" road.
//
// Header only: the maker services, which link no program library, use it too.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

// True when path is a folder (not a link) of this user's that only the user
// may enter; a folder of the user's with wider rights is narrowed first.
inline bool isPrivateFolder(const QString &path)
{
    const QByteArray p = QFile::encodeName(path);
    struct stat st {};
    if (p.isEmpty() || ::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 077) != 0 && ::chmod(p.constData(), 0700) != 0)
        return false;
    return true;
}

// Makes path (its parents with the default rights) as a private folder.
inline bool makePrivateFolder(const QString &path)
{
    const QString parent = QDir(path).absoluteFilePath(QStringLiteral(".."));
    if (!QDir().mkpath(QDir::cleanPath(parent)))
        return false;
    const QByteArray p = QFile::encodeName(path);
    if (::mkdir(p.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(path);
}

// The private working folder (see above), made when missing; ends without "/".
inline QString privateWorkFolder()
{
    QString folder = qEnvironmentVariable("QUARVELO_WORK");
    if (folder.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
            folder = runtime + QStringLiteral("/quarvelo");
        else {
            QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
            if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
                cache = QDir::homePath() + QStringLiteral("/.cache");
            folder = cache + QStringLiteral("/quarvelo/run");
        }
    }
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    return makePrivateFolder(folder) ? folder : QString();
}

// A sub-folder of the private working folder, made private too; empty when
// the working folder is not available or name is not a plain name.
inline QString privateWorkFolder(const QString &name)
{
    const QString root = privateWorkFolder();
    if (root.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")
        || name == QLatin1String("."))
        return QString();
    const QString folder = root + QLatin1Char('/') + name;
    return makePrivateFolder(folder) ? folder : QString();
}

// A folder of this run in the private working folder ("<prefix>-XXXXXX"),
// removed with the object; null when the working folder is not available.
inline std::unique_ptr<QTemporaryDir> privateTempDir(const QString &prefix)
{
    const QString root = privateWorkFolder();
    if (root.isEmpty())
        return nullptr;
    auto dir = std::make_unique<QTemporaryDir>(root + QLatin1Char('/') + prefix + QStringLiteral("-XXXXXX"));
    return dir->isValid() ? std::move(dir) : nullptr;
}

} // namespace qv
