// The run-around coil section: construction, the pair's parameters and
// efficiencies, its place in the unit's sizes and when it counts as calculated,
// report values and the description line.

#include "sections/coils/BatteriaRecuperoSect.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/Settings.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlQuery>

#include <cmath>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
// Ids of zero or below give an empty string, which the tray text of report id 102 relies on when
// the material has no text of its own.
QString pr(int id) { return id > 0 ? PrintLanguage().GetText(id) : QString(); }
QString trim(double value, int decimals) { return FormatTrimmedNumber(value, decimals); }

// The fin texts of report id 38: the first list, and the second of maker 4.
const int kFinTexts[2][8] = {{47170, 47180, 47190, 47200, 167360, 167370, 167380, 167390},
                             {47174, 47173, 47176, 47200, 167360, 167370, 167380, 167390}};

// The user's internal-use level (profile value named by option USOINTERNO).
int internalUseLevel()
{
    // Read in two steps: the option holds the name of a profile entry, and the level is that
    // entry's value. An empty option gives level 0, which CalcLunghezza counts among the levels
    // that refresh the air flows.
    const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
    return key.isEmpty() ? 0 : qv::GetProfileInt(QStringLiteral("Options"), key, 0);
}

} // namespace

CBatteriaRecuperoSect::CBatteriaRecuperoSect() : CBatteriaSect(29)
{
    // Must run before the assignments below: it sets COSTRUTTORE to 1 and clears the sizes, so a
    // maker chosen earlier would be lost.
    InitData();
    m_nFattoreLarghezza = 60;
    // Kind 2 keeps IsCalcolata false until the section is given a heating or cooling role.
    TipoRecupero = 2;
    NCMANDATA = NCRIPRESA = 0;
    m_strTemplate = QStringLiteral("BRecupero.ogl");
    m_strTemplateCom = QStringLiteral("ComBatterie.ogl");
    m_nTipo = 29;
    m_nIdDescr = m_nIdCaption = 10440;
    m_strDescr = InterfaceLanguage().GetText(10440);
    SetCaptionText(m_strDescr);
    TipoBatt = qint16(opt("DEF_GEOM_BATTREC"));
    TipoTubo = 1;
    TipoAletta = 0;
    Ranghi = qint16(opt("NMAXRANGHI"));
    TipoTuboRec = 1;
    TipoAlettaRec = 0;
    RanghiRec = qint16(opt("NMAXRANGHI"));
    TipoCalcolo = 2;
    CoppiaCalcolata = false;
    TIPOSELEZIONE = 0;
    Tgin = TginRec = opt("TRATT_TEMPINVESTERNA");
    Umgin = UmginRec = opt("TRATT_UMINVESTERNA");
    TipoBattRec = 1;
    CIRCUITIDPMAX = 50.0;
    PassoAletteRec = 2.5;
    BASE = ALT = 0;
    BaseRec = AltezzaRec = 0.0;
    TelaioRec = 0;
    PercGlicole = 20.0;
    PORTATALIQVER = 0.0;
    TOLLERANZA = 0;
    TolleranzaStd = 0;
    // The option is cut to a whole number and only makers 1 and 6 are accepted: 6.0 gives 6, while
    // 4.0 or 0 falls back to 1.
    const int maker = int(std::trunc(opt("BATTERIADEF")));
    COSTRUTTORE = (maker == 1 || maker == 6) ? maker : 1;
}

void CBatteriaRecuperoSect::InitData()
{
    VelgasMax = 1000.0;
    EFFMIN = 50.0;
    BASE = ALT = 0;
    BaseRec = AltezzaRec = 0.0;
    DPMAXStd = 50.0;
    EfficienzaLatoRisc = EfficienzaLatoRaffr = EfficienzaCoppia = 0.0;
    DpAirRisc = DpAirRaffr = 0.0;
    TgoutRec = PotenzaRec = 0.0;
    AvvisoPagina.clear();
    NCMANDATA = NCRIPRESA = 0;
    IgnoraVelgasMax = false;
    DpAirRec = 0.0;
    // The values set after this call hold whatever the base class assigns to the same members, so
    // keep them below it.
    CBatteriaSect::InitData();
    UmgoutRec = DpLiqRec = -99.0;
    DatoAlettaRec = DatoTuboRec = -1;
    RanghiRecStd = 12;
    PercGlicoleStd = 20;
    CONVASCA = 1;
    COSTRUTTORE = 1;
    APPSPEC.clear();
    APPSPEC1.clear();
    TERMOSTATO = 0;
    DIMFT = 0;
    DIMCOLLMAN = DIMCOLLRIP = 0;
    SELAHU = -1;
}

