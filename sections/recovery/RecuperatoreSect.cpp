/*
 * Gives the plate section (type 22) and the wheel section (type 23) their common behaviour: three
 * dampers and two filter objects made on first use, exchanger models read from the catalogue,
 * pressure drops, and the storing of the dampers. Sizing runs through CheckDimensioni, which sizes
 * the dampers in two passes, then the built-in filter, then lets the outdoor-air damper follow the
 * filter's height. That order matters, because each step reads dimensions left by the one before
 * it. damperSizingDone freezes the dampers, and the steps that would resize them test it.
 * Accessory values decide which parts count as fitted, so an object may exist without being
 * present in the unit.
 */
#include "sections/recovery/RecuperatoreSect.h"

#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"
#include "sections/framework/SectDampersUnit.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/recovery/SerrandeSect.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <QVariant>

CRecuperatoreSect::CRecuperatoreSect(int type) : CBaseSectGrid(type)
{
    STAMPAVERIFICA = int(GetOptionValue(QStringLiteral("ABILITASTAMPAVERIFICA")));
    distMinFiltroObliquo = GetOptionValue(QStringLiteral("DISTMINFILTROOBLIQUO"));
}

CRecuperatoreSect::~CRecuperatoreSect() = default;

// Prefers the Ecodesign efficiency; 0 or less counts as not calculated and gives way to the first
// dry efficiency.
double CRecuperatoreSect::GetEfficienzaTermica()
{
    return result.ecodesignEfficiency > 0 ? result.ecodesignEfficiency : result.dryEfficiency[0];
}

double CRecuperatoreSect::GetMaxProfMacchina() { return GetOptionValue(QStringLiteral("MAXPROFMACCHINA")); }

double CRecuperatoreSect::GetDiamScarico()
{
    const double v = GetOptionValue(QStringLiteral("DIAMETROSCARICO"));
    // An option value of -1 means no setting here, and 33 is used instead.
    return v == -1 ? 33.0 : v;
}

// Clears only what the built-in filters hold; the exchanger's own result stays as it is. Either
// filter may be null.
void CRecuperatoreSect::ResetResult()
{
    if (CBaseSect *f = GetFiltroRecupero1())
        f->ResetResult();
    if (CBaseSect *f = GetFiltroRecupero2())
        f->ResetResult();
}

void CRecuperatoreSect::AddElemDistBaseToOffer()
{
    CBaseSect::AddElemDistBaseToOffer();
    // The built-in filter adds its own items once it exists (filter sections).
    if (CBaseSect *f = GetFiltroRecupero1())
        f->AddElemDistBaseToOffer();
    // The accessors create missing dampers, so asking for the item list also brings all three into
    // being.
    for (CBaseSect *d : {damper1(), damper2(), damper3()}) {
        if (!d)
            continue;
        // The section type has to reach the damper before its items are added, since it travels
        // through these members and not as an argument.
        d->m_nAccType = qint16(m_nTipo);
        if (auto *damper = dynamic_cast<CSerrandeSect *>(d))
            damper->m_tipoRecuperatore = m_nTipo;
        d->AddElemDistBaseToOffer();
    }
}

// Refills the model list for the unit's machine id; the argument is ignored. The list is emptied
// first, so a closed database or a failed query leaves it empty rather than holding another
// machine's models.
void CRecuperatoreSect::LoadStandardRecuperators(int)
{
    models.clear();
    qv::UnitAccess *unit = Unit();
    QSqlDatabase db = qv::sectMachinesDb();
    bool any = false;
    if (unit && db.isOpen()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT Descrizione, tiporec, passoaletta, altezza, lunghezza, codice, Ricircolo, "
                                               "BYPASS, OPZIONE1, OPZIONE2, OPZIONE3, QTA FROM [RECUPERATORI STD] "
                                               "WHERE IDMAcchina = ? and tipo = ?")));
        q.addBindValue(unit->GetIdMacchina());
        // The table keeps its own type numbers: 1 for the plate, 2 for every other section type.
        q.addBindValue(m_nTipo == 22 ? 1 : 2);
        if (q.exec()) {
            while (q.next()) {
                RecupModelInfo m;
                m.Descrizione = q.value(0).toString();
                m.tiporec = q.value(1).toInt();
                m.passoaletta = q.value(2).toInt();
                m.altezza = q.value(3).toInt();
                m.lunghezza = q.value(4).toInt();
                m.codice = q.value(5).toString();
                m.Ricircolo = q.value(6).toInt();
                m.BYPASS = q.value(7).toInt();
                m.OPZIONE1 = q.value(8).toInt();
                m.OPZIONE2 = q.value(9).toInt();
                m.OPZIONE3 = q.value(10).toInt();
                m.QTA = q.value(11).toInt();
                models.append(m);
                any = true;
            }
        }
    }
    // Without a model the section loses its calculated state; finding one does not set that state.
    if (!any)
        m_bCalcolata = 0;
}

