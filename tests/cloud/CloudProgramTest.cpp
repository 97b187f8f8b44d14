// The running program on the local storage emulator: the start-up sees the
// storage, records the user's connection and offers the newer currencies; the
// exit records the disconnection; the settings sheet exchanges currencies and
// branches; the import dialog lists the cloud's branches.

#include "StallingStorage.h"
#include "StorageEmulator.h"
#include "app/ProgramFixture.h"

#include "app/AboutDlg.h"
#include "app/MyThreadJob.h"
#include "cloud/CloudManager.h"
#include "core/Language.h"
#include "core/ui/ConfigSheet.h"
#include "core/ui/DAOCombo.h"
#include "core/ui/GenGridWnd.h"
#include "core/ui/Label.h"
#include "core/ui/WaitDialog.h"
#include "offer/ui/DlgImportOfferta.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTableWidgetItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using qv::test::Installation;
using qv::test::RunningProgramTest;
using qv::test::StorageEmulator;
using qv::test::whenModal;

const QString kOptions = QStringLiteral("Options");

class CloudProgramTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_shared = qv::Settings::instance().fileName();
        qv::Settings::instance().useFile(m_home.filePath(QStringLiteral("settings.ini")));
        RunningProgramTest::SetUp();
        ASSERT_TRUE(emu.running());
        // The installation of user 1 of agency 0001.
        qv::WriteProfileInt(kOptions, QStringLiteral("IDUTENTE"), 1);
        qv::WriteProfileString(QStringLiteral("OPTIONS"), QStringLiteral("AGENZIA"), QStringLiteral("0001"));
        qv::WriteProfileString(kOptions, QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileInt(kOptions, QStringLiteral("USOINTERNO"), 11);
    }
    void TearDown() override
    {
        RunningProgramTest::TearDown();
        qv::Settings::instance().useFile(m_shared);
    }
    // Starts the program with the cloud configuration naming the emulator.
    void startOnCloud(int noCloud = 0, const qv::cloud::StorageAccount *account = nullptr)
    {
        qv::WriteProfileInt(kOptions, QStringLiteral("NOCLOUD"), noCloud);
        start([this, account](Installation &inst) {
            QString error;
            ASSERT_TRUE(qv::cloud::WriteCloudConfiguration(inst.root(), account ? *account : emu.account(), &error))
                << error.toStdString();
        });
        // The connection record runs on the manager's own job.
        CCloudManager::instance().Wait();
    }
    QString stored(const QString &table, const QString &rk, const QString &name)
    {
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(table);
        if (t.GetEntity(QStringLiteral("00001"), rk) != 0)
            return QStringLiteral("<missing>");
        for (int i = 0; i < t.PropertyCount(); ++i)
            if (t.PropertyName(i) == name)
                return t.PropertyValue(i);
        return {};
    }
    // The user's connection state in the storage: flag and time stamps.
    QString userRecord()
    {
        QStringList out;
        for (const char *name : {"connesso", "lastconnect", "lastdisconnect"})
            out << stored(QStringLiteral("USERS"), QStringLiteral("000100001"), QLatin1String(name));
        return out.join(QLatin1Char(' '));
    }
    QString aboutCloudText()
    {
        QString text;
        whenModal<CAboutDlg>([&](CAboutDlg *d) {
            text = d->cloudState()->text();
            d->accept();
        });
        command(57664);
        return text;
    }
    void withSheet(const std::function<void(CConfigSheet *)> &f)
    {
        bool shown = false;
        whenModal<CConfigSheet>([&](CConfigSheet *s) {
            shown = true;
            f(s);
            if (s->isVisible())
                s->cancelButton()->click();
        });
        command(32773);
        EXPECT_TRUE(shown);
    }
    QString rates()
    {
        return value(QStringLiteral("SELECT GROUP_CONCAT(IDVALUTA || ':' || CAMBIO, ' ') FROM (SELECT * FROM VALUTE ORDER BY IDVALUTA)"))
            .toString();
    }
    QStringList branches()
    {
        QSqlQuery q(QSqlDatabase::database(m_app->machinesConnection()));
        q.exec(QStringLiteral("SELECT IDAGENZIA, AGENZIA, CODAGENZIA FROM AGENZIE ORDER BY IDAGENZIA"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return out;
    }

    // Types a rate into a cell of the currency grid as a user does: a
    // double click opens the cell's editor, the text is typed, Enter.
    static void typeRate(CGenGridWnd *grid, int row, const QString &rate)
    {
        QTableWidgetItem *cell = grid->item(row - 1, 3);
        ASSERT_NE(cell, nullptr);
        grid->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
        grid->scrollToItem(cell);
        const QPoint at = grid->visualItemRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : grid->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, rate);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_EQ(grid->GetValueRowCol(row, 4), rate);
    }
    QString cloudRate(const QString &key) { return stored(QStringLiteral("CURRENCY"), key, QStringLiteral("CAMBIO")); }
    int cloudVersion()
    {
        return stored(QStringLiteral("APPLICATIONS"), QStringLiteral("00001"), QStringLiteral("VersionValuta")).toInt();
    }

    QTemporaryDir m_home;
    QString m_shared;
    StorageEmulator emu;
};

