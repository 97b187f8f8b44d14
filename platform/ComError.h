#pragma once
// The error box of an automation server's failure (the CAD engine, the
// workbook writer).

#include <QString>

namespace qv {

// "Error N° <code, 8 hex digits> - <message>" and, after a blank line,
// "Description <description>", with the error icon.
void ShowComError(quint32 code, const QString &message, const QString &description);
// The text of the box.
QString ComErrorText(quint32 code, const QString &message, const QString &description);

} // namespace qv
