// The design air a new Pradel unit starts from, in the running program: the
// treatments tab of the size wizard shows chilled and hot water and a summer
// humidity, not zeros; the electric heater the accessory dialog adds opens
// with the air it will heat, says so when neither power nor temperature rise
// is given, and heats the winter air the unit's treatments bring to the coils.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "app/SelSectionView.h"
#include "core/Language.h"
#include "core/ui/DAOCombo.h"
#include "offer/Offer.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/framework/ui/BaseView.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgPageTrat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

using qv::test::whenModal;

class DesignAirAppTest : public qv::test::RunningProgramTest {
protected:
    // "Start...", Pradel, 2,000 m3/h at 2.8 m/s, the first size; on the way
    // the user looks at the treatments tab, whose fields are kept here.
    void newPradelUnit()
    {
        auto answer = qv::test::WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8"));
        answer.beforeOk([this](CSelAHUDlgSheet *w) {
            CSelAHUDlgPageTrat *trat = qv::test::openTreatmentsTab(w);
            for (int id : {1023, 1024, 1021, 1022, 1010, 1013})
                if (trat && trat->isCreated() && trat->controlAs<QLineEdit>(id))
                    m_treatment.insert(id, trat->controlAs<QLineEdit>(id)->text());
        });
        newUnitFromStart(1037, answer);
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static double number(const QLineEdit *e) { return QLocale::c().toDouble(e->text()); }

    QHash<int, QString> m_treatment;
};

TEST_F(DesignAirAppTest, ANewPradelUnitStartsFromSensibleDesignAirAndItsHeaterSaysWhatItRefuses)
{
    start();
    frame->resize(1400, 900);
    frame->show();
    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9);
    // Chilled water 7/12 °C, hot water 45/40 °C, summer humidity not 0 %.
    ASSERT_FALSE(m_treatment.isEmpty());
    const QHash<int, double> water = {{1023, 7.0}, {1024, 12.0}, {1021, 45.0}, {1022, 40.0}};
    for (auto it = water.cbegin(); it != water.cend(); ++it)
        EXPECT_DOUBLE_EQ(QLocale::c().toDouble(m_treatment.value(it.key())), it.value()) << it.key();
    EXPECT_DOUBLE_EQ(unit().CondizioniBatterie[4], 7.0);
    EXPECT_DOUBLE_EQ(unit().CondizioniBatterie[6], 45.0);
    EXPECT_GT(unit().UMESTESTERNA, 0.0);

    // "BEL" adds the electric heater; its page opens with the winter air.
    ASSERT_TRUE(clickAccessoryOption(1720));
    CBatteriaElettricaSect *heater = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (auto *h = dynamic_cast<CBatteriaElettricaSect *>(s))
            heater = h;
    ASSERT_NE(heater, nullptr) << boxes().toStdString();
    auto *page = pageOf<CBatteriaElettricaView>(heater);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->InletTempEdit()->text().isEmpty());
    EXPECT_GT(number(page->InletHumidityEdit()), 0.0);
    EXPECT_DOUBLE_EQ(heater->Umgin, number(page->InletHumidityEdit()));

    // Neither power nor temperature rise: the page says what is missing.
    type(page->PowerEdit(), QStringLiteral("0"));
    type(page->DeltaEdit(), QStringLiteral("0"));
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    EXPECT_FALSE(heater->IsCalcolata());
    ASSERT_EQ(m_boxes.texts().size(), 1) << boxes().toStdString();
    EXPECT_EQ(m_boxes.texts().first(), InterfaceLanguage().GetText(944001));
    EXPECT_FALSE(InterfaceLanguage().GetText(944001).isEmpty());

    // The new unit calculates its treatments: Calculate heats the winter air
    // that reaches the unit's coils, within the limits the page's title
    // shows, whatever inlet the page held before.
    ASSERT_EQ(unit().CALCOLATRATTAMENTI, 1);
    double tmin = 0, tmax = 0;
    ASSERT_TRUE(CBaseView::SectionTypeLimits(5, tmin, tmax));
    ASSERT_GT(unit().TempIngressoInv, tmin);
    ASSERT_LT(unit().TempIngressoInv, tmax);
    type(page->InletTempEdit(), QString::number(tmin - 3));
    type(page->PowerEdit(), QStringLiteral("10"));
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(heater->Tgin, unit().TempIngressoInv);
    EXPECT_DOUBLE_EQ(heater->Umgin, unit().UmIngressoInv);
    EXPECT_DOUBLE_EQ(number(page->InletTempEdit()), heater->Tgin);
    EXPECT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
}