bool CBatteriaRecuperoSect::IsRecoveryCoil() { return TipoRecupero == 0 || TipoRecupero == 1; }

// Answers with the own coil's DpAir, and only for the side its role belongs to: side 0 for kinds 0
// and 2, side 1 for kind 1. The opposite side, or any other number, gives 0.
double CBatteriaRecuperoSect::GetRecoveryPower(int side)
{
    if (side == 0 && TipoRecupero != 1)
        return DpAir;
    if (side == 1 && TipoRecupero == 1)
        return DpAir;
    return 0.0;
}

double CBatteriaRecuperoSect::GetEfficienzaTermica() { return ThermalEfficiency(); }

double CBatteriaRecuperoSect::ThermalEfficiency() const
{
    // The pair's efficiency wins as soon as it is above zero: 0.68 gives 68. Until then the own
    // coil's efficiency in its present role stands in for it.
    if (EfficienzaCoppia > 0.0)
        return EfficienzaCoppia * 100.0;
    return (TipoRecupero == 1 ? EfficienzaLatoRaffr : EfficienzaLatoRisc) * 100.0;
}

double CBatteriaRecuperoSect::PressureDropKind(int kind) const
{
    // Kinds 0/1: the supply side, 2/3: the exhaust side.
    const bool exhaust = kind >= 2;
    // The own coil sits on the exhaust side only when it cools. With TipoRecupero 0, kind 2 asks
    // for the exhaust while the own coil is on the supply, so the partner's DpAirRec is returned;
    // kind 0 returns DpAir.
    const bool ownExhaust = TipoRecupero == 1;
    return exhaust == ownExhaust ? DpAir : DpAirRec;
}

double CBatteriaRecuperoSect::GetParametro(const QString &name)
{
    const auto is = [&name](const char *key) { return name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0; };
    if (is("ISVASCA") || is("CONVASCA"))
        return CONVASCA != 0 ? 1.0 : 0.0;
    if (is("BREC"))
        return TipoRecupero;
    if (is("TESTBREC1")) {
        COffer *u = unitOf();
        if (!u)
            return 0.0;
        // Each net size is reduced by 2 before a strict comparison, and one excess is enough. With
        // a limit of 3000, a net base of 3002 still answers 0 and 3003 answers 1.
        return (u->GetNetBaseAt(m_nPosizione) - 2 > opt("MAXLENLAMIERA")
                || u->GetNetAltezzaAt(m_nPosizione) - 2 > opt("MAXALTLAMIERA"))
                   ? 1.0
                   : 0.0;
    }
    if (is("VASCAINOX")) {
        if (CONVASCA == 0)
            return 0.0;
        // The unit's material takes precedence; the section's MATBAC counts only when there is no
        // unit. Report id 102 chooses its material the same way.
        const int material = unitOf() ? unitOf()->matBacinella : MATBAC;
        return (material == 3 || material == 6) ? 1.0 : 0.0;
    }
    return CBatteriaSect::GetParametro(name);
}

bool CBatteriaRecuperoSect::PrepareMakerInput(double *) { return false; }

bool CBatteriaRecuperoSect::CoilHookF(double, double, double) { return true; }

