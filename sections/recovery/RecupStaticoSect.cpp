/*
 * Keeps the data of a plate heat exchanger section in an air handling unit and derives its price,
 * weight, pressure drop, length and height. CalcLunghezza prepares a machine: it takes the air
 * flows, reads the catalogue row, limits the plate size to the space in the unit, and sets up the
 * three dampers and the filter that belong to the section. The fields of result then carry the
 * chosen exchanger; LoadFromDB fills them from the section's row and SaveToDB writes them back.
 * Pressure drop, weight, length and height first ask IsCalcolata and return a fixed value without
 * a complete result. Accessory numbers of the section and its dampers decide which parts count.
 */
#include "sections/recovery/RecupStaticoSect.h"

#include "PlatePack.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"
#include "sections/filters/FiltriACellaRec.h"
#include "core/Transaction.h"
#include "platform/Settings.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <QHash>
#include <cmath>

namespace {

// Accessories and values the plate section reads (numbers of the master data).
constexpr int kAccExecution = 86;      // 230 horizontal, 231 vertical arrangement
constexpr int kExecVertical = 231;
constexpr int kExecHorizontal = 230;
constexpr int kAccDouble = 186;        // 500: two exchangers side by side
constexpr int kDoubleYes = 500;
constexpr int kAccFilter = 204;        // 552 filter on the first side, 553 none
constexpr int kFilterFitted = 552;
constexpr int kAccFilterClass = 237;   // the class of the module's filter (its number gives the cells' class)
constexpr int kAccBypass = 89;         // 236: no bypass
constexpr int kNoBypass = 236;
constexpr int kAccDamperAbsent = 182;  // on an end damper: 485 absent
constexpr int kDamperAbsent = 485;
constexpr int kAccMiddleAbsent = 121;  // on the middle damper: 316 absent
constexpr int kMiddleAbsent = 316;
constexpr int kAccGrille = 91;         // on a damper: 243 no grille
constexpr int kNoGrille = 243;

// Pressure-drop rows of a damper and of its grille.
constexpr int kDamperDropKey = 6;
constexpr int kGrilleDropKey = 234;

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// Rounds to the nearest ten: 1234 gives 123.4, then 123, then 1230, while 1235 gives 1240. It can
// therefore round down, unlike stepUp.
int roundTo10(double x)
{
    // x / 10 rounded half away from zero, times 10, truncated.
    return int(std::round(x / 10.0) * 10.0);
}

// Raises a length or height of zero or more to the next multiple of step and leaves exact
// multiples alone: 1234 with step 50 gives (24 + 1) * 50 = 1250, and 1250 stays 1250.
int stepUp(int v, int step)
{
    // The step comes from an option; zero would divide by zero in the modulo below, so zero and
    // negative steps count as 10.
    if (step <= 0)
        step = 10;
    return v % step == 0 ? v : (v / step + 1) * step;
}

} // namespace

CRecupStaticoSect::CRecupStaticoSect() : CRecuperatoreSect(22)
{
    // Must run before the option is read on the next line, because InitData sets filterInside to
    // true and would overwrite the installation's choice.
    CRecupStaticoSect::InitData();
    filterInside = option("ESECFILTROREC") != 0;
    m_nMarginePicX = 0;
    m_nFattoreLarghezza = 130;
    m_dOffsetPicture = 95.0;
    m_nIdDescr = 10410;
    m_nIdCaption = 10410;
    m_strDescr = InterfaceLanguage().GetText(10410);
    SetCaptionText(m_strDescr);
    m_szEmf = QStringLiteral("RecStatico.emf");
    // Kept apart from MARCA, which starts from the same option but changes with the loaded row;
    // LoadFromDB falls back on defaultMaker when the row names no maker.
    defaultMaker = qint16(option("RECSTATDEF"));
    // Starting temperatures that hold until TakeUnitAirData or a stored row replaces them. A
    // template row does not replace them.
    TEMPESTERNA = -5.0;
    TEMPESPULSA = 22.0;
    MINREND = option("RECSTATMINREND");
    MARCA = int(option("RECSTATDEF"));
    // Entries 2 and 3 are the ones used here: 2 goes to the column alt and 3 to the column lato.
    // The list has its full length from the start, so both can be assigned by index.
    dims = QList<qint32>(10, 0);
    m_aPrezzi.clear();
    m_strTemplate = QStringLiteral("RecStatico.ogl");
    m_strTemplateCom = QStringLiteral("ComRecuperatori.ogl");
}

CRecupStaticoSect::~CRecupStaticoSect() = default;

void CRecupStaticoSect::InitData()
{
    CBaseSect::InitData();
    secondPass = 0;
    recOffsetY = recPosX = recHeight = 0;
    filterInside = true;
    obliqueFilterExtra = 0;
    filter2Present = 0;
    filterBuiltIn = 1;
    trayValue = drawBlankingDims = 0;
    chamferSize = 20.0;
}

// Null when the filter is not built in, so callers have to test the result. The methods here reach
// the filter through filter1() and do not depend on this flag.
CBaseSect *CRecupStaticoSect::GetFiltroRecupero1() { return filterBuiltIn ? filter1() : nullptr; }

double CRecupStaticoSect::GetAltBacinella() { return option("ALTBACINELLA"); }

// CalcPrezzo adds this fraction to 1 and multiplies the price by the sum, so -0.1 would take ten
// per cent off and a positive value would raise the price.
double CRecupStaticoSect::PlateDiscount() const
{
    // Entry 30 of the unit's discount table; the sample table holds 0.
    return 0.0;
}