// Kinds 0 and 1 are the supply and exhaust drops, 2 and 3 their SFP variants. A nominal drop above
// 0 is scaled by STDDPFACTOR: 120 with a factor of 1.1 gives 132. Without a nominal drop the
// calculated one is returned unscaled. A missing SFP value falls back to the plain drop of the
// same stream.
double CRecuperatoreSect::GetPressureDrop(int kind) const
{
    switch (qint16(kind)) {
    case 0:
        return result.nominalPressureDrops[0] > 0 ? result.nominalPressureDrops[0] * STDDPFACTOR
                                                  : double(result.supplyPressureDrop);
    case 1:
        return result.nominalPressureDrops[1] > 0 ? result.nominalPressureDrops[1] * STDDPFACTOR
                                                  : double(result.exhaustPressureDrop);
    case 2:
        return result.supplyPressureDropSfp > 0 ? result.supplyPressureDropSfp : GetPressureDrop(0);
    case 3:
        return result.exhaustPressureDropSfp > 0 ? result.exhaustPressureDropSfp : GetPressureDrop(1);
    default:
        // An unknown kind gives a deliberately huge drop instead of 0, which could pass for a real
        // result.
        return 100000.0;
    }
}

// Returns a bare pointer that the calling accessor puts into its owning member at once. Offer,
// unit and position are taken as they stand at this moment, which is why SizeDampers sets the
// position again.
CBaseSect *CRecuperatoreSect::makeDamper(int type)
{
    auto *d = new CSerrandeSect(type);
    d->m_pOffer = m_pOffer;
    d->m_pUnitAccess = m_pUnitAccess;
    d->SetPosizione(m_nPosizione);
    return d;
}

// Accessory 182 at 485 (end dampers) or 121 at 316 (middle damper) means no damper. Asking creates
// the damper object if it is not there yet.
bool CRecuperatoreSect::DamperPresent(int which)
{
    switch (which) {
    case 1: return damper1()->GetValAccessorio(182) != 485;
    case 2: return damper2()->GetValAccessorio(121) != 316;
    case 3: return damper3()->GetValAccessorio(182) != 485;
    default: return false;
    }
}

CBaseSect *CRecuperatoreSect::damper1()
{
    if (!m_damper1) {
        m_damper1.reset(makeDamper(kDamperType));
        // The wall side is what tells the two end dampers apart: damper1 gets 1, damper3 gets 4.
        // The middle damper gets none.
        static_cast<CSerrandeSect *>(m_damper1.get())->m_latoParete = 1;
    }
    return m_damper1.get();
}

CBaseSect *CRecuperatoreSect::damper2()
{
    if (!m_damper2)
        m_damper2.reset(makeDamper(kMiddleDamperType));
    return m_damper2.get();
}

CBaseSect *CRecuperatoreSect::damper3()
{
    if (!m_damper3) {
        m_damper3.reset(makeDamper(kDamperType));
        static_cast<CSerrandeSect *>(m_damper3.get())->m_latoParete = 4;
    }
    return m_damper3.get();
}

// The insertion order is part of the stored format: LoadDampers sorts by key and hands the rows
// out by place. Nothing is rolled back here, so after a false the rows already inserted remain in
// the caller's session.
bool CRecuperatoreSect::SaveDampers(int rowKey, int ownerKey, QSqlDatabase &session)
{
    // Member rows of type 27 at the section's position, each holding the key of
    // the section's own row, in the order damper1, damper2, damper3.
    for (CBaseSect *d : {damper1(), damper2(), damper3()}) {
        QSqlQuery ins(session);
        ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO offerta_sezioni (IDOfferRighe,IDSezione,Posizione,Crea,IDSEZPADRE) "
                                                   "VALUES (?, ?, ?, ?, ?)")));
        ins.addBindValue(rowKey);
        ins.addBindValue(kDamperType);
        ins.addBindValue(m_nPosizione);
        ins.addBindValue(1);
        ins.addBindValue(ownerKey);
        if (!ins.exec())
            return false;
        // The damper's data are stored under the key of the row just inserted, so a driver that
        // reports no usable key counts as a failure.
        const QVariant id = ins.lastInsertId();
        if (!id.isValid() || id.toInt() <= 0)
            return false;
        if (!d->SaveToDB(rowKey, id.toInt(), session))
            return false;
    }
    return true;
}

