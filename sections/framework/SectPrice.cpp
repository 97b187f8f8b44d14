// Price lines of a section: the accessory, part and door-hardware lines, the
// lookup of price codes in the price table, the section total, separators,
// section weights and where a transport module may end.

#include "sections/framework/BaseSect.h"
#include "sections/framework/SectKindRow.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include "calc/FormulaParser.h"
#include "calc/Prezzi.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"

#include <QSqlRecord>
#include <cmath>

namespace {

// -1 units and -1 ten-thousandths: a price is missing.
const Currency kMissingPrice = Currency::fromRaw(-Currency::Scale - 1);
// -1 units: the section is not calculated.
const Currency kNotCalculated = Currency(-1, 0);

QString accessoryText(int id)
{
    return InterfaceLanguage().GetText(id);
}

// All section totals go through PriceOfLine here, so GetPrice and PriceAmounts agree on a line's
// amount as long as both pass the same supplement, multiplier and exclusion flags.
Currency lineAmount(const priceInfo &line, double quantity, bool supplement, double m, bool excludeFlagged)
{
    return PriceOfLine(line, quantity, supplement, m, excludeFlagged).amount;
}

} // namespace

// Amount is unit price times quantity times the line's own qta. With prezzo 10.00, quantity 3 and
// qta 2 the result is quantity 6 and amount 60.00. A positive prezzoFisso replaces the price and
// sets the first quantity to 1, so a fixed 25.00 on the same line gives 2 x 25.00 = 50.00.
PricedLine PriceOfLine(const priceInfo &line, double quantity, bool supplement, double m, bool excludeFlagged)
{
    PricedLine out;
    double q = quantity;
    Currency u = line.prezzo;
    if (line.prezzoFisso > Currency()) {
        u = line.prezzoFisso;
        q = 1.0;
    }
    // Tested after the fixed price is chosen, so the exclusion zeroes a fixed price as well as a
    // normal one.
    if (excludeFlagged && line.flagEscluso == 1)
        u = Currency();
    // The line's own multiplier is applied relative to the unit's: 1.2 against a unit multiplier
    // of 1.5 scales the price by 0.8. The m > 0 test also keeps the division valid.
    if (line.moltSupplemento > 0 && supplement && m > 0)
        u = ScaleCurrency(u, line.moltSupplemento / m);
    out.unitPrice = u;
    out.quantity = q * line.qta;
    out.amount = ScaleCurrency(u, out.quantity);
    return out;
}

