/*
 * Copies, compares and fills the value records that the unit keeps for base frames, roof sheets,
 * profiles and panels, and converts the fixed text buffers of the offer's unit rows. A base-frame
 * or panel entry is built from a section's part, after which the matching methods tell whether a
 * further part belongs to the same entry; counting and merging are left to the caller. The
 * assignments are written out member by member, so a member added to such a record must be added
 * here too or copies lose it.
 */
#include "offer/OfferRecords.h"
#include "offer/TextCut.h"


#include <algorithm>
#include <cstring>

// ---- BasamentoInfo ----------------------------------------------------------

void BasamentoInfo::Reset()
{
    // These values repeat the member initialisers in the header, so the two must change together.
    // The -1 entries mark positions and side as unset, since 0 could be a real value.
    larghezzaTelaio = 0;
    nPezzi = 0;
    tipo = 0;
    altezzaTelaio = 0;
    for (double &v : valori8)
        v = 0;
    materiale = 0;
    spessore = 0;
    profili.clear();
    rinforzo = false;
    suBase = false;
    ulteriore1 = 0;
    ulteriore2 = 0;
    posLamierato = -1;
    xRinforzo = -1.0;
    yRinforzo = -1.0;
    lato = -1;
    valori.clear();
    for (QString &t : testi)
        t.clear();
    interi.clear();
    testo5.clear();
}

BasamentoInfo::BasamentoInfo(const infoBasamento &b)
{
    // Gives the members that b does not fill (valori8, profili, interi) their empty values; testo,
    // prezzo and costo are left by Reset and stay as their initialisers made them.
    Reset();
    larghezzaTelaio = b.larghezzaTelaio;
    // The count starts at the part's own nTelaio, not at 1.
    nPezzi = b.nTelaio;
    spessore = b.spessore;
    altezzaTelaio = b.altezzaTelaio;
    rinforzo = b.rinforzo;
    suBase = b.suBase;
    xRinforzo = b.xRinforzo;
    yRinforzo = b.yRinforzo;
    materiale = b.materiale;
    posLamierato = b.posLamierato;
    for (int i = 0; i < 4; ++i)
        testi[i] = b.testi[i];
    ulteriore1 = b.ulteriore1;
    ulteriore2 = b.ulteriore2;
    lato = b.lato;
    qv::parallelCopy(valori, b.valori);
    testo5 = b.testo5;
    // the part kind is not taken over: the entry keeps kind 0
}

// The piece count, suBase, the reinforcement position, the texts and valori are not compared, so
// parts differing just there still match. tipo is compared: an entry fresh from the conversion has
// kind 0 and matches a part of another kind once the caller has set tipo.
bool BasamentoInfo::Matches(const infoBasamento &b) const
{
    return altezzaTelaio == b.altezzaTelaio && larghezzaTelaio == b.larghezzaTelaio && rinforzo == b.rinforzo
        && materiale == b.materiale && spessore == b.spessore && ulteriore1 == b.ulteriore1
        && ulteriore2 == b.ulteriore2 && tipo == qint32(b.tipo) && posLamierato == b.posLamierato
        && lato == b.lato;
}

namespace {

// The same elements in both lists, in any order: as many, each of either
// found in the other.
template <class T>
bool sameElements(const QList<T> &a, const QList<T> &b)
{
    const auto within = [](const QList<T> &x, const QList<T> &y) {
        return std::all_of(x.cbegin(), x.cend(), [&y](const T &v) { return y.contains(v); });
    };
    // Both directions are needed: {1, 1} lies within {1, 2}, but 2 is not found in {1, 1}, so the
    // lists differ.
    return a.size() == b.size() && within(a, b) && within(b, a);
}

} // namespace

