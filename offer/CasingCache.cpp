// The casing's state as bytes and the steps that skip a layout on the state
// the last one left (see CasingCache.h).

#include "offer/CasingCache.h"

#include "calc/PriceListState.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/SectionRoles.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <optional>
#include <utility>
#include <vector>

using qv::records::elemdistbase;

namespace {

// Writes values as bytes: numbers as their bytes, texts as their length and
// characters, lists as their length and elements, hashes and maps entry by
// entry, records field by field (never a record's bytes as a whole: the
// gaps between its fields hold nothing that counts).
class CasingWriter {
public:
    // While a report is made: where each named field starts.
    std::vector<std::pair<qsizetype, const char *>> *marks = nullptr;

    // At least 65536 bytes are made ready whatever the caller expects: the first state asks for 0
    // + 4096 and still gets 65536. The guess decides only how often the buffer grows, not what is
    // written.
    explicit CasingWriter(qsizetype expected) { grow(std::max<qsizetype>(expected, 1 << 16)); }
    // The bytes written.
    QByteArray finish()
    {
        // Until here the array's size is its whole capacity, so it is cut to the bytes written;
        // otherwise leftover room would take part in the comparison of two states. The array is
        // then moved out while m_data and m_size stay as they were, so nothing may be written
        // after finish().
        m_bytes.resize(m_size);
        return std::move(m_bytes);
    }

    // Called just before the value it names, because the mark is the position the next byte will
    // take. Only the pointer is kept, so the name must outlive every state that holds the mark:
    // the callers pass string literals and typeid names.
    void name(const char *n)
    {
        // Names go into the marks and not into the bytes, so a state written without marks has the
        // same bytes as one written with them, and the two can be compared.
        if (marks)
            marks->emplace_back(m_size, n);
    }
    // The fields of a module by name too, for a trace.
    bool detail = false;
    // With detail off, a unit's whole module list is one field, "m_moduli". With it on, each
    // module's fields get marks of their own beginning with "M.", and "m_moduli" covers just the 8
    // bytes of the list's count. That is why pricedList and madeAnew accept the "M." prefix as
    // well as the name of the list.
    void detailName(const char *n)
    {
        if (detail)
            name(n);
    }
    // Most fields are a few bytes: they are copied into room made ahead,
    // without the byte array's own bookkeeping for each (in place, not
    // called: a state is some hundred thousand of them).
    [[gnu::always_inline]] void raw(const void *p, std::size_t n)
    {
        // The room is checked for each piece before it is copied. With 65530 of 65536 bytes used,
        // a double needs 65538, so the buffer grows first.
        if (m_size + qsizetype(n) > m_capacity)
            grow(m_size + qsizetype(n));
        std::memcpy(m_data + m_size, p, n);
        m_size += qsizetype(n);
    }

