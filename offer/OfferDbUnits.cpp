// Units of measure of the displayed quantities (common database).

#include "offer/OfferDb.h"
#include "offer/MasterRows.h"
#include "offer/OfferDbSql.h"

#include <QSqlQuery>

#include <algorithm>

namespace qv {

// Looks up units of measure in the common database and converts displayed quantities between them.
// Both ConvertUnits overloads fetch the source and target rows through GetUnitInfo, compute source
// factor times value over target factor, and round to the target's decimals. An id of -1 becomes 8
// in the conversions, while GetUnitInfo answers it with an empty label and untouched outputs, so
// callers preset them. When the read fails, the decimals also keep the caller's value.
QString GetUnitInfo(const QSqlDatabase &common, int id, double *equivalent, int *decimals)
{
    if (id == -1)
        return {};
    // Every figure the bar and the pages show in the user's units reads the
    // unit's row: it is read once and kept while the common database stays
    // the same. Database problems never reach the user here: the airflow
    // default stands in.
    QList<QSqlRecord> rows;
    if (!masterRows(common,
                    QStringLiteral("SELECT [Unit], [EquivalentValue], [Decimal] FROM [UNITA DI MISURA - DETAIL] "
                                   "WHERE ID = ?"),
                    {id}, rows)) {
        if (equivalent)
            *equivalent = 1.0 / 3600.0;
        return QStringLiteral("m3/h");
    }
    if (rows.isEmpty())
        return {};
    const QSqlRecord &row = rows.first();
    if (decimals)
        *decimals = row.value(2).toInt();
    if (equivalent)
        *equivalent = row.value(1).toDouble();
    return row.value(0).toString();
}

// Results and decimals get one entry per value, in the same order; a value that is not above zero
// gives 0 with 0 decimals. The label returned is the target's only if the first value was
// converted, so {0, 5} yields an empty label even though 5 is converted.
QString ConvertUnits(const QSqlDatabase &common, int fromId, int toId, const QList<double> &values,
                     QList<double> &results, QList<int> &decimals)
{
    results.clear();
    decimals.clear();
    if (fromId == -1)
        fromId = 8;
    if (toId == -1)
        toId = 8;
    const bool units = fromId > 0 && toId > 0;
    const bool any = std::any_of(values.cbegin(), values.cend(), [](double v) { return v > 0; });
    double fromEquivalent = 0, toEquivalent = 0;
    int toDecimals = 0;
    QString label;
    // The rows are read once for the whole list, and not at all when nothing is positive.
    if (units && any) {
        int ignored = 0;
        GetUnitInfo(common, fromId, &fromEquivalent, &ignored);
        label = GetUnitInfo(common, toId, &toEquivalent, &toDecimals);
    }
    QString first;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double value = values.at(i);
        const bool converted = units && value > 0 && toEquivalent > 0;
        results.append(converted ? RoundToDecimalsOf(fromEquivalent * value / toEquivalent, toDecimals) : 0.0);
        decimals.append(converted ? toDecimals : 0);
        if (i == 0 && converted)
            first = label;
    }
    return first;
}

QString ConvertUnits(const QSqlDatabase &common, int fromId, int toId, double value, double *result, int *decimals)
{
    const auto none = [&]() {
        if (result)
            *result = 0;
        if (decimals)
            *decimals = 0;
        return QString();
    };
    if (fromId == -1)
        fromId = 8;
    if (toId == -1)
        toId = 8;
    if (fromId <= 0 || toId <= 0 || !(value > 0))
        return none();
    double fromEquivalent = 0;
    int ignored = 0;
    GetUnitInfo(common, fromId, &fromEquivalent, &ignored);
    double toEquivalent = 0;
    int toDecimals = 0;
    const QString label = GetUnitInfo(common, toId, &toEquivalent, &toDecimals);
    // A target without a positive factor would divide by zero or flip the sign, so it counts as no
    // conversion.
    if (!(toEquivalent > 0))
        return none();
    if (result)
        *result = RoundToDecimalsOf(fromEquivalent * value / toEquivalent, toDecimals);
    if (decimals)
        *decimals = toDecimals;
    return label;
}

} // namespace qv
