/*
 * Lays out, stores, weighs and prices the wall of filter cells of one section, and answers named
 * parameters about it. The groups in m_celle are the shared state: 0 and 1 hold the main cells, 2
 * and 3 the prefilter, 4 an extra column and 6 its prefilter. CalcLunghezza reads the presets of a
 * size and sets the offer flag that tells whether they or the computed counts apply.
 * CheckDimensioni then refills the groups through CalcolaNumeroFiltri, and weight, pressure drop,
 * prices and parameters are read from them. A layout that fits nothing leaves the previous one on
 * show with m_bCalcolata cleared.
 */
#include "sections/filters/Filtri.h"

#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/Offer.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <stdexcept>

// One callback serves the filter sections together. It may be empty, so it is called through
// NotifyViews, which tests it.
std::function<void(CBaseSect *, int)> CFiltri::s_updateViews;
// Discounts are fractions, not percentages: 0.2 turns a price of 100 into 80 in CalcPrezzo. The
// value below is the one for frames.
double CFiltri::s_dScontoFiltri = 0.0;
double CFiltri::s_dScontoTelai = 0.0;

namespace {

// The depth must come last: GetParametro matches the last three characters of such a text for
// LENTASCAMORBIDA, so "592 x 592 x 535" is read as 535.
QString dimText(int width, int height, int depth)
{
    return QStringLiteral("%1 x %2 x %3").arg(width).arg(height).arg(depth);
}

} // namespace

CFiltri::CFiltri(int typeCode) : CBaseSectGrid(typeCode)
{
    for (infoCelleFiltro &g : m_celle)
        g.Reset();
    // Six entries, because LoadFiltro picks from 0, 1 and 4 or from 2, 3 and 5.
    m_aPreset = QList<qint16>(6, 0);
    InitData();
    // InitData has just zeroed this field and m_bColonnaExtra, so both must be set after that
    // call.
    m_dQuota4 = 4.0;
    // An absent option reads -1: the extra column is on unless the option is 0.
    m_bColonnaExtra = GetOptionValue(QStringLiteral("EXTRACOLSELFILTRO")) != 0;
    m_strTemplate = QStringLiteral("FiltroGenerico.ogl");
    m_strTemplateCom = QStringLiteral("ComFiltroGenerico.ogl");
    m_nIdDescr = -1;
    m_nFattoreLarghezza = 45;
    m_bCalcolata = 0;
    m_nChiaveDP = 0;
    m_aCodiciPrezzo = QStringList(21, QStringLiteral("-1"));
    m_dpIniziale = m_dpFinale = m_dpPreIniziale = m_dpPreFinale = m_dpProgetto = m_dpPreProgetto = 0.0;
    for (infoCelleFiltro &g : m_celle) {
        g.nNumero = 0;
        g.dPeso = 0.0;
    }
}

CFiltri::~CFiltri() = default;

void CFiltri::InitData()
{
    m_nPassoSelezione = 0;
    m_dPosTamponamento = 0.0;
    m_nEfficienza = 0;
    m_nOpzionePrefiltro = 0;
    m_dQuota4 = 0.0;
    m_bPrefiltro = false;
    m_bColonnaExtra = false;
    m_bFiltroRec = false;
    m_dQuota40 = 40.0;
    m_nTipoPrefiltro = -1;
    m_nPrimoPreset = -1;
    m_nUltimoPreset = -1;
    // -1 stands for no entry chosen. CheckDimensioni tests the range before it indexes m_aPreset
    // with it.
    m_nPresetExtra = -1;
    for (infoCelleFiltro &g : m_celle) {
        g.nNumero = 0;
        g.nRighe = 0;
        g.nColonne = 0;
        g.dPeso = 0.0;
        g.dPesoTelaio = 0.0;
    }
}

// A section without an offer counts as automatic. With one, the flag lives in the offer, so a
// change made by one section's CalcLunghezza is seen by the others of that offer.
bool CFiltri::Automatico() const { return !m_pOffer || m_pOffer->m_bFiltriCalcolati; }

void CFiltri::NotifyViews(int hint)
{
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (s_updateViews)
        s_updateViews(this, hint);
}

// A which other than 1 or 2 selects val3. An accessory value missing from the map gives 0.0, which
// a caller cannot tell from a stored zero.
double CFiltri::ValoreNumero(int accessoryId, int which)
{
    const int value = GetValAccessorio(accessoryId);
    const auto it = m_mapValAccessori.constFind(value);
    if (it == m_mapValAccessori.constEnd())
        return 0.0;
    return which == 1 ? it->val1 : which == 2 ? it->val2 : it->val3;
}

// ---- persistence ----------------------------------------------------------------

bool CFiltri::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    if (!CBaseSect::LoadFromDB(session, rowKey, sectionKey))
        return false;
    // A template's filters are computed when its unit is; an offer's filter
    // computes its wall when the unit's sizes are checked on open, one
    // stored without its row too (no wall fitted it as it was saved: it is
    // not calculated until one does).
    m_bWallToCompute = !(m_pOffer && m_pOffer->m_bTemplate);
    QSqlQuery q(session);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT IDSezOfferta, Marca, EXTRAALTEZZA FROM SEZIONE_FILTRI WHERE IDSEZOFFERTA = ?")));
    q.addBindValue(sectionKey);
    // A section saved without a filter row also ends here with false, but the base data is already
    // loaded and m_bWallToCompute already set.
    if (!q.exec() || !q.next())
        return false;
    m_nIdSezOfferta = q.value(0).toInt();
    m_strMarca = q.value(1).toString();
    const QVariant extra = q.value(2);
    // Null and negative heights both read as 0, so the extra height never enters from the database
    // below zero.
    m_dExtraAltezza = extra.isNull() || extra.toDouble() < 0 ? 0.0 : extra.toDouble();
    return true;
}

