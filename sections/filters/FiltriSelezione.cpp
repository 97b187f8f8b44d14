// The cell selection of a filter section: the candidate layouts of the
// catalogue cells that fit the passage, their limit checks, the choice by the
// unit's criterion, the prefilter cells and the transfer into the groups.

#include "sections/filters/Filtri.h"

#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Puts the width first, so a cell with DIMB 592, DIMA 287 and depth 48 reads "592 x 287 x 48".
// Callers pass the B size before the A size to keep that order.
QString dimText(int width, int height, int depth)
{
    return QStringLiteral("%1 x %2 x %3").arg(width).arg(height).arg(depth);
}

// Exact match on two sizes, with no tolerance. CheckLimitiRisultato applies it to both sides of a
// cell, so a cell counts as half whichever way it stands.
bool isHalf(int size) { return size == 287 || size == 305; }

} // namespace

// Turns a catalogue row into the sizes the layout arithmetic needs: a and b are the space one cell
// takes in height and width, g is an extra height per row, and innerA and innerB are the sizes
// recorded for the cell itself. Callers divide the height by a + g and the width by b, so a wrong
// value here changes the number of rows and columns.
FiltroLayoutSizes FiltroLayout(int frameValue, const CFiltri::CatalogueRow &row, bool turned)
{
    FiltroLayoutSizes s;
    s.n = frameValue;
    // Turning swaps the frame sides together with the cell sides. Swapping one pair alone would
    // compare the cell's height with the frame's width in the max and min below.
    const int a = turned ? row.dimB : row.dimA;
    const int b = turned ? row.dimA : row.dimB;
    const int ta = turned ? row.telB : row.telA;
    const int tb = turned ? row.telA : row.telB;
    // A frame value of 0 keeps the bare cell sizes but adds 10 to the height of a row: in a height
    // of 1190, a 592 cell gives 1190 / 602 = 1 row, where g = 0 would give 2.
    if (frameValue == 0) {
        s.a = a;
        s.b = b;
        s.g = 10;
        s.innerA = a;
        s.innerB = b;
    } else if (frameValue == -99 || !row.hasTelaio) {
        s.a = a;
        s.b = b;
        s.g = 0;
        s.innerA = a;
        s.innerB = b;
    } else {
        // With a frame, the larger of cell and frame takes up the space and the smaller is kept as
        // the cell size. A 592 cell in a 610 frame gives a = 610 and innerA = 592.
        s.a = std::max(a, ta);
        s.b = std::max(b, tb);
        s.g = 0;
        s.innerA = std::min(a, ta);
        s.innerB = std::min(b, tb);
    }
    return s;
}

// Runs one query for the active catalogue cells that match the condition. The condition text goes
// into the SQL as it stands, so variable data belongs in values, in the order of the question
// marks. A closed database or a failed query returns an empty list, which callers cannot tell from
// a search without matches.
QList<CFiltri::CatalogueRow> CFiltri::LeggiCatalogo(const QString &condition, const QVariantList &values)
{
    QList<CatalogueRow> rows;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The LEFT JOIN keeps cells that have no frame. The sort by IDFILTRO matters to callers that
    // take rows.first(): they get the lowest matching id. The reads below go by column position,
    // so a change to this list must be matched there.
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT f.IDFILTRO, f.TIPO, f.EFFICIENZA, f.DIMA, f.DIMB, f.DIMC, f.IDDIMTELAIO, "
                                           "f.PORTATAMAX, f.PESOFILTRO, f.CODICEPREZZO, f.NOMEBLOCCO, f.DPINIZIALE, f.PORTATANOM, "
                                           "t.idtelaio, t.DIMATEL, t.DIMBTEL, t.DIMCTEL, t.CODICE, t.PESO "
                                           "FROM INFOFILTRI f LEFT JOIN [TELAI PER FILTRI] t ON f.IDDIMTELAIO = t.idtelaio "
                                           "WHERE f.ATTIVO = 1 AND (%1) ORDER BY f.IDFILTRO")
                                .arg(condition)));
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        return rows;
    while (q.next()) {
        CatalogueRow r;
        r.id = q.value(0).toInt();
        r.tipo = q.value(1).toInt();
        r.efficienza = q.value(2).toInt();
        r.dimA = q.value(3).toInt();
        r.dimB = q.value(4).toInt();
        r.dimC = q.value(5).toInt();
        r.idTelaio = q.value(6).toInt();
        r.portataMax = q.value(7).toInt();
        r.peso = q.value(8).toDouble();
        r.codicePrezzo = q.value(9).toString().left(26);
        r.nomeBlocco = q.value(10).toString().left(25);
        // Kept as variants so that a null stays distinct from zero until the row is used; the
        // functions that copy a row turn null into 0.
        r.dpIniziale = q.value(11);
        r.portataNom = q.value(12);
        // Tests the id from the joined table, not IDDIMTELAIO, so a cell that points to a frame id
        // with no matching record counts as having no frame.
        r.hasTelaio = !q.value(13).isNull();
        r.telA = q.value(14).toInt();
        r.telB = q.value(15).toInt();
        r.telC = q.value(16).toInt();
        r.telCodice = q.value(17).toString().left(26);
        r.telPeso = q.value(18).toDouble();
        rows.append(r);
    }
    return rows;
}

