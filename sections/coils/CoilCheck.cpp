// The check calculation of a chosen coil and the maker input records it
// hands each maker's library.

#include "sections/coils/CoilCheck.h"

#include "makers/pb3s/Pb3sRecord.h"
#include "sections/coils/CalcKFLCoil.h"
#include "sections/coils/OwnMakerLibraries.h"

#include "calc/Gas.h"
#include "core/AppHelpers.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CoilMakerLibrary.h"
#include "sections/coils/CoilMakerTables.h"
#include "sections/coils/CoilMakersLibrary.h"

#include <QSqlQuery>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace qv {
namespace {

double r2(double v) { return RoundToDecimals(v, 2); }
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
QString text(int id) { return InterfaceLanguage().GetText(id); }

// Fin and tube of the chosen coil: the thickness in mm (the low half of the
// list's item data, in micrometres, rounded to 2 decimals) and the kind
// (the high half); 0 and 0 when the page has not set them.
double thickness(int data) { return data < 0 ? 0.0 : RoundToDecimals((data & 0xFFFF) / 1000.0, 2); }
int kind(int data) { return data < 0 ? 0 : data >> 16; }
bool evaporatorOf(const CBatteriaSect &s) { return s.m_nTipo == 1; }
// Air density at the unit's standard pressure, kg/m³.
double unitDensity(const COffer *u) { return (u ? u->ATMPRESSSTD : 101325.0) / 84134.05; }
double altitude(const COffer *u) { return u ? u->ALTITUDINE : 0.0; }
// Frames 0, 1 and 2 give 11, 16 and 25; any other value falls to 15. CheckInputDbmTable may change
// TELAIO first, so it must call this after its tube type cases.
double frameCode(int frame) { return frame == 0 ? 11 : frame == 1 ? 16 : frame == 2 ? 25 : 15; }
// An element the maker did not fill counts as not set.
bool set(const COILMULTIRESULT &out, int i) { return !out.IsUnused(i); }
// True for a number as well as for a blank text. Check::faco relies on this: a text in element 68
// or 90 refuses the answer, a number there does not.
bool emptyText(const COILMULTIRESULT &out, int i)
{
    const QVariant &v = out.valori[size_t(i)];
    return v.typeId() != QMetaType::QString || v.toString().trimmed().isEmpty();
}

void logOutput(const COILMULTIRESULT &out)
{
    for (int i = 0; i < COILMULTIRESULT::Size; ++i) {
        if (out.IsUnused(i))
            continue;
        const QVariant &v = out.valori[size_t(i)];
        WriteLogLine(v.typeId() == QMetaType::QString ? QString::asprintf("aRis[%d] = %s\n", i, qPrintable(v.toString()))
                                                      : QString::asprintf("aRis[%d] = %.2f\n", i, v.toDouble()));
    }
}

// The coil row of the unit's coil geometries that the chosen coil comes
// from: its COEFF5; 0 when the unit has no such row.
double coilRowCoeff5(const CBatteriaSect &s, const COffer *u)
{
    if (!u)
        return 0.0;
    // The false keeps Qt from opening a closed connection as a side effect of the lookup. A closed
    // database, a failed query and a missing row all give 0, so the caller cannot tell them from a
    // stored 0.
    QSqlDatabase db = QSqlDatabase::database(g_dsMacchine.connectionName(), false);
    if (!db.isOpen())
        return 0.0;
    QSqlQuery q(db);
    if (!q.prepare(qv::sqlFor(q, QStringLiteral("SELECT COEFF5 FROM [SEZIONE BATTERIA] WHERE SECTTYPE=? AND "
                                                "IDMACCHINA=? AND GEOMETRIA=? AND RANGHI=? ORDER BY RANGHI"))))
        return 0.0;
    q.addBindValue(s.m_nTipo);
    q.addBindValue(u->IdMacchinaBatterie);
    q.addBindValue(int(s.TipoBatt));
    q.addBindValue(int(s.Ranghi));
    return q.exec() && q.next() ? q.value(0).toDouble() : 0.0;
}

// Water's volumetric heat capacity, kcal/(dm³ K), at a temperature in °C
// (density and specific heat of liquid water, 0-100 °C); a water-glycol
// mixture 0.27 % lower for each percent of glycol.
double volumetricHeat(double t, double glycolPercent)
{
    // Both clamps keep the formulas inside the range they hold for. At 45 °C and no glycol the
    // result is about 0.989, so 1000 l/h carry about 989 kcal/h for each kelvin; 30 % glycol
    // multiplies that by 1 - 0.0027 * 30 = 0.919. Check::dbm uses the product as the divisor of
    // the liquid balance.
    t = std::clamp(t, 0.0, 100.0);
    const double rho = 1000.0 * (1.0 - (t + 288.9414) / (508929.2 * (t + 68.12963)) * (t - 3.9863) * (t - 3.9863));
    const double cp = 4217.4 - 3.720283 * t + 0.1412855 * t * t - 2.654387e-3 * t * t * t + 2.093236e-5 * t * t * t * t;
    const double mix = 1.0 - 0.0027 * std::clamp(glycolPercent, 0.0, 100.0);
    return rho / 1000.0 * cp / 4186.8 * mix;
}

CoilCheckLibraries installed()
{
    // Each entry looks its library up when it is called and not when this table is built. The
    // entries set here are therefore never empty, and a missing library shows in the answer
    // instead: -1 for DBM, kLibraryMissing for the coil makers' library and an error text for 3S.
    // The tests for an empty entry in Check matter for a table whose entries were replaced through
    // CheckLibraries().
    CoilCheckLibraries libs;
    libs.dbm = [](const double *in, COILMULTIRESULT &out) {
        CoilMakerLibrary *lib = CoilMakerLibrary::Dbm();
        return lib ? lib->Calculate(in, out) : -1;
    };
    libs.dbmRefrigerant = [](const double *in, COILMULTIRESULT &out) {
        CoilMakerLibrary *lib = CoilMakerLibrary::Dbm();
        return lib && lib->HasRefrigerant() ? lib->CalculateRefrigerant(in, out) : -1;
    };
    // HIDRIA, TPS-IMP, FACO and HCCOILS: the coil makers' library; an entry
    // whose library is missing answers kLibraryMissing.
    const auto call = [](auto member) {
        // Takes a pointer to a member of the entry table, so one lambda serves the three makers
        // that share a signature. The two TPS entries have signatures of their own and repeat the
        // same test by hand.
        return [member](const double *in, COILMULTIRESULT &out) {
            const auto &fn = CoilMakers().*member;
            return fn ? fn(in, out) : kLibraryMissing;
        };
    };
    libs.hidria = call(&CoilMakerEntries::hidria);
    libs.faco = call(&CoilMakerEntries::faco);
    libs.hccoils = call(&CoilMakerEntries::hccoils);
    libs.tpsCalculate = [](const double *in, const QString &text, int kind) {
        const auto &fn = CoilMakers().tpsCalculate;
        return fn ? fn(in, text, kind) : kLibraryMissing;
    };
    libs.tpsGetResult = [](COILMULTIRESULT &out, int number) {
        const auto &fn = CoilMakers().tpsGetResult;
        return fn ? fn(out, number) : kLibraryMissing;
    };
    // 3S: its library of the installation folder; a missing library answers
    // with an error text of its own.
    libs.treS = [](const QByteArray &in, QByteArray &out) {
        auto calc = reinterpret_cast<pb3s::CalcFn>(OwnMakerEntry(QStringLiteral("PB3STC"), "PB3STC_Calc"));
        out = QByteArray(pb3s::kOutputSize, '\0');
        // calc gets bare pointers and no lengths, so the input must have at least kInputSize bytes
        // and the output its full kOutputSize before the call. The error text starts with "ERR"
        // because Check::treS recognises a refusal by those letters; sizeof copies its closing
        // zero as well.
        if (!calc || in.size() < pb3s::kInputSize) {
            static const char text[] = "ERR PB3STC not available.";
            std::memcpy(out.data(), text, sizeof text);
            return;
        }
        calc(reinterpret_cast<const unsigned char *>(in.constData()), reinterpret_cast<unsigned char *>(out.data()));
    };
    // KFL: the exchange with the KFL program, every answer element unused first.
    libs.kfl = [](const double *in, COILMULTIRESULT &out) {
        // CalcKFLCoil fills the record in its last step and leaves it alone on the earlier
        // returns, so without this call a failed exchange could show elements of a previous one.
        // quiet is left at false, so its message boxes appear during a check.
        out.Clear();
        return CalcKFLCoil(in, out);
    };
    return libs;
}

} // namespace

