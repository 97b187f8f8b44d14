// The exported functions of the bridge: start the plate heat-exchanger engine
// once per process, run a calculation from the caller's record, hand back the
// results as variants.

#include "Tessarin.h"
#include "TessarinCore.h"
#include "HolEngine.h"

#include <cstdio>
#include <dlfcn.h>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

TessarinMessageSink g_sink = nullptr;

std::u16string widen(const std::string &s)
{
    std::u16string out;
    out.reserve(s.size());
    for (unsigned char c : s)
        out.push_back(c);
    return out;
}

std::string narrow(const char16_t *s)
{
    std::string out;
    if (!s)
        return out;
    for (; *s; ++s) {
        const char16_t c = *s;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

void showMessage(const std::string &text, const std::string &caption = "Tessarin")
{
    if (g_sink) {
        const std::u16string t = widen(text), c = widen(caption);
        g_sink(t.c_str(), c.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
}

std::string trimmed(const std::string &s)
{
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

void showException(const char *what)
{
    showMessage("COleException CODE: " + trimmed(what ? what : ""), "COleException");
}

// The installation folder: the folder this library was loaded from.
std::string installationFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&HolmakSTARTUP1), &info) && info.dli_fname) {
        std::string path = info.dli_fname;
        const size_t slash = path.find_last_of('/');
        if (slash != std::string::npos)
            return path.substr(0, slash);
    }
    return {};
}

// Process-wide state: the one engine and whether it has been started.
struct CHol {
    static bool m_bInit;
    static std::unique_ptr<holmak::HolEngine> engine;

    static int HolmakSTARTUP(const std::string &folder)
    {
        if (m_bInit)
            return 0;
        try {
            std::string dir = folder;
            if (dir.empty()) {
                const std::string install = installationFolder();
                if (install.empty()) {
                    showMessage("Errore: installation folder not found");
                    return -100;
                }
                dir = install + "/HOLMAK";
            }
            engine = std::make_unique<holmak::HolEngine>();
            const int c = engine->ServiceStart(dir);
            if (c != 0) {
                char buf[1024];
                std::snprintf(buf, sizeof buf, "Errore %d: %s", c,
                              holmak::HolEngine::MessageText(c).c_str());
                showMessage(buf);
                return -100;
            }
            m_bInit = true;
            return 0;
        } catch (const std::exception &e) {
            showException(e.what());
        } catch (...) {
            showException("");
        }
        return -99;
    }

    static int HomakCALCPWT(const double *record, const std::string &folder)
    {
        if (!m_bInit) {
            const int r = HolmakSTARTUP(folder);
            if (r != 0)
                return r * 1000;
        }
        try {
            if (!record)
                throw std::invalid_argument("no input record");
            // A record the engine would misread is refused with its reason.
            if (const std::string why = tessarin::CheckInputRecord(record); !why.empty()) {
                showMessage("Errore: " + why);
                return kTessRefusedRecord;
            }
            const int c = engine->Calculate(tessarin::CreateInputString(record));
            if (c != 0 && c != 3) {
                showMessage("Errore " + std::to_string(c));
                return -c;
            }
            const int n = engine->NumberOfResults();
            if (n == 0) {
                showMessage("Nessun risultato");
                return -101;
            }
            return n;
        } catch (const std::exception &e) {
            showException(e.what());
        } catch (...) {
            showException("");
        }
        return -97;
    }

    static int HolmakGETRESULTPWT(TessVariant *results, int number)
    {
        try {
            if (!engine)
                throw std::logic_error("engine not started");
            if (engine->NumberOfResults() < number)
                return -102;
            if (!results)
                throw std::invalid_argument("no result array");
            std::string text;
            engine->GetResult(number, text);
            tessarin::ApplyResultText(text, results);
            return 0;
        } catch (const std::exception &e) {
            showException(e.what());
        } catch (...) {
            showException("");
        }
        return -99;
    }
};

bool CHol::m_bInit = false;
std::unique_ptr<holmak::HolEngine> CHol::engine;

} // namespace

extern "C" {

int32_t HolmakSTARTUP1(const char16_t *folder)
{
    return CHol::HolmakSTARTUP(narrow(folder));
}

int32_t HolmakCALCPWT1(const double *record, const char16_t *folder)
{
    return CHol::HomakCALCPWT(record, narrow(folder));
}

int32_t HolmakGETRESULTPWT1(TessVariant *results, int32_t number, int32_t)
{
    return CHol::HolmakGETRESULTPWT(results, number);
}

void TessarinSetMessageSink(TessarinMessageSink sink)
{
    g_sink = sink;
}
}
