/*
 * Selects a rotary heat-recovery wheel for a section and copies the chosen one into the section
 * and its unit. Depending on catalogue mode and maker, Calculate runs a catalogue rating, a record
 * from stored MUNTERS data, the RECUPERATOR server or the wheel library, and each path fills the
 * shared list results with sRecup records of one common form. RateAgain shows the order the steps
 * need: CheckInputs, Calculate, DropUnfitting, ChooseResult, ApplyResult, then a second rating of
 * the applied wheel for some makers. Indexes into results stay good until the list is cleared or
 * filtered. The flag templateMode and the value effectiveWheelSide carry further state between the
 * methods.
 */
#include "sections/recovery/RecupRotativoCalc.h"

#include "calc/Gas.h"
#include "core/AppHelpers.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"
#include "sections/recovery/WheelLibraries.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace {

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
double r2(double v) { return RoundToDecimals(v, 2); }
double r1(double v) { return RoundToDecimals(v, 1); }
double r0(double v) { return RoundToDecimals(v, 0); }

// The relative humidity (%) of air leaving the wheel at t with humidity
// ratio x (g/kg) at the pressure p (bar) the library rated it at, on the
// program's saturation line: at most 100 %. Water the air cannot hold at its
// outlet temperature has condensed and drained.
double outletRH(double t, double x, double p)
{
    const double rh = CGas().GetRelHumidity(t, x, p);
    return rh > 100.0 ? 100.0 : rh;
}

// The RECUPERATOR properties (see makers/wheel/RecuperatorLib.cpp).
enum : int {
    // Inputs of the server, written with Put before Calculate. The ids from kOutdoorFlow2 to
    // kExhaustRH2 form a second air state, whose answers come back in the kSummer slots below.
    // RecuperatorCalculation reuses that second state for its balanced ratings, so it does not
    // hold the summer air at every moment.
    kMode = 0x68030000, kAirPressure = 0x68030001, kRotorType = 0x68030002, kVariant = 0x68030003,
    kRotorParam = 0x68030004, kOptionA = 0x68030006, kOptionB = 0x6803009f, kOptionC = 0x68030007,
    kMaxDrop = 0x68030008, kMinEff = 0x68030009, kParam0A = 0x6803000a, kOutdoorFlow = 0x6803000b,
    kOutdoorTemp = 0x6803000c, kOutdoorRH = 0x6803000d, kExhaustFlow = 0x6803000e, kExhaustTemp = 0x6803000f,
    kExhaustRH = 0x68030010, kSideStep = 0x68030011, kParam27 = 0x68030027, kParam29 = 0x68030029,
    kWheelSide = 0x6803003d, kParam3F = 0x6803003f, kParam9B = 0x6803009b, kOutdoorFlow2 = 0x680300ef,
    kOutdoorTemp2 = 0x680300f0, kOutdoorRH2 = 0x680300f1, kExhaustFlow2 = 0x680300f2, kExhaustTemp2 = 0x680300f3,
    kExhaustRH2 = 0x680300f4
};

// Result properties of solutions 1, 2, 3.
struct Slots {
    // The ids of one quantity follow no regular step from solution to solution, hence a table:
    // kPower[0] is 0x68030030 but kPower[1] is 0x6803006f. The index is not checked and must stay
    // within 0 to 2.
    int id[3];
    int operator[](int k) const { return id[k]; }
};
constexpr Slots kQuantity{{0x6803009e, 0x68030100, 0x68030101}}, kPrice{{0x6803001b, 0x6803005d, 0x6803006a}},
    kPower{{0x68030030, 0x6803006f, 0x68030070}}, kEfficiencyRef{{0x6803002e, 0x6803006b, 0x6803006c}},
    kHumEffRef{{0x6803002f, 0x6803006d, 0x6803006e}}, kMakerEff{{0x68030018, 0x6803007d, 0x6803007e}},
    kHumEff{{0x6803002d, 0x6803007f, 0x68030080}}, kSupplyOutT{{0x6803001c, 0x68030071, 0x68030072}},
    kSupplyOutRH{{0x6803001d, 0x68030073, 0x68030074}}, kExhaustOutT{{0x68030020, 0x68030076, 0x68030077}},
    kExhaustOutRH{{0x68030021, 0x68030078, 0x68030079}}, kModel{{0x6803001a, 0x6803004b, 0x68030089}},
    kExhaustDrop{{0x68030023, 0x6803005e, 0x68030065}}, kSupplyDrop{{0x6803001f, 0x68030060, 0x68030064}},
    kHeight{{0x68030014, 0x68030053, 0x68030068}}, kLength{{0x68030016, 0x68030057, 0x68030069}},
    kWeight{{0x6803002a, 0x6803005b, 0x6803008a}}, kDiameter{{0x68030032, 0x6803004f, 0x6803008d}},
    kModelInfo{{0x68030028, 0x68030051, 0x6803008b}}, kExhaustVel{{0x68030022, 0x68030063, 0x6803007a}},
    kSupplyVel{{0x6803001e, 0x68030062, 0x68030075}}, kFrost{{0x680300bf, 0x680300c0, 0x680300c1}},
    kExtra4{{0x68030099, 0x680300a0, 0x680300a1}}, kSummerPower{{0x680300e9, 0x680300ea, 0x680300eb}},
    kSummerExtraA{{0x680300ec, 0x680300ed, 0x680300ee}}, kSummerEffRef{{0x680300dd, 0x680300de, 0x680300df}},
    kSummerSupplyOutT{{0x680300c5, 0x680300c6, 0x680300c7}}, kSummerSupplyOutRH{{0x680300c8, 0x680300c9, 0x680300ca}},
    kSummerExhaustOutT{{0x680300d1, 0x680300d2, 0x680300d3}}, kSummerExhaustOutRH{{0x680300d4, 0x680300d5, 0x680300d6}},
    kSummerExhaustDrop{{0x680300da, 0x680300db, 0x680300dc}}, kSummerSupplyDrop{{0x680300ce, 0x680300cf, 0x680300d0}},
    kSummerMakerEff{{0x680300e0, 0x680300e1, 0x680300e2}}, kSummerHumEff{{0x680300e6, 0x680300e7, 0x680300e8}},
    kSummerHumEffRef{{0x680300e3, 0x680300e4, 0x680300e5}}, kSummerFrost{{0x680300fc, 0x680300fd, 0x680300fe}},
    kSummerExtra4{{0x680300f6, 0x680300f7, 0x680300f8}}, kNominalSupply{{0x68030134, 0x6803013b, 0x6803013c}},
    kNominalExhaust{{0x6803013d, 0x6803013e, 0x6803013f}}, kExtra3{{0x6803014d, 0x6803014e, 0x6803014f}};

// What a catalogue unit carries in front of its wheel (the unit keeps none
// of these yet: nothing present).
struct CatalogueLoads {
    // An even index adds drop1 and an odd one drop2, see AddCatalogueLoads.
    bool present[4] = {false, false, false, false};
    double drop1 = 0, drop2 = 0;
};
CatalogueLoads catalogueLoads(const COffer *) { return CatalogueLoads(); }

} // namespace

CRecupRotativoCalc::CRecupRotativoCalc(CRecupRotativoSect *section) : s(section) {}

CRecupRotativoCalc::~CRecupRotativoCalc() = default;

// A maker set on this object (0 or more) wins over the section's own MARCA; without a section the
// answer is 0.
int CRecupRotativoCalc::Maker() const { return maker >= 0 ? maker : (s ? s->MARCA : 0); }

double CRecupRotativoCalc::SitePressure() const
{
    // The standard-atmosphere formula, from metres to Pa: 0 m gives 101325 and 1000 m about 89870.
    // Without a unit, sea level is assumed. Callers convert the result themselves, to bar for the
    // library (divided by 100000) and to hPa for RECUPERATOR (divided by 100).
    const double h = s && s->m_pOffer ? s->m_pOffer->ALTITUDINE : 0.0;
    return 101325.0 * std::pow(1.0 - 2.25577e-5 * h, 5.25588);
}

double CRecupRotativoCalc::Qn(double flow) const
{
    // Keeps the mass flow and changes the reference state: the flow is taken as air at 20 °C and
    // the site's pressure, and is returned as air at 0 °C and 1.01325 bar. At sea level the
    // density is about 1.204 against 1.29, so 10000 becomes roughly 9300.
    const CGas air;
    const double rho0 = air.GetDensity(0.0, 0.0, 1.01325);
    return flow * (SitePressure() / (287.0 * 293.15)) / rho0;
}

double CRecupRotativoCalc::X(double t, double rh) const
{
    // At the site's pressure, the one the library rates the air at: a
    // humidity typed at a site above sea level is that humidity there.
    const CGas air;
    // The counterpart of outletRH: both have to use the same pressure, or a humidity would change
    // merely by going to the library and back.
    return air.GetHumidityRatio(t, rh, SitePressure() / 100000.0, false);
}

