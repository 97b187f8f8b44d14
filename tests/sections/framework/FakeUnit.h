/*
 * Stands in for a whole unit when section code is tested without one. add() creates a section,
 * links it back through m_pUnitAccess and renumbers the row, so a section's questions about
 * neighbours, rows and modules come back here. Answers come from public fields that a test may
 * change between calls, or from the simple rules below. Positions are 1-based, while returnStart
 * and the vector are 0-based, hence the conversions by one.
 */
#pragma once
// A small unit for the section tests: an ordered row of sections on one level
// (or two, split at the return start) with settable layout answers.

#include "sections/framework/BaseSect.h"

#include <memory>
#include <vector>

namespace qv::test {

// A section with a settable type and length.
class TestSect : public CBaseSect {
public:
    // The section starts out marked as calculated, so the given length stands as its standard
    // length. A test of the length calculation clears m_bCalcolata first.
    explicit TestSect(int tipo, int length = 500)
    {
        m_nTipo = tipo;
        m_nLunghezzaStd = length;
        m_bCalcolata = 1;
    }
};

class FakeUnit : public qv::UnitAccess {
public:
    // The unit owns the sections. They are held by pointer, so the raw pointers handed out by
    // add() stay valid when the vector grows.
    std::vector<std::unique_ptr<CBaseSect>> sections;
    QList<int> joints;
    int returnStart = -1; // 0-based index of the return start, -1 none
    int mandataTopEnd = -1;
    int ripresaTopStart = -1;
    bool stacked = false, cad = false, loading = false, noDoors = false, noDrawing = false;
    int tipoCostruzione = 1, inspectionSide = 0, viteria = 0, serie = 9, idMacchina = 5, handleSeries = 1;
    int defaultDamperMaterial = 2;
    double maxLenModulo = 2500, altBacinella = 40;
    double alt1 = 900, base1 = 1200, altezza = 1000, base = 1300;
    int netAlt = 950, netBase = 1250;
    qint16 profileOffset = 25, panel2x = 100;
    double filterW = 30, filterH = 20, portata = 3600;
    int standardLength = 0;
    double moltiplicatore = 1.0;
    QList<riepilogo> summary;
    // A section with no entry here has no module record: GetModuleLength then returns false and
    // leaves the caller's length untouched.
    QHash<const CBaseSect *, double> moduleLengths;
    // Holds the last Notify call only, packed as decimal digits: Notify(1, 2, 3) gives 123.
    // Arguments above 9 would run into each other.
    int notified = 0;

    // Adds a section of the type and length and numbers the row.
    CBaseSect *add(int tipo, int length = 500)
    {
        sections.push_back(std::make_unique<TestSect>(tipo, length));
        CBaseSect *s = sections.back().get();
        s->m_pUnitAccess = this;
        renumber();
        return s;
    }
    // Must run again after a test reorders or removes sections, because the lookups and row checks
    // work from the stored position.
    void renumber()
    {
        for (size_t i = 0; i < sections.size(); ++i)
            sections[i]->SetPosizione(int(i) + 1);
    }
    // The level of a 0-based index: 0 before the return start, 1 after.
    int level(int index) const { return returnStart >= 0 && index >= returnStart ? 1 : 0; }

