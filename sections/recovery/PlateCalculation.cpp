// The plate exchanger's calculation: the input checks, the engine record,
// the engine's answer through the Tessarin bridge read into a result, the
// catalogue units' fan corrections, the application of a chosen result, the
// summer check and the pressure difference between the two air streams.

#include "sections/recovery/RecupStaticoSect.h"

#include "calc/Gas.h"
#include "core/AppHelpers.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/Settings.h"
#include "sections/fans/VentMandata.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/recovery/TessarinBridge.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <memory>

namespace {

// Must stay above the highest slot ReadEngineResult reads, 126. RunEngine allocates and clears
// this many.
constexpr int kResultSlots = 150;

double round2(double v) { return RoundToDecimals(v, 2); }

// A slot read as a number: a double, a text that reads as one, else 0.
double slotNumber(const TessVariant &v)
{
    if (v.vt == TESS_VT_R8)
        return std::isfinite(v.dblVal) ? v.dblVal : 0.0;
    if (v.vt == TESS_VT_BSTR && v.bstrVal) {
        bool ok = false;
        const double d = QString::fromUtf16(v.bstrVal).trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? d : 0.0;
    }
    return 0.0;
}

QString slotText(const TessVariant &v)
{
    if (v.vt == TESS_VT_BSTR && v.bstrVal)
        return QString::fromUtf16(v.bstrVal);
    return QString();
}

// The air pressure of the unit's site, Pa (standard atmosphere).
double sitePressure(const COffer *u)
{
    // Without a unit the altitude is 0 and the result is 101325 Pa. At 1000 m it is about 89870
    // Pa.
    const double h = u ? u->ALTITUDINE : 0.0;
    return 101325.0 * std::pow(1.0 - 2.25577e-5 * h, 5.25588);
}

} // namespace

bool CRecupStaticoSect::EcodesignRated() const { return m_pOffer && m_pOffer->ECODESIGN != 0; }

// The text of the USOINTERNO option is itself the name of the setting that holds the level. An
// empty name counts as level 0, and then VISUALIZZAPREZZI alone decides.
bool CRecupStaticoSect::PricesShown()
{
    const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
    const int level = key.isEmpty() ? 0 : qv::Settings::instance().value(QStringLiteral("Options"), key, 0).toInt();
    return level >= 10 || GetOptionValue(QStringLiteral("VISUALIZZAPREZZI")) == 1;
}

// With a price of 100, a multiplier of 1 and an exchange rate of 2, this gives 100 * 3.2 / 2 =
// 160. The rate is applied only when it is above 0, which also avoids a division by zero. Hidden
// prices come out as 0.
double CRecupStaticoSect::ShownPrice(const SRecuResult &r) const
{
    qv::UnitAccess *unit = Unit();
    double price = r.price * (unit ? unit->GetMoltiplicatore(0) : 1.0);
    if (!PricesShown())
        price = 0;
    price *= 3.2;
    if (GetOptionValue(QStringLiteral("VALUTAPREZZI")) != 11 && m_pOffer && m_pOffer->cambio > 0)
        price /= m_pOffer->cambio;
    return RoundToDecimals(price, 0);
}

// Returns 0 when the calculation may go on, a text id when there is a refusal to show, and -1 to
// stop without a text. The first check that fails decides, so their order determines which message
// the user sees.
int CRecupStaticoSect::CheckInputs()
{
    if (PORTESPULSA == 0 || PORTESTERNA == 0)
        return -1;
    if (TEMPESPULSA == TEMPESTERNA)
        return 30070;
    if (!(DPMAX > 0))
        return 30080;
    if (DPMAX > MakerPressureDropLimit(MARCA))
        return 30150;
    if (URELESTERNA < 0 || URELESTERNA > 100)
        return 30090;
    if (!(MINREND > 0))
        return 30100;
    if (LARGHBYPASS < 0)
        return 30110;
    // The temperature range of the section kind (its [SEZIONI] row).
    double tmin = -1e9, tmax = 1e9;
    QSqlDatabase db = qv::sectMachinesDb();
    // With no open database or no matching row the range stays at plus or minus 1e9, which in
    // practice lets any temperature pass.
    if (db.isOpen()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT TMIN, TMAX FROM SEZIONI WHERE IDSEZIONE = ?")));
        q.addBindValue(22);
        if (q.exec() && q.next()) {
            tmin = q.value(0).toDouble();
            tmax = q.value(1).toDouble();
        }
    }
    const COffer *u = m_pOffer;
    // Checks the section's two winter temperatures and the unit's two summer ones. Without a unit,
    // 20 stands in for the summer pair.
    for (double t : {TEMPESTERNA, TEMPESPULSA, u ? u->TEMPESTESTERNA : 20.0, u ? u->TEMPESTRICIR : 20.0}) {
        if (t < tmin || t > tmax) {
            SetModified(true);
            return -1;
        }
    }
    return 0;
}

