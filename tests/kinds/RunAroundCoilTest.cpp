// The run-around coil section on a unit of the sample: made from code 29 with
// the installation's options, its parameters, efficiencies and report values,
// its sizes and calculated state, and its row of SEZIONE_BATTERIERECUPERO with
// the rules that bring older rows into line with the catalogue.

#include "KindsFixture.h"

#include "core/NumberText.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaRecuperoSect.h"

#include <algorithm>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

using namespace kindstest;

namespace {

// Fixture in two layers: SetUp gives each test a unit with known flows and sizes, while the offer
// database exists only in tests that call openOffer(). The coils come from coil() and take their
// figures from that unit, so changing a number in SetUp changes what the tests must expect.
class RunAroundCoilTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body but
        // still runs TearDown.
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        // Supply and return flows differ, and so do the outer sizes (1050 x 750) and the face
        // sizes (950 x 690), so a coil that reads the wrong pair fails the checks on PORT, BASE
        // and ALT.
        unit->Portata = 4000;
        unit->Portatarip = 3600;
        unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 690;
        unit->Base1 = unit->Base1Rip = 950;
        unit->Base = 1050;
        unit->Altezza = 750;
        unit->m_bNuovaOfferta = false;
        unit->m_bNuovaUnita = false;
    }
    void TearDown() override
    {
        // The connection name doubles as the flag that openOffer() registered a connection; tests
        // without a database skip this block.
        if (!m_name.isEmpty()) {
            m_db.close();
            // The member handle must let go of the connection before removeDatabase, or Qt warns
            // that the connection is still in use.
            m_db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
        }
        KindsTest::TearDown();
    }
    // Each call adds one more coil to the same unit. The size key 3 passed here makes the first
    // length calculation, which fills flows and sizes; a test that wants a fresh size calculation
    // afterwards has to pass another key.
    CBatteriaRecuperoSect *coil()
    {
        auto *c = add<CBatteriaRecuperoSect>(29);
        renumber();
        c->CalcLunghezza(3);
        return c;
    }
    // Answers false instead of asserting, so callers wrap it in ASSERT_TRUE. It works on a copy in
    // the temporary directory, which lets the tests insert and save rows without touching the
    // sample.
    bool openOffer()
    {
        if (!m_dir.isValid())
            return false;
        const QString path = qv::test::copySampleDatabase(QStringLiteral("offerte"), m_dir.path());
        // The name is set before anything can fail to open, so TearDown also removes a connection
        // whose database never opened.
        m_name = QUuid::createUuid().toString();
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        return !path.isEmpty() && m_db.open();
    }
    // The assertion leaves only this helper, not the calling test. The caller runs on after a
    // failed statement, with the failure recorded.
    void exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    // An empty record stands for a missing row and for a failed query alike. The record holds its
    // own values, so it stays usable after the query is gone.
    QSqlRecord row(int key)
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT * FROM SEZIONE_BATTERIERECUPERO WHERE IDSEZOFFERTA = %1").arg(key)) ||
            !q.next())
            return {};
        return q.record();
    }
    static QString report(CBatteriaRecuperoSect *c, int id)
    {
        QString text;
        c->GetReportVar(id, text);
        return text;
    }

    // Its destructor deletes the database copy, which happens after TearDown has closed the
    // connection.
    QTemporaryDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
};

} // namespace