    // The single way in for every kind of value; it is defined after the casingPut declarations,
    // which it chooses among at compile time.
    template <class T>
    void put(const T &v);

private:
    // Doubling keeps the number of reallocations small: 65536 bytes that must hold 65538 become
    // 131072. A single piece larger than the doubled room gets exactly what it asks for. It is
    // kept out of line so that raw, which is copied into every place that writes, stays short.
    [[gnu::noinline]] void grow(qsizetype atLeast)
    {
        m_capacity = std::max(atLeast, 2 * m_capacity);
        m_bytes.resize(m_capacity);
        // The resize may have moved the storage, so the pointer that raw writes through has to be
        // taken again each time.
        m_data = m_bytes.data();
    }
    // Its size is the room made, not the bytes written; m_size says how many of them count.
    QByteArray m_bytes;
    char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

// The size of the last state written: the next is made room for at once.
qsizetype g_lastStateSize = 0;
// How many marks the last marked state had, used to reserve room for the next. As with the size, a
// wrong guess costs a reallocation and nothing else.
std::size_t g_lastMarkCount = 1024;

// These traits match the container templates themselves and not classes derived from them. A
// record that inherits from a list (CQuotaLamiera, CArrayCad, CSortingArray) therefore needs its
// own casingPut, which writes the list part and then the added fields.
template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<QList<T>> : std::true_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {};
// Hashes and maps share one branch of put, which needs just a size and const iterators with key()
// and value().
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<QHash<K, V>> : std::true_type {};
template <class K, class V>
struct IsMap<QMap<K, V>> : std::true_type {};
template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};
// An array's length is fixed by its type, yet it is written in front of the elements all the same,
// since arrays go through the same branch as lists.
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
// It depends on T so that the static_assert in put is judged when put is made for a particular
// type; a plain false there could be refused before any type is tried.
template <class T>
inline constexpr bool kAlwaysFalse = false;

// put takes a type for a record when one of these overloads accepts it. A new record kind needs a
// declaration here and a definition below. A type that matches no overload and no other branch of
// put stops the build at the static_assert instead of being left out of the state unnoticed.
void casingPut(CasingWriter &w, const BasamentoInfo &v);
void casingPut(CasingWriter &w, const CoperturaInfo &v);
void casingPut(CasingWriter &w, const ProfiliDim &v);
void casingPut(CasingWriter &w, const PannelloLabel &v);
void casingPut(CasingWriter &w, const PannelliDim &v);
void casingPut(CasingWriter &w, const RigheOffertaS &v);
void casingPut(CasingWriter &w, const CText &v);
void casingPut(CasingWriter &w, const cip1 &v);
void casingPut(CasingWriter &w, const cip222 &v);
void casingPut(CasingWriter &w, const INFOLAMIEREtype &v);
void casingPut(CasingWriter &w, const dataMacro &v);
void casingPut(CasingWriter &w, const CodiceUnita &v);
void casingPut(CasingWriter &w, const infotettodb &v);
void casingPut(CasingWriter &w, const infoPannelliSezione &v);
void casingPut(CasingWriter &w, const infoCompStrut &v);
void casingPut(CasingWriter &w, const compModuli &v);
void casingPut(CasingWriter &w, const profModulo &v);
void casingPut(CasingWriter &w, const infoBasamento &v);
void casingPut(CasingWriter &w, const infoCopertura &v);
void casingPut(CasingWriter &w, const priceInfo &v);
void casingPut(CasingWriter &w, const PricedLine &v);
void casingPut(CasingWriter &w, const SectionPriceAmount &v);
void casingPut(CasingWriter &w, const prezziParte &v);
void casingPut(CasingWriter &w, const riepilogo &v);
void casingPut(CasingWriter &w, const tempi &v);
void casingPut(CasingWriter &w, const infoEl &v);
void casingPut(CasingWriter &w, const lavlamiera &v);
void casingPut(CasingWriter &w, const CQuotaLamiera &v);
void casingPut(CasingWriter &w, const infoDwg &v);
void casingPut(CasingWriter &w, const infoOggettiCad &v);
void casingPut(CasingWriter &w, const CArrayCad &v);
void casingPut(CasingWriter &w, const infoOmega &v);
void casingPut(CasingWriter &w, const lavPann &v);
void casingPut(CasingWriter &w, const svilPann &v);
void casingPut(CasingWriter &w, const infoLavProfili &v);
void casingPut(CasingWriter &w, const CSortingArray &v);
void casingPut(CasingWriter &w, const cip &v);
void casingPut(CasingWriter &w, const infoSerranda &v);
void casingPut(CasingWriter &w, const CAccessorioInfo &v);
void casingPut(CasingWriter &w, const CValAccessorioInfo &v);
void casingPut(CasingWriter &w, const infoParametriSerrande &v);
void casingPut(CasingWriter &w, const elemdistbase &v);
void casingPut(CasingWriter &w, const Currency &v);
void casingPut(CasingWriter &w, const QRect &v);
void casingPut(CasingWriter &w, const QDateTime &v);
void casingPut(CasingWriter &w, const CBaseSect::CadRect &v);
void casingPut(CasingWriter &w, const COffer::PannelloManuale &v);
void casingPut(CasingWriter &w, const COffer::CMyCurve &v);
void casingPut(CasingWriter &w, const ExtraPrezzo &v);
void casingPut(CasingWriter &w, const GlossarioItem &v);

// The branches are tried in order, and the first that fits wins. The record test stands before the
// list test, so a type with a casingPut of its own is written by that. Lists, maps, pairs and
// records call put again for what they hold, which is how nested records reach the bytes.
template <class T>
void CasingWriter::put(const T &v)
{
    using U = std::remove_cvref_t<T>;
    // bool is an arithmetic type too, so it has to be caught before the next branch. It is written
    // as exactly one byte, 0 or 1.
    if constexpr (std::is_same_v<U, bool>) {
        const char b = v ? 1 : 0;
        raw(&b, 1);
    } else if constexpr (std::is_arithmetic_v<U> || std::is_enum_v<U> || std::is_pointer_v<U>) {
        // Numbers are compared by their bytes, not by value: 0.0 and -0.0 count as different,
        // which can stop a skip but cannot cause one. A pointer is written as its address, so it
        // tells which object is meant and nothing about what the object holds; that has to be
        // written separately.
        raw(&v, sizeof v);
    } else if constexpr (std::is_array_v<U>) {
        // No length is written, because the type fixes it and two states written by the same
        // program agree on it.
        for (const auto &e : v)
            put(e);
    } else if constexpr (std::is_same_v<U, QString>) {
        // The length in front keeps neighbouring texts apart: "ab" then "c" would otherwise give
        // the same characters as "a" then "bc". "ab" takes 8 bytes of length and 4 of characters.
        // A null text and an empty one both give length 0 and so count as equal.
        const qint64 n = v.size();
        raw(&n, sizeof n);
        raw(v.constData(), std::size_t(n) * sizeof(QChar));
    } else if constexpr (std::is_same_v<U, QByteArray>) {
        const qint64 n = v.size();
        raw(&n, sizeof n);
        raw(v.constData(), std::size_t(n));
    } else if constexpr (requires(CasingWriter &w) { casingPut(w, v); }) {
        casingPut(*this, v);
    } else if constexpr (IsList<U>::value || IsStdArray<U>::value || std::is_same_v<U, QStringList>) {
        // The count in front does for lists what the length does for texts: [1] followed by [2, 3]
        // must not read like [1, 2] followed by [3].
        const qint64 n = qint64(v.size());
        raw(&n, sizeof n);
        for (const auto &e : v)
            put(e);
    } else if constexpr (IsMap<U>::value) {
        // In the order the container holds them: a map's is its keys'; a
        // hash's is the same while the hash is (the bytes say what it holds
        // all the same: the same hash written again in another order only
        // stops a skip).
        const qint64 n = v.size();
        raw(&n, sizeof n);
        // The const iterators matter: begin() on a shared container that is not const would detach
        // it, and writing a state should not copy the unit's containers.
        for (auto it = v.constBegin(); it != v.constEnd(); ++it) {
            put(it.key());
            put(it.value());
        }
    } else if constexpr (IsPair<U>::value) {
        put(v.first);
        put(v.second);
    } else {
        static_assert(kAlwaysFalse<U>, "a field kind the casing state does not write");
    }
}

// In this and the record writers that follow, the order of the fields is free as long as it is the
// same for every state, because states are compared within one run of the program. What matters is
// that the fields a layout reads or writes are there: a field that is not written can change
// without stopping a skip.
void casingPut(CasingWriter &w, const BasamentoInfo &v)
{
    w.put(v.larghezzaTelaio);
    w.put(v.nPezzi);
    w.put(v.tipo);
    w.put(v.altezzaTelaio);
    w.put(v.testo);
    w.put(v.prezzo);
    w.put(v.costo);
    w.put(v.valori8);
    w.put(v.materiale);
    w.put(v.spessore);
    w.put(v.profili);
    w.put(v.rinforzo);
    w.put(v.suBase);
    w.put(v.ulteriore1);
    w.put(v.ulteriore2);
    w.put(v.posLamierato);
    w.put(v.xRinforzo);
    w.put(v.yRinforzo);
    w.put(v.lato);
    w.put(v.valori);
    w.put(v.testi);
    w.put(v.interi);
    w.put(v.testo5);
}

void casingPut(CasingWriter &w, const CoperturaInfo &v)
{
    w.put(v.valore);
    w.put(v.interi);
    w.put(v.valoriA);
    w.put(v.testo);
    w.put(v.prezzo);
    w.put(v.costo);
    w.put(v.valoriB);
    w.put(v.valore32);
    w.put(v.valore8);
    w.put(v.profili);
    w.put(v.valore32b);
    w.put(v.testi);
    w.put(v.lavorazioni);
    w.put(v.valoriC);
    w.put(v.testo5);
}

void casingPut(CasingWriter &w, const ProfiliDim &v)
{
    w.put(v.lunghezza);
    w.put(v.numero);
    w.put(v.tipo);
    w.put(v.codice);
    w.put(v.codiceGiunto);
    w.put(v.prezzo);
    w.put(v.costoMetro);
    w.put(v.valori);
    w.put(v.testo);
    w.put(v.moduli);
}

void casingPut(CasingWriter &w, const PannelloLabel &v)
{
    w.put(v.testo);
    w.put(v.codice);
    w.put(v.testo2);
}

// One panel of a wall. Its label, label list and two lists of workings are records or lists
// themselves, so put carries on into casingPut for each of them; a change deep inside one panel
// thus changes the bytes of the whole module list.
void casingPut(CasingWriter &w, const PannelliDim &v)
{
    w.put(v.numero);
    w.put(v.luceX);
    w.put(v.luceY);
    w.put(v.x);
    w.put(v.y);
    w.put(v.ulteriore1);
    w.put(v.ulteriore2);
    w.put(v.codice);
    w.put(v.testo2);
    w.put(v.bDoor);
    w.put(v.doorType);
    w.put(v.tipoPannello);
    w.put(v.matInterno);
    w.put(v.matEsterno);
    w.put(v.isolamento);
    w.put(v.spessore);
    w.put(v.spessoreLamInterno);
    w.put(v.spessoreLamEsterno);
    w.put(v.posZ);
    w.put(v.nManiglie);
    w.put(v.oblo);
    w.put(v.micro);
    w.put(v.inc);
    w.put(v.valoreExtra);
    w.put(v.gruppo);
    w.put(v.flag);
    w.put(v.intero);
    w.put(v.marcato);
    w.put(v.etichetta);
    w.put(v.etichette);
    w.put(v.lavorazioni);
    w.put(v.lavorazioni2);
    w.put(v.interi);
}

void casingPut(CasingWriter &w, const RigheOffertaS &v)
{
    w.put(v.RIFERIMENTO);
    w.put(v.IDOFFERRIGHE);
    w.put(v.POSMACCHINA);
    w.put(v.sigla);
    w.put(v.testo);
    w.put(v.flag);
    w.put(v.valore);
}

void casingPut(CasingWriter &w, const CText &v)
{
    w.put(v.valori1);
    w.put(v.testo);
    w.put(v.valore16);
    w.put(v.valori8);
    w.put(v.valori2);
}

void casingPut(CasingWriter &w, const cip1 &v)
{
    w.put(v.pagina);
    w.put(v.riga);
    w.put(v.testo);
    w.put(v.valoreA);
    w.put(v.valoreB);
    w.put(v.distinta);
    w.put(v.testiOggetti);
    w.put(v.valori);
    w.put(v.flag1);
    w.put(v.flag2);
    w.put(v.testo2);
    w.put(v.valoriB);
    w.put(v.importo1);
    w.put(v.importo2);
    w.put(v.valoreC);
    w.put(v.valori8);
    w.put(v.valoreD);
    w.put(v.testo3);
    w.put(v.testo4);
}

void casingPut(CasingWriter &w, const cip222 &v)
{
    w.put(v.id);
    w.put(v.valore1);
    w.put(v.valore2);
    w.put(v.valore3);
    w.put(v.testo);
    w.put(v.valore4);
}

void casingPut(CasingWriter &w, const INFOLAMIEREtype &v)
{
    w.put(v.spessore);
    w.put(v.materiale);
    w.put(v.testo1);
    w.put(v.testo2);
    w.put(v.interi);
    w.put(v.valori);
    w.put(v.brevi);
}

void casingPut(CasingWriter &w, const dataMacro &v)
{
    w.put(v.testi);
    w.put(v.valori);
}

void casingPut(CasingWriter &w, const CodiceUnita &v)
{
    w.put(v.valore);
    w.put(v.testo1);
    w.put(v.testo2);
    w.put(v.flag);
}

void casingPut(CasingWriter &w, const infotettodb &v)
{
    w.put(v.descrizione);
    w.put(v.codice);
    w.put(v.valore1);
    w.put(v.valore2);
    w.put(v.formula);
}

void casingPut(CasingWriter &w, const infoPannelliSezione &v)
{
    // Each name is given right before its value, since the mark takes the current position. The
    // names repeat for every module, in the same order, so a trace can show which of a module's
    // fields changed but not the module's number.
    w.detailName("M.nome");
    w.put(v.nome);
    w.detailName("M.codiceAngolo");
    w.put(v.codiceAngolo);
    w.detailName("M.codiceOmega");
    w.put(v.codiceOmega);
    w.detailName("M.codiceProfilo");
    w.put(v.codiceProfilo);
    w.detailName("M.codiceGiunto");
    w.put(v.codiceGiunto);
    w.detailName("M.codiceGuarnizione");
    w.put(v.codiceGuarnizione);
    w.detailName("M.valore7");
    w.put(v.valore7);
    w.detailName("M.lunghezzeParziali");
    w.put(v.lunghezzeParziali);
    w.detailName("M.pareti");
    // The walls go in whole: each one's list of divisions, then its panels and profile workings,
    // through the writer for CSortingArray.
    w.put(v.pareti);
    w.detailName("M.componenti");
    w.put(v.componenti);
    w.detailName("M.basamenti");
    w.put(v.basamenti);
    w.detailName("M.coperture");
    w.put(v.coperture);
    w.detailName("M.sezioni");
    // These are pointers, so just the addresses of the module's sections are written here. What
    // the sections hold follows at the end of the state, where sectionsOf also gathers the
    // sections named in the modules.
    w.put(v.sezioni);
    w.detailName("M.componentiStruttura");
    w.put(v.componentiStruttura);
    w.detailName("M.elementi");
    w.put(v.elementi);
    w.detailName("M.lamiere");
    w.put(v.lamiere);
    w.detailName("M.valori");
    w.put(v.valori);
    w.detailName("M.disegni");
    w.put(v.disegni);
    w.detailName("M.oggettiCad");
    w.put(v.oggettiCad);
    w.detailName("M.lunghezza");
    w.put(v.lunghezza);
    w.detailName("M.valore21");
    w.put(v.valore21);
    w.detailName("M.posX");
    w.put(v.posX);
    w.detailName("M.posY");
    w.put(v.posY);
    w.detailName("M.valore23");
    w.put(v.valore23);
    w.detailName("M.posZ");
    w.put(v.posZ);
    w.detailName("M.altezza");
    w.put(v.altezza);
    w.detailName("M.larghezza");
    w.put(v.larghezza);
    w.detailName("M.valori27");
    w.put(v.valori27);
    w.detailName("M.offsetProfilo");
    w.put(v.offsetProfilo);
    w.detailName("M.valore31");
    w.put(v.valore31);
    w.detailName("M.valore32");
    w.put(v.valore32);
    w.detailName("M.spessoreForzato");
    w.put(v.spessoreForzato);
    w.detailName("M.valore34");
    w.put(v.valore34);
    w.detailName("M.valore35");
    w.put(v.valore35);
    w.detailName("M.materialeA");
    w.put(v.materialeA);
    w.detailName("M.materialeB");
    w.put(v.materialeB);
    w.detailName("M.materialeC");
    w.put(v.materialeC);
    w.detailName("M.valore39");
    w.put(v.valore39);
    w.detailName("M.valore40");
    w.put(v.valore40);
    w.detailName("M.sommaValori");
    w.put(v.sommaValori);
    w.detailName("M.valore42");
    w.put(v.valore42);
    w.detailName("M.peso");
    w.put(v.peso);
    w.detailName("M.valore44");
    w.put(v.valore44);
    w.detailName("M.valore45");
    w.put(v.valore45);
    w.detailName("M.pezzo");
    w.put(v.pezzo);
    w.detailName("M.valore47");
    w.put(v.valore47);
    w.detailName("M.primaSezione");
    w.put(v.primaSezione);
    w.detailName("M.ultimaSezione");
    w.put(v.ultimaSezione);
    w.detailName("M.valori50");
    w.put(v.valori50);
    w.detailName("M.ripresa");
    w.put(v.ripresa);
    w.detailName("M.sezioneSpeciale");
    w.put(v.sezioneSpeciale);
    w.detailName("M.inizioRipresa");
    w.put(v.inizioRipresa);
    w.detailName("M.flag59");
    w.put(v.flag59);
    w.detailName("M.flag60");
    w.put(v.flag60);
    w.detailName("M.superiore");
    w.put(v.superiore);
    w.detailName("M.pareteAttiva");
    w.put(v.pareteAttiva);
    w.detailName("M.inUso");
    w.put(v.inUso);
    w.detailName("M.chiuso");
    w.put(v.chiuso);
    w.detailName("M.valore65");
    w.put(v.valore65);
    w.detailName("M.valori66");
    w.put(v.valori66);
    w.detailName("M.flag83");
    w.put(v.flag83);
}

void casingPut(CasingWriter &w, const infoCompStrut &v)
{
    w.put(v.codice);
    w.put(v.testo2);
    w.put(v.descrizione);
    w.put(v.um);
    w.put(v.testo5);
    w.put(v.testo6);
    w.put(v.pesoUnitario);
    w.put(v.valore12);
    w.put(v.valore13);
    w.put(v.quantita);
    w.put(v.valore);
    w.put(v.quantitaPrezzata);
    w.put(v.valori);
    w.put(v.importo);
    w.put(v.prezzoUnitario);
    w.put(v.interi);
    w.put(v.codice16);
    w.put(v.flagRiga);
    w.put(v.valore8);
    w.put(v.valore19);
}

void casingPut(CasingWriter &w, const compModuli &v)
{
    w.put(v.testo);
    w.put(v.valore1);
    w.put(v.valore2);
}

void casingPut(CasingWriter &w, const profModulo &v)
{
    w.put(v.modulo);
    w.put(v.pezzi);
    w.put(v.valore);
    w.put(v.posizione);
}

void casingPut(CasingWriter &w, const infoBasamento &v)
{
    w.put(v.spessore);
    w.put(v.valore2);
    w.put(v.valore3);
    w.put(v.altezzaTelaio);
    w.put(v.larghezzaTelaio);
    w.put(v.materiale);
    w.put(v.nTelaio);
    w.put(v.rinforzo);
    w.put(v.suBase);
    w.put(v.ulteriore1);
    w.put(v.ulteriore2);
    w.put(v.tipo);
    w.put(v.posLamierato);
    w.put(v.xRinforzo);
    w.put(v.yRinforzo);
    w.put(v.lato);
    w.put(v.fattore);
    w.put(v.valori);
    w.put(v.testi);
    w.put(v.testo5);
}

void casingPut(CasingWriter &w, const infoCopertura &v)
{
    w.put(v.tipo);
    w.put(v.valoriA);
    w.put(v.valore32);
    w.put(v.valoriB);
    w.put(v.valore8);
    w.put(v.interi);
    w.put(v.testi);
    w.put(v.lavorazioni);
    w.put(v.valoriC);
    w.put(v.testo5);
}

void casingPut(CasingWriter &w, const priceInfo &v)
{
    w.put(v.prezzo);
    w.put(v.codArt);
    w.put(v.codArtRiga);
    w.put(v.testoRiga);
    w.put(v.qta);
    w.put(v.valore1);
    w.put(v.valore2);
    w.put(v.moltSupplemento);
    w.put(v.idxDistinta);
    w.put(v.idDescrDistinta);
    w.put(v.idRiepilogo);
    w.put(v.numExtra);
    w.put(v.testoExtra);
    w.put(v.flagEscluso);
    w.put(v.prezzoFisso);
    w.put(v.flagExtra);
    w.put(v.codiceMancante);
    w.put(v.pezzi);
}

void casingPut(CasingWriter &w, const PricedLine &v)
{
    w.put(v.unitPrice);
    w.put(v.quantity);
    w.put(v.amount);
}

void casingPut(CasingWriter &w, const SectionPriceAmount &v)
{
    w.put(v.label);
    w.put(v.code);
    w.put(v.quantity);
    w.put(v.amount);
}

void casingPut(CasingWriter &w, const prezziParte &v)
{
    w.put(v.riga);
    w.put(v.posizione);
}

void casingPut(CasingWriter &w, const riepilogo &v)
{
    w.put(v.idGruppo);
    w.put(v.importo1);
    w.put(v.importo2);
    w.put(v.conteggio);
    w.put(v.moltiplicatore);
    w.put(v.flag);
}

void casingPut(CasingWriter &w, const tempi &v)
{
    w.put(v.formula);
    w.put(v.condizione);
    w.put(v.descrizione);
    w.put(v.id);
    w.put(v.tempo);
    w.put(v.centro);
    w.put(v.valore7);
    w.put(v.valore8);
}

void casingPut(CasingWriter &w, const infoEl &v)
{
    w.put(v.prezzo);
    w.put(v.um);
    w.put(v.nome);
    w.put(v.testo);
    w.put(v.spessore);
    w.put(v.peso);
    w.put(v.materiale);
    w.put(v.valore8);
    w.put(v.valore9);
}

void casingPut(CasingWriter &w, const lavlamiera &v)
{
    w.put(v.d);
    w.put(v.s1);
    w.put(v.s2);
    w.put(v.e);
    w.put(v.s3);
    w.put(v.n);
    w.put(v.f);
}

void casingPut(CasingWriter &w, const CQuotaLamiera &v)
{
    // The cast to the base list picks the list branch of put, which writes the count and the
    // elements. Without it, put would find this same casingPut again and call it without end.
    w.put(static_cast<const QList<lavlamiera> &>(v));
    w.put(v.testi);
    w.put(v.lista2);
    w.put(v.lista3);
    w.put(v.lista4);
    w.put(v.valori);
    w.put(v.nome);
    w.put(v.id);
    w.put(v.tipo);
    w.put(v.prezzataCodice);
    w.put(v.formulaMateriale);
    w.put(v.valore11);
    w.put(v.valore12);
    w.put(v.formulaSpessore);
    w.put(v.valore14);
    w.put(v.valore15);
    w.put(v.valore16);
    w.put(v.superficie);
    w.put(v.codPrezzo);
    w.put(v.um);
    w.put(v.dim1);
    w.put(v.dim2);
    w.put(v.valore22);
    w.put(v.valore23);
    w.put(v.valore24);
    w.put(v.peso);
    w.put(v.idTesto);
    w.put(v.valore27);
    w.put(v.testo28);
    w.put(v.testo29);
    w.put(v.valore30);
    w.put(v.valore31);
    w.put(v.scarto);
    w.put(v.valori33);
    w.put(v.valore37);
    w.put(v.costo);
    w.put(v.testi39);
    w.put(v.piegature);
    w.put(v.testi46);
    w.put(v.valori51);
    w.put(v.flags54);
    w.put(v.valore60);
    w.put(v.valore61);
}

void casingPut(CasingWriter &w, const infoDwg &v)
{
    w.put(v.nome);
    w.put(v.v2);
    w.put(v.v3);
    w.put(v.v4);
    w.put(v.x);
    w.put(v.y);
    w.put(v.d7);
    w.put(v.d8);
    w.put(v.v9);
    w.put(v.testo10);
    w.put(v.testo11);
    w.put(v.v12);
    w.put(v.d13);
    w.put(v.d14);
    w.put(v.v15);
    w.put(v.v16);
    w.put(v.d17);
    w.put(v.d18);
    w.put(v.d19);
    w.put(v.codice1);
    w.put(v.codice2);
    w.put(v.d22);
    w.put(v.d23);
    w.put(v.specchiato);
    w.put(v.posSezione);
    w.put(v.testo26);
    w.put(v.d27);
    w.put(v.d28);
    w.put(v.d29);
    w.put(v.v30);
    w.put(v.v31);
    w.put(v.flag32);
}

void casingPut(CasingWriter &w, const infoOggettiCad &v)
{
    w.put(v.vista);
    w.put(v.tipo);
    w.put(v.x1);
    w.put(v.x2);
    w.put(v.y1);
    w.put(v.y2);
    w.put(v.valoreA);
    w.put(v.valoreB);
    w.put(v.d9);
    w.put(v.d10);
    w.put(v.valoreC);
    w.put(v.layer);
    w.put(v.testo13);
    w.put(v.testo14);
    w.put(v.identificativo);
    w.put(v.v16);
    w.put(v.d17);
    w.put(v.posSezione);
    w.put(v.flag19);
}

void casingPut(CasingWriter &w, const CArrayCad &v)
{
    // Written through the base class for the same reason as the sheet part's list, followed by the
    // fields this class adds.
    w.put(static_cast<const QList<infoOggettiCad> &>(v));
    w.put(v.corrente);
    w.put(v.testo);
}

void casingPut(CasingWriter &w, const infoOmega &v)
{
    w.put(v.posXOmega);
    w.put(v.posYOmega);
    w.put(v.valore3);
    w.put(v.lunghezza);
    w.put(v.orizzontale);
    w.put(v.v6);
    w.put(v.v7);
    w.put(v.v8);
    w.put(v.soloDivisione);
    w.put(v.escludi);
    w.put(v.v11);
    w.put(v.tipoProfilo);
    w.put(v.d13);
    w.put(v.flag14);
    w.put(v.flag15);
    w.put(v.sectionNo);
    w.put(v.d17);
    w.put(v.d18);
    w.put(v.d19);
    w.put(v.v20);
    w.put(v.v21);
    w.put(v.d22);
    w.put(v.d23);
    w.put(v.d24);
}

void casingPut(CasingWriter &w, const lavPann &v)
{
    w.put(v.id);
    w.put(v.tipo);
    w.put(v.d3);
    w.put(v.d4);
    w.put(v.d5);
    w.put(v.v6);
    w.put(v.v7);
    w.put(v.flag);
    w.put(v.v9);
}

void casingPut(CasingWriter &w, const svilPann &v)
{
    w.put(v.id);
    w.put(v.d);
    w.put(v.f1);
    w.put(v.f2);
    w.put(v.s1);
    w.put(v.s2);
    w.put(v.f3);
    w.put(v.f4);
    w.put(v.d9);
    w.put(v.s);
    w.put(v.d10);
    w.put(v.d11);
    w.put(v.testo1);
    w.put(v.testo2);
    w.put(v.d12);
    w.put(v.s12);
    w.put(v.f5);
    w.put(v.f6);
    w.put(v.e);
    w.put(v.lavorazioni);
    w.put(v.lavorazioni2);
    w.put(v.d13);
    w.put(v.v);
}

void casingPut(CasingWriter &w, const infoLavProfili &v)
{
    w.put(v.s);
    w.put(v.d);
}

void casingPut(CasingWriter &w, const CSortingArray &v)
{
    // The wall's divisions are the elements of its base list; the cast reaches them without coming
    // back to this overload.
    w.put(static_cast<const QList<infoOmega> &>(v));
    w.put(v.numeroParete);
    w.put(v.d2);
    w.put(v.d3);
    w.put(v.v4);
    w.put(v.v5);
    w.put(v.pannelli);
    w.put(v.lavProfili);
    w.put(v.d8);
    w.put(v.d9);
    w.put(v.d10);
    w.put(v.d11);
    w.put(v.flag12);
}

void casingPut(CasingWriter &w, const cip &v)
{
    w.put(v.id);
    w.put(v.flag1);
    w.put(v.v);
    w.put(v.flag2);
    w.put(v.flag3);
}

void casingPut(CasingWriter &w, const infoSerranda &v)
{
    w.put(v.dimB);
    w.put(v.dimH);
    w.put(v.valore3);
    w.put(v.numSerrande);
    w.put(v.valore5);
    w.put(v.valori6);
    w.put(v.descrizione);
    w.put(v.testo11);
    w.put(v.misura);
    w.put(v.valore13);
    w.put(v.portata);
    w.put(v.posX);
    w.put(v.posY);
    w.put(v.dimX);
    w.put(v.dimY);
    w.put(v.flag19);
    w.put(v.lungoY);
    w.put(v.valore21);
    w.put(v.posOrizzontale);
    w.put(v.posVerticale);
    w.put(v.dwgX1);
    w.put(v.dwgX2);
    w.put(v.dwgY1);
    w.put(v.dwgY2);
    w.put(v.valore28);
    w.put(v.valore29);
    w.put(v.flag30);
    w.put(v.disposizione);
    w.put(v.valore32);
    w.put(v.posIntermedia);
    w.put(v.valore34);
    w.put(v.valore35);
    w.put(v.flag36);
    w.put(v.posPerSerranda);
    w.put(v.riferimentoY);
    w.put(v.valore39);
    w.put(v.conCassa);
    w.put(v.conGriglia);
    w.put(v.conTettuccio);
    w.put(v.conGiunto);
    w.put(v.conFlangia);
    w.put(v.senzaTelaio);
    w.put(v.flag46);
    w.put(v.conLamiera);
    w.put(v.flag48);
    w.put(v.inFondo);
}

void casingPut(CasingWriter &w, const CAccessorioInfo &v)
{
    w.put(v.value);
    w.put(v.printAlways);
    w.put(v.defaultValue);
    w.put(v.valore4);
    w.put(v.priceCode);
    w.put(v.tempo);
    w.put(v.valueInt);
    w.put(v.val1);
    w.put(v.visible);
    w.put(v.valore10);
    w.put(v.enabled);
}

void casingPut(CasingWriter &w, const CValAccessorioInfo &v)
{
    w.put(v.value);
    w.put(v.accessory);
    w.put(v.enableList);
    w.put(v.disableList);
    w.put(v.priceCode);
    w.put(v.kind);
    w.put(v.check);
    w.put(v.tempo);
    w.put(v.valueInt);
    w.put(v.val1);
    w.put(v.val2);
    w.put(v.val3);
    w.put(v.valore13);
    w.put(v.offered);
}

void casingPut(CasingWriter &w, const infoParametriSerrande &v)
{
    w.put(v.valori1);
    w.put(v.maxRapporto);
    w.put(v.riduzioneLarghezza);
    w.put(v.riduzioneAltezza);
    w.put(v.maxLunghezza);
    w.put(v.maxAltezza);
    w.put(v.passoLunghezza);
    w.put(v.valori10);
    w.put(v.valore11);
    w.put(v.valori12);
    w.put(v.valore13);
    w.put(v.pannelloMinimo);
    w.put(v.passo);
    w.put(v.inizioSerranda);
}

void casingPut(CasingWriter &w, const elemdistbase &v)
{
    w.put(v.idRiga);
    w.put(v.tipoSezione);
    w.put(v.idElemento);
    w.put(v.descrizione);
    w.put(v.qta);
    w.put(v.um);
    w.put(v.prezzo);
    w.put(v.tipo);
    w.put(v.idDescr);
    w.put(v.testo);
    w.put(v.valore11);
    w.put(v.codArt);
    w.put(v.nomeSezione);
    w.put(v.codice);
    w.put(v.posSezione);
    w.put(v.gruppo);
    w.put(v.valore17);
    w.put(v.tipoCopia);
    w.put(v.idDescrCopia);
    w.put(v.usato);
    w.put(v.flagA);
    w.put(v.flagB);
    w.put(v.molt);
    w.put(v.flag);
    w.put(v.valore25);
    w.put(v.testo26);
    w.put(v.importo2);
    w.put(v.valore28);
}

void casingPut(CasingWriter &w, const Currency &v)
{
    // Both parts are needed: two amounts with the same raw number but a different status must not
    // count as equal.
    w.put(v.raw());
    w.put(int(v.status()));
}

void casingPut(CasingWriter &w, const QRect &v)
{
    // Left, top, width and height fix the rectangle completely, so its right and bottom edges need
    // not be written.
    w.put(v.left());
    w.put(v.top());
    w.put(v.width());
    w.put(v.height());
}

// A valid time is written as its instant, so the same moment given in two time zones counts as
// equal. Invalid times all give -1, whatever else they hold.
void casingPut(CasingWriter &w, const QDateTime &v) { w.put(v.isValid() ? v.toMSecsSinceEpoch() : qint64(-1)); }

void casingPut(CasingWriter &w, const CBaseSect::CadRect &v)
{
    w.put(v.left);
    w.put(v.top);
    w.put(v.right);
    w.put(v.bottom);
}

void casingPut(CasingWriter &w, const COffer::PannelloManuale &v)
{
    w.put(v.modulo);
    w.put(v.parete);
    w.put(v.pannello);
    w.put(v.coperture);
}

void casingPut(CasingWriter &w, const COffer::CMyCurve &v)
{
    w.put(v.coeff);
    w.put(v.tipoDato);
    w.put(v.grado);
    w.put(v.vel);
    w.put(v.limiteMin);
    w.put(v.limiteMax);
}

void casingPut(CasingWriter &w, const ExtraPrezzo &v)
{
    w.put(v.descrizione);
    w.put(v.prezzo);
    w.put(v.quantita);
}

void casingPut(CasingWriter &w, const GlossarioItem &v)
{
    w.put(v.idTesto);
    w.put(v.testo);
}

// Every field of the unit.
// Every field of the unit but the price's own results, which no layout
// reads nor writes (its price, its weights (the unit's weight rule writes
// them around the layout), summaries and times, the last
// formula text and the flag of a price sheet being shown), the junction list
// (the dimension rules read it, before a division), and the printout's
// walks through the modules, which point into them (the price makes them),
// and the printout's own settings and places (what is printed, where to,
// in which languages, the page and row it is at), which only the printout
// reads.
void putUnit(CasingWriter &w, const COffer &u)
{
// F(Portata) becomes w.name("Portata"), w.put(u.Portata). The text is the field's own name, and
// pricedList and madeAnew look fields up by that text, so renaming a field listed there means
// changing its name there as well.
#define F(f) (w.name(#f), w.put(u.f))
    F(m_bDisegnoCad);
    F(m_adEstensioneDwg);
    F(m_numModuli);
    F(m_statoDivisione);
    F(m_divisionFailure);
    F(m_posInizioSuperiore);
    F(m_bModuliValidi);
    F(m_bModuliSalvati);
    F(m_moduliSalvati);
    F(m_lunghezzeRecuperatore);
    F(m_maxLunghezzaRecuperatore);
    F(m_valoriVano1);
    F(m_valoriVano2);
    F(m_moduloSelezionato);
    F(m_pareteSelezionata);
    F(m_bPannelliModificati);
    F(m_pannelliManuali);
    F(m_porteManuali);
    F(m_paretiChiuse);
    F(m_splitPannelli);
    F(m_bPortePannelli);
    F(m_bDisegnaCerniere);
    F(m_bCerniereDestra);
    F(m_numerazionePannelli);
    F(m_prezzoLamieraInterna);
    F(m_prezzoLamieraEsterna);
    F(m_profiliModuli);
    F(m_allowanceEsterna);
    F(m_allowanceInterna);
    F(m_numLamierePannello);
    F(m_bRiepilogoSpento);
    F(m_lunghezzaBasamenti);
    F(m_angoliBasamento);
    F(m_bBasamentoModificato);
    F(m_areaCopertura);
    F(m_tempoCopertura);
    F(m_contatoreGruppiCad);
    F(m_layoutBacinella);
    F(m_passoAlette);
    F(m_passoAlette2);
    F(m_larghezzaAletta);
    F(m_margineAlette);
    F(m_angoloAlette);
    F(m_profonditaVentilatore);
    F(m_bAvvisoPannelloEsterno);
    F(m_pesiModulo);
    F(m_coefficientiPressione);
    // One of the five fields madeAnew names for every work: when a step's start is compared with a
    // kept one, a difference here does not count.
    F(m_lamiere);
    F(m_lamieraCorrente);
    F(m_giuntiModuli);
    F(m_bChiediCartellaLamiere);
    F(m_coeffTetto);
    F(m_bMarcaPorte);
    F(m_lunghezzaMacchina);
    F(m_lenMandata);
    F(m_lenRipresa);
    F(m_levelLengths);
    F(m_runMandata);
    F(m_runRipresa);
    F(m_limiteMandata);
    F(m_limiteRipresa);
    // Given back after a skip like the other lists, yet not among those madeAnew names: a
    // difference here at the start of a work does stop a skip. The same holds for
    // m_componentiStruttura further down.
    F(m_componentWeights);
    F(m_bBusy);
    F(m_bProduzione);
    F(m_bOmegaModificati);
    F(m_bDimEsterneModificate);
    F(m_dimEsterneUltime);
    F(m_bCadDaRifare);
    F(m_pannelloListaSelezionato);
    F(m_lavorazioneSelezionata);
    F(m_bCatalogo);
    F(m_bCaricamento);
    F(m_bNoCheck);
    F(m_monoblocco);
    F(m_bMisureDaSezioni);
    F(m_latoMisura);
    F(m_bAtex);
    F(m_pannelloListaCorrente);
    F(m_pannelloDimCorrente);
    F(m_basamentoCorrente);
    F(m_moduloCorrente);
    F(m_pareteCorrente);
    F(m_pannelloCorrente);
    F(m_coperturaCorrente);
    F(m_oreManodopera);
    F(m_bDisegnoBasamento);
    F(m_bLamieraSerie);
    F(m_lenBacinella);
    F(m_profBacinella);
    F(m_maxLenBacinella);
    F(m_maxProfBacinella);
    F(m_tipoBacinella);
    F(m_areaPannelli);
    F(m_codiceCassa);
    F(m_vistaCad);
    F(m_maxLenPannello);
    F(m_maxHPannello);
    F(m_modoUnita);
    F(m_printKind);
    F(m_lunghezzaModuloStampa);
    F(m_pesoModuloStampa);
    F(m_altezzaModuloStampa);
    F(m_larghezzaModuloStampa);
    F(PrezzoConcordato);
    F(m_contatoreRiepilogo);
    F(m_tempiStrut);
    F(m_trattamenti);
    F(m_bKeepCasing);
    F(m_optionsPrice);
    F(m_wasteProfili);
    F(m_wasteOmega);
    F(m_packingType);
    F(m_velCatalogoMandata);
    F(m_velCatalogoRipresa);
    F(m_coeffUnit);
    F(moltmin1);
    F(percmin1);
    F(moltmin2);
    F(percmin2);
    F(m_codiciStruttura);
    F(m_codicePannello);
    F(m_bSecondoProfilo);
    F(m_markProfilo);
    F(m_costanteProfilo);
    F(m_maxHPannello2);
    F(m_bOpzionePannello);
    F(m_prezzoIsolante);
    F(m_priceMessages);
    F(m_energyClass);
    F(m_energyRefPower);
    F(m_energyUnitType);
    F(m_energyMinTemp);
    F(m_energyRecirc);
    F(m_energyHeaterSupply);
    F(m_energyHeaterReturn);
    F(m_sfpIntLimit2016);
    F(m_sfpIntLimit2018);
    F(m_runAroundCoilCount);
    F(m_recoveryEfficiency);
    F(m_sfpIntSupply);
    F(m_sfpIntReturn);
    F(m_dpRecoveryReturn);
    F(m_dpRecoverySupply);
    F(m_dpIntSupply);
    F(m_fanEffSupply);
    F(m_fanPowerSupply);
    F(m_fanPressSupply);
    F(m_dpIntReturn);
    F(m_fanEffReturn);
    F(m_fanPowerReturn);
    F(m_fanPressReturn);
    F(m_sfpInt);
    F(m_sfpIntFanPage);
    F(m_fanEffTarget2016);
    F(m_fanEffTarget2018);
    F(m_fanEffActual);
    F(m_bEcoTier2016);
    F(m_bEcoTier2018);
    F(m_noiseRows);
    F(m_tensioneMandata);
    F(m_tensioneRipresa);
    F(m_velocitaVentilatore);
    F(m_rumoreVentilatore);
    F(m_bTemplate);
    F(m_tipoTemplate);
    F(m_bSerieTemplate);
    F(m_bStandard);
    F(DIMNOSTD);
    F(m_profilo7);
    F(OTTIMIZZAHRIPRESA);
    F(EXTRAYRIPRESA);
    F(FIANCO);
    F(m_tipoCostruzione);
    F(m_bTestDb);
    F(UMPORTATA);
    F(m_umPortataText);
    F(FUORITUTTO);
    F(m_profilo5);
    F(m_omega);
    F(m_elencoPannelliPerDimensione);
    F(m_elencoPannelliArray);
    F(m_profiliA);
    F(m_profiliB);
    F(m_profiliC);
    F(m_basamentoParti);
    F(m_basamento);
    F(m_copertura);
    F(m_altitudineCalc);
    F(ALTITUDINE);
    F(ATMPRESSSTD);
    F(m_tipoDivisione3Serr);
    F(m_parametriSerrande);
    F(m_maxLungSerr);
    F(m_maxLenModulo);
    F(m_pannMinimo);
    F(m_altMonoblocco3Serr);
    F(m_bStampaMqCarpenteria);
    F(Base);
    F(Altezza);
    F(Alt1);
    F(Base1);
    F(ALTEZZA2);
    F(BASE2);
    F(NumeroMacchina);
    F(Alt1Rip);
    F(Base1Rip);
    F(VERSIONE);
    F(m_prezziParti);
    F(m_numSezioni);
    F(Portata);
    F(siglaRip);
    F(NumeroMacchinaRip);
    F(Baserip);
    F(AltezzaRip);
    F(Velgas);
    F(m_velRipresa);
    // The addresses in their order, so a section added, removed, replaced or moved changes the
    // bytes even when no section's own fields did.
    F(m_sezioni);
    F(sigla);
    F(Portatarip);
    F(MAXVELAIR);
    F(m_altMonoblocco);
    F(m_numeroOfferta);
    F(m_codAgenzia);
    F(m_baseMm);
    F(m_altezzaMm);
    F(IDOffer);
    F(ANNO);
    F(NCOMMESSA);
    F(COMMESSAS);
    F(LOCKED);
    F(EXPORT);
    F(DataOfferta);
    F(Cliente);
    F(LOCALITA);
    F(IDCliente);
    F(Riferimento);
    F(Attenzione);
    F(NUMEROSERIE);
    F(IDOfferRighe);
    F(Validita);
    F(Consegna);
    F(InCopia);
    F(REVISIONE);
    F(Pagamento);
    F(RIFERIMENTO);
    F(Garanzia);
    F(Trasporto);
    F(Note);
    F(IDValuta);
    F(m_idValutaPrezzi);
    F(cambio);
    F(m_cambioPrezzi);
    F(TIPOBATTERIA);
    F(TIPOBATTMACFREDDA);
    F(TIPOMACTEMPLATE);
    F(MODULARE);
    F(DISTANZASOUND);
    F(EXTRAINFOMAC1);
    F(EXTRAINFOMAC2);
    F(EXTRAINFOMAC3);
    F(EXTRAINFOMAC4);
    F(DIAMRUOTA);
    F(m_serieMac);
    F(MandataTopEnd);
    F(MandataTopStart);
    F(MandataLowerStart);
    F(MandataLowerEnd);
    F(RipresaTopStart);
    F(RipresaTopEnd);
    F(RipresaLowerStart);
    F(RipresaLowerEnd);
    F(SERIEMAC);
    F(NOMESERIEMAC);
    F(MatInterno);
    F(MatEsterno);
    F(Serie);
    F(m_profilo0);
    F(m_profilo2);
    F(Isolante);
    F(m_isolante0);
    F(m_isolante7);
    F(SpessorePannelli);
    F(m_spessorePannello);
    F(Costruzione);
    F(Viteria);
    F(SPESVITERIA);
    F(SpessViteria);
    F(SpessViteriaInt);
    F(Tamponamenti);
    F(matBacinella);
    F(m_bLivelloSuperiore);
    F(ESECUZIONE);
    F(ECO_TIPOUTA);
    F(Verticale);
    F(m_extraPrezzi);
    F(m_glossario);
    F(m_pagine);
    F(m_valoriCasing);
    F(m_lastDrawScale);
    F(m_ispezioni);
    F(m_quote);
    F(m_extraGiunzioni);
    F(m_extraIspezioni);
    F(m_righeOfferta);
    F(m_totaleDistinta);
    F(m_riepilogoPrezzi);
    F(Moltiplicatore);
    F(IDMacchina);
    F(m_lenPorta1);
    F(m_lenPorta2);
    F(m_umSfp);
    F(m_bVentSemplificato);
    F(IDAhuRip);
    F(PosRipresa);
    F(AltezzaMacchina);
    F(BVANO);
    F(HVANO);
    F(LVANO);
    F(EUROVENT);
    F(ECODESIGN);
    F(useUnitConditions);
    F(FILTRIMEDI);
    F(CALCOLATRATTAMENTI);
    F(m_umEstEsternaOpzione);
    F(CRITFILTRI);
    F(LENMAXBAS);
    F(POSMACCHINA);
    F(AVVIAMENTO);
    F(TRASPORTOC);
    F(Imballo);
    F(MATSERRANDE);
    F(STAMPABMP);
    F(NMACCHINE);
    F(FAX);
    F(OGGETTO);
    F(VanoTecnico);
    F(PROGR);
    F(Sconto);
    F(MOLTSELL);
    F(m_bNuovaUnita);
    F(m_bNuovaOfferta);
    F(m_bStampaPrezzi);
    F(AUTOGIUNZIONE);
    F(MISUREFISSATE);
    F(m_autoIspezione);
    F(ASSEMBLEDUNIT);
    F(COSTIINTERNI);
    F(m_bNumeroScelto);
    F(RICARICOCOMM);
    F(RICARICOSTOCK);
    F(RICARICOGABBIA);
    F(COSTOCOMMESSA);
    F(UTILE);
    F(MDPDEALER);
    F(TIPODEALER);
    F(KPRICE);
    F(m_dwgPath);
    F(m_altezzaTestoQuote);
    // For a work that divides, a difference here at the start is passed over; for a layout alone
    // it counts, since the modules are what the layout works from.
    F(m_moduli);
    F(m_bSplit);
    F(m_posSplit);
    F(m_cassaSerranda);
    F(m_cassaVentilatore);
    F(m_dFineModuloCad);
    F(m_damperFlangeOffset);
    F(m_secondBranchOffset);
    F(m_sideBySideExtra);
    F(m_lowerRow);
    F(m_distMinSerrande);
    F(m_testi);
    F(MARCA1);
    F(MARCA2);
    F(MARCA3);
    F(MARCA4);
    F(MARCA5);
    F(MARCA6);
    F(m_componentiStruttura);
    F(m_profili);
    F(m_acchrh);
    F(m_bAccessoriInvariati);
    F(m_posRisultati);
    F(m_testiStruttura);
    F(m_valoriStruttura);
    F(m_componentiStruttura2);
    F(Basamento);
    F(latoispezione);
    F(latoattacchi);
    F(m_maxLenModulo2);
    F(ALTBASAMENTO);
    F(MATPROFILOHB);
    F(m_bSilenzioso);
    F(CaricamentoSezioni);
    F(ModoDbm);
    F(RisultatiDbmEstesi);
    F(IdMacchinaBatterie);
    F(VarianteFamiglia);
    F(OpzioneFamiglia);
    F(CoeffDpAriaBEA);
    F(CodiceDisposizione);
    F(VelMaxBatterie);
    F(STATUSIDUNIVOCO);
    F(m_prezzoVano);
    F(m_bRipresaDaSezione);
    F(IMBALLAGGIO);
    F(ScontoCliente);
    F(EXEVER);
    F(PRZVER);
    F(MCHVER);
    F(m_tempoImballo);
    F(INVERTIMANDATA);
    F(TIPOEURO);
    F(m_codiceUnita);
    F(m_bModoProduzione);
    F(m_bEsecutivoCaricato);
    F(m_bStrutturaModificata);
    F(m_bCaricamentoEsecutivo);
    F(m_rispostaEsecutivo);
    F(m_bStampaBatch);
    F(m_bMostraQuotePreventivo);
    F(m_spaziaturaQuotePreventivo);
    F(m_bSoloVanoTecnico);
    F(m_bDisegnoGrande);
    F(m_controlloDimPannelli);
    F(m_nascondiDivisioniTetto);
    F(m_bDisegnaLamiera);
    F(m_cad3D);
    F(m_scalaDisegno);
    F(m_moduloUnito);
    F(m_offsetPianta);
    F(m_codiceGrigliaBasamento);
    F(m_moduloScelto);
    F(m_pannelloScelto);
    F(m_rettangoloBasamento);
    F(m_bEsecutivo);
    F(m_panelValues);
    F(m_moltPannelliComb);
    F(m_panelBands);
    F(m_numVaniTecnici);
    F(m_nLastDrawLeft);
    F(m_lastMarkerRect);
    F(TEMPESTESTERNA);
    F(UMESTESTERNA);
    F(PORTESTESTERNA);
    F(TEMPESTRICIR);
    F(UMESTRICIR);
    F(PORTESTRICIR);
    F(TEMPINVESTERNA);
    F(UMINVESTERNA);
    F(PORTINVESTERNA);
    F(TEMPINVRICIR);
    F(UMINVRICIR);
    F(PORTINVRICIR);
    F(CALCOLOREC);
    F(CALCOLOPOST);
    F(SaltaControlloTemp);
    F(PortataAriaEsterna);
    F(PortataRicircolo);
    F(m_bDimensioniComuni);
    F(TempIngressoInv);
    F(UmIngressoInv);
    F(TempIngressoEst);
    F(UmIngressoEst);
    F(TempRisc);
    F(PotRisc);
    F(TempRisc2);
    F(PotRisc2);
    F(TempRaffr);
    F(PotRaffr);
    F(VERIFICAPOST);
    F(TEMPPOST);
    F(POTPOST);
    F(TLINFREDDAVER);
    F(UsaVerificaBatterie);
    F(RicalcolaBatterie);
    F(TestAutomatico);
    F(StatoUnita);
    F(VERIFICAFREDDA);
    F(UscitaTrattamento1);
    F(UscitaTrattamento2);
    F(LATOATTACCHI);
    F(BaseBatteriaMax);
    F(AltBatteriaMax);
    F(CambioGrandezza);
    F(CondizioniBatterie);
    F(m_pressStaticaMandata);
    F(m_pressStaticaRipresa);
    F(m_nPressioniWizard);
    F(m_idTemplate);
    F(m_bTemplateBuilt);
    F(m_caricamentoCatalogo);
    F(m_idRigaPropria);
    F(m_prezzoCatalogo);
    F(m_descrCatalogo);
    F(m_pesoCatalogo);
    F(m_lunghezzaCatalogo);
    F(m_templateMarker);
    F(m_altitudinePrec);
    F(m_outerBase);
    F(m_outerAltezza);
    F(m_extraX);
    F(m_extraY);
    F(m_changedDimensions);
    F(m_bRipresaSovrapposta);
    F(m_serieBmp);
    F(m_bFiltriCalcolati);
    F(m_bUnitaRiferimento);
#undef F
}

// The section as the division and the layout see it: a kind's own fields (a
// coil's rows, a fan's motor and wheel, a filter's cells) reach them through
// its length, height, weight and tray, which its kind works out from them.
// Worked out for every section before any field is written, so that what
// working them out leaves (a sheet part's weight) is what the fields hold.
struct SectionView {
    // In order: length, height, weight, extra X, extra Y, tray length and tray X, as viewOf fills
    // them. All are held as doubles so that they can be written as one array.
    std::array<double, 7> values{};
};

// Asks the section through its own methods, so that each kind answers from the fields that
// putSection does not know about.
SectionView viewOf(const CBaseSect &section)
{
    // These methods are not const and may store what they work out. Writing the state of a const
    // unit can therefore still change its sections, and the sections must not be objects that were
    // created const.
    auto &s = const_cast<CBaseSect &>(section);
    return {{double(s.GetLunghezza()), double(s.GetAltezza()), s.GetPeso(), double(s.GetExtraDimX()),
             double(s.GetExtraDimY()), s.GetLenBacinella(), s.GetPosXBacinella()}};
}

// Every field a section has as a section but its price results (its price
// lines and its sheet parts' times, which only its price reads and writes;
// a kind whose weight counts a price line's weight counts in its view), its
// picture and the flags whether the picture shows it closed or open, which
// the unit view's paint sets (no layout reads nor writes these), and its
// bill (which the section's price empties and makes anew before anything
// reads it: the sheet costs worked out outside a price add lines to it that
// nothing reads).
void putSection(CasingWriter &w, const CBaseSect &u, const SectionView &view)
{
    // The kind's name marks the start of a section. States are compared mark by mark, so a section
    // of another kind at the same place shows as a different field name and the two states do not
    // match.
    w.name(typeid(u).name());
    // The kind goes into the bytes too, because names live in the marks alone: a comparison of
    // plain bytes must also tell two kinds apart whose common fields are equal.
    w.put(QString::fromLatin1(typeid(u).name()));
    w.name("view");
    // 64 bytes: 8 for the count of 7, then seven doubles of 8 bytes.
    w.put(view.values);
// The same macro as for the unit, here over the fields of the common base class. Every section
// gives the same number of marks, so states of units with equally many sections line up field by
// field.
#define F(f) (w.name(#f), w.put(u.f))
    F(m_bDaFineSezione);
    F(m_nMargineSerrande);
    F(m_nOffsetXSerrande);
    F(m_bSenzaIdCad);
    F(m_nMano);
    F(m_dExtraSopraDwg);
    F(m_dExtraSottoDwg);
    F(m_dCassaSerrandaDwg);
    F(m_bMantieniPianta);
    F(m_nRigheAccessori);
    F(m_strTemplate);
    F(m_strTemplateCom);
    F(m_dBaseGalletti);
    F(m_strPrezzoMancante);
    F(m_dTempoTotale);
    F(m_nOrdineStampa);
    F(m_aTempi);
    F(m_nAccoppiamento);
    F(m_nMatchLamiera);
    F(m_adSerrandeCad);
    F(m_dInizioCad);
    F(m_dFineCad);
    F(m_dAltSerrandaCad);
    F(m_bSerrandaTettoCad);
    F(m_dCadOffsetX);
    F(m_dCadOffsetY);
    F(m_dTipoBacinella);
    F(m_bLineaExtraBacinella);
    F(m_dAltLineaExtraBacinella);
    F(m_nInizioPorta);
    F(m_nFinePorta);
    F(m_bSezioneInterna);
    F(m_dLunghezzaExtra);
    F(m_dLunghezzaCad);
    F(m_dAltezzaCad);
    F(m_nLunghezzaStd);
    F(m_dPosXBacinella);
    F(m_bAperturaRipresa);
    F(m_nLenFlangia);
    F(m_nLenFlangiaVert);
    F(m_nLenFlangia2);
    F(m_nAltMaxQuote);
    F(m_nTipoPorta);
    F(m_bPortaAuto);
    F(m_dOffsetPorta);
    F(m_dPosX);
    F(m_nLunghezzaForzata);
    F(m_bAperturaTestata);
    F(m_aLenBacinelle);
    F(m_strCategoriaSerrande);
    F(m_dOffsetVentilatore);
    F(m_aPieghe);
    F(m_dLargPorta);
    F(m_dAltPorta);
    F(m_bPortaAsportabile);
    F(m_dLargPortaPressione);
    F(m_bSezioneVentilatore);
    F(m_nTipo);
    F(m_nIdSezOfferta);
    F(m_rcDwg);
    F(m_rcDwgVista);
    F(m_bCalcolata);
    F(m_bAggiornaViste);
    F(m_bSopra);
    F(m_nLunghezza);
    F(m_nAltezzaForzata);
    F(m_nManiglie);
    F(m_nCerniere);
    F(m_strCodiceManiglie);
    F(m_strCodiceCerniere);
    F(m_mapValTesto);
    F(m_mapAccessori);
    F(m_mapValAccessori);
    F(m_bRipresa);
    F(m_nPosizione);
    F(m_nIdCaption);
    F(m_nInMulti);
    F(m_nChiaveMisura);
    F(m_bOblo);
    F(m_nNumero);
    F(m_bPortataCambiata);
    F(m_szEmfParti);
    F(m_bModificata);
    F(m_bModificata2);
    F(m_cad);
    F(m_nChiaveDP);
    F(m_nIdDescr);
    F(m_aElementiLamiera);
    F(m_prezzoLamiere);
    F(m_dPesoLamiere);
    F(m_nModoTelaio);
    F(m_dPerditaCaricoExtra);
    F(m_bFlussoInverso);
    F(m_bDisegnata);
    F(m_bFlagVicini);
    F(m_nAccType);
    F(m_nVarianteDisegno);
    F(m_bFlagPlenum);
    F(m_nLatoAttacchi);
    F(m_strDescr);
    F(m_serranda);
    F(m_bDimManuali);
    F(m_bPosSerrSupSx);
    F(m_adQuoteDwg);
    F(m_aLamiere);
    F(m_nLamieraCorrente);
    F(m_adRumore);
    F(m_dValoreCalcolato);
    F(m_dNumModulo);
    F(m_nIncPorta);
    F(m_bTipoPorta2);
    F(m_dInizioIspezione);
    F(m_nLatoPorta);
    F(m_bPortaFatta);
    F(m_bConPorta);
    F(RicalcolaLunghezza);
    F(CodiceContenitore);
    F(m_anRettangoloDwg);
    F(m_nNumeroEtichetta);
    F(m_strCaption);
    F(m_dVelocitaFrontale);
    F(m_nIdPerdite);
    F(m_nStatoQuery);
    F(m_nDistintaCorrente);
    F(m_adDimSalvate);
    F(m_nDimFisse);
    F(m_bSerrandaCaricata);
    F(m_bSerrandaDivisa);
    F(m_bRovesciata);
    F(m_bSimboloSerranda);
    F(m_bSelezionabile);
    F(m_bSpostabile);
    F(m_nMarginePicX);
    F(m_nMarginePicY);
    F(m_nFattoreLarghezza);
    F(m_dOffsetPicture);
    F(m_dOffsetTopExtra);
#undef F
}

// The unit's sections, each once: its list, the modules' lists, the
// members of composite sections and the partners.
std::vector<const CBaseSect *> sectionsOf(const COffer &u)
{
    // In the order found, which is also the order in which the sections are written. The linear
    // search through it is what keeps a section from being listed twice.
    std::vector<const CBaseSect *> all;
    std::vector<const CBaseSect *> todo;
    const auto add = [&](const CBaseSect *s) {
        if (s && std::find(all.begin(), all.end(), s) == all.end()) {
            all.push_back(s);
            todo.push_back(s);
        }
    };
    for (const CBaseSect *s : u.m_sezioni)
        add(s);
    // A section that stands in a module's list but not in the unit's own list is picked up here.
    for (const infoPannelliSezione &M : u.m_moduli)
        for (const CBaseSect *s : M.sezioni)
            add(s);
    // Partners and members may have partners and members of their own, so whatever is newly found
    // goes back on the stack until nothing is left. The pointer is copied out and popped before
    // add runs, because add pushes onto the same vector.
    while (!todo.empty()) {
        const CBaseSect *s = todo.back();
        todo.pop_back();
        add(s->m_pPartner);
        // The cast gives null for a section that is not made of several, and its members are then
        // not asked for.
        if (const auto *c = dynamic_cast<const qv::CompositeSection *>(s))
            for (int i = 0; i < c->MemberCount(); ++i)
                add(c->Member(i));
    }
    return all;
}

// The order is fixed: master data, options, the unit's fields, then the sections. The first mark
// is set before the first byte, so every byte of a state belongs to a named field.
void putState(CasingWriter &w, const COffer &u)
{
    // The master data as the layout reads it.
    w.name("machines database");
    // Databases and price list enter as a short stamp and a state value instead of their rows.
    // When one of these changes, or an option does, the kept runs no longer match, because
    // madeAnew does not name these fields.
    w.put(qv::sectDbStamp(qv::sectMachinesDb()));
    w.name("price list");
    w.put(qv::PriceListState());
    w.name("OptionValues");
    w.put(OptionValues);
    w.name("OptionTexts");
    w.put(OptionTexts);
    const std::vector<const CBaseSect *> sections = sectionsOf(u);
    // Held by index beside the sections: views[i] belongs to sections[i] in the writing loop
    // below.
    std::vector<SectionView> views;
    views.reserve(sections.size());
    for (const CBaseSect *s : sections)
        views.push_back(viewOf(*s));
    putUnit(w, u);
    w.name("sections");
    w.put(qint64(sections.size()));
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // The address goes in before the section's first mark, so it counts to the field before
        // it: "sections" for the first section, the previous section's m_dOffsetTopExtra for the
        // others. A trace that names m_dOffsetTopExtra can thus mean that the next section is a
        // different object.
        w.put(sections[i]);
        putSection(w, *sections[i], views[i]);
    }
}

