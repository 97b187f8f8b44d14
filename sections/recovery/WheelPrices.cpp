// The rotary wheel's price, pressure drops, weight, length, height and extra
// sizes: the wheel line of the chosen wheel's price with its bill item, the
// outdoor and exhaust sides with the built-in filter and the dampers, and
// the height rules of the horizontal wheel.

#include "sections/recovery/RecupRotativoSect.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/framework/SectUnit.h"

#include <cmath>

namespace {

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// Raises v to the next multiple of step and leaves an exact multiple alone: with step 50, 1234
// becomes 1250 and 1250 stays. A step of zero or less counts as 10, which also avoids a division
// by zero.
int stepUp(int v, int step)
{
    if (step <= 0)
        step = 10;
    return v % step == 0 ? v : (v / step + 1) * step;
}

} // namespace

void CRecupRotativoSect::CalcPrezzo()
{
    // The recovery lines of dampers, actuators, structure and nets come first
    // and leave line 0 for the wheel.
    CRecuperatoreSect::CalcPrezzo();
    if (m_aPrezzi.isEmpty())
        m_aPrezzi.append(priceInfo());
    priceInfo &line = m_aPrezzi[0];
    double price = chosenPrice;
    // The price is divided by the exchange rate unless the option is 11; a rate of zero or less is
    // left out of the sum. WheelDiscount() is a signed fraction added to 1: a price of 1000 at a
    // rate of 2 gives 500, and -0.1 then makes it 450.
    if (option("VALUTAPREZZI") != 11 && m_pOffer && m_pOffer->cambio > 0)
        price /= m_pOffer->cambio;
    price *= 1.0 + WheelDiscount();
    line.prezzo = DoubleToCurrency(price);
    line.qta = 1.0;
    const QString code = QStringLiteral("%1 %2").arg(InterfaceLanguage().GetText(13189), modelText);
    const int item = AddElemDistBase(code, line.prezzo, QString(), QString(), 1, 0, GetPriceQuantity(line), 0);
    // The index is checked before use, so a bill item that was not added is simply not labelled.
    if (item >= 0 && item < m_aDistinta.size()) {
        elemdistbase &e = m_aDistinta[item];
        e.gruppo = QStringLiteral("REROT");
        e.idDescr = 356033;
    }
}

QString CRecupRotativoSect::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    // The code is matched in any letter case and answered with the machine's id, so id 7 gives
    // RECUPROT7 and a section without a unit RECUPROT0. Other codes go to the base class.
    if (priceCode.compare(QLatin1String("@PRICERECROT@"), Qt::CaseInsensitive) == 0) {
        qv::UnitAccess *unit = Unit();
        text = QString::asprintf("RECUPROT%d", unit ? unit->GetIdMacchina() : 0);
        return text;
    }
    return CRecuperatoreSect::GetCodicePrezzo(text, priceCode);
}

// Not a pure query: it sets the filter's m_nChiaveDP first, because the drop is then asked of the
// filter itself. Accessory 238 goes before 197, which is not consulted once 238 has a value. With
// val2 at 3, filterKind 6 and catalogue 12, the 197 branch gives 3 + 1 + 7 = 11. Without a
// positive val2 the filter keeps the key it had.
double CRecupRotativoSect::BuiltInFilterDrop()
{
    CFiltriACellaRec *f = filter1();
    const auto val2 = [this](int valueId, int &key) {
        const auto it = m_mapValAccessori.constFind(valueId);
        if (it == m_mapValAccessori.constEnd())
            return false;
        key = int(it->val2);
        return true;
    };
    int key = 0;
    if (GetValAccessorio(238) != -1) {
        if (val2(GetValAccessorio(238), key) && key > 0)
            f->m_nChiaveDP = key + (f->m_nTipoCatalogo == 12 ? 7 : 0);
    } else if (val2(GetValAccessorio(197), key) && key > 0) {
        f->m_nChiaveDP = key + (f->filterKind == 6 ? 1 : 0) + (f->m_nTipoCatalogo == 12 ? 7 : 0);
    }
    return f->GetPerditaCarico(0);
}

// Answers for one air side, or -1 before the calculation. INVERTIMANDATA swaps the sides, so flag
// 0 then gives the exhaust drop. The damper shares are stored in members as well, each set to 0
// first so that a damper since removed leaves no old value.
double CRecupRotativoSect::GetPerditaCarico(int flag)
{
    if (!IsCalcolata())
        return -1.0;
    const bool inverted = m_pOffer && m_pOffer->INVERTIMANDATA;
    const bool sideB = inverted ? !flag : flag != 0;
    const auto damperDrop = [](CBaseSect *d) {
        double v = 0;
        if (option("TIPODPSERRANDA") == 1) {
            const infoSerranda &s = d->m_serranda;
            // Face velocity from sizes in mm and an hourly flow: 1000 by 500 is 0.5 square metres,
            // and 3600 through it gives 2 m/s. A damper count of 0 is taken as one, and a face of
            // 0 gives velocity 0.
            const double face = s.dimB * s.dimH / 1000000.0 * std::max(1, int(s.numSerrande));
            v = face > 0 ? s.portata / face / 3600.0 : 0.0;
        }
        return d->CalcPressureDrop(6, v);
    };
    // Only the end dampers a module holds: one whose wall opens to an
    // upper-level neighbour is not in the unit.
    double drop = 0;
    if (!sideB) {
        drop = DPESTERNA;
        if (BuiltInFilter())
            drop += BuiltInFilterDrop();
        damperDrop1 = 0;
        if (DamperBuilt(3)) {
            // The names cross over: damperDrop1 holds the drop of damper 3, and damperDrop2 that
            // of damper 1.
            damperDrop1 = damperDrop(damper3());
            drop += damperDrop1;
        }
        damperDropMiddle = 0;
        if (DamperPresent(2)) {
            // Stored whenever damper 2 is present, but added to the total only if the option says
            // so.
            damperDropMiddle = damperDrop(damper2());
            if (option("CONSIDERADPSERRIC") == 1)
                drop += damperDropMiddle;
        }
    } else {
        drop = DPESPULSA;
        damperDrop2 = 0;
        if (DamperBuilt(1)) {
            damperDrop2 = damperDrop(damper1());
            drop += damperDrop2;
        }
    }
    return drop;
}

