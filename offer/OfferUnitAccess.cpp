// How a section reaches its unit: the section framework asks through
// qv::UnitAccess, and every COffer answers through one of these adapters.
// Questions whose subsystem has not joined yet take their "not available"
// answer (no module joints, no standard length, no CAD mode, neutral price
// factors, no work-time terms).

#include "offer/Offer.h"

#include "core/Options.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectUnit.h"

namespace {

class OfferUnitAccess final : public qv::UnitAccess {
public:
    explicit OfferUnitAccess(COffer &unit) : u(unit) {}

    int GetNumSezioni() const override { return u.GetNumSezioni(); }
    CBaseSect *GetSezione(int position) const override
    {
        return position >= 1 && position <= u.GetNumSezioni() ? u.GetSezione(position - 1) : nullptr;
    }
    CBaseSect *FindSezioneBefore(int position, int n) const override { return u.FindSezioneBefore(position, n); }
    CBaseSect *FindSezioneAfter(int position, int n) const override { return u.FindSezioneAfter(position, n); }
    int GetMandataTopEnd() const override { return u.GetMandataTopEnd(); }
    int GetRipresaTopStart() const override { return u.GetRipresaTopStart(); }
    bool IsRowStart(const CBaseSect *section) const override { return u.IsRowStart(section); }
    bool IsRowEnd(const CBaseSect *section) const override { return u.IsRowEnd(section); }
    QList<int> GetModuleJoints() const override { return {}; }
    bool GetModuleLength(const CBaseSect *section, double &length) const override
    {
        for (const infoPannelliSezione &m : u.m_moduli) {
            if (m.sezioni.contains(const_cast<CBaseSect *>(section))) {
                length = m.lunghezza;
                return true;
            }
        }
        return false;
    }
    bool IsStacked() const override { return u.m_bLivelloSuperiore; }
    bool IsCadMode() const override { return false; }
    bool IsLoading() const override { return u.m_bSilenzioso; }
    bool NoDoorPictures() const override { return false; }
    bool NoDrawing() const override { return false; }
    int GetTipoCostruzione() const override { return u.m_tipoCostruzione; }
    int GetInspectionSide() const override { return u.latoispezione; }
    int GetViteria() const override { return u.Viteria; }
    int GetSerieMac() const override { return u.SERIEMAC; }
    int GetIdMacchina() const override { return u.IDMacchina; }
    int GetHandleSeries() const override { return u.SERIEMAC; }
    int GetDefaultDamperMaterial() const override { return u.MATSERRANDE; }
    double GetMaxLenModulo() const override { return u.m_maxLenModulo; }
    double GetAltBacinella() const override { return GetOptionValue(QStringLiteral("ALTBACINELLA")); }

    double GetAlt1At(int position) const override { return u.GetAlt1At(position); }
    double GetBase1At(int position, bool ripresa) const override
    {
        const bool ret = ripresa || position == -1 || position == -2
            || (position != 99 && u.GetBranchValue(5, position) != 0);
        return ret ? u.Base1Rip : u.Base1;
    }
    double GetAltezzaAt(int position) const override { return u.GetAltezzaAt(position); }
    double GetBaseAt(int position) const override { return u.GetBaseAt(position); }
    int GetNetAltezzaAt(int position) const override { return u.GetNetAltezzaAt(position); }
    int GetNetBaseAt(int position) const override { return u.GetNetBaseAt(position); }
    qint16 GetProfileOffset() const override { return u.GetProfileOffset(); }
    qint16 GetPanelThickness2x(int value) const override { return u.GetPanelThickness2x(value); }
    double GetFilterAllowance(bool) const override { return 0; }
    double GetPortataAt(int position) const override { return u.GetPortataAt(position); }
    int GetStandardLength(int) const override { return 0; }

    double GetMoltiplicatore(int) const override { return 1.0; }
    QString GetCurrencySymbol() const override { return QStringLiteral("€"); }
    QList<riepilogo> &GetPriceSummary() override { return u.m_riepilogoPrezzi; }
    double GetPriceQuantity(const CBaseSect *) const override { return 1.0; }
    double CalcTempo(int, int) const override { return 0; }
    double PowerLawSum(int, double) const override { return 0; }
    bool IsCoilSection(const CBaseSect *section, int flag) const override
    {
        return COffer::IsCoilSection(section, flag != 0);
    }
    bool IsFilterSection(const CBaseSect *section) const override { return COffer::IsFilterSection(section); }
    void Notify(int, int, int) override {}

private:
    COffer &u;
};

qv::UnitAccess *resolve(COffer *offer)
{
    return offer ? offer->UnitAccess() : nullptr;
}

} // namespace

std::unique_ptr<qv::UnitAccess> COffer::MakeUnitAccess()
{
    qv::setUnitAccessResolver(&resolve);
    return std::make_unique<OfferUnitAccess>(*this);
}
