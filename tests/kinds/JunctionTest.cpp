// The junction section: length, price code, offer text, picture choice,
// junction list values and its place in the unit's extra list.

#include "KindsFixture.h"

#include "sections/other/GiunzioneSect.h"

#include <QImage>
#include <QPainter>

using namespace kindstest;

namespace {

// Each test puts a junction into a small unit, alone or between neighbours, and compares its
// answers with fixed values. Unit settings such as profile, machine id and construction type are
// changed under a junction that already exists, so its answers have to follow the unit at the time
// of the call. Cases that depend on position call renumber() once the sections are in place and
// before they ask. The junction list case also needs a calculated length and a drawn picture
// before the unit collects its entries.
struct JunctionTest : KindsTest {};

} // namespace

TEST_F(JunctionTest, LengthIsOneProfileOffsetOnceCalculated)
{
    auto *j = add<CGiunzioneSect>(25);
    ASSERT_NE(j, nullptr);
    // A stale 123 shows that asking too early does more than return -1: it also resets the stored
    // length to 0.
    j->m_nLunghezza = 123;
    EXPECT_EQ(j->GetLunghezza(), -1);
    EXPECT_EQ(j->m_nLunghezza, 0);

    j->CalcLunghezza(3);
    EXPECT_TRUE(j->IsCalcolata());
    EXPECT_EQ(j->m_nChiaveMisura, 3);
    EXPECT_EQ(j->GetLunghezza(), unit->GetProfileOffset());
    EXPECT_EQ(j->m_nLunghezza, 40);

    // A calculated junction without a profile is 0 long, so 0 stays distinct from the -1 of one
    // not yet calculated.
    unit->m_profilo0 = 0;
    EXPECT_EQ(j->GetLunghezza(), 0);
    // The 40 goes back first, so the next 0 can come only from the profile type.
    unit->m_profilo0 = 40;
    unit->m_profilo5 = 3; // this profile type has no offset
    EXPECT_EQ(j->GetLunghezza(), 0);
}

TEST_F(JunctionTest, FixedAnswers)
{
    auto *j = add<CGiunzioneSect>(25);
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->GetOmega(1), 2);
    EXPECT_EQ(j->GetOmega(2), 2);
    EXPECT_FALSE(j->IsModuleEnd(99999.0, 5));
    EXPECT_FALSE(j->LoadReportTemplate(0, 0));
    EXPECT_EQ(j->m_strTemplate, QStringLiteral("Giunzione.ogl"));
    EXPECT_EQ(j->m_nIdDescr, 10420);
    EXPECT_EQ(j->m_strDescr, InterfaceLanguage().GetText(10420));
    // The preset word proves that the caller's string is left alone for these ids, where an
    // inspection section would write a blank.
    for (int id : {0, 1, 2, 4, 111, 3000}) {
        QString text = QStringLiteral("kept");
        j->GetReportVar(id, text);
        EXPECT_EQ(text, QStringLiteral("kept")) << id;
    }
    // No pressure drop of its own: 0 once calculated, -1 before.
    EXPECT_EQ(j->GetPerditaCarico(0), -1.0);
    j->CalcLunghezza(3);
    EXPECT_EQ(j->GetPerditaCarico(0), 0.0);
}

TEST_F(JunctionTest, PriceCodes)
{
    auto *j = add<CGiunzioneSect>(25);
    ASSERT_NE(j, nullptr);
    struct Case {
        const char *code;
        QString expected;
    } cases[] = {
        {"@PRICEGSMM@", QStringLiteral("JUNCTIONAHU3")},
        {"@PRICESEP@", QStringLiteral("-1")}, // the base mapping: no price
        {"PORTAISP", QStringLiteral("-1")},
    };
    for (const Case &c : cases) {
        QString text;
        // The code comes back both as the result and through the reference argument, and the two
        // must agree.
        EXPECT_EQ(j->GetCodicePrezzo(text, QString::fromLatin1(c.code)), c.expected) << c.code;
        EXPECT_EQ(text, c.expected) << c.code;
    }
    // The machine id is appended to the code as it stands: 3 gives JUNCTIONAHU3, 11 gives
    // JUNCTIONAHU11.
    unit->IDMacchina = 11;
    QString text;
    EXPECT_EQ(j->GetCodicePrezzo(text, QStringLiteral("@PRICEGSMM@")), QStringLiteral("JUNCTIONAHU11"));
}

TEST_F(JunctionTest, PriceLineAndSheetMetalRow)
{
    auto *j = add<CGiunzioneSect>(25);
    ASSERT_NE(j, nullptr);
    // Emptied first so that the single line counted below is the one CalcPrezzo adds.
    j->m_aPrezzi.clear();
    j->CalcPrezzo();
    ASSERT_EQ(j->m_aPrezzi.size(), 1);
    EXPECT_EQ(j->m_aPrezzi.first().prezzo, j->m_prezzoLamiere);

    QString text;
    // With the flag off nothing is appended, so the same string can be reused and its one line
    // break belongs to the second call.
    unit->m_bStampaMqCarpenteria = false;
    j->FillOfferText(text);
    EXPECT_TRUE(text.isEmpty());
    unit->m_bStampaMqCarpenteria = true;
    j->FillOfferText(text);
    const QString label = InterfaceLanguage().GetText(106010);
    // An empty label would let the prefix check below pass without proving that the text exists.
    ASSERT_FALSE(label.trimmed().isEmpty());
    EXPECT_TRUE(text.startsWith(label + QStringLiteral(" mq 0.00\t"))) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\n')), 1);
}

