#include "sections/framework/SectAccessoriesGrid.h"
#include "core/SqlDialect.h"

#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "platform/ProgramMessages.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace qv {

namespace {

QSqlDatabase openDb(const CDataSource &source)
{
    if (!source.IsOpen())
        return QSqlDatabase();
    return QSqlDatabase::database(source.connectionName(), false);
}

bool present(const QSqlRecord &r, const QString &column)
{
    return !r.isEmpty() && r.indexOf(column) >= 0 && !r.isNull(column) &&
           !(r.value(column).typeId() == QMetaType::QString && r.value(column).toString().isEmpty());
}

// A visibility text: a formula ("=" first) is visible when it evaluates to 0,
// any other text when its integer value is 0.
bool visibleBy(CBaseSect *section, const QString &text)
{
    if (text.startsWith(QLatin1Char('=')))
        return section->EvalFormula(text) == 0.0;
    return text.trimmed().toInt() == 0;
}

// The rows of a local accessory table of the machines database by their
// first column (the first row of a key wins), read once per database and
// again when it is another one or its file changes.
class LocalRows {
public:
    explicit LocalRows(QString sql) : m_sql(std::move(sql)) {}
    QSqlRecord row(const QSqlDatabase &db, int key)
    {
        if (!db.isOpen())
            return QSqlRecord();
        const QString source = qv::sectDbStamp(db);
        if (source != m_source) {
            m_rows.clear();
            m_source.clear();
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(qv::sqlFor(db, m_sql)))
                return QSqlRecord(); // a failed read is not kept
            while (q.next()) {
                const int k = q.value(0).toInt();
                if (!m_rows.contains(k))
                    m_rows.insert(k, q.record());
            }
            m_source = source;
        }
        return m_rows.value(key);
    }

private:
    QString m_sql;
    QString m_source;
    QHash<int, QSqlRecord> m_rows;
};

QSqlRecord localAccessoryRow(const QSqlDatabase &db, int accessory)
{
    static LocalRows rows(
        QStringLiteral("SELECT IDAccessorio, visibile, [SELECT], TIPO FROM ACCESSORI_PER_SEZIONE_LOC"));
    return rows.row(db, accessory);
}

QSqlRecord localValueRow(const QSqlDatabase &db, int value)
{
    static LocalRows rows(QStringLiteral("SELECT IDValAccessorio, VISIBILE, [Default], TEMPO, Abilita, Disabilita, "
                                         "IDDESCR, VAL1, VAL2, VAL3, [CHECK] FROM ACCESSORI_LOC"));
    return rows.row(db, value);
}

// The accessories of a section kind and their values in the common
// database, in the grid's order: read once per kind and kept until the
// database is another one or its file changes (a failed read is not kept).
QList<QSqlRecord> kindAccessoryRows(const QSqlDatabase &common, int kind)
{
    static QString source;
    static QHash<int, QList<QSqlRecord>> rows;
    if (!common.isOpen())
        return {};
    const QString stamp = qv::sectDbStamp(common);
    if (stamp != source) {
        rows.clear();
        source = stamp;
    }
    const auto known = rows.constFind(kind);
    if (known != rows.constEnd())
        return *known;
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
    QList<QSqlRecord> read;
    while (q.next())
        read.append(q.record());
    rows.insert(kind, read);
    return read;
}