TEST_F(CloudProgramTest, StartAndExitRecordTheUserAndSyncTheCurrencies)
{
    // The cloud's currency table (version 2) is newer than the local one (0):
    // the start asks, and Yes brings CHF to 1.07.
    m_boxes.script(IDYES);
    startOnCloud();
    ASSERT_FALSE(m_boxes.boxes().isEmpty());
    EXPECT_EQ(m_boxes.boxes().first().text, qv::UiText(190213));
    EXPECT_EQ(value(QStringLiteral("SELECT CAMBIO FROM VALUTE WHERE SIGLA = 'CHF'")).toDouble(), 1.07);
    EXPECT_EQ(aboutCloudText(), CMainFrame::Text(17270));
    EXPECT_EQ(stored(QStringLiteral("USERS"), QStringLiteral("000100001"), QStringLiteral("connesso")), QStringLiteral("1"));
    EXPECT_FALSE(stored(QStringLiteral("USERS"), QStringLiteral("000100001"), QStringLiteral("lastconnect")).isEmpty());
    EXPECT_TRUE(stored(QStringLiteral("USERS"), QStringLiteral("000100001"), QStringLiteral("lastdisconnect")).isEmpty());
    // Timer 101 restarts no job while the storage is available.
    EXPECT_FALSE(frame->OnTimer(101));

    m_app->ExitInstance();
    m_app.reset();
    EXPECT_EQ(stored(QStringLiteral("USERS"), QStringLiteral("000100001"), QStringLiteral("connesso")), QStringLiteral("0"));
    EXPECT_FALSE(stored(QStringLiteral("USERS"), QStringLiteral("000100001"), QStringLiteral("lastdisconnect")).isEmpty());
    EXPECT_EQ(stored(QStringLiteral("USERS"), QStringLiteral("000100001"), QStringLiteral("VersionValuta")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("USERS"), QStringLiteral("000100001"), QStringLiteral("nomeutente")), QStringLiteral("User"));

    // The next start finds the versions equal and asks nothing.
    m_boxes.clear();
    startOnCloud();
    EXPECT_FALSE(m_boxes.texts().contains(qv::UiText(190213)));
}

