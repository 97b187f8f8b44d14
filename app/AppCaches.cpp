// The master-data caches the application object fills once at start-up.

#include "app/CTAApp.h"
#include "core/SqlDialect.h"

#include "core/Language.h"
#include "core/Options.h"
#include "core/DBCmdBase.h"
#include "offer/DamperLimits.h"
#include "offer/TechnicalCompartment.h"
#include "offer/DamperMaterials.h"
#include "sections/framework/SectOmegaRows.h"
#include "platform/MessageBox.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

void warn(const QString &text)
{
    qv::MessageBox(text, qv::applicationTitle(), MB_OK | MB_ICONEXCLAMATION);
}

// The second argument false keeps Qt from opening a closed connection here; a query on it then
// simply fails and the caller's failure path runs.
QSqlDatabase db(const QString &connection)
{
    return QSqlDatabase::database(connection, false);
}

// Runs a query on a connection; false when it cannot run.
bool run(QSqlQuery &q, const QString &sql)
{
    // Has to be set before exec(). The rows can then be read only once and in order, which spares
    // the driver from caching them.
    q.setForwardOnly(true);
    return q.exec(qv::sqlFor(q, sql));
}

// Ordinals count from 1, as in the column lists of the record sets, while QSqlQuery counts from 0.
// A NULL or a text that is no number gives 0.
qint32 intAt(const QSqlQuery &q, int ordinal)
{
    return qint32(q.value(ordinal - 1).toLongLong());
}

// Same counting from 1 as intAt; NULL gives 0.0, so a caller that must tell NULL from zero has to
// test the value itself.
double doubleAt(const QSqlQuery &q, int ordinal)
{
    return q.value(ordinal - 1).toDouble();
}

// A text of a fixed buffer of n characters: n - 1 kept.
QString textAt(const QSqlQuery &q, int ordinal, int buffer)
{
    // The last place stood for the terminator: a buffer of 50 keeps 49 characters.
    return q.value(ordinal - 1).toString().left(buffer - 1);
}

// The OLE DB error display of a failing record set.
void showDatabaseError(const QSqlError &error, const QString &connection)
{
    ShowOleDbErrors(error, QSqlDatabase::database(connection, false).driverName());
}

} // namespace

// The first record with the code decides and later ones are ignored. A user of level 2 gets an
// option whose USERLEVEL is 1 or 2, but not one with 3. A code without a record is refused.
bool CCTAApp::IsOptionAllowed(qint32 userLevel, qint32 optionCode) const
{
    for (const optxuserlevel &o : m_optxuserlevel)
        if (o.CODOPZIONE == optionCode)
            return o.USERLEVEL <= userLevel;
    return false;
}

// ---- the filter catalogue ----------------------------------------------------

namespace qv {

// Connection and source must be stored before load(), which builds its statement from them. If the
// first read fails the set counts as closed, and SetFilter and Find then refuse to run.
bool FilterRecordset::Open(const QSqlDatabase &db, const QString &source, QSqlError *error)
{
    Close();
    m_connection = db.connectionName();
    m_source = source;
    m_open = load(QString(), QString(), nullptr, error);
    return m_open;
}

void FilterRecordset::Close()
{
    m_connection.clear();
    m_source.clear();
    m_filter.clear();
    m_rows.clear();
    m_pos = -1;
    m_open = false;
}

// Reads the source again as a derived table, so that filter and criterion are evaluated by the
// database and not by a parser here. The criterion does not drop rows: it adds a last column with
// 1 or 0, which ends up in matches. Rows, filter and position change only after the statement has
// run, so a statement that fails leaves the previous state in place.
bool FilterRecordset::load(const QString &filter, const QString &criterion, QList<bool> *matches, QSqlError *error)
{
    // The form of arg() with two strings replaces both markers in one pass, so a percent marker
    // inside the criterion is left alone.
    QString sql = criterion.isEmpty()
                      ? QStringLiteral("SELECT qv_src.* FROM (%1) AS qv_src").arg(m_source)
                      : QStringLiteral("SELECT qv_src.*, CASE WHEN (%1) THEN 1 ELSE 0 END FROM (%2) AS qv_src")
                            .arg(criterion, m_source);
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE (%1)").arg(filter);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(q, sql))) {
        if (error)
            *error = q.lastError();
        return false;
    }
    // The added flag must not count as data: with 10 source columns and a criterion the record has
    // 11, the row takes 0 to 9 and the flag is read at index 10.
    const int columns = q.record().count() - (criterion.isEmpty() ? 0 : 1);
    QList<QVariantList> rows;
    QList<bool> found;
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row.append(q.value(c));
        rows.append(row);
        // Flags and rows grow in the same loop, so an index into one fits the other.
        if (!criterion.isEmpty())
            found.append(q.value(columns).toInt() != 0);
    }
    m_rows = rows;
    m_filter = filter;
    // Each successful read puts the position on the first row, or on -1 when there is none. A
    // caller that needs the old position must save it first.
    m_pos = m_rows.isEmpty() ? -1 : 0;
    if (matches)
        *matches = found;
    return true;
}

