// The evaporative pack humidifier section: geometry, production variables,
// pressure drop, tray, separator, efficiency, validity of the imported data,
// weight, prices, noise, picture and its SEZIONE_UMIDVAPORE row.

#include "sections/humidifiers/UmidifPacco.h"

#include "calc/Gas.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
QString ui(int id) { return InterfaceLanguage().GetText(id); }

// The value is the lookup key; the other columns answer SeparatorMaterial, SeparatorType,
// SeparatorFolds and SeparatorIndex. Types are not unique: 187, 602 and 603 share type 5, so a
// type does not lead back to its value.
struct SeparatorRow {
    int value;
    const char *material;
    int type;
    int folds;
    // Handed to GetPrezzoSeparatore for weight and price; -1 in rows that have no index, such as
    // 187.
    int index;
};

// Droplet separators of accessory 68: material, TIPOSEP, folds, separator index.
constexpr SeparatorRow kSeparators[] = {
    {185, "Alluminio", 4, 3, 4},   {186, "INOX", 2, 3, 2},    {187, "", 5, 4, -1},      {602, "PVC", 5, 4, 11},
    {603, "PVC", 5, 4, 12},        {604, "Zincato", 1, 2, 3}, {701, "INOX316", 6, 3, 6}, {702, "PVC", 702, 4, 10},
    {703, "PVC", 703, 1, 13},      {704, "PVC", 704, 1, 21},  {705, "PVC", 705, 1, 22}, {706, "PVC", 706, 1, 20},
    {707, "PVC", 707, 1, 23},      {708, "", 708, 1, 31},     {709, "", 709, 1, 32},    {710, "", 710, 1, 30},
    {711, "", 711, 1, 33},         {916, "", 916, 4, 28},     {917, "", 917, 4, 29},    {918, "", 918, 2, 25},
    {919, "", 919, 2, 26},         {920, "", 920, 2, 27},     {956, "", 956, 2, -1},    {-99, "", 3, 2, -1},
    {902, "", 0, 0, -1},
};

// Gives null for a value that is not in the table; each of the four lookups below then uses its
// own default.
const SeparatorRow *separatorRow(int value)
{
    for (const SeparatorRow &r : kSeparators)
        if (r.value == value)
            return &r;
    return nullptr;
}

} // namespace

CUmidifPacco::CUmidifPacco() : CUmidificatore(18)
{
    m_nIdDescr = 10370;
    m_nIdCaption = 10370;
    m_strDescr = ui(10370);
    SetCaptionText(m_strDescr);
    m_nFattoreLarghezza = 20;
    m_aPrezzi = QList<priceInfo>(2);
    m_strTemplate = QStringLiteral("umidifpacco.ogl");
    m_strTemplateCom = QStringLiteral("ComUmidificazioni.ogl");
    Efficienza = 0.0;
    m_dLargPorta = 0.0;
    SetModified(false);
}

CUmidifPacco::~CUmidifPacco() = default;

// Read from the options at each call. Mode 1 takes the tray height from the calculated humidifier,
// mode 2 passes the front velocity to the pressure drop and prices the pack by its code. In both
// the section counts as calculated only while RisultatoValido holds.
int CUmidifPacco::TipoCalcolo() { return int(opt("UMIDIF_PACCO_TIPO_CALCOLO")); }

// Turns a choice of accessory 118 into the pack depth in mm, for example 2057 into 75. An unknown
// choice gives 0, with which ChiavePerdita and SetNoiseBands fall back to their default keys.
int CUmidifPacco::ProfonditaPacco(int value)
{
    switch (value) {
    case 2057: return 75;
    case 308: return 100;
    case 2058: return 125;
    case 594: return 150;
    case 309: return 200;
    case 689: return 300;
    default: return 0;
    }
}

int CUmidifPacco::ProfonditaPacco() { return ProfonditaPacco(GetValAccessorio(118)); }

int CUmidifPacco::SeparatorIndex(int value)
{
    const SeparatorRow *r = separatorRow(value);
    return r ? r->index : -1;
}

// An unlisted value is its own type. Many rows say the same, so 916 answers 916 with or without
// its row; 185, however, needs its row to become 4.
int CUmidifPacco::SeparatorType(int value)
{
    const SeparatorRow *r = separatorRow(value);
    return r ? r->type : value;
}

int CUmidifPacco::SeparatorFolds(int value)
{
    const SeparatorRow *r = separatorRow(value);
    return r ? r->folds : 1;
}

