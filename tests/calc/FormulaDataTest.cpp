// The formula functions that reach outside the text: neighbour predicates
// against a small unit, the damper price function with its bill-of-materials
// element, labour times, and the price and table lookups on the databases.

#include "CalcTestPrinters.h"
#include "FormulaFixtures.h"
#include "calc/FormulaParser.h"
#include "calc/Prezzi.h"
#include "core/Options.h"
#include "core/SqlDialect.h"
#include "platform/MessageBox.h"
#include "support/TestSupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs one formula from its first character. The text the parser hands back is dropped, so a test
// sees failures through the value alone.
double evaluate(CFormulaParser &parser, const QString &formula, quint16 *position = nullptr)
{
    quint16 pos = 0;
    QString text;
    const double v = parser.Calculation(formula, pos, text);
    if (position)
        *position = pos;
    return v;
}

// The unit: filter, cooling coil, heating coil, steam humidifier, plenum.
std::unique_ptr<FakeUnit> smallUnit()
{
    // Positions count from 1 in list order: at(1) has type 10, at(5) type 24. The case table
    // depends on this order, and inserting a section would shift its neighbours.
    auto unit = std::make_unique<FakeUnit>(QList<int>{10, 3, 4, 17, 24});
    unit->at(1)->plain = true;
    unit->at(1)->ispezione1 = true;
    unit->at(2)->ispezione0 = true;
    unit->at(3)->omega2 = 3;
    unit->at(5)->omega1 = 2;
    return unit;
}

