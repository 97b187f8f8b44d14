// The run-around coil's row of SEZIONE_BATTERIERECUPERO: its own coil, the
// partner coil and the pair's settings. The select names the 63 columns in
// their stored order and the values are taken by position, so a table whose
// columns an upgrade appended reads the same as a new one. The load brings
// rows of earlier releases into line with the catalogue: DBM fin pitches and
// fin thicknesses no longer offered are replaced, and rows without the
// partner columns get partner defaults.

#include "sections/coils/BatteriaRecuperoSect.h"
#include "core/DbFailure.h"

#include "core/AppHelpers.h"
#include "core/NumberText.h"
#include "core/SqlDialect.h"
#include "core/Transaction.h"
#include "offer/Offer.h"
#include "offer/TextCut.h"
#include "platform/MessageBox.h"
#include "sections/coils/PositionalRow.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>

namespace {

// The 63 columns, by position from 1.
const char *const kColumns[] = {
    "ID", "IDOffer", "IDSezOfferta", "Ranghi", "TipoBatt", "PassoAlette", "TipoTubo", "TipoAletta", "TipoRecupero",
    "NBatt", "base", "alt", "port", "telaio", "tgin", "umgin", "marca", "tipoliq", "tipoglic", "percglicole",
    "TIPOCIRCUITI", "DPMAX", "RANGHI1", "TIPOBATT1", "PASSOALETTE1", "TIPOTUBO1", "TIPOALETTA1", "TGIN1", "UMGIN1",
    "PORTATA1", "BASE1", "ALTEZZA1", "Predisp", "telaioRec", "TOLLERANZA", "NCMANDATA", "NCRIPRESA", "PORTATA",
    "SEPARATORE", "RISERVA1", "TIPOSELEZIONE", "RISERVA2", "CONVASCA", "APPSPEC", "APPSPEC1", "SELTUBO", "SELALETTA",
    "SELTUBOREC", "SELALETTAREC", "SELAHU", "TERMOSTATO", "FUORITUTTO", "EFFMIN", "DIMCOLLMAN", "DIMCOLLRIP",
    "AUTOPASSOALETTA", "FUORITUTTOL", "FUORITUTTOH", "COLLMATERIALE", "COLLDIREZIONE", "COLLDIMENSIONE", "SELPOS",
    "COEFFFLUIDO"};
// The load addresses columns by number, so this stops a build in which a name was added or
// dropped. It can't detect two names that changed places; the order has to be kept by hand.
static_assert(sizeof kColumns / sizeof kColumns[0] == 63, "the run-around coil's row has 63 columns");

double r(double v, int decimals) { return RoundToDecimals(v, decimals); }

using Row = qv::PositionalRow;

// DBM fin pitches the catalogue no longer offers, for a coil of geometry g;
// each test sees the result of the one before.
double pitchRule(double p, int g)
{
    // For geometry 1 a pitch of 12 becomes 10 and 7 becomes 8; for geometry 2 a pitch of 7 becomes
    // 6. The change from 1.6 to 2 applies to every geometry. The exact pitches are compared with a
    // tolerance because they are floating point values.
    if (p > 10.0 && g == 1)
        p = 10.0;
    if (p > 6.0 && g == 2)
        p = 6.0;
    if (std::fabs(p - 1.6) < 1e-9)
        p = 2.0;
    if (std::fabs(p - 7.0) < 1e-9 && g == 1)
        p = 8.0;
    return p;
}

// The fin data of a coil of geometry g (material in the high 16 bits, fin
// thickness in micrometres in the low 16 bits), thicknesses rounded to
// hundredths of a millimetre and, for DBM, thick fins the geometry no longer
// takes made 0.11 mm. No fin data makes fin and tube data -1.
void finRule(const Row &row, int pos, int g, bool dbm, int &fin, int &tube)
{
    // Tube data is written only when fin data is absent, in which case both become -1. Otherwise
    // tube keeps the caller's value, so the caller must set it before the call.
    const qint64 f = row.has(pos) ? qint64(row.num(pos)) : 0;
    // No fin data (null, 0, or the -1 a page writes for none).
    if (f <= 0) {
        fin = tube = -1;
        return;
    }
    // Material 2 with 200 micrometres is stored as 2 * 65536 + 200 = 131272. It unpacks to 2 and
    // 0.2 mm, and under DBM with geometry 1 it is packed again with 110 as 131182.
    const int m = int((quint32(f) >> 16) & 0xFFFF);
    double t = RoundToDecimals(double(quint32(f) & 0xFFFF) / 1000.0, 2);
    // Geometry 1 replaces thick fins of every material above 1, the other geometries only those of
    // material 2, and geometry 94 replaces none.
    if (dbm) {
        if (g == 1 && m > 1 && t >= 0.2)
            t = 0.11;
        else if (g != 1 && g != 94 && m == 2 && t >= 0.2)
            t = 0.11;
    }
    // Whole micrometres of the rounded thickness (a hair above, so that 0.57
    // does not become 569).
    fin = int((quint32(m) << 16) | (quint32(std::trunc(t * 1000.0 + 1e-6)) & 0xFFFF));
}

} // namespace