// Copies a catalogue row into the first or second cell set of r, chosen by kind1. It leaves rows,
// columns and cell counts alone, so CalcolaCandidati can load a second cell into a layout whose
// main block is already counted. The B size comes before the A size in the parameters.
void CFiltri::LeggiRigaCatalogo(ResultFiltro &r, bool kind1, int sizeB, int sizeA, const CatalogueRow &row)
{
    const int frame = GetValoreCatalogo(row);
    // Without a frame the outer sizes equal the cell sizes, so later sums over nA1Est and nB1Est
    // hold for framed and bare cells alike.
    int aOut = sizeA, bOut = sizeB, depth = 0;
    if (frame > 0 && row.hasTelaio) {
        // The orientation is read back from the width: a B size that differs from the row's DIMB
        // means the cell is turned, and the frame sides are swapped to match. A square cell whose
        // size is unchanged counts as not turned.
        const bool turned = sizeB != row.dimB;
        const int ta = turned ? row.telB : row.telA;
        const int tb = turned ? row.telA : row.telB;
        aOut = std::max(sizeA, ta);
        bOut = std::max(sizeB, tb);
        depth = row.telC;
    }
    const double dp = row.dpIniziale.isNull() ? 0.0 : row.dpIniziale.toDouble();
    const int nom = row.portataNom.isNull() ? 0 : row.portataNom.toInt();
    if (kind1) {
        r.nId1 = row.id;
        r.nTelaio1 = frame;
        r.nB1 = sizeB;
        r.nA1 = sizeA;
        r.nC1 = row.dimC;
        r.nA1Est = aOut;
        r.nB1Est = bOut;
        r.nProfTel1 = depth;
        r.nPortataMax1 = row.portataMax;
        r.dPeso1 = row.peso;
        r.dPesoTelaio1 = frame > 0 ? row.telPeso : 0.0;
        r.strCodTelaio1 = frame > 0 ? row.telCodice : QString();
        r.strCodice1 = row.codicePrezzo;
        r.szBlocco1 = row.nomeBlocco;
        r.dDp1 = dp;
        r.nPortataNom1 = nom;
    } else {
        r.nId2 = row.id;
        r.nTelaio2 = frame;
        r.nB2 = sizeB;
        r.nA2 = sizeA;
        r.nC2 = row.dimC;
        r.nA2Est = aOut;
        r.nB2Est = bOut;
        r.nProfTel2 = depth;
        r.nPortataMax2 = row.portataMax;
        r.dPeso2 = row.peso;
        r.dPesoTelaio2 = frame > 0 ? row.telPeso : 0.0;
        r.strCodTelaio2 = frame > 0 ? row.telCodice : QString();
        r.strCodice2 = row.codicePrezzo;
        r.szBlocco2 = row.nomeBlocco;
        r.dDp2 = dp;
        r.nPortataNom2 = nom;
    }
}

// Loads one cell group by exact size and returns the flow that count cells can carry, for example
// 6 cells of 3400 give 20400. When no cell matches, or the group is outside 0 to 7, it returns 0
// and leaves the group as it was.
int CFiltri::CaricaGruppoCatalogo(int group, int sizeB, int sizeA, int depth, int count, int efficiency, int tipo)
{
    if (group < 0 || group > 7)
        return 0;
    QList<CatalogueRow> rows = LeggiCatalogo(
        QStringLiteral("f.TIPO = ? AND f.EFFICIENZA = ? AND f.DIMA = ? AND f.DIMB = ? AND f.DIMC = ?"),
        {tipo, efficiency, sizeA, sizeB, depth});
    // Second try with the sides exchanged, because the catalogue may list the same cell the other
    // way round.
    if (rows.isEmpty())
        rows = LeggiCatalogo(
            QStringLiteral("f.TIPO = ? AND f.EFFICIENZA = ? AND f.DIMA = ? AND f.DIMB = ? AND f.DIMC = ?"),
            {tipo, efficiency, sizeB, sizeA, depth});
    // Only type 1 at depth 48 and type 12 at depth 98 may fall back to a cell of another depth.
    // The group then shows the depth found, since the fields below take it from the row.
    if (rows.isEmpty() && ((tipo == 1 && depth == 48) || (tipo == 12 && depth == 98)))
        rows = LeggiCatalogo(QStringLiteral("f.TIPO = ? AND f.EFFICIENZA = ? AND f.DIMA = ? AND f.DIMB = ?"),
                             {tipo, efficiency, sizeB, sizeA});
    if (rows.isEmpty())
        return 0;
    const CatalogueRow &c = rows.first();
    infoCelleFiltro &g = m_celle[group];
    g.nNumero = count;
    g.nId = c.id;
    g.nPortataMax = c.portataMax;
    g.nIdTelaio = GetValoreCatalogo(c);
    g.strCodiceTelaio = g.nIdTelaio > 0 ? c.telCodice : QString();
    g.strCodicePrezzo = c.codicePrezzo;
    g.dPesoTelaio = g.nIdTelaio > 0 ? c.telPeso : 0.0;
    g.dPeso = c.peso;
    // The group keeps the sizes that were asked for, even when the row was found with its sides
    // exchanged.
    g.strDimensioni = dimText(sizeB, sizeA, c.dimC);
    g.nAltezza = qint16(sizeA);
    g.nBase = qint16(sizeB);
    g.nProfondita = qint16(c.dimC);
    g.nPortataNom = c.portataNom.isNull() ? 0 : c.portataNom.toInt();
    g.dDpIniziale = c.dpIniziale.isNull() ? 0.0 : c.dpIniziale.toDouble();
    g.szBlocco = c.nomeBlocco;
    return count * c.portataMax;
}

// ---- candidates --------------------------------------------------------------------

bool CFiltri::HasColonnaExtra(ResultFiltro &r)
{
    if (m_pOffer && m_pOffer->GetCritFiltri() == 3 && Automatico())
        return m_bColonnaExtra;
    return m_bColonnaExtra && !CheckLimitiRisultato(r);
}

