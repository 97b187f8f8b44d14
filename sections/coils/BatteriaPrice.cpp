// The water coil's construction parameters, price codes, price lines and the
// outer diameter of its header connections.

#include "sections/coils/BatteriaSect.h"

#include "core/StaticTables.h"

#include "calc/Prezzi.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"

#include <QHash>
#include <cmath>

namespace {

double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
// A null section counts as type 0, which none of the type tests below accept, so callers can pass
// a missing neighbour without checking it first.
int typeOf(const CBaseSect *s) { return s ? s->m_nTipo : 0; }
// Types 2 and 4 are both wet and heating, while type 5 is heating but not wet, so neither test can
// stand in for the negation of the other.
bool isWet(const CBaseSect *s)
{
    const int t = typeOf(s);
    return (t >= 1 && t <= 4) || (t >= 17 && t <= 19) || t == 29;
}
bool isHeating(const CBaseSect *s)
{
    const int t = typeOf(s);
    return t == 2 || t == 4 || t == 5;
}
// Type 29 counts as cooling only while its Raffreddamento is 1, hence the cast. The cast of a null
// pointer yields null, and type 0 has failed the comparisons by then.
bool isCooling(const CBaseSect *s)
{
    const int t = typeOf(s);
    const auto *c = dynamic_cast<const CBatteriaSect *>(s);
    return t == 1 || t == 3 || (t == 29 && c && c->Raffreddamento == 1);
}

// Header count of a connection text by its "2x", "3x", "4x" marker.
double headerCount(const QString &text)
{
    // The first marker found decides, and a text without one, the empty text included, means a
    // single header. For example, 3x2" gives 3 and 42 mm gives 1.
    if (text.contains(QLatin1String("2x")))
        return 2;
    if (text.contains(QLatin1String("3x")))
        return 3;
    if (text.contains(QLatin1String("4x")))
        return 4;
    return 1;
}

// The "rows and hours" factor of a coil with fewer than 4 rows, by size key.
double rowsHoursFactor(int size)
{
    // Index 0 is only a filler so that the size key indexes directly. Sizes 2 and 3 share 1.0345,
    // sizes 4 and 5 share 1.069, and a key outside 1 to 15 gives 0.
    static const double factors[16] = {0,      1.0,    1.0345, 1.0345, 1.069, 1.069, 1.1035, 1.138,
                                       1.1725, 1.207,  1.2415, 1.276,  1.3105, 1.345, 1.3795, 1.414};
    return size >= 1 && size <= 15 ? factors[size] : 0.0;
}

} // namespace

// ---- construction parameters ------------------------------------------------------

void CBatteriaSect::GetMaxCoilSize(double &width, double &height)
{
    // Width and height are maximised separately, so the result can combine two coils: 1800 x 900
    // and 1500 x 1200 give 1880 x 1280 with the margin of 80. Without a unit or a coil the result
    // is 80 x 80, not 0.
    width = height = 0.0;
    if (COffer *u = unitOf()) {
        for (CBaseSect *s : u->Sezioni())
            if (COffer::IsCoilSection(s, false))
                if (auto *c = dynamic_cast<CBatteriaSect *>(s)) {
                    width = std::max(width, double(c->BASE));
                    height = std::max(height, double(c->ALT));
                }
    }
    width += 80.0;
    height += 80.0;
}

// Gives the largest panel width and height and the frame count of a separator kind. On false the
// three outputs are left as they were, so a caller must test the result before using them.
bool CBatteriaSect::GetLimitiSeparatore(int &width, int &height, int &count)
{
    if (Separatore == 1 || Separatore == 2) {
        width = 1600, height = 1500, count = 2;
        return true;
    }
    if (Separatore == 4 || Separatore == 5) {
        width = 1400, height = 1250, count = 3;
        return true;
    }
    return false;
}

// The first argument of the sheet query follows the separator kind: 1 for kinds 1 and 4, 3 for
// kinds 2 and 5. The answer is text, and one that isn't a number converts to 0, which
// CalcSeparatorPanels takes as no value.
double CBatteriaSect::GetLamieraSeparatore()
{
    COffer *u = unitOf();
    if (!u)
        return 0.0;
    if (Separatore == 1 || Separatore == 4)
        return u->GetInfoLamiera(1, 1.0, 1).toDouble();
    if (Separatore == 2 || Separatore == 5)
        return u->GetInfoLamiera(3, 1.0, 1).toDouble();
    return 0.0;
}

