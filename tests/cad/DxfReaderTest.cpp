// The DXF reader over files of other writers: ezdxf (the test-time reader,
// run through the Debian interpreter), hand-made files with CRLF line ends
// and an R2000 file in Windows-1252, a binary DXF and a missing file.

#include "cad/CadModel.h"
#include "cad/DxfReader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

using namespace qv::cad;

namespace {

// The test's own folder, inside the scratch working folder of the test run.
QString scratchFolder()
{
    const QString root = qEnvironmentVariable("QUARVELO_WORK");
    QDir().mkpath(root);
    return root;
}

// Runs an ezdxf script with the output path as its argument; the script
// audits what it wrote. Fails the test when the reader is missing.
bool runEzdxf(const QString &script, const QString &out)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, out});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "ezdxf (python3-ezdxf) failed: " << p.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

const char *kEzdxfHead = R"(
import sys, math, ezdxf
doc = ezdxf.new('R2007', setup=True)
doc.header['$INSUNITS'] = 4
doc.appids.new('QUARVELO')
msp = doc.modelspace()
)";
const char *kEzdxfTail = R"(
doc.saveas(sys.argv[1])
doc = ezdxf.readfile(sys.argv[1])
a = doc.audit()
if a.has_errors or a.has_fixes:
    sys.exit('audit: %d errors, %d fixes' % (len(a.errors), len(a.fixes)))
)";

// Collects the messages of the CAD log while it lives.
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
    const QStringList &lines() const { return m_lines; }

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

