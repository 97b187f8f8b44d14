// The dampers of the plate and wheel modules in the records of their
// transport modules: "Brenvik M mandata e ripresa" (a plate of one piece on a
// single level) and "Brenvik M recupero rotativo" (a wheel in a unit whose
// return stands on its supply) opened through "Apri template", calculated
// and priced with F3, their modules' records hand-worked from the template's
// sizes; then the layout's turns on the same sections, the dimension lines,
// flanges and sheet-metal dimensions, the fixed damper sizes of the sample
// table and the dampers handed to a parts collector.

#include "TemplateUnitFixture.h"

#include "core/Options.h"
#include "offer/CasingRecords.h"
#include "sections/filters/FiltriACellaRec.h"
#include "sections/recovery/DamperPartsCollector.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/RecupStaticoSect.h"

#include <QFile>

#include <algorithm>

namespace {

const QString kLayer = QStringLiteral("SERRANDE");

struct RecoveryTemplate {
    const char *name;
    const char *flow;
    const char *sizeKey;
    int row;
    int type;
};

const RecoveryTemplate kPlate{"Brenvik M mandata e ripresa", "12000", "7", 20, 22};
const RecoveryTemplate kWheel{"Brenvik M recupero rotativo", "6000", "6", 29, 23};

// The parts collector of the solid model, as it is called.
struct RecordingCollector : qv::DamperPartsCollector {
    struct Call {
        int key, code;
        double x, position, width;
    };
    QList<Call> calls;
    void BuildDamperForModule(int key, const infoSerranda &d, int code, double x, double position) override
    {
        calls.append({key, code, x, position, d.dimB});
    }
};

class RecoveryDamperCadAppTest : public qv::test::TemplateUnitTest {
protected:
    void pricedTemplate(const RecoveryTemplate &t, const std::function<void(qv::test::Installation &)> &change = {})
    {
        ASSERT_NO_FATAL_FAILURE(openTemplate(QString::fromLatin1(t.flow), QString::fromLatin1(t.sizeKey),
                                             QString::fromLatin1(t.name), t.row, [&change, &t](qv::test::Installation &inst) {
                                                 for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                                                     ASSERT_TRUE(QFile::link(
                                                         qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                                         inst.root() + QLatin1Char('/') + QLatin1String(lib)));
                                                 // The plate's dampers are worked by hand on the
                                                 // one-level layout of the supply and extract unit.
                                                 if (t.row == 20)
                                                     qv::test::oneLevelPlateTemplate(inst);
                                                 if (change)
                                                     change(inst);
                                             }));
        ASSERT_NO_FATAL_FAILURE(calculateOnPages());
        m_boxes.clear();
        price();
        ASSERT_TRUE(unit().HasPrice()) << t.name << " " << boxes().toStdString();
        unit().BuildModuleCadObjects();
        for (CBaseSect *s : unit().Sezioni())
            if (s && s->m_nTipo == t.type)
                rec = dynamic_cast<CRecuperatoreSect *>(s);
        ASSERT_NE(rec, nullptr);
    }
    // The records of the module that holds the first part of the section.
    const infoPannelliSezione *firstModule() const
    {
        for (const infoPannelliSezione &m : std::as_const(const_cast<RecoveryDamperCadAppTest *>(this)->unit().m_moduli))
            if (m.sezioni.contains(rec) && m.pezzo == 0)
                return &m;
        return nullptr;
    }
    static bool hasRecord(const QList<infoOggettiCad> &list, const QString &layer, int face, int kind, double x1,
                          double x2, double y1, double y2, int position)
    {
        return std::any_of(list.begin(), list.end(), [&](const infoOggettiCad &o) {
            return o.layer == layer && o.vista == face && o.tipo == kind && o.x1 == x1 && o.x2 == x2 && o.y1 == y1
                   && o.y2 == y2 && o.posSezione == position;
        });
    }
    static int count(const QList<infoOggettiCad> &list, const std::function<bool(const infoOggettiCad &)> &which)
    {
        return int(std::count_if(list.begin(), list.end(), which));
    }
    // A module record of the section's part for a pass of the damper layout.
    infoPannelliSezione part(int index) const
    {
        infoPannelliSezione M;
        if (const infoPannelliSezione *m = firstModule()) {
            M.larghezza = m->larghezza;
            M.altezza = m->altezza;
        }
        M.pezzo = index;
        return M;
    }
    CRecuperatoreSect *rec = nullptr;
};

// The plate after F3: a one-piece module on a single level. The first and
// the third damper (both in their end walls) edge-on at the module's ends,
// the middle one over the pack, each with its frame, actuator mark,
// connection flange and dimension lines, worked from the template's sizes.
TEST_F(RecoveryDamperCadAppTest, ThePlatesDampersAfterF3)
{
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(kPlate));
    COffer &o = unit();
    ASSERT_FALSE(o.Verticale);
    ASSERT_FALSE(o.m_bLivelloSuperiore);
    ASSERT_EQ(rec->GetMonoblocco(), 1);
    const infoPannelliSezione *M = firstModule();
    ASSERT_NE(M, nullptr);
    const QList<infoOggettiCad> &cad = M->oggettiCad;
    const int pos = rec->m_nPosizione;
    const double P = o.GetProfileOffset(), T = o.GetPanelThickness2x(-1) / 2, C = o.m_cassaSerranda;
    const double F = GetOptionValue(QStringLiteral("SPESSFLANGIA"));
    const double L = rec->GetLunghezza(), H = rec->GetAltezza(), W = M->larghezza;
    const double flange = o.m_damperFlangeOffset;
    EXPECT_EQ(flange, 110.0);