// After a load the section can be marked calculated while its wall is still to be computed, so the
// flag alone is not enough. CheckDimensioni clears m_bWallToCompute.
bool CFiltri::HoldsResults() { return IsCalcolata() && !m_bWallToCompute; }

bool CFiltri::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    // The old row, the accessories and the new row are one step: a failure
    // leaves what was stored.
    qv::TransactionScope step(session);
    if (!step.active())
        return false;
    const bool nuova = m_pOffer && (m_pOffer->m_bNuovaUnita || m_pOffer->m_bNuovaOfferta);
    // The delete goes by the id read from the loaded row, not by sectionKey. For a new unit or
    // offer it is skipped, so the row under the loaded id stays.
    if (!nuova && m_nIdSezOfferta > 0) {
        QSqlQuery del(session);
        del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_FILTRI WHERE IDSEZOFFERTA = ?")));
        del.addBindValue(m_nIdSezOfferta);
        // A failed delete stops the step: the save it belongs to goes back
        // as a whole (the old row would stay beside the new one otherwise,
        // or, when the engine ended the transaction, nothing more is written).
        if (!del.exec()) {
            step.rollback();
            return false;
        }
    }
    if (!CBaseSect::SaveToDB(rowKey, sectionKey, session)) {
        step.rollback();
        return false;
    }
    // A template row is written even when the section is not calculated, provided the TEMPLATE
    // option is 2.
    const bool templateRow = m_pOffer && m_pOffer->m_bTemplate && GetOptionValue(QStringLiteral("TEMPLATE")) == 2;
    // A filter that is not calculated is stored by its base data alone. The commit is still needed
    // here, as the delete above and the base save belong to this step.
    if (!IsCalcolata() && !templateRow)
        return step.commit();
    QSqlQuery ins(session);
    ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO SEZIONE_FILTRI (IDOffer, IDSezOfferta, Marca, EXTRAALTEZZA) "
                                               "VALUES (?, ?, ?, ?)")));
    ins.addBindValue(rowKey);
    ins.addBindValue(sectionKey);
    ins.addBindValue(m_strMarca.left(255));
    // Rounded to two decimals: 12.346 becomes 1234.6, then 1235, and is stored as 12.35.
    ins.addBindValue(std::round(m_dExtraAltezza * 100.0) / 100.0);
    if (!ins.exec()) {
        step.rollback();
        return false;
    }
    return step.commit();
}

// ---- calculation entry --------------------------------------------------------------

CFiltri::Layout CFiltri::SalvaLayout() const
{
    // The groups are copied by value, so the copy is not touched when CheckDimensioni zeroes
    // m_celle afterwards.
    Layout l;
    for (int i = 0; i < 8; ++i)
        l.celle[i] = m_celle[i];
    l.area = m_dAreaFiltri;
    l.base = m_dBaseFiltri;
    l.alt = m_dAltFiltri;
    l.calcolata = m_bCalcolata != 0;
    return l;
}

// Puts back cells and wall sizes but not the calculated flag, although Layout carries it. The two
// callers need different values there: CheckDimensioni sets it to 0, RefitToSizes restores the one
// it kept.
void CFiltri::RipristinaLayout(const Layout &layout)
{
    for (int i = 0; i < 8; ++i)
        m_celle[i] = layout.celle[i];
    m_dAreaFiltri = layout.area;
    m_dBaseFiltri = layout.base;
    m_dAltFiltri = layout.alt;
}

// Tries a new layout and, if none results, returns to the state before the call. It differs from a
// bare CheckDimensioni, which in that case leaves the section not calculated and with the
// no-layout caption.
void CFiltri::RefitToSizes()
{
    const Layout before = SalvaLayout();
    // Flag and caption are kept apart from the layout because CheckDimensioni overwrites both when
    // nothing fits.
    const quint8 calculated = m_bCalcolata;
    const int caption = m_nIdCaption;
    if (CheckDimensioni(1))
        return;
    RipristinaLayout(before);
    m_bCalcolata = calculated;
    m_nIdCaption = caption;
    m_bNessunaSoluzione = false;
    // CheckDimensioni has already notified the views with its own caption and flag, so they must
    // be told again once the old ones are back.
    NotifyViews(HintCellsComputed);
}