// An empty text has two meanings: a row without a material, or no row at all.
QString CUmidifPacco::SeparatorMaterial(int value)
{
    const SeparatorRow *r = separatorRow(value);
    return r ? QString::fromLatin1(r->material) : QString();
}

// ---- section operations ------------------------------------------------------------

double CUmidifPacco::AdjustForNeighbour(double) { return GetDoorWidth(0); }

int CUmidifPacco::GetForcedAccessorio(int, CAccessorioInfo &) { return -1; }

void CUmidifPacco::InitData() { FlagPacco = true; }

int CUmidifPacco::GetNumComponents() { return SeparatorFolds(GetValAccessorio(68)); }

double CUmidifPacco::GetDoorWidth(int) { return m_pOffer ? double(m_pOffer->m_lenPorta1) : 0.0; }

double CUmidifPacco::GetDoorPosition(svilPann &)
{
    // At -1 PosXPacco measures the pack's place from the door width, and the door stays at the
    // section's start. With another setting the door moves 200 mm along the section.
    return int(opt("POSXPACCODWG")) == -1 ? m_dPosX : m_dPosX + 200.0;
}

void CUmidifPacco::LoadParti(infoPannelliSezione &module)
{
    // The door's size is put into the members before the base class loads the parts, so that it
    // already finds this section's values there.
    m_dLargPorta = AdjustForNeighbour(0.0);
    m_dAltPorta = GetAltezzaPorta();
    CUmidificatore::LoadParti(module);
}

void CUmidifPacco::OnAccessorioChanged(int accessoryId, int valueId)
{
    if (accessoryId == 66 || accessoryId == 68)
        SetModified(true);
    CUmidificatore::OnAccessorioChanged(accessoryId, valueId);
}

QString CUmidifPacco::GetMateriale(QString &text)
{
    text = SeparatorMaterial(GetValAccessorio(68));
    return text;
}

double CUmidifPacco::GetEfficienzaUmid(double v1, double v2)
{
    // Series 9 has a fixed efficiency whatever the velocities passed in. The value is a fraction,
    // whereas UscitaMunters takes its efficiency in percent.
    if (m_pOffer && m_pOffer->SERIEMAC == 9)
        return 0.7;
    return CUmidificatore::GetEfficienzaUmid(v1, v2);
}

// ---- geometry ------------------------------------------------------------------------

bool CUmidifPacco::SulLivelloSuperiore() const
{
    const COffer *u = m_pOffer;
    if (!u)
        return false;
    if (!Unit() || !Unit()->IsStacked())
        return false;
    // Both ends belong to the upper level: with 5 and 8, positions 5 to 8 answer true. A negative
    // start answers false for every position.
    const int first = u->GetMandataTopStart(), last = u->GetMandataTopEnd();
    return first >= 0 && m_nPosizione >= first && m_nPosizione <= last;
}

// Room for the pack's frame, in mm. It moves the pack along the section in PosXPacco and is taken
// off the height in AltezzaPacco, so the two have to use the same value.
double CUmidifPacco::TelaioPacco() const { return int(opt("DRAWTELAIOPACCO")) != 0 ? 30.0 : 0.0; }

double CUmidifPacco::PosXPacco()
{
    const double p = m_pOffer ? m_pOffer->GetProfileOffsetValue() : 0.0;
    const double o = opt("POSXPACCODWG");
    // A positive option is the position itself, to which the profile offset is added. -1 derives
    // it from the door width, and any other setting, 0 included, leaves the profile offset alone.
    if (o > 0.0)
        return o + p;
    if (o == -1.0) {
        double d = m_pOffer ? double(m_pOffer->m_lenPorta1) : 0.0;
        if (GetOmega(1) != 0 && m_pOffer)
            d += m_pOffer->GetProfileExtraHeight();
        // With a door width of 600, GetOmega(1) at 0, a depth of 200 and a frame of 30 the pack
        // starts at 600 - 220 + 30 = 410.
        return d - (ProfonditaPacco() + 20.0) + TelaioPacco();
    }
    return p;
}

double CUmidifPacco::AltezzaPacco()
{
    if (!m_pOffer)
        return 0.0;
    const double panel = m_pOffer->GetPanelThickness2x(0) / 2;
    // What remains of the net height after panel, tray, frame and the fixed gaps. Net 1000, panel
    // 25, no profile offset, tray 150 and no frame leave 1000 - 25 - 25 - 150 - 10 - 80 = 710. The
    // tray depends on the water feed, so a change of feed changes the pack's height as well.
    return m_pOffer->GetNetAltezzaAt(m_nPosizione) - panel + m_pOffer->GetProfileOffset() - 25.0 - GetAltBacinella() - 10.0 -
           TelaioPacco() - 80.0;
}