double CRecupRotativoCalc::WheelSide(bool third) const
{
    // Gives the largest wheel side the section can take, as the smaller of a width and a height,
    // or 0 without a unit. The argument third matters only when FIANCO is set, where it picks the
    // total outer base instead of the net base.
    COffer *u = s->m_pOffer;
    qv::UnitAccess *unit = s->Unit();
    if (!u || !unit)
        return 0.0;
    // With this option at 1 the side entered in wheelDims replaces the geometry altogether.
    if (option("LATOEFFETTIVORECUPERATOREROT") == 1)
        return s->wheelDims.value(2);
    const double panels = unit->GetPanelThickness2x(-1);
    const double po = unit->GetProfileOffset();
    if (u->FIANCO) {
        const double first = third ? u->GetTotalOuterBase() - 2 * po : s->GetNetBase() + 2 * po - panels;
        return std::min(first, double(u->GetAltezzaSect(99)));
    }
    // For example, a base of 1500 with an allowance of 100 gives b = 1600; an outer height of 900
    // with panels of 100 gives h = 2 * 900 - 100 = 1700, so the side is 1600.
    const double b = u->GetBaseSect(99) + s->GetOption(QStringLiteral("LARGHRECROTSUP"));
    const double h = 2 * u->GetOuterAltezzaAt(99) - panels;
    return b < h ? b : h;
}

// ---- checks and records ---------------------------------------------------------------

int CRecupRotativoCalc::CheckInputs()
{
    // Returns 0 when the inputs can be calculated, a positive code that names the reason of a
    // refusal, or -1 for a refusal without such a code. The modified flag is cleared here and set
    // again when a temperature lies outside the limits.
    s->SetModified(false);
    // This test has to come first: comparisons with NaN are false, so a NaN temperature would pass
    // both the equality test and the range test further down.
    for (double v : {s->PORTESTERNA, s->PORTESPULSA, s->TEMPESTERNA, s->TEMPESPULSA, s->URESTERNA, s->URESPULSA,
                     s->DPIMPOSTATA, s->MINREND})
        if (!std::isfinite(v))
            return -1;
    // A wheel carries both streams: a flow that is not above 0 is refused
    // with its reason (never replaced by the unit's flow behind the user's back).
    if (!(s->PORTESPULSA > 0) || !(s->PORTESTERNA > 0))
        return 30061;
    // With equal temperatures there is no difference to recover heat from, and an efficiency has
    // no meaning.
    if (s->TEMPESPULSA == s->TEMPESTERNA)
        return 30070;
    if (!(s->DPIMPOSTATA > 0))
        return 30080;
    // 450 itself is still accepted.
    if (s->DPIMPOSTATA > 450)
        return 30150;
    // The limits start wide open, so a closed database, a failed query or a missing row refuses no
    // temperature.
    double tmin = -1e9, tmax = 1e9;
    QSqlDatabase db = qv::sectMachinesDb();
    if (db.isOpen()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT TMIN, TMAX FROM SEZIONI WHERE IDSEZIONE = ?")));
        q.addBindValue(23);
        if (q.exec() && q.next()) {
            tmin = q.value(0).toDouble();
            tmax = q.value(1).toDouble();
        }
    }
    const COffer *u = s->m_pOffer;
    // The unit's outdoor and return temperatures are checked along with the section's, because the
    // second rating in RecalcResult and the second air state of the makers use them.
    for (double t : {s->TEMPESTERNA, s->TEMPESPULSA, u ? u->TEMPESTESTERNA : 20.0, u ? u->TEMPESTRICIR : 20.0}) {
        if (t < tmin || t > tmax) {
            s->SetModified(true);
            return -1;
        }
    }
    return 0;
}

void CRecupRotativoCalc::ClearResults()
{
    // Empties the records and the chosen wheel's main figures in the section. It also clears
    // modelText, so a caller that wants to find the same wheel again has to save the text first,
    // as RateAgain does. POSIZIONE, m_bCalcolata, result2 and the wheel's diameter and height are
    // left as they are.
    results.clear();
    s->DPESTERNA = s->DPESPULSA = s->POTENZA = s->RENDIMENTO = s->rotorValue = 0;
    s->modelText.clear();
    s->modelInfo.clear();
    s->chosenVariant = 1;
    SRecuResult &r = s->result;
    r.supplyOutTemp = r.supplyOutRH = 0;
    r.exhaustPressureDrop = r.supplyPressureDrop = 0;
    r.power = 0;
    r.efficiency[0] = 0;
    r.price = 0;
}

void CRecupRotativoCalc::BuildSelectionInput(double *in)
{
    // Fills the library's input vector, in which the position decides the meaning: the exhaust air
    // goes in 1 to 4 and the outdoor air in 5 to 8. It is more than a read of the section: it
    // stores effectiveWheelSide for three makers and, for KLINGENBURG3 in a catalogue unit, can
    // change the section's outdoor temperature. Slots that a maker does not use stay 0.
    std::fill(in, in + kVectorSize, 0.0);
    const int m = Maker();
    const bool heatex = m == CRecupRotativoSect::HEATEX, hoval = m == CRecupRotativoSect::HOVAL;
    const bool kl2 = m == CRecupRotativoSect::KLINGENBURG, kl3 = m == CRecupRotativoSect::KLINGENBURG3;
    const COffer *u = s->m_pOffer;
    const double p = SitePressure();
    const int a168 = s->GetValAccessorio(168), a169 = s->GetValAccessorio(169), a171 = s->GetValAccessorio(171);
    // Rules R, K and H of the makers.
    const int R = a171 == 460 ? 6 : a171 == 610 ? 5 : (a168 == 453 ? 0 : 1);
    // K and coated come from two accessories together. Value 459 of accessory 171 gives K = 3 with
    // coated set, unless accessory 168 is 453, which gives K = 1 without it; value 610 gives K =
    // 6; other values leave K = 2. Besides K, coated also decides in[33] and in[41] below.
    int K = 2;
    bool coated = false;
    if (a171 == 459) {
        K = a168 != 453 ? 3 : 1;
        coated = a168 != 453;
    } else if (a171 == 610) {
        K = 6;
    }
    // The option is the default. Accessory 295, when enabled and found in the map, replaces it
    // with its val1; a value missing from the map keeps the option.
    double H = option("ROTKLINHOUSING");
    if (s->IsAccessorioEnabled(295)) {
        const auto it = s->m_mapValAccessori.constFind(s->GetValAccessorio(295));
        if (it != s->m_mapValAccessori.constEnd())
            H = it->val1;
    }
    const double W1 = option("LATOEFFETTIVORECUPERATOREROT") == 1 ? s->wheelDims.value(2) : 0.0;

    // A maker other than HEATEX and the two KLINGENBURG families ends up with 18 here.
    in[0] = heatex ? 1 : kl2 ? 5 : kl3 ? 14 : 18;
    // HEATEX takes its flows at the normal state, the other makers as entered. The outdoor flow in
    // in[5] must follow the same rule, or the ratio of the two streams would be wrong.
    in[1] = heatex ? Qn(s->PORTESPULSA) : s->PORTESPULSA;
    in[2] = p / 100000.0;
    in[3] = s->TEMPESPULSA;
    // HOVAL takes relative humidity, the others grams of water per kilogram. AddLibraryResult
    // makes the same distinction when it reads the outlet humidities, so the two places have to
    // change together.
    in[4] = hoval ? s->URESPULSA : X(s->TEMPESPULSA, s->URESPULSA);
    in[5] = heatex ? Qn(s->PORTESTERNA) : s->PORTESTERNA;
    in[6] = p / 100000.0;
    in[7] = s->TEMPESTERNA;
    in[8] = hoval ? s->URESTERNA : X(s->TEMPESTERNA, s->URESTERNA);
    in[9] = W1;
    in[10] = a171 == 460 ? 17 : 10;
    if (kl2 || kl3) {
        // The option holds tenths: 17 goes in as 1.7.
        in[11] = option("ROTKLIN_WAVE_HEIGHT") / 10.0;
    } else if (hoval) {
        // An accessory value outside the four listed sends 0.
        switch (s->GetValAccessorio(289)) {
        case 2027: in[11] = 1.4; break;
        case 2028: in[11] = 1.6; break;
        case 2029: in[11] = 1.9; break;
        case 2030: in[11] = 2.9; break;
        default: in[11] = 0; break;
        }
    }
    in[13] = hoval ? 50 : 0;
    // The limits on pressure drop and efficiency that narrow the selection. RecalcResult replaces
    // both, since it rates a wheel that is already known.
    in[16] = s->DPIMPOSTATA;
    in[17] = s->MINREND;
    // The application value of the KLINGENBURG families is 1.
    in[18] = 1;
    if (heatex)
        in[19] = R;
    else if (kl2 || kl3)
        in[19] = K;
    else
        in[19] = a171 == 459 ? 1 : a171 == 460 ? 2 : a171 == 610 ? 3 : R;
    in[20] = p / 100000.0;
    in[22] = hoval ? 1111 : 0;
    in[23] = heatex ? 3 : hoval ? 1 : 0;
    in[24] = hoval ? 0 : 2;
    in[25] = hoval ? 0 : (a169 == 455 ? 1 : 2);
    in[26] = 1;
    in[27] = hoval ? (a169 == 456 ? 1 : 2) : 0;
    in[28] = hoval ? 2 : 1;
    in[29] = kl2 || kl3 ? H : 0;
    in[32] = hoval ? 0 : 1;
    in[33] = heatex ? 1 : kl2 ? (coated ? 3 : 4) : kl3 ? 1 : 0;
    if (kl2) {
        // The side goes into slot 34 for KLINGENBURG but into slot 39 for KLINGENBURG3 and HOVAL.
        // It is also kept in effectiveWheelSide, which RecalcResult has to protect.
        effectiveWheelSide = WheelSide(false);
        in[34] = effectiveWheelSide;
    }
    if (kl3) {
        effectiveWheelSide = WheelSide(true);
        in[39] = effectiveWheelSide;
        in[41] = coated || a171 == 610 ? 3 : 4;
        // Has to follow the filling of in[7], which it replaces.
        ApplyCatalogueTemperature(in, s->outdoorFromSection);
    }
    if (hoval) {
        effectiveWheelSide = WheelSide(false);
        in[39] = effectiveWheelSide;
        in[50] = 50;
        // The second air state, from the unit's outdoor and return air. HOVAL returns the matching
        // summer figures in the same call, so they need no second rating.
        if (u) {
            in[80] = u->TEMPESTESTERNA;
            in[81] = u->UMESTESTERNA;
            in[82] = u->TEMPESTRICIR;
            in[83] = u->UMESTRICIR;
        }
    }
}

