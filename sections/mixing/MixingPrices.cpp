// Prices and weight of the mixing box: the damper frame price lookup, the
// price-code placeholders, the price lines with their bill-of-materials
// elements and the damper weights.

#include "sections/mixing/CamereMiscela.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
QString ui(int id) { return InterfaceLanguage().GetText(id); }

// Lines whose multiplier starts at 0.
bool startsAtZero(int line)
{
    return line == 0 || line == 1 || line == 6 || line == 8 || line == 9 || line == 11 || line == 12 || line == 14;
}

// The first actuator class 1-6 whose option AREASERRSERVO%d is at least the
// area; 0 when none is.
int classeOpzione(double area)
{
    // Classes are tried in number order, so the first fit wins even if a later limit is tighter. A
    // negative limit disables its class. With limits 1.0 and 2.0 for classes 1 and 2, an area of
    // 1.5 gives 2, and an area equal to a limit still fits.
    for (int i = 1; i <= 6; ++i) {
        const double limit = GetOptionValue(QStringLiteral("AREASERRSERVO%1").arg(i));
        if (limit >= 0 && limit >= area)
            return i;
    }
    return 0;
}

// Sizes are in millimetres and the result in square metres: 1000 x 800 gives 0.8. A null section
// counts as area 0.
double area(const CBaseSect *s) { return s ? s->m_serranda.dimB * s->m_serranda.dimH / 1000000.0 : 0.0; }

// The damper weight accumulator of a damper section (the box or a partner).
double &pesoDi(CBaseSect *s)
{
    // Callers add to the returned reference, so a section that is not a mixing box needs somewhere
    // to write. This shared sink is zeroed on each such call, which discards whatever was added
    // before.
    static double none = 0.0;
    auto *box = dynamic_cast<CCamereMiscela *>(s);
    return box ? box->m_pesoSerranda : (none = 0.0);
}

} // namespace

// ---- the damper frame price ---------------------------------------------------------

