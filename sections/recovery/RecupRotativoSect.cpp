/*
 * Keeps one rotary-wheel section of a unit: its inlet air and flows, its accessories, built-in
 * filter and dampers, and the wheel chosen for it. CalcLunghezza brings flows, design air and size
 * limits up to date with the unit and raises recalcNeeded when the chosen wheel may no longer fit
 * them. The rating itself is done by CRecupRotativoCalc, which SeguiAriaMonte runs when the air
 * upstream has changed. LoadFromDB and SaveToDB move the inputs and the chosen wheel through one
 * table row, and restoreResult rebuilds the winter and summer result records from it. The unit
 * (m_pOffer) is shared state: its air data are read here and partly written back, so most methods
 * first test that it is set.
 */
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/RecupRotativoCalc.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/AirPath.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <cmath>

namespace {

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// Accessories of the wheel section.
constexpr int kAccFilter = 197;       // 525 with the built-in filter, 526 without
constexpr int kFilterFitted = 525;
constexpr int kNoFilter = 526;
constexpr int kAccFilterClass = 238;  // class of the built-in filter
constexpr int kAccLayout = 196;       // 523 horizontal, 524 vertical
constexpr int kAccDrive = 169;        // 455 constant speed, 456 variable speed

} // namespace

// The chosen wheel's columns after the first 33 of SEZIONE_RECUP_ROTATIVO:
// each bound to its field, read back by name.
struct CRecupRotativoSect::ResultColumn {
    // One of the three pointers is set in each entry. SaveToDB tests number, then integer, and
    // takes text for what is left, so an entry with no pointer at all would be dereferenced as a
    // null text.
    const char *name;
    double *number = nullptr;
    qint32 *integer = nullptr;
    QString *text = nullptr;
};

// The one list that both LoadFromDB and SaveToDB walk, so a column added here is read and written
// without touching either, provided the table has it. The pointers lead into this object: the list
// must not outlive the section, and values are picked up when a pointer is read, not when the list
// is built.
QList<CRecupRotativoSect::ResultColumn> CRecupRotativoSect::resultColumns()
{
    SRecuResult &r = result;
    SRecuResult &t = result2;
    return {{"PREZZO", &chosenPrice},
            {"PESO", &wheelWeight},
            {"ALTEZZA", nullptr, &wheelHeight},
            {"LARGHEZZA", nullptr, &r.width},
            {"LUNGHEZZA", nullptr, &r.length},
            {"DIAMETRO", nullptr, &wheelDiameter},
            {"QTA", nullptr, &storedQuantity},
            {"VARIANTE", nullptr, &chosenVariant},
            {"ROTORE", &rotorValue},
            {"MODELLOINFO", nullptr, nullptr, &modelInfo},
            {"TEMPUSCESTERNA", &supplyOutTemp},
            {"URUSCESTERNA", &supplyOutRH},
            {"TEMPUSCESPULSA", &exhaustOutTemp},
            {"URUSCESPULSA", &exhaustOutRH},
            {"VELESTERNA", &r.supplyVelocity},
            {"VELESPULSA", &r.exhaustVelocity},
            {"RENDMARCA", &r.makerEfficiency},
            {"RENDSECCO", &r.dryEfficiency[0]},
            {"RENDECO", &r.ecodesignEfficiency},
            {"RENDENERGIA", &r.energyEfficiency},
            {"RENDUMID", &r.humidityEfficiency},
            {"RENDUMIDRIF", &r.humidityEfficiencyRef},
            {"DPNOM1", &r.nominalPressureDrops[0]},
            {"DPNOM2", &r.nominalPressureDrops[1]},
            {"DPSFP1", &r.supplyPressureDropSfp},
            {"DPSFP2", &r.exhaustPressureDropSfp},
            {"GELO", &r.bypassPosition},
            {"EXTRA3", &r.extraValue3},
            {"EST_TEMPUSCESTERNA", &t.supplyOutTemp},
            {"EST_URUSCESTERNA", &t.supplyOutRH},
            {"EST_TEMPUSCESPULSA", &t.exhaustOutTemp},
            {"EST_URUSCESPULSA", &t.exhaustOutRH},
            {"EST_DPESTERNA", nullptr, &t.supplyPressureDrop},
            {"EST_DPESPULSA", nullptr, &t.exhaustPressureDrop},
            {"EST_POTENZA", &t.power},
            {"EST_RENDIMENTO", &t.efficiency[0]},
            {"EST_RENDMARCA", &t.makerEfficiency},
            {"EST_RENDUMID", &t.humidityEfficiency}};
}

// The base part is built as section type 23. The values set here are also what a section keeps
// when LoadFromDB finds no row for it.
CRecupRotativoSect::CRecupRotativoSect() : CRecuperatoreSect(23)
{
    // Ten entries are made at once because readWheelSizes assigns to indexes 2, 3 and 5 directly,
    // which needs them to exist.
    wheelDims = QList<qint32>(10, 0);
    CRecupRotativoSect::InitData();
    m_nIdDescr = 10415;
    m_nIdCaption = 10415;
    defaultMaker = qint16(option("RECROTDEF"));
    MARCA = defaultMaker;
    m_nMarginePicX = 0;
    m_nFattoreLarghezza = 100;
    m_dOffsetPicture = 48.0;
    m_strDescr = InterfaceLanguage().GetText(10415);
    SetCaptionText(m_strDescr);
    m_szEmf = QStringLiteral("RecRotativo.emf");
    LoadPictureFile(m_szEmf);
    TEMPESTERNA = -5.0;
    TEMPESPULSA = 22.0;
    MINREND = option("RECROTMINREND");
    m_strTemplate = QStringLiteral("RecRotativo.ogl");
    m_strTemplateCom = QStringLiteral("ComRecuperatori.ogl");
    m_aPrezzi = QList<priceInfo>(2, priceInfo());
    m_nTipoPorta = 1;
}

