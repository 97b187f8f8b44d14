#include "sections/framework/SectRecords.h"

#include <algorithm>
#include <iterator>

priceInfo::priceInfo(const priceInfo &o)
    : prezzo(o.prezzo), codArt(o.codArt), codArtRiga(o.codArtRiga), testoRiga(), qta(o.qta), valore1(o.valore1),
      valore2(o.valore2), moltSupplemento(o.moltSupplemento), idxDistinta(o.idxDistinta),
      idDescrDistinta(o.idDescrDistinta), idRiepilogo(o.idRiepilogo), numExtra(o.numExtra), testoExtra(o.testoExtra),
      flagEscluso(o.flagEscluso), prezzoFisso(o.prezzoFisso), flagExtra(o.flagExtra),
      codiceMancante(o.codiceMancante), pezzi(o.pezzi)
{
}

void riepilogo::Reset()
{
    idGruppo = 0;
    importo1 = Currency();
    importo2 = Currency();
    conteggio = 0;
    moltiplicatore = 1.0;
    flag = 0;
}

void tempi::Reset()
{
    formula.clear();
    condizione.clear();
    descrizione.clear();
    id = -1;
    tempo = 0.0;
    centro = -1;
    valore7 = -1;
    valore8 = -1;
}

void infoOmega::CopyElement(const infoOmega &src)
{
    const double keep = valore3;
    *this = src;
    valore3 = keep;
}

void svilPann::Reset()
{
    id = -1;
    for (double &v : d)
        v = 0.0;
    f1 = f2 = false;
    s1 = s2 = 0;
    f3 = f4 = false;
    d9 = 0.0;
    for (qint16 &v : s)
        v = 0;
    s[4] = -1;
    s[6] = -1;
    s[10] = -1;
    d10 = d11 = 0.0;
    testo1.clear();
    testo2.clear();
    d12 = 0.0;
    s12 = 0;
    f5 = f6 = false;
    for (double &v : e)
        v = 0.0;
    lavorazioni.clear();
    lavorazioni2.clear();
    d13 = 0.0;
    v = -1;
}

namespace {
// Resizes dst to src's length and copies every element with `copy`, one
// parallel loop over the indexes; each destination element is written by one
// thread only and the source is only read. Short lists are copied by the
// calling thread alone: starting a team costs more than copying them.
constexpr long long kParallelCopyMin = 512;

template <typename T, typename Copy>
void parallelListCopy(QList<T> &dst, const QList<T> &src, Copy copy)
{
    dst.resize(src.size());
    T *out = dst.data(); // detaches once, before the threads start
    const T *in = src.constData();
    const long long n = src.size();
    if (n < kParallelCopyMin) {
        // No parallel region at all: even a region of one thread enters the
        // runtime and wakes its pool.
        for (long long i = 0; i < n; ++i)
            copy(out[i], in[i]);
        return;
    }
#pragma omp parallel for schedule(static)
    for (long long i = 0; i < n; ++i)
        copy(out[i], in[i]);
}
} // namespace

svilPann &svilPann::operator=(const svilPann &o)
{
    if (this == &o)
        return *this;
    id = o.id;
    std::copy(std::begin(o.d), std::end(o.d), std::begin(d));
    f1 = o.f1;
    f2 = o.f2;
    s1 = o.s1;
    s2 = o.s2;
    f3 = o.f3;
    f4 = o.f4;
    d9 = o.d9;
    std::copy(std::begin(o.s), std::end(o.s), std::begin(s));
    d10 = o.d10;
    d11 = o.d11;
    testo1 = o.testo1;
    testo2 = o.testo2;
    d12 = o.d12;
    s12 = o.s12;
    f5 = o.f5;
    f6 = o.f6;
    std::copy(std::begin(o.e), std::end(o.e), std::begin(e));
    parallelListCopy(lavorazioni, o.lavorazioni, [](lavPann &a, const lavPann &b) { a = b; });
    lavorazioni2 = o.lavorazioni2;
    d13 = o.d13;
    v = o.v;
    return *this;
}

CSortingArray &CSortingArray::operator=(const CSortingArray &o)
{
    if (this == &o)
        return *this;
    numeroParete = o.numeroParete;
    d2 = o.d2;
    d3 = o.d3;
    v4 = o.v4;
    v5 = o.v5;
    d8 = o.d8;
    d9 = o.d9;
    d10 = o.d10;
    d11 = o.d11;
    flag12 = o.flag12;
    QList<infoOmega> &mine = *this;
    const QList<infoOmega> &theirs = o;
    // Elements that the copy adds start as fresh profiles, so their third
    // member is 0; existing ones keep their own.
    parallelListCopy(mine, theirs, [](infoOmega &a, const infoOmega &b) { a.CopyElement(b); });
    parallelListCopy(pannelli, o.pannelli, [](svilPann &a, const svilPann &b) { a = b; });
    parallelListCopy(lavProfili, o.lavProfili, [](infoLavProfili &a, const infoLavProfili &b) { a = b; });
    return *this;
}
