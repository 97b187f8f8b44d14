/*
 * Keeps the fan section of an air handling unit: its defaults, database row, length, weight, extra
 * sizes, pressure drops and the values for the production drawing. CalcLunghezza takes maker and
 * series from the catalogue and, unless the unit is loading, drops the chosen fan when the size
 * changes. SELPOS, -1 without a choice, then steers IsCalcolata, GetLunghezza and SaveToDB.
 * DATIVENT and DATIMOTORE carry the data of the chosen fan and motor. Neighbours, branches and
 * unit sizes are read through m_pOffer, which may be null. UpdateBranchData must refresh ISRIPRESA
 * before supply or return values are picked by it.
 */
#include "sections/fans/VentMandata.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/Transaction.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "sections/fans/FanCatalogue.h"
#include "calc/Prezzi.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Text of the selection that this program cannot run for a maker.
constexpr int kTextMakerNotAvailable = 19400;

// Gives an invalid QSqlDatabase while the machines database is closed. The false argument keeps Qt
// from opening the connection by itself, so callers must test isOpen() before they run a query.
QSqlDatabase machinesDb()
{
    if (!g_dsMacchine.IsOpen())
        return QSqlDatabase();
    return QSqlDatabase::database(g_dsMacchine.connectionName(), false);
}

// A missing section reads as type -1, which lets the neighbour tests compare types without a null
// check of their own.
int typeOf(const CBaseSect *s) { return s ? s->m_nTipo : -1; }

bool sameFlags(bool a, bool b) { return a == b; }

// Next multiple of 10 of a required width: a multiple stays.
double roundUpTo10(double w)
{
    const double x = w / 10.0;
    // Rounding to the nearest ten can go down, and then one step is added: 1234 gives x = 123.4, r
    // = 123 and 1240. For 1236, r is already 124 and the result is 1240 as well.
    const double r = std::round(x);
    return x > r ? r * 10.0 + 10.0 : r * 10.0;
}

// (trunc(-a / 10) + 1) x 10 in integer arithmetic, 0 when not positive.
int heightStep(int a)
{
    // The division truncates before the 1 is added, so a full ten still moves one step on: a = -25
    // gives 30 and a = -20 gives 30 too. An a of 0 gives 10, an a of 10 or more gives 0.
    const int r = (-a / 10 + 1) * 10;
    return r > 0 ? r : 0;
}

} // namespace

CVentMandata::CVentMandata() : CBaseSectGrid(21)
{
    // Must run before the options are read: it sets marca and DISPBOCCAX to 0, and a later call
    // would wipe out the values taken from FANDEFCOSTRUTTORE and the outlet distances below.
    InitData();
    m_strTemplate = QStringLiteral("ventilatore.ogl");
    m_strTemplateCom = QStringLiteral("ComVentilatore.ogl");
    m_nIdCaption = 10400;
    m_nIdDescr = 10400;
    m_strDescr = InterfaceLanguage().GetText(10400);
    SetCaptionText(m_strDescr);
    m_nLunghezza = 100;
    m_bSezioneVentilatore = 1;
    m_szEmf = QStringLiteral("Vent1A.emf");
    // Remaining defaults of the inputs.
    CATALOGOLETTO = false;
    VENTCATALOGO.clear();
    TIPOPALE = 0;
    FANRATIO = 1.8;
    stautile = 150.0;
    PERC = 100.0;
    TEMPERATURA = 20.0;
    SELPOS = -1;
    PRESSAGG = 0;
    PRESSS = 0;
    INV = 0;
    DOPPIO = 0;
    SERIE = 0;
    NVENTPARETE = NVENTWALL = 1;
    CALCOLATO = true;
    CALCGRAFICO = false;
    LASTCALCLEN = -1;
    // An absent option reads -1 and stays visible as such.
    incrpotenza = GetOptionValue(QStringLiteral("MOTMARGIN_STD"));
    marca = int(GetOption(QStringLiteral("FANDEFCOSTRUTTORE")));
    // Only outlets 150, 149 and -999 read a distance. Any other one leaves DISPBOCCAX at the 0 set
    // by InitData. CalcFlangeConn repeats this choice, as the accessory may have changed by then.
    const int outlet = GetValAccessorio(52);
    if (outlet == 150)
        DISPBOCCAX = int(GetOptionValue(QStringLiteral("DISTANZABOCCABASSO")));
    if (outlet == 149 || outlet == -999)
        DISPBOCCAX = int(GetOptionValue(QStringLiteral("DISTANZABOCCAALTO")));
}

CVentMandata::~CVentMandata() = default;

void CVentMandata::InitData()
{
    marca = 0;
    SERIE = 0;
    TIPOCOSTRUTTIVO = 0;
    DISPBOCCAX = 0;
    NAMM1 = NAMM2 = 2;
    NAMM3 = NAMM4 = 0;
    POSXVENT = 50.0;
    POSXBOCCA = POSYBOCCA = 0;
}

// ---- small base-class operations --------------------------------------------

void CVentMandata::SetFlowSide(bool sopra)
{
    // The base handles the change first; ISRIPRESA is then derived again, because it is a stored
    // copy of the branch and does not follow by itself.
    CBaseSectGrid::SetFlowSide(sopra);
    UpdateBranchData();
}

void CVentMandata::UpdateBranchData()
{
    COffer *o = m_pOffer;
    // Needs an offer with a return branch (PosRipresa other than -1) and a position, which counts
    // from 1. If one of these is missing the fan counts as a supply fan. The order of the tests
    // keeps a null offer from being read.
    ISRIPRESA = o && o->PosRipresa != -1 && m_nPosizione >= 1 && o->GetBranchValue(5, m_nPosizione) == 1.0;
}

bool CVentMandata::GetDoppioLargo(double &width) { return GetDoppioLargo(&width, true); }
void CVentMandata::OnLengthChanged() {}

double CVentMandata::GetOption(const QString &key)
{
    // The fan casing's depth is the unit's own value.
    if (m_pOffer && key.compare(QLatin1String("CASSAVENT"), Qt::CaseInsensitive) == 0)
        return m_pOffer->m_cassaVentilatore;
    return GetOptionValue(key);
}

void CVentMandata::OnCalculated() {}

QString CVentMandata::GetSiglaSezione(QString &text, double v1, double v2, double v3, double &inOut1,
                                      double &inOut2)
{
    // The base must fill the values first, since the lines below only shift inOut1 and inOut2. Its
    // text is replaced by SVE.
    CBaseSectGrid::GetSiglaSezione(text, v1, v2, v3, inOut1, inOut2);
    inOut1 += 0.005;
    // The two steps on inOut1 add up to about -0.014. The 0.019 passes through float, so the
    // result carries that type's rounding and is not exactly the decimal value.
    inOut1 -= double(0.019f);
    inOut2 -= 0.005;
    text = QStringLiteral("SVE");
    return text;
}

double CVentMandata::GetLenGiunto(int outletSide)
{
    // The fixed 140 holds for a plug fan (TIPOPALE 3) and a nonzero outletSide. CalcFlangeConn
    // passes 0 and therefore gets the LENGIUNTO option for every fan.
    if (outletSide && TIPOPALE == 3)
        return 140.0;
    return GetOptionValue(QStringLiteral("LENGIUNTO"));
}

bool CVentMandata::HasDoubleDoor(int) { return DOPPIO == 1 || ATEX == 1 || NVENTPARETE > 1; }
void CVentMandata::OnDoorRecord(svilPann &, int) {}
bool CVentMandata::HasDoorOptionA(int) { return GetValAccessorio(119) == 311; }
void CVentMandata::OnFanChanged(bool) {}

double CVentMandata::GetFanSetting() { return CBaseSectGrid::GetFanSetting(); }

void CVentMandata::CompareDamperSize(double a, double b)
{
    // The sizes are compared exactly, so the smallest difference counts as a change. Choice 808 of
    // accessory 232 keeps the joint out of it altogether.
    if (a != b && GetValAccessorio(232) != 808)
        CalcGiuntoSize();
}

// With INV set the flag is turned over: 1 becomes 0 and 0 becomes 1. Without it the value passes
// through unchanged. UpdatePressureSideFlag ends with this call, which is how a fan's own
// inversion reaches its pressure side.
int CVentMandata::AdjustMirrorFlag(int orientation, quint8) { return INV != 0 ? (orientation ? 0 : 1) : orientation; }
int CVentMandata::GetFanCount() { return 16; }

void CVentMandata::GetReportDescr(int id, QString &text)
{
    // Codes 1..1000 name an accessory choice; 0 and higher codes go to the section base.
    if (id >= 1 && id <= 1000)
        GetReportAccText(id, text);
    else
        CBaseSect::GetReportDescr(id, text);
}

bool CVentMandata::HandleReportVar(int, const QString &, int) { return false; }

double CVentMandata::GetPerditaCarico(int)
{
    // The fan's own pressure drop: its outlet dampers, at the section's velocity.
    m_dPerditaSerranda1 = m_dPerditaSerranda2 = 0;
    double s = 0;
    if (GetValAccessorio(247) == 888) {
        double d = CalcPressureDrop(6, 0.0);
        if (DOPPIO == 1)
            d *= 2;
        m_dPerditaSerranda1 = d;
        s = d;
    }
    const int second = GetValAccessorio(291);
    if (second == 2054 || second == 2056) {
        const double d2 = CalcPressureDrop(6, 0.0);
        m_dPerditaSerranda2 = d2;
        s += d2;
    }
    return s;
}