TEST_F(RunAroundCoilTest, Code29MakesARunAroundCoilWithTheInstallationsDefaults)
{
    // The maker: DBM unless the installation's default is TPS-IMP.
    for (auto [option, maker] : {std::pair{3.0, 1}, std::pair{6.0, 6}, std::pair{1.0, 1}, std::pair{6.7, 6}}) {
        // The option has to be set before the section is made, since the maker is settled then.
        // 6.7 gives maker 6 like 6.0, so the fraction is cut, not rounded to 7.
        setOption("BATTERIADEF", option);
        auto *c = add<CBatteriaRecuperoSect>(29);
        EXPECT_EQ(c->COSTRUTTORE, maker) << option;
    }
    CBatteriaRecuperoSect *c = coil();
    EXPECT_EQ(c->m_nTipo, 29);
    EXPECT_EQ(c->TipoRecupero, 2);
    EXPECT_FALSE(c->IsRecoveryCoil());
    EXPECT_EQ(c->m_strTemplate, QStringLiteral("BRecupero.ogl"));
    EXPECT_EQ(c->m_nIdCaption, 10440);
    EXPECT_DOUBLE_EQ(c->EFFMIN, 50.0);
    EXPECT_DOUBLE_EQ(c->PercGlicole, 20.0);
    EXPECT_DOUBLE_EQ(c->Tgin, GetOptionValue(QStringLiteral("TRATT_TEMPINVESTERNA")));
    EXPECT_EQ(c->TipoBatt, qint16(GetOptionValue(QStringLiteral("DEF_GEOM_BATTREC"))));
    // The first length calculation takes flows and sizes from the unit.
    EXPECT_DOUBLE_EQ(c->PORT, 4000.0);
    // The partner's flow starts as the coil's own 4000, not as the unit's return flow of 3600.
    EXPECT_DOUBLE_EQ(c->PortataRec, c->PORT);
    EXPECT_EQ(c->BASE, 950);
    EXPECT_EQ(c->ALT, 690);
    EXPECT_DOUBLE_EQ(c->BaseRec, 950.0);
    EXPECT_TRUE(c->m_bCalcolata);
}

TEST_F(RunAroundCoilTest, ParametersEfficiencyAndRecoveryDrop)
{
    CBatteriaRecuperoSect *c = coil();
    c->DpAir = 123.0;
    // 77 appears in no expected value: the answers must come from DpAir alone, whatever the role.
    c->DpAirRec = 77.0;
    // Pressure drop of each side of the unit by role.
    const struct {
        // Role 1 puts the drop on side 1, roles 0 and 2 put it on side 0; the opposite side
        // answers 0.
        int role;
        double side0, side1;
    } drops[] = {{0, 123.0, 0.0}, {1, 0.0, 123.0}, {2, 123.0, 0.0}};
    for (const auto &d : drops) {
        c->TipoRecupero = d.role;
        EXPECT_DOUBLE_EQ(c->GetRecoveryPower(0), d.side0) << d.role;
        EXPECT_DOUBLE_EQ(c->GetRecoveryPower(1), d.side1) << d.role;
        EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("brec")), d.role);
    }
    // The pair's efficiency first, else the own side's.
    c->EfficienzaCoppia = 0.62;
    // Efficiencies are held as fractions and answered in percent: 0.62 gives 62.
    EXPECT_DOUBLE_EQ(c->GetEfficienzaTermica(), 62.0);
    // Zero means that the pair has no efficiency yet. Both side values are then filled with
    // different numbers, so the role alone decides: role 0 takes 0.55 (55), role 1 takes 0.40
    // (40).
    c->EfficienzaCoppia = 0.0;
    c->TipoRecupero = 0;
    c->EfficienzaLatoRisc = 0.55;
    c->EfficienzaLatoRaffr = 0.40;
    EXPECT_DOUBLE_EQ(c->GetEfficienzaTermica(), 55.0);
    c->TipoRecupero = 1;
    EXPECT_DOUBLE_EQ(c->GetEfficienzaTermica(), 40.0);
    // The drip tray: the same answer by both names; stainless only with a tray.
    unit->matBacinella = 3;
    for (int tray : {0, 1}) {
        c->CONVASCA = tray;
        EXPECT_EQ(c->GetParametro(QStringLiteral("ISVASCA")), c->GetParametro(QStringLiteral("CONVASCA")));
        EXPECT_EQ(c->GetParametro(QStringLiteral("VASCAINOX")), tray);
    }
    // CONVASCA is still 1 from the last round of the loop, so the 0 comes from the tray material
    // alone.
    unit->matBacinella = 1;
    EXPECT_EQ(c->GetParametro(QStringLiteral("VASCAINOX")), 0.0);
    // The pair fills its own maker records: the maker-input operation writes
    // nothing and answers false; the constant answers of the pages.
    double record[100];
    // The filler is a value no operation would plausibly write, so even a record filled with zeros
    // would be noticed.
    std::fill(std::begin(record), std::end(record), -999.0);
    EXPECT_FALSE(c->CallSlot323(record));
    EXPECT_TRUE(std::all_of(std::begin(record), std::end(record), [](double v) { return v == -999.0; }));
    EXPECT_EQ(c->ReturnOne(), 1);
    EXPECT_FALSE(c->ReturnFalse());
}

