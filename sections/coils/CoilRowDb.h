#pragma once
// The statements a coil section's own row goes through: the old row
// deleted, the new one inserted column by column, the row of a section
// selected with its columns in their stored order.

#include <QList>
#include <QString>
#include <QVariant>

#include <span>
#include <utility>

class CBatteriaSect;
class QSqlDatabase;
class QSqlQuery;

namespace qv {

// The columns an insert names, each with the value the row keeps.
using CoilRowValues = QList<std::pair<const char *, QVariant>>;

// The columns every refrigerant coil's row starts with, from IDOffer to
// Velgas, each with the value the row keeps (tlout: the outlet temperature
// of the coil's fluid).
CoilRowValues CoilRowHead(const CBatteriaSect &s, int rowKey, int sectionKey, double tlout);

// The row of the coil that was saved under oldKey in offer rowKey deleted
// from table; a failure is shown after the table's name.
bool DeleteCoilRow(QSqlDatabase &session, const QString &table, int rowKey, int oldKey);
// One row inserted into insertTable, each column bound to its value; a
// failure is shown after the table's name.
bool InsertCoilRow(QSqlDatabase &session, const QString &insertTable, const QString &table, const CoilRowValues &cols);
// The row of section sectionKey with the columns in the order given, q
// positioned on it; false (logged after the table's name) when there is
// none or the table cannot be read.
bool SelectCoilRow(QSqlQuery &q, const QString &table, std::span<const char *const> columns, int sectionKey);

// A coil with a result has a face area, an S/T ratio and a fluid mass flow:
// a zero read from its row is a row written without them, marked empty
// (CBatteriaSect::m_emptyStored) for the rating of the opened coil to give.
void MarkZeroResultsEmpty(CBatteriaSect &s);

} // namespace qv
