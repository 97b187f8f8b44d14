// The structure of a unit turned into quantities: the unit's two profile
// lists (by code, and by cut length with the modules that hold each piece),
// the bill lines of every transport module (perimeter and omega profiles,
// gaskets, corner and joint pieces, packing, cover, sheet and insulation
// elements), the module weights (sections, profiles, panels, base frame and
// cover) and the base-frame cost; the fin drawing records and the
// structure component values of a module.

#include "offer/Offer.h"

#include "calc/Prezzi.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/CasingPrice.h"
#include "offer/CasingSort.h"
#include "offer/PanelFields.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// Works out what the casing of a unit is made of, what it weighs and what its base frame costs.
// CalcDistintaStruttura rebuilds the profile lists and the bill rows of the open modules in two
// passes, perimeter first and omegas second. Weighing is a separate path: CalcAllModules calls
// CalcPesoModulo, which derives the lengths again and runs the base-frame cost for one module at a
// time. The methods share members of the offer, and some, such as the selected module and the fin
// pitch, are changed for a call and then put back. Bill rows below 14 have fixed meanings; element
// lines start at row 14.
constexpr int kJunction = 25;

QString text(int id) { return InterfaceLanguage().GetText(id); }

// One profile of the module profile list: an entry of the same kind and code
// whose length is close enough counts one piece more for the module.
void addModuleProfile(QList<ProfiliDim> &list, double length, int kind, const QString &code, const QString &joint,
                      int module, int position, double tolerance)
{
    for (ProfiliDim &d : list) {
        // A tolerance of 0 asks for exactly equal lengths. The perimeter pass uses 0.2 and the
        // omega pass 0; a matching piece keeps the length of the entry's first piece.
        const bool sameLength = tolerance > 0 ? std::fabs(d.lunghezza - length) < tolerance : d.lunghezza == length;
        if (d.tipo != kind || d.codice != code || !sameLength)
            continue;
        // numero counts the pieces of the whole list, pezzi those of one module: two equal edges
        // in module 0 and one in module 1 give numero 3 with references of 2 and 1.
        ++d.numero;
        for (profModulo &ref : d.moduli)
            if (ref.modulo == module) {
                ++ref.pezzi;
                return;
            }
        d.moduli.append(profModulo{qint16(module), 1, -1, qint16(position)});
        return;
    }
    ProfiliDim d;
    d.lunghezza = length;
    d.numero = 1;
    d.tipo = kind;
    d.codice = code;
    d.codiceGiunto = joint;
    d.moduli = {profModulo{qint16(module), 1, -1, qint16(position)}};
    list.append(d);
}

// The unit profile list: the length joins the first entry that the test accepts.
template <class Test>
void addUnitProfile(QList<ProfiliDim> &list, double length, int kind, const QString &code, const QString &joint,
                    Test same)
{
    for (ProfiliDim &d : list)
        if (same(d)) {
            // Only the length grows; numero stays 1. For corner pieces and joints the callers pass
            // a count as the length, so lunghezza then holds pieces.
            d.lunghezza += length;
            return;
        }
    ProfiliDim d;
    d.lunghezza = length;
    d.numero = 1;
    d.tipo = kind;
    d.codice = code;
    d.codiceGiunto = joint;
    list.append(d);
}

// Clears only the priced quantity and the two money fields; code, description and quantity of the
// row stay.
void zeroLine(infoCompStrut &line)
{
    line.quantitaPrezzata = 0;
    line.importo = Currency();
    line.prezzoUnitario = Currency();
}

} // namespace

// ============================================================================
// structure component values
// ============================================================================

double COffer::compStrut(const infoPannelliSezione *module, int n) const
{
    // A module's own weight wins only when it is above zero; otherwise the unit's row answers, and
    // a row that does not exist gives 0.
    if (module && n < module->componentiStruttura.size() && module->componentiStruttura.at(n).pesoUnitario > 0)
        return module->componentiStruttura.at(n).pesoUnitario;
    return n < m_componentiStruttura.size() ? m_componentiStruttura.at(n).pesoUnitario : 0.0;
}

double COffer::GetRiduzioneProfiloAngolo(int) const
{
    // The option is taken off at both ends, so a value of 25 shortens an edge by 50. Profile type
    // 1 has no reduction.
    return m_profilo5 == 1 ? 0.0 : 2 * GetOptionValue(QStringLiteral("RIDUZIONEPROFILOANGOLO"));
}


// ============================================================================
// fins
// ============================================================================

void COffer::AddAlettaDwg(double x0, double base, qint16 id, double size, QList<infoDwg> &list, qint32 a, qint32 b,
                          const QString &label)
{
    const double p = m_passoAlette;
    if (!(p > 0))
        return;
    // Centres the fin within its own pitch.
    const double shift = (p - m_larghezzaAletta) / 2;
    infoDwg record;
    record.nome = QStringLiteral("Aletta") + GetAlettaLabel();
    record.codice2 = 4;
    record.testo26 = label;
    record.v12 = id;
    record.v30 = a;
    record.v31 = b;
    // The margin is given up when it would leave no fin at all: with a pitch of 300 and a margin
    // of 100, a size of 1000 takes 3 fins, while 350 gives 0 at first and then 1 without the
    // margin.
    int n = int(std::trunc((size - m_margineAlette) / p));
    if (n == 0)
        n = int(std::trunc(size / p));
    // Equals x0 plus half the sum of fan depth and pitch: a depth of 500 and a pitch of 100 give
    // x0 + 300.
    record.y = (m_profonditaVentilatore + x0) - (m_profonditaVentilatore - p) / 2;
    for (int i = 0; i < n; ++i) {
        // The space left over is shared between both ends: three fins at a pitch of 300 in a size
        // of 1000 start 50 in, plus the shift.
        record.x = base + shift + (size - n * p) / 2 + i * p;
        // Every second fin is turned by the fin angle, starting with the second.
        record.d19 = i % 2 == 0 ? 0.0 : m_angoloAlette;
        list.append(record);
    }
}

void COffer::AddAlettaDwg2(double x0, double base, qint16 id, double size, QList<infoDwg> &list, qint32 a, qint32 b,
                           const QString &label)
{
    // AddAlettaDwg reads its pitch from the member, so the second pitch is lent to it for one call
    // and the first is restored afterwards. Without a second pitch the call works with the first.
    const double keep = m_passoAlette;
    if (m_passoAlette2 > 0)
        m_passoAlette = m_passoAlette2;
    AddAlettaDwg(x0, base, id, size, list, a, b, label);
    m_passoAlette = keep;
}

