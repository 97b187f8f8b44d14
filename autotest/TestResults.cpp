/*
 * Turns one computed unit into rows of the regression-test database, compares the stored rows of a
 * run with those of the valid test, and prints a test's rows as SQL statements. WriteUnitResults
 * takes its minutes from UnitWorkMinutes and its rate from UnitLabourRate, and hangs the section
 * and panel rows on the key of the unit's [TEST ROWS] row. CompareTests reads only what is stored,
 * so a run has to write its units before it is compared. The value -1 marks a figure that could
 * not be computed, and the comparison reports negative minutes as a difference. A unit with an
 * empty m_moduli is handled as a catalogue unit, with its hours and rate taken from other sources
 * than a modular unit's.
 */
#include "autotest/TestResults.h"

#include "core/AppHelpers.h"
#include "core/DBCmdBase.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/CasingPrice.h"
#include "offer/Offer.h"
#include "offer/PanelFields.h"
#include "offer/WorkTimes.h"
#include "platform/Paths.h"
#include "calc/Prezzi.h"
#include "sections/framework/BaseSect.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace qv::autotest {

namespace {

// A figure as the test tables keep it: rounded as its column is written.
double rounded(double v, int decimals)
{
    // NaN and infinity become -1, the marker of an uncomputed figure, so that the column still
    // holds a number that the SQL comparison can find unequal.
    if (!std::isfinite(v))
        return -1.0;
    // Going through decimal text gives the double nearest to the rounded figure: 12.3456 with 2
    // decimals becomes "12.35" and then 12.35. Two runs that agree to that precision store the
    // same double, and the exact <> in CompareTests stays quiet.
    return QString::number(v, 'f', decimals).toDouble();
}

bool exec(CDBCmdBase &s, const QString &sql, const QVariantList &values, QString &error)
{
    if (s.ExecuteSQL(sql, values))
        return true;
    // Only the first 120 characters of the statement go into the reason, without the bound values.
    error = QStringLiteral("Statement refused: %1").arg(sql.left(120));
    return false;
}

int insert(CDBCmdBase &s, const QString &sql, const QString &table, const QString &key, const QVariantList &values,
           QString &error)
{
    // A negative id is taken as a refused insert, so callers test for < 0. Otherwise the id is the
    // new row's key, which WriteUnitResults needs for the dependent rows.
    const int id = s.ExecuteGetMaxId(sql, table, key, values);
    if (id < 0)
        error = QStringLiteral("Insert refused: %1").arg(table);
    return id;
}

} // namespace

QString testDatabaseLink()
{
    return qv::folderSetting(QStringLiteral("SharedMDBPath"), QStringLiteral(".\\archivi\\")) + QStringLiteral("testDB.udl");
}

QString testOfferDatabase(const QString &testFilesPath)
{
    // The file name is appended without a separator, so the resolved folder has to end with one.
    return qv::resolveFolder(testFilesPath.trimmed()) + QStringLiteral("offertetest.mdb");
}

QString companyText()
{
    // The cast to a whole number keeps decimals out of the text, which becomes part of a folder
    // name and of the baseline's customer column.
    return QString::number(qint64(GetOptionValue(QStringLiteral("COMPANY"))));
}

QString companyFolder()
{
    const QString folder = qv::dataRoot() + QStringLiteral("/TEST/CL") + companyText() + QLatin1Char('/');
    // The result of mkpath is not passed on: the path is returned even when the folder could not
    // be made, and a caller notices only when it writes there.
    QDir().mkpath(folder);
    return folder;
}

QString offerFolder(int idOffer)
{
    const QString folder = companyFolder() + QStringLiteral("OFFERID%1/").arg(idOffer);
    // mkpath also creates missing parents, so the offer's own folder comes into being with its
    // first sub-folder.
    QDir().mkpath(folder + QStringLiteral("DWG"));
    QDir().mkpath(folder + QStringLiteral("PDF"));
    return folder;
}

