// The damper openings of the sample templates in the records of their
// transport modules: the opening helpers on real sections, the placement of
// a damper across its wall, the frames, profiles and accessories a damper
// wall gets, the records the production pass leaves after F3 on the damper
// templates, and those records drawn into a production drawing and read
// back by ezdxf.

#include "TemplateUnitFixture.h"

#include "cad/CadModel.h"
#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "offer/ui/DlgPrezzi.h"
#include "production/ProduzioneDwgBase.h"
#include "sections/mixing/CamereMiscela.h"
#include "support/Ezdxf.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

using namespace qv::cad;

const QString kLayer = QStringLiteral("SERRANDE");

struct DamperTemplate {
    const char *name;
    const char *flow;
    const char *sizeKey;
    int row;
};

void PrintTo(const DamperTemplate &t, std::ostream *os) { *os << "row " << t.row << " " << t.name; }

const DamperTemplate kMandata{"Brenvik M mandata", "6000", "5", 19};
const DamperTemplate kMiscela{"Brenvik M miscela", "6000", "5", 25};
const DamperTemplate kAccessoriata{"Brenvik M miscela accessoriata", "6000", "5", 31};

class DamperCadAppTest : public qv::test::TemplateUnitTest {
protected:
    void TearDown() override
    {
        CProduzioneDwgBase::resetEngine();
        qv::test::TemplateUnitTest::TearDown();
    }
    void open(const DamperTemplate &t)
    {
        ASSERT_NO_FATAL_FAILURE(openTemplate(QString::fromLatin1(t.flow), QString::fromLatin1(t.sizeKey),
                                             QString::fromLatin1(t.name), t.row, [](qv::test::Installation &inst) {
                                                 for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                                                     ASSERT_TRUE(QFile::link(
                                                         qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                                         inst.root() + QLatin1Char('/') + QLatin1String(lib)));
                                             }));
    }
    // The template opened, calculated on its pages and priced with F3; the
    // production pass over its modules.
    void pricedTemplate(const DamperTemplate &t)
    {
        ASSERT_NO_FATAL_FAILURE(open(t));
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        m_boxes.clear();
        price();
        ASSERT_TRUE(unit().HasPrice()) << t.name << " " << boxes().toStdString();
        unit().BuildModuleCadObjects();
    }
    // The section of a type (the first one), or null.
    template <class T = CBaseSect> T *sectionOfType(int type)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s && s->m_nTipo == type)
                return dynamic_cast<T *>(s);
        return nullptr;
    }
    // The opening records of the unit's modules.
    QList<infoOggettiCad> damperRecords()
    {
        QList<infoOggettiCad> out;
        for (const infoPannelliSezione &m : std::as_const(unit().m_moduli))
            for (const infoOggettiCad &o : m.oggettiCad)
                if (o.layer == kLayer)
                    out.append(o);
        return out;
    }
    static QList<infoOggettiCad> rects(const QList<infoOggettiCad> &records, int face)
    {
        QList<infoOggettiCad> out;
        for (const infoOggettiCad &o : records)
            if (o.tipo == 2 && o.vista == face)
                out.append(o);
        return out;
    }
    // Every group lies in one face pair (0/2, 1/3, 4/5), and a face-2
    // rectangle of a group that has a face-0 one mirrors it across W.
    static void expectGroupsKeepTheirFaces(const QList<infoOggettiCad> &records)
    {
        QMap<int, QSet<int>> faces;
        for (const infoOggettiCad &o : records)
            faces[o.identificativo].insert(o.vista);
        for (auto it = faces.cbegin(); it != faces.cend(); ++it) {
            EXPECT_GT(it.key(), 0);
            QSet<int> pairs;
            for (int f : it.value())
                pairs.insert(f == 2 ? 0 : f == 3 ? 1 : f == 5 ? 4 : f);
            EXPECT_EQ(pairs.size(), 1) << "group " << it.key();
        }
    }
};