// Unlike Matches, this looks at suBase and the lists but not at material, thickness, the two
// further reals, posLamierato or lato.
bool BasamentoInfo::SamePart(const BasamentoInfo &o) const
{
    return larghezzaTelaio == o.larghezzaTelaio && tipo == o.tipo && altezzaTelaio == o.altezzaTelaio
        && rinforzo == o.rinforzo && suBase == o.suBase && sameElements(interi, o.interi)
        && sameElements(valori, o.valori);
}

// The copy constructor runs through this operator as well.
BasamentoInfo &BasamentoInfo::operator=(const BasamentoInfo &o)
{
    if (this == &o)
        return *this;
    larghezzaTelaio = o.larghezzaTelaio;
    nPezzi = o.nPezzi;
    tipo = o.tipo;
    altezzaTelaio = o.altezzaTelaio;
    testo = o.testo;
    prezzo = o.prezzo;
    costo = o.costo;
    std::memcpy(valori8, o.valori8, sizeof valori8);
    materiale = o.materiale;
    spessore = o.spessore;
    qv::parallelCopy(profili, o.profili);
    rinforzo = o.rinforzo;
    suBase = o.suBase;
    ulteriore1 = o.ulteriore1;
    ulteriore2 = o.ulteriore2;
    posLamierato = o.posLamierato;
    xRinforzo = o.xRinforzo;
    yRinforzo = o.yRinforzo;
    lato = o.lato;
    qv::parallelCopy(valori, o.valori);
    for (int i = 0; i < 4; ++i)
        testi[i] = o.testi[i];
    qv::parallelCopy(interi, o.interi);
    testo5 = o.testo5;
    return *this;
}

// ---- CoperturaInfo ----------------------------------------------------------

CoperturaInfo &CoperturaInfo::operator=(const CoperturaInfo &o)
{
    // Without this return, a self-assignment would empty lavorazioni below before reading it.
    if (this == &o)
        return *this;
    valore = o.valore;
    std::memcpy(interi, o.interi, sizeof interi);
    std::memcpy(valoriA, o.valoriA, sizeof valoriA);
    testo = o.testo;
    prezzo = o.prezzo;
    costo = o.costo;
    std::memcpy(valoriB, o.valoriB, sizeof valoriB);
    valore32 = o.valore32;
    valore8 = o.valore8;
    qv::parallelCopy(profili, o.profili);
    valore32b = o.valore32b;
    for (int i = 0; i < 4; ++i)
        testi[i] = o.testi[i];
    lavorazioni.clear();
    for (const lavPann &l : o.lavorazioni)
        lavorazioni.append(l);
    std::memcpy(valoriC, o.valoriC, sizeof valoriC);
    testo5 = o.testo5;
    return *this;
}

// ---- ProfiliDim -------------------------------------------------------------

void ProfiliDim::copyFrom(const ProfiliDim &o)
{
    // Shared by the copy constructor and the assignment, which keeps the two from drifting apart.
    lunghezza = o.lunghezza;
    numero = o.numero;
    tipo = o.tipo;
    codice = o.codice;
    codiceGiunto = o.codiceGiunto;
    prezzo = o.prezzo;
    costoMetro = o.costoMetro;
    std::memcpy(valori, o.valori, sizeof valori);
    testo = o.testo;
    qv::parallelCopy(moduli, o.moduli);
}

ProfiliDim::ProfiliDim(const ProfiliDim &o)
{
    copyFrom(o);
}

ProfiliDim &ProfiliDim::operator=(const ProfiliDim &o)
{
    if (this != &o)
        copyFrom(o);
    return *this;
}

// ---- PannelliDim -------------------------------------------------------------

QString PannelloLabel::Faccia(int module, int wall)
{
    // Module 0, wall 3 gives "1D". The letter is computed from the wall number, so walls 0 to 25
    // give 'A' to 'Z'.
    return QStringLiteral("%1%2").arg(module + 1).arg(QChar(char16_t(u'A' + wall)));
}

