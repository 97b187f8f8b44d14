// The sheet-metal table of the program and the sheet-metal parts of a
// section: lookups by material and thickness with the unit's special codes,
// the definitions of [LAMIERATI] loaded into part records and evaluated for
// the unit in its current state.

#include "offer/Offer.h"
#include "offer/MasterRows.h"
#include "offer/TextCut.h"
#include "core/SqlDialect.h"

#include "calc/FormulaParser.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "platform/MessageBox.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/framework/TextFormat.h"

#include <QHash>
#include <QSqlQuery>
#include <QSet>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>

namespace {

struct SheetTable {
    QList<COffer::INFOLAMIEREtype> rows;
    bool loaded = false;
};

SheetTable &sheetTable()
{
    static SheetTable table;
    return table;
}

const COffer::INFOLAMIEREtype *findSheet(int material, double thickness)
{
    for (const COffer::INFOLAMIEREtype &row : COffer::SheetMetalTable()) {
        if (row.materiale == material && row.spessore == thickness)
            return &row;
    }
    return nullptr;
}

// The thickness of the unit's structure sheet by its code.
double sheetThicknessOfCode(int code)
{
    switch (code) {
    case 2: return 0.8;
    case 3: return 1.0;
    case 4: return 1.2;
    case 7: return 2.0;
    case 8: return 3.0;
    case 9: return 1.25;
    case 10: return 0.9;
    default: return 1.5;
    }
}

// A value of the base-frame row of the unit; the code itself while the
// base-frame table gives none, so that the lookup that follows finds no row.
double baseFrameValue(const COffer &u, int kind, double code)
{
    const QVariant v = u.GetBasamentoValue(u.Basamento, kind);
    return v.isValid() ? v.toDouble() : code;
}

double thicknessOfPanelRow(int id, double code)
{
    const double t = COffer::GetSpessoreLamierePannelli(id);
    return t == -1.0 ? code : t;
}

QString column(const QSqlRecord &row, int col, const QString &absent = QString())
{
    if (col < 1 || col > row.count() || row.isNull(col - 1))
        return absent;
    return row.value(col - 1).toString();
}

qint32 intColumn(const QSqlRecord &row, int col, qint32 absent)
{
    if (col < 1 || col > row.count() || row.isNull(col - 1))
        return absent;
    return row.value(col - 1).toInt();
}

// A [LAMIERATI] row decoded into its part record: what the row says, before
// the part is evaluated for a unit (its order formula) or a section (its
// placement for the solid model), with the size it is for (0 every size).
struct DecodedPart {
    qint32 sizeFilter = 0;
    QString trimmedName;
    CQuotaLamiera part;
};

DecodedPart decodePart(const QSqlRecord &row)
{
    DecodedPart d;
    d.sizeFilter = intColumn(row, 43, 0);
    CQuotaLamiera &r = d.part;
    r.testi = QStringList(QList<QString>(20));
    r.valori = QList<double>(20, 0.0);
    r.lista2 = QList<double>(20, 0.0);
    r.valori51[1] = intColumn(row, 1, -1);
    r.valori51[0] = intColumn(row, 2, -1);
    r.tipo = intColumn(row, 3, r.tipo);
    r.nome = column(row, 4);
    r.valore31 = intColumn(row, 5, -1);
    for (int v = 0; v <= 14; ++v)
        r.testi[v] = column(row, 6 + v);
    r.formulaMateriale = column(row, 21);
    r.formulaSpessore = column(row, 22);
    r.codPrezzo = column(row, 23);
    r.idTesto = intColumn(row, 24, r.idTesto);
    r.um = column(row, 25, r.um);
    r.testo28 = column(row, 26);
    for (int v = 15; v <= 18; ++v)
        r.testi[v] = column(row, 27 + v - 15);
    r.testo29 = column(row, 31);
    r.testi39[0] = column(row, 32);
    r.testi39[1] = column(row, 33);
    r.testi39[2] = column(row, 34);
    r.testi39[3] = column(row, 35);   // the height-addition formula
    r.testi39[5] = column(row, 36);
    r.testi39[4] = column(row, 41);   // the picture list of the production bills
    r.piegature = column(row, 37);
    r.testi46[0] = column(row, 38);   // group formula
    r.testi46[1] = column(row, 39);   // order formula
    r.testi46[3] = column(row, 40);
    r.scarto = column(row, 42, QStringLiteral("0"));
    d.trimmedName = r.nome.trimmed();
    return d;
}

// The decoded parts of the rows a statement gave. The kept rows of a
// statement come back as the same shared list while their database is
// unchanged (see MasterRows.h): the parts decoded from that very list are
// answered again; rows read anew (a changed file, a server) are decoded
// anew. The list is held with its parts, so its storage cannot be another
// list's while it is remembered.
const QList<DecodedPart> &decodedParts(const QString &statement, const QVariantList &values,
                                       const QList<QSqlRecord> &rows)
{
    struct Decoded {
        QList<QSqlRecord> rows;
        QList<DecodedPart> parts;
    };
    thread_local QHash<QString, Decoded> kept; // each thread its own, with its connections
    QString key = statement;
    for (const QVariant &v : values)
        key += QLatin1Char('\x1f') + v.toString();
    Decoded &d = kept[key];
    if (d.rows.constData() != rows.constData() || d.rows.size() != rows.size()) {
        d.parts.clear();
        d.parts.reserve(rows.size());
        for (const QSqlRecord &row : rows)
            d.parts.append(decodePart(row));
        d.rows = rows;
    }
    return d.parts;
}

} // namespace

