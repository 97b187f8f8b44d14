#pragma once
// Small services of the application: the diagnostic log, the decimals lookup,
// the emptying of a folder and the version text of the makers' calculation
// libraries.

#include <QString>
#include <array>
#include <functional>

// Appends "<ms>\t<text>" to "logBrenvik.log" (or "logBrenvik-TESTFILTRI.log"
// while Options/TESTFILTRI is set) in the documents folder when Options/KEYLOGFILE
// or Options/TESTFILTRI is set; the milliseconds count from the first logged
// line of the run. Settings are read at every call. Registered secrets and
// password values never reach the file. Failures are silent.
void WriteLogLine(const QString &text);
// Whether the log is on (Options/KEYLOGFILE or Options/TESTFILTRI set): a
// caller that formats many lines asks once and skips them all when it is off.
bool LogIsOn();
// The log file WriteLogLine writes to with the current settings.
QString LogFilePath();

// The decimals of a quantity kind 0-3 from the table (entries below 0 mean
// "not set"), else the default.
int GetDecimals(const std::array<double, 4> &table, int def, int kind);

// Deletes the files (not the subfolders) of a folder given without a trailing
// separator. 0 on success; 2 when the folder does not exist, 5 when a file
// could not be deleted, 87 when the path is too long for the program.
int DeleteFilesInFolder(const QString &folder);

// Reads the file version of a library by file name: "%d.%d.%d.%d", or "" when
// the library or its version cannot be found.
using LibraryVersionReader = std::function<QString(const QString &fileName)>;

// The version text of the calculation library of a kind (0-8), "N.A." when not
// available; kind 6 joins the versions found with " - ". Without a reader no
// library is available.
QString GetCalcDllVersionText(int kind, const LibraryVersionReader &reader = {});

// The reader of the libraries installed in a folder: "REcalc.dll" is the
// library "libREcalc.so" there (the name compared without case), its version
// the numbers its real file's name ends with ("libREcalc.so.1.0.0.0" gives
// "1.0.0.0", missing places read 0); "" for a library that is not there or
// whose file carries no version. A name given with a folder is looked up in
// that folder.
LibraryVersionReader InstalledLibraryVersions(const QString &folder);
