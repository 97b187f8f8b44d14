// The opening of a recovery module's outdoor-air or exhaust damper on the
// walls of its module when the streams are stacked: the panel of the damper's
// size is left open, or the damper is cut out of the panel that holds it.
// Wall codes: 0 the upstream end wall, 4 the roof.

#include "sections/recovery/RecuperatoreSect.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"

#include <cmath>

void CRecuperatoreSect::AddDamperOpeningStacked(infoPannelliSezione &M, int which)
{
    CBaseSect *owner = which == 1 ? damper1() : damper3();
    COffer *o = m_pOffer;
    if (!owner || !o)
        return;
    infoSerranda D = owner->m_serranda;
    // A damper without positions has nowhere to open.
    if (D.posX.isEmpty() || D.posY.isEmpty())
        return;
    // 1.
    const int c = owner->GetValAccessorio(226) == 640 ? 4 : 0;
    infoPareteSezione *W = M.Parete(c);
    if (!W)
        return;
    // 2. (The damper records keep no two-dampers-side-by-side mark: one damper.)
    const int h = int(std::trunc(D.dimH)), w = int(std::trunc(D.dimB));
    const int n = 1;
    // 3.
    owner->m_serranda.misura = QStringLiteral("%1x%2").arg(h).arg(w);
    const double H = GetAltezza();
    const double alt = GetOptionValue(QStringLiteral("ALTMONOBLOCCO"));
    const int div = int(GetOptionValue(QStringLiteral("TIPODIVISONEREC")));
    const int mono = GetMonoblocco();
    const bool V = o->Verticale;
    const double outer99 = o->GetOuterAltezzaAt(99);
    const double y0 = D.posY.first(), x0 = D.posX.first();
    // 4.
    int taken = 0;
    for (svilPann &p : W->pannelli) {
        if (pann::bEmpty(p))
            continue;
        const double sx = pann::lucex(p), sy = pann::lucey(p), py = pann::posy(p);
        if (!((sy == w && sx == h) || (sx == w && sy == h)))
            continue;
        bool take = true;
        if (V && div != 1 && alt >= H) {
            if (which == 1)
                take = c == 4 || (outer99 <= py && py < h + y0);
            else if (which == 3)
                take = py <= outer99 || c == 4;
        } else if (V && mono == 0 && c == 0 && (which == 1 || which == 3)) {
            take = y0 <= py + sy && py <= y0 + h;
        }
        if (!take)
            continue;
        pann::bEmpty(p) = true;
        ++taken;
        if (taken >= D.numSerrande && n == 1)
            break;
    }
    // 5.
    if (taken > 0 || o->m_bLivelloSuperiore || c == 4)
        return;
    // 6.
    if (W->pannelli.isEmpty())
        return;
    svilPann *target = nullptr;
    if ((V && div != 1 && alt >= H && which == 1 && m_nTipo == 22) || (div != 1 && alt >= H && which == 3 && m_nTipo == 23)) {
        for (svilPann &p : W->pannelli) {
            if (pann::posy(p) > 0) {
                target = &p;
                break;
            }
        }
    } else if (m_nTipo == 22 && V) {
        for (svilPann &p : W->pannelli) {
            if (pann::posx(p) <= x0 && x0 + w <= pann::posx(p) + pann::lucex(p) && pann::posy(p) <= y0
                && y0 + h <= pann::posy(p) + pann::lucey(p)) {
                target = &p;
                break;
            }
        }
    } else {
        target = &W->pannelli.first();
    }
    if (!target)
        target = &W->pannelli.last();
    // 7.
    if (pann::bEmpty(*target))
        return;
    lavPann cut;
    cut.id = 2;
    cut.tipo = 2;
    cut.d3 = x0;
    cut.d4 = y0 > o->GetNetAltezzaAt(99) ? y0 - pann::posy(*target) : y0;
    cut.v6 = w;
    cut.v7 = h;
    target->lavorazioni.append(cut);
}