// The new condition replaces the earlier one and is not added to it. A condition of blanks only
// removes the filter.
bool FilterRecordset::SetFilter(const QString &condition, QSqlError *error)
{
    if (!m_open)
        return false;
    return load(condition.trimmed(), QString(), nullptr, error);
}

// Searches from the current row on, that row included, so repeating the call without moving finds
// the same row again. True means that the search could run, not that it found something; the
// position tells that.
bool FilterRecordset::Find(const QString &criterion, QSqlError *error)
{
    if (!m_open)
        return false;
    // Taken before load(), which resets the position. The old index is applied to the rows read
    // anew under the same filter.
    const qsizetype from = std::max<qsizetype>(0, m_pos);
    QList<bool> matches;
    if (!load(m_filter, criterion, &matches, error))
        return false;
    // Past the last row unless the loop below finds a match, which is how the callers recognise a
    // search without result.
    m_pos = m_rows.size();
    for (qsizetype r = from; r < matches.size(); ++r)
        if (matches[r]) {
            m_pos = r;
            break;
        }
    return true;
}

bool FilterRecordset::MoveFirst()
{
    m_pos = m_rows.isEmpty() ? -1 : 0;
    return !IsEOF();
}

// Ordinals count from 1. Outside the rows or columns the result is an invalid QVariant, which
// toInt() turns into 0.
QVariant FilterRecordset::Value(int ordinal) const
{
    if (IsEOF() || ordinal < 1 || ordinal > m_rows[m_pos].size())
        return {};
    return m_rows[m_pos][ordinal - 1];
}

} // namespace qv

// Mode 2 narrows the catalogue with a filter, while other modes look for the first match within
// the filter already in force. In mode 2 the criterion may have two parts, reference and
// condition, parted by a semicolon. The result is true only when the catalogue stands on a record
// afterwards; a search or filter that runs but meets nothing gives false and leaves the catalogue
// as it is, without a message.
bool CCTAApp::FindFilterRecord(const QString &criterion, int mode)
{
    QSqlError error;
    bool ok = false;
    if (mode != 2) {
        // Find begins at the current row, so without this step matches before it would be missed.
        m_filtri.MoveFirst();
        ok = m_filtri.Find(criterion, &error);
    } else {
        // The search starts at index 1, so a semicolon in first place does not part anything. For
        // "A = 1;B = 2" split is 5: the reference is "A = 1" and the condition "B = 2".
        const qsizetype split = criterion.indexOf(QLatin1Char(';'), 1);
        if (split < 1) {
            ok = m_filtri.ClearFilter(&error) && m_filtri.SetFilter(criterion, &error);
        } else {
            // The variant of the filter that first meets the reference condition:
            // same type and the same three sizes.
            ok = m_filtri.SetFilter(criterion.left(split), &error);
            if (ok && m_filtri.IsEOF()) {
                // No filter meets the reference: there is nothing to compare with.
                m_filtri.ClearFilter();
                m_filtri.MoveFirst();
                return false;
            }
            if (ok) {
                // The values have to be read now, because the next filter replaces the rows. Note
                // the order of the columns: 4 holds DIMB, 5 holds DIMA and 6 holds DIMC.
                const int tipo = m_filtri.Value(2).toInt();
                const int dimb = m_filtri.Value(4).toInt();
                const int dima = m_filtri.Value(5).toInt();
                const int dimc = m_filtri.Value(6).toInt();
                ok = m_filtri.ClearFilter(&error)
                     && m_filtri.SetFilter(QStringLiteral("TIPO = %1 and %2 and DIMA = %3 and DIMB = %4 and DIMC = %5")
                                               .arg(tipo)
                                               .arg(criterion.mid(split + 1))
                                               .arg(dima)
                                               .arg(dimb)
                                               .arg(dimc),
                                           &error);
            }
        }
    }
    if (!ok) {
        // The error is filled only when a statement failed. A catalogue that was never opened also
        // ends here, but without a message.
        if (error.isValid())
            showDatabaseError(error, m_machinesConnection);
        // Leaves the whole catalogue on its first row, so that the next search does not start from
        // a half-applied filter.
        m_filtri.ClearFilter();
        m_filtri.MoveFirst();
        return false;
    }
    return !m_filtri.IsEOF();
}

