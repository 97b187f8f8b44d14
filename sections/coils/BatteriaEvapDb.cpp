// The evaporator's row of SEZIONE_BATTERIEEVAP. The row's column order is
// its format: the select names the 81 columns in that order and the values
// are taken by position, so a table whose columns an upgrade appended reads
// the same as a new one.

#include "sections/coils/BatteriaEvapSect.h"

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

// The 81 columns, by position from 1.
const char *const kColumns[] = {
    "ID", "IDOffer", "IDSezOfferta", "Ranghi", "DpAir", "DpLiq", "PortataLiq", "TipoLiq", "Tgin", "Umgin",
    "TipoUmgin", "TipoPortLiq", "Potenza", "DescrizioneBatteria", "Tlin", "Tlout", "Tgout", "Umgout", "TipoBatt",
    "PassoAlette", "TipoTubo", "TipoAletta", "TipoPotenza", "Velliq", "Velgas", "PresCond", "PresEvap", "Condensa",
    "RappST", "NBatt", "Separatore", "Superficie", "Ncircuiti", "RISERVA1", "Surrisc", "Sottoraff", "DiametroDistr",
    "DPLIQC", "SAFETY", "COLLOUT", "MATBAC", "TIPOSELEZIONE", "base", "alt", "predisp", "PORT", "TELAIO", "NCGAS",
    "RISERVA2", "RISERVA3", "RISERVA4", "MODOCALCOLO", "AUTOCOIL", "NOEUROVENT", "DIMFT", "COSTRUTTORE",
    "STAMPAVERIFICA", "TRATINVERNO", "VERIFICA", "PORTATALIQVER", "POTENZAVER", "TGINVER", "TGOUTVER", "TLINVER",
    "TLOUTVER", "UMGINVER", "UMGOUTVER", "TEMPUSCITAFREDDAVER", "TERMOSTATO", "RESAMAX", "DPMAX",
    "AUTOPASSOALETTA", "FUORITUTTOL", "FUORITUTTOH", "COLLMATERIALE", "COLLDIREZIONE", "COLLDIMENSIONE", "SELPOS",
    "DIMCOLL", "PORTATALIQKG", "VALORESELEZIONE"};
static_assert(sizeof kColumns / sizeof kColumns[0] == 81, "the evaporator row has 81 columns");

double r(double v, int decimals) { return RoundToDecimals(v, decimals); }
int flag(int v) { return v ? 1 : 0; }

using Row = qv::PositionalRow;

} // namespace

