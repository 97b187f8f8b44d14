// Section length from the size tables and pressure drop by face velocity.

#include "sections/framework/BaseSect.h"
#include "sections/framework/SectKindRow.h"
#include "core/SqlDialect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include "core/DBCmdBase.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "core/Transaction.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringBuilder>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cstring>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace qv {

// The open machines database, or an invalid one.
QSqlDatabase sectMachinesDb()
{
    // One look-up of the connection (an open data source is its open connection).
    const QSqlDatabase db = g_dsMacchine.database();
    return db.isOpen() ? db : QSqlDatabase();
}

namespace {

// The stamps taken inside the open scopes, by connection and database name.
struct StampScopes {
    int depth = 0;
    QHash<QString, QString> stamps;
    // The database asked for last within the scopes, by connection and file
    // name, with its stamp: most readings ask for the one database in turn.
    QString lastConnection, lastFile, lastStamp;
    quint64 number = 0; // the outermost scope's
};

std::atomic<quint64> g_scopeNumbers{0};

StampScopes &stampScopes()
{
    static thread_local StampScopes scopes;
    return scopes;
}

// A file's modification time (ns) and size; false when it is no regular file.
bool fileStamp(const QString &path, qint64 &modified, qint64 &size)
{
#ifdef Q_OS_UNIX
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    size = qint64(st.st_size);
    return true;
#else
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    modified = file.lastModified().toMSecsSinceEpoch();
    size = file.size();
    return true;
#endif
}

// A database without a file (in memory, on a server) has no file to tell
// one database from the next under the same connection name: each open of a
// connection is numbered instead. An SQLite connection is told by a function
// of its own that the engine drops as the connection closes (so that a handle
// the engine gives again at the same address is another open); a server
// connection by its driver (a connection added again has another) and its
// native handle.
QMutex &opensMutex()
{
    static QMutex mutex;
    return mutex;
}

QHash<const void *, quint64> &opens()
{
    static QHash<const void *, quint64> numbers;
    return numbers;
}

quint64 nextOpen()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

void openClosed(void *handle)
{
    QMutexLocker lock(&opensMutex());
    opens().remove(handle);
}

void openNumberFunction(sqlite3_context *context, int, sqlite3_value **)
{
    QMutexLocker lock(&opensMutex());
    sqlite3_result_int64(context, sqlite3_int64(opens().value(sqlite3_user_data(context))));
}

quint64 openNumber(const QSqlDatabase &db)
{
    QSqlDriver *driver = db.driver();
    if (!driver || !db.isOpen())
        return 0;
    if (sqlite3 *handle = sqliteHandle(db)) {
        {
            QMutexLocker lock(&opensMutex());
            const auto known = opens().constFind(handle);
            if (known != opens().constEnd())
                return *known;
        }
        if (sqlite3_create_function_v2(handle, "quarvelo_open_number", 0, SQLITE_UTF8 | SQLITE_DETERMINISTIC, handle,
                                       &openNumberFunction, nullptr, nullptr, &openClosed)
            != SQLITE_OK)
            return nextOpen();   // not known again: nothing is kept past this reading
        QMutexLocker lock(&opensMutex());
        return *opens().insert(handle, nextOpen());
    }
    const QVariant handle = driver->handle();
    quintptr native = 0;
    if (handle.isValid() && handle.metaType().sizeOf() == int(sizeof(void *)))
        std::memcpy(&native, handle.constData(), sizeof(void *));
    static QHash<const QSqlDriver *, std::pair<quintptr, quint64>> byDriver;
    QMutexLocker lock(&opensMutex());
    auto known = byDriver.find(driver);
    if (known == byDriver.end()) {
        known = byDriver.insert(driver, {native, nextOpen()});
        QObject::connect(driver, &QObject::destroyed, [driver] {
            QMutexLocker gone(&opensMutex());
            byDriver.remove(driver);
        });
    } else if (known->first != native) {
        *known = {native, nextOpen()};
    }
    return known->second;
}

} // namespace

SectDbStampScope::SectDbStampScope()
{
    StampScopes &s = stampScopes();
    if (s.depth++ == 0)
        s.number = ++g_scopeNumbers;
}

quint64 sectDbScopeNumber()
{
    const StampScopes &s = stampScopes();
    return s.depth > 0 ? s.number : 0;
}

SectDbStampScope::~SectDbStampScope()
{
    StampScopes &s = stampScopes();
    if (--s.depth == 0) {
        s.stamps.clear();
        s.lastConnection.clear();
        s.lastFile.clear();
        s.lastStamp.clear();
        s.number = 0;
    }
}

