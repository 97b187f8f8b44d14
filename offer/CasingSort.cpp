/*
 * Puts the casing lists into fixed orders in place, each by a stable sort on a few fields of the
 * entry. Panels have two competing orders, one by kind and code and one by face and size, so the
 * sort called last decides. The base-frame sort differs from the rest: it reorders only the
 * records with the reinforcement flag, among the indexes they already hold.
 */
#include "offer/CasingSort.h"

#include <algorithm>
#include <tuple>

namespace qv {

bool OmegaBefore(const infoOmega &a, const infoOmega &b)
{
    // Two vertical profiles at x 500, both 1000 long, with y 0 and 700 get the same key, because y
    // counts as 0.0 unless the profile is horizontal.
    const auto key = [](const infoOmega &o) {
        return std::make_tuple(o.posXOmega, o.orizzontale, o.lunghezza, o.orizzontale ? o.posYOmega : 0.0);
    };
    return key(a) < key(b);
}

void SortOmega(QList<infoOmega> &list) { std::stable_sort(list.begin(), list.end(), OmegaBefore); }

void SortLamiere(QList<CQuotaLamiera> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const CQuotaLamiera &a, const CQuotaLamiera &b) {
        return std::make_tuple(a.valore11, a.valore12) < std::make_tuple(b.valore11, b.valore12);
    });
}

void SortProfili(QList<ProfiliDim> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const ProfiliDim &a, const ProfiliDim &b) {
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        return a.codice < b.codice;
    });
}

void SortPannelli(QList<PannelliDim> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const PannelliDim &a, const PannelliDim &b) {
        if (a.tipoPannello != b.tipoPannello)
            return a.tipoPannello < b.tipoPannello;
        if (a.codice != b.codice)
            return a.codice < b.codice;
        // Compared in reverse, so that a set flag comes before a clear one.
        if (a.marcato != b.marcato)
            return a.marcato > b.marcato;
        return a.luceX < b.luceX;
    });
}

namespace {

int sizeGroup(const PannelliDim &p)
{
    // The door test comes first, so a door stays in group 2 whatever its label says. Otherwise the
    // last letter of the first label decides: "12E" gives 0, "12F" gives 1, and a panel without a
    // label gives 3.
    if (p.bDoor > 0)
        return 2;
    const QString face = p.etichette.isEmpty() ? QString() : p.etichette.first().testo;
    const QChar letter = face.isEmpty() ? QChar() : face.back();
    if (letter == QLatin1Char('E'))
        return 0;
    if (letter == QLatin1Char('F'))
        return 1;
    return 3;
}

} // namespace

void SortPannelliPerDimensione(QList<PannelliDim> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const PannelliDim &a, const PannelliDim &b) {
        const int ga = sizeGroup(a), gb = sizeGroup(b);
        if (ga != gb)
            return ga < gb;
        // Only doors reach this test; the larger bDoor goes first, and equal ones fall through to
        // x and y.
        if (ga == 2 && a.bDoor != b.bDoor)
            return a.bDoor > b.bDoor;
        return std::make_tuple(a.x, a.y) < std::make_tuple(b.x, b.y);
    });
}

void SortTempi(QList<RiepTempi> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const RiepTempi &a, const RiepTempi &b) { return a.fase < b.fase; });
}

void SortBasamentoInfo(QList<BasamentoInfo> &list)
{
    // The further parts are ordered among the places they hold.
    QList<qsizetype> places;
    QList<BasamentoInfo> parts;
    // With flags off, on, off, on, places becomes 1 and 3; the two parts are sorted apart and
    // written back to those indexes.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).rinforzo) {
            places.append(i);
            parts.append(list.at(i));
        }
    }
    std::stable_sort(parts.begin(), parts.end(), [](const BasamentoInfo &a, const BasamentoInfo &b) {
        return std::make_tuple(a.xRinforzo, a.yRinforzo) < std::make_tuple(b.xRinforzo, b.yRinforzo);
    });
    for (qsizetype i = 0; i < places.size(); ++i)
        list[places.at(i)] = parts.at(i);
}

} // namespace qv
