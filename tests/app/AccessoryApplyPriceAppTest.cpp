// The price that follows an accessory apply in the running program: the
// palette's "Accessori" dialog of a Pradel unit, its OK, and the unit priced
// at once without the price sheet; a unit with sections still to calculate
// stays without a price and nothing is said.

#include "OfferRoundTripFixture.h"

#include "app/DlgStart.h"
#include "app/SelSectionView.h"
#include "offer/ui/DlgPrezzi.h"
#include "platform/ProgramMessages.h"
#include "sections/framework/BaseSect.h"
#include "wizard/AccessoriDlg.h"

namespace {

using namespace qv::test;

class AccessoryApplyPriceAppTest : public OfferRoundTripTest {
protected:
    CSelSectionView *palette() { return frame->findChild<CSelSectionView *>(); }
    // The palette's "Accessori": the Pradel dialog, `change` as the user, OK.
    void accessoryDialog(const std::function<void(CAccessoriPradelDlg *)> &change)
    {
        ASSERT_TRUE(changePradelAccessories(change));
    }
    // Counts the price sheets opened; each is answered with OK.
    void countSheets()
    {
        frame->runPriceSheet = [this](CDlgPrezziSheet &sheet) {
            ++m_sheets;
            sheet.OnOK();
            return sheet.result();
        };
    }
    QStringList notCalculatedBoxes() const
    {
        const QString prefix = InterfaceLanguage().GetText(17150).section(QLatin1Char('%'), 0, 0);
        QStringList found;
        for (const QString &t : m_boxes.texts())
            if (t.startsWith(prefix))
                found << t;
        return found;
    }
    // Each section not calculated yet, on its page as a user does: the coils
    // with "Calcolo", then the fans with the first fan listed.
    void calculateSections()
    {
        for (int pass = 0; pass < 2; ++pass)
            for (CBaseSect *s : unit().Sezioni()) {
                const bool fan = s->m_nTipo == 21;
                if (s->IsCalcolata() || fan != (pass == 1))
                    continue;
                showSection(s);
                if (fan) {
                    auto *page = pageOf<CVentilView>(s);
                    ASSERT_NE(page, nullptr);
                    page->ComputeButton()->click();
                    ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
                    page->Results()->cellClicked(0, CVentilView::ColDescr);
                } else if (auto *coilPage = pageOf<CBatteriaBaseView>(s)) {
                    coilPage->CalcButton()->click();
                }
            }
    }
    int m_sheets = 0;
};

TEST_F(AccessoryApplyPriceAppTest, AnAppliedAccessoryPricesACalculatedUnitAtOnce)
{
    // 2026-46, the sample's Pradel unit; the accessories applied once (the
    // page's standing choices join), then every section calculated on its
    // page as a user does.
    startProgram();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(26)), 1)
        << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(unit().SERIEMAC, 9);
    accessoryDialog([](CAccessoriPradelDlg *) {});
    calculateSections();
    ASSERT_TRUE(CMainFrame::SectionsCalculated(unit())) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const int sections = unit().GetNumSezioni();
    countSheets();
    const Currency before = unit().m_price;
    m_app->document()->SetModifiedFlag(false);

    // The dialog's OK with the choices as they stand: the sections stay
    // calculated and the unit is priced at once, without the price sheet.
    accessoryDialog([](CAccessoriPradelDlg *) {});
    ASSERT_EQ(unit().GetNumSezioni(), sections);
    for (CBaseSect *s : unit().Sezioni())
        EXPECT_TRUE(s->IsCalcolata()) << s->m_nTipo << " at " << s->m_nPosizione;
    EXPECT_EQ(m_sheets, 0);
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const Currency automatic = unit().m_price;
    EXPECT_TRUE(m_app->document()->IsModified());

    // F3 through the sheet gives the same price.
    command(32778);
    EXPECT_EQ(m_sheets, 1);
    EXPECT_EQ(unit().m_price, automatic);
    EXPECT_TRUE(notCalculatedBoxes().isEmpty());
}

TEST_F(AccessoryApplyPriceAppTest, AUnitWithSectionsToCalculateStaysUnpricedQuietly)
{
    // A new Pradel unit: its cooling coil waits for "Calcolo".
    startProgram();
    countSheets();
    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9);
    ASSERT_GT(unit().IDMacchina, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(CMainFrame::SectionsCalculated(unit()));

    accessoryDialog([](CAccessoriPradelDlg *d) { d->box(1125)->click(); });
    EXPECT_EQ(m_sheets, 0);
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_TRUE(notCalculatedBoxes().isEmpty()) << notCalculatedBoxes().join(QLatin1Char('|')).toStdString();

}

} // namespace
