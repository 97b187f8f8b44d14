// Loads the installation's SQL scripts into a database: a server named by a
// data-link file (the way to set up a server installation from data/schema and
// data/sample) or a SQLite file (created when missing).
//   qv-dbload [--release R] <target.udl | target.db> <script.sql>...
// A data-link file's password comes from the environment as for the program
// (QUARVELO_PASSWORD_<NAME>, or the server client's own PGPASSWORD/PGPASSFILE).

#include "core/DBCmdBase.h"
#include "core/SqlScript.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString release = QStringLiteral(QV_VERSION_STRING);
    if (args.size() >= 2 && args.first() == QLatin1String("--release")) {
        release = args.at(1);
        args = args.mid(2);
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: qv-dbload [--release R] <target.udl | target.db> <script.sql>...\n");
        return 2;
    }
    const QString target = args.takeFirst();
    QString error;
    bool ok = false;
    if (target.contains(QLatin1String(".udl"))) {
        CDataSource source;
        if (!OpenDataSource(target, source)) {
            std::fprintf(stderr, "qv-dbload: cannot open %s\n", qPrintable(target));
            return 1;
        }
        QSqlDatabase db = source.database();
        ok = qv::LoadSqlScripts(db, args, release, error);
    } else {
        const QString name = QStringLiteral("qv_dbload");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(target);
            ok = db.open() && qv::LoadSqlScripts(db, args, release, error);
            if (!db.isOpen())
                error = db.lastError().text();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    if (!ok) {
        std::fprintf(stderr, "qv-dbload: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
