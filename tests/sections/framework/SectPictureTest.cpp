// Section pictures of the unit view: width and placement of a picture in its
// band, the damper symbol's place, the opening inside it and the tool-tip text.

#include "core/Picture.h"
#include "platform/Settings.h"
#include "sections/framework/BaseSect.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeSvg(const QString &path, int w, int h, const char *colour)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                           "<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"%3\"/></svg>")
                .arg(w)
                .arg(h)
                .arg(QString::fromLatin1(colour))
                .toUtf8());
}

class SectPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"), m_dir.path() + "/");
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ExtraDisegniPath"), m_dir.path() + "/x/");
        CEMF::SetSeriesPrefix(QString());
        writeSvg(m_dir.filePath("tall.svg"), 100, 200, "#ff0000");
        writeSvg(m_dir.filePath("wide.svg"), 250, 250, "#00ff00");
        m_keep = CBaseSect::s_bMantieniProporzioni;
        CBaseSect::s_bMantieniProporzioni = true;
    }
    void TearDown() override
    {
        CBaseSect::s_bMantieniProporzioni = m_keep;
        CBaseSect::s_configurationRows = CBaseSect::DefaultConfigurationRows();
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("DisegniPath"));
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("ExtraDisegniPath"));
    }

    QTemporaryDir m_dir;
    bool m_keep = false;
};

TEST_F(SectPicture, PictureEndsAtItsAnchorWithItsOwnProportions)
{
    CBaseSect s;
    s.m_szEmf = QStringLiteral("tall");
    CBaseSect::PictureUnit unit;
    unit.serie = 1;
    s.m_pPictureUnit = &unit;

    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Band 200 high: the 1:2 picture is 100 wide and ends at x 300.
    EXPECT_EQ(s.DrawPicture(&p, 300, 40, 0, 240, true), 100);
    p.end();
    EXPECT_EQ(s.m_rcPicture.left(), 200);
    EXPECT_EQ(s.m_rcPicture.right() + 1, 300);
    EXPECT_EQ(s.m_szEmfCopia, QStringLiteral("tall.emf"));
    EXPECT_EQ(QColor(image.pixel(250, 140)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(310, 140)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(190, 140)), QColor(Qt::white));

    // Series 8 pictures start at the anchor; without a painter nothing is drawn
    // but the rectangle is kept.
    unit.serie = 8;
    EXPECT_EQ(s.DrawPicture(nullptr, 300, 40, 0, 240, true), 100);
    EXPECT_EQ(s.m_rcPicture.left(), 300);
    EXPECT_EQ(s.m_rcPicture.right() + 1, 400);
}

TEST_F(SectPicture, SectionWithoutPictureTakesNoRoom)
{
    CBaseSect missing;
    missing.m_szEmf = QStringLiteral("nothing-here");
    EXPECT_EQ(missing.DrawPicture(nullptr, 300, 0, 0, 200, true), 0);
    EXPECT_EQ(missing.m_rcPicture.width(), 0);
    EXPECT_EQ(missing.m_rcPicture.left(), 300);

    // The compact series draw their drawing blocks; a section without one
    // draws nothing.
    CBaseSect block;
    block.m_szEmf = QStringLiteral("tall");
    CBaseSect::PictureUnit unit;
    unit.serie = 9;
    block.m_pPictureUnit = &unit;
    EXPECT_EQ(block.DrawPicture(nullptr, 300, 0, 0, 200, true), 0);

    // A picture name from the data never leaves the drawings folder.
    CBaseSect escape;
    escape.m_szEmf = QStringLiteral("../tall");
    EXPECT_EQ(escape.DrawPicture(nullptr, 300, 0, 0, 200, true), 0);
}