void CRecupRotativoCalc::ApplyCatalogueTemperature(double *input, bool skip)
{
    // Besides the input vector this changes the section's own outdoor temperature, so later steps
    // and the page see the catalogue unit's value too. The caller passes skip when a section
    // before the wheel has already set the outdoor air.
    COffer *u = s->m_pOffer;
    if (!u || !u->m_bCatalogo || skip)
        return;
    input[7] = u->TEMPINVESTERNA;
    s->TEMPESTERNA = u->TEMPINVESTERNA;
}

bool CRecupRotativoCalc::ListPrice(const QString &code, double &price)
{
    // Returns false and leaves price untouched when the code is empty, the price table is closed,
    // nothing is found or the number is not finite. When a code is listed more than once, the row
    // with the lowest IDPREZZO counts.
    if (code.isEmpty() || !g_dsPrezzi.IsOpen())
        return false;
    QSqlQuery q(g_dsPrezzi.database());
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT PREZZO FROM PREZZI WHERE CODINTERNO = ? ORDER BY IDPREZZO")));
    q.addBindValue(code);
    if (!q.exec() || !q.next())
        return false;
    const double v = q.value(0).toDouble();
    if (!std::isfinite(v))
        return false;
    price = v;
    return true;
}

void CRecupRotativoCalc::AddLibraryResult(const double *res, int index, int quantity)
{
    // Turns one result vector of the library into a record and appends it. A vector with an error
    // in res[0], or with an efficiency that is not above 0 (NaN included), adds nothing, so
    // results can be shorter than the library's count.
    if (res[0] != 0 || !(res[5] > 0))
        return;
    const int m = Maker();
    const bool hoval = m == CRecupRotativoSect::HOVAL;
    const bool kl2 = m == CRecupRotativoSect::KLINGENBURG, kl3 = m == CRecupRotativoSect::KLINGENBURG3;
    const double qo = s->PORTESTERNA, qe = s->PORTESPULSA;
    const double ratio = qe > 0 ? qo / qe : 1.0;
    const double bar = SitePressure() / 100000.0;
    const auto rh = [bar](double t, double x) { return outletRH(t, x, bar); };
    qv::SireLibrary *lib = qv::SireLibrary::Instance();
    sRecup r;
    // HOVAL reports its own number of wheels; for the others the caller's quantity is used.
    r.quantity = hoval ? int(res[27]) : quantity;
    // The index counts from 0 here and from 1 in the library.
    r.model = lib ? lib->RecModelInfo(index + 1) : QString();
    r.height = int(res[24]);
    // A length of 0 is replaced by 200.
    r.length = res[20] != 0 ? int(res[20]) : 200;
    r.width = res[67];
    r.supplyPressureDrop = res[2];
    r.exhaustPressureDrop = res[9];
    // The maker's efficiency is referred to the outdoor flow through the flow ratio and capped: 80
    // % with 9000 outdoor and 10000 exhaust becomes 72 %. HOVAL's figure is taken without this
    // scaling.
    r.efficiencyRef = hoval ? r2(res[5]) : std::min(100.0, res[5] * ratio);
    r.power = hoval ? std::abs(r2(res[15] / 1000.0)) : res[15] / 1000.0;
    r.price = res[21];
    r.weight = res[19];
    r.supplyOutTemp = res[3];
    r.exhaustOutTemp = res[10];
    // For HOVAL res[11] is already a relative humidity and only needs the cap. For the others it
    // is a humidity ratio that has to be converted at the outlet temperature.
    r.exhaustOutRH = hoval ? r0(std::min(100.0, res[11])) : r0(rh(res[10], res[11]));
    r.supplyOutRH = hoval ? r0(std::min(100.0, res[4])) : r0(rh(res[3], res[4]));
    r.makerEfficiency = hoval ? r2(res[33]) : res[5];
    r.extraValue = kl3 ? res[12] : 0.0;
    r.diameter = int(res[25]);
    r.rotorValue = kl2 || kl3 || hoval ? res[32] : (s->GetValAccessorio(171) == 460 ? 17 : 10);
    r.variant = res[28];
    r.humidityEfficiencyRef = kl3 ? res[5] : res[12];
    r.extraValue2 = kl3 ? res[23] : 0.0;
    r.humidityEfficiency = hoval ? r2(res[22]) : res[22];
    r.frostRisk = (kl2 && res[41] == 103009) || (kl3 && res[41] == 50) ? 1 : 0;
    if (hoval) {
        // Summer power is stored as a negative number whatever sign the library used: 12500
        // becomes -12.5. ApplyResult turns the sign round again.
        r.summerPower = -std::abs(r2(res[48] / 1000.0));
        r.summerEfficiencyRef = r2(res[40]);
        r.summerSupplyOutTemp = r2(res[44]);
        r.summerSupplyOutRH = r2(std::min(100.0, res[45]));
        r.summerExhaustOutTemp = r2(res[46]);
        r.summerExhaustOutRH = r2(std::min(100.0, res[47]));
        r.summerExhaustDrop = r2(res[43]);
        r.summerSupplyDrop = r2(res[42]);
        r.summerMakerEfficiency = r2(res[34]);
        r.summerHumidityEfficiency = r2(res[35]);
    }
    r.exhaustVelocity = res[13];
    r.supplyVelocity = res[6];
    // Provisional for the selection path: CheckBalancedEfficiency afterwards replaces it with
    // energyEfficiency or with the result of a balanced rating.
    r.dryEfficiency = hoval ? r2(res[29]) : res[5];
    r.nominalSupplyDrop = hoval ? res[36] : res[62];
    r.nominalExhaustDrop = hoval ? res[37] : res[63];
    if (!(res[62] > 0) || !(res[63] > 0)) {
        // The drops at the nominal air density from the drops at the design air.
        const double d = SitePressure() / ((s->TEMPESTERNA + 273.15) * 287.0) / 1.2;
        r.nominalSupplyDrop = r2(r.supplyPressureDrop * d);
        r.nominalExhaustDrop = r2(r.exhaustPressureDrop * d);
    }
    r.sfpSupplyDrop = r2(res[64]);
    r.sfpExhaustDrop = r2(res[65]);
    r.ecodesignEfficiency = r2(res[58]);
    r.energyEfficiency = res[59];
    r.extraValue3 = res[68];
    // The price list stands in for a price the library does not give; the
    // installation's multiplier applies to every wheel price.
    if (r.price <= 0) {
        // When the list has no entry either, the library's value of 0 or less stays in the record,
        // and ApplyResult shows a text in place of a price.
        double listed = 0;
        if (ListPrice(r.model, listed))
            r.price = listed;
    }
    // A multiplier of 0 or less counts as not set and leaves the price as it is.
    const double multiplier = option("MOLTPRICE_RECROT");
    r.price *= multiplier > 0 ? multiplier : 1.0;
    // Has to come before the append, which stores a copy of the record.
    AddCatalogueLoads(r);
    results.append(r);
}

void CRecupRotativoCalc::AddCatalogueLoads(sRecup &r)
{
    // A catalogue unit's accessories in front of the wheel add their drops to
    // the outdoor side. (The air leaving their heaters belongs to the unit's
    // catalogue data, which the unit does not keep.)
    COffer *u = s->m_pOffer;
    if (!u || !u->m_bCatalogo)
        return;
    // With entries 0 and 3 present, for example, the outdoor side would gain drop1 + drop2.
    const CatalogueLoads c = catalogueLoads(u);
    for (int k = 0; k < 4; ++k)
        if (c.present[k])
            r.supplyPressureDrop += k % 2 == 0 ? c.drop1 : c.drop2;
}

