// The production drawing's blocks from the block files of the drawings
// folder: the import of a library block (once, from a file kept open, with
// its nested block named in the log), the insertion by bounding box with the
// replacement folder EXTRADWG/, the drawing records placed by their
// alignment rules, the omega blocks and the import of a whole drawing. The
// block files are written by ezdxf in the test's own folder.

#include "support/Ezdxf.h"
#include "cad/CadModel.h"
#include "cad/DxfReader.h"
#include "offer/CasingRecords.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "production/ProduzioneDwgBase.h"
#include "sections/framework/SectRecords.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

using namespace qv::cad;

namespace {

class LogCapture {
public:
    LogCapture()
    {
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    QStringList lines() const { return m_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        if (s_lines && context.category && QByteArray(context.category) == "qv.cad")
            s_lines->append(text);
    }
    static inline QStringList *s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

class ProductionBlockFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(qEnvironmentVariable("QUARVELO_WORK"));
        m_dir = std::make_unique<QTemporaryDir>(qEnvironmentVariable("QUARVELO_WORK") + QStringLiteral("/dwg-XXXXXX"));
        ASSERT_TRUE(m_dir->isValid());
        QDir(m_dir->path()).mkdir(QStringLiteral("EXTRADWG"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"), m_dir->path() + QLatin1Char('/'));
        CProduzioneDwgBase::resetEngine();
        auto &e = CProduzioneDwgBase::engine();
        e.application = std::make_shared<Application>();
        e.drawing = e.application->drawings().Add();
        e.drawing->layers().Add(QStringLiteral("Struttura"));
    }
    void TearDown() override { CProduzioneDwgBase::resetEngine(); }

    static Drawing &production() { return *CProduzioneDwgBase::engine().drawing; }

    // Writes a block file with ezdxf (audited after writing).
    void writeFile(const QString &name, const QString &body) { qv::test::ezdxfWriteDrawing(m_dir->filePath(name), body); }
    // A library of rectangles: name, lower-left corner and size, base point.
    void writeRectangles(const QString &name, const QString &blocks)
    {
        writeFile(name, QStringLiteral(R"(
for n, x, y, w, h, bx, by in [%1]:
    b = doc.blocks.new(n, base_point=(bx, by))
    b.add_lwpolyline([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], close=True)
)").arg(blocks));
    }

    CProduzioneDwgBase view;
    qv::MessageBoxRecorder boxes;
    std::unique_ptr<QTemporaryDir> m_dir;
};

TEST_F(ProductionBlockFilesTest, ImportsALibraryBlockOnceFromAFileKeptOpen)
{
    writeFile(QStringLiteral("BlocchiEsecutivo89.dxf"), QStringLiteral(R"(
doc.layers.new('PROFILI', dxfattribs={'color': 3})
inner = doc.blocks.new('PUNTA')
inner.add_line((0, 0), (5, 5))
b = doc.blocks.new('ARROWL', base_point=(1, 2))
b.add_lwpolyline([(0, 0), (40, 0), (40, 20)], dxfattribs={'layer': 'PROFILI'})
for s in (0.0004, -0.0009, 0.002):
    b.add_ellipse((20, 10), major_axis=(8, 0), ratio=0.5, start_param=s, end_param=3)
b.add_ellipse((20, 10), major_axis=(8, 0), ratio=0.5, start_param=3, end_param=0.0005)
b.add_attdef('/v1', (2, 2), text='numero')
b.add_blockref('PUNTA', (1, 1))
sx = doc.blocks.new('SX')
sx.add_line((0, 0), (10, 0))
)"));
    // A block the drawing has is given at once: no file is looked at.
    BlockPtr present = production().blocks().Create(QStringLiteral("Cartiglio"));
    EXPECT_EQ(view.ImportBlock(m_dir->filePath("nessuno.dxf"), QStringLiteral("Cartiglio")), present);
    EXPECT_EQ(CProduzioneDwgBase::engine().application->drawings().Count(), 1);

    LogCapture log;
    // The library's name as data spells it.
    const QString path = CProduzioneDwgBase::blockLibraryPath(QStringLiteral("blocchiesecutivo89.dwg"));
    EXPECT_EQ(path, m_dir->filePath("BlocchiEsecutivo89.dxf"));
    BlockPtr arrow = view.ImportBlock(path, QStringLiteral("ARROWL"));
    ASSERT_TRUE(arrow);
    EXPECT_DOUBLE_EQ(arrow->baseX, 1);
    EXPECT_DOUBLE_EQ(arrow->baseY, 2);
    ASSERT_EQ(arrow->graphics().Count(), 7);
    const double starts[] = {0.0, 0.0, 0.002, 3.0};
    for (int i = 0; i < 4; ++i) {
        const GraphicPtr e = arrow->graphics().Item(1 + i);
        ASSERT_EQ(e->kind(), Kind::Ellipse);
        EXPECT_EQ(e->properties().Value("M_StartAngle").toDouble(), starts[i]) << i;
        EXPECT_EQ(e->startAngle, starts[i]) << i;
    }
    EXPECT_EQ(arrow->graphics().Item(4)->endAngle, 0.0);
    EXPECT_EQ(arrow->graphics().Item(1)->endAngle, 3.0);
    EXPECT_EQ(arrow->graphics().Item(5)->properties().Value("Info").toString(), "/v1");
    EXPECT_EQ(arrow->graphics().Item(0)->Layer(), "PROFILI");
    ASSERT_TRUE(production().layers().Item("PROFILI"));
    EXPECT_EQ(production().layers().Item("PROFILI")->color, 3);
    // The nested block: one log line with the file and the block, and its
    // definition copied so that the drawing stays whole.
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines()[0].contains(path));
    EXPECT_TRUE(log.lines()[0].contains("ARROWL"));
    ASSERT_TRUE(production().blocks().Item("PUNTA"));
    // The open file keeps its graphics as they were.
    const DrawingPtr library = CProduzioneDwgBase::engine().application->drawings().Item(path);
    ASSERT_TRUE(library);
    EXPECT_EQ(library->properties().Value("TileMode"), QVariant::fromValue(qint16(1)));
    ASSERT_EQ(library->blocks().Item("ARROWL")->graphics().Count(), 7);
    EXPECT_EQ(library->blocks().Item("ARROWL")->graphics().Item(1)->startAngle, 0.0004);

    // A second ask finds the definition; another block of the library comes
    // from the open file (it is read once: it may go meanwhile).
    QFile::remove(path);
    EXPECT_EQ(view.ImportBlock(path, QStringLiteral("arrowl")), arrow);
    BlockPtr sx = view.ImportBlock(path, QStringLiteral("SX"));
    ASSERT_TRUE(sx);
    EXPECT_EQ(sx->graphics().Count(), 1);
    EXPECT_EQ(CProduzioneDwgBase::engine().application->drawings().Count(), 2);
    // A block the library lacks: none, without a message.
    EXPECT_FALSE(view.ImportBlock(path, QStringLiteral("DX")));
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();

    // A file that cannot be read says so.
    EXPECT_FALSE(view.ImportBlock(m_dir->filePath("manca.dxf"), QStringLiteral("DX")));
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(m_dir->filePath("manca.dxf")));
}

TEST_F(ProductionBlockFilesTest, ABlockIsCopiedAgainFromAnotherLibraryAndANewDrawingKeepsItsOwn)
{
    writeRectangles(QStringLiteral("BlocchiA.dxf"), QStringLiteral("('TARGA', 0, 0, 40, 20, 0, 0)"));
    writeRectangles(QStringLiteral("BlocchiB.dxf"), QStringLiteral("('TARGA', 0, 0, 60, 30, 0, 0)"));
    const QString a = m_dir->filePath("BlocchiA.dxf"), b = m_dir->filePath("BlocchiB.dxf");
    const auto width = [](const BlockPtr &block) {
        const Box box = block ? block->graphics().Item(0)->BoundingBox() : Box();
        return box.valid ? box.maxX - box.minX : -1.0;
    };
    // Each library's own definition, however often the two take turns.
    EXPECT_DOUBLE_EQ(width(view.ImportBlock(a, QStringLiteral("TARGA"))), 40);
    EXPECT_DOUBLE_EQ(width(view.ImportBlock(b, QStringLiteral("TARGA"))), 60);
    EXPECT_DOUBLE_EQ(width(view.ImportBlock(a, QStringLiteral("targa"))), 40);
    EXPECT_EQ(production().blocks().Count(), 1);

    // The next drawing (the allocator may well give it the last one's
    // place) has a block of that name of its own: what the last drawing
    // copied says nothing about it, so it is kept.
    CProduzioneDwgBase::resetEngine();
    auto &e = CProduzioneDwgBase::engine();
    e.application = std::make_shared<Application>();
    e.drawing = e.application->drawings().Add();
    BlockPtr own = production().blocks().Create(QStringLiteral("TARGA"));
    EXPECT_EQ(view.ImportBlock(b, QStringLiteral("TARGA")), own);
    EXPECT_EQ(production().blocks().Item(QStringLiteral("TARGA")), own);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(ProductionBlockFilesTest, TheBlockListIsReadAgainWhenItIsChanged)
{
    writeRectangles(QStringLiteral("BlocchiA.dxf"), QStringLiteral("('TARGA', 0, 0, 40, 20, 0, 0)"));
    writeRectangles(QStringLiteral("BlocchiB.dxf"), QStringLiteral("('TARGA', 0, 0, 60, 30, 0, 0)"));
    writeRectangles(QStringLiteral("BlocchiStruttura.dxf"), QStringLiteral("('SX', 0, 0, 10, 10, 0, 0)"));
    const QString list = m_dir->filePath("ElencoBlocchi.txt");
    const auto writeList = [&list](const QByteArray &text, int secondsAgo) {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
    };
    const auto insertedWidth = [this](const char *name) {
        const GraphicPtr g = view.InsertListedBlock(QLatin1String(name), 0, 0, 0, 1, 1, 0, 0, QString(), 0);
        const Box b = g ? g->BoundingBox() : Box();
        return b.valid ? b.maxX - b.minX : -1.0;
    };
    writeList("TARGA;BlocchiA.dxf\n", 60);
    EXPECT_DOUBLE_EQ(insertedWidth("TARGA"), 40);
    // A block the list does not name comes from the structure library.
    EXPECT_DOUBLE_EQ(insertedWidth("SX"), 10);
    // The administrator points the block to another library while the
    // program runs: the next insertion takes it from there.
    writeList("TARGA;BlocchiB.dxf\n", 30);
    EXPECT_DOUBLE_EQ(insertedWidth("TARGA"), 60);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(ProductionBlockFilesTest, InsertsABlockWithItsLowerLeftCornerOnThePoint)
{
    // The replacement folder wins (its name matched ignoring case).
    writeRectangles(QStringLiteral("BlocchiStruttura.dxf"), QStringLiteral("('TARGA', 0, 0, 40, 20, 10, 5)"));
    writeRectangles(QStringLiteral("EXTRADWG/blocchistruttura.dxf"), QStringLiteral("('TARGA', 0, 0, 60, 30, 10, 5)"));
    writeRectangles(QStringLiteral("blocchiesecutivo.dxf"), QStringLiteral("('SX', -5, -5, 10, 10, 0, 0)"));
    view.m_verticalOrigin = 7;
    GraphicPtr targa = view.InsertBlock(QStringLiteral("TARGA"), 100, 50, 0, 1, 1, 0, 0, QStringLiteral("Struttura"),
                                        QString());
    ASSERT_TRUE(targa);
    const Box b = targa->BoundingBox();
    EXPECT_DOUBLE_EQ(b.minX, 100);
    EXPECT_DOUBLE_EQ(b.minY, 57);
    EXPECT_DOUBLE_EQ(b.width(), 60);
    EXPECT_EQ(targa->Layer(), "Struttura");
    // Scaled by p4 and p5 as it is placed.
    GraphicPtr sx = view.InsertBlock(QStringLiteral("SX"), 0, 0, 0, 10, 10, 0, 0, QString(),
                                     QStringLiteral("blocchiesecutivo.dwg"));
    ASSERT_TRUE(sx);
    EXPECT_DOUBLE_EQ(sx->BoundingBox().minX, 0);
    EXPECT_DOUBLE_EQ(sx->BoundingBox().minY, 7);
    EXPECT_DOUBLE_EQ(sx->BoundingBox().width(), 100);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();

    // A block no library has, a name that would leave the folder: nothing inserted.
    const int count = production().graphics().Count();
    EXPECT_FALSE(view.InsertBlock(QStringLiteral("NESSUNO"), 0, 0, 0, 1, 1, 0, 0, QString(), QString()));
    EXPECT_FALSE(view.InsertBlock(QStringLiteral("DX"), 0, 0, 0, 1, 1, 0, 0, QString(),
                                  QStringLiteral("../blocchiesecutivo.dxf")));
    EXPECT_EQ(production().graphics().Count(), count);
    EXPECT_EQ(boxes.texts(), QStringList({"Errore nell'inserimento del blocco NESSUNO",
                                          "Impossibile trovare il file di origine dei blocchi",
                                          "Errore nell'inserimento del blocco DX"}));
}

// The drawings folder as an installation's, whose listing the program keeps
// between lookups: files put in, renamed or taken out after a lookup are
// found (or no longer found) at the next one. Each change leaves the folders
// with another time of last change, long past, as an installation's folders
// bear.
TEST_F(ProductionBlockFilesTest, FindsBlockFilesPutInOrTakenOutAfterTheFolderWasListed)
{
    const QString extra = m_dir->filePath(QStringLiteral("EXTRADWG"));
    int age = 3600;
    const auto settle = [&] {
        // An hour ago, a second less each time: never the time a kept listing has.
        for (const QString &folder : {m_dir->path(), extra}) {
            const timespec t{time(nullptr) - age, 0};
            const timespec times[2] = {t, t};
            ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
        }
        --age;
    };
    const auto put = [&](const QString &name) {
        QFile f(m_dir->filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\nEOF\n");
        f.close();
        settle();
    };
    const auto take = [&](const QString &name) {
        ASSERT_TRUE(QFile::remove(m_dir->filePath(name)));
        settle();
    };
    const auto rename = [&](const QString &from, const QString &to) {
        ASSERT_TRUE(QFile::rename(m_dir->filePath(from), m_dir->filePath(to)));
        settle();
    };
    const QString asked = QStringLiteral("BlocchiProva.dwg");
    settle();
    // Not there: the folder's own path of the name (whose open fails and says so).
    EXPECT_EQ(CProduzioneDwgBase::blockLibraryPath(asked), m_dir->filePath("BlocchiProva.dxf"));
    EXPECT_EQ(CProduzioneDwgBase::blockLibraryPath(asked), m_dir->filePath("BlocchiProva.dxf"));
    struct Step {
        std::function<void()> change;
        const char *found; // relative to the drawings folder
    };
    const Step steps[] = {
        {[&] { put(QStringLiteral("BLOCCHIPROVA.DXF")); }, "BLOCCHIPROVA.DXF"},
        {[&] { put(QStringLiteral("EXTRADWG/blocchiprova.dxf")); }, "EXTRADWG/blocchiprova.dxf"},
        {[&] { take(QStringLiteral("EXTRADWG/blocchiprova.dxf")); }, "BLOCCHIPROVA.DXF"},
        {[&] { rename(QStringLiteral("BLOCCHIPROVA.DXF"), QStringLiteral("BlocchiProva.dxf")); }, "BlocchiProva.dxf"},
        {[&] { take(QStringLiteral("BlocchiProva.dxf")); }, "BlocchiProva.dxf"},
    };
    for (const Step &step : steps) {
        step.change();
        const QString path = CProduzioneDwgBase::blockLibraryPath(asked);
        EXPECT_EQ(path, m_dir->filePath(QString::fromLatin1(step.found))) << step.found;
        // Asked again with the folder unchanged: the same answer.
        EXPECT_EQ(CProduzioneDwgBase::blockLibraryPath(asked), path) << step.found;
    }
    // The last file taken out: the name's own path, which no file answers.
    EXPECT_FALSE(QFileInfo::exists(m_dir->filePath("BlocchiProva.dxf")));
}

TEST_F(ProductionBlockFilesTest, PlacesDrawingRecordsByTheirRules)
{
    writeRectangles(QStringLiteral("BlocchiStruttura.dxf"),
                    QStringLiteral("('MONT', 0, 0, 50, 100, 25, 50), ('TRAV', 0, 0, 200, 20, 0, 0)"));
    view.m_verticalOrigin = 1000;
    infoPannelliSezione module;
    module.posX = 300;
    module.posY = 400;
    auto record = [](const char *name) {
        infoDwg r;
        r.nome = QString::fromLatin1(name);
        return r;
    };
    // 0: defaults: left edge on x0 + offset, bottom on offset + y0 + offset.
    module.disegni.append(record("MONT"));
    module.disegni[0].x = 10;
    module.disegni[0].y = 5;
    // 1: anchored on the previous record: it starts where that one ends,
    //    its bottom on the anchor's top (alignment 5), mirrored.
    module.disegni.append(record("TRAV"));
    module.disegni[1].x = 0;
    module.disegni[1].d13 = 1;
    module.disegni[1].v15 = 1;
    module.disegni[1].v16 = 1;
    module.disegni[1].codice2 = 5;
    module.disegni[1].specchiato = true;
    // 2: vertical factor -1 keeps the height it was inserted at; scaled to
    //    100 x 40 and stacked once.
    module.disegni.append(record("TRAV"));
    module.disegni[2].d14 = -1;
    module.disegni[2].y = 3;
    module.disegni[2].d27 = 100;
    module.disegni[2].d28 = 40;
    module.disegni[2].v30 = 1;
    module.disegni[2].testo26 = QStringLiteral("Struttura");
    // 3: vertical factor 0.5 without anchor, centred.
    module.disegni.append(record("MONT"));
    module.disegni[3].d14 = 0.5;
    module.disegni[3].y = 2;
    module.disegni[3].codice2 = 2;

    QList<Box> placed;
    for (int i = 0; i < module.disegni.size(); ++i) {
        GraphicPtr g = view.InsertDrawingRecord(module.disegni[i], 1000, QStringLiteral("0"), &module, i, 20);
        ASSERT_TRUE(g) << i;
        placed.append(g->BoundingBox());
    }
    const infoDwg &r0 = module.disegni[0];
    EXPECT_DOUBLE_EQ(placed[0].minX, 1010);
    EXPECT_DOUBLE_EQ(placed[0].minY, 1025);
    EXPECT_DOUBLE_EQ(r0.d17, 1010);
    EXPECT_DOUBLE_EQ(r0.d18, 1025);
    EXPECT_DOUBLE_EQ(r0.d7, 50);
    EXPECT_DOUBLE_EQ(r0.d8, 100);
    EXPECT_EQ(r0.testo26, "0");
    EXPECT_DOUBLE_EQ(placed[1].minX, 1060);
    EXPECT_DOUBLE_EQ(placed[1].minY, 1125 - 20);
    EXPECT_DOUBLE_EQ(module.disegni[1].d17, 1060);
    // Inserted at y0 + 3 without the drawing offset, scaled, one height up.
    EXPECT_DOUBLE_EQ(placed[2].minY, 23 + 40);
    EXPECT_DOUBLE_EQ(placed[2].width(), 100);
    EXPECT_DOUBLE_EQ(placed[2].height(), 40);
    EXPECT_DOUBLE_EQ(module.disegni[2].d8, 40);
    // Centre on drawing offset + y0 + 0.5 x module's y + 2 x offset.
    EXPECT_DOUBLE_EQ((placed[3].minY + placed[3].maxY) / 2, 1000 + 20 + 200 + 4);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

TEST_F(ProductionBlockFilesTest, AlignsOmegaBlocksImportsDrawingsAndMovesGroups)
{
    writeRectangles(QStringLiteral("BlocchiStruttura.dxf"), QStringLiteral("('OM6045', 0, 0, 60, 45, 30, 20)"));
    // Omega blocks come from the drawings folder only.
    writeRectangles(QStringLiteral("EXTRADWG/BlocchiStruttura.dxf"), QStringLiteral("('OM6045', 0, 0, 10, 10, 0, 0)"));
    const struct {
        int kind;
        QString layer;
        double minX, minY;
    } cases[] = {
        {1, "0", 100, 50},            // bottom on y
        {3, "0", 100, 50 - 45},       // top on y
        {4, "0", 100, 50 - 45},       // y - minY - h
        {1, "", 100 - 30, 50 - 20},   // no layer: as inserted, on its base point
    };
    for (const auto &c : cases) {
        GraphicPtr g = view.InsertOmegaBlock(QStringLiteral("OM6045"), 100, 50, 0, 1, 1, 0, 0, c.layer, c.kind);
        ASSERT_TRUE(g) << c.kind;
        EXPECT_DOUBLE_EQ(g->BoundingBox().minX, c.minX) << c.kind;
        EXPECT_DOUBLE_EQ(g->BoundingBox().minY, c.minY) << c.kind;
        EXPECT_DOUBLE_EQ(g->BoundingBox().width(), 60) << c.kind;
    }

    // A whole drawing, its lower-left corner on the point.
    writeFile(QStringLiteral("Disegno.dxf"), QStringLiteral(R"(
doc.layers.new('SEZIONI', dxfattribs={'color': 2})
msp.add_line((-10, -10), (240, -10), dxfattribs={'layer': 'SEZIONI'})
msp.add_circle((0, 50), 10)
)"));
    const int before = production().graphics().Count();
    EXPECT_DOUBLE_EQ(view.ImportDwg(QStringLiteral("disegno.dwg"), 500, 200, 0, 0), 250);
    ASSERT_EQ(production().graphics().Count(), before + 2);
    const GraphicPtr line = production().graphics().Item(before);
    EXPECT_DOUBLE_EQ(line->vertices()[0].x, 500);
    EXPECT_DOUBLE_EQ(line->vertices()[0].y, 200);
    EXPECT_EQ(line->Layer(), "SEZIONI");
    EXPECT_EQ(production().layers().Item("SEZIONI")->color, 2);
    // Not left open: a block library of that name would be read afresh.
    EXPECT_FALSE(CProduzioneDwgBase::engine().application->drawings().Item(m_dir->filePath("Disegno.dxf")));

    // The group's members move; an empty group moves nothing.
    GraphicPtr group = production().graphics().AddGraphic();
    group->members().append(line);
    view.MoveGroupMembers(group, 5, -5);
    EXPECT_DOUBLE_EQ(line->vertices()[0].x, 505);
    EXPECT_DOUBLE_EQ(line->vertices()[0].y, 195);
    view.MoveGroupMembers(production().graphics().AddGraphic(), 5, 5);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
}

} // namespace
