/*
 * Tests the version reader and the version check dialog without a real database: the reader runs
 * on the test program and on empty files in a temporary directory, the dialog on callbacks that
 * answer from a script. A Scripted object hands its lambdas to a dialog, show() runs the check,
 * and clicks on the buttons lead to the upgrade and a second check. The tests then read the
 * widgets, the result code and the call counters.
 */
#include "core/ui/DlgCheckVersion.h"
#include "core/ui/ModuleVersion.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(VersionModule, ReleaseOfTheProgramAndOfVersionedLibraries)
{
    CModuleVersion self;
    ASSERT_TRUE(self.GetFileVersionInfo(QCoreApplication::applicationFilePath()));
    EXPECT_EQ(self.fourPartText(), QStringLiteral(QV_VERSION_STRING));
    EXPECT_TRUE(self.lastWriteTime().isValid());

    QTemporaryDir dir;
    // The file stays empty, so the four numbers can come only from its name. The reader is given
    // the plain libcoil.so and has to follow the link to arrive at 2.1.0.7.
    QFile lib(dir.filePath(QStringLiteral("libcoil.so.2.1.0.7")));
    ASSERT_TRUE(lib.open(QIODevice::WriteOnly));
    lib.close();
    ASSERT_TRUE(QFile::link(lib.fileName(), dir.filePath(QStringLiteral("libcoil.so"))));
    CModuleVersion v;
    ASSERT_TRUE(v.GetFileVersionInfo(dir.filePath(QStringLiteral("libcoil.so"))));
    EXPECT_EQ(v.fourPartText(), QStringLiteral("2.1.0.7"));
    EXPECT_EQ(v.threePartText(), QStringLiteral("2.1.0"));
}

TEST(VersionModule, FileWithoutReleaseStillHasItsTime)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("plain.so")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    CModuleVersion v;
    // False here means that no release was found, not that the file is absent: the numbers read as
    // zeros and the write time is filled in all the same.
    EXPECT_FALSE(v.GetFileVersionInfo(f.fileName()));
    EXPECT_EQ(v.fourPartText(), QStringLiteral("0.0.0.0"));
    EXPECT_TRUE(v.lastWriteTime().isValid());
    EXPECT_EQ(v.codePage(), 1252);
    // The same object reads a second path, so the time left from plain.so has to be cleared when
    // the file does not exist.
    EXPECT_FALSE(v.GetFileVersionInfo(dir.filePath(QStringLiteral("missing.so"))));
    EXPECT_FALSE(v.lastWriteTime().isValid());
}

// A dialog whose check answers from a script of states.
struct Scripted {
    QList<short> states;
    int checks = 0;
    int releases = 0;
    int reopens = 0;
    bool upgradeWorks = true;
    bool reopenWorks = true;
    void attach(CDlgCheckVersion &d)
    {
        // The lambdas hold a pointer to this object, so it must stay alive and at its address as
        // long as the dialog can call them.
        d.check = [this](CDlgCheckVersion *dlg) {
            dlg->AddRow(QStringLiteral("Database OFFERTE.MDB"), QStringLiteral("1.0.0"), QStringLiteral("0.9.0"), false);
            // Past the end of the list value() gives 0: a script of {3} answers 3 and then 0.
            return states.value(checks++, 0);
        };
        d.releaseOffer = [this] { ++releases; };
        d.upgrade = [this](short, const QString &) { return upgradeWorks; };
        d.reopenOffer = [this] {
            ++reopens;
            return reopenWorks;
        };
    }
};

TEST(VersionDialog, StatesAndButtons)
{
    struct Case {
        const char *name;
        QList<short> states;
        bool upgradeWorks;
        bool reopenWorks;
        short resultAfterUpdate;
        bool continueEnabled;
        QString continueText;
    };
    // In the first row the check at show() answers 3, which offers the update and locks Continue;
    // after the upgrade the second check answers 0 and unlocks it. In the second row it answers 3
    // again and Continue stays locked. The fatal rows leave the same button enabled, but as
    // Cancel.
    const Case cases[] = {
        {"upgrade works", {3, 0}, true, true, 0, true, QStringLiteral("Continue...")},
        {"upgrade works, still differs", {3, 3}, true, true, 3, false, QStringLiteral("Continue...")},
        {"upgrade fails", {3}, false, true, CDlgCheckVersion::kFatal, true, QStringLiteral("Cancel")},
        {"reopen fails", {3}, true, false, CDlgCheckVersion::kFatal, true, QStringLiteral("Cancel")},
        {"cannot upgrade", {CDlgCheckVersion::kFatal}, true, true, CDlgCheckVersion::kFatal, true, QStringLiteral("Cancel")},
    };
    for (const Case &c : cases) {
        qv::MessageBoxRecorder boxes;
        CDlgCheckVersion d;
        Scripted s;
        s.states = c.states;
        s.upgradeWorks = c.upgradeWorks;
        s.reopenWorks = c.reopenWorks;
        s.attach(d);
        d.show();
        EXPECT_TRUE(d.updateButton()->isVisible()) << c.name;
        EXPECT_FALSE(d.continueButton()->isEnabled()) << c.name;
        EXPECT_FALSE(d.statusLine()->text().isEmpty()) << c.name;
        d.updateButton()->click();
        EXPECT_EQ(d.m_result, c.resultAfterUpdate) << c.name;
        EXPECT_EQ(d.continueButton()->isEnabled(), c.continueEnabled) << c.name;
        EXPECT_EQ(d.continueButton()->text(), c.continueText) << c.name;
        // One release is expected even where the upgrade or the reopening fails; for a first state
        // of kFatal the count is left open.
        if (c.states.first() != CDlgCheckVersion::kFatal)
            EXPECT_EQ(s.releases, 1) << c.name;
        d.close();
    }
}

TEST(VersionDialog, NothingToUpgradeAndCheckOnly)
{
    CDlgCheckVersion d;
    Scripted s;
    s.states = {0};
    s.attach(d);
    d.show();
    EXPECT_FALSE(d.updateButton()->isVisible());
    EXPECT_TRUE(d.continueButton()->isEnabled());
    // The row is added by the scripted check, so the count also shows that show() ran it.
    EXPECT_EQ(d.grid()->topLevelItemCount(), 1);
    EXPECT_EQ(d.grid()->topLevelItem(0)->data(3, Qt::UserRole).toInt(), 0);

    CDlgCheckVersion view;
    Scripted t;
    t.states = {2};
    t.attach(view);
    // Set before show(), because the check runs there and the buttons are expected to be settled
    // when it returns.
    view.m_checkOnly = true;
    view.show();
    EXPECT_FALSE(view.updateButton()->isVisible());
    EXPECT_FALSE(view.continueButton()->isVisible());
    EXPECT_TRUE(view.closeButton()->isVisible());
    view.closeButton()->click();
    EXPECT_EQ(view.m_result, CDlgCheckVersion::kFatal);
}

} // namespace