// Appends the layouts found to the list without clearing it. Each catalogue row is tried as main
// cell P and combined with second cells S beside it or above it, and what passes
// CheckLimitiRisultato is added. If no second block remains at the end, the main cells are tried
// alone. With presets the loop stops at the first row that is not excluded.
void CFiltri::CalcolaCandidati(bool turned, QList<ResultFiltro> &candidates)
{
    const int hu = GetAltMaxFiltri(false);
    const int wu = GetLarghezzaDisponibile();
    OnParteAggiunta(hu, wu, m_nPrimoPreset, m_nUltimoPreset, m_nPresetExtra);
    const bool automatic = Automatico();
    const int criterion = m_pOffer ? m_pOffer->GetCritFiltri() : 0;
    const double minTampX = GetOptionValue(QStringLiteral("MINTAMPFILTROX"));

    QList<CatalogueRow> rows;
    int firstPreset = 0, lastPreset = 0;
    if (automatic) {
        // Type 14 leaves out cells whose DIMA is larger than the usable height already in the
        // query.
        if (m_nTipo == 14)
            rows = LeggiCatalogo(QStringLiteral("f.TIPO = ? AND f.EFFICIENZA = ? AND f.DIMA <= ?"),
                                 {int(m_nTipoCatalogo), m_nEfficienza, hu});
        else
            rows = LeggiCatalogo(QStringLiteral("f.TIPO = ? AND f.EFFICIENZA = ?"),
                                 {int(m_nTipoCatalogo), m_nEfficienza});
    } else {
        firstPreset = m_aPreset.value(m_nPrimoPreset);
        lastPreset = m_aPreset.value(m_nUltimoPreset);
        // If the first preset is empty, the last one stands in as the main cell, so a section with
        // only the last preset set still gets a layout.
        const int id = firstPreset == 0 && lastPreset > 0 ? lastPreset : firstPreset;
        const QList<CatalogueRow> preset = LeggiCatalogo(QStringLiteral("f.IDFILTRO = ?"), {id});
        if (!preset.isEmpty()) {
            const CatalogueRow &p = preset.first();
            // The preset fixes type and size, but the section's own efficiency decides the row.
            // The cell used can therefore have a different id from the preset, and if that size
            // does not exist in this efficiency there are no candidates.
            rows = LeggiCatalogo(QStringLiteral("f.TIPO = ? AND f.DIMA = ? AND f.DIMB = ? AND f.DIMC = ? AND "
                                                "f.EFFICIENZA = ?"),
                                 {p.tipo, p.dimA, p.dimB, p.dimC, m_nEfficienza});
        }
    }
    if (rows.isEmpty())
        return;

    for (const CatalogueRow &P : rows) {
        ResultFiltro L;
        const FiltroLayoutSizes s1 = FiltroLayout(GetValoreCatalogo(P), P, turned);
        const int A1 = s1.a, B1 = s1.b, g1 = s1.g;
        const bool lastRow = !automatic;
        if (m_bPrefiltro && automatic && !CheckCellaStandard(A1, B1))
            continue;
        if (IsCellaEsclusa(A1, B1))
            continue;
        // Whole cells only: a width of 1900 with cells of 592 gives 3 columns and leaves 124. The
        // test on B1 prevents a division by zero, and a result of 0 means the cell is too wide for
        // the passage.
        L.nColonne1 = B1 > 0 ? wu / B1 : 0;
        if (L.nColonne1 == 0) {
            if (lastRow)
                break;
            continue;
        }
        // Must come before any limit check, because CheckLimitiRisultato reads the maximum flow,
        // depth and sizes that this call stores in L.
        LeggiRigaCatalogo(L, true, s1.innerB, s1.innerA, P);
        L.nRighe1 = hu / (A1 + g1);
        // A type 14 preset keeps one row even when the height is too small for it. Other presets
        // may go on with zero rows, while automatic mode drops the cell on the next test.
        if (m_nTipo == 14 && !automatic)
            L.nRighe1 = std::max(L.nRighe1, 1);
        if (L.nRighe1 == 0 && automatic)
            continue;
        L.nNumero1 = L.nRighe1 * L.nColonne1;

        QList<CatalogueRow> seconds;
        if (automatic) {
            // The main cell is left out of its own list of partners, since a layout of one cell
            // type is covered by the main cells alone.
            for (const CatalogueRow &S : rows)
                if (S.id != P.id)
                    seconds.append(S);
        } else if (lastPreset != 0) {
            seconds = LeggiCatalogo(QStringLiteral("f.IDFILTRO = ? AND f.EFFICIENZA = ?"), {lastPreset, m_nEfficienza});
        }
        // A single preset is accepted as it is: no limits are checked, and nTampX and nTampY are
        // not computed here.
        if (!automatic && seconds.isEmpty()) {
            candidates.append(L);
            break;
        }

        for (const CatalogueRow &S : seconds) {
            // L is reused for all second cells, so the counts from the previous one have to be
            // cleared before the new one is tried.
            L.nColonne2 = 0;
            L.nRighe2 = 0;
            L.nNumero2 = 0;
            const FiltroLayoutSizes s2 = FiltroLayout(GetValoreCatalogo(S), S, turned);
            const int A2 = s2.a, B2 = s2.b, g2 = s2.g;
            if (m_bPrefiltro && automatic && s2.n != 0 && !CheckCellaStandard(A2, B2))
                continue;
            bool tried = false;

            // a: second cells beside the main block.
            if (A2 == A1) {
                const int k = (wu - L.nColonne1 * B1) / B2;
                bool fill = automatic ? k >= 1 : m_celle[1].nId <= 0;
                if (fill) {
                    LeggiRigaCatalogo(L, false, s2.innerB, s2.innerA, S);
                    L.nRighe2 = 0;
                    if (!automatic && S.id == P.id) {
                        L.nRighe2 = (hu - L.nRighe1 * (A1 + g1)) / (A2 + g2);
                    } else {
                        L.nColonne2 = (wu - L.nColonne1 * B1) / B2;
                        // When the main preset leaves no room for the second, main columns are
                        // given up until the rest is small enough or one column is left. With
                        // width 1830, B1 592 and B2 287, 3 main columns leave 54, so no second
                        // column fits. With 2 columns, 646 remain and take 2 second columns; the
                        // 72 left is below 305 + 30, so the loop ends at 2 + 2.
                        if (!automatic && L.nColonne2 == 0) {
                            do {
                                L.nColonne1 -= 1;
                                L.nNumero1 = L.nRighe1 * L.nColonne1;
                                L.nColonne2 = (wu - L.nColonne1 * B1) / B2;
                            } while (L.nColonne1 > 1
                                     && wu - L.nColonne1 * B1 - L.nColonne2 * B2 > std::abs(B1 - B2) + 30);
                        }
                    }
                    L.nNumero2 = L.nRighe1 * L.nColonne2;
                    // The leftover width and height use the outer sizes, frames included. They
                    // must be set before the limit check, which reads nTampX when it looks for a
                    // third column.
                    L.nTampX = int(wu - (L.nB1Est * L.nColonne1 + L.nB2Est * L.nColonne2));
                    L.nTampY = int(hu - (L.nA1Est + g1) * L.nRighe1);
                    // A second cell laid on its side can cover a main column when its height
                    // equals the main width. With 592 x 592 main cells in 2 rows and a height of
                    // 1500, 316 is left; a 287 wide cell laid flat fits, adds one cell per main
                    // column and leaves 29.
                    if (HasColonnaExtra(L) && L.nTampY >= B2 + g2 && B1 == A2 && m_bColonnaExtra) {
                        L.nNumero2 += L.nColonne1;
                        L.bRigaPiatta = 1;
                        L.nTampY -= B2 + g2;
                    }
                    // Besides the limits, the leftover width must be at least twice the option
                    // value. A rejected layout sets its second rows and columns back to 0, which
                    // the tests further down read as no second block.
                    if (L.nTampX >= 2 * minTampX && CheckLimitiRisultato(L))
                        candidates.append(L);
                    else
                        L.nColonne2 = L.nRighe2 = 0;
                    tried = true;
                }
                // Extra attempts for criterion 2 when no second column was kept, although one
                // would fit in place of a main column. They go in order, each only if the one
                // before fails: one main row less, that same layout plus one second column, then
                // all rows with one main column exchanged for a second one. They work on copies,
                // so L stays unchanged for block b.
                if (L.nColonne2 == 0 && B2 > 0 && (wu - (L.nColonne1 - 1) * B1) / B2 >= 1 && automatic
                    && criterion == 2) {
                    ResultFiltro L2 = L;
                    L2.nRighe1 -= 1;
                    L2.nNumero1 = L2.nRighe1 * L2.nColonne1;
                    if (CheckLimitiRisultato(L2)) {
                        candidates.append(L2);
                    } else {
                        LeggiRigaCatalogo(L2, false, s2.innerB, s2.innerA, S);
                        L2.nColonne2 = 1;
                        L2.nNumero2 = L2.nRighe1;
                        L2.nTampX = int(wu - (L2.nB1Est * L2.nColonne1 + L2.nB2Est));
                        L2.nTampY = int(hu - (L2.nA1Est + g1) * L2.nRighe1);
                        if (CheckLimitiRisultato(L2)) {
                            candidates.append(L2);
                        } else {
                            ResultFiltro L3 = L;
                            L3.nColonne1 -= 1;
                            L3.nNumero1 = L3.nRighe1 * L3.nColonne1;
                            L3.nColonne2 = 1;
                            L3.nNumero2 = L3.nRighe1;
                            L3.nTampX = int(wu - (L3.nB1Est * L3.nColonne1 + L3.nB2Est));
                            L3.nTampY = int(hu - (L3.nA1Est + g1) * L3.nRighe1);
                            if (CheckLimitiRisultato(L3))
                                candidates.append(L3);
                        }
                    }
                }
            }

            // b: second cells above the main block.
            if (B2 == B1) {
                // Equal widths let the second cells stand on the main columns. Automatic mode uses
                // the height left above all main rows; presets measure it with one main row taken
                // away, so that both chosen cells can appear.
                int k = 0;
                bool go = false;
                if (automatic) {
                    k = (hu - L.nRighe1 * (A1 + g1)) / (A2 + g2);
                    go = k >= 1;
                } else {
                    k = (hu - (L.nRighe1 - 1) * (A1 + g1)) / (A2 + g2);
                    go = k >= 1 && lastPreset > 0;
                }
                if (go) {
                    LeggiRigaCatalogo(L, false, s2.innerB, s2.innerA, S);
                    if (!automatic) {
                        const int rest = hu - (L.nRighe1 - 1) * (A1 + g1);
                        // A main row gives way when a second row fits in its place and leaves at
                        // least 50, but less than another main row. With height 1290, A1 592, A2
                        // 287 and no extra row height, 2 main rows leave 106 and no second row.
                        // Here rest is 698, 411 remain after one second row, so 1 main row stays
                        // and 2 second rows follow.
                        if (rest / (A2 + g2) >= 1 && L.nRighe1 > 1 && rest - (A2 + g2) >= 50
                            && A1 + g1 > rest - (A2 + g2)) {
                            L.nRighe1 -= 1;
                            L.nNumero1 = L.nRighe1 * L.nColonne1;
                        }
                    }
                    L.nRighe2 = (hu - L.nRighe1 * (A1 + g1)) / (A2 + g2);
                    L.nNumero2 = L.nRighe2 * L.nColonne1;
                    L.nTampX = int(wu - L.nB1Est * L.nColonne1);
                    L.nTampY = int(hu - ((L.nA2Est + g2) * L.nRighe2 + (L.nA1Est + g1) * L.nRighe1));
                    if (HasColonnaExtra(L)) {
                        // The upright counterpart of the flat row in block a: a second cell stands
                        // on its end beside the main rows, one per row. Its width must equal the
                        // main height, and its height, now measured sideways, must fit the
                        // leftover width. The flag also exempts the layout from the half cell rule
                        // in CheckLimitiRisultato.
                        if (L.nTampX >= A2 + g2 && A1 == B2 && m_bColonnaExtra) {
                            L.nNumero2 += L.nRighe1;
                            L.bColonnaVerticale = 1;
                            L.nTampX -= A2 + g2;
                        } else {
                            L.nColonne2 = 0;
                        }
                    }
                    if (CheckLimitiRisultato(L))
                        candidates.append(L);
                    else
                        L.nColonne2 = L.nRighe2 = 0;
                    tried = true;
                }
            }

            // c: presets only, when neither fitted.
            if (!automatic && !tried) {
                LeggiRigaCatalogo(L, false, s2.innerB, s2.innerA, S);
                L.nRighe2 = (hu - L.nRighe1 * (A1 + g1)) / (A2 + g2);
                L.nNumero2 = L.nRighe2 * L.nColonne1;
                L.nTampX = int(wu - L.nB1Est * L.nColonne1);
                L.nTampY = int(hu - (L.nA2Est * L.nRighe2 + L.nA1Est * L.nRighe1));
                if (L.nTampX == A2 && A1 == B2)
                    L.nNumero2 += L.nRighe1;
                if (CheckLimitiRisultato(L))
                    candidates.append(L);
                else
                    L.nColonne2 = L.nRighe2 = 0;
            }
        }

        // The layout of main cells alone.
        if (L.nColonne2 == 0 && L.nRighe2 == 0) {
            // A rejected second block clears its rows and columns but not its number of cells, so
            // the count must be cleared here or the flow and cell totals would include cells that
            // are not placed.
            L.nNumero2 = 0;
            L.nTampX = int(wu - L.nB1Est * L.nColonne1);
            L.nTampY = int(hu - (L.nA1Est + g1) * L.nRighe1);
            if (CheckLimitiRisultato(L))
                candidates.append(L);
        }
        if (lastRow)
            break;
    }
}

