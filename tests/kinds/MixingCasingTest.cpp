// The mixing box's answers to the casing on the sample installation: the
// door it gives its side wall, the opening span and net width of a
// three-damper box, the useful height of a top damper's frame, the wall
// panels its dampers take, and the pieces of a transport module it takes
// part in with their omega profiles, panel working length and width.

#include "KindsFixture.h"

#include "core/Picture.h"
#include "offer/PanelFields.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/recovery/RecoveryPieces.h"

#include <QImage>
#include <QPainter>
#include <memory>

namespace {

using kindstest::KindsTest;

class MixingCasingTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->Portata = 3000;
        unit->Portatarip = 2500;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->m_profilo0 = 30;   // profile offset
        unit->m_profilo2 = 50;   // profile extra height
        unit->m_spessorePannello = 25;
        unit->m_lenPorta1 = 800;
        unit->m_lenPorta2 = 1200;
        unit->m_maxLenModulo = 3500;
        OptionValues.remove(QStringLiteral("STEPLEN"));
        OptionValues.remove(QStringLiteral("TIPO3SERRORIZ"));
    }
    // A calculated box of the kind after the sections already in the unit.
    CCamereMiscela *box(int kind)
    {
        auto *b = add<CCamereMiscela>(kind);
        renumber();
        b->CalcLunghezza(3);
        b->m_bCalcolata = 1;
        b->m_bModificata = 0;
        return b;
    }
    static svilPann panel(double x, double w, double h)
    {
        svilPann p;
        pann::posx(p) = x;
        pann::lucex(p) = w;
        pann::lucey(p) = h;
        return p;
    }
    static int omegaCount(const infoPannelliSezione &m)
    {
        int n = 0;
        for (const infoPareteSezione &w : m.pareti)
            n += int(w.size());
        return n;
    }
};

TEST_F(MixingCasingTest, DoorWidthOfATopDamperBoxAndOfABoxBetweenTheDoorLengths)
{
    // A top-wall damper 600 mm high on the supply level of a two-level unit:
    // the door is as wide as the damper (LENPORTA1 is 800).
    CCamereMiscela *b = box(6);
    b->SetValAccessorio(26, 61);
    addNeighbour(12, 400)->m_bSopra = 1;
    renumber();
    ASSERT_TRUE(unit->m_bLivelloSuperiore);
    b->m_serranda.dimH = 600;
    b->m_nLunghezza = 650;
    EXPECT_EQ(b->GetDoorWidth(0), 600);
    // On the return branch it takes the plain door length; a box longer than
    // that, but shorter than LENPORTA2, takes its length less the extra height.
    b->m_bRipresa = 1;
    b->m_nLunghezza = 1000;
    EXPECT_EQ(b->GetDoorWidth(0), 1000 - 50);
    b->m_nLunghezza = 1300;
    EXPECT_EQ(b->GetDoorWidth(0), 800);
    // Not calculated: the stored door width.
    b->m_bCalcolata = 0;
    b->m_dLargPorta = 432;
    EXPECT_EQ(b->GetDoorWidth(0), 432);
}

TEST_F(MixingCasingTest, DoorPositionFromTheMinimumPanelAndIsStored)
{
    CCamereMiscela *b = box(6);
    b->SetValAccessorio(26, 3112);
    addNeighbour(12, 400);
    renumber();
    svilPann door;
    // Opening its module: profile offset + the minimum panel (+ the extra
    // height once more for a minimum panel); the position less the offset is kept.
    ASSERT_TRUE(b->IsModuleFirst());
    const double p = b->GetPannelloMinimo();
    const double expected = 30 + p + (p > 0 ? 50 : 0);
    EXPECT_EQ(b->GetDoorPosition(door), expected);
    EXPECT_EQ(b->m_dOffsetPorta, expected - 30);
    // Not calculated: the stored position.
    b->m_bCalcolata = 0;
    b->m_dOffsetPorta = 215;
    EXPECT_EQ(b->GetDoorPosition(door), 245);
}