// Uses the filter record that is current, so FindFilterRecord has to succeed first. Without a
// current record both sizes read as 0 and the condition asks for frames of size 0.
bool CCTAApp::FindFilterFrameRecord(qint16 depth)
{
    QSqlError error;
    // The sizes are taken crosswise: column 16 goes to DIMATEL and column 15 to DIMBTEL. The depth
    // comes from the caller.
    const QString condition = QStringLiteral("DIMATEL = %1 and DIMBTEL = %2 and DIMCTEL = %3")
                                  .arg(m_filtri.Value(16).toInt())
                                  .arg(m_filtri.Value(15).toInt())
                                  .arg(int(depth));
    if (!m_telai.SetFilter(condition, &error)) {
        if (error.isValid())
            showDatabaseError(error, m_machinesConnection);
        return false;
    }
    m_telai.MoveFirst();
    return !m_telai.IsEOF();
}

// Reads the rate from the offer database at each call, so a changed rate takes effect at once. A
// failed query, an unknown currency, NULL, zero or a negative rate gives 1.0, which leaves an
// amount unchanged and keeps the result from being zero.
double CCTAApp::ExchangeRate(int idValuta) const
{
    QSqlQuery q(db(m_offerConnection));
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT CAMBIO FROM [VALUTE] WHERE IDVALUTA = ?")));
    q.addBindValue(idValuta);
    if (!q.exec() || !q.next() || q.value(0).isNull() || q.value(0).toDouble() <= 0)
        return 1.0;
    return q.value(0).toDouble();
}

