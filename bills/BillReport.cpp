/*
 * Builds the bill of materials as rows of 18 cells and turns them into display lines, CSV text and
 * file names; it also makes the order's element list. FillBillReport gets the item list and the
 * module labels first, then passes items to AddItemRow, which fills the cells and leaves the
 * shared columns and the append to finishRow. DisplayLines later derives order and captions from
 * the label and group texts stored in the rows, so those texts decide the layout. CsvText formats
 * the resulting lines through CellText, while OrderElements reads the item list directly, without
 * a report.
 */
#include "bills/BillReport.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/CasingPrice.h"
#include "offer/CasingRecords.h"
#include "offer/UnitItems.h"
#include "offer/ModuleParts.h"
#include "offer/Offer.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectRecords.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace qv::bills {

namespace {

QString text(int id) { return InterfaceLanguage().GetText(id); }

// The cells every builder fills alike.
void finishRow(BillReport &report, const BillContext &c, BillRow &row, int stock, int group, const QString &label,
               int module, double total, double factor)
{
    // The negated comparison drops negative and NaN totals as well as zero. It returns before the
    // append, so a dropped row leaves no trace in the report.
    if (c.zeroPriceRule && !(total > 0.0))
        return;
    row[12] = c.costing ? QVariant(text(stock == 1 ? 79172 : 79173)) : QVariant(0);
    row[13] = group;
    row[14] = label;
    row[15] = module;
    // Column 7, filled by the caller, keeps the plain total; this one carries it times the cost
    // factor, so 200 at a factor of 0.5 gives 100.
    row[16] = total * factor;
    row[17] = stock;
    report.rows.append(row);
}

double money(const Currency &c) { return c.toDouble(); }

} // namespace

bool IsHiddenColumn(int col) { return col == 0 || col == 12 || col == 14 || col == 15; }

// Gives 1 to 11, 13, 16 and 17. CsvText takes its cells from this list, so a change in
// IsHiddenColumn shifts the CSV columns too.
QList<int> DisplayedColumns()
{
    QList<int> cols;
    for (int c = 0; c < kColumns; ++c)
        if (!IsHiddenColumn(c))
            cols << c;
    return cols;
}

// A part index of 0 starts a new letter, and the one or two entries after it tell how many parts
// the module has. With the word "M", {0, 1, 0} gives "M A 1/2", "M A 2/2", "M B"; {0, 1, 2, 3}
// gives "M A 1/4" to "M A 4/4". The list has to begin with 0, or the first label gets the
// character before "A".
QStringList ModuleLabels(const QList<int> &part, const QString &word, bool keepsTechnical, int technicalModules)
{
    QStringList labels;
    const int n = int(part.size());
    char letter = 'A' - 1;
    int parts = 1;
    for (int b = 0; b < n; ++b) {
        const int pi = part.at(b);
        const int next = b + 1 < n ? part.at(b + 1) : 0;
        const int afterNext = b + 2 < n ? part.at(b + 2) : 0;
        if (pi == 0) {
            ++letter;
            parts = 1;
            // Looks two entries ahead: an index above 1 there belongs to the same module and means
            // four parts, otherwise there are two. Past the end of the list both look-aheads read
            // 0, as if a new module followed.
            if (next > 0)
                parts = afterNext > 1 ? 4 : 2;
        }
        const QChar l = QLatin1Char(letter);
        // The last technicalModules entries take this form in place of a part number, but their
        // letters still count on from the modules before them.
        if (keepsTechnical && b >= n - technicalModules)
            labels << QStringLiteral("%1 %2 Noxel").arg(word, l);
        else if (pi > 0 || next > 0)
            labels << QStringLiteral("%1 %2 %3/%4").arg(word, l).arg(pi + 1).arg(parts);
        else
            labels << QStringLiteral("%1 %2").arg(word, l);
    }
    return labels;
}

// Always returns three strings, so callers may index 0 to 2 unchecked. "Fan;EC;400 V" gives "Fan",
// "EC", "400 V"; "Fan;EC" gives "Fan", an empty text and "Fan;EC".
QStringList SplitElementText(const QString &t)
{
    QString a, b, c;
    const qsizetype first = t.indexOf(QLatin1Char(';'));
    if (first < 0) {
        a = t;
    } else {
        a = t.left(first);
        const qsizetype second = t.indexOf(QLatin1Char(';'), first + 1);
        if (second < 0) {
            c = t;
        } else {
            b = t.mid(first + 1, second - first - 1);
            c = t.mid(second + 1);
        }
    }
    const auto cut = [](const QString &s) {
        // The cut comes before the trim, so leading blanks count towards the 200 UTF-16 units.
        QString r = s.left(200);
        // A cut keeps whole characters.
        if (!r.isEmpty() && r.back().isHighSurrogate())
            r.chop(1);
        return r.trimmed();
    };
    return {cut(a), cut(b), cut(c)};
}