TEST_F(MixingCasingTest, OpeningSpanNetWidthAndUsefulHeight)
{
    CCamereMiscela *b6 = box(6);
    CCamereMiscela *b8 = box(8);
    b8->m_nLunghezzaForzata = 2000;
    double first = 11, second = 22;
    // A single damper box leaves the span as it is.
    EXPECT_TRUE(b6->AdjustOpeningSize(first, second, 0));
    EXPECT_EQ(first, 11);
    EXPECT_EQ(second, 22);
    EXPECT_TRUE(b8->AdjustOpeningSize(first, second, 0));
    EXPECT_EQ(second, 22);
    // Horizontal three-damper layout: the box less its panel length.
    setOption("TIPO3SERRORIZ", 1);
    b8->m_serranda.dimH = 400;
    EXPECT_TRUE(b8->AdjustOpeningSize(first, second, 0));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2000 - b8->GetPanelLength());
    EXPECT_LT(second, 2000);
    // Upright unit: the whole box.
    unit->Verticale = true;
    EXPECT_TRUE(b8->AdjustOpeningSize(first, second, 0));
    EXPECT_EQ(second, 2000);

    // Net width of an upright side-by-side three-damper box: both branches.
    EXPECT_EQ(b8->GetNetBase(), unit->GetNetBaseAt(99));
    unit->FIANCO = 1;
    EXPECT_EQ(b8->GetNetBase(), int(2 * unit->GetOuterBaseAt(99) - 60));
    b8->m_bCalcolata = 0;
    EXPECT_EQ(b8->GetNetBase(), 0);
    b8->m_bCalcolata = 1;

    // The useful height: the return branch's for division 1, else the supply's.
    const double extra = unit->GetPanelThickness2x(-1) + 30;
    unit->m_tipoDivisione3Serr = 1;
    EXPECT_EQ(b8->GetAltezzaUtile(0), unit->GetAltezzaAt(-1) + extra);
    unit->m_tipoDivisione3Serr = 0;
    EXPECT_EQ(b8->GetAltezzaUtile(0), unit->GetAltezzaAt(99) + extra);
}

