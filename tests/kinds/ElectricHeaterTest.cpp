// The electric heater section on the sample installation: the unit makes it
// from code 5, its calculation gives the temperature rise of its power at the
// unit's air flow, its price codes, price lines, length and report values, and
// its row survives a save, a reload and a second save.

#include "KindsFixture.h"
#include "OfferStoreFixture.h"

#include "core/SqlDialect.h"
#include "offer/OfferPersistence.h"
#include "platform/MessageBox.h"
#include "core/NumberText.h"
#include "sections/coils/BatteriaElettricaSect.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <optional>

#include "support/Recording3D.h"

#include <memory>

namespace {

using kindstest::KindsTest;

class ElectricHeaterTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->Portata = 3000;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->NumeroMacchina = 3;
        // The installation's heater options (sample VALORI STANDARD).
        setOption("MAXTEMPOUT", 50);
        setOption("MAXTEMPWARNING", 40);
        setOption("TIPOCALCBATTELET", 0);
        setOption("TIPOPRICEBATTELET", 0);
        setOption("SPESSOREBATTELETTRICA", 300);
    }
    // A heater appended to the unit and sized for size key 3.
    CBatteriaElettricaSect *heater()
    {
        auto *h = add<CBatteriaElettricaSect>(5);
        renumber();
        h->CalcLunghezza(3);
        return h;
    }
    qv::MessageBoxRecorder m_boxes;
};

TEST_F(ElectricHeaterTest, TheUnitMakesTheHeaterFromCode5)
{
    CBaseSect *s = unit->CreateSezione(5);
    auto *h = dynamic_cast<CBatteriaElettricaSect *>(s);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->m_nTipo, 5);
    EXPECT_EQ(h->m_strTemplate, QStringLiteral("BattElet.ogl"));
    EXPECT_EQ(h->IdModello, -1);
    EXPECT_EQ(h->Alimentazione, -1);
    EXPECT_FALSE(h->CalcoloValido);
    EXPECT_FALSE(h->IsCalcolata()); // a new heater is not calculated
    EXPECT_EQ(h->GetLimitTemperature(), -999.0);
}

TEST_F(ElectricHeaterTest, TwentyKilowattsAtThreeThousandCubicMetresRaiseTheAirBy19_91K)
{
    CBatteriaElettricaSect *h = heater();
    h->Tgin = 15.0;
    h->Umgin = 50.0;
    h->potenza = 20.0;
    h->nstadi = 3;
    const CBatteriaElettricaSect::Esito e = h->Calcola();
    EXPECT_FALSE(e.fermato);
    EXPECT_EQ(e.testoMessaggio, 0);
    // 20 x 860 / (3000 x 1.2 x 0.24) = 19.907 K
    EXPECT_DOUBLE_EQ(h->DELTA, 19.91);
    EXPECT_DOUBLE_EQ(h->Tgout, 34.91);
    EXPECT_TRUE(h->CalcoloValido);
    EXPECT_TRUE(h->IsCalcolata());
    // Same humidity ratio: the relative humidity falls with the saturation
    // pressure (Magnus: 1.705 kPa at 15 °C, 5.57 kPa at 34.91 °C).
    const auto ps = [](double t) { return 0.61094 * std::exp(17.625 * t / (t + 243.04)); };
    EXPECT_NEAR(h->Umgout, 50.0 * ps(15.0) / ps(34.91), 0.3);
    EXPECT_TRUE(m_boxes.boxes().isEmpty());
}