TEST_F(JunctionTest, PictureFollowsThePlaceInTheUnit)
{
    // Plain unit: the junction picture.
    addNeighbour(10, 300);
    auto *j = add<CGiunzioneSect>(25);
    addNeighbour(21, 900);
    renumber();
    EXPECT_EQ(j->ChoosePicture(), QStringLiteral("giunzione.emf"));

    // Behind a plate recovery that starts the return branch: the open side.
    unit->RemoveAllSezioni();
    addNeighbour(10, 300);
    addNeighbour(22, 1200);
    j = add<CGiunzioneSect>(25);
    addNeighbour(21, 900);
    renumber();
    // Sections count from 0: the recovery is at 1 and the junction at 2, directly behind the start
    // of the return branch.
    ASSERT_EQ(unit->PosRipresa, 1);
    EXPECT_EQ(j->ChoosePicture(), QStringLiteral("Apre.emf"));
    unit->m_tipoCostruzione = 1; // separate upper part: no opening
    EXPECT_EQ(j->ChoosePicture(), QStringLiteral("giunzione.emf"));
    unit->m_tipoCostruzione = 0;

    // Two-level unit, next section the return mixing box, before the return start.
    unit->RemoveAllSezioni();
    addNeighbour(10, 300);
    j = add<CGiunzioneSect>(25);
    addNeighbour(8, 600);
    addNeighbour(21, 900);
    renumber();
    // Set after renumber(), so the sections and PosRipresa stay the same and only this flag
    // changes the picture.
    unit->Verticale = true;
    ASSERT_EQ(unit->PosRipresa, 2);
    EXPECT_EQ(j->ChoosePicture(), QStringLiteral("Apre.emf"));
    unit->Verticale = false;
    EXPECT_EQ(j->ChoosePicture(), QStringLiteral("giunzione.emf"));

    // Last of exactly two sections in front of a plate recovery: nothing drawn.
    unit->RemoveAllSezioni();
    addNeighbour(10, 300);
    j = add<CGiunzioneSect>(25);
    addNeighbour(22, 1200);
    addNeighbour(21, 900);
    renumber();
    // The junction is at 1 and the recovery at 2, which leaves exactly two sections in front of
    // the return start.
    ASSERT_EQ(unit->PosRipresa, 2);
    EXPECT_TRUE(j->ChoosePicture().isEmpty());
    EXPECT_EQ(j->DrawPicture(nullptr, 300, 0, 0, 200, true), 0);
    EXPECT_EQ(j->m_rcPicture.width(), 0);
}

TEST_F(JunctionTest, JunctionListReadsPictureBoxAndBranchValues)
{
    addNeighbour(10, 300);
    auto *j = add<CGiunzioneSect>(25);
    addNeighbour(21, 900);
    renumber();
    j->CalcLunghezza(3);
    // Drawing comes before the list update because the entry takes its box from the picture
    // rectangle. No painter is needed for that: the box ends at the given x of 300 and extends
    // left by the returned width.
    const int width = j->DrawPicture(nullptr, 300, 0, 0, 200, false);
    EXPECT_GT(width, 0);
    EXPECT_EQ(j->m_bDisegnaChiusa, 0);
    EXPECT_EQ(j->m_bDisegnaAperta, 0);
    j->m_nLenModulo = 1850;
    j->m_bLimite = 1;
    unit->UpdateIspezioniGiunzioni();
    ASSERT_EQ(unit->m_giunzioni.size(), 1);
    const cip &entry = unit->m_giunzioni.first();
    EXPECT_EQ(entry.id, 1);
    EXPECT_EQ(entry.v[0], 300 - width);
    EXPECT_EQ(entry.v[2], 300);
    EXPECT_EQ(entry.v[3] - entry.v[1], j->m_rcPicture.height());
    EXPECT_EQ(entry.v[4], 1850);
    EXPECT_EQ(entry.v[5], 40);
    EXPECT_TRUE(entry.flag2);
}

TEST_F(JunctionTest, DestroyedJunctionLeavesTheExtraList)
{
    CBaseSect *kept = add<CGiunzioneSect>(25);
    CBaseSect *gone = unit->CreateSezione(25, -1, true);
    ASSERT_NE(gone, nullptr);
    // The doomed junction is listed twice, so removing just the first match would leave a dangling
    // pointer behind; the other junction must keep its entry.
    unit->m_extraGiunzioni << gone << kept << gone;
    delete gone;
    EXPECT_EQ(unit->m_extraGiunzioni, QList<CBaseSect *>{kept});
}
