#include "sections/coils/CoilMakerLibrary.h"

#include "makers/coil/CoilLibrary.h"
#include "platform/Paths.h"

#include <QLibrary>
#include <memory>

namespace qv {
namespace {
QString g_lastError;
}

QString CoilMakerLibrary::LibraryPath()
{
    return fileInFolder(dataRoot() + QLatin1Char('/'), QStringLiteral("CalcdllPROK"));
}

QString CoilMakerLibrary::LastError() { return g_lastError; }

CoilMakerLibrary *CoilMakerLibrary::Dbm()
{
    static std::unique_ptr<CoilMakerLibrary> instance;
    static QString loadedFrom;
    static QLibrary *loaded = nullptr;
    const QString path = LibraryPath();
    // Another holder of the same library file (the application object) may
    // have unloaded it: its entry points are then taken again.
    if (instance && loadedFrom == path && loaded && loaded->isLoaded())
        return instance.get();
    instance.reset();
    loaded = nullptr;
    if (path.isEmpty()) {
        g_lastError = QStringLiteral("no installation folder");
        return nullptr;
    }
    // An absolute path: the loader never searches the current folder.
    auto *lib = new QLibrary(path);
    if (!lib->load()) {
        g_lastError = lib->errorString();
        delete lib;
        return nullptr;
    }
    auto init = reinterpret_cast<QvInitCoilFn>(lib->resolve("InitCoilPROK"));
    auto calc = reinterpret_cast<QvCalcCoilFn>(lib->resolve("CalcCoilPROK"));
    if (!init || !calc || init() != 1) {
        g_lastError = QStringLiteral("Error in InitCoilPROK()");
        lib->unload();
        delete lib;
        return nullptr;
    }
    // The library stays loaded for the life of the program.
    instance.reset(new CoilMakerLibrary);
    instance->m_calc = reinterpret_cast<void *>(calc);
    instance->m_calcRefrigerant = reinterpret_cast<void *>(lib->resolve("CalcRefrigerantCoilPROK"));
    loadedFrom = path;
    loaded = lib;
    g_lastError.clear();
    return instance.get();
}

int CoilMakerLibrary::Calculate(const double *input, COILMULTIRESULT &output) { return run(m_calc, input, output); }

int CoilMakerLibrary::CalculateRefrigerant(const double *input, COILMULTIRESULT &output)
{
    return run(m_calcRefrigerant, input, output);
}

int CoilMakerLibrary::run(void *entry, const double *input, COILMULTIRESULT &output)
{
    output.Clear();
    auto calc = reinterpret_cast<QvCalcCoilFn>(entry);
    if (!calc || !input)
        return 0;
    auto record = std::make_unique<QvCoilOutput>();
    ClearCoilRecord(*record);
    int scratch = 0;
    const int ok = calc(input, record.get(), &scratch);
    ReadCoilRecord(*record, output);
    return ok;
}

void ClearCoilRecord(QvCoilOutput &record)
{
    for (QvCoilSlot &s : record.slot) {
        s.kind = QvCoilUnused;
        s.number = 0.0;
        s.text[0] = '\0';
    }
}

void ReadCoilRecord(const QvCoilOutput &record, COILMULTIRESULT &output)
{
    for (int i = 0; i < COILMULTIRESULT::Size; ++i) {
        const QvCoilSlot &s = record.slot[i];
        if (s.kind == QvCoilNumber)
            output.Set(i, s.number);
        else if (s.kind == QvCoilText)
            output.Set(i, QString::fromUtf8(s.text, int(qstrnlen(s.text, QVCOIL_TEXT))));
    }
}

} // namespace qv
