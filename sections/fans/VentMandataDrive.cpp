// The fan section's belt drive (pulleys, bushes, belt) and its price lines
// and article codes; the chosen fan's dimensions are in VentDimensions.cpp.

#include "sections/fans/VentMandata.h"

#include "calc/Prezzi.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "sections/fans/FanCatalogue.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace {

QSqlDatabase machines()
{
    if (!g_dsMacchine.IsOpen())
        return QSqlDatabase();
    return QSqlDatabase::database(g_dsMacchine.connectionName(), false);
}

double option(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }

// Price of a code in the price list; false when it has none.
bool lookupPrice(const QString &code, double &price)
{
    CPrezziAccessor &table = CPrezziAccessor::Current();
    if (!table.Seek(code) || table.IsEOF())
        return false;
    price = table.GetPrezzo().toDouble();
    return true;
}

} // namespace

// ---- article codes ------------------------------------------------------------------

QString CVentMandata::GetCodiceArticolo()
{
    QString code = QStringLiteral("NOCODE");
    const QString article = DATIVENT.descrizione2.trimmed();
    if (TIPOPALE != 3 && marca != ZiehlAbegg) {
        code = article;
        if (GetValAccessorio(54) == 153)
            code = (code + (marca == Comefri ? QStringLiteral("-ATEX") : QStringLiteral("A"))).trimmed();
    } else if (marca == ZiehlAbegg) {
        code = article;
        if (option("VERSIONEZIEHLPREZZO") == 0.0) {
            code.replace(QStringLiteral("/0Z01"), QStringLiteral("/0F01"));
            code.replace(QStringLiteral("/2Z01"), QStringLiteral("/2F01"));
        }
        code = code.trimmed();
    } else if (marca == EbmPapst) {
        code = DATIVENT.codice;
    } else if (marca == Gebhardt) {
        // The article text from its ninth character up to the second "-" after
        // the model description's own two.
        const QString d = DATIVENT.descrizione;
        const qsizetype first = d.indexOf(QLatin1Char('-'));
        const qsizetype second = first >= 0 ? d.indexOf(QLatin1Char('-'), first + 1) : -1;
        const qsizetype from = second >= 0 ? article.indexOf(QLatin1Char('-'), second + 1) : -1;
        const qsizetype q = from >= 0 ? article.indexOf(QLatin1Char('-'), from + 1) : -1;
        if (q > 8) {
            code = article.mid(8, q - 8);
            if (article.contains(QLatin1String("2G")))
                code += QStringLiteral("-2G");
        }
    } else if (marca == Comefri) {
        // A COMEFRI plug fan is priced with its motor: model, power, poles
        // and the maker's motor code; without a motor it has no code.
        if (DATIMOTORE.IDMOTORE == -1)
            return code;
        DATIMOTORE.KW = std::floor(DATIMOTORE.KW * 100.0 + 1e-6) / 100.0;
        code = QStringLiteral("%1-%2-%3-%4")
                   .arg(DATIVENT.descrizione.trimmed(), FormatTrimmedNumber(DATIMOTORE.KW, 2),
                        DATIMOTORE.POLI.trimmed(), DATIMOTORE.codice.trimmed());
    }
    // The other makers' plug fans are priced by their own selection data.
    if (marca == Punker)
        code = article;
    if (option("VERNICIATURAEXTRAPRZ") == 1.0)
        code = GetVerniciaturaSuffix(code);
    return code;
}

