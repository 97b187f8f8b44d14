// The section's symbols in the production drawing: drawing files of the
// drawings folder made into blocks (with and without the feet), library
// blocks, and their placement with mirroring, alignment and the vertical
// correction. The block files are written by ezdxf in the test's own folder.

#include "support/Ezdxf.h"
#include "cad/CadModel.h"
#include "cad/DxfReader.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qv::cad;

namespace {

class SectionDwgBlocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(qEnvironmentVariable("QUARVELO_WORK"));
        m_dir = std::make_unique<QTemporaryDir>(qEnvironmentVariable("QUARVELO_WORK") + QStringLiteral("/dwg-XXXXXX"));
        ASSERT_TRUE(m_dir->isValid());
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"), m_dir->path() + QLatin1Char('/'));
        drawing = app.drawings().Add();
        drawing->layers().Add(QStringLiteral("PIEDINI"));
    }

    // Writes a block file with ezdxf (audited after writing).
    void writeFile(const QString &name, const QString &body) { qv::test::ezdxfWriteDrawing(m_dir->filePath(name), body); }

    Application app;
    DrawingPtr drawing;
    CBaseSect section;
    qv::MessageBoxRecorder boxes;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// A 40 x 10 rectangle from (0, 0).
const char *kPanel = "msp.add_lwpolyline([(0, 0), (40, 0), (40, 10), (0, 10)], close=True)";