// Computes the wall anew for the current sizes, then lets the presets replace the computed counts
// when the offer is not automatic. Returns whether the section ends up calculated; with run 0 it
// returns true and changes nothing.
bool CFiltri::CheckDimensioni(int run)
{
    if (!run)
        return true;
    m_bWallToCompute = false;
    // The copy must be taken before the loop below zeroes the groups, or there would be nothing to
    // go back to.
    const Layout before = SalvaLayout();
    // Groups that the new layout does not fill must read as empty, otherwise their old counts
    // would still be weighed and priced.
    for (infoCelleFiltro &g : m_celle) {
        g.nNumero = 0;
        g.nRighe = 0;
        g.nColonne = 0;
        g.dPeso = 0.0;
        g.dPesoTelaio = 0.0;
    }
    m_bNessunaSoluzione = false;
    // A reference unit is not laid out: its area is set to a fixed figure and the cell counts stay
    // at zero.
    if (m_pOffer && m_pOffer->m_bUnitaRiferimento)
        m_dAreaFiltri = 999;
    else
        CalcolaNumeroFiltri();

    if (m_bNessunaSoluzione) {
        // No layout fits: the previous layout stays on show, the caption says
        // that none fits, and the section waits for the next computation (the
        // selection has cleared its calculated flag).
        m_bCalcolata = 0;
        RipristinaLayout(before);
        m_nIdCaption = TextNoLayout;
        NotifyViews(HintCellsComputed);
        return IsCalcolata();
    }

    // The presets give counts only. Cell sizes, rows and columns still come from the layout just
    // computed, so this block must follow it.
    if (!Automatico()) {
        m_celle[0].nNumero = m_nPresetInteri;
        if (m_nPresetMezzi != m_celle[1].nNumero) {
            m_celle[1].nNumero = m_nPresetMezzi;
            if (m_bColonnaExtra) {
                // The preset cells do not fit in the rows computed for them: 4 columns with 1 row
                // hold 4, so a preset of 6 widens the wall. Cell sizes are in millimetres and the
                // wall in metres, so a height of 592 adds 0.592.
                if (m_celle[0].nColonne * m_celle[1].nRighe < m_nPresetMezzi && m_celle[1].nRighe > 0) {
                    m_dBaseFiltri += m_celle[1].nAltezza / 1000.0;
                    m_dAreaFiltri = m_dBaseFiltri * m_dAltFiltri;
                }
                // The same test across the other direction: 3 rows with 1 column hold 3, so a
                // preset of 4 makes the wall higher. The area is worked out again after each
                // change, since both can apply.
                if (m_celle[0].nRighe * m_celle[1].nColonne < m_nPresetMezzi && m_celle[1].nColonne > 0) {
                    m_dAltFiltri += m_celle[1].nBase / 1000.0;
                    m_dAreaFiltri = m_dBaseFiltri * m_dAltFiltri;
                }
            }
        }
        const int entry = m_nPresetExtra;
        const int extraId = entry >= 0 && entry < m_aPreset.size() ? m_aPreset[entry] : 0;
        if (extraId > 0) {
            // The id must also match the current efficiency. If the catalogue has no such pair,
            // the extra column is left out and the wall keeps its size.
            const QList<CatalogueRow> rows =
                LeggiCatalogo(QStringLiteral("f.IDFILTRO = ? AND f.EFFICIENZA = ?"), {extraId, m_nEfficienza});
            if (!rows.isEmpty()) {
                const CatalogueRow &c = rows.first();
                infoCelleFiltro &g = m_celle[4];
                g.nNumero = m_nPresetExtraNum;
                g.nRighe = m_nPresetExtraNum;
                g.nColonne = 1;
                g.nId = c.id;
                g.strCodicePrezzo = c.codicePrezzo;
                g.dPeso = c.peso;
                g.dPesoTelaio = 0;
                g.strDimensioni = dimText(c.dimB, c.dimA, c.dimC);
                g.nAltezza = qint16(c.dimA);
                g.nBase = qint16(c.dimB);
                g.nProfondita = qint16(c.dimC);
                g.nAltTelaio = qint16(c.dimB);
                g.nBaseTelaio = qint16(c.dimA);
                g.nProfTelaio = qint16(c.dimC);
                // The block name is kept to 19 characters.
                g.szBlocco = c.nomeBlocco.left(19);
                // One extra cell leaves the column count as it is, while two take one column off
                // (1 - 2 = -1).
                m_celle[0].nColonne += 1 - m_nPresetExtraNum;
                m_dBaseFiltri += c.dimB / 1000.0 * m_nPresetExtraNum;
                m_dAreaFiltri = m_dBaseFiltri * m_dAltFiltri;
                if (m_bPrefiltro) {
                    CaricaGruppoCatalogo(6, c.dimB, c.dimA, 48, m_nPresetExtraNum, m_nOpzionePrefiltro,
                                         m_nTipoPrefiltro);
                    // Set after the catalogue load so that the preset count is the one that stands
                    // for this group.
                    m_celle[6].nNumero = m_nPresetExtraNum;
                }
            }
        }
    }
    // The two-level position test of the unit is not part of the program yet:
    // no section is found where the two levels overlap.
    if (m_nTipo == 14) {
        // Sections of type 14 keep no cells in the two prefilter groups, whatever the layout put
        // there.
        m_celle[2].Reset();
        m_celle[3].Reset();
    }
    // Without a frame on the main cells no group keeps a frame code, and CalcPrezzo then writes
    // "-1" in the frame slots.
    if (m_celle[0].nIdTelaio < 1)
        for (int k = 0; k < 4; ++k)
            m_celle[k].strCodiceTelaio.clear();
    NotifyViews(HintCellsComputed);
    return IsCalcolata();
}

// ---- presets and length -------------------------------------------------------------