    // The first damper: in its end wall (226 = 639), the casing depth before the module.
    CBaseSect *d1 = rec->damper1();
    const infoSerranda &r1 = d1->m_serranda;
    ASSERT_EQ(d1->GetValAccessorio(226), 639);
    const double y1 = P + r1.posY.first(), y2 = y1 + r1.dimH;
    EXPECT_DOUBLE_EQ(r1.dwgX1, -C);
    EXPECT_DOUBLE_EQ(r1.dwgX2, C);
    EXPECT_DOUBLE_EQ(r1.dwgY1, y1);
    EXPECT_DOUBLE_EQ(r1.dwgY2, y2);
    // Its frame edge-on in both side walls and the top view (across the
    // module's width from the far side), the actuator mark below it.
    const double t = rec->GetDamperThickness(), depth = rec->GetDamperDepth();
    const double t2 = W - r1.posX.first() + P, t1 = t2 - r1.dimB;
    for (int face : {1, 3})
        EXPECT_TRUE(hasRecord(cad, kLayer, face, 2, -C, C, y1, y2, pos)) << "frame, face " << face;
    EXPECT_TRUE(hasRecord(cad, kLayer, 4, 2, -C, C, t1, t2, pos)) << "top view";
    EXPECT_TRUE(hasRecord(cad, kLayer, 4, 2, -C + C / 2 - t / 2, t, t1 - depth, t1, pos)) << "actuator";
    // The connection flange in front of the damper's casing.
    for (int face : {1, 3})
        EXPECT_TRUE(hasRecord(cad, kLayer, face, 2, -C - F, F, y1, y2, pos)) << "flange, face " << face;
    EXPECT_TRUE(hasRecord(cad, kLayer, 4, 2, -C - F, F, t1, t2, pos)) << "flange, top view";
    // Its dimension lines: beside the casing, the damper's height and from it to the top.
    const double qx = (2 * flange + r1.dwgX1) - C - 2 * flange;
    EXPECT_TRUE(hasRecord(cad, QStringLiteral("QUOTE"), 1, 6, qx, qx, y1, y2, pos));
    EXPECT_TRUE(hasRecord(cad, QStringLiteral("QUOTE"), 1, 6, qx, qx, y2, H, pos));

