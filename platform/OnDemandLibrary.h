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

#include <functional>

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

} // namespace qv
