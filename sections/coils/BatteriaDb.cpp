// The water coil's row of SEZIONE_BATTERIE: written after the section's
// accessory choices in one step, read back by column name so that a table
// whose columns were added by an upgrade reads the same as a new one.

#include "sections/coils/BatteriaSect.h"
#include "core/DbFailure.h"
#include "core/KeptStatements.h"
#include "core/Language.h"

#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/Offer.h"
#include "offer/OfferDbSql.h"
#include "offer/TextCut.h"
#include "sections/coils/CoilRowDb.h"
#include "platform/MessageBox.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

double r2(double v) { return RoundToDecimals(v, 2); }
double r3(double v) { return RoundToDecimals(v, 3); }
int flag(int v) { return v ? 1 : 0; }

// The check's liquid as its column stores it: the outlet temperature given,
// or the flow. A check whose flow was never given (a coil put in or read
// without one) takes the selection's, as its tab takes it: stored so, the
// coil comes back as it was shown, where a column left at 0 would be read
// back as no liquid (the check given by an outlet of 40 °C) and saved as
// that the next time. Only a rated coil's flow is the selection's; one
// below 100 would be read back as an outlet temperature: neither is stored.
double storedCheckLiquid(const CBatteriaSect &s)
{
    if (s.PortataVerData == 0)
        return s.TLOUTVERDATO;
    if (s.PORTATALIQVER > 0)
        return s.PORTATALIQVER;
    const double selection = RoundToDecimals(s.PortataLiq, 0);
    return s.m_bEsitoCalcolo && selection >= 100 ? selection : s.PORTATALIQVER;
}

} // namespace

