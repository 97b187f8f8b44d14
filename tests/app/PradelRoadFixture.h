#pragma once
// The road of a user through a Pradel unit: "Start..." and the size wizard,
// the sections the unit asks for calculated on their pages as the user
// calculates them.

#include "ProgramFixture.h"

#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace qv::test {

class PradelRoadTest : public RunningProgramTest {
protected:
    // "Start...", Pradel (series 9), 2,000 m3/h at 2.8 m/s, the first size, OK to the end.
    void newPradelUnit()
    {
        newUnitFromStart(1037, WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8")));
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // The electric heater's page: 15 °C in, 10 kW in two stages, calculated.
    void calculateHeater(CBatteriaElettricaSect *heater)
    {
        auto *heaterPage = pageOf<CBatteriaElettricaView>(heater);
        ASSERT_NE(heaterPage, nullptr);
        type(heaterPage->InletTempEdit(), QStringLiteral("15"));
        type(heaterPage->PowerEdit(), QStringLiteral("10"));
        type(heaterPage->StagesEdit(), QStringLiteral("2"));
        QTest::mouseClick(heaterPage->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
    }
    // What the program asks to be calculated again, calculated on its page as
    // the user does: the coil, then the heater, then the fan computed and its
    // first candidate chosen.
    void calculateWhatTheUnitAsksFor()
    {
        frame->show();
        for (CBaseSect *s : unit().Sezioni()) {
            if (s->IsCalcolata())
                continue;
            if (auto *coil = dynamic_cast<CBatteriaSect *>(s); coil && s->m_nTipo == 3) {
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, unit().Sezioni().indexOf(s), 0);
                QCoreApplication::processEvents();
                pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
                ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
            } else if (auto *heater = dynamic_cast<CBatteriaElettricaSect *>(s)) {
                QTest::mouseClick(pageOf<CBatteriaElettricaView>(heater)->CalcButton(), Qt::LeftButton);
                ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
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
};

} // namespace qv::test
