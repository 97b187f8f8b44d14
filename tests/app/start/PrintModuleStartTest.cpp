// The main window starts without Qt Print Support: the printers, the print
// dialog and the previews are the print module's, which the first print or
// preview opens. This test program links neither the module nor Qt Print
// Support and has no module beside it (QV_BUILD_DIR/tests), as an
// installation that lost its module: what it has loaded after the start is
// what the program loads, and a print says which file it misses.

#include "app/GymnasiumFixture.h"

#include <QStringList>

#include <link.h>

namespace {

// The files of the shared objects the process has loaded.
QStringList loadedObjects()
{
    QStringList files;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            static_cast<QStringList *>(data)->append(QString::fromLocal8Bit(info->dlpi_name));
            return 0;
        },
        &files);
    return files;
}

bool loaded(const char *name)
{
    for (const QString &file : loadedObjects())
        if (file.section(QLatin1Char('/'), -1).startsWith(QLatin1String(name)))
            return true;
    return false;
}

class PrintModuleStartTest : public qv::test::GymnasiumTest {};

TEST_F(PrintModuleStartTest, TheMainWindowStartsWithoutPrintSupportAndAPrintWithoutTheModuleSaysWhichFile)
{
    ASSERT_NO_FATAL_FAILURE(openGymnasium());
    ASSERT_NO_FATAL_FAILURE(openCoilPage());
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    QCoreApplication::processEvents();
    // The window's own libraries are there, the printing ones are not.
    ASSERT_TRUE(loaded("libQt6Widgets.so")) << loadedObjects().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(loaded("libQt6PrintSupport.so")) << loadedObjects().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(loaded("libquarvelo-print.so"));

    // "Dettaglio prezzi" from the Unit menu, twice: the module is looked for
    // again and still said to be missing, and no preview opens.
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    QStringList delivered;
    frame->openOutputFile = [&delivered](const QString &file) { delivered << file; };
    m_boxes.clear();
    command(32825);
    command(32825);
    // Looked for beside the program, then in the installation's library
    // folder of a program in <prefix>/bin.
    const QString missing = QStringLiteral("Il modulo di stampa " QV_BUILD_DIR "/tests/libquarvelo-print.so, "
                                           QV_BUILD_DIR "/lib/quarvelo/libquarvelo-print.so non si apre: il file non c'è");
    EXPECT_EQ(m_boxes.texts(), QStringList({missing, missing}));
    EXPECT_TRUE(delivered.isEmpty()) << delivered.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(loaded("libQt6PrintSupport.so"));
    // The unit was priced for the detail all the same, and the window goes on.
    EXPECT_TRUE(unit().HasPrice());
    EXPECT_TRUE(frame->isVisible());
}

} // namespace