int CVentMandata::AdjustDamperRect(QRect &rect, int a, int b)
{
    const PictureUnit *unit = m_pPictureUnit;
    const bool plug = TIPOPALE == 3;
    const bool q = m_bRovesciata != 0;
    const int p = m_nPosizione - 1;
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to work with an
    // exclusive edge. The 1 is taken off again where the rectangle is rebuilt, while the returned
    // right edge stays exclusive.
    double l = rect.left(), t = rect.top(), btm = rect.bottom() + 1;
    double f = 0;
    if (unit && unit->stacked) {
        const int r = unit->posRipresa;
        if (p > r) {
            btm -= 0.95 * b;
            t += 0.25 * b;
            f = q ? (plug ? 0.6 : 1.2) : (plug ? 1.05 : 0.5);
        } else {
            btm -= b;
            t += 0.32 * b;
            f = plug ? (q ? 0.58 : 0.95) : (q ? 1.0 : 0.355);
        }
    } else {
        if (m_bSopra) {
            btm -= 0.85 * b;
            t += 0.25 * b;
        } else {
            btm -= b;
            t += 0.2 * b;
        }
        f = plug ? (q ? 0.37 : (m_bSopra ? 0.8 : 0.89)) : (q ? 1.1 : 0.195);
    }
    // The result is a square as wide as the trimmed height. Unstacked, with m_bSopra and
    // m_bRovesciata 0 and no plug fan, left 100, top 50, bottom 249 and a = b = 100 give left 119
    // (100 + 19.5, cut), top 70, bottom 150 and right 199.
    const int left = int(l + f * a);
    const int top = int(t);
    const int bottom = int(btm);
    const int right = left + (bottom - top);
    rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    return right;
}

bool CVentMandata::IsCalcolata()
{
    // Stricter than the base: a fan, a motor and CALCOLATO are needed too. GetLunghezza and
    // CalcLunghezza ask the base version on purpose, so a section without a chosen fan still gets
    // past their tests.
    return CBaseSectGrid::IsCalcolata() && SELPOS != -1 && DATIMOTORE.IDMOTORE != -1 && CALCOLATO;
}

// ---- auxiliary operations ----------------------------------------------------

void CVentMandata::UpdateSerie10() { SERIE10 = m_pOffer && m_pOffer->SERIEMAC == 10; }

int CVentMandata::GetAcc54Count() { return GetValAccessorio(54) == 154 ? 2 : 1; }

void CVentMandata::CalcGiuntoSize()
{
    // The unit's joint step and allowance are not known to the unit yet: the
    // outlet joint keeps its size until they are.
    const int step = -1;
    const int allowance = 0;
    if (step <= 0)
        return;
    const int h = int(ABOCCA);
    GIUNTO.dimH = double(h + step - (h % step) + allowance);
    GIUNTO.dimB = double((int(LBOCCA) / 100 + 1) * 100);
}

QString CVentMandata::GetVerniciaturaSuffix(const QString &code)
{
    QString text = code;
    if (GetOptionValue(QStringLiteral("VERNICIATURAEXTRAPRZ")) != 1.0)
        return text;
    // The accessory is read once and the three codes exclude one another, so at most one suffix is
    // added. Any other paint leaves the code as it came.
    const int paint = GetValAccessorio(58);
    if (paint == 223)
        text += QStringLiteral("VERN60");
    if (paint == 519)
        text += QStringLiteral("VERN80");
    if (paint == 841)
        text += QStringLiteral("VERN120");
    return text;
}

bool CVentMandata::IsNotInCatalogue(const RISVENT &candidate) const
{
    // True means that the candidate is to be left out. An empty catalogue list restricts nothing.
    if (VENTCATALOGO.isEmpty())
        return false;
    // Only the catalogue's fans of this maker restrict its candidates: a
    // unit whose catalogue lists another maker's fans would otherwise never
    // offer one of this maker's.
    const int wanted = DOPPIO == 1 ? 2 : 1;
    // LoadCatalogueFans fills TABVENT in step with VENTCATALOGO, but CalcLunghezza fills
    // VENTCATALOGO alone. An index past the end of TABVENT therefore looks the code up in the
    // catalogue rows, and its fan count is taken as 1 below.
    const auto ofThisMaker = [this](int i, const QString &code) {
        if (i < TABVENT.size())
            return TABVENT.at(i).CostruttoreVent == marca;
        for (const QSqlRecord &q : qv::FanCatalogueRows(QStringLiteral("SELECT CodVent, CostruttoreVent FROM [SEZIONI CATALOGO]")))
            if (q.value(0).toString() == code && qv::SqlEquals(q.value(1), marca))
                return true;
        return false;
    };
    bool listed = false;
    for (int i = 0; i < VENTCATALOGO.size(); ++i) {
        const QString &code = VENTCATALOGO.at(i);
        // An empty code has to be skipped: contains() is true for an empty string, so it would
        // accept every candidate with a fitting fan count.
        if (code.isEmpty() || !ofThisMaker(i, code))
            continue;
        listed = true;
        const int count = i < TABVENT.size() ? TABVENT.at(i).NUMVENT : 1;
        // The catalogue code may stand anywhere in the candidate's description. The count must fit
        // as well: twin fans need a row with NUMVENT 2, and a row with 1 does not admit them.
        if (candidate.descrizione.contains(code) && count == wanted)
            return false;
    }
    // Reached without a match. If the list held no fan of this maker, listed is still false and
    // the candidate stays on offer.
    return listed;
}

QString CVentMandata::MainSwitchCodeFor(double kw)
{
    // Each limit belongs to its own size: 5.5 kW gets MAINSWITCH5.5 and 5.6 kW gets MAINSWITCH15.
    // Everything above 15 kW shares MAINSWITCH30. GetPeso looks up the price row by this text, so
    // it must match the table.
    if (kw <= 1.1)
        return QStringLiteral("MAINSWITCH1.1");
    if (kw <= 5.5)
        return QStringLiteral("MAINSWITCH5.5");
    if (kw <= 15.0)
        return QStringLiteral("MAINSWITCH15");
    return QStringLiteral("MAINSWITCH30");
}

QString CVentMandata::GetMainSwitchCode() const { return MainSwitchCodeFor(DATIMOTORE.KW); }

QString CVentMandata::GetInverterCode()
{
    // A table inverter without a model name falls through to the built code, which then uses
    // POTINVERTER instead of the motor's power.
    if (INVERTERTABELLA && !MODELLOINVERTER.isEmpty())
        return MODELLOINVERTER;
    const int k = GetValAccessorio(183) == 487 ? 1 : 2;
    // For choice 487 and a motor of 5.5 kW the code is "-1-5.50"; other choices start with "-2-".
    // The two decimals are part of the key that GetPeso seeks.
    return QString::asprintf("-%d-%.2f", k, INVERTERTABELLA ? POTINVERTER : DATIMOTORE.KW);
}

bool CVentMandata::GetOutletFlag()
{
    switch (marca) {
    case Gebhardt:
    case ZiehlAbegg:
        return GetValAccessorio(51) != 507;
    case Comefri: {
        // m_nPosizione counts from 1, so it equals the number of sections on the last one. There
        // only a plug fan gives true; elsewhere, or without an offer, Comefri gives true for all
        // blade types.
        const bool last = m_pOffer && m_pOffer->GetNumSezioni() == m_nPosizione;
        return last ? TIPOPALE == 3 : true;
    }
    default:
        return false;
    }
}

bool CVentMandata::SkipsGraph()
{
    // Applies to a return fan of EbmPapst outside the graphic calculation. For every other fan the
    // answer depends on the maker alone, at the end of the method.
    if (ISRIPRESA && !CALCGRAFICO && marca == EbmPapst) {
        if (!m_pOffer)
            return false;
        for (CBaseSect *s : m_pOffer->Sezioni()) {
            auto *other = dynamic_cast<CVentMandata *>(s);
            if (!other || other == this)
                continue;
            // The first other fan of the unit decides and the loop goes no further. A unit without
            // a second fan gives false.
            return other->ISRIPRESA || other->marca == EbmPapst;
        }
        return false;
    }
    return marca == Ferrari;
}

bool CVentMandata::CanSelectFan(QString *message) const
{
    // No maker's selection service is part of this program yet: a fan keeps
    // the values it has and says so when asked to compute.
    if (message)
        *message = InterfaceLanguage().GetText(kTextMakerNotAvailable);
    return false;
}

// ---- module end ---------------------------------------------------------------

CBaseSect *CVentMandata::After(int n) const { return m_pOffer ? m_pOffer->FindSezioneAfter(m_nPosizione, n) : nullptr; }
CBaseSect *CVentMandata::Before(int n) const
{
    return m_pOffer ? m_pOffer->FindSezioneBefore(m_nPosizione, n) : nullptr;
}

