#include "platform/Settings.h"

#include <QDir>
#include <QSet>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {
// The settings file is its owner's alone: created so before QSettings first
// writes it (QSettings replaces it keeping its mode) and narrowed when found wider.
void keepPrivate(const QString &path, bool create)
{
    if (path.isEmpty() || (!create && !QFileInfo::exists(path)))
        return;
    if (create)
        QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | (create ? O_CREAT : 0) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
            ::fchmod(fd, 0600);
        ::close(fd);
    }
}
} // namespace

Settings &Settings::instance()
{
    static Settings s;
    return s;
}

Settings::Settings()
    : m_settings(std::make_unique<QSettings>(QStringLiteral("Molvera"), QStringLiteral("Quarvelo")))
{
    keepPrivate(m_settings->fileName(), false);
}

void Settings::useFile(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    m_settings->sync();
    keepPrivate(path, false);
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    m_private = false;
    dropIndex();
    m_values.clear();
}

void Settings::useUserSettings()
{
    QMutexLocker lock(&m_mutex);
    m_settings->sync();
    m_settings = std::make_unique<QSettings>(QStringLiteral("Molvera"), QStringLiteral("Quarvelo"));
    keepPrivate(m_settings->fileName(), false);
    m_private = false;
    dropIndex();
    m_values.clear();
}

QString Settings::fileName() const
{
    QMutexLocker lock(&m_mutex);
    return m_settings->fileName();
}

// The stored spellings of every section and key, by their lower-case names,
// built once per settings file and kept in step with this object's writes. A
// file may hold one section under two spellings ("[Options]" and "[OPTIONS]",
// written by different releases): the keys of both are found, and a key
// stored under both is read from the spelling the store lists first.
void Settings::ensureIndex() const
{
    if (m_indexed)
        return;
    m_groups.clear();
    m_keys.clear();
    const QStringList groups = m_settings->childGroups();
    for (const QString &g : groups) {
        const QString lg = g.toLower();
        if (!m_groups.contains(lg))
            m_groups.insert(lg, g); // new keys go to the first spelling
        m_settings->beginGroup(g);
        const QStringList keys = m_settings->childKeys();
        m_settings->endGroup();
        for (const QString &k : keys) {
            const QString path = lg + QLatin1Char('/') + k.toLower();
            if (!m_keys.contains(path))
                m_keys.insert(path, g + QLatin1Char('/') + k);
        }
    }
    m_indexed = true;
}

void Settings::dropIndex()
{
    m_indexed = false;
    m_groups.clear();
    m_keys.clear();
}

// The spelling under which a section is stored, or the given one when it is new.
QString Settings::storedGroup(const QString &section) const
{
    ensureIndex();
    return m_groups.value(section.toLower(), section);
}

// The stored "section/key" of a value, whichever spelling of the section
// holds it; a new value goes to the section's first spelling.
QString Settings::storedPath(const QString &section, const QString &key) const
{
    ensureIndex();
    const QString found = m_keys.value(section.toLower() + QLatin1Char('/') + key.toLower());
    return found.isEmpty() ? storedGroup(section) + QLatin1Char('/') + key : found;
}

bool Settings::contains(const QString &section, const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    return m_settings->contains(storedPath(section, key));
}

QVariant Settings::value(const QString &section, const QString &key, const QVariant &def) const
{
    QMutexLocker lock(&m_mutex);
    // Options are read at every step of a computation: a value read once is
    // answered from memory until this object writes, removes or syncs.
    const QString asked = section + QChar(0x1f) + key;
    auto known = m_values.constFind(asked);
    if (known == m_values.constEnd())
        known = m_values.insert(asked, m_settings->value(storedPath(section, key)));
    return known->isValid() ? *known : def;
}

int Settings::intValue(const QString &section, const QString &key, int def) const
{
    const QVariant v = value(section, key);
    if (!v.isValid())
        return def;
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::UInt)
        return v.toInt();
    const QByteArray text = v.toString().toLatin1();
    return std::atoi(text.constData());
}

