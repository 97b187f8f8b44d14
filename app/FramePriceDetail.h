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
// and "RTF" beside its own print button. pdfWritten gets each PDF or RTF
// file written.
// False when no detail could be shown ("Dettaglio non creato. Operazione
// annullata").
// An unattended print (kind 4 of the offer's price pass) names its PDF after
// the offer, the unit row and the supply air flow.
// `priced` runs once the unit is priced, before the detail shows (the
// window behind it shows the priced unit).
bool PrintPriceDetail(COffer &unit, int kind, QWidget *parent,
                      const std::function<void(const QString &file)> &pdfWritten = {}, bool unattended = false,
                      const std::function<void()> &priced = {});

// The object name of the preview's PDF action.
inline const char *kPriceDetailPdfAction = "priceDetailPdf";
// The object name of the preview's RTF action.
inline const char *kPriceDetailRtfAction = "priceDetailRtf";

// Command 32896: the empty detail layout with its title, the structure bill
// of the unit, stored as the offer dump and previewed. False, without a message, when the
// layout cannot be read.
bool ShowInternalPriceDetail(COffer &unit, QWidget *parent,
                             const std::function<void(const QString &file)> &pdfWritten = {});

// The grid dump of a price detail (the ".ogl" file) shown in a report view
// with its page breaks: command 32896's structure bill and price dump.
bool PreviewGridDump(COffer &unit, QWidget *parent, const std::function<void(const QString &file)> &pdfWritten = {});

} // namespace qv
