// The mixing box in the production drawing and its pieces on the sample
// installation: the rain hood's lines from the box's own damper sizes, the
// door panel the production pass lays by the damper that decides the door,
// the heights of the two pieces of a three-damper box divided between the
// levels, and the side-wall damper pictures on a printed page.

#include "KindsFixture.h"

#include "sections/framework/CadGraphics.h"
#include "sections/framework/SectAccessoriesGrid.h"
#include "sections/mixing/CamereMiscela.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>

#include "support/Recording3D.h"

#include <memory>

namespace {

using kindstest::KindsTest;

class MixingProductionTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->Portata = 3000;
        unit->Portatarip = 2500;
        unit->Base = 800;
        unit->Altezza = 550;
        unit->m_profilo0 = 30;
        unit->m_profilo2 = 50;
        unit->m_spessorePannello = 25;
        unit->m_lenPorta1 = 800;
        unit->m_lenPorta2 = 1200;
        unit->m_maxLenModulo = 3500;
        OptionValues.remove(QStringLiteral("TIPO3SERRORIZ"));
    }
    // A calculated box with its accessories loaded as its page loads them
    // and its dampers laid out.
    CCamereMiscela *loadedBox(int kind)
    {
        auto *b = add<CCamereMiscela>(kind);
        renumber();
        b->CalcLunghezza(3);
        b->m_bCalcolata = 1;
        b->m_bModificata = 0;
        auto grid = std::make_shared<qv::SectionGridLogic>();
        grid->m_pSection = b;
        grid->LoadAccessori(false);
        m_grids.append(grid);
        b->CalcPosizioniSerrande(false);
        return b;
    }
    static double lowest(const qv::CadGraphics &g)
    {
        double y = 0.0;
        for (const auto &s : g.Segments())
            y = std::min({y, s.y1, s.y2});
        return y;
    }
    static double rightmost(const qv::CadGraphics &g)
    {
        double x = 0.0;
        for (const auto &s : g.Segments())
            x = std::max({x, s.x1, s.x2});
        return x;
    }
    QList<std::shared_ptr<qv::SectionGridLogic>> m_grids;
};

TEST_F(MixingProductionTest, TheHoodIsDrawnFromTheDamperItCovers)
{
    CCamereMiscela *b = loadedBox(7);
    ASSERT_GT(b->m_serranda.dimH, 0);
    ASSERT_GT(b->Partner1()->m_serranda.dimH, 0);
    for (const int view : {1, 3}) {
        // The side view: the frame on the wall runs down to the hood's
        // height plus 52; the top reaches the hood's length past the frame.
        qv::CadGraphics g;
        b->DrawCadExtra(view, &g, 0);
        const QString ex = view == 3 ? QStringLiteral("EX") : QString();
        const double h = b->GetParametro(QStringLiteral("HCUFFIA") + ex);
        const double L = b->GetParametro(QStringLiteral("LCUFFIA") + ex);
        ASSERT_EQ(g.Segments().size(), 15) << view;
        EXPECT_NEAR(lowest(g), -(h + 52), 1e-9) << view;
        // The hood's top runs from the frame to the hood's length; the drip
        // lip reaches past it.
        const auto top = g.Segments().at(5);
        EXPECT_EQ(top.x1, 25);
        EXPECT_NEAR(top.x2, L + 25, 1e-9) << view;
        EXPECT_EQ(top.y1, -26);
        EXPECT_EQ(top.y2, -26);
        EXPECT_GT(rightmost(g), L + 25) << view;
        for (const auto &s : g.Segments())
            EXPECT_TRUE(std::isfinite(s.x1) && std::isfinite(s.y1) && s.z1 == 0 && s.z2 == 0);
    }
    // The own damper's front view spans its width plus the two 20 mm cheeks.
    qv::CadGraphics front;
    b->DrawCadExtra(2, &front, 0);
    ASSERT_EQ(front.Segments().size(), 12);
    EXPECT_NEAR(rightmost(front), b->GetParametro(QStringLiteral("BCUFFIA")) + 40, 1e-9);
    EXPECT_NEAR(lowest(front), -b->GetParametro(QStringLiteral("LCUFFIA")) - 28.5, 1e-9);
    qv::CadGraphics partnerFront;
    b->DrawCadExtra(4, &partnerFront, 0);
    EXPECT_NEAR(rightmost(partnerFront), b->GetParametro(QStringLiteral("BCUFFIAEX")) + 40, 1e-9);
    // Other views add nothing; no collection: nothing drawn, no crash.
    qv::CadGraphics none;
    b->DrawCadExtra(5, &none, 0);
    b->DrawCadExtra(0, &none, 0);
    EXPECT_TRUE(none.Segments().isEmpty());
    b->DrawCadExtra(1, nullptr, 0);
}

