// The energy class of the unit (reference fan power by class), the Ecodesign
// fan-power checks of Regulation (EU) No 1253/2014 and the sound levels of
// the unit by octave band.

#include "offer/Offer.h"

#include "core/NumberText.h"
#include "offer/SectionRoles.h"
#include "offer/FanNoiseLengths.h"
#include "sections/framework/BaseSect.h"

#include <algorithm>
#include <cmath>

namespace {

// Rates a unit's fan power by energy class, tests it against the Ecodesign limits and works out
// its octave-band sound levels. CalcoloClasseEnergetica gathers the sections' figures into
// m_energyInputs and hands over to FindEnergyClass, which runs EnergyClassSearch over the class
// table. The two Ecodesign tests count the run-around coils with IsBidirectionalUnit before they
// ask EcodesignLimit, then compare that limit with CalcSFPint, whose figures stay in members for
// CheckFanEfficiencyTier. CalcolaRumore stands apart: it fills m_noiseRows from the fans and the
// sections around them.
struct EnergyRow {
    double velocity, efficiency, recoveryDrop, grade;
};
// A+, A, B, C, D.
const EnergyRow kClasses[5] = {
    {1.4, 83, 250, 64}, {1.6, 78, 230, 62}, {1.8, 73, 210, 60}, {2.0, 68, 190, 57}, {2.2, 63, 170, 52}};

double r2(double v) { return RoundToDecimals(v, 2); }

const qv::FanEnergyValues *fanOf(const CBaseSect *s)
{
    return s && s->m_nTipo == 21 ? dynamic_cast<const qv::FanEnergyValues *>(s) : nullptr;
}

bool isReturnFan(const CBaseSect *s)
{
    const auto *d = dynamic_cast<const qv::FanDirection *>(s);
    return d && d->IsReturnFan();
}

bool directionFlag(const CBaseSect *s)
{
    const auto *d = dynamic_cast<const qv::FanDirection *>(s);
    return d && d->GetDirectionFlag();
}

// The sections in order, a composite replaced by its members.
QList<CBaseSect *> flatSections(const QList<CBaseSect *> &sections)
{
    // Expansion goes one level deep: a composite inside a composite is appended as it is. The
    // energy class alone reads this list; the Ecodesign and noise loops go over m_sezioni itself
    // and see a composite as one section.
    QList<CBaseSect *> out;
    for (CBaseSect *s : sections) {
        const auto *multi = dynamic_cast<const qv::CompositeSection *>(s);
        if (multi) {
            for (int i = 0; i < multi->MemberCount(); ++i)
                if (CBaseSect *m = multi->Member(i))
                    out.append(m);
        } else if (s) {
            out.append(s);
        }
    }
    return out;
}

// With the share held to 0.85, the factor (1 - share) in EnergyClassSearch does not fall below
// 0.15, so the efficiency correction keeps some weight.
double capShare(double v) { return std::min(v, 0.85); }

// One side's reference fan power (W) by the iterated fan-efficiency law; false
// when it does not settle within 1000 updates.
bool referencePower(double pressure, double corrections, double flow, double grade, int type, double &power)
{
    // Pressure left after the corrections, in Pa, times the flow in m³/s is the air power in W;
    // dividing it by grade/100 gives the first estimate. With 1000 Pa, 1 m³/s and grade 62 that is
    // 1612.9 W.
    const double head = (pressure - corrections) * flow;
    double p = head / (grade / 100.0);
    // For type 1 the corrections can use up the whole pressure; the power then starts from a token
    // 0.1 Pa, 0.16 W for 1 m³/s at grade 62.
    if (p <= 0 && type == 1)
        p = flow * 0.1 / (grade / 100.0);
    double q = 0;
    int agreements = 0;
    for (int updates = 0;; ++updates) {
        // Two updates have to agree to two decimals before the power counts as settled. The
        // example above goes 1612.9, 1862.9, 1840.4 and closes in on about 1842 W.
        if (r2(q) == r2(p) && agreements > 1) {
            power = p;
            return true;
        }
        if (updates >= 1000)
            return false;
        q = p;
        // The efficiency depends on the power itself, hence the iteration. The two curves meet
        // near 10 kW, where 4.56 ln(10) - 10.5 and 1.1 ln(10) - 2.6 are both close to 0 and the
        // efficiency about equals the grade.
        const bool large = q / 1000.0 > 10.0;
        const double a = large ? 1.1 : 4.56;
        const double b = large ? 2.6 : 10.5;
        p = head / ((a * std::log(q / 1000.0) - b + grade) / 100.0);
        if (type == 1 && p < 0)
            p = flow * 0.1 / (grade / 100.0);
        if (r2(q) == r2(p))
            ++agreements;
    }
}

} // namespace

