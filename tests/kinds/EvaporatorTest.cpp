// The direct-expansion evaporator section on a unit of the sample: made from
// code 1 with the options of the installation, its report values and
// description lines, its picture, and its row of SEZIONE_BATTERIEEVAP with the
// load rules of older or partial rows.

#include "KindsFixture.h"
#include "ScratchOffer.h"

#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/coils/BatteriaEvapSect.h"

#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>
#include <optional>

using namespace kindstest;

namespace {

class EvaporatorTest : public KindsTest, protected ScratchOffer {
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
    CBatteriaEvapSect *evaporator()
    {
        auto *c = add<CBatteriaEvapSect>(1);
        renumber();
        return c;
    }
    // An evaporator as a calculation leaves it.
    static void calculated(CBatteriaEvapSect *c, int rows = 4)
    {
        c->m_bCalcolata = 1;
        c->Ranghi = qint16(rows);
        c->PrezzoBatteria = 850.0;
    }
    void exec(const QString &sql)
    {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    }
    QSqlRecord row(int key)
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT * FROM SEZIONE_BATTERIEEVAP WHERE IDSEZOFFERTA = %1").arg(key)) || !q.next())
            return {};
        return q.record();
    }
    QString report(CBatteriaEvapSect *c, int id)
    {
        QString text;
        c->GetReportVar(id, text);
        return text;
    }

    qv::MessageBoxRecorder m_boxes;
};

} // namespace

TEST_F(EvaporatorTest, Code1MakesAnEvaporatorWithTheInstallationsDefaults)
{
    CBatteriaEvapSect *c = evaporator();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_nTipo, 1);
    EXPECT_EQ(c->m_strTemplate, QStringLiteral("BatteriaRaffreddamentoEspDiretta.ogl"));
    EXPECT_EQ(c->m_strTemplateCom, QStringLiteral("ComBatterie.ogl"));
    EXPECT_EQ(c->m_nIdDescr, 10200);
    EXPECT_EQ(c->m_szEmf, QStringLiteral("battEvap.emf"));
    EXPECT_FALSE(c->IsNotEvaporator());
    EXPECT_TRUE(c->IsEvaporator());
    // The sample's options: R410A at 5 °C evaporating, 45 °C condensing, 5 K
    // superheat, 3 K subcooling; inlet air 28 °C / 50 %; geometry 1.
    EXPECT_EQ(c->TipoLiq, 16);
    EXPECT_DOUBLE_EQ(c->Tlin, 5.0);
    EXPECT_DOUBLE_EQ(c->TempCondensazione, 45.0);
    EXPECT_DOUBLE_EQ(c->Surrisc, 5.0);
    EXPECT_DOUBLE_EQ(c->Sottoraff, 3.0);
    EXPECT_DOUBLE_EQ(c->Tgin, 28.0);
    EXPECT_DOUBLE_EQ(c->Umgin, 50.0);
    EXPECT_EQ(c->TipoBatt, 1);
    EXPECT_EQ(c->COSTRUTTORE, 1);
    EXPECT_EQ(c->TipoPotenza, 3);
    EXPECT_EQ(c->TipoPortLiq, 1);
    EXPECT_EQ(c->TipoCalcolo, 2);
    EXPECT_EQ(c->NBatt, 1);
    EXPECT_EQ(c->NCGAS, 0);
    EXPECT_DOUBLE_EQ(c->PassoAlette, 2.5);
    EXPECT_TRUE(c->NomeFluido.isEmpty());
    EXPECT_EQ(c->Ranghi, 0);

    // An option the installation lacks reads as -1.
    OptionValues.remove(QStringLiteral("STD_SURRTEMP_ED"));
    CBatteriaEvapSect bare;
    EXPECT_DOUBLE_EQ(bare.Surrisc, -1.0);
}

