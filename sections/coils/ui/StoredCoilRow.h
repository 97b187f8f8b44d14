#pragma once

// What the row of a refrigerant or steam coil keeps of its calculation. An
// opened coil is rated again from its stored inputs for what the row does not
// keep (its price, weight and sizes); the row's own values are then put back,
// so the coil is the one that was saved. A rating that gives another coil, or
// none, leaves the stored coil as it was, not calculated.

#include "sections/coils/BatteriaSect.h"

#include <QString>

#include <functional>
#include <tuple>

namespace qv::coil {

template <class Sect>
struct StoredCoilRow {
    qint16 Ranghi, NCircuiti, TipoBatt, TipoTubo, TipoAletta, TipoPotenza;
    double DpAir, DpLiq, PortataLiq, PORTATALIQKG, Potenza, Tlin, Tgout, Umgout, PassoAlette, Velliq, Velgas,
        Superficie, Condensa, RappST, UMGIN1, ValoreSelezione, Surrisc, Sottoraff, DPLIQC;
    QString DescrizioneBatteria, Collin, Collout;

#define QV_STORED_COIL_ROW(X) \
    X(Ranghi) X(NCircuiti) X(TipoBatt) X(TipoTubo) X(TipoAletta) X(TipoPotenza) X(DpAir) X(DpLiq) \
    X(PortataLiq) X(PORTATALIQKG) X(Potenza) X(Tlin) X(Tgout) X(Umgout) X(PassoAlette) X(Velliq) X(Velgas) \
    X(Superficie) X(Condensa) X(RappST) X(UMGIN1) X(ValoreSelezione) X(Surrisc) X(Sottoraff) X(DPLIQC) \
    X(DescrizioneBatteria) X(Collin) X(Collout)

    explicit StoredCoilRow(const Sect &s)
    {
#define QV_TAKE(m) m = s.m;
        QV_STORED_COIL_ROW(QV_TAKE)
#undef QV_TAKE
    }
    void putBack(Sect &s) const
    {
#define QV_PUT(m) s.m = m;
        QV_STORED_COIL_ROW(QV_PUT)
#undef QV_PUT
    }
#undef QV_STORED_COIL_ROW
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