// Finds the three member rows through their link to the owner, or by neighbouring keys when no
// link is stored, and loads them in key order.
bool CRecuperatoreSect::LoadDampers(QSqlDatabase &session, int rowKey, int ownerKey)
{
    QList<int> keys;
    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = ? AND IDSEZPADRE = ? "
                                           "ORDER BY IDSezOfferta")));
    q.addBindValue(rowKey);
    q.addBindValue(ownerKey);
    if (!q.exec())
        return false;
    while (q.next())
        keys.append(q.value(0).toInt());
    if (keys.isEmpty()) {
        // Rows written before the link was stored: the three member rows of
        // type 27 written right after the section's own row, when they are
        // there and belong to no other section.
        QSqlQuery old(session);
        old.setForwardOnly(true);
        old.prepare(qv::sqlFor(old, QStringLiteral("SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe = ? AND IDSezione = ? "
                                                   "AND COALESCE(Crea, 0) <> 0 AND IDSEZPADRE IS NULL AND IDSezOfferta IN (?, ?, ?) "
                                                   "ORDER BY IDSezOfferta")));
        old.addBindValue(rowKey);
        old.addBindValue(kDamperType);
        // For an owner row with key 40 the candidates are 41, 42 and 43.
        for (int i = 1; i <= 3; ++i)
            old.addBindValue(ownerKey + i);
        if (!old.exec())
            return false;
        while (old.next())
            keys.append(old.value(0).toInt());
    }
    // Rows are matched to dampers by place alone, so with any other count it would be unclear
    // which damper a row belongs to.
    if (keys.size() != 3)
        return false;
    CBaseSect *ds[3] = {damper1(), damper2(), damper3()};
    for (int i = 0; i < 3; ++i)
        if (!ds[i]->LoadFromDB(session, rowKey, keys[i]))
            return false;
    return true;
}

// Makes the filter on first use and keeps ownership. Offer, position and size limits are not set
// here; SizeBuiltInFilter fills them in.
CFiltriACellaRec *CRecuperatoreSect::filter1()
{
    if (!m_filter1)
        m_filter1 = std::make_unique<CFiltriACellaRec>();
    return m_filter1.get();
}

CFiltriACellaRec *CRecuperatoreSect::filter2()
{
    if (!m_filter2)
        m_filter2 = std::make_unique<CFiltriACellaRec>();
    return m_filter2.get();
}

// Tests both accessories whatever the section type, so the plate and the wheel share one answer.
bool CRecuperatoreSect::FilterFitted() { return GetValAccessorio(197) == 525 || GetValAccessorio(204) == 552; }

// Unlike damper1() to damper3(), this creates nothing: a damper not yet made comes back as null.
CBaseSect *CRecuperatoreSect::RecoveryDamper(int index)
{
    switch (index) {
    case 0: return m_damper1.get();
    case 1: return m_damper2.get();
    case 2: return m_damper3.get();
    default: return nullptr;
    }
}

CBaseSect *CRecuperatoreSect::RecoveryOptionPart()
{
    // The plate's accessory 204 = 552 or the wheel's 197 = 525 fits the
    // module's filter; a part not made yet has nothing to count.
    if (GetValAccessorio(204) != 552 && GetValAccessorio(197) != 525)
        return nullptr;
    return m_filter1.get();
}