void CRecupRotativoCalc::CheckBalancedEfficiency()
{
    // RECUPERATOR is left out because its own calculation has already rated each kept wheel with
    // balanced flows.
    if (results.isEmpty() || results.first().quantity <= 0 || Maker() == CRecupRotativoSect::RECUPERATOR)
        return;
    for (int i = 0; i < results.size(); ++i) {
        sRecup &r = results[i];
        if (r.quantity <= 0)
            continue;
        // The library's own figure is preferred. When it is 0 or less, the wheel is rated once
        // more with balanced set, and RecalcResult writes the answer into this same record. It
        // appends nothing in that mode, so the loop's bound and the reference r stay good.
        r.dryEfficiency = r.energyEfficiency;
        if (r.dryEfficiency <= 0)
            RecalcResult(true, i, -1);
    }
}

bool CRecupRotativoCalc::RecalcResult(bool balanced, int recordIndex, int modelIndex)
{
    // Rates one known wheel again, for three purposes. With templateMode set and balanced not set,
    // it appends a record to results; with balanced set, it writes the dryEfficiency of the given
    // record; otherwise it fills the section's result2 for the wheel already applied. An index of
    // -1 means that no record or model is given and the wheel is read from the section. Makers
    // other than HEATEX and KLINGENBURG are refused with false.
    const int m = Maker();
    const bool heatex = m == CRecupRotativoSect::HEATEX;
    const bool kl2 = m == CRecupRotativoSect::KLINGENBURG, kl3 = m == CRecupRotativoSect::KLINGENBURG3;
    if (!heatex && !kl2 && !kl3)
        return false;
    const COffer *u = s->m_pOffer;
    const bool validRecord = recordIndex >= 0 && recordIndex < results.size();
    // Points into results, so it must not be used after AddLibraryResult has appended, which can
    // move the list's storage.
    const sRecup *record = validRecord ? &results[recordIndex] : nullptr;
    const bool validModel = modelIndex >= 0 && modelIndex < s->models.size();
    const RecupModelInfo *model = validModel ? &s->models[modelIndex] : nullptr;
    double in[kVectorSize];
    // BuildSelectionInput overwrites effectiveWheelSide, but rating a wheel again must not change
    // the side that the selection worked with.
    const double keptSide = effectiveWheelSide;
    BuildSelectionInput(in);
    effectiveWheelSide = keptSide;
    // For the KLINGENBURG makers, balanced means that the exhaust flow is set equal to the outdoor
    // flow.
    in[1] = heatex ? Qn(s->PORTESPULSA) : (balanced ? s->PORTESTERNA : s->PORTESPULSA);
    // A catalogue rating uses the section's own air, taken as dry when balanced. The other ratings
    // use the unit's outdoor and return air; without a unit the section's values from
    // BuildSelectionInput remain.
    if (templateMode) {
        in[3] = s->TEMPESPULSA;
        in[4] = balanced ? 0.0 : X(s->TEMPESPULSA, s->URESPULSA);
        in[7] = s->TEMPESTERNA;
        in[8] = balanced ? 0.0 : X(s->TEMPESTERNA, s->URESTERNA);
    } else if (u) {
        in[3] = u->TEMPESTRICIR;
        in[4] = X(u->TEMPESTRICIR, u->UMESTRICIR);
        in[7] = u->TEMPESTESTERNA;
        in[8] = X(u->TEMPESTESTERNA, u->UMESTESTERNA);
    }
    // The diameter ties the library to this one wheel. It comes from the record, or from the
    // section when no record is given.
    in[9] = record ? record->diameter : s->wheelDiameter;
    const QString modelText = record ? record->model : s->modelText;
    if (templateMode) {
        // The record's variant is already the wave height, while finPitch holds tenths: 17 becomes
        // 1.7.
        in[11] = record ? record->variant : s->result.finPitch / 10.0;
    } else {
        // The wave height of the model text: the digits after its second "-".
        int second = -1;
        for (int i = 0, dashes = 0; i < modelText.size(); ++i)
            if (modelText.at(i) == QLatin1Char('-') && ++dashes == 2) {
                second = i;
                break;
            }
        // One more character after the second dash is skipped. In a text such as "AB-12-C17" that
        // dash has index 5, so the two characters from index 7 are "17" and give 1.7; HEATEX takes
        // three characters. Fewer than two dashes, or characters that are no number, give 0.
        const QString digits = second < 0 ? QString() : heatex ? modelText.mid(second + 1 + 1, 3) : modelText.mid(second + 2, 2);
        in[11] = digits.toInt() / 10.0;
    }
    // A wave height read back as 1.6999 goes in as 1.7.
    in[11] = RoundToDecimals(in[11], 1);
    in[10] = s->GetValAccessorio(171) == 459 ? 10 : 17;
    // A very high allowed drop and a minimum efficiency of 0 keep the limits from rejecting a
    // wheel that was already chosen.
    in[16] = 5000;
    in[17] = 0;
    in[18] = 0;
    // The site's pressure, as in the selection: the humidities go in and come
    // back at the pressure the library rates at.
    in[20] = SitePressure() / 100000.0;
    if (kl2 || kl3) {
        in[0] = kl2 ? 5 : 14;
        in[18] = 1;
        if (kl2) {
            in[33] = 4;
            in[34] = 0;
            in[90] = 2016;
            in[91] = 12;
            in[92] = 31;
        } else {
            in[41] = 4;
            // KLINGENBURG3 falls back to the installation's wave height when the model text or
            // record gave none.
            if (in[11] == 0)
                in[11] = option("ROTKLIN_WAVE_HEIGHT") / 10.0;
            in[39] = s->LockedLayout() == 1 ? 0.0 : WheelSide(false);
        }
        if (templateMode) {
            // A KLINGENBURG wheel without a diameter is identified by its height instead.
            if (kl2 && in[9] == 0)
                in[9] = record ? record->height : s->result.height;
            if (model) {
                in[29] = model->tiporec;
                in[41] = model->OPZIONE1;
            } else {
                in[41] = 4;
            }
        } else {
            in[41] = modelText.indexOf(QStringLiteral("ET-D")) >= 1 ? 4 : 3;
            in[29] = s->modelText.indexOf(QStringLiteral("E-")) > 0 ? 4 : 3;
            const QStringList parts = modelText.split(QLatin1Char('-'));
            // The first letter of the third part, counted from A = 1, overrides the value set
            // above: "D" is 68 in Latin-1, and 68 - 64 = 4. The length test keeps at(2) and at(0)
            // within bounds for shorter model texts.
            if (parts.size() >= 3 && !parts.at(2).isEmpty())
                in[41] = parts.at(2).at(0).toLatin1() - 64;
        }
    }
    if (kl3 && templateMode && !balanced)
        ApplyCatalogueTemperature(in, s->outdoorFromSection);

    qv::SireLibrary *lib = qv::SireLibrary::Instance();
    const int n = lib ? lib->SelectRec(in) : 0;
    double res[kVectorSize] = {};
    if (templateMode && !balanced) {
        // The inputs describe one wheel, so anything but exactly one solution counts as no answer.
        // The test also covers a missing library, for which n is 0, before lib is used.
        if (n != 1)
            return false;
        lib->GetRecResults(1, res);
        AddLibraryResult(res, 0, 1);
        return true;
    }
    bool found = n == 1;
    if (found) {
        lib->GetRecResults(1, res);
        found = res[5] > 0;
    }
    if (balanced) {
        // Without a usable answer the record keeps the value it had.
        if (found && validRecord)
            results[recordIndex].dryEfficiency = res[5];
        return found;
    }
    SRecuResult &t = s->result2;
    const double bar = SitePressure() / 100000.0;
    const auto rh = [bar](double tt, double x) { return outletRH(tt, x, bar); };
    const double qe = s->PORTESPULSA;
    const double ratio = qe > 0 ? s->PORTESTERNA / qe : 1.0;
    if (!found) {
        // Clears the figures so that those of a previously rated wheel do not remain beside the
        // new one. The quantity still follows the chosen wheel.
        std::fill(res, res + kVectorSize, 0.0);
        t.exhaustOutTemp = t.exhaustOutRH = t.supplyOutTemp = t.supplyOutRH = 0;
        t.exhaustPressureDrop = t.supplyPressureDrop = t.weight = t.height = 0;
        t.power = t.efficiency[0] = t.summerHumEffCopy = t.makerEfficiency = 0;
        t.supplyVelocity = t.exhaustVelocity = t.bypassPosition = 0;
        t.quantity = s->result.quantity;
        return false;
    }
    t.valid = 1;
    t.exhaustOutTemp = r1(res[10]);
    t.exhaustOutRH = r1(rh(res[10], res[11]));
    t.supplyOutTemp = r1(res[3]);
    t.supplyOutRH = r1(rh(res[3], res[4]));
    // Drops, weight and height are cut to whole numbers, not rounded: 149.9 becomes 149.
    t.exhaustPressureDrop = int(res[9]);
    t.supplyPressureDrop = int(res[2]);
    t.weight = int(res[19]);
    t.height = int(res[24]);
    t.power = std::abs(r2(res[15] / 1000.0));
    // The same flow ratio and cap as in AddLibraryResult, so that both ratings of a wheel can be
    // compared.
    t.efficiency[0] = std::min(100.0, r2(res[5] * ratio));
    t.summerHumEffCopy = res[22];
    t.makerEfficiency = res[5];
    t.quantity = s->result.quantity;
    t.bypassPosition = 0;
    t.supplyVelocity = res[6];
    t.exhaustVelocity = res[13];
    if (kl3) {
        t.humidityEfficiencyRef = res[5];
        t.humidityEfficiency = res[22];
        t.extraValue = t.extraValue2 = res[12];
    }
    return true;
}