struct NeighbourCase {
    int self;
    const char *formula;
    double value;
    int position;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NeighbourCase; without it a failing row would be shown as raw bytes.
void PrintTo(const NeighbourCase &c, std::ostream *os) { *os << c.self << ": " << c.formula; }

class NeighbourPredicates : public ::testing::TestWithParam<NeighbourCase> {};

TEST_P(NeighbourPredicates, AnswerForTheSection)
{
    const NeighbourCase &c = GetParam();
    // The parser keeps a bare pointer to a section that the unit owns, so the unit is declared
    // first and destroyed last. Both are new for each row, and nothing carries over.
    auto unit = smallUnit();
    CFormulaParser parser;
    parser.m_pSection = unit->at(c.self);
    quint16 position = 0;
    EXPECT_EQ(evaluate(parser, QString::fromUtf8(c.formula), &position), c.value);
    EXPECT_EQ(position, c.position);
}

// A call written with one number in parentheses has passed its ")" already:
// reading skips to the next ")" or, with none, back to the first character,
// where the evaluation ends (position 1). SECTTYPE, PRIMOTRAT and ULTIMOTRAT
// read on; ISISPEZIONE at the end of the text just reads the end.
const NeighbourCase kNeighbourCases[] = {
    {1, "ISBATTERIA(1)", 1, 1},
    {1, "ISBATTERIA(-1)", 0, 1},
    {1, "ISBATTERIA(2)", 0, 1},
    {1, "ISBATTERIA(-2)", 1, 1},
    {2, "ISBATTERIA(1)+5", 1, 1},
    {2, "ISBATFREDDA(2)", 0, 1},
    {2, "ISBATFREDDA(-2)", 1, 1},
    {3, "ISBATFREDDA(2)", 1, 1},
    {2, "ISBATCALDA(1)", 1, 1},
    {2, "ISBATCALDA(-1)", 0, 1},
    {2, "ISTRATTAMENTO(1)", 1, 1},
    {2, "ISTRATTAMENTO(-1)", 0, 1},
    {2, "ISTRATTAMENTO(0)", 0, 1},
    {2, "ISFILTER(2)", 1, 1},
    {2, "ISFILTER(0)", 1, 1},
    {3, "ISUMIDIF(1)", 1, 1},
    {3, "ISUMIDIF(-1)", 0, 1},
    {4, "ISPLENUM(1)", 1, 1},
    {5, "ISPLENUM(-1)", 1, 1},
    {5, "ISPLENUM(2)", 0, 1},
    {4, "ISOMEGA(1)", 1, 1},
    {4, "ISOMEGA(-1)", 0, 1},
    {4, "ISOMEGA(0)", 3, 1},
    {4, "ISOMEGA(-2)", 0, 1},
    {5, "ISOMEGA(1)", 0, 1},
    {2, "SECTTYPE(1)", 4, 0},
    {2, "SECTTYPE(2)", 10, 0},
    {2, "SECTTYPE(0)", 3, 0},
    {2, "SECTTYPE(0)+1", 4, 0},
    {2, "SECTTYPE(3)", 5555, 0},
    {1, "TIPOSECT(3)", 17, 1},
    {1, "TIPOSECT(0)", 0, 1},
    {1, "ISPEZ(0)", 1, 1},
    {1, "ISPEZ(1)", 0, 1},
    {2, "ISPEZ(-1)", 1, 1},
    {1, "ISPEZ(-1)", -1, 1},
    {2, "PRIMOTRAT(1)", 1, 0},
    {3, "PRIMOTRAT(1)", 0, 0},
    {3, "PRIMOTRAT(-1)", 1, 0},
    {4, "ULTIMOTRAT(1)", 1, 0},
    {2, "ULTIMOTRAT(1)", 0, 0},
    {2, "ULTIMOTRAT(-1)", 1, 0},
    {1, "ISISPEZIONE(1)", 1, 0},
    {1, "ISISPEZIONE(-1)", 0, 0},
    {1, "ISISPEZIONE(0)", 1, 0},
    {1, "ISISPEZIONE(2)", 2, 0},
    {1, "ISISPEZIONE(99)", 0, 0},
    {1, "ISISPEZIONE(1)+2", 1, 1},
    {3, "ISISPEZIONE(1)", 0, 0},
    {1, "GETSEZDATO(4;5;6;7)", 4, 1},
    // the last section has no next one
    {5, "ISBATTERIA(1)", 0, 1},
    {5, "ISBATTERIA(-1)", 1, 1},
    {5, "SECTTYPE(1)", 5555, 0},
    {5, "TIPOSECT(1)", 0, 1},
    {5, "ISPEZ(1)", -1, 1},
};

// How to read the rows, from section 2 (type 3): SECTTYPE(1) gives 4, the type of the next
// section, SECTTYPE(2) gives 10, the previous one, and SECTTYPE(0) its own 3; 5555 means nothing
// was found. TIPOSECT counts sections instead, so TIPOSECT(3) from section 1 reaches position 4
// and gives 17. A minus sign turns ISBATTERIA round: section 1 has nothing before it, so
// ISBATTERIA(2) is 0 and ISBATTERIA(-2) is 1.
INSTANTIATE_TEST_SUITE_P(Cases, NeighbourPredicates, ::testing::ValuesIn(kNeighbourCases));

TEST(FormulaData, PressureSideSwapsNextAndPreviousForInspection)
{
    auto unit = smallUnit();
    CFormulaParser parser;
    parser.m_pSection = unit->at(3);
    EXPECT_EQ(evaluate(parser, QStringLiteral("ISISPEZIONE(1)")), 0.0); // next: the humidifier
    // The same parser is used again, so the flag must be read from the section at each evaluation.
    // Section 2 has ispezione0 set and section 4 has neither flag, hence the change from 0 to 1.
    unit->at(3)->pressureSide = true;
    EXPECT_EQ(evaluate(parser, QStringLiteral("ISISPEZIONE(1)")), 1.0); // previous: the cooling coil
}

TEST(FormulaData, UltimoTrattamentoOfAMultiPriceSectionIsTwo)
{
    auto unit = smallUnit();
    // Section 4 is the last treatment, since the plenum after it does not count as one. FakeUnit
    // answers 2 instead of 1 when multiPrice is set; the function must pass that 2 through, while
    // the negated form still gives 0.
    unit->at(4)->multiPrice = true;
    CFormulaParser parser;
    parser.m_pSection = unit->at(4);
    EXPECT_EQ(evaluate(parser, QStringLiteral("ULTIMOTRAT(1)")), 2.0);
    EXPECT_EQ(evaluate(parser, QStringLiteral("ULTIMOTRAT(-1)")), 0.0);
}

TEST(FormulaData, MixingBoxCountsAsPlenumUnlessItsAccessoryExcludesIt)
{
    FakeUnit unit({6, 21});
    CFormulaParser parser;
    parser.m_pSection = unit.at(2);
    EXPECT_EQ(evaluate(parser, QStringLiteral("ISPLENUM(2)")), 1.0);
    // ISPLENUM(2) from section 2 looks at section 1. Until this insert its accessory 26 reads as
    // -1, the fixture's value for one that is not set.
    unit.at(1)->accessories.insert(26, 63);
    EXPECT_EQ(evaluate(parser, QStringLiteral("ISPLENUM(2)")), 0.0);
}

// Missing sections give different values by function: 0 for ISBATTERIA, which the minus turns into
// 1, 5555 for SECTTYPE and -1 for ISPEZ. The recorded texts are compared as a whole, so no call
// but PRSERR may show a message.
TEST(FormulaData, WithoutASectionTheFunctionsFindNothing)
{
    qv::MessageBoxRecorder boxes;
    CFormulaParser parser;
    EXPECT_EQ(evaluate(parser, QStringLiteral("ISBATTERIA(1)")), 0.0);
    EXPECT_EQ(evaluate(parser, QStringLiteral("ISBATTERIA(-1)")), 1.0);
    EXPECT_EQ(evaluate(parser, QStringLiteral("SECTTYPE(0)")), 5555.0);
    EXPECT_EQ(evaluate(parser, QStringLiteral("ISPEZ(0)")), -1.0);
    EXPECT_EQ(evaluate(parser, QStringLiteral("TMTABLE(GENPANN;2;1)")), 0.0);
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRSERR(1;0;600;400)")), -1.0);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Damper price not found")});
}

