// The layout drawing of "Modalità CAD" as a user meets it: a Pradel and a
// Korvin offer of the sample opened in the running program, CAD mode entered
// (its regeneration draws every section from the block library of the
// unit's size), the drawing saved with the CAD bar and read back with ezdxf.

#include "OfferRoundTripFixture.h"

#include "cad/CadModel.h"
#include "production/ProduzioneDwgBase.h"
#include "production/ui/ProduzioneDwgView.h"
#include "support/Ezdxf.h"

#include <QDir>
#include <QMap>
#include <QRectF>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

using namespace qv::test;

struct Insert {
    QString name;
    double x = 0.0, y = 0.0;
    bool mirrored = false;
};

class LayoutDrawingAppTest : public OfferRoundTripTest {
protected:
    // A fresh drawing engine whatever an earlier test left.
    void SetUp() override
    {
        CProduzioneDwgBase::resetEngine();
        OfferRoundTripTest::SetUp();
    }
    void openOffer(int id)
    {
        useSampleFolders();
        start([](Installation &inst) { ASSERT_NO_FATAL_FAILURE(linkCoilLibrary(inst)); });
        ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(id)), 1) << boxes().toStdString();
        frame->document()->SetModifiedFlag(false);
        m_boxes.clear();
        frame->show();
        frame->resize(1200, 800);
        QApplication::processEvents();
    }
    // CAD mode entered and its drawing saved with the CAD bar's command.
    QString savedLayout()
    {
        command(32860);
        EXPECT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        QApplication::processEvents();
        m_out = std::make_unique<QTemporaryDir>(QDir(m_inst->root()).filePath(QStringLiteral("layout-XXXXXX")));
        const QString file = m_out->filePath(QStringLiteral("layout.dxf"));
        frame->drawingView()->chooseSavePath = [file](const QString &, const QString &, const QString &) {
            return file;
        };
        command(32862);
        return file;
    }
    // The block inserts of the model space: name, insertion point and the
    // production drawing's mirror mark.
    static QList<Insert> insertsOf(const QString &file)
    {
        const QString listed = ezdxfRun(QStringLiteral(
            "import sys, ezdxf\n"
            "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
            "for e in msp.query('INSERT'):\n"
            "    xd = list(e.get_xdata('QUARVELO')) if e.has_xdata('QUARVELO') else []\n"
            "    m = [t.value for i, t in enumerate(xd) if i > 0 and xd[i - 1].value == 'Mirror']\n"
            "    print(e.dxf.name, e.dxf.insert.x, e.dxf.insert.y, 1 if m and m[0] == 1 else 0)\n"),
                                         {file});
        QList<Insert> out;
        for (const QString &line : listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList f = line.split(QLatin1Char(' '));
            if (f.size() == 4)
                out.append({f[0], f[1].toDouble(), f[2].toDouble(), f[3] == QLatin1String("1")});
        }
        return out;
    }
    QStringList sideNames()
    {
        QStringList names;
        for (CBaseSect *s : unit().Sezioni()) {
            QString name;
            names << s->GetDwgBlockName(name, 1);
        }
        return names;
    }
    static void expectAudited(const QString &file)
    {
        const EzdxfAudit audit = ezdxfAudit(file);
        ASSERT_TRUE(audit.read) << audit.output.toStdString();
        EXPECT_EQ(audit.errors, 0) << audit.output.toStdString();
        EXPECT_EQ(audit.fixes, 0) << audit.output.toStdString();
    }
    void TearDown() override
    {
        m_out.reset();
        RunningProgramTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    std::unique_ptr<QTemporaryDir> m_out;
};

TEST_F(LayoutDrawingAppTest, EveryPradelSectionStandsInTheLayoutDrawingRightToLeft)
{
    openOffer(26);
    ASSERT_EQ(unit().SERIEMAC, 9);
    const QStringList names = sideNames();
    ASSERT_EQ(names.size(), 4);
    for (const QString &n : names)
        ASSERT_FALSE(n.isEmpty());
    const QString file = savedLayout();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectAudited(file));
    QList<Insert> sides;
    for (const Insert &i : insertsOf(file))
        if (names.contains(i.name))
            sides.append(i);
    // One side block per section, in section order from right to left, on
    // the band's line.
    ASSERT_EQ(sides.size(), names.size());
    for (int i = 0; i < sides.size(); ++i) {
        EXPECT_EQ(sides[i].name, names[i]) << i;
        if (i > 0)
            EXPECT_LT(sides[i].x, sides[i - 1].x) << i;
        EXPECT_FALSE(sides[i].mirrored) << i;
    }
    // The sections' rectangles abut: each ends where the one before starts,
    // and each is as long as its section (the drawing is at 1:10).
    const QList<CBaseSect *> sections = unit().Sezioni();
    for (int i = 0; i < sections.size(); ++i) {
        EXPECT_NEAR(sections[i]->m_rcDwg.width(), sections[i]->GetLunghezza() / 10.0, 1e-6) << i;
        if (i > 0)
            EXPECT_NEAR(sections[i]->m_rcDwg.right, sections[i - 1]->m_rcDwg.right - sections[i - 1]->m_rcDwg.width(),
                        1e-6)
                << i;
    }
}

