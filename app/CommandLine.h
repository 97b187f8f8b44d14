#pragma once
// The program's command line: what a start asks for before any window opens.
// "--help" and "--version" print and end; "--embedding" and "--automation"
// (the switches of a start by an automation client) end with a note, since
// the program runs no automation server; anything else it does not know is
// refused with the usage. Qt's own switches (-platform, -style, ...) pass.

#include <QString>
#include <QStringList>

namespace qv {

struct StartRequest {
    enum class Action { Run, Help, Version, Automation, Refused };
    Action action = Action::Run;
    // What the program writes before it ends: the usage (Help, and after the
    // error for Refused), the version line, or the automation note.
    QString output;
    // "--regression-test [--write-baseline FILE]": the regression test runs
    // without a window and its result is the exit code.
    bool regressionTest = false;
    QString baselineFile;
    // Standard output for Help and Version, standard error otherwise.
    bool toStandardError() const { return action == Action::Automation || action == Action::Refused; }
    // 0 for Help and Version, 1 for Automation, 2 for Refused.
    int exitCode() const;
};

// Reads the arguments as the process got them (the program name first).
// texts: the command line's own texts come from the language tables of the
// installation (false: the built-in English ones; the usage is not needed).
StartRequest parseCommandLine(const QStringList &arguments, bool texts = true);

} // namespace qv
