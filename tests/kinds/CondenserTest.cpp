// The condensing coil section on a unit of the sample: made from code 2
// with the options of the installation, its report values and description
// line, and its row of SEZIONE_BATTERIECOND with the load rules of older or
// partial rows.

#include "KindsFixture.h"
#include "ScratchOffer.h"

#include "core/NumberText.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaCondSect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

using namespace kindstest;

namespace {

class CondenserTest : public KindsTest, protected ScratchOffer {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
        unit->Portata = unit->Portatarip = 6000;
        unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 690;
        unit->Base1 = unit->Base1Rip = 950;
        unit->Base = 1050;
        unit->Altezza = 750;
        unit->m_bNuovaOfferta = false;
        unit->m_bNuovaUnita = false;
    }
    void TearDown() override
    {
        closeOffer();
        KindsTest::TearDown();
    }
    CBatteriaCondSect *condenser()
    {
        auto *c = add<CBatteriaCondSect>(2);
        renumber();
        c->CalcLunghezza(3);
        return c;
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QSqlRecord row(int key)
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT * FROM SEZIONE_BATTERIECOND WHERE IDSEZOFFERTA = %1").arg(key)) || !q.next())
            return {};
        return q.record();
    }
    static QString report(CBatteriaCondSect *c, int id)
    {
        QString text;
        c->GetReportVar(id, text);
        return text;
    }
    static void calculated(CBatteriaCondSect *c, int rows = 2)
    {
        c->m_bCalcolata = 1;
        c->Ranghi = qint16(rows);
        c->PrezzoBatteria = 420.0;
    }

    qv::MessageBoxRecorder m_boxes;
};

} // namespace

TEST_F(CondenserTest, Code2MakesASteamCoilWithTheInstallationsDefaults)
{
    CBatteriaCondSect *c = condenser();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_nTipo, 2);
    EXPECT_EQ(c->m_strTemplate, QStringLiteral("BattRiscCondensaz.ogl"));
    EXPECT_EQ(c->m_strTemplateCom, QStringLiteral("ComBatterie.ogl"));
    EXPECT_EQ(c->m_nIdDescr, 10210);
    EXPECT_EQ(c->m_szEmf, QStringLiteral("battCalda.emf"));   // the water coil's picture
    EXPECT_TRUE(c->IsNotEvaporator());
    // The sample's options: steam at 120 °C, outdoor air -5 °C / 80 %, geometry 2.
    EXPECT_EQ(c->TipoLiq, 9);
    EXPECT_DOUBLE_EQ(c->Tlin, 120.0);
    EXPECT_DOUBLE_EQ(c->Tgin, -5.0);
    EXPECT_DOUBLE_EQ(c->Umgin, 80.0);
    EXPECT_EQ(c->TipoBatt, 2);
    EXPECT_EQ(c->TipoTubo, 2);
    EXPECT_EQ(c->COSTRUTTORE, 1);
    EXPECT_EQ(c->TipoPotenza, 3);
    EXPECT_EQ(c->TipoCalcolo, 1);
    EXPECT_FALSE(c->PostRiscaldamento);
    EXPECT_EQ(c->NBatt, 1);
    EXPECT_EQ(c->NCGAS, 0);
    EXPECT_DOUBLE_EQ(c->PressioneCond(), 0.0);
    EXPECT_EQ(c->Ranghi, 0);
    OptionValues.remove(QStringLiteral("DEF_GEOM_BATTVAP"));
    CBatteriaCondSect bare;
    EXPECT_EQ(bare.TipoBatt, -1);
}

