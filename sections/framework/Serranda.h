#pragma once
// The damper record every section carries (m_serranda): the size and count of
// its dampers, their positions on the wall, the drawn rectangle and the
// opening accessories fitted to them.

#include <QList>
#include <QString>
#include <QtGlobal>

struct infoSerranda {
    double dimB = 0.0;           // width of one damper (key "BSERR", column "DIMB")
    double dimH = 0.0;           // height of one damper (key "HSERR", column "DIMH")
    double valore3 = 120.0;
    qint32 numSerrande = 0;      // number of dampers (key "NSERR")
    double valore5 = -1000.0;
    double valori6[4] = {0.0, 0.0, 0.0, 0.0};
    QString descrizione;         // "N°%dx%.0fx%.0f": count, height, width
    QString testo11;
    QString misura;              // size text, same content as descrizione
    double valore13 = 0.0;       // set by the damper page
    double portata = 0.0;        // air flow through the dampers, m3/h
    QList<double> posX{0.0};     // per-damper position along the wall (manual: first entry)
    QList<double> posY{0.0};     // per-damper position across the wall (key "POSYSERR")
    QList<double> dimX{0.0};     // per-damper width
    QList<double> dimY{0.0};     // per-damper height (key "DIMYSERR")
    bool flag19 = false;
    bool lungoY = false;         // a row of dampers takes its positions from posY
    double valore21 = -1.0;
    qint32 posOrizzontale = 4;   // 4 (default), 6, 5, 7 = manual
    qint32 posVerticale = 1;     // 1 (default), 3, 2, 8 = manual
    double dwgX1 = 0.0, dwgX2 = 0.0, dwgY1 = 0.0, dwgY2 = 0.0; // damper rectangle as last drawn
    double valore28 = 0.0, valore29 = 0.0;
    bool flag30 = false;
    qint32 disposizione = 1;
    double valore32 = 0.0;
    bool posIntermedia = false;  // damper in an intermediate position of the row
    qint16 valore34 = 1;
    double valore35 = 0.0;
    bool flag36 = false;
    qint16 posPerSerranda = 0;   // 0: every damper of a row at the base position
    qint32 riferimentoY = 1;
    qint32 valore39 = -1;
    // Opening accessories fitted to the damper: casing, grille, rain hood,
    // flexible joint, connection flange; then no-frame and one more flag.
    bool conCassa = false;
    bool conGriglia = false;
    bool conTettuccio = false;
    bool conGiunto = false;
    bool conFlangia = false;
    bool senzaTelaio = false;
    bool flag46 = false;
    qint32 conLamiera = 0;       // key "CONLAMIERA"
    bool flag48 = false;
    // The damper was placed at the far end of its section's module (the
    // recovery modules' third damper drawn in its end wall).
    bool inFondo = false;

    infoSerranda() = default;
    // Reads a size text "NxHxB" or "HxB" ("x" or "X") back into numbers.
    explicit infoSerranda(const QString &sizeText);
    infoSerranda(const infoSerranda &) = default;
    infoSerranda &operator=(const infoSerranda &) = default;

    // Weight in kg of one damper of the record's size; material 1 is the
    // light alloy, any other code steel.
    double GetPeso(int material, int unused = 0) const;
    // Face velocity in m/s of the record's flow; 0 when a size is 0.
    double GetVelocita() const;
};

// Writes "N°%dx%.0fx%.0f" (count, height, width) into descrizione, copies it
// into misura and returns it.
QString FormatSerrandaDescr(infoSerranda &rec);
