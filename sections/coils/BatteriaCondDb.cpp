// The condensing coil's row of SEZIONE_BATTERIECOND. The row's column order
// is its format: the select names the 62 columns in that order and the
// values are taken by position, so a table whose columns an upgrade
// appended reads the same as a new one.

#include "sections/coils/BatteriaCondSect.h"

#include "core/AppHelpers.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/Offer.h"
#include "offer/TextCut.h"
#include "sections/coils/CoilRowDb.h"
#include "sections/coils/PositionalRow.h"
#include "platform/MessageBox.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <utility>

namespace {

// The 62 columns, by position from 1.
const char *const kColumns[] = {
    "ID", "IDOffer", "IDSezOfferta", "Ranghi", "DpAir", "DpLiq", "PortataLiq", "TipoLiq", "Tgin", "Umgin",
    "TipoUmgin", "TipoPortLiq", "Potenza", "DescrizioneBatteria", "Tlin", "Tlout", "Tgout", "Umgout", "TipoBatt",
    "PassoAlette", "TipoTubo", "TipoAletta", "TipoPotenza", "Velliq", "Velgas", "NBatt", "TempCond", "Superficie",
    "NCircuiti", "Surrisc", "Sottoraff", "Dpliqc", "Safety", "NCimp", "CollIn", "CollOut", "TIPOSELEZIONE", "base",
    "alt", "predisp", "PORT", "TELAIO", "RISERVA1", "RISERVA2", "MODOCALCOLO", "AUTOCOIL", "NCGAS", "NOEUROVENT",
    "DIMFT", "TERMOSTATO", "COSTRUTTORE", "DIMCOLL", "AUTOPASSOALETTA", "FUORITUTTOL", "FUORITUTTOH",
    "COLLMATERIALE", "COLLDIREZIONE", "COLLDIMENSIONE", "SELPOS", "COLLDIMENSIONEOUT", "PORTATALIQKG",
    "VALORESELEZIONE"};
static_assert(sizeof kColumns / sizeof kColumns[0] == 62, "the condensing coil's row has 62 columns");

double r(double v, int decimals) { return RoundToDecimals(v, decimals); }
int flag(int v) { return v ? 1 : 0; }

using Row = qv::PositionalRow;

} // namespace

bool CBatteriaCondSect::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    COffer *u = unitOf();
    const bool templateUnit = u && u->m_bTemplate;
    const bool newKeys = u && (u->m_bNuovaOfferta || u->m_bNuovaUnita);
    const int oldKey = m_nIdSezOfferta;

    qv::TransactionScope step(session);
    bool ok = step.active() && CBaseSect::SaveToDB(rowKey, sectionKey, session);
    // A row only for a template or a calculated coil.
    const bool write = templateUnit || (m_bCalcolata && Ranghi != 0);
    if (ok && write && !newKeys && oldKey > 0)
        ok = qv::DeleteCoilRow(session, QStringLiteral("SEZIONE_BATTERIECOND"), rowKey, oldKey);
    if (ok && write) {
        // The 55 columns the insert names, each with the value as the row
        // keeps it. The header connections are kept as the calculation gave
        // them, so a reopened coil prints and prices its connections; its
        // model, fluid mass flow and the value asked for the selection are
        // kept too.
        const qv::CoilRowValues cols = qv::CoilRowHead(*this, rowKey, sectionKey, TloutCond) +
                                       qv::CoilRowValues{
            {"DescrizioneBatteria", qv::CutText(DescrizioneBatteria, 50)},
            {"PORTATALIQKG", r(PORTATALIQKG, 3)},
            {"VALORESELEZIONE", r(ValoreSelezione, 2)},
            {"NBatt", NBatt},
            {"TempCond", r(TempCond, 5)},
            {"Superficie", r(Superficie, 3)},
            {"Surrisc", r(Surrisc, 2)},
            {"Sottoraff", r(Sottoraff, 2)},
            {"Dpliqc", r(DPLIQC, 2)},
            {"NCircuiti", int(NCircuiti)},
            {"Safety", r(safety, 2)},
            {"NCimp", int(NCimp)},
            {"CollIn", qv::CutText(Collin, 15)},
            {"CollOut", qv::CutText(Collout, 15)},
            {"TIPOSELEZIONE", TIPOSELEZIONE},
            {"base", int(BASE)},
            {"alt", int(ALT)},
            {"predisp", PREDISP},
            {"PORT", r(PORT, 2)},
            {"TELAIO", TELAIO},
            {"MODOCALCOLO", int(MODOCALCOLO)},
            {"NCGAS", NCGAS},
            {"NOEUROVENT", m_nNoEurovent},
            {"DIMFT", flag(DIMFT)},
            {"TERMOSTATO", TERMOSTATO},
            {"COSTRUTTORE", COSTRUTTORE},
            {"DIMCOLL", DIMCOLL},
            {"AUTOPASSOALETTA", AUTOPASSOALETTA},
            {"FUORITUTTOL", r(FUORITUTTOL, 6)},
            {"FUORITUTTOH", r(FUORITUTTOH, 6)},
            {"COLLMATERIALE", COLLMATERIALE},
            {"COLLDIREZIONE", COLLDIREZIONE},
            {"COLLDIMENSIONE", COLLDIMENSIONE},
            {"SELPOS", SELPOS},
            {"COLLDIMENSIONEOUT", COLLDIMENSIONEOUT},
        };
        ok = qv::InsertCoilRow(session, QStringLiteral("Sezione_BatterieCond"), QStringLiteral("SEZIONE_BATTERIECOND"), cols);
    }
    if (ok)
        ok = step.commit();
    else
        step.rollback();
    m_nIdSezOfferta = ok ? sectionKey : oldKey;
    return ok;
}

