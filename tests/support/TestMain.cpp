// The main of every test program: a QApplication on the offscreen platform,
// settings in a scratch INI file, the documents and private working folders in
// a scratch folder and the build's sample installation as data root; every
// SQLite statement is looked at by the statement guard. Every test starts as
// it would in a process of its own: fresh settings, documents and working
// folders, the sample installation as data root, no language left open and
// no wait for a dialog left running by the test before it, so the tests of a
// program pass in one process in any order. While a test runs, a modal box or
// dialog that nothing answers (see UnansweredDialogGuard) is closed and the
// test fails naming it, so that no run waits on a question nobody answers.

#include "core/Language.h"
#include "platform/Paths.h"
#include "platform/PrivateFolder.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "support/SqlGuard.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

QtMessageHandler g_previousMessages = nullptr;

// A casing layout the program skipped that differs from laying it out, or a
// kept price that differs from pricing again (the check modes' warnings),
// fails the running test.
void casingCheckMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg
        && (text.startsWith(QLatin1String("Casing check:")) || text.startsWith(QLatin1String("Price check:"))))
        ADD_FAILURE() << text.toStdString();
    if (g_previousMessages)
        g_previousMessages(type, context, text);
}

// The scratch folder goes when the process ends, after the settings store
// (a static) has written its last changes; removing it with main's locals
// would leave the settings file written after it behind in the temp folder.
std::string &scratchPath()
{
    static std::string path;
    return path;
}

void removeScratch()
{
    if (!scratchPath().empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratchPath(), ignored);
    }
}

// Answers the questions nobody answers. Every 100 ms, while a test runs, it
// looks at the active modal widget (a message box, a file dialog and its
// overwrite question, any dialog's exec): one that the event loop has sat
// idle under for a second (it only waits for events, no test code is at
// work on it) is closed as its Cancel or Escape would close it, and the test
// fails naming its kind, title and text. A test that scripts a box answers
// it before (whenModal polls every 5 ms, a message box recorder answers
// without showing any); a test that works on a dialog keeps the loop busy.
// The wait dialog of the cloud is no question: the program pumps it while
// it waits for the storage, which ends the wait by itself; one still open
// after kWaitDialogLimitMs (more than any request's deadline) is cancelled
// the same way.
class UnansweredDialogGuard : public QObject {
public:
    static constexpr int kIdleLimitMs = 1000;
    static constexpr int kWaitDialogLimitMs = 120000;

    UnansweredDialogGuard()
    {
        if (auto *dispatcher = QAbstractEventDispatcher::instance()) {
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { m_waiting = true; });
            connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { m_waiting = false; });
        }
        m_timer.setInterval(100);
        connect(&m_timer, &QTimer::timeout, this, &UnansweredDialogGuard::look);
    }
    void startTest()
    {
        m_seen.clear();
        m_modal = nullptr;
        m_timer.start();
    }
    void endTest()
    {
        m_timer.stop();
        m_seen.clear();
        m_modal = nullptr;
    }

    // What a user sees of a box: its kind, title and text.
    static QString describe(QWidget *w)
    {
        QString text;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            text = box->text();
            if (!box->informativeText().isEmpty())
                text += QLatin1Char(' ') + box->informativeText();
        } else if (auto *files = qobject_cast<QFileDialog *>(w)) {
            text = files->directory().absolutePath() + QStringLiteral(" [")
                   + files->selectedFiles().join(QStringLiteral(", ")) + QLatin1Char(']');
        } else {
            QStringList labels;
            for (QLabel *label : w->findChildren<QLabel *>())
                if (label->isVisible() && !label->text().trimmed().isEmpty())
                    labels << label->text().trimmed();
            text = labels.join(QStringLiteral(" | "));
        }
        return QStringLiteral("%1 \"%2\": \"%3\"")
            .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle(), text);
    }

private:
    void look()
    {
        // The wait dialogs: visible, pumped by the program.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->inherits("CWaitDialog") || !w->isVisible())
                continue;
            Seen &seen = m_seen[w];
            seen.widget = w;
            if (!seen.since.isValid())
                seen.since.start();
            if (seen.since.elapsed() >= kWaitDialogLimitMs)
                answer(w, QStringLiteral("a wait dialog stayed open for %1 s").arg(kWaitDialogLimitMs / 1000));
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->inherits("CWaitDialog")) {
            m_modal = nullptr;
            forgetTheRest();
            return;
        }
        if (modal != m_modal || !m_waiting) {
            // Another box, or code at work: the wait starts again.
            m_modal = modal;
            m_idle.start();
        } else if (m_idle.elapsed() >= kIdleLimitMs) {
            m_modal = nullptr;
            answer(modal, QStringLiteral("a dialog nobody answered was closed after %1 s").arg(kIdleLimitMs / 1000));
        }
        forgetTheRest();
    }
    void forgetTheRest()
    {
        for (auto it = m_seen.begin(); it != m_seen.end();) {
            if (!it->widget || !it->widget->isVisible())
                it = m_seen.erase(it);
            else
                ++it;
        }
    }
    void answer(QWidget *w, const QString &what)
    {
        const QString described = describe(w);
        m_seen.remove(w);
        ADD_FAILURE() << what.toStdString() << ": " << described.toStdString()
                      << " (script its answer in the test, e.g. with whenModal or a MessageBoxRecorder)";
        if (w->inherits("CWaitDialog")) {
            // Its Cancel, as a user's click.
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                if (b->isVisible()) {
                    b->click();
                    return;
                }
        }
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            if (QAbstractButton *escape = box->escapeButton()) {
                escape->click();
                return;
            }
        }
        if (auto *dialog = qobject_cast<QDialog *>(w))
            dialog->reject();
        else
            w->close();
    }

    struct Seen {
        QPointer<QWidget> widget;
        QElapsedTimer since; // shown
    };
    QHash<QWidget *, Seen> m_seen; // the wait dialogs
    QPointer<QWidget> m_modal;     // the active modal widget of the last look
    QElapsedTimer m_idle;          // since when the loop sat idle under it
    QTimer m_timer;
    bool m_waiting = false;
};

