// The humidifier base: inlet air, isothermal and adiabatic outlet, saturation
// efficiency, separator panels and the common SEZIONE_UMIDVAPORE row.

#include "sections/humidifiers/Umidificatore.h"
#include "core/DbFailure.h"

#include "calc/Gas.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/ChartPoints.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

// One pressure goes into every CGas call of this file, so the enthalpies and humidity ratios
// compared and subtracted below refer to the same conditions.
constexpr double kPressione = 1.013; // bar

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// Both ends are valid; the finite test also turns away a NaN or infinite result of the gas
// functions.
bool inRange(double rh) { return std::isfinite(rh) && rh >= 0.0 && rh <= 100.0; }

} // namespace

CUmidificatore::CUmidificatore(int type) : CBaseSectGrid(type)
{
    m_nTipo = type;
    m_dTipoBacinella = opt("TIPOBACUMID");
}

CUmidificatore::~CUmidificatore() = default;

double CUmidificatore::PortataSezione() const
{
    return m_pOffer ? double(m_pOffer->GetPortataAt(m_nPosizione)) : 0.0;
}

double CUmidificatore::LarghezzaSeparatore() const { return LarghezzaPassaggio(m_nPosizione, m_bRipresa != 0); }

// A passage wider than its branch is not used: branch 1200 with passage 5000 gives 1100, while
// passage 1150 is returned as it is. With a branch width of 0 there is nothing to compare, so the
// passage stands; without a unit the width is 0.
double CUmidificatore::LarghezzaPassaggio(int position, bool ripresa) const
{
    qv::UnitAccess *u = Unit();
    if (!u)
        return 0.0;
    const double passage = u->GetBase1At(position, ripresa);
    const double branch = u->GetBaseAt(position);
    return branch > 0.0 && passage > branch ? branch - 100.0 : passage;
}

Currency CUmidificatore::ImportoRiga(int line) const
{
    if (line < 0 || line >= m_aPrezzi.size())
        return Currency();
    const priceInfo &l = m_aPrezzi.at(line);
    // A fixed price above zero replaces the list price before the quantity is applied; a fixed
    // price of zero counts as none.
    return ScaleCurrency(l.prezzoFisso > Currency() ? l.prezzoFisso : l.prezzo, l.qta);
}

QString CUmidificatore::TestoMaterialeBacinella() const
{
    switch (m_pOffer ? int(m_pOffer->matBacinella) : 0) {
    case 1: return PrintLanguage().GetText(98160);
    case 2: return PrintLanguage().GetText(98170);
    case 3: return PrintLanguage().GetText(98150);
    case 6: return PrintLanguage().GetText(98155);
    default: return QString();
    }
}

int CUmidificatore::SeparatorValue()
{
    if (m_nTipo == 17)
        return GetValAccessorio(80);
    if (m_nTipo == 18)
        return GetValAccessorio(68);
    // -1 matches none of the accessory values tested for the panel limits, so a type 19 section
    // gets no limit from them.
    return -1;
}

void CUmidificatore::limiti(double &tmin, double &tmax)
{
    // These defaults are set first because they must survive a closed database, a failed query and
    // a type without a row in SEZIONI.
    tmin = -10.0;
    tmax = 65.0;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT TMIN, TMAX FROM SEZIONI WHERE IDSEZIONE = ?")));
    q.addBindValue(m_nTipo);
    if (q.exec() && q.next()) {
        tmin = q.value(0).toDouble();
        tmax = q.value(1).toDouble();
    }
}

double CUmidificatore::GetTMinIngresso()
{
    double tmin = 0.0, tmax = 0.0;
    limiti(tmin, tmax);
    // The result is the lower end of the temperature searches in CalcUscitaAdiabatica, so a stored
    // limit of -10000 or less is replaced by -10 to keep the interval short.
    return tmin <= -10000.0 ? -10.0 : tmin;
}

double CUmidificatore::GetTMaxIngresso()
{
    double tmin = 0.0, tmax = 0.0;
    limiti(tmin, tmax);
    return tmax;
}

