// Accessory choices of a section: lookups, the report rule, loading and saving
// the choices, and the grid logic over the sample master data.

#include "AccessorFixture.h"

#include "core/SqlDialect.h"
#include "sections/framework/SectAccessoriesGrid.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace qv::test;

namespace {

// Takes the value first and the default second; a call with only this pair gives an enabled
// accessory that is not printed always.
CAccessorioInfo state(int value, int def, int printAlways = 0, int enabled = 1)
{
    CAccessorioInfo s;
    s.value = value;
    s.defaultValue = def;
    s.printAlways = printAlways;
    s.enabled = enabled;
    return s;
}

} // namespace

TEST(AccessorChoices, LookupsAndDefaults)
{
    CBaseSect s;
    // Value 55 and default 54 differ, so a lookup that answers with the wrong one is noticed.
    s.m_mapAccessori.insert(12, state(55, 54));
    CValAccessorioInfo hidden;
    // A value record that is not offered counts as absent: 77 is in the map, yet
    // HasValAccessorioInfo answers as it does for 78, which has no record.
    hidden.offered = false;
    s.m_mapValAccessori.insert(77, hidden);
    s.m_mapValAccessori.insert(55, CValAccessorioInfo());

    EXPECT_EQ(s.GetValAccessorio(186), 499); // accessory 186 without a record
    // Accessory 13 has no record either, but gets -1 and not the fixed 499 of accessory 186.
    EXPECT_EQ(s.GetValAccessorio(13), -1);
    EXPECT_EQ(s.GetValAccessorio(12), 55);
    int out = 0;
    EXPECT_EQ(s.LookupValAccessorio(186, out), 499);
    EXPECT_EQ(out, 499);
    EXPECT_EQ(s.GetDefValAccessorio(12), 54);
    // The fixed 499 is a current value only; asked for its default without a record, accessory 186
    // gives -1 too.
    EXPECT_EQ(s.GetDefValAccessorio(186), -1);
    EXPECT_TRUE(s.HasValAccessorioInfo(55));
    EXPECT_FALSE(s.HasValAccessorioInfo(77));
    EXPECT_FALSE(s.HasValAccessorioInfo(78));
    // A record, once there, goes before the fixed answer: 500 is read, not 499.
    s.m_mapAccessori.insert(186, state(500, 499));
    EXPECT_EQ(s.GetValAccessorio(186), 500);
}

// The flag is set for an accessory printed always and for one that is off its default while
// unavailable. A change to an accessory that is still available does not set it.
TEST(AccessorChoices, ReportFlag)
{
    CBaseSect s;
    s.m_mapAccessori.insert(1, state(10, 10, 1));    // printed always
    s.m_mapAccessori.insert(2, state(11, 10, 0, 0)); // changed while unavailable
    s.m_mapAccessori.insert(3, state(11, 10, 0, 1)); // changed and available
    s.m_mapAccessori.insert(4, state(10, 10, 0, 0)); // default while unavailable
    const struct {
        int accessory;
        bool report;
        // Neither 9 nor 186 has a record: 9 gives -1 and is not reported, 186 gives its fixed 499
        // and is.
        int value;
    } cases[] = {{1, true, 10}, {2, true, 11}, {3, false, 11}, {4, false, 10}, {9, false, -1}, {186, true, 499}};
    for (const auto &c : cases) {
        int value = 0;
        // Starts as the opposite of the expected flag, so a call that leaves it untouched fails.
        bool report = !c.report;
        EXPECT_EQ(s.GetValAccessorioForReport(c.accessory, value, report), c.value) << c.accessory;
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(report, c.report) << c.accessory;
    }
}

TEST(AccessorChoices, InsertStatementText)
{
    // The numbers go in by column order, and a negative one such as -7 is written as it stands.
    EXPECT_EQ(CBaseSect::MakeAccessorioInsert(12, 345, 6, -7),
              QStringLiteral("INSERT INTO sezione_accessori (IDOfferRighe,IDSezOfferta,IDAccessorio,IDValAccessorio) "
                             "VALUES (12,345,6,-7)"));
}