bool CVentMandata::IsModuleEnd(double accumulatedLength, int count)
{
    COffer *o = m_pOffer;
    CBaseSect *next = After(1);
    if (!o || !next)
        return CBaseSectGrid::IsModuleEnd(accumulatedLength, count);
    const int nextLength = next->GetLunghezza();
    const double maxModule = double(o->m_maxLenModulo);
    // A next section with a positive length is decided here without the base: if it is not of type
    // 24 the module goes on.
    if (nextLength > 0) {
        if (next->m_nTipo != 24)
            return false;
        // Fan and next section must overfill the module less both profile offsets, and count must
        // exceed 3. With a limit of 2400 and an offset of 50, 1200 + 1150 = 2350 is more than 2300
        // and ends the module at count 4, but not at count 3.
        return GetLunghezza() + nextLength > maxModule - 2.0 * o->GetProfileOffset() && count > 3;
    }
    if (next->m_nTipo == 24)
        return false;
    // The next section has no positive length here. The module ends if a further section follows
    // and the length so far is already beyond the limit; otherwise the base decides.
    CBaseSect *further = o->FindSezioneAfter(next->m_nPosizione, 1);
    if (further && accumulatedLength > maxModule)
        return true;
    return CBaseSectGrid::IsModuleEnd(accumulatedLength, count);
}

// ---- length and catalogue fans -----------------------------------------------

int CVentMandata::GetLunghezza()
{
    // Callers can tell the results apart: -1 is a section not calculated, 0 a calculated one
    // without a chosen fan. The CAD length is asked in between, so in CAD mode it holds even when
    // SELPOS is -1.
    if (!CBaseSectGrid::IsCalcolata())
        return -1;
    if (m_pOffer && m_pOffer->UnitAccess() && m_pOffer->UnitAccess()->IsCadMode())
        return int(m_dLunghezzaCad);
    if (SELPOS == -1)
        return 0;
    // The table is kept by diameter and slide rails, so plug fans and fans lacking either value
    // take the base length and leave m_nLunghezza untouched here.
    if (TIPOPALE == 3 || DATIVENT.DIAM <= 0 || DATIMOTORE.IDSLITTA <= -1)
        return BaseLength();
    // The section lengths by fan size and slide rails, read once and kept
    // (the database's file looked at once for this length and the cabinet's).
    const qv::FanCatalogueScope scope;
    bool ok = false;
    const QList<QSqlRecord> lengths = qv::FanCatalogueRows(
        QStringLiteral("SELECT LUNGHSEZIONE, DIMVENTILATORE, IDSLITTA FROM [LEN_VENTILATORE]"), &ok);
    // Two answers come back: found tells whether the table could be read, and an invalid QVariant
    // tells that no row fits. Both must be checked before the value is used.
    auto lengthOf = [&](int slide, bool &found) {
        found = ok;
        for (const QSqlRecord &r : lengths)
            if (qv::SqlEquals(r.value(1), DATIVENT.DIAM) && qv::SqlEquals(r.value(2), slide))
                return r.value(0);
        return QVariant();
    };
    QVariant value = lengthOf(DATIMOTORE.IDSLITTA, ok);
    if (!ok)
        return BaseLength();
    // Without a row for the motor's own rails, the row of the same diameter with IDSLITTA 99 is
    // tried before the base length is used.
    if (!value.isValid())
        value = lengthOf(99, ok);
    if (!value.isValid())
        return BaseLength();
    qint16 length = qint16(value.toInt());
    if (length <= 0)
        return BaseLength();
    // A catalogue unit's fan stands in its catalogue's fan cabinet: a motor
    // on shorter slide rails leaves the section as long as the cabinet.
    length = qint16(std::max(int(length), qv::CatalogueFanCabinetLength(*this)));
    m_nLunghezza = length;
    // The inlet length is added after the cabinet comparison, so it lengthens the section even
    // where the catalogue cabinet has set the length.
    m_nLunghezza = int(length + GetPlugFanInletLength());
    // A forced length replaces the sum just made, cabinet and inlet included; -1 means that none
    // is set. It is also stored, so that m_nLunghezza and the returned value agree.
    if (m_nLunghezzaForzata != -1) {
        m_nLunghezza = m_nLunghezzaForzata;
        return m_nLunghezzaForzata;
    }
    return m_nLunghezza;
}

void CVentMandata::CalcLunghezza(int sizeKey)
{
    // Comes first because ISRIPRESA chooses below which wizard pressure is read and which bit of
    // m_nPressioniWizard is tested: 1 for supply, 2 for return.
    UpdateBranchData();
    COffer *o = m_pOffer;
    // The useful pressure of the fan's branch typed in the size wizard (0 Pa
    // included) is the fan's; the fan page keeps the unit's value in step
    // with what is typed there afterwards.
    if (o && ((o->m_bSerieTemplate && o->m_tipoTemplate == 1) || (o->m_nPressioniWizard & (ISRIPRESA ? 2 : 1)))) {
        const double wizard = ISRIPRESA ? o->m_pressStaticaRipresa : o->m_pressStaticaMandata;
        if (std::isfinite(wizard) && wizard >= 0)
            stautile = std::round(wizard); // whole pascals, as the offer keeps it
    }
    // The same size again keeps the chosen fan. The wizard pressure above has been taken by then,
    // so it is updated even when nothing else is.
    if (sizeKey == m_nChiaveMisura && CBaseSectGrid::IsCalcolata())
        return;
    const bool loading = o && o->UnitAccess() && o->UnitAccess()->IsLoading();
    // A new size makes the old choice void. While the unit is being loaded SELPOS must survive,
    // otherwise each stored fan would come back without its selection.
    if (!loading)
        SELPOS = -1;
    // Holds the key of the previous calculation, since m_nChiaveMisura is replaced only at the end
    // of the method.
    LASTCALCLEN = m_nChiaveMisura;

    const int catalogueUnit = o ? o->NumeroMacchina : 0;
    const int series = o ? o->SERIEMAC : 0;
    VENTCATALOGO.clear();
    TABVENT.clear();
    QSqlDatabase db = machinesDb();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool found = false;
    // The unit's catalogue may name a fan for more than one maker (a maker's
    // own fan and the installation's built-in series): the fan keeps the
    // row of its own maker and series, else it takes the first row's.
    QString ownCode;
    bool own = false;
    if (db.isOpen()) {
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT CodVent, CostruttoreVent, SerieVent FROM [SEZIONI CATALOGO]  WHERE "
                                               "IDMAcchinaCat = ? AND Serie = ?")));
        q.addBindValue(catalogueUnit);
        q.addBindValue(series);
        // Leaves q standing on the first row, which is read further down if the fan's own maker
        // and series are not listed. The check for those uses a second query, so that q is not
        // moved.
        found = q.exec() && q.next();
        if (found) {
            QSqlQuery all(db);
            all.setForwardOnly(true);
            all.prepare(qv::sqlFor(all, QStringLiteral("SELECT CodVent FROM [SEZIONI CATALOGO]  WHERE IDMAcchinaCat = ? AND "
                                                       "Serie = ? AND SerieVent = ? AND CostruttoreVent = ?")));
            all.addBindValue(catalogueUnit);
            all.addBindValue(series);
            all.addBindValue(SERIE);
            all.addBindValue(marca);
            own = all.exec() && all.next();
            if (own)
                ownCode = all.value(0).toString();
        }
    }
    // Three outcomes follow: the fan's own row is kept, no row at all leaves the list empty, or
    // the first row's maker and series are taken over.
    if (found && own) {
        VENTCATALOGO.append(ownCode);
    } else if (!found) {
        if (o && o->m_bSerieTemplate && series == 8)
            AfxMessageBox(UserText(3430119, QStringLiteral("Fan missing. Operation aborted")), MB_OK);
        // SERIE goes back to 0 only if it came from a catalogue row earlier. A series set in
        // another way is kept when the unit has no row.
        if (CATALOGOLETTO)
            SERIE = 0;
        CATALOGOLETTO = false;
    } else {
        VENTCATALOGO.append(q.value(0).toString());
        const QVariant makerValue = q.value(1);
        const QVariant seriesValue = q.value(2);
        // A row without a maker counts as maker 0. One without a series counts as series 10 in a
        // unit of series 10 and as 0 in other units.
        const int catalogueMaker = makerValue.isNull() ? 0 : makerValue.toInt();
        const int catalogueSeries = seriesValue.isNull() ? (series == 10 ? 10 : 0) : seriesValue.toInt();
        QSqlQuery same(db);
        same.setForwardOnly(true);
        same.prepare(qv::sqlFor(same, QStringLiteral("SELECT CodVent, CostruttoreVent, SerieVent FROM [SEZIONI CATALOGO]  WHERE "
                                                     "IDMAcchinaCat = ? AND Serie = ? AND SerieVent = ? AND CostruttoreVent = ?")));
        same.addBindValue(catalogueUnit);
        same.addBindValue(series);
        same.addBindValue(SERIE);
        same.addBindValue(marca);
        if (!same.exec() || !same.next()) {
            // CATALOGOLETTO records that these two values come from the catalogue. A later call
            // that finds no row relies on it to set SERIE back.
            marca = catalogueMaker;
            SERIE = catalogueSeries;
            CATALOGOLETTO = true;
            // The page reloads its maker and series controls when it is told
            // (message 1103); it asks the section when it is shown.
        }
    }
    CBaseSectGrid::CalcLunghezza(sizeKey);
    // Stored only once the base has calculated the section, so the early return above compares
    // with the last size that was really worked out.
    if (CBaseSectGrid::IsCalcolata())
        m_nChiaveMisura = sizeKey;
}