TEST_F(MixingCasingTest, DampersTakeTheirWallPanelsOrCutAnOpening)
{
    // A top-wall damper box: the top panel of the damper's size within the
    // box's span is taken; one of the same size beyond the box stays.
    CCamereMiscela *b = box(6);
    b->SetValAccessorio(26, 61);
    b->m_serranda.dimB = 700;
    b->m_serranda.dimH = 400;
    b->m_serranda.numSerrande = 1;
    const int netW = unit->GetNetBaseAt(99);
    ASSERT_GT(netW - 700, 0);
    unit->m_pannMinimo = netW - 700 + 1; // narrower margin than a panel: the opening spans the width
    infoPannelliSezione m;
    b->m_dPosX = 0;
    m.pareti[4].pannelli = {panel(2000, netW, 400), panel(100, 400, netW), panel(100, 400, 700)};
    b->CalcGeometry(m);
    EXPECT_EQ(b->m_latoSerranda, 4);
    EXPECT_FALSE(pann::bEmpty(m.pareti[4].pannelli[0])); // beyond the box
    EXPECT_TRUE(pann::bEmpty(m.pareti[4].pannelli[1]));
    EXPECT_FALSE(pann::bEmpty(m.pareti[4].pannelli[2])); // one damper, one panel
    EXPECT_EQ(b->m_serranda.misura, QStringLiteral("400x%1").arg(netW));
    // A wide margin keeps the damper's width when each centred strip has
    // room for a profile (DIFFPANNELLOMINIMO), and spans the width when not.
    unit->m_pannMinimo = 0;
    b->m_serranda.posOrizzontale = 4;
    for (const double smallest : {double(netW - 700) / 2, double(netW - 700) / 2 + 1}) {
        setOption("DIFFPANNELLOMINIMO", smallest);
        infoPannelliSezione again;
        again.pareti[4].pannelli = {panel(100, 400, 700), panel(100, 400, netW)};
        b->CalcGeometry(again);
        const bool narrow = smallest > double(netW - 700) / 2;
        EXPECT_EQ(pann::bEmpty(again.pareti[4].pannelli[0]), !narrow) << smallest;
        EXPECT_EQ(pann::bEmpty(again.pareti[4].pannelli[1]), narrow) << smallest;
    }

    // A two-damper box's partner on the end wall where no panel fits: the
    // opening is cut in the wall's first panel.
    unit->RemoveAllSezioni();
    CCamereMiscela *b7 = box(7);
    b7->SetValAccessorio(26, 62);
    CCamereMiscela *p1 = b7->Partner1();
    p1->SetValAccessorio(41, 229);
    p1->m_serranda.dimB = 300;
    p1->m_serranda.dimH = 200;
    p1->m_serranda.numSerrande = 1;
    p1->m_serranda.posX = {40};
    p1->m_serranda.posY = {60};
    infoPannelliSezione m7;
    m7.pareti[0].pannelli = {panel(0, 800, 900)};
    b7->CalcGeometry(m7);
    EXPECT_EQ(b7->m_latoSerranda, 0);
    ASSERT_EQ(m7.pareti[0].pannelli[0].lavorazioni.size(), 1);
    const lavPann &cut = m7.pareti[0].pannelli[0].lavorazioni.first();
    EXPECT_EQ(cut.id, 2);
    EXPECT_EQ(cut.v6, 300);
    EXPECT_EQ(cut.v7, 200);
    EXPECT_EQ(cut.d3, 40);
    EXPECT_EQ(cut.d4, 60);
    // A panel of the damper's size is taken instead of being cut.
    infoPannelliSezione m7b;
    m7b.pareti[0].pannelli = {panel(0, 200, 300)};
    b7->CalcGeometry(m7b);
    EXPECT_TRUE(pann::bEmpty(m7b.pareti[0].pannelli[0]));
    EXPECT_TRUE(m7b.pareti[0].pannelli[0].lavorazioni.isEmpty());
    // Not calculated: nothing is marked.
    b7->m_bCalcolata = 0;
    infoPannelliSezione m7c;
    m7c.pareti[0].pannelli = {panel(0, 200, 300)};
    b7->CalcGeometry(m7c);
    EXPECT_FALSE(pann::bEmpty(m7c.pareti[0].pannelli[0]));
}

TEST_F(MixingCasingTest, PiecesOfTheModuleTheBoxesTakePartIn)
{
    // Single and two-damper boxes take part in the lower piece only.
    for (int kind : {6, 7}) {
        unit->RemoveAllSezioni();
        CCamereMiscela *b = box(kind);
        b->SetValAccessorio(26, 61);
        b->m_serranda.dimB = 500;
        b->m_serranda.dimH = 300;
        b->m_serranda.numSerrande = 1;
        infoPannelliSezione upper;
        upper.pezzo = 1;
        b->LoadParti(upper);
        EXPECT_EQ(upper.inUso, 0) << kind;
        EXPECT_EQ(omegaCount(upper), 0) << kind;
        infoPannelliSezione lower;
        lower.lunghezza = 120;
        b->LoadParti(lower);
        EXPECT_EQ(lower.inUso, 1) << kind;
        EXPECT_EQ(b->m_dPosX, 120) << kind;
        EXPECT_GT(lower.pareti[4].size(), 0) << kind << ": the top damper's profiles";
    }

    // A three-damper box 3000 mm long in a plain unit: the panel working
    // length on the lower piece is 3000 / 2 - 100 + CASSASERRANDA.
    unit->RemoveAllSezioni();
    unit->m_cassaSerranda = 160;
    CCamereMiscela *b8 = box(8);
    b8->m_nLunghezzaForzata = 3000;
    b8->SetValAccessorio(41, 229);
    b8->Partner2()->SetValAccessorio(41, 229);
    infoPannelliSezione lower;
    lower.lunghezza = 0;
    b8->LoadParti(lower);
    EXPECT_EQ(b8->m_dLunghezzaLavoro, 1560);
    EXPECT_EQ(lower.lunghezza, 0) << "the piece's start is put back";
}

