// The multizone section and the gas heater in a unit of the sample
// installation: the multizone's size row, its damper actuator codes and its
// parts kept through the offer database; the gas heater's burner choice
// (required power, outlet air, the 400 Pa rule, the gas connection, the
// module by regulation kind), its input checks and its inputs kept through
// the offer database with the burner chosen again.

#include "KindsFixture.h"
#include "OfferStoreFixture.h"

#include "core/NumberText.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/other/GasHeater.h"
#include "sections/other/MultizonaSect.h"

#include <QSqlQuery>
#include <cmath>
#include <memory>

namespace {

using kindstest::KindsTest;

class MultizoneGasTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        // Size key 5 of the sample: 1,050 x 750 mm.
        unit->IDMacchina = unit->NumeroMacchina = 5;
        unit->Base = unit->BASE2 = 1050;
        unit->Altezza = unit->ALTEZZA2 = 750;
        unit->Portata = 5000;
        // The sample's options these rules read.
        QSqlQuery q(qv::sectMachinesDb());
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT NOMEVALORE, VALORE FROM [VALORI STANDARD] WHERE NOMEVALORE LIKE "
                                                        "'AREASERRSERVO%' OR NOMEVALORE IN ('MAXTEMPWARNING', 'STEPLEN', "
                                                        "'TIPODPSERRANDA', 'TIPOCALCOLOGASHEATER')"))));
        while (q.next())
            OptionValues.insert(q.value(0).toString(), q.value(1).toDouble());
        ASSERT_EQ(GetOptionValue(QStringLiteral("AREASERRSERVO2")), 0.8);
    }
    void TearDown() override
    {
        m_grids.clear();
        KindsTest::TearDown();
    }
    template <class T> T *addSection(int code)
    {
        T *s = add<T>(code);
        if (!s)
            return nullptr;
        auto grid = std::make_shared<qv::SectionGridLogic>();
        grid->m_pSection = s;
        grid->LoadAccessori(false);
        m_grids.insert(s, grid);
        renumber();
        s->CalcLunghezza(unit->IDMacchina);
        return s;
    }
    void choose(CBaseSect *s, int accessory, int value)
    {
        qv::SectionGridLogic &grid = *m_grids.value(s);
        const int row = grid.FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        grid.SetCellValue(row, value);
        grid.OnCommand(row, 1, 1);
        ASSERT_EQ(s->GetValAccessorio(accessory), value);
    }
    // A column of the sample's MULTIZONA row of a size key.
    static int sizeColumn(int key, const char *column)
    {
        QSqlQuery q(qv::sectMachinesDb());
        q.prepare(qv::sqlFor(q, QStringLiteral("SELECT %1 FROM MULTIZONA WHERE IDMacchina = ?").arg(QLatin1String(column))));
        q.addBindValue(key);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }
    // A gas heater with a power input from an inlet temperature.
    CGasHeater *heater(double power, double inlet)
    {
        auto *g = addSection<CGasHeater>(41);
        if (g) {
            g->TIPOPOTENZA = 1;
            g->POTENZA = power;
            g->TGIN = inlet;
            g->URIN = 50.0;
        }
        return g;
    }

    QHash<CBaseSect *, std::shared_ptr<qv::SectionGridLogic>> m_grids;
    qv::MessageBoxRecorder m_boxes;
};

// ---- multizone ------------------------------------------------------------------------

TEST_F(MultizoneGasTest, Type31MakesTheMultizoneSectionThatAnswers15)
{
    for (int code : {15, 31}) {
        auto *m = addSection<CMultizonaSect>(code);
        ASSERT_NE(m, nullptr) << code;
        EXPECT_EQ(m->m_nTipo, 15) << code;
        EXPECT_EQ(m->GetTipo(), 15) << code;
    }
}

