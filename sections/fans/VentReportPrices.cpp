// The fan section's price listing (one row per priced component: thermistor,
// pulleys, bushes, the fan, belt, inverter, main switch, motor, slide, outlet
// dampers, sheet metal and joints) and its two description lines. Amounts
// show only where the user may see prices.

#include "sections/fans/VentMandata.h"
#include "sections/fans/VentReport.h"
#include "offer/PriceVisibility.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"

namespace {

QString pr(int id) { return PrintLanguage().GetText(id); }
QString ui(int id) { return InterfaceLanguage().GetText(id); }

// Reads the sign and digits at the start of a trimmed text and ignores what follows, so "160 M4"
// gives 160, "-12a" gives -12 and a text without leading digits gives 0. The loop stops once n has
// nine digits, so the result fits an int.
int leadingInt(const QString &s)
{
    const QString t = s.trimmed();
    qsizetype i = 0;
    bool neg = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        neg = t.at(i++) == QLatin1Char('-');
    qint64 n = 0;
    while (i < t.size() && t.at(i).isDigit() && n < 100000000)
        n = n * 10 + t.at(i++).digitValue();
    return int(neg ? -n : n);
}

bool isNone(const QString &code) { return code.compare(QLatin1String("-1"), Qt::CaseInsensitive) == 0; }

} // namespace