bool CBatteriaRecuperoSect::GetFreeSpace(double &freeLength, double &freeHeight, bool &resetRequest)
{
    resetRequest = false;
    COffer *u = unitOf();
    // Without a unit the room is reported as 0 by 0 and the call still succeeds, so callers have
    // to test for sizes above zero themselves.
    if (!u) {
        freeLength = freeHeight = 0.0;
        return true;
    }
    freeLength = u->GetOuterBaseAt(m_nPosizione) - u->GetPanelThicknessFor(this);
    freeHeight = u->GetOuterAltezzaAt(m_nPosizione) - u->GetCoilCasingAllowance(this, m_nPosizione);
    return true;
}

void CBatteriaRecuperoSect::KeepFrameInside()
{
    // The coil's frame and headers (what its overall size adds to the
    // finned face, as its last rating gave them) stay inside the room the
    // casing leaves it: the face taken from the casing is that much smaller.
    double freeLength = 0, freeHeight = 0;
    bool reset = false;
    if (!GetFreeSpace(freeLength, freeHeight, reset) || freeLength <= 0 || freeHeight <= 0)
        return;
    // Example: a finned length of 1000 with an overall length of 1120 needs 120 for the frame.
    // With 1500 free, a BASE of 1450 would take 1570, so it becomes 1380. A coil without a rating
    // yet (BaseBatteria 0) is left alone, and rounding down keeps the result within the room.
    if (BaseBatteria > 0 && LunghezzaTotale > BaseBatteria && BASE + (LunghezzaTotale - BaseBatteria) > freeLength)
        BASE = qint16(std::floor(freeLength - (LunghezzaTotale - BaseBatteria)));
    if (AltBatteria > 0 && AltezzaFuoriTutto > AltBatteria && ALT + (AltezzaFuoriTutto - AltBatteria) > freeHeight)
        ALT = qint16(std::floor(freeHeight - (AltezzaFuoriTutto - AltBatteria)));
}

bool CBatteriaRecuperoSect::FitsItsPlace(double &freeLength, double &freeHeight)
{
    bool reset = false;
    // A room that is not known counts as fitting, so a missing unit alone does not make
    // IsCalcolata refuse the pair.
    if (!GetFreeSpace(freeLength, freeHeight, reset) || freeLength <= 0 || freeHeight <= 0)
        return true;
    return LunghezzaTotale <= freeLength && AltezzaFuoriTutto <= freeHeight;
}

bool CBatteriaRecuperoSect::PairFits()
{
    double l = 0, h = 0;
    if (!FitsItsPlace(l, h))
        return false;
    CBatteriaRecuperoSect *partner = FindPartner();
    // Asks the partner for its own fit only. Calling PairFits on it would come back to this
    // section and never end. Without a partner the own fit decides.
    return !partner || partner->FitsItsPlace(l, h);
}

double CBatteriaRecuperoSect::GetMoltBattDBM() { return opt("MOLTBATTDBM"); }

double CBatteriaRecuperoSect::GetMoltPrezzoTPS(int maker) { return maker == 6 ? opt("MOLTBATTTPS") : 1.0; }

bool CBatteriaRecuperoSect::FillTPSAdvancedOptions(double *record) const
{
    // All conditions are tested before the first write, so a false result leaves the record
    // untouched. The record needs at least 43 entries, since index 42 is written below.
    if (!record || COSTRUTTORE != 6 || opt("SHOWADVOPTION") != 2.0)
        return false;
    if (AlettatoDato) {
        record[20] = BaseAlettataData;
        record[21] = AltAlettataData;
        record[22] = record[23] = 0.0;
    }
    // Comes after the finned sizes on purpose of precedence: when both flags are set, the overall
    // sizes win and entries 20 and 21 return to zero.
    if (FuoriTuttoHDato) {
        record[20] = record[21] = 0.0;
        record[22] = FUORITUTTOL;
        record[23] = FUORITUTTOH;
        record[38] = 1.0;
    }
    if (AUTOPASSOALETTA)
        record[27] = 0.0;
    // A header material of -1 means none was chosen and is passed on as 6.
    record[14] = COLLMATERIALE == -1 ? 6.0 : double(COLLMATERIALE);
    record[36] = COLLDIMENSIONE;
    record[37] = COLLDIMENSIONEOUT;
    record[42] = COLLDIREZIONE;
    // Outside 3 to 5 the entry keeps what the caller had put there.
    if (COEFFFLUIDO >= 3.0 && COEFFFLUIDO <= 5.0)
        record[7] = COEFFFLUIDO;
    return true;
}