    // The third damper at the far end: x = L + 2P - C, its flange inside the casing.
    CBaseSect *d3 = rec->damper3();
    const infoSerranda &r3 = d3->m_serranda;
    ASSERT_EQ(d3->GetValAccessorio(226), 639);
    const double x3 = L + 2 * P - C;
    EXPECT_DOUBLE_EQ(r3.dwgX1, x3);
    EXPECT_DOUBLE_EQ(r3.dwgY1, P + r3.posY.first());
    EXPECT_TRUE(r3.inFondo);
    EXPECT_TRUE(d3->m_bDaFineSezione);
    for (int face : {1, 3})
        EXPECT_TRUE(hasRecord(cad, kLayer, face, 2, x3, C, r3.dwgY1, r3.dwgY2, pos)) << "frame, face " << face;
    EXPECT_TRUE(hasRecord(cad, kLayer, 1, 2, x3 - F, F, r3.dwgY1, r3.dwgY2, pos)) << "flange";
    // Its dimension lines counted from the far end: x3 - 110 + 2 x 110 + C.
    const double qx3 = x3 - flange + 2 * flange + C;
    EXPECT_TRUE(hasRecord(cad, QStringLiteral("QUOTE"), 1, 6, qx3, qx3, r3.dwgY1, r3.dwgY2, pos));
    EXPECT_TRUE(hasRecord(cad, QStringLiteral("QUOTE"), 1, 6, qx3, qx3, r3.dwgY2, H, pos));

    // The middle damper over the pack (121 = 317): a general damper at the
    // blanking length, moved in by the panel thickness and 4 mm, its x
    // extent its height, two dimension lines 100 mm before it.
    CBaseSect *d2 = rec->damper2();
    const infoSerranda &r2 = d2->m_serranda;
    ASSERT_EQ(d2->GetValAccessorio(121), 317);
    const double x2 = rec->CalcTamponamento() - 2.5 + C + T + 4.0;
    EXPECT_DOUBLE_EQ(r2.dwgX1, x2);
    EXPECT_DOUBLE_EQ(r2.dwgX2, x2 + r2.dimH);
    EXPECT_DOUBLE_EQ(r2.dwgY1, P + r2.posY.first());
    EXPECT_DOUBLE_EQ(r2.dwgY2, r2.dwgY1 + r2.dimH);
    EXPECT_TRUE(hasRecord(cad, kLayer, 1, 2, x2, C, r2.dwgY1, r2.dwgY2, pos));
    EXPECT_TRUE(hasRecord(cad, QString(), 1, 6, x2 - 100, x2 - 100, P, r2.dwgY1, -1));
    EXPECT_TRUE(hasRecord(cad, QString(), 1, 6, x2 - 100, x2 - 100, r2.dwgY1, r2.dwgY2, -1));

    // Where the plate would stand its middle damper: below the pack's upper
    // blanking, half the pack, the panel and a damper casing.
    auto *plate = dynamic_cast<CRecupStaticoSect *>(rec);
    ASSERT_NE(plate, nullptr);
    EXPECT_DOUBLE_EQ(plate->GetMiddleDamperHeight(),
                     H - plate->GetPosYTampSup() - (plate->GetAltezzaTotale(0) * 0.5 - P + 2.5 + T + C));

    // The depth before the opening: the third damper's three flanges (the
    // first damper's were reset when the third was drawn).
    EXPECT_DOUBLE_EQ(rec->m_adSerrandeCad[1], 3 * F);
    EXPECT_DOUBLE_EQ(rec->m_adSerrandeCad[0], 0.0);

    // Every opening's records share one group per face pair.
    QMap<int, QSet<int>> faces;
    for (const infoOggettiCad &c : cad)
        if (c.layer == kLayer)
            faces[c.identificativo].insert(c.vista == 3 ? 1 : c.vista == 5 ? 4 : c.vista == 2 ? 0 : c.vista);
    for (auto it = faces.cbegin(); it != faces.cend(); ++it)
        EXPECT_EQ(it.value().size(), 1) << "group " << it.key();
}

