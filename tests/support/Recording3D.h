/*
 * Stands in for the solid-model generator in tests: a builder override reduces its arguments to a
 * Call and hands it to log(), which appends it to calls and returns the preset answer. A test
 * passes the object to the code it checks and afterwards reads calls, ops() or messages. Entries
 * stand in the order the calls were made, so the building sequence can be checked as well as the
 * values.
 */
#pragma once
// A solid-model generator that builds nothing and records each call of its
// builders: the operation, the module it names and the part's main values.

#include "sections/framework/Integrator3D.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace qv::test {

// Nothing here empties calls or messages, so an object used for two runs holds the entries of
// both, one after the other, unless the test clears the lists.
class Recording3D : public C3DIntegrator {
public:
    // One recorded call. Not every builder fills all the fields, so op has to be read first to
    // know what the others mean.
    struct Call {
        QString op;
        // The builder's module or index argument; it stays 0 for OpenUnitAssembly, InsertPart and
        // the batch marks, which are given none.
        int module = 0;
        QString part;
        // Keyed by the names each builder passes to log(). QHash gives 0.0 for a missing key, so
        // only contains() tells a recorded zero from a value that was not recorded.
        QHash<QString, double> values;
    };
    QList<Call> calls;
    QStringList messages;
    // Set it before the run to let the code under test see another result. It reaches only the
    // builders that return log()'s result: OpenUnitAssembly and Connect give 0 and SetBatchMode
    // gives 1 whatever stands here.
    qint16 answer = 0;   // what every builder answers

    // Repeats are kept: a batch around two filters gives BeginBatch, BuildFilter, BuildFilter,
    // EndBatch.
    QStringList ops() const
    {
        QStringList o;
        for (const Call &c : calls)
            o << c.op;
        return o;
    }
    // Kept apart from calls, so the order between a message and a builder call is not recorded.
    void Message(const QString &text) override { messages << text; }