// Reports the lines that GetPrice left in m_aPrezzi and m_aPrezziAccessori and recalculates
// nothing, so GetPrice has to run first. Lines whose amount is exactly zero are dropped; a
// negative amount, as a missing price gives, stays in the result.
QList<SectionPriceAmount> CBaseSect::PriceAmounts()
{
    QList<SectionPriceAmount> out;
    qv::UnitAccess *unit = Unit();
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    const bool supplement = GetOptionValue(QStringLiteral("SUPPC_MOLTPRICE")) == 1.0;
    const double m = supplement && unit ? unit->GetMoltiplicatore(0) : 1.0;
    const bool excludeFlagged = ex && ex->ExcludesFlaggedLines();
    CPrezziAccessor &table = CPrezziAccessor::Current();
    const auto add = [&](const priceInfo &line, const QString &code, double count) {
        const double q = GetPriceQuantity(line);
        const Currency amount = lineAmount(line, q, supplement, m, excludeFlagged);
        if (amount == Currency())
            return;
        SectionPriceAmount a;
        a.code = code.isEmpty() ? line.codArt : code;
        a.label = line.testoRiga.trimmed();
        // The label falls back from the line's own text to column 3 of the price table, then to
        // the code itself. Seek moves the shared current table, so code that relies on its
        // position must seek again afterwards.
        if (a.label.isEmpty() && !a.code.isEmpty() && table.Seek(a.code) && !table.IsEOF())
            a.label = table.GetString(3).trimmed();
        if (a.label.isEmpty())
            a.label = a.code;
        // A positive count replaces only the quantity shown. Hardware lines need it because their
        // pieces are already multiplied into the price, not into qta; the amount still comes from
        // the line.
        a.quantity = count > 0 ? count : q * line.qta;
        a.amount = amount;
        out.append(a);
    };
    for (const priceInfo &line : std::as_const(m_aPrezzi))
        add(line, QString(), 0);
    // The accessory list: the accessories by their codes, the coded sheet
    // parts, then the door handles and hinges (their lines hold every piece
    // of every door), then the accessories priced by a formula.
    const int hardware = (m_bPrezzoManiglie ? 1 : 0) + (m_bPrezzoCerniere ? 1 : 0);
    int formulas = 0;
    for (auto it = m_mapAccessori.constBegin(); it != m_mapAccessori.constEnd(); ++it)
        if (it->priceCode.startsWith(QLatin1Char('=')))
            ++formulas;
    const int n = int(m_aPrezziAccessori.size());
    const int firstHardware = n - formulas - hardware;
    const int doors = HasDoubleDoor(0) ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        const priceInfo &line = m_aPrezziAccessori.at(i);
        if (i >= firstHardware && i < firstHardware + hardware) {
            const bool handle = m_bPrezzoManiglie && i == firstHardware;
            add(line, handle ? m_strCodiceManiglie : m_strCodiceCerniere,
                double((handle ? m_nManiglie : m_nCerniere) * doors));
        } else {
            add(line, QString(), 0);
        }
    }
    return out;
}

// Fills line i from code i, so codes and lines must stay parallel. The qta already in a line is
// read here, when the m_aDistinta element is created, and must be set beforehand if it matters.
void CBaseSect::LoadPrezziCodici(const QStringList &codes, bool accessoryList)
{
    QList<priceInfo> &lines = accessoryList ? m_aPrezziAccessori : m_aPrezzi;
    // The caller sizes the list; a short list grows rather than being overrun.
    while (lines.size() < codes.size())
        lines.append(priceInfo());
    CPrezziAccessor &table = CPrezziAccessor::Current();
    for (int i = 0; i < codes.size(); ++i) {
        const QString &code = codes.at(i);
        priceInfo &line = lines[i];
        // "-1" is a placeholder that holds a position in the list without a table lookup.
        // BuildAccessoriText uses it for parts whose price comes from a formula, and fills in the
        // price afterwards.
        if (code == QLatin1String("-1")) {
            line.prezzo = Currency();
            line.qta = 0.0;
            line.idxDistinta = -1;
            line.idDescrDistinta = -1;
            continue;
        }
        // The price of -1 is what makes addLine in GetPrice fail, and codiceMancante selects the
        // message that names the code.
        if (!table.Seek(code) || table.IsEOF()) {
            // The line fails the section's price, which names the code: no
            // box here (a unit being opened prices its sections quietly).
            line.prezzo = Currency(-1, 0);
            line.codArtRiga = code;
            line.codiceMancante = true;
            continue;
        }
        line.prezzo = table.GetPrezzo();
        line.valore1 = table.GetDouble(6);
        line.valore2 = table.GetDouble(7);
        line.moltSupplemento = table.GetDouble(8);
        line.flagEscluso = table.GetValore14();
        line.codArt = table.GetTesto();
        line.idRiepilogo = qint32(table.GetValore13());
        const qint64 textId = table.GetIdTesto();
        // Only rows with a text id of 1 or more get an element in m_aDistinta. Other lines keep
        // index -1, which the later range checks on idxDistinta skip.
        if (textId >= 1) {
            const int index =
                AddElemDistBaseFromCode(int(textId), line.prezzo, line.codArt, code, int(line.qta), line.idRiepilogo,
                                        GetPriceQuantity(line), qint16(line.flagEscluso));
            line.idxDistinta = qint16(index);
            line.idDescrDistinta = qint32(textId);
        } else {
            line.idxDistinta = -1;
            line.idDescrDistinta = -1;
        }
    }
}

