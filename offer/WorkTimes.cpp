// Work times of the unit: the work-time table of sheet-metal parts (minutes
// per piece by part code, work phase and size) and the power-law terms of
// the unit's size.

#include "offer/CasingSort.h"
#include "offer/MasterRows.h"
#include "offer/Offer.h"
#include "offer/WorkTimes.h"
#include "offer/RecoveryDamperRole.h"
#include "offer/SectionRoles.h"
#include "offer/TextCut.h"
#include "core/SqlDialect.h"

#include "core/Options.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// Rows of one code stand next to each other and first points at the start of that run; readers
// begin there and walk on until codice changes. A different read order has to keep the runs
// unbroken.
struct WorkTimes {
    QList<COffer::tempiLamInfo> rows;
    QHash<QString, int> first;    // code -> index of its first row
    bool loaded = false;
};

// One work phase: its group (the time column of modules and unit), its
// hourly cost and the id of its name.
struct WorkPhase {
    int group = 0;
    double hourlyCost = 0;
    int textId = -1;
};

// Shared by the section summary and WorkPhaseGroup. A phase missing here has neither cost nor
// group, and its minutes drop out of the summaries.
struct WorkPhases {
    QHash<int, WorkPhase> byPhase;   // phase number (1-based) -> phase
    bool loaded = false;
};

WorkPhases &workPhases()
{
    static WorkPhases phases;
    return phases;
}

// Reads the phases at first use and hands out the shared copy afterwards. While the machines
// database is closed it returns the empty set and leaves loaded false, so a later call tries
// again.
const WorkPhases &loadedWorkPhases()
{
    WorkPhases &p = workPhases();
    if (p.loaded)
        return p;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return p;
    QSqlQuery q(db);
    p.byPhase.clear();
    if (q.exec(qv::sqlFor(q, QStringLiteral("SELECT FASE, GRUPPO, COSTOORARIO, IDTESTO FROM [FASI LAVORAZIONE] ORDER BY FASE")))) {
        while (q.next()) {
            WorkPhase w;
            w.group = q.value(1).toInt();
            w.hourlyCost = q.value(2).toDouble();
            w.textId = q.value(3).toInt();
            // A cost that is not finite would carry into the merged costs, so its phase is treated
            // as unknown.
            if (std::isfinite(w.hourlyCost))
                p.byPhase.insert(q.value(0).toInt(), w);
        }
    }
    p.loaded = true;
    return p;
}

WorkTimes &workTimes()
{
    static WorkTimes table;
    return table;
}

// First-use loading of the sheet-metal table. A closed database or a failing query leaves loaded
// false, so the next call tries again.
const WorkTimes &loadedWorkTimes()
{
    WorkTimes &t = workTimes();
    if (t.loaded)
        return t;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return t;
    QSqlQuery q(db);
    // The rows of one code are read together.
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT FASE, X1, T1, X2, T2, X3, T3, CODICE, CONDIZIONE, MOLTIPLICATORE "
                               "FROM TEMPILAMIERE ORDER BY CODICE, IDTEMPO"))))
        return t;
    t.rows.clear();
    t.first.clear();
    while (q.next()) {
        COffer::tempiLamInfo r;
        r.fase = q.value(0).toDouble();
        r.x1 = q.value(1).toDouble();
        r.t1 = q.value(2).toDouble();
        r.x2 = q.value(3).toDouble();
        r.t2 = q.value(4).toDouble();
        r.x3 = q.value(5).toDouble();
        r.t3 = q.value(6).toDouble();
        r.codice = qv::CutText(q.value(7).toString(), 20);
        r.condizione = qv::CutText(q.value(8).toString(), 255);
        r.moltiplicatore = qv::CutText(q.value(9).toString(), 257);
        // Only the first row of a code is registered: with codes A, A, B the hash holds A at 0 and
        // B at 2.
        if (!t.first.contains(r.codice))
            t.first.insert(r.codice, int(t.rows.size()));
        t.rows.append(r);
    }
    t.loaded = true;
    return t;
}