TEST_F(CloudProgramTest, NoCloudLeavesTheStorageAlone)
{
    startOnCloud(1);
    EXPECT_FALSE(CCloudManager::instance().IsConfigured());
    EXPECT_EQ(aboutCloudText(), CMainFrame::Text(17271));
    EXPECT_EQ(aboutCloudText(), QStringLiteral("Archivio remoto non disponibile"));
    EXPECT_EQ(stored(QStringLiteral("USERS"), QStringLiteral("000100001"), QStringLiteral("connesso")), QStringLiteral("0"));
    EXPECT_EQ(rates(), QStringLiteral("11:1.0 12:1.17 13:1.05 14:0.92 15:0.087"));
    // Timer 101 restarts the application's job while the storage is not available.
    const int before = m_app->backgroundJob().RunCount();
    EXPECT_TRUE(frame->OnTimer(101));
    m_app->backgroundJob().Wait();
    EXPECT_EQ(m_app->backgroundJob().RunCount(), before + 1);
    // The job repeats the kind it last had: kind 10 does nothing and ends with
    // 0, kind 2 without the remote-offer operation ends with 1.
    for (const auto &[kind, state] : {std::pair{10, 0}, std::pair{2, 1}}) {
        m_app->backgroundJob().SetKind(qint16(kind));
        EXPECT_TRUE(frame->OnTimer(101));
        m_app->backgroundJob().Wait();
        EXPECT_EQ(m_app->backgroundJob().GetState(), state) << kind;
    }
}

TEST_F(CloudProgramTest, SettingsSheetExchangesCurrenciesAndBranches)
{
    m_boxes.script(IDNO);
    startOnCloud();
    EXPECT_EQ(rates(), QStringLiteral("11:1.0 12:1.17 13:1.05 14:0.92 15:0.087"));
    // Upload: every row of the grid, then the cloud's version goes to 3.
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        m_boxes.clear();
        m_boxes.script(IDYES);
        s->currencyPage()->uploadButton()->click();
        EXPECT_EQ(m_boxes.texts(), (QStringList{qv::UiText(190214), qv::UiText(190211)}));
    });
    for (const char *key : {"00011", "00012", "00013", "00014", "00015"})
        EXPECT_FALSE(stored(QStringLiteral("CURRENCY"), QLatin1String(key), QStringLiteral("lastupdate")).isEmpty()) << key;
    EXPECT_EQ(stored(QStringLiteral("CURRENCY"), QStringLiteral("00013"), QStringLiteral("CAMBIO")), QStringLiteral("1.050"));
    EXPECT_EQ(stored(QStringLiteral("APPLICATIONS"), QStringLiteral("00001"), QStringLiteral("VersionValuta")), QStringLiteral("3"));
    EXPECT_EQ(m_app->LocalCurrencyVersion(), 3);

    // A deleted row comes back with Download and OK.
    run(QStringLiteral("DELETE FROM VALUTE WHERE IDVALUTA = 14"));
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        CGenGridWnd *grid = s->currencyPage()->grid();
        ASSERT_EQ(grid->GetRowCount(), 4);
        m_boxes.clear();
        m_boxes.script(IDYES);
        s->currencyPage()->downloadButton()->click();
        EXPECT_EQ(grid->GetRowCount(), 5);
        s->okButton()->click();
        EXPECT_FALSE(s->isVisible());
    });
    EXPECT_EQ(rates(), QStringLiteral("11:1.0 12:1.17 13:1.05 14:0.92 15:0.087"));

    // The branches, numbered in the cloud's order.
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->branchesPage());
        m_boxes.clear();
        s->branchesPage()->downloadButton()->click();
        EXPECT_EQ(m_boxes.texts(), QStringList{qv::UiText(190211)});
    });
    EXPECT_EQ(branches(), (QStringList{QStringLiteral("1 Molvera sede 0001"), QStringLiteral("2 Agenzia Nord 0002")}));

    // The import dialog lists the cloud's branches.
    qv::WriteProfileInt(QStringLiteral("OPTIONS"), QStringLiteral("OPSECT"), 1);
    QStringList listed;
    whenModal<CDlgImportOfferta>([&](CDlgImportOfferta *d) {
        for (int i = 0; i < d->agencyCombo()->count(); ++i)
            listed << d->agencyCombo()->itemText(i);
        d->reject();
    });
    command(32839);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Molvera sede"), QStringLiteral("Agenzia Nord")}));

    // With the storage stopped the downloads say so and change nothing.
    run(QStringLiteral("UPDATE VALUTE SET CAMBIO = 1.5 WHERE IDVALUTA = 13"));
    const QString before = rates();
    const QStringList branchesBefore = branches();
    emu.stop();
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        m_boxes.clear();
        s->currencyPage()->downloadButton()->click();
        ASSERT_EQ(m_boxes.texts().size(), 1);
        EXPECT_TRUE(m_boxes.texts().first().startsWith(qv::UiText(190210)));
        EXPECT_TRUE(m_boxes.texts().first().contains(QLatin1String("Connection timed out")));
        m_boxes.clear();
        s->generalPage()->refreshCurrenciesButton()->click();
        ASSERT_EQ(m_boxes.texts().size(), 1);
        EXPECT_TRUE(m_boxes.texts().first().startsWith(qv::UiText(190210)));
        m_boxes.clear();
        s->branchesPage()->downloadButton()->click();
        ASSERT_EQ(m_boxes.texts().size(), 1);
        EXPECT_TRUE(m_boxes.texts().first().startsWith(qv::UiText(190210)));
    });
    EXPECT_EQ(rates(), before);
    EXPECT_EQ(branches(), branchesBefore);
}