CRecupRotativoSect::~CRecupRotativoSect()
{
    // Clears the unit's vertical flag along with the wheel. The unit must therefore still exist
    // when the section is destroyed, or m_pOffer must be null by then.
    if (m_pOffer)
        m_pOffer->Verticale = false;
}

void CRecupRotativoSect::InitData()
{
    CBaseSect::InitData();
    wheelFrameFlag = 1;
    drawDepth = 0;
    drawSide = 0;
    wheelHeightCopy = 0;
    innerObject = nullptr;
}

// Null when accessory 197 says there is no built-in filter, although the filter object itself
// exists in both cases. Callers must test the result.
CBaseSect *CRecupRotativoSect::GetFiltroRecupero1() { return BuiltInFilter() ? filter1() : nullptr; }

bool CRecupRotativoSect::BuiltInFilter() { return GetValAccessorio(kAccFilter) == kFilterFitted; }

// Adds 0.5 to a positive value, so that cutting off the decimals gives the nearest whole number:
// 72.6 becomes 73.1 and is cut to 73. Zero and negative values give 0.0, without the half.
double CRecupRotativoSect::GetUnitReportValue()
{
    return result.extraValue3 > 0 ? result.extraValue3 + 0.5 : 0.0;
}

bool CRecupRotativoSect::EcodesignRated() const { return m_pOffer && m_pOffer->ECODESIGN != 0; }

int CRecupRotativoSect::LockedLayout() const { return m_pOffer && m_pOffer->m_bCatalogo ? 1 : 0; }

// The cast picks the const overload below. Without it this method would call itself without end.
bool CRecupRotativoSect::IsRuotaOrizzontale() { return static_cast<const CRecupRotativoSect *>(this)->IsRuotaOrizzontale(); }

// A wheel in a vertical unit or in one with an upper level is not horizontal, whatever the option
// says; the option decides for the remaining units and for a section without a unit.
bool CRecupRotativoSect::IsRuotaOrizzontale() const
{
    if (m_pOffer && (m_pOffer->m_bLivelloSuperiore || m_pOffer->Verticale))
        return false;
    return option("RECUPROT_RUOTA_ORIZZ") == 1;
}

// Null in a catalogue unit. LoadFromDB relies on this to decide whether the second damper is
// forced to value 316.
CBaseSect *CRecupRotativoSect::GetSerrandeSect2()
{
    return m_pOffer && m_pOffer->m_bCatalogo ? nullptr : damper2();
}

// The clear height comes from one of three sources: the net height when FIANCO is off, the net
// base when it is on and GetMonoblocco gives 0, else half the outer base less half the extra
// profile height and the profile offset. With an outer base of 2000, an extra height of 100 and an
// offset of 30 that is 1000 - 50 - 30 = 920. Without a unit it is 0.
double CRecupRotativoSect::GetInternalHeight()
{
    qv::UnitAccess *unit = Unit();
    if (!unit || !m_pOffer)
        return 0.0;
    if (!m_pOffer->FIANCO)
        return unit->GetNetAltezzaAt(99);
    if (GetMonoblocco() == 0)
        return unit->GetNetBaseAt(99);
    return m_pOffer->GetTotalOuterBase() / 2 - m_pOffer->GetProfileExtraHeight() / 2.0 - unit->GetProfileOffset();
}

// Overwrites flows and air together with the unit's winter or summer set. Unlike TakeInletAir it
// ignores a heater before the wheel and sets no mark of where the air came from.
void CRecupRotativoSect::TakeUnitAirData()
{
    if (!m_pOffer)
        return;
    const COffer &o = *m_pOffer;
    if (UseWinterSet()) {
        PORTESTERNA = o.PORTINVESTERNA;
        PORTESPULSA = o.PORTINVRICIR;
        TEMPESTERNA = o.TEMPINVESTERNA;
        URESTERNA = o.UMINVESTERNA;
        TEMPESPULSA = o.TEMPINVRICIR;
        URESPULSA = o.UMINVRICIR;
    } else {
        PORTESTERNA = o.PORTESTESTERNA;
        PORTESPULSA = o.PORTESTRICIR;
        TEMPESTERNA = o.TEMPESTESTERNA;
        URESTERNA = o.UMESTESTERNA;
        TEMPESPULSA = o.TEMPESTRICIR;
        URESPULSA = o.UMESTRICIR;
    }
}