// Decides whether a layout is allowed, but also edits it: criterion 2 removes surplus cells and
// criterion 3 may add a third column. Callers append r after the call, so the candidate holds the
// edited counts. Preset layouts pass without edits.
bool CFiltri::CheckLimitiRisultato(ResultFiltro &r)
{
    const bool automatic = Automatico();
    // This rule comes before the option test, so it holds in automatic mode even when the limit
    // checks are switched off.
    if (automatic && r.nColonne2 > 1 && (isHalf(r.nA2) || isHalf(r.nB2)) && !r.bColonnaVerticale)
        return false;
    if (GetOptionValue(QStringLiteral("CONTROLLALIMITIFILTRI")) == 0)
        return true;
    if ((r.nPortataMax1 == 0 && r.nPortataMax2 == 0) || !automatic)
        return true;
    if (r.nPortataMax1 < 0 || r.nPortataMax2 < 0 || r.nNumero1 < 0 || r.nNumero2 < 0)
        return false;
    const double flow = GetPortataFiltro();
    // The cells together must carry the section's flow: 6 cells of 3400 carry 20400, enough for
    // 20000 but not for 21000.
    if (double(r.nPortataMax1) * r.nNumero1 + double(r.nPortataMax2) * r.nNumero2 < flow)
        return false;
    // Main and second cells must have the same depth, but only if second cells are really placed;
    // a depth left over from a rejected second cell does not count.
    if ((r.nC2 != r.nC1 && r.nNumero2 != 0) || r.nNumero2 < 0)
        return false;
    // More than two half size cells may not form a wall of their own; with a second or third block
    // the rule does not apply.
    if (r.nNumero1 > 2 && r.nNumero2 == 0 && r.nNumero3 == 0 && r.nRighe2 == 0 && r.nColonne2 == 0
        && (isHalf(r.nA1) || isHalf(r.nB1)))
        return false;
    const int criterion = m_pOffer ? m_pOffer->GetCritFiltri() : 0;
    if (criterion == 2) {
        auto excessOf = [&] { return double(r.nPortataMax1) * r.nNumero1 + double(r.nPortataMax2) * r.nNumero2 - flow; };
        // Number of whole cells the surplus flow could spare. A cell without a maximum flow gives
        // 0, which avoids the division and leaves the count alone.
        auto cut = [](double excess, int perCell) { return perCell > 0 ? int(qint16(int(excess / perCell))) : 0; };
        double excess = excessOf();
        int k1 = cut(excess, r.nPortataMax1);
        const int k2 = cut(excess, r.nPortataMax2);
        if (r.nNumero2 == 0) {
            // A full row goes first when the surplus covers it and the wall is wider than high.
            // With 3 columns, 2 rows, 3400 per cell and a flow of 9000, the surplus is 11400, or 3
            // cells, so one row goes. The surplus is then measured again as 1200, which spares no
            // further cell, and 3 cells remain.
            if (k1 >= r.nColonne1 && r.nColonne1 > r.nRighe1) {
                r.nRighe1 -= 1;
                r.nNumero1 = r.nRighe1 * r.nColonne1;
                excess = excessOf();
                k1 = cut(excess, r.nPortataMax1);
            }
            if (r.nRighe1 <= k1) {
                r.nColonne1 -= 1;
                r.nNumero1 = r.nRighe1 * r.nColonne1;
            } else if (k1 >= r.nColonne1) {
                r.nRighe1 -= 1;
                r.nNumero1 = r.nRighe1 * r.nColonne1;
            } else {
                // Fewer spare cells than a row or column are taken off the count alone. With 3
                // columns, 2 rows and a flow of 16500, one of the 6 cells goes: nNumero1 is 5
                // while the grid still says 3 by 2, so the count cannot be derived from rows and
                // columns.
                r.nNumero1 -= k1;
            }
        } else {
            const double column = double(r.nColonne1 - r.nColonne2) * r.nPortataMax2;
            if (r.nRighe2 > 0 && excess >= column) {
                r.nRighe2 -= 1;
                r.nNumero2 = r.nColonne1 * r.nRighe2;
            }
            if (r.nColonne2 > 0 && k2 > 0 && r.nColonne1 > r.nColonne2 && excess >= column) {
                r.nColonne2 -= 1;
                r.nNumero2 = r.nRighe1 * r.nColonne2;
            }
            if (r.nColonne2 > 0 && k2 > 0 && r.nColonne1 > r.nColonne2
                && double(r.nColonne1 - r.nColonne2) * r.nPortataMax2 > excess)
                r.nNumero2 -= k2;
            // The surplus is not measured again between the cuts above, so the total is compared
            // with the flow once more and one second cell is put back if it falls short.
            if (double(r.nPortataMax1) * r.nNumero1 + double(r.nPortataMax2) * r.nNumero2
                < (m_pOffer ? m_pOffer->GetPortataAt(m_nPosizione) : 0))
                r.nNumero2 += 1;
        }
    }
    // Criterion 3 uses a wide enough leftover strip for a third column, one cell per main row and
    // as high as the main cells. It applies only where second cells stand above the main block and
    // no upright column has already taken the strip.
    if (criterion == 3 && automatic && m_nTipo != 14 && r.nColonne2 <= 0) {
        const int width = r.nA2 == 287 ? 490 : 287;
        r.nColonne3 = 0;
        // A section with m_bFiltroRec set gets the third column only if this option is switched
        // on; other sections do not depend on it.
        const bool allowed = GetOptionValue(QStringLiteral("FILTROREC_COMEALTRI")) != 0 || !m_bFiltroRec;
        if (allowed && r.nTampX >= width && r.nRighe2 > 0 && !r.bColonnaVerticale) {
            const QList<CatalogueRow> rows =
                LeggiCatalogo(QStringLiteral("f.TIPO = ? AND f.EFFICIENZA = ? AND f.DIMA = ? AND f.DIMB = ?"),
                              {int(m_nTipoCatalogo), m_nEfficienza, r.nA1, width});
            if (!rows.isEmpty()) {
                const CatalogueRow &c = rows.first();
                r.nColonne3 = 1;
                r.nA3 = r.nA1;
                r.nB3 = width;
                r.nNumero3 = r.nRighe1;
                r.nId3 = c.id;
                r.dPeso3 = c.peso;
                r.nC3 = c.dimC;
                r.szBlocco3 = c.nomeBlocco.left(25);
                r.strCodice3 = c.codicePrezzo;
                r.dDp3 = c.dpIniziale.isNull() ? 0.0 : c.dpIniziale.toDouble();
                r.nPortataNom3 = c.portataNom.isNull() ? 0 : c.portataNom.toInt();
            }
        }
    }
    return true;
}