// A picture the drawings folder has none of comes from the pictures folder
// and is held from one load to the next; a file of its name put in the
// drawings folder, which comes first, is taken at the next load.
TEST_F(SectPicture, APicturesFolderPictureIsHeldUntilTheDrawingsFolderHasOne)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("bmp")));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BmpPath"), m_dir.path() + "/bmp/");
    writeSvg(m_dir.filePath("bmp/door.svg"), 100, 200, "#0000ff");
    CBaseSect s;
    ASSERT_TRUE(s.LoadPictureFile(QStringLiteral("door.emf")));
    EXPECT_EQ(s.m_emf.CurrentName(), m_dir.filePath("bmp/door.svg"));
    EXPECT_EQ(s.m_emf.GetWidth(), 100);
    const int loaded = s.m_emf.FilesRead();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(s.LoadPictureFile(QStringLiteral("door.emf")));
    EXPECT_EQ(s.m_emf.FilesRead(), loaded);
    EXPECT_EQ(s.m_emf.CurrentName(), m_dir.filePath("bmp/door.svg"));

    writeSvg(m_dir.filePath("door.svg"), 250, 250, "#00ff00");
    ASSERT_TRUE(s.LoadPictureFile(QStringLiteral("door.emf")));
    EXPECT_EQ(s.m_emf.CurrentName(), m_dir.filePath("door.svg"));
    EXPECT_EQ(s.m_emf.GetWidth(), 250);
    qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("BmpPath"));
}

TEST_F(SectPicture, TestFlagNamesTheTestPictureWithoutLoading)
{
    CBaseSect s;
    s.m_szEmf = QStringLiteral("tall");
    s.m_szEmfParti[3] = QStringLiteral("x");
    EXPECT_FALSE(s.LoadUnitPicture(true));
    EXPECT_EQ(s.m_szEmf, QStringLiteral("test.emf"));
    EXPECT_EQ(s.m_szEmfCopia, QStringLiteral("test.emf"));
    EXPECT_TRUE(s.m_szEmfParti[3].isEmpty());
    EXPECT_FALSE(s.m_emf.IsLoaded());
}

TEST_F(SectPicture, DamperSymbolPlacement)
{
    struct Case {
        bool stacked;
        bool upper;
        bool reversed;
        int posRipresa;
        int position;
        QRect expected;
        int right;
    };
    // Rectangle (0, 0)-(100, 200), symbol 50 wide, 100 high.
    const Case cases[] = {
        {false, false, false, -1, 1, QRect(QPoint(20, 30), QPoint(89, 99)), 90},   // plain
        {false, false, true, -1, 1, QRect(QPoint(34, 30), QPoint(103, 99)), 104},  // reversed
        {false, true, false, -1, 1, QRect(QPoint(20, 38), QPoint(96, 114)), 97},   // upper level
        {true, false, false, 0, 3, QRect(QPoint(17, 25), QPoint(104, 112)), 105},  // stacked, past the junction
        {true, false, false, 2, 1, QRect(QPoint(25, 32), QPoint(112, 119)), 113},  // stacked, return branch
    };
    for (const Case &c : cases) {
        CBaseSect s;
        CBaseSect::PictureUnit unit;
        unit.stacked = c.stacked;
        unit.posRipresa = c.posRipresa;
        s.m_pPictureUnit = &unit;
        s.m_bSopra = c.upper;
        s.m_bRovesciata = c.reversed;
        s.SetPosizione(c.position);
        QRect rect(QPoint(0, 0), QPoint(99, 199));
        EXPECT_EQ(s.AdjustDamperRect(rect, 50, 100), c.right) << c.stacked << c.upper << c.reversed;
        EXPECT_EQ(rect, c.expected) << c.stacked << c.upper << c.reversed;
        EXPECT_EQ(rect.width(), rect.height());
    }
}

TEST_F(SectPicture, OpeningIsSmallerThanItsCircleExceptOverARotaryJunction)
{
    CBaseSect plain;
    QRect circle(10, 10, 20, 20);
    EXPECT_EQ(plain.InflateOpening(circle), QRect(12, 12, 16, 16));

    CBaseSect wheel;
    wheel.m_nTipo = 23;
    CBaseSect upper;
    upper.m_bSopra = 1;
    CBaseSect::PictureUnit unit;
    unit.posRipresa = 0;
    unit.sections = {&wheel, &upper};
    upper.m_pPictureUnit = &unit;
    QRect second(10, 10, 20, 20);
    EXPECT_EQ(upper.InflateOpening(second), QRect(8, 8, 24, 24));
}

