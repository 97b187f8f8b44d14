#pragma once
// The profile rows of the section kinds ([OMEGA SEZIONI] of the machines
// database): which omega profiles a section of a kind puts on the walls of its
// transport module. Read once at start-up with the master-data caches and kept
// for the run; the section base reads the rows of its kind.

#include <QList>
#include <QString>
#include <QtGlobal>

class QSqlDatabase;

namespace qv {

// One profile row, its members in the order of the table's columns.
struct InfoOmegaRow {
    qint32 id = 0;           // 1
    qint32 idSezione = 0;    // 2: the section kind
    double lista = 0.0;      // 3: list code L
    QString posizione;       // 4: position P, a value text
    QString condizione;      // 5: a formula; empty means always
    qint32 serie = -1;       // 6
    qint16 tipo = 0;         // 7: kind K, 1 = a profile across the wall at a point
    QString valoreA;         // 8
    QString valoreB;         // 9
    qint32 marcato = 0;      // 10: 1 marks the profile
    QString valoreC;         // 11
};

// The rows of a section kind, in the order of the table.
QList<InfoOmegaRow> OmegaSezioniRows(int sectionKind);
// Replaces the rows by those of [OMEGA SEZIONI]; false, with no row kept,
// when the table cannot be read.
bool LoadOmegaSezioni(const QSqlDatabase &machines);
// Keeps the given rows (tests) or forgets them all.
void SetOmegaSezioniRows(const QList<InfoOmegaRow> &rows);

} // namespace qv
