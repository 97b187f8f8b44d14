// The fan's branch in the running program: the internal pressure drop that
// the fan page shows is the sum of the drops of the sections its air passes,
// the "Inverti ventilatore" box recomputes it after the unit's dimension
// rules where they apply (a catalogue series unit keeps its catalogue sizes)
// and is refused where the installation forbids inverted fans.

#include "ProgramFixture.h"

#include "app/DlgStart.h"
#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

namespace {

class FanBranchAppTest : public qv::test::RunningProgramTest {
protected:
    // The program with the coil library in its installation folder, as the
    // installed program has it; change edits the installation first.
    void startWithCoilLibrary(const std::function<void(qv::test::Installation &)> &change = {})
    {
        start([&change](qv::test::Installation &inst) {
            const QString lib = QStringLiteral("/libCalcdllPROK.so");
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + lib, inst.root() + lib));
            if (change)
                change(inst);
        });
        frame->resize(1400, 900);
        frame->show();
    }
    // "Start...", Pradel (series 9), 2,000 m3/h at 2.8 m/s, the first size, OK.
    void newPradelUnit()
    {
        newUnitFromStart(1037, qv::test::WizardAnswer().series(9).flow(QStringLiteral("2000")).velocity(QStringLiteral("2.8")));
    }
    // "Apri template": the Brenvik M supply unit at 6,000 m3/h, size key 5.
    void openBrenvikSupplyTemplate()
    {
        bool seen = false;
        qv::test::whenModal<CDlgSelectTemplate>([&seen](CDlgSelectTemplate *d) {
            seen = true;
            auto *series = qobject_cast<CDAOCombo *>(d->control(1022));
            series->setCurrentIndex(series->findData(1));
            for (const auto &[id, text] : {std::pair{1009, QStringLiteral("6000")}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = qobject_cast<QLineEdit *>(d->control(id));
                e->clear();
                QTest::keyClicks(e, text);
            }
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 6) && grid->item(r, 6)->text() == QStringLiteral("5"))
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(r, 0)).center());
            for (QTreeWidgetItem *item : d->tree()->findItems(QStringLiteral("Brenvik M mandata"), Qt::MatchExactly | Qt::MatchRecursive))
                d->tree()->setCurrentItem(item);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->reject();
        });
        command(32866);
        ASSERT_TRUE(seen);
        QCoreApplication::processEvents();
    }
    template <class Page> Page *pageOf(CBaseSect *section)
    {
        for (Page *p : frame->findChildren<Page *>())
            if (p->m_pSezione == section)
                return p;
        return nullptr;
    }
    template <class T> T *first()
    {
        for (CBaseSect *s : unit().Sezioni())
            if (auto *t = dynamic_cast<T *>(s))
                return t;
        return nullptr;
    }
    // Calculate on every coil's page, then Compute on the fan's page and the
    // first candidate chosen.
    void calculateCoilsAndFan()
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            CBaseSect *s = unit().GetSezione(i);
            if (s->m_nTipo != 3 && s->m_nTipo != 4)
                continue;
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
            QCoreApplication::processEvents();
            auto *page = pageOf<CBatteriaBaseView>(s);
            ASSERT_NE(page, nullptr);
            page->CalcButton()->click();
            ASSERT_TRUE(s->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        }
        CVentMandata *fan = first<CVentMandata>();
        ASSERT_NE(fan, nullptr);
        CVentilView *page = pageOf<CVentilView>(fan);
        ASSERT_NE(page, nullptr);
        page->ComputeButton()->click();
        ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
        page->Results()->cellClicked(0, CVentilView::ColDescr);
        ASSERT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
    }
    // The drops of the sections the supply fan's air passes, each rounded to
    // whole pascals as the sections print them.
    int branchDrops()
    {
        int sum = 0;
        for (CBaseSect *s : unit().Sezioni())
            sum += int(std::lround(s->GetPerditaCarico(0)));
        return sum;
    }
    QLabel *internalLabel(CVentilView *page) { return page->findChild<QLabel *>(QStringLiteral("internal")); }
};