    qint16 BuildModuleAssembly(double x, double y, double z, double l, double h, double w, qint16 module, int,
                               const CModuleInfo &info) override
    {
        return log("BuildModuleAssembly", module, info.nomeModulo,
                   {{"x", x}, {"y", y}, {"z", z}, {"length", l}, {"height", h}, {"width", w}});
    }
    // Records how many entries r.omega holds, not the entries; an empty list still leaves a call,
    // with count 0.
    qint16 BuildOmegaProfiles(int module, MyModule &r, const CModuleInfo &, bool) override
    {
        return log("BuildOmegaProfiles", module, {}, {{"count", double(r.omega.size())}});
    }
    // The keys are not the field names here: W is LSERR, H is HSERR and C is CASSA.
    qint16 BuildDamper(int module, MyModule &, const CModuleInfo &, const info3DSerranda &d, qint16 face, double x,
                       double y) override
    {
        return log("BuildDamper", module, {},
                   {{"W", d.LSERR}, {"H", d.HSERR}, {"C", d.CASSA}, {"face", face}, {"x", x}, {"y", y}});
    }
    qint16 BuildSilencer(int module, MyModule &, const CModuleInfo &, const info3DSilenziatore &r) override
    {
        return log("BuildSilencer", module, r.modello,
                   {{"LEN", r.LEN}, {"ALT", r.ALT}, {"SETTO", r.SETTO}, {"X", r.X}, {"Y", r.Y}, {"Z", r.Z}});
    }
    qint16 BuildCoil(int module, MyModule &, const CModuleInfo &, const info3DBatteria &r) override
    {
        return log("BuildCoil", module, r.nome,
                   {{"BASE", r.BASE}, {"ALT", r.ALT}, {"SPESSORE", r.SPESSORE}, {"X", r.X}, {"Y", r.Y}, {"Z", r.Z}});
    }
    // Takes the same structure and records the same keys as BuildCoil, so only op tells the two
    // apart.
    qint16 BuildElectricHeater(int module, MyModule &, const CModuleInfo &, const info3DBatteria &r) override
    {
        return log("BuildElectricHeater", module, r.nome,
                   {{"BASE", r.BASE}, {"ALT", r.ALT}, {"SPESSORE", r.SPESSORE}, {"X", r.X}, {"Y", r.Y}, {"Z", r.Z}});
    }
    qint16 BuildHumidifier(int module, MyModule &, const CModuleInfo &, const info3DSeparatore &r) override
    {
        return log("BuildHumidifier", module, r.modello,
                   {{"BASE", r.BASE}, {"ALT", r.ALT}, {"SPESSORE", r.SPESSORE}, {"X", r.X}, {"Y", r.Y}, {"Z", r.Z},
                    {"TELUP", r.TELUP}});
    }
    qint16 BuildFilter(int module, MyModule &, const CModuleInfo &, const info3DFiltro &r) override
    {
        return log("BuildFilter", module, r.modello,
                   {{"BASE", r.BASE}, {"ALT", r.ALT}, {"SPESSORE", r.SPESSORE}, {"TELX", r.TELX}, {"TELY", r.TELY},
                    {"X", r.X}, {"Y", r.Y}, {"Z", r.Z}});
    }
    // Shares its structure with BuildHumidifier, but records PASSO where that one records TELUP.
    qint16 BuildSeparator(int module, MyModule &, const CModuleInfo &, const info3DSeparatore &r) override
    {
        return log("BuildSeparator", module, r.modello,
                   {{"BASE", r.BASE}, {"ALT", r.ALT}, {"SPESSORE", r.SPESSORE}, {"X", r.X}, {"Y", r.Y}, {"Z", r.Z},
                    {"PASSO", r.PASSO}});
    }
    // The unnamed arguments, three doubles and the last int, leave no trace in the record, so a
    // test cannot check them through it.
    qint16 BuildPanels(int index, MyModule &, const CModuleInfo &, const CQuotaLamiera &part, double x, double y,
                       double z, double, double, double, qint16 number, int oriz, int rotx, int) override
    {
        return log("BuildPanels", index, part.nome,
                   {{"x", x}, {"y", y}, {"z", z}, {"number", number}, {"oriz", oriz}, {"rotx", rotx}});
    }
    // values holds doubles only, so the flag posizione is stored as 1.0 or 0.0.
    qint16 BuildPlateRecuperator(int index, MyModule &, const CModuleInfo &, const info3DPiastre &r) override
    {
        return log("BuildPlateRecuperator", index, {},
                   {{"LENREC", r.LENREC}, {"LATOREC", r.LATOREC}, {"X", r.X}, {"Y", r.Y}, {"Z", r.Z},
                    {"posizione", r.posizione ? 1.0 : 0.0}});
    }
    qint16 BuildWheelRecuperator(int index, MyModule &, const CModuleInfo &, const info3DRotativo &r) override
    {
        return log("BuildWheelRecuperator", index, {},
                   {{"DIAMETRO", r.DIAMETRO}, {"TELAIO", r.TELAIO}, {"SPESSORE", r.SPESSORE}, {"X", r.X}, {"Y", r.Y},
                    {"Z", r.Z}});
    }
    qint16 BuildFan(int index, MyModule &, const CModuleInfo &, const info3DVentilatore &r) override
    {
        return log("BuildFan", index, r.codice, {{"LHORZ", r.LHORZ}, {"LALTO", r.LALTO}, {"X", r.X}});
    }
    qint16 BuildMotor(int index, MyModule &, const CModuleInfo &, const info3DMotore &r) override
    {
        return log("BuildMotor", index, r.codice, {});
    }
    qint16 BuildFanPart(int index, MyModule &, const CModuleInfo &, const info3DAccessorio &r) override
    {
        return log("BuildFanPart", index, r.modello, {});
    }
    qint16 BuildSkid(int index, MyModule &, const CModuleInfo &, const info3DSlitta &) override
    {
        return log("BuildSkid", index, {}, {});
    }
    qint16 BuildFanWheel(int index, MyModule &, const CModuleInfo &, const info3DGirante &r) override
    {
        return log("BuildFanWheel", index, r.modello, {});
    }
    qint16 BuildJoint(int index, MyModule &, const CModuleInfo &, const info3DGiunto &r) override
    {
        return log("BuildJoint", index, r.modello, {});
    }
    qint16 BuildBaseFrame(int index, MyModule &) override { return log("BuildBaseFrame", index, {}, {}); }
    // Leaves no entry in calls.
    qint16 Connect(void *) override { return 0; }
    qint16 BuildModulePanels(int module, MyModule &r, const CModuleInfo &, bool) override
    {
        return log("BuildModulePanels", module, {}, {{"count", double(r.pannelli.size())}});
    }
    // Only the name is recorded, as the part; the first argument is dropped.
    qint16 OpenUnitAssembly(const QString &, const QString &name) override
    {
        log("OpenUnitAssembly", 0, name, {});
        return 0;
    }
    // One function gives two operation names, chosen by begin, so a test can see which calls fall
    // inside a batch. The entry is appended directly, without log().
    qint16 SetBatchMode(bool begin, bool) override
    {
        calls.append({begin ? QStringLiteral("BeginBatch") : QStringLiteral("EndBatch"), 0, {}, {}});
        return 1;
    }
    qint16 InsertPart(const CQuotaLamiera &part, int, int) override { return log("InsertPart", 0, part.nome, {}); }

private:
    // The call is appended before answer is returned, so a call that is answered with a failure is
    // recorded like any other. A key given twice in v would keep its last value, as QHash::insert
    // replaces.
    qint16 log(const char *op, int module, const QString &part, std::initializer_list<std::pair<const char *, double>> v)
    {
        Call c;
        c.op = QString::fromLatin1(op);
        c.module = module;
        c.part = part;
        for (const auto &p : v)
            c.values.insert(QString::fromLatin1(p.first), p.second);
        calls.append(c);
        return answer;
    }
};

} // namespace qv::test