void CVentMandata::LoadCatalogueFans()
{
    COffer *o = m_pOffer;
    // For a unit of a catalogue series with a template type other than 1 the lists stay as they
    // are; they are not emptied.
    if (o && o->m_bSerieTemplate && o->m_tipoTemplate != 1)
        return;
    VENTCATALOGO.clear();
    TABVENT.clear();
    // The catalogue units' fans, read once and kept.
    const QList<QSqlRecord> rows = qv::FanCatalogueRows(QStringLiteral(
        "SELECT CodVent, CostruttoreVent, SerieVent, NUMVENT, IDMAcchinaCat, Serie FROM [SEZIONI CATALOGO]"));
    const int unit = o ? o->NumeroMacchina : 0;
    const int series = o ? int(o->SERIEMAC) : 0;
    for (const QSqlRecord &q : rows) {
        // All four values must agree: unit, unit series, fan series and maker. SERIE and marca
        // must therefore be settled before this call, or the lists come out empty.
        if (!qv::SqlEquals(q.value(4), unit) || !qv::SqlEquals(q.value(5), series) || !qv::SqlEquals(q.value(2), SERIE) ||
            !qv::SqlEquals(q.value(1), marca))
            continue;
        VENTCATALOGO.append(q.value(0).toString());
        infoVentTabella entry;
        entry.NUMVENT = q.value(3).toInt();
        entry.CostruttoreVent = q.value(1).toInt();
        // Both lists grow by one entry per row. IsNotInCatalogue pairs them by index, so a row
        // must not be added to one without the other.
        TABVENT.append(entry);
    }
}

// ---- persistence ---------------------------------------------------------------

bool CVentMandata::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    if (!CBaseSectGrid::LoadFromDB(session, rowKey, sectionKey))
        return false;
    // A missing row, or one that cannot be read, reads as zeros.
    int selpos = 0, useful = 0, margin = 0, maker = 0, extra = 0, motor = 0, inv = 0, twin = 0, series = 0;
    int idSez = 0;
    double perc = 0;
    QVariant noEurovent, wall;
    QString model;
    bool found = false;   // a stored useful pressure
    bool stored = false;  // the section's row
    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDOfferRighe, IDSezOfferta, SELPOS, stautile, "
                                           "incrpotenza, marca, PRESSAGG, MOTORE, INV, DOPPIO, PERC, SERIE, NOEUROVENT, NVENTPARETE, "
                                           "CODICEVENT FROM SEZIONE_VENTILATORI WHERE IDSEZOFFERTA = ? AND IDOFFERRIGHE = ?")));
    // Values are bound by position, and the section key comes before the row key here, the reverse
    // of the parameters' order.
    q.addBindValue(sectionKey);
    q.addBindValue(rowKey);
    if (q.exec() && q.next()) {
        stored = true;
        // A column without a value (a row of an older table) reads as missing.
        found = !q.value(3).isNull();
        idSez = q.value(1).toInt();
        selpos = q.value(2).toInt();
        useful = q.value(3).toInt();
        margin = q.value(4).toInt();
        maker = q.value(5).toInt();
        extra = q.value(6).toInt();
        motor = q.value(7).toInt();
        inv = q.value(8).toInt();
        twin = q.value(9).toInt();
        perc = q.value(10).toDouble();
        series = q.value(11).toInt();
        noEurovent = q.value(12);
        wall = q.value(13);
        model = q.value(14).toString().trimmed();
    }
    DATIMOTORE.MOTORE = motor;
    // An identifier of 0, as from a missing row, is replaced by the key that was asked for.
    m_nIdSezOfferta = idSez > 0 ? idSez : sectionKey;
    // Any stored value below 1 becomes -1, the mark of no choice that IsCalcolata and GetLunghezza
    // test. The model code is dropped with it, so a code is never kept without a selection.
    SELPOS = selpos >= 1 ? selpos : -1;
    CODICESALVATO = SELPOS >= 1 ? model : QString();
    // A stored pressure is the customer's, 0 Pa included; only a section
    // without its row (or a value no one could have typed) starts at 150.
    stautile = found && useful >= 0 ? useful : 150;
    // A section copied from a template into a unit the size wizard has just
    // made has no pressure of its own: the one typed for its branch.
    if (!found && m_pOffer && m_pOffer->m_nPressioniWizard) {
        // ISRIPRESA may still be out of date at this point, and it decides which of the two typed
        // pressures belongs to this fan.
        UpdateBranchData();
        if (m_pOffer->m_nPressioniWizard & (ISRIPRESA ? 2 : 1)) {
            const double wizard = ISRIPRESA ? m_pOffer->m_pressStaticaRipresa : m_pOffer->m_pressStaticaMandata;
            if (std::isfinite(wizard) && wizard >= 0)
                stautile = std::round(wizard);
        }
    }
    // Decides whether a margin of 0 counts. A stored 0 stays 0 with the option at 1 and becomes 20
    // without it; negative values become 20 in both cases.
    if (GetOptionValue(QStringLiteral("MOTMARGIN_ZERO")) == 1.0)
        incrpotenza = margin >= 0 ? margin : 20;
    else
        incrpotenza = margin >= 1 ? margin : 20;
    // A Korvin's fan section without a row of its own (a template's) takes
    // ZIEHL ABEGG; a stored fan keeps the maker it was chosen of, so that the
    // fan saved is the fan that comes back.
    marca = maker;
    if (!stored && m_pOffer && m_pOffer->SERIEMAC == 10)
        marca = ZiehlAbegg;
    // PERC is a percentage, so 0 or less is read as missing and becomes the full 100.
    PERC = perc > 0 ? perc : 100.0;
    PRESSAGG = extra;
    DOPPIO = twin;
    INV = inv;
    SERIE = series;
    NOEUROVENT = noEurovent.isNull() ? 0 : noEurovent.toInt();
    // Maker margins: a negative option locks the plug fan's margin to its size.
    if (marca == Gebhardt) {
        // Has to follow the assignment of marca above. An option of -15 sets the margin to 15 in
        // place of the stored one, provided accessory 51 is 507; zero or a positive option leaves
        // the stored margin alone.
        const double option = GetOptionValue(QStringLiteral("MARGINESTDPLUGFANNICOTRA"));
        if (option < 0 && GetValAccessorio(51) == 507)
            incrpotenza = std::fabs(option);
    }
    if (marca == ZiehlAbegg) {
        const double option = GetOptionValue(QStringLiteral("MARGINESTDZIEHL"));
        if (option < 0 && GetValAccessorio(51) == 507)
            incrpotenza = std::fabs(option);
    }
    // Never below 1, so an empty or zero column means a single fan and not a fan wall.
    NVENTPARETE = !wall.isNull() && wall.toInt() > 0 ? wall.toInt() : 1;
    OnCalculated();
    return true;
}

bool CVentMandata::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    // The row is replaced as one step with the accessory rows; inside the
    // unit's save the step joins its transaction. Every fan keeps its inputs,
    // calculated or not.
    qv::TransactionScope step(session);
    // From here ok carries the result on: each step runs only if the ones before it succeeded, and
    // a failure leads to the rollback below.
    bool ok = step.active();
    QSqlQuery del(session);
    // Deleting first makes the insert work for new and existing sections alike and leaves no
    // second row for the same pair of keys.
    ok = ok && del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_VENTILATORI WHERE IDSEZOFFERTA = ? AND IDOFFERRIGHE = ?")));
    if (ok) {
        del.addBindValue(sectionKey);
        del.addBindValue(rowKey);
        ok = del.exec();
    }
    ok = ok && CBaseSectGrid::SaveToDB(rowKey, sectionKey, session);
    QSqlQuery ins(session);
    ok = ok && ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO Sezione_Ventilatori (IDOfferRighe,IDSezOfferta,SELPOS,stautile,"
                                                          "incrpotenza,marca,PRESSAGG,MOTORE,INV,DOPPIO,PERC,SERIE,NOEUROVENT,"
                                                          "NVENTPARETE,CODICEVENT) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")));
    // The chosen fan's model code, by which the page takes it again; a fan
    // without a choice stores none.
    const QString model = SELPOS >= 1 ? DATIVENT.codice.trimmed() : QString();
    if (ok) {
        // The order must follow the column list of the INSERT, as the placeholders are positional.
        // Pressure and margin lose their decimals, PERC keeps two (66.667 is stored as 66.67), and
        // the model is cut at 50 characters or stored as null when empty.
        for (const QVariant &v :
             {QVariant(rowKey), QVariant(sectionKey), QVariant(SELPOS), QVariant(int(stautile)),
              QVariant(int(incrpotenza)), QVariant(marca), QVariant(PRESSAGG), QVariant(DATIMOTORE.MOTORE),
              QVariant(INV), QVariant(DOPPIO), QVariant(std::round(PERC * 100.0) / 100.0), QVariant(SERIE),
              QVariant(NOEUROVENT), QVariant(NVENTPARETE),
              model.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(model.left(50))})
            ins.addBindValue(v);
        ok = ins.exec();
    }
    // A failed commit also makes the save fail. The section takes over its new key only after a
    // commit that worked, so a rolled back save leaves m_nIdSezOfferta as it was.
    if (ok)
        ok = step.commit();
    else
        step.rollback();
    if (ok)
        m_nIdSezOfferta = sectionKey;
    return ok;
}

// ---- layout rules --------------------------------------------------------------