TEST_F(CondenserTest, ReportValuesAndDescription)
{
    CBatteriaCondSect *c = condenser();
    c->TempCond = 120.004;
    c->Surrisc = 5.5;
    c->Sottoraff = 3.0;
    c->DPLIQC = 0.456;
    c->TloutCond = 1.98665;
    c->Collin = QStringLiteral("DN50");
    c->Collout = QStringLiteral("DN15");
    c->NomeFluido = QStringLiteral("R410A");
    struct Case {
        int fluid, id;
        QString expected;
    };
    const Case cases[] = {
        {9, 27, QStringLiteral("120")},
        {9, 29, QStringLiteral("5.5")},
        {9, 30, QStringLiteral("3")},
        {9, 32, QStringLiteral("0.5")}, // the one decimal of the page's K: 0.456
        {9, 33, QStringLiteral("1.99")},
        {9, 336, QStringLiteral("1.99")},
        {9, 40, QStringLiteral("DN50 - DN15")},
        {9, 331, PrintLanguage().GetText(47290)},
        {16, 331, QStringLiteral("R410A")},
        {9, 332, PrintLanguage().GetText(10210)},
        {16, 332, PrintLanguage().GetText(10213)},
        {9, 98190, PrintLanguage().GetText(98200)},
        {16, 98190, PrintLanguage().GetText(98190)},
    };
    for (const Case &k : cases) {
        c->TipoLiq = qint16(k.fluid);
        EXPECT_EQ(report(c, k.id), k.expected) << k.fluid << " " << k.id;
    }
    EXPECT_NE(PrintLanguage().GetText(10213), PrintLanguage().GetText(10210));
    // An id the map sends to -1 gives a blank.
    PrintOfferFlags.insert(QStringLiteral("BATTERIACOND_27"), -1);
    EXPECT_EQ(report(c, 27), QStringLiteral(" "));
    // The description line.
    for (const auto &[rows, expected] :
         {std::pair{1, QStringLiteral("Condenser coil 1 row")}, std::pair{3, QStringLiteral("Condenser coil 3 rows")}}) {
        c->Ranghi = qint16(rows);
        QStringList lines;
        c->GetDescrizione(lines);
        EXPECT_EQ(lines, QStringList{expected});
    }
}

