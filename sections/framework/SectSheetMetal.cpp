// Bill-of-materials elements, sheet-metal cost and weight, and work times of a section.

#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include "calc/FormulaParser.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "sections/framework/TextFormat.h"

namespace {

QString interfaceText(int id)
{
    return InterfaceLanguage().GetText(id);
}

// The thickness and material of a part after the unit's special codes.
struct SheetOf {
    double thickness;
    int material;
};

// Works out the sheet a part is made of from its two formulas, replacing negative codes with the
// unit's own values; any other value passes through as evaluated. The formulas are evaluated for
// the current part, so callers run SetCurrentPart first. Without a unit the codes come back
// untranslated.
SheetOf resolveSheet(CBaseSect &s, qv::UnitExtras *ex, const CQuotaLamiera &part)
{
    double t = s.EvalFormula(part.formulaSpessore);
    int mat = int(s.EvalFormula(part.formulaMateriale));
    if (!ex)
        return {t, mat};
    // Thickness codes first, with the material as evaluated.
    if (t == -1)
        t = ex->GetSpessoreBacinella(mat, 1);
    else if (t == -4)
        t = ex->GetSeriesValue(0);
    else if (t == -5)
        t = ex->GetSeriesValue(1);
    else if (t == -3)
        t = ex->GetBasamentoValue(0);
    // The material is translated after the thickness because the lookup for code -1 takes the raw
    // material. With t = -1 and mat = -2, the thickness is looked up for -2 and only then does mat
    // become the tray material.
    if (mat == -1)
        mat = ex->GetPanelMaterial();
    else if (mat == -2)
        mat = ex->GetTrayMaterial();
    else if (mat == -3)
        mat = int(ex->GetBasamentoValue(1));
    return {t, mat};
}

// Gives the interface text that names a material on the bill, for example 65051 for material 16. A
// material not listed gives -1, and its bill row then keeps an empty description.
int materialTextId(int material)
{
    switch (material) {
    case 1: return 65060;
    case 2: return 65050;
    case 3: return 65040;
    case 4: return 65075;
    case 5: return 65073;
    case 6: return 65070;
    case 16: return 65051;
    case 17: return 65052;
    default: return -1;
    }
}

} // namespace

// Appends one row to the section's own bill and answers its index, which CalcCostoLamiere uses to
// complete the row afterwards. Without a unit the row carries offer row id 0.
int CBaseSect::AddElemDistBase(const QString &descr, const COleCurrency &price, const QString &article,
                               const QString &code, int quantity, int summaryId, double multiplier, qint16 flag)
{
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    elemdistbase e(GetTipo(), summaryId, QString(), m_nTipo, ex ? ex->GetIdOfferRighe() : 0, descr, quantity,
                   QStringLiteral("NR"), price, article, m_strDescr, code, qint16(m_nPosizione));
    e.molt = multiplier;
    e.flag = flag;
    m_aDistinta.append(e);
    return int(m_aDistinta.size()) - 1;
}

// A text id of 0 or less has no text of its own, so the description is built from the codes
// instead: article A1 with code B2 reads as text 500000 followed by " CODART:A1 - CODPREZZO:B2".
int CBaseSect::AddElemDistBaseFromCode(int textId, const COleCurrency &price, const QString &article,
                                       const QString &code, int quantity, int summaryId, double multiplier,
                                       qint16 flag)
{
    QString descr;
    if (textId <= 0)
        descr = interfaceText(500000) + QStringLiteral(" CODART:") + article + QStringLiteral(" - CODPREZZO:") + code;
    else
        descr = interfaceText(textId);
    return AddElemDistBase(descr, price, article, code, quantity, summaryId, multiplier, flag);
}

// Adds a bill row for the price line appended last, taking price and article from it, so the price
// line must be in m_aPrezzi before the call. With no price line the row gets the values of a
// default priceInfo.
int CBaseSect::AddElemDistBaseForLastLine(const QString &descr, const QString &code, int quantity, int summaryId,
                                          double multiplier, qint16 flag)
{
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    const priceInfo last = m_aPrezzi.isEmpty() ? priceInfo() : m_aPrezzi.last();
    elemdistbase e(QString(), GetTipo(), summaryId, QString(), m_nTipo, ex ? ex->GetIdOfferRighe() : 0, descr,
                   quantity, QStringLiteral("N."), last.prezzo, last.codArt, m_strDescr, code, qint16(m_nPosizione));
    e.molt = multiplier;
    e.flag = flag;
    m_aDistinta.append(e);
    const int index = int(m_aDistinta.size()) - 1;
    // The price line keeps the index of its bill row, which ties the two lists together. The index
    // is stored in 16 bits and holds only as long as the rows before it stay in place.
    if (!m_aPrezzi.isEmpty())
        m_aPrezzi.last().idxDistinta = qint16(index);
    return index;
}

