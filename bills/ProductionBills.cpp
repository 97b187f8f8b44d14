#include "bills/ProductionBills.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "documents/Workbook.h"
#include "offer/Offer.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectRecords.h"

#include <algorithm>

namespace qv::bills {

namespace {
void put(qv::PrintGrid &g, int row, int col, const QString &text)
{
    if (row > g.rowCount())
        g.setRowCount(row);
    if (col > g.colCount())
        g.setColCount(col);
    g.setText(row, col, text);
}
QString one(double v) { return FormatTrimmedNumber(v, 1); }
QString text(int id) { return InterfaceLanguage().GetText(id); }
} // namespace

QString SheetMaterialName(int code)
{
    static const char *names[] = {"", "ZINCATO", "ALLUMINIO", "INOX304", "PLASTIFICATO", "PREVERNICIATO", "INOX316", "FORATA"};
    return code >= 1 && code <= 7 ? QString::fromLatin1(names[code]) : QString();
}

int FillPanelBill(qv::PrintGrid &g, const BillHeader &h, const QList<PanelEntry> &panels, int nMachines)
{
    Q_UNUSED(nMachines);
    for (int i = 0; i < panels.size(); ++i) {
        const int b = 32 * (i / 18), r = i % 18;
        if (r == 0) {
            put(g, b + 2, 3, h.date);
            put(g, b + 2, 8, h.user);
            put(g, b + 5, 3, h.customer);
            put(g, b + 6, 3, h.model);
            put(g, b + 7, 3, h.reference);
        }
        const PanelEntry &p = panels.at(i);
        const int R = b + 15 + r;
        if (p.door)
            put(g, R, 8, QStringLiteral("PORTA"));
        put(g, R, 9, one(p.s1));
        put(g, R, 10, one(p.s2));
        put(g, R, 7, QString::number(p.count));
    }
    return g.rowCount();
}

int FillSheetMetalBill(qv::PrintGrid &g, const BillHeader &h, QList<SheetPart> parts, int n, bool countOnly)
{
    std::stable_sort(parts.begin(), parts.end(), [](const SheetPart &a, const SheetPart &b) {
        return a.material != b.material ? a.material < b.material : a.thickness < b.thickness;
    });
    int s = 0, pages = 0, f = 0;
    double weight = 0, lastT = 0;
    int lastMaterial = 0;
    bool first = true;
    const auto total = [&](int page, double t) {
        if (!countOnly && weight > 0)
            put(g, page + 17, 1, QString::asprintf("Totale %.0f/10 kg %.2f", t * 10, weight));
    };
    for (const SheetPart &p : std::as_const(parts)) {
        const double t = p.thickness;
        if (!first && ((lastT > 0 && lastT != t) || (lastMaterial > 0 && lastMaterial != p.material))) {
            if (s % 2)
                ++s;
            total(f, lastT);
            weight = 0;
        }
        f = 17 * (s / 2);
        const int R = f + 15 + (s % 2);
        if (s % 2 == 0) {
            ++pages;
            if (!countOnly) {
                put(g, f + 2, 8, h.date);
                put(g, f + 2, 12, h.user);
                put(g, f + 3, 9, h.headerText);
                put(g, f + 4, 9, h.serial);
                put(g, f + 5, 9, h.customer);
                put(g, f + 6, 9, h.model);
                put(g, f + 7, 9, h.reference);
                put(g, f + 3, 12, SheetMaterialName(p.material));
                put(g, f + 4, 12, QString::asprintf("%.2f mm", t));
            }
        }
        ++s;
        if (!countOnly) {
            put(g, R, 1, QString::asprintf("%.0f", n * p.count));
            if (!p.section.isEmpty())
                put(g, R, 2, p.section);
            put(g, R, 6, p.description);
            put(g, R, 4, p.code);
            put(g, R, 7, QString::asprintf("%.2f", p.value2));
            put(g, R, 8, QString::asprintf("%.2f", p.value1));
            put(g, R, 9, one(p.size1));
            put(g, R, 10, one(p.size2));
        }
        weight += n * p.weight;
        lastT = t;
        lastMaterial = p.material;
        first = false;
    }
    if (!first)
        total(f, lastT);
    return countOnly ? pages : int(parts.size());
}

int FillBaseFrameBill(qv::PrintGrid &g, const BillHeader &h, const QList<BaseRecord> &records, int n, bool countOnly)
{
    int pages = 0, w = 0;
    double weight = 0;
    for (int j = 0; j < records.size(); ++j) {
        const BaseRecord &r = records.at(j);
        w = 17 * (j / 2);
        const int R = w + 15 + (j % 2);
        if (j % 2 == 0) {
            ++pages;
            if (!countOnly) {
                put(g, w + 2, 8, h.date);
                put(g, w + 2, 12, h.user);
                put(g, w + 3, 8, h.headerText);
                put(g, w + 4, 8, h.serial);
                put(g, w + 5, 8, h.customer);
                put(g, w + 6, 8, h.model);
                put(g, w + 7, 8, h.reference);
                put(g, w + 3, 12, QString::asprintf("%.2f mm", r.thickness));
                const QString m = text(136000 + r.material);
                put(g, w + 4, 12, r.material == 2 ? QStringLiteral("%1 %2/10").arg(m).arg(int(r.thickness) * 10) : m);
            }
        }
        if (!countOnly) {
            const int q = n * r.count;
            // "%.d" prints nothing for 0.
            put(g, R, 1, q == 0 ? QString() : QString::number(q));
            put(g, R, 6, text(r.flag1 ? 136023 : r.flag2 ? 136022 : 136021));
            put(g, R, 4, QString());
            put(g, R, 8, one(r.size1));
            put(g, R, 7, one(r.size2));
            put(g, R, 9, one(r.length));
            put(g, R, 10, one(r.width));
        }
        weight += r.length / 1000 * r.width / 1000 * n * r.count * r.weightPerM2;
    }
    if (!countOnly && !records.isEmpty())
        put(g, w + 17, 1, QString::asprintf("%s %.0f/10 kg %.1f", qPrintable(text(136020)), records.first().thickness * 10, weight));
    return countOnly ? pages : int(records.size());
}

int FillRoofBill(qv::PrintGrid &g, const BillHeader &h, const QList<RoofRecord> &records, int n, bool countOnly)
{
    int e = 0, pages = 0, v = 0;
    double weight = 0;
    for (const RoofRecord &r : records) {
        for (const RoofElement &el : r.elements) {
            v = 18 * (e / 3);
            const int R = v + 15 + (e % 3);
            if (e % 3 == 0) {
                ++pages;
                if (!countOnly) {
                    put(g, v + 2, 3, h.date);
                    put(g, v + 2, 8, h.user);
                    put(g, v + 3, 4, h.headerText);
                    put(g, v + 4, 4, h.serial);
                    put(g, v + 5, 2, h.customer);
                    put(g, v + 6, 4, h.model);
                    put(g, v + 7, 4, h.reference);
                    put(g, v + 3, 8, QString::asprintf("%.2f mm", r.thickness));
                    put(g, v + 4, 8, text(136000 + r.material));
                }
            }
            if (!countOnly) {
                put(g, R, 1, QString::number(n * el.count));
                put(g, R, 2, QString());
                put(g, R, 6, QString());
                put(g, R, 4, QStringLiteral("Sez. %1").arg(el.module + 1));
                if (el.id > 0)
                    put(g, R, 7, QStringLiteral("ID%1").arg(el.id));
                put(g, R, 8, one(r.size1));
                put(g, R, 9, one(r.size2));
            }
            weight += r.size1 / 1000 * r.size2 / 1000 * el.count * r.weightPerM2;
            ++e;
        }
    }
    if (!countOnly && !records.isEmpty())
        put(g, v + 18, 1,
            QString::asprintf("%s %.0f/10 kg %.2f", qPrintable(text(136020)), records.first().thickness * 10, weight));
    return countOnly ? pages : (records.isEmpty() ? 0 : 1);
}

BillHeader UnitBillHeader(const COffer &u)
{
    BillHeader h;
    h.date = QString::asprintf("%02d-%02d-%d", u.DataOfferta.date().day(), u.DataOfferta.date().month(),
                               u.DataOfferta.date().year());
    h.user = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"));
    h.customer = u.Cliente;
    h.model = u.PosRipresa > 99 ? u.siglaRip : u.sigla;
    h.reference = u.RIFERIMENTO;
    h.serial = u.NUMEROSERIE;
    return h;
}

QList<SheetPart> UnitSheetParts(COffer &u)
{
    QList<SheetPart> parts;
    for (CBaseSect *s : u.Sezioni()) {
        if (!s)
            continue;
        for (const CQuotaLamiera &p : s->m_aLamiere) {
            // The billed sheets.
            if (p.tipo != 2)
                continue;
            SheetPart part;
            part.material = p.valore11;
            double t = p.formulaSpessore.isEmpty() ? -1 : u.EvaluateFormula(p.formulaSpessore, s);
            if (t == -1)
                t = u.GetSpessoreBacinella(p.valore11, 1);
            part.thickness = t;
            part.section = QStringLiteral("%1 %2").arg(CBaseSect::GetTypeName(s, 0)).arg(s->GetPosizione());
            part.description = p.testi.value(0);
            part.code = p.nome;
            part.count = p.Pezzi();
            part.weight = p.peso;
            part.value1 = p.Valore(0);
            part.value2 = p.Valore(1);
            part.size1 = p.dim1;
            part.size2 = p.dim2;
            parts << part;
        }
    }
    return parts;
}

bool WriteGridWorkbook(const qv::PrintGrid &grid, const QString &path, QString *error, const qv::SheetLayout *layout)
{
    qv::Workbook book(path);
    const int sheet = book.AddSheet(layout ? layout->name : QString());
    bool ok = sheet >= 0;
    if (ok && layout)
        ok = qv::ApplySheetLayout(book, sheet, *layout);
    for (int r = 1; ok && r <= grid.rowCount(); ++r) {
        for (int c = 1; ok && c <= grid.colCount(); ++c) {
            const QString t = grid.text(r, c);
            if (t.isEmpty())
                continue;
            bool number = false;
            const double v = t.toDouble(&number);
            ok = book.SetCell(sheet, r - 1, c - 1, number ? QVariant(v) : QVariant(t), number ? QStringLiteral("0.##") : QString());
        }
    }
    ok = ok && book.Close();
    if (!ok && error)
        *error = book.Error();
    return ok;
}

} // namespace qv::bills
