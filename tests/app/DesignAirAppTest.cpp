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
        whenModal<CDlgStart>([](CDlgStart *d) { d->control(1037)->click(); });
        whenModal<CSelAHUDlgSheet>([this](CSelAHUDlgSheet *w) {
            auto *buttons = w->findChild<QDialogButtonBox *>();
            w->resize(1500, 1000);
            QApplication::processEvents();
            CSelAHUDlgPage1 *page = w->page1();
            auto *series = page->controlAs<CDAOCombo>(1042);
            const int i = series->findData(9);
            if (i >= 0 && series->currentIndex() != i) {
                series->setCurrentIndex(i);
                emit series->activated(i);
            }
            for (const auto &[id, text] : {std::pair{1009, QStringLiteral("2000")}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = page->controlAs<QLineEdit>(id);
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Backspace);
                QTest::keyClicks(e, text);
            }
            page->controlAs<QAbstractButton>(1080)->click();
            QTableWidget *grid = page->sizeGrid();
            grid->scrollToItem(grid->item(0, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
            // The treatments tab, as the user opens it.
            auto *tabs = w->findChild<QTabWidget *>();
            for (int t = 0; tabs && t < tabs->count(); ++t)
                if (tabs->tabText(t).contains(QStringLiteral("Trattamenti")))
                    tabs->setCurrentIndex(t);
            QApplication::processEvents();
            CSelAHUDlgPageTrat *trat = w->pageTrat();
            for (int id : {1023, 1024, 1021, 1022, 1010, 1013})
                if (trat && trat->isCreated() && trat->controlAs<QLineEdit>(id))
                    m_treatment.insert(id, trat->controlAs<QLineEdit>(id)->text());
            for (int press = 0; press < 4 && w->isVisible(); ++press)
                buttons->button(QDialogButtonBox::Ok)->click();
            if (w->isVisible())
                buttons->button(QDialogButtonBox::Cancel)->click();
        });
        command(33870);
    }
    // The palette's "Accessori": the Pradel dialog, one option clicked, OK.
    bool clickAccessoryOption(int control)
    {
        bool opened = false;
        whenModal<CAccessoriPradelDlg>([&](CAccessoriPradelDlg *d) {
            opened = true;
            d->box(control)->click();
            d->buttons()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->buttons()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
        return opened;
    }
    template <class Page> Page *pageOf(CBaseSect *section)
    {
        for (Page *p : frame->findChildren<Page *>())
            if (p->m_pSezione == section)
                return p;
        return nullptr;
    }
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    static double number(const QLineEdit *e) { return QLocale::c().toDouble(e->text()); }
    QString boxes() const { return m_boxes.texts().join(QLatin1Char('|')); }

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
