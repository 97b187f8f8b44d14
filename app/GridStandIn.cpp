// The stand-in of the kinds whose page is the plain accessory grid
// (junctions 25, inspections 26, separators 42): all their page does to the
// section while the unit loads and changes is done by the grid's logic alone.

#include "app/SectionStandIns.h"

namespace {

// The grid's exchange alone: these pages show no length or drop of their
// own, so showing the rows reads nothing else of the section.
class CGridStandIn : public qv::SectionPageStandIn {
public:
    using qv::SectionPageStandIn::SectionPageStandIn;

    void OnInitialUpdate() override
    {
        Reload(false);
        m_loaded = true;
    }

protected:
    void Exchange(bool save) override
    {
        if (save)
            m_logic.ApplyAllRows();
        else
            m_logic.ShowAccessoriValues();
    }
};

} // namespace

namespace qv {

void RegisterGridStandIns()
{
    for (int type : {25, 26, 42})
        RegisterPageStandIn(type, [](CCTADoc *doc, CBaseSect *s) { return new CGridStandIn(doc, s); });
}

} // namespace qv