TEST(FormulaData, TmTableEvaluatesItsValueAndTruncatesTheCount)
{
    auto unit = smallUnit();
    CFormulaParser parser;
    parser.m_pSection = unit->at(2);
    // The name is found in lower case too. 2*3 is worked out to 6 and 1.9 is cut to 1, so the
    // fake's value * 10 + n gives 6 * 10 + 1 = 61.
    EXPECT_EQ(evaluate(parser, QStringLiteral("tmtable(GENPANN;2*3;1.9)")), 61.0);
    ASSERT_EQ(unit->timeCalls.size(), 1);
    EXPECT_EQ(unit->timeCalls.at(0).first, QStringLiteral("GENPANN"));
    EXPECT_EQ(unit->timeCalls.at(0).second.first, 6.0);
    EXPECT_EQ(unit->timeCalls.at(0).second.second, 10); // n = 1, flag 0
}

// Fixture for PRSERR, evaluated for section 1 (type 7) unless a test picks section 2 (type 20). A
// kind has no price until the test enters one in damperPrices. unit stands before parser so that
// it outlives the pointer the parser holds.
class DamperPrice : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Texts become "T" plus their number, so an expected "T356003" shows which text was asked
        // for.
        CFormulaParser::SetTextSource([](int id) { return QStringLiteral("T%1").arg(id); });
        unit = std::make_unique<FakeUnit>(QList<int>{7, 20});
        parser.m_pSection = unit->at(1);
    }
    // The text source is set on the class, not on one parser; left in place it would reach tests
    // that run later.
    void TearDown() override { CFormulaParser::SetTextSource({}); }

    std::unique_ptr<FakeUnit> unit;
    CFormulaParser parser;
    qv::MessageBoxRecorder boxes;
};

