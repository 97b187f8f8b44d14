#include "sections/fans/FanCatalogue.h"

#include "core/DBCmdBase.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "sections/fans/VentMandata.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QHash>
#include <algorithm>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace qv {
namespace {

struct Kept {
    int depth = 0;
    bool checked = false;   // the database's file looked at within the open scope
    QString stamp;          // the database the rows are of
    QHash<QString, QList<QSqlRecord>> rows;
};

Kept &kept()
{
    static Kept k;
    return k;
}

} // namespace

QList<QSqlRecord> FanCatalogueRows(const QString &sql, bool *ok)
{
    if (ok)
        *ok = false;
    if (!g_dsMacchine.IsOpen())
        return {};
    QSqlDatabase db = QSqlDatabase::database(g_dsMacchine.connectionName(), false);
    Kept &k = kept();
    if (!k.checked) {
        const QString stamp = sectDbStamp(db);
        if (stamp != k.stamp) {
            k.rows.clear();
            k.stamp = stamp;
        }
        k.checked = k.depth > 0;
    }
    auto it = k.rows.constFind(sql);
    if (it == k.rows.constEnd()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(sqlFor(q, sql)))
            return {};
        QList<QSqlRecord> rows;
        while (q.next())
            rows.append(q.record());
        it = k.rows.insert(sql, rows);
    }
    if (ok)
        *ok = true;
    return *it;
}

QList<QSqlRecord> GebhardtTableRows(bool *ok)
{
    return FanCatalogueRows(QStringLiteral("SELECT IDGEB, CODE, POWER, POLI, LUNGHEZZAMOT, ALTEZZA, LUNGHEZZAPROF, PIASTRA, "
                                           "VENTOLA, ATTIVO, BOCCA, DISTANZAAMMO, POSAMMO, INTERASSEFORIY, PESO "
                                           "FROM [ventilatori GEBHARDT] WHERE ATTIVO <> 0 ORDER BY IDGEB"),
                            ok);
}

FanCatalogueScope::FanCatalogueScope() { ++kept().depth; }

FanCatalogueScope::~FanCatalogueScope()
{
    Kept &k = kept();
    if (--k.depth == 0)
        k.checked = false;
}

namespace {

// The section length of a wheel on the standard slide rails (99); 0 when the
// table has none.
int wheelSectionLength(double wheel)
{
    for (const QSqlRecord &r :
         FanCatalogueRows(QStringLiteral("SELECT LUNGHSEZIONE, DIMVENTILATORE, IDSLITTA FROM [LEN_VENTILATORE]")))
        if (SqlEquals(r.value(1), wheel) && SqlEquals(r.value(2), 99))
            return r.value(0).toInt();
    return 0;
}

// The section length of the catalogue's built-in-series fan among the
// catalogue's fan codes: its wheel on the standard slide; -1 when none of
// the codes is a built-in model or its length cannot be read.
int builtInFanLength(const QStringList &codes)
{
    for (const QSqlRecord &m : FanCatalogueRows(QStringLiteral("SELECT NOME, DIAMETRO FROM [MODELLI VENTILATORI]")))
        if (codes.contains(m.value(0).toString().trimmed())) {
            const int length = wheelSectionLength(m.value(1).toDouble());
            return length > 0 ? length : -1;
        }
    return -1;
}

// The fan codes the unit's catalogue lists, and whether one is of the maker.
QStringList catalogueFanCodes(const COffer &unit, int maker, bool *ownMaker)
{
    QStringList codes;
    if (ownMaker)
        *ownMaker = false;
    for (const QSqlRecord &r :
         FanCatalogueRows(QStringLiteral("SELECT CodVent, CostruttoreVent, IDMAcchinaCat, Serie FROM [SEZIONI CATALOGO]"))) {
        if (!SqlEquals(r.value(2), unit.NumeroMacchina) || !SqlEquals(r.value(3), unit.SERIEMAC))
            continue;
        if (ownMaker && SqlEquals(r.value(1), maker))
            *ownMaker = true;
        codes << r.value(0).toString().trimmed();
    }
    return codes;
}

// The cabinet of the catalogue's fans among the codes: the longest section
// LEN_VENTILATORE gives their wheels on any slide rails; 0 when none is read.
int cabinetLength(const QStringList &codes)
{
    if (codes.isEmpty())
        return 0;
    QList<double> wheels;
    for (const QSqlRecord &m : FanCatalogueRows(QStringLiteral("SELECT NOME, DIAMETRO FROM [MODELLI VENTILATORI]")))
        if (codes.contains(m.value(0).toString().trimmed()) && m.value(1).toDouble() > 0)
            wheels << m.value(1).toDouble();
    int cabinet = 0;
    for (const QSqlRecord &r :
         FanCatalogueRows(QStringLiteral("SELECT LUNGHSEZIONE, DIMVENTILATORE, IDSLITTA FROM [LEN_VENTILATORE]")))
        for (double wheel : std::as_const(wheels))
            if (SqlEquals(r.value(1), wheel))
                cabinet = std::max(cabinet, r.value(0).toInt());
    return cabinet;
}

} // namespace