TEST_F(ElectricHeaterTest, PowerOrRiseAndTheStopsOfTheCalculation)
{
    const struct {
        double power, rise, tin;
        int stages;
        double wantPower, wantRise;
        int message, caption;
        bool valid;
    } cases[] = {
        // The rise gives the power: 10 x 0.24 x 3600 / 860 = 10.05 kW.
        {0, 10, 15, 3, 10.05, 10, 0, 0, true},
        // No power and no rise: nothing computed, and the page is told why.
        {0, 0, 15, 3, 0, 0, 944001, 0, false},
        // Stages below 1 become 1.
        {6, 0, 15, 0, 6, 5.97, 0, 0, true},
        // 60 kW: 59.72 K, above the outlet limit of 50 °C.
        {60, 0, 15, 3, 60, 59.72, 30120, 0, false},
        // Between the warning (40 °C) and the limit: warned, not valid.
        {30, 0, 15, 3, 30, 29.86, 30121, 0, false},
        // Inlet outside the type's limits (-30 / 65 °C).
        {10, 0, 70, 3, 10, 0, 90153, 0, false},
    };
    for (const auto &c : cases) {
        CBatteriaElettricaSect *h = heater();
        h->potenza = c.power;
        h->DELTA = c.rise;
        h->Tgin = c.tin;
        h->nstadi = c.stages;
        const CBatteriaElettricaSect::Esito e = h->Calcola();
        EXPECT_NEAR(h->potenza, c.wantPower, 1e-9) << c.power << " " << c.rise;
        EXPECT_NEAR(h->DELTA, c.wantRise, 1e-9) << c.power << " " << c.rise;
        EXPECT_EQ(e.testoMessaggio, c.message) << c.power << " " << c.rise;
        EXPECT_EQ(h->CalcoloValido, c.valid) << c.power << " " << c.rise;
        EXPECT_GE(h->nstadi, c.stages == 0 ? 1 : c.stages);
    }
}

TEST_F(ElectricHeaterTest, PowerAboveFiveHundredKilowattsIsRefused)
{
    setOption("MAXTEMPOUT", 1000);
    setOption("MAXTEMPWARNING", -1);
    unit->Portata = 60000;
    for (const double power : {500.0, 500.01}) {
        CBatteriaElettricaSect *h = heater();
        h->Tgin = 10;
        h->potenza = power;
        h->nstadi = 3;
        h->Calcola();
        if (power <= 500) {
            EXPECT_DOUBLE_EQ(h->potenza, 500.0);
            EXPECT_TRUE(h->CalcoloValido);
        } else {
            EXPECT_EQ(h->potenza, 0.0);
            EXPECT_EQ(h->DELTA, 0.0);
            EXPECT_EQ(h->Tgout, 0.0);
            EXPECT_EQ(h->m_nIdCaption, 30316);
            EXPECT_FALSE(h->CalcoloValido);
        }
    }
}

TEST_F(ElectricHeaterTest, PowerRoundedUpToAModelOfTheTable)
{
    setOption("TIPOCALCBATTELET", 4);
    CBatteriaElettricaSect *h = heater();
    h->Tgin = 15;
    h->potenza = 10.0; // the smallest sample model of at least 10 kW is of 12 kW (3 or 6 stages)
    h->nstadi = 1;
    h->Calcola();
    EXPECT_DOUBLE_EQ(h->potenza, 12.0);
    EXPECT_TRUE(h->nstadi == 3 || h->nstadi == 6) << h->nstadi;
    EXPECT_DOUBLE_EQ(h->DELTA, RoundToDecimals(12.0 * 860 / (3600 * 0.24), 2));
    // No model large enough: no model, caption 30315.
    h->potenza = 5000.0;
    h->Calcola();
    EXPECT_EQ(h->IdModello, -1);
    EXPECT_EQ(h->m_nIdCaption, 30315);
}

