// The advanced options tab of a water coil: added to the coil's tab view when
// SHOWADVOPTION is 2, disabled for a DBM coil, and, for a TPS-IMP coil, the
// candidates of its last calculation in a grid where one row at a time is
// ticked and becomes the coil's selection; the manual dimension and header
// choices with what they reset.

#include "kinds/KindsFixture.h"

#include "app/TabView.h"
#include "core/Language.h"
#include "core/Options.h"
#include "platform/MessageBox.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CoilMakersLibrary.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"
#include "sections/coils/ui/CoilAdvancedOptionView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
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
    for (int id : {1685, 1686, 1687, 1688, 1009, 1010, 1011, 1012, 1704, 1705, 1706, 1716}) {
        EXPECT_FALSE(options()->Control(id)->isEnabled()) << id;
        EXPECT_EQ(options()->Control(id)->toolTip(), text(947365)) << id;   // greyed, saying why
    }
    EXPECT_FALSE(text(947365).trimmed().isEmpty());
    EXPECT_EQ(options()->Grid()->rowCount(), 0);
    // The header lists of a water coil: material and direction.
    EXPECT_EQ(options()->Combo(1704)->itemData(1).toInt(), 6);
    EXPECT_EQ(options()->Combo(1705)->count(), 3);
}

// A TPS-IMP coil calculated on its page: the candidates of the maker's
// library in the grid, the chosen one ticked; ticking another makes it the
// coil's selection; a candidate without result stops the fill with its
// maker's message.
TEST_F(CoilAdvancedOptionsTest, TpsImpCandidatesFillTheGridAndOneRowIsTicked)
{
    ASSERT_GT(AddStandardValues(QSqlDatabase::database(g_dsMacchine.connectionName())), 0);
    setOption("SHOWADVOPTION", 2);
    CBatteriaSect *c = open(3);
    view->show();
    auto *page = qobject_cast<CBatteriaBaseView *>(tabs()->GetTabView(0));
    ASSERT_NE(page, nullptr);
    // TPS-IMP, air 31 °C / 45 % cooled to 16 °C with water 7/12 °C.
    const auto choose = [page](int id, int data) {
        QComboBox *c = page->Combo(id);
        c->setCurrentIndex(c->findData(data));
        ASSERT_EQ(c->currentData().toInt(), data) << id;
        emit c->activated(c->currentIndex());
    };
    const auto type = [page](int id, const QString &text) {
        QLineEdit *e = page->Edit(id);
        e->selectAll();
        QTest::keyClicks(e, text);
    };
    choose(1238, 6);
    type(1009, QStringLiteral("31"));
    type(1011, QStringLiteral("45"));
    type(1012, QStringLiteral("7"));
    type(1013, QStringLiteral("12"));
    choose(1029, 2);
    type(1010, QStringLiteral("16"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_GT(c->Ranghi, 0) << boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_GE(c->NumCandidatiTps, 2);
    // The tab, when it opened, made the first candidate the coil's choice.
    EXPECT_EQ(c->SELPOS, 1);
    EXPECT_EQ(c->CandidatoTps, 1);

    refresh();
    EXPECT_TRUE(options()->Control(1685)->isEnabled());
    EXPECT_FALSE(options()->Control(1706)->isEnabled());
    EXPECT_EQ(options()->Combo(1706)->itemText(1), QStringLiteral("DN10"));
    QTableWidget *grid = options()->Grid();
    const int n = c->NumCandidatiTps;
    ASSERT_EQ(grid->rowCount(), n);
    for (int row = 0; row < n; ++row) {
        SCOPED_TRACE(row);
        const COILMULTIRESULT r = c->RisultatiCalcolo.GetAt(row);
        EXPECT_EQ(grid->item(row, 1)->text(),
                  QStringLiteral("%1 A  %2C IN %3 OUT %3 S").arg(r.GetText(46)).arg(c->NCircuiti).arg(c->Collin));
        EXPECT_EQ(grid->item(row, 3)->text(), QString::number(r.GetDouble(14)));
        EXPECT_EQ(grid->item(row, 4)->text(), QString::asprintf("%.2f", r.GetDouble(8)));
        EXPECT_EQ(grid->item(row, 6)->text(), QString::asprintf("%.2f", r.GetDouble(4)));   // the wet drop
        EXPECT_EQ(grid->item(row, 7)->text(), QString::number(row + 1));
        EXPECT_EQ(grid->item(row, 10)->text(), QString::number(r.GetDouble(18) * 3600.0));
        EXPECT_TRUE(grid->item(row, 2)->text().isEmpty());   // prices only for internal users
        EXPECT_EQ(grid->item(row, 0)->checkState(), row == 0 ? Qt::Checked : Qt::Unchecked);
    }

    // Ticking the last row, the cheapest, leaves it the only ticked row and
    // makes it the coil's selection: fewer rows, that candidate's capacity.
    const int rowsBefore = c->Ranghi;
    const COILMULTIRESULT last = c->RisultatiCalcolo.GetAt(n - 1);
    grid->setCurrentCell(n - 1, 0);
    qv::SendProgramMessage(options(), OWNMSG_WINDOWS_GRIDCELLCHANGED, 0, -99);
    for (int row = 0; row < n; ++row)
        EXPECT_EQ(grid->item(row, 0)->checkState(), row == n - 1 ? Qt::Checked : Qt::Unchecked) << row;
    EXPECT_EQ(c->SELPOS, n);
    EXPECT_EQ(c->CandidatoTps, n);
    EXPECT_EQ(c->Ranghi, int(last.GetDouble(31)));
    EXPECT_LT(c->Ranghi, rowsBefore);
    EXPECT_NEAR(c->Potenza, last.GetDouble(14) * 860.0, 1.0);

    // A candidate without result (its code in value 71), injected: the fill
    // stops there with the maker's message.
    auto &lib = qv::CoilMakers();
    const auto real = lib.tpsGetResult;
    lib.tpsGetResult = [real](COILMULTIRESULT &out, int i) {
        if (i != 2)
            return real(out, i);
        out.Clear();
        out.Set(71, 2001.0);
        return 2001;
    };
    c->SELPOS = 0;
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    qv::ResetCoilMakers();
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
