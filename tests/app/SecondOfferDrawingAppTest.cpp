// A catalogue unit is drawn the same however it came into the program: made
// through "Start...", opened in a fresh program, or opened after another
// offer in the same run (a second open used to take the construction type
// from the catalogue-line flag of the unit open before, and drew the Korvin's
// upper level stretched over the whole unit).

#include "ProgramFixture.h"

#include "app/UnitView.h"
#include "platform/ProgramMessages.h"

namespace {

class SecondOfferDrawingAppTest : public qv::test::RunningProgramTest {
protected:
    void startWithPictures()
    {
        start([](qv::test::Installation &inst) {
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/bmp"), inst.root() + QStringLiteral("/bmp")));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    // Each section's picture box in the unit view as painted, in section order.
    QString drawing()
    {
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        EXPECT_NE(view, nullptr);
        QCoreApplication::processEvents();
        if (view)
            view->viewport()->grab();
        QStringList boxes;
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            const QRect r = unit().GetSezione(i)->m_rcPicture.normalized();
            boxes << QStringLiteral("%1:%2,%3 %4x%5").arg(i).arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
        }
        return boxes.join(QLatin1Char('|'));
    }
    void open(int idOffer)
    {
        ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1) << boxes().toStdString();
    }
};

// 2026-47 (KOR-030) opened, then 2026-3 and 2026-47 again: the same drawing
// and construction type.
TEST_F(SecondOfferDrawingAppTest, AKorvinOpenedAgainIsDrawnAsTheFirstTime)
{
    startWithPictures();
    ASSERT_NO_FATAL_FAILURE(open(27));
    const int construction = unit().m_tipoCostruzione;
    const QString first = drawing();
    ASSERT_NO_FATAL_FAILURE(open(4));
    ASSERT_NO_FATAL_FAILURE(open(27));
    EXPECT_EQ(unit().m_tipoCostruzione, construction);
    EXPECT_EQ(drawing().toStdString(), first.toStdString());
}

// A Korvin made through "Start..." is drawn as it is drawn once saved and
// opened again.
TEST_F(SecondOfferDrawingAppTest, AKorvinMadeThroughStartIsDrawnAsWhenReopened)
{
    startWithPictures();
    newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("2000")));
    ASSERT_EQ(unit().SERIEMAC, 10);
    const int construction = unit().m_tipoCostruzione;
    const QString made = drawing();
    save();
    const int id = unit().IDOffer;
    ASSERT_GT(id, 0);
    ASSERT_NO_FATAL_FAILURE(open(id));
    EXPECT_EQ(unit().m_tipoCostruzione, construction);
    EXPECT_EQ(drawing().toStdString(), made.toStdString());
}

} // namespace
