/*
 * Builds the accessory rows of a section from two databases and passes each choice on to the
 * section. The common database gives the accessories, their values and their order, while the
 * machines database decides what is visible, offered and default for most of them. LoadAccessori
 * merges the two into m_rows and into the section's maps, which must be filled before ApplyRow can
 * find the details of a chosen value. ApplyRow is the central step: it copies a row's value into
 * the section's state and follows the value's enable and disable lists, which can change other
 * rows in turn. User input arrives through SetCellValue and OnCommand, or through OnCellModified
 * for check boxes. Rows are numbered from 1 in the calls but stored from 0, hence the many "row -
 * 1".
 */
#include "sections/framework/SectAccessoriesGrid.h"
#include "core/SqlDialect.h"

#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "platform/ProgramMessages.h"

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <memory>

namespace qv {

namespace {

QSqlDatabase openDb(const CDataSource &source)
{
    // A closed source gives an invalid connection object, and the false below keeps the lookup
    // from opening the connection itself. Callers therefore test isOpen() before they query.
    if (!source.IsOpen())
        return QSqlDatabase();
    return QSqlDatabase::database(source.connectionName(), false);
}

// A column of a row holds a value: not null and, for a text, not empty.
bool present(const QSqlRecord &r, int column)
{
    if (column >= r.count() || r.isNull(column))
        return false;
    const QVariant v = r.value(column);
    // A text of blanks still counts as a value here, since only the truly empty text is rejected.
    return !(v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// A visibility text: a formula ("=" first) is visible when it evaluates to 0,
// any other text when its integer value is 0.
bool visibleBy(CBaseSect *section, const QString &text)
{
    if (text.startsWith(QLatin1Char('=')))
        return section->EvalFormula(text) == 0.0;
    // A text that is not a whole number also converts to 0 and so counts as visible: "0", "" and
    // "abc" show the item, "1" and "-1" hide it.
    return text.trimmed().toInt() == 0;
}

// The machines database's own settings of an accessory
// (ACCESSORI_PER_SEZIONE_LOC) and of a value (ACCESSORI_LOC), decoded once.
struct LocalAccessory {
    int tipo = 0;
    // The has flags tell an unset column from one that holds 0. Without a visible text the
    // accessory is shown, and without a select the common database's one is used.
    bool hasVisible = false;
    QString visible;
    bool hasSelect = false;
    int select = 0;
};

struct LocalValue {
    int id = 0;
    bool hasVisible = false;
    QString visible;
    bool isDefault = false;
    double tempo = 0.0;
    int textId = 0;
    int check = 0;
    // One flag for each number, so that a value can take VAL1 from the machines database and VAL2
    // and VAL3 from the common one.
    bool hasVal[3] = {false, false, false};
    double val[3] = {0.0, 0.0, 0.0};
    bool hasEnable = false, hasDisable = false;
    QString enable, disable;
};

// A value of an accessory of a kind, as the common database gives it.
struct MasterValue {
    int value = 0;
    bool isDefault = false;
    int textId = 0;
    // This comes from the accessory's row for the section kind, so it repeats on each of its
    // values; LoadAccessori takes it from the value that becomes the default.
    int printAlways = 0;
    int check = 0;
    double val[3] = {0.0, 0.0, 0.0};
    QString priceCode, enable, disable;
};

// An accessory of a kind with its values, in the grid's order.
struct MasterAccessory {
    int accessory = 0;
    int tipo = 0;
    int select = 0;
    QList<MasterValue> values;
};

struct LocalTables {
    QHash<int, LocalAccessory> accessories;
    QHash<int, LocalValue> values;
};

// SQLite is treated as the file case whose rows may be kept between calls; every other driver
// counts as a server and is read again.
bool keptOnFile(const QSqlDatabase &db) { return db.driverName() == QLatin1String("QSQLITE"); }

// Every row of a local table by its first column (the first row of a key
// wins); false when the reading fails.
template <typename T, typename Decode>
bool readLocal(const QSqlDatabase &db, const QString &sql, QHash<int, T> &out, Decode decode)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(db, sql)))
        return false;
    while (q.next()) {
        const int k = q.value(0).toInt();
        // QHash::insert would replace an earlier entry, so this test is what lets the first row of
        // a key win.
        if (!out.contains(k))
            out.insert(k, decode(q.record()));
    }
    return true;
}

bool readLocalTables(const QSqlDatabase &db, LocalTables &t)
{
    // The decoder reads columns by their position in the SELECT, so a column added or moved there
    // shifts the numbers used below.
    const bool accessories = readLocal(
        db, QStringLiteral("SELECT IDAccessorio, visibile, [SELECT], TIPO FROM ACCESSORI_PER_SEZIONE_LOC"),
        t.accessories, [](const QSqlRecord &r) {
            LocalAccessory a;
            a.hasVisible = present(r, 1);
            a.visible = r.value(1).toString();
            a.hasSelect = present(r, 2);
            a.select = r.value(2).toInt();
            a.tipo = r.value(3).toInt();
            return a;
        });
    // Both reads run before their results are combined, so a failure of the first table does not
    // keep the second from being filled.
    const bool values = readLocal(db,
                     QStringLiteral("SELECT IDValAccessorio, VISIBILE, [Default], TEMPO, Abilita, Disabilita, "
                                    "IDDESCR, VAL1, VAL2, VAL3, [CHECK] FROM ACCESSORI_LOC"),
                     t.values, [](const QSqlRecord &r) {
                         LocalValue v;
                         v.id = r.value(0).toInt();
                         v.hasVisible = present(r, 1);
                         v.visible = r.value(1).toString();
                         v.isDefault = r.value(2).toInt() != 0;
                         v.tempo = r.value(3).toDouble();
                         v.hasEnable = present(r, 4);
                         v.enable = r.value(4).toString();
                         v.hasDisable = present(r, 5);
                         v.disable = r.value(5).toString();
                         v.textId = r.value(6).toInt();
                         for (int i = 0; i < 3; ++i) {
                             v.hasVal[i] = present(r, 7 + i);
                             v.val[i] = r.value(7 + i).toDouble();
                         }
                         v.check = r.value(10).toInt();
                         return v;
                     });
    return accessories && values;
}

// The local tables of the machines database: on file read once and kept
// until the database is another one or its file changes; a server's are read
// at each use. A failed read is not kept (a table that failed gives no rows).
std::shared_ptr<const LocalTables> localTables(const QSqlDatabase &db)
{
    static QMutex mutex;
    static QString source;
    static std::shared_ptr<const LocalTables> kept;
    // An empty set of tables is returned rather than a null pointer, because LoadAccessori
    // dereferences the result without a test.
    if (!db.isOpen())
        return std::make_shared<const LocalTables>();
    const bool onFile = keptOnFile(db);
    // The stamp is taken before the tables are read. If the file changes during the read, the rows
    // are kept under the older stamp and the next call reads them again.
    const QString stamp = onFile ? qv::sectDbStamp(db) : QString();
    if (onFile) {
        QMutexLocker lock(&mutex);
        if (kept && source == stamp)
            return kept;
    }
    // The read runs without the lock, so two threads may both read the tables and the later one
    // replaces what is kept. Callers holding the earlier tables are not disturbed, since their
    // shared pointer keeps those alive.
    auto read = std::make_shared<LocalTables>();
    if (readLocalTables(db, *read) && onFile) {
        QMutexLocker lock(&mutex);
        source = stamp;
        kept = read;
    }
    return read;
}

QList<MasterAccessory> readKindAccessories(const QSqlDatabase &common, int kind, bool &ok)
{
    // Set first so that an early return reports failure. A kind without accessories ends with ok
    // true and an empty list, which lets the caller keep that answer too.
    ok = false;
    QSqlQuery q(common);
    q.setForwardOnly(true);
    q.prepare(qv::sqlFor(q, QStringLiteral(
        "SELECT a.IDAccessorio, a.IDValAccessorio, a.[Default], a.IDDescr, s.IDSezione, s.PrintAlways, s.tipo, "
        "a.[CHECK], s.[select], a.Orderacc, a.Abilita, a.Disabilita, a.CODPREZZO, a.TEMPO, a.IDDESCRDB, a.VAL1, "
        "a.VAL2, a.VAL3, a.FILE, s.visibile, a.VISIBILE AS VISIBILEVAL "
        "FROM ACCESSORI_PER_SEZIONE s INNER JOIN ACCESSORI a ON s.IDAccessorio = a.IDAccessorio "
        "WHERE s.IDSezione = ? ORDER BY s.[ORDER], s.IDAccessorio, a.Orderacc, a.IDValAccessorio")));
    q.addBindValue(kind);
    if (!q.exec())
        return {};
    QList<MasterAccessory> read;
    while (q.next()) {
        const int accessory = q.value(0).toInt();
        // Adjacent rows with the same accessory are folded into one entry, which relies on the
        // ORDER BY above. Rows for accessories 7, 7 and 9 give two entries, with two values and
        // one value.
        if (read.isEmpty() || read.last().accessory != accessory) {
            // The accessory's settings are its first row's.
            MasterAccessory a;
            a.accessory = accessory;
            a.tipo = q.value(6).toInt();
            a.select = q.value(8).toInt();
            read.append(a);
        }
        MasterValue v;
        v.value = q.value(1).toInt();
        v.isDefault = q.value(2).toInt() != 0;
        v.textId = q.value(3).toInt();
        v.printAlways = q.value(5).toInt();
        v.check = q.value(7).toInt();
        v.enable = q.value(10).toString();
        v.disable = q.value(11).toString();
        v.priceCode = q.value(12).toString();
        for (int i = 0; i < 3; ++i)
            v.val[i] = q.value(15 + i).toDouble();
        read.last().values.append(v);
    }
    ok = true;
    return read;
}

// The accessories of a section kind and their values in the common
// database, in the grid's order: on file read once per kind and kept until
// the database is another one or its file changes; a server's are read at
// each use (a failed read is not kept).
QList<MasterAccessory> kindAccessories(const QSqlDatabase &common, int kind)
{
    static QMutex mutex;
    static QString source;
    static QHash<int, QList<MasterAccessory>> rows;
    if (!common.isOpen())
        return {};
    const bool onFile = keptOnFile(common);
    const QString stamp = onFile ? qv::sectDbStamp(common) : QString();
    if (onFile) {
        QMutexLocker lock(&mutex);
        if (stamp != source) {
            // The kept rows of all kinds come from one database state, so a new stamp drops them
            // all and not just the kind asked for.
            rows.clear();
            source = stamp;
        }
        const auto known = rows.constFind(kind);
        if (known != rows.constEnd())
            return *known;
    }
    bool ok = false;
    const QList<MasterAccessory> read = readKindAccessories(common, kind, ok);
    if (ok && onFile) {
        QMutexLocker lock(&mutex);
        // Another thread may have switched to a different stamp during the unlocked read. Rows
        // read under the old stamp must then not enter the new set; they are only returned to this
        // caller.
        if (stamp == source)
            rows.insert(kind, read);
    }
    return read;
}

// The ids of a ";" list, in order, up to the first one that reads as 0.
QList<int> idList(const QString &text)
{
    QList<int> ids;
    for (const QString &field : text.split(QLatin1Char(';'))) {
        // The number is read as a double and cut to an integer, so "12.0" gives 12. The list
        // "12;15;0;20" gives 12 and 15, and an empty text gives no ids.
        const int id = int(field.trimmed().toDouble());
        if (id == 0)
            break;
        ids.append(id);
    }
    return ids;
}

} // namespace

