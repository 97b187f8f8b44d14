"""Reads a DXF file with ezdxf and audits it.

Prints "ERRORS <n>" and "FIXES <n>" and then one line per error or fix the
audit found. Exit status 0 when the file could be read, 2 when ezdxf is not
there, 1 when the file could not be read.
"""
import sys

try:
    import ezdxf
except ImportError as e:
    print("ezdxf missing: %s" % e, file=sys.stderr)
    sys.exit(2)


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:  # a file ezdxf cannot read at all
        print("READ FAILED %s: %s" % (type(e).__name__, e))
        return 1
    auditor = doc.audit()
    print("ERRORS %d" % len(auditor.errors))
    print("FIXES %d" % len(auditor.fixes))
    for e in auditor.errors:
        print("error %s: %s" % (e.code, e.message))
    for f in auditor.fixes:
        print("fix %s: %s" % (f.code, f.message))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
