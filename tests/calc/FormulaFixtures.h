/*
 * Stands in for a unit and its sections, so that formula functions can be tested without a real
 * machine. A FakeUnit owns its FakeSections and each section points back to it; the parser gets
 * one section and reaches the neighbours through the unit. Tests set the public fields to choose
 * the answers, run a formula, and then read the recorded calls and appended elements. Positions
 * count from 1, while GetSezione takes an index from 0.
 */
#pragma once
// A small unit of sections for the formula data functions: positions,
// types and the answers the unit gives, with a record of what the functions
// asked and appended.

#include "calc/FormulaContext.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <memory>
#include <vector>

class FakeUnit;

class FakeSection : public CFormulaSection {
public:
    FakeSection(FakeUnit *unit, int type, int position) : m_unit(unit), m_type(type), m_position(position) {}

    int GetPosizione() const override { return m_position; }
    int GetTipo() const override { return m_type; }
    CFormulaUnit *GetFormulaUnit() const override;
    int GetOmega(int side) const override { return side == 1 ? omega1 : omega2; }
    // 0 picks ispezione0 and any other value ispezione1; GetOmega works alike, with 1 for omega1
    // and the rest for omega2.
    bool IsIspezione(int value) const override { return value == 0 ? ispezione0 : ispezione1; }
    bool IsPlainSection() const override { return plain; }
    bool IsPriceable(int value) const override { return priceable; }
    bool IsPressureSide() const override { return pressureSide; }
    int GetValAccessorio(int id) const override { return accessories.value(id, -1); }
    void AddDrawingText(int kind, int second, int height, int width, const QString &description,
                        const QString &code) override
    {
        drawingTexts.append({kind, second, height, width, description, code});
    }
    QString GetTypeName(bool offerLanguage) const override
    {
        return (offerLanguage ? QStringLiteral("offer-type-") : QStringLiteral("type-")) + QString::number(m_type);
    }
    int GetIDOfferRighe() const override { return 4711; }
    void AddElementoDistinta(const elemdistbase &element) override { elements.append(element); }
    void SetSilencerQuantity(double q) override { silencerQuantity = q; }

    struct DrawingText {
        int kind, second, height, width;
        QString description, code;
    };

    FakeUnit *m_unit;
    int m_type;
    int m_position;
    int omega1 = 0, omega2 = 0;
    bool ispezione0 = false, ispezione1 = false;
    bool plain = false;
    bool priceable = false;
    bool pressureSide = false;
    bool multiPrice = false;
    QHash<int, int> accessories;
    QList<DrawingText> drawingTexts;
    QList<elemdistbase> elements;
    // Stays at -1 until SetSilencerQuantity is called, so a test can tell an untouched section
    // from a quantity of 0.
    double silencerQuantity = -1.0;
};

class FakeUnit : public CFormulaUnit {
public:
    // One section per type code, at positions 1, 2, ...
    explicit FakeUnit(const QList<int> &types)
    {
        // size() + 1 is worked out before the new section goes in, so the first gets position 1.
        // The sections are held by unique_ptr, so pointers to them survive growth of the vector.
        for (int t : types)
            sections.push_back(std::make_unique<FakeSection>(this, t, int(sections.size()) + 1));
    }
    FakeSection *at(int position) const { return sections.at(position - 1).get(); }

    int GetNumSezioni() const override { return int(sections.size()); }
    CFormulaSection *GetSezione(int index) const override
    {
        return index >= 0 && index < int(sections.size()) ? sections.at(index).get() : nullptr;
    }
    // From position 2 with n = 1 the index is 2 - 1 + 1 = 2, the section at position 3; n = 0
    // gives the section itself. Running off either end gives null through GetSezione.
    CFormulaSection *FindSezioneAfter(int position, int n) const override { return GetSezione(position - 1 + n); }
    CFormulaSection *FindSezioneBefore(int position, int n) const override { return GetSezione(position - 1 - n); }
    bool IsPrimoTrattamento(const CFormulaSection *s) const override
    {
        if (!s || !isTreatment(s))
            return false;
        for (int i = 0; i < s->GetPosizione() - 1; ++i)
            if (isTreatment(sections.at(i).get()))
                return false;
        return true;
    }
    int IsUltimoTrattamento(const CFormulaSection *s) const override
    {
        if (!s || !isTreatment(s))
            return 0;
        // The index GetPosizione() is already the section after s, because positions run one ahead
        // of indexes.
        for (int i = s->GetPosizione(); i < int(sections.size()); ++i)
            if (isTreatment(sections.at(i).get()))
                return 0;
        return static_cast<const FakeSection *>(s)->multiPrice ? 2 : 1;
    }
    QString GetCipValueStr(const QString &key, int n) const override
    {
        return key == QLatin1String("SERR1") && n == 5 ? QStringLiteral("SRR")
               : key == QLatin1String("SERR1") && n == 6 ? QStringLiteral("SER")
                                                         : QString();
    }
    double GetCipValueD(const QString &key, int n) const override
    {
        return key == QLatin1String("SERR1") && n == 3 ? 560200.0 : 0.0;
    }
    QString GetDamperCipKey() const override { return QStringLiteral("SERR1"); }
    double CalcTempoLamiera(const QString &code, double value, int n, int flag) override
    {
        // n and flag share one number, so n = 1 with flag 0 is kept as 10. The answer leaves the
        // flag out.
        timeCalls.append({code, {value, n * 10 + flag}});
        return value * 10 + n;
    }
    void GetPrezzoCameraMiscela(Currency &price, int &width, int &height, int material, int kind, int &pieces,
                                double &quantity, double &multiplier, qint16 &flag) override
    {
        // The call is recorded before the price is looked for, so failed lookups are listed too.
        // For an unknown kind none of the reference arguments is changed.
        priceCalls.append({kind, material});
        if (!damperPrices.contains(kind))
            return;
        price = damperPrices.value(kind);
        width = resizedWidth > 0 ? resizedWidth : width;
        height = resizedHeight > 0 ? resizedHeight : height;
        pieces = 2;
        quantity = 3.0;
        multiplier = 1.25;
        flag = 7;
    }

    std::vector<std::unique_ptr<FakeSection>> sections;
    QHash<int, Currency> damperPrices;
    int resizedWidth = 0, resizedHeight = 0;
    QList<QPair<int, int>> priceCalls;
    QList<QPair<QString, QPair<double, int>>> timeCalls;

private:
    bool isTreatment(const CFormulaSection *s) const { return IsCoilSection(s, 1) || IsHumidifierSection(s); }
};

// Stands after both classes because turning a FakeUnit pointer into a CFormulaUnit pointer needs
// the full definition of FakeUnit.
inline CFormulaUnit *FakeSection::GetFormulaUnit() const { return m_unit; }