TEST_F(ElectricHeaterTest, PriceCodesByStagesPowerAndRegulation)
{
    CBatteriaElettricaSect *h = heater();
    QString text;
    const struct {
        int stages;
        const char *code;
    } gsmm[] = {{2, "BATTERIAELETTRICA3"}, {3, "BATTERIAELETTRICA3_3"}, {5, "BATTERIAELETTRICA3_3"},
                {6, "BATTERIAELETTRICA3_5"}};
    for (const auto &c : gsmm) {
        h->nstadi = c.stages;
        EXPECT_EQ(h->GetCodicePrezzo(text, QStringLiteral("@pricegsmm@")), QLatin1String(c.code)) << c.stages;
    }
    const struct {
        double power;
        int regulation;
        const char *code;
    } reg[] = {{10, 1, "REGTYPE_10_1"}, {10.5, 2, "REGTYPE_20_2"}, {60, 0, "REGTYPE_60_0"}, {60.5, 3, "REGTYPE_900_3"},
               {150, 4, ""}, {150.1, 4, "REGTYPE_900_4"}};
    for (const auto &c : reg) {
        h->potenza = c.power;
        h->TipoRegolazione = c.regulation;
        EXPECT_EQ(h->GetCodicePrezzo(text, QStringLiteral("REGULATIONTYPE")), QLatin1String(c.code)) << c.power;
    }
    EXPECT_EQ(h->GetCodicePrezzo(text, QStringLiteral("ELECTRICHEATING")), QStringLiteral("ELECTRICHEATING3"));
    h->nstadi = 4;
    EXPECT_EQ(h->GetParametro(QStringLiteral("nstadi")), 4.0);
}

TEST_F(ElectricHeaterTest, PriceKind0IsTheBasePlusThePricePerWholeKilowatt)
{
    // Sample prices: BATELETBASE 120.00, COSTOKW 18.00 per kW.
    for (const auto &c : {std::pair{12.4, 12}, std::pair{12.5, 13}}) {
        CBatteriaElettricaSect *h = heater();
        h->potenza = c.first;
        h->nstadi = 3;
        h->CalcPrezzo();
        ASSERT_EQ(h->m_aPrezzi.size(), 3);
        EXPECT_EQ(h->m_aPrezzi.at(0).prezzo, Currency(120, 0));
        EXPECT_EQ(h->PrezzoKW, Currency(18, 0));
        EXPECT_EQ(h->m_aPrezzi.at(1).prezzo, Currency(18 * c.second, 0)) << c.first;
        const auto bael = std::find_if(h->m_aDistinta.cbegin(), h->m_aDistinta.cend(),
                                       [](const elemdistbase &e) { return e.codice == QLatin1String("BAEL"); });
        ASSERT_NE(bael, h->m_aDistinta.cend());
        EXPECT_EQ(bael->idDescr, 356020);
        EXPECT_EQ(bael->prezzo, Currency(18 * c.second, 0));
    }
}

TEST_F(ElectricHeaterTest, LengthByStagesElseTheCoilsLength)
{
    // Without a row of enough stages the length is a coil's: the heating
    // coil's at the same size.
    auto *coil = add<CBatteriaSect>(4);
    CBatteriaElettricaSect *h = heater();
    coil->CalcLunghezza(3);
    const int coilLength = coil->GetLunghezza();
    ASSERT_GT(coilLength, 0);
    const struct {
        int stages, length;
    } cases[] = {{1, 400}, {3, 400}, {4, 500}, {9, 600}, {12, 700}, {13, coilLength}};
    for (const auto &c : cases) {
        h->nstadi = c.stages;
        EXPECT_EQ(h->GetLunghezza(), c.length) << c.stages;
    }
}