// ---- the choice -----------------------------------------------------------------------

bool CFiltri::ScegliRisultato(int &index, double &second, QList<ResultFiltro> &candidates)
{
    int c = m_pOffer ? m_pOffer->GetCritFiltri() : 0;
    // Type 14 ignores the unit's criterion and takes the fewest cells; the loop below also limits
    // it to two.
    if (m_nTipo == 14)
        c = 1;
    if (c == 0)
        return true;
    double face = 0.0;
    if (m_pOffer)
        face = double(m_pOffer->GetBaseAt(99)) * m_pOffer->GetAltezzaAt(99) / 1000000.0;
    double bestDiff = 999999;
    int bestCells = 99;
    for (int i = 0; i < candidates.size(); ++i) {
        const ResultFiltro &r = candidates[i];
        const int cells = r.Celle();
        if (cells < 1 || !AcceptRisultato(r))
            continue;
        if (m_nTipo == 14 && cells > 2)
            continue;
        // Outer area of the rectangle spanned by both blocks, in square metres from sizes in
        // millimetres. Cells removed by trimming do not reduce it, because it is built from rows
        // and columns.
        double area = double(r.nB2Est * r.nColonne2 + r.nB1Est * r.nColonne1)
                      * (r.nA2Est * r.nRighe2 + r.nA1Est * r.nRighe1) / 1000000.0;
        if (r.nColonne3 > 0)
            area += double(r.nA1Est) * r.nRighe1 * r.nB3 / 1000000.0;
        // Negative when the layout is larger than the unit's face, so a smaller difference means a
        // larger filter area.
        const double d = face - area;
        bool take = false;
        // Criteria 1 and 2 both want the fewest cells and differ on ties. With a face of 4.0 and
        // two layouts of 6 cells with areas 2.1 and 1.8, the differences are 1.9 and 2.2:
        // criterion 1 keeps 2.1, criterion 2 takes 1.8. Criterion 3 looks at the area first, uses
        // the cell count for ties and refuses main cells 287 wide.
        if (c == 1)
            take = cells < bestCells || (cells == bestCells && d < bestDiff && area <= face);
        else if (c == 2)
            take = cells < bestCells || (cells == bestCells && d > bestDiff);
        else if (c == 3)
            take = r.nB1 != 287 && (d < bestDiff || bestDiff == 999999 || (d == bestDiff && cells < bestCells));
        if (take) {
            index = i;
            second = i;
            bestCells = cells;
            bestDiff = d;
        }
    }
    return true;
}