// Fills the caches in a fixed order. Missing user level options, currencies, deferred record sets
// or standard values give false; the other tables may be missing, with a warning or silently, and
// their caches then stay empty or zero. Caches filled before a false result are not emptied again.
bool CCTAApp::LoadMasterData()
{
    // 1. Maker flags.
    m_costruttori.fill(0);
    {
        QSqlQuery q(db(m_machinesConnection));
        // Only the first row counts. A table with fewer than 24 columns leaves the remaining flags
        // at 0, as does a missing table.
        if (run(q, QStringLiteral("SELECT * FROM COSTRUTTORI")) && q.next())
            for (int k = 1, columns = q.record().count(); k <= 24 && k <= columns; ++k)
                m_costruttori[size_t(k - 1)] = intAt(q, k);
    }

    // 2. Options per user level: machines database, else the common one.
    m_optxuserlevel.clear();
    {
        const QString sql = QStringLiteral("SELECT CODOPZIONE, USERLEVEL, [DESC] FROM [OPZIONI PER LIVELLO UTENTE]");
        QSqlQuery q(db(m_machinesConnection));
        bool ok = run(q, sql);
        if (!ok) {
            // The common database is asked only when the statement fails on the machines database.
            // A table that exists there but is empty does not lead here; it ends in the message
            // below.
            q = QSqlQuery(db(m_commonConnection));
            ok = run(q, sql);
        }
        while (ok && q.next())
            m_optxuserlevel.append({intAt(q, 1), intAt(q, 2), q.value(2).toString()});
        if (m_optxuserlevel.isEmpty()) {
            warn(qv::StartupText(3430145, QStringLiteral("OPTIONS CONFIGURATION NOT FOUND!"),
                                 QStringLiteral("Configurazione delle opzioni per livello utente non trovata.")));
            return false;
        }
    }

    // 3. Currencies.
    {
        QSqlQuery q(db(m_offerConnection));
        // Only the presence of one row is checked. The rates are not cached; ExchangeRate reads
        // them when needed.
        if (!run(q, QStringLiteral("SELECT IDVALUTA FROM [VALUTE]")) || !q.next()) {
            warn(qv::StartupText(3430146, QStringLiteral("CURRENCIES NOT FOUND!"), QStringLiteral("Valute non trovate.")));
            return false;
        }
    }

    // 4. Record sets kept for the run: checked now, read on their first use.
    struct Source {
        qv::BoundRecordset *set;
        QString connection;
        QString sql;
        QList<qv::BoundColumn> columns;
    };
    // Connection, statement and column list belong together: the lists bind by ordinal, so a
    // changed column order in a statement needs a changed list. The pointers lead to members, so
    // the sets outlive this array.
    const Source sources[] = {
        {&m_accessori, m_commonConnection, qv::accessoriQuery(), qv::accessoriColumns()},
        {&m_accessori1, m_machinesConnection, qv::accessori1Query(), qv::accessori1Columns()},
        {&m_perdite, m_machinesConnection, QStringLiteral("SELECT * FROM [PERDITE DI CARICO VAR]"), qv::perditeColumns()},
        {&m_prezzi, m_pricesConnection, QStringLiteral("SELECT * FROM PREZZI"), qv::prezziColumns()},
        {&m_lamierati, m_machinesConnection, QStringLiteral("SELECT * FROM LAMIERATI ORDER BY IDSEZIONE, [ORDER]"),
         qv::lamieratiColumns()},
        {&m_ebm, m_machinesConnection, QStringLiteral("SELECT * FROM [VENTILATORI EBM]"), qv::ebmColumns()},
    };
    for (const Source &s : sources) {
        QSqlError error;
        // Defer has the database check the statement without fetching rows, so a missing table
        // shows at start-up and not at the first use. The rows arrive through loaded().
        if (!s.set->Defer(db(s.connection), s.sql, s.columns, &error)) {
            showDatabaseError(error, s.connection);
            return false;
        }
    }

    // 5. Attenuations.
    for (auto &row : m_attenuazioni)
        row.fill(0);
    {
        QSqlQuery q(db(m_machinesConnection));
        if (!run(q, QStringLiteral("SELECT * FROM [ATTENUAZIONI_SEZ] ORDER BY IDATT"))) {
            const QString text = PrintLanguage().GetText(1200030).trimmed();
            warn(text.isEmpty() ? QStringLiteral("Error while reading table ATTENUAZIONI_SEZ") : text);
        } else {
            const int columns = q.record().count();
            // The size is tested before next(), so rows beyond the array are not fetched. With
            // fewer rows the rest keeps the zeros set above.
            for (size_t r = 0; r < m_attenuazioni.size() && q.next(); ++r) {
                // Column 1 is read as an integer and columns 2 to 10 as doubles, each stored one
                // index lower: column 10 goes to index 9.
                m_attenuazioni[r][0] = intAt(q, 1);
                for (int c = 2; c <= 10 && c <= columns; ++c)
                    m_attenuazioni[r][size_t(c - 1)] = doubleAt(q, c);
            }
        }
    }

    // 6. Discounts.
    m_sconti.fill(0);
    {
        QSqlQuery q(db(m_pricesConnection));
        const bool row = run(q, QStringLiteral("SELECT * FROM [SCONTI]")) && q.next();
        // Zero columns stand for an unreadable or empty table. The loop then takes its warning
        // branch and the discounts keep their 0.
        const int columns = row ? q.record().count() : 0;
        for (int k = 1; k <= 40; ++k) {
            if (row && k <= columns)
                m_sconti[size_t(k - 1)] = doubleAt(q, k);
            else
                warn(QStringLiteral("Error while reading table SCONTI. Possible problems in costs calculation"));
        }
    }

    // 7. Section types, at most 50.
    m_cfgSezioni.clear();
    {
        // If this statement fails, the list stays empty and no message appears. IDSEZIONE serves
        // for the order here and is not copied into the record.
        QSqlQuery q(db(m_machinesConnection));
        if (run(q, QStringLiteral("SELECT NUMACC, IDPERDITE, LEN, POSLEN, IDDESCR, POSPESO, TMIN, TMAX, DIMENSIONIFISSE, "
                                  "IDSEZIONE FROM [SEZIONI] ORDER BY IDSEZIONE"))) {
            // A NULL column keeps the start value of the record.
            const auto readInt = [&q](int ordinal, qint32 &field) {
                if (!q.value(ordinal - 1).isNull())
                    field = intAt(q, ordinal);
            };
            const auto readDouble = [&q](int ordinal, double &field) {
                if (!q.value(ordinal - 1).isNull())
                    field = doubleAt(q, ordinal);
            };
            // The size test comes first, so a 51st row is not even fetched.
            while (m_cfgSezioni.size() < 50 && q.next()) {
                infoCfgSezione s;
                readInt(1, s.NUMACC);
                readInt(2, s.IDPERDITE);
                readInt(3, s.LEN);
                readInt(4, s.POSLEN);
                readInt(5, s.IDDESCR);
                readInt(6, s.POSPESO);
                readDouble(7, s.TMIN);
                readDouble(8, s.TMAX);
                readInt(9, s.DIMENSIONIFISSE);
                m_cfgSezioni.append(s);
            }
        }
    }

    // The damper limits table of the damper sizing (an empty table leaves
    // the sizing without design velocities; no message).
    qv::LoadLimitiSerrande(db(m_machinesConnection));
    // The profile rows of the section kinds and the technical compartments.
    if (!qv::LoadOmegaSezioni(db(m_machinesConnection)))
        warn(QStringLiteral("Error while reading table OMEGA SEZIONI"));
    if (!qv::LoadVaniTecnici(db(m_machinesConnection)))
        warn(QStringLiteral("Error while reading table VANI TECNICI"));
    // The damper materials: an installation without the table keeps none (no message).
    qv::LoadMaterialiSerrande(db(m_machinesConnection));

    // 8-9. Structure tables and standard values.
    if (!LoadStructureTables())
        warn(qv::StartupText(3430149, QStringLiteral("SHEET METAL INFO NOT CORRECT. PROGRAM CAN HAVE PROBLEMS "),
                             QStringLiteral("Dati delle lamiere non corretti: il programma può avere problemi.")));
    // Without the standard values every computation would use wrong limits: the start stops.
    if (!LoadStandardValues())
        return false;

    // 10-11.
    m_fasi.clear();
    return true;
}

