/*
 * Exports one production bill of a unit (panels, profiles, sheet metal, base frame or roof) as a
 * workbook. The Unit functions collect plain records from the offer, the Fill functions place them
 * as text in a grid loaded from a template, and WriteGridWorkbook turns the grid into typed cells
 * and pictures. ExportProductionBills ties these steps together and ExportProductionBillsCommand
 * reports the outcome. Each bill is a form repeated down the sheet, so a Fill function's rows must
 * match the page count given to PrepareRepeatedTemplate. Grid rows and columns count from 1,
 * workbook cells from 0.
 */
#include "bills/ProductionBills.h"

#include "bills/BillReport.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "documents/Workbook.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectRecords.h"

#include <QDir>
#include <QCursor>
#include <QGuiApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qv::bills {

namespace {
// Enlarges the grid as needed before writing, so the Fill functions can run past the template's
// last row. An empty text still overwrites what the cell held.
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
    // The empty first entry lets the code serve as the index. Codes outside 1 to 7 give an empty
    // text.
    return code >= 1 && code <= 7 ? QString::fromLatin1(names[code]) : QString();
}

QString PanelSkinName(int code, bool inner)
{
    static const char *names[] = {"", "ZINCATO", "ALLUMINIO", "INOX", "PLASTIFICATO", "ZINCATO VERNICIATO"};
    // Code 5 exists for the outer skin only; as an inner skin it has no name.
    if (code < 1 || code > 5 || (inner && code == 5))
        return QString();
    return QString::fromLatin1(names[code]);
}