QString CVentMandata::GetFanCode()
{
    QString code = QStringLiteral("NOCODE");
    const QString base = DATIMOTORE.codPrezzo;
    const int execution = GetValAccessorio(54);
    const int make = GetValAccessorio(194);
    switch (execution) {
    case 154:
        code = base;
        if (make == 517 && DATIMOTORE.MOTORE >= 0 && DATIMOTORE.MOTORE <= 2 && DATIMOTORE.KW >= 0.75)
            code = base + QStringLiteral("EFF1");
        break;
    case 153: code = base + QStringLiteral("A"); break;
    case 515: code = base + QStringLiteral("ECO"); break;
    case 99999999: code = base + (make == 517 ? QStringLiteral("HG1") : QStringLiteral("HG2")); break;
    case 516: code = base + QStringLiteral("SIM"); break;
    case 163: code = base + QStringLiteral("PTC"); break;
    default: break;
    }
    // Plug fans, and ZIEHL ABEGG fans with their own motor (the selection
    // answers the fan with it), are priced by the fan's article alone.
    if (TIPOPALE == 3 || (marca == ZiehlAbegg && DATIMOTORE.POLI == QLatin1String("//"))) {
        const bool ziehlMotor = marca == ZiehlAbegg && (option("ZIEHLSERIE") == 1.0 || SERIE == 6);
        if (!ziehlMotor && marca != Punker)
            code = QStringLiteral("-1");
    }
    return code;
}