bool CBatteriaEvapSect::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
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
        ok = qv::DeleteCoilRow(session, QStringLiteral("SEZIONE_BATTERIEEVAP"), rowKey, oldKey);
    if (ok && write) {
        // The 75 columns the insert names, each with the value as the row
        // keeps it: the coil's model, its refrigerant mass flow and the value
        // asked for the selection too, so that the coil opened again shows
        // them as they were.
        const qv::CoilRowValues cols = qv::CoilRowHead(*this, rowKey, sectionKey, TempCondensazione) +
                                       qv::CoilRowValues{
            {"DescrizioneBatteria", qv::CutText(DescrizioneBatteria, 50)},
            {"PORTATALIQKG", r(PORTATALIQKG, 3)},
            {"VALORESELEZIONE", r(ValoreSelezioneED, 2)},
            {"PresCond", r(PresCond, 2)},
            {"PresEvap", r(PresEvap, 2)},
            {"Condensa", r(CondensaED, 2)},
            {"RappST", r(RappST, 2)},
            {"NBatt", NBatt},
            {"Separatore", Separatore},
            {"Superficie", r(Superficie, 3)},
            {"Surrisc", r(Surrisc, 2)},
            {"Sottoraff", r(Sottoraff, 2)},
            {"DiametroDistr", r(DXPartSize, 0)},
            {"Ncircuiti", int(NCircuiti)},
            {"DPLIQC", r(DPLIQC, 2)},
            {"SAFETY", r(safety, 2)},
            {"COLLOUT", qv::CutText(Collout, 15)},
            {"MATBAC", MATBAC},
            {"TIPOSELEZIONE", TIPOSELEZIONE},
            {"base", int(BASE)},
            {"alt", int(ALT)},
            {"predisp", PREDISP},
            {"PORT", r(PORT, 2)},
            {"TELAIO", TELAIO},
            {"NCGAS", int(NCGAS)},
            {"MODOCALCOLO", int(MODOCALCOLO)},
            {"NOEUROVENT", m_nNoEurovent},
            {"DIMFT", flag(DIMFT)},
            {"COSTRUTTORE", COSTRUTTORE},
            {"STAMPAVERIFICA", flag(STAMPAVERIFICA)},
            {"TRATINVERNO", TRATINVERNO},
            {"VERIFICA", VERIFICA},
            {"PORTATALIQVER", r(PORTATALIQVER, 2)},
            {"POTENZAVER", r(POTENZAVER, 2)},
            {"TGINVER", r(TGINVER, 2)},
            {"TGOUTVER", r(TGOUTVER, 2)},
            {"TLINVER", r(TLINVER, 2)},
            {"TLOUTVER", r(TLOUTVER, 2)},
            {"UMGINVER", r(UMGINVER, 2)},
            {"UMGOUTVER", r(UMGOUTVER, 2)},
            {"TEMPUSCITAFREDDAVER", r(TEMPUSCITAFREDDAVER, 2)},
            {"TERMOSTATO", TERMOSTATO},
            {"RESAMAX", flag(RESAMAX)},
            {"DPMAX", r(CIRCUITIDPMAX, 2)},
            {"AUTOPASSOALETTA", AUTOPASSOALETTA},
            {"FUORITUTTOL", r(FUORITUTTOL, 6)},
            {"FUORITUTTOH", r(FUORITUTTOH, 6)},
            {"COLLMATERIALE", COLLMATERIALE},
            {"COLLDIREZIONE", COLLDIREZIONE},
            {"COLLDIMENSIONE", COLLDIMENSIONE},
            {"SELPOS", SELPOS},
            {"DIMCOLL", DIMCOLL},
        };
        ok = qv::InsertCoilRow(session, QStringLiteral("Sezione_BatterieEvap"), QStringLiteral("SEZIONE_BATTERIEEVAP"), cols);
    }
    if (ok)
        ok = step.commit();
    else
        step.rollback();
    m_nIdSezOfferta = ok ? sectionKey : oldKey;
    return ok;
}

