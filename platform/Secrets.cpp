/*
 * Masks text in two passes: first values that follow a password-like key, then registered secrets
 * wherever they occur, under the mutex that also guards registration.
 */
#include "platform/Secrets.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>

namespace qv {
namespace {
QMutex &secretsMutex()
{
    static QMutex m;
    return m;
}
QSet<QString> &secrets()
{
    static QSet<QString> s;
    return s;
}
} // namespace

void registerSecret(const QString &value)
{
    // A very short value would also blank out ordinary text that happens to contain it.
    if (value.size() < 3)
        return;
    QMutexLocker lock(&secretsMutex());
    secrets().insert(value);
}

QString maskSecrets(const QString &text)
{
    // An unquoted value ends at a semicolon or white space: "pwd=ab;db=x" becomes "pwd=****;db=x".
    static const QRegularExpression keyed(
        QStringLiteral(R"(\b(pass(?:word|phrase|\s*phrase)?|pwd)(\s*[=:]\s*)("[^"]*"|'[^']*'|[^;\s]*))"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(keyed, QStringLiteral("\\1\\2****"));
    QMutexLocker lock(&secretsMutex());
    for (const QString &s : std::as_const(secrets()))
        out.replace(s, QStringLiteral("****"));
    return out;
}

} // namespace qv