TEST_F(MixingProductionTest, TheProductionPassLaysTheDoorPanelByTheDecidingDamper)
{
    // A two-damper box before a plain section has its inspection door: the
    // pass lays its door panel by the place of the box's own damper.
    CCamereMiscela *b = loadedBox(7);
    addNeighbour(5, 600);
    renumber();
    const int place = b->GetValAccessorio(26);
    infoPannelliSezione m;
    const bool door = b->IsIspezione(1);
    b->CalcFlangeConn(m);
    EXPECT_EQ(b->m_doorPanels, QList<int>{place});
    const int withDoor = m.oggettiCad.size();
    // The same box with its own damper on the side wall has no door: the
    // layout is asked and adds nothing.
    b->SetValAccessorio(26, 62);
    b->CalcPosizioniSerrande(false);
    ASSERT_FALSE(b->IsIspezione(1));
    infoPannelliSezione plain;
    b->CalcFlangeConn(plain);
    EXPECT_EQ(b->m_doorPanels, QList<int>{62});
    ASSERT_TRUE(door);
    EXPECT_GT(withDoor, plain.oggettiCad.size());

    // A single damper box: by its accessory 26 as well.
    unit->RemoveAllSezioni();
    CCamereMiscela *b6 = loadedBox(6);
    infoPannelliSezione m6;
    b6->CalcFlangeConn(m6);
    EXPECT_EQ(b6->m_doorPanels, QList<int>{b6->GetValAccessorio(26)});
}

// The boxes in the solid model: a one-damper box hands its damper to the
// generator on the wall its accessory 26 names, with the stored damper
// sizes as the part's frame, and its flexible joint "GIUNTOAV" of the
// damper's face and the joint's length; a two-damper box both dampers;
// nothing with the components off.
TEST_F(MixingProductionTest, TheBoxesDampersAndJointAreThePartsOfTheSolidModel)
{
    const auto run = [this](CCamereMiscela *b, bool components) {
        unit->m_moduli = {infoPannelliSezione()};
        auto g = std::make_unique<qv::test::Recording3D>();
        g->m_moduli.append(MyModule(0, 0, 0, 2000, 700, 900, 0, 0, 0, CModuleInfo::Defaults()));
        g->m_bComponenti = components;
        b->GetAssemblyInfo(1000, QString(), 0, 0, g.get());
        return g;
    };
    CCamereMiscela *b6 = loadedBox(6);
    ASSERT_NE(b6->GetValAccessorio(21), 52);
    const auto g = run(b6, true);
    EXPECT_TRUE(g->messages.isEmpty()) << g->messages.join(QLatin1Char('|')).toStdString();
    QList<qv::test::Recording3D::Call> dampers, joints;
    for (const qv::test::Recording3D::Call &c : g->calls) {
        if (c.op == QLatin1String("BuildDamper"))
            dampers.append(c);
        else if (c.op == QLatin1String("BuildJoint"))
            joints.append(c);
    }
    ASSERT_EQ(dampers.size(), 1) << g->ops().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(dampers.first().values.value(QStringLiteral("W")), b6->m_serranda.dimB);
    EXPECT_EQ(dampers.first().values.value(QStringLiteral("H")), b6->m_serranda.dimH);
    EXPECT_EQ(dampers.first().values.value(QStringLiteral("C")), double(unit->m_cassaSerranda));
    const int v = b6->GetValAccessorio(26);
    const double face = dampers.first().values.value(QStringLiteral("face"));
    if (v == 63 || v == 816 || v == 229)
        EXPECT_TRUE(face == 0 || face == 2) << face;
    else if (v == 61 || v == 93)
        EXPECT_EQ(face, 4);
    if (b6->GetValAccessorio(23) != 56) {
        ASSERT_EQ(joints.size(), 1);
        EXPECT_EQ(joints.first().part, QStringLiteral("GIUNTOAV"));
    } else {
        EXPECT_TRUE(joints.isEmpty());
    }
    EXPECT_TRUE(run(b6, false)->calls.isEmpty());

    unit->RemoveAllSezioni();
    CCamereMiscela *b7 = loadedBox(7);
    ASSERT_NE(b7->Partner1(), nullptr);
    const auto g7 = run(b7, true);
    // A damper is absent when neither its accessory 21 nor 181 gives it.
    const auto present = [](CCamereMiscela *s) {
        const int a21 = s->GetValAccessorio(21), a181 = s->GetValAccessorio(181);
        return !((a21 == 52 || a21 == -1) && (a181 == 483 || a181 == -1));
    };
    CCamereMiscela *p = b7->Partner1();
    const int expected = int(b7->GetValAccessorio(21) != 52 && present(b7))
                         + int(p->GetValAccessorio(181) != 483 && present(p));
    EXPECT_EQ(int(g7->ops().count(QStringLiteral("BuildDamper"))), expected) << g7->ops().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(int(g7->ops().count(QStringLiteral("BuildJoint"))), 0);
}