// The calculated heater in the solid model: its block of the heater's face
// and depth, centred in the module's opening and in the section's length;
// nothing with the components off or before the heater has a face.
TEST_F(ElectricHeaterTest, TheHeaterBlockIsThePartOfTheSolidModel)
{
    // The branch's coil face of the size page.
    unit->Base1 = 700;
    unit->Alt1 = 450;
    CBatteriaElettricaSect *h = heater();
    const auto run = [h](bool components) {
        auto g = std::make_unique<qv::test::Recording3D>();
        g->m_moduli.append(MyModule(0, 0, 0, 2000, 700, 900, 0, 0, 0, CModuleInfo::Defaults()));
        g->m_bComponenti = components;
        h->GetAssemblyInfo(1000, QString(), 0, 200, g.get());
        return g;
    };
    h->Tgin = 15.0;
    h->Umgin = 50.0;
    h->potenza = 20.0;
    h->nstadi = 3;
    EXPECT_TRUE(run(true)->calls.isEmpty());   // no face yet
    ASSERT_FALSE(h->Calcola().fermato);
    ASSERT_GT(h->BaseBatteria * h->AltBatteria, 0);
    const auto g = run(true);
    ASSERT_EQ(g->ops(), QStringList{QStringLiteral("BuildElectricHeater")});
    const qv::test::Recording3D::Call &c = g->calls.first();
    EXPECT_EQ(c.part, QStringLiteral("BATTERIAEL"));
    EXPECT_EQ(c.values.value(QStringLiteral("BASE")), h->BaseBatteria);
    EXPECT_EQ(c.values.value(QStringLiteral("ALT")), h->AltBatteria);
    const double depth = h->Spessore > 0 ? double(h->Spessore) : double(h->GetLunghezza());
    EXPECT_EQ(c.values.value(QStringLiteral("SPESSORE")), depth);
    const double po = unit->GetProfileOffset();
    // Hand 0: X is the block's far face.
    EXPECT_DOUBLE_EQ(c.values.value(QStringLiteral("X")), po + 200 + (h->GetLunghezza() - depth) * 0.5 + depth);
    EXPECT_DOUBLE_EQ(c.values.value(QStringLiteral("Y")), std::max(0.0, 700 - h->AltBatteria) * 0.5);
    EXPECT_DOUBLE_EQ(c.values.value(QStringLiteral("Z")), po + std::max(0.0, 900 - 2 * po - h->BaseBatteria) * 0.5);
    EXPECT_TRUE(run(false)->calls.isEmpty());
}

TEST_F(ElectricHeaterTest, ReportValues)
{
    CBatteriaElettricaSect *h = heater();
    QString text;
    h->CodiceModello = QStringLiteral("BE12-9ABCD");
    h->GetReportVar(1, text);
    EXPECT_EQ(text, QStringLiteral("BE12-9A"));
    h->CodiceModello = QStringLiteral("BE12");
    h->GetReportVar(1, text);
    EXPECT_EQ(text, QStringLiteral("BE12"));
    h->Alimentazione = 2;
    h->GetReportVar(8, text);
    EXPECT_EQ(text, PrintLanguage().GetText(168420) + QStringLiteral(" 240 V. 50 Hz"));
    h->Alimentazione = -1;
    h->GetReportVar(8, text);
    EXPECT_EQ(text, PrintLanguage().GetText(102385) + QStringLiteral(" 400 V. 50 Hz"));
    h->TipoRegolazione = 7;
    h->GetReportVar(239, text);
    EXPECT_EQ(text, QStringLiteral(" "));
    h->TipoRegolazione = 2;
    h->GetReportVar(239, text);
    EXPECT_EQ(text, PrintLanguage().GetText(29070));
    h->potenza = 12.0;
    h->nstadi = 3;
    QStringList lines;
    h->GetDescrizione(lines);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.at(0), PrintLanguage().GetText(102350) + QStringLiteral(" KW 12.00 N° 3 ")
                               + PrintLanguage().GetText(102360));
}

// ---- the offer database ------------------------------------------------------------

