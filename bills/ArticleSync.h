#pragma once
// The articles of the master data (ARTICOLI) kept in step with the
// production side: the flagged ones copied into EXPORT_DISTBASE, and the
// codes and prices the production side gave them (DISTINTE_BASI_ARTICOLI of
// the production database) taken back, with the flags refreshed.

#include <QList>
#include <QString>
#include <QVariant>

class CDBCmdBase;

namespace qv::bills {

// The 15 columns of an ARTICOLI row, by ordinal.
struct CArticoliAccessor {
    qint64 IDArticolo = 0;
    QString Codice;
    QString Descrizione;
    QString Note;
    qint64 IDCategoria = 0, IDFornitore = 0;
    double Prezzo = 0, Peso = 0, Scorta = 0;
    bool NuovoArticolo = false, NuovoCodice = false;
    double prezzogest = 0;
    QString UM;
    QString DescrizioneEstesa;
    double Costo = 0;

    static QString Columns();
    // The current row of an open query of Columns().
    static CArticoliAccessor Read(const CDBCmdBase &session);
};

// The rows of ARTICOLI on the master-data session.
QList<CArticoliAccessor> ReadArticoli(CDBCmdBase &master);

// Empties EXPORT_DISTBASE and copies into it every ARTICOLI row flagged new
// article or new code; false when a statement fails.
bool ExportArticoliDistinta(CDBCmdBase &master);

// Takes the production side's code and price into the ARTICOLI rows of
// EXPORT_DISTBASE still without code, then sets NuovoArticolo on every
// article without code and clears it on the others: one transaction on the
// master data; false (nothing changed) when a statement fails.
bool UpdateArticoliFromDistinta(CDBCmdBase &master, CDBCmdBase &production);

} // namespace qv::bills
