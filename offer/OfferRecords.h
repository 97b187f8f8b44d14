#pragma once
// Plain records that the unit (COffer) keeps in its arrays: transport modules,
// base-frame and roof parts, profile and panel lists, the offer's unit rows,
// drawing texts, page entries, cached master rows and the damper-sizing
// parameters. All are value types: copies are deep, equality compares reals
// exactly. The records a section owns as well (walls, omega profiles, panels,
// sheet-metal parts, CAD objects) come from the section framework.

#include "platform/Currency.h"
#include "offer/CasingRecords.h"
#include "offer/ModuleParts.h"
#include "sections/framework/SectRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class CBaseSect;

// One entry of the unit's aggregated base-frame list.
struct BasamentoInfo {
    double larghezzaTelaio = 0;
    qint32 nPezzi = 0;
    qint32 tipo = 0;
    double altezzaTelaio = 0;
    QString testo;
    Currency prezzo;
    Currency costo;
    double valori8[4] = {};
    qint32 materiale = 0;
    double spessore = 0;
    QList<profModulo> profili;
    bool rinforzo = false;
    bool suBase = false;
    double ulteriore1 = 0;
    double ulteriore2 = 0;
    qint32 posLamierato = -1;
    double xRinforzo = -1.0;
    double yRinforzo = -1.0;
    qint16 lato = -1;
    QList<double> valori;
    QString testi[4];
    QList<qint32> interi;
    QString testo5;

    BasamentoInfo() = default;
    // Every member; the module, code and value lists sized first, then
    // copied element by element.
    BasamentoInfo(const BasamentoInfo &o) { *this = o; }
    // Conversion of a module's part: the kind is not taken over (stays 0).
    explicit BasamentoInfo(const infoBasamento &b);
    BasamentoInfo &operator=(const BasamentoInfo &o);

    // Back to the reset values (text, price and cost kept).
    void Reset();
    // The entry describes the same part as b (see the aggregation rule).
    bool Matches(const infoBasamento &b) const;
    // Two lines of the list describe the same part: length, kind and height
    // (exactly), both letter flags, and the code and value lists holding the
    // same elements in any order. Equal parts of all modules merge into one
    // line.
    bool SamePart(const BasamentoInfo &o) const;
};

// One roof sheet of the unit's aggregated roof list.
struct CoperturaInfo {
    double valore = 0;
    qint32 interi[2] = {};
    double valoriA[5] = {};
    QString testo;
    Currency prezzo;
    Currency costo;
    double valoriB[4] = {};
    qint32 valore32 = 0;
    double valore8 = 0;
    QList<profModulo> profili;
    qint32 valore32b = 0;
    QString testi[4];
    QList<lavPann> lavorazioni;
    double valoriC[4] = {};
    QString testo5;

    CoperturaInfo() = default;
    CoperturaInfo(const CoperturaInfo &o) { *this = o; }
    CoperturaInfo &operator=(const CoperturaInfo &o);
};

// One kind of structure profile with its quantity.
struct ProfiliDim {
    double lunghezza = 0;
    qint32 numero = 0;
    qint32 tipo = -1;
    QString codice;
    QString codiceGiunto;
    Currency prezzo;
    Currency costoMetro;
    double valori[4] = {};
    QString testo;
    QList<profModulo> moduli;

    ProfiliDim() = default;
    ProfiliDim(const ProfiliDim &o);
    ProfiliDim &operator=(const ProfiliDim &o);

private:
    void copyFrom(const ProfiliDim &o);
};

// One face of a panel-list entry: the face code "%d%c" (the transport
// module's number from 1 and the wall's letter from 'A'), how many of the
// entry's panels stand there and a second text (the panels' article code).
struct PannelloLabel {
    QString testo;
    qint16 codice = 0;
    QString testo2;

    // The face code of a module and wall, both from 0: module 9, wall 2 is "10C".
    static QString Faccia(int module, int wall);
    bool operator==(const PannelloLabel &o) const = default;
};

// The members of a panel development (svilPann) by the OFFERTA_PANNELLI
// column that stores them, and the panel's values that no column stores.
namespace PannelloCol {
inline double X(const svilPann &p) { return p.d[0]; }
inline double Y(const svilPann &p) { return p.d[1]; }
inline double AREA(const svilPann &p) { return p.d[2]; }
inline double POSX(const svilPann &p) { return p.d[3]; }
inline double POSY(const svilPann &p) { return p.d[4]; }
inline double POSZ(const svilPann &p) { return p.d[5]; }
inline double LUCEX(const svilPann &p) { return p.d[6]; }
inline double LUCEY(const svilPann &p) { return p.d[7]; }
inline bool BEMPTY(const svilPann &p) { return p.f1; }
inline bool BSOLOLAMIERA(const svilPann &p) { return p.f2; }
inline qint16 BDOOR(const svilPann &p) { return p.s1; }
inline bool TAGLIOX(const svilPann &p) { return p.f3; }
inline bool TAGLIOY(const svilPann &p) { return p.f4; }
inline double SPESSORE(const svilPann &p) { return p.d9; }
inline qint16 DOORTYPE(const svilPann &p) { return p.s[0]; }
inline qint16 NMANIGLIE(const svilPann &p) { return p.s[1]; }
inline qint16 MATINTERNO(const svilPann &p) { return p.s[2]; }
inline qint16 MATESTERNO(const svilPann &p) { return p.s[3]; }
inline qint16 ISOLAMENTO(const svilPann &p) { return p.s[4]; }
inline qint16 INC(const svilPann &p) { return p.s[5]; }
inline qint16 GRUPPO(const svilPann &p) { return p.s[6]; }
inline qint16 TIPOPANNELLO(const svilPann &p) { return p.s[7]; }
inline qint16 OBLO(const svilPann &p) { return p.s[8]; }
inline qint16 MICRO(const svilPann &p) { return p.s[9]; }
inline double SPESSORELAMINTERNO(const svilPann &p) { return p.d10; }
inline double SPESSORELAMESTERNO(const svilPann &p) { return p.d11; }
inline const QString &CODICE(const svilPann &p) { return p.testo1; }
// not stored: the second text, a real, the first free flag and the last value
inline const QString &Testo2(const svilPann &p) { return p.testo2; }
inline double Ulteriore(const svilPann &p) { return p.d12; }
inline bool Flag(const svilPann &p) { return p.f5; }
inline qint32 Ultimo(const svilPann &p) { return p.v; }
} // namespace PannelloCol