// An upload sends what the grid shows and stores it here first: after
// "Annulla" the local table and its version agree with the cloud. A grid
// that cannot be stored sends nothing.
TEST_F(CloudProgramTest, UploadedCurrenciesStayAfterCancel)
{
    m_boxes.script(IDNO);
    startOnCloud();
    ASSERT_EQ(cloudVersion(), 2);
    ASSERT_EQ(cloudRate(QStringLiteral("00013")), QStringLiteral("1.070"));
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        CGenGridWnd *grid = s->currencyPage()->grid();
        ASSERT_EQ(grid->GetValueRowCol(3, 2), QStringLiteral("CHF"));
        typeRate(grid, 3, QStringLiteral("1.25"));
        ASSERT_EQ(grid->GetValueRowCol(3, 4), QStringLiteral("1.25"));
        m_boxes.clear();
        m_boxes.script(IDYES);
        s->currencyPage()->uploadButton()->click();
        EXPECT_EQ(m_boxes.texts(), (QStringList{qv::UiText(190214), qv::UiText(190211)}));
        // "Annulla"
    });
    EXPECT_EQ(cloudRate(QStringLiteral("00013")), QStringLiteral("1.250"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT CAMBIO FROM VALUTE WHERE IDVALUTA = 13")).toDouble(), 1.25);
    EXPECT_EQ(rates(), QStringLiteral("11:1.0 12:1.17 13:1.25 14:0.92 15:0.087"));
    EXPECT_EQ(cloudVersion(), 3);
    EXPECT_EQ(m_app->LocalCurrencyVersion(), 3);
    // The sheet opened again shows what is stored.
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        EXPECT_EQ(s->currencyPage()->grid()->GetValueRowCol(3, 4), QStringLiteral("1.250"));
    });

    // A rate of 0 is refused before anything goes up; then Annulla.
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        typeRate(s->currencyPage()->grid(), 2, QStringLiteral("0"));
        m_boxes.clear();
        m_boxes.script(IDYES);
        s->currencyPage()->uploadButton()->click();
        ASSERT_EQ(m_boxes.texts().size(), 2) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m_boxes.texts().at(0), qv::UiText(190214));
        EXPECT_NE(m_boxes.texts().at(1), qv::UiText(190211));
    });
    EXPECT_EQ(cloudRate(QStringLiteral("00012")), QStringLiteral("1.170"));
    EXPECT_EQ(rates(), QStringLiteral("11:1.0 12:1.17 13:1.25 14:0.92 15:0.087"));
    EXPECT_EQ(cloudVersion(), 3);
    EXPECT_EQ(m_app->LocalCurrencyVersion(), 3);

    // The storage gone during the upload: the failure is said, nothing here
    // changed; the grid keeps what was typed, and OK stores it here alone.
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        typeRate(s->currencyPage()->grid(), 4, QStringLiteral("0.95"));
        emu.stop();
        m_boxes.clear();
        m_boxes.script(IDYES);
        s->currencyPage()->uploadButton()->click();
        // The storage that did not answer is named, with the reason.
        ASSERT_EQ(m_boxes.texts().size(), 2);
        EXPECT_EQ(m_boxes.texts().at(0), qv::UiText(190214));
        EXPECT_TRUE(m_boxes.texts().at(1).startsWith(qv::UiText(190210) + QLatin1Char('\n')));
        EXPECT_TRUE(m_boxes.texts().at(1).contains(QLatin1String("Connection timed out (127.0.0.1:")))
            << m_boxes.texts().at(1).toStdString();
        EXPECT_EQ(rates(), QStringLiteral("11:1.0 12:1.17 13:1.25 14:0.92 15:0.087"));
        EXPECT_EQ(s->currencyPage()->grid()->GetValueRowCol(4, 4), QStringLiteral("0.95"));
    });
    EXPECT_EQ(rates(), QStringLiteral("11:1.0 12:1.17 13:1.25 14:0.92 15:0.087"));
    EXPECT_EQ(m_app->LocalCurrencyVersion(), 3);
}