TEST_F(MultizoneGasTest, TheSizeRowFixesTheCoilFacesAndTheHeight)
{
    auto *m = addSection<CMultizonaSect>(15);
    ASSERT_NE(m, nullptr);
    const QList<qint32> &d = m->SizeData();
    EXPECT_EQ(d.at(1), sizeColumn(5, "ALTEZZA"));
    EXPECT_EQ(d.at(2), sizeColumn(5, "LUNGHEZZA"));
    EXPECT_EQ(d.at(7), sizeColumn(5, "LUNGHEZZASEP"));
    EXPECT_EQ(m->HeatingCoil().AltAlettata, sizeColumn(5, "HALETTATACALDA"));
    EXPECT_EQ(m->CoolingCoil().AltAlettata, sizeColumn(5, "HALETTATAFREDDA"));
    EXPECT_EQ(m->HeatingCoil().BaseAlettata, sizeColumn(5, "LALETTATACALDA"));
    EXPECT_EQ(m->CoolingCoil().BaseAlettata, sizeColumn(5, "LALETTATAFREDDA"));
    // Coils not yet calculated: the section is not, and has no length.
    EXPECT_FALSE(m->IsCalcolata());
    EXPECT_EQ(m->GetLunghezza(), -1);
    EXPECT_EQ(m->GetAltezza(), 0);
    EXPECT_EQ(m->GetPerditaCarico(0), -1.0);

    // A size without a row: entries 0-5 cleared, 6 and 7 and the coils' faces kept.
    const double coldLength = m->CoolingCoil().BaseAlettata;
    m->CalcLunghezza(77);
    EXPECT_EQ(m->SizeData().mid(0, 6), QList<qint32>(6, 0));
    EXPECT_EQ(m->SizeData().at(6), sizeColumn(5, "LALETTATAFREDDA"));
    EXPECT_EQ(m->SizeData().at(7), sizeColumn(5, "LUNGHEZZASEP"));
    EXPECT_EQ(m->CoolingCoil().BaseAlettata, coldLength);
}

