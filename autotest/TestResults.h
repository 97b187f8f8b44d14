#pragma once
// The regression-test database: where it and the test folders are, the
// result rows of one computed unit, the comparison of a run with the valid
// test, and the valid test written as SQL rows (the sample's baseline).

#include <QList>
#include <QString>
#include <QStringList>

class CDBCmdBase;
class COffer;

namespace qv::autotest {

// The data-link file of the results database ("testDB.udl" in the archive folder).
QString testDatabaseLink();
// The test offer database in the test files folder (a folder value as stored).
QString testOfferDatabase(const QString &testFilesPath);
// The company's test folder under the data root ("TEST/CL<company>/"), and
// its offer folder with the DWG and PDF sub-folders, created when missing;
// every folder ends with "/".
QString companyFolder();
QString offerFolder(int idOffer);
// The company code as the test tables keep it ("1").
QString companyText();

// What one computed unit stores.
struct UnitPass {
    int testId = -1;
    int idOffer = -1;
    int idOfferRighe = -1;
    int idMacchina = -1;
    int portata = 0;
    double price = 0;
    QString sigla;
};

// The unit's work minutes of each category (1..7): every section's times
// computed from its time rows first (a catalogue unit's price computes
// none), summed by the groups of their phases, and the casing's minutes (its
// structure parts and packing, by phase, as its last price counted them).
// False, every category -1, when a section is not computed.
bool UnitWorkMinutes(COffer &unit, double (&minutes)[7]);
// The hourly labour rate of the unit's work minutes.
double UnitLabourRate(const COffer &unit);

// Writes the rows of one pass: [TEST ROWS], its seven [TEST TEMPI], the
// sections, the panels of every module face and each module section's
// details. False, with the reason, as soon as one statement is refused.
bool WriteUnitResults(CDBCmdBase &session, COffer &unit, const UnitPass &pass, QString &error);

// One figure of a unit that differs from the valid test, or a unit of the
// valid test that the run did not compute (field "UNITA").
struct Difference {
    int idOffer = -1;
    int idOfferRighe = -1;
    QString field;
    QString validValue;
    QString newValue;
};

struct Comparison {
    bool ok = false;             // the queries ran
    bool noValidTest = false;    // no valid test, or one without rows: nothing compared
    QString error;
    QList<Difference> differences;
    int validRows = 0;
    int newRows = 0;
    bool positive() const { return ok && differences.isEmpty(); }
    // One line per difference: offer, unit row, field, valid value, new value.
    QStringList lines() const;
};

// The figures compared: PREZZO, PESO, LUNGHEZZA, NPANNELLI, NSEZIONI, TOTORE,
// COSTOORE and MQPANNELLI; with `energy` also CLASSEE, ALTEZZA and BASE.
QStringList comparedFields(bool energy);
// Compares the rows of a test with the valid test's: units with equal offer
// and unit row whose figures differ, the valid test's units that the test
// lacks, the work-time categories whose minutes differ ("MINUTI <category>")
// and those the test could not compute (-1). Not ok without a valid test or
// when the valid test has no rows.
Comparison CompareTests(CDBCmdBase &session, int validTestId, int testId, bool energy = false);

// The mark of a grid cell whose integer value went from oldValue to
// newValue: trunc((|old / new| - 1) x 100), 100 for a new value of 0; false
// when the values are equal (no mark).
bool CellMark(qint64 oldValue, qint64 newValue, int &mark);

// The texts of the comparison results.
QString positiveText();
QString negativeText();
// Why a run was not compared: no valid test, or a valid test without rows.
QString noValidTestText();
QString noValidTestRowsText(int validTestId);

// Writes the rows of a test as the sample's valid test: the test customer,
// [TEST MAIN] as test 1 (status 1, result 1) and every result row, keys
// numbered from 1, as SQL statements.
bool WriteBaseline(CDBCmdBase &session, int testId, const QString &file, QString &error);

} // namespace qv::autotest
