// The Brenvik M templates in the casing, in the running program:
// - every template that "Apri template" lists opens with a balancing plenum
//   behind each fan, as the program puts one behind every fan it inserts, so
//   the fan that closes its row ends it (and opens its outlet in the end
//   wall) while a fan in the middle of a row does not;
// - the supply and extract template (row 20), calculated on its pages and
//   priced with F3: the casing's panel area is the walls less the openings,
//   worked out by hand from the walls the modules' sections give: every
//   active wall is tiled by its panel places, the places a damper or an
//   outlet leaves open do not count, and a panel with a cut-out counts whole
//   (the panel is made from whole sheets and a whole insulation slab, the
//   cut-out is machined out of it); every door is a door panel;
// - the stacked rotary-wheel template (row 29) likewise, its wheel module's
//   end wall holding the places of both air-stream dampers open.

#include "TemplateUnitFixture.h"

#include "offer/PanelFields.h"
#include "sections/fans/VentMandata.h"
#include "sections/framework/ui/SectionGrid.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/ui/RecupRotativoView.h"

#include <QComboBox>
#include <algorithm>
#include <tuple>
#include <cmath>

namespace {

using qv::test::Installation;

class CasingTemplatesAppTest : public qv::test::TemplateUnitTest {
protected:
    QList<CVentMandata *> fans()
    {
        QList<CVentMandata *> r;
        for (CBaseSect *s : unit().Sezioni())
            if (auto *f = dynamic_cast<CVentMandata *>(s))
                r.append(f);
        return r;
    }
    QList<int> kinds()
    {
        QList<int> r;
        for (CBaseSect *s : unit().Sezioni())
            r.append(s->m_nTipo);
        return r;
    }
    // Every fan's door stands as a door panel on the inspection side within
    // the fan's stretch of its module, the fan's door width wide and the
    // section's net height high, less the strips of the profiles that frame
    // its place where the series' profile takes room of its own (the 60 mm
    // profile: 10 mm each).
    void expectFanDoorPanels()
    {
        const int side = unit().latoispezione == 1 ? 1 : 3;
        const double e = unit().GetProfileExtraHeight();
        for (CVentMandata *fan : fans()) {
            ASSERT_GT(fan->m_dLargPorta, 0.0);
            const double net = unit().GetNetAltezzaAt(fan->m_nPosizione);
            int found = 0;
            for (const infoPannelliSezione &M : unit().m_moduli) {
                if (!M.sezioni.contains(fan) || side >= M.pareti.size())
                    continue;
                double start = 0;
                for (CBaseSect *s : M.sezioni) {
                    if (s == fan)
                        break;
                    start += s->GetLunghezza();
                }
                for (const svilPann &p : M.pareti.at(side).pannelli)
                    if (pann::bDoor(p) != 0 && !pann::bEmpty(p) && pann::posx(p) >= start
                        && pann::posx(p) < start + fan->GetLunghezza() && pann::lucex(p) == fan->m_dLargPorta
                        && pann::lucey(p) <= net && pann::lucey(p) >= net - 2 * e)
                        ++found;
            }
            EXPECT_EQ(found, 1) << "fan " << fan->m_nPosizione;
        }
    }
    // The rotary-wheel template (row 29) as a user prices it: the wheel
    // calculated on its page with the RECUPERATOR program (6,000 m3/h: no
    // wheel of the makers fits the unit at the template's 8,000), the filters,
    // the coil and both fans on theirs, then F3.
    // The module part that holds the section's first part.
    const infoPannelliSezione *firstPartOf(const CBaseSect *s)
    {
        for (const infoPannelliSezione *M : modulesOf(s))
            if (M->pezzo == 0)
                return M;
        return nullptr;
    }
    // The net size of a panel place: the gross size less the unit's panel
    // reductions, a door's own reductions besides.
    double netArea(const svilPann &p) const
    {
        const double *r = frame->offer()->m_panelValues;
        double w = pann::lucex(p) - r[2], h = pann::lucey(p) - r[3];
        if (pann::bDoor(p) == 2) {
            w -= r[4];
            h -= r[5];
        } else if (pann::bDoor(p) != 0) {
            w -= r[0];
            h -= r[1];
        }
        return w * h / 1e6;
    }
    // The walls of a module as its sections give them: the length is the
    // sum of the sections' lengths, the height the tallest section's, the
    // width the module's (the sections' net width when it has none). Side walls are length by
    // height, end walls width by height, roof and floor length by width (m2).
    struct Walls {
        double length = 0, height = 0, width = 0;
        bool widthKnown = true;   // the sections' net width is the module's
        double area(int wall) const
        {
            switch (wall) {
            case 1: case 3: return length * height / 1e6;
            case 0: case 2: return width * height / 1e6;
            default: return length * width / 1e6;
            }
        }
    };
    Walls wallsOf(const infoPannelliSezione &M)
    {
        Walls w;
        double widest = 0;
        for (CBaseSect *s : M.sezioni) {
            w.length += s->GetLunghezza();
            w.height = std::max(w.height, double(s->GetAltezza()));
            widest = std::max(widest, double(unit().GetNetBaseAt(s->m_nPosizione)));
        }
        w.width = M.larghezza > 0 ? M.larghezza : widest;
        // The sections before the return start take the return branch's
        // size; where that differs from the module's width, the width of
        // the roof, floor and end walls is not known by hand.
        w.widthKnown = widest == w.width;
        return w;
    }
    // The hand check over the whole casing: each active wall tiled by its
    // panel places; the expected area is the walls' places less the open
    // ones. Returns the open area and counts the cut panels and door panels.
    struct HandCheck {
        double walls = 0, open = 0, cut = 0;
        int cutPanels = 0, doorPanels = 0;
    };
    HandCheck handCheck()
    {
        HandCheck c;
        const double gap = unit().GetProfileExtraHeight();
        for (int m = 0; m < unit().m_moduli.size(); ++m) {
            const infoPannelliSezione &M = unit().m_moduli.at(m);
            const Walls W = wallsOf(M);
            for (int wall = 0; wall < 6 && wall < M.pareti.size(); ++wall) {
                if (!M.pareteAttiva[wall] || M.pareti.at(wall).pannelli.isEmpty())
                    continue;
                double tiles = 0;
                for (const svilPann &p : M.pareti.at(wall).pannelli) {
                    tiles += pann::lucex(p) * pann::lucey(p) / 1e6;
                    const double a = netArea(p);
                    c.walls += a;
                    if (pann::bEmpty(p))
                        c.open += a;
                    if (!pann::bEmpty(p) && pann::bDoor(p) != 0)
                        ++c.doorPanels;
                    for (const lavPann &cut : p.lavorazioni)
                        if (!pann::bEmpty(p) && cut.id == 2 && cut.tipo == 2) {
                            ++c.cutPanels;
                            c.cut += cut.v6 * double(cut.v7) / 1e6;
                        }
                }
                // With profiles that take no room of their own the places
                // tile the wall exactly: no hole, no overlap.
                if (gap == 0 && (W.widthKnown || wall == 1 || wall == 3))
                    EXPECT_NEAR(tiles, W.area(wall), 1e-9) << "module " << m << " wall " << wall;
            }
        }
        return c;
    }
};

// ----------------------------------------------------------------------------
// every Brenvik M template
// ----------------------------------------------------------------------------

struct BrenvikTemplate {
    const char *name;
    const char *flow;
    const char *sizeKey;
    int row;
    QList<int> kinds;
    bool lastFanEndsTheRow = true;   // a multizone section closes its row after the fan
};

void PrintTo(const BrenvikTemplate &t, std::ostream *os) { *os << "row " << t.row; }

class BrenvikTemplateFansTest : public CasingTemplatesAppTest, public ::testing::WithParamInterface<BrenvikTemplate> {};

// "Apri template" opens the template with the balancing plenum right behind
// each fan; the fan whose plenum closes the row ends the row, a fan followed
// by the next section of its row (the supply fan of a supply and extract
// unit, the fan before a multizone section) does not.
TEST_P(BrenvikTemplateFansTest, EachFanHasItsPlenumAndTheLastEndsTheRow)
{
    const BrenvikTemplate &t = GetParam();
    ASSERT_NO_FATAL_FAILURE(openTemplate(QString::fromLatin1(t.flow), QString::fromLatin1(t.sizeKey),
                                         QString::fromLatin1(t.name), t.row));
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(kinds(), t.kinds);
    const QList<CVentMandata *> f = fans();
    ASSERT_FALSE(f.isEmpty());
    for (CVentMandata *fan : f) {
        CBaseSect *next = unit().GetSezione(fan->m_nPosizione);   // positions count from 1
        ASSERT_NE(next, nullptr) << "fan " << fan->m_nPosizione;
        EXPECT_EQ(next->m_nTipo, 24) << "fan " << fan->m_nPosizione;
        const bool plenumClosesTheRow = next->m_nPosizione == unit().GetNumSezioni()
                                        || unit().GetSezione(next->m_nPosizione)->m_bSopra != next->m_bSopra;
        EXPECT_EQ(fan->IsRowEnd(), plenumClosesTheRow) << "fan " << fan->m_nPosizione;
    }
    EXPECT_EQ(f.last()->IsRowEnd(), t.lastFanEndsTheRow);
}

INSTANTIATE_TEST_SUITE_P(
    BrenvikM, BrenvikTemplateFansTest,
    ::testing::Values(
        BrenvikTemplate{"Brenvik M mandata", "6000", "5", 19, {6, 10, 11, 3, 4, 21, 24}},
        BrenvikTemplate{"Brenvik M mandata e ripresa", "12000", "7", 20, {10, 11, 22, 3, 21, 24, 10, 21, 24}},
        BrenvikTemplate{"Brenvik M umidificazione", "6000", "5", 21, {6, 10, 11, 4, 19, 4, 21, 24}},
        BrenvikTemplate{"Brenvik M espansione diretta", "6000", "5", 22, {10, 11, 1, 21, 24}},
        BrenvikTemplate{"Brenvik M vapore", "6000", "5", 23, {10, 2, 3, 21, 24}},
        BrenvikTemplate{"Brenvik M filtrazione", "6000", "5", 24, {12, 9, 13, 14, 21, 24}},
        BrenvikTemplate{"Brenvik M miscela", "6000", "5", 25, {7, 37, 3, 21, 24}},
        BrenvikTemplate{"Brenvik M multizona", "6000", "5", 26, {6, 10, 21, 24, 15}, false},
        BrenvikTemplate{"Brenvik M bruciatore a gas", "6000", "5", 27, {10, 41, 21, 24}},
        BrenvikTemplate{"Brenvik M recupero a batterie", "12000", "7", 28, {10, 29, 3, 21, 24, 10, 29, 21, 24}},
        BrenvikTemplate{"Brenvik M recupero rotativo", "6000", "6", 29, {10, 21, 24, 23, 10, 3, 21, 24}},
        BrenvikTemplate{"Brenvik M umidificazione a vapore", "6000", "5", 30, {10, 4, 17, 21, 24}}),
    [](const ::testing::TestParamInfo<BrenvikTemplate> &info) { return "Row" + std::to_string(info.param.row); });

// ----------------------------------------------------------------------------
// the panel area by hand
// ----------------------------------------------------------------------------

// Row 20 on one level, calculated on its pages and priced: the walls less the openings.
// The plate's dampers leave whole panel places open, the extract fan's
// outlet is cut out of the end-wall panel (which counts whole), and the
// doors of both fans are door panels.
TEST_F(CasingTemplatesAppTest, RowTwentysPanelAreaIsTheWallsLessTheOpenings)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate(QStringLiteral("12000"), QStringLiteral("7"),
                                         QStringLiteral("Brenvik M mandata e ripresa"), 20, qv::test::oneLevelPlateTemplate));
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    price();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(unit().m_bModuliValidi);
    // The template's own 60 mm profile (the only one of size 7), whose
    // extra height the panel places leave to the frame.
    ASSERT_EQ(unit().GetProfileExtraHeight(), 10.0);

    const HandCheck c = handCheck();
    EXPECT_GT(c.open, 0.0);
    EXPECT_GE(c.cutPanels, 1);
    EXPECT_NEAR(unit().m_areaPannelli, c.walls - c.open, 1e-6);
    // The cut-outs are machined out of panels that count whole.
    EXPECT_GT(unit().m_areaPannelli, c.walls - c.open - c.cut + 1e-3);

    expectFanDoorPanels();
    EXPECT_GE(c.doorPanels, 2);
}