// Sizes dampers and filter and tells whether the section is complete. With a fitted filter that
// means at least one filter cell was found as well.
bool CRecuperatoreSect::CheckDimensioni(int first)
{
    if (AdjustFlag(first))
        return true;
    // The second pass relies on the first: only with the flag set does SizeDampers move the
    // plate's end dampers to their upper position.
    if (!damperSizingDone) {
        SizeDampers(false);
        SizeDampers(true);
    }
    // A unit that skips the sections' dimension checks (while a section is
    // inserted) asks only for the dampers.
    if (m_pOffer && m_pOffer->m_bNoCheck)
        return IsCalcolata();
    CFiltriACellaRec *f = filter1();
    const bool fitted = FilterFitted();
    // The section's calculated state, asked as if the filter had its cells.
    const double keptArea = f->m_dAreaFiltri;
    if (fitted)
        f->m_dAreaFiltri = 9999.0;
    const bool calculated = f->m_pOffer && IsCalcolata();
    if (fitted)
        f->m_dAreaFiltri = keptArea;
    if (!calculated)
        return false;
    if (fitted)
        SizeBuiltInFilter();
    FollowFilterWithDamper();
    // Without a fitted filter the object still exists, so its area is cleared and it is marked as
    // having no cells; otherwise values from an earlier choice would linger.
    if (!fitted) {
        f->noFilterCells = 1;
        f->m_dAreaFiltri = 0;
        return IsCalcolata();
    }
    f->noFilterCells = 0;
    const bool cells = f->m_dAreaFiltri > 0;
    SetModified(!cells);
    return cells && IsCalcolata();
}

// Works out the largest opening the filter may fill, then looks for cells of catalogue kind 1 and,
// where needed, kind 12. The outcome is read from m_dAreaFiltri, where 0 means that no cells fit.
void CRecuperatoreSect::SizeBuiltInFilter()
{
    CFiltriACellaRec *f = filter1();
    COffer *o = m_pOffer;
    qv::UnitAccess *unit = Unit();
    if (!o || !unit)
        return;
    distMinFiltroObliquo = GetOptionValue(QStringLiteral("DISTMINFILTROOBLIQUO"));
    // The cells are chosen for the largest coverage while the module sizes them.
    const qint16 keptCriterion = o->CRITFILTRI;
    // The criterion belongs to the whole offer. It is restored on the last line, so a return added
    // in between would leave the other filters with this setting.
    o->CRITFILTRI = 3;
    const bool plate = m_nTipo == 22;
    const bool wheel = m_nTipo == 23;
    const bool inside = plate && FilterInsideModule();
    f->recoveryInside = inside;
    f->inWheel = wheel;
    f->extraColumns = GetOptionValue(QStringLiteral("FILTROREC_COMEALTRI")) == 1
                              && GetOptionValue(QStringLiteral("EXTRACOLSELFILTRO")) != 0
                          ? 1
                          : 0;
    f->m_bColonnaExtra = f->extraColumns != 0;
    f->filterPosY = 0;
    f->m_nTipoCatalogo = 1;
    f->drawPos2 = -1;
    f->ISFILTROORIZ = wheel && IsRuotaOrizzontale() && damper3()->GetValAccessorio(226) == 640 ? 1 : 0;
    const int po = unit->GetProfileOffset();
    const int pe = o->GetProfileExtraHeight();
    if (o->Verticale || !inside)
        f->drawPos1 = po + 20;

    const infoSerranda &d1 = damper1()->m_serranda;
    const double H = ModuleHeight();
    const double NH99 = unit->GetNetAltezzaAt(99);
    if (inside) {
        f->maxFilterHeight = PackSide();
        // Inside the module the filter spans all packs side by side: 2 packs of 800 give 2 x 800 +
        // 100 = 1700.
        f->maxFilterWidth = double(result.quantity) * result.length + 100;
    } else {
        if (wheel) {
            // The 215 is allowed only while the outdoor air exceeds 80 % of the unit's flow at 99.
            // For a height of 1500 the limit is 965; with 7000 outdoor air out of 10000 it drops
            // to 750.
            double h = result.height / 2 + 215;
            if (0.8 * unit->GetPortataAt(99) >= PORTESTERNA)
                h -= 215;
            const double cap = f->ISFILTROORIZ ? damper3()->m_serranda.dimH + 100
                                               : unit->GetAltezzaAt(99) + GetExtraDimX() - 10;
            f->maxFilterHeight = std::min(h, cap);
            f->maxFilterWidth = o->GetBaseSect(99) - 105;
        } else {
            f->maxFilterHeight = d1.dimH;
            f->maxFilterWidth = d1.dimB;
            if (!o->FIANCO) {
                // The profile offset counts twice when there is no extra profile height: 1000 net
                // with offset 50 gives 1100, while an extra height of 80 gives 1130.
                if (o->m_altMonoblocco >= H)
                    f->drawPos2 = NH99 + po + pe + (pe == 0 ? po : 0);
                else if (!o->Verticale)
                    f->drawPos2 = ModuleOffsetY() - 2 * po - f->m_dAltFiltri * 1000;
            }
        }
        // Raises very small openings: a damper of 500 wide by 250 high gives a limit of 592 by
        // 287.
        f->maxFilterHeight = std::max(f->maxFilterHeight, 287.0);
        if (f->maxFilterHeight <= 592 && f->maxFilterWidth < 592)
            f->maxFilterWidth = 592;
    }
    f->filterAirFlow = PORTESTERNA;
    // Applied after the minimum width, so the unit's width wins: a base of 650 leaves 550 even
    // where 592 was set above.
    f->maxFilterWidth = std::min(f->maxFilterWidth, double(o->GetBaseAt(99)) - 100);
    f->m_pOffer = o;
    f->SetPosizione(m_nPosizione);

    const int acc385 = GetValAccessorio(385);
    const int acc398 = GetValAccessorio(398);
    const auto select = [f](int cellKind) {
        f->m_nTipoCatalogo = qint16(cellKind);
        f->CalcolaNumeroFiltri();
    };
    if (acc385 == -1 || (plate && acc385 == 690) || (wheel && (acc398 == 692 || acc398 == -1)))
        select(1);
    bool second = false;
    // Kind 12 is used when the accessory asks for it outright, or as a fallback when no area has
    // been found and the filter is not of kind 11 or 5.
    if ((plate && acc385 == 691) || (wheel && acc398 == 693))
        second = true;
    else if (f->m_dAreaFiltri == 0 && f->m_nTipoCatalogo != 12 && f->filterKind != 11 && f->filterKind != 5)
        second = true;
    if (second) {
        select(12);
        int retries = 0;
        // Each retry allows 150 more height, but searches again only while the room above the
        // lower branch is larger than that. With 1300 of room and a limit of 1100, 1250 is tried
        // and 1400 is not.
        while (f->m_dAreaFiltri == 0 && retries < 2) {
            f->maxFilterHeight += 150;
            ++retries;
            if (H - NH99 - pe > f->maxFilterHeight)
                select(12);
        }
        if (plate && !damperSizingDone && retries == 2) {
            const qv::DamperUnitAccess *dampers = qv::damperAccess(unit);
            const int step = dampers ? dampers->GetParametriSerrande().passo : 0;
            damper1()->m_serranda.dimH += step;
        }
    }
    o->CRITFILTRI = keptCriterion;
}