// The opening helpers on the sections of real units: the hood's slope run,
// the grille pitch by the unit's size number, the fold count of a joint.
TEST_F(DamperCadAppTest, TheOpeningHelpersAnswerTheirTables)
{
    open(kMiscela);
    auto *box = sectionOfType(7);
    ASSERT_NE(box, nullptr);
    const struct { double h, run; } runs[] = {{2, 28}, {102, 75}, {500, 260}, {800, 400}, {0, 0}, {1, 28}};
    for (const auto &c : runs)
        EXPECT_EQ(box->RoundedSlopeRun(c.h), c.run) << c.h;
    EXPECT_EQ(unit().IDMacchina, 5);
    EXPECT_EQ(box->GrillePitch(), 25.0);
    const struct { double length; int folds; } folds[] = {{1 * 21.21 - 10.6, 2}, {5 * 21.21 - 10.6, 4},
                                                          {3 * 21.21 - 10.6, 2}, {4 * 21.21 - 10.6, 4}};
    for (const auto &c : folds)
        EXPECT_EQ(CBaseSect::FoldCount(c.length), c.folds) << c.length;
}

// A joint of 56 mm or less draws only its flanges and plates; a grille no
// higher than one pitch has no blade; a hood drawn with the direction flag
// clear has its top edge between X - run and X.
TEST_F(DamperCadAppTest, ProfilesOfShortJointsLowGrillesAndHoods)
{
    open(kMiscela);
    auto *box = sectionOfType(7);
    ASSERT_NE(box, nullptr);
    const auto linesOf = [](const infoPannelliSezione &m) {
        return std::count_if(m.oggettiCad.begin(), m.oggettiCad.end(), [](const infoOggettiCad &o) { return o.tipo == 1; });
    };
    // The joint length is the box's own; the fold lines need more than 56 mm.
    const double L = box->GetLenGiunto(0);
    ASSERT_GT(L, 56.0);
    infoPannelliSezione joint;
    box->AddGiuntoCad(1, 500, 300, joint, 1000, 0, box);
    EXPECT_GT(linesOf(joint), 6);
    // Four flange lines and two plates (rectangles) whatever the length.
    const auto rectCount = [](const infoPannelliSezione &m) {
        return std::count_if(m.oggettiCad.begin(), m.oggettiCad.end(), [](const infoOggettiCad &o) { return o.tipo == 2; });
    };
    EXPECT_EQ(rectCount(joint), 2);

    // A grille of one pitch: rectangle and eight margin lines, no blade; 3
    // pitches: three blades.
    const double p = box->GrillePitch();
    infoPannelliSezione low, high;
    box->AddGrigliaCad(4, 500, int(p), low, 1000, box);
    EXPECT_EQ(linesOf(low), 8);
    box->AddGrigliaCad(4, 500, int(3 * p), high, 1000, box);
    EXPECT_EQ(linesOf(high), 8 + 2);

    // The hood's top edge with the direction flag clear, in an end wall.
    infoPannelliSezione hood;
    box->AddCuffiaCad(0, 500, 102, hood, 1000, false, 0, 0);
    ASSERT_EQ(hood.oggettiCad.size(), 3);
    EXPECT_EQ(hood.oggettiCad.at(0).x1, 1000 - 75);
    EXPECT_EQ(hood.oggettiCad.at(0).x2, 1000);
    for (const infoOggettiCad &o : hood.oggettiCad) {
        EXPECT_EQ(o.layer, kLayer);
        EXPECT_EQ(o.posSezione, box->m_nPosizione);
    }
    // One group per opening: two openings, consecutive numbers.
    EXPECT_EQ(high.oggettiCad.first().identificativo, low.oggettiCad.first().identificativo + 1);
}