CBatteriaRecuperoSect *CBatteriaRecuperoSect::FindPartner() const
{
    COffer *u = unitOf();
    if (!u)
        return nullptr;
    // The search follows the unit's section order, so the relation is mutual only with two such
    // sections. With A, B and C in that order, A finds B, B finds A, and C also finds A.
    for (CBaseSect *s : u->Sezioni())
        if (s && s != this && s->m_nTipo == 29)
            if (auto *p = dynamic_cast<CBatteriaRecuperoSect *>(s))
                return p;
    return nullptr;
}

void CBatteriaRecuperoSect::TemperatureLimits(double &tmin, double &tmax)
{
    // These limits stand when the database is closed, the query fails or the type has no row.
    tmin = -30.0;
    tmax = 65.0;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT TMIN, TMAX FROM SEZIONI WHERE IDSEZIONE = ?")));
    q.addBindValue(29);
    if (q.exec() && q.next()) {
        tmin = q.value(0).toDouble();
        tmax = q.value(1).toDouble();
    }
}

// ---- sizes and calculated state ---------------------------------------------------

void CBatteriaRecuperoSect::CalcLunghezza(int sizeKey)
{
    COffer *u = unitOf();
    const int pos = m_nPosizione;
    const int oldDimft = DIMFT;
    // The former value was kept just above so that a switch of this mode can be noticed further
    // down.
    DIMFT = u ? u->FUORITUTTO : 0;
    const bool fixedSizes = u && u->MISUREFISSATE != 0;
    const auto branchFlows = [&]() {
        if (!u)
            return;
        // The two arguments swap with m_bRipresa, so PORT takes the flow of the section's own
        // stream and PortataRec that of the other one.
        const int own = m_bRipresa ? -1 : 99, other = m_bRipresa ? 99 : -1;
        PORT = u->GetPortataAt(own);
        PortataRec = u->GetPortataAt(other);
    };
    const int level = internalUseLevel();
    if (level >= 0 && level <= 10)
        branchFlows();
    const double maxBase = u ? u->BaseBatteriaMax : 0, maxAlt = u ? u->AltBatteriaMax : 0;
    // A difference from the unit's largest coil face counts only when DIMFT is off or the unit's
    // sizes are fixed. Otherwise a smaller face is accepted as it is.
    const bool sizesDiffer = (BASE != maxBase || ALT != maxAlt) && (DIMFT == 0 || fixedSizes);
    // A new size key or a different face makes the old result useless: rows and liquid flow are
    // cleared and the pair must be calculated again.
    if (sizeKey != m_nChiaveMisura || sizesDiffer) {
        branchFlows();
        Ranghi = 0;
        PORTATALIQVER = 0.0;
        CoppiaCalcolata = false;
    }
    // Same reset for an unchanged key when the unit asks for a new length of a section already
    // sized.
    if (sizeKey == m_nChiaveMisura && m_bCalcolata && RicalcolaLunghezza) {
        branchFlows();
        Ranghi = 0;
        PORTATALIQVER = 0.0;
        CoppiaCalcolata = false;
    }
    bool sizesChanged = false;
    if (sizesDiffer) {
        CoppiaCalcolata = false;
        sizesChanged = true;
    }
    // An unchanged key normally keeps the present sizes and returns early; only the adjustments in
    // this block are made, and the base class's length calculation is not run.
    if (sizeKey == m_nChiaveMisura && ((m_bCalcolata && PORT > 0) || (DIMFT && !fixedSizes))) {
        if (DIMFT && !fixedSizes && u) {
            if (BASE > u->GetBaseAt(pos))
                BASE = u->BaseBatteriaMax;
            if (ALT > u->GetAltezzaAt(pos))
                ALT = u->AltBatteriaMax;
        }
        // A result obtained for another altitude no longer holds.
        if (u && u->ALTITUDINE != u->m_altitudineCalc)
            CoppiaCalcolata = false;
        if (sizesChanged && u) {
            BASE = qint16(Unit() ? Unit()->GetBase1At(pos, false) : 0.0);
            ALT = qint16(u->GetAlt1At(pos));
            // Has to come between taking the face from the casing and copying it to the partner's
            // members, so that both coils get the reduced face.
            KeepFrameInside();
            BaseRec = BASE;
            AltezzaRec = ALT;
            // A face without area takes back the sized state, so the next call with this key goes
            // through the full sizing unless DIMFT applies.
            if (int(BASE) * int(ALT) <= 0)
                m_bCalcolata = 0;
        }
        if ((DIMFT != 0) != (oldDimft != 0)) {
            CoppiaCalcolata = false;
            Ranghi = 0;
        }
        return;
    }
    if (u) {
        PORT = u->GetPortataAt(pos);
        BASE = qint16(Unit() ? Unit()->GetBase1At(pos, false) : 0.0);
        ALT = qint16(u->GetAlt1At(pos));
    }
    // On a full sizing the partner starts with the same flow and face as the own coil.
    PortataRec = PORT;
    BaseRec = BASE;
    AltezzaRec = ALT;
    CBaseSect::CalcLunghezza(sizeKey);
    // Stored last, since the comparisons above need the former key; the next call with this key
    // can then take the short path.
    m_nChiaveMisura = sizeKey;
    m_bCalcolata = 1;
}

