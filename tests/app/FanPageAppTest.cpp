// The fan of a catalogue unit in the running program: a new Pradel unit made
// through the start dialog and the size wizard (filter, fan, plenum, coil).
// Its fan cannot be chosen while the coil downstream is not calculated, and
// the page says which section stops it; once the coil page has calculated the
// coil, Compute lists the built-in candidates, choosing one fills the section
// with its motor and price, and the unit can be priced.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/DlgVentGraph.h"
#include "sections/fans/ui/VentilView.h"

#include <QCheckBox>
#include <QFile>
#include <QTimer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <cmath>

namespace {

class FanPageAppTest : public qv::test::RunningProgramTest {
protected:
    // "Start...", Pradel (series 9), 2,000 m3/h at 2.8 m/s, the first size, OK.
    void newPradelUnit()
    {
        newUnitFromStart(1037, qv::test::WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8")));
    }
    // The program started with the coil library in its installation folder,
    // as the installed program has it.
    void startWithCoilLibrary()
    {
        start([](qv::test::Installation &inst) {
            const QString lib = QStringLiteral("/libCalcdllPROK.so");
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + lib, inst.root() + lib));
        });
    }
    template <class Page> Page *pageOf(CBaseSect *section)
    {
        for (Page *p : frame->findChildren<Page *>())
            if (p->m_pSezione == section)
                return p;
        return nullptr;
    }
};

TEST_F(FanPageAppTest, PradelFanIsChosenOnceItsCoilIsCalculatedAndTheUnitIsPriced)
{
    startWithCoilLibrary();
    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9);
    ASSERT_EQ(unit().GetNumSezioni(), 4);
    auto *fan = dynamic_cast<CVentMandata *>(unit().GetSezione(1));
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(3));
    ASSERT_NE(fan, nullptr);
    ASSERT_NE(coil, nullptr);
    CVentilView *fanPage = pageOf<CVentilView>(fan);
    CBatteriaBaseView *coilPage = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(fanPage, nullptr);
    ASSERT_NE(coilPage, nullptr);

    // The coil is not calculated: its pressure drop is not known, so neither
    // is the fan's duty point. The page says which section stops it.
    EXPECT_LT(coil->GetPerditaCarico(0), 0.0);
    m_boxes.clear();
    fanPage->ComputeButton()->click();
    EXPECT_EQ(fanPage->Results()->rowCount(), 0);
    EXPECT_EQ(fan->SELPOS, -1);
    EXPECT_EQ(fan->DPINTERNE, 0);
    const QString why = fanPage->MessageText();
    const QString coilName = InterfaceLanguage().GetText(coil->m_nIdDescr);
    ASSERT_FALSE(coilName.isEmpty());
    EXPECT_EQ(why, InterfaceLanguage().GetText(19405) + QStringLiteral(": ")
                       + InterfaceLanguage()
                             .GetText(19406)
                             .replace(QStringLiteral("(V1)"), coilName)
                             .replace(QStringLiteral("(V2)"), QStringLiteral("4")));

    // The coil page calculates the coil through the coil library.
    frame->show();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, 3, 0);
    QCoreApplication::processEvents();
    ASSERT_TRUE(coilPage->CalcButton()->isEnabled());
    coilPage->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const double coilDrop = coil->GetPerditaCarico(0);
    ASSERT_GE(coilDrop, 0.0);

    // Compute on the fan page: the built-in series, most efficient first.
    m_boxes.clear();
    fanPage->ComputeButton()->click();
    const int rows = fanPage->Results()->rowCount();
    ASSERT_GT(rows, 1) << fanPage->MessageText().toStdString();
    EXPECT_GE(fan->DPINTERNE, int(coilDrop));
    EXPECT_EQ(fan->PRESSS, fan->DPINTERNE + fan->stautile + fan->PRESSAGG);
    for (int r = 2; r <= rows; ++r)
        EXPECT_GE(fanPage->CellNumber(r - 1, CVentilView::ColEff), fanPage->CellNumber(r, CVentilView::ColEff));
    EXPECT_EQ(fan->SELPOS, 1);

    // The user chooses the last row: the section takes that fan, its motor and price.
    const QString model = fanPage->CellText(rows, CVentilView::ColDescr);
    fanPage->Results()->cellClicked(rows - 1, CVentilView::ColDescr);
    EXPECT_EQ(fan->SELPOS, rows);
    EXPECT_EQ(fan->DATIVENT.descrizione2.trimmed(), model);
    ASSERT_GE(fan->DATIMOTORE.IDMOTORE, 0) << fanPage->MessageText().toStdString();
    // The motor table is searched with the required power to two decimals.
    EXPECT_GE(fan->DATIMOTORE.KW,
              std::round(CVentilView::RequiredMotorPower(fan->DATIVENT.potenzaAsse, fan->incrpotenza) * 100.0) / 100.0 - 1e-9);
    EXPECT_TRUE(fanPage->MotorLineText().contains(fan->DATIMOTORE.modello)) << fanPage->MotorLineText().toStdString();
    EXPECT_GT(fan->GetFanPrice(), 0.0);
    EXPECT_DOUBLE_EQ(fanPage->CellNumber(rows, CVentilView::ColPrice), fan->GetFanPrice());
    EXPECT_TRUE(fan->IsCalcolata());

    // The graph button shows the chosen fan's curve through its duty point.
    int curves = 0;
    qv::test::whenModal<CDlgVentGraph>([&curves](CDlgVentGraph *d) {
        curves = int(d->ChartWindow()->Chart().Curves().size());
        d->accept();
    });
    ASSERT_TRUE(fanPage->GraphButton()->isVisibleTo(fanPage));
    fanPage->GraphButton()->click();
    EXPECT_GE(curves, 2);

    // The unit can now be priced.
    const Currency price = unit().GetPrice(false);
    EXPECT_GT(price.toDouble(), 0.0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    std::printf("fan page: %s; chosen %s, motor %s %.2f kW (%s poles), fan and motor price %.2f, unit price %.2f\n",
                qPrintable(why), qPrintable(model), qPrintable(fan->DATIMOTORE.modello), fan->DATIMOTORE.KW,
                qPrintable(fan->DATIMOTORE.POLI), fan->GetFanPrice(), price.toDouble());
}

