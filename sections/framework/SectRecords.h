#pragma once
// The plain records that a section and its unit keep by value: price lines,
// the economic summary, bill-of-materials elements, work times, sheet-metal
// parts and their machinings, drawing and CAD records, omega profiles, wall
// lists and panel developments. Every record is a value type; copying copies
// every member unless the record says otherwise.

#include "calc/ElemDistBase.h"
#include "platform/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// One price line.
struct priceInfo {
    Currency prezzo;            // unit price
    QString codArt;             // article code (price-table column 9)
    QString codArtRiga;         // article text shown in the missing-price message
    QString testoRiga;
    double qta = 1.0;           // quantity
    double valore1 = 0.0;       // price-table column 6
    double valore2 = 0.0;       // price-table column 7
    double moltSupplemento = 0.0; // price-table column 8 (supplement value)
    qint16 idxDistinta = -1;    // index of the bill element made for the line
    qint32 idDescrDistinta = -1; // text id of that element's description (column 10)
    qint32 idRiepilogo = 0;     // economic-summary group (column 13)
    qint32 numExtra = 0;
    QString testoExtra;
    qint32 flagEscluso = 0;     // column 14
    Currency prezzoFisso;       // fixed line amount; > 0 overrides price and quantity factor
    bool flagExtra = false;
    bool codiceMancante = false; // the price table has no row for the code in codArtRiga
    double pezzi = 1.0;         // pieces one line prices together (a door's hinges, its handles)

    priceInfo() = default;
    explicit priceInfo(const Currency &amount) : prezzo(amount) {}
    // A copied line starts without its row text.
    priceInfo(const priceInfo &o);
    priceInfo &operator=(const priceInfo &o) = default;
};

// What one price line adds to its section's price: its unit price (the fixed
// amount, none for a line the installation excludes, a supplement over the
// sale multiplier), the quantity it is counted by and their product. The
// price, the price detail and the unit's item list all read it.
struct PricedLine {
    Currency unitPrice;
    double quantity = 0.0;
    Currency amount;
};
PricedLine PriceOfLine(const priceInfo &line, double quantity, bool supplement, double multiplier,
                       bool excludeFlagged);

// One amount of a section's price as the price adds it: the line's name,
// its price-list code (when it has one), its quantity and its amount.
struct SectionPriceAmount {
    QString label;
    QString code;
    double quantity = 0.0;
    Currency amount;
};

// One supplement-priced line recorded by the unit.
struct prezziParte {
    priceInfo riga;
    qint32 posizione = 0; // position of the section that produced it
};

// One line of the unit's economic summary.
struct riepilogo {
    qint32 idGruppo = 0;
    Currency importo1;
    Currency importo2;
    qint32 conteggio = 0;
    double moltiplicatore = 1.0;
    qint16 flag = 0;

    riepilogo() { Reset(); }
    void Reset();
};


// One work-time row.
struct tempi {
    QString formula;
    QString condizione;
    QString descrizione;
    qint32 id = -1;
    double tempo = 0.0; // minutes
    qint32 centro = -1;
    qint32 valore7 = -1;
    qint32 valore8 = -1;

    tempi() { Reset(); }
    void Reset();
};

// One priced item summarised by material and thickness.
struct infoEl {
    Currency prezzo;
    QString um;
    QString nome;
    QString testo;
    double spessore = 0.0;
    double peso = 0.0;
    qint32 materiale = 0;
    qint32 valore8 = 0;
    qint32 valore9 = 0;

    bool operator==(const infoEl &o) const { return materiale == o.materiale && spessore == o.spessore; }
};

// One machining of a sheet-metal part.
struct lavlamiera {
    double d[6] = {0, 0, 0, 0, 0, 0};
    qint16 s1 = 0, s2 = 0;
    double e[3] = {0, 0, 0};
    qint16 s3 = 0;
    qint32 n = 0;
    double f[6] = {0, 0, 0, 0, 0, 0};
};