double CUmidifPacco::LunghezzaPacco() { return (m_pOffer ? m_pOffer->GetBaseSect(m_nPosizione) : 0.0) - 100.0; }

// Divides the usable width e into plates of 602 and answers through the three references. P is
// taken off at both sides, and 20 is the normal margin at each end.
void CUmidifPacco::LayoutLamiere(double B, double P, bool once, int &count, double &margin, double &length)
{
    const double e = B - (once ? 110.0 : 105.0);
    const double r = e - 40.0 - 2.0 * P;
    // A base too small for any plate makes r negative; the count is then held at 0.
    count = std::max(0, int(std::ceil(r / 602.0)));
    // A last piece under 50 is avoided by wider margins. B 1480 and P 50 without once give e 1375
    // and r 1235; two plates cover 1204 and leave 31, so the margin is (1375 - 100 - 1204) / 2 =
    // 35.5 and the length 1204. With B 1500 the rest is 51, the margin stays 20 and the length is
    // 1255.
    margin = (r - (count - 1) * 602.0 < 50.0) ? (e - 2.0 * P - (count - 1) * 602.0) * 0.5 : 20.0;
    length = e - 2.0 * margin - 2.0 * P;
}

int CUmidifPacco::ForiPacco35(double base)
{
    // The fixed parts add up to 1240, and up to that base the answer is 1. Each further 564, even
    // if only begun, adds one: base 2000 leaves 760, then 196, then -368, which makes 3.
    double c = base - 24.0 - 592.0 - 20.0 - 584.0 - 20.0;
    int n = 1;
    while (c > 0.0) {
        ++n;
        c -= 564.0;
    }
    return n;
}

double CUmidifPacco::GetAltBacinella()
{
    // Later settings win over earlier ones. The humidifier's own option gives way to the general
    // one when it is -1 or the feed is Once, and with a pump a positive ALTBACINELLAPACCOPOMPA
    // replaces either.
    double h = opt("ALTBACINELLAUMIDIF");
    if (h == -1.0 || Alimentazione() == Once)
        h = opt("ALTBACINELLA");
    if (Alimentazione() == Pump && opt("ALTBACINELLAPACCOPOMPA") > 0.0)
        h = opt("ALTBACINELLAPACCOPOMPA");
    // Mode 1 overrides all the options: the tray is what the calculated humidifier has above the
    // pack's height, so 1200 and 1000 give 200, and never less than 0.
    if (TipoCalcolo() == 1) {
        h = AltUmidif - AltPacco;
        if (h <= 0.0)
            h = 0.0;
    }
    return h;
}

double CUmidifPacco::GetPosSeparatore()
{
    const double o = opt("POSSEPARATOREPACCO");
    const double p = m_pOffer ? m_pOffer->GetProfileOffsetValue() : 0.0;
    // A negative option counts back from the section's end: length 1000, option -50, profile
    // offset 0 and thickness 100 give 850. An option of 1 puts the separator directly behind the
    // pack and its frame; other settings answer 0.
    if (o < 0.0)
        return GetLunghezza() + o + p - GetSpessoreSep();
    if (o == 1.0)
        return PosXPacco() + ProfonditaPacco() + TelaioPacco();
    return 0.0;
}

int CUmidifPacco::GetExtraDimX()
{
    COffer *u = m_pOffer;
    if (!u)
        return 0;
    double allowance = 0.0;
    // An allowance from the filter takes precedence over all the rules below.
    if (GetFilterAllowance(true, allowance))
        return int(allowance);
    // With the option off the 140 applies at every position. With it on, only the upper level and,
    // in a vertical unit, the sections up to and including the return position get an extra
    // dimension.
    if (!u->OTTIMIZZAHRIPRESA)
        return 140;
    const bool upper = SulLivelloSuperiore();
    const bool beforeReturn = u->Verticale && m_nPosizione <= u->PosRipresa;
    if (!beforeReturn && !upper)
        return 0;
    if (TipoCalcolo() == 1)
        return u->GetAltezzaSect(99) - u->GetAltezzaSect(-1);
    return 140;
}

