// The detail of a sheet-metal part in the production drawing of the
// gymnasium unit 2026-3 (priced, production mode): the developed outline
// with its bend deductions, the hole rows of [FORI PER LAMIERE] by their
// count and pitch rules, the panel machining, the selection codes, and the
// part file read back by ezdxf.

#include "support/Ezdxf.h"
#include "support/TestSupport.h"
#include "SheetMetalFixture.h"

#include "offer/OfferRecords.h"
#include "production/SheetExport.h"
#include "sections/framework/BaseSect.h"
#include "sections/framework/SectAccessoriesUnit.h"

#include "core/SqlDialect.h"

#include <QSqlQuery>

#include <cmath>

namespace {

using namespace qv::cad;

struct Seg {
    double x1, y1, x2, y2;
};

class SheetDetailTest : public qv::test::SheetMetalTest {
protected:
    void SetUp() override
    {
        qv::test::SheetMetalTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(openInCadMode());
    }
    CProduzioneDwgView &view() { return *frame->drawingView(); }
    // A flat part of the unit's sheet list.
    static CQuotaLamiera flat(const QString &name, double w, double h)
    {
        CQuotaLamiera p;
        p.nome = name;
        p.valori = QList<double>(20, 0.0);
        p.testi = QStringList(QList<QString>(20));
        p.valori[0] = w;
        p.valori[1] = h;
        p.valori[14] = 1;
        p.dim1 = w;
        p.dim2 = h;
        p.formulaMateriale = QStringLiteral("1");
        p.valore11 = 1;
        p.valore12 = 0.6;
        return p;
    }
    // The part put at index 0 of the unit's sheet list and drawn by the
    // code of the unit's sheets (low half 20000 and above), or as the sheet
    // of a pressure panel's line 0 (high half 10000, low half 10000).
    bool draw(const CQuotaLamiera &p, bool pressurePanel = false)
    {
        unit().m_lamiere = {p};
        return view().DrawSheetDetail(pressurePanel ? (10000u << 16) | 10000u : 20000u, true);
    }
    static QList<GraphicPtr> of(Kind k)
    {
        QList<GraphicPtr> out;
        for (const GraphicPtr &g : CProduzioneDwgBase::activeDrawing().graphics().list())
            if (g->kind() == k)
                out << g;
        return out;
    }
    static QList<Seg> lines()
    {
        QList<Seg> out;
        for (const GraphicPtr &g : of(Kind::Line))
            out << Seg{g->vertices()[0].x, g->vertices()[0].y, g->vertices()[1].x, g->vertices()[1].y};
        return out;
    }
    void addHoleRows(const QStringList &rows)
    {
        QSqlQuery q(qv::sectMachinesDb());
        for (const QString &r : rows)
            ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral(
                            "INSERT INTO [FORI PER LAMIERE] (IDFORO, CODICELAM, POSX, POSY, PASSO, DIAMETRO, "
                            "DIREZIONE, TIPOFORO, FINEX, FINEY, GRUPPO, VALORE2, CONDIZIONE, RIFX, RIFY) VALUES ")
                            + r)))
                << r.toStdString();
    }
};