// The placement of a damper across its wall on the sample box: a centred
// row of two dampers starts them a profile apart around the middle of the
// outer width; a manual height above the net height becomes N - h; mode 3
// exchanges the sizes only without lungoY.
TEST_F(DamperCadAppTest, TheDamperIsPlacedAcrossItsWall)
{
    open(kMiscela);
    auto *box = sectionOfType(7);
    ASSERT_NE(box, nullptr);
    const double P = unit().GetProfileOffset();
    const double OB = unit().GetOuterBaseAt(box->m_nPosizione);
    const double N = unit().GetNetAltezzaAt(box->m_nPosizione);
    const double NB = unit().GetNetBaseAt(box->m_nPosizione);
    infoSerranda keep = box->m_serranda;
    infoSerranda &r = box->m_serranda;
    r.dimB = 500;
    r.dimH = 300;
    r.numSerrande = 2;
    r.dimX = {500, 500};
    r.posOrizzontale = 4;
    const double s = (OB - (P + 1000)) / 2;
    for (int i : {0, 1}) {
        double rect[4] = {0, 0, 0, 0};
        box->CalcOpeningDamper(box, 4, rect, 2, i);
        EXPECT_DOUBLE_EQ(rect[2], s + i * (P + 500)) << i;
        EXPECT_DOUBLE_EQ(rect[3], rect[2] + 500);
    }

    // A manual height that would end above the net height: N - h; the side
    // view writes the rectangle back.
    r.posVerticale = 8;
    r.posY = {N};
    double side[4] = {11, 22, 0, 0};
    box->CalcOpeningDamper(box, 1, side, 1, 0);
    EXPECT_DOUBLE_EQ(side[2], N - 300);
    EXPECT_DOUBLE_EQ(r.dwgX1, 11);
    EXPECT_DOUBLE_EQ(r.dwgX2, 22);
    EXPECT_DOUBLE_EQ(r.dwgY1, N - 300);
    EXPECT_DOUBLE_EQ(r.dwgY2, N);
    // Mode 3 turns the damper unless lungoY.
    r.posVerticale = 3;
    box->CalcOpeningDamper(box, 1, side, 3, 0);
    EXPECT_DOUBLE_EQ(side[3] - side[2], 500);
    r.lungoY = true;
    box->CalcOpeningDamper(box, 1, side, 3, 0);
    EXPECT_DOUBLE_EQ(side[3] - side[2], 300);
    // The top view of a damper aligned to the far side.
    r.posOrizzontale = 6;
    double top[4] = {0, 0, 0, 0};
    box->CalcOpeningDamper(box, 4, top, 1, 0);
    EXPECT_DOUBLE_EQ(top[2], NB - 500);
    // Other views and modes leave the rectangle as it is; an empty list ends
    // the placement without a read past its end.
    double same[4] = {1, 2, 3, 4};
    box->CalcOpeningDamper(box, 2, same, 1, 0);
    box->CalcOpeningDamper(box, 1, same, 7, 0);
    r.posOrizzontale = 4;
    r.dimX.clear();
    box->CalcOpeningDamper(box, 4, same, 2, 1);
    EXPECT_EQ(QList<double>(same, same + 4), (QList<double>{1, 2, 3, 4}));
    box->m_serranda = keep;
}

// The frames of a damper: the second flag moves the blades from face 1 to
// faces 4/5; a section drawn without section id tags -1; the end view of a
// roof damper with the attribute flag only where its row starts or ends;
// a face-2 copy lies at W - x - width.
TEST_F(DamperCadAppTest, FramesTagTheirFacesBladesAndSections)
{
    open(kMiscela);
    auto *box = sectionOfType(7);
    ASSERT_NE(box, nullptr);
    const double rect[4] = {100, 160, 200, 700};
    const auto bladesIn = [](const infoPannelliSezione &m, int face) {
        return std::count_if(m.disegni.begin(), m.disegni.end(), [&](const infoDwg &d) { return d.v12 == face; });
    };
    infoPannelliSezione first, second;
    box->AddSerrandeFrameCad(first, rect, 1, 500, 1, false, false, -1, nullptr, 0);
    box->AddSerrandeFrameCad(second, rect, 1, 500, 1, false, true, -1, nullptr, 0);
    EXPECT_GT(bladesIn(first, 1), 0);
    EXPECT_EQ(bladesIn(second, 1), 0);
    infoPannelliSezione plan;
    box->AddSerrandeFrameCad(plan, rect, 4, 500, 1, false, true, -1, nullptr, 0);
    EXPECT_GT(bladesIn(plan, 4), 0);
    EXPECT_GT(bladesIn(plan, 5), 0);
    for (const infoOggettiCad &o : first.oggettiCad)
        EXPECT_EQ(o.posSezione, box->m_nPosizione);

    // Drawn without section id.
    box->m_bSenzaIdCad = 1;
    infoPannelliSezione anonymous;
    box->AddSerrandeFrameCad(anonymous, rect, 1, 500, 1, false, false, 3, nullptr, 0);
    ASSERT_FALSE(anonymous.oggettiCad.isEmpty());
    for (const infoOggettiCad &o : anonymous.oggettiCad)
        EXPECT_EQ(o.posSezione, -1);
    box->m_bSenzaIdCad = 0;

    // The roof damper's end view: the box starts its row and does not end it.
    ASSERT_TRUE(box->IsRowStart());
    ASSERT_FALSE(box->IsRowEnd());
    const auto faces = [](const infoPannelliSezione &m) {
        QSet<int> f;
        for (const infoOggettiCad &o : m.oggettiCad)
            f.insert(o.vista);
        return f;
    };
    infoPannelliSezione plain, marked;
    box->AddSerrandaFrameCad(plain, rect, 0, false, false, 500, 1, -1, nullptr, 0);
    box->AddSerrandaFrameCad(marked, rect, 0, false, true, 500, 1, -1, nullptr, 0);
    EXPECT_EQ(faces(plain), (QSet<int>{0, 2}));
    EXPECT_EQ(faces(marked), (QSet<int>{0}));
    // Each face-2 record mirrors its face-0 record across the outer width.
    const double W = unit().GetOuterBaseAt(box->m_nPosizione);
    const qsizetype half = plain.oggettiCad.size() / 2;
    for (qsizetype i = 0; i < half; ++i) {
        const infoOggettiCad &a = plain.oggettiCad.at(2 * i), &b = plain.oggettiCad.at(2 * i + 1);
        ASSERT_EQ(a.vista, 0);
        ASSERT_EQ(b.vista, 2);
        EXPECT_EQ(a.identificativo, b.identificativo);
        if (a.tipo == 2)
            EXPECT_DOUBLE_EQ(b.x1, W - a.x1 - a.x2);
        else
            EXPECT_DOUBLE_EQ(b.x1, W - a.x1);
    }
    // The attribute flag marks the records dashed at the damper tolerance.
    for (const infoOggettiCad &o : marked.oggettiCad) {
        EXPECT_EQ(o.valoreA, 2.0);
        EXPECT_EQ(o.valoreB, 0.2);
    }
}

