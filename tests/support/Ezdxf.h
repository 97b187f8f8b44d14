#pragma once
// ezdxf, the DXF reader of the tests: the Debian interpreter with the
// python3-ezdxf module reads the files the program writes. A missing
// interpreter or module fails the test that asks (there is no skip).

#include <QString>
#include <QStringList>

namespace qv::test {

struct EzdxfAudit {
    bool read = false;   // ezdxf read the file
    int errors = -1;     // errors the audit found
    int fixes = -1;      // fixes the audit made
    QString output;      // all the script printed (stdout and stderr)
};

// Reads the DXF file with ezdxf and audits it.
EzdxfAudit ezdxfAudit(const QString &path);

// Runs a Python script with the interpreter that has ezdxf and gives back
// what it printed on its standard output. `script` is a file name ending in
// ".py" (relative names are taken from the tests' source folder) or the
// script's own text. A failure (no interpreter, a non-zero exit) fails the
// running test and names what the script printed on its error output.
QString ezdxfRun(const QString &script, const QStringList &args = {});

// Writes an R2007 drawing with ezdxf: `body` is Python run with `doc` (the
// new document) and `msp` (its model space) at hand; the file is saved to
// path and audited, and a file the audit finds fault with fails the test.
void ezdxfWriteDrawing(const QString &path, const QString &body);

} // namespace qv::test