// Besides returning the fin or frame value, this stores the panel layout in four members. They are
// cleared first so that a kind without limits can't keep an earlier layout, and they stay filled
// when only the sheet factor is missing. Both formulas work on the size of one panel; the panel
// counts don't enter them.
double CBatteriaSect::CalcSeparatorPanels(bool fins)
{
    NPannelliSepL = NPannelliSepH = LarghPannelloSep = AltPannelloSep = 0;
    int maxW = 0, maxH = 0, frames = 0;
    // Separator kinds without panel limits have no panel layout: no value.
    if (!GetLimitiSeparatore(maxW, maxH, frames))
        return 0.0;
    double w = 0.0, h = 0.0;
    GetMaxCoilSize(w, h);
    // Finds the smallest number of equal panels that respects the limit, then rounds the panel
    // down to whole hundreds. With size 3500 and limit 1600, two panels would be 1750, so three
    // are taken and 1166 becomes 1100. A size within the limit stays one panel and only loses its
    // decimals.
    const auto split = [](double size, int limit, int &count, int &panel) {
        if (size > limit) {
            int k = 2;
            while (int(size / k) > limit)
                ++k;
            count = k;
            panel = int(size / k) / 100 * 100;
        } else {
            count = 1;
            panel = int(size);
        }
    };
    split(w, maxW, NPannelliSepL, LarghPannelloSep);
    split(h, maxH, NPannelliSepH, AltPannelloSep);
    // Integer division: one fin for each full 26 of panel width plus one more, so a width of 1100
    // gives 42 + 1 = 43 fins.
    const int n = 1 + LarghPannelloSep / 26;
    const double f = AltPannelloSep > 1000 ? 6.5 : 5.0;
    const double c = frames < 4 ? 140.0 : 180.0;
    // With 2 frames c is 140, so the profile term is 140 + 70 = 210; for a panel 1100 wide the
    // product comes to about 8.86 before it is divided by the sheet factor.
    const double frame = (c + 35.0 * frames) / 1000.0 * 0.01 * 10.0 * LarghPannelloSep / 10.0 * 2.0 * 1.37 * 1.4;
    const double d = GetLamieraSeparatore();
    // A sheet without its weight factor gives no value rather than a division by 0.
    if (d <= 0.0)
        return 0.0;
    if (fins)
        return (frames * 50.0 + 52.0) / 1000.0 * 0.01 * f * (AltPannelloSep * n / 10.0) * 1.37 * 1.4 / d * 1000.0;
    return frame / d * 1000.0;
}