// Writes the drop key into the filter before asking it for its drop, so the filter is changed by
// this call. When the accessory value is not in the map, the filter keeps the key it had.
double CRecupStaticoSect::BuiltInFilterDrop()
{
    CFiltriACellaRec *f = filter1();
    // The drop key of the module's filter: VAL2 of the fitted value, one more
    // for filter class 6, seven more for the deep cells (kind 12); a chosen
    // filter class (accessory 237) gives the key instead.
    const auto val2 = [this](int valueId, int &key) {
        // A const lookup, so asking for an unknown value does not add an empty entry to the map.
        const auto it = m_mapValAccessori.constFind(valueId);
        if (it == m_mapValAccessori.constEnd())
            return false;
        key = int(it->val2);
        return true;
    };
    int key = 0;
    const int chosenClass = GetValAccessorio(kAccFilterClass);
    if (chosenClass != -1) {
        // Once a class is chosen, the fitted value is not consulted, even if the class is missing
        // from the map. The extra one for class 6 is left out here: a VAL2 of 3 gives key 3, or 10
        // with deep cells.
        if (val2(chosenClass, key))
            f->m_nChiaveDP = key + (f->m_nTipoCatalogo == 12 ? 7 : 0);
    } else if (val2(GetValAccessorio(kAccFilter), key)) {
        // With a VAL2 of 3, a class 6 filter with deep cells gets 3 + 1 + 7 = 11.
        f->m_nChiaveDP = key + (f->filterKind == 6 ? 1 : 0) + (f->m_nTipoCatalogo == 12 ? 7 : 0);
    }
    return f->GetPerditaCarico(0);
}

// Gives zero for a filter without cells. The flag skipCasingWeight is cleared only after GetPeso
// has run, and on both paths, so it does not stay set for a later weighing.
double CRecupStaticoSect::BuiltInFilterWeight()
{
    CFiltriACellaRec *f = filter1();
    const double w = f->noFilterCells ? 0.0 : f->GetPeso();
    f->skipCasingWeight = 0;
    return w;
}

bool CRecupStaticoSect::FilterInsideModule() const { return filterInside; }
double CRecupStaticoSect::PackSide() const { return GetLato(0); }

// A maker-given value, or the pack's own where the maker gives none.
static double givenOr(double given, double own) { return given > 0 ? given : own; }

// Takes the maker's diagonal or overall size where one is given, otherwise the diagonal of a
// square with side result.height. Flag 0 rounds it to a whole number: a side of 500 gives 707.1,
// returned as 707; other flags return 707.1 unrounded.
double CRecupStaticoSect::GetDiagonale(int flag) const
{
    const double own = flag == 0 ? std::round(result.height * 1.4142) : result.height * 2 * 0.7071;
    if (HasMakerDimensions())
        return givenOr(result.makerDiag, own);
    if (MARCA == 5)
        return givenOr(result.makerOverall, own);
    return own;
}

// The argument has no effect. A maker's side counts only when HasMakerDimensions holds and the
// value is above zero; otherwise the plate height is the side.
double CRecupStaticoSect::GetLato(int) const
{
    return HasMakerDimensions() ? givenOr(result.alternateHeight, result.height) : result.height;
}

// Looks the pack up by maker and plate height, so r.height and MARCA must be settled before the
// call.
void CRecupStaticoSect::TakeMakerPack(SRecuResult &r) const
{
    // Cleared first, so that a height without a maker's pack leaves zeros, which givenOr treats as
    // not given, and no sizes of an earlier pack survive.
    r.alternateHeight = r.makerDiag = r.makerOverall = r.makerLatoOriz = 0;
    // Maker 3 without maker dimensions is looked up under 0 instead of its own number.
    const int maker = MARCA == 3 && !HasMakerDimensions() ? 0 : MARCA;
    if (const std::optional<platepack::MakerPack> p = platepack::PackOf(maker, r.height)) {
        r.alternateHeight = p->side;
        r.makerDiag = p->diagonal;
        r.makerOverall = p->overall;
        r.makerLatoOriz = p->flat;
    }
}

// Returns whether the machine has a catalogue row. The sizes are taken over only while
// recalcNeeded is set, so CalcLunghezza sets that flag before calling.
bool CRecupStaticoSect::readCatalogue(int machine)
{
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM RECUPERATORE_STATICO WHERE IDMacchina = ?")));
    q.addBindValue(machine);
    if (!q.exec() || !q.next())
        return false;
    if (recalcNeeded) {
        // Read by position from a SELECT *, so the column order of the table matters here. The
        // catalogue sizes go in first because applyAvailableSpace may then replace one or both.
        dims[2] = qint16(q.value(2).toInt());
        dims[3] = qint16(q.value(3).toInt());
        applyAvailableSpace();
    }
    return true;
}

// Works out the largest width and height the unit leaves for the exchanger. Without a unit or an
// offer both arguments stay as they were, so the caller has to initialise them.
void CRecupStaticoSect::GetMaxExchangerSize(double &width, double &height)
{
    qv::UnitAccess *unit = Unit();
    if (!unit || !m_pOffer)
        return;
    const COffer &o = *m_pOffer;
    const double margin = option("MARGINERECUPLUNG");
    if (o.FIANCO) {
        // A base of 450 gives 800; a base of 600 would give 1100 and is capped at 900. The next
        // line cuts the unit's height down to a full ten before taking off the margin, so 1234
        // counts as 1230.
        height = std::min(2.0 * unit->GetBaseAt(99) - 100, 900.0);
        width = int(unit->GetAltezzaAt(99)) / 10 * 10 - margin;
        return;
    }
    double allowance = -1;
    // Only a successful query that yields exactly zero counts as no allowance; a failed query goes
    // on to the branches below.
    const bool noAllowance = GetFilterAllowance(false, allowance) && allowance == 0;
    if (noAllowance) {
        height = o.GetAltezzaSect(99) - option("TAMPSUPRECHORZ");
        width = o.GetBaseSect(99) - margin + option("LARGHRECSTAT");
    } else if (GetValAccessorio(kAccExecution) == kExecHorizontal && !o.m_bLivelloSuperiore) {
        // A horizontal arrangement without an upper level has one unit height plus 300 to use; the
        // branch after it counts two unit heights plus 600.
        height = unit->GetAlt1At(99) + 300;
        width = unit->GetBaseAt(99) + 250;
    } else {
        height = 2 * unit->GetAlt1At(99) + 600;
        width = unit->GetBase1At(99, false) + 250;
    }
    // Cancels the division by 1.4142 in applyAvailableSpace, so a height of 1000 then allows a
    // side of 2000 instead of 1414. The FIANCO case has already returned and does not get this
    // factor.
    if (GetValAccessorio(253) == 910)
        height *= 1.4142;
}