// ---- the driver --------------------------------------------------------------------------

void CFiltri::CalcolaNumeroFiltri()
{
    QList<ResultFiltro> candidates;
    m_dAreaFiltri = m_dBaseFiltri = m_dAltFiltri = 0.0;
    for (infoCelleFiltro &g : m_celle)
        g.Reset();

    m_nPassoSelezione = 0;
    if (m_pOffer) {
        // Starts from the highest step reached by the filter sections at earlier positions, so
        // this section does not begin below them. The cast leaves out sections that are not
        // CFiltri objects.
        for (int p = 1; p < m_nPosizione && m_pOffer->m_bFiltriCalcolati; ++p) {
            CBaseSect *s = m_pOffer->GetSezione(p);
            if (!s || !(COffer::IsFilterSection(s) || s->GetTipo() == 13))
                continue;
            if (auto *f = dynamic_cast<CFiltri *>(s))
                m_nPassoSelezione = std::max(m_nPassoSelezione, f->m_nPassoSelezione);
        }
    }
    const bool automatic = Automatico();

    int chosen = -1;
    for (;;) {
        // Needed on every pass because CalcolaCandidati appends; without it a retry would mix in
        // layouts from the step before.
        candidates.clear();
        CalcolaCandidati(false, candidates);
        if (IsSelezioneAlternativa())
            CalcolaCandidati(false, candidates);

        if (candidates.isEmpty() && !automatic) {
            // No layout of the preset cells fits: the section has no filter
            // wall, so it is not calculated (it is neither priced nor weighed
            // as if it had one).
            for (infoCelleFiltro &g : m_celle) {
                g.nNumero = 0;
                g.dPeso = 0;
            }
            m_bCalcolata = 0;
            m_nIdCaption = TextNoLayout;
            m_bNessunaSoluzione = true;
            return;
        }
        if (!candidates.isEmpty()) {
            m_nIdCaption = 0;
            SetModified(false);
        } else {
            SetModified(true);
            m_nIdCaption = TextNoLayout;
        }

        int index = -1;
        double second = -1;
        // Presets are not scored: the first layout built from them is used. The list cannot be
        // empty here, as that case returned above.
        if (!automatic) {
            index = 0;
            chosen = 0;
            break;
        }
        double face = 0.0;
        // The small fixed area lets almost any layout count as covering the face, so the first
        // search below then goes mainly by the number of cells.
        if (m_bFiltroRec)
            face = 0.1;
        else if (m_pOffer)
            face = double(qint16(Unit() ? Unit()->GetBase1At(m_nPosizione, false) : 0)) * qint16(m_pOffer->GetAlt1At(m_nPosizione))
                   / 1000000.0;
        auto covered = [](const ResultFiltro &r) {
            return double(r.nB1 * r.nColonne1 + r.nB2 * r.nColonne2) * (r.nA1 * r.nRighe1 + r.nA2 * r.nRighe2)
                   / 1000000.0;
        };
        // First search: the fewest cells among the layouts that cover the face. The comparison
        // with <= lets the later candidate win a tie.
        int best = 99;
        for (int i = 0; i < candidates.size(); ++i) {
            const int cells = candidates[i].Celle();
            if (cells < 1 || covered(candidates[i]) < face)
                continue;
            if (cells <= best) {
                best = cells;
                index = i;
            }
        }
        // If nothing covers the face, the layout with the smallest shortfall is taken, and fewer
        // cells decide between equal ones. This gives ScegliRisultato a usable index whenever some
        // candidate has at least one cell.
        if (index < 0) {
            double bestDiff = 9999999;
            for (int i = 0; i < candidates.size(); ++i) {
                const int cells = candidates[i].Celle();
                if (cells < 1)
                    continue;
                const double d = face - covered(candidates[i]);
                if (d < bestDiff || (d == bestDiff && index >= 0 && cells < candidates[index].Celle())) {
                    bestDiff = d;
                    index = i;
                }
            }
        }
        ScegliRisultato(index, second, candidates);
        if (index < 0 && second < 0) {
            m_celle[0].nNumero = 0;
            m_celle[1].nNumero = 0;
            m_bCalcolata = 0;
            const bool fixed = m_pOffer && m_pOffer->MISUREFISSATE != 0;
            const bool optimise = m_pOffer && m_pOffer->OTTIMIZZAHRIPRESA != 0;
            // Reached when no candidate holds a cell. The step is raised and the search repeated
            // while it is at most 10, so the last attempt runs at step 11. Units with fixed sizes
            // do not retry unless the optimising option is set.
            if (m_nPassoSelezione <= 10 && (!fixed || optimise)) {
                ++m_nPassoSelezione;
                continue;
            }
            m_dAreaFiltri = 0;
            m_nIdCaption = TextNoLayout;
            m_bNessunaSoluzione = true;
            return;
        }
        if (index < 0)
            index = int(second);
        chosen = index;
        break;
    }

    // A working copy: the prefilter code below changes its frame data, and ApplicaRisultato
    // receives the changed version.
    ResultFiltro r = candidates[chosen];
    // Face values of the chosen layout.
    const bool secondBeside = (m_bColonnaExtra && r.nNumero2 > r.nColonne1 && r.nColonne2 == 0)
                              || (m_nTipo != 10 && r.nNumero2 > r.nColonne1 * r.nRighe2 && r.nRighe2 > 0);
    double area = double(r.nB1 * r.nColonne1 + r.nB2 * r.nColonne2) * (r.nA1 * r.nRighe1 + r.nA2 * r.nRighe2);
    if (secondBeside)
        area += double(r.nA2) * r.nB1 * std::max(r.nRighe1, 1);
    double width, height;
    if (r.nA1Est > 0 && (r.nTelaio1 > 0 || r.nTelaio2 > 0) && !IsOpzioneA()) {
        width = r.nB2Est * r.nColonne2 + r.nB1Est * r.nColonne1;
        height = r.nA2Est * r.nRighe2 + r.nA1Est * r.nRighe1;
    } else {
        width = r.nB2 * r.nColonne2 + r.nB1 * r.nColonne1;
        height = r.nA2 * r.nRighe2 + r.nA1 * r.nRighe1;
    }
    const bool outer2 = !IsOpzioneA() && r.nTelaio2 > 0;
    // The extra cells stand on end, so their height A2 adds to the width: 3 columns of 592 and a
    // 287 high cell give 1776 + 287 = 2063.
    if (secondBeside)
        width += outer2 ? r.nA2Est : r.nA2;
    // The flat row from block a is recognised the same way, by more second cells than main rows
    // while nRighe2 is 0. It adds the cell's width to the height of the wall.
    if (m_bColonnaExtra && r.nNumero2 > r.nRighe1 && r.nRighe2 == 0 && r.nA3 == 0) {
        height += outer2 ? r.nB2Est : r.nB2;
        area += double(r.nA2) * r.nB2 * r.nColonne1;
    }
    if (automatic && r.nColonne3 > 0) {
        width += r.nB3;
        area += double(r.nRighe1) * r.nB3 * r.nA1;
    }
    // The rectangle formulas can miss cells outside the regular grid, so the area is never less
    // than the sum of the main and second cell faces.
    area = std::max(area, double(r.nB1) * r.nA1 * r.nNumero1 + double(r.nB2) * r.nA2 * r.nNumero2);
    m_dAreaFiltri = area / 1000000.0;
    m_dBaseFiltri = width / 1000.0;
    m_dAltFiltri = height / 1000.0;

    // Prefilter cells in front of the main cells.
    if (m_bPrefiltro) {
        m_celle[2].nNumero = 0;
        m_celle[3].nNumero = 0;
        // With a prefilter a main cell sits in the frame of its own outer
        // sizes that is as deep as the prefilter needs.
        auto prefilterFrame = [&r, this](bool kind1, int frameDepth, bool framedOnly) {
            const QList<CatalogueRow> rows = LeggiCatalogo(QStringLiteral("f.IDFILTRO = ?"), {kind1 ? r.nId1 : r.nId2});
            if (rows.isEmpty() || !rows.first().hasTelaio || (framedOnly && rows.first().idTelaio == 0))
                return;
            QSqlDatabase db = qv::sectMachinesDb();
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT idtelaio, DIMATEL, DIMBTEL, DIMCTEL, CODICE, PESO FROM [TELAI PER FILTRI] "
                                                   "WHERE DIMATEL = ? AND DIMBTEL = ? AND DIMCTEL = ? ORDER BY idtelaio")));
            q.addBindValue(rows.first().telA);
            q.addBindValue(rows.first().telB);
            q.addBindValue(frameDepth);
            if (!db.isOpen() || !q.exec() || !q.next())
                return;
            (kind1 ? r.nTelaio1 : r.nTelaio2) = q.value(0).toInt();
            (kind1 ? r.nA1Est : r.nA2Est) = q.value(1).toInt();
            (kind1 ? r.nB1Est : r.nB2Est) = q.value(2).toInt();
            (kind1 ? r.nProfTel1 : r.nProfTel2) = q.value(3).toInt();
            (kind1 ? r.strCodTelaio1 : r.strCodTelaio2) = q.value(4).toString().left(26);
            (kind1 ? r.dPesoTelaio1 : r.dPesoTelaio2) = q.value(5).toDouble();
        };
        if (GetTelaioPrefiltri48() != -1 && m_nTipoPrefiltro == 1) {
            prefilterFrame(true, GetTelaioPrefiltri48(), false);
            if (r.nNumero2 != 0)
                prefilterFrame(false, GetTelaioPrefiltri48(), false);
        }
        // Type 12 has a single attempt at depth 98. Other types start at 48 and, if the flow is
        // not reached, try once more at 48 + 50 = 98.
        int depth = m_nTipoPrefiltro == 12 ? 98 : 48;
        bool ok = false;
        for (int attempt = 0; attempt < 2; ++attempt) {
            // Prefilters match the cells behind them one to one in size and number: group 2 goes
            // with the main cells, group 3 with the second ones.
            int flow = CaricaGruppoCatalogo(2, r.nB1, r.nA1, depth, r.nNumero1, m_nOpzionePrefiltro, m_nTipoPrefiltro);
            if (m_nTipoPrefiltro == 12)
                prefilterFrame(true, GetTelaioPrefiltri98(), true);
            if (r.nNumero2 != 0) {
                flow += CaricaGruppoCatalogo(3, r.nB2, r.nA2, depth, r.nNumero2, m_nOpzionePrefiltro,
                                             m_nTipoPrefiltro);
                if (m_nTipoPrefiltro == 12)
                    prefilterFrame(false, GetTelaioPrefiltri98(), true);
            }
            const bool check = GetOptionValue(QStringLiteral("CONTROLLALIMITIFILTRI")) != 0 && automatic;
            // The flow decides only in automatic mode with limit checks on. Otherwise the first
            // attempt is accepted, even if no prefilter cell was found and the flow is 0.
            if (!check || flow >= (m_pOffer ? m_pOffer->GetPortataAt(m_nPosizione) : 0)) {
                ok = true;
                break;
            }
            if (depth == 98)
                break;
            depth += 50;
        }
        if (!ok) {
            for (infoCelleFiltro &g : m_celle) {
                g.nNumero = 0;
                g.dPeso = 0;
            }
            m_bCalcolata = 0;
            m_nIdCaption = TextNoLayout;
            m_bNessunaSoluzione = true;
            return;
        }
        // Written again because CaricaGruppoCatalogo leaves a group untouched when it finds no
        // cell; the counts then still follow the main and second cells.
        m_celle[2].nNumero = r.nNumero1;
        m_celle[3].nNumero = r.nNumero2;
    }
    ApplicaRisultato(r);
}

