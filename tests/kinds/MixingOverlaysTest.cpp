// The mixing box's dampers drawn over its body in the unit view on the
// sample installation: the opening on the top wall, the front damper of an
// end wall, the damper in the bottom wall, the empty pieces that line up a
// shorter level, and the series-10 damper blocks of the production drawing.

#include "KindsFixture.h"

#include "core/Picture.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/mixing/MixingLayers.h"
#include "sections/recovery/RecoveryPieces.h"

#include <QImage>
#include <QPainter>
#include <memory>

namespace {

using kindstest::KindsTest;

class MixingOverlaysTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->Portata = 3000;
        unit->Portatarip = 2500;
        unit->Base = 800;
        unit->Altezza = 550;
    }
    // A calculated box with its accessories loaded as its page loads them.
    CCamereMiscela *loadedBox(int kind)
    {
        auto *b = add<CCamereMiscela>(kind);
        renumber();
        b->CalcLunghezza(3);
        b->m_bCalcolata = 1;
        auto grid = std::make_shared<qv::SectionGridLogic>();
        grid->m_pSection = b;
        grid->LoadAccessori(false);
        m_grids.append(grid);
        return b;
    }
    int draw(CCamereMiscela *b)
    {
        QImage image(900, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        return b->DrawPicture(&p, 700, 100, 0, 300, true);
    }
    static QString emf(const char *name) { return QString::fromLatin1(name); }
    QList<std::shared_ptr<qv::SectionGridLogic>> m_grids;
};

TEST_F(MixingOverlaysTest, TheOpeningOnTheTopWallStandsOnTheBody)
{
    CCamereMiscela *b = loadedBox(6);
    addNeighbour(12, 400);
    renumber();
    b->SetValAccessorio(26, 61);
    b->SetValAccessorio(21, 491);
    b->SetValAccessorio(22, 54);
    b->SetValAccessorio(23, 56);
    EXPECT_GT(draw(b), 0);
    EXPECT_EQ(b->m_sovrapposizioni, QStringList{emf("salverticale.emf")});
    // With its grille and joint, stacked on the outlet in that order.
    b->SetValAccessorio(22, 53);
    b->SetValAccessorio(23, 55);
    draw(b);
    EXPECT_EQ(b->m_sovrapposizioni,
              (QStringList{emf("salverticale.emf"), emf("grigliah.emf"), emf("Giuntoh.emf")}));
    // Without a damper: the grille and joint alone.
    b->SetValAccessorio(21, 52);
    draw(b);
    EXPECT_EQ(b->m_sovrapposizioni, (QStringList{emf("grigliah.emf"), emf("Giuntoh.emf")}));

    // A two-damper box's partner on the top wall: by the partner's own
    // accessories.
    unit->RemoveAllSezioni();
    CCamereMiscela *b7 = loadedBox(7);
    addNeighbour(12, 400);
    renumber();
    b7->SetValAccessorio(26, 62);
    CCamereMiscela *p = b7->Partner1();
    p->SetValAccessorio(41, 93);
    p->SetValAccessorio(181, 484);
    p->SetValAccessorio(38, 87);
    draw(b7);
    EXPECT_TRUE(b7->m_sovrapposizioni.contains(emf("salverticale.emf")));
    EXPECT_TRUE(b7->m_sovrapposizioni.contains(emf("grigliah.emf")));
}

TEST_F(MixingOverlaysTest, OpeningPicturesStackOnTheBaseLine)
{
    // A damper section of kind 8 without a damper (181 = 483) draws no
    // outlet; the flange stands on top of the grille.
    CCamereMiscela *b = loadedBox(8);
    b->SetValAccessorio(181, 483);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    qv::BoccaFlags f;
    f.grille = true;
    f.flange = true;
    const QStringList drawn = qv::DrawBoccaPicture(&painter, 0, 200, 190, b, f);
    painter.end();
    EXPECT_EQ(drawn, (QStringList{emf("grigliah.emf"), emf("Flangiavh.emf")}));
    CEMF grille, flange;
    ASSERT_TRUE(qv::LoadRecoveryPiece(grille, emf("grigliah.emf")));
    ASSERT_TRUE(qv::LoadRecoveryPiece(flange, emf("Flangiavh.emf")));
    const double gh = grille.GetAspectRatio() * 200, fh = int(flange.GetAspectRatio() * 200);
    // The pictures span from 10 % of the width over 65 % of it.
    const int x = 20 + 65;
    EXPECT_NE(image.pixel(x, int(190 - gh - fh / 2)), QColor(Qt::white).rgb()) << "the flange above the grille";
    EXPECT_EQ(image.pixel(x, int(190 - gh - fh - 5)), QColor(Qt::white).rgb()) << "nothing above the flange";
    EXPECT_EQ(image.pixel(5, 185), QColor(Qt::white).rgb()) << "nothing left of the span";
    // With a damper the outlet comes first.
    b->SetValAccessorio(181, 484);
    EXPECT_EQ(qv::DrawBoccaPicture(nullptr, 0, 200, 190, b, f).first(), emf("salverticale.emf"));
    f.noOutlet = true;
    EXPECT_EQ(qv::DrawBoccaPicture(nullptr, 0, 200, 190, b, f).first(), emf("grigliah.emf"));
}