// Starts from the unit's winter air and replaces the outdoor pair when a heater stands before the
// wheel. The extract pair stays the unit's. False, with the outputs untouched, only when there is
// no unit; fromSection tells whether the heater's values were used.
bool CRecupRotativoSect::WinterInletAir(double &outdoorT, double &outdoorRh, double &extractT, double &extractRh,
                                        bool *fromSection) const
{
    if (!m_pOffer)
        return false;
    const COffer &o = *m_pOffer;
    outdoorT = o.TEMPINVESTERNA;
    outdoorRh = o.UMINVESTERNA;
    extractT = o.TEMPINVRICIR;
    extractRh = o.UMINVRICIR;
    bool heated = false;
    // The outdoor air reaches the wheel through what stands before it on the
    // unit's air path (the anti-freeze heater at the outdoor intake):
    // a calculated heater there hands the wheel the air it heated.
    const qv::AirPath path = qv::AirPath::Of(o);
    const QList<CBaseSect *> &supply = path.Supply();
    // If the wheel is not on the supply path, indexOf gives -1, the loop starts at -2 and does not
    // run, and the unit's air stands.
    const qsizetype at = supply.indexOf(const_cast<CRecupRotativoSect *>(this));
    for (qsizetype i = at - 1; i >= 0; --i) {
        auto *heater = dynamic_cast<CBatteriaSect *>(supply.at(i));
        if (!heater)
            continue; // a filter or damper passes the air on as it came
        // The nearest coil upstream ends the search in either case. If it is not of type 5, not
        // calculated, or its outlet is not finite or its humidity lies outside 0 to 100 %, the
        // unit's air is kept rather than that of a coil further up.
        if (heater->m_nTipo != 5 || !heater->IsCalcolata() || !std::isfinite(heater->Tgout)
            || !std::isfinite(heater->Umgout) || heater->Umgout <= 0.0 || heater->Umgout > 100.0)
            break;
        // Rounded to two decimals, as SaveToDB stores the design air, so a reopened section
        // compares like with like.
        outdoorT = RoundToDecimals(heater->Tgout, 2);
        outdoorRh = RoundToDecimals(heater->Umgout, 2);
        heated = true;
        break;
    }
    if (fromSection)
        *fromSection = heated;
    return true;
}

// True only when one of the four values really changed, which CalcLunghezza turns into a need to
// recalculate. With useUnitConditions at 0 the section's own values stay and the answer is false.
bool CRecupRotativoSect::TakeInletAir()
{
    if (!m_pOffer || m_pOffer->useUnitConditions == 0)
        return false;
    double ot = 0, orh = 0, et = 0, erh = 0;
    bool heated = false;
    if (!WinterInletAir(ot, orh, et, erh, &heated))
        return false;
    // Must be compared before the four assignments below; afterwards it would be false every time.
    const bool changed = TEMPESTERNA != ot || URESTERNA != orh || TEMPESPULSA != et || URESPULSA != erh;
    TEMPESTERNA = ot;
    URESTERNA = orh;
    TEMPESPULSA = et;
    URESPULSA = erh;
    outdoorFromSection = heated;
    return changed;
}

// Stores the air now reaching the wheel as the basis for AriaMonteCambiata. Without a unit
// m_bBaseMonte becomes false and the comparison falls back on the design air.
void CRecupRotativoSect::FissaBaseIngresso()
{
    double &ot = m_baseMonte[0], &orh = m_baseMonte[1], &et = m_baseMonte[2], &erh = m_baseMonte[3];
    m_bBaseMonte = WinterInletAir(ot, orh, et, erh);
}

bool CRecupRotativoSect::AriaMonteCambiata() const
{
    double air[4] = {0, 0, 0, 0};
    if (!WinterInletAir(air[0], air[1], air[2], air[3]))
        return false;
    // Without a basis the design air it holds is what the air upstream is
    // compared with.
    const double held[4] = {TEMPESTERNA, URESTERNA, TEMPESPULSA, URESPULSA};
    const double *basis = m_bBaseMonte ? m_baseMonte : held;
    // The tolerance is half of the last stored decimal. A unit value of 3.214 saved as 3.21
    // differs by 0.004 and counts as unchanged, while a step from 3.21 to 3.22 counts as a change.
    for (int k = 0; k < 4; ++k)
        if (std::abs(air[k] - basis[k]) > 0.005)
            return true;
    return false;
}

// Follows a change of the air upstream, rating the wheel again if it had been rated. It leaves the
// section alone when its inlet air was given by hand (m_bIngressoDato) or the unit's conditions
// are not in use. True means that new air was taken up, even if no wheel was there to rate.
bool CRecupRotativoSect::SeguiAriaMonte()
{
    COffer *u = m_pOffer;
    if (!u || u->useUnitConditions == 0 || m_bIngressoDato || !AriaMonteCambiata())
        return false;
    // Read before the rating starts, because the calculation clears the chosen wheel and with it
    // the model text. The base IsCalcolata is asked, so a missing filter area or drive does not
    // stop the rating.
    const bool rated = CBaseSect::IsCalcolata() && !modelText.isEmpty();
    // The basis first: what the rating sets going asks nothing of the wheel again.
    FissaBaseIngresso();
    TakeInletAir();
    // A wheel not yet chosen only takes over the new air; there is no result, price or pressure
    // drop to renew.
    if (!rated)
        return true;
    CRecupRotativoCalc calc(this);
    calc.RateAgain();
    calc.ReleaseServer();
    ++m_nValutazioniSenzaPagina;
    u->ResetPrice();
    // The fans select again on the wheel's new pressure drops.
    u->UpdateViews(true, 0, 1);
    u->UpdateViews(false, 0, 1);
    return true;
}

// Fills in only flows that are 0 and leaves entered ones as they are. True when a flow changed, so
// a unit whose own flow is also 0 gives false.
bool CRecupRotativoSect::TakeUnitFlows()
{
    if (!Unit())
        return false;
    const double outdoor = PORTESTERNA, exhaust = PORTESPULSA;
    if (PORTESTERNA == 0)
        PORTESTERNA = UnitSideFlow(false);
    if (PORTESPULSA == 0)
        PORTESPULSA = UnitSideFlow(true);
    return PORTESTERNA != outdoor || PORTESPULSA != exhaust;
}