// A write of the storage failing in the middle of the upload: the sheet
// says the upload failed, the cloud's rows and version are the ones it had
// and nothing here changed.
TEST_F(CloudProgramTest, AnUploadFailingMidwayLeavesTheCloudAsItWas)
{
    m_boxes.script(IDNO);
    startOnCloud();
    const QStringList keys{QStringLiteral("00011"), QStringLiteral("00012"), QStringLiteral("00013"), QStringLiteral("00014"),
                           QStringLiteral("00015")};
    const auto cloudRows = [&] {
        QStringList out;
        for (const QString &k : keys)
            out << k + QLatin1Char(' ') + cloudRate(k) + QLatin1Char(' ')
                       + stored(QStringLiteral("CURRENCY"), k, QStringLiteral("lastupdate"));
        return out;
    };
    const QStringList before = cloudRows();
    const QString localBefore = rates();
    const int localVersion = m_app->LocalCurrencyVersion();
    for (int failing : {1, 3, 6}) {
        withSheet([&](CConfigSheet *s) {
            s->tabs()->setCurrentWidget(s->currencyPage());
            typeRate(s->currencyPage()->grid(), 3, QStringLiteral("1.44"));
            m_boxes.clear();
            m_boxes.script(IDYES);
            qv::cloud::FailNthWriteRequest(failing);
            s->currencyPage()->uploadButton()->click();
            qv::cloud::FailNthWriteRequest(0);
            EXPECT_EQ(m_boxes.texts(), (QStringList{qv::UiText(190214), qv::UiText(190210)})) << failing;
        });
        EXPECT_EQ(cloudRows(), before) << failing;
        EXPECT_EQ(cloudVersion(), 2) << failing;
        EXPECT_EQ(rates(), localBefore) << failing;
        EXPECT_EQ(m_app->LocalCurrencyVersion(), localVersion) << failing;
    }
}