// The array reference accepts exactly seven elements, and category n is kept at index n - 1.
// Besides adding up minutes, the call recalculates the computed sections, so the unit is not left
// untouched.
bool UnitWorkMinutes(COffer &unit, double (&minutes)[7])
{
    std::fill(std::begin(minutes), std::end(minutes), 0.0);
    bool known = true;
    for (int i = 0; i < unit.GetNumSezioni(); ++i) {
        CBaseSect *s = unit.GetSezione(i);
        if (!s)
            continue;
        // A section that is not computed spoils the result but does not end the loop: the sections
        // after it are still recalculated.
        if (!s->IsCalcolata()) {
            known = false;
            continue;
        }
        // The section's times from its parts and time rows as the unit
        // price's section loop computes them (its sheet-metal parts, its
        // price, its times): a catalogue unit's price computes none of them.
        s->CalcCarpenteria();
        Currency price;
        s->GetPrice(price, 0);
        const double total = s->CalcTempi(0);
        // Every comparison with NaN is false, so the test for a negative total alone would let NaN
        // through.
        if (!std::isfinite(total) || total < 0) {
            known = false;
            continue;
        }
        QList<qv::RiepTempi> summary;
        // Groups outside 1..7 are left out, which keeps the index within 0..6, and so are groups
        // without positive minutes. A group 3 with 12.5 minutes adds 12.5 to minutes[2].
        qv::CalcRiepilogoTempiSezione(unit, qint16(i), summary, false);
        for (const qv::RiepTempi &r : std::as_const(summary))
            if (r.gruppo >= 1 && r.gruppo <= 7 && r.minuti > 0)
                minutes[r.gruppo - 1] += r.minuti;
    }
    // The casing's minutes (its profiles, corners, gaskets, doors, cover and
    // packing), by the phase of each slot, as its last price counted them.
    if (!unit.m_moduli.isEmpty())
        for (const QList<double> &row : std::as_const(unit.m_tempiStrut))
            for (int slot = 0; slot < row.size() && slot < 20; ++slot) {
                // Phases are numbered from 1 and slots from 0, so slot 0 is phase 1. Slots from 20
                // on are not read.
                const int group = qv::WorkPhaseGroup(slot + 1);
                if (group >= 1 && group <= 7 && std::isfinite(row.at(slot)) && row.at(slot) > 0)
                    minutes[group - 1] += row.at(slot);
            }
    // One unknown section turns all seven categories into -1, the casing's minutes included. A
    // partial sum would look like a real drop in the work time.
    if (!known)
        std::fill(std::begin(minutes), std::end(minutes), -1.0);
    return known;
}

double UnitLabourRate(const COffer &unit)
{
    // The rate a modular unit carries is used as it stands, so hours and cost in the test rows
    // rest on the same price calculation.
    if (!unit.m_moduli.isEmpty())
        return unit.m_labourRate.toDouble();
    // A catalogue unit's price charges no labour and reads no rate: the
    // price list's, as a modular unit's price reads it.
    CPrezziAccessor &prices = CPrezziAccessor::Current();
    // Without an MDP entry the rate is 0, and the labour cost of a catalogue unit is then stored
    // as 0. This is decided before the dealer's figure is looked at.
    if (!prices.Seek(QStringLiteral("MDP")) || prices.IsEOF())
        return 0.0;
    // The unit's own MDPDEALER replaces the list price only when ASSEMBLEDUNIT is set and the
    // figure is above 0.
    return unit.ASSEMBLEDUNIT != 0 && unit.MDPDEALER > 0 ? unit.MDPDEALER : prices.GetPrezzo().toDouble();
}