const QList<COffer::INFOLAMIEREtype> &COffer::SheetMetalTable()
{
    SheetTable &t = sheetTable();
    if (t.loaded)
        return t.rows;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return t.rows;
    QSqlQuery q(db);
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT SPESSORE, MATERIALE, CODICE, NOME, VALORE5, PREZZO, DENSITA, FATTOREPESO, "
                               "VALORE3, PERCENTUALE, VALORE8 FROM INFOLAMIERE ORDER BY IDINFOLAMIERA"))))
        return t.rows;
    t.rows.clear();
    while (q.next()) {
        INFOLAMIEREtype r;
        r.spessore = q.value(0).toDouble();
        r.materiale = q.value(1).toInt();
        r.codice = qv::CutText(q.value(2).toString(), 20);
        r.nome = qv::CutText(q.value(3).toString(), 20);
        r.valore5 = q.value(4).toInt();
        r.prezzo = Currency::fromDouble(q.value(5).toDouble());
        r.densita = q.value(6).toDouble();
        r.fattorePeso = q.value(7).toDouble();
        r.valore3 = q.value(8).toDouble();
        r.percentuale = qint16(q.value(9).toInt());
        r.valore8 = qint16(q.value(10).toInt());
        t.rows.append(r);
    }
    t.loaded = true;
    return t.rows;
}

double COffer::GetSpessoreLamierePannelli(int id)
{
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return -1.0;
    QSqlQuery q(db);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT SPESSORE FROM [SPESSORE LAMIERE PANNELLI] WHERE IDSPESSORE = ?")));
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return -1.0;
    return q.value(0).toDouble();
}

QVariant COffer::GetInfoLamiera(int material, double thickness, qint16 value) const
{
    const INFOLAMIEREtype *row = findSheet(material, thickness);
    if (row) {
        switch (value) {
        case 1: return row->fattorePeso;
        case 2:
        case 6: return QVariant::fromValue(row->prezzo.raw());
        case 3: return row->valore3;
        case 4: return row->nome;
        case 5: return row->valore5;
        case 7: return row->percentuale;
        case 8: return row->valore8;
        default: break;
        }
    }
    qv::MessageBox(UserText(3430125, QStringLiteral("SHEET METAL INFO NOT FOUND MAT %1 TCKN%2"))
                       .arg(material)
                       .arg(thickness, 0, 'f', 2),
                   QStringLiteral("Quarvelo"), MB_OK | MB_ICONWARNING);
    return -1.0;
}

// The price values travel as raw ten-thousandths in the variant; a missing
// row answers the double -1.
static Currency priceOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double)
        return Currency(-1, 0);
    return Currency::fromRaw(v.toLongLong());
}

double COffer::GetSpessoreLamiera() const { return sheetThicknessOfCode(SPESVITERIA); }

double COffer::GetSpessoreBacinella(int material, int flag) const
{
    if (material == -2)
        material = matBacinella;
    if (material == -1 || flag == 1)
        return GetSpessoreLamiera();
    return material == 2 ? 2.0 : 1.5;
}