// ============================================================================
// energy class
// ============================================================================

int COffer::CalcoloClasseEnergetica()
{
    std::fill(std::begin(m_energyInputs), std::end(m_energyInputs), 0.0);
    std::fill(std::begin(m_energyResults), std::end(m_energyResults), 0.0);
    // Slots of the inputs, supply first and return second in each pair: 0-1 internal drop, 2-3
    // recovery drop, 4-5 total pressure, 6-7 absorbed power, 9-10 face velocity, 11-12 flow in
    // m³/s. Slot 8 is the recovery efficiency, 13 the winter temperature, 14 the recirculation
    // share. EnergyClassSearch reads them by number, so a slot moved here has to move there too.
    double in[15] = {};
    // Turns m³/h over a passage in mm into m/s, position 99 being the supply and -1 the return:
    // 7200 m³/h through 1000 x 1000 mm is 2.0 m/s. A passage without area gives 0, which
    // EnergyClassSearch reads as no velocity correction.
    const auto velocity = [this](int position) {
        const double area = double(qint16(GetBaseAt(position))) * double(qint16(GetAltezzaAt(position))) / 1e6;
        return area > 0 ? GetPortataAt(position) / area / 3600.0 : 0.0;
    };
    in[9] = velocity(99);
    in[11] = GetPortataAt(99) / 3600.0;
    if (PosRipresa != -1) {
        in[10] = velocity(-1);
        in[12] = GetPortataAt(-2) / 3600.0;
    }
    const double supplyFlow = GetPortataAt(99);
    // 9999 stands for no recovery met yet; it decides the unit type below and is turned into 0
    // before it reaches a formula.
    double minTemp = 9999;
    double share = 0;
    bool fans = false;
    m_energyHeaterSupply = m_energyHeaterReturn = false;
    // A negative ratio leaves the share found so far, while a ratio of 0 does replace it.
    const auto recirc = [&](CBaseSect *s) {
        const double own = s->GetRecircRatio();
        return own >= 0 ? capShare(own) : share;
    };
    for (CBaseSect *s : flatSections(m_sezioni)) {
        switch (s->m_nTipo) {
        case 21:
            if (const qv::FanEnergyValues *fan = fanOf(s)) {
                fans = true;
                // The supply fan fills the even slot of each pair and the return fan the odd one;
                // with several fans on a side the last one met stands.
                const int side = isReturnFan(s) ? 1 : 0;
                in[0 + side] = fan->InternalDrop();
                in[4 + side] = std::trunc(fan->TotalPressure());
                in[6 + side] = fan->AbsorbedPower();
            }
            break;
        case 22:
        case 23:
            if (const auto *rec = dynamic_cast<const qv::RecoveryEnergyValues *>(s)) {
                in[8] = rec->ThermalEfficiency();
                in[2] = rec->PressureDropKind(0);
                in[3] = rec->PressureDropKind(1);
                minTemp = std::min(minTemp, rec->WinterTemperature());
            }
            share = recirc(s);
            break;
        case 7:
            share = recirc(s);
            break;
        case 8:
            in[8] = 0;
            in[2] = in[3] = s->GetPerditaCarico(0);
            share = recirc(s);
            break;
        case 5:
            if (GetBranchValue(5, s->m_nPosizione) != 0)
                m_energyHeaterReturn = true;
            else
                m_energyHeaterSupply = true;
            break;
        default:
            break;
        }
    }
    Q_UNUSED(supplyFlow);
    in[13] = minTemp < 9999 ? minTemp : 0.0;
    in[14] = share;
    for (int i = 0; i < 15; ++i)
        m_energyInputs[i] = r2(in[i]);
    m_energyMinTemp = minTemp;
    m_energyRecirc = share;
    // A recovery at 9 °C or below makes type 1, a warmer one type 2, none at all type 3: -5 gives
    // 1, 12 gives 2. A non-zero TIPOEURO overrides this.
    m_energyUnitType = minTemp <= 9 ? 1 : (minTemp < 9999 ? 2 : 3);
    if (TIPOEURO != 0)
        m_energyUnitType = TIPOEURO;
    if (!fans) {
        m_energyRefPower = 0;
        m_energyClass = 6;
        m_energyResults[0] = 0;
        m_energyResults[1] = m_energyUnitType;
        m_energyResults[2] = 6;
        return 6;
    }
    return FindEnergyClass();
}