TEST_F(EvaporatorTest, ReportValuesOfTheRefrigerantCircuit)
{
    CBatteriaEvapSect *c = evaporator();
    c->Tlin = 5.0;
    c->TempCondensazione = 45.0;
    c->Surrisc = 5.5;
    c->Sottoraff = 3.0;
    c->DPLIQC = 0.456;
    c->NomeFluido = QStringLiteral("R410A");
    c->TipoLiq = 16;
    c->DXPartSize = 28.4;
    c->PresCond = 9.5;
    c->Ranghi = 4;
    struct Case {
        const char *collout;
        int id;
        const char *expected;
    };
    const Case cases[] = {
        {"22.7", 26, "23"},   {"", 26, "0"},      {"abc", 26, "0"},    {"", 27, "5"},
        {"", 28, "45"},       {"", 29, "5.5"},    {"", 30, "3"},       {"", 32, "0.5"}, // 0.456 at the page's one decimal
        {"", 33, "R410A"},    {"", 331, "R410A"}, {"", 272, "28"},     {"", 336, "9.50"},
        {"", 2710, "5/45"},   {"", 10, "4"},
    };
    for (const Case &k : cases) {
        c->Collout = QString::fromLatin1(k.collout);
        EXPECT_EQ(report(c, k.id), QString::fromLatin1(k.expected)) << k.id << " " << k.collout;
    }
    // Steam has its own name.
    c->TipoLiq = 9;
    EXPECT_EQ(report(c, 331), PrintLanguage().GetText(47290));
    EXPECT_EQ(report(c, 33), QStringLiteral("R410A"));
    // The evaporator's map: an id sent to -1 gives a blank even where the
    // water coil answers it; an id mapped onto another is that one's value.
    PrintOfferFlags.insert(QStringLiteral("BATTERIAEVAP_10"), -1);
    EXPECT_EQ(report(c, 10), QStringLiteral(" "));
    PrintOfferFlags.insert(QStringLiteral("BATTERIAEVAP_5000"), 2710);
    c->Tlin = -2.5;
    c->TempCondensazione = 42.25;
    EXPECT_EQ(report(c, 5000), QStringLiteral("-2.5/42.25"));
}