double CUmidificatore::GetLenBacinella()
{
    // Option values 0 and 2 give a tray as long as the section; with another value the length is
    // 0.
    const int v = int(opt("VASCAUNICA"));
    return (v == 0 || v == 2) ? double(GetLunghezza()) : 0.0;
}

bool CUmidificatore::HasDoorOptionA(int)
{
    return GetValAccessorio(101) == 273 || GetValAccessorio(99) == 269 || GetValAccessorio(97) == 265;
}

bool CUmidificatore::IsModuleEnd(double accumulatedLength, int count)
{
    COffer *u = m_pOffer;
    // The position test makes sure a section follows. When that section is a heating coil and the
    // length already exceeds the module's maximum, the module is closed here; otherwise the base
    // rule decides.
    if (u && m_nPosizione < u->GetNumSezioni() && count > 6) {
        CBaseSect *next = Unit() ? Unit()->FindSezioneAfter(m_nPosizione, 1) : nullptr;
        if (next && accumulatedLength > Unit()->GetMaxLenModulo() && COffer::IsHeatingCoil(next, 0))
            return true;
    }
    return CBaseSectGrid::IsModuleEnd(accumulatedLength, count);
}

// Returns a fraction, not a percentage, from a curve in v chosen by accessory. For type 18 with
// value 308, v = 2.5 gives 68.37, returned as 0.68; value 2058 adds 2.5 points and gives 0.71. For
// type 19 the same v gives 43.9, so 0.44, or 0.49 with value 445. An unlisted value leaves 0.
double CUmidificatore::GetEfficienzaUmid(double v, double)
{
    double a = 0.0;
    if (m_nTipo == 18) {
        const auto P = [v] {
            return 10.1142857142851 * v * v - 1.06666666666657 * v * v * v - 32.3904761904751 * v + 102.799999999999;
        };
        switch (GetValAccessorio(118)) {
        case 2057: a = P() - 2.5; break;
        case 308: a = P(); break;
        case 2058: a = P() + 2.5; break;
        case 594: a = P() + 5.0; break;
        case 309:
            a = 8.31428571428514 * v * v - 1.06666666666657 * v * v * v - 23.2904761904751 * v + 111.019999999999;
            break;
        default: break;
        }
    } else if (m_nTipo == 19) {
        a = 62.4 - 7.40000000000001 * v;
        if (GetValAccessorio(165) == 445)
            a += 5.0;
    }
    return RoundToDecimals(a / 100.0, 2);
}

const CBaseSect *CUmidificatore::s_lengthOf = nullptr;

int CUmidificatore::GetLunghezza()
{
    // For the time of this call s_lengthOf names this section, which lets CalculatedWith accept it
    // before an outlet exists. The guard puts the previous pointer back on return, so a length
    // query nested in another one does not end the outer one.
    const LengthQuery query(this);
    return CBaseSectGrid::GetLunghezza();
}

void CUmidificatore::CalcLunghezza(int sizeKey)
{
    if (sizeKey != m_nChiaveMisura || !IsCalcolata())
        m_nChiaveMisura = sizeKey;
    CBaseSectGrid::CalcLunghezza(sizeKey);
}

// ---- psychrometrics --------------------------------------------------------------

void CUmidificatore::CalcIngressoAria()
{
    if (!m_pOffer)
        return;
    // The same air is kept twice: as the inlet, which may be edited later, and as the basis
    // AriaMonteCambiata compares with. Both must be set together here, or the section would look
    // outdated at once.
    AriaMonte(TempIn, UmRel);
    m_bBaseMonte = true;
    m_baseMonteT = TempIn;
    m_baseMonteUr = UmRel;
}

void CUmidificatore::FissaBaseIngresso()
{
    if (!m_pOffer)
        return;
    // Only the basis moves; TempIn and UmRel keep the values the section holds.
    AriaMonte(m_baseMonteT, m_baseMonteUr);
    m_bBaseMonte = true;
}

