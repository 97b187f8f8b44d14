// Evaluation speed of the formula evaluator on a few thousand formulas of the
// kinds the master data stores (variables already replaced by numbers):
// geometry and hole positions, labour times, price and neighbour conditions.

#include "calc/FormulaContext.h"
#include "calc/FormulaParser.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Deterministic numbers for the formulas.
class Numbers {
public:
    int next(int lo, int hi)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + int((m_state >> 33) % std::uint64_t(hi - lo + 1));
    }

private:
    std::uint64_t m_state = 20240611;
};

QStringList storedStyleFormulas(int count)
{
    static const char *const templates[] = {
        "(%1-2*%2)/%3",
        "INT(%1/%3)+1",
        "IF(%1>%2;%3;%4)*1.5",
        "MAX(%2;%1/2)+%4",
        "RANGE(%3;%4;%2)*%1",
        "TRONCA(%1/%4;)*%4",
        "ABS(%2-%1)*SQR(%3)",
        "%1*%2/1000000*%4+%3",
        "(%1>%2)*%3+(%1<%2+1)*%4",
        "2^%4+LOG(%1)*%3",
        "(%1+%2+%3+%4)/4-INT(%2/7)*7",
        "IF(%4=%3;%1;%2)+EXP(%4/50)",
    };
    QStringList formulas;
    Numbers n;
    for (int i = 0; i < count; ++i) {
        QString f = QString::fromLatin1(templates[i % std::size(templates)]);
        const int values[4] = {n.next(300, 3200), n.next(40, 1200), n.next(1, 60), n.next(1, 12)};
        for (int k = 0; k < 4; ++k)
            f.replace(QStringLiteral("%%1").arg(k + 1), QString::number(values[k]));
        formulas.append(f);
    }
    return formulas;
}

// A unit of eight sections for the neighbour predicates.
class BenchSection : public CFormulaSection {
public:
    BenchSection(CFormulaUnit *unit, int type, int position) : m_unit(unit), m_type(type), m_position(position) {}
    int GetPosizione() const override { return m_position; }
    int GetTipo() const override { return m_type; }
    CFormulaUnit *GetFormulaUnit() const override { return m_unit; }
    int GetOmega(int side) const override { return side; }
    bool IsIspezione(int value) const override { return m_type == 26 && value == 0; }
    bool IsPlainSection() const override { return m_type == 10; }
    bool IsPriceable(int) const override { return true; }
    bool IsPressureSide() const override { return false; }
    int GetValAccessorio(int) const override { return -1; }
    void AddDrawingText(int, int, int, int, const QString &, const QString &) override {}
    QString GetTypeName(bool) const override { return {}; }
    int GetIDOfferRighe() const override { return 1; }
    void AddElementoDistinta(const elemdistbase &) override {}
    void SetSilencerQuantity(double) override {}

private:
    CFormulaUnit *m_unit;
    int m_type;
    int m_position;
};

class BenchUnit : public CFormulaUnit {
public:
    BenchUnit()
    {
        const int types[] = {6, 10, 11, 3, 4, 17, 21, 24};
        for (int t : types)
            m_sections.push_back(std::make_unique<BenchSection>(this, t, int(m_sections.size()) + 1));
    }
    CFormulaSection *at(int position) const { return m_sections.at(position - 1).get(); }
    int GetNumSezioni() const override { return int(m_sections.size()); }
    CFormulaSection *GetSezione(int i) const override
    {
        return i >= 0 && i < int(m_sections.size()) ? m_sections.at(i).get() : nullptr;
    }
    CFormulaSection *FindSezioneAfter(int p, int n) const override { return GetSezione(p - 1 + n); }
    CFormulaSection *FindSezioneBefore(int p, int n) const override { return GetSezione(p - 1 - n); }
    bool IsPrimoTrattamento(const CFormulaSection *s) const override { return s && s->GetTipo() == 3; }
    int IsUltimoTrattamento(const CFormulaSection *s) const override { return s && s->GetTipo() == 17 ? 1 : 0; }
    QString GetCipValueStr(const QString &, int) const override { return {}; }
    double GetCipValueD(const QString &, int) const override { return 0.0; }
    QString GetDamperCipKey() const override { return {}; }
    double CalcTempoLamiera(const QString &, double value, int n, int) override { return value * n; }
    void GetPrezzoCameraMiscela(Currency &, int &, int &, int, int, int &, double &, double &, qint16 &) override {}

private:
    std::vector<std::unique_ptr<BenchSection>> m_sections;
};

void BM_StoredFormulas(benchmark::State &state)
{
    const QStringList formulas = storedStyleFormulas(int(state.range(0)));
    CFormulaParser parser;
    quint16 position = 0;
    QString error;
    for (auto _ : state) {
        double sum = 0.0;
        for (const QString &f : formulas)
            sum += parser.Calculation(f, position, error);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * formulas.size());
}
BENCHMARK(BM_StoredFormulas)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_NeighbourConditions(benchmark::State &state)
{
    static const char *const templates[] = {
        "ISBATTERIA(1)*%1", "SECTTYPE(1)+%1", "ISPLENUM(2)*%1", "PRIMOTRAT(1)+%1",
        "TMTABLE(GENPANN;%1/10;2)", "ISFILTER(0)*%1", "ISOMEGA(1)*%1", "ULTIMOTRAT(1)*%1",
    };
    QStringList formulas;
    Numbers n;
    for (int i = 0; i < int(state.range(0)); ++i)
        formulas.append(QString::fromLatin1(templates[i % std::size(templates)]).arg(n.next(1, 500)));
    BenchUnit unit;
    CFormulaParser parser;
    parser.m_pSection = unit.at(4);
    quint16 position = 0;
    QString error;
    for (auto _ : state) {
        double sum = 0.0;
        for (const QString &f : formulas)
            sum += parser.Calculation(f, position, error);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * formulas.size());
}
BENCHMARK(BM_NeighbourConditions)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