// The minutes of a row at size x: below the first breakpoint its minutes,
// above the last the last's, between them interpolated (or the upper
// breakpoint's minutes when INTERPOLATEMPI is 0).
double tableValue(const COffer::tempiLamInfo &r, double x)
{
    if (x < r.x1)
        return r.t1;
    if (x > r.x3)
        return r.t3;
    const bool interpolate = GetOptionValue(QStringLiteral("INTERPOLATEMPI")) != 0;
    // Here x1 <= x < x2, so the divisor is above zero. With 2 minutes at 100 and 4 at 200, size
    // 150 gives 2 + 0.5 * 2 = 3, or 4 without interpolation.
    if (x < r.x2)
        return interpolate ? r.t1 + (x - r.x1) / (r.x2 - r.x1) * (r.t2 - r.t1) : r.t2;
    // With 4 minutes at 200 and 10 at 400, size 300 gives 4 + 0.5 * 6 = 7, or 10 without
    // interpolation.
    return interpolate ? r.t2 + (x - r.x2) / (r.x3 - r.x2) * (r.t3 - r.t2) : r.t3;
}

} // namespace

namespace qv::detail {
// Empties both tables and clears their loaded flags, so the next use reads the database again.
// References to single rows or phases taken before are no longer valid.
void resetWorkTimeTable()
{
    workTimes() = WorkTimes();
    workPhases() = WorkPhases();
}
} // namespace qv::detail

const QList<COffer::tempiLamInfo> &COffer::WorkTimeTable() { return loadedWorkTimes().rows; }

// Sums the minutes of a part code at size x for a number of pieces and files them by phase in the
// accumulator, which several calls can share when reset is false. An empty or unknown code returns
// 0 before the accumulator is resized or cleared.
double COffer::CalcTempoStruttura(double x, QList<double> &accumulator, double quantity, const QString &code,
                                  bool reset)
{
    if (code.isEmpty())
        return 0.0;
    const WorkTimes &t = loadedWorkTimes();
    const auto it = t.first.constFind(code);
    if (it == t.first.constEnd())
        return 0.0;
    if (accumulator.size() < 20)
        accumulator.resize(20);
    if (reset)
        std::fill(accumulator.begin(), accumulator.begin() + 20, 0.0);
    double total = 0.0;
    for (int i = it.value(); i < t.rows.size() && t.rows.at(i).codice == code; ++i) {
        const tempiLamInfo &r = t.rows.at(i);
        if (!r.condizione.isEmpty() && EvaluateFormula(r.condizione, nullptr) == 0.0)
            continue;
        const double minutes = tableValue(r, x) * quantity;
        // Phase 3 goes to slot 2: 2.5 minutes for 4 pieces add 10 there. A phase outside 1 to 20
        // has no slot and counts in the total alone.
        const int slot = int(std::trunc(r.fase)) - 1;
        if (slot >= 0 && slot < 20)
            accumulator[slot] += minutes;
        total += minutes;
    }
    return total;
}