void COffer::ResolveSheetCodes(int &material, double &thickness, int trayFlag) const
{
    // Special thickness codes: -1 the drip tray's sheet, -3 the base frame's,
    // -4 and -5 the outer and inner screw sheet rows; special material codes:
    // -2 the drip tray's, -1 the structure's, -3 the base frame's. A code
    // without its source stays, so that the lookup that follows finds no row.
    if (thickness == -1)
        thickness = GetSpessoreBacinella(material, trayFlag);
    if (thickness == -3)
        thickness = baseFrameValue(*this, 0, thickness);
    if (thickness == -4)
        thickness = thicknessOfPanelRow(SpessViteria, thickness);
    if (thickness == -5)
        thickness = thicknessOfPanelRow(SpessViteriaInt, thickness);
    if (material == -2)
        material = matBacinella;
    if (material == -1)
        material = Viteria;
    if (material == -3)
        material = int(baseFrameValue(*this, 1, material));
}

double COffer::GetLamieraWeightFactor(int material, double thickness) const
{
    ResolveSheetCodes(material, thickness, 1);
    return GetInfoLamiera(material, thickness, 1).toDouble();
}

Currency COffer::GetPrezzoLamiera(int material, double thickness) const
{
    ResolveSheetCodes(material, thickness, 1);
    return priceOf(GetInfoLamiera(material, thickness, 2));
}

Currency COffer::CalcCostoLamiera(int material, double quantity, int trayFlag, double thickness) const
{
    ResolveSheetCodes(material, thickness, trayFlag);
    // A sheet without its row has no cost: the missing weight factor and the
    // missing price (both -1) would otherwise multiply to a positive cost.
    if (!findSheet(material, thickness)) {
        GetInfoLamiera(material, thickness, 1); // the not-found report
        return Currency(-1, 0);
    }
    const double factor = GetInfoLamiera(material, thickness, 1).toDouble();
    const Currency price = GetPrezzoLamiera(material, thickness);
    return ScaleCurrency(price, factor * quantity);
}

