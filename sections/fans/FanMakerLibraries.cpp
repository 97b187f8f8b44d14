#include "sections/fans/FanMakerLibraries.h"

#include "makers/fan/FanLibraries.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <memory>

namespace qv {
namespace {
QString g_lastError;
}

QString FanMakerLibrary::LastError() { return g_lastError; }

QString FanMakerLibrary::LibraryPath(const QString &baseName)
{
    return fileInFolder(dataRoot() + QLatin1Char('/'), baseName);
}

FanMakerLibrary *FanMakerLibrary::Get(const QString &baseName)
{
    // One binding per file: a library removed from the installation is not
    // used again once the program runs on another installation folder.
    static QHash<QString, std::shared_ptr<FanMakerLibrary>> loaded;
    const QString path = LibraryPath(baseName);
    if (path.isEmpty()) {
        g_lastError = QStringLiteral("no installation folder");
        return nullptr;
    }
    if (auto it = loaded.find(path); it != loaded.end())
        return it->get();
    // An absolute path: the loader never searches the current folder.
    auto *lib = new QLibrary(path);
    if (!lib->load()) {
        g_lastError = lib->errorString();
        delete lib;
        return nullptr;
    }
    // The library stays loaded for the life of the program.
    std::shared_ptr<FanMakerLibrary> f(new FanMakerLibrary);
    f->m_lib = lib;
    loaded.insert(path, f);
    g_lastError.clear();
    return f.get();
}

void *FanMakerLibrary::Entry(const char *name) const
{
    auto *lib = static_cast<QLibrary *>(m_lib);
    void *f = lib ? reinterpret_cast<void *>(lib->resolve(name)) : nullptr;
    if (!f)
        g_lastError = QStringLiteral("entry point %1 missing").arg(QLatin1String(name));
    return f;
}

bool NicotraSelect(const double request[13], const QString &series, QByteArray &results)
{
    FanMakerLibrary *lib = FanMakerLibrary::Get(QStringLiteral("nicotra"));
    auto select = lib ? reinterpret_cast<QvNicotraSelectFn>(lib->Entry(QVFAN_NICOTRA_SELECT)) : nullptr;
    if (!select)
        return false;
    if (results.size() != QVFAN_NICOTRA_RECORD * QVFAN_NICOTRA_RECORDS)
        results = QByteArray(QVFAN_NICOTRA_RECORD * QVFAN_NICOTRA_RECORDS, '\0');
    int status = 0;
    double further = 0;
    const QByteArray name = series.toLatin1();
    select(&status, &status, request, name.constData(), &status, &status, &further,
           reinterpret_cast<unsigned char *>(results.data()));
    return true;
}

bool NicotraCurves(const char *which, const QString &model, QByteArray &buffer)
{
    FanMakerLibrary *lib = FanMakerLibrary::Get(QStringLiteral("nicotra"));
    auto curves = lib ? reinterpret_cast<QvNicotraCurvesFn>(lib->Entry(which)) : nullptr;
    buffer = QByteArray(QVFAN_CURVE_BUFFER, '\0');
    if (!curves)
        return false;
    int a = 0, b = 0;
    QString name = model;
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    const QByteArray text = name.toLatin1();
    curves(text.constData(), &a, &b, reinterpret_cast<unsigned char *>(buffer.data()));
    return true;
}

bool ZiehlCommand(const QString &request, QString &answer)
{
    answer.clear();
    FanMakerLibrary *lib = FanMakerLibrary::Get(QStringLiteral("ziehlabegg"));
    auto command = lib ? reinterpret_cast<QvZiehlCommandFn>(lib->Entry(QVFAN_ZIEHL_COMMAND)) : nullptr;
    if (!command)
        return false;
    static_assert(sizeof(char16_t) == sizeof(unsigned short));
    const unsigned short *text = command(reinterpret_cast<const unsigned short *>(request.utf16()));
    // Copied at once, never beyond a sane length.
    if (text) {
        qsizetype n = 0;
        while (n < (qsizetype(1) << 24) && text[n])
            ++n;
        answer = QString(reinterpret_cast<const QChar *>(text), n);
    }
    return true;
}

bool EbmOperation(const char *which, const QString &request, QString &reply, int &result)
{
    reply.clear();
    result = -1;
    FanMakerLibrary *lib = FanMakerLibrary::Get(QStringLiteral("ebmpapst"));
    auto operation = lib ? reinterpret_cast<QvEbmOperationFn>(lib->Entry(which)) : nullptr;
    if (!operation)
        return false;
    const QByteArray text = request.left(QVFAN_EBM_REPLY - 1).toLatin1();
    QByteArray buffer(QVFAN_EBM_REPLY, '\0');
    char *out = buffer.data();
    result = operation(text.constData(), &out);
    // The reply ends at its zero or at the buffer's end.
    buffer[QVFAN_EBM_REPLY - 1] = '\0';
    reply = QString::fromLatin1(buffer.constData(), qstrnlen(buffer.constData(), QVFAN_EBM_REPLY));
    return true;
}

} // namespace qv
