#pragma once

// What the row of a refrigerant or steam coil keeps of its calculation. An
// opened coil is rated again from its stored inputs for what the row does not
// keep (its price, weight and sizes); the row's own values are then put back,
// so the coil is the one that was saved; a result its row left empty is the
// rating's. A rating that gives another coil, or none, leaves the stored coil
// as it was, not calculated.

#include "sections/coils/BatteriaSect.h"

#include "core/NumberText.h"

#include <QString>

#include <cmath>

#include <functional>
#include <tuple>

namespace qv::coil {

template <class Sect>
struct StoredCoilRow {
    qint16 Ranghi, NCircuiti, TipoBatt, TipoTubo, TipoAletta, TipoPotenza;
    double DpAir, DpLiq, PortataLiq, PORTATALIQKG, Potenza, Tlin, Tgout, Umgout, PassoAlette, Velliq, Velgas,
        Superficie, Condensa, RappST, UMGIN1, ValoreSelezione, Surrisc, Sottoraff, DPLIQC;
    QString DescrizioneBatteria, Collin, Collout;

// The members the row keeps; the figures with the decimals it keeps them
// with (-1: the whole part).
#define QV_STORED_COIL_KEPT(X) \
    X(Ranghi) X(NCircuiti) X(TipoBatt) X(TipoTubo) X(TipoAletta) X(TipoPotenza) X(Tlin) X(PassoAlette) \
    X(ValoreSelezione) X(Surrisc) X(Sottoraff) X(DescrizioneBatteria) X(Collin) X(Collout)
#define QV_STORED_COIL_FIGURES(X) \
    X(DpAir, 2) X(DpLiq, 2) X(PortataLiq, 2) X(PORTATALIQKG, 3) X(Potenza, -1) X(Tgout, 2) X(Umgout, 2) \
    X(Velliq, 2) X(Velgas, 2) X(Superficie, 3) X(Condensa, 2) X(RappST, 2) X(UMGIN1, 2) X(DPLIQC, 2)

    explicit StoredCoilRow(const Sect &s)
    {
#define QV_TAKE(m) m = s.m;
#define QV_TAKE_FIGURE(m, d) m = s.m;
        QV_STORED_COIL_KEPT(QV_TAKE)
        QV_STORED_COIL_FIGURES(QV_TAKE_FIGURE)
#undef QV_TAKE_FIGURE
#undef QV_TAKE
    }
    // The row's values back on the coil. A result the row left empty keeps
    // what the rating gave, and so does a rated figure that the row's
    // precision makes the stored one (the figure as it was before the save,
    // not its rounded copy).
    void putBack(Sect &s) const
    {
        const auto figure = [&s](const char *member, double &rated, double saved, int decimals) {
            if (s.StoredEmpty(member))
                return;
            const bool same = decimals < 0 ? std::trunc(rated) == std::trunc(saved)
                                           : RoundToDecimals(rated, decimals) == RoundToDecimals(saved, decimals);
            if (!same)
                rated = saved;
        };
#define QV_PUT(m) if (!s.StoredEmpty(#m)) s.m = m;
#define QV_PUT_FIGURE(m, d) figure(#m, s.m, m, d);
        QV_STORED_COIL_KEPT(QV_PUT)
        QV_STORED_COIL_FIGURES(QV_PUT_FIGURE)
#undef QV_PUT_FIGURE
#undef QV_PUT
    }
#undef QV_STORED_COIL_FIGURES
#undef QV_STORED_COIL_KEPT
};

// Rates the stored coil again with `calculate` (the page's Calculate) and
// puts back what its row keeps; `putBackOwn` puts back the members of the
// kind, taken by the caller before. A coil stored without a result is left
// as it is.
template <class Sect>
void RecalculateStored(Sect *s, const std::function<void()> &calculate, const std::function<void()> &putBackOwn)
{
    if (!s || s->Ranghi <= 0)
        return;
    const StoredCoilRow<Sect> row(*s);
    calculate();
    const bool same = s->Ranghi == row.Ranghi && s->m_bEsitoCalcolo;
    row.putBack(*s);
    putBackOwn();
    s->m_bEsitoCalcolo = same;
}

} // namespace qv::coil