void AddComponentRows(BillReport &report, const BillContext &c, const QList<CQuotaLamiera> &parts,
                      const QString &group, const QString &label, int module)
{
    for (const CQuotaLamiera &p : parts) {
        const double q = p.Pezzi();
        // Also protects the division below, which derives the unit price from the total.
        if (!(q > 0.0))
            continue;
        BillRow row;
        const double total = money(p.costo);
        row[0] = group;
        row[1] = p.idTesto > 0 ? text(p.idTesto) : p.nome;
        // Pieces, spelt as the section and structure records spell them, so
        // that the exported bill has one unit for them.
        row[4] = QStringLiteral("NR");
        // The total is the stored cost and the unit price is worked back from it: a cost of 30 for
        // 4 pieces shows 7.5 each.
        row[5] = q;
        row[6] = total / q;
        row[7] = total;
        row[8] = p.codPrezzo.isEmpty() ? QString() : p.codPrezzo;
        finishRow(report, c, row, p.valore60, 33, label, module, total, p.valore61);
    }
}

void AddStructureRows(BillReport &report, const BillContext &c, const QList<infoCompStrut> &lines,
                      const QString &label, int module)
{
    static const int listed[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12};
    for (int i : listed) {
        if (i >= lines.size() || i >= 15)
            continue;
        const infoCompStrut &l = lines.at(i);
        if (l.quantita == 0.0)
            continue;
        if (i == 3 && !c.coefficientFlag)
            continue;
        if (i >= 5 && i <= 7 && c.baseFrameNoPrice && l.prezzoUnitario == Currency())
            continue;
        double q = l.quantita;
        double price = money(l.prezzoUnitario);
        double total = money(l.importo);
        if (i == 8 && lines.size() > 13) {
            const infoCompStrut &d = lines.at(13);
            q += d.quantita;
            price += money(d.prezzoUnitario);
            total += money(d.importo);
        }
        BillRow row;
        row[0] = text(79210);
        row[1] = l.descrizione;
        row[4] = l.um;
        row[5] = q;
        row[6] = price;
        row[7] = total;
        row[8] = l.codice.isEmpty() ? l.testo2 : l.codice;
        finishRow(report, c, row, l.flagRiga, i == 4 ? 34 : 33, label, module, total, 1.0);
    }
}

void AddFurtherStructureRows(BillReport &report, const BillContext &c, const QList<infoCompStrut> &lines,
                             const QString &label, int module, bool laterPart)
{
    for (int i = 9; i < lines.size(); ++i) {
        if (i == 11 || i == 12 || i == 13)
            continue;
        if (laterPart && i != 9)
            continue;
        const infoCompStrut &l = lines.at(i);
        if (l.quantita == 0.0)
            continue;
        BillRow row;
        row[0] = text(79220);
        row[1] = l.descrizione;
        row[4] = l.um;
        row[5] = l.quantita;
        row[6] = money(l.prezzoUnitario);
        row[7] = money(l.importo);
        row[8] = l.codice;
        finishRow(report, c, row, l.flagRiga, 33, label, module, money(l.importo), 1.0);
    }
}

// Needs an array of seven values. The rows are appended here and not through finishRow, so the
// zero-price rule, which their total of 0 would trigger, does not remove them. The costing flag is
// read from the report, which therefore has to be set before the call.
void AddWorkTimeRows(BillReport &report, const QString &label, int module, const double minutes[7])
{
    for (int k = 0; k < 7; ++k) {
        BillRow row;
        row[0] = QStringLiteral("TEMPI");
        row[1] = QStringLiteral("TEMP0 CENTRO %1").arg(k + 1);
        row[4] = QStringLiteral("min");
        row[5] = minutes[k];
        row[6] = 0.0;
        row[7] = 0.0;
        row[12] = report.costing ? QVariant(text(79173)) : QVariant(0);
        row[13] = 33;
        row[14] = label;
        row[15] = module;
        row[16] = 0.0;
        row[17] = 0;
        report.rows.append(row);
    }
}

