// The master and price-list rows a unit's load reads are read once and kept
// for the next load (the next unit of a whole-offer print, the next open)
// while their database is unchanged: a row another program changed between
// two opens of 2026-3 is what the second open reads. Figures from the sample
// rows: every panel component of the price list ('1-1-…', TIPOCOMP 5) has
// LIMITE2 2400 mm, the galvanised drip tray (LAMZNBAC) LIMITE1 2300 mm, the
// unit's insulation (ISOLANTE 1, ISOPUR) costs 4.5 in PREZZI, and the cooling
// coil's air-drop term of degree 2 of the size (COEFFICIENTIPRESSVAR 237,
// model 105, kind 503) is 3.33333333333e-06. The unit's inspection section
// (kind 26) offers the porthole door (value 104 of accessory 46), whose work
// time the machines database sets at 20.0 (ACCESSORI_LOC), and its door kind
// prints only when chosen (PrintAlways 0 for kind 26 in the common database).
// The joint section's one sheet part (LAMIERATI 977102, kind 25) is coded
// GIUNZIONE; the insulation rows of kind 2 (ISOLANTE 2 and 3, material 1)
// have the density 90 and 4.5 kg/m2, none the density 120.
// On the PostgreSQL server, which tells nothing of its changes, every open
// reads them again.

#include "GymnasiumFixture.h"
#include "PgInstallation.h"

#include <algorithm>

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

// How many of the unit's sections have a sheet part of the code.
double sectionsWithPart(const COffer &u, const QString &code)
{
    int n = 0;
    for (int i = 0; i < u.GetNumSezioni(); ++i)
        if (const CBaseSect *s = u.GetSezione(i))
            n += std::any_of(s->m_aLamiere.begin(), s->m_aLamiere.end(),
                             [&code](const CQuotaLamiera &p) { return p.nome == code; });
    return n;
}

// The unit's inspection section (none: the test fails).
const CBaseSect *inspection(const COffer &u)
{
    for (int i = 0; i < u.GetNumSezioni(); ++i)
        if (const CBaseSect *s = u.GetSezione(i); s && s->m_nTipo == 26)
            return s;
    ADD_FAILURE() << "no inspection section";
    return nullptr;
}

const Change kChanges[] = {
    {"ThePanelLengthLimit", "prezzi", "UPDATE [COMPONENTI STRUTTURA] SET LIMITE2 = 2300 WHERE TIPOCOMP = 5",
     [](const COffer &u) { return u.m_maxLenPannello; }, 2400, 2300},
    {"TheDripTrayLength", "prezzi", "UPDATE [COMPONENTI STRUTTURA] SET LIMITE1 = 2100 WHERE CODICE = 'LAMZNBAC'",
     [](const COffer &u) { return double(u.m_maxLenBacinella); }, 2300, 2100},
    {"TheInsulationPrice", "prezzi", "UPDATE PREZZI SET PREZZO = 5.25 WHERE CODINTERNO = 'ISOPUR'",
     [](const COffer &u) { return u.m_prezzoIsolante.toDouble(); }, 4.5, 5.25},
    // The packing steps are read once per price: every step 10 dearer, the
    // two transport modules (each under 2 m3, the first step's 70) cost 20
    // more at the next price.
    {"ThePackingSteps", "prezzi", "UPDATE [PREZZI IMBALLO] SET PREZZO = PREZZO + 10",
     [](const COffer &u) {
         double sum = 0;
         for (const infoPannelliSezione &M : u.m_moduli)
             sum += M.componentiStruttura.size() > 11 ? M.componentiStruttura.at(11).importo.toDouble() : 0.0;
         return sum;
     },
     140, 160},
    {"TheSheetPartCode", "macchine", "UPDATE LAMIERATI SET CODICE = 'GIUNZIONE2' WHERE IDLAMIERATO = 977102",
     [](const COffer &u) { return sectionsWithPart(u, QStringLiteral("GIUNZIONE2")); }, 0, 1},
    {"TheInsulationKey", "macchine", "UPDATE ISOLANTE SET DENSITA = 120 WHERE IDISOLANTE = 2",
     [](const COffer &u) { return u.FindIsolanteValue(2, 1, 1, 120).toDouble(); }, -1, 4.5},
    {"TheCoilAirDrop", "macchine", "UPDATE COEFFICIENTIPRESSVAR SET COEFF = 4.0e-06 WHERE IDCOEFF = 237",
     [](const COffer &u) { return u.CoeffDpAriaBEA[0]; }, 3.33333333333e-06, 4.0e-06},
    {"TheDoorsWorkTime", "macchine", "UPDATE ACCESSORI_LOC SET TEMPO = 25 WHERE IDValAccessorio = 104",
     [](const COffer &u) { return inspection(u) ? inspection(u)->m_mapValAccessori.value(104).tempo : -1.0; }, 20.0, 25.0},
    {"TheDoorKindPrintedAlways", "commoninfo",
     "UPDATE ACCESSORI_PER_SEZIONE SET PrintAlways = 1 WHERE IDAccessorio = 46 AND IDSezione = 26",
     [](const COffer &u) { return inspection(u) ? double(inspection(u)->m_mapAccessori.value(46).printAlways) : -1.0; }, 0, 1},
};

class KeptMasterReadsServerTest : public qv::test::GymnasiumTest {};

TEST_F(KeptMasterReadsServerTest, EveryChangeIsReadByTheNextOpen)
{
    qv::test::SuiteServer server;
    QString error;
    ASSERT_TRUE(server.start(error)) << error.toStdString();
    openGymnasium(QString(), [&server](qv::test::Installation &inst) {
        QString failed;
        ASSERT_TRUE(qv::test::serveFromServer(inst, *server.server(), QStringLiteral("keptmaster"), failed))
            << failed.toStdString();
    });
    ASSERT_FALSE(HasFatalFailure());
    for (const Change &c : kChanges)
        EXPECT_DOUBLE_EQ(c.read(unit()), c.before) << c.name;
    for (const Change &c : kChanges)
        qv::test::execOnServer(*server.server(), QStringLiteral("keptmaster"), QLatin1String(c.database),
                               {QLatin1String(c.statement)});
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << boxes().toStdString();
    for (const Change &c : kChanges)
        EXPECT_DOUBLE_EQ(c.read(unit()), c.after) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeptMasterReadsAppTest,
    ::testing::ValuesIn(kChanges),
    [](const ::testing::TestParamInfo<Change> &i) { return std::string(i.param.name); });

} // namespace