double CRecupRotativoSect::GetPeso()
{
    double w = BuiltInFilter() ? filter1()->GetPeso() : 0.0;
    qv::UnitAccess *unit = Unit();
    const int material = unit ? unit->GetDefaultDamperMaterial() : 0;
    for (int k = 1; k <= 3; ++k) {
        CBaseSect *d = k == 1 ? damper1() : k == 2 ? damper2() : damper3();
        if (DamperBuilt(k))
            w += d->GetPesoSerranda(material);
        // The sheet metal counts for all three positions, even where no damper is built.
        w += d->GetPesoLamiere();
    }
    w += wheelWeight;
    totalWeight = w;
    totalWeight = w + CBaseSect::GetPeso();
    return totalWeight;
}

// 0 when both flows equal the unit's own, compared exactly; otherwise, or without a unit, -1.
double CRecupRotativoSect::GetRecircRatio()
{
    if (Unit() && PORTESTERNA == UnitSideFlow(false) && PORTESPULSA == UnitSideFlow(true))
        return 0.0;
    return -1.0;
}

int CRecupRotativoSect::GetLunghezza()
{
    if (!IsCalcolata())
        return -1;
    return CBaseSect::GetLunghezza();
}

int CRecupRotativoSect::GetAltezza()
{
    if (!IsCalcolata())
        return 0;
    qv::UnitAccess *unit = Unit();
    if (!unit || !m_pOffer)
        return CBaseSect::GetAltezza();
    const COffer &o = *m_pOffer;
    const double t = unit->GetPanelThickness2x(-1);
    const double po = unit->GetProfileOffset();
    const double pe = o.GetProfileExtraHeight();
    const auto h = [unit](int p) { return unit->GetAltezzaAt(p); };
    const auto n = [unit](int p) { return double(unit->GetNetAltezzaAt(p)); };
    double height = 0;
    if (o.FIANCO) {
        height = h(99) + t;
    } else if (!o.Verticale && !o.m_bLivelloSuperiore) {
        if (o.m_tipoCostruzione == 1) {
            height = n(99) + n(-1) + 2 * po + pe;
        } else if (IsRuotaOrizzontale()) {
            height = h(99) + t + 350;
            if (BuiltInFilter())
                height += 150;
            if (damper1()->GetValAccessorio(182) == 494 || damper3()->GetValAccessorio(182) == 494)
                height += o.m_cassaSerranda;
            height += po;
            const int step = int(option("STEPHEIGHT"));
            if (step > 0) {
                // Only the part without the profile offsets is rounded. With po at 50, step 100
                // and a height of 1650, k is 100: 1550 goes up to 1600 and the result is 1700.
                // Above the limit k is four offsets, and 1650 gives 200 + 1500 = 1700.
                double k = 2 * po;
                if ((height > o.m_altMonoblocco && !fiancoCalc) || (fiancoCalc && height > o.m_maxLenModulo2))
                    k = 4 * po;
                height = k + stepUp(int(height - k), step);
            }
        } else {
            height = h(99) + h(-1) + 2 * t;
        }
    } else if (o.m_tipoCostruzione == 1 && !o.m_bCatalogo) {
        height = n(99) + n(-1) + 2 * po + pe;
    } else {
        height = h(99) + h(-1) + 2 * t;
    }
    // The fraction is cut off, not rounded, and the member keeps the same whole number as is
    // returned.
    sectionHeight = int(height);
    return sectionHeight;
}

int CRecupRotativoSect::GetExtraDimX()
{
    // The extra height above the branch of a stacked unit's measured branch;
    // the unit keeps no level rule, so the section base answers.
    return CBaseSect::GetExtraDimX();
}

// The first rule that applies decides: the filter allowance, then fixed measures, then the wheel's
// own size. In the last case 1500 less a panel thickness of 100 and a base of 1300 gives 100,
// while 1350 would give -50 and is held at 0.
int CRecupRotativoSect::GetExtraDimY()
{
    double allowance = 0;
    if (GetFilterAllowance(true, allowance))
        return int(allowance);
    COffer *o = m_pOffer;
    qv::UnitAccess *unit = Unit();
    if (!o || !unit)
        return 0;
    if (o->MISUREFISSATE)
        return int(result.diameter - o->GetBaseSect(99));
    const double e = wheelDims.value(3) - unit->GetPanelThickness2x(-1) - unit->GetBaseAt(m_nPosizione);
    return e > 0 ? int(e) : 0;
}