// Hands the section's bill to the unit as copies, so m_aDistinta stays as it was. Each copy takes
// the offer row id and section type of this moment, since a row may have been made before they
// were set. A second call hands the rows over again.
void CBaseSect::AddElemDistBaseToOffer()
{
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    if (!ex)
        return;
    for (const elemdistbase &e : std::as_const(m_aDistinta)) {
        elemdistbase copy = e;
        copy.idRiga = ex->GetIdOfferRighe();
        copy.tipoSezione = m_nTipo;
        ex->AddElemDistBase(copy);
    }
}

// The unit computes the section's sheet-metal parts; their summed area.
double CBaseSect::CalcCarpenteria()
{
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    return ex ? ex->CalcLamiera(this) : 0.0;
}

// Only zero or non-zero counts here: any non-zero flags value also writes the bill rows.
COleCurrency CBaseSect::CalcPrezzoLamiere(int flags) { return CalcCostoLamiere(flags != 0); }

// Prices the parts without a price code by area, material and thickness, gathers them by sheet in
// m_aElementiLamiera and answers their sum. secondTotal receives the same sum with each cost
// weighted by the sheet's CheckInfoLamiera factor. With addBill, rows are appended to m_aDistinta
// without clearing it first.
COleCurrency CBaseSect::CalcCostoLamiere(bool addBill, COleCurrency *secondTotal)
{
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    if (!ex) {
        // Without a unit both totals are one raw step below minus one, a negative value that marks
        // the failure; the sums and sheet rows of an earlier run stay untouched.
        if (secondTotal)
            *secondTotal = Currency::fromRaw(-Currency::Scale - 1);
        return Currency::fromRaw(-Currency::Scale - 1);
    }
    m_aElementiLamiera.clear();
    m_prezzoLamiere = Currency();
    Currency second;
    const qint16 previous = m_nLamieraCorrente;
    for (int i = 0; i < m_aLamiere.size(); ++i) {
        CQuotaLamiera &part = m_aLamiere[i];
        // Parts with a price code are priced elsewhere, so adding them here would count them
        // twice. The skipped parts keep the cost and weight they had.
        if (!part.codPrezzo.isEmpty() || (part.superficie == 0 && part.tipo == 2) || part.tipo == 6)
            continue;
        // The part's formulas are evaluated for the current part, so it has to be set before
        // resolveSheet; the previous one is put back after the loop.
        SetCurrentPart(i);
        const SheetOf sheet = resolveSheet(*this, ex, part);
        part.costo = ex->CalcCostoLamiera(sheet.material, part.superficie, 1, sheet.thickness);
        double r;
        // The scrap share comes from the part when its percentage is at least 1, otherwise from
        // the unit's sheet table, cut to a whole percent. A scarto of 12 gives r = 0.12, so a cost
        // of 50 becomes 56.
        if (part.scarto.toInt() < 1)
            r = qint16(ex->GetInfoLamiera(sheet.material, sheet.thickness, 7)) / 100.0;
        else
            r = part.scarto.toDouble() / 100.0;
        part.costo += ScaleCurrency(part.costo, r);
        // The part keeps its net weight, while the sheet row below adds the scrap: 10 kg at r =
        // 0.12 stays 10 here and counts as 11.2 there.
        part.peso = ex->GetInfoLamiera(sheet.material, sheet.thickness, 1) * part.superficie;
        infoEl *row = nullptr;
        // Parts of equal material and exactly equal thickness share one row. Two parts of 10 and 5
        // kg at r = 0.1 give a single row of 16.5 kg; name, price and unit of measure come from
        // the first.
        for (infoEl &el : m_aElementiLamiera) {
            if (el.spessore == sheet.thickness && el.materiale == sheet.material) {
                row = &el;
                break;
            }
        }
        if (!row) {
            infoEl el;
            el.materiale = sheet.material;
            el.spessore = sheet.thickness;
            el.peso = (r + 1) * part.peso;
            el.prezzo = ex->GetPrezzoLamiera(sheet.material, sheet.thickness);
            el.nome = ex->GetLamieraName(sheet.material, sheet.thickness);
            el.um = part.um;
            m_aElementiLamiera.append(el);
        } else {
            row->peso += (r + 1) * part.peso;
        }
        // A zero or negative cost stays out of both totals, so a negative result cannot lower the
        // sum. The part's weight is already in its sheet row by then.
        if (part.costo > Currency()) {
            m_prezzoLamiere += part.costo;
            second += ScaleCurrency(part.costo, ex->CheckInfoLamiera(sheet.material, sheet.thickness));
        }
    }
    m_nLamieraCorrente = previous;
    if (addBill) {
        for (const infoEl &row : std::as_const(m_aElementiLamiera)) {
            const int textId = materialTextId(row.materiale);
            QString descr;
            if (textId > 0)
                descr = qv::FormatTextNumber(interfaceText(textId), row.spessore * 10);
            const Currency price = DoubleToCurrency(ex->GetInfoLamiera(row.materiale, row.spessore, 6));
            // AddElemDistBase takes a whole number, so the row is made with quantity 1 and then
            // gets the real one, the weight with scrap rounded to two decimals. The multiplier is
            // the factor used for the second total.
            const int index = AddElemDistBase(descr, price, ex->GetLamieraName(row.materiale, row.spessore),
                                              QString(), 1, 0, 1.0, 0);
            elemdistbase &e = m_aDistinta[index];
            e.qta = RoundToDecimals(row.peso, 2);
            e.idDescr = 356058;
            e.um = row.um;
            e.molt = ex->CheckInfoLamiera(row.materiale, row.spessore);
            e.flag = qint16(ex->GetInfoLamiera(row.materiale, row.spessore, 8));
        }
    }
    if (secondTotal)
        *secondTotal = second;
    return m_prezzoLamiere;
}

