#pragma once
// Report templates the installation lacks: the program comes with its own
// set (the report folder of its data), and a template missing from the
// installation's report folder is read from there. Which ones were taken so
// is kept, so that the printout can say it.

#include <QString>
#include <QStringList>

namespace qv {

// The program's own data folder: the one beside the program
// (programDataRoot), unless a tool that is not the program names it.
QString shippedDataRoot();
void setShippedDataRoot(const QString &root);

// For a template file of the installation's report folder (not of its
// variant subfolders) that does not exist: the program's own file of that
// name when it has one, noted as taken; else the empty text.
QString shippedTemplateFor(const QString &file);

// The names of the templates taken from the program's own since the last
// call (each once).
QStringList takeShippedTemplatesUsed();

} // namespace qv
