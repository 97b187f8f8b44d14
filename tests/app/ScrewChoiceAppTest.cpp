// The casing's screws and structure sheet chosen in the unit wizard: the list
// offers the rows of the installation, the choice reaches the unit, its
// price and its stored row, and a new unit is priced without sheet lookups
// of an unknown material.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"

#include "platform/ProgramMessages.h"

#include <QTimer>

namespace {

using namespace qv::test;

class ScrewChoiceAppTest : public RunningProgramTest {
protected:
    // "Start..." and Brenvik M; the wizard answered as a user does, with the
    // screw row `screws` chosen first (-1: the list left as it opens).
    void newUnitWithScrews(int screws)
    {
        auto answer =
            qv::test::WizardAnswer().series(1).flow(QStringLiteral("6000")).velocity(QStringLiteral("2.8")).row(1).oks(1);
        answer.beforeValues([this, screws](CSelAHUDlgPage1 *page) {
            auto *list = page->controlAs<CDAOCombo>(1038);
            m_listed.clear();
            m_listedIds.clear();
            for (int i = 0; list && i < list->count(); ++i) {
                m_listed << list->itemText(i);
                m_listedIds << list->itemData(i).toInt();
            }
            m_shownFirst = list && list->currentIndex() >= 0 ? list->currentData().toInt() : -1;
            m_listVisible = list && list->isVisibleTo(page);
            if (list && screws >= 0) {
                const int i = list->findData(screws);
                if (i >= 0) {
                    list->setCurrentIndex(i);
                    emit list->activated(i);
                }
            }
        });
        newUnitFromStart(1043, answer);
        ASSERT_EQ(unit().IDMacchina, 4) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        // An inspection and a plenum, inserted as the palette inserts them.
        for (int type : {26, 24})
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(type) | (0xFFFFu << 16), 65000);
        ASSERT_GE(unit().GetNumSezioni(), 2);
    }
    // F3 and the price sheet's OK.
    void priceAsAUser()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        frame->runPriceSheet = nullptr;
    }
    void save()
    {
        RunningProgramTest::save();
        ASSERT_NE(unit().IDOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    QStringList sheetDataBoxes() const
    {
        const QString prefix = UserText(3430125, QString()).section(QLatin1Char('%'), 0, 0);
        QStringList found;
        for (const QString &t : m_boxes.texts())
            if (!prefix.isEmpty() && t.startsWith(prefix))
                found << t;
        return found;
    }

    QStringList m_listed;
    QList<int> m_listedIds;
    int m_shownFirst = -1;
    bool m_listVisible = false;
};

TEST_F(ScrewChoiceAppTest, ANewUnitTakesTheListedScrewsAndIsPricedWithoutUnknownSheetMaterial)
{
    start();
    newUnitWithScrews(-1);
    // The list shows the installation's rows by their texts.
    EXPECT_TRUE(m_listVisible);
    EXPECT_EQ(m_listedIds, (QList<int>{1, 3}));
    EXPECT_EQ(m_listed, (QStringList{InterfaceLanguage().GetText(6141), InterfaceLanguage().GetText(6143)}));
    // A new unit's screws (galvanised) are the row shown, and OK keeps them.
    EXPECT_EQ(m_shownFirst, 1);
    EXPECT_EQ(unit().Viteria, 1);
    EXPECT_EQ(unit().SPESVITERIA, 1);
    // The construction and compartment lists offer nothing: a new unit stays
    // indoor and without compartment, so no cover nor compartment is priced.
    EXPECT_EQ(unit().Costruzione, 0);
    EXPECT_EQ(unit().VanoTecnico, 0);

    priceAsAUser();
    EXPECT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sheetDataBoxes().isEmpty()) << sheetDataBoxes().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(unit().m_moduli.isEmpty());
    for (const infoPannelliSezione &m : unit().m_moduli)
        EXPECT_NE(m.nome, QStringLiteral("Vano Tecnico"));

    save();
    EXPECT_EQ(value(QStringLiteral("SELECT VITERIA FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(unit().IDOffer)).toInt(), 1);
}

TEST_F(ScrewChoiceAppTest, StainlessScrewsAreStoredAndPricedAsStainlessSheet)
{
    // The same unit with galvanised and with stainless screws: the stainless
    // structure sheet costs more, and the choice is what the row stores.
    start();
    newUnitWithScrews(1);
    priceAsAUser();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const Currency galvanised = unit().m_price;

    m_app->document()->SetModifiedFlag(false);
    newUnitWithScrews(3);
    EXPECT_EQ(unit().Viteria, 3);
    priceAsAUser();
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(unit().m_price, galvanised);
    EXPECT_TRUE(sheetDataBoxes().isEmpty()) << sheetDataBoxes().join(QLatin1Char('|')).toStdString();

    save();
    EXPECT_EQ(value(QStringLiteral("SELECT VITERIA FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(unit().IDOffer)).toInt(), 3);
}

} // namespace