// The whole path of a catalogue unit as a user takes it: the coil calculated
// on its page, the fan computed and chosen on its page, the unit priced (F3),
// saved and printed ("Stampa...", PDF). The printed pages carry the computed
// values of the coil, the fan and the filter, and the unit's price.
TEST_F(FanPageAppTest, APricedPradelUnitPrintsItsComputedCoilFanAndFilter)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    // The print templates and pictures of the sample installation.
    for (const auto &[key, folder] : {std::pair{"ReportPath", "/rpt/"}, std::pair{"BmpPath", "/bmp/"},
                                      std::pair{"DisegniPath", "/disegni/"}})
        qv::WriteProfileString(QStringLiteral("Path"), QLatin1String(key), qv::test::sampleDataRoot() + QLatin1String(folder));
    startWithCoilLibrary();
    newPradelUnit();
    ASSERT_EQ(unit().GetNumSezioni(), 4);
    auto *fan = dynamic_cast<CVentMandata *>(unit().GetSezione(1));
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(3));
    ASSERT_NE(fan, nullptr);
    ASSERT_NE(coil, nullptr);
    frame->show();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, 3, 0);
    QCoreApplication::processEvents();
    pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    CVentilView *fanPage = pageOf<CVentilView>(fan);
    fanPage->ComputeButton()->click();
    ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
    fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
    ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();

    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    QTimer numberDialog;
    QObject::connect(&numberDialog, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget()))
            d->okButton()->click();
    });
    numberDialog.start(5);
    command(32776);
    numberDialog.stop();
    ASSERT_NE(unit().IDOffer, -1) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);   // "Esporta in PDF"
        sheet.accept();
        return sheet.result();
    };
    command(32823);
    ASSERT_FALSE(written.isEmpty()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    const QString text = qv::test::pdfText(written);
    ASSERT_FALSE(text.isEmpty());
    const auto printed = [&text](const QString &value) {
        EXPECT_TRUE(text.contains(value)) << value.toStdString() << " not in\n" << text.toStdString();
    };
    // The coil: capacity (kW), outlet air, water flow.
    // The report leaves out the trailing zeros of its decimals.
    QString kw = QString::asprintf("%.2f", coil->Potenza / 860.0);
    while (kw.endsWith(QLatin1Char('0')))
        kw.chop(1);
    if (kw.endsWith(QLatin1Char('.')))
        kw.chop(1);
    printed(kw);
    printed(QString::number(qRound(coil->Tgout)));
    printed(QString::number(qRound(coil->PortataLiq)));
    // The fan: its model, speed and absorbed power.
    printed(fan->DATIVENT.descrizione2.trimmed());
    printed(QString::number(fan->DATIVENT.speed));
    printed(QString::asprintf("%.2f", fan->DATIVENT.potenzaAsse));
    // The cell filter: its class and the series term of its pressure drop at
    // the unit's 2,000 m3/h.
    printed(QStringLiteral("G4"));
    printed(QStringLiteral("%1 Pa").arg(qRound(unit().CalcTempo(118, 2000))));
    // The unit's price on its first page.
    printed(FormatCurrency(unit().m_price));
}

} // namespace