int SectionGridLogic::FindRow(int accessoryId) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).accessoryId == accessoryId)
            return i + 1;
    }
    return -1;
}

QString SectionGridLogic::GetTitle() const
{
    if (!m_pSection)
        return {};
    // The section's name; a section that keeps only the id of its name
    // (the silencer, the custom section) shows that text, not an empty head.
    if (m_pSection->m_strDescr.trimmed().isEmpty() && m_pSection->m_nIdDescr > 0)
        return InterfaceLanguage().GetText(m_pSection->m_nIdDescr);
    return m_pSection->m_strDescr;
}

void SectionGridLogic::LoadAccessori(bool keepChoices)
{
    // Leaving here keeps the old rows and m_bLoaded as they were; the rows are cleared only once a
    // load really starts.
    if (!m_bEnabled || !m_pSection)
        return;
    CBaseSect *s = m_pSection;
    m_rows.clear();

    const QSqlDatabase common = openDb(g_dsCommonInfo);
    const QSqlDatabase local = openDb(g_dsMacchine);
    const QList<MasterAccessory> master = kindAccessories(common, m_nShownKind > 0 ? m_nShownKind : int(s->m_nTipo));
    // Must stay in scope for the whole loop, since localAcc and lv below point into these tables.
    const std::shared_ptr<const LocalTables> locals = localTables(local);

    for (const MasterAccessory &head : master) {
        const int accessory = head.accessory;
        SectionGridRow row;
        row.accessoryId = accessory;
        row.kind = head.tipo;
        // Read before the section's entry for this accessory is replaced further down, otherwise
        // the user's earlier choice would be lost.
        const int stored = s->GetValAccessorio(accessory);
        const auto localIt = locals->accessories.constFind(accessory);
        const LocalAccessory *localAcc = localIt != locals->accessories.constEnd() ? &*localIt : nullptr;
        const bool hasLocal = localAcc != nullptr;
        // An accessory without a row in the machines database stays hidden. It still gets a row
        // and a state, so it can be found and applied by its id.
        bool visible = false;
        if (hasLocal) {
            // Type 5 in the machines database turns the row into a check box, whatever type the
            // common database gives.
            if (localAcc->tipo == 5)
                row.kind = 1;
            visible = localAcc->hasVisible ? visibleBy(s, localAcc->visible) : true;
        }
        int select = hasLocal && localAcc->hasSelect ? localAcc->select : head.select;
        // The local select goes before the common one, and the section then has the last word. A
        // result of 1 locks the row and rules out keeping an earlier choice.
        select = s->GetDefaultAccessorio(accessory, select);

        // Each accessory starts from a freshly constructed state.
        CAccessorioInfo state;
        for (const MasterValue &m : head.values) {
            const int value = m.value;
            const auto lvIt = locals->values.constFind(value);
            const LocalValue *lv = lvIt != locals->values.constEnd() ? &*lvIt : nullptr;
            const bool hasLv = lv != nullptr;
            const bool localOk = hasLv && (!lv->hasVisible || visibleBy(s, lv->visible));
            const double tempo = hasLv ? lv->tempo : 0.0;
            const int textId = hasLv && lv->textId > 0 ? lv->textId : m.textId;

            if (row.kind == 1) {
                // The local row is looked up by the value's own id, so the ids agree either way
                // and only the check flag can differ between the two sources.
                const bool useLocal = hasLocal && localAcc->tipo == 5 && localOk;
                const int check = useLocal ? lv->check : m.check;
                const int id = useLocal ? lv->id : value;
                if (check == 1)
                    row.checkedValue = id;
                else
                    row.uncheckedValue = id;
                if (m.isDefault)
                    row.checkText = InterfaceLanguage().GetText(textId);
            } else if (localOk) {
                row.choices.append({value, InterfaceLanguage().GetText(textId)});
            }
            s->m_mapValTesto.insert(value, textId);

            const bool localDefault = hasLv && lv->isDefault;
            // Once the accessory has a local row, the common default no longer counts. If the
            // common database marks value 40 and the machines database marks a visible 41, then 41
            // becomes the default; without the local accessory row it would be 40. When several
            // values match, the last one stays.
            if ((localDefault && localOk) || (m.isDefault && !hasLocal)) {
                state.value = value;
                state.defaultValue = value;
                state.printAlways = m.printAlways;
                row.defaultVal1 = int(m.val[0]);
            }

            CValAccessorioInfo info;
            info.value = value;
            info.accessory = accessory;
            info.kind = row.kind;
            info.check = qint16(m.check);
            info.tempo = tempo;
            for (int k = 0; k < 3; ++k) {
                // Numbers and lists fall back one by one to the common database when the local row
                // is not visible or leaves them unset. The time has no such fallback and is 0
                // without a local row.
                const double v = localOk && lv->hasVal[k] ? lv->val[k] : m.val[k];
                (k == 0 ? info.val1 : k == 1 ? info.val2 : info.val3) = v;
            }
            info.priceCode = m.priceCode;
            info.enableList = localOk && lv->hasEnable ? lv->enable : m.enable;
            info.disableList = localOk && lv->hasDisable ? lv->disable : m.disable;
            // ApplyRow follows the enable and disable lists only of values with this flag, and an
            // earlier choice is kept only if its value still has it.
            info.offered = localOk;
            s->m_mapValAccessori.insert(value, info);
        }

        s->OnAccessorioRead(accessory, state);
        // Filled in after the section's hook has run, so the hook does not yet see the computed
        // visibility.
        state.visible = visible ? 1 : 0;

        int shown = s->GetForcedAccessorio(accessory, state);
        // A negative answer means that the section forces nothing. With default 40 and stored 41,
        // the row then shows 41 if choices are kept, the row is not locked and 41 is still offered
        // for this accessory; otherwise it shows 40.
        if (shown < 0) {
            shown = state.defaultValue;
            const auto it = s->m_mapValAccessori.constFind(stored);
            if (keepChoices && select != 1 && stored > 0 && it != s->m_mapValAccessori.constEnd() && it->offered &&
                it->accessory == accessory) {
                shown = stored;
                // The section keeps the choice the row shows.
                state.value = stored;
            }
        }
        s->m_mapAccessori.insert(accessory, state);
        row.valueId = shown;
        row.disabled = select == 1;
        // The loop above sets value and default together, so once a default was found they differ
        // here only if one of the section's calls changed the state. The locked row's value is
        // then set through the section as well, after its state has been stored.
        if (!keepChoices && select == 1 && state.value != state.defaultValue && shown == state.value)
            s->SetValAccessorio(accessory, state.value);
        row.hidden = !visible;
        m_rows.append(row);
    }
    s->SetNumAccessoriRows(int(m_rows.size()));
    m_bLoaded = true;
}

