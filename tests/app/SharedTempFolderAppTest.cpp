// Nothing of the program goes into the shared temporary folder: a Pradel unit
// made, priced, printed to PDF and saved, and the program closed, leave the
// folder TMPDIR names as it was; the run's working files were in the user's
// private working folder, which only the user may enter.

#include "OfferRoundTripFixture.h"

#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

class SharedTempFolderAppTest : public qv::test::OfferRoundTripTest {
protected:
    void TearDown() override
    {
        if (m_tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpdir);
        qv::test::OfferRoundTripTest::TearDown();
    }
    QByteArray m_tmpdir = qgetenv("TMPDIR");
};

TEST_F(SharedTempFolderAppTest, APricedPrintedAndSavedUnitLeavesNothingThere)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString shared = scratch.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    qputenv("TMPDIR", QFile::encodeName(shared));
    ASSERT_EQ(QDir::tempPath(), shared);

    startProgram();
    ASSERT_NO_FATAL_FAILURE(calculatedPradelUnit());
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    EXPECT_FALSE(print().isEmpty());
    save();
    EXPECT_GT(unit().IDOffer, 0) << boxes().toStdString();
    // The run's own folder is in the private working folder.
    const QString work = qv::privateWorkFolder();
    ASSERT_FALSE(work.isEmpty());
    EXPECT_TRUE(m_app->tempFolder().startsWith(work + QLatin1Char('/'))) << m_app->tempFolder().toStdString();
    EXPECT_EQ(QFileInfo(work).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup
                                               | QFile::WriteGroup | QFile::ExeGroup),
              QFile::Permissions());
    const QString runFolder = m_app->tempFolder();

    m_app->document()->SetModifiedFlag(false);
    m_app->ExitInstance();
    m_app.reset();
    frame = nullptr;
    // Only the test's copy of the installation is there.
    QStringList left = QDir(shared).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    left.removeAll(QFileInfo(m_inst->root()).fileName());
    EXPECT_EQ(left, QStringList());
    // The run's folder goes with the program.
    EXPECT_FALSE(QFileInfo::exists(runFolder));
}

} // namespace
