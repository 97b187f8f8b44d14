// A faulty EBMPAPST library for the tests of the program's fan graph: it
// selects as the stand-in library does (every call is passed on to it), but
// its graph operation answers what the variable QV_FAKE_EBM_CHART asks:
//   relative        a relative path ("../x.svg")
//   absolute:PATH   the absolute PATH outside the folder it was given
//   link:PATH       a link inside the folder that leads to PATH
//   refuse          a failure result and no reply

#include "FanLibraries.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

#define QV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

QvEbmOperationFn real(const char *name)
{
    static void *handle = dlopen(QV_REAL_EBM, RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<QvEbmOperationFn>(dlsym(handle, name)) : nullptr;
}

int forward(const char *name, const char *request, char **reply)
{
    QvEbmOperationFn f = real(name);
    return f ? f(request, reply) : -100;
}

// Replaces the 30th field of a reply.
std::string withFile(const std::string &reply, const std::string &file)
{
    std::string out;
    size_t field = 0, at = 0;
    for (; at <= reply.size() && field < QVFAN_EBM_GRAPH_FILE_FIELD; ++at)
        if (at < reply.size()) {
            out += reply[at];
            if (reply[at] == ';')
                ++field;
        }
    return out + file;
}

} // namespace

QV_EXPORT int EbmFanSearch(const char *request, char **reply) { return forward(QVFAN_EBM_SEARCH, request, reply); }
QV_EXPORT int EbmFanData(const char *request, char **reply) { return forward(QVFAN_EBM_FAN_DATA, request, reply); }
QV_EXPORT int EbmMotorData(const char *request, char **reply) { return forward(QVFAN_EBM_MOTOR_DATA, request, reply); }

QV_EXPORT int EbmFanGraph(const char *request, char **reply)
{
    const char *modeText = std::getenv("QV_FAKE_EBM_CHART");
    const std::string mode = modeText ? modeText : "";
    if (mode == "refuse") {
        if (reply && *reply)
            **reply = '\0';
        return 7;
    }
    const int result = forward(QVFAN_EBM_GRAPH, request, reply);
    if (result != 0 || !reply || !*reply)
        return result;
    const std::string answered(*reply, strnlen(*reply, QVFAN_EBM_REPLY - 1));
    const std::string drawn = answered.substr(answered.rfind(';') + 1);
    std::string file;
    if (mode == "relative") {
        file = "../x.svg";
    } else if (mode.rfind("absolute:", 0) == 0) {
        file = mode.substr(9);
    } else if (mode.rfind("link:", 0) == 0) {
        file = drawn + ".link.svg";
        if (symlink(mode.substr(5).c_str(), file.c_str()) != 0)
            return 8;
    } else {
        return result;
    }
    const std::string text = withFile(answered, file);
    if (text.size() >= QVFAN_EBM_REPLY)
        return 9;
    std::memcpy(*reply, text.c_str(), text.size() + 1);
    return 0;
}
