#pragma once
// One bill-of-materials element of a section: the record the sections, the
// unit and the formula evaluator's price functions all fill.

#include "platform/Currency.h"

#include <QString>
#include <QtGlobal>

// One bill-of-materials element. The record keeps the namespace its linker
// name was made with; code spells it elemdistbase.
namespace qv::records {
struct elemdistbase {
    qint32 idRiga = 0;          // unit row id
    qint32 tipoSezione = 0;     // the section's type code
    qint32 idElemento = -1;
    QString descrizione;
    double qta = 0.0;
    QString um;                 // unit of measure
    Currency prezzo;
    qint32 tipo = 0;            // kind (section type, 100 for separators)
    qint32 idDescr = 0;         // description text id / economic-summary group
    QString testo;
    qint32 valore11 = 0;
    QString codArt;
    QString nomeSezione;
    QString codice;             // price code
    qint16 posSezione = 0;
    QString gruppo;
    qint32 valore17 = -1;
    qint32 tipoCopia = 0;       // equals tipo (first value constructor)
    qint32 idDescrCopia = 0;    // equals idDescr (both value constructors)
    bool usato = false;         // set while matching sheet-metal parts to elements
    bool flagA = true;
    bool flagB = false;
    double molt = 1.0;
    qint16 flag = 0;            // price-table column 14 or sheet-metal value 8
    qint16 valore25 = -1;
    QString testo26;
    Currency importo2;
    double valore28 = 0.0;

    elemdistbase() = default;
    elemdistbase(qint32 kind, qint32 descrTextId, const QString &text, qint32 typeCode, qint32 rowId,
                 const QString &descr, double quantity, const QString &unit, const Currency &price,
                 const QString &article, const QString &sectionName, const QString &code, qint16 position);
    elemdistbase(const QString &group, qint32 kind, qint32 descrTextId, const QString &text, qint32 typeCode,
                 qint32 rowId, const QString &descr, double quantity, const QString &unit, const Currency &price,
                 const QString &article, const QString &sectionName, const QString &code, qint16 position);
    elemdistbase(const elemdistbase &) = default;
    // The assignment sets the two working flags to true and false.
    elemdistbase &operator=(const elemdistbase &o);
};
} // namespace qv::records
using elemdistbase = qv::records::elemdistbase;