// Writes the final layout into the groups: 0 for the main cells, 1 for the second and 4 for the
// third column. Groups 2 and 3 already hold the prefilters at this point, so they may be cleared
// only when there is no prefilter.
void CFiltri::ApplicaRisultato(ResultFiltro r)
{
    infoCelleFiltro &g0 = m_celle[0];
    g0.nNumero = r.nNumero1;
    g0.nId = r.nId1;
    g0.nPortataMax = r.nPortataMax1;
    g0.nIdTelaio = r.nTelaio1;
    g0.strCodiceTelaio = r.strCodTelaio1;
    g0.strCodicePrezzo = r.strCodice1;
    g0.dPesoTelaio = r.dPesoTelaio1;
    g0.dPeso = r.dPeso1;
    g0.dDpIniziale = r.dDp1;
    g0.nPortataNom = r.nPortataNom1;
    g0.strDimensioni = dimText(r.nB1, r.nA1, r.nC1);
    g0.nRighe = r.nRighe1;
    g0.nColonne = r.nColonne1;
    g0.nAltezza = qint16(r.nA1);
    g0.nBase = qint16(r.nB1);
    g0.nProfondita = qint16(r.nC1);
    g0.nAltTelaio = qint16(r.nA1Est);
    g0.nBaseTelaio = qint16(r.nB1Est);
    g0.nProfTelaio = qint16(r.nProfTel1);
    g0.szBlocco = r.szBlocco1;

    infoCelleFiltro &g1 = m_celle[1];
    // An id alone is enough to fill the group. A layout of main cells alone can still carry the id
    // of a second cell that was tried and dropped, so nNumero, not nId, tells whether the group is
    // in use.
    if (r.nId2 > 0 || r.nNumero2 > 0) {
        g1.nNumero = r.nNumero2;
        g1.nId = r.nId2;
        g1.nPortataMax = r.nPortataMax2;
        g1.nIdTelaio = r.nTelaio2;
        g1.strCodiceTelaio = r.strCodTelaio2;
        g1.strCodicePrezzo = r.strCodice2;
        g1.dPesoTelaio = r.dPesoTelaio2;
        g1.dPeso = r.dPeso2;
        g1.dDpIniziale = r.dDp2;
        g1.nPortataNom = r.nPortataNom2;
        g1.strDimensioni = dimText(r.nB2, r.nA2, r.nC2);
        g1.nRighe = r.nRighe2;
        g1.nColonne = r.nColonne2;
        g1.nAltezza = qint16(r.nA2);
        g1.nBase = qint16(r.nB2);
        g1.nProfondita = qint16(r.nC2);
        g1.nAltTelaio = qint16(r.nA2Est);
        g1.nBaseTelaio = qint16(r.nB2Est);
        g1.nProfTelaio = qint16(r.nProfTel2);
        g1.szBlocco = r.szBlocco2;
    }
    // From here on group 0 holds the rows and columns of both blocks, while group 1 keeps its own:
    // 2 main rows and 1 second row give 3 and 1. The third column is not added in.
    g0.nRighe += r.nRighe2;
    g0.nColonne += r.nColonne2;

    if (r.nColonne3 > 0 && r.nId3 > 0) {
        infoCelleFiltro &g4 = m_celle[4];
        g4.nNumero = r.nNumero3;
        g4.nId = r.nId3;
        g4.strCodicePrezzo = r.strCodice3;
        g4.dPeso = r.dPeso3;
        // The third column has no frame of its own: its frame weight is 0 and its outer sizes
        // equal the cell sizes, but it takes the frame depth of the main cells.
        g4.dPesoTelaio = 0;
        g4.strDimensioni = dimText(r.nB3, r.nA3, r.nC3);
        g4.nRighe = 0;
        g4.nColonne = r.nColonne3;
        g4.nAltezza = qint16(r.nA3);
        g4.nBase = qint16(r.nB3);
        g4.nProfondita = qint16(r.nC3);
        g4.nAltTelaio = qint16(r.nA3);
        g4.nBaseTelaio = qint16(r.nB3);
        g4.nProfTelaio = qint16(r.nProfTel1);
        g4.szBlocco = r.szBlocco3;
        g4.dDpIniziale = r.dDp3;
        g4.nPortataNom = r.nPortataNom3;
    }
    if (r.nColonne3 == 0 && !m_bPrefiltro)
        for (int k : {2, 3, 6, 7}) {
            m_celle[k].nNumero = 0;
            m_celle[k].nRighe = 0;
            m_celle[k].nColonne = 0;
        }
    // Set as the last step, once the groups are complete; the failing paths of CalcolaNumeroFiltri
    // set it to 0 instead.
    m_bCalcolata = 1;
}