// Each row is tied to its price by position: a line number indexes m_aPrezzi, and that list must
// have been built for the same accessories and drive as are set now. Rows with no price line, or
// whose line falls outside the list, still appear with an empty amount.
QList<CVentMandata::RigaListino> CVentMandata::OfferRows()
{
    QList<RigaListino> rows;
    COffer *u = m_pOffer;
    const bool visible = qv::PricesVisible(u);
    const QString S = u ? u->GetCurrencySymbol() : QString();
    const int n = int(m_aPrezzi.size());
    // The line total, price times quantity, with a zero amount outside the list. It does not look
    // at visible, so code that prints it must test visible itself, as the list price blocks below
    // do.
    const auto lineAmount = [&](int line) {
        return line >= 0 && line < n ? ScaleCurrency(m_aPrezzi.at(line).prezzo, m_aPrezzi.at(line).qta) : Currency();
    };
    const auto amount = [&](int line) {
        return visible && line >= 0 && line < n ? FormatCurrencyWithSymbol(S, lineAmount(line)) : QString();
    };
    // Returns the index of the new row rather than a reference, because a later append may move
    // the rows in memory.
    const auto row = [&](const QString &text, int line = -1) {
        RigaListino r;
        r.testo = text;
        r.importo = amount(line);
        rows.append(r);
        return int(rows.size()) - 1;
    };

    // The roles of the price lines, as the price computation built them.
    const int fanLine = RIGAVENTILATORE;
    // Positions count back from the fan line. With the fan at 8, the pulleys are 3 and 4, the
    // bushes 6 and 7 and the belt 9.
    const int pulleys = fanLine >= 0 ? fanLine - 5 : -1;
    const int thermistor = pulleys == 3 ? 2 : -1;
    const int bushes = fanLine >= 0 ? fanLine - 2 : -1;
    const int belt = fanLine >= 0 ? fanLine + 1 : -1;
    const bool direct = IsTrasmissioneDiretta();
    const int acc51 = GetValAccessorio(51);
    const bool plug507 = acc51 == 507;
    const infoMotore &m = DATIMOTORE;

    if (GetValAccessorio(57) == 160)
        row(QString::asprintf("Sensor PTC power %.2f kw", m.KW), thermistor);
    if (!plug507 && !direct) {
        row(ui(GetValAccessorio(124) == 322 ? 12800 : 12790));
        // DOPPIO 0 prints "x 1" and DOPPIO 1 prints "x 2", joined straight to the pulley code.
        const QString count = QString::asprintf("x %d", DOPPIO + 1);
        if (!isNone(SIGLAPULEGGIA1))
            row(SIGLAPULEGGIA1 + count, pulleys);
        // The second pulley needs the test on pulleys: adding 1 to an absent -1 would give 0,
        // which is the motor's line. The second bush is guarded for the same reason.
        if (!isNone(SIGLAPULEGGIA2))
            row(SIGLAPULEGGIA2 + count, pulleys >= 0 ? pulleys + 1 : -1);
        if (!isNone(BUSSOLA1))
            row(QStringLiteral("BUSH") + BUSSOLA1, bushes);
        if (!isNone(BUSSOLA2))
            row(QStringLiteral("BUSH") + BUSSOLA2, bushes >= 0 ? bushes + 1 : -1);
    }
    if (DOPPIO == 1)
        row(QStringLiteral("DOUBLE FAN"));
    else if (NVENTPARETE >= 2)
        row(QString::asprintf("%s: N°%d", pr(12441).toUpper().toUtf8().constData(), NVENTWALL));

    // The fan.
    {
        const RISVENT &f = DATIVENT;
        QString d;
        if (plug507 && (marca == Gebhardt || marca == Comefri)) {
            d = QString::asprintf("Plug Fan: %s %d %s RD MOT.%d", f.variante.toUtf8().constData(), f.DIAM,
                                  f.sizeText.trimmed().toUtf8().constData(), leadingInt(m.modello));
        } else if (plug507 && marca == ZiehlAbegg) {
            d = f.descrizione;
            if (GetOptionValue(QStringLiteral("ZIEHLSERIE")) == 0 && SERIE != 6) {
                if (GetValAccessorio(54) == 153)
                    d += QStringLiteral(" ATEX");
                if (GetValAccessorio(194) == 518)
                    d += QStringLiteral(" IE1 EFF2");
                if (GetValAccessorio(194) == 517)
                    d += QStringLiteral(" IE2 EFF1");
            }
            d += QStringLiteral(" (") + GetCodiceArticolo() + QLatin1Char(')');
        } else if (acc51 == 508) {
            if (marca == Gebhardt) {
                d = QStringLiteral("Mod. ") + f.descrizione.trimmed();
            } else {
                // Keeps the description up to and including its first F, so "XYF 12" gives "XYF".
                // Without an F the index is -1 and the kept part is empty.
                const qsizetype F = f.descrizione.indexOf(QLatin1Char('F'));
                d = QString::asprintf("Mod. %s  %d %s FF", f.descrizione.left(F + 1).toUtf8().constData(), f.DIAM,
                                      f.sizeText.trimmed().toUtf8().constData());
            }
        } else if (marca == Punker) {
            d = f.codice;
        } else {
            d = f.descrizione + QLatin1Char(' ') + f.sizeText;
        }
        const int i = row(d, fanLine);
        // The discount is a fraction taken from a slot chosen by make: 18 for Gebhardt and
        // Nicotra, 3 for the others.
        const double disc = Discount(marca == Gebhardt || marca == Nicotra ? 18 : 3);
        RigaListino &r = rows[i];
        r.etichetta22 = pr(27400);
        r.etichetta30 = pr(17010);
        // The stored amount is already net, so the list price is worked back from it: 800 at a
        // discount of 0.20 gives 800 / 0.80 = 1000, shown beside "20.00%".
        if (visible && fanLine >= 0 && fanLine < n) {
            r.prezzoLordo25 = FormatCurrencyWithSymbol(S, ScaleCurrency(lineAmount(fanLine), 1.0 / (1.0 - disc)));
            r.sconto34 = QString::asprintf("%.2f%s", disc * 100, "%");
        }
        // An option of zero or less counts as 1 and gives no note. The note does not depend on
        // price visibility.
        double mult = GetOptionValue(QStringLiteral("MOLTPRICE_FAN"));
        if (mult <= 0)
            mult = 1;
        if (mult != 1)
            r.nota37 = QString::asprintf("(with mult. X %.3f)", mult);
    }
    if (!plug507 && !direct && !isNone(SIGLACINGHIA))
        row(SIGLACINGHIA, belt);
    if (GetValAccessorio(183) != 486)
        row(QString::asprintf("Inverter %.2f kW", INVERTERTABELLA ? POTINVERTER : m.KW), RIGAINVERTER);
    if (GetValAccessorio(184) != 488)
        row(QStringLiteral("Mainswitch Sezionatore"), RIGASEZIONATORE);

    // The motor and its slide.
    int z = int(GetOptionValue(QStringLiteral("ZIEHLSERIE")));
    if (plug507 && marca == ZiehlAbegg && SERIE == 6)
        z = 1;
    // Without accessory 507 the motor is listed in all cases. With it, the motor appears just for
    // Punker, or for ZiehlAbegg with z at 1, and then only if the fan code is not "-1".
    const bool motorRows = !plug507 || ((marca == Punker || (marca == ZiehlAbegg && z == 1)) && !isNone(GetFanCode()));
    if (motorRows) {
        QString d;
        if (n > 0) {
            const priceInfo &line = m_aPrezzi.at(0);
            if (line.idxDistinta >= 0 && line.idxDistinta < m_aDistinta.size())
                d = m_aDistinta.at(line.idxDistinta).descrizione;
            else
                d = line.testoRiga.isEmpty() ? line.codArt : line.testoRiga;
        }
        row(d);
        const int i = row(ui(167700), 0);
        const bool big = m.MOTORE == 4 || m.MOTORE == 5 || m.MOTORE == 6;
        double disc = Discount(big ? 1 : 0);
        if (GetValAccessorio(54) == 99999999)
            disc = GetValAccessorio(194) == 518 ? Discount(big ? 20 : 21) : 0.0;
        RigaListino &r = rows[i];
        r.etichetta22 = pr(27400);
        r.etichetta30 = pr(17010);
        if (visible && n > 0) {
            r.prezzoLordo25 = FormatCurrencyWithSymbol(S, ScaleCurrency(lineAmount(0), 1.0 / (1.0 - disc)));
            r.sconto35 = QString::asprintf("%.2f%s", disc * 100, "%");
        }
        if (m.IDSLITTA != -1 && m.lunghezzaSlitta != -1 && !direct) {
            // This append may move the rows, so the reference r taken above must not be used after
            // it.
            const int j = row(QStringLiteral("Motor slide"), 1);
            rows[j].etichetta30 = QStringLiteral("COD ") + m.codSlitta;
        }
    }

    // Outlet dampers follow the main-switch line; the sheet metal is last.
    int next = std::max({belt, RIGAINVERTER, RIGASEZIONATORE}) + 1;
    // The cursor next starts after the highest of the belt, inverter and main switch lines, and
    // each damper present takes one line. With those at 9, 10 and 11, this damper is 12, the
    // second 13 and the sheet metal 14, so the tests must run in the order in which the prices
    // were added.
    if (GetValAccessorio(247) == 888) {
        const int line = next++;
        row(QString::asprintf("%s - %s N° %.0f", ui(12953).toUtf8().constData(), GIUNTO.descrizione.toUtf8().constData(),
                              line < n ? m_aPrezzi.at(line).qta : 0.0),
            line);
    }
    // 2054 gives the priced row alone, 2055 the unpriced size row further down, and 2056 both.
    const int a291 = GetValAccessorio(291);
    if (a291 == 2054 || a291 == 2056) {
        const int line = next++;
        row(QString::asprintf("%s - %s N° %.0f", ui(12142).toUtf8().constData(), GIUNTO_M.descrizione.toUtf8().constData(),
                              line < n ? m_aPrezzi.at(line).qta : 0.0),
            line);
    }
    row(QString::asprintf("%s mq %.2f", pr(367005).toUtf8().constData(), CalcCarpenteria()), next < n ? next : -1);
    if (GetValAccessorio(56) == 157)
        row(GetValAccessorio(247) == 889
                ? QString::asprintf("%s - %dx%d", ui(355998).toUtf8().constData(), int(ABOCCA), int(LBOCCA))
                : QString::asprintf("%s - %.0fx%.0f", ui(355998).toUtf8().constData(), GIUNTO.dimH, GIUNTO.dimB));
    if (a291 == 2055 || a291 == 2056)
        row(QString::asprintf("%s - %.0fx%.0f", ui(12143).toUtf8().constData(), GIUNTO_M.dimH, GIUNTO_M.dimB));
    return rows;
}

