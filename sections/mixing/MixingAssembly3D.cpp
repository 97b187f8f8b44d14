// The mixing box in the unit's solid model: the dampers of the box (and of
// its partner of a two-damper box, or the outdoor-air damper of the second
// partner of a three-damper box) on their walls, and the flexible joint
// of a one-damper box. Positions from the module frame: x along the module,
// y up, in mm; the damper records' first positions place the dampers on
// their walls.

#include "sections/mixing/CamereMiscela.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/framework/Integrator3D.h"
#include "sections/mixing/MixingRecords.h"

namespace {

double firstOf(const QList<double> &l) { return l.isEmpty() ? 0.0 : l.first(); }
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

} // namespace

void CCamereMiscela::GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator)
{
    CBaseSectGrid::GetAssemblyInfo(a, text, module, b, generator);
    COffer *o = m_pOffer;
    if (!generator || !generator->m_bComponenti || !generator->m_bRunning || !o)
        return;
    if (module < 0 || module >= o->m_moduli.size())
        return;
    LinkPartners();
    const infoPannelliSezione &M = o->m_moduli.at(module);
    const double PO = o->GetProfileOffset();
    const double t2 = o->GetPanelThickness2x(-1);
    const double cassa = o->m_cassaSerranda;
    const bool V = o->Verticale;
    const int pos = m_nPosizione;
    // 1. The stored damper sizes as the damper parts' frame.
    const double d1 = GetDamperSize(1, false, 1), d2 = GetDamperSize(2, false, 1);
    const auto record = [&](CCamereMiscela *s) {
        info3DSerranda r;
        const infoSerranda &d = s->m_serranda;
        r.LSERR = d.dimB;
        r.HSERR = d.dimH;
        r.CASSA = cassa;
        r.SPALLALEFT = r.SPALLARIGHT = d1;
        r.SPALLABOTTOM = r.SPALLATOP = d2;
        r.posA = d.posX;
        r.posB = d.posY;
        r.posizioneData = true;
        r.incassata = !qv::mixing::Framed(d);
        return r;
    };
    const auto absent = [](CCamereMiscela *s) {
        const int a21 = s->GetValAccessorio(21), a181 = s->GetValAccessorio(181);
        return (a21 == 52 || a21 == -1) && (a181 == 483 || a181 == -1);
    };
    // 2. The damper items of one damper section at x.
    const auto damperItems = [&](CCamereMiscela *s, double x, bool partner) {
        if (!s || !generator->m_bRunning)
            return;
        const infoSerranda &d = s->m_serranda;
        const info3DSerranda r = record(s);
        // The wall a damper opens in: accessory 26 of a one- or two-damper
        // box, 41 of a partner and of a three-damper box, which has no 26.
        const int v = s->GetValAccessorio(partner || s->m_nTipo == 8 ? 41 : 26);
        const double X0 = firstOf(d.posX), Y0 = firstOf(d.posY);
        if (v == 63 || v == 816 || v == 229) {
            const bool last = pos == o->GetNumSezioni() || (V && pos == 1)
                              || (o->m_bLivelloSuperiore && o->PosRipresa != -1 && pos >= o->PosRipresa
                                  && o->IsRowEnd(this));
            const int side = last ? 2 : 0;
            if (o->IsRowEnd(this) && !qv::mixing::Framed(d))
                x -= PO;
            if (!absent(s))
                generator->BuildDamperForModule(module, r, qint16(side), x, Y0);
        } else if (v == 61 || v == 93 || v == 1063 || v == 3004) {
            const qint16 side = (v == 61 || v == 93) ? 4 : 5;
            generator->BuildDamperForModule(module, r, side, x, X0);
            if (d.numSerrande == 2 && d.posX.size() > 1 && generator->m_bRunning)
                generator->BuildDamperForModule(module, r, side, x, d.posX.at(1));
        } else if (v == 62 || v == 94 || v == 3112 || v == 3117) {
            const bool near = o->latoispezione == 1;
            const bool same = v == 62 || v == 94;
            const qint16 side = (same == near) ? 1 : 3;
            generator->BuildDamperForModule(module, r, side, b + X0, Y0);
        }
    };
    const double origin = qv::mixing::OpeningBlock(m_serranda)[0];
    if (m_nTipo == 6) {
        // 3. The box's damper and its flexible joint.
        double x = origin;
        if (o->IsRowEnd(this))
            x += PO;
        if (V && pos == 1)
            x += cassa + M.lunghezza;
        if (GetValAccessorio(21) != 52)
            damperItems(this, x, false);
        if (GetValAccessorio(23) != 56 && generator->m_bRunning) {
            const bool framed = qv::mixing::Framed(m_serranda);
            const double len = GetLenGiunto(0);
            double j = x;
            // Before the casing's end, against it (not a panel's
            // thickness in front of it).
            if (o->IsRowStart(this))
                j = V ? a - PO : framed ? a - PO - len : x - len;
            if (o->IsRowEnd(this))
                j -= 2 * PO;
            else if (framed)
                j -= cassa + 2 * PO;
            info3DGiunto g;
            g.modello = QStringLiteral("GIUNTOAV");
            g.LGIUNTO = m_serranda.dimB;
            g.HGIUNTO = m_serranda.dimH;
            g.SPESGIUNTO = len;
            g.X = j;
            g.Z = o->GetNetBaseAt(pos) - firstOf(m_serranda.posX) - m_serranda.dimB + 20;
            g.Y = firstOf(m_serranda.posY) + 20;
            generator->BuildJointForModule(module, g);
        }
    } else if (m_nTipo == 7) {
        // 4. The box's damper and its partner's, each at its opening.
        if (GetValAccessorio(21) != 52)
            damperItems(this, origin, false);
        if (CCamereMiscela *p = Partner1(); p && p->GetValAccessorio(181) != 483)
            damperItems(p, qv::mixing::OpeningBlock(p->m_serranda)[0], true);
    } else if (m_nTipo == 8) {
        // 5. The box's own damper where its piece holds it; with the
        // horizontal three-damper layout only in a stacked unit.
        const double h = GetAltezza(), A = o->m_altMonoblocco3Serr;
        const bool horizontalLayout = opt("TIPO3SERRORIZ") == 1.0;
        const bool own = (h <= A && !M.superiore) || (h > A && M.ripresa);
        if (own && GetValAccessorio(181) != 483 && (!horizontalLayout || V)) {
            double x = origin;
            if (V)
                x = qv::mixing::Framed(m_serranda) ? int(t2) / 2 : -cassa;
            damperItems(this, x, false);
        }
        // The second partner's (outdoor-air) damper: at the far end of the
        // box, on the side wall it opens in, or in a box longer than a
        // module at its own opening on the upper level.
        CCamereMiscela *p = Partner2();
        if (p && p->GetValAccessorio(181) != 483 && generator->m_bRunning) {
            const infoSerranda &d = p->m_serranda;
            const int a41 = p->GetValAccessorio(41);
            const double L = GetLunghezza();
            if (L <= moduleLimit()) {
                double x;
                if (a41 == 94 || a41 == 3117)
                    x = L - d.dimB - PO;
                else if (V)
                    x = qv::mixing::Framed(m_serranda) ? int(t2) / 2 : -cassa;
                else
                    x = b + L - firstOf(d.dimY) - d.dimH;
                // The upper (return) piece of a box built in two pieces has
                // no outdoor-air damper; a one-piece box's module holds all
                // of its dampers, though it is marked as the return start.
                const bool returnPiece = M.ripresa && GetMonoblocco() == 0;
                if (!(horizontalLayout && !V) && !returnPiece)
                    damperItems(p, x, true);
            } else if (M.superiore && !V) {
                damperItems(p, qv::mixing::OpeningBlock(p->m_serranda)[0], true);
            }
        }
    }
}
