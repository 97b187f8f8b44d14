/*
 * Turns text and colours into RTF fragments; the only state kept between calls is the caller's
 * colour table.
 */
#include "documents/RtfText.h"

QByteArray qv::RtfText(const QString &text)
{
    QByteArray out;
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 32) {
            // Other control characters, carriage return included, are dropped.
            continue;
        } else if (u < 128) {
            out += char(u);
        } else {
            // RTF reads the number as signed 16-bit, so U+FF01 (65281) is written as -255.
            out += "\\u" + QByteArray::number(qint16(u)) + "\\'3f";
        }
    }
    return out;
}

QByteArray qv::RtfColourIndex(const QColor &c, QList<QColor> &table)
{
    qsizetype i = table.indexOf(c);
    if (i < 0) {
        table.append(c);
        i = table.size() - 1;
    }
    // The first colour put into an empty table gets 1.
    return QByteArray::number(i + 1);
}