TEST_F(LayoutDrawingAppTest, TheKorvinDrawsItsSecondRowAndItsPlanBlocks)
{
    openOffer(27);
    ASSERT_EQ(unit().SERIEMAC, 10);
    const QStringList names = sideNames();
    const QString file = savedLayout();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectAudited(file));
    const QList<Insert> inserts = insertsOf(file);
    const auto count = [&](const QString &name) {
        return std::count_if(inserts.cbegin(), inserts.cend(), [&](const Insert &i) { return i.name == name; });
    };
    const QList<CBaseSect *> sections = unit().Sezioni();
    for (int i = 0; i < sections.size(); ++i) {
        if (names[i].isEmpty())
            continue;
        // The side block and the second row's block under it.
        const int sides = int(std::count(names.cbegin(), names.cend(), names[i]));
        EXPECT_EQ(count(names[i]), 2 * sides) << names[i].toStdString();
        // The plan block of each section of the lower level (the stored
        // Korvin's supply filter and its extract filter and fan stand on the
        // upper level).
        QString plan;
        sections[i]->GetDwgBlockName(plan, 2);
        int lower = 0;
        for (int k = 0; k < sections.size(); ++k)
            lower += names[k] == names[i] && !sections[k]->m_bSopra ? 1 : 0;
        EXPECT_EQ(count(plan), lower) << plan.toStdString();
    }
    // The second row (the unit seen from its other side, both its levels)
    // stands below y -40 and is mirrored; the first row over it and the plan
    // row under it are not.
    int second = 0;
    for (const Insert &i : inserts) {
        if (!names.contains(i.name))
            continue;
        if (i.y < -40.0) {
            ++second;
            EXPECT_TRUE(i.mirrored) << i.name.toStdString() << " " << i.y;
        } else {
            EXPECT_FALSE(i.mirrored) << i.name.toStdString() << " " << i.y;
        }
    }
    // Every section with a side block has its block in the second row, the
    // upper level's too (under the first row, not over the lower level's
    // blocks in it).
    int named = 0;
    for (int k = 0; k < sections.size(); ++k)
        named += !names[k].isEmpty() ? 1 : 0;
    EXPECT_EQ(second, named);
    for (const Insert &i : inserts)
        if (i.name.endsWith(QLatin1String("_P")))
            EXPECT_FALSE(i.mirrored) << i.name.toStdString();
}