// Leaves zeroPriceRule, baseFrameNoPrice and extraCost at their defaults; a caller that needs them
// sets them on the result before the fill.
BillContext ContextOf(const COffer &unit)
{
    BillContext c;
    c.standardComponents = int(GetOptionValue(QStringLiteral("COMPONENTISTANDARDMACCHINA")));
    c.documentation = int(GetOptionValue(QStringLiteral("DOCUMENTAZIONEINDISTINTA")));
    c.coefficientFlag = unit.m_bSecondoProfilo;
    c.costing = qv::InternalCosting(unit);
    c.keepsTechnical = unit.VanoTecnico != 0;
    c.technicalModules = unit.GetNumVaniTecnici();
    return c;
}

void AddItemRow(BillReport &report, const BillContext &c, const qv::UnitItem &item, const QString &group,
                const QString &label, int module)
{
    // Both have to be zero: an amount without a quantity still counts in the price and keeps its
    // row.
    if (item.quantity == 0.0 && item.amount == Currency())
        return;
    BillRow row;
    const double total = money(item.amount);
    const QStringList parts = SplitElementText(item.text);
    row[0] = group;
    row[1] = parts.at(0);
    row[2] = parts.at(1);
    row[3] = parts.at(2);
    row[4] = item.unit;
    row[5] = item.quantity;
    row[6] = money(item.unitPrice);
    row[7] = total;
    row[8] = item.article.isEmpty() ? item.code : item.article;
    // Only section rows get values in columns 9 to 11. CellText shows a false as "0" and an unset
    // cell as empty text, so the two kinds of row differ in the output.
    if (item.source == qv::UnitItem::Section) {
        row[9] = QString();
        row[10] = false;
        row[11] = false;
    }
    const bool panels = item.source == qv::UnitItem::Casing && item.casingKind == qv::CasingLine::PanelType;
    finishRow(report, c, row, item.stock, panels ? 34 : 33, label, module, total, item.costFactor);
}

// Replaces whatever the report held. The costing flag and headings are set before the rows, and
// the order of the loops matters only inside a group, since DisplayLines sorts modules and groups
// by their texts.
void FillBillReport(COffer &unit, const BillContext &c, BillReport &report)
{
    report.rows.clear();
    report.costing = c.costing;
    report.headings.clear();
    static const int ids[kColumns] = {79090, 79110, 79110, 79110, 79120, 79130, 79140, 79150, 79160,
                                      79170, 79180, 79190, 0,     0,     0,     0,     79171, 79172};
    for (int col = 0; col < kColumns; ++col)
        report.headings << (ids[col] ? text(ids[col]) : QString());
    report.headings[12] = QStringLiteral("ID");
    report.headings[13] = QStringLiteral("Group");
    report.headings[14] = QStringLiteral("Sections");
    report.headings[15] = QStringLiteral("N° Sections");

    // Every row is an item of what the unit is made of, as its price added
    // it up: the list made with the price, which no view writes.
    const QList<qv::UnitItem> items = qv::UnitItemsOf(unit);
    QList<int> partIndexes;
    for (const infoPannelliSezione &m : std::as_const(unit.m_moduli))
        partIndexes << m.pezzo;
    const QStringList labels = ModuleLabels(partIndexes, text(79200), c.keepsTechnical, c.technicalModules);
    const int n = int(unit.m_moduli.size());
    // A: the unit's own items, in a group of their own ("ZAZ") when the
    // option asks for it or the unit has no module; else with the first
    // module. Each priced item is in the bill.
    const bool own = c.standardComponents == 1 || n == 0;
    // labels.at(0) is reached only when there is at least one module, because an empty module list
    // makes own true.
    for (const qv::UnitItem &i : items)
        if (i.source == qv::UnitItem::UnitPart)
            AddItemRow(report, c, i, text(79211), own ? QStringLiteral("ZAZ") : labels.at(0), 1);
    // Sections priced on their own by a unit without modules.
    if (n == 0) {
        int sectionNumber = 3, last = -1;
        QString group;
        for (const qv::UnitItem &i : items) {
            if (i.source != qv::UnitItem::Section)
                continue;
            if (i.section != last) {
                // The two-digit prefix also sets the display order, as groups are sorted as text:
                // "09 " comes before "10 ". A new number is drawn at each change of section, so
                // the items of one section must be adjacent in the list.
                group = QString::asprintf("%02d ", sectionNumber++) + i.group;
                last = i.section;
            }
            AddItemRow(report, c, i, group, QStringLiteral("ZAZ"), 1);
        }
    }
    for (int b = 0; b < n; ++b) {
        const QString &label = labels.at(b);
        const int number = b + 1;
        // D: the module's items, then the unit's extra cost.
        for (const qv::UnitItem &i : items)
            if (i.source == qv::UnitItem::ModuleItem && i.module == b)
                AddItemRow(report, c, i, QLatin1Char(' ') + text(79200), label, number);
        if (c.extraCost > 0.0) {
            BillRow row;
            row[0] = QLatin1Char(' ') + text(79200);
            row[1] = text(103420);
            row[4] = QStringLiteral("NR");
            row[5] = 1.0;
            row[6] = c.extraCost;
            row[7] = c.extraCost;
            finishRow(report, c, row, 0, 33, label, number, c.extraCost, 1.0);
        }
        // B and C: the casing, a module's own lines with it, the unit's
        // lines with the first module (the casing is priced for the unit).
        for (const qv::UnitItem &i : items) {
            // A negative module index marks a line of the whole unit. It passes only for the first
            // module, so that it is billed once and not once per module.
            if (i.source != qv::UnitItem::Casing || (i.module < 0 ? b != 0 : i.module != b))
                continue;
            // Splits the casing between the same two group texts that AddFurtherStructureRows and
            // AddStructureRows use: base, cover and drip tray lines in the first, the rest in the
            // second.
            const bool further = i.casingKind == qv::CasingLine::Base || i.casingKind == qv::CasingLine::BaseCorner
                                 || i.casingKind == qv::CasingLine::BaseJoint || i.casingKind == qv::CasingLine::Cover
                                 || i.casingKind == qv::CasingLine::DripTray;
            AddItemRow(report, c, i, text(further ? 79220 : 79210), label, number);
        }
        // E: the sections of the module, numbered from 03 in each module.
        int sectionNumber = 3, last = -1;
        QString group;
        for (const qv::UnitItem &i : items) {
            if (i.source != qv::UnitItem::Section || i.module != b)
                continue;
            if (i.section != last) {
                group = QString::asprintf("%02d ", sectionNumber++) + i.group;
                last = i.section;
            }
            AddItemRow(report, c, i, group, label, number);
        }
    }
}

