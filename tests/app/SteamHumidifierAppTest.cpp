// The steam humidifier in the running program: a Pradel PRA-030 made through
// "Start..." and the size wizard, the humidifier added from the palette's
// "Accessori" (SUD-V), its page choosing the 18 kg/h standard humidifier and
// calculating, the unit priced (F3), saved, reopened and printed; and the
// high-pressure water kind through its dialog.

#include "HumidifierFixture.h"

#include "app/DlgStart.h"
#include "app/SelSectionView.h"
#include "calc/Gas.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "core/ui/DAOCombo.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/SelOfferDlg.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/framework/ui/SectionGrid.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/DlgUmH2OPress.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/AccessoryOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>

namespace {

using qv::test::whenModal;

class SteamHumidifierAppTest : public qv::test::HumidifierAppTest {
protected:
    // The row of the section's accessory in the page's grid (1-based).
    static int gridRow(CUmidifVaporeView *page, int accessory) { return page->Grid()->Logic().FindRow(accessory); }
    static double x(double t, double rh) { return CGas().GetHumidityRatio(t, rh, 1.013, false); }
};

TEST_F(SteamHumidifierAppTest, Pra030WithSudVCalculatesPricesSavesReopensAndPrints)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newPra030();
    ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
    ASSERT_EQ(unit().IDMacchina, 3) << boxes().toStdString();
    ASSERT_EQ(unit().m_bStandard, 1);

    // Accessori > SUD-V: the humidifier joins the unit, no refusal.
    m_boxes.clear();
    ASSERT_TRUE(tickAccessory(qv::accessories::kPradelDialogControls[18]));
    auto *h = sectionOf<CUmidifVapore>(17);
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    EXPECT_FALSE(boxes().contains(QLatin1String("non ancora disponibile"))) << boxes().toStdString();
    EXPECT_EQ(h->Kind(), CUmidifVapore::KindProducer);