// Searches on what CalcoloClasseEnergetica left in the members, so that has to run first. The
// marker 9999 becomes 0 here, since the polynomial in t would turn it into a huge correction.
int COffer::FindEnergyClass()
{
    double refPower = 0;
    const int found = EnergyClassSearch(m_energyInputs, m_energyUnitType, m_energyMinTemp < 9999 ? m_energyMinTemp : 0.0,
                                        m_energyRecirc, m_energyHeaterSupply, m_energyHeaterReturn, PosRipresa != -1,
                                        m_energyResults, refPower);
    m_energyRefPower = refPower;
    m_energyClass = found;
    return found;
}

// Tries the classes from A+ down to D and stops at the first whose reference power covers the
// absorbed power. If none does, the result stays 5, shown as E. A class whose reference power does
// not settle is passed over, so a lower one can still be found.
int COffer::EnergyClassSearch(const double in[15], int type, double t, double share, bool heaterSupply,
                              bool heaterReturn, bool returnBranch, double results[13], double &refPower)
{
    // Pa per point of missing efficiency, larger in colder winters: at -5 °C it is 8.1 + 3.95 -
    // 0.0875 = 11.96.
    const double f = 8.1 - 0.79 * t - 0.0035 * t * t;
    const bool hasReturn = in[10] > 0;
    int found = 5;
    refPower = 0;
    for (int c = 0; c < 5; ++c) {
        const EnergyRow &row = kClasses[c];
        const double recS = type == 1 ? in[2] : 0.0;
        const double recR = type == 1 ? in[3] : 0.0;
        // Scales the drop, for type 1 without the recovery's part, by how far the air runs above
        // the class velocity. At 2.0 m/s against class B's 1.8, 1 - 0.9^1.4 = 0.137, so 300 Pa
        // give 41 Pa. A slower unit gets a negative correction, which raises its reference power.
        const double dvS = in[9] > 0 ? (1.0 - std::pow(row.velocity / in[9], 1.4)) * (in[0] - recS) : 0.0;
        const double dvR = hasReturn ? (1.0 - std::pow(row.velocity / in[10], 1.4)) * (in[1] - recR) : 0.0;
        double dhS = 0, dhR = 0, peS = 0, peR = 0;
        if (type == 1) {
            dhS = recS - row.recoveryDrop;
            dhR = returnBranch ? recR - row.recoveryDrop : 0.0;
            // A unit at 70 % against class B's 73 at -5 °C, with no heater and no recirculation,
            // loses 3 x 11.96 = 35.9 Pa. A heater on that side adds 5 points, and recirculated air
            // scales the sum down.
            peS = (row.efficiency - in[8] + (heaterSupply ? 5.0 : 0.0)) * f * (1.0 - share);
            peR = (row.efficiency - in[8] + (heaterReturn ? 5.0 : 0.0)) * f * (1.0 - share);
        }
        double pS = 0, pR = 0;
        if (!referencePower(in[4], dhS + dvS + peS, in[11], row.grade, type, pS))
            continue;
        if (hasReturn && !referencePower(in[5], dhR + dvR + peR, in[12], row.grade, type, pR))
            continue;
        pS /= 1000.0;
        pR /= 1000.0;
        const double ratio = r2((in[6] + in[7]) / (pS + pR));
        refPower = pS + pR;
        const double values[13] = {refPower, double(type), double(c), type == 3 ? 0.0 : f, dvS, dvR, dhR,
                                   dhS, peS, peR, pS, pR, ratio};
        for (int i = 0; i < 13; ++i)
            results[i] = r2(values[i]);
        if (ratio <= 1.0) {
            found = c;
            break;
        }
    }
    results[0] = r2(refPower);
    results[1] = type;
    results[2] = found;
    return found;
}

