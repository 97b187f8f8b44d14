// The spray-nozzle humidifier section: separators, pressure drop, weight,
// prices, production variables, pictures, report values and offer rows.

#include "sections/humidifiers/UmidifUgelli.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/PriceVisibility.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/SectUnit.h"

namespace {

// Turns the section's accessory choices into pressure drop, weight, prices, pictures and printed
// texts, leaving general humidifier work to the base class. Accessory 71 gives the water supply,
// 165 the nozzle execution, and 73 and 227 the first and second droplet separator. Two pieces of
// state link the methods: GetPerditaCarico leaves the separators' share in PerditaSeparatore for
// the report, and CalcPrezzo fills m_aPrezzi in a fixed row order that OfferRows counts on. The
// option PREZZOSEPGOCCEBATT switches weight, prices and offer rows together: at 0 the separators
// are weighed and priced on their own.
double opt(const char *key) { return GetOptionValue(QString::fromLatin1(key)); }
QString ui(int id) { return InterfaceLanguage().GetText(id); }
QString pr(int id) { return PrintLanguage().GetText(id); }

// Works on its own copy of the text and replaces one marker per pair: {1, "INOX"} puts INOX where
// (V1) stands.
QString fill(QString text, const QList<std::pair<int, QString>> &values)
{
    for (const auto &[n, v] : values)
        ReplacePlaceholder(QStringLiteral("(V%1)").arg(n), text, v);
    return text;
}

} // namespace

CUmidifUgelli::CUmidifUgelli() : CUmidificatore(19)
{
    m_nIdDescr = 10380;
    m_nIdCaption = 10380;
    m_strDescr = ui(10380);
    SetCaptionText(m_strDescr);
    m_nFattoreLarghezza = 20;
    m_szEmf = QStringLiteral("ugelliPerdere.emf");
    m_aPrezzi = QList<priceInfo>(2);
    m_strTemplate = QStringLiteral("UmidifUgelli.ogl");
    m_strTemplateCom = QStringLiteral("ComUmidificazioni.ogl");
    Efficienza = 0.0;
    SetModified(false);
}

CUmidifUgelli::~CUmidifUgelli() = default;

// Translates a value of accessory 73 into the index GetPrezzoSeparatore takes. Values without an
// index, 200 among them, give -1, and GetPeso and CalcPrezzo pass that on unfiltered.
int CUmidifUgelli::SeparatorIndex(int value)
{
    switch (value) {
    case 197: return 3;
    case 198: return 4;
    case 199: return 2;
    case 724: return 6;
    case 725: return 10;
    case 726: return 11;
    case 727: return 12;
    case 728: return 13;
    case 729: return 20;
    case 730: return 21;
    case 731: return 22;
    case 732: return 23;
    case 733: return 30;
    case 734: return 31;
    case 735: return 32;
    case 736: return 33;
    default: return -1;
    }
}

// Accessory 227 has its own value numbers but shares the index space of SeparatorIndex: 737 and
// 197 both give 3, 741 and 725 both give 10. A new separator offered in both places needs an entry
// in each switch.
int CUmidifUgelli::SecondSeparatorIndex(int value)
{
    switch (value) {
    case 741: return 10;
    case 742: return 11;
    case 743: return 12;
    case 744: return 13;
    case 737: return 3;
    case 738: return 4;
    case 739: return 2;
    case 740: return 6;
    default: return -1;
    }
}

// Only 197 to 200 are renumbered; other values come back unchanged, so TIPOSEP reads 4 for 198 but
// 724 for 724.
int CUmidifUgelli::SeparatorType(int value)
{
    switch (value) {
    case 197: return 1;
    case 198: return 4;
    case 199: return 2;
    case 200: return 5;
    default: return value;
    }
}

QString CUmidifUgelli::SeparatorMaterial(int value)
{
    switch (value) {
    case 197: case 733: return QStringLiteral("Zincato");
    case 198: case 734: return QStringLiteral("Alluminio");
    case 199: case 735: return QStringLiteral("INOX");
    case 724: case 736: return QStringLiteral("INOX316");
    default: return (value >= 725 && value <= 732) ? QStringLiteral("PVC") : QString();
    }
}

// Describes the first separator only; accessory 227 plays no part. The text is both stored in the
// argument and returned.
QString CUmidifUgelli::GetMateriale(QString &text)
{
    text = SeparatorMaterial(GetValAccessorio(73));
    return text;
}