// Rebuilds both line lists and m_aDistinta from nothing, then sums the lines. It returns false
// with a negative price when the section is not calculated or a line lacks a price;
// m_strPrezzoMancante gives the reason in the second case only. After a missing price m_prezzo
// holds a partial sum, so callers should use the price parameter.
bool CBaseSect::GetPrice(COleCurrency &price, int)
{
    // One evaluator for every formula of the price (part conditions, price formulas).
    CFormulaEvaluation evaluation;
    // Clearing m_aDistinta makes stored idxDistinta values stale, which is acceptable because both
    // price lists are rebuilt below before any index is used.
    m_prezzo = Currency();
    m_strPrezzoMancante.clear();
    m_aDistinta.clear();
    m_nDistintaCorrente = -1;
    if (!IsCalcolata()) {
        price = kNotCalculated;
        return false;
    }
    // This runs on the freshly emptied m_aDistinta, so its searches by code and from the end of
    // the list cannot meet elements of an earlier calculation.
    BuildAccessoriText();
    m_aPrezzi.clear();
    m_aPrezzi.squeeze();
    CalcPrezzo();

    qv::UnitAccess *unit = Unit();
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    const bool supplement = GetOptionValue(QStringLiteral("SUPPC_MOLTPRICE")) == 1.0;
    const double m = supplement && unit ? unit->GetMoltiplicatore(0) : 1.0;
    const bool excludeFlagged = ex && ex->ExcludesFlaggedLines();

    const auto addLine = [&](const priceInfo &line, int index, bool accessory) -> bool {
        if (line.moltSupplemento > 0 && supplement && m > 0 && ex) {
            prezziParte part;
            part.riga = line;
            part.posizione = m_nPosizione;
            ex->AddPrezzoParte(part);
        }
        m_prezzo += lineAmount(line, GetPriceQuantity(line), supplement, m, excludeFlagged);
        // Copies the line's quantity to its element, except for accessory lines with qta 1.
        // BuildAccessoriText may already have multiplied pieces into such an element, for example
        // 4 handles on a double door, and writing 1 would lose that count.
        if (line.idxDistinta >= 0 && line.idxDistinta < m_aDistinta.size() && !(accessory && line.qta == 1.0))
            m_aDistinta[line.idxDistinta].qta = line.qta;
        // An accessory without a price always fails the section. One of the section's own lines
        // fails it only when its quantity is not zero, since a zero quantity adds nothing to the
        // total.
        if (line.prezzo < Currency() && (accessory || line.qta != 0.0)) {
            // The unit's price names the section with this reason: the
            // missing code, or price, quantity, line and article code.
            if (line.codiceMancante) {
                m_strPrezzoMancante = UserText(3430100, QStringLiteral("MISSING PRICE CODE : %1")).arg(line.codArtRiga);
            } else {
                const QString text = accessory
                                         ? UserText(3430102, QStringLiteral("MISSING PRICEAUTO  %1 x %2 (qta)  %3 codart %4"))
                                         : UserText(3430101, QStringLiteral("MISSING PRICE %1 x %2 (qta)  %3 codart %4"));
                // The four values go in through a single arg call, so a percent sign inside an
                // article code is not taken for another placeholder.
                m_strPrezzoMancante = text.arg(line.prezzo.toString(2), QString::number(line.qta, 'f', 2),
                                               QString::number(index), line.codArtRiga)
                                          .trimmed();
            }
            return false;
        }
        return true;
    };
    for (int i = 0; i < m_aPrezzi.size(); ++i) {
        if (!addLine(m_aPrezzi.at(i), i, false)) {
            price = kMissingPrice;
            return false;
        }
    }
    for (int i = 0; i < m_aPrezziAccessori.size(); ++i) {
        if (!addLine(m_aPrezziAccessori.at(i), i, true)) {
            price = kMissingPrice;
            return false;
        }
    }
    price = m_prezzo;
    return true;
}