QString sectDbStamp(const QSqlDatabase &db)
{
    StampScopes &scopes = stampScopes();
    const QString connection = db.connectionName();
    const QString file = db.databaseName();
    if (scopes.depth > 0 && !scopes.lastStamp.isEmpty() && connection == scopes.lastConnection
        && file == scopes.lastFile)
        return scopes.lastStamp;
    const QString name = connection + QLatin1Char('\n') + file;
    if (scopes.depth > 0) {
        const auto known = scopes.stamps.constFind(name);
        if (known != scopes.stamps.constEnd()) {
            scopes.lastConnection = connection;
            scopes.lastFile = file;
            scopes.lastStamp = *known;
            return *known;
        }
    }
    qint64 modified = 0, size = 0;
    QString stamp;
    if (fileStamp(db.databaseName(), modified, size))
        stamp = name + QLatin1Char('\n') + QString::number(modified) + QLatin1Char('/') + QString::number(size);
    else
        stamp = name + QLatin1Char('\n') + db.hostName() + QLatin1Char(':') + QString::number(db.port())
            + QLatin1String(" open ") + QString::number(openNumber(db));
    if (scopes.depth > 0) {
        scopes.stamps.insert(name, stamp);
        scopes.lastConnection = connection;
        scopes.lastFile = file;
        scopes.lastStamp = stamp;
    }
    return stamp;
}

// The [SEZIONI] row of a section type; empty when there is none. The rows
// are read once per machines database and kept until that database is
// another one or its file changes.
QSqlRecord sectKindRow(int typeCode)
{
    QSqlDatabase db = sectMachinesDb();
    if (!db.isOpen() || typeCode < 1)
        return QSqlRecord();
    static QMutex mutex;
    static QString cachedFor;
    static QHash<int, QSqlRecord> rows;
    const QString source = sectDbStamp(db);
    QMutexLocker lock(&mutex);
    if (source != cachedFor) {
        rows.clear();
        cachedFor = source;
    }
    const auto known = rows.constFind(typeCode);
    if (known != rows.constEnd())
        return *known;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The columns in the order of qv::kindrow (SectKindRow.h).
    QStringList columns;
    for (const char *name : qv::kindrow::kNames)
        columns << QLatin1String(name);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT %1 FROM SEZIONI WHERE IDSEZIONE = ?").arg(columns.join(QStringLiteral(", ")))));
    q.addBindValue(typeCode);
    if (!q.exec())
        return QSqlRecord(); // a failed read is not kept
    const QSqlRecord row = q.next() ? q.record() : QSqlRecord();
    rows.insert(typeCode, row);
    return row;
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
    // The first row of each table and key, read once per machines database
    // (and again when it is another one or its file changes); a key without
    // a row is kept as an empty record.
    static QMutex mutex;
    static QString cachedFor;
    static QHash<QString, QSqlRecord> rows;
    const QString source = sectDbStamp(db);
    const QString rowKey = table % QLatin1Char('\n') % keyColumn % QLatin1Char('\n') % QString::number(key);
    QSqlRecord row;
    {
        QMutexLocker lock(&mutex);
        if (source != cachedFor) {
            rows.clear();
            cachedFor = source;
        }
        const auto known = rows.constFind(rowKey);
        if (known != rows.constEnd()) {
            row = *known;
        } else {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            // Table and key column come from the code, the key is bound.
            q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn)));
            q.addBindValue(key);
            if (!q.exec())
                return false; // a failed read is not kept
            if (q.next())
                row = q.record();
            rows.insert(rowKey, row);
        }
    }
    if (status)
        *status = 0;
    if (row.isEmpty())
        return false;
    if (column < 1 || column > row.count() || row.isNull(column - 1))
        return false;
    value = row.value(column - 1).toDouble();
    return true;
}

bool sectAttenuation(double key, double bands[8])
{
    QSqlDatabase db = sectMachinesDb();
    if (!db.isOpen())
        return false;
    // The table's rows (the application keeps at most 137 of them) are read
    // once per machines database on file and kept until that database is
    // another one or its file changes.
    struct Attenuation {
        double key = 0;
        double bands[8] = {};
    };
    static QMutex mutex;
    static QString cachedFor;
    static QList<Attenuation> rows;
    static bool read = false;
    const QString source = sectDbStamp(db);
    QMutexLocker lock(&mutex);
    // A server's table is read each time: nothing tells when it changed.
    if (!read || source != cachedFor || db.driverName() != QLatin1String("QSQLITE")) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM [ATTENUAZIONI_SEZ] ORDER BY IDATT"))))
            return false; // a failed read is not kept
        QList<Attenuation> list;
        for (int row = 0; row < 137 && q.next(); ++row) {
            if (q.record().count() < 10)
                continue;
            Attenuation a;
            a.key = q.value(1).toDouble();
            for (int i = 0; i < 8; ++i)
                a.bands[i] = q.value(2 + i).toDouble();
            list.append(a);
        }
        rows = list;
        cachedFor = source;
        read = true;
    }
    for (const Attenuation &a : std::as_const(rows))
        if (a.key == key) {
            std::copy(std::begin(a.bands), std::end(a.bands), bands);
            return true;
        }
    return false;
}

} // namespace qv