// The storage stops answering in the middle of an upload from the settings
// sheet: the wait dialog shows the storage it waits for, its Cancel ends the
// wait at once, the rows already sent are put back and nothing here changed.
// The same sheet uploads again afterwards.
TEST_F(CloudProgramTest, AnUploadCancelledWhileTheStorageHangsLeavesEverythingAsItWas)
{
    qv::test::StallingStorage stand(emu.account().tableEndpoint);
    qv::cloud::StorageAccount through = emu.account();
    through.tableEndpoint = stand.endpoint(through.name);
    m_boxes.script(IDNO);
    startOnCloud(0, &through);
    ASSERT_TRUE(CCloudManager::instance().IsAvailable());
    const QStringList keys{QStringLiteral("00011"), QStringLiteral("00012"), QStringLiteral("00013"), QStringLiteral("00014"),
                           QStringLiteral("00015")};
    const auto cloudRows = [&] {
        QStringList out;
        for (const QString &k : keys)
            out << k + QLatin1Char(' ') + cloudRate(k) + QLatin1Char(' ')
                       + stored(QStringLiteral("CURRENCY"), k, QStringLiteral("lastupdate"));
        return out;
    };
    const QStringList before = cloudRows();
    const QString localBefore = rates();
    const int localVersion = m_app->LocalCurrencyVersion();
    for (int stalling : {1, 4, 7}) {
        QString shownText;
        int stalledWhenShown = -1;
        qint64 waited = -1;
        withSheet([&](CConfigSheet *s) {
            s->tabs()->setCurrentWidget(s->currencyPage());
            typeRate(s->currencyPage()->grid(), 1, QStringLiteral("1.01"));
            typeRate(s->currencyPage()->grid(), 3, QStringLiteral("1.44"));
            m_boxes.clear();
            m_boxes.script(IDYES);
            stand.stallRequest(stalling);
            QTimer cancel;
            QObject::connect(&cancel, &QTimer::timeout, &cancel, [&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<CWaitDialog *>(w); d && d->isVisible()) {
                        shownText = d->upperText()->text();
                        // (The dialog may show before the request reaches the stand-in.)
                        stand.waitUntilStalled();
                        stalledWhenShown = stand.stalled();
                        // A user's click on Cancel.
                        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
                        cancel.stop();
                        return;
                    }
            });
            cancel.start(50);
            QElapsedTimer timer;
            timer.start();
            s->currencyPage()->uploadButton()->click();
            waited = timer.elapsed();
            stand.stallRequest(0);
            EXPECT_EQ(m_boxes.texts(), (QStringList{qv::UiText(190214), qv::UiText(3524000)})) << stalling;
            // The grid keeps what was typed.
            EXPECT_EQ(s->currencyPage()->grid()->GetValueRowCol(3, 4), QStringLiteral("1.44"));
        });
        EXPECT_EQ(stalledWhenShown, 1) << stalling;
        EXPECT_TRUE(shownText.contains(QStringLiteral("127.0.0.1:%1").arg(stand.port()))) << shownText.toStdString();
        EXPECT_LT(waited, qv::cloud::kRequestTimeoutMs - 2000) << "Cancel, not the time-out, ended the wait";
        EXPECT_EQ(cloudRows(), before) << stalling;
        EXPECT_EQ(cloudVersion(), 2) << stalling;
        EXPECT_EQ(rates(), localBefore) << stalling;
        EXPECT_EQ(m_app->LocalCurrencyVersion(), localVersion) << stalling;
        EXPECT_TRUE(CCloudManager::instance().IsAvailable()) << "a cancel is no unreachable storage";
    }
    // A download cancelled while the storage hangs changes nothing either.
    run(QStringLiteral("DELETE FROM VALUTE WHERE IDVALUTA = 14"));
    const QString shortened = rates();
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        m_boxes.clear();
        stand.stallRequest(1);
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, &cancel, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<CWaitDialog *>(w); d && d->isVisible()) {
                    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
                    cancel.stop();
                }
        });
        cancel.start(50);
        s->currencyPage()->downloadButton()->click();
        stand.stallRequest(0);
        EXPECT_EQ(m_boxes.texts(), QStringList{qv::UiText(3524004)});
        EXPECT_EQ(s->currencyPage()->grid()->GetRowCount(), 4);
        s->okButton()->click();
    });
    EXPECT_EQ(rates(), shortened);
    // Left to wait, a storage that does not answer ends the wait by itself,
    // naming the storage and the reason.
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        m_boxes.clear();
        stand.stallRequest(1);
        QElapsedTimer timer;
        timer.start();
        s->currencyPage()->downloadButton()->click();
        const qint64 waited = timer.elapsed();
        stand.stallRequest(0);
        EXPECT_GE(waited, qv::cloud::kRequestTimeoutMs - 500);
        // Less than a second time-out: only a retry (a fault) takes that long.
        EXPECT_LT(waited, 2 * qv::cloud::kRequestTimeoutMs);
        ASSERT_EQ(m_boxes.texts().size(), 1);
        EXPECT_TRUE(m_boxes.texts().first().startsWith(qv::UiText(190210)));
        EXPECT_TRUE(m_boxes.texts().first().contains(
            QStringLiteral("Connection timed out (127.0.0.1:%1: no answer within 10 s)").arg(stand.port())))
            << m_boxes.texts().first().toStdString();
        EXPECT_EQ(s->currencyPage()->grid()->GetRowCount(), 4);
    });
    EXPECT_EQ(rates(), shortened);
    // Nothing stalls now: the upload goes through.
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        typeRate(s->currencyPage()->grid(), 3, QStringLiteral("1.44"));
        m_boxes.clear();
        m_boxes.script(IDYES);
        s->currencyPage()->uploadButton()->click();
        EXPECT_EQ(m_boxes.texts(), (QStringList{qv::UiText(190214), qv::UiText(190211)}));
    });
    EXPECT_EQ(cloudRate(QStringLiteral("00013")), QStringLiteral("1.440"));
    EXPECT_EQ(cloudVersion(), 3);
}

