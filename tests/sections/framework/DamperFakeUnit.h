/*
 * Lets a test set the numbers that damper code asks a unit for, and hands them out through the
 * DamperUnitAccess overrides. The test writes the public fields, and each override reads its field
 * at the moment of the call, so a change counts from the next question on. Lookups by position
 * fall back to values inherited from FakeUnit where the test gave none. DamperOptions covers the
 * other input, the global option store, and must stay alive as long as the code under test reads
 * it.
 */
#pragma once
// A test unit that also answers the damper and omega questions: net sizes by
// position code (99 supply, -1 return, else a section position), damper
// rules, limits table and structure values, all settable.

#include "FakeUnit.h"

#include "core/Options.h"
#include "sections/framework/SectDampersUnit.h"

#include <QHash>

namespace qv::test {

class DamperFakeUnit : public FakeUnit, public qv::DamperUnitAccess {
public:
    QHash<int, int> netBaseAt, netAltAt;   // by position code; missing = netBase/netAlt
    QHash<int, double> altezzaAt, outerAltAt;
    infoParametriSerrande params;
    QList<InfoLimitiSerrande> limits;
    double px = 40, limitA = 2000, limitB = 1000;
    int serieProfilo = 1;
    bool fianco = false, onTop = false;
    int posRipresa = -1;
    double altMono = 1200, altMono3 = 1200;
    int tipoDiv3 = 1;
    double totalOuter = 3000;

    DamperFakeUnit()
    {
        // This field belongs to the base class, so it is assigned in the body and replaces what
        // FakeUnit set.
        tipoCostruzione = 0;
        params.maxRapporto = 4;
        params.maxLunghezza = 2000;
        params.maxAltezza = 2000;
        params.passoLunghezza = 50;
        params.pannelloMinimo = 200;
        params.inizioSerranda = 15;
    }

    int GetNetBaseAt(int p) const override { return netBaseAt.value(p, netBase); }
    int GetNetAltezzaAt(int p) const override { return netAltAt.value(p, netAlt); }
    double GetAltezzaAt(int p) const override { return altezzaAt.value(p, altezza); }

    // Returns a reference, so later changes to params show through it; it must not outlive the
    // unit.
    const infoParametriSerrande &GetParametriSerrande() const override { return params; }
    QList<InfoLimitiSerrande> GetLimitiSerrande() const override { return limits; }
    double GetProfileExtraHeight() const override { return px; }
    double GetLimiteStrutturaA() const override { return limitA; }
    double GetLimiteStrutturaB() const override { return limitB; }
    int GetSerieProfilo() const override { return serieProfilo; }
    // The answer comes from the inherited stacked field, so there is no separate flag here to keep
    // in step.
    bool IsVerticale() const override { return stacked; }
    bool IsFianco() const override { return fianco; }
    bool IsSezioneOnTop() const override { return onTop; }
    int GetPosRipresa() const override { return posRipresa; }
    double GetAltMonoblocco() const override { return altMono; }
    double GetAltMonoblocco3Serrande() const override { return altMono3; }
    int GetTipoDivisione3Serr() const override { return tipoDiv3; }
    double GetTotalOuterBase() const override { return totalOuter; }
    // Without an entry, the outer height is the height plus the profile on both sides: 1000 with
    // an offset of 25 gives 1050.
    double GetOuterAltezzaAt(int p) const override { return outerAltAt.value(p, altezza + 2 * profileOffset); }
};

// Sets numeric options for one test and restores the store afterwards.
class DamperOptions {
public:
    DamperOptions(std::initializer_list<std::pair<const char *, double>> values) : m_saved(OptionValues)
    {
        for (const auto &[k, v] : values)
            OptionValues.insert(QString::fromLatin1(k), v);
    }
    ~DamperOptions() { OptionValues = m_saved; }

private:
    QHash<QString, double> m_saved;
};

} // namespace qv::test