bool CUmidificatore::AriaMonteCambiata() const
{
    if (!m_pOffer)
        return false;
    double t = 0.0, rh = 0.0;
    AriaMonte(t, rh);
    // Without a basis (a section never given its inlet from upstream) the
    // inlet it holds is what the air upstream is compared with.
    const double t0 = m_bBaseMonte ? m_baseMonteT : TempIn;
    const double rh0 = m_bBaseMonte ? m_baseMonteUr : UmRel;
    // The tolerance is half of the second decimal, the precision with which the inlet is stored:
    // 20.004 against 20.00 is no change, 20.01 is one.
    return std::abs(t - t0) > 0.005 || std::abs(rh - rh0) > 0.005;
}

// Looks for the first treated air along the walk and falls back on an inlet of the unit. Without
// an offer the two arguments are left untouched, so callers must initialise them.
void CUmidificatore::AriaMonte(double &temp, double &humidity) const
{
    COffer *u = m_pOffer;
    if (!u)
        return;
    const QList<CBaseSect *> &list = u->Sezioni();
    const int n = int(list.size());
    const bool stacked = Unit() && Unit()->IsStacked();
    // m_nPosizione counts from 1 while the section list and PosRipresa are compared as indexes
    // from 0, hence the shift.
    const int i = m_nPosizione - 1; // the humidifier's own index
    const int r = u->PosRipresa;
    const auto upper = [&list](int k) {
        const CBaseSect *x = list.value(k);
        return x && x->m_bSopra;
    };
    // Where the walk upstream starts and ends, and the air taken when no
    // heating section lies on it. A supply humidifier ahead of the return
    // branch walks the supply sections before it; one on the return branch
    // only those of that branch.
    enum { None, SummerReturn, RecoveryOutlet, WinterOutdoor } kind = None;
    // The default walk goes down from the section just before this one. With PosRipresa 3, index 2
    // walks 1 to 0 and index 5 walks 4 to 3; without a return branch (-1) it goes down to 0.
    int from = i - 1, to = (r == -1 || i < r) ? 0 : r;
    if (r != -1) {
        // From here the layout can replace the walk's bounds. Setting from to -1 first means that,
        // if no section qualifies as a start, the loop below does not run and the fallback air is
        // used.
        if (i > r && m_bRipresa && stacked) {
            // The upper level runs the other way: from its far end back to the section.
            from = -1;
            for (int k = r + 1; k < n; ++k)
                if (upper(k))
                    from = k;
            to = i + 1;
            kind = SummerReturn;
        } else if (i < r && m_bRipresa) {
            from = -1;
            for (int k = 0; k < r; ++k)
                if (!upper(k))
                    from = k;
            to = i + 1;
            kind = RecoveryOutlet;
        } else if (i < r && stacked) {
            // Going down without stopping leaves in `to` the lowest upper-level index ahead of
            // PosRipresa, so the walk ends where that level begins.
            for (int k = r - 1; k >= 0; --k)
                if (upper(k))
                    to = k;
            kind = WinterOutdoor;
        }
    }
    // Indexes fall in all layouts, and the first section that qualifies ends the search.
    for (int k = from; k >= to && k >= 0; --k) {
        if (k >= n || k == i)
            continue;
        CBaseSect *x = list.at(k);
        // Sections of the other air branch, and those not calculated yet, have no outlet that may
        // be used here.
        if (!x || x->m_bRipresa != m_bRipresa || !x->IsCalcolata())
            continue;
        // A gas heater or another humidifier before it hands on its outlet.
        if (double t = 0.0, rh = 0.0; qv::TreatedOutletAir(x, t, rh)) {
            temp = t;
            humidity = rh;
            return;
        }
        auto *coil = dynamic_cast<CBatteriaSect *>(x);
        if (!coil)
            continue;
        const int t = x->m_nTipo;
        // Type 29 counts only when its outlet is warmer than its inlet, that is when it heats; at
        // equal or lower temperature the walk goes on.
        if (t == 2 || t == 4 || t == 5 || (t == 29 && coil->Tgout > coil->Tgin)) {
            temp = coil->Tgout;
            humidity = coil->Umgout;
            return;
        }
        // This type hands on its separate winter outlet, and only when TRATINVERNO is set.
        if (t == 3 && coil->TRATINVERNO != 0) {
            temp = coil->TGOUTVER;
            humidity = coil->UMGOUTVER;
            return;
        }
    }
    // The unit's winter inlet is set first, so it remains the answer when a special case below
    // does not apply, for instance when the section at PosRipresa is no recovery type.
    temp = u->TempIngressoInv;
    humidity = u->UmIngressoInv;
    if (kind == SummerReturn) {
        temp = u->TEMPESTRICIR;
        humidity = u->UMESTRICIR;
    } else if (kind == RecoveryOutlet && r >= 0 && r < n) {
        const int type = list.at(r) ? list.at(r)->m_nTipo : 0;
        if (type == 22 || type == 23)
            if (auto *rec = dynamic_cast<qv::RecoveryOutletAir *>(list.at(r))) {
                temp = rec->GetWinterOutletTemp();
                humidity = rec->GetWinterOutletHumidity();
            }
    } else if (kind == WinterOutdoor) {
        temp = u->TEMPINVESTERNA;
        humidity = u->UMINVESTERNA;
    }
}