bool CBatteriaCondSect::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    const bool accessories = CBaseSect::LoadFromDB(session, rowKey, sectionKey);
    COffer *u = unitOf();
    // The maker before this load: its calculation-mode fallback depends on it.
    const int makerBefore = COSTRUTTORE;

    QSqlQuery q(session);
    m_rowFound = qv::SelectCoilRow(q, QStringLiteral("SEZIONE_BATTERIECOND"), kColumns, sectionKey);
    // Without a row (the load says it found none) every column reads as a
    // new coil's value (the scratch record); a null column takes its rule
    // below.
    const CBatteriaCondSect fresh;
    const Row row(m_rowFound ? &q : nullptr);
    const auto num = [&row](int pos, double def) { return row.has(pos) ? row.num(pos) : def; };
    const auto whole = [&row](int pos, int def) { return row.has(pos) ? row.whole(pos) : def; };

    Ranghi = qint16(whole(4, fresh.Ranghi));
    DpAir = num(5, fresh.DpAir);
    DpLiq = num(6, fresh.DpLiq);
    PortataLiq = num(7, fresh.PortataLiq);
    TipoLiq = qint16(whole(8, fresh.TipoLiq));
    Tgin = num(9, fresh.Tgin);
    Umgin = num(10, fresh.Umgin);
    UMGIN1 = Umgin;
    TipoUmgin = qint16(whole(11, fresh.TipoUmgin));
    TipoPortLiq = qint16(whole(12, fresh.TipoPortLiq));
    Potenza = num(13, fresh.Potenza);
    DescrizioneBatteria = row.has(14) ? qv::CutText(row.text(14), 50) : fresh.DescrizioneBatteria;
    Tlin = num(15, fresh.Tlin);
    TloutCond = num(16, fresh.TloutCond);
    Tgout = num(17, fresh.Tgout);
    Umgout = num(18, fresh.Umgout);
    TipoBatt = qint16(whole(19, fresh.TipoBatt));
    if (TipoBatt <= 0)
        TipoBatt = qint16(GetOptionValue(QStringLiteral("DEF_GEOM_BATTVAP")));
    PassoAlette = num(20, fresh.PassoAlette);
    TipoTubo = qint16(whole(21, fresh.TipoTubo));
    TipoAletta = qint16(whole(22, fresh.TipoAletta));
    TipoPotenza = qint16(whole(23, fresh.TipoPotenza));
    Velliq = num(24, fresh.Velliq);
    Velgas = num(25, fresh.Velgas);
    NBatt = whole(26, fresh.NBatt);
    TempCond = num(27, fresh.TempCond);
    Superficie = num(28, fresh.Superficie);
    NCircuiti = qint16(whole(29, fresh.NCircuiti));
    Surrisc = num(30, fresh.Surrisc);
    Sottoraff = num(31, fresh.Sottoraff);
    DPLIQC = num(32, fresh.DPLIQC);
    safety = num(33, fresh.safety);
    NCimp = qint16(whole(34, fresh.NCimp));
    Collin = row.has(35) ? row.text(35) : fresh.Collin;
    Collout = row.has(36) ? row.text(36) : fresh.Collout;
    TIPOSELEZIONE = whole(37, fresh.TIPOSELEZIONE);
    BASE = qint16(whole(38, fresh.BASE));
    ALT = qint16(whole(39, fresh.ALT));
    PREDISP = whole(40, fresh.PREDISP);
    PORT = num(41, fresh.PORT);
    if (PORT == 0.0 && u)
        PORT = u->GetPortataAt(m_nPosizione);
    TELAIO = whole(42, fresh.TELAIO);

    // The calculation mode before the maker, whose value it reads as it was
    // before this load.
    MODOCALCOLO = qint16(row.has(45) && row.whole(45) >= 0
                             ? row.whole(45)
                             : GetOptionValue(makerBefore == 7 ? QStringLiteral("MODALITAFACO")
                                                               : QStringLiteral("MODALITADBM")));
    NCGAS = row.has(47) && row.whole(47) > 0 ? row.whole(47) : 0;
    m_nNoEurovent = row.has(48) ? row.whole(48) : 0;
    if (GetOptionValue(QStringLiteral("FUORITUTTOBATTERIA")) == 1.0)
        DIMFT = row.has(49) && row.whole(49) == 1 ? 1 : 0;
    TERMOSTATO = row.has(50) && row.whole(50) > 0 ? row.whole(50) : 0;
    COSTRUTTORE = row.has(51) && row.whole(51) > 0 ? row.whole(51) : int(GetOptionValue(QStringLiteral("BATTERIADEF")));
    DIMCOLL = row.has(52) && row.whole(52) > 0 ? row.whole(52) : 1;
    AUTOPASSOALETTA = row.has(53) ? row.whole(53) : 0;
    FUORITUTTOL = row.has(54) && row.num(54) > 0 ? row.num(54) : -1.0;
    FUORITUTTOH = row.has(55) && row.num(55) > 0 ? row.num(55) : -1.0;
    FuoriTuttoHDato = FUORITUTTOH > 0 ? 1 : 0;
    COLLMATERIALE = row.has(56) && row.whole(56) >= 0 ? row.whole(56) : -1;
    COLLDIREZIONE = row.has(57) && row.whole(57) > 0 ? row.whole(57) : 0;
    COLLDIMENSIONE = row.has(58) && row.whole(58) > 0 ? row.whole(58) : 0;
    SELPOS = row.has(59) && row.whole(59) >= 0 ? row.whole(59) : -1;
    COLLDIMENSIONEOUT = row.has(60) && row.whole(60) > 0 ? row.whole(60) : 0;
    CollDimensioneData = COLLDIMENSIONEOUT > 0 ? 1 : 0;
    // The fluid's mass flow; a row written without it has none.
    PORTATALIQKG = row.has(61) ? row.num(61) : 0.0;

    // The fluid's name goes with its id (the name itself is not stored).
    NomeFluido = NomeCondensante(TipoLiq);

    // Selection value.
    switch (TipoPotenza) {
    case 1: ValoreSelezione = Potenza; break;
    case 2: ValoreSelezione = RoundToDecimals(Potenza / 860.0, 2); break;
    case 3: ValoreSelezione = Tgout; break;
    case 4: ValoreSelezione = Ranghi; break;
    default: break;
    }
    // The value asked, where the row keeps it; a row without it has only
    // the result.
    if (row.has(62) && TipoPotenza >= 1 && TipoPotenza <= 3)
        ValoreSelezione = row.num(62);

    // The results the row leaves empty (the table keeps no S/T ratio and no
    // condensate): a rating of the opened coil gives them.
    m_emptyStored = QStringList{QStringLiteral("RappST"), QStringLiteral("Condensa")};
    static const std::pair<int, const char *> results[] = {
        {5, "DpAir"},   {6, "DpLiq"},   {7, "PortataLiq"},  {13, "Potenza"},   {17, "Tgout"},  {18, "Umgout"},
        {24, "Velliq"}, {25, "Velgas"}, {28, "Superficie"}, {29, "NCircuiti"}, {32, "DPLIQC"}};
    for (const auto &[pos, member] : results)
        if (!row.has(pos))
            m_emptyStored << QLatin1String(member);
    if (DescrizioneBatteria.trimmed().isEmpty())
        m_emptyStored << QStringLiteral("DescrizioneBatteria");
    qv::MarkZeroResultsEmpty(*this);

    m_nIdSezOfferta = sectionKey;
    return m_rowFound && accessories;
}
