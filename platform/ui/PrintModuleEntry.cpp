// The print module (see PrintModule.h): the printers, the print dialog and
// the print preview, with Qt Print Support, and the entry points the
// program looks up. It takes nothing from the program.

#include "platform/ui/PrintModule.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace qv::print {

namespace {

class QtPrintModule : public PrintModule {
public:
    void WithPrinter(Resolution resolution, const QString &pdfFile, const std::function<void(QPrinter &)> &use) override
    {
        QPrinter printer(resolution == Resolution::High ? QPrinter::HighResolution : QPrinter::ScreenResolution);
        if (!pdfFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfFile);
        }
        use(printer);
    }

    bool RunPrintDialog(QPrinter &printer, QWidget *parent) override
    {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    void RunPreview(QPrinter &printer, QWidget *parent, const std::function<void(QPrinter &)> &paint,
                    const std::function<void(QDialog &)> &decorate) override
    {
        QPrintPreviewDialog preview(&printer, parent);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&paint](QPrinter *p) { paint(*p); });
        if (decorate)
            decorate(preview);
        preview.exec();
    }
};

} // namespace

} // namespace qv::print

extern "C" {

__attribute__((visibility("default"))) int qv_print_interface()
{
    return qv::print::kModuleInterface;
}

__attribute__((visibility("default"))) qv::print::PrintModule *qv_print_module()
{
    static qv::print::QtPrintModule module;
    return &module;
}

} // extern "C"