// A missing record or a val1 of zero or less falls back to 170, so positions derived from the
// thickness never use zero.
double CUmidifUgelli::GetSpessoreSep()
{
    const auto rec = m_mapValAccessori.constFind(GetValAccessorio(73));
    return rec != m_mapValAccessori.constEnd() && rec->val1 > 0.0 ? rec->val1 : 170.0;
}

double CUmidifUgelli::GetAltBacinella()
{
    const double h = opt("ALTBACINELLAUGELLI");
    // -1 means the nozzle option is not set, and the general tray height applies. A 0 counts as a
    // real setting and is returned.
    return h == -1.0 ? opt("ALTBACINELLA") : h;
}

void CUmidifUgelli::LoadParti(infoPannelliSezione &module)
{
    // Zeroed before the base call, so the base loads its parts with no door size left from an
    // earlier run.
    m_dLargPorta = 0.0;
    m_dAltPorta = 0.0;
    CUmidificatore::LoadParti(module);
}

void CUmidifUgelli::OnAccessorioChanged(int accessoryId, int valueId)
{
    if (accessoryId == 71 || accessoryId == 165 || accessoryId == 214) {
        // Only the execution values carry a standard length, in val1, cut to a whole number. If
        // the record is missing, the previous length stays.
        if (valueId == 445 || valueId == 444) {
            const auto rec = m_mapValAccessori.constFind(valueId);
            if (rec != m_mapValAccessori.constEnd())
                m_nLunghezzaStd = int(rec->val1);
        }
        m_dOffsetPicture = 0.0;
        qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
        SetModified(true);
    }
    // Outside the condition, so the base hears of every accessory change, not just the three
    // handled here.
    CUmidificatore::OnAccessorioChanged(accessoryId, valueId);
}

int CUmidifUgelli::GetNElemCV()
{
    const int B = Unit() ? int(Unit()->GetBase1At(m_nPosizione, m_bRipresa != 0)) : 0;
    // Elements go in steps of 25 after the first 67, plus two, plus one more when over 4 remains.
    // For B = 1000, c = 933 / 25 = 37, and 37 * 25 + 71 = 996 is below 1000, so the result is 40;
    // B = 992 gives 39. Without a unit B is 0, c truncates to -2 and the result is 0.
    const int c = (B - 67) / 25;
    return c + 2 + (c * 25 + 71 < B ? 1 : 0);
}

double CUmidifUgelli::GetAltElemCV() { return (Unit() ? Unit()->GetAlt1At(99) : 0.0) - 2.0; }

// Both arguments are ignored: the base is given 100 and false whatever the caller asks.
void CUmidifUgelli::SetNoiseBands(int, bool) { CBaseSect::SetNoiseBands(100, false); }

double CUmidifUgelli::GetPosSeparatore()
{
    const double o = opt("POSSEPARATOREUGELLI");
    if (o >= 0.0)
        return 0.0;
    // Here the option is negative and shifts the separator back from the section's end. Length
    // 1500, option -50, profile offset 50 and thickness 170 give 1500 - 50 + 50 - 170 = 1330.
    return GetLunghezza() + o + (m_pOffer ? m_pOffer->GetProfileOffsetValue() : 0.0) - GetSpessoreSep();
}

void CUmidifUgelli::CalcLunghezza(int sizeKey)
{
    // Recalculation is skipped only if the size key is unchanged and the result still holds.
    // IsCalcolata, which rewrites the modified flag, runs only when the keys match.
    if (sizeKey == m_nChiaveMisura && IsCalcolata())
        return;
    // The efficiency depends on the air velocity at this position, so it is refreshed before the
    // base calculates. Without an offer the old value stays.
    if (m_pOffer)
        Efficienza = GetEfficienzaUmid(m_pOffer->GetVelocitaAt(m_nPosizione), 0.0);
    CUmidificatore::CalcLunghezza(sizeKey);
}

bool CUmidifUgelli::IsCalcolata()
{
    // The flag is rebuilt here, not just read: whatever was set before is dropped, and it is
    // raised again only if TempOut lies outside the limits. The limits themselves pass: with 10 to
    // 20, 20.0 is accepted and 20.1 is not.
    SetModified(false);
    if (m_pOffer && !m_pOffer->SaltaControlloTemp && m_bCalcolata) {
        double tmin = 0.0, tmax = 0.0;
        limiti(tmin, tmax);
        if (tmin > TempOut || TempOut > tmax)
            SetModified(true);
    }
    return CalculatedWith(!IsModified());
}

