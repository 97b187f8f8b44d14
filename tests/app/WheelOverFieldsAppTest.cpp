// The mouse wheel over a page scrolls the page: a list or number field the
// pointer passes over keeps its value unless the user chose it first.

#include "GymnasiumFixture.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QWheelEvent>

namespace {

class WheelOverFieldsAppTest : public qv::test::GymnasiumTest {
protected:
    // One notch of the wheel, down, over the middle of a widget.
    static void wheel(QWidget *w)
    {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
        QCoreApplication::processEvents();
    }
};

// 2026-3's coil page: every enabled list of the page, passed over with the
// wheel, keeps its choice; the list the user clicked into takes the wheel.
TEST_F(WheelOverFieldsAppTest, AListThePointerPassesOverKeepsItsChoice)
{
    ASSERT_NO_FATAL_FAILURE(openGymnasium());
    ASSERT_NO_FATAL_FAILURE(openCoilPage());
    QList<QComboBox *> lists;
    for (QComboBox *c : page->findChildren<QComboBox *>())
        if (c->isVisible() && c->isEnabled() && c->count() > 1 && c->currentIndex() + 1 < c->count())
            lists << c;
    ASSERT_FALSE(lists.isEmpty());
    for (QComboBox *c : lists) {
        SCOPED_TRACE(c->objectName().toStdString());
        c->clearFocus();
        const int before = c->currentIndex();
        wheel(c);
        EXPECT_EQ(c->currentIndex(), before);
    }
    QComboBox *chosen = lists.first();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    chosen->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(chosen->hasFocus());
    const int before = chosen->currentIndex();
    wheel(chosen);
    EXPECT_EQ(chosen->currentIndex(), before + 1);
}

} // namespace