void CFiltri::CalcLunghezza(int sizeKey)
{
    // A filter whose cells fit no wall of this size stays not calculated
    // until it is laid out again: asked for its length once more, it would
    // otherwise count as calculated with no wall (priced and weighed as if
    // it had one).
    const bool noWallHere = sizeKey == m_nChiaveMisura && m_bNessunaSoluzione;
    // The presets are read again only when the size changes. A repeated call with the same size
    // goes straight to the base class.
    if (sizeKey != m_nChiaveMisura) {
        int key = sizeKey;
        // Reference units have their presets under the negated key: size 120 is looked up as -120.
        if (GetOptionValue(QStringLiteral("TEMPLATE")) == 1 && m_pOffer && m_pOffer->m_bUnitaRiferimento)
            key = -sizeKey;
        QSqlDatabase db = qv::sectMachinesDb();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool found = false;
        if (db.isOpen()) {
            // The values are read by position further down, so the column order of this table
            // matters: a column inserted before the last one used would shift the presets.
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM [SEZIONI_FILTRANTI] WHERE IDMacchina = ?")));
            q.addBindValue(key);
            const bool ok = q.exec();
            m_nStatoQuery = ok ? 0 : 1;
            found = ok && q.next();
        }
        // No row, a failed query and a closed database are treated alike: the presets are emptied
        // and the offer turns automatic, so computed counts apply.
        if (!found) {
            m_nPresetInteri = m_nPresetMezzi = m_nPresetExtraNum = 0;
            m_nPrimoPreset = m_nUltimoPreset = 0;
            m_nPresetExtra = 0;
            if (m_pOffer)
                m_pOffer->m_bFiltriCalcolati = true;
        } else {
            if (m_pOffer)
                m_pOffer->m_bFiltriCalcolati = false;
            // Columns by position (0-based here): six values of the kind from
            // 6t - 53, three more from 3t + 10.
            const int t = m_nTipo;
            // Type 9 starts at column 1 (54 - 53) and type 10 at column 7, so the blocks of six
            // follow each other without a gap.
            const int first = 6 * t - 53;
            for (int i = 0; i < 4; ++i)
                m_aPreset[i] = qint16(q.value(first + i).toInt());
            m_nPresetInteri = qint16(q.value(first + 4).toInt());
            m_nPresetMezzi = qint16(q.value(first + 5).toInt());
            // Type 9 gives 37 and type 10 gives 40, three columns for each type.
            const int second = 3 * t + 10;
            m_aPreset[4] = qint16(q.value(second).toInt());
            m_aPreset[5] = qint16(q.value(second + 1).toInt());
            m_nPresetExtraNum = qint16(q.value(second + 2).toInt());
        }
        // Needs the presets and the automatic flag set just above, since it returns at once in
        // automatic mode.
        LoadFiltro();
    }
    CBaseSect::CalcLunghezza(sizeKey);
    // Stored only now: noWallHere and the reading of the presets both compare the new size with
    // the previous one.
    m_nChiaveMisura = sizeKey;
    m_bCalcolata = noWallHere ? 0 : 1;
}

// Chooses which preset entries apply to the current efficiency, then replaces each chosen filter
// by one of the same sizes and type that has that efficiency. The choice of entries needs no
// database, the replacement does.
void CFiltri::LoadFiltro()
{
    if (Automatico())
        return;
    const int e = m_nEfficienza;
    const bool coarse = e == 5 || e == 6 || e == 7 || e == 11 || e == 16 || e == 18;
    m_nPrimoPreset = coarse ? 0 : 2;
    m_nUltimoPreset = coarse ? 1 : 3;
    m_nPresetExtra = coarse ? 4 : 5;
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return;
    QList<int> entries{m_nPrimoPreset, m_nUltimoPreset, m_nPresetExtra};
    for (int entry : entries) {
        const int id = m_aPreset.value(entry);
        if (id == 0)
            continue;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT DIMB, DIMA, DIMC, EFFICIENZA, TIPO FROM [INFOFILTRI] WHERE IDFILTRO = ?")));
        q.addBindValue(id);
        // An id that the catalogue does not know, or a filter that already has the wanted
        // efficiency, keeps its entry.
        if (!q.exec() || !q.next() || q.value(3).toInt() == m_nEfficienza)
            continue;
        QSqlQuery f(db);
        f.setForwardOnly(true);
        f.prepare(qv::sqlFor(f, QStringLiteral("SELECT IDFILTRO FROM [INFOFILTRI] WHERE DIMB = ? AND DIMA = ? AND DIMC = ? AND "
                                               "EFFICIENZA = ? AND TIPO = ?")));
        f.addBindValue(q.value(0));
        f.addBindValue(q.value(1));
        f.addBindValue(q.value(2));
        f.addBindValue(m_nEfficienza);
        f.addBindValue(q.value(4));
        // When no counterpart exists the old id stays. For the extra column CheckDimensioni then
        // finds no catalogue row, as it asks for id and efficiency together.
        if (f.exec() && f.next())
            m_aPreset[entry] = qint16(f.value(0).toInt());
    }
}

// ---- usable sizes ------------------------------------------------------------------

int CFiltri::GetTelaioPrefiltri98() { return int(GetOptionValue(QStringLiteral("TELAIOPREFILTRI98"))); }
int CFiltri::GetTelaioPrefiltri48() { return int(GetOptionValue(QStringLiteral("TELAIOPREFILTRI48"))); }

int CFiltri::GetProfonditaCella()
{
    if (m_nTipo == 10)
        return GetValAccessorio(209) == 571 ? 48 : 98;
    return 25;
}

// With OTTIMIZZAHRIPRESA set, a return section asks for the height at position -1 instead of its
// own.
int CFiltri::GetAltMaxFiltri(bool)
{
    if (!m_pOffer)
        return 0;
    int position = m_nPosizione;
    if (m_pOffer->OTTIMIZZAHRIPRESA && m_bRipresa)
        position = -1;
    // Mind the letters: GetExtraDimX enlarges or reduces the height, and GetExtraDimY does so for
    // the width in GetLarghezzaDisponibile.
    return qint16(m_pOffer->GetAltezzaAt(position)) + GetExtraDimX();
}

int CFiltri::GetLarghezzaDisponibile()
{
    if (!m_pOffer)
        return 0;
    return qint16(m_pOffer->GetBaseAt(m_nPosizione)) + GetExtraDimY();
}

int CFiltri::GetAltezzaUtileFiltri()
{
    if (!m_pOffer)
        return 0;
    return m_pOffer->GetAltezzaSect(m_nPosizione);
}