TEST_F(DamperPrice, GrilleBuildsCodeFamilyAndDrawingText)
{
    // Currency takes whole units and ten-thousandths: 85 and 5000 make 85.5. The fake leaves the
    // size at 600 x 400 here, and the code pads both numbers to four digits.
    unit->damperPrices.insert(1, Currency(85, 5000));
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRSERR(1;0;600;400)")), 85.5);
    ASSERT_EQ(unit->priceCalls.size(), 1);
    EXPECT_EQ(unit->priceCalls.at(0), qMakePair(1, 0));
    FakeSection *s = unit->at(1);
    ASSERT_EQ(s->elements.size(), 1);
    const elemdistbase &e = s->elements.at(0);
    EXPECT_EQ(e.codice, QStringLiteral("GRIGLIAALL0600x0400"));
    EXPECT_EQ(e.gruppo, QStringLiteral("GR0"));
    EXPECT_EQ(e.descrizione, QStringLiteral("T356003 dim. BxH 600x400 mm"));
    EXPECT_EQ(e.tipo, 123);
    EXPECT_EQ(e.idDescr, 356003);
    EXPECT_EQ(e.nomeSezione, QStringLiteral("type-7"));
    EXPECT_EQ(e.um, QStringLiteral("N."));
    // One piece is listed although the fake's lookup reports 2 pieces and quantity 3.0; the
    // multiplier 1.25 and the flag 7 below do come from that lookup.
    EXPECT_EQ(e.qta, 1.0);
    EXPECT_EQ(e.prezzo, Currency(85, 5000));
    EXPECT_EQ(e.molt, 1.25);
    EXPECT_EQ(e.flag, 7);
    EXPECT_EQ(e.tipoSezione, 7);
    EXPECT_EQ(e.idRiga, 4711);
    EXPECT_EQ(e.posSezione, s->GetPosizione());
    ASSERT_EQ(s->drawingTexts.size(), 1);
    EXPECT_EQ(s->drawingTexts.at(0).code, QStringLiteral("GRIGLIAALL0600x0400"));
    EXPECT_EQ(s->drawingTexts.at(0).height, 400);
    EXPECT_EQ(parser.m_priceMult, 1.25);
    EXPECT_EQ(parser.m_priceFlag, 7);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(DamperPrice, KindsTakeTheirSizesCodesAndTexts)
{
    // In the kind 0 row the code's "SRR", the family "SER" and the text number 560200 are what
    // FakeUnit returns for key SERR1 at entries 5, 6 and 3.
    struct Expect {
        const char *formula;
        int kind;
        const char *code;
        const char *description;
        const char *family;
        int category;
        int textId;
    };
    // The lookup changes the size to 700 x 500; dampers and grilles take the
    // changed height, the other kinds the height written in the formula.
    const Expect cases[] = {
        {"PRSERR(0;1;650;450)", 0, "SRR0700x0500", "T560100 700x500 T560200", "SER", 125, 356000},
        {"PRSERR(15;0;650;450)", 15, "GAV0700x0450", "T356001 700x450 mm", "AV0", 124, 356001},
        {"PRSERR(16;0;650;450)", 16, "CUFFIA0700x0450", "CUFFIA 700x450 mm", "", 125, -1},
        {"PRSERR(100;0;650;450)", 100, "SIL200-0700x0450", "T356145 700x450 mm", "SIL", 20, 356043},
        {"PRSERR(101;3;650;450)", 101, "SIL100-0700x0450", "T356147 700x450 mm", "SIL", 20, 356043},
        {"PRSERR(102;9;650;450)", 102, "", " 700x450 mm", "SIL", 20, 356043},
        {"PRSERR(7;0;650;450)", 7, "", "", "", 7, -1},
    };
    unit->resizedWidth = 700;
    unit->resizedHeight = 500;
    for (const Expect &c : cases) {
        unit->damperPrices.insert(c.kind, Currency(10, 0));
        FakeSection *s = unit->at(1);
        // Both lists are emptied so that size 1 below means this call added one entry. priceCalls
        // keeps growing, so its first entry after the loop is still that of kind 0.
        s->elements.clear();
        s->drawingTexts.clear();
        EXPECT_EQ(evaluate(parser, QString::fromUtf8(c.formula)), 10.0) << c.formula;
        ASSERT_EQ(s->elements.size(), 1) << c.formula;
        const elemdistbase &e = s->elements.at(0);
        EXPECT_EQ(e.codice, QString::fromUtf8(c.code)) << c.formula;
        EXPECT_EQ(e.descrizione, QString::fromUtf8(c.description)) << c.formula;
        EXPECT_EQ(e.gruppo, QString::fromUtf8(c.family)) << c.formula;
        EXPECT_EQ(e.tipo, c.category) << c.formula;
        EXPECT_EQ(e.idDescr, c.textId) << c.formula;
        // The drawing hook gets the height as written and the width as returned.
        if (c.description[0]) {
            // An empty description means no drawing text, as for kind 7. An empty code does not:
            // kind 102 has none and is still passed to the drawing.
            ASSERT_EQ(s->drawingTexts.size(), 1) << c.formula;
            EXPECT_EQ(s->drawingTexts.at(0).height, 450);
            EXPECT_EQ(s->drawingTexts.at(0).width, 700);
        } else {
            EXPECT_TRUE(s->drawingTexts.isEmpty()) << c.formula;
        }
    }
    // The material argument is the second number.
    EXPECT_EQ(unit->priceCalls.at(0), qMakePair(0, 1));
}

TEST_F(DamperPrice, SilencerSectionTakesTheQuantity)
{
    parser.m_pSection = unit->at(2);
    unit->damperPrices.insert(100, Currency(300, 0));
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRSERR(100;1;900;600)")), 300.0);
    // The 3.0 comes from FakeUnit's price answer, not from the formula, and must reach the section
    // being evaluated; section 1 keeps the -1.0 it started with.
    EXPECT_EQ(unit->at(2)->silencerQuantity, 3.0);
    EXPECT_EQ(unit->at(1)->silencerQuantity, -1.0);
}

TEST_F(DamperPrice, MissingPriceShowsAMessageAndAddsNothing)
{
    // Kind 1 is not in damperPrices, so the lookup leaves the price as PRSERR passed it in, and
    // that must count as missing.
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRSERR(1;0;600;400)")), -1.0);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Damper price not found")});
    EXPECT_TRUE(unit->at(1)->elements.isEmpty());

    // A priceable damper or grille may cost 0; only a negative price is missing.
    boxes.clear();
    unit->damperPrices.insert(0, Currency(0, 0));
    unit->at(1)->priceable = true;
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRSERR(0;0;600;400)")), 0.0);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(unit->at(1)->elements.size(), 1);
    unit->damperPrices.insert(0, Currency(-5, 0));
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRSERR(0;0;600;400)")), -1.0);
    EXPECT_EQ(boxes.texts().size(), 1);
}