// The wheel after F3: a one-piece module of a unit whose return stands on
// its supply. The wheel is lower than ALTMONOBLOCCO, so the third damper is
// drawn first at its start and the first one above it; the damper box and
// its two dimension lines dimension both; the middle damper in the roof
// carries no section.
TEST_F(RecoveryDamperCadAppTest, TheWheelsDampersAfterF3)
{
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(kWheel));
    COffer &o = unit();
    ASSERT_TRUE(o.Verticale);
    ASSERT_EQ(rec->GetMonoblocco(), 1);
    ASSERT_LE(rec->GetAltezza(), o.m_altMonoblocco);
    const infoPannelliSezione *M = firstModule();
    ASSERT_NE(M, nullptr);
    const QList<infoOggettiCad> &cad = M->oggettiCad;
    const int pos = rec->m_nPosizione;
    const double P = o.GetProfileOffset(), C = o.m_cassaSerranda;
    const double F = GetOptionValue(QStringLiteral("SPESSFLANGIA"));
    CBaseSect *d1 = rec->damper1(), *d3 = rec->damper3();
    const infoSerranda &r1 = d1->m_serranda, &r3 = d3->m_serranda;
    ASSERT_EQ(d1->GetValAccessorio(226), 639);
    ASSERT_EQ(d3->GetValAccessorio(226), 639);
    // Both at the module's start, at their heights over the profile.
    for (const infoSerranda *r : {&r1, &r3}) {
        EXPECT_DOUBLE_EQ(r->dwgX1, -C);
        EXPECT_DOUBLE_EQ(r->dwgX2, C);
        EXPECT_DOUBLE_EQ(r->dwgY1, P + r->posY.first());
        EXPECT_DOUBLE_EQ(r->dwgY2, r->dwgY1 + r->dimH);
        for (int face : {1, 3})
            EXPECT_TRUE(hasRecord(cad, kLayer, face, 2, -C, C, r->dwgY1, r->dwgY2, pos)) << face;
    }
    ASSERT_LT(r3.dwgY1, r1.dwgY1);
    // The lower one's top view across the module's width, its actuator mark
    // below it and its connection flange in front of its casing.
    const double t = rec->GetDamperThickness(), depth = rec->GetDamperDepth();
    const double t2 = M->larghezza - r3.posX.first() + P, t1 = t2 - r3.dimB;
    EXPECT_TRUE(hasRecord(cad, kLayer, 4, 2, -C, C, t1, t2, pos));
    EXPECT_TRUE(hasRecord(cad, kLayer, 4, 2, -C + C / 2 - t / 2, t, t1 - depth, t1, pos));
    for (int face : {1, 3})
        EXPECT_TRUE(hasRecord(cad, kLayer, face, 2, -C - F, F, r3.dwgY1, r3.dwgY2, pos)) << "flange " << face;
    // Face-on in the near end wall, framed by 20 mm above and below.
    const double my = rec->GetDamperSize(4, true, 1);
    EXPECT_TRUE(hasRecord(cad, kLayer, 0, 2, P + r3.posX.first(), r3.dimB, r3.dwgY1 - my, r3.dwgY2 + my, pos));
    // The damper box: 100 mm and the casing before the depth taken in front
    // of the opening (C and three flanges), as high as the lower damper,
    // up to the upper one; the upper one's height and from it to the top.
    EXPECT_DOUBLE_EQ(rec->m_adSerrandeCad[1], C + 3 * F);
    const double bx = -100 - C - (C + 3 * F);
    const auto box = std::find_if(cad.begin(), cad.end(), [](const infoOggettiCad &c) { return c.tipo == 5; });
    ASSERT_NE(box, cad.end());
    EXPECT_EQ(box->layer, QStringLiteral("QUOTE"));
    EXPECT_EQ(box->vista, 1);
    EXPECT_DOUBLE_EQ(box->x1, bx);
    EXPECT_DOUBLE_EQ(box->y1, r3.dwgY1);
    EXPECT_DOUBLE_EQ(box->y2, r3.dwgY2);
    EXPECT_DOUBLE_EQ(box->valoreC, r1.dwgY1);
    EXPECT_DOUBLE_EQ(box->valoreA, 1.0);
    EXPECT_EQ(count(cad, [](const infoOggettiCad &c) { return c.tipo == 5; }), 1);
    EXPECT_TRUE(hasRecord(cad, QString(), 1, 6, bx, bx, r1.dwgY1, r1.dwgY2, -1));
    EXPECT_TRUE(hasRecord(cad, QString(), 1, 6, bx, bx, r1.dwgY2, rec->GetAltezza(), -1));
    // The upper damper's lines in the end wall count from the return
    // branch's bottom over its net height.
    const double yL = o.GetOuterAltezzaAt(99), yU = yL + o.GetNetAltezzaAt(99);
    const double qx = P + r1.posX.first() + r1.dimB / 3;
    EXPECT_TRUE(hasRecord(cad, QStringLiteral("QUOTE"), 0, 6, qx, qx, yL, r1.dwgY1, pos));
    EXPECT_TRUE(hasRecord(cad, QStringLiteral("QUOTE"), 0, 6, qx, qx, r1.dwgY2, yU, pos));
    // The middle damper in the roof at the blanking length: no section.
    const infoSerranda &r2 = rec->damper2()->m_serranda;
    EXPECT_DOUBLE_EQ(r2.posY.first(), rec->CalcTamponamento());
    EXPECT_TRUE(hasRecord(cad, kLayer, 1, 2, r2.dwgX1, r2.dimH, r2.dwgY1, r2.dwgY2, -1));
    EXPECT_GT(count(cad, [](const infoOggettiCad &c) { return c.layer == kLayer && c.posSezione == -1; }), 0);
}

