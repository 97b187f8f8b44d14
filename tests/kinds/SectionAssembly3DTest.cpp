// A section's sheet-metal parts in the unit's solid model: the base
// operation places each part marked for assembly once per [assembly info]
// row of kind 2 (the sample's junction rows), counting the rows it placed.

#include "KindsFixture.h"

#include "sections/other/Silenziatore.h"
#include "support/Recording3D.h"

using namespace kindstest;

namespace {

class SectionAssembly3DTest : public KindsTest {
protected:
    CQuotaLamiera junctionPart(double placements, bool marked, int kind = 1, double area = 0, double length = 1100)
    {
        CQuotaLamiera p;
        p.nome = QStringLiteral(" GIUNZIONE ");
        p.tipo = kind;
        p.superficie = area;
        p.valori = QList<double>(20, 0.0);
        p.valori[0] = length;
        p.valori[1] = 80;
        p.valori[14] = placements;
        p.flags54[0] = true;
        p.flags54[1] = marked;
        return p;
    }
};

TEST_F(SectionAssembly3DTest, MarkedPartsArePlacedOncePerRowOfKindTwo)
{
    Neighbour *junction = addNeighbour(25, 100);
    renumber();
    qv::test::Recording3D g;
    g.m_moduli.append(MyModule(0, 0, 0, 1000, 900, 1200, 40, 40, 40, CModuleInfo::Defaults()));
    const double t = unit->GetPanelThickness2x(0) / 2;
    struct Case {
        double placements;
        bool marked;
        bool sheets;
        int calls;
        int kind = 1;
        double area = 0, length = 1100;
    } cases[] = {
        {2, true, true, 1},             // reference 1 of kind 2; reference 2, kind 1, skipped
        {0, true, true, 0},             // no placement: no row asked
        {2, false, true, 0},            // not marked for assembly
        {2, true, false, 0},            // the sheet-parts switch off
        {2, true, true, 1, 2, 0.088},   // a sheet (kind 2) of its area
        {2, true, true, 0, 2, 0},       // a sheet of no area
        {2, true, true, 0, 6, 0.088},   // kind 6
        {2, true, true, 0, 1, 0, 0},    // no flat size left by its formulas
    };
    for (const Case &c : cases) {
        junction->m_aLamiere = {junctionPart(c.placements, c.marked, c.kind, c.area, c.length),
                                junctionPart(c.placements, c.marked, c.kind, c.area, c.length)};
        g.calls.clear();
        g.m_bLamiere = c.sheets;
        junction->GetAssemblyInfo(1000, QString(), 0, 0, &g);
        // Each of the two parts.
        ASSERT_EQ(g.calls.size(), 2 * c.calls) << c.placements << c.marked << c.sheets << " kind " << c.kind;
        for (int i = 0; i < g.calls.size(); ++i) {
            const qv::test::Recording3D::Call &call = g.calls.at(i);
            EXPECT_EQ(call.op, QStringLiteral("BuildPanels"));
            EXPECT_EQ(call.module, 0);
            EXPECT_EQ(call.values.value(QStringLiteral("number")), i);   // counted over the call
            EXPECT_EQ(call.values.value(QStringLiteral("oriz")), 0);
            EXPECT_EQ(call.values.value(QStringLiteral("rotx")), 1);
            EXPECT_EQ(call.values.value(QStringLiteral("x")), 0 + t);
        }
    }
    EXPECT_EQ(junction->m_nLamieraCorrente, 1);
}

} // namespace