// Price list and table lookups on copies of the sample databases.
class TableLookup : public ::testing::Test {
protected:
    // Tests here change the databases, so they work on copies in a temporary folder. The option
    // store is global; an option left set by one test would change the lookups of the next.
    void SetUp() override
    {
        ResetOptionStore();
        ASSERT_TRUE(dir.isValid());
        const QString prices = qv::test::copySampleDatabase(QStringLiteral("prezzi"), dir.path());
        const QString machines = qv::test::copySampleDatabase(QStringLiteral("macchine"), dir.path());
        ASSERT_FALSE(prices.isEmpty());
        ASSERT_FALSE(machines.isEmpty());
        open(QStringLiteral("lookup_prezzi"), prices);
        open(QStringLiteral("lookup_macchine"), machines);
        // An extra price table of the prices database.
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("lookup_prezzi")));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE [LISTINO EXTRA] (ID INTEGER PRIMARY KEY, "
                                                        "PREZZO DOUBLE PRECISION, TESTO VARCHAR(50))"))));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("INSERT INTO [LISTINO EXTRA] VALUES (1, 12.5, 'uno'), (2, 20, 'due')"))));
        qv::setFormulaDatabases(QStringLiteral("lookup_prezzi"), QStringLiteral("lookup_macchine"));
    }
    void TearDown() override
    {
        // The formula connections are closed first, while the copies still exist, and other names
        // are set so that no later lookup reaches for the connections removed below.
        qv::closeFormulaDatabases();
        qv::setFormulaDatabases(QStringLiteral("qv_prezzi"), QStringLiteral("qv_macchine"));
        for (const char *name : {"lookup_prezzi", "lookup_macchine"}) {
            // The false asks for the handle without opening it. The handle is a temporary, gone at
            // the end of the statement; Qt wants none in use when removeDatabase runs.
            QSqlDatabase::database(QLatin1String(name), false).close();
            QSqlDatabase::removeDatabase(QLatin1String(name));
        }
        ResetOptionStore();
    }
    static void open(const QString &name, const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
    }
    static void exec(const char *connection, const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(QLatin1String(connection)));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, sql)));
    }

    QTemporaryDir dir;
    CFormulaParser parser;
    qv::MessageBoxRecorder boxes;
};

