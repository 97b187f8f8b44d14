/*
 * Writes an offer's orders into the production database over one session: the header, the order
 * rows, and under each row its bill lines with the articles they point to. Open must succeed
 * first. The writing methods start no transaction themselves, so the caller brackets them with
 * StartTransaction and Commit or Abort. InsertTestataCommessa returns the id that
 * InsertRigheCommessa and RunProcedureCommessa work on. Lookups use the session's own query, while
 * inserts, updates and deletes go through insert and execute, which keep their statements until
 * the transaction has ended.
 */
#include "bills/OrderExport.h"

#include "bills/BillReport.h"
#include "core/DbFailure.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlQuery>

#include <cmath>

namespace qv::bills {

namespace {
// Amounts go into NUMERIC(14,2) columns rounded to two decimals.
double cents(double v) { return std::round(v * 100.0) / 100.0; }
// Goes through double, so a price is rounded by the same rule as a quantity.
double cents(const Currency &c) { return cents(c.toDouble()); }
// Drops blanks at the end only; leading ones stay part of the code or text.
QString trimmedRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}
} // namespace

COrderExport::COrderExport(COffer &unit) : m_unit(unit) {}

COrderExport::~COrderExport()
{
    // A transaction still open here is rolled back, so an export left halfway keeps no rows. The
    // rollback comes before the statements are released.
    if (m_session.InTransaction())
        m_session.Abort();
    releaseStatements();
}

// Appends RETURNING with the key column and reads the new key from the answered row. -1 stands for
// a closed session, a failed statement, or an answer without a row or with a NULL key; the callers
// therefore test for a key below 1.
qint32 COrderExport::insert(const QString &sql, const QString &column, const QVariantList &params)
{
    if (!m_session.IsOpen())
        return -1;
    auto q = std::make_unique<QSqlQuery>(m_session.database());
    q->setForwardOnly(true);
    bool ok = q->prepare(m_session.PrepareSql(sql + QStringLiteral(" RETURNING ")
                                              + qv::sqlIdentifier(column, m_session.dialect())));
    for (const QVariant &v : params)
        q->addBindValue(v);
    // A failed prepare skips the execution, and the error shown below is then that of the prepare.
    ok = ok && q->exec();
    qint32 key = -1;
    if (ok && q->next() && !q->value(0).isNull())
        key = q->value(0).toInt();
    if (!ok)
        ShowOleDbErrors(q->lastError(), m_session.database().driverName());
    // Ends the result but keeps the statement object, which moves into m_statements until
    // releaseStatements.
    q->finish();
    m_statements.push_back(std::move(q));
    return ok ? key : -1;
}

// The counterpart of insert for UPDATE and DELETE: true means that the statement ran, even when it
// touched no row.
bool COrderExport::execute(const QString &sql, const QVariantList &params)
{
    if (!m_session.IsOpen())
        return false;
    auto q = std::make_unique<QSqlQuery>(m_session.database());
    q->setForwardOnly(true);
    bool ok = q->prepare(m_session.PrepareSql(sql));
    for (const QVariant &v : params)
        q->addBindValue(v);
    ok = ok && q->exec();
    if (!ok)
        ShowOleDbErrors(q->lastError(), m_session.database().driverName());
    q->finish();
    m_statements.push_back(std::move(q));
    return ok;
}

// Closes the session's lookup query as well, so neither kind of statement outlives the
// transaction.
void COrderExport::releaseStatements()
{
    m_session.CloseQuery();
    m_statements.clear();
}

// Adds the separator only where it is missing; an empty folder gives the bare file name.
QString COrderExport::DataLinkPath(const QString &archiveFolder)
{
    QString folder = archiveFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("rodirerezur.udl");
}

bool COrderExport::Open(const QString &dataLink)
{
    // Tested first, so a missing file ends here without an attempt to connect.
    if (!QFileInfo(dataLink).isFile())
        return false;
    if (!OpenDataSource(dataLink, m_source))
        return false;
    return m_session.OpenSession(m_source);
}

