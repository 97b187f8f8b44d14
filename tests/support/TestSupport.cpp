/*
 * Finds the sample data and the sources, gives tests database copies and output folders, and reads
 * PDF files back through pdftotext and pdftoppm. The helpers fail no test themselves: an empty
 * string or a null image tells the caller that a copy or a conversion did not work.
 * testOutputFolder depends on noteTestStarted being called as each test starts, since that count
 * decides when a folder is emptied.
 */
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv::test {

QString sampleDataRoot()
{
    // The built-in path serves only when the variable is unset; one set to an empty value gives an
    // empty path.
    return qEnvironmentVariable("QV_TEST_DATA_ROOT", QStringLiteral(QV_DEFAULT_DATA_ROOT));
}

QString sampleDatabase(const QString &name)
{
    return sampleDataRoot() + QStringLiteral("/archivi/") + name + QStringLiteral(".db");
}

QString sourceDir()
{
    return qEnvironmentVariable("QV_SOURCE_DIR", QStringLiteral(QV_TEST_SOURCE_DIR));
}

namespace {
int s_testsStarted = 0;
} // namespace

void noteTestStarted()
{
    ++s_testsStarted;
}

QString testOutputFolder()
{
    const QString root = qEnvironmentVariable("QV_TEST_OUTPUT");
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (root.isEmpty())
        return {};
    QString name = test ? QStringLiteral("%1.%2").arg(QString::fromUtf8(test->test_suite_name()),
                                                      QString::fromUtf8(test->name()))
                        : QStringLiteral("outside-tests");
    // Parameterized tests have slashes in their names: "Sizes/Door.Fits/0" becomes the single
    // folder "Sizes_Door.Fits_0".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString folder = QDir(root).filePath(name);
    // Emptied once per test (what is there is an earlier run's).
    static int emptiedFor = -1;
    // In the third test the first call finds 3 against an older number and empties the folder;
    // later calls find 3 again and keep what the test has written.
    if (s_testsStarted != emptiedFor) {
        QDir(folder).removeRecursively();
        emptiedFor = s_testsStarted;
    }
    QDir().mkpath(folder);
    return folder;
}

QString copySampleDatabase(const QString &name, const QString &folder)
{
    const QString target = folder + QLatin1Char('/') + name + QStringLiteral(".db");
    // QFile::copy does not overwrite, so an older copy has to go first.
    QFile::remove(target);
    if (!QFile::copy(sampleDatabase(name), target))
        return {};
    // The copy takes over the permissions of its source, which may be read-only.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

QString pdfText(const QString &file, PdfLayout layout)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {layout == PdfLayout::Raw ? QStringLiteral("-raw") : QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Some poppler releases hand the ligature glyphs on as the ligature
    // characters (U+FB00 to U+FB06) instead of their letters.
    static const char *const letters[] = {"ff", "fi", "fl", "ffi", "ffl", "st", "st"};
    // The table follows the code points: U+FB03 takes letters[3], "ffi".
    for (char16_t c = 0xFB00; c <= 0xFB06; ++c)
        text.replace(QChar(c), QLatin1String(letters[c - 0xFB00]));
    return text;
}

QImage pdfPage(const QString &file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                         QString::number(page), QStringLiteral("-singlefile"), file, base});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QImage();
    // The image is loaded before dir goes out of scope and deletes the file.
    return QImage(base + QStringLiteral(".png"));
}

} // namespace qv::test