// Forms of 18 lines repeat every 32 rows, and the first line of each form also writes its header.
// Panel index 20 falls in the second form: b = 32, r = 2, row 32 + 15 + 2 = 49. The return value
// is the grid's row count, template rows included, not the number of panels.
int FillPanelBill(qv::PrintGrid &g, const BillHeader &h, const QList<PanelEntry> &panels, int nMachines,
                  const PanelCorrections &k)
{
    Q_UNUSED(nMachines);
    for (int i = 0; i < panels.size(); ++i) {
        const int b = 32 * (i / 18), r = i % 18;
        if (r == 0) {
            put(g, b + 4, 8, QString::number(h.panelThickness));
            put(g, b + 3, 8, QString::number(h.profile));
            put(g, b + 5, 8, h.outerSkin);
            put(g, b + 6, 8, h.innerSkin);
            put(g, b + 7, 8, h.insulation);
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
        // Columns 9 and 10 show the bare panel size. Columns 2 and 3 add the outer sheet's
        // corrections and 5 and 6 the inner one's: 600 with a correction of 40 is billed as 640.
        put(g, R, 9, one(p.s1));
        put(g, R, 10, one(p.s2));
        put(g, R, 7, QString::number(p.count));
        put(g, R, 2, one(p.s1 + k.outerWidth));
        put(g, R, 3, one(p.s2 + k.outerHeight));
        put(g, R, 5, one(p.s1 + k.innerWidth));
        put(g, R, 6, one(p.s2 + k.innerHeight));
    }
    return g.rowCount();
}

// The same 18-line forms 32 rows apart as the panel bill, with lines from row 13: profile index 18
// opens the second form at row 45.
int FillProfileBill(qv::PrintGrid &g, const BillHeader &h, const QList<ProfileEntry> &profiles)
{
    for (int i = 0; i < profiles.size(); ++i) {
        const int b = 32 * (i / 18), c = 6 * (i / 21);
        if (i % 18 == 0) {
            put(g, b + 2, 3, h.date);
            put(g, b + 4, 3, h.customer);
            put(g, b + 2, 9, h.user);
            put(g, b + 4, 9, h.model);
            put(g, b + 5, 9, h.reference);
        }
        const ProfileEntry &p = profiles.at(i);
        const int R = b + 13 + i % 18;
        put(g, R, c + 1, p.kind == 1 ? QStringLiteral("Profilo") : p.kind == 3 ? QStringLiteral("Omega") : QStringLiteral("NN"));
        // Kind 1 clears the cell and kind 3 shows the code; for other kinds the cell keeps the
        // template's content.
        if (p.kind == 1)
            put(g, R, c + 2, QString());
        else if (p.kind == 3)
            put(g, R, c + 2, p.code);
        put(g, R, c + 3, QStringLiteral("Alluminio"));
        put(g, R, c + 4, QString::number(p.count));
        put(g, R, c + 5, one(p.length));
    }
    return g.rowCount();
}

// Lays out sheets two to a form of 17 rows, grouped by material and thickness, with a weight total
// under each group. With countOnly the same walk runs without writing and returns the number of
// forms; otherwise the number of parts comes back. Both passes must step alike, or the repeated
// layout would not fit the rows. parts is taken by value because it is sorted here.
int FillSheetMetalBill(qv::PrintGrid &g, const BillHeader &h, QList<SheetPart> parts, int n, bool countOnly,
                       QList<BillPicture> *pictures)
{
    // Brings equal material and thickness together, which the change test in the loop relies on.
    // Being stable, the sort keeps the unit's order within a group.
    std::stable_sort(parts.begin(), parts.end(), [](const SheetPart &a, const SheetPart &b) {
        return a.material != b.material ? a.material < b.material : a.thickness < b.thickness;
    });
    // s counts line slots, including those left blank; f is the row offset of the current form.
    int s = 0, pages = 0, f = 0;
    double weight = 0, lastT = 0;
    int lastMaterial = 0;
    bool first = true;
    // Writes in the last row of the given form. A thickness of 0.8 and 12.5 kg read "Totale 8/10
    // kg 12.50"; a group without weight gets no total.
    const auto total = [&](int page, double t) {
        if (!countOnly && weight > 0)
            put(g, page + 17, 1, QString::asprintf("Totale %.0f/10 kg %.2f", t * 10, weight));
    };
    for (const SheetPart &p : std::as_const(parts)) {
        const double t = p.thickness;
        if (!first && ((lastT > 0 && lastT != t) || (lastMaterial > 0 && lastMaterial != p.material))) {
            // A new group starts on a fresh form. After three parts of one group s is 3 and
            // becomes 4: the old total goes to row 17 + 17 = 34, and the next part to form offset
            // 34, row 49.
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
        // Kept apart from countOnly: the counting pass hands in no list, so each picture is
        // gathered once, in columns 11 onward beside its part.
        if (pictures)
            for (int k = 0; k < p.pictures.size(); ++k)
                pictures->append({R, 11 + k, p.pictures.at(k)});
        weight += n * p.weight;
        lastT = t;
        lastMaterial = p.material;
        first = false;
    }
    // The loop writes a total only when the group changes, so the last group's is still due.
    if (!first)
        total(f, lastT);
    return countOnly ? pages : int(parts.size());
}

// Two records to a form of 17 rows, the header taken from the first record of each form. Unlike
// the sheet bill, the records are not grouped: one total closes the last form, labelled with the
// first record's thickness. countOnly again returns forms instead of records.
int FillBaseFrameBill(qv::PrintGrid &g, const BillHeader &h, const QList<BaseRecord> &records, int n, bool countOnly,
                      QList<BillPicture> *pictures)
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
            // flag1 takes precedence over flag2 when both are set.
            put(g, R, 6, text(r.flag1 ? 136023 : r.flag2 ? 136022 : 136021));
            put(g, R, 4, QString());
            put(g, R, 8, one(r.size1));
            put(g, R, 7, one(r.size2));
            put(g, R, 9, one(r.length));
            put(g, R, 10, one(r.width));
        }
        if (pictures)
            for (int k = 0; k < r.pictures.size(); ++k)
                pictures->append({R, 10 + k, r.pictures.at(k)});
        // Millimetres become metres before the area is weighed: 2000 x 1000 at 10 per square
        // metre, count 1 and 2 machines, adds 40.
        weight += r.length / 1000 * r.width / 1000 * n * r.count * r.weightPerM2;
    }
    if (!countOnly && !records.isEmpty())
        put(g, w + 17, 1, QString::asprintf("%s %.0f/10 kg %.1f", qPrintable(text(136020)), records.first().thickness * 10, weight));
    return countOnly ? pages : int(records.size());
}