// Replaces the whole line, qta included, so a caller with a partly filled line must build into a
// temporary and copy the fields it wants. A value of 100.00 with a side multiplier of 1.5 gives
// prezzo 100.00 and prezzoFisso 150.00, and PriceOfLine then charges the fixed price.
priceInfo &CBaseSect::BuildPriceFromFormula(priceInfo &line, const QString &formula)
{
    // The side values live in one shared slot. It is reset before evaluation so that nothing
    // carries over from the previous formula, and a caller must read it before the next formula
    // runs.
    qv::FormulaPriceSide &side = qv::lastFormulaPrice();
    side = qv::FormulaPriceSide();
    const double value = EvalFormula(formula);
    const Currency price = DoubleToCurrency(value);
    priceInfo built(price);
    built.testoRiga = side.text;
    built.codArtRiga = formula;
    if (side.multiplier != 1.0 && price > Currency())
        built.prezzoFisso = ScaleCurrency(price, side.multiplier);
    built.flagEscluso = side.flag;
    line = built;
    return line;
}

// Builds the accessory lines in a fixed order: accessories with a plain code, sheet parts,
// handles, hinges, then formula accessories. PriceAmounts and the index arithmetic below depend on
// this order, so a new kind of line needs changes in both places.
void CBaseSect::BuildAccessoriText()
{
    m_aPrezziAccessori.clear();
    if (m_mapAccessori.isEmpty() && !m_bPrezzoManiglie && !m_bPrezzoCerniere && m_aLamiere.isEmpty())
        return;
    qv::UnitAccess *unit = Unit();
    qv::UnitExtras *ex = qv::unitExtrasOf(this);

    // Door hardware.
    if (IsIspezione(1)) {
        m_bPrezzoManiglie = 1;
        m_bPrezzoCerniere = 1;
    }
    // Checked after the inspection case, so a door hardware code of 1 switches off handles and
    // hinges even for a section that has just switched them on.
    if (ex && ex->GetDoorHardwareCode() == 1) {
        m_bPrezzoManiglie = 0;
        m_bPrezzoCerniere = 0;
    } else if (m_bPrezzoManiglie || m_bPrezzoCerniere) {
        BuildHandleText();
    }

    // Accessories priced by a plain code.
    QStringList codes;
    int acc02Index = -1;
    QString acc02Text;
    for (auto it = m_mapAccessori.constBegin(); it != m_mapAccessori.constEnd(); ++it) {
        const QString code = it->priceCode;
        if (code.isEmpty() || code.contains(QLatin1Char('=')))
            continue;
        QString text = TranslateAccessorioText(it.key(), code);
        // The ACC02 code is completed with half of the doubled panel thickness, without decimals:
        // a value of 50 appends "25". Its position and final text are kept so that the line and
        // its element can be scaled at the end.
        if (code == QLatin1String("ACC02")) {
            const double half = unit ? unit->GetPanelThickness2x(m_nPosizione) * 0.5 : 0.0;
            text += QString::asprintf("%.0f", half);
            acc02Index = int(codes.size());
            acc02Text = text;
        }
        codes.append(text);
    }

    // Sheet-metal parts priced by a code.
    const int firstPartLine = int(codes.size());
    QList<int> partIndexes;
    const bool english = InterfaceLanguage().GetLanguageName() == QLatin1String("English");
    for (int i = 0; i < m_aLamiere.size(); ++i) {
        CQuotaLamiera &part = m_aLamiere[i];
        if (part.tipo == 2 || part.tipo == 6)
            continue;
        // A part is priced unless its condition formula evaluates to zero. SetCurrentPart comes
        // first so that the formula is evaluated with this part as the current one.
        part.flags54[0] = true;
        SetCurrentPart(i);
        if (!part.testo29.isEmpty())
            part.flags54[0] = EvalFormula(part.testo29) != 0.0;
        if (!part.flags54[0])
            continue;
        partIndexes.append(i);
        const QString &code = part.codPrezzo;
        if (!code.startsWith(QLatin1Char('=')))
            codes.append(english ? code + QStringLiteral("_ENG") : code);
        else if (code.contains(QLatin1Char('@')) && code.contains(QLatin1Char('(')))
            codes.append(QStringLiteral("-1"));
        else {
            QString resolved;
            codes.append(GetCodicePrezzo(resolved, code.mid(1)));
        }
    }
    if (m_bPrezzoManiglie)
        codes.append(m_strCodiceManiglie);
    if (m_bPrezzoCerniere)
        codes.append(m_strCodiceCerniere);

    if (!codes.isEmpty()) {
        // The list was cleared at the start, so these are all default lines, one for each code.
        m_aPrezziAccessori.resize(codes.size());
        LoadPrezziCodici(codes, true);
    }

    // The part lines: quantities, prices and weights of the parts.
    for (elemdistbase &e : m_aDistinta)
        e.usato = false;
    // Walks the part lines in step with partIndexes. Handles and hinges follow the last part line
    // and are not touched here.
    int g = firstPartLine;
    for (int i : std::as_const(partIndexes)) {
        if (g >= m_aPrezziAccessori.size())
            break;
        CQuotaLamiera &part = m_aLamiere[i];
        SetCurrentPart(i);
        priceInfo &line = m_aPrezziAccessori[g];
        const bool formula = part.codPrezzo.startsWith(QLatin1Char('='));
        // The line still holds the "-1" placeholder. The formula is built into a temporary, and
        // only the price, a differing fixed price and the flag are copied.
        if (formula && part.codPrezzo.contains(QLatin1Char('@')) && part.codPrezzo.contains(QLatin1Char('('))) {
            priceInfo built;
            BuildPriceFromFormula(built, part.codPrezzo);
            line.prezzo = built.prezzo;
            if (built.prezzoFisso != built.prezzo)
                line.prezzoFisso = built.prezzoFisso;
            line.flagEscluso = built.flagEscluso;
        }
        const double quantity = part.Valore(14);
        line.qta = quantity;
        if (!line.testoRiga.isEmpty())
            part.testi39[0] = line.testoRiga;
        AdjustPriceLine(line);
        // The cost uses prezzo after AdjustPriceLine has run, and does not look at prezzoFisso.
        part.costo = ScaleCurrency(line.prezzo, quantity);
        part.peso = 0.0;
        // The two values complete each other. A part with 0 takes the line's numExtra of 4; a part
        // with 3 and a plain code keeps 3, and passes it to a line whose numExtra is -1. A
        // formula-priced part takes the line's value in either case.
        if (part.valore30 < 1 || formula)
            part.valore30 = line.numExtra;
        if (line.numExtra == -1)
            line.numExtra = part.valore30;
        if (line.valore1 > 0)
            part.peso = quantity * line.valore1;
        line.flagExtra = true;
        ++g;
        for (elemdistbase &e : m_aDistinta) {
            // The usato mark lets each element be claimed once, so two parts sharing a code do not
            // both multiply the same element's quantity.
            if (!e.usato && e.codice == part.codPrezzo) {
                e.qta *= quantity;
                e.descrizione = part.testi39[0];
                // Turns the part's cost back into a price per unit of quantity; a zero quantity
                // leaves the element's price as it was.
                if (quantity > 0)
                    e.prezzo = ScaleCurrency(part.costo, 1.0 / quantity);
                e.usato = true;
                break;
            }
        }
    }

    // Door hardware quantities: per door, twice for a double door.
    const int doors = HasDoubleDoor(0) ? 2 : 1;
    // Folds a piece count into the line's price, fixed price, weight value and pezzi while qta
    // stays unchanged. Three hinges on a double door give a factor of 6, so 4.00 becomes 24.00.
    // Scaling qta as well would count the pieces twice.
    const auto scaleLine = [](priceInfo &line, double f) {
        line.prezzo = ScaleCurrency(line.prezzo, f);
        line.prezzoFisso = ScaleCurrency(line.prezzoFisso, f);
        line.valore1 *= f;
        line.pezzi *= f;
    };
    // Hinges were appended last and handles just before them, so both are found from the end. This
    // must happen before the formula accessories are appended.
    int hardwareLine = int(m_aPrezziAccessori.size()) - 1;
    int element = int(m_aDistinta.size()) - 1;
    if (m_bPrezzoCerniere && hardwareLine >= 0) {
        scaleLine(m_aPrezziAccessori[hardwareLine], m_nCerniere * doors);
        // The element cursor steps back only when the last element really carries the hinge code.
        // Hinges without an element therefore leave it in place for the handle test.
        if (element >= 0 && m_aDistinta[element].codice == m_strCodiceCerniere) {
            m_aDistinta[element].qta *= doors * m_nCerniere;
            --element;
        }
        --hardwareLine;
    }
    if (m_bPrezzoManiglie && hardwareLine >= 0) {
        scaleLine(m_aPrezziAccessori[hardwareLine], m_nManiglie * doors);
        if (element >= 0 && m_aDistinta[element].codice == m_strCodiceManiglie)
            m_aDistinta[element].qta *= doors * m_nManiglie;
    }

    // Accessories priced by a formula.
    for (auto it = m_mapAccessori.constBegin(); it != m_mapAccessori.constEnd(); ++it) {
        if (!it->priceCode.startsWith(QLatin1Char('=')))
            continue;
        priceInfo line;
        // The side values are read straight after this call, while they still belong to this
        // formula. A positive priceId also gives the line an element in m_aDistinta.
        BuildPriceFromFormula(line, it->priceCode);
        const qv::FormulaPriceSide &side = qv::lastFormulaPrice();
        line.flagEscluso = side.flag;
        if (side.priceId > 0) {
            const int index = AddElemDistBaseFromCode(side.priceId, line.prezzo, line.codArt, it->priceCode,
                                                      int(GetPriceQuantity(line)), line.idRiepilogo, 1.0, side.flag);
            line.idxDistinta = qint16(index);
        }
        m_aPrezziAccessori.append(line);
    }

    // The stored index is still valid because lines have only been added behind it. On a double
    // door the price and weight value double, and the element's quantity doubles too if its code
    // matches the completed text.
    if (acc02Index >= 0 && acc02Index < m_aPrezziAccessori.size()) {
        priceInfo &line = m_aPrezziAccessori[acc02Index];
        scaleLine(line, doors);
        if (line.idxDistinta >= 0 && line.idxDistinta < m_aDistinta.size() &&
            m_aDistinta[line.idxDistinta].codice.compare(acc02Text, Qt::CaseInsensitive) == 0)
            m_aDistinta[line.idxDistinta].qta *= doors;
    }
}