CoilCheckLibraries &CheckLibraries()
{
    // Built on first use and shared by all checks. The reference lets a caller put its own
    // functions in place of the entries; they stay until ResetCheckLibraries assigns a new set.
    static CoilCheckLibraries libs = installed();
    return libs;
}

void ResetCheckLibraries() { CheckLibraries() = installed(); }

// ---- 3S blocks ------------------------------------------------------------------------

float Float3S(const QByteArray &block, int offset)
{
    // An offset outside the block reads as 0 instead of running past its end; in a block of 200
    // bytes, 196 is the last offset that passes. The bits go through an integer so that the byte
    // order is fixed as little-endian on any machine, and memcpy moves them into the float without
    // an aliasing cast.
    if (offset < 0 || offset + 4 > block.size())
        return 0.0f;
    float v = 0.0f;
    const quint32 bits = qFromLittleEndian<quint32>(block.constData() + offset);
    std::memcpy(&v, &bits, 4);
    return v;
}

qint32 Int3S(const QByteArray &block, int offset)
{
    if (offset < 0 || offset + 4 > block.size())
        return 0;
    return qFromLittleEndian<qint32>(block.constData() + offset);
}

void SetFloat3S(QByteArray &block, int offset, float value)
{
    // A write that does not fit is dropped without a sign to the caller, so a wrong offset in
    // CheckInput3S would show as a field left at 0.
    if (offset < 0 || offset + 4 > block.size())
        return;
    quint32 bits = 0;
    std::memcpy(&bits, &value, 4);
    qToLittleEndian<quint32>(bits, block.data() + offset);
}

void SetInt3S(QByteArray &block, int offset, qint32 value)
{
    if (offset < 0 || offset + 4 > block.size())
        return;
    qToLittleEndian<qint32>(value, block.data() + offset);
}

// ---- pitch codes --------------------------------------------------------------------------

int KflPitchCode(double pitch)
{
    // The comparison below is exact, so a pitch must equal one of the listed values: 2.1 gives 24,
    // while 2.05 gives -1. The codes skip 21, just as the record check in KflInputLine does. An
    // unlisted pitch therefore ends the exchange with -98 before any file is written.
    static const std::pair<double, int> codes[] = {
        {1.6, 20},  {1.8, 22},  {2.0, 23},  {2.1, 24},  {2.3, 25},  {2.5, 26},  {2.8, 27},  {3.0, 28},
        {3.2, 29},  {3.5, 30},  {4.0, 31},  {4.2, 32},  {4.5, 33},  {4.8, 34},  {5.0, 35},  {5.5, 36},
        {6.0, 37},  {6.5, 38},  {7.0, 39},  {7.5, 40},  {8.0, 41},  {8.5, 42},  {9.0, 43},  {9.5, 44},
        {10.0, 45}, {10.5, 46}, {11.0, 47}, {12.0, 48}, {16.0, 49}, {22.0, 50}};
    for (const auto &c : codes)
        if (pitch == c.first)
            return c.second;
    return -1;
}

int FacoPitchCode(double pitch)
{
    // As with KflPitchCode, the match is exact and the codes have a gap: 5.0 gives 6 and 6.0 gives
    // 8. Here a pitch outside the list does not stop the check; CheckInputFaco sends the -1 on in
    // element 9.
    static const std::pair<double, int> codes[] = {{1.6, 1}, {2.0, 2}, {2.5, 3}, {3.0, 4}, {4.0, 5},
                                                   {5.0, 6}, {6.0, 8}, {7.0, 9}, {8.0, 10}};
    for (const auto &c : codes)
        if (pitch == c.first)
            return c.second;
    return -1;
}

// ---- the makers' input records ----------------------------------------------------------

double CheckLiquidOutlet(const CBatteriaSect &s)
{
    // The outlet the user gave; with a flow given, the outlet the check is
    // trying (TLOUTVER, set by the search for that flow).
    return s.PortataVerData == 0 && !evaporatorOf(s) ? s.TLOUTVERDATO : s.TLOUTVER;
}

// Builds the 3S input as 200 zeroed bytes with values at fixed byte offsets, so a field that is
// not set reads as 0. Hourly flows are divided by 3600: an air flow of 7200 is sent as 2. The coil
// is not changed, and a null unit gives 0 for the height and the Eurovent flag.
QByteArray CheckInput3S(const CBatteriaSect &s, const COffer *u)
{
    QByteArray b(200, '\0');
    const bool evap = evaporatorOf(s);
    const int liquid = s.PortataVerData;
    SetFloat3S(b, 0, float(s.PORT / 3600.0));
    SetFloat3S(b, 8, float(s.TGINVER == 0.0 ? 0.01 : s.TGINVER));
    SetFloat3S(b, 12, float(s.UMGINVER));
    int refrigerant = 0;
    // The program's refrigerant numbers 4, 12, 13 and 16 become 4, 6, 7 and 10. A refrigerant
    // outside this list is sent as 0, the same value that a liquid coil sends.
    if (evap)
        refrigerant = s.TipoLiq == 4 ? 4 : s.TipoLiq == 12 ? 6 : s.TipoLiq == 13 ? 7 : s.TipoLiq == 16 ? 10 : 0;
    SetInt3S(b, 32, refrigerant);
    SetInt3S(b, 36, evap ? 4 : s.PercGlicole > 0 ? 2 : 1);
    SetFloat3S(b, 40, float(s.TLINVER));
    if (liquid == 0 && !evap)
        SetFloat3S(b, 44, float(s.TLOUTVERDATO));
    if (liquid != 0)
        SetFloat3S(b, 48, float(s.TLINVER + 3.0));
    SetFloat3S(b, 52, float(s.PercGlicole));
    SetInt3S(b, 80, s.NCircuiti);
    if (liquid == 1 || (liquid == 0 && evap))
        SetFloat3S(b, 84, float(s.PORTATALIQVER / 3600.0));
    const int g = s.TipoBatt;
    // Geometries 1, 13, 3 and 2 become 1, 2, 3 and 4. The flag at offset 132 is 1 for the same
    // four, so a geometry added here has to be added there too.
    SetInt3S(b, 88, g == 1 ? 1 : g == 13 ? 2 : g == 3 ? 3 : g == 2 ? 4 : 0);
    SetInt3S(b, 92, 1);
    SetFloat3S(b, 96, evap || s.TipoTubo == 2 ? 1.0f : 0.0f);
    const int f = s.TipoAletta;
    SetInt3S(b, 100, f >= 0 && f <= 3 ? f + 1 : 0);
    SetFloat3S(b, 108, float(s.PassoAlette));
    const UnitAccess *unit = s.Unit();
    SetInt3S(b, 112, unit ? int(unit->GetBase1At(s.m_nPosizione, false)) : 0);
    SetInt3S(b, 116, u ? u->GetAlt1At(s.m_nPosizione) : 0);
    SetInt3S(b, 128, s.Ranghi);
    SetFloat3S(b, 132, g == 1 || g == 13 || g == 3 || g == 2 ? 1.0f : 0.0f);
    SetInt3S(b, 168, u && u->EUROVENT ? 1 : 0);
    return b;
}

// Fills the HIDRIA record by position, with 0 in the elements not named. The liquid side is given
// in one of two ways: kind 0 sends the wanted outlet temperature in element 27, the other kinds
// send the flow in element 29. Setting NBatt to 1 changes the coil itself, which is why the coil
// is not const here.
CheckRecord CheckInputHidria(CBatteriaSect &s, const COffer *u)
{
    CheckRecord in{};
    const int liquid = s.PortataVerData;
    in[0] = 1;
    in[1] = s.TipoBatt == 1 ? 1 : 0;
    in[4] = 1;
    in[5] = thickness(s.DatoAletta);
    in[6] = kind(s.DatoAletta);
    in[7] = s.PassoAlette;
    in[9] = thickness(s.DatoTubo);
    in[10] = kind(s.DatoTubo);
    in[11] = 1;
    in[12] = s.TELAIO;
    in[13] = s.AltAlettata;
    in[14] = s.BaseAlettata;
    s.NBatt = 1;
    in[15] = s.Ranghi;
    in[16] = s.NCircuiti;
    in[19] = altitude(u);
    in[20] = unitDensity(u);
    in[21] = s.PORT;
    in[22] = s.TGINVER;
    in[23] = s.UMGINVER;
    in[26] = s.TLINVER;
    if (liquid == 0)
        in[27] = s.TLOUTVERDATO;
    else
        in[29] = s.PORTATALIQVER / 1000.0;
    in[31] = s.PercGlicole;
    if (s.PercGlicole > 0)
        in[32] = s.TipoGlic == 0 ? 1 : s.TipoGlic == 2 ? 2 : 0;
    in[41] = s.DIMFT ? 1 : 0;
    return in;
}