GraphicPtr firstOf(const Graphics &g, Kind kind)
{
    for (const auto &x : g.list())
        if (x->kind() == kind)
            return x;
    return nullptr;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(DxfReader, ReadsABlockLibraryWrittenByEzdxf)
{
    QTemporaryDir dir(scratchFolder() + QStringLiteral("/dxf-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("Libreria.dxf"));
    ASSERT_TRUE(runEzdxf(QString::fromLatin1(kEzdxfHead) + QStringLiteral(R"(
doc.layers.new('PROFILI', dxfattribs={'color': 3})
doc.layers.new('SPENTO', dxfattribs={'color': 5}).off()
inner = doc.blocks.new('INNER')
inner.add_line((0, 0), (5, 5))
lib = doc.blocks.new('LIB', base_point=(10, 5))
lib.add_lwpolyline([(0, 0), (40, 0), (40, 20), (0, 20)], close=True, dxfattribs={'layer': 'PROFILI'})
lib.add_arc((20, 10), 5, 30, 150)
lib.add_ellipse((20, 10), major_axis=(8, 0), ratio=0.5, start_param=0.0004, end_param=math.pi)
lib.add_attdef('/v1', (2, 2), text='numero', dxfattribs={'height': 3.5})
lib.add_blockref('INNER', (1, 1))
ref = msp.add_blockref('LIB', (100, 50), dxfattribs={'xscale': 2, 'rotation': 90})
ref.add_attrib('/v1', 'Qualità m³/h €', (102, 52))
msp.add_text('Qualità m³/h €', dxfattribs={'height': 30, 'layer': 'SPENTO'}).set_pos((7, 8))
msp.add_mtext('Riga uno\\PRiga {\\fArial|b1;due}', dxfattribs={'char_height': 10}).set_location((0, 100))
msp.add_solid([(0, 0), (10, 0), (0, 10), (10, 10)])
msp.add_point((3, 4))
h = msp.add_hatch(color=1)
h.set_pattern_fill('ANSI31', scale=7.5)
h.paths.add_polyline_path([(0, 0), (100, 0), (100, 50), (0, 50)], is_closed=True)
msp.add_lwpolyline([(0, 0, 0, 0, 1), (10, 0)], dxfattribs={'layer': 'ARCHI'})
doc.header['$DIMTXT'] = 30.0
doc.header['$DIMTAD'] = 1
msp.add_spline([(0, 0), (10, 10), (20, 0), (30, 5)])
msp.add_spline([(0, 0), (10, 10), (20, 0), (30, 6)])
)") + QString::fromLatin1(kEzdxfTail),
                         path));

    LogCapture log;
    Application app;
    DrawingPtr d = app.drawings().Open(path);
    ASSERT_TRUE(d);

    // Layers: colour and the off state of a negative colour.
    ASSERT_TRUE(d->layers().Item("PROFILI"));
    EXPECT_EQ(d->layers().Item("PROFILI")->color, 3);
    EXPECT_FALSE(d->layers().Item("PROFILI")->IsOff());
    ASSERT_TRUE(d->layers().Item("SPENTO"));
    EXPECT_TRUE(d->layers().Item("SPENTO")->IsOff());

    // The library block with its base point and its five graphics in order.
    BlockPtr lib = d->blocks().Item("LIB");
    ASSERT_TRUE(lib);
    EXPECT_DOUBLE_EQ(lib->baseX, 10);
    EXPECT_DOUBLE_EQ(lib->baseY, 5);
    const Graphics &g = lib->graphics();
    ASSERT_EQ(g.Count(), 5);
    EXPECT_EQ(g.Item(0)->kind(), Kind::Polyline);
    EXPECT_TRUE(g.Item(0)->closed);
    EXPECT_EQ(g.Item(0)->vertices().size(), 4);
    EXPECT_DOUBLE_EQ(g.Item(0)->vertices()[2].x, 40);
    EXPECT_EQ(g.Item(0)->Layer(), "PROFILI");
    EXPECT_EQ(g.Item(1)->kind(), Kind::Arc);
    EXPECT_DOUBLE_EQ(g.Item(1)->radius, 5);
    EXPECT_NEAR(g.Item(1)->startAngle, M_PI / 6, 1e-12);
    EXPECT_NEAR(g.Item(1)->endAngle, 5 * M_PI / 6, 1e-12);
    const GraphicPtr ell = g.Item(2);
    EXPECT_EQ(ell->kind(), Kind::Ellipse);
    EXPECT_EQ(ell->properties().Value("M_ObjectType").toString(), "Elliptical arc");
    EXPECT_DOUBLE_EQ(ell->properties().Value("M_StartAngle").toDouble(), 0.0004);
    EXPECT_NEAR(ell->properties().Value("M_FinishAngle").toDouble(), M_PI, 1e-9);
    EXPECT_DOUBLE_EQ(ell->majorX, 8);
    EXPECT_DOUBLE_EQ(ell->ratio, 0.5);
    // The attribute definition: a text whose "Info" is its tag.
    EXPECT_EQ(g.Item(3)->kind(), Kind::Text);
    EXPECT_EQ(g.Item(3)->properties().Value("Info").toString(), "/v1");
    EXPECT_EQ(g.Item(3)->text, "numero");
    EXPECT_DOUBLE_EQ(g.Item(3)->height, 3.5);
    // The nested insertion.
    EXPECT_EQ(g.Item(4)->kind(), Kind::BlockInsert);
    EXPECT_EQ(g.Item(4)->properties().Value("M_ObjectType").toString(), "Block insertion");
    EXPECT_EQ(g.Item(4)->blockName, "INNER");
    ASSERT_TRUE(d->blocks().Item("INNER"));
    EXPECT_EQ(d->blocks().Item("INNER")->graphics().Count(), 1);

    // The model space.
    const GraphicPtr ins = firstOf(d->graphics(), Kind::BlockInsert);
    ASSERT_TRUE(ins);
    EXPECT_EQ(ins->blockName, "LIB");
    EXPECT_DOUBLE_EQ(ins->scaleX, 2);
    EXPECT_NEAR(ins->rotation, M_PI / 2, 1e-12);
    ASSERT_EQ(ins->attributes.size(), 1);
    EXPECT_EQ(ins->attributes[0].tag, "/v1");
    EXPECT_EQ(ins->attributes[0].value, QString::fromUtf8("Qualità m³/h €"));
    EXPECT_DOUBLE_EQ(ins->attributes[0].x, 102);

    QStringList texts;
    for (const auto &x : d->graphics().list())
        if (x->kind() == Kind::Text)
            texts << x->text;
    EXPECT_EQ(texts, QStringList({QString::fromUtf8("Qualità m³/h €"), QStringLiteral("Riga uno\nRiga due")}));
    const GraphicPtr text = firstOf(d->graphics(), Kind::Text);
    EXPECT_EQ(text->Layer(), "SPENTO");
    EXPECT_DOUBLE_EQ(text->height, 30);
    EXPECT_DOUBLE_EQ(text->vertices()[0].x, 7);

    const GraphicPtr solid = firstOf(d->graphics(), Kind::Solid);
    ASSERT_TRUE(solid);
    ASSERT_EQ(solid->vertices().size(), 4);
    // The crosswise DXF corners come back in turn round the figure.
    EXPECT_DOUBLE_EQ(solid->vertices()[2].x, 10);
    EXPECT_DOUBLE_EQ(solid->vertices()[2].y, 10);
    EXPECT_DOUBLE_EQ(solid->vertices()[3].x, 0);
    EXPECT_DOUBLE_EQ(solid->vertices()[3].y, 10);
    const GraphicPtr point = firstOf(d->graphics(), Kind::Point);
    ASSERT_TRUE(point);
    EXPECT_DOUBLE_EQ(point->vertices()[0].y, 4);
    const GraphicPtr hatch = firstOf(d->graphics(), Kind::Hatch);
    ASSERT_TRUE(hatch);
    EXPECT_EQ(hatch->properties().Value("BrushStyle").toString(), "ANSI31");
    EXPECT_DOUBLE_EQ(hatch->properties().Value("BrushScale").toDouble(), 7.5);
    EXPECT_EQ(hatch->vertices().size(), 4);
    EXPECT_DOUBLE_EQ(hatch->BoundingBox().width(), 100);

    // A polyline's arc segment (bulge 1: a half circle turning left) as
    // chords on its circle.
    GraphicPtr arcLine;
    for (const auto &x : d->graphics().list())
        if (x->Layer() == "ARCHI")
            arcLine = x;
    ASSERT_TRUE(arcLine);
    ASSERT_GT(arcLine->vertices().size(), 10);
    EXPECT_DOUBLE_EQ(arcLine->vertices().last().x, 10);
    for (const Vertex &v : arcLine->vertices())
        EXPECT_NEAR(std::hypot(v.x - 5, v.y), 5, 1e-9);
    EXPECT_NEAR(arcLine->BoundingBox().minY, -5, 1e-9);
    EXPECT_NEAR(arcLine->BoundingBox().maxY, 0, 1e-9);

    // The header's dimension settings, units and model space, typed.
    EXPECT_EQ(d->properties().Value("$DIMTXT"), QVariant(30.0));
    EXPECT_EQ(d->properties().Value("$DIMTAD"), QVariant::fromValue(qint16(1)));
    EXPECT_EQ(d->properties().Value("$INSUNITS"), QVariant::fromValue(qint16(4)));
    EXPECT_EQ(d->properties().Value("TileMode"), QVariant::fromValue(qint16(1)));

    // The two splines are skipped and named once in the log.
    EXPECT_EQ(log.lines().filter("SPLINE").size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(log.lines().filter("SPLINE").value(0).contains("Libreria.dxf"));
    EXPECT_TRUE(log.lines().filter("SPLINE").value(0).contains(" 2 "));
}

TEST(DxfReader, LayersThatDifferInCaseComeBackAsTwoWithOurPropertiesTyped)
{
    QTemporaryDir dir(scratchFolder() + QStringLiteral("/dxf-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("quote.dxf"));
    // As our writer stores them: the later name suffixed, the model's name in
    // the layer's XDATA; the graphics' properties as XDATA pairs.
    ASSERT_TRUE(runEzdxf(QString::fromLatin1(kEzdxfHead) + QStringLiteral(R"(
doc.layers.new('quote')
doc.layers.new('QUOTE_1').set_xdata('QUARVELO', [(1000, 'LAYERNAME'), (1000, 'QUOTE')])
a = msp.add_line((0, 0), (10, 0), dxfattribs={'layer': 'quote'})
a.set_xdata('QUARVELO', [(1000, 'IDSECTION'), (1070, 7), (1000, 'Info'), (1000, 'Gruppo \u00e8'),
                         (1000, 'Mirror'), (1071, 1), (1000, 'BrushScale'), (1040, 2.5)])
msp.add_line((0, 5), (10, 5), dxfattribs={'layer': 'QUOTE_1'})
msp.add_line((0, 9), (10, 9), dxfattribs={'layer': 'quote_1'})
)") + QString::fromLatin1(kEzdxfTail),
                         path));

    Application app;
    DrawingPtr d = app.drawings().Open(path);
    ASSERT_TRUE(d->layers().Item("quote"));
    ASSERT_TRUE(d->layers().Item("QUOTE"));
    EXPECT_FALSE(d->layers().Item("QUOTE_1"));
    EXPECT_EQ(d->layers().Count(), 4);  // 0, Defpoints, quote, QUOTE
    ASSERT_EQ(d->graphics().Count(), 3);
    EXPECT_EQ(d->graphics().Item(0)->Layer(), "quote");
    EXPECT_EQ(d->graphics().Item(1)->Layer(), "QUOTE");
    // DXF layer names are blind to case: "quote_1" is the same layer.
    EXPECT_EQ(d->graphics().Item(2)->Layer(), "QUOTE");

    const Properties &p = d->graphics().Item(0)->properties();
    EXPECT_EQ(p.Value("IDSECTION").typeId(), QMetaType::Short);
    EXPECT_EQ(p.Value("IDSECTION").toInt(), 7);
    EXPECT_EQ(p.Value("Info").toString(), QString::fromUtf8("Gruppo è"));
    EXPECT_EQ(p.Value("Mirror").typeId(), QMetaType::Int);
    EXPECT_EQ(p.Value("Mirror"), QVariant(qint32(1)));
    EXPECT_EQ(p.Value("BrushScale").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(p.Value("BrushScale").toDouble(), 2.5);
    EXPECT_FALSE(d->graphics().Item(1)->properties().Has("IDSECTION"));

    // A file of another writer with both spellings in its table, without our
    // names: each entity keeps the layer it names.
    const QString other = dir.filePath(QStringLiteral("altro.dxf"));
    writeBytes(other, "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nquote\n62\n1\n0\nLAYER\n2\nQUOTE\n"
                      "62\n2\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\nQUOTE\n10\n1\n20\n1\n"
                      "0\nPOINT\n8\nquote\n10\n2\n20\n2\n0\nENDSEC\n0\nEOF\n");
    Drawing d2;
    readDxf(d2, other);
    ASSERT_EQ(d2.graphics().Count(), 2);
    EXPECT_EQ(d2.graphics().Item(0)->Layer(), "QUOTE");
    EXPECT_EQ(d2.graphics().Item(1)->Layer(), "quote");
    EXPECT_EQ(d2.layers().Item("quote")->color, 1);
    EXPECT_EQ(d2.layers().Item("QUOTE")->color, 2);
}

TEST(DxfReader, ReadsCrlfAndWindows1252WithUnicodeEscapes)
{
    QTemporaryDir dir(scratchFolder() + QStringLiteral("/dxf-XXXXXX"));
    // An R2000 file: its bytes are Windows-1252, the cube and the dash come as escapes.
    const QByteArray r2000 =
        "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1015\r\n  9\r\n$DWGCODEPAGE\r\n  3\r\n"
        "ANSI_1252\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nTABLE\r\n  2\r\nLAYER\r\n"
        " 70\r\n1\r\n  0\r\nLAYER\r\n  2\r\nSEZIONI\xC8\r\n 70\r\n0\r\n 62\r\n-2\r\n  6\r\nCONTINUOUS\r\n  0\r\n"
        "ENDTAB\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nTEXT\r\n  8\r\nSEZIONI\xC8\r\n"
        " 10\r\n1.5\r\n 20\r\n2.5\r\n 30\r\n0.0\r\n 40\r\n30.0\r\n  1\r\nQualit\xE0 m\\U+00B3/h \x80 \\U+2013 fine\r\n"
        "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n0\r\n 20\r\n0\r\n 30\r\n0\r\n 11\r\n500\r\n 21\r\n100\r\n 31\r\n0\r\n"
        "  0\r\nPOLYLINE\r\n  8\r\n0\r\n 66\r\n1\r\n 70\r\n1\r\n  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n0\r\n 20\r\n0\r\n"
        "  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n8\r\n 20\r\n0\r\n  0\r\nVERTEX\r\n  8\r\n0\r\n 10\r\n8\r\n 20\r\n6\r\n"
        "  0\r\nSEQEND\r\n  8\r\n0\r\n  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n5\r\n 20\r\n5\r\n 40\r\n2\r\n"
        "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    const QString path = dir.filePath(QStringLiteral("vecchio.dxf"));
    writeBytes(path, r2000);

    Drawing d;
    readDxf(d, path);
    const QString layer = QString::fromUtf8("SEZIONIÈ");
    ASSERT_TRUE(d.layers().Item(layer));
    EXPECT_TRUE(d.layers().Item(layer)->IsOff());
    EXPECT_EQ(d.layers().Item(layer)->color, 2);
    ASSERT_EQ(d.graphics().Count(), 4);
    EXPECT_EQ(d.graphics().Item(0)->text, QString::fromUtf8("Qualità m³/h € – fine"));
    EXPECT_EQ(d.graphics().Item(0)->Layer(), layer);
    EXPECT_DOUBLE_EQ(d.graphics().Item(0)->vertices()[0].y, 2.5);
    EXPECT_DOUBLE_EQ(d.graphics().Item(1)->vertices()[1].x, 500);
    EXPECT_EQ(d.graphics().Item(2)->kind(), Kind::Polyline);
    EXPECT_TRUE(d.graphics().Item(2)->closed);
    EXPECT_EQ(d.graphics().Item(2)->vertices().size(), 3);
    EXPECT_DOUBLE_EQ(d.graphics().Item(3)->radius, 2);

    // The same in UTF-8 as an R2007 file with bare line feeds: the bytes of
    // "à" are two, and an escape still decodes.
    QByteArray r2007 = r2000;
    r2007.replace("\r\n", "\n").replace("AC1015", "AC1021").replace("\xE0", "\xC3\xA0").replace("\x80", "\xE2\x82\xAC");
    r2007.replace("SEZIONI\xC8", "SEZIONI\xC3\x88");
    const QString path2 = dir.filePath(QStringLiteral("nuovo.dxf"));
    writeBytes(path2, r2007);
    Drawing d2;
    readDxf(d2, path2);
    ASSERT_EQ(d2.graphics().Count(), 4);
    EXPECT_EQ(d2.graphics().Item(0)->text, QString::fromUtf8("Qualità m³/h € – fine"));
    EXPECT_TRUE(d2.layers().Item(layer));
}

TEST(DxfReader, RefusesBinaryAndMissingFilesNamingThem)
{
    QTemporaryDir dir(scratchFolder() + QStringLiteral("/dxf-XXXXXX"));
    const QString binary = dir.filePath(QStringLiteral("binario.dxf"));
    writeBytes(binary, QByteArray("AutoCAD Binary DXF\r\n\x1a\x00", 22) + QByteArray(64, '\x01'));
    const QString text = dir.filePath(QStringLiteral("testo.dxf"));
    writeBytes(text, "Non sono un disegno\n");
    const QString missing = dir.filePath(QStringLiteral("manca.dxf"));

    const struct {
        QString path;
        QString named;
    } cases[] = {{binary, QStringLiteral("binario.dxf")}, {text, text}, {missing, missing}};
    for (const auto &c : cases) {
        Application app;
        try {
            app.drawings().Open(c.path);
            ADD_FAILURE() << "read " << c.path.toStdString();
        } catch (const CadError &e) {
            EXPECT_EQ(e.code(), CadError::FileError);
            EXPECT_TRUE(e.text().contains(c.named)) << e.text().toStdString();
        }
        EXPECT_EQ(app.drawings().Count(), 0);
    }
}

namespace {

// A block library of 40 blocks written by ezdxf: whole, it reads with all
// of them; cut short, or with a coordinate that is not a number, it is
// refused with a message that names the file (and the line of the bad
// number), and nothing of it stays open.
TEST(DxfReader, RefusesATruncatedOrDamagedLibraryNamingIt)
{
    QTemporaryDir dir(scratchFolder() + QStringLiteral("/dxf-XXXXXX"));
    const QString whole = dir.filePath(QStringLiteral("GR3.dxf"));
    ASSERT_TRUE(runEzdxf(QString::fromLatin1(kEzdxfHead) + QStringLiteral(R"(
for i in range(40):
    b = doc.blocks.new('B%d' % i)
    b.add_lwpolyline([(0, 0), (35, 0), (35, 62), (0, 62)], close=True)
    b.add_line((0, 0), (35, 62))
)") + QString::fromLatin1(kEzdxfTail),
                         whole));
    {
        Application app;
        const DrawingPtr d = app.drawings().Open(whole);
        int named = 0;
        for (int i = 0; i < d->blocks().Count(); ++i)
            named += d->blocks().Item(i)->Name().startsWith(QLatin1Char('B')) ? 1 : 0;
        EXPECT_EQ(named, 40);
    }
    QFile f(whole);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // Cut in the middle of the blocks section, at a line end (the pairs stay
    // whole: only the file's end is missing).
    const qsizetype cut = bytes.indexOf("B20");
    ASSERT_GT(cut, 0);
    const QString truncated = dir.filePath(QStringLiteral("GR3-troncato.dxf"));
    writeBytes(truncated, bytes.left(bytes.lastIndexOf('\n', cut - 8) + 1));
    // A vertex's x written as "nan", and one as "inf".
    const qsizetype at = bytes.indexOf("\n 10\n", bytes.indexOf("B7"));
    ASSERT_GT(at, 0);
    const qsizetype valueEnd = bytes.indexOf('\n', at + 5);
    const QString nan = dir.filePath(QStringLiteral("GR3-nan.dxf"));
    writeBytes(nan, bytes.left(at + 5) + "nan" + bytes.mid(valueEnd));
    const QString inf = dir.filePath(QStringLiteral("GR3-inf.dxf"));
    writeBytes(inf, bytes.left(at + 5) + "-inf" + bytes.mid(valueEnd));
    for (const QString &path : {truncated, nan, inf}) {
        Application app;
        try {
            app.drawings().Open(path);
            ADD_FAILURE() << "read " << path.toStdString();
        } catch (const CadError &e) {
            EXPECT_EQ(e.code(), CadError::FileError);
            EXPECT_TRUE(e.text().contains(path)) << e.text().toStdString();
        }
        EXPECT_EQ(app.drawings().Count(), 0);
    }
}

} // namespace
