// A unit starts clean: nothing of the unit open before survives "Nuovo",
// "Apri...", "Nuova macchina" or a size choice. The sample offer 2026-3 opens
// with the same information bar after a fresh start, after a Brenvik Duo
// unit and after a new Pradel unit; a Duo unit opens again as it was made;
// "Nuovo" empties the properties pane and "Nuova macchina" the bar's weight.

#include "OfferRoundTripFixture.h"

#include "app/Workspace.h"

namespace {

class UnitStateAppTest : public qv::test::OfferRoundTripTest {
protected:
    // "Start...", a series by its button, the first size of the wizard.
    void newUnitOfSeries(int button, int serie)
    {
        qv::test::whenModal<CDlgStart>([button](CDlgStart *d) { d->control(button)->click(); });
        qv::test::whenModal<CSelAHUDlgSheet>([serie](CSelAHUDlgSheet *w) {
            auto *buttons = w->findChild<QDialogButtonBox *>();
            w->resize(1500, 1000);
            QApplication::processEvents();
            CSelAHUDlgPage1 *page = w->page1();
            if (auto *series = page->controlAs<CDAOCombo>(1042)) {
                const int i = series->findData(serie);
                if (i >= 0 && series->currentIndex() != i) {
                    series->setCurrentIndex(i);
                    emit series->activated(i);
                }
            }
            auto *e = page->controlAs<QLineEdit>(1009);
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClicks(e, QStringLiteral("3000"));
            page->controlAs<QAbstractButton>(1080)->click();
            QTableWidget *grid = page->sizeGrid();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
            for (int press = 0; press < 4 && w->isVisible(); ++press)
                buttons->button(QDialogButtonBox::Ok)->click();
            if (w->isVisible())
                buttons->button(QDialogButtonBox::Cancel)->click();
        });
        m_boxes.script(IDNO);   // the unit open before is not saved
        command(33870);
    }
    // "Apri..." of offer 2026-3, the open unit not saved.
    QStringList openSampleOffer()
    {
        m_boxes.script(IDNO);
        frame->chooseOffer = [](int *row) {
            *row = -1;
            return 4;
        };
        command(32775);
        EXPECT_EQ(unit().IDOffer, 4) << boxes().toStdString();
        QStringList state = bar();
        state << QString::number(unit().AltezzaMacchina) << QString::number(unit().m_profilo0)
              << QString::number(unit().m_spessorePannello) << QString::number(unit().GetAltezzaAt(99));
        return state;
    }
    QStringList propertyTexts()
    {
        QStringList texts;
        CMyBCGPPropList *list = frame->findChild<CWorkspacePropsBar *>()->List();
        for (int g = 0; g < list->topLevelItemCount(); ++g)
            for (int r = 0; r < list->topLevelItem(g)->childCount(); ++r)
                texts << list->topLevelItem(g)->child(r)->text(1);
        return texts;
    }
};

TEST_F(UnitStateAppTest, TheSampleOfferOpensTheSameWhateverUnitWasOpenBefore)
{
    startProgram();
    const QStringList fresh = openSampleOffer();
    ASSERT_FALSE(fresh.isEmpty());

    newUnitOfSeries(1636, 8);   // Brenvik Duo
    ASSERT_EQ(unit().SERIEMAC, 8) << boxes().toStdString();
    ASSERT_GT(unit().IDMacchina, 0) << boxes().toStdString();
    EXPECT_EQ(openSampleOffer(), fresh);

    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
    ASSERT_GT(unit().IDMacchina, 0) << boxes().toStdString();
    EXPECT_EQ(openSampleOffer(), fresh);
}

TEST_F(UnitStateAppTest, ADuoUnitOpensAgainAsItWasMade)
{
    startProgram();
    newUnitOfSeries(1636, 8);
    ASSERT_GT(unit().IDMacchina, 0) << boxes().toStdString();
    const QStringList made = bar();
    const int height = unit().AltezzaMacchina;
    frame->document()->SetModifiedFlag(true);
    save();
    ASSERT_GT(unit().IDOffer, 0) << boxes().toStdString();
    reopen(unit().IDOffer);
    EXPECT_EQ(bar(), made);
    EXPECT_EQ(unit().AltezzaMacchina, height);
}

TEST_F(UnitStateAppTest, NewOfferAndNewUnitKeepNothingOfTheUnitBefore)
{
    startProgram();
    openSampleOffer();
    ASSERT_TRUE(propertyTexts().contains(QStringLiteral("Clima 1000 Impianti"))) << propertyTexts().join(QLatin1Char('|')).toStdString();

    // "Nuovo": the customer of the offer before is gone from the pane.
    withoutSizeWizard([this] {
        m_boxes.script(IDNO);
        command(32777);
    });
    EXPECT_FALSE(propertyTexts().contains(QStringLiteral("Clima 1000 Impianti"))) << propertyTexts().join(QLatin1Char('|')).toStdString();

    // "Nuova macchina" in the offer: an empty unit weighs nothing.
    openSampleOffer();
    withoutSizeWizard([this] {
        m_boxes.script(IDNO);
        command(32833);
    });
    EXPECT_EQ(unit().GetNumSezioni(), 0);
    EXPECT_EQ(qv::UnitWeight(unit()), 0.0);
    EXPECT_EQ(frame->infoBar()->text(1162), QStringLiteral("0.0 kg"));
}

} // namespace
