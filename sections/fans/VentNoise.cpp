// The fan section's sound on its two sides and the base-frame profile heights
// under the fan.
//
// The unit's noise computation asks the fan for its band values twice: side 0
// for the sections it accumulated on the first side, side 1 for the other.
// The fan answers the casing attenuation over the length the sound passes on
// that side, less its own spectrum of that side, so that subtracting its band
// values from the side's running list leaves the fan's sound less every
// attenuation on the way.

#include "sections/fans/VentMandata.h"

#include "offer/Offer.h"

#include <cmath>

namespace {

double finiteOr0(double v) { return std::isfinite(v) ? v : 0.0; }

// The casing attenuation row by the face area (m2) of the unit at the fan.
int casingRowKey(double area)
{
    if (area <= 1.0)
        return 101;
    if (area <= 3.0)
        return 102;
    if (area <= 6.0)
        return 103;
    return 104;
}

} // namespace

void CVentMandata::SetNoiseBands(int side, bool)
{
    for (double &b : m_adRumore)
        b = 0.0;
    COffer *o = m_pOffer;
    const int pos = m_nPosizione;
    const double area = o ? double(o->GetBaseAt(pos)) * double(o->GetAltezzaAt(pos)) / 1000000.0 : 0.0;
    CBaseSect::SetNoiseBands(casingRowKey(area), false);

    // A length the noise computation never gave (or a broken one) counts as none.
    double len = side == 0 ? m_dLenRumore1 : m_dLenRumore2;
    if (!std::isfinite(len) || len < 0)
        len = 0;
    for (double &b : m_adRumore)
        b = b * len / 1000.0;

    const RISVENT &f = DATIVENT;
    const double *spectrum = nullptr;
    if (side == 0) {
        CBaseSect::SetNoiseBands(210, true);
        spectrum = (marca == Comefri && TIPOPALE == 3) ? f.spettro2Comefri : f.spettro2;
    } else {
        spectrum = (marca == Comefri && !GetOutletFlag()) ? f.spettro1Comefri : f.spettro1;
    }
    for (int i = 0; i < 8; ++i) {
        const double s = finiteOr0(spectrum[i]);
        m_adRumore[i] = finiteOr0(m_adRumore[i]) - s;
        BANDE[i] = s;
    }
    if (o) {
        o->SetPanelBandValues();
        for (int i = 0; i < 8; ++i)
            BANDE[i] -= finiteOr0(o->m_panelBands[i]);
    }
}

int CVentMandata::CalcHProfilo()
{
    m_nProfiloCalcolato = 1;
    const COffer *o = m_pOffer;
    const double h = o ? (o->GetAltezzaSect(m_nPosizione) - ALTVENT) * 0.5 : 0.0;
    HPROFILO = std::isfinite(h) ? h : 0.0;
    HPROFILO2 = 0;
    HPROFILO1 = 0;
    return int(HPROFILO);
}
