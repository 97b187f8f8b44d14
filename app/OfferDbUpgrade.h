#pragma once
// The in-place schema upgrade of the offer database: the tables and columns
// of the reference offer database that the offer database lacks are added,
// every row is kept, and the release of the reference is recorded. The whole
// upgrade is one transaction: on failure the database stays as it was.

#include <QString>
#include <QStringList>

namespace qv {

struct OfferUpgradeResult {
    bool ok = false;
    QString error;          // why it failed
    QStringList changes;    // "table X", "column X.Y", "index X"
};

OfferUpgradeResult UpgradeOfferSchema(const QString &offerDatabase, const QString &referenceDatabase);

} // namespace qv