QString COffer::EnergyClassLabel(int energyClass)
{
    if (energyClass == 0)
        return QStringLiteral("A+");
    if (energyClass >= 1 && energyClass <= 5)
        return QString(QChar('A' + energyClass - 1));
    return QStringLiteral("N.A.");
}

// ============================================================================
// Ecodesign
// ============================================================================

int COffer::ResetEcodesignFlag()
{
    if (ECODESIGN != 0) {
        m_runAroundCoilCount = 0;
        return 2;
    }
    return 0;
}

// Each bound belongs to the higher category: 499 is category 1 and 500 is category 2.
int COffer::GetSfpCategory(double x)
{
    if (x < 500)
        return 1;
    if (x < 750)
        return 2;
    if (x < 1250)
        return 3;
    if (x < 2000)
        return 4;
    if (x < 3000)
        return 5;
    if (x < 4500)
        return 6;
    return 7;
}

// Two-way means a type 22 or 23 section, or exactly two run-around coils. The count is a side
// result that EcodesignLimit needs; a type 22 or 23 section ends the loop, so coils after it are
// not counted.
int COffer::IsBidirectionalUnit()
{
    m_runAroundCoilCount = 0;
    for (CBaseSect *s : std::as_const(m_sezioni)) {
        if (s->m_nTipo == 22 || s->m_nTipo == 23)
            return 1;
        if (s->IsRecoveryCoil())
            ++m_runAroundCoilCount;
    }
    return m_runAroundCoilCount == 2 ? 1 : 0;
}

// Highest internal specific fan power allowed, for the 2016 tier or, with another tier value, the
// 2018 one; efficiency is in percent and q in m³/s. For 2018 with both filters, 80 % and 1 m³/s:
// (0.80 - 0.73) x 3000 + 1100 - 150 = 1160.
double COffer::EcodesignLimit(int tier, bool bidirectional, int runAroundCoils, double efficiency, double q,
                              bool supplyFilter, bool exhaustFilter, bool hasReturn)
{
    const bool first = tier == 2016;
    if (!bidirectional)
        return first ? 250.0 : 230.0;
    // A missing filter lowers the limit, as CalcSFPint then has no filter drop to count on that
    // side.
    double f = supplyFilter ? 0.0 : (first ? 200.0 : 190.0);
    if (hasReturn && !exhaustFilter)
        f += first ? 160.0 : 150.0;
    const double e = efficiency / 100.0;
    if (runAroundCoils == 2) {
        const double base = (e - (first ? 0.63 : 0.68)) * 3000.0;
        return q < 2 ? base + (first ? 1700.0 : 1600.0) - 300.0 * q / 2.0 - f : base + (first ? 1400.0 : 1300.0) - f;
    }
    const double base = (e - (first ? 0.67 : 0.73)) * 3000.0;
    // The two flow formulas join at 2 m³/s: 1100 - 300 x 2 / 2 is the 800 used from there on.
    return q < 2 ? base + (first ? 1200.0 : 1100.0) - 300.0 * q / 2.0 - f : base + (first ? 900.0 : 800.0) - f;
}

namespace {

// The efficiency of the first recovery of the unit and whether it is a run-around coil.
bool firstRecovery(const QList<CBaseSect *> &sections, double &efficiency, bool &coil)
{
    for (CBaseSect *s : sections) {
        if (s->m_nTipo == 22 || s->m_nTipo == 23) {
            const auto *rec = dynamic_cast<const qv::RecoveryEnergyValues *>(s);
            efficiency = rec ? rec->ThermalEfficiency() : 0.0;
            coil = false;
            return true;
        }
        if (s->IsRecoveryCoil()) {
            const auto *rec = dynamic_cast<const qv::RecoveryEnergyValues *>(s);
            efficiency = rec ? rec->ThermalEfficiency() : 0.0;
            coil = true;
            return true;
        }
    }
    return false;
}

} // namespace

