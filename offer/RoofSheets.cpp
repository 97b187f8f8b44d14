// The roof of an outdoor unit with a sheet-metal roof: the panels of each
// module's roof wall become roof pieces from the roof-sheet definitions of
// the sheet-metal table (part kind 15000), each with the position code that
// tells the definitions where the piece lies; then the cover cost and weight
// of the pieces and the unit's list of equal roof sheets.

#include "offer/Offer.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/PanelFields.h"
#include "sections/framework/BaseSect.h"

#include <algorithm>

namespace {

// Roof data passes through three stages that share the unit's module list. CalcLamiereCopertura
// must run first: it evaluates the definitions in m_lamiere for each roof panel and stores the
// resulting pieces in the module's coperture. CalcCostoCopertura then numbers, weighs and prices
// those pieces and fills component row 9 of each module it covers. For a sheet roof it also passes
// the pieces to AddLamieraTetto, which merges equal ones in m_copertura. GetCodiceLamieraTetto
// supplies the position code, both to the panel before its definitions are evaluated and to the
// finished piece.
constexpr int kRoofSheets = 15000;

// A roof piece (infoCopertura) by its roles.
namespace piece {
// infoCopertura has general-purpose fields, and these accessors fix which one holds what for a
// roof piece. Each returns a reference, so the same name reads a const piece and writes a mutable
// one.
template <class P> auto &quantita(P &p) { return p.tipo; }
template <class P> auto &lunghezza(P &p) { return p.valoriA[0]; }
template <class P> auto &larghezza(P &p) { return p.valoriA[1]; }
template <class P> auto &codiceTetto(P &p) { return p.valore32; }
template <class P> auto &valoreTetto(P &p) { return p.valoriB[0]; }     // sheet thickness, mm
template <class P> auto &area(P &p) { return p.valoriB[1]; }
template <class P> auto &altezzaPannello(P &p) { return p.valoriB[2]; }
template <class P> auto &larghezzaPannello(P &p) { return p.valoriB[3]; }
template <class P> auto &xPannello(P &p) { return p.valoriB[4]; }
template <class P> auto &yPannello(P &p) { return p.valoriB[5]; }
template <class P> auto &codicePosizione(P &p) { return p.interi[0]; }
// Running number of the piece in the unit, from 1; -1 until CalcCostoCopertura has assigned it.
template <class P> auto &numero(P &p) { return p.interi[1]; }
template <class P> auto &valoreDefinizione(P &p) { return p.interi[2]; }
} // namespace piece

// Index of the module's first roof wall, or -1 when it has none.
int firstRoofWall(const infoPannelliSezione &m)
{
    for (int w = 0; w < m.pareti.size(); ++w)
        if (wall::tetto(m.pareti.at(w)))
            return w;
    return -1;
}

// Gives 0 when the roof table has no thickness; callers test for a value above 0 and then fall
// back to a thickness from a definition or a piece.
double roofThickness(COffer &u)
{
    const QVariant v = u.GetTettoValue(u.Costruzione, 4);
    return v.isValid() ? v.toDouble() : 0.0;
}

} // namespace

// ============================================================================
// roof pieces
// ============================================================================

