#pragma once
// Records of the casing computation that the sections fill while the unit is
// divided into transport modules: the module record with its six walls, and
// the rule by which an omega profile joins the profile list of a wall.
// Header-only, because the section part builders (below the unit model)
// write into these records too.

#include "offer/ModuleParts.h"
#include "sections/framework/SectRecords.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class CBaseSect;

// One roof type of the application's roof-type cache: its description, its
// code, two integer values and the formula of its coefficient.
struct infotettodb {
    QString descrizione;
    qint32 codice = 0;
    qint32 valore1 = 0;
    qint32 valore2 = 0;
    QString formula;
};

// Two omega profiles are equal when orientation, start point, length, the
// third value, the value of member 13, profile type, division-only and
// exclusion flags are equal (reals compared exactly).
inline bool operator==(const infoOmega &a, const infoOmega &b)
{
    return a.orizzontale == b.orizzontale && a.posXOmega == b.posXOmega && a.posYOmega == b.posYOmega
        && a.valore3 == b.valore3 && a.lunghezza == b.lunghezza && a.d13 == b.d13 && a.tipoProfilo == b.tipoProfilo
        && a.soloDivisione == b.soloDivisione && a.escludi == b.escludi;
}
inline bool operator!=(const infoOmega &a, const infoOmega &b) { return !(a == b); }

// The always-add flag of an omega profile: such a profile is never merged.
inline bool &OmegaNonUnire(infoOmega &o) { return o.flag14; }
inline bool OmegaNonUnire(const infoOmega &o) { return o.flag14; }
// The mirror flag of an omega profile: mirrored along the module when the
// module is the upper module of a joining mixing box.
inline bool &OmegaRibalta(infoOmega &o) { return o.flag15; }
inline bool OmegaRibalta(const infoOmega &o) { return o.flag15; }

// Adds an omega profile to a wall's list and returns the index of the
// profile that stands for it:
// - an equal profile already in the list: its index, the list unchanged;
// - the first profile at the same x with the same division-only flag whose
//   extent overlaps the new one on the same line (crossing profiles: the y
//   ranges overlap; horizontal ones: the same y, both lengths positive) and
//   with the same orientation takes the new length;
// - a horizontal profile on the same line that holds the new one entirely:
//   its index, unchanged;
// otherwise, and always for a profile with the always-add flag, a copy is
// appended.
inline qint32 FindOrAddOmega(QList<infoOmega> &list, infoOmega item)
{
    if (!OmegaNonUnire(item)) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i) == item)
                return qint32(i);
        }
        for (qsizetype i = 0; i < list.size(); ++i) {
            infoOmega &e = list[i];
            bool sameLine = false;
            if (e.posXOmega == item.posXOmega && e.soloDivisione == item.soloDivisione) {
                if (!e.orizzontale) {
                    sameLine = e.posYOmega < item.posYOmega + item.lunghezza
                        && item.posYOmega < e.posYOmega + e.lunghezza;
                } else {
                    sameLine = e.posYOmega == item.posYOmega && e.lunghezza > 0.0 && item.lunghezza > 0.0;
                }
            }
            if (sameLine && e.orizzontale == item.orizzontale) {
                e.lunghezza = item.lunghezza;
                return qint32(i);
            }
            if (e.orizzontale && item.orizzontale && e.posYOmega == item.posYOmega && e.posXOmega <= item.posXOmega
                && item.posXOmega + item.lunghezza <= e.posXOmega + e.lunghezza)
                return qint32(i);
        }
    }
    list.append(item);
    return qint32(list.size() - 1);
}

// One transport module of the unit: its sections, its six walls (index 0
// front, 1 right, 2 back, 3 left, 4 top, 5 bottom; numbered 1 to 6), its
// sizes and its place in the unit, with the module components, base-frame
// and roof parts and structure components that the casing steps fill.
struct infoPannelliSezione {
    QString nome;               // "Vano Tecnico" for the technical compartment
    QString codiceAngolo, codiceOmega, codiceProfilo, codiceGiunto, codiceGuarnizione;
    qint16 valore7 = 0;
    QList<double> lunghezzeParziali; // drip-tray lengths of the module
    QList<infoPareteSezione> pareti;
    QList<compModuli> componenti;
    QList<infoBasamento> basamenti;
    QList<infoCopertura> coperture;
    QList<CBaseSect *> sezioni;  // not owned
    QList<infoCompStrut> componentiStruttura; // 20 entries after a reset
    QList<infoEl> elementi;
    QList<CQuotaLamiera> lamiere;
    QList<double> valori;
    QList<infoDwg> disegni;
    CArrayCad oggettiCad;
    // While a section's part builder runs, lunghezza holds the x at which
    // that section starts inside the module (the x origin of its profiles).
    double lunghezza = 0.0;
    double valore21 = 0.0;
    double posX = 0.0;
    double posY = 0.0;
    double valore23 = 0.0;
    double posZ = 0.0;
    double altezza = 0.0;       // inner height of the module; 0 = not set
    double larghezza = 0.0;     // inner width of the module; 0 = not set
    double valori27[3] = {0.0, 0.0, 0.0};
    double offsetProfilo = -1.0; // profile offset; not positive = the unit's
    double valore31 = -1.0;
    qint32 valore32 = -1;
    double spessoreForzato = -1.0; // panel code forced for the module
    double valore34 = -1.0;
    double valore35 = 0.0;
    double materialeA = -1.0, materialeB = -1.0, materialeC = -1.0;
    double valore39 = 0.0;
    double valore40 = -1.0;
    double sommaValori = 0.0;
    double valore42 = 0.0;
    double peso = 0.0;
    qint32 valore44 = 0;
    qint32 valore45 = -1;
    qint32 pezzo = 0;           // piece 0..3; 1 for a mixing box and its panel part
    qint16 valore47 = 0;
    qint16 primaSezione = -1, ultimaSezione = -1;
    qint16 valori50[6] = {0, 0, 0, 0, 0, 0};
    quint8 ripresa = 0;
    quint8 sezioneSpeciale = 0;
    quint8 inizioRipresa = 0;
    quint8 flag59 = 0, flag60 = 0;
    quint8 superiore = 0;
    quint8 pareteAttiva[6] = {0, 1, 0, 1, 1, 1};
    quint8 inUso = 1;
    quint8 chiuso = 0;
    qint16 valore65 = 0;
    double valori66[17] = {};
    quint8 flag83 = 0;

    infoPannelliSezione() { Reset(); }

    // Back to the constructed state: every list emptied, six new walls
    // numbered 1 to 6, every value at its default.
    void Reset()
    {
        *this = infoPannelliSezione(Bare{});
        pareti.reserve(6);
        for (int i = 0; i < 6; ++i) {
            infoPareteSezione wall;
            wall.numeroParete = i + 1;
            pareti.append(wall);
        }
        componentiStruttura.resize(20);
    }

    // The omega list of wall index 0..5 (front, right, back, left, top,
    // bottom); null when the record holds no such wall.
    infoPareteSezione *Parete(int index)
    {
        return index >= 0 && index < pareti.size() ? &pareti[index] : nullptr;
    }

private:
    struct Bare {};
    explicit infoPannelliSezione(Bare) {}
};
