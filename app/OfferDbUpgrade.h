#pragma once
// The in-place schema upgrade of the offer database: the tables and columns
// of the reference offer database that the offer database lacks are added,
// every row is kept, and the release of the reference is recorded. The whole
// upgrade is one transaction: on failure the database stays as it was. The
// offer database may be a SQLite file or a PostgreSQL database; the
// reference is the installation's SQLite reference file.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace qv {

struct OfferUpgradeResult {
    bool ok = false;
    QString error;          // why it failed
    QStringList changes;    // "table X", "column X.Y", "index X"
};

// The offer database file (SQLite) opened for the upgrade alone.
OfferUpgradeResult UpgradeOfferSchema(const QString &offerDatabase, const QString &referenceDatabase);
// The offer database through an open connection of the program (a SQLite
// file or a PostgreSQL server); the reference is the SQLite reference file.
OfferUpgradeResult UpgradeOfferSchema(QSqlDatabase &offerDatabase, const QString &referenceDatabase);

} // namespace qv
