// The protection class of an explosion-proof plug fan on the fan page of a
// Korvin unit whose installation enables ZIEHL ABEGG: any construction
// chosen becomes the plug fan the maker builds, and its explosion-proof
// motor execution shows the class under the motor (its series the first
// one); the standard execution hides it again.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "platform/ProgramMessages.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/framework/ui/SectionGrid.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

class FanProtectionClassAppTest : public qv::test::RunningProgramTest {
protected:
    void chooseAccessory(CVentilView *page, int accessory, int value)
    {
        CSectionGrid *grid = page->Grid();
        const int row = grid->Logic().FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        auto *combo = qobject_cast<QComboBox *>(grid->ValueWidget(row));
        ASSERT_NE(combo, nullptr);
        const int i = combo->findData(value);
        ASSERT_GE(i, 0) << value;
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }
};

TEST_F(FanProtectionClassAppTest, AnExplosionProofZiehlPlugFanShowsItsClass)
{
    start([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE COSTRUTTORI SET FLAG05 = 1")});
    });
    qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1038)->click(); });
    qv::test::whenModal<CSelAHUDlgSheet>([](CSelAHUDlgSheet *w) {
        auto *buttons = w->findChild<QDialogButtonBox *>();
        w->resize(1500, 1000);
        QApplication::processEvents();
        CSelAHUDlgPage1 *page = w->page1();
        auto *flow = page->controlAs<QLineEdit>(1009);
        flow->selectAll();
        QTest::keyClick(flow, Qt::Key_Backspace);
        QTest::keyClicks(flow, QStringLiteral("3000"));
        page->controlAs<QAbstractButton>(1080)->click();
        QTableWidget *grid = page->sizeGrid();
        grid->scrollToItem(grid->item(0, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        for (int press = 0; press < 4 && w->isVisible(); ++press)
            buttons->button(QDialogButtonBox::Ok)->click();
        if (w->isVisible())
            buttons->button(QDialogButtonBox::Cancel)->click();
    });
    command(33870);
    ASSERT_EQ(unit().SERIEMAC, 10);
    frame->resize(1400, 900);
    frame->show();
    CVentMandata *fan = nullptr;
    for (int i = 0; i < unit().GetNumSezioni() && !fan; ++i)
        fan = dynamic_cast<CVentMandata *>(unit().GetSezione(i));
    ASSERT_NE(fan, nullptr);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(fan->m_nPosizione - 1), 0);
    QCoreApplication::processEvents();
    CVentilView *page = nullptr;
    for (CVentilView *p : frame->findChildren<CVentilView *>())
        if (p->m_pSezione == fan)
            page = p;
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(fan->marca, int(CVentMandata::ZiehlAbegg));
    auto *protection = page->findChild<QLabel *>(QStringLiteral("explosionProtection"));
    ASSERT_NE(protection, nullptr);
    EXPECT_FALSE(protection->isVisible());

    // Any construction is the maker's plug fan.
    chooseAccessory(page, 51, 146);
    EXPECT_EQ(fan->GetValAccessorio(51), 507);
    EXPECT_EQ(fan->TIPOPALE, 3);
    // The explosion-proof execution: its class, the first series.
    chooseAccessory(page, 54, 153);
    EXPECT_EQ(fan->GetValAccessorio(54), 153);
    EXPECT_TRUE(protection->isVisible());
    EXPECT_EQ(protection->text(), QStringLiteral("Ex II 2G c II B T4"));
    EXPECT_EQ(fan->SERIE, 0);
    // Back to the standard execution: no class.
    chooseAccessory(page, 54, 154);
    EXPECT_FALSE(protection->isVisible());
    EXPECT_TRUE(protection->text().isEmpty());
}

} // namespace
