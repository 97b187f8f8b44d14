// The coil's parts in the unit's solid model: the finned pack with its
// connections, and the droplet separator behind it when the coil has one.

#include "sections/coils/BatteriaSect.h"

#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/framework/Integrator3D.h"
#include "sections/framework/SectUnit.h"

#include <algorithm>

void CBatteriaSect::GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator)
{
    CBaseSect::GetAssemblyInfo(a, text, module, b, generator);
    if (!generator || !generator->m_bComponenti || !generator->m_bRunning)
        return;
    if (module < 0 || module >= generator->m_moduli.size() || !(BaseAlettata > 0) || !(AltAlettata > 0))
        return;
    const MyModule &m = generator->m_moduli.at(module);
    qv::UnitAccess *unit = Unit();
    // The frame's profile offset: the sections start after it.
    const double t = unit ? double(unit->GetProfileOffset()) : 0.0;
    const double P = m.info.numeroCartella;
    const double depth = ProfonditaPacco > 0 ? ProfonditaPacco : double(GetLunghezza());
    info3DBatteria r;
    r.nome = QStringLiteral("BATTERIA");
    r.BASE = BaseAlettata;
    r.ALT = AltAlettata;
    r.SPESSORE = depth;
    r.DIAMCOLLDX = GetConnectionSize(false);
    r.DIAMCOLLSX = GetConnectionSize(true);
    r.IX = r.SPESSORE;
    r.IY = r.ALT;
    r.mano = qint16(unit ? unit->GetInspectionSide() : 0);
    // The pack centred in the module's opening, in the middle of the
    // section's length: X along the module, Y up, Z across (from the module
    // frame, less the folder number that the placement adds).
    const double innerW = m.larghezza - 2 * t, innerH = m.altezza;
    r.X = t + b + (GetLunghezza() - depth) * 0.5 - P;
    r.Z = t + std::max(0.0, innerW - r.BASE) * 0.5 - P;
    r.Y = std::max(0.0, innerH - r.ALT) * 0.5 - P;
    generator->BuildCoilForModule(module, r);
    if (Separatore == 0 || !generator->m_bRunning)
        return;
    info3DSeparatore s;
    s.modello = QStringLiteral("SepPVC");
    s.BASE = r.BASE;
    s.ALT = r.ALT;
    s.SPESSORE = GetSpessoreSep() > 0 ? GetSpessoreSep() : 100.0;
    s.X = r.X + depth + P;
    s.Y = r.Y + P;
    s.Z = r.Z + P;
    generator->BuildSeparatorForModule(module, s);
}

void CBatteriaElettricaSect::GetAssemblyInfo(double a, const QString &text, int module, double b,
                                             C3DIntegrator *generator)
{
    CBaseSect::GetAssemblyInfo(a, text, module, b, generator);
    if (!generator || !generator->m_bComponenti || !generator->m_bRunning)
        return;
    if (module < 0 || module >= generator->m_moduli.size() || !(BaseBatteria > 0) || !(AltBatteria > 0))
        return;
    const MyModule &m = generator->m_moduli.at(module);
    qv::UnitAccess *unit = Unit();
    const double t = unit ? double(unit->GetProfileOffset()) : 0.0;
    const double P = m.info.numeroCartella;
    // The heater's block: its face and its depth, with its side plates; the
    // record's depth the heater's own, else the section's length.
    const double depth = Spessore > 0 ? double(Spessore) : double(GetLunghezza());
    info3DBatteria r;
    r.nome = QStringLiteral("BATTERIAEL");
    r.BASE = BaseBatteria;
    r.ALT = AltBatteria;
    r.SPESSORE = depth;
    r.SPALLA_ALTO = GetSpallaBatteria(3);
    r.SPALLA_BASSO = GetSpallaBatteria(3);
    r.PIASTRA_CURVE = GetSpallaBatteria(2);
    r.mano = qint16(unit ? unit->GetInspectionSide() : 0);
    // Centred in the module's opening, in the middle of the section's
    // length; the placement puts the block's far face at X for hand 0.
    const double innerW = m.larghezza - 2 * t, innerH = m.altezza;
    const double start = t + b + (GetLunghezza() - depth) * 0.5 - P;
    r.X = r.mano == 0 ? start + depth : start;
    r.Z = t + std::max(0.0, innerW - r.BASE) * 0.5 - P;
    r.Y = std::max(0.0, innerH - r.ALT) * 0.5 - P;
    generator->BuildElectricHeaterForModule(module, r);
}
