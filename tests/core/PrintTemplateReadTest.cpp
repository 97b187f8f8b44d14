// A print template read again is taken from what its file gave the last time
// until the file changes: rewritten in place (a new time of last change),
// replaced by another file (a new identity) or written just before it was
// read (a change within the file system's clock tick could keep time and
// size, so a layout read so soon is not kept). The layout a template gives
// is the same whether it was parsed or kept.

#include "core/PrintGrid.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace {

// A template of two columns and one row whose first cell holds word (words
// of one length give files of one size), a spanned second row.
QByteArray layout(const char *word)
{
    return QByteArray(R"({"columns":[40,80],"rows":[{"cells":[")") + word
        + R"(","b"]},{"height":30,"cells":[{"text":"c","span":[1,2]}]}]})";
}

bool write(const QString &file, const QByteArray &data)
{
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

struct timespec changedAt(const QString &file)
{
    struct stat st {};
    ::stat(QFile::encodeName(file).constData(), &st);
    return st.st_mtim;
}

bool setChangedAt(const QString &file, struct timespec when)
{
    const struct timespec times[2] = {when, when};
    return ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0) == 0;
}

struct timespec secondsAgo(int seconds)
{
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec -= seconds;
    return now;
}

QString firstCell(const QString &file)
{
    qv::PrintGrid g;
    return g.load(file) ? g.text(1, 1) : QStringLiteral("(none)");
}

class PrintTemplateRead : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    QString file(const char *name) const { return m_folder.filePath(QLatin1String(name)); }
    QTemporaryDir m_folder;
};

TEST_F(PrintTemplateRead, ATemplateIsReadAgainWhenItsFileChanged)
{
    // How each case changes the file after its first read ("AAAA", its file
    // changed ten seconds ago or just now) into "BBBB" of the same size.
    enum Change { InPlaceLater, ReplacedSameTime, InPlaceSameTimeJustWritten };
    struct Case {
        const char *name;
        Change change;
    };
    const Case cases[] = {
        {"inplace.json", InPlaceLater},
        {"replaced.json", ReplacedSameTime},
        {"fresh.json", InPlaceSameTimeJustWritten},
    };
    for (const Case &c : cases) {
        const QString path = file(c.name);
        ASSERT_TRUE(write(path, layout("AAAA")));
        if (c.change != InPlaceSameTimeJustWritten)
            ASSERT_TRUE(setChangedAt(path, secondsAgo(10)));
        const struct timespec first = changedAt(path);
        EXPECT_EQ(firstCell(path), QStringLiteral("AAAA")) << c.name;
        EXPECT_EQ(firstCell(path), QStringLiteral("AAAA")) << c.name; // kept or read again: the same
        switch (c.change) {
        case InPlaceLater:
            ASSERT_TRUE(write(path, layout("BBBB")));
            ASSERT_TRUE(setChangedAt(path, secondsAgo(5)));
            break;
        case ReplacedSameTime: {
            const QString other = path + QStringLiteral(".new");
            ASSERT_TRUE(write(other, layout("BBBB")));
            ASSERT_TRUE(setChangedAt(other, first));
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QFile::rename(other, path));
            break;
        }
        case InPlaceSameTimeJustWritten:
            ASSERT_TRUE(write(path, layout("BBBB")));
            ASSERT_TRUE(setChangedAt(path, first));
            break;
        }
        EXPECT_EQ(firstCell(path), QStringLiteral("BBBB")) << c.name;
    }
}

TEST_F(PrintTemplateRead, AKeptLayoutIsTheParsedOne)
{
    const QString path = file("kept.json");
    ASSERT_TRUE(write(path, layout("AAAA")));
    ASSERT_TRUE(setChangedAt(path, secondsAgo(10)));
    for (int read = 1; read <= 2; ++read) {
        qv::PrintGrid g;
        ASSERT_TRUE(g.load(path)) << read;
        ASSERT_EQ(g.colCount(), 2) << read;
        ASSERT_EQ(g.rowCount(), 2) << read;
        EXPECT_EQ(g.colWidth(1), 40.0) << read;
        EXPECT_EQ(g.colWidth(2), 80.0) << read;
        EXPECT_EQ(g.rowHeight(1), qv::PrintGrid::kDefaultRowHeight) << read;
        EXPECT_EQ(g.rowHeight(2), 30.0) << read;
        EXPECT_EQ(g.text(1, 2), QStringLiteral("b")) << read;
        EXPECT_EQ(g.coveredAt(2, 2), QRect(QPoint(1, 2), QPoint(2, 2))) << read;
        // What a print does to its copy stays in the copy.
        g.setText(1, 1, QStringLiteral("changed"));
    }
    // A file that is gone or no layout gives an empty grid.
    ASSERT_TRUE(QFile::remove(path));
    qv::PrintGrid gone;
    EXPECT_FALSE(gone.load(path));
    EXPECT_TRUE(gone.isEmpty());
    ASSERT_TRUE(write(path, "not a layout"));
    ASSERT_TRUE(setChangedAt(path, secondsAgo(10)));
    qv::PrintGrid broken;
    EXPECT_FALSE(broken.load(path));
    EXPECT_TRUE(broken.isEmpty());
}

} // namespace