// The start lists the storage's tables: while the storage hangs the wait
// dialog shows the storage it waits for, and its Cancel starts the program
// without the cloud (the listing is not tried again) and writes nothing.
TEST_F(CloudProgramTest, AStartCancelledWhileTheTableListingHangsGoesOnWithoutTheCloud)
{
    qv::test::StallingStorage stand(emu.account().tableEndpoint);
    qv::cloud::StorageAccount through = emu.account();
    through.tableEndpoint = stand.endpoint(through.name);
    const QString record = userRecord();
    stand.stallMatching("/Tables");
    qv::test::CancelWaitWhenShown cancel(stand);
    startOnCloud(0, &through);
    EXPECT_EQ(cancel.shown, 1);
    EXPECT_EQ(cancel.stalledWhenShown, 1);
    EXPECT_TRUE(cancel.text.contains(QStringLiteral("127.0.0.1:%1").arg(stand.port()))) << cancel.text.toStdString();
    EXPECT_EQ(stand.requestsSeen(), 1) << "the second listing went out after the cancel";
    EXPECT_FALSE(CCloudManager::instance().IsAvailable());
    EXPECT_FALSE(m_boxes.texts().contains(qv::UiText(190213)));
    EXPECT_EQ(userRecord(), record);
}

// The connection record runs on the manager's job and holds the manager
// while the storage hangs on it; the start's look at the cloud's currency
// version waits for the manager with the wait dialog, whose Cancel stops the
// record as well: the user's record stays as it was and no update is
// offered. The exit records the disconnection all the same.
TEST_F(CloudProgramTest, AStartWaitingForAHangingConnectionRecordCanCancelIt)
{
    qv::test::StallingStorage stand(emu.account().tableEndpoint);
    qv::cloud::StorageAccount through = emu.account();
    through.tableEndpoint = stand.endpoint(through.name);
    const QString record = userRecord();
    stand.stallMatching("/USERS(");
    qv::test::CancelWaitWhenShown cancel(stand);
    startOnCloud(0, &through);
    EXPECT_EQ(cancel.shown, 1);
    EXPECT_EQ(cancel.stalledWhenShown, 1);
    EXPECT_TRUE(cancel.text.contains(QStringLiteral("127.0.0.1:%1").arg(stand.port()))) << cancel.text.toStdString();
    // Left to its time-out the record would have failed and the newer
    // currencies (version 2 against 0) been offered.
    EXPECT_FALSE(m_boxes.texts().contains(qv::UiText(190213))) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(CCloudManager::instance().IsRunning());
    EXPECT_TRUE(CCloudManager::instance().IsAvailable()) << "a cancel is no unreachable storage";
    EXPECT_EQ(userRecord(), record);
    stand.stallRequest(0);
    m_app->ExitInstance();
    m_app.reset();
    EXPECT_EQ(stored(QStringLiteral("USERS"), QStringLiteral("000100001"), QStringLiteral("connesso")), QStringLiteral("0"));
}