// Counts elements across all records, three to a form of 18 rows, so one record's elements may run
// over into the next form. Element index 4 lands at 18 + 15 + 1 = row 34. A form's header shows
// the thickness and material of the record whose element opens it.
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
                // The module index counts from 0 and is shown from 1.
                put(g, R, 4, QStringLiteral("Sez. %1").arg(el.module + 1));
                // An id of 0 means none, and the template's cell is left as it is.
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
    // The writing pass answers only 0 or 1, which is enough for the caller's test for an empty
    // bill.
    return countOnly ? pages : (records.isEmpty() ? 0 : 1);
}

// The header fields common to the bills; UnitPanelBillHeader adds the panel ones. The date reads
// day-month-year, as 05-03-2024.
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
    // The offer header's order number text.
    h.headerText = u.COMMESSAS;
    return h;
}

// Recomputes each section before reading its sheets, so gathering the list changes the sections.
// Null sections and sheets that fail the filter are passed over.
QList<SheetPart> UnitSheetParts(COffer &u)
{
    QList<SheetPart> parts;
    for (CBaseSect *s : u.Sezioni()) {
        if (!s)
            continue;
        // The section's parts as they stand now.
        s->CalcCarpenteria();
        for (const CQuotaLamiera &p : s->m_aLamiere) {
            // The billed sheets that their condition keeps.
            if (p.tipo != 2 || !p.prezzataCodice)
                continue;
            SheetPart part;
            part.material = p.valore11;
            double t = p.formulaSpessore.isEmpty() ? -1 : u.EvaluateFormula(p.formulaSpessore, s);
            // -1 marks a thickness still to be found: no formula, or a formula that gave -1. The
            // unit's value for the material then applies.
            if (t == -1)
                t = u.GetSpessoreBacinella(p.valore11, 1);
            part.thickness = t;
            part.section = QStringLiteral("%1 %2").arg(CBaseSect::GetTypeName(s, 0)).arg(s->GetPosizione());
            part.description = p.idTesto > 0 ? text(p.idTesto) : p.testi39[5];
            part.code = p.nome;
            part.count = p.Pezzi();
            // A catalogue unit's price does not weigh its sections' sheets:
            // the sheet table's weight of the part's area.
            part.weight = p.peso > 0 ? p.peso : u.GetInfoLamiera(p.valore11, t, 1).toDouble() * p.superficie;
            part.value1 = p.Valore(0);
            part.value2 = p.Valore(1);
            part.size1 = p.dim1;
            part.size2 = p.dim2;
            // The picture list, as the section maps it ("-1": its own).
            QString list = p.testi39[4];
            // The section may replace the picture list by another one; an empty list is not asked
            // about.
            if (!list.isEmpty()) {
                QString mapped;
                s->GetCodicePrezzo(mapped, list);
                if (mapped != QLatin1String("-1"))
                    list = mapped;
            }
            part.pictures = PictureFiles(list);
            parts << part;
        }
    }
    return parts;
}