TEST_F(RunAroundCoilTest, ReportValuesAndDescription)
{
    CBatteriaRecuperoSect *c = coil();
    c->COSTRUTTORE = 1;
    c->TipoAletta = 5;
    c->TipoBatt = 1;
    const QString fin = PrintLanguage().GetText(106040) + QLatin1Char(' ');
    EXPECT_EQ(report(c, 38), fin + PrintLanguage().GetText(167380));
    // The same fin kind 5 prints another text for geometry 94 than for geometry 1, so the text
    // depends on both fields.
    c->TipoBatt = 94;
    EXPECT_EQ(report(c, 38), fin + PrintLanguage().GetText(167370));
    // A fin kind beyond the lists has no fin text.
    c->TipoBatt = 1;
    for (int kind : {7, 12, -1}) {
        c->TipoAletta = qint16(kind);
        EXPECT_EQ(report(c, 38), QStringLiteral(" ")) << kind;
    }
    c->TipoRecupero = 0;
    EXPECT_EQ(report(c, 102), QStringLiteral(" "));
    EXPECT_EQ(report(c, 1), PrintLanguage().GetText(98290));
    c->EfficienzaLatoRisc = 0.52;
    c->EfficienzaCoppia = 0.56;
    // The side's own efficiency comes first, then the pair's. Role 0, set above, makes
    // EfficienzaLatoRisc the own side.
    EXPECT_EQ(report(c, 40), QStringLiteral("52/56"));
    c->PercGlicole = 20;
    EXPECT_EQ(report(c, 3300), QStringLiteral("20%"));
    c->Umgin = 80;
    EXPECT_EQ(report(c, 21), QStringLiteral("80"));
    c->Ranghi = 6;
    QStringList lines;
    c->GetDescrizione(lines);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first(), PrintLanguage().GetText(102170) + QStringLiteral(" 6 ") + PrintLanguage().GetText(98140));
}

// The branch flows follow the unit for users up to internal-use level 10; a
// new size key takes flows and sizes afresh, even where the unit has no face.
TEST_F(RunAroundCoilTest, LengthCalculationTakesTheUnitsFlowsAndSizes)
{
    CBatteriaRecuperoSect *c = coil();
    c->m_bRipresa = 1;
    // The key is the 3 that coil() already used, so this shows the flows being renewed without a
    // new size key.
    c->CalcLunghezza(3);
    EXPECT_DOUBLE_EQ(c->PORT, unit->GetPortataAt(-1));
    EXPECT_DOUBLE_EQ(c->PortataRec, unit->GetPortataAt(99));
    unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 0;
    // Key 4 is new, so the zero heights are taken over: the coil ends with height 0 and no rows,
    // yet counts as calculated.
    c->CalcLunghezza(4);
    EXPECT_TRUE(c->m_bCalcolata);
    EXPECT_EQ(c->ALT, 0);
    EXPECT_EQ(c->Ranghi, 0);
}