TEST_F(MultizoneGasTest, ActuatorCodesByDamperArea)
{
    // The sample's AREASERRSERVO1-6: 0.4, 0.8, 1.5, 2.5, 4, 6 m2.
    const struct {
        double area;
        QStringList codes;
    } cases[] = {
        {0.3, {"SRVPROP1", "SRVONOFF1", "ACC05A"}},
        {0.5, {"SRVPROP2", "SRVONOFF2", "ACC05B"}},
        {0.8, {"SRVPROP2", "SRVONOFF2", "ACC05B"}},
        {5.0, {"SRVPROP6", "SRVONOFF6", "ACC05F"}},
        {6.5, {"-1", "-1", "-1"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CMultizonaSect::ActuatorCodes(c.area), c.codes) << c.area;
}

TEST_F(MultizoneGasTest, ActuatorLinesOfTheSizedDampersCarryTheirAreasCodes)
{
    auto *m = addSection<CMultizonaSect>(15);
    ASSERT_NE(m, nullptr);
    m->CheckDimensioni(0);
    // Proportional actuator on the heating side, on/off on the cooling side.
    for (int which : {1, 3}) {
        CSerrandeSect *d = m->Damper(which);
        ASSERT_GT(d->m_serranda.dimB * d->m_serranda.dimH, 0.0) << which;
        d->SetValAccessorio(222, which == 1 ? 644 : 631);
    }
    m->CalcPrezzo();
    for (int side : {0, 1}) {
        CSerrandeSect *d = m->Damper(side == 0 ? 1 : 3);
        const QStringList codes = CMultizonaSect::ActuatorCodes(d->m_serranda.dimB * d->m_serranda.dimH / 1e6);
        const int line = m->m_lineaAttuatore[side];
        ASSERT_GE(line, 0) << side;
        EXPECT_EQ(m->m_aPrezzi.at(line).codArt, side == 0 ? codes.at(0) : codes.at(1)) << side;
        EXPECT_GT(m->m_aPrezzi.at(line).prezzo.toDouble(), 0.0) << side;
        EXPECT_GE(m->m_aPrezzi.at(line).qta, 1.0);
    }
    // Both sides without dampers: no damper, actuator or net lines, no damper weight.
    for (int which : {1, 3})
        m->Damper(which)->SetValAccessorio(182, 485);
    m->CalcPrezzo();
    EXPECT_EQ(m->m_lineaAttuatore[0], -1);
    EXPECT_EQ(m->m_lineaAttuatore[1], -1);
    EXPECT_EQ(m->m_aPrezzi.at(1).qta, 0.0);
    EXPECT_EQ(m->m_aPrezzi.at(2).qta, 0.0);
    // Lines 0-2 and the two coils' totals.
    EXPECT_EQ(m->m_aPrezzi.size(), 5);
    EXPECT_EQ(m->m_pesiSerrande[0] + m->m_pesiSerrande[1], 0.0);
}

TEST_F(MultizoneGasTest, TheHeatingSideDampersWallIsThePartAboveTheSupplyBranch)
{
    auto *m = addSection<CMultizonaSect>(15);
    ASSERT_NE(m, nullptr);
    unit->m_profilo0 = 30;
    unit->m_profilo2 = 40;
    const int h = sizeColumn(5, "ALTEZZA");
    ASSERT_GT(h, 0);
    CSerrandeSect *heating = m->Damper(1);
    CSerrandeSect *cooling = m->Damper(3);
    // Taller than the unit: two profile offsets below the heating deck; as
    // high as the unit: the profile's extra height.
    for (const int unitHeight : {h - 100, h}) {
        unit->Altezza = unit->ALTEZZA2 = qint16(unitHeight);
        const int net99 = unit->GetNetAltezzaAt(99);
        const double below = m->GetMonoblocco() != 0 ? 40.0 : 60.0;
        EXPECT_EQ(heating->GetNetAltezza(), std::max(0, int(h - 60 - net99 - below))) << unitHeight;
        EXPECT_EQ(m->GetNetAltezza(heating), heating->GetNetAltezza());
        if (unitHeight < h)
            EXPECT_GT(heating->GetNetAltezza(), 0);
        // The cooling side answers the framework's rule.
        EXPECT_EQ(cooling->GetNetAltezza(), cooling->CBaseSect::GetNetAltezza()) << unitHeight;
    }
    // A unit as tall as the section leaves no room: never below 0.
    unit->Altezza = unit->ALTEZZA2 = qint16(h + 500);
    EXPECT_EQ(heating->GetNetAltezza(), 0);
}

class MultizoneStoreTest : public kindstest::WithOfferStore<MultizoneGasTest> {
protected:
    int scalar(const QString &sql)
    {
        QSqlQuery q(m_db);
        return q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0).toInt() : -1;
    }
    bool load()
    {
        const int idOffer = unit->IDOffer, row = unit->IDOfferRighe;
        unit->RemoveAllSezioni();
        m_grids.clear();
        if (!qv::LoadOfferta(*unit, m_stored, m_db, idOffer, row, m_env))
            return false;
        for (const qv::SectionRow &r : m_stored.sections) {
            CBaseSect *s = unit->CreateSezione(r.IDSezione);
            if (!s)
                return false;
            // The page's grid is made before the section is read, as the main window does.
            auto grid = std::make_shared<qv::SectionGridLogic>();
            grid->m_pSection = s;
            grid->LoadAccessori(false);
            m_grids.insert(s, grid);
            s->m_nIdSezOfferta = r.IDSezOfferta;
            s->CalcLunghezza(unit->IDMacchina);
            if (!s->LoadFromDB(m_db, unit->IDOfferRighe, r.IDSezOfferta))
                return false;
        }
        renumber();
        return true;
    }
};

TEST_F(MultizoneStoreTest, AnUncalculatedMultizoneKeepsItsLinkedPartsOutletsAndCoilInputs)
{
    qv::InitNewUnit(*unit, m_stored, true, m_env);
    unit->IDMacchina = unit->NumeroMacchina = 5;
    auto *m = addSection<CMultizonaSect>(15);
    ASSERT_NE(m, nullptr);
    m->m_nPartenze = 4;
    m->HeatingCoil().Tgin = -7.5;
    m->HeatingCoil().PORT = 2800;
    m->CoolingCoil().Tgin = 31.5;
    m->CoolingCoil().PORT = 3200;
    m->Damper(3)->SetValAccessorio(222, 644);
    ASSERT_FALSE(m->IsCalcolata());
    ASSERT_TRUE(save()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const int key = m->m_nIdSezOfferta;
    ASSERT_GT(key, 0);
    // Four part rows linked to the section's row: two damper sets and the two coils.
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDSezione FROM offerta_sezioni WHERE IDSEZPADRE = %1 AND Crea = 1 "
                                                    "ORDER BY IDSezOfferta").arg(key))));
    QList<int> types;
    while (q.next())
        types << q.value(0).toInt();
    EXPECT_EQ(types, (QList<int>{27, 27, 4, 3}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NPARTENZE FROM SEZIONE_MULTIZONA WHERE IDSEZOFFERTA = %1").arg(key)), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTERIE WHERE IDSEZOFFERTA IN (SELECT IDSezOfferta "
                                    "FROM offerta_sezioni WHERE IDSEZPADRE = %1)").arg(key)),
              2);

    ASSERT_TRUE(load());
    ASSERT_EQ(unit->GetNumSezioni(), 1);
    auto *m2 = dynamic_cast<CMultizonaSect *>(unit->GetSezione(0));
    ASSERT_NE(m2, nullptr);
    EXPECT_EQ(m2->m_nPartenze, 4);
    EXPECT_EQ(m2->HeatingCoil().Tgin, -7.5);
    EXPECT_EQ(m2->HeatingCoil().PORT, 2800.0);
    EXPECT_EQ(m2->CoolingCoil().Tgin, 31.5);
    EXPECT_EQ(m2->CoolingCoil().PORT, 3200.0);
    EXPECT_EQ(m2->HeatingCoil().m_nTipo, 4);
    EXPECT_EQ(m2->CoolingCoil().m_nTipo, 3);
    EXPECT_EQ(m2->Damper(3)->GetValAccessorio(222), 644);

    // Rows written before the link was stored: the four that follow the section's key.
    const int key2 = m2->m_nIdSezOfferta;
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE offerta_sezioni SET IDSEZPADRE = NULL WHERE IDSEZPADRE = %1").arg(key2))));
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDSezOfferta BETWEEN %1 AND %2 "
                                                    "AND Crea = 1").arg(key2 + 1).arg(key2 + 4))));
    ASSERT_TRUE(q.next());
    ASSERT_EQ(q.value(0).toInt(), 4);
    ASSERT_TRUE(load());
    auto *m3 = dynamic_cast<CMultizonaSect *>(unit->GetSezione(0));
    ASSERT_NE(m3, nullptr);
    EXPECT_EQ(m3->CoolingCoil().Tgin, 31.5);
    EXPECT_EQ(m3->Damper(3)->GetValAccessorio(222), 644);
}

