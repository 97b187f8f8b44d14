#pragma once
// The internal price detail of a unit from the main window: recomputed with
// its detail, then previewed, printed or written as a PDF.

#include <QString>
#include <functional>

class COffer;
class QWidget;

namespace qv {

// Kinds: 0 recompute and print; 1 recompute and preview; 2 recompute with
// the full detail and preview; 3 recompute with the full detail and print;
// 4 the last detail to a PDF file (no recompute). The preview offers "PDF"
// beside its own print button. pdfWritten gets each PDF file written.
// False when no detail could be shown ("Dettaglio non creato. Operazione
// annullata").
bool PrintPriceDetail(COffer &unit, int kind, QWidget *parent,
                      const std::function<void(const QString &file)> &pdfWritten = {});

// The object name of the preview's PDF action.
inline const char *kPriceDetailPdfAction = "priceDetailPdf";

} // namespace qv