void SectionGridLogic::ShowAccessoriValues()
{
    if (!m_pSection)
        return;
    for (int r = 1; r <= RowCount(); ++r) {
        const int value = m_pSection->GetValAccessorio(m_rows[r - 1].accessoryId);
        // A negative answer leaves the row as it is. Only the display follows the section here; no
        // enable or disable list is run.
        if (value >= 0) {
            m_rows[r - 1].valueId = value;
            if (onRowChanged)
                onRowChanged(r);
        }
    }
}

void SectionGridLogic::ApplyAllRows()
{
    // The order matters: a row can disable and reset a later one, which is then applied with its
    // default value when its turn comes.
    for (int r = 1; r <= RowCount(); ++r)
        ApplyRow(r, false);
}

void SectionGridLogic::ApplyRow(int row, bool notify)
{
    if (!m_pSection || row < 1 || row > RowCount())
        return;
    CBaseSect *s = m_pSection;
    const bool loaded = m_bLoaded;
    // The flag is off while the choice is worked through. A nested call from DisableAccessorio
    // finds it off and leaves it off, so only the outermost call brings back the original value.
    m_bLoaded = false;
    const int value = m_rows[row - 1].valueId;
    const int accessory = m_rows[row - 1].accessoryId;

    // The state is complete and stored before anyone is told, so that the
    // recalculation the notice starts reads the new choice.
    CAccessorioInfo state = s->m_mapAccessori.value(accessory, CAccessorioInfo());
    state.value = value;
    const CValAccessorioInfo info = s->m_mapValAccessori.value(value, CValAccessorioInfo());
    state.priceCode = info.priceCode;
    state.tempo = info.tempo;
    state.valueInt = info.valueInt;
    state.val1 = info.val1;
    s->m_mapAccessori.insert(accessory, state);
    if (notify)
        s->OnAccessorioChanged(accessory, value);

    if (info.offered) {
        // A list counts only when its first id is above 0, so an empty text or "0;12" does
        // nothing. Enabling runs before disabling, hence an id named in both lists ends up
        // disabled.
        if (int(info.enableList.section(QLatin1Char(';'), 0, 0).trimmed().toDouble()) > 0) {
            for (int id : idList(info.enableList))
                EnableAccessorio(id);
        }
        if (int(info.disableList.section(QLatin1Char(';'), 0, 0).trimmed().toDouble()) > 0) {
            for (int id : idList(info.disableList))
                DisableAccessorio(id);
        }
    }
    if (notify)
        s->OnFilterChanged(accessory, value);
    m_bLoaded = loaded;
    if (onRowChanged)
        onRowChanged(row);
}