double CUmidifUgelli::GetPerditaCarico(int)
{
    const double humidifier = CalcPressureDrop(GetValAccessorio(165) == 445 ? 119 : 19, 0.0);
    const auto keyOf = [this](int value) {
        const auto rec = m_mapValAccessori.constFind(value);
        return rec != m_mapValAccessori.constEnd() ? int(rec->val2) : 0;
    };
    double first = 0.0;
    const int v = GetValAccessorio(73);
    // The separator's own record decides first, through a positive val2. The fixed keys below
    // serve values whose record has none; a value matching neither adds no drop.
    const int key = keyOf(v);
    if (key > 0)
        first = CalcPressureDrop(key, 0.0);
    else if (v == 197)
        first = CalcPressureDrop(99, 0.0);
    else if (v == 198 || v == 199)
        first = CalcPressureDrop(97, 0.0);
    else if (v == 200)
        first = CalcPressureDrop(98, 0.0);
    const int key2 = keyOf(GetValAccessorio(227));
    const double second = CalcPressureDrop(key2 > 0 ? key2 : 97, 0.0);
    // Kept in the member so the report can print the separators' share by itself (id 187).
    PerditaSeparatore = first + second;
    return humidifier + PerditaSeparatore;
}

double CUmidifUgelli::GetPeso()
{
    double w = CBaseSectGrid::GetPeso();
    // Only the weights, written through the first argument, are wanted here; the returned prices
    // are ignored. Width and height are cut to whole numbers, as in CalcPrezzo, so both ask for
    // the same size.
    if (int(opt("PREZZOSEPGOCCEBATT")) == 0) {
        const int width = int(LarghezzaSeparatore());
        const int height = Unit() ? int(Unit()->GetAlt1At(m_nPosizione)) : 0;
        double a = 0.0, b = 0.0;
        GetPrezzoSeparatore(&a, SeparatorIndex(GetValAccessorio(73)), width, height, false);
        GetPrezzoSeparatore(&b, SecondSeparatorIndex(GetValAccessorio(227)), width, height, true);
        w += a + b;
    }
    return w;
}

void CUmidifUgelli::CalcPrezzo()
{
    BuildHandleText();
    const QStringList codes{GetValAccessorio(71) == Pump ? QStringLiteral("UMIDIF_UGELL0_SINGOL0")
                                                          : QStringLiteral("UMIDIF_UGELL0_PERDERE")};
    // Starting from a fresh list keeps a repeated calculation from adding rows behind the old
    // ones. The nozzle price is row 0.
    m_aPrezzi = QList<priceInfo>(codes.size());
    LoadPrezziCodici(codes, false);
    if (int(opt("PREZZOSEPGOCCEBATT")) == 0) {
        const int width = int(LarghezzaSeparatore());
        const int height = Unit() ? int(Unit()->GetAlt1At(m_nPosizione)) : 0;
        const std::pair<int, bool> separators[] = {{SeparatorIndex(GetValAccessorio(73)), false},
                                                   {SecondSeparatorIndex(GetValAccessorio(227)), true}};
        // Both separators get a row even when the price is zero. This keeps them at rows 1 and 2
        // and the sheet metal at row 3, the numbers OfferRows uses.
        for (const auto &[index, second] : separators) {
            double weight = 0.0, factor = 1.0;
            qint16 kind = 0;
            const Currency price = GetPrezzoSeparatore(&weight, index, width, height, second, &factor, &kind);
            priceInfo line(price);
            line.numExtra = kind;
            // The fixed price is set only for a real price with a factor other than 1; otherwise
            // the row keeps its default.
            if (price > Currency() && factor != 1.0)
                line.prezzoFisso = ScaleCurrency(price, factor);
            m_aPrezzi.append(line);
        }
    }
    CalcCarpenteria();
    // The sheet metal is one lump sum, hence quantity 1. It comes last: row 3 after the
    // separators, row 1 without them.
    priceInfo sheet(CalcPrezzoLamiere(0));
    sheet.qta = 1.0;
    m_aPrezzi.append(sheet);
    m_dPesoLamiere = 0.0;
}

double CUmidifUgelli::GetParametro(const QString &name)
{
    // Names match in any letter case. Unknown ones go to the base as the caller wrote them.
    const QString key = name.toUpper();
    if (key == QLatin1String("TIPOSEP"))
        return SeparatorType(GetValAccessorio(73));
    if (key == QLatin1String("LENCERTO"))
        return 0.0;
    // With length 1500 and thickness 170, LENCAMERA is 1670 and BASECAMERA below is 1230.
    if (key == QLatin1String("LENCAMERA"))
        return GetLunghezza() + GetSpessoreSep();
    if (key == QLatin1String("BASECAMERA"))
        return GetLunghezza() - 270.0;
    return CUmidificatore::GetParametro(name);
}

