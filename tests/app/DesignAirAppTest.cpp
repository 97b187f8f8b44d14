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
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/framework/ui/BaseView.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/SelAHUDlgPageTrat.h"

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

} // namespace