QString Settings::stringValue(const QString &section, const QString &key, const QString &def) const
{
    const QVariant v = value(section, key);
    return v.isValid() ? v.toString() : def;
}

namespace {

// Whether the value stored already is the one to be written: a value read
// from the file is its text, which the number, truth or text written
// becomes in the file.
bool alreadyStored(const QVariant &stored, const QVariant &value)
{
    if (!stored.isValid() || !value.isValid())
        return false;
    if (stored.metaType() == value.metaType())
        return stored == value;
    if (stored.typeId() != QMetaType::QString)
        return false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return stored.toString() == value.toString();
    default: return false;
    }
}

} // namespace

void Settings::setValue(const QString &section, const QString &key, const QVariant &value)
{
    QMutexLocker lock(&m_mutex);
    if (!m_private) {
        keepPrivate(m_settings->fileName(), true);
        m_private = true;
    }
    m_values.clear();
    const QString path = storedPath(section, key);
    // A value written again unchanged (the release, the folders and the
    // defaults every start writes) leaves the file alone: the file is
    // written, and made safe on the disk, only when something changed.
    if (!alreadyStored(m_settings->value(path), value))
        m_settings->setValue(path, value);
    const QString g = path.section(QLatin1Char('/'), 0, 0);
    const QString lg = section.toLower();
    if (!m_groups.contains(lg))
        m_groups.insert(lg, g);
    const QString lower = lg + QLatin1Char('/') + key.toLower();
    if (!m_keys.contains(lower))
        m_keys.insert(lower, path);
}

// The stored spellings of a section ("Options", "OPTIONS" ...).
QStringList Settings::spellings(const QString &section) const
{
    const QString lg = section.toLower();
    QStringList out;
    const QStringList groups = m_settings->childGroups();
    for (const QString &g : groups)
        if (g.toLower() == lg)
            out << g;
    return out;
}

// Removes the value under every spelling of its section and key, so that no
// other spelling comes forward in its place.
void Settings::remove(const QString &section, const QString &key)
{
    QMutexLocker lock(&m_mutex);
    const QString lk = key.toLower();
    for (const QString &g : spellings(section)) {
        m_settings->beginGroup(g);
        const QStringList keys = m_settings->childKeys();
        for (const QString &k : keys)
            if (k.toLower() == lk)
                m_settings->remove(k);
        m_settings->endGroup();
    }
    m_keys.remove(section.toLower() + QLatin1Char('/') + lk);
    m_values.clear();
}

// The keys of a section over all its spellings, each once (its first spelling).
QStringList Settings::keys(const QString &section) const
{
    QMutexLocker lock(&m_mutex);
    QStringList out;
    QSet<QString> seen;
    for (const QString &g : spellings(section)) {
        m_settings->beginGroup(g);
        const QStringList k = m_settings->childKeys();
        m_settings->endGroup();
        for (const QString &key : k)
            if (!seen.contains(key.toLower())) {
                seen.insert(key.toLower());
                out << key;
            }
    }
    return out;
}

void Settings::sync()
{
    QMutexLocker lock(&m_mutex);
    m_settings->sync();
    m_values.clear(); // the file may hold another program's changes now
    keepPrivate(m_settings->fileName(), false);
}

int GetProfileInt(const QString &section, const QString &key, int def)
{
    return Settings::instance().intValue(section, key, def);
}

QString GetProfileString(const QString &section, const QString &key, const QString &def)
{
    return Settings::instance().stringValue(section, key, def);
}

bool WriteProfileInt(const QString &section, const QString &key, int value)
{
    Settings::instance().setValue(section, key, value);
    return true;
}

bool WriteProfileString(const QString &section, const QString &key, const QString &value)
{
    Settings::instance().setValue(section, key, value);
    return true;
}

} // namespace qv