bool CFiltri::HasCelleOrTelaio() { return HasCartucce() || m_celle[0].nIdTelaio <= 0; }

// Blanking on both sides, as a positive figure: a fixed allowance of 4 and an option of 10 give 8
// + 20 = 28. GetExtraDimY negates it.
int CFiltri::GetTamponamentoX()
{
    const double fixed = m_pOffer ? m_pOffer->GetFixedAllowance() : 4.0;
    return int(2 * fixed + 2 * GetOptionValue(QStringLiteral("MINTAMPFILTROX")));
}

// Unlike GetTamponamentoX this is already negative, so GetExtraDimX returns it as it is: 4 and 10
// give -28.
int CFiltri::GetTamponamentoY()
{
    const double fixed = m_pOffer ? m_pOffer->GetFixedAllowance() : 4.0;
    return int(-(2 * GetOptionValue(QStringLiteral("MINTAMPFILTROY"))) - 2 * fixed);
}

int CFiltri::GetMinTampY() { return int(GetOptionValue(QStringLiteral("MINTAMPFILTROY"))); }

// The order of the pair counts, which is why sizes that are not square are listed both ways round.
bool CFiltri::IsCellaStandard(int a, int b)
{
    static const QList<std::pair<int, int>> sizes{{287, 592}, {592, 287}, {592, 592}, {305, 610}, {610, 305},
                                                  {610, 610}, {610, 508}, {508, 610}, {610, 510}, {510, 610}};
    return sizes.contains({a, b});
}

// Height allowance, taken from the first source that applies: the unit, nothing at all when
// presets are in use, the blanking, or the step enlargement.
int CFiltri::GetExtraDimX()
{
    double v = 0.0;
    if (GetFilterAllowance(true, v))
        return int(v);
    // Without an allowance of the unit: the step enlargement, else the blanking.
    const double step = GetOptionValue(QStringLiteral("EXTRADIMFILTRI"));
    if (!Automatico())
        return 0;
    if (step <= 0)
        return GetTamponamentoY();
    const int s = m_nPassoSelezione;
    // Odd selection steps round down here and up in GetExtraDimY, so the width grows first and the
    // height follows. With a step of 50, selection 3 gives 50 in height and 100 in width.
    return int(((s % 2) ? (s - 1) / 2 : s / 2) * step);
}

int CFiltri::GetExtraDimY()
{
    double v = 0.0;
    if (GetFilterAllowance(false, v))
        return int(v);
    const double step = GetOptionValue(QStringLiteral("EXTRADIMFILTRI"));
    if (!Automatico())
        return 0;
    if (step > 0) {
        const int s = m_nPassoSelezione;
        return int(((s % 2) ? (s + 1) / 2 : s / 2) * step);
    }
    return -GetTamponamentoX();
}

bool CFiltri::IsModuleEnd(double accumulatedLength, int count)
{
    qv::UnitAccess *unit = Unit();
    CBaseSect *next = unit ? unit->FindSezioneAfter(m_nPosizione, 1) : nullptr;
    // A next section exists only if there is a unit, so unit is not null where it is used. With a
    // count of 6 or less the base class decides.
    if (next && count > 6 && accumulatedLength > unit->GetMaxLenModulo() && next->GetTipo() != 25)
        return true;
    return CBaseSect::IsModuleEnd(accumulatedLength, count);
}

bool CFiltri::HasDoorOptionA(int)
{
    return GetValAccessorio(3) == 10 || GetValAccessorio(276) == 994 || GetValAccessorio(109) == 289
           || GetValAccessorio(106) == 283 || GetValAccessorio(198) == 537 || GetValAccessorio(206) == 560;
}

// Despite its name it returns a wall size in millimetres: the height for a value other than 0, the
// base for 0. A height of 1.2 gives 1200.
double CFiltri::GetMaxPressureDrop(int value) { return (value ? m_dAltFiltri : m_dBaseFiltri) * 1000.0; }

// ---- flow, pressure drop, weight, price -------------------------------------------

double CFiltri::GetPortataFiltro()
{
    if (!m_pOffer)
        return 0.0;
    // Option UTILIZZAPORTATAREC reads the flow of a static recovery at the
    // return start; the recovery section does not give its flows yet, so the
    // branch flow stands.
    return m_pOffer->GetPortataAt(m_nPosizione);
}

// Correction applied to the flow before it is compared with the nominal one. At altitude 0 it is
// exactly 1; otherwise a pressure of 101325 gives about 1.0036.
double CFiltri::FattoreAltitudine() const
{
    if (!m_pOffer || m_pOffer->ALTITUDINE == 0)
        return 1.0;
    return m_pOffer->ATMPRESSSTD / 84134.05 / 1.2;
}

// Scales the nominal drop of the first group by the ratio of actual to nominal flow, raised to
// 1.15. Four cells of 3400 make 13600; a flow of 6800 is half of that, so a nominal drop of 100
// becomes about 45.
void CFiltri::CalcPerditeCelle(double *)
{
    const double q = (m_pOffer ? m_pOffer->GetPortataAt(m_nPosizione) : 0) * FattoreAltitudine();
    const double s = double(m_celle[0].nNumero) * m_celle[0].nPortataNom + double(m_celle[1].nNumero) * m_celle[1].nPortataNom
                     + 2.0 * m_celle[4].nNumero * m_celle[4].nPortataNom;
    // With no cells, or no nominal flow, the earlier drop is kept instead of dividing by zero.
    if (s > 0)
        m_dpIniziale = m_celle[0].dDpIniziale * std::pow(q / s, 1.15);
    if (m_bPrefiltro) {
        // Group 6 is counted once here, while group 4 counts twice in the sum of the main cells.
        const int p = m_celle[2].nNumero * m_celle[2].nPortataNom + m_celle[3].nNumero * m_celle[3].nPortataNom
                      + m_celle[6].nNumero * m_celle[6].nPortataNom;
        if (p > 0)
            m_dpPreIniziale = m_celle[2].dDpIniziale * std::pow(q / p, 1.15);
    }
    m_nChiaveDP = -5;
}