// Every column the insert names, written in the row's own order and read
// back into a new coil: the condensing temperature with five decimals, the
// capacity's whole part, the header connections as the calculation gave them,
// the model, the fluid's mass flow and the value asked for the selection.
TEST_F(CondenserTest, TheRowKeepsItsColumns)
{
    ASSERT_TRUE(openOffer());
    CBatteriaCondSect *c = condenser();
    calculated(c, 3);
    c->TempCond = 101.123456;
    c->Potenza = 79123.8;
    c->TloutCond = 1.05;
    c->Tlin = 101.12;
    c->TipoLiq = 9;
    c->Collin = QStringLiteral("DN50");
    c->Collout = QStringLiteral("DN15");
    c->NCimp = 4;
    c->NCGAS = 2;
    c->COLLDIMENSIONEOUT = 3;
    c->Surrisc = 1.5;
    c->Sottoraff = 2.5;
    c->DPLIQC = 0.75;
    c->TipoPotenza = 2;
    c->DescrizioneBatteria = QStringLiteral("P60-3R-6C VAP 950x690 2.5");
    c->ValoreSelezione = 92.5;
    c->PORTATALIQKG = 146.94;
    ASSERT_TRUE(c->SaveToDB(7, 9301, m_db));
    const QSqlRecord r = row(9301);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.count(), 62);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("TempCond")).toDouble(), 101.12346);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Potenza")).toDouble(), 79123.0);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("Tlout")).toDouble(), 1.05);
    EXPECT_EQ(r.value(QStringLiteral("CollIn")).toString(), QStringLiteral("DN50"));
    EXPECT_EQ(r.value(QStringLiteral("CollOut")).toString(), QStringLiteral("DN15"));
    EXPECT_EQ(r.value(QStringLiteral("DescrizioneBatteria")).toString(), QStringLiteral("P60-3R-6C VAP 950x690 2.5"));
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("PORTATALIQKG")).toDouble(), 146.94);
    EXPECT_DOUBLE_EQ(r.value(QStringLiteral("VALORESELEZIONE")).toDouble(), 92.5);

    CBatteriaCondSect back;
    back.m_pOffer = unit.get();
    ASSERT_TRUE(back.LoadFromDB(m_db, 7, 9301));
    EXPECT_TRUE(back.RowFound());
    EXPECT_EQ(back.Ranghi, 3);
    EXPECT_DOUBLE_EQ(back.TempCond, 101.12346);
    EXPECT_DOUBLE_EQ(back.Potenza, 79123.0);
    EXPECT_DOUBLE_EQ(back.ValoreSelezione, 92.5);   // the value asked, not the result's
    EXPECT_DOUBLE_EQ(back.PORTATALIQKG, 146.94);
    EXPECT_EQ(back.DescrizioneBatteria, QStringLiteral("P60-3R-6C VAP 950x690 2.5"));
    EXPECT_TRUE(back.m_emptyStored.contains(QStringLiteral("RappST")));   // the table keeps none
    EXPECT_FALSE(back.StoredEmpty("PORTATALIQKG"));
    {
        // A row written before the value asked was kept: the result's.
        QSqlQuery old(m_db);
        ASSERT_TRUE(old.exec(QStringLiteral(
            "UPDATE SEZIONE_BATTERIECOND SET VALORESELEZIONE = NULL, PORTATALIQKG = NULL WHERE IDSEZOFFERTA = 9301")));
        CBatteriaCondSect older;
        older.m_pOffer = unit.get();
        ASSERT_TRUE(older.LoadFromDB(m_db, 7, 9301));
        EXPECT_DOUBLE_EQ(older.ValoreSelezione, RoundToDecimals(79123.0 / 860.0, 2));
        EXPECT_TRUE(older.StoredEmpty("PORTATALIQKG"));
    }
    EXPECT_DOUBLE_EQ(back.PressioneCond(), 1.05);
    EXPECT_EQ(back.Collin, QStringLiteral("DN50"));
    EXPECT_EQ(back.Collout, QStringLiteral("DN15"));
    EXPECT_EQ(back.NCimp, 4);
    EXPECT_EQ(back.NCGAS, 2);
    EXPECT_EQ(back.COLLDIMENSIONEOUT, 3);
    EXPECT_EQ(back.CollDimensioneData, 1);
    EXPECT_DOUBLE_EQ(back.Surrisc, 1.5);
    EXPECT_DOUBLE_EQ(back.Sottoraff, 2.5);
    EXPECT_DOUBLE_EQ(back.DPLIQC, 0.75);
    EXPECT_EQ(back.NomeFluido, InterfaceLanguage().GetText(47290));

    // Only a template or a calculated coil writes its row.
    CBatteriaCondSect *fresh = condenser();
    ASSERT_TRUE(fresh->SaveToDB(7, 9302, m_db));
    EXPECT_TRUE(row(9302).isEmpty());
}

