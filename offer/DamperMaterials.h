#pragma once
// The damper materials of the installation ([MATERIALI SERRANDE] of the
// machines database), read once at start-up with the master-data caches and
// kept for the run. A unit's damper material (MATSERRANDE) is a key of this
// table; COffer::GetCipValue answers the values of its row.

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

class QSqlDatabase;

namespace qv {

// One material row: its key and six whole values (1 the text id of the
// material heading of the offer rows, 2 the discount entry of its rate, 3 the
// text id of its name in the report, 4 the text id the bill descriptions end
// with, 5 the damper width in mm above which no discount applies, 6 a further
// value), then two texts (the article code prefix of the damper bill items and
// their group).
struct InfoMaterialeSerranda {
    qint32 codice = 0;
    qint32 valori[6] = {-1, -1, -1, -1, -1, -1};
    QString testi[2];
};

const QList<InfoMaterialeSerranda> &MaterialiSerrande();
// Replaces the rows by those of [MATERIALI SERRANDE]; false, with no row kept,
// when the table cannot be read (an installation without it).
bool LoadMaterialiSerrande(const QSqlDatabase &machines);
void SetMaterialiSerrande(const QList<InfoMaterialeSerranda> &rows);
// Value n of the row with the key: n 0-4 and 7 the whole values 1-5 and 6,
// n 5 and 6 the two texts. An absent key, or an n the rows do not hold,
// answers -1 (an empty text for n 5 and 6).
QVariant MaterialeSerrandaValue(int key, int n);

} // namespace qv