Currency qv::PrezzoCameraMiscela(int &height, int &width, int material, int priceList, int &pieces, double &weight)
{
    // A zero Currency means no charge, while Currency(-1, 0) means no price was found; callers
    // test for a negative value. Height and width are in-out parameters and may already be rounded
    // or halved when the lookup fails, so pass copies if the real sizes are still needed.
    if (qint16(opt("TIPOLISTINOSERRANDE")) == 10 && priceList < 11)
        return Currency();
    // List 555 reads the rows of list 0. The swap comes after the test above, so 555 still gets a
    // price when the option is 10, whereas a plain 0 returns early.
    if (priceList == 555)
        priceList = 0;
    int n = 1;
    const bool grille = priceList == 1;
    double lw = opt("MAXLUNGSERR") - 50;
    if (grille)
        lw = opt("MAXALTGRIGLIA") > 0 ? opt("MAXALTGRIGLIA") : 2950;
    // A width at most 50 over the limit is cut back to it instead of being split. With MAXLUNGSERR
    // at 3000 the limit is 2950: 2980 becomes 2950 in one piece, while 3100 becomes two pieces of
    // 1550.
    if (width > lw && width <= lw + 50)
        width = int(lw);
    if (width > lw && lw > 0) {
        width /= 2;
        n = 2;
    }
    double lh = opt("MAXALTSERRANDA");
    if (grille && opt("MAXALTGRIGLIA") > 0)
        lh = opt("MAXALTGRIGLIA");
    // Splitting the height doubles the count, so a frame too large both ways ends as 4 pieces.
    // List 100 is never split in height.
    if (height > lh && lh > 0 && (priceList != 100 || grille)) {
        height /= 2;
        n *= 2;
    }
    // Five widths have their own place in the tables and are kept; others go to the nearest
    // hundred. 1449 becomes 1400 and 1450 stays, where plain rounding would make it 1500.
    if (width != 950 && width != 1450 && width != 1950 && width != 2450 && width != 2950)
        width = (width + 50) / 100 * 100;
    if (width < 200)
        width = 200;
    // This compares the size after splitting and rounding. The switch to list 20 also matters
    // further down, where a zero price is accepted only for lists 0 and 1.
    if (priceList == 0 && (width > opt("LENBOCCOLE") || height > opt("ALTBOCCOLE")))
        priceList = 20;

    // Passing false keeps Qt from opening the connection here; a closed one is reported as price
    // not found.
    QSqlDatabase prices = QSqlDatabase::database(g_dsPrezzi.connectionName(), false);
    if (!prices.isOpen())
        return Currency(-1, 0);
    QSqlQuery q(prices);
    q.setForwardOnly(true);
    // Sorting by height makes the first row the smallest tabulated height that still covers the
    // frame.
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [PREZZI CAMERA DI MISCELA] WHERE MAT = ? AND IDLISTINO = ? AND ALTEZZA >= ? "
                                           "ORDER BY ALTEZZA")));
    q.addBindValue(material);
    q.addBindValue(priceList);
    q.addBindValue(height);
    if (!q.exec() || !q.next())
        return Currency(-1, 0);
    const double s = opt("STEPPREZZISERRANDE") > 0 ? opt("STEPPREZZISERRANDE") : 100.0;
    int c;
    // The column number is computed from the width, counting from 1, so the table's column order
    // is part of this formula. At step 100, width 200 gives column 5, 900 gives 12 and 1000 gives
    // 14, since each special width passed shifts the rest by one. 3000 gives 37, and the branch
    // for wider frames carries on with 38 at 3100. At step 50 the special widths already fall on a
    // step and need no shift.
    if (width > 3000) {
        c = int(RoundToDecimals(width / s, 0)) + 7;
    } else {
        c = int(RoundToDecimals((width - 2 * s) / s, 0)) + 5;
        if (s != 50) {
            c += width >= 950;
            c += width >= 1450;
            c += width >= 1950;
            c += width > 2949;
        }
    }
    if (c < 1 || c > q.record().count())
        return Currency(-1, 0);
    const double p = q.value(c - 1).toDouble();
    // A NULL cell reads as 0, so for lists 0 and 1 an empty price counts as a valid zero price;
    // for other lists it counts as not found.
    if (!(p > 0 || (p == 0 && (priceList == 0 || priceList == 1))))
        return Currency(-1, 0);
    // Written only once a price is known, so a failed lookup leaves the caller's count as it was.
    pieces = n;
    QSqlQuery w(qv::sectMachinesDb());
    w.setForwardOnly(true);
    w.prepare(qv::sqlFor(w, QStringLiteral("SELECT * FROM [PESI CAMERA DI MISCELA] WHERE MAT = ? AND IDLISTINO = ? AND ALTEZZA >= ? "
                                           "ORDER BY ALTEZZA")));
    w.addBindValue(material);
    w.addBindValue(priceList);
    w.addBindValue(height);
    // The weight is read with the same column number as the price, so both tables must keep the
    // same column layout.
    if (!w.exec())
        weight = 0.0;
    else if (w.next() && c <= w.record().count())
        weight = w.value(c - 1).toDouble();
    else {
        // Fallback weight per square metre by material, used when no weight row or column fits.
        // Material 10 at 1000 x 1500 gives 25 * 1.5 = 37.5, for one piece after splitting. A
        // material without a factor leaves the caller's weight unchanged.
        const int k = (material >= 10 && material <= 13) ? 25
                      : (material >= 20 && material <= 23) ? 35
                      : (material == 2 || material == 3 || material == 4 || material == 6) ? 40
                      : (material >= 30 && material <= 33) ? 60
                      : material == 41 ? 35 : material == 50 ? 30 : 0;
        if (k)
            weight = double(height) * k * width / 1000000.0;
    }
    return Currency::fromDouble(p);
}

// ---- price codes -------------------------------------------------------------------------