// The Brenvik Duo, a catalogue unit drawn by sections: CAD mode finds its
// series' position chains (no warning box) and draws every section's side
// block from the size's library, with a position dimension per section.
TEST_F(LayoutDrawingAppTest, TheDuoDrawsItsSectionBlocksAndTheirPositionChain)
{
    openOffer(25);
    ASSERT_EQ(unit().SERIEMAC, 8);
    const QStringList names = sideNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString &n : names)
        EXPECT_FALSE(n.isEmpty());
    const QString file = savedLayout();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    EXPECT_FALSE(COffer::s_posQuote.isEmpty());
    ASSERT_NO_FATAL_FAILURE(expectAudited(file));
    const QList<Insert> inserts = insertsOf(file);
    for (const QString &n : names) {
        const auto drawn = std::count_if(inserts.cbegin(), inserts.cend(), [&](const Insert &i) { return i.name == n; });
        EXPECT_EQ(drawn, std::count(names.cbegin(), names.cend(), n)) << n.toStdString();
    }
    // Each block has its chain row (start and length), and the chain puts
    // one dimension over each section.
    for (const QString &n : names) {
        EXPECT_EQ(unit().GetPosQuote(n, 0, 0), 0.0) << n.toStdString();
        EXPECT_GT(unit().GetPosQuote(n, 1, 0), 0.0) << n.toStdString();
    }
    const QString dimensions = ezdxfRun(QStringLiteral("import sys, ezdxf\n"
                                                       "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                                       "print(len(msp.query('DIMENSION')))\n"),
                                        {file});
    EXPECT_GE(dimensions.trimmed().toInt(), names.size()) << dimensions.toStdString();

    // Each section's side block stands at its place in the chain: the lower
    // row's in section order along x from the chain's start, the upper
    // level's (after the wheel that joins the levels) from the wheel's start
    // leftwards over the lower row; each as long as its section (a tenth at
    // 1:10), no block over another.
    struct Block {
        QString name;
        double x0, x1, y0, y1;
    };
    QList<Block> blocks;
    const QString boxes = ezdxfRun(QStringLiteral("import sys, ezdxf\n"
                                                  "from ezdxf import bbox\n"
                                                  "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                                  "for e in msp.query('INSERT'):\n"
                                                  "    b = bbox.extents([e])\n"
                                                  "    print(e.dxf.name, b.extmin.x, b.extmax.x, b.extmin.y, b.extmax.y)\n"),
                                   {file});
    for (const QString &line : boxes.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() == 5 && names.contains(f[0]))
            blocks.append({f[0], f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
    }
    ASSERT_EQ(blocks.size(), names.size());
    std::sort(blocks.begin(), blocks.end(), [](const Block &a, const Block &b) { return a.x0 < b.x0; });
    const QList<CBaseSect *> sections = unit().Sezioni();
    double chain = unit().GetPosQuote(names.first(), 0, 0), upper = 0;
    const double foot = blocks.first().y0;
    for (int i = 0; i < sections.size(); ++i) {
        const double step = sections[i]->GetLunghezza() / 10.0;
        double x0 = chain;
        if (sections[i]->m_bSopra) {
            x0 = upper - step;
            upper = x0;
        } else {
            chain += step;
            // The wheel at the return's start: the upper row starts at it.
            if (i == unit().PosRipresa)
                upper = x0;
        }
        const auto at = std::find_if(blocks.cbegin(), blocks.cend(), [&](const Block &b) {
            return b.name == names[i] && std::fabs(b.x0 - x0) < 1e-6;
        });
        ASSERT_NE(at, blocks.cend()) << i << " " << names[i].toStdString() << " at " << x0;
        EXPECT_NEAR(at->x1, x0 + step, 1e-6) << i;
        // The upper level stands higher than the lower row.
        if (sections[i]->m_bSopra)
            EXPECT_GT(at->y0, foot) << i;
        else
            EXPECT_NEAR(at->y0, foot, 1e-6) << i;
    }
    for (int i = 0; i < blocks.size(); ++i)
        for (int k = i + 1; k < blocks.size(); ++k) {
            const double w = std::min(blocks[i].x1, blocks[k].x1) - std::max(blocks[i].x0, blocks[k].x0);
            const double h = std::min(blocks[i].y1, blocks[k].y1) - std::max(blocks[i].y0, blocks[k].y0);
            EXPECT_FALSE(w > 1e-6 && h > 1e-6) << blocks[i].name.toStdString() << " over " << blocks[k].name.toStdString();
        }
}

} // namespace

namespace {

// A saved layout drawing read back with ezdxf: the section blocks (by the
// unit's block names), the marker blocks (SX, DX, ARROWL) and the
// dimensions' texts, each by its extent.
struct LayoutItem {
    QString name;
    QRectF box;
};
struct LayoutRead {
    QList<LayoutItem> blocks, texts;
    QMap<QString, QRectF> markers;
    QString out;
};

LayoutRead readLayout(const QString &file, const QStringList &names)
{
    LayoutRead r;
    r.out = ezdxfRun(QStringLiteral(
        "import sys, ezdxf\n"
        "from ezdxf import bbox\n"
        "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
        "def put(kind, name, b): print(kind, name, b.extmin.x, b.extmax.x, b.extmin.y, b.extmax.y)\n"
        "for e in msp.query('INSERT'):\n"
        "    put('block', e.dxf.name, bbox.extents([e]))\n"
        "for i, e in enumerate(msp.query('DIMENSION')):\n"
        "    for v in e.virtual_entities():\n"
        "        if v.dxftype() in ('TEXT', 'MTEXT'):\n"
        "            put('text', '%d:%s' % (i, v.dxf.text if v.dxftype() == 'TEXT' else v.text), bbox.extents([v]))\n"),
        {file});
    for (const QString &line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() != 6)
            continue;
        const QRectF box(QPointF(f[2].toDouble(), f[4].toDouble()), QPointF(f[3].toDouble(), f[5].toDouble()));
        const LayoutItem item{f[1], box};
        if (f[0] == QLatin1String("text"))
            r.texts.append(item);
        else if (f[1] == QLatin1String("SX") || f[1] == QLatin1String("DX") || f[1] == QLatin1String("ARROWL"))
            r.markers.insert(f[1], box);
        else if (names.contains(f[1]))
            r.blocks.append(item);
    }
    // The first and the last section's blocks: the lowest and the highest x.
    std::sort(r.blocks.begin(), r.blocks.end(),
              [](const LayoutItem &a, const LayoutItem &b) { return a.box.left() < b.box.left(); });
    return r;
}