namespace {

// A section that notes the offset at which the unit walk asks it for its
// parts.
class OffsetNote : public Neighbour {
public:
    OffsetNote(int code, int length, QList<double> *notes) : Neighbour(code, length), m_notes(notes) {}
    void GetAssemblyInfo(double, const QString &, int, double b, C3DIntegrator *) override { m_notes->append(b); }

private:
    QList<double> *m_notes;
};

class UnitWalk3DTest : public KindsTest {
protected:
    // Two modules of the unit: the first with sections of 1000 and 500, a
    // junction and one of 300; the second on the upper level (900 up).
    void twoModules(QList<double> *notes)
    {
        const int lengths[] = {1000, 500, 100, 300};
        const int kinds[] = {1, 1, 25, 1};
        infoPannelliSezione first, second;
        for (int i = 0; i < 4; ++i) {
            auto *s = new OffsetNote(kinds[i], lengths[i], notes);
            s->m_pOffer = unit.get();
            unit->InsertSezione(unit->GetNumSezioni(), s);
            first.sezioni.append(s);
        }
        first.lunghezza = 1900;
        first.altezza = 900;
        first.larghezza = 1100;
        second = first;
        second.sezioni.clear();
        second.posY = 900;
        second.superiore = 1;
        unit->m_moduli = {first, second};
    }
};

TEST_F(UnitWalk3DTest, TheSectionOffsetRestartsAfterAJunction)
{
    QList<double> notes;
    twoModules(&notes);
    qv::test::Recording3D g;
    g.m_bBasamento = true;
    g.BuildUnit(unit.get());
    EXPECT_TRUE(g.messages.isEmpty()) << g.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(notes, (QList<double>{0, 1000, 1500, 0}));
    // Every module framed; the upper one (z 900) gets no base frame.
    QStringList frames, bases;
    for (const qv::test::Recording3D::Call &c : g.calls) {
        if (c.op == QLatin1String("BuildModuleAssembly"))
            frames << QString::number(c.module);
        if (c.op == QLatin1String("BuildBaseFrame"))
            bases << QString::number(c.module);
    }
    EXPECT_EQ(frames, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(bases, QStringList{QStringLiteral("0")});
    // The upper level on the lower one: up (y) by the lower module's
    // height 900 above the base frame, not across; along the unit from 0.
    const double base = std::max(unit->GetAltezzaBasamento(), 0);
    EXPECT_EQ(g.m_moduli.at(1).y, 900 + base);
    EXPECT_EQ(g.m_moduli.at(1).z, 0);
    EXPECT_EQ(g.m_moduli.at(0).y, base);
    EXPECT_EQ(g.m_moduli.at(1).x, 0);
    EXPECT_FALSE(g.m_moduli.at(0).superiore);
    EXPECT_TRUE(g.m_moduli.at(1).superiore);   // the upper level's omega and panel tables
    // The frame's sizes carry the profile offset twice along the length and
    // the width.
    const double t = unit->GetProfileOffset();
    EXPECT_EQ(g.m_moduli.at(0).lunghezza, 1900 + 2 * t);
    EXPECT_EQ(g.m_moduli.at(0).larghezza, 1100 + 2 * t);
    EXPECT_EQ(g.ops().first(), QStringLiteral("BeginBatch"));
    EXPECT_EQ(g.ops().last(), QStringLiteral("EndBatch"));
}

TEST_F(UnitWalk3DTest, OneChosenModuleStillFillsEveryModuleRecord)
{
    QList<double> notes;
    twoModules(&notes);
    qv::test::Recording3D g;
    g.m_nModulo = 1;
    g.BuildUnit(unit.get());
    ASSERT_EQ(g.m_moduli.size(), 2);
    QStringList frames;
    for (const qv::test::Recording3D::Call &c : g.calls)
        if (c.op == QLatin1String("BuildModuleAssembly"))
            frames << QString::number(c.module);
    EXPECT_EQ(frames, QStringList{QStringLiteral("2")});
    EXPECT_TRUE(notes.isEmpty());   // the second module has no sections
    // A builder's failure ends the build with its batch mode ended once.
    g.calls.clear();
    g.m_nModulo = -1;
    g.answer = 5;
    g.BuildUnit(unit.get());
    EXPECT_EQ(g.messages.last(), QStringLiteral("Err 5"));
    EXPECT_EQ(g.ops().count(QStringLiteral("EndBatch")), 1);
    EXPECT_EQ(g.ops().count(QStringLiteral("BuildModuleAssembly")), 1);
}

} // namespace

namespace {

// The silencer's baffles in the solid model: one "Sil" part per piece,
// across the width by the layout (TIPOSILENZIATORE).
TEST_F(SectionAssembly3DTest, SilencerBafflesFollowTheirLayout)
{
    // A passage 1300 wide and 1000 high.
    unit->Altezza = unit->ALTEZZA2 = 1000;
    unit->Base = unit->BASE2 = 1300;
    auto *s = add<CSilenziatore>(20);
    ASSERT_NE(s, nullptr);
    renumber();
    s->NSETTI = 3;
    s->DISTINIZIALESETTILAT = 100;
    s->DISTSETTI = 150;
    s->SPESETTO = 200;
    s->HSETTO = 700;
    const double p = unit->GetPanelThickness2x(-1) / 2;
    const double w = unit->GetBaseSect(s->m_nPosizione);
    ASSERT_GT(w, 0);
    struct Case {
        int layout;
        QList<std::pair<double, double>> pieces;   // cross position, thickness
    } cases[] = {
        {2, {{p + 100, 200}, {p + 450, 200}, {p + 800, 200}}},
        {1, {{p, 100}, {p + w - 100, 100}, {p + w - 100 - 200 - 150, 200}, {p + w - 100 - 200 - 150 - 200 - 150, 200}}},
        {4, {{p, 100}, {w + p - 100 - (50 - 150), 200}, {w + p - 100 - (50 - 150) - 350, 200}}},
    };
    for (const Case &c : cases) {
        setOption("TIPOSILENZIATORE", c.layout);
        qv::test::Recording3D g;
        g.m_moduli.append(MyModule(0, 0, 0, 2000, 900, 1200, 40, 40, 40, CModuleInfo::Defaults()));
        g.m_bComponenti = false;
        s->GetAssemblyInfo(2000, QString(), 0, 300, &g);
        EXPECT_TRUE(g.calls.isEmpty());
        g.m_bComponenti = true;
        s->GetAssemblyInfo(2000, QString(), 0, 300, &g);
        ASSERT_EQ(g.calls.size(), c.pieces.size()) << c.layout;
        for (int i = 0; i < g.calls.size(); ++i) {
            const qv::test::Recording3D::Call &call = g.calls.at(i);
            EXPECT_EQ(call.op, QStringLiteral("BuildSilencer"));
            EXPECT_EQ(call.module, 1);
            EXPECT_EQ(call.part, QStringLiteral("Sil"));
            EXPECT_EQ(call.values.value(QStringLiteral("ALT")), 700);
            EXPECT_DOUBLE_EQ(call.values.value(QStringLiteral("Z")), c.pieces.at(i).first) << c.layout << " " << i;
            EXPECT_EQ(call.values.value(QStringLiteral("SETTO")), c.pieces.at(i).second) << c.layout << " " << i;
        }
    }
}

} // namespace