TEST_F(EvaporatorTest, DescriptionLinesAndPictureFollowTheSeparator)
{
    CBatteriaEvapSect *c = evaporator();
    struct Case {
        int rows, separator;
        QStringList expected;
    };
    const Case cases[] = {
        {0, 0, {QStringLiteral("Direct-expansion coil 0 row")}},
        {1, 0, {QStringLiteral("Direct-expansion coil 1 row")}},
        {4, 1, {QStringLiteral("Direct-expansion coil 4 rows"), QStringLiteral("Droplet separator in polypropylene")}},
        {4, 2, {QStringLiteral("Direct-expansion coil 4 rows"), QStringLiteral("Droplet separator in AISI 316 stainless steel")}},
        {4, 3, {QStringLiteral("Direct-expansion coil 4 rows"), QStringLiteral("Droplet separator in ")}},
    };
    for (const Case &k : cases) {
        c->Ranghi = qint16(k.rows);
        c->Separatore = k.separator;
        QStringList lines;
        c->GetDescrizione(lines);
        EXPECT_EQ(lines, k.expected) << k.rows << " " << k.separator;
        EXPECT_EQ(c->PictureName(), k.separator ? QStringLiteral("battEvapSep.emf") : QStringLiteral("battEvap.emf"));
    }
    // Drawing takes the picture of the separator choice.
    c->Separatore = 1;
    QImage image(200, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    c->DrawPicture(painter, QRectF(0, 0, 200, 200), 0);
    EXPECT_EQ(c->m_szEmf, QStringLiteral("battEvapSep.emf"));
    c->Separatore = 0;
    c->DrawPicture(painter, QRectF(0, 0, 200, 200), 0);
    EXPECT_EQ(c->m_szEmf, QStringLiteral("battEvap.emf"));
}

// Every column the insert names, written in the row's own order and read back
// into a new evaporator.
TEST_F(EvaporatorTest, TheRowKeepsEveryColumnInItsOrder)
{
    ASSERT_TRUE(openOffer());
    CBatteriaEvapSect *c = evaporator();
    c->CalcLunghezza(3);
    calculated(c, 5);
    c->DpAir = 71.234;
    c->DpLiq = 34.5;
    c->PortataLiq = 1001.25;
    c->TipoLiq = 12;
    c->Tgin = 27.5;
    c->Umgin = 48.0;
    c->TipoUmgin = 2;
    c->TipoPortLiq = 1;
    c->Potenza = 12345.8;
    c->Tlin = 4.5;
    c->TempCondensazione = 46.0;
    c->Tgout = 13.75;
    c->Umgout = 91.2;
    c->TipoBatt = 94;
    c->PassoAlette = 3.0;
    c->TipoTubo = 2;
    c->TipoAletta = 3;
    c->TipoPotenza = 3;
    c->Velliq = 1.25;
    c->Velgas = 2.61;
    c->PresCond = 17.5;
    c->PresEvap = 5.6;
    c->CondensaED = 25.4;
    c->RappST = 0.63;
    c->NBatt = 2;
    c->Separatore = 41;
    c->Superficie = 42.1234;
    c->NCircuiti = 8;
    c->Surrisc = 6.0;
    c->Sottoraff = 4.0;
    c->DXPartSize = 28.4;
    c->DPLIQC = 1.21;
    c->safety = 1.05;
    c->Collout = QStringLiteral("3'' 35 mm");
    c->MATBAC = 2;
    c->TIPOSELEZIONE = 1;
    c->BASE = 950;
    c->ALT = 690;
    c->PREDISP = 0;
    c->PORT = 6000.0;
    c->TELAIO = 1;
    c->NCGAS = 2;
    c->MODOCALCOLO = 1;
    c->m_nNoEurovent = 1;
    c->DIMFT = 1;
    c->COSTRUTTORE = 1;
    c->STAMPAVERIFICA = 1;
    c->TRATINVERNO = 1;
    c->VERIFICA = 1;
    c->PORTATALIQVER = 450.0;
    c->POTENZAVER = 8600.0;
    c->TGINVER = 12.0;
    c->TGOUTVER = 30.0;
    c->TLINVER = 45.0;
    c->TLOUTVER = 40.0;
    c->UMGINVER = 60.0;
    c->UMGOUTVER = 30.0;
    c->TEMPUSCITAFREDDAVER = 22.0;
    c->TERMOSTATO = 1;
    c->RESAMAX = 1;
    c->ValoreSelezioneED = 14.0;   // the outlet asked; the coil reached 13.75
    c->PORTATALIQKG = 1005.113;
    c->DescrizioneBatteria = QStringLiteral("P40-5R-8C R407c 950x690 3.0");
    c->CIRCUITIDPMAX = 35.0;
    c->AUTOPASSOALETTA = 1;
    c->FUORITUTTOL = 1234.5;
    c->FUORITUTTOH = 987.25;
    c->COLLMATERIALE = 2;
    c->COLLDIREZIONE = 1;
    c->COLLDIMENSIONE = 54;
    c->SELPOS = 3;
    c->DIMCOLL = 4;
    ASSERT_TRUE(c->SaveToDB(501, 9001, m_db));
    EXPECT_EQ(c->m_nIdSezOfferta, 9001);

    const QSqlRecord r = row(9001);
    ASSERT_EQ(r.count(), 81);
    // Positions of the format: the capacity's whole part, the condensing
    // temperature in Tlout, the condensate in Condensa, the surface to three
    // decimals, the distributor to a whole mm, the text as written.
    const std::pair<int, QVariant> at[] = {
        {2, 501},    {3, 9001},     {4, 5},     {13, 12345.0}, {15, 4.5},        {16, 46.0},
        {24, 1.25},  {28, 25.4},    {32, 42.123}, {37, 28.0},  {40, QStringLiteral("3'' 35 mm")},
        {43, 950},   {44, 690},     {48, 2},    {55, 1},       {56, 1},          {71, 35.0},
        {73, 1234.5}, {74, 987.25}, {79, 4}, {14, QStringLiteral("P40-5R-8C R407c 950x690 3.0")},
        {80, 1005.113}, {81, 14.0},
    };
    for (const auto &[position, expected] : at)
        EXPECT_EQ(r.value(position - 1).toString(), expected.toString()) << position;

    auto *back = evaporator();
    const std::pair<double, double> winterBefore{unit->TempIngressoInv, unit->UmIngressoInv};
    ASSERT_TRUE(back->LoadFromDB(m_db, 501, 9001));
    EXPECT_TRUE(back->RowFound());
    EXPECT_EQ(back->Ranghi, 5);
    EXPECT_DOUBLE_EQ(back->DpAir, 71.23);
    EXPECT_DOUBLE_EQ(back->DpLiq, 34.5);
    EXPECT_DOUBLE_EQ(back->PortataLiq, 1001.25);
    EXPECT_EQ(back->TipoLiq, 12);
    EXPECT_EQ(back->NomeFluido, QStringLiteral("R407c"));
    EXPECT_DOUBLE_EQ(back->Tgin, 27.5);
    EXPECT_DOUBLE_EQ(back->Umgin, 48.0);
    EXPECT_DOUBLE_EQ(back->UMGIN1, 48.0);
    EXPECT_EQ(back->TipoUmgin, 2);
    EXPECT_EQ(back->TipoPortLiq, 1);
    EXPECT_DOUBLE_EQ(back->Potenza, 12345.0);
    EXPECT_DOUBLE_EQ(back->Tlin, 4.5);
    EXPECT_DOUBLE_EQ(back->TempCondensazione, 46.0);
    EXPECT_DOUBLE_EQ(back->Tgout, 13.75);
    EXPECT_DOUBLE_EQ(back->ValoreSelezioneED, 14.0);   // the value asked stays the input
    EXPECT_DOUBLE_EQ(back->PORTATALIQKG, 1005.113);
    EXPECT_EQ(back->DescrizioneBatteria, QStringLiteral("P40-5R-8C R407c 950x690 3.0"));
    EXPECT_TRUE(back->m_emptyStored.isEmpty()) << back->m_emptyStored.join(QLatin1Char(',')).toStdString();
    EXPECT_DOUBLE_EQ(back->Umgout, 91.2);
    EXPECT_EQ(back->TipoBatt, 94);
    EXPECT_DOUBLE_EQ(back->PassoAlette, 3.0);
    EXPECT_EQ(back->TipoTubo, 2);
    EXPECT_EQ(back->TipoAletta, 3);
    EXPECT_EQ(back->TipoPotenza, 3);
    EXPECT_DOUBLE_EQ(back->Velliq, 1.25);
    EXPECT_DOUBLE_EQ(back->Velgas, 2.61);
    EXPECT_DOUBLE_EQ(back->PresCond, 17.5);
    EXPECT_DOUBLE_EQ(back->PresEvap, 5.6);
    EXPECT_DOUBLE_EQ(back->CondensaED, 25.4);
    EXPECT_DOUBLE_EQ(back->RappST, 0.63);
    EXPECT_EQ(back->NBatt, 2);
    EXPECT_EQ(back->Separatore, 41);
    EXPECT_DOUBLE_EQ(back->Superficie, 42.123);
    EXPECT_EQ(back->NCircuiti, 8);
    EXPECT_DOUBLE_EQ(back->Surrisc, 6.0);
    EXPECT_DOUBLE_EQ(back->Sottoraff, 4.0);
    EXPECT_DOUBLE_EQ(back->DXPartSize, 28.0);
    EXPECT_DOUBLE_EQ(back->DPLIQC, 1.21);
    EXPECT_DOUBLE_EQ(back->safety, 1.05);
    EXPECT_EQ(back->Collout, QStringLiteral("3'' 35 mm"));
    EXPECT_EQ(back->MATBAC, 2);
    EXPECT_EQ(back->TIPOSELEZIONE, 1);
    EXPECT_EQ(back->BASE, 950);
    EXPECT_EQ(back->ALT, 690);
    EXPECT_EQ(back->PREDISP, 0);
    EXPECT_DOUBLE_EQ(back->PORT, 6000.0);
    EXPECT_EQ(back->TELAIO, 1);
    EXPECT_EQ(back->NCGAS, 2);
    EXPECT_EQ(back->MODOCALCOLO, 1);
    EXPECT_EQ(back->m_nNoEurovent, 1);
    EXPECT_EQ(back->DIMFT, 1);
    EXPECT_EQ(back->COSTRUTTORE, 1);
    EXPECT_EQ(back->STAMPAVERIFICA, 1);
    EXPECT_EQ(back->TRATINVERNO, 1);
    EXPECT_EQ(back->VERIFICA, 1);
    EXPECT_DOUBLE_EQ(back->PORTATALIQVER, 450.0);
    EXPECT_DOUBLE_EQ(back->POTENZAVER, 8600.0);
    EXPECT_DOUBLE_EQ(back->TGINVER, 12.0);
    EXPECT_DOUBLE_EQ(back->TGOUTVER, 30.0);
    EXPECT_DOUBLE_EQ(back->TLINVER, 45.0);
    EXPECT_DOUBLE_EQ(back->TLOUTVER, 40.0);
    EXPECT_DOUBLE_EQ(back->UMGINVER, 60.0);
    EXPECT_DOUBLE_EQ(back->UMGOUTVER, 30.0);
    EXPECT_DOUBLE_EQ(back->TEMPUSCITAFREDDAVER, 22.0);
    EXPECT_EQ(back->TERMOSTATO, 1);
    EXPECT_EQ(back->RESAMAX, 1);
    EXPECT_DOUBLE_EQ(back->CIRCUITIDPMAX, 35.0);
    EXPECT_EQ(back->AUTOPASSOALETTA, 1);
    EXPECT_DOUBLE_EQ(back->FUORITUTTOL, 1234.5);
    EXPECT_DOUBLE_EQ(back->FUORITUTTOH, 987.25);
    EXPECT_EQ(back->FuoriTuttoHDato, 1);
    EXPECT_EQ(back->COLLMATERIALE, 2);
    EXPECT_EQ(back->COLLDIREZIONE, 1);
    EXPECT_EQ(back->COLLDIMENSIONE, 54);
    EXPECT_EQ(back->CollDimensioneData, 1);
    EXPECT_EQ(back->SELPOS, 3);
    EXPECT_EQ(back->DIMCOLL, 4);
    // The loaded check inlet is the coil's own: the unit's winter coil
    // inlet stays what its treatment conditions give.
    EXPECT_DOUBLE_EQ(back->TGINVER, 12.0);
    EXPECT_NE(winterBefore.first, 12.0);
    EXPECT_DOUBLE_EQ(unit->TempIngressoInv, winterBefore.first);
    EXPECT_DOUBLE_EQ(unit->UmIngressoInv, winterBefore.second);

    // A later save replaces the row of the unit row.
    ASSERT_TRUE(c->SaveToDB(501, 9002, m_db));
    EXPECT_TRUE(row(9001).isEmpty());
    EXPECT_FALSE(row(9002).isEmpty());
}

TEST_F(EvaporatorTest, OnlyATemplateOrACalculatedEvaporatorWritesItsRow)
{
    ASSERT_TRUE(openOffer());
    CBatteriaEvapSect *c = evaporator();
    c->CalcLunghezza(3);
    ASSERT_TRUE(c->SaveToDB(502, 9101, m_db));
    EXPECT_TRUE(row(9101).isEmpty());
    unit->m_bTemplate = true;
    ASSERT_TRUE(c->SaveToDB(502, 9102, m_db));
    EXPECT_FALSE(row(9102).isEmpty());
    EXPECT_EQ(row(9102).value(QStringLiteral("Ranghi")).toInt(), 0);
}

// Rows written by older versions or by hand: the load rules of the columns.
TEST_F(EvaporatorTest, PartialRowsLoadByTheirRules)
{
    ASSERT_TRUE(openOffer());
    const auto insert = [this](int key, const QString &columns, const QString &values) {
        exec(QStringLiteral("INSERT INTO SEZIONE_BATTERIEEVAP (IDOffer, IDSezOfferta, %1) VALUES (7, %2, %3)")
                 .arg(columns)
                 .arg(key)
                 .arg(values));
    };
    insert(9201, QStringLiteral("Ranghi, TipoPotenza, Potenza, DPMAX, NCGAS, SELPOS, COSTRUTTORE, MODOCALCOLO, PORT, "
                                "COLLMATERIALE, TERMOSTATO, DIMFT"),
           QStringLiteral("3, 2, 8600.4, 0, -1, -5, NULL, NULL, 0, NULL, NULL, 1"));
    insert(9202, QStringLiteral("Ranghi, TipoPotenza, Potenza, DPMAX, DIMCOLL, STAMPAVERIFICA"),
           QStringLiteral("6, 4, 30000, 12.5, NULL, NULL"));
    CBatteriaEvapSect *c = evaporator();
    c->CalcLunghezza(3);
    c->TGINVER = -7.0;
    c->VERIFICA = 1;
    c->DIMFT = 0;
    ASSERT_TRUE(c->LoadFromDB(m_db, 7, 9201));
    EXPECT_DOUBLE_EQ(c->ValoreSelezioneED, 10.0);   // 8600 kcal/h as kW
    EXPECT_DOUBLE_EQ(c->CIRCUITIDPMAX, 20.0);
    EXPECT_EQ(c->NCGAS, 0);
    EXPECT_EQ(c->SELPOS, -1);
    EXPECT_EQ(c->COSTRUTTORE, 1);                   // BATTERIADEF
    EXPECT_EQ(c->MODOCALCOLO, 0);                   // MODALITADBM
    EXPECT_DOUBLE_EQ(c->PORT, 6000.0);              // the branch's flow
    EXPECT_EQ(c->COLLMATERIALE, -1);
    EXPECT_EQ(c->TERMOSTATO, 0);
    EXPECT_EQ(c->DIMFT, 1);                         // FUORITUTTOBATTERIA 1 takes it
    // A row without the check group leaves the check members alone.
    EXPECT_DOUBLE_EQ(c->TGINVER, -7.0);
    EXPECT_EQ(c->VERIFICA, 1);

    ASSERT_TRUE(c->LoadFromDB(m_db, 7, 9202));
    EXPECT_DOUBLE_EQ(c->ValoreSelezioneED, 6.0);    // the rows
    EXPECT_DOUBLE_EQ(c->CIRCUITIDPMAX, 12.5);
    EXPECT_EQ(c->DIMCOLL, 1);

    // Without FUORITUTTOBATTERIA 1 or 2 the column is not taken.
    setOption("FUORITUTTOBATTERIA", 0);
    c->DIMFT = 0;
    ASSERT_TRUE(c->LoadFromDB(m_db, 7, 9201));
    EXPECT_EQ(c->DIMFT, 0);
}

TEST_F(EvaporatorTest, AMissingRowIsReportedWithANewEvaporatorsValues)
{
    ASSERT_TRUE(openOffer());
    CBatteriaEvapSect *c = evaporator();
    c->CalcLunghezza(3);
    c->Ranghi = 6;
    c->TipoLiq = 4;
    c->Collout = QStringLiteral("28 mm");
    EXPECT_FALSE(c->LoadFromDB(m_db, 7, 424242));
    EXPECT_FALSE(c->RowFound());
    EXPECT_EQ(c->Ranghi, 0);
    EXPECT_EQ(c->TipoLiq, 16);
    EXPECT_TRUE(c->Collout.isEmpty());
    EXPECT_DOUBLE_EQ(c->PORT, 6000.0);

    // A delete that fails ends the save: no insert, the key stays.
    calculated(c);
    c->m_nIdSezOfferta = 17;
    exec(QStringLiteral("ALTER TABLE SEZIONE_BATTERIEEVAP RENAME TO EVAP_KEPT"));
    exec(QStringLiteral("CREATE VIEW SEZIONE_BATTERIEEVAP AS SELECT * FROM EVAP_KEPT"));
    EXPECT_FALSE(c->SaveToDB(7, 18, m_db));
    EXPECT_EQ(c->m_nIdSezOfferta, 17);
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM EVAP_KEPT WHERE IDSEZOFFERTA = 18")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// A table that lacks the columns added last (a database the upgrade has not
// reached): the save writes the columns it has, the load reads the others as
// empty, and the rest of the row comes back.
TEST_F(EvaporatorTest, ATableWithoutTheLastColumnsKeepsTheRestOfTheRow)
{
    ASSERT_TRUE(openOffer());
    exec(QStringLiteral("ALTER TABLE SEZIONE_BATTERIEEVAP DROP COLUMN VALORESELEZIONE"));
    exec(QStringLiteral("ALTER TABLE SEZIONE_BATTERIEEVAP DROP COLUMN PORTATALIQKG"));
    CBatteriaEvapSect *c = evaporator();
    c->CalcLunghezza(3);
    calculated(c, 6);
    c->TipoPotenza = 3;
    c->Tgout = 13.62;
    c->ValoreSelezioneED = 14.0;
    c->PORTATALIQKG = 1005.11;
    c->DescrizioneBatteria = QStringLiteral("P60-6R-8C R410A 950x690 2.5");
    ASSERT_TRUE(c->SaveToDB(7, 9401, m_db));

    CBatteriaEvapSect *back = evaporator();
    ASSERT_TRUE(back->LoadFromDB(m_db, 7, 9401));
    EXPECT_TRUE(back->RowFound());
    EXPECT_EQ(back->Ranghi, 6);
    EXPECT_EQ(back->DescrizioneBatteria, QStringLiteral("P60-6R-8C R410A 950x690 2.5"));
    EXPECT_DOUBLE_EQ(back->ValoreSelezioneED, 13.62);   // as a row of an earlier release: the result
    EXPECT_TRUE(back->StoredEmpty("PORTATALIQKG"));     // the rating of the opened coil gives it
    EXPECT_FALSE(back->StoredEmpty("DescrizioneBatteria"));
}

TEST_F(EvaporatorTest, AUnitWithAnEvaporatorSavedAndLoadedAsTheProgramDoes)
{
    ASSERT_TRUE(openOffer());
    const QString saved = COffer::s_machinesConnection;
    COffer::s_machinesConnection = g_dsMacchine.connectionName();
    qv::StoredUnit stored;
    qv::UnitEnvironment env;
    env.userName = QStringLiteral("User");
    qv::OfferNumberDialog() = [](int proposed) { return std::optional<int>(proposed); };
    qv::InitNewUnit(*unit, stored, true, env);
    unit->IDMacchina = 3;
    unit->NumeroMacchina = 3;
    unit->Portata = unit->Portatarip = 6000;
    unit->Base1 = unit->Base1Rip = 950;
    unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 690;
    unit->CreateSezione(16);
    CBatteriaEvapSect *c = evaporator();
    c->CalcLunghezza(3);
    calculated(c, 5);
    c->Potenza = 39600.0;
    c->NCGAS = 2;
    c->Collout = QStringLiteral("35 mm");
    ASSERT_TRUE(qv::SaveNewOffer(*unit, stored, m_db, env, qv::SaveOptions()));
    const int idOffer = unit->IDOffer;

    unit->RemoveAllSezioni();
    ASSERT_TRUE(qv::LoadOfferta(*unit, stored, m_db, idOffer, -1, env));
    CBatteriaEvapSect *back = nullptr;
    for (const qv::SectionRow &r : stored.sections) {
        CBaseSect *s = unit->CreateSezione(r.IDSezione);
        ASSERT_NE(s, nullptr);
        renumber();
        s->CalcLunghezza(3);
        const bool loaded = s->LoadFromDB(m_db, unit->IDOfferRighe, r.IDSezOfferta);
        if (auto *k = dynamic_cast<CBatteriaEvapSect *>(s)) {
            EXPECT_TRUE(loaded);
            back = k;
        }
    }
    qv::OfferNumberDialog() = nullptr;
    COffer::s_machinesConnection = saved;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_nTipo, 1);
    EXPECT_EQ(back->Ranghi, 5);
    EXPECT_DOUBLE_EQ(back->Potenza, 39600.0);
    EXPECT_EQ(back->NCGAS, 2);
    EXPECT_EQ(back->Collout, QStringLiteral("35 mm"));
}
