/*
 * Passes articles between a master database and a production one. Articles flagged as new are
 * copied from ARTICOLI to EXPORT_DISTBASE; later the codes and prices that production holds for
 * them are written back to ARTICOLI. The write-back takes its ids from EXPORT_DISTBASE, so it
 * covers just what the last export put there. One shared column list serves both the reading of
 * articles and the export.
 */
#include "bills/ArticleSync.h"

#include "core/DBCmdBase.h"

namespace qv::bills {

// The order is a contract with Read, which fetches by position counted from 1: Codice is second
// here and GetValue(2) there. The export also uses the list for both tables, so a name added here
// must exist in each.
QString CArticoliAccessor::Columns()
{
    return QStringLiteral("IDArticolo, Codice, Descrizione, Note, IDCategoria, IDFornitore, Prezzo, Peso, Scorta, "
                          "NuovoArticolo, NuovoCodice, prezzogest, UM, DescrizioneEstesa, Costo");
}

CArticoliAccessor CArticoliAccessor::Read(const CDBCmdBase &s)
{
    CArticoliAccessor a;
    a.IDArticolo = s.GetValue(1).toLongLong();
    a.Codice = s.GetValue(2).toString();
    a.Descrizione = s.GetValue(3).toString();
    a.Note = s.GetValue(4).toString();
    a.IDCategoria = s.GetValue(5).toLongLong();
    a.IDFornitore = s.GetValue(6).toLongLong();
    a.Prezzo = s.GetValue(7).toDouble();
    a.Peso = s.GetValue(8).toDouble();
    a.Scorta = s.GetValue(9).toDouble();
    a.NuovoArticolo = s.GetValue(10).toInt() != 0;
    a.NuovoCodice = s.GetValue(11).toInt() != 0;
    a.prezzogest = s.GetValue(12).toDouble();
    a.UM = s.GetValue(13).toString();
    a.DescrizioneEstesa = s.GetValue(14).toString();
    a.Costo = s.GetValue(15).toDouble();
    return a;
}

// A failed query and an empty table both give an empty list.
QList<CArticoliAccessor> ReadArticoli(CDBCmdBase &master)
{
    QList<CArticoliAccessor> list;
    if (!master.OpenQuery(QStringLiteral("SELECT ") + CArticoliAccessor::Columns()
                          + QStringLiteral(" FROM ARTICOLI ORDER BY IDArticolo")))
        return list;
    for (; !master.IsEOF(); master.MoveNext())
        list.append(CArticoliAccessor::Read(master));
    master.CloseQuery();
    return list;
}

bool ExportArticoliDistinta(CDBCmdBase &master)
{
    if (!master.ExecuteSQL(QStringLiteral("DELETE FROM EXPORT_DISTBASE")))
        return false;
    const QString cols = CArticoliAccessor::Columns();
    return master.ExecuteSQL(QStringLiteral("INSERT INTO EXPORT_DISTBASE (") + cols + QStringLiteral(") SELECT ") + cols
                             + QStringLiteral(" FROM ARTICOLI WHERE NuovoCodice <> 0 OR NuovoArticolo <> 0"));
}

// All reading is done before the transaction opens, so a query that fails returns false with
// nothing written.
bool UpdateArticoliFromDistinta(CDBCmdBase &master, CDBCmdBase &production)
{
    // The exported articles still without code.
    QList<qint64> ids;
    if (!master.OpenQuery(QStringLiteral("SELECT IDArticolo FROM EXPORT_DISTBASE WHERE Codice = ? OR Codice IS NULL "
                                         "ORDER BY IDArticolo"),
                          {QStringLiteral("*")}))
        return false;
    for (; !master.IsEOF(); master.MoveNext())
        ids << master.GetValue(1).toLongLong();
    master.CloseQuery();
    // What the production side gave them.
    struct Coded {
        qint64 id;
        QVariant code;
        double price;
    };
    QList<Coded> coded;
    for (qint64 id : std::as_const(ids)) {
        if (!production.OpenQuery(QStringLiteral("SELECT codice, prezzogest FROM DISTINTE_BASI_ARTICOLI WHERE IDArticolo = ?"),
                                  {id}))
            return false;
        // An id that production does not know is left out, and its article keeps its price and
        // code. A null price becomes 0.
        if (!production.IsEOF())
            coded.append({id, production.GetValue(1), production.GetValue(2).toDouble()});
        production.CloseQuery();
    }
    if (!master.StartTransaction())
        return false;
    bool ok = true;
    for (const Coded &c : std::as_const(coded)) {
        // After the first failure ok stays false and the remaining statements are skipped. A null
        // code is bound as a null string: the article gets NuovoArticolo 0 here, then 1 again from
        // the next statement.
        ok = ok && master.ExecuteSQL(QStringLiteral("UPDATE ARTICOLI SET prezzogest = ?, Codice = ?, NuovoArticolo = 0 "
                                                    "WHERE IDArticolo = ?"),
                                     {c.price, c.code.isNull() ? QVariant(QMetaType(QMetaType::QString)) : c.code, c.id});
    }
    // This and the next statement set the flag over the whole of ARTICOLI, not just the exported
    // ids: "*" or null gives 1, any other code 0. NuovoCodice is not changed.
    ok = ok && master.ExecuteSQL(QStringLiteral("UPDATE ARTICOLI SET NuovoArticolo = 1 WHERE Codice = ? OR Codice IS NULL"),
                                 {QStringLiteral("*")});
    ok = ok && master.ExecuteSQL(QStringLiteral("UPDATE ARTICOLI SET NuovoArticolo = 0 WHERE Codice <> ? AND Codice IS NOT NULL"),
                                 {QStringLiteral("*")});
    if (!ok) {
        master.Abort();
        return false;
    }
    return master.Commit();
}

} // namespace qv::bills