// One entry of the unit's list of panel types: panels of the same type are
// counted in one entry.
struct PannelliDim {
    qint32 numero = 0;
    double luceX = 0;
    double luceY = 0;
    double x = 0;
    double y = 0;
    double ulteriore1 = 0;
    double ulteriore2 = 0;
    QString codice;
    QString testo2;
    qint32 bDoor = 0;
    qint32 doorType = 0;
    qint32 tipoPannello = 0;
    double matInterno = 0;
    double matEsterno = 0;
    double isolamento = 0;
    double spessore = 0;
    double spessoreLamInterno = 0;
    double spessoreLamEsterno = 0;
    double posZ = 0;
    qint32 nManiglie = 0;
    bool oblo = false;
    bool micro = false;
    qint32 inc = 0;
    double valoreExtra = 0;
    qint32 gruppo = 0;
    bool flag = false;
    qint32 intero = 0;
    // The processing mark: 0 on an entry just made from a computed panel;
    // the pricing pass and the panel computation's mark-all step set it.
    qint32 marcato = 1;
    QString etichetta;          // label of the computed panel the entry was made from
    QList<PannelloLabel> etichette;   // the faces of the entry
    QList<lavPann> lavorazioni;
    QList<lavPann> lavorazioni2;      // the panel's second machining list
    // The computed panels merged into the entry: module x 1000 + wall x 100 +
    // panel index within the wall (all from 0).
    QList<qint32> interi;

    // The entry becomes the type of one panel: count 1, mark 0, the panel's
    // sizes, code, label, door, materials, thicknesses and both machining
    // lists; no faces and no merged panels yet.
    void FillFromPannello(const svilPann &p);
    // Every member equal (machinings by their own equality).
    bool operator==(const PannelliDim &o) const = default;
    // The panel is of this type: kind, clear sizes, door kind, insulation and
    // materials, thickness, door type, handles, outer sheet, porthole, the
    // further real and the group are equal (reals compared exactly).
    bool MatchesPannello(const svilPann &p) const;
};

// One unit row of the offer's list.
struct RigheOffertaS {
    char RIFERIMENTO[255] = {};
    qint32 IDOFFERRIGHE = -1;
    qint32 POSMACCHINA = -1;
    char sigla[255] = {};
    QString testo;
    bool flag = false;          // selected for the order request
    qint32 valore = 0;

    QString riferimento() const;
    QString siglaText() const;
    void setRiferimento(const QString &text);
    void setSigla(const QString &text);
};

// A text of the unit drawing.
struct CText {
    qint32 valori1[2] = {};
    QString testo;
    qint16 valore16 = 0;
    double valori8[4] = {};
    qint32 valori2[2] = {};
};

// One component page entry of a printout.
struct cip1 {
    qint32 pagina = 0;          // page number
    qint32 riga = 0;            // row
    QString testo;
    qint32 valoreA = -1;
    qint32 valoreB = 0;
    QList<elemdistbase> distinta;
    QStringList testiOggetti;   // the texts of the entry, owned by value
    qint32 valori[12] = {0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0};
    bool flag1 = false;
    bool flag2 = false;
    QString testo2;
    qint32 valoriB[2] = {};
    Currency importo1;
    Currency importo2;
    qint32 valoreC = 11;
    double valori8[2] = {};
    qint32 valoreD = 0;
    QString testo3;
    QString testo4;
};

// A cached master-data row.
struct cip222 {
    qint32 id = 0;
    double valore1 = 0;
    double valore2 = 0;
    qint32 valore3 = 0;
    QString testo;
    qint32 valore4 = 0;
};

// A row of the cached sheet-metal table.
struct INFOLAMIEREtype {
    double spessore = 0;
    qint32 materiale = 0;
    char testo1[40] = {};       // 19 characters and the terminator, two bytes each
    char testo2[40] = {};
    qint32 interi[3] = {};
    double valori[3] = {};
    qint16 brevi[2] = {};
};

// A machining macro of the profile machine file.
struct dataMacro {
    QString testi[3];
    qint32 valori[2] = {};
};

// The unit code record of COffer.
struct CodiceUnita {
    qint16 valore = 0;
    QString testo1;
    QString testo2;
    bool flag = false;
};