TEST_F(SectPicture, DamperDiscIsDrawnInsideThePicture)
{
    CBaseSect s;
    s.m_szEmf = QStringLiteral("wide");
    s.m_bSimboloSerranda = 1;
    CBaseSect::PictureUnit unit;
    unit.serie = 1;
    s.m_pPictureUnit = &unit;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    ASSERT_EQ(s.DrawPicture(&p, 300, 0, 0, 200, true), 200);
    p.end();
    int blue = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 100; x < 300; ++x)
            if (QColor(image.pixel(x, y)) == QColor(0, 128, 255))
                ++blue;
    EXPECT_GT(blue, 50);
}

TEST_F(SectPicture, TooltipTakesTheFirstMatchingConfigurationRow)
{
    QList<CQuotaLamiera> rows(5);
    rows[0].prezzataCodice = false; // inactive
    rows[0].formulaMateriale = QStringLiteral("21");
    rows[0].nome = QStringLiteral("Inactive");
    rows[1].prezzataCodice = true; // other type
    rows[1].formulaMateriale = QStringLiteral("10");
    rows[1].nome = QStringLiteral("Filter");
    rows[2].prezzataCodice = true; // other accessory type
    rows[2].formulaMateriale = QStringLiteral("21");
    rows[2].dim1 = 4;
    rows[2].nome = QStringLiteral("Plug fan");
    rows[3].prezzataCodice = true;
    rows[3].formulaMateriale = QStringLiteral(" 21");
    rows[3].dim1 = 2;
    rows[3].nome = QStringLiteral("Supply fan");
    rows[3].codPrezzo = QStringLiteral("Belt driven");
    rows[4] = rows[3];
    rows[4].nome = QStringLiteral("Later row");

    CBaseSect fan;
    fan.m_nTipo = 21;
    fan.m_nAccType = 2;
    QString text;
    EXPECT_TRUE(fan.GetTooltipText(text).isEmpty()); // the unit keeps no rows

    CBaseSect::s_configurationRows = [&](const CBaseSect *) { return &rows; };
    EXPECT_EQ(fan.GetTooltipText(text), QStringLiteral("Supply fan - Belt driven"));

    // A matching row without a name leaves the text as it was.
    rows[3].nome.clear();
    QString kept = QStringLiteral("before");
    EXPECT_EQ(fan.GetTooltipText(kept), QStringLiteral("before"));

    // An accessory-type key of 0 or less matches every section of the type.
    CBaseSect other;
    other.m_nTipo = 10;
    other.m_nAccType = 7;
    QString filter;
    EXPECT_EQ(other.GetTooltipText(filter), QStringLiteral("Filter - "));
}

// The block name of a view comes from the first drawing row of the section's
// type and variant: view 0 its view-0 block, positive views the side-view
// block, negative views the base block; plan and front views get "_P"/"_F"
// with "S_" and "D_" turned into "_".
TEST(SectBlockName, FirstDrawingRowOfTheTypeAndVariantDecides)
{
    QList<CQuotaLamiera> rows(4);
    rows[0].formulaMateriale = QStringLiteral("21"); // not a drawing row
    rows[0].testo28 = QStringLiteral("IGNORED");
    rows[1].flags54[0] = true; // another variant
    rows[1].formulaMateriale = QStringLiteral("21");
    rows[1].dim2 = 3;
    rows[1].testo28 = QStringLiteral("VARIANT3");
    rows[2].flags54[0] = true;
    rows[2].formulaMateriale = QStringLiteral(" 21");
    rows[2].testo28 = QStringLiteral("VENTS_A");
    rows[2].testo29 = QStringLiteral("VENTD_LAT");
    rows[3].flags54[0] = true;
    rows[3].formulaMateriale = QStringLiteral("10");
    rows[3].testo28 = QStringLiteral("FILTRO");
    rows[3].testi39[0] = QStringLiteral("FILTRO0");
    CBaseSect::s_configurationRows = [&](const CBaseSect *) { return &rows; };

    CBaseSect fan;
    fan.m_nTipo = 21;
    const struct {
        int view;
        const char *name;
    } cases[] = {{0, "VENTS_A"}, {1, "VENTD_LAT"}, {10, "VENTD_LAT"}, {-1, "VENTS_A"}, {2, "VENT_LAT_P"}, {3, "VENT_LAT_F"}};
    for (const auto &c : cases) {
        QString text = QStringLiteral("old");
        EXPECT_EQ(fan.GetDwgBlockName(text, c.view), QLatin1String(c.name)) << c.view;
    }
    fan.m_nVarianteDisegno = 3;
    QString text;
    EXPECT_EQ(fan.GetDwgBlockName(text, 1), QStringLiteral("VARIANT3"));

    CBaseSect filter;
    filter.m_nTipo = 10;
    EXPECT_EQ(filter.GetDwgBlockName(text, 0), QStringLiteral("FILTRO0"));
    EXPECT_EQ(filter.GetDwgBlockName(text, 1), QStringLiteral("FILTRO"));
    CBaseSect coil;
    coil.m_nTipo = 3;
    text = QStringLiteral("old");
    EXPECT_TRUE(coil.GetDwgBlockName(text, 1).isEmpty()); // no row: no block
    CBaseSect::s_configurationRows = CBaseSect::DefaultConfigurationRows();
}

} // namespace

