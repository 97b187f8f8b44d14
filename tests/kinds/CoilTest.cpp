// The water coil section on a unit of the sample: the codes 3 and 4, the
// mode, the inlet air from the sections upstream, the stored row and its
// older forms, construction parameters, price codes and lines, connection
// sizes, length and the small casing and drawing rules, candidate lists.

#include "KindsFixture.h"
#include "ScratchOffer.h"

#include "calc/Prezzi.h"
#include "core/SqlDialect.h"
#include "offer/CasingRecords.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaSect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <cmath>
#include <optional>

using namespace kindstest;

namespace {

class CoilTest : public KindsTest, protected ScratchOffer {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        // The sample installation's options.
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        unit->Portata = unit->Portatarip = 3000;
        unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 490;
        unit->Base1 = unit->Base1Rip = 700;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->m_bNuovaOfferta = false;
        unit->m_bNuovaUnita = false;
        unit->TEMPESTESTERNA = 31.0;
        unit->UMESTESTERNA = 45.0;
        unit->TEMPINVESTERNA = -6.0;
        unit->UMINVESTERNA = 85.0;
    }
    void TearDown() override
    {
        closeOffer();
        KindsTest::TearDown();
    }
    CBatteriaSect *coil(int code)
    {
        auto *c = add<CBatteriaSect>(code);
        renumber();
        return c;
    }
    // A coil as a calculation leaves it.
    static void select(CBatteriaSect *c, int rows = 4)
    {
        c->m_bCalcolata = 1;
        c->m_bEsitoCalcolo = true;
        c->Ranghi = qint16(rows);
        c->PrezzoBatteria = 1250.0;
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, sql))) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(m_db);
        if (!q.exec(qv::sqlFor(q, sql)) || !q.next())
            return {};
        return q.value(0);
    }

    qv::MessageBoxRecorder m_boxes;
};

} // namespace

// ---- construction and mode ------------------------------------------------------------

TEST_F(CoilTest, TheUnitMakesCoolingAndHeatingCoilsFromCodes3And4)
{
    CBatteriaSect *cooling = coil(3);
    CBatteriaSect *heating = coil(4);
    ASSERT_NE(cooling, nullptr);
    ASSERT_NE(heating, nullptr);
    EXPECT_EQ(cooling->m_nTipo, 3);
    EXPECT_EQ(cooling->TipoCalcolo, 2);
    EXPECT_EQ(cooling->m_nIdDescr, 10220);
    EXPECT_EQ(cooling->m_strTemplate, QStringLiteral("bRaffreddamento.ogl"));
    EXPECT_DOUBLE_EQ(cooling->Tlin, 7.0);
    EXPECT_DOUBLE_EQ(cooling->Tlout, 12.0);
    // NOVALORITEMPBATTFISSI 1: the unit's summer design air.
    EXPECT_DOUBLE_EQ(cooling->Tgin, 31.0);
    EXPECT_DOUBLE_EQ(cooling->Umgin, 45.0);
    EXPECT_EQ(cooling->Separatore, 10);   // MATSEPARATORESTD

    EXPECT_EQ(heating->m_nTipo, 4);
    EXPECT_EQ(heating->TipoCalcolo, 1);
    EXPECT_EQ(heating->m_nIdDescr, 10230);
    EXPECT_EQ(heating->m_strDescr, InterfaceLanguage().GetText(10230));
    EXPECT_EQ(heating->m_strTemplate, QStringLiteral("bRiscaldamento.ogl"));
    EXPECT_DOUBLE_EQ(heating->Tlin, 70.0);
    EXPECT_DOUBLE_EQ(heating->Tlout, 50.0);
    EXPECT_DOUBLE_EQ(heating->Tgin, -6.0);
    EXPECT_EQ(heating->Separatore, 0);

    // The same coil switches season.
    heating->SetCoilMode(3);
    EXPECT_EQ(heating->m_nTipo, 3);
    EXPECT_EQ(heating->TipoCalcolo, 2);
    EXPECT_DOUBLE_EQ(heating->Tlin, 7.0);
    EXPECT_EQ(COffer::IsCoilSection(heating, false), true);
}

TEST_F(CoilTest, ANewCoilTakesItsOptionsAndMarksAbsentOnes)
{
    OptionValues.clear();
    CBatteriaSect *c = coil(3);
    for (double v : {double(c->COSTRUTTORE), double(c->TipoBatt), double(c->TipoGlic), double(c->MODOCALCOLO),
                     double(c->Separatore)})
        EXPECT_EQ(v, -1.0);
    EXPECT_EQ(c->RESAMAX, 0);
    EXPECT_EQ(c->SpallaTamponamento, 50);
    c->InitData();
    EXPECT_EQ(c->SpallaTamponamento, 0);
    EXPECT_EQ(c->DatoTubo, -1);
    // Without SPALLABATT every maker but 5 has 40 mm side plates.
    EXPECT_DOUBLE_EQ(c->GetSpallaBatteria(2), 40.0);

    setOption("BATTERIADEF", 7);
    setOption("MODALITAFACO", 3);
    setOption("MODALITADBM", 1);
    CBatteriaSect *faco = coil(4);
    EXPECT_EQ(faco->COSTRUTTORE, 7);
    EXPECT_EQ(faco->MODOCALCOLO, 3);
}

// ---- inlet air ---------------------------------------------------------------------------

TEST_F(CoilTest, AHeatingCoilTakesTheOutletOfTheHeatingCoilBeforeIt)
{
    unit->CALCOLATRATTAMENTI = 1;
    unit->TempIngressoInv = -5.0;
    unit->UmIngressoInv = 80.0;
    unit->TempRisc = 22.0;
    CBatteriaSect *first = coil(4);
    CBatteriaSect *second = coil(4);
    select(first);
    first->Tgout = 18.456;
    first->Umgout = 20.004;

    struct Case {
        double tempRisc2;
        double tgin, umgin;
    } cases[] = {
        {35.0, 18.46, 20.0},   // the outlet of the coil before, rounded
        {15.0, -5.0, 80.0},    // warmer than asked: the unit's winter inlet
    };
    for (const Case &k : cases) {
        unit->TempRisc2 = k.tempRisc2;
        second->ValoreSelezione = 0.0;
        second->CalcInletAir(false, false);
        EXPECT_DOUBLE_EQ(second->Tgin, k.tgin) << k.tempRisc2;
        EXPECT_DOUBLE_EQ(second->Umgin, k.umgin) << k.tempRisc2;
        EXPECT_DOUBLE_EQ(second->ValoreSelezione, k.tempRisc2);
        EXPECT_EQ(second->TipoUmgin, 1);
    }
    // A selection value already set is kept.
    second->ValoreSelezione = 30.0;
    second->CalcInletAir(false, false);
    EXPECT_DOUBLE_EQ(second->ValoreSelezione, 30.0);
    // Treatment calculation off: nothing changes.
    unit->CALCOLATRATTAMENTI = 0;
    second->Tgin = 1.0;
    second->TipoUmgin = 2;
    second->CalcInletAir(false, false);
    EXPECT_DOUBLE_EQ(second->Tgin, 1.0);
    EXPECT_EQ(second->TipoUmgin, 2);
}