CheckRecord CheckInputTps(CBatteriaSect &s, const COffer *u)
{
    CheckRecord in;
    // -999 marks an element as not given, unlike the other makers' records, which start at 0. That
    // is why zeros are written one by one below: leaving out such a line would send -999 and not
    // 0.
    in.fill(-999.0);
    const bool evap = evaporatorOf(s);
    const int liquid = s.PortataVerData;
    in[0] = altitude(u);
    in[1] = (u ? u->ATMPRESSSTD : 101325.0) / 100.0;
    in[2] = unitDensity(u);
    in[3] = 3;
    in[4] = evap ? 2 : 1;
    in[5] = 0;
    in[6] = s.PORT;
    in[7] = s.TGINVER;
    in[8] = s.UMGINVER;
    in[13] = in[15] = in[17] = 0;
    // The type is split into two facts: 0 and 1 give fluid 1, 2 and 3 give fluid 2, while even
    // types put the percentage into element 17 and odd ones into 15. Type 3 at 30 % sends 2 in
    // element 13, 30 in element 15 and 0 in element 17.
    if (s.PercGlicole != 0) {
        in[13] = s.TipoGlic < 2 ? 1 : 2;
        if (s.TipoGlic == 0 || s.TipoGlic == 2)
            in[17] = s.PercGlicole;
        else
            in[15] = s.PercGlicole;
    }
    // The flow is sent per second. Kind 1 and evaporators divide the hourly figure by 3600; kind 2
    // is in m³/h and is first multiplied by 1000, so 3.6 m³/h give 1. With an outlet temperature
    // given, the element stays at -999 and element 22 carries the outlet.
    if (evap || liquid == 1)
        in[14] = s.PORTATALIQVER / 3600.0;
    else if (liquid == 2)
        in[14] = s.PORTATALIQVER * 1000.0 / 3600.0;
    if (!evap) {
        in[21] = s.TLINVER;
        if (liquid == 0)
            in[22] = s.TLOUTVERDATO;
    }
    in[27] = 0;
    in[28] = kind(s.DatoAletta);
    in[29] = 1;
    // The frame group and thickness index of the frame table's row TELAIO.
    const TpsFrameRow *frame = TpsFrame(s.TELAIO);
    in[30] = frame ? frame->group : 0;
    in[34] = frame ? frame->index : 0;
    in[35] = 0;
    in[31] = evap ? 1 : 6;
    const double tf = thickness(s.DatoAletta), tt = thickness(s.DatoTubo);
    // The classes do not rise with the thickness: up to 0.11 is 1, up to 0.12 is 3 and anything
    // thicker is 2. The tests must stay in this order, since each relies on the smaller
    // thicknesses being gone. A thickness that is not set is 0 and falls into class 1.
    in[32] = tf <= 0.11 ? 1 : tf <= 0.12 ? 3 : 2;
    in[33] = tt <= 0.35 ? 1 : tt <= 0.40 ? 2 : 4;
    in[36] = s.TipoBatt == 1 ? 1 : 2;
    in[37] = s.BaseAlettata;
    in[38] = s.AltAlettata;
    s.NBatt = 1;
    in[44] = s.PassoAlette;
    in[48] = s.Ranghi;
    in[49] = s.NCircuiti;
    in[51] = s.LatoAttacchiBatteria;
    for (int i : {52, 53, 54, 56, 57})
        in[size_t(i)] = 0;
    for (int i = 59; i <= 68; ++i)
        in[size_t(i)] = 0;
    in[58] = 1;
    if (evap) {
        const int l = s.TipoLiq;
        // Translates the refrigerant into TPS's own number; one outside the list is sent as -1.
        // For an evaporator, TLINVER goes into element 72, and elements 21 and 22 keep their -999.
        in[71] = l == 4 ? 3 : l == 5 ? 6 : l == 7 ? 7 : l == 12 ? 2 : l == 13 ? 1 : l == 15 ? 5 : l == 16 ? 4 : -1;
        in[72] = s.TLINVER;
    }
    return in;
}

CheckRecord CheckInputFaco(CBatteriaSect &s, const COffer *u)
{
    CheckRecord in{};
    const int liquid = s.PortataVerData;
    in[0] = s.MODOCALCOLO;
    in[1] = s.TipoBatt == 2 ? 1 : 0;
    in[2] = s.PercGlicole > 0 ? 1 : 0;
    in[5] = in[15] = 1;
    in[8] = kind(s.DatoAletta);
    in[9] = FacoPitchCode(s.PassoAlette);
    const double tf = thickness(s.DatoAletta);
    // These equalities work on the two decimals that thickness() leaves. A value outside the list,
    // including the 0 of a fin that is not set, gives 6; the tube's list below ends in the same
    // way with 5.
    in[10] = tf == 0.10 ? 0 : tf == 0.13 ? 1 : tf == 0.25 ? 2 : tf == 0.40 ? 3 : tf == 0.20 ? 4 : tf == 0.11 ? 5 : 6;
    if (s.PercGlicole > 0)
        in[11] = s.TipoGlic == 1 ? 11 : s.TipoGlic == 3 ? 19 : 0;
    in[12] = s.TELAIO;
    in[17] = s.DIMFT ? 1 : 0;
    in[22] = s.TERMOSTATO ? 1 : 0;
    const double tt = thickness(s.DatoTubo);
    in[23] = tt == 0.35 ? 0 : tt == 0.40 ? 1 : tt == 0.70 ? 2 : tt == 1.0 ? 3 : tt == 1.5 ? 4 : 5;
    in[24] = kind(s.DatoTubo);
    in[25] = r2(s.PORT / 3600.0);
    in[26] = unitDensity(u);
    // An inlet of exactly 0 is sent as 0.01, as in the 3S block; other temperatures go through
    // unchanged.
    in[31] = s.TGINVER == 0.0 ? 0.01 : s.TGINVER;
    in[32] = s.UMGINVER;
    in[34] = s.AltAlettata;
    in[35] = s.BaseAlettata;
    s.NBatt = 1;
    in[38] = s.TLINVER;
    if (liquid == 0)
        in[39] = s.TLOUTVERDATO;
    else
        in[47] = s.PORTATALIQVER / 3600.0;
    in[41] = s.NCircuiti;
    in[42] = s.Ranghi;
    in[46] = s.safety;
    in[49] = s.PercGlicole;
    return in;
}

