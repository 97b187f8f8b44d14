#pragma once
// Tessarin: bridge between the program and the plate heat-exchanger engine.
// Three plain C functions, loaded by name:
//   HolmakSTARTUP1(folder)                 0 ready, -100 / -99 failure
//   HolmakCALCPWT1(record, folder)         number of results (>= 1), <= 0 failure
//                                          (-103: a record the engine would misread)
//   HolmakGETRESULTPWT1(array, n, unused)  0 filled, -102 / -99 failure
// Texts are zero-terminated UTF-16 strings. The record holds 50 doubles; the
// result array at least 125 variants (elements 125 and above are never written).

#include <cstdint>
#include <cstdlib>

#if defined(_WIN32)
#define TESSARIN_EXPORT __declspec(dllexport)
#else
#define TESSARIN_EXPORT __attribute__((visibility("default")))
#endif

// Variant types as OLE Automation numbers them.
enum : uint16_t { TESS_VT_EMPTY = 0, TESS_VT_R8 = 5, TESS_VT_BSTR = 8 };

// One result element: empty, a double, or a text. A text is allocated by the
// library with malloc; the caller frees it with TessVariantClear.
struct TessVariant {
    uint16_t vt = TESS_VT_EMPTY;
    uint16_t reserved1 = 0, reserved2 = 0, reserved3 = 0;
    union {
        double dblVal;
        char16_t *bstrVal;
    };
    TessVariant() : dblVal(0.0) {}
};

inline void TessVariantClear(TessVariant *v)
{
    if (v->vt == TESS_VT_BSTR)
        std::free(v->bstrVal);
    v->vt = TESS_VT_EMPTY;
    v->dblVal = 0.0;
}

// Receives every message the library shows (text, caption). Without a sink the
// messages go to the standard error stream. The host program installs one that
// shows its own message box.
typedef void (*TessarinMessageSink)(const char16_t *text, const char16_t *caption);

extern "C" {
TESSARIN_EXPORT int32_t HolmakSTARTUP1(const char16_t *folder);
TESSARIN_EXPORT int32_t HolmakCALCPWT1(const double *record, const char16_t *folder);
TESSARIN_EXPORT int32_t HolmakGETRESULTPWT1(TessVariant *results, int32_t number, int32_t unused);
TESSARIN_EXPORT void TessarinSetMessageSink(TessarinMessageSink sink);
}

// Number of result keys (indexes 0 to 126; 125 and 126, the winter case's
// bypass flow and the supply temperature with the bypassed air mixed in,
// follow the engine's own keys).
constexpr int kTessResultCount = 127;
// Number of doubles in an engine input record.
constexpr int kTessInputCount = 50;
// HolmakCALCPWT1's answer to a record it refuses before the engine sees it
// (a humidity that is no number, a negative pack length, an unknown series).
constexpr int32_t kTessRefusedRecord = -103;
