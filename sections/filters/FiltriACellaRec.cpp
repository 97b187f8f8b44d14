#include "sections/filters/FiltriACellaRec.h"

#include "offer/Offer.h"

#include <algorithm>

namespace {

// Heights the recovery modules are built in and the filter height each leaves.
constexpr struct {
    int stored, filter;
} kHeights[] = {{300, 415},  {400, 515},  {500, 515},   {605, 607},   {705, 830},   {805, 1030},
                {905, 1030}, {1005, 1230}, {1100, 1230}, {1205, 1260}, {1405, 1475}};

} // namespace

CFiltriACellaRec::CFiltriACellaRec()
{
    m_dQuota40 = 40.0;
    m_bFiltroRec = true;
}

int CFiltriACellaRec::AltezzaTabella(int storedHeight, int d)
{
    for (const auto &h : kHeights)
        for (int delta : {0, 5, -5, 10, -10})
            if (storedHeight == h.stored + delta)
                return h.filter;
    return d;
}

int CFiltriACellaRec::GetAltMaxFiltri(bool)
{
    const int stored = int(maxFilterHeight);
    if (inWheel)
        return stored;
    int d = stored;
    if (recoveryInside)
        d = AltezzaTabella(stored, stored + 100);
    const double F = m_pOffer ? m_pOffer->GetAltezzaSect(-1) : 0.0;
    if (d >= 592) {
        // stays
    } else if (d <= 287) {
        d = 300;
    } else if (F > d && GetLarghezzaDisponibile() - 592 > 287 && F > 607 && d > 310) {
        d = 607;
    }
    if (recoveryInside)
        return d;
    // A unit without the height at the return answers no limit of its own.
    return F > 0 ? int(std::min<double>(d, F)) : d;
}

int CFiltriACellaRec::GetLarghezzaDisponibile() { return int(maxFilterWidth) + 100; }

int CFiltriACellaRec::GetAltezzaUtileFiltri()
{
    if (recoveryInside)
        return int(maxFilterHeight);
    return m_pOffer ? m_pOffer->GetNetAltezzaAt(99) : 0;
}

double CFiltriACellaRec::GetFilterSpan()
{
    if (ISFILTROORIZ)
        return horizontalLength;
    return m_pOffer ? m_pOffer->GetNetAltezzaAt(99) : 0.0;
}

double CFiltriACellaRec::GetParametro(const QString &name)
{
    if (name == QLatin1String("ISFILTROORIZ"))
        return IsFiltroOrizzontale() ? 1 : 0;
    if (name == QLatin1String("ALTMAXFILTRI"))
        return GetAltMaxFiltri(false);
    return CFiltriACella::GetParametro(name);
}

double CFiltriACellaRec::GetPerditaCarico(int)
{
    m_dpPreProgetto = 0.0;
    m_dpIniziale = m_dpFinale = m_dpPreIniziale = m_dpPreFinale = m_dpProgetto = 0.0;
    if (noFilterCells)
        return 0.0;
    CalcPerditeCelle(nullptr);
    const double velocity =
        m_dAreaFiltri > 0 ? GetPortataFiltro() / m_dAreaFiltri / 3600.0 * FattoreAltitudine() : 0.0;
    m_dVelocitaFrontale = velocity;
    if (m_nChiaveDP != -5)
        m_dpIniziale = CalcPressureDrop(m_nChiaveDP, velocity);
    m_dpFinale = 150.0;
    const bool mean = m_pOffer && m_pOffer->FILTRIMEDI != 0;
    m_dpProgetto = mean ? (m_dpIniziale + 150.0) * 0.5 : m_dpIniziale;
    return m_dpProgetto;
}
