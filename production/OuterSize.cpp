// The outer size of a unit set by hand in production and the command that
// applies or restores it.

#include "production/OuterSize.h"

#include "offer/Offer.h"

namespace qv::production {

bool HasReturnBranch(const COffer &u) { return u.PosRipresa != -1; }

OuterSizes CurrentOuterSizes(const COffer &u)
{
    OuterSizes s;
    s.supplyWidth = u.GetOuterBaseAt(99);
    s.supplyHeight = u.GetOuterAltezzaAt(99);
    if (HasReturnBranch(u)) {
        s.returnWidth = u.GetOuterBaseAt(-1);
        s.returnHeight = u.GetOuterAltezzaAt(-1);
    }
    return s;
}

void SetOuterSizes(COffer &u, const OuterSizes &s)
{
    u.SetOuterBase(s.supplyWidth);
    u.SetOuterAltezza(s.supplyHeight);
    if (HasReturnBranch(u)) {
        u.SetOuterBaseRip(s.returnWidth);
        u.SetOuterAltezzaRip(s.returnHeight);
    }
}

bool SectionsFit(COffer &u, const OuterSizes &sizes)
{
    // The size the sections' own space needs give the unit (its computed
    // width and height, as a unit without executive sizes reads them) is the
    // least that holds them; the return part follows the supply's width.
    const qint16 base = u.Base, height = u.Altezza, baseRip = u.Baserip, heightRip = u.AltezzaRip;
    SetOuterSizes(u, sizes);
    const bool fits = u.Base > 0 && u.Altezza > 0 && u.Base >= u.BASE2 && u.Altezza >= u.ALTEZZA2
        && (!HasReturnBranch(u) || (u.Baserip > 0 && u.AltezzaRip > 0));
    u.Base = base;
    u.Altezza = height;
    u.Baserip = baseRip;
    u.AltezzaRip = heightRip;
    return fits;
}

bool OuterSizeCommand::Run(COffer &u, bool restore, const OuterSizes &chosen)
{
    if (u.Sezioni().isEmpty())
        return false;
    // 3. The sizes before the first change are kept until a restore.
    if (!u.m_bDimEsterneModificate) {
        reference = CurrentOuterSizes(u);
        storedSizes[0] = u.Base;
        storedSizes[1] = u.Altezza;
        storedSizes[2] = u.Baserip;
        storedSizes[3] = u.AltezzaRip;
        u.m_bDimEsterneModificate = true;
    }
    // 4.
    const OuterSizes now = CurrentOuterSizes(u);
    u.m_dimEsterneUltime[0] = now.supplyWidth;
    u.m_dimEsterneUltime[1] = now.supplyHeight;
    u.m_dimEsterneUltime[2] = now.returnWidth;
    u.m_dimEsterneUltime[3] = now.returnHeight;
    u.m_bOmegaModificati = false;
    // 5. The unit's sizes are its executive ones while a hand size stands.
    if (restore) {
        if (executiveSizesSet) {
            // The unit reads its computed sizes again, its own as they were stored.
            u.Base = storedSizes[0];
            u.Altezza = storedSizes[1];
            u.Baserip = storedSizes[2];
            u.AltezzaRip = storedSizes[3];
            u.m_bEsecutivo = false;
            executiveSizesSet = false;
        } else {
            SetOuterSizes(u, reference);
        }
        u.m_bDimEsterneModificate = false;
    } else {
        if (!u.m_bEsecutivo) {
            u.m_bEsecutivo = true;
            executiveSizesSet = true;
        }
        SetOuterSizes(u, chosen);
    }
    // 6.
    if (recomputePlanOffset)
        recomputePlanOffset();
    // 7.
    if (writeSectionHeights)
        writeSectionHeights();
    u.CalcAltezzaMacchina();
    // 8.
    u.CalcDimensioni();
    // The casing follows the size: the modules divided again at the new
    // width and height, their profiles and panels laid out anew (the
    // profiles edited by hand go, as the command warned), then priced.
    u.CalcPannelli(true);
    u.GetPrice(false);
    u.CalcAllModules();
    // 9.
    if (applySectionGrid)
        applySectionGrid();
    // 10.
    const OuterSizes after = CurrentOuterSizes(u);
    u.m_dimEsterneUltime[0] = after.supplyWidth;
    u.m_dimEsterneUltime[1] = after.supplyHeight;
    u.m_dimEsterneUltime[2] = after.returnWidth;
    u.m_dimEsterneUltime[3] = after.returnHeight;
    // 11.
    if (!suppressRedraw && applyDisplay)
        applyDisplay();
    return true;
}

} // namespace qv::production
