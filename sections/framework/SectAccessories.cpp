// Accessory choices of a section: lookups, the report rule, loading the
// stored choices of a unit row and the statement text of one stored choice.

#include "core/KeptStatements.h"
#include "sections/framework/BaseSect.h"
#include "offer/TextCut.h"
#include "core/SqlDialect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include "core/DBCmdBase.h"
#include "platform/ProgramMessages.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <typeinfo>

namespace qv {

double UnitExtras::EvaluateFormula(const QString &formula, CBaseSect *section)
{
    return section ? section->EvalFormula(formula) : 0.0;
}

UnitExtras *unitExtrasOf(const CBaseSect *section)
{
    UnitAccess *access = section ? section->Unit() : nullptr;
    if (!access)
        return nullptr;
    // A section asks for it with every parameter and formula it works out,
    // and its unit answers through one object: the cast, a walk of the
    // object's classes, is worked out once per object. The object is known
    // by its address, its whole object's address and its class, so that
    // another object made where it stood is cast anew.
    struct Cast {
        const UnitAccess *access = nullptr;
        const void *whole = nullptr;
        const std::type_info *type = nullptr;
        UnitExtras *extras = nullptr;
    };
    thread_local Cast last;
    const void *whole = dynamic_cast<const void *>(access);
    const std::type_info *type = &typeid(*access);
    if (last.access != access || last.whole != whole || last.type != type)
        last = {access, whole, type, dynamic_cast<UnitExtras *>(access)};
    return last.extras;
}

} // namespace qv

namespace {

// Accessory 186 without a record answers this value instead of -1.
constexpr int kAccessory186 = 186;
constexpr int kAccessory186Default = 499;

} // namespace

int CBaseSect::GetValAccessorio(int accessoryId)
{
    const auto it = m_mapAccessori.constFind(accessoryId);
    if (it != m_mapAccessori.constEnd())
        return it->value;
    return accessoryId == kAccessory186 ? kAccessory186Default : -1;
}

int CBaseSect::LookupValAccessorio(int accessoryId, int &valueId)
{
    const auto it = m_mapAccessori.constFind(accessoryId);
    if (it != m_mapAccessori.constEnd())
        valueId = it->value;
    else
        valueId = accessoryId == kAccessory186 ? kAccessory186Default : -1;
    return valueId;
}

int CBaseSect::GetDefValAccessorio(int accessoryId) const
{
    const auto it = m_mapAccessori.constFind(accessoryId);
    return it == m_mapAccessori.constEnd() ? -1 : it->defaultValue;
}

bool CBaseSect::HasValAccessorioInfo(int valueId) const
{
    const auto it = m_mapValAccessori.constFind(valueId);
    return it != m_mapValAccessori.constEnd() && it->offered;
}

int CBaseSect::GetValAccessorioForReport(int accessoryId, int &valueId, bool &report)
{
    LookupValAccessorio(accessoryId, valueId);
    const auto it = m_mapAccessori.constFind(accessoryId);
    if (it != m_mapAccessori.constEnd())
        report = it->printAlways != 0 || (valueId != it->defaultValue && it->enabled == 0);
    else
        report = valueId >= 0;
    return valueId;
}

QString CBaseSect::MakeAccessorioInsert(int rowKey, int sectionKey, int accessoryId, int valueId)
{
    return QString::asprintf("INSERT INTO sezione_accessori (IDOfferRighe,IDSezOfferta,IDAccessorio,IDValAccessorio"
                             ") VALUES (%d,%d,%d,%d)",
                             rowKey, sectionKey, accessoryId, valueId);
}

void CBaseSect::OnAccessorioChanged(int, int)
{
    // A choice made outside loading asks the main window to recalculate the
    // unit, at once, so the unit is current when the page reads it back.
    qv::UnitAccess *unit = Unit();
    if (unit && unit->IsLoading())
        return;
    qv::SendProgramMessage(qv::mainWindowTarget(), OWNMSG_WINDOWS_RECALCUNIT, 0, 0);
}

namespace {

// The stored choices of every section of one unit row, read at its first
// section's load and kept while the database has had no change since (its
// other sections take theirs from here); only where the database tells its
// changes (DatabaseChangeState), else each section reads its own.
struct UnitChoices {
    QString key;   // connection and unit row
    QString state;
    QHash<int, QList<std::pair<int, int>>> bySection;
};

bool unitChoices(const QSqlDatabase &session, int rowKey, int sectionKey, QList<std::pair<int, int>> &choices)
{
    thread_local UnitChoices kept;
    const QString state = qv::DatabaseChangeState(session);
    if (state.isEmpty())
        return false;
    const QString key = session.connectionName() + QLatin1Char('\n') + QString::number(rowKey);
    if (kept.key != key || kept.state != state) {
        kept = UnitChoices();
        qv::KeptQuery all(session, QStringLiteral("SELECT IDSezOfferta, IDAccessorio, IDValAccessorio FROM SEZIONE_ACCESSORI "
                                                  "WHERE IDOfferRighe = ?"),
                          {rowKey});
        if (!all.ok())
            return false;
        QSqlQuery &q = all.query();
        while (q.next())
            kept.bySection[q.value(0).toInt()].append({q.value(1).toInt(), q.value(2).toInt()});
        kept.key = key;
        kept.state = state;
    }
    choices = kept.bySection.value(sectionKey);
    return true;
}

} // namespace

