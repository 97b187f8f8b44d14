// Value codes of the printed documents that describe the unit itself beyond
// its header and air data: the drawing title, the brand lines, the fans'
// pressures, the casing, its materials and insulation, the base frame, the
// execution, the inspection and connection sides, the technical
// compartment, the recovery heights, the series texts, the designations of
// the branches, the transport modules and the shipping sections.

#include "documents/PrintValueCodes.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/CasingPrice.h"
#include "offer/MasterRows.h"
#include "offer/PriceVisibility.h"
#include "offer/SectionRoles.h"
#include "sections/fans/VentMandata.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlRecord>

#include <cmath>

namespace {

// Each text id in this file is looked up here, so the whole printout follows the one language
// object PrintLanguage() answers.
QString printText(int id) { return PrintLanguage().GetText(id); }

// The text of a mapping from a unit value to a text id; empty for a value the
// mapping does not hold.
QString mappedText(int value, std::initializer_list<std::pair<int, int>> map)
{
    // Linear search, first match wins. Only the matching id is fetched, so a value left out of a
    // table ends as an empty text, not as a wrong one.
    for (const auto &[key, id] : map)
        if (key == value)
            return printText(id);
    return QString();
}

// A text with its "(V1)" replaced by a value.
QString withValue(QString text, const QString &value)
{
    // ReplacePlaceholder changes its second argument in place; text is a by-value copy, so the
    // caller's string stays as it was.
    ReplacePlaceholder(QStringLiteral("(V1)"), text, value);
    return text;
}

// A sheet thickness as the material texts give it: "%0.f/10" of tenths.
QString tenthsText(double thickness) { return QString::asprintf("%0.f/10", thickness * 10.0); }


// The supply fan (returnSide false) or the return fan: the first fan whose
// return-fan flag is clear, or set; a unit without return branch that blows
// the other way takes the flag the other way round.
CVentMandata *branchFan(const COffer &u, bool returnSide)
{
    // With PosRipresa -1 and INVERTIMANDATA set, asking for the supply side looks for a fan whose
    // return flag is set, and asking for the return side looks for one whose flag is clear.
    bool wanted = returnSide;
    if (u.PosRipresa == -1 && u.INVERTIMANDATA)
        wanted = !wanted;
    // The order of FanSections decides between several fans with the same flag.
    for (CBaseSect *s : qv::FanSections(u)) {
        const auto *d = dynamic_cast<const qv::FanDirection *>(s);
        // A section that does not implement FanDirection counts as flag clear. The first match
        // ends the search even if it is no CVentMandata; the cast then answers null, which callers
        // treat like a missing fan.
        if ((d && d->IsReturnFan()) == wanted)
            return dynamic_cast<CVentMandata *>(s);
    }
    return nullptr;
}

// The designation of a branch position: the return branch's own when the
// unit has one, else the unit's.
QString designation(const COffer &u, int position)
{
    // Position -1 is the return branch, 99 the supply. A return branch with an empty siglaRip
    // still prints the unit's own sigla.
    if (position == -1 && u.PosRipresa != -1 && !u.siglaRip.isEmpty())
        return u.siglaRip;
    return u.sigla;
}

// Both 0 and -1 stand for no compartment, so test through this function and not against one of
// them.
bool hasCompartment(const COffer &u) { return u.VanoTecnico != 0 && u.VanoTecnico != -1; }

// The text of a panel material for the Ecodesign description (code 12000).
QString materialWord(int material)
{
    // Materials outside these five keys, 4 and 6 among them, give an empty word.
    return mappedText(material, {{1, 26140}, {2, 26150}, {3, 26160}, {5, 26167}, {16, 26159}});
}

// A row of the machines database by a bound key; empty when none or failing.
QSqlRecord firstRow(const QString &statement, const QVariant &key, bool *failed = nullptr)
{
    QList<QSqlRecord> rows;
    // A failed query and an empty result both come back as an empty record. Only the optional
    // failed flag tells them apart; the callers below leave it out and handle both alike.
    const bool ok = qv::masterRows(qv::sectMachinesDb(), statement, {key}, rows);
    if (failed)
        *failed = !ok;
    return ok && !rows.isEmpty() ? rows.first() : QSqlRecord();
}

// The insulation's description text of a column (IDDESCRSTAMPA, IDDESCR), or
// "N.A." without a row.
QString insulationText(const COffer &u, const QString &column)
{
    // A column name cannot be a bound value, so it is written into the statement. Pass literals
    // only, as the callers do; the key itself is bound.
    const QSqlRecord r = firstRow(QStringLiteral("SELECT %1 FROM ISOLANTE WHERE IDISOLANTE = ?").arg(column),
                                  int(u.Isolante));
    // A row whose text id is null counts as no row, otherwise toInt() would turn the null into
    // text id 0.
    if (r.isEmpty() || r.isNull(0))
        return QStringLiteral("N.A.");
    return printText(r.value(0).toInt());
}

// The description text of the unit's profile series; empty without its row.
QString profileText(const COffer &u)
{
    const QSqlRecord r = firstRow(QStringLiteral("SELECT IDDESCR FROM PROFILI WHERE IDPROFILO = ?"), int(u.Serie));
    return r.isEmpty() || r.isNull(0) ? QString() : printText(r.value(0).toInt());
}

// The shipping split: a unit divided into more than one transport module.
bool hasShippingSplit(const COffer &u) { return u.m_moduli.size() > 1; }

// The module's width and length as printed: plus twice the profile offset.
double outerOf(const COffer &u, double inner) { return inner + 2.0 * u.GetProfileOffset(); }

// The transport-module codes of module k (0 to 11): its label, length,
// weight, width and height; false for another code.
bool moduleCode(COffer &u, int code, QString &text)
{
    // Fields are 0 label, 1 length, 2 weight, 3 width, 4 height. The first module's width and
    // height have codes of their own, 11031 and 11041, because 1103 and 1104 mean something else
    // in UnitValue.
    int k = -1;
    int field = -1;
    if (code == 11031 || code == 11041) {
        k = 0;
        field = code == 11031 ? 3 : 4;
    } else if (code >= 1100 && code <= 1214) {
        const int d = code - 1100;
        // Last digit 0 to 2 with the tens as module index: 1112 gives d = 12, so k = 1 and field
        // 2, the second module's weight.
        if (d % 10 <= 2) {
            k = d / 10;
            // From d = 13 on, digits 3 and 4 are width and height: 1114 gives d = 14, k = 11 / 10
            // = 1, field 4. The lower bound keeps 1103 and 1104 (d = 3 and 4) out, so they reach
            // the switch in UnitValue.
            field = d % 10;
        } else if (d % 10 <= 4 && d >= 13) {
            k = (d - 3) / 10;
            field = d % 10;
        }
    }
    // Last digits 5 to 9 leave k and field at -1, so a code such as 1105 is handed back as not a
    // module code.
    if (k < 0 || k > 11 || field < 0)
        return false;
    // The code is known but the unit has no such module: text is left alone and the answer is
    // still true, which stops UnitValue from searching further.
    if (k >= u.m_moduli.size())
        return true;
    const infoPannelliSezione &m = u.m_moduli.at(k);
    switch (field) {
    case 0:
        // The printed number starts at 1 while k starts at 0. The UTF-8 bytes are a temporary that
        // lives until the end of this statement, long enough for the formatting.
        text = QString::asprintf("%s %d %s", printText(70727).toUtf8().constData(), k + 1, m.superiore ? "T" : "B");
        break;
    case 1: text = QString::asprintf("%.0f mm", outerOf(u, m.lunghezza)); break;
    case 2: text = QString::asprintf("%.1f kg", m.peso); break;
    case 3: text = QString::asprintf("%.0f mm", outerOf(u, m.larghezza)); break;
    default:
        // An upper module prints its own height alone. Another one stands on the base frame, whose
        // height is shown as a separate term and not added: 1200 and 120 print as "1200+120 mm".
        // Unlike width and length, no profile offset is added.
        text = m.superiore ? QString::asprintf("%.0f mm", m.altezza)
                           : QString::asprintf("%.0f+%d mm", m.altezza, u.GetAltezzaBasamento());
        break;
    }
    return true;
}

// The shipping sections' weights (codes 210, 212 to 217): the whole unit's
// without a split, else the next module's from the cursor on.
void shippingWeight(COffer &u, int code, QString &text)
{
    // Without a split there is at most one module, so code 210 carries the full weight and 212 to
    // 217 leave text alone.
    if (!hasShippingSplit(u)) {
        // A unit not divided into modules yet has no weight to sum.
        if (code != 210 || u.m_moduli.isEmpty())
            return;
        double sum = 0;
        // as_const keeps the loop from detaching, and so copying, a shared Qt list.
        for (const infoPannelliSezione &m : std::as_const(u.m_moduli))
            sum += m.peso;
        text = QString::asprintf("%.0f kg", sum);
        return;
    }
    // The larger of cursor and code offset wins: with the cursor at 3, code 212 (offset 2) prints
    // the module at index 3 and moves the cursor to 4. Asking changes the unit, so asking twice
    // for one code gives two different modules.
    int i = std::max(u.m_cursoreSpedizione, code - 210);
    if (i < 0)
        i = 0;
    // Past the last module neither text nor cursor changes.
    if (i >= u.m_moduli.size())
        return;
    text = QString::asprintf("%.0f kg", u.m_moduli.at(i).peso);
    u.m_cursoreSpedizione = i + 1;
}

} // namespace