// The layout's turns on the two sections: a one-piece module of a stacked
// unit has nothing on its second part; the middle damper without its
// accessory is not drawn at the module start but in the roof; a doubled
// third damper is drawn twice, a casing depth apart; a damper without size
// draws no flange.
TEST_F(RecoveryDamperCadAppTest, TheLayoutsTurns)
{
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(kWheel));
    {
        const infoSerranda before = rec->damper1()->m_serranda;
        infoPannelliSezione second = part(1);
        rec->AddDampersCad(second);
        EXPECT_TRUE(second.oggettiCad.isEmpty());
        EXPECT_DOUBLE_EQ(rec->damper1()->m_serranda.dwgY1, before.dwgY1);
    }
    {
        // The wheel's middle damper without accessory 121 is still drawn in the roof.
        CBaseSect *d2 = rec->damper2();
        const int keep = d2->GetValAccessorio(121);
        d2->SetValAccessorio(121, -1);
        infoPannelliSezione first = part(0);
        rec->AddDampersCad(first);
        EXPECT_GT(count(first.oggettiCad, [](const infoOggettiCad &c) { return c.posSezione == -1 && c.vista == 4; }),
                  0);
        d2->SetValAccessorio(121, 316);
        infoPannelliSezione none = part(0);
        rec->AddDampersCad(none);
        EXPECT_EQ(count(none.oggettiCad, [](const infoOggettiCad &c) { return c.layer == kLayer && c.posSezione == -1; }),
                  0);
        d2->SetValAccessorio(121, keep);
    }
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(kPlate));
    const double P = unit().GetProfileOffset(), C = unit().m_cassaSerranda;
    const double x3 = rec->GetLunghezza() + 2 * P - C;
    {
        // On the single level the middle damper without accessory 121 is not drawn.
        CBaseSect *d2 = rec->damper2();
        const int keep = d2->GetValAccessorio(121);
        d2->SetValAccessorio(121, -1);
        d2->m_serranda.dwgX1 = 4321;
        infoPannelliSezione first = part(0);
        rec->AddDampersCad(first);
        EXPECT_DOUBLE_EQ(d2->m_serranda.dwgX1, 4321);
        EXPECT_EQ(count(first.oggettiCad, [](const infoOggettiCad &c) { return c.tipo == 6 && c.layer.isEmpty(); }), 0);
        d2->SetValAccessorio(121, keep);
    }
    {
        // A second damper behind the third one (8000 = 8000): drawn again a casing depth on.
        CBaseSect *d3 = rec->damper3();
        d3->SetValAccessorio(8000, 8000);
        infoPannelliSezione first = part(0);
        rec->AddDampersCad(first);
        const infoSerranda &r3 = d3->m_serranda;
        const int pos = rec->m_nPosizione;
        EXPECT_TRUE(hasRecord(first.oggettiCad, kLayer, 1, 2, x3, C, r3.dwgY1, r3.dwgY2, pos));
        EXPECT_TRUE(hasRecord(first.oggettiCad, kLayer, 1, 2, x3 + C, C, r3.dwgY1, r3.dwgY2, pos));
        d3->SetValAccessorio(8000, -1);
        infoPannelliSezione once = part(0);
        rec->AddDampersCad(once);
        EXPECT_FALSE(hasRecord(once.oggettiCad, kLayer, 1, 2, x3 + C, C, r3.dwgY1, r3.dwgY2, pos));
    }
    {
        // A first damper in the roof (226 = 640) of the module that starts the
        // return: its top view moves by the production layout's plan band.
        CBaseSect *d1 = rec->damper1();
        const int keep = d1->GetValAccessorio(226);
        d1->SetValAccessorio(226, 640);
        ASSERT_EQ(rec->m_nPosizione, unit().PosRipresa + 1);
        const auto topView = [&](double band) {
            CBaseSect::s_dOffsetPianta = band;
            infoPannelliSezione M = part(0);
            rec->AddDampersCad(M);
            CBaseSect::s_dOffsetPianta = 0.0;
            QList<double> ys;
            for (const infoOggettiCad &c : std::as_const(M.oggettiCad))
                if (c.layer == kLayer && c.vista == 4 && c.tipo == 2 && c.x1 == d1->m_serranda.dwgX1
                    && c.x2 == d1->m_serranda.dimH)
                    ys.append(c.y1);
            return ys;
        };
        const QList<double> plain = topView(0.0), moved = topView(100.0);
        ASSERT_FALSE(plain.isEmpty());
        ASSERT_EQ(plain.size(), moved.size());
        for (int i = 0; i < plain.size(); ++i)
            EXPECT_DOUBLE_EQ(moved[i], plain[i] + 100.0) << i;
        d1->SetValAccessorio(226, keep);
    }
    {
        // A damper in an inner position without a width draws no flange.
        CBaseSect *d1 = rec->damper1();
        const infoSerranda keep = d1->m_serranda;
        d1->m_serranda.posIntermedia = true;
        d1->m_serranda.dimB = 0.4;
        infoPannelliSezione M = part(0);
        const double rect[4] = {0.0, 0.0, 100.0, 800.0};
        rec->AddSerrandeFlangeCad(M, d1, rect, 1, false, -1);
        EXPECT_TRUE(M.oggettiCad.isEmpty());
        d1->m_serranda = keep;
        rec->AddSerrandeFlangeCad(M, d1, rect, 1, false, -1);
        EXPECT_FALSE(M.oggettiCad.isEmpty());
    }
}

