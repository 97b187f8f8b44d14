#include "platform/OnDemandLibrary.h"

#include <QFile>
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

MissingLibraryReporter &reporter()
{
    static MissingLibraryReporter r;
    return r;
}

} // namespace

void *OnDemandLibrary::Function(const char *name, QString *error)
{
    QMutexLocker lock(&libraryMutex());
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

OnDemandLibrary &WorkbookLibrary()
{
    static OnDemandLibrary library{QStringLiteral(QV_WORKBOOK_LIBRARY)};
    return library;
}

OnDemandLibrary &ZipLibrary()
{
    static OnDemandLibrary library{QStringLiteral(QV_ZIP_LIBRARY)};
    return library;
}

} // namespace qv
