#include "core/AppHelpers.h"

#include "core/Secrets.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <chrono>

namespace {

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QMutex &logMutex()
{
    static QMutex m;
    return m;
}

qint64 &logStart()
{
    static qint64 start = 0;
    return start;
}

int option(const char *key)
{
    return qv::GetProfileInt(QStringLiteral("Options"), QString::fromLatin1(key), 0);
}

} // namespace

QString LogFilePath()
{
    const QString name = option("TESTFILTRI") != 0 ? QStringLiteral("logBrenvik-TESTFILTRI.log")
                                                   : QStringLiteral("logBrenvik.log");
    return qv::documentsFolder() + name;
}

bool LogIsOn() { return option("KEYLOGFILE") != 0 || option("TESTFILTRI") != 0; }

void WriteLogLine(const QString &text)
{
    const int keyLog = option("KEYLOGFILE");
    const int testFilters = option("TESTFILTRI");
    if (keyLog == 0 && testFilters == 0)
        return;
    QMutexLocker lock(&logMutex());
    const qint64 now = nowMs();
    if (logStart() == 0)
        logStart() = now;
    if (option("KEYTEST") != 1 && keyLog != 1 && testFilters != 1)
        return; // a value of 2 starts the clock but writes nothing
    const QString path = LogFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    if (!text.isEmpty()) {
        const QString line = QStringLiteral("%1\t%2\n").arg(qint32(now - logStart())).arg(qv::maskSecrets(text));
        f.write(line.toUtf8());
    }
}

int GetDecimals(const std::array<double, 4> &table, int def, int kind)
{
    if (kind >= 0 && kind < 4 && table[size_t(kind)] >= 0)
        return int(table[size_t(kind)]);
    return def;
}

int DeleteFilesInFolder(const QString &folder)
{
    constexpr qsizetype kBuffer = 1024;
    if (folder.isEmpty() || folder.size() + 4 + 2 > kBuffer)
        return 87;
    QDir dir(folder);
    if (!dir.exists())
        return 2;
    int result = 0;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : files) {
        if (!QFile::remove(fi.absoluteFilePath()))
            result = 5;
    }
    return result;
}

QString GetCalcDllVersionText(int kind, const LibraryVersionReader &reader)
{
    const QString na = QStringLiteral("N.A.");
    auto read = [&](const QString &file) { return reader ? reader(file) : QString(); };
    auto single = [&](const QString &file) {
        const QString v = read(file);
        return v.isEmpty() ? na : v;
    };
    auto inFilesFolder = [&](const QString &name) {
        const QString folder = qv::resolveFolder(qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("INSTALLATION")))
                               + QStringLiteral("files.dll");
        return single(qv::fileInFolder(folder, name));
    };
    switch (kind) {
    case 0:
        return single(QStringLiteral("calcdll.dll"));
    case 1:
        return inFilesFolder(QStringLiteral("recamB.dll"));
    case 2:
        return inFilesFolder(QStringLiteral("RotaLib_eco.dll"));
    case 3:
        return single(QStringLiteral("Heatex32.dll"));
    case 4:
        return single(QStringLiteral("Klingenburg.dll"));
    case 5:
        return single(QStringLiteral("sirelib.dll"));
    case 6: {
        QStringList found;
        for (const char *name : {"CalculoAguaCaliente.dll", "CalculoAguaFria.dll", "CalculoRecuperadora.dll"}) {
            const QString v = read(QString::fromLatin1(name));
            if (!v.isEmpty())
                found << v;
        }
        return found.isEmpty() ? na : found.join(QStringLiteral(" - "));
    }
    case 7: {
        QString name = qv::GetProfileString(QStringLiteral("Path"), QStringLiteral("PATHRECALC"), QStringLiteral("REcalc.dll"));
        if (name.trimmed().isEmpty())
            name = QStringLiteral("REcalc.dll");
        const QString v = read(name);
        return v.isEmpty() && name != QLatin1String("REcalc.dll") ? single(QStringLiteral("REcalc.dll"))
                                                                 : (v.isEmpty() ? na : v);
    }
    case 8:
        return single(QStringLiteral("EbmPapstFan.dll"));
    default:
        return na;
    }
}

LibraryVersionReader InstalledLibraryVersions(const QString &folder)
{
    return [folder](const QString &fileName) -> QString {
        const QFileInfo named(fileName);
        QString base = named.fileName();
        if (base.endsWith(QStringLiteral(".dll"), Qt::CaseInsensitive))
            base.chop(4);
        if (base.isEmpty())
            return {};
        const QDir dir(fileName.contains(QLatin1Char('/')) ? named.absolutePath() : folder);
        if (folder.isEmpty() && !fileName.contains(QLatin1Char('/')))
            return {};
        static const QRegularExpression version(QStringLiteral("\\.so\\.(\\d+(?:\\.\\d+){0,3})$"));
        const QStringList entries = dir.entryList({QStringLiteral("lib*.so")}, QDir::Files);
        for (const QString &entry : entries) {
            if (entry.mid(3, entry.size() - 6).compare(base, Qt::CaseInsensitive) != 0)
                continue;
            const QString real = QFileInfo(dir.filePath(entry)).canonicalFilePath();
            const QRegularExpressionMatch m = version.match(QFileInfo(real).fileName());
            if (!m.hasMatch())
                return {};
            QStringList parts = m.captured(1).split(QLatin1Char('.'));
            while (parts.size() < 4)
                parts << QStringLiteral("0");
            return parts.join(QLatin1Char('.'));
        }
        return {};
    };
}