TEST_F(CoilTest, ACoolingCoilTakesTheSummerInletAndItsWinterCheck)
{
    unit->CALCOLATRATTAMENTI = 1;
    unit->TempIngressoEst = 30.0;
    unit->UmIngressoEst = 50.0;
    unit->TempIngressoInv = -4.0;
    unit->UmIngressoInv = 75.0;
    unit->TempRaffr = 13.0;
    unit->PotRaffr = 0.0;
    unit->TLINFREDDAVER = 45.0;
    CBatteriaSect *c = coil(3);
    c->CalcInletAir(true, false);
    EXPECT_DOUBLE_EQ(c->Tgin, 30.0);
    EXPECT_DOUBLE_EQ(c->Umgin, 50.0);
    EXPECT_DOUBLE_EQ(c->ValoreSelezione, 13.0);

    c->CalcInletAir(false, true);
    EXPECT_DOUBLE_EQ(c->TGINVER, -4.0);
    EXPECT_DOUBLE_EQ(c->UMGINVER, 75.0);
    EXPECT_DOUBLE_EQ(c->TLINVER, 45.0);
    EXPECT_DOUBLE_EQ(c->Tgin, 30.0);
}

TEST_F(CoilTest, PostHeatingFanAndUpstreamRules)
{
    addNeighbour(21, 900);                 // supply fan
    CBatteriaSect *cooling = coil(3);
    CBatteriaSect *reheat = coil(4);
    reheat->GetUpstreamSection();
    EXPECT_TRUE(reheat->PostRiscaldamento);
    EXPECT_FALSE(cooling->HasNoFanUpstream());

    addNeighbour(17, 800);                 // a humidifier after it
    renumber();
    reheat->GetUpstreamSection();
    EXPECT_FALSE(reheat->PostRiscaldamento);

    unit->RemoveAllSezioni();
    CBatteriaSect *alone = coil(4);
    EXPECT_TRUE(alone->HasNoFanUpstream());
}

// ---- the stored row ----------------------------------------------------------------------

TEST_F(CoilTest, ASelectedCoilKeepsItsRealValuesThroughTheOfferDatabase)
{
    ASSERT_TRUE(openOffer());
    CBatteriaSect *c = coil(3);
    c->CalcLunghezza(3);
    select(c, 4);
    c->Potenza = 21500.0;              // 25 kW
    c->TipoPotenza = 1;
    c->NCircuiti = 12;
    c->Collin = QStringLiteral("2 x DN50");
    c->COLLMATERIALE = 2;
    c->COLLDIMENSIONE = 54;
    c->DIMCOLL = 2;
    c->MATBAC = 3;
    c->UMGIN1 = 48.5;
    c->TLOUT1 = 12.4;
    c->DpAir = 85.456;
    c->Spessore = 180;
    c->Superficie = 42.1234;
    c->PortataLiq = 4300.0;
    c->SELPOS = 2;
    c->STAMPAVERIFICA = 1;
    c->TGINVER = 12.0;
    c->UMGINVER = 60.0;
    ASSERT_TRUE(c->SaveToDB(501, 9001, m_db));
    EXPECT_EQ(c->m_nIdSezOfferta, 9001);
    // Numbers are stored as numbers, not as locale texts.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Potenza FROM SEZIONE_BATTERIE WHERE IDSEZOFFERTA = 9001")).toDouble(),
                     21500.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(DpAir) FROM SEZIONE_BATTERIE WHERE IDSEZOFFERTA = 9001")).toString(),
              QStringLiteral("real"));

    auto *back = dynamic_cast<CBatteriaSect *>(unit->CreateSezione(3));
    ASSERT_NE(back, nullptr);
    renumber();
    const std::pair<double, double> winterBefore{unit->TempIngressoInv, unit->UmIngressoInv};
    ASSERT_TRUE(back->LoadFromDB(m_db, 501, 9001));
    EXPECT_EQ(back->Ranghi, 4);
    EXPECT_DOUBLE_EQ(back->Potenza, 21500.0);
    EXPECT_DOUBLE_EQ(back->ValoreSelezione, 25.0);
    EXPECT_EQ(back->NCircuiti, 12);
    EXPECT_EQ(back->Collin, QStringLiteral("2 x DN50"));
    EXPECT_EQ(back->COLLMATERIALE, 2);
    EXPECT_EQ(back->COLLDIMENSIONE, 54);
    EXPECT_EQ(back->CollDimensioneData, 1);
    EXPECT_EQ(back->DIMCOLL, 2);
    EXPECT_EQ(back->MATBAC, 3);
    EXPECT_DOUBLE_EQ(back->UMGIN1, 48.5);
    EXPECT_DOUBLE_EQ(back->TLOUT1, 12.4);
    // Results are kept whole, so a reopened coil prints what it printed.
    EXPECT_DOUBLE_EQ(back->DpAir, 85.456);
    EXPECT_EQ(back->Spessore, 180);
    EXPECT_DOUBLE_EQ(back->Superficie, 42.1234);
    EXPECT_EQ(back->BATTNUOVE, 1);
    EXPECT_EQ(back->SELPOS, 2);
    EXPECT_EQ(back->BASE, c->BASE);
    EXPECT_EQ(back->ALT, c->ALT);
    // The loaded coil's check inlet is the coil's own: the unit's winter
    // coil inlet stays what its treatment conditions give.
    EXPECT_DOUBLE_EQ(back->TGINVER, 12.0);
    EXPECT_NE(winterBefore.first, 12.0);
    EXPECT_DOUBLE_EQ(unit->TempIngressoInv, winterBefore.first);
    EXPECT_DOUBLE_EQ(unit->UmIngressoInv, winterBefore.second);

    // Saving again replaces the row.
    ASSERT_TRUE(c->SaveToDB(501, 9002, m_db));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTERIE WHERE IDSEZOFFERTA IN (9001, 9002)")).toInt(), 1);
}