// The stored text names a limit of 450, which is replaced by 400 for maker 4. This relies on the
// figure appearing in the text exactly as "450".
QString CRecupStaticoSect::RefusalText(int textId, int maker)
{
    QString text = InterfaceLanguage().GetText(textId);
    if (textId == 30150 && maker == 4)
        text.replace(QLatin1String("450"), QLatin1String("400"));
    return text;
}

// Has to run before FillEngineInput, which reads dims[2], dims[3] and the air conditions set here.
// It returns false when no model can be loaded or dims has fewer than four entries.
bool CRecupStaticoSect::PrepareCalculation()
{
    if (models.isEmpty())
        LoadStandardRecuperators(0);
    if (models.isEmpty() || dims.size() < 4)
        return false;
    dims[2] = models.at(0).lunghezza;
    dims[3] = models.at(0).altezza;
    COffer *u = m_pOffer;
    // A catalogue unit's plate works on the unit's design air (the wizard's
    // treatments tab), and so does a Korvin's, whose plate is calculated from
    // its template before the size's catalogue row is read.
    if (u && (u->m_bCatalogo || u->SERIEMAC == 10)) {
        const CatalogueExchangerData c = catalogueData();
        // A fan ahead of the exchanger warms the outside air, so the plate gets that warmer air.
        // The flow must be above 0 because it is the divisor below. If both flags are set, the
        // second fan's power is used.
        if ((c.fanBefore1 || c.fanBefore2) && PORTESTERNA > 0) {
            const double power = c.fanBefore2 ? c.fanPower2 : c.fanPower1;
            // Converts kW to kcal/h (860) and divides by the air's heat capacity flow (1.2 kg/m³,
            // 0.24 kcal/kg K). For 2 kW and 5000 m³/h, 1720 / 1440 gives 1.19 K, so outside air at
            // -5 enters at -3.81.
            const double dt = round2(power * 860 / (PORTESTERNA * 1.2 * 0.24));
            TEMPESTERNA = dt + u->TEMPINVESTERNA;
            const CGas air;
            // The fan adds heat but no water: the humidity ratio is taken at the outside
            // temperature and kept, so the relative humidity drops as the air warms.
            const double x = air.GetHumidityRatio(u->TEMPINVESTERNA, u->UMINVESTERNA, 1.013, false);
            URELESTERNA = round2(air.GetRelHumidity(TEMPESTERNA, x, 1.013));
        } else {
            TEMPESTERNA = u->TEMPINVESTERNA;
            URELESTERNA = u->UMINVESTERNA;
        }
        // The extract side is the unit's winter recirculated (room) air.
        TEMPESPULSA = u->TEMPINVRICIR;
        URELESPULSA = u->UMINVRICIR;
    }
    return true;
}