// Rebuilds the section's work time from three sources: its own time rows, rows derived from the
// sheet parts and the accessories' stored times. Only the first two leave rows; m_dTempoTotale
// holds the sum in minutes.
double CBaseSect::CalcTempi(int)
{
    CFormulaEvaluation evaluation;
    // A time row may ask whether the section has an item by pricing it (a
    // rain hood by PRSERR, which lists what it prices): the times leave the
    // section's bill as its price made it.
    const QList<elemdistbase> bill = m_aDistinta;
    m_dTempoTotale = 0.0;
    for (tempi &row : m_aTempi) {
        // Clearing the time first leaves a row whose condition fails at 0 instead of its last
        // value. An empty condition means the row counts.
        row.tempo = 0.0;
        if (!row.condizione.isEmpty() && EvalFormula(row.condizione) == 0.0)
            continue;
        row.tempo = EvalFormula(row.formula);
        m_dTempoTotale += row.tempo;
    }
    m_aTempiLamiere.clear();
    const qint16 previous = m_nLamieraCorrente;
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    const auto lookup = [this, ex](const QString &code, double e0, int op, bool withSection) {
        return ex ? ex->CalcTempoLamiera(code, e0, op, withSection ? this : nullptr) : 0.0;
    };
    // Appends the row and adds its minutes to the total together, so the two cannot drift apart.
    const auto addRow = [this](int centre, const QString &descr, double minutes) {
        tempi row;
        row.centro = centre;
        row.descrizione = descr;
        row.tempo = minutes;
        m_aTempiLamiere.append(row);
        m_dTempoTotale += minutes;
    };
    for (int i = 0; i < m_aLamiere.size(); ++i) {
        const CQuotaLamiera &part = m_aLamiere.at(i);
        // Every part the program builds holds its full value list; a shorter
        // one has no piece count and is not timed.
        if (part.valori.size() < 15)
            continue;
        const double n = part.valori.at(14);
        if (n <= 0)
            continue;
        const double e0 = part.valori.at(0);
        // Cutting, bending and assembly are rounded after multiplying by the pieces, and a result
        // of 0.00 gets no row. A bend time of 0.05 with 2 pieces and 4 bends gives 0.05 x 2 x 4 =
        // 0.40 minutes.
        if (part.tipo == 2) {
            SetCurrentPart(i);
            const double cut = RoundToDecimals(lookup(QStringLiteral("TAGLIO"), e0, 1, true) * n, 2);
            if (cut > 0)
                addRow(1, QStringLiteral("LASER & CUT %1").arg(part.nome), cut);
            const double bend =
                RoundToDecimals(lookup(QStringLiteral("PIEGATURA"), e0, 2, true) * n * part.piegature.toInt(), 2);
            if (bend > 0)
                addRow(2, QStringLiteral("BEND %1").arg(part.nome), bend);
            const double assembly = RoundToDecimals(lookup(QStringLiteral("ASSEMBLY"), e0, 7, true) * n, 2);
            if (assembly > 0)
                addRow(7, QStringLiteral("ASSEMBLY %1").arg(part.nome), assembly);
            // These times are looked up under the part's own name, without the section, and come
            // on top of the three above. They are not rounded and are added even at zero; the grid
            // leaves such rows out.
            for (int centre : {1, 2, 6})
                addRow(centre, QString(), lookup(part.nome, e0, centre, false) * n);
        }
        addRow(7, QString(), lookup(part.nome, e0, 7, false) * n);
    }
    for (const CAccessorioInfo &state : std::as_const(m_mapAccessori))
        m_dTempoTotale += state.tempo;
    m_nLamieraCorrente = previous;
    m_aDistinta = bill;
    return m_dTempoTotale;
}

