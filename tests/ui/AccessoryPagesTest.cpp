// The accessory pages of the wizard and the Pradel accessory dialog on a
// unit: which options a unit shows, where the choices land in the unit's
// accessory table and what the pages write when the wizard finishes.

#include "WizardFixture.h"

#include "wizard/AccessoriDlg.h"
#include "wizard/SelAHUDlgSheet.h"
#include "wizard/SelAccessori.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>

using namespace wizardtest;

namespace {

class AccessoryPagesTest : public WizardFixture {};

TEST_F(AccessoryPagesTest, CompactLinesHaveAThirdPage)
{
    const std::pair<int, int> cases[] = {{1, 2}, {8, 3}, {9, 3}, {10, 3}};
    for (const auto &[serie, pages] : cases) {
        useSerie(serie);
        CSelAHUDlgSheet sheet(QString(), nullptr, serie, m_unit.get(), &m_doc);
        EXPECT_EQ(sheet.GetPageCount(), pages) << serie;
        EXPECT_EQ(sheet.pageAccessori() != nullptr, pages == 3) << serie;
    }
}

TEST_F(AccessoryPagesTest, Series8PageNeverShownWritesTheUnitsValuesBackAndTheFixedCoilConditions)
{
    m_unit->m_acchrh[2][0] = 1;
    m_unit->m_acchrh[17][0] = 3;
    CSelAccessori page(m_unit.get(), &m_doc);
    m_unit->m_acchrh[2][0] = 0; // a change after the sheet opened does not survive its OK
    page.OnOK();
    EXPECT_EQ(m_unit->m_acchrh[2][0], 1);
    EXPECT_EQ(m_unit->m_acchrh[17][0], 3);
    EXPECT_EQ(m_unit->m_acchrh[6][0], 1);
    const double fixed[8] = {32.0, 50.0, 11.0, 80.0, 7.0, 12.0, 45.0, 40.0};
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(m_unit->CondizioniBatterie[i], fixed[i]) << i;
    EXPECT_EQ(m_unit->m_acchrh[2][1], 0); // applied values untouched
}

TEST_F(AccessoryPagesTest, PradelOptionsLandInEntries20To49)
{
    CSelAccessoriPradel page(m_unit.get(), &m_doc);
    page.ensureCreated();
    page.OnSetActive();
    page.box(1099)->click(); // option 0 "BEL"
    page.box(1140)->click(); // option 29 "SXS aspirazione"
    page.OnOK();
    EXPECT_EQ(m_unit->m_acchrh[20][0], 1);
    EXPECT_EQ(m_unit->m_acchrh[49][0], 1);
    EXPECT_EQ(m_unit->m_acchrh[3][0], 1);
    EXPECT_EQ(m_unit->m_acchrh[21][0], 0);
}

TEST_F(AccessoryPagesTest, PradelPageShowsWhatTheUnitAllows)
{
    struct Case {
        int size, modular, vertical, coil;
        bool singlePhase, hotCoil, sb2ud, flanges;
    };
    const Case cases[] = {{90, 0, 0, 20, true, false, false, true},  {91, 0, 0, 20, false, false, false, true},
                          {50, 1, 0, 40, true, true, true, false},   {50, 1, 1, 40, false, true, false, false},
                          {50, 2, 0, 40, true, false, false, false}};
    for (const Case &c : cases) {
        m_unit->IDMacchina = c.size;
        m_unit->MODULARE = c.modular;
        m_unit->TIPOMACTEMPLATE = c.vertical;
        m_unit->TIPOBATTERIA = c.coil;
        m_unit->m_acchrh[43][0] = 1; // a stored Lumaro filter
        CSelAccessoriPradel page(m_unit.get(), &m_doc);
        page.ensureCreated();
        page.OnSetActive();
        EXPECT_EQ(page.isShown(1109), c.singlePhase) << c.size << "/" << c.modular;
        EXPECT_EQ(page.isShown(1119), c.hotCoil) << c.size << "/" << c.modular;
        EXPECT_EQ(page.isShown(1108), c.sb2ud) << c.size << "/" << c.modular;
        EXPECT_EQ(page.isShown(1102), c.flanges) << c.size << "/" << c.modular;
        EXPECT_EQ(page.box(1119)->isChecked(), c.vertical == 1 && c.coil == 40);
        page.OnOK();
        // Without the modular version the Lumaro filter is cleared on the first showing.
        EXPECT_EQ(m_unit->m_acchrh[43][0], c.modular == 0 ? 0 : 1) << c.modular;
    }
}

TEST_F(AccessoryPagesTest, Sb2udTakesAndLocksTheHotCoil)
{
    m_unit->MODULARE = 1;
    m_unit->TIPOBATTERIA = 40;
    CSelAccessoriPradel page(m_unit.get(), &m_doc);
    page.ensureCreated();
    page.OnSetActive();
    page.box(1108)->click();
    EXPECT_TRUE(page.box(1119)->isChecked());
    EXPECT_FALSE(page.box(1119)->isEnabled());
    // SB2UD excludes SUD and SUD-V.
    EXPECT_FALSE(page.box(1138)->isEnabled());
    EXPECT_FALSE(page.box(1116)->isEnabled());
    page.box(1108)->click();
    EXPECT_TRUE(page.box(1119)->isEnabled());
    EXPECT_TRUE(page.box(1119)->isChecked());
}

TEST_F(AccessoryPagesTest, PradelDialogShowsWhatTheUnitAllows)
{
    m_unit->SERIEMAC = 9;
    struct Case {
        int size, modular;
        bool singlePhase, modularOptions, flanges;
    };
    const Case cases[] = {{90, 0, true, false, true}, {91, 1, false, true, false}, {50, 2, true, false, false}};
    for (const Case &c : cases) {
        m_unit->IDMacchina = c.size;
        m_unit->MODULARE = c.modular;
        CAccessoriPradelDlg dlg(m_unit.get());
        EXPECT_EQ(!dlg.box(1721)->isHidden(), c.singlePhase) << c.size;
        for (int id : {1113, 1124, 1128, 1129, 1130, 1131, 1110})
            EXPECT_EQ(!dlg.box(id)->isHidden(), c.modularOptions) << id << "/" << c.modular;
        for (int id : {1102, 1118, 1120})
            EXPECT_EQ(!dlg.box(id)->isHidden(), c.flanges) << id << "/" << c.modular;
        // With entry 3 not chosen the condition fields stay locked and the results read "0".
        EXPECT_FALSE(dlg.control(1009)->isEnabled());
    }
}

TEST_F(AccessoryPagesTest, KorvinPageShowsFirstChoicesFirstAndStoredOnesAfterwards)
{
    m_unit->MODULARE = 5; // the unit's Korvin template row
    m_unit->m_acchrh[52][0] = 3;
    m_unit->m_acchrh[54][0] = 2;
    CSelAccessoriKorvin page(m_unit.get(), &m_doc);
    page.ensureCreated();
    page.OnSetActive();
    auto *cooling = page.controlAs<QComboBox>(1016);
    auto *valve = page.controlAs<QComboBox>(1017);
    // First showing: the first choices, whatever the unit holds. The template
    // row states no valve rule: the valve list holds only "none", locked;
    // without a side rule the two options stay free.
    EXPECT_EQ(cooling->count(), 3);
    EXPECT_EQ(cooling->currentData().toInt(), 1);
    EXPECT_EQ(valve->count(), 1);
    EXPECT_FALSE(valve->isEnabled());
    EXPECT_TRUE(page.box(1720)->isEnabled());
    cooling->setCurrentIndex(2);
    page.OnKillActive();
    page.OnSetActive();
    // Back on the page: the states kept when it was left.
    EXPECT_EQ(cooling->currentData().toInt(), 3);
    page.OnOK();
    EXPECT_EQ(m_unit->m_acchrh[52][0], 3);
    EXPECT_EQ(m_unit->m_acchrh[54][0], 0);
    EXPECT_EQ(m_unit->m_acchrh[55][0], 0);
}

} // namespace