QString COffer::GetLamieraName(int material, double thickness) const
{
    if (thickness == -1)
        thickness = GetSpessoreBacinella(material, 1);
    if (material == -1)
        material = Viteria;
    if (material == -2)
        material = matBacinella;
    const QVariant v = GetInfoLamiera(material, thickness, 4);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

QString COffer::FormatLamieraDescr(int material, double thickness) const
{
    if (thickness == -1)
        thickness = GetSpessoreBacinella(material, 1);
    if (material == -1)
        material = Viteria;
    if (material == -2)
        material = matBacinella;
    int id = -1;
    switch (material) {
    case 1:
    case 7: id = 65060; break;
    case 2: id = 65050; break;
    case 3: id = 65040; break;
    case 4: id = 65075; break;
    case 5: id = 65073; break;
    case 6: id = 65070; break;
    case 16: id = 65051; break;
    case 17: id = 65052; break;
    default: break;
    }
    const QString format = id > 0 ? InterfaceLanguage().GetText(id) : QString();
    return qv::FormatTextNumber(format, thickness * 10);
}

double COffer::GetLamieraValue3(double thickness, int material) const
{
    ResolveSheetCodes(material, thickness, 1);
    if (material == -4)
        material = MatEsterno;
    if (material == -5)
        material = MatInterno;
    return GetInfoLamiera(material, thickness, 3).toDouble();
}

double COffer::CheckInfoLamiera(int material, double thickness) const
{
    if (ASSEMBLEDUNIT == 0)
        return 1.0;
    ResolveSheetCodes(material, thickness, 1);
    GetInfoLamiera(material, thickness, 8);
    return 1.0;
}

// ============================================================================
// sheet-metal parts of a section
// ============================================================================

void COffer::CalcLamieratiSezione(CBaseSect *section, int kind, bool clear, const QString &codePrefix,
                                  QList<CQuotaLamiera> *list)
{
    CFormulaEvaluation evaluation;
    if (kind == -1)
        kind = section ? section->m_nTipo : -1;
    QList<CQuotaLamiera> &target = section ? section->m_aLamiere : list ? *list : m_lamiere;
    if (clear)
        target.clear();
    // With a section and no prefix the rows every section takes come too.
    QString statement;
    QVariantList values{kind};
    if (section && codePrefix.isEmpty()) {
        statement = QStringLiteral("SELECT * FROM LAMIERATI WHERE (IDSEZIONE = ? OR IDSEZIONE = 99) "
                                   "ORDER BY IDSEZIONE, [ORDER]");
    } else if (codePrefix.isEmpty()) {
        statement = QStringLiteral("SELECT * FROM LAMIERATI WHERE IDSEZIONE = ? ORDER BY IDSEZIONE, [ORDER]");
    } else {
        // The code's prefix without regard to case, on every engine (LIKE
        // itself ignores case on SQLite only).
        statement = QStringLiteral("SELECT * FROM LAMIERATI WHERE IDSEZIONE = ? AND UPPER(CODICE) LIKE UPPER(?) "
                                   "ESCAPE '\\' ORDER BY IDSEZIONE, [ORDER]");
        QString pattern = codePrefix;
        pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        values << pattern + QLatin1Char('%');
    }
    // The rows are read once per machines database and kept until its file changes.
    QList<QSqlRecord> rows;
    if (!qv::masterRows(qv::sectMachinesDb(), statement, values, rows))
        return;
    // A section's part is marked for the solid model when the installation
    // gives it a placement of kind 2 in [assembly info] for the section's
    // kind (a table the installation may lack: then nothing is marked).
    QSet<QString> placed;
    if (section) {
        QList<QSqlRecord> assembly;
        if (qv::masterRows(qv::sectMachinesDb(),
                           QStringLiteral("SELECT partname FROM [assembly info] WHERE idsezione = ? AND TIPO = 2"),
                           {int(section->m_nTipo)}, assembly))
            for (const QSqlRecord &a : std::as_const(assembly))
                placed.insert(a.value(0).toString().trimmed());
    }
    const QList<DecodedPart> &decoded = decodedParts(statement, values, rows);
    for (const DecodedPart &part : decoded) {
        if (part.sizeFilter != 0 && part.sizeFilter != NumeroMacchina)
            continue;
        CQuotaLamiera r = part.part;
        r.valore30 = qint32(EvaluateFormula(r.testi46[1], section));
        r.flags54[1] = placed.contains(part.trimmedName);
        target.append(r);
        if (!section)
            continue;
        const int rowKind = r.valori51[0];
        if (rowKind != 30000 && rowKind != 35000 && rowKind != 36000)
            continue;
        const int type = section->m_nTipo;
        const int copies = type == 7 ? 1 : (type == 8 || type == 22 || type == 23) ? 2 : 0;
        for (int c = 1; c <= copies; ++c) {
            CQuotaLamiera copy = r;
            copy.valori51[0] = rowKind + c;
            target.append(copy);
        }
    }
}

double COffer::CalcLamiera(CBaseSect *section, int index, QList<CQuotaLamiera> *list)
{
    // One evaluator for every formula of the parts.
    CFormulaEvaluation evaluation;
    QList<CQuotaLamiera> &parts = section ? section->m_aLamiere : list ? *list : m_lamiere;
    double total = 0.0;
    const int first = index < 0 ? 0 : index;
    const int last = index < 0 ? int(parts.size()) - 1 : index;
    for (int i = first; i <= last && i < parts.size(); ++i) {
        CQuotaLamiera &r = parts[i];
        m_lamieraCorrente = qint16(i);
        if (section)
            section->SetCurrentPart(i);
        const auto eval = [this, section](const QString &f) { return f.isEmpty() ? 0.0 : EvaluateFormula(f, section); };

        // 2. Order, thickness and material with the unit's codes resolved.
        r.valore30 = qint32(eval(r.testi46[1]));
        double thickness = eval(r.formulaSpessore);
        int material = int(eval(r.formulaMateriale));
        if (material == -2)
            material = matBacinella;
        else if (material == -1)
            material = Viteria;
        else if (material == -3)
            material = int(baseFrameValue(*this, 1, material));
        else if (material == -4)
            material = MatEsterno;
        else if (material == -5)
            material = MatInterno;
        if (thickness == -3)
            thickness = baseFrameValue(*this, 0, thickness);
        if (thickness == -4)
            thickness = thicknessOfPanelRow(SpessViteria, thickness);
        if (thickness == -5)
            thickness = thicknessOfPanelRow(SpessViteriaInt, thickness);
        if (thickness == -1) {
            // A tray sheet is cut, folded and weighed at the tray
            // component's thickness, not at the casing sheet's.
            const double tray = IsDripTraySheetCode(r.nome) ? DripTraySheetThickness() : 0.0;
            thickness = tray > 0 ? tray : GetSpessoreBacinella(material, 1);
        }
        r.valore11 = qint16(material);
        r.valore12 = thickness;

        // 3. The fold deduction of the sheet.
        const bool counted = r.tipo == 1;
        const double t = counted ? 0.0 : GetLamieraValue3(thickness, material);
        r.superficie = 0.0;
        const int nValues = int(r.testi.size());
        r.valori = QList<double>(nValues, 0.0);
        r.lista2 = QList<double>(nValues, 0.0);

        // 4. The condition.
        r.prezzataCodice = r.testo28.isEmpty() || eval(r.testo28) != 0.0;
        if (!r.prezzataCodice) {
            if (r.valori.size() > 14)
                r.valori[14] = 0.0;
            continue;
        }

        // 5.-6. The value formulas.
        int from = 0;
        if (counted) {
            from = 14;
            r.dim1 = r.testi.isEmpty() ? 0 : r.testi.at(0).trimmed().toInt();
        }
        const QString pg = FormatTrimmedNumber(t, 4);
        for (int v = from; v < nValues; ++v) {
            QString text = r.testi.at(v);
            text.replace(QStringLiteral("@PG@"), pg);
            const qsizetype at = text.indexOf(QStringLiteral("@PG"));
            if (at >= 0 && text.indexOf(QLatin1Char('@'), at + 1) < 0) {
                AfxMessageBox(UserText(3430123, QStringLiteral("Error evaluating variable in formula %1")).arg(text), MB_OK);
                return -999.0;
            }
            const qsizetype rAt = text.indexOf(QStringLiteral("%R"));
            if (rAt >= 0) {
                const QString rest = text.mid(rAt + 2);
                text = text.left(rAt);
                if (rest.startsWith(QLatin1Char('_')))
                    r.lista2[v] = EvaluateFormula(QLatin1Char('@') + rest.mid(1) + QLatin1Char('@'), section);
                else
                    r.lista2[v] = rest.trimmed().toDouble();
            }
            if (text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('(')))
                text = text.left(text.indexOf(QLatin1Char(';')));
            r.valori[v] = eval(text);
        }

        if (counted) {
            // 7. A counted item.
            r.superficie = r.Valore(14);
            if (SERIEMAC == 10) {
                if (material == 99) {
                    r.valori[14] = 1;
                    r.superficie = 0;
                    continue;
                }
                // The sections of the item's type; with a match value, only
                // those whose match field holds it.
                int count = 0;
                for (CBaseSect *s : std::as_const(m_sezioni)) {
                    if (s && s->m_nTipo == material && (r.dim1 <= 0 || s->m_nMatchLamiera == r.dim1))
                        ++count;
                }
                r.valori[14] = count;
                r.superficie = count;
                if (count == 0)
                    continue;
            }
            // In unit mode 1 an item of order 0 ends the computation.
            if (m_modoUnita == 1 && r.valore30 == 0)
                return total;
            continue;
        }

        // 8. A sheet part.
        r.scarto = QString::asprintf("%.0f", eval(r.scarto));
        if (nValues > 19)
            r.valori[19] = eval(r.testi39[3]);
        if (r.Valore(0) > 1.0 && nValues > 14)
            r.valori[14] = std::trunc(RoundToDecimals(r.valori[14] + 0.49, 0));
        int nP = 0, nH = 0;
        for (int v = 2; v <= 5; ++v)
            nP += r.Valore(v) != 0 ? 1 : 0;
        for (int v : {6, 7, 8, 9, 19})
            nH += r.Valore(v) != 0 ? 1 : 0;
        const auto size = [&r, t, nP, nH]() {
            r.dim1 = r.Valore(0) + r.Valore(2) + r.Valore(3) + r.Valore(4) + r.Valore(5) - nP * t;
            r.dim2 = r.Valore(1) + r.Valore(6) + r.Valore(7) + r.Valore(8) + r.Valore(9) + r.Valore(19) - nH * t;
        };
        size();
        if (r.dim1 > 1.0 && GetOptionValue(QStringLiteral("CHECKMAXLENLAMIERE")) == 1 && nValues > 14) {
            double maxLen = GetOptionValue(QStringLiteral("MAXLENLAMIERA"));
            if (r.valori51[0] == 10500) {
                const double base = LENMAXBAS > 0 ? LENMAXBAS : maxLen;
                maxLen = r.Valore(2) + r.Valore(3) + r.Valore(4) + r.Valore(5) + base - nP * t;
            }
            if (r.dim1 > maxLen) {
                r.valori[0] /= 2;
                r.valori[14] *= 2;
                size();
            }
            // Without the option (-1) every part is halved in height once.
            if (r.dim2 > GetOptionValue(QStringLiteral("MAXALTLAMIERA"))) {
                r.valori[1] /= 2;
                r.valori[14] *= 2;
                size();
            }
        }
        r.superficie = r.dim2 * r.dim1 * r.Valore(14) / 1000.0 / 1000.0;
        total += r.superficie;
    }
    return total;
}

namespace qv::detail {
void resetWorkTimeTable();
}

void COffer::ResetProductionTables()
{
    sheetTable() = SheetTable();
    qv::detail::resetWorkTimeTable();
}