// Prices each entry of the section and its inner parts by its phase and merges it into summary.
// The list is emptied first, so an index without a section, or phases that could not be read, give
// an empty summary.
void qv::CalcRiepilogoTempiSezione(COffer &unit, qint16 index, QList<RiepTempi> &summary, bool byPhase)
{
    summary.clear();
    CBaseSect *s = unit.GetSezione(index);
    if (!s)
        return;
    const WorkPhases &phases = loadedWorkPhases();
    // Merged by group, a row keeps the phase of its first entry, so fase then says nothing about
    // the other entries in it.
    const auto merge = [&summary, byPhase](const RiepTempi &row) {
        for (RiepTempi &r : summary)
            if (byPhase ? r.fase == row.fase : r.gruppo == row.gruppo) {
                r.minuti += row.minuti;
                r.costo += row.costo;
                return;
            }
        summary.append(row);
    };
    const auto entry = [&](int phase, double minutes) {
        // A phase the configuration does not know is left out.
        const auto it = phases.byPhase.constFind(phase);
        if (it == phases.byPhase.constEnd())
            return;
        RiepTempi r;
        // The cost is per hour: 30 minutes at 24 an hour cost 12.
        r.costo = minutes * it->hourlyCost / 60.0;
        r.minuti = minutes;
        r.fase = phase;
        r.gruppo = it->group;
        merge(r);
    };
    // The section and its inner parts: the first (and, in a type-8 box, the
    // second) damper of a mixing box.
    QList<CBaseSect *> parts{s};
    if (auto *box = dynamic_cast<qv::MixingBoxDampers *>(s); box && (s->m_nTipo == 7 || s->m_nTipo == 8)) {
        parts.append(box->DamperPart(0));
        if (s->m_nTipo == 8)
            parts.append(box->DamperPart(1));
    }
    // A heat recovery's three damper parts, then the part of its filter
    // option (accessory 204 = 552 or 197 = 525).
    if (auto *recovery = dynamic_cast<qv::RecoveryDampers *>(s); recovery && (s->m_nTipo == 22 || s->m_nTipo == 23)) {
        for (int i = 0; i < 3; ++i)
            parts.append(recovery->RecoveryDamper(i));
        parts.append(recovery->RecoveryOptionPart());
    }
    // The loops below dereference each part, so any null one has to go first.
    parts.removeAll(nullptr);
    for (CBaseSect *part : std::as_const(parts))
        for (const tempi &t : std::as_const(part->m_aTempi))
            if (t.tempo > 0)
                entry(t.centro, t.tempo);
    for (CBaseSect *part : std::as_const(parts))
        for (const tempi &t : std::as_const(part->m_aTempiLamiere))
            if (t.tempo > 0)
                entry(t.centro, t.tempo);
    // The accessories' minutes count as assembly (phase 7).
    if (!phases.byPhase.isEmpty())
        for (CBaseSect *part : std::as_const(parts))
            for (const CAccessorioInfo &state : std::as_const(part->m_mapAccessori))
                entry(7, state.tempo);
    SortTempi(summary);
}

int qv::WorkPhaseGroup(int phase)
{
    const WorkPhases &phases = loadedWorkPhases();
    const auto it = phases.byPhase.constFind(phase);
    return it == phases.byPhase.constEnd() ? 0 : it->group;
}

// The sums come back whole and the caller divides them by divisor. An index outside the module
// list gives seven zeros and divisor 1.
QList<double> qv::ModuleSectionMinutes(COffer &unit, int module, double *divisor)
{
    QList<double> sums(7, 0.0);
    if (divisor)
        *divisor = 1;
    const QList<infoPannelliSezione> &modules = unit.m_moduli;
    if (module < 0 || module >= modules.size())
        return sums;
    // A joining section split into modules gives each its share: the
    // divisor of a part is that of the first part of its module.
    double d = 1;
    // The walk starts at the first module because d carries over from part to part. Parts 0, 1
    // give 2 for both: the first sees a part after it, the second keeps the value. Parts 0, 1, 2,
    // 3 give 4 for each: the first two see a part above 1 two places on, part 2 sets 4 itself and
    // part 3 keeps it.
    for (int i = 0; i <= module; ++i) {
        if (modules.at(i).pezzo == 0)
            d = 1;
        if (i + 1 < modules.size() && modules.at(i + 1).pezzo > 0) {
            d = 2;
            if ((i + 2 < modules.size() && modules.at(i + 2).pezzo > 1) || modules.at(i).pezzo == 2)
                d = 4;
        }
    }
    QList<RiepTempi> summary;
    for (CBaseSect *s : std::as_const(modules.at(module).sezioni)) {
        if (!s)
            continue;
        const int index = int(unit.Sezioni().indexOf(s));
        if (index < 0)
            continue;
        CalcRiepilogoTempiSezione(unit, qint16(index), summary, false);
        for (const RiepTempi &r : std::as_const(summary))
            if (r.gruppo >= 1 && r.gruppo <= 7 && r.minuti > 0)
                sums[r.gruppo - 1] += r.minuti;
    }
    if (divisor)
        *divisor = d;
    return sums;
}

