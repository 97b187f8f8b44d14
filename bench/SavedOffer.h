#pragma once
// An offer of 20 units of 12 sections for the benchmarks of the offer
// database: a copy of the program's offer database, the unit of the running
// program saved once and read back, and its 20 copies saved as units of the
// offer.

#include "BenchProgram.h"
#include "core/SqlDialect.h"
#include "offer/OfferDb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace bench {

constexpr int kUnits = 20;

// A database with the schema and rows of the program's offer database.
inline QSqlDatabase offerDatabaseCopy(const QString &source, const QString &target)
{
    const QString name = QUuid::createUuid().toString();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(target);
    if (!db.open())
        return db;
    QSqlQuery q(db);
    q.exec(qv::sqlFor(q, QStringLiteral("ATTACH DATABASE '%1' AS src").arg(QString(source).replace(QLatin1Char('\''), QStringLiteral("''")))));
    QStringList tables;
    QStringList creates;
    q.exec(qv::sqlFor(q, QStringLiteral("SELECT name, sql FROM src.sqlite_master WHERE type = 'table' AND sql IS NOT NULL "
                                        "AND name NOT LIKE 'sqlite_%'")));
    while (q.next()) {
        tables.append(q.value(0).toString());
        creates.append(q.value(1).toString());
    }
    for (const QString &c : creates)
        q.exec(qv::sqlFor(q, c));
    for (const QString &t : tables)
        q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM src.\"%1\"").arg(t)));
    q.exec(qv::sqlFor(q, QStringLiteral("DETACH DATABASE src")));
    return db;
}

// The unit of the running program: 12 sections, saved once so that its
// stored form (unit row and section rows) can be read back.
struct Fixture {
    bench::Program program;
    qv::StoredUnit stored;
    QString source;
    bool ok = false;

    Fixture()
    {
        if (!program.start())
            return;
        program.newUnit();
        if (!program.fill(12))
            return;
        QSqlDatabase db = QSqlDatabase::database(program.connection());
        source = db.databaseName();
        qv::StoredUnit first;
        qv::SaveOptions options;
        options.chooseNumber = [](int proposed) { return std::optional<int>(proposed); };
        COffer &unit = program.unit();
        if (!qv::SaveNewOffer(unit, first, db, qv::UnitEnvironment{}, options))
            return;
        ok = qv::LoadOffer(db, unit.IDOffer, unit.IDOfferRighe, stored, qv::UnitEnvironment{})
             && stored.sections.size() >= 12;
    }
};

inline Fixture &fixture()
{
    static Fixture *f = new Fixture;
    return *f;
}

// 20 units saved as new units of the offer; their stored forms.
inline QList<qv::StoredUnit> saveUnits(QSqlDatabase &db, const qv::StoredUnit &stored)
{
    QList<qv::StoredUnit> units;
    qv::SaveOptions options;
    for (int i = 0; i < kUnits; ++i) {
        qv::StoredUnit unit = stored;
        unit.IDOfferRighe = -1;
        unit.m_bNuovaOfferta = false;
        unit.m_bNuovaUnita = true;
        unit.m_bSilenzioso = true;
        if (!qv::SaveUnit(db, unit, qv::UnitEnvironment{}, options))
            return {};
        unit.m_bNuovaUnita = false;
        units.append(unit);
    }
    return units;
}

inline QString target(const benchmark::State &state, QTemporaryDir &dir)
{
    return state.range(0) == 0 ? QStringLiteral(":memory:") : dir.filePath(QStringLiteral("offers.db"));
}

inline void label(benchmark::State &state) { state.SetLabel(state.range(0) == 0 ? "memory" : "file"); }

// A copy of the offer database (in memory or on file, by the benchmark's
// argument) holding the 20 saved units; skips the benchmark when it cannot.
struct SavedOffer {
    QTemporaryDir dir{folderTemplate()};
    QSqlDatabase db;
    QList<qv::StoredUnit> units;

    bool make(benchmark::State &state)
    {
        Fixture &f = fixture();
        if (!f.ok) {
            state.SkipWithError("the unit could not be saved and read back");
            return false;
        }
        db = offerDatabaseCopy(f.source, target(state, dir));
        units = saveUnits(db, f.stored);
        if (units.size() != kUnits) {
            state.SkipWithError("save failed");
            return false;
        }
        return true;
    }
};

} // namespace bench
