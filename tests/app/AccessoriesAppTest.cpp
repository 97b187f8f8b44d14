// The accessories of the compact lines in the running program: a Pradel unit
// made through "Start..." and the unit wizard, its accessory page, the
// palette's "Accessori" dialog and the option sections the palette adds and
// removes, checked on the unit's real section list.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/SelSectionView.h"
#include "app/Workspace.h"
#include "core/Options.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"
#include "sections/kinds/SectionKinds.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/SelAccessori.h"
#include "wizard/WizardSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using qv::test::whenModal;

class AccessoriesAppTest : public qv::test::RunningProgramTest {
protected:
    CSelSectionView *palette() { return frame->findChild<CSelSectionView *>(); }
    QList<int> codes()
    {
        QList<int> c;
        for (CBaseSect *s : unit().Sezioni())
            c << s->m_nAccType;
        return c;
    }

    // "Start...", Pradel, 2,000 m3/h, the first listed size, OK through the
    // treatments page to the accessory page, where `onAccessories` ticks what
    // the user ticks, then OK.
    void newPradelUnit(const std::function<void(CSelAccessoriPradel *)> &onAccessories = {})
    {
        auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).oks(1);
        answer.beforeOk([this, onAccessories](CSelAHUDlgSheet *w) {
            m_pages = w->GetPageCount();
            qv::test::pressOk(w); // to the treatments page
            qv::test::pressOk(w); // to the accessory page
            m_activeAfterTwoOks = w->GetActiveIndex();
            auto *acc = qobject_cast<CSelAccessoriPradel *>(w->pageAccessori());
            if (acc && onAccessories)
                onAccessories(acc);
            m_sectionsBeforeFinish = unit().GetNumSezioni();
        });
        newUnitFromStart(1037, answer);
    }
    // The palette's "Accessori": the Pradel dialog, `change` as the user, OK.
    void accessoryDialog(const std::function<void(CAccessoriPradelDlg *)> &change)
    {
        ASSERT_TRUE(changePradelAccessories(change));
    }
    int m_pages = 0;
    int m_activeAfterTwoOks = -1;
    int m_sectionsBeforeFinish = -1;
};

