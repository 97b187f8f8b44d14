#pragma once
// "Dettaglio prezzi" from the Unit menu as a user takes it: its preview's PDF
// button, then the preview closed. The text of the PDF written, each grid
// row one line (empty when no PDF was written).

#include "ProgramFixture.h"

#include "app/FramePriceDetail.h"
#include "platform/Settings.h"

#include <QAction>
#include <QPrintPreviewDialog>

namespace qv::test {

inline QString priceDetailText(CMainFrame *frame, const std::function<void(int)> &command)
{
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    qv::test::whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog *d) {
        if (auto *pdf = d->findChild<QAction *>(QLatin1String(qv::kPriceDetailPdfAction)))
            pdf->trigger();
        d->reject();
    });
    command(32825);
    return written.isEmpty() ? QString() : qv::test::pdfText(written, qv::test::PdfLayout::Raw);
}

} // namespace qv::test
