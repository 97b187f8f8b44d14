// Prices of a heat-recovery module besides its exchanger: the three dampers
// (by the mixing box's damper price routine), their manual controls and
// actuators, the structure's sheet metal and the protective nets; the
// actuator price codes; the section total with its filter and dampers; the
// sheet-metal value, cost and work time of the whole module.

#include "sections/recovery/RecuperatoreSect.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/recovery/SerrandeSect.h"

#include <algorithm>
#include <cmath>

namespace {

double area(const CBaseSect *d) { return d ? d->m_serranda.dimB * d->m_serranda.dimH / 1000000.0 : 0.0; }

QString ui(int id) { return InterfaceLanguage().GetText(id); }

// Positions of the code list.
constexpr int kCodeCount = 29;
constexpr int kNetCode = 2;
constexpr int kPropCode = 4;     // + damper index 0..2
constexpr int kOnOffCode = 7;
constexpr int kAccessoryCode = 10;
constexpr int kManual2Code = 11; // the accessory line of the middle damper
constexpr int kManual3Code = 12; // the accessory line of the third damper

// Collects the texts of the message boxes shown while it lives.
class MessageCollector {
public:
    explicit MessageCollector(QStringList &into) : m_into(into)
    {
        m_previous = qv::setMessageBoxHandler([this](const qv::MessageBoxRequest &box) {
            m_into.append(box.text.trimmed());
            return qv::messageBoxDefaultAnswer(box.flags);
        });
    }
    ~MessageCollector() { qv::setMessageBoxHandler(m_previous); }
    MessageCollector(const MessageCollector &) = delete;
    MessageCollector &operator=(const MessageCollector &) = delete;

private:
    QStringList &m_into;
    qv::MessageBoxHandler m_previous;
};

} // namespace

int CRecuperatoreSect::ActuatorClass(double a)
{
    for (int n = 1; n <= 6; ++n) {
        const double limit = GetOptionValue(QStringLiteral("AREASERRSERVO%1").arg(n));
        if (limit >= 0 && limit >= a)
            return n;
    }
    return 0;
}

void CRecuperatoreSect::linkParts()
{
    for (CBaseSect *d : {damper1(), damper2(), damper3()}) {
        d->m_pOffer = m_pOffer;
        d->m_pUnitAccess = m_pUnitAccess;
        d->SetPosizione(m_nPosizione);
    }
    CFiltriACellaRec *f = filter1();
    f->m_pOffer = m_pOffer;
    f->SetPosizione(m_nPosizione);
}

bool CRecuperatoreSect::prezzoSerranda(CBaseSect *d, int which, int priceList, int &pieces)
{
    const int line = which; // lines 1-3 are the three dampers
    infoSerranda &r = d->m_serranda;
    int h = int(r.dimH), w = int(r.dimB);
    pieces = 1;
    double weight = 0.0;
    const int material = (m_pOffer ? m_pOffer->MATSERRANDE : 0) + 1;
    const Currency price = qv::PrezzoCameraMiscela(h, w, material, priceList, pieces, weight);
    priceInfo &l = m_aPrezzi[line];
    if (price < Currency()) {
        l.prezzo = Currency(-1, 0);
        m_messaggiPrezzo.append(UserText(3430122, QStringLiteral("Damper price not found")));
        return false;
    }
    // The unit keeps no damper-material rows (discount entry, its size limit,
    // name and code prefix): no discount, no name, no prefix.
    l.prezzo = price;
    l.qta = std::max(int(r.numSerrande), pieces);
    m_pesiSerrande[which - 1] = weight * l.qta;
    // The lookup gives no price factor of its own: the scaled amount is the price.
    m_prezziScalati[line] = price > Currency() ? price : Currency();
    m_listiniPrezzi[line] = priceList;
    return true;
}

