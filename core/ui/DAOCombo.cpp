#include "core/ui/DAOCombo.h"
#include "core/DbFailure.h"
#include "core/Language.h"
#include "core/SqlDialect.h"

#include "platform/MessageBox.h"

#include <QDateTime>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <cstdlib>

double qv::atofText(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return std::strtod(bytes.constData(), nullptr);
}

CDAOCombo::CDAOCombo(QWidget *parent)
    : QComboBox(parent)
{
}

void CDAOCombo::SetSession(const QString &connectionName, int keyOrdinal, int textOrdinal)
{
    if (m_sessionSet)
        return;
    m_sessionSet = true;
    m_keyOrdinal = keyOrdinal;
    m_textOrdinal = textOrdinal;
    m_connection = connectionName;
    m_sessionOpen = QSqlDatabase::contains(connectionName) && QSqlDatabase::database(connectionName).isOpen();
}

bool CDAOCombo::OpenQuery(const QString &sql, const QVariantList &bindings)
{
    if (!m_sessionOpen) {
        qv::MessageBox(UserText(3430137, QStringLiteral("No database session for the list.")), qv::applicationTitle(),
                       MB_OK | MB_ICONERROR);
        return false;
    }
    QSqlQuery q(QSqlDatabase::database(m_connection));
    q.setForwardOnly(true);
    bool ok = q.prepare(qv::sqlFor(q, sql));
    for (const QVariant &b : bindings)
        q.addBindValue(b);
    ok = ok && q.exec();
    if (!ok) {
        qv::ReportDbFailure(sql, q.lastError());
        return false;
    }
    m_rows.clear();
    m_current = nullptr;
    while (q.next())
        m_rows.append(q.record());
    return true;
}

qint32 CDAOCombo::FormatColumn(int ordinal, int rowKey, QString &out) const
{
    Q_UNUSED(rowKey);
    if (!m_current || ordinal < 1 || ordinal > m_current->count())
        return -1;
    const QSqlField field = m_current->field(ordinal - 1);
    const QVariant v = field.value();
    const int declared = field.metaType().id();
    if (declared == QMetaType::QDateTime || declared == QMetaType::QDate) {
        out = v.isNull() ? QStringLiteral("#12-31-88#") : v.toDateTime().toString(QStringLiteral("MM-dd-yyyy HH:mm:ss"));
        return 0;
    }
    // The stored value's own type (SQLite keeps a type per value).
    switch (v.isNull() ? declared : v.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out = QString::asprintf("%d", qint32(v.toLongLong()));
        break;
    case QMetaType::Float:
    case QMetaType::Double:
        out = QString::asprintf("%.2f", v.toDouble());
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        out = v.toString();
        break;
    default:
        break; // the text is left as it was
    }
    return 0;
}

void CDAOCombo::Fill(int columns, const QList<int> &ordinals, const QStringList &formats)
{
    clear();
    for (const QSqlRecord &row : m_rows) {
        m_current = &row;
        const int key = m_keyOrdinal >= 1 && m_keyOrdinal <= row.count() ? row.value(m_keyOrdinal - 1).toInt() : 0;
        QString text;
        if (columns == 0) {
            FormatColumn(m_textOrdinal, key, text);
        } else {
            for (int i = 0; i < columns && i < ordinals.size(); ++i) {
                const QString f = i < formats.size() ? formats[i] : QString();
                const qsizetype semi = f.indexOf(QLatin1Char(';'));
                if (semi >= 0 && semi > 0)
                    text += f.left(semi) + QLatin1Char(' ');
                QString col;
                FormatColumn(ordinals[i], 0, col);
                text += col + QLatin1Char(' ');
                if (semi >= 0)
                    text += f.mid(semi + 1) + QLatin1Char(' ');
            }
        }
        addItem(text, key);
    }
    m_current = m_rows.isEmpty() ? nullptr : &m_rows.first();
    setCurrentIndex(count() > 0 ? 0 : -1);
}

int CDAOCombo::GetCurSelData() const
{
    const int i = currentIndex();
    return i < 0 ? -1 : itemData(i).toInt();
}

QString CDAOCombo::GetCurSelText() const
{
    return currentIndex() < 0 ? QString() : itemText(currentIndex());
}

QVariant CDAOCombo::GetColumnValue(int ordinal) const
{
    if (currentIndex() < 0 || m_rows.isEmpty())
        return qv::kNoColumnValue;
    const int key = GetCurSelData();
    for (const QSqlRecord &row : m_rows) {
        if (row.value(m_keyOrdinal - 1).toInt() != key)
            continue;
        if (ordinal < 1 || ordinal > row.count())
            return qv::kNoColumnValue;
        const QVariant v = row.value(ordinal - 1);
        if (v.isNull())
            return qv::kNoColumnValue;
        switch (v.typeId()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return QVariant(qint32(v.toLongLong()));
        case QMetaType::Float:
        case QMetaType::Double:
            return QVariant(v.toDouble());
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return QVariant(v.toString());
        default:
            return qv::kNoColumnValue;
        }
    }
    return qv::kNoColumnValue;
}

void CDAOCombo::SelectByData(int value)
{
    setCurrentIndex(findData(value));
}

void CDAOCombo::SelectByNumber(double number)
{
    for (int i = 0; i < count(); ++i) {
        if (qv::atofText(itemText(i)) == number) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
}

void CDAOCombo::SelectByText(const QString &text)
{
    const int i = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(i);
    if (i < 0) {
        if (isEditable() && lineEdit())
            lineEdit()->setText(text);
        else
            setPlaceholderText(text);
    }
}

CUOMCombo::CUOMCombo(QWidget *parent)
    : CDAOCombo(parent)
{
}

void CUOMCombo::Fill(int unitType, int selectedId, int ukFlag)
{
    m_value = -1;
    if (OpenQuery(QStringLiteral("SELECT ID, UNIT, EquivalentValue,[OFFSET],DECIMAL,TYPE FROM [UNITA DI MISURA - DETAIL] "
                                 "WHERE TYPE = ? and UK = ?"),
                  {unitType, ukFlag}))
        CDAOCombo::Fill();
    SelectByData(selectedId);
}