// The Duo's layout drawing (2026-45, its extract filter and fan on the other
// level) read back with ezdxf: the side markers stand beside the drawing's
// ends, SX the gap before the first section's block at its foot, DX the gap
// after the last one's (the wheel's at the unit's end), clear of every block
// and of each other; the position chain's texts stand each over its own step,
// none over another.
TEST_F(LayoutDrawingAppTest, TheDuosMarkersStandByTheirBlocksAndItsChainTextsApart)
{
    openOffer(25);
    ASSERT_EQ(unit().SERIEMAC, 8);
    const QString file = savedLayout();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectAudited(file));
    QStringList names;
    for (CBaseSect *s : unit().Sezioni()) {
        QString name;
        names << s->GetDwgBlockName(name, 1);
    }
    const LayoutRead read = readLayout(file, names);
    const QList<LayoutItem> &blocks = read.blocks, &texts = read.texts;
    const QString &out = read.out;
    ASSERT_EQ(blocks.size(), names.size()) << out.toStdString();
    ASSERT_TRUE(read.markers.contains(QStringLiteral("SX"))) << out.toStdString();
    ASSERT_TRUE(read.markers.contains(QStringLiteral("DX"))) << out.toStdString();
    const QRectF sx = read.markers.value(QStringLiteral("SX")), dx = read.markers.value(QStringLiteral("DX"));
    const QRectF first = blocks.first().box, last = blocks.last().box;
    EXPECT_NEAR(sx.right(), first.left() - 50.0, 1e-6);
    EXPECT_NEAR(sx.top(), first.top(), 1e-6);  // (the lower edge: y runs up)
    EXPECT_NEAR(dx.left(), last.right() + 50.0, 1e-6);
    EXPECT_NEAR(dx.top(), last.top(), 1e-6);
    EXPECT_FALSE(sx.intersects(dx));
    for (const LayoutItem &b : std::as_const(blocks)) {
        EXPECT_FALSE(sx.intersects(b.box)) << b.name.toStdString();
        EXPECT_FALSE(dx.intersects(b.box)) << b.name.toStdString();
    }
    // One text a step, none over another.
    ASSERT_GE(texts.size(), names.size()) << out.toStdString();
    for (int i = 0; i < texts.size(); ++i)
        for (int k = i + 1; k < texts.size(); ++k)
            EXPECT_FALSE(texts[i].box.intersects(texts[k].box))
                << texts[i].name.toStdString() << " over " << texts[k].name.toStdString();
}

// The Pradel's layout drawing (2026-46, PRA-021: four blocks at 1:10, x
// -210 to 0, 52 high) read back with ezdxf: its one marker, the arrow
// ARROWL (10 x 6 units at scale 10: 100 x 60), stands beside the unit as
// DX stands by the other series' units: the gap of 50 after the last
// block's end, at its foot (x 50 to 150, 60 high), clear of every block;
// no SX or DX of the other series.
TEST_F(LayoutDrawingAppTest, ThePradelsArrowStandsBesideItsUnit)
{
    openOffer(26);
    ASSERT_EQ(unit().SERIEMAC, 9);
    const QString file = savedLayout();
    EXPECT_TRUE(boxes().isEmpty()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectAudited(file));
    QStringList names;
    for (CBaseSect *s : unit().Sezioni()) {
        QString name;
        names << s->GetDwgBlockName(name, 1);
    }
    const LayoutRead read = readLayout(file, names);
    ASSERT_FALSE(read.blocks.isEmpty()) << read.out.toStdString();
    EXPECT_EQ(read.markers.keys(), QStringList{QStringLiteral("ARROWL")}) << read.out.toStdString();
    const QRectF arrow = read.markers.value(QStringLiteral("ARROWL"));
    const QRectF last = read.blocks.last().box;
    EXPECT_NEAR(read.blocks.first().box.left(), -210.0, 1e-6);
    EXPECT_NEAR(last.right(), 0.0, 1e-6);
    EXPECT_NEAR(arrow.left(), 50.0, 1e-6);
    EXPECT_NEAR(arrow.right(), 150.0, 1e-6);
    EXPECT_NEAR(arrow.top(), last.top(), 1e-6);  // (the lower edge: y runs up)
    EXPECT_NEAR(arrow.height(), 60.0, 1e-6);
    for (const LayoutItem &b : std::as_const(read.blocks))
        EXPECT_FALSE(arrow.intersects(b.box)) << b.name.toStdString();
}

} // namespace
