// The evaporative-pack humidifier's production records: the pack and its
// frame in the side and plan views, their bends, the pump blocks and the
// pack's execution dimensions.

#include "sections/humidifiers/UmidifPacco.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "offer/Offer.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

} // namespace

double CUmidifPacco::FondoPacco()
{
    const double t = m_pOffer ? m_pOffer->GetPanelThickness2x(0) / 2 : 0.0;
    return t + 5.0 + GetBacinellaOffset() + GetAltBacinella() + 5.0 + TelaioPacco();
}

void CUmidifPacco::CalcFlangeConn(infoPannelliSezione &module)
{
    if (module.pezzo >= 1 || !m_pOffer)
        return;
    COffer &u = *m_pOffer;
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    const int pos = m_nPosizione;
    const double t = u.GetPanelThickness2x(0) / 2;
    const double depth = ProfonditaPacco();
    const double bottom = FondoPacco();
    const double height = AltezzaPacco();
    const double length = LunghezzaPacco();
    const double margin = (u.GetBaseSect(pos) - length) * 0.5;
    const double a = TelaioPacco();
    const bool framed = int(opt("DRAWTELAIOPACCO")) == 1;
    const double X0 = module.lunghezza + PosXPacco() + GetCadOffsetX();
    const double X1 = framed ? X0 + 35.0 : X0;
    const bool connectionNear = ex ? ex->GetLatoAttacchi() == 1 : true;
    const bool inspectionNear = u.latoispezione == 1;
    CArrayCad &cad = module.oggettiCad;
    const QString plain = QStringLiteral("int");
    // An object by its four values in record order (x start, extent along x,
    // the two values across).
    const auto object = [&](int view, int kind, double c1, double c2, double c3, double c4, double value) {
        infoOggettiCad o;
        o.vista = qint16(view);
        o.tipo = kind;
        o.x1 = c1;
        o.x2 = c2;
        o.y1 = c3;
        o.y2 = c4;
        o.valoreA = value;
        o.layer = plain;
        o.posSezione = qint16(pos);
        cad.AddOggetto(o);
    };
    const auto bend = [&](int view, double c1, double c2, double c3, double c4) {
        cad.AddPiega(c4, c1, c3, c2, view, pos, 0.0, plain, -1);
    };
    // 1.-3. The side view.
    object(1, 9, X1, depth, bottom, bottom + height, 38.0);
    if (framed)
        object(1, 2, X0, depth + 70.0, bottom - a, bottom + height, 38.0);
    const double X = framed ? X0 : X1;
    const double D = framed ? depth + 70.0 : depth;
    bend(1, X, D, bottom, bottom - a);
    bend(1, X, D, bottom + height + 80.0, bottom + height);
    // 4.-5. The plan view.
    double z1, z2;
    if (connectionNear) {
        z1 = t + margin;
        z2 = z1 + length;
    } else {
        z2 = (ex ? ex->GetOuterBaseAt(pos) : 0.0) - t - margin;
        z1 = z2 - length;
    }
    object(4, 9, X1, depth, z1, z2, 38.0);
    if (framed)
        object(4, 2, X0, depth + 70.0, z1, z2, 38.0);
    bend(4, X, D, z1, z1 - a);
    bend(4, X, D, z2 + a, z2);
    // 6. The pumps.
    if (Alimentazione() == Pump && FlagPacco) {
        infoDwg pump;
        pump.nome = QStringLiteral("POMPA_PE_L");
        pump.v12 = 1;
        pump.x = module.lunghezza + 450.0 + GetCadOffsetX();
        pump.y = 0.0;
        pump.codice1 = 2;
        pump.posSezione = pos;
        module.disegni.append(pump);
        const double p = u.GetProfileOffsetValue();
        pump.nome = QStringLiteral("POMPA_PE_P");
        pump.v12 = 4;
        pump.y = inspectionNear ? p + 300.0 : p + u.GetNetBaseAt(pos) - 300.0;
        pump.codice2 = 2;
        module.disegni.append(pump);
    }
    // 7. The pack's execution dimensions.
    const QString layer = QStringLiteral("QUOTEESECUTIVO");
    const double Xe = module.lunghezza + PosXPacco() + depth;
    const double Xd = Xe - 50.0 - depth;
    const auto line = [&](int view, double y1, double y2) {
        infoOggettiCad o;
        o.vista = qint16(view);
        o.tipo = 1;
        o.x1 = o.x2 = Xe;
        o.y1 = y1;
        o.y2 = y2;
        o.layer = layer;
        o.posSezione = qint16(pos);
        cad.AddOggetto(o);
    };
    const double top = bottom + height;
    const double inner = u.GetAltezzaSect(pos) + t;
    line(1, t, bottom);
    line(1, top, inner);
    cad.AddQuota(Xd, top, inner, -1.0, 1, pos, 1.0, layer, -1);
    cad.AddQuota(Xd, bottom, top, -1.0, 1, pos, 1.0, layer, -1);
    cad.AddQuota(Xd, t, bottom, -1.0, 1, pos, 1.0, layer, -1);
    const double wide = u.GetBaseSect(pos) + t;
    line(4, t, t + margin);
    line(4, t + margin + length, wide);
    cad.AddQuota(Xd, t, t + margin, -1.0, 4, pos, 1.0, layer, -1);
    cad.AddQuota(Xd, t + margin + length, wide, -1.0, 4, pos, 1.0, layer, -1);
    cad.AddQuota(Xd, t + margin, t + margin + length, -1.0, 4, pos, 1.0, layer, -1);
    // 8.
    CUmidificatore::CalcFlangeConn(module);
}
