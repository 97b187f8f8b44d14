// The advanced options tab of a water coil: added to the coil's tab view when
// SHOWADVOPTION is 2, disabled for a DBM coil, and, for a TPS-IMP coil, the
// candidates of its last calculation in a grid where one row at a time is
// ticked; the manual dimension and header choices with what they reset.

#include "kinds/KindsFixture.h"

#include "app/TabView.h"
#include "core/Language.h"
#include "core/Options.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"
#include "sections/coils/ui/CoilAdvancedOptionView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using namespace kindstest;

namespace {

class CoilAdvancedOptionsTest : public KindsTest {
protected:
    void SetUp() override
    {
        KindsTest::SetUp();
        unit->Portata = unit->Portatarip = 3000;
        unit->Alt1 = unit->Alt1Rip = unit->ALTEZZA2 = 490;
        unit->Base1 = unit->Base1Rip = 700;
        unit->Base = 800;
        unit->Altezza = 550;
        setOption("SHOWADVOPTION", 2);
        setOption("BATTERIAVER", 1);
    }
    // A coil of the unit and its tab view as the frame makes it.
    CBatteriaSect *open(int code)
    {
        auto *c = add<CBatteriaSect>(code);
        renumber();
        c->CalcLunghezza(3);
        view.reset(qv::CreateBatteriaTabView(c, nullptr));
        return c;
    }
    CTabFormView *tabs() const { return qobject_cast<CTabFormView *>(view.get()); }
    CCoilAdvancedOptionView *options() const { return qobject_cast<CCoilAdvancedOptionView *>(tabs()->GetTabView(1)); }
    void refresh() { qv::SendProgramMessage(options(), OWNMSG_WINDOWS_REFRESHVIEW, 0, 0); }
    QCheckBox *box(int id) const { return qobject_cast<QCheckBox *>(options()->Control(id)); }
    static QString text(int id) { return InterfaceLanguage().GetText(id); }
    // A candidate of a TPS-IMP calculation: model text, capacity kW (14),
    // outlet air (8), outlet humidity (21), air drops (3 dry, 4 wet), weight
    // (56), surface (39), water kg/s (18), sensible ratio (16).
    static COILMULTIRESULT candidate(const QString &model, double kw, double tout)
    {
        COILMULTIRESULT r;
        for (int i = 0; i < COILMULTIRESULT::Size; ++i)
            r.Set(i, 0.0);
        r.Set(46, model);
        r.Set(14, kw);
        r.Set(8, tout);
        r.Set(21, 88.123);
        r.Set(3, 60.0);
        r.Set(4, 72.456);
        r.Set(56, 41.6);
        r.Set(39, 35.5);
        r.Set(18, 0.75);
        r.Set(16, -0.2);
        return r;
    }

    std::unique_ptr<QWidget> view;
    qv::MessageBoxRecorder boxes;
};

} // namespace

TEST_F(CoilAdvancedOptionsTest, TheTabComesWithOption2BeforeTheCheckTab)
{
    // Cooling coil: coil page, advanced options, check tab.
    CBatteriaSect *cooling = open(3);
    ASSERT_EQ(tabs()->count(), 3);
    ASSERT_NE(options(), nullptr);
    EXPECT_EQ(options()->m_pSezione, cooling);
    EXPECT_EQ(tabs()->tabText(1), text(10220) + QStringLiteral(" - ") + text(16840));
    EXPECT_NE(qobject_cast<CBatteriaVerificaPage *>(tabs()->GetTabView(2)), nullptr);
    // A heating coil ahead of any cooling coil: no check tab.
    unit = std::make_unique<COffer>();
    unit->IDMacchina = 3;
    unit->SERIEMAC = 1;
    open(4);
    EXPECT_EQ(tabs()->count(), 2);
    EXPECT_NE(options(), nullptr);
    // Option 1: no advanced tab; the check tab is tab 1.
    setOption("SHOWADVOPTION", 1);
    unit = std::make_unique<COffer>();
    unit->IDMacchina = 3;
    unit->SERIEMAC = 1;
    open(3);
    ASSERT_EQ(tabs()->count(), 2);
    EXPECT_EQ(options(), nullptr);
    EXPECT_NE(qobject_cast<CBatteriaVerificaPage *>(tabs()->GetTabView(1)), nullptr);
}

