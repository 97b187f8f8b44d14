#pragma once
// The master rows the casing reads many times in one computation (base
// frames, insulation, sheet parts, profiles): the rows of a statement on a
// master database are read once and kept until that database is another one
// or its file changes (its stamp, as the section framework keeps its kind
// rows); a server's are kept within the command that read them (the
// outermost SectDbStampScope) and read at each use outside one. A reading
// that fails is not kept.

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace qv {

// The rows of the statement (translated for the session, values bound in
// turn) on the database, in the order it gives them; false when it fails.
bool masterRows(const QSqlDatabase &db, const QString &statement, const QVariantList &values, QList<QSqlRecord> &rows);

// The same, kept only for a database on file (SQLite), whose file tells when
// it changed; a server's rows are read each time.
bool masterRowsOnFile(const QSqlDatabase &db, const QString &statement, const QVariantList &values,
                      QList<QSqlRecord> &rows);

// How many statements the kept rows were read for since the start: a
// reading answered from the kept rows does not count.
int masterRowsReadings();

} // namespace qv
