// The offer database: saving and reloading an offer of 20 units of 12
// sections through the offer database functions, against the bare SQLite
// floor (prepared statements, values by index) writing and reading the same
// unit and section rows; on a file and in memory.

#include "BenchProgram.h"
#include "core/SqlDialect.h"
#include "offer/OfferDb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QHash>
#include <QUuid>

namespace {

// BM_SaveOffer, BM_ReloadOffer, BM_BareSave and BM_BareReload each handle this many units per
// iteration, so a reported time is for 20 units, not for one.
constexpr int kUnits = 20;

// A database with the schema and rows of the program's offer database.
QSqlDatabase offerDatabaseCopy(const QString &source, const QString &target)
{
    // Qt keys connections by name and replaces one added under a name already in use; a fresh UUID
    // lets several copies exist beside each other and beside the program's own connection.
    const QString name = QUuid::createUuid().toString();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(target);
    // The closed database is returned as it is; a caller notices through the saves that fail on
    // it.
    if (!db.open())
        return db;
    QSqlQuery q(db);
    // The path sits inside a quoted SQL literal, so an apostrophe in it is doubled: a folder named
    // dell'anno becomes dell''anno.
    q.exec(qv::sqlFor(q, QStringLiteral("ATTACH DATABASE '%1' AS src").arg(QString(source).replace(QLatin1Char('\''), QStringLiteral("''")))));
    QStringList tables;
    QStringList creates;
    // Only tables are taken, so indexes and triggers created by statements of their own are not in
    // the copy. The sqlite_ names are SQLite's internal tables, which an ordinary CREATE TABLE may
    // not make.
    q.exec(qv::sqlFor(q, QStringLiteral("SELECT name, sql FROM src.sqlite_master WHERE type = 'table' AND sql IS NOT NULL "
                                        "AND name NOT LIKE 'sqlite_%'")));
    // Names and statements are collected before anything is created, because q is reused below and
    // its next exec discards this result.
    while (q.next()) {
        tables.append(q.value(0).toString());
        creates.append(q.value(1).toString());
    }
    // The stored CREATE text names no schema, so each table is made in main, the new database, and
    // not in src.
    for (const QString &c : creates)
        q.exec(qv::sqlFor(q, c));
    // SELECT * matches columns by position, which holds because both tables come from the same
    // CREATE text. Row keys are copied too, so keys known from the source stay valid in the copy.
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
    // Stays false on every early return of the constructor; SavedOffer::make tests it before using
    // source or stored.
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
        // Accepts whatever number the save proposes.
        options.chooseNumber = [](int proposed) { return std::optional<int>(proposed); };
        COffer &unit = program.unit();
        if (!qv::SaveNewOffer(unit, first, db, qv::UnitEnvironment{}, options))
            return;
        // The load goes by the keys the save left in the unit. Fewer than 12 sections read back
        // counts as failure, since the timings would then describe a smaller unit.
        ok = qv::LoadOffer(db, unit.IDOffer, unit.IDOfferRighe, stored, qv::UnitEnvironment{})
             && stored.sections.size() >= 12;
    }
};

Fixture &fixture()
{
    // Built on first use and shared by all benchmarks of the run, so the program starts once. It
    // is held by a pointer that is not deleted, so its destructor does not run at exit.
    static Fixture *f = new Fixture;
    return *f;
}

QString target(const benchmark::State &state, QTemporaryDir &dir)
{
    // Argument 0 gives a private in-memory database, any other a file in dir; dir must therefore
    // outlive the use of the database.
    return state.range(0) == 0 ? QStringLiteral(":memory:") : dir.filePath(QStringLiteral("offers.db"));
}

void label(benchmark::State &state) { state.SetLabel(state.range(0) == 0 ? "memory" : "file"); }

// 20 units saved as new units of the offer; their stored forms.
QList<qv::StoredUnit> saveUnits(QSqlDatabase &db, const qv::StoredUnit &stored)
{
    QList<qv::StoredUnit> units;
    qv::SaveOptions options;
    for (int i = 0; i < kUnits; ++i) {
        qv::StoredUnit unit = stored;
        // Each pass starts from the same stored unit with its row key cleared and the new-unit
        // flag set, while the offer counts as existing: the fixture saved it before the database
        // was copied.
        unit.IDOfferRighe = -1;
        unit.m_bNuovaOfferta = false;
        unit.m_bNuovaUnita = true;
        unit.m_bSilenzioso = true;
        if (!qv::SaveUnit(db, unit, qv::UnitEnvironment{}, options))
            return {};
        // From here on the unit counts as stored, so that BM_SaveOffer's later saves are saves of
        // an existing unit rather than further new ones.
        unit.m_bNuovaUnita = false;
        units.append(unit);
    }
    return units;
}