// Answers a parameter by name, ignoring case, and passes names it doesn't handle to the base class
// in their original spelling. Not every query is a pure read: QUOTAD on a type 5 section stores
// QuotaDMax, and the two separator queries rewrite the panel layout. Without a unit both
// neighbours are null.
double CBatteriaSect::GetParametro(const QString &name)
{
    const QString key = name.toUpper();
    COffer *u = unitOf();
    const int pos = m_nPosizione;
    CBaseSect *prev = u ? u->FindSezioneBefore(pos, 1) : nullptr;
    CBaseSect *next = u ? u->FindSezioneAfter(pos, 1) : nullptr;

    if (key == QLatin1String("COSTRCOIL"))
        return COSTRUTTORE;
    if (key == QLatin1String("SPALLEB") || key == QLatin1String("SPALLAB"))
        return GetSpallaBatteria(2);
    if (key == QLatin1String("ALTFUORITUTTO"))
        return AltezzaFuoriTutto;
    if (key == QLatin1String("COILLENTOT"))
        return LunghezzaTotale;
    if (key == QLatin1String("SPALLATOP"))
        return GetSpallaBatteria(3);
    if (key == QLatin1String("SPALLACURVE"))
        return GetSpallaBatteria(1);
    // Only the first coil of a joined group answers 1: the section before must not be wet and the
    // one after must be a wet coil. A missing section before counts as not wet, while a missing
    // one after gives 0.
    if (key == QLatin1String("ISBATTUNITA"))
        return (TipoTamponamento == 2 && CoilHookB() && !isWet(prev) && isWet(next)
                && COffer::IsCoilSection(next, false))
                   ? 1.0
                   : 0.0;
    if (key == QLatin1String("NCOLLOUT"))
        return headerCount(Collout);
    if (key == QLatin1String("NCOLLIN"))
        return headerCount(Collin);
    if (key == QLatin1String("AREABAC") || key == QLatin1String("MQTAMP")) {
        // The value -1 marks that no tray part was found. AREABAC then falls through to the base
        // class, whereas MQTAMP subtracts nothing because the mark is raised to 0.
        double tray = -1.0;
        for (const CQuotaLamiera &part : std::as_const(m_aLamiere))
            if (part.nome == QLatin1String("BACINELLA")) {
                tray = part.superficie;
                break;
            }
        if (key == QLatin1String("AREABAC") && tray >= 0.0)
            return tray;
        if (key == QLatin1String("MQTAMP"))
            return CalcCarpenteria() - std::max(0.0, tray);
    }
    // Dividing by 1,000,000 turns 2000 x 1000 into 2.0. A type 5 section takes the unit's
    // dimensions at its position, and falls back to its own coil size when it has no unit.
    if (key == QLatin1String("AREABATTERIA")) {
        if (m_nTipo == 5 && u)
            return u->GetAlt1At(pos) * (Unit() ? Unit()->GetBase1At(pos, false) : 0.0) / 1000000.0;
        return BaseBatteria * AltBatteria / 1000000.0;
    }
    if (key == QLatin1String("QUOTAD")) {
        // A type 5 section has to cover the longest QuotaD among the unit's coils, so the answer
        // depends on those coils having theirs set already. The value is at least 100, also when
        // there are no coils.
        if (m_nTipo == 5) {
            double d = 0.0;
            if (u)
                for (CBaseSect *s : u->Sezioni())
                    if (auto *c = dynamic_cast<CBatteriaSect *>(s); c && COffer::IsCoilSection(s, false))
                        d = std::max(d, c->QuotaD);
            QuotaDMax = std::max(d, 100.0);
            return QuotaDMax;
        }
        return QuotaD;
    }
    if (key == QLatin1String("QUOTADMAX"))
        return CalcMaxCoilLength();
    if (key == QLatin1String("MATTELSEP"))
        return Separatore == 10 ? 1 : Separatore == 11 ? 2 : Separatore == 12 ? 3 : -1;
    if (key == QLatin1String("CONDB")) {
        // A coil directly before adds its length, so the limit of 200 applies to the two together.
        int len = GetLunghezza();
        if (COffer::IsCoilSection(prev, false))
            len += prev->GetLunghezza();
        return (len < 200 && (int(ALT) * int(BASE)) / 1000000 < 1.5) ? 1.0 : 0.0;
    }
    // COND1 and COND2 exclude each other through TipoCalcolo: mode 2 looks for a heating section
    // before, the other modes for a cooling section after. The type test comes first because it
    // fails on a null neighbour and so keeps the module call from being reached.
    if (key == QLatin1String("COND1")) {
        if (TipoCalcolo == 2)
            return 0.0;
        return (isCooling(next) && next->IsModuleLast()) ? 1.0 : 0.0;
    }
    if (key == QLatin1String("COND2")) {
        if (TipoCalcolo != 2)
            return 0.0;
        return (isHeating(prev) && prev->IsModuleFirst()) ? 1.0 : 0.0;
    }
    if (key == QLatin1String("POSYB")) {
        // A non-zero sheet metal dimension takes precedence. Otherwise the coil is centred in the
        // section: a height of 1200 around a coil of 1000 gives 100.
        const double v = CBaseSect::GetParametro(QStringLiteral("LAM(TAMPHORZB;H)"));
        if (v != 0.0)
            return v;
        return ((u ? u->GetAltezzaSect(pos) : 0) - AltBatteria) * 0.5;
    }
    if (key == QLatin1String("POSYE")) {
        // TAMPVERTC decides for both connection sides whether sheet metal dimensions are used,
        // even though the other side then returns TAMPVERTD. Without them that side gets 80, and
        // the side with latoattacchi 1 gets the remainder: a net base of 2000 and a base of 1700
        // give 2000 - 1780 = 220.
        const bool right = u && u->latoattacchi == 1;
        const double v = CBaseSect::GetParametro(QStringLiteral("LAM(TAMPVERTC;H)"));
        if (v != 0.0)
            return right ? v : CBaseSect::GetParametro(QStringLiteral("LAM(TAMPVERTD;H)"));
        if (!right)
            return 80.0;
        return (u ? u->GetNetBaseAt(pos) : 0) - ((Unit() ? Unit()->GetBase1At(pos, false) : 0.0) + 80.0);
    }
    if (key == QLatin1String("TELAIO"))
        return Spessore;
    if (key == QLatin1String("ALTBATT"))
        return AltBatteria;
    if (key == QLatin1String("BASEBATT"))
        return BaseBatteria;
    if (key == QLatin1String("LENSEP"))
        return BASE;
    if (key == QLatin1String("SPESSEP"))
        return GetSpessoreSep();
    if (key == QLatin1String("TIPOSEP") || key == QLatin1String("SEPARATORE"))
        return Separatore;
    if (key == QLatin1String("RANGHI"))
        return Ranghi;
    if (key == QLatin1String("TIPOCALCOLO"))
        return TipoCalcolo;
    if (key == QLatin1String("CONDCOOLING1")) {
        if (TipoCalcolo != 2)
            return 0.0;
        if (m_nInMulti != 0)
            return 2.0;
        // One type 25 section between this coil and its real neighbour is skipped by looking a
        // step further. A second one in a row isn't, and then the type comparison fails.
        const auto skipJunction = [&](bool before) {
            CBaseSect *s = before ? prev : next;
            if (typeOf(s) == 25 && u)
                s = before ? u->FindSezioneBefore(pos, 2) : u->FindSezioneAfter(pos, 2);
            return s;
        };
        const int a = typeOf(skipJunction(true));
        const int b = typeOf(skipJunction(false));
        return ((a == 10 && b == 5) || (a == 5 && b == 10)) ? 1.0 : 0.0;
    }
    if (key == QLatin1String("SOLOPREDISP"))
        return PREDISP != 0 ? 1.0 : 0.0;
    if (key == QLatin1String("NFORIVASCA"))
        return GetNumForiVasca();
    if (key == QLatin1String("QTAGUIDEVASCA") || key == QLatin1String("QTAESTRUSOGUIDE"))
        return (u && u->GetBaseSect(99) - 2 > 4000) ? 2.0 : 1.0;
    // PIEGA is read through this same method and reaches the base class. If it is 20, the length
    // is the base - 5 - 40 + 76, so a base of 3970 gives 4001 and needs two pieces, while 3969
    // gives exactly 4000 and needs one.
    if (key == QLatin1String("QTAPZBACINELLA"))
        return (u && u->GetBaseSect(99) - 5 - 2.0 * GetParametro(QStringLiteral("PIEGA")) + 76 > 4000) ? 2.0 : 1.0;
    if (key == QLatin1String("YTAMPTOP"))
        return 0.0;
    if (key == QLatin1String("MOLT"))
        return (u && u->IDMacchina >= 9) ? 0.9 : 0.8;
    if (key == QLatin1String("ORERANGHI"))
        return Ranghi >= 4 ? 0.0 : rowsHoursFactor(m_nChiaveMisura);
    if (key == QLatin1String("ALETTESEPROSSO"))
        return CalcSeparatorPanels(true);
    if (key == QLatin1String("TELAIOSEPROSSO"))
        return CalcSeparatorPanels(false);
    if (key == QLatin1String("MQBACROSSO")) {
        // The unit decides which coils get a drip tray (a heating coil
        // next to a wet section shares that section's tray).
        if (!u || !u->HasBacinella(this))
            return 0.0;
        return Spessore + (Separatore != 0 ? IngombroSeparatore : 0.0) + 200.0 + ((u ? u->GetBaseAt(pos) : 0) + 200.0);
    }
    if (key == QLatin1String("TERMOBATT"))
        return TERMOSTATO;
    return CBaseSect::GetParametro(name);
}