bool CBatteriaEvapSect::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    const bool accessories = CBaseSect::LoadFromDB(session, rowKey, sectionKey);
    COffer *u = unitOf();
    // What a missing row or a null column leaves: a new evaporator's values.
    const CBatteriaEvapSect fresh;

    QSqlQuery q(session);
    m_rowFound = qv::SelectCoilRow(q, QStringLiteral("SEZIONE_BATTERIEEVAP"), kColumns, sectionKey);
    if (!m_rowFound) {
        // A row that is not there (or a table that cannot be read) leaves the
        // values of a new evaporator, and the load says it failed.
#define QV_EVAP_ROW(X)                                                                                       \
    X(Ranghi) X(DpAir) X(DpLiq) X(PortataLiq) X(TipoLiq) X(Tgin) X(Umgin) X(TipoUmgin) X(TipoPortLiq) X(Potenza)    \
        X(DescrizioneBatteria) X(Tlin) X(TempCondensazione) X(Tgout) X(Umgout) X(TipoBatt) X(PassoAlette)         \
            X(TipoTubo) X(TipoAletta) X(TipoPotenza) X(Velliq) X(Velgas) X(PresCond) X(PresEvap) X(CondensaED)     \
                X(RappST) X(NBatt) X(Separatore) X(Superficie) X(NCircuiti) X(Surrisc) X(Sottoraff) X(DXPartSize)  \
                    X(DPLIQC) X(safety) X(Collout) X(MATBAC) X(TIPOSELEZIONE) X(PREDISP) X(TELAIO) X(NCGAS)        \
                        X(MODOCALCOLO) X(m_nNoEurovent) X(COSTRUTTORE) X(TERMOSTATO) X(CIRCUITIDPMAX)              \
                            X(AUTOPASSOALETTA) X(FUORITUTTOL) X(FUORITUTTOH) X(COLLMATERIALE) X(COLLDIREZIONE)     \
                                X(COLLDIMENSIONE) X(SELPOS) X(DIMCOLL) X(ValoreSelezioneED)
#define QV_COPY(m) m = fresh.m;
        QV_EVAP_ROW(QV_COPY)
#undef QV_COPY
#undef QV_EVAP_ROW
        UMGIN1 = Umgin;
        Condensa = CondensaED;
        PORTATALIQKG = fresh.PORTATALIQKG;
        m_emptyStored.clear();
        PORT = u ? u->GetPortataAt(m_nPosizione) : 0.0;
        NomeFluido = NomeRefrigerante(TipoLiq);
        m_nIdSezOfferta = sectionKey;
        return false;
    }
    const Row row(&q);

    Ranghi = qint16(row.whole(4));
    DpAir = row.num(5);
    DpLiq = row.num(6);
    PortataLiq = row.num(7);
    TipoLiq = qint16(row.whole(8));
    Tgin = row.num(9);
    Umgin = row.num(10);
    UMGIN1 = Umgin;
    TipoUmgin = qint16(row.whole(11));
    TipoPortLiq = qint16(row.whole(12));
    Potenza = row.num(13);
    DescrizioneBatteria = qv::CutText(row.text(14), 50);
    Tlin = row.num(15);
    TempCondensazione = row.num(16);
    Tgout = row.num(17);
    Umgout = row.num(18);
    TipoBatt = qint16(row.whole(19));
    PassoAlette = row.num(20);
    TipoTubo = qint16(row.whole(21));
    TipoAletta = qint16(row.whole(22));
    TipoPotenza = qint16(row.whole(23));
    Velliq = row.num(24);
    Velgas = row.num(25);
    PresCond = row.num(26);
    PresEvap = row.num(27);
    CondensaED = row.num(28);
    Condensa = CondensaED;
    RappST = row.num(29);
    NBatt = row.whole(30);
    Separatore = row.whole(31);
    Superficie = row.num(32);
    NCircuiti = qint16(row.whole(33));
    Surrisc = row.num(35);
    Sottoraff = row.num(36);
    DXPartSize = row.num(37);
    DPLIQC = row.num(38);
    safety = row.num(39);
    Collout = row.text(40);
    MATBAC = row.whole(41);
    TIPOSELEZIONE = row.whole(42);
    BASE = qint16(row.whole(43));
    ALT = qint16(row.whole(44));
    PREDISP = row.whole(45);
    PORT = row.num(46);
    if (PORT == 0.0 && u)
        PORT = u->GetPortataAt(m_nPosizione);
    TELAIO = row.whole(47);
    NCGAS = qint16(row.has(48) && row.whole(48) > 0 ? row.whole(48) : 0);
    // The refrigerant's mass flow; a row written without it has none.
    PORTATALIQKG = row.has(80) ? row.num(80) : 0.0;

    // The refrigerant's name goes with its id (the name itself is not stored).
    NomeFluido = NomeRefrigerante(TipoLiq);

    // Selection value.
    switch (TipoPotenza) {
    case 1: ValoreSelezioneED = Potenza; break;
    case 2: ValoreSelezioneED = RoundToDecimals(Potenza / 860.0, 2); break;
    case 3: ValoreSelezioneED = Tgout; break;
    case 4: ValoreSelezioneED = Ranghi; break;
    default: break;
    }
    // The value asked, where the row keeps it (an outlet of 14 °C stays 14,
    // whatever the coil reached); a row without it has only the result.
    if (row.has(81) && TipoPotenza >= 1 && TipoPotenza <= 3)
        ValoreSelezioneED = row.num(81);

    // The results the row leaves empty: a rating of the opened coil gives them.
    m_emptyStored.clear();
    static const std::pair<int, const char *> results[] = {
        {5, "DpAir"},     {6, "DpLiq"},     {7, "PortataLiq"}, {13, "Potenza"},    {17, "Tgout"},
        {18, "Umgout"},   {24, "Velliq"},   {25, "Velgas"},    {26, "PresCond"},   {27, "PresEvap"},
        {28, "Condensa"}, {29, "RappST"},   {32, "Superficie"}, {33, "NCircuiti"}, {37, "DXPartSize"},
        {38, "DPLIQC"}};
    for (const auto &[pos, member] : results)
        if (!row.has(pos))
            m_emptyStored << QLatin1String(member);
    if (DescrizioneBatteria.trimmed().isEmpty())
        m_emptyStored << QStringLiteral("DescrizioneBatteria");
    // A coil with a result has a face area, an S/T ratio and a refrigerant
    // flow: a zero is a row written without them.
    qv::MarkZeroResultsEmpty(*this);

    // The maker before the calculation mode, whose fallback depends on it.
    COSTRUTTORE = row.has(56) && row.whole(56) > 0 ? row.whole(56) : int(GetOptionValue(QStringLiteral("BATTERIADEF")));
    MODOCALCOLO = qint16(row.has(52) && row.whole(52) >= 0
                             ? row.whole(52)
                             : GetOptionValue(COSTRUTTORE == 7 ? QStringLiteral("MODALITAFACO")
                                                               : QStringLiteral("MODALITADBM")));
    m_nNoEurovent = row.whole(54);
    const double overall = GetOptionValue(QStringLiteral("FUORITUTTOBATTERIA"));
    if (overall == 1.0 || overall == 2.0)
        DIMFT = row.has(55) && row.whole(55) == 1 ? 1 : 0;

    // Check group, only from a row that has it.
    if (row.has(57)) {
        STAMPAVERIFICA = row.whole(57) != 0 ? 1 : 0;
        TRATINVERNO = row.whole(58);
        VERIFICA = row.whole(59);
        PORTATALIQVER = row.num(60);
        POTENZAVER = row.num(61);
        TGINVER = row.num(62);
        TGOUTVER = row.num(63);
        TLINVER = row.num(64);
        TLOUTVER = row.num(65);
        UMGINVER = row.num(66);
        UMGOUTVER = row.num(67);
        TEMPUSCITAFREDDAVER = row.num(68);
        RESAMAX = row.whole(70) > 0 ? 1 : 0;
        TIPOPOTENZAVER = fresh.TIPOPOTENZAVER;
        if (PORTATALIQVER < 100)
            PortataVerData = 0;
        // The check inlet is the air at this coil; the unit's winter
        // coil-inlet state stays the one its treatment conditions give.
    }
    TERMOSTATO = row.whole(69) > 0 ? row.whole(69) : 0;
    CIRCUITIDPMAX = row.num(71) > 0 ? row.num(71) : 20.0;
    AUTOPASSOALETTA = row.whole(72);
    FUORITUTTOL = row.num(73) > 0 ? row.num(73) : -1.0;
    FUORITUTTOH = row.num(74) > 0 ? row.num(74) : -1.0;
    FuoriTuttoHDato = FUORITUTTOH > 0 ? 1 : 0;
    COLLMATERIALE = row.has(75) && row.whole(75) >= 0 ? row.whole(75) : -1;
    COLLDIREZIONE = row.whole(76) > 0 ? row.whole(76) : 0;
    COLLDIMENSIONE = row.whole(77) > 0 ? row.whole(77) : 0;
    CollDimensioneData = COLLDIMENSIONE > 0 ? 1 : 0;
    SELPOS = row.has(78) && row.whole(78) >= 0 ? row.whole(78) : -1;
    DIMCOLL = row.whole(79) > 0 ? row.whole(79) : 1;

    m_nIdSezOfferta = sectionKey;
    return accessories;
}