// The rotary-wheel template (row 29) priced: the supply fan, whose plenum
// closes the lower row at the far end of the unit, cuts its outlet out of the
// end wall of its module; the extract fan, which blows through its plenum
// into the wheel, opens nothing; the panel area is the walls less the
// openings, the cut panel counting whole.
TEST_F(CasingTemplatesAppTest, TheWheelTemplatesLastFanCutsItsOutletAndTheAreaIsTheWallsLessTheOpenings)
{
    ASSERT_NE(priceWheelTemplate(), nullptr);
    const QList<CVentMandata *> f = fans();
    ASSERT_EQ(f.size(), 2);
    CVentMandata *extract = f.first(), *supply = f.last();
    EXPECT_FALSE(extract->IsRowEnd());
    EXPECT_TRUE(supply->IsRowEnd());
    const QList<const infoPannelliSezione *> where = modulesOf(supply);
    ASSERT_EQ(where.size(), 1);
    const infoPannelliSezione &M = *where.first();
    ASSERT_TRUE(M.pareteAttiva[2]);
    int outletCuts = 0, extractCuts = 0;
    for (const infoPannelliSezione &m : unit().m_moduli)
        for (int wall = 0; wall < m.pareti.size(); ++wall)
            for (const svilPann &q : m.pareti.at(wall).pannelli)
                for (const lavPann &cut : q.lavorazioni) {
                    if (cut.id != 2 || cut.tipo != 2)
                        continue;
                    if (&m == &M && pann::gruppo(q) == supply->m_nPosizione && wall == 2) {
                        ++outletCuts;
                        EXPECT_FALSE(pann::bEmpty(q));
                        EXPECT_EQ(cut.v6, int(std::trunc(supply->LBOCCA)));
                        EXPECT_EQ(cut.v7, int(std::trunc(supply->ABOCCA)));
                        EXPECT_LE(cut.d3 + cut.v6, pann::lucex(q));
                        EXPECT_LE(cut.d4 + cut.v7, pann::lucey(q));
                    }
                    if (pann::gruppo(q) == extract->m_nPosizione)
                        ++extractCuts;
                }
    EXPECT_EQ(outletCuts, 1);
    EXPECT_EQ(extractCuts, 0);

    ASSERT_EQ(unit().GetProfileExtraHeight(), 10.0);   // the template's own 60 mm profile
    const HandCheck c = handCheck();
    EXPECT_GE(c.cutPanels, 1);
    EXPECT_NEAR(unit().m_areaPannelli, c.walls - c.open, 1e-6);
    EXPECT_GT(unit().m_areaPannelli, c.walls - c.open - c.cut + 1e-3);
    EXPECT_GE(c.doorPanels, 2);
}