void COffer::CalcLamiereCopertura()
{
    bool loaded = false;
    for (int m = 0; m < m_moduli.size(); ++m) {
        // A module without a roof wall is skipped before its pieces are cleared. That matters on a
        // repeated run: the wall was removed the first time, and the pieces made then stay in
        // place.
        const int r = firstRoofWall(m_moduli.at(m));
        if (r < 0)
            continue;
        // 2. The roof-sheet definitions, once for the run.
        if (!loaded) {
            loaded = true;
            const QVariant prefix = GetTettoValue(Costruzione, 2);
            CalcLamieratiSezione(nullptr, kRoofSheets, true, prefix.isValid() ? prefix.toString() : QString());
        }
        // 3.
        m_lamieraCorrente = 0;
        m_pannelloCorrente = -1;
        // The current module, wall, panel and definition are set before EvaluateFormula and
        // CalcLamiera are called, because those calls are handed just a text or an index and no
        // panel. Keep this order when moving code.
        m_moduloCorrente = qint16(m);
        m_pareteCorrente = qint16(r);
        m_moduli[m].coperture.clear();
        // 4.
        for (int k = 0; k < m_moduli.at(m).pareti.at(r).pannelli.size(); ++k) {
            if (m_lamiere.isEmpty())
                break;
            svilPann &p = m_moduli[m].pareti[r].pannelli[k];
            if (pann::bEmpty(p))
                continue;
            m_pannelloCorrente = qint16(k);
            // The position code goes into the panel's type before any definition is evaluated, so
            // that a definition's condition can depend on where the panel lies.
            pann::tipopannello(p) =
                GetCodiceLamieraTetto(pann::lucex(p), pann::lucey(p), pann::posx(p), pann::posy(p), m);
            const svilPann panel = p;
            // Each pass takes the first definition whose condition is filled in and not zero and
            // whose pass formula, cut to an integer, equals the pass number. A panel therefore
            // yields at most five pieces. If the active definitions have pass numbers 0, 2 and 2,
            // pass 0 makes a piece from the first, pass 2 from the second, the third is not used,
            // and the other passes make nothing.
            for (int pass = 0; pass <= 4; ++pass) {
                int found = -1;
                for (int i = 0; i < m_lamiere.size() && found < 0; ++i) {
                    const CQuotaLamiera &d = m_lamiere.at(i);
                    m_lamieraCorrente = qint16(i);
                    if (d.testo28.trimmed().isEmpty() || EvaluateFormula(d.testo28, nullptr) == 0.0)
                        continue;
                    if (int(EvaluateFormula(d.testi46[1], nullptr)) == pass)
                        found = i;
                }
                if (found < 0)
                    continue;
                m_lamieraCorrente = qint16(found);
                // The sizes dim1 and dim2 are read after this call, so that the piece gets them as
                // calculated for the current panel.
                CalcLamiera(nullptr, found);
                const CQuotaLamiera &d = m_lamiere.at(found);
                AddLamieraCopertura(d.dim1, d.dim2, pann::lucey(panel), pann::lucex(panel), pann::posx(panel),
                                    pann::posy(panel), 0, m, 1, found, d.valori51[1]);
                // The last entry is the piece just added: AddLamieraCopertura refuses only a
                // module index out of range, and m comes from the loop over the modules.
                infoCopertura &added = m_moduli[m].coperture.last();
                added.testo5 = d.testi39[5];
                added.lavorazioni.clear();
                // The panel's machinings go to the piece of pass 0 alone; pieces of the later
                // passes carry none.
                if (pass == 0)
                    added.lavorazioni = panel.lavorazioni;
            }
        }
        // 5. The roof is its pieces from here on.
        m_moduli[m].pareti.removeAt(r);
        m_pannelloCorrente = -1;
    }
}

// Length and width are those of the piece, while the panel values describe the roof panel it was
// made from. An unknown module index adds nothing; a definition index out of range still adds a
// piece, but without the definition's texts and thickness.
void COffer::AddLamieraCopertura(double length, double width, double panelHeight, double panelWidth, double panelX,
                                 double panelY, double extra, int module, int quantity, int definition, int value)
{
    if (module < 0 || module >= m_moduli.size())
        return;
    infoCopertura c;
    piece::quantita(c) = quantity;
    piece::lunghezza(c) = length;
    piece::larghezza(c) = width;
    const QVariant code = GetTettoValue(Costruzione, 3);
    // Without a code in the roof table, the construction number itself serves as the material
    // code.
    piece::codiceTetto(c) = code.isValid() ? code.toInt() : Costruzione;
    // The sheet thickness of the roof type; the definition's own when the
    // roof table gives none.
    piece::valoreTetto(c) = roofThickness(*this);
    if (!(piece::valoreTetto(c) > 0) && definition >= 0 && definition < m_lamiere.size())
        piece::valoreTetto(c) = m_lamiere.at(definition).valore12;
    // Sizes are in mm and the area in square metres for the whole quantity: 2 pieces of 2000 x 500
    // give 2 x 2.0 x 0.5 = 2.0.
    piece::area(c) = quantity * length / 1000.0 * width / 1000.0;
    piece::altezzaPannello(c) = panelHeight;
    piece::larghezzaPannello(c) = panelWidth;
    piece::xPannello(c) = panelX;
    piece::yPannello(c) = panelY;
    c.valore8 = extra;
    // The code follows from the panel's size and position, not from the piece's, so pieces made
    // from one panel share it.
    piece::codicePosizione(c) = GetCodiceLamieraTetto(panelWidth, panelHeight, panelX, panelY, module);
    piece::numero(c) = -1;
    piece::valoreDefinizione(c) = value;
    if (definition >= 0 && definition < m_lamiere.size())
        for (int i = 0; i < 4; ++i)
            c.testi[i] = m_lamiere.at(definition).testi39[i];
    m_moduli[module].coperture.append(c);
}