// A storage that trickles its answer, a byte every 200 ms, never lets the
// transfer time-out run out: the request's deadline ends it, and the
// failure names the storage. Nothing here changes.
TEST_F(CloudProgramTest, ATricklingStorageIsGivenUpAtTheDeadlineNamingIt)
{
    qv::test::StallingStorage stand(emu.account().tableEndpoint);
    qv::cloud::StorageAccount through = emu.account();
    through.tableEndpoint = stand.endpoint(through.name);
    m_boxes.script(IDNO);
    startOnCloud(0, &through);
    ASSERT_TRUE(CCloudManager::instance().IsAvailable());
    const QString before = rates();
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->currencyPage());
        m_boxes.clear();
        stand.trickleRequest(1);
        s->currencyPage()->downloadButton()->click();
        stand.stallRequest(0);
        ASSERT_EQ(m_boxes.texts().size(), 1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(m_boxes.texts().first().startsWith(qv::UiText(190210)));
        EXPECT_TRUE(m_boxes.texts().first().contains(
            QStringLiteral("Connection timed out (127.0.0.1:%1: the answer did not come whole within 10 s)").arg(stand.port())))
            << m_boxes.texts().first().toStdString();
        EXPECT_EQ(s->currencyPage()->grid()->GetRowCount(), 5);
    });
    EXPECT_EQ(rates(), before);
}

// Branch keys that are not an agency code (and company number) are refused
// whole: the branch table stays as it was.
TEST_F(CloudProgramTest, BranchKeysOfAnotherFormAreRefused)
{
    m_boxes.script(IDNO);
    startOnCloud();
    const QStringList sample = branches();
    for (const char *key : {"00'9; DROP TABLE AGENZIE;--", "0007-X", "00 1", "0001000010", "ab"}) {
        qv::cloud::Table t;
        t.SetAccount(emu.account());
        t.SetTable(QStringLiteral("BRANCHES"));
        ASSERT_EQ(t.InsertEntity(QStringLiteral("00001"), QLatin1String(key)), 0) << key << t.LastError().toStdString();
        t.AddProperty(QStringLiteral("cliente"), 7, QStringLiteral("Filiale bad"));
        ASSERT_EQ(t.UpdateEntity(), 0) << key;
        withSheet([&](CConfigSheet *s) {
            s->tabs()->setCurrentWidget(s->branchesPage());
            m_boxes.clear();
            s->branchesPage()->downloadButton()->click();
            ASSERT_EQ(m_boxes.texts().size(), 1) << key;
            EXPECT_TRUE(m_boxes.texts().first().startsWith(QStringLiteral("Errore nel salvataggio dell'elenco delle filiali!"))) << key;
        });
        EXPECT_EQ(branches(), sample) << key;
        ASSERT_EQ(t.DeleteEntity(QStringLiteral("00001"), QLatin1String(key)), 0) << key;
    }
    // A branch of the key form is taken: "0003" and the company number.
    qv::cloud::Table t;
    t.SetAccount(emu.account());
    t.SetTable(QStringLiteral("BRANCHES"));
    ASSERT_EQ(t.InsertEntity(QStringLiteral("00001"), QStringLiteral("000300001")), 0);
    t.AddProperty(QStringLiteral("cliente"), 7, QStringLiteral("Filiale Sud"));
    ASSERT_EQ(t.UpdateEntity(), 0);
    withSheet([&](CConfigSheet *s) {
        s->tabs()->setCurrentWidget(s->branchesPage());
        m_boxes.clear();
        s->branchesPage()->downloadButton()->click();
        EXPECT_EQ(m_boxes.texts(), QStringList{qv::UiText(190211)});
    });
    EXPECT_EQ(branches(), (QStringList{QStringLiteral("1 Molvera sede 0001"), QStringLiteral("2 Agenzia Nord 0002"),
                                       QStringLiteral("3 Filiale Sud 0003")}));
}

} // namespace