// The wheel's module in the priced template: it stands over both levels at
// the unit's end, its front wall is the unit's end wall and holds both
// air-stream dampers, each in the place its profiles frame: the outdoor-air
// damper on the supply branch, the exhaust damper moved up onto the return
// branch, both places left open (no panel is made there) and every other
// place of the wall closed. Its rear wall, which both rows continue from, is
// not built, nor are the front walls of the rows' modules beside it; both
// fans' doors are door panels. (A vertical rotor has no door of its own.)
TEST_F(CasingTemplatesAppTest, TheStackedWheelModuleOpensItsDamperPlacesAndTheDoorsAreDoorPanels)
{
    CRecupRotativoSect *wheel = priceWheelTemplate();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(unit().Verticale);
    const infoPannelliSezione *W = firstPartOf(wheel);
    ASSERT_NE(W, nullptr);
    EXPECT_EQ(W->sezioni, (QList<CBaseSect *>{wheel}));
    EXPECT_GT(wheel->GetAltezza(), unit().GetAltezzaAt(99));   // over both levels
    ASSERT_TRUE(W->pareteAttiva[0]);
    EXPECT_FALSE(W->pareteAttiva[2]);
    const double netH = unit().GetNetAltezzaAt(99);
    QList<const svilPann *> open;
    for (const svilPann &p : W->pareti.at(0).pannelli)
        if (pann::bEmpty(p))
            open.append(&p);
    ASSERT_EQ(open.size(), 2);
    const struct {
        CBaseSect *damper;
        bool upper;
    } dampers[] = {{wheel->damper3(), false}, {wheel->damper1(), true}};
    for (const auto &[d, upper] : dampers) {
        ASSERT_NE(d, nullptr);
        const infoSerranda &r = d->m_serranda;
        ASSERT_FALSE(r.posY.isEmpty());
        EXPECT_EQ(r.posY.first() >= netH, upper) << "damper at " << r.posY.first();
        const bool found = std::any_of(open.cbegin(), open.cend(), [&r](const svilPann *p) {
            return pann::lucex(*p) == int(r.dimB) && pann::lucey(*p) == int(r.dimH) && pann::posy(*p) == r.posY.first();
        });
        EXPECT_TRUE(found) << r.dimB << " x " << r.dimH << " at " << r.posY.first();
    }
    // The wall's places tile it: the open ones and the closed ones between.
    double tiles = 0;
    for (const svilPann &p : W->pareti.at(0).pannelli)
        tiles += pann::lucex(p) * pann::lucey(p);
    EXPECT_DOUBLE_EQ(tiles, double(unit().GetNetBaseAt(99)) * (wheel->GetAltezza() - 2 * unit().GetProfileOffset()));
    // The rows' modules beside the wheel leave the walls towards it open:
    // the supply row's front wall and the return row's rear wall (the return
    // branch runs towards the wheel).
    const auto neighbour = [&](int step) -> const infoPannelliSezione * {
        for (int i = indexOf(wheel) + step; i >= 0 && i < unit().GetNumSezioni(); i += step)
            if (unit().GetSezione(i)->m_nTipo != 25)
                return firstPartOf(unit().GetSezione(i));
        return nullptr;
    };
    const infoPannelliSezione *supplyRow = neighbour(1), *returnRow = neighbour(-1);
    ASSERT_NE(supplyRow, nullptr);
    ASSERT_NE(returnRow, nullptr);
    EXPECT_FALSE(supplyRow->pareteAttiva[0]);
    EXPECT_FALSE(returnRow->pareteAttiva[2]);
    EXPECT_TRUE(returnRow->superiore);
    EXPECT_FALSE(supplyRow->superiore);
    expectFanDoorPanels();
}

