#pragma once
// Cursors that cut a text into lines, fields and tokens, and the readers of
// the flat JSON answers of a fan-selection service. The caller keeps an
// integer position into the text; each call returns the next piece and moves
// the position.

#include <QString>

// The next line up to a line feed (a carriage return before it stays). At the
// end of the text: "" and the position back to 0.
QString GetNextLine(const QString &text, qint32 &pos);
// The next field up to ";" ("a;b" gives a, b, then "").
QString GetNextField(const QString &text, qint32 &pos);
// The next token up to the separator, starting after the marker when one is given.
QString GetNextToken(const QString &text, qint32 &pos, const QString &separator, const QString &marker = QString());
// The next block from "{" to the first "}" after it, braces included; "" and
// position -1 when there is none. Nested braces are not matched.
QString GetNextBraced(const QString &text, qint32 &pos);
// The value of a named field of a flat JSON-like text: a quoted value without
// its quotes (commas inside kept), or the text up to the next comma, trimmed.
QString GetJsonValue(const QString &text, const QString &name, const QString &separator);
