#pragma once
// Records that the cloud exchange shares with the rest of the program: a
// currency of the company's currency list and a dealer's prices.

#include <QString>
#include <QtGlobal>

// A currency of the cloud exchange.
struct infoValuta {
    QString key;             // the id as "%05d"
    int id = 0;
    QString sigla;
    double cambio = 1.0;
    QString nome;
    QString descrizione;
};

// The dealer record the application keeps (filled by the dealer settings).
struct DealerInfo {
    QString key;
    QString name;
    double MDP = 0;
    double RicaricoComm = 1.0;
    double RicaricoMag = 1.0;
    double RicaricoGabbia = 0;
    double CostoCommessa = 0;
    double Utile = 1.0;
    QString password;
    qint32 type = 0;
};

// Two release records of the same layout: the local one and the cloud one.
struct ReleaseRecord {
    QString text1; // program release (four parts)
    QString text2; // machines database release
    QString text3; // prices database release
    QString text4;
    QString text5;
    QString text6;
    qint32 currencyVersion = 0;
};