// Returns the price for all pieces, zero for kind 0 or a line that is not visible, and -1 when no
// price can be obtained. The output pointers may be null. A positive price also appends an element
// to m_aDistinta, so repeated calls add repeated elements.
COleCurrency CBaseSect::GetPrezzoSeparatore(double *weight, int kind, int width, int height, bool louvre,
                                            double *factor, qint16 *shortOut)
{
    double w = 0.0;
    double f = 1.0;
    qint16 value = 0;
    if (weight)
        *weight = 0.0;
    const auto finish = [&](const Currency &price) {
        if (weight)
            *weight = w;
        if (factor)
            *factor = f;
        if (shortOut)
            *shortOut = value;
        return price;
    };
    if (kind == 0)
        return finish(Currency());

    // Groups the kinds under the codes used for the price lookup: 12 becomes 10, 33 becomes 30,
    // and 4 becomes 50 with louvre or 3 without. Kinds outside these ranges, such as 24, pass
    // through unchanged.
    int code = kind;
    if (kind >= 11 && kind <= 13)
        code = 10;
    else if (kind >= 21 && kind <= 23)
        code = 20;
    else if (kind >= 25 && kind <= 27)
        code = 25;
    else if (kind == 28 || kind == 29)
        code = 28;
    else if (kind >= 1 && kind <= 9)
        code = louvre && (kind == 2 || kind == 3 || kind == 4 || kind == 6) ? 50 : 3;
    else if (kind >= 30)
        code = 30;
    // Has to follow the grouping, which has already turned kind 11 into 10.
    if (kind == 11 && louvre)
        code = 41;

    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    Currency price;
    int n = 0;
    // A louvre is priced whatever the line's visibility. If neither condition holds, price and n
    // stay zero, so the factors have no effect and no element is added.
    if (louvre || IsPriceLineVisible(kind)) {
        if (!ex)
            return finish(Currency(-1, 0));
        // Height is passed before width, the reverse of this method's own parameters. The call
        // also sets the piece count n; price and weight are per piece until multiplied by n below.
        price = ex->GetPrezzoCameraMiscela(height, width, code, -99, n, w, f, value);
        if (price < Currency())
            return finish(Currency(-1, 0));
        price = ScaleCurrency(price, n);
        w *= n;
    }

    const auto factorOf = [ex](int which) { return ex ? ex->GetSeparatorFactor(which) : 1.0; };
    // This factor combines with the ones that follow: for kind 13, a price of 100.00 and a factor
    // of 1.1 give 110.00, then 145.20 after the 1.32.
    if (kind == 1 || kind == 5 || (kind >= 10 && kind <= 23))
        price = ScaleCurrency(price, factorOf(0));
    if (kind == 13)
        price = ScaleCurrency(price, 1.32);
    else if (kind == 23)
        price = ScaleCurrency(price, 2.0);
    else if (kind == 2 || kind == 32)
        price = ScaleCurrency(price, factorOf(1));
    else {
        if (kind == 6 || kind == 33)
            price = ScaleCurrency(price, factorOf(2));
        if (kind == 4 || kind == 31)
            price = ScaleCurrency(price, factorOf(3));
        if (kind == 3 || kind == 30)
            price = ScaleCurrency(price, factorOf(4));
    }

    // The n > 0 test also protects the division by n when the element's unit price is set.
    if (price > Currency() && n > 0) {
        const QString rows = kind >= 30 && kind <= 33 ? QStringLiteral("5P") : QStringLiteral("3P");
        QString material;
        if (kind == 3 || kind == 20 || kind == 30)
            material = QStringLiteral("ZN");
        else if (kind == 4 || kind == 11 || kind == 21 || kind == 31)
            material = QStringLiteral("AL");
        else if (kind == 2 || kind == 12 || kind == 22 || kind == 32)
            material = QStringLiteral("INOX304");
        else if (kind == 6 || kind == 13 || kind == 23 || kind == 33)
            material = QStringLiteral("INOX316");
        // QString::asprintf reads %s arguments as UTF-8, so the strings are converted before being
        // passed.
        const QByteArray mat = material.toUtf8();
        QString article;
        QString description;
        int textId;
        if (louvre) {
            textId = 356066;
            article = QString::asprintf("RDZ%s%.4dx%.4d", mat.constData(), width, height);
            description = QString::asprintf("%s %s %dx%d mm", accessoryText(textId).toUtf8().constData(),
                                            mat.constData(), height, width);
        } else {
            textId = 356021;
            // The article code has width first, padded to four digits, while the description has
            // height first. Kind 3 at width 600 and height 400 gives "SEPZN3P0600x0400" and a text
            // ending in "400x600 mm".
            article = QString::asprintf("SEP%s%s%.4dx%.4d", mat.constData(), rows.toUtf8().constData(), width, height);
            description = QString::asprintf("%s %s %s %dx%d mm", accessoryText(textId).toUtf8().constData(),
                                            mat.constData(), rows.toUtf8().constData(), height, width);
        }
        elemdistbase e(100, textId, QString(), m_nTipo, ex ? ex->GetIdOfferRighe() : 0, description, n,
                       QStringLiteral("NR."), ScaleCurrency(price, 1.0 / n), article, m_strDescr, QString(),
                       qint16(m_nPosizione));
        e.gruppo = QStringLiteral("SEP");
        e.molt = f;
        e.flag = value;
        m_aDistinta.append(e);
    }
    return finish(price);
}

