#include "sections/coils/CoilRowDb.h"
#include "core/DbFailure.h"

#include "core/AppHelpers.h"
#include "core/NumberText.h"
#include "core/SqlDialect.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaSect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <cmath>

namespace qv {

CoilRowValues CoilRowHead(const CBatteriaSect &s, int rowKey, int sectionKey, double tlout)
{
    const auto r = [](double v, int decimals) { return RoundToDecimals(v, decimals); };
    return {
        {"IDOffer", rowKey},
        {"IDSezOfferta", sectionKey},
        {"Ranghi", int(s.Ranghi)},
        {"DpAir", r(s.DpAir, 2)},
        {"DpLiq", r(s.DpLiq, 2)},
        {"PortataLiq", r(s.PortataLiq, 2)},
        {"TipoLiq", int(s.TipoLiq)},
        {"Tgin", r(s.Tgin, 2)},
        {"Umgin", r(s.Umgin, 2)},
        {"TipoUmgin", int(s.TipoUmgin)},
        {"TipoPortLiq", int(s.TipoPortLiq)},
        // The capacity's whole part.
        {"Potenza", double(std::trunc(s.Potenza))},
        {"Tlin", r(s.Tlin, 2)},
        {"Tlout", r(tlout, 2)},
        {"Tgout", r(s.Tgout, 2)},
        {"Umgout", r(s.Umgout, 2)},
        {"TipoBatt", int(s.TipoBatt)},
        {"PassoAlette", r(s.PassoAlette, 2)},
        {"TipoTubo", int(s.TipoTubo)},
        {"TipoAletta", int(s.TipoAletta)},
        {"TipoPotenza", int(s.TipoPotenza)},
        {"Velliq", r(s.Velliq, 2)},
        {"Velgas", r(s.Velgas, 2)},
    };
}

bool DeleteCoilRow(QSqlDatabase &session, const QString &table, int rowKey, int oldKey)
{
    QSqlQuery del(session);
    bool ok = del.prepare(
        sqlFor(del, QStringLiteral("DELETE FROM %1 WHERE IDOFFER = ? AND IDSEZOFFERTA = ?").arg(table)));
    del.addBindValue(rowKey);
    del.addBindValue(oldKey);
    ok = ok && del.exec();
    if (!ok)
        qv::ReportDbFailure(table + QStringLiteral(": "), del.lastError());
    return ok;
}

namespace {
// The columns the table has (empty when the driver cannot tell): a database
// an upgrade has not reached yet (a server's, an older template database)
// lacks the columns added last.
QSqlRecord tableColumns(const QSqlDriver *driver, const QString &table)
{
    return driver ? driver->record(table) : QSqlRecord();
}
bool hasColumn(const QSqlRecord &have, const char *column)
{
    return have.isEmpty() || have.indexOf(QLatin1String(column)) >= 0;
}
} // namespace

bool InsertCoilRow(QSqlDatabase &session, const QString &insertTable, const QString &table, const CoilRowValues &cols)
{
    // A column the table does not have yet is not written: the row reads
    // it back as empty, as a row of an earlier release.
    const QSqlRecord have = tableColumns(session.driver(), table);
    QStringList names, marks;
    QList<QVariant> values;
    for (const auto &c : cols) {
        if (!hasColumn(have, c.first))
            continue;
        names << QString::fromLatin1(c.first);
        marks << QStringLiteral("?");
        values << c.second;
    }
    QSqlQuery ins(session);
    bool ok = ins.prepare(sqlFor(ins, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                          .arg(insertTable, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))));
    for (const QVariant &v : values)
        ins.addBindValue(v);
    ok = ok && ins.exec();
    if (!ok)
        qv::ReportDbFailure(table + QStringLiteral(": "), ins.lastError());
    return ok;
}

bool SelectCoilRow(QSqlQuery &q, const QString &table, std::span<const char *const> columns, int sectionKey)
{
    // A column the table does not have yet reads as empty (NULL), so the
    // positions stay those of the row's format.
    const QSqlRecord have = tableColumns(q.driver(), table);
    QStringList names;
    for (const char *c : columns)
        names << (hasColumn(have, c) ? QString::fromLatin1(c) : QStringLiteral("NULL"));
    q.setForwardOnly(true);
    const bool prepared = q.prepare(
        sqlFor(q, QStringLiteral("SELECT %1 FROM %2 WHERE IDSEZOFFERTA = ?").arg(names.join(QLatin1Char(',')), table)));
    q.addBindValue(sectionKey);
    const bool opened = prepared && q.exec();
    const bool found = opened && q.next();
    if (!opened || (!found && q.lastError().isValid())) {
        // A row the engine cannot read is reported (a load that holds a
        // DbFailureScope stops on it); a missing row is only logged.
        ReportDbFailure(table, q.lastError());
        return false;
    }
    if (!found)
        WriteLogLine(QStringLiteral("%1: no row for section %2\n").arg(table).arg(sectionKey));
    return found;
}

void MarkZeroResultsEmpty(CBatteriaSect &s)
{
    const std::pair<double, const char *> results[] = {
        {s.PORTATALIQKG, "PORTATALIQKG"}, {s.RappST, "RappST"}, {s.Superficie, "Superficie"}};
    for (const auto &[value, member] : results)
        if (!(value > 0.0) && !s.StoredEmpty(member))
            s.m_emptyStored << QLatin1String(member);
}

} // namespace qv