bool CBatteriaSect::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    COffer *u = unitOf();
    const bool templateUnit = u && u->m_bTemplate;
    const bool newKeys = u && (u->m_bNuovaOfferta || u->m_bNuovaUnita);
    const int oldKey = m_nIdSezOfferta;

    qv::TransactionScope step(session);
    bool ok = step.active() && CBaseSect::SaveToDB(rowKey, sectionKey, session);
    // A coil row only for a template or a selected coil.
    const bool write = templateUnit || m_bSalvaSempre || (m_bCalcolata && Ranghi != 0);
    if (ok && write && !newKeys && oldKey > 0) {
        QSqlQuery del(session);
        del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_BATTERIE WHERE IDSEZOFFERTA = ?")));
        del.addBindValue(oldKey);
        ok = del.exec();
    }
    if (ok && write) {
        QList<std::pair<const char *, QVariant>> cols = {
            {"IDOffer", rowKey}, {"IDSezOfferta", sectionKey}, {"Ranghi", int(Ranghi)}, {"DpAir", DpAir},
            {"DpLiq", DpLiq}, {"PortataLiq", PortataLiq}, {"TipoLiq", int(TipoLiq)},
            {"PercGlicole", r2(PercGlicole)}, {"Tgin", r2(Tgin)}, {"Umgin", r2(Umgin)}, {"TipoUmgin", int(TipoUmgin)},
            {"TipoPortLiq", int(TipoPortLiq)}, {"Potenza", Potenza},
            {"DescrizioneBatteria", qv::CutText(DescrizioneBatteria, 50)}, {"Tlin", r2(Tlin)}, {"Tlout", r2(Tlout)},
            {"Tgout", Tgout}, {"Umgout", Umgout}, {"TipoBatt", int(TipoBatt)},
            {"PassoAlette", r2(PassoAlette)}, {"TipoTubo", int(TipoTubo)}, {"TipoAletta", int(TipoAletta)},
            {"TipoPotenza", int(TipoPotenza)}, {"Velliq", Velliq}, {"Velgas", Velgas},
            {"TipoGlic", int(TipoGlic)}, {"CIRCUITIDPMAX", r2(CIRCUITIDPMAX)}, {"TipoCircuiti", int(TipoCircuiti)},
            {"Condensa", Condensa}, {"RappST", RappST}, {"NBatt", NBatt}, {"Spessore", int(Spessore)},
            {"Separatore", Separatore}, {"Collin", Collin.left(10)}, {"NCircuiti", int(NCircuiti)},
            {"Superficie", Superficie}, {"PORTATALIQKG", PORTATALIQKG}, {"safety", r2(safety)},
            {"TERMOSTATO", TERMOSTATO}, {"UMGIN1", UMGIN1}, {"TLOUT1", TLOUT1}, {"MATBAC", MATBAC},
            {"TIPOSELEZIONE", TIPOSELEZIONE}, {"BASE", int(BASE)}, {"ALT", int(ALT)}, {"PREDISP", PREDISP},
            {"PORT", r2(PORT)}, {"TELAIO", TELAIO}, {"TIPOPOTENZAVER", int(TIPOPOTENZAVER)},
            {"STAMPAVERIFICA", flag(STAMPAVERIFICA)}, {"TRATINVERNO", TRATINVERNO}, {"VERIFICA", VERIFICA},
            {"PORTATALIQVER", r2(storedCheckLiquid(*this))}, {"POTENZAVER", r2(POTENZAVER)}, {"TGINVER", r2(TGINVER)},
            {"TGOUTVER", r2(TGOUTVER)}, {"TLINVER", r2(TLINVER)}, {"TLOUTVER", r2(TLOUTVER)},
            {"UMGINVER", r2(UMGINVER)}, {"UMGOUTVER", r2(UMGOUTVER)}, {"TEMPUSCITAFREDDAVER", r2(TEMPUSCITAFREDDAVER)},
            {"BATTNUOVE", 1}, {"COSTRUTTORE", COSTRUTTORE}, {"MODOCALCOLO", int(MODOCALCOLO)}, {"AUTOCOIL", AUTOCOIL},
            {"NOEUROVENT", m_nNoEurovent}, {"DIMFT", flag(DIMFT)}, {"RESAMAX", flag(RESAMAX)}, {"DIMCOLL", DIMCOLL},
            {"AUTOPASSOALETTA", AUTOPASSOALETTA}, {"FUORITUTTOL", FUORITUTTOL}, {"FUORITUTTOH", FUORITUTTOH},
            {"COLLMATERIALE", COLLMATERIALE}, {"COLLDIREZIONE", COLLDIREZIONE}, {"COLLDIMENSIONE", COLLDIMENSIONE},
            {"SELPOS", SELPOS},
        };
        // A coil of a new unit that no calculation rated (the wizard's or a
        // template's choice, its page not calculated) holds no results:
        // its result columns stay empty, so that opening the unit rates the
        // coil for them instead of reading its placeholders as results.
        static const QSet<QString> results = {QStringLiteral("DpAir"),     QStringLiteral("DpLiq"),   QStringLiteral("PortataLiq"),
                                              QStringLiteral("Potenza"),   QStringLiteral("Tgout"),   QStringLiteral("Umgout"),
                                              QStringLiteral("Velliq"),    QStringLiteral("Velgas"),  QStringLiteral("Condensa"),
                                              QStringLiteral("RappST"),    QStringLiteral("Superficie"),
                                              QStringLiteral("PORTATALIQKG"), QStringLiteral("UMGIN1"), QStringLiteral("TLOUT1"),
                                              QStringLiteral("DescrizioneBatteria")};
        const bool noResult = newKeys && !m_bEsitoCalcolo && !templateUnit;
        QStringList names, marks;
        for (auto &c : cols) {
            if (noResult && results.contains(QString::fromLatin1(c.first)))
                c.second = QVariant(c.second.metaType());
            names << QString::fromLatin1(c.first);
            marks << QStringLiteral("?");
        }
        QSqlQuery ins(session);
        ok = ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO SEZIONE_BATTERIE (%1) VALUES (%2)")
                                             .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))));
        for (const auto &c : cols)
            ins.addBindValue(c.second);
        ok = ok && ins.exec();
        if (!ok)
            qv::ReportDbFailure(UserText(3430132, QStringLiteral("SEZIONE_BATTERIE: ")), ins.lastError());
    }
    if (ok)
        ok = step.commit();
    else
        step.rollback();
    m_nIdSezOfferta = ok ? sectionKey : oldKey;
    return ok;
}

