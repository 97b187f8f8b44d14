/*
 * Drives a whole test run from the command line, printing results on stdout and the text of
 * suppressed boxes on stderr. Control passes through opening the database session, the frame's
 * RunTest, and then one of two endings: writing a baseline, or comparing the new test with the
 * valid one. The TestOptions object ties the steps together, since RunTest receives it and the
 * later steps read the test ids from it.
 */
#include "app/RegressionRun.h"

#include "app/MainFrame.h"
#include "autotest/TestOptions.h"
#include "autotest/TestResults.h"
#include "core/DBCmdBase.h"
#include "platform/MessageBox.h"

#include <QElapsedTimer>
#include <cstdio>

namespace qv {

namespace {
void say(const QString &text)
{
    // Flushed per line, because stdout is usually fully buffered when redirected to a file or
    // pipe.
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}
} // namespace

int RunRegressionTest(CMainFrame *frame, const QString &baselineFile)
{
    if (!frame)
        return 2;
    // Nobody is there to answer the first-run dialogs or any box.
    frame->runConfigSheet = nullptr;
    frame->runStartDialog = nullptr;
    const MessageBoxHandler previous = setMessageBoxHandler([](const MessageBoxRequest &r) {
        std::fputs((QStringLiteral("[box] ") + r.text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        return messageBoxDefaultAnswer(r.flags);
    });
    // Puts the earlier handler back on every return path. Being declared before the data source
    // and the session, it is destroyed after them, so a box raised while they close still gets the
    // default answer.
    struct Restore {
        MessageBoxHandler h;
        ~Restore() { setMessageBoxHandler(h); }
    } restore{previous};

    CDataSource source;
    CDBOfferte server;
    if (!OpenDataSource(autotest::testDatabaseLink(), source) || !server.OpenSession(source)) {
        say(QStringLiteral("Test interrotto: testDB.udl"));
        return 2;
    }
    autotest::TestOptions t;
    t.saveResults = true;
    t.verifyResults = true;
    // A failed query or no matching row doesn't stop the run: testFilesPath just keeps its initial
    // value.
    if (server.OpenQuery(QStringLiteral("SELECT PATHTESTMDB FROM [ELENCO CLIENTI PER TEST] WHERE IDCLPROG = ?"),
                         {autotest::companyText().toInt()})
        && !server.IsEOF())
        t.testFilesPath = server.GetValue(1).toString().trimmed();
    server.CloseQuery();
    QElapsedTimer clock;
    clock.start();
    if (frame->RunTest(t) != 1) {
        say(QStringLiteral("Test interrotto: ") + t.failure);
        return 2;
    }
    // elapsed() counts milliseconds, so 12345 prints as "12.3 sec".
    say(QString::asprintf("%.1f sec", double(clock.elapsed()) / 1000.0));
    if (!baselineFile.isEmpty()) {
        QString error;
        if (!autotest::WriteBaseline(server, t.newTestId, baselineFile, error)) {
            say(QStringLiteral("Test interrotto: ") + error);
            return 2;
        }
        say(QStringLiteral("Test valido scritto in ") + baselineFile);
        return 0;
    }
    // Without a valid test (none marked, or its rows gone) nothing was
    // compared: a lost baseline fails the run instead of passing it.
    const autotest::Comparison c = autotest::CompareTests(server, t.validTestId, t.newTestId);
    if (!c.ok) {
        say(QStringLiteral("Test interrotto: ") + c.error);
        return 2;
    }
    if (c.positive()) {
        // Reached only on a positive comparison; a negative one returns 1 without this update.
        server.ExecuteSQL(QStringLiteral("UPDATE [TEST MAIN] SET RESULT = 1 WHERE IDTEST = ?"), {t.newTestId});
        say(autotest::positiveText());
        return 0;
    }
    say(autotest::negativeText());
    say(QStringLiteral("IDOFFER\tIDRIGAOFFER\tCAMPO\tVALIDO\tNUOVO"));
    for (const QString &line : c.lines())
        say(line);
    return 1;
}

} // namespace qv
