#pragma once
// The release and the last-write time of a program file or library.
// A release is four numbers major.minor.build.revision: the running program
// carries the project release; a shared library carries it in its versioned
// file name ("libname.so.1.0.0.0", also reached through a link), a program
// of a maker as "NAME-1.0.0.0" (reached through its link "NAME").

#include <QDateTime>
#include <QString>
#include <array>

class CModuleVersion {
public:
    // Reads the last-write time (local) and the release; true when a release was found.
    bool GetFileVersionInfo(const QString &fileName);
    // Reads the release only.
    bool GetFixedFileInfo(const QString &fileName);

    bool hasVersion() const { return m_valid; }
    const std::array<int, 4> &numbers() const { return m_numbers; }
    QString fourPartText() const;  // "%d.%d.%d.%d"
    QString threePartText() const; // "%d.%d.%d"
    // The file's last-write time; invalid when the file cannot be read.
    QDateTime lastWriteTime() const { return m_time; }
    quint16 codePage() const { return m_codePage; }
    quint16 language() const { return m_language; }

    // The release of the running program.
    static std::array<int, 4> programRelease();
    // Parses "a.b.c.d" at the end of a file name; false without four numbers.
    static bool parseRelease(const QString &fileName, std::array<int, 4> &out);

private:
    void reset();
    bool readRelease(const QString &fileName);

    std::array<int, 4> m_numbers{0, 0, 0, 0};
    bool m_valid = false;
    QDateTime m_time;
    quint16 m_codePage = 1252;
    quint16 m_language = 0;
};
