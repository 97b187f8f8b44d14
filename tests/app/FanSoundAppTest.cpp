// The fan's sound in the unit's noise rows and the base-frame profile under
// the fan, on a Brenvik M supply and extract unit opened through "Apri
// template" (its recovery a rotary wheel so that the RECUPERATOR program
// calculates it), its coils and both fans (NICOTRA, whose library gives each
// candidate its octave spectra) calculated on their pages and priced
// with F3, which divides it into transport modules and lays out each fan's
// casing. Each fan answers, for each side, the casing attenuation over the
// length the sound passes there less its spectrum of that side (on the first
// side also the sample's row 210); the loudest fan's row holds its spectrum
// less the panel's attenuation.

#include "FanPageFixture.h"

#include "offer/SectionRoles.h"

#include <cmath>

namespace {

class FanSoundAppTest : public qv::test::FanPageTest {
protected:
    // The sample's casing rows by face area (dB per 1000 mm), and row 210.
    static const double *casingRow(double area)
    {
        static const double rows[4][8] = {{1.0, 1.5, 2.5, 3.5, 4.5, 5.0, 5.0, 4.5},
                                          {0.8, 1.2, 2.0, 3.0, 4.0, 4.5, 4.5, 4.0},
                                          {0.6, 1.0, 1.6, 2.5, 3.5, 4.0, 4.0, 3.5},
                                          {0.5, 0.8, 1.3, 2.0, 3.0, 3.5, 3.5, 3.0}};
        return rows[area <= 1 ? 0 : area <= 3 ? 1 : area <= 6 ? 2 : 3];
    }
    // The template unit with its wheel, coils and both fans calculated on
    // their pages, priced with F3.
    void pricedUnit()
    {
        openWheelTemplate();
        ASSERT_FALSE(HasFailure());
        calculateWheelCoilsAndNicotraFans();
        ASSERT_FALSE(HasFailure());
        priceUnit();
    }
};

TEST_F(FanSoundAppTest, EachFanGivesEachSideItsSpectrumLessTheCasingOnTheWay)
{
    pricedUnit();
    ASSERT_FALSE(HasFailure());
    double loudest = 0;
    for (CVentMandata *fan : fans())
        for (int k = 0; k < 8; ++k)
            loudest = std::max(loudest, fan->DATIVENT.spettro1[k]);
    ASSERT_GT(loudest, 40.0) << "the chosen fans carry no spectrum";

    unit().CalcolaRumore();

    // The sound passes along the sections of the fans' sides.
    double travelled = 0;
    for (CVentMandata *fan : fans()) {
        SCOPED_TRACE(fan->m_nPosizione);
        const RISVENT &f = fan->DATIVENT;
        EXPECT_GE(fan->m_dLenRumore1, 0);
        EXPECT_GE(fan->m_dLenRumore2, 0);
        travelled += fan->m_dLenRumore1 + fan->m_dLenRumore2;
        // The bands as the second side left them: casing over the second
        // length, less spectrum 1; the fan's own spectrum less the panel.
        const int pos = fan->m_nPosizione;
        const double area = double(unit().GetBaseAt(pos)) * unit().GetAltezzaAt(pos) / 1e6;
        ASSERT_GT(area, 0);
        const double *casing = casingRow(area);
        for (int k = 0; k < 8; ++k) {
            EXPECT_NEAR(fan->m_adRumore[k], casing[k] * fan->m_dLenRumore2 / 1000.0 - f.spettro1[k], 1e-9) << k;
            EXPECT_NEAR(fan->BANDE[k], f.spettro1[k] - unit().m_panelBands[k], 1e-9) << k;
        }
    }

    EXPECT_GT(travelled, 0);

    // The first side of a fan whose sound passed sections there: spectrum 2
    // less the casing over that length and row 210.
    static const double extra[8] = {0.5, 0.5, 1.0, 1.0, 1.5, 1.5, 2.0, 2.0};
    bool firstSide = false;
    for (CVentMandata *fan : fans()) {
        if (fan->m_dLenRumore1 <= 0)
            continue;
        firstSide = true;
        SCOPED_TRACE(fan->m_nPosizione);
        const int pos = fan->m_nPosizione;
        const double *casing = casingRow(double(unit().GetBaseAt(pos)) * unit().GetAltezzaAt(pos) / 1e6);
        fan->SetNoiseBands(0, false);
        for (int k = 0; k < 8; ++k) {
            EXPECT_NEAR(fan->m_adRumore[k],
                        casing[k] * fan->m_dLenRumore1 / 1000.0 + extra[k] - fan->DATIVENT.spettro2[k], 1e-9) << k;
            EXPECT_NEAR(fan->BANDE[k], fan->DATIVENT.spettro2[k] - unit().m_panelBands[k], 1e-9) << k;
        }
    }
    EXPECT_TRUE(firstSide);

    // The loudest fan's row: its spectrum less the panel's attenuation, 63 Hz left out.
    EXPECT_EQ(unit().m_noiseRows[4][0], 0.0);
    bool matched = false;
    for (CVentMandata *fan : fans()) {
        bool same = true;
        for (int k = 1; k < 8; ++k)
            same = same && std::fabs(unit().m_noiseRows[4][k] - (fan->DATIVENT.spettro1[k] - unit().m_panelBands[k])) < 1e-9;
        matched = matched || same;
    }
    EXPECT_TRUE(matched);
    bool heard = false;
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 9; ++k) {
            EXPECT_TRUE(std::isfinite(unit().m_noiseRows[r][k])) << r << "/" << k;
            heard = heard || unit().m_noiseRows[r][k] > 10.0;
        }
    EXPECT_TRUE(heard);

    // Asked again, the fans answer the same: nothing accumulates.
    double before[5][9];
    std::copy(&unit().m_noiseRows[0][0], &unit().m_noiseRows[0][0] + 45, &before[0][0]);
    unit().CalcolaRumore();
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 9; ++k)
            EXPECT_DOUBLE_EQ(unit().m_noiseRows[r][k], before[r][k]) << r << "/" << k;
}

TEST_F(FanSoundAppTest, TheProfileUnderEachFanIsHalfTheRoomItLeaves)
{
    pricedUnit();
    ASSERT_FALSE(HasFailure());
    for (CVentMandata *fan : fans()) {
        SCOPED_TRACE(fan->m_nPosizione);
        ASSERT_GT(fan->ALTVENT, 0);
        // F3 laid out the fan's casing parts: the profile marker is set.
        ASSERT_EQ(fan->m_nProfiloCalcolato, 1);
        const double h = (unit().GetAltezzaSect(fan->m_nPosizione) - fan->ALTVENT) * 0.5;
        EXPECT_DOUBLE_EQ(fan->HPROFILO, h);
        EXPECT_EQ(fan->HPROFILO1, 0.0);
        EXPECT_EQ(fan->HPROFILO2, 0.0);
        // The outlet's top edge stands on it.
        const double K = std::trunc(unit().GetPanelThickness2x(-1) / 2.0);
        EXPECT_DOUBLE_EQ(fan->POSYBOCCA, std::trunc(K + h) + (fan->marca == 0 ? fan->ALTVENT : fan->ABOCCA));
        EXPECT_EQ(fan->CalcHProfilo(), int(h));
    }
}

} // namespace