QString CUmidifUgelli::NomeFigura()
{
    const int w = GetValAccessorio(71);
    if (w != Pump && w != Once)
        return QString();
    const QString stem = w == Pump ? QStringLiteral("ugelliPompa") : QStringLiteral("ugelliPerdere");
    // Execution 445 is tested before accessory 214, so it wins when both apply: pump with 445 and
    // 599 gives ugelliPompa2.emf, pump with 444 and 599 gives ugelliPompa1.emf.
    if (GetValAccessorio(165) == 445)
        return stem + QStringLiteral("2.emf");
    if (GetValAccessorio(214) == 599)
        return stem + QStringLiteral("1.emf");
    return stem + QStringLiteral(".emf");
}

void CUmidifUgelli::DrawPicture(QPainter &painter, const QRectF &rect, int flags)
{
    const QString name = NomeFigura();
    if (!name.isEmpty())
        m_szEmf = name;
    // Must be set before the base draws. The section is shown open unless accessory 99 holds 268.
    m_bDisegnaAperta = GetValAccessorio(99) != 268;
    CUmidificatore::DrawPicture(painter, rect, flags);
}

// ---- report, description, offer rows ------------------------------------------------

QString CUmidifUgelli::separatorText(int value)
{
    switch (value) {
    case 197: return pr(100205);
    case 198: return pr(100211);
    case 199: return pr(100200);
    case 200: return pr(100210);
    default: return QString();
    }
}

void CUmidifUgelli::GetDescrizione(QStringList &lines)
{
    lines.append(pr(GetValAccessorio(71) == Pump ? 102260 : 102250));
    QString material;
    // Values other than 197 to 200 leave the material empty; the line is still added, with nothing
    // in place of (V1).
    switch (GetValAccessorio(73)) {
    case 197: material = pr(98160); break;
    case 198: material = pr(98170); break;
    case 199: material = pr(98150); break;
    case 200: material = pr(98180); break;
    default: break;
    }
    lines.append(fill(pr(102400), {{1, material}}));
}

void CUmidifUgelli::GetReportVar(int id, QString &text)
{
    // The separator page's values take precedence over the table lookup below.
    if (ValorePaginaSeparatore(id, text))
        return;
    // A single blank is the answer for ids not in the table, and for cases below that return
    // without setting a text, such as 187 with no separator drop.
    text = QStringLiteral(" ");
    LookupIndex(QStringLiteral("UMIDIFUGELLI"), id);
    if (id == -1)
        return;
    COffer *u = m_pOffer;
    const int w = GetValAccessorio(71);
    const double drop = GetPerditaCarico(0) - PerditaSeparatore;
    switch (id) {
    case 1: text = w == Once ? pr(99040) : w == Pump ? pr(99030) : QString(); return;
    case 2: {
        const int v = GetValAccessorio(73);
        const auto rec = m_mapValAccessori.constFind(v);
        // A text number in the record's val3 goes before the fixed texts, which know only 197 to
        // 200.
        text = rec != m_mapValAccessori.constEnd() && rec->val3 > 0 ? pr(int(rec->val3)) : separatorText(v);
        return;
    }
    case 3: text = fill(pr(100910), {{1, TestoMaterialeBacinella()}}); return;
    case 10: text = QString::asprintf("%.0f", u ? double(u->GetPortataAt(m_nPosizione)) : 0.0); return;
    case 11: text = QString::asprintf("%.2f", RoundToDecimals(u ? u->GetVelocitaAt(m_nPosizione) : 0.0, 2)); return;
    case 12: { QString s; text = GetShortCode(s); return; }
    case 13: case 14: case 15: case 16: text.clear(); return;
    case 21: text = GetValAccessorio(165) == 444 ? QStringLiteral("1") : QStringLiteral("2"); return;
    case 75: text = fill(pr(100970), {{2, TestoMaterialeBacinella()}}); return;
    case 111: {
        const int a = GetValAccessorio(148);
        if (a == 384) text = pr(12101);
        else if (a == 827) text = pr(12102);
        else if (a == 828) text = pr(12103);
        return;
    }
    case 187:
        if (PerditaSeparatore > 0.0)
            text = fill(pr(95865), {{1, QString::asprintf("%.1f", PerditaSeparatore)}});
        return;
    case 1114: text = QString::asprintf("%.2f", TempIn); return;
    case 1115: text = QString::asprintf("%.2f", UmRel); return;
    case 1116: text = QString::asprintf("%.2f", TempOut); return;
    case 1117: text = QString::asprintf("%.2f", UmOut); return;
    case 1118: text = QString::asprintf("%.2f", drop); return;
    case 1222: text = fill(pr(95866), {{1, QString::asprintf("%.0f", drop)}}); return;
    case 9001: text.clear(); return; // the unit keeps no humidification note
    case 80000: text = QString::asprintf("%.1f", drop); return;
    // Four texts, 10 apart: once-through gives 105260 with 444 and 105270 otherwise, pump gives
    // 105280 and 105290.
    case 102000: text = pr(105270 + (w == Pump ? 20 : 0) - (GetValAccessorio(165) == 444 ? 10 : 0)); return;
    case 102001:
        text = separatorText(GetValAccessorio(73)) + QStringLiteral(". ") + fill(pr(105340), {{1, TestoMaterialeBacinella()}});
        return;
    default: CUmidificatore::GetReportVar(id, text); return;
    }
}

