// "Crea disegno BMP" of the unit view: the picture of the unit in the print
// pictures folder, and the status line says where; a folder that cannot be
// written gives its message and no picture.

#include "GymnasiumFixture.h"

#include <QImage>
#include <QStatusBar>

namespace {

class UnitBitmapAppTest : public qv::test::GymnasiumTest {};

TEST_F(UnitBitmapAppTest, TheUnitPictureIsWrittenAndTheStatusLineSaysWhere)
{
    ASSERT_NO_FATAL_FAILURE(openGymnasium());
    QString opened;
    frame->openOutputFile = [&opened](const QString &file) { opened = file; };
    auto *view = qobject_cast<CCTAView *>(frame->m_pUnitView);
    ASSERT_NE(view, nullptr);
    frame->resize(1400, 900);
    frame->show();
    QCoreApplication::processEvents();
    view->Action(CCTAView::ID_CREA_DISEGNO_BMP)->trigger();
    ASSERT_FALSE(opened.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    // Named by the offer 2026-3 and its unit row, a picture of some size.
    EXPECT_TRUE(QFileInfo(opened).fileName().startsWith(QStringLiteral("DIS2026-3-"))) << opened.toStdString();
    const QImage picture(opened);
    EXPECT_GT(picture.width(), 100);
    EXPECT_GT(picture.height(), 50);
    EXPECT_TRUE(frame->statusBar()->currentMessage().endsWith(QDir::toNativeSeparators(opened)))
        << frame->statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    // The folder setting names a file: nothing is written, and the user is told.
    const QString blocker = m_inst->root() + QStringLiteral("/not-a-folder");
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("BMPPrintPath"), blocker + QStringLiteral("/"));
    opened.clear();
    m_boxes.clear();
    view->Action(CCTAView::ID_CREA_DISEGNO_BMP)->trigger();
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(m_boxes.texts().size(), 1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(m_boxes.texts().first().startsWith(QStringLiteral("Impossibile scrivere l'immagine ")))
        << m_boxes.texts().first().toStdString();
}

} // namespace