TEST_F(CoilTest, OnlyATemplateOrASelectedCoilWritesItsRow)
{
    ASSERT_TRUE(openOffer());
    CBatteriaSect *c = coil(4);
    c->CalcLunghezza(3);
    ASSERT_TRUE(c->SaveToDB(502, 9101, m_db));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTERIE WHERE IDSEZOFFERTA = 9101")).toInt(), 0);
    unit->m_bTemplate = true;
    ASSERT_TRUE(c->SaveToDB(502, 9102, m_db));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTERIE WHERE IDSEZOFFERTA = 9102")).toInt(), 1);
}

TEST_F(CoilTest, OlderRowsLoadByTheirRules)
{
    ASSERT_TRUE(openOffer());
    // A row written before the tube codes, the maker and the new columns.
    exec(QStringLiteral("INSERT INTO SEZIONE_BATTERIE (IDOffer, IDSezOfferta, Ranghi, TipoTubo, TipoGlic, PORT, "
                        "COSTRUTTORE, FUORITUTTOH, SELPOS, TipoPotenza, Potenza, Umgin, TipoUmgin) "
                        "VALUES (7, 9201, 3, 3, 2, 0, 4, 0, -5, 3, 0, 55, 1)"));
    exec(QStringLiteral("INSERT INTO SEZIONE_BATTERIE (IDOffer, IDSezOfferta, Ranghi, TipoTubo, TipoGlic, COSTRUTTORE) "
                        "VALUES (7, 9202, 2, 1, 3, NULL)"));
    CBatteriaSect *c = coil(3);
    ASSERT_TRUE(c->LoadFromDB(m_db, 7, 9201));
    EXPECT_EQ(c->TipoTubo, 5);
    EXPECT_EQ(c->COSTRUTTORE, 4);
    EXPECT_EQ(c->TipoGlic, 1);         // the option's glycol kind
    EXPECT_DOUBLE_EQ(c->PORT, 3000.0); // the branch's air flow
    EXPECT_DOUBLE_EQ(c->FUORITUTTOH, -1.0);
    EXPECT_EQ(c->FuoriTuttoHDato, 0);
    EXPECT_EQ(c->SELPOS, -1);
    EXPECT_EQ(c->DIMCOLL, 1);
    EXPECT_EQ(c->BATTNUOVE, 0);
    EXPECT_DOUBLE_EQ(c->ValoreSelezione, 3.0);
    EXPECT_DOUBLE_EQ(c->UMGIN1, 55.0);
    EXPECT_EQ(c->MODOCALCOLO, 0);      // MODALITADBM

    ASSERT_TRUE(c->LoadFromDB(m_db, 7, 9202));
    EXPECT_EQ(c->TipoTubo, 1);
    EXPECT_EQ(c->COSTRUTTORE, 1);
    EXPECT_EQ(c->TipoGlic, 3);
}

TEST_F(CoilTest, RowsAndChoicesChangedByAnotherConnectionAreReadAtTheNextLoad)
{
    ASSERT_TRUE(openOffer());
    exec(QStringLiteral("INSERT INTO SEZIONE_BATTERIE (IDOffer, IDSezOfferta, Ranghi, Collin, SELPOS, COSTRUTTORE) "
                        "VALUES (7, 9301, 3, 'DN50', 2, 4), (7, 9302, 2, 'DN40', 1, 4)"));
    // A choice of each of the unit's two coils (accessory 9999: no master row).
    exec(QStringLiteral("INSERT INTO SEZIONE_ACCESSORI (IDOfferRighe, IDSezOfferta, IDAccessorio, IDValAccessorio) "
                        "VALUES (7, 9301, 9999, 1), (7, 9302, 9999, 2)"));
    CBatteriaSect *c = coil(3);
    ASSERT_TRUE(c->LoadFromDB(m_db, 7, 9301));
    EXPECT_EQ(c->Ranghi, 3);
    EXPECT_EQ(c->Collin, QStringLiteral("DN50"));
    EXPECT_EQ(c->SELPOS, 2);
    EXPECT_EQ(c->m_mapAccessori.value(9999).value, 1);

    // Another connection changes the row and drops a column before the last
    // one it read: the next load reads the new values at their new places.
    const QString other = QUuid::createUuid().toString();
    {
        QSqlDatabase second = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        second.setDatabaseName(m_db.databaseName());
        ASSERT_TRUE(second.open());
        QSqlQuery q(second);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE SEZIONE_BATTERIE SET Ranghi = 5, SELPOS = 6 WHERE IDSEZOFFERTA = 9301"))));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE SEZIONE_ACCESSORI SET IDValAccessorio = 5 WHERE IDSezOfferta = 9302"))));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("ALTER TABLE SEZIONE_BATTERIE DROP COLUMN Collin"))))
            << q.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(other);
    ASSERT_TRUE(c->LoadFromDB(m_db, 7, 9301));
    EXPECT_EQ(c->Ranghi, 5);
    EXPECT_TRUE(c->Collin.isEmpty());   // a new coil's: the column is gone
    EXPECT_EQ(c->SELPOS, 6);
    EXPECT_EQ(c->COSTRUTTORE, 4);
    // The unit's other coil reads the choice as the other connection left it.
    CBatteriaSect *second = coil(3);
    ASSERT_TRUE(second->LoadFromDB(m_db, 7, 9302));
    EXPECT_EQ(second->Ranghi, 2);
    EXPECT_EQ(second->m_mapAccessori.value(9999).value, 5);
}

TEST_F(CoilTest, AMissingRowGivesANewCoilsValuesAndAFailingReadChangesNothing)
{
    ASSERT_TRUE(openOffer());
    CBatteriaSect *c = coil(3);
    c->Ranghi = 6;
    c->Collin = QStringLiteral("DN65");
    EXPECT_FALSE(c->LoadFromDB(m_db, 7, 424242));
    EXPECT_EQ(c->Ranghi, 0);
    EXPECT_TRUE(c->Collin.isEmpty());
    EXPECT_EQ(c->COSTRUTTORE, 1);

    // A read the engine refuses is no missing row: false, and no default
    // takes the place of what the section holds (the open stops on it).
    exec(QStringLiteral("DROP TABLE SEZIONE_BATTERIE"));
    c->Ranghi = 6;
    EXPECT_FALSE(c->LoadFromDB(m_db, 7, 424242));
    EXPECT_EQ(c->Ranghi, 6);
    // And a save that cannot write keeps the section's key and says so.
    select(c);
    c->m_nIdSezOfferta = 17;
    EXPECT_FALSE(c->SaveToDB(7, 18, m_db));
    EXPECT_EQ(c->m_nIdSezOfferta, 17);
}