TEST_F(SectionDwgBlocksTest, PlacesTheBlockOfADrawingFileByItsBox)
{
    writeFile(QStringLiteral("chiudevuotosm.dxf"), QString::fromLatin1(kPanel));
    const struct {
        const char *what;
        double x, y;
        bool mirrorPosition;
        int mode;
        bool alignRight;
        std::array<double, 4> extent;
    } cases[] = {
        // Inserted at its centre, then its low corner moved onto the point.
        {"plain", 100, 50, false, 0, false, {100, 140, 50, 60}},
        {"mirror position: x 100, 40 wide", 100, 50, true, 0, false, {-140, -100, 50, 60}},
        {"aligned right", 100, 50, false, 0, true, {60, 100, 50, 60}},
        // The placed block's top edge T: -13 moves it by -40 to -53; -33 stays.
        {"mode 2, T -13", 0, -23, false, 2, false, {0, 40, -63, -53}},
        {"mode 2, T -33", 0, -43, false, 2, false, {0, 40, -43, -33}},
    };
    for (const auto &c : cases) {
        const int before = drawing->graphics().Count();
        const auto e = section.InsertDwgBlock(drawing.get(), QStringLiteral("ChiudeVuotoSM.dwg"), c.x, c.y, 0, 0, true,
                                              false, false, c.mode, 1.0, 1.0, c.mirrorPosition, QString(), c.alignRight);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(e[i], c.extent[i], 1e-9) << c.what << " value " << i;
        ASSERT_EQ(drawing->graphics().Count(), before + 1) << c.what;
        const Box placed = drawing->graphics().Item(before)->BoundingBox();
        EXPECT_NEAR(placed.minY, c.extent[2], 1e-9) << c.what;
    }
    // One block made of the file, opened once: the later insertions found it
    // (the file can go).
    ASSERT_TRUE(drawing->blocks().Item("ChiudeVuotoSM.dxf"));
    EXPECT_EQ(app.drawings().Count(), 2);
    QFile::remove(m_dir->filePath(QStringLiteral("chiudevuotosm.dxf")));
    const auto again = section.InsertDwgBlock(drawing.get(), QStringLiteral("ChiudeVuotoSM.dwg"), 0, 0, 0, 0, false,
                                              false, false, 0, 1.0, 1.0, false, QString(), false);
    // Place 0 measures the definition (based at its centre, 20, 5).
    EXPECT_EQ(again, (std::array<double, 4>{0, 40, 0, 10}));
    EXPECT_DOUBLE_EQ(drawing->blocks().Item("ChiudeVuotoSM.dxf")->baseX, 20);
    EXPECT_DOUBLE_EQ(drawing->blocks().Item("ChiudeVuotoSM.dxf")->baseY, 5);
    EXPECT_EQ(drawing->graphics().Count(), 5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(SectionDwgBlocksTest, TheBlockWithoutFeetLeavesTheLayerPiedini)
{
    writeFile(QStringLiteral("basamento.dxf"), QStringLiteral(R"(
doc.layers.new('PIEDINI')
doc.layers.new('TELAIO', dxfattribs={'color': 4})
msp.add_line((0, 0), (0, -100), dxfattribs={'layer': 'PIEDINI'})
msp.add_line((500, 0), (500, -100), dxfattribs={'layer': 'PIEDINI'})
)"));
    writeFile(QStringLiteral("telaio.dxf"), QStringLiteral(R"(
doc.layers.new('PIEDINI')
doc.layers.new('TELAIO', dxfattribs={'color': 4})
msp.add_line((0, 0), (0, -100), dxfattribs={'layer': 'PIEDINI'})
msp.add_line((0, 0), (500, 0), dxfattribs={'layer': 'TELAIO'})
msp.add_line((0, 50), (500, 50), dxfattribs={'layer': 'TELAIO'})
)"));
    const QString folder = m_dir->path();
    // All on the feet: the block without them is empty.
    BlockPtr noFeet = section.ImportDwgBlock(drawing.get(), folder + "/basamento.dxf", "basamento.dxf", true);
    ASSERT_TRUE(noFeet);
    EXPECT_EQ(noFeet->Name(), "basamento.dxfNOBAS");
    EXPECT_EQ(noFeet->graphics().Count(), 0);
    ASSERT_TRUE(drawing->blocks().Item("basamento.dxf"));
    EXPECT_EQ(drawing->blocks().Item("basamento.dxf")->graphics().Count(), 2);

    BlockPtr frame = section.ImportDwgBlock(drawing.get(), folder + "/telaio.dxf", "telaio.dxf", true);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->graphics().Count(), 2);
    EXPECT_EQ(frame->graphics().Item(0)->Layer(), "TELAIO");
    // Based at the low corner; the full block at the centre of its box.
    EXPECT_DOUBLE_EQ(frame->baseX, 0);
    EXPECT_DOUBLE_EQ(frame->baseY, 0);
    BlockPtr full = drawing->blocks().Item("telaio.dxf");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->graphics().Count(), 3);
    EXPECT_DOUBLE_EQ(full->baseX, 250);
    EXPECT_DOUBLE_EQ(full->baseY, -25);
    // The frame's layer came along with its colour; the file keeps its graphics.
    ASSERT_TRUE(drawing->layers().Item("TELAIO"));
    EXPECT_EQ(drawing->layers().Item("TELAIO")->color, 4);
    EXPECT_EQ(app.drawings().Item(folder + "/telaio.dxf")->graphics().Count(), 3);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(SectionDwgBlocksTest, ALibraryBlockIsCopiedWithTheBlockInsideIt)
{
    const QString library = QStringLiteral(R"(
inner = doc.blocks.new('MANIGLIA')
inner.add_circle((0, 0), 5)
b = doc.blocks.new('APRE', base_point=(0, 0))
b.add_lwpolyline([(0, 0), (%1, 0), (%1, 60), (0, 60)], close=True)
b.add_blockref('MANIGLIA', (25, 30))
)");
    // The replacement folder's library wins.
    writeFile(QStringLiteral("apreSM.dxf"), library.arg(20));
    QDir(m_dir->path()).mkdir(QStringLiteral("EXTRADWG"));
    writeFile(QStringLiteral("EXTRADWG/APRESM.DXF"), library.arg(30));
    const auto e = section.InsertDwgBlock(drawing.get(), QStringLiteral("APRE"), 10, 20, 0, 0, true, false, false, 0,
                                          2.0, 1.0, false, QStringLiteral("APRESM.dwg"), false);
    // Scaled by 2 along x, then its low corner on (10, 20).
    EXPECT_EQ(e, (std::array<double, 4>{10, 70, 20, 80}));
    ASSERT_TRUE(drawing->blocks().Item("APRE"));
    EXPECT_EQ(drawing->blocks().Item("APRE")->graphics().Count(), 2);
    // The inner block's definition came too, so the drawing is whole.
    ASSERT_TRUE(drawing->blocks().Item("MANIGLIA"));
    EXPECT_EQ(drawing->blocks().Item("MANIGLIA")->graphics().Count(), 1);
    // A block the library lacks: nothing, no message.
    EXPECT_EQ(section.InsertDwgBlock(drawing.get(), QStringLiteral("CHIUDE"), 0, 0, 0, 0, true, false, false, 0, 1.0,
                                     1.0, false, QStringLiteral("apresm.dxf"), false),
              (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // A name from data never leaves its folder.
    EXPECT_EQ(section.InsertDwgBlock(drawing.get(), QStringLiteral("APRE2"), 0, 0, 0, 0, true, false, false, 0, 1.0,
                                     1.0, false, QStringLiteral("../apreSM.dxf"), false),
              (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(boxes.texts().size(), 1);
}

} // namespace