QString CCamereMiscela::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    // The partner pointers are read below, so they are linked first.
    LinkPartners();
    COffer *u = m_pOffer;
    const int size = u ? u->IDMacchina : 0;
    const auto is = [&](const char *code) { return priceCode.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; };
    if (is("@PRICEGSMM@")) {
        if (m_nTipo == 6)
            text = GetValAccessorio(21) == 492 ? QString::asprintf("DAMPERFRONTSEZ%d", size) : QStringLiteral("-1");
        else if (m_nTipo == 7)
            text = (m_pPartner1 && m_pPartner1->GetValAccessorio(41) == 94) || GetValAccessorio(34) == 78
                       ? QString::asprintf("CAMERA2SERRLAT%d", size)
                       : QString::asprintf("CAMERA2SERR%d", size);
        else if (m_nTipo == 8)
            text = QString::asprintf("CAMERA3SERR%d", size);
        else
            return CBaseSectGrid::GetCodicePrezzo(text, priceCode);
    } else if (is("@PRICEDAMP@")) {
        text = QString::asprintf("DAMPERFRONT%d", size);
    } else if (is("@FINALPANEL@")) {
        text = QString::asprintf("FINALPANEL%d", size);
    } else if (is("@GIUNTO@")) {
        text = QString::asprintf("GIUNTO%d", size);
    } else if (is("@SRVCODE1@") || is("@SRVCODE2@") || is("@SRVCODE3@")) {
        // Placeholder 1 reads the box itself, 2 reads the first partner for kind 7 and the second
        // partner otherwise, 3 reads the first partner. Each position has its own accessory number
        // for the actuator.
        CBaseSect *s = nullptr;
        int v = 0;
        if (is("@SRVCODE1@")) {
            s = this;
            v = GetValAccessorio(m_nTipo == 8 ? 221 : 220);
        } else if (is("@SRVCODE2@")) {
            s = m_nTipo == 7 ? m_pPartner1.get() : m_pPartner2.get();
            v = s ? s->GetValAccessorio(221) : 0;
        } else {
            s = m_pPartner1.get();
            v = s ? s->GetValAccessorio(223) : 0;
        }
        // Any accessory value not listed below, including 0, falls back to this family.
        QString family = QStringLiteral("SRVPROP");
        if (v == 627 || v == 629 || v == 633)
            family = QStringLiteral("SRVONOFF");
        else if (v == 2033 || v == 2037 || v == 2041)
            family = QStringLiteral("SRVPROP-R");
        else if (v == 2034 || v == 2038 || v == 2042)
            family = QStringLiteral("SRV3POS");
        else if (v == 2035 || v == 2039 || v == 2043)
            family = QStringLiteral("SRVONOFF2-");
        else if (v == 2036 || v == 2040 || v == 2044)
            family = QStringLiteral("SRV3POS2-");
        // The code is the family plus the area class: value 627 with class 3 gives SRVONOFF3, and
        // 2035 gives SRVONOFF2-3. A missing section gives ERROR, an area above all class limits an
        // empty text.
        if (!s)
            text = QStringLiteral("ERROR");
        else if (const int c = classeOpzione(area(s)))
            text = family + QString::number(c);
        else
            text = QString();
    } else {
        return CBaseSectGrid::GetCodicePrezzo(text, priceCode);
    }
    return text;
}

// ---- price lines -------------------------------------------------------------------------

bool CCamereMiscela::prezzoSerranda(CBaseSect *s, int line, bool flag555)
{
    COffer *u = m_pOffer;
    infoSerranda &r = s->m_serranda;
    // The lookup overwrites height and width, so it gets copies; the texts below still need the
    // real damper size.
    int h = int(r.dimH), w = int(r.dimB), pieces = 1;
    double weight = 0.0;
    const int material = (u ? u->MATSERRANDE : 0) + 1;
    const Currency price = qv::PrezzoCameraMiscela(h, w, material, flag555 ? 555 : 0, pieces, weight);
    priceInfo &l = m_aPrezzi[line];
    // Only a negative price is a failure; a zero price still produces a line and an element. The
    // false result lets callers skip the parts that depend on the damper.
    if (price < Currency()) {
        l.prezzo = Currency(-1, 0);
        m_messaggiPrezzo.append(UserText(3430122, QStringLiteral("Damper price not found")));
        return false;
    }
    // The damper-material rows (reduction fraction, name, code prefix) are
    // not kept by the unit: no reduction, the plain prefix.
    l.prezzo = price;
    // The section may already hold several dampers, or the lookup may have split one, and the
    // larger count wins: 1 damper split into 2 pieces gives 2. The weight is per piece, so it is
    // multiplied by the same count.
    const int n = std::max(int(r.numSerrande), pieces);
    l.qta = n;
    pesoDi(s) += weight * n;
    const int bw = pieces == 2 ? int(r.dimB) / 2 : int(r.dimB);
    // The integer division comes first: a height of 2500 gives 8 * 100 + 110 = 910.
    const int bh = pieces >= 3 ? int(r.dimH) / 300 * 100 + 110 : int(r.dimH);
    const QString code = QString::asprintf("SE%.4dx%.4d", bw, bh);
    const QString descr = QStringLiteral("%1 %2x%3").arg(ui(560100)).arg(bh).arg(bw);
    const int index = AddElemDistBase(descr, Currency::fromDouble(price.toDouble() / std::max(1, pieces)), QString(),
                                      code, n, 0, 1.0, 0);
    if (index >= 0 && index < m_aDistinta.size()) {
        m_aDistinta[index].gruppo = QStringLiteral("SE0");
        l.idxDistinta = qint16(index);
    }
    // Only the box's own damper is remembered; partner dampers leave this index alone.
    if (s == this)
        m_elemSerranda = index;
    return true;
}

