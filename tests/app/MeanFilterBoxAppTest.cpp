// The mean-filter setting of a unit made by the wizard: a Korvin unit (a
// series whose filters never take the mean drop) is made with the wizard's
// mean-filter box greyed and clear, as the unit reads when opened again.

#include "OfferRoundTripFixture.h"

#include <QCheckBox>

namespace {

// The wizard's "Calcola filtri mediamente sporchi" box by line: a Korvin unit
// (series 10) does without, the box greyed and clear; the other lines offer it
// as the installation's option sets it (ticked).
struct BoxCase {
    const char *name;
    int startButton;
    bool offered;
};

class MeanFilterBoxAppTest : public qv::test::OfferRoundTripTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MeanFilterBoxAppTest, TheWizardOffersTheMeanFilterBoxByLine)
{
    const BoxCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    bool seen = false, enabled = false, checked = false;
    newUnitFromStart(c.startButton, qv::test::WizardAnswer().oks(0).beforeSearch([&](CSelAHUDlgPage1 *page) {
        if (auto *box = page->controlAs<QCheckBox>(1103)) {
            seen = true;
            enabled = box->isEnabled();
            checked = box->isChecked();
        }
    }));
    ASSERT_TRUE(seen);
    EXPECT_EQ(enabled, c.offered);
    EXPECT_EQ(checked, c.offered);
}

INSTANTIATE_TEST_SUITE_P(Lines, MeanFilterBoxAppTest,
                         ::testing::Values(BoxCase{"BrenvikM", 1043, true}, BoxCase{"Pradel", 1037, true},
                                           BoxCase{"Korvin", 1038, false}),
                         [](const ::testing::TestParamInfo<BoxCase> &info) { return std::string(info.param.name); });

} // namespace