// ---- gas heater -------------------------------------------------------------------------

TEST_F(MultizoneGasTest, OutletOfAHundredKilowattsFromMinusFive)
{
    // 100 x 860 / (5000 x 1.204 x 0.24) - 5.
    const double expected = RoundToDecimals(100.0 * 860.0 / (5000.0 * 1.204 * 0.24) - 5.0, 2);
    EXPECT_DOUBLE_EQ(expected, 54.52);
    EXPECT_DOUBLE_EQ(CGasHeater::OutletFor(100.0, 5000.0, -5.0), expected);
    // The section: ME2 execution; 54.52 C before the fan passes the warning limit of 40 C.
    unit->Portata = 5000;
    auto *g = heater(100.0, -5.0);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(add<CBaseSect>(21), nullptr);   // the supply fan after the heater
    renumber();
    ASSERT_FALSE(g->IsAfterFan());
    ASSERT_EQ(g->Execution(), QStringLiteral("ME2"));
    m_boxes.clear();
    g->Calcola(false);
    EXPECT_DOUBLE_EQ(g->TGOUT, expected);
    EXPECT_DOUBLE_EQ(g->POTENZARICHIESTA, 100.0);
    EXPECT_EQ(g->POTENZABRUCIATORE, 0.0);
    EXPECT_FALSE(g->IsCalcolata());
    EXPECT_TRUE(m_boxes.texts().contains(InterfaceLanguage().GetText(30125))) << m_boxes.texts().join('|').toStdString();
    // ME1 refuses an inlet below 5 C.
    choose(g, CGasHeater::AccExecution, 989);
    g->Calcola(true);
    EXPECT_EQ(g->m_nIdCaption, 166804);
    EXPECT_FALSE(g->IsCalcolata());
}