// The wheel template made by moving its return branch onto the upper level
// of a one-level unit whose rows both start at the wheel (the extract
// filter, fan and plenum after the supply branch, each with the upper-level
// mark): the unit has sections on top and neither an upper-level nor a
// lower-level supply section before the wheel, so the wheel frames
// its exhaust damper on its front wall, moved up onto the upper level, and
// leaves that place open.
TEST_F(CasingTemplatesAppTest, AWheelThatStartsBothRowsOfAUnitWithSectionsOnTopOpensItsExhaustDamperPlace)
{
    CRecupRotativoSect *wheel = priceWheelTemplate([](Installation &inst) {
        QStringList sql{QStringLiteral("UPDATE OFFERTE_RIGHE SET Verticale = 0, PosRipresa = 0 WHERE IDOfferRighe = 29"),
                        QStringLiteral("UPDATE offerta_sezioni SET Posizione = 0 WHERE IDOfferRighe = 29 AND "
                                       "(IDSezOfferta = 2904 OR IDSEZPADRE = 2904)")};
        // The supply branch after the wheel, the return branch after it on top.
        for (const auto &[id, place, top] : {std::tuple{2905, 1, 0}, std::tuple{2906, 2, 0}, std::tuple{2907, 3, 0},
                                             std::tuple{2908, 4, 0}, std::tuple{2901, 5, 1}, std::tuple{2902, 6, 1},
                                             std::tuple{2903, 7, 1}})
            sql << QStringLiteral("UPDATE offerta_sezioni SET Posizione = %1, TOPVV = %2 WHERE IDSezOfferta = %3")
                       .arg(place)
                       .arg(top)
                       .arg(id);
        inst.exec(QStringLiteral("template"), sql);
    });
    ASSERT_NE(wheel, nullptr);
    ASSERT_FALSE(unit().Verticale);
    ASSERT_TRUE(unit().m_bLivelloSuperiore);
    ASSERT_EQ(unit().PosRipresa, 0);
    EXPECT_EQ(unit().MandataTopStart, -1);
    EXPECT_EQ(unit().MandataLowerStart, -1);

    const infoPannelliSezione *W = firstPartOf(wheel);
    ASSERT_NE(W, nullptr);
    ASSERT_TRUE(W->pareteAttiva[0]);
    const infoSerranda &exhaust = wheel->damper1()->m_serranda;
    ASSERT_FALSE(exhaust.posY.isEmpty());
    EXPECT_GE(exhaust.posY.first(), unit().GetNetAltezzaAt(99));
    int open = 0;
    for (const svilPann &p : W->pareti.at(0).pannelli)
        if (pann::bEmpty(p)) {
            ++open;
            EXPECT_EQ(pann::lucex(p), int(exhaust.dimB));
            EXPECT_EQ(pann::lucey(p), int(exhaust.dimH));
            EXPECT_EQ(pann::posy(p), exhaust.posY.first());
        }
    EXPECT_EQ(open, 1);
}