TEST_F(TableLookup, PriceListGivesPriceTextAndIntegers)
{
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRTABLE(PREZZI;MDP;0;0)")), 38.0);
    EXPECT_EQ(parser.m_strPriceText, QStringLiteral("MDP"));
    EXPECT_EQ(parser.m_priceId, -1);
    EXPECT_EQ(parser.m_priceAux, 0);
    // codes are found ignoring case; panel rows carry the longest panel in column 13
    EXPECT_GT(evaluate(parser, QStringLiteral("2*prtable(prezzi;1-1-11-1;0;0)")), 0.0);
    EXPECT_EQ(parser.m_priceAux, 2400);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(TableLookup, MissingPriceCode)
{
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRTABLE(PREZZI;X1;0;0)")), -1.0);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Prezzo non trovato codice:X1")});
    boxes.clear();
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRTABLE(PREZZI;-1;0;0)")), -1.0);
    EXPECT_EQ(boxes.texts().size(), 1);
    boxes.clear();
    // With this option set to 1 the code -1 stands for a price of 0 and no message; without it -1
    // is missed like an unknown code.
    OptionValues.insert(QStringLiteral("VERNICIATURAEXTRAPRZ"), 1.0);
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRTABLE(PREZZI;-1;0;0)")), 0.0);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(TableLookup, OtherPriceTableByCondition)
{
    // For a table other than PREZZI the second field is a condition and the last two are column
    // numbers counted from 1: 2 is PREZZO and gives 20, 3 is TESTO and gives "due".
    EXPECT_EQ(evaluate(parser, QStringLiteral("PRTABLE(LISTINO EXTRA;ID=2;2;3)")), 20.0);
    EXPECT_EQ(parser.m_strPriceText, QStringLiteral("due"));
    EXPECT_EQ(parser.m_strLastQuery, QStringLiteral("SELECT * FROM [LISTINO EXTRA] WHERE ID=2"));
}

TEST_F(TableLookup, DbTableReadsTheMachinesDatabaseAndKeepsItsQuery)
{
    const QString formula = QStringLiteral("DBTABLE(DATI FORMULE;IDMACCHINA=3 AND NOME='PASSOFORI';4)");
    EXPECT_EQ(evaluate(parser, formula), 100.0);
    // The same query is not run again: a change of the row is not seen by this
    // evaluator, a fresh one reads it.
    exec("lookup_macchine", QStringLiteral("UPDATE [DATI FORMULE] SET VALORE = 125 WHERE IDMACCHINA = 3 "
                                          "AND NOME = 'PASSOFORI'"));
    // The row holds 125 by now; the 100 is the result kept in this parser.
    EXPECT_EQ(evaluate(parser, formula), 100.0);
    CFormulaParser fresh;
    EXPECT_EQ(evaluate(fresh, formula), 125.0);
    // A table of the prices database is not one of the machines database.
    EXPECT_EQ(evaluate(parser, QStringLiteral("DBTABLE(PREZZI;1=1;4)")), -999.0);
}

