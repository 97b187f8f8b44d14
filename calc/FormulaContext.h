#pragma once
// What a formula knows of the section it belongs to and of that section's
// unit. The formula evaluator lives below the sections and the unit, so it
// sees them only through these two interfaces; the section base class and the
// unit implement them. An evaluator without a section takes the "not
// available" path of every data function (no neighbour, no unit, no price).

#include "calc/ElemDistBase.h"
#include "platform/Currency.h"

#include <QString>

class CFormulaUnit;
class CFormulaSection;

// The section whose formula is evaluated (and its neighbours).
class CFormulaSection {
public:
    virtual ~CFormulaSection() = default;

    // 1-based position in the unit.
    virtual int GetPosizione() const = 0;
    virtual int GetTipo() const = 0;
    // The unit that owns the section; null when it has none.
    virtual CFormulaUnit *GetFormulaUnit() const = 0;
    // 0 when no omega profile closes that side (1 towards the previous section, 2 towards the next).
    virtual int GetOmega(int side) const = 0;
    virtual bool IsIspezione(int value) const = 0;
    virtual bool IsPlainSection() const = 0;
    virtual bool IsPriceable(int value) const = 0;
    // The section stands on the pressure side of its fan (swaps next and previous for ISISPEZIONE).
    virtual bool IsPressureSide() const = 0;
    // Value id chosen for an accessory, -1 when the accessory is not in the section.
    virtual int GetValAccessorio(int idAccessorio) const = 0;
    // The cooling-mode flag of a run-around coil (type 29).
    virtual bool IsCoolingMode() const { return false; }
    // Hook for the texts of the damper, grille, hood and silencer drawings.
    virtual void AddDrawingText(int kind, int second, int height, int width, const QString &description,
                                const QString &code) = 0;
    // Translated name of the section's kind (offer language when the flag is set).
    virtual QString GetTypeName(bool offerLanguage) const = 0;
    // Key of the unit row the section belongs to.
    virtual int GetIDOfferRighe() const = 0;
    // Appends an element to the section's bill of materials.
    virtual void AddElementoDistinta(const elemdistbase &element) = 0;
    // The silencer section's quantity.
    virtual void SetSilencerQuantity(double quantity) = 0;
};

// The unit of the section. The classification operations answer by section
// type as the unit rules define them; the unit may refine them.
class CFormulaUnit {
public:
    virtual ~CFormulaUnit() = default;

    virtual int GetNumSezioni() const = 0;
    // 0-based index; null when out of range.
    virtual CFormulaSection *GetSezione(int index) const = 0;
    // The n-th section after/before a 1-based position on the same level; null at the ends.
    virtual CFormulaSection *FindSezioneAfter(int position, int n) const = 0;
    virtual CFormulaSection *FindSezioneBefore(int position, int n) const = 0;

    virtual bool IsCoilSection(const CFormulaSection *s, int flag) const;
    virtual bool IsHeatingCoil(const CFormulaSection *s, int flag) const;
    virtual bool IsCoolingCoil(const CFormulaSection *s) const;
    virtual bool IsWetSection(const CFormulaSection *s) const;
    virtual bool IsHumidifierSection(const CFormulaSection *s) const;
    virtual bool IsFilterSection(const CFormulaSection *s) const;
    virtual bool IsPlenumLike(const CFormulaSection *s) const;
    // A coil or humidifier with no other one before it on its level.
    virtual bool IsPrimoTrattamento(const CFormulaSection *s) const = 0;
    // 0 when another coil or humidifier follows on its level; else 2 for a
    // multi-price section, 1 otherwise.
    virtual int IsUltimoTrattamento(const CFormulaSection *s) const = 0;

    // Values of the unit's cip table rows.
    virtual QString GetCipValueStr(const QString &key, int n) const = 0;
    virtual double GetCipValueD(const QString &key, int n) const = 0;
    // The cip key of the unit's dampers.
    virtual QString GetDamperCipKey() const = 0;

    // Labour time of a sheet-metal part.
    virtual double CalcTempoLamiera(const QString &code, double value, int n, int flag) = 0;
    // False when the unit has no damper, grille, hood and silencer price
    // lists at all: PRSERR then gives -1 ("no price") without calling
    // GetPrezzoCameraMiscela, showing a message or adding an element.
    virtual bool HasDamperPrices() const { return true; }
    // Price of a damper, grille, hood or silencer; a price of 0 or below means not found.
    virtual void GetPrezzoCameraMiscela(Currency &price, int &width, int &height, int material, int kind,
                                        int &pieces, double &quantity, double &multiplier, qint16 &flag) = 0;
};