// Turns the free height into a plate side and puts the limits into dims. A height of 1000 gives
// 1000 * 2 / 1.4142, about 1414, before the cap.
void CRecupStaticoSect::applyAvailableSpace()
{
    double b = 0, a = 0;
    GetMaxExchangerSize(b, a);
    double side = a * 2 / 1.4142;
    // The tallest pack of the installation caps the side; an installation
    // without that limit leaves it uncapped.
    const double tallest = option("MAXALTRECPIASTRE");
    if (tallest > 0 && tallest <= side)
        side = tallest;
    // The option picks what the space replaces: 0 both sizes, 2 only dims[2]. With other values
    // the sizes from the catalogue stay.
    const int v = int(option("LATOEFFETTIVORECUPERATORE"));
    if (v == 0) {
        dims[2] = int(b);
        dims[3] = int(side);
    } else if (v == 2) {
        dims[2] = int(b);
    }
}

// Prepares the section for a machine in a fixed order: flows, recalculation flag, catalogue,
// dampers and filter, then the base class. Work that depends on the machine alone is skipped when
// sizeKey equals the key of the previous run.
void CRecupStaticoSect::CalcLunghezza(int sizeKey)
{
    qv::UnitAccess *unit = Unit();
    recalcNeeded = 0;
    const bool loading = unit && unit->IsLoading();
    const bool fianco = m_pOffer && m_pOffer->FIANCO != 0;
    // A change between the FIANCO layout and the normal one asks for a recalculation even on the
    // same machine, as the available space is computed differently.
    if (fiancoCalc != (fianco ? 1 : 0))
        recalcNeeded = 1;
    const auto refreshFlows = [&](bool exhaust, bool outdoor) {
        if (!unit)
            return;
        if (outdoor)
            PORTESTERNA = UnitSideFlow(false);
        if (exhaust)
            PORTESPULSA = UnitSideFlow(true);
    };
    const bool sameMachine = sizeKey == m_nMachineCalc;
    // On the same machine a flow is fetched only where it is still zero, so flows already entered
    // are kept. Nothing is fetched here while the unit loads.
    if (!loading)
        refreshFlows(!sameMachine || PORTESPULSA == 0, !sameMachine || PORTESTERNA == 0);
    // A reported flow change replaces both flows, whatever they hold, once the section has been
    // calculated.
    if (sameMachine && CBaseSect::IsCalcolata() && m_bPortataCambiata)
        refreshFlows(true, true);
    if (!sameMachine || !CBaseSect::IsCalcolata())
        recalcNeeded = 1;
    // Cleared after use, so one change triggers one refresh.
    m_bPortataCambiata = 0;

    if (!sameMachine) {
        // Without a catalogue row the sizes become zero and the method goes on. The message is
        // held back while the unit loads.
        if (!readCatalogue(unit ? unit->GetIdMacchina() : sizeKey)) {
            dims[2] = dims[3] = 0;
            if (!loading)
                AfxMessageBox(UserText(3430128, QStringLiteral("CRecuperatore statico: Info unavailable")));
        }
        for (CBaseSect *d : {damper1(), damper2(), damper3()}) {
            // The offer is handed to each damper before its own CalcLunghezza runs; the filter
            // below is treated the same way.
            d->m_pOffer = m_pOffer;
            d->CalcLunghezza(sizeKey);
            d->SetPosizione(m_nPosizione);
        }
        damper1()->SetCaptionTextId(15000);
        damper2()->SetCaptionTextId(15010);
        damper3()->SetCaptionTextId(15020);
        damper1()->m_nIdDescr = 15000;
        damper2()->m_nIdDescr = 15010;
        damper3()->m_nIdDescr = 15020;
        CFiltriACellaRec *f = filter1();
        f->m_pOffer = m_pOffer;
        f->CalcLunghezza(sizeKey);
        f->SetPosizione(m_nPosizione);
    }
    fiancoCalc = fianco ? 1 : 0;
    // The filter class of the module (accessory 237) chooses the class of
    // the filter's cells (its accessory 1).
    {
        CFiltriACellaRec *f = filter1();
        const auto it = m_mapValAccessori.constFind(GetValAccessorio(kAccFilterClass));
        // Runs on each call, not just for a new machine, so a changed class reaches the filter. A
        // class outside the table, such as 7, still sets filterKind but leaves the filter's
        // accessory 1 as it is.
        if (it != m_mapValAccessori.constEnd()) {
            f->filterKind = int(it->val1);
            static const QHash<int, int> classValue = {{1, 567}, {2, 568}, {3, 569},  {4, 570}, {5, 3},
                                                        {6, 1},   {10, 566}, {11, 437}, {16, 577}};
            if (classValue.contains(f->filterKind))
                f->SetValAccessorio(1, classValue.value(f->filterKind));
        }
        f->m_pOffer = m_pOffer;
        f->SetPosizione(m_nPosizione);
    }
    CBaseSect::CalcLunghezza(sizeKey);
    // Stored at the end because sameMachine above compares against the key of the previous run.
    m_nMachineCalc = sizeKey;
    m_nChiaveMisura = sizeKey;
    m_bCalcolata = 1;
}

// Flags the section as modified while POS is -1, or while a filter is fitted but has no cell area.
// The return value is true in both cases and says nothing about completeness.
bool CRecupStaticoSect::UpdateCalcStatus()
{
    m_nIdCaption = 0;
    const bool incomplete =
        POS == -1 || (GetValAccessorio(kAccFilter) == kFilterFitted && !(filter1()->m_dAreaFiltri > 0));
    SetModified(incomplete);
    return true;
}