// The way to a record set kept by Defer: the first call reads its rows, later ones return at once.
// The set comes back even when the reading failed, so a caller must be ready for a set that is not
// open.
qv::BoundRecordset &CCTAApp::loaded(qv::BoundRecordset &set)
{
    if (set.isOpen() || !set.isDeferred())
        return set;
    // Copied beforehand, because Load clears the stored connection name even when it fails, and
    // the error display needs it.
    const QString connection = set.deferredConnection();
    QSqlError error;
    if (!set.Load(&error)) {
        showDatabaseError(error, connection);
        return set;
    }
    // Only on the first read, the price list is placed on the row with code MDP. Later calls do
    // not restore that position, so whoever moves in the list moves it for its other users too.
    if (&set == &m_prezzi)
        m_prezzi.Seek(QStringLiteral("CODINTERNO"), QStringLiteral("MDP"));
    return set;
}

// Empties each list before reading, so a second call does not double the rows. A table that cannot
// be read leaves its list empty without affecting the result; false means only that at least one
// base frame has no price.
bool CCTAApp::LoadStructureTables()
{
    const QSqlDatabase machines = db(m_machinesConnection);
    bool result = true;

    m_lampan.clear();
    {
        QSqlQuery q(machines);
        // The record starts with the second column, a double, followed by column 1 and then 3 to
        // 6. The order follows the fields, not the table.
        if (run(q, QStringLiteral("SELECT * FROM [SPESSORE LAMIERE PANNELLI]")))
            while (q.next())
                m_lampan.append({doubleAt(q, 2), intAt(q, 1), intAt(q, 3), intAt(q, 4), intAt(q, 5), intAt(q, 6)});
    }

    m_pandb.clear();
    {
        QSqlQuery q(machines);
        if (run(q, QStringLiteral("SELECT * FROM [PANNELLI]")))
            while (q.next()) {
                infopandb p;
                // The column tables in infopandb give the ordinal for each place in the arrays;
                // infopandb::column() goes the opposite way with the same tables.
                for (size_t i = 0; i < p.values.size(); ++i)
                    p.values[i] = doubleAt(q, infopandb::kDoubleColumns[i]);
                for (size_t i = 0; i < p.ints.size(); ++i)
                    p.ints[i] = intAt(q, infopandb::kIntColumns[i]);
                m_pandb.append(p);
            }
    }

    m_isodb.clear();
    {
        QSqlQuery q(machines);
        if (run(q, QStringLiteral("SELECT * FROM [ISOLANTE]")))
            while (q.next())
                m_isodb.append({intAt(q, 3), intAt(q, 1), intAt(q, 6), textAt(q, 7, 50), doubleAt(q, 8), intAt(q, 4),
                                intAt(q, 10), doubleAt(q, 12)});
    }

    m_profdb.clear();
    {
        QSqlQuery q(machines);
        if (run(q, QStringLiteral("SELECT * FROM [PROFILI]")))
            while (q.next()) {
                infoprofdb p;
                p.codice = textAt(q, 8, 50);
                for (size_t i = 0; i < p.codici.size(); ++i)
                    p.codici[i] = textAt(q, infoprofdb::kTextColumns[i], 50);
                p.toll1 = doubleAt(q, 10);
                p.toll2 = doubleAt(q, 11);
                for (size_t i = 0; i < p.ints.size(); ++i)
                    p.ints[i] = intAt(q, infoprofdb::kIntColumns[i]);
                p.visibile = qint16(intAt(q, 18));
                m_profdb.append(p);
            }
    }

    m_basdb.clear();
    {
        // The base frames' price rows: only the rows of their codes are read,
        // in one statement; a code's row is its first by IDPREZZO.
        struct Row {
            infobasdb b;
            QString code;
        };
        // Two passes: first the frames and their price codes are collected, then one statement
        // fetches the prices for the codes found. This avoids a query per frame.
        QList<Row> rows;
        QSqlQuery q(machines);
        if (run(q, QStringLiteral("SELECT IDBASAMENTO, IDMACCHINA, IDDESCR, IDMATER,SPESSORE, TIPO, ALTEZZA,LARGHEZZA,"
                                  "TIPOCOSTO,CODICELAM, IDSERIE FROM [BASAMENTO] ")))
            while (q.next()) {
                infobasdb b;
                b.IDBASAMENTO = intAt(q, 1);
                b.IDMACCHINA = intAt(q, 2);
                b.IDDESCR = intAt(q, 3);
                b.IDMATER = intAt(q, 4);
                b.SPESSORE = textAt(q, 5, 256);
                b.TIPO = intAt(q, 6);
                b.ALTEZZA = intAt(q, 7);
                b.LARGHEZZA = textAt(q, 8, 256);
                b.TIPOCOSTO = intAt(q, 9);
                b.CODICELAM = textAt(q, 10, 50);
                b.IDSERIE = intAt(q, 11);
                QString code;
                // For IDBASAMENTO 7: TIPOCOSTO 1 with TIPO 2 gives BAS_PROF7KG; another TIPOCOSTO
                // gives BAS_PROF7MT for TIPO 2 and BAS_LAM7MT for other types. TIPOCOSTO 1 with a
                // TIPO other than 2 leaves the code empty.
                if (b.TIPOCOSTO == 1 && b.TIPO == 2)
                    code = QString::asprintf("BAS_PROF%dKG", b.IDBASAMENTO);
                else if (b.TIPOCOSTO != 1)
                    code = QString::asprintf(b.TIPO == 2 ? "BAS_PROF%dMT" : "BAS_LAM%dMT", b.IDBASAMENTO);
                rows.append({b, code});
            }
        QVariantList codes;
        for (const Row &r : std::as_const(rows))
            if (!r.code.isEmpty() && !codes.contains(r.code))
                codes.append(r.code);
        qv::BoundRecordset price;
        // Without codes the query is skipped, since an empty IN list is not valid SQL in general.
        // For three codes the list reads "?, ?, ?".
        const bool pricesRead =
            !codes.isEmpty()
            && price.Open(db(m_pricesConnection),
                          QStringLiteral("SELECT * FROM PREZZI WHERE CODINTERNO IN (%1) ORDER BY IDPREZZO")
                              .arg(QStringList(codes.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                          codes, qv::prezziColumns());
        // Moves the shared price set to the row of the code, so price.Value() must be read before
        // the next call.
        const auto seekPrice = [&price, pricesRead](const QString &code) {
            return pricesRead && price.Seek(QStringLiteral("CODINTERNO"), code);
        };
        for (Row &row : rows) {
            infobasdb &b = row.b;
            const QString code = row.code;
            bool lookup = true;
            if (b.TIPOCOSTO == 1 && b.TIPO == 2) {
                if (seekPrice(code))
                    b.pricePerKg = price.Value(6).toDouble();
                else
                    warn(QStringLiteral("Price not found for unit base frame: %1").arg(code));
            } else if (b.TIPOCOSTO == 1 && b.TIPO == 1) {
                // Cost type 1 with TIPO 1 has no price row by design: the cost is set to minus one
                // unit as a marker, and the lookup with its warning is left out.
                b.cost = Currency::fromRaw(-Currency::Scale);
                b.priceValue = -1;
                lookup = false;
            }
            if (lookup) {
                // An empty code counts as not found. A frame priced per kg passes here too and
                // takes code, cost and value from the same row.
                if (!code.isEmpty() && seekPrice(code)) {
                    b.priceCode = price.Value(9).toString();
                    // Column 4 is bound as Money, which the record set keeps as the raw scaled
                    // integer. It must go through fromRaw; reading it as an amount would scale it
                    // twice.
                    b.cost = Currency::fromRaw(price.Value(4).toLongLong());
                    b.priceValue = qint32(price.Value(10).toLongLong());
                } else {
                    const QString text = QStringLiteral("UNIT BASE COST NOT FOUND. CODE = %1").arg(code);
                    warn(qv::StartupText(3430147, QStringLiteral("UNIT BASE COST NOT FOUND. CODE = %1"),
                                         QStringLiteral("Costo del basamento non trovato. Codice %1"))
                             .arg(code));
                    // The text takes the place of the price code, so the gap stays visible in the
                    // record. It is cut to 49 characters and is not translated, unlike the
                    // message.
                    b.priceCode = text.left(49);
                    b.cost = Currency(-1, -1);
                    b.priceValue = -1;
                    result = false;
                }
            }
            // A frame without a price is kept in the list, marked by its negative cost.
            m_basdb.append(b);
        }
    }

    m_utype.clear();
    {
        QSqlQuery q(db(m_commonConnection));
        if (run(q, QStringLiteral("SELECT IDTIPO, IDDESCR, IDDESCRSTAMPA, ECODESIGN FROM [APPLICAZIONI UTA] ORDER BY [ORDINE]")))
            while (q.next()) {
                infoutype u;
                u.IDTIPO = intAt(q, 1);
                u.IDDESCR = intAt(q, 2);
                // The text is fetched once, in the interface language at this moment, so a later
                // change of language needs the list read again. A number of 0 or less gives
                // "ERR#".
                u.descrizione = u.IDDESCR <= 0 ? QStringLiteral("ERR#") : InterfaceLanguage().GetText(u.IDDESCR);
                u.IDDESCRSTAMPA = intAt(q, 3);
                u.ECODESIGN = intAt(q, 4) != 0;
                m_utype.append(u);
            }
    }

    // This list and m_vano below are only emptied by this method.
    m_tettodb.clear();
    m_panmat.clear();
    {
        QSqlQuery q(machines);
        if (run(q, QStringLiteral("SELECT * FROM [PANNELLIMAT]")))
            while (q.next())
                m_panmat.append({intAt(q, 1), intAt(q, 4), intAt(q, 5)});
    }
    m_vano.clear();
    m_tipoEsecuzione.clear();
    {
        QSqlQuery q(machines);
        if (run(q, QStringLiteral("SELECT * FROM [TIPOESECUZIONE]")))
            while (q.next())
                m_tipoEsecuzione.append({intAt(q, 1), intAt(q, 3)});
    }
    return result;
}

// A negative count means failure; zero counts as success here. On false LoadMasterData ends at
// once.
bool CCTAApp::LoadStandardValues()
{
    // A failure has shown the database's error records.
    return AddStandardValues(db(m_machinesConnection)) >= 0;
}
