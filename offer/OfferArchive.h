#pragma once
// The offer archive: the stored offers of the current user as the offer
// browser lists them, the unit rows of one offer, and the deletion of a whole
// offer. Every value typed by the user reaches the database as a bound
// parameter; a customer prefix or an order number is matched literally
// (its % and _ are no wildcards).

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace qv {

// One row of the offer list (the columns the browser shows, in its order).
struct ArchiveOffer {
    int IDOFFER = -1;
    int ANNO = 0;
    int PROGR = 0;
    QString CLIENTE;
    QString RIFERIMENTO;
    QString DATAOFFERTA;
    QString COMMESSAS;
    QString REVISIONE;
    int EXPORT = 0;     // 2: a shared remote project (cannot be opened, deleted or copied from)
};

// One unit row of an offer.
struct ArchiveUnit {
    int IDOFFERRIGHE = -1;
    QString riferimento;
    QString SIGLA;
    int portata = 0;
    int POSMACCHINA = 0;
};

// What the offer list shows: the offers of user and company in year, with
// number > 0 only that number; at most one further filter, the customer
// prefix or the order number (with its own year).
struct ArchiveQuery {
    enum class Filter { None, Customer, Order };
    QString user;
    int year = 0;
    int number = 0;
    double company = -1;
    Filter filter = Filter::None;
    QString customer;   // prefix of CLIENTE
    int orderYear = 0;
    QString order;      // COMMESSAS as typed
};

// The text as a LIKE pattern that matches it literally (escape character '\').
QString LikeLiteral(const QString &text);

// The offers of the query, newest first; false when the statement fails.
bool ReadArchiveOffers(const QSqlDatabase &db, const ArchiveQuery &query, QList<ArchiveOffer> &offers);
// The unit rows of an offer in their position order; false when the statement fails.
bool ReadArchiveUnits(const QSqlDatabase &db, int idOffer, QList<ArchiveUnit> &units);
// The EXPORT value of an offer (0 when the offer has none or is not found).
int ArchiveExportState(const QSqlDatabase &db, int idOffer);

// Outcome of deleting an offer.
enum class DeleteOfferResult {
    Deleted,    // the offer and every row keyed by it are gone
    Failed,     // a statement failed: nothing was deleted
    RowsLeft,   // the statements ran but rows of the offer survived: nothing was deleted
};

// Deletes the offer with every unit row (each through the unit deletion of
// the offer database, which removes the row's sections, accessory choices
// and production data) in one transaction, and checks that no row of it is
// left; when one is, the transaction is rolled back.
DeleteOfferResult DeleteOffer(QSqlDatabase &db, int idOffer);

} // namespace qv
