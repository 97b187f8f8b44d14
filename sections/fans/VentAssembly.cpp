// The fan section's place in the unit's 3D model.

#include "sections/fans/VentMandata.h"

#include "sections/framework/Integrator3D.h"
#include "sections/framework/SectUnit.h"

#include <algorithm>

void CVentMandata::GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator)
{
    CBaseSectGrid::GetAssemblyInfo(a, text, module, b, generator);
    if (!generator || !generator->m_bComponenti || !generator->m_bRunning)
        return;
    // The fan as a block of the section's length and height across the
    // module's width, at the section's offset; its code names the part.
    const QString code = GetCodiceArticolo();
    if (code.isEmpty())
        return;
    info3DVentilatore r;
    r.codice = code;
    r.LHORZ = GetLunghezza();
    r.LALTO = GetAltezza();
    if (module >= 0 && module < generator->m_moduli.size()) {
        const MyModule &m = generator->m_moduli.at(module);
        qv::UnitAccess *unit = Unit();
        const double t = unit ? double(unit->GetProfileOffset()) : 0.0, P = m.info.numeroCartella;
        r.LARGHEZZATOT = r.LARGHEZZA = std::max(0.0, m.larghezza - 2 * t);
        r.X = t + b - P;
        r.Z = t - P;
        r.Y = t - P;
        r.LALTO = std::min(r.LALTO, std::max(0.0, m.altezza - 2 * t));
    }
    generator->BuildFanForModule(module, r);
}