// The ids of a ";" list, in order, up to the first one that reads as 0.
QList<int> idList(const QString &text)
{
    QList<int> ids;
    for (const QString &field : text.split(QLatin1Char(';'))) {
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
    if (!m_bEnabled || !m_pSection)
        return;
    CBaseSect *s = m_pSection;
    m_rows.clear();

    QSqlDatabase common = openDb(g_dsCommonInfo);
    QSqlDatabase local = openDb(g_dsMacchine);
    const QList<QSqlRecord> master = kindAccessoryRows(common, m_nShownKind > 0 ? m_nShownKind : int(s->m_nTipo));

    int i = 0;
    while (i < master.size()) {
        const int accessory = master.at(i).value(QStringLiteral("IDAccessorio")).toInt();
        int end = i;
        while (end < master.size() && master.at(end).value(QStringLiteral("IDAccessorio")).toInt() == accessory)
            ++end;
        const QSqlRecord &head = master.at(i);

        SectionGridRow row;
        row.accessoryId = accessory;
        row.kind = head.value(QStringLiteral("tipo")).toInt();
        const int stored = s->GetValAccessorio(accessory);
        const QSqlRecord localAcc = localAccessoryRow(local, accessory);
        const bool hasLocal = !localAcc.isEmpty();
        bool visible = false;
        if (hasLocal) {
            if (localAcc.value(QStringLiteral("TIPO")).toInt() == 5)
                row.kind = 1;
            visible = present(localAcc, QStringLiteral("visibile"))
                          ? visibleBy(s, localAcc.value(QStringLiteral("visibile")).toString())
                          : true;
        }
        int select = hasLocal && present(localAcc, QStringLiteral("SELECT"))
                         ? localAcc.value(QStringLiteral("SELECT")).toInt()
                         : head.value(QStringLiteral("select")).toInt();
        select = s->GetDefaultAccessorio(accessory, select);

        // Each accessory starts from a freshly constructed state.
        CAccessorioInfo state;
        for (int r = i; r < end; ++r) {
            const QSqlRecord &m = master.at(r);
            const int value = m.value(QStringLiteral("IDValAccessorio")).toInt();
            const QSqlRecord lv = localValueRow(local, value);
            const bool hasLv = !lv.isEmpty();
            const bool localOk =
                hasLv && (!present(lv, QStringLiteral("VISIBILE")) ||
                          visibleBy(s, lv.value(QStringLiteral("VISIBILE")).toString()));
            const double tempo = hasLv ? lv.value(QStringLiteral("TEMPO")).toDouble() : 0.0;
            const int textId = hasLv && lv.value(QStringLiteral("IDDESCR")).toInt() > 0
                                   ? lv.value(QStringLiteral("IDDESCR")).toInt()
                                   : m.value(QStringLiteral("IDDescr")).toInt();
            const bool isDefault = m.value(QStringLiteral("Default")).toInt() != 0;

            if (row.kind == 1) {
                const bool useLocal = hasLocal && localAcc.value(QStringLiteral("TIPO")).toInt() == 5 && localOk;
                const int check = useLocal ? lv.value(QStringLiteral("CHECK")).toInt()
                                           : m.value(QStringLiteral("CHECK")).toInt();
                const int id = useLocal ? lv.value(QStringLiteral("IDValAccessorio")).toInt() : value;
                if (check == 1)
                    row.checkedValue = id;
                else
                    row.uncheckedValue = id;
                if (isDefault)
                    row.checkText = InterfaceLanguage().GetText(textId);
            } else if (localOk) {
                row.choices.append({value, InterfaceLanguage().GetText(textId)});
            }
            s->m_mapValTesto.insert(value, textId);

            const bool localDefault = hasLv && lv.value(QStringLiteral("Default")).toInt() != 0;
            if ((localDefault && localOk) || (isDefault && !hasLocal)) {
                state.value = value;
                state.defaultValue = value;
                state.printAlways = m.value(QStringLiteral("PrintAlways")).toInt();
                row.defaultVal1 = int(m.value(QStringLiteral("VAL1")).toDouble());
            }

            CValAccessorioInfo info;
            info.value = value;
            info.accessory = accessory;
            info.kind = row.kind;
            info.check = qint16(m.value(QStringLiteral("CHECK")).toInt());
            info.tempo = tempo;
            const auto num = [&](const char *col) {
                const QString c = QLatin1String(col);
                if (localOk && present(lv, c))
                    return lv.value(c).toDouble();
                return m.value(c).toDouble();
            };
            const auto txt = [&](const char *col) {
                const QString c = QLatin1String(col);
                if (localOk && present(lv, c))
                    return lv.value(c).toString();
                return m.value(c).toString();
            };
            info.val1 = num("VAL1");
            info.val2 = num("VAL2");
            info.val3 = num("VAL3");
            info.priceCode = m.value(QStringLiteral("CODPREZZO")).toString();
            info.enableList = txt("Abilita");
            info.disableList = txt("Disabilita");
            info.offered = localOk;
            s->m_mapValAccessori.insert(value, info);
        }

        s->OnAccessorioRead(accessory, state);
        state.visible = visible ? 1 : 0;

        int shown = s->GetForcedAccessorio(accessory, state);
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
        if (!keepChoices && select == 1 && state.value != state.defaultValue && shown == state.value)
            s->SetValAccessorio(accessory, state.value);
        row.hidden = !visible;
        m_rows.append(row);
        i = end;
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
        if (value >= 0) {
            m_rows[r - 1].valueId = value;
            if (onRowChanged)
                onRowChanged(r);
        }
    }
}

void SectionGridLogic::ApplyAllRows()
{
    for (int r = 1; r <= RowCount(); ++r)
        ApplyRow(r, false);
}

void SectionGridLogic::ApplyRow(int row, bool notify)
{
    if (!m_pSection || row < 1 || row > RowCount())
        return;
    CBaseSect *s = m_pSection;
    const bool loaded = m_bLoaded;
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
    m_rows[row - 1].disabled = false;
    if (onRowChanged)
        onRowChanged(row);
}

void SectionGridLogic::DisableAccessorio(int accessoryId)
{
    const int row = FindRow(accessoryId);
    if (row < 1 || !m_pSection)
        return;
    m_rows[row - 1].disabled = true;
    m_rows[row - 1].valueId = m_pSection->GetDefValAccessorio(accessoryId);
    ApplyRow(row, false);
}

bool SectionGridLogic::IsAccessorioEnabled(int accessoryId) const
{
    const int row = FindRow(accessoryId);
    return row >= 1 && !m_rows.at(row - 1).disabled;
}

void SectionGridLogic::SetAccessorioValue(int accessoryId, int valueId)
{
    const int row = FindRow(accessoryId);
    if (row < 1)
        return;
    m_rows[row - 1].valueId = valueId;
    ApplyRow(row, false);
}

void SectionGridLogic::SelectValAccessorio(int valueId)
{
    if (!m_pSection)
        return;
    const auto it = m_pSection->m_mapValAccessori.constFind(valueId);
    if (it == m_pSection->m_mapValAccessori.constEnd())
        return;
    SetAccessorioValue(it->accessory, valueId);
}

QString SectionGridLogic::GetCellText(int row, int column) const
{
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
    m_rows[row - 1].valueId = valueId;
}

void SectionGridLogic::OnCommand(int row, int column, int notificationCode)
{
    if (notificationCode != 1 || row < 1 || row > RowCount())
        return;
    ApplyRow(row, true);
    SendProgramMessage(m_pParent, OWNMSG_WINDOWS_GRIDCHANGED, quintptr(row), qintptr(column));
}

void SectionGridLogic::OnCellModified(int row, int column)
{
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
    return r.valueId != m_pSection->GetDefValAccessorio(r.accessoryId);
}

} // namespace qv