// BEL and SUD-V from the accessory dialog: the heater stands after the steam
// humidifier. The accessory dialog rates the humidifier it adds at once: the
// heater heats what leaves it. Once its steam is refused (air that cannot
// take it), the heater heats the unit's winter air; calculated again, what
// leaves it.
TEST_F(DesignAirAppTest, TheHeaterAfterTheSteamHumidifierHeatsTheAirThatReachesIt)
{
    start();
    frame->show();
    // A four-pipe Pradel: the size page's coil kind "4 tubi" chosen before "Seleziona".
    newUnitFromStart(1037, qv::test::WizardAnswer().series(9).flow(QStringLiteral("2000")).beforeSearch([](CSelAHUDlgPage1 *p) {
        auto *kind = p->controlAs<QComboBox>(1044);
        ASSERT_NE(kind, nullptr);
        const int four = kind->findText(QStringLiteral("4 tubi"));
        ASSERT_GE(four, 0);
        kind->setCurrentIndex(four);
        emit kind->activated(four);
    }));
    ASSERT_EQ(unit().SERIEMAC, 9);
    ASSERT_TRUE(clickAccessoryOption(1720));
    ASSERT_TRUE(changePradelAccessories([](CAccessoriPradelDlg *d) {
        for (QCheckBox *b : d->findChildren<QCheckBox *>())
            if (b->text().startsWith(QStringLiteral("SUD-V")))
                b->click();
    }));
    CBatteriaElettricaSect *heater = nullptr;
    CBatteriaSect *heating = nullptr;
    CBaseSect *steam = nullptr;
    for (CBaseSect *s : unit().Sezioni()) {
        if (auto *h = dynamic_cast<CBatteriaElettricaSect *>(s))
            heater = h;
        else if (s->m_nTipo == 4)
            heating = dynamic_cast<CBatteriaSect *>(s);
        if (s->m_nTipo == 17)
            steam = s;
    }
    ASSERT_NE(heater, nullptr) << boxes().toStdString();
    ASSERT_NE(heating, nullptr) << boxes().toStdString();
    ASSERT_NE(steam, nullptr) << boxes().toStdString();
    auto *outlet = dynamic_cast<qv::HumidifierOutletAir *>(steam);
    ASSERT_NE(outlet, nullptr);
    // "Accessori" rated the humidifier it added at once, on the air that
    // reaches it (the Pradel's room air, 20 °C, 50 %): humidified.
    ASSERT_TRUE(steam->IsCalcolata()) << boxes().toStdString();
    ASSERT_GT(outlet->GetOutletHumidity(), 50.0);

    const auto calculateHeater = [&] {
        auto *page = pageOf<CBatteriaElettricaView>(heater);
        ASSERT_NE(page, nullptr);
        type(page->PowerEdit(), QStringLiteral("10"));
        type(page->StagesEdit(), QStringLiteral("2"));
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
        EXPECT_GT(number(page->InletHumidityEdit()), 0.0);
        EXPECT_GT(number(page->OutletHumidityEdit()), 0.0);
        EXPECT_NEAR(heater->Tgout - heater->Tgin, number(page->DeltaEdit()), 0.011);
    };
    ASSERT_NO_FATAL_FAILURE(calculateHeater());
    EXPECT_NEAR(heater->Tgin, outlet->GetOutletTemp(), 0.006);
    EXPECT_NEAR(heater->Umgin, outlet->GetOutletHumidity(), 0.006);

    // The humidifier's page opens with the winter air reaching the coils,
    // the Pradel's room air (20 °C, 50 %). Its standard producer's steam at
    // -5 °C, 80 % (typed) is beyond saturation: refused, not calculated, and
    // the heater still heats the winter air.
    auto *steamPage = pageOf<CUmidifVaporeView>(steam);
    ASSERT_NE(steamPage, nullptr);
    const auto calculateSteam = [&] {
        QTest::mouseClick(steamPage->control(1080)->isVisible() ? static_cast<QPushButton *>(steamPage->control(1080))
                                                                : steamPage->CalcButton(),
                          Qt::LeftButton);
    };
    ASSERT_DOUBLE_EQ(number(steamPage->InletTempEdit()), unit().TempIngressoInv);
    ASSERT_DOUBLE_EQ(unit().TempIngressoInv, unit().TEMPINVRICIR);
    ASSERT_DOUBLE_EQ(unit().UmIngressoInv, unit().UMINVRICIR);
    type(steamPage->InletTempEdit(), QStringLiteral("-5"));
    type(steamPage->InletHumidityEdit(), QStringLiteral("80"));
    calculateSteam();
    EXPECT_FALSE(steam->IsCalcolata());
    EXPECT_EQ(steam->m_nIdCaption, 400008);
    ASSERT_NO_FATAL_FAILURE(calculateHeater());
    EXPECT_DOUBLE_EQ(heater->Tgin, unit().TempIngressoInv);

    // The air it receives typed (20 °C, 50 %): humidified.
    type(steamPage->InletTempEdit(), QStringLiteral("20"));
    type(steamPage->InletHumidityEdit(), QStringLiteral("50"));
    calculateSteam();
    ASSERT_TRUE(steam->IsCalcolata()) << boxes().toStdString();
    EXPECT_NEAR(outlet->GetOutletTemp(), 20.0, 0.5);
    ASSERT_GT(outlet->GetOutletHumidity(), 50.0);

    ASSERT_NO_FATAL_FAILURE(calculateHeater());
    EXPECT_NEAR(heater->Tgin, outlet->GetOutletTemp(), 0.006);
    EXPECT_NEAR(heater->Umgin, outlet->GetOutletHumidity(), 0.006);
}

} // namespace