// The shares are added to what valori already holds, so a second run counts them again unless the
// values are cleared between. The returned minutes are not divided, and are seven zeros without
// modules.
QList<double> qv::CalcolaTempiPerModulo(COffer &unit)
{
    QList<double> sums(7, 0.0);
    QList<infoPannelliSezione> &modules = unit.m_moduli;
    for (int i = 0; i < modules.size(); ++i) {
        double d = 1;
        sums = ModuleSectionMinutes(unit, i, &d);
        infoPannelliSezione &M = modules[i];
        if (M.valori.size() < 7)
            M.valori.resize(7);
        // A module with 60 minutes in a group and divisor 4 receives 15.
        for (int g = 0; g < 7; ++g)
            M.valori[g] += sums.at(g) / d;
    }
    return sums;
}

// Minutes of one phase for a part code, with condition and multiplier evaluated for the given
// section. Rows that apply add up: 2 minutes without a multiplier and 3 with a multiplier of 4
// give 14. An unknown code gives 0.
double COffer::CalcTempoLamiera(const QString &code, double x, int phase, CBaseSect *section)
{
    const WorkTimes &t = loadedWorkTimes();
    const auto it = t.first.constFind(code);
    if (it == t.first.constEnd())
        return 0.0;
    double total = 0.0;
    for (int i = it.value(); i < t.rows.size() && t.rows.at(i).codice == code; ++i) {
        const tempiLamInfo &r = t.rows.at(i);
        // An exact comparison: a fractional fase never matches here, whereas CalcTempoStruttura
        // truncates it.
        if (r.fase != phase)
            continue;
        if (!r.condizione.isEmpty() && EvaluateFormula(r.condizione, section) == 0.0)
            continue;
        const double m = r.moltiplicatore.isEmpty() ? 1.0 : EvaluateFormula(r.moltiplicatore, section);
        total += m * tableValue(r, x);
    }
    return total;
}

// Sums coeff * x^grado over the terms whose tipoDato is item; vel and the limits take no part.
// Terms of 5 with grado 0 and 0.01 with grado 1 give 5 + 20 = 25 at 2000.
double COffer::CalcTempo(int item, double x) const
{
    double sum = 0.0;
    for (const CMyCurve &c : m_coefficientiPressione) {
        if (c.tipoDato != item)
            continue;
        const double base = x > 0 ? x : double(GetPortataAt(99));
        sum += c.coeff * std::pow(base, c.grado);
    }
    return sum;
}

// Fills the terms CalcTempo reads, so it has to run before it. The old terms go first: after a
// closed database or a failed read the list is empty and CalcTempo gives 0, not another model's
// values.
void COffer::LoadCoefficientiPressione(int model)
{
    m_coefficientiPressione.clear();
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return;
    // The model's terms, read once while the machines database stays the same.
    QList<QSqlRecord> rows;
    if (!qv::masterRows(db,
                        QStringLiteral("SELECT COEFF, GRADO, TIPODATO, VEL, LIMITEMIN, LIMITEMAX FROM COEFFICIENTIPRESSVAR "
                                       "WHERE IDMODELLO = ? ORDER BY TIPODATO, VEL, GRADO"),
                        {model}, rows))
        return;
    for (const QSqlRecord &r : std::as_const(rows)) {
        CMyCurve c;
        c.coeff = r.value(0).toDouble();
        c.grado = r.value(1).toInt();
        c.tipoDato = r.value(2).toInt();
        c.vel = r.value(3).toInt();
        c.limiteMin = r.value(4).toDouble();
        c.limiteMax = r.value(5).toDouble();
        m_coefficientiPressione.append(c);
    }
}