// Uses the same lookup as the dampers but with list 1, which switches it to the grille size limits
// and accepts a zero price.
void CCamereMiscela::prezzoGriglia(CBaseSect *s, int line)
{
    infoSerranda &r = s->m_serranda;
    int h = int(r.dimH), w = int(r.dimB), pieces = 1;
    double weight = 0.0;
    const Currency price = qv::PrezzoCameraMiscela(h, w, GetOfferValue() + 1, 1, pieces, weight);
    priceInfo &l = m_aPrezzi[line];
    if (price < Currency()) {
        m_aPrezzi[6].prezzo = Currency(-1, 0);
        m_messaggiPrezzo.append(UserText(3479002, QStringLiteral("Grid price not found")));
        return;
    }
    l.prezzo = price;
    l.qta = std::max(1, pieces);
    pesoDi(s) += weight * l.qta;
    const int index = AddElemDistBase(QStringLiteral("%1 dim. BxH %2x%3 mm").arg(ui(560101)).arg(int(r.dimH)).arg(int(r.dimB)),
                                      price, QStringLiteral("ALL"),
                                      QString::asprintf("GRIGLIAALL%.4dx%.4d", int(r.dimH), int(r.dimB)), int(l.qta), 0,
                                      1.0, 0);
    if (index >= 0 && index < m_aDistinta.size())
        m_aDistinta[index].gruppo = QStringLiteral("GR0");
}

void CCamereMiscela::prezzoAttuatori(CBaseSect *s, const QList<priceInfo> &units, int entryOn, int entryProp,
                                     int entryAcc, int accNone, int noneValue, int accActuator, int onValue,
                                     int propValue)
{
    const int n = std::max(1, int(s->m_serranda.numSerrande));
    const auto take = [&](int line, int entry) {
        if (entry < 0 || entry >= units.size())
            return;
        m_aPrezzi[line].prezzo = units.at(entry).prezzo;
        // Adds instead of assigning, so a box with 2 dampers and a partner with 1 end at 3.
        m_aPrezzi[line].qta += n;
        pesoDi(s) += units.at(entry).valore1 * n;
    };
    if (s->GetValAccessorio(accNone) != noneValue)
        take(0, entryAcc);
    const int a = s->GetValAccessorio(accActuator);
    if (a == onValue)
        take(9, entryOn);
    else if (a == propValue)
        take(14, entryProp);
}

std::function<void(CCamereMiscela &)> CCamereMiscela::s_calcCostiSerrande;

// Does nothing until a function has been assigned to the static hook.
void CCamereMiscela::CalcCostiSerrande()
{
    if (s_calcCostiSerrande)
        s_calcCostiSerrande(*this);
}