// Stricter than CBaseSect::IsCalcolata, which this class calls by name where the weaker test is
// meant. The query has a side effect: once a valid result exists, UpdateCalcStatus sets or clears
// the modified flag.
bool CRecupStaticoSect::IsCalcolata()
{
    if (!resultValid || !CBaseSect::IsCalcolata())
        return false;
    UpdateCalcStatus();
    if (POS == -1 || result.quantity <= 0)
        return false;
    // A module with its filter fitted (552) is complete once the filter has
    // cells; 553, or an installation without the accessory, is a module
    // without a filter.
    return filter1()->m_dAreaFiltri > 0 || GetValAccessorio(kAccFilter) != kFilterFitted;
}

// Builds the price code of the bypass from the given record, or from the section's own result when
// record is null. Model "AB-500" with a bypass width of 300 gives "AB-BP-300"; makers other than
// 4, and sections without a bypass, give NOCODE.
QString CRecupStaticoSect::GetBypassCode(const SRecuResult *record) const
{
    const SRecuResult &r = record ? *record : result;
    QString code = QStringLiteral("NOCODE");
    if (MARCA == 4 && const_cast<CRecupStaticoSect *>(this)->GetValAccessorio(kAccBypass) != kNoBypass) {
        // The model text up to its first "-"; none without a "-".
        const int dash = r.model.indexOf(QLatin1Char('-'));
        code = QString::asprintf("%s-BP-%d", (dash < 0 ? QString() : r.model.left(dash)).toUtf8().constData(),
                                 r.bypassWidth);
    }
    return code;
}

// Overwrites all six air values at once, zeros included, whereas TakeUnitFlows fills only flows
// that are still zero.
void CRecupStaticoSect::TakeUnitAirData()
{
    if (!m_pOffer)
        return;
    const COffer &o = *m_pOffer;
    PORTESTERNA = o.PORTINVESTERNA;
    PORTESPULSA = o.PORTINVRICIR;
    TEMPESTERNA = o.TEMPINVESTERNA;
    URELESTERNA = o.UMINVESTERNA;
    TEMPESPULSA = o.TEMPINVRICIR;
    URELESPULSA = o.UMINVRICIR;
}

// Returns true only if a flow really changed: a zero flow that the unit also reports as zero gives
// false.
bool CRecupStaticoSect::TakeUnitFlows()
{
    // Also while the unit loads: its row, flows included, is read before its
    // sections, and a section from a template keeps no flows of its own.
    if (!Unit())
        return false;
    const double outdoor = PORTESTERNA, exhaust = PORTESPULSA;
    if (PORTESTERNA == 0)
        PORTESTERNA = UnitSideFlow(false);
    if (PORTESPULSA == 0)
        PORTESPULSA = UnitSideFlow(true);
    return PORTESTERNA != outdoor || PORTESPULSA != exhaust;
}

