#pragma once
// Texts cut to the length of a column or a fixed buffer. A cut never splits a
// character: a surrogate pair of UTF-16 stays whole (the cut falls before it)
// and an encoded text is cut after its last whole character.

#include <QByteArray>
#include <QString>

namespace qv {

// The first n UTF-16 units of text, one less when the n-th is the first half
// of a surrogate pair. Whole text when it is not longer than n; empty for n <= 0.
inline QString CutText(const QString &text, qsizetype n)
{
    if (n <= 0)
        return QString();
    if (text.size() <= n)
        return text;
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

// The text in the program's 8-bit encoding, cut to at most maxBytes bytes after
// a whole character (a multi-byte sequence is never split).
inline QByteArray CutLocal8Bit(const QString &text, qsizetype maxBytes)
{
    if (maxBytes <= 0)
        return QByteArray();
    QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() <= maxBytes)
        return bytes;
    // Shorten the text character by character until its encoding fits; the
    // encoding of a prefix of whole characters is a prefix of whole sequences.
    // Every UTF-16 unit takes at least one byte, so no more than maxBytes units fit.
    qsizetype n = CutText(text, maxBytes).size();
    bytes = text.left(n).toLocal8Bit();
    while (n > 0 && bytes.size() > maxBytes) {
        n = CutText(text, n - 1).size();
        bytes = text.left(n).toLocal8Bit();
    }
    return bytes;
}

} // namespace qv