// One sheet-metal part; the list it derives from holds its machinings.
class CQuotaLamiera : public QList<lavlamiera> {
public:
    QStringList testi;
    QList<double> lista2, lista3, lista4;
    QList<double> valori;       // the part's values; entry 14 = pieces
    QString nome;               // part code
    qint32 id = -1;
    qint32 tipo = 0;            // part kind (2 and 6 are handled apart)
    bool prezzataCodice = false;
    QString formulaMateriale;
    qint16 valore11 = -1;
    double valore12 = 0.0;
    QString formulaSpessore;
    double valore14 = 0.0, valore15 = 1.0, valore16 = 0.0;
    double superficie = 0.0;    // m2
    QString codPrezzo;
    QString um = QStringLiteral("N.");
    double dim1 = 0.0, dim2 = 0.0;
    double valore22 = 0.0, valore23 = 0.0, valore24 = 0.0;
    double peso = 0.0;          // kg
    qint32 idTesto = -1;
    qint32 valore27 = 0;
    QString testo28, testo29;
    qint32 valore30 = 0;
    qint32 valore31 = -1;
    QString scarto;             // scrap percentage
    qint32 valori33[4] = {-1, -1, -1, -1};
    qint32 valore37 = 1;
    Currency costo;
    QString testi39[6];
    QString piegature;          // number of bends
    QString testi46[5];
    qint32 valori51[3] = {-1, -1, -1};
    bool flags54[6] = {false, false, false, false, false, false};
    qint16 valore60 = 0;
    double valore61 = 1.0;

    // Value n of the part; a list too short to hold it gives `absent`.
    double Valore(qsizetype n, double absent = 0.0) const { return n >= 0 && n < valori.size() ? valori.at(n) : absent; }
    // The number of placements (entry 14), absent (0) when the list is shorter.
    double Pezzi() const { return Valore(14, 0.0); }
};

// One drawing (block) record of a module.
struct infoDwg {
    QString nome;
    qint16 v2 = -1, v3 = -1, v4 = -1;
    double x = -1.0, y = -1.0, d7 = -1.0;
    double d8 = -1.0;
    qint16 v9 = -1;
    QString testo10, testo11;
    qint16 v12 = -1;
    double d13 = 0.0, d14 = 0.0;
    qint16 v15 = 0, v16 = 0;
    double d17 = 0.0, d18 = 0.0, d19 = 0.0;
    qint32 codice1 = 1;
    qint32 codice2 = 4;
    double d22 = -1.0, d23 = -1.0;
    bool specchiato = false;
    qint32 posSezione = -1;
    QString testo26;
    double d27 = -1.0, d28 = -1.0;
    double d29 = 0.0;
    qint32 v30 = 0;
    qint32 v31 = -1;
    bool flag32 = false;

    // The member defaults are the reset values.
    void Reset() { *this = infoDwg(); }
};

// One CAD object.
struct infoOggettiCad {
    qint16 vista = -1;          // view (face) code
    qint32 tipo = 1;            // object kind
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    double valoreA = 0.0;
    double valoreB = -1.0;
    double d9 = -1.0;
    double d10 = -1.0;
    double valoreC = 0.0;
    QString layer = QStringLiteral("int");
    QString testo13;
    QString testo14;
    qint32 identificativo = -1; // object group number
    qint32 v16 = 0;
    double d17 = 0.0;
    qint16 posSezione = 0;
    bool flag19 = false;
};

// The CAD object list: the objects plus one working record.
class CArrayCad : public QList<infoOggettiCad> {
public:
    infoOggettiCad corrente;
    QString testo;

    // Appends a copy of the working record.
    qsizetype AddCorrente() { append(corrente); return size() - 1; }
    qsizetype AddOggetto(const infoOggettiCad &o) { append(o); return size() - 1; }

    // A vertical dimension line (kind 6) at x from yFrom to yTo; the fields
    // not given keep the working record's values.
    void AddQuota(double x, double yFrom, double yTo, double size2, int view, int sectionPosition, double size1,
                  const QString &layer, int number)
    {
        infoOggettiCad o = corrente;
        o.tipo = 6;
        o.x1 = o.x2 = x;
        o.y1 = yFrom;
        o.y2 = yTo;
        setDimension(o, size1, size2, view, sectionPosition, layer, number);
    }
    // A bend line (kind 2); its numbers come in the order a, b, c, d and
    // make the line from (b, c) to (d, a).
    void AddPiega(double a, double b, double c, double d, int view, int sectionPosition, double size1,
                  const QString &layer, int number)
    {
        infoOggettiCad o = corrente;
        o.tipo = 2;
        o.x1 = b;
        o.x2 = d;
        o.y1 = c;
        o.y2 = a;
        o.valoreA = size1;
        o.vista = qint16(view);
        o.posSezione = qint16(sectionPosition);
        o.layer = layer;
        o.identificativo = number;
        append(o);
    }
    // A horizontal dimension line (kind 7) at y from xFrom to xTo.
    void AddFlangia(double y, double xFrom, double xTo, double size2, int sectionPosition, int view, double size1,
                    const QString &layer, int number)
    {
        infoOggettiCad o = corrente;
        o.tipo = 7;
        o.x1 = xFrom;
        o.x2 = xTo;
        o.y1 = o.y2 = y;
        setDimension(o, size1, size2, view, sectionPosition, layer, number);
    }
    // An aligned dimension (kind 12) from (x1, y1) to (x2, y2) with its text.
    void AddQuotaAllineata(double x1, double y1, double x2, double y2, const QString &text, int view,
                           const QString &layer, double size1, int number)
    {
        infoOggettiCad o = corrente;
        o.tipo = 12;
        o.x1 = x1;
        o.y1 = y1;
        o.x2 = x2;
        o.y2 = y2;
        o.testo13 = text;
        o.vista = qint16(view);
        o.layer = layer;
        o.valoreA = size1;
        o.identificativo = number;
        append(o);
    }

private:
    void setDimension(infoOggettiCad &o, double size1, double size2, int view, int sectionPosition,
                      const QString &layer, int number)
    {
        o.valoreA = size1;
        o.valoreB = size2;
        o.vista = qint16(view);
        o.posSezione = qint16(sectionPosition);
        o.layer = layer;
        o.identificativo = number;
        append(o);
    }
};