// The caller's array must hold kTessInputCount values. Slots not assigned below are sent as 0.
void CRecupStaticoSect::FillEngineInput(double *x) const
{
    for (int i = 0; i < kTessInputCount; ++i)
        x[i] = 0.0;
    const COffer *u = m_pOffer;
    // Slots 0 to 5 hold the winter flow, temperature and humidity of the two streams; 6 to 9 hold
    // the summer temperatures and humidities, which come from the unit and are 0 without one.
    x[0] = PORTESTERNA;
    x[1] = TEMPESTERNA;
    x[2] = URELESTERNA;
    x[3] = PORTESPULSA;
    x[4] = TEMPESPULSA;
    x[5] = URELESPULSA;
    x[6] = u ? u->TEMPESTESTERNA : 0.0;
    x[7] = u ? u->UMESTESTERNA : 0.0;
    x[8] = u ? u->TEMPESTRICIR : 0.0;
    x[9] = u ? u->UMESTRICIR : 0.0;
    x[10] = 1.0;
    // value() gives 0 instead of failing when dims is too short.
    x[15] = dims.value(2);
    // "Con by-pass" asks the engine for the exchanger's bypass: its width the
    // page's (0: the engine sizes it), with or without its dampers.
    const bool bypass = const_cast<CRecupStaticoSect *>(this)->GetValAccessorio(89) == 237;
    x[16] = bypass ? 1.0 : 0.0;
    x[17] = 1.0;
    x[18] = bypass && BYPASSDAMPERS != 0 ? 1.0 : 0.0;
    x[19] = bypass ? std::max(0, LARGHBYPASS) : 0.0;
    x[20] = dims.value(3);
    // The site pressure is sent as a ratio with one decimal: 101325 Pa gives 1.2, and about 89870
    // Pa at 1000 m gives 1.1.
    x[22] = RoundToDecimals(sitePressure(u) / 84134.05, 1);
    x[41] = 2.0;
}

// Clears the record first, so that nothing remains from an earlier answer. An empty or unreadable
// numeric slot gives 0. The int casts cut off decimals: a drop of 149.9 is stored as 149.
void CRecupStaticoSect::ReadEngineResult(const TessVariant *v, SRecuResult &r)
{
    r = SRecuResult();
    r.model = slotText(v[88]);
    r.quantity = 1;
    r.valid = 1;
    r.supplyOutTemp = slotNumber(v[17]);
    r.exhaustOutTemp = slotNumber(v[18]);
    r.supplyOutRH = slotNumber(v[19]);
    r.exhaustOutRH = slotNumber(v[22]);
    r.supplyPressureDrop = int(slotNumber(v[25]));
    r.exhaustPressureDrop = int(slotNumber(v[26]));
    r.supplyVelocity = slotNumber(v[27]);
    r.exhaustVelocity = slotNumber(v[28]);
    r.ecodesignEfficiency = slotNumber(v[29]);
    r.dryEfficiency[0] = r.dryEfficiency[1] = r.dryEfficiency[3] = r.ecodesignEfficiency;
    r.efficiency[0] = r.efficiency[1] = slotNumber(v[31]);
    r.power = slotNumber(v[37]);
    r.condensate = slotNumber(v[39]);
    // The summer values follow the winter layout 43 slots further on: supply outlet temperature 17
    // and 60, power 37 and 80.
    SRecuCase &s = r.summer;
    s.supplyOutTemp = slotNumber(v[60]);
    s.exhaustOutTemp = slotNumber(v[61]);
    s.supplyOutRH = slotNumber(v[62]);
    s.exhaustOutRH = slotNumber(v[65]);
    s.supplyPressureDrop = int(slotNumber(v[68]));
    s.exhaustPressureDrop = int(slotNumber(v[69]));
    s.supplyVelocity = slotNumber(v[70]);
    s.exhaustVelocity = slotNumber(v[71]);
    s.dryEfficiency[1] = s.dryEfficiency[3] = slotNumber(v[72]);
    s.efficiency[0] = s.efficiency[1] = s.efficiency[2] = slotNumber(v[74]);
    s.power = slotNumber(v[80]);
    // Both lengths start as the pack's. With a pack of 800 and a bypass of 200, length becomes
    // 1000 below and plateLength stays 800.
    r.length = r.plateLength = int(slotNumber(v[90]));
    // The pack side and the bypass position come with the engine's answer.
    r.bypassPosition = slotNumber(v[92]);
    r.bypassWidth = int(slotNumber(v[93]));
    // The exchanger with its bypass is the pack and the bypass channel beside
    // it: its length counts both, the plates' length is the pack's.
    if (r.bypassWidth > 0)
        r.length += r.bypassWidth;
    r.bypassFlow = slotNumber(v[125]);
    r.bypassTemp = slotNumber(v[126]);
    r.height = int(slotNumber(v[94]));
    r.price = slotNumber(v[102]);
    r.weight = int(slotNumber(v[103]));
    // The slot holds ten times the value: 735 becomes 73.5.
    r.energyEfficiency = slotNumber(v[114]) / 10;
    // MakeSummerCheck takes entries 2 and 3 as the summer record's first two.
    r.nominalPressureDrops[0] = slotNumber(v[119]);
    r.nominalPressureDrops[1] = slotNumber(v[120]);
    r.nominalPressureDrops[2] = slotNumber(v[121]);
    r.nominalPressureDrops[3] = slotNumber(v[122]);
}