TEST_F(SheetDetailTest, OutlinesOfAPlainSheetAndOfOneWithFlanges)
{
    ASSERT_TRUE(draw(flat(QStringLiteral("NOHOLES"), 1000, 500))) << boxes().toStdString();
    const QList<Seg> plain = lines();
    ASSERT_EQ(plain.size(), 4);
    const double expected[4][4] = {{0, 0, 1000, 0}, {1000, 0, 1000, -500}, {1000, -500, 0, -500}, {0, -500, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(plain[i].x1, expected[i][0]);
        EXPECT_DOUBLE_EQ(plain[i].y1, expected[i][1]);
        EXPECT_DOUBLE_EQ(plain[i].x2, expected[i][2]);
        EXPECT_DOUBLE_EQ(plain[i].y2, expected[i][3]);
    }
    EXPECT_TRUE(of(Kind::Circle).isEmpty());

    // Flanges of 20 at both ends with a bend deduction of 1.5: segments of
    // 18.5 and a closed outline.
    CQuotaLamiera flanged = flat(QStringLiteral("NOHOLES"), 1000, 500);
    flanged.valori[2] = flanged.valori[4] = 20;
    Graphics g;
    view().DrawSheetOutline(flanged, 1.5, g);
    QList<double> lengths;
    double x = 0, y = 0;
    bool chained = true;
    for (const GraphicPtr &l : g.list()) {
        const Vertex &a = l->vertices()[0], &b = l->vertices()[1];
        chained = chained && std::fabs(a.x - x) < 1e-9 && std::fabs(a.y - y) < 1e-9;
        x = b.x;
        y = b.y;
        lengths << std::hypot(b.x - a.x, b.y - a.y);
    }
    EXPECT_TRUE(chained);
    EXPECT_NEAR(x, 0, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    EXPECT_EQ(lengths, (QList<double>{18.5, 1000, 18.5, 500, 18.5, 1000, 18.5, 500}));

    // A size list shorter than 20 and a sheet beyond the list draw nothing.
    CQuotaLamiera shortList = flat(QStringLiteral("NOHOLES"), 1000, 500);
    shortList.valori.resize(10);
    m_boxes.clear();
    EXPECT_FALSE(draw(shortList));
    EXPECT_TRUE(CProduzioneDwgBase::activeDrawing().graphics().list().isEmpty());
    EXPECT_EQ(boxes(), QStringLiteral("Unable to find detail for the selected metal sheet"));
    m_boxes.clear();
    EXPECT_FALSE(view().DrawSheetDetail((5u << 16) | 20000u, true));
    EXPECT_EQ(boxes(), QStringLiteral("Unable to find detail for the selected metal sheet"));
}

TEST_F(SheetDetailTest, SelectionCodesPickTheirParts)
{
    // Low half 50012: part 12 of the section at position hi.
    CBaseSect *s = unit().GetSezione(1);
    ASSERT_NE(s, nullptr);
    s->m_aLamiere.clear();
    for (int i = 0; i < 13; ++i)
        s->m_aLamiere << flat(QStringLiteral("P%1").arg(i), 100 + i, 50);
    CQuotaLamiera part;
    CBaseSect *section = nullptr;
    EXPECT_EQ(view().PickSheetPart((1u << 16) | 50012u, part, section), 1);
    EXPECT_EQ(part.nome, QStringLiteral("P12"));
    EXPECT_EQ(section, s);
    // 9000-9999 name nothing.
    EXPECT_EQ(view().PickSheetPart((1u << 16) | 9500u, part, section), 0);
    // A panel sheet: sheet lo - 10000, the panel line from the high half.
    unit().m_lamiere = {flat(QStringLiteral("A"), 1, 1), flat(QStringLiteral("B"), 1, 1)};
    EXPECT_EQ(view().PickSheetPart((10503u << 16) | 10001u, part, section), 1);
    EXPECT_EQ(part.nome, QStringLiteral("B"));
    EXPECT_EQ(unit().m_lamieraCorrente, 1);
    EXPECT_EQ(unit().m_pannelloListaCorrente, 3);
    EXPECT_EQ(view().PickSheetPart((3u << 16) | 10002u, part, section), -1);
}

TEST_F(SheetDetailTest, HoleRowsByTheirCountAndPitchRules)
{
    // Rows along x from 50 to 950 (900 mm) at y 10 on a 1000 x 500 sheet.
    addHoleRows({QStringLiteral("(990001, 'ROWP100', '50', '10', '100', '8', 0, '1', '950', '10', 1, '0', NULL, 0, 1)"),
                 QStringLiteral("(990002, 'ROWM100', '50', '10', '-100', '8', 0, '1', '950', '10', 1, '0', NULL, 0, 1)"),
                 QStringLiteral("(990003, 'ROWM120', '50', '10', '-120', '8', 0, '1', '950', '10', 1, '0', NULL, 0, 1)"),
                 QStringLiteral("(990004, 'OFF', '50', '10', '0', '8', 0, '1', NULL, NULL, 1, '0', '0', 0, 1)"),
                 QStringLiteral("(990005, 'TWO', '100', '10', '0', '8', 0, '1', NULL, NULL, 1, '12', NULL, 0, 1)"),
                 QStringLiteral("(990006, 'SLOT', '100', '10', '0', '20', 0, '1', NULL, NULL, 2, '6', NULL, 0, 1)")});
    struct Case {
        const char *code;
        int count;
        double pitch;
    };
    for (const Case c : {Case{"ROWP100", 10, 100}, Case{"ROWM100", 11, 90}, Case{"ROWM120", 9, 112.5}}) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(draw(flat(QString::fromLatin1(c.code), 1000, 500)));
        const QList<GraphicPtr> holes = of(Kind::Circle);
        ASSERT_EQ(holes.size(), c.count);
        EXPECT_NEAR(holes[1]->vertices()[0].x - holes[0]->vertices()[0].x, c.pitch, 1e-9);
        EXPECT_NEAR(holes[0]->radius, 4, 1e-9);
    }
    // A condition of 0 draws nothing; a second diameter a concentric
    // circle; shape 2 a slot of four lines.
    ASSERT_TRUE(draw(flat(QStringLiteral("OFF"), 1000, 500)));
    EXPECT_TRUE(of(Kind::Circle).isEmpty());
    ASSERT_TRUE(draw(flat(QStringLiteral("TWO"), 1000, 500)));
    ASSERT_EQ(of(Kind::Circle).size(), 2);
    EXPECT_NEAR(of(Kind::Circle)[1]->radius, 6, 1e-9);
    ASSERT_TRUE(draw(flat(QStringLiteral("SLOT"), 1000, 500)));
    EXPECT_EQ(lines().size(), 8);

    // "PANN-X_E" without rows of its own takes the family's "PANN-E"
    // (every 250 mm) and, on a pressure panel, "PANN-PPE" (every 150).
    ASSERT_TRUE(draw(flat(QStringLiteral("PANN-X_E"), 1000, 500)));
    EXPECT_EQ(of(Kind::Circle).size(), 8);
    ASSERT_TRUE(draw(flat(QStringLiteral("PANN-X_E"), 1000, 500), true));
    EXPECT_EQ(of(Kind::Circle).size(), 14);
}

TEST_F(SheetDetailTest, PanelMachiningOnAPanelSheet)
{
    COffer &u = unit();
    ASSERT_FALSE(u.m_elencoPannelliArray.isEmpty());
    PannelliDim &panel = u.m_elencoPannelliArray[0];
    lavPann hole;
    hole.tipo = 1;
    hole.d3 = 100;
    hole.d4 = 50;
    hole.v6 = 9;
    hole.v7 = 9;
    panel.lavorazioni = {hole};
    u.m_lamiere = {flat(QStringLiteral("NOHOLES"), 1000, 500)};
    // Sheet 0 of panel line 0: the panel's hole of h 9 has radius 4.
    ASSERT_TRUE(view().DrawSheetDetail((10000u << 16) | 10000u, true));
    const QList<GraphicPtr> circles = of(Kind::Circle);
    ASSERT_EQ(circles.size(), 1);
    EXPECT_NEAR(circles[0]->radius, 4, 1e-9);
    EXPECT_NEAR(circles[0]->vertices()[0].x, 100 - (panel.luceX - panel.x) / 2, 1e-9);
    EXPECT_NEAR(circles[0]->vertices()[0].y, (panel.luceY - panel.y) / 2 + 50 - panel.luceY, 1e-9);
}

TEST_F(SheetDetailTest, ThePartFileHoldsLinesAndCirclesReadByEzdxf)
{
    unit().m_lamiere = {flat(QStringLiteral("PANN-X_E"), 1000, 500)};
    QTemporaryDir dir(QDir(m_inst->root()).filePath(QStringLiteral("parts-XXXXXX")));
    const QString file = dir.filePath(QStringLiteral("PART.DXF"));
    QString error;
    ASSERT_TRUE(qv::production::WriteSheetPartFile(view(), 20000u, file, &error)) << error.toStdString();
    keep(file);
    const qv::test::EzdxfAudit audit = qv::test::ezdxfAudit(file);
    EXPECT_TRUE(audit.read) << audit.output.toStdString();
    EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
    EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
    const QString facts = qv::test::ezdxfRun(QStringLiteral("support/sheet_part_facts.py"), {file}).trimmed();
    EXPECT_EQ(facts.toStdString(), "closed 4 extents 1000.000 500.000 circles 8 layers 0 kinds CIRCLE LINE");
}

} // namespace