// Brings the outdoor-air damper close to the filter's height: damper3 for a wheel, damper1 for a
// plate whose filter lies outside the module. The option is both switch and tolerance: 0 turns
// this off, any other value is the accepted difference in mm.
void CRecuperatoreSect::FollowFilterWithDamper()
{
    const bool wheel = m_nTipo == 23;
    const bool plate = m_nTipo == 22;
    if (!(wheel || (plate && !FilterInsideModule())))
        return;
    const double t = GetOptionValue(QStringLiteral("SERRANDAROTCOMEFILTRO"));
    if (t == 0 || damperSizingDone || !GetFiltroRecupero1())
        return;
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return;
    CFiltriACellaRec *f = filter1();
    CBaseSect *D = wheel ? damper3() : damper1();
    infoSerranda &r = D->m_serranda;
    if (r.posY.isEmpty())
        return;
    const qv::DamperUnitAccess *dampers = qv::damperAccess(unit);
    // Without damper access the step is -1, and the tests for s > 0 then skip both adjustments.
    const int s = dampers ? dampers->GetParametriSerrande().passoLunghezza : -1;
    const double clearance = GetTopClearance();
    const double F = f->m_dAltFiltri * 1000;
    const bool verticale = m_pOffer && m_pOffer->Verticale;
    const auto writeTexts = [&r] {
        // The two texts give the same size in opposite order: 800 wide by 600 high reads 800x600
        // in descrizione and 600x800 in misura.
        r.descrizione = QString::asprintf("%.0fx%.0f", r.dimB, r.dimH);
        r.misura = QString::asprintf("%.0fx%.0f", r.dimH, r.dimB);
    };
    if (s > 0 && std::abs(F - r.dimH) > t && f->m_dAltFiltri > 0) {
        // Every step moves a damper of layout 1 or 2 down until the top
        // clearance stops it; a damper of layout 3 only grows, and stops once
        // it is past the band it aims at; other layouts do not move at all.
        for (;;) {
            // Layout 1 grows about its centre, hence half a step on posY, except for the wheel of
            // a vertical unit, which moves a full step. Layout 2 keeps its upper edge, and layout
            // 3 keeps posY. With a filter of 900, a damper of 600, step 100 and tolerance 50,
            // layout 3 goes 700, 800, 900 and stops.
            const int layout = r.disposizione;
            if (layout == 1) {
                r.dimH += s;
                r.posY[0] -= wheel && verticale ? s : s / 2;
            } else if (layout == 2) {
                r.dimH += s;
                r.posY[0] -= s;
            } else if (layout == 3) {
                r.dimH += s;
            } else {
                break;
            }
            writeTexts();
            if (clearance > r.posY[0] || std::abs(F - r.dimH) <= t || f->m_dAltFiltri <= 0)
                break;
            if (layout == 3 && r.dimH > F + std::abs(t))
                break;
        }
    }
    // The stepping above can overshoot the net height less the clearance, so one step is taken
    // back: with 1000 net, clearance 50 and step 100, a damper of 1000 returns to 900.
    if (s > 0 && r.dimH > unit->GetNetAltezzaAt(99) - clearance) {
        const int layout = r.disposizione;
        if (layout == 1) {
            r.dimH -= s;
            r.posY[0] += s / 2;
        } else if (layout == 2) {
            r.dimH -= s;
            r.posY[0] += s;
        } else if (layout == 3) {
            r.dimH -= s;
        }
        writeTexts();
    }
}