    // Its page: the standard humidifiers of the size, the 18 kg/h one chosen;
    // flow and Dx cannot be typed on a standard unit.
    frame->show();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, unit().Sezioni().indexOf(h), 0);
    QCoreApplication::processEvents();
    CUmidifVaporeView *page = pageOf<CUmidifVaporeView>(h);
    ASSERT_NE(page, nullptr);
    page->OnUpdate(nullptr, 5, nullptr);
    ASSERT_EQ(page->StandardList()->count(), 3);
    const int i18 = page->StandardList()->findText(QStringLiteral("18 kg/h"));
    ASSERT_EQ(i18, 1);
    page->StandardList()->setCurrentIndex(i18);
    emit page->StandardList()->activated(i18);
    EXPECT_FALSE(page->FlowEdit()->isEnabled());
    EXPECT_FALSE(page->DxEdit()->isEnabled());
    type(page->InletTempEdit(), QStringLiteral("20"));
    type(page->InletHumidityEdit(), QStringLiteral("50"));
    QTest::mouseClick(page->control(1080)->isVisible() ? static_cast<QPushButton *>(page->control(1080)) : page->CalcButton(),
                      Qt::LeftButton);
    ASSERT_TRUE(h->IsCalcolata()) << boxes().toStdString() << " caption " << h->m_nIdCaption;
    EXPECT_DOUBLE_EQ(h->PortataVapore, 18.0);
    EXPECT_DOUBLE_EQ(h->DeltaX, 5.0); // 18 x 1000 / (3000 x 1.2)
    EXPECT_EQ(h->Costruttore, 0);
    EXPECT_EQ(h->TipoProduttore, 2);
    EXPECT_EQ(h->ModelliCircuito[0], QStringLiteral("UE018"));
    EXPECT_EQ(h->IdProduttore[1], -1);
    EXPECT_DOUBLE_EQ(h->TempOut, h->TempIn);
    EXPECT_NEAR(x(h->TempOut, h->UmOut) - x(20.0, 50.0), 5.0, 0.01);
    EXPECT_EQ(page->OutletTempEdit()->text(), QStringLiteral("20.00"));
    // The outlet is what a coil downstream takes.
    EXPECT_DOUBLE_EQ(dynamic_cast<qv::HumidifierOutletAir *>(static_cast<CBaseSect *>(h))->GetOutletHumidity(), h->UmOut);

    // F3 with every section calculated: the humidifier's lines at the sample prices.
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    ASSERT_TRUE(h->IsCalcolata());
    const Currency priced = price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    ASSERT_GT(priced, Currency());
    // The humidifier's own lines, which a Pradel unit's price adds to its
    // catalogue items, as the price detail shows them.
    h->CalcPrezzo();
    const int N = h->NumDistributori1;
    ASSERT_EQ(N, 1);
    QStringList codes;
    for (const priceInfo &p : h->m_aPrezzi)
        codes << p.codArt;
    ASSERT_GE(h->m_aPrezzi.size(), 6) << codes.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(h->m_aPrezzi.at(0).codArt,
              QString::asprintf("DISTRIBUTOREVAPORE-%d-%d", h->LenDistributore[0], h->DiamDistributore[0]));
    EXPECT_EQ(h->m_aPrezzi.at(0).qta, N);
    EXPECT_EQ(h->m_aPrezzi.at(1).codArt, QStringLiteral("TUBOVAPORE-30-0"));
    EXPECT_EQ(h->m_aPrezzi.at(1).qta, 2 * N);
    EXPECT_EQ(h->m_aPrezzi.at(2).codArt, QStringLiteral("TUBOCONDENSA-7-0"));
    EXPECT_EQ(h->m_aPrezzi.at(2).qta, 2 * N);
    EXPECT_EQ(h->m_aPrezzi.at(3).codArt, QStringLiteral("PRODUTTORE-UE018-T"));
    EXPECT_EQ(h->m_aPrezzi.at(3).prezzo, Currency(1584, 0));
    EXPECT_EQ(h->m_aPrezzi.size(), 6); // then the separator and the sheet metal
    QString detail;
    h->FillOfferText(detail);
    EXPECT_TRUE(detail.contains(QLatin1String("UE018"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QLatin1String("18.00 kg/h"))) << detail.toStdString();

    // Saved and reopened: the 20 stored columns and the same price.
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    QSqlQuery q(offers());
    ASSERT_TRUE(q.exec(qv::sqlFor(q, QStringLiteral("SELECT * FROM SEZIONE_UMIDVAPORE WHERE IDSEZOFFERTA = %1").arg(h->m_nIdSezOfferta))));
    ASSERT_TRUE(q.next()) << boxes().toStdString();
    EXPECT_EQ(q.value(3).toInt(), h->IdProduttore[0]);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 18.0);
    EXPECT_DOUBLE_EQ(q.value(10).toDouble(), 5.0);
    EXPECT_EQ(q.value(20).toInt(), 2);
    const int number = unit().PROGR, year = unit().ANNO;
    const double umOut = h->UmOut;
    // "Nuovo" opens the size wizard for the new unit: closed without a size.
    qv::test::answerSizeWizard(false);
    frame->OnNewOffer();
    ASSERT_TRUE(reopen(number, year)) << number << "/" << year;
    h = sectionOf<CUmidifVapore>(17);
    ASSERT_NE(h, nullptr);
    EXPECT_DOUBLE_EQ(h->PortataVapore, 18.0);
    EXPECT_DOUBLE_EQ(h->DeltaX, 5.0);
    EXPECT_DOUBLE_EQ(h->TempIn, 20.0);
    EXPECT_DOUBLE_EQ(h->UmRel, 50.0);
    EXPECT_EQ(h->PosComboProduttori, 1);
    EXPECT_TRUE(h->IsCalcolata());
    EXPECT_EQ(h->ModelliCircuito[0], QStringLiteral("UE018"));
    EXPECT_NEAR(h->UmOut, umOut, 0.01);
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    EXPECT_EQ(price(), priced) << boxes().toStdString();

    // "Stampa..." to PDF: the humidifier with its kg/h and producer model.
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
        sheet.accept();
        return sheet.result();
    };
    command(32823);
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    const QString text = qv::test::pdfText(written);
    EXPECT_TRUE(text.contains(QLatin1String("UE018"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("18.0 Kg/h")) || text.contains(QLatin1String("18,0 Kg/h"))) << text.toStdString();
}

