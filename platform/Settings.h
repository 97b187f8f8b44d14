#pragma once
// The settings store: the registry sections of the program (Options, Path,
// Settings, grid widths ...) kept in QSettings, organisation "Molvera",
// application "Quarvelo", one group per section. Section and key names are
// matched without regard to case, as the registry does: "OPTIONS"/"Options"
// and "INSTALLATION"/"Installation" address the same value. The settings file
// is created readable and writable by its owner only (mode 0600); no password
// is ever written to it.

#include <QMutex>
#include <QHash>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace qv {

class Settings {
public:
    static Settings &instance();

    // Keeps the settings in an INI file of its own (tests, headless runs).
    void useFile(const QString &path);
    // Back to the user's settings of the program.
    void useUserSettings();
    QString fileName() const;

    bool contains(const QString &section, const QString &key) const;
    QVariant value(const QString &section, const QString &key, const QVariant &def = {}) const;
    // The registry's integer read: a stored text is converted like atoi; absent gives def.
    int intValue(const QString &section, const QString &key, int def) const;
    QString stringValue(const QString &section, const QString &key, const QString &def = {}) const;
    void setValue(const QString &section, const QString &key, const QVariant &value);
    void remove(const QString &section, const QString &key);
    QStringList keys(const QString &section) const;
    void sync();

private:
    Settings();
    QString storedGroup(const QString &section) const;
    QString storedPath(const QString &section, const QString &key) const;
    QStringList spellings(const QString &section) const;
    void ensureIndex() const;
    void dropIndex();

    mutable QMutex m_mutex{};
    std::unique_ptr<QSettings> m_settings;
    bool m_private = false; // the file exists with mode 0600 (made before the first write)
    mutable bool m_indexed = false;
    mutable QHash<QString, QString> m_groups; // lower-case name -> stored spelling
    mutable QHash<QString, QString> m_keys;   // "group/key" in lower case -> stored "group/key"
    // The values read, by section and key as asked for, until the next
    // write, removal, sync or change of file (a missing value as none).
    mutable QHash<QString, QVariant> m_values;
};

// The framework's profile calls, over the settings store.
int GetProfileInt(const QString &section, const QString &key, int def);
QString GetProfileString(const QString &section, const QString &key, const QString &def = {});
bool WriteProfileInt(const QString &section, const QString &key, int value);
bool WriteProfileString(const QString &section, const QString &key, const QString &value);

} // namespace qv
