/*
 * Finds the locale for a language name, loads Qt's catalogue for it and keeps both in one shared
 * holder, from which interfaceLocale() answers.
 */
#include "core/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace qv {

namespace {
struct Installed {
    std::unique_ptr<QTranslator> translator;
    QLocale locale = QLocale::c();
};
Installed &installed()
{
    static Installed i;
    return i;
}
} // namespace

QLocale localeOfLanguage(const QString &languageName)
{
    const QString name = languageName.trimmed();
    if (name.isEmpty())
        return QLocale::c();
    for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = QLocale::Language(l);
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0)
            return QLocale(language);
        // For a language without data of its own QLocale yields another language's locale, whose
        // native name must not count as a match.
        const QLocale locale(language);
        if (locale.language() == language && locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0)
            return locale;
    }
    return QLocale::c();
}

bool installQtTranslations(const QString &languageName)
{
    Installed &i = installed();
    if (i.translator) {
        // Qt keeps only the pointer, so the translator is taken out there before it is destroyed.
        QCoreApplication::removeTranslator(i.translator.get());
        i.translator.reset();
    }
    // Set before the early exits, so interfaceLocale() follows the language even when no catalogue
    // gets installed.
    i.locale = localeOfLanguage(languageName);
    if (i.locale.language() == QLocale::C || i.locale.language() == QLocale::English || !QCoreApplication::instance())
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(i.locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    i.translator = std::move(translator);
    return true;
}

QLocale interfaceLocale()
{
    return installed().locale;
}

} // namespace qv