// Tells where a roof panel lies on its module and whether the roof goes on into a neighbouring
// module. The answer takes one of three routes: the module is wider than the largest sheet height,
// it is longer than the largest sheet length, or one sheet can cover it. A module index out of
// range gives 0, which is also a regular code, so callers cannot tell the two apart.
qint16 COffer::GetCodiceLamieraTetto(double w, double h, double x, double y, int module)
{
    if (module < 0 || module >= m_moduli.size())
        return 0;
    const infoPannelliSezione &M = m_moduli.at(module);
    const double L = M.lunghezza, B = M.larghezza;
    const double A = GetMaxAltLamieraTetto(), Mx = GetMaxLenLamieraTetto();
    CBaseSect *F = nullptr, *Z = nullptr;
    // F becomes the module's first section and Z its last, passing over null entries; with a
    // single section both are the same.
    for (CBaseSect *s : M.sezioni)
        if (s) {
            if (!F)
                F = s;
            Z = s;
        }
    const bool fStarts = F && IsRowStart(F);
    // When the first section does not start its row, or the last does not end it, the roof
    // continues beyond that end of the module.
    const bool zEnds = Z && IsRowEnd(Z);
    // A section taller than the supply branch of a side-joined unit does not continue the roof.
    const auto refused = [this](CBaseSect *s, int field) {
        return PosRipresa != -1 && !Verticale && s->GetAltezza() > GetOuterAltezzaAt(99) && field == -1;
    };
    // Sections of type 22 or 23 in a horizontal unit that is not an upper level; further down such
    // a first section gives code 9.
    const auto recovery = [this](CBaseSect *s) {
        return s && (s->m_nTipo == 22 || s->m_nTipo == 23) && !Verticale && !m_bLivelloSuperiore;
    };

    // Sheets lie side by side across the width here, so the code depends on both the column (x)
    // and the row (y). This first case is a column that touches neither end of the module: 3 for
    // the first row, 8 for a middle row, 7 for the last, and 18 when one sheet spans the width.
    if (A < B) {
        if (x > 0 && x + w < L)
            return y > 0 ? (y + h < B ? 8 : 7) : (h < B ? 3 : 18);
        if (x > 0) {
            // Last column. With L = 3000 and B = 2000, a panel at x = 2000, y = 0 of 1000 x 1000
            // gets 4, and 44 when the roof continues past the last section.
            qint16 code = y > 0 ? (y + h < B ? 5 : 6) : (h < B ? 4 : 19);
            if (Z && !zEnds && !refused(Z, RipresaTopStart))
                code += 40;
            return code;
        }
        // First column, which may also be the only one. The plain code stands when the module
        // starts its row or the first section is refused.
        qint16 code = y > 0 ? (y + h < B ? 1 : 0) : (h < B ? 2 : 17);
        if (F && !fStarts && !refused(F, MandataTopEnd)) {
            if (!Z || zEnds) {
                // The roof continues at the front only. A panel that stops before the module's end
                // gets 30 added, so 2 becomes 32; for one that reaches the end, codes 17, 2 and 0
                // are replaced by the last-column codes 19, 4 and 6.
                if (x + w < L)
                    code += 30;
                else
                    code = code == 17 ? 19 : code == 2 ? 4 : code == 0 ? 6 : code;
            } else {
                // The roof continues at both ends: a panel over the full length gets 60 added (2
                // becomes 62), a shorter one 30.
                code += x + w >= L ? 60 : 30;
            }
        }
        return code;
    }
    // One sheet spans the width, but the length needs several. With Mx = 2500 and L = 4000, a
    // panel from 0 to 2500 gets 10, or 15 when the roof continues at the front; the one from 2500
    // to 4000 gets 11, or 12 when it continues at the back.
    if (Mx < L) {
        if (x + w <= Mx)
            return !F || fStarts ? 10 : 15;
        return Z && !zEnds ? 12 : 11;
    }
    // From here on one sheet is large enough for the whole module. These two helpers hold the
    // shared endings of the decisions below; step4 hands over to step5 when the last section ends
    // its row.
    const auto step5 = [&]() -> qint16 { return x > 0 ? (w >= h ? 28 : 29) : 13; };
    const auto step4 = [&]() -> qint16 {
        if (zEnds)
            return step5();
        if (!F || fStarts)
            return 14;
        return !Verticale || F->m_nPosizione != 1 ? 49 : 13;
    };
    // The module is a row by itself, so its roof has no neighbour at either end.
    if ((!F || fStarts) && (!Z || zEnds))
        return 9;
    // The first section starts the row but the last does not end it: 14 by way of step4, unless
    // the first section is one of the recovery types.
    if (F && fStarts)
        return recovery(F) ? 9 : step4();
    if (F) {
        if (recovery(F))
            return 9;
        // The roof comes from the module before. If it ends here, step5 decides, giving 13 for a
        // panel at x = 0. If it also continues, the code is 49, except in a vertical unit whose
        // first section has position 1, which gets 13.
        return Z ? step4() : step5();
    }
    return step4();
}

