#pragma once
// Libraries that only some commands need (the workbook writer of the
// exports, the archive library of the transfer files) are not linked to the
// program: they are opened when such a command first calls them, so that a
// start loads only what the main window needs. Their functions are defined
// in the program as forwarders (OnDemandWorkbook.cpp, OnDemandZip.cpp) that
// open the library and call its function of the same name. A library that
// cannot be opened is named to the user (through the reporter the
// application installs) and its first function answers as failed; the next
// command looks for it again.

#include <QString>
#include <QStringList>

#include <functional>
#include <thread>
#include <vector>

namespace qv {

class OnDemandLibrary {
public:
    // fileName: the library's name for the system's loader ("libzip.so.4").
    explicit OnDemandLibrary(QString fileName) : m_fileName(std::move(fileName)) {}

    QString FileName() const { return m_fileName; }
    // The library's function `name`, the library opened on the first call;
    // null when it cannot be opened (or has no such function), with *error
    // saying why. A library that did not open is looked for again next time.
    void *Function(const char *name, QString *error = nullptr);

private:
    QString m_fileName;
    void *m_handle = nullptr;
};

// Tells the user that the library a command needs cannot be opened: the
// file and the loader's reason. Without a reporter installed the message
// goes to the program's log.
using MissingLibraryReporter = std::function<void(const QString &file, const QString &why)>;
void SetMissingLibraryReporter(MissingLibraryReporter reporter);
void ReportMissingLibrary(const QString &file, const QString &why);

// The program's on-demand libraries.
OnDemandLibrary &WorkbookLibrary();
OnDemandLibrary &ZipLibrary();

// A module of the program's own (a library built with it that only some
// commands need, such as the cloud exchange's network module or the solid
// models' module), opened for the run: the one the program has loaded
// already under its file name (a program built with it linked), or else the
// first of its candidate files that is there, every name bound as it opens.
// It fits when its interface function answers the program's interface
// number; its factory is then the function the caller makes its objects
// with. When it cannot be opened, file names what was looked for (the file
// opened, or every candidate) and why says why: the loader's reason, or the
// texts 3603001 "il file non c'è" and 3603002 "non è un modulo di questa
// versione del programma" as text gives them (an id and the fallback).
struct ProgramModule {
    void *factory = nullptr;
    QString file, why;
};
ProgramModule OpenProgramModule(const QString &fileName, const QStringList &candidates, const char *interfaceFunction,
                                const char *factoryFunction, int interface,
                                const std::function<QString(int, const QString &)> &text);
// Where a module of the program is looked for: beside the program (a
// build), then in the installation's module folder relative to it.
QStringList ProgramModuleCandidates(const QString &programFolder, const QString &fileName);
// What the user is told of a module that did not open: the message (the
// file as %1, the reason as %2; a message without them is followed by both).
QString ProgramModuleFailure(const QString &message, const ProgramModule &module);

// Libraries the start is about to open, opened beforehand on a thread of
// their own while the start does its other work: the system's loader then
// hands the start the library it has, loaded and bound. The thread finds
// the files (files() is called on it) and opens each as the start opens it
// (lazily bound, its symbols its own); one that cannot be opened is left to
// the start, which says so as before. The object waits for the thread when
// it goes, and lets go of its own hold on each library (the ones the start
// opened stay open).
class LibraryPreload {
public:
    explicit LibraryPreload(std::function<QStringList()> files);
    ~LibraryPreload();
    LibraryPreload(const LibraryPreload &) = delete;
    LibraryPreload &operator=(const LibraryPreload &) = delete;

    // Waits for the thread: every file is then opened or given up.
    void Wait();
    // The files that were opened (after Wait).
    QStringList Opened() const;

private:
    QStringList m_files;
    std::vector<void *> m_handles;
    bool m_waited = false;
    std::thread m_thread;
};

// The Qt plug-ins the main window's start opens, as the first plug-in folder
// that holds each kind has them: the SQLite driver, every image format (the
// menu bar's first icon makes the image reader ask each format for its
// data) and the icon engines (the tool bar's vector icons). Any thread.
QStringList StartPlugins();

} // namespace qv