// A one-piece plate drawn lower than its height (ALTMONOBLOCCO 2000) is
// built in parts: its first part has only the middle damper; the end
// dampers come with the second part.
TEST_F(RecoveryDamperCadAppTest, APlateInPartsDrawsOnlyTheMiddleDamperOnItsFirstPart)
{
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(kPlate, [](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 2000 WHERE NOMEVALORE = 'ALTMONOBLOCCO'")});
    }));
    ASSERT_EQ(rec->GetMonoblocco(), 0);
    CBaseSect *d1 = rec->damper1(), *d2 = rec->damper2(), *d3 = rec->damper3();
    d1->m_serranda.dwgX1 = d3->m_serranda.dwgX1 = 4321;
    infoPannelliSezione first = part(0);
    rec->AddDampersCad(first);
    EXPECT_DOUBLE_EQ(d1->m_serranda.dwgX1, 4321);
    EXPECT_DOUBLE_EQ(d3->m_serranda.dwgX1, 4321);
    ASSERT_FALSE(first.oggettiCad.isEmpty());
    const infoSerranda &r2 = d2->m_serranda;
    for (const infoOggettiCad &c : std::as_const(first.oggettiCad)) {
        EXPECT_NE(c.layer, QStringLiteral("QUOTE"));
        if (c.tipo == 2 && c.vista == 1)
            EXPECT_DOUBLE_EQ(c.x1, r2.dwgX1);
    }
    infoPannelliSezione second = part(1);
    rec->AddDampersCad(second);
    EXPECT_NE(d1->m_serranda.dwgX1, 4321);
    EXPECT_NE(d3->m_serranda.dwgX1, 4321);
}

