// The steam humidifier on the executive drawing: the steam producer's box
// beside the module, or the mains-steam distributor lances across it; and the
// damper symbol on its picture.

#include "sections/humidifiers/UmidifVapore.h"

#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "sections/framework/SectUnit.h"

#include <algorithm>

namespace {

infoOggettiCad cadLine(int view, int kind, double x1, double y1, double x2, double y2, int position)
{
    infoOggettiCad o;
    o.vista = qint16(view);
    o.tipo = kind;
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.posSezione = qint16(position);
    return o;
}

} // namespace

int CUmidifVapore::GetAltezzaLancia(int i)
{
    const int h = m_pOffer ? m_pOffer->GetAltezzaSect(m_nPosizione) : 0;
    switch (NumDistributori) {
    case 1: return h / 2;
    case 2: return i == 1 ? h / 3 : 2 * (h / 3);
    default: return h;
    }
}

void CUmidifVapore::CalcFlangeConn(infoPannelliSezione &module)
{
    qv::UnitAccess *u = Unit();
    if (module.pezzo < 1 && u) {
        const double o = u->GetProfileOffset();
        const bool layout1 = u->GetTipoCostruzione() == 1;
        const double netWidth = u->GetNetBaseAt(99) + 2 * o;
        CArrayCad &cad = module.oggettiCad;
        if (Kind() == KindMains) {
            // Every lance of the network is drawn: the count and the heights
            // both follow the network's distributor count.
            NumDistributori = NumDistributori1;
            const int lances = std::max(1, NumDistributori);
            const double x = module.lunghezza + o + 155;
            for (int i = 0; i < lances; ++i) {
                const double hL = GetAltezzaLancia(i);
                cad.AddOggetto(cadLine(layout1 ? 1 : 3, 1, x - 85, hL + o - 100, x - 85, hL + o + 100, m_nPosizione));
                cad.AddOggetto(cadLine(layout1 ? 1 : 3, 3, x, hL + o, x, hL + o + 32.5, m_nPosizione));
                // The lance's pipe across the unit in the plan view.
                const double xp = x - 85 + 52.5;
                cad.AddOggetto(cadLine(4, 1, xp, -10, xp, netWidth + 10, m_nPosizione));
                cad.AddOggetto(cadLine(4, 1, xp, -70, xp, netWidth + 70, m_nPosizione));
            }
            OnDistributoriCad(module);
        } else if (Kind() == KindProducer) {
            const double width = DimProduttore[0][0], depth = DimProduttore[0][1];
            const double x = module.lunghezza + GetCadOffsetX() + o + 160;
            infoOggettiCad front = cadLine(1, 1, x, o, x, o + depth, m_nPosizione);
            front.valoreA = width;
            cad.AddOggetto(front);
            const double y = layout1 ? -30.0 : netWidth + 30;
            infoOggettiCad plan = cadLine(4, 1, x, y, x + width, y, m_nPosizione);
            plan.valoreA = width;
            cad.AddOggetto(plan);
            OnProduttoreCad(module);
        }
    }
    CUmidificatore::CalcFlangeConn(module);
}

int CUmidifVapore::AdjustDamperRect(QRect &rect, int, int)
{
    const int a = int(63.0 * m_emf.GetAspectRatio());
    rect.setLeft(int(rect.left() + 0.2 * a));
    return CUmidificatore::AdjustDamperRect(rect, a, 63);
}
