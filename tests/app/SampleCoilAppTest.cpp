// The water coil of the sample offer 2026-3 in the running program: opened
// from the offer archive, the gymnasium unit holds its heating coil with the
// values the offer stores, and the unit view draws it with its length.

#include "ProgramFixture.h"

#include "app/InfoBar.h"
#include "app/UnitView.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

using qv::test::RunningProgramTest;

class SampleCoilAppTest : public RunningProgramTest {};

TEST_F(SampleCoilAppTest, GymnasiumUnitShowsItsHeatingCoilWithItsLength)
{
    // The installation with the sample's section pictures.
    start([](qv::test::Installation &inst) {
        ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/bmp"), inst.root() + QStringLiteral("/bmp")));
    });
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1)
        << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    // Inspection, separator, junction, inspection and the heating coil.
    ASSERT_EQ(unit().GetNumSezioni(), 5);
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(4));
    ASSERT_NE(coil, nullptr);
    EXPECT_EQ(coil->m_nIdSezOfferta, 405);
    EXPECT_EQ(coil->Ranghi, 2);
    EXPECT_DOUBLE_EQ(coil->Potenza, 46698.0);   // 54.3 kW in kcal/h
    EXPECT_DOUBLE_EQ(coil->PortataLiq, 4670.0);  // l/h
    EXPECT_DOUBLE_EQ(coil->Tgin, -5.0);
    EXPECT_DOUBLE_EQ(coil->Tgout, 22.0);
    // Its length: the standard coil length of size 5 (520 mm) on the 50 mm
    // step of the installation. The unit: 500 + 400 + 20 + 500 + 550 and the
    // two end profiles of 20 mm.
    EXPECT_EQ(coil->GetLunghezza(), 550);
    EXPECT_EQ(unit().m_lunghezzaMacchina, 2010);

    frame->resize(1200, 800);
    frame->show();
    auto *view = qobject_cast<CCTAView *>(frame->unitView());
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    view->viewport()->update();
    view->viewport()->grab();
    // The information bar gives the unit's length with the coil's, and its
    // height on the 100 mm base frame, as the printout does.
    EXPECT_EQ(frame->infoBar()->text(1160), QStringLiteral("(LxWxH) : 2010x1150x850 + 100 mm"));
    // Drawn: the coil has a place of its own, apart from the separator's and
    // wider than the 400 mm separator's picture.
    CBaseSect *separator = unit().GetSezione(1);
    const QRect c = coil->m_rcPicture.normalized();
    const QRect s = separator->m_rcPicture.normalized();
    ASSERT_GT(c.width(), 0);
    ASSERT_GT(s.width(), 0);
    EXPECT_FALSE(c.intersects(s));
    EXPECT_GT(c.width(), s.width());

    // A double click on the coil opens its page, ready to calculate again.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, c.center());
    QCoreApplication::processEvents();
    CBatteriaBaseView *page = nullptr;
    for (CBatteriaBaseView *p : frame->findChildren<CBatteriaBaseView *>())
        if (p->isVisible())
            page = p;
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->CalcButton()->isEnabled());
    EXPECT_EQ(coil->Ranghi, 2);
}

} // namespace