void PannelliDim::FillFromPannello(const svilPann &p)
{
    using namespace PannelloCol;
    // Every member is overwritten, so an entry can be refilled. The panel's area, POSX, POSY and
    // its empty, sheet-only and cut flags have no member here and are dropped.
    numero = 1;
    luceX = LUCEX(p);
    luceY = LUCEY(p);
    x = X(p);
    y = Y(p);
    ulteriore1 = 0;
    ulteriore2 = 0;
    codice = CODICE(p);
    testo2 = Testo2(p);
    bDoor = BDOOR(p);
    doorType = DOORTYPE(p);
    tipoPannello = TIPOPANNELLO(p);
    nManiglie = NMANIGLIE(p);
    // Any nonzero number counts as true; MatchesPannello converts the same way, so 1 and 2 are the
    // same type.
    oblo = OBLO(p) != 0;
    micro = MICRO(p) != 0;
    gruppo = GRUPPO(p);
    inc = INC(p);
    matInterno = MATINTERNO(p);
    matEsterno = MATESTERNO(p);
    isolamento = ISOLAMENTO(p);
    spessore = SPESSORE(p);
    spessoreLamInterno = SPESSORELAMINTERNO(p);
    spessoreLamEsterno = SPESSORELAMESTERNO(p);
    posZ = POSZ(p);
    marcato = 0;
    // The label stays empty until the caller sets it.
    etichetta.clear();
    etichette.clear();
    interi.clear();
    lavorazioni.clear();
    for (const lavPann &l : p.lavorazioni)
        lavorazioni.append(l);
    lavorazioni2.clear();
    for (const lavPann &l : p.lavorazioni2)
        lavorazioni2.append(l);
    valoreExtra = Ulteriore(p);
    flag = Flag(p);
    intero = Ultimo(p);
}

// Size x and y, code, inner sheet thickness, micro, inc, posZ and the machinings are not compared,
// so an entry keeps those of the panel it was filled from.
bool PannelliDim::MatchesPannello(const svilPann &p) const
{
    using namespace PannelloCol;
    return tipoPannello == TIPOPANNELLO(p) && luceX == LUCEX(p) && luceY == LUCEY(p) && bDoor == BDOOR(p)
        && isolamento == double(ISOLAMENTO(p)) && matEsterno == double(MATESTERNO(p))
        && matInterno == double(MATINTERNO(p)) && spessore == SPESSORE(p) && doorType == DOORTYPE(p)
        && nManiglie == NMANIGLIE(p) && spessoreLamEsterno == SPESSORELAMESTERNO(p) && oblo == (OBLO(p) != 0)
        && valoreExtra == Ulteriore(p) && gruppo == GRUPPO(p);
}

// ---- RigheOffertaS ----------------------------------------------------------

namespace {
void copyToBuffer(char (&buf)[255], const QString &text)
{
    // 254 bytes and the terminator; a character that does not fit whole is left out.
    const QByteArray bytes = qv::CutLocal8Bit(text, 254);
    // The zeros supply the terminator, which the copy below does not write, and wipe the tail of a
    // longer earlier text.
    std::memset(buf, 0, sizeof buf);
    std::memcpy(buf, bytes.constData(), size_t(bytes.size()));
}
} // namespace

QString RigheOffertaS::riferimento() const
{
    // The length is bounded by the buffer, so a buffer without a terminator is read to its 255th
    // byte and no further.
    return QString::fromLocal8Bit(RIFERIMENTO, qstrnlen(RIFERIMENTO, sizeof RIFERIMENTO));
}

QString RigheOffertaS::siglaText() const
{
    return QString::fromLocal8Bit(sigla, qstrnlen(sigla, sizeof sigla));
}

void RigheOffertaS::setRiferimento(const QString &text)
{
    // The limit counts bytes, not characters: where the local encoding is UTF-8, 200 letters of
    // two bytes each are cut to 127, and riferimento() returns the shorter text.
    copyToBuffer(RIFERIMENTO, text);
}

void RigheOffertaS::setSigla(const QString &text)
{
    copyToBuffer(sigla, text);
}
