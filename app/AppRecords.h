#pragma once
// Records of the master-data caches the application object fills at start-up
// and the record sets it keeps open (read into memory) for the whole run.

#include "offer/CasingRecords.h"
#include "platform/Currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariant>
#include <array>

// One option reserved to a user level.
struct optxuserlevel {
    qint32 CODOPZIONE = 0;
    qint32 USERLEVEL = 0;
    QString DESC;
};

// One section type of [SEZIONI], in IDSEZIONE order.
struct infoCfgSezione {
    qint32 NUMACC = 0;
    qint32 IDPERDITE = -1;
    qint32 LEN = 0;
    qint32 POSLEN = -1;
    qint32 IDDESCR = -1;
    qint32 POSPESO = -1;
    double TMIN = -10000;
    double TMAX = 10000;
    qint32 DIMENSIONIFISSE = 0;
};

// [SPESSORE LAMIERE PANNELLI]: column 2, then columns 1, 3, 4, 5, 6.
struct infolampan {
    double spessore = 0;       // column 2
    qint32 idSpessore = 0;     // column 1
    qint32 idPannello = 0;     // column 3
    qint32 idMateriale = 0;    // column 4
    qint32 interno = 0;        // column 5
    qint32 predefinito = 0;    // column 6
};

// [PANNELLI]: doubles of columns 9, 10, 11, 12, 14, 15, 16, 17, 19, 20, then
// integers of columns 18, 1, 2, 3, 4, 5, 6, 7, 8, 13.
struct infopandb {
    static constexpr std::array<int, 10> kDoubleColumns{9, 10, 11, 12, 14, 15, 16, 17, 19, 20};
    static constexpr std::array<int, 10> kIntColumns{18, 1, 2, 3, 4, 5, 6, 7, 8, 13};
    std::array<double, 10> values{};
    std::array<qint32, 10> ints{};
    // The value of a column of the row (0 for a column the record does not hold).
    double column(int ordinal) const;
};

// [ISOLANTE]: columns 3, 1, 6, 7 (text), 8, 4, 10, 12.
struct infoisodb {
    qint32 tipo = 0;        // column 3
    qint32 id = 0;          // column 1
    qint32 visibile = 0;    // column 6
    QString codice;         // column 7, 49 characters kept
    double pesoMq = 0;      // column 8
    qint32 idSerie = 0;     // column 4
    qint32 idPannello = 0;  // column 10
    double valore12 = 0;    // column 12
};

// [PROFILI]: column 8 text; texts of columns 14, 15, 16, 17, 19, 20, 22, 21;
// doubles of columns 10, 11; integers of columns 1-7, 9, 12; column 18 yes/no.
struct infoprofdb {
    static constexpr std::array<int, 8> kTextColumns{14, 15, 16, 17, 19, 20, 22, 21};
    static constexpr std::array<int, 9> kIntColumns{1, 2, 3, 4, 5, 6, 7, 9, 12};
    QString codice;
    std::array<QString, 8> codici;
    double toll1 = 0;
    double toll2 = 0;
    std::array<qint32, 9> ints{};
    qint16 visibile = 0;
};

// [BASAMENTO] with the cost looked up in the prices.
struct infobasdb {
    QString SPESSORE;
    QString priceCode;
    QString LARGHEZZA;
    QString CODICELAM;
    Currency cost;
    qint32 IDBASAMENTO = 0;
    qint32 IDMACCHINA = 0;
    qint32 IDDESCR = 0;
    qint32 IDMATER = 0;
    qint32 TIPO = 0;
    qint32 TIPOCOSTO = 0;
    qint32 priceValue = 0;
    qint32 ALTEZZA = 0;
    qint32 IDSERIE = 0;
    double pricePerKg = 0;
};

// [APPLICAZIONI UTA].
struct infoutype {
    qint32 IDTIPO = 0;
    QString descrizione;
    qint32 IDDESCR = 0;
    qint32 IDDESCRSTAMPA = 0;
    bool ECODESIGN = false;
};

