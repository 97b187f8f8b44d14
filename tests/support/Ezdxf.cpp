/*
 * Starts a Python interpreter as a child process, waits for it and turns its exit status and
 * printed text into audit counts or script output. ezdxfAudit and ezdxfRun both go through run(),
 * which raises no test failure itself: they report a failed start or exit status.
 * ezdxfWriteDrawing puts the caller's Python lines into a script and hands it to ezdxfRun.
 */
#include "support/Ezdxf.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace qv::test {

namespace {

// The Debian interpreter, where python3-ezdxf installs the module; another
// python3 on the path may not have it.
QString interpreter()
{
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStringLiteral("python3");
}

struct Run {
    bool started = false;
    int status = -1;
    QString out, err;
};

Run run(const QStringList &args)
{
    // A process that does not start within 30 seconds leaves started false and status -1, so
    // callers look at started first.
    Run r;
    QProcess p;
    p.setProgram(interpreter());
    p.setArguments(args);
    p.start();
    if (!p.waitForStarted(30000))
        return r;
    r.started = true;
    p.closeWriteChannel();
    p.waitForFinished(300000);
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Converts what follows the key and one space on the first line that starts so: "ERRORS 3" gives
// 3. Without such a line the result is -1; text that is no number gives 0.
int countAfter(const QString &text, const QString &key)
{
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(' ')))
            return line.mid(key.size() + 1).trimmed().toInt();
    return -1;
}

} // namespace

EzdxfAudit ezdxfAudit(const QString &path)
{
    EzdxfAudit a;
    const QString script = sourceDir() + QStringLiteral("/tests/support/ezdxf_audit.py");
    const Run r = run({script, path});
    a.output = r.out + r.err;
    if (!r.started) {
        ADD_FAILURE() << "the DXF reader of the tests does not start: " << interpreter().toStdString();
        return a;
    }
    if (r.status == 2) {
        ADD_FAILURE() << "ezdxf is missing (install python3-ezdxf): " << r.err.toStdString();
        return a;
    }
    a.errors = countAfter(r.out, QStringLiteral("ERRORS"));
    a.fixes = countAfter(r.out, QStringLiteral("FIXES"));
    a.read = r.status == 0 && a.errors >= 0;
    return a;
}

QString ezdxfRun(const QString &script, const QStringList &args)
{
    QStringList all;
    // Text with a line break is code even when it ends in ".py".
    if (script.endsWith(QLatin1String(".py")) && !script.contains(QLatin1Char('\n'))) {
        const QFileInfo fi(script);
        all << (fi.isAbsolute() ? script : sourceDir() + QStringLiteral("/tests/") + script);
    } else {
        all << QStringLiteral("-c") << script;
    }
    all << args;
    const Run r = run(all);
    if (!r.started) {
        ADD_FAILURE() << "the DXF reader of the tests does not start: " << interpreter().toStdString();
        return {};
    }
    if (r.status != 0)
        ADD_FAILURE() << "the ezdxf script failed (" << r.status << "): " << r.err.toStdString();
    return r.out;
}

void ezdxfWriteDrawing(const QString &path, const QString &body)
{
    // The body's lines must start at column one, as they stand at the script's top level. sys.exit
    // with a text prints it on the error output and exits with 1, which ezdxfRun turns into a test
    // failure.
    const QString script = QStringLiteral(R"(
import sys, ezdxf
doc = ezdxf.new('R2007')
msp = doc.modelspace()
%1
doc.saveas(sys.argv[1])
a = ezdxf.readfile(sys.argv[1]).audit()
if a.has_errors or a.has_fixes:
    sys.exit('audit')
)").arg(body);
    ezdxfRun(script, {path});
}

} // namespace qv::test