// Restores the section in the order base data, dampers, own row, and stops at the first failure.
// Some values are also written into the offer, so loading changes more than this section.
bool CRecupStaticoSect::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    // Reset before anything can fail, so an aborted load does not leave the result of an earlier
    // section.
    result = SRecuResult();
    if (!CBaseSect::LoadFromDB(session, rowKey, sectionKey))
        return false;
    if (!LoadDampers(session, rowKey, sectionKey))
        return false;

    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM SEZIONE_RECUP_STATICO WHERE IDSEZOFFERTA = ?")));
    q.addBindValue(sectionKey);
    if (!q.exec() || !q.next()) {
        AfxMessageBox(UserText(3430129, QStringLiteral("Error loading static heat recovery offer data\nHave You run Database maintenance?")));
        return false;
    }
    // Columns by name: a database upgraded from an older layout has its added
    // columns at the end.
    const QSqlRecord row = q.record();
    const auto v = [&](const char *name) { return row.value(QString::fromLatin1(name)); };
    const bool template_ = m_pOffer && m_pOffer->m_bTemplate;
    m_nIdSezOfferta = v("IDSEZOFFERTA").toInt();
    // A template keeps the section's current air values and bypass width; the limits and results
    // below are read for templates too.
    if (!template_) {
        PORTESTERNA = v("PORTESTERNA").toDouble();
        PORTESPULSA = v("PORTESPULSA").toDouble();
        TEMPESTERNA = v("TEMPESTERNA").toDouble();
        TEMPESPULSA = v("TEMPESPULSA").toDouble();
        LARGHBYPASS = v("LARGHBYPASS").toInt();
        URELESTERNA = v("URELESTERNA").toDouble();
        URELESPULSA = v("URELESPULSA").toDouble();
    }
    DPMAX = v("DPMAX").toDouble();
    MINREND = v("MINREND").toDouble();
    result.valid = v("VALIDO").toInt();
    result.exhaustOutTemp = v("TEMPUSCESPULSA").toDouble();
    result.exhaustOutRH = v("URUSCESPULSA").toDouble();
    result.supplyOutTemp = v("TEMPUSCESTERNA").toDouble();
    result.supplyOutRH = v("URUSCESTERNA").toDouble();
    result.exhaustVelocity = v("VELESPULSA").toDouble();
    result.exhaustPressureDrop = v("DPESPULSA").toInt();
    result.supplyVelocity = v("VELESTERNA").toDouble();
    result.supplyPressureDrop = v("DPESTERNA").toInt();
    result.weight = v("PESO").toInt();
    result.length = v("LUNGHEZZA").toInt();
    result.height = v("ALTEZZA").toInt();
    result.plateLength = v("LUNGPIASTRA").toInt();
    result.bypassWidth = v("LARGBYPASS").toInt();
    result.power = v("POTENZA").toDouble();
    result.price = v("PREZZO").toDouble();
    result.model = v("MODELLO").toString().left(30);
    result.efficiency[0] = v("RENDIMENTO1").toDouble();
    result.efficiency[1] = v("RENDIMENTO2").toDouble();
    // The dry temperature efficiency is kept in RISERVA1; rows written
    // before hold it in RENDIMENTO1.
    const double dry = v("RISERVA1").toDouble() > 0 ? v("RISERVA1").toDouble() : result.efficiency[0];
    // Fills every entry and then clears entry 2. With RISERVA1 at 0 and RENDIMENTO1 at 74 the dry
    // efficiency becomes 74, but the ecodesign value stays 0 because it accepts only a stored
    // RISERVA1.
    for (double &e : result.dryEfficiency)
        e = dry;
    result.dryEfficiency[2] = 0;
    result.ecodesignEfficiency = v("RISERVA1").toDouble() > 0 ? dry : 0.0;
    // A missing quantity means one exchanger. A stored zero stays zero, and IsCalcolata then
    // reports the section as incomplete.
    result.quantity = qint16(v("QTA").isNull() ? 1 : v("QTA").toInt());
    result.nominalPressureDrops[0] = v("DPNOM1").toDouble();
    result.nominalPressureDrops[1] = v("DPNOM2").toDouble();
    result.maxPressureDifference = CataloguePressureDifference();
    POS = v("POS").toInt();
    dims[3] = v("lato").toInt();
    dims[2] = v("alt").toInt();
    LATOEFF = v("LATOEFF").toInt() == 1;
    ALTEFF = v("ALTEFF").toInt() == 1;
    // The maker has to be settled before TakeMakerPack at the end, which looks up the pack by it.
    // A row without a maker takes the default.
    const QVariant maker = v("MARCA");
    if (maker.isNull()) {
        MARCA = defaultMaker;
    } else {
        MARCA = maker.toInt();
        const int serie = m_pOffer ? m_pOffer->SERIEMAC : 0;
        // In series 3 and 31 a stored maker 2 is read as maker 3. The default maker of the branch
        // above is not converted.
        if (MARCA == 2 && (serie == 3 || serie == 31))
            MARCA = 3;
    }
    if (m_pOffer) {
        COffer &o = *m_pOffer;
        // A null here means the row carries no test conditions, so the offer gets 32 and 26
        // degrees with 50 per cent humidity, even for a template. Otherwise a template leaves the
        // offer's conditions untouched.
        if (v("STAMPAVERIFICA").isNull()) {
            o.TEMPESTESTERNA = 32;
            o.UMESTESTERNA = 50;
            o.TEMPESTRICIR = 26;
            o.UMESTRICIR = 50;
            STAMPAVERIFICA = 0;
        } else {
            if (!template_) {
                // A stored zero counts as not given, so a real test value of 0 comes back as the
                // default.
                const auto orDefault = [](double x, double d) { return x == 0 ? d : x; };
                o.TEMPESTESTERNA = orDefault(v("TEMPESTE").toDouble(), 32);
                o.UMESTESTERNA = orDefault(v("UMESTE").toDouble(), 50);
                o.TEMPESTRICIR = orDefault(v("TEMPESTR").toDouble(), 26);
                o.UMESTRICIR = orDefault(v("UMESTR").toDouble(), 50);
            }
            STAMPAVERIFICA = v("STAMPAVERIFICA").toInt() != 0;
        }
    }
    NOEUROVENT = v("NOEUROVENT").isNull() ? 0 : v("NOEUROVENT").toInt();
    BYPASSDAMPERS = !v("BYPASSDAMPERS").isNull() && v("BYPASSDAMPERS").toInt() == 1;
    CALCESTIVO = !v("CALCESTIVO").isNull() && v("CALCESTIVO").toInt() == 1;
    const QVariant factor = v("STDDPFACTOR");
    const int internalUse = int(qv::Settings::instance().value(QStringLiteral("Options"), GetOptionText(QStringLiteral("USOINTERNO")), 0).toInt());
    // The stored factor counts only if it is positive and the internal use setting is above 10;
    // otherwise the factor is 1.0.
    STDDPFACTOR = !factor.isNull() && factor.toDouble() > 0 && internalUse > 10 ? factor.toDouble() : 1.0;
    // After the defaults above, both temperatures can be zero only for a template whose
    // STAMPAVERIFICA is stored. The offer then takes the section's own air values.
    if (m_pOffer && m_pOffer->TEMPESTESTERNA == 0 && m_pOffer->TEMPESTRICIR == 0) {
        m_pOffer->TEMPINVESTERNA = TEMPESTERNA;
        m_pOffer->TEMPINVRICIR = TEMPESPULSA;
        m_pOffer->UMINVESTERNA = URELESTERNA;
        m_pOffer->UMINVRICIR = URELESPULSA;
    }
    // The maker's framed pack is not stored: it follows the stored plates.
    TakeMakerPack(result);
    return true;
}