// The dimension lines of a damper: the plate's own pair, one record of kind
// 5 when supply and return stand side by side, none for the wheel; the
// sheet-metal dimensions of the fitted filter.
TEST_F(RecoveryDamperCadAppTest, DimensionLinesAndSheetMetalDimensions)
{
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(kPlate));
    CBaseSect *d1 = rec->damper1();
    const infoSerranda &r1 = d1->m_serranda;
    infoPannelliSezione M = part(0);
    rec->AddDamperQuote(0.0, r1.dwgX2, r1.dwgY1, r1.dwgY2, 1, d1, 0, M);
    EXPECT_EQ(M.oggettiCad.size(), 2);
    infoPannelliSezione four = part(0);
    rec->AddDamperQuote(0.0, r1.dwgX2, r1.dwgY1, r1.dwgY2, 4, d1, 0, four);
    EXPECT_TRUE(four.oggettiCad.isEmpty());
    unit().FIANCO = 1;
    infoPannelliSezione side = part(0);
    rec->AddDamperQuote(0.0, r1.dwgX2, r1.dwgY1, r1.dwgY2, 1, d1, 0, side);
    unit().FIANCO = 0;
    ASSERT_EQ(side.oggettiCad.size(), 1);
    EXPECT_EQ(side.oggettiCad.first().tipo, 5);
    EXPECT_EQ(side.oggettiCad.first().layer, QStringLiteral("QUOTE"));

    // The fitted filter's sheet-metal records (204 = 552), else none.
    CFiltriACellaRec *f = rec->filter1();
    ASSERT_NE(f, nullptr);
    CQuotaLamiera part;
    part.nome = QStringLiteral("TAMPFILTRO");
    f->m_aLamiere.append(part);
    const int keep204 = rec->GetValAccessorio(204);
    rec->SetValAccessorio(204, 552);
    QList<CQuotaLamiera> list;
    rec->AddQuoteLamiera(list);
    EXPECT_EQ(list.size(), f->m_aLamiere.size());
    EXPECT_EQ(list.last().nome, QStringLiteral("TAMPFILTRO"));
    rec->SetValAccessorio(204, 553);
    ASSERT_NE(rec->GetValAccessorio(197), 525);
    QList<CQuotaLamiera> none;
    rec->AddQuoteLamiera(none);
    EXPECT_TRUE(none.isEmpty());
    rec->SetValAccessorio(204, keep204);
}

// The fixed damper sizes of the sample table SERRANDE: the plate takes the
// row of its size for its first, middle and third damper (heights 2, 4, 6,
// widths 3, 5, 7, second sizes 10-15, values 8 and 9); the wheel in the
// order third, middle, first; second sizes of 0 fall back on the first.
TEST_F(RecoveryDamperCadAppTest, FixedDamperSizesFromTheSampleTable)
{
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(kPlate));
    ASSERT_EQ(unit().IDMacchina, 7);
    // Row 7: 500, 1250, 850, 1250, 500, 1250, 450, 1250, 500, 1150, 850, 1150, 500, 1150.
    rec->LoadDamperSizes(7);
    const struct { CBaseSect *d; double h, w, h2, w2; } plate[] = {{rec->damper1(), 500, 1250, 500, 1150},
                                                                    {rec->damper2(), 850, 1250, 850, 1150},
                                                                    {rec->damper3(), 500, 1250, 500, 1150}};
    for (const auto &c : plate) {
        EXPECT_EQ(c.d->m_nDimFisse, 1);
        EXPECT_EQ(c.d->m_serranda.dimH, c.h);
        EXPECT_EQ(c.d->m_serranda.dimB, c.w);
        EXPECT_EQ(c.d->m_serranda.numSerrande, 1);
        const double want[6] = {c.h, c.w, c.h2, c.w2, 450, 1250};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.d->m_adDimSalvate[i], want[i]) << i;
    }
    // A size without a row clears the flag and keeps the sizes.
    rec->LoadDamperSizes(99);
    EXPECT_EQ(rec->damper1()->m_nDimFisse, 0);
    EXPECT_EQ(rec->damper1()->m_serranda.dimH, 500);

    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(kWheel, [](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE SERRANDE SET V2 = 410, V3 = 1110, V10 = 0, V11 = 0, V14 = 380, V15 = 0 "
                                  "WHERE IDMacchina = 6")});
    }));
    // Row 6 so changed: 410, 1110, 700, 1000, 450, 1000, 400, 1000, 0, 0, 700, 900, 380, 0.
    rec->LoadDamperSizes(6);
    const struct { CBaseSect *d; double h, w, h2, w2; } wheel[] = {{rec->damper3(), 410, 1110, 410, 1110},
                                                                    {rec->damper2(), 700, 1000, 700, 900},
                                                                    {rec->damper1(), 450, 1000, 450, 1000}};
    for (const auto &c : wheel) {
        EXPECT_EQ(c.d->m_nDimFisse, 1);
        const double want[6] = {c.h, c.w, c.h2, c.w2, 400, 1000};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.d->m_adDimSalvate[i], want[i]) << i;
    }
}

