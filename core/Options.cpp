/*
 * Holds the option store in five global containers and fills it from a configuration text and a
 * database table. CheckConfigText only judges a text and leaves the store alone, while
 * ReadConfigFile splits the same bytes into lines and passes each entry, with its current section,
 * to readEntry, which picks the container. AddStandardValues writes into the same numeric map, so
 * for a key present in both sources the one read last wins. Nothing here takes a lock, so filling
 * must be over before other threads read.
 */
#include "core/Options.h"

#include "core/DBCmdBase.h"
#include "core/SqlDialect.h"
#include "core/SqlDialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QVariant>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

QHash<QString, double> OptionValues;
// CLOUD and REMOTE entries share this map under their bare keys, so a key given in both sections
// keeps the later value.
QHash<QString, QString> OptionTexts;
QHash<QString, qint32> PrintOfferFlags;
// The two lists are appended to, not keyed: repeated ids stay, and a second read without
// ClearConfigOptions doubles them.
QList<qint32> MenuItemsToDelete;
QList<qint32> CtrlsToHide;

double GetOptionValue(const QString &key)
{
    // A stored -1 cannot be told from a missing key.
    const auto it = OptionValues.constFind(key);
    return it == OptionValues.constEnd() ? -1.0 : it.value();
}

QString GetOptionText(const QString &key)
{
    return OptionTexts.value(key);
}

void ClearConfigOptions()
{
    // OptionValues is left out on purpose of this list: numeric options survive and are only
    // replaced key by key by the next read.
    OptionTexts.clear();
    PrintOfferFlags.clear();
    MenuItemsToDelete.clear();
    CtrlsToHide.clear();
}

void ResetOptionStore()
{
    ClearConfigOptions();
    OptionValues.clear();
}

namespace qv {

qint32 atoiText(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || (text.at(i).unicode() >= 9 && text.at(i).unicode() <= 13)))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text.at(i).unicode() - '0');
        // Capping at every digit keeps the 64-bit product from overflowing however long the number
        // is. "99999999999" stops at 2^32 and the final bound makes it 2147483647, or -2147483648
        // with a minus sign.
        if (value > qint64(1) << 32)
            value = qint64(1) << 32; // saturates like the C library
    }
    if (negative)
        value = -value;
    return qint32(qBound(qint64(INT32_MIN), value, qint64(INT32_MAX)));
}

} // namespace qv

namespace {

// The text as the reader sees it: 8-bit, unless the first line (cut at the
// first zero) is exactly "[", which is what a UTF-16LE text starting with a
// section header gives.
QString decodeConfigText(const QByteArray &raw)
{
    qsizetype end = raw.indexOf('\n');
    if (end < 0)
        end = raw.size();
    QByteArray first = raw.left(end);
    const qsizetype zero = first.indexOf('\0');
    // In UTF-16LE the "[" is followed by a zero byte, so "[A" arrives as 5B 00 41 00 and the cut
    // leaves just "[". In 8-bit text the section name follows directly and the comparison fails.
    if (zero >= 0)
        first.truncate(zero);
    if (first == "[") {
        QStringDecoder utf16(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return utf16(raw);
    }
    return QString::fromLatin1(raw);
}

// Overwrites a text that held deciphered configuration and empties it.
void wipe(QString &text)
{
    // Overwriting comes before clear(), which only lets go of the buffer. data() detaches a shared
    // string, so another QString sharing the characters keeps them.
    if (!text.isEmpty()) {
        QChar *d = text.data();
        std::fill(d, d + text.size(), QChar());
    }
    text.clear();
}

// Stricter than atoiText, which reads "12abc" as 12 and an empty text as 0; both are refused here.
bool isInteger(const QString &value)
{
    static const QRegularExpression integer(QStringLiteral(R"(^[+-]?[0-9]+$)"));
    return integer.match(value).hasMatch();
}

void readEntry(const QString &section, const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QString key = eq < 0 ? line : line.left(eq);
    const QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();

    if (section == QLatin1String("MENUITEMTODELETE"))
        MenuItemsToDelete.append(qv::atoiText(value));
    else if (section == QLatin1String("SETAHU_CTRLSTOHIDE"))
        CtrlsToHide.append(qv::atoiText(value));
    else if (section == QLatin1String("PRINTOFFER"))
        PrintOfferFlags.insert(key, qv::atoiText(value));
    else if (section == QLatin1String("CLOUD") || section == QLatin1String("REMOTE"))
        OptionTexts.insert(key, value);
    else if (section == QLatin1String("CFGBRAND")) {
        // BRANDCOMPANY=7 replaces the 1 that the section header stored under CFGBRAND; another key
        // such as NAME becomes the text option CFGBRAND_NAME.
        if (key == QLatin1String("BRANDCOMPANY"))
            OptionValues.insert(QStringLiteral("CFGBRAND"), qv::atoiText(value));
        else
            OptionTexts.insert(QStringLiteral("CFGBRAND_") + key, value);
    } else
        OptionValues.insert(key, qv::atoiText(value));
}

} // namespace

bool ReadConfigFile(const QByteArray &raw)
{
    // Only a null buffer fails; an empty but non-null one returns true and adds nothing.
    if (raw.isNull())
        return false;
    QString text = decodeConfigText(raw);

    QString section;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype lf = text.indexOf(QLatin1Char('\n'), pos);
        if (lf < 0)
            lf = n;
        QString line = text.mid(pos, lf - pos);
        pos = lf + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line = line.trimmed();

        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            // For "[CLOUD]" close is 6, so five characters from position 1 give CLOUD. Without a
            // closing bracket the rest of the line is the name.
            section = close < 0 ? line.mid(1) : line.mid(1, close - 1);
            // The header alone switches the option on with 1, even when no entry follows.
            if (section == QLatin1String("CFGBRAND"))
                OptionValues.insert(QStringLiteral("CFGBRAND"), 1.0);
            continue;
        }
        readEntry(section, line);
    }
    wipe(text);
    return true;
}