TEST_F(MixingCasingTest, SideBySideModuleWidthRoundsEachBranchToTheStep)
{
    // Upright side-by-side unit, one-piece three-damper box: the lower
    // piece's width is each branch width rounded to 10 mm plus two offsets.
    unit->Verticale = true;
    unit->FIANCO = 1;
    unit->Base = 1203;
    unit->BASE2 = 1203;
    unit->Baserip = 1200;
    unit->PosRipresa = 0; // the return branch starts at the box
    ASSERT_EQ(unit->GetBaseSect(99), 1203);
    ASSERT_EQ(unit->GetBaseSect(-1), 1200);
    CCamereMiscela *b8 = box(8);
    b8->SetValAccessorio(41, 229);
    b8->Partner2()->SetValAccessorio(41, 229);
    unit->m_tipoDivisione3Serr = 2;
    unit->m_altMonoblocco3Serr = unit->GetTotalOuterBase() + 1000;
    infoPannelliSezione lower;
    b8->LoadParti(lower);
    EXPECT_EQ(lower.larghezza, 1210 + 1200 + 60);
    // With STEPLEN 100 both branches round up to whole 100 mm.
    setOption("STEPLEN", 100);
    infoPannelliSezione again;
    b8->LoadParti(again);
    EXPECT_EQ(again.larghezza, 1300 + 1200 + 60);
}

} // namespace

