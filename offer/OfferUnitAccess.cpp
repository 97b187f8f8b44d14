// How a section reaches its unit: the section framework asks through
// qv::UnitAccess, and every COffer answers through one of these adapters.
// Questions whose subsystem has not joined yet take their "not available"
// answer (no module joints, no standard length, no CAD mode, neutral price
// factors, no work-time terms, no sheet-metal table, no damper limits table).
// The same adapter answers the extras of the section parameters and prices
// and the damper and omega-profile rules, and gives the formula evaluator its
// view of the sections.

#include "offer/Offer.h"

#include "calc/FormulaContext.h"
#include "core/Options.h"
#include "offer/FormulaBridge.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectDampersUnit.h"
#include "sections/framework/SectUnit.h"

namespace {

class OfferUnitAccess final : public qv::UnitAccess, public qv::UnitExtras, public qv::DamperUnitAccess {
public:
    OfferUnitAccess(COffer &unit, qv::FormulaUnitAnswers answers) : u(unit), m_answers(std::move(answers)) {}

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
    QString GetCurrencySymbol() const override { return u.GetCurrencySymbol(); }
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
    double WithFormulaSection(CBaseSect *section, const std::function<double(CFormulaSection *)> &run) override
    {
        qv::UnitFormulaContext context(m_answers);
        return run(context.ForSection(section));
    }

    // ---- extras: unit variables, branch values, the unit's bill ----
    double GetVariableValue(const QString &name) override { return u.GetVariableValue(name); }
    double EvaluateFormula(const QString &formula, CBaseSect *section) override
    {
        // A section evaluates with its own parameters and price codes; without
        // one the unit's variables answer.
        return section ? section->EvalFormula(formula) : u.EvaluateFormula(formula, nullptr);
    }
    int GetIdOffer() const override { return u.IDOffer; }
    int GetIdOfferRighe() const override { return u.IDOfferRighe; }
    int GetEsecuzione() const override { return u.ESECUZIONE; }
    bool IsVerticale() const override { return u.Verticale; }
    bool HasUpperLevel() const override { return u.m_bLivelloSuperiore; }
    int GetPosRipresa() const override { return u.PosRipresa; }
    // The profile extra of the series joins with the structure tables.
    double GetProfileExtraHeight() const override { return 0.0; }
    bool HasBasamento() const override { return u.Basamento != 0; }
    double GetVelocitaAt(int position) const override { return u.GetVelocitaAt(position); }
    double GetOuterBaseAt(int position) const override { return u.GetOuterBaseAt(position); }
    double GetOuterAltezzaAt(int position) const override { return u.GetOuterAltezzaAt(position); }
    int GetLenPorta1() const override { return u.m_lenPorta1; }
    double GetAltezzaMacchina() const override { return u.AltezzaMacchina; }
    int GetLatoAttacchi() const override { return u.latoattacchi; }
    double GetExtraInfoMac3() const override { return u.EXTRAINFOMAC3; }
    void AddElemDistBase(const elemdistbase &element) override { u.m_distinta.append(element); }
    QString GetGlossaryText(int id) const override { return u.GetGlossaryText(id); }
    int GetTopLastIndex() const override { return u.MandataTopEnd; }
    int GetLevelSplitPos() const override { return u.GetLevelSplitPos(); }
    bool GetAriaRamo(int stream, double (&values)[4]) const override
    {
        if (stream == 0) {
            values[0] = u.TEMPESTESTERNA;
            values[1] = u.UMESTESTERNA;
            values[2] = u.TEMPINVESTERNA;
            values[3] = u.UMINVESTERNA;
        } else {
            values[0] = u.TEMPESTRICIR;
            values[1] = u.UMESTRICIR;
            values[2] = u.TEMPINVRICIR;
            values[3] = u.UMINVRICIR;
        }
        return true;
    }

    // ---- damper and omega-profile rules ----
    const infoParametriSerrande &GetParametriSerrande() const override { return u.m_parametriSerrande; }
    // The damper limits table joins with the damper sizing data.
    QList<InfoLimitiSerrande> GetLimitiSerrande() const override { return {}; }
    double GetLimiteStrutturaA() const override { return 0.0; }
    double GetLimiteStrutturaB() const override { return 0.0; }
    int GetSerieProfilo() const override { return u.Serie; }
    bool IsFianco() const override { return u.FIANCO != 0; }
    bool IsSezioneOnTop() const override { return u.m_bLivelloSuperiore; }
    double GetAltMonoblocco() const override { return u.m_altMonoblocco; }
    double GetAltMonoblocco3Serrande() const override { return u.m_altMonoblocco3Serr; }
    int GetTipoDivisione3Serr() const override { return u.m_tipoDivisione3Serr; }
    double GetTotalOuterBase() const override { return u.GetTotalOuterBase(); }

private:
    COffer &u;
    qv::FormulaUnitAnswers m_answers;
};

qv::UnitAccess *resolve(COffer *offer)
{
    return offer ? offer->UnitAccess() : nullptr;
}

} // namespace

std::unique_ptr<qv::UnitAccess> COffer::MakeUnitAccess()
{
    qv::setUnitAccessResolver(&resolve);
    return std::make_unique<OfferUnitAccess>(*this, FormulaAnswers());
}