int CUmidifPacco::GetNElemCV()
{
    if (!HasSeparatore())
        return 0;
    const double base1 = Unit() ? Unit()->GetBase1At(m_nPosizione, m_bRipresa != 0) : 0.0;
    // The spacing of 33 is the one given as PASSO to the solid model, so both have to change
    // together. A base of 1000 gives 1 + 30 = 31 elements.
    return 1 + int(base1 / 33.0);
}

double CUmidifPacco::GetAltElemCV() { return (Unit() ? Unit()->GetAlt1At(99) : 0.0) - 2.0; }

void CUmidifPacco::SetNoiseBands(int, bool)
{
    // The key follows from the pack's depth; the arguments passed in are not used. A depth of 300
    // and an unknown one both keep 53.
    int key = 53;
    switch (ProfonditaPacco()) {
    case 100: key = 50; break;
    case 200: key = 51; break;
    case 150: key = 52; break;
    case 75: key = 54; break;
    case 125: key = 55; break;
    default: break;
    }
    CBaseSect::SetNoiseBands(key, false);
    if (HasSeparatore())
        CBaseSect::SetNoiseBands(100, false);
}

// Efficiency at velocity v from the two known points 2.0 and 4.5: linear between them, held at the
// nearer point outside. With 90 and 80 a velocity of 3 gives 90 - 10 * 1 / 2.5 = 86.
double CUmidifPacco::EfficienzaMunters(double e2, double e45, double v)
{
    if (v <= 2.0)
        return e2;
    if (v >= 4.5)
        return e45;
    return e2 - (e2 - e45) * (v - 2.0) / 2.5;
}

bool CUmidifPacco::UscitaMunters(double tIn, double rhIn, double e, double &tOut, double &rhOut)
{
    const CGas gas;
    const double p = 1.013;
    // The air moves towards saturation at its wet bulb temperature. Temperature and humidity ratio
    // both cover e percent of the way, and the relative humidity follows from the two.
    const double tw = gas.GetWetBulb(tIn, rhIn, p);
    const double xIn = gas.GetHumidityRatio(tIn, rhIn, p, false);
    const double xSat = gas.GetHumidityRatio(tw, 100.0, p, false);
    // The range test is written as a negated "inside", so that an efficiency that is not a number
    // is refused too.
    if (!std::isfinite(tw) || xIn < 0.0 || xSat < 0.0 || !(e >= 0.0 && e <= 100.0))
        return false;
    // Air at 30 degrees with a wet bulb of 20 and an efficiency of 80 leaves at 30 - 10 * 0.8 =
    // 22.
    const double t = tIn + (tw - tIn) * e / 100.0;
    const double rh = gas.GetRelHumidity(t, xIn + e / 100.0 * (xSat - xIn), p);
    if (!std::isfinite(rh) || rh < 0.0 || rh > 100.0)
        return false;
    // The results are written only after all the checks, so a false answer leaves the caller's
    // values as they were.
    tOut = RoundToDecimals(t, 2);
    rhOut = RoundToDecimals(rh, 2);
    return true;
}

// ---- calculation, validity, pressure drop --------------------------------------------

void CUmidifPacco::CalcLunghezza(int sizeKey)
{
    COffer *u = m_pOffer;
    if (u && int(opt("UMIDIF_PACCO_IMPORTA")) == 1 && IsCalcolata()) {
        const double here = u->GetPortataAt(m_nPosizione);
        // Calculated data belong to the air flow and the branch they were
        // calculated for: any other flow at the section makes them stale.
        if (PortataImport != here || AltImport != u->GetAltezzaSect(m_nPosizione) ||
            LarImport != u->GetBaseSect(m_nPosizione))
            RisultatoValido = false;
    }
    // IsCalcolata is asked again because the block above may just have cleared RisultatoValido; in
    // modes 1 and 2 the section is then calculated anew even though its size key is unchanged.
    if (sizeKey == m_nChiaveMisura && IsCalcolata())
        return;
    if (u)
        Efficienza = GetEfficienzaUmid(u->GetVelocitaAt(m_nPosizione), 0.0);
    CUmidificatore::CalcLunghezza(sizeKey);
}

bool CUmidifPacco::IsCalcolata()
{
    // The modified flag is derived afresh at each call, so after it the flag tells only what the
    // tests below found.
    SetModified(false);
    const int t = TipoCalcolo();
    if (t == 1 || t == 2)
        SetModified(!RisultatoValido);
    // The outlet temperature is tested only when the section has been calculated and the offer
    // does not skip the check. The limits themselves are allowed: TempOut equal to tmin or tmax
    // passes.
    if (m_pOffer && !m_pOffer->SaltaControlloTemp && m_bCalcolata) {
        double tmin = 0.0, tmax = 0.0;
        limiti(tmin, tmax);
        if (tmin > TempOut || TempOut > tmax)
            SetModified(true);
    }
    return CalculatedWith(!IsModified());
}

