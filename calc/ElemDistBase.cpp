#include "calc/ElemDistBase.h"

namespace qv::records {

elemdistbase::elemdistbase(qint32 kind, qint32 descrTextId, const QString &text, qint32 typeCode, qint32 rowId,
                           const QString &descr, double quantity, const QString &unit, const Currency &price,
                           const QString &article, const QString &sectionName, const QString &code, qint16 position)
    : idRiga(rowId), tipoSezione(typeCode), descrizione(descr), qta(quantity), um(unit), prezzo(price), tipo(kind),
      idDescr(descrTextId), testo(text), valore11(-1), codArt(article), nomeSezione(sectionName), codice(code),
      posSezione(position), tipoCopia(kind), idDescrCopia(descrTextId)
{
}

elemdistbase::elemdistbase(const QString &group, qint32 kind, qint32 descrTextId, const QString &text,
                           qint32 typeCode, qint32 rowId, const QString &descr, double quantity, const QString &unit,
                           const Currency &price, const QString &article, const QString &sectionName,
                           const QString &code, qint16 position)
    : elemdistbase(kind, descrTextId, text, typeCode, rowId, descr, quantity, unit, price, article, sectionName, code,
                   position)
{
    gruppo = group;
    // The grouped element takes the type code as its kind as well and keeps
    // no copy of the kind.
    tipoSezione = typeCode;
    tipo = typeCode;
    tipoCopia = 0;
}

elemdistbase &elemdistbase::operator=(const elemdistbase &o)
{
    if (this == &o)
        return *this;
    idRiga = o.idRiga;
    tipoSezione = o.tipoSezione;
    idElemento = o.idElemento;
    descrizione = o.descrizione;
    qta = o.qta;
    um = o.um;
    prezzo = o.prezzo;
    tipo = o.tipo;
    idDescr = o.idDescr;
    testo = o.testo;
    valore11 = o.valore11;
    codArt = o.codArt;
    nomeSezione = o.nomeSezione;
    codice = o.codice;
    posSezione = o.posSezione;
    gruppo = o.gruppo;
    valore17 = o.valore17;
    tipoCopia = o.tipoCopia;
    idDescrCopia = o.idDescrCopia;
    usato = o.usato;
    flagA = true;
    flagB = false;
    molt = o.molt;
    flag = o.flag;
    valore25 = o.valore25;
    testo26 = o.testo26;
    importo2 = o.importo2;
    valore28 = o.valore28;
    return *this;
}

} // namespace qv::records