using Marks = std::vector<std::pair<qsizetype, const char *>>;

using qv::CasingState;

// A field runs from its own mark to the next one, the last to the end of the bytes. With marks at
// 0, 8 and 20 in 50 bytes, field 1 is bytes 8 to 19 and field 2 bytes 20 to 49. The result is a
// view into `bytes` and is valid only as long as they are.
QByteArrayView fieldBytes(const QByteArray &bytes, const Marks &marks, std::size_t i)
{
    const qsizetype from = marks[i].first;
    const qsizetype to = i + 1 < marks.size() ? marks[i + 1].first : bytes.size();
    return QByteArrayView(bytes.constData() + from, to - from);
}

// Compares the fields at the same index, each found through its own state's marks, so a list that
// grew earlier does not make the later fields differ. The caller has to check first that both
// marks carry the same name. The sizes are compared first, which keeps memcmp within both fields.
bool sameField(const QByteArray &a, const Marks &am, const QByteArray &b, const Marks &bm, std::size_t i)
{
    const QByteArrayView x = fieldBytes(a, am, i);
    const QByteArrayView y = fieldBytes(b, bm, i);
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), std::size_t(x.size())) == 0;
}

// While the environment variable QUARVELO_CASING_TRACE is set, each layout
// that is not skipped writes the fields whose bytes differ from the kept
// state's (for finding what keeps a layout from being skipped).
bool tracing()
{
    // Read once, at the first call; setting the variable later in the run has no effect.
    static const bool on = qEnvironmentVariableIsSet("QUARVELO_CASING_TRACE");
    return on;
}