// Replaces the chosen flows with the unit's even when they hold a value, where TakeUnitFlows only
// fills gaps. Without unit access both stay as they are.
void CRecupRotativoSect::refreshFlows(bool outdoor, bool exhaust)
{
    if (!Unit())
        return;
    if (outdoor)
        PORTESTERNA = UnitSideFlow(false);
    if (exhaust)
        PORTESPULSA = UnitSideFlow(true);
}

// The unit's catalogue number, not the size key, selects the row. A closed database, a failed
// query and a missing row all end alike: a message and the three sizes at 0, so that no size of an
// earlier machine remains.
void CRecupRotativoSect::readCatalogueUnit(int sizeKey, bool machineChanged)
{
    const int catalogueRow = m_pOffer ? m_pOffer->NumeroMacchina : 0;
    QSqlDatabase db = qv::sectMachinesDb();
    bool found = false;
    if (db.isOpen()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT RotorType,DiamRecRot,AltRecRot,ThicknessRecRot FROM [SEZIONI CATALOGO] "
                                               "WHERE IDMAcchinaCat = ?")));
        q.addBindValue(catalogueRow);
        if (q.exec() && q.next()) {
            found = true;
            wheelDiameter = q.value(1).toInt();
            result.height = q.value(2).toInt();
            result.finPitch = q.value(3).toInt();
        }
    }
    if (!found) {
        AfxMessageBox(qv::UiText(3471035, QStringLiteral("Recuperatore mancante: operazione annullata")), MB_OK);
        wheelDiameter = 0;
        result.height = 0;
        result.finPitch = 0;
    }
    if (machineChanged)
        refreshFlows(true, true);
    Q_UNUSED(sizeKey);
}

// Loads only what is still missing: the standard models while their list is empty, the wheel sizes
// while the diameter is 0. Passing false for machineChanged keeps the flows as entered. After a
// missing row the diameter is still 0, so the next call reads again and shows the message again.
void CRecupRotativoSect::PrepareCatalogueWheel()
{
    if (!m_pOffer || !m_pOffer->m_bCatalogo)
        return;
    if (LockedLayout() == 1 && models.isEmpty())
        LoadStandardRecuperators(0);
    if (wheelDiameter == 0)
        readCatalogueUnit(m_nMachineCalc, false);
}

// Reads by column position, so the order of the table's columns matters; the test for at least
// five columns keeps the highest index, 4, in range. Without a row the three sizes and the unit's
// DIAMRUOTA become 0.
void CRecupRotativoSect::readWheelSizes(int machine)
{
    QSqlDatabase db = qv::sectMachinesDb();
    bool found = false;
    if (db.isOpen()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM RECUPERATORE_ROTATIVO WHERE IDMacchina = ?")));
        q.addBindValue(machine);
        if (q.exec() && q.next() && q.record().count() >= 5) {
            found = true;
            wheelDims[2] = qint16(q.value(2).toInt());
            // Positions and indexes cross here: column 4 goes to entry 3, which limits the width
            // in CalcLunghezza, and column 3 goes to entry 5.
            wheelDims[3] = qint16(q.value(4).toInt());
            wheelDims[5] = qint16(q.value(3).toInt());
        }
    }
    if (!found)
        wheelDims[2] = wheelDims[3] = wheelDims[5] = 0;
    if (m_pOffer)
        m_pOffer->DIAMRUOTA = wheelDims[2];
}

void CRecupRotativoSect::applyFilterClass()
{
    // The class of the built-in filter (accessory 238) chooses the class of
    // its cells (the filter's accessory 1).
    CFiltriACellaRec *f = filter1();
    // If the chosen value is not among the loaded accessory values, the filter keeps its present
    // class.
    const auto it = m_mapValAccessori.constFind(GetValAccessorio(kAccFilterClass));
    if (it == m_mapValAccessori.constEnd())
        return;
    f->filterKind = int(it->val1);
    static const QHash<int, int> classValue = {{1, 567}, {2, 568}, {3, 569},  {4, 570}, {5, 3},
                                                {6, 1},   {10, 566}, {11, 437}, {16, 577}};
    if (classValue.contains(f->filterKind))
        f->SetValAccessorio(1, classValue.value(f->filterKind));
}