class ElectricHeaterStoreTest : public kindstest::WithOfferStore<ElectricHeaterTest> {
protected:
    // Loads the unit as the main window's loader does.
    bool load(int idOffer, int idOfferRighe)
    {
        unit->RemoveAllSezioni();
        if (!qv::LoadOfferta(*unit, m_stored, m_db, idOffer, idOfferRighe, m_env))
            return false;
        for (const qv::SectionRow &row : m_stored.sections) {
            CBaseSect *s = unit->CreateSezione(row.IDSezione);
            if (!s)
                return false;
            s->m_nIdSezOfferta = row.IDSezOfferta;
            s->LoadFromDB(m_db, unit->IDOfferRighe, row.IDSezOfferta);
        }
        renumber();
        return true;
    }
    int heaterRows()
    {
        QSqlQuery q(m_db);
        return q.exec(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTELETTRICA"))) && q.next() ? q.value(0).toInt() : -1;
    }
    CBatteriaElettricaSect *loadedHeater()
    {
        for (CBaseSect *s : unit->Sezioni())
            if (auto *h = dynamic_cast<CBatteriaElettricaSect *>(s))
                return h;
        return nullptr;
    }

};

TEST_F(ElectricHeaterStoreTest, AHeaterSurvivesASecondSaveAndReload)
{
    qv::InitNewUnit(*unit, m_stored, true, m_env);
    unit->IDMacchina = 3;
    unit->Portata = 3000;
    CBatteriaElettricaSect *h = heater();
    h->Tgin = 15.0;
    h->Umgin = 40.0;
    h->potenza = 12.345;
    h->nstadi = 3;
    h->Calcola();
    ASSERT_TRUE(h->IsCalcolata());
    // A new unit calculates its treatments: the heater heats the winter air
    // that reaches the unit's coils, not the air typed before.
    ASSERT_EQ(unit->CALCOLATRATTAMENTI, 1);
    const double inletT = h->Tgin, inletRh = h->Umgin;
    EXPECT_DOUBLE_EQ(inletT, unit->TempIngressoInv);
    EXPECT_DOUBLE_EQ(inletRh, unit->UmIngressoInv);
    const double rise = h->DELTA;
    h->potenza = 12.345; // stored with two decimals
    ASSERT_TRUE(save());
    EXPECT_EQ(heaterRows(), 1);

    // Reloaded, the heater is not calculated; saved again, its row stays.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(load(unit->IDOffer, unit->IDOfferRighe)) << round;
        CBatteriaElettricaSect *back = loadedHeater();
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->CalcoloValido);
        EXPECT_DOUBLE_EQ(back->potenza, 12.35) << round;
        EXPECT_DOUBLE_EQ(back->DELTA, rise) << round;
        EXPECT_EQ(back->nstadi, 3);
        EXPECT_DOUBLE_EQ(back->Tgin, inletT);
        EXPECT_DOUBLE_EQ(back->Umgin, inletRh);
        EXPECT_EQ(back->TipoRegolazione, 0);
        // An edit not calculated yet does not replace the stored values.
        back->potenza = 99.0;
        back->nstadi = 9;
        unit->m_bNuovaOfferta = unit->m_bNuovaUnita = false;
        ASSERT_TRUE(save()) << round;
        EXPECT_EQ(heaterRows(), 1) << round;
    }
}

TEST_F(ElectricHeaterStoreTest, AHeaterNeverCalculatedLeavesNoRowAndItsLoadFails)
{
    qv::InitNewUnit(*unit, m_stored, true, m_env);
    unit->IDMacchina = 3;
    heater();
    ASSERT_TRUE(save());
    EXPECT_EQ(heaterRows(), 0);
    CBatteriaElettricaSect fresh;
    fresh.m_pOffer = unit.get();
    EXPECT_FALSE(fresh.LoadFromDB(m_db, unit->IDOfferRighe, unit->GetSezione(0)->m_nIdSezOfferta));
    EXPECT_EQ(fresh.potenza, 0.0);
}

TEST_F(ElectricHeaterStoreTest, TheRegulationColumnLoadsNoLowerThanZero)
{
    for (const auto &c : {std::pair{-3, 0}, std::pair{2, 2}}) {
        QSqlQuery q(m_db);
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("DELETE FROM SEZIONE_BATTELETTRICA"))));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO SEZIONE_BATTELETTRICA (IDOFFER, IDSEZOFFERTA, NSTADI, POTENZA, "
                                                        "DELTA, IDBATTERIA, TGIN, UMGIN, TIPOREGOLAZIONE) VALUES (1, 77, 6, 24, 10, 3, "
                                                        "12, 30, %1)")
                                                 .arg(c.first))));
        CBatteriaElettricaSect h;
        h.m_pOffer = unit.get();
        ASSERT_TRUE(h.LoadFromDB(m_db, 1, 77));
        EXPECT_EQ(h.TipoRegolazione, c.second);
        EXPECT_EQ(h.nstadi, 6);
        EXPECT_DOUBLE_EQ(h.potenza, 24.0);
        EXPECT_DOUBLE_EQ(h.Tgin, 12.0);
    }
}

} // namespace
