// The heater and mixing-box options of a Pradel unit in the running program:
// the palette's "Accessori" dialog adds the electric heater, which is
// calculated on its page, saved twice and opened again; the option of the
// two damper boxes adds both, with their fixed damper sizes and prices, and
// clearing it removes both.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/SelSectionView.h"
#include "app/TabView.h"
#include "core/DBCmdBase.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/mixing/CamereMiscela.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/SelAccessori.h"
#include "wizard/WizardSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace {

using qv::test::whenModal;

class MixingHeaterAccessoryAppTest : public qv::test::RunningProgramTest {
protected:
    CSelSectionView *palette() { return frame->findChild<CSelSectionView *>(); }
    int indexOfType(int type)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == type)
                return i;
        return -1;
    }
    // "Start...", Pradel, the air flow typed, the first listed size, OK to the end.
    void newPradelUnit(const QString &flow)
    {
        newUnitFromStart(1037, qv::test::WizardAnswer().flow(flow).oks(3));
    }
    // The palette's "Accessori": the Pradel dialog, one option clicked, OK.
    void clickOption(int control)
    {
        ASSERT_TRUE(clickAccessoryOption(control));
    }
    // "&Salva", answering the offer-number dialog when it asks.
    QWidget *pageOf(int index)
    {
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(index));
        return tabs ? tabs->GetTabView(0) : nullptr;
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
};

TEST_F(MixingHeaterAccessoryAppTest, HeaterOptionAddsAHeaterThatSurvivesASecondSaveAndReload)
{
    start();
    newPradelUnit(QStringLiteral("3000"));
    ASSERT_GT(unit().IDMacchina, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(unit().Portata, 3000);
    ASSERT_EQ(indexOfType(5), -1);

    clickOption(1720); // "BEL"
    const int at = indexOfType(5);
    ASSERT_GE(at, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    auto *heater = dynamic_cast<CBatteriaElettricaSect *>(unit().GetSezione(at));
    ASSERT_NE(heater, nullptr);
    EXPECT_EQ(heater->m_nAccType, 200);
    EXPECT_EQ(unit().m_acchrh[20][1], 1);

    // On its page, as the user: 20 kW, 3 stages, Calculate. The unit
    // calculates its treatments, so the heater heats the winter air that
    // reaches the coils (a Pradel's room air, 20 °C), not the 15 °C typed
    // before: 20 x 860 / (3000 x 1.2 x 0.24) = 19.91 K, out at 39.91 °C.
    auto *page = qobject_cast<CBatteriaElettricaView *>(pageOf(at));
    ASSERT_NE(page, nullptr);
    type(page->InletTempEdit(), QStringLiteral("15"));
    type(page->PowerEdit(), QStringLiteral("20"));
    type(page->StagesEdit(), QStringLiteral("3"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_DOUBLE_EQ(unit().TempIngressoInv, 20.0);
    EXPECT_DOUBLE_EQ(heater->Tgin, 20.0);
    EXPECT_DOUBLE_EQ(heater->DELTA, 19.91);
    EXPECT_EQ(page->OutletTempEdit()->text(), QStringLiteral("39.91"));

    // Saved, saved again, opened again: the heater and its result are there.
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    save();
    EXPECT_EQ(unit().IDOffer, offer);
    QSqlQuery rows(offers());
    ASSERT_TRUE(rows.exec(qv::sqlFor(rows, QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTELETTRICA b JOIN offerta_sezioni s ON "
                                                          "s.IDSezOfferta = b.IDSEZOFFERTA JOIN OFFERTE_RIGHE r ON "
                                                          "r.IDOfferRighe = s.IDOfferRighe WHERE r.IDOffer = %1")
                                               .arg(offer))));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 1);
    frame->document()->SetModifiedFlag(false);
    frame->OnOpenOfferById(offer);
    const int back = indexOfType(5);
    ASSERT_GE(back, 0);
    auto *reopened = dynamic_cast<CBatteriaElettricaSect *>(unit().GetSezione(back));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->m_nAccType, 200);
    EXPECT_DOUBLE_EQ(reopened->DELTA, 19.91);
}

TEST_F(MixingHeaterAccessoryAppTest, MixingBoxOptionAddsTwoPricedBoxesAndClearingItRemovesBoth)
{
    start();
    newPradelUnit(QStringLiteral("2000"));
    ASSERT_GT(unit().IDMacchina, 0);
    const QList<int> before = types();
    ASSERT_EQ(before.count(6), 0);

    clickOption(1118); // the flat-flange option: a damper box first and one last
    const QList<int> after = types();
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(after.first(), 6);
    EXPECT_EQ(after.last(), 6);
    EXPECT_EQ(after.mid(1, before.size()), before);
    for (CBaseSect *s : {unit().GetSezione(0), unit().GetSezione(unit().GetNumSezioni() - 1)}) {
        auto *box = dynamic_cast<CCamereMiscela *>(s);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->m_nAccType, 215);
        // The fixed damper size of the unit's size from table SERRANDE.
        QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
        ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT V2, V3 FROM SERRANDE WHERE IDMacchina = %1").arg(unit().IDMacchina))));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(box->m_nDimFisse, 1);
        EXPECT_EQ(box->m_adDimSalvate[0], q.value(0).toDouble());
        EXPECT_EQ(box->m_adDimSalvate[1], q.value(1).toDouble());
        // Sized and priced, with the frame price of its damper in the price.
        ASSERT_TRUE(box->CheckDimensioni(false));
        EXPECT_GT(box->m_serranda.dimB, 0);
        COleCurrency price;
        EXPECT_TRUE(box->GetPrice(price, 0)) << box->m_messaggiPrezzo.join(QLatin1Char('|')).toStdString();
        EXPECT_GT(price, Currency());
        int h = int(box->m_serranda.dimH), w = int(box->m_serranda.dimB), pieces = 0;
        double weight = 0.0;
        const Currency frame = qv::PrezzoCameraMiscela(h, w, unit().MATSERRANDE + 1, 0, pieces, weight);
        EXPECT_GT(frame, Currency());
        ASSERT_GT(box->m_aPrezzi.size(), 3);
        EXPECT_EQ(box->m_aPrezzi.at(3).prezzo, frame);
    }
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    clickOption(1118); // cleared: both boxes go
    EXPECT_EQ(types(), before);
    EXPECT_EQ(unit().m_acchrh[35][0], 0);
    EXPECT_EQ(unit().m_acchrh[35][1], 0);
}

} // namespace