void traceDifference(const CasingState &now, const CasingState &was, const char *against = "")
{
    QStringList names;
    // Goes as far as the shorter list of marks. At the first pair of names that differ it stops,
    // because from there on the same index no longer means the same field.
    for (std::size_t i = 0; i < now.marks.size() && i < was.marks.size(); ++i) {
        if (qstrcmp(now.marks[i].second, was.marks[i].second) != 0) {
            names << QStringLiteral("(fields differ from here)");
            break;
        }
        if (!sameField(now.bytes, now.marks, was.bytes, was.marks, i))
            names << QString::fromLatin1(now.marks[i].second);
    }
    qWarning("casing laid out again%s: %s", against, qPrintable(names.join(QLatin1Char(' '))));
}

// The lists the layout left, as it left them.
struct LaidOutLists {
    // The members stand in the order in which listsOf fills them. They must be the same eight that
    // pricedList names: a list named there but not held here would be passed over in the
    // comparison and then not given back.
    QList<infoPannelliSezione> moduli;
    QList<double> componentWeights;
    QList<infoCompStrut> componentiStruttura;
    QList<ProfiliDim> profiliModuli;
    QList<CQuotaLamiera> lamiere;
    qint16 lamieraCorrente = -1;
    qint16 pannelloListaCorrente = -1;
    QList<BasamentoInfo> basamento;
};