// Works on a copy of the sample database in a temporary folder, so the rows written here stay in
// the copy.
class AccessorStore : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an open
    // db.
    void SetUp() override
    {
        const QString path = copySampleDatabase(QStringLiteral("offerte"), dir.path());
        ASSERT_FALSE(path.isEmpty());
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("accessor_store"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
    }
    // Qt wants no QSqlDatabase object left on a connection when it is removed, so the member is
    // closed and replaced by an empty one first.
    void TearDown() override
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("accessor_store"));
    }
    // Writes a choice by plain SQL and not through SaveToDB, so loading is tested on rows the
    // section did not write. A failed ASSERT here ends only this helper, not the calling test.
    void insertRow(int row, int section, int accessory, int value)
    {
        QSqlQuery q(db);
        q.prepare(qv::sqlFor(q, QStringLiteral("INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, IDAccessorio, "
                                               "IDValAccessorio) VALUES (?, ?, ?, ?)")));
        q.addBindValue(row);
        q.addBindValue(section);
        q.addBindValue(accessory);
        q.addBindValue(value);
        ASSERT_TRUE(q.exec());
    }
    // A section with three accessories on their defaults and value records.
    static void prepare(CBaseSect &s)
    {
        s.m_mapAccessori.insert(1, state(1001, 1001));
        s.m_mapAccessori.insert(2, state(1004, 1004));
        s.m_mapAccessori.insert(4, state(1009, 1009));
        // Only value 1002 gets a record, so a load that picks it can be seen copying price code,
        // val1 and tempo into the choice.
        CValAccessorioInfo door;
        door.value = 1002;
        door.priceCode = QStringLiteral("PORTAISP");
        door.val1 = 1.5;
        door.tempo = 15;
        s.m_mapValAccessori.insert(1002, door);
    }
    // Members are destroyed in reverse order, so db goes before the folder that holds its file.
    QTemporaryDir dir;
    QSqlDatabase db;
};

// A load first puts the known accessories back on their defaults, then applies the rows that match
// both the offer row and the section. Without the first step accessory 4 would keep 1010, as no
// stored row names it.
TEST_F(AccessorStore, LoadResetsDefaultsThenAppliesStoredRows)
{
    FakeUnit unit;
    unit.loading = true;
    CBaseSect *s = unit.add(24);
    prepare(*s);
    s->m_mapAccessori[4].value = 1010; // a choice from before: reset by the load
    insertRow(50, 7, 1, 1002);
    insertRow(50, 7, 0, 1234); // accessory 0: read, changes nothing
    insertRow(50, 7, 9, 1500); // unknown accessory and value: a fresh record
    insertRow(50, 8, 2, 1005); // another section of the row

    MessageProbe probe;
    qv::setMainWindowTarget(&probe);
    ASSERT_TRUE(s->LoadFromDB(db, 50, 7));
    qv::setMainWindowTarget(nullptr);
    EXPECT_TRUE(probe.messages.isEmpty()); // the unit is loading

    EXPECT_EQ(s->GetValAccessorio(1), 1002);
    // The choice takes these from the record of value 1002 that prepare() put into
    // m_mapValAccessori.
    EXPECT_EQ(s->m_mapAccessori[1].priceCode, QStringLiteral("PORTAISP"));
    EXPECT_EQ(s->m_mapAccessori[1].val1, 1.5);
    EXPECT_EQ(s->m_mapAccessori[1].tempo, 15.0);
    // The stored 1005 belongs to section 8; section 7 is loaded, so accessory 2 stays on its
    // default.
    EXPECT_EQ(s->GetValAccessorio(2), 1004);
    EXPECT_EQ(s->GetValAccessorio(4), 1009);
    EXPECT_EQ(s->GetValAccessorio(9), 1500);
    EXPECT_TRUE(s->m_mapAccessori[9].priceCode.isEmpty());
    // Asked with contains(), because reading a missing key through operator[] would insert it.
    EXPECT_FALSE(s->m_mapAccessori.contains(0));

    // Loading twice ends in the same state.
    s->m_mapAccessori[2].value = 1005;
    // The 1005 set just before is not stored for section 7, so this load drops it, while the
    // stored 1002 is applied again.
    ASSERT_TRUE(s->LoadFromDB(db, 50, 7));
    EXPECT_EQ(s->GetValAccessorio(2), 1004);
    EXPECT_EQ(s->GetValAccessorio(1), 1002);
}

