// The fan of a catalogue unit in the running program: a new Pradel unit made
// through the start dialog and the size wizard (filter, fan, plenum, coil).
// Its fan cannot be chosen while the coil downstream is not calculated, and
// the page says which section stops it.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "core/Language.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class FanPageAppTest : public qv::test::RunningProgramTest {
protected:
    // "Start...", Pradel (series 9), 2,000 m3/h at 2.8 m/s, the first size, OK.
    void newPradelUnit()
    {
        qv::test::whenModal<CDlgStart>([](CDlgStart *d) { d->control(1037)->click(); });
        qv::test::whenModal<CSelAHUDlgSheet>([](CSelAHUDlgSheet *w) {
            auto *buttons = w->findChild<QDialogButtonBox *>();
            w->resize(1500, 1000);
            QApplication::processEvents();
            CSelAHUDlgPage1 *page = w->page1();
            auto *series = page->controlAs<CDAOCombo>(1042);
            const int i = series->findData(9);
            if (i >= 0 && series->currentIndex() != i) {
                series->setCurrentIndex(i);
                emit series->activated(i);
            }
            for (const auto &[id, text] : {std::pair{1009, QStringLiteral("2000")}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = page->controlAs<QLineEdit>(id);
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Backspace);
                QTest::keyClicks(e, text);
            }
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
    }
    template <class Page> Page *pageOf(CBaseSect *section)
    {
        for (Page *p : frame->findChildren<Page *>())
            if (p->m_pSezione == section)
                return p;
        return nullptr;
    }
};

TEST_F(FanPageAppTest, APradelFanNamesTheCoilThatStopsItsSelection)
{
    // The installation holds the coil library as the installed program does.
    start([](qv::test::Installation &inst) {
        const QString lib = QStringLiteral("/libCalcdllPROK.so");
        ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + lib, inst.root() + lib));
    });
    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9);
    ASSERT_EQ(unit().GetNumSezioni(), 4);
    auto *fan = dynamic_cast<CVentMandata *>(unit().GetSezione(1));
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(3));
    ASSERT_NE(fan, nullptr);
    ASSERT_NE(coil, nullptr);
    CVentilView *fanPage = pageOf<CVentilView>(fan);
    CBatteriaBaseView *coilPage = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(fanPage, nullptr);
    ASSERT_NE(coilPage, nullptr);

    // The coil is not calculated: its pressure drop is not known, so neither
    // is the fan's duty point. The page says which section stops it.
    EXPECT_LT(coil->GetPerditaCarico(0), 0.0);
    m_boxes.clear();
    fanPage->ComputeButton()->click();
    EXPECT_EQ(fanPage->Results()->rowCount(), 0);
    EXPECT_EQ(fan->SELPOS, -1);
    EXPECT_EQ(fan->DPINTERNE, 0);
    const QString why = fanPage->MessageText();
    const QString coilName = InterfaceLanguage().GetText(coil->m_nIdDescr);
    ASSERT_FALSE(coilName.isEmpty());
    EXPECT_EQ(why, InterfaceLanguage().GetText(19405) + QStringLiteral(": ")
                       + InterfaceLanguage()
                             .GetText(19406)
                             .replace(QStringLiteral("(V1)"), coilName)
                             .replace(QStringLiteral("(V2)"), QStringLiteral("4")));

    // The coil page calculates the coil through the coil library.
    frame->show();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, 3, 0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(coilPage->CalcButton()->isEnabled());
    coilPage->CalcButton()->click();
    // The coil library answered: the coil has its rows and its capacity.
    EXPECT_GT(coil->Ranghi, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(coil->Potenza, 0.0);
    std::printf("fan page before the coil counts as calculated: %s\n", qPrintable(why));
}

} // namespace