// The last run of one work on a unit: the state before it, the state after
// it and the lists it left.
struct Kept {
    // Three things from one run: `before` decides whether a new step starts alike, `after` whether
    // all but the lists already stands as the run would leave it, and `lists` is what a skip puts
    // into the unit.
    CasingState before;
    CasingState after;
    LaidOutLists lists;
};
// The last runs of a work, the newest first: a step of a user's action may
// run the same work from a few states in turn (the price lays the casing out
// on its own working values, the arrangement on the unit's), and each comes
// back on the next step.
constexpr std::size_t kKeptRuns = 3;
using Runs = std::vector<Kept>;
using Transitions = std::array<Runs, 3>;

// The last run of each work, by unit (forgotten with the unit).
std::unordered_map<const COffer *, Transitions> &keptStates()
{
    // The key is the unit's address and not its content. A new unit may be placed where an old one
    // stood, so the entry has to be dropped through ForgetCasing when a unit goes.
    static std::unordered_map<const COffer *, Transitions> kept;
    return kept;
}

// Gives null both for an unknown unit and for one without runs of this work, so whoever gets a
// pointer may use front() at once. It looks up with find, which adds no entry. The pointer holds
// until the unit's entry is changed or forgotten.
const Runs *keptOf(const COffer &unit, qv::CasingWork work)
{
    auto &all = keptStates();
    const auto it = all.find(&unit);
    if (it == all.end())
        return nullptr;
    // The work's number is the index, so the values of CasingWork must stay below the array's
    // length of 3.
    const Runs &runs = it->second[std::size_t(work)];
    return runs.empty() ? nullptr : &runs;
}