void CRecuperatoreSect::CalcPrezzo()
{
    linkParts();
    m_messaggiPrezzo.clear();
    m_righePrezzo = PriceLineRoles();
    std::fill(std::begin(m_pesiSerrande), std::end(m_pesiSerrande), 0.0);
    BuildHandleText();
    CBaseSect *ds[3] = {damper1(), damper2(), damper3()};

    // The codes: nets, then proportional, on-off and accessory codes of each damper.
    QStringList codes(kCodeCount, QStringLiteral("-1"));
    for (int k = 0; k < 3; ++k) {
        const int n = ActuatorClass(area(ds[k]));
        codes[kPropCode + k] = n ? QString::asprintf("SRVPROP%d", n) : QString();
        codes[kOnOffCode + k] = n ? QString::asprintf("SRVONOFF%d", n) : QString();
        codes[kAccessoryCode + k] = n ? QString::asprintf("ACC05%c", char('A' + n - 1)) : QString();
    }
    codes[kNetCode] = QStringLiteral("RETEANTI");
    AddExtraPriceCodes(codes);

    m_aPrezzi = QList<priceInfo>(kCodeCount, priceInfo());
    {
        // A code the price table lacks is reported by the lookup: collected.
        MessageCollector collect(m_messaggiPrezzo);
        LoadPrezziCodici(codes, false);
    }
    const QList<priceInfo> saved = m_aPrezzi;
    for (priceInfo &l : m_aPrezzi) {
        l.prezzo = Currency();
        l.qta = 0;
        if (l.idxDistinta >= 0 && l.idxDistinta < m_aDistinta.size())
            m_aDistinta[l.idxDistinta].qta = 0;
    }
    m_aPrezzi = m_aPrezzi.mid(0, 1);
    m_prezziScalati = QList<Currency>(1, Currency());
    m_listiniPrezzi = QList<int>(1, 0);
    const auto append = [&](const priceInfo &line) {
        m_aPrezzi.append(line);
        m_prezziScalati.append(Currency());
        m_listiniPrezzi.append(0);
        return int(m_aPrezzi.size()) - 1;
    };

    // The three dampers, lines 1-3.
    int pieces[3] = {1, 1, 1};
    int items[3] = {-1, -1, -1};
    const QString material; // the unit keeps no damper-material name
    const QString prefix;   // nor the material's code prefix
    for (int k = 0; k < 3; ++k) {
        const int line = append(priceInfo());
        CBaseSect *d = ds[k];
        if (!DamperBuilt(k + 1)) {
            m_aPrezzi[line].qta = 0;
            continue;
        }
        const int list = k == 1 ? 0 : (d->GetValAccessorio(290) == 2031 ? 555 : 0);
        if (!prezzoSerranda(d, k + 1, list, pieces[k]))
            return;
        const infoSerranda &r = d->m_serranda;
        const int w = pieces[k] > 1 ? int(r.dimB) / 2 : int(r.dimB);
        const int h = int(r.dimH);
        const priceInfo &l = m_aPrezzi.at(line);
        // A damper of the same size as the first one joins the first one's item.
        const bool sameAsFirst = k > 0 && items[0] >= 0 && r.dimB == ds[0]->m_serranda.dimB
                                 && r.dimH == ds[0]->m_serranda.dimH;
        if (sameAsFirst) {
            m_aDistinta[items[0]].qta += l.qta;
            continue;
        }
        const QString code = prefix + QString::asprintf("%.4dx%.4d", w, h);
        const QString descr = QStringLiteral("%1 %2x%3 ").arg(ui(560100)).arg(h).arg(w) + material;
        const int item = AddElemDistBase(descr, l.prezzo, QString(), code, int(l.qta), 0, 1.0, 0);
        if (item >= 0 && item < m_aDistinta.size()) {
            m_aDistinta[item].gruppo = QStringLiteral("SE0");
            m_aDistinta[item].idDescr = 356000;
            // The item keeps the quantities of the dampers joined to it: the
            // line does not point at it, so the total leaves it as it is.
            items[k] = item;
        }
    }

    // Manual controls and actuators, each line kept by its role.
    const auto add = [&](int code, CBaseSect *d, int which, bool perPiece) {
        const int line = append(saved.value(code));
        if (perPiece) {
            const int q = std::max(int(d->m_serranda.numSerrande), pieces[which]);
            m_aPrezzi[line].qta = q;
            m_pesiSerrande[which] += saved.value(code).valore1 * q;
        } else {
            m_pesiSerrande[which] += saved.value(code).valore1;
        }
        return line;
    };
    if (DamperBuilt(2) && ds[1]->GetValAccessorio(158) != 408)
        m_righePrezzo.manual2 = add(kManual2Code, ds[1], 1, false);
    if (DamperBuilt(3) && ds[2]->GetValAccessorio(157) != 406)
        m_righePrezzo.manual3 = add(kManual3Code, ds[2], 2, false);
    for (int k = 0; k < 3; ++k) {
        if (!DamperBuilt(k + 1))
            continue;
        const int v = ds[k]->GetValAccessorio(k == 1 ? 224 : 222);
        const int onOff = k == 1 ? 635 : 631;
        const int prop = k == 1 ? 646 : 644;
        if (v == onOff)
            m_righePrezzo.actuator[k] = add(kOnOffCode + k, ds[k], k, true);
        else if (v == prop)
            m_righePrezzo.actuator[k] = add(kPropCode + k, ds[k], k, true);
    }

    // The structure: the module's sheet metal without the filter's own.
    const double carpentry = CalcCarpenteria();
    Q_UNUSED(carpentry);
    Currency second;
    Currency structure = CalcPrezzoLamiereTotale(1, &second);
    if (FilterFitted()) {
        Currency filterSecond;
        structure -= filter1()->CalcCostoLamiere(false, &filterSecond);
        if (second > Currency())
            second -= filterSecond;
    }
    m_righePrezzo.structure = append(priceInfo(structure));
    m_aPrezzi[m_righePrezzo.structure].qta = 1;
    if (second != structure)
        m_prezziScalati[m_righePrezzo.structure] = second;

    // Protective nets of the end dampers.
    ds[0]->m_serranda.testo11.clear();
    const priceInfo netUnit = saved.value(kNetCode);
    const auto net = [&](int which) -> int {
        CBaseSect *d = ds[which];
        const infoSerranda &r = d->m_serranda;
        const int h = int(r.dimH), w = int(r.dimB);
        const double a = h * double(w) / 1000000.0;
        const QString text = QStringLiteral("%1 %2x%3").arg(ui(356002)).arg(h).arg(w);
        const int line = append(priceInfo(ScaleCurrency(netUnit.prezzo, a)));
        m_aPrezzi[line].qta = std::max(1, int(r.numSerrande));
        m_pesiSerrande[which] += a * netUnit.valore1 * m_aPrezzi.value(which + 1).qta;
        const int first = m_righePrezzo.net1;
        if (which == 2 && first >= 0 && m_aPrezzi.at(first).idxDistinta >= 0
            && text.compare(ds[0]->m_serranda.testo11, Qt::CaseInsensitive) == 0) {
            // The same net as the first damper's: one item for both.
            m_aPrezzi[first].qta += m_aPrezzi.at(line).qta;
            m_aDistinta[m_aPrezzi.at(first).idxDistinta].qta = m_aPrezzi.at(first).qta;
            m_aPrezzi[line].prezzo = Currency();
            return line;
        }
        d->m_serranda.testo11 = text;
        const int item = AddElemDistBase(text, m_aPrezzi.at(line).prezzo, QString(),
                                         QString::asprintf("RETEANTI%.4dx%.4d", h, w), int(m_aPrezzi.at(line).qta),
                                         0, GetPriceQuantity(m_aPrezzi.at(line)), 0);
        if (item >= 0 && item < m_aDistinta.size()) {
            m_aDistinta[item].idDescr = 356002;
            m_aDistinta[item].gruppo = QStringLiteral("RA0");
            m_aPrezzi[line].idxDistinta = qint16(item);
        }
        return line;
    };
    if (ds[0]->GetValAccessorio(219) == 625 && !DamperHeldOut(1))
        m_righePrezzo.net1 = net(0);
    if (ds[2]->GetValAccessorio(219) == 625 && !DamperHeldOut(3))
        m_righePrezzo.net3 = net(2);
}