TEST_F(TableLookup, RefusesAnythingButATableAndOneCondition)
{
    const QString good = QStringLiteral("DBTABLE(DATI FORMULE;IDDATO=1;4)");
    EXPECT_EQ(evaluate(parser, good), 100.0);
    // The accepted formula leaves its query here. Each refused one must return -999 and leave this
    // text alone, which shows it was turned down before a query was recorded.
    const QString lastQuery = parser.m_strLastQuery;
    const QString refused[] = {
        QStringLiteral("DBTABLE(NOSUCH;1=1;2)"),
        QStringLiteral("DBTABLE(DATI FORMULE] WHERE 1=1 --;1=1;4)"),
        QStringLiteral("DBTABLE(DATI FORMULE;1=1 UNION SELECT 1,2,3,4,5 FROM PREZZI;4)"),
        QStringLiteral("DBTABLE(DATI FORMULE;IDDATO IN (SELECT IDDATO FROM [DATI FORMULE]);4)"),
        QStringLiteral("DBTABLE(DATI FORMULE;1=1 -- comment;4)"),
        QStringLiteral("DBTABLE(DATI FORMULE;1=1) OR (1=1;4)"),
        QStringLiteral("DBTABLE(DATI FORMULE;NOME='x;4)"),
        QStringLiteral("DBTABLE(DATI FORMULE;;4)"),
        QStringLiteral("PRTABLE(LISTINO EXTRA;1=1 /* x */;2;0)"),
    };
    for (const QString &formula : refused) {
        EXPECT_EQ(evaluate(parser, formula), -999.0) << qPrintable(formula);
        EXPECT_EQ(parser.m_strLastQuery, lastQuery) << qPrintable(formula);
    }
    EXPECT_EQ(evaluate(parser, QStringLiteral("DBTABLE(DATI FORMULE;[IDMACCHINA]=7 AND [NOME]='PASSOFORI';4)")), 150.0);
    // Quoted texts may hold what would be refused outside them.
    EXPECT_EQ(evaluate(parser, QStringLiteral("DBTABLE(DATI FORMULE;NOME='SELECT -- x' OR IDDATO=3;4)")), 100.0);
}

TEST_F(TableLookup, QueriesRunOnReadOnlyConnections)
{
    for (int selector : {1, 2}) {
        QSqlDatabase db = qv::formulaDatabase(selector);
        ASSERT_TRUE(db.isOpen());
        // The SELECT has to work on the same connection, so that the refused CREATE TABLE shows a
        // ban on writing and not a connection that fails anyway.
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))));
        EXPECT_FALSE(q.exec(qv::sqlFor(q, QStringLiteral("CREATE TABLE X (A INTEGER)"))));
    }
}

// isSingleSqlCondition gets nothing but the text, so it cannot know the columns, and names such as
// A or ID pass. In 'it''s' the doubled quote belongs to the text, so the literal is closed.
// Brackets do not nest, which is why "[A[B]" fails.
TEST(SqlCondition, Checks)
{
    EXPECT_TRUE(qv::isSingleSqlCondition(QStringLiteral("ID=1")));
    EXPECT_TRUE(qv::isSingleSqlCondition(QStringLiteral("(A>1 AND B<2) OR C='it''s'")));
    EXPECT_FALSE(qv::isSingleSqlCondition(QStringLiteral(" ")));
    EXPECT_FALSE(qv::isSingleSqlCondition(QStringLiteral("1=1; DROP TABLE X")));
    EXPECT_FALSE(qv::isSingleSqlCondition(QStringLiteral("delete")));
    EXPECT_FALSE(qv::isSingleSqlCondition(QStringLiteral("A=\"unclosed")));
    EXPECT_FALSE(qv::isSingleSqlCondition(QStringLiteral("(A=1")));
    EXPECT_TRUE(qv::isSingleSqlCondition(QStringLiteral("[ID MACCHINA]=3 AND [NOME]='x'")));
    EXPECT_FALSE(qv::isSingleSqlCondition(QStringLiteral("[ID=3")));
    EXPECT_FALSE(qv::isSingleSqlCondition(QStringLiteral("ID]=3")));
    EXPECT_FALSE(qv::isSingleSqlCondition(QStringLiteral("[A[B]=3")));
    EXPECT_FALSE(qv::isSingleSqlCondition(QStringLiteral("`A`=3")));
}

} // namespace