CheckRecord CheckInputKfl(CBatteriaSect &s, const COffer *u)
{
    CheckRecord in{};
    const bool evap = evaporatorOf(s);
    in[0] = evap ? 3 : 1;
    // Geometries other than 1 and 2 send 0, which lies outside the 21 to 29 that KflInputLine
    // accepts, so such a coil is refused before the program runs. An unlisted refrigerant, sent as
    // 0 below, or an unlisted pitch ends the same way.
    in[1] = s.TipoBatt == 1 ? 22 : s.TipoBatt == 2 ? 21 : 0;
    in[2] = 21;
    in[3] = KflPitchCode(s.PassoAlette);
    in[5] = 31;
    in[6] = in[1] == 21 || in[1] == 22 ? 0 : 1;
    if (evap) {
        const int l = s.TipoLiq;
        in[7] = l == 6 ? 2 : l == 5 ? 4 : l == 32 ? 5 : l == 4 ? 6 : l == 33 ? 7 : l == 13 ? 8 : l == 12 ? 9 : l == 16 ? 10
                : l == 15 ? 11 : 0;
        in[8] = s.TLINVER;
        in[9] = 10;
        in[10] = 10;
        // The 35 degrees are added up to a ceiling of 100: TLINVER 45 sends 80, and 70 sends 100
        // instead of 105.
        in[23] = std::min(s.TLINVER + 35.0, 100.0);
    } else {
        in[7] = 1;
        // The exchange takes glycol from 10 %.
        if (s.PercGlicole > 0 && s.PercGlicole < 10)
            s.PercGlicole = 10;
        in[8] = s.PercGlicole;
        in[9] = 1;
        in[10] = s.DiamCollettoreGeometria;
        in[23] = s.TLINVER;
        // A liquid outlet temperature given (kind 0) is sent as one, not as
        // a flow.
        if (s.PortataVerData == 0)
            in[24] = s.TLOUTVERDATO;
        else
            in[25] = s.PORTATALIQVER / 3600.0 / 1000.0;
    }
    in[11] = 3;
    in[15] = altitude(u);
    in[17] = s.safety;
    in[18] = r2(s.PORT / 3600.0);
    in[20] = s.TGINVER;
    // The exchange takes humidity as a fraction from 0 to 1, so 55 % is sent as 0.55; the
    // percentage itself would make KflInputLine refuse the record.
    in[21] = r2(s.UMGINVER / 100.0);
    in[27] = s.BASE;
    in[28] = s.ALT;
    in[29] = s.Ranghi;
    in[30] = s.NCircuiti;
    return in;
}

CheckRecord CheckInputHcCoils(CBatteriaSect &s, const COffer *u)
{
    CheckRecord in{};
    const int liquid = s.PortataVerData;
    CGas gas;
    in[1] = thickness(s.DatoTubo) < 0.36 ? 1 : 2;
    const double rho = gas.GetDensity(s.TGINVER, s.UMGINVER, 1.013);
    in[2] = rho > 0 ? s.PORT / 3600.0 * 1.204 / rho : 0.0;
    in[3] = 2;
    in[4] = s.TGINVER;
    in[5] = s.TEMPUSCITAFREDDAVER;
    in[7] = altitude(u);
    in[9] = s.PassoAlette;
    in[10] = 3;
    // 3 stands for every case but two: no glycol, or a type other than 0 and 2. Type 0 gives 1 and
    // type 2 gives 2, while the percentage goes into element 12 in all cases.
    if (s.PercGlicole > 0 && (s.TipoGlic == 0 || s.TipoGlic == 2))
        in[10] = s.TipoGlic == 0 ? 1 : 2;
    in[11] = kind(s.DatoAletta);
    in[12] = s.PercGlicole;
    in[13] = s.TELAIO + 1;
    in[14] = s.TLINVER;
    in[15] = in[17] = in[19] = in[29] = 1;
    if (liquid == 0)
        in[16] = s.TLOUTVERDATO;
    if (liquid == 1)
        in[18] = s.PORTATALIQVER / 3600.0;
    in[21] = s.AltAlettata;
    in[23] = s.BaseAlettata;
    in[22] = s.NCircuiti;
    s.NBatt = 1;
    in[24] = s.NBatt;
    in[25] = 75;
    in[26] = 4;
    in[30] = s.Ranghi;
    in[31] = s.DIMCOLL;
    in[32] = 2;
    return in;
}

// Builds the DBM library's record without changing the coil, so Check::dbm can call it again for
// each outlet it tries. Element 18 is what differs between those calls: it comes from
// CheckLiquidOutlet, which returns the trial value in TLOUTVER when a flow is given. The database
// is asked for COEFF5 on each call.
CheckRecord CheckInputDbmLibrary(const CBatteriaSect &s, const COffer *u)
{
    CheckRecord in{};
    in[0] = s.Ranghi;
    in[1] = s.ALT / 25.0;
    in[2] = s.BASE;
    in[3] = s.PassoAlette;
    in[4] = s.NCircuiti;
    in[5] = s.TipoBatt;
    in[8] = 2;
    in[9] = 0.1;
    in[13] = s.TGINVER;
    in[14] = s.UMGINVER;
    in[15] = s.PORT;
    in[16] = 1;
    in[17] = s.TLINVER;
    in[18] = CheckLiquidOutlet(s);
    if (s.PercGlicole != 0) {
        in[27] = s.TipoGlic < 2 ? 1 : 2;
        in[28] = s.PercGlicole;
    }
    in[37] = 1;
    in[38] = in[40] = 2;
    in[41] = 4;
    in[42] = s.F2;
    in[43] = s.F1;
    in[44] = s.ASECCOHC;
    in[45] = s.BSECCOHC;
    in[46] = s.CSECCOHC;
    in[47] = s.DSECCOHC;
    // The coil row's COEFF5, as the selection's record carries it.
    in[52] = coilRowCoeff5(s, u);
    return in;
}

// Builds the record for the precalculated table. Unlike CheckInputDbmLibrary it writes to the
// coil: NBatt becomes 1, and tube types 5 and 6 bring their own frame with them. Check::dbm
// reloads the page's controls after the call so that they show these changes.
CheckRecord CheckInputDbmTable(CBatteriaSect &s, const COffer *u)
{
    CheckRecord in{};
    in[0] = s.TipoBatt;
    in[1] = s.TGINVER;
    in[2] = s.UMGINVER;
    in[5] = s.PORT;
    in[8] = s.TipoTubo < 4 ? 1 : s.TipoTubo == 4 ? 6 : s.TipoTubo == 5 ? 3 : 17;
    in[14] = s.Ranghi;
    in[16] = s.PassoAlette;
    in[17] = s.NCircuiti;
    in[18] = s.BaseAlettata;
    in[19] = s.AltAlettata;
    s.NBatt = 1;
    in[26] = s.TLINVER;
    in[27] = CheckLiquidOutlet(s);
    in[33] = 1e-5 * (u ? u->ATMPRESSSTD : 101325.0);
    if (s.PercGlicole != 0) {
        in[40] = s.TipoGlic < 2 ? 1 : 2;
        // The percentage has two places, chosen by the type: 0 and 2 use element 42, the other
        // types use 41. Element 40 separately tells types 0 and 1 from the rest.
        in[(s.TipoGlic != 0 && s.TipoGlic != 2) ? 41 : 42] = s.PercGlicole;
    }
    const int size = u ? u->IDMacchina : 0;
    in[43] = size == 1 ? -25 : size == 2 ? 4 : size == 3 ? 20 : size == 4 ? 7 : 0;
    in[45] = in[59] = 1;
    in[51] = opt("MOLTBATTDBM");
    in[60] = 1;
    in[61] = 0;
    in[62] = 0;
    if (s.TipoTubo == 2)
        in[62] = s.TipoBatt == 2 ? 0.4 : 0.75;
    else if (s.TipoTubo == 3)
        in[62] = s.TipoBatt == 2 ? 0.6 : 1.0;
    else if (s.TipoTubo == 4) {
        in[61] = 0.2;
        in[62] = 1.5;
        in[64] = 4;
    } else if (s.TipoTubo == 5) {
        in[61] = 0.2;
        in[62] = 1;
        in[64] = 2;
        s.TELAIO = 1;
    } else if (s.TipoTubo == 6) {
        in[61] = 0.2;
        in[62] = 1;
        in[64] = 3;
        s.TELAIO = 2;
    }
    // Must follow the tube type cases above: type 5 sets TELAIO to 1 and type 6 to 2, so they send
    // 16 and 25 whatever frame the coil had before.
    in[50] = frameCode(s.TELAIO);
    in[70] = 0;
    in[77] = s.MODOCALCOLO;
    return in;
}