// Saves from one section object and loads into another, so what is found afterwards must have come
// through the database or the reset to defaults.
TEST_F(AccessorStore, SaveAndLoadRoundTrip)
{
    FakeUnit unit;
    CBaseSect *saved = unit.add(24);
    prepare(*saved);
    saved->SetValAccessorio(1, 1002);
    // Row and section come before the database here but after it in LoadFromDB. The pair 60 and 9
    // must be the same in both calls, or the load finds nothing.
    ASSERT_TRUE(saved->SaveToDB(60, 9, db));
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDAccessorio, IDValAccessorio FROM SEZIONE_ACCESSORI "
                                                    "WHERE IDOfferRighe = 60 ORDER BY IDAccessorio"))));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1); // only the choice that differs from its default
    EXPECT_EQ(q.value(1).toInt(), 1002);
    // Accessories 2 and 4 stand on their defaults and leave no row; a later load gets them from
    // its reset.
    EXPECT_FALSE(q.next());

    unit.loading = true;
    CBaseSect *loaded = unit.add(24);
    prepare(*loaded);
    // A choice that is not in the database, so the load has something to undo.
    loaded->SetValAccessorio(2, 1005);
    ASSERT_TRUE(loaded->LoadFromDB(db, 60, 9));
    EXPECT_EQ(loaded->GetValAccessorio(1), 1002);
    EXPECT_EQ(loaded->GetValAccessorio(2), 1004); // back to its default
    // The load also leaves the section number it was given in the object.
    EXPECT_EQ(loaded->m_nIdSezOfferta, 9);
}

// Two changes are announced, but only the one made while the unit is not loading may reach the
// main window. Otherwise loading a unit would ask for a recalculation with each choice it sets.
TEST(AccessorChoices, ChangeOutsideLoadingAsksTheUnitToRecalculate)
{
    FakeUnit unit;
    CBaseSect *s = unit.add(24);
    MessageProbe probe;
    qv::setMainWindowTarget(&probe);
    s->OnAccessorioChanged(1, 1002);
    unit.loading = true;
    s->OnAccessorioChanged(1, 1003);
    qv::setMainWindowTarget(nullptr);
    ASSERT_EQ(probe.messages.size(), 1); // delivered at once, not queued
    EXPECT_EQ(probe.messages[0], int(OWNMSG_WINDOWS_RECALCUNIT));
}

// ---- the grid logic over the sample master data ----------------------------

class AccessorGrid : public ::testing::Test {
protected:
    // Sets up the parties to a choice: the section that holds it, the page as the grid's parent,
    // and the main window that is asked to recalculate. Two separate probes show which of the
    // windows got a message.
    void SetUp() override
    {
        ASSERT_TRUE(data.ok);
        unit.idMacchina = 5;
        section = unit.add(24);
        section->m_strDescr = QStringLiteral("Plenum");
        grid.m_pSection = section;
        grid.m_pParent = &page;
        qv::setMainWindowTarget(&mainWindow);
    }
    void TearDown() override { qv::setMainWindowTarget(nullptr); }
    int row(int accessory) const { return grid.FindRow(accessory); }
    // Keeps the order of the row's choices, so a comparison checks their order as well as their
    // number.
    QList<int> offered(int accessory) const
    {
        QList<int> ids;
        for (const qv::AccessoryChoice &c : grid.Row(row(accessory)).choices)
            ids.append(c.valueId);
        return ids;
    }

