// The section's records of the drawings: the CAD template name, the bend
// line's order of numbers, the framed outline of a sheet-metal part, the
// sheet-metal records' kind name and the drain diameter.

#include "FakeUnit.h"

#include "offer/CasingRecords.h"
#include "sections/framework/BaseSect.h"

#include "core/Options.h"

#include <gtest/gtest.h>

namespace {

TEST(SectLayoutRecords, TheCadTemplateIsTheKindsDxfFile)
{
    CBaseSect s;
    QString text;
    for (const auto &[kind, name] : {std::pair{5, "5.dxf"}, std::pair{21, "21.dxf"}}) {
        s.m_nTipo = kind;
        EXPECT_EQ(s.GetTcwName(text), QLatin1String(name));
        EXPECT_EQ(text, QLatin1String(name));
    }
}

TEST(SectLayoutRecords, ABendLineRunsFromTheSecondAndThirdNumberToTheFourthAndFirst)
{
    CArrayCad list;
    list.corrente.valoreC = 7.0; // a field the bend does not name keeps the working record's value
    list.AddPiega(1.0, 2.0, 3.0, 4.0, 4, 6, 0.5, QStringLiteral("QUOTE"), 12);
    ASSERT_EQ(list.size(), 1);
    const infoOggettiCad &o = list.first();
    EXPECT_EQ(o.tipo, 2);
    EXPECT_EQ(o.x1, 2.0);
    EXPECT_EQ(o.y1, 3.0);
    EXPECT_EQ(o.x2, 4.0);
    EXPECT_EQ(o.y2, 1.0);
    EXPECT_EQ(o.vista, 4);
    EXPECT_EQ(o.posSezione, 6);
    EXPECT_EQ(o.valoreA, 0.5);
    EXPECT_EQ(o.layer, QStringLiteral("QUOTE"));
    EXPECT_EQ(o.identificativo, 12);
    EXPECT_EQ(o.valoreC, 7.0);
}

// A part with its values 0..19 = 10, 11, ... 29.
CQuotaLamiera partNamed(const QString &code, const QString &condition = {})
{
    CQuotaLamiera p;
    p.nome = code;
    p.testo28 = condition;
    for (int i = 0; i < 20; ++i)
        p.valori.append(10.0 + i);
    return p;
}

TEST(SectLayoutRecords, AFrameWithoutItsPartIsSixLinesOfNoLength)
{
    CBaseSect s;
    s.SetPosizione(3);
    CArrayCad list;
    s.AddCadFrame(200.0, 40.0, 9, true, list, QStringLiteral("TAMPHORZB"));
    ASSERT_EQ(list.size(), 6);
    for (const infoOggettiCad &o : list) {
        EXPECT_EQ(o.tipo, 1);
        EXPECT_EQ(o.vista, 1);
        EXPECT_EQ(o.identificativo, 9);
        EXPECT_EQ(o.posSezione, 3);
        EXPECT_EQ(o.x1, 150.0);
        EXPECT_EQ(o.x2, 150.0);
        EXPECT_EQ(o.y1, 40.0);
        EXPECT_EQ(o.y2, 40.0);
    }
    list.clear();
    s.AddCadFrame(200.0, 40.0, 9, false, list, QStringLiteral("TAMPHORZB"));
    ASSERT_EQ(list.size(), 6);
    EXPECT_EQ(list.first().vista, 4);
}

TEST(SectLayoutRecords, AFrameChainsTheLinesOfItsPartsValues)
{
    CBaseSect s;
    s.m_aLamiere = {partNamed(QStringLiteral("OTHER")), partNamed(QStringLiteral("TAMPHORZB"))};
    CArrayCad list;
    s.AddCadFrame(100.0, 0.0, 1, true, list, QStringLiteral("TAMPHORZB"));
    ASSERT_EQ(list.size(), 6);
    // Index 1 down (this part's code), 6 and 7 along +x and +y; from the
    // start again 8 along +x, 9 down, 19 along +x.
    const struct {
        double x1, y1, x2, y2;
    } want[] = {{50, 0, 50, -11}, {50, -11, 66, -11}, {66, -11, 66, 6}, {50, 0, 68, 0}, {68, 0, 68, -19}, {68, -19, 97, -19}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list[i].x1, want[i].x1) << i;
        EXPECT_EQ(list[i].y1, want[i].y1) << i;
        EXPECT_EQ(list[i].x2, want[i].x2) << i;
        EXPECT_EQ(list[i].y2, want[i].y2) << i;
    }
    // Another code: index 1 and 9 go up.
    infoOggettiCad o;
    s.m_aLamiere = {partNamed(QStringLiteral("TAMPX"))};
    s.ExtendByPartValue(QStringLiteral("TAMPX"), 1, o);
    EXPECT_EQ(o.y2, 11.0);
    EXPECT_EQ(o.x2, 0.0);
}

TEST(SectLayoutRecords, APartWhoseConditionFailsIsPassedOver)
{
    CBaseSect s;
    CQuotaLamiera skipped = partNamed(QStringLiteral("TAMPX"), QStringLiteral("0"));
    skipped.valori[6] = 500.0;
    s.m_aLamiere = {skipped};
    infoOggettiCad o;
    s.ExtendByPartValue(QStringLiteral("TAMPX"), 6, o);
    EXPECT_EQ(o.x2, 0.0);
    s.m_aLamiere.append(partNamed(QStringLiteral("TAMPX")));
    s.ExtendByPartValue(QStringLiteral("TAMPX"), 6, o);
    EXPECT_EQ(o.x2, 16.0);
}