// ============================================================================
// cover cost and roof sheets
// ============================================================================

Currency COffer::CalcCostoCopertura(bool accumulate, double *factor, qint16 *sheetCode, Currency *secondCost)
{
    // 1.
    Currency cost, second;
    // Cleared before the early returns, so a unit without a roof construction, or without a sheet
    // price, does not keep the area and sheet list of an earlier calculation.
    m_areaCopertura = 0;
    m_copertura.clear();
    // 2.
    if (Costruzione == 0)
        return Currency();
    // 3.-4. The price per kilogram of the roof sheet: of the roof type's
    // thickness, else of the first roof piece's.
    double s = roofThickness(*this);
    // The search runs over all modules, even when one is selected, and takes the first piece
    // found. If there is none, the price stays at zero.
    if (!(s > 0)) {
        for (const infoPannelliSezione &M : std::as_const(m_moduli))
            if (!M.coperture.isEmpty()) {
                s = piece::valoreTetto(M.coperture.first());
                break;
            }
    }
    Currency c;
    if (s > 0) {
        const QVariant c6 = GetInfoLamiera(Costruzione, s, 6);
        // A double in place of the raw currency number is taken as a missing price and turned into
        // -1.
        c = c6.typeId() == QMetaType::Double ? Currency(-1, 0) : Currency::fromRaw(c6.toLongLong());
    }
    // A negative price ends the calculation with -1 as an error mark in both costs, before any
    // piece is numbered. Callers must test for it and not add it to a sum.
    if (c < Currency()) {
        if (secondCost)
            *secondCost = Currency(-1, 0);
        return Currency(-1, 0);
    }
    // 5.
    const int first = m_moduloSelezionato != -1 ? m_moduloSelezionato : 1;
    const int last = m_moduloSelezionato != -1 ? m_moduloSelezionato : int(m_moduli.size());
    qint16 code = m_componentiStruttura.size() > 9 ? m_componentiStruttura.at(9).codice16 : qint16(0);
    int n = 1;
    const bool sheetRoof = IsCoperturaConLamieraB();
    // 6.
    for (int number = first; number <= last; ++number) {
        if (number < 1 || number > m_moduli.size())
            continue;
        infoPannelliSezione &M = m_moduli[number - 1];
        double A = 0, W = 0;
        // The module's roof weight starts again from zero, but M.peso is only added to further
        // down. Call this with accumulate once for each new build-up of the module weights, or the
        // roof counts twice.
        if (accumulate)
            modulo::pesoCopertura(M) = 0;
        for (int k = 0; k < M.coperture.size(); ++k) {
            infoCopertura &p = M.coperture[k];
            piece::numero(p) = n;
            m_areaCopertura += piece::area(p);
            A += piece::area(p);
            const int material = piece::codiceTetto(p);
            const double t = piece::valoreTetto(p);
            const double f = GetLamieraWeightFactor(material, t);
            // The factor is the weight per square metre. A piece of 2 square metres with factor 8
            // weighs 16 kg; at 3.00 per kg it costs 48.00, and with a second factor k1 of 1.1 it
            // adds 52.80 to the second cost.
            W += f * piece::area(p);
            const double k1 = CheckInfoLamiera(material, t);
            // The code, like the values behind factor and sheetCode, is overwritten by each piece,
            // so the last one priced decides. Without pieces the two outputs are not written.
            code = qint16(GetInfoLamiera(material, t, 8).toInt());
            if (factor)
                *factor = k1;
            if (sheetCode)
                *sheetCode = code;
            const Currency pieceCost = ScaleCurrency(c, f * piece::area(p));
            cost += pieceCost;
            second += ScaleCurrency(c, f * piece::area(p) * k1);
            const double pieceWeight = f * piece::area(p);
            if (accumulate) {
                M.peso += pieceWeight;
                modulo::pesoCopertura(M) += pieceWeight;
            }
            // With one module selected this loop sees just that module, so the list is left to
            // step 7, which goes through the whole unit. Adding here as well would count the
            // selected module's sheets twice.
            if (sheetRoof && m_moduloSelezionato == -1)
                AddLamieraTetto(M, pieceCost, pieceWeight, qint16(number), k);
            ++n;
        }
        infoCompStrut line;
        const QVariant description = GetTettoValue(Costruzione, 2);
        line.descrizione = description.isValid() ? description.toString() : QString();
        if (m_componentiStruttura.size() > 9) {
            line.testo2 = m_componentiStruttura.at(9).testo2;
            line.testo5 = m_componentiStruttura.at(9).testo5;
            line.valore12 = m_componentiStruttura.at(9).valore12;
        }
        line.codice = InterfaceLanguage().GetText(155090);
        line.um = QStringLiteral("KG");
        line.prezzoUnitario = c;
        line.importo = ScaleCurrency(c, W);
        // The quantity is the module's roof area, and pesoUnitario takes the weight of the whole
        // module roof, not a weight per unit. The amount above is the price per kilogram times
        // that weight.
        line.quantita = A;
        line.pesoUnitario = W;
        line.codice16 = code;
        riga::campo16(line) = 0;
        // Row 9 must exist before it is assigned; a shorter list is extended to 20 rows and keeps
        // the ones it has.
        if (M.componentiStruttura.size() <= 9)
            M.componentiStruttura.resize(20);
        M.componentiStruttura[9] = line;
    }
    // 7. With one module selected, the sheet list still covers the whole unit.
    if (sheetRoof && m_moduloSelezionato != -1) {
        for (int number = 1; number <= m_moduli.size(); ++number) {
            infoPannelliSezione &M = m_moduli[number - 1];
            for (int k = 0; k < M.coperture.size(); ++k) {
                const infoCopertura &p = M.coperture.at(k);
                const double f = GetLamieraWeightFactor(piece::codiceTetto(p), piece::valoreTetto(p));
                AddLamieraTetto(M, ScaleCurrency(c, f * piece::area(p)), f * piece::area(p), qint16(number), k);
            }
        }
        // Step 6 counted from 1 within the selected module, so the pieces are numbered again
        // across all modules, as in a run without a selection.
        int running = 1;
        for (infoPannelliSezione &M : m_moduli)
            for (infoCopertura &p : M.coperture)
                piece::numero(p) = running++;
    }
    // 8.
    if (secondCost)
        *secondCost = second;
    return cost;
}