void SectionGridLogic::EnableAccessorio(int accessoryId)
{
    const int row = FindRow(accessoryId);
    if (row < 1)
        return;
    // Only the lock is lifted. The row keeps the value it has, which is the default if
    // DisableAccessorio locked it before.
    m_rows[row - 1].disabled = false;
    if (onRowChanged)
        onRowChanged(row);
}

void SectionGridLogic::DisableAccessorio(int accessoryId)
{
    // Lists may name accessories that this section kind does not have; those are passed over.
    const int row = FindRow(accessoryId);
    if (row < 1 || !m_pSection)
        return;
    m_rows[row - 1].disabled = true;
    m_rows[row - 1].valueId = m_pSection->GetDefValAccessorio(accessoryId);
    // Stores the default in the section, runs that value's own lists in turn and has the row
    // redrawn, so no separate onRowChanged call is needed.
    ApplyRow(row, false);
}

bool SectionGridLogic::IsAccessorioEnabled(int accessoryId) const
{
    const int row = FindRow(accessoryId);
    // An accessory without a row counts as not enabled.
    return row >= 1 && !m_rows.at(row - 1).disabled;
}

void SectionGridLogic::SetAccessorioValue(int accessoryId, int valueId)
{
    const int row = FindRow(accessoryId);
    if (row < 1)
        return;
    // Unlike SetCellValue, this also changes a locked row, and it tells neither the section's
    // change hooks nor the parent window.
    m_rows[row - 1].valueId = valueId;
    ApplyRow(row, false);
}

