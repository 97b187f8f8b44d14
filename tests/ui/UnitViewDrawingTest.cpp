// The drawing of the unit: anchors, drawn length and leftmost edge of a plain
// unit, the compact series' width correction and the status marks.

#include "core/Picture.h"
#include "core/ui/DisegnoCtl.h"
#include "documents/UnitDrawing.h"
#include "documents/ui/UnitPreview.h"
#include "offer/Offer.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeSvg(const QString &path, int w, int h)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                           "<rect width=\"%1\" height=\"%2\" fill=\"#336699\"/></svg>")
                .arg(w)
                .arg(h)
                .toUtf8());
}

// A section of the compact series: its picture is its drawing block.
class BlockSection : public CBaseSect {
public:
    QString block;
    QString GetDwgBlockName(QString &text, int) override
    {
        text = block;
        return text;
    }
};

class UnitDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"), m_dir.path() + "/");
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExtraDisegniPath"), m_dir.path() + "/x/");
        CEMF::SetSeriesPrefix(QString());
        writeSvg(m_dir.filePath("w100.svg"), 100, 200);
        writeSvg(m_dir.filePath("w80.svg"), 80, 200);
        writeSvg(m_dir.filePath("w60.svg"), 60, 200);
        writeSvg(m_dir.filePath("pra1.svg"), 100, 200);
        m_unit.SERIEMAC = 1;
    }
    void TearDown() override
    {
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("DisegniPath"));
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("ExtraDisegniPath"));
    }
    CBaseSect *add(CBaseSect *s, const QString &picture)
    {
        s->m_szEmf = picture;
        // The rows here are measured without start and end elements.
        s->m_bDisegnaAperta = 0;
        s->m_bDisegnaChiusa = 0;
        m_unit.InsertSezione(m_unit.GetNumSezioni(), s);
        s->SetPosizione(m_unit.GetNumSezioni());
        return s;
    }
    QTemporaryDir m_dir;
    COffer m_unit;
};

TEST_F(UnitDrawingTest, PlainUnitRunsLeftFromItsStart)
{
    CUnitDrawing::Options opts;
    opts.storeRects = true;
    UnitDrawFigures empty = CUnitDrawing::DrawUnit(m_unit, nullptr, QRect(500, 0, 1, 200), opts);
    EXPECT_EQ(empty.width, 0);

    add(new CBaseSect, QStringLiteral("w100"));
    add(new CBaseSect, QStringLiteral("w80"));
    add(new CBaseSect, QStringLiteral("w60"));
    const UnitDrawFigures fig = CUnitDrawing::DrawUnit(m_unit, nullptr, QRect(500, 0, 1, 200), opts);
    EXPECT_EQ(fig.width, 240);
    EXPECT_EQ(fig.leftmost, 260);
    const int anchors[] = {500, 400, 320};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_unit.Sezioni().at(i)->m_rcPicture.right() + 1, anchors[i]) << i;
        EXPECT_EQ(fig.screenRects.at(i).right() + 1, anchors[i]) << i;
    }
    EXPECT_EQ(fig.markers[0], 400);
    EXPECT_EQ(fig.markers[3], 260);
    EXPECT_EQ(fig.height, 200);
    EXPECT_EQ(fig.maxSectionHeight, 200);
}

TEST_F(UnitDrawingTest, CompactSeriesOverlapsItsBlocks)
{
    m_unit.SERIEMAC = 9;
    for (int i = 0; i < 2; ++i) {
        auto *s = new BlockSection;
        s->block = QStringLiteral("pra5"); // the series' variant ends in "1"
        add(s, QString());
    }
    const UnitDrawFigures fig = CUnitDrawing::DrawUnit(m_unit, nullptr, QRect(500, 0, 1, 200), {});
    EXPECT_EQ(fig.width, 160);
    EXPECT_EQ(m_unit.Sezioni().at(1)->m_rcPicture.right() + 1, 420);
}