// Brings the section in line with the unit's present size, flows and air. The order counts: the
// old machine key is compared first and overwritten last, and recalcNeeded starts at 0 and is then
// only raised, so any one reason is enough.
void CRecupRotativoSect::CalcLunghezza(int sizeKey)
{
    qv::UnitAccess *unit = Unit();
    COffer *o = m_pOffer;
    recalcNeeded = 0;
    const bool machineChanged = sizeKey != m_nMachineCalc;
    const bool loading = unit && unit->IsLoading();
    if (o && o->m_bCatalogo) {
        readCatalogueUnit(sizeKey, machineChanged);
        recalcNeeded = 1;
    } else {
        // While a unit is loading, the flows read from its row must stand; outside loading a flow
        // is renewed when the machine changed or the flow is 0.
        if (!loading) {
            refreshFlows(false, machineChanged || PORTESPULSA == 0);
            refreshFlows(machineChanged || PORTESTERNA == 0, false);
        }
        const bool fianco = o && o->FIANCO != 0;
        // Compared with the value of the last run, which is replaced just after this block;
        // updating it earlier would hide the change.
        if (fiancoCalc != (fianco ? 1 : 0))
            recalcNeeded = 1;
        // The mark of a changed flow is used once and then cleared, so the unit's flows replace
        // the section's a single time for each change.
        if (!machineChanged && CBaseSect::IsCalcolata() && m_bPortataCambiata)
            refreshFlows(true, true);
        m_bPortataCambiata = 0;
        if (o && o->TestAutomatico)
            refreshFlows(true, true);
    }
    fiancoCalc = o && o->FIANCO ? 1 : 0;
    if (machineChanged || !CBaseSect::IsCalcolata())
        recalcNeeded = 1;
    // The design air follows the unit's (and the intake heater's outlet);
    // a wheel rated on other air must be rated again.
    if (!m_bIngressoDato && TakeInletAir())
        recalcNeeded = 1;
    // The filter and the dampers are set up again only for a new machine or a section not yet
    // calculated. Each gets the unit before its own CalcLunghezza, which would otherwise run with
    // its previous one.
    if (machineChanged || !CBaseSect::IsCalcolata()) {
        readWheelSizes(unit ? unit->GetIdMacchina() : sizeKey);
        CFiltriACellaRec *f = filter1();
        f->m_pOffer = o;
        f->m_pUnitAccess = m_pUnitAccess;
        f->CalcLunghezza(sizeKey);
        f->SetPosizione(m_nPosizione);
        if (LockedLayout() == 1)
            LoadStandardRecuperators(0);
        for (CBaseSect *d : {damper1(), damper2(), damper3()}) {
            d->m_pOffer = o;
            d->CalcLunghezza(sizeKey);
            d->SetPosizione(m_nPosizione);
        }
        damper1()->SetCaptionTextId(15000);
        damper2()->SetCaptionTextId(15010);
        damper3()->SetCaptionTextId(15020);
        damper1()->m_nIdDescr = 15000;
        damper2()->m_nIdDescr = 15010;
        damper3()->m_nIdDescr = 15020;
    }
    // The width is the unit's base less the option's margin, unless the size table gives one: a
    // base of 1200 and a margin of 50 give 1150, but a table value of 1100 replaces that with
    // 1100.
    availableWidth = (o ? o->GetBaseSect(99) : 0) - option("DIFFRECROT");
    if (wheelDims.value(3) != 0)
        availableWidth = wheelDims.value(3);
    applyFilterClass();
    CBaseSect::CalcLunghezza(sizeKey);
    m_nMachineCalc = sizeKey;
    m_nChiaveMisura = sizeKey;
    // Set on every run, with or without a chosen wheel. IsCalcolata below therefore also asks for
    // a model and a valid result.
    m_bCalcolata = 1;
}

// A negative price marks a result as not valid, while 0 passes. With the built-in filter fitted,
// its filter area must be above 0 as well.
bool CRecupRotativoSect::IsResultValid()
{
    if (result.price < 0)
        return false;
    if (BuiltInFilter())
        return filter1()->m_dAreaFiltri > 0;
    return true;
}

// Stricter than the base test, which LoadFromDB's counterpart SaveToDB uses on purpose of storing
// inputs too: here a model, a valid result and, when fitted, a calculated filter are required.
bool CRecupRotativoSect::IsCalcolata()
{
    // In a unit rated for ecodesign, a constant-speed drive without a variator leaves the section
    // not calculated while the option is 1, even if a wheel was found.
    if (EcodesignRated() && GetValAccessorio(kAccDrive) == 455 && VARIATORE == 0 && option("VARIATORE_PER_ECO") == 1)
        return false;
    if (!CBaseSect::IsCalcolata())
        return false;
    if (!IsResultValid())
        return false;
    if (modelText.isEmpty())
        return false;
    return filter1()->m_dAreaFiltri > 0 || GetValAccessorio(kAccFilter) == kNoFilter || !BuiltInFilter();
}

// Concerns only vertical units and those with an upper level. It looks past a section of type 25
// and then past one of type 26 without inspection, and is true when a filter section follows that
// has no inspection of its own for argument 1.
bool CRecupRotativoSect::IsIspezione(int)
{
    COffer *o = m_pOffer;
    if (!o || !(o->Verticale || o->m_bLivelloSuperiore))
        return false;
    if (damper2()->GetValAccessorio(121) == 316)
        return false;
    CBaseSect *next = o->FindSezioneAfter(m_nPosizione, 1);
    if (next && next->m_nTipo == 25)
        next = o->FindSezioneAfter(next->m_nPosizione, 1);
    if (next && next->m_nTipo == 26 && !next->IsIspezione(0))
        next = o->FindSezioneAfter(next->m_nPosizione, 1);
    return next && COffer::IsFilterSection(next) && !next->IsIspezione(1);
}

// For a horizontal wheel the base rectangle is shifted, its width kept. Kind 1 begins behind the
// first damper: a position of 50, a size of 310 and a profile offset of 30 put the left edge at
// 390. Other kinds begin at the profile offset, and an empty position list counts as 0.
void CRecupRotativoSect::CalcOpeningRect(QRectF &rect, int kind, int flag)
{
    CBaseSect::CalcOpeningRect(rect, kind, flag);
    if (!IsRuotaOrizzontale())
        return;
    qv::UnitAccess *unit = Unit();
    const double po = unit ? unit->GetProfileOffset() : 0;
    double left = po;
    if (kind == 1) {
        const infoSerranda &d1 = damper1()->m_serranda;
        left = (d1.posY.isEmpty() ? 0.0 : d1.posY.first()) + d1.dimB + po;
    }
    rect.moveLeft(left);
}

