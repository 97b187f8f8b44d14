#pragma once
// A drop-down list filled from a query of a database connection: each item
// shows one or more columns of a row and carries the row's key as item data.

#include <QComboBox>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

class CDAOCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CDAOCombo(QWidget *parent = nullptr);

    // Only the first call counts: the connection and the key and text ordinals (1-based).
    void SetSession(const QString &connectionName, int keyOrdinal = 1, int textOrdinal = 2);
    bool isSessionOpen() const { return m_sessionOpen; }
    // Runs a SELECT on the list's connection and keeps its rows; false (after
    // the error box) on failure, the previous rows and items stay.
    bool OpenQuery(const QString &sql, const QVariantList &bindings = {});
    // Rebuilds the items; count 0 shows the text column, else the listed
    // columns with their "prefix;suffix" formats.
    void Fill(int count = 0, const QList<int> &ordinals = {}, const QStringList &formats = {});
    bool IsRowsetEmpty() const { return m_rows.isEmpty(); }

    int GetCurSelData() const;
    QString GetCurSelText() const;
    // The column of the row whose key is the selected item's data; -999.9 without one.
    QVariant GetColumnValue(int ordinal) const;

    void SelectByData(int value);
    void SelectByNumber(double number);
    void SelectByText(const QString &text);

    // Text of a column of the current row (ordinal 1-based).
    virtual qint32 FormatColumn(int ordinal, int rowKey, QString &out) const;

    int keyOrdinal() const { return m_keyOrdinal; }
    int textOrdinal() const { return m_textOrdinal; }

protected:
    const QSqlRecord *currentRow() const { return m_current; }
    QString m_connection;

private:
    QList<QSqlRecord> m_rows;
    const QSqlRecord *m_current = nullptr;
    bool m_sessionOpen = false;
    bool m_sessionSet = false;
    int m_keyOrdinal = 1;
    int m_textOrdinal = 2;
};

// Units of measure of one quantity type.
class CUOMCombo : public CDAOCombo {
    Q_OBJECT
public:
    explicit CUOMCombo(QWidget *parent = nullptr);
    void Fill(int unitType, int selectedId, int ukFlag);

private:
    int m_value = -1;
};

namespace qv {
// The C library's text-to-number reading: leading blanks, the longest prefix
// that reads as a number, 0 when none.
double atofText(const QString &text);
// The value -999.9 that GetColumnValue answers without a value.
constexpr double kNoColumnValue = -999.9;
} // namespace qv