    SampleMasterData data;
    ExtrasUnit unit;
    CBaseSect *section = nullptr;
    qv::SectionGridLogic grid;
    MessageProbe page, mainWindow;
};

TEST_F(AccessorGrid, LoadsRowsDefaultsAndConditions)
{
    // With false the accessories start on their defaults, whatever was chosen before.
    grid.LoadAccessori(false);
    // The five general accessories, then the plenum's length, door and drip tray.
    ASSERT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(section->m_nRigheAccessori, 8);
    // Row 0 is the title with the section's description. Accessories start at row 1, with the
    // chosen value in column 1 and the accessory number in column 2, hence the i + 1 below.
    EXPECT_EQ(grid.GetCellText(0, 1), QStringLiteral("Plenum"));
    // Rows in the section's order, each on its default.
    const int expected[][2] = {{1, 1001}, {2, 1004}, {3, 1006}, {4, 1009}, {5, 1011}};
    // Grid and section must agree after a load: the value shown is also the section's choice and
    // its default.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(grid.GetCellText(i + 1, 2).toInt(), expected[i][0]);
        EXPECT_EQ(grid.GetCellText(i + 1, 1).toInt(), expected[i][1]);
        EXPECT_EQ(section->GetValAccessorio(expected[i][0]), expected[i][1]);
        EXPECT_EQ(section->GetDefValAccessorio(expected[i][0]), expected[i][1]);
    }
    // The lamp is a check box, disabled until a door is chosen.
    EXPECT_EQ(grid.Row(row(2)).kind, 1);
    // A check box stands for two values: 1005 when ticked and 1004, the default, when not.
    EXPECT_EQ(grid.Row(row(2)).checkedValue, 1005);
    EXPECT_EQ(grid.Row(row(2)).uncheckedValue, 1004);
    EXPECT_FALSE(grid.IsAccessorioEnabled(2));
    EXPECT_TRUE(grid.IsAccessorioEnabled(1));
    // Accessory 5 has no local row: hidden, its values not listed.
    EXPECT_TRUE(grid.Row(row(5)).hidden);
    EXPECT_TRUE(grid.Row(row(5)).choices.isEmpty());
    EXPECT_FALSE(grid.Row(row(4)).hidden);
    EXPECT_EQ(offered(1), (QList<int>{1001, 1002, 1003}));
    EXPECT_EQ(grid.Row(row(1)).choices.first().text, QStringLiteral("Senza porta"));
    // Size 5: the aluminium tray (offered up to size 6) is listed.
    EXPECT_EQ(offered(3), (QList<int>{1006, 1007, 1008}));
    // The load also fills the section's own maps, keyed by value number; the price code found here
    // is the one a choice of 1002 carries later.
    EXPECT_EQ(section->m_mapValTesto.value(1008), 7008);
    EXPECT_EQ(section->m_mapValAccessori.value(1002).priceCode, QStringLiteral("PORTAISP"));
    EXPECT_EQ(section->m_mapValAccessori.value(1002).tempo, 15.0);
}

// A condition is a formula on the unit's size, and a result other than 0 takes the value or the
// accessory away. At size 11 both 11>6 and 11>10 hold, so value 1008 and accessory 4 go; at size 5
// neither does and both stay.
TEST_F(AccessorGrid, FormulaConditionsFollowTheSize)
{
    // Must be set before the load, which works out the conditions.
    unit.idMacchina = 11;
    grid.LoadAccessori(false);
    EXPECT_EQ(offered(3), (QList<int>{1006, 1007})); // value condition "=@IDMAC@>6" is not 0
    EXPECT_FALSE(section->HasValAccessorioInfo(1008));
    EXPECT_TRUE(grid.Row(row(4)).hidden); // accessory condition "=@IDMAC@>10"
    EXPECT_EQ(section->m_mapAccessori.value(4).visible, 0);
}

