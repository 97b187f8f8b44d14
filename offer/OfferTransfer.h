#pragma once
// Offer transfer files (".txp"): an offer, or one unit of it, written as text
// so that another installation (or this one, for a new revision or a copied
// unit) inserts it again under new keys.
//
// The file is UTF-16 little-endian text without byte-order mark, every line
// ended by a line feed: four header lines ("[ID = <VERTXP>]", "[VERSION = ..]",
// "[USER = ..]", "[COMPANY = ..]"), the block of the offer's OFFERTE row and,
// for each unit, "[MACCHINA = <unit row id>]" followed by one block per table
// of the transfer list that has rows for the unit; the last line is
// "[END = <number of units>]", without which (or with another count) the
// file is refused as cut short. A block is "[TABLE = t]",
// "[IDFIELD = k]" when the table has a key of its own, the row count, the
// column list "[a],[b],..", then per row "[IDVALUE = n]", the values line and
// one "[MEMO=column]" with its quoted text per long-text column.
//
// Values: NULL for a missing value; integers as written, the references to an
// offer, a unit row or a section (columns IDSezOfferta, IDOFFER, IDOFFERRIGHE,
// IDOFFERTERIGHE, IDOFFERTA) negated so that the reader finds them; numbers in
// the shortest form that reads back exactly; texts quoted with quotes doubled
// and line breaks removed; dates "#mm-dd-yyyy#". A long text keeps its line
// breaks and doubles its quotes; it ends at the first line that ends with an
// odd run of quotes.
//
// The reader trusts nothing of the file: table names only from the transfer
// list (and OFFERTE), every column name checked against the table's real
// columns, every value decoded and bound, every reference resolved to a row
// of the same file; a file it cannot read whole is refused before anything is
// written, and the rows go in in one transaction.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace qv {

// One entry of the transfer list: the table, the column that holds the unit
// row's id, and the 1-based ordinal of the table's own key column (0: the
// table has none; its rows are numbered in the file instead).
struct TransferTable {
    QString table;
    QString keyColumn;
    int keyOrdinal = 0;
};
// The 36 tables that travel with a unit, in file order: every table a unit's
// save writes besides the offer row.
const QList<TransferTable> &TransferList();

// A column as the transfer file encodes it.
struct TransferColumn {
    enum Kind { Int16, Int32, Int64, Bool, Double, Currency, Date, Text, Memo, Bytes, Unknown };
    QString name;
    Kind kind = Unknown;
};
// The real columns of a table in their order, with their kinds; empty when
// the table cannot be read.
QList<TransferColumn> TransferColumns(const QSqlDatabase &db, const QString &table);

// Whether a column holds a reference the file writes negated.
bool IsTransferReference(const QString &column);
// The encoded value of a column (without memo columns and byte arrays).
QString EncodeTransferValue(const QVariant &value, const TransferColumn &column, int ordinal);

// The block of one table for one key value (from the key line to the last
// row's lines); ok false when the rows cannot be read. An empty selection
// gives an empty text.
QString WriteTransferTable(const QSqlDatabase &db, const QString &table, const QString &keyColumn, int keyValue,
                           int keyOrdinal, bool *ok = nullptr);

// ---- writing ------------------------------------------------------------------

struct TransferExport {
    int idOffer = -1;          // the offer written whole (transferRow -1)
    int transferRow = -1;      // one unit row written alone, or -1
    QString vertxp;            // "[ID = ..]": the option VERTXP as "%.0f"
    QString release;           // "[VERSION = ..]"
    QString user;              // "[USER = ..]"
    QString company;           // "[COMPANY = ..]"
    // (unit ordinal, units, table ordinal, tables, text) of the progress;
    // answers false when the user cancelled.
    std::function<bool(int unit, int units, int table, int tables, const QString &text)> progress;
};

enum class TransferWriteResult { Written, Cancelled, Failed };

// Writes the transfer file under a temporary name and gives it its name only
// once complete: a cancelled or failed export leaves no file of that name.
TransferWriteResult WriteTransferFile(const QSqlDatabase &db, const QString &path, const TransferExport &what,
                                      QString *error = nullptr);

// ---- reading ------------------------------------------------------------------

struct TransferImport {
    QString path;
    int singleUnitRow = -1;   // a unit copy: the copied unit row (-1: a whole offer)
    int currentOfferId = -1;  // a unit copy: the offer that receives the unit
    // This installation: its transfer version, company, user and price list.
    QString vertxp;
    QString company;
    QString user;
    QString versionPrice;
    // The new offer's number and branch (whole offers).
    int newNumber = 1;
    int idAgenzia = -1;
    QString serieAg;
    QString progrs;
    QString codAgenzia;
    // The units take the positions from this one on (-1: as in the file).
    int firstUnitPosition = -1;
    // A new revision of the offer: the new offer takes the file's number,
    // this year and the revision text.
    bool revision = false;
    QString revisionText;
    int revisionYear = 0;
    // As in TransferExport; false cancels the import (code 100).
    std::function<bool(int unit, int units, int table, int tables, const QString &text)> progress;
};

struct TransferImportResult {
    // 0 success; -1 the file was refused (nothing written); 10 a row could
    // not be inserted; 100 cancelled; other codes: a failed step.
    int code = -1;
    QString error;            // what was refused or failed
    bool refusedVersion = false; // the version or company line did not match
    bool incomplete = false;     // the file was cut short: no end mark, or another unit count
    int oldOfferId = -1;
    int newOfferId = -1;
    int originalNumber = -1;  // the offer's number in the file (PROGR)
    QList<int> newUnitRows;   // the new unit rows in file order
};

// What the open unit adds to an import besides the numbering values.
struct TransferContext {
    int singleUnitRow = -1;      // the document's transfer row: a unit copy
    int firstUnitPosition = -1;  // position of the first imported unit (-1: as in the file)
    bool revision = false;       // a new revision of the offer (no messages)
    QString revisionText;
    std::function<bool(int unit, int units, int table, int tables, const QString &text)> progress;
    // Called once the file is read and written, before any message.
    std::function<void()> finished;
    // This installation's values; empty: the options and settings.
    QString user;
    QString versionPrice;
};

// Reads and checks the whole file, then inserts it in one transaction.
TransferImportResult ImportTransferFile(QSqlDatabase &db, const TransferImport &what);

// The largest transfer file read, and the longest line.
constexpr qint64 kTransferMaxBytes = qint64(64) << 20;
constexpr qsizetype kTransferMaxLine = qsizetype(1) << 20;

// The text of a file's first line: its "[ID = ..]" value when the file can be
// read as a transfer file (UTF-16, else 8-bit), empty otherwise.
QString TransferFileVersion(const QString &path);
// The agency code (the first four characters of CODAGENZIA) of a transfer
// file's offer row; empty when it has none.
QString TransferFileAgencyCode(const QString &path);

} // namespace qv