// Adds the cells, with their frames where these apply, to the weight of the base section. A
// section that is not calculated weighs 0, its base included.
double CFiltri::GetPeso()
{
    if (!IsCalcolata())
        return 0.0;
    double sum = 0.0;
    if (!m_bTelaiLamiera) {
        QSqlDatabase db = qv::sectMachinesDb();
        for (int k = 0; k < 8; ++k) {
            const infoCelleFiltro &g = m_celle[k];
            if (g.nId <= 0)
                continue;
            double w = g.dPeso;
            const bool main = k == 0 || k == 1 || k == 4;
            // In a section of type 9 the frame weighs only when accessory 17 has the value 44; the
            // other types count it whenever there is one.
            const bool carbonFrame = m_nTipo != 9 || GetValAccessorio(17) == 44;
            if (main && g.nIdTelaio > 0 && carbonFrame && db.isOpen()) {
                static const int materials[] = {0, 3, 2, 6, 4};
                // Turns the section's material number into the catalogue's: 1 becomes 3, 2 becomes
                // 2, 3 becomes 6 and 4 becomes 4.
                const int material = m_nMatTelaio >= 1 && m_nMatTelaio <= 4 ? materials[m_nMatTelaio] : 0;
                QSqlQuery q(db);
                q.setForwardOnly(true);
                bool found = false;
                if (m_nMatTelaio != 0) {
                    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT PESO FROM [TELAI PER FILTRI] WHERE DIMBTEL = ? AND DIMATEL = ? "
                                                           "AND DIMCTEL = ? AND IDMATERIALE = ?")));
                    q.addBindValue(g.nBaseTelaio);
                    q.addBindValue(g.nAltTelaio);
                    q.addBindValue(g.nProfTelaio);
                    q.addBindValue(material);
                    found = q.exec() && q.next();
                }
                // Falls back on the frame's own id when material 0 skipped the search by size, or
                // when that search found no frame. If this fails too, the cell counts without a
                // frame.
                if (!found) {
                    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT PESO FROM [TELAI PER FILTRI] WHERE idtelaio = ?")));
                    q.addBindValue(g.nIdTelaio);
                    found = q.exec() && q.next();
                }
                if (found)
                    w += q.value(0).toDouble();
            }
            // The frame weight was added per cell, so both are multiplied: 4 cells of 3 with
            // frames of 2 give 20.
            sum += g.nNumero * w;
        }
    }
    if (m_bSoloCelle)
        return sum;
    return CBaseSect::GetPeso() + sum;
}

void CFiltri::CalcPrezzo()
{
    // The discounts are written into the prices themselves, so each run starts from an empty list
    // rather than from prices already reduced.
    m_aPrezzi.clear();
    if (m_aCodiciPrezzo.size() < 19)
        throw std::invalid_argument("filter price codes");
    for (QString &code : m_aCodiciPrezzo)
        code = QStringLiteral("-1");
    const double always = GetOptionValue(QStringLiteral("TELAISEMPREINCLUSI"));
    static const char *suffix[] = {"", "-INOX", "-AL", "-INOX316", "-ZNPREV"};
    const auto inList = [this](int acc, std::initializer_list<int> values) {
        const int v = GetValAccessorio(acc);
        for (int x : values)
            if (v == x)
                return true;
        return false;
    };
    // Any one of these accessory values suppresses the separate frame code for all four groups.
    const bool basePriced = inList(188, {504, 3270}) || inList(189, {506, 3271}) || inList(202, {549, 3272});
    for (int k = 0; k < 4; ++k) {
        const infoCelleFiltro &g = m_celle[k];
        if (g.nId < 1 || g.nNumero < 1)
            continue;
        QString code = g.strCodicePrezzo;
        // An empty code must stay empty, as the suffix alone would look like a code of its own.
        if (GetValAccessorio(246) == 886 && !code.isEmpty())
            code += QStringLiteral("INOX");
        m_aCodiciPrezzo[3 * k] = code;
        if (m_bTelaiLamiera) {
            m_aCodiciPrezzo[3 * k] = QStringLiteral("-1");
            m_aCodiciPrezzo[3 * k + 1] = QStringLiteral("-1");
            // With sheet metal frames the filter code has just been dropped. Only an option of
            // exactly 0 drops the frame code too; an absent option reads -1 and goes on to it.
            if (always == 0)
                continue;
        }
        if (g.strCodiceTelaio.isEmpty() || basePriced || m_nMatTelaio < 0 || m_nMatTelaio > 4)
            m_aCodiciPrezzo[3 * k + 2] = QStringLiteral("-1");
        else
            m_aCodiciPrezzo[3 * k + 2] = g.strCodiceTelaio + QLatin1String(suffix[m_nMatTelaio]);
    }
    // Codes and price lines are matched by index, so the list must be as long as the codes before
    // prices are loaded.
    while (m_aPrezzi.size() < m_aCodiciPrezzo.size())
        m_aPrezzi.append(priceInfo());
    LoadPrezziCodici(m_aCodiciPrezzo, false);
    for (int k = 0; k < 4; ++k) {
        const infoCelleFiltro &g = m_celle[k];
        if (g.nNumero <= 0)
            continue;
        for (int j = 0; j < 3; ++j) {
            priceInfo &line = m_aPrezzi[3 * k + j];
            line.qta = g.nNumero;
            // Only positive prices are reduced, and the third slot of each group, the frame, takes
            // its own discount.
            if (line.prezzo > Currency())
                line.prezzo = Currency::fromDouble(line.prezzo.toDouble()
                                                   * (1.0 - (j == 2 ? s_dScontoTelai : s_dScontoFiltri)));
        }
    }
    if (m_celle[0].nId == m_celle[1].nId)
        for (int j = 0; j < 3; ++j)
            m_aPrezzi[3 + j] = m_aPrezzi[j];
    CalcCarpenteria();
    // This line lies beyond the slots of the cell groups and is entered as a single piece, so the
    // cell counts do not multiply it.
    priceInfo &sheet = m_aPrezzi[19];
    sheet.prezzo = CalcPrezzoLamiere(m_bFiltroRec ? 0 : 1);
    sheet.qta = 1.0;
}