// Changes the two sizes only when the door matches the filter box exactly in width and height on a
// horizontal wheel: a section 800 long then gives 400 and 800. In other cases they stay as passed,
// and the result is true either way.
bool CRecupRotativoSect::AdjustOpeningSize(double &first, double &second, int)
{
    if (filterBoxLength > 0 && filterBoxHeight > 0 && IsRuotaOrizzontale() && filterBoxLength == GetDoorWidth(0)
        && filterBoxHeight == m_dAltPorta) {
        first = m_nLunghezza / 2.0;
        second = m_nLunghezza;
    }
    return true;
}

// ---- the wheel's own data (MUNTERS) ------------------------------------------------------

void CRecupRotativoSect::loadMuntersData(QSqlDatabase &session, int rowKey)
{
    unitWheel.muntersDiameter = m_pOffer ? m_pOffer->DIAMRUOTA : 0.0;
    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDSETTORE, TOUT, UMOUT, DP FROM ROTATIVO_MUNTERS "
                                           "WHERE IDOFFERTERIGHE = ? ORDER BY IDSETTORE")));
    q.addBindValue(rowKey);
    if (!q.exec())
        return;
    while (q.next()) {
        const int sector = q.value(0).toInt();
        const auto number = [&q](int column) {
            const double v = q.value(column).toDouble();
            return std::isfinite(v) ? v : 0.0;
        };
        if (sector == 1) {
            unitWheel.muntersSupplyOutTemp = number(1);
            unitWheel.muntersSupplyOutRH = number(2);
            unitWheel.muntersSupplyDrop = number(3);
        } else if (sector == 2) {
            unitWheel.muntersExhaustOutTemp = number(1);
            unitWheel.muntersExhaustOutRH = number(2);
            unitWheel.muntersExhaustDrop = number(3);
        }
    }
}

// ---- loading and saving ----------------------------------------------------------------------