// Stores the base section and the coil's row in one transaction, replacing the row by a delete and
// an insert. A coil that is neither calculated nor in a template skips both statements, so this
// method leaves a row it already has in place.
bool CBatteriaRecuperoSect::SaveToDB(int rowKey, int sectionKey, QSqlDatabase &session)
{
    COffer *u = unitOf();
    const bool templateUnit = u && u->m_bTemplate;
    const bool newKeys = u && (u->m_bNuovaOfferta || u->m_bNuovaUnita);
    const int oldKey = m_nIdSezOfferta;

    // The scope opens before the base class saves, so a failure in either part undoes both. If no
    // transaction could be started, ok is false from the beginning and nothing is written.
    qv::TransactionScope step(session);
    bool ok = step.active() && CBaseSect::SaveToDB(rowKey, sectionKey, session);
    // A row only for a template or a calculated coil.
    const bool write = templateUnit || (m_bCalcolata && Ranghi != 0);
    // The old row is found by the key the section had before this save. Sections of a new offer or
    // a new unit skip the delete, as do those without a positive key.
    if (ok && write && !newKeys && oldKey > 0) {
        QSqlQuery del(session);
        ok = del.prepare(qv::sqlFor(del, QStringLiteral("DELETE FROM SEZIONE_BATTERIERECUPERO WHERE IDSEZOFFERTA = ?")));
        del.addBindValue(oldKey);
        ok = ok && del.exec();
        if (!ok)
            qv::ReportDbFailure(QStringLiteral("SEZIONE_BATTERIERECUPERO: "), del.lastError());
    }
    if (ok && write) {
        // Each value stands beside its column name, so the order here needn't match kColumns. ID,
        // RISERVA1 and RISERVA2 are in that list but aren't written. The rounding means a reload
        // can differ slightly from memory: PORTATA is stored as a whole number and most other
        // decimals to two places.
        const QList<std::pair<const char *, QVariant>> cols = {
            {"IDOffer", rowKey},
            {"IDSezOfferta", sectionKey},
            {"Ranghi", int(Ranghi)},
            {"TipoBatt", int(TipoBatt)},
            {"PassoAlette", r(PassoAlette, 2)},
            {"TipoTubo", int(TipoTubo)},
            {"TipoAletta", int(TipoAletta)},
            {"TipoRecupero", TipoRecupero},
            {"NBatt", NBatt},
            {"base", int(BASE)},
            {"alt", int(ALT)},
            {"port", r(PORT, 2)},
            {"telaio", TELAIO},
            {"telaioRec", TelaioRec},
            {"Predisp", PREDISP},
            {"tgin", r(Tgin, 2)},
            {"umgin", r(Umgin, 2)},
            {"marca", COSTRUTTORE},
            {"tipoliq", int(TipoLiq)},
            {"tipoglic", int(TipoGlic)},
            {"percglicole", r(PercGlicole, 2)},
            {"TIPOCIRCUITI", int(TipoCircuiti)},
            {"DPMAX", r(CIRCUITIDPMAX, 2)},
            {"RANGHI1", int(RanghiRec)},
            {"TIPOBATT1", int(TipoBattRec)},
            {"PASSOALETTE1", r(PassoAletteRec, 2)},
            {"TIPOTUBO1", int(TipoTuboRec)},
            {"TIPOALETTA1", int(TipoAlettaRec)},
            {"TGIN1", r(TginRec, 2)},
            {"UMGIN1", r(UmginRec, 2)},
            {"PORTATA1", r(PortataRec, 2)},
            {"BASE1", r(BaseRec, 2)},
            {"ALTEZZA1", r(AltezzaRec, 2)},
            {"TOLLERANZA", TOLLERANZA},
            {"NCMANDATA", int(NCMANDATA)},
            {"NCRIPRESA", int(NCRIPRESA)},
            {"PORTATA", double(std::round(PORTATALIQVER))},
            {"SEPARATORE", Separatore},
            {"TIPOSELEZIONE", TIPOSELEZIONE},
            {"CONVASCA", CONVASCA},
            {"APPSPEC", qv::CutText(APPSPEC, 255)},
            {"APPSPEC1", qv::CutText(APPSPEC1, 255)},
            {"SELTUBO", DatoTubo},
            {"SELALETTA", DatoAletta},
            {"SELTUBOREC", DatoTuboRec},
            {"SELALETTAREC", DatoAlettaRec},
            {"SELAHU", SELAHU},
            {"TERMOSTATO", TERMOSTATO},
            {"FUORITUTTO", DIMFT ? 1 : 0},
            {"EFFMIN", r(EFFMIN, 2)},
            {"DIMCOLLMAN", DIMCOLLMAN},
            {"DIMCOLLRIP", DIMCOLLRIP},
            {"AUTOPASSOALETTA", AUTOPASSOALETTA},
            {"FUORITUTTOL", r(FUORITUTTOL, 6)},
            {"FUORITUTTOH", r(FUORITUTTOH, 6)},
            {"COLLMATERIALE", COLLMATERIALE},
            {"COLLDIREZIONE", COLLDIREZIONE},
            {"COLLDIMENSIONE", COLLDIMENSIONE},
            {"SELPOS", SELPOS},
            {"COEFFFLUIDO", r(COEFFFLUIDO, 2)},
        };
        // Names and placeholders come from the same list, so their numbers agree. The values are
        // bound by position, and the loop further down must therefore run through the list in the
        // same order.
        QStringList names, marks;
        for (const auto &c : cols) {
            names << QString::fromLatin1(c.first);
            marks << QStringLiteral("?");
        }
        QSqlQuery ins(session);
        ok = ins.prepare(qv::sqlFor(ins, QStringLiteral("INSERT INTO Sezione_BatterieRecupero (%1) VALUES (%2)")
                                             .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))));
        for (const auto &c : cols)
            ins.addBindValue(c.second);
        ok = ok && ins.exec();
        if (!ok)
            qv::ReportDbFailure(QStringLiteral("SEZIONE_BATTERIERECUPERO: "), ins.lastError());
    }
    if (ok)
        ok = step.commit();
    else
        step.rollback();
    // The section takes its new key only after a successful commit. On failure it gets the old one
    // back, so a later save still deletes the right row.
    m_nIdSezOfferta = ok ? sectionKey : oldKey;
    return ok;
}

