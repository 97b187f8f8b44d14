// The fan's branch in the running program: the internal pressure drop that
// the fan page shows is the sum of the drops of the sections its air passes,
// the "Inverti ventilatore" box recomputes it after the unit's dimension
// rules where they apply (a catalogue series unit keeps its catalogue sizes)
// and is refused where the installation forbids inverted fans.

#include "FanPageFixture.h"

#include "core/Language.h"
#include "core/Options.h"
#include "offer/Offer.h"

#include <QCheckBox>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {

class FanBranchAppTest : public qv::test::FanPageTest {
protected:
    // The program with the coil library in its installation folder, as the
    // installed program has it; change edits the installation first.
    void startWithCoilLibrary(const std::function<void(qv::test::Installation &)> &change = {})
    {
        start([&change](qv::test::Installation &inst) {
            qv::test::linkSampleFiles(inst.root(), {QStringLiteral("libCalcdllPROK.so")});
            if (change)
                change(inst);
        });
        frame->resize(1400, 900);
        frame->show();
    }
    // Calculate on every coil's page, then Compute on the fan's page and the
    // first candidate chosen.
    void calculateCoilsAndFan()
    {
        ASSERT_NO_FATAL_FAILURE(calculateOwnSections());
        fan = fans().value(0);
        ASSERT_NE(fan, nullptr);
        page = pageOf<CVentilView>(fan);
        ASSERT_NE(page, nullptr);
        ASSERT_NO_FATAL_FAILURE(compute());
        chooseRow(1);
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
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    const double before = unit().GetPrice(false).toDouble();
    ASSERT_GT(before, 0.0) << boxes().toStdString();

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
    EXPECT_GT(unit().GetPrice(false).toDouble(), 0.0) << boxes().toStdString();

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
    EXPECT_GT(unit().GetPrice(false).toDouble(), 0.0) << boxes().toStdString();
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
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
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
    auto *coilPage = pageOf<CBatteriaBaseView>(coil);
    ASSERT_NE(coilPage, nullptr);
    ASSERT_FALSE(coil->IsCalcolata());
    // Capacity (kcal/h, kW), liquid flow, air flow, outlet air, description.
    const int results[] = {1067, 1068, 1108, 1111, 1052, 1046};
    for (int id : results)
        EXPECT_TRUE(coilPage->Label(id)->text().isEmpty()) << id << " " << coilPage->Label(id)->text().toStdString();
    coilPage->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    EXPECT_EQ(coilPage->Label(1068)->text(), QString::asprintf("%.2f", std::round(coil->Potenza / 860.0 * 100.0) / 100.0));
    EXPECT_EQ(coilPage->Label(1111)->text(), QString::asprintf("%.0f", coil->PORT));
    EXPECT_EQ(coilPage->Label(1046)->text(), coil->DescrizioneBatteria);
}

} // namespace
