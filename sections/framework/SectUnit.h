#pragma once
// What a section asks of its unit. The section framework sits below the unit
// model (the unit library links the sections, not the other way round), so a
// section reaches its COffer through this interface: the unit model registers
// a resolver that answers the interface for a COffer. Without a resolver, or
// for a section without a unit, the section takes its "no unit" path.

#include "platform/Currency.h"

#include <QList>
#include <QString>

#include <functional>

class CBaseSect;
class CFormulaSection;
class COffer;
struct riepilogo;
struct infoPannelliSezione;

namespace qv::cad {
class Graphics;
}
class CQuotaLamiera;

namespace qv {

class UnitAccess {
public:
    virtual ~UnitAccess() = default;

    // Layout and state.
    virtual int GetNumSezioni() const = 0;
    virtual CBaseSect *GetSezione(int position) const = 0;            // 1-based; null outside
    virtual CBaseSect *FindSezioneBefore(int position, int n) const = 0; // same level, null at the end
    virtual CBaseSect *FindSezioneAfter(int position, int n) const = 0;
    virtual int GetMandataTopEnd() const = 0;
    virtual int GetRipresaTopStart() const = 0;
    virtual bool IsRowStart(const CBaseSect *section) const = 0;
    virtual bool IsRowEnd(const CBaseSect *section) const = 0;
    virtual QList<int> GetModuleJoints() const = 0;
    // The running length of the module record that lists the section; false when none does.
    virtual bool GetModuleLength(const CBaseSect *section, double &length) const = 0;
    virtual bool IsStacked() const = 0;
    virtual bool IsCadMode() const = 0;
    virtual bool IsLoading() const = 0;
    virtual bool NoDoorPictures() const = 0;
    virtual bool NoDrawing() const = 0;
    virtual int GetTipoCostruzione() const = 0;
    virtual int GetInspectionSide() const = 0;    // 0 or 1
    virtual int GetViteria() const = 0;
    virtual int GetSerieMac() const = 0;
    virtual int GetIdMacchina() const = 0;
    virtual int GetHandleSeries() const = 0;
    virtual int GetDefaultDamperMaterial() const = 0;
    virtual double GetMaxLenModulo() const = 0;
    virtual double GetAltBacinella() const = 0;

    // Geometry at a section position (99: the supply branch).
    virtual double GetAlt1At(int position) const = 0;
    virtual double GetBase1At(int position, bool ripresa) const = 0;
    virtual double GetAltezzaAt(int position) const = 0;
    virtual double GetBaseAt(int position) const = 0;
    virtual int GetNetAltezzaAt(int position) const = 0;
    virtual int GetNetBaseAt(int position) const = 0;
    virtual qint16 GetProfileOffset() const = 0;
    virtual qint16 GetPanelThickness2x(int value) const = 0;
    virtual double GetFilterAllowance(bool width) const = 0;
    virtual double GetPortataAt(int position) const = 0;
    virtual int GetStandardLength(int typeCode) const = 0; // LEN of [SEZIONI]; -1 for a type without a row

    // Prices.
    virtual double GetMoltiplicatore(int value) const = 0;
    virtual QString GetCurrencySymbol() const = 0;
    virtual QList<riepilogo> &GetPriceSummary() = 0;
    virtual double GetPriceQuantity(const CBaseSect *section) const = 0;
    virtual double CalcTempo(int item, int value) const = 0;
    // Sum over the unit's work-time terms of an item of coefficient x flow^power.
    virtual double PowerLawSum(int item, double flow) const = 0;
    virtual bool IsCoilSection(const CBaseSect *section, int flag) const = 0;
    virtual bool IsFilterSection(const CBaseSect *section) const = 0;
    // The unit's first virtual operation, called with (0, 0, 1) by NotifyOffer.
    virtual void Notify(int a, int b, int c) = 0;

    // Runs a formula of the section with the formula evaluator's view of the
    // section, its neighbours and the unit; the view lives while `run` runs.
    // A unit that gives no view runs it without a section.
    virtual double WithFormulaSection(CBaseSect *section, const std::function<double(CFormulaSection *)> &run)
    {
        (void)section;
        return run(nullptr);
    }
    // Draws the drawing script a part record names for the section into the
    // graphics collection (the unit's script drawing); a unit without one
    // draws nothing.
    virtual void DrawSectionScript(CBaseSect *section, qv::cad::Graphics *graphics, const CQuotaLamiera &part)
    {
        (void)section;
        (void)graphics;
        (void)part;
    }
};

using UnitAccessResolver = UnitAccess *(*)(COffer *);
// The unit model registers how a COffer answers; null removes it.
void setUnitAccessResolver(UnitAccessResolver resolver);
UnitAccess *unitAccessFor(COffer *offer);

} // namespace qv