bool CVentMandata::GetDoppioLargo(double *width, bool applyLimits)
{
    // True means that twin fans need more than the present outer width. The early returns write
    // nothing, whereas a computed width goes to LARGHEZZADOPPIO and *width even when the final
    // answer is false.
    if (DOPPIO != 1)
        return false;
    // Only an explicit 0 switches the rule off. An absent option reads -1 and leaves it on.
    if (GetOptionValue(QStringLiteral("VENTDOPPIOLARGO")) == 0.0)
        return false;
    COffer *o = m_pOffer;
    if (!o)
        return false;
    // A monoblock casing (construction type other than 0) laid out by a
    // technical-office user (internal-use level 12 or more) keeps the width
    // that user gave it: twin fans do not widen it.
    if (applyLimits && o->m_tipoCostruzione != 0) {
        const QString key = GetOptionText(QStringLiteral("USOINTERNO"));
        const int level = key.isEmpty() ? 0 : qv::GetProfileInt(QStringLiteral("Options"), key, 0);
        if (level >= 12)
            return false;
    }
    // The unit's fixed-dimension rules and its non-standard dimensions.
    if ((o->MISUREFISSATE != 0 || o->DIMNOSTD != 0) && GetExtraDimY() == 0)
        return false;
    const double t = o->GetPanelThickness2x(-1);
    const double d = DATIVENT.DIAM;
    double w;
    // Three layouts are told apart. With a diameter of 500, an LBOCCA of 400 and t = 100, a plug
    // fan needs 500 x 1.8 x 2 + 100 = 1900 and the last formula (500 + 400) x 2 + 50 + 100 = 1950.
    if (TIPOPALE == 3)
        w = d * 1.8 * 2.0 + t;
    else if (GetValAccessorio(208) == 564)
        w = LBOCCA * 3.5 + DATIMOTORE.lunghezza + 100.0 + t;
    else
        w = (d + LBOCCA) * 2.0 + 50.0 + t;
    w = roundUpTo10(w);
    const double outer = o->GetOuterBaseAt(m_nPosizione);
    // A wider casing keeps the installation's minimum clearance on each side
    // (option DISTMINLATOVENT, mm; absent: none).
    if (w > outer && applyLimits) {
        // The room is what is left on one side after the profile. With w = 1900, outer = 1800 and
        // an offset of 30 it is 50 - 30 = 20; a clearance of 50 lacks 30 on each side, so w grows
        // by 60 to 1960.
        const double room = (w - outer) * 0.5 - o->GetProfileOffset();
        const double clearance = GetOptionValue(QStringLiteral("DISTMINLATOVENT"));
        if (std::isfinite(clearance) && clearance > room && clearance > 0)
            w += 2.0 * (clearance - room);
    }
    // The width the casing computation reads for this fan's branch.
    LARGHEZZADOPPIO = w;
    if (width)
        *width = w;
    return w > outer;
}

int CVentMandata::GetOutletSide()
{
    COffer *o = m_pOffer;
    const int p = Position0();
    const bool vertical = o && o->Verticale;
    const bool rowStart = o && o->IsRowStart(this);
    const bool rowEnd = o && o->IsRowEnd(this);
    const bool u = m_bRipresa != 0;
    const bool e = GetValAccessorio(51) == 507;
    const bool inv = INV != 0;
    // Starts at 2, and each block below may overwrite what the one before it set. The order of the
    // blocks is therefore part of the rule.
    int r = 2;
    if (rowStart && !vertical)
        r = 0;
    if (rowEnd || (p == 1 && vertical)) {
        if (!u && !(p == 1 && vertical))
            r = sameFlags(e, inv) ? 2 : 0;
        else if (e != inv)
            r = 2;
    }
    // Corrects the 0 given to a row start above. With m_bRipresa 0 and neither 507 nor INV set,
    // the flags agree and r goes back to 2; with only INV set they differ and the earlier value
    // stays.
    if (!vertical && rowStart) {
        if (u && sameFlags(e, inv))
            r = 0;
        if (!u && sameFlags(e, inv))
            r = 2;
    } else if (vertical && p == 1 && sameFlags(e, inv)) {
        r = 0;
    }
    const int outlet = GetValAccessorio(52);
    // PosRipresa is -1 without a return branch, and p < -1 is then false, so this case needs a
    // unit with both branches and a fan standing before the join.
    if ((outlet == 148 || outlet == 176) && !vertical && rowStart && o && p < o->PosRipresa && e != inv)
        r = 0;
    // Outlets 149 and 150 decide alone, whatever the position gave. They come last so that nothing
    // above can replace 4 or 5.
    if (outlet == 149)
        return 4;
    if (outlet == 150)
        return 5;
    return r;
}

bool CVentMandata::UpdatePressureSideFlag(CBaseSect *section)
{
    COffer *o = m_pOffer;
    if (!o || !section)
        return false;
    bool flag = false;
    const int pr = o->PosRipresa;
    const int sp = section->m_nPosizione - 1;
    const bool su = section->m_bRipresa != 0;
    const bool sIsFan = section->m_nTipo == 21;
    const QList<CBaseSect *> &all = o->Sezioni();
    // Without a return branch the flag stays false, and only the section's own mirroring at the
    // end can turn it.
    if (pr != -1) {
        CVentMandata *fan = nullptr;
        // Takes the first fan from the join onwards that has m_bRipresa set; its INV counts below
        // for sections that are not fans themselves.
        for (int i = pr; i < all.size() && !fan; ++i) {
            auto *f = dynamic_cast<CVentMandata *>(all.at(i));
            if (f && f->m_bRipresa)
                fan = f;
        }
        if (fan) {
            // When type 23 stands at PosRipresa, m_bRipresa alone gives the side. Otherwise a
            // section counts if it lies before the join without m_bRipresa or behind it with
            // m_bRipresa.
            if (typeOf(o->GetSezione(pr)) == 23)
                flag = su;
            else
                flag = (!su && sp < pr) || (su && sp > pr);
            if (flag && fan->INV && !sIsFan)
                flag = false;
        }
        for (int i = 0; i <= pr && i < all.size(); ++i) {
            auto *f = dynamic_cast<CVentMandata *>(all.at(i));
            if (!f || f->m_bRipresa || !f->INV)
                continue;
            // Replaces the result found above, and each further inverted fan up to the join
            // replaces it again, so the last one counts. A fan section gets false here, which the
            // vertical case just below may turn to true.
            flag = !sIsFan && ((!su && sp < pr) || (su && sp > pr));
            if (o->Verticale && !su && sp < pr && !flag)
                flag = true;
        }
    }
    flag = section->AdjustMirrorFlag(flag ? 1 : 0, 0) != 0;
    // Only fans keep the flag as a field; for other sections the caller has the return value
    // alone.
    if (auto *fan = dynamic_cast<CVentMandata *>(section))
        fan->m_bLatoPressione = flag;
    return flag;
}

CBaseSect *CVentMandata::FindInletNeighbour(bool &side, bool &diaphragm)
{
    side = false;
    diaphragm = false;
    COffer *o = m_pOffer;
    // Fans other than plug fans leave with side and diaphragm both false. For plug fans a null
    // result can also mean that no diaphragm is wanted, so callers need diaphragm as well as the
    // pointer.
    if (TIPOPALE != 3 || !o)
        return nullptr;
    diaphragm = true;
    side = true;
    const int p = Position0();
    const int pr = o->PosRipresa;
    const bool inv = INV != 0;
    const bool u = m_bRipresa != 0;
    const bool x = pr != -1 && typeOf(o->GetSezione(pr)) == 22;
    // Row limits of the unit in the order of its members.
    const int l1 = o->MandataTopEnd, l2 = o->MandataTopStart, l3 = o->MandataLowerStart, l4 = o->MandataLowerEnd,
              l5 = o->RipresaTopStart, l6 = o->RipresaTopEnd, l7 = o->RipresaLowerStart, l8 = o->RipresaLowerEnd;
    auto sectionAt = [o](int index) { return o->GetSezione(index); };
    // A section of type 25 is passed over: if the wanted neighbour is one, the section a step
    // further away is returned. The lambda before does the same in the other direction.
    auto after = [this](int n) {
        CBaseSect *s = After(n);
        return typeOf(s) == 25 ? After(n + 1) : s;
    };
    auto before = [this](int n) {
        CBaseSect *s = Before(n);
        return typeOf(s) == 25 ? Before(n + 1) : s;
    };
    // Clears side together with the lookup, so the two cannot drift apart in the cases that use
    // it.
    auto beforeFalse = [&]() {
        side = false;
        return before(1);
    };
    if (o->Verticale) {
        if (p == 1) {
            diaphragm = false;
            return nullptr;
        }
        return beforeFalse();
    }
    // Single branch: a fan at index 1 that is not inverted, or an inverted one at the last index,
    // has no neighbour to report and ends without a diaphragm.
    if (pr == -1) {
        if (p == 1 && !inv) {
            diaphragm = false;
            return nullptr;
        }
        if (o->GetNumSezioni() == p + 1 && inv) {
            diaphragm = false;
            return nullptr;
        }
        return inv ? after(2) : before(1);
    }
    // Gives the shift to add to a row limit before it is compared with p. It is 0 normally and -1
    // when type 25 stands at the limit. If this fan is the one found two places before, it becomes
    // p - limit, which makes limit + t equal p.
    auto offsetAt = [&](int limit) {
        int t = 0;
        if (limit != -1 && typeOf(sectionAt(limit)) == 25) {
            t = -1;
            if (o->FindSezioneBefore(limit + 1 + 1, 2) == this)
                t = p - limit;
        }
        return t;
    };
    if (p < pr && !u) {
        if (l7 != -1 && p == l7 + 1 && !inv)
            diaphragm = false;
        const int t = offsetAt(l5);
        // An inverted fan at this limit of its row looks into the section at the join. This puts
        // diaphragm back to true even if the test above has just cleared it.
        if (l5 != -1 && l5 + t == p && inv) {
            diaphragm = true;
            side = true;
            return sectionAt(pr);
        }
        if (!diaphragm)
            return nullptr;
        return inv ? after(2) : before(1);
    }
    if (p < pr && u) {
        // A section of type 22 at the join reverses the meaning of INV for the fans of this case,
        // so k is used in place of inv in both limit tests.
        const bool k = x ? !inv : inv;
        if (l2 != -1 && p == l2 + 1 && k)
            diaphragm = false;
        const int t = offsetAt(l1);
        if (l1 != -1 && l1 + t == p && !k) {
            diaphragm = true;
            side = true;
            return sectionAt(pr);
        }
        if (!diaphragm)
            return nullptr;
        if ((!inv && !x) || (inv && x))
            return after(2);
        return beforeFalse();
    }
    // From the join onwards both branches follow the same steps. Only the row limits, the starting
    // shift and the sense of INV differ, and they are chosen here.
    const int pLimit = u ? l4 : l8;
    const int qLimit = u ? l3 : l6;
    const int g0 = u ? 1 : 2;
    const bool j = u ? !inv : inv;
    int g = g0;
    if (pLimit != -1 && typeOf(sectionAt(pLimit)) == 25) {
        g = g0 + 1;
        // Same idea as offsetAt, seen from the other side: when this fan directly follows the
        // place behind the type 25 section, g is set so that pLimit + g equals p.
        if (o->FindSezioneAfter(pLimit + 1 + 1, 1) == this)
            g = p - pLimit;
    }
    if (pLimit != -1 && pLimit + g == p && !j) {
        diaphragm = true;
        side = false;
        return sectionAt(pr);
    }
    if (qLimit != -1 && qLimit == p && j)
        diaphragm = false;
    if (!diaphragm)
        return nullptr;
    if (j)
        return after(2);
    return beforeFalse();
}