// ---- price codes --------------------------------------------------------------------

QString CBatteriaSect::RingNutCode(const QString &connection, bool outlet)
{
    // Turns a connection text into a ring nut code. Removing two characters relies on the count
    // marker standing at the start: 2x2 1/2" becomes 2 1/2" and gives GHIERA0212. An unknown size
    // gives the text -1, not an empty one.
    QString t = connection;
    if (connection.contains(QLatin1String("4x")))
        t = t.mid(2);
    if (connection.contains(QLatin1String("3x")))
        t = t.mid(2);
    if (connection.contains(QLatin1String("2x")))
        t = t.mid(2);
    t = t.trimmed();
    struct Row {
        QStringList sizes;
        const char *code;
    };
    const QList<Row> rows = {
        {{QStringLiteral("1\""), QStringLiteral("35 mm")}, "GHIERA0100"},
        {{QStringLiteral("1 1/4\""), QStringLiteral("42 mm")}, "GHIERA0114"},
        {{QStringLiteral("1 1/2\""), QStringLiteral("48 mm")}, "GHIERA0112"},
        {{QStringLiteral("1/2\""), QStringLiteral("12 mm")}, "GHIERA0012"},
        {{QStringLiteral("2 1/2\""), QStringLiteral("76 mm")}, "GHIERA0212"},
        {{QStringLiteral("2\""), QStringLiteral("60 mm"), QStringLiteral("54 mm")}, "GHIERA0200"},
        {outlet ? QStringList{QStringLiteral("3\""), QStringLiteral("90 mm"), QStringLiteral("80 mm")}
                : QStringList{QStringLiteral("3\""), QStringLiteral("90 mm")},
         "GHIERA0300"},
        {outlet ? QStringList{QStringLiteral("3/4"), QStringLiteral("28 mm"), QStringLiteral("22 mm"),
                              QStringLiteral("3/4\"")}
                : QStringList{QStringLiteral("3/4"), QStringLiteral("28 mm"), QStringLiteral("3/4\"")},
         "GHIERA0304"},
        {{QStringLiteral("4\""), QStringLiteral("108 mm"), QStringLiteral("2x4\"")}, "GHIERA0400"},
        {{QStringLiteral("5\""), QStringLiteral("128 mm")}, "GHIERA0500"},
    };
    // The whole text is compared, not a part of it, so 1 1/2" can't be taken for 1/2". The outlet
    // lists also accept 80 mm and 22 mm, which the inlet lists don't.
    for (const Row &r : rows)
        if (r.sizes.contains(t))
            return QString::fromLatin1(r.code);
    return QStringLiteral("-1");
}

