// The row elements of the unit drawing on real units of the sample
// installation: which section opens and closes a row as the unit keeps its
// rows, the heat recoveries' own start and end elements (and their own
// pieces, which give way to them), the door room of the upper supply row, the
// filler that evens the rows of a one-piece casing and the upper level's
// margin in a picture file.

#include "kinds/KindsFixture.h"

#include "core/Picture.h"
#include "documents/UnitDrawing.h"
#include "platform/Settings.h"
#include "sections/framework/SectRowElements.h"
#include "sections/recovery/RecupStaticoSect.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace kindstest;

namespace {

// Width of a row element of the program's pictures beside a picture of the
// given height: the plain elements are 50 x 250, the recovery's 50 x 500.
int plainElement(int height) { return int(double(height) * 50 / 250); }
int recoveryElement(int height) { return int(double(height) * 50 / 500); }

class UnitElements : public KindsTest {
protected:
    void build(std::initializer_list<int> codes, std::initializer_list<int> upper = {})
    {
        for (int code : codes)
            ASSERT_NE(unit->CreateSezione(code), nullptr) << code;
        for (int index : upper)
            unit->GetSezione(index)->m_bSopra = 1;
        renumber();
        for (int i = 0; i < unit->GetNumSezioni(); ++i)
            at(i)->m_bDisegnaAperta = at(i)->m_bDisegnaChiusa = 1;
    }
    CBaseSect *at(int i) { return unit->GetSezione(i); }
    // Asks a section, as the unit drawing tells it of its unit, whether it
    // gets its start and end element.
    std::pair<bool, bool> elements(int i)
    {
        const CBaseSect::PictureUnit info = CUnitDrawing::PictureUnitOf(*unit);
        CBaseSect *s = at(i);
        s->m_pPictureUnit = &info;
        const bool start = s->DrawAperto(nullptr, 100, 200, 340, 100, false, 0);
        const bool end = s->DrawChiuso(nullptr, 100, 100, 200, 340, false);
        s->m_pPictureUnit = nullptr;
        return {start, end};
    }
    UnitDrawFigures draw(QImage &image, const QRect &band, bool pictureFile = false)
    {
        image = QImage(1600, 1200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        CUnitDrawing::Options options;
        options.pictureFile = pictureFile;
        return CUnitDrawing::DrawUnit(*unit, &p, band, options);
    }
};

} // namespace

// Start and end elements section by section, as the rows of the unit run:
// the unit's first section and every heat recovery open a row, the unit's
// last section (a fan one place before it too) closes one; a recovery closes
// its row only where nothing follows it.
TEST_F(UnitElements, RowsOfASingleLevelUnitWithItsRecovery)
{
    struct Case {
        const char *name;
        std::initializer_list<int> codes;
        QList<std::pair<bool, bool>> expected; // per section: start, end
    };
    const Case cases[] = {
        // Inspection, plate, inspection, fan: the plate opens the return row.
        {"plate inside", {26, 22, 26, 21}, {{true, false}, {true, false}, {false, false}, {false, true}}},
        // The plate ends the unit: it closes it with its own element.
        {"plate last", {26, 26, 22}, {{true, false}, {false, false}, {true, true}}},
        // A fan one place before the last section closes the row as well.
        {"fan before last", {26, 21, 26}, {{true, false}, {false, true}, {false, true}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        unit = std::make_unique<COffer>();
        unit->IDMacchina = 3;
        unit->SERIEMAC = 1;
        build(c.codes);
        ASSERT_FALSE(unit->m_bLivelloSuperiore);
        for (int i = 0; i < int(c.expected.size()); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(elements(i), c.expected.at(i));
        }
    }
}

// The recovery takes the recovery variant at the unit's start and the plain
// element further on; a rotary wheel that lies flat in a single-level unit
// takes neither.
TEST_F(UnitElements, RecoveryVariantAndTheFlatWheel)
{
    build({22, 26, 23, 26});
    const CBaseSect::PictureUnit info = CUnitDrawing::PictureUnitOf(*unit);
    at(0)->m_pPictureUnit = &info;
    at(0)->DrawPicture(nullptr, 1000, 300, 0, 540, false);
    const int h = at(0)->m_rcPicture.height();
    ASSERT_GT(h, 100);
    EXPECT_EQ(qv::StartElementRoom(*at(0), h), recoveryElement(h)); // "apreRec" at position 1
    at(2)->m_pPictureUnit = &info;
    EXPECT_EQ(qv::StartElementRoom(*at(2), h), plainElement(h)); // the wheel further on: "Apre"
    at(0)->m_pPictureUnit = at(2)->m_pPictureUnit = nullptr;
    EXPECT_EQ(elements(2).first, true);

    setOption("RECUPROT_RUOTA_ORIZZ", 1);
    EXPECT_EQ(elements(2).first, false);
    EXPECT_EQ(elements(0).first, true); // the plate keeps its element
}

// Drawn: the plate that ends a unit stands behind its own end element, as
// wide as a tenth of its height, painted beside it.
TEST_F(UnitElements, PlateEndingTheUnitIsClosedByTheRecoveryElement)
{
    build({26, 26, 22});
    QImage image;
    const QRect band(1400, 400, 1, 240);
    draw(image, band);
    auto *plate = dynamic_cast<CRecupStaticoSect *>(at(2));
    ASSERT_NE(plate, nullptr);
    plate->m_pPictureUnit = nullptr;
    const QRect placed = plate->m_rcPicture;
    // The stored rectangle reaches over the element: compare with the plate
    // drawn without it.
    at(2)->m_bDisegnaChiusa = 0;
    QImage plain;
    draw(plain, band);
    const QRect bare = plate->m_rcPicture;
    const int e = bare.left() - placed.left();
    // The element stands beside the picture's band (below the plate's own
    // picture offset).
    const int elementTop = bare.top() + int(plate->m_dOffsetPicture);
    const int h = bare.bottom() + 1 - elementTop;
    EXPECT_EQ(e, recoveryElement(h));
    // The element's middle line (half-way down the recovery element) is
    // drawn, and was not without the element.
    const int midY = elementTop + h / 2;
    int dark = 0, darkBefore = 0;
    for (int x = placed.left(); x < bare.left(); ++x) {
        dark += qGray(image.pixel(x, midY)) < 128 ? 1 : 0;
        darkBefore += qGray(plain.pixel(x, midY)) < 128 ? 1 : 0;
    }
    EXPECT_GT(dark, e / 2);
    EXPECT_EQ(darkBefore, 0);
}

// In a unit with sections on the upper level every recovery opens its row
// with the recovery element; the plate then leaves its own start piece out,
// which it lays when the base drawing gives it none.
TEST_F(UnitElements, PlateLeavesItsOwnStartPieceToTheRecoveryElement)
{
    build({26, 22, 26, 26}, {3});
    ASSERT_TRUE(unit->m_bLivelloSuperiore);
    auto *plate = dynamic_cast<CRecupStaticoSect *>(at(1));
    ASSERT_NE(plate, nullptr);
    const auto ownStartPieces = [&] {
        int n = 0;
        for (const auto &piece : plate->m_pezziDisegnati)
            n += piece.name == QLatin1String("apreRot.emf") || piece.name == QLatin1String("apre.emf") ? 1 : 0;
        return n;
    };
    const CBaseSect::PictureUnit info = CUnitDrawing::PictureUnitOf(*unit);
    plate->m_pPictureUnit = &info;
    EXPECT_EQ(qv::StartElementOf(*plate), QStringLiteral("apreRec.emf"));
    plate->m_pPictureUnit = nullptr;
    QImage image;
    draw(image, QRect(1400, 400, 1, 240));
    EXPECT_EQ(ownStartPieces(), 0);

    plate->m_bDisegnaAperta = 0;
    draw(image, QRect(1400, 400, 1, 240));
    EXPECT_EQ(ownStartPieces(), 1);
}

// A unit whose upper row is a supply row of its own (no junction on the
// levels): its first section makes room for the door element in front of it.
TEST_F(UnitElements, UpperSupplyRowMakesRoomForItsDoor)
{
    build({26, 42, 26, 26, 42}, {3, 4});
    ASSERT_TRUE(unit->IsRipresaSeparate());
    const CBaseSect::PictureUnit info = CUnitDrawing::PictureUnitOf(*unit);
    ASSERT_EQ(unit->GetMandataTopStart(), 4);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        CBaseSect *s = at(i);
        s->m_pPictureUnit = &info;
        QRect rect(500, 100, 80, 240);
        const int e = qv::OpeningExtraWidth(*s, nullptr, rect);
        s->m_pPictureUnit = nullptr;
        if (i == 3) {
            EXPECT_EQ(e, plainElement(240) + 1);
            EXPECT_EQ(rect.left(), 500 - e); // downstream, the row running leftwards
            EXPECT_EQ(rect.width(), 80);
        } else {
            EXPECT_EQ(e, 0);
            EXPECT_EQ(rect.left(), 500);
        }
    }
    // Without its start flag the section makes no room.
    at(3)->m_bDisegnaAperta = 0;
    CBaseSect *s = at(3);
    s->m_pPictureUnit = &info;
    QRect rect(500, 100, 80, 240);
    EXPECT_EQ(qv::OpeningExtraWidth(*s, nullptr, rect), 0);
    s->m_pPictureUnit = nullptr;
}

namespace {

int nonWhite(const QImage &image, const QRect &area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (image.pixel(x, y) & 0xffffff) != 0xffffff ? 1 : 0;
    return n;
}

} // namespace

// The status marks of a unit with an upper level: the lower row's sections
// are marked under the band, the upper row's over their own pictures.
TEST_F(UnitElements, LowerRowOfATwoLevelUnitIsMarkedUnderTheBand)
{
    build({26, 42, 26, 26}, {3});
    ASSERT_TRUE(unit->m_bLivelloSuperiore);
    // The sample installation carries no status pictures: plain red ones.
    for (QImage *mark : {&unit->m_bmpSectOk, &unit->m_bmpSectKo, &unit->m_bmpSectKoL}) {
        *mark = QImage(12, 13, QImage::Format_RGB32);
        mark->fill(Qt::red);
    }
    const QRect band(1400, 500, 1, 240);
    const auto drawn = [&](bool marks) {
        QImage image(1600, 1200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        CUnitDrawing::Options options;
        options.statusPictures = marks;
        options.storeRects = true;
        CUnitDrawing::DrawUnit(*unit, &p, band, options);
        return image;
    };
    const QImage plain = drawn(false);
    const QImage marked = drawn(true);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect rc = at(i)->m_rcPicture.normalized();
        ASSERT_GT(rc.width(), 0);
        const int cx = rc.left() + rc.width() / 2;
        const QRect under(cx - 6, band.bottom() + 1 + 3, 12, 13);
        const QRect over(cx - 6, band.top() - 16 - int(at(i)->m_dOffsetPicture), 12, 13);
        EXPECT_GT(nonWhite(marked, under), nonWhite(plain, under)) << "no mark under the band";
        EXPECT_EQ(nonWhite(marked, over), nonWhite(plain, over)) << "a mark over the band";
    }
    // The upper section: over its own picture.
    const QRect up = at(3)->m_rcPicture.normalized();
    ASSERT_GT(up.width(), 0);
    const QRect over(up.left() + up.width() / 2 - 6, up.top() - 16 - int(at(3)->m_dOffsetPicture), 12, 13);
    EXPECT_GT(nonWhite(marked, over), nonWhite(plain, over));
}

namespace {

// A section drawn with a plain picture of the test's drawings folder.
class Plain : public Neighbour {
public:
    Plain() : Neighbour(43, 500) { m_szEmf = QStringLiteral("solid.emf"); }
};

} // namespace

// The upper level keeps a wider margin in a picture file (the recorded
// metafile's 2.65 mm) than on the screen.
TEST_F(UnitElements, UpperLevelMarginOfAPictureFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("solid.svg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"200\" viewBox=\"0 0 100 200\">"
            "<rect width=\"100\" height=\"200\" fill=\"#336699\"/></svg>");
    f.close();
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"), dir.path() + QStringLiteral("/"));
    for (int i = 0; i < 2; ++i) {
        auto *s = new Plain;
        s->m_pOffer = unit.get();
        s->m_bSopra = i == 1 ? 1 : 0;
        s->m_bDisegnaAperta = s->m_bDisegnaChiusa = 0;
        unit->InsertSezione(unit->GetNumSezioni(), s);
    }
    renumber();
    for (int i = 0; i < 2; ++i)
        at(i)->m_bDisegnaAperta = at(i)->m_bDisegnaChiusa = 0;
    ASSERT_TRUE(unit->m_bLivelloSuperiore);
    const auto firstColouredRow = [&](bool pictureFile) {
        QImage image;
        draw(image, QRect(1400, 500, 1, 240), pictureFile);
        const QRect rc = at(1)->m_rcPicture.normalized();
        const int x = rc.left() + rc.width() / 2;
        for (int y = rc.top(); y <= rc.bottom(); ++y)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff)
                return y - rc.top();
        return -1;
    };
    const int screen = at(1)->GetMonoblocco() != 0 ? 11 : 8;
    EXPECT_EQ(firstColouredRow(false), screen);
    EXPECT_EQ(firstColouredRow(true), qv::kPictureFileUpperMargin);
    EXPECT_EQ(qv::kPictureFileUpperMargin, 10);
    qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("DisegniPath"));
}