// Runs the steps in a fixed order: bridge, startup, calculation, result. The first failure ends
// the run with its own status, and out is filled only after the engine has delivered a result.
CRecupStaticoSect::EngineStatus CRecupStaticoSect::RunEngine(SRecuResult &out)
{
    qv::TessarinBridge *bridge = qv::TessarinBridge::Instance();
    if (!bridge) {
        WriteLogLine(QStringLiteral("ONCALCOLA RECUP STATICO ") + qv::TessarinBridge::LastError());
        return EngineStatus::NoLibrary;
    }
    WriteLogLine(QStringLiteral("ONCALCOLA RECUP STATICO"));
    if (bridge->Startup() != 0)
        return EngineStatus::StartFailed;
    double x[kTessInputCount];
    FillEngineInput(x);
    // Success is 1 or more here, whereas Startup and GetResult report it with 0.
    if (bridge->Calculate(x) < 1)
        return EngineStatus::CalcFailed;
    auto values = std::make_unique<TessVariant[]>(kResultSlots);
    const int answer = bridge->GetResult(values.get(), 1);
    if (answer == 0) {
        ReadEngineResult(values.get(), out);
        TakeMakerPack(out);
    }
    // The slots may own strings, so they are released whether or not the result was read.
    // ReadEngineResult has copied what it needs by then, which is why this comes before the
    // failure return.
    for (int i = 0; i < kResultSlots; ++i)
        TessVariantClear(&values[i]);
    if (answer != 0)
        return EngineStatus::ResultFailed;
    out.maxPressureDifference = CataloguePressureDifference();
    return EngineStatus::Ok;
}

// Returns 0 when there is no unit, no open database, no row, or no positive finite limit.
// CheckPressureDifference takes 0 as no limit given.
double CRecupStaticoSect::CataloguePressureDifference() const
{
    qv::UnitAccess *unit = Unit();
    QSqlDatabase db = qv::sectMachinesDb();
    if (!unit || !db.isOpen())
        return 0.0;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT DPDIFFMAX FROM RECUPERATORE_STATICO WHERE IDMacchina = ?")));
    q.addBindValue(unit->GetIdMacchina());
    if (!q.exec() || !q.next() || q.value(0).isNull())
        return 0.0;
    const double v = q.value(0).toDouble();
    return std::isfinite(v) && v > 0 ? v : 0.0;
}

