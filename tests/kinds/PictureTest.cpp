// Every picture the junction, inspection and separator sections ask for is
// in the installation and draws something.

#include "KindsFixture.h"

#include "core/Picture.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

using namespace kindstest;

namespace {

// Two checks that pictures leave visible ink, both painting onto a white QImage and counting its
// dark pixels. The first loads named SVG files straight from the pictures folder; the second
// creates sections in the fixture's unit and lets each draw its own picture. Painting must end
// before the pixels are counted.
struct KindPictures : KindsTest {};

// Dark pixels of an image drawn on white.
int darkPixels(const QImage &image)
{
    int n = 0;
    // Grey 127 counts and 128 does not, so pale shading or faint antialiased edges add nothing.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

} // namespace

TEST_F(KindPictures, EveryPictureExistsAndRenders)
{
    const QStringList names{QStringLiteral("giunzione"), QStringLiteral("Apre"), QStringLiteral("Ispezione"),
                            QStringLiteral("Ispezionevert"), QStringLiteral("IspezioneAFFiancSx"),
                            QStringLiteral("IspezioneAFFiancDx"), QStringLiteral("IspezioneAFFiancSxvert"),
                            QStringLiteral("IspezioneAFFiancDxvert"), QStringLiteral("separatore"),
                            QStringLiteral("separatorevert"), QStringLiteral("giunzionevert")};
    for (const QString &name : names) {
        const QString path = qv::fileInFolder(qv::picturesFolder(), name + QStringLiteral(".svg"));
        // A fatal assertion: the first missing file ends the test, leaving later names unchecked.
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        CEMF picture;
        ASSERT_TRUE(picture.Load(path)) << name.toStdString();
        QImage image(100, 200, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, which could otherwise count as dark.
        image.fill(Qt::white);
        QPainter p(&image);
        picture.Draw(p, QRectF(0, 0, 100, 200));
        p.end();
        // More than 100 of 20,000 pixels, just over 0.5%, must be dark.
        EXPECT_GT(darkPixels(image), 100) << name.toStdString();
    }
}

TEST_F(KindPictures, EachKindDrawsItsPictureInTheUnitView)
{
    for (int code : {25, 26, 42}) {
        // The unit is shared by the loop's passes, so the previous code's sections go first.
        unit->RemoveAllSezioni();
        addNeighbour(10, 300);
        CBaseSect *s = unit->CreateSezione(code);
        ASSERT_NE(s, nullptr) << code;
        addNeighbour(21, 900);
        renumber();
        QImage image(600, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        const int width = s->DrawPicture(&p, 400, 20, 0, 280, true);
        p.end();
        EXPECT_GT(width, 0) << code;
        EXPECT_TRUE(s->m_emf.IsLoaded()) << code;
        EXPECT_GT(darkPixels(image), 50) << code;
    }
}