// A section of the return branch of a unit with sections on top is drawn
// turned round: mirrored, or with its own turned-round ("rot") picture when
// the drawings folder has one.
TEST_F(SectPicture, ReturnBranchSectionIsTurnedRound)
{
    QFile f(m_dir.filePath("half.svg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"200\" viewBox=\"0 0 100 200\">"
            "<rect x=\"0\" y=\"0\" width=\"50\" height=\"200\" fill=\"#ff0000\"/>"
            "<rect x=\"50\" y=\"0\" width=\"50\" height=\"200\" fill=\"#00ff00\"/></svg>");
    f.close();
    CBaseSect s;
    s.m_szEmf = QStringLiteral("half");
    s.SetPosizione(1);
    CBaseSect::PictureUnit unit;
    unit.serie = 1;
    unit.posRipresa = 1;
    s.m_pPictureUnit = &unit;
    const auto colourAt = [&](int x) {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        // Band 200 high: the 1:2 picture spans x 200 to 300; on the return
        // side of a stacked unit it takes 91 % of the height, x 209 to 300.
        EXPECT_EQ(s.DrawPicture(&p, 300, 40, 0, 240, true), unit.stacked ? 91 : 100);
        p.end();
        return QColor(image.pixel(x, 140));
    };
    EXPECT_EQ(colourAt(220), QColor(Qt::red)); // a plain unit draws it as it stands
    unit.stacked = true;
    EXPECT_EQ(colourAt(220), QColor(Qt::green)); // mirrored
    EXPECT_EQ(s.m_bRovesciata, 1);
    writeSvg(m_dir.filePath("halfrot.svg"), 100, 200, "#0000ff");
    EXPECT_EQ(colourAt(220), QColor(Qt::blue));
    EXPECT_EQ(colourAt(280), QColor(Qt::blue));
}

// Beyond the upright part of a unit whose vertical-part flag keeps it lying,
// no section closes a row, and only the unit's last section opens one.
TEST_F(SectPicture, RowElementsBeyondTheUprightPartOfALyingUnit)
{
    CBaseSect sections[5];
    CBaseSect::PictureUnit unit;
    unit.serie = 1;
    unit.verticalPos = 1;
    for (int i = 0; i < 5; ++i) {
        sections[i].m_nPosizione = i + 1;
        sections[i].m_bDisegnaAperta = 1;
        sections[i].m_bDisegnaChiusa = 0;
        unit.sections.append(&sections[i]);
    }
    struct Case { bool flag; int position; bool start; bool end; };
    const Case cases[] = {
        {false, 1, true, false}, {false, 3, false, false}, {false, 5, false, true},
        {true, 1, true, false},  {true, 2, false, false},  {true, 3, false, false}, {true, 5, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.flag << " " << c.position);
        unit.verticalFlag = c.flag;
        CBaseSect &s = sections[c.position - 1];
        s.m_pPictureUnit = &unit;
        EXPECT_EQ(s.DrawAperto(nullptr, 100, 200, 300, 100, false, 0), c.start);
        EXPECT_EQ(s.DrawChiuso(nullptr, 100, 100, 200, 300, false), c.end);
        s.m_pPictureUnit = nullptr;
    }
}