void CBaseSect::CalcLunghezza(int sizeKey)
{
    const QSqlRecord kind = qv::sectKindRow(m_nTipo);
    if (kind.isEmpty())
        return;
    if (sizeKey == m_nChiaveMisura && IsCalcolata())
        return;
    m_nChiaveMisura = sizeKey;
    qv::UnitAccess *unit = Unit();
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    if (ex && !(unit && unit->IsLoading()) && ex->GetLatoAttacchi() >= 0)
        m_nLatoAttacchi = qint16(ex->GetLatoAttacchi());
    m_nLunghezzaStd = 0;
    const int posLen = kind.value(qv::kindrow::LengthPlace).toInt();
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
            m_nIdPerdite = kind.value(qv::kindrow::Losses).toInt();
    }
    if (m_nIdPerdite == 0)
        return 0.0;
    return CalcPressureDrop(m_nIdPerdite, m_dVelocitaFrontale);
}

namespace {

constexpr double kVelocities[14] = {1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0, 7.0, 8.0, 9.0, 10.0};

// The first pressure-drop row of a key, in table order (its row number): the 14 values and its
// series; false without one. Each key's row is read once per machines database (and again
// when it is another one or its file changes); a key without a row is kept as none.
bool pressureDropRow(int key, double values[14], int &series)
{
    QSqlDatabase db = qv::sectMachinesDb();
    if (!db.isOpen())
        return false;
    struct Row {
        bool found = false;
        double values[14] = {};
        int series = -1;
    };
    static QMutex mutex;
    static QString cachedFor;
    static QHash<int, Row> rows;
    const QString source = qv::sectDbStamp(db);
    QMutexLocker lock(&mutex);
    if (source != cachedFor) {
        rows.clear();
        cachedFor = source;
    }
    auto known = rows.constFind(key);
    if (known == rows.constEnd()) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT DP01, DP02, DP03, DP04, DP05, DP06, DP07, DP08, DP09, DP10, DP11, DP12, DP13, "
                                 "DP14, IDSERIE FROM [PERDITE DI CARICO VAR] WHERE IDSEZIONE = ? ORDER BY IDPERDITA")));
        q.addBindValue(key);
        if (!q.exec())
            return false; // a failed read is not kept
        Row row;
        if (q.next()) {
            row.found = true;
            for (int i = 0; i < 14; ++i)
                row.values[i] = q.value(i).toDouble();
            row.series = q.value(14).toInt();
        }
        known = rows.insert(key, row);
    }
    if (!known->found)
        return false;
    std::copy(std::begin(known->values), std::end(known->values), values);
    series = known->series;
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
    // The curve is the row of the section's own kind.
    double d[14];
    int series = -1;
    if (!pressureDropRow(GetIdSezione(m_nTipo), d, series))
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

// ---- place in the unit ---------------------------------------------------------

namespace {

// The row boundaries of the section's unit; false when the unit keeps none.
bool unitLayoutOf(const CBaseSect *section, qv::UnitLayout &layout)
{
    qv::UnitExtras *ex = qv::unitExtrasOf(section);
    return ex && ex->GetUnitLayout(layout);
}

} // namespace

bool CBaseSect::IsRowStart()
{
    qv::UnitLayout l;
    if (!unitLayoutOf(this, l)) {
        qv::UnitAccess *unit = Unit();
        return unit ? unit->IsRowStart(this) : m_nPosizione == 1;
    }
    const int p = m_nPosizione;
    return p == l.mandataLowerStart || p == l.mandataTopStart || p == l.ripresaTopStart
        || (l.stacked && p == l.posRipresa + 1);
}