// ============================================================================
// the structure bill
// ============================================================================

void COffer::CalcDistintaStruttura()
{
    // 1.
    m_profili.clear();
    // Both lists are emptied before the test for sections, so a unit without sections ends with
    // empty lists rather than those of an earlier layout.
    m_profiliModuli.clear();
    if (m_sezioni.isEmpty())
        return;
    // The first pass sets the current module to each module it works on; the value found here
    // comes back after that pass.
    const qint16 keepModule = m_moduloCorrente;
    // The packing of the installation's option, whether or not a price has
    // run before this layout.
    m_packingType = qint16(GetOptionValue(QStringLiteral("TIPOIMBALLO")));
    const double p = GetProfileOffset();
    const double t = m_spessorePannello;
    const bool type1 = m_profilo5 == 1;
    // Gives an empty row when the unit has fewer rows, so the callers need no size test.
    const auto unitRow = [this](int n) { return n < m_componentiStruttura.size() ? m_componentiStruttura.at(n) : infoCompStrut(); };

    // A bill line of row N: the line of the unit's row (of `source`), or the
    // module's own component when its code differs from the unit row's.
    struct Line {
        int row;
        // The unit row that supplies code, texts and unit price. It differs from row only for the
        // omega gaskets, which fill row 13 from row 8.
        int source;
        int textId;
        QString unit;
        double quantity;
        double priced;
        qint16 field;
        // Clears amount and unit price but leaves the quantities as given.
        bool zero;
        bool ownCode;       // the row table names a module code
        QString moduleCode;
        double metres;      // rows 0 and 1
        double waste;
    };
    const auto writeLine = [&](infoPannelliSezione &M, const Line &l) {
        const infoCompStrut U = unitRow(l.source);
        infoCompStrut B;
        B.codice = U.codice;
        B.testo2 = U.testo2;
        B.testo5 = U.testo5;
        riga::primoIntero(B) = riga::primoIntero(U);
        riga::secondoIntero(B) = riga::secondoIntero(U);
        B.descrizione = text(l.textId);
        B.um = l.unit;
        B.quantita = l.quantity;
        B.quantitaPrezzata = l.priced;
        riga::campo16(B) = l.field;
        // With the weight at 0 in the module's row, compStrut goes on to the weight of the unit's
        // row.
        B.pesoUnitario = 0;
        B.importo = ScaleCurrency(U.importo, l.priced);
        B.prezzoUnitario = U.importo;
        if (l.zero) {
            B.importo = Currency();
            B.prezzoUnitario = Currency();
        }
        if (M.componentiStruttura.size() < 20)
            M.componentiStruttura.resize(20);
        // The omega gasket is compared with the unit's row 13 only when that row has a code.
        // Without one, the line is written from row 8 whatever gasket the module names.
        const bool compared = l.source == 8 && l.row == 13 ? !unitRow(13).codice.isEmpty() : true;
        if (l.ownCode && compared && l.moduleCode != unitRow(l.row).codice) {
            // A module with a component of its own keeps that row's code, weight and unit price;
            // only description, unit, quantities and amount are renewed. Overwriting the whole row
            // would lose the module's price.
            infoCompStrut &R = M.componentiStruttura[l.row];
            R.descrizione = B.descrizione;
            R.um = B.um;
            R.quantita = B.quantita;
            riga::secondoIntero(R) = riga::secondoIntero(B);
            // Perimeter and omega rows are priced by weight, so the module's own weight per metre
            // replaces the unit's: 1.5 kg/m over 40 m with a waste of 0.05 gives 63 kg.
            R.quantitaPrezzata = l.row <= 1 ? R.pesoUnitario * l.metres * (1 + l.waste) : B.quantitaPrezzata;
            R.importo = ScaleCurrency(R.prezzoUnitario, R.quantitaPrezzata);
            if (l.zero) {
                R.importo = Currency();
                R.prezzoUnitario = Currency();
            }
            return;
        }
        M.componentiStruttura[l.row] = B;
    };

    // 2. First pass: perimeter profiles, gaskets, corners, packing, cover, elements.
    double upperLength = 0;   // running length of the upper modules (stacked covers)
    for (int i = 0; i < m_moduli.size(); ++i) {
        infoPannelliSezione &M = m_moduli[i];
        // A closed module adds nothing to the new lists and keeps the bill rows it already has.
        if (M.chiuso)
            continue;
        m_moduloCorrente = qint16(i);
        if (M.componentiStruttura.size() < 20)
            M.componentiStruttura.resize(20);
        // An offset of 0 is a valid value of the module; only -1 or less falls back to the unit's
        // offset.
        const double o = M.offsetProfilo > -1 ? M.offsetProfilo : p;
        // The module's seven time totals start from zero here, and the second pass adds to them
        // without resetting.
        M.valori = QList<double>(7, 0.0);
        // Each layout starts the module's sheet and insulation elements and
        // its cover weight afresh: laying out the same casing again gives
        // the same elements, bill and weights, not the sum of the layouts.
        M.elementi.clear();
        // A cover with sheet B keeps its weight here, because that kind is weighed through
        // CalcCostoCopertura in CalcPesoModulo.
        if (!IsCoperturaConLamieraB())
            modulo::pesoCopertura(M) = 0;
        QList<double> acc(20, 0.0);
        double S = 0;
        for (int e = 0; e < 12; ++e) {
            const double r = GetRiduzioneProfiloAngolo(e);
            double L = 0;
            // Edges 0, 2, 8 and 10 run along the length, 4 to 7 are the uprights and the other
            // four cross the width. A module 2000 long, 1000 high and 1200 wide with an offset of
            // 50, no reduction and a profile type other than 1 has 4 x 2.0 + 4 x 0.9 + 4 x 1.2 =
            // 16.4 m.
            if (e == 0 || e == 2 || e == 8 || e == 10)
                L = M.lunghezza - r - (type1 ? 2 * t : 0);
            else if (e >= 4 && e <= 7)
                L = type1 ? GetNetAltezzaAt(99) : M.altezza - 2 * p - r;
            else
                L = type1 ? GetBaseAt(99) : M.larghezza - r;
            const QString code = GetCodiceProfiloLato(M, e);
            addModuleProfile(m_profiliModuli, L, 1, code, QString(), i, e, 0.2);
            CalcTempoStruttura(L, acc, 1, M.codiceProfilo.isEmpty() ? unitRow(0).testo2 : M.codiceProfilo, false);
            addUnitProfile(m_profili, L, 1, code, QString(),
                           [&code](const ProfiliDim &d) { return d.tipo == 1 && d.codice == code; });
            // Lengths are in millimetres; S collects metres for the bill line and the gasket.
            S += L / 1000;
        }
        // 3.
        writeLine(M, {0, 0, 155000, QStringLiteral("KG"), S, (1 + m_wasteProfili) * unitRow(0).pesoUnitario * S, 1,
                      S == 0, true, M.codiceProfilo, S, m_wasteProfili});
        // 4. Gasket.
        const QString G = M.codiceGuarnizione.isEmpty() ? QStringLiteral("GUARN") : M.codiceGuarnizione;
        // Cleared only after the profile line has been written, since from here on S serves the
        // gasket alone. Each metre of profile takes two metres of gasket.
        if (G == QLatin1String("NOGUARN"))
            S = 0;
        writeLine(M, {8, 8, 155080, QStringLiteral("MT"), 2 * S, 2 * S, 0, 2 * S == 0, true, G, 0, 0});
        const QString G1 = GetCodiceProfiloDistinta(G);
        // The time is first looked up by pieces. Only when that gives nothing is the code with
        // "MT" tried, by metres; a code of -1 skips both.
        if (G1 != QLatin1String("-1") && !(CalcTempoStruttura(24.0, acc, 24.0, G1, false) > 0))
            CalcTempoStruttura(2 * S, acc, 2 * S, G1 + QStringLiteral("MT"), false);
        addUnitProfile(m_profili, 2 * S, 6, M.codiceGuarnizione, QString(), [&M](const ProfiliDim &d) {
            return d.tipo == 6 && d.codice == M.codiceGuarnizione;
        });
        // 5. Corner pieces.
        const double mark = m_markProfilo;
        writeLine(M, {2, 2, 155020, QStringLiteral("NR"), 0, mark, 0, false, true, M.codiceAngolo, 0, 0});
        CalcTempoStruttura(mark, acc, mark, M.codiceAngolo, false);
        addUnitProfile(m_profili, mark, 4, M.codiceAngolo, QString(),
                       [&M](const ProfiliDim &d) { return d.tipo == 4 && d.codice == M.codiceAngolo; });
        // 6. Packing.
        if (m_packingType != 0) {
            // P is the packed width. With o = 50, t = 25 and a module 2000 x 1100 x 1000 (length,
            // width, height), P is 1150. Packing type 1 then takes 6.3 m2 of sides plus 2.3 m2 of
            // top = 8.6 m2; the other types take the volume, 2.1 x 1.15 x 1.0 = 2.415 m3.
            const double P = 2 * o + M.larghezza - 2 * t;
            const double Q = m_packingType == 1
                ? 2 * (P + M.lunghezza) * M.altezza / 1e6 + P * M.lunghezza / 1e6
                : (2 * o + M.lunghezza) * P * M.altezza / 1e9;
            writeLine(M, {11, 11, 155110, m_packingType == 1 ? QStringLiteral("MQ") : QStringLiteral("MC"), Q, Q, 0,
                          !(Q > 0), false, QString(), 0, 0});
            CalcTempoStruttura(Q, acc, 1.0, QStringLiteral("IMBALLOMQ"), false);
        } else {
            zeroLine(M.componentiStruttura[11]);
        }
        // 7. Cover.
        if (Costruzione != 0 && Costruzione != 20) {
            double A = 0;
            // The cover reaches 70 mm further at each end of the row of modules, so a unit of one
            // module gets 140.
            double a = (i == 0 ? 70.0 : 0.0) + (i == m_moduli.size() - 1 ? 70.0 : 0.0);
            if (!Verticale) {
                // In a horizontal unit only modules with an even pezzo get a cover; for the others
                // A stays 0 and the line carries no price.
                if (M.pezzo % 2 == 0)
                    A = (2 * o + M.lunghezza + a) * (2 * o + M.larghezza + 140) / 1e6;
            } else {
                // A PosRipresa of -1 stands for the last section.
                CBaseSect *joining = GetSezione(PosRipresa == -1 ? int(m_sezioni.size()) - 1 : PosRipresa);
                const double h = joining ? joining->GetAltezza() : 0.0;
                // In a stacked unit an upper module is covered over its full length, and so is the
                // module where the return starts while the joining section is no higher than 2400.
                if (M.superiore || (M.inizioRipresa && h <= 2400)) {
                    if (M.inizioRipresa && (h <= 2400 || (M.pezzo == 1 && h > 2400)))
                        a += 70;
                    A = (2 * o + M.lunghezza + a) * (2 * o + M.larghezza + 140) / 1e6;
                    upperLength += 2 * o + M.lunghezza;
                } else if (!M.inizioRipresa) {
                    double after = 0;
                    for (int j = i + 1; j < m_moduli.size(); ++j)
                        after += 2 * o + m_moduli.at(j).lunghezza;
                    // A lower module is covered only where nothing stands on it. With a machine
                    // length of 6000, upper modules of 2000 so far and 3000 in the modules still
                    // to come, 1000 remains; zero or less needs no cover.
                    const double F = m_lunghezzaMacchina - upperLength - after;
                    A = F <= 0 ? 0 : (2 * o + M.larghezza + 140) * (a + F) / 1e6;
                }
            }
            // The cover sheet thickness of the roof type, else that of the
            // module's roof sheets.
            const QVariant value4 = GetTettoValue(Costruzione, 4);
            double s = value4.isValid() ? value4.toDouble() : 0.0;
            if (!(s > 0) && !M.coperture.isEmpty())
                s = M.coperture.first().valoriB[0];
            CalcCostoLamiera(Costruzione, A, 1, s);
            const double k = GetInfoLamiera(Costruzione, s, 1).toDouble();
            const double loss = 1 + GetInfoLamiera(Costruzione, s, 7).toDouble() / 100;
            // The bill charges the sheet with its cutting loss, while the module weighs the net
            // sheet: 5 m2 at 8 kg/m2 with a loss of 10 % is billed as 44 kg and adds 40 kg to the
            // module.
            const double W = A * k * loss;
            writeLine(M, {9, 9, 155090, QStringLiteral("KG"), A, W, 0, !(A > 0), false, QString(), 0, 0});
            if (!IsCoperturaConLamieraB()) {
                M.peso += W / loss;
                modulo::pesoCopertura(M) += W / loss;
            }
            const QString code = Costruzione == 1   ? QStringLiteral("LAMZN")
                                 : Costruzione == 2 ? QStringLiteral("LAMALL")
                                 : Costruzione == 3 ? QStringLiteral("LAMINOX")
                                                    : QStringLiteral("LAMPREP");
            CalcTempoStruttura(m_tempoCopertura, acc, A, code, false);
        } else {
            zeroLine(M.componentiStruttura[9]);
        }
        // 8.
        zeroLine(M.componentiStruttura[10]);
        // 9. The sheet and insulation elements of the module's sections (the
        // element list only: no bill lines of the section).
        for (CBaseSect *s : std::as_const(M.sezioni)) {
            if (!s)
                continue;
            s->CalcPrezzoLamiere(0);
            for (const infoEl &e : std::as_const(s->m_aElementiLamiera))
                AddToRiepilogo(e, M.elementi);
        }
        // The element lines follow the fixed rows; the lines an earlier
        // layout or price appended are dropped first.
        if (M.componentiStruttura.size() > 14)
            M.componentiStruttura.resize(14);
        CalcDistintaElementi(M.componentiStruttura, M.elementi);
        if (M.componentiStruttura.size() < 20)
            M.componentiStruttura.resize(20);
        // 10.
        for (int v = 0; v < 7; ++v)
            M.valori[v] += acc.at(v);
    }
    // 3.
    m_moduloCorrente = keepModule;

    // 4.-5. Second pass: omega profiles, their gaskets and joints.
    for (int i = 0; i < m_moduli.size(); ++i) {
        infoPannelliSezione &M = m_moduli[i];
        if (M.chiuso)
            continue;
        // A fresh set of times, because those of the first pass are already in the module's
        // totals.
        QList<double> acc(20, 0.0);
        int n = 0;
        double W = 0;
        // One bill line covers all omegas of the module, so it carries the kind of the last one
        // counted.
        int lastKind = 0;
        QString J = M.codiceGiunto;
        for (int w = 0; w < M.pareti.size(); ++w) {
            for (int j = 0; j < M.pareti.at(w).size(); ++j) {
                infoOmega &o = M.pareti[w][j];
                // CalcPesoModulo applies the same test and the same shortening below; a change in
                // one place alone would make the bill and the weight disagree.
                if (omega::senzaGioco(o) && omega::tipoOmega(o) <= 3)
                    continue;
                double L = o.lunghezza;
                // With a second profile, omega types 0, 1 and 12 lose the constant at both ends:
                // 1000 with a constant of 30 becomes 940.
                if (m_bSecondoProfilo && (omega::tipoOmega(o) < 2 || omega::tipoOmega(o) == 12))
                    L -= 2 * m_costanteProfilo;
                omega::lunghezzaNetta(o) = L;
                // Type 2 gives 23. Types 0 and 2 keep the module's codes below, because 3 and 23
                // are left out of the table lookup.
                const int K = omega::tipoOmega(o) * 10 + 3;
                lastKind = K;
                QString C = M.codiceOmega;
                J = M.codiceGiunto;
                if (K != 3 && K != 23 && m_bSecondoProfilo) {
                    CPrezzi rows;
                    // The order matters: the first row found gives the profile code and the second
                    // its joint. Without a second row the joint is empty; without any row the
                    // module's own codes stay.
                    if (rows.Open(QStringLiteral("SELECT * FROM [COMPONENTI STRUTTURA] WHERE IDTIPOOMEGA = ? "
                                                 "ORDER BY TIPOCOMP"),
                                  {K}, 1)
                        && rows.HasRow()) {
                        C = rows.GetStringValue(3);
                        J = rows.MoveNext() == S_OK ? rows.GetStringValue(3) : QString();
                    }
                }
                // The position packs wall and index into one number, so omega 5 of wall 2 is 2005.
                // This stays unambiguous while a wall has fewer than 1000 omegas.
                if (L > 0)
                    addModuleProfile(m_profiliModuli, L, K, C, J, i, w * 1000 + j, 0);
                // Omega lengths join any entry of the same code that is not a perimeter profile,
                // whatever its kind, so the entry keeps the kind and joint of the first omega.
                addUnitProfile(m_profili, L, K, C, J, [&C](const ProfiliDim &d) { return d.tipo != 1 && d.codice == C; });
                ++n;
                W += L / 1000;
                const QString O = M.codiceOmega.isEmpty() ? unitRow(1).testo2 : M.codiceOmega;
                CalcTempoStruttura(GetOuterAltezzaAt(99), acc, 1, O, false);
            }
        }
        // 5.1
        const QString O = M.codiceOmega.isEmpty() ? unitRow(1).testo2 : M.codiceOmega;
        writeLine(M, {1, 1, 155010, QStringLiteral("KG"), W, (1 + m_wasteOmega) * unitRow(1).pesoUnitario * W,
                      qint16(lastKind), W == 0, true, O, W, m_wasteOmega});
        // 5.2 A unit without gasket has no gasket along the omegas either.
        const QString G = M.codiceGuarnizione.isEmpty() ? QStringLiteral("GUARN") : M.codiceGuarnizione;
        const bool noGasket = G == QLatin1String("NOGUARN");
        const double gasket = noGasket ? 0.0 : 2 * W;
        addUnitProfile(m_profili, gasket, 6, M.codiceGuarnizione, QString(), [&M](const ProfiliDim &d) {
            return d.tipo == 6 && d.codice == M.codiceGuarnizione;
        });
        // 5.3
        writeLine(M, {13, 8, 155080, QStringLiteral("MT"), gasket, gasket, 0, !(gasket > 0), true, G, 0, 0});
        const QString G1 = GetCodiceProfiloDistinta(G);
        // Tried by pieces first, two for each omega, then by metres, as for the perimeter gasket.
        if (G1 != QLatin1String("-1") && !(CalcTempoStruttura(2 * n, acc, 2 * n, G1, false) > 0))
            CalcTempoStruttura(gasket, acc, gasket, G1 + QStringLiteral("MT"), false);
        // 5.4
        const QString J1 = M.codiceGiunto.isEmpty() ? unitRow(3).testo2 : M.codiceGiunto;
        // Two joints for each omega, and none at all without a second profile.
        const double joints = m_bSecondoProfilo && n >= 1 ? 2.0 * n : 0.0;
        writeLine(M, {3, 3, 155030, QStringLiteral("NR"), 0, joints, 0, n == 0, true, J1, 0, 0});
        if (m_bSecondoProfilo && n >= 1)
            CalcTempoStruttura(n, acc, 2 * n, J1, false);
        // 5.5
        if (M.valori.size() < 7)
            M.valori.resize(7);
        for (int v = 0; v < 7; ++v)
            M.valori[v] += acc.at(v);
        // 5.6
        addUnitProfile(m_profili, 2.0 * n, 7, M.codiceGiunto, QString(),
                       [&M](const ProfiliDim &d) { return d.tipo == 7 && d.codice == M.codiceGiunto; });
    }
    // 6.
    qv::SortProfili(m_profiliModuli);
    CalcBasamentoModuli();
}