TEST_F(MultizoneGasTest, ABurnerAtExactly400PaIsTakenAbove400TheNextRow)
{
    // GG 30: 80 Pa at 2,000 m3/h, i.e. 400 Pa at 10,000 m3/h; GG 50 the next row.
    const struct {
        int flow;
        const char *model;
        double drop;
    } cases[] = {{10000, "GG 30", 400.0}, {10003, "GG 50", 300.1}};
    for (const auto &c : cases) {
        unit->RemoveAllSezioni();
        m_grids.clear();
        unit->Portata = c.flow;
        auto *g = heater(30.0, 10.0);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->Calcola(true), CGasHeater::CalcResult::Chosen) << c.flow << g->m_nIdCaption;
        EXPECT_TRUE(g->MODELLO.startsWith(QLatin1String(c.model) + QStringLiteral("-ME2"))) << g->MODELLO.toStdString();
        EXPECT_DOUBLE_EQ(g->GetPerditaCarico(0), c.drop);
        EXPECT_TRUE(g->IsCalcolata());
        EXPECT_GT(g->GetPeso(), g->PESO);
    }
}

TEST_F(MultizoneGasTest, GasConnectionBySizeOfThePower)
{
    const struct {
        double power;
        int size;
    } cases[] = {{30.0, 20}, {50.0, 20}, {50.01, 40}, {100.0, 40}, {100.01, 50}};
    unit->Portata = 20000;
    for (const auto &c : cases) {
        EXPECT_EQ(CGasHeater::GasConnection(c.power), c.size) << c.power;
        unit->RemoveAllSezioni();
        m_grids.clear();
        auto *g = heater(c.power, 0.0);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->Calcola(true), CGasHeater::CalcResult::Chosen) << c.power << g->m_nIdCaption;
        EXPECT_EQ(g->ATTACCOGAS, c.size) << c.power;
        EXPECT_NEAR(g->PORTATAGAS, c.power / 8.67, 1e-9);
        EXPECT_NEAR(g->POTENZAFOCOLARE, c.power / 0.91, 1e-9);
    }
}

