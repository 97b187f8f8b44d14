/*
 * Puts the evaluator's section and unit interfaces in front of the unit's table of answers. Both
 * view classes hold a reference to the shared Impl and pass each question to a function stored
 * there. Section views are made on demand and registered in both directions, so that a neighbour
 * can be handed out as a view and a view handed back can be turned into its section. The pointers
 * given out belong to the context and end with it.
 */
#include "offer/FormulaBridge.h"

#include "calc/FormulaContext.h"

#include <QHash>

#include <vector>

namespace qv {

struct UnitFormulaContext::Impl {
    FormulaUnitAnswers a;
    std::unique_ptr<CFormulaUnit> unit;
    // Held by pointer, so that a view keeps its address when the vector grows; the two maps below
    // and the evaluator hold those addresses.
    std::vector<std::unique_ptr<CFormulaSection>> owned;
    // The two maps are the two directions of one pairing and are filled together in view().
    QHash<CBaseSect *, CFormulaSection *> views;
    QHash<const CFormulaSection *, CBaseSect *> sections;

    CFormulaSection *view(CBaseSect *s);
    // Null and a view this context did not make both give null.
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
    // An optional answer is tested before the call, while a required one is called directly: an
    // empty required std::function would throw std::bad_function_call.
    bool IsPressureSide() const override { return c.a.pressureSide && c.a.pressureSide(s); }
    int GetValAccessorio(int id) const override { return c.a.valAccessorio(s, id); }
    void AddDrawingText(int kind, int second, int height, int width, const QString &description,
                        const QString &code) override
    {
        if (c.a.drawingText)
            c.a.drawingText(s, kind, second, height, width, description, code);
    }
    QString GetTypeName(bool offerLanguage) const override { return c.a.typeName(s, offerLanguage); }
    int GetIDOfferRighe() const override { return c.a.idOfferRighe(); }
    void AddElementoDistinta(const elemdistbase &e) override { c.a.addBillLine(s, e); }
    void SetSilencerQuantity(double quantity) override
    {
        if (c.a.silencerQuantity)
            c.a.silencerQuantity(s, quantity);
    }

private:
    UnitFormulaContext::Impl &c;
    CBaseSect *s;
};

class UnitView final : public CFormulaUnit {
public:
    explicit UnitView(UnitFormulaContext::Impl &ctx) : c(ctx) {}
    int GetNumSezioni() const override { return c.a.numSezioni(); }
    // view() passes null through, so a place without a section reaches the evaluator as null.
    CFormulaSection *GetSezione(int index) const override { return c.view(c.a.sezione(index)); }
    CFormulaSection *FindSezioneAfter(int position, int n) const override { return c.view(c.a.after(position, n)); }
    CFormulaSection *FindSezioneBefore(int position, int n) const override
    {
        return c.view(c.a.before(position, n));
    }
    bool IsPrimoTrattamento(const CFormulaSection *s) const override
    {
        // The evaluator knows only views, so the section is looked up first; without one the
        // answer is false, or 0 in the method below.
        CBaseSect *sect = c.section(s);
        return sect && c.a.primoTrattamento(sect);
    }
    int IsUltimoTrattamento(const CFormulaSection *s) const override
    {
        CBaseSect *sect = c.section(s);
        return sect ? c.a.ultimoTrattamento(sect) : 0;
    }
    QString GetCipValueStr(const QString &key, int n) const override
    {
        return c.a.cipValueStr ? c.a.cipValueStr(key, n) : QString();
    }
    double GetCipValueD(const QString &key, int n) const override
    {
        return c.a.cipValueD ? c.a.cipValueD(key, n) : 0.0;
    }
    QString GetDamperCipKey() const override { return c.a.damperCipKey ? c.a.damperCipKey() : QString(); }
    double CalcTempoLamiera(const QString &code, double value, int n, int) override
    {
        return c.a.tempoLamiera ? c.a.tempoLamiera(code, value, n) : 0.0;
    }
    bool HasDamperPrices() const override { return bool(c.a.prezzoCameraMiscela); }
    void GetPrezzoCameraMiscela(Currency &price, int &width, int &height, int material, int kind, int &pieces,
                                double &quantity, double &multiplier, qint16 &flag) override
    {
        // Without damper price lists only the price is written; the sizes, pieces, quantity,
        // multiplier and flag keep the caller's values. HasDamperPrices tells the two cases apart
        // beforehand.
        if (c.a.prezzoCameraMiscela)
            c.a.prezzoCameraMiscela(price, width, height, material, kind, pieces, quantity, multiplier, flag);
        else
            price = Currency(-1, 0);
    }

private:
    UnitFormulaContext::Impl &c;
};

} // namespace

CFormulaSection *UnitFormulaContext::Impl::view(CBaseSect *s)
{
    if (!s)
        return nullptr;
    // A section asked for again gets the same view, so views can be compared by pointer.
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
    // The unit view refers to the Impl on the heap, whose address does not change during the
    // context's life.
    d->unit = std::make_unique<UnitView>(*d);
}

// Defined here because the header only declares Impl, and unique_ptr needs the complete type to
// delete it.
UnitFormulaContext::~UnitFormulaContext() = default;

CFormulaSection *UnitFormulaContext::ForSection(CBaseSect *section)
{
    return d->view(section);
}

} // namespace qv