// Gives each damper its flow, placement and fitting and has CalcDimSerrande work out the size. The
// flag is handed on to that calculation and also enables the final placement of the plate's end
// dampers.
void CRecuperatoreSect::SizeDampers(bool pass)
{
    CBaseSect *d1 = damper1(), *d2 = damper2(), *d3 = damper3();
    d1->m_serranda.disposizione = 1;
    d3->m_serranda.disposizione = 1;
    if (damperSizingDone)
        return;
    for (CBaseSect *d : {d1, d2, d3})
        d->SetPosizione(m_nPosizione);
    const auto size = [&](CBaseSect *d, int placement, int fitting, int kind, double flow, bool grille) {
        CalcDimSerrande(d, placement, fitting, kind, flow, pass, grille);
    };
    const auto endDamper = [&](CBaseSect *d, int kind, double flow) {
        size(d, d->GetValAccessorio(226), d->GetValAccessorio(182), kind, flow, d->GetValAccessorio(91) == 242);
    };
    qv::UnitAccess *unit = Unit();
    // The option multiplies the exhaust-side flow directly: 0.5 on 10000 gives 5000.
    const double recirculation = (unit ? UnitSideFlow(true) : 0.0) * GetOptionValue(QStringLiteral("SERR_REC_PERCRICIRCOLO"));
    const bool verticale = m_pOffer && m_pOffer->Verticale;
    if (m_nTipo != 22) {
        endDamper(d1, 1, PORTESPULSA);
        // In a one-piece wheel module of a unit whose return branch stands
        // on the supply branch, the exhaust damper moves up onto the upper
        // branch.
        if (m_pOffer && !m_pOffer->FIANCO && GetMonoblocco() != 0 && (verticale || m_pOffer->m_bLivelloSuperiore)
            && !d1->m_serranda.posY.isEmpty())
            d1->m_serranda.posY[0] += m_pOffer->GetNetAltezzaAt(99) + m_pOffer->GetProfileExtraHeight();
        endDamper(d3, 2, PORTESTERNA);
        size(d2, 1, d2->GetValAccessorio(121), 5, recirculation, false);
        return;
    }
    // The end dampers carry opposite streams in the two section types: here damper1 takes the
    // outdoor air and damper3 the exhaust, while in the branch above it is the other way round.
    // Code that needs the outdoor-air damper has to choose by type.
    endDamper(d1, 1, PORTESTERNA);
    endDamper(d3, 1, PORTESPULSA);
    size(d2, 1, d2->GetValAccessorio(121), 5, recirculation, false);
    if (verticale)
        return;
    const double y = GetOptionValue(QStringLiteral("POSYSERRRICREC"));
    if (!d2->m_serranda.posY.isEmpty())
        d2->m_serranda.posY[0] = y;
    // The position -2 (centred under the pack) needs the pack diagonal of the
    // module geometry; until it is known the damper keeps the value.
    if (pass && GetMonoblocco() != 0 && !(m_pOffer && m_pOffer->FIANCO)) {
        const int po = unit ? unit->GetProfileOffset() : 0;
        for (CBaseSect *d : {d1, d3}) {
            if (d->GetValAccessorio(226) != 639 || d->m_serranda.posY.isEmpty())
                continue;
            // Puts the damper against the top of the module: height 2000, offset 50 and damper 600
            // give 1300. Layout 2 goes with it, so that later growth extends downwards and the
            // upper edge stays put.
            d->m_serranda.posY[0] = std::trunc(ModuleHeight() - 2 * po - d->m_serranda.dimH);
            d->m_serranda.disposizione = 2;
        }
    }
}

