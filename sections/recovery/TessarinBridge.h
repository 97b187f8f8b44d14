#pragma once
// The plate heat-exchanger engine as the program reaches it: the bridge
// library libtessarin.so, loaded by its absolute path from the program's
// folder (never from the current folder or a path read out of data) at its
// first use, and its three entry points.

#include "makers/tessarin/Tessarin.h"

#include <QString>

namespace qv {

class TessarinBridge {
public:
    // The library beside the program; null when it cannot be loaded or lacks
    // an entry point (the reason is in LastError()).
    static TessarinBridge *Instance();
    static QString LastError();
    // Where the library is looked for: the program's folder, then the folder
    // above it (a test program's folder lies inside the build folder).
    static QString LibraryPath();

    // The engine's own answers: 0 started; the number of results (< 1 a
    // failure); 0 when the result array was filled.
    int Startup();
    int Calculate(const double *record);
    int GetResult(TessVariant *results, int number);

private:
    TessarinBridge() = default;
    using Startup1 = int32_t (*)(const char16_t *);
    using Calc1 = int32_t (*)(const double *, const char16_t *);
    using GetResult1 = int32_t (*)(TessVariant *, int32_t, int32_t);
    Startup1 m_startup = nullptr;
    Calc1 m_calc = nullptr;
    GetResult1 m_getResult = nullptr;
};

} // namespace qv