int CRecupRotativoCalc::FindBestResult(int kind, int rows) const
{
    // Finds the lowest price for kind 1 and the highest efficiencyRef otherwise. The comparisons
    // are strict, so the first of equal records wins. The answer is -1 for an empty list, or when
    // no efficiency is above 0 in the second case.
    if (rows <= 0)
        return -1;
    int cheapest = -1, best = -1;
    double lowest = 99999999999.0, highest = 0.0;
    for (int i = 0; i < results.size(); ++i) {
        const sRecup &r = results.at(i);
        if (r.price < lowest) {
            lowest = r.price;
            cheapest = i;
        }
        if (r.efficiencyRef > highest) {
            highest = r.efficiencyRef;
            best = i;
        }
    }
    return kind == 1 ? cheapest : best;
}

CRecupRotativoCalc::Outcome CRecupRotativoCalc::Calculate(int &status)
{
    // Sends the calculation down one path and reports how it ended. Only the library path sets
    // status, to the number of solutions the library offered.
    status = 0;
    COffer *u = s->m_pOffer;
    const int m = Maker();
    // Tested before the maker, so a catalogue unit or a locked layout takes this path whichever
    // maker is set.
    if ((u && u->m_bCatalogo) || s->LockedLayout() == 1) {
        CatalogueCalculation();
        return results.isEmpty() ? Outcome::NoCatalogueWheel : Outcome::Records;
    }
    if (m == CRecupRotativoSect::MUNTERS) {
        MuntersRecord();
        return Outcome::Records;
    }
    if (m == CRecupRotativoSect::RECUPERATOR)
        return RecuperatorCalculation() ? Outcome::Records : Outcome::RecuperatorEnded;
    status = LibraryCalculation();
    if (results.isEmpty())
        return Outcome::NoLibraryWheel;
    // Only the library path needs this step; the other paths have filled dryEfficiency by
    // themselves.
    CheckBalancedEfficiency();
    return Outcome::Records;
}

void CRecupRotativoCalc::DropUnfitting()
{
    COffer *u = s->m_pOffer;
    if (!u)
        return;
    // An allowance added to each width or height limit below except the outer height in the last
    // test.
    const double over = s->GetOption(QStringLiteral("LARGHRECROTSUP"));
    const bool fianco = u->FIANCO != 0;
    const bool locked = s->LockedLayout() != 0;
    qv::UnitAccess *unitAccess = s->Unit();
    const double panels = unitAccess ? unitAccess->GetPanelThickness2x(-1) : 0.0;
    const int p = s->m_nPosizione;
    const auto fits = [&](const sRecup &r) {
        // A locked layout fixes the wheel, so its size is not questioned.
        if (locked)
            return true;
        // Without FIANCO the wheels stand next to each other: n * D must fit both the available
        // width and the section's base, and D alone the height. Two wheels of 1200 need 2400,
        // which a base of 2300 with an allowance of 100 just gives. With FIANCO only D against the
        // section's height is tested.
        const double D = r.height, n = r.quantity;
        if (!fianco && n * D > over + s->availableWidth)
            return false;
        if (!fianco && n * D > over + u->GetBaseSect(p))
            return false;
        if (fianco && D > over + u->GetAltezzaSect(p))
            return false;
        return fianco || D <= 2 * u->GetOuterAltezzaAt(p) - panels;
    };
    const bool sideRule = option("LATOEFFETTIVORECUPERATOREROT") == 1 && s->MARCA == CRecupRotativoSect::RECUPERATOR;
    // After a removal the next record moves to index i, so i advances only when a record is kept.
    // The reference r is not used after removeAt.
    for (int i = 0; i < results.size();) {
        const sRecup &r = results.at(i);
        if (!fits(r) || (sideRule && r.height != s->wheelDims.value(2)))
            results.removeAt(i);
        else
            ++i;
    }
}

int CRecupRotativoCalc::ChooseResult(const QString &chosenModel) const
{
    // The model chosen before has priority, so a new calculation keeps the user's wheel as long as
    // it is still offered. The stored position is considered next, and the cheapest record last.
    // Returns -1 for an empty list.
    if (results.isEmpty())
        return -1;
    if (!chosenModel.isEmpty())
        for (int i = 0; i < results.size(); ++i)
            if (results.at(i).model == chosenModel)
                return i;
    if (s->POSIZIONE != -1 && s->POSIZIONE + 1 < results.size())
        return s->POSIZIONE;
    return FindBestResult(1, int(results.size()));
}

bool CRecupRotativoCalc::RateAgain()
{
    // Asked by no one: a maker's program that refuses, or a missing price,
    // leaves its reason to the section's state rather than to a message.
    qv::MessageBoxRecorder quiet;
    // Has to be copied before Calculate, because ClearResults empties modelText on the way.
    const QString chosen = s->modelText;
    effectiveWheelSide = 0;
    int status = 0;
    int b = -1;
    // The order matters: the inputs are checked before a maker's program is asked, and wheels that
    // do not fit are removed before the choice, since ChooseResult returns an index into the
    // shortened list.
    if (CheckInputs() == 0 && Calculate(status) == Outcome::Records) {
        DropUnfitting();
        b = ChooseResult(chosen);
    }
    // Reached for refused inputs, a failed calculation or a list in which nothing fits. The
    // section is left without a wheel and marked as modified, so no old figures pass for a valid
    // result.
    if (b < 0) {
        ClearResults();
        s->POSIZIONE = -1;
        s->m_bCalcolata = 0;
        s->SetModified(true);
        return false;
    }
    ApplyResult(b);
    s->m_bCalcolata = 1;
    // The summer check of the chosen wheel, as the page shows it.
    const int m = Maker();
    // Has to follow ApplyResult: with both indexes at -1 the rating reads the diameter and model
    // text that ApplyResult has just stored, and it replaces summer figures written there into
    // result2.
    if (m == CRecupRotativoSect::HEATEX || m == CRecupRotativoSect::KLINGENBURG || m == CRecupRotativoSect::KLINGENBURG3)
        RecalcResult(false, -1, -1);
    s->SetModified(false);
    return true;
}