bool CUmidificatore::CalcUscitaVapore()
{
    CGas gas;
    const double xIn = gas.GetHumidityRatio(TempIn, UmRel, kPressione, false);
    const double xOut = (1.0 - FattSic / 100.0) * xIn + DeltaX;
    // A negative inlet ratio is turned into a humidity of -1, so the range test rejects it like
    // any other impossible result.
    const double rh = xIn < 0.0 ? -1.0 : gas.GetRelHumidity(TempIn, xOut, kPressione);
    if (std::isfinite(xOut) && inRange(rh)) {
        TempOut = TempIn;
        UmOut = RoundToDecimals(rh, 2);
        return true;
    }
    // A zero outlet is what HasOutlet reads as "none", so the section does not count as calculated
    // after a failure.
    TempOut = UmOut = 0.0;
    return false;
}

// First finds the humidity ratio added, then the temperature at which air with that ratio has the
// inlet's enthalpy. True does not prove that an outlet exists: an inlet of 0 and 0 clears it and
// returns true, and so does a disabled calculation, which leaves it as it was.
bool CUmidificatore::CalcUscitaAdiabatica(bool byDeltaX)
{
    if (TempIn == 0.0 && UmRel == 0.0) {
        TempOut = UmOut = 0.0;
        return true;
    }
    if (!CalcAbilitato)
        return true;
    if (TempIn > GetTMaxIngresso()) {
        TempOut = UmOut = 0.0;
        return false;
    }
    CGas gas;
    const double hIn = gas.GetEnthalpy(TempIn, UmRel, kPressione);
    const double xIn = gas.GetHumidityRatio(TempIn, UmRel, kPressione, false);
    if (!std::isfinite(hIn) || xIn < 0.0)
        return false;
    const double tMin = GetTMinIngresso();
    double dx = 0.0;
    // The added ratio comes either from the efficiency, through the saturation point, or straight
    // from DeltaX.
    if (!byDeltaX) {
        // Bisection for the temperature at which saturated air has the inlet's enthalpy. That
        // enthalpy rises with temperature, so a value that is too high moves the upper end down.
        // The inlet must lie above the lower limit, or there is no interval to search.
        double lo = tMin, hi = TempIn;
        if (!(lo < hi))
            return false;
        double mid = (lo + hi) / 2.0;
        // The cap only guards against an endless loop: an interval of 40 degrees falls below
        // 0.0001 after 19 halvings.
        for (int guard = 0; guard < 200; ++guard) {
            mid = (lo + hi) / 2.0;
            const double h = gas.GetEnthalpy(mid, 100.0, kPressione);
            if (std::fabs(h - hIn) < 20.0 || hi - lo < 0.0001)
                break;
            if (h > hIn)
                hi = mid;
            else
                lo = mid;
        }
        const double xs = gas.GetHumidityRatio(mid, 100.0, kPressione, false);
        // The efficiency is the share of the way to saturation that is covered, then reduced by
        // the safety factor. From 5 to 10 g/kg with efficiency 0.8 and a factor of 10 % this gives
        // 0.9 * 4 = 3.6 g/kg.
        dx = (1.0 - FattSic / 100.0) * ((xs - xIn) * Efficienza);
    } else {
        dx = (1.0 - FattSic / 100.0) * DeltaX;
    }
    const double xOut = xIn + dx;
    double lo = tMin, hi = TempIn;
    double mid = (lo + hi) / 2.0;
    for (int guard = 0; guard < 200; ++guard) {
        mid = (lo + hi) / 2.0;
        // Here the humidity ratio is fixed and the temperature varies. GetEnthalpyX is given the
        // ratio in kg/kg, hence the division, whereas GetRelHumidity below is given g/kg.
        const double h = gas.GetEnthalpyX(mid, xOut / 1000.0, kPressione);
        if (std::fabs(h - hIn) < 50.0 || std::fabs(hi - lo) < 0.001)
            break;
        if (h > hIn)
            hi = mid;
        else
            lo = mid;
    }
    const double rh = gas.GetRelHumidity(mid, xOut, kPressione);
    if (!inRange(rh))
        return false;
    TempOut = RoundToDecimals(mid, 2);
    UmOut = RoundToDecimals(rh, 2);
    return true;
}

