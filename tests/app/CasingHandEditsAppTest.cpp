// The casing of a unit with hand edits settles in one run: the gymnasium
// unit of the sample offer 2026-3, its coil calculated on its page, priced
// with F3 and "Modalità CAD" entered (production mode), the right wall's
// first panel of module 1 made a door with a cut-out in its machining
// dialog and module 2's right-wall panel given a cut-out. The skips off, a
// division and layout on what the first left gives the same state to the
// byte (before, the section's door followed the hand-made door one run
// late: the layout placed the section's door from the section's door
// fields, which the hand-made door set only after the layout); the skips
// on, a division and layout on what the last left is skipped, and so is
// F3's layout, and the check mode (laying each skip out all the same) finds
// no difference.

#include "support/TestSupport.h"
#include "GymnasiumFixture.h"

#include "offer/CasingCache.h"
#include "offer/OfferExecutive.h"
#include "offer/CasingRuns.h"
#include "offer/PanelFields.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/Settings.h"
#include "production/PanelMachinings.h"
#include "production/ui/DlgLavorazioni.h"
#include "production/ui/ProduzioneDwgView.h"
#include "sections/framework/BaseSect.h"

#include <QRadioButton>

#include "platform/ProgramMessages.h"

namespace {

using qv::test::typeInto;

class CasingHandEditsTest : public qv::test::GymnasiumTest {
protected:
    void TearDown() override
    {
        qv::SetCasingSkips(true);
        qv::test::GymnasiumTest::TearDown();
        CProduzioneDwgBase::resetEngine();
    }
    void pressF3()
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
    // 2026-3 with its coil calculated, priced with F3 and shown in CAD mode.
    void openInCadMode()
    {
        openGymnasium();
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("DisegniPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/disegni/"));
        openCoilPage();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        pressF3();
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        command(32860);
        ASSERT_TRUE(frame->m_bCadMode) << boxes().toStdString();
        ASSERT_TRUE(unit().m_bModoProduzione);
        QApplication::processEvents();
        m_boxes.clear();
    }
    // The machining dialog of a panel: a 200 x 100 rectangle at its corner,
    // the panel made a door when asked.
    int cut(int module, int wall, int index, bool door)
    {
        return qv::production::OpenPanelMachinings(frame->document(), module, wall, index, frame, 1,
                                                   [door](CDlgLavorazioni &d) {
            d.radio(CDlgLavorazioni::ID_RECTANGLE)->click();
            typeInto(d.edit(CDlgLavorazioni::ID_WIDTH), QStringLiteral("200"));
            typeInto(d.edit(CDlgLavorazioni::ID_HEIGHT), QStringLiteral("100"));
            typeInto(d.edit(CDlgLavorazioni::ID_X), QStringLiteral("0"));
            typeInto(d.edit(CDlgLavorazioni::ID_Y), QStringLiteral("0"));
            d.button(CDlgLavorazioni::ID_ADD)->click();
            if (door)
                d.radio(CDlgLavorazioni::ID_KIND_DOOR)->click();
            d.button(1)->click();
            return d.result();
        });
    }
    const svilPann &panelAt(int module, int wall, int index)
    {
        return unit().m_moduli.at(module).pareti.at(wall).pannelli.at(index);
    }
};

