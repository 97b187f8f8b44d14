#pragma once
// The state of one accessory in one section and the record of one offered
// accessory value, as the accessory grid and the price lines use them.

#include <QString>
#include <QtGlobal>

// One accessory of a section (value of m_mapAccessori, key IDAccessorio).
struct CAccessorioInfo {
    qint32 value = -1;        // IDValAccessorio chosen for the accessory
    qint32 printAlways = 0;   // printed even with the default value chosen
    qint32 defaultValue = -2; // value id of the accessory's default row
    qint32 valore4 = 0;
    QString priceCode;        // CODPREZZO of the chosen value
    double tempo = 0.0;       // work time of the chosen value
    qint32 valueInt = -1;     // integer copied from the chosen value record
    double val1 = 0.0;        // VAL1 of the chosen value
    qint32 visible = 1;       // the accessory's row is shown
    qint32 valore10 = 0;
    qint32 enabled = 1;       // availability as evaluated when the grid loaded
};

// One offered value (value of m_mapValAccessori, key IDValAccessorio).
struct CValAccessorioInfo {
    qint32 value = -1;        // IDValAccessorio
    qint32 accessory = -1;    // IDAccessorio it belongs to
    QString enableList;       // Abilita: ";"-separated accessory ids
    QString disableList;      // Disabilita: ";"-separated accessory ids
    QString priceCode;        // CODPREZZO
    qint32 kind = 0;          // 1 = check box
    qint16 check = 0;         // CHECK
    double tempo = 0.0;       // TEMPO
    qint32 valueInt = -1;
    double val1 = 0.0, val2 = 0.0, val3 = 0.0; // VAL1..VAL3
    qint16 valore13 = 0;
    bool offered = true;      // offered in the drop-down list
};
