// Waits on a storage that stalls: a request that gets no answer ends as
// timed out and names the storage; a watched wait shows the wait dialog and
// its Cancel ends the request in progress and every later one, while the
// requests that put things back still go out.

#include "StallingStorage.h"
#include "StorageEmulator.h"

#include "cloud/StorageClient.h"
#include "cloud/ui/CloudWait.h"
#include "core/ui/WaitDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using qv::test::StallingStorage;

qv::cloud::StorageAccount standInAccount(const StallingStorage &stand)
{
    qv::cloud::StorageAccount a;
    a.name = QStringLiteral("qvtest");
    a.key = QByteArray("not a real key, never sent anywhere else").toBase64();
    a.tableEndpoint = stand.endpoint(a.name);
    a.blobEndpoint = stand.endpoint(a.name);
    return a;
}

// Presses Cancel of the wait dialog once it shows; what it showed is kept.
struct CancelWhenShown {
    QString text;
    bool shown = false;
    int stalledWhenShown = -1;
    QElapsedTimer since;
    explicit CancelWhenShown(const StallingStorage *stand = nullptr)
    {
        since.start();
        auto *timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, stand] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *d = qobject_cast<CWaitDialog *>(w);
                if (!d || !d->isVisible())
                    continue;
                shown = true;
                text = d->windowTitle() + QLatin1Char('|') + d->upperText()->text();
                // (The dialog may show before the request reaches the stand-in.)
                if (stand) {
                    stand->waitUntilStalled();
                    stalledWhenShown = stand->stalled();
                }
                d->cancelButton()->click();
                timer->deleteLater();
                return;
            }
            if (since.elapsed() > 30000)
                timer->deleteLater();
        });
        timer->start(50);
    }
};

TEST(CloudWaitTest, AStorageThatDoesNotAnswerEndsTheWaitNamingIt)
{
    StallingStorage stand;
    qv::cloud::Table table;
    table.SetAccount(standInAccount(stand));
    table.SetTable(QStringLiteral("CURRENCY"));
    const QString storage = QStringLiteral("127.0.0.1:%1").arg(stand.port());
    // Unwatched, as the background jobs ask: the time-out ends it.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(table.GetEntity(QStringLiteral("00001"), QStringLiteral("00011")), qv::cloud::kTimedOut);
    const qint64 waited = timer.elapsed();
    EXPECT_GE(waited, qv::cloud::kRequestTimeoutMs - 500);
    // Less than a second time-out: only a retry (a fault) takes that long.
    EXPECT_LT(waited, 2 * qv::cloud::kRequestTimeoutMs);
    EXPECT_TRUE(table.LastError().startsWith(QLatin1String("Connection timed out"))) << table.LastError().toStdString();
    EXPECT_TRUE(table.LastError().contains(storage)) << table.LastError().toStdString();
    EXPECT_TRUE(table.LastError().contains(QLatin1String("no answer within 10 s"))) << table.LastError().toStdString();
    // The timed-out request's connection is closed.
    QElapsedTimer closing;
    closing.start();
    while (stand.stalled() != 0 && closing.elapsed() < 60000)
        QThread::msleep(20);
    EXPECT_EQ(stand.stalled(), 0);

    // A storage that refuses the connection says so, with its name.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    qv::cloud::StorageAccount closed = standInAccount(stand);
    closed.tableEndpoint = QStringLiteral("http://127.0.0.1:%1/qvtest").arg(closedPort);
    table.SetAccount(closed);
    EXPECT_EQ(table.GetEntity(QStringLiteral("00001"), QStringLiteral("00011")), qv::cloud::kTimedOut);
    EXPECT_TRUE(table.LastError().contains(QStringLiteral("127.0.0.1:%1: connection refused").arg(closedPort)))
        << table.LastError().toStdString();
}

// A blob upload to a storage that takes the request and never answers: the
// wait dialog names the storage, Cancel ends the upload at once, and the
// wait sends nothing more; a put-back still goes out.
TEST(CloudWaitTest, CancelEndsAStalledTransferAndWhatWouldFollow)
{
    StallingStorage stand;
    qv::cloud::Blob blob;
    blob.SetAccount(standInAccount(stand));
    ASSERT_EQ(blob.SetContainer(QStringLiteral("txp00001")), 0);
    const QByteArray data(2 * 1024 * 1024, 'x');
    QElapsedTimer timer;
    timer.start();
    {
        CCloudWait wait(QStringLiteral("127.0.0.1:%1").arg(stand.port()));
        CancelWhenShown cancel(&stand);
        EXPECT_EQ(blob.PutBlobData(QStringLiteral("archive"), data), qv::cloud::kCancelled);
        const qint64 waited = timer.elapsed();
        EXPECT_TRUE(cancel.shown);
        EXPECT_GE(waited, CCloudWait::kShowAfterMs);
        EXPECT_LT(waited, qv::cloud::kRequestTimeoutMs) << "Cancel, not the time-out, ended the wait";
        EXPECT_EQ(cancel.stalledWhenShown, 1) << "the dialog showed while the storage held the request";
        EXPECT_TRUE(cancel.text.contains(QStringLiteral("127.0.0.1:%1").arg(stand.port()))) << cancel.text.toStdString();
        EXPECT_TRUE(wait.WasCancelled());
        EXPECT_TRUE(blob.LastError().contains(QLatin1String("Cancelled"))) << blob.LastError().toStdString();

        // Later requests of the cancelled wait are not sent.
        stand.stallRequest(0);
        QByteArray read;
        EXPECT_EQ(blob.GetBlobData(QStringLiteral("archive"), read), qv::cloud::kCancelled);
        EXPECT_EQ(stand.requestsSeen(), 0);
        // What puts things back still goes out (and here times out: the stand-in answers nothing).
        {
            qv::cloud::UncancellableScope putBack;
            EXPECT_EQ(blob.DeleteBlob(QStringLiteral("archive")), qv::cloud::kTimedOut);
        }
        EXPECT_EQ(stand.requestsSeen(), 1);
    }
}

// Through the stand-in the emulator answers as usual: a watched wait that is
// not cancelled gets every answer, and a short one shows no dialog.
TEST(CloudWaitTest, AWaitThatIsNotCancelledGetsTheAnswers)
{
    qv::test::StorageEmulator emu;
    ASSERT_TRUE(emu.running());
    StallingStorage stand(emu.account().tableEndpoint);
    qv::cloud::StorageAccount through = emu.account();
    through.tableEndpoint = stand.endpoint(through.name);
    qv::cloud::Table table;
    table.SetAccount(through);
    table.SetTable(QStringLiteral("CURRENCY"));
    QElapsedTimer timer;
    timer.start();
    CCloudWait wait;
    EXPECT_EQ(table.GetEntity(QStringLiteral("00001"), QStringLiteral("00013")), 0) << table.LastError().toStdString();
    // A wait shorter than the moment shows no dialog (on a busy machine the
    // answer may come later than that, and the dialog then rightly shows).
    if (timer.elapsed() < CCloudWait::kShowAfterMs)
        EXPECT_EQ(wait.Dialog(), nullptr);
    EXPECT_FALSE(wait.WasCancelled());
    EXPECT_GE(stand.requestsSeen(), 1);
}

} // namespace
