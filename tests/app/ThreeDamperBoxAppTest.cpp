// The three-damper mixing box of the sample (template "Brenvik M miscela tre
// serrande": a stacked supply and extract unit of size 6 whose box stands
// over both levels at the return start; its own damper exhausts, its first
// partner recirculates, its second partner takes the outdoor air) opened
// through "Apri template", calculated on its pages and priced with F3; the
// dimension box of the outdoor-air damper in the box's records.

#include "TemplateUnitFixture.h"

#include "offer/CasingRecords.h"
#include "sections/mixing/CamereMiscela.h"

#include <algorithm>

namespace {

using namespace qv::test;

struct Installed {
    const char *name;
    const char *option; // a standard value of the installation copy, or none
    double value;
    bool boxed;         // the outdoor-air damper gets its dimension box
    int pieces;         // the box's transport modules, where the case fixes them
};

class ThreeDamperBoxAppTest : public TemplateUnitTest, public ::testing::WithParamInterface<Installed> {
protected:
    void priced(const Installed &c)
    {
        ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("6000"), QStringLiteral("6"),
                                             QStringLiteral("Brenvik M miscela tre serrande"), 32,
                                             [&c](Installation &inst) {
                                                 if (c.option)
                                                     inst.exec(QStringLiteral("macchine"),
                                                               {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = %1 "
                                                                               "WHERE NOMEVALORE = '%2'")
                                                                    .arg(c.value)
                                                                    .arg(QLatin1String(c.option))});
                                             }));
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        m_boxes.clear();
        price();
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        for (CBaseSect *s : unit().Sezioni())
            if (auto *b = dynamic_cast<CCamereMiscela *>(s); b && b->m_nTipo == 8)
                box = b;
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->Partner2(), nullptr);
        unit().BuildModuleCadObjects();
    }
    CCamereMiscela *box = nullptr;
};

// After F3 the box's own damper and its outdoor-air damper are priced (the
// sample's fixed sizes of size 6: 1000 x 450 mm each). Within the one-piece
// height (the box is 2050 mm high against ALTMONOBLOCCO3SERRANDE 2200) and
// with the height division (TIPODIVISIONE3SERR 2), the end-wall pass of the
// box's own damper hands the outdoor-air damper to the dimension routine: one
// kind-5 box on QUOTE in the side view over that damper's drawn height (its
// Y position 255 + the profile offset 30 = 285, to 285 + 450 = 735), its
// text side 1 and its reference the damper's lower edge; x lies 100 mm and
// the damper casing (CASSASERRANDA 150) before the box's start, less the
// allowance the box's start accessories took (x = 30 - 100 - 150 - 150 =
// -370); then the two dimension lines at that x, the damper's height and
// from its top to the box's height. Over the height limit, or with the
// division into separate pieces (one module per level), there is no such
// box.
TEST_P(ThreeDamperBoxAppTest, TheOutdoorAirDamperGetsItsDimensionBoxInAOnePieceBox)
{
    const Installed &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(priced(c));
    COffer &o = unit();
    ASSERT_TRUE(o.Verticale);
    CCamereMiscela *second = box->Partner2();
    EXPECT_GT(box->m_aPrezzi.value(3).prezzo, Currency());
    EXPECT_GT(box->m_aPrezzi.value(5).prezzo, Currency());
    EXPECT_EQ(second->m_serranda.dimB, 1000);
    EXPECT_EQ(second->m_serranda.dimH, 450);
    const infoSerranda &d = second->m_serranda;
    const QList<const infoPannelliSezione *> modules = modulesOf(box);
    if (c.pieces > 0)
        ASSERT_EQ(modules.size(), c.pieces);
    // The side-view dimension boxes over the outdoor-air damper's height.
    QList<infoOggettiCad> boxes, lines;
    for (const infoPannelliSezione *m : modules)
        for (qsizetype i = 0; i < m->oggettiCad.size(); ++i) {
            const infoOggettiCad &r = m->oggettiCad.at(i);
            if (r.layer == QLatin1String("QUOTE") && r.tipo == 5 && r.vista == 1 && r.y1 == d.dwgY1
                && r.y2 == d.dwgY1 + d.dimH) {
                boxes << r;
                for (qsizetype k = i + 1; k < m->oggettiCad.size() && k <= i + 2; ++k)
                    lines << m->oggettiCad.at(k);
            }
        }
    if (!c.boxed) {
        EXPECT_TRUE(boxes.isEmpty());
        return;
    }
    EXPECT_EQ(box->GetAltezza(), 2050);
    const double po = o.GetProfileOffset(), C = o.m_cassaSerranda;
    ASSERT_EQ(boxes.size(), 1);
    const infoOggettiCad &b = boxes.first();
    EXPECT_EQ(d.posY.value(0), 255);
    EXPECT_EQ(b.y1, d.posY.value(0) + po);
    EXPECT_EQ(b.y1, 285);
    EXPECT_EQ(b.y2, 735);
    EXPECT_EQ(b.valoreC, d.dwgY1);
    EXPECT_EQ(b.valoreA, 1.0);
    EXPECT_EQ(b.x1, po - 100 - C - box->m_adSerrandeCad[1]);
    EXPECT_EQ(b.x1, -370);
    ASSERT_EQ(lines.size(), 2);
    for (const infoOggettiCad &l : lines) {
        EXPECT_EQ(l.tipo, 6);
        EXPECT_EQ(l.x1, b.x1);
        EXPECT_EQ(l.x2, b.x1);
    }
    EXPECT_EQ(lines.at(0).y1, 285);
    EXPECT_EQ(lines.at(0).y2, 735);
    EXPECT_EQ(lines.at(1).y1, 735);
    EXPECT_EQ(lines.at(1).y2, 2050);
}

INSTANTIATE_TEST_SUITE_P(Installations, ThreeDamperBoxAppTest,
                         ::testing::Values(Installed{"AsSampled", nullptr, 0, true, 1},
                                           Installed{"BelowTheBoxsHeight", "ALTMONOBLOCCO3SERRANDE", 2000, false, 0},
                                           Installed{"SeparatePieces", "TIPODIVISIONE3SERR", 1, false, 2}),
                         [](const ::testing::TestParamInfo<Installed> &i) { return std::string(i.param.name); });

} // namespace
