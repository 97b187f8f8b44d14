#pragma once
// CSerrandeSect: one damper of a heat-recovery module (types 27 for the two
// end dampers, 30 for the middle one). It is not a section of the unit: the
// recovery section owns three of them so that the damper record, the
// accessory grid, the parameters and the report markers treat a recovery
// damper like a section. Its type, as the unit asks it, is that of the
// recovery section that owns it.

#include "sections/framework/BaseSect.h"

#include <functional>

namespace qv {
class SectionGridLogic;
}

class CSerrandeSect : public CBaseSect {
public:
    explicit CSerrandeSect(int type);
    ~CSerrandeSect() override;

    // A value set on the damper goes into its grid's row; the damper asks no
    // recalculation of the unit (its page does).
    void OnAccessorioChanged(int accessoryId, int valueId) override;
    // HSERR1, LSERR1, NSERR1 (height, width, count) and CONDTEMPI3 (area class).
    double GetParametro(const QString &name) override;
    // The damper has no length of its own: it is calculated.
    void CalcLunghezza(int sizeKey) override;
    // Report codes 1000 (wall), 1003 (size text), 1006 and 1007 (material),
    // 1008 (flow) and 1014 (actuator).
    void GetReportVar(int id, QString &text) override;
    // The type of the recovery section that owns the damper; -1 before it said.
    int GetTipo() override { return m_tipoRecuperatore; }
    // The net height of the wall the damper stands on: the owning section's
    // answer when it gives one, else the framework's.
    int GetNetAltezza() override { return m_netAltezzaOwner ? m_netAltezzaOwner() : CBaseSect::GetNetAltezza(); }
    std::function<int()> m_netAltezzaOwner;

    qv::SectionGridLogic *m_pGrid = nullptr; // the grid that shows the damper (not owned)
    int m_tipoRecuperatore = -1;
    // The wall the damper stands on as the report names it: 1 the first
    // damper, 4 the third, 0 the middle one.
    int m_latoParete = 0;
};
