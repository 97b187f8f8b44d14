#include "sections/recovery/TessarinBridge.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <memory>

namespace qv {
namespace {
QString g_lastError;
constexpr auto kLibraryName = "libtessarin.so";
} // namespace

QString TessarinBridge::LastError() { return g_lastError; }

QString TessarinBridge::LibraryPath()
{
    // The installation's folder, where the makers' libraries are installed,
    // then the program's folder and the one above it (a build's layout).
    QStringList folders;
    const QString installation = dataRoot();
    if (!installation.isEmpty())
        folders << installation;
    const QString program = QCoreApplication::applicationDirPath();
    if (!program.isEmpty())
        folders << program << QDir(program).absoluteFilePath(QStringLiteral(".."));
    for (const QString &folder : std::as_const(folders)) {
        const QFileInfo file(QDir(folder).absoluteFilePath(QLatin1String(kLibraryName)));
        if (file.isFile())
            return file.canonicalFilePath();
    }
    return QString();
}

TessarinBridge *TessarinBridge::Instance()
{
    static std::unique_ptr<TessarinBridge> instance;
    if (instance)
        return instance.get();
    const QString path = LibraryPath();
    if (path.isEmpty()) {
        g_lastError = QStringLiteral("%1 not found in the installation nor beside the program").arg(QLatin1String(kLibraryName));
        return nullptr;
    }
    // An absolute path: the loader never searches the current folder.
    auto *lib = new QLibrary(path);
    if (!lib->load()) {
        g_lastError = lib->errorString();
        delete lib;
        return nullptr;
    }
    auto bridge = std::unique_ptr<TessarinBridge>(new TessarinBridge);
    bridge->m_startup = reinterpret_cast<Startup1>(lib->resolve("HolmakSTARTUP1"));
    bridge->m_calc = reinterpret_cast<Calc1>(lib->resolve("HolmakCALCPWT1"));
    bridge->m_getResult = reinterpret_cast<GetResult1>(lib->resolve("HolmakGETRESULTPWT1"));
    if (!bridge->m_startup || !bridge->m_calc || !bridge->m_getResult) {
        g_lastError = QStringLiteral("%1 lacks its entry points").arg(QLatin1String(kLibraryName));
        lib->unload();
        delete lib;
        return nullptr;
    }
    // The library stays loaded for the life of the program (its engine
    // starts once per run).
    instance = std::move(bridge);
    g_lastError.clear();
    return instance.get();
}

int TessarinBridge::Startup()
{
    const char16_t empty[1] = {0};
    return m_startup(empty);
}

int TessarinBridge::Calculate(const double *record)
{
    const char16_t empty[1] = {0};
    return m_calc(record, empty);
}

int TessarinBridge::GetResult(TessVariant *results, int number) { return m_getResult(results, number, 0); }

} // namespace qv