// Adds one piece of a module to the unit's list of equal sheets, either as a new entry or as more
// quantity on an existing one. The list must have been cleared beforehand, as CalcCostoCopertura
// does; otherwise the quantities pile up.
void COffer::AddLamieraTetto(const infoPannelliSezione &M, const Currency &cost, double weight, qint16 moduleNumber,
                             int index)
{
    if (index < 0 || index >= M.coperture.size())
        return;
    const infoCopertura &p = M.coperture.at(index);
    // 1.
    CoperturaInfo sheet;
    // The longer side goes first and the shorter into valoriA[0], so a piece of 500 x 2000 matches
    // one of 2000 x 500. The panel's sides are sorted the same way, and valoriA[3] and [4] also
    // keep them as width and height.
    sheet.valore = std::max(piece::lunghezza(p), piece::larghezza(p));
    sheet.interi[0] = piece::quantita(p);
    sheet.interi[1] = 1;
    sheet.valoriA[0] = std::min(piece::lunghezza(p), piece::larghezza(p));
    sheet.valoriA[1] = std::max(piece::altezzaPannello(p), piece::larghezzaPannello(p));
    sheet.valoriA[2] = std::min(piece::altezzaPannello(p), piece::larghezzaPannello(p));
    sheet.valoriA[3] = piece::larghezzaPannello(p);
    sheet.valoriA[4] = piece::altezzaPannello(p);
    sheet.testo = QStringLiteral("LAMTETTO");
    sheet.prezzo = cost;
    sheet.valoriB[0] = weight;
    sheet.valore32 = piece::codiceTetto(p);
    sheet.valore8 = piece::valoreTetto(p);
    sheet.valore32b = piece::codicePosizione(p);
    for (int i = 0; i < 4; ++i)
        sheet.testi[i] = p.testi[i];
    sheet.lavorazioni = p.lavorazioni;
    std::copy(std::begin(p.valoriC), std::end(p.valoriC), std::begin(sheet.valoriC));
    sheet.testo5 = p.testo5;
    // A piece whose longer side is not above zero never reaches the list.
    if (!(sheet.valore > 0))
        return;
    // 2. An equal sheet takes the quantity.
    const auto formula = [this](const QString &f) { return f.trimmed().isEmpty() ? 0.0 : EvaluateFormula(f, nullptr); };
    // The fourth text is compared by its calculated value, so two differently written formulas
    // with the same result still match; a blank one counts as 0.
    const double mine = formula(sheet.testi[3]);
    for (CoperturaInfo &e : m_copertura) {
        // The number of machinings must agree and each one of the new sheet must occur in the
        // entry; their order does not matter.
        const bool machinings = e.lavorazioni.size() == sheet.lavorazioni.size()
            && std::all_of(sheet.lavorazioni.cbegin(), sheet.lavorazioni.cend(),
                           [&e](const lavPann &l) { return e.lavorazioni.contains(l); });
        if (e.valore != sheet.valore || e.interi[1] != sheet.interi[1] || e.valoriA[0] != sheet.valoriA[0]
            || e.valore32b != sheet.valore32b || formula(e.testi[3]) != mine || !machinings)
            continue;
        // The total grows here, and the module references split it up. Two equal single pieces in
        // module 1 and one in module 2 give a quantity of 3, with 2 pieces noted for module 1 and
        // 1 for module 2. Price and weight of the entry stay those of the first piece.
        e.interi[0] += sheet.interi[0];
        for (profModulo &ref : e.profili) {
            if (ref.modulo == moduleNumber) {
                ref.pezzi = qint16(ref.pezzi + sheet.interi[0]);
                return;
            }
        }
        // The first sheet from another module gets its own reference, whose index points to that
        // piece in the module's coperture.
        e.profili.append(profModulo{moduleNumber, qint16(sheet.interi[0]), index, qint16(index)});
        return;
    }
    // 3.
    sheet.profili = {profModulo{moduleNumber, qint16(sheet.interi[0]), index, qint16(index)}};
    m_copertura.append(sheet);
}