bool CBaseSect::LoadFromDB(QSqlDatabase &session, int rowKey, int sectionKey)
{
    // Every accessory starts from its default; the stored rows hold only the
    // choices that differ from it.
    for (auto it = m_mapAccessori.begin(); it != m_mapAccessori.end(); ++it)
        it->value = it->defaultValue;

    QList<int> loaded;
    QList<std::pair<int, int>> choices; // accessory, value, in the stored order
    if (!unitChoices(session, rowKey, sectionKey, choices)) {
        // Every section of an opened unit reads its choices with this
        // statement: it is kept prepared on the session.
        qv::KeptQuery kept(session, QStringLiteral("SELECT IDAccessorio, IDValAccessorio FROM SEZIONE_ACCESSORI "
                                                   "WHERE IDOfferRighe = ? AND IDSezOfferta = ?"),
                           {rowKey, sectionKey});
        QSqlQuery &q = kept.query();
        while (kept.ok() && q.next())
            choices.append({q.value(0).toInt(), q.value(1).toInt()});
    }
    {
        for (const auto &[accessory, storedValue] : std::as_const(choices)) {
            loaded.append(accessory);
            CAccessorioInfo state = m_mapAccessori.value(accessory, CAccessorioInfo());
            state.value = storedValue;
            OnAccessorioLoaded(accessory, state);
            const int valueId = state.value;
            const CValAccessorioInfo val = m_mapValAccessori.value(valueId, CValAccessorioInfo());
            if (accessory == 0)
                continue;
            state.value = valueId;
            state.priceCode = qv::CutText(val.priceCode, 256);
            state.val1 = val.val1;
            state.valueInt = val.valueInt;
            state.tempo = val.tempo;
            m_mapAccessori.insert(accessory, state);
            OnAccessorioChanged(accessory, valueId);
        }
    }
    // A failing query leaves the defaults: the section stays usable.

    for (auto it = m_mapAccessori.begin(); it != m_mapAccessori.end(); ++it) {
        CAccessorioInfo state = it.value();
        OnAccessorioDefault(it.key(), state);
        if (state.value != it->value)
            it->value = state.value;
    }
    m_nIdSezOfferta = sectionKey;
    OnAccessoriLoaded(loaded);
    return true;
}

QString CBaseSect::MakeTestSectDetailsInsert(int testId, int testRowId, int moduleIndex, int sectionType,
                                             int position, QSqlDatabase &testDb)
{
    QSqlQuery insert(testDb);
    insert.prepare(qv::sqlFor(insert, QStringLiteral("INSERT INTO [TEST ROWS - SECTDETAILS] (IDTEST, IDTESTROW, IDMOD, IDSEZ, IDNUM) "
                                  "VALUES (?, ?, ?, ?, ?) RETURNING IDTESTROWSEZDET")));
    for (int v : {testId, testRowId, moduleIndex, sectionType, position})
        insert.addBindValue(v);
    int key = 0;
    if (!insert.exec()) {
        ShowOleDbErrors(insert.lastError(), testDb.driverName());
    } else if (insert.next()) {
        // The key of this very row, as the insert gives it back on every
        // server: a row another writer adds meanwhile must not receive this
        // section's details.
        key = insert.value(0).toInt();
    }
    insert.finish();

    // The detail texts and numbers; the statement text is kept for the caller,
    // the values travel as bound parameters.
    QStringList columns;
    QVariantList values;
    QString text;
    qv::UnitAccess *unit = Unit();
    const auto first = [](const QList<double> &list) { return list.isEmpty() ? 0.0 : list.first(); };
    if (m_nTipo == 6 || m_nTipo == 7 || m_nTipo == 8) {
        // The section's own damper; the partner dampers of a mixing box are its class's.
        const infoSerranda &d = m_serranda;
        columns = {QStringLiteral("val1"),  QStringLiteral("val26"), QStringLiteral("val27"), QStringLiteral("val28"),
                   QStringLiteral("val29"), QStringLiteral("val30"), QStringLiteral("val31")};
        values = {d.descrizione, d.dimB, d.dimH, first(d.posX), first(d.posY), first(d.dimX), first(d.dimY)};
        text = QString::asprintf("update [TEST ROWS - SECTDETAILS] set val1 = '%s', val26 = %.2f, val27 = %.2f, "
                                 "val28 = %.2f, val29 = %.2f, val30 = %.2f, val31 = %.2f where idtest = %d and "
                                 "idtestrow = %d and idtestrowsezdet = %d",
                                 QString(d.descrizione).replace(QLatin1Char('\''), QLatin1String("''")).toUtf8().constData(),
                                 d.dimB, d.dimH, first(d.posX), first(d.posY), first(d.dimX), first(d.dimY), testId,
                                 testRowId, key);
    } else if (unit && unit->IsCoilSection(this, 0)) {
        QStringList lines;
        GetDescrizione(lines);
        const QString descr = lines.join(QLatin1Char(' ')).trimmed();
        columns = {QStringLiteral("val1")};
        values = {descr};
        text = QString::asprintf("update [TEST ROWS - SECTDETAILS] set val1 = '%s' where idtest = %d and idtestrow = "
                                 "%d and idtestrowsezdet = %d",
                                 QString(descr).replace(QLatin1Char('\''), QLatin1String("''")).toUtf8().constData(),
                                 testId, testRowId, key);
    }
    if (!columns.isEmpty()) {
        QStringList sets;
        for (const QString &c : std::as_const(columns))
            sets << c + QStringLiteral(" = ?");
        QSqlQuery update(testDb);
        update.prepare(qv::sqlFor(update, QStringLiteral("UPDATE [TEST ROWS - SECTDETAILS] SET %1 WHERE IDTEST = ? AND IDTESTROW = ? "
                                      "AND IDTESTROWSEZDET = ?")
                           .arg(sets.join(QStringLiteral(", ")))));
        for (const QVariant &v : std::as_const(values))
            update.addBindValue(v);
        update.addBindValue(testId);
        update.addBindValue(testRowId);
        update.addBindValue(key);
        if (!update.exec())
            ShowOleDbErrors(update.lastError(), testDb.driverName());
    }
    return text;
}