TEST_F(MixingOverlaysTest, EndWallAndBottomDampers)
{
    // The front damper of an end wall: the louvre in the band, its grille
    // outside the end.
    CCamereMiscela *b = loadedBox(6);
    addNeighbour(12, 400);
    renumber();
    b->SetValAccessorio(26, 63);
    b->SetValAccessorio(21, 491);
    b->SetValAccessorio(22, 53);
    b->SetValAccessorio(23, 56);
    draw(b);
    EXPECT_EQ(b->m_sovrapposizioni, (QStringList{emf("salorizzontale.emf"), emf("grigliav.emf")}));
    // The partner's end-wall damper of a two-damper box.
    unit->RemoveAllSezioni();
    addNeighbour(12, 400);
    CCamereMiscela *b7 = loadedBox(7);
    renumber();
    b7->SetValAccessorio(26, 62);
    b7->SetValAccessorio(22, 54);
    b7->Partner1()->SetValAccessorio(41, 229);
    b7->Partner1()->SetValAccessorio(38, 88);
    b7->Partner1()->SetValAccessorio(39, 89);
    draw(b7);
    EXPECT_TRUE(b7->m_sovrapposizioni.contains(emf("salorizzontale.emf")));
    EXPECT_TRUE(b7->m_sovrapposizioni.contains(emf("giuntov.emf")));
    EXPECT_FALSE(b7->m_sovrapposizioni.contains(emf("grigliav.emf")));
    // The bottom wall: the louvre under the body with its joint.
    b7->SetValAccessorio(26, 1063);
    b7->SetValAccessorio(23, 55);
    b7->Partner1()->SetValAccessorio(41, 3117);
    draw(b7);
    EXPECT_EQ(b7->m_sovrapposizioni,
              (QStringList{emf("salverticale.emf"), emf("Giuntoh.emf"), emf("sallateraleOpp.emf")}));
}

TEST_F(MixingOverlaysTest, EmptyPiecesLineUpTheShorterLevel)
{
    // A unit with an upper level 600 mm longer than the lower one: the
    // single damper box that closes the lower level takes two empty 250 mm
    // pieces, and its picture grows by their width.
    addNeighbour(12, 400);
    CCamereMiscela *b = loadedBox(6);
    addNeighbour(12, 1400)->m_bSopra = 1;
    renumber();
    ASSERT_TRUE(unit->m_bLivelloSuperiore);
    b->SetValAccessorio(26, 63);
    b->SetValAccessorio(21, 491);
    b->SetValAccessorio(22, 54);
    b->SetValAccessorio(23, 56);
    const QString body = b->BodyPicture();
    ASSERT_TRUE(body == emf("Apre.emf") || body == emf("chiude.emf")) << body.toStdString();
    const double lower = 400 + b->GetLunghezza();
    const int expected = 1400 > lower ? int((1400 - lower) / 250) : 0;
    ASSERT_GT(expected, 0);
    EXPECT_EQ(b->AlignmentPieces(), expected);
    const int width = draw(b);
    EXPECT_EQ(b->m_sovrapposizioni.count(emf("vuota250.emf")), expected);
    CEMF empty;
    ASSERT_TRUE(qv::LoadRecoveryPiece(empty, emf("vuota250.emf")));
    EXPECT_GE(width, b->m_rcPicture.width() + expected * int(b->m_rcPicture.height() / empty.GetAspectRatio()));
    // The upper level no longer than the lower one: no piece.
    unit->GetSezione(2)->m_nLunghezza = 100;
    EXPECT_EQ(b->AlignmentPieces(), 0);
    // A box with its damper on a side wall has no end piece to line up.
    b->SetValAccessorio(26, 62);
    EXPECT_EQ(b->AlignmentPieces(), 0);
}

TEST_F(MixingOverlaysTest, SeriesTenDamperBlocksByViewAndSettings)
{
    struct Case {
        int view, first, second;
        QStringList blocks;
    };
    const Case cases[] = {
        {1, 0, 0, {}},
        {1, 1, 0, {"SERRSUP_L", "SERRFRONT_L"}},
        {1, 2, 0, {"SERRSUP_L", "GRIGLIAFRONT_L"}},
        {1, 3, 0, {"SERRSUP_L", "SERRFRONT_L", "GRIGLIAFRONT_L"}},
        {1, 0, 1, {"SERRFRONT_L"}},
        {1, 0, 2, {"GRIGLIAFRONT_L"}},
        {2, 3, 0, {"SERRFRONT_P", "GRIGLIAFRONT_P"}},
        {2, 2, 1, {"GRIGLIAFRONT_P"}},
        {3, 2, 0, {"SERRSUP_F"}},
        {3, 0, 3, {}},
        {4, 3, 3, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qv::DamperBlocks10(c.view, c.first, c.second), c.blocks) << c.view << c.first << c.second;
    // A series-10 two-damper box of a unit without opening settings places
    // no block and answers 0.
    unit->SERIEMAC = 10;
    CCamereMiscela *b7 = loadedBox(7);
    EXPECT_EQ(b7->DrawDwgDamper(1, 0), 0.0);
    EXPECT_TRUE(b7->m_blocchiSerrande.isEmpty());
}

} // namespace
