// The separator section: pressure drop, description and report template by
// length, production parts, price lines and price codes.

#include "KindsFixture.h"

#include "core/SqlDialect.h"
#include "offer/CasingRecords.h"
#include "sections/other/SezioneSeparatore.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace kindstest;

namespace {

// Checks one separator section through its life: before calculation, with a length, with a forced
// zero length, and then its price lines and codes. Each test builds its own section with single(),
// and CalcLunghezza is what moves it to the calculated state. The expected pressure drop is read
// from the sample table, so the check follows the data.
struct SeparatorTest : KindsTest {
    CSezioneSeparatore *single()
    {
        auto *s = add<CSezioneSeparatore>(42);
        renumber();
        return s;
    }
    // The separator's pressure drop at 2.5 m/s as the sample table holds it.
    static double tableDropAt25()
    {
        QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
        // The || order matters: next() runs only after exec() succeeds, and either failure returns
        // -99.
        if (!q.exec(qv::sqlFor(q, QStringLiteral("SELECT DP03 FROM [PERDITE DI CARICO VAR] WHERE IDSEZIONE = 500"))) || !q.next())
            return -99.0;
        return q.value(0).toDouble();
    }
};

} // namespace

TEST_F(SeparatorTest, NotCalculated)
{
    CSezioneSeparatore *s = single();
    ASSERT_NE(s, nullptr);
    // Before CalcLunghezza the drop is -1, which callers can tell apart from a real drop of 0.
    EXPECT_EQ(s->GetPerditaCarico(0), -1.0);
    QStringList lines;
    s->GetDescrizione(lines);
    EXPECT_TRUE(lines.isEmpty());
    infoPannelliSezione upper;
    upper.pezzo = 1;
    s->LoadParti(upper);
    EXPECT_EQ(upper.inUso, 1);
}

TEST_F(SeparatorTest, CalculatedWithALength)
{
    CSezioneSeparatore *s = single();
    // This must stay the speed that tableDropAt25() reads, or the two drops no longer match.
    unit->Velgas = 2.5;
    s->CalcLunghezza(3);
    ASSERT_TRUE(s->IsCalcolata());
    EXPECT_EQ(s->m_nChiaveMisura, 3);
    ASSERT_GT(s->GetLunghezza(), 0);
    const double expected = tableDropAt25();
    // A failed table read gives -99 and stops the test here, before it is compared with the
    // section's drop.
    ASSERT_GT(expected, 0.0);
    EXPECT_DOUBLE_EQ(s->GetPerditaCarico(0), expected);
    QStringList lines;
    s->GetDescrizione(lines);
    EXPECT_EQ(lines, QStringList{PrintLanguage().GetText(10438)});
    EXPECT_TRUE(s->IsPlainSection());
    EXPECT_EQ(s->m_strTemplate, QStringLiteral("Separatore.ogl"));
}

TEST_F(SeparatorTest, ZeroLengthAddsNothing)
{
    CSezioneSeparatore *s = single();
    s->CalcLunghezza(3);
    // Forced after the calculation, so the section counts as calculated but has length 0.
    s->m_nLunghezzaForzata = 0;
    EXPECT_EQ(s->GetLunghezza(), 0);
    QStringList lines;
    s->GetDescrizione(lines);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(s->LoadReportTemplate(0, 0));

    infoPannelliSezione ground;
    ground.posX = 1234;
    // Counted beforehand, so the check holds whether or not a new record already has walls.
    const qsizetype walls = ground.pareti.size();
    s->LoadParti(ground);
    EXPECT_EQ(s->m_dInizioModulo, 1234.0);
    EXPECT_EQ(ground.pareti.size(), walls);
    EXPECT_TRUE(ground.oggettiCad.isEmpty());
    EXPECT_EQ(ground.inUso, 1);

    infoPannelliSezione upper;
    // With the same zero length, piece 2 ends up not in use, while the default piece above stays
    // at 1.
    upper.pezzo = 2;
    s->LoadParti(upper);
    EXPECT_EQ(upper.inUso, 0);
}

TEST_F(SeparatorTest, NoPriceLineWhateverTheAccessories)
{
    CSezioneSeparatore *s = single();
    s->CalcLunghezza(3);
    EXPECT_TRUE(s->m_aPrezzi.isEmpty());
    // The list is already empty, so a planted price is needed to show that pricing clears old
    // lines.
    s->m_aPrezzi.append(priceInfo(Currency(10, 0)));
    s->SetValAccessorio(1, 1002);
    s->CalcPrezzo();
    EXPECT_TRUE(s->m_aPrezzi.isEmpty());
}

TEST_F(SeparatorTest, PriceCodes)
{
    CSezioneSeparatore *s = single();
    struct Case {
        const char *code;
        QString expected;
    } cases[] = {
        {"@PRICESEP@", QStringLiteral("BATTERIASEP3")},
        {"@PRICEGSMM@", QStringLiteral("PRICEGSMMAHU3")},
        {"LAMPADA", QStringLiteral("-1")}, // the base mapping: no price
    };
    for (const Case &c : cases) {
        QString text;
        EXPECT_EQ(s->GetCodicePrezzo(text, QString::fromLatin1(c.code)), c.expected) << c.code;
    }
}