bool COffer::CalcSFPintLimit2016()
{
    m_recoveryEfficiency = 0;
    // This call also refreshes m_runAroundCoilCount, which EcodesignLimit is given below, so it
    // has to stay ahead of it.
    const int b = IsBidirectionalUnit();
    bool coil = false;
    firstRecovery(m_sezioni, m_recoveryEfficiency, coil);
    if (b && (m_recoveryEfficiency <= 0 || m_recoveryEfficiency < (coil ? 63.0 : 67.0))) {
        m_sfpInt = 0;
        m_sfpIntLimit2016 = 0;
        return false;
    }
    const double q = (GetPortataAt(99) + GetPortataAt(-1)) / 2.0 / 3600.0;
    const double limit = EcodesignLimit(2016, b != 0, m_runAroundCoilCount, m_recoveryEfficiency, q,
                                        GetSupplyFilterDrop() != 0, GetExhaustFilterDrop() != 0, PosRipresa != -1);
    m_sfpIntLimit2016 = limit;
    const double s = CalcSFPint();
    m_sfpInt = s;
    // A value of -1 from CalcSFPint marks a supply-only unit without a filter and passes; 0 means
    // no figure came out and fails.
    return limit > s && (s > 0 || s == -1);
}

// Same path as the 2016 test with the stricter efficiencies of 68 % and 73 %. Its early failure
// leaves m_sfpInt as it was.
bool COffer::CalcSFPintLimit2018()
{
    m_recoveryEfficiency = 0;
    const int b = IsBidirectionalUnit();
    bool coil = false;
    firstRecovery(m_sezioni, m_recoveryEfficiency, coil);
    if (b && (m_recoveryEfficiency <= 0 || m_recoveryEfficiency < (coil ? 68.0 : 73.0))) {
        m_sfpIntLimit2018 = 0;
        return false;
    }
    const double q = (GetPortataAt(99) + GetPortataAt(-1)) / 2.0 / 3600.0;
    const double limit = EcodesignLimit(2018, b != 0, m_runAroundCoilCount, m_recoveryEfficiency, q,
                                        GetSupplyFilterDrop() != 0, GetExhaustFilterDrop() != 0, PosRipresa != -1);
    m_sfpIntLimit2018 = limit;
    const double s = CalcSFPint();
    m_sfpInt = s;
    return limit > s && (s > 0 || s == -1);
}

