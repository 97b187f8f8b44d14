#pragma once
// The technical compartments of the installation ([VANI TECNICI] of the
// machines database), read once at start-up with the master-data caches and
// kept for the run.

#include <QList>
#include <QString>
#include <QtGlobal>

class QSqlDatabase;

namespace qv {

// One compartment row: its code, the text id of its description, its kind
// (1 as long as the unit, 9 its own length LVANO, any other as long as the
// wet sections it serves), its length allowance (mm), the text id of the
// technical data sheet and the formula of its width (mm).
struct InfoVanoTecnico {
    qint32 codice = 0;
    qint32 idDescr = -1;
    qint32 tipo = 0;
    qint32 abbondanza = 0;
    qint32 idTesto = -1;
    QString larghezza;
};

const QList<InfoVanoTecnico> &VaniTecnici();
// Replaces the rows by those of [VANI TECNICI]; false, with no row kept, when
// the table cannot be read.
bool LoadVaniTecnici(const QSqlDatabase &machines);
void SetVaniTecnici(const QList<InfoVanoTecnico> &rows);

} // namespace qv
