// The report's image cell: a click shows the next image of its list (the
// last followed by the first), a cell whose index lies outside the list
// stays as it is, and the image is drawn centred on the window's brush.

#include "bills/ui/FlagItem.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Three plain images of one colour each, 8 x 6 pixels.
QList<QPixmap> images()
{
    QList<QPixmap> out;
    for (const QColor c : {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)}) {
        QPixmap p(8, 6);
        p.fill(c);
        out << p;
    }
    return out;
}

QImage painted(CFlagItem &f)
{
    QImage img(f.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    f.render(&img);
    return img;
}

TEST(FlagItem, AClickShowsTheNextImageAndTheLastIsFollowedByTheFirst)
{
    CFlagItem f(images(), 0);
    f.resize(30, 20);
    QSignalSpy changed(&f, &CFlagItem::valueChanged);
    // 0 -> 1 -> 2 -> 0 with three images.
    for (int expected : {1, 2, 0, 1}) {
        QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(15, 10));
        EXPECT_EQ(f.Value(), expected);
    }
    EXPECT_EQ(changed.count(), 4);
    // A right click changes nothing.
    QTest::mouseClick(&f, Qt::RightButton, {}, QPoint(15, 10));
    EXPECT_EQ(f.Value(), 1);
}

TEST(FlagItem, AnIndexOutsideTheListStaysAndDrawsNoImage)
{
    for (int index : {-1, 3, 7}) {
        CFlagItem f(images(), index);
        f.resize(30, 20);
        QTest::mouseClick(&f, Qt::LeftButton, {}, QPoint(15, 10));
        EXPECT_EQ(f.Value(), index);
        const QImage img = painted(f);
        EXPECT_EQ(img.pixelColor(15, 10), f.palette().color(QPalette::Window)) << index;
    }
    // An empty list: nothing to advance to.
    CFlagItem empty({}, 0);
    QTest::mouseClick(&empty, Qt::LeftButton);
    EXPECT_EQ(empty.Value(), 0);
}

TEST(FlagItem, TheImageIsCentredOnTheWindowBrushOrAtTheEdgeWhenLarger)
{
    // A 30 x 20 cell and an 8 x 6 image: origin (11, 7); the image covers
    // x 11-18 and y 7-12, the window brush the rest.
    CFlagItem f(images(), 2);
    f.resize(30, 20);
    EXPECT_EQ(f.ImageOrigin(f.size()), QPoint(11, 7));
    const QImage img = painted(f);
    const QColor window = f.palette().color(QPalette::Window);
    EXPECT_EQ(img.pixelColor(11, 7), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(18, 12), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(10, 7), window);
    EXPECT_EQ(img.pixelColor(19, 12), window);
    EXPECT_EQ(img.pixelColor(11, 13), window);
    // A cell smaller than the image: no negative offset.
    f.resize(5, 4);
    EXPECT_EQ(f.ImageOrigin(f.size()), QPoint(0, 0));
    EXPECT_EQ(painted(f).pixelColor(0, 0), QColor(0, 0, 255));
    // A cell as wide as the image and taller: centred across only.
    EXPECT_EQ(f.ImageOrigin(QSize(8, 10)), QPoint(0, 2));
}

} // namespace