namespace {

// The box's picture in the unit view: the body by kind and place, the mirror
// decision, and the side-wall dampers drawn over the body.
class MixingPictureTest : public MixingCasingTest {
protected:
    // A box with its accessories loaded as its page loads them.
    CCamereMiscela *loadedBox(int kind)
    {
        CCamereMiscela *b = box(kind);
        auto grid = std::make_shared<qv::SectionGridLogic>();
        grid->m_pSection = b;
        grid->LoadAccessori(false);
        m_grids.append(grid);
        return b;
    }
    int draw(CCamereMiscela *b)
    {
        QImage image(600, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        return b->DrawPicture(&p, 400, 20, 0, 280, true);
    }
    QList<std::shared_ptr<qv::SectionGridLogic>> m_grids;
};

} // namespace

TEST_F(MixingPictureTest, BodyByKindAndPlace)
{
    // Without loaded accessories nothing is drawn and no width taken.
    CCamereMiscela *bare = box(6);
    EXPECT_EQ(draw(bare), 0);
    EXPECT_EQ(bare->m_rcPicture.width(), 0);

    unit->RemoveAllSezioni();
    CCamereMiscela *b8 = loadedBox(8);
    addNeighbour(12, 400);
    renumber();
    EXPECT_EQ(b8->BodyPicture(), QStringLiteral("3serr.emf"));
    setOption("TIPO3SERRORIZ", 1);
    EXPECT_EQ(b8->BodyPicture(), QStringLiteral("3serrsplit.emf"));
    // Upper-level sections: the upright body, whatever the layout option.
    addNeighbour(12, 400)->m_bSopra = 1;
    renumber();
    ASSERT_TRUE(unit->m_bLivelloSuperiore);
    EXPECT_EQ(b8->BodyPicture(), QStringLiteral("3serrVerticale.emf"));
    EXPECT_GT(draw(b8), 0);
    EXPECT_TRUE(b8->m_emf.IsLoaded());

    // A two-damper box opening a plain unit; with its front damper framed
    // in the middle of the row.
    unit->RemoveAllSezioni();
    CCamereMiscela *b7 = loadedBox(7);
    addNeighbour(12, 400);
    renumber();
    b7->SetValAccessorio(26, 61);
    b7->Partner1()->SetValAccessorio(41, 93);
    EXPECT_EQ(b7->BodyPicture(), QStringLiteral("2serrFirst.emf"));
    b7->SetValAccessorio(26, 63);
    b7->SetValAccessorio(21, 492);
    EXPECT_EQ(b7->BodyPicture(), QStringLiteral("2serrfrontaleCentro.emf"));

    // A single front damper box: "Apre" at the start, inside a row the
    // framed front damper, without a damper the inner opening.
    unit->RemoveAllSezioni();
    addNeighbour(12, 400);
    CCamereMiscela *b6 = loadedBox(6);
    addNeighbour(12, 400);
    renumber();
    b6->SetValAccessorio(26, 63);
    b6->SetValAccessorio(21, 491);
    EXPECT_EQ(b6->BodyPicture(), QStringLiteral("1serrfrontaleCentro.emf"));
    b6->SetValAccessorio(21, 52);
    EXPECT_EQ(b6->BodyPicture(), QStringLiteral("1serrInterna.emf"));
    b6->SetValAccessorio(26, 62);
    EXPECT_EQ(b6->BodyPicture(), QStringLiteral("1serr.emf"));
    // Every body drawn in the unit view is a picture of the installation.
    for (const char *name : {"1serrInterna", "1serrInternaFirst", "1serrfrontaleCentro", "2serrFirst",
                             "2serrfrontaleCentro", "3serrsplit", "3serrVerticale", "serrlatoGriglia", "sallaterale",
                             "sallateraleOpp", "salorizzontale"}) {
        CEMF picture;
        EXPECT_TRUE(qv::LoadRecoveryPiece(picture, QString::fromLatin1(name) + QStringLiteral(".emf"))) << name;
    }
}

TEST_F(MixingPictureTest, SideDampersAreDrawnOverTheBody)
{
    CCamereMiscela *b = loadedBox(6);
    addNeighbour(12, 400);
    renumber();
    b->SetValAccessorio(26, 62);
    b->SetValAccessorio(21, 491);
    b->SetValAccessorio(22, 53);
    EXPECT_GT(draw(b), 0);
    EXPECT_EQ(b->m_sovrapposizioni, (QStringList{QStringLiteral("serrlato2.emf"), QStringLiteral("serrlatoGriglia.emf")}));
    // No damper and no grille: the open side alone.
    b->SetValAccessorio(21, 52);
    b->SetValAccessorio(22, 54);
    draw(b);
    EXPECT_EQ(b->m_sovrapposizioni, QStringList{QStringLiteral("sallaterale.emf")});
    // The opposite side.
    b->SetValAccessorio(26, 3112);
    draw(b);
    EXPECT_EQ(b->m_sovrapposizioni, QStringList{QStringLiteral("sallateraleOpp.emf")});
    // An end-wall damper lays its front opening over the body.
    b->SetValAccessorio(26, 63);
    draw(b);
    EXPECT_EQ(b->m_sovrapposizioni, QStringList{QStringLiteral("salorizzontale.emf")});
}

TEST_F(MixingPictureTest, MirrorDecision)
{
    // A two-damper box is mirrored as the last section of its unit.
    CCamereMiscela *b7 = box(7);
    addNeighbour(12, 400);
    renumber();
    EXPECT_EQ(b7->AdjustMirrorFlag(1, 1), 0);
    unit->RemoveAllSezioni();
    addNeighbour(12, 400);
    b7 = box(7);
    renumber();
    EXPECT_EQ(b7->AdjustMirrorFlag(1, 1), 1);

    // A front single damper box inside a row: mirrored when a supply fan
    // stands before it; an upright unit turns that round.
    unit->RemoveAllSezioni();
    addNeighbour(12, 400);
    CCamereMiscela *b6 = box(6);
    addNeighbour(12, 400);
    renumber();
    b6->SetValAccessorio(26, 63);
    b6->SetValAccessorio(21, 491);
    EXPECT_EQ(b6->AdjustMirrorFlag(1, 1), 0);
    unit->RemoveAllSezioni();
    addNeighbour(21, 900);
    b6 = box(6);
    addNeighbour(12, 400);
    renumber();
    b6->SetValAccessorio(26, 63);
    b6->SetValAccessorio(21, 491);
    EXPECT_EQ(b6->AdjustMirrorFlag(1, 1), 1);
    // A framed front damper (492) and other places are never mirrored.
    b6->SetValAccessorio(21, 492);
    EXPECT_EQ(b6->AdjustMirrorFlag(1, 1), 0);
    b6->SetValAccessorio(21, 491);
    b6->SetValAccessorio(26, 62);
    EXPECT_EQ(b6->AdjustMirrorFlag(1, 1), 0);
}
