#pragma once
// Printing to a printer and the print previews live in a module of the
// program's own (libquarvelo-print.so, beside the program or in
// <prefix>/lib/quarvelo): it brings Qt Print Support, which nothing else of
// the program needs, so a start loads none of it and the module is opened by
// the first print or preview. Only the module makes printers and runs the
// print and preview dialogs; the program paints the pages on the printer it
// is handed through QPagedPaintDevice and QPaintDevice (Qt Gui), and passes
// the printer on by reference (its test hooks), never calling a function of
// the printer's own.

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

namespace qv::print {

// What the module does, through the one object its factory answers.
class PrintModule {
public:
    enum class Resolution { Screen, High };
    virtual ~PrintModule() = default;
    // A printer of the resolution (QPrinter's ScreenResolution or
    // HighResolution mode), writing the PDF file pdfFile when one is named,
    // handed to use while use runs.
    virtual void WithPrinter(Resolution resolution, const QString &pdfFile, const std::function<void(QPrinter &)> &use) = 0;
    // The print dialog on the printer: true when the user prints.
    virtual bool RunPrintDialog(QPrinter &printer, QWidget *parent) = 0;
    // The print preview of the printer's pages, modal: paint draws them
    // whenever the preview asks; decorate (may be empty) completes the
    // dialog before it shows (its title, its tool bar's actions).
    virtual void RunPreview(QPrinter &printer, QWidget *parent, const std::function<void(QPrinter &)> &paint,
                            const std::function<void(QDialog &)> &decorate) = 0;
};

// The release of the interface between the program and its print module: a
// module of another release is refused rather than called.
inline constexpr int kModuleInterface = 1;

// The module's file name, and where a program in programFolder looks for it
// in turn: beside itself (a build), then in the installation's library folder
// of the program ("<prefix>/lib/quarvelo" for "<prefix>/bin").
QString ModuleFileName();
QStringList ModuleCandidates(const QString &programFolder);

// The module, opened on the first call (it stays open for the run); null
// when it cannot be opened, the user then told which file is missing and
// why (each time: it may have been put in place since).
PrintModule *Module();

// The calls of the print commands, through the module; each answers false
// (and does nothing more) when the module cannot be opened.
using Resolution = PrintModule::Resolution;
bool WithPrinter(Resolution resolution, const std::function<void(QPrinter &)> &use, const QString &pdfFile = {});
bool RunPrintDialog(QPrinter &printer, QWidget *parent);
bool RunPreview(QPrinter &printer, QWidget *parent, const std::function<void(QPrinter &)> &paint,
                const std::function<void(QDialog &)> &decorate = {});

} // namespace qv::print

// The module's entry points, looked up by these C names.
extern "C" {
using QvPrintInterfaceFn = int (*)();
using QvPrintModuleFn = qv::print::PrintModule *(*)();
}
