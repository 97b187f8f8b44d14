/*
 * Turns the program's argument list into a StartRequest that says whether to start normally, print
 * something and end, or refuse. The arguments are first normalised, then parsed against one table
 * of switches, and the outcomes are tested in a fixed order where the first match returns. Nothing
 * is printed and the process is not ended here: the text goes into output, and exitCode() gives
 * the matching process result. The language tables are consulted only on the paths that produce
 * text, and only when the caller asks for it.
 */
#include "app/CommandLine.h"

#include "app/CTAApp.h"
#include "platform/MessageBox.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// Qt's own switches, which QApplication takes off the command line later:
// they pass here, out of the usage. The first group takes a value.
const char *const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                       "geometry", "qwindowtitle", "title", "qwindowicon", "icon", "session", "style",
                                       "stylesheet", "display", "name", "qmljsdebugger"};
const char *const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// A text of the command line: the language tables when asked, else English.
QString text(bool fromTables, int id, const char *english, const char *italian)
{
    // Both literals are decoded as UTF-8 because the Italian ones hold accented letters, such as
    // the one in "unità".
    const QString en = QString::fromUtf8(english);
    return fromTables ? qv::StartupText(id, en, QString::fromUtf8(italian)) : en;
}

// Declares every accepted switch on the given parser; a name not declared here makes parse() fail,
// so the start is refused. Call it once per parser, since addOption() rejects a name that is
// already taken.
void build(QCommandLineParser &parser, bool texts)
{
    parser.setApplicationDescription(text(texts, 3430001, "Configures, sizes, prices and documents air handling units.",
                                          "Configura, dimensiona, prezza e documenta unità di trattamento aria."));
    // "-embedding", as an automation client passes it, is a long switch.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")},
                      text(texts, 3430006, "Shows this help and ends.", "Mostra questo aiuto e termina.")});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")},
                      text(texts, 3430007, "Shows the version and ends.", "Mostra la versione e termina.")});
    parser.addOption({QStringLiteral("embedding"),
                      text(texts, 3430002, "Start as an embedded automation server (not available: the program ends).",
                           "Avvio come server di automazione incorporato (non disponibile: il programma termina).")});
    parser.addOption({QStringLiteral("automation"),
                      text(texts, 3430003, "Start as an automation server (not available: the program ends).",
                           "Avvio come server di automazione (non disponibile: il programma termina).")});
    parser.addOption({QStringLiteral("regression-test"),
                      text(texts, 3489010, "Recomputes the stored test offers, compares them with the valid test and ends "
                                           "(0 positive, 1 negative, 2 failed).",
                           "Ricalcola le offerte di test, le confronta con il test valido e termina "
                           "(0 positivo, 1 negativo, 2 fallito).")});
    parser.addOption({QStringLiteral("write-baseline"),
                      text(texts, 3489011, "With --regression-test: writes the run as the valid test's SQL rows.",
                           "Con --regression-test: scrive il test come righe SQL del test valido."),
                      QStringLiteral("file")});
    for (const char *name : kQtValueOptions) {
        // The value name makes the parser consume the next argument. Without it, "-style fusion"
        // would leave "fusion" as a positional argument and the start would be refused.
        QCommandLineOption qt(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    for (const char *name : kQtFlagOptions) {
        QCommandLineOption qt(QString::fromLatin1(name));
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
}

// Automation clients write the switches in any case ("-Embedding", "/Automation").
QStringList normalised(QStringList arguments)
{
    // Starts at 1 because entry 0 is the program's own name, which the parser also expects there.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // Works on a lower-case copy, so arguments other than the two automation switches keep
        // their case, file names included. For example, "/Automation" becomes "-automation", then
        // bare "automation", and is stored as "--automation", while "/tmp/A" stays as it was.
        QString a = arguments.at(i).toLower();
        if (a.startsWith(QLatin1Char('/')))
            a.replace(0, 1, QLatin1Char('-'));
        const QString bare = a.startsWith(QLatin1String("--")) ? a.mid(2) : a.mid(1);
        if (a.startsWith(QLatin1Char('-')) && (bare == QLatin1String("embedding") || bare == QLatin1String("automation")))
            arguments[i] = QStringLiteral("--") + bare;
    }
    return arguments;
}

} // namespace

namespace qv {

// A normal start, help and version all give 0, so the caller has to look at action to know whether
// to go on.
int StartRequest::exitCode() const
{
    switch (action) {
    case Action::Automation: return 1;
    case Action::Refused: return 2;
    default: return 0;
    }
}

StartRequest parseCommandLine(const QStringList &arguments, bool texts)
{
    StartRequest r;
    const QStringList args = normalised(arguments);
    QCommandLineParser parser;
    // Built with the English texts, since this parser only decides the outcome and its
    // descriptions are never shown.
    build(parser, false);
    // parse() only reports failure, whereas process() would print and exit by itself.
    const bool parsed = parser.parse(args);
    // The usage is made with the texts only when it is shown.
    const auto usage = [&] {
        QCommandLineParser shown;
        build(shown, texts);
        shown.parse(args);
        return shown.helpText();
    };
    // Comes first, so an unknown switch or a missing value is refused even when --help is also
    // given.
    if (!parsed) {
        r.action = StartRequest::Action::Refused;
        r.output = parser.errorText() + QLatin1Char('\n') + usage();
        return r;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        r.action = StartRequest::Action::Help;
        r.output = usage();
        return r;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        r.action = StartRequest::Action::Version;
        r.output = QStringLiteral("%1 %2\n").arg(qv::applicationTitle(), QCoreApplication::applicationVersion());
        return r;
    }
    // Tested after help and version but before automation: "--help x" shows the help, while
    // "--embedding x" is refused with code 2 instead of ending with 1.
    if (!parser.positionalArguments().isEmpty()) {
        r.action = StartRequest::Action::Refused;
        r.output = text(texts, 3430004, "Quarvelo opens no files; unexpected argument:",
                        "Quarvelo non apre file; argomento inatteso:")
                   + QLatin1Char(' ') + parser.positionalArguments().join(QLatin1Char(' ')) + QLatin1Char('\n') + usage();
        return r;
    }
    if (parser.isSet(QStringLiteral("embedding")) || parser.isSet(QStringLiteral("automation"))) {
        r.action = StartRequest::Action::Automation;
        r.output = text(texts, 3430005,
                        "Quarvelo was started as an automation server, which it does not provide on this system: "
                        "no window is opened and the program ends.",
                        "Quarvelo è stato avviato come server di automazione, che su questo sistema non offre: "
                        "nessuna finestra viene aperta e il programma termina.")
                   + QLatin1Char('\n');
        return r;
    }
    r.regressionTest = parser.isSet(QStringLiteral("regression-test"));
    // Empty when the switch is absent. It is read independently of --regression-test, so a file
    // name can be set while regressionTest is false.
    r.baselineFile = parser.value(QStringLiteral("write-baseline"));
    return r;
}

} // namespace qv