double COffer::CalcSFPint()
{
    m_sfpIntSupply = m_sfpIntReturn = m_dpRecoveryReturn = m_dpRecoverySupply = 0;
    m_dpIntSupply = m_fanEffSupply = m_fanPowerSupply = m_fanPressSupply = 0;
    m_dpIntReturn = m_fanEffReturn = m_fanPowerReturn = m_fanPressReturn = 0;
    m_sfpInt = 0;
    const bool bidirectional = IsBidirectionalUnit() != 0;
    for (CBaseSect *s : std::as_const(m_sezioni)) {
        if (!s->IsCalcolata())
            continue;
        if (s->m_nTipo == 22 || s->m_nTipo == 23) {
            if (const auto *rec = dynamic_cast<const qv::RecoveryEnergyValues *>(s)) {
                m_dpRecoverySupply = rec->PressureDropKind(2);
                m_dpRecoveryReturn = rec->PressureDropKind(3);
            }
            break;
        }
        // Each coil of the pair may know one side only: a value of 0 or less leaves what the other
        // coil set.
        if (bidirectional && s->IsRecoveryCoil()) {
            const double a = s->GetRecoveryPower(0), b = s->GetRecoveryPower(1);
            if (a > 0)
                m_dpRecoverySupply = a;
            if (b > 0)
                m_dpRecoveryReturn = b;
        }
    }
    const double supplyFlow = GetPortataAt(99) / 3600.0;
    const double returnFlow = GetPortataAt(-1) / 3600.0;
    bool filtered = false;
    double seriesPower = 0, seriesPressure = 0;
    bool seriesReturn = false;
    CBaseSect *start = PosRipresa >= 0 && PosRipresa < m_sezioni.size() ? m_sezioni.at(PosRipresa) : nullptr;
    for (CBaseSect *s : std::as_const(m_sezioni)) {
        const qv::FanEnergyValues *fan = fanOf(s);
        if (fan && s->IsCalcolata()) {
            const double p = fan->InputPower();
            if (!isReturnFan(s)) {
                // Internal drop over fan efficiency gives W per m³/s. 2 m³/s at 800 Pa for 2.5 kW
                // is an efficiency of 0.64, and an internal drop of 200 Pa then gives 312.5.
                m_dpIntSupply = m_dpRecoverySupply + GetSupplyFilterDrop();
                if (p > 0)
                    m_fanEffSupply = supplyFlow * fan->TotalPressure() / (p * 1000.0);
                m_fanPowerSupply = p;
                m_fanPressSupply = fan->DeclaredPressure();
                // Both fans move the same air in turn, so their pressures and powers are added
                // before the efficiency is taken. This needs the return fan to come before the
                // supply fan in the list.
                if (seriesReturn && p + seriesPower > 0) {
                    m_fanEffSupply = (seriesPressure + fan->TotalPressure()) * supplyFlow / ((p + seriesPower) * 1000.0);
                    m_fanPowerSupply = p + seriesPower;
                    m_fanPressSupply += seriesPressure;
                }
                if (m_fanEffSupply > 0)
                    m_sfpIntSupply = m_dpIntSupply / m_fanEffSupply;
            } else {
                m_dpIntReturn = m_dpRecoveryReturn + GetExhaustFilterDrop();
                seriesReturn = start && start->m_nTipo == 8 && start->GetRecircRatio() == 0;
                if (p > 0)
                    m_fanEffReturn = returnFlow * fan->TotalPressure() / (p * 1000.0);
                m_fanPowerReturn = p;
                if (m_fanEffReturn > 0)
                    m_sfpIntReturn = m_dpIntReturn / m_fanEffReturn;
                m_fanPressReturn = fan->DeclaredPressure();
                seriesPower = p;
                seriesPressure = fan->DeclaredPressure();
            }
        } else if ((IsFilterSection(s) || s->m_nTipo == 13) && GetSupplyFilterDrop() > 0) {
            filtered = true;
        }
    }
    if (m_fanPowerSupply > 0 && !filtered && !(m_fanPowerReturn > 0)) {
        m_sfpInt = -1;
        return -1;
    }
    m_sfpInt = SERIEMAC == 8 ? m_sfpIntFanPage : m_sfpIntReturn + m_sfpIntSupply;
    return m_sfpInt;
}

// Kinds 10 and 11 are kinds 1 and 2 with the pressure correction forced. Kinds 0 and 1 add up the
// fans' second power, the others the absorbed power. Kind 1 returns the corrected sum over the
// supply flow, kinds 0, 2, 3 and 4 the plain sum, and kind 4 divides by the larger of the two
// flows.
double COffer::CalcSFP(qint16 kind, qint16 fanNumber)
{
    bool forced = false;
    if (kind == 10) {
        kind = 1;
        forced = true;
    } else if (kind == 11) {
        kind = 2;
        forced = true;
    }
    double sum = 0, corrected = 0;
    int taken = 0;
    for (CBaseSect *s : std::as_const(m_sezioni)) {
        const qv::FanEnergyValues *fan = fanOf(s);
        if (!fan)
            continue;
        const bool numbered = fanNumber >= 0 && (kind == 0 || kind == 3);
        if (!s->IsCalcolata() || taken >= 2) {
            if (numbered && fan->FanNumber() != fanNumber)
                continue;
            sum = 0;
            break;
        }
        ++taken;
        const double c1 = fan->PressureComponent(0);
        const double e = kind >= 2 ? c1 : fan->PressureComponent(1);
        const double base = fan->TotalPressure() - c1 + e;
        double x = 1, c = 1;
        if (forced || fan->SecondPower() == 0 || fan->SecondPower() == fan->AbsorbedPower()) {
            // Share of the pressure left without the component e: 1000 Pa with 100 of it give x =
            // 0.9 and c = 1.033, so 2 kW count as 1.86.
            x = base != 0 ? (base - e) / base : 1.0;
            c = 1.9518 * std::exp(-0.707 * x);
        }
        const double p = r2(kind > 1 ? fan->AbsorbedPower() : fan->SecondPower());
        if (numbered && fan->FanNumber() == fanNumber)
            return fan->FanFlow() > 0 ? p / (fan->FanFlow() / 3600.0) : 0.0;
        if (p <= 0)
            return 0;
        sum += p;
        corrected += p * x * c;
    }
    const double supply = GetPortataAt(99) / 3600.0;
    double flow = supply;
    if (kind == 4)
        flow = std::max(supply, GetPortataAt(-1) / 3600.0);
    if (flow <= 0)
        return 0;
    if (kind == 0 || kind == 2 || kind == 3 || kind == 4)
        return sum / flow;
    return supply > 0 ? corrected / supply : 0.0;
}