bool CBatteriaRecuperoSect::CheckTemperatureLimits()
{
    double tmin = 0.0, tmax = 0.0;
    TemperatureLimits(tmin, tmax);
    // Both bounds are included: with -30 and 65, an outlet of exactly 65 passes. A failure changes
    // state, and since IsCalcolata calls this, merely asking whether the pair is calculated can
    // clear it and mark the section modified.
    if (Tgout >= tmin && Tgout <= tmax && TgoutRec >= tmin && TgoutRec <= tmax)
        return true;
    CoppiaCalcolata = false;
    SetModified(true);
    return false;
}

int CBatteriaRecuperoSect::GetLunghezza()
{
    // The section's length comes from its length row once the unit sized it,
    // whether or not the pair has been calculated.
    const bool was = m_inLength;
    // While this is set, IsCalcolata answers from m_bCalcolata alone. The former value is put back
    // afterwards, so a nested call does not end the state early.
    m_inLength = true;
    const int len = CBatteriaSect::GetLunghezza();
    m_inLength = was;
    return len;
}

bool CBatteriaRecuperoSect::IsCalcolata()
{
    if (m_inLength)
        return m_bCalcolata != 0;
    // The plain flags come first, so the temperature check, which runs a query and may change the
    // section, is reached only for a pair that is calculated and fits.
    if (!m_bCalcolata || !CoppiaCalcolata)
        return false;
    if (!PairFits())
        return false;
    if (!CheckTemperatureLimits())
        return false;
    if (TipoRecupero == 2)
        return false;
    // A face velocity equal to the limit passes; above it the pair counts only if the limit is
    // being ignored.
    if (!(VelgasMax >= Velgas || IgnoraVelgasMax))
        return false;
    return PrezzoBatteria > 0.0;
}

// ---- report values and description --------------------------------------------