TEST_F(CoilAdvancedOptionsTest, ADbmCoilShowsTheTabEmptyAndDisabled)
{
    CBatteriaSect *c = open(3);
    ASSERT_EQ(c->COSTRUTTORE, 1);
    refresh();
    for (int id : {1685, 1686, 1687, 1688, 1009, 1010, 1011, 1012, 1704, 1705, 1706, 1716})
        EXPECT_FALSE(options()->Control(id)->isEnabled()) << id;
    EXPECT_EQ(options()->Grid()->rowCount(), 0);
    // The header lists of a water coil: material and direction.
    EXPECT_EQ(options()->Combo(1704)->itemData(1).toInt(), 6);
    EXPECT_EQ(options()->Combo(1705)->count(), 3);
}

// A TPS-IMP coil (its library is not in this installation: the section holds
// what its calculation leaves, two candidates, the second applied).
TEST_F(CoilAdvancedOptionsTest, TpsImpCandidatesFillTheGridAndOneRowIsTicked)
{
    CBatteriaSect *c = open(3);
    c->COSTRUTTORE = 6;
    c->Ranghi = 4;
    c->m_bEsitoCalcolo = true;
    c->PrezzoBatteria = 100.0;
    c->NCircuiti = 12;
    c->Collin = QStringLiteral("DN40");
    c->RisultatiCalcolo.SetAtGrow(0, candidate(QStringLiteral("TPS 4R"), 31.25, 13.456));
    c->RisultatiCalcolo.SetAtGrow(1, candidate(QStringLiteral("TPS 6R"), 38.5, 11.004));
    c->NumCandidatiTps = 2;
    c->CandidatoTps = 2;
    refresh();
    EXPECT_TRUE(options()->Control(1685)->isEnabled());
    EXPECT_FALSE(options()->Control(1706)->isEnabled());
    EXPECT_EQ(options()->Combo(1706)->itemText(1), QStringLiteral("DN10"));
    QTableWidget *grid = options()->Grid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("TPS 4R A  12C IN DN40 OUT DN40 S"));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("31.25"));
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("13.46"));
    EXPECT_EQ(grid->item(0, 5)->text(), QStringLiteral("88.12"));
    EXPECT_EQ(grid->item(0, 6)->text(), QStringLiteral("72.46"));   // a cooling coil: the wet drop
    EXPECT_EQ(grid->item(1, 7)->text(), QStringLiteral("2"));
    EXPECT_EQ(grid->item(0, 8)->text(), QStringLiteral("42"));
    EXPECT_EQ(grid->item(0, 10)->text(), QStringLiteral("2700"));   // 0.75 kg/s x 3600
    EXPECT_EQ(grid->item(0, 11)->text(), QStringLiteral("0"));
    EXPECT_TRUE(grid->item(0, 2)->text().isEmpty());                // prices only for internal users
    EXPECT_EQ(grid->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(grid->item(1, 0)->checkState(), Qt::Checked);

    // Ticking the first row leaves it the only ticked row.
    grid->setCurrentCell(0, 0);
    qv::SendProgramMessage(options(), OWNMSG_WINDOWS_GRIDCELLCHANGED, 0, -99);
    EXPECT_EQ(grid->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(grid->item(1, 0)->checkState(), Qt::Unchecked);

    // A candidate without result stops the fill with its maker's message.
    COILMULTIRESULT failed;
    failed.Set(71, 2001.0);
    c->RisultatiCalcolo.SetAtGrow(1, failed);
    boxes.clear();
    refresh();
    EXPECT_EQ(grid->rowCount(), 1);
    ASSERT_EQ(boxes.texts().size(), 1);
    // 2001 is the 58th code of the maker's table (1, 4-39, 100-103,
    // 1050-1057, 1060-1062, 1064-1067, 1080, 2001).
    EXPECT_EQ(boxes.texts().first().toStdString(), text(1140638 + 57).toStdString());
    EXPECT_TRUE(boxes.texts().first().contains(QStringLiteral("2001")));
    EXPECT_EQ(CCoilAdvancedOptionView::CandidateErrorText(6, 9999), text(1140753));
    EXPECT_EQ(CCoilAdvancedOptionView::CandidateErrorText(6, 3), text(1140753));   // not in the table
    EXPECT_EQ(CCoilAdvancedOptionView::CandidateErrorText(5, 2), text(1140593));
    EXPECT_EQ(CCoilAdvancedOptionView::CandidateErrorText(5, 20), text(1140605));
    EXPECT_EQ(CCoilAdvancedOptionView::CandidateErrorText(1, -41), text(47400));
    EXPECT_TRUE(CCoilAdvancedOptionView::CandidateErrorText(9, 5).isEmpty());
}

TEST_F(CoilAdvancedOptionsTest, ManualChoicesSetAndClearTheirMembers)
{
    CBatteriaSect *c = open(3);
    c->COSTRUTTORE = 6;
    c->CollDimensioneData = 1;
    c->COLLDIMENSIONE = 3;
    c->COLLDIMENSIONEOUT = 2;
    refresh();
    EXPECT_TRUE(options()->Combo(1706)->isEnabled());
    EXPECT_EQ(options()->Combo(1706)->currentText(), QStringLiteral("DN20"));

    // Header size no longer given: both sizes back to the empty item.
    c->Ranghi = 4;
    QTest::mouseClick(box(1688), Qt::LeftButton);
    EXPECT_EQ(c->CollDimensioneData, 0);
    EXPECT_EQ(c->COLLDIMENSIONE, 0);
    EXPECT_EQ(c->COLLDIMENSIONEOUT, 0);
    EXPECT_EQ(options()->Combo(1706)->currentIndex(), 0);
    EXPECT_FALSE(options()->Combo(1706)->isEnabled());
    EXPECT_EQ(c->Ranghi, 0);   // to be calculated again

    // Finned dimensions given: they start from the coil's face, the overall
    // ones are dropped.
    c->FUORITUTTOL = 900;
    c->FuoriTuttoHDato = 1;
    refresh();
    box(1686)->setEnabled(true);
    QTest::mouseClick(box(1686), Qt::LeftButton);
    EXPECT_EQ(c->AlettatoDato, 1);
    EXPECT_DOUBLE_EQ(c->BaseAlettataData, c->BASE);
    EXPECT_DOUBLE_EQ(c->AltAlettataData, c->ALT);
    EXPECT_DOUBLE_EQ(c->FUORITUTTOL, -1.0);
    EXPECT_EQ(c->FuoriTuttoHDato, 0);
    EXPECT_TRUE(options()->Edit(1009)->isEnabled());
    EXPECT_FALSE(options()->Edit(1011)->isEnabled());
}

TEST_F(CoilAdvancedOptionsTest, CustomLengthForInternalUsersOnly)
{
    OptionTexts.insert(QStringLiteral("USOINTERNO"), QStringLiteral("USOINTERNO"));
    CBatteriaSect *c = open(3);
    for (int level : {10, 11}) {
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), level);
        refresh();
        EXPECT_EQ(!options()->CustomLengthCheck()->isHidden(), level > 10) << level;
        EXPECT_EQ(!options()->CustomLengthEdit()->isHidden(), level > 10) << level;
    }
    // Ticked: the coil's length; unticked: -1.
    QTest::mouseClick(options()->CustomLengthCheck(), Qt::LeftButton);
    EXPECT_EQ(c->m_nLunghezzaForzata, c->GetLunghezza());
    EXPECT_TRUE(options()->CustomLengthEdit()->isEnabled());
    QTest::mouseClick(options()->CustomLengthCheck(), Qt::LeftButton);
    EXPECT_EQ(c->m_nLunghezzaForzata, -1);
    EXPECT_FALSE(options()->CustomLengthEdit()->isEnabled());
    qv::Settings::instance().remove(QStringLiteral("Options"), QStringLiteral("USOINTERNO"));
    OptionTexts.remove(QStringLiteral("USOINTERNO"));
}
