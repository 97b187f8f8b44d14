// The base frame's code on the structure bill: the gymnasium unit of the
// sample offer 2026-3, its coil calculated on its page and priced with F3;
// in "Selezione grandezza" the base frame 2 ("Basamento in profilato
// zincato 150 mm": a channel base, TIPO 2, priced by weight, TIPOCOSTO 1)
// chosen. Its bill row's code takes the base's name once: every layout
// works the base cost out again (each module's weight does), and before, it
// added the name to the code each time, so the code grew with every layout.
// F3 twice, two divisions and layouts, the offer saved and opened again
// and F3: the code stays "PB110" and the name.

#include "GymnasiumFixture.h"

#include "bills/BillList.h"
#include "core/CoreGrid.h"

#include "offer/CasingCache.h"
#include "offer/CasingRuns.h"
#include "platform/ProgramMessages.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QComboBox>
#include <QDialogButtonBox>

namespace {

class BaseFrameCodeAppTest : public qv::test::GymnasiumTest {
protected:
    void priceWithF3()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        QTest::keyClick(frame, Qt::Key_F3);
        QApplication::processEvents();
    }
    QString baseCode() { return unit().m_componentiStruttura.value(5).codice; }
    // The codes of the bill list's rows (its code column) that name the base.
    QStringList billBaseCodes(const QString &name)
    {
        CCoreGrid grid;
        qv::bills::FillBillList(unit(), grid);
        QStringList codes;
        for (int r = 1; r <= grid.GetRowCount(); ++r)
            if (grid.GetText(r, 9).contains(name))
                codes << grid.GetText(r, 9);
        return codes;
    }
};

TEST_F(BaseFrameCodeAppTest, TheChannelBaseCodeTakesTheBaseNameOnceHoweverOftenTheCasingIsLaidOut)
{
    ASSERT_NO_FATAL_FAILURE(openPriced());
    bool seen = false;
    qv::test::whenModal<CSelAHUDlgSheet>([&seen](CSelAHUDlgSheet *w) {
        seen = true;
        qv::test::chooseData(w->page1()->controlAs<QComboBox>(1210), 2);
        qv::test::pressOk(w);
        if (w->isVisible())
            w->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    QAction *a = frame->action(32774);
    ASSERT_NE(a, nullptr);
    a->trigger();
    ASSERT_TRUE(seen);
    ASSERT_EQ(unit().Basamento, 2) << boxes().toStdString();
    const QString name = QStringLiteral("Basamento in profilato zincato 150 mm");
    priceWithF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    // Row 5 of the bill is the row of the code "PB110" (the sample's
    // structure components): the code is that code and the base's name.
    const QString code = baseCode();
    EXPECT_EQ(code, QStringLiteral("PB110") + name);
    EXPECT_EQ(billBaseCodes(name), QStringList{code});
    priceWithF3();
    EXPECT_EQ(baseCode(), code);
    // The layouts without a price between them (each division and layout
    // works the base cost out again).
    qv::SetCasingSkips(false);
    qv::CalcLunghezzaMacchina(unit());
    qv::CalcLunghezzaMacchina(unit());
    qv::SetCasingSkips(true);
    EXPECT_EQ(baseCode(), code);
    save();
    ASSERT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    const int idOffer = unit().IDOffer;
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1) << boxes().toStdString();
    ASSERT_EQ(unit().Basamento, 2);
    priceWithF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    EXPECT_EQ(baseCode(), code);
    EXPECT_EQ(billBaseCodes(name), QStringList{code});
}

} // namespace