bool CBaseSect::IsRowEnd()
{
    qv::UnitLayout l;
    if (!unitLayoutOf(this, l)) {
        qv::UnitAccess *unit = Unit();
        return unit ? unit->IsRowEnd(this) : false;
    }
    const int p = m_nPosizione;
    if (m_nTipo == 21) {
        // A fan ends its row one place before the row's last section, except
        // a fan of the return level of a stacked unit.
        const int d = l.stacked && p < l.posRipresa + 1 ? 0 : 1;
        return p == l.lowerEnd - d || p == l.ripresaTopEnd - d;
    }
    if (m_nTipo == 22 || m_nTipo == 23) {
        qv::UnitAccess *unit = Unit();
        qv::UnitExtras *ex = qv::unitExtrasOf(this);
        const double maxLen = GetOptionValue(QStringLiteral("MAXLENMODULO2"));
        bool oversize = false;
        if (unit->GetTipoCostruzione() == 1) {
            const bool tooLong = l.unitLength >= 0 && l.unitLength > maxLen;
            oversize = tooLong || ex->GetAltezzaMacchina() > GetOptionValue(QStringLiteral("ALTMONOBLOCCO"));
        }
        if (l.sideBySide && maxLen >= ex->GetOuterBaseAt(99))
            oversize = true;
        if (oversize)
            return true;
    }
    return p == l.lowerEnd || p == l.ripresaTopEnd;
}

bool CBaseSect::IsReturnRowStart()
{
    qv::UnitLayout l;
    if (!unitLayoutOf(this, l))
        return false;
    return m_nPosizione == l.ripresaLowerStart || m_nPosizione == l.ripresaTopStart;
}

bool CBaseSect::IsSupplyRowEnd()
{
    qv::UnitLayout l;
    if (!unitLayoutOf(this, l))
        return false;
    return m_nPosizione == l.mandataLowerEnd || m_nPosizione == l.mandataTopEnd;
}

bool CBaseSect::IsAfterFan()
{
    if (m_nTipo == 21)
        return false;
    qv::UnitAccess *unit = Unit();
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    if (!unit || !ex)
        return true;
    qv::UnitLayout l;
    ex->GetUnitLayout(l);
    // Fan A is the supply fan, fan B the return fan (the last of each wins).
    CBaseSect *fanA = nullptr;
    CBaseSect *fanB = nullptr;
    bool a = false;
    bool b = false;
    for (int i = 1; i <= unit->GetNumSezioni(); ++i) {
        CBaseSect *s = unit->GetSezione(i);
        bool returnFan = false;
        bool direction = false;
        if (!s || s->m_nTipo != 21 || !ex->GetFanFlags(s, returnFan, direction))
            continue;
        if (returnFan) {
            fanB = s;
            b = direction;
        } else {
            fanA = s;
            a = direction;
        }
    }
    if (l.stacked)
        b = !b;
    CBaseSect *fan = fanA;
    bool flag = a;
    if (m_bRipresa && !(m_nPosizione - 1 == l.posRipresa && fanA)) {
        fan = fanB;
        flag = b;
        if (fan)
            SetNoiseBands(m_nTipo, false);
    }
    if (!fan)
        return true;
    const int f = fan->m_nPosizione;
    if (m_nPosizione < f)
        return flag;
    if (m_nPosizione > f)
        return !flag;
    return true;
}

int CBaseSect::GetLenPortaWithProfiles()
{
    qv::UnitAccess *unit = Unit();
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    if (!unit || !ex)
        return 0;
    const double profile = ex->GetProfileExtraHeight();
    double len = ex->GetLenPorta1();
    CBaseSect *next = unit->FindSezioneAfter(m_nPosizione, 1);
    if (next && next->m_nTipo != 25 && next->GetOmega(1) != 2)
        len += profile;
    if (m_nPosizione > 1) {
        CBaseSect *prev = unit->FindSezioneBefore(m_nPosizione, 1);
        // A short section before the door is looked through, unless it is a
        // junction or a cell filter with a length.
        if (prev && prev->m_nLunghezza <= 80 && prev->m_nTipo != 25
            && !(prev->m_nTipo == 10 && prev->m_nLunghezza != 0))
            prev = unit->FindSezioneBefore(m_nPosizione, 2);
        if (prev && prev->GetOmega(2) == 0 && prev->m_nTipo != 25)
            len += profile;
    }
    return int(len);
}

double CBaseSect::GetAltezzaPorta()
{
    qv::UnitAccess *unit = Unit();
    qv::UnitExtras *ex = qv::unitExtrasOf(this);
    double limit = GetOptionValue(QStringLiteral("ALTMAXPORTA"));
    const double net = unit ? unit->GetNetAltezzaAt(m_nPosizione) : 0.0;
    double height = net;
    double netHeight = net;
    if (GetAltMaxPorta() < net) {
        const double profile = ex ? ex->GetProfileExtraHeight() : 0.0;
        height = net - (GetOptionValue(QStringLiteral("MINPANPORTA")) + profile);
    }
    AdjustDoorLimits(limit, height, netHeight);
    return std::min(limit, height);
}