bool CBatteriaRecuperoSect::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    // Cleared before anything can fail, so that true means the coil's row was read in this very
    // call. When the row is missing the base section is already loaded, yet the method returns
    // false.
    m_rowFound = false;
    if (!CBaseSect::LoadFromDB(session, rowKey, sectionKey))
        return false;
    COffer *u = unitOf();
    const int pos = m_nPosizione;

    QStringList names;
    for (const char *c : kColumns)
        names << QString::fromLatin1(c);
    QSqlQuery q(session);
    q.setForwardOnly(true);
    const bool prepared = q.prepare(qv::sqlFor(
        q, QStringLiteral("SELECT %1 FROM SEZIONE_BATTERIERECUPERO WHERE IDSEZOFFERTA = ?").arg(names.join(QLatin1Char(',')))));
    q.addBindValue(sectionKey);
    if (!prepared || !q.exec() || !q.next()) {
        WriteLogLine(QStringLiteral("SEZIONE_BATTERIERECUPERO: no row for section %1 %2\n")
                         .arg(sectionKey)
                         .arg(q.lastError().text()));
        return false;
    }
    m_rowFound = true;
    const Row row(&q);
    // A newly constructed section supplies the defaults for null columns, so they stay the same as
    // those of a new coil.
    const CBatteriaRecuperoSect fresh;
    const auto num = [&row](int p, double def) { return row.has(p) ? row.num(p) : def; };
    const auto whole = [&row](int p, int def) { return row.has(p) ? row.whole(p) : def; };
    // These three read the unit's flow, base and height at this position and replace stored sizes
    // that are absent or not positive. Without a unit they give 0.
    const auto flowAt = [u, pos]() { return u ? double(u->GetPortataAt(pos)) : 0.0; };
    const auto baseAt = [this, pos]() { return Unit() ? Unit()->GetBase1At(pos, false) : 0.0; };
    const auto altAt = [u, pos]() { return u ? double(u->GetAlt1At(pos)) : 0.0; };

    // The own coil and the loop.
    COSTRUTTORE = whole(17, 1);
    // The maker is read first because it decides whether the DBM pitch and thickness rules apply
    // to both coils below.
    const bool dbm = COSTRUTTORE == 1;
    m_nIdSezOfferta = whole(3, sectionKey);
    Ranghi = qint16(whole(4, fresh.Ranghi));
    TipoBatt = qint16(whole(5, fresh.TipoBatt));
    PassoAlette = num(6, fresh.PassoAlette);
    // TipoBatt must be loaded by now, as the permitted pitches depend on the geometry.
    if (dbm)
        PassoAlette = pitchRule(PassoAlette, TipoBatt);
    TipoTubo = qint16(whole(7, fresh.TipoTubo));
    TipoAletta = qint16(whole(8, fresh.TipoAletta));
    // Tube data has to be set before finRule, which resets it to -1 when the row has no fin data.
    // A stored 0 also becomes -1.
    DatoTubo = row.has(46) && row.whole(46) != 0 ? row.whole(46) : -1;
    finRule(row, 47, TipoBatt, dbm, DatoAletta, DatoTubo);
    TipoPotenza = fresh.TipoPotenza;
    Tgin = num(15, fresh.Tgin);
    TipoRecupero = whole(9, fresh.TipoRecupero);
    NBatt = whole(10, fresh.NBatt);
    Umgin = num(16, fresh.Umgin);
    TIPOSELEZIONE = row.has(41) && row.whole(41) > 0 ? row.whole(41) : 0;
    PORT = num(13, 0.0);
    if (PORT <= 0.0)
        PORT = flowAt();
    BASE = qint16(whole(11, 0));
    if (BASE <= 0)
        BASE = qint16(baseAt());
    ALT = qint16(whole(12, 0));
    if (ALT <= 0)
        ALT = qint16(altAt());
    PREDISP = whole(33, 0);
    TipoLiq = qint16(whole(18, 1));
    // Negative values mean not set here: the glycol type then becomes 0 and the percentage the
    // standard one. A stored percentage of 0 is kept as a real value.
    TipoGlic = qint16(row.has(19) && row.whole(19) >= 0 ? row.whole(19) : 0);
    PercGlicole = row.has(20) && row.num(20) >= 0 ? row.num(20) : double(PercGlicoleStd);
    NCMANDATA = qint16(whole(36, 0));
    NCRIPRESA = qint16(whole(37, 0));
    PORTATALIQVER = num(38, 0.0);
    TELAIO = whole(14, fresh.TELAIO);

    // The partner coil: the group's status is that of its last column.
    if (row.has(32) && num(22, 0.0) > 0.0) {
        // This branch needs both a value in column 32 and a positive DPMAX. A row whose DPMAX is 0
        // takes the defaults below even when its other partner columns are filled.
        TipoCircuiti = qint16(whole(21, fresh.TipoCircuiti));
        CIRCUITIDPMAX = num(22, DPMAXStd);
        RanghiRec = qint16(whole(23, RanghiRecStd));
        TipoBattRec = qint16(whole(24, 1));
        PassoAletteRec = num(25, 2.5);
        if (dbm)
            PassoAletteRec = pitchRule(PassoAletteRec, TipoBattRec);
        TipoTuboRec = qint16(whole(26, 1));
        TipoAlettaRec = qint16(whole(27, 0));
        TginRec = num(28, 0.0);
        UmginRec = num(29, 0.0);
        PortataRec = num(30, 0.0);
        if (PortataRec <= 0.0)
            PortataRec = flowAt();
        BaseRec = num(31, 0.0);
        if (BaseRec <= 0.0)
            BaseRec = baseAt();
        AltezzaRec = num(32, 0.0);
        if (AltezzaRec <= 0.0)
            AltezzaRec = altAt();
        TelaioRec = whole(34, 0);
        // The same order as for the own coil: tube data first, then the fin rule with the
        // partner's own geometry, which can reset it.
        DatoTuboRec = row.has(48) && row.whole(48) != 0 ? row.whole(48) : -1;
        finRule(row, 49, TipoBattRec, dbm, DatoAlettaRec, DatoTuboRec);
    } else {
        // The default air state follows TipoRecupero, which must have been read already: 0 gives
        // 20 and 50 for temperature and humidity, other values give -5 and 80. Flow and size are
        // taken from the unit as it is now.
        TipoCircuiti = 1;
        CIRCUITIDPMAX = DPMAXStd;
        TginRec = TipoRecupero == 0 ? 20.0 : -5.0;
        UmginRec = TipoRecupero == 0 ? 50.0 : 80.0;
        TipoBattRec = 1;
        RanghiRec = qint16(RanghiRecStd);
        TipoTuboRec = 1;
        TelaioRec = 1;
        PassoAletteRec = 2.5;
        TipoAlettaRec = 0;
        DatoTuboRec = DatoAlettaRec = -1;
        PortataRec = flowAt();
        BaseRec = baseAt();
        AltezzaRec = altAt();
    }

    // The pair's settings.
    TOLLERANZA = row.has(35) && row.whole(35) >= 0 && row.whole(35) <= 2 ? row.whole(35) : TolleranzaStd;
    Separatore = row.has(39) && row.whole(39) > 0 ? row.whole(39) : 0;
    CONVASCA = row.has(43) && row.whole(43) >= 0 ? row.whole(43) : 1;
    APPSPEC = row.text(44);
    APPSPEC1 = row.text(45);
    // Here 0 counts as no selection and becomes -1, unlike SELPOS further down, where 0 is a valid
    // value and only negative or null ones become -1.
    SELAHU = row.has(50) && row.whole(50) > 0 ? row.whole(50) : -1;
    TERMOSTATO = row.has(51) && row.whole(51) > 0 ? row.whole(51) : 0;
    // Only 0 and 1 are accepted; null or anything else takes the unit's FUORITUTTO setting.
    DIMFT = row.has(52) && (row.whole(52) == 0 || row.whole(52) == 1) ? row.whole(52) : (u ? u->FUORITUTTO : 0);
    // A value outside 0 to 100 is replaced by 50 rather than moved to the nearest limit, so 120
    // becomes 50 and not 100.
    EFFMIN = row.has(53) && row.num(53) >= 0.0 && row.num(53) <= 100.0 ? row.num(53) : 50.0;
    DIMCOLLMAN = row.has(54) && row.whole(54) > 0 ? row.whole(54) : 0;
    DIMCOLLRIP = row.has(55) && row.whole(55) > 0 ? row.whole(55) : 0;
    AUTOPASSOALETTA = whole(56, 0);
    FUORITUTTOL = row.has(57) && row.num(57) > 0 ? row.num(57) : -1.0;
    FUORITUTTOH = row.has(58) && row.num(58) > 0 ? row.num(58) : -1.0;
    // This flag isn't stored but derived from the height, so it has to follow the line that reads
    // it. CollDimensioneData depends on COLLDIMENSIONE in the same way.
    FuoriTuttoHDato = FUORITUTTOH > 0 ? 1 : 0;
    COLLMATERIALE = row.has(59) && row.whole(59) >= 0 ? row.whole(59) : -1;
    COLLDIREZIONE = row.has(60) && row.whole(60) >= 0 ? row.whole(60) : 0;
    COLLDIMENSIONE = row.has(61) && row.whole(61) > 0 ? row.whole(61) : 0;
    CollDimensioneData = COLLDIMENSIONE > 0 ? 1 : 0;
    SELPOS = row.has(62) && row.whole(62) >= 0 ? row.whole(62) : -1;
    // A coefficient of 0 is kept, while -1 stands for none given.
    COEFFFLUIDO = row.has(63) && row.num(63) >= 0 ? row.num(63) : -1.0;
    Raffreddamento = TipoRecupero == 0 ? 0 : 1;
    // The key asked for replaces the one read from the row, and the next save uses it to delete
    // this row.
    m_nIdSezOfferta = sectionKey;
    return true;
}