void keepRun(Runs &runs, Kept &&run)
{
    // A run from a start already kept replaces the older one, so no two kept runs share a start.
    // With runs from A, B and C, a new one from B gives B, A, C; one more from D gives D, B, A,
    // and C is dropped. Putting the newest in front is a rule the step relies on when it asks for
    // front().
    std::erase_if(runs, [&run](const Kept &k) { return k.before.bytes == run.before.bytes; });
    runs.insert(runs.begin(), std::move(run));
    if (runs.size() > kKeptRuns)
        runs.resize(kKeptRuns);
}

// Counts over all units, and also the steps that the check runs although they could have been
// skipped.
long g_skips = 0;
int g_depth = 0; // steps within steps, while tracing
// How many steps are under way just to be checked, work that would not have run without the check.
// Raised in the step's constructor and lowered in its destructor.
int g_uncounted = 0;
long g_checkFailures = 0;
QStringList g_checkReports;


// The variable gives the first value; the reference lets SetCasingCheck change it afterwards.
// Unset, 0 or text that is no number all mean off.
int &checkSetting()
{
    static int on = qEnvironmentVariableIntValue("QUARVELO_CASING_CHECK") != 0 ? 1 : 0;
    return on;
}

// The price list's state is known: where it is not, nothing tells that the
// prices the layout reads are those it read last, and it is never skipped.
bool priceListKnown() { return !qv::PriceListState().isEmpty(); }