TEST_F(UnitDrawingTest, StatusMarksStandOverTheirSections)
{
    CBaseSect *done = add(new CBaseSect, QStringLiteral("w100"));
    add(new CBaseSect, QStringLiteral("w80"));
    done->m_bCalcolata = 1;
    m_unit.m_bmpSectOk = QImage(12, 13, QImage::Format_RGB32);
    m_unit.m_bmpSectOk.fill(Qt::green);
    m_unit.m_bmpSectKo = QImage(12, 13, QImage::Format_RGB32);
    m_unit.m_bmpSectKo.fill(Qt::red);
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        CUnitDrawing::Options opts;
        opts.statusPictures = true;
        CUnitDrawing::DrawUnit(m_unit, &p, QRect(300, 50, 1, 200), opts);
    }
    // Section 0 spans 200..300, section 1 120..200; marks 16 to 3 pixels above the band.
    EXPECT_EQ(QColor(image.pixel(250, 40)), QColor(Qt::green));
    EXPECT_EQ(QColor(image.pixel(160, 40)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(230, 40)), QColor(Qt::white));
}

// The unit model draws through the registered drawing: the same widths as the
// drawing itself, nothing before the drawing is registered; the top-row length
// of a unit with a return branch sums the upper pictures and subtracts the lower.
TEST_F(UnitDrawingTest, UnitDrawsThroughTheRegisteredDrawing)
{
    add(new CBaseSect, QStringLiteral("w100"));
    CBaseSect *upper = add(new CBaseSect, QStringLiteral("w80"));
    add(new CBaseSect, QStringLiteral("w60"));
    COffer::SetUnitPainter(nullptr);
    EXPECT_EQ(m_unit.DrawUnit(nullptr, QRect(500, 0, 1, 200)), 0);
    CUnitDrawing::RegisterWithUnit();
    EXPECT_EQ(m_unit.DrawUnit(nullptr, QRect(500, 0, 1, 200)), 240);

    EXPECT_EQ(m_unit.CalcTopDrawingLength(), 0.0); // no return branch
    upper->m_bSopra = 1;
    m_unit.SetPosRipresa(2);
    // Each section measures itself in the drawing's 100-pixel probe band.
    CBaseSect *lower = m_unit.GetSezione(0);
    const int wUpper = upper->DrawPicture(nullptr, 500, 10, 0, 110, false);
    const int wLower = lower->DrawPicture(nullptr, 500, 10, 0, 110, false);
    ASSERT_GT(wUpper, 0);
    ASSERT_GT(wLower, 0);
    EXPECT_EQ(m_unit.CalcTopDrawingLength(), double(wUpper - wLower));
    COffer::SetUnitPainter(nullptr);
}

} // namespace

// The unit preview draws the unit with the unit drawing: 240 px of pictures in
// a 200 px row below a 100 px band, 250 x 320 with the margins, scaled by
// min(1000 / 250, 500 / 320) = 1.5625 into the preview's 1000 x 500 drawing:
// x 0 to 375, y inside 156 to 469 (the row keeps its own picture margins).
TEST_F(UnitDrawingTest, PreviewDrawsTheUnitWithTheUnitDrawing)
{
    qv::RegisterUnitPreview();
    CDisegnoCtl ctl;
    ctl.resize(300, 200);
    ctl.SetOffer(&m_unit);
    add(new CBaseSect, QStringLiteral("w100"));
    add(new CBaseSect, QStringLiteral("w80"));
    add(new CBaseSect, QStringLiteral("w60"));
    ASSERT_TRUE(ctl.UpdateDrawing());
    CDisegnoCtl::setUnitDrawer({});
    ASSERT_TRUE(ctl.Picture().IsLoaded());
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        ctl.Picture().Draw(p, QRectF(0, 0, 1000, 500));
    }
    const QRgb blue = qRgb(0x33, 0x66, 0x99);
    struct Case { int x, y; bool drawn; };
    for (const Case &c : {Case{5, 300, true}, Case{370, 300, true}, Case{200, 175, true}, Case{200, 455, true},
                          Case{385, 300, false}, Case{200, 150, false}, Case{200, 475, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << std::hex << image.pixel(c.x, c.y));
        EXPECT_EQ((image.pixel(c.x, c.y) & 0xFFFFFF) == (blue & 0xFFFFFF), c.drawn);
    }
}