TEST_F(CoilTest, AUnitWithACoilSavedAndLoadedAsTheProgramDoes)
{
    ASSERT_TRUE(openOffer());
    QString saved = COffer::s_machinesConnection;
    COffer::s_machinesConnection = g_dsMacchine.connectionName();
    qv::StoredUnit stored;
    qv::UnitEnvironment env;
    env.userName = QStringLiteral("User");
    qv::OfferNumberDialog() = [](int proposed) { return std::optional<int>(proposed); };
    qv::InitNewUnit(*unit, stored, true, env);
    unit->IDMacchina = 3;
    unit->NumeroMacchina = 3;
    unit->Portata = unit->Portatarip = 3000;
    unit->Base1 = unit->Base1Rip = 700;
    unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 490;
    unit->CreateSezione(16);
    CBatteriaSect *c = coil(3);
    c->CalcLunghezza(3);
    select(c, 6);
    c->Potenza = 30100.0;
    c->Collin = QStringLiteral("DN65");
    c->NCircuiti = 16;
    ASSERT_TRUE(qv::SaveNewOffer(*unit, stored, m_db, env, qv::SaveOptions()));
    const int idOffer = unit->IDOffer;

    unit->RemoveAllSezioni();
    ASSERT_TRUE(qv::LoadOfferta(*unit, stored, m_db, idOffer, -1, env));
    CBatteriaSect *back = nullptr;
    for (const qv::SectionRow &row : stored.sections) {
        CBaseSect *s = unit->CreateSezione(row.IDSezione);
        ASSERT_NE(s, nullptr);
        renumber();
        s->CalcLunghezza(3);
        const bool loaded = s->LoadFromDB(m_db, unit->IDOfferRighe, row.IDSezOfferta);
        if (auto *k = dynamic_cast<CBatteriaSect *>(s)) {
            EXPECT_TRUE(loaded);
            back = k;
        }
    }
    qv::OfferNumberDialog() = nullptr;
    COffer::s_machinesConnection = saved;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_nTipo, 3);
    EXPECT_EQ(back->Ranghi, 6);
    EXPECT_DOUBLE_EQ(back->Potenza, 30100.0);
    EXPECT_EQ(back->Collin, QStringLiteral("DN65"));
    EXPECT_EQ(back->NCircuiti, 16);
    EXPECT_EQ(back->GetLunghezza(), 500);   // LEN03 of size 3, 490, on the 50 mm step
}

// ---- construction parameters ---------------------------------------------------------------

TEST_F(CoilTest, RowsAndHoursBySize)
{
    CBatteriaSect *c = coil(3);
    c->Ranghi = 2;
    const double expected[17] = {0,      1.0,    1.0345, 1.0345, 1.069,  1.069,  1.1035, 1.138, 1.1725,
                                 1.207,  1.2415, 1.276,  1.3105, 1.345,  1.3795, 1.414,  0.0};
    for (int size = 1; size <= 16; ++size) {
        c->m_nChiaveMisura = size;
        EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("ORERANGHI")), expected[size]) << size;
    }
    c->Ranghi = 4;
    c->m_nChiaveMisura = 3;
    EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("ORERANGHI")), 0.0);
}

TEST_F(CoilTest, CondensateCodeByFaceAndLength)
{
    CBatteriaSect *c = coil(3);
    c->CalcLunghezza(3);
    c->m_nLunghezzaForzata = 150;
    ASSERT_EQ(c->GetLunghezza(), 150);
    c->ALT = 1000;
    c->BASE = 1999;
    EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("CONDB")), 1.0);
    c->BASE = 2000;
    EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("CONDB")), 0.0);
    c->BASE = 1999;
    c->m_nLunghezzaForzata = 200;
    EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("CONDB")), 0.0);
}

TEST_F(CoilTest, HeaderCountsSeparatorFrameAndTheBase)
{
    CBatteriaSect *c = coil(3);
    struct Case {
        const char *collin;
        double n;
    } cases[] = {{"2x DN50", 2}, {"4x 1\"", 4}, {"3x42 mm", 3}, {"", 1}, {"DN80", 1}};
    for (const Case &k : cases) {
        c->Collin = QString::fromUtf8(k.collin);
        EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("ncollin")), k.n) << k.collin;
        EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("NCOLLIN")), k.n) << k.collin;
    }
    for (auto [sep, mat] : {std::pair{0, -1}, {10, 1}, {11, 2}, {12, 3}, {5, -1}}) {
        c->Separatore = sep;
        EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("MATTELSEP")), mat) << sep;
    }
    EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("PORTATA")), c->CBaseSect::GetParametro(QStringLiteral("PORTATA")));
    c->Ranghi = 6;
    c->Spessore = 210;
    EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("RANGHI")), 6.0);
    EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("TELAIO")), 210.0);
    EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("TIPOCALCOLO")), 2.0);
}

TEST_F(CoilTest, SeparatorPanelsFor8000And8050)
{
    CBatteriaSect *c = coil(3);
    c->Separatore = 1;
    c->ALT = 920;   // 1000 mm with the allowance: one panel high
    struct Case {
        int coilWidth;
        int panels, width;
    } cases[] = {{7920, 5, 1600}, {7970, 6, 1300}, {1400, 1, 1480}};
    const double d = c->GetLamieraSeparatore();
    ASSERT_GT(d, 0.0);
    for (const Case &k : cases) {
        c->BASE = qint16(k.coilWidth);
        const double frame = c->GetParametro(QStringLiteral("TELAIOSEPROSSO"));
        EXPECT_EQ(c->NPannelliSepL, k.panels) << k.coilWidth;
        EXPECT_EQ(c->LarghPannelloSep, k.width) << k.coilWidth;
        EXPECT_EQ(c->NPannelliSepH, 1);
        EXPECT_EQ(c->AltPannelloSep, 1000);
        // (140 + 35 x 2) / 1000 x 0.01 x 10 x width / 10 x 2 x 1.37 x 1.4 / D x 1000
        EXPECT_NEAR(frame, 0.21 * 0.01 * 10 * k.width / 10.0 * 2 * 1.37 * 1.4 / d * 1000, 1e-9);
        const int n = 1 + k.width / 26;
        EXPECT_NEAR(c->GetParametro(QStringLiteral("ALETTESEPROSSO")),
                    (2 * 50 + 52) / 1000.0 * 0.01 * 5.0 * (1000.0 * n / 10) * 1.37 * 1.4 / d * 1000, 1e-9);
    }
    // A separator kind without panel limits has no panel value (and no division by 0).
    c->Separatore = 10;
    EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("TELAIOSEPROSSO")), 0.0);
    EXPECT_DOUBLE_EQ(c->GetParametro(QStringLiteral("ALETTESEPROSSO")), 0.0);
}