// A skipped layout says what the layout it stands for said: a panel without
// a price (the layout's panel prices warn once per layout).
void sayWhatTheLayoutSaid(COffer &unit)
{
    // The flag is not given back by the skip and need not be: it is among the fields compared
    // before a skip, so it already stands as the layout left it.
    if (unit.m_bAvvisoPannelloEsterno)
        unit.PriceMessage(qv::UiText(60320, QStringLiteral("Attenzione: manca il prezzo del pannello esterno")));
}

// Whether layouts are skipped (on unless QUARVELO_CASING_CACHE=0 or
// SetCasingSkips(false): see CasingCache.h).
int &skipSetting()
{
    // Only the exact text "0" turns skipping off at the start; unset, empty or anything else
    // leaves it on. SetCasingSkips writes through the returned reference.
    static int on = qEnvironmentVariable("QUARVELO_CASING_CACHE") == QLatin1String("0") ? 0 : 1;
    return on;
}

bool skipsAllowed() { return skipSetting() != 0; }

// The unit loaded for a print alone (see CasingNotKept).
const COffer *g_notKept = nullptr;

} // namespace

// The state as plain bytes, without marks. They equal the bytes a step works out for the same
// unit, and this call does not count in CasingStatesWritten.
QByteArray qv::CasingStateOf(const COffer &unit)
{
    // The spare 4096 bytes let a state somewhat larger than the last fit without growing: after
    // one of 300000 bytes, room for 304096 is made.
    CasingWriter w(g_lastStateSize + 4096);
    putState(w, unit);
    QByteArray bytes = w.finish();
    g_lastStateSize = bytes.size();
    return bytes;
}

namespace {

long g_statesWritten = 0;

// The state with its marks, as the steps compare it. It is the costly part of a step that could
// not be skipped: one is written at the start and, unless an inner step hands its own over,
// another at the end.
CasingState stateOf(const COffer &unit)
{
    ++g_statesWritten;
    CasingState st;
    CasingWriter w(g_lastStateSize + 4096);
    // The writer adds to the marks inside st while it runs, so st has to stay where it is until
    // putState returns.
    w.marks = &st.marks;
    w.detail = tracing();
    st.marks.reserve(g_lastMarkCount + 64);
    putState(w, unit);
    st.bytes = w.finish();
    g_lastStateSize = st.bytes.size();
    g_lastMarkCount = st.marks.size();
    return st;
}

// The lists a casing work makes anew, which a skip gives back.
bool pricedList(const char *name)
{
    // Compared as text with the names the F macro writes. Under a name that no longer matches, a
    // list would count as an ordinary field, and a difference in it would stop the skip.
    static const char *const names[] = {"m_moduli",      "m_componentWeights",     "m_componentiStruttura",
                                        "m_profiliModuli", "m_lamiere",           "m_lamieraCorrente",
                                        "m_pannelloListaCorrente", "m_basamento"};
    for (const char *n : names)
        if (qstrcmp(n, name) == 0)
            return true;
    // The second character is read only when the first is an M, so an empty name does no harm.
    return name[0] == 'M' && name[1] == '.';
}

// The lists as the layout left them, copied: the unit's own lists are never
// shared with the copies, so that what points into them (the printout's
// module walks) keeps pointing at the unit's.
LaidOutLists listsOf(const COffer &u)
{
    // Filled by position, so the order must follow the members of LaidOutLists; several have the
    // same type, and the compiler would accept some swaps.
    LaidOutLists l{u.m_moduli,  u.m_componentWeights, u.m_componentiStruttura,   u.m_profiliModuli,
                   u.m_lamiere, u.m_lamieraCorrente,  u.m_pannelloListaCorrente, u.m_basamento};
    // Qt lists share their storage until one side writes. Detaching the copy at once means that a
    // later write to the unit's list finds it unshared and leaves its elements at their addresses.
    l.moduli.detach();
    l.componentWeights.detach();
    l.componentiStruttura.detach();
    l.profiliModuli.detach();
    l.lamiere.detach();
    l.basamento.detach();
    return l;
}

// The kept copies are not used up: the assignments share storage with them until one side writes,
// so the unit can change its lists later and the same run can be given back again. Addresses taken
// into the old modules no longer hold afterwards, which is why the step calls BuildModuleLists
// next.
void giveBack(COffer &u, const LaidOutLists &l)
{
    u.m_moduli = l.moduli;
    u.m_componentWeights = l.componentWeights;
    u.m_componentiStruttura = l.componentiStruttura;
    u.m_profiliModuli = l.profiliModuli;
    u.m_lamiere = l.lamiere;
    u.m_lamieraCorrente = l.lamieraCorrente;
    u.m_pannelloListaCorrente = l.pannelloListaCorrente;
    u.m_basamento = l.basamento;
}

// The lists a layout makes anew without reading what they held (the module
// profile list, the sheet-part and base-frame lists and their current
// entries): what the price left in them does not count.
// A division empties the module list before it divides the unit again, so
// that what the modules held before a work that divides does not count
// either.
bool madeAnew(const char *name, qv::CasingWork work)
{
    // Five of the eight lists that pricedList names. m_moduli, m_componentWeights and
    // m_componentiStruttura are missing on purpose of the rule: their content at the start counts,
    // except the modules before a work that divides.
    static const char *const names[] = {"m_profiliModuli", "m_lamiere", "m_lamieraCorrente", "m_pannelloListaCorrente",
                                        "m_basamento"};
    for (const char *n : names)
        if (qstrcmp(n, name) == 0)
            return true;
    // For a layout alone this is false, so a changed module stops the skip; for the two works that
    // divide, the modules' old content is passed over under either form of its name.
    return work != qv::CasingWork::Layout && (qstrcmp(name, "m_moduli") == 0 || (name[0] == 'M' && name[1] == '.'));
}

// The state a work starts from is the one its last run started from, but
// for the lists it makes anew.
bool sameStart(const CasingState &now, const CasingState &was, qv::CasingWork work)
{
    // The short way: equal bytes need no look at the fields.
    if (now.bytes == was.bytes)
        return true;
    // The marks for unit and master data are fixed in number, so without the trace's detail a
    // different count means a different number of sections.
    if (now.marks.size() != was.marks.size())
        return false;
    for (std::size_t i = 0; i < now.marks.size(); ++i) {
        const char *name = now.marks[i].second;
        if (qstrcmp(name, was.marks[i].second) != 0)
            return false;
        // The name is asked first: a list that is made anew may differ in length and content, and
        // its bytes need not be compared.
        if (!madeAnew(name, work) && !sameField(now.bytes, now.marks, was.bytes, was.marks, i))
            return false;
    }
    return true;
}

// The work would change nothing but its lists: every other field of the
// state is as the work left it.
bool onlyListsDiffer(const CasingState &now, const CasingState &after)
{
    // `now` is the state a step starts from, `after` the one a kept run ended with. Just the lists
    // can be given back, so everything else must match already. Had the kept run taken
    // m_lenMandata from 0 to 5000, it could not stand for a step that starts at 0 again, because
    // the skip would leave the 0 in place.
    if (now.marks.size() != after.marks.size())
        return false;
    for (std::size_t i = 0; i < now.marks.size(); ++i) {
        const char *name = now.marks[i].second;
        if (qstrcmp(name, after.marks[i].second) != 0)
            return false;
        if (pricedList(name))
            continue;
        if (!sameField(now.bytes, now.marks, after.bytes, after.marks, i)) {
            if (tracing())
                qWarning("casing: %s is not as the work left it", name);
            return false;
        }
    }
    return true;
}

} // namespace

namespace {

// The innermost step under way on this thread.
thread_local qv::CasingStep *g_innermost = nullptr;

} // namespace

