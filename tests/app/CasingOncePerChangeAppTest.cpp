// The casing of a unit (its module division and panels) is laid out once per
// step of a user's action, not once per step of the automatic arrangement
// that the action runs: the arrangement's steps read the junction lists and
// the unit's length, and the casing follows the arrangement it ends with.
// Counted through the panel computation's own count of its runs.

#include "GymnasiumFixture.h"

#include "app/InfoBar.h"
#include "offer/CasingRuns.h"
#include "offer/PanelFields.h"

namespace {

class CasingOncePerChangeAppTest : public qv::test::GymnasiumTest {
protected:
    // F3 with the price sheet left with OK; the casing runs it took.
    long priceWithF3()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        const long before = qv::CasingRunCount();
        QTest::keyClick(frame, Qt::Key_F3);
        return qv::CasingRunCount() - before;
    }
    // What the casing holds: module lengths, each wall's panels, the weight.
    QStringList casing()
    {
        QStringList list;
        for (const infoPannelliSezione &M : unit().m_moduli) {
            list << QStringLiteral("module %1").arg(M.lunghezza);
            for (const infoPareteSezione &W : M.pareti)
                for (const svilPann &p : W.pannelli)
                    list << QStringLiteral("%1/%2/%3/%4").arg(pann::posx(p)).arg(pann::posy(p)).arg(pann::lucex(p)).arg(pann::lucey(p));
        }
        list << QString::number(unit().m_weight, 'f', 3) << QString::number(unit().GetPesoTotale(), 'f', 3);
        return list;
    }
};

// 2026-3 opened: the load and the arrangement divide it into its modules
// and its price lays the casing out, once (before, the load, the
// arrangement and the price each laid it out). Its coil calculated: the
// unit recalculated once. F3 (the arrangement, the sheet's price and its
// OK): the arrangement's division and layout finds the state the
// recalculation's left and is skipped, the price lays out on its working
// values, so once; a second F3 on the unchanged unit finds every layout's
// state where the first left it and lays nothing out, and leaves the same
// casing, price and weight.
TEST_F(CasingOncePerChangeAppTest, OpenCalculateAndF3LayTheCasingOutOncePerStep)
{
    const long beforeOpen = qv::CasingRunCount();
    ASSERT_NO_FATAL_FAILURE(openGymnasium());
    EXPECT_EQ(qv::CasingRunCount() - beforeOpen, 1);

    ASSERT_NO_FATAL_FAILURE(openCoilPage());
    const long beforeCalc = qv::CasingRunCount();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    QCoreApplication::processEvents();
    EXPECT_EQ(qv::CasingRunCount() - beforeCalc, 1);

    EXPECT_EQ(priceWithF3(), 1);
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(unit().m_moduli.size(), 2);
    const Currency price = unit().m_price;
    const QStringList first = casing();
    const QString bar = frame->infoBar()->text(1160);

    EXPECT_EQ(priceWithF3(), 0);
    EXPECT_EQ(unit().m_price, price);
    EXPECT_EQ(casing(), first);
    EXPECT_EQ(frame->infoBar()->text(1160), bar);
}

} // namespace