// The unit must be computed and priced beforehand, because casing times, labour rate and weight
// are read as they were left. The [TEST ROWS] insert comes first since the other rows need its
// key, and its totals are filled in by a later update. Nothing is rolled back here: after a false
// return the rows already written are left to the caller.
bool WriteUnitResults(CDBCmdBase &session, COffer &unit, const UnitPass &pass, QString &error)
{
    // The minutes of each work-time category (1..7) and the hours of the
    // unit: for a modular unit those its price charges as labour, for a
    // catalogue unit (no transport modules, no labour line) its sections'.
    double minutes[7];
    // This has to come before the hours are summed, because it runs CalcTempi on the computed
    // sections whose m_dTempoTotale is read below.
    const bool timesKnown = UnitWorkMinutes(unit, minutes);
    const double rate = UnitLabourRate(unit);
    double hours = 0;
    if (!unit.m_moduli.isEmpty()) {
        hours = qv::CasingTotalsOf(unit).labourHours;
    } else {
        double sections = 0;
        for (int i = 0; i < unit.GetNumSezioni(); ++i)
            if (CBaseSect *s = unit.GetSezione(i); s && s->IsCalcolata())
                sections += s->m_dTempoTotale;
        // The sections' totals are in minutes: 90 and 45 give 135 / 60 = 2.25 hours.
        hours = RoundToDecimals(sections / 60.0, 2);
    }
    // Unknown minutes make the hours unknown too, for modular units as well, and the update below
    // then stores -1 as their cost.
    if (!timesKnown)
        hours = -1;

    // The values are bound by position and must keep the order of the column list below. NSEZIONI
    // receives the number of modules, so it is 0 for a catalogue unit. The unit row id goes in
    // twice, as IDRIGAOFFER and as IDTEMPLATE, and the 1 for NPANNELLI is provisional until the
    // panels are counted.
    QVariantList row{pass.testId, pass.idOffer, pass.idOfferRighe, pass.sigla, rounded(pass.price, 5),
                     int(unit.m_moduli.size()), unit.CheckSezioniCalcolate() ? 1 : 0, rounded(unit.m_weight, 2),
                     pass.idMacchina, int(unit.SpessorePannelli), unit.GetLunghezzaMacchina(), pass.idOfferRighe, 1,
                     pass.portata, unit.m_energyClass, unit.CalcAltezzaMacchina(), unit.GetTotalOuterBase()};
    // The nine kinds 0..8 fill the columns VERDBM to VEREBM in that order; with the 17 values
    // above they make the 26 that the statement binds.
    for (int kind = 0; kind <= 8; ++kind)
        row << GetCalcDllVersionText(kind, InstalledLibraryVersions(qv::dataRoot()));
    const int testRow = insert(session,
                               QStringLiteral("INSERT INTO [TEST ROWS] (IDTEST, IDOFFER, IDRIGAOFFER, SIGLA, PREZZO, NSEZIONI, "
                                              "ISVALIDSTATUS, PESO, IDMACCHINA, TIPOPANNELLO, LUNGHEZZA, IDTEMPLATE, NPANNELLI, "
                                              "PORTATA, CLASSEE, ALTEZZA, BASE, VERDBM, VERRECUPERATORSTAT, VERRECUPERATORROT, "
                                              "VERHEATEX, VERKLINGENBURG, VERSIRE, VERINTERSAM, VERROENEST, VEREBM) VALUES (?, ?, "
                                              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               QStringLiteral("[TEST ROWS]"), QStringLiteral("IDTESTROW"), row, error);
    if (testRow < 0)
        return false;

    for (int cc = 1; cc <= 7; ++cc) {
        // The cost is worked out from the rounded minutes, so it agrees with the figure stored
        // beside it: 90 minutes at a rate of 30 give 1.5 x 30 = 45. Minutes of -1 give a cost of
        // -1 instead of a small negative amount.
        const double m = rounded(minutes[cc - 1], 2);
        const double cost = m < 0 ? -1.0 : ScaleCurrency(DoubleToCurrency(rate), m / 60.0).toDouble();
        if (insert(session,
                   QStringLiteral("INSERT INTO [TEST TEMPI] (IDTEST, IDOFFER, IDRIGAOFFER, IDCC, MINUTI, COSTOLAV) VALUES (?, ?, ?, ?, ?, ?)"),
                   QStringLiteral("[TEST TEMPI]"), QStringLiteral("IDTEMPITESTROW"),
                   {pass.testId, pass.idOffer, pass.idOfferRighe, cc, m, rounded(cost, 2)}, error)
            < 0)
            return false;
    }

    int panels = 0;
    double area = 0;
    for (const PannelliDim &p : std::as_const(unit.m_elencoPannelliArray)) {
        panels += qint16(p.numero);
        // Dividing by 1e6 turns square millimetres into square metres: four panels of 1000 x 500
        // add 2.
        area += p.x * p.y / 1e6 * p.numero;
    }
    // The cost tests hours before multiplying: -1 times the rate would give an arbitrary negative
    // amount in place of the marker.
    if (!exec(session,
              QStringLiteral("UPDATE [TEST ROWS] SET TOTORE = ?, COSTOORE = ?, NPANNELLI = ?, MQPANNELLI = ? WHERE IDTESTROW = ?"),
              {rounded(hours, 2), hours < 0 ? -1.0 : rounded(hours * rate, 2), panels, rounded(area, 2), testRow}, error))
        return false;

    for (int i = 0; i < unit.GetNumSezioni(); ++i) {
        CBaseSect *s = unit.GetSezione(i);
        if (!s)
            continue;
        // Three values here, six from either branch and the position at the end make the ten that
        // the statement binds. A change to one branch needs the same change in the other.
        QVariantList v{pass.testId, testRow, int(s->m_nTipo)};
        if (s->IsCalcolata()) {
            Currency price;
            s->GetPrice(price, 0);
            v << rounded(price.toDouble(), 2) << rounded(s->CalcTempi(0), 2) << rounded(s->GetPeso(), 2)
              << rounded(s->GetPerditaCarico(0), 2) << s->GetLunghezza() << rounded(s->CalcCarpenteria(), 2);
        } else {
            // An uncomputed section still gets its row, with -1 for each figure, so it can be told
            // from a section the unit does not have.
            v << -1.0 << -1.0 << -1.0 << -1.0 << -1 << -1.0;
        }
        // IDSEZ holds the section's type, which can occur more than once in a unit; the position
        // in PROGR tells such rows apart.
        v << i;
        if (insert(session,
                   QStringLiteral("INSERT INTO [TEST ROWS - SEZIONI] (IDTEST, IDTESTROW, IDSEZ, PREZZO, ORE, PESO, DPSEZ, LEN, MQ, "
                                  "PROGR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   QStringLiteral("[TEST ROWS - SEZIONI]"), QStringLiteral("IDTESTROWSEZ"), v, error)
            < 0)
            return false;
    }

    // A QSqlDatabase is a handle to an existing connection, so the details that the sections write
    // themselves go to the same database as the rows above. A unit without modules writes neither
    // panels nor details.
    QSqlDatabase db = session.database();
    for (int m = 0; m < unit.m_moduli.size(); ++m) {
        infoPannelliSezione &module = unit.m_moduli[m];
        for (int face = 0; face < 6; ++face) {
            infoPareteSezione *wall = module.Parete(face);
            // A module need not have a wall on each of the six faces. The face index is stored as
            // it is, so a skipped face leaves a gap in IDFACE and the other faces keep their
            // numbers.
            if (!wall)
                continue;
            for (svilPann &p : wall->pannelli) {
                if (insert(session,
                           QStringLiteral("INSERT INTO [TEST ROWS - PANNELLI] (IDTEST, IDTESTROW, IDMOD, IDFACE, X, Y, DOOR, EMPTY, "
                                          "MATINT, MATEST, SPESSINT, SPESSEST, SPESS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           QStringLiteral("[TEST ROWS - PANNELLI]"), QStringLiteral("IDTESTPANNELLO"),
                           {pass.testId, testRow, m, face, rounded(pann::x(p), 2), rounded(pann::y(p), 2), int(pann::bDoor(p)),
                            pann::bEmpty(p) ? 1 : 0, int(pann::matInterno(p)), int(pann::matEsterno(p)),
                            rounded(pann::spessoreLamInterno(p), 2), rounded(pann::spessoreLamEsterno(p), 2),
                            rounded(pann::spessore(p), 2)},
                           error)
                    < 0)
                    return false;
            }
        }
        for (CBaseSect *s : std::as_const(module.sezioni))
            if (s)
                s->MakeTestSectDetailsInsert(pass.testId, testRow, m, s->m_nTipo, s->m_nNumero, db);
    }
    return true;
}

QStringList Comparison::lines() const
{
    QStringList out;
    // The three texts go in with one arg call, which replaces them in a single pass. Chained calls
    // would also replace a "%4" or "%5" that happened to stand inside an earlier value.
    for (const Difference &d : differences)
        out << QStringLiteral("%1\t%2\t%3\t%4\t%5").arg(d.idOffer).arg(d.idOfferRighe).arg(d.field, d.validValue, d.newValue);
    return out;
}

QStringList comparedFields(bool energy)
{
    // These names are placed directly into the SQL of CompareTests, so they must be columns of
    // [TEST ROWS]. Their order also decides which result columns belong to which field.
    QStringList f{QStringLiteral("PREZZO"),   QStringLiteral("PESO"),    QStringLiteral("LUNGHEZZA"),
                  QStringLiteral("NPANNELLI"), QStringLiteral("NSEZIONI"), QStringLiteral("TOTORE"),
                  QStringLiteral("COSTOORE"),  QStringLiteral("MQPANNELLI")};
    if (energy)
        f << QStringLiteral("CLASSEE") << QStringLiteral("ALTEZZA") << QStringLiteral("BASE");
    return f;
}

namespace {
QString valueText(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    bool number = false;
    // Anything that reads as a number is compared as one, so an integer 12 and a double 12.0 both
    // give "12". The shortest form that reads back to the same double keeps unequal values apart.
    const double d = v.toDouble(&number);
    return number ? QString::number(d, 'g', QLocale::FloatingPointShortest) : v.toString();
}
} // namespace

// Three queries collect the differing figures, the missing units and the differing minutes; then
// the list is sorted by unit and the rows are counted. The ok flag is set only at the very end, so
// after an early return positive() is false even if no difference was collected.
Comparison CompareTests(CDBCmdBase &session, int validTestId, int testId, bool energy)
{
    Comparison c;
    // Without a valid test, or with one whose rows are gone, nothing is
    // compared: that is no positive result.
    if (validTestId < 0) {
        c.error = noValidTestText();
        c.noValidTest = true;
        return c;
    }
    const QStringList fields = comparedFields(energy);
    QStringList columns, differs;
    // Each field yields a pair of columns and one condition: PREZZO gives "V.PREZZO, N.PREZZO" and
    // "V.PREZZO <> N.PREZZO". The loop over the results relies on this alternation.
    for (const QString &f : fields) {
        columns << QStringLiteral("V.") + f << QStringLiteral("N.") + f;
        differs << QStringLiteral("V.%1 <> N.%1").arg(f);
    }
    // The pairs of rows of the same unit whose figures differ, valid test first.
    const QString sql = QStringLiteral("SELECT V.IDOFFER, V.IDRIGAOFFER, %1 FROM [TEST ROWS] V INNER JOIN [TEST ROWS] N ON "
                                       "V.IDOFFER = N.IDOFFER AND V.IDRIGAOFFER = N.IDRIGAOFFER WHERE V.IDTEST = ? AND "
                                       "N.IDTEST = ? AND (%2) ORDER BY V.IDOFFER, V.IDRIGAOFFER")
                            .arg(columns.join(QStringLiteral(", ")), differs.join(QStringLiteral(" OR ")));
    if (!session.OpenQuery(sql, {validTestId, testId})) {
        c.error = QStringLiteral("comparison query refused");
        return c;
    }
    for (; !session.IsEOF(); session.MoveNext()) {
        const int offer = session.GetValue(1).toInt();
        const int row = session.GetValue(2).toInt();
        // The query returns a pair of rows when at least one field differs, so each field has to
        // be compared again to find which.
        for (int k = 0; k < fields.size(); ++k) {
            // Columns count from 1 and the first two hold the unit, so field 0 is read from
            // columns 3 and 4, field 1 from 5 and 6.
            const QVariant a = session.GetValue(3 + 2 * k), b = session.GetValue(4 + 2 * k);
            if (valueText(a) != valueText(b))
                c.differences.append({offer, row, fields.at(k), valueText(a), valueText(b)});
        }
    }
    session.CloseQuery();
    // The valid test's units the test did not compute.
    if (!session.OpenQuery(QStringLiteral("SELECT V.IDOFFER, V.IDRIGAOFFER, V.SIGLA FROM [TEST ROWS] V WHERE V.IDTEST = ? AND NOT "
                                          "EXISTS (SELECT 1 FROM [TEST ROWS] N WHERE N.IDTEST = ? AND N.IDOFFER = V.IDOFFER AND "
                                          "N.IDRIGAOFFER = V.IDRIGAOFFER) ORDER BY V.IDOFFER, V.IDRIGAOFFER"),
                           {validTestId, testId})) {
        c.error = QStringLiteral("comparison query refused");
        return c;
    }
    // This looks in one direction only: a unit that just the new test has is not listed as a
    // difference and shows in newRows alone.
    for (; !session.IsEOF(); session.MoveNext())
        c.differences.append({session.GetValue(1).toInt(), session.GetValue(2).toInt(), QStringLiteral("UNITA"),
                              session.GetValue(3).toString(), QStringLiteral("-")});
    session.CloseQuery();
    // The minutes of each work-time category of the units both tests hold,
    // and every category of the test whose minutes could not be computed.
    if (!session.OpenQuery(QStringLiteral("SELECT N.IDOFFER, N.IDRIGAOFFER, N.IDCC, V.MINUTI, N.MINUTI FROM [TEST TEMPI] N LEFT "
                                          "JOIN [TEST TEMPI] V ON V.IDTEST = ? AND V.IDOFFER = N.IDOFFER AND V.IDRIGAOFFER = "
                                          "N.IDRIGAOFFER AND V.IDCC = N.IDCC WHERE N.IDTEST = ? AND ((V.MINUTI IS NOT NULL AND "
                                          "V.MINUTI <> N.MINUTI) OR N.MINUTI < 0) ORDER BY N.IDOFFER, N.IDRIGAOFFER, N.IDCC"),
                           {validTestId, testId})) {
        c.error = QStringLiteral("comparison query refused");
        return c;
    }
    // The left join keeps categories the valid test lacks, and such a row appears only if the new
    // minutes are negative, with "NULL" as its valid value. Minutes of -1 are listed even when the
    // valid test also holds -1, so a unit whose times could not be computed keeps the result from
    // being positive.
    for (; !session.IsEOF(); session.MoveNext())
        c.differences.append({session.GetValue(1).toInt(), session.GetValue(2).toInt(),
                              QStringLiteral("MINUTI %1").arg(session.GetValue(3).toInt()), valueText(session.GetValue(4)),
                              valueText(session.GetValue(5))});
    session.CloseQuery();
    // The sort brings together what the separate queries found for one unit. Being stable, it
    // leaves a unit's differing figures in field order and ahead of its minutes.
    std::stable_sort(c.differences.begin(), c.differences.end(), [](const Difference &a, const Difference &b) {
        return std::pair(a.idOffer, a.idOfferRighe) < std::pair(b.idOffer, b.idOfferRighe);
    });
    // Each pair joins a test id to the counter it fills, so the same query serves both tests.
    for (const auto &[id, count] : {std::pair<int, int *>{validTestId, &c.validRows}, {testId, &c.newRows}}) {
        if (!session.OpenQuery(QStringLiteral("SELECT count(IDTEST) FROM [TEST ROWS] WHERE IDTEST = ?"), {id})) {
            c.error = QStringLiteral("count query refused");
            return c;
        }
        *count = session.IsEOF() ? 0 : session.GetValue(1).toInt();
        session.CloseQuery();
    }
    // A valid test without rows can still have produced entries above, namely the new test's
    // negative minutes. They are dropped, because nothing was really compared.
    if (c.validRows == 0) {
        c.error = noValidTestRowsText(validTestId);
        c.noValidTest = true;
        c.differences.clear();
        return c;
    }
    c.ok = true;
    return c;
}

bool CellMark(qint64 oldValue, qint64 newValue, int &mark)
{
    if (oldValue == newValue)
        return false;
    // Handled apart because the formula divides by the new value.
    if (newValue == 0) {
        mark = 100;
        return true;
    }
    // From 150 to 100 the mark is (1.5 - 1) x 100 = 50, from 100 to 200 it is -50. A small change
    // such as 1001 to 1000 truncates to 0 but still returns true, so callers must go by the return
    // value and not by a mark other than 0. The absolute value hides a change of sign: 10 to -10
    // also gives 0.
    mark = int(std::trunc((std::fabs(double(oldValue) / double(newValue)) - 1.0) * 100.0));
    return true;
}

QString positiveText()
{
    return QStringLiteral("Non sono state riscontrate differenze. Risultato test: POSITIVO");
}

QString negativeText()
{
    return QStringLiteral("Sono state riscontrate differenze. Risultato test: NEGATIVO");
}

QString noValidTestText()
{
    return QStringLiteral("Nessun test valido per le verifiche: risultati non confrontati");
}

QString noValidTestRowsText(int validTestId)
{
    return QStringLiteral("Il test valido %1 non ha risultati: risultati non confrontati").arg(validTestId);
}

namespace {
QString sqlLiteral(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    // Whole numbers and booleans are written without quotes, true as 1 and false as 0; types not
    // listed here fall through to quoted text.
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Bool:
        return QString::number(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        break;
    }
    QString t = v.toString();
    // A quote inside the text is doubled, as SQL requires: dell'aria becomes 'dell''aria'.
    // Otherwise the literal would end at that quote.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}
} // namespace

// The statements are gathered in memory and the file is opened only after all tables were read, so
// a failed read leaves an existing baseline as it was.
bool WriteBaseline(CDBCmdBase &session, int testId, const QString &file, QString &error)
{
    QStringList out;
    out << QStringLiteral("-- The regression-test customers and the valid test of this release.")
        << QStringLiteral("-- Generated by: QT_QPA_PLATFORM=offscreen quarvelo --regression-test --write-baseline "
                          "data/sample/testdb.sql")
        << QStringLiteral("-- (run on a copy of the sample installation; review the diff of every moved figure).")
        << QStringLiteral("INSERT INTO [ELENCO CLIENTI PER TEST] (IDCLPROG, [DESC], PATHTESTMDB, PATHTESTRESULT) VALUES "
                          "(1, 'Molvera', '.\\archivi\\TEST', '.\\TEST');");
    QString version;
    // A refused query or a missing [TEST MAIN] row does not stop the writing; the version simply
    // stays empty.
    if (session.OpenQuery(QStringLiteral("SELECT VERSIONE FROM [TEST MAIN] WHERE IDTEST = ?"), {testId}) && !session.IsEOF())
        version = session.GetValue(1).toString();
    session.CloseQuery();
    // Ids, date and user name are fixed, so two baselines of equal results do not differ in this
    // line. NUMROWS stands in for the unit count, which is known only after the rows were read.
    out << QStringLiteral("INSERT INTO [TEST MAIN] (IDTEST, IDCLIENTE, IDPROGRAMMA, VERSIONE, CLIENTE, DATA, USERNAME, NUNITA, "
                          "STATUS, RESULT) VALUES (1, 1, 1, %1, '%2', '2026-01-01 00:00:00', '', NUMROWS, 1, 1);")
               .arg(sqlLiteral(version), companyText());
    const int mainLine = int(out.size()) - 1;

    // Each table's rows with its keys numbered from 1, the row keys mapped.
    struct Table {
        QString name, key, order;
        bool byRow;
    };
    // [TEST ROWS] is first because the IDTESTROW lookup in the later tables needs the entries it
    // puts into rowKeys; a key without an entry comes out as -1.
    const QList<Table> tables{
        {QStringLiteral("[TEST ROWS]"), QStringLiteral("IDTESTROW"), QStringLiteral("IDTESTROW"), false},
        {QStringLiteral("[TEST TEMPI]"), QStringLiteral("IDTEMPITESTROW"), QStringLiteral("IDTEMPITESTROW"), false},
        {QStringLiteral("[TEST ROWS - SEZIONI]"), QStringLiteral("IDTESTROWSEZ"), QStringLiteral("IDTESTROWSEZ"), true},
        {QStringLiteral("[TEST ROWS - PANNELLI]"), QStringLiteral("IDTESTPANNELLO"), QStringLiteral("IDTESTPANNELLO"), true},
        {QStringLiteral("[TEST ROWS - SECTDETAILS]"), QStringLiteral("IDTESTROWSEZDET"), QStringLiteral("IDTESTROWSEZDET"), true}};
    QHash<int, int> rowKeys;
    int rows = 0;
    for (const Table &t : tables) {
        if (!session.OpenQuery(QStringLiteral("SELECT * FROM %1 WHERE IDTEST = ? ORDER BY %2").arg(t.name, t.order), {testId})) {
            error = QStringLiteral("%1 cannot be read").arg(t.name);
            return false;
        }
        int next = 1;
        for (; !session.IsEOF(); session.MoveNext()) {
            // Columns are taken from the record by name, so one added to a table is written out
            // without a change here.
            const QSqlRecord r = session.Command().record();
            QStringList names, values;
            for (int i = 0; i < r.count(); ++i) {
                // Drivers may report column names in differing case, so both sides of the
                // comparisons are in upper case.
                const QString name = r.fieldName(i).toUpper();
                QVariant v = r.value(i);
                // The key is tested first because in [TEST ROWS] IDTESTROW is the table's own key
                // and has to be numbered, not looked up.
                if (name == t.key.toUpper()) {
                    if (!t.byRow)
                        rowKeys.insert(v.toInt(), next);
                    // Numbering starts at 1 for each table and follows the ORDER BY: keys 57, 60
                    // and 61 become 1, 2 and 3.
                    v = next++;
                } else if (name == QLatin1String("IDTEST")) {
                    v = 1;
                } else if (name == QLatin1String("IDTESTROW")) {
                    v = rowKeys.value(v.toInt(), -1);
                }
                // NULL columns are left out of both lists, which keeps names and values aligned.
                if (v.isNull())
                    continue;
                names << name;
                values << sqlLiteral(v);
            }
            out << QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                       .arg(t.name, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        }
        // The counter stands one past the last key given out: after three rows it is 4, and the
        // unit count is 3.
        if (t.name == QLatin1String("[TEST ROWS]"))
            rows = next - 1;
        session.CloseQuery();
    }
    out[mainLine].replace(QStringLiteral("NUMROWS"), QString::number(rows));
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // makes commit return false, so the write itself needs no check of its own.
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("%1 cannot be written").arg(file);
        return false;
    }
    f.write((out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    if (!f.commit()) {
        error = QStringLiteral("%1 cannot be written").arg(file);
        return false;
    }
    return true;
}

} // namespace qv::autotest
