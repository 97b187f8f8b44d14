#pragma once
// The running program on a Pradel PRA-030 for the humidifier tests: the unit made
// through "Start..." and the size wizard, an option of the palette's "Accessori"
// ticked, the coils and the fan calculated on their pages, F3, save and reopen.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/SelSectionView.h"
#include "core/ui/DAOCombo.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/SelOfferDlg.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/AccessoryOptions.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace qv::test {

class HumidifierAppTest : public RunningProgramTest {
protected:
    void startProgram(const std::function<void(qv::test::Installation &)> &change = {})
    {
        qv::test::useSampleFolders();
        start([&change](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            if (change)
                change(inst);
        });
    }
    // "Start...", Pradel, 3,000 m3/h, the size PRA-030, OK to the end.
    void newPra030()
    {
        newUnitFromStart(1037, WizardAnswer()
                                   .series(9)
                                   .flow(QStringLiteral("3000"))
                                   .velocity(QStringLiteral("2.8"))
                                   .size(QStringLiteral("PRA-030")));
    }
    // The palette's "Accessori": the option ticked, OK.
    bool tickAccessory(int control)
    {
        return clickAccessoryOption(control);
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // The coil and the fan calculated on their pages, as the unit asks.
    void calculateCoilsAndFan()
    {
        frame->show();
        for (CBaseSect *s : unit().Sezioni()) {
            if (s->IsCalcolata())
                continue;
            if (auto *coil = dynamic_cast<CBatteriaSect *>(s); coil && (s->m_nTipo == 3 || s->m_nTipo == 4)) {
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, unit().Sezioni().indexOf(s), 0);
                QCoreApplication::processEvents();
                pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
                ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
            }
        }
        auto *fan = sectionOf<CVentMandata>(21);
        CVentilView *fanPage = pageOf<CVentilView>(fan);
        ASSERT_NE(fanPage, nullptr);
        if (!fan->IsCalcolata()) {
            fanPage->ComputeButton()->click();
            ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
            fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
        }
        ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
    }
    Currency price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        return unit().m_price;
    }
    bool reopen(int number, int year)
    {
        bool found = false;
        whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
            found = d->offerGrid()->FindOffer(number, year);
            if (found)
                d->okButton()->click();
            if (d->isVisible())
                d->cancelButton()->click();
        });
        command(32775);
        return found;
    }
};

} // namespace qv::test
