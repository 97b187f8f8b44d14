// The frame with the program's own junction, inspection and plenum kinds:
// the automatic arrangement places real sections with their pages, the unit
// view opens a section's page on a double click, and a saved unit comes back
// from the database with the same kinds.

#include "FrameFixture.h"
#include "app/SectionPages.h"
#include "app/TabView.h"
#include "app/UnitView.h"
#include "kinds/SampleMasterData.h"
#include "sections/framework/ui/BaseGrid.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/kinds/SectionKinds.h"
#include "sections/mixing/CamereMiscela.h"
#include "sections/other/GiunzioneSect.h"
#include "sections/other/Ispezione.h"
#include "sections/other/Plenum.h"

#include <QStackedWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace frametest;

namespace {

class RealKindsTest : public FrameTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_master.open());
        FrameTest::SetUp();
        // The program's kinds replace the test ones for their codes.
        qv::RegisterSectionKinds();
        qv::RegisterSectionPages();
        // The fan stays the test kind: its direction and arrangement are set here.
        COffer::RegisterSectionClass(21, [](int c) { return new Sect(c); });
        // The filters stay the test's own here: the arrangement reads their marks.
        for (int code : {9, 10, 11})
            COffer::RegisterSectionClass(code, [](int c) { return new Sect(c); });
        // So does the section of code 5: the arrangement reads its marks.
        COffer::RegisterSectionClass(5, [](int c) { return new Sect(c); });
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        for (int code : {3, 4, 5, 6, 7, 8, 16, 24, 25, 26, 42})
            COffer::UnregisterSectionClass(code);
        for (int code : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 24, 25, 26, 42})
            CMainFrame::UnregisterSectionView(code);
        m_master.close();
    }
    // The page a section's tab view holds.
    QWidget *pageOf(int index)
    {
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(index));
        return tabs ? tabs->GetTabView(0) : nullptr;
    }
    kindstest::SampleMasterData m_master;
};

TEST_F(RealKindsTest, AutomaticSectionsAreTheProgramsKindsWithTheirPages)
{
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=1\nMAXLENMODULO1=90000\nMAXLENMODULO2=90000\nSTEPLEN=50\n");
    frame->OnNewOffer();
    unit().IDMacchina = 5;
    unit().AUTOGIUNZIONE = 0;
    unit().m_profilo0 = 40;
    build({5, 9, 11, 21});
    at(1)->ownModule = true;  // needs a transport module of its own
    at(2)->mark = 2;          // asks for an inspection in front of it
    at(3)->direction = true;  // the fan blows into the section before it
    frame->CheckDimensionLimits(false);

    // Junctions around the own-module section; an inspection before the bag
    // filter; an empty section in front of the fan, marked as its plenum.
    EXPECT_EQ(types(), (QList<int>{5, 25, 9, 25, 26, 11, 16, 21, 24}));
    expectViewsFollowSections();
    auto *junction = dynamic_cast<CGiunzioneSect *>(unit().GetSezione(1));
    auto *inspection = dynamic_cast<CIspezione *>(unit().GetSezione(4));
    auto *plenum = dynamic_cast<CPlenum *>(unit().GetSezione(6));
    ASSERT_TRUE(junction && inspection && plenum);
    EXPECT_TRUE(plenum->IsFanPlenum());
    EXPECT_EQ(plenum->BalancingMode(), CPlenum::KindEmpty);
    EXPECT_NE(dynamic_cast<CPlenum *>(unit().GetSezione(8)), nullptr); // the fan's own balancing section

    // Sized with the unit's size: a junction is one profile offset long.
    unit().SetMacchina(unit().IDMacchina, 99, 99);
    EXPECT_EQ(junction->GetLunghezza(), 40);

    // Their pages: the grid page for junctions and inspections, the plenum page for plenums.
    EXPECT_NE(qobject_cast<CBaseGrid *>(pageOf(1)), nullptr);
    EXPECT_EQ(qobject_cast<CPlenumView *>(pageOf(1)), nullptr);
    EXPECT_NE(qobject_cast<CBaseGrid *>(pageOf(4)), nullptr);
    EXPECT_NE(qobject_cast<CPlenumView *>(pageOf(6)), nullptr);
    EXPECT_NE(qobject_cast<CPlenumView *>(pageOf(8)), nullptr);

    // The fan turned away: its plenum goes, the rest stays.
    at(7)->direction = false;
    frame->CheckDimensionLimits(false);
    EXPECT_EQ(types(), (QList<int>{5, 25, 9, 25, 26, 11, 21, 24}));
    expectViewsFollowSections();
}

TEST_F(RealKindsTest, DoubleClickInTheUnitViewOpensTheSectionsPage)
{
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\nMAXLENMODULO1=0\nMAXLENMODULO2=0\n");
    frame->resize(1000, 700);
    frame->show();
    frame->OnNewOffer();
    unit().SERIEMAC = 1; // a modular unit draws its section pictures
    unit().IDMacchina = 5;
    insert(25);
    insert(26);
    insert(24);
    unit().SetMacchina(unit().IDMacchina, 99, 99);
    ASSERT_EQ(types(), (QList<int>{25, 26, 24}));
    auto *view = qobject_cast<CCTAView *>(frame->unitView());
    ASSERT_NE(view, nullptr);
    view->viewport()->update();
    view->grab();

    CBaseSect *inspection = unit().GetSezione(1);
    ASSERT_FALSE(inspection->m_rcPicture.isEmpty());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, inspection->m_rcPicture.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->viewStack()->currentWidget(), frame->m_sectionViews.value(1));
    EXPECT_EQ(CMainFrame::SectionOf(frame->viewStack()->currentWidget()), inspection);
}

