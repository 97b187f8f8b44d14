#include "core/ui/ModuleVersion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

void CModuleVersion::reset()
{
    m_numbers = {0, 0, 0, 0};
    m_valid = false;
    m_time = QDateTime();
    m_codePage = 1252;
    m_language = 0;
}

std::array<int, 4> CModuleVersion::programRelease()
{
    return {QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_PATCH, QV_VERSION_TWEAK};
}

bool CModuleVersion::parseRelease(const QString &fileName, std::array<int, 4> &out)
{
    // The four numbers must end the name: "libx.so.1.2.3.4" gives 1, 2, 3, 4, but "x-1.2.3.4.so"
    // does not match.
    static const QRegularExpression re(QStringLiteral("[.-](\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)$"));
    const QRegularExpressionMatch m = re.match(QFileInfo(fileName).fileName());
    if (!m.hasMatch())
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int n = m.captured(i + 1).toInt(&ok);
        // Each part must fit 16 bits, so 65535 passes and 65536 fails. out may already hold the
        // earlier parts then and counts only when the answer is true.
        if (!ok || n < 0 || n > 0xFFFF)
            return false;
        out[size_t(i)] = n;
    }
    return true;
}

bool CModuleVersion::readRelease(const QString &fileName)
{
    const QFileInfo fi(fileName);
    if (!fi.exists())
        return false;
    // The program's own file, found once: it does not move while it runs.
    static const QString app = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString canonical = fi.canonicalFilePath();
    if (!app.isEmpty() && canonical == app) {
        m_numbers = programRelease();
        return true;
    }
    std::array<int, 4> n{};
    // The link's target is tried first: "libx.so.1" may lead to "libx.so.1.2.3.4". The name as
    // given comes second.
    if (parseRelease(canonical, n) || parseRelease(fi.absoluteFilePath(), n)) {
        m_numbers = n;
        return true;
    }
    return false;
}

bool CModuleVersion::GetFileVersionInfo(const QString &fileName)
{
    reset();
    const QFileInfo fi(fileName);
    if (fi.exists())
        m_time = fi.lastModified().toLocalTime();
    m_valid = readRelease(fileName);
    return m_valid;
}

bool CModuleVersion::GetFixedFileInfo(const QString &fileName)
{
    reset();
    m_valid = readRelease(fileName);
    return m_valid;
}

QString CModuleVersion::fourPartText() const
{
    return QString::asprintf("%d.%d.%d.%d", m_numbers[0], m_numbers[1], m_numbers[2], m_numbers[3]);
}

QString CModuleVersion::threePartText() const
{
    return QString::asprintf("%d.%d.%d", m_numbers[0], m_numbers[1], m_numbers[2]);
}
