/*
 * Opens shared libraries at run time in three ways. OnDemandLibrary opens one under a common mutex
 * when a function of it is first asked for, and keeps it open, because the forwarders store the
 * pointers they get. OpenProgramModule takes a module already loaded or the first candidate file
 * present, and accepts it only if its interface number matches. LibraryPreload opens a list of
 * files on its own thread, and StartPlugins can supply such a list; its results may be read only
 * after Wait has joined that thread.
 */
#include "platform/OnDemandLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QtGlobal>

#include <dlfcn.h>

#ifndef QV_WORKBOOK_LIBRARY
#define QV_WORKBOOK_LIBRARY "libxlsxwriter.so"
#endif
#ifndef QV_ZIP_LIBRARY
#define QV_ZIP_LIBRARY "libzip.so"
#endif

namespace qv {

namespace {

QMutex &libraryMutex()
{
    static QMutex m;
    return m;
}

// Empty until a reporter is set; while it is empty, ReportMissingLibrary writes to the log
// instead.
MissingLibraryReporter &reporter()
{
    static MissingLibraryReporter r;
    return r;
}

} // namespace

void *OnDemandLibrary::Function(const char *name, QString *error)
{
    QMutexLocker lock(&libraryMutex());
    // A failed open leaves m_handle null, which is what makes the next call try again.
    if (!m_handle) {
        // Every name bound now: a library that does not fit is refused here,
        // not in the middle of a command.
        m_handle = ::dlopen(QFile::encodeName(m_fileName).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            if (error)
                *error = QString::fromLocal8Bit(::dlerror());
            return nullptr;
        }
    }
    // Searching through the handle finds the library's own function and not the program's
    // forwarder of the same name.
    void *f = ::dlsym(m_handle, name);
    if (!f && error)
        *error = QStringLiteral("%1: %2").arg(QLatin1String(name), QString::fromLocal8Bit(::dlerror()));
    return f;
}

void SetMissingLibraryReporter(MissingLibraryReporter r)
{
    reporter() = std::move(r);
}

void ReportMissingLibrary(const QString &file, const QString &why)
{
    if (reporter())
        reporter()(file, why);
    else
        qWarning("The library %s cannot be opened: %s", qPrintable(file), qPrintable(why));
}

#ifndef QV_MODULES_FROM_BIN
#define QV_MODULES_FROM_BIN "../lib/quarvelo"
#endif

QStringList ProgramModuleCandidates(const QString &programFolder, const QString &fileName)
{
    const QDir folder(programFolder);
    // For "/opt/q/bin" and "m.so", with the default module folder: "/opt/q/bin/m.so", then
    // "/opt/q/lib/quarvelo/m.so".
    return {QDir::cleanPath(folder.filePath(fileName)),
            QDir::cleanPath(folder.filePath(QStringLiteral(QV_MODULES_FROM_BIN "/") + fileName))};
}

ProgramModule OpenProgramModule(const QString &fileName, const QStringList &candidates, const char *interfaceFunction,
                                const char *factoryFunction, int interface,
                                const std::function<QString(int, const QString &)> &text)
{
    ProgramModule m;
    // RTLD_NOLOAD gives a handle only if the module is already in the process; otherwise it loads
    // nothing and the candidates are tried.
    void *handle = ::dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_NOLOAD);
    m.file = fileName;
    if (!handle) {
        m.file.clear();
        for (const QString &candidate : candidates) {
            if (!QFileInfo(candidate).isFile())
                continue;
            m.file = candidate;
            // Every name bound now: a module that does not fit is refused
            // here, not in the middle of a command.
            handle = ::dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!handle)
                m.why = QString::fromLocal8Bit(::dlerror());
            // The first file present ends the search even if it did not open, so file and why
            // speak of that file and a later candidate does not hide the failure.
            break;
        }
        if (m.file.isEmpty()) {
            m.file = candidates.join(QStringLiteral(", "));
            m.why = text(3603001, QStringLiteral("il file non c'è"));
        }
    }
    if (handle) {
        auto answers = reinterpret_cast<int (*)()>(::dlsym(handle, interfaceFunction));
        void *factory = ::dlsym(handle, factoryFunction);
        // The interface function is called only when both symbols were found. The handle stays
        // open on success, since factory points into the module.
        if (answers && factory && answers() == interface) {
            m.factory = factory;
            m.why.clear();
            return m;
        }
        m.why = text(3603002, QStringLiteral("non è un modulo di questa versione del programma"));
    }
    return m;
}

QString ProgramModuleFailure(const QString &message, const ProgramModule &module)
{
    const QString file = QDir::toNativeSeparators(module.file);
    // Both values go in through one arg call, so a "%2" in the path is not taken for the place of
    // the reason.
    return message.contains(QLatin1String("%1")) && message.contains(QLatin1String("%2"))
               ? message.arg(file, module.why)
               : message + QLatin1Char(' ') + file + QStringLiteral(": ") + module.why;
}

LibraryPreload::LibraryPreload(std::function<QStringList()> files)
{
    if (!files)
        return;
    m_thread = std::thread([this, files = std::move(files)] {
        m_files = files();
        // One slot for each file, at the same index; a slot still null after Wait marks a file
        // that did not open.
        m_handles.assign(size_t(m_files.size()), nullptr);
        for (qsizetype i = 0; i < m_files.size(); ++i)
            m_handles[size_t(i)] = ::dlopen(QFile::encodeName(m_files[i]).constData(), RTLD_LAZY | RTLD_LOCAL);
    });
}

LibraryPreload::~LibraryPreload()
{
    // Needed first: the thread may still be filling m_handles, and destroying a std::thread that
    // was not joined ends the program.
    Wait();
    for (void *h : m_handles)
        if (h)
            ::dlclose(h);
}

void LibraryPreload::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
    m_waited = true;
}

QStringList LibraryPreload::Opened() const
{
    QStringList opened;
    // Before Wait the thread may still be writing both lists, so nothing is read and the answer is
    // empty.
    if (!m_waited)
        return opened;
    for (size_t i = 0; i < m_handles.size(); ++i)
        if (m_handles[i])
            opened << m_files[qsizetype(i)];
    return opened;
}

QStringList StartPlugins()
{
    QStringList files;
    const QStringList folders = QCoreApplication::libraryPaths();
    // The first plug-in folder holding the kind, as Qt's plug-in loader takes it.
    const auto firstFolder = [&folders](const QString &kind) -> QString {
        for (const QString &f : folders)
            if (QFileInfo(f + QLatin1Char('/') + kind).isDir())
                return f + QLatin1Char('/') + kind;
        return {};
    };
    const QString drivers = firstFolder(QStringLiteral("sqldrivers"));
    if (!drivers.isEmpty() && QFileInfo(drivers + QStringLiteral("/libqsqlite.so")).isFile())
        files << drivers + QStringLiteral("/libqsqlite.so");
    for (const QString &kind : {QStringLiteral("imageformats"), QStringLiteral("iconengines")}) {
        const QString folder = firstFolder(kind);
        if (folder.isEmpty())
            continue;
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.so")}, QDir::Files, QDir::Name))
            files << folder + QLatin1Char('/') + name;
    }
    return files;
}

OnDemandLibrary &WorkbookLibrary()
{
    // Making the object only stores the name; the library is opened by the first call of Function.
    static OnDemandLibrary library{QStringLiteral(QV_WORKBOOK_LIBRARY)};
    return library;
}

OnDemandLibrary &ZipLibrary()
{
    static OnDemandLibrary library{QStringLiteral(QV_ZIP_LIBRARY)};
    return library;
}

} // namespace qv