// The dampers handed to the solid model's parts collector: an end damper
// of a module that is not the unit's last at its start (code 0), every
// damper of a stacked unit's module in the roof (code 4), nothing for a
// damper left out; the casing depth and the frame sizes go with it.
TEST_F(RecoveryDamperCadAppTest, DampersHandedToThePartsCollector)
{
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(kPlate));
    const double C = unit().m_cassaSerranda;
    CBaseSect *d1 = rec->damper1();
    ASSERT_LT(rec->m_nPosizione, unit().GetNumSezioni());
    RecordingCollector c;
    rec->ReportDamperPlacement(250.0, QString(), 7, &c, d1, true);
    ASSERT_EQ(c.calls.size(), 1);
    EXPECT_EQ(c.calls[0].key, 7);
    EXPECT_EQ(c.calls[0].code, 0);
    EXPECT_DOUBLE_EQ(c.calls[0].x, 250.0);
    EXPECT_DOUBLE_EQ(c.calls[0].position, d1->m_serranda.posY.first());
    EXPECT_DOUBLE_EQ(c.calls[0].width, d1->m_serranda.dimB);
    EXPECT_DOUBLE_EQ(d1->m_serranda.valore3, C);
    // Left out: accessory 182 = 485, or no damper.
    const int keep = d1->GetValAccessorio(182);
    d1->SetValAccessorio(182, 485);
    rec->ReportDamperPlacement(250.0, QString(), 7, &c, d1, false);
    d1->SetValAccessorio(182, keep);
    d1->m_serranda.numSerrande = 0;
    rec->ReportDamperPlacement(250.0, QString(), 7, &c, d1, false);
    d1->m_serranda.numSerrande = 1;
    EXPECT_EQ(c.calls.size(), 1);
    // The sections after the plate deleted as the user does: the plate ends
    // the unit and its end damper goes to the module's end, L - C further.
    const int index = rec->m_nPosizione - 1;
    while (unit().GetNumSezioni() > index + 1)
        ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_DELETESECTION, quintptr(index + 1), 0), 1);
    ASSERT_EQ(rec->m_nPosizione, unit().GetNumSezioni());
    RecordingCollector last;
    rec->ReportDamperPlacement(250.0, QString(), 7, &last, d1, true);
    ASSERT_EQ(last.calls.size(), 1);
    EXPECT_EQ(last.calls[0].code, 2);
    EXPECT_DOUBLE_EQ(last.calls[0].x, 250.0 + rec->GetLunghezza() - C);

    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(pricedTemplate(kWheel));
    ASSERT_TRUE(unit().Verticale);
    RecordingCollector w;
    CBaseSect *d3 = rec->damper3();
    rec->ReportDamperPlacement(40.0, QString(), 2, &w, d3, true);
    ASSERT_EQ(w.calls.size(), 1);
    EXPECT_EQ(w.calls[0].code, 4);
    EXPECT_DOUBLE_EQ(w.calls[0].position, d3->m_serranda.posX.first());
}

} // namespace