// ---- price codes and lines ------------------------------------------------------------------

TEST_F(CoilTest, RingNutCodesOfTheHeaders)
{
    CBatteriaSect *c = coil(3);
    struct Case {
        const char *text;
        const char *inlet, *outlet;
    } cases[] = {
        {"2x1 1/2\"", "GHIERA0112", "GHIERA0112"}, {" 42 mm ", "GHIERA0114", "GHIERA0114"},
        {"80 mm", "-1", "GHIERA0300"},             {"22 mm", "-1", "GHIERA0304"},
        {"4\"", "GHIERA0400", "GHIERA0400"},       {"DN50", "-1", "-1"},
    };
    QString text;
    for (const Case &k : cases) {
        c->Collin = QString::fromUtf8(k.text);
        c->Collout = c->Collin;
        EXPECT_EQ(c->GetCodicePrezzo(text, QStringLiteral("codgcollin")), QString::fromLatin1(k.inlet)) << k.text;
        EXPECT_EQ(c->GetCodicePrezzo(text, QStringLiteral("CODGCOLLOUT")), QString::fromLatin1(k.outlet)) << k.text;
    }
    // Every ring-nut code has its price row.
    CPrezziAccessor &prices = CPrezziAccessor::Current();
    for (const char *code : {"GHIERA0012", "GHIERA0304", "GHIERA0100", "GHIERA0114", "GHIERA0112", "GHIERA0200",
                             "GHIERA0212", "GHIERA0300", "GHIERA0400", "GHIERA0500"})
        EXPECT_TRUE(prices.Seek(QString::fromLatin1(code)) && !prices.IsEOF()) << code;
}

TEST_F(CoilTest, SizePriceCodes)
{
    unit->IDMacchina = 12;
    CBatteriaSect *heating = coil(4);
    CBatteriaSect *cooling = coil(3);
    QString text;
    EXPECT_EQ(heating->GetCodicePrezzo(text, QStringLiteral("@PRICEBATTC@")), QStringLiteral("BATTERIACALDA12"));
    EXPECT_TRUE(heating->GetCodicePrezzo(text, QStringLiteral("@PRICEBATTF@")).isEmpty());
    EXPECT_EQ(cooling->GetCodicePrezzo(text, QStringLiteral("@PRICEBATTF@")), QStringLiteral("BATTERIAFREDDA12"));
    EXPECT_EQ(cooling->GetCodicePrezzo(text, QStringLiteral("@PRICESEP@")), QStringLiteral("BATTERIASEP12"));
    EXPECT_EQ(cooling->GetCodicePrezzo(text, QStringLiteral("@PRICEGSMM@")), QStringLiteral("PRICEGSMMAHU12"));
    CPrezziAccessor &prices = CPrezziAccessor::Current();
    for (int size = 1; size <= 12; ++size)
        for (const char *family : {"BATTERIACALDA%d", "BATTERIAFREDDA%d"}) {
            const QString code = QString::asprintf(family, size);
            EXPECT_TRUE(prices.Seek(code) && !prices.IsEOF()) << code.toStdString();
        }
}

TEST_F(CoilTest, PriceLinesOfACoil)
{
    CBatteriaSect *c = coil(3);
    c->CalcLunghezza(3);
    select(c);
    c->Separatore = 0;
    c->NBatt = 2;
    c->PrezzoBatteria = 1234.567;
    c->DescrizioneBatteria = QStringLiteral("CW 4R.2");
    c->NCircuiti = 12;
    c->Collin = QStringLiteral("2x DN50");
    unit->matBacinella = 3;
    unit->latoattacchi = 1;
    c->CalcPrezzo();
    ASSERT_EQ(c->m_aPrezzi.size(), 5);
    EXPECT_EQ(c->MATBAC, 3);
    EXPECT_EQ(c->m_aPrezzi[1].prezzo, Currency(1234, 5600));   // cents truncated; VALUTAPREZZI 11: no exchange
    EXPECT_DOUBLE_EQ(c->m_aPrezzi[1].qta, 2.0);
    EXPECT_EQ(c->m_aPrezzi[1].idDescrDistinta, 356019);
    ASSERT_EQ(c->m_aDistinta.size(), 1);
    EXPECT_EQ(c->m_aDistinta[0].codice, QStringLiteral("BA0"));
    EXPECT_EQ(c->m_aDistinta[0].descrizione, QStringLiteral("CW 4R,2; A  12C IN 2x DN50 OUT 2x DN50 D;"));
    EXPECT_EQ(c->m_aPrezzi[3].prezzo, Currency());

    // Only prepared for a coil: no coil line, no bill element.
    c->m_aDistinta.clear();
    c->PREDISP = 1;
    c->CalcPrezzo();
    EXPECT_EQ(c->m_aPrezzi[1].prezzo, Currency());
    EXPECT_TRUE(c->m_aDistinta.isEmpty());
}

TEST_F(CoilTest, ACoilWithoutAPriceGivesTheMissingPriceNotANegativeLine)
{
    CBatteriaSect *c = coil(3);
    c->Separatore = 0;
    for (double price : {0.0, -50.0}) {
        c->PrezzoBatteria = price;
        c->NBatt = 3;
        c->CalcPrezzo();
        EXPECT_EQ(c->m_aPrezzi[0].prezzo, Currency(-1, 0)) << price;
        EXPECT_EQ(c->m_aPrezzi[1].prezzo, Currency(-1, 0)) << price;
        EXPECT_TRUE(c->m_aDistinta.isEmpty());
    }
}

// ---- connections -------------------------------------------------------------------------------

