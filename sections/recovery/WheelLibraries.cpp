/*
 * Binds two calculation libraries of the installation folder at run time and wraps their C
 * functions in C++ objects. Both go through loadInstalled, which turns a path into a loaded
 * QLibrary or a reason. The selection library is held as one shared SireLibrary, rebuilt when its
 * path changes. The recuperator side makes a new LibraryServer at each CreateInstalled call, and
 * Create puts a replaceable factory in front of it. The required entry points are checked before
 * an object is handed out, so the calculating methods call them without a test.
 */
#include "sections/recovery/WheelLibraries.h"

#include "makers/wheel/WheelLibrary.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace qv {
namespace {

// Set in the course of Instance(): the reason of a failed load or binding, emptied again when one
// succeeds.
QString g_sireError;

// Loads a library of the installation folder by base name; null with the
// reason when it cannot.
QLibrary *loadInstalled(const QString &path, QString &error)
{
    if (path.isEmpty()) {
        error = QStringLiteral("no installation folder");
        return nullptr;
    }
    // An absolute path: the loader never searches the current folder. The
    // library's real file, so that it finds its catalogue beside itself for
    // as long as it stays loaded, even when it was reached through a link.
    const QFileInfo named(path);
    QString real;
    // The bare name is tried first, then the Linux form: a path ending in sirelib tests sirelib,
    // then libsirelib.so, in the same folder.
    for (const QString &file : {named.fileName(), QStringLiteral("lib%1.so").arg(named.fileName())}) {
        const QFileInfo candidate(named.dir(), file);
        if (candidate.isFile()) {
            real = candidate.canonicalFilePath();
            break;
        }
    }
    // With neither file there, the path goes to QLibrary as given, which tries the platform's own
    // suffixes, such as .dll.
    auto *lib = new QLibrary(real.isEmpty() ? path : real);
    if (!lib->load()) {
        error = lib->errorString();
        delete lib;
        return nullptr;
    }
    return lib;
}

// A local static is built at the first call, so a factory can be set whatever the order in which
// other static objects are initialised. It starts empty, which Create takes as no factory.
std::function<std::unique_ptr<RecuperatorServer>()> &factory()
{
    static std::function<std::unique_ptr<RecuperatorServer>()> f;
    return f;
}

// Owns the library's opaque object and gives it back through RecuperatorRelease when destroyed.
// The QLibrary is only pointed to and is not unloaded here.
class LibraryServer : public RecuperatorServer {
public:
    LibraryServer(QLibrary *lib, void *object) : m_lib(lib), m_object(object)
    {
        m_release = reinterpret_cast<RecuperatorReleaseFn>(lib->resolve("RecuperatorRelease"));
        m_put = reinterpret_cast<RecuperatorPutFn>(lib->resolve("RecuperatorPut"));
        m_get = reinterpret_cast<RecuperatorGetFn>(lib->resolve("RecuperatorGet"));
        m_text = reinterpret_cast<RecuperatorGetTextFn>(lib->resolve("RecuperatorGetText"));
        m_invoke = reinterpret_cast<RecuperatorInvokeFn>(lib->resolve("RecuperatorInvoke"));
    }
    ~LibraryServer() override
    {
        if (m_release)
            m_release(m_object);
    }
    // Must hold before Put, Get, GetText or Calculate is called, since they use their pointers
    // unchecked; CreateInstalled sees to it.
    bool complete() const { return m_release && m_put && m_get && m_text && m_invoke; }
    void Put(int property, double value) override { m_put(m_object, property, value); }
    double Get(int property) override { return m_get(m_object, property); }
    QString GetText(int property) override
    {
        // The library is told the buffer's size, 256 bytes; a negative answer becomes an empty
        // string.
        char buffer[256];
        return m_text(m_object, property, buffer, int(sizeof buffer)) < 0 ? QString() : QString::fromUtf8(buffer);
    }
    int Calculate() override { return m_invoke(m_object, RECUPERATOR_CALCULATE); }

private:
    QLibrary *m_lib;
    void *m_object;
    RecuperatorReleaseFn m_release = nullptr;
    RecuperatorPutFn m_put = nullptr;
    RecuperatorGetFn m_get = nullptr;
    RecuperatorGetTextFn m_text = nullptr;
    RecuperatorInvokeFn m_invoke = nullptr;
};

} // namespace