// ---- droplet separator -------------------------------------------------------------

void CUmidificatore::GetDimMaxPannelloSep(int &width, int &height)
{
    const int v = SeparatorValue();
    const bool small = (m_nTipo == 17 && (v == 214 || v == 216)) || (m_nTipo == 18 && (v == 185 || v == 186 || v == 604));
    const bool large = (m_nTipo == 17 && (v == 921 || v == 922 || v == 923)) ||
                       (m_nTipo == 18 && (v == 918 || v == 919 || v == 920));
    if (small) {
        width = 1400;
        height = 1250;
    } else if (large) {
        width = 1600;
        height = 1500;
    }
}

void CUmidificatore::SplitPanels(int dimension, int maximum, int &count, int &size)
{
    if (dimension <= maximum) {
        count = 1;
        size = dimension;
        return;
    }
    int n = 2;
    // A panel limit of 0 (no separator entry) would never be met: one panel per millimetre at most.
    while (dimension / n > maximum && n < std::max(dimension, 2))
        ++n;
    count = n;
    // The size is cut down to whole hundreds, so 976 becomes 900, and a share below 100 becomes 0.
    // A dimension that fits in one panel keeps its exact size above.
    size = (dimension / n) / 100 * 100;
}

int CUmidificatore::CalcPannelliSeparatore(int which)
{
    // The four members are shared with SeparatorSheet, which fills them from other dimensions;
    // they show whichever of the two ran last. All four are computed on each call, and `which`
    // only selects the one returned.
    NumPannelliSepX = NumPannelliSepY = LarPannelloSep = AltPannelloSep = 0;
    int maxW = 0, maxH = 0;
    GetDimMaxPannelloSep(maxW, maxH);
    int W = 0, H = 0;
    if (Unit()) {
        W = int(LarghezzaSeparatore()) + 80;
        H = int(Unit()->GetAlt1At(m_nPosizione)) + 80;
    }
    SplitPanels(W, maxW, NumPannelliSepX, LarPannelloSep);
    SplitPanels(H, maxH, NumPannelliSepY, AltPannelloSep);
    switch (which) {
    case 1: return NumPannelliSepX;
    case 2: return LarPannelloSep;
    case 3: return NumPannelliSepY;
    case 4: return AltPannelloSep;
    default: return 0;
    }
}

// ---- the unit's treatment points ---------------------------------------------------

void CUmidificatore::AddPsychroPoints()
{
    // The section's own list is rebuilt, but the unit's chart list is only appended to, so calling
    // this twice adds the points there twice.
    m_puntiPsicro.clear();
    m_puntiPsicro.append({TempIn, UmRel, !m_bRipresa});
    m_puntiPsicro.append({TempOut, UmOut, !m_bRipresa});
    if (m_pOffer)
        for (const PsychroPoint &p : std::as_const(m_puntiPsicro))
            qv::PsychroChartPoints(*m_pOffer).append({p.temp, p.umidita, p.mandata, false, QString()});
}