TEST_F(CoilTest, ConnectionSizes)
{
    CBatteriaSect *c = coil(3);
    struct Case {
        const char *text;
        double mm;
    } cases[] = {{"2 x DN50", 60.3}, {"1 1/2\"", 48.3}, {"DN40", 48.3}, {"28x1.5", -1}, {"42", 42},
                 {"80", 80},         {"80 mm", 80},     {"128 mm", 128}, {"1 \u00BD'", 48.3}, {"junk", 0}};
    for (const Case &k : cases) {
        c->Collin = QString::fromUtf8(k.text);
        c->Collout.clear();
        EXPECT_DOUBLE_EQ(c->GetConnectionSize(true), k.mm) << k.text;
        EXPECT_DOUBLE_EQ(c->GetConnectionSize(false), k.mm) << k.text;
        EXPECT_EQ(c->Collout, c->Collin);
    }
    // A TPS-IMP condenser reads tube sizes whole: a 35x1.5 tube is 35 mm outside.
    c->m_nTipo = 2;
    c->COSTRUTTORE = 6;
    for (auto [text, mm] : {std::pair{"28x1.5", 28.0}, {"35x1.5", 35.0}}) {
        c->Collin = QString::fromLatin1(text);
        EXPECT_DOUBLE_EQ(c->GetConnectionSize(true), mm) << text;
    }
    c->m_nTipo = 1;   // an evaporator has no inlet header
    EXPECT_DOUBLE_EQ(c->GetConnectionSize(true), 0.0);
}

// ---- length, selection and small rules -----------------------------------------------------------

TEST_F(CoilTest, LengthAndSizeOfTheBranch)
{
    CBatteriaSect *c = coil(3);
    c->CalcLunghezza(3);
    EXPECT_EQ(c->GetLunghezza(), 500);   // LEN03 of size 3, 490, on the 50 mm length step
    EXPECT_EQ(c->BASE, 700);
    EXPECT_EQ(c->ALT, 490);
    EXPECT_DOUBLE_EQ(c->PORT, 3000.0);
    EXPECT_FALSE(c->IsCalcolata());       // no coil chosen yet
    EXPECT_EQ(c->GetPerditaCarico(0), -1.0);

    select(c);
    ASSERT_TRUE(c->IsCalcolata());
    // Same size: the selection stays; another altitude drops it.
    c->CalcLunghezza(3);
    EXPECT_EQ(c->Ranghi, 4);
    unit->ALTITUDINE = 800;
    c->CalcLunghezza(3);
    EXPECT_EQ(c->Ranghi, 0);

    // The unit grows: the coil loses its selection and takes the new branch.
    unit->m_altitudinePrec = unit->ALTITUDINE;
    select(c);
    unit->IDMacchina = 5;
    unit->Base1 = unit->Base1Rip = 950;
    unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 690;
    unit->Portata = unit->Portatarip = 6000;
    c->CalcLunghezza(5);
    EXPECT_EQ(c->Ranghi, 0);
    EXPECT_EQ(c->BASE, 950);
    EXPECT_EQ(c->ALT, 690);
    EXPECT_DOUBLE_EQ(c->PORT, 6000.0);
    EXPECT_EQ(c->GetLunghezza(), 550);   // 520 on the 50 mm step
}

TEST_F(CoilTest, RowLimitAbsentMeansNoLimit)
{
    CBatteriaSect *c = coil(3);
    c->CalcLunghezza(3);
    select(c, 12);
    EXPECT_FALSE(c->IsCalcolata());       // NMAXRANGHI 10
    OptionValues.remove(QStringLiteral("NMAXRANGHI"));
    EXPECT_TRUE(c->IsCalcolata());
    // The coil's price is no part of its calculated state (a loaded coil has
    // none until its page calculates it again); the results are.
    c->PrezzoBatteria = 0.0;
    EXPECT_TRUE(c->IsCalcolata());
    c->m_bEsitoCalcolo = false;
    EXPECT_FALSE(c->IsCalcolata());
}

TEST_F(CoilTest, CasingAndDrawingRules)
{
    CBatteriaSect *c = coil(3);
    c->CalcLunghezza(3);
    c->Separatore = 10;
    c->BaseBatteria = 1000;
    EXPECT_EQ(c->GetNElemCV(), 29);
    c->Separatore = 5;
    QString text;
    EXPECT_TRUE(c->GetMateriale(text).isEmpty());
    EXPECT_EQ(c->GetNumComponents(), 4);
    EXPECT_EQ(c->GetCondensateSection(0), c);
    EXPECT_EQ(c->GetCondensateSection(1), nullptr);
    EXPECT_DOUBLE_EQ(c->GetSpessoreSep(), 100.0);

    OptionValues.remove(QStringLiteral("VASCAUNICA"));
    EXPECT_DOUBLE_EQ(c->GetLenBacinella(), 0.0);

    setOption("POSXBATTERIADWG", -1);
    c->m_nLunghezzaForzata = 1001;
    c->Spessore = 100;
    c->m_dPosX = 20.0;
    EXPECT_DOUBLE_EQ(c->GetPosXBatteriaDwg(), 470.0);   // 450 + 20, not 450.5

    select(c);
    c->SetFlowSide(false);
    EXPECT_EQ(c->Ranghi, 0);
    EXPECT_DOUBLE_EQ(c->PORT, 3000.0);

    CBatteriaSect *heating = coil(4);
    EXPECT_EQ(heating->GetCondensateSection(0), nullptr);
}

TEST_F(CoilTest, TheCoilsDrawingObjects)
{
    CBatteriaSect *c = coil(3);
    c->CalcLunghezza(3);
    select(c);
    c->Spessore = 180;
    c->ProfonditaPacco = 120;
    c->QuotaAltezzaPacco = 300;
    c->Collin = QStringLiteral("DN50");
    infoPannelliSezione module;
    c->CalcFlangeConn(module);
    EXPECT_DOUBLE_EQ(c->GiocoBatteria, 2.5);
    EXPECT_TRUE(c->BacinellaPropria);   // cooling season
    int bodies = 0, connections = 0, drains = 0, trayLines = 0;
    for (const infoOggettiCad &o : module.oggettiCad) {
        if (o.tipo == 2 && o.testo13.isEmpty() && std::abs(o.x2 - 180.0) < 1e-9) {   // x2: the width
            ++bodies;
            EXPECT_DOUBLE_EQ(o.y2 - o.y1, o.vista == 1 ? 490.0 : 700.0);
        }
        const bool tray = o.layer == QLatin1String("BACINELLE");
        if (o.tipo == 3)
            ++(tray ? drains : connections);
        if (tray && o.tipo == 1)
            ++trayLines;
    }
    EXPECT_EQ(bodies, 2);          // height and width view
    EXPECT_EQ(connections, 4);     // inlet and outlet in each view
    // The coil's own drip tray in the side view: its bottom, two ends and its drain.
    EXPECT_EQ(drains, 1);
    EXPECT_EQ(trayLines, 3);
}

