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
    if (v == QLatin1String("~") || v.startsWith(QLatin1String("~/")))
        return withSlash(QDir::cleanPath(QDir::homePath() + v.mid(1)));
    // "C:/..." stays as it is only where such a folder exists on this machine.
    if (QDir::isAbsolutePath(v))
        return withSlash(QDir::cleanPath(v));
    return withSlash(QDir::cleanPath(dataRoot() + QLatin1Char('/') + v));
}

QString storedFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    const auto inside = [&clean](const QString &base) -> QString {
        const QString b = QDir::cleanPath(base);
        if (b.isEmpty() || b == QLatin1String("/"))
            return QString();
        if (clean == b)
            return QStringLiteral(".");
        if (clean.startsWith(b + QLatin1Char('/')))
            return clean.mid(b.size() + 1);
        return QString();
    };
    // The installation first: it may itself lie in the home folder.
    const QString inRoot = inside(dataRoot());
    if (!inRoot.isEmpty())
        return withSlash(inRoot == QLatin1String(".") ? inRoot : QStringLiteral("./") + inRoot);
    const QString inHome = inside(QDir::homePath());
    if (!inHome.isEmpty())
        return withSlash(inHome == QLatin1String(".") ? QStringLiteral("~") : QStringLiteral("~/") + inHome);
    return withSlash(clean);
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