QString CRecupRotativoCalc::ApplyResult(int e)
{
    // Copies record e into the section: the design figures into result, the summer ones into
    // result2. The position is stored even when it lies outside the list, and nothing else changes
    // then. The return value is a text to show instead of a missing price, and is empty when there
    // is a price.
    s->POSIZIONE = e;
    if (e < 0 || e >= results.size())
        return QString();
    const sRecup &x = results.at(e);
    SRecuResult &r = s->result;
    SRecuResult &t = s->result2;
    const int m = Maker();
    r.valid = 1;
    r.quantity = t.quantity = qint16(x.quantity);
    s->modelText = x.model;
    r.model = x.model;
    s->wheelHeight = x.height;
    s->wheelHeightCopy = x.height;
    r.height = t.height = x.height;
    r.length = t.length = x.length;
    // A record without a width is taken as square, with the wheel's height as its width.
    r.width = x.width > 0 ? int(x.width) : x.height;
    s->DPESTERNA = r2(x.supplyPressureDrop);
    // The section keeps two decimals while the result keeps whole numbers: a drop of 149.87 is
    // stored as 149.87 in DPESTERNA and as 149 here.
    r.supplyPressureDrop = int(r2(x.supplyPressureDrop));
    s->DPESPULSA = r2(x.exhaustPressureDrop);
    r.exhaustPressureDrop = int(r2(x.exhaustPressureDrop));
    s->RENDIMENTO = r2(x.efficiencyRef);
    r.efficiency[0] = r2(x.efficiencyRef);
    s->POTENZA = r2(x.power);
    r.power = r2(x.power);
    s->chosenPrice = x.price;
    r.price = x.price;
    s->wheelWeight = x.weight;
    r.weight = int(x.weight);
    s->supplyOutTemp = r2(x.supplyOutTemp);
    r.supplyOutTemp = r2(x.supplyOutTemp);
    s->exhaustOutTemp = x.exhaustOutTemp;
    r.exhaustOutTemp = x.exhaustOutTemp;
    s->exhaustOutRH = r2(x.exhaustOutRH);
    r.exhaustOutRH = x.exhaustOutRH;
    s->supplyOutRH = r2(x.supplyOutRH);
    r.supplyOutRH = r2(x.supplyOutRH);
    r.makerEfficiency = x.makerEfficiency;
    r.extraValue = x.extraValue;
    s->wheelDiameter = x.diameter;
    r.diameter = x.diameter;
    s->rotorValue = x.rotorValue;
    s->modelInfo = x.modelInfo;
    s->chosenVariant = int(x.variant);
    r.humidityEfficiencyRef = x.humidityEfficiencyRef;
    r.extraValue2 = x.extraValue2;
    r.humidityEfficiency = x.humidityEfficiency;
    r.bypassPosition = x.frostRisk;
    // Turns the sign round: a record with -12.5 shows 12.5.
    t.power = -x.summerPower;
    t.efficiency[0] = x.summerEfficiencyRef;
    t.supplyOutTemp = x.summerSupplyOutTemp;
    t.supplyOutRH = x.summerSupplyOutRH;
    t.exhaustOutTemp = x.summerExhaustOutTemp;
    t.exhaustOutRH = t.summerExhaustRHCopy = x.summerExhaustOutRH;
    t.exhaustPressureDrop = int(x.summerExhaustDrop);
    t.supplyPressureDrop = int(x.summerSupplyDrop);
    t.makerEfficiency = x.summerMakerEfficiency;
    t.summerExtraA = x.summerExtraA;
    t.summerHumEffRefCopy = t.humidityEfficiencyRef = x.summerHumidityEfficiencyRef;
    t.summerHumEffCopy = t.humidityEfficiency = x.summerHumidityEfficiency;
    t.summerExtraD = t.extraValue2 = x.summerExtraD;
    t.bypassPosition = x.summerFrostRisk;
    r.exhaustVelocity = t.exhaustVelocity = x.exhaustVelocity;
    r.supplyVelocity = t.supplyVelocity = x.supplyVelocity;
    // Clears the whole array first, so that no entry of an earlier wheel stays behind the one
    // value set next.
    for (double &d : r.dryEfficiency)
        d = 0;
    r.dryEfficiency[0] = x.dryEfficiency;
    r.nominalPressureDrops[0] = x.nominalSupplyDrop;
    r.nominalPressureDrops[1] = x.nominalExhaustDrop;
    r.supplyPressureDropSfp = x.sfpSupplyDrop;
    r.exhaustPressureDropSfp = x.sfpExhaustDrop;
    r.ecodesignEfficiency = x.ecodesignEfficiency;
    r.energyEfficiency = x.energyEfficiency;
    r.extraValue3 = m == CRecupRotativoSect::RECUPERATOR || m == CRecupRotativoSect::KLINGENBURG ? x.extraValue3 : 0.0;
    r.extraValue4 = x.extraValue4;
    t.extraValue4 = x.summerExtraValue4;

    COffer *u = s->m_pOffer;
    QString priceText;
    // Catalogue units get no text. For KLINGENBURG3 a price of 0 or less is read as a status code,
    // so -15 gives "Price on request"; other makers get one general text.
    if (x.price <= 0 && !(u && u->m_bCatalogo)) {
        if (m == CRecupRotativoSect::KLINGENBURG3) {
            switch (int(x.price)) {
            case 0: priceText = QStringLiteral("No error"); break;
            case -50: priceText = QStringLiteral("Risk of freezing / performance data without consideration of freezing limit"); break;
            case -15: priceText = QStringLiteral("Price on request"); break;
            case -12: priceText = QStringLiteral("Pressure drop"); break;
            case -8: priceText = QStringLiteral("Velocity in blower stream"); break;
            case -7: priceText = QStringLiteral("Air-volume ratio for supply / exhaust air"); break;
            case -6: priceText = QStringLiteral("Rotor diameter"); break;
            case -5: priceText = QStringLiteral("Type of rotor matrix"); break;
            case -4: priceText = QStringLiteral("Relative humidity"); break;
            case -3: priceText = QStringLiteral("Temperature"); break;
            case -2: priceText = QStringLiteral("Air volume"); break;
            case -1: priceText = QStringLiteral("Air pressure"); break;
            default: priceText = InterfaceLanguage().GetText(46005); break;
            }
        } else {
            priceText = InterfaceLanguage().GetText(46005);
        }
        if (u && u->TestAutomatico)
            priceText.clear();
    }
    s->wheelHeightCopy = s->result.height;
    if (u) {
        // The outdoor air a section before the wheel heated is not the
        // unit's outdoor design air.
        if (!u->m_bCatalogo && !s->outdoorFromSection) {
            u->TEMPINVESTERNA = s->TEMPESTERNA;
            u->UMINVESTERNA = s->URESTERNA;
        }
        // The return air is written back unconditionally, unlike the outdoor air above.
        u->TEMPINVRICIR = s->TEMPESPULSA;
        u->UMINVRICIR = s->URESPULSA;
        u->PORTINVESTERNA = u->PORTESTESTERNA = s->PORTESTERNA;
        // The return flow is what remains of the unit's flow: 10000 in total with 3000 outdoor
        // gives 7000.
        u->PORTINVRICIR = u->PORTESTRICIR = u->GetPortataAt(99) - s->PORTESTERNA;
    }
    s->filter1()->m_dAreaFiltri = 0.01;
    s->CheckDimensioni(false);
    qv::UnitAccess *unit = s->Unit();
    // While the unit is being loaded, BRINA is left alone so that the loaded value is not lost.
    if (!(unit && unit->IsLoading()))
        s->BRINA = 0;
    return priceText;
}

// ---- MUNTERS ----------------------------------------------------------------------------

QString CRecupRotativoCalc::MuntersModel() const
{
    // Builds the text that also serves as the key for ListPrice, so its format has to match the
    // codes in the price table. Diameter 1500, thickness 200, TIPORUOTAHB 1 and accessory value
    // 454 give "1500x200GTR-SS"; a type outside 0 to 3 gives "NN".
    const WheelUnitData &w = s->unitWheel;
    static const char *kinds[] = {"HPS", "GTR", "PPS", "PPX"};
    const char *kind = w.TIPORUOTAHB >= 0 && w.TIPORUOTAHB <= 3 ? kinds[w.TIPORUOTAHB] : "NN";
    return QString::asprintf("%.0fx%.0f%s-%s", w.muntersDiameter, w.SPESSRUOTAHB, kind,
                             s->GetValAccessorio(168) == 454 ? "SS" : "GS");
}

void CRecupRotativoCalc::MuntersRecord()
{
    // Nothing is selected here: the figures stored in unitWheel become one record, so that the
    // later steps can treat this maker like the others.
    ClearResults();
    const WheelUnitData &w = s->unitWheel;
    const double qe = s->PORTESPULSA;
    const double ratio = qe > 0 ? s->PORTESTERNA / qe : 1.0;
    const double span = std::abs(s->TEMPESTERNA - s->TEMPESPULSA);
    sRecup r;
    r.quantity = 1;
    r.rotorValue = 14;
    r.extraValue3 = 1;
    r.model = MuntersModel();
    r.height = int(w.muntersDiameter);
    r.length = int(w.SPESSRUOTAHB);
    r.width = w.muntersDiameter;
    r.supplyPressureDrop = w.muntersSupplyDrop;
    r.exhaustPressureDrop = w.muntersExhaustDrop;
    // The temperature efficiency is the change of the outdoor air over the whole difference: from
    // -5 to 14 °C against exhaust air at 20 °C it is 19 / 25 = 76 %. Equal inlet temperatures give
    // 0 instead of a division by zero.
    r.makerEfficiency = span > 0 ? std::abs(s->TEMPESTERNA - w.muntersSupplyOutTemp) * 100.0 / span : 0.0;
    r.efficiencyRef = r.makerEfficiency * ratio;
    r.supplyOutTemp = w.muntersSupplyOutTemp;
    r.exhaustOutTemp = w.muntersExhaustOutTemp;
    r.exhaustOutRH = w.muntersExhaustOutRH;
    r.supplyOutRH = w.muntersSupplyOutRH;
    r.diameter = int(w.muntersDiameter);
    // unitWheel holds a fraction, the record a percentage: 0.6 becomes 60.
    r.humidityEfficiency = w.muntersHumidityEfficiency * 100.0;
    r.humidityEfficiencyRef = r.humidityEfficiency * ratio;
    r.dryEfficiency = w.muntersDryEfficiency;
    r.energyEfficiency = w.muntersDryEfficiency;
    double listed = 0;
    // -1 marks a wheel without a listed price, which makes ApplyResult return a text.
    r.price = ListPrice(r.model, listed) ? listed : -1.0;
    results.append(r);
}

// ---- the library makers -------------------------------------------------------------------

int CRecupRotativoCalc::LibraryCalculation()
{
    double in[kVectorSize];
    BuildSelectionInput(in);
    ClearResults();
    qv::SireLibrary *lib = qv::SireLibrary::Instance();
    // A missing library is logged and leaves results empty, which Calculate reports as
    // NoLibraryWheel.
    if (!lib) {
        WriteLogLine(QStringLiteral("rec rot sirelib: ") + qv::SireLibrary::LastError());
        return 0;
    }
    const int n = lib->SelectRec(in);
    const QString key = QStringLiteral("KEYTEST");
    // With KEYTEST at 1 in the settings the complete input vector goes to the log, which helps
    // when the library refuses a selection.
    if (qv::Settings::instance().intValue(QStringLiteral("Options"), key, 0) == 1)
        for (int i = 0; i < kVectorSize; ++i)
            WriteLogLine(QString::asprintf("vInp[%d] = %.2f", i, in[i]));
    if (n < 1)
        WriteLogLine(QStringLiteral("rec rot sirelib: ") + lib->LastRefusal());
    double res[kVectorSize];
    // The library counts its solutions from 1. One that cannot be read is skipped and the rest are
    // still used, so the returned n is the number offered and not the number of records.
    for (int i = 1; i <= n; ++i) {
        if (lib->GetRecResults(i, res) != 0)
            continue;
        AddLibraryResult(res, i - 1, 1);
    }
    return n;
}