TEST_F(RunAroundCoilTest, TheRowKeepsItsColumns)
{
    ASSERT_TRUE(openOffer());
    CBatteriaRecuperoSect *c = coil();
    c->Ranghi = 6;
    c->TipoRecupero = 0;
    c->RanghiRec = 8;
    c->TginRec = 20.0;
    c->UmginRec = 50.0;
    c->EFFMIN = 45.0;
    // The apostrophe checks that the text survives the SQL of the save.
    c->APPSPEC = QStringLiteral("l'impianto");
    // Fin and tube data pack the material into the upper 16 bits and the thickness in µm into the
    // lower ones: material 2 at 110 µm is 131072 + 110 = 131182.
    c->DatoAletta = (2 << 16) | 110;
    c->DatoAlettaRec = (1 << 16) | 120;
    c->DatoTubo = (1 << 16) | 350;
    c->SELAHU = 3;
    c->PercGlicole = 30;
    c->TipoGlic = 2;
    ASSERT_TRUE(c->SaveToDB(7, 9601, m_db));
    const QSqlRecord r = row(9601);
    ASSERT_FALSE(r.isEmpty());
    // Counts the columns of the table itself, so adding or dropping one makes this fail.
    EXPECT_EQ(r.count(), 63);
    EXPECT_EQ(r.value(QStringLiteral("APPSPEC")).toString(), QStringLiteral("l'impianto"));

    CBatteriaRecuperoSect back;
    // This coil is not made through the unit, so its unit pointer is set by hand before the load.
    back.m_pOffer = unit.get();
    ASSERT_TRUE(back.LoadFromDB(m_db, 7, 9601));
    EXPECT_TRUE(back.RowFound());
    EXPECT_EQ(back.Ranghi, 6);
    EXPECT_EQ(back.TipoRecupero, 0);
    EXPECT_EQ(back.RanghiRec, 8);
    EXPECT_DOUBLE_EQ(back.TginRec, 20.0);
    EXPECT_DOUBLE_EQ(back.EFFMIN, 45.0);
    EXPECT_EQ(back.APPSPEC, QStringLiteral("l'impianto"));
    EXPECT_EQ(back.DatoAletta, (2 << 16) | 110);
    EXPECT_EQ(back.DatoAlettaRec, (1 << 16) | 120);
    EXPECT_EQ(back.SELAHU, 3);
    EXPECT_DOUBLE_EQ(back.PercGlicole, 30.0);
    EXPECT_EQ(back.TipoGlic, 2);

    // Only a template or a calculated coil writes its row.
    CBatteriaRecuperoSect *fresh = coil();
    fresh->Ranghi = 0;
    // The save answers true although it writes nothing, so its answer does not prove that a row
    // exists.
    ASSERT_TRUE(fresh->SaveToDB(7, 9602, m_db));
    EXPECT_TRUE(row(9602).isEmpty());
    // No row: the load says so and leaves the section as it was.
    CBatteriaRecuperoSect none;
    none.m_pOffer = unit.get();
    EXPECT_FALSE(none.LoadFromDB(m_db, 7, 9699));
    EXPECT_FALSE(none.RowFound());
    EXPECT_EQ(none.TipoRecupero, 2);
}