int CVentMandata::GetFanWallLayout(int fans, int &rows, int &columns, double minPitch, const RISVENT *record)
{
    const RISVENT &fan = record ? *record : DATIVENT;
    // A single fan is one row and one column, whatever room there is.
    if (NVENTPARETE < 2 || fans < 2) {
        rows = columns = 1;
        return columns;
    }
    COffer *o = m_pOffer;
    const double w = o ? o->GetBaseAt(m_nPosizione) : 0.0;
    const double hs = o ? o->GetAltezzaSect(m_nPosizione) : 0.0;
    // Even counts up to 14 start with one row in a wide section and two in a high one. Beyond
    // those, 16 fans give 4 rows, 17 give 1 and 18 give 3.
    const bool evenSmall = fans % 2 == 0 && fans <= 15;
    if (evenSmall)
        rows = w > hs ? 1 : 2;
    else if (fans % 4 == 0 && fans % 3 != 0)
        rows = 4;
    else if (fans % 3 != 0 && fans % 4 != 0)
        rows = 1;
    else
        rows = 3;
    // Side of the square kept for one fan: its own size plus 20, or the whole part of minPitch if
    // that is larger.
    double cell = fan.dimensione1 > 0 ? fan.dimensione1 + 20.0 : 0.0;
    if (std::trunc(minPitch) > cell)
        cell = std::trunc(minPitch);
    for (;;) {
        columns = fans / rows;
        // The turned arrangement is accepted too, though rows and columns are reported unturned.
        // Six fans with a cell of 620 in 2000 x 1500 fail as 1 x 6 (3720 wide), then fit as 2 rows
        // of 3 (1860 x 1240).
        if ((w >= columns * cell && hs >= rows * cell) || (w >= rows * cell && hs >= columns * cell))
            return columns;
        if (evenSmall && rows == 1) {
            rows = 2;
            continue;
        }
        // Nothing fits: 0 rows and 0 columns tell the caller so. Only a single row of an even
        // count gets a second attempt, so the loop ends after two passes at the latest.
        rows = columns = 0;
        return columns;
    }
}

// ---- internal pressure drop of the branch ------------------------------------

bool CVentMandata::CheckUnitDimensions()
{
    COffer *o = m_pOffer;
    if (!o)
        return false;
    // The rules recompute the branch sizes and ask every section to check its
    // own. When the sizes come out as they were, no section has anything new
    // to compute: each keeps its calculated and modified state.
    struct Sizes {
        qint16 base, altezza, baserip, altezzaRip, base1, alt1, base1Rip, alt1Rip;
        int altezzaMacchina;
        // The defaulted comparison covers every member, so a size added to the struct joins the
        // check as soon as the lambda below fills it.
        bool operator==(const Sizes &) const = default;
    };
    const auto sizes = [o] {
        return Sizes{o->Base,  o->Altezza,  o->Baserip,  o->AltezzaRip,
                     o->Base1, o->Alt1,     o->Base1Rip, o->Alt1Rip,
                     o->AltezzaMacchina};
    };
    struct State {
        CBaseSect *section;
        quint8 calcolata, modificata, modificata2;
    };
    // The flags must be copied before CalcDimensioni runs, as it may change them. The pointers are
    // used again afterwards, which relies on the section objects staying in place.
    QList<State> states;
    for (CBaseSect *s : o->Sezioni())
        if (s)
            states.append({s, s->m_bCalcolata, s->m_bModificata, s->m_bModificata2});
    const Sizes before = sizes();
    if (!o->CalcDimensioni())
        return false;
    // Flags are put back only when no size has changed. After a real change, or when the rules
    // fail, the sections keep the state CalcDimensioni gave them.
    if (sizes() == before)
        for (const State &st : std::as_const(states)) {
            st.section->m_bCalcolata = st.calcolata;
            st.section->m_bModificata = st.modificata;
            st.section->m_bModificata2 = st.modificata2;
        }
    return true;
}

int CVentMandata::CalcPerditeInterne(bool check)
{
    COffer *o = m_pOffer;
    // -1 stands for no valid drop and is set first, so every early return leaves it so.
    // m_nPosPerditaMancante 0 means that no section has been named, since positions count from 1.
    DPINTERNE = -1;
    DPINTERNE2 = 0;
    m_nPosPerditaMancante = 0;
    m_bFlussoPerdite = ISRIPRESA;
    if (!o)
        return -1;
    if (o->INVERTIMANDATA)
        m_bFlussoPerdite = !m_bFlussoPerdite;
    // A unit of a catalogue series has the sizes of its catalogue row: its
    // dimension rules run when it is priced, not here.
    if (check && !o->m_bSerieTemplate && !CheckUnitDimensions()) {
        // The rules fail: no drop. A section of the branch without its own
        // drop is still named, as that is what the user must calculate.
        const QList<CBaseSect *> &all = o->Sezioni();
        for (int i = 0; i < all.size(); ++i) {
            CBaseSect *s = all.at(i);
            if (!s)
                continue;
            // Without a return branch all sections belong to the fan. Otherwise those of its own
            // branch count, and types 8, 22 and 23, which both branches share.
            const bool inBranch = o->PosRipresa == -1 || (o->GetBranchValue(5, i + 1) == 1.0) == ISRIPRESA
                                  || s->m_nTipo == 8 || s->m_nTipo == 22 || s->m_nTipo == 23;
            if (inBranch && s->GetPerditaCarico(ISRIPRESA ? 1 : 0) < 0) {
                m_nPosPerditaMancante = s->m_nPosizione;
                break;
            }
        }
        return -1;
    }
    for (double &v : PERDITELISTA1)
        v = 0;
    for (double &v : PERDITELISTA2)
        v = 0;
    PERDITEINTERNE = 0;
    PERDITEFILTRI = 0;

    const bool mirrored = m_bRovesciata != 0;
    const int pr = o->PosRipresa;
    const QList<CBaseSect *> &all = o->Sezioni();
    auto addFilter = [this](CBaseSect *s, bool stacked) {
        auto *filter = dynamic_cast<qv::FilterPressureDrops *>(s);
        if (!filter)
            return;
        const int state = filter->PictureState();
        const bool mirrored = m_bRovesciata != 0;
        if (stacked) {
            // The picture state follows the fan's m_bRovesciata: 2 and 3 are exchanged where they
            // do not fit. Outside the stacked case any state but 0 is set to the fitting one.
            if (mirrored && state == 2)
                filter->SetPictureState(3);
            else if (!mirrored && state == 3)
                filter->SetPictureState(2);
        } else if (state != 0) {
            filter->SetPictureState(mirrored ? 3 : 2);
        }
        // Clean and design drops are added up apart from each other, with both stages of the
        // filter in each sum. CalcPerditeInterne has set both sums to 0 before this runs.
        PERDITEINTERNE += filter->CleanDrop(1) + filter->CleanDrop(2);
        PERDITEFILTRI += filter->DesignDrop(1) + filter->DesignDrop(2);
    };
    auto isFilter = [](const CBaseSect *s) { return s->m_nTipo >= 9 && s->m_nTipo <= 14; };

    double total = 0;
    // Two levels without a join also have PosRipresa -1, yet their sections must be sorted by
    // branch, so they take the second path below.
    const bool stackedNoJoin = pr == -1 && !o->Verticale && o->m_bLivelloSuperiore;
    if (pr == -1 && !stackedNoJoin) {
        for (CBaseSect *s : all) {
            // Here each section's drop is rounded before it is added: two sections of 12.4 count
            // 24.
            const double d = std::round(s->GetPerditaCarico(ISRIPRESA ? 1 : 0));
            if (isFilter(s)) {
                auto *filter = dynamic_cast<qv::FilterPressureDrops *>(s);
                if (filter) {
                    const int state = filter->PictureState();
                    if (mirrored && state == 2)
                        filter->SetPictureState(3);
                    else if (!mirrored && state == 3)
                        filter->SetPictureState(2);
                    PERDITEINTERNE += filter->CleanDrop(1) + filter->CleanDrop(2);
                    PERDITEFILTRI += filter->DesignDrop(1) + filter->DesignDrop(2);
                }
            }
            // A negative drop marks a section that has not been calculated. The sum is given up
            // for -1 and the section's position kept, so that the user can be told which one to
            // calculate.
            if (d < 0) {
                total = -1;
                m_nPosPerditaMancante = s->m_nPosizione;
                break;
            }
            total += d;
        }
    } else {
        const bool r = ISRIPRESA;
        const bool uFlag = m_bRipresa != 0;
        for (int i = 0; i < all.size(); ++i) {
            CBaseSect *s = all.at(i);
            const int type = s->m_nTipo;
            const bool shared = type == 8 || type == 22 || type == 23;
            const bool inBranch = (o->GetBranchValue(5, i + 1) == 1.0) == r;
            if (!inBranch && !shared)
                continue;
            const double d = s->GetPerditaCarico(r ? 1 : 0);
            if (isFilter(s))
                addFilter(s, stackedNoJoin && uFlag);
            // DPINTERNE2 collects only the part on one side of the join, and its sign depends on
            // branch and m_bRipresa. For a supply fan with m_bRipresa 0, sections of 40 and 60
            // before the join give -100.
            if (!r && !uFlag) {
                if (i < pr)
                    DPINTERNE2 -= d;
            } else if (r != uFlag) {
                if (i > pr)
                    DPINTERNE2 += d;
            } else if (i < pr) {
                DPINTERNE2 += d;
            }
            // A type 22 section standing at the join itself meets neither i < pr nor i > pr above,
            // so this is where its drop is added.
            if (type == 22)
                DPINTERNE2 += (r || uFlag) ? d : -d;
            if (d < 0) {
                total = -1;
                m_nPosPerditaMancante = s->m_nPosizione;
                break;
            }
            total += d;
        }
    }
    // Decimals are cut, not rounded: 250.7 becomes 250. The -1 of an interrupted sum passes
    // through unchanged.
    DPINTERNE = int(total);
    return DPINTERNE;
}