// The opening accessories of a damper wall on the new template: casing,
// grille, hood and joint of the outdoor-air damper with their depths summed
// in front of the opening; face 3 draws only joint and flange; with the
// damper not in the outer wall no flange; the projection of the opening.
TEST_F(DamperCadAppTest, TheAccessoriesOfADamperWallAddTheirDepths)
{
    open(kAccessoriata);
    auto *box = sectionOfType<CCamereMiscela>(7);
    ASSERT_NE(box, nullptr);
    CCamereMiscela *partner = box->Partner1();
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->GetValAccessorio(25000), 27000);
    EXPECT_EQ(partner->GetValAccessorio(22), 53);
    EXPECT_EQ(partner->GetValAccessorio(203), 551);
    EXPECT_EQ(partner->GetValAccessorio(23), 55);
    EXPECT_EQ(box->GetPartnerSect(1), partner);
    EXPECT_EQ(partner->GetValAccessorio(349), 2989);
    partner->m_serranda.dimB = 600;
    partner->m_serranda.dimH = 400;
    partner->m_serranda.misura = QStringLiteral("1x400x600");
    const double C = unit().m_cassaSerranda;
    const double F = GetOptionValue(QStringLiteral("SPESSFLANGIA"));
    const double J = box->GetLenGiunto(0);
    const double Hd = box->GetCuffiaDepth(partner);
    EXPECT_EQ(Hd, box->RoundedSlopeRun(400));
    // Projection: joint + grille + hood + casing; the partner's damper has
    // its frame, so the casing is not taken off again.
    EXPECT_DOUBLE_EQ(box->GetOpeningProjection(partner, false), J + 50 + Hd + C);
    EXPECT_DOUBLE_EQ(box->GetOpeningProjection(nullptr, false), 0.0);

    ASSERT_TRUE(box->IsRowStart());
    const double rect[4] = {100, 0, 200, 600};
    box->m_adSerrandeCad[0] = box->m_adSerrandeCad[1] = 0.0;
    infoPannelliSezione side;
    box->AddSerrandeFlangeCad(side, partner, rect, 1, false, -1);
    // In front of the opening: casing, grille, hood, joint, flange.
    EXPECT_DOUBLE_EQ(box->m_adSerrandeCad[1], C + 50 + Hd + J + F);
    QSet<int> groups;
    for (const infoOggettiCad &o : side.oggettiCad)
        groups.insert(o.identificativo);
    EXPECT_EQ(groups.size(), 5) << "one group per accessory";

    // Face 3: only the joint and the flange; only the flange adds (A1).
    box->m_adSerrandeCad[0] = box->m_adSerrandeCad[1] = 0.0;
    infoPannelliSezione far;
    box->AddSerrandeFlangeCad(far, partner, rect, 3, false, -1);
    groups.clear();
    for (const infoOggettiCad &o : far.oggettiCad)
        groups.insert(o.identificativo);
    EXPECT_EQ(groups.size(), 2);
    EXPECT_DOUBLE_EQ(box->m_adSerrandeCad[1], F);

    // A damper not in the outer wall: no flange from the end-wall routine,
    // while the row routine still draws its plan flange.
    infoPannelliSezione inner;
    box->AddSerrandeFlangeCad(inner, partner, rect, 3, true, -1);
    groups.clear();
    for (const infoOggettiCad &o : inner.oggettiCad)
        groups.insert(o.identificativo);
    EXPECT_EQ(groups.size(), 1) << "the joint only";
    infoPannelliSezione row;
    const double strip[4] = {100, 600, 0, C};
    box->AddRowFlangeCad(row, partner, strip, 4, false, true);
    EXPECT_TRUE(std::any_of(row.oggettiCad.begin(), row.oggettiCad.end(), [&](const infoOggettiCad &o) {
        return o.vista == 5 && o.tipo == 2 && o.x2 == partner->m_serranda.dimH;
    })) << "the plan flange in faces 4 and 5";

    // A damper below 1 mm draws nothing.
    partner->m_serranda.dimB = 0.5;
    infoPannelliSezione none;
    box->AddSerrandeFlangeCad(none, partner, rect, 1, false, -1);
    EXPECT_TRUE(none.oggettiCad.isEmpty());

    // The opening adjustment of any other section than a kind-6 box changes nothing.
    QRectF opening(100, 0, 500, 400);
    box->CBaseSect::AdjustOpening(opening, 1);
    EXPECT_EQ(opening, QRectF(100, 0, 500, 400));
}