// Decides whether the work about to start can be left out. It writes the unit's state and looks
// for a kept run that gives the same result: first one of this work with the same start, then, for
// a layout, the end of a division, then this work's own last end. A match gives the lists back and
// sets m_skip; otherwise the destructor keeps the new run. m_outer takes the step already under
// way before the body replaces it, so steps form a stack and must end in reverse order.
qv::CasingStep::CasingStep(COffer &unit, CasingWork work) : m_unit(unit), m_work(work), m_outer(g_innermost)
{
    // Set before the early return below, since the destructor puts the outer step back in either
    // case.
    g_innermost = this;
    // In these cases the work simply runs. m_before stays empty, and from that the destructor
    // knows there is nothing to keep.
    if (!skipsAllowed() || &unit == g_notKept || !priceListKnown())
        return;
    m_before = stateOf(unit);
    const Runs *runs = keptOf(unit, work);
    if (tracing())
        qWarning("casing step %d (known %d, within %d)", int(work), runs ? int(runs->size()) : 0, g_depth);
    ++g_depth;
    // Tells the destructor that g_depth was raised, so that a step that returned early above does
    // not lower it.
    m_counted = true;
    // The work ran from this very state last time: it would give what it
    // gave then. Its lists are given back as it left them; everything else
    // must already be as it left it.
    const Kept *from = nullptr;
    if (runs)
        for (const Kept &k : *runs)
            if (sameStart(m_before, k.before, work) && onlyListsDiffer(m_before, k.after)) {
                // The runs stand newest first, so the newest match is taken.
                from = &k;
                break;
            }
    // Or the state is the one a division and layout left and the work is a
    // layout alone: laid out again, the same modules give the same walls,
    // panels and bills (each layout makes them from the modules and the
    // sections, never from what it made before).
    if (!from && work == qv::CasingWork::Layout)
        for (const qv::CasingWork w : {qv::CasingWork::DivideThenLayout, qv::CasingWork::LayoutDividing}) {
            // Only the newest run of each dividing work is tried here. Its end is compared by the
            // rule for a layout: modules, weights and structure parts must be as the division left
            // them, while the five lists that a layout makes anew may differ.
            const Runs *left = keptOf(unit, w);
            const Kept *k = left ? &left->front() : nullptr;
            if (k && sameStart(m_before, k->after, work)) {
                from = k;
                if (tracing())
                    qWarning("casing: the state is what work %d left", int(w));
                break;
            }
            if (k && tracing())
                traceDifference(m_before, k->after, " (against a division's end)");
        }
    // Or the state is, to the byte, the one the same work left last: a
    // layout alone, and a division and layout (the sections' sheet parts
    // are worked out before the bill that counts them, and the sections
    // whose doors were made by hand place their doors as those stand before
    // the walls are laid out, so run again on what it left it gives the
    // same bills and doors).
    if (!from && runs && m_before.bytes == runs->front().after.bytes) {
        // Equal to the byte, so the lists already hold what is given back below; what the skip
        // saves is the work itself.
        from = &runs->front();
        if (tracing())
            qWarning("casing: the state is what the work left");
    }
    if (!from) {
        if (tracing() && runs)
            for (const Kept &k : *runs) {
                traceDifference(m_before, k.before, " (against a start)");
                traceDifference(m_before, k.after, " (against its end)");
            }
        // No match: the work runs, and the destructor keeps it as a new run.
        return;
    }
    const Kept *kept = from;
    // With the check on, the work runs although it could be skipped, and the destructor compares
    // its end with the kept one. m_skip stays false and nothing is given back, so the result is
    // that of a real run.
    if (CasingCheck()) {
        m_verify = true;
        // Copied and not pointed to, because a step within this one may replace the kept run
        // before the comparison is made.
        m_expected = kept->after.bytes;
        if (tracing())
            m_expectedState = kept->after;
        ++g_uncounted;
        // Counted like a real skip, so the count does not depend on whether the check is on.
        ++g_skips;
        return;
    }
    // Comes before BuildModuleLists, which needs the modules in their final place.
    giveBack(unit, kept->lists);
    // The printout's walks point into the modules given back.
    unit.BuildModuleLists();
    // The destructor reads this and keeps no run, since nothing was worked out anew.
    m_skip = true;
    ++g_skips;
    sayWhatTheLayoutSaid(unit);
}

// Keeps what the work did, unless it was skipped or not watched. For a step under check it first
// compares the end with the expected one. When the enclosing step is for the same unit, the state
// written here is handed to it, so that it need not write its own if it ends where this one does.
qv::CasingStep::~CasingStep()
{
    g_innermost = m_outer;
    // The step this one ran within ends with the state this one leaves only
    // when this one says what that is.
    CasingStep *const outer = m_outer && &m_outer->m_unit == &m_unit ? m_outer : nullptr;
    // Cleared first, so that every early return below leaves the outer step without a state to
    // take over; it then writes its own instead of using one from an earlier inner step.
    if (outer)
        outer->m_innerLeft = false;
    if (m_counted)
        --g_depth;
    // An empty m_before means that the constructor returned before writing a state.
    if (m_skip || m_before.bytes.isEmpty())
        return;
    Transitions &all = keptStates()[&m_unit];
    Runs &runs = all[std::size_t(m_work)];
    if (m_verify) {
        --g_uncounted;
        CasingState after = stateOf(m_unit);
        // Only the bytes decide. The marks serve below to say where the difference is.
        if (after.bytes != m_expected) {
            qsizetype at = 0;
            // Up to the shorter length: if one state is the beginning of the other, the loop ends
            // there and that place is reported.
            const qsizetype n = std::min(after.bytes.size(), m_expected.size());
            while (at < n && after.bytes.at(at) == m_expected.at(at))
                ++at;
            const char *field = "?";
            // The marks rise, so the last one not beyond the difference is the field it lies in.
            // With marks at 0, 8 and 20, a difference at byte 9 belongs to the mark at 8.
            for (const auto &[offset, name] : after.marks)
                if (offset <= at)
                    field = name;
            ++g_checkFailures;
            const QString report = QStringLiteral("Casing check: a skipped layout differs from one laid out, "
                                                  "first at \"%1\"")
                                       .arg(QString::fromLatin1(field));
            g_checkReports << report;
            WriteLogLine(report);
            qWarning("%s", qPrintable(report));
            if (tracing())
                traceDifference(after, m_expectedState);
        }
        if (outer) {
            // A copy, because `after` is moved into the kept run just below.
            outer->m_innerAfter = after;
            outer->m_innerLeft = true;
        }
        // The real run is kept even when it differs from the expected one, so the next comparison
        // is made against what the work gave last.
        keepRun(runs, Kept{std::move(m_before), std::move(after), listsOf(m_unit)});
        return;
    }
    // The work did not reach its end, so the unit's present state is no result to keep. The
    // earlier runs of this work go too, and its next step finds none of its own to match.
    if (!m_finished) {
        runs.clear();
        return;
    }
    // When this step ends with its inner one, the state the inner step wrote is taken over instead
    // of being written a second time. That holds only if nothing of the unit changed after the
    // inner step ended, which is what m_endedByInner has to vouch for.
    CasingState after = m_endedByInner && m_innerLeft ? std::move(m_innerAfter) : stateOf(m_unit);
    if (outer) {
        outer->m_innerAfter = after;
        outer->m_innerLeft = true;
    }
    // The lists are copied now, straight after the work, so they belong to the same moment as the
    // state beside them.
    keepRun(runs, Kept{std::move(m_before), std::move(after), listsOf(m_unit)});
}

namespace {

// The open whose price lays the casing out, and whether its unit was divided
// and not laid out since.
struct WaitingLayout {
    // `scope` is null while no open is under way. `pending` is set by a division and cleared by a
    // layout, so after several of both the last one decides.
    qv::CasingLaidOutByPrice *scope = nullptr;
    const COffer *unit = nullptr;
    bool pending = false;
};
// One open at a time is in force; an inner one for another unit puts the outer one's three values
// aside in its own members and restores them when it ends.
WaitingLayout g_waiting;

} // namespace

qv::CasingLaidOutByPrice::CasingLaidOutByPrice(COffer &unit) : m_unit(unit)
{
    // m_own stays false, so this inner scope changes nothing when it ends and the layout is left
    // to the outer one.
    if (g_waiting.scope && g_waiting.unit == &unit)
        return; // the outer open's
    m_own = true;
    m_outerScope = g_waiting.scope;
    m_outerUnit = g_waiting.unit;
    m_outerPending = g_waiting.pending;
    // Starts without a pending layout; the outer unit's own pending mark is kept apart and comes
    // back later.
    g_waiting = {this, &unit, false};
}

qv::CasingLaidOutByPrice::~CasingLaidOutByPrice()
{
    if (!m_own)
        return;
    // Read before the next line overwrites it with the outer scope's value.
    const bool pending = g_waiting.pending;
    // Must happen before the layout below: while this scope is still in force, CasingLayoutWaits
    // would answer true for the unit, and a layout that asks it would be put off again.
    g_waiting = {m_outerScope, m_outerUnit, m_outerPending};
    // Divided and not laid out since: laid out now, as the weight lays it
    // out without an open.
    if (pending)
        m_unit.CalcPesoTotale(true, true);
}

// True just for the unit of the open in force; a unit whose open is set aside by an inner one does
// not wait meanwhile.
bool qv::CasingLayoutWaits(const COffer &unit) { return g_waiting.scope && g_waiting.unit == &unit; }

// Without an open for this unit there is nobody to lay it out later, and the call does nothing.
void qv::CasingDividedOnly(const COffer &unit)
{
    if (CasingLayoutWaits(unit))
        g_waiting.pending = true;
}

// The address of a unit is never null, so with no open in force the comparison fails and nothing
// changes.
void qv::CasingLaidOut(const COffer &unit)
{
    if (g_waiting.unit == &unit)
        g_waiting.pending = false;
}

// Drops the runs of all works on this unit; for a unit without an entry it does nothing.
void qv::ForgetCasing(const COffer &unit) { keptStates().erase(&unit); }

// While this object lives, steps on the unit return at once: they write no state, skip nothing and
// keep nothing. One unit at a time has this standing, and a nested object puts the outer one aside
// until it ends.
qv::CasingNotKept::CasingNotKept(const COffer &unit) : m_outer(g_notKept)
{
    ForgetCasing(unit);
    g_notKept = &unit;
}

qv::CasingNotKept::~CasingNotKept() { g_notKept = m_outer; }

// Counts the states written by the steps; those from CasingStateOf are not in it.
long qv::CasingStatesWritten() { return g_statesWritten; }

// True while a step runs only to be checked, including everything that runs inside it.
bool qv::CasingRunUncounted() { return g_uncounted > 0; }

bool qv::CasingCheck() { return checkSetting() != 0; }

void qv::SetCasingCheck(bool on) { checkSetting() = on ? 1 : 0; }

long qv::CasingCheckFailures() { return g_checkFailures; }

QStringList qv::CasingCheckReports() { return g_checkReports; }

// Includes the steps that ran under the check although they matched a kept run.
long qv::CasingSkipCount() { return g_skips; }

bool qv::CasingSkips() { return skipsAllowed(); }

// Turning skips off also forgets the runs of every unit, so after turning them on again a work has
// to run once before it can be skipped.
void qv::SetCasingSkips(bool on)
{
    skipSetting() = on ? 1 : 0;
    if (!on)
        keptStates().clear();
}