// ---- the selection library ---------------------------------------------------------------

QString SireLibrary::LibraryPath() { return fileInFolder(dataRoot() + QLatin1Char('/'), QStringLiteral("sirelib")); }

QString SireLibrary::LastError() { return g_sireError; }

// The object is kept as long as LibraryPath() gives the path it was loaded from. After a change of
// path the old object is destroyed, so a pointer from an earlier call must not be used any more.
// After a failure nothing is kept and the next call tries again.
SireLibrary *SireLibrary::Instance()
{
    static std::unique_ptr<SireLibrary> instance;
    static QString loadedFrom;
    const QString path = LibraryPath();
    if (instance && loadedFrom == path)
        return instance.get();
    instance.reset();
    QLibrary *lib = loadInstalled(path, g_sireError);
    if (!lib)
        return nullptr;
    auto s = std::unique_ptr<SireLibrary>(new SireLibrary);
    s->m_select = reinterpret_cast<void *>(lib->resolve("SelectRec"));
    s->m_results = reinterpret_cast<void *>(lib->resolve("GetRecResults"));
    s->m_model = reinterpret_cast<void *>(lib->resolve("RecModelInfo"));
    s->m_error = reinterpret_cast<void *>(lib->resolve("SireLastError"));
    // SireLastError may be absent: LastRefusal then answers with an empty string.
    if (!s->m_select || !s->m_results || !s->m_model) {
        g_sireError = QStringLiteral("sirelib lacks its entry points");
        // Deleting a QLibrary does not unload the library, hence the explicit unload first.
        lib->unload();
        delete lib;
        return nullptr;
    }
    // The library stays loaded for the life of the program.
    instance = std::move(s);
    loadedFrom = path;
    g_sireError.clear();
    return instance.get();
}

int SireLibrary::SelectRec(const double *input) { return reinterpret_cast<SelectRecFn>(m_select)(input); }

int SireLibrary::GetRecResults(int n, double *result)
{
    return reinterpret_cast<GetRecResultsFn>(m_results)(n, result);
}

QString SireLibrary::RecModelInfo(int n)
{
    const char *text = reinterpret_cast<RecModelInfoFn>(m_model)(n);
    return text ? QString::fromUtf8(text) : QString();
}

QString SireLibrary::LastRefusal()
{
    const char *text = m_error ? reinterpret_cast<SireLastErrorFn>(m_error)() : nullptr;
    return text ? QString::fromUtf8(text) : QString();
}

// ---- the RECUPERATOR calculation ------------------------------------------------------------

QString RecuperatorServer::LibraryPath()
{
    return fileInFolder(dataRoot() + QLatin1Char('/'), QStringLiteral("recuperator"));
}

void RecuperatorServer::SetFactory(std::function<std::unique_ptr<RecuperatorServer>()> f) { factory() = std::move(f); }

// With a factory set, its result is returned as it is, even null, and error is not written.
std::unique_ptr<RecuperatorServer> RecuperatorServer::Create(QString *error)
{
    if (factory())
        return factory()();
    return CreateInstalled(error);
}

std::unique_ptr<RecuperatorServer> RecuperatorServer::CreateInstalled(QString *error)
{
    QString why;
    // The library stays loaded once an object was made of it.
    QLibrary *lib = loadInstalled(LibraryPath(), why);
    if (!lib) {
        if (error)
            *error = why;
        return nullptr;
    }
    auto create = reinterpret_cast<RecuperatorCreateFn>(lib->resolve("RecuperatorCreate"));
    void *object = create ? create() : nullptr;
    auto server = object ? std::make_unique<LibraryServer>(lib, object) : nullptr;
    // A missing RecuperatorCreate, a null object and a missing function all end here. An object
    // already made is given back when server goes out of scope, provided RecuperatorRelease was
    // found.
    if (!server || !server->complete()) {
        if (error)
            *error = QStringLiteral("recuperator lacks its entry points");
        return nullptr;
    }
    return server;
}

} // namespace qv