// The code is both stored in text and returned. The size number comes from Unit() first and from
// the offer only without it, so type 3 at size 7 gives BATTERIAFREDDA7. For @PRICEBATTF@ a type
// other than 1 or 3 gives an empty code, which CalcPrezzo treats as not listed.
QString CBatteriaSect::GetCodicePrezzo(QString &text, const QString &priceCode)
{
    const int size = Unit() ? Unit()->GetIdMacchina() : (unitOf() ? unitOf()->IDMacchina : 0);
    const auto is = [&](const char *code) { return priceCode.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; };
    if (is("CODGCOLLIN"))
        text = RingNutCode(Collin, false);
    else if (is("CODGCOLLOUT"))
        text = RingNutCode(Collout, true);
    else if (is("@PRICEBATTF@"))
        text = m_nTipo == 3   ? QString::asprintf("BATTERIAFREDDA%d", size)
               : m_nTipo == 1 ? QString::asprintf("BATTERIADX%d", size)
                              : QString();
    else if (is("@PRICEBATTC@"))
        text = QString::asprintf("BATTERIACALDA%d", size);
    else if (is("@PRICESEP@"))
        text = QString::asprintf("BATTERIASEP%d", size);
    else
        return CBaseSect::GetCodicePrezzo(text, priceCode);
    return text;
}

// ---- price lines --------------------------------------------------------------------