int OtherMakersCatalogueLength(const CVentMandata &fan)
{
    const COffer *unit = fan.m_pOffer;
    if (!unit || !unit->m_bSerieTemplate || unit->NumeroMacchina <= 0)
        return 0;
    bool own = false;
    const QStringList codes = catalogueFanCodes(*unit, fan.marca, &own);
    if (own || codes.isEmpty())
        return 0;
    return builtInFanLength(codes);
}

int CatalogueFanCabinetLength(const CVentMandata &fan)
{
    const COffer *unit = fan.m_pOffer;
    if (!unit || !unit->m_bSerieTemplate || unit->NumeroMacchina <= 0)
        return 0;
    return cabinetLength(catalogueFanCodes(*unit, -1, nullptr));
}

int CataloguePlugFanLength(const COffer &unit)
{
    if (!unit.m_bSerieTemplate || unit.NumeroMacchina <= 0)
        return 0;
    const QList<CBaseSect *> sections = unit.Sezioni();
    bool plug = false;
    for (CBaseSect *s : sections)
        if (const auto *f = dynamic_cast<const CVentMandata *>(s); f && f->TIPOPALE == 3 && s->IsCalcolata())
            plug = true;
    if (!plug)
        return 0;
    // The row counts each fan section as long as the catalogue's fan cabinet.
    const int catalogue = cabinetLength(catalogueFanCodes(unit, -1, nullptr));
    if (catalogue <= 0)
        return 0;
    CBaseSect *joining = unit.PosRipresa >= 0 && unit.PosRipresa < sections.size() ? sections.at(unit.PosRipresa) : nullptr;
    // The length the sections make, each plug fan as long as given.
    const auto length = [&](bool catalogueFans) {
        int lower = 0, upper = 0, join = 0;
        for (CBaseSect *s : sections) {
            if (!s || s->m_nTipo == 27)
                continue;
            int l = std::max(0, s->GetLunghezza());
            const auto *f = dynamic_cast<const CVentMandata *>(s);
            if (catalogueFans && f && f->TIPOPALE == 3 && s->IsCalcolata())
                l = catalogue;
            if (s == joining)
                join = l;
            (s->m_bSopra ? upper : lower) += l;
        }
        return upper > 0 && joining && !joining->m_bSopra ? std::max(lower, upper + join) : std::max(lower, upper);
    };
    return length(false) - length(true);
}

bool IsOtherMakersFanOfAnotherLength(const CVentMandata &fan, const RISVENT &candidate)
{
    const int catalogue = OtherMakersCatalogueLength(fan);
    // A plug fan's section is the casing's, not its wheel's: the unit's
    // length follows it (CataloguePlugFanLength).
    if (catalogue == 0 || fan.TIPOPALE == 3)
        return false;
    if (catalogue < 0 || candidate.DIAM <= 0)
        return true;
    // Kept when every slide the wheel's motor may stand on gives that length
    // (the motor is chosen with the row, after this test).
    bool listed = false;
    for (const QSqlRecord &r :
         FanCatalogueRows(QStringLiteral("SELECT LUNGHSEZIONE, DIMVENTILATORE, IDSLITTA FROM [LEN_VENTILATORE]")))
        if (SqlEquals(r.value(1), candidate.DIAM)) {
            if (!SqlEquals(r.value(0), catalogue))
                return true;
            listed = true;
        }
    return !listed;
}

} // namespace qv
