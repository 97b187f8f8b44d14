#pragma once
// The order export of an offer's units into the production-management
// database: the next order number, the check of an existing order, its
// deletion, the header, the rows with their bill lines and articles, and the
// server's update functions. The database is the one the data-link file
// "rodirerezur.udl" of the archive folder names; every statement runs on
// that one session with bound values.

#include "core/DBCmdBase.h"
#include "offer/Offer.h"

#include <QSqlQuery>
#include <QString>

#include <memory>
#include <vector>

namespace qv::bills {

class COrderExport {
public:
    explicit COrderExport(COffer &unit);
    ~COrderExport();

    // The data-link file of the production database in a folder.
    static QString DataLinkPath(const QString &archiveFolder);
    // Opens the session; false (with the reason) when the file is missing or
    // cannot be opened.
    bool Open(const QString &dataLink);
    bool IsOpen() const { return m_session.IsOpen(); }

    // max(commessa) + 1 of the year, 1 for a year without orders, -1 when the
    // database cannot be read.
    int GetNextCommessa(int year);
    // -1 a new order; 0 the order must not be touched (the user was told, or
    // declined); otherwise the id of the inactive order the user replaces.
    int CheckCommessa(int number, int year);
    bool DeleteCommessa(int idCommessa);
    int InsertTestataCommessa(int year, int number);
    bool InsertRigheCommessa(int idCommessa);
    // The server's update functions of the order; false with the server's reason.
    bool RunProcedureCommessa(int idCommessa, QString *error);
    int GetArticoloElemento(const elemdistbase &element, int &category);
    int GetArticoloStruttura(const infoCompStrut &line, int &category);
    static int GetUnitaPrezzo(const QString &unit);

    bool StartTransaction();
    bool Commit();
    bool Abort();

    // The order records and the counters of the last run.
    QList<COffer::ord> ordini;
    bool righeTerzisti = false;
    int articoliNuovi = 0;
    int articoliSenzaCodice = 0;
    int articoliSenzaCategoria = 0;

    // The description of an element or line split for the article: the text
    // before the first ";" (whole when ";" is the first character or absent)
    // and the note (between the first and the second ";").
    static void SplitDescription(const QString &text, QString &description, QString &note);

    CDBMacchine &Session() { return m_session; }

private:
    // An INSERT answering its new key, and a statement without rows. Their
    // statements stay prepared until the transaction has ended: a statement
    // of an aborted transaction is released only after the rollback.
    qint32 insert(const QString &sql, const QString &column, const QVariantList &params);
    bool execute(const QString &sql, const QVariantList &params);
    void releaseStatements();
    void trace(const QString &text) const;
    int categoryOf(const QString &code, int *standard);

    COffer &m_unit;
    CDataSource m_source;
    CDBMacchine m_session;
    std::vector<std::unique_ptr<QSqlQuery>> m_statements;
};

} // namespace qv::bills