int CVentMandata::InternalDropNow()
{
    // Asks for the present drop without disturbing the fan's stored results: the fields are
    // copied, the calculation runs and the copies are written back. A result field newly set by
    // CalcPerditeInterne must be added to both halves.
    const qint32 dp = DPINTERNE;
    const double dp2 = DPINTERNE2, clean = PERDITEINTERNE, design = PERDITEFILTRI;
    const qint32 missing = m_nPosPerditaMancante;
    const bool flow = m_bFlussoPerdite;
    // The copies hold 8 values each, so PERDITELISTA1 and PERDITELISTA2 must not grow beyond that
    // without these arrays growing too.
    double list1[8], list2[8];
    std::copy(std::begin(PERDITELISTA1), std::end(PERDITELISTA1), list1);
    std::copy(std::begin(PERDITELISTA2), std::end(PERDITELISTA2), list2);
    // Passing false leaves the unit's dimension rules out, so asking for the drop does not
    // recompute the branch sizes.
    const int now = CalcPerditeInterne(false);
    DPINTERNE = dp;
    DPINTERNE2 = dp2;
    PERDITEINTERNE = clean;
    PERDITEFILTRI = design;
    m_nPosPerditaMancante = missing;
    m_bFlussoPerdite = flow;
    std::copy(std::begin(list1), std::end(list1), PERDITELISTA1);
    std::copy(std::begin(list2), std::end(list2), PERDITELISTA2);
    return now;
}

// ---- weight, extra sizes and checks ------------------------------------------

double CVentMandata::GetPesoVentMotore()
{
    // Without a weight of the fan itself nothing is reported, not even a known motor weight.
    if (PESOVENT <= 0)
        return 0.0;
    const double p = PESOVENT;
    const double m = DATIMOTORE.PESO;
    switch (marca) {
    case ZiehlAbegg:
        // The motor counts when the series sells fan and motor together and
        // the maker's fan weight leaves it out; a fan without a chosen motor
        // has no motor code.
        if ((GetOptionValue(QStringLiteral("ZIEHLSERIE")) == 1.0 || SERIE == 6) && DATIMOTORE.IDMOTORE != -1
            && !PESOCONMOTORE)
            return p + m;
        return p;
    case Comefri:
        // Only a Comefri plug fan is settled here; its other fans leave the switch and go through
        // the general rule, pulleys and rails included.
        if (TIPOPALE == 3)
            return p + m;
        break;
    case EbmPapst:
    case Punker:
        return p;
    default:
        break;
    }
    if (GetValAccessorio(51) == 507)
        return p + m;
    // Reached by belt driven fans, whose parts are summed: 80 for the fan, 45 for the motor,
    // pulleys of 3 and 5 and rails of 6 give 139. Without a motor the fan's weight stands alone.
    if (DATIMOTORE.modello.isEmpty() || DATIMOTORE.IDMOTORE == -1)
        return p;
    double w = p + m + PESOPULEGGIA1 + PESOPULEGGIA2;
    if (DATIMOTORE.IDSLITTA != -1)
        w += DATIMOTORE.pesoSlitta;
    return w;
}

int CVentMandata::DamperWeightColumn(double width)
{
    // Widths below 200 count as 200, which gives column 5, the lowest one. The result is an index
    // into a SELECT * row, so it depends on the column order of the weight table.
    const int w = int(std::max(width, 200.0));
    if (w > 3000)
        return int(std::round(w / 100.0)) + 7;
    int k = int(std::round((w - 200) / 100.0)) + 5;
    // Each of these widths reached moves the index one column further. For 1000 it is 8 + 5 = 13,
    // plus 1 for 950, so 14; for 3000 it is 28 + 5 + 4 = 37, and the formula for larger widths
    // goes on with 38 at 3100.
    for (int step : {950, 1450, 1950, 2950})
        if (w >= step)
            ++k;
    return k;
}

double CVentMandata::GetPeso()
{
    // Cleared before the check, so a section that is not calculated does not keep the total of an
    // earlier fan.
    PESOTOTALE = 0;
    if (!IsCalcolata())
        return 0.0;
    // The fan's price line carries the fan's own weight when it has one.
    if (RIGAVENTILATORE >= 0 && RIGAVENTILATORE < m_aPrezzi.size() && m_aPrezzi.at(RIGAVENTILATORE).valore1 > 0)
        PESOVENT = m_aPrezzi.at(RIGAVENTILATORE).valore1;
    double w = GetPesoVentMotore();
    // Inverter and main switch: the weight of their price rows.
    const auto priceRowWeight = [](const QString &code) {
        // A code without a price row, or a row with no usable weight, adds 0 and leaves the total
        // valid.
        CPrezziAccessor &table = CPrezziAccessor::Current();
        if (code.isEmpty() || !table.Seek(code) || table.IsEOF())
            return 0.0;
        const double kg = table.GetDouble(6);
        return std::isfinite(kg) && kg > 0 ? kg : 0.0;
    };
    if (GetValAccessorio(183) != 486)
        w += priceRowWeight(GetInverterCode());
    if (GetValAccessorio(184) != 488)
        w += priceRowWeight(GetMainSwitchCode());
    auto addDamper = [&w](const infoSerranda &opening, int material) {
        QSqlDatabase db = machinesDb();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const bool ok = db.isOpen()
                        && q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [PESI CAMERA DI MISCELA] WHERE MAT = ? AND "
                                                                  "IDLISTINO = ? AND ALTEZZA >= ? ORDER BY ALTEZZA")));
        if (ok) {
            q.addBindValue(material + 1);
            q.addBindValue(0);
            // The rows come in ascending height, so the first is the smallest that covers the
            // opening: of 400, 500 and 600, a height of 450 takes 500. If none is high enough the
            // damper adds 0.
            q.addBindValue(int(opening.dimH));
        }
        if (!ok || !q.exec()) {
            // The weight summed so far stays: only this damper is unknown.
            AfxMessageBox(UserText(3430120, QStringLiteral("Brenvik is unable to open dampers weight table. Total weight can be wrong")),
                          MB_OK);
            return;
        }
        double d = 0;
        if (q.next())
            d = q.value(DamperWeightColumn(opening.dimB)).toDouble();
        w += std::round(d * 100.0) / 100.0;
    };
    const int material = m_pOffer ? m_pOffer->MATSERRANDE : 0;
    if (GetValAccessorio(247) == 888)
        addDamper(GIUNTO, material);
    const int second = GetValAccessorio(291);
    // The second outlet opening without a size holds no damper.
    if ((second == 2054 || second == 2056) && GIUNTO_M.dimH > 0 && GIUNTO_M.dimB > 0)
        addDamper(GIUNTO_M, material);
    // The multiplication covers everything summed so far, dampers, inverter and switch included.
    // The base weight is added after it and so counts once, however many fans there are.
    if (DOPPIO == 1)
        w *= 2.0;
    else if (NVENTPARETE > 1)
        w *= NVENTWALL;
    w += CBaseSectGrid::GetPeso();
    PESOTOTALE = w;
    return w;
}