void CBatteriaSect::CalcPrezzo()
{
    // Lines are addressed by fixed index below, so the list must be filled up before anything is
    // written. Assigning a new priceInfo replaces the whole line, which is why quantity, code and
    // text are set after each such assignment.
    while (m_aPrezzi.size() < 5)
        m_aPrezzi.append(priceInfo());
    COffer *u = unitOf();
    MATBAC = u ? u->matBacinella : 0;
    // A missing price: -1 units, which the unit's price reports and stops on.
    const Currency missing(-1, 0);

    // Line 0: the droplet separator.
    if (Separatore != 0 && opt("PREZZOSEPGOCCEBATT") == 0.0) {
        double weight = 0.0, factor = 1.0;
        qint16 count = 0;
        const Currency price =
            GetPrezzoSeparatore(&weight, Separatore, int(BaseBatteria), int(AltBatteria), false, &factor, &count);
        priceInfo &line = m_aPrezzi[0];
        line = priceInfo(price);
        line.numExtra = count;
        // The scaled amount is kept apart in prezzoFisso and leaves the base price unchanged. Zero
        // and negative prices aren't scaled, so a -1 mark can't turn into some other negative
        // amount.
        if (price > Currency() && factor != 1.0)
            line.prezzoFisso = ScaleCurrency(price, factor);
    }
    const bool priced = PrezzoBatteria > 0.0;
    // A water coil of the DBM calculation or of the INTERSAM libraries has no
    // maker's price: the coil is priced by the row of its kind and size in
    // the price list (BATTERIAFREDDA%d, BATTERIACALDA%d). A size without its
    // row fails the section's price, naming the code.
    const bool byPriceCodes = !priced && (m_nTipo == 3 || m_nTipo == 4) && (COSTRUTTORE <= 1 || COSTRUTTORE == 3) &&
                              m_bEsitoCalcolo && Ranghi > 0;
    QString listCode;
    Currency listPrice;
    bool listed = false;
    if (byPriceCodes && PREDISP == 0) {
        GetCodicePrezzo(listCode, m_nTipo == 4 ? QStringLiteral("@PRICEBATTC@") : QStringLiteral("@PRICEBATTF@"));
        CPrezziAccessor &table = CPrezziAccessor::Current();
        // The list price is read only when the accessor stands on a row. Otherwise listed stays
        // false and the coil line below carries the code that was looked for.
        listed = !listCode.isEmpty() && table.Seek(listCode) && !table.IsEOF();
        if (listed)
            listPrice = table.GetPrezzo();
    }
    if (!priced && !byPriceCodes) {
        m_aPrezzi[0].prezzo = missing;
        m_aPrezzi[0].prezzoFisso = Currency();
    }

    // Line 1: the coil.
    priceInfo &coil = m_aPrezzi[1];
    if (byPriceCodes && PREDISP == 0 && !listed) {
        coil = priceInfo(missing);
        coil.qta = NBatt;
        coil.codArtRiga = listCode;
        coil.codiceMancante = true;
    } else if (PREDISP == 0 && (priced || byPriceCodes)) {
        // Surcharge factors of the program: not part of this installation (0).
        const double surcharge = 0.0;
        double value = priced ? (1.0 + surcharge) * PrezzoBatteria : 0.0;
        // The coil's own price is divided by the exchange rate unless the currency option is 11:
        // 1000 at a rate of 2 becomes 500. The test for a positive rate also prevents a division
        // by zero.
        if (opt("VALUTAPREZZI") != 11.0 && u && u->cambio > 0.0)
            value /= u->cambio;
        // The list's row is in the list's currency already.
        coil = priceInfo(priced ? DoubleToCurrency(value) : listPrice);
        coil.qta = NBatt;
        QString descr = DescrizioneBatteria;
        // Points become commas before the connections are appended, so the connection texts keep
        // their own punctuation.
        descr.replace(QLatin1Char('.'), QLatin1Char(','));
        const char *kind = (m_nTipo == 3 || m_nTipo == 4) ? "A " : m_nTipo == 1 ? "ED" : "COND ";
        const QString out = Collout.isEmpty() ? Collin : Collout;
        descr += QStringLiteral("; ")
                 + QString::asprintf("%s %dC IN %s OUT %s %s;", kind, int(NCircuiti), Collin.toUtf8().constData(),
                                     out.toUtf8().constData(), (u && u->latoattacchi == 1) ? "D" : "S");
        coil.testoRiga = descr;
        coil.idDescrDistinta = 356019;
        // Price and quantity of the line must be set by now, since both are passed to the bill of
        // materials. The returned index ties the two entries together and is stored in the line
        // below.
        const int index = AddElemDistBase(descr, coil.prezzo, QString(), QString(), 1, 0, GetPriceQuantity(coil), 0);
        elemdistbase &e = m_aDistinta[index];
        e.tipo = 356019;
        e.codice = (m_nTipo == 3 || m_nTipo == 4 || m_nTipo == 29 || (m_nTipo == 2 && TipoLiq == 9))
                       ? QStringLiteral("BA0")
                       : QStringLiteral("BA1");
        coil.idxDistinta = qint16(index);
    } else if (PREDISP == 0) {
        // No coil price: the line says so instead of carrying a negative amount.
        coil = priceInfo(missing);
        coil.qta = NBatt;
    } else {
        // With PREDISP set the coil costs zero rather than being missing, so it doesn't stop the
        // unit's price.
        coil = priceInfo(Currency());
    }

    // Line 2: sheet metal; line 3 empty.
    m_aPrezzi[2] = priceInfo(CalcPrezzoLamiere(0));
    m_aPrezzi[3] = priceInfo(Currency());

}