// Shows the text in a message box when the KEY002 option is not 0. The export waits until the box
// is closed.
void COrderExport::trace(const QString &text) const
{
    if (qv::GetProfileInt(QStringLiteral("Options"), QStringLiteral("KEY002"), 0) != 0)
        qv::MessageBox(text, qv::applicationTitle(), MB_OK);
}

int COrderExport::GetNextCommessa(int year)
{
    if (!m_session.IsOpen())
        return -1;
    if (!m_session.OpenQuery(QStringLiteral("SELECT MAX(commessa) FROM dbo_comtesta WHERE anno = ?"), {year}))
        return -1;
    // MAX over no rows still answers one row holding NULL, which becomes order number 1. The
    // session's columns count from 1.
    const QVariant v = m_session.IsEOF() ? QVariant() : m_session.GetValue(1);
    m_session.CloseQuery();
    return v.isNull() ? 1 : v.toInt() + 1;
}

// Two lookups and one question: the order's id, the active flag of its rows, then the user's
// consent. A failed query answers 0 like a refusal, so a database error never passes for a new
// order.
int COrderExport::CheckCommessa(int number, int year)
{
    if (!m_session.OpenQuery(QStringLiteral("SELECT idcommessa FROM dbo_comtesta WHERE anno = ? AND commessa = ?"),
                             {year, number}))
        return 0;
    trace(QStringLiteral("query1"));
    if (m_session.IsEOF()) {
        m_session.CloseQuery();
        return -1;
    }
    const int id = m_session.GetValue(1).toInt();
    // The id is copied out first, because the same session query is reused for the second lookup.
    m_session.CloseQuery();
    // The third-party rows of InsertRigheCommessa carry attivaf = -1. With flags -1 and 0 the
    // minimum is -1, so one such row is enough to make the order count as active.
    if (!m_session.OpenQuery(QStringLiteral("SELECT MIN(dbo_comrighe.attivaf) FROM dbo_comtesta INNER JOIN dbo_comrighe "
                                            "ON dbo_comtesta.idcommessa = dbo_comrighe.idcommessa "
                                            "WHERE dbo_comtesta.idcommessa = ?"),
                             {id}))
        return 0;
    trace(QStringLiteral("query1"));
    if (m_session.IsEOF()) {
        m_session.CloseQuery();
        return 0;
    }
    // A header without rows gives NULL: an inactive order.
    const QVariant active = m_session.GetValue(1);
    m_session.CloseQuery();
    if (!active.isNull() && active.toInt() != 0) {
        qv::MessageBox(QStringLiteral("Commessa già attiva, impossibile sovrascrivere. Inserire un diverso numero di commessa"),
                       qv::applicationTitle(), MB_OK);
        return 0;
    }
    if (qv::MessageBox(QStringLiteral("Commessa già presente. Si desidera aggiungere commesse all'ordine esistente?"),
                       qv::applicationTitle(), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return 0;
    return id;
}

bool COrderExport::DeleteCommessa(int id)
{
    // Every row the order wrote: its material needs too.
    bool ok = execute(QStringLiteral("DELETE FROM dbo_FABBISOGNO WHERE idcommessa = ?"), {id});
    // The call stands before "&& ok", so each later delete still runs after a failed one, and the
    // result is true only when all four succeeded. The header goes last, after the rows that refer
    // to its id.
    ok = execute(QStringLiteral("DELETE FROM dbo_DBASE WHERE idcommessa = ?"), {id}) && ok;
    ok = execute(QStringLiteral("DELETE FROM dbo_COMRIGHE WHERE idcommessa = ?"), {id}) && ok;
    ok = execute(QStringLiteral("DELETE FROM dbo_COMTESTA WHERE idcommessa = ?"), {id}) && ok;
    return ok;
}

int COrderExport::InsertTestataCommessa(int year, int number)
{
    if (!m_session.IsOpen())
        return -1;
    const QString sql = QStringLiteral("INSERT INTO dbo_COMTESTA (Anno, Commessa, Cliente, Compilatoil, Compilatoda, "
                                       "RIFCLIENTE, IDAGENZIA, LAVORA) VALUES (?, ?, ?, ?, ?, ?, 0, -1)");
    trace(sql);
    // The cut at 50 counts UTF-16 units and can split a surrogate pair. The orphaned first half is
    // then dropped, leaving 49 units of valid text.
    QString customer = m_unit.Cliente.left(50);
    if (!customer.isEmpty() && customer.back().isHighSurrogate())
        customer.chop(1);
    return insert(sql, QStringLiteral("IDCOMMESSA"),
                                     {year, number, customer, QDate::currentDate(),
                                      qv::GetProfileString(QStringLiteral("Options"), QStringLiteral("UserName")),
                                      m_unit.Riferimento});
}

int COrderExport::GetUnitaPrezzo(const QString &unit) { return UnitOfMeasureCode(unit); }

// "Fan;400 V;x" gives the description "Fan" and the note "400 V". "Fan;400 V" has no second
// semicolon, so the note stays empty. ";Fan" is kept whole, since the first semicolon must not be
// at position 0.
void COrderExport::SplitDescription(const QString &text, QString &description, QString &note)
{
    const QString t = trimmedRight(text);
    const qsizetype first = t.indexOf(QLatin1Char(';'));
    description = t;
    note.clear();
    if (first > 0) {
        description = t.left(first);
        const qsizetype second = t.indexOf(QLatin1Char(';'), first + 1);
        if (second > 0)
            note = t.mid(first + 1, second - first - 1);
    }
}

// 0 stands for an empty code, an unknown one and a failed lookup alike. standard is written only
// when the category is found, so the caller's value survives otherwise.
int COrderExport::categoryOf(const QString &code, int *standard)
{
    if (code.isEmpty())
        return 0;
    int id = 0;
    if (m_session.OpenQuery(QStringLiteral("SELECT standard, idcategoria FROM dbo_categoria WHERE codcat = ?"), {code})
        && !m_session.IsEOF()) {
        if (standard)
            *standard = m_session.GetValue(1).toInt();
        id = m_session.GetValue(2).toInt();
    }
    m_session.CloseQuery();
    return id;
}

// Finds the article by code, or by the split description when the element has no code. A found
// article gets its note replaced and hands back its stored category; an unknown one is inserted
// with the category of the element's group text. The id is below 1 on failure. The counters are
// raised along the way.
int COrderExport::GetArticoloElemento(const elemdistbase &e, int &category)
{
    QString description, note;
    SplitDescription(e.descrizione, description, note);
    const QString code = trimmedRight(e.codArt);
    const bool byCode = !code.isEmpty();
    if (!m_session.OpenQuery(byCode ? QStringLiteral("SELECT codiceint, idarticolo, idcategoria FROM dbo_articolo WHERE codiceint = ?")
                                    : QStringLiteral("SELECT codiceint, idarticolo, idcategoria FROM dbo_articolo WHERE descr = ?"),
                             {byCode ? code : description}))
        return -1;
    if (!m_session.IsEOF()) {
        const QString found = m_session.GetValue(1).toString();
        const int id = m_session.GetValue(2).toInt();
        category = m_session.GetValue(3).toInt();
        m_session.CloseQuery();
        // Can occur only in the search by description, as a search by code compares with a
        // non-empty code.
        if (found.trimmed().isEmpty())
            ++articoliSenzaCodice;
        if (!execute(QStringLiteral("UPDATE dbo_ARTICOLO SET [NOTE] = ? WHERE idarticolo = ?"), {note, id}))
            return -1;
        return id;
    }
    m_session.CloseQuery();
    ++articoliNuovi;
    // The element's category code: its group text.
    category = categoryOf(e.gruppo, nullptr);
    if (category == 0)
        ++articoliSenzaCategoria;
    return insert(QStringLiteral("INSERT INTO dbo_ARTICOLO (CODICEINT, DESCR, idcategoria, idcategoria2, QTASCORTA, UNITAPREZZO, "
                       "CODFORSTD, INSERITOGEST, PREZZO, [NOTE]) VALUES (?, ?, ?, 0, 0, ?, 0, 0, ?, ?)"), QStringLiteral("IDARTICOLO"),
        {e.codArt, description, category, GetUnitaPrezzo(e.um), cents(e.prezzo), note});
}

// The counterpart of GetArticoloElemento for structure lines. It leaves the note of a found
// article alone, and a new article is first stored with category 0 and updated once its category
// code is found.
int COrderExport::GetArticoloStruttura(const infoCompStrut &l, int &category)
{
    const QString code = trimmedRight(l.codice);
    // A line without a code is the article of its description and unit of
    // measure, made once and found by the next transfer.
    const bool byCode = !code.isEmpty();
    if (!m_session.OpenQuery(byCode ? QStringLiteral("SELECT idarticolo, idcategoria FROM dbo_articolo WHERE codiceint = ?")
                                    : QStringLiteral("SELECT idarticolo, idcategoria FROM dbo_articolo WHERE "
                                                     "(codiceint IS NULL OR codiceint = '') AND descr = ? AND unitaprezzo = ?"),
                             byCode ? QVariantList{code} : QVariantList{l.descrizione, GetUnitaPrezzo(l.um)}))
        return -1;
    // A line whose valore8 is not 0 gets a new article even when one with the same code exists.
    if (!m_session.IsEOF() && l.valore8 == 0) {
        const int id = m_session.GetValue(1).toInt();
        category = m_session.GetValue(2).toInt();
        m_session.CloseQuery();
        return id;
    }
    m_session.CloseQuery();
    ++articoliNuovi;
    category = 0;
    const int id = insert(QStringLiteral("INSERT INTO dbo_ARTICOLO (CODICEINT, DESCR, idcategoria, idcategoria2, QTASCORTA, UNITAPREZZO, "
                       "CODFORSTD, INSERITOGEST, PREZZO) VALUES (?, ?, 0, 0, 0, ?, 0, 0, ?)"), QStringLiteral("IDARTICOLO"),
        {l.codice, l.descrizione, GetUnitaPrezzo(l.um), cents(l.importo)});
    if (id < 1)
        return id;
    // An unknown category is no failure here: the article keeps category 0, and the bill line gets
    // 0 too.
    const int found = categoryOf(l.testo6, nullptr);
    if (found != 0) {
        category = found;
        if (!execute(QStringLiteral("UPDATE dbo_ARTICOLO SET IDCATEGORIA = ? WHERE IDARTICOLO = ?"), {found, id}))
            return -1;
    }
    return id;
}

// Each order record becomes one row, whose new key ties the bill lines to it. Every line needs its
// article id first, so the article is looked up or made just before the line. The first failure
// returns false and leaves the earlier inserts to the caller's Abort.
bool COrderExport::InsertRigheCommessa(int idCommessa)
{
    // Read once, so all rows of a run share the same date and the same delivery date 15 days
    // later, even across midnight.
    const QDate today = QDate::currentDate();
    const QDate delivery = today.addDays(15);
    for (const COffer::ord &o : std::as_const(ordini)) {
        const QString rowSql = righeTerzisti
            ? QStringLiteral("INSERT INTO dbo_COMRIGHE (qta, riferimento, modello, idcommessa, VAL, datains, COMMESSARIGA, "
                             "attivaf, TERZISTA) VALUES (?, ?, ?, ?, ?, ?, ?, -1, ?)")
            : QStringLiteral("INSERT INTO dbo_COMRIGHE (qta, riferimento, modello, idcommessa, VAL, datains, COMMESSARIGA) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)");
        QVariantList params{o.qta, o.riferimento, o.modello, idCommessa, cents(o.valore), today, o.commessaRiga};
        if (righeTerzisti)
            params << o.terzista;
        const int row = insert(rowSql, QStringLiteral("IDCOMM23"), params);
        if (row < 1)
            return false;
        for (const infoCompStrut &l : o.componenti) {
            // Skips zero, negative and NaN quantities. The element loop below skips exact zero
            // only, so a negative quantity there is written.
            if (!(l.quantita > 0.0))
                continue;
            int category = 0;
            const int article = GetArticoloStruttura(l, category);
            if (article < 1)
                return false;
            const int id = insert(QStringLiteral("INSERT INTO dbo_DBASE (COMPONENTESTD, idcategoria, idarticolo, Qtarichiesta, IDCOMM23, "
                               "IDCOMMESSA, Consegnarichiesta, Consegnaconcordata, PREZZOCOMPNOSTD, MAGAZZINO) "
                               "VALUES (3, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), QStringLiteral("INDICE"),
                {category, article, cents(l.quantita), row, idCommessa, delivery, delivery, cents(l.importo),
                 int(l.flagRiga)});
            if (id < 1)
                return false;
        }
        for (const elemdistbase &e : o.distinta) {
            if (e.qta == 0.0)
                continue;
            int category = 0;
            const int article = GetArticoloElemento(e, category);
            if (article < 1)
                return false;
            // 1 stays in force for an element without a category or with one that cannot be read.
            // The value goes into COMPONENTESTD, and only 2 sets DAORDINARE to -1. Structure lines
            // above carry the fixed value 3 instead.
            int standard = 1;
            if (category != 0) {
                if (m_session.OpenQuery(QStringLiteral("SELECT standard FROM dbo_categoria WHERE idcategoria = ?"), {category})
                    && !m_session.IsEOF())
                    standard = m_session.GetValue(1).toInt();
                m_session.CloseQuery();
            }
            const int id = insert(QStringLiteral("INSERT INTO dbo_DBASE (COMPONENTESTD, idcategoria, idarticolo, Qtarichiesta, IDCOMM23, "
                               "IDCOMMESSA, DAORDINARE, PREZZOCOMPNOSTD, Consegnarichiesta, Consegnaconcordata, MAGAZZINO) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), QStringLiteral("INDICE"),
                {standard, category, article, cents(e.qta), row, idCommessa, standard == 2 ? -1 : 0, cents(e.prezzo),
                 delivery, delivery, int(e.flag)});
            if (id < 1)
                return false;
        }
    }
    return true;
}

// Calls both server functions through SELECT, the second even when the first failed. error
// collects the names of the failed functions, one per line, behind any text it already holds.
bool COrderExport::RunProcedureCommessa(int idCommessa, QString *error)
{
    bool ok = true;
    for (const QString &f : {QStringLiteral("aggiornarigadbase"), QStringLiteral("sommaqtamateriali")}) {
        trace(f.toUpper());
        QSqlQuery q(m_session.database());
        bool done = q.prepare(qv::sqlFor(q, QStringLiteral("SELECT ") + f + QStringLiteral("(?)")));
        if (done) {
            q.addBindValue(idCommessa);
            done = q.exec();
        }
        if (!done) {
            ok = false;
            // The function that failed for the user; the server's words for the log.
            qv::ReportDbFailure(QStringLiteral("order update function ") + f, q.lastError());
            if (error)
                *error += (error->isEmpty() ? QString() : QStringLiteral("\n")) + f;
        }
    }
    return ok;
}

bool COrderExport::StartTransaction() { return m_session.StartTransaction(); }
bool COrderExport::Commit()
{
    const bool ok = m_session.Commit();
    // After a failed commit the statements stay, because the transaction still has to be ended by
    // Abort, which releases them after its rollback.
    if (ok)
        releaseStatements();
    return ok;
}

bool COrderExport::Abort()
{
    const bool ok = m_session.Abort();
    releaseStatements();
    return ok;
}

} // namespace qv::bills