// Adds the fan-related drops of a catalogue unit to the supply drop already in r, so it must run
// once per engine result: a second call on the same record would add them again.
void CRecupStaticoSect::AddFanEffects(SRecuResult &r)
{
    COffer *u = m_pOffer;
    if (!u || !u->m_bCatalogo)
        return;
    const CatalogueExchangerData c = catalogueData();
    const double q = u->GetPortataAt(99);
    // With 6000 against a nominal 5000 and an exponent of 2, the ratio is 1.44, and a coefficient
    // of 50 adds 72. A nominal flow of 0 makes the ratio, and so these additions, 0.
    const double ratio = c.nominalFlow > 0 ? std::pow(q / c.nominalFlow, c.flowExponent) : 0.0;
    if (c.fanBefore1)
        r.supplyPressureDrop = int(r.supplyPressureDrop + RoundToDecimals(c.dropCoefficient1 * ratio, 0));
    if (c.quadraticDrop)
        r.supplyPressureDrop = int(r.supplyPressureDrop + RoundToDecimals(c.quadraticA * q * q + c.quadraticB * q, 0));
    // Here the sum is cut rather than the addition rounded: 100 plus 71.6 gives 171, where the
    // first fan's formula gives 172.
    if (c.fanBefore2)
        r.supplyPressureDrop = int(r.supplyPressureDrop + c.dropCoefficient1 * ratio);
    // Works out the air state behind the fan, with the humidity ratio unchanged. It goes into the
    // catAfterFan fields; the exchanger's own outlet values in r are left as they are. If both
    // fans are flagged, the second one's state remains.
    const auto afterFan = [&](double power) {
        if (q <= 0)
            return;
        catAfterFanTemp = round2(power * 860 / (q * 1.2 * 0.24)) + r.supplyOutTemp;
        const CGas air;
        const double x = air.GetHumidityRatio(r.supplyOutTemp, r.supplyOutRH, 1.013, false);
        catAfterFanRH = round2(air.GetRelHumidity(catAfterFanTemp, x, 1.013));
    };
    if (c.fanAfter1) {
        r.supplyPressureDrop = int(r.supplyPressureDrop + RoundToDecimals(c.dropCoefficient2 * ratio, 0));
        afterFan(c.fanPower1);
    }
    if (c.fanAfter2) {
        r.supplyPressureDrop = int(r.supplyPressureDrop + c.dropCoefficient2 * ratio);
        afterFan(c.fanPower2);
    }
}

// Only stores the record and its position; ApplyResult also passes the air data on to the unit.
void CRecupStaticoSect::SetResult(const SRecuResult &record, int index)
{
    result = record;
    POS = index;
}

void CRecupStaticoSect::ApplyResult(const SRecuResult &record, int index)
{
    SetResult(record, index);
    COffer *u = m_pOffer;
    if (u) {
        u->ResetPrice();
        const CatalogueExchangerData c = catalogueData();
        // With a fan ahead of the exchanger, TEMPESTERNA already includes the fan's heat. Written
        // back to the unit, it would be heated again by the next PrepareCalculation: -5 to -3.81,
        // then to -2.62.
        if (!c.fanBefore1 && !c.fanBefore2) {
            u->TEMPINVESTERNA = TEMPESTERNA;
            u->UMINVESTERNA = URELESTERNA;
        }
        u->TEMPINVRICIR = TEMPESPULSA;
        u->UMINVRICIR = URELESPULSA;
        u->PORTINVESTERNA = PORTESTERNA;
        u->PORTESTESTERNA = PORTESTERNA;
        // The recirculated flow is what remains of the total: 10000 less 7000 of outside air
        // leaves 3000.
        u->PORTINVRICIR = u->GetPortataAt(99) - PORTESTERNA;
        u->PORTESTRICIR = u->PORTINVRICIR;
    }
    filterInside = GetOptionValue(QStringLiteral("ESECFILTROREC")) != 0;
    if (GetValAccessorio(204) == 553 || !u)
        return;
    // Remembers the state from before the filter sizing, so that a section already marked as
    // modified stays so.
    const bool wasModified = IsModified();
    SizeBuiltInFilter();
    CFiltriACellaRec *f = filter1();
    // A cell bank taller than the branch does not fit (the filter keeps no
    // height margin of its own).
    if (f->m_dAltFiltri * 1000 > u->GetAltezzaSect(99))
        f->m_dAreaFiltri = 0;
    SetModified(wasModified || !(f->m_dAreaFiltri > 0));
}