QString CRecuperatoreSect::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    const auto is = [&](const char *code) { return priceCode.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; };
    CBaseSect *d = is("@SRVCODE1@") ? damper1() : is("@SRVCODE2@") ? damper2() : is("@SRVCODE3@") ? damper3() : nullptr;
    if (!d)
        return CBaseSectGrid::GetCodicePrezzo(text, priceCode);
    const int v = d->GetValAccessorio(d == damper2() ? 224 : 222);
    QString stem = QStringLiteral("SRVPROP");
    if (v == 631 || v == 635)
        stem = QStringLiteral("SRVONOFF");
    else if (v == 2045 || v == 2049)
        stem = QStringLiteral("SRVPROP-R");
    else if (v == 2046 || v == 2050)
        stem = QStringLiteral("SRV3POS");
    else if (v == 2047 || v == 2051)
        stem = QStringLiteral("SRVONOFF2-");
    else if (v == 2048 || v == 2052)
        stem = QStringLiteral("SRV3POS2-");
    const int n = ActuatorClass(area(d));
    text = n ? stem + QString::number(n) : QString();
    return text;
}

bool CRecuperatoreSect::GetPrice(COleCurrency &price, int flags)
{
    linkParts();
    QStringList collected;
    bool ok = true;
    {
        MessageCollector collect(collected);
        CFiltriACellaRec *f = filter1();
        f->m_bPrezzoManiglie = 0;
        f->m_bPrezzoCerniere = 0;
        Currency total;
        Currency filterPrice;
        f->GetPrice(filterPrice, flags);
        if (FilterFitted()) {
            if (filterPrice < Currency()) {
                collected.append(QStringLiteral("Invalid filter price on heat recovery"));
                price = Currency(-1, 0);
                ok = false;
            } else {
                total = filterPrice;
            }
        } else {
            f->m_aDistinta.clear();
            f->m_aDistinta.squeeze();
        }
        for (CBaseSect *d : {damper1(), damper2(), damper3()}) {
            if (!ok)
                break;
            d->SetPosizione(m_nPosizione);
            Currency damperPrice;
            d->GetPrice(damperPrice, flags);
            if (damperPrice < Currency()) {
                price = Currency(-1, -1);
                ok = false;
                break;
            }
            total += damperPrice;
        }
        if (ok) {
            Currency own;
            CBaseSectGrid::GetPrice(own, flags);
            if (own <= Currency()) {
                price = Currency(-1, 0);
                ok = false;
            } else {
                price = total + own;
            }
        }
    }
    // CalcPrezzo (run by the base price) starts the list afresh: the
    // messages of this computation are those it left and those collected here.
    for (const QString &m : std::as_const(collected))
        if (!m_messaggiPrezzo.contains(m))
            m_messaggiPrezzo.append(m);
    return ok;
}