void CBatteriaRecuperoSect::GetReportVar(int id, QString &text)
{
    text = QStringLiteral(" ");
    int own = id;
    // Translates the report id into this section's own number. When the result is -1, the text
    // stays a single space and the base class is not asked.
    LookupIndex(QStringLiteral("BATTERIARECUP"), own);
    if (own == -1)
        return;
    const double ownEfficiency = TipoRecupero == 1 ? EfficienzaLatoRaffr : EfficienzaLatoRisc;
    switch (own) {
    case 1: text = pr(TipoRecupero == 0 ? 98290 : 98300); return;
    case 2: text = QString::asprintf("%d", int(Ranghi)); return;
    case 4: text = trim(Potenza / 860.0, 2); return;
    case 5: text = trim(Tgin, 1); return;
    case 14: text = QString::asprintf("%.2f", RoundToDecimals(PortataLiq, 2)); return;
    case 21: {
        const double whole = std::trunc(Umgin);
        text = Umgin == whole ? QString::asprintf("%.0f", Umgin) : trim(Umgin, 0);
        return;
    }
    case 35: text = DescrizioneBatteria; return;
    case 38: {
        int index = TipoAletta;
        // For maker 1 the kinds from 5 on move one place, except with coil type 94: kind 5 reads
        // entry 6 (167380). Kind 7 becomes 8 and is left without a text.
        if (COSTRUTTORE == 1 && TipoAletta >= 5 && TipoBatt != 94)
            ++index;
        // Only eight fin kinds are listed: another index has no fin text.
        if (index < 0 || index > 7)
            return;
        const int list = COSTRUTTORE == 4 ? 1 : 0;
        text = QStringLiteral("%1 %2").arg(pr(106040), pr(kFinTexts[list][index]));
        return;
    }
    // Only the first figure is scaled here, as the second is already a percentage: 0.65 and 0.68
    // print as 65/68. Without a pair efficiency both figures are the same.
    case 40: text = QString::asprintf("%.0f/%.0f", ownEfficiency * 100.0, GetEfficienzaTermica()); return;
    case 41: text = pr(147772); return;
    case 102: {
        if (TipoRecupero != 1)
            return;
        // Stays 0 for a material not listed, which removes the placeholder from the sentence
        // instead of filling it.
        int tray = 0;
        switch (unitOf() ? unitOf()->matBacinella : MATBAC) {
        case 1: tray = 98160; break;
        case 2: tray = 98170; break;
        case 3: tray = 98150; break;
        case 6: tray = 98155; break;
        case 16: tray = 98156; break;
        default: break;
        }
        text = pr(100910);
        text.replace(QStringLiteral("(V1)"), pr(tray));
        return;
    }
    case 103: {
        QString code;
        text = GetShortCode(code);
        return;
    }
    case 132: text = trim(Tlout, 2); return;
    case 180: text = PREDISP != 0 ? pr(102165) : QStringLiteral(" "); return;
    case 250: text = trim(PassoAlette, 1); return;
    case 3300: text = QString::asprintf("%.0f%%", PercGlicole); return;
    case 3330: text = QStringLiteral("%1/%2°C").arg(trim(Tlin, 1), trim(TLOUT1, 1)); return;
    // The coil's own results with the page's rounding: the air out, the
    // face velocity and the air drop; power, surface and sensible ratio on
    // one line; the liquid's flow, temperatures, drop and velocity on one.
    case 3340: text = QString::asprintf("%.1f", RoundToDecimals(Tgout, 2)); return;
    case 3341: text = QString::asprintf("%.1f", RoundToDecimals(Umgout, 2)); return;
    case 3342: text = QString::asprintf("%.2f", Velgas); return;
    case 3343: text = QString::asprintf("%.1f", DpAir); return;
    case 3344:
        text = QString::asprintf("%.2f - %.1f - %.1f", Potenza / 860.0, Superficie, RoundToDecimals(RappST, 2));
        return;
    case 3345:
        text = QString::asprintf("%.0f - %.2f/%.2f °C - %.1f - %.2f", PortataLiq, RoundToDecimals(Tlin, 2),
                                 RoundToDecimals(Tlout, 2), DpLiq, Velliq);
        return;
    default: break;
    }
    // Reached for numbers the switch does not handle; the base class gets the caller's id, not the
    // translated one.
    CBatteriaSect::GetReportVar(id, text);
}

void CBatteriaRecuperoSect::GetDescrizione(QStringList &lines)
{
    // The first wording serves one row and also zero, the count left after CalcLunghezza has reset
    // the coil.
    lines.append(pr(102170) + QString::asprintf(" %d ", int(Ranghi)) + pr(Ranghi <= 1 ? 102160 : 98140));
}