// Turns the summer part of the current result into a full record in result2, so result must be set
// first. Air values and efficiencies are rounded to two decimals, while dimensions, weight, price
// and model are the same exchanger's and are copied unchanged.
void CRecupStaticoSect::MakeSummerCheck()
{
    SRecuResult &t = result2;
    const SRecuCase &s = result.summer;
    t.valid = result.valid;
    t.exhaustOutTemp = round2(s.exhaustOutTemp);
    t.exhaustOutRH = round2(s.exhaustOutRH);
    t.supplyOutTemp = round2(s.supplyOutTemp);
    t.supplyOutRH = round2(s.supplyOutRH);
    t.exhaustVelocity = round2(s.exhaustVelocity);
    t.exhaustPressureDrop = int(round2(s.exhaustPressureDrop));
    t.supplyVelocity = round2(s.supplyVelocity);
    t.supplyPressureDrop = int(round2(s.supplyPressureDrop));
    t.weight = result.weight;
    t.length = result.length;
    t.height = result.height;
    t.plateLength = result.plateLength;
    t.bypassWidth = result.bypassWidth;
    t.power = round2(s.power);
    t.price = result.price;
    t.model = result.model;
    for (int i = 0; i < 3; ++i)
        t.efficiency[i] = round2(s.efficiency[i]);
    t.quantity = result.quantity;
    for (int i = 1; i < 4; ++i)
        t.dryEfficiency[i] = round2(s.dryEfficiency[i]);
    t.nominalPressureDrops[0] = result.nominalPressureDrops[2];
    t.nominalPressureDrops[1] = result.nominalPressureDrops[3];
}

// Estimates the pressure of each stream on both sides of the exchanger from the fans' position and
// compares the larger gap with the allowed one. Makers other than 1 and 5 pass unchecked, with a
// difference of 0.
bool CRecupStaticoSect::CheckPressureDifference(int &textId)
{
    resultValid = 1;
    pressureDifference = 0;
    textId = 0;
    if (MARCA != 1 && MARCA != 5)
        return true;
    COffer *u = m_pOffer;
    double S = 0, R = 0;
    bool supplyMark = false, returnMark = false;
    if (u) {
        for (CBaseSect *s : u->Sezioni()) {
            auto *fan = dynamic_cast<CVentMandata *>(s);
            if (!fan || s->m_nTipo != 21)
                continue;
            const double P = fan->DPINTERNE;
            const double E = int(fan->PRESSAGG) + fan->stautile;
            const bool I = fan->INV != 0;
            const bool L = s->m_bSopra != 0;
            // The sign and size depend on INV and m_bSopra. With P 300 and E 200, S is -500 for
            // INV alone, -300 for both, 300 for neither and 500 for m_bSopra alone. If several
            // fans match, the last one in the list counts; without one the value stays 0.
            if (!fan->ISRIPRESA) {
                if (I && !L)
                    S = -P - E;
                else if (I)
                    S = -P, supplyMark = true;
                else if (!L)
                    S = P;
                else
                    S = E + P, supplyMark = true;
            } else {
                R = I ? -P - E : P;
                if (L)
                    returnMark = true;
            }
        }
    }
    const double dE = result.exhaustPressureDrop, dS = result.supplyPressureDrop;
    // The exchanger's drop moves the pressure toward zero: -500 with a drop of 150 becomes -350,
    // and 300 with a drop of 100 becomes 200.
    const double R2 = R < 0 ? R + dE : R - dE;
    // The mark swaps which end of the exchanger carries the full value and which the reduced one.
    const double Ra = returnMark ? R2 : R, Rb = returnMark ? R : R2;
    const double S2 = S < 0 ? S + dS : S - dS;
    double Sa = S2, Sb = S;
    if (supplyMark) {
        Sa = S;
        Sb = S < 0 ? S + dS : S - GetPerditaCarico(0);
    }
    // Without marks, S -500 with a drop of 150 and R 300 with a drop of 100 give |-350 - 300| =
    // 650 and |200 + 500| = 700, so 700 is compared.
    pressureDifference = std::max(std::abs(Sa - Ra), std::abs(Rb - Sb));
    // An allowed difference of 0 is not given: nothing to check.
    if (result.maxPressureDifference > 0 && pressureDifference > result.maxPressureDifference) {
        if (u)
            u->ResetPrice();
        resultValid = 0;
        // Accessory 382 decides which of the two refusal texts the caller gets.
        textId = GetValAccessorio(382) == 3134 ? 19530 : 19520;
        return false;
    }
    return resultValid != 0;
}