double CRecuperatoreSect::CalcCarpenteria()
{
    linkParts();
    double value = CBaseSectGrid::CalcCarpenteria();
    filterCarpentryValue = 0;
    if (FilterFitted()) {
        filterCarpentryValue = filter1()->CalcCarpenteria();
        value += filterCarpentryValue;
    }
    for (CBaseSect *d : {damper1(), damper2(), damper3()})
        value += d->CalcCarpenteria();
    return value;
}

COleCurrency CRecuperatoreSect::CalcPrezzoLamiere(int flags) { return CalcPrezzoLamiereTotale(flags, nullptr); }

COleCurrency CRecuperatoreSect::CalcPrezzoLamiereTotale(int flags, COleCurrency *second)
{
    linkParts();
    Currency filterCost, filterSecond;
    if (FilterFitted())
        filterCost = filter1()->CalcCostoLamiere(flags != 0, &filterSecond);
    Currency sum, secondSum, part;
    sum += CBaseSectGrid::CalcCostoLamiere(true, &part);
    secondSum += part;
    for (CBaseSect *d : {damper1(), damper2(), damper3()}) {
        sum += d->CalcCostoLamiere(true, &part);
        secondSum += part;
    }
    m_prezzoLamiere = sum + filterCost;
    if (second)
        *second = secondSum + filterSecond;
    return m_prezzoLamiere;
}

double CRecuperatoreSect::CalcTempi(int flags)
{
    linkParts();
    double t = CBaseSectGrid::CalcTempi(flags);
    for (CBaseSect *d : {damper1(), damper2(), damper3()})
        t += d->CalcTempi(flags);
    if (FilterFitted())
        t += filter1()->CalcTempi(flags);
    m_dTempoTotale = t;
    return t;
}
