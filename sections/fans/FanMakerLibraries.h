#pragma once
// The fan makers' selection libraries, bound by name from the installation
// folder at their first use (never from the current folder or from a path
// read out of data). A library that cannot be loaded, or lacks an entry
// point, gives null and its reason in LastError().

#include <QByteArray>
#include <QString>

namespace qv {

class FanMakerLibrary {
public:
    // The library of the installation by its base name ("nicotra"); null
    // when it cannot be used.
    static FanMakerLibrary *Get(const QString &baseName);
    static QString LastError();
    // The file a library is loaded from: the installation folder and its base name.
    static QString LibraryPath(const QString &baseName);
    // An entry point of the library; null when it has none.
    void *Entry(const char *name) const;

private:
    FanMakerLibrary() = default;
    void *m_lib = nullptr;
};

// NICOTRA: the selection for one series into the result buffer of the page
// (31 records of 228 bytes); false when the library cannot be used.
bool NicotraSelect(const double request[13], const QString &series, QByteArray &results);
// NICOTRA: one curve buffer (1096 bytes) of the chosen model; `which` is the
// entry point's name. False when the library cannot be used.
bool NicotraCurves(const char *which, const QString &model, QByteArray &buffer);

// ZIEHL ABEGG: one JSON request in, the library's answer copied out; false
// when the library cannot be used.
bool ZiehlCommand(const QString &request, QString &answer);

// EBMPAPST: one of the library's three operations (`which`, its entry
// point's name): the request cut to 2000 characters in, the reply and the
// operation's result out; false when the library cannot be used.
bool EbmOperation(const char *which, const QString &request, QString &reply, int &result);

} // namespace qv