// Writes one bill line for each element. The material number decides between three forms: 35 to 55
// is a complete panel, 20 to 34 and from 56 on is insulation, and the rest is sheet metal.
void COffer::CalcDistintaElementi(QList<infoCompStrut> &lines, const QList<infoEl> &elements)
{
    const double te = GetParametroSerie(SpessViteria, 0);
    const double ti = GetParametroSerie(SpessViteriaInt, 0);
    // An insulation without a stored kind counts as kind 0, which then appears at the end of a
    // panel's code.
    const QVariant kindValue = GetIsolanteValue(Isolante, 0);
    const int insulationKind = kindValue.isValid() ? kindValue.toInt() : 0;
    for (int i = 0; i < elements.size(); ++i) {
        const infoEl &e = elements.at(i);
        const int m = e.materiale;
        // 1.
        QString abbreviation;
        switch (m) {
        case 1: abbreviation = QStringLiteral("ZN"); break;
        case 2: abbreviation = QStringLiteral("AL"); break;
        case 3:
        case 6: abbreviation = QStringLiteral("IX"); break;
        case 4: abbreviation = QStringLiteral("PL"); break;
        case 5: abbreviation = QStringLiteral("PR"); break;
        case 7: abbreviation = QStringLiteral("FOR"); break;
        case 16: abbreviation = QStringLiteral("PREV"); break;
        case 17: abbreviation = QStringLiteral("FeZn"); break;
        case 21: abbreviation = QStringLiteral("POL"); break;
        case 22: abbreviation = QStringLiteral("MW"); break;
        case 23: abbreviation = QStringLiteral("PLS"); break;
        case 25: abbreviation = QStringLiteral("POLST"); break;
        default: break;
        }
        // 2.
        infoCompStrut B;
        B.codice = e.nome;
        B.testo5.clear();
        if (m >= 35 && m <= 55) {
            const QString Ne = text(MatEsterno * 10 + 110130);
            const QString Ni = text(MatInterno * 10 + 110130);
            const QString tenths = QString::number(std::round(te * 10), 'f', 0);
            const QString tenthsI = QString::number(std::round(ti * 10), 'f', 0);
            const int mm = int(e.spessore);
            // Code and testo5 share one text: 50 mm with 0.6 outside, 0.5 inside and insulation
            // kind 2 reads as 50, the outer name, 6/10, the inner name, 5/10-2. The four texts go
            // in with a single arg call, so a percent sign in a name is not taken for a
            // placeholder.
            B.testo5 = B.codice = QStringLiteral("%1%2%3/10%4%5/10-%6")
                                      .arg(mm)
                                      .arg(Ne, tenths, Ni, tenthsI)
                                      .arg(insulationKind);
            B.descrizione = QStringLiteral("%1 %2 mm %3 %4/10 %5 %6/10").arg(text(155040)).arg(mm).arg(Ne, tenths, Ni, tenthsI);
            B.um = QStringLiteral("MQ");
        } else if ((m >= 20 && m <= 34) || m >= 56) {
            B.descrizione = QStringLiteral("%1 %2  %3 mm").arg(text(155115), abbreviation).arg(int(e.spessore));
            // Insulation is billed by area, except for material 21, which is billed by weight.
            B.um = m == 21 ? QStringLiteral("KG") : QStringLiteral("MQ");
        } else {
            int id = 0;
            switch (m) {
            case 1: id = 65060; break;
            case 2: id = 65050; break;
            case 3: id = 65040; break;
            case 4: id = 65075; break;
            case 5: id = 65073; break;
            case 6: id = 65070; break;
            case 7: id = 65077; break;
            case 16: id = 65051; break;
            case 17: id = 65052; break;
            default: break;
            }
            // A material without a text still gets a line, with a notice as its description, so
            // its weight does not vanish from the bill. Thickness is shown in tenths: 0.8 mm as 8.
            B.descrizione = id > 0 ? qv::FormatTextNumber(text(id), e.spessore * 10)
                                   : QString::asprintf("Metal sheet material not found %.0f/10", e.spessore * 10);
            B.um = QStringLiteral("KG");
        }
        // 3.
        B.testo2.clear();
        B.quantita = B.quantitaPrezzata = RoundToDecimals(e.peso, 2);
        riga::campo16(B) = 0;
        if (B.quantita > 0) {
            // The amount uses the unrounded weight: 10.004 kg at 3.00 shows a quantity of 10.00
            // but costs 30.012.
            B.importo = DoubleToCurrency(CurrencyToDouble(e.prezzo) * e.peso);
            B.prezzoUnitario = e.prezzo;
        }
        // 4.
        if (i == 0) {
            // The first element always takes row 14. When the list ends before that row it is
            // widened to 20 first, so the second element lands in row 20 and rows 15 to 19 stay
            // empty.
            if (lines.size() <= 14)
                lines.resize(20);
            lines[14] = B;
        } else {
            lines.append(B);
        }
    }
}

