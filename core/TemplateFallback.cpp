#include "core/TemplateFallback.h"
#include "core/Picture.h"

#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qv {
namespace {

QString &namedRoot()
{
    static QString root;
    return root;
}

QStringList &used()
{
    static QStringList names;
    return names;
}

QString folderOf(const QString &path) { return QDir::cleanPath(QFileInfo(path).absolutePath()); }

} // namespace

QString shippedDataRoot()
{
    if (!namedRoot().isEmpty())
        return namedRoot();
    if (!QCoreApplication::instance())
        return QString();
    // Found once: the program does not move while it runs.
    static const QString beside = programDataRoot(QCoreApplication::applicationDirPath());
    return beside;
}

void setShippedDataRoot(const QString &root)
{
    namedRoot() = root;
}

QString shippedTemplateFor(const QString &file)
{
    // The installation's own file, the common case, is looked at first: the
    // program's folder is sought only for a file it lacks.
    if (AnswerInFolderScope(QStringLiteral("file there\n") + file, [&file] { return QFileInfo::exists(file); }))
        return QString();
    // Only the installation's own folder: a variant folder's template is
    // optional, and the program's folder has nothing to add to itself.
    const QString installation = QDir::cleanPath(folderSetting(QStringLiteral("ReportPath"), QStringLiteral(".\\rpt\\")));
    if (folderOf(file) != installation)
        return QString();
    const QString root = shippedDataRoot();
    if (root.isEmpty())
        return QString();
    const QString shipped = QDir::cleanPath(root + QStringLiteral("/rpt"));
    if (installation == shipped)
        return QString();
    const QString name = QFileInfo(file).fileName();
    if (!isPlainFileName(name))
        return QString();
    const QString candidate = shipped + QLatin1Char('/') + name;
    if (!QFileInfo(candidate).isFile())
        return QString();
    const QString noted = QFileInfo(name).completeBaseName() + QStringLiteral(".ogl");
    if (!used().contains(noted, Qt::CaseInsensitive))
        used().append(noted);
    return candidate;
}

QStringList takeShippedTemplatesUsed()
{
    QStringList names;
    names.swap(used());
    return names;
}

} // namespace qv