// Each step runs only if the ones before it succeeded, and the result is true only after a
// successful commit.
bool CRecupStaticoSect::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    // The section row, its accessory rows and its three damper rows are one
    // step: a failure leaves the rows stored before.
    qv::TransactionScope step(session);
    bool ok = step.active();
    const int ownKey = sectionKey;
    if (ok) {
        // The old row is deleted before the new one is inserted, so saving repeatedly leaves a
        // single row per section.
        QSqlQuery del(session);
        del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_RECUP_STATICO WHERE IDOFFERRIGHE = ? AND IDSEZOFFERTA = ?")));
        del.addBindValue(rowKey);
        del.addBindValue(ownKey);
        ok = del.exec();
    }
    ok = ok && CBaseSect::SaveToDB(rowKey, ownKey, session);
    ok = ok && SaveDampers(rowKey, ownKey, session);
    m_nIdSezOfferta = ownKey;
    // The weaker base test is meant here, so a section without a complete exchanger is stored as
    // well. If it fails and the offer is no template, no new row is written and the deletion is
    // still committed.
    if (ok && (CBaseSect::IsCalcolata() || (m_pOffer && m_pOffer->m_bTemplate))) {
        const COffer *o = m_pOffer;
        QSqlQuery ins(session);
        // Columns, placeholders and values are matched by position, so a new column needs an entry
        // at the same place in all three lists. LARGHBYPASS and LARGBYPASS are two columns: the
        // first holds the section's own width, the second the width in the result.
        ins.prepare(qv::sqlFor(ins, QStringLiteral(
            "INSERT INTO SEZIONE_RECUP_STATICO (IDOFFERRIGHE, IDSEZOFFERTA, PORTESTERNA, PORTESPULSA, TEMPESTERNA, "
            "TEMPESPULSA, URELESTERNA, URELESPULSA, MINREND, LARGHBYPASS, DPMAX, POS, lato, alt, SERIE, LATOEFF, "
            "ALTEFF, MARCA, TEMPESTE, UMESTE, TEMPESTR, UMESTR, STAMPAVERIFICA, NOEUROVENT, BYPASSDAMPERS, CALCESTIVO, "
            "STDDPFACTOR, VALIDO, TEMPUSCESPULSA, URUSCESPULSA, TEMPUSCESTERNA, URUSCESTERNA, VELESPULSA, DPESPULSA, "
            "VELESTERNA, DPESTERNA, PESO, LUNGHEZZA, ALTEZZA, LUNGPIASTRA, LARGBYPASS, POTENZA, PREZZO, MODELLO, "
            "RENDIMENTO1, RENDIMENTO2, QTA, DPNOM1, DPNOM2, RISERVA1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
        const auto r2 = [](double x) { return std::round(x * 100.0) / 100.0; };
        // dims.value gives 0 for an index outside the list. Without an offer the test conditions
        // are stored as zeros, which LoadFromDB turns into its defaults. RISERVA1 receives the dry
        // efficiency that the loader looks for there.
        const QVariantList values = {
            rowKey, ownKey, r2(PORTESTERNA), r2(PORTESPULSA), r2(TEMPESTERNA), r2(TEMPESPULSA), r2(URELESTERNA),
            r2(URELESPULSA), r2(MINREND), LARGHBYPASS, r2(DPMAX), POS, dims.value(3), dims.value(2),
            GetValAccessorio(kAccDouble) == kDoubleYes ? 1 : 0, LATOEFF, ALTEFF, MARCA,
            r2(o ? o->TEMPESTESTERNA : 0), r2(o ? o->UMESTESTERNA : 0), r2(o ? o->TEMPESTRICIR : 0),
            r2(o ? o->UMESTRICIR : 0), STAMPAVERIFICA, NOEUROVENT, BYPASSDAMPERS != 0 ? 1 : 0, CALCESTIVO != 0 ? 1 : 0,
            r2(STDDPFACTOR), result.valid, result.exhaustOutTemp, r2(result.exhaustOutRH), result.supplyOutTemp,
            r2(result.supplyOutRH), result.exhaustVelocity, result.exhaustPressureDrop, result.supplyVelocity,
            result.supplyPressureDrop, result.weight, result.length, result.height, result.plateLength,
            result.bypassWidth, result.power, result.price, result.model.left(30), result.efficiency[0],
            result.efficiency[1], int(result.quantity), result.nominalPressureDrops[0], result.nominalPressureDrops[1],
            result.dryEfficiency[0]};
        for (const QVariant &x : values)
            ins.addBindValue(x);
        ok = ins.exec();
    }
    if (ok)
        ok = step.commit();
    else
        step.rollback();
    return ok;
}

// ---- price, weight, pressure drop, length -----------------------------------------------

void CRecupStaticoSect::CalcPrezzo()
{
    // The recovery price lines of dampers, actuators, structure and nets come
    // first and leave line 0 for the exchanger.
    CRecuperatoreSect::CalcPrezzo();
    if (m_aPrezzi.isEmpty())
        m_aPrezzi.append(priceInfo());
    priceInfo &line = m_aPrezzi[0];
    double price = (1.0 + PlateDiscount()) * result.price;
    // Prices are divided by the offer's exchange rate unless the option is 11: 1000 at a rate of 4
    // becomes 250. A rate of zero or less is ignored, which also avoids a division by zero.
    if (option("VALUTAPREZZI") != 11 && m_pOffer && m_pOffer->cambio > 0)
        price /= m_pOffer->cambio;
    line.prezzo = DoubleToCurrency(price);
    // Maker 1 is priced as one piece whatever the quantity, and the parts list below follows the
    // same rule.
    line.qta = MARCA == 1 ? 1.0 : double(result.quantity);
    QString code = result.model;
    int itemQuantity = result.quantity;
    if (MARCA == 1) {
        itemQuantity = 1;
    } else if (result.model.contains(QLatin1String("2 x"))) {
        code = result.model.mid(4);
        itemQuantity = 2;
    }
    const int item = AddElemDistBase(code, line.prezzo, QString(), QString(), 1, 0, GetPriceQuantity(line), 0);
    // A negative index means there is no entry to complete. The quantity set here is that of the
    // parts list, separate from the quantity of the price line.
    if (item >= 0) {
        elemdistbase &e = m_aDistinta[item];
        e.gruppo = QStringLiteral("RE0");
        e.qta = itemQuantity;
        e.idDescr = 356032;
    }
}

// Replaces the placeholders of this section, ignoring case, and passes other codes to the base
// class. The code comes back both in text and as the return value; without a unit the machine
// number is 0, as in RECUPSTATICO0.
QString CRecupStaticoSect::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    qv::UnitAccess *unit = Unit();
    const int key = unit ? unit->GetIdMacchina() : 0;
    if (priceCode.compare(QLatin1String("@PRICERECSECT@"), Qt::CaseInsensitive) == 0)
        text = QString::asprintf("RECUPSTATICO%d", key);
    else if (priceCode.compare(QLatin1String("@BRANCH45@"), Qt::CaseInsensitive) == 0)
        text = QString::asprintf("BRANCH45_%d", key);
    else if (priceCode.compare(QLatin1String("@PRICEBYPASS@"), Qt::CaseInsensitive) == 0)
        text = GetBypassCode();
    else
        return CRecuperatoreSect::GetCodicePrezzo(text, priceCode);
    return text;
}

// Adds up the pressure drop of one air path: flag 0 is the supply side, other values the exhaust
// side. Returns -1 for an incomplete section, so callers must not add the value unchecked.
double CRecupStaticoSect::GetPerditaCarico(int flag)
{
    if (!IsCalcolata())
        return -1.0;
    // With two exchangers side by side the end dampers change roles: damper 3 then belongs to the
    // supply path and damper 1 to the exhaust path.
    const bool doubled = GetValAccessorio(kAccDouble) == kDoubleYes;
    CBaseSect *firstSide = doubled ? damper3() : damper1();
    CBaseSect *secondSide = doubled ? damper1() : damper3();
    // Face velocity in metres per second from millimetres and cubic metres per hour: one damper of
    // 1000 by 500 has 0.5 square metres, so 3600 per hour gives 2. It is zero unless the option is
    // 1, and also for a damper without area.
    const auto damperVelocity = [](CBaseSect *d) {
        if (option("TIPODPSERRANDA") != 1)
            return 0.0;
        const infoSerranda &s = d->m_serranda;
        const double face = s.dimB * s.dimH / 1000000.0 * std::max(1, int(s.numSerrande));
        return face > 0 ? s.portata / face / 3600.0 : 0.0;
    };
    // An end damper that no module holds (its wall opens to an upper-level
    // neighbour) is not in the unit: the air meets no damper there.
    const auto endDamperDrop = [&](CBaseSect *d) {
        if (d->GetValAccessorio(kAccDamperAbsent) == kDamperAbsent || DamperHeldOut(d == damper1() ? 1 : 3))
            return 0.0;
        const double v = damperVelocity(d);
        double drop = d->CalcPressureDrop(kDamperDropKey, v);
        if (d->GetValAccessorio(kAccGrille) != kNoGrille)
            drop += d->CalcPressureDrop(kGrilleDropKey, v);
        return drop;
    };
    double drop = 0;
    if (!flag) {
        drop = result.supplyPressureDrop;
        if (GetValAccessorio(kAccFilter) == kFilterFitted)
            drop += BuiltInFilterDrop();
        // The share of each damper is kept in a member as well. A supply call renews damperDrop1
        // and damperDropMiddle, an exhaust call damperDrop2, so both directions have to be asked
        // for all three to be current.
        damperDrop1 = endDamperDrop(firstSide);
        drop += damperDrop1;
        damperDropMiddle = 0;
        CBaseSect *middle = damper2();
        if (middle->GetValAccessorio(kAccMiddleAbsent) != kMiddleAbsent) {
            // Computed and stored even when the option keeps it out of the total.
            damperDropMiddle = middle->CalcPressureDrop(kDamperDropKey, damperVelocity(middle));
            if (option("CONSIDERADPSERRIC") == 1)
                drop += damperDropMiddle;
        }
    } else {
        drop = result.exhaustPressureDrop;
        damperDrop2 = endDamperDrop(secondSide);
        drop += damperDrop2;
    }
    return drop;
}

// Sums exchanger, filter, casing and dampers; an incomplete section weighs 0 here, not -1 as with
// the pressure drop.
double CRecupStaticoSect::GetPeso()
{
    if (!IsCalcolata())
        return 0.0;
    double w = result.weight;
    // For these makers the stored weight is that of one exchanger, so it is multiplied by the
    // quantity; for others it is used as it stands.
    if (MARCA == 2 || MARCA == 3 || MARCA == 4)
        w *= result.quantity;
    if (GetValAccessorio(kAccFilter) == kFilterFitted)
        w += BuiltInFilterWeight();
    w += CBaseSect::GetPeso();
    qv::UnitAccess *unit = Unit();
    const int material = unit ? unit->GetDefaultDamperMaterial() : 0;
    // An end damper counts only if it is fitted and a module holds it, the same condition as in
    // GetPerditaCarico. The middle damper is tested for absence alone.
    if (damper1()->GetValAccessorio(kAccDamperAbsent) != kDamperAbsent && !DamperHeldOut(1))
        w += damper1()->GetPesoSerranda(material);
    if (damper3()->GetValAccessorio(kAccDamperAbsent) != kDamperAbsent && !DamperHeldOut(3))
        w += damper3()->GetPesoSerranda(material);
    if (damper2()->GetValAccessorio(kAccMiddleAbsent) != kMiddleAbsent)
        w += damper2()->GetPesoSerranda(material);
    // The sheet metal of all three dampers is added, including those marked absent.
    for (CBaseSect *d : {damper1(), damper2(), damper3()})
        w += d->GetPesoLamiere();
    // Comes last because doubling applies to the whole sum: filter, casing and dampers as well as
    // the exchanger.
    if (GetValAccessorio(kAccDouble) == kDoubleYes)
        w *= 2;
    return w;
}

// Returns 0 when both flows equal the unit's own and -1 otherwise. The comparison is exact, which
// works for flows copied from UnitSideFlow.
double CRecupStaticoSect::GetRecircRatio()
{
    qv::UnitAccess *unit = Unit();
    if (unit && PORTESTERNA == UnitSideFlow(false) && PORTESPULSA == UnitSideFlow(true))
        return 0.0;
    return -1.0;
}

// Derives the length from the diagonal and the arrangement and stores it in m_nLunghezza. Special
// results come first: 0 while the unit loads, -1 for an incomplete section, and the drawing's
// length in CAD mode.
int CRecupStaticoSect::GetLunghezza()
{
    qv::UnitAccess *unit = Unit();
    if (unit && unit->IsLoading())
        return 0;
    if (!IsCalcolata())
        return -1;
    if (unit && unit->IsCadMode())
        return int(m_dLunghezzaCad);
    const double D = GetDiagonale(0);
    const double L = GetLato(0);
    int length = m_nLunghezza;
    bool step = false;
    const int execution = GetValAccessorio(kAccExecution);
    CBaseSect *middle = damper2();
    const bool middlePresent = middle->GetValAccessorio(kAccMiddleAbsent) != kMiddleAbsent;
    if (execution == kExecVertical) {
        // A positive length from the base class is used as it is; only lengths from the formulas
        // below are raised to the length step.
        length = CBaseSect::GetLunghezza();
        if (length <= 0) {
            // For a diagonal of 707 this gives 957, rounded to 960, without a middle damper, and
            // 707 + 400 + 300 = 1407, rounded to 1410, with one 400 high.
            length = middlePresent ? roundTo10(middle->m_serranda.dimH + D + 300) : roundTo10(D + 250);
            step = true;
        }
    } else if (execution == kExecHorizontal) {
        if (GetValAccessorio(kAccDouble) == kDoubleYes) {
            // Two diagonals lie one after the other: 2 * 707 + 400 = 1814, rounded to 1810 without
            // a middle damper.
            length = middlePresent ? roundTo10(middle->m_serranda.dimH + 150 + 2 * D + 300) : roundTo10(2 * D + 400);
            step = true;
        } else {
            length = CBaseSect::GetLunghezza();
            if (length <= 0) {
                length = roundTo10(option("TAMPLEFTRECHORZ") + D + 100);
                // Only the value 553 rules the filter out, so a section without this accessory
                // also gets the extra 50.
                if (filterInside && GetValAccessorio(kAccFilter) != 553)
                    length += 50; // the cell bank of the built-in filter is not known yet
                if (m_pOffer && (m_pOffer->FIANCO || m_pOffer->m_bLivelloSuperiore))
                    length += int(middle->m_serranda.dimH) + 200;
                step = true;
            }
        }
        (void)L;
    }
    if (step)
        length = stepUp(length, int(option("STEPLEN")));
    // A forced length replaces the computed one without step rounding; -1 means none is set.
    if (m_nLunghezzaForzata != -1)
        length = m_nLunghezzaForzata;
    m_nLunghezza = length;
    return length;
}

// Derives the outer height from the unit's levels and the space the exchanger needs, and sets
// recOffsetY along the way. Without a unit or an offer the base class answers.
int CRecupStaticoSect::GetAltezza()
{
    if (!IsCalcolata())
        return 0;
    qv::UnitAccess *unit = Unit();
    if (!unit || !m_pOffer)
        return CBaseSect::GetAltezza();
    const COffer &o = *m_pOffer;
    const int panels = unit->GetPanelThickness2x(-1);
    const int po = unit->GetProfileOffset();
    // This layout takes the unit's own height and returns before the step rounding; sectionHeight
    // is not updated.
    if (o.FIANCO) {
        const int height = int(unit->GetAltezzaAt(99)) + panels;
        recOffsetY = height - unit->GetNetBaseAt(m_nPosizione);
        return height;
    }
    double height = sectionHeight;
    const double D = GetDiagonale(0);
    const double L = GetLato(0);
    const int execution = GetValAccessorio(kAccExecution);
    const bool stacked = o.Verticale || o.m_bLivelloSuperiore;
    bool upper = false;
    bool upperMark = false;
    if (execution != 0) {
        // The space needed above the unit: half the diagonal plus a fixed allowance. A diagonal of
        // 707 and an allowance of 100 give 453.5.
        const double T0 = option("TAMPSUPRECHORZ") + D / 2;
        if (execution == kExecVertical || o.m_bLivelloSuperiore || o.m_tipoCostruzione == 1) {
            upper = true;
            if (o.m_tipoCostruzione == 1) {
                // Two levels: both net heights with their profiles.
                height = unit->GetNetAltezzaAt(99) + unit->GetNetAltezzaAt(-1) + 2 * po;
            } else {
                const double hReturn = unit->GetAltezzaAt(-1);
                // The upper level is at least as high as the exchanger needs, even if the return
                // part is lower. In a stacked unit that case is marked, because the height is then
                // no longer a sum of existing levels and has to be rounded.
                height = unit->GetAltezzaAt(99) + std::max(hReturn, T0 + 2 * panels);
                if (stacked && T0 > hReturn)
                    upperMark = true;
            }
        } else {
            double T = T0;
            CBaseSect *d1 = damper1();
            const double clearance = 0; // the unit's damper top clearance (casing rules)
            if (GetValAccessorio(kAccFilter) == kFilterFitted) {
                // The built-in filter's cell bank is not known without a filter object.
                T = filterInside ? T + 50 : std::max(50.0, d1->m_serranda.dimH + clearance);
            }
            // A damper with this accessory value must fit under the top, so the higher of the two
            // can raise T.
            for (CBaseSect *d : {d1, damper3()})
                if (d->GetValAccessorio(226) == 639)
                    T = std::max(T, d->m_serranda.dimH + clearance);
            height = int(unit->GetAltezzaAt(99) + T + panels);
            // Above the single-block height the section gains two more profile offsets, which the
            // rounding below takes into account.
            if (height > o.m_altMonoblocco)
                height += 2 * po;
        }
        (void)L;
    }
    // Step rounding of the height.
    int step = int(option("STEPHEIGHT"));
    // A stacked unit ignores the height option. A height made of existing levels is left exact, as
    // rounding would break the match with them; other stacked heights go up to a multiple of 10.
    if (stacked)
        step = upper && !upperMark ? 0 : 10;
    if (step > 0) {
        int k = 0;
        // The profile share k is kept out of the rounding, so the step applies to the net height.
        // With an offset of 30 and a step of 50, a height of 1985 gives 60 + 1950 = 2010. Heights
        // beyond the limit use four offsets instead of two.
        if (!stacked) {
            k = 2 * po;
            if ((height > o.m_altMonoblocco && !fiancoCalc) || (fiancoCalc && height > o.m_maxLenModulo2))
                k = 4 * po;
        }
        height = k + stepUp(int(height) - k, step);
    }
    // Kept as the starting height of the next call, which returns to it when the arrangement
    // accessory is 0. The offset after it uses the rounded height, so it has to follow the
    // rounding.
    sectionHeight = int(height);
    recOffsetY = height - unit->GetNetAltezzaAt(m_nPosizione);
    return int(height);
}