// ============================================================================
// module weights
// ============================================================================

void COffer::CalcAllModules()
{
    // Module numbers count from 1 here, and -1 selects all of them.
    const int first = m_moduloSelezionato == -1 ? 1 : m_moduloSelezionato;
    const int last = m_moduloSelezionato == -1 ? int(m_moduli.size()) : m_moduloSelezionato;
    double totals[10] = {};
    for (int n = first; n <= last; ++n) {
        if (n < 1 || n > m_moduli.size())
            continue;
        // Each call starts m_pesiModulo from zero, so its ten values have to be added up before
        // the next module is weighed.
        CalcPesoModulo(m_moduli[n - 1], n);
        for (int i = 0; i < 10; ++i)
            totals[i] += m_pesiModulo[i];
    }
    // With every module worked out, the structure weights of the unit are
    // theirs until the price computation weighs the structure again.
    if (m_moduloSelezionato != -1)
        return;
    if (m_componentWeights.size() < 16)
        m_componentWeights.resize(16);
    for (int i = 0; i < 10; ++i)
        m_componentWeights[i] = totals[i];
}

// M must be module n of the unit, counted from 1, because the base and cover calculations find it
// again through that number. M.peso is built up from nothing, so repeated calls give the same
// weight.
void COffer::CalcPesoModulo(infoPannelliSezione &M, int n)
{
    // 1.
    m_bRiepilogoSpento = true;
    // The index is the structure row: 0 perimeter, 1 omegas, 2 corners, 3 joints, 4 panels, 5 to 7
    // base frame, 8 gaskets and 9 cover.
    std::fill(std::begin(m_pesiModulo), std::end(m_pesiModulo), 0.0);
    const double p = GetProfileOffset();
    // 2. The sections, with the junction that closes the module.
    M.peso = 0;
    // Only a module with pezzo 0 takes the weight of its sections; any other starts from its
    // casing alone.
    if (M.pezzo == 0) {
        for (CBaseSect *s : std::as_const(M.sezioni)) {
            if (!s)
                continue;
            // Runs before the weight of the same section is read.
            s->CalcCarpenteria();
            M.peso += s->GetPeso();
        }
        // ultimaSezione, used as an index, is the section right after the module's last one. A
        // junction there is added only if no module lists it, otherwise it would be weighed twice.
        CBaseSect *after = M.ultimaSezione >= 1 && M.ultimaSezione < m_sezioni.size() ? m_sezioni.at(M.ultimaSezione)
                                                                                       : nullptr;
        const bool listed = std::any_of(m_moduli.cbegin(), m_moduli.cend(), [after](const infoPannelliSezione &m) {
            return m.sezioni.contains(after);
        });
        if (after && after->m_nTipo == kJunction && !listed && !M.sezioni.isEmpty())
            M.peso += after->GetPeso();
    }
    // 3. Perimeter profiles.
    double profiles = 0, S = 0;
    for (int e = 0; e < 12; ++e) {
        const double r = GetRiduzioneProfiloAngolo(e);
        double L = M.larghezza - r;
        if (e == 0 || e == 2 || e == 8 || e == 10)
            L = M.lunghezza - r;
        else if (e >= 4 && e <= 7)
            L = M.altezza - 2 * p - r;
        // Metres times the weight per metre: 16.4 m at 1.5 kg/m make 24.6 kg.
        profiles += L / 1000 * GetCompStrut0(&M);
        S += L / 1000;
    }
    m_pesiModulo[0] = profiles;
    // 4. Gasket, 5. corner pieces.
    m_pesiModulo[8] = GetCompStrut8(&M) * 2 * S;
    m_pesiModulo[2] = GetCompStrut2(&M) * m_markProfilo;
    // 6. Omega profiles, their joints and gaskets.
    double omegas = 0, joints = 0, Lo = 0;
    for (const infoPareteSezione &W : std::as_const(M.pareti)) {
        for (const infoOmega &o : W) {
            if (omega::senzaGioco(o) && omega::tipoOmega(o) <= 3)
                continue;
            double L = o.lunghezza;
            if (m_bSecondoProfilo && (omega::tipoOmega(o) < 2 || omega::tipoOmega(o) == 12))
                L -= 2 * m_costanteProfilo;
            omegas += GetCompStrut1(&M) * L / 1000;
            if (m_bSecondoProfilo)
                joints += 2 * GetCompStrut3(&M);
            // Summed in millimetres and turned into metres where the gasket weight is added.
            Lo += L;
        }
    }
    m_pesiModulo[1] = omegas;
    m_pesiModulo[3] = joints;
    m_pesiModulo[8] += GetCompStrut8B(&M) * 2 * Lo / 1000;
    double structure = profiles + m_pesiModulo[8] + m_pesiModulo[2] + omegas + joints;
    // 7. Panels of the active walls and of a roof wall.
    double panels = 0;
    for (int w = 0; w < M.pareti.size(); ++w) {
        // The first six walls count only while they are active; a wall beyond them, such as a
        // roof, always counts.
        if (w < 6 && !M.pareteAttiva[w])
            continue;
        for (const svilPann &q : M.pareti.at(w).pannelli)
            if (!pann::bEmpty(q) && pann::area(q) > 0)
                for (double v : q.e)
                    panels += v;
    }
    modulo::pesoPannelli(M) = panels;
    m_pesiModulo[4] = panels;
    // 8. Base pieces and base corners.
    for (const infoBasamento &b : std::as_const(M.basamenti))
        m_lunghezzaBasamenti += b.valore2;
    const double corners = m_angoliBasamento * (m_componentiStruttura.size() > 6 ? m_componentiStruttura.at(6).pesoUnitario : 0.0);
    structure += corners;
    // Added rather than assigned, because the brackets found by the base-frame calculation go into
    // the same place further down.
    m_pesiModulo[6] += corners;
    modulo::pesoProfili(M) = structure;
    // Base frame and cover are not in this sum; the two calculations below add them to M.peso
    // themselves.
    M.peso += structure + panels;
    // 9. Base frame.
    const qint16 keep = m_moduloSelezionato;
    if (!m_bBasamentoModificato || M.basamenti.isEmpty()) {
        // CalcCostoBasamento first takes the module's old base weight off M.peso. That weight is
        // no longer in it, since M.peso was restarted above, so the old value must be zero before
        // the call.
        modulo::pesoBasamento(M) = 0;
        m_moduloSelezionato = qint16(n);
        if (m_componentWeights.size() < 16)
            m_componentWeights.resize(16);
        // The base calculation writes its weights into the unit's places 5 to 7. They are copied
        // to the module's table, and the unit's values are then put back.
        const double before[3] = {m_componentWeights.at(5), m_componentWeights.at(6), m_componentWeights.at(7)};
        if (CalcCostoBasamento(nullptr, nullptr, nullptr, false) > Currency()) {
            m_pesiModulo[5] += m_componentWeights.at(5);
            m_pesiModulo[6] += m_componentWeights.at(6);
            m_pesiModulo[7] += m_componentWeights.at(7);
        }
        for (int i = 0; i < 3; ++i)
            m_componentWeights[5 + i] = before[i];
        m_moduloSelezionato = keep;
    }
    // 10. Cover of sheet metal.
    if (IsCoperturaConLamieraB()) {
        m_moduloSelezionato = qint16(n);
        // The calculation adds the cover straight to the module, so its weight is read as the
        // difference before and after.
        const double before = M.peso;
        CalcCostoCopertura(true);
        m_pesiModulo[9] += M.peso - before;
        m_moduloSelezionato = keep;
    }
    // 11.
    m_bRiepilogoSpento = false;
}