// Key of the pressure drop table for the pack's depth. Mode 2 has separate keys only for 200 (118)
// and 300 (318). The other modes tell 200, 150, 75 and 125 apart, and there 300 shares key 18 with
// 100.
int CUmidifPacco::ChiavePerdita(int tipoCalcolo)
{
    const int d = ProfonditaPacco();
    if (tipoCalcolo == 2)
        return 18 + (d == 200 ? 100 : d == 300 ? 300 : 0);
    switch (d) {
    case 200: return 118;
    case 150: return 68;
    case 75: return 38;
    case 125: return 48;
    default: return 18;
    }
}

double CUmidifPacco::GetPerditaCarico(int)
{
    const int t = TipoCalcolo();
    const double v = t == 2 ? m_dVelocitaFrontale : 0.0;
    const double table = CalcPressureDrop(ChiavePerdita(t), v);
    // A drop held for the pack itself wins over the table, with the separator's share added when
    // it is positive: 80 and 25 give 105.
    if (PerditaPacco > 0.0)
        return PerditaPacco + (PerditaSeparatore > 0.0 ? PerditaSeparatore : 0.0);
    return table;
}

bool CUmidifPacco::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    if (!CUmidificatore::LoadFromDB(session, rowKey, sectionKey))
        return false;
    // Done after the base class has loaded, so that this value stands. It comes from the offer's
    // present velocity, unlike EfficienzaCalc, which LoadUmidVapore reads from the row.
    if (m_pOffer)
        Efficienza = GetEfficienzaUmid(m_pOffer->GetVelocitaAt(m_nPosizione), 0.0);
    return true;
}

// ---- weight and prices -------------------------------------------------------------------

double CUmidifPacco::GetPeso()
{
    double w = CBaseSectGrid::GetPeso();
    if (PesoPacco > 0.0)
        w += PesoPacco;
    // The condition, index, width and height are those of CalcPrezzo, so that weight and price
    // speak of the same separator. Here only the weight is used and the returned price is dropped.
    if (int(opt("PREZZOSEPGOCCEBATT")) == 0 && HasSeparatore()) {
        double sepWeight = 0.0;
        const int width = int(LarghezzaSeparatore());
        const int height = Unit() ? int(Unit()->GetAlt1At(m_nPosizione)) : 0;
        GetPrezzoSeparatore(&sepWeight, SeparatorIndex(GetValAccessorio(68)), width, height, false);
        w += sepWeight;
    }
    return w;
}

void CUmidifPacco::CalcPrezzo()
{
    // The list is built from empty each time, so repeated pricing does not pile up lines.
    m_aPrezzi.clear();
    BuildHandleText();
    if (int(opt("PREZZOSEPGOCCEBATT")) == 0 && HasSeparatore()) {
        double weight = 0.0, factor = 1.0;
        qint16 kind = 0;
        const int width = int(LarghezzaSeparatore());
        const int height = Unit() ? int(Unit()->GetAlt1At(m_nPosizione)) : 0;
        const Currency price =
            GetPrezzoSeparatore(&weight, SeparatorIndex(GetValAccessorio(68)), width, height, false, &factor, &kind);
        // A separator without a price adds no line.
        if (price > Currency()) {
            priceInfo line(price);
            line.numExtra = kind;
            // The line keeps the plain price, and prezzoFisso is set only for a factor other than
            // 1.
            if (factor != 1.0)
                line.prezzoFisso = ScaleCurrency(price, factor);
            m_aPrezzi.append(line);
        }
    }
    if (PrezzoPacco > 0.0) {
        priceInfo line(Currency::fromDouble(PrezzoPacco));
        line.codArtRiga = CodicePacco;
        line.testoExtra = CodicePacco;
        m_aPrezzi.append(line);
        AddElemDistBase(CodicePacco, Currency::fromDouble(PrezzoPacco), QString(), CodicePacco, 1, line.idRiepilogo,
                        GetPriceQuantity(line), qint16(line.numExtra));
    }
    // A pack of the pack table is priced by its code, with its control stages.
    if (TipoCalcolo() == 2 && RisultatoValido && !CodicePacco.isEmpty()) {
        QString stages;
        GetCodicePrezzo(stages, QStringLiteral("CONTROLSTAGE"));
        // LoadPrezziCodici works on m_aPrezzi with one entry for each code. The lines gathered so
        // far are therefore set aside and put back in front; otherwise the new list would replace
        // them.
        const QList<priceInfo> before = m_aPrezzi;
        const QStringList codes{CodicePacco, stages};
        m_aPrezzi = QList<priceInfo>(codes.size());
        LoadPrezziCodici(codes, false);
        m_aPrezzi = before + m_aPrezzi;
    }
    CalcCarpenteria();
    priceInfo sheet(CalcPrezzoLamiere(0));
    sheet.qta = 1.0;
    m_aPrezzi.append(sheet);
    m_dPesoLamiere = 0.0;
}