bool CBatteriaSect::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    const bool accessories = CBaseSect::LoadFromDB(session, rowKey, sectionKey);
    COffer *u = unitOf();
    const bool templateUnit = u && u->m_bTemplate;

    // A new coil gives the values a missing row or a missing column leaves.
    CBatteriaSect fresh(m_nTipo);
    // Every coil of an opened unit reads its row with this statement: it is
    // kept prepared on the session, and the row's columns are found by name
    // through an index built once per column layout.
    qv::KeptQuery kept(session, QStringLiteral("SELECT * FROM SEZIONE_BATTERIE WHERE IDSEZOFFERTA = ?"), {sectionKey});
    QSqlQuery &q = kept.query();
    const bool opened = kept.ok();
    const bool found = opened && q.next();
    if (!opened || (!found && q.lastError().isValid())) {
        // A row the engine cannot read is no missing row: no default takes its place.
        qv::ReportDbFailure(QStringLiteral("SEZIONE_BATTERIE"), q.lastError());
        return false;
    }
    const QSqlRecord record = found ? q.record() : QSqlRecord();
    const qv::offerdb::Row row{record};
    const auto has = [&](const char *name) { return !row.isNull(name); };
    const auto num = [&](const char *name, double def) { return has(name) ? row.d(name) : def; };
    const auto whole = [&](const char *name, int def) { return has(name) ? row.i(name) : def; };

    Ranghi = qint16(whole("Ranghi", fresh.Ranghi));
    DpAir = num("DpAir", fresh.DpAir);
    DpLiq = num("DpLiq", fresh.DpLiq);
    PortataLiq = num("PortataLiq", fresh.PortataLiq);
    TipoLiq = qint16(whole("TipoLiq", fresh.TipoLiq));
    PercGlicole = num("PercGlicole", fresh.PercGlicole);
    Tgin = num("Tgin", fresh.Tgin);
    Umgin = num("Umgin", fresh.Umgin);
    TipoUmgin = qint16(whole("TipoUmgin", fresh.TipoUmgin));
    TipoPortLiq = qint16(whole("TipoPortLiq", fresh.TipoPortLiq));
    Potenza = num("Potenza", fresh.Potenza);
    DescrizioneBatteria = has("DescrizioneBatteria") ? row.v("DescrizioneBatteria").toString().left(50)
                                                     : fresh.DescrizioneBatteria;
    Tlin = num("Tlin", fresh.Tlin);
    Tlout = num("Tlout", fresh.Tlout);
    Tgout = num("Tgout", fresh.Tgout);
    Umgout = num("Umgout", fresh.Umgout);
    TipoBatt = qint16(whole("TipoBatt", fresh.TipoBatt));
    PassoAlette = num("PassoAlette", fresh.PassoAlette);
    TipoTubo = qint16(whole("TipoTubo", fresh.TipoTubo));
    TipoAletta = qint16(whole("TipoAletta", fresh.TipoAletta));
    TipoPotenza = qint16(whole("TipoPotenza", fresh.TipoPotenza));
    Velliq = num("Velliq", fresh.Velliq);
    Velgas = num("Velgas", fresh.Velgas);
    TipoGlic = qint16(whole("TipoGlic", fresh.TipoGlic));
    CIRCUITIDPMAX = num("CIRCUITIDPMAX", fresh.CIRCUITIDPMAX);
    TipoCircuiti = qint16(whole("TipoCircuiti", fresh.TipoCircuiti));
    Condensa = num("Condensa", fresh.Condensa);
    RappST = num("RappST", fresh.RappST);
    NBatt = whole("NBatt", fresh.NBatt);
    Spessore = qint16(whole("Spessore", fresh.Spessore));
    Separatore = whole("Separatore", fresh.Separatore);
    Collin = has("Collin") ? row.v("Collin").toString() : fresh.Collin;
    NCircuiti = qint16(whole("NCircuiti", fresh.NCircuiti));
    Superficie = num("Superficie", fresh.Superficie);
    PORTATALIQKG = num("PORTATALIQKG", fresh.PORTATALIQKG);
    // The results the row leaves empty: a rating of the opened coil gives them.
    m_emptyStored.clear();
    for (const char *member : {"DpAir", "DpLiq", "PortataLiq", "Potenza", "Tgout", "Umgout", "Velliq", "Velgas",
                               "Condensa", "RappST", "Superficie", "PORTATALIQKG", "UMGIN1", "TLOUT1"})
        if (!has(member))
            m_emptyStored << QLatin1String(member);
    if (DescrizioneBatteria.trimmed().isEmpty())
        m_emptyStored << QStringLiteral("DescrizioneBatteria");
    qv::MarkZeroResultsEmpty(*this);
    safety = num("safety", fresh.safety);
    TERMOSTATO = whole("TERMOSTATO", 0) > 0 ? whole("TERMOSTATO", 0) : 0;
    UMGIN1 = num("UMGIN1", fresh.UMGIN1);
    TLOUT1 = num("TLOUT1", fresh.TLOUT1);
    TIPOSELEZIONE = whole("TIPOSELEZIONE", fresh.TIPOSELEZIONE);
    if (!templateUnit) {
        BASE = qint16(whole("BASE", fresh.BASE));
        ALT = qint16(whole("ALT", fresh.ALT));
    }
    PREDISP = whole("PREDISP", fresh.PREDISP);
    PORT = num("PORT", fresh.PORT);
    if (PORT == 0.0 && u)
        PORT = u->GetPortataAt(m_nPosizione);

    // Humidity rule.
    if ((UMGIN1 <= 0 || UMGIN1 > 100) && TipoUmgin == 1)
        UMGIN1 = Umgin;
    // Selection value.
    switch (TipoPotenza) {
    case 0: ValoreSelezione = Potenza; break;
    case 1: ValoreSelezione = RoundToDecimals(Potenza / 860.0, 2); break;
    case 2: ValoreSelezione = Tgout; break;
    case 3: ValoreSelezione = Ranghi; break;
    default: break;
    }
    MATBAC = whole("MATBAC", fresh.MATBAC);
    TELAIO = whole("TELAIO", fresh.TELAIO);

    // Check group, for an offer unit whose row has it.
    if (!templateUnit && has("STAMPAVERIFICA")) {
        TIPOPOTENZAVER = qint16(whole("TIPOPOTENZAVER", fresh.TIPOPOTENZAVER));
        PORTATALIQVER = num("PORTATALIQVER", fresh.PORTATALIQVER);
        STAMPAVERIFICA = whole("STAMPAVERIFICA", 0) != 0 ? 1 : 0;
        TRATINVERNO = whole("TRATINVERNO", fresh.TRATINVERNO);
        VERIFICA = whole("VERIFICA", fresh.VERIFICA);
        POTENZAVER = num("POTENZAVER", fresh.POTENZAVER);
        TGOUTVER = num("TGOUTVER", fresh.TGOUTVER);
        TGINVER = num("TGINVER", fresh.TGINVER);
        TLINVER = num("TLINVER", fresh.TLINVER);
        TLOUTVER = num("TLOUTVER", fresh.TLOUTVER);
        UMGINVER = num("UMGINVER", fresh.UMGINVER);
        UMGOUTVER = num("UMGOUTVER", fresh.UMGOUTVER);
        TEMPUSCITAFREDDAVER = num("TEMPUSCITAFREDDAVER", fresh.TEMPUSCITAFREDDAVER);
        RESAMAX = whole("RESAMAX", 0) > 0 ? 1 : 0;
        // A value below 100 is the liquid outlet temperature the check was
        // given; the check's flow is then the selection's (the tab takes it).
        if (PORTATALIQVER > 0 && PORTATALIQVER < 100) {
            PortataVerData = 0;
            TLOUTVERDATO = PORTATALIQVER;
            PORTATALIQVER = -1.0;
        } else if (PORTATALIQVER <= 0) {
            // No liquid stored: the check outlet the row holds (40 °C
            // without one), as such rows have always been checked.
            PortataVerData = 0;
            TLOUTVERDATO = TLOUTVER > 0 && TLOUTVER < 100 ? TLOUTVER : 40.0;
        } else {
            PortataVerData = 1;
        }
        // The unit's winter coil-inlet state is not taken from the check
        // inlet: that is the air at this coil (after a recovery, say, or as
        // typed on the check tab), while the unit's state is the one its
        // stored treatment conditions give, worked out when the unit loads.
    }

    // Tube rule: rows written before the current tube codes.
    BATTNUOVE = qint16(whole("BATTNUOVE", 0));
    if (BATTNUOVE <= 0 && TipoTubo > 1)
        TipoTubo = qint16(TipoTubo + 2);
    // Maker rule.
    COSTRUTTORE = whole("COSTRUTTORE", 0);
    if (COSTRUTTORE == 0)
        COSTRUTTORE = 1;
    else if (COSTRUTTORE == 4 && TipoGlic != 1 && TipoGlic != 3)
        TipoGlic = qint16(GetOptionValue(QStringLiteral("BATTERIA_TIPOGLICOLE_DEF")));
    const int mode = whole("MODOCALCOLO", -1);
    MODOCALCOLO = qint16(mode >= 0 ? mode
                                   : GetOptionValue(COSTRUTTORE == 7 ? QStringLiteral("MODALITAFACO")
                                                                     : QStringLiteral("MODALITADBM")));
    AUTOCOIL = std::max(0, whole("AUTOCOIL", 0));
    m_nNoEurovent = whole("NOEUROVENT", 0);
    if (GetOptionValue(QStringLiteral("FUORITUTTOBATTERIA")) == 1.0)
        DIMFT = whole("DIMFT", 0) == 1 ? 1 : 0;
    DIMCOLL = whole("DIMCOLL", 0) > 0 ? whole("DIMCOLL", 0) : 1;
    AUTOPASSOALETTA = whole("AUTOPASSOALETTA", 0);
    FUORITUTTOL = num("FUORITUTTOL", 0) > 0 ? num("FUORITUTTOL", 0) : -1.0;
    FUORITUTTOH = num("FUORITUTTOH", 0) > 0 ? num("FUORITUTTOH", 0) : -1.0;
    FuoriTuttoHDato = FUORITUTTOH > 0 ? 1 : 0;
    COLLMATERIALE = whole("COLLMATERIALE", -1) >= 0 ? whole("COLLMATERIALE", -1) : -1;
    COLLDIREZIONE = std::max(0, whole("COLLDIREZIONE", 0));
    COLLDIMENSIONE = whole("COLLDIMENSIONE", 0) > 0 ? whole("COLLDIMENSIONE", 0) : 0;
    CollDimensioneData = COLLDIMENSIONE > 0 ? 1 : 0;
    SELPOS = whole("SELPOS", -1) >= 0 ? whole("SELPOS", -1) : -1;

    m_nIdSezOfferta = sectionKey;
    // A statement that fails or a row that is not there leaves a new coil's
    // values, and the load says it failed.
    return accessories && found;
}
