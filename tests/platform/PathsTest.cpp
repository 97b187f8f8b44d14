/*
 * Checks how folder settings and bare file names become full paths. Relative values, with either
 * kind of slash, are anchored below qv::dataRoot() and end in one slash, absolute ones keep their
 * place, and a name that could lead out of its folder gives an empty string.
 */
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

TEST(PathsTest, FolderValuesAreAnchoredToTheDataRoot)
{
    const QString root = qv::dataRoot();
    EXPECT_EQ(qv::resolveFolder(QStringLiteral(".\\archivi\\")), root + QStringLiteral("/archivi/"));
    EXPECT_EQ(qv::resolveFolder(QStringLiteral("rpt")), root + QStringLiteral("/rpt/"));
    EXPECT_EQ(qv::resolveFolder(QStringLiteral("/srv/q/bmp")), QStringLiteral("/srv/q/bmp/"));
    EXPECT_EQ(qv::resolveFolder(QString()), root + QStringLiteral("/"));

    // Written as PATH/BMPPATH and read as BmpPath, so the lookup has to ignore case.
    qv::WriteProfileString(QStringLiteral("PATH"), QStringLiteral("BMPPATH"), QStringLiteral(".\\immagini\\"));
    EXPECT_EQ(qv::folderSetting(QStringLiteral("BmpPath"), QStringLiteral(".\\bmp\\")), root + QStringLiteral("/immagini/"));
    EXPECT_EQ(qv::folderSetting(QStringLiteral("DisegniPath"), QStringLiteral(".\\disegni\\")),
              root + QStringLiteral("/disegni/"));
    // The settings object is shared, so the value is taken out again.
    qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("BmpPath"));
}

TEST(PathsTest, NamesFromDataNeverLeaveTheirFolder)
{
    for (const char *bad : {"", ".", "..", "../x.db", "a/b", "a\\b", "C:x", "/etc/passwd"})
        EXPECT_TRUE(qv::fileInFolder(QStringLiteral("/data"), QString::fromLatin1(bad)).isEmpty()) << bad;
    EXPECT_EQ(qv::fileInFolder(QStringLiteral("/data"), QStringLiteral("Disegno.svg")), QStringLiteral("/data/Disegno.svg"));
    // Leading dots alone refuse nothing: "..x" is a plain name.
    EXPECT_EQ(qv::fileInFolder(QStringLiteral("/data/"), QStringLiteral("..x")), QStringLiteral("/data/..x"));
}

TEST(PathsTest, DocumentsFolderIsTheProgramsOwn)
{
    EXPECT_TRUE(qv::documentsFolder().endsWith(QLatin1Char('/')));
    EXPECT_FALSE(qv::documentsFolder().isEmpty());
}