// ---- production variables and price codes ----------------------------------------------

double CUmidifPacco::GetParametro(const QString &name)
{
    // Names are compared in upper case, so the caller's spelling does not matter. A name not
    // handled here goes to the base class as it was passed.
    const QString key = name.toUpper();
    const auto is = [&key](const char *n) { return key == QLatin1String(n); };
    const int d = ProfonditaPacco();
    if (is("PACCOFISAIR"))
        return PrezzoPacco;
    if (is("LENFISAIR"))
        return LenPacco;
    if (is("TIPOSEP"))
        return SeparatorType(GetValAccessorio(68));
    if (is("POMPA"))
        return 0.0;
    // This is the depth chosen by accessory 118. The member LenPacco is answered under LENFISAIR.
    if (is("LENPACCO"))
        return d;
    // Both sizes are in mm and the answer is in square metres: 1000 by 1500 gives 1.5.
    if (is("AREAPACCO"))
        return AltezzaPacco() * LunghezzaPacco() / 1000000.0;
    if (is("HPACCO"))
        return AltezzaPacco();
    if (is("LUNGPACCO"))
        return LunghezzaPacco();
    if (is("NRINFPACCO")) {
        const double L = LunghezzaPacco();
        // None below 1200, then one for each full 1000: 1199 gives 0, 1200 gives 1 and 2500 gives
        // 2.
        return L < 1200.0 ? 0.0 : double(int(L / 1000.0));
    }
    if (is("HLAMPACCO"))
        return CUmidificatore::GetParametro(QStringLiteral("ALTE"));
    if (is("NPACCHI") || is("BLAMPACCO") || is("LLAMPACCO")) {
        int n = 0;
        double m = 0.0, l = 0.0;
        // The three names are answered from one layout, so count, margin and length always belong
        // together.
        LayoutLamiere(CUmidificatore::GetParametro(QStringLiteral("BASEETOT")), CUmidificatore::GetParametro(QStringLiteral("PG")),
                      Alimentazione() == Once, n, m, l);
        return is("NPACCHI") ? n : is("BLAMPACCO") ? m : l;
    }
    if (is("HLAMPACCO1"))
        return d == 100 ? 108.0 : (d == 150 || d == 200 || d == 300 || d == 75 || d == 125) ? 208.0 : 0.0;
    if (is("HLAMPACCO2")) {
        switch (d) {
        case 100: return 104.0;
        case 150: return 154.0;
        case 200: return 204.0;
        case 300: case 75: case 125: return 208.0;
        default: return 0.0;
        }
    }
    if (is("NFORIPACCO") || is("STARTFORIPACCO")) {
        const int material = m_pOffer ? int(m_pOffer->Viteria) : 0;
        const double t = material == 3 ? 1.5 : 2.0;
        const double s = m_pOffer ? m_pOffer->GetLamieraValue3(t, material) : 0.0;
        if (is("NFORIPACCO")) {
            // A forced length takes precedence; -1 means that none is set and the standard length
            // counts.
            const double L = m_nLunghezzaForzata != -1 ? double(m_nLunghezzaForzata) : double(m_nLunghezzaStd);
            // Whole steps of 40 in the length left: 1000 with s at 2 leaves 968, which holds 24.
            return double(int((L - 24.0 - 4.0 * s) / 40.0));
        }
        const double e = (CUmidificatore::GetParametro(QStringLiteral("BASE")) - 24.0) - 2.0 * s;
        // What the whole steps of 40 leave over is split between the two ends. Base 1000 with s at
        // 2 gives e 972; 24 steps take 960, and half of the remaining 12 is 6.
        return (e - 40.0 * int(e / 40.0)) * 0.5;
    }
    if (is("FORIPACCO35"))
        return ForiPacco35(CUmidificatore::GetParametro(QStringLiteral("BASE")));
    if (is("INFOSEPGOCCE")) {
        const int v = GetValAccessorio(68);
        if (v == 185 || v == 186 || v == 604 || v == 918 || v == 919 || v == 920)
            return CalcPannelliSeparatore(1) * 60;
        return 0.0;
    }
    if (is("NUMPOMPA")) {
        const int k = m_nChiaveMisura;
        // Size keys up to 8 answer 1, keys 9 to 12 answer 2 and larger ones 0.
        return k < 9 ? 1.0 : k > 12 ? 0.0 : 2.0;
    }
    // A share of the base, turned from mm into metres: base 2000 gives 1.8 with size key 9 and 1.6
    // with key 8.
    if (is("LENTUBOFOR"))
        return (m_pOffer ? m_pOffer->GetBaseAt(m_nPosizione) : 0.0) * (m_nChiaveMisura > 8 ? 0.9 : 0.8) / 1000.0;
    if (is("LENTUBOGOM"))
        return 1.75;
    if (is("BASEUMIDIF"))
        return BaseUmidif;
    if (is("LENUMIDIF"))
        return LenUmidif;
    if (is("ALTUMIDIF"))
        return AltUmidif;
    return CUmidificatore::GetParametro(name);
}