double CBaseSect::CalcPesoLamiera(double area, int material, double thickness)
{
    if (!IsCalcolata())
        return 0.0;
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    if (!ex)
        return 0.0;
    return ex->GetSpessoreBacinella(material, int(thickness)) * area * ex->GetLamieraWeightFactor(material);
}

// Sums the net weight of the parts with a piece count, including those with a price code that
// CalcCostoLamiere passes over. Parts of other types, or a section without a unit, count with the
// weight already stored in the part. An uncalculated section weighs 0.
double CBaseSect::GetPesoLamiere()
{
    m_dPesoLamiere = 0.0;
    if (!IsCalcolata())
        return 0.0;
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    const qint16 previous = m_nLamieraCorrente;
    for (int i = 0; i < m_aLamiere.size(); ++i) {
        CQuotaLamiera &part = m_aLamiere[i];
        // A part without its full value list has no weight mark: skipped
        // instead of read past its end.
        if (part.valori.size() < 15 || part.valori.at(14) == 0)
            continue;
        SetCurrentPart(i);
        // A sheet part weighs its sheet's kilograms a square metre over
        // its area (every piece of it), as its cost counts it.
        if ((part.tipo == 2 || part.tipo == 6) && ex) {
            const SheetOf sheet = resolveSheet(*this, ex, part);
            part.peso = ex->GetInfoLamiera(sheet.material, sheet.thickness, 1) * part.superficie;
        }
        m_dPesoLamiere += part.peso;
    }
    m_nLamieraCorrente = previous;
    return m_dPesoLamiere;
}

// Flags of FillLamieraGrid.
namespace {
// The flags combine: 6 gives the price row, the sheet parts and the times. kSkipParts ends the
// method early, so it drops the work times as well; 7 leaves only the price row.
constexpr int kSkipParts = 1;
constexpr int kSkipCodedParts = 2;
constexpr int kWithPrice = 4;
constexpr int kLabelColumn = 3;
constexpr int kValueColumn = 18;
} // namespace

