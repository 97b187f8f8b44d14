#include "app/CTAApp.h"
#include "app/MainFrame.h"
#include "core/Options.h"
#include "platform/FileCipher.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString key(const char *k) { return QString::fromLatin1(k); }

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { ResetOptionStore(); }
    void TearDown() override
    {
        qv::setDataRoot(qv::test::sampleDataRoot());
        ResetOptionStore();
    }
};

TEST_F(StartupTest, StartsOnTheSampleInstallation)
{
    qv::MessageBoxRecorder boxes;
    CCTAApp app;
    ASSERT_TRUE(app.InitInstance()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty());
    ASSERT_NE(app.mainFrame(), nullptr);
    EXPECT_EQ(app.mainFrame()->windowTitle(), QStringLiteral("Quarvelo"));
    EXPECT_TRUE(app.mainFrame()->isVisible());

    // Configuration file, then the standard values of the machines database.
    EXPECT_EQ(GetOptionValue(key("TEMPLATE")), 1.0);
    EXPECT_EQ(GetOptionValue(key("COMPANY")), 1.0);
    EXPECT_EQ(GetOptionText(key("AGENZIA")), QStringLiteral("0001"));
    EXPECT_EQ(GetOptionText(key("USOINTERNO")), QStringLiteral("USOINTERNO"));
    EXPECT_EQ(GetOptionValue(key("CFGBRAND")), 0.0);
    EXPECT_EQ(GetOptionValue(key("STEPAHU")), 10.0);
    EXPECT_TRUE(MenuItemsToDelete.isEmpty());
    EXPECT_EQ(qv::GetProfileString(key("PATH"), key("INSTALLATION")), qv::dataRoot());
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(StartupTest, MissingOrUnreadableConfigurationStopsWithItsMessage)
{
    QTemporaryDir root;
    qv::setDataRoot(root.path());
    qv::MessageBoxRecorder boxes;
    {
        CCTAApp app;
        EXPECT_FALSE(app.InitApplicationData());
    }
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Configuration file not valid.\nProgram stops now."));
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Quarvelo"));
    EXPECT_EQ(boxes.boxes()[0].flags & MB_ICONMASK, unsigned(MB_ICONEXCLAMATION));
}

TEST_F(StartupTest, MissingMachinesDatabaseStopsTheStartUp)
{
    QTemporaryDir root;
    ASSERT_TRUE(QFile::copy(qv::test::sampleDataRoot() + QStringLiteral("/brenvikmolvera.cfg"),
                            root.filePath(QStringLiteral("brenvikmolvera.cfg"))));
    qv::setDataRoot(root.path());
    qv::MessageBoxRecorder boxes;
    {
        CCTAApp app;
        EXPECT_FALSE(app.InitApplicationData());
    }
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Unable to open macchine MDB")});
}

} // namespace
