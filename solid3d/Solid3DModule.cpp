#include "solid3d/Solid3DModule.h"

#include "core/Language.h"
#include "sections/framework/Integrator3D.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#ifndef QV_MODULES_FROM_BIN
#define QV_MODULES_FROM_BIN "../lib/quarvelo"
#endif

namespace qv::solid3d {

namespace {

QString text(int id, const QString &fallback)
{
    const QString t = InterfaceLanguage().GetText(id);
    return t.trimmed().isEmpty() || t.startsWith(QLatin1Char('#')) ? fallback : t;
}

// The module once opened (it stays open for the run), or why it could not be.
struct Opened {
    QvSolid3DNewGeneratorFn make = nullptr;
    QString error;
};

Opened open()
{
    Opened o;
    const QByteArray name = QFile::encodeName(ModuleFileName());
    // A program built with the module linked (a test program) has it loaded already.
    void *handle = ::dlopen(name.constData(), RTLD_NOW | RTLD_NOLOAD);
    QString file;
    QString why;
    if (!handle) {
        const QStringList candidates = ModuleCandidates(QCoreApplication::applicationDirPath());
        for (const QString &candidate : candidates) {
            if (!QFileInfo(candidate).isFile())
                continue;
            file = candidate;
            // Every symbol bound now: a module that does not fit the program
            // is refused here, not when a builder is called.
            handle = ::dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
            if (!handle)
                why = QString::fromLocal8Bit(::dlerror());
            break;
        }
        if (file.isEmpty()) {
            file = candidates.join(QStringLiteral(", "));
            why = text(3603001, QStringLiteral("il file non c'è"));
        }
    } else {
        file = ModuleFileName();
    }
    if (handle) {
        auto interface = reinterpret_cast<QvSolid3DInterfaceFn>(::dlsym(handle, "qv_solid3d_interface"));
        auto make = reinterpret_cast<QvSolid3DNewGeneratorFn>(::dlsym(handle, "qv_solid3d_new_generator"));
        if (interface && make && interface() == kModuleInterface) {
            o.make = make;
            return o;
        }
        why = text(3603002, QStringLiteral("non è un modulo di questa versione del programma"));
    }
    const QString message = text(3603000, QStringLiteral("Il modulo dei modelli solidi %1 non si apre: %2"));
    o.error = message.contains(QLatin1String("%1")) && message.contains(QLatin1String("%2"))
                  ? message.arg(QDir::toNativeSeparators(file), why)
                  : message + QLatin1Char(' ') + QDir::toNativeSeparators(file) + QStringLiteral(": ") + why;
    return o;
}

} // namespace

QString ModuleFileName() { return QStringLiteral("libquarvelo-solid3d.so"); }

QStringList ModuleCandidates(const QString &programFolder)
{
    const QDir folder(programFolder);
    return {QDir::cleanPath(folder.filePath(ModuleFileName())),
            QDir::cleanPath(folder.filePath(QStringLiteral(QV_MODULES_FROM_BIN "/") + ModuleFileName()))};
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