QString CVentMandata::GetCodiceBussola(int side) const
{
    const QString &bush = side == 1 ? BUSSOLA1 : BUSSOLA2;
    if (bush.isEmpty() || bush.compare(QStringLiteral("-1"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("-1");
    return QStringLiteral("BUSSOVIP") + bush.left(4);
}

double CVentMandata::ShownVelocity(const RISVENT &fan) const
{
    if (marca == Ferrari && fan.velocita > 0)
        return fan.velocita;
    return std::sqrt(std::max(0.0, 2.0 * fan.pDinamica / 1.204));
}

double CVentMandata::GetFanPrice()
{
    return FanPrice(GetCodiceArticolo(), GetFanCode(), NVENTWALL);
}

double CVentMandata::FanPrice(const QString &fanCode, const QString &motorCode, int wallFans) const
{
    double price = 0;
    if (!lookupPrice(fanCode, price) || price < 0)
        return -1;
    double p = price;
    if (NVENTPARETE > 1)
        p *= wallFans;
    double m = option("MOLTPRICE_FAN");
    if (m <= 0)
        m = 1;
    p *= m;
    if (motorCode != QLatin1String("-1")) {
        double motorPrice = 0;
        if (lookupPrice(motorCode, motorPrice) && motorPrice >= 0)
            p += motorPrice;
        else
            p = -1;
    }
    // The unit's price multiplier joins with the unit's price computation.
    return p;
}

bool CVentMandata::IsTrasmissioneDiretta()
{
    const int drive = GetValAccessorio(51);
    return drive == 507 || TIPOPALE == 3 || marca == ZiehlAbegg || marca == Punker
           || (marca == Ferrari && drive == 146);
}

// ---- price lines --------------------------------------------------------------------

void CVentMandata::CalcPrezzo()
{
    DIAMPORTA = DATIVENT.DIAM;
    m_aPrezzi.clear();
    RIGAVENTILATORE = -1;
    RIGAINVERTER = -1;
    RIGASEZIONATORE = -1;
    const bool plug = TIPOPALE == 3;
    const bool direct = IsTrasmissioneDiretta();
    const double kw = DATIMOTORE.KW;

    QStringList codes;
    QString motor = GetFanCode();
    codes << motor;                                                                       // 0 motor
    codes << ((plug || DATIMOTORE.lunghezzaSlitta == -1 || direct || DATIMOTORE.IDSLITTA == -1)
                  ? QStringLiteral("-1")
                  : DATIMOTORE.codSlitta);                                                // 1 slide
    int thermistor = -1;
    if (GetValAccessorio(57) == 160) {
        if (kw <= 55) {
            thermistor = codes.size();
            codes << (kw <= 3 ? QStringLiteral("PTC1") : kw <= 9.2 ? QStringLiteral("PTC2") : QStringLiteral("PTC3"));
        }
    } else {
        codes << QStringLiteral("-1");
    }
    const int pulleys = codes.size();
    codes << ((plug || direct) ? QStringLiteral("-1") : SIGLAPULEGGIA1);
    codes << ((plug || direct) ? QStringLiteral("-1") : SIGLAPULEGGIA2);
    const int mounts = codes.size();
    codes << QStringLiteral("-1");
    const int bushes = codes.size();
    codes << ((plug || direct) ? QStringLiteral("-1") : GetCodiceBussola(1));
    codes << ((plug || direct) ? QStringLiteral("-1") : GetCodiceBussola(2));
    const int fanLine = codes.size();
    codes << GetCodiceArticolo().trimmed();
    const int belt = codes.size();
    codes << ((plug || direct) ? QStringLiteral("-1") : SIGLACINGHIA);
    const int inverter183 = GetValAccessorio(183);
    if (inverter183 != 486) {
        RIGAINVERTER = codes.size();
        codes << GetInverterCode();
    }
    if (GetValAccessorio(184) != 488) {
        RIGASEZIONATORE = codes.size();
        codes << MainSwitchCodeFor(kw);
    }
    // Empty codes (no pulley chosen) are not priced.
    for (QString &c : codes)
        if (c.isEmpty())
            c = QStringLiteral("-1");
    m_aPrezzi.reserve(codes.size());
    for (int i = 0; i < codes.size(); ++i)
        m_aPrezzi.append(priceInfo());
    LoadPrezziCodici(codes, false);

    const double n = DOPPIO + 1;
    const double N = NVENTPARETE > 1 ? NVENTWALL : n;
    m_aPrezzi[mounts].qta = 0;
    if (thermistor >= 0)
        m_aPrezzi[thermistor].qta = 1;
    for (int i : {pulleys, pulleys + 1, bushes, bushes + 1, belt})
        m_aPrezzi[i].qta = direct ? 0.0 : (i == belt ? n * NCINGHIE : n);
    if (RIGAINVERTER >= 0)
        m_aPrezzi[RIGAINVERTER].qta = n;
    if (RIGASEZIONATORE >= 0)
        m_aPrezzi[RIGASEZIONATORE].qta = N;
    double m = option("MOLTPRICE_FAN");
    if (m <= 0)
        m = 1;
    // Maker discounts of the price list: GEBHARDT and NICOTRA fans 18, the
    // others 3; motors 1 (types 4-6) or 0, HG motors 20 or 21.
    const double fanDiscount = Discount(marca == Gebhardt || marca == Nicotra ? 18 : 3);
    if (m_aPrezzi[fanLine].prezzo.toDouble() >= 0)
        m_aPrezzi[fanLine].prezzo =
            Currency::fromDouble(m_aPrezzi[fanLine].prezzo.toDouble() * (1.0 - fanDiscount) * m);
    m_aPrezzi[fanLine].qta = N;
    RIGAVENTILATORE = fanLine;
    if (m_aPrezzi[0].prezzo.toDouble() > 0) {
        const int type = DATIMOTORE.MOTORE;
        const bool big = type == 4 || type == 5 || type == 6;
        double d = Discount(big ? 1 : 0);
        if (GetValAccessorio(54) == 99999999)
            d = GetValAccessorio(194) == 518 ? Discount(big ? 20 : 21) : 0.0;
        m_aPrezzi[0].prezzo = Currency::fromDouble(m_aPrezzi[0].prezzo.toDouble() * (1.0 - d));
    }
    if (GetValAccessorio(51) != 507) {
        m_aPrezzi[0].qta = motor == QLatin1String("-1") ? 0 : n;
        m_aPrezzi[1].qta = codes.at(1) == QLatin1String("-1") ? 0 : n;
    } else {
        const bool own = (marca == ZiehlAbegg && (option("ZIEHLSERIE") == 1.0 || SERIE == 6)) || marca == Punker;
        m_aPrezzi[0].qta = own ? n : 0;
        m_aPrezzi[1].qta = 0;
    }

    // Dampers on the outlet openings. The unit prices a damper by its size;
    // a damper without price ends the list with its missing price.
    QList<infoSerranda *> outlets;
    if (GetValAccessorio(247) == 888)
        outlets << &GIUNTO;
    const int second = GetValAccessorio(291);
    if (second == 2054 || second == 2056)
        outlets << &GIUNTO_M;
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    for (infoSerranda *d : outlets) {
        int h = int(d->dimH), w = int(d->dimB);
        if (d == &GIUNTO_M && (h <= 0 || w <= 0)) {
            // Nothing sizes the second outlet opening: without a size it has
            // no damper to price, and the list's smallest damper is not it.
            // The price fails naming the damper.
            priceInfo line(Currency(-1, 0));
            line.qta = N;
            line.codArtRiga = QStringLiteral("%1 %2x%3").arg(InterfaceLanguage().GetText(12142)).arg(h).arg(w);
            m_aPrezzi.append(line);
            return;
        }
        int count = 0;
        double weight = 0.0, k = 1.0;
        qint16 value = 0;
        const int kind = (m_pOffer ? m_pOffer->MATSERRANDE : 0) + 1;
        const Currency price = ex ? ex->GetPrezzoCameraMiscela(h, w, kind, 0, count, weight, k, value) : Currency(-1, 0);
        priceInfo line(price);
        line.qta = N;
        m_aPrezzi.append(line);
        if (price < Currency())
            return;
    }

    // The sheet metal of the section.
    priceInfo sheet;
    sheet.qta = 1.0;
    sheet.prezzo = CalcPrezzoLamiere(0);
    m_aPrezzi.append(sheet);
    m_dPesoLamiere = 0.0;
}

double CVentMandata::Discount(int index)
{
    // The first row of the price list's discount table: 40 fractions.
    if (index < 0 || index >= 40 || !g_dsPrezzi.IsOpen())
        return 0.0;
    QSqlQuery q(QSqlDatabase::database(g_dsPrezzi.connectionName(), false));
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM [SCONTI]"))) || !q.next() || index >= q.record().count())
        return 0.0;
    const double d = q.value(index).toDouble();
    return d > -1.0 && d < 1.0 ? d : 0.0;
}

// ---- belt drive ---------------------------------------------------------------------

namespace {
struct PulleyRow {
    int id = -1, diameter = 0, diameter1 = 0, grooves = 0, type = 0;
    bool active = false;
    QString code, bush, model;
    double weight = 0;
};

// The drive tables are small and read only: each is read once through the
// fan catalogue's rows (kept while the database is unchanged) and searched
// here, so that a Compute listing many belt-driven fans asks the database
// nothing per fan.
QList<PulleyRow> pulleys(bool *ok)
{
    // In the order the selection reads them: by diameter, ties in the table's
    // own order.
    const QList<QSqlRecord> rows = qv::FanCatalogueRows(
        QStringLiteral("SELECT IDPULEGGIA, DIAMETRO, DIAMETRO1, GOLE, TIPO, SIGLA, BUSSOLA, PESO, MODELLO, ATTIVO "
                       "FROM [PULEGGE] ORDER BY DIAMETRO, IDPULEGGIA"),
        ok);
    // Turned into pulley rows once for the rows read: the list kept holds
    // the rows it was made from, so a new reading is told by its data.
    static QList<QSqlRecord> madeFrom;
    static QList<PulleyRow> list;
    if (rows.constData() == madeFrom.constData() && rows.size() == madeFrom.size())
        return list;
    madeFrom = rows;
    list.clear();
    list.reserve(rows.size());
    for (const QSqlRecord &q : rows) {
        PulleyRow r;
        r.id = q.value(0).toInt();
        r.diameter = q.value(1).toInt();
        r.diameter1 = q.value(2).toInt();
        r.grooves = q.value(3).toInt();
        r.type = q.value(4).toInt();
        r.code = q.value(5).toString();
        r.bush = q.value(6).toString();
        r.weight = q.value(7).toDouble();
        r.model = q.value(8).isNull() ? QString() : q.value(8).toString();
        r.active = qv::SqlEquals(q.value(9), 1);
        list.append(r);
    }
    return list;
}
} // namespace

bool CVentMandata::CalcTrasmissione()
{
    if (DATIMOTORE.IDMOTORE == -1 || GetValAccessorio(51) == 507 || TIPOPALE == 3 || marca == ZiehlAbegg
        || marca == Punker || IsTrasmissioneDiretta()) {
        BUSSOLA1.clear();
        BUSSOLA2.clear();
        SIGLAPULEGGIA1.clear();
        SIGLAPULEGGIA2.clear();
        PESOPULEGGIA1 = PESOPULEGGIA2 = 0;
        return true;
    }
    if (option("CALCOLATRASMISSIONE") == 0.0) {
        SIGLAPULEGGIA1 = SIGLAPULEGGIA2 = BUSSOLA1 = BUSSOLA2 = SIGLACINGHIA = QStringLiteral("-1");
        return true;
    }
    BUSSOLA1.clear();
    BUSSOLA2.clear();
    SIGLAPULEGGIA2.clear();
    PESOPULEGGIA1 = PESOPULEGGIA2 = 0;
    m_nStatusText = 0;
    if ((DATIMOTORE.KW == 0 && DATIMOTORE.KW2 == 0) || DATIMOTORE.rpm == 0)
        return false;
    const auto failA = [this]() {
        SIGLAPULEGGIA1 = SIGLAPULEGGIA2 = BUSSOLA1 = BUSSOLA2 = QStringLiteral("-1");
        DATIMOTORE.IDMOTORE = -1;
        m_nStatusText = 103310;
        return false;
    };
    QSqlDatabase db = machines();
    if (!db.isOpen())
        return failA();
    const double nf = DATIVENT.speed;
    const double nm = DATIMOTORE.rpm;
    double r = nf / nm;
    if (r < 1)
        r = 1 / r;
    const double t = option("TOLLERANZATRASMISSIONE");
    const bool narrow = GetValAccessorio(124) == 322;
    const int motorType = std::clamp(DATIMOTORE.MOTORE, 0, 6);

    // Motor pulley: the first power step that carries the motor.
    bool read = false;
    const QList<QSqlRecord> steps = qv::FanCatalogueRows(
        QStringLiteral("SELECT POTENZA, MOTORE0, MOTORE1, MOTORE2, MOTORE3, MOTORE4, MOTORE5, MOTORE6, TIPO "
                       "FROM [PULEGGEPERMOTORE] ORDER BY TIPO, POTENZA"),
        &read);
    int firstId = -1;
    const double needed = std::max(DATIMOTORE.KW, DATIMOTORE.KW2);
    for (const QSqlRecord &step : steps)
        if (qv::SqlEquals(step.value(8), narrow ? 2 : 1) && step.value(0).toDouble() >= needed) {
            firstId = step.value(motorType + 1).toInt();
            break;
        }
    if (!read || firstId < 0)
        return failA();
    const QList<PulleyRow> table = pulleys(&read);
    const auto firstOf = std::find_if(table.cbegin(), table.cend(),
                                      [firstId](const PulleyRow &r) { return r.id == firstId && r.active; });
    if (!read || firstOf == table.cend())
        return failA();
    const PulleyRow first = *firstOf;
    const int d1 = first.diameter, d1b = first.diameter1, g = first.grooves;
    SIGLAPULEGGIA1 = first.code;
    PESOPULEGGIA1 = first.weight;
    NCINGHIE = qint16(g);
    const QString m = first.model;

    const QString motorShaft = QString::asprintf("%.0f", DATIMOTORE.diamAsse);
    int fanShaft = DIAMALB1;
    if (marca == Gebhardt) {
        const QString d = DATIVENT.descrizione;
        if (d.contains(QLatin1Char('K')))
            fanShaft = DIAMALB2;
        if (d.contains(QStringLiteral("K2")))
            fanShaft = DIAMALB4;
        if (d.contains(QStringLiteral("K1")))
            fanShaft = DIAMALB3;
    }
    const QString fanShaftText = QString::number(fanShaft);
    const bool fanFaster = nf / nm > 1 && !narrow;
    BUSSOLA1 = first.bush + (fanFaster ? fanShaftText : motorShaft);

    const double dm = (d1b != 0 && 1.2 * nm > nf) ? d1b : d1;
    const double k = 1 - t / 100.0;
    const double T = GetValAccessorio(124) == 321 ? dm * r * k : double((d1 + d1b) / 2) * (nm / nf) * k;

    // The fan pulleys: active single-type pulleys of the motor pulley's
    // grooves, from the diameter wanted up (narrow belts), or of its model
    // from a row on (classic belts), smallest first. A model the motor pulley
    // has none of matches nothing, as in SQL.
    const double wanted = std::round(T);
    const auto sameModel = [&m](const PulleyRow &row) { return !m.isNull() && !row.model.isNull() && row.model == m; };
    const auto fanPulley = [&](const PulleyRow &row, int fromId) {
        if (row.type != 1 || !row.active || row.grooves != g)
            return false;
        return narrow ? row.diameter >= wanted : row.id >= fromId && sameModel(row);
    };
    const bool a = SIGLAPULEGGIA1.contains(QLatin1Char('A'));
    double best = 9999;
    int closest = -1;
    PulleyRow found;
    bool ok = false;
    for (const PulleyRow &row : table) {
        if (!fanPulley(row, first.id))
            continue;
        const bool b = row.code.contains(QLatin1Char('A'));
        if (std::fabs(row.diameter - T) < best && b == a) {
            best = std::fabs(row.diameter - T);
            closest = row.id;
        }
        if (row.diameter >= T && row.grooves == g && b == a) {
            found = row;
            ok = true;
            break;
        }
    }
    if (!ok)
        return failA();
    if (!narrow && closest >= 0) {
        const double v = found.diameter / T * nf;
        if (std::fabs(found.diameter - T) > best || (v > DATIVENT.maxSpeed && DATIVENT.maxSpeed > 0 && nm > nf)) {
            const auto again = std::find_if(table.cbegin(), table.cend(), [&](const PulleyRow &row) {
                return row.type == 1 && row.active && row.grooves == g && row.id >= closest && sameModel(row);
            });
            if (again != table.cend())
                found = *again;
        }
    }
    SIGLAPULEGGIA2 = found.code;
    PESOPULEGGIA2 = found.weight;
    BUSSOLA2 = found.bush + (fanFaster ? motorShaft : fanShaftText);

    QString p = m;
    if (narrow) {
        if (m.contains(QStringLiteral("1A")) || m.contains(QStringLiteral("2A")))
            p = QStringLiteral("SPA");
        if (m.contains(QStringLiteral("1B")) || m.contains(QStringLiteral("2B")))
            p = QStringLiteral("SPB");
        if (m.contains(QStringLiteral("1Z")) || m.contains(QStringLiteral("2Z")))
            p = QStringLiteral("SPZ");
    }
    if (!CalcCinghia(d1, found.diameter, p))
        return false;
    TRASMISSIONE = infoTrasmissione();
    if (narrow && nf / nm >= 1) {
        TRASMISSIONE.diamMotore = found.diameter;
        TRASMISSIONE.goleMotore = found.grooves;
        TRASMISSIONE.codMotore = SIGLAPULEGGIA2.left(29);
        TRASMISSIONE.bussolaMotore = BUSSOLA2.left(9);
        TRASMISSIONE.profilo1 = p;
        TRASMISSIONE.diamVentola = d1;
        TRASMISSIONE.goleVentola = g;
        TRASMISSIONE.codVentola = SIGLAPULEGGIA1.left(29);
        TRASMISSIONE.bussolaVentola = BUSSOLA1.left(9);
        TRASMISSIONE.profilo2 = m;
        std::swap(SIGLAPULEGGIA1, SIGLAPULEGGIA2);
        std::swap(BUSSOLA1, BUSSOLA2);
        std::swap(PESOPULEGGIA1, PESOPULEGGIA2);
    } else {
        TRASMISSIONE.diamMotore = d1;
        TRASMISSIONE.goleMotore = g;
        TRASMISSIONE.codMotore = SIGLAPULEGGIA1.left(29);
        TRASMISSIONE.bussolaMotore = BUSSOLA1.left(9);
        TRASMISSIONE.profilo1 = m;
        TRASMISSIONE.diamVentola = found.diameter;
        TRASMISSIONE.goleVentola = found.grooves;
        TRASMISSIONE.codVentola = SIGLAPULEGGIA2.left(29);
        TRASMISSIONE.bussolaVentola = BUSSOLA2.left(9);
        TRASMISSIONE.profilo2 = p;
    }
    return true;
}

bool CVentMandata::CalcCinghia(int diam1, int diam2, const QString &profile)
{
    int d1 = diam1, d2 = diam2;
    QString p = profile;
    if (d1 < 1 || d2 < 1 || p.isEmpty()) {
        if (DATIMOTORE.rpm <= 0)
            return false;
        const bool swapped = GetValAccessorio(124) == 322 && DATIVENT.speed / double(DATIMOTORE.rpm) >= 1;
        d1 = swapped ? TRASMISSIONE.diamVentola : TRASMISSIONE.diamMotore;
        d2 = swapped ? TRASMISSIONE.diamMotore : TRASMISSIONE.diamVentola;
        p = swapped ? TRASMISSIONE.profilo1 : TRASMISSIONE.profilo2;
        if (d1 < 1 || d2 < 1 || p.isEmpty())
            return false;
    }
    const double h = option("TIPOESECUZIONESLITTA") == 1.0 ? 0.0 : HPROFILO;
    const double S = DATIMOTORE.lunghezzaSlittaUsata, H3 = DATIMOTORE.altezzaSlitta, H17 = DATIMOTORE.hAsse;
    const double X = POSALBEROX, Y = POSALBEROY;
    const double u = DATIMOTORE.posMotoreSlitta;
    double dx = 0, dy = 0;
    switch (GetValAccessorio(52)) {
    case 149:
    case -999:
        dx = S / 2 + Y - u;
        dy = X - h - H3 - H17;
        break;
    case 150:
        dx = S / 2 + Y - u;
        dy = (LHORZ - X) - h - H3 - H17;
        break;
    case 176:
        dx = S / 2 + X - u;
        dy = (ALTVENT - Q1 - Y) - h - H3 - H17;
        break;
    default: // 148: horizontal outlet, also a section without the outlet accessory
        dx = S / 2 + X - u;
        dy = Y - h - H3 - H17;
        break;
    }
    const double C = std::sqrt(dx * dx + dy * dy);
    const auto failBelt = [this]() {
        DATIMOTORE.IDMOTORE = -1;
        m_nStatusText = 30172;
        return false;
    };
    if (C <= 0)
        return failBelt();
    const int L = int(2 * C + 1.57 * (d1 + d2) + double(d2 - d1) * double(d2 - d1) / (4 * C));
    // The shortest belt of the profile longer than the centre distance asks.
    bool read = false;
    const QList<QSqlRecord> belts = qv::FanCatalogueRows(
        QStringLiteral("SELECT TIPO, LUNGHEZZA, DESCRIZIONE, SIGLA FROM [CINGHIE] ORDER BY LUNGHEZZA"), &read);
    const auto belt = std::find_if(belts.cbegin(), belts.cend(), [&p, L](const QSqlRecord &b) {
        return !b.value(0).isNull() && b.value(0).toString() == p && !b.value(1).isNull() && b.value(1).toInt() > L;
    });
    if (!read || belt == belts.cend())
        return failBelt();
    SIGLACINGHIA = belt->value(3).toString();
    return true;
}