void SectionGridLogic::SelectValAccessorio(int valueId)
{
    if (!m_pSection)
        return;
    // The map filled by LoadAccessori leads from the value to its accessory, so an id that was
    // never loaded is ignored.
    const auto it = m_pSection->m_mapValAccessori.constFind(valueId);
    if (it == m_pSection->m_mapValAccessori.constEnd())
        return;
    SetAccessorioValue(it->accessory, valueId);
}

QString SectionGridLogic::GetCellText(int row, int column) const
{
    // Row 0 has text only in column 1, the title; its other columns fall through to the empty text
    // below.
    if (row == 0 && column == 1)
        return GetTitle();
    if (row < 1 || row > RowCount())
        return QString();
    const SectionGridRow &r = m_rows.at(row - 1);
    switch (column) {
    case 1: return QString::number(r.valueId);
    case 2: return QString::number(r.accessoryId);
    case 3: return QString::number(r.kind);
    case 4: return r.disabled ? QStringLiteral("1") : QStringLiteral("0");
    case 5: return QString::number(r.defaultVal1);
    default: return QString();
    }
}

void SectionGridLogic::SetCellValue(int row, int valueId)
{
    if (row < 1 || row > RowCount() || m_rows.at(row - 1).disabled)
        return;
    // Only the row changes here. The section learns of the choice when OnCommand applies the row.
    m_rows[row - 1].valueId = valueId;
}

