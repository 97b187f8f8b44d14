/*
 * Cuts pieces from a text at a position the caller owns, normally started at 0 and passed back
 * unchanged. The end shows differently in each cursor: GetNextLine resets the position to 0,
 * GetNextBraced sets it to -1, and the field and token readers leave it at or past the text's
 * length. An empty piece looks like the end, so loops should test the position. GetJsonValue keeps
 * no position and searches from the start on each call.
 */
#include "core/TextCursor.h"

namespace {

QString unquotedTrimmed(QString s)
{
    s.remove(QLatin1Char('"'));
    return s.trimmed();
}

} // namespace

QString GetNextLine(const QString &text, qint32 &pos)
{
    const qint32 len = qint32(text.size());
    if (pos < 0 || pos >= len) {
        // A blank line also returns an empty text but leaves the position above 0, so 0 after a
        // call means the end.
        pos = 0;
        return QString();
    }
    const qsizetype c = text.indexOf(QLatin1Char('\n'), pos);
    if (c >= 0) {
        const QString line = text.mid(pos, c - pos);
        pos = qint32(c) + 1;
        return line;
    }
    // The last line (also the only one) moves the position past the end, so
    // that the next call ends the reading.
    const QString rest = text.mid(pos);
    pos = len + 1;
    return rest;
}

QString GetNextField(const QString &text, qint32 &pos)
{
    const qint32 len = qint32(text.size());
    if (pos < 0 || pos >= len)
        return QString();
    const qsizetype c = text.indexOf(QLatin1Char(';'), pos);
    if (c >= 0) {
        const QString field = text.mid(pos, c - pos);
        pos = qint32(c) + 1;
        return field;
    }
    if (pos == 0) {
        pos = len + 1;
        return text;
    }
    const QString rest = text.mid(pos);
    pos = len + 2;
    return rest;
}

QString GetNextToken(const QString &text, qint32 &pos, const QString &separator, const QString &marker)
{
    const qint32 len = qint32(text.size());
    if (pos < 0 || pos >= len)
        return QString();
    qsizetype c = text.indexOf(separator, pos);
    if (!marker.isEmpty()) {
        const qsizetype m = text.indexOf(marker, pos);
        pos = m >= 0 ? qint32(m + marker.size()) : 0;
    }
    // Without a further separator the token runs to the end of the text. For "k:v,x" with
    // separator "," and marker ":", the first call gives "v" and leaves position 4.
    if (c < 0) {
        c = len + 1;
        if (pos == 0) {
            pos = qint32(c);
            return text;
        }
    }
    // The comparison keeps a negative length from mid, which would take it as the whole rest.
    const QString token = c > pos ? text.mid(pos, c - pos) : QString();
    pos = qint32(c) + 1;
    return token;
}

QString GetNextBraced(const QString &text, qint32 &pos)
{
    if (pos >= 0 && pos < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), pos);
        const qsizetype close = open >= 0 ? text.indexOf(QLatin1Char('}'), open) : -1;
        if (close >= 0) {
            pos = qint32(close) + 1;
            return text.mid(open, close - open + 1);
        }
    }
    pos = -1;
    return QString();
}

QString GetJsonValue(const QString &text, const QString &name, const QString &separator)
{
    if (name.isEmpty())
        return QString();
    qsizetype occ = text.indexOf(name);
    if (occ < 0)
        return QString();
    qsizetype v = -1;
    if (!separator.isEmpty()) {
        const QString wanted = name.trimmed();
        for (;;) {
            const qsizetype s = text.indexOf(separator, occ);
            if (s < 0)
                return QString();
            // The text from the hit to the separator must be the whole name: a search for Flow
            // passes over "FlowMax":1 and goes on behind its separator.
            if (unquotedTrimmed(text.mid(occ, s - occ)).compare(wanted, Qt::CaseInsensitive) == 0) {
                v = s;
                break;
            }
            occ = text.indexOf(name, s + separator.size());
            if (occ < 0)
                return QString();
        }
    } else {
        v = occ + name.trimmed().size();
    }
    const qsizetype comma = text.indexOf(QLatin1Char(','), v + 1);
    const qsizetype q1 = text.indexOf(QLatin1Char('"'), v + 1);
    // A quote behind the next comma belongs to a later field, so an unquoted number is not
    // mistaken for a quoted value.
    if (q1 >= 0 && (comma < 0 || q1 < comma)) {
        const qsizetype q2 = text.indexOf(QLatin1Char('"'), q1 + 1);
        if (q2 >= 0)
            return text.mid(q1 + 1, q2 - q1 - 1);
    }
    // The last field has no comma, so the text's final character is left out as the closing brace:
    // {"P":12} gives 12.
    const qsizetype end = comma >= 0 ? comma : text.size() - 1;
    if (end <= v + 1)
        return QString();
    return unquotedTrimmed(text.mid(v + 1, end - v - 1));
}