    int GetNumSezioni() const override { return int(sections.size()); }
    CBaseSect *GetSezione(int position) const override
    {
        return position >= 1 && position <= int(sections.size()) ? sections[position - 1].get() : nullptr;
    }
    // A position one past the end is accepted, so the last section can be found from there: with
    // three sections, position 4 and n = 1 give idx 2, and ref is held at 2 to have a level to
    // compare. An empty row makes ref -1 and gives null. The search does not cross the return
    // start.
    CBaseSect *FindSezioneBefore(int position, int n) const override
    {
        const int idx = position - 1 - n;
        const int ref = std::min(position - 1, int(sections.size()) - 1);
        if (idx < 0 || ref < 0 || level(idx) != level(ref))
            return nullptr;
        return sections[idx].get();
    }
    // Crossing into the other level gives null as well: with returnStart 3, position 3 and n = 1
    // reach index 3 on level 1, while the start lies on level 0. The range checks come first, so
    // the vector is read only at a valid index.
    CBaseSect *FindSezioneAfter(int position, int n) const override
    {
        const int idx = position - 1 + n;
        if (idx >= int(sections.size()) || position < 1 || level(idx) != level(position - 1))
            return nullptr;
        return sections[idx].get();
    }
    int GetMandataTopEnd() const override { return mandataTopEnd; }
    int GetRipresaTopStart() const override { return ripresaTopStart; }
    bool IsRowStart(const CBaseSect *s) const override
    {
        const int idx = s->m_nPosizione - 1;
        return idx == 0 || idx == returnStart;
    }
    // A split row has two ends: six sections with returnStart 3 end at positions 3 and 6, and
    // start at 1 and 4.
    bool IsRowEnd(const CBaseSect *s) const override
    {
        const int idx = s->m_nPosizione - 1;
        return idx == int(sections.size()) - 1 || (returnStart >= 0 && idx == returnStart - 1);
    }
    QList<int> GetModuleJoints() const override { return joints; }
    bool GetModuleLength(const CBaseSect *s, double &length) const override
    {
        const auto it = moduleLengths.constFind(s);
        if (it == moduleLengths.constEnd())
            return false;
        length = it.value();
        return true;
    }
    bool IsStacked() const override { return stacked; }
    bool IsCadMode() const override { return cad; }
    bool IsLoading() const override { return loading; }
    bool NoDoorPictures() const override { return noDoors; }
    bool NoDrawing() const override { return noDrawing; }
    int GetTipoCostruzione() const override { return tipoCostruzione; }
    int GetInspectionSide() const override { return inspectionSide; }
    int GetViteria() const override { return viteria; }
    int GetSerieMac() const override { return serie; }
    int GetIdMacchina() const override { return idMacchina; }
    int GetHandleSeries() const override { return handleSeries; }
    int GetDefaultDamperMaterial() const override { return defaultDamperMaterial; }
    double GetMaxLenModulo() const override { return maxLenModulo; }
    double GetAltBacinella() const override { return altBacinella; }
    // The position arguments are ignored from here on: one value serves the whole row. A test that
    // needs different values by position has to override the getter.
    double GetAlt1At(int) const override { return alt1; }
    double GetBase1At(int, bool) const override { return base1; }
    double GetAltezzaAt(int) const override { return altezza; }
    double GetBaseAt(int) const override { return base; }
    int GetNetAltezzaAt(int) const override { return netAlt; }
    int GetNetBaseAt(int) const override { return netBase; }
    qint16 GetProfileOffset() const override { return profileOffset; }
    qint16 GetPanelThickness2x(int) const override { return panel2x; }
    double GetFilterAllowance(bool width) const override { return width ? filterW : filterH; }
    double GetPortataAt(int) const override { return portata; }
    int GetStandardLength(int) const override { return standardLength; }
    double GetMoltiplicatore(int) const override { return moltiplicatore; }
    QString GetCurrencySymbol() const override { return QStringLiteral("EUR"); }
    // Returned by reference, so what the code under test adds can be read in summary afterwards.
    QList<riepilogo> &GetPriceSummary() override { return summary; }
    double GetPriceQuantity(const CBaseSect *) const override { return 1.0; }
    double CalcTempo(int item, int) const override { return item * 2.0; }
    // The result depends on both arguments, so a wrong item or flow shows up: item 3 at 3600 gives
    // 6.6.
    double PowerLawSum(int item, double flow) const override { return item + flow / 1000.0; }
    // Type 5 counts as a coil only when the caller passes flag 1.
    bool IsCoilSection(const CBaseSect *s, int flag) const override
    {
        const int t = s->m_nTipo;
        return (t >= 1 && t <= 4) || t == 29 || (t == 5 && flag == 1);
    }
    bool IsFilterSection(const CBaseSect *s) const override
    {
        // Type 13 is deliberately absent from the range: 9 to 12 and 14 are filters.
        const int t = s->m_nTipo;
        return (t >= 9 && t <= 12) || t == 14;
    }
    void Notify(int a, int b, int c) override { notified = a * 100 + b * 10 + c; }
};

} // namespace qv::test
