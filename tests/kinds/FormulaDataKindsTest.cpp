// The sample's formulas that use the formula data functions: the extra
// assembly minutes of the work-time table, evaluated for the balancing plenum
// in two units and counted in its work times.

#include "KindsFixture.h"

#include "calc/FormulaParser.h"
#include "core/SqlDialect.h"
#include "offer/Offer.h"
#include "platform/MessageBox.h"
#include "sections/framework/SectAccessoriesUnit.h"
#include "sections/other/Plenum.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cmath>

namespace {

using kindstest::KindsTest;

struct BlockRow {
    QString condition, multiplier;
};

// The rows 22-34 of the installation's work-time table.
QMap<int, BlockRow> formulaRows()
{
    QMap<int, BlockRow> rows;
    QSqlQuery q(qv::sectMachinesDb());
    if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT IDTEMPO, CONDIZIONE, MOLTIPLICATORE FROM TEMPILAMIERE "
                                             "WHERE IDTEMPO BETWEEN 22 AND 34"))))
        return rows;
    while (q.next())
        rows.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString()});
    return rows;
}

// What each row's formulas give in a unit; a multiplier of -2 is not looked at.
struct Expected {
    int id;
    double condition;
    double multiplier;
};

class SampleFormulasTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        COffer::ResetProductionTables();
        unit->Viteria = 1;
        unit->SPESVITERIA = 3;
        unit->Base = unit->BASE2 = 800;
        unit->Altezza = unit->ALTEZZA2 = 550;
    }
    void TearDown() override
    {
        COffer::ResetProductionTables();
        KindsTest::TearDown();
    }
    CPlenum *plenum()
    {
        auto *p = add<CPlenum>(24);
        return p;
    }
    void size()
    {
        renumber();
        EXPECT_TRUE(unit->SetMacchina(3, -1, -1));
    }
    void check(CPlenum *p, const std::vector<Expected> &expected)
    {
        const QMap<int, BlockRow> rows = formulaRows();
        ASSERT_EQ(rows.size(), 13);
        for (const Expected &e : expected) {
            ASSERT_TRUE(rows.contains(e.id)) << e.id;
            EXPECT_DOUBLE_EQ(unit->EvaluateFormula(rows[e.id].condition, p), e.condition) << e.id;
            if (e.multiplier != -2) {
                EXPECT_DOUBLE_EQ(unit->EvaluateFormula(rows[e.id].multiplier, p), e.multiplier) << e.id;
            }
        }
    }
    // The assembly minutes of a part in the section's work times.
    static double assembly(CPlenum *p, const char *part)
    {
        for (const tempi &t : std::as_const(p->m_aTempiLamiere))
            if (t.descrizione == QStringLiteral("ASSEMBLY %1").arg(QLatin1String(part)))
                return t.tempo;
        return -1;
    }
    qv::MessageBoxRecorder boxes;
};

} // namespace

TEST_F(SampleFormulasTest, EveryDataFunctionIsUsed)
{
    const QMap<int, BlockRow> rows = formulaRows();
    QString all;
    for (const BlockRow &r : rows)
        all += r.condition + QLatin1Char(' ') + r.multiplier + QLatin1Char(' ');
    for (const char *name : {"PRTABLE", "PRSERR", "DBTABLE", "TMTABLE", "ISBATTERIA", "ISTRATTAMENTO", "ISFILTER",
                             "ISPLENUM", "TIPOSECT", "ISPEZ(", "ISOMEGA", "GETSEZDATO", "SECTTYPE", "PRIMOTRAT",
                             "ULTIMOTRAT", "ISUMIDIF", "ISISPEZIONE", "ISBATFREDDA", "ISBATCALDA"})
        EXPECT_TRUE(all.contains(QLatin1String(name))) << name;
}

