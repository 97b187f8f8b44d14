// The humidifiers in the unit's solid model: the droplet separator
// "SepPVC" of every humidifier that has one, and the evaporative pack
// "UmPacco" of the pack humidifier. Positions from the module frame: X
// along the module, Y up, Z across, in mm.

#include "sections/humidifiers/UmidifPacco.h"
#include "sections/humidifiers/Umidificatore.h"

#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/framework/Integrator3D.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

void CUmidificatore::GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator)
{
    CBaseSectGrid::GetAssemblyInfo(a, text, module, b, generator);
    COffer *o = m_pOffer;
    if (!generator || !generator->m_bComponenti || !generator->m_bRunning || !o)
        return;
    if (GetSpessoreSep() == -1 || SeparatorValue() == -1)
        return;
    const double po = o->GetProfileOffset(), t = double(o->GetPanelThickness2x(-1) / 2);
    const double margin = GetPieceMargin();
    info3DSeparatore s;
    s.modello = QStringLiteral("SepPVC");
    s.BASE = GetBase1();
    s.ALT = GetAlt1();
    s.SPESSORE = GetSpessoreSep();
    // Along the module: the section's start and the separator's place in it.
    s.X = po + b + GetPosSeparatore();
    // Across: from the near side in the first construction, else from the
    // far side of the branch.
    if (o->Costruzione == 1)
        s.Z = po + GetOffsetX() + t;
    else
        s.Z = po + o->GetBaseAt(m_nPosizione) + t - GetOffsetX() - GetBase1() - margin;
    s.Y = GetOffsetY() + t - margin;
    s.TELL = s.TELR = s.TELDOWN = s.TELUP = margin;
    s.PASSO = 33.0;
    generator->BuildSeparatorForModule(module, s);
}

void CUmidifPacco::GetAssemblyInfo(double a, const QString &text, int module, double b, C3DIntegrator *generator)
{
    CUmidificatore::GetAssemblyInfo(a, text, module, b, generator);
    COffer *o = m_pOffer;
    if (!generator || !generator->m_bComponenti || !generator->m_bRunning || !o)
        return;
    const int pos = m_nPosizione;
    const double po = o->GetProfileOffset(), t = double(o->GetPanelThickness2x(-1) / 2);
    const double length = LunghezzaPacco();
    const double margin = (o->GetBaseSect(pos) - length) * 0.5;
    const bool framed = int(GetOptionValue(QStringLiteral("DRAWTELAIOPACCO"))) == 1;
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    const bool near = ex ? ex->GetLatoAttacchi() == 1 : true;
    info3DSeparatore r;
    r.modello = QStringLiteral("UmPacco");
    r.X = po + b + PosXPacco() + GetCadOffsetX() + (framed ? 35.0 : 0.0);
    r.Y = FondoPacco() - 1.5;
    r.Z = po + (near ? t + margin : o->GetOuterBaseAt(pos) - t - margin - length) - 1.5;
    r.SPESSORE = ProfonditaPacco();
    r.ALT = AltezzaPacco();
    r.BASE = length;
    r.TELL = r.TELR = r.TELDOWN = 1.5;
    r.TELUP = 80.0;
    generator->BuildHumidifierForModule(module, r);
}
