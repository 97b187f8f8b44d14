/*
 * Opens the print module on demand and forwards the print commands to it. Module looks the library
 * up, keeps the object its factory returns and tells the user about a failure; the three command
 * functions ask it first and answer false when it gives null.
 */
#include "platform/ui/PrintModule.h"

#include "core/Language.h"
#include "platform/MessageBox.h"
#include "platform/OnDemandLibrary.h"

#include <QCoreApplication>
#include <QDir>


namespace qv::print {

namespace {

QString text(int id, const QString &fallback) { return qv::InterfaceTextOr(id, fallback); }

} // namespace

QString ModuleFileName() { return QStringLiteral("libquarvelo-print.so"); }

QStringList ModuleCandidates(const QString &programFolder)
{
    return ProgramModuleCandidates(programFolder, ModuleFileName());
}

PrintModule *Module()
{
    // A module that could not be opened is looked for again at the next
    // print (it may have been put in place meanwhile).
    static PrintModule *opened = nullptr;
    if (opened)
        return opened;
    // Without an application object there is no program folder to ask for, so an empty one is
    // passed.
    const ProgramModule module = OpenProgramModule(
        ModuleFileName(), ModuleCandidates(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString()),
        "qv_print_interface", "qv_print_module", kModuleInterface, text);
    // The object is a static of the module, so the pointer is not owned here and must not be
    // deleted.
    if (module.factory)
        opened = reinterpret_cast<QvPrintModuleFn>(module.factory)();
    if (!opened)
        qv::MessageBox(ProgramModuleFailure(text(3642000, QStringLiteral("Il modulo di stampa %1 non si apre: %2")), module),
                       qv::applicationTitle(), MB_OK | MB_ICONSTOP);
    return opened;
}

bool WithPrinter(Resolution resolution, const std::function<void(QPrinter &)> &use, const QString &pdfFile)
{
    PrintModule *m = Module();
    if (!m)
        return false;
    m->WithPrinter(resolution, pdfFile, use);
    return true;
}

bool RunPrintDialog(QPrinter &printer, QWidget *parent)
{
    PrintModule *m = Module();
    // False covers two cases: the module did not open, or the user left the dialog without
    // printing.
    return m && m->RunPrintDialog(printer, parent);
}

bool RunPreview(QPrinter &printer, QWidget *parent, const std::function<void(QPrinter &)> &paint,
                const std::function<void(QDialog &)> &decorate)
{
    PrintModule *m = Module();
    if (!m)
        return false;
    m->RunPreview(printer, parent, paint, decorate);
    return true;
}

} // namespace qv::print
