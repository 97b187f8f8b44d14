#pragma once
// Shared helpers of the omega-profile builders of the section walls: the
// unit values they read and the small item constructors. Internal to the
// section framework.

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectDampersUnit.h"

#include <cmath>

namespace qv::omega {

enum Wall { Front = 0, Right = 1, Back = 2, Left = 3, Top = 4, Bottom = 5 };
constexpr int kJunction = 25;

// The side-suppression code of a damper record: 1 leaves out the horizontal
// profiles, 2 the crossing ones, 3 both.
inline int Suppression(const infoSerranda &d) { return d.valore39; }
inline bool NoCrossing(const infoSerranda &d) { return Suppression(d) == 2 || Suppression(d) == 3; }
inline bool NoHorizontal(const infoSerranda &d) { return Suppression(d) == 1 || Suppression(d) == 3; }

inline double FirstPosX(const infoSerranda &d) { return d.posX.isEmpty() ? 0.0 : d.posX.at(0); }
inline double FirstPosY(const infoSerranda &d) { return d.posY.isEmpty() ? 0.0 : d.posY.at(0); }
inline double SecondPosX(const infoSerranda &d) { return d.posX.size() > 1 ? d.posX.at(1) : FirstPosX(d); }

inline bool IsJunction(CBaseSect *s) { return s && s->GetTipo() == kJunction; }

inline infoOmega Crossing(double x, double y, double length, bool soloDivisione = false)
{
    infoOmega o;
    o.posXOmega = x;
    o.posYOmega = y;
    o.lunghezza = length;
    o.orizzontale = false;
    o.soloDivisione = soloDivisione;
    return o;
}

inline infoOmega Horizontal(double x, double y, double length, bool soloDivisione)
{
    infoOmega o = Crossing(x, y, length, soloDivisione);
    o.orizzontale = true;
    return o;
}

// Adds an item to wall w of the module; nothing when the module has no such wall.
inline void Add(infoPannelliSezione &m, int w, const infoOmega &o)
{
    if (infoPareteSezione *wall = m.Parete(w))
        FindOrAddOmega(*wall, o);
}

// The unit values every builder reads.
struct Env {
    qv::UnitAccess *unit = nullptr;
    qv::DamperUnitAccess *ext = nullptr;
    double px = 0.0;   // profile extra of the series
    double po = 0.0;   // profile offset
    double limitA = 0.0, limitB = 0.0;
    bool stacked = false, fianco = false, onTop = false;
    int posRipresa = -1;
    double altMono = 0.0, altMono3 = 0.0;
    int nSections = 0;

    bool valid() const { return unit && ext; }
    double netB(int p) const { return unit->GetNetBaseAt(p); }
    double netH(int p) const { return unit->GetNetAltezzaAt(p); }
    CBaseSect *at(int position) const { return unit->GetSezione(position); }
};

inline Env MakeEnv(const CBaseSect *s)
{
    Env e;
    e.unit = s->Unit();
    e.ext = qv::damperAccess(e.unit);
    if (!e.valid())
        return e;
    e.px = e.ext->GetProfileExtraHeight();
    if (!std::isfinite(e.px))
        e.px = 0.0;
    e.po = e.unit->GetProfileOffset();
    e.limitA = e.ext->GetLimiteStrutturaA();
    e.limitB = e.ext->GetLimiteStrutturaB();
    e.stacked = e.ext->IsVerticale();
    e.fianco = e.ext->IsFianco();
    e.onTop = e.ext->IsSezioneOnTop();
    e.posRipresa = e.ext->GetPosRipresa();
    e.altMono = e.ext->GetAltMonoblocco();
    e.altMono3 = e.ext->GetAltMonoblocco3Serrande();
    e.nSections = e.unit->GetNumSezioni();
    return e;
}

inline double Option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

} // namespace qv::omega