// "Inverti ventilatore" on a calculated Pradel unit: the page recomputes the
// branch after the unit's dimension rules; the unit keeps its sizes, so no
// section has anything new to compute, and the unit is priced as before.
TEST_F(FanBranchAppTest, InvertingTheFanRecomputesTheBranchAndLeavesTheUnitCalculated)
{
    startWithCoilLibrary();
    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9);
    calculateCoilsAndFan();
    CVentMandata *fan = first<CVentMandata>();
    CVentilView *page = pageOf<CVentilView>(fan);
    ASSERT_NE(page, nullptr);
    const double before = unit().GetPrice(false).toDouble();
    ASSERT_GT(before, 0.0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    auto *invert = page->findChild<QCheckBox *>(QStringLiteral("invert"));
    ASSERT_NE(invert, nullptr);
    EXPECT_EQ(invert->text(), InterfaceLanguage().GetText(105800));
    ASSERT_FALSE(invert->isChecked());
    fan->DPINTERNE = 0;
    invert->click();
    EXPECT_EQ(fan->INV, 1);
    EXPECT_EQ(fan->DPINTERNE, branchDrops());
    EXPECT_GT(fan->DPINTERNE, 0);
    EXPECT_EQ(internalLabel(page)->text(), QString::number(fan->DPINTERNE));
    for (CBaseSect *s : unit().Sezioni())
        EXPECT_TRUE(s->IsCalcolata()) << s->m_nTipo;
    m_boxes.clear();
    EXPECT_GT(unit().GetPrice(false).toDouble(), 0.0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();

    // Unchecked again: the rules give the unit the sizes it has, so every
    // section stays calculated; the same branch, the same sum.
    const int sizes[] = {unit().Base, unit().Altezza, unit().Base1, unit().Alt1, unit().AltezzaMacchina};
    invert->click();
    EXPECT_EQ(fan->INV, 0);
    EXPECT_EQ(fan->DPINTERNE, branchDrops());
    const int after[] = {unit().Base, unit().Altezza, unit().Base1, unit().Alt1, unit().AltezzaMacchina};
    EXPECT_TRUE(std::equal(std::begin(sizes), std::end(sizes), std::begin(after)));
    for (CBaseSect *s : unit().Sezioni())
        EXPECT_TRUE(s->IsCalcolata()) << s->m_nTipo;
    m_boxes.clear();
    EXPECT_GT(unit().GetPrice(false).toDouble(), 0.0) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
}

// A unit whose layout forbids inverted fans (NOINVERTIVENT 1) refuses the box.
TEST_F(FanBranchAppTest, AUnitThatForbidsInvertedFansRefusesTheBox)
{
    startWithCoilLibrary([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 1 WHERE NOMEVALORE = 'NOINVERTIVENT'")});
    });
    newPradelUnit();
    ASSERT_EQ(GetOptionValue(QStringLiteral("NOINVERTIVENT")), 1.0);
    calculateCoilsAndFan();
    CVentMandata *fan = first<CVentMandata>();
    CVentilView *page = pageOf<CVentilView>(fan);
    auto *invert = page->findChild<QCheckBox *>(QStringLiteral("invert"));
    ASSERT_NE(invert, nullptr);
    const int dp = fan->DPINTERNE;
    invert->click();
    EXPECT_FALSE(invert->isChecked());
    EXPECT_EQ(fan->INV, 0);
    EXPECT_EQ(fan->DPINTERNE, dp);
}

// A new Pradel coil comes from the template with the template's figures: its
// page shows no result until Calculate gives the coil's own.
TEST_F(FanBranchAppTest, ANewCoilPageShowsNoResultBeforeCalculate)
{
    startWithCoilLibrary();
    newPradelUnit();
    CBatteriaSect *coil = nullptr;
    int index = -1;
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        if (unit().GetSezione(i)->m_nTipo == 3) {
            coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(i));
            index = i;
        }
    ASSERT_NE(coil, nullptr);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(index), 0);
    QCoreApplication::processEvents();
    auto *page = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(coil->IsCalcolata());
    // Capacity (kcal/h, kW), liquid flow, air flow, outlet air, description.
    const int results[] = {1067, 1068, 1108, 1111, 1052, 1046};
    for (int id : results)
        EXPECT_TRUE(page->Label(id)->text().isEmpty()) << id << " " << page->Label(id)->text().toStdString();
    page->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page->Label(1068)->text(), QString::asprintf("%.2f", std::round(coil->Potenza / 860.0 * 100.0) / 100.0));
    EXPECT_EQ(page->Label(1111)->text(), QString::asprintf("%.0f", coil->PORT));
    EXPECT_EQ(page->Label(1046)->text(), coil->DescrizioneBatteria);
}

} // namespace