TEST_F(MixingProductionTest, TheTwoPiecesOfADividedBoxShareItsHeight)
{
    // An upright unit whose three-damper box is divided between the levels
    // (type 1): the upper piece's walls are the box's useful height, the
    // lower piece takes the rest; with the other division (type 0) the
    // lower piece takes the useful height of the supply branch.
    unit->m_cassaSerranda = 160;
    for (const int division : {1, 0}) {
        unit->RemoveAllSezioni();
        unit->Verticale = true;
        unit->m_tipoDivisione3Serr = division;
        unit->m_altMonoblocco3Serr = 100; // always in two pieces
        addNeighbour(10, 600);
        CCamereMiscela *b8 = loadedBox(8);
        addNeighbour(10, 600);
        renumber();
        unit->PosRipresa = b8->m_nPosizione - 1;
        const double h = b8->GetAltezza();
        const double useful = b8->GetAltezzaUtile(0.0);
        ASSERT_GT(useful, 0.0);
        ASSERT_LT(useful, h);
        infoPannelliSezione lower;
        b8->LoadParti(lower);
        infoPannelliSezione upper;
        upper.pezzo = 1;
        b8->LoadParti(upper);
        if (division == 1) {
            EXPECT_DOUBLE_EQ(lower.altezza, h - useful);
            EXPECT_DOUBLE_EQ(upper.altezza, useful);
        } else {
            EXPECT_DOUBLE_EQ(lower.altezza, useful);
            EXPECT_DOUBLE_EQ(upper.altezza, h - useful);
        }
        EXPECT_DOUBLE_EQ(lower.altezza + upper.altezza, h) << division;
    }
}

TEST_F(MixingProductionTest, ThePrintedSideDamperIsSlimmerAndItsGrilleTaller)
{
    CCamereMiscela *b = loadedBox(6);
    addNeighbour(12, 400);
    renumber();
    b->SetValAccessorio(26, 62);
    b->SetValAccessorio(21, 491);
    b->SetValAccessorio(22, 53);
    const auto rectOf = [b](const QString &name) {
        for (const auto &[n, r] : b->m_rettSovrapposizioni)
            if (n == name)
                return r;
        return QRectF();
    };
    QImage image(900, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        ASSERT_GT(b->DrawPicture(&p, 700, 100, 0, 300, true), 0);
    }
    const QRectF screenDamper = rectOf(QStringLiteral("serrlato2.emf"));
    const QRectF screenGrille = rectOf(QStringLiteral("serrlatoGriglia.emf"));
    ASSERT_FALSE(screenDamper.isEmpty());
    ASSERT_FALSE(screenGrille.isEmpty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPdfWriter page(dir.filePath(QStringLiteral("unit.pdf")));
    {
        QPainter p(&page);
        ASSERT_GT(b->DrawPicture(&p, 700, 100, 0, 300, true), 0);
    }
    const QRectF printedDamper = rectOf(QStringLiteral("serrlato2.emf"));
    const QRectF printedGrille = rectOf(QStringLiteral("serrlatoGriglia.emf"));
    EXPECT_NEAR(printedDamper.width(), 0.9 * screenDamper.width(), 1e-6);
    EXPECT_NEAR(printedDamper.height(), 0.9 * screenDamper.height(), 1e-6);
    EXPECT_NEAR(printedGrille.height(), 1.1 * screenGrille.height(), 1e-6);
    EXPECT_NEAR(printedGrille.width(), screenGrille.width(), 1e-6);
    // About the same middle.
    EXPECT_NEAR(printedDamper.center().x(), screenDamper.center().x(), 1e-6);
    EXPECT_NEAR(printedGrille.center().y(), screenGrille.center().y(), 1e-6);
}

} // namespace

namespace {

TEST_F(MixingProductionTest, TheBoxTheRenumberingMarksSecondStartsTheReturnBranch)
{
    // In the special series a unit with two three-damper boxes keeps the
    // later one as its return start; the renumbering marks the earlier one
    // as the second box, which is drawn as the box where the return branch
    // begins.
    unit->SERIEMAC = 11;
    CCamereMiscela *first = loadedBox(8);
    addNeighbour(10, 600);
    CCamereMiscela *second = loadedBox(8);
    unit->RenumSection(false);
    EXPECT_EQ(unit->PosRipresa, second->m_nPosizione - 1);
    ASSERT_EQ(first->m_nAccoppiamento, -2);
    EXPECT_EQ(first->BodyPicture(), QStringLiteral("3serrVerticale.emf"));
    EXPECT_NE(second->m_nAccoppiamento, -2);
    EXPECT_NE(second->BodyPicture(), QStringLiteral("3serrVerticale.emf"));
}

} // namespace