// The wall routines on the sample box: a record without dampers still
// draws one; accessory 21 = 52 draws no frame but writes the record back;
// a roof damper without frame keeps dwgX2 = H; an end-wall damper without
// a posX entry stops after its side view, and with two dampers hands the
// same top flange over twice.
TEST_F(DamperCadAppTest, TheWallRoutinesDrawWhatTheirRecordsAskFor)
{
    open(kAccessoriata);
    auto *box = sectionOfType<CCamereMiscela>(7);
    ASSERT_NE(box, nullptr);
    CCamereMiscela *partner = box->Partner1();
    infoSerranda &r = partner->m_serranda;
    r.dimB = 600;
    r.dimH = 400;
    r.misura = QStringLiteral("1x400x600");
    r.numSerrande = 0;
    r.posX = {50};
    r.posY = {50};
    r.lungoY = false;
    r.posVerticale = 1;
    r.dwgY1 = 100;
    infoPannelliSezione one;
    box->AddSerrandeRowCad(one, partner, 0, false, false);
    // Face-on in face 1 when the inspection side is 1, else in face 3.
    EXPECT_FALSE(rects(one.oggettiCad, unit().latoispezione == 1 ? 1 : 3).isEmpty());
    EXPECT_DOUBLE_EQ(r.dwgX1, 50);

    // No frame: no frame records, the record written back, the top view's flange.
    const int keep21 = partner->GetValAccessorio(21);
    partner->SetValAccessorio(21, 52);
    r.dwgY1 = 100;
    infoPannelliSezione frameless;
    box->AddSerrandeRowCad(frameless, partner, 10, false, false);
    EXPECT_DOUBLE_EQ(r.dwgX1, 60);
    EXPECT_DOUBLE_EQ(r.dwgY1, 100);
    for (const infoOggettiCad &o : frameless.oggettiCad)
        EXPECT_TRUE(o.vista == 4 || o.vista == 5) << o.vista;
    EXPECT_TRUE(std::any_of(frameless.oggettiCad.begin(), frameless.oggettiCad.end(),
                            [](const infoOggettiCad &o) { return o.vista == 5; }));
    partner->SetValAccessorio(21, keep21);

    // The roof without frame: dwgX2 stays the damper's height.
    r.senzaTelaio = true;
    infoPannelliSezione roof;
    box->AddSerrandaCad(roof, partner, 80, false, -1, 4, -1);
    EXPECT_DOUBLE_EQ(r.dwgX1, 80);
    EXPECT_DOUBLE_EQ(r.dwgX2, 400);
    EXPECT_TRUE(roof.oggettiCad.isEmpty());
    r.senzaTelaio = false;
    infoPannelliSezione framedRoof;
    box->AddSerrandaCad(framedRoof, partner, 80, false, -1, 4, -1);
    EXPECT_DOUBLE_EQ(r.dwgX2, 80 + 400);

    // The end wall without a posX entry: the side view only.
    r.numSerrande = 1;
    r.posX.clear();
    r.dwgY1 = 100;
    infoPannelliSezione stopped;
    box->AddSerrandeCad(stopped, partner, 0, false, -1);
    QSet<int> faces;
    for (const infoOggettiCad &o : stopped.oggettiCad)
        faces.insert(o.vista);
    EXPECT_EQ(faces, (QSet<int>{1, 3}));

    // Two dampers: the top flange of the same span twice (the casing in
    // face 4 drawn once per damper, at the same place).
    r.numSerrande = 2;
    r.posX = {50, 700};
    r.posPerSerranda = 1;
    r.dwgY1 = 100;
    infoPannelliSezione two;
    box->AddSerrandeCad(two, partner, 0, false, -1);
    QMap<QString, int> casings;
    for (const infoOggettiCad &o : two.oggettiCad)
        if (o.vista == 4 && o.tipo == 2 && o.x2 == unit().m_cassaSerranda)
            ++casings[QStringLiteral("%1,%2,%3").arg(o.x1).arg(o.y1).arg(o.y2)];
    EXPECT_TRUE(std::any_of(casings.begin(), casings.end(), [](int n) { return n >= 2; })) << casings.size();
}