void CCamereMiscela::CalcPrezzo()
{
    LinkPartners();
    m_messaggiPrezzo.clear();
    m_aPrezzi.clear();
    m_elemSerranda = -1;
    // The price steps add to these weights, so without the reset a second calculation would double
    // them.
    for (CCamereMiscela *s : {this, m_pPartner1.get(), m_pPartner2.get()})
        if (s)
            s->m_pesoSerranda = 0.0;

    // A code's position here becomes its entry number in units: 0 to 2 are the proportional,
    // on/off and accessory codes for the box's own area, 7 to 9 the same for the first partner, 3
    // the grille and 11 the net. Changing the order means changing the entry numbers passed to
    // prezzoAttuatori. The accessory suffix is a letter, class 1 giving A and class 6 giving F.
    QStringList codes(13, QStringLiteral("-1"));
    if (const int c = classeOpzione(area(this))) {
        codes[0] = QString::asprintf("SRVPROP%d", c);
        codes[1] = QString::asprintf("SRVONOFF%d", c);
        codes[2] = QString::asprintf("ACC05%c", char(64 + c));
    }
    if (m_nTipo == 7 || m_nTipo == 8) {
        if (const int c = classeOpzione(0.0)) {
            codes[4] = QString::asprintf("SRVPROP%d", c);
            codes[5] = QString::asprintf("SRVONOFF%d", c);
            codes[6] = QString::asprintf("ACC05%c", char(64 + c));
        }
    }
    if (m_nTipo == 8 && m_pPartner1)
        if (const int c = classeOpzione(area(m_pPartner1.get()))) {
            codes[7] = QString::asprintf("SRVPROP%d", c);
            codes[8] = QString::asprintf("SRVONOFF%d", c);
            codes[9] = QString::asprintf("ACC05%c", char(64 + c));
        }
    codes[3] = QStringLiteral("GRIGLIASERR");
    codes[11] = QStringLiteral("RETEANTI");
    CalcCodiciServo(codes);
    const int before = int(m_aDistinta.size());
    LoadPrezziCodici(codes, false);
    // The loaded prices are copied out before m_aPrezzi is rebuilt as the 16 output lines. They
    // serve only as unit prices, so elements added by the load get quantity 0.
    const QList<priceInfo> units = m_aPrezzi;
    for (int i = before; i < m_aDistinta.size(); ++i)
        m_aDistinta[i].qta = 0;
    m_aPrezzi = QList<priceInfo>(16, priceInfo());
    for (int i = 0; i < 16; ++i)
        m_aPrezzi[i].qta = startsAtZero(i) ? 0.0 : 1.0;
    m_secondi = QList<Currency>(16, Currency());

    const auto net = [&](CBaseSect *s, int line) {
        infoSerranda &r = s->m_serranda;
        const double a = r.dimB * r.dimH / 1000000.0;
        // The net is priced by area: 1200 x 1000 costs 1.2 times the unit price.
        m_aPrezzi[line].prezzo = ScaleCurrency(units.value(11).prezzo, a);
        m_aPrezzi[line].qta = std::max(1, int(r.numSerrande));
        r.testo11 = QStringLiteral("%1 %2x%3").arg(ui(356002)).arg(int(r.dimH)).arg(int(r.dimB));
        const int index = AddElemDistBase(QStringLiteral("%1 dim. BxH %2x%3 mm").arg(ui(560102)).arg(int(r.dimH)).arg(int(r.dimB)),
                                          m_aPrezzi[line].prezzo, QString(),
                                          QString::asprintf("RETEANTI%.4dx%.4d", int(r.dimH), int(r.dimB)),
                                          int(m_aPrezzi[line].qta), 0, 1.0, 0);
        if (index >= 0 && index < m_aDistinta.size()) {
            m_aDistinta[index].gruppo = QStringLiteral("RA0");
            m_aPrezzi[line].idxDistinta = qint16(index);
        }
    };

    // Steps for the box's own damper (kinds 6 and 7).
    const auto stepsA = [&]() {
        m_aPrezzi[3].prezzo = Currency();
        m_aPrezzi[3].qta = 1;
        m_aPrezzi[1].prezzo = Currency();
        m_aPrezzi[1].qta = 0;
        m_aPrezzi[6].qta = m_aPrezzi[11].qta = 0;
        m_aPrezzi[6].prezzo = Currency();
        if (GetValAccessorio(21) == 52)
            return;
        // Without a damper price, the actuators, net and grille are skipped too.
        if (!prezzoSerranda(this, 3, GetValAccessorio(264) == 959))
            return;
        prezzoAttuatori(this, units, 1, 0, 2, 24, 425, 220, 627, 642);
        m_serranda.testo11.clear();
        if (GetValAccessorio(217) == 621)
            net(this, 11);
        if (GetValAccessorio(22) == 53)
            prezzoGriglia(this, 6);
    };
    // Steps for a damper of a kind-8 box or of a partner, into line 4.
    const auto stepsB = [&](CCamereMiscela *s) {
        if (!s)
            return;
        const bool second = s == m_pPartner2.get();
        // Value 483 skips only the damper itself; actuators, net and grille are still handled.
        if (s->GetValAccessorio(181) != 483) {
            if (!prezzoSerranda(s, 4, s->GetValAccessorio(269) == 972))
                return;
        }
        prezzoAttuatori(s, units, second ? 5 : 1, second ? 4 : 0, second ? 6 : 2, 125, 327, 221, 629, 643);
        s->m_serranda.testo11.clear();
        if (s->GetValAccessorio(218) == 623)
            net(s, m_aPrezzi[11].idxDistinta >= 0 ? 12 : 11);
        if (s->GetValAccessorio(38) == 87)
            prezzoGriglia(s, s == this ? 6 : 8);
    };
    const auto sheetMetal = [&]() {
        CalcCarpenteria();
        Currency second;
        m_aPrezzi[7].prezzo = CalcCostoLamiere(true, &second);
        m_aPrezzi[7].qta = 1;
        // The second cost is stored only when it differs from the first, so a zero entry in
        // m_secondi[7] normally means both are equal.
        if (second != m_aPrezzi[7].prezzo)
            m_secondi[7] = second;
    };

    if (m_nTipo == 6) {
        stepsA();
        sheetMetal();
    } else if (m_nTipo == 7) {
        stepsA();
        stepsB(m_pPartner1.get());
        m_aPrezzi[4].idxDistinta = -1;
        sheetMetal();
    } else if (m_nTipo == 8) {
        stepsB(this);
        m_aPrezzi[3] = m_aPrezzi[4];
        m_aPrezzi[3].idDescrDistinta = -1;
        const priceInfo netAside = m_aPrezzi[11];
        m_aPrezzi[4] = priceInfo();
        m_aPrezzi[4].qta = 1;
        m_aPrezzi[11].prezzo = Currency();
        stepsB(m_pPartner2.get());
        m_aPrezzi[5] = m_aPrezzi[4];
        m_aPrezzi[5].idDescrDistinta = -1;
        m_aPrezzi[11].prezzo = netAside.prezzo;
        m_aPrezzi[4] = priceInfo();
        m_aPrezzi[4].qta = 1;
        CCamereMiscela *p1 = m_pPartner1.get();
        if (p1 && p1->GetValAccessorio(45) == 101) {
            if (prezzoSerranda(p1, 4, p1->GetValAccessorio(270) == 974)) {
                const int a223 = p1->GetValAccessorio(223);
                const int entry = a223 == 633 ? 8 : a223 == 634 ? 7 : -1;
                if (entry >= 0) {
                    const int n = std::max(1, int(p1->m_serranda.numSerrande));
                    m_aPrezzi[15].prezzo = units.value(entry).prezzo;
                    m_aPrezzi[15].qta = n;
                    p1->m_pesoSerranda += units.value(entry).valore1 * n;
                }
            }
        }
    }
}

double CCamereMiscela::GetPeso()
{
    // The damper weights are filled by CalcPrezzo, so nothing is reported before the section is
    // calculated. Kind 7 adds the first partner's weight and kind 8 both partners', on top of the
    // base section's weight.
    if (!IsCalcolata())
        return 0.0;
    double w = m_pesoSerranda;
    if (m_nTipo == 7 || m_nTipo == 8)
        w += m_pPartner1 ? m_pPartner1->m_pesoSerranda : 0.0;
    if (m_nTipo == 8)
        w += m_pPartner2 ? m_pPartner2->m_pesoSerranda : 0.0;
    return w + CBaseSectGrid::GetPeso();
}