// The opening the casing computation passes for a fan: the fan of row 20
// that ends the row, with the outlet along the unit it has by default
// (accessory 52 = 148), widens it by 400 mm and lowers it by 500 mm when it
// is turned outside the return branch or not turned inside it, else keeps
// it; with the roof outlet chosen in its page's grid, as a user does, the
// rectangle is only taken in whole millimetres.
TEST_F(CasingTemplatesAppTest, TheFanThatEndsTheRowWidensItsOpeningForAnOutletAlongTheUnit)
{
    ASSERT_NO_FATAL_FAILURE(openTemplate());
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    CVentMandata *fan = fans().last();
    ASSERT_TRUE(fan->IsRowEnd());
    ASSERT_NE(fan->TIPOPALE, 3);
    ASSERT_FALSE(unit().Verticale);
    ASSERT_EQ(fan->GetValAccessorio(52), 148);
    // Widened only for a row-end fan that is turned outside the return
    // branch, or not turned inside it.
    const bool turned = fan->INV != 0, ret = fan->m_bRipresa != 0;
    const QRectF given(QPointF(100.4, 20.0), QPointF(1300.7, 900.9));
    QRectF r = given;
    fan->AdjustOpening(r, 1);
    EXPECT_EQ(r, turned != ret ? QRectF(QPointF(100, 20), QPointF(1700, 400)) : QRectF(QPointF(100, 20), QPointF(1300, 900)))
        << "turned " << turned << ", return branch " << ret;

    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(unit().Sezioni().indexOf(fan)), 0);
    QCoreApplication::processEvents();
    auto *page = pageOf<CVentilView>(fan);
    ASSERT_NE(page, nullptr);
    CSectionGrid *grid = page->Grid();
    QComboBox *outlet = nullptr;
    for (int row = 1; row <= grid->Logic().RowCount(); ++row)
        if (grid->Logic().Row(row).accessoryId == 52)
            outlet = qobject_cast<QComboBox *>(grid->ValueWidget(row));
    ASSERT_NE(outlet, nullptr);
    const int i = outlet->findData(149);
    ASSERT_GE(i, 0);
    outlet->setCurrentIndex(i);
    emit outlet->activated(i);
    QCoreApplication::processEvents();
    ASSERT_EQ(fan->GetValAccessorio(52), 149);
    r = given;
    fan->AdjustOpening(r, 1);
    EXPECT_EQ(r, QRectF(QPointF(100, 20), QPointF(1300, 900)));
}

} // namespace