// One omega profile.
struct infoOmega {
    double posXOmega = 0.0;
    double posYOmega = 0.0;
    double valore3 = 0.0;       // kept by the destination in a list copy
    double lunghezza = 0.0;
    bool orizzontale = false;
    qint32 v6 = 0;
    qint32 v7 = -1, v8 = -1;
    bool soloDivisione = false;
    bool escludi = false;
    qint16 v11 = 0;
    qint32 tipoProfilo = 0;
    double d13 = 0.0;
    bool flag14 = false, flag15 = false;
    qint16 sectionNo = -1;
    double d17 = 0.0, d18 = 0.0, d19 = 0.0;
    qint16 v20 = -1, v21 = -1;
    double d22 = 0.0, d23 = 0.0, d24 = 0.0;

    // The element copy of a list copy: every member but valore3.
    void CopyElement(const infoOmega &src);
};

// One panel machining.
struct lavPann {
    qint32 id = -1;
    qint32 tipo = 1;
    double d3 = 0.0, d4 = 0.0, d5 = 0.0;
    qint32 v6 = 0, v7 = 0;
    bool flag = false;
    qint16 v9 = -1;
};

// One panel development.
struct svilPann {
    qint16 id = -1;
    double d[8] = {};
    bool f1 = false, f2 = false;
    qint16 s1 = 0, s2 = 0;
    bool f3 = false, f4 = false;
    double d9 = 0.0;
    qint16 s[11] = {};
    double d10 = 0.0, d11 = 0.0;
    QString testo1, testo2;
    double d12 = 0.0;
    qint16 s12 = 0;
    bool f5 = false, f6 = false;
    double e[6] = {};
    QList<lavPann> lavorazioni;
    QList<lavPann> lavorazioni2;
    double d13 = 0.0;
    qint32 v = -1;

    svilPann() { Reset(); }
    svilPann(const svilPann &o) { *this = o; }
    // Copies every member; the first machining list by a parallel loop.
    svilPann &operator=(const svilPann &o);
    void Reset();
};

// One profile machining.
struct infoLavProfili {
    qint16 s[3] = {0, 0, 0};
    double d[7] = {0, 0, 0, 0, 0, 0, 0};
};

// The omega-profile list of a wall, with its panel developments and profile machinings.
class CSortingArray : public QList<infoOmega> {
public:
    qint32 numeroParete = 0;
    double d2 = 0.0, d3 = 0.0;
    qint32 v4 = 0;
    qint32 v5 = -1;
    QList<svilPann> pannelli;
    QList<infoLavProfili> lavProfili;
    double d8 = 0.0, d9 = 0.0, d10 = 0.0, d11 = 0.0;
    bool flag12 = false;

    CSortingArray() = default;
    CSortingArray(const CSortingArray &o) : QList<infoOmega>() { *this = o; }
    // Copies the scalars and the three lists; each list is resized and its
    // elements copied by a parallel loop (omega profiles keep their own
    // third member).
    CSortingArray &operator=(const CSortingArray &o);
};

// One wall of the casing: one omega-profile list and nothing else.
class infoPareteSezione : public CSortingArray {
public:
    infoPareteSezione() = default;
    infoPareteSezione(const infoPareteSezione &o) = default;
    infoPareteSezione &operator=(const infoPareteSezione &o) = default;
};

// One entry of the unit's lists of inspection and junction sections.
struct cip {
    qint32 id = -1;
    bool flag1 = true;
    qint32 v[6] = {0, 0, 0, 0, 0, 0};
    bool flag2 = false, flag3 = false;
};