// Filter, cooling coil, the plenum, heating coil (the coils and the filter
// stand in for their kinds). Size 3 has 4 fixings per side; at 800 mm a
// bend takes 0.36 minutes.
TEST_F(SampleFormulasTest, PlenumBetweenTwoCoils)
{
    addNeighbour(10, 600);
    addNeighbour(3, 600);
    CPlenum *p = plenum();
    addNeighbour(2, 400);
    ASSERT_TRUE(p);
    size();
    check(p, {{22, 1, 4},
              {23, 1, 1},
              {24, 1, 1},
              {25, 1, 1.44},
              {26, 0, -2},
              {27, 0, -2},
              {28, 0, 0},   // the heating coil is no plain section
              {29, 0, -2},
              {30, 0, -2},
              {31, 2, -2},  // the type of the next section
              {32, 1, -2},  // the rain-hood list (16) prices a hood of the unit's width
              {33, 0, -2},
              {34, 0, -2}});
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
    // A damper list without a price for the width: the evaluator says so once.
    EXPECT_DOUBLE_EQ(unit->EvaluateFormula(QStringLiteral("=PRSERR(17;0;@BASE@;200)>0"), p), 0.0);
    EXPECT_EQ(boxes.texts(), QStringList{InterfaceLanguage().GetText(3430122)});
    boxes.clear();

    // Assembly at 800 mm: 2.6 plus 0.25 x 4 + 2.6 (drip guard at 800 mm) + 1 + 1.44 + 0.5,
    // and the rain hood's 2 minutes.
    p->CalcCarpenteria();
    p->CalcTempi(0);
    EXPECT_NEAR(assembly(p, "PLNGRIGLIA"), 9.14 + 2, 1e-9);
    EXPECT_NEAR(assembly(p, "PLNTRAVERSO"), 18.28 + 4, 1e-9); // two cross members
}

// Humidifier, the plenum, a plenum-like section with an omega profile
// towards the plenum.
TEST_F(SampleFormulasTest, PlenumAfterAHumidifier)
{
    addNeighbour(17, 600);
    CPlenum *p = plenum();
    addNeighbour(7, 600)->omega1 = 2;
    ASSERT_TRUE(p);
    size();
    check(p, {{22, 0, -2},
              {23, 0, -2},
              {24, 0, -2},
              {25, 1, 1.44},
              {26, 1, -2},
              {27, 0, -2},
              {28, 1, 0},   // section 7 is no plain section
              {29, 1, 0},   // a balancing plenum away from a fan has no length, so no door
              {30, 0, -2},
              {31, 7, -2},
              {32, 1, -2},  // the rain-hood list prices a hood of the unit's width
              {33, 0, -2},
              {34, 0, -2}});
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();

    // 2.6 plus 1.44 (drain edge) + 1.3 (humidifier at 800 mm) + 0.5 (outlet joint) + 2 (rain hood).
    p->CalcCarpenteria();
    p->CalcTempi(0);
    EXPECT_NEAR(assembly(p, "PLNGRIGLIA"), 5.84 + 2, 1e-9);
}

// One evaluator serves every formula of a computation: it keeps its last
// table query from one formula to the next; nested computations share it, and
// a formula evaluated while it is evaluating gets one of its own.
TEST_F(SampleFormulasTest, OneEvaluatorPerComputation)
{
    CPlenum *p = plenum();
    ASSERT_TRUE(p);
    size();
    EXPECT_EQ(CFormulaEvaluation::Idle(), nullptr);
    {
        CFormulaEvaluation computation;
        CFormulaParser *shared = CFormulaEvaluation::Idle();
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(p->EvalFormula(QStringLiteral("DBTABLE(DATI FORMULE;IDDATO=13;4)")), 150.0);
        EXPECT_EQ(shared->m_strLastQuery, QStringLiteral("SELECT * FROM [DATI FORMULE] WHERE IDDATO=13"));
        EXPECT_EQ(unit->EvaluateFormula(QStringLiteral("2+3"), p), 5.0);
        EXPECT_EQ(shared->m_strLastQuery, QStringLiteral("SELECT * FROM [DATI FORMULE] WHERE IDDATO=13"));
        {
            CFormulaEvaluation nested;
            EXPECT_EQ(CFormulaEvaluation::Idle(), shared);
        }
        EXPECT_EQ(CFormulaEvaluation::Idle(), shared);
        // The price details stay with the computation's evaluator until a price line resets them.
        qv::lastFormulaPrice() = qv::FormulaPriceSide();
        EXPECT_EQ(p->EvalFormula(QStringLiteral("PRTABLE(PREZZI;MDP;0;0)")), 38.0);
        EXPECT_EQ(p->EvalFormula(QStringLiteral("1")), 1.0);
        EXPECT_EQ(qv::lastFormulaPrice().text, QStringLiteral("MDP"));
    }
    EXPECT_EQ(CFormulaEvaluation::Idle(), nullptr);
    // Without a computation each formula has an evaluator of its own.
    EXPECT_EQ(p->EvalFormula(QStringLiteral("DBTABLE(DATI FORMULE;IDDATO=18;4)")), 8.0);
    EXPECT_EQ(CFormulaEvaluation::Idle(), nullptr);
}