// "Brenvik M mandata" after F3: the box's damper holds the rectangle worked
// from the template's sizes, and its frame and actuator records.
TEST_F(DamperCadAppTest, TheSupplyBoxsDamperHoldsItsRectangleAfterF3)
{
    pricedTemplate(kMandata);
    // "Brenvik M mandata": the box of kind 6 at the start of the row, its
    // damper in the end wall: the strip of the casing depth in front of the
    // box, from the damper's height.
    auto *box6 = sectionOfType<CCamereMiscela>(6);
    ASSERT_NE(box6, nullptr);
    const double P = unit().GetProfileOffset(), C = unit().m_cassaSerranda;
    const infoSerranda &r6 = box6->m_serranda;
    ASSERT_TRUE(box6->IsRowStart());
    const bool framed = box6->GetValAccessorio(21) == 492 || box6->GetValAccessorio(181) == 493;
    ASSERT_FALSE(framed);
    EXPECT_DOUBLE_EQ(r6.dwgX1, P - C);
    EXPECT_DOUBLE_EQ(r6.dwgX2, C);
    EXPECT_DOUBLE_EQ(r6.dwgY1, r6.posY.first() + P);
    EXPECT_DOUBLE_EQ(r6.dwgY2, r6.dwgY1 + r6.dimH);
    const QList<infoOggettiCad> records = damperRecords();
    for (int face : {1, 3}) {
        const QList<infoOggettiCad> side = rects(records, face);
        EXPECT_TRUE(std::any_of(side.begin(), side.end(), [&](const infoOggettiCad &o) {
            return o.x1 == r6.dwgX1 && o.x2 == C && o.y1 == r6.dwgY1 && o.y2 == r6.dwgY2
                   && o.posSezione == box6->m_nPosizione;
        })) << face;
    }
    // Face-on in the near end wall with the frame margins.
    const double mx = box6->GetDamperSize(4, false, 1), my = box6->GetDamperSize(4, true, 1);
    const QList<infoOggettiCad> front = rects(records, 0);
    EXPECT_TRUE(std::any_of(front.begin(), front.end(), [&](const infoOggettiCad &o) {
        return o.x1 == P + r6.posX.first() - mx && o.x2 == r6.dimB + 2 * mx && o.y1 == r6.dwgY1 - my
               && o.y2 == r6.dwgY2 + my;
    }));
    // The actuator mark in the top view: the damper's thickness wide, its depth long.
    const QList<infoOggettiCad> plan = rects(records, 4);
    EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [&](const infoOggettiCad &o) {
        return o.x2 == box6->GetDamperThickness() && std::abs(o.y2 - o.y1) == box6->GetDamperDepth();
    }));
}

