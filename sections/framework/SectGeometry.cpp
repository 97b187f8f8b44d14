// Section length from the size tables and pressure drop by face velocity.

#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include "core/DBCmdBase.h"
#include "core/NumberText.h"
#include "core/Options.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace qv {

// The open machines database, or an invalid one.
QSqlDatabase sectMachinesDb()
{
    if (!g_dsMacchine.IsOpen())
        return QSqlDatabase();
    return QSqlDatabase::database(g_dsMacchine.connectionName(), false);
}

// The [SEZIONI] row of a section type; empty when there is none.
QSqlRecord sectKindRow(int typeCode)
{
    QSqlDatabase db = sectMachinesDb();
    if (!db.isOpen() || typeCode < 1)
        return QSqlRecord();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT IDSEZIONE, NUMACC, IDPERDITE, LEN, POSLEN, IDDESCR, POSPESO FROM SEZIONI "
                             "WHERE IDSEZIONE = ?"));
    q.addBindValue(typeCode);
    if (!q.exec() || !q.next())
        return QSqlRecord();
    return q.record();
}

// Value of a 1-based column of the first row of a size-keyed table; false
// without a row or a column of that number.
bool sectSizeColumn(const QString &table, const QString &keyColumn, int key, int column, double &value,
                    int *status)
{
    QSqlDatabase db = sectMachinesDb();
    if (status)
        *status = -1;
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Table and key column come from the code, the key is bound.
    q.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn));
    q.addBindValue(key);
    if (!q.exec())
        return false;
    if (status)
        *status = 0;
    if (!q.next())
        return false;
    const QSqlRecord row = q.record();
    if (column < 1 || column > row.count() || row.isNull(column - 1))
        return false;
    value = row.value(column - 1).toDouble();
    return true;
}

} // namespace qv

void CBaseSect::CalcLunghezza(int sizeKey)
{
    const QSqlRecord kind = qv::sectKindRow(m_nTipo);
    if (kind.isEmpty())
        return;
    if (sizeKey == m_nChiaveMisura && IsCalcolata())
        return;
    qv::UnitAccess *unit = Unit();
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    if (ex && !(unit && unit->IsLoading()) && ex->GetLatoAttacchi() >= 0)
        m_nLatoAttacchi = qint16(ex->GetLatoAttacchi());
    m_nLunghezzaStd = 0;
    const int posLen = kind.value(QStringLiteral("POSLEN")).toInt();
    if (posLen > 1) {
        const int machine = unit ? unit->GetIdMacchina() : sizeKey;
        double value = 0;
        if (qv::sectSizeColumn(QStringLiteral("[LUNGHEZZE]"), QStringLiteral("IDMacchina"), machine, posLen, value,
                               &m_nStatoQuery))
            m_nLunghezzaStd = int(value);
    }
    if (ex)
        ex->CalcLamieratiSezione(this);
    m_bCalcolata = 1;
    OnLengthChanged();
}

double CBaseSect::GetPerditaCarico(int)
{
    if (!IsCalcolata())
        return -1.0;
    if (m_nIdPerdite == -1) {
        const QSqlRecord kind = qv::sectKindRow(m_nTipo);
        if (!kind.isEmpty())
            m_nIdPerdite = kind.value(QStringLiteral("IDPERDITE")).toInt();
    }
    if (m_nIdPerdite == 0)
        return 0.0;
    return CalcPressureDrop(m_nIdPerdite, m_dVelocitaFrontale);
}

namespace {

constexpr double kVelocities[14] = {1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0, 7.0, 8.0, 9.0, 10.0};

// The pressure-drop row of a key: the 14 values and its series; false without one.
bool pressureDropRow(int key, double values[14], int &series)
{
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT DP01, DP02, DP03, DP04, DP05, DP06, DP07, DP08, DP09, DP10, DP11, DP12, DP13, "
                             "DP14, IDSERIE FROM [PERDITE DI CARICO VAR] WHERE IDPERDITE = ?"));
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        return false;
    for (int i = 0; i < 14; ++i)
        values[i] = q.value(i).toDouble();
    series = q.value(14).toInt();
    return true;
}

} // namespace

double CBaseSect::CalcPressureDrop(int pressureDropId, double velocity)
{
    const int key = GetIdSezione(pressureDropId);
    double d[14];
    int series = -1;
    if (!pressureDropRow(key, d, series))
        return 0.0;
    qv::UnitAccess *unit = Unit();
    const int unitSeries = unit ? unit->GetSerieMac() : -1;
    if (series >= 0 && series != unitSeries)
        return 0.0;
    double v = velocity;
    if (v == 0.0) {
        qv::UnitExtras *ex = qv::unitExtrasOf(this);
        v = ex ? ex->GetVelocitaAt(m_nPosizione) : 0.0;
    }
    double drop = d[13];
    if (v < kVelocities[0]) {
        const double minDrop = GetOptionValue(QStringLiteral("MINDPFILTRO"));
        const bool filter = (unit && unit->IsFilterSection(this)) || m_nTipo == 13;
        drop = minDrop > -1 && filter ? minDrop + (d[0] - minDrop) * v / kVelocities[0] : d[0];
    } else {
        for (int i = 0; i < 13; ++i) {
            if (v >= kVelocities[i] && v < kVelocities[i + 1]) {
                drop = d[i] + (v - kVelocities[i]) / (kVelocities[i + 1] - kVelocities[i]) * (d[i + 1] - d[i]);
                break;
            }
        }
    }
    const double p = CalcPowerLawValue(key);
    if (p > 0 || unitSeries == 9)
        return RoundToDecimals(p, 1);
    return RoundToDecimals(drop, 1);
}

bool CBaseSect::HasPressureDropCurve()
{
    if (m_nIdPerdite == -1) {
        const QSqlRecord kind = qv::sectKindRow(m_nTipo);
        if (!kind.isEmpty())
            m_nIdPerdite = kind.value(QStringLiteral("IDPERDITE")).toInt();
    }
    double d[14];
    int series = -1;
    if (m_nIdPerdite <= 0 || !pressureDropRow(GetIdSezione(m_nIdPerdite), d, series))
        return false;
    qv::UnitAccess *unit = Unit();
    return (series < 0 || (unit && series == unit->GetSerieMac())) && d[0] > 0;
}

double CBaseSect::GetDwgOffset(int code)
{
    // Offsets of the drawing blocks of fans, water coils and the kind-7 mixing
    // box, by drawing code and connection side.
    const bool coil = m_nTipo == 3 || m_nTipo == 4;
    const int side = m_nLatoAttacchi;
    if (code == 2) {
        if (m_nTipo == 21 && side == 0)
            return -8.5;
        if (coil)
            return side == 1 ? -2.85 : side == 0 ? -7.5 : 0.0;
    } else if (code == 3) {
        if (coil)
            return side == 0 ? -2.85 : side == 1 ? -7.5 : 0.0;
        if (m_nTipo == 21 && side == 1)
            return -8.41;
        if (m_nTipo == 7)
            return -8.5;
    }
    return 0.0;
}
