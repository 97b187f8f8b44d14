#pragma once
// The process-wide option store: numeric and text options, the print-override
// map and the two id lists, filled once at start-up from the main
// configuration text and the table VALORI STANDARD, read-only afterwards.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class QSqlDatabase;

extern QHash<QString, double> OptionValues;
extern QHash<QString, QString> OptionTexts;
extern QHash<QString, qint32> PrintOfferFlags;
extern QList<qint32> MenuItemsToDelete;
extern QList<qint32> CtrlsToHide;

// The numeric option of a key, -1 when absent.
double GetOptionValue(const QString &key);
// The text option of a key, "" when absent.
QString GetOptionText(const QString &key);

// Parses a deciphered configuration text into the store (adds only).
// False only when there is no text to read at all (a null buffer).
bool ReadConfigFile(const QByteArray &text);

// Checks a deciphered configuration text before it is read: it must be text
// (no control characters other than tabs and line ends), end with a line end
// (a text that stops inside a line was cut), every line a section header
// "[NAME]", an entry "KEY=VALUE" or blank, with at least one section,
// and it must give the keys the start-up needs: the numeric options TEMPLATE
// and COMPANY (integers) and the text option USOINTERNO. False with the reason
// (which names keys and lines, never values).
bool CheckConfigText(const QByteArray &text, QString *problem = nullptr);

// What the start-up empties before reading: text options, print overrides, id lists.
void ClearConfigOptions();
// Empties all five containers (tests, a new start).
void ResetOptionStore();

// Adds every row of [VALORI STANDARD] of the machines database to the numeric
// options (column 2 the key, at most 49 characters kept; column 3 the value).
// Returns the number of rows read; -1 when the query fails, after showing the
// database's error records.
int AddStandardValues(const QSqlDatabase &machines);

namespace qv {
// The C library's text-to-integer reading: leading blanks, a sign, digits up to
// the first other character; no digits give 0.
qint32 atoiText(const QString &text);
} // namespace qv
