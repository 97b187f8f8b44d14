// The unit's own figures in the running program: after the size is chosen
// and sections are inserted as the palette inserts them, the information
// bar shows the unit's length and height, and its weight once F3 has
// weighed its casing.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/InfoBar.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"

#include <QLabel>

namespace {

using qv::test::RunningProgramTest;

class UnitFiguresAppTest : public RunningProgramTest {};

TEST_F(UnitFiguresAppTest, InformationBarShowsTheUnitsLengthHeightAndWeight)
{
    start();
    newBrenvikMUnit();
    ASSERT_EQ(unit().IDMacchina, 4);
    CMyDialogBar *bar = frame->infoBar();
    // BRM-042: a size without sections has no length or weight yet (not
    // the 40 mm of its two end profiles, nor 0 kg).
    EXPECT_EQ(bar->text(1160), QStringLiteral("-"));
    EXPECT_EQ(bar->text(1162), QStringLiteral("-"));

    // A junction between two empty plenums, inserted at the end as the palette does.
    for (int type : {16, 25, 16})
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(type) | (0xFFFFu << 16), 65000);
    ASSERT_EQ(unit().GetNumSezioni(), 3);
    // Each empty plenum's page gives it the default of its length choice
    // (accessory 166, value 447: 500 mm); the junction is one profile offset long.
    EXPECT_EQ(unit().GetSezione(0)->GetLunghezza(), 500);
    EXPECT_EQ(unit().GetSezione(1)->GetLunghezza(), 20);
    // Length 500 + 20 + 500 and the two end profiles; height: the sections'
    // outer height, 670 and two panels of 50 mm, on the 100 mm base frame.
    EXPECT_EQ(bar->text(1160), QStringLiteral("(LxWxH) : 1060x1020x770 + 100 mm"));
    // Sections' weight: 27.5 kg per metre of section of size 4, each rounded
    // from half a kilo more: 500 -> 13.75 -> 14 twice, 20 -> 0.55 -> 1. The
    // unit's weight adds the casing (profiles, panels, base frame), which F3
    // weighs: until then the bar shows none.
    EXPECT_DOUBLE_EQ(unit().m_pesoSezioni, 29.0);
    EXPECT_EQ(bar->text(1162), QStringLiteral("-"));
    // F3 keeps the user's two plenums and the junction (the arrangement
    // removes no plenum the user put in) and weighs the casing of their
    // transport module: the unit is priced and the bar shows its weight, the
    // sections' 29 kg and the casing's, with no message.
    QString shown;
    frame->runPriceSheet = [&shown](CDlgPrezziSheet &sheet) {
        shown = sheet.page()->priceLabel()->text();
        sheet.OnOK();
        return sheet.result();
    };
    m_boxes.clear();
    command(32778);
    EXPECT_EQ(types(), (QList<int>{16, 25, 16}));
    ASSERT_TRUE(unit().HasPrice()) << shown.toStdString() << boxes().toStdString();
    EXPECT_FALSE(shown.contains(UserText(17153, QString()))) << shown.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_DOUBLE_EQ(unit().m_pesoSezioni, 29.0);
    EXPECT_GT(unit().m_weight, 29.0);
    EXPECT_EQ(bar->text(1162), QString::asprintf("%.1f kg", unit().m_weight));
}

} // namespace