TEST_F(SteamHumidifierAppTest, HighPressureDialogSelectsThePumpOrRefusesBeyondTheLargest)
{
    // An installation whose largest pump gives 25 kg/h.
    ASSERT_NO_FATAL_FAILURE(startProgram([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"), {QStringLiteral("DELETE FROM HUMIFOG_POMPE WHERE PORTATA > 25")});
    }));
    newPra030();
    ASSERT_TRUE(tickAccessory(qv::accessories::kPradelDialogControls[18]));
    auto *h = sectionOf<CUmidifVapore>(17);
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    frame->show();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, unit().Sezioni().indexOf(h), 0);
    QCoreApplication::processEvents();
    CUmidifVaporeView *page = pageOf<CUmidifVaporeView>(h);
    ASSERT_NE(page, nullptr);
    const int row = gridRow(page, 78);
    ASSERT_GE(row, 1);
    // The kind chosen in the grid as the user does.
    page->Grid()->Logic().SetAccessorioValue(78, CUmidifVapore::KindHighPressure);
    page->OnSectionGridChanged(row, CUmidifVapore::KindHighPressure);
    ASSERT_EQ(h->Kind(), CUmidifVapore::KindHighPressure);
    EXPECT_FALSE(page->FlowEdit()->isEnabled());

    // The dialog: the flow typed gives Dx (with the safety factor), Dx gives the flow back.
    QString model, flow, refusal;
    CUmidifVaporeView::s_runHighPressureDialog = [&](CUmidifVapore *s, QWidget *parent) {
        CDlgUmH2OPress d(s, parent);
        d.show();
        type(static_cast<QLineEdit *>(d.control(1009)), QStringLiteral("30"));
        type(static_cast<QLineEdit *>(d.control(1010)), QStringLiteral("20"));
        type(static_cast<QLineEdit *>(d.control(1012)), QStringLiteral("10"));
        type(static_cast<QLineEdit *>(d.control(1032)), QStringLiteral("100"));
        EXPECT_DOUBLE_EQ(s->DeltaX, RoundToDecimals(1.1 * 100.0 * 1000.0 / (s->PortataSezione() * 1.2), 2));
        type(static_cast<QLineEdit *>(d.control(1011)), QStringLiteral("4"));
        EXPECT_DOUBLE_EQ(s->PortataVapore, RoundToDecimals(4.0 / 1000.0 * s->PortataSezione() * 1.2, 0));
        d.CalcButton()->click();
        model = static_cast<QLabel *>(d.control(1186))->text();
        flow = static_cast<QLineEdit *>(d.control(1033))->text();
        d.accept();
        return d.result();
    };
    m_boxes.clear();
    QTest::mouseClick(static_cast<QPushButton *>(page->control(1080)), Qt::LeftButton);
    EXPECT_EQ(model, QStringLiteral("HFP025")) << boxes().toStdString();
    EXPECT_EQ(flow, QStringLiteral("25.0"));
    EXPECT_TRUE(h->RisultatoValido);
    ASSERT_TRUE(h->IsCalcolata()) << boxes().toStdString();
    h->CalcPrezzo();
    Currency items;
    for (const Currency &c : h->m_importiHumifog)
        items += c;
    EXPECT_GT(items, Currency(2000, 0));

    // Beyond the largest pump: text 507384 and the section not calculated.
    CUmidifVaporeView::s_runHighPressureDialog = [&](CUmidifVapore *s, QWidget *parent) {
        CDlgUmH2OPress d(s, parent);
        d.show();
        type(static_cast<QLineEdit *>(d.control(1009)), QStringLiteral("35"));
        type(static_cast<QLineEdit *>(d.control(1010)), QStringLiteral("15"));
        type(static_cast<QLineEdit *>(d.control(1011)), QStringLiteral("7")); // 1.1 x 7 x 3.6 = 27.7 kg/h of water
        d.CalcButton()->click();
        d.reject();
        return d.result();
    };
    m_boxes.clear();
    QTest::mouseClick(static_cast<QPushButton *>(page->control(1080)), Qt::LeftButton);
    CUmidifVaporeView::s_runHighPressureDialog = nullptr;
    EXPECT_TRUE(boxes().contains(InterfaceLanguage().GetText(507384))) << boxes().toStdString();
    EXPECT_FALSE(h->IsCalcolata());
}

} // namespace
