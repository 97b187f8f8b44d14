#pragma once
// The network side of the storage clients lives in a module of its own
// (libquarvelo-network.so, beside the program or in <prefix>/lib/quarvelo):
// it brings Qt Network and what that needs (Kerberos, the proxy library),
// which nothing else of the program needs, so a start loads none of it and
// the module is opened when the first request goes out. The transport
// (StorageClient.cpp) asks the module for its worker, which runs one HTTP
// exchange at a time on the transport's thread.

#include "cloud/StorageClient.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

namespace qv::cloud {

// What the caller's thread and the worker share about a request in
// progress: the caller may ask it to stop, the worker counts the bytes.
struct RequestProgress {
    std::atomic<bool> cancel{false};
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{-1};
};

// The worker of the transport's thread, made by the module.
class HttpWorker : public QObject {
public:
    ~HttpWorker() override = default;
    // Runs the exchange (progress may be null); deadlineMs gives a request's
    // whole time for the bytes moved so far.
    virtual HttpReply exec(const HttpRequest &request, RequestProgress *progress, qint64 (*deadlineMs)(qint64)) = 0;
};

// The release of the interface between the program and its network module:
// a module of another release is refused rather than called.
inline constexpr int kNetworkModuleInterface = 1;

// The module's file name, and where a program in programFolder looks for it
// in turn: beside itself (a build), then in the installation's library folder
// of the program ("<prefix>/lib/quarvelo" for "<prefix>/bin").
QString NetworkModuleFileName();
QStringList NetworkModuleCandidates(const QString &programFolder);

} // namespace qv::cloud

// The module's entry points, looked up by these C names.
extern "C" {
using QvNetworkInterfaceFn = int (*)();
using QvNetworkNewWorkerFn = qv::cloud::HttpWorker *(*)();
}