// ---- weights ----------------------------------------------------------------

int CBaseSect::GetNumAcc()
{
    const QSqlRecord kind = qv::sectKindRow(m_nTipo);
    return kind.isEmpty() ? 0 : kind.value(qv::kindrow::Accessories).toInt();
}

// Sums qta times valore1 over priced lines. For handles and hinges valore1 already includes the
// piece count, so it must not be multiplied again here.
double CBaseSect::GetPesoAccessori()
{
    if (!IsCalcolata())
        return 0.0;
    double weight = 0.0;
    for (const priceInfo &line : std::as_const(m_aPrezziAccessori)) {
        // A part's line (flagExtra) weighs with the part, in GetPesoLamiere.
        if (!line.flagExtra && line.prezzo > Currency() && line.qta > 0 && line.valore1 > 0)
            weight += line.qta * line.valore1;
    }
    return weight;
}

// Adds to the parts and accessories a weight read from the size table, at the column named by the
// section kind. Without a kind row, a column or a table value, the first two are returned alone.
double CBaseSect::GetPeso()
{
    double w = GetPesoLamiere() + GetPesoAccessori();
    const QSqlRecord kind = qv::sectKindRow(m_nTipo);
    const int posPeso = kind.isEmpty() ? -1 : kind.value(qv::kindrow::WeightPlace).toInt();
    if (posPeso == -1)
        return w;
    double v = 0.0;
    if (!qv::sectSizeColumn(QStringLiteral("[pesi sezione]"), QStringLiteral("IDMACCHINA"), m_nChiaveMisura, posPeso,
                            v))
        return w;
    // A non-negative value is a complete weight; a negative one is a rate per 1000 units of
    // length. For -40 and a length of 1255 the share is 50.2, and the added 0.5 takes it to 50.7,
    // which rounds to 51.
    if (v >= 0)
        w += v;
    else
        w += RoundToDecimals(GetLunghezza() * std::abs(v) / 1000.0 + 0.5, 0);
    return w;
}