int CVentMandata::GetExtraDimX()
{
    COffer *o = m_pOffer;
    if (!o)
        return 0;
    const int p = m_nPosizione;
    const double h = GetOptionValue(QStringLiteral("HMINFAN"));
    const bool r = o->PosRipresa != -1;
    const bool upper = m_bRipresa != 0 || (r && Position0() < o->PosRipresa + 1);
    const bool fixed1 = o->MISUREFISSATE != 0;
    const int fixed2 = o->DIMNOSTD;
    if (fixed2 != 0 && r && !upper)
        return 0;
    // A filter's allowance goes before all the height rules below and is returned as it is,
    // without a comparison with HMINFAN.
    double allowance = 0;
    if (GetFilterAllowance(true, allowance))
        return int(allowance);
    if (fixed1)
        return int(h - o->GetAltezzaSect(p));
    int a = o->GetAlt1At(p);
    if (fixed2 != 0 && upper)
        a = o->GetAltezzaAt(p);
    // A negative a is missing height and is turned into whole steps of 10: -85 gives 90. An a of
    // 10 or more gives 0, so only the minimum HMINFAN can still ask for more.
    int rr = heightStep(a);
    // In a unit of two sections HMINFAN is added to the step; in larger units the greater of the
    // two is taken at the end.
    if (o->GetNumSezioni() == 2) {
        if (GetValAccessorio(51) == 507)
            return int(h + heightStep(o->GetAlt1At(p) / 2));
        rr = int(h + heightStep(o->GetAltezzaAt(p)));
    }
    if (fixed2 != 0 && upper)
        return int(h > rr && rr > 0 && a <= 0 ? h : rr);
    // With HMINFAN at 50, an a of -85 returns 90, while an a of 20 has a step of 0 and returns 50.
    return int(h > rr ? h : rr);
}

int CVentMandata::GetExtraDimY()
{
    COffer *o = m_pOffer;
    if (!o)
        return 0;
    const double d = DATIVENT.DIAM;
    const double k = 0.75;
    double z = 1.5 * d + LBOCCA;
    double allowance = 0;
    if (GetFilterAllowance(false, allowance))
        return int(allowance);
    const bool plug = GetValAccessorio(51) == 507;
    double a = 0;
    if (plug) {
        a = d * FANRATIO;
        if (d > 0) {
            // A plug fan needs its own size plus 20 and at least its diameter: with a diameter of
            // 500 and a dimensione1 of 600 the width is 620.
            a = (DATIVENT.dimensione1 > 0 ? DATIVENT.dimensione1 : 0.0) + 20.0;
            if (d > a)
                a = d;
        }
        z = a;
    }
    if (DOPPIO == 1) {
        z = PERC < 100 ? 2 * a : 2 * LBOCCA + 2 * d;
        if (plug)
            z = 2 * d * FANRATIO;
    } else if (TIPOCOSTRUTTIVO == 10) {
        z = LBINATO + 2 * LBOCCA + 2 * k * d;
    }
    if (GetValAccessorio(208) == 564) {
        const double e = DATIMOTORE.lunghezza + GetOptionValue(QStringLiteral("DISTMINMOTORE"));
        // A motor reaching beyond 0.75 of the diameter widens the need on both sides. With a
        // diameter of 500 and e = 600 the excess is 600 - 375 = 225, so z grows by 450.
        if (e > k * d)
            z += 2 * (e - k * d);
    }
    // A positive rest means that the fan fits, and the answer is 0; GetDoppioLargo relies on this
    // 0. With fixed sizes the exact shortage is returned, otherwise it is rounded below.
    const double rest = o->GetBaseSect(m_nPosizione) - z;
    if (o->MISUREFISSATE != 0)
        return rest > 0 ? 0 : int(-rest);
    // The unit's short value of this rule is not kept yet (read as -1).
    if (rest > 0)
        return 0;
    const double c = o->GetNumSezioni() == 2 ? z - o->GetBaseAt(m_nPosizione) : -rest;
    // Goes to the next ten above, and a full ten still gains one: 47 gives 50 and 40 gives 50 as
    // well. This differs from roundUpTo10, which keeps a multiple as it is.
    return int(c) / 10 * 10 + 10;
}

bool CVentMandata::CheckDimensioni(int skip)
{
    // The unit keeps no ATEX flag yet; the joint is sized when the unit gives its step.
    if (!skip)
        CalcGiuntoSize();
    return true;
}

void CVentMandata::PlaceInModule(const infoPannelliSezione &, double x)
{
    const int outlet = GetValAccessorio(52);
    // For outlets 149, 150 and -999 the pressure boundary lies at the end of the section; for the
    // others it lies POSXVENT behind its start.
    if (outlet == 149 || outlet == 150 || outlet == -999)
        m_dConfinePressione = x + GetLunghezza();
    else
        m_dConfinePressione = x + POSXVENT;
}

// ---- production hook ----------------------------------------------------------

void CVentMandata::CalcFlangeConn(infoPannelliSezione &M)
{
    ProductionOutlet &p = m_produzione;
    // The outlet values the drawing reads.
    p.gebhardtPlug = marca == Gebhardt && TIPOPALE == 3;
    const int outlet = GetValAccessorio(52);
    if (outlet == 150)
        DISPBOCCAX = int(GetOptionValue(QStringLiteral("DISTANZABOCCABASSO")));
    else if (outlet == 149 || outlet == -999)
        DISPBOCCAX = int(GetOptionValue(QStringLiteral("DISTANZABOCCAALTO")));
    p.slideOverhang = int(GetOptionValue(QStringLiteral("SBORDOSLITTA")));
    p.margin1 = p.margin2 = 50;
    p.margin3 = 100;
    p.cleared[0] = p.cleared[1] = p.cleared[2] = 0;
    p.diameter = DATIVENT.DIAM;
    p.moduleStart = M.lunghezza;
    p.length = LHORZ;
    p.extra = 0;
    p.views = 0;
    // A plug fan's height as the drawing takes it; the fan keeps its own.
    SetPlugFanOutlet(true, true);
    p.omegaY = GetOptionValue(QStringLiteral("DISPOMEGABOCCAVENTY"));
    p.omegaX = GetOptionValue(QStringLiteral("DISPOMEGABOCCAVENTX"));
    // The drawing steps may move m_dPosX, so the start is kept here and put back at the end.
    const double drawStart = m_dPosX;
    COffer *o = m_pOffer;
    // Both fields are cleared on every run, because only outlets 149 and -999 set them again and
    // another outlet would otherwise keep the values of an earlier drawing.
    m_dAltSerrandaCad = 0;
    m_bSerrandaTettoCad = 0;
    if (outlet == 149 || outlet == -999) {
        m_dAltSerrandaCad = o ? o->GetNetAltezzaAt(m_nPosizione) : 0.0;
        m_bSerrandaTettoCad = GetValAccessorio(247) == 889 && GetValAccessorio(56) == 158;
    }
    p.roofDamper = m_bSerrandaTettoCad != 0;
    // The section's own fan casing while its drawings are made.
    const int unitCasing = o ? o->m_cassaVentilatore : 0;
    const int ownCasing = int(GetOption(QStringLiteral("CASSAVENT")));
    if (o && ownCasing > 0)
        o->m_cassaVentilatore = ownCasing;
    p.startAllowance = 0;
    m_dInizioCad = 0;
    DrawSecondOutletDampers(M);
    // The side view, then the plan view, each with the fan's sizes in that
    // view; the fan keeps the length of its side view, which its casing,
    // picture and price read.
    const int sideLength = LHORZ;
    AdjustDimToOutlet(true);
    BuildProductionCad(M, true);
    AdjustDimToOutlet(false);
    BuildProductionCad(M, false);
    LHORZ = sideLength;
    // Must happen before the next section's start is worked out below, which reads the unit's
    // casing value again.
    if (o)
        o->m_cassaVentilatore = unitCasing;
    // The next section of the level starts after the fan's casing and joint.
    if (CBaseSect *next = o ? o->FindSezioneAfter(m_nPosizione, 1) : nullptr) {
        // The start is set anew and not added to, so repeated runs give the same figure. With
        // outlet 148 or 176 at a row end, a casing of 40 and a joint of 120 let the next section
        // start at 160; choices 889 and 158 each leave out their part.
        next->m_dInizioCad = 0;
        if ((outlet == 148 || outlet == 176) && IsRowEnd()) {
            if (GetValAccessorio(247) != 889)
                next->m_dInizioCad += o->m_cassaVentilatore;
            if (GetValAccessorio(56) != 158)
                next->m_dInizioCad += GetLenGiunto(0);
        }
    }
    CBaseSectGrid::CalcFlangeConn(M);
    if (IsIspezione(1))
        CalcDoorPanel(M, 0, -2, 1, 0);
    m_dPosX = drawStart;
    // Counterpart of the SetPlugFanOutlet(true, true) call near the start. A return added between
    // the two would have to make this call and restore m_dPosX as well.
    SetPlugFanOutlet(false, false);
}