QList<CUmidifUgelli::OfferRow> CUmidifUgelli::OfferRows()
{
    QList<OfferRow> rows;
    COffer *u = m_pOffer;
    const QString S = u ? u->GetCurrencySymbol() : QString();
    const bool prices = qv::PricesVisible(u);
    // Amounts stay empty when prices are hidden, and also when they are zero, so no row prints a
    // zero price.
    const auto money = [&](const Currency &c) {
        return prices && c != Currency() ? FormatCurrencyWithSymbol(S, c) : QString();
    };
    const double base1 = Unit() ? Unit()->GetBase1At(m_nPosizione, m_bRipresa != 0) : 0.0;
    const double supply1 = Unit() ? Unit()->GetBase1At(99, false) : 0.0;
    const double alt1 = Unit() ? Unit()->GetAlt1At(m_nPosizione) : 0.0;
    QString quantity;
    // Whole strips are counted by integer division, then multiplied by the height. With height
    // 1000 and a width of 2000, value 197 gives 2000 / 33 = 60 strips, so 60.00 m; value 198 gives
    // 50 strips of 210, so 10.50 mq. The text is printed only when separators are not priced
    // separately.
    switch (GetValAccessorio(73)) {
    case 197: quantity = QString::asprintf("Sep. gocce 2 pieghe PVC %.2f m", alt1 * (int(supply1) / 33) / 1000.0); break;
    case 198: quantity = QString::asprintf("Sep. gocce 3 pieghe alluminio %.2f mq", alt1 * 210.0 * (int(base1) / 40) / 1e6); break;
    case 199: quantity = QString::asprintf("Separatore gocce 3 pieghe Inox %.2f mq", alt1 * 210.0 * (int(base1) / 40) / 1e6); break;
    case 200: quantity = QString::asprintf("Sep. gocce 4 pieghe PVC %.2f m", alt1 * (int(supply1) / 25) / 1000.0); break;
    default: break;
    }
    const bool separators = int(opt("PREZZOSEPGOCCEBATT")) == 0;
    if (separators) {
        QString first, second;
        GetReportVar(2, first);
        const int v2 = GetValAccessorio(227);
        const auto rec = m_mapValAccessori.constFind(v2);
        if (rec != m_mapValAccessori.constEnd() && rec->val3 > 0)
            second = pr(int(rec->val3));
        // The numbers passed to ImportoRiga follow the order in which CalcPrezzo appends its rows;
        // change one and the other must follow.
        rows.append({first, money(ImportoRiga(1))});
        rows.append({second, money(ImportoRiga(2))});
    } else {
        rows.append({quantity, {}});
    }
    // The sheet metal's row number depends on whether the two separator rows precede it, so this
    // reads the same option as CalcPrezzo.
    if (u && u->m_bStampaMqCarpenteria)
        rows.append({QString::asprintf("%s mq. %.2f ", pr(26085).toUtf8().constData(), CalcCarpenteria()),
                     money(ImportoRiga(separators ? 3 : 1))});
    return rows;
}

void CUmidifUgelli::FillOfferText(QString &text)
{
    // Row 0, the nozzle section itself, is written first; the other rows follow as text, tab,
    // amount, one per line.
    FillPriceText(text, 0);
    for (const OfferRow &row : OfferRows())
        text += row.testo + QLatin1Char('\t') + row.importo + QLatin1Char('\n');
}