// A choice takes two calls: SetCellValue puts the value into the row, then OnCommand or
// OnCellModified announces it. The announcement updates the section, tells the page, asks the main
// window to recalculate and switches other rows on or off.
TEST_F(AccessorGrid, ChoicesEnableAndDisableOtherAccessories)
{
    grid.LoadAccessori(false);
    int seenDoor = -1;
    // Runs while the page is receiving its message, so it catches what the section holds at that
    // moment; a check after the call could not show the order.
    page.onMessage = [&] { seenDoor = section->GetValAccessorio(1); };

    grid.SetCellValue(row(1), 1002);
    // The last argument is the notification code: 1 is a selection change, and the 2 used at the
    // end of this test is ignored.
    grid.OnCommand(row(1), 1, 1);
    EXPECT_EQ(section->GetValAccessorio(1), 1002);
    EXPECT_EQ(section->m_mapAccessori.value(1).priceCode, QStringLiteral("PORTAISP"));
    EXPECT_TRUE(grid.IsAccessorioEnabled(2)); // Abilita "2"
    ASSERT_EQ(page.messages.size(), 1);
    EXPECT_EQ(page.messages[0], int(OWNMSG_WINDOWS_GRIDCHANGED));
    EXPECT_EQ(page.wParams[0], quintptr(row(1)));
    EXPECT_EQ(page.lParams[0], 1);
    EXPECT_EQ(seenDoor, 1002); // the section holds the choice before the page hears of it
    ASSERT_EQ(mainWindow.messages.size(), 1);
    EXPECT_EQ(mainWindow.messages[0], int(OWNMSG_WINDOWS_RECALCUNIT));
    // The row counts as changed because 1002 is not its default 1001.
    EXPECT_TRUE(grid.IsNonDefault(row(1)));

    // The lamp check box.
    grid.SetCellValue(row(2), 1005);
    // A check box is announced through OnCellModified, which takes no notification code.
    grid.OnCellModified(row(2), 1);
    EXPECT_EQ(section->GetValAccessorio(2), 1005);
    EXPECT_EQ(page.messages.size(), 2);

    // The outdoor hood disables door and lamp and puts them back on their defaults.
    grid.SetCellValue(row(4), 1010);
    grid.OnCommand(row(4), 1, 1);
    EXPECT_FALSE(grid.IsAccessorioEnabled(1));
    EXPECT_FALSE(grid.IsAccessorioEnabled(2));
    // Disabling the rows is not enough: a door left on 1002 would stay chosen in a row that takes
    // no other choice.
    EXPECT_EQ(section->GetValAccessorio(1), 1001);
    EXPECT_EQ(section->GetValAccessorio(2), 1004);
    EXPECT_EQ(grid.GetCellText(row(1), 4), QStringLiteral("1"));
    // A disabled row takes no choice.
    grid.SetCellValue(row(1), 1003);
    EXPECT_EQ(grid.GetCellText(row(1), 1).toInt(), 1001);

    // Another notification code than a selection change does nothing.
    grid.OnCommand(row(3), 1, 2);
    // Three in all, for door, lamp and hood: the two rows the hood put back sent no message of
    // their own.
    EXPECT_EQ(page.messages.size(), 3);
}