// Rows of earlier releases: DBM pitches and fins the catalogue no longer
// offers, out-of-range settings, and rows without the partner columns.
TEST_F(RunAroundCoilTest, OlderRowsLoadByTheirRules)
{
    ASSERT_TRUE(openOffer());
    // One stored row and what the load must make of it. The columns and values go unquoted into
    // the INSERT and must match in number and order.
    struct Case {
        const char *columns;
        const char *values;
        std::function<void(const CBatteriaRecuperoSect &)> check;
    };
    // The same number as the 131322 stored in the cases below: 2 x 65536 + 250.
    const int fin250 = (2 << 16) | 250;
    // Column and field names differ: marca loads into COSTRUTTORE, SELALETTA into DatoAletta,
    // SELTUBO into DatoTubo. For maker 1 the pitch moves to one its geometry offers (12 to 10 and
    // 7 to 8 on geometry 1, 8 to 6 on geometry 2, 1.6 to 2 on geometry 94); maker 6 keeps its 12.
    const Case cases[] = {
        {"marca, TipoBatt, PassoAlette", "1, 1, 12",
         [](const CBatteriaRecuperoSect &c) { EXPECT_DOUBLE_EQ(c.PassoAlette, 10.0); }},
        {"marca, TipoBatt, PassoAlette", "1, 2, 8", [](const CBatteriaRecuperoSect &c) { EXPECT_DOUBLE_EQ(c.PassoAlette, 6.0); }},
        {"marca, TipoBatt, PassoAlette", "1, 94, 1.6",
         [](const CBatteriaRecuperoSect &c) { EXPECT_DOUBLE_EQ(c.PassoAlette, 2.0); }},
        {"marca, TipoBatt, PassoAlette", "1, 1, 7", [](const CBatteriaRecuperoSect &c) { EXPECT_DOUBLE_EQ(c.PassoAlette, 8.0); }},
        {"marca, TipoBatt, PassoAlette", "6, 1, 12",
         [](const CBatteriaRecuperoSect &c) { EXPECT_DOUBLE_EQ(c.PassoAlette, 12.0); }},
        {"marca, TipoBatt, SELALETTA", "1, 1, 0",
         [](const CBatteriaRecuperoSect &c) { EXPECT_EQ(c.DatoTubo, -1); }},
        // Material 2 at 250 µm on P60 becomes the thin fin; P40 keeps it.
        {"marca, TipoBatt, SELTUBO, SELALETTA", "1, 1, 65886, 131322",
         [](const CBatteriaRecuperoSect &c) {
             // Only the thickness changes, from 250 to 110; the material stays 2. The tube value,
             // 65536 + 350, passes unchanged.
             EXPECT_EQ(c.DatoAletta, (2 << 16) | 110);
             EXPECT_EQ(c.DatoTubo, 65886);
         }},
        {"marca, TipoBatt, SELALETTA", "1, 94, 131322",
         [fin250](const CBatteriaRecuperoSect &c) { EXPECT_EQ(c.DatoAletta, fin250); }},
        // 0.57 mm stays 570 µm (not 569 by the float's truncation).
        {"marca, TipoBatt, SELALETTA", "1, 94, 66106",
         [](const CBatteriaRecuperoSect &c) { EXPECT_EQ(c.DatoAletta, (1 << 16) | 570); }},
        {"marca, TipoBatt, SELALETTA", "6, 1, 65651", [](const CBatteriaRecuperoSect &c) {
             EXPECT_EQ(c.DatoAletta, (1 << 16) | 120);   // 115 µm rounds to 0.12 mm
         }},
        {"TOLLERANZA, FUORITUTTO, EFFMIN, CONVASCA, marca", "3, 2, 120, NULL, NULL",
         [this](const CBatteriaRecuperoSect &c) {
             EXPECT_EQ(c.TOLLERANZA, c.TolleranzaStd);
             EXPECT_EQ(c.DIMFT, unit->FUORITUTTO);
             // 120 is no valid percentage, so the minimum efficiency returns to a new coil's 50.
             // The NULL tray and maker both load as 1.
             EXPECT_DOUBLE_EQ(c.EFFMIN, 50.0);
             EXPECT_EQ(c.CONVASCA, 1);
             EXPECT_EQ(c.COSTRUTTORE, 1);
         }},
        {"port", "0", [this](const CBatteriaRecuperoSect &c) { EXPECT_DOUBLE_EQ(c.PORT, unit->GetPortataAt(c.m_nPosizione)); }},
        // No partner columns: the partner's defaults by role.
        {"TipoRecupero", "1",
         [](const CBatteriaRecuperoSect &c) {
             EXPECT_DOUBLE_EQ(c.TginRec, -5.0);
             EXPECT_DOUBLE_EQ(c.UmginRec, 80.0);
             EXPECT_DOUBLE_EQ(c.CIRCUITIDPMAX, 50.0);
             EXPECT_EQ(c.RanghiRec, 12);
         }},
        {"TipoRecupero, DPMAX, RANGHI1, TIPOBATT1, PASSOALETTE1, TGIN1, ALTEZZA1, marca", "0, 40, 6, 1, 12, -7, 600, 1",
         [](const CBatteriaRecuperoSect &c) {
             // Stored partner values win over the defaults, but the partner's pitch obeys the same
             // rule as the coil's own: 12 becomes 10.
             EXPECT_DOUBLE_EQ(c.CIRCUITIDPMAX, 40.0);
             EXPECT_EQ(c.RanghiRec, 6);
             EXPECT_DOUBLE_EQ(c.PassoAletteRec, 10.0);
             EXPECT_DOUBLE_EQ(c.TginRec, -7.0);
             EXPECT_DOUBLE_EQ(c.AltezzaRec, 600.0);
         }},
    };
    int key = 9700;
    for (const Case &k : cases) {
        // Names the case in failures raised inside its check function, which otherwise would not
        // tell which row was loaded.
        SCOPED_TRACE(std::string(k.columns) + " = " + k.values);
        ++key;
        // Each arg() fills the lowest-numbered marker left, so the calls must stay in the order
        // columns, key, values.
        exec(QStringLiteral("INSERT INTO SEZIONE_BATTERIERECUPERO (IDOffer, IDSezOfferta, %1) VALUES (7, %2, %3)")
                 .arg(QLatin1String(k.columns))
                 .arg(key)
                 .arg(QLatin1String(k.values)));
        // A new coil for each case keeps values loaded from one row out of the next check.
        CBatteriaRecuperoSect *c = coil();
        ASSERT_TRUE(c->LoadFromDB(m_db, 7, key));
        k.check(*c);
    }
}
