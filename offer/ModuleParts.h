#pragma once
// The part records of a transport module that the casing steps fill (module
// components, structure components, base-frame and roof parts) and the
// parallel element copy of record arrays. Header-only: the section part
// builders below the unit model use them too.

#include "platform/Currency.h"
#include "sections/framework/SectRecords.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <iterator>

namespace qv {

// Copies src into dst element by element after resizing dst on the calling
// thread; the elements of a long source are divided statically among the
// OpenMP threads. A short source is copied by the calling thread alone:
// starting a team for it costs far more than the copy (on a busy machine,
// thousands of times more). No loop runs for an empty source.
inline constexpr qsizetype kParallelCopyMinimum = 512;

template<typename T>
void parallelCopy(QList<T> &dst, const QList<T> &src)
{
    const qsizetype n = src.size();
    dst.resize(n);
    if (n == 0)
        return;
    T *d = dst.data();          // detaches once, before the threads start
    const T *s = src.constData();
    if (n < kParallelCopyMinimum) {
        std::copy(s, s + n, d);
        return;
    }
#pragma omp parallel for schedule(static)
    for (qsizetype i = 0; i < n; ++i)
        d[i] = s[i];
}

} // namespace qv

// Two machinings are the same when kind, the three coordinates (exactly), the
// two sizes and the hole kind are equal.
inline bool operator==(const lavPann &a, const lavPann &b)
{
    return a.id == b.id && a.d3 == b.d3 && a.d4 == b.d4 && a.d5 == b.d5 && a.v6 == b.v6 && a.v7 == b.v7
        && a.tipo == b.tipo;
}

// One line of the bill of a structure component (panel, profile, corner,
// base part, extra cost).
struct infoCompStrut {
    QString codice;
    QString testo2;
    QString descrizione;
    QString um;
    QString testo5;
    QString testo6;
    double pesoUnitario = 0;    // column 7 of a COMPONENTI STRUTTURA row
    double valore12 = 0;        // columns 12 and 13
    double valore13 = 0;
    double quantita = 0;
    double valore = 0;
    double quantitaPrezzata = 0;
    double valori[24] = {};     // work-time terms; the last four from columns 8 to 11
    Currency importo;           // price (column 15)
    Currency prezzoUnitario;    // second price (column 17)
    qint32 interi[5] = {};      // two numbers, then columns 4 to 6
    qint16 codice16 = 0;        // component kind (TIPOCOMP, column 2)
    qint16 flagRiga = 0;        // column 14
    quint8 valore8 = 0;
    qint32 valore19 = 0;        // column 19

    qint32 tipoComponente() const { return codice16; }
};

// One component of a transport module: a text and two values.
struct compModuli {
    QString testo;
    double valore1 = 0;
    double valore2 = 0;
};

// A reference of a profile or base part to a transport module.
struct profModulo {
    qint16 modulo = 0;     // module index, 0-based
    qint16 pezzi = 0;      // pieces in that module
    qint32 valore = -1;
    qint16 posizione = -1;
};

// One executive base-frame part of a module (stored in BASAMENTO ESECUTIVO).
struct infoBasamento {
    double spessore = -3.0;            // SPESS
    double valore2 = 0;
    double valore3 = 0;
    double altezzaTelaio = 0;          // ATELAIO
    double larghezzaTelaio = 0;        // BTELAIO
    qint32 materiale = -3;             // MAT
    qint32 nTelaio = 0;                // NTELAIO (pieces)
    bool rinforzo = false;             // BRINFORZO
    bool suBase = false;               // SUBASE
    double ulteriore1 = 0;
    double ulteriore2 = 0;
    qint16 tipo = 0;                   // TIPO (part kind)
    qint32 posLamierato = -1;          // POSLAMIERATO
    double xRinforzo = -1.0;           // XRINFORZO
    double yRinforzo = -1.0;           // YRINFORZO
    qint16 lato = -1;                  // LATO
    double fattore = 1.0;
    QList<double> valori;
    QString testi[4];
    QString testo5;

    // The same part: sizes, reinforcement, material, thickness, the two further
    // reals, kind, sheet position, side and factor (the piece count, the
    // on-a-base flag, the reinforcement positions, texts and lists are not compared).
    bool operator==(const infoBasamento &o) const
    {
        return altezzaTelaio == o.altezzaTelaio && larghezzaTelaio == o.larghezzaTelaio && rinforzo == o.rinforzo
            && materiale == o.materiale && spessore == o.spessore && ulteriore1 == o.ulteriore1
            && ulteriore2 == o.ulteriore2 && tipo == o.tipo && posLamierato == o.posLamierato && lato == o.lato
            && fattore == o.fattore;
    }
};

// One roof or cover part of a module.
struct infoCopertura {
    qint32 tipo = 1;
    double valoriA[2] = {};
    qint32 valore32 = -1;
    double valoriB[6] = {};
    double valore8 = 0;        // not taken over by a copy
    qint32 interi[3] = {0, -1, -1};
    QString testi[4];
    QList<lavPann> lavorazioni;
    double valoriC[4] = {};
    QString testo5;

    infoCopertura() = default;
    infoCopertura(const infoCopertura &o) { copyFrom(o); }
    infoCopertura &operator=(const infoCopertura &o)
    {
        if (this != &o)
            copyFrom(o);
        return *this;
    }

private:
    // Every member but the value after the six reals; the machinings are
    // rebuilt by appending a copy of each.
    void copyFrom(const infoCopertura &o)
    {
        tipo = o.tipo;
        std::copy(std::begin(o.valoriA), std::end(o.valoriA), valoriA);
        valore32 = o.valore32;
        std::copy(std::begin(o.valoriB), std::end(o.valoriB), valoriB);
        std::copy(std::begin(o.interi), std::end(o.interi), interi);
        for (int i = 0; i < 4; ++i)
            testi[i] = o.testi[i];
        lavorazioni.clear();
        for (const lavPann &l : o.lavorazioni)
            lavorazioni.append(l);
        std::copy(std::begin(o.valoriC), std::end(o.valoriC), valoriC);
        testo5 = o.testo5;
    }
};