TEST_F(AccessorGrid, ReloadKeepsOfferedChoices)
{
    grid.LoadAccessori(false);
    grid.SetAccessorioValue(1, 1003);
    // Given only a value, the grid finds the accessory it belongs to: 1007 is one of the choices
    // of accessory 3.
    grid.SelectValAccessorio(1007);
    EXPECT_EQ(section->GetValAccessorio(3), 1007);
    // With true a choice that is still offered is kept; 1003 and 1007 are both still listed.
    grid.LoadAccessori(true);
    EXPECT_EQ(grid.GetCellText(row(1), 1).toInt(), 1003);
    EXPECT_EQ(section->GetValAccessorio(1), 1003);
    EXPECT_EQ(section->GetValAccessorio(3), 1007);
    grid.LoadAccessori(false);
    EXPECT_EQ(section->GetValAccessorio(1), 1001);
    EXPECT_TRUE(mainWindow.messages.isEmpty()); // no user choice, no recalculation
}

TEST_F(AccessorGrid, SectionKindWithoutAccessories)
{
    CBaseSect *junction = unit.add(25);
    grid.m_pSection = junction;
    // A left-over count, so the 0 expected below must come from the load and not from a fresh
    // section.
    junction->m_nRigheAccessori = 9;
    grid.LoadAccessori(false);
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(junction->m_nRigheAccessori, 0);
    EXPECT_TRUE(junction->m_mapAccessori.isEmpty());
}

// The regression-test table of section details, as the test database holds it.
bool createSectDetailsTable(QSqlQuery &q)
{
    QString columns;
    // Adds val26 to val43 as number columns; the text columns val1 to val4 stand in the statement
    // itself.
    for (int i = 26; i <= 43; ++i)
        columns += QStringLiteral(", val%1 DOUBLE PRECISION").arg(i);
    // As INTEGER PRIMARY KEY the first column is numbered by SQLite, from 1 in an empty table,
    // which gives the keys the tests expect.
    return q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE [TEST ROWS - SECTDETAILS] (IDTESTROWSEZDET INTEGER PRIMARY KEY, "
                                               "IDTEST INTEGER, IDTESTROW INTEGER, IDMOD INTEGER, IDSEZ INTEGER, IDNUM "
                                               "INTEGER, val1 VARCHAR(255), val2 VARCHAR(255), val3 VARCHAR(255), val4 "
                                               "VARCHAR(255)%1)")
                                    .arg(columns)));
}

// MakeTestSectDetailsInsert adds a row itself and returns the text of the update that fills it.
// The plenum has no details to write: it still gets its row, but the text is empty.
TEST(AccessorChoices, TestDetailRowsOfSections)
{
    QTemporaryDir dir;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("accessor_testdb"));
    db.setDatabaseName(dir.filePath(QStringLiteral("test.db")));
    ASSERT_TRUE(db.open());
    {
        // Lives in an inner block so that the query is gone before the connection is removed; Qt
        // warns about queries still in use.
        QSqlQuery q(db);
        ASSERT_TRUE(createSectDetailsTable(q));

        // The coil's text comes from GetDescrizione, so a fixed answer is enough to follow it into
        // val1.
        struct CoilSect : TestSect {
            using TestSect::TestSect;
            void GetDescrizione(QStringList &lines) override { lines << QStringLiteral("Batteria 4R"); }
        };
        FakeUnit unit;
        CBaseSect *damper = unit.add(6);
        // The quotes must be doubled in the SQL text and come back single when the row is read.
        damper->m_serranda.descrizione = QStringLiteral("N°1x500x800 'A'");
        damper->m_serranda.dimB = 800;
        damper->m_serranda.dimH = 500;
        damper->m_serranda.posY = {120.5};
        damper->m_serranda.dimX.clear(); // no entry: written as 0
        auto *coil = new CoilSect(3);
        // unit.add() cannot make this local type, so the list entry and the pointer back to the
        // unit are set by hand.
        unit.sections.emplace_back(coil);
        coil->m_pUnitAccess = &unit;
        CBaseSect *plenum = unit.add(24);

        // The numbers follow the table's columns: IDTEST 3, IDTESTROW 4, IDMOD 0, IDSEZ 6 and
        // IDNUM 1.
        const QString t1 = damper->MakeTestSectDetailsInsert(3, 4, 0, 6, 1, db);
        EXPECT_TRUE(t1.startsWith(QStringLiteral("update [TEST ROWS - SECTDETAILS] set val1 = 'N°1x500x800 ''A''', "
                                                 "val26 = 800.00, val27 = 500.00")));
        EXPECT_TRUE(t1.endsWith(QStringLiteral("where idtest = 3 and idtestrow = 4 and idtestrowsezdet = 1")));
        EXPECT_TRUE(coil->MakeTestSectDetailsInsert(3, 4, 1, 3, 2, db).contains(QStringLiteral("'Batteria 4R'")));
        EXPECT_TRUE(plenum->MakeTestSectDetailsInsert(3, 4, 1, 24, 3, db).isEmpty());

        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDTESTROWSEZDET, IDMOD, IDSEZ, IDNUM, val1, val26, val27, val29, "
                                                        "val30 FROM [TEST ROWS - SECTDETAILS] ORDER BY IDTESTROWSEZDET"))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("N°1x500x800 'A'"));
        EXPECT_EQ(q.value(5).toDouble(), 800.0);
        EXPECT_EQ(q.value(6).toDouble(), 500.0);
        // val29 holds the first entry of posY and val30 that of dimX, where the emptied list gives
        // 0.
        EXPECT_EQ(q.value(7).toDouble(), 120.5);
        EXPECT_EQ(q.value(8).toDouble(), 0.0);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 2);
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("Batteria 4R"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(2).toInt(), 24);
        EXPECT_EQ(q.value(3).toInt(), 3);
        // No update ran for the plenum, so val1 is still null in its row.
        EXPECT_TRUE(q.value(4).isNull());
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("accessor_testdb"));
}