bool CRecupRotativoSect::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    if (!CBaseSect::LoadFromDB(session, rowKey, sectionKey))
        return false;
    if (!LoadDampers(session, rowKey, sectionKey))
        return false;
    COffer *o = m_pOffer;
    if (o && o->Verticale && !IsAccessorioEnabled(kAccLayout)) {
        const int def = GetDefValAccessorio(kAccLayout);
        // Only a real default other than 524 (vertical) is applied: -1 and -2 are passed over.
        // OnAccessorioChanged is called as well, since setting the value alone would skip what
        // depends on it.
        if (def != 524 && def != -1 && def != -2) {
            SetValAccessorio(kAccLayout, def);
            OnAccessorioChanged(kAccLayout, def);
        }
    }
    if (option("NOSERRANDEREC") == 1 && !GetSerrandeSect2()) {
        CBaseSect *d2 = damper2();
        if (d2->GetValAccessorio(121) != -1 && d2->GetValAccessorio(121) != 316)
            d2->SetValAccessorio(121, 316);
    }
    loadMuntersData(session, rowKey);

    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM SEZIONE_RECUP_ROTATIVO WHERE IDSEZOFFERTA = ?")));
    q.addBindValue(sectionKey);
    const bool template_ = o && o->m_bTemplate;
    // A template starts from default inputs even if a row is stored, except during the automatic
    // test, which reads the row.
    const bool reset = template_ && !(o && o->TestAutomatico);
    // A wheel saved before it was calculated has no row: it keeps its
    // construction values.
    const bool hasRow = q.exec() && q.next();
    if (reset) {
        MARCA = defaultMaker;
        defaultMaker = qint16(option("RECROTDEF"));
        m_strDescr = InterfaceLanguage().GetText(10415);
        SetCaptionText(m_strDescr);
        TIPOROTORE = 0;
        VARIATORE = 0;
        BRINA = 0;
        URESTERNA = 80.0;
        URESPULSA = 50.0;
        DPESTERNA = DPESPULSA = POTENZA = RENDIMENTO = 0;
        DPIMPOSTATA = 250.0;
        MINREND = 50.0;
        POSIZIONE = -1;
        modelText.clear();
        modelInfo.clear();
    } else if (hasRow) {
        // Columns by name: a database upgraded from an older layout has its
        // added columns at the end.
        const QSqlRecord row = q.record();
        const auto v = [&](const char *name) { return row.value(QString::fromLatin1(name)); };
        const auto number = [&](const char *name) {
            const double d = v(name).toDouble();
            return std::isfinite(d) ? d : 0.0;
        };
        m_nIdSezOfferta = v("IDSEZOFFERTA").toInt();
        PORTESTERNA = number("PORTESTERNA");
        PORTESPULSA = number("PORTESPULSA");
        TEMPESTERNA = number("TEMPESTERNA");
        TEMPESPULSA = number("TEMPESPULSA");
        URESTERNA = number("URESTERNA");
        URESPULSA = number("URESPULSA");
        RENDIMENTO = number("RENDIMENTO");
        POSIZIONE = qint16(v("POSIZIONE").toInt());
        // Stored as a whole number, so no decimals come back. 0 counts as not set and becomes 50.
        MINREND = v("MINREND").toInt();
        if (MINREND == 0)
            MINREND = 50.0;
        DPIMPOSTATA = QString::asprintf("%.2f", number("DPIMPOSTATA")).toDouble();
        // The test is on the whole part, so a stored 0.75 is replaced by 250 just like 0 or a
        // negative value.
        if (int(DPIMPOSTATA) <= 0)
            DPIMPOSTATA = 250.0;
        // The chosen wheel: its model, pressure drops and power come back
        // with the row, so that a reopened unit keeps its wheel and its price.
        DPESTERNA = number("DPESTERNA");
        DPESPULSA = number("DPESPULSA");
        POTENZA = number("POTENZA");
        modelText = v("MODELLO").toString().trimmed();
        for (const ResultColumn &c : resultColumns()) {
            const QVariant x = v(c.name);
            // A null value, or a column the table does not have, leaves the field as it is instead
            // of setting it to 0.
            if (x.isNull())
                continue;
            if (c.number)
                *c.number = number(c.name);
            else if (c.integer)
                *c.integer = x.toInt();
            else if (c.text)
                *c.text = x.toString();
        }
        // Has to follow the loop, as it copies the model, pressure drops, height, price and
        // quantity just read into the result record.
        restoreResult();
        if (o) {
            if (v("STAMPAVERIFICA").isNull()) {
                o->TEMPESTESTERNA = 32;
                o->UMESTESTERNA = 50;
                o->TEMPESTRICIR = 26;
                o->UMESTRICIR = 50;
                STAMPAVERIFICA = 0;
            } else {
                // A stored 0 is taken as not set, so a summer temperature or humidity of exactly 0
                // comes back as the default, for example 32 for the outdoor air.
                const auto orDefault = [](double x, double d) { return x == 0 ? d : x; };
                o->TEMPESTESTERNA = orDefault(number("TEMPESTE"), 32);
                o->UMESTESTERNA = orDefault(number("UMESTE"), 50);
                o->TEMPESTRICIR = orDefault(number("TEMPESTR"), 26);
                o->UMESTRICIR = orDefault(number("UMESTR"), 50);
                STAMPAVERIFICA = v("STAMPAVERIFICA").toInt() != 0;
            }
        }
        const QVariant maker = v("MARCA");
        if (maker.isNull() || maker.toInt() < 0) {
            MARCA = defaultMaker;
        } else {
            MARCA = maker.toInt();
            const int serie = o ? o->SERIEMAC : 0;
            if (MARCA == KLINGENBURG && (serie == 3 || serie == 32))
                MARCA = KLINGENBURG3;
        }
        NOEUROVENT = v("NOEUROVENT").isNull() ? 0 : v("NOEUROVENT").toInt();
        BRINA = v("BRINA").isNull() ? 0 : v("BRINA").toInt();
        VARIATORE = !v("VARIATORE").isNull() && v("VARIATORE").toInt() == 1;
        CALCESTIVO = !v("CALCESTIVO").isNull() && v("CALCESTIVO").toInt() == 1;
        TIPOROTORE = qint16(v("TIPOROTORE").toInt());
        if (!v("TIPORUOTAHB").isNull() && v("TIPORUOTAHB").toInt() >= 0)
            unitWheel.TIPORUOTAHB = v("TIPORUOTAHB").toInt();
        if (!v("NSETTORIHB").isNull()) {
            const int n = v("NSETTORIHB").toInt();
            // Values outside 1 to 4 are dropped and the present number of sectors stays.
            if (n >= 1 && n <= 4)
                unitWheel.NSETTORIHB = n;
        }
        if (!v("SPESSRUOTAHB").isNull() && number("SPESSRUOTAHB") > 0)
            unitWheel.SPESSRUOTAHB = number("SPESSRUOTAHB");
        if (!v("RENDUMIDHB").isNull() && number("RENDUMIDHB") > 0)
            unitWheel.muntersHumidityEfficiency = number("RENDUMIDHB");
        if (!v("RENDSECCOHB").isNull() && number("RENDSECCOHB") > 0)
            unitWheel.muntersDryEfficiency = number("RENDSECCOHB");
        // A row of an older release keeps no mark: its design air follows
        // the air that reaches the wheel.
        m_bIngressoDato = v("INGRESSODATO").toInt() == 1;
    }
    // After a row was read these two temperatures are never both 0, because the defaults replace a
    // 0. The wheel's air is thus handed to the unit's winter data only when no row was read and
    // the unit has no summer temperatures.
    if (o && o->TEMPESTESTERNA == 0 && o->TEMPESTRICIR == 0) {
        o->TEMPINVESTERNA = TEMPESTERNA;
        o->TEMPINVRICIR = TEMPESPULSA;
        o->UMINVESTERNA = URESTERNA;
        o->UMINVRICIR = URESPULSA;
    }
    return true;
}

