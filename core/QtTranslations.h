#pragma once
// Qt's own texts (the buttons of standard dialogs, the print dialog, the
// command-line usage) in the interface language: Qt's translation catalogue
// for the language, installed for the whole program.

#include <QLocale>
#include <QString>

namespace qv {

// The locale of a language as the settings and the language database name it
// ("Italiano", "English", "Deutsch"): the language whose native or English
// name it is, in its main country; the C locale when no language matches.
QLocale localeOfLanguage(const QString &languageName);

// Installs Qt's translations (catalogue "qtbase") of the language, in place of
// those installed before; an empty name, English or a language Qt has no
// catalogue for leave Qt's own English. True when a catalogue was installed.
bool installQtTranslations(const QString &languageName);

// The locale of the language installed last (dates and times the program
// shows); the C locale before any.
QLocale interfaceLocale();

} // namespace qv