CheckRecord CheckInputDbmCondenser(const CBatteriaSect &s, const COffer *u)
{
    CheckRecord in{};
    const auto *evap = dynamic_cast<const CBatteriaEvapSect *>(&s);
    // At least one coil, so that a count of 0 cannot divide by zero below. The record describes a
    // single coil: an air flow of 9000 over 3 coils is sent as 3000. A finned height that is set
    // is taken as it stands, while the fallback ALT is divided by the count.
    const int coils = std::max(1, s.NBatt);
    in[0] = s.TipoBatt;
    in[1] = s.TGINVER;
    in[2] = s.UMGINVER;
    in[7] = s.PORT / coils;
    in[33] = (u ? u->ATMPRESSSTD : 101325.0) * 1e-5;
    in[14] = s.Ranghi;
    in[16] = s.PassoAlette;
    in[17] = s.NCircuiti;
    in[18] = s.BaseAlettata > 0 ? s.BaseAlettata : s.BASE;
    in[19] = s.AltAlettata > 0 ? s.AltAlettata : s.ALT / coils;
    in[43] = 1;
    in[45] = s.TipoLiq;
    in[50] = frameCode(s.TELAIO);
    in[51] = opt("MOLTBATTDBM");
    in[54] = s.TLINVER;
    in[57] = evap ? evap->Sottoraff : 0.0;
    in[58] = evap ? evap->Surrisc : 0.0;
    in[59] = 3.0;
    in[61] = s.SpessoreAletta;
    in[62] = s.SpessoreTubo;
    in[77] = s.MODOCALCOLO;
    in[91] = coils;
    return in;
}

QString CoilErrorReason(int code)
{
    // Codes outside this list get the general text 948717 with the number put in, which is why 154
    // skips to 948718.
    static const std::pair<int, int> reasons[] = {{101, 948710}, {102, 948711}, {103, 948712}, {150, 948713},
                                                  {151, 948714}, {152, 948715}, {153, 948716},
                                                  {154, 948718}};
    for (const auto &r : reasons)
        if (r.first == code)
            return text(r.second);
    QString t = text(948717);
    ReplacePlaceholder(QStringLiteral("(V1)"), t, QString::number(code));
    return t;
}

// ---- the check ------------------------------------------------------------------------------

namespace {

// How a maker's method ended. run() goes on to the target for Accepted and treats the other three
// alike, so what tells them apart for the user is the text left in warning.
enum class Answer { Accepted, Refused, Missing, NotRun };

// One check of one coil. run() picks the method of the coil's maker, which builds the input
// record, calls the library and copies the answer into the coil; target() then moves those figures
// from the rated capacity to the one asked for. The object borrows the coil, unit and page, and
// carries out, F, M and warning from one step to the next. It must be new for each check, since
// libraryMaker and warning are not reset.
class Check {
public:
    Check(CBatteriaSect &s, COffer *u, CoilCheckPage &page) : s(s), u(u), page(page) {}

    void run(bool maximumMode);

private:
    // Empties the results before a rating and shows that on the page. The pressure drops and the
    // liquid velocity are not touched here; clearResults() covers those as well when a check is
    // refused.
    void clear(bool keepOutlet)
    {
        s.TGOUTVER = s.UMGOUTVER = s.PortataLiqVerCalc = s.POTENZAVER = s.ValoreDXVer1 = s.ValoreDXVer2 = 0.0;
        if (!keepOutlet)
            s.TLOUTVER = 0.0;
        page.LoadControls();
    }
    void clearResults();
    // "Check without result: why".
    static QString reasonText(const QString &why)
    {
        QString t = text(948701);
        ReplacePlaceholder(QStringLiteral("(V1)"), t, why);
        return t;
    }
    // Shows the text and also stores it, because run() reloads the controls after a failed answer
    // and then shows the warning again from the stored copy.
    void missing(const char *entry)
    {
        warning = text(47498);
        ReplacePlaceholder(QStringLiteral("(V1)"), warning, QString::fromLatin1(entry));
        page.ShowWarning(warning);
    }
    static void recalcUnit() { SendProgramMessage(mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0); }
    // An element of the answer into a member; an element the maker left
    // unused leaves the member as it is.
    void take(double &member, int i, double factor = 1.0, bool round = false)
    {
        // The factor is applied before the rounding, so an element of 0.12345 with factor 1000
        // gives 123.45 and not 120.
        if (set(out, i))
            member = round ? r2(out.GetDouble(i) * factor) : out.GetDouble(i) * factor;
    }

    Answer treS();
    Answer hidria();
    Answer tps();
    Answer faco();
    Answer kfl();
    Answer hccoils();
    Answer dbm();
    void target(bool maximumMode);