// [PANNELLIMAT]: columns 1, 4, 5.
struct infopanmat {
    qint32 idMateriale = 0;
    qint32 interno = 0;
    qint32 idDescr = 0;
};

// [TIPOESECUZIONE]: columns 1, 3.
struct infoTipoEsecuzione {
    qint32 idEsecuzione = 0;
    qint32 idDescr = 0;
};

// Technical compartments and work phases: filled by the casing code (the roof
// types, infotettodb, are the unit model's: offer/CasingRecords.h).
struct infoVano {
    qint32 id = 0;
};
struct infoCfgFasiLavorazione {
    qint32 id = 0;
};

namespace qv {

// How a column of a bound record set reaches its record field.
struct BoundColumn {
    enum Kind { Integer, Double, Text, Boolean, Integer64, Money, Unbound };
    int ordinal = 0;   // 1-based column of the query
    Kind kind = Integer;
    int width = 0;     // characters a text keeps
};

// A read-only record set with a current row: the rows of its query, each
// column converted to its bound kind (texts cut to their width) with a null
// status per column.
class BoundRecordset {
public:
    // Runs the query; false with the database error on failure.
    bool Open(const QSqlDatabase &db, const QString &sql, const QList<BoundColumn> &columns, QSqlError *error = nullptr);
    // The same with values bound to the "?" of the query, in order.
    bool Open(const QSqlDatabase &db, const QString &sql, const QVariantList &values, const QList<BoundColumn> &columns,
              QSqlError *error = nullptr);
    // Checks that the database can run the query and keeps it: its rows are
    // read by the first Load, when a reader first needs them (the record set
    // stays closed until then). False with the database error when the
    // database refuses the query.
    bool Defer(const QSqlDatabase &db, const QString &sql, const QList<BoundColumn> &columns, QSqlError *error = nullptr);
    bool isDeferred() const { return !m_deferredSql.isEmpty(); }
    QString deferredConnection() const { return m_deferredConnection; }
    // Reads the rows of the kept query once; true when the record set is open.
    // A read that fails forgets the query and gives the database error.
    bool Load(QSqlError *error = nullptr);
    void Close();
    bool isOpen() const { return m_open; }
    int RecordCount() const { return int(m_rows.size()); }
    bool MoveFirst();
    bool MoveNext();
    bool IsEOF() const { return m_pos < 0 || m_pos >= m_rows.size(); }
    int position() const { return int(m_pos); }
    // The bound value of a column of the current row (invalid when unbound or at the end).
    QVariant Value(int ordinal) const;
    // Whether the column of the current row is null.
    bool IsNull(int ordinal) const;
    // Makes the first row whose named column equals key current; false at the end.
    bool Seek(const QString &keyColumn, const QVariant &key);
    QStringList columnNames() const { return m_names; }

private:
    QString m_deferredConnection;
    QString m_deferredSql;
    QList<BoundColumn> m_deferredColumns;
    QList<BoundColumn> m_columns;
    QStringList m_names;
    QList<QVariantList> m_rows;
    QList<QList<bool>> m_nulls;
    qsizetype m_pos = -1;
    bool m_open = false;
};

// Column maps of the record sets of the start-up.
QList<BoundColumn> accessoriColumns();   // CAccessoriADOAccessor
QList<BoundColumn> accessori1Columns();  // CAccessoriADOAccessor1
QList<BoundColumn> perditeColumns();     // CPerditeADOAccessor
QList<BoundColumn> prezziColumns();      // CPrezziAccessor
QList<BoundColumn> lamieratiColumns();   // CLamieratiAccessor
QList<BoundColumn> ebmColumns();         // CEbmADOAccessor

// The queries of those record sets.
QString accessoriQuery();
QString accessori1Query();

} // namespace qv