QList<DisplayLine> DisplayLines(const BillReport &report)
{
    // Module captions in ascending order, bill groups in ascending order
    // inside each module, rows in insertion order.
    QMap<QString, QMap<QString, QList<int>>> groups;
    for (int i = 0; i < report.rows.size(); ++i) {
        const BillRow &r = report.rows.at(i);
        // Rows are joined by equal text wherever they stand in the report. Rows 0, 1, 2 of module
        // A in groups "03", "01", "03" come out as caption A, caption "01", row 1, caption "03",
        // rows 0 and 2. Two modules with one label would merge under one caption.
        groups[r[kModuleColumn].toString()][r[kGroupColumn].toString()].append(i);
    }
    QList<DisplayLine> lines;
    for (auto m = groups.cbegin(); m != groups.cend(); ++m) {
        lines.append(DisplayLine{1, m.key(), -1});
        for (auto g = m->cbegin(); g != m->cend(); ++g) {
            lines.append(DisplayLine{2, g.key(), -1});
            for (int i : g.value())
                lines.append(DisplayLine{0, QString(), i});
        }
    }
    return lines;
}

QString BillAmountText(const Currency &amount)
{
    QString text = FormatCurrency(amount);
    const QString point = QLocale().decimalPoint();
    // Steps over a minus sign so that the zero lands behind it: "-.50" becomes "-0.50".
    const int at = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.mid(at).startsWith(point))
        text.insert(at, QLatin1Char('0'));
    return text;
}

QString CellText(const BillRow &row, int col)
{
    const QVariant &v = row[col];
    if (!v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        // Prices and amounts keep fixed currency decimals; other doubles, such as the quantity, go
        // through the trimmed form.
        if (col == 6 || col == 7 || col == 16)
            return BillAmountText(Currency::fromDouble(v.toDouble()));
        return FormatTrimmedNumber(v.toDouble(), 2);
    default: return v.toString();
    }
}

namespace {
QString csvCell(const QString &s)
{
    if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n'))
        || s.contains(QLatin1Char('\r'))) {
        QString q = s;
        // Inner quotes are doubled before the outer ones are added, or the outer ones would be
        // doubled too: a"b becomes "a""b".
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }
    return s;
}
} // namespace