// ============================================================================
// the base-frame cost
// ============================================================================

Currency COffer::CalcCostoBasamento(double *factor, qint16 *kind, Currency *charged, bool withTimes)
{
    // 1.
    if (Basamento == -1) {
        // A Basamento of -1 means no base frame: the cost is zero and no drawing records remain.
        m_basamento.clear();
        return Currency();
    }
    // 2.
    Currency F, C;
    m_lunghezzaBasamenti = 0;
    double T = 0;
    const QVariant v2 = GetBasamentoValue(Basamento, 2);
    const QVariant v3 = GetBasamentoValue(Basamento, 3);
    const int subKind = v2.isValid() ? v2.toInt() : 0;
    const int baseKind = v3.isValid() ? v3.toInt() : 0;
    const QVariant material = GetBasamentoValue(Basamento, 1);
    const QVariant thickness = GetBasamentoValue(Basamento, 0);
    const int mat = material.isValid() ? material.toInt() : -3;
    const double th = thickness.isValid() ? thickness.toDouble() : -3;
    Currency u = GetBasamentoValue(Basamento, 6).value<Currency>();
    if (subKind == 1 && baseKind == 1) {
        const QVariant price = GetInfoLamiera(mat, th, 6);
        // The price arrives as a raw currency integer; a floating-point value in its place means
        // that there is none, and -1 leads to the exit below.
        u = price.typeId() == QMetaType::Double ? Currency(-1, 0) : Currency::fromRaw(price.toLongLong());
    }
    // 3.
    if (m_componentWeights.size() < 16)
        m_componentWeights.resize(16);
    // Places 6 and 7 are summed over the modules and must start from zero, while place 5 is
    // assigned once at the end.
    m_componentWeights[6] = 0;
    m_componentWeights[7] = 0;
    // 4.
    if (u == Currency())
        return Currency();
    // A negative price means that the base cannot be priced: the records go and -1 is returned. A
    // price of zero has already left with a cost of zero, without touching the records.
    if (u < Currency()) {
        m_basamento.clear();
        return Currency(-1, 0);
    }
    // 5. The records of the reduced drawings are built by a run over every module.
    const bool all = m_moduloSelezionato == -1;
    const double h = GetAltezzaBasamento();
    if (all)
        m_basamento.clear();
    const infoCompStrut row5 = m_componentiStruttura.size() > 5 ? m_componentiStruttura.at(5) : infoCompStrut();
    const infoCompStrut row6 = m_componentiStruttura.size() > 6 ? m_componentiStruttura.at(6) : infoCompStrut();
    const infoCompStrut row7 = m_componentiStruttura.size() > 7 ? m_componentiStruttura.at(7) : infoCompStrut();
    bool anyElements = false;
    // 6.
    for (int n = 1; n <= m_moduli.size(); ++n) {
        if (!all && n != m_moduloSelezionato)
            continue;
        infoPannelliSezione &M = m_moduli[n - 1];
        QList<double> work(20, 0.0);
        // Takes off what an earlier run added, so that working the cost out again does not count
        // the base twice; the new weight is added after the elements.
        if (modulo::pesoBasamento(M) >= 0)
            M.peso -= modulo::pesoBasamento(M);
        double K = 0;
        for (infoBasamento &e : M.basamenti) {
            anyElements = true;
            m_lunghezzaBasamenti += e.valore2;
            double U = 0;
            double multiplier = 1.0;
            if (baseKind == 1 && subKind == 1) {
                const double w = GetLamieraWeightFactor(e.materiale, e.spessore);
                const double loss = 1 + GetInfoLamiera(e.materiale, e.spessore, 7).toDouble() / 100;
                if (kind)
                    *kind = qint16(GetInfoLamiera(e.materiale, e.spessore, 8).toInt());
                multiplier = CheckInfoLamiera(e.materiale, e.spessore);
                // F is the plain cost and C the cost with the multiplier of the sheet. A factor of
                // 3 over 10 with a loss of 10 % is 33 kg; at 2.00 this adds 66.00 to F and, with a
                // multiplier of 1.2, 79.20 to C.
                F += ScaleCurrency(u, w * e.valore2 * loss);
                C += ScaleCurrency(u, w * e.valore2 * loss * multiplier);
                // Switched off while CalcPesoModulo weighs the module, so weighing adds no base
                // sheets to the element list.
                if (!m_bRiepilogoSpento) {
                    infoEl row;
                    row.spessore = e.spessore;
                    row.peso = w * e.valore2 * loss;
                    row.materiale = e.materiale;
                    row.prezzo = u;
                    AddToRiepilogo(row, M.elementi);
                }
                U = w;
            } else if (baseKind == 1) {
                const QVariant q10 = GetBasamentoValue(Basamento, 10);
                const double q = q10.isValid() ? q10.toDouble() : 0.0;
                if (kind)
                    *kind = qint16(GetPriceIntField(QString()));
                // Priced by frame width in metres times the base's value 10, without a multiplier:
                // a width of 1500 counts as 1.5 times q.
                F += ScaleCurrency(u, e.larghezzaTelaio / 1000 * q);
                C += ScaleCurrency(u, e.larghezzaTelaio / 1000 * q);
                U = q;
            } else {
                e.valore3 = e.spessore * e.valore2;
                // Sub-kind 2 keeps the multiplier at 1, so both costs grow by the same amount.
                if (subKind != 2) {
                    if (kind)
                        *kind = qint16(GetInfoLamiera(mat, th, 8).toInt());
                    multiplier = CheckInfoLamiera(mat, th);
                }
                F += ScaleCurrency(u, e.valore2);
                C += ScaleCurrency(u, multiplier * e.valore2);
                U = e.spessore;
            }
            if (factor)
                *factor = multiplier;
            // 6.2.5 The members of the reduced drawings.
            if (all && IsCadRidotto() && e.larghezzaTelaio > 0) {
                BasamentoInfo r;
                r.larghezzaTelaio = e.larghezzaTelaio;
                // The piece count is the line's quantity, summed over the
                // modules; the kind stays 0, as a converted part's does.
                r.nPezzi = e.nTelaio;
                r.altezzaTelaio = e.altezzaTelaio;
                r.spessore = e.spessore;
                r.rinforzo = e.rinforzo;
                r.suBase = e.suBase;
                r.ulteriore1 = e.ulteriore1;
                r.ulteriore2 = e.ulteriore2;
                r.posLamierato = e.posLamierato;
                r.materiale = e.materiale;
                r.testo5 = e.testo5;
                // Thickness and testo5 are not compared, so a merged record shows those of the
                // first element.
                auto same = std::find_if(m_basamento.begin(), m_basamento.end(), [&r](const BasamentoInfo &b) {
                    return b.larghezzaTelaio == r.larghezzaTelaio && b.tipo == r.tipo
                        && b.altezzaTelaio == r.altezzaTelaio && b.rinforzo == r.rinforzo && b.suBase == r.suBase
                        && b.ulteriore1 == r.ulteriore1 && b.ulteriore2 == r.ulteriore2
                        && b.posLamierato == r.posLamierato && b.materiale == r.materiale;
                });
                if (same != m_basamento.end()) {
                    // nPezzi is the count for the whole unit and pezzi the share of one module,
                    // whose number is stored from 0: 2 frames in module 1 and 3 in module 2 give
                    // 5, with shares of 2 and 3.
                    same->nPezzi += e.nTelaio;
                    auto ref = std::find_if(same->profili.begin(), same->profili.end(),
                                            [n](const profModulo &p) { return p.modulo == n - 1; });
                    if (ref != same->profili.end())
                        ref->pezzi = qint16(ref->pezzi + e.nTelaio);
                    else
                        same->profili.append(profModulo{qint16(n - 1), qint16(e.nTelaio), -1, -1});
                } else {
                    r.profili = {profModulo{qint16(n - 1), qint16(e.nTelaio), -1, -1}};
                    m_basamento.append(r);
                }
            }
            // 6.2.6
            const double weight = qv::BaseElementWeight(baseKind, subKind, e.valore2, e.larghezzaTelaio, U);
            T += weight;
            K += weight;
            e.valore3 = weight;
        }
        // 6.3
        M.peso += K;
        modulo::pesoBasamento(M) = K;
        m_lunghezzaBasamenti = 0;
        // 6.4
        const QString code = row5.testo2.isEmpty() ? QString::asprintf("BAS%.0f", h) : row5.testo2;
        int flagged = 0;
        bool firstElement = true;
        for (const infoBasamento &e : std::as_const(M.basamenti)) {
            if (e.rinforzo)
                ++flagged;
            // The structure time is the price's: a layout alone works the
            // module's base times out without adding them to it again.
            const double minutes = CalcTempoStruttura(e.larghezzaTelaio, work, e.nTelaio, code, firstElement);
            if (withTimes)
                m_structureTime += minutes;
            firstElement = false;
        }
        // 6.5
        const int p = 2 * flagged;
        // 6.6
        if (withTimes) {
            // The times go to the module and to the unit's row 5 together, and only in a run that
            // was asked for times.
            if (M.valori.size() < 7)
                M.valori.resize(7);
            for (int v = 0; v < 7; ++v)
                M.valori[v] += work.at(v);
            if (m_tempiStrut.size() > 5)
                for (int v = 0; v < 7 && v < m_tempiStrut[5].size(); ++v)
                    m_tempiStrut[5][v] += work.at(v);
        }
        // 6.7 Corner brackets and joints of a profile base, on the modules
        // that stand on one (the upper module of a stacked unit has none).
        if ((baseKind != 1 || subKind == 2) && !M.basamenti.isEmpty()) {
            // A bracket or joint without a price stops the whole calculation with -1 rather than
            // giving a cost that lacks it.
            if (row6.importo < Currency())
                return Currency(-1, 0);
            F += row6.importo * 4;
            C += row6.importo * 4;
            m_componentWeights[6] += row6.pesoUnitario * 4;
            M.peso += row6.pesoUnitario * 4;
            modulo::pesoBasamento(M) += row6.pesoUnitario * 4;
            if (row7.importo < Currency())
                return Currency(-1, 0);
            // Each reinforced element takes two joints, so three of them make p = 6; the four
            // corner brackets do not depend on the element count.
            F += row7.importo * p;
            C += row7.importo * p;
            m_componentWeights[7] += row7.pesoUnitario * p;
            M.peso += row7.pesoUnitario * p;
            modulo::pesoBasamento(M) += row7.pesoUnitario * p;
        }
    }
    // 7.-9.
    if (m_componentiStruttura.size() > 5) {
        infoCompStrut &r5 = m_componentiStruttura[5];
        // Only base kind 1 has its weight as the quantity of the unit's row; for other kinds the
        // quantity is left as it was.
        if (baseKind == 1)
            r5.quantita = T;
        if (anyElements) {
            const QVariant textId = GetBasamentoValue(Basamento, 7);
            r5.descrizione = textId.isValid() ? text(textId.toInt()) : QString();
            r5.importo = u;
            r5.pesoUnitario = -1;
            const QVariant name = GetBasamentoValue(Basamento, 9);
            const QString baseName = name.isValid() ? name.toString() : QString();
            QString extended = r5.codice + baseName;
            if (baseKind == 1 && subKind == 1)
                extended += GetInfoLamiera(mat, th, 4).toString();
            // The code takes the base's name once: every layout works the
            // base cost out again on the same row, and the code the bill,
            // the price and the printout show stays the same.
            if (baseKind == 1 && subKind == 2 && !(baseName.size() > 0 && r5.codice.endsWith(baseName)))
                r5.codice = extended;
        }
        r5.codice16 = 5;
    }
    m_componentWeights[5] = T;
    // Reached only by a complete calculation. The early exits leave the caller's variable
    // unwritten, so it needs a value beforehand.
    if (charged)
        *charged = C;
    return F;
}