// Rows written by older versions or by hand: the load rules of the columns.
TEST_F(CondenserTest, PartialRowsLoadByTheirRules)
{
    ASSERT_TRUE(openOffer());
    const auto insert = [this](int key, const QString &columns, const QString &values) {
        exec(QStringLiteral("INSERT INTO SEZIONE_BATTERIECOND (IDOffer, IDSezOfferta, %1) VALUES (7, %2, %3)")
                 .arg(columns)
                 .arg(key)
                 .arg(values));
    };
    insert(9401, QStringLiteral("Ranghi, TipoBatt, TipoPotenza, Tgout, COLLDIMENSIONE, COLLDIMENSIONEOUT, DIMFT, "
                                "MODOCALCOLO, COSTRUTTORE, PORT, NCGAS, DIMCOLL, SELPOS, FUORITUTTOH"),
           QStringLiteral("2, 0, 3, 31.5, 3, 0, 1, NULL, NULL, 0, -2, 0, -4, 0"));
    insert(9402, QStringLiteral("Ranghi, TipoBatt, TipoPotenza, COLLDIMENSIONEOUT, FUORITUTTOH"),
           QStringLiteral("4, 94, 4, 3, 820"));
    CBatteriaCondSect *c = condenser();
    c->DIMFT = 0;
    c->CollDimensioneData = 1;
    c->COSTRUTTORE = 7;   // the maker before the load: its calculation mode
    OptionValues.insert(QStringLiteral("MODALITAFACO"), 2);
    ASSERT_TRUE(c->LoadFromDB(m_db, 7, 9401));
    EXPECT_EQ(c->TipoBatt, 2);                      // DEF_GEOM_BATTVAP
    EXPECT_DOUBLE_EQ(c->ValoreSelezione, 31.5);     // the outlet air
    EXPECT_EQ(c->COLLDIMENSIONE, 3);
    EXPECT_EQ(c->CollDimensioneData, 0);            // follows the outlet header
    EXPECT_EQ(c->DIMFT, 1);                         // FUORITUTTOBATTERIA 1 takes it
    EXPECT_EQ(c->MODOCALCOLO, 2);                   // MODALITAFACO: the maker was 7
    EXPECT_EQ(c->COSTRUTTORE, 1);                   // BATTERIADEF
    EXPECT_DOUBLE_EQ(c->PORT, 6000.0);              // the branch's flow
    EXPECT_EQ(c->NCGAS, 0);
    EXPECT_EQ(c->DIMCOLL, 1);
    EXPECT_EQ(c->SELPOS, -1);
    EXPECT_DOUBLE_EQ(c->FUORITUTTOH, -1.0);
    EXPECT_EQ(c->FuoriTuttoHDato, 0);

    ASSERT_TRUE(c->LoadFromDB(m_db, 7, 9402));
    EXPECT_EQ(c->TipoBatt, 94);
    EXPECT_DOUBLE_EQ(c->ValoreSelezione, 4.0);      // the rows
    EXPECT_EQ(c->CollDimensioneData, 1);
    EXPECT_EQ(c->FuoriTuttoHDato, 1);
    EXPECT_EQ(c->MODOCALCOLO, 0);                   // MODALITADBM: the maker was 1

    // With FUORITUTTOBATTERIA 2 the stored DIMFT is ignored.
    OptionValues.insert(QStringLiteral("FUORITUTTOBATTERIA"), 2);
    c->DIMFT = 0;
    ASSERT_TRUE(c->LoadFromDB(m_db, 7, 9401));
    EXPECT_EQ(c->DIMFT, 0);
}

// A load that finds no row says so (a log line, false) and leaves a new
// coil's values; a delete that fails ends the save with no insert.
TEST_F(CondenserTest, AMissingRowIsReportedAndAFailedDeleteEndsTheSave)
{
    ASSERT_TRUE(openOffer());
    CBatteriaCondSect *c = condenser();
    c->Ranghi = 6;
    c->TipoLiq = 16;
    c->Collin = QStringLiteral("DN50");
    EXPECT_FALSE(c->LoadFromDB(m_db, 7, 424242));
    EXPECT_FALSE(c->RowFound());
    EXPECT_EQ(c->Ranghi, 0);
    EXPECT_EQ(c->TipoLiq, 9);
    EXPECT_TRUE(c->Collin.isEmpty());
    EXPECT_DOUBLE_EQ(c->PORT, 6000.0);

    calculated(c);
    c->m_nIdSezOfferta = 17;
    exec(QStringLiteral("ALTER TABLE SEZIONE_BATTERIECOND RENAME TO COND_KEPT"));
    exec(QStringLiteral("CREATE VIEW SEZIONE_BATTERIECOND AS SELECT * FROM COND_KEPT"));
    EXPECT_FALSE(c->SaveToDB(7, 18, m_db));
    EXPECT_EQ(c->m_nIdSezOfferta, 17);
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM COND_KEPT WHERE IDSEZOFFERTA = 18")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}