TEST_F(AccessoriesAppTest, WizardPageRecordsThePlenumAndThePaletteAddsItAfterTheWizard)
{
    start();
    int sectionsAfterPageOk = -1;
    newPradelUnit([&](CSelAccessoriPradel *page) {
        // Option 28 "Plenum" (entry 48) and option 4 "SPS" (entry 24).
        page->box(1121)->click();
        page->box(1100)->click();
        // The SPS group: the other two are cleared and locked.
        EXPECT_FALSE(page->box(1117)->isEnabled());
        EXPECT_FALSE(page->box(1118)->isEnabled());
        // The page's OK records the choice and adds nothing.
        page->OnOK();
        sectionsAfterPageOk = unit().GetNumSezioni();
        EXPECT_EQ(unit().m_acchrh[48][0], 1);
        EXPECT_EQ(unit().m_acchrh[48][1], 0);
    });
    ASSERT_EQ(m_pages, 3);
    EXPECT_EQ(m_activeAfterTwoOks, 2);
    EXPECT_EQ(sectionsAfterPageOk, 0);
    EXPECT_EQ(m_sectionsBeforeFinish, 0);
    ASSERT_EQ(unit().SERIEMAC, 9);
    ASSERT_GT(unit().IDMacchina, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    // After the wizard the unit holds the Pradel template (cell filter, fan,
    // plenum, cooling coil) and the palette applied the choices: two
    // calculated plenums placed first, carrying the codes of entries 48 (222)
    // and 24 (204); entry 3 is always chosen by the Pradel page.
    EXPECT_EQ(types(), (QList<int>{16, 16, 10, 21, 24, 3})) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QList<int> placed = codes().mid(0, 2);
    EXPECT_EQ(QSet<int>(placed.begin(), placed.end()), (QSet<int>{222, 204}));
    for (int e : {3, 24, 48})
        EXPECT_EQ(unit().m_acchrh[e][0], 1) << e;
    for (int e : {24, 48})
        EXPECT_EQ(unit().m_acchrh[e][1], 1) << e;
    EXPECT_EQ(unit().m_acchrh[40][0], 0);
    EXPECT_EQ(frame->m_nSectionViews, 6);
}

TEST_F(AccessoriesAppTest, AccessoryDialogAddsAndRemovesThePlenumAtItsPlace)
{
    start();
    newPradelUnit();
    ASSERT_GT(unit().IDMacchina, 0);
    ASSERT_EQ(types(), (QList<int>{10, 21, 24, 3}));
    ASSERT_TRUE(palette()->accessoriButton()->isVisible() || !frame->isVisible());

    // Tick "Plenum" (control 1125, entry 48): a calculated plenum first.
    accessoryDialog([](CAccessoriPradelDlg *d) { d->box(1125)->click(); });
    EXPECT_EQ(types(), (QList<int>{16, 10, 21, 24, 3}));
    EXPECT_EQ(codes().first(), 222);
    EXPECT_EQ(unit().m_acchrh[48][0], 1);
    EXPECT_EQ(unit().m_acchrh[48][1], 1);
    EXPECT_EQ(frame->m_nSectionViews, 5);

    // Opening again shows it ticked; clearing it removes the plenum only.
    accessoryDialog([](CAccessoriPradelDlg *d) {
        EXPECT_TRUE(d->box(1125)->isChecked());
        d->box(1125)->click();
    });
    EXPECT_EQ(types(), (QList<int>{10, 21, 24, 3}));
    EXPECT_EQ(unit().m_acchrh[48][0], 0);
    EXPECT_EQ(unit().m_acchrh[48][1], 0);
    EXPECT_EQ(frame->m_nSectionViews, 4);

    // Cancel changes nothing.
    whenModal<CAccessoriPradelDlg>([](CAccessoriPradelDlg *d) {
        d->box(1125)->click();
        d->buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    QTest::mouseClick(palette()->accessoriButton(), Qt::LeftButton);
    EXPECT_EQ(types(), (QList<int>{10, 21, 24, 3}));
    EXPECT_EQ(unit().m_acchrh[48][0], 0);
}

TEST_F(AccessoriesAppTest, ExclusiveOptionsStayConsistentAndSwitchTheirSection)
{
    start();
    newPradelUnit();
    // SPS (1100, entry 24): its plenum; then the side SPS (1122, entry 41)
    // instead: the first is cleared by the click and its plenum goes.
    accessoryDialog([](CAccessoriPradelDlg *d) { d->box(1100)->click(); });
    EXPECT_EQ(types(), (QList<int>{16, 10, 21, 24, 3}));
    EXPECT_EQ(codes().first(), 204);

    accessoryDialog([](CAccessoriPradelDlg *d) {
        // Stored choice: 1100 ticked; its group partners still free until a click.
        EXPECT_TRUE(d->box(1100)->isChecked());
        d->box(1100)->click(); // clear
        d->box(1122)->click(); // the side SPS
        EXPECT_FALSE(d->box(1100)->isEnabled());
        EXPECT_FALSE(d->box(1109)->isEnabled());
        // A click on the locked one does nothing.
        d->box(1100)->click();
        EXPECT_FALSE(d->box(1100)->isChecked());
    });
    EXPECT_EQ(types(), (QList<int>{16, 10, 21, 24, 3}));
    EXPECT_EQ(codes().first(), 207);
    EXPECT_EQ(unit().m_acchrh[24][0], 0);
    EXPECT_EQ(unit().m_acchrh[41][0], 1);

    // "BEL monofase" and "BEL" exclude each other both ways.
    whenModal<CAccessoriPradelDlg>([](CAccessoriPradelDlg *d) {
        d->box(1721)->click();
        EXPECT_FALSE(d->box(1720)->isEnabled());
        d->box(1721)->click();
        EXPECT_TRUE(d->box(1720)->isEnabled());
        d->box(1720)->click();
        EXPECT_FALSE(d->box(1721)->isChecked());
        EXPECT_FALSE(d->box(1721)->isEnabled());
        d->buttons()->button(QDialogButtonBox::Cancel)->click();
    });
    QTest::mouseClick(palette()->accessoriButton(), Qt::LeftButton);
}

TEST_F(AccessoriesAppTest, KindNotBuiltYetIsNamedAndAddsNothing)
{
    start();
    newPradelUnit();
    // A program without the evaporative humidifier: its kind taken away for
    // this test and given back after it.
    struct Restore {
        ~Restore() { qv::RegisterHumidifierSections(); }
    } restore;
    COffer::UnregisterSectionClass(18);
    ASSERT_FALSE(CSelSectionView::IsKindAvailable(18));
    ASSERT_TRUE(CSelSectionView::IsKindAvailable(6));
    // Entry 23 (an evaporative-pack humidifier), the flat-flange option (entry 35,
    // mixing boxes first and last) and the plenum (entry 48).
    accessoryDialog([](CAccessoriPradelDlg *d) {
        d->box(1110)->click();
        d->box(1118)->click();
        d->box(1125)->click();
    });
    EXPECT_EQ(types(), (QList<int>{16, 6, 10, 21, 24, 3, 6}));
    EXPECT_EQ(palette()->MissingKinds(), (QList<int>{18}));
    // The two mixing boxes carry the option's code and are priced.
    const QList<CBaseSect *> sections = unit().Sezioni();
    EXPECT_GT(sections.at(1)->m_nAccType, 0);
    EXPECT_EQ(sections.at(1)->m_nAccType, sections.at(6)->m_nAccType);
    for (CBaseSect *box : {sections.at(1), sections.at(6)}) {
        COleCurrency price;
        EXPECT_TRUE(box->GetPrice(price, 0));
        EXPECT_GT(price, Currency());
    }
    const QString said = m_boxes.texts().join(QLatin1Char('|'));
    EXPECT_TRUE(said.contains(QStringLiteral("Umidificatore a pacco evaporante"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Camera di miscela"))) << said.toStdString();
    // The unplaced accessory stays chosen but unapplied; the mixing boxes and
    // the plenum are applied.
    EXPECT_EQ(unit().m_acchrh[23][0], 1);
    EXPECT_EQ(unit().m_acchrh[23][1], 0);
    EXPECT_EQ(unit().m_acchrh[35][1], 1);
    EXPECT_EQ(unit().m_acchrh[48][1], 1);
}

TEST_F(AccessoriesAppTest, SharedCodeClearsBothAndTheStillChosenOneComesBack)
{
    start();
    newPradelUnit();
    if (!CSelSectionView::IsKindAvailable(11) || !CSelSectionView::IsKindAvailable(17))
        GTEST_SKIP() << "needs the bag filter and the steam humidifier";
    // Entry 43 (bag filter, code 217; after the cell filter in the series' order) chosen and applied; entry 38 shares code 217.
    unit().m_acchrh[43][0] = 1;
    palette()->ApplyAccessoriPradel();
    ASSERT_EQ(types(), (QList<int>{10, 11, 21, 24, 3}));
    ASSERT_EQ(codes().at(1), 217);
    // Entry 38 (the steam humidifier) chosen and applied, then cleared: the
    // removal by code takes the bag filter too, which is still chosen and comes back.
    unit().m_acchrh[38][0] = 1;
    palette()->ApplyAccessoriPradel();
    ASSERT_TRUE(types().contains(17)) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    unit().m_acchrh[38][0] = 0;
    palette()->ApplyAccessoriPradel();
    EXPECT_EQ(types(), (QList<int>{10, 11, 21, 24, 3}));
    EXPECT_EQ(codes().at(1), 217);
    EXPECT_EQ(unit().m_acchrh[43][1], 1);
    // Clearing 43 removes it.
    unit().m_acchrh[43][0] = 0;
    palette()->ApplyAccessoriPradel();
    EXPECT_EQ(types(), (QList<int>{10, 21, 24, 3}));
}

TEST_F(AccessoriesAppTest, GridListsTheSeriesAccessoriesAndTheirChoiceIsStored)
{
    start();
    newPradelUnit();
    unit().m_acchrh[61][0] = 1;
    whenModal<CAccessoriPradelDlg>([](CAccessoriPradelDlg *d) {
        CAccessoriGrid *g = d->grid();
        // ACCESSORIxSERIE of series 9: entries 61 and 62 (1-based) listed, 63 not.
        ASSERT_EQ(g->RowCount(), 2);
        EXPECT_EQ(g->EntryOf(0), 60);
        EXPECT_EQ(g->EntryOf(1), 61);
        EXPECT_EQ(g->topLevelItem(0)->text(1), QStringLiteral("Tettuccio parapioggia"));
        EXPECT_FALSE(g->IsChecked(0));
        EXPECT_TRUE(g->IsChecked(1));
        g->SetChecked(0, true);
        g->SetChecked(1, false);
        d->buttons()->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(palette()->accessoriButton(), Qt::LeftButton);
    EXPECT_EQ(unit().m_acchrh[60][0], 1);
    EXPECT_EQ(unit().m_acchrh[61][0], 0);
}

TEST_F(AccessoriesAppTest, PaletteStateFollowsTheSeries)
{
    start();
    CSelSectionView *p = palette();
    ASSERT_NE(p, nullptr);
    MenuItemsToDelete = {1, 2, 3};
    CHintObj hint;
    // Series 9 has rows in SEZIONI PER SERIE: the buttons show; junctions
    // and inspections are excluded, fans allowed, codes outside the table unknown.
    unit().SERIEMAC = 9;
    frame->document()->UpdateAllViews(nullptr, 31);
    EXPECT_FALSE(p->accessoriButton()->isHidden());
    EXPECT_FALSE(p->moreResultsButton()->isHidden());
    EXPECT_EQ(CSelSectionView::SeriesTypeValue(25), 0);
    EXPECT_EQ(CSelSectionView::SeriesTypeValue(26), 0);
    EXPECT_EQ(CSelSectionView::SeriesTypeValue(21), 1);
    EXPECT_EQ(CSelSectionView::SeriesTypeValue(16), 1);
    EXPECT_EQ(CSelSectionView::SeriesTypeValue(99), -1);
    EXPECT_EQ(MenuItemsToDelete.size(), 38);
    EXPECT_TRUE(MenuItemsToDelete.contains(31038));
    EXPECT_FALSE(MenuItemsToDelete.contains(1));
    for (const auto &row : CSelSectionView::kPalette)
        EXPECT_TRUE(p->sectionButton(row.button)->isHidden()) << row.button;

    // Series 1 has none: neither button, an empty map.
    unit().SERIEMAC = 1;
    frame->document()->UpdateAllViews(nullptr, 4, &hint);
    EXPECT_TRUE(p->accessoriButton()->isHidden());
    EXPECT_TRUE(p->moreResultsButton()->isHidden());
    EXPECT_EQ(CSelSectionView::SeriesTypeValue(21), -1);

    // "Accessori" does nothing for series 1, nor before a size is chosen.
    unit().IDMacchina = 3;
    p->OnAccessori();
    unit().SERIEMAC = 9;
    unit().IDMacchina = -1;
    p->OnAccessori();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(AccessoriesAppTest, MoreResultsStepsThroughTheSeries8Pages)
{
    start();
    unit().SERIEMAC = 8;
    frame->document()->UpdateAllViews(nullptr, 31);
    CSelSectionView *p = palette();
    const QString base = p->moreResultsButton()->text();
    const QList<std::pair<int, QString>> steps = {{4, "1/4"}, {3, "2/4"}, {99, "3/4"}, {0, "4/4"}};
    for (const auto &[position, label] : steps) {
        QTest::mouseClick(p->moreResultsButton(), Qt::LeftButton);
        EXPECT_EQ(unit().m_posRisultati, position);
        EXPECT_EQ(p->moreResultsButton()->text(), base + QStringLiteral("\n") + label);
    }
}

} // namespace

namespace {

TEST_F(AccessoriesAppTest, Series8DialogLimitsTheWinterCheckAndReadsTheGrid)
{
    start();
    unit().SERIEMAC = 8;
    unit().IDMacchina = 2;
    // Table of cases: winter inlet typed, stored value, message text id (0 none).
    struct Case {
        const char *typed;
        double stored;
        int message;
    };
    const Case cases[] = {{"16", 15.0, 3000938}, {"10", 11.0, 3000939}, {"11", 11.0, 0}, {"13.5", 13.5, 0}};
    for (const Case &c : cases) {
        m_boxes.clear();
        unit().m_acchrh[4][0] = 1; // CCS: the coil check types are offered
        unit().m_acchrh[7][0] = 0;
        CAccessoriDlg dlg(&unit());
        dlg.show();
        ASSERT_TRUE(dlg.box(1115)->isEnabled());
        dlg.box(1115)->click(); // winter check
        EXPECT_EQ(dlg.m_winterCheck, 1);
        auto *winter = dlg.controlAs<QLineEdit>(1010);
        ASSERT_TRUE(winter->isEnabled());
        winter->selectAll();
        QTest::keyClick(winter, Qt::Key_Backspace);
        QTest::keyClicks(winter, QString::fromLatin1(c.typed));
        dlg.buttons()->button(QDialogButtonBox::Ok)->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted) << c.typed;
        EXPECT_DOUBLE_EQ(unit().CondizioniBatterie[2], c.stored) << c.typed;
        EXPECT_EQ(unit().m_acchrh[7][0], 1);
        const QString expected = c.message ? qv::wizard::text(c.message) : QString();
        EXPECT_EQ(m_boxes.texts().join(QLatin1Char('|')), expected) << c.typed;
    }

    // The series' accessories: entries 9-16 (1-based) listed, ticked from the states.
    unit().m_acchrh[8][0] = 1;
    CAccessoriDlg dlg(&unit());
    ASSERT_EQ(dlg.grid()->RowCount(), 8);
    EXPECT_EQ(dlg.grid()->EntryOf(0), 8);
    EXPECT_TRUE(dlg.grid()->IsChecked(0));
    EXPECT_FALSE(dlg.grid()->IsChecked(1));
    dlg.grid()->SetChecked(0, false);
    dlg.grid()->SetChecked(7, true);
    // A condition that is not a number keeps the dialog open and the unit as it was.
    auto *summer = dlg.controlAs<QLineEdit>(1009);
    summer->setText(QStringLiteral("99"));
    dlg.buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(unit().m_acchrh[8][0], 1);
    summer->setText(QStringLiteral("30"));
    dlg.buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(unit().m_acchrh[8][0], 0);
    EXPECT_EQ(unit().m_acchrh[15][0], 1);
    EXPECT_DOUBLE_EQ(unit().CondizioniBatterie[0], 30.0);
}

TEST_F(AccessoriesAppTest, Series8MessageLabelWarnsOfFrost)
{
    start();
    unit().SERIEMAC = 8;
    const std::pair<double, bool> cases[] = {{-6.0, true}, {-5.0, false}, {0.0, false}};
    for (const auto &[outdoor, warned] : cases) {
        unit().TEMPINVESTERNA = outdoor;
        unit().m_acchrh[0][0] = 0;
        CAccessoriDlg dlg(&unit());
        EXPECT_EQ(dlg.controlAs<QLabel>(1661)->text(), warned ? qv::wizard::text(2000080) : QString()) << outdoor;
    }
}

TEST_F(AccessoriesAppTest, KorvinListsFollowTheStoredChoices)
{
    start();
    unit().SERIEMAC = 10;
    unit().IDMacchina = 3;
    unit().MODULARE = 5;
    unit().m_acchrh[52][0] = 2;
    unit().m_acchrh[53][0] = 0;
    unit().m_acchrh[50][0] = 1;
    CAccessoriKorvinDlg dlg(&unit());
    auto *coolingCoil = dlg.controlAs<QComboBox>(1016);
    auto *heatingCoil = dlg.controlAs<QComboBox>(1027);
    EXPECT_EQ(coolingCoil->count(), 3);
    EXPECT_EQ(coolingCoil->currentData().toInt(), 2);
    EXPECT_TRUE(coolingCoil->isEnabled());
    EXPECT_EQ(heatingCoil->count(), 1);
    EXPECT_FALSE(heatingCoil->isEnabled());
    // The template row gives no side rule: both sides locked, the options free.
    EXPECT_FALSE(dlg.control(1018)->isEnabled());
    EXPECT_TRUE(dlg.box(1720)->isEnabled());
    EXPECT_TRUE(dlg.box(1113)->isChecked());
    coolingCoil->setCurrentIndex(2);
    dlg.buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(unit().m_acchrh[52][0], 3);
    EXPECT_EQ(unit().m_acchrh[53][0], 0);
    EXPECT_EQ(unit().m_acchrh[50][0], 1);
}

TEST_F(AccessoriesAppTest, AccessoryPlenumIsSavedAndComesBack)
{
    start();
    newPradelUnit([](CSelAccessoriPradel *page) { page->box(1121)->click(); });
    ASSERT_EQ(types(), (QList<int>{16, 10, 21, 24, 3}));
    save();
    const int offer = unit().IDOffer;
    ASSERT_NE(offer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    frame->document()->SetModifiedFlag(false);
    frame->OnOpenOfferById(offer);
    EXPECT_EQ(types(), (QList<int>{16, 10, 21, 24, 3}));
    EXPECT_EQ(codes().first(), 222);
    EXPECT_EQ(unit().m_acchrh[48][0], 1);
    EXPECT_EQ(unit().m_acchrh[48][1], 1);
    // Cleared after the reopening: the reopened plenum goes.
    accessoryDialog([](CAccessoriPradelDlg *d) { d->box(1125)->click(); });
    EXPECT_EQ(types(), (QList<int>{10, 21, 24, 3}));
}

} // namespace