UnansweredDialogGuard *&unansweredDialogGuard()
{
    static UnansweredDialogGuard *guard = nullptr;
    return guard;
}

class FreshStart : public ::testing::EmptyTestEventListener {
public:
    explicit FreshStart(const QTemporaryDir &scratch) : m_scratch(scratch) {}

    void OnTestStart(const ::testing::TestInfo &) override
    {
        const QString dir = m_scratch.filePath(QStringLiteral("test%1").arg(++m_count));
        QDir().mkpath(dir);
        qv::Settings::instance().useFile(dir + QStringLiteral("/settings.ini"));
        qputenv("QUARVELO_DOCUMENTS", (dir + QStringLiteral("/Documents")).toLocal8Bit());
        qputenv("QUARVELO_WORK", (dir + QStringLiteral("/work")).toLocal8Bit());
        qv::setDataRoot(qv::test::sampleDataRoot());
        qv::test::noteTestStarted();
        if (UnansweredDialogGuard *guard = unansweredDialogGuard())
            guard->startTest();
    }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        if (UnansweredDialogGuard *guard = unansweredDialogGuard())
            guard->endTest();
        CloseLanguages();
        // Waits for a dialog that never came (see whenModal) end here.
        const auto waits = QCoreApplication::instance()->findChildren<QTimer *>(
            QStringLiteral("qv_test_whenModal"), Qt::FindDirectChildrenOnly);
        qDeleteAll(waits);
    }

private:
    const QTemporaryDir &m_scratch;
    int m_count = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Registered before anything builds the settings store, so it runs after
    // the store is destroyed (and before the path it reads).
    scratchPath().clear();
    std::atexit(removeScratch);
    ::testing::InitGoogleTest(&argc, argv);
    qv::test::installSqlGuard();
    // A page's work the page calls unchanged recalculates the unit all the
    // same, and stops the tests when anything shown would change.
    qv::setCheckUnchangedRecalcs(true);
    // Every casing layout the program skips is laid out all the same and
    // compared with the skipped state; a difference fails the running test.
    qputenv("QUARVELO_CASING_CHECK", "1");
    // So is every kept price: priced again and compared with what was kept.
    qputenv("QUARVELO_PRICE_CHECK", "1");
    g_previousMessages = qInstallMessageHandler(casingCheckMessages);
    // Without a session's runtime folder Qt would make one under the shared
    // temporary folder as the application starts: the user's private
    // working folder holds it, as it does for the program.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = qv::privateWorkFolder(QStringLiteral("runtime"));
        if (!runtime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Molvera"));
    QApplication::setApplicationName(QStringLiteral("Quarvelo"));

    // The run's scratch folder is the user's own (the private working
    // folder), never the shared temporary folder.
    const QString privateRoot = qv::privateWorkFolder();
    QTemporaryDir scratch(privateRoot.isEmpty() ? QString() : privateRoot + QStringLiteral("/test-XXXXXX"));
    scratch.setAutoRemove(false);
    scratchPath() = QFile::encodeName(scratch.path()).toStdString();
    qv::Settings::instance().useFile(scratch.filePath(QStringLiteral("settings.ini")));
    qputenv("QUARVELO_DOCUMENTS", scratch.filePath(QStringLiteral("Documents")).toLocal8Bit());
    qputenv("QUARVELO_WORK", scratch.filePath(QStringLiteral("work")).toLocal8Bit());
    // The tests' own temporary folders (QTemporaryDir, QTemporaryFile, the
    // helper programs they start) go into the scratch folder too.
    // (A test database server run as another user keeps the system's; see
    // PgServer.)
    const QString temporary = scratch.filePath(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    qputenv("QV_SYSTEM_TMPDIR", QFile::encodeName(QDir::tempPath()));
    qputenv("TMPDIR", QFile::encodeName(temporary));

    qv::setDataRoot(qv::test::sampleDataRoot());
    UnansweredDialogGuard guard;
    unansweredDialogGuard() = &guard;
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart(scratch));
    const int result = RUN_ALL_TESTS();
    unansweredDialogGuard() = nullptr;
    return result;
}