// "Brenvik M miscela" after F3: the box's own damper and its partner's
// both in the near end wall at the row's start, each a strip of the casing
// depth before the box in the side walls and face-on with its frame
// margins; without accessories only the strip's depth lies in front.
TEST_F(DamperCadAppTest, TheTwoDamperBoxWallsAfterF3)
{
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(kMiscela));
    auto *box = sectionOfType<CCamereMiscela>(7);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsRowStart());
    const double P = unit().GetProfileOffset(), C = unit().m_cassaSerranda;
    const double mx = box->GetDamperSize(4, false, 1), my = box->GetDamperSize(4, true, 1);
    const QList<infoOggettiCad> records = damperRecords();
    for (CCamereMiscela *s : {box, box->Partner1()}) {
        ASSERT_NE(s, nullptr);
        const infoSerranda &r = s->m_serranda;
        const double y1 = r.posY.first() + P, y2 = y1 + r.dimH;
        EXPECT_DOUBLE_EQ(r.dwgX1, P - C);
        EXPECT_DOUBLE_EQ(r.dwgX2, C);
        EXPECT_DOUBLE_EQ(r.dwgY1, y1);
        EXPECT_DOUBLE_EQ(r.dwgY2, y2);
        for (int face : {1, 3})
            EXPECT_TRUE(std::any_of(records.begin(), records.end(), [&](const infoOggettiCad &o) {
                return o.vista == face && o.tipo == 2 && o.x1 == P - C && o.x2 == C && o.y1 == y1 && o.y2 == y2;
            })) << face;
        EXPECT_TRUE(std::any_of(records.begin(), records.end(), [&](const infoOggettiCad &o) {
            return o.vista == 0 && o.tipo == 2 && o.x1 == P + r.posX.first() - mx && o.x2 == r.dimB + 2 * mx
                   && o.y1 == y1 - my && o.y2 == y2 + my;
        }));
    }
    EXPECT_DOUBLE_EQ(box->m_adSerrandeCad[1], C);
    EXPECT_DOUBLE_EQ(box->m_adSerrandeCad[0], 0.0);
}

// "Brenvik M miscela accessoriata" after F3: the outdoor-air damper of the
// box's partner in the end wall at the row's start, its casing, grille and
// flange in front of it, and the depth the accessories take in front of
// the opening summed in the box.
TEST_F(DamperCadAppTest, TheAccessorisedDamperWallAfterF3)
{
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(kAccessoriata));
    auto *box = sectionOfType<CCamereMiscela>(7);
    ASSERT_NE(box, nullptr);
    CCamereMiscela *partner = box->Partner1();
    ASSERT_NE(partner, nullptr);
    ASSERT_EQ(partner->GetValAccessorio(41), 229) << "in the end wall";
    ASSERT_TRUE(box->IsRowStart());
    ASSERT_FALSE(box->IsRowEnd());
    const infoSerranda &r = partner->m_serranda;
    const double P = unit().GetProfileOffset(), C = unit().m_cassaSerranda;
    const double F = GetOptionValue(QStringLiteral("SPESSFLANGIA"));
    const double J = box->GetLenGiunto(0), Hd = box->GetCuffiaDepth(partner);
    EXPECT_EQ(Hd, box->RoundedSlopeRun(r.dimH));
    // The damper's strip: the casing depth before the box, from its height.
    const double y1 = r.posY.first() + P, y2 = y1 + r.dimH;
    EXPECT_DOUBLE_EQ(r.dwgX1, P - C);
    EXPECT_DOUBLE_EQ(r.dwgX2, C);
    EXPECT_DOUBLE_EQ(r.dwgY1, y1);
    EXPECT_DOUBLE_EQ(r.dwgY2, y2);
    // In front of it, from the flange start x0 = the strip's x + C: the
    // damper casing at x0 - 2C, the grille 50 mm before the casing, the
    // flange before the grille (x0 - 2C - 50 - F).
    const double x0 = P;
    const QList<infoOggettiCad> records = damperRecords();
    const auto has = [&](int face, double x, double w) {
        return std::any_of(records.begin(), records.end(), [&](const infoOggettiCad &o) {
            return o.vista == face && o.tipo == 2 && o.x1 == x && o.x2 == w && o.y1 == y1 && o.y2 == y2
                   && o.posSezione == box->m_nPosizione;
        });
    };
    for (int face : {1, 3}) {
        EXPECT_TRUE(has(face, P - C, C)) << "damper strip, face " << face;
        EXPECT_TRUE(has(face, x0 - 2 * C, C)) << "casing, face " << face;
        EXPECT_TRUE(has(face, x0 - 2 * C - 50, 50)) << "grille, face " << face;
    }
    EXPECT_TRUE(has(1, x0 - 2 * C - 50 - F, F)) << "flange";
    EXPECT_TRUE(has(3, x0 - 2 * C - 50 - F, F)) << "flange";
    // The depth in front: the damper's casing depth (the end-wall routine),
    // then casing, grille, hood and joint of the side view and the flange
    // of each of the three views; nothing behind (the row goes on).
    EXPECT_DOUBLE_EQ(box->m_adSerrandeCad[1], C + C + 50 + Hd + J + 3 * F);
    EXPECT_DOUBLE_EQ(box->m_adSerrandeCad[0], 0.0);
}