// The column headings are not written; the text starts with the first module caption, and an empty
// report gives an empty text.
QString CsvText(const BillReport &report)
{
    QString out;
    const QList<int> cols = DisplayedColumns();
    for (const DisplayLine &l : DisplayLines(report)) {
        if (l.level > 0) {
            out += csvCell(l.caption);
        } else {
            QStringList cells;
            for (int c : cols)
                cells << csvCell(CellText(report.rows.at(l.row), c));
            out += cells.join(QLatin1Char(';'));
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

bool WriteUtf16File(const QString &path, const QString &text, QString *error)
{
    // Until the commit succeeds an existing file at path stays as it was; on an early return the
    // temporary file is discarded.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // Low byte first: U+00E9 is written as E9 00. A character beyond U+FFFF is two code units
        // in the string and so takes four bytes.
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    // Flushed before the commit: a write the disk takes only in part sets no
    // error the commit would see.
    if (f.write(bytes) != bytes.size() || !f.flush() || !f.commit()) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

QString ExportFileName(const QString &exportName, const QString &user, int year, int number, const QString &ext)
{
    if (!exportName.isEmpty()) {
        QString n = exportName;
        // A slash would be taken as a folder separator; the name "12/A" with "csv" gives "DB_12
        // A.csv".
        n.replace(QLatin1Char('/'), QLatin1Char(' '));
        return QStringLiteral("DB_%1.%2").arg(n, ext);
    }
    return QStringLiteral("DB_%1%2-%3.%4").arg(user).arg(year).arg(number).arg(ext);
}

int VersionNumber(const QString &text) { return qv::atoiText(text); }

bool WorkbookRouteAvailable()
{
    const int minimum = qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("EXCELMINVER"), 10);
    // With the default minimum of 10 the writer's level 12 is enough; a setting of 13 or more
    // turns the workbook route off.
    return kWorkbookLevel >= minimum;
}

QList<elemdistbase> OrderElements(const COffer &unit)
{
    QList<elemdistbase> out;
    for (const qv::UnitItem &i : qv::UnitItemsOf(unit)) {
        // Stricter than AddItemRow: an item with an amount but no quantity is in the bill, yet not
        // in the order.
        if (i.quantity == 0.0)
            continue;
        // A waste allowance is money on the profiles' cost, not an article:
        // production needs the profiles' own weight, which their rows give.
        if (i.source == qv::UnitItem::Casing
            && (i.casingKind == int(qv::CasingLine::ProfileWaste) || i.casingKind == int(qv::CasingLine::OmegaWaste)))
            continue;
        elemdistbase e;
        e.idRiga = unit.IDOfferRighe;
        e.descrizione = i.text;
        e.um = i.unit;
        e.qta = i.quantity;
        e.prezzo = i.unitPrice;
        // codArt falls back to the item's code when it has no article, while codice always holds
        // the code itself.
        e.codArt = i.article.isEmpty() ? i.code : i.article;
        e.codice = i.code;
        e.nomeSezione = i.group;
        e.posSezione = qint16(i.position);
        e.flag = i.stock;
        e.molt = i.costFactor;
        out << e;
    }
    return out;
}

double WorkbookNumber(double value)
{
    const double r = std::round(value * 100.0) / 100.0;
    // Turns a negative zero into a plain one: -0.001 rounds to -0.0, which could otherwise show
    // with a minus sign.
    return r == 0.0 ? 0.0 : r;
}

QString WorkbookNumberFormat(double value)
{
    // Tests the rounded value, so that format and number agree: 3.999 is stored as 4 and gets "0",
    // while 2.5 gets "0.00".
    const double r = WorkbookNumber(value);
    return r == std::trunc(r) ? QStringLiteral("0") : QStringLiteral("0.00");
}

// Spellings not in the table give 0, "Ml" or "M" for instance. The "NR" that the row builders
// write gives 2.
int UnitOfMeasureCode(const QString &u)
{
    static const QHash<QString, int> codes{{QStringLiteral("KG"), 1}, {QStringLiteral("Kg."), 1},
                                           {QStringLiteral("kg"), 1}, {QStringLiteral("Kg"), 1},
                                           {QStringLiteral("N."), 2},  {QStringLiteral("NR"), 2},
                                           {QStringLiteral("Mq"), 3},  {QStringLiteral("mq"), 3},
                                           {QStringLiteral("MQ"), 3},  {QStringLiteral("m"), 4},
                                           {QStringLiteral("MT"), 4},  {QStringLiteral("ML"), 4}};
    return codes.value(u, 0);
}

} // namespace qv::bills
