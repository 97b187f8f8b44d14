// The unit's own figures in the running program: after the size is chosen
// and sections are inserted as the palette inserts them, the information
// bar shows the unit's length, height and weight.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/InfoBar.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"

namespace {

using qv::test::RunningProgramTest;

class UnitFiguresAppTest : public RunningProgramTest {};

TEST_F(UnitFiguresAppTest, InformationBarShowsTheUnitsLengthHeightAndWeight)
{
    start();
    newBrenvikMUnit();
    ASSERT_EQ(unit().IDMacchina, 4);
    CMyDialogBar *bar = frame->infoBar();
    // BRM-042: outer size 1020 x 770 mm, inner height 670 mm. Only the size:
    // the two end profiles of the profile series (2 x 20) and the inner
    // height; no section weighs anything.
    EXPECT_EQ(bar->text(1160), QStringLiteral("(LxWxH) : 40x1020x670 mm"));
    EXPECT_EQ(bar->text(1162), QStringLiteral("0.0 kg"));

    // A junction between two empty plenums, inserted at the end as the palette does.
    for (int type : {16, 25, 16})
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(type) | (0xFFFFu << 16), 65000);
    ASSERT_EQ(unit().GetNumSezioni(), 3);
    // Each empty plenum's page gives it the default of its length choice
    // (accessory 166, value 447: 500 mm); the junction is one profile offset long.
    EXPECT_EQ(unit().GetSezione(0)->GetLunghezza(), 500);
    EXPECT_EQ(unit().GetSezione(1)->GetLunghezza(), 20);
    // Length 500 + 20 + 500 and the two end profiles; height: the sections'
    // outer height, 670 and two panels of 50 mm.
    EXPECT_EQ(bar->text(1160), QStringLiteral("(LxWxH) : 1060x1020x770 mm"));
    // Sections' weight: 27.5 kg per metre of section of size 4, each rounded
    // from half a kilo more: 500 -> 13.75 -> 14 twice, 20 -> 0.55 -> 1. The
    // bar adds the casing (profiles, panels, base frame) and shows the weight
    // the printout prints.
    EXPECT_DOUBLE_EQ(unit().m_pesoSezioni, 29.0);
    const double printed = unit().CalcPesoTotale(true, false);
    EXPECT_GT(printed, 29.0);
    EXPECT_EQ(bar->text(1162), QString::asprintf("%.1f kg", printed));
}

} // namespace
