// GEBHARDT's fans on the fan page of a Pradel unit, on a copy whose maker
// flag 1 lists GEBHARDT, with its bridge library and its selection service in
// the installation: the construction, the motor execution and the motor
// margin as the page's accessory grid changes them. A plug fan keeps its
// construction (GEBHARDT builds them), takes the first series, its outlet
// and the plug-fan margin of the installation (a negative margin is its
// absolute value and locks the edit; no margin at all is 1 % and locks it),
// and the service lists its plug fans; the explosion-proof execution of a
// GEBHARDT plug fan names its class, that of a housed fan names none.

#include "FanPageFixture.h"

#include <QLabel>
#include <QLineEdit>

namespace {

class FanGebhardtAccessoryAppTest : public qv::test::FanPageTest {
protected:
    // The program on a copy that lists GEBHARDT, with the coil library, the
    // GEBHARDT bridge and its service program in the installation; `options`
    // are statements run on the copy's machine database before the start.
    void startWithGebhardt(const QStringList &options = {})
    {
        startWith({QStringLiteral("libCalcdllPROK.so"), QStringLiteral("libproselecta2_ws.so"), QStringLiteral("RIVARODIV")},
                  QStringList{QStringLiteral("UPDATE COSTRUTTORI SET FLAG07 = 1")} + options);
    }
    // "Start...", Pradel, 2,000 m3/h at 2.8 m/s, the first size; its coil
    // calculated on its page (the fan's duty point); GEBHARDT chosen on the
    // fan's page.
    void pradelUnitWithGebhardtFan()
    {
        ASSERT_NO_FATAL_FAILURE(pradelUnit());
        frame->resize(1400, 900);
        ASSERT_NO_FATAL_FAILURE(calculatePradelCoil());
        ASSERT_NO_FATAL_FAILURE(openFanPage(fan));
        ASSERT_NO_FATAL_FAILURE(chooseMaker(CVentMandata::Gebhardt));
        ASSERT_EQ(fan->marca, int(CVentMandata::Gebhardt));
        protection = page->findChild<QLabel *>(QStringLiteral("explosionProtection"));
        ASSERT_NE(protection, nullptr);
    }
    bool enabled(int accessory) const { return page->Grid()->Logic().IsAccessorioEnabled(accessory); }

    QLabel *protection = nullptr;
};

// A GEBHARDT plug fan through the grid, and back to a housed fan; the
// explosion-proof execution chosen before and after.
TEST_F(FanGebhardtAccessoryAppTest, AGebhardtPlugFanKeepsItsConstructionAndNamesItsProtectionClass)
{
    startWithGebhardt();
    pradelUnitWithGebhardtFan();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(fan->GetValAccessorio(51), 146);
    EXPECT_FALSE(protection->isVisible());

    // The explosion-proof execution of a housed GEBHARDT fan names no class.
    chooseAccessory(54, 153);
    EXPECT_EQ(fan->GetValAccessorio(54), 153);
    EXPECT_TRUE(protection->text().isEmpty());

    // A plug fan: GEBHARDT builds it, so the choice stays.
    m_boxes.clear();
    chooseAccessory(51, 507);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(fan->GetValAccessorio(51), 507);
    EXPECT_EQ(fan->TIPOPALE, 3);
    EXPECT_EQ(page->SeriesCombo()->currentData().toInt(), 0);
    EXPECT_FALSE(page->SeriesCombo()->isEnabled());
    EXPECT_EQ(fan->SERIE, 0);
    EXPECT_EQ(fan->GetValAccessorio(52), 148);
    EXPECT_TRUE(enabled(52));
    // The installation's plug-fan margin, and the edit stays open.
    EXPECT_EQ(fan->incrpotenza, 10.0);
    EXPECT_EQ(page->MarginEdit()->text(), QStringLiteral("10"));
    EXPECT_TRUE(page->MarginEdit()->isEnabled());
    // The page asked the service for plug fans.
    ASSERT_GT(page->CandidateCount(), 0) << page->MessageText().toStdString();
    for (int i = 0; i < page->CandidateCount(); ++i)
        EXPECT_TRUE(page->Candidate(i).codice.startsWith(QStringLiteral("RLM"))) << page->Candidate(i).codice.toStdString();
    // The execution chosen before names the plug fan's class now.
    EXPECT_TRUE(protection->isVisible());
    EXPECT_EQ(protection->text(), QStringLiteral("Ex II 2G II B T4"));

    // The standard execution names none; the explosion-proof one again does,
    // and leaves the series as it is.
    chooseAccessory(54, 154);
    EXPECT_FALSE(protection->isVisible());
    EXPECT_TRUE(protection->text().isEmpty());
    chooseAccessory(54, 153);
    EXPECT_TRUE(protection->isVisible());
    EXPECT_EQ(protection->text(), QStringLiteral("Ex II 2G II B T4"));
    EXPECT_EQ(fan->SERIE, 0);

    // Back to a housed fan: series free, no outlet choice, no class.
    chooseAccessory(51, 146);
    EXPECT_EQ(fan->GetValAccessorio(51), 146);
    EXPECT_EQ(fan->TIPOPALE, 0);
    EXPECT_TRUE(page->SeriesCombo()->isEnabled());
    EXPECT_FALSE(enabled(52));
    EXPECT_TRUE(page->MarginEdit()->isEnabled());
    EXPECT_TRUE(protection->text().isEmpty());
}

// The plug-fan margin of the installation: negative, or absent (read as -1),
// gives its absolute value and locks the edit; a housed fan opens it again.
TEST_F(FanGebhardtAccessoryAppTest, ANegativeOrAbsentPlugFanMarginIsItsSizeAndLocksTheEdit)
{
    struct Case {
        const char *statement;
        double margin;
    };
    const Case cases[] = {
        {"UPDATE [VALORI STANDARD] SET VALORE = -7 WHERE NOMEVALORE = 'MARGINESTDPLUGFANNICOTRA'", 7.0},
        {"DELETE FROM [VALORI STANDARD] WHERE NOMEVALORE = 'MARGINESTDPLUGFANNICOTRA'", 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        startWithGebhardt({QString::fromLatin1(c.statement)});
        pradelUnitWithGebhardtFan();
        ASSERT_FALSE(HasFailure());
        m_boxes.clear();
        chooseAccessory(51, 507);
        EXPECT_EQ(fan->TIPOPALE, 3);
        EXPECT_EQ(fan->incrpotenza, c.margin);
        EXPECT_EQ(page->MarginEdit()->text(), QString::number(c.margin, 'f', 0));
        EXPECT_FALSE(page->MarginEdit()->isEnabled());
        // The selection keeps the margin.
        EXPECT_GT(page->CandidateCount(), 0) << page->MessageText().toStdString();
        EXPECT_EQ(fan->incrpotenza, c.margin);
        chooseAccessory(51, 146);
        EXPECT_TRUE(page->MarginEdit()->isEnabled());
        TearDown();
        SetUp();
    }
}

} // namespace