// Writes one line per row, with tab-separated cells, after the text from FillPriceText.
void CVentMandata::FillOfferText(QString &text)
{
    FillPriceText(text, 0);
    for (const RigaListino &r : OfferRows()) {
        text += r.testo + QLatin1Char('\t') + r.importo;
        const QString extra[6] = {r.etichetta22, r.prezzoLordo25, r.etichetta30, r.sconto34, r.sconto35, r.nota37};
        bool any = false;
        for (const QString &e : extra)
            any = any || !e.isEmpty();
        // The six extra cells are written together or not at all, empty ones included, so each
        // keeps its column. A slide row with just its code has two empty cells before the code and
        // three after it.
        if (any)
            for (const QString &e : extra)
                text += QLatin1Char('\t') + e;
        text += QLatin1Char('\n');
    }
}

// Appends two lines without clearing the list. The second is a translated template whose (V1)
// becomes the pole text and (V2) the motor power with two decimals.
void CVentMandata::GetDescrizione(QStringList &lines)
{
    lines.append(pr(ISRIPRESA ? 102300 : 102310) + QStringLiteral(" - ") + pr(GetValAccessorio(51) == 146 ? 12130 : 12140));
    QString t = pr(102390);
    ReplacePlaceholder(QStringLiteral("(V1)"), t, qv::FanPoleText(DATIMOTORE.MOTORE));
    ReplacePlaceholder(QStringLiteral("(V2)"), t, QString::asprintf("%.2f", DATIMOTORE.KW));
    lines.append(t);
}
