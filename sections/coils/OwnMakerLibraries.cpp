#include "sections/coils/OwnMakerLibraries.h"

#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QDir>
#include <QHash>
#include <QLibrary>

#include <memory>

namespace qv {
namespace {

QString g_error;

// The libraries loaded so far, by file.
QHash<QString, QLibrary *> &loaded()
{
    static QHash<QString, QLibrary *> libraries;
    return libraries;
}

void *entryOf(const QString &path, const char *entry)
{
    if (path.isEmpty()) {
        g_error = QStringLiteral("no such library in the installation folder");
        return nullptr;
    }
    QLibrary *lib = loaded().value(path);
    if (!lib) {
        // An absolute path: the loader never searches the current folder.
        auto fresh = std::make_unique<QLibrary>(path);
        if (!fresh->load()) {
            g_error = fresh->errorString();
            return nullptr;
        }
        lib = fresh.release();
        loaded().insert(path, lib);
    }
    void *f = reinterpret_cast<void *>(lib->resolve(entry));
    g_error = f ? QString() : QStringLiteral("no entry %1 in %2").arg(QLatin1String(entry), path);
    return f;
}

} // namespace

void *OwnMakerEntry(const QString &library, const char *entry)
{
    return entryOf(fileInFolder(dataRoot() + QLatin1Char('/'), library), entry);
}

void *RecalcEntry(const char *entry)
{
    QString name = GetProfileString(QStringLiteral("Path"), QStringLiteral("PATHRECALC"), QStringLiteral("REcalc.dll"));
    if (name.trimmed().isEmpty())
        name = QStringLiteral("REcalc.dll");
    if (name.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
        name.chop(4);
    // A plain name of the installation folder only: the value comes from the
    // settings and must not lead anywhere else.
    return entryOf(fileInFolder(dataRoot() + QLatin1Char('/'), name), entry);
}

QString OwnMakerError() { return g_error; }

} // namespace qv
