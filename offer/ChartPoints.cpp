#include "offer/ChartPoints.h"

#include <QHash>

namespace qv {
namespace {

QHash<const COffer *, QList<pnt>> &lists()
{
    static QHash<const COffer *, QList<pnt>> all;
    return all;
}

} // namespace

QList<pnt> &PsychroChartPoints(const COffer &unit)
{
    return lists()[&unit];
}

void ForgetPsychroChartPoints(const COffer &unit)
{
    lists().remove(&unit);
}

} // namespace qv