double COffer::CalcSFPByMaxFlow(bool flag)
{
    double second = 0, absorbed = 0;
    for (CBaseSect *s : std::as_const(m_sezioni)) {
        if (const qv::FanEnergyValues *fan = fanOf(s)) {
            second += fan->SecondPower();
            absorbed += fan->AbsorbedPower();
        }
    }
    const double flow = std::max(GetPortataAt(99), GetPortataAt(-1)) / 3600.0;
    return flow > 0 ? (flag ? second : absorbed) / flow : 0.0;
}

// Needs m_fanEffSupply from an earlier CalcSFPint. Both targets rise with the input power up to 30
// kW and join the constants there: 6.2 ln(30) + 35 = 56.1. A 5 kW fan needs 45.0 % for result 1
// and 52.0 % for result 2.
int COffer::CheckFanEfficiencyTier(CBaseSect *section)
{
    const qv::FanEnergyValues *fan = fanOf(section);
    const double p = fan ? fan->InputPower() : 0.0;
    const bool small = p <= 30;
    m_fanEffTarget2016 = small ? 6.2 * std::log(p) + 35.0 : 56.1;
    m_fanEffTarget2018 = small ? 6.2 * std::log(p) + 42.0 : 63.1;
    m_fanEffActual = m_fanEffSupply * 100.0;
    if (m_fanEffActual >= m_fanEffTarget2018)
        return 2;
    return m_fanEffActual >= m_fanEffTarget2016 ? 1 : 0;
}

namespace {

// The drop of a temporary filter section of the unit's size; 0 without one,
// 1 when the computed drop is 0.
double referenceFilterDrop(COffer &unit, int type, int position)
{
    // The section stays out of the unit's list, so it is deleted here. Owner, position and length
    // are set before CheckDimensioni, and the drop is read last.
    CBaseSect *filter = unit.CreateSezione(type, -1, true);
    if (!filter)
        return 0;
    filter->m_pOffer = &unit;
    filter->SetValAccessorio(271, 0);
    filter->SetPosizione(position);
    if (!unit.m_bNuovaUnita)
        filter->CalcLunghezza(unit.IDMacchina);
    filter->CheckDimensioni(0);
    const double drop = filter->GetPerditaCarico(0);
    delete filter;
    if (drop < 0)
        return 0;
    // The callers read 0 as no filter, so a filter with a drop of 0 must answer something else.
    return drop == 0 ? 1.0 : drop;
}

} // namespace

// Drop of a reference filter of type 11, not of the unit's own one: the loop just finds out
// whether the supply side has a filter, a type 13 section or one of two accessories that count as
// a filter.
double COffer::GetSupplyFilterDrop()
{
    for (CBaseSect *s : std::as_const(m_sezioni)) {
        if (GetBranchValue(5, s->m_nPosizione) != 0)
            continue;
        if (IsFilterSection(s) || s->m_nTipo == 13 || s->GetValAccessorio(204) == 552 || s->GetValAccessorio(197) == 525)
            return referenceFilterDrop(*this, 11, 99);
    }
    return 0;
}

double COffer::GetExhaustFilterDrop()
{
    for (CBaseSect *s : std::as_const(m_sezioni)) {
        if (GetBranchValue(5, s->m_nPosizione) == 0)
            continue;
        const int acc = s->GetValAccessorio(1);
        if (s->m_nTipo == 13
            || (IsFilterSection(s) && s->m_nTipo != 10 && (acc == 1 || acc == 3 || acc == 437 || acc == 577)))
            return referenceFilterDrop(*this, 10, 1);
    }
    return 0;
}

// ============================================================================
// noise
// ============================================================================

