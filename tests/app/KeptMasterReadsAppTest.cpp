// The master and price-list rows a unit's load reads are read once and kept
// for the next load (the next unit of a whole-offer print, the next open)
// while their database is unchanged: a row another program changed between
// two opens of 2026-3 is what the second open reads. Figures from the sample
// rows: every panel component of the price list ('1-1-…', TIPOCOMP 5) has
// LIMITE2 2400 mm, the galvanised drip tray (LAMZNBAC) LIMITE1 2300 mm, the
// unit's insulation (ISOLANTE 1, ISOPUR) costs 4.5 in PREZZI, and the cooling
// coil's air-drop term of degree 2 of the size (COEFFICIENTIPRESSVAR 237,
// model 105, kind 503) is 3.33333333333e-06.

#include "GymnasiumFixture.h"

namespace {

struct Change {
    const char *name;
    const char *database;
    const char *statement;
    std::function<double(const COffer &)> read;
    double before, after;
};

class KeptMasterReadsAppTest : public qv::test::GymnasiumTest, public ::testing::WithParamInterface<Change> {};

TEST_P(KeptMasterReadsAppTest, ARowChangedByAnotherProgramIsReadByTheNextOpen)
{
    const Change &c = GetParam();
    openGymnasium();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_DOUBLE_EQ(c.read(unit()), c.before);
    m_inst->exec(QLatin1String(c.database), {QLatin1String(c.statement)});
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    ASSERT_EQ(unit().GetNumSezioni(), 5);
    EXPECT_DOUBLE_EQ(c.read(unit()), c.after);
    // Opened again with nothing changed, the kept rows give the same.
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    EXPECT_DOUBLE_EQ(c.read(unit()), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeptMasterReadsAppTest,
    ::testing::Values(
        Change{"ThePanelLengthLimit", "prezzi", "UPDATE [COMPONENTI STRUTTURA] SET LIMITE2 = 2300 WHERE TIPOCOMP = 5",
               [](const COffer &u) { return u.m_maxLenPannello; }, 2400, 2300},
        Change{"TheDripTrayLength", "prezzi", "UPDATE [COMPONENTI STRUTTURA] SET LIMITE1 = 2100 WHERE CODICE = 'LAMZNBAC'",
               [](const COffer &u) { return double(u.m_maxLenBacinella); }, 2300, 2100},
        Change{"TheInsulationPrice", "prezzi", "UPDATE PREZZI SET PREZZO = 5.25 WHERE CODINTERNO = 'ISOPUR'",
               [](const COffer &u) { return u.m_prezzoIsolante.toDouble(); }, 4.5, 5.25},
        Change{"TheCoilAirDrop", "macchine", "UPDATE COEFFICIENTIPRESSVAR SET COEFF = 4.0e-06 WHERE IDCOEFF = 237",
               [](const COffer &u) { return u.CoeffDpAriaBEA[0]; }, 3.33333333333e-06, 4.0e-06}),
    [](const ::testing::TestParamInfo<Change> &i) { return std::string(i.param.name); });

} // namespace
