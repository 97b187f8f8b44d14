#pragma once
// What the price list read through the read-only connection is now (see
// CPrezziAccessor::Memo): the connection and the count of the changes
// committed to the database since it opened; empty where the database keeps
// no such count.

#include <QString>

namespace qv {

QString PriceListState();

} // namespace qv