QString CUmidifPacco::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    if (priceCode.compare(QLatin1String("CODMUNTERS"), Qt::CaseInsensitive) == 0) {
        text = CodicePacco;
        return text;
    }
    if (priceCode.compare(QLatin1String("CONTROLSTAGE"), Qt::CaseInsensitive) == 0) {
        // Fewer than two stages answer "-1" in place of a code; three stages answer CONTROLSTAGE3.
        // CalcPrezzo passes the answer on as the second code to price.
        text = StadiControllo < 2 ? QStringLiteral("-1") : QString::asprintf("CONTROLSTAGE%d", int(StadiControllo));
        return text;
    }
    return CUmidificatore::GetCodicePrezzo(text, priceCode);
}

void CUmidifPacco::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    if (!(m_pOffer && m_pOffer->SERIEMAC == 9)) {
        const int w = Alimentazione();
        QString name = w == Once ? QStringLiteral("paccoPerdere") : w == Pump ? QStringLiteral("paccoPompa") : QString();
        // The picture without a separator has its own file: a pump feed without one draws
        // paccoPompa_noSep.emf.
        if (!name.isEmpty() && !HasSeparatore())
            name += QStringLiteral("_noSep");
        m_szEmf = name + QStringLiteral(".emf");
    }
    m_bDisegnaAperta = GetValAccessorio(101) != 272;
    CUmidificatore::DrawPicture(painter, rect, flags);
}

// ---- the SEZIONE_UMIDVAPORE row ------------------------------------------------------------
// The pack keeps its calculated data after the common columns, so that a
// reopened unit prices and prints as it was saved.

void CUmidifPacco::BuildInsertUmidVapore(QString &sql, QVariantList &values, int offerId, int sectionKey)
{
    // The base class writes the whole statement first; the pack's columns, marks and values are
    // then added to it.
    CUmidificatore::BuildInsertUmidVapore(sql, values, offerId, sectionKey);
    // This bracket closes the column list, and the added text starts with a comma so that it
    // continues the list.
    const int close = sql.indexOf(QLatin1String(") VALUES"));
    sql.insert(close, QStringLiteral(",CODICEPACCO,PREZZOPACCO,RISULTATOVALIDO,PORTATAIMPORT,LARIMPORT,ALTIMPORT,"
                                     "PESOPACCO,PERDITAPACCO,PERDITASEPARATORE,LARPACCO,ALTPACCO,LENPACCO,STADICONTROLLO,"
                                     "VELOCITAPACCO,EFFICIENZAPACCO,ACQUAPACCO,PORTATACALC,VELOCITACALC,ACQUAEVAPORATA,"
                                     "SPURGO,ATTACCOPOMPA,CONSUMOPOMPA,ALTCASSETTE,BASEUMIDIF,LENUMIDIF,ALTUMIDIF"));
    // Looked up only after the columns went in, because their text has moved the end of the
    // statement.
    const int last = sql.lastIndexOf(QLatin1Char(')'));
    // One mark for each added column. Columns, marks and the values below must keep the same
    // number and order, or values land in the wrong columns.
    sql.insert(last, QStringLiteral(",?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?"));
    // PortataImport, LarImport and AltImport are stored unrounded: CalcLunghezza compares them for
    // equality with the unit, and a rounded value could make a reopened result stale.
    values << CodicePacco << RoundToDecimals(PrezzoPacco, 2) << (RisultatoValido ? 1 : 0) << PortataImport << LarImport
           << AltImport << RoundToDecimals(PesoPacco, 2) << RoundToDecimals(PerditaPacco, 2)
           << RoundToDecimals(PerditaSeparatore, 2) << LarPacco << AltPacco << RoundToDecimals(LenPacco, 2)
           << int(StadiControllo) << RoundToDecimals(m_dVelocitaFrontale, 3) << RoundToDecimals(EfficienzaCalc, 2)
           << RoundToDecimals(AcquaTotale, 2) << RoundToDecimals(PortataCalc, 2) << RoundToDecimals(VelocitaCalc, 2)
           << RoundToDecimals(AcquaEvaporata, 4) << RoundToDecimals(Spurgo, 4) << AttaccoPompa.left(60)
           << RoundToDecimals(ConsumoPompa, 2) << RoundToDecimals(AltCassette, 2) << RoundToDecimals(BaseUmidif, 2)
           << RoundToDecimals(LenUmidif, 2) << RoundToDecimals(AltUmidif, 2);
}