// ---- connection sizes ---------------------------------------------------------------

double CBatteriaSect::LookupConnectionSize(const QString &key)
{
    QString k = key;
    // Only leading spaces go, such as the one left when the count in "2x 1 1/2" has been cut off.
    // Spaces inside a size are part of the key.
    while (k.startsWith(QLatin1Char(' ')))
        k.remove(0, 1);
    return qv::ConnectionOutsideDiameter(k);
}

bool CBatteriaSect::IsRefrigerantTps() { return (m_nTipo == 1 || m_nTipo == 2) && COSTRUTTORE == 6; }

// Derives the outer diameter from the connection text, either as its leading number or through the
// size table. An empty Collout is filled from Collin and stays filled, even when the inlet is
// asked for. The inlet of a type 1 coil is always 0.
double CBatteriaSect::GetConnectionSize(bool inlet)
{
    if (inlet && m_nTipo == 1)
        return 0.0;
    if (Collout.isEmpty())
        Collout = Collin;
    const QString t = inlet ? Collin : Collout;
    const bool hasX = t.contains(QLatin1Char('x'));
    int mark = int(t.indexOf(QLatin1Char('"')));
    if (mark < 0)
        mark = int(t.indexOf(QLatin1Char('\'')));
    QString key;
    if (mark < 0) {
        // A plain metric text such as 42 mm already states its diameter and gives 42 without a
        // lookup. A text with DN or an x goes to the table instead, and one without a leading
        // number gives 0.
        if (!t.contains(QLatin1String("DN")) && !hasX) {
            // The leading whole number of the text.
            int i = 0;
            while (i < t.size() && t.at(i) == QLatin1Char(' '))
                ++i;
            int j = i;
            if (j < t.size() && (t.at(j) == QLatin1Char('-') || t.at(j) == QLatin1Char('+')))
                ++j;
            while (j < t.size() && t.at(j).isDigit())
                ++j;
            bool ok = false;
            const int v = t.mid(i, j - i).toInt(&ok);
            return ok ? v : 0.0;
        }
        key = t;
    } else {
        key = t.left(mark);
    }
    // The count before the x isn't part of the size: 2x1 1/2" is first cut at the inch mark to 2x1
    // 1/2 and then to 1 1/2. The x is searched again in the key because it may have stood after
    // the mark. Coils accepted by IsRefrigerantTps keep the full text.
    if (hasX && !IsRefrigerantTps()) {
        const int x = int(key.indexOf(QLatin1Char('x')));
        if (x >= 0)
            key = key.mid(x + 1);
    }
    return LookupConnectionSize(key);
}
