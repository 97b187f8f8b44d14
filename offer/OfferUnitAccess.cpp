// How a section reaches its unit: the section framework asks through
// qv::UnitAccess, and every COffer answers through one of these adapters.
// Questions whose subsystem has not joined yet take their "not available"
// answer (no standard length, no CAD mode, neutral price factors, no damper
// limits table).
// The same adapter answers the extras of the section parameters and prices
// and the damper and omega-profile rules, and gives the formula evaluator its
// view of the sections.

#include "offer/Offer.h"
#include "sections/framework/SectKindRow.h"

#include "calc/FormulaContext.h"
#include "core/Options.h"
#include "offer/DamperLimits.h"
#include "offer/FormulaBridge.h"
#include "offer/SectionRoles.h"
#include "offer/SeparatorPrices.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectCasingUnit.h"
#include "sections/framework/SectDampersUnit.h"
#include "sections/framework/SectLayoutUnit.h"
#include "sections/framework/SectPanelUnit.h"
#include "sections/framework/SectSizeUnit.h"
#include "sections/framework/SectUnit.h"

namespace {

class OfferUnitAccess final : public qv::UnitAccess,
                              public qv::UnitExtras,
                              public qv::DamperUnitAccess,
                              public qv::CasingUnitAccess,
                              public qv::PanelUnitAccess,
                              public qv::SizeChangeAccess,
                              public qv::LayoutUnitAccess {
public:
    // The layout drawing's view of the unit.
    qv::LayoutUnitValues GetLayoutValues() const override
    {
        qv::LayoutUnitValues v;
        v.serie = u.SERIEMAC;
        v.templateKind = u.TIPOMACTEMPLATE;
        v.idMacchina = u.IDMacchina;
        v.posSplit = u.m_posSplit;
        v.split = u.m_bSplit;
        v.stacked = u.Verticale;
        // The side-by-side series is drawn in two rows.
        v.twoRows = u.SERIEMAC == 8;
        v.posRipresa = u.PosRipresa;
        v.levelSplitPos = u.GetLevelSplitPos();
        v.unitLength = u.GetLunghezzaMacchina();
        v.unitHeight = u.AltezzaMacchina;
        return v;
    }
    double *DrawnBounds() override { return u.m_adEstensioneDwg; }

    OfferUnitAccess(COffer &unit, qv::FormulaUnitAnswers answers) : u(unit), m_answers(std::move(answers)) {}

    // The size-change counter (16 bits, wrapping; never -1, the value of a
    // section that has not read it yet).
    qint16 GetSizeChangeCount() const override { return m_sizeChanges; }
    void NoteSizeChange() override
    {
        m_sizeChanges = m_sizeChanges == 32767 ? 0 : qint16(m_sizeChanges + 1);
    }

    int GetNumSezioni() const override { return u.GetNumSezioni(); }
    CBaseSect *GetSezione(int position) const override
    {
        return position >= 1 && position <= u.GetNumSezioni() ? u.GetSezione(position - 1) : nullptr;
    }
    CBaseSect *FindSezioneBefore(int position, int n) const override { return u.FindSezioneBefore(position, n); }
    CBaseSect *FindSezioneAfter(int position, int n) const override { return u.FindSezioneAfter(position, n); }
    int GetMandataTopEnd() const override { return u.GetMandataTopEnd(); }
    int GetRipresaTopStart() const override { return u.GetRipresaTopStart(); }
    // The sections decide from the row boundaries (GetUnitLayout); these
    // answer the same for a section of the unit.
    bool IsRowStart(const CBaseSect *section) const override { return u.IsRowStart(section); }
    bool IsRowEnd(const CBaseSect *section) const override { return u.IsRowEnd(section); }
    QList<int> GetModuleJoints() const override
    {
        u.FillModuleJoints();
        return u.m_giuntiModuli;
    }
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
    bool IsCadMode() const override { return u.m_bModoProduzione; }
    void DrawSectionScript(CBaseSect *section, qv::cad::Graphics *graphics, const CQuotaLamiera &part) override
    {
        u.DrawSectionScript(section, graphics, part);
    }
    bool IsLoading() const override { return u.m_bSilenzioso || u.CaricamentoSezioni; }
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
    // LEN of the section kind; -1 for a type outside the kind table.
    int GetStandardLength(int typeCode) const override
    {
        const QSqlRecord kind = qv::sectKindRow(typeCode);
        return kind.isEmpty() ? -1 : kind.value(qv::kindrow::Length).toInt();
    }

    double GetMoltiplicatore(int kind) const override { return u.GetMoltiplicatore(qint16(kind)); }
    QString GetCurrencySymbol() const override { return u.GetCurrencySymbol(); }
    QList<riepilogo> &GetPriceSummary() override { return u.m_riepilogoPrezzi; }
    double GetPriceQuantity(const CBaseSect *) const override { return 1.0; }
    double CalcTempo(int item, int value) const override { return u.CalcTempo(item, value); }
    double PowerLawSum(int item, double flow) const override { return u.CalcTempo(item, flow); }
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
    // The profile extra of the unit's profile series (its profile width).
    double GetProfileExtraHeight() const override { return u.m_profilo2; }
    bool HasBasamento() const override { return u.Basamento != 0; }
    double GetVelocitaAt(int position) const override { return u.GetVelocitaAt(position); }
    // The separator lists (-99) and the damper lists.
    Currency GetPrezzoCameraMiscela(int &height, int &width, int material, int list, int &count, double &weight,
                                    double &factor, qint16 &value) override
    {
        factor = 1.0;
        value = 0;
        if (int(qint16(GetOptionValue(QStringLiteral("TIPOLISTINOSERRANDE")))) == 10 && list < 11) {
            count = 0;
            weight = 0.0;
            return Currency();
        }
        if (list != -99)
            return qv::DamperListPrice(height, width, material, list, count, weight, factor, value);
        return qv::SeparatorListPrice(u, height, width, material, count, weight, factor, value);
    }
    double GetOuterBaseAt(int position) const override { return u.GetOuterBaseAt(position); }
    double GetOuterAltezzaAt(int position) const override { return u.GetOuterAltezzaAt(position); }
    int GetLenPorta1() const override { return u.m_lenPorta1; }
    double GetAltezzaMacchina() const override { return u.AltezzaMacchina; }
    int GetLatoAttacchi() const override { return u.latoattacchi; }
    double GetExtraInfoMac3() const override { return u.EXTRAINFOMAC3; }
    bool GetUnitLayout(qv::UnitLayout &l) const override
    {
        l.mandataLowerStart = u.GetMandataLowerStart();
        l.mandataTopStart = u.GetMandataTopStart();
        l.ripresaTopStart = u.GetRipresaTopStart();
        l.ripresaLowerStart = u.GetRipresaLowerStart();
        l.mandataLowerEnd = u.GetMandataLowerEnd();
        l.mandataTopEnd = u.GetMandataTopEnd();
        l.lowerEnd = u.GetLowerEnd();
        l.ripresaTopEnd = u.GetRipresaTopEnd();
        l.posRipresa = u.PosRipresa;
        l.stacked = u.Verticale;
        l.sideBySide = u.FIANCO != 0;
        l.branchHeights = u.OTTIMIZZAHRIPRESA != 0;
        // The unit's length as its length computation left it.
        l.unitLength = u.GetLunghezzaMacchina();
        return true;
    }
    bool GetFanFlags(const CBaseSect *section, bool &returnFan, bool &direction) const override
    {
        const auto *fan = dynamic_cast<const qv::FanDirection *>(section);
        if (!fan)
            return false;
        returnFan = fan->IsReturnFan();
        direction = fan->GetDirectionFlag();
        return true;
    }
    void AddElemDistBase(const elemdistbase &element) override { u.m_distinta.append(element); }
    void AddPrezzoParte(const prezziParte &part) override { u.m_prezziParti.append(part); }

    // ---- sheet metal and work times ----
    void CalcLamieratiSezione(CBaseSect *section) override
    {
        if (section)
            u.CalcLamieratiSezione(section, -1, true, QString());
    }
    double CalcLamiera(CBaseSect *section) override { return section ? u.CalcLamiera(section, -1) : 0.0; }
    int GetPanelMaterial() const override { return u.Viteria; }
    int GetTrayMaterial() const override { return u.matBacinella; }
    // The sheet thickness of the outer (0) or inner (1) panel-sheet row; the
    // code (-4, -5) itself without a row, so that no sheet row matches it.
    double GetSeriesValue(int which) const override
    {
        const double t = COffer::GetSpessoreLamierePannelli(which == 0 ? u.SpessViteria : u.SpessViteriaInt);
        return t == -1.0 ? (which == 0 ? -4.0 : -5.0) : t;
    }
    // Value 0 (thickness) or 1 (material) of the unit's base-frame row; the
    // code -3 itself while the base-frame table gives none.
    double GetBasamentoValue(int kind) const override
    {
        const QVariant v = u.GetBasamentoValue(u.Basamento, kind);
        return v.isValid() ? v.toDouble() : -3.0;
    }
    double GetSpessoreBacinella(int material, int flag) const override
    {
        return u.GetSpessoreBacinella(material, flag);
    }
    double GetLamieraValue3(double thickness, int material) const override
    {
        return u.GetLamieraValue3(thickness, material);
    }
    Currency CalcCostoLamiera(int material, double quantity, int flag, double thickness) const override
    {
        return u.CalcCostoLamiera(material, quantity, flag, thickness);
    }
    double GetInfoLamiera(int material, double thickness, int value) const override
    {
        const QVariant v = u.GetInfoLamiera(material, thickness, qint16(value));
        if ((value == 2 || value == 6) && v.typeId() != QMetaType::Double)
            return Currency::fromRaw(v.toLongLong()).toDouble();
        return v.toDouble();
    }
    Currency GetPrezzoLamiera(int material, double thickness) const override
    {
        return u.GetPrezzoLamiera(material, thickness);
    }
    QString GetLamieraName(int material, double thickness) const override
    {
        return u.GetLamieraName(material, thickness);
    }
    double CheckInfoLamiera(int material, double thickness) const override
    {
        return u.CheckInfoLamiera(material, thickness);
    }
    double CalcTempoLamiera(const QString &code, double x, int phase, CBaseSect *section) const override
    {
        return u.CalcTempoLamiera(code, x, phase, section);
    }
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
    // The installation's damper limits table, read at start-up.
    QList<InfoLimitiSerrande> GetLimitiSerrande() const override { return qv::LimitiSerrande(); }
    // The panel limits of the unit's panel component; no limit when unknown.
    double GetLimiteStrutturaA() const override { return qv::UnitStructureLimits(u).a; }
    double GetLimiteStrutturaB() const override { return qv::UnitStructureLimits(u).b; }
    int GetSerieProfilo() const override { return u.Serie; }
    bool IsFianco() const override { return u.FIANCO != 0; }
    bool IsSezioneOnTop() const override { return u.m_bLivelloSuperiore; }
    double GetAltMonoblocco() const override { return u.m_altMonoblocco; }
    double GetAltMonoblocco3Serrande() const override { return u.m_altMonoblocco3Serr; }
    int GetTipoDivisione3Serr() const override { return u.m_tipoDivisione3Serr; }
    double GetTotalOuterBase() const override { return u.GetTotalOuterBase(); }
    double GetMinDamperGap() const override { return u.m_distMinSerrande; }

    // ---- omega profiles, doors and flanges of the casing ----
    bool GetSplitFlag() const override { return u.m_bSplit; }
    int GetSplitPosition() const override { return u.m_posSplit; }
    bool GetSplitStateFlag() const override { return false; }
    bool IsKind8() const override { return u.SERIEMAC == 8; }
    int GetRoofCode() const override { return u.Costruzione; }
    int GetProfileType() const override { return u.m_profilo5; }
    int GetLenPorta2() const override { return u.m_lenPorta2; }
    double GetPannMinimo() const override { return u.m_pannMinimo; }
    bool CheckSideBySideWidth() const override { return u.CheckSideBySideWidth(); }
    int GetUnitLength() const override { return u.GetLunghezzaMacchina(); }
    int GetTopLastPosition() const override { return u.MandataTopEnd + 1; }

    // ---- doors, bend lines and drip trays on the module walls ----
    bool GetDoorPanelSwitch() const override { return u.m_bPortePannelli; }
    int NextCadGroup() override { return ++u.m_contatoreGruppiCad; }
    void AddDamperBlades(bool second, double x0, double base, qint16 id, double size, QList<infoDwg> &list, qint32 a,
                         qint32 b, const QString &text) override
    {
        if (second)
            u.AddAlettaDwg2(x0, base, id, size, list, a, b, text);
        else
            u.AddAlettaDwg(x0, base, id, size, list, a, b, text);
    }
    double GetCompartmentAllowance() const override
    {
        return u.VanoTecnico != 0 && u.IsLatoAttacchi(0) ? u.GetVanoValue(u.VanoTecnico, 2) : 0.0;
    }
    bool IsWetSection(const CBaseSect *section) const override { return COffer::IsWetSection(section); }
    bool HasTray(const CBaseSect *section) const override { return u.HasBacinella(section); }
    int GetMaxLenBacinella() const override { return u.m_maxLenBacinella; }
    int GetTrayLayout() const override { return u.m_layoutBacinella; }
    double GetFixedAllowance() const override { return u.GetFixedAllowance(); }

private:
    COffer &u;
    qv::FormulaUnitAnswers m_answers;
    qint16 m_sizeChanges = 0;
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
