#pragma once
// The rotary-wheel makers' programs as the wheel page reaches them: the
// selection library sirelib (HEATEX, KLINGENBURG, HOVAL) and the RECUPERATOR
// calculation, each a library of the installation folder bound by name at
// its first use (never from the current folder or a path read out of data).

#include <QString>
#include <functional>
#include <memory>

namespace qv {

// The selection library: 100-number input and result vectors.
class SireLibrary {
public:
    // The library of the installation; null when it cannot be loaded or lacks
    // an entry point (the reason is in LastError()).
    static SireLibrary *Instance();
    static QString LastError();
    static QString LibraryPath();

    // The number of solutions (below 1: none).
    int SelectRec(const double *input);
    // Fills the 100 numbers of solution n (1-based); 0 when filled.
    int GetRecResults(int n, double *result);
    // The model designation of solution n.
    QString RecModelInfo(int n);
    // Why the last selection found nothing (for the log).
    QString LastRefusal();

private:
    SireLibrary() = default;
    void *m_select = nullptr, *m_results = nullptr, *m_model = nullptr, *m_error = nullptr;
};

// One RECUPERATOR calculation object, driven property by property.
class RecuperatorServer {
public:
    virtual ~RecuperatorServer() = default;
    virtual void Put(int property, double value) = 0;
    virtual double Get(int property) = 0;
    virtual QString GetText(int property) = 0;
    // Runs the calculation (method 0x60030179); its status.
    virtual int Calculate() = 0;
    // A new calculation object of the installation's library; null when the
    // library cannot be loaded (the reason in error).
    static std::unique_ptr<RecuperatorServer> Create(QString *error = nullptr);
    // The installation library's object, whatever the factory.
    static std::unique_ptr<RecuperatorServer> CreateInstalled(QString *error = nullptr);
    static QString LibraryPath();
    // Replaces the object Create makes (null: the library's); for tests that
    // inject answers around the real object.
    static void SetFactory(std::function<std::unique_ptr<RecuperatorServer>()> factory);
};

} // namespace qv