TEST_F(CasingHandEditsTest, AUnitWithAHandMadeDoorAndAProductionEditSettlesInOneRun)
{
    ASSERT_TRUE(qv::CasingCheck());
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    ASSERT_GE(unit().m_moduli.size(), 2);
    const svilPann before = panelAt(0, 1, 0);
    ASSERT_EQ(pann::bDoor(before), 0);
    const double W = pann::x(before), H = pann::y(before);
    CBaseSect *section = unit().FindSezioneAtPosition(before, unit().m_moduli[0], false);
    ASSERT_NE(section, nullptr);
    ASSERT_EQ(cut(0, 1, 0, true), QDialog::Accepted) << boxes().toStdString();
    ASSERT_EQ(cut(1, 1, 0, false), QDialog::Accepted) << boxes().toStdString();
    ASSERT_EQ(unit().m_porteManuali.size(), 1);
    ASSERT_EQ(unit().m_pannelliManuali.size(), 2);

    // (In production mode the unit's length lays the casing out on its
    // modules as they stand; the layout's own division is the one that
    // divides it, as the executive layout's load does.)
    ASSERT_EQ(unit().m_moduloSelezionato, -1);
    // Skips on: the second division and layout starts from the state the
    // first left, and is skipped (checked: the check mode lays it out all
    // the same and compares).
    const long failures = qv::CasingCheckFailures();
    unit().CalcPannelli(true);
    const long divisions = qv::CasingSkipCount();
    unit().CalcPannelli(true);
    EXPECT_EQ(qv::CasingSkipCount(), divisions + 1);
    EXPECT_EQ(qv::CasingCheckFailures(), failures) << qv::CasingCheckReports().join(QLatin1Char('|')).toStdString();
    // Skips off: each division and layout runs; the second leaves the state
    // the first left, the door and the cut-outs where the user made them.
    qv::SetCasingSkips(false);
    unit().CalcPannelli(true);
    const QByteArray once = qv::CasingStateOf(unit());
    unit().CalcPannelli(true);
    EXPECT_TRUE(qv::CasingStateOf(unit()) == once);
    qv::CalcLunghezzaMacchina(unit());
    EXPECT_TRUE(qv::CasingStateOf(unit()) == once);
    EXPECT_EQ(pann::bDoor(panelAt(0, 1, 0)), 1);
    EXPECT_EQ(panelAt(0, 1, 0).lavorazioni.size(), 1);
    EXPECT_EQ(panelAt(1, 1, 0).lavorazioni.size(), 1);
    EXPECT_EQ(pann::bDoor(panelAt(1, 1, 0)), 0);
    // The section's door is the hand-made one: the panel's size on wall 1.
    EXPECT_DOUBLE_EQ(section->m_dLargPorta, W);
    EXPECT_DOUBLE_EQ(section->m_dAltPorta, H);
    EXPECT_EQ(section->m_nLatoPorta, 1);

    // Skips on again: F3's layouts skipped too, and no difference found.
    qv::SetCasingSkips(true);
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const long skips = qv::CasingSkipCount();
    const QByteArray priced = qv::CasingStateOf(unit());
    pressF3();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    EXPECT_GT(qv::CasingSkipCount(), skips);
    EXPECT_EQ(qv::CasingCheckFailures(), failures) << qv::CasingCheckReports().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(qv::CasingStateOf(unit()) == priced);
}

// The same edits saved, CAD mode left, the offer opened again and its
// executive layout loaded: the stored door gives its section its door; a
// division and layout on what the first left gives the same state.
TEST_F(CasingHandEditsTest, TheReopenedUnitWithItsStoredDoorSettlesInOneRun)
{
    ASSERT_NO_FATAL_FAILURE(openInCadMode());
    ASSERT_GE(unit().m_moduli.size(), 2);
    ASSERT_EQ(cut(0, 1, 0, true), QDialog::Accepted) << boxes().toStdString();
    ASSERT_EQ(cut(1, 1, 0, false), QDialog::Accepted) << boxes().toStdString();
    m_boxes.clear();
    save();
    ASSERT_FALSE(frame->document()->IsModified()) << boxes().toStdString();
    const int idOffer = unit().IDOffer;
    command(32860);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1) << boxes().toStdString();
    ASSERT_TRUE(qv::LoadEsecutivo(unit(), offers()));
    ASSERT_EQ(pann::bDoor(panelAt(0, 1, 0)), 1);
    qv::SetCasingSkips(false);
    qv::CalcLunghezzaMacchina(unit());
    const QByteArray once = qv::CasingStateOf(unit());
    qv::CalcLunghezzaMacchina(unit());
    EXPECT_TRUE(qv::CasingStateOf(unit()) == once);
}

} // namespace