// A coil kind that adds items to its drip tray: what the tray hands its hook.
struct TrayItemsCoil : CBatteriaSect {
    TrayItemsCoil() : CBatteriaSect(3) {}
    struct Call {
        double bottom[4], end[4];
        int group;
    };
    QList<Call> calls;
    void AddCadEntity(infoPannelliSezione &module, double bx1, double bx2, double by1, double by2, double ex1,
                      double ex2, double ey1, double ey2, int group) override
    {
        calls.append({{bx1, bx2, by1, by2}, {ex1, ex2, ey1, ey2}, group});
        CBatteriaSect::AddCadEntity(module, bx1, bx2, by1, by2, ex1, ex2, ey1, ey2, group);
    }
};

TEST_F(CoilTest, TheDripTrayHandsItsBottomAndFarEndToTheKindsHook)
{
    auto *c = new TrayItemsCoil;
    c->m_pOffer = unit.get();
    unit->InsertSezione(unit->GetNumSezioni(), c);
    renumber();
    c->CalcLunghezza(3);
    select(c);
    c->Spessore = 180;
    c->ProfonditaPacco = 120;
    c->QuotaAltezzaPacco = 300;
    c->Collin = QStringLiteral("DN50");
    infoPannelliSezione module;
    c->CalcFlangeConn(module);
    // The tray's lines: its bottom, its near end and its far end.
    QList<infoOggettiCad> tray;
    for (const infoOggettiCad &o : module.oggettiCad)
        if (o.layer == QLatin1String("BACINELLE") && o.tipo == 1)
            tray.append(o);
    ASSERT_EQ(tray.size(), 3);
    ASSERT_EQ(c->calls.size(), 1);
    const TrayItemsCoil::Call &call = c->calls.first();
    const infoOggettiCad &bottom = tray[0], &end = tray[2];
    EXPECT_EQ(std::vector<double>(call.bottom, call.bottom + 4),
              (std::vector<double>{bottom.x1, bottom.x2, bottom.y1, bottom.y2}));
    EXPECT_EQ(std::vector<double>(call.end, call.end + 4), (std::vector<double>{end.x1, end.x2, end.y1, end.y2}));
    EXPECT_EQ(call.group, bottom.identificativo);
    // The far end stands at the bottom's far end, and the coil's own hook
    // adds nothing: the tray keeps its three lines and its drain.
    EXPECT_DOUBLE_EQ(end.x1, bottom.x2);
    EXPECT_GT(end.y2, end.y1);
    int drains = 0;
    for (const infoOggettiCad &o : module.oggettiCad)
        drains += o.layer == QLatin1String("BACINELLE") && o.tipo == 3 ? 1 : 0;
    EXPECT_EQ(drains, 1);
}

// ---- candidate lists ------------------------------------------------------------------------------

TEST_F(CoilTest, CandidateListsCopyTheirTextsAndGrow)
{
    COILMULTIRESULT r;
    r.Clear();
    r.Set(29, QStringLiteral("CW 4R 12C"));
    r.Set(1, 21500.0);
    CoilResultList list;
    EXPECT_EQ(list.Add(r), 0);
    r.Clear();
    EXPECT_EQ(list.GetAt(0).GetText(29), QStringLiteral("CW 4R 12C"));
    EXPECT_DOUBLE_EQ(list.GetAt(0).GetDouble(1), 21500.0);
    EXPECT_TRUE(r.IsUnused(29));

    list.Add(r);
    list.SetAtGrow(5, r);
    EXPECT_EQ(list.GetSize(), 6);
    for (int i = 2; i <= 4; ++i)
        EXPECT_DOUBLE_EQ(list.GetAt(i).GetDouble(7), 0.0);
    EXPECT_THROW(list.SetAtGrow(-1, r), std::invalid_argument);
    EXPECT_EQ(list.GetSize(), 6);
    list.RemoveAll();
    EXPECT_EQ(list.GetSize(), 0);
}

// ---- weight, pressure drop, module ends, outlet air ----------------------------------------------

TEST_F(CoilTest, WeightAndPressureDrop)
{
    CBatteriaSect *c = coil(3);
    c->CalcLunghezza(3);
    c->Separatore = 0;
    EXPECT_DOUBLE_EQ(c->GetPeso(), 0.0);
    select(c);
    c->NBatt = 2;
    c->PesoBatteria = 40.04;
    EXPECT_NEAR(c->GetPeso() - c->CBaseSect::GetPeso(), 80.1, 1e-9);

    c->DpAir = 85.0;
    c->DpAirVer = 60.0;
    EXPECT_DOUBLE_EQ(c->GetPerditaCarico(0), 85.0);
    unit->UsaVerificaBatterie = 1;
    EXPECT_DOUBLE_EQ(c->GetPerditaCarico(0), 60.0);
    unit->UsaVerificaBatterie = 0;

    // A separator of kind 1 takes the drop of row 99 at the branch velocity.
    unit->Velgas = 2.5;
    c->Separatore = 1;
    c->GetPerditaCarico(0);
    QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT DP03 FROM [PERDITE DI CARICO VAR] WHERE IDSEZIONE = 99"))) && q.next());
    EXPECT_DOUBLE_EQ(c->DpSeparatore, q.value(0).toDouble());
    EXPECT_GT(c->DpSeparatore, 0.0);
    c->CodiceDpSeparatore = -1;
    c->DpSeparatore = 7.0;
    c->GetPerditaCarico(0);
    EXPECT_DOUBLE_EQ(c->DpSeparatore, 7.0);

    // A heating coil only prepared has no drop.
    CBatteriaSect *h = coil(4);
    h->CalcLunghezza(3);
    select(h);
    h->DpAir = 30.0;
    h->PREDISP = 1;
    EXPECT_DOUBLE_EQ(h->GetPerditaCarico(0), 0.0);
}