TEST_F(MultizoneGasTest, TheModuleFollowsTheRegulationAndTheGasParts)
{
    unit->Portata = 10000;
    auto *g = heater(30.0, 10.0);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->Calcola(true), CGasHeater::CalcResult::Chosen);
    ASSERT_EQ(g->TAGLIABRUCIATORE, 1);
    // 991 asks STADIO 1: the one-stage gas train, the panels, controls, burner code.
    EXPECT_EQ(g->m_codiciModulo, (QStringList{"RAMPA1-S1", "PANN-GG1", "", "QUADRO-S1", "SONDA-GG", "GG1-ME2"}));
    EXPECT_EQ(g->m_codiceModulo, QStringLiteral("ME2-1"));
    EXPECT_EQ(g->MODELLO, QStringLiteral("GG 30-ME2 RAMPA1-S1 PANN-GG1"));
    // 993 asks STADIO 3, whose module prices the burner with a code of its own
    // (so the gas train's first code is not priced); 1017 adds filter and stabiliser.
    choose(g, CGasHeater::AccRegulation, 993);
    choose(g, CGasHeater::AccGasParts, 1017);
    ASSERT_TRUE(g->SelectBurner());
    EXPECT_EQ(g->m_codiciModulo,
              (QStringList{"RAMPA1-S3", "PANN-GG1", "BRU-GG1-S3", "QUADRO-S3", "SONDA-GG", "FILTROGAS1", "STABGAS1", "GG1-ME2"}));
    g->CalcPrezzo();
    ASSERT_EQ(g->m_aPrezzi.size(), g->m_codiciModulo.size() + 1);
    EXPECT_EQ(g->m_aPrezzi.at(0).prezzo.toDouble(), 0.0);
    EXPECT_GT(g->m_aPrezzi.at(2).prezzo.toDouble(), 0.0);
    EXPECT_EQ(g->m_aPrezzi.at(2).codArt, QStringLiteral("BRU-GG1-S3"));
    // The smallest burner is not made modulating: the calculation refuses it.
    EXPECT_EQ(g->Calcola(true), CGasHeater::CalcResult::Refused);
    EXPECT_EQ(g->m_nIdCaption, 166800);
}

TEST_F(MultizoneGasTest, InputChecksStopTheCalculation)
{
    const struct {
        qint16 mode;
        double value, inlet;
        int flow;
        int text;
    } cases[] = {
        {2, 10.0, 10.0, 5000, 60420},   // outlet equal to the inlet (the burner's own text)
        {2, 5.0, 10.0, 5000, 60420},    // outlet below the inlet
        {1, 0.0, 10.0, 5000, 148010},   // no power
        {1, 50.0, 10.0, 0, 47620},      // no air flow
    };
    for (const auto &c : cases) {
        unit->RemoveAllSezioni();
        m_grids.clear();
        unit->Portata = c.flow;
        auto *g = heater(c.value, c.inlet);
        ASSERT_NE(g, nullptr);
        g->TIPOPOTENZA = c.mode;
        m_boxes.clear();
        EXPECT_EQ(g->Calcola(false), CGasHeater::CalcResult::InputRefused) << c.text;
        EXPECT_EQ(m_boxes.texts(), QStringList{InterfaceLanguage().GetText(c.text)}) << c.text;
        EXPECT_FALSE(m_boxes.texts().join(QString()).contains(QStringLiteral("liquid"))) << c.text;
        EXPECT_EQ(g->m_bCalcTentato, 0);
        EXPECT_FALSE(g->IsCalcolata());
    }
    // An inlet that is no air, in either input mode: refused and named,
    // never an outlet computed from it.
    ASSERT_FALSE(InterfaceLanguage().GetText(166807).trimmed().isEmpty());
    for (qint16 mode : {qint16(1), qint16(2)}) {
        for (double inlet : {std::nan(""), HUGE_VAL, -300.0}) {
            unit->RemoveAllSezioni();
            m_grids.clear();
            unit->Portata = 5000;
            auto *g = heater(mode == 2 ? 30.0 : 50.0, inlet);
            ASSERT_NE(g, nullptr);
            g->TIPOPOTENZA = mode;
            m_boxes.clear();
            EXPECT_EQ(g->Calcola(false), CGasHeater::CalcResult::InputRefused) << mode << " " << inlet;
            ASSERT_EQ(m_boxes.texts().size(), 1) << mode << " " << inlet;
            EXPECT_TRUE(m_boxes.texts().at(0).startsWith(InterfaceLanguage().GetText(166807))) << m_boxes.texts().at(0).toStdString();
            EXPECT_FALSE(g->HasOutlet());
            EXPECT_EQ(g->TGOUT, 0.0);
            EXPECT_FALSE(g->IsCalcolata());
        }
    }
    // Mode 2 from 10 C to 30 C at 5,000 m3/h: P = 5000 x 1.204 x 0.24 x 20 / 860.
    unit->RemoveAllSezioni();
    unit->Portata = 5000;
    auto *g = heater(30.0, 10.0);
    g->TIPOPOTENZA = 2;
    ASSERT_EQ(g->Calcola(true), CGasHeater::CalcResult::Chosen) << g->m_nIdCaption;
    EXPECT_DOUBLE_EQ(g->POTENZARICHIESTA, RoundToDecimals(5000 * 1.204 * 0.24 * 20 / 860.0, 2));
    EXPECT_NEAR(g->TGOUT, 30.0, 0.01);
}