void CRecupRotativoCalc::CatalogueCalculation()
{
    const bool locked = s->LockedLayout() == 1;
    // The models are read from the section after this call. ClearResults leaves the diameter,
    // height and fin pitch in place, so the single rating below still knows its wheel.
    s->PrepareCatalogueWheel();
    ClearResults();
    if (s->models.isEmpty() || !locked) {
        // While this flag is set, RecalcResult appends its answer to results. It is lowered
        // straight after the call, because the later summer rating would otherwise add a record
        // too.
        templateMode = true;
        RecalcResult(false, -1, -1);
        templateMode = false;
        return;
    }
    for (int i = 0; i < s->models.size(); ++i) {
        const RecupModelInfo &m = s->models.at(i);
        // RecalcResult reads the wheel from these section fields, so each model is placed there
        // before its rating. Refused models add no record, so an index into results need not match
        // the index into models. The fields keep the last model's values until ApplyResult sets
        // the chosen ones.
        s->wheelDiameter = m.lunghezza;
        s->result.height = m.altezza;
        s->result.finPitch = m.passoaletta;
        templateMode = true;
        RecalcResult(false, -1, i);
        templateMode = false;
    }
}

// ---- RECUPERATOR ------------------------------------------------------------------------------

int CRecupRotativoCalc::RecuperatorPasses()
{
    // Fractions are cut, so 2.7 gives 2 passes. Values below 1, such as an option that is not set,
    // give 3. The upper limit of 5 is the length of the variants table in RecuperatorCalculation,
    // so it must not grow alone.
    const double n = option("RECUPERATOR_NUM_PASSI");
    if (n >= 1 && n <= 4)
        return int(n);
    if (n >= 5)
        return 5;
    return 3;
}

void CRecupRotativoCalc::ReleaseServer() { m_server.reset(); }

void CRecupRotativoCalc::ReportRecuperatorStatus(int status, bool show)
{
    // The flag is worked out anew at each call: for RECUPERATOR it becomes 1 for status 100 to 110
    // and for negative values, and stays 0 for the rest, including a plain number of solutions.
    s->wheelCalcFlag = 0;
    if (Maker() == CRecupRotativoSect::RECUPERATOR) {
        if (status >= 100 && status <= 110) {
            // The texts are ten apart: status 103 gives text 1140350 + 30 = 1140380.
            if (show)
                AfxMessageBox(InterfaceLanguage().GetText(1140350 + 10 * (status - 100)), MB_OK | MB_ICONINFORMATION);
            s->wheelCalcFlag = 1;
        } else if (status < 0) {
            s->wheelCalcFlag = 1;
        }
        return;
    }
    if (show) {
        AfxMessageBox(InterfaceLanguage().GetText(1140391), MB_OK | MB_ICONINFORMATION);
        s->wheelCalcFlag = 1;
    }
}

void CRecupRotativoCalc::readSolution(int k, double variant, sRecup &r)
{
    // Copies solution k (0 to 2) of the server's latest Calculate into r. It has to run before the
    // next Calculate, which brings new answers under the same ids.
    qv::RecuperatorServer &srv = *m_server;
    const auto get = [&](const Slots &slot) { return srv.Get(slot[k]); };
    r.variant = variant;
    r.quantity = int(get(kQuantity));
    r.price = get(kPrice);
    r.power = r2(get(kPower));
    r.efficiencyRef = r2(get(kEfficiencyRef));
    r.humidityEfficiencyRef = r2(get(kHumEffRef));
    // Good as it stands when both flows are equal; otherwise RecuperatorCalculation replaces
    // dryEfficiency after a balanced rating.
    r.makerEfficiency = r.dryEfficiency = get(kMakerEff);
    r.humidityEfficiency = r2(get(kHumEff));
    r.supplyOutTemp = r2(get(kSupplyOutT));
    r.supplyOutRH = r2(std::min(100.0, get(kSupplyOutRH)));
    r.exhaustOutTemp = r2(get(kExhaustOutT));
    r.exhaustOutRH = r2(std::min(100.0, get(kExhaustOutRH)));
    r.model = srv.GetText(kModel[k]);
    r.exhaustPressureDrop = r2(get(kExhaustDrop));
    r.supplyPressureDrop = r2(get(kSupplyDrop));
    r.height = int(get(kHeight));
    r.width = double(r.height);
    r.length = int(get(kLength));
    r.weight = get(kWeight);
    r.diameter = int(get(kDiameter));
    // This is an input read back, so the solutions of one pass share it.
    r.rotorValue = srv.Get(kRotorParam);
    r.modelInfo = srv.GetText(kModelInfo[k]);
    r.exhaustVelocity = get(kExhaustVel);
    r.supplyVelocity = get(kSupplyVel);
    r.frostRisk = int(get(kFrost));
    r.extraValue4 = get(kExtra4);
    r.summerPower = r2(get(kSummerPower));
    r.summerExtraA = std::abs(get(kSummerExtraA));
    r.summerEfficiencyRef = r2(get(kSummerEffRef));
    r.summerSupplyOutTemp = r2(get(kSummerSupplyOutT));
    r.summerSupplyOutRH = r2(std::min(100.0, get(kSummerSupplyOutRH)));
    r.summerExhaustOutTemp = r2(get(kSummerExhaustOutT));
    r.summerExhaustOutRH = r2(std::min(100.0, get(kSummerExhaustOutRH)));
    r.summerExhaustDrop = r2(get(kSummerExhaustDrop));
    r.summerSupplyDrop = r2(get(kSummerSupplyDrop));
    r.summerMakerEfficiency = r2(get(kSummerMakerEff));
    r.summerHumidityEfficiency = r2(get(kSummerHumEff));
    r.summerHumidityEfficiencyRef = r2(get(kSummerHumEffRef));
    r.summerFrostRisk = int(get(kSummerFrost));
    r.summerExtraValue4 = get(kSummerExtra4);
    r.nominalSupplyDrop = r2(float(get(kNominalSupply)));
    r.nominalExhaustDrop = r2(float(get(kNominalExhaust)));
    // For several wheels the nominal drops are divided by their number: 300 for two wheels gives
    // 150 each.
    if (r.quantity >= 2) {
        r.nominalSupplyDrop /= r.quantity;
        r.nominalExhaustDrop /= r.quantity;
    }
    r.extraValue3 = get(kExtra3);
}