// ---- production parameters ------------------------------------------------------

double CFiltri::GetParametro(const QString &name)
{
    const infoCelleFiltro &g0 = m_celle[0];
    const infoCelleFiltro &g1 = m_celle[1];
    // True when the smaller cells need a row beyond those computed: 3 rows with 1 column hold 3,
    // so 4 cells call for one more. ALTFILTROMEZZO and RMEZZE both depend on it.
    const bool extraRow =
        m_bColonnaExtra && g0.nRighe * g1.nColonne < g1.nNumero && g1.nColonne > 0;
    if (name == QLatin1String("POSXTAMP"))
        return m_dPosTamponamento;
    if (name == QLatin1String("ISPREFILTRO"))
        return m_bPrefiltro ? 1 : 0;
    if (name == QLatin1String("ISFILTROREC"))
        return m_bFiltroRec ? 1 : 0;
    // Width left over beside the wall, in millimetres: a section of 1300 with a wall of 1.184
    // leaves 116. TAMPY does the same for the height.
    if (name == QLatin1String("TAMPX"))
        return m_pOffer ? m_pOffer->GetBaseSect(m_nPosizione) - m_dBaseFiltri * 1000 : 0;
    if (name == QLatin1String("TAMPY"))
        return m_pOffer ? m_pOffer->GetAltezzaSect(m_nPosizione) - m_dAltFiltri * 1000 : 0;
    if (name == QLatin1String("BASEFILTRI"))
        return m_dBaseFiltri * 1000;
    if (name == QLatin1String("AREAFILTRI"))
        return m_dAreaFiltri;
    if (name == QLatin1String("RFILTRI") || name == QLatin1String("RINT"))
        return g0.nRighe;
    if (name == QLatin1String("CFILTRI"))
        return g0.nColonne;
    if (name == QLatin1String("ALTFILTRI"))
        return m_dAltFiltri * 1000;
    if (name == QLatin1String("SPESFILTRI"))
        return g0.nProfondita;
    if (name == QLatin1String("SPESFILTRIMEZZI"))
        return g1.nProfondita;
    if (name == QLatin1String("SPESFILTRIPRE"))
        return m_celle[2].nProfondita;
    if (name == QLatin1String("SPESFILTRIMEZZIPRE"))
        return m_celle[3].nProfondita;
    // The extra column and its prefilter, groups 4 and 6, are not in this count.
    if (name == QLatin1String("NCELLE"))
        return g0.nNumero + g1.nNumero + m_celle[2].nNumero + m_celle[3].nNumero;
    if (name == QLatin1String("NCELLE1"))
        return g0.nNumero + g1.nNumero;
    if (name == QLatin1String("NCELLEINTERE"))
        return g0.nNumero;
    if (name == QLatin1String("NCELLEMEZZE"))
        return g1.nNumero;
    if (name == QLatin1String("ALTFILTROINT"))
        return g0.nAltezza;
    // In an extra row the cell lies turned, so its base is what measures as height.
    if (name == QLatin1String("ALTFILTROMEZZO"))
        return extraRow && g0.nBase != g1.nBase ? g1.nBase : g1.nAltezza;
    if (name == QLatin1String("RMEZZE"))
        return g1.nRighe + (extraRow ? 1 : 0);
    if (name == QLatin1String("CMEZZE"))
        return g1.nColonne;
    if (name == QLatin1String("EFF"))
        return m_nEfficienza;
    if (name == QLatin1String("BASETEL"))
        return g0.nBaseTelaio;
    if (name == QLatin1String("ALTTEL"))
        return g0.nAltTelaio;
    if (name == QLatin1String("LENTEL"))
        return g0.nProfTelaio;
    if (name == QLatin1String("LENTASCAMORBIDA")) {
        const QString last = g0.strDimensioni.right(3);
        if (last == QLatin1String("535"))
            return 650;
        if (last == QLatin1String("636"))
            return 750;
        if (last == QLatin1String("737"))
            return 850;
        if (last == QLatin1String("915"))
            return 1020;
        return 2;
    }
    if (name == QLatin1String("SPESTELAIO"))
        return g0.nProfondita > 50 ? 20 : 15;
    if (name == QLatin1String("MATTELAIO"))
        return m_nMatTelaio;
    // Width from cell sizes alone, without frames. With 3 columns of 592, one of them replaced by
    // cells of 287, it gives 2 x 592 + 287 = 1471.
    if (name == QLatin1String("BASEFILTRINOTEL")) {
        const bool extraColumn = m_bColonnaExtra && g0.nColonne * g1.nRighe < g1.nNumero && g1.nRighe >= 1
                                 && g0.nAltezza != g1.nAltezza;
        return double(g0.nColonne - g1.nColonne) * g0.nBase
               + (extraColumn ? double(g1.nRighe) * g1.nAltezza : double(g1.nColonne) * g1.nBase);
    }
    // Sizes match either way round, and a size not listed adds nothing. Four cells of 610 x 610
    // and two of 610 x 305 give 64 + 16 = 80.
    if (name == QLatin1String("NCARTUCCE")) {
        double n = 0;
        for (int k = 0; k < 2; ++k) {
            const infoCelleFiltro &g = m_celle[k];
            const int a = g.nAltezza, b = g.nBase;
            if ((a == 508 && b == 610) || (a == 610 && b == 508))
                n += g.nNumero * 12;
            else if ((a == 508 && b == 305) || (a == 305 && b == 508))
                n += g.nNumero * 6;
            else if (a == 610 && b == 610)
                n += g.nNumero * 16;
            else if ((a == 305 && b == 610) || (a == 610 && b == 305))
                n += g.nNumero * 8;
        }
        return n;
    }
    if (name == QLatin1String("ISLAMFILTROREC"))
        return m_bFiltroRec && m_bTelaiLamiera ? 0 : 1;
    if (name == QLatin1String("QTASUPPORTI")) {
        if (!IsIspezione(1) && !m_bFiltroRec)
            return 0;
        const int a = (m_pOffer ? m_pOffer->GetBaseSect(m_nPosizione) : 0) - 2;
        int b = a, c = 1;
        // A base above 4000 is treated as two halves, each with its own supports: 5002 leaves
        // 5000, then two halves of 2500 with 3 each, so 6. From 8002 on the halves are too wide as
        // well and the result is 0.
        if (a > 4000) {
            b = a / 2;
            c = 2;
        }
        if (b <= 1300)
            return 2 * c;
        if (b < 3001)
            return 3 * c;
        if (b < 4001)
            return 4 * c;
        return 0;
    }
    if (name == QLatin1String("DIMFILTROREC") || name == QLatin1String("DIMFILTROREC1")) {
        const bool second = name == QLatin1String("DIMFILTROREC1");
        // Without rows of the second group its size must be 0, even if the group still holds a
        // cell height.
        if (second && g1.nRighe == 0)
            return 0;
        switch (second ? g1.nAltezza : g0.nAltezza) {
        case 287: return 238;
        case 490: return 438;
        case 592: return 543;
        default: return 0;
        }
    }
    // Sums the sizes of the rows, a gap of 60 between rows and a fixed 103.6. Two rows, one of 592
    // and one of 287, give 543 + 238 + 103.6 + 60 = 944.6.
    if (name == QLatin1String("LFILTRI")) {
        const double rows = g0.nRighe;
        return (rows - g1.nRighe) * GetParametro(QStringLiteral("DIMFILTROREC"))
               + g1.nRighe * GetParametro(QStringLiteral("DIMFILTROREC1")) + 103.6 + (rows * 60 - 60);
    }
    if (name == QLatin1String("FOROINIZIOMEZZE"))
        return double(g0.nRighe) * (g0.nAltezza - 52);
    if (name == QLatin1String("FOROFINEQUOTACINT")) {
        const double rint = g0.nRighe;
        const double rmezze = GetParametro(QStringLiteral("RMEZZE"));
        // The gaps of 60 lie between rows, so there is one fewer than rows unless a row of smaller
        // cells follows. Two rows of 592 give 1080 + 60 = 1140, or 1200 with such a row.
        double v = rint * (g0.nAltezza - 52) + (rmezze != 0 ? rint : rint - 1) * 60;
        if (m_bFiltroRec && GetOptionValue(QStringLiteral("ESECFILTROREC")) == 1)
            v += 78.8;
        return v;
    }
    if (name == QLatin1String("CONDFORI")) {
        const double rint = g0.nRighe;
        const double rmezze = GetParametro(QStringLiteral("RMEZZE"));
        // 1 when at least two rows meet, counting the smaller ones, which is when
        // FOROFINEQUOTACINT has a gap to add.
        return (rint > 0 && rmezze > 0) || (rint > 1 && rmezze == 0) ? 1 : 0;
    }
    if (name == QLatin1String("NPREFILTRI"))
        return GetValAccessorio(228) == 746 || GetValAccessorio(3) == 7 || GetValAccessorio(8) == 20
                       || GetValAccessorio(192) == 510
                   ? 2
                   : 1;
    if (name == QLatin1String("NUMRINFFILTRI")) {
        // BASE is not handled in this method, so the base class answers it. The limits apply after
        // taking off 2: a base of 1502 still gives 2, and above 4002 the result is 0.
        const double b = GetParametro(QStringLiteral("BASE")) - 2;
        if (b <= 1500)
            return 2;
        if (b <= 3000)
            return 3;
        if (b <= 4000)
            return 4;
        return 0;
    }
    if (name == QLatin1String("NOGIUNZIONE")) {
        // The last section and one followed by type 25 both give 0. IsModuleEnd makes the same
        // exception for type 25.
        CBaseSect *next = m_pOffer ? m_pOffer->GetSezione(m_nPosizione + 1) : nullptr;
        return next && next->GetTipo() != 25 ? 1 : 0;
    }
    // Names are compared exactly, case included; one that matches nothing above is left to the
    // base class.
    return CBaseSect::GetParametro(name);
}