class GasStoreTest : public kindstest::WithOfferStore<MultizoneGasTest> {};

TEST_F(GasStoreTest, InputsAreKeptWithOrWithoutABurnerAndTheBurnerIsChosenAgain)
{
    qv::InitNewUnit(*unit, m_stored, true, m_env);
    unit->IDMacchina = unit->NumeroMacchina = 5;
    unit->Base = unit->BASE2 = 1050;
    unit->Altezza = unit->ALTEZZA2 = 750;
    unit->Portata = 10000;
    auto *g = heater(30.0, 10.0);
    ASSERT_NE(g, nullptr);
    auto *idle = heater(0.0, 12.5);   // never calculated
    ASSERT_NE(idle, nullptr);
    choose(idle, CGasHeater::AccCompartment, 1000);
    ASSERT_EQ(g->Calcola(true), CGasHeater::CalcResult::Chosen);
    const QString model = g->MODELLO;
    ASSERT_TRUE(save()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    QSqlQuery q(m_db);
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM [SEZIONE_BRUCIATORI] WHERE IDOFFER = %1").arg(unit->IDOfferRighe))));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);

    // Read back: the burner of the stored inputs, the idle one's inputs and accessory.
    const int idOffer = unit->IDOffer, row = unit->IDOfferRighe;
    unit->RemoveAllSezioni();
    m_grids.clear();
    ASSERT_TRUE(qv::LoadOfferta(*unit, m_stored, m_db, idOffer, row, m_env));
    QList<CGasHeater *> read;
    for (const qv::SectionRow &r : m_stored.sections) {
        CBaseSect *s = unit->CreateSezione(r.IDSezione);
        ASSERT_NE(s, nullptr);
        auto grid = std::make_shared<qv::SectionGridLogic>();
        grid->m_pSection = s;
        grid->LoadAccessori(false);
        m_grids.insert(s, grid);
        renumber();
        s->m_nIdSezOfferta = r.IDSezOfferta;
        s->CalcLunghezza(unit->IDMacchina);
        ASSERT_TRUE(s->LoadFromDB(m_db, unit->IDOfferRighe, r.IDSezOfferta));
        read << dynamic_cast<CGasHeater *>(s);
    }
    ASSERT_EQ(read.size(), 2);
    EXPECT_TRUE(read.at(0)->IsCalcolata()) << read.at(0)->m_nIdCaption;
    EXPECT_EQ(read.at(0)->MODELLO, model);
    EXPECT_DOUBLE_EQ(read.at(0)->GetPerditaCarico(0), 400.0);
    EXPECT_FALSE(read.at(1)->IsCalcolata());
    EXPECT_EQ(read.at(1)->TGIN, 12.5);
    EXPECT_EQ(read.at(1)->GetValAccessorio(CGasHeater::AccCompartment), 1000);

    // A row written without its input mode reads as mode 1.
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("UPDATE [SEZIONE_BRUCIATORI] SET TIPOPOTENZA = NULL"))));
    read.at(0)->TIPOPOTENZA = 2;
    ASSERT_TRUE(read.at(0)->LoadFromDB(m_db, unit->IDOfferRighe, read.at(0)->m_nIdSezOfferta));
    EXPECT_EQ(read.at(0)->TIPOPOTENZA, 1);
}

} // namespace
