#include "offer/FormulaBridge.h"

#include "calc/FormulaContext.h"

#include <QHash>

#include <vector>

namespace qv {

struct UnitFormulaContext::Impl {
    FormulaUnitAnswers a;
    std::unique_ptr<CFormulaUnit> unit;
    std::vector<std::unique_ptr<CFormulaSection>> owned;
    QHash<CBaseSect *, CFormulaSection *> views;
    QHash<const CFormulaSection *, CBaseSect *> sections;

    CFormulaSection *view(CBaseSect *s);
    CBaseSect *section(const CFormulaSection *v) const { return v ? sections.value(v, nullptr) : nullptr; }
};

namespace {

class SectionView final : public CFormulaSection {
public:
    SectionView(UnitFormulaContext::Impl &ctx, CBaseSect *s) : c(ctx), s(s) {}
    int GetPosizione() const override { return c.a.posizione(s); }
    int GetTipo() const override { return c.a.tipo(s); }
    CFormulaUnit *GetFormulaUnit() const override { return c.unit.get(); }
    int GetOmega(int side) const override { return c.a.omega(s, side); }
    bool IsIspezione(int value) const override { return c.a.isIspezione(s, value); }
    bool IsPlainSection() const override { return c.a.isPlain(s); }
    bool IsPriceable(int value) const override { return c.a.isPriceable(s, value); }
    bool IsPressureSide() const override { return false; }
    int GetValAccessorio(int id) const override { return c.a.valAccessorio(s, id); }
    void AddDrawingText(int, int, int, int, const QString &, const QString &) override {}
    QString GetTypeName(bool offerLanguage) const override { return c.a.typeName(s, offerLanguage); }
    int GetIDOfferRighe() const override { return c.a.idOfferRighe(); }
    void AddElementoDistinta(const elemdistbase &e) override { c.a.addBillLine(s, e); }
    void SetSilencerQuantity(double) override {}

private:
    UnitFormulaContext::Impl &c;
    CBaseSect *s;
};

class UnitView final : public CFormulaUnit {
public:
    explicit UnitView(UnitFormulaContext::Impl &ctx) : c(ctx) {}
    int GetNumSezioni() const override { return c.a.numSezioni(); }
    CFormulaSection *GetSezione(int index) const override { return c.view(c.a.sezione(index)); }
    CFormulaSection *FindSezioneAfter(int position, int n) const override { return c.view(c.a.after(position, n)); }
    CFormulaSection *FindSezioneBefore(int position, int n) const override
    {
        return c.view(c.a.before(position, n));
    }
    bool IsPrimoTrattamento(const CFormulaSection *s) const override
    {
        CBaseSect *sect = c.section(s);
        return sect && c.a.primoTrattamento(sect);
    }
    int IsUltimoTrattamento(const CFormulaSection *s) const override
    {
        CBaseSect *sect = c.section(s);
        return sect ? c.a.ultimoTrattamento(sect) : 0;
    }
    // The unit's cip tables, sheet-metal labour and damper prices join with
    // their own subsystems; until then they answer "not found".
    QString GetCipValueStr(const QString &, int) const override { return QString(); }
    double GetCipValueD(const QString &, int) const override { return 0; }
    QString GetDamperCipKey() const override { return QString(); }
    double CalcTempoLamiera(const QString &, double, int, int) override { return 0; }
    void GetPrezzoCameraMiscela(Currency &price, int &, int &, int, int, int &, double &, double &,
                                qint16 &) override
    {
        price = Currency();
    }

private:
    UnitFormulaContext::Impl &c;
};

} // namespace

CFormulaSection *UnitFormulaContext::Impl::view(CBaseSect *s)
{
    if (!s)
        return nullptr;
    if (CFormulaSection *v = views.value(s, nullptr))
        return v;
    owned.push_back(std::make_unique<SectionView>(*this, s));
    CFormulaSection *v = owned.back().get();
    views.insert(s, v);
    sections.insert(v, s);
    return v;
}

UnitFormulaContext::UnitFormulaContext(FormulaUnitAnswers answers) : d(std::make_unique<Impl>())
{
    d->a = std::move(answers);
    d->unit = std::make_unique<UnitView>(*d);
}

UnitFormulaContext::~UnitFormulaContext() = default;

CFormulaSection *UnitFormulaContext::ForSection(CBaseSect *section)
{
    return d->view(section);
}

} // namespace qv