    CBatteriaSect &s;
    COffer *u;
    CoilCheckPage &page;
    COILMULTIRESULT out;
    // F is the liquid flow of the rating, which target() compares with the flow available when an
    // outlet temperature is given. M divides the capacity to give the liquid's temperature drop,
    // so it is in kcal/h per kelvin; 0 means unknown, and the outlet then stays as rated.
    double F = 0.0, M = 0.0;
    bool libraryMaker = false;   // 3S or DBM: the liquid side follows M
    QString warning;             // what a refused check says, shown once the controls are loaded
};

Answer Check::treS()
{
    CoilCheckLibraries &lib = CheckLibraries();
    if (!lib.treS) {
        missing("PB3STC");
        s.VERIFICA = 0;
        s.TGOUTVER = s.UMGOUTVER = s.TLOUTVER = s.PortataLiqVerCalc = s.POTENZAVER = 0.0;
        return Answer::Missing;
    }
    const QByteArray in = CheckInput3S(s, u);
    QByteArray o(380, '\0');
    lib.treS(in, o);
    if (o.size() < 380)
        o.resize(380);
    // The first 172 bytes of the answer are text and the numbers start at offset 172. The limit
    // keeps the search for a closing zero from running into the numbers when the text fills its
    // whole space.
    const QString lead = QString::fromLatin1(o.constData(), int(qstrnlen(o.constData(), 172)));
    if (lead.contains(QLatin1String("ERR"))) {
        warning = lead;
        page.ShowWarning(lead);
        s.VERIFICA = 0;
        s.TGOUTVER = s.UMGOUTVER = s.TLOUTVER = s.PortataLiqVerCalc = s.POTENZAVER = 0.0;
        return Answer::Refused;
    }
    page.ShowWarning(QString());
    s.VERIFICA = 1;
    s.PortataLiqVerCalc = Float3S(o, 200) * 3600.0;
    s.TGOUTVER = Float3S(o, 176);
    s.UMGOUTVER = Float3S(o, 180);
    s.DpAirVer = Float3S(o, 208);
    s.TLOUTVER = Float3S(o, 216);
    // The library answers in kW and the coil keeps kcal/h, so 10 kW become 8600. The same factor
    // 860 is used for the other makers, apart from DBM, whose capacity is taken as it comes.
    s.POTENZAVER = Float3S(o, 172) * 860.0;
    s.VelLiqVer = r2(Float3S(o, 224));
    s.DpLiqVer = Float3S(o, 228);
    F = M = Float3S(o, 200) * 3600.0;
    // With no target entered, the outlet just calculated becomes the target. In target() a
    // temperature target then equals the result, and the test with >= counts it as reached.
    if (s.TEMPUSCITAFREDDAVER == 0.0)
        s.TEMPUSCITAFREDDAVER = s.TGOUTVER;
    page.LoadControls();
    s.GetUpstreamSection();
    return Answer::Accepted;
}

Answer Check::hidria()
{
    CoilCheckLibraries &lib = CheckLibraries();
    clear(false);
    if (!lib.hidria) {
        missing("HidriaCoils");
        return Answer::Missing;
    }
    const CheckRecord in = CheckInputHidria(s, u);
    const int result = lib.hidria(in.data(), out);
    if (result == kLibraryMissing) {
        missing("HidriaCoils");
        return Answer::Missing;
    }
    // The answer counts when the result is not negative and element 0 is filled. A missing library
    // is handled before this, because it needs a message naming the entry and no recalculation of
    // the unit.
    if (!(result >= 0 && set(out, 0))) {
        recalcUnit();
        return Answer::Refused;
    }
    page.ShowWarning(QString());
    s.VERIFICA = 1;
    take(s.PortataLiqVerCalc, 5, 1000.0, true);
    take(s.TGOUTVER, 12, 1.0, true);
    take(s.UMGOUTVER, 13, 1.0, true);
    take(s.DpAirVer, 11, 1.0, true);
    take(s.TLOUTVER, 40);
    take(s.POTENZAVER, 7, 860.0);
    take(s.VelLiqVer, 4, 1.0, true);
    take(s.DpLiqVer, 6, 1.0, true);
    s.ValoreDXVer1 = s.ValoreDXVer2 = 0.0;
    F = r2(out.GetDouble(5));
    return Answer::Accepted;
}

Answer Check::tps()
{
    CoilCheckLibraries &lib = CheckLibraries();
    clear(false);
    if (!lib.tpsCalculate || !lib.tpsGetResult) {
        missing("TPSCalculateSC");
        return Answer::Missing;
    }
    const bool evap = evaporatorOf(s);
    try {
        const CheckRecord in = CheckInputTps(s, u);
        // TPS works in two calls: the first calculates and the second fetches the result record,
        // so they cannot change places. Both codes must pass, the first within 1 to 999 and the
        // second 0 or -9015, and element 0 must be filled. An exception from either call ends as a
        // refusal.
        const int first = lib.tpsCalculate(in.data(), QString(), evap ? 2 : 1);
        if (first == kLibraryMissing) {
            missing("TPSCalculateSC");
            return Answer::Missing;
        }
        const int second = lib.tpsGetResult(out, 1);
        if (!(first >= 1 && first <= 999 && (second == 0 || second == -9015) && set(out, 0))) {
            recalcUnit();
            return Answer::Refused;
        }
    } catch (...) {
        recalcUnit();
        return Answer::Refused;
    }
    page.ShowWarning(QString());
    s.VERIFICA = 1;
    if (evap)
        take(s.PortataLiqVerCalc, 65);
    else
        take(s.PortataLiqVerCalc, 18, 3600.0, true);
    take(s.TGOUTVER, 8, 1.0, true);
    take(s.UMGOUTVER, 9, 1.0, true);
    take(s.DpAirVer, 3, 1.0, true);
    take(s.TLOUTVER, 21);
    take(s.POTENZAVER, 14, 860.0);
    take(s.VelLiqVer, 19, 1.0, true);
    take(s.DpLiqVer, 22, 1.0, true);
    if (evap) {
        s.ValoreDXVer1 = r2(out.GetDouble(63));
        s.ValoreDXVer2 = out.GetDouble(64);
        F = out.GetDouble(65);
    } else {
        s.ValoreDXVer1 = s.ValoreDXVer2 = 0.0;
        F = r2(out.GetDouble(18) * 3.6);
    }
    return Answer::Accepted;
}

Answer Check::faco()
{
    CoilCheckLibraries &lib = CheckLibraries();
    clear(false);
    if (!lib.faco) {
        missing("FACOCoils");
        return Answer::Missing;
    }
    const CheckRecord in = CheckInputFaco(s, u);
    const int result = lib.faco(in.data(), out);
    if (result == kLibraryMissing) {
        missing("FACOCoils");
        return Answer::Missing;
    }
    if (!(result >= 0 && result <= 999 && set(out, 0) && emptyText(out, 68) && emptyText(out, 90))) {
        recalcUnit();
        return Answer::Refused;
    }
    page.ShowWarning(QString());
    s.VERIFICA = 1;
    logOutput(out);
    take(s.PortataLiqVerCalc, 11, 3600.0, true);
    take(s.TGOUTVER, 1, 1.0, true);
    // Element 13 is the liquid velocity: FACO gives no outlet humidity.
    s.UMGOUTVER = 0.0;
    // A negative air-side drop is stored as 0; an element that is not filled leaves the previous
    // drop in place.
    if (set(out, 8))
        s.DpAirVer = r2(std::max(out.GetDouble(8), 0.0));
    take(s.TLOUTVER, 12);
    take(s.POTENZAVER, 10, 860.0);
    take(s.VelLiqVer, 13, 1.0, true);
    take(s.DpLiqVer, s.MODOCALCOLO == 2 ? 15 : 14, 1.0, true);
    s.ValoreDXVer1 = s.ValoreDXVer2 = 0.0;
    F = r2(out.GetDouble(11) * 3600.0);
    return Answer::Accepted;
}

Answer Check::kfl()
{
    CoilCheckLibraries &lib = CheckLibraries();
    if (!lib.kfl) {
        missing("CalcKFLCoil");
        return Answer::Missing;
    }
    // The coil's figures are not cleared before the call, unlike in most of the other makers'
    // methods. They keep the earlier values while the program runs, and run() empties them if the
    // answer is refused.
    const CheckRecord in = CheckInputKfl(s, u);
    for (int i = 0; i < 100; ++i)
        WriteLogLine(QString::asprintf("vInp[%d] = %.2f\n", i, in[size_t(i)]));
    const int result = lib.kfl(in.data(), out);
    // A refused answer: the results of the previous check stay.
    if (!(result >= 0 && result <= 999 && set(out, 0) && out.GetDouble(26) > 0))
        return Answer::Refused;
    page.ShowWarning(QString());
    s.VERIFICA = 1;
    logOutput(out);
    take(s.PortataLiqVerCalc, 14, 3600.0 * (1.0 - s.BSECCOHC));
    // The correction shrinks the temperature change and not the temperature: with air in at 20,
    // element 7 at 40 and ASECCOHC at 0.1, the outlet is 20 + 0.9 * 20 = 38. The capacity loses
    // the same share: 10 kW give 8600 * 0.9 = 7740 kcal/h. BSECCOHC does this for the liquid flow,
    // CSECCOHC for its drop and DSECCOHC for the air's.
    if (set(out, 7))
        s.TGOUTVER = s.TGINVER + (1.0 - s.ASECCOHC) * std::fabs(s.TGINVER - r2(out.GetDouble(7)));
    take(s.UMGOUTVER, 8, 1.0, true);
    if (set(out, 9))
        s.DpAirVer = r2(std::max(out.GetDouble(9), 0.0)) * (1.0 - s.DSECCOHC);
    take(s.TLOUTVER, 13, 1.0, true);
    take(s.POTENZAVER, 18, 860.0 * (1.0 - s.ASECCOHC));
    take(s.VelLiqVer, 15, 1.0, true);
    if (set(out, 16))
        s.DpLiqVer = r2(out.GetDouble(16)) * (1.0 - s.CSECCOHC);
    F = out.GetDouble(14) * 3600.0 * (1.0 - s.BSECCOHC);
    return Answer::Accepted;
}

Answer Check::hccoils()
{
    CoilCheckLibraries &lib = CheckLibraries();
    clear(false);
    if (!lib.hccoils) {
        missing("CallHCCoils");
        return Answer::Missing;
    }
    const CheckRecord in = CheckInputHcCoils(s, u);
    const int result = lib.hccoils(in.data(), out);
    if (result == kLibraryMissing) {
        missing("CallHCCoils");
        return Answer::Missing;
    }
    logOutput(out);
    // Success here is exactly 1, whereas most other makers accept a range. The outlet humidity is
    // not among the elements taken below, so it stays at the 0 that clear() wrote.
    if (result != 1) {
        recalcUnit();
        return Answer::Refused;
    }
    page.ShowWarning(QString());
    s.VERIFICA = 1;
    take(s.PortataLiqVerCalc, 25, 3600.0);
    take(s.TGOUTVER, 6, 1.0, true);
    if (set(out, 11))
        s.DpAirVer = r2(std::max(out.GetDouble(11), 0.0));
    take(s.TLOUTVER, 27, 1.0, true);
    take(s.POTENZAVER, 10, 860.0);
    // Element 25 is the liquid flow: HCCOILS gives no liquid velocity.
    s.VelLiqVer = 0.0;
    take(s.DpLiqVer, 28);
    F = out.GetDouble(25) * 3600.0;
    return Answer::Accepted;
}

Answer Check::dbm()
{
    CoilCheckLibraries &lib = CheckLibraries();
    libraryMaker = true;
    // The outlet temperature is kept because an evaporator coil's record for the table reads
    // TLOUTVER through CheckLiquidOutlet; clearing it would send 0.
    clear(true);
    const bool evap = evaporatorOf(s);
    const bool table = u && u->ModoDbm == 1;
    if (table && !u->UsaVerificaBatterie) {
        // The precalculated table answers only when the unit lets the
        // coils' checks count; otherwise the check has no answer.
        warning = reasonText(text(948705));
        return Answer::NotRun;
    }
    // A direct-expansion coil is checked as the condenser it is in
    // heat-pump operation, through the library's refrigerant entry.
    const auto &entry = evap ? lib.dbmRefrigerant : lib.dbm;
    if (!table && !entry) {
        missing(evap ? "CalcRefrigerantCoilPROK" : "CalcdllPROK");
        return Answer::Missing;
    }
    // One rating of the coil at the liquid outlet its record carries;
    // -1 when the library is not there.
    const auto rate = [&](COILMULTIRESULT &answer) -> int {
        // Each rating starts from an empty record, so no element of an earlier trial can pass for
        // a new one. An exception from the library counts as a refused rating (0) and not as a
        // missing library (-1), which lets the search below carry on past it.
        answer = COILMULTIRESULT();
        if (table) {
            const CheckRecord in = CheckInputDbmTable(s, u);
            page.LoadControls();
            return s.LookupBEA(in.data(), answer, 1) ? 1 : 0;
        }
        const CheckRecord in = evap ? CheckInputDbmCondenser(s, u) : CheckInputDbmLibrary(s, u);
        int result = 0;
        try {
            result = entry(in.data(), answer);
        } catch (...) {
            result = 0;
        }
        return result < 0 ? -1 : result != 0 ? 1 : 0;
    };
    int result = 0;
    if (!evap && s.PortataVerData == 0) {
        // The liquid's outlet given: it must lie between the air's inlet and
        // the liquid's inlet, or no liquid flow reaches it.
        if (!(s.TLOUTVERDATO > s.TGINVER && s.TLOUTVERDATO < s.TLINVER)) {
            QString t = text(948702);
            ReplacePlaceholder(QStringLiteral("(V1)"), t, QString::number(s.TLOUTVERDATO, 'f', 2));
            ReplacePlaceholder(QStringLiteral("(V2)"), t, QString::number(s.TGINVER, 'f', 2));
            ReplacePlaceholder(QStringLiteral("(V3)"), t, QString::number(s.TLINVER, 'f', 2));
            warning = reasonText(t);
            return Answer::Refused;
        }
        result = rate(out);
    } else if (!evap) {
        // The liquid flow given: the library rates a coil at a liquid outlet
        // temperature, so the outlet whose flow is the one given is sought
        // (the flow grows as the outlet nears the liquid's inlet). An
        // outlet the library refuses near the air's inlet asks for less
        // liquid than it takes, near the liquid's inlet for more.
        const double given = s.PortataVerData == 2 ? s.PORTATALIQVER * 1000.0 : s.PORTATALIQVER;
        if (!(given > 0) || !std::isfinite(given)) {
            warning = reasonText(text(948706));
            return Answer::Refused;
        }
        // run() has already refused air that is as warm as the liquid, so lo is below hi here.
        double lo = s.TGINVER, hi = s.TLINVER;
        const double middle = 0.5 * (lo + hi);
        COILMULTIRESULT best;
        int bestResult = 0;
        double bestGap = HUGE_VAL;
        // Each step halves the interval, and the search stops once it is 0.005 degrees wide or
        // less: 25 degrees take 13 steps. The limit of 40 bounds the number of library calls for
        // any interval.
        for (int step = 0; step < 40 && hi - lo > 0.005; ++step) {
            const double t = 0.5 * (lo + hi);
            // This is how the trial reaches the library: rate() builds the record anew, and
            // CheckLiquidOutlet returns TLOUTVER because a flow is given.
            s.TLOUTVER = t;
            COILMULTIRESULT answer;
            const int r = rate(answer);
            if (r < 0) {
                missing("CalcdllPROK");
                return Answer::Missing;
            }
            const bool ok = r > 0 && set(answer, 6) && answer.GetDouble(6) > 0;
            const bool tooMuch = ok ? answer.GetDouble(6) > given : t > middle;
            // The nearest accepted trial is kept and not the last one, since the last trial may be
            // one that the library refused.
            if (ok && std::fabs(answer.GetDouble(6) - given) < bestGap) {
                bestGap = std::fabs(answer.GetDouble(6) - given);
                best = answer;
                bestResult = r;
            }
            (tooMuch ? hi : lo) = t;
        }
        // The flow found must lie within 1 % of the given one: 1500 l/h allow 15 either way. If no
        // trial was accepted, bestGap is still HUGE_VAL and fails here too.
        if (!(bestGap <= 0.01 * given)) {
            QString t = text(948703);
            ReplacePlaceholder(QStringLiteral("(V1)"), t, QString::number(given, 'f', 0));
            warning = reasonText(t);
            return Answer::Refused;
        }
        out = best;
        result = bestResult;
    } else {
        result = rate(out);
    }
    if (result < 0) {
        missing(evap ? "CalcRefrigerantCoilPROK" : "CalcdllPROK");
        return Answer::Missing;
    }
    if (result == 0) {
        // After a refused rating, element 24 carries the reason. Codes 0, 2101 and 2008 also ask
        // the main window to recalculate the unit; the user sees a text for any code.
        const int e = int(out.GetDouble(24));
        if (e == 0 || e == 2101 || e == 2008)
            recalcUnit();
        warning = reasonText(CoilErrorReason(e));
        return Answer::Refused;
    }
    page.ShowWarning(QString());
    s.VERIFICA = 1;
    // The unit chooses between two layouts of the result. In the extended one an evaporator coil
    // takes its flow and outlet from elements 8 and 45, and the air-side drop comes from
    // CalcPressureDrop instead of element 10. M is read from the answer in this layout alone.
    const bool extended = u && u->RisultatiDbmEstesi == 1;
    take(s.PortataLiqVerCalc, extended && evap ? 8 : 6);
    take(s.TGOUTVER, 2);
    take(s.UMGOUTVER, 3);
    take(s.POTENZAVER, 1);
    take(s.DpLiqVer, 11);
    if (extended) {
        s.DpAirVer = s.CalcPressureDrop(3, 0.0);
        take(s.TLOUTVER, evap ? 45 : 5);
        take(s.VelLiqVer, 17);
        if (evap) {
            s.ValoreDXVer1 = r2(out.GetDouble(46));
            s.ValoreDXVer2 = r2(out.GetDouble(50));
        } else {
            s.ValoreDXVer1 = s.ValoreDXVer2 = 0.0;
        }
        F = out.GetDouble(6);
        M = out.GetDouble(8);
    } else {
        take(s.DpAirVer, 10);
        // The library's liquid outlet, or the one it was rated at.
        if (!evap) {
            if (set(out, 5))
                take(s.TLOUTVER, 5);
            else
                s.TLOUTVER = CheckLiquidOutlet(s);
        }
        F = out.GetDouble(6);
    }
    // A check that heats the air does so on a dry coil: where the rating
    // gives no air-side drop for it (the size's own coils of a catalogue
    // line have no drop curve of their own), the coil's dry-air drop of its
    // own rating at the same air flow stands, not 0.
    if (s.DpAirVer <= 0.0 && s.TGOUTVER > s.TGINVER && s.DpAirSecco > 0.0)
        s.DpAirVer = r2(s.DpAirSecco);
    // Without the liquid's mass flow among the results, the liquid flow
    // given and the liquid's heat capacity give the divisor of the liquid
    // balance.
    if (M <= 0 && s.PortataVerData != 0 && !evap) {
        const double dm3h = s.PortataVerData == 2 ? s.PORTATALIQVER * 1000.0 : s.PORTATALIQVER;
        M = dm3h * volumetricHeat(s.TLINVER, s.PercGlicole);
    }
    return Answer::Accepted;
}

void Check::target(bool maximumMode)
{
    page.LoadControls();
    // A refrigerant coil (checked as the condenser it is in heat-pump
    // operation): the maker's rating gives its largest capacity at the
    // check's air and condensing temperature and the refrigerant flow of
    // that capacity, hence the refrigerant's heat per kg; the refrigerant
    // flow of any other capacity follows from it.
    const bool refrigerant = dynamic_cast<CBatteriaEvapSect *>(&s) != nullptr;
    // Copied before anything below runs, because airAt() overwrites POTENZAVER. 43000 kcal/h at
    // 1000 kg/h give 43 kcal per kg; a perKg of 0 means that the rating gave no usable pair.
    const double ratedQ = s.POTENZAVER, ratedFlow = s.PortataLiqVerCalc;
    const double perKg = ratedQ > 0 && ratedFlow > 0 ? ratedQ / ratedFlow : 0.0;   // kcal per kg
    CGas gas;
    const double p = 1.013;
    // The air flow used here is the unit's own and can differ from the PORT sent in the records;
    // PORT stands in when there is no unit.
    const double V = u ? u->GetPortataAt(99) : s.PORT;
    const double rho = 1.204;
    const double x = gas.GetHumidityRatio(s.TGINVER, s.UMGINVER, p, false) / 1000.0;
    const double hIn = gas.GetEnthalpy(s.TGINVER, s.UMGINVER, p);
    const double c = gas.GetSpecificHeat(s.TGINVER, s.UMGINVER, p);
    // The air leaving with the capacity Q, kcal/h: heated at its humidity
    // ratio to the enthalpy hIn + Q / (V rho), by the same moist-air
    // enthalpy as the outlet-temperature target (bisection: the enthalpy
    // rises with the temperature).
    const auto airAt = [&](double Q) {
        if (V <= 0)
            return;
        if (s.UMGINVER > 0) {
            // Q is in kcal/h and the enthalpies in J/kg, hence the 4185. For V = 5000 and rho =
            // 1.204, 6020 kg of air pass in an hour, so 30100 kcal/h add 5 kcal/kg, or 20925 J/kg.
            // The search covers 150 degrees above the inlet, which caps the outlet it can return.
            const double hOut = hIn + Q * 4185.0 / (V * rho);
            const auto h = [&](double t) { return gas.GetEnthalpy(t, gas.GetRelHumidity(t, x * 1000.0, p), p); };
            double lo = s.TGINVER, hi = s.TGINVER + 150.0;
            for (int i = 0; i < 60; ++i) {
                const double mid = 0.5 * (lo + hi);
                (h(mid) < hOut ? lo : hi) = mid;
            }
            s.TGOUTVER = 0.5 * (lo + hi);
            s.UMGOUTVER = gas.GetRelHumidity(s.TGOUTVER, x * 1000.0, p);
        } else {
            // An inlet humidity of 0 takes this simpler path: the capacity divided by the heat
            // that the air flow carries per degree, with the outlet humidity left at 0.
            s.TGOUTVER = Q / (V * c / 4185.0 * rho) + s.TGINVER;
            s.UMGOUTVER = 0.0;
        }
        s.POTENZAVER = Q;
    };
    const double T = s.TEMPUSCITAFREDDAVER;
    const int k = s.TIPOPOTENZAVER;
    const auto reachedTarget = [&]() {
        // The target T changes its unit with k: an outlet temperature for 2, kcal/h for 0 and kW
        // for 1. A capacity of 25800 kcal/h thus meets a target of 30 with k = 1. Any other k
        // never counts as reached.
        return (k == 2 && s.TGOUTVER >= T) || (k == 0 && s.POTENZAVER >= T) || (k == 1 && s.POTENZAVER / 860.0 >= T);
    };
    const auto refuse = [&]() {
        // Unlike a refusal in a maker's method, this one leaves the calculated figures in the coil
        // and just withdraws the approval next to the warning.
        s.VERIFICA = 0;
        page.ShowWarning(text(30310));
    };

    // The refrigerant flow given (kg/h): the coil condenses that flow, which
    // carries its heat per kg; more than the coil's largest capacity it
    // cannot condense.
    if (refrigerant && s.PORTATALIQVER > 0) {
        if (perKg <= 0) {
            refuse();
            return;
        }
        const double carried = perKg * s.PORTATALIQVER;
        // At 43 kcal per kg and a rated 43000 kcal/h, 800 kg/h carry 34400 and pass, while 1200
        // kg/h carry 51600 and are refused. The tiny margin keeps the rated flow itself from
        // failing on a rounding error.
        if (carried > ratedQ * (1.0 + 1e-9)) {
            refuse();
            return;
        }
        // Must come before reachedTarget(), which reads the outlet temperature and capacity that
        // this call sets for the given flow.
        airAt(carried);
        s.PortataLiqVerCalc = s.PORTATALIQVER;
        if (maximumMode) {
            s.TEMPUSCITAFREDDAVER = s.TGOUTVER;
            return;
        }
        if (!reachedTarget()) {
            refuse();
            return;
        }
        s.VERIFICA = 1;
        return;
    }

    if (maximumMode) {
        // In maximum mode the outlet reached becomes the new target, so there is nothing to miss
        // and VERIFICA keeps the 1 set by the maker's method.
        s.TEMPUSCITAFREDDAVER = s.TGOUTVER;
        return;
    }
    if (!reachedTarget()) {
        refuse();
        return;
    }
    s.VERIFICA = 1;
    s.UMGOUTVER = 0.0;
    if (V > 0) {
        // From here the figures describe the target and no longer the coil's maximum. For a
        // temperature target the outlet is T itself and the capacity follows from the enthalpy at
        // an unchanged humidity ratio; for a capacity target airAt() finds the outlet, with kW
        // turned into kcal/h first.
        if (k == 2) {
            s.TGOUTVER = T;
            if (s.UMGINVER > 0) {
                s.UMGOUTVER = gas.GetRelHumidity(s.TGOUTVER, x * 1000.0, p);
                const double hOut = gas.GetEnthalpy(s.TGOUTVER, s.UMGOUTVER, p);
                s.POTENZAVER = std::fabs(hIn - hOut) * V * rho / 4185.0;
            } else {
                s.POTENZAVER = c / 4185.0 * V * rho * std::fabs(s.TGINVER - s.TGOUTVER);
            }
        } else {
            airAt(k == 0 ? T : T * 860.0);
        }
    }
    // The refrigerant flow of the capacity at the target.
    if (refrigerant && perKg > 0)
        s.PortataLiqVerCalc = s.POTENZAVER / perKg;
    // The liquid side at the target.
    if (s.PortataVerData != 0 && libraryMaker && M > 0)
        s.TLOUTVER = s.TLINVER - s.POTENZAVER / M;
    // With an outlet temperature given, the flow needed to reach it may exceed the coil's
    // PortataLiq. The approval is then withdrawn after the figures are filled in, and they stay
    // visible.
    if (s.PortataVerData == 0 && F > s.PortataLiq) {
        s.VERIFICA = 0;
        page.ShowWarning(text(30310));
    }
}

void Check::clearResults()
{
    s.TGOUTVER = s.UMGOUTVER = s.TLOUTVER = s.PortataLiqVerCalc = s.POTENZAVER = 0.0;
    s.DpAirVer = s.DpLiqVer = s.VelLiqVer = s.ValoreDXVer1 = s.ValoreDXVer2 = 0.0;
}

void Check::run(bool maximumMode)
{
    // Velocity and approval are reset first, so each early return below leaves the coil
    // unapproved.
    page.SetLiquidVelocity(0.0);
    s.VERIFICA = 0;
    if (s.TGINVER >= s.TLINVER) {
        // Air as warm as the liquid: nothing to check, and no figures of an
        // earlier check beside these conditions.
        clearResults();
        page.LoadControls();
        QString t = text(948700);
        ReplacePlaceholder(QStringLiteral("(V1)"), t, QString::number(s.TGINVER, 'f', 2));
        ReplacePlaceholder(QStringLiteral("(V2)"), t, QString::number(s.TLINVER, 'f', 2));
        page.ShowWarning(t);
        return;
    }
    out.Clear();
    Answer answer = Answer::NotRun;
    switch (s.COSTRUTTORE) {
    case 2: answer = treS(); libraryMaker = true; break;
    case 5: answer = hidria(); break;
    case 6: answer = tps(); break;
    case 7: answer = faco(); break;
    case 8: answer = kfl(); break;
    case 9: answer = hccoils(); break;
    // A maker number without a case of its own is checked as DBM.
    default: answer = dbm(); break;
    }
    if (answer != Answer::Accepted) {
        // A refused check leaves no figures and says why.
        s.VERIFICA = 0;
        clearResults();
        page.LoadControls();
        page.ShowWarning(warning.isEmpty() ? reasonText(text(948707)) : warning);
        return;
    }
    page.SetLiquidVelocity(s.VelLiqVer);
    // Reached with the maker's figures in the coil and VERIFICA at 1; target() can still take that
    // approval back.
    target(maximumMode);
}

} // namespace

void RunCoilCheck(CBatteriaSect &s, COffer *u, CoilCheckPage &page, bool maximumMode)
{
    // The temporary object gives each check fresh working state. The unit may be null, in which
    // case standard pressure and an altitude of 0 are used; the coil and the page must outlive the
    // call, which ends before this function returns.
    Check(s, u, page).run(maximumMode);
}

} // namespace qv