bool CUmidifPacco::LoadUmidVapore(QSqlDatabase &session, int sectionKey)
{
    if (!CUmidificatore::LoadUmidVapore(session, sectionKey))
        return false;
    QSqlQuery q(session);
    q.setForwardOnly(true);
    // All columns are selected, so a table that lacks some of them does not make the query fail;
    // the lookup by name below answers an empty value for those.
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM SEZIONE_UMIDVAPORE WHERE IDSEZOFFERTA = ?")));
    q.addBindValue(sectionKey);
    if (!q.exec() || !q.next())
        return false;
    const QSqlRecord r = q.record();
    const auto value = [&r](const char *name) {
        const int i = r.indexOf(QLatin1String(name));
        return i < 0 ? QVariant() : r.value(i);
    };
    // A row of a release without these columns leaves the pack uncalculated.
    if (value("CODICEPACCO").isNull())
        return true;
    CodicePacco = value("CODICEPACCO").toString();
    PrezzoPacco = value("PREZZOPACCO").toDouble();
    RisultatoValido = value("RISULTATOVALIDO").toInt() != 0;
    PortataImport = value("PORTATAIMPORT").toDouble();
    LarImport = value("LARIMPORT").toDouble();
    AltImport = value("ALTIMPORT").toDouble();
    PesoPacco = value("PESOPACCO").toDouble();
    PerditaPacco = value("PERDITAPACCO").toDouble();
    PerditaSeparatore = value("PERDITASEPARATORE").toDouble();
    LarPacco = value("LARPACCO").toInt();
    AltPacco = value("ALTPACCO").toInt();
    LenPacco = value("LENPACCO").toDouble();
    StadiControllo = qint16(value("STADICONTROLLO").toInt());
    // Some columns are named differently from their members: VELOCITAPACCO is the front velocity,
    // EFFICIENZAPACCO is EfficienzaCalc and ACQUAPACCO is AcquaTotale. BuildInsertUmidVapore has
    // to keep the same pairs.
    m_dVelocitaFrontale = value("VELOCITAPACCO").toDouble();
    EfficienzaCalc = value("EFFICIENZAPACCO").toDouble();
    AcquaTotale = value("ACQUAPACCO").toDouble();
    // Has no column among those the pack adds and is derived from the stored water: 0.5 gives 30.
    ValoreReportPacco = AcquaTotale * 60.0;
    // What the pack program answered besides: a row of an older release
    // without these columns keeps the values of a new section.
    const auto stored = [&value](const char *name, double &member) {
        const QVariant v = value(name);
        if (!v.isNull())
            member = v.toDouble();
    };
    stored("PORTATACALC", PortataCalc);
    stored("VELOCITACALC", VelocitaCalc);
    stored("ACQUAEVAPORATA", AcquaEvaporata);
    stored("SPURGO", Spurgo);
    stored("CONSUMOPOMPA", ConsumoPompa);
    stored("ALTCASSETTE", AltCassette);
    stored("BASEUMIDIF", BaseUmidif);
    stored("LENUMIDIF", LenUmidif);
    stored("ALTUMIDIF", AltUmidif);
    // Handled apart because the helper above writes numbers only; the rule for an empty column is
    // the same.
    if (!value("ATTACCOPOMPA").isNull())
        AttaccoPompa = value("ATTACCOPOMPA").toString();
    return true;
}