void CUmidificatore::ResetPsychroState(int value)
{
    // Only a value of 0 clears, and only the inlet; the outlet is left alone.
    if (!value)
        TempIn = UmRel = 0.0;
}

// ---- the SEZIONE_UMIDVAPORE row ----------------------------------------------------

void CUmidificatore::BuildInsertUmidVapore(QString &sql, QVariantList &values, int offerId, int sectionKey)
{
    // The column names do not tell what is stored: deltax holds TempOut, fattsic holds UmOut and
    // sovrCurve holds Efficienza. LoadUmidVapore reads them back the same way, so both must change
    // together, and the values must keep the order of the columns.
    sql = QStringLiteral("INSERT INTO SEZIONE_UMIDVAPORE (IDOffer,IDSezOfferta,UmRel,TempIn,deltax,fattsic,sovrCurve,UmInOut) "
                         "VALUES (?,?,?,?,?,?,?,?)");
    values = {offerId,
              sectionKey,
              RoundToDecimals(UmRel, 2),
              RoundToDecimals(TempIn, 2),
              RoundToDecimals(TempOut, 2),
              RoundToDecimals(UmOut, 2),
              RoundToDecimals(Efficienza, 4),
              RoundToDecimals(UmInOut, 2)};
}

bool CUmidificatore::LoadUmidVapore(QSqlDatabase &session, int sectionKey)
{
    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM SEZIONE_UMIDVAPORE WHERE IDSEZOFFERTA = ?")));
    q.addBindValue(sectionKey);
    if (!q.exec() || !q.next())
        return false;
    const QSqlRecord r = q.record();
    // Qt looks up field names without regard to case, so the capitals match the mixed-case
    // columns. A column that is absent, or NULL, reads as 0.
    const auto num = [&r](const char *name) {
        const int i = r.indexOf(QLatin1String(name));
        return i < 0 ? 0.0 : r.value(i).toDouble();
    };
    // Reached only once a row was found; remembering its key lets a later SaveToDB delete this
    // row.
    m_nIdSezOfferta = sectionKey;
    UmRel = num("UMREL");
    TempIn = num("TEMPIN");
    TempOut = num("DELTAX");
    UmOut = num("FATTSIC");
    Efficienza = num("SOVRCURVE");
    UmInOut = num("UMINOUT");
    return true;
}

bool CUmidificatore::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    if (!CBaseSectGrid::LoadFromDB(session, rowKey, sectionKey))
        return false;
    return LoadUmidVapore(session, sectionKey);
}

bool CUmidificatore::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    COffer *u = m_pOffer;
    // Under new keys the row known by m_nIdSezOfferta is left in place and a further one is
    // written. Otherwise the old row goes first, so that the insert does not leave two rows for
    // one section.
    const bool newKeys = u && (u->m_bNuovaOfferta || u->m_bNuovaUnita);
    if (!newKeys && m_nIdSezOfferta > 0) {
        QSqlQuery del(session);
        del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_UMIDVAPORE WHERE IDSEZOFFERTA = ?")));
        del.addBindValue(m_nIdSezOfferta);
        if (!del.exec()) {
            qv::ReportDbFailure(QStringLiteral("SEZIONE_UMIDVAPORE: "), del.lastError());
            return false;
        }
    }
    if (!CBaseSectGrid::SaveToDB(rowKey, sectionKey, session))
        return false;
    // An uncalculated section saves its base data and no row here, except type 17 in a template.
    const bool write = IsCalcolata() || (m_nTipo == 17 && u && u->m_bTemplate);
    if (!write)
        return true;
    QString sql;
    QVariantList values;
    BuildInsertUmidVapore(sql, values, rowKey, sectionKey);
    QSqlQuery ins(session);
    ins.prepare(qv::sqlFor(ins, sql));
    for (const QVariant &v : std::as_const(values))
        ins.addBindValue(v);
    if (!ins.exec()) {
        qv::ReportDbFailure(QStringLiteral("SEZIONE_UMIDVAPORE: "), ins.lastError());
        return false;
    }
    // Set only after a successful insert, so the key names a row that was written.
    m_nIdSezOfferta = sectionKey;
    return true;
}
