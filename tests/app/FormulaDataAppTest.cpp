// The formula data functions in the running program: after the real start-up
// a section's formulas read the installation's price list, machines tables
// and work times, and after the exit nothing is read any more.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "calc/FormulaParser.h"
#include "calc/Prezzi.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include <QFile>

namespace {

using qv::test::Installation;

class FormulaDataAppTest : public qv::test::RunningProgramTest {
protected:
    void start()
    {
        RunningProgramTest::start([](Installation &inst) {
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/bmp"),
                                    inst.root() + QStringLiteral("/bmp")));
        });
    }
    // "Start..." and the size wizard answered (size 4 of Brenvik M).
    void newSizedUnit()
    {
        newBrenvikMUnit();
        ASSERT_EQ(unit().IDMacchina, 4);
    }
    CBaseSect *insertInspection()
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(26) | (0xFFFFu << 16), 65000);
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == 26)
                return unit().GetSezione(i);
        return nullptr;
    }
};

TEST_F(FormulaDataAppTest, SectionFormulasReadTheInstallationAfterTheStartUp)
{
    start();
    newSizedUnit();
    CBaseSect *s = insertInspection();
    ASSERT_NE(s, nullptr);
    m_boxes.clear();

    // The labour rate of the price list, with its text.
    qv::lastFormulaPrice() = qv::FormulaPriceSide();
    EXPECT_EQ(s->EvalFormula(QStringLiteral("=PRTABLE(PREZZI;MDP;0;0)")), 38.0);
    EXPECT_EQ(qv::lastFormulaPrice().text, QStringLiteral("MDP"));
    // The per-size numbers of the machines database, for the unit's size (4) and another.
    EXPECT_EQ(s->EvalFormula(QStringLiteral("DBTABLE(DATI FORMULE;IDMACCHINA=@IDMAC@ AND NOME='PASSOFORI';4)")),
              100.0);
    EXPECT_EQ(unit().EvaluateFormula(QStringLiteral("DBTABLE(DATI FORMULE;IDMACCHINA=9 AND NOME='NFORILATO';4)"), s),
              8.0);
    // The work times: cutting at 1500 mm lies between 1.5 (1000 mm) and 2.5 (2000 mm).
    EXPECT_EQ(s->EvalFormula(QStringLiteral("TMTABLE(TAGLIO;1500;1)")), 2.0);
    // A condition that calls a function is refused with the error value.
    EXPECT_EQ(s->EvalFormula(QStringLiteral("DBTABLE(DATI FORMULE;IDDATO=1 AND randomblob(9) IS NOT NULL;4)")),
              -999.0);
    // A grille of 600 x 400 from the damper lists (list 1): 0.09 euro per cm2
    // of face, no message.
    EXPECT_NEAR(s->EvalFormula(QStringLiteral("PRSERR(1;0;600;400)")), 0.09 * 60 * 40, 1e-9);
    EXPECT_TRUE(m_boxes.boxes().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    // The exit takes the databases back from the formulas.
    unit(); // the frame goes with the application
    m_app->document()->SetModifiedFlag(false);
    m_app->ExitInstance();
    m_app.reset();
    EXPECT_FALSE(qv::formulaDatabase(1).isValid());
    EXPECT_FALSE(qv::formulaDatabase(2).isValid());
    CFormulaParser parser;
    quint16 position = 0;
    QString error;
    EXPECT_EQ(parser.Calculation(QStringLiteral("DBTABLE(DATI FORMULE;IDDATO=1;4)"), position, error), -999.0);
}

} // namespace