void SectionGridLogic::OnCommand(int row, int column, int notificationCode)
{
    if (notificationCode != 1 || row < 1 || row > RowCount())
        return;
    ApplyRow(row, true);
    // Sent after the row has been applied, so a receiver that reads the section finds the new
    // choice and its effects on other rows.
    SendProgramMessage(m_pParent, OWNMSG_WINDOWS_GRIDCHANGED, quintptr(row), qintptr(column));
}

void SectionGridLogic::OnCellModified(int row, int column)
{
    // Rows that are not check boxes are left to OnCommand, so that one choice is not applied by
    // both paths.
    if (row < 1 || row > RowCount() || m_rows.at(row - 1).kind != 1)
        return;
    Q_UNUSED(column);
    ApplyRow(row, true);
    SendProgramMessage(m_pParent, OWNMSG_WINDOWS_GRIDCHANGED, quintptr(row), 0);
}

bool SectionGridLogic::IsNonDefault(int row) const
{
    if (!m_pSection || row < 1 || row > RowCount())
        return false;
    const SectionGridRow &r = m_rows.at(row - 1);
    // The default is asked of the section at each call and not stored in the row, so the answer
    // follows a default that changes after loading.
    return r.valueId != m_pSection->GetDefValAccessorio(r.accessoryId);
}

} // namespace qv
