#include "platform/Paths.h"

#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qv {
namespace {
QString &chosenRoot()
{
    static QString root;
    return root;
}

QString withSlash(QString p)
{
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}
} // namespace

QString programDataRoot(const QString &programFolder)
{
    const QDir program(programFolder);
    const QString installed = QDir::cleanPath(program.absoluteFilePath(QStringLiteral("../share/quarvelo")));
    const QString built = QDir::cleanPath(program.absoluteFilePath(QStringLiteral("data")));
    for (const QString &candidate : {installed, built})
        if (QFileInfo(candidate + QStringLiteral("/brenvikmolvera.cfg")).isFile())
            return candidate;
    return built;
}

QString dataRoot()
{
    const QString env = qEnvironmentVariable("QUARVELO_DATA_ROOT");
    QString root = !env.isEmpty() ? env : chosenRoot();
    if (root.isEmpty() && QCoreApplication::instance()) {
        // Found once: the program does not move while it runs.
        static const QString beside = programDataRoot(QCoreApplication::applicationDirPath());
        root = beside;
    }
    return QDir::cleanPath(QDir(root).absolutePath());
}

void setDataRoot(const QString &folder)
{
    chosenRoot() = folder;
}

QString resolveFolder(const QString &value)
{
    QString v = value.trimmed();
    v.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (v.isEmpty())
        return withSlash(dataRoot());
    // "C:/..." stays as it is only where such a folder exists on this machine.
    if (QDir::isAbsolutePath(v))
        return withSlash(QDir::cleanPath(v));
    return withSlash(QDir::cleanPath(dataRoot() + QLatin1Char('/') + v));
}

QString folderSetting(const QString &key, const QString &def)
{
    return resolveFolder(GetProfileString(QStringLiteral("Path"), key, def));
}

QString documentsFolder()
{
    const QString env = qEnvironmentVariable("QUARVELO_DOCUMENTS");
    if (!env.isEmpty())
        return withSlash(QDir::cleanPath(QDir(env).absolutePath()));
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        docs = QDir::homePath() + QStringLiteral("/Documents");
    return withSlash(docs + QStringLiteral("/Quarvelo"));
}

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0))
            return false;
    return !(name.size() >= 2 && name.at(1) == QLatin1Char(':'));
}

QString fileInFolder(const QString &folder, const QString &name)
{
    if (!isPlainFileName(name))
        return {};
    return withSlash(folder) + name;
}

} // namespace qv
