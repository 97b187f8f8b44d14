#include "core/AppHelpers.h"
#include "core/Secrets.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override
    {
        clear();
        for (const char *k : {"KEYLOGFILE", "TESTFILTRI", "KEYTEST"})
            qv::Settings::instance().remove(QStringLiteral("Options"), QString::fromLatin1(k));
    }
    static void clear()
    {
        QFile::remove(qv::documentsFolder() + QStringLiteral("logBrenvik.log"));
        QFile::remove(qv::documentsFolder() + QStringLiteral("logBrenvik-TESTFILTRI.log"));
    }
    static void set(const char *key, int v) { qv::WriteProfileInt(QStringLiteral("Options"), QString::fromLatin1(key), v); }
    static QStringList lines(const char *file)
    {
        QFile f(qv::documentsFolder() + QString::fromLatin1(file));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(LogTest, WritesOnlyWhenSwitchedOn)
{
    WriteLogLine(QStringLiteral("off"));
    EXPECT_FALSE(QFile::exists(qv::documentsFolder() + QStringLiteral("logBrenvik.log")));

    set("KEYLOGFILE", 2); // starts the clock, writes nothing
    WriteLogLine(QStringLiteral("armed"));
    EXPECT_FALSE(QFile::exists(qv::documentsFolder() + QStringLiteral("logBrenvik.log")));

    set("KEYLOGFILE", 1);
    WriteLogLine(QStringLiteral("price 12.50"));
    WriteLogLine(QString());
    WriteLogLine(QStringLiteral("coil ok"));
    const QStringList got = lines("logBrenvik.log");
    ASSERT_EQ(got.size(), 2);
    const QRegularExpression form(QStringLiteral("^\\d+\\t(.*)$"));
    EXPECT_EQ(form.match(got[0]).captured(1), QStringLiteral("price 12.50"));
    EXPECT_EQ(form.match(got[1]).captured(1), QStringLiteral("coil ok"));
    EXPECT_LE(got[0].section(QLatin1Char('\t'), 0, 0).toInt(), got[1].section(QLatin1Char('\t'), 0, 0).toInt());

    // The filter test writes its own file.
    set("TESTFILTRI", 1);
    WriteLogLine(QStringLiteral("filter"));
    EXPECT_EQ(lines("logBrenvik-TESTFILTRI.log").size(), 1);
    EXPECT_EQ(lines("logBrenvik.log").size(), 2);
}

TEST_F(LogTest, NeverReceivesSecrets)
{
    set("KEYLOGFILE", 1);
    qv::registerSecret(QStringLiteral("Molvera-Phrase-2024"));
    WriteLogLine(QStringLiteral("open with pass phrase Molvera-Phrase-2024"));
    WriteLogLine(QStringLiteral("Provider=QPSQL;User=u;Password=hunter2;Host=h"));
    WriteLogLine(QStringLiteral("bypass=1 pwd: 'x y'"));
    const QString all = lines("logBrenvik.log").join(QLatin1Char('\n'));
    EXPECT_FALSE(all.contains(QStringLiteral("Molvera-Phrase-2024")));
    EXPECT_FALSE(all.contains(QStringLiteral("hunter2")));
    EXPECT_TRUE(all.contains(QStringLiteral("Host=h")));
    EXPECT_TRUE(all.contains(QStringLiteral("bypass=1 pwd: ****")));
}

TEST(AppHelpers, Decimals)
{
    const std::array<double, 4> unset{-1, -1, -1, -1};
    const std::array<double, 4> set{0, 2.7, -1, 3};
    struct Case {
        const std::array<double, 4> *table;
        int def, kind, expected;
    };
    const Case cases[] = {{&unset, 2, 0, 2}, {&unset, 1, 3, 1}, {&set, 5, 0, 0}, {&set, 5, 1, 2},
                          {&set, 5, 2, 5},   {&set, 5, 3, 3},   {&set, 4, 4, 4}, {&set, 4, -1, 4}};
    for (const Case &c : cases)
        EXPECT_EQ(GetDecimals(*c.table, c.def, c.kind), c.expected) << c.kind;
}

TEST(AppHelpers, DeleteFilesKeepsSubfolders)
{
    QTemporaryDir dir;
    for (const char *f : {"a.tmp", "b.dwg", ".hidden"}) {
        QFile file(dir.filePath(QString::fromLatin1(f)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    QFile inner(dir.filePath(QStringLiteral("sub/keep.txt")));
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.close();

    EXPECT_EQ(DeleteFilesInFolder(dir.path()), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("sub/keep.txt"))));
    EXPECT_EQ(DeleteFilesInFolder(dir.filePath(QStringLiteral("missing"))), 2);
    EXPECT_EQ(DeleteFilesInFolder(QStringLiteral("/tmp/") + QString(1100, QLatin1Char('x'))), 87);
}

TEST(AppHelpers, CalcLibraryVersions)
{
    QHash<QString, QString> installed{{QStringLiteral("CalculoAguaFria.dll"), QStringLiteral("2.1.0.4")},
                                      {QStringLiteral("sirelib.dll"), QStringLiteral("5.0.1.0")},
                                      {QStringLiteral("REcalc.dll"), QStringLiteral("1.2.3.4")}};
    const LibraryVersionReader reader = [&](const QString &name) { return installed.value(name); };
    EXPECT_EQ(GetCalcDllVersionText(6, reader), QStringLiteral("2.1.0.4"));
    EXPECT_EQ(GetCalcDllVersionText(5, reader), QStringLiteral("5.0.1.0"));
    EXPECT_EQ(GetCalcDllVersionText(0, reader), QStringLiteral("N.A."));
    EXPECT_EQ(GetCalcDllVersionText(7, reader), QStringLiteral("1.2.3.4"));
    EXPECT_EQ(GetCalcDllVersionText(9, reader), QStringLiteral("N.A."));
    installed.insert(QStringLiteral("CalculoAguaCaliente.dll"), QStringLiteral("2.0.0.1"));
    EXPECT_EQ(GetCalcDllVersionText(6, reader), QStringLiteral("2.0.0.1 - 2.1.0.4"));
    // Without a way to read versions no library is available.
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_EQ(GetCalcDllVersionText(kind), QStringLiteral("N.A.")) << kind;
}

// The installed libraries' versions come from their real files' names, the
// library names compared without case; a library without a version in its
// file name, or not installed, has none.
TEST(AppHelpers, InstalledLibraryVersionsFromTheirFiles)
{
    QTemporaryDir dir;
    const auto touch = [&](const QString &name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(QStringLiteral("libREcalc.so.2.5.0.1"));
    ASSERT_TRUE(QFile::link(QStringLiteral("libREcalc.so.2.5.0.1"), dir.filePath(QStringLiteral("libREcalc.so.2"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("libREcalc.so.2"), dir.filePath(QStringLiteral("libREcalc.so"))));
    touch(QStringLiteral("libcalculoaguafria.so.3"));
    ASSERT_TRUE(QFile::link(QStringLiteral("libcalculoaguafria.so.3"), dir.filePath(QStringLiteral("libcalculoaguafria.so"))));
    touch(QStringLiteral("libsirelib.so"));
    const LibraryVersionReader reader = InstalledLibraryVersions(dir.path());
    EXPECT_EQ(reader(QStringLiteral("REcalc.dll")), QStringLiteral("2.5.0.1"));
    EXPECT_EQ(reader(QStringLiteral("CalculoAguaFria.dll")), QStringLiteral("3.0.0.0"));
    EXPECT_EQ(reader(dir.filePath(QStringLiteral("REcalc.dll"))), QStringLiteral("2.5.0.1"));
    EXPECT_EQ(reader(QStringLiteral("sirelib.dll")), QString());
    EXPECT_EQ(reader(QStringLiteral("Heatex32.dll")), QString());
    EXPECT_EQ(GetCalcDllVersionText(7, reader), QStringLiteral("2.5.0.1"));
    EXPECT_EQ(GetCalcDllVersionText(6, reader), QStringLiteral("3.0.0.0"));
    EXPECT_EQ(GetCalcDllVersionText(5, reader), QStringLiteral("N.A."));
    EXPECT_EQ(InstalledLibraryVersions(QString())(QStringLiteral("REcalc.dll")), QString());
}

} // namespace