// Appends the section's parts, price and work times to the grid below whatever rows it already
// has. The times are read from the lists CalcTempi fills, so they show its last run.
void CBaseSect::FillLamieraGrid(CCoreGrid *grid, int, int flags)
{
    if (!grid)
        return;
    Currency sectionPrice;
    const bool priced = GetPrice(sectionPrice, 0);
    qv::UnitAccess *unit = Unit();
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    const QString symbol = (unit ? unit->GetCurrencySymbol() : QString()) + QLatin1Char(' ');
    if (grid->GetColCount() < kValueColumn)
        grid->SetColCount(kValueColumn);
    const auto addRow = [grid](const QString &label, const QString &value) {
        const int row = grid->GetRowCount() + 1;
        grid->SetRowCount(row);
        grid->SetValueRange(row, kLabelColumn, label);
        grid->SetValueRange(row, kValueColumn, value);
    };

    if (!(flags & kSkipCodedParts)) {
        for (const CQuotaLamiera &part : std::as_const(m_aLamiere)) {
            if (part.valori.size() < 15 || part.valori.at(14) == 0 || part.tipo != 1 || !part.prezzataCodice)
                continue;
            QString label = part.idTesto > 0 ? interfaceText(part.idTesto) : QString();
            if (label.trimmed().isEmpty())
                label = part.nome;
            // A part without a price shows none (the section's price row says why).
            const QString amount = part.costo < Currency() ? QStringLiteral("-") : symbol + FormatCurrency(part.costo);
            // The item is the price-list code the part was priced by: a code
            // given as "=" and a placeholder names the row the section maps
            // it to (a price formula stays as written).
            QString item = part.codPrezzo;
            if (item.startsWith(QLatin1Char('=')) && !(item.contains(QLatin1Char('@')) && item.contains(QLatin1Char('(')))) {
                QString resolved;
                item = GetCodicePrezzo(resolved, item.mid(1));
            }
            // The strings go in as UTF-8 because asprintf reads %s that way; the temporary byte
            // arrays live until the call is done.
            addRow(label, QString::asprintf("%s - Qty %s %.2f ITEM:%s ", amount.toUtf8().constData(),
                                            part.um.toUtf8().constData(), part.valori.at(14),
                                            item.toUtf8().constData()));
        }
    }
    // A section without a price shows why, never its failure value.
    if (flags & kWithPrice)
        addRow(interfaceText(65160), priced ? FormatCurrencyWithSymbol(symbol.trimmed(), sectionPrice)
                                            : (m_strPrezzoMancante.isEmpty() ? QStringLiteral("-") : m_strPrezzoMancante));
    if (flags & kSkipParts)
        return;

    bool heading = false;
    const qint16 previous = m_nLamieraCorrente;
    for (int i = 0; i < m_aLamiere.size(); ++i) {
        const CQuotaLamiera &part = m_aLamiere.at(i);
        if (part.valori.size() < 15 || part.valori.at(14) == 0 || (part.tipo != 2 && part.tipo != 6))
            continue;
        // The heading is written once, at the first sheet part with a piece count, so a section
        // without such parts shows none.
        if (!heading) {
            addRow(interfaceText(65220), QString());
            heading = true;
        }
        if (!part.codPrezzo.isEmpty() || part.superficie <= 0)
            continue;
        SetCurrentPart(i);
        double t = EvalFormula(part.formulaSpessore);
        int mat = int(EvalFormula(part.formulaMateriale));
        if (ex) {
            if (t == -1)
                t = ex->GetSpessoreBacinella(mat, 1);
            if (mat == -1)
                mat = ex->GetPanelMaterial();
            else if (mat == -2)
                mat = ex->GetTrayMaterial();
            else if (mat == -3)
                mat = int(ex->GetBasamentoValue(1));
        }
        const QString material = ex ? ex->GetMaterialName(mat) : QString();
        // The weight is the one stored in the part by an earlier cost or weight calculation; this
        // loop does not work it out.
        addRow(QStringLiteral("%1 %2x%3 mm").arg(part.nome, FormatTrimmedNumber(part.dim1, 1),
                                                FormatTrimmedNumber(part.dim2, 1)),
               QString::asprintf("N°%.2f - mq %.2f %s Thick %.2f mm %.2f kg", part.valori.at(14), part.superficie,
                                 material.toUtf8().constData(), t, part.peso));
    }
    m_nLamieraCorrente = previous;

    // Work-centre totals; the accessories' times count for centre 7.
    double centres[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (const QList<tempi> *rows : {&m_aTempi, &m_aTempiLamiere}) {
        for (const tempi &t : *rows) {
            // The range test keeps the index inside the array, whose entry 0 stays unused so that
            // centre numbers index it directly. A row with another centre number still appears in
            // the single rows at the end.
            if (t.tempo > 0 && t.centro >= 1 && t.centro <= 7)
                centres[t.centro] += t.tempo;
        }
    }
    for (const CAccessorioInfo &state : std::as_const(m_mapAccessori))
        centres[7] += state.tempo;
    for (int c = 1; c <= 7; ++c) {
        // Each centre's label text lies 10 apart: centre 1 uses 150050 and centre 7 uses 150110.
        if (centres[c] > 0)
            addRow(ex ? ex->GetGlossaryText(150050 + 10 * (c - 1)) : QString(),
                   QString::asprintf("CC:%d - %.2f min", c, centres[c]));
    }
    for (const QList<tempi> *rows : {&m_aTempi, &m_aTempiLamiere}) {
        for (const tempi &t : *rows) {
            if (t.tempo > 0)
                addRow(t.condizione, QString::asprintf("%2f \t %s", t.tempo, t.descrizione.toUtf8().constData()));
        }
    }
}