class DamperTemplateAppTest : public DamperCadAppTest, public ::testing::WithParamInterface<DamperTemplate> {};

// The records of the damper templates after F3 keep one group per face
// pair and tag their section; drawn into a production drawing through the
// drawing's record routine and saved, ezdxf audits the file without error
// or fix, and the layer "SERRANDE" holds one entity per line or rectangle
// record, each with its section. The grille pitch follows the unit's size.
TEST_P(DamperTemplateAppTest, TheRecordsDrawIntoADrawingEzdxfAudits)
{
    const DamperTemplate &t = GetParam();
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(t));
    EXPECT_EQ(unit().GetSezione(0)->GrillePitch(), unit().IDMacchina > 6 ? 50.0 : 25.0);
    const QList<infoOggettiCad> records = damperRecords();
    expectGroupsKeepTheirFaces(records);
    // Every record tags its section, but the framed dampers of a recovery
    // module in the roof, which carry no section (-1).
    for (const infoOggettiCad &o : records) {
        if (o.posSezione == -1 && (t.row == 20 || t.row == 29))
            continue;
        EXPECT_GE(o.posSezione, 1);
        EXPECT_LE(o.posSezione, unit().GetNumSezioni());
    }
    EXPECT_FALSE(records.isEmpty());
    CProduzioneDwgBase::resetEngine();
    CProduzioneDwgBase::engine().application = std::make_shared<Application>();
    DrawingPtr d = CProduzioneDwgBase::engine().application->drawings().Add();
    // The production template's layers.
    for (const char *l : {"quote", "QUOTE", "QUOTEESECUTIVO", "QUOTEPANNELLI", "QUOTEPROD", "TABELLA", "PROFILI",
                          "PROFILIOMEGA", "OMEGA", "ANGOLO", "ANGOLI", "SEZIONI", "PANNELLIP", "SERRANDE", "int",
                          "Struttura", "PIEDINI"})
        d->layers().Add(QString::fromLatin1(l));
    auto view = std::make_unique<CProduzioneDwgBase>(&unit());
    ASSERT_TRUE(view->StartCadEngineOn(d)) << boxes().toStdString();
    d->graphics().Clear();
    QStringList want;
    for (const infoPannelliSezione &m : std::as_const(unit().m_moduli)) {
        for (int i = 0; i < m.oggettiCad.size(); ++i) {
            const infoOggettiCad &r = m.oggettiCad[i];
            if (r.layer != kLayer)
                continue;
            view->DrawCadObject(r, m.posX, nullptr, i, m.posY);
            if (r.tipo == 1 || r.tipo == 2)
                want << QString::number(r.posSezione);
        }
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    const QString file = QDir(m_inst->root()).filePath(QStringLiteral("serrande.dxf"));
    d->SaveAs(file);
    const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(file);
    ASSERT_TRUE(audit.read) << audit.output.toStdString();
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
    const QString listed = qv::test::ezdxfRun(QStringLiteral(
        "import sys, ezdxf\n"
        "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
        "ids = []\n"
        "for e in msp:\n"
        "    if e.dxf.layer != 'SERRANDE':\n"
        "        continue\n"
        "    xd = list(e.get_xdata('QUARVELO')) if e.has_xdata('QUARVELO') else []\n"
        "    v = [t.value for i, t in enumerate(xd) if i > 0 and xd[i - 1].value == 'IDSECTION']\n"
        "    ids.append(str(v[0]) if v else 'none')\n"
        "print(' '.join(ids))\n"), {file});
    QStringList got = listed.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    QFile::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    BrenvikM, DamperTemplateAppTest,
    ::testing::Values(kMandata, kMiscela, kAccessoriata, DamperTemplate{"Brenvik M multizona", "6000", "5", 26},
                      DamperTemplate{"Brenvik M mandata e ripresa", "12000", "7", 20},
                      DamperTemplate{"Brenvik M recupero rotativo", "6000", "6", 29}),
    [](const ::testing::TestParamInfo<DamperTemplate> &info) { return "Row" + std::to_string(info.param.row); });

} // namespace