bool CheckConfigText(const QByteArray &raw, QString *problem)
{
    // Sets the reason only when the caller passed a place for it; on success that text is left
    // untouched.
    auto refuse = [&](const QString &why) {
        if (problem)
            *problem = why;
        return false;
    };
    if (raw.isEmpty())
        return refuse(QStringLiteral("empty"));
    QString text = decodeConfigText(raw);
    // Declared after text, so it is destroyed first and wipes the decoded text on every return
    // path below.
    struct Wiper {
        QString &t;
        ~Wiper() { wipe(t); }
    } wiper{text};

    QString section;
    bool anySection = false;
    QSet<QString> numeric, texts;
    int lineNo = 0;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype lf = text.indexOf(QLatin1Char('\n'), pos);
        if (lf < 0)
            lf = n;
        ++lineNo;
        QString line = text.mid(pos, lf - pos);
        pos = lf + 1;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Runs before trimmed(), which would drop a vertical tab or form feed at either end
        // unseen. A carriage return is accepted only directly before the line feed.
        for (QChar c : std::as_const(line))
            if ((c.category() == QChar::Other_Control && c != QLatin1Char('\t')) || c.category() == QChar::Other_NotAssigned
                || c.isSurrogate()) {
                wipe(line);
                return refuse(QStringLiteral("not text (line %1)").arg(lineNo));
            }
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Refuses a missing bracket (-1), the empty name "[]" (1) and anything after the
            // bracket, as in "[A]x".
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            if (close < 2 || close != line.size() - 1)
                return refuse(QStringLiteral("line %1 is not a section header").arg(lineNo));
            section = line.mid(1, close - 1);
            anySection = true;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0) {
            wipe(line);
            return refuse(QStringLiteral("line %1 is not an entry KEY=VALUE").arg(lineNo));
        }
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (section == QLatin1String("CLOUD") || section == QLatin1String("REMOTE")) {
            // An empty value does not count as given, so "USOINTERNO=" is still reported as
            // missing.
            if (!value.isEmpty())
                texts.insert(key);
        } else if (section != QLatin1String("MENUITEMTODELETE") && section != QLatin1String("SETAHU_CTRLSTOHIDE")
                   && section != QLatin1String("PRINTOFFER") && section != QLatin1String("CFGBRAND") && isInteger(value)) {
            // Only sections whose entries readEntry stores as plain numeric options count:
            // TEMPLATE=1 under PRINTOFFER does not satisfy the check.
            numeric.insert(key);
        }
        wipe(line);
    }
    // The format has no end marker, but every line ends with a line end: a text
    // that stops inside its last line was cut (a cut inside a value leaves a
    // well-formed entry with a wrong value).
    if (!text.endsWith(QLatin1Char('\n')))
        return refuse(QStringLiteral("the last line has no line end (the file is cut)"));
    if (!anySection)
        return refuse(QStringLiteral("no section"));
    // Gathers all absent keys first, so one message can read "missing TEMPLATE, COMPANY".
    QStringList missing;
    for (const char *k : {"TEMPLATE", "COMPANY"})
        if (!numeric.contains(QLatin1String(k)))
            missing << QLatin1String(k);
    if (!texts.contains(QStringLiteral("USOINTERNO")))
        missing << QStringLiteral("USOINTERNO");
    if (!missing.isEmpty())
        return refuse(QStringLiteral("missing %1").arg(missing.join(QStringLiteral(", "))));
    return true;
}

int AddStandardValues(const QSqlDatabase &machines)
{
    QSqlQuery q(machines);
    // Must be set before exec to take effect; the rows are walked once, so no result cache is
    // needed.
    q.setForwardOnly(true);
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM [VALORI STANDARD]")))) {
        ShowOleDbErrors(q.lastError(), machines.driverName());
        return -1;
    }
    int rows = 0;
    while (q.next()) {
        // Columns are taken by position from SELECT *, so the table's column order matters. Keys
        // equal in their first 49 characters fall together and the last row wins, though each row
        // is counted.
        const QString key = q.value(1).toString().left(49);
        // A NULL value converts to 0, so the option then exists as 0 and does not read as the
        // absent -1.
        OptionValues.insert(key, q.value(2).toDouble());
        ++rows;
    }
    return rows;
}