TEST_F(RealKindsTest, SavedUnitComesBackWithTheSameKinds)
{
    useOfferCopy();
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\n");
    frame->OnNewOffer();
    build({3, 25, 9, 26});
    insert(16);
    ASSERT_EQ(types(), (QList<int>{3, 25, 9, 26, 16}));
    auto *plenum = dynamic_cast<CPlenum *>(unit().GetSezione(4));
    ASSERT_NE(plenum, nullptr);
    // The user picks the length on the plenum's page.
    chooseOnPage(4, 166, 450);
    ASSERT_EQ(plenum->GetValAccessorio(166), 450);
    frame->OnSaveOffer();
    const int idOffer = unit().IDOffer;
    ASSERT_NE(idOffer, -1) << boxes.texts().join(QLatin1Char('|')).toStdString();

    frame->OnNewOffer();
    ASSERT_EQ(qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1);
    EXPECT_EQ(types(), (QList<int>{3, 25, 9, 26, 16}));
    EXPECT_NE(dynamic_cast<CGiunzioneSect *>(unit().GetSezione(1)), nullptr);
    EXPECT_NE(dynamic_cast<CIspezione *>(unit().GetSezione(3)), nullptr);
    auto *back = dynamic_cast<CPlenum *>(unit().GetSezione(4));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->BalancingMode(), CPlenum::KindEmpty);
    EXPECT_EQ(back->GetValAccessorio(166), 450);
    EXPECT_EQ(shownOnPage(4, 166), 450);
    expectViewsFollowSections();
}

// The sections of the compact lines' accessory options, inserted as the
// palette does (the option's code with the section type): the heater with
// its own page, calculated there as the user does, and the two damper boxes
// of an option with the grid page; removing the option's sections takes both
// boxes.
TEST_F(RealKindsTest, AccessoryOptionSectionsComeWithTheirPages)
{
    setOptions("OPENSELAHU=0\nAUTOISPEZIONE=0\nMAXTEMPOUT=50\nMAXTEMPWARNING=40\nTIPOCALCBATTELET=0\n"
               "TIPOPRICEBATTELET=0\nMAXLENMODULO1=90000\nMAXLENMODULO2=90000\n");
    qv::RegisterCoilSections();
    qv::RegisterMixingSections();
    frame->OnNewOffer();
    unit().IDMacchina = 3;
    unit().Portata = 3000;
    unit().AUTOGIUNZIONE = 0;
    const auto insertFor = [&](int code, int type) {
        qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_INSERTSECTION, quintptr(type) | (quintptr(code) << 16),
                               65000);
    };
    insertFor(214, 6);
    insertFor(200, 5);
    insertFor(214, 6);
    ASSERT_EQ(types(), (QList<int>{6, 5, 6}));
    expectViewsFollowSections();
    EXPECT_EQ(unit().GetSezione(0)->m_nAccType, 214);
    EXPECT_EQ(unit().GetSezione(1)->m_nAccType, 200);
    EXPECT_EQ(unit().GetSezione(2)->m_nAccType, 214);
    EXPECT_NE(qobject_cast<CBaseGrid *>(pageOf(0)), nullptr);
    EXPECT_NE(qobject_cast<CBaseGrid *>(pageOf(2)), nullptr);

    auto *page = qobject_cast<CBatteriaElettricaView *>(pageOf(1));
    ASSERT_NE(page, nullptr);
    auto *heater = dynamic_cast<CBatteriaElettricaSect *>(unit().GetSezione(1));
    ASSERT_NE(heater, nullptr);
    heater->CalcLunghezza(3);
    const auto type = [](QLineEdit *edit, const QString &text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    };
    type(page->InletTempEdit(), QStringLiteral("15"));
    type(page->PowerEdit(), QStringLiteral("20"));
    type(page->StagesEdit(), QStringLiteral("3"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(heater->DELTA, 19.91);
    // A new unit calculates its treatments: the heater heats the winter air
    // that reaches the coils, not the 15 °C typed before; a new unit is a
    // Pradel, which treats its room air (20 °C): out at 39.91 °C.
    EXPECT_DOUBLE_EQ(heater->Tgin, 20.0);
    EXPECT_DOUBLE_EQ(unit().TempIngressoInv, 20.0);
    EXPECT_EQ(page->OutletTempEdit()->text(), QStringLiteral("39.91"));

    // Clearing the option: each section with its code goes through the frame,
    // as the palette removes them.
    for (int i = 0; i < unit().GetNumSezioni();) {
        if (unit().GetSezione(i)->m_nAccType == 214)
            qv::SendProgramMessage(frame.get(), OWNMSG_WINDOWS_DELETESECTION, quintptr(i), 0);
        else
            ++i;
    }
    EXPECT_EQ(types(), (QList<int>{5}));
    expectViewsFollowSections();
}

} // namespace