bool CRecupRotativoCalc::RecuperatorCalculation()
{
    // Rates the wheel variants in up to five passes and collects up to three solutions from each.
    // Returns false when the server is missing or when the first pass finds nothing.
    COffer *u = s->m_pOffer;
    qv::UnitAccess *unit = s->Unit();
    ClearResults();
    WriteLogLine(QStringLiteral("rec rot CreateDispatch 0"));
    // The server is kept between calculations and created only when there is none, that is at
    // first use or after ReleaseServer.
    if (!m_server) {
        QString why;
        m_server = qv::RecuperatorServer::Create(&why);
        if (!m_server)
            WriteLogLine(QStringLiteral("rec rot recuperator: ") + why);
    }
    WriteLogLine(QStringLiteral("rec rot CreateDispatch 1"));
    ClearResults();
    if (!m_server) {
        // Without the maker's program no wheel can be selected.
        AfxMessageBox(InterfaceLanguage().GetText(1140391), MB_OK | MB_ICONINFORMATION);
        s->wheelCalcFlag = 1;
        return false;
    }
    qv::RecuperatorServer &srv = *m_server;
    const double pressure = SitePressure();
    srv.Put(kMode, 1);
    srv.Put(kAirPressure, pressure / 100.0);
    srv.Put(kRotorType, 0);
    // The wheel side.
    double S = 0;
    if (u && u->FIANCO) {
        S = std::min(2 * u->GetOuterBaseAt(99) - (unit ? unit->GetPanelThickness2x(-1) : 0),
                     double(u->GetAltezzaSect(99)));
    } else if (u) {
        S = u->GetBaseSect(99) + s->GetOption(QStringLiteral("LARGHRECROTSUP"));
    }
    int sideStep = 0;
    // Replaces the side worked out above. A side of 1200 gives S = 1300 and sideStep = 13 - 4 = 9.
    if (option("LATOEFFETTIVORECUPERATOREROT") == 1) {
        S = s->wheelDims.value(2) + 100;
        sideStep = int(S / 100) - 4;
    }
    srv.Put(kSideStep, sideStep);
    effectiveWheelSide = S;
    srv.Put(kWheelSide, S);
    srv.Put(kParam3F, 0);
    srv.Put(kVariant, 1);
    srv.Put(kRotorParam, 15);
    switch (s->GetValAccessorio(171)) {
    case 459: srv.Put(kRotorType, 1); break;
    case 460: srv.Put(kRotorType, 2); break;
    case 610:
        srv.Put(kRotorType, 7);
        srv.Put(kRotorParam, 20);
        break;
    default: break;
    }
    if (s->GetValAccessorio(168) == 454) {
        // Comes after the switch on purpose of its effect: it overrides the rotor type chosen
        // there. It also changes accessory 171 of the section itself, so the section's own choice
        // is altered by a calculation.
        srv.Put(kRotorType, 5);
        s->SetValAccessorio(171, 459);
    }
    srv.Put(kOptionA, 0);
    srv.Put(kOptionB, 0);
    srv.Put(kOptionC, 0);
    srv.Put(kParam9B, 1);
    srv.Put(kParam27, s->GetValAccessorio(169) == 455 ? 1 : 2);
    const int lowerRow = s->m_bSopra ? 0 : 1;
    const bool vertical = s->GetValAccessorio(196) == 524 || (u && u->m_bLivelloSuperiore);
    // Combines direction and row: a vertical arrangement gives 122 or 132, a horizontal one 231 or
    // 241, the first of each pair when m_bSopra is not set.
    srv.Put(kParam29, vertical ? (lowerRow == 1 ? 122 : 132) : (lowerRow == 1 ? 231 : 241));
    srv.Put(kMaxDrop, s->DPIMPOSTATA);
    srv.Put(kMinEff, s->MINREND);
    srv.Put(kParam0A, 3);
    srv.Put(kOutdoorFlow, s->PORTESTERNA);
    srv.Put(kOutdoorTemp, s->TEMPESTERNA);
    srv.Put(kOutdoorRH, s->URESTERNA);
    srv.Put(kExhaustFlow, s->PORTESPULSA);
    srv.Put(kExhaustTemp, s->TEMPESPULSA);
    srv.Put(kExhaustRH, s->URESPULSA);
    // Kept as a function because the balanced ratings in the loop overwrite the second air state,
    // which has to be restored before the next pass.
    const auto putSummer = [&] {
        srv.Put(kOutdoorFlow2, s->PORTESTERNA);
        srv.Put(kOutdoorTemp2, u ? u->TEMPESTESTERNA : 0.0);
        srv.Put(kOutdoorRH2, u ? u->UMESTESTERNA : 0.0);
        srv.Put(kExhaustFlow2, s->PORTESPULSA);
        srv.Put(kExhaustTemp2, u ? u->TEMPESTRICIR : 0.0);
        srv.Put(kExhaustRH2, u ? u->UMESTRICIR : 0.0);
    };
    putSummer();
    double unused[1];
    ApplyCatalogueTemperature(unused, !(u && u->m_bCatalogo) || s->outdoorFromSection);

    const int passes = RecuperatorPasses();
    // The variant of each pass, stored in its records. It has to agree with kVariant, which is set
    // to 1 before the loop and advanced at the end of each pass.
    static const int variants[] = {1, 0, 2, 3, 4};
    for (int k = 0; k < passes; ++k) {
        const int start = int(results.size());
        WriteLogLine(QStringLiteral("rec rot prima di calcolo"));
        int status = srv.Calculate();
        WriteLogLine(QStringLiteral("rec rot dopo di calcolo"));
        // With a fixed wheel side a status of 0 is read as one solution, so it does not end the
        // calculation below.
        if (option("LATOEFFETTIVORECUPERATOREROT") == 1 && status == 0)
            status = 1;
        ReportRecuperatorStatus(status, false);
        const int v = variants[k];
        // Nothing in the first pass ends the whole calculation. The server is released, so the
        // next calculation starts with a new one. In later passes a status of 0 merely adds no
        // wheels.
        if (status == 0 && k == 0) {
            ClearResults();
            ReleaseServer();
            s->SetModified(false);
            s->m_bCalcolata = 1;
            if (onRecalcUnit)
                onRecalcUnit();
            AfxMessageBox(QString::asprintf("Recuperatore non selezionabile.\nErr:%d Recuperi", int(results.size())), MB_OK);
            return false;
        }
        // The solutions kept by this pass, each with its own slot.
        QList<int> kept;
        if (status != 0 && !s->wheelCalcFlag) {
            // A status that is no error is the number of solutions; the Slots tables hold ids for
            // three.
            const int count = std::min(status, 3);
            for (int slot = 0; slot < count; ++slot) {
                sRecup r;
                readSolution(slot, v, r);
                WriteLogLine(QStringLiteral("rec rot dopo %1 risult").arg(slot + 1));
                // The set drop may be exceeded by 5 %: with a limit of 200, a wheel with 210 is
                // still kept. With FIANCO only single wheels are accepted.
                if (r.supplyPressureDrop <= 1.05 * s->DPIMPOSTATA && !(u && u->FIANCO && r.quantity != 1)) {
                    results.append(r);
                    kept.append(slot);
                }
            }
            if (!kept.isEmpty()) {
                // With unequal flows the design efficiency is not a balanced one. The design air
                // is therefore put into the second state with the outdoor flow on both sides, and
                // the efficiency is read from the summer slots. Record start + j belongs to slot
                // kept[j], because solutions can have been dropped in between.
                if (s->PORTESTERNA != s->PORTESPULSA) {
                    srv.Put(kOutdoorFlow2, s->PORTESTERNA);
                    srv.Put(kExhaustFlow2, s->PORTESTERNA);
                    srv.Put(kOutdoorTemp2, s->TEMPESTERNA);
                    srv.Put(kOutdoorRH2, s->URESTERNA);
                    srv.Put(kExhaustTemp2, s->TEMPESPULSA);
                    srv.Put(kExhaustRH2, s->URESPULSA);
                    WriteLogLine(QStringLiteral("rec rot eco 1"));
                    srv.Calculate();
                    for (int j = 0; j < kept.size(); ++j)
                        results[start + j].dryEfficiency = r2(srv.Get(kSummerMakerEff[kept[j]]));
                    putSummer();
                }
                srv.Put(kOutdoorFlow2, s->PORTESTERNA);
                srv.Put(kExhaustFlow2, s->PORTESTERNA);
                // A second balanced rating at fixed conditions, 5 °C outdoor and 25 °C exhaust
                // with almost dry air, so that the ecodesign efficiency and the two drops read
                // below do not depend on the design temperatures.
                srv.Put(kOutdoorTemp2, 5);
                srv.Put(kOutdoorRH2, 0.0001);
                srv.Put(kExhaustTemp2, 25);
                srv.Put(kExhaustRH2, 0.0001);
                WriteLogLine(QStringLiteral("rec rot eco bil "));
                srv.Calculate();
                for (int j = 0; j < kept.size(); ++j) {
                    sRecup &r = results[start + j];
                    r.ecodesignEfficiency = r2(srv.Get(kSummerMakerEff[kept[j]]));
                    r.sfpExhaustDrop = r2(srv.Get(kSummerExhaustDrop[kept[j]]));
                    r.sfpSupplyDrop = r2(srv.Get(kSummerSupplyDrop[kept[j]]));
                }
                putSummer();
                WriteLogLine(QStringLiteral("rec rot eco bil exit"));
            }
        } else {
            // An error is shown to the user only after the last pass, and only when no pass has
            // given a wheel; until then another variant may still succeed.
            if (k == passes - 1 && s->wheelCalcFlag && results.isEmpty())
                ReportRecuperatorStatus(status, true);
            if (onRecalcUnit)
                onRecalcUnit();
        }
        // Prepares the next pass in the order of the variants table: after the first comes 0, then
        // 2, 3 and 4. The value set in the last pass is not calculated with here.
        srv.Put(kVariant, k == 0 ? 0 : k == 1 ? 2 : k == 2 ? 3 : 4);
        WriteLogLine(QStringLiteral("rec rot cambi passo "));
    }
    WriteLogLine(QStringLiteral("rec rot prima di delete"));
    WriteLogLine(QStringLiteral("rec rot dopo di delete"));
    // True means that the passes ran, not that a wheel was found: results can be empty, and
    // ChooseResult then answers -1.
    return true;
}

// ---- prices shown ----------------------------------------------------------------------------

bool CRecupRotativoCalc::PricesShown()
{
    // The option gives the name of a settings key, and the level is read under that name. A level
    // of 10 or more shows prices, and so does VISUALIZZAPREZZI at 1; an empty name counts as level
    // 0.
    const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
    const int level = key.isEmpty() ? 0 : qv::Settings::instance().value(QStringLiteral("Options"), key, 0).toInt();
    return level >= 10 || option("VISUALIZZAPREZZI") == 1;
}

double CRecupRotativoCalc::ShownPrice(const sRecup &r) const
{
    qv::UnitAccess *unit = s->Unit();
    // Steps in order: unit multiplier, factor 3.2, exchange rate, rounding to a whole number. A
    // price of 1000 with a multiplier of 1.1 gives 1100, then 3520, and with a cambio of 1.6 the
    // result is 2200.
    double price = r.price * (unit ? unit->GetMoltiplicatore(0) : 1.0);
    // Hidden prices come out as 0, so the caller needs no test of its own.
    if (!PricesShown())
        price = 0;
    price *= 3.2;
    // The division is left out for currency value 11 and for a rate that is not above 0, which
    // would otherwise divide by zero.
    if (option("VALUTAPREZZI") != 11 && s->m_pOffer && s->m_pOffer->cambio > 0)
        price /= s->m_pOffer->cambio;
    return RoundToDecimals(price, 0);
}
