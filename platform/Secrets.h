#pragma once
// Secrets in use (database passwords, pass phrases, keys) are registered here
// when they are read from the settings or the environment, so that texts bound
// for a log or a message box can be cleaned of them.

#include <QString>

namespace qv {

// Remembers a secret value for the run (values shorter than 3 characters are ignored).
void registerSecret(const QString &value);
// The text with every registered secret and every "password=..." / "pwd=..."
// value replaced by "****".
QString maskSecrets(const QString &text);

} // namespace qv