// Turns a semicolon-separated list into paths: "a.png; .\b.png" gives a.png in the BmpPath folder
// and b.png in the data root. Blank entries are dropped. Whether a file exists is not tested here;
// WriteGridWorkbook names those it cannot insert.
QStringList PictureFiles(const QString &list)
{
    QStringList files;
    const QString folder = qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\"));
    for (QString name : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        name = name.trimmed();
        if (name.isEmpty())
            continue;
        if (name.startsWith(QLatin1Char('.'))) {
            // ".\x.png": in the installation.
            name = name.mid(1);
            while (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')))
                name = name.mid(1);
            files << qv::dataRoot() + QLatin1Char('/') + QDir::fromNativeSeparators(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
        } else {
            files << folder + QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        }
    }
    return files;
}

// One entry per panel size, with the number of panels of that size. Any bDoor value of 1 or more
// marks a door.
QList<PanelEntry> UnitPanels(const COffer &u)
{
    QList<PanelEntry> panels;
    for (const PannelliDim &d : u.m_elencoPannelliPerDimensione) {
        PanelEntry e;
        e.s1 = d.x;
        e.s2 = d.y;
        e.count = d.numero;
        e.door = d.bDoor >= 1;
        panels << e;
    }
    return panels;
}

QList<ProfileEntry> UnitProfiles(const COffer &u)
{
    QList<ProfileEntry> profiles;
    for (const ProfiliDim &d : u.m_profili) {
        ProfileEntry e;
        e.kind = d.tipo;
        e.code = d.codice;
        e.count = d.numero;
        e.length = d.lunghezza;
        profiles << e;
    }
    return profiles;
}

QList<BaseRecord> UnitBaseRecords(COffer &u)
{
    // The records of the computed modules, when no run has made them.
    if (u.m_basamento.isEmpty())
        u.CalcInfoBasamento();
    QList<BaseRecord> records;
    for (const BasamentoInfo &b : std::as_const(u.m_basamento)) {
        BaseRecord r;
        r.count = b.nPezzi;
        r.material = b.materiale;
        // -1 stands for no thickness of its own. The value must be settled before the weight
        // factor below, which is looked up with it.
        r.thickness = b.spessore == -1 ? u.GetSpessoreBacinella(b.materiale, -3) : b.spessore;
        r.size1 = b.ulteriore1;
        r.size2 = b.ulteriore2;
        r.length = b.larghezzaTelaio;
        r.width = b.altezzaTelaio;
        r.flag1 = b.rinforzo;
        r.flag2 = b.suBase;
        r.weightPerM2 = u.GetLamieraWeightFactor(b.materiale, r.thickness);
        r.pictures = PictureFiles(b.testo5);
        records << r;
    }
    return records;
}

QList<RoofRecord> UnitRoofRecords(COffer &u)
{
    QList<RoofRecord> records;
    for (const CoperturaInfo &c : std::as_const(u.m_copertura)) {
        RoofRecord r;
        const int stored = c.valore32;
        // A roof without a material of its own takes the unit's construction material.
        r.material = stored < 1 ? u.Costruzione : stored;
        r.thickness = c.valore8;
        if (!(r.thickness > 0))
            r.thickness = u.GetTettoValue(u.Costruzione, 4).toDouble();
        r.size1 = c.valore;
        r.size2 = c.valoriA[0];
        r.weightPerM2 = u.GetLamieraWeightFactor(stored, c.valore8);
        for (const profModulo &ref : c.profili) {
            // The roof list counts its modules from 1.
            RoofElement e;
            e.module = ref.modulo - 1;
            e.count = ref.pezzi;
            // Both indexes are checked before the lookup. A reference outside the lists keeps the
            // element's default id, and a negative stored id becomes 0.
            if (e.module >= 0 && e.module < u.m_moduli.size() && ref.valore >= 0
                && ref.valore < u.m_moduli.at(e.module).coperture.size())
                e.id = std::max(0, int(u.m_moduli.at(e.module).coperture.at(ref.valore).interi[1]));
            r.elements << e;
        }
        records << r;
    }
    return records;
}

// Tells how much larger a panel's sheet is than the panel: second picks part 1 (inner skin)
// instead of part 0 (outer skin), and heightMode picks dim1 instead of dim2. 0 comes back when
// there are no parts, no panels, no such part or no piece count.
double GetPanelSizeCorrection(COffer &u, bool second, bool heightMode)
{
    QList<CQuotaLamiera> parts;
    u.CalcLamieratiSezione(nullptr, 10000, true, u.GetCodicePannello(), &parts);
    if (parts.isEmpty() || u.m_elencoPannelliArray.isEmpty())
        return 0;
    // The parts and the panel variables of the first panel line, as the
    // price's sheet allowances read them.
    const qint16 keepSheet = u.m_lamieraCorrente, keepPanel = u.m_pannelloListaCorrente;
    u.m_lamieraCorrente = 0;
    u.m_pannelloListaCorrente = 0;
    u.CalcLamiera(nullptr, -1, &parts);
    const double lp = u.GetVariableValue(QStringLiteral("LPANN"));
    const double hp = u.GetVariableValue(QStringLiteral("HPANN"));
    u.m_lamieraCorrente = keepSheet;
    u.m_pannelloListaCorrente = keepPanel;
    const int k = second ? 1 : 0;
    if (k >= parts.size())
        return 0;
    const CQuotaLamiera &q = parts.at(k);
    const double n = q.Pezzi();
    // A part without its count has no allowance.
    if (q.valori.size() < 15 || !(n > 0))
        return 0;
    // With LPANN 600, HPANN 1000 and one piece, a dim1 of 1040 gives 1040 - max(1000, 600) = 40,
    // and a dim2 of 640 gives 640 - min(600, 1000) = 40. n has been checked above, as it is the
    // divisor.
    return heightMode ? q.dim1 - std::max(hp, lp / n) : q.dim2 - std::min(lp, hp / n);
}

BillHeader UnitPanelBillHeader(COffer &u)
{
    BillHeader h = UnitBillHeader(u);
    h.panelThickness = u.m_spessorePannello;
    h.profile = u.GetProfileOffset();
    // Joins the skin's name with its thickness in tenths: 0.6 with material 1 reads "ZINCATO
    // 6/10".
    const auto skin = [&u](int material, int code, bool inner) {
        return QStringLiteral("%1 %2/10").arg(PanelSkinName(material, inner)).arg(int(u.GetParametroSerie(code, 0) * 10));
    };
    h.outerSkin = skin(u.MatEsterno, u.SpessViteria, false);
    h.innerSkin = skin(u.MatInterno, u.SpessViteriaInt, true);
    // Every value other than 1 is shown as mineral wool.
    h.insulation = u.Isolante == 1 ? QStringLiteral("POLIURETANO") : QStringLiteral("LANA MINERALE");
    return h;
}

// An empty name marks an unknown kind; ExportProductionBills stops on it before loading anything.
QString BillLayoutName(int kind)
{
    switch (kind) {
    case PanelBill: return QStringLiteral("input.json");
    case ProfileBill: return QStringLiteral("profili.json");
    case EconomicSummaryBill: return QStringLiteral("riepilogoEco.json");
    case SheetMetalBill: return QStringLiteral("lamierati.json");
    case BaseFrameBill: return QStringLiteral("basamento.json");
    case RoofBill: return QStringLiteral("copertura.json");
    default: return QString();
    }
}

// %1 takes the user and %2 the unit's reference. The position in the array is the kind's number,
// so the order of the entries must not change.
QString BillOutputFormat(int kind)
{
    static const char *formats[] = {"", "PAN%1-%2.xlsx", "PROF%1-%2.xlsx", "RIEP%1-%2.xlsx",
                                    "LAM%1-%2.xlsx", "BAS%1-%2.xlsx", "COP%1-%2.xlsx"};
    return kind >= 1 && kind <= 6 ? QString::fromLatin1(formats[kind]) : QString();
}

// Loads the layout and the grid template first, then collects, fills and writes. Nothing is
// written to disk until at least one line is known to exist. The caller reads the outcome from
// result, with error, gridMissing and missing as details.
BillExport ExportProductionBills(COffer &u, int kind)
{
    BillExport out;
    const QString layoutName = BillLayoutName(kind);
    if (layoutName.isEmpty()) {
        out.error = QStringLiteral("No bill of kind %1").arg(kind);
        return out;
    }
    qv::WorkbookLayout layout;
    if (!qv::LoadWorkbookLayout(qv::WorkbookLayoutPath(layoutName), layout, &out.error) || layout.sheets.isEmpty()) {
        if (out.error.isEmpty())
            out.error = QStringLiteral("%1: no sheet").arg(layoutName);
        return out;
    }
    // The grid template: the report folder's EXTRARPT copy first.
    const QString reports = qv::folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\"));
    qv::PrintGrid grid;
    if (!grid.load(reports + QStringLiteral("EXTRARPT/pannelli.json")) && !grid.load(reports + QStringLiteral("pannelli.json"))) {
        out.error = QStringLiteral("Unable to find %1. Operation aborted").arg(QStringLiteral("pannelli.json"));
        out.gridMissing = true;
        return out;
    }
    // The identical units of the row; a row without a count is one unit.
    const int n = std::max<int>(1, u.NMACCHINE);
    const BillHeader h = UnitBillHeader(u);
    QList<BillPicture> pictures;
    int count = 0, pages = 1;
    // An empty grid for the counting passes, which write nothing to it.
    qv::PrintGrid none;
    switch (kind) {
    case PanelBill: {
        // The width corrections ask for heightMode true, which puts the dim1 allowance on s1; the
        // height ones put dim2's on s2.
        PanelCorrections k;
        k.outerWidth = GetPanelSizeCorrection(u, false, true);
        k.outerHeight = GetPanelSizeCorrection(u, false, false);
        k.innerWidth = GetPanelSizeCorrection(u, true, true);
        k.innerHeight = GetPanelSizeCorrection(u, true, false);
        const QList<PanelEntry> panels = UnitPanels(u);
        FillPanelBill(grid, UnitPanelBillHeader(u), panels, n, k);
        count = int(panels.size());
        // Rounds up to whole forms of 18 lines: 18 panels give 35 / 18 = 1, 19 give 36 / 18 = 2.
        pages = int((panels.size() + 17) / 18);
        break;
    }
    case ProfileBill: {
        const QList<ProfileEntry> profiles = UnitProfiles(u);
        FillProfileBill(grid, h, profiles);
        count = int(profiles.size());
        pages = int((profiles.size() + 17) / 18);
        break;
    }
    case SheetMetalBill: {
        const QList<SheetPart> parts = UnitSheetParts(u);
        // Counts the forms first. It needs the same parts and n as the filling pass on the next
        // line, so that layout and rows agree.
        pages = FillSheetMetalBill(none, h, parts, n, true);
        count = FillSheetMetalBill(grid, h, parts, n, false, &pictures);
        break;
    }
    case BaseFrameBill: {
        const QList<BaseRecord> records = UnitBaseRecords(u);
        pages = FillBaseFrameBill(none, h, records, n, true);
        count = FillBaseFrameBill(grid, h, records, n, false, &pictures);
        break;
    }
    case RoofBill: {
        const QList<RoofRecord> records = UnitRoofRecords(u);
        pages = FillRoofBill(none, h, records, n, true);
        count = FillRoofBill(grid, h, records, n, false);
        break;
    }
    default: break; // the economic summary fills no row
    }
    // Also the way out for the economic summary, whose count stays 0.
    if (count < 1) {
        out.result = BillExport::Nothing;
        return out;
    }
    QString folder = qv::folderSetting(QStringLiteral("ExcelPath"), QStringLiteral(".\\EXCEL\\"));
    const QString user = qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName"));
    // Both texts go into one arg call, so a "%2" inside the user name is not taken for a
    // placeholder.
    out.path = folder + u.MakeFileNameSafe(BillOutputFormat(kind).arg(user, u.RIFERIMENTO));
    // The first sheet's layout is repeated once per form, so that its formatting reaches the rows
    // filled beyond the first form.
    const qv::SheetLayout sheet = qv::PrepareRepeatedTemplate(layout.sheets.first(), pages);
    if (!WriteGridWorkbook(grid, out.path, &out.error, &sheet, pictures, &out.missing)) {
        out.result = BillExport::Failed;
        return out;
    }
    out.result = BillExport::Written;
    return out;
}

BillExport ExportProductionBillsCommand(COffer &u, int kind)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const BillExport out = ExportProductionBills(u, kind);
    // Restored before any message box opens, so the user does not answer under a wait cursor.
    QGuiApplication::restoreOverrideCursor();
    const QString title = qv::applicationTitle();
    switch (out.result) {
    case BillExport::Written:
        // Missing pictures do not make the export fail: each gets its own warning, then the
        // success message follows.
        for (const QString &m : out.missing)
            qv::MessageBox(m, QStringLiteral("Export bill of metal sheet"), MB_OK | MB_ICONWARNING);
        qv::MessageBox(QStringLiteral("Export completed in %1").arg(QDir::toNativeSeparators(out.path)), title,
                       MB_OK | MB_ICONINFORMATION);
        break;
    case BillExport::Nothing:
        qv::MessageBox(UserText(3487002, QStringLiteral("Nessuna riga da esportare")), title, MB_OK | MB_ICONINFORMATION);
        break;
    case BillExport::Failed:
        // A missing grid template already carries a full sentence and is shown without the "Export
        // failed!" frame.
        if (out.gridMissing)
            qv::MessageBox(out.error, title, MB_OK | MB_ICONERROR);
        else
            qv::MessageBox(QStringLiteral("Export failed!\nError: %1").arg(out.error), QStringLiteral("Error"),
                           MB_OK | MB_ICONERROR);
        break;
    }
    return out;
}

// Copies the grid into a single sheet, then adds the pictures and closes the book. The layout is
// applied before the cells and may be null, which leaves the sheet without a name or formatting
// from it. Only the first failure of the book is reported through error; picture failures go to
// missing.
bool WriteGridWorkbook(const qv::PrintGrid &grid, const QString &path, QString *error, const qv::SheetLayout *layout,
                       const QList<BillPicture> &pictures, QStringList *missing)
{
    qv::Workbook book(path);
    const int sheet = book.AddSheet(layout ? layout->name : QString());
    bool ok = sheet >= 0;
    if (ok && layout)
        ok = qv::ApplySheetLayout(book, sheet, *layout);
    for (int r = 1; ok && r <= grid.rowCount(); ++r) {
        for (int c = 1; ok && c <= grid.colCount(); ++c) {
            const qv::PrintCell &cell = grid.cell(r, c);
            // An empty cell is not written at all, so it adds nothing to what the layout set up.
            if (cell.text.isEmpty())
                continue;
            // Plain decimal numbers go in as numbers; codes such as "1E5" stay texts.
            static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
            // "-12.5" matches and becomes a number, while "8/10" and "0.80 mm" stay texts.
            const bool number = decimal.match(cell.text).hasMatch();
            const double v = number ? WorkbookNumber(cell.text.toDouble()) : 0.0;
            ok = book.SetCell(sheet, r - 1, c - 1, number ? QVariant(v) : QVariant(cell.text),
                              number ? WorkbookNumberFormat(v) : QString(), cell.bold);
        }
    }
    // 5 pt into the cell, in whole pixels.
    const int offset = int(std::lround(5 * 96.0 / 72.0));
    for (const BillPicture &p : pictures) {
        if (!ok)
            break;
        // A picture that is missing or cannot be read is named; the next one follows.
        if (!book.InsertPicture(sheet, p.row - 1, p.col - 1, p.file, offset, offset, 181, 135) && missing)
            *missing << book.Error();
    }
    // Closing is part of the success: if it fails, the export counts as failed even though every
    // cell was accepted.
    ok = ok && book.Close();
    if (!ok && error)
        *error = book.Error();
    return ok;
}

} // namespace qv::bills
