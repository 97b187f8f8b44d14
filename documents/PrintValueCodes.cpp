// Value codes of the printed documents: prices and the price summary, the
// sheet-metal part list, sound levels, energy class and Ecodesign.

#include "documents/PrintValueCodes.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/PriceVisibility.h"
#include "offer/SectionRoles.h"
#include "sections/filters/Filtri.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <cmath>
#include <memory>

namespace {

QString printText(int id) { return PrintLanguage().GetText(id); }

// "Prezzo non calcolato": printed where prices are printed and the unit has none.
constexpr int kNotPricedText = 105690;

// Rule of the amounts: "€" for the price-list currency 11, else the symbol of
// the offer's currency.
QString currencySymbol(const COffer &u)
{
    if (u.IDValuta == 11)
        return QStringLiteral("€");
    QString symbol;
    // GetValuta hands the symbol back through its second argument. Its return value is the
    // currency's name, which code 538 prints, and it is dropped here.
    u.GetValuta(-1, symbol);
    return symbol;
}

// The symbol of a price-summary line: its own currency's, unless the offer
// is in the price-list currency.
QString lineSymbol(const COffer &u, const COffer::PrintedUnit &line)
{
    if (u.IDValuta == 11)
        return currencySymbol(u);
    QString symbol;
    u.GetValuta(line.idValuta, symbol);
    return symbol;
}

// The amount always follows the symbol and one space. Code 5360 does not use this helper, because
// it puts the symbol behind the amount for currencies other than 11.
QString amountText(const QString &symbol, const Currency &amount)
{
    return symbol + QLatin1Char(' ') + FormatCurrency(amount);
}

// An amount less a percentage, rounded to whole cents.
Currency lessPercent(const Currency &amount, double percent)
{
    // The result is rounded here, so sums built from it add up whole cents. For example, 99.99
    // less 12.5 % is 87.49125 and becomes 87.49.
    return Currency::fromDouble(RoundToDecimals(amount.toDouble() * (1.0 - percent / 100.0), 2));
}

bool discountApplies(const COffer &u) { return u.Sconto > 0 || u.ScontoCliente > 0; }
// The two discounts are alternatives and are not combined: with Sconto 10 and ScontoCliente 15 the
// answer is 15, and with ScontoCliente 0 it is 10.
double effectiveDiscount(const COffer &u) { return u.ScontoCliente > 0 ? u.ScontoCliente : u.Sconto; }

// A start position of -1 means that the unit has no return side. Codes for the return then leave
// their text untouched instead of printing a dash.
bool hasReturn(const COffer &u) { return u.PosRipresa != -1; }

// A catalogue item of options group -1 (left out of the options' sum) with no
// price of its own: its section's price lines price it.
bool pricedWithItsSection(const CQuotaLamiera &part)
{
    // The group is kept as text. Empty or non-numeric text converts to 0, so it does not count as
    // group -1. Both conditions must hold: a group -1 item with a cost of its own still prints
    // that cost.
    return part.testi46[0].trimmed().toDouble() == -1.0 && part.costo == Currency();
}


bool isReturnFan(const CBaseSect *s)
{
    // A section that does not implement FanDirection answers false, so firstFan and
    // lastCalculatedFan count it on the supply side.
    const auto *d = dynamic_cast<const qv::FanDirection *>(s);
    return d && d->IsReturnFan();
}

// The first fan of a side: the return-fan flag clear (supply) or set.
CBaseSect *firstFan(const COffer &u, bool returnSide)
{
    // The first fan is returned whether or not it has been calculated, so callers that need
    // results must check that themselves, as fanSfp does.
    for (CBaseSect *s : qv::FanSections(u))
        if (isReturnFan(s) == returnSide)
            return s;
    return nullptr;
}

// The last calculated fan of a side.
CBaseSect *lastCalculatedFan(const COffer &u, bool returnSide)
{
    // There is no early exit, since a later calculated fan of the same side has to replace an
    // earlier one. The result is null when the side has none.
    CBaseSect *found = nullptr;
    for (CBaseSect *s : qv::FanSections(u))
        if (isReturnFan(s) == returnSide && s->IsCalcolata())
            found = s;
    return found;
}

// The specific fan power of one fan, kW/(m³/s): its power over its own flow,
// as the unit's specific fan power takes a numbered fan.
double fanSfp(CBaseSect *s)
{
    // The section may be null: the cast then gives null too, and the test on fan comes before s is
    // used. The flow check also prevents a division by zero. With a power of 1.5 and a flow of
    // 5400 m³/h, which is 1.5 m³/s, the result is 1.0. An answer of 0 means that there is no
    // value.
    const auto *fan = dynamic_cast<const qv::FanEnergyValues *>(s);
    if (!fan || !s->IsCalcolata() || fan->FanFlow() <= 0)
        return 0.0;
    return RoundToDecimals(fan->SecondPower(), 2) / (fan->FanFlow() / 3600.0);
}

// Takes W/(m³/s), so SfpText multiplies its kW figure by 1000 before asking. The upper limits are
// inclusive: 1250 is still SFP3, and anything above it is SFP4.
QString sfpClass(double x)
{
    if (x <= 0)
        return QString();
    if (x <= 500)
        return QStringLiteral("SFP1");
    if (x <= 750)
        return QStringLiteral("SFP2");
    if (x <= 1250)
        return QStringLiteral("SFP3");
    if (x <= 2000)
        return QStringLiteral("SFP4");
    return QStringLiteral("SFP5");
}

// A sound value: printed when positive, to one decimal and trimmed to none.
QString soundText(double v) { return v > 0 ? FormatTrimmedNumber(RoundToDecimals(v, 1), 0) : QString(); }

// The row of the panel sound table for the unit's panel thickness and
// insulation kind; false when no row has that key.
bool casingBands(const COffer &u, double bands[8])
{
    // The table key joins thickness and insulation kind in one number: thickness 50 gives 350 for
    // kind 2, 250 for kinds 1 and 3, and plain 50 for other kinds. The bands may be used only when
    // the answer is true.
    double key = u.SpessorePannelli;
    if (u.m_isolante0 == 2)
        key += 300;
    else if (u.m_isolante0 == 1 || u.m_isolante0 == 3)
        key += 200;
    return qv::sectAttenuation(key, bands);
}

// The middle field of a part text: after the first "-", up to the next.
QString middleField(const QString &text)
{
    // "AB-123-X" and "AB-123" both give "123", while a text without a dash comes back whole.
    const qsizetype first = text.indexOf(QLatin1Char('-'));
    if (first < 0)
        return text;
    const QString rest = text.mid(first + 1);
    const qsizetype next = rest.indexOf(QLatin1Char('-'));
    return next < 0 ? rest : rest.left(next);
}

// The class text of a temporary filter section of a kind with its class
// accessory set; "-" when it gives none.
QString temporaryFilterClass(COffer &u, int type, int accessory, int value)
{
    // The section exists just for this question. The unique_ptr owns it and destroys it on return,
    // so the class is taken out as a text of its own before that.
    std::unique_ptr<CBaseSect> section(u.CreateSezione(type, -1, true));
    auto *filter = dynamic_cast<CFiltri *>(section.get());
    if (!filter)
        return QStringLiteral("-");
    // The accessory has to be set before the class is asked for, because the class is read from
    // the section's state. The code that comes back through the argument is not needed.
    filter->SetValAccessorio(accessory, value);
    int code = 0;
    const QString text = filter->GetClasseFiltro(code);
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// The answer is asked of the unit at each call and not kept here. Only the value 2 counts as yes.
bool ecodesign(COffer &u) { return u.ResetEcodesignFlag() == 2; }

} // namespace

namespace qv {

QString SfpText(double s, double umSfp)
{
    // The bytes are held in a named variable so that the pointer given to asprintf stays valid,
    // and they are UTF-8 because that is what its %s expects. With s = 1.2 the class is that of
    // 1200, SFP3. A umSfp of 1 then prints "SFP3 1.20 kW/(m³/s)", and 1000 prints "SFP3 1200.00
    // W/(m³/s)".
    const QByteArray cls = sfpClass(s * 1000.0).toUtf8();
    return umSfp < 1000 ? QString::asprintf("%s %.2f kW/(m³/s)", cls.constData(), s * umSfp)
                        : QString::asprintf("%s %.2f W/(m³/s)", cls.constData(), s * umSfp);
}

std::optional<double> AgreedPrice(const COffer &u)
{
    // The finite test is needed beside the comparison: a not-a-number is not <= 0, so it would
    // otherwise pass as a price.
    if (!std::isfinite(u.PrezzoConcordato) || u.PrezzoConcordato <= 0)
        return std::nullopt;
    return u.PrezzoConcordato;
}

bool IsUnsavedOffer(const COffer &u)
{
    return u.PROGR <= 0 || u.ANNO <= 0;
}

QString PrintedOfferNumber(const COffer &u)
{
    if (IsUnsavedOffer(u)) {
        // The fixed label steps in when the print language has no text for this entry, so the
        // number's place is not left blank.
        const QString label = PrintLanguage().GetText(942001);
        return label.trimmed().isEmpty() ? QStringLiteral("non salvata") : label;
    }
    // The year loses its century: PROGR 57 of ANNO 2024 prints as "0057-24". The subtraction
    // relies on a full four-digit year.
    return QString::asprintf("%04d-%02d", int(u.PROGR), int(u.ANNO) - 2000);
}

std::optional<double> RecoveryPrintValue(const COffer &u)
{
    // The heat-recovery section at the return start (plate 22, wheel 23).
    if (u.PosRipresa < 0)
        return std::nullopt;
    CBaseSect *s = u.GetSezione(u.PosRipresa);
    if (!s || (s->m_nTipo != 22 && s->m_nTipo != 23))
        return std::nullopt;
    const auto *rec = dynamic_cast<const qv::RecoveryEnergyValues *>(s);
    // A section without the RecoveryEnergyValues interface counts as 0, and 0 or less becomes "no
    // value". A caller that receives a number can therefore rely on it being positive.
    const double v = rec ? rec->UnitReportValue() : 0.0;
    return v > 0 ? std::optional<double>(v) : std::nullopt;
}

QString EnergyClassTemperatureText(const COffer &u)
{
    // Unit types 1 and 2 add their own text to the caption; for other types it stays as it is. The
    // temperature is the same input that codes 56 and 13161 print.
    QString text = printText(90152);
    if (u.m_energyUnitType == 1)
        text += printText(47702);
    else if (u.m_energyUnitType == 2)
        text += printText(47703);
    return text + QString::asprintf(": %.1f °C", u.m_energyInputs[13]);
}

void FillPrintedUnitPrices(const COffer &u, COffer::PrintedUnit &e)
{
    e.prezzo = u.GetNetPrice();
    e.quantita = u.NMACCHINE;
    e.idValuta = u.IDValuta;
    // The list and the total are emptied first, so filling the same entry again does not double
    // its extra prices.
    e.extraPrezzi.clear();
    e.extraPrezzo = Currency();
    for (const ExtraPrezzo &x : u.m_extraPrezzi) {
        // The discount is applied to a copy, which leaves the offer's own extra prices
        // undiscounted; codes 5527 and 5528 add those up. With Sconto 10, an extra price of 100
        // enters the entry as 90.
        ExtraPrezzo line = x;
        line.prezzo = ScaleCurrency(x.prezzo, 1.0 - u.Sconto / 100.0);
        e.extraPrezzi.append(line);
        e.extraPrezzo += line.prezzo;
    }
}

// Code ranges are tested first and return at once, so a switch case with a number inside one of
// them would never be reached. A true answer with an unchanged text means that the code belongs
// here but has nothing to print. The current line, sub-line and part are resolved beforehand from
// indexes kept in the unit, and their pointers are null when the index is out of range. They point
// into the unit's lists, which must not change while they are in use.
bool PriceSoundEnergyValue(COffer &u, int code, QString &text)
{
    // A unit that has not been priced, or whose price failed (-1), has no
    // price to show: no amount of it is printed, never a 0 or a -1.
    const bool shown = IsPriceVisible(u);
    const bool priced = shown && u.HasPrice();
    // The currency is looked up only for the codes that print an amount.
    const auto symbol = [&u] { return currencySymbol(u); };
    const COffer::PrintedUnit *line = u.m_rigaPrezzoCorrente >= 0 && u.m_rigaPrezzoCorrente < u.m_printedUnits.size()
        ? &u.m_printedUnits.at(u.m_rigaPrezzoCorrente)
        : nullptr;
    // A line price of 0 or below counts as missing, so codes 515 and 530 print the "not priced"
    // text instead of an amount.
    const bool linePriced = shown && line && line->prezzo > Currency();
    // A sub-line exists only together with its line. Code 616 relies on this when it uses the line
    // after testing just the sub-line.
    const ExtraPrezzo *subLine = line && u.m_sottoRigaPrezzoCorrente >= 0
            && u.m_sottoRigaPrezzoCorrente < line->extraPrezzi.size()
        ? &line->extraPrezzi.at(u.m_sottoRigaPrezzoCorrente)
        : nullptr;
    const qsizetype items = u.m_lamiere.size();
    // One index runs through both lists, the parts first and the summary rows behind them. With 12
    // parts and 3 summary rows, 0 to 11 are parts, 12 to 14 are summary rows, and anything else
    // gives null.
    const CQuotaLamiera *part = u.m_lamieraStampa >= 0 && u.m_lamieraStampa < items
        ? &u.m_lamiere.at(u.m_lamieraStampa)
        : (u.m_lamieraStampa >= items && u.m_lamieraStampa < items + u.m_righeRiepilogo.size()
               ? &u.m_righeRiepilogo.at(u.m_lamieraStampa - items)
               : nullptr);

    // ---- sheet-metal parts listed for printing, three codes a part
    if (code >= 155001 && code <= 155060) {
        // The 60 codes cover 20 parts. Code 155007 gives n = 2 and remainder 0, which is the
        // middle field of the third listed part.
        const int n = (code - 155001) / 3;
        int listed = -1;
        for (const CQuotaLamiera &p : u.m_lamiere) {
            // The counter moves only for parts flagged for printing, because the || stops before
            // the increment for the others. n is thus a position among the flagged parts, not in
            // the whole list.
            if (!p.flags54[0] || ++listed != n)
                continue;
            switch ((code - 155001) % 3) {
            case 0: text = middleField(p.testi39[1]); break;
            case 1: text = p.idTesto > 0 ? printText(p.idTesto) : QString(); break;
            default: text = p.testi39[0]; break;
            }
            break;
        }
        return true;
    }
    // ---- extra price lines
    if (code >= 301 && code <= 317) {
        text = u.GetExtraPrezzoText(code - 301, 0);
        return true;
    }
    if (code >= 1321 && code <= 1337) {
        text = u.GetExtraPrezzoText(code - 1321, -1);
        return true;
    }
    // ---- sound
    if (code >= 631 && code <= 670) {
        static const int rows[4] = {0, 1, 2, 3};
        static const int inverted[4] = {2, 3, 0, 1};
        // Five groups of eight bands. INVERTIMANDATA exchanges rows 0 and 1 with rows 2 and 3,
        // while the fifth group keeps row 4. Code 648 is group 2, band 1: it reads row 2, or row 0
        // when inverted.
        const int group = (code - 631) / 8;
        const int band = (code - 631) % 8;
        const int row = group == 4 ? 4 : (u.INVERTIMANDATA ? inverted[group] : rows[group]);
        text = soundText(u.m_noiseRows[row][band]);
        return true;
    }
    if (code >= 671 && code <= 675) {
        int row = code - 671;
        // This is the same exchange as for the bands, so that a single value stays with its band
        // row: 0 and 2 change places, as do 1 and 3, and row 4 stays.
        if (u.INVERTIMANDATA && row < 4)
            row = (row + 2) % 4;
        text = soundText(u.m_noiseRows[row][8]);
        return true;
    }
    if (code >= 676 && code <= 684) {
        double bands[8] = {};
        // Without a table row the code is still answered as belonging here, and its text stays as
        // it was.
        if (!casingBands(u, bands))
            return true;
        if (code < 684) {
            // The bands do not go through soundText, so a band of 0 is printed and not left blank.
            text = FormatTrimmedNumber(bands[code - 676], 0);
            return true;
        }
        // The weights are subtracted: a positive entry lowers its band and a negative one raises
        // it. The bands are then added as energies, not as decibels, so two weighted bands of 40
        // give about 43.
        static const double kAWeight[8] = {26.2, 16.1, 8.6, 3.2, 0, -1.2, -1.1, 1.1};
        double sum = 0;
        for (int b = 0; b < 8; ++b)
            sum += std::pow(10.0, (bands[b] - kAWeight[b]) / 10.0);
        double single = 10.0 * std::log10(sum);
        // Written as a negated test so that a not-a-number is caught as well. Everything up to 10
        // becomes 0, which soundText prints as nothing.
        if (!(single > 10))
            single = 0;
        text = soundText(single);
        return true;
    }
    if (code >= 430 && code <= 437) {
        text = QString::asprintf("%.0f", u.m_panelBands[code - 430]);
        return true;
    }

    switch (code) {
    // ---- prices of the unit
    case 29:
        if (priced)
            text = amountText(symbol(), u.m_price) + printText(102570);
        return true;
    case 32: text = printText(102410) + QStringLiteral(" 1.0"); return true;
    case 33:
    case 511:
        // The captions of 33, 511, 510 and 521 test m_bStampaPrezzi directly and do not need a
        // price, unlike the amounts, which depend on the shown and priced flags.
        if (u.m_bStampaPrezzi)
            text = printText(discountApplies(u) ? 90775 : 90770);
        return true;
    case 510:
        if (u.m_bStampaPrezzi)
            text = printText(discountApplies(u) ? 90785 : 90780);
        return true;
    case 521:
        if (u.m_bStampaPrezzi)
            text = printText(discountApplies(u) ? 90102 : 90103);
        return true;
    case 5156: text = printText(discountApplies(u) ? 102725 : 102720); return true;
    // Chooses between the same two texts as 5156 but looks at Sconto alone, so a unit with just
    // ScontoCliente set gets different captions from the two codes.
    case 539: text = printText(u.Sconto != 0 ? 102725 : 102720); return true;
    case 529:
        if (shown && u.Sconto != 0)
            text = QString::asprintf("%.0f %%", u.Sconto);
        return true;
    case 537:
        if (priced)
            text = FormatCurrency(u.m_price);
        return true;
    case 538:
        // The caption of the unit's price beside its price; where prices are
        // printed, a unit without a price says so in its place.
        if (!priced) {
            if (shown)
                text = printText(kNotPricedText);
            return true;
        }
        if (u.IDValuta == 11) {
            text = printText(u.Sconto != 0 ? 105680 : 105685);
        } else {
            // The symbol is fetched because the call needs somewhere to put it; the caption uses
            // the returned name.
            QString s;
            QString name = u.GetValuta(-1, s);
            if (name.isEmpty())
                name = QStringLiteral("EURO");
            text = printText(u.Sconto != 0 ? 105681 : 105686) + QLatin1Char(' ') + name;
        }
        return true;
    case 5360: {
        if (!priced)
            return true;
        Currency amount = u.m_price;
        // For this template type the catalogue price less Sconto replaces the unit's price: 1000
        // with 20 % prints 800. A catalogue price of 0 still counts as present, and a negative one
        // means there is none.
        if (u.TIPOMACTEMPLATE == 1 && u.m_prezzoCatalogo >= 0)
            amount = lessPercent(Currency::fromDouble(u.m_prezzoCatalogo), u.Sconto);
        if (u.IDValuta == 11) {
            text = QStringLiteral("€ ") + FormatCurrency(amount);
        } else {
            const QString s = currencySymbol(u);
            text = FormatCurrency(amount) + QLatin1Char(' ') + (s.isEmpty() ? QStringLiteral("€") : s);
        }
        return true;
    }
    case 5518:
        if (priced)
            text = amountText(symbol(), u.m_price);
        return true;
    case 519:
        if (shown)
            text = amountText(symbol(), u.AVVIAMENTO);
        return true;
    case 520:
        // A zero transport amount is replaced by a text, whereas a zero AVVIAMENTO is printed as
        // an amount. Neither needs the unit itself to have a price.
        if (shown)
            text = u.TRASPORTOC == Currency() ? printText(507361) : amountText(symbol(), u.TRASPORTOC);
        return true;
    // ---- the current line of the price summary
    case 500:
        // The stored index starts at 0 and the printed line number at 1.
        if (line)
            text = FormatTrimmedNumber(u.m_rigaPrezzoCorrente + 1, 0);
        return true;
    case 512:
        if (line)
            text = line->sigla;
        return true;
    case 513:
        if (line)
            text = line->riferimento;
        return true;
    case 514:
        if (line)
            text = QString::number(line->quantita);
        return true;
    case 5120:
        if (line)
            text = QString::number(line->ordinal);
        return true;
    case 5118:
        // With a positive return flow both flows are printed, as in "5000/4500"; otherwise the
        // supply flow stands alone.
        if (line)
            text = line->portataRip > 0 ? QString::asprintf("%.f/%.f", double(line->portata), double(line->portataRip))
                                        : QString::asprintf("%.f", double(line->portata));
        return true;
    case 515:
    case 530:
        if (linePriced)
            text = amountText(symbol(), line->prezzo);
        else if (shown && line)
            text = printText(kNotPricedText);
        return true;
    case 5155: {
        // Works back from the net price to the price before the discount: 80 with a discount of 20
        // % gives 80 / 0.8 = 100.
        const double d = effectiveDiscount(u);
        // A discount of 100 % or more leaves no list price to show.
        if (linePriced && d < 100)
            text = amountText(symbol(), DoubleToCurrency(line->prezzo.toDouble() / (1.0 - d / 100.0)));
        return true;
    }
    case 516:
        if (linePriced) {
            Currency each = line->prezzo;
            // With the option on, the extra prices are taken off the single unit before the
            // multiplication by the quantity. A price of 1000 with extras of 90 and a quantity of
            // 3 gives 910 x 3 = 2730.
            if (GetOptionValue(QStringLiteral("STAMPAEXTRAPREZZI")) != 0)
                each -= line->extraPrezzo;
            text = amountText(lineSymbol(u, *line), DoubleToCurrency(each.toDouble() * line->quantita));
        }
        return true;
    case 517: {
        // Counts units and not summary lines: two lines with quantities 2 and 3 print 5.
        int count = 0;
        for (const COffer::PrintedUnit &e : u.m_printedUnits)
            count += e.quantita;
        text = QString::number(count);
        return true;
    }
    case 518:
        if (shown) {
            Currency sum;
            // Every line's product is turned into Currency before it is added, so the running sum
            // is not kept in floating point.
            for (const COffer::PrintedUnit &e : u.m_printedUnits)
                sum += DoubleToCurrency(e.prezzo.toDouble() * e.quantita);
            text = amountText(symbol(), sum);
        }
        return true;
    case 612:
        if (subLine)
            text = subLine->descrizione;
        return true;
    case 614:
        if (subLine)
            text = QString::asprintf("%.0f", subLine->quantita);
        return true;
    case 616:
        if (subLine && shown)
            text = amountText(lineSymbol(u, *line), DoubleToCurrency(subLine->prezzo.toDouble() * subLine->quantita));
        return true;
    case 300:
        if (!u.m_extraPrezzi.isEmpty())
            text = printText(102370);
        return true;
    case 17111:
    case 103120:
        // The first extra price decides for the whole list: if its description is empty, neither
        // heading is printed, even when later lines have one.
        if (!u.m_extraPrezzi.isEmpty() && !u.m_extraPrezzi.first().descrizione.isEmpty())
            text = printText(code);
        return true;
    case 17140:
        if (shown && u.Sconto != 0)
            text = printText(code);
        return true;
    case 30001: text = printText(1607253); return true;
    case 103446: text = printText(code); return true;
    case 103447:
    case 103449:
        if (hasReturn(u))
            text = printText(code);
        return true;
    case 5555:
    case 5557: {
        const std::optional<double> agreed = AgreedPrice(u);
        if (agreed && *agreed > 0) {
            // The caption appears even where prices are hidden; the amount needs the visibility
            // gate. The temporary UTF-8 bytes of the symbol live until the whole asprintf call has
            // ended, so the pointer stays valid.
            if (code == 5555)
                text = printText(27311);
            else if (shown)
                text = QString::asprintf("%s %.2f", symbol().toUtf8().constData(), *agreed);
        }
        return true;
    }
    // ---- the current sheet-metal part
    case 5512:
        // The part's name in the print language; a part without a name text
        // gives its catalogue description; a section's summary row names the
        // section.
        if (part && !part->testi39[2].isEmpty() && u.GetSezione(part->testi39[2].toInt()))
            text = CBaseSect::GetTypeName(u.GetSezione(part->testi39[2].toInt()), 1);
        else if (part && part->idTesto > 0)
            text = printText(part->idTesto);
        else if (part)
            text = part->testi39[0];
        return true;
    case 5516:
        if (part)
            text = part->testi39[0];
        return true;
    case 5517:
        if (part)
            text = part->testi39[1];
        return true;
    case 5514:
        if (part)
            text = QString::asprintf("%.0f", part->Pezzi());
        return true;
    case 5515:
        // An item outside the options' sum with no list price of its own is
        // priced by its section's lines: said so, never printed as 0.
        if (part && shown && pricedWithItsSection(*part))
            text = printText(3479020);
        else if (part && shown)
            text = amountText(symbol(), lessPercent(part->costo, u.Sconto));
        return true;
    case 5513:
        // The piece count is tested before the division. Rounding comes after dividing, so pieces
        // times this price may differ from code 5515 by cents: a cost of 10 over 3 pieces prints
        // 3.33 here and 10.00 there.
        if (part && shown && part->Pezzi() > 0 && !pricedWithItsSection(*part))
            text = amountText(symbol(), lessPercent(DoubleToCurrency(part->costo.toDouble() / part->Pezzi()), u.Sconto));
        return true;
    // ---- the price summary's totals: the amounts listed, the sale
    // multiplier and the extra prices that lead to the unit's price (which
    // the offer's terms print)
    case 5524:
        if (shown) {
            // Sums the flagged rows of both lists, leaving out group -1 even where such an item
            // has a cost of its own. Each amount is discounted and rounded before it is added, in
            // the same way as code 5515 prints it, so the total agrees with the listed amounts.
            Currency total;
            for (const QList<CQuotaLamiera> *rows : {&u.m_lamiere, &u.m_righeRiepilogo})
                for (const CQuotaLamiera &p : *rows)
                    if (p.flags54[0] && !pricedWithItsSection(p) && p.testi46[0].trimmed().toDouble() != -1.0)
                        total += lessPercent(p.costo, u.Sconto);
            text = amountText(symbol(), total);
        }
        return true;
    case 5525:
        if (shown)
            text = QString::asprintf("x %.3f", u.GetMoltiplicatore(0));
        return true;
    case 5527:
    case 5528: {
        // These are the offer's undiscounted extra prices. The quantity is cut to a whole number,
        // not rounded: 120 with a quantity of 2.7 adds 240.
        Currency extras;
        for (const ExtraPrezzo &x : u.m_extraPrezzi)
            extras += x.prezzo * qint64(std::trunc(x.quantita));
        // Caption 5527 and amount 5528 share this condition, so they appear or stay away together.
        if (shown && extras != Currency())
            text = code == 5527 ? printText(3479043) : amountText(symbol(), extras);
        return true;
    }
    // ---- energy class
    case 56: text = QString::asprintf("%.2f", u.m_energyInputs[13]); return true;
    case 13161: text = QString::asprintf("%.1f", u.m_energyInputs[13]); return true;
    case 57:
    case 9116: text = QString::asprintf("%.2f", u.m_energyResults[10]); return true;
    case 58: text = QString::asprintf("%.2f", u.m_energyResults[11]); return true;
    case 9117:
        // Prints the same result as code 58, but leaves the place empty for a unit without a
        // return side.
        if (hasReturn(u))
            text = QString::asprintf("%.2f", u.m_energyResults[11]);
        return true;
    case 490:
        text = printText(90796);
        if (u.m_energyUnitType == 2)
            text += printText(180155);
        else if (u.m_energyUnitType == 1)
            text += printText(180150);
        return true;
    case 155: text = SfpText(u.CalcSFP(0, -1), u.m_umSfp); return true;
    case 1555:
    case 1556: {
        // Only the side's first fan is asked. If that one has not been calculated, "//" is printed
        // even when a later fan has.
        const double s = fanSfp(firstFan(u, code == 1556));
        text = s > 0 ? QString::asprintf("%.2f", s) : QStringLiteral("//");
        return true;
    }
    // ---- Ecodesign
    case 9000:
        if (u.EUROVENT) {
            int id = 2003493;
            // Insulation kind 2 has two texts, one for thicknesses 27 and 35 and one for the rest.
            // All other kinds keep the text set above.
            if (u.m_isolante0 == 2)
                id = u.SpessorePannelli == 27 || u.SpessorePannelli == 35 ? 2003498 : 2003492;
            text = printText(740000) + QLatin1Char(' ') + printText(id);
        }
        return true;
    case 9103:
        text = u.IsBidirectionalUnit() ? printText(911101) + QLatin1Char(';') + printText(911103) : printText(911102);
        return true;
    case 9106:
        if (!u.IsBidirectionalUnit()) {
            text = QStringLiteral("-");
        } else {
            CBaseSect *s = u.GetSezione(u.PosRipresa);
            // The null test comes first because the position may give no section. A section there
            // of a type other than 22 or 23 gets the general text instead of its own type name.
            text = s && (s->GetTipo() == 22 || s->GetTipo() == 23) ? CBaseSect::GetTypeName(s, 0) : printText(911108);
        }
        return true;
    case 9107:
        text = u.IsBidirectionalUnit() ? QString::asprintf("%.1f", u.m_recoveryEfficiency) : QStringLiteral("-");
        return true;
    case 9104:
    case 9105:
    case 9124:
    case 9125: {
        const bool first = code == 9104 || code == 9124;
        // The limit is read from a field of the unit further down, so the matching calculation has
        // to run first.
        if (first)
            u.CalcSFPintLimit2016();
        else
            u.CalcSFPintLimit2018();
        const double s = u.CalcSFPint();
        const double limit = first ? u.m_sfpIntLimit2016 : u.m_sfpIntLimit2018;
        // Without a positive value and a positive limit nothing is printed. The caption codes 9124
        // and 9125 share this test with 9104 and 9105, so no caption stands without its figures.
        if (s > 0 && limit > 0)
            text = code == 9124 ? printText(911088)
                : code == 9125  ? printText(911089)
                                : QString::asprintf("%.0f / %.0f", s, limit);
        return true;
    }
    case 9109: {
        const std::optional<double> v = RecoveryPrintValue(u);
        text = v && *v > 0 ? QString::asprintf("%.2f", *v) : QStringLiteral("-");
        return true;
    }
    case 9112: text = firstFan(u, false) ? printText(911106) : QStringLiteral("-"); return true;
    case 9113:
        // Unlike the supply side, this has three outcomes: nothing without a return side, a dash
        // when the return has no fan, and the text when it has one.
        if (hasReturn(u))
            text = firstFan(u, true) ? printText(911106) : QStringLiteral("-");
        return true;
    case 9114:
    case 9115:
    case 9120:
    case 9121:
    case 9122:
    case 9123: {
        const bool ret = code == 9115 || code == 9121 || code == 9123;
        if (ret && !hasReturn(u))
            return true;
        // Called for the fan fields it fills in the unit; its own result is not used. It must come
        // before the fields are read. The efficiencies are fractions, so 0.625 prints as 62.5.
        u.CalcSFPint();
        if (code == 9114 || code == 9115)
            text = QString::asprintf("%.1f", ret ? u.m_fanPowerReturn : u.m_fanPowerSupply);
        else if (code == 9120 || code == 9121)
            text = QString::asprintf("%.0f", ret ? u.m_dpIntReturn : u.m_dpIntSupply);
        else
            text = QString::asprintf("%.1f", (ret ? u.m_fanEffReturn : u.m_fanEffSupply) * 100.0);
        return true;
    }
    case 9118:
    case 9119: {
        const bool ret = code == 9119;
        if (ret && !hasReturn(u))
            return true;
        CBaseSect *s = lastCalculatedFan(u, ret);
        // Casting a null section gives null, so the one test below covers both a side without a
        // calculated fan and a fan that does not offer these values.
        const auto *fan = dynamic_cast<const qv::FanEnergyValues *>(s);
        if (!fan)
            return true;
        u.CalcSFPint();
        text = QString::asprintf("%.0f", fan->InternalDrop() + (ret ? u.m_fanPressReturn : u.m_fanPressSupply));
        return true;
    }
    case 9126:
    case 9127:
    case 9130:
    // These codes belong here but print nothing. Answering true keeps them apart from unknown
    // codes, which get false.
    case 9131: return true;
    case 9128: text = temporaryFilterClass(u, 11, 6, 15); return true;
    case 9129:
        if (hasReturn(u))
            text = temporaryFilterClass(u, 10, 1, 566);
        return true;
    case 9132: text = printText(168033); return true;
    case 9133:
        if (hasReturn(u))
            text = printText(168031);
        return true;
    case 13695: {
        const auto on = [&u](int k) { return u.m_acchrh[k][0] != 0; };
        // Each of the two pairs, 0 with 48 and 1 with 49, adds the same coefficient at most once.
        // With 0 and 48 both set it is added once; with 0 and 1 set it is added twice.
        double sum = u.m_coeffUnit[21 - 2];
        if (on(0) || on(48))
            sum += u.m_coeffUnit[18 - 2];
        if (on(1) || on(49))
            sum += u.m_coeffUnit[18 - 2];
        text = QString::asprintf("%.0f", sum);
        return true;
    }
    case 13696: text = QString::asprintf("%.1f", u.m_coeffUnit[20 - 2]); return true;
    case 9108:
    case 9188: text = QStringLiteral("-"); return true;
    case 911112:
        if (ecodesign(u))
            text = printText(code);
        return true;
    case 911113:
        // Codes and text numbers are shifted against each other in this group: 911113 prints text
        // 911112, 911115 prints 911113 and 911116 prints 911114.
        text = ecodesign(u) ? printText(911112) : u.ECO_TIPOUTA > 1 ? printText(34007) : QString();
        return true;
    case 911114:
    case 911117:
        if (!ecodesign(u) && u.ECO_TIPOUTA > 1) {
            // The lookup may answer with an invalid variant, and then nothing is printed.
            const QVariant id = u.GetTipoUtaValue(u.ECO_TIPOUTA, 1);
            if (id.isValid())
                text = printText(id.toInt());
        }
        return true;
    case 911115:
        text = printText(911113);
        if (!ecodesign(u) && u.ECO_TIPOUTA > 1)
            text += printText(34007);
        return true;
    case 911116:
        if (ecodesign(u))
            text = printText(911114);
        return true;
    case 911118: text = printText(!ecodesign(u) && u.ECO_TIPOUTA == 1 ? 911078 : 911079); return true;
    // The one place that answers false; it leaves the text untouched for whoever handles the code
    // next.
    default: return false;
    }
}

} // namespace qv

namespace qv {

// The fan sections in position order, a composite section's fan member in
// its place.
QList<CBaseSect *> FanSections(const COffer &u)
{
    // The order of this list decides which fan firstFan and lastCalculatedFan find. The pointers
    // are borrowed from the unit and must not be deleted.
    QList<CBaseSect *> out;
    for (CBaseSect *s : u.Sezioni()) {
        if (!s)
            continue;
        // The composite test comes before the type test, so a composite section never enters the
        // list itself. It contributes at most one entry, its first non-null member of type 21, and
        // nothing if it has none.
        if (const auto *multi = dynamic_cast<const qv::CompositeSection *>(s)) {
            for (int i = 0; i < multi->MemberCount(); ++i)
                if (CBaseSect *m = multi->Member(i); m && m->GetTipo() == 21) {
                    out.append(m);
                    break;
                }
        } else if (s->GetTipo() == 21) {
            out.append(s);
        }
    }
    return out;
}

} // namespace qv
