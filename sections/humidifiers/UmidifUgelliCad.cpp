// The spray-nozzle humidifier's production records: the spray chamber's
// bends, the nozzle racks in the side and plan views, the racks' frame and
// the pump blocks.

#include "sections/humidifiers/UmidifUgelli.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

#include <algorithm>

namespace {

// The racks' frame height by the branch height (mm): the table's height,
// but no taller than the chamber leaves above the frame's foot (160 mm up,
// the chamber reaching the branch height): a branch lower than the table's
// heights would otherwise get a frame standing out above the casing.
double tableFrameHeight(int H);

double rackFrameHeight(int H)
{
    return std::clamp(tableFrameHeight(H), 0.0, std::max(0.0, H - 160.0));
}

double tableFrameHeight(int H)
{
    if (H >= 1600)
        return 1000.0;
    switch (H) {
    case 610: return 400.0;
    case 650: return 400.0;
    case 762:
    case 763: return 500.0;
    case 915: return 650.0;
    case 1067:
    case 1068: return 800.0;
    case 1220: return 800.0;
    case 1525: return 900.0;
    default: return 900.0;
    }
}

} // namespace

int CUmidifUgelli::GetNumRampe() const
{
    const double n = GetOptionValue(QStringLiteral("NRAMPEUGELLI"));
    return n == -1 ? 1 : int(n);
}

void CUmidifUgelli::CalcFlangeConn(infoPannelliSezione &module)
{
    if (module.pezzo >= 1)
        return;
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return;
    // 1.
    CUmidificatore::CalcFlangeConn(module);
    const int pos = m_nPosizione;
    const double X = module.lunghezza;
    const double P = unit->GetProfileOffset();
    const int H = int(unit->GetAltezzaAt(pos));
    const int Hn = unit->GetNetAltezzaAt(pos);
    const double W1 = unit->GetBase1At(pos, false);
    const double Wn = unit->GetNetBaseAt(pos);
    const double M = GetPieceMargin();
    const double s = GetPosSeparatore();
    const double ts = GetSpessoreSep();
    const double L = GetLunghezza();
    const int n = GetNumRampe();
    const bool twoRows = GetValAccessorio(165) == 445;
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    const bool connectionNear = ex ? ex->GetLatoAttacchi() == 1 : true;
    const bool inspectionNear = unit->GetInspectionSide() == 1;

    const double r = GetValAccessorio(214) == 599 ? GetPosXBacinella() + 5.0 : P;
    const double g = int(P) + (Hn - H) / 2;
    const double yc = g + Hn / 2;
    const double Lc = s + P - ts - r - 100.0;
    // The coils' clearance, at least 100.
    double q = 100.0;
    for (int i = 1; i <= unit->GetNumSezioni(); ++i)
        if (CBaseSect *c = unit->GetSezione(i); c && unit->IsCoilSection(c, 0))
            q = std::max(q, c->GetParametro(QStringLiteral("QUOTAD")));
    const double zs = connectionNear ? q + P + 10.0 : Wn + P - q - 10.0 - W1;
    const double Wr = Wn + 2 * P + M;
    const double d = n > 0 ? (twoRows ? (W1 - 50.0) / n : W1 / n) : 0.0;

    // 2. The chamber's start.
    double x0 = X + P;
    CBaseSect *before = unit->FindSezioneBefore(pos, 1);
    if (!(before && unit->IsCoilSection(before, 0)))
        x0 += P + 20.0;
    if (r > 0) {
        CalcPieghe(module, X + r, 100.0, 1);
        x0 = X + r + 100.0;
    }
    const double xb = s == 150.0 ? x0 + P + 540.0 : X + s - 150.0;
    const double xb2 = X + r + 266.6;
    const double extra = ex ? ex->GetProfileExtraHeight() : 0.0;
    const double xk = x0 + P + extra + (twoRows ? 620.0 : 315.0);
    const double hr = rackFrameHeight(H);
    const QString plain = QStringLiteral("int");
    CArrayCad &cad = module.oggettiCad;
    // A bend line: x start a, extent b along x, c and e across.
    const auto bend = [&](int view, double a, double b, double c, double e) {
        cad.AddPiega(e, a, c, b, view, pos, 0.0, plain, -1);
    };
    const auto rack = [&](int view, double x, double y, int first, bool flag, int position) {
        infoDwg dwg;
        dwg.nome = QStringLiteral("ugelli");
        dwg.v12 = qint16(view);
        dwg.x = x;
        dwg.y = y;
        dwg.codice1 = first;
        dwg.codice2 = 2;
        dwg.flag32 = flag;
        dwg.posSezione = position;
        module.disegni.append(dwg);
    };
    // 3. The chamber in the side view.
    if (H == 100)
        bend(1, x0, Lc, P + 100.0 + unit->GetAlt1At(pos) + M, P + 100.0);
    else
        bend(1, x0, Lc, P + H, P + 100.0);
    // 4.-5. The racks in the side view.
    rack(1, xb + 33.2, yc, 1, true, pos);
    bend(1, xb, 33.2, yc + 25.0, yc - 25.0);
    if (twoRows) {
        rack(1, xb2 - 33.2, yc, 0, false, pos);
        bend(1, xb2, -33.2, yc + 25.0, yc - 25.0);
    }
    // 6. The chamber in the plan view.
    bend(4, x0, Lc, zs + Wr + M, zs - M);
    bend(4, x0, Lc, zs + Wr, zs);
    // 7. The racks in the plan view.
    for (int i = 1; i <= n; ++i)
        rack(4, xb + 33.2, zs + d / 2 + (i - 1) * d, 1, true, pos);
    if (twoRows)
        for (int i = 1; i <= n; ++i)
            rack(4, xb2 - 33.2, zs + d / 2 + (i - 1) * d, 0, false, pos);
    // 8.-9. The racks' frame.
    bend(1, xk, 500.0, P + 160.0 + hr, P + 160.0);
    {
        infoOggettiCad o;
        o.vista = 4;
        o.tipo = 1;
        o.layer = plain;
        o.posSezione = qint16(pos);
        const double zl = inspectionNear ? zs - 60.0 : zs + W1 + 60.0;
        o.x1 = xk;
        o.x2 = xk + 500.0;
        o.y1 = o.y2 = zl;
        cad.AddOggetto(o);
    }
    // 10.-11. The racks' outline and the pipe between the rows.
    const double zA = connectionNear ? -50.0 : Wn + 2 * P + 50.0;
    const double zB = connectionNear ? Wr - 50.0 : 50.0;
    bend(4, xb, 33.2, zA, zB);
    if (twoRows) {
        const double z2 = connectionNear ? zs + 50.0 : Wr - 50.0;
        const double z3 = connectionNear ? z2 - 33.2 : z2 + 33.2;
        bend(4, xb2, -33.2, z2, zB);
        bend(4, xb2 - 33.2, xb + 33.2 - xb2, z3, z2);
    }
    // 12.
    DrawBacinelle(module, 0.0, this);
    // 13. The pumps.
    if (GetValAccessorio(71) == Pump) {
        infoDwg pump;
        pump.nome = QStringLiteral("POMPA_PE_L");
        pump.v12 = 1;
        pump.x = X + L / 2;
        pump.y = P - 250.0;
        pump.codice1 = 2;
        module.disegni.append(pump);
        pump.nome = QStringLiteral("POMPA_PE_P");
        pump.v12 = 4;
        pump.y = inspectionNear ? P + 300.0 : Wn + P - 300.0;
        pump.codice2 = 2;
        module.disegni.append(pump);
    }
}