void COffer::CalcolaRumore()
{
    for (auto &row : m_noiseRows)
        std::fill(std::begin(row), std::end(row), 0.0);
    struct FanNoise {
        CBaseSect *fan = nullptr;
        bool direction = false;
        double lenUp = 0, lenDown = 0;
        double up[8] = {}, down[8] = {};
    };
    QList<FanNoise> fans;
    int lastSupply = -1, lastReturn = -1;
    for (CBaseSect *s : std::as_const(m_sezioni)) {
        if (s->m_nTipo != 21)
            continue;
        FanNoise n;
        n.fan = s;
        n.direction = directionFlag(s);
        const bool ret = isReturnFan(s);
        if (ret && Verticale)
            n.direction = !n.direction;
        fans.append(n);
        (ret ? lastReturn : lastSupply) = int(fans.size()) - 1;
    }
    CBaseSect *start = PosRipresa >= 0 && PosRipresa < m_sezioni.size() ? m_sezioni.at(PosRipresa) : nullptr;
    const auto propagate = [](FanNoise &f, CBaseSect *s, int j) {
        // m_nPosizione is read as counting from 1 and j counts from 0, so the fan sits at p - 1.
        // With the flag off, a fan at position 3 has sections 0 and 1 on its up side and those
        // from 3 on its down side; with the flag on they swap.
        const int p = f.fan->m_nPosizione;
        if ((j < p - 1 && !f.direction) || (j > p - 1 && f.direction)) {
            f.lenUp += s->GetLunghezza();
            s->ApplyNoiseBands(f.up);
        } else {
            f.lenDown += s->GetLunghezza();
            if (f.lenDown > 50)
                s->ApplyNoiseBands(f.down);
        }
    };
    for (int j = 0; j < m_sezioni.size(); ++j) {
        CBaseSect *s = m_sezioni.at(j);
        if (s->m_nTipo == 21)
            continue;
        for (int which : {lastSupply, lastReturn}) {
            if (which < 0)
                continue;
            FanNoise &f = fans[which];
            const bool sameSide = (GetBranchValue(5, s->m_nPosizione) != 0) == isReturnFan(f.fan);
            // The joining section counts for the fans of both sides. Lengths and damping go to the
            // last fan of each side.
            if (sameSide || s == start) {
                s->SetNoiseBands(s->m_nTipo, false);
                propagate(f, s, j);
            }
        }
    }
    double loudest = 0;
    for (FanNoise &f : fans) {
        // Rows 0 and 1 are the supply fan's up and down side, 2 and 3 the return fan's.
        const int base = isReturnFan(f.fan) ? 2 : 0;
        double own[8] = {};
        if (auto *values = dynamic_cast<qv::FanNoiseLengths *>(f.fan))
            values->SetNoiseLengths(f.lenUp, f.lenDown);
        f.fan->SetNoiseBands(0, false);
        f.fan->ApplyNoiseBands(own);   // own = -bands
        for (int k = 0; k < 8; ++k)
            m_noiseRows[base][k] = f.up[k] + own[k];
        std::fill(std::begin(own), std::end(own), 0.0);
        f.fan->SetNoiseBands(1, false);
        f.fan->ApplyNoiseBands(own);
        for (int k = 0; k < 8; ++k)
            m_noiseRows[base + 1][k] = f.down[k] + own[k];
        if (const qv::FanEnergyValues *values = fanOf(f.fan)) {
            const double largest = std::max(std::max(values->SoundValue(0), values->SoundValue(3)),
                                            std::max(values->SoundValue(1), values->SoundValue(2)));
            if (loudest < largest) {
                values->SoundSpectrum(m_noiseRows[4]);
                m_noiseRows[4][0] = 0;
                loudest = values->SoundValue(3);
            }
        }
    }
    static const double kAWeight[8] = {26.2, 16.1, 8.6, 3.2, 0, -1.2, -1.1, 1.1};
    for (auto &row : m_noiseRows) {
        double sum = 0;
        for (int k = 0; k < 8; ++k)
            sum += std::pow(10.0, (row[k] - kAWeight[k]) / 10.0);
        const double total = 10.0 * std::log10(sum);
        // A row of zeros still adds up to about 7 dB, as the weights alone are summed over eight
        // bands; the bound of 10 turns that into 0.
        row[8] = total <= 10 ? 0.0 : total;
    }
}