TEST_F(CoilTest, SeparatorVelocityCheckOfSeries1)
{
    CBatteriaSect *c = coil(3);
    c->Separatore = 10;
    c->PORT = 5000;
    // No face area yet: nothing to judge.
    c->GetOption(QStringLiteral("MAXVELSEPARATORE"));
    EXPECT_EQ(c->Separatore, 10);
    c->BaseBatteria = 700;
    c->AltBatteria = 490;   // 5000 / 3600 / 0.343 = 4.05 m/s
    EXPECT_DOUBLE_EQ(c->GetOption(QStringLiteral("MAXVELSEPARATORE")), 2.5);
    EXPECT_EQ(c->Separatore, 0);
    // With a humidifier after it the separator stays.
    addNeighbour(17, 800);
    renumber();
    c->Separatore = 10;
    c->GetOption(QStringLiteral("MAXVELSEPARATORE"));
    EXPECT_EQ(c->Separatore, 10);
}

TEST_F(CoilTest, WhereATransportModuleEnds)
{
    unit->m_maxLenModulo = 1000;
    CBatteriaSect *c = coil(3);
    addNeighbour(10, 300);
    renumber();
    EXPECT_TRUE(c->IsModuleEnd(500, 9));    // no section before it
    EXPECT_EQ(c->IsModuleEnd(500, 5), c->CBaseSect::IsModuleEnd(500, 5));

    unit->RemoveAllSezioni();
    addNeighbour(17, 800);
    CBatteriaSect *d = coil(3);
    addNeighbour(10, 300);
    renumber();
    EXPECT_TRUE(d->IsModuleEnd(2000, 8));   // wet before, dry after, module too long

    unit->RemoveAllSezioni();
    CBatteriaSect *e = coil(3);
    addNeighbour(25, 40);
    renumber();
    EXPECT_EQ(e->IsModuleEnd(2000, 9), e->CBaseSect::IsModuleEnd(2000, 9));   // a junction next: the base rule
}

TEST_F(CoilTest, OutletAirByBranchAndSeason)
{
    CBatteriaSect *h = coil(4);
    CBatteriaSect *k = coil(3);
    h->Tgout = 35.0;
    h->Umgout = 20.0;
    k->Tgout = 13.0;
    k->Umgout = 95.0;
    CoilAirRecord r;
    EXPECT_TRUE(h->GetOutletAir(r));
    EXPECT_TRUE(k->GetOutletAir(r));
    EXPECT_DOUBLE_EQ(r.tempInverno, 35.0);
    EXPECT_DOUBLE_EQ(r.umInverno, 20.0);
    EXPECT_DOUBLE_EQ(r.tempEstate, 13.0);
    EXPECT_DOUBLE_EQ(r.umEstate, 95.0);
    CoilAirRecord other;
    other.ramo = 1;
    EXPECT_TRUE(h->GetOutletAir(other));
    EXPECT_DOUBLE_EQ(other.tempInverno, 0.0);

    // Chart points: the last coil of its season carries the letter S.
    h->Tgin = 10.0;
    h->UMGIN1 = 40.0;
    h->AddPsychroPoints();
    ASSERT_EQ(h->m_puntiPsicro.size(), 2);
    EXPECT_DOUBLE_EQ(h->m_puntiPsicro[0].temp, 10.0);
    EXPECT_EQ(h->m_puntiPsicro[1].lettera, QStringLiteral("S"));
}

TEST_F(CoilTest, BlankingPlatesAndPictureBySeries)
{
    const auto lines = [this](int blanking) {
        setOption("TIPOTAMPBATTERIA", blanking);
        unit->RemoveAllSezioni();
        CBatteriaSect *c = coil(3);
        c->CalcLunghezza(3);
        c->Spessore = 180;
        infoPannelliSezione module;
        c->CalcFlangeConn(module);
        int n = 0;
        for (const infoOggettiCad &o : module.oggettiCad)
            n += o.tipo == 1 ? 1 : 0;
        return n;
    };
    const int none = lines(0);
    EXPECT_EQ(lines(3) - none, 8);    // two strips with their returns, in both views
    EXPECT_EQ(lines(4) - none, 16);   // on both faces of the coil
    EXPECT_EQ(lines(5) - none, 4);    // the strip beside the coil only

    // A Duo's coil (series 8) takes its room like any other, so that it can
    // be opened from the drawing; a Pradel section of database id 203 draws
    // no coil picture.
    CBatteriaSect *c = coil(3);
    unit->SERIEMAC = 1;
    const int modular = c->DrawPicture(nullptr, 500, 0, 0, 100, false);
    ASSERT_GT(modular, 0);
    unit->SERIEMAC = 8;
    EXPECT_EQ(c->DrawPicture(nullptr, 500, 0, 0, 100, false), modular);
    unit->SERIEMAC = 9;
    c->m_nAccType = 203;
    EXPECT_EQ(c->DrawPicture(nullptr, 500, 0, 0, 100, false), 0);
}

TEST_F(CoilTest, ThicknessChoiceAndChartReset)
{
    CBatteriaSect *c = coil(3);
    // Items: geometry id in the high 16 bits, thickness in µm in the low ones.
    QList<int> tubes = {(1 << 16) | 350, (1 << 16) | 400, (2 << 16) | 400};
    QList<int> fins = {(1 << 16) | 100, (1 << 16) | 120, (1 << 16) | 150};
    int tube = 0, fin = 0;
    c->TipoTubo = 9;
    c->SelectThickness(3, tubes, tube, fins, fin, 0.40, 0.15);   // maker 3: nothing changes
    EXPECT_EQ(tube, 0);
    EXPECT_EQ(c->TipoTubo, 9);
    c->SelectThickness(1, tubes, tube, fins, fin, 0.40, 0.118);
    EXPECT_EQ(tube, 1);          // same geometry, 0.40 mm
    EXPECT_EQ(fin, 1);           // 0.118 mm: fins are at least 0.12 mm
    EXPECT_EQ(c->TipoTubo, 2);
    EXPECT_EQ(c->TipoAletta, 1);

    // Chart reset: a cooling coil only with the flag.
    c->Ranghi = 4;
    c->ValoreSelezione = 13.0;
    c->ResetPsychroState(0);
    EXPECT_EQ(c->Ranghi, 4);
    c->ResetPsychroState(1);
    EXPECT_EQ(c->Ranghi, 0);
    EXPECT_DOUBLE_EQ(c->ValoreSelezione, 0.0);
    // A post-heating coil keeps its selection without the flag while the unit
    // does not size it; once the unit does, it is reset.
    CBatteriaSect *h = coil(4);
    h->Ranghi = 2;
    h->ResetPsychroState(0);
    EXPECT_EQ(h->Ranghi, 2);
    unit->CALCOLOPOST = 1;
    h->ResetPsychroState(0);
    EXPECT_EQ(h->Ranghi, 0);
}