namespace qv {

// Answers true when the code belongs here, even if there is nothing to print; text then keeps what
// the caller passed in, so callers should start with an empty one. False means the code is unknown
// to this function. The range tests run before the switch, so a new case whose code falls into one
// of those ranges would not be reached.
bool UnitValue(COffer &u, int code, QString &text)
{
    const bool hasReturn = u.PosRipresa != -1;
    // Only codes 232 and 233 depend on this; when it is false they count as handled but write
    // nothing.
    const bool gated = IsPriceVisible(u);
    if (moduleCode(u, code, text))
        return true;
    if (code >= 104 && code <= 117) {
        // Entries 4 to 17 of the unit's list of module texts; empty beyond
        // its end. The printout builds the list for each unit it fills; a
        // caller before it (the drawing's title block) has it built here.
        if (u.m_testiStampa.isEmpty())
            BuildModuleTexts(u);
        if (code - 100 < u.m_testiStampa.size())
            text = u.m_testiStampa.at(code - 100);
        return true;
    }
    if (code >= 200 && code <= 207) {
        // An undivided unit counts as one section, so only code 200 prints. With three modules,
        // 200 to 202 print numbers 1 to 3 and 203 to 207 stay blank.
        const int sections = hasShippingSplit(u) ? int(u.m_moduli.size()) : 1;
        if (code - 200 >= sections)
            return true;
        text = printText(90998)
            + (!hasShippingSplit(u) && code == 200 ? QStringLiteral(" 1") : QString::asprintf(" %d", code - 199));
        return true;
    }
    if (code == 210 || (code >= 212 && code <= 217)) {
        shippingWeight(u, code, text);
        return true;
    }
    if (code >= 220 && code <= 227) {
        // The machine length is printed once, and only for an undivided unit; the other codes of
        // the range are accepted and left blank.
        if (code == 220 && !hasShippingSplit(u))
            text = QString::asprintf("%d mm", u.CalcLunghezzaMacchina());
        return true;
    }

    switch (code) {
    // ---- identification
    case 2222: {
        // The byte arrays are named locals because the %s arguments below need pointers that stay
        // valid. RIFERIMENTO and Riferimento are two separate fields that differ only in case.
        const QByteArray serial = u.NUMEROSERIE.toUtf8(), ref = u.RIFERIMENTO.toUtf8(), cust = u.Riferimento.toUtf8();
        // The revision, with its dash, goes between the two references and is dropped when empty,
        // so no double dash appears.
        text = u.REVISIONE.isEmpty()
            ? QString::asprintf("%s TECHNICAL DRAWING - %s - %s", serial.constData(), ref.constData(), cust.constData())
            : QString::asprintf("%s TECHNICAL DRAWING - %s - %s - %s", serial.constData(), ref.constData(),
                                u.REVISIONE.toUtf8().constData(), cust.constData());
        return true;
    }
    case 911119:
        text = GetOptionValue(QStringLiteral("CFGBRAND")) == 1 ? GetOptionText(QStringLiteral("CFGBRAND_WEBSITE"))
                                                               : printText(2000600);
        return true;
    case 911099: text = printText(GetOptionValue(QStringLiteral("CFGBRAND")) == 1 ? 911100 : 911099); return true;
    case 232: if (gated) text = QString::asprintf("N° %d", int(u.NMACCHINE)); return true;
    case 233:
        if (gated) {
            // Falls back to the unit's sigla when there is no return designation. The catalogue
            // description follows on a new line for series 8 and 9 and is joined without any
            // separator for the others.
            text = designation(u, -1);
            if (u.m_bSerieTemplate && !u.m_descrCatalogo.isEmpty())
                text += (u.SERIEMAC == 8 || u.SERIEMAC == 9 ? QStringLiteral("\n") : QString()) + u.m_descrCatalogo;
        }
        return true;
    // A scale of 0 or below prints as 1:1.
    case 889: text = QString::asprintf("1:%d", u.m_scalaDisegno > 0 ? int(u.m_scalaDisegno) : 1); return true;
    case 99999:
        if (u.IDAhuRip != -1)
            text = QString::asprintf("/ %d", u.GetPortataAt(u.INVERTIMANDATA ? 99 : -1));
        return true;
    case 1666: {
        const auto velocity = [&u](int position) {
            // The sides are in millimetres and the flow is per hour, hence the two divisors: 1000
            // x 1000 mm is 1 m², and 9000 m³/h through it gives 9000 / 1 / 3600 = 2.50 m/s. Zero
            // area gives 0.00 instead of a division by zero.
            const double area = double(u.GetBaseAt(position)) * u.GetAltezzaAt(position) / 1000000.0;
            return area > 0 ? u.GetPortataAt(position) / area / 3600.0 : 0.0;
        };
        text = QString::asprintf("%.2f %s", velocity(99), "m/s");
        if (hasReturn)
            text += QString::asprintf("/ %.2f", velocity(-1));
        return true;
    }
    case 1319:
        // Both limits are static members of COffer, shared by all units. The line appears only if
        // the lower is above -10000 and the upper below 10000; -20 and 40 print as "-20/+40 °C".
        if (COffer::s_tempMinUnita > -10000 && COffer::s_tempMaxUnita < 10000)
            text = withValue(printText(98087),
                             QString::asprintf("%.0f/+%.0f °C", COffer::s_tempMinUnita, COffer::s_tempMaxUnita));
        return true;
    // ---- fans
    case 11:
    case 118: {
        const CVentMandata *fan = branchFan(u, false);
        // The two codes differ only in the mark for a missing fan or a zero pressure: "//" for 11,
        // "-" for 118.
        text = fan && fan->stautile != 0 ? QString::asprintf("%.0f", fan->stautile)
                                         : (code == 11 ? QStringLiteral("//") : QStringLiteral("-"));
        return true;
    }
    case 126: {
        const CVentMandata *fan = branchFan(u, false);
        // The dash depends on stautile, although PRESSS is the value printed. std::round takes
        // halves away from zero, so 250.5 becomes 251.
        text = fan && fan->stautile != 0 ? QString::asprintf("%.0f", std::round(fan->PRESSS)) : QStringLiteral("-");
        return true;
    }
    case 12:
    case 124: {
        const CVentMandata *fan = branchFan(u, true);
        // Unlike the supply side, a missing return fan prints "0" and not a dash.
        text = fan ? QString::asprintf("%.0f", fan->stautile) : QStringLiteral("0");
        return true;
    }
    case 125: {
        const CVentMandata *fan = branchFan(u, true);
        text = fan ? QString::asprintf("%.0f", std::round(fan->PRESSS)) : QStringLiteral("0");
        return true;
    }
    case 151:
        // The totals are not computed here; until the unit has them the code stays blank.
        if (u.m_casingTotals)
            text = QString::asprintf("%.1f", u.m_casingTotals->labourHours);
        return true;
    // ---- casing and materials
    case 17: text = profileText(u); return true;
    case 18: text = insulationText(u, QStringLiteral("IDDESCRSTAMPA")); return true;
    case 1840: text = withValue(printText(110240), insulationText(u, QStringLiteral("IDDESCR"))); return true;
    case 19:
        text = mappedText(u.Costruzione, {{0, 99140}, {1, 99100}, {2, 99110}, {3, 99120}, {5, 99130}, {6, 99121}, {20, 99145}});
        return true;
    case 1845: text = withValue(printText(12305), printText(u.Costruzione == 0 ? 12306 : 12307)); return true;
    case 1846: text = printText(u.Costruzione == 0 ? 12306 : 12307); return true;
    case 20:
    case 38:
        // Code 38 is the same text with "mm" taken out, for places that need the bare figure; a
        // space before the unit stays.
        text = printText(int(u.GetInfoPannello(u.SpessorePannelli, 12)));
        if (code == 38)
            text.remove(QStringLiteral("mm"));
        return true;
    case 540:
        // Only panel values 23 to 25 have the option texts; for others the code is handled and
        // blank.
        if (u.SpessorePannelli >= 23 && u.SpessorePannelli <= 25)
            text = printText(u.m_bOpzionePannello ? 2000072 : 2000073);
        return true;
    case 21:
    case 22: {
        // Code 21 is the inner sheet, 22 the outer. Material and thickness are both picked by the
        // code and must stay paired. A thickness of 0.8 goes in as "8/10".
        const int material = code == 21 ? u.MatInterno : u.MatEsterno;
        text = withValue(mappedText(material, {{1, 90390}, {2, 90370}, {3, 90380}, {4, 90360}, {5, 90400}, {6, 90385}, {16, 90401}}),
                         tenthsText(u.GetParametroSerie(code == 21 ? u.SpessViteriaInt : u.SpessViteria, 0)));
        return true;
    }
    case 2100:
    case 2200:
        text = mappedText(code == 2100 ? u.MatInterno : u.MatEsterno,
                          {{1, 26145}, {2, 26155}, {3, 26160}, {4, 26165}, {5, 26168}, {6, 26161}, {16, 26171}});
        return true;
    case 1016:
        // The tables of 1016 and 1017 are not the same: material 6 has an entry only for the outer
        // sheet.
        text = withValue(mappedText(u.MatInterno, {{1, 168380}, {2, 168350}, {3, 168360}, {4, 168340}, {5, 168390}, {16, 168391}}),
                         tenthsText(u.GetParametroSerie(u.SpessViteriaInt, 0)));
        return true;
    case 1017:
        text = withValue(mappedText(u.MatEsterno, {{1, 168380}, {2, 168350}, {3, 168360}, {4, 168340}, {5, 168390}, {6, 168370}, {16, 168391}}),
                         tenthsText(u.GetParametroSerie(u.SpessViteria, 0)));
        return true;
    case 1820:
    case 1830: {
        const bool inner = code == 1820;
        const int material = inner ? u.MatInterno : u.MatEsterno;
        // Here the thickness is a decimal followed by the material word, so 0.8 prints as "0.8"
        // and not as tenths.
        text = withValue(printText(inner ? 110230 : 110235),
                         QString::asprintf("%.1f", u.GetParametroSerie(inner ? u.SpessViteriaInt : u.SpessViteria, 0))
                             + QLatin1Char(' ') + materialWord(material));
        return true;
    }
    case 1810: text = withValue(printText(103115), QString::number(u.m_spessorePannello)); return true;
    case 1799:
        text = u.GetInfoProfilo(u.Serie, 5) == 1 ? printText(13262)
                                                 : withValue(printText(91025), QString::number(u.m_profilo0));
        return true;
    case 1800: text = withValue(printText(91027), profileText(u)); return true;
    case 297: text = mappedText(u.Viteria, {{1, 168120}, {2, 168130}, {3, 168110}}); return true;
    case 298: text = mappedText(u.Viteria, {{1, 101190}, {2, 101180}, {3, 101170}}); return true;
    // Reached although 1103 lies in the module range, because moduleCode turns it down.
    case 1103: text = mappedText(u.Viteria, {{1, 26140}, {3, 26160}, {6, 26161}}); return true;
    case 191:
        switch (u.Basamento) {
        case 2: text = QString::asprintf("lam. Zn - H %.0fmm", u.ALTBASAMENTO); break;
        case 5: text = QString::asprintf("lam. Inox304 - H %.0fmm", u.ALTBASAMENTO); break;
        case 10: text = QString::asprintf("lam. Inox316 - H %.0fmm", u.ALTBASAMENTO); break;
        case 13: text = QStringLiteral("senza basamento"); break;
        default: break;
        }
        return true;
    case 1104: {
        const QVariant id = u.GetBasamentoValue(u.Basamento, 7);
        // An invalid value means the base frame has no such entry; the check avoids printing text
        // id 0.
        if (id.isValid())
            text = printText(id.toInt());
        return true;
    }
    case 1105:
        if (u.Basamento != -1) {
            const int material = u.GetBasamentoValue(u.Basamento, 1).toInt();
            // Materials other than 2, 3 and 6 share text 19100; a frame of -1 prints nothing.
            text = printText(material == 2 ? 19102 : material == 3 ? 19152 : material == 6 ? 19153 : 19100);
        }
        return true;
    case 11106: text = printText(u.Basamento == 1 ? 3000001 : 26560); return true;
    case 192: {
        const QSqlRecord r = firstRow(QStringLiteral("SELECT IDDESCR FROM TIPOESECUZIONE WHERE IDESECUZIONE = ?"),
                                      int(u.ESECUZIONE));
        // The table's description comes first. Without a usable id, executions 0 and 1 still get a
        // built-in text, so they print even when the query fails; other executions stay blank.
        if (!r.isEmpty() && !r.isNull(0) && r.value(0).toInt() > 0)
            text = printText(r.value(0).toInt());
        else if (u.ESECUZIONE == 0 || u.ESECUZIONE == 1)
            text = printText(u.ESECUZIONE == 0 ? 26330 : 26340);
        return true;
    }
    case 299: if (u.ESECUZIONE == 1) text = printText(102590); return true;
    case 402: text = printText(u.ESECUZIONE == 1 ? 900233 : 9771236); return true;
    case 25000:
        // The code doubles as the text id, as it does for 44010.
        if (u.Costruzione != 0 || hasCompartment(u) || u.ESECUZIONE == 1)
            text = printText(code);
        return true;
    case 2989: {
        bool tray = false;
        // One section with a tray is enough. Once found, the short circuit skips further
        // HasBacinella calls, and null entries in the list are passed over.
        for (CBaseSect *s : u.Sezioni())
            tray = tray || (s && u.HasBacinella(s));
        if (tray) {
            const QString material
                = mappedText(u.matBacinella, {{1, 19150}, {2, 19151}, {3, 19152}, {6, 19153}, {16, 19149}});
            text = QStringLiteral("Mat. bacinelle: ") + material;
        }
        return true;
    }
    case 2999: if (!u.m_bSerieTemplate) text = printText(90098); return true;
    case 3006: text = printText(u.latoispezione == 1 ? 2002756 : 2002757); return true;
    case 3007: text = printText(u.latoattacchi == 1 ? 2002756 : 2002757); return true;
    // Codes 3002 and 3003 are a pair of tick boxes, and so are 3004 and 3005 for the connection
    // side. Side 1 leaves 3002 blank and ticks 3003; side 0 does the reverse.
    case 3002: text = u.latoispezione == 1 ? QStringLiteral(" ") : QStringLiteral("V"); return true;
    case 3003: text = u.latoispezione == 0 ? QStringLiteral(" ") : QStringLiteral("V"); return true;
    case 3004: text = u.latoattacchi == 1 ? QStringLiteral(" ") : QStringLiteral("V"); return true;
    case 3005: text = u.latoattacchi == 0 ? QStringLiteral(" ") : QStringLiteral("V"); return true;
    case 13690: text = printText(u.FIANCO ? 3000839 : 3000840); return true;
    case 1011:
        // FIANCO takes precedence: the vertical and upper-level tests count only when it is not
        // set.
        text = printText(u.FIANCO ? 168511 : (u.Verticale || u.m_bLivelloSuperiore) ? 168510 : 168500);
        return true;
    // ---- technical compartment
    case 23:
    case 1850:
        if (hasCompartment(u)) {
            const double id = u.GetVanoValue(u.VanoTecnico, 4);
            // Code 1850 prints nothing for a negative text id, while 23 looks up whatever id it
            // gets.
            if (code == 23 || id >= 0)
                text = printText(int(id));
        }
        return true;
    case 230: if (hasCompartment(u)) text = printText(91063); return true;
    case 231: text = printText(91064); return true;
    case 234:
        if (hasCompartment(u))
            text = printText(int(u.GetVanoValue(u.VanoTecnico, 4)))
                + QString::asprintf(" %d (B) x %d (L) x %.0f (H) mm", u.GetBaseVano() + 2 * u.GetProfileOffset(),
                                    u.CalcLunghezzaVano() + 2 * u.GetProfileOffset(), u.GetOuterAltezzaAt(555));
        return true;
    // ---- the section at the return start
    case 153:
    case 154:
    case 1530:
    case 1531:
    case 1532: {
        CBaseSect *s = hasReturn ? u.GetSezione(u.PosRipresa) : nullptr;
        // No return branch or no section gives kind 0, which the next test rejects; that is what
        // lets the default branch below use s without a null check.
        const int kind = s ? s->GetTipo() : 0;
        if (!(kind == 22 || kind == 23 || (u.Verticale && kind == 8)))
            return true;
        switch (code) {
        case 1531: text = QString::asprintf("%.0f", u.GetOuterAltezzaAt(99)); break;
        case 1532: text = printText(3000302); break;
        case 154: text = printText(kind == 8 ? 3000303 : 3000301); break;
        case 1530: text = QStringLiteral("mm"); break;
        default: text = QString::asprintf("%.0f", double(s->GetAltezza())); break;
        }
        return true;
    }
    case 49107:
        // An empty optional leaves the code blank, so a real value of 0 can still be printed.
        if (const std::optional<double> v = RecoveryPrintValue(u))
            text = FormatTrimmedNumber(*v, 0);
        return true;
    case 44010: if (hasReturn) text = printText(code); return true;
    // ---- series texts
    case 30016:
    case 30017: {
        QString special;
        switch (u.SERIEMAC) {
        case 1: special = printText(3000719); break;
        case 10: special = printText(3000716); break;
        case 11: special = printText(3000717); break;
        case 12: special = printText(3000718); break;
        default: break;
        }
        // Code 30017 prints only the special text, blank for other series; 30016 falls back to a
        // general one. For series 8, 30017 is empty and 30016 gives text 3000571.
        if (code == 30017)
            text = special;
        else
            text = !special.isEmpty() ? special : printText(u.SERIEMAC == 8 ? 3000571 : 3000715);
        return true;
    }
    case 13698: {
        const int s = u.SERIEMAC;
        // The two machine limits differ: IDMacchina 4 still belongs to the first group in series 8
        // but no longer in series 10.
        const bool first = s == 9 || s == 11 || s == 12 || (s == 8 && u.IDMacchina <= 4) || (s == 10 && u.IDMacchina < 4);
        text = printText(first ? 3000823 : 3000824);
        return true;
    }
    case 113698: text = printText(3000823); return true;
    // Codes 8888 and 8890 are the supply and return designations. A unit without return branch
    // that blows the other way swaps them: 8888 shows the dash and 8890 the unit's designation.
    case 8888: text = u.INVERTIMANDATA && !hasReturn ? QStringLiteral("-") : designation(u, 99); return true;
    case 8890:
        text = hasReturn ? designation(u, -1) : u.INVERTIMANDATA ? designation(u, 99) : QStringLiteral("-");
        return true;
    case 12000: {
        text = printText(105150);
        ReplacePlaceholder(QStringLiteral("(V1)"), text, designation(u, 99));
        ReplacePlaceholder(QStringLiteral("(V2)"), text, materialWord(u.MatInterno));
        ReplacePlaceholder(QStringLiteral("(V3)"), text, materialWord(u.MatEsterno));
        ReplacePlaceholder(QStringLiteral("(V4)"), text, QString::number(u.m_spessorePannello));
        // A value outside the table puts in an empty text, so the placeholder itself does not show
        // in print.
        ReplacePlaceholder(QStringLiteral("(V5)"), text, mappedText(u.m_isolante0, {{1, 90340}, {2, 90350}, {3, 90351}}));
        const int k = u.m_isolante0;
        // The insulation value decides first; Viteria 1 counts only when it is none of 3, 6 and
        // 16.
        const QString v6 = k == 3 ? printText(98150) : k == 6 ? printText(98155) : k == 16 ? printText(98156)
                         : u.Viteria == 1 ? printText(98160) : QString();
        ReplacePlaceholder(QStringLiteral("(V6)"), text, v6);
        ReplacePlaceholder(QStringLiteral("(V7)"), text, QString());
        ReplacePlaceholder(QStringLiteral("(V8)"), text, u.Serie == 3 ? printText(99160) : QString());
        return true;
    }
    case 1005:
        // The compartment text needs both a row counter equal to the number of modules and a
        // compartment; with two modules that is counter value 2. Each other row gets 104005.
        text = printText(u.m_rigaModuloStampa == u.m_moduli.size() && hasCompartment(u) ? 104020 : 104005);
        return true;
    default: return false;
    }
}

} // namespace qv