// Each step runs only if those before it succeeded. The old row is deleted first; for a section
// that is neither calculated nor part of a template none is written in its place, so its inputs
// are not kept.
bool CRecupRotativoSect::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    // The section row, its accessory rows and its three damper rows are one
    // step: a failure leaves the rows stored before.
    qv::TransactionScope step(session);
    bool ok = step.active();
    if (ok && sectionKey > 0) {
        QSqlQuery del(session);
        del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_RECUP_ROTATIVO WHERE IDOFFER = ? AND IDSEZOFFERTA = ?")));
        del.addBindValue(rowKey);
        del.addBindValue(sectionKey);
        ok = del.exec();
    }
    ok = ok && CBaseSect::SaveToDB(rowKey, sectionKey, session);
    ok = ok && SaveDampers(rowKey, sectionKey, session);
    const COffer *o = m_pOffer;
    if (ok && (CBaseSect::IsCalcolata() || (o && o->m_bTemplate))) {
        // QTA is bound from storedQuantity through the column list, so the quantity must be copied
        // before the values are bound.
        storedQuantity = result.quantity;
        const QList<ResultColumn> extra = resultColumns();
        QString extraNames, extraMarks;
        // Names and marks grow in step, and the same list later binds the values. The values of
        // the fixed columns must come first and in the order of the statement, since binding goes
        // by position.
        for (const ResultColumn &c : extra) {
            extraNames += QStringLiteral(", ") + QLatin1String(c.name);
            extraMarks += QStringLiteral(", ?");
        }
        QSqlQuery ins(session);
        ins.prepare(qv::sqlFor(ins, QStringLiteral(
            "INSERT INTO SEZIONE_RECUP_ROTATIVO (IDOFFER, IDSEZOFFERTA, PORTESTERNA, PORTESPULSA, TEMPESTERNA, "
            "TEMPESPULSA, URESTERNA, URESPULSA, DPESTERNA, DPESPULSA, POTENZA, MODELLO, RENDIMENTO, POSIZIONE, "
            "DPIMPOSTATA, TIPOROTORE, MINREND, TEMPESTE, UMESTE, TEMPESTR, UMESTR, STAMPAVERIFICA, MARCA, NOEUROVENT, "
            "BRINA, VARIATORE, CALCESTIVO, TIPORUOTAHB, NSETTORIHB, SPESSRUOTAHB, INGRESSODATO%1) VALUES (?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%2)").arg(extraNames, extraMarks)));
        // Rounds to two decimals, so 12.346 is stored as 12.35.
        const auto r2 = [](double x) { return std::round(x * 100.0) / 100.0; };
        const QVariantList values = {rowKey, sectionKey, r2(PORTESTERNA), r2(PORTESPULSA), r2(TEMPESTERNA),
                                     r2(TEMPESPULSA), r2(URESTERNA), r2(URESPULSA), r2(DPESTERNA), r2(DPESPULSA),
                                     r2(POTENZA), modelText.left(50), r2(RENDIMENTO), POSIZIONE, r2(DPIMPOSTATA),
                                     int(TIPOROTORE), int(std::round(MINREND)), r2(o ? o->TEMPESTESTERNA : 0),
                                     r2(o ? o->UMESTESTERNA : 0), r2(o ? o->TEMPESTRICIR : 0),
                                     r2(o ? o->UMESTRICIR : 0), STAMPAVERIFICA, MARCA, NOEUROVENT, BRINA,
                                     VARIATORE != 0 ? 1 : 0, CALCESTIVO != 0 ? 1 : 0, unitWheel.TIPORUOTAHB,
                                     unitWheel.NSETTORIHB, std::round(unitWheel.SPESSRUOTAHB),
                                     m_bIngressoDato ? 1 : 0};
        for (const QVariant &x : values)
            ins.addBindValue(x);
        for (const ResultColumn &c : extra) {
            // A value that is not finite is stored as 0, as the load also reads it.
            if (c.number)
                ins.addBindValue(std::isfinite(*c.number) ? *c.number : 0.0);
            else if (c.integer)
                ins.addBindValue(*c.integer);
            else
                ins.addBindValue(c.text->left(100));
        }
        ok = ins.exec();
    }
    if (ok)
        ok = step.commit();
    else
        step.rollback();
    // The section takes its new key only after the commit, so a failed save leaves it with the key
    // it had.
    if (ok)
        m_nIdSezOfferta = sectionKey;
    return ok;
}

// Does nothing without a model, so a section saved before a wheel was chosen does not get a valid
// but empty result. What the row lacks is filled in: a quantity of 0 or less becomes 1.
void CRecupRotativoSect::restoreResult()
{
    // The chosen wheel of the stored row back into the result records.
    if (modelText.isEmpty())
        return;
    SRecuResult &r = result;
    r.valid = 1;
    r.model = modelText;
    r.quantity = qint16(storedQuantity > 0 ? storedQuantity : 1);
    r.price = chosenPrice;
    r.weight = int(wheelWeight);
    r.height = wheelHeight;
    wheelHeightCopy = wheelHeight;
    // A row without a casing width gets the height instead, that is, a square casing.
    if (r.width <= 0)
        r.width = wheelHeight;
    r.diameter = wheelDiameter;
    // The record holds whole numbers and the decimals are cut off, not rounded: 123.9 becomes 123.
    // DPESTERNA itself keeps them.
    r.supplyPressureDrop = int(DPESTERNA);
    r.exhaustPressureDrop = int(DPESPULSA);
    r.power = POTENZA;
    r.efficiency[0] = RENDIMENTO;
    r.supplyOutTemp = supplyOutTemp;
    r.supplyOutRH = supplyOutRH;
    r.exhaustOutTemp = exhaustOutTemp;
    r.exhaustOutRH = exhaustOutRH;
    SRecuResult &t = result2;
    t.quantity = r.quantity;
    t.height = r.height;
    t.length = r.length;
    // The row has no mark for the summer result. It counts as present when either outlet
    // temperature differs from 0, so a result with both at exactly 0 is taken as none.
    t.valid = t.supplyOutTemp != 0 || t.exhaustOutTemp != 0 ? 1 : 0;
}