// Tells whether the module is built in one piece: 0 no, 1 yes, 2 for construction type 1. Callers
// that accept either form test for non-zero.
int CRecuperatoreSect::GetMonoblocco()
{
    qv::UnitAccess *unit = Unit();
    if (!m_pOffer || !unit)
        return 0;
    const COffer &o = *m_pOffer;
    int L = m_nLunghezza;
    // The stored length may not be set yet, so it is then worked out on the spot.
    if (L <= 0)
        L = GetLunghezza();
    const double H = GetAltezza();
    const double W = o.GetOuterBaseAt(m_nPosizione);
    const bool splitRecovery = GetOptionValue(QStringLiteral("TIPODIVISONEREC")) == 1;
    int m = o.m_altMonoblocco >= H && kUnitWidth >= L ? 1 : 0;
    if (splitRecovery)
        m = 0;
    // Comes after the option for split recovery and overrides it: this construction type answers 2
    // whatever the dimensions are.
    if (o.m_tipoCostruzione == 1)
        return 2;
    if (o.FIANCO) {
        // Side by side, the module has to hold two unit widths: with an outer width of 1200, a
        // longest module of 2300 gives 0 and one of 2400 can still give 1.
        m = m && o.m_maxLenModulo >= 2 * W ? 1 : 0;
        if (splitRecovery)
            m = 0;
    }
    return m;
}

// Picks one end damper by the unit's arrangement and the section type. The vertical test comes
// first and hides the others. Null is a regular answer for arrangements with no such damper, so
// callers have to expect it.
CBaseSect *CRecuperatoreSect::GetSerrandeSect()
{
    const COffer *o = m_pOffer;
    if (!o)
        return damper1();
    if (o->Verticale)
        return (m_nTipo == 22 || m_nTipo == 23) ? damper1() : nullptr;
    if (o->m_bLivelloSuperiore && m_nTipo == 23)
        return o->FIANCO ? damper3() : damper1();
    if (o->FIANCO && m_nTipo == 22)
        return damper3();
    return nullptr;
}

// Numbers the inner parts without gaps: filter, damper1, damper3, middle damper. Without a filter
// the rest move up one place, so index 2 is damper3 with a filter and the middle damper without
// one. A middle damper set to 316 gives null.
CBaseSect *CRecuperatoreSect::GetInnerComponent(int index)
{
    CBaseSect *f = GetFiltroRecupero1();
    const auto middle = [&]() -> CBaseSect * {
        CBaseSect *d = GetSerrandeSect2();
        return d && d->GetValAccessorio(121) != 316 ? d : nullptr;
    };
    switch (index) {
    case 0:
        return f ? f : damper1();
    case 1:
        return f ? damper1() : damper3();
    case 2:
        return f ? damper3() : middle();
    case 3:
        return f ? middle() : nullptr;
    default:
        return nullptr;
    }
}

// Position 99 is read as supply and -1 as return, swapped when INVERTIMANDATA is set. A side
// without flow borrows the other's: supply 10000 and return 0 give 10000 for the exhaust too. The
// result is 0 without a unit or when neither side has a flow.
double CRecuperatoreSect::UnitSideFlow(bool exhaust) const
{
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return 0.0;
    const bool invert = m_pOffer && m_pOffer->INVERTIMANDATA;
    const double supply = unit->GetPortataAt(invert ? -1 : 99);
    const double ret = unit->GetPortataAt(invert ? 99 : -1);
    if (!exhaust)
        return supply > 0 ? supply : ret;
    return ret > 0 ? ret : supply;
}
