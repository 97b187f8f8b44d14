/*
 * Runs the archive's SELECTs and copies the result rows into plain records, and removes a whole
 * offer under one transaction. The code keeps no state between calls: the caller supplies the
 * connection and owns the lists that are filled. Deletion goes in a fixed order: the unit list is
 * read first, the units are deleted from it, and the leftovers are counted before the commit
 * decides the outcome.
 */
#include "offer/OfferArchive.h"

#include "offer/OfferDb.h"
#include "offer/OfferDbSql.h"

#include <cmath>

namespace qv {

using offerdb::Exec;

// Puts a backslash before each \, % and _, so "50%_a" becomes "50\%\_a". The result is literal
// only in a LIKE that declares ESCAPE '\', as the statements below do.
QString LikeLiteral(const QString &text)
{
    QString pattern;
    pattern.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

bool ReadArchiveOffers(const QSqlDatabase &db, const ArchiveQuery &query, QList<ArchiveOffer> &offers)
{
    // Emptied before the query runs, so a failed statement leaves an empty list and not the rows
    // of an earlier call.
    offers.clear();
    QString sql = QStringLiteral("SELECT IDOFFER, ANNO, PROGR, CLIENTE, RIFERIMENTO, DATAOFFERTA, COMMESSAS, REVISIONE, "
                                 "EXPORT FROM OFFERTE WHERE OPER = ? AND ANNO = ?");
    // Values are bound by position, so each one must be appended in the order of its question
    // mark. With number 12 and no filter the list is user, year, 12, company.
    QVariantList params{query.user, query.year};
    if (query.number > 0) {
        sql += QStringLiteral(" AND PROGR = ?");
        params << query.number;
    }
    sql += QStringLiteral(" AND IDCLLTC = ?");
    params << qlonglong(std::llround(query.company));
    switch (query.filter) {
    case ArchiveQuery::Filter::Customer:
        // An empty prefix adds no condition; LIKE '%' would drop the offers whose CLIENTE is NULL.
        if (!query.customer.isEmpty()) {
            sql += QStringLiteral(" AND CLIENTE LIKE ? ESCAPE '\\'");
            params << LikeLiteral(query.customer) + QLatin1Char('%');
        }
        break;
    case ArchiveQuery::Filter::Order:
        // No % is appended here, so the whole COMMESSAS has to match, unlike the customer prefix.
        sql += QStringLiteral(" AND ANNO = ? AND COMMESSAS LIKE ? ESCAPE '\\'");
        params << query.orderYear << LikeLiteral(query.order);
        break;
    case ArchiveQuery::Filter::None:
        break;
    }
    sql += QStringLiteral(" ORDER BY IDOFFER DESC");
    QSqlQuery q(db);
    // Read once from the first row to the last: no copy of the rows kept.
    q.setForwardOnly(true);
    if (!Exec(q, sql, params, false))
        return false;
    while (q.next()) {
        ArchiveOffer o;
        o.IDOFFER = q.value(0).toInt();
        o.ANNO = q.value(1).toInt();
        o.PROGR = q.value(2).toInt();
        o.CLIENTE = q.value(3).toString();
        o.RIFERIMENTO = q.value(4).toString();
        o.DATAOFFERTA = q.value(5).toString();
        o.COMMESSAS = q.value(6).toString();
        o.REVISIONE = q.value(7).toString();
        o.EXPORT = q.value(8).toInt();
        offers.append(o);
    }
    return true;
}

bool ReadArchiveUnits(const QSqlDatabase &db, int idOffer, QList<ArchiveUnit> &units)
{
    units.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Units with the same POSMACCHINA are ordered by their key, which keeps the list order stable.
    if (!Exec(q,
              QStringLiteral("SELECT IDOFFERRIGHE, RIFERIMENTO, SIGLA, PORTATA, POSMACCHINA FROM OFFERTE_RIGHE "
                             "WHERE IDOFFER = ? ORDER BY POSMACCHINA, IDOFFERRIGHE"),
              {idOffer}, false))
        return false;
    while (q.next()) {
        ArchiveUnit u;
        u.IDOFFERRIGHE = q.value(0).toInt();
        u.riferimento = q.value(1).toString();
        u.SIGLA = q.value(2).toString();
        u.portata = q.value(3).toInt();
        u.POSMACCHINA = q.value(4).toInt();
        units.append(u);
    }
    return true;
}

int ArchiveExportState(const QSqlDatabase &db, int idOffer)
{
    QSqlQuery q(db);
    if (!Exec(q, QStringLiteral("SELECT EXPORT FROM OFFERTE WHERE IDOFFER = ?"), {idOffer}, false) || !q.next())
        return 0;
    return q.value(0).toInt();
}

namespace {

// Returns -1 when the count could not be read, so a failure is never mistaken for a count of zero.
int countOf(const QSqlDatabase &db, const QString &sql, int id)
{
    QSqlQuery q(db);
    if (!Exec(q, sql, {id}, false) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace

DeleteOfferResult DeleteOffer(QSqlDatabase &db, int idOffer)
{
    offerdb::Transaction tx(db);
    if (!tx.started())
        return DeleteOfferResult::Failed;
    QList<UnitListEntry> rows;
    if (!ReadUnitList(db, idOffer, rows))
        return DeleteOfferResult::Failed;
    // Unit after unit; the last one takes the offer header with it. Every
    // unit deletion joins this transaction, so a failure undoes them all.
    for (const UnitListEntry &entry : std::as_const(rows)) {
        // Built anew for each row, because DeleteUnit sets IDOffer to -1 when it removes the last
        // unit.
        StoredUnit unit;
        unit.IDOffer = idOffer;
        unit.IDOfferRighe = entry.IDOFFERRIGHE;
        unit.row.POSMACCHINA = entry.POSMACCHINA;
        if (!DeleteUnit(db, unit)) {
            tx.rollback();
            return DeleteOfferResult::Failed;
        }
    }
    // An offer without unit rows has only its header to lose.
    if (rows.isEmpty() && !Exec(db, QStringLiteral("DELETE FROM OFFERTE WHERE IDOFFER = ?"), {idOffer})) {
        tx.rollback();
        return DeleteOfferResult::Failed;
    }
    // Counted before the commit, while a rollback can still restore everything.
    const int leftRows = countOf(db, QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOFFER = ?"), idOffer);
    const int leftHeader = countOf(db, QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE IDOFFER = ?"), idOffer);
    int leftSections = 0;
    for (const UnitListEntry &entry : std::as_const(rows)) {
        // The unit rows are already deleted here, so the sections are looked up by the keys read
        // at the start.
        const int n = countOf(db, QStringLiteral("SELECT COUNT(*) FROM OFFERTA_SEZIONI WHERE IDOFFERRIGHE = ?"),
                              entry.IDOFFERRIGHE);
        // Once -1, the sum stays -1: counts of -1 and then 1 would otherwise add up to 0 and look
        // like success.
        leftSections = n < 0 || leftSections < 0 ? -1 : leftSections + n;
    }
    // Tested before the comparison with zero, since -1 would otherwise be reported as RowsLeft.
    if (leftRows < 0 || leftHeader < 0 || leftSections < 0) {
        tx.rollback();
        return DeleteOfferResult::Failed;
    }
    if (leftRows != 0 || leftHeader != 0 || leftSections != 0) {
        tx.rollback();
        return DeleteOfferResult::RowsLeft;
    }
    if (!tx.commit())
        return DeleteOfferResult::Failed;
    return DeleteOfferResult::Deleted;
}

} // namespace qv