// A one-piece casing (construction type 1) with a return branch: the shorter
// upper row is filled up with an empty panel in front of its start element,
// as wide as the rows' difference at the picture's scale.
TEST_F(UnitElements, ShorterRowOfAOnePieceCasingIsFilledUp)
{
    unit->Altezza = 600;
    unit->AltezzaRip = 600;
    Neighbour *upper = addNeighbour(26, 500);
    upper->m_bSopra = 1;
    addNeighbour(26, 700);
    addNeighbour(8, 900);
    addNeighbour(26, 400);
    renumber();
    ASSERT_EQ(unit->PosRipresa, 2);
    ASSERT_EQ(unit->GetMandataTopStart(), 1);
    for (int i = 0; i < 4; ++i)
        at(i)->m_bDisegnaAperta = at(i)->m_bDisegnaChiusa = 1;
    const CBaseSect::PictureUnit info = CUnitDrawing::PictureUnitOf(*unit);
    upper->m_pPictureUnit = &info;
    const int h = 240;
    const double height = unit->GetAltezzaAt(1);
    ASSERT_GT(height, 0.0);
    unit->m_tipoCostruzione = 0;
    const int plain = qv::StartElementRoom(*upper, h);
    EXPECT_EQ(plain, plainElement(h));
    unit->m_tipoCostruzione = 1;
    const int filled = qv::StartElementRoom(*upper, h);
    // Lower row 700 + 900 + 400 mm, upper row 500 mm.
    EXPECT_EQ(filled - plain, int((2000.0 - 500.0) * h / height));
    upper->m_pPictureUnit = nullptr;
}
