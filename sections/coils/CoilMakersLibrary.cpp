#include "sections/coils/CoilMakersLibrary.h"

#include "makers/cliwraper/CliWraper.h"
#include "platform/Paths.h"
#include "sections/coils/CoilMakerLibrary.h"

#include <QLibrary>

#include <memory>

namespace qv {
namespace {

// The library of the installation folder with its entry points; reloaded
// when the installation folder changes.
struct Binding {
    QvHidriaCoilsFn hidria = nullptr;
    QvTpsCalculateFn tpsCalculate = nullptr;
    QvTpsGetResultFn tpsGetResult = nullptr;
    QvFacoCoilsFn faco = nullptr;
    QvHcCoilsFn hccoils = nullptr;
    QvHcTextFn hcSupply = nullptr, hcExhaust = nullptr, hcSuction = nullptr;
    QvTpsCalculateTwFn tpsCalculateTW = nullptr;
    QvTpsGetResultTwFn tpsGetResultTW = nullptr;
    QvHcTextFn tpsHeating = nullptr, tpsCooling = nullptr;
    QvHcCoilsPairFn hccoilsPair = nullptr;
};

QString g_error;

const Binding *bound()
{
    static std::unique_ptr<Binding> binding;
    static QString loadedFrom;
    const QString path = CoilMakersLibraryPath();
    if (binding && loadedFrom == path)
        return binding.get();
    binding.reset();
    loadedFrom.clear();
    if (path.isEmpty()) {
        g_error = QStringLiteral("no installation folder");
        return nullptr;
    }
    // An absolute path: the loader never searches the current folder.
    auto *lib = new QLibrary(path);
    if (!lib->load()) {
        g_error = lib->errorString();
        delete lib;
        return nullptr;
    }
    auto b = std::make_unique<Binding>();
    b->hidria = reinterpret_cast<QvHidriaCoilsFn>(lib->resolve("HidriaCoils"));
    b->tpsCalculate = reinterpret_cast<QvTpsCalculateFn>(lib->resolve("TPSCalculateSC"));
    b->tpsGetResult = reinterpret_cast<QvTpsGetResultFn>(lib->resolve("TPSGetResultSC"));
    b->faco = reinterpret_cast<QvFacoCoilsFn>(lib->resolve("FACOCoils"));
    b->hccoils = reinterpret_cast<QvHcCoilsFn>(lib->resolve("HCCoils"));
    b->hccoilsPair = reinterpret_cast<QvHcCoilsPairFn>(lib->resolve("HCCoilsPair"));
    b->hcSupply = reinterpret_cast<QvHcTextFn>(lib->resolve("HCCOILSGetCodeSupply"));
    b->hcExhaust = reinterpret_cast<QvHcTextFn>(lib->resolve("HCCOILSGetCodeExhaust"));
    b->hcSuction = reinterpret_cast<QvHcTextFn>(lib->resolve("HCCOILSGetSuctionConnection"));
    b->tpsCalculateTW = reinterpret_cast<QvTpsCalculateTwFn>(lib->resolve("TPSCalculateTW"));
    b->tpsGetResultTW = reinterpret_cast<QvTpsGetResultTwFn>(lib->resolve("TPSGetResultTW"));
    b->tpsHeating = reinterpret_cast<QvHcTextFn>(lib->resolve("TPSGetCodeHeating"));
    b->tpsCooling = reinterpret_cast<QvHcTextFn>(lib->resolve("TPSGetCodeCooling"));
    // The library stays loaded for the life of the program.
    binding = std::move(b);
    loadedFrom = path;
    g_error.clear();
    return binding.get();
}

template <class Fn>
Fn entry(Fn Binding::*member, const char *name)
{
    const Binding *b = bound();
    if (b && !(b->*member))
        g_error = QStringLiteral("%1: %2").arg(CoilMakersLibraryPath(), QString::fromLatin1(name));
    return b ? b->*member : nullptr;
}

// A record of the library into a result record; the record lives on the heap.
template <class Call>
int withRecord(COILMULTIRESULT &output, Call call)
{
    output.Clear();
    auto record = std::make_unique<QvCoilOutput>();
    ClearCoilRecord(*record);
    const int result = call(record.get());
    ReadCoilRecord(*record, output);
    return result;
}

QString text(QvHcTextFn fn)
{
    if (!fn)
        return {};
    const int length = fn(nullptr, 0);
    if (length <= 0)
        return {};
    std::u16string buffer(size_t(std::min(length, 4096)), u'\0');
    fn(buffer.data(), int(buffer.size()));
    return QString::fromUtf16(buffer.data(), qsizetype(buffer.size()));
}

CoilMakerEntries installed()
{
    CoilMakerEntries e;
    e.hidria = [](const double *in, COILMULTIRESULT &out) {
        const auto fn = entry(&Binding::hidria, "HidriaCoils");
        return fn ? withRecord(out, [&](QvCoilOutput *r) { return fn(in, r); }) : kLibraryMissing;
    };
    e.faco = [](const double *in, COILMULTIRESULT &out) {
        const auto fn = entry(&Binding::faco, "FACOCoils");
        return fn ? withRecord(out, [&](QvCoilOutput *r) { return fn(in, r); }) : kLibraryMissing;
    };
    e.hccoils = [](const double *in, COILMULTIRESULT &out) {
        const auto fn = entry(&Binding::hccoils, "HCCoils");
        return fn ? withRecord(out, [&](QvCoilOutput *r) { return fn(in, r); }) : kLibraryMissing;
    };
    e.tpsCalculate = [](const double *in, const QString &t, int kind) {
        const auto fn = entry(&Binding::tpsCalculate, "TPSCalculateSC");
        return fn ? fn(in, reinterpret_cast<const char16_t *>(t.utf16()), kind) : kLibraryMissing;
    };
    e.tpsGetResult = [](COILMULTIRESULT &out, int number) {
        const auto fn = entry(&Binding::tpsGetResult, "TPSGetResultSC");
        return fn ? withRecord(out, [&](QvCoilOutput *r) { return fn(r, number); }) : kLibraryMissing;
    };
    e.tpsCalculateTW = [](const double *common, const double *heating, const double *cooling, const QString &t,
                          int kind) {
        const auto fn = entry(&Binding::tpsCalculateTW, "TPSCalculateTW");
        return fn ? fn(common, heating, cooling, reinterpret_cast<const char16_t *>(t.utf16()), kind) : kLibraryMissing;
    };
    e.tpsGetResultTW = [](COILMULTIRESULT &common, COILMULTIRESULT &heating, COILMULTIRESULT &cooling, int number) {
        const auto fn = entry(&Binding::tpsGetResultTW, "TPSGetResultTW");
        if (!fn)
            return kLibraryMissing;
        auto c = std::make_unique<QvCoilOutput>(), h = std::make_unique<QvCoilOutput>(),
             k = std::make_unique<QvCoilOutput>();
        ClearCoilRecord(*c);
        ClearCoilRecord(*h);
        ClearCoilRecord(*k);
        const int result = fn(c.get(), h.get(), k.get(), number);
        common.Clear();
        heating.Clear();
        cooling.Clear();
        ReadCoilRecord(*c, common);
        ReadCoilRecord(*h, heating);
        ReadCoilRecord(*k, cooling);
        return result;
    };
    e.tpsCodeHeating = [] { return text(entry(&Binding::tpsHeating, "TPSGetCodeHeating")); };
    e.tpsCodeCooling = [] { return text(entry(&Binding::tpsCooling, "TPSGetCodeCooling")); };
    e.hcCodeSupply = [] { return text(entry(&Binding::hcSupply, "HCCOILSGetCodeSupply")); };
    e.hcCodeExhaust = [] { return text(entry(&Binding::hcExhaust, "HCCOILSGetCodeExhaust")); };
    e.hccoilsPair = [](const double *in, HCCOILSPAIRRESULT &out) {
        const auto fn = entry(&Binding::hccoilsPair, "HCCoilsPair");
        out.Clear();
        if (!fn)
            return kLibraryMissing;
        auto record = std::make_unique<QvCoilPairOutput>();
        for (QvCoilSlot &s : record->slot) {
            s.kind = QvCoilUnused;
            s.number = 0.0;
            s.text[0] = '\0';
        }
        const int result = fn(in, record.get());
        for (int i = 0; i < HCCOILSPAIRRESULT::Size; ++i) {
            const QvCoilSlot &s = record->slot[i];
            if (s.kind == QvCoilNumber)
                out.Set(i, s.number);
            else if (s.kind == QvCoilText)
                out.Set(i, QString::fromUtf8(s.text, int(qstrnlen(s.text, QVCOIL_TEXT))));
        }
        return result;
    };
    e.hcSuctionConnection = [] { return text(entry(&Binding::hcSuction, "HCCOILSGetSuctionConnection")); };
    return e;
}

} // namespace

QString CoilMakersLibraryPath() { return fileInFolder(dataRoot() + QLatin1Char('/'), QStringLiteral("CLIWraper")); }

QString CoilMakersLibraryError() { return g_error; }

CoilMakerEntries &CoilMakers()
{
    static CoilMakerEntries entries = installed();
    return entries;
}

void ResetCoilMakers() { CoilMakers() = installed(); }

int CallHCCoils(const double *input, COILMULTIRESULT &output)
{
    const auto &fn = CoilMakers().hccoils;
    return fn ? fn(input, output) : kLibraryMissing;
}

int CallHCCoils(const double *input, HCCOILSPAIRRESULT &output)
{
    const auto &fn = CoilMakers().hccoilsPair;
    if (!fn) {
        output.Clear();
        return kLibraryMissing;
    }
    return fn(input, output);
}

QString GetHCCoilsCodeSupply()
{
    const auto &fn = CoilMakers().hcCodeSupply;
    return fn ? fn() : QString();
}

QString GetHCCoilsCodeExhaust()
{
    const auto &fn = CoilMakers().hcCodeExhaust;
    return fn ? fn() : QString();
}

QString GetHCCoilsSuctionConnection()
{
    const auto &fn = CoilMakers().hcSuctionConnection;
    return fn ? fn() : QString();
}

} // namespace qv