// The detail row takes the key its own insert produced, even when another
// writer adds a row with a higher key right after it.
TEST(AccessorChoices, TestDetailRowKeepsItsOwnKey)
{
    QTemporaryDir dir;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("accessor_keydb"));
    db.setDatabaseName(dir.filePath(QStringLiteral("test.db")));
    ASSERT_TRUE(db.open());
    {
        QSqlQuery q(db);
        ASSERT_TRUE(createSectDetailsTable(q));
        // Another writer's row lands after each of ours, with a higher key.
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TRIGGER other_writer AFTER INSERT ON [TEST ROWS - SECTDETAILS] "
                                                        "WHEN NEW.IDTEST <> 99 BEGIN INSERT INTO [TEST ROWS - SECTDETAILS] "
                                                        "(IDTESTROWSEZDET, IDTEST) VALUES (NEW.IDTESTROWSEZDET + 100, 99); END"))));
        // The trigger skips rows with IDTEST 99, the number its own rows carry, so each insert
        // brings one foreign row and no chain of them.
        FakeUnit unit;
        CBaseSect *damper = unit.add(6);
        damper->m_serranda.descrizione = QStringLiteral("N°1x500x800");
        damper->m_serranda.dimB = 800;
        const QString text = damper->MakeTestSectDetailsInsert(3, 4, 0, 6, 1, db);
        // Our row gets key 1 and the trigger adds 101. Taking the table's highest key would give
        // 101, and the update would fill the other writer's row.
        EXPECT_TRUE(text.endsWith(QStringLiteral("idtestrowsezdet = 1"))) << text.toStdString();

        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDTESTROWSEZDET, IDTEST, val1, val26 FROM [TEST ROWS - SECTDETAILS] "
                                                        "ORDER BY IDTESTROWSEZDET"))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        EXPECT_EQ(q.value(2).toString(), QStringLiteral("N°1x500x800"));
        EXPECT_EQ(q.value(3).toDouble(), 800.0);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 101);   // the other writer's row is left alone
        EXPECT_EQ(q.value(1).toInt(), 99);
        EXPECT_TRUE(q.value(2).isNull());
    }
    db.close();
    // The local handle has to let go as well, or the connection would still be in use when its
    // name is removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("accessor_keydb"));
}