// A copy of the offer database (in memory or on file, by the benchmark's
// argument) holding the 20 saved units; skips the benchmark when it cannot.
struct SavedOffer {
    // Declared before db, so it is destroyed after it; the file of the on-file case lies in this
    // directory.
    QTemporaryDir dir;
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
        // A failed save makes saveUnits return an empty list, so a copy that did not open or lacks
        // its tables also ends here.
        if (units.size() != kUnits) {
            state.SkipWithError("save failed");
            return false;
        }
        return true;
    }
};

// The user saves the open offer's 20 units again.
void BM_SaveOffer(benchmark::State &state)
{
    SavedOffer offer;
    if (!offer.make(state))
        return;
    QSqlDatabase &db = offer.db;
    QList<qv::StoredUnit> &units = offer.units;
    qv::SaveOptions options;
    for (auto _ : state) {
        // The units are taken by reference, so what one save changes in a unit is what the next
        // iteration starts from.
        for (qv::StoredUnit &unit : units) {
            if (!qv::SaveUnit(db, unit, qv::UnitEnvironment{}, options)) {
                state.SkipWithError("save failed");
                return;
            }
        }
    }
    label(state);
}
BENCHMARK(BM_SaveOffer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReloadOffer(benchmark::State &state)
{
    SavedOffer offer;
    if (!offer.make(state))
        return;
    QSqlDatabase &db = offer.db;
    const QList<qv::StoredUnit> &units = offer.units;
    for (auto _ : state) {
        for (const qv::StoredUnit &saved : units) {
            const int key = saved.IDOfferRighe;
            // A fresh unit for each load, so nothing carries over from the one loaded before.
            qv::StoredUnit unit;
            unit.m_bSilenzioso = true;
            if (!qv::LoadOffer(db, saved.IDOffer, key, unit, qv::UnitEnvironment{})) {
                state.SkipWithError("load failed");
                return;
            }
            benchmark::DoNotOptimize(unit.sections.size());
        }
    }
    label(state);
}
BENCHMARK(BM_ReloadOffer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor: the unit row, its section rows and their accessory choices, as
// stored, deleted and written again with one prepared statement per table
// (a save), and read back by index (a reload).
struct Rows {
    QSqlRecord unit;
    QList<QSqlRecord> sections;
    QList<QSqlRecord> accessories;
};

const char *const kSectionRows = "SELECT * FROM OFFERTA_SEZIONI WHERE IDOFFERRIGHE = ? ORDER BY Posizione";
const char *const kAccessoryRows = "SELECT * FROM SEZIONE_ACCESSORI WHERE IDOFFERRIGHE = ?";

Rows storedRows(QSqlDatabase &db, int key)
{
    Rows r;
    QSqlQuery q(db);
    q.prepare(qv::sqlFor(q, QStringLiteral("SELECT * FROM OFFERTE_RIGHE WHERE IDOFFERRIGHE = ?")));
    q.addBindValue(key);
    // When no row has this key, r.unit stays an empty record, which BM_BareSave checks for.
    if (q.exec() && q.next())
        r.unit = q.record();
    q.prepare(qv::sqlFor(q, QLatin1String(kSectionRows)));
    q.addBindValue(key);
    if (q.exec())
        while (q.next())
            r.sections.append(q.record());
    q.prepare(qv::sqlFor(q, QLatin1String(kAccessoryRows)));
    q.addBindValue(key);
    if (q.exec())
        while (q.next())
            r.accessories.append(q.record());
    return r;
}

// "INSERT INTO table (every column but the first) VALUES (?, ...)".
QString insertFor(const QString &table, const QSqlRecord &record)
{
    QStringList columns;
    QStringList marks;
    // Column 0 is taken to be the table's own row key and is left out, so SQLite assigns a new
    // one. A record of id, a, b gives two columns and two marks, and column c is bound at position
    // c - 1.
    for (int i = 1; i < record.count(); ++i) {
        columns.append(QLatin1Char('"') + record.fieldName(i) + QLatin1Char('"'));
        marks.append(QStringLiteral("?"));
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

void BM_BareSave(benchmark::State &state)
{
    SavedOffer offer;
    if (!offer.make(state))
        return;
    QSqlDatabase &db = offer.db;
    const QList<qv::StoredUnit> &units = offer.units;
    const Rows rows = units.isEmpty() ? Rows{} : storedRows(db, units.first().IDOfferRighe);
    if (rows.unit.isEmpty() || rows.sections.isEmpty()) {
        state.SkipWithError("no stored rows");
        return;
    }
    QList<int> keys;
    for (const qv::StoredUnit &u : units)
        keys.append(u.IDOfferRighe);
    QSqlQuery unitDelete(db), sectionDelete(db), accessoryDelete(db), unitInsert(db), sectionInsert(db), accessoryInsert(db);
    unitDelete.prepare(qv::sqlFor(unitDelete, QStringLiteral("DELETE FROM OFFERTE_RIGHE WHERE IDOFFERRIGHE = ?")));
    sectionDelete.prepare(qv::sqlFor(sectionDelete, QStringLiteral("DELETE FROM OFFERTA_SEZIONI WHERE IDOFFERRIGHE = ?")));
    accessoryDelete.prepare(qv::sqlFor(accessoryDelete, QStringLiteral("DELETE FROM SEZIONE_ACCESSORI WHERE IDOFFERRIGHE = ?")));
    unitInsert.prepare(qv::sqlFor(unitInsert, insertFor(QStringLiteral("OFFERTE_RIGHE"), rows.unit)));
    sectionInsert.prepare(qv::sqlFor(sectionInsert, insertFor(QStringLiteral("OFFERTA_SEZIONI"), rows.sections.first())));
    // With no accessory rows there is no record to take the columns from; the statement stays
    // unprepared and the loop that would run it has no passes.
    if (!rows.accessories.isEmpty())
        accessoryInsert.prepare(qv::sqlFor(accessoryInsert, insertFor(QStringLiteral("SEZIONE_ACCESSORI"), rows.accessories.first())));
    // The columns are looked up by name once, outside the timed loop. A result of -1 matches no
    // column there, as the loop counts from 1.
    const int sectionKeyColumn = rows.accessories.isEmpty() ? -1 : rows.accessories.first().indexOf(QStringLiteral("IDSezOfferta"));
    const int rowKeyColumn = rows.accessories.isEmpty() ? -1 : rows.accessories.first().indexOf(QStringLiteral("IDOfferRighe"));
    for (auto _ : state) {
        // By reference: each pass replaces the key with that of the row just inserted, so the next
        // iteration deletes the rows this one wrote. With a copy, later deletes would find nothing
        // and the tables would grow.
        for (int &key : keys) {
            // One transaction per unit, so an iteration commits 20 times; on a file, the commits
            // are part of what is measured.
            db.transaction();
            for (QSqlQuery *d : {&unitDelete, &sectionDelete, &accessoryDelete}) {
                d->bindValue(0, key);
                d->exec();
            }
            for (int c = 1; c < rows.unit.count(); ++c)
                unitInsert.bindValue(c - 1, rows.unit.value(c));
            unitInsert.exec();
            key = unitInsert.lastInsertId().toInt();
            // Maps the template's section keys to the newly inserted ones. If the template's
            // section 41 is stored again as 305, an accessory row naming 41 is written with 305.
            QHash<int, int> sectionKeys;
            for (const QSqlRecord &s : rows.sections) {
                // Column 1 of a section row is taken to be the unit's key and gets the new one;
                // the other values are the template's.
                for (int c = 1; c < s.count(); ++c)
                    sectionInsert.bindValue(c - 1, c == 1 ? QVariant(key) : s.value(c));
                sectionInsert.exec();
                sectionKeys.insert(s.value(0).toInt(), sectionInsert.lastInsertId().toInt());
            }
            for (const QSqlRecord &a : rows.accessories) {
                for (int c = 1; c < a.count(); ++c) {
                    QVariant v = a.value(c);
                    if (c == rowKeyColumn)
                        v = key;
                    else if (c == sectionKeyColumn)
                        v = sectionKeys.value(v.toInt());
                    accessoryInsert.bindValue(c - 1, v);
                }
                accessoryInsert.exec();
            }
            db.commit();
        }
    }
    // Both counters are for one unit, not for the 20 of an iteration.
    state.counters["sections"] = rows.sections.size();
    state.counters["accessories"] = rows.accessories.size();
    label(state);
}
BENCHMARK(BM_BareSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BareReload(benchmark::State &state)
{
    SavedOffer offer;
    if (!offer.make(state))
        return;
    QSqlDatabase &db = offer.db;
    const QList<qv::StoredUnit> &units = offer.units;
    QSqlQuery unitSelect(db), sectionSelect(db), accessorySelect(db);
    unitSelect.prepare(qv::sqlFor(unitSelect, QStringLiteral("SELECT * FROM OFFERTE_RIGHE WHERE IDOFFERRIGHE = ?")));
    sectionSelect.prepare(qv::sqlFor(sectionSelect, QLatin1String(kSectionRows)));
    accessorySelect.prepare(qv::sqlFor(accessorySelect, QLatin1String(kAccessoryRows)));
    for (auto _ : state) {
        for (const qv::StoredUnit &u : units) {
            QList<QVariant> values;
            for (QSqlQuery *q : {&unitSelect, &sectionSelect, &accessorySelect}) {
                // Set before exec, this spares the driver from caching rows for backward steps,
                // which would add to the floor's time.
                q->setForwardOnly(true);
                q->bindValue(0, u.IDOfferRighe);
                q->exec();
                // The column count is read once per result, since record() builds a whole record
                // at each call.
                const int n = q->record().count();
                while (q->next())
                    for (int c = 0; c < n; ++c)
                        values.append(q->value(c));
            }
            benchmark::DoNotOptimize(values.size());
        }
    }
    label(state);
}
BENCHMARK(BM_BareReload)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench::runBenchmarks(argc, argv);
}
