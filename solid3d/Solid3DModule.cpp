#include "solid3d/Solid3DModule.h"

#include "core/Language.h"
#include "platform/OnDemandLibrary.h"
#include "sections/framework/Integrator3D.h"

#include <QCoreApplication>
#include <QDir>


namespace qv::solid3d {

namespace {

QString text(int id, const QString &fallback) { return qv::InterfaceTextOr(id, fallback); }

// The module once opened (it stays open for the run), or why it could not be.
struct Opened {
    QvSolid3DNewGeneratorFn make = nullptr;
    QString error;
};

Opened open()
{
    const ProgramModule module =
        OpenProgramModule(ModuleFileName(), ModuleCandidates(QCoreApplication::applicationDirPath()), "qv_solid3d_interface",
                          "qv_solid3d_new_generator", kModuleInterface, text);
    Opened o;
    o.make = reinterpret_cast<QvSolid3DNewGeneratorFn>(module.factory);
    if (!o.make)
        o.error = ProgramModuleFailure(text(3603000, QStringLiteral("Il modulo dei modelli solidi %1 non si apre: %2")), module);
    return o;
}

} // namespace

QString ModuleFileName() { return QStringLiteral("libquarvelo-solid3d.so"); }

QStringList ModuleCandidates(const QString &programFolder)
{
    return ProgramModuleCandidates(programFolder, ModuleFileName());
}

std::unique_ptr<C3DIntegrator> NewGenerator(QString *error)
{
    // A module that could not be opened is looked for again at the next model
    // (it may have been put in place meanwhile).
    static Opened opened;
    if (!opened.make)
        opened = open();
    if (!opened.make) {
        if (error)
            *error = opened.error;
        return nullptr;
    }
    return std::unique_ptr<C3DIntegrator>(opened.make());
}

} // namespace qv::solid3d