// Decides from the following section whether a module may end after this one. It returns false
// without a unit or when no section follows.
bool CBaseSect::IsModuleEnd(double accumulatedLength, int count)
{
    qv::UnitAccess *unit = Unit();
    if (!unit)
        return false;
    const double maxLen = int(unit->GetMaxLenModulo());
    CBaseSect *next = unit->FindSezioneAfter(m_nPosizione, 1);
    if (!next)
        return false;
    if (next->m_nTipo == 22)
        return true;
    if (next->m_nTipo == 8) {
        qv::UnitExtras *ex = qv::unitExtrasOf(this);
        return ex && ex->IsVerticale();
    }
    // A zero-length section of type 24 is looked through, and the length rules below apply to the
    // one behind it. The type 22 and type 8 tests are not repeated for that section.
    if (next->m_nTipo == 24 && next->GetLunghezza() == 0) {
        next = unit->FindSezioneAfter(next->m_nPosizione, 1);
        if (!next)
            return false;
    }
    // Once the accumulated length is over the limit, only types 21 and 20 allow an end. With a
    // non-zero RITORNO, type 21 needs a count of at least 2; type 20 needs at least 3 and a
    // section that has length.
    if (accumulatedLength > maxLen) {
        if (next->m_nTipo == 21 && count > 0 && (next->GetParametro(QStringLiteral("RITORNO")) == 0 || count > 1))
            return true;
        return next->m_nTipo == 20 && GetLunghezza() > 0 && count > 2;
    }
    // Within the accumulated limit, a module ends here only if this section alone reaches the
    // maximum length and the next one is not type 25.
    return GetLunghezza() >= maxLen && next->m_nTipo != 25;
}
