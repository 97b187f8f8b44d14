// A faulty ZIEHL ABEGG library for the tests of the program's fan graph: it
// selects as the stand-in library does (every request is passed on to it),
// but a chart request in the picture format is answered as the variable
// QV_FAKE_ZIEHL_CHART asks:
//   relative        "CHART_FILE" a relative path ("../x.svg")
//   absolute:PATH   "CHART_FILE" the absolute PATH outside the folder given
//   refuse          an error answer

#include "FanLibraries.h"

#include <cstdlib>
#include <dlfcn.h>
#include <string>

#define QV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

QvZiehlCommandFn real()
{
    static void *handle = dlopen(QV_REAL_ZIEHL, RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<QvZiehlCommandFn>(dlsym(handle, QVFAN_ZIEHL_COMMAND)) : nullptr;
}

thread_local std::u16string t_answer;

const unsigned short *answer(const std::string &text)
{
    t_answer.assign(text.begin(), text.end());
    return reinterpret_cast<const unsigned short *>(t_answer.c_str());
}

} // namespace

QV_EXPORT const unsigned short *ZiehlFanSelect(const unsigned short *request)
{
    std::string text;
    for (size_t i = 0; request && request[i]; ++i)
        text += char(request[i] < 0x80 ? request[i] : '?');
    const char *modeText = std::getenv("QV_FAKE_ZIEHL_CHART");
    const std::string mode = modeText ? modeText : "";
    const bool picture = text.find("\"get_chart\"") != std::string::npos && text.find("\"svg\"") != std::string::npos;
    if (!picture || mode.empty()) {
        QvZiehlCommandFn f = real();
        return f ? f(request) : answer("{\"ERROR_JSON\" : \"no library\"}");
    }
    if (mode == "refuse")
        return answer("{\"ERROR_JSON\" : \"chart not available\"}");
    const std::string file = mode == "relative" ? "../x.svg" : mode.rfind("absolute:", 0) == 0 ? mode.substr(9) : "";
    return answer("{\"ARTICLE_NO\" : \"x\", \"CHART_FILE\" : \"" + file + "\"}");
}