TEST(SectLayoutRecords, TheSheetMetalKindNameIsTheFirstEnabledRowOfTheKind)
{
    QList<CQuotaLamiera> rows(3);
    rows[0].formulaMateriale = QStringLiteral("21"); // not enabled
    rows[0].nome = QStringLiteral("OFF");
    rows[1].formulaMateriale = QStringLiteral(" 21");
    rows[1].prezzataCodice = true;
    rows[1].nome = QStringLiteral("VENT");
    rows[2] = rows[1];
    rows[2].nome = QStringLiteral("LATER");
    CBaseSect::s_configurationRows = [&](const CBaseSect *) { return &rows; };
    CBaseSect fan;
    fan.m_nTipo = 21;
    EXPECT_EQ(fan.GetCfgNameCar(), QStringLiteral("VENT_CAR"));
    CBaseSect coil;
    coil.m_nTipo = 3;
    EXPECT_TRUE(coil.GetCfgNameCar().isEmpty());
    CBaseSect::s_configurationRows = CBaseSect::DefaultConfigurationRows();
    EXPECT_EQ(CBaseSect::ToInt(-2.9), -2);
    EXPECT_EQ(CBaseSect::ToInt(2.9), 2);
}

TEST(SectLayoutRecords, TheDrainDiameterIsTheOptionOr33)
{
    const QHash<QString, double> saved = OptionValues;
    CBaseSect s;
    OptionValues.remove(QStringLiteral("DIAMETROSCARICO"));
    EXPECT_EQ(s.GetDiametroScarico(), 33.0);
    OptionValues.insert(QStringLiteral("DIAMETROSCARICO"), 40.0);
    EXPECT_EQ(s.GetDiametroScarico(), 40.0);
    OptionValues = saved;
}

// The damper height correction: minus the fractional part of the damper's
// height, and nothing (the hook not asked) for a damper that is not in an
// intermediate position.
class HookCounter : public CBaseSect {
public:
    int calls = 0;
    void AddDrawingItem(const QString &, infoDwg &, infoSerranda &, CBaseSect *, int) override { ++calls; }
};

TEST(SectLayoutRecords, TheDamperHeightCorrectionIsTheHeightsFraction)
{
    HookCounter box;
    CBaseSect damper;
    damper.m_serranda.dimB = 600.0;
    const struct {
        bool intermediate;
        double height;
        double correction;
        int calls;
    } cases[] = {{true, 800.0, 0.0, 1}, {true, 800.6, -0.6, 1}, {false, 800.6, 0.0, 0}, {true, 0.4, 0.0, 0}};
    for (const auto &c : cases) {
        box.calls = 0;
        damper.m_serranda.posIntermedia = c.intermediate;
        damper.m_serranda.dimH = c.height;
        EXPECT_NEAR(box.DrawQuoteTop(&damper), c.correction, 1e-9) << c.height;
        EXPECT_EQ(box.calls, c.calls) << c.height;
    }
    EXPECT_EQ(box.DrawQuoteTop(nullptr), 0.0);
}

// A straight door leaf lies 66.79 outside the wall line, from the door's x
// over its width, on the far side (side 1) below the line, on the near side
// above it; every line is one group of the plan view.
TEST(SectLayoutRecords, AStraightDoorLeafRunsAlongTheWallOutsideIt)
{
    qv::test::FakeUnit unit;
    CBaseSect *s = unit.add(10, 800);
    for (const auto &[side, sigma] : {std::pair{1, 1.0}, std::pair{0, -1.0}}) {
        infoPannelliSezione module;
        s->DrawDoorLeaf(module, 100.0, 600.0, 1, side, false, false, true, 40.0, false, 0.0, false);
        ASSERT_EQ(module.oggettiCad.size(), 8) << side;
        const infoOggettiCad &edge = module.oggettiCad.first();
        EXPECT_NEAR(edge.x1, 100.0, 1e-9);
        EXPECT_NEAR(edge.x2, 700.0, 1e-9);
        EXPECT_NEAR(edge.y1, -sigma * 66.79, 1e-9) << side;
        EXPECT_NEAR(edge.y2, -sigma * 66.79, 1e-9) << side;
        for (const infoOggettiCad &o : module.oggettiCad) {
            EXPECT_EQ(o.vista, 4);
            EXPECT_EQ(o.tipo, 1);
            EXPECT_EQ(o.posSezione, 1);
        }
    }
    // No section at the position: nothing.
    infoPannelliSezione module;
    s->DrawDoorLeaf(module, 100.0, 600.0, 5, 1, false, false, true, 40.0, false, 0.0, false);
    EXPECT_TRUE(module.oggettiCad.isEmpty());
}

TEST(SectLayoutRecords, ASectionWithoutItsUnitDrawsNothing)
{
    CBaseSect s;
    s.m_dExtraSopraDwg = 12.0;
    s.m_dCassaSerrandaDwg = 3.0;
    s.m_rcDwg.right = 5.0;
    EXPECT_EQ(s.DrawDwg(nullptr, 0.0, 0.0, 0.0, 0.0, true), 0.0);
    EXPECT_EQ(s.m_dExtraSopraDwg, 0.0);
    EXPECT_EQ(s.m_dCassaSerrandaDwg, 0.0);
    EXPECT_EQ(s.m_rcDwg.width(), 0.0);
}

} // namespace
