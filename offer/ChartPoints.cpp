/*
 * Keeps one list of chart points per unit in a static table keyed by the unit's address, and works
 * out a season's mixing point from the unit's design air states.
 */
#include "offer/ChartPoints.h"

#include "calc/AirMix.h"
#include "offer/Offer.h"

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
    // The first request for a unit creates its empty list. Do not hold the reference while another
    // unit's list is requested, since an insertion may move the entries.
    return lists()[&unit];
}

void ForgetPsychroChartPoints(const COffer &unit)
{
    // Without this, a later unit at the same address would start with the old points.
    lists().remove(&unit);
}

bool SeasonMixPoint(const COffer &u, bool winter, double &t, double &rh)
{
    if (winter)
        return u.PORTINVRICIR > 0
               && MixAirStreams(u.TEMPINVESTERNA, u.UMINVESTERNA, u.PORTINVESTERNA, u.TEMPINVRICIR, u.UMINVRICIR,
                                u.PORTINVRICIR, t, rh);
    return u.PORTESTRICIR > 0
           && MixAirStreams(u.TEMPESTESTERNA, u.UMESTESTERNA, u.PORTESTESTERNA, u.TEMPESTRICIR, u.UMESTRICIR,
                            u.PORTESTRICIR, t, rh);
}

} // namespace qv
