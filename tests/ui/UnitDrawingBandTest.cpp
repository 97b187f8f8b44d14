// The band the unit drawing gives its sections: a picture file keeps 12
// pixels free above the band.

#include "kinds/KindsFixture.h"

#include "core/Picture.h"
#include "documents/UnitDrawing.h"

#include <QPainter>
#include <QTemporaryDir>

using namespace kindstest;

namespace {

class UnitDrawingBand : public KindsTest {
protected:
    // Inspection, separator, inspection: real kinds in one row.
    void makeRow()
    {
        for (int code : {26, 42, 26})
            ASSERT_NE(unit->CreateSezione(code), nullptr) << code;
        renumber();
    }
    QList<QRect> measured(const QRect &band, bool pictureFile = false)
    {
        CUnitDrawing::Options options;
        options.measureOnly = true;
        options.pictureFile = pictureFile;
        CUnitDrawing::DrawUnit(*unit, nullptr, band, options);
        QList<QRect> rects;
        for (CBaseSect *s : unit->Sezioni())
            rects << s->m_rcPicture.normalized();
        return rects;
    }
};

TEST_F(UnitDrawingBand, ThePictureFileStartsTheBandTwelvePixelsLower)
{
    makeRow();
    // The printout draws in the unit view's band height.
    const QList<QRect> plain = measured(QRect(0, 15, 1, CUnitDrawing::ScreenBandHeight(*unit)));
    ASSERT_GT(plain.first().height(), 12);

    QTemporaryDir dir;
    QImage image(600, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        ASSERT_GT(CUnitDrawing::DrawUnitMetafile(*unit, p, QRect(0, 0, 600, 300), dir.filePath(QStringLiteral("u.emf")),
                                                 1.0, 100),
                  0);
    }
    // The pictures as the file drew them: their tops 12 pixels lower in the
    // band, as much shorter, on the same bottom line (the file places the
    // band where it fits, so positions are taken against the first picture).
    const QRect first = unit->GetSezione(0)->m_rcPicture.normalized();
    const int shift = first.bottom() - plain.first().bottom();
    for (int i = 0; i < unit->GetNumSezioni(); ++i) {
        const QRect drawn = unit->GetSezione(i)->m_rcPicture.normalized();
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn.top(), plain.at(i).top() + shift + 12);
        EXPECT_EQ(drawn.bottom(), plain.at(i).bottom() + shift);
    }
}

} // namespace
