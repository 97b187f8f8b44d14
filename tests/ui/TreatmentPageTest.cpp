// The treatments page: flows of the treatment, the coil conditions taken
// when it is left, the frost warning and the temperature range.

#include "WizardFixture.h"
#include "wizard/SelAHUDlgPageTrat.h"
#include "platform/Settings.h"

#include <QCheckBox>

using namespace wizardtest;

namespace {

// Runs the treatments page against a unit filled with known air data, then checks what leaving the
// page accepts, reports and writes back. Tests prepare the unit first, since the page is built and
// activated at the first call of trat() or field(). They then type into controls found by number
// and call OnKillActive(), whose result says whether the page may be left. Message boxes are read
// back from m_boxes.
class TreatmentPageTest : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        m_unit->Portata = 6000;
        m_unit->TEMPESTESTERNA = 32;
        m_unit->UMESTESTERNA = 50;
        m_unit->TEMPESTRICIR = 26;
        m_unit->UMESTRICIR = 55;
        m_unit->TEMPINVESTERNA = -5;
        m_unit->UMINVESTERNA = 80;
        m_unit->TEMPINVRICIR = 20;
        m_unit->UMINVRICIR = 45;
    }
    // Activation happens once per page object, so unit changes that activation should see must
    // come before the first call, or be followed by m_trat.reset() and a new call.
    CSelAHUDlgPageTrat &trat()
    {
        if (!m_trat) {
            m_trat = std::make_unique<CSelAHUDlgPageTrat>(m_unit.get(), &m_doc);
            m_trat->ensureCreated();
            m_trat->OnSetActive();
        }
        return *m_trat;
    }
    QLineEdit *field(int id) { return trat().controlAs<QLineEdit>(id); }
    void TearDown() override
    {
        // The page was given plain pointers to the unit and the document, so it goes before the
        // base fixture is torn down.
        m_trat.reset();
        WizardFixture::TearDown();
    }
    std::unique_ptr<CSelAHUDlgPageTrat> m_trat;
};

TEST_F(TreatmentPageTest, FrostWarningBelowMinusFive)
{
    struct Case {
        const char *winter;
        int antiFreeze;
        bool warned;
    };
    // The limit itself is still accepted: -5 gives no box and -5.1 gives one, unless the
    // anti-freeze flag is 1.
    const Case cases[] = {{"-5", 0, false}, {"-5.1", 0, true}, {"-5.1", 1, false}};
    for (const Case &c : cases) {
        m_boxes.clear();
        // The page stays alive between the cases, so the third one also shows that a flag changed
        // after activation is respected.
        m_unit->m_acchrh[0][0] = c.antiFreeze;
        field(1015)->setText(QString::fromLatin1(c.winter));
        EXPECT_TRUE(trat().OnKillActive()) << c.winter; // a warning only: the page is left
        EXPECT_EQ(m_boxes.boxes().size(), c.warned ? 1 : 0) << c.winter << " " << c.antiFreeze;
    }
}

TEST_F(TreatmentPageTest, LeavingCopiesTheRecirculatedAirIntoTheCoilConditions)
{
    field(1012)->setText(QStringLiteral("24.5"));
    field(1013)->setText(QStringLiteral("60"));
    field(1018)->setText(QStringLiteral("18"));
    field(1019)->setText(QStringLiteral("40"));
    field(1023)->setText(QStringLiteral("7"));
    field(1024)->setText(QStringLiteral("12"));
    ASSERT_TRUE(trat().OnKillActive());
    // The slots hold summer air temperature and humidity, the same pair for winter, then the two
    // water temperatures. Field 1018, for example, ends up in slot 2 as 18.
    const double expected[] = {24.5, 60, 18, 40, 7, 12};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(m_unit->CondizioniBatterie[i], expected[i]) << i;
    EXPECT_DOUBLE_EQ(m_unit->TEMPESTRICIR, 24.5);
}

TEST_F(TreatmentPageTest, TemperaturesOutsideTheSectionsRangeKeepThePage)
{
    exec(QStringLiteral("UPDATE SEZIONI SET TMIN = -20, TMAX = 50 WHERE IDSEZIONE = 3"));
    // This section's wider limits must not widen the result: with -20 to 50 and -25 to 60 the unit
    // gets -20 to 50.
    exec(QStringLiteral("UPDATE SEZIONI SET TMIN = -25, TMAX = 60 WHERE IDSEZIONE = 21"));
    m_unit->InsertSezione(0, new NamedSect(3, QStringLiteral("Batteria")));
    m_unit->InsertSezione(1, new NamedSect(21, QStringLiteral("Ventilatore")));
    double lower = 0, upper = 0;
    field(1009)->setText(QStringLiteral("50"));
    EXPECT_TRUE(trat().OnKillActive()); // equal to the upper limit passes
    // -20.5 would suit section 21 but not section 3, and one section that refuses is enough to
    // keep the page.
    field(1018)->setText(QStringLiteral("-20.5"));
    EXPECT_FALSE(trat().OnKillActive());
    // The limits are handed back through the pointers even though the check fails.
    EXPECT_FALSE(trat().CheckTemperatureRange(&lower, &upper));
    EXPECT_DOUBLE_EQ(lower, -20);
    EXPECT_DOUBLE_EQ(upper, 50);
    EXPECT_TRUE(m_boxes.texts().last().contains(QStringLiteral("-20/+50 °C")));
}

TEST_F(TreatmentPageTest, SectionsWithoutLimitsAcceptAnyTemperature)
{
    // Limits of -10000 and 10000 stand for none. The typed 300 and -90 still lie within the
    // fields' own range of -273.15 to 1000.
    exec(QStringLiteral("UPDATE SEZIONI SET TMIN = -10000, TMAX = 10000 WHERE IDSEZIONE = 3"));
    m_unit->InsertSezione(0, new NamedSect(3, QStringLiteral("Batteria")));
    field(1009)->setText(QStringLiteral("300"));
    field(1015)->setText(QStringLiteral("-90"));
    EXPECT_TRUE(trat().OnKillActive());
}

TEST_F(TreatmentPageTest, RecirculatedFlowsFollowTheUnit)
{
    // Set before trat(), because opening the page is what works out the other flows.
    m_unit->PORTESTESTERNA = 1500;
    trat();
    EXPECT_DOUBLE_EQ(m_unit->PORTINVESTERNA, 1500);
    EXPECT_DOUBLE_EQ(m_unit->PORTESTRICIR, 6000); // no mixing box: the return flow (the supply without sections)
    EXPECT_FALSE(trat().isEnabledCtrl(1012));

    // The first page was activated without a mixing box, so a new one is needed to take the
    // inserted section into account.
    m_trat.reset();
    m_unit->InsertSezione(0, new NamedSect(7, QStringLiteral("Camera di miscela")));
    trat();
    // What the outdoor air does not supply is recirculated, in summer and winter alike: a flow of
    // 6000 with 1500 from outdoors would leave 4500.
    EXPECT_DOUBLE_EQ(m_unit->PORTESTRICIR, m_unit->GetPortataAt(99) - 1500);
    EXPECT_DOUBLE_EQ(m_unit->PORTINVRICIR, m_unit->GetPortataAt(99) - 1500);
    EXPECT_TRUE(trat().isEnabledCtrl(1012));
}

TEST_F(TreatmentPageTest, CompactLinesShowOnlyTheRecirculatedRows)
{
    // The series has to be set before the first trat() call, which builds and activates the page.
    m_unit->SERIEMAC = 9;
    for (int id : {1009, 1010, 1015, 1016, 1011})
        EXPECT_FALSE(trat().isShown(id)) << id;
    for (int id : {1012, 1013, 1018, 1019, 1021, 1022, 1023, 1024})
        EXPECT_TRUE(trat().isShown(id)) << id;
}

TEST_F(TreatmentPageTest, ValuesOutsideTheirRangeNameTheFieldAndStayOutOfTheUnit)
{
    struct Case {
        int field;
        const char *typed;
        const char *message;
    };
    // The cases cover a humidity above and below its range, two temperatures below the lowest
    // allowed, and text that is no number.
    const Case cases[] = {
        {1010, "250", "Summer outdoor air relative humidity: enter a number from 0 to 100 %"},
        {1016, "-1", "Winter outdoor air relative humidity: enter a number from 0 to 100 %"},
        {1015, "-400", "Winter outdoor air temperature: enter a number from -273.15 to 1000 °C"},
        {1009, "-300", "Summer outdoor air temperature: enter a number from -273.15 to 1000 °C"},
        {1023, "abc", "Summer water inlet temperature: enter a number from -30 to 100 °C"},
    };
    trat().show(); // typed into as a user does
    for (const Case &c : cases) {
        // Reloads the fields from the unit, so the previous case's bad entry is gone and just one
        // field is wrong at a time.
        trat().UpdateData(false);
        m_boxes.clear();
        QLineEdit *f = field(c.field);
        f->selectAll();
        // Key presses pass through the field's input filter, which setText() would bypass. With
        // "abc" nothing gets in, and the emptied field is what gets refused.
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, QString::fromUtf8(c.typed));
        EXPECT_FALSE(trat().OnKillActive()) << c.typed;
        // no frost warning either
        EXPECT_EQ(m_boxes.texts().join(QLatin1Char('|')).toStdString(), std::string(c.message)) << c.typed;
        EXPECT_DOUBLE_EQ(m_unit->UMESTESTERNA, 50);
        EXPECT_DOUBLE_EQ(m_unit->UMINVESTERNA, 80);
        EXPECT_DOUBLE_EQ(m_unit->TEMPINVESTERNA, -5);
        EXPECT_DOUBLE_EQ(m_unit->TEMPESTESTERNA, 32);
        // A refused page copies nothing, not even the valid recirculated temperature of 26, so the
        // coil conditions keep their 0.
        EXPECT_DOUBLE_EQ(m_unit->CondizioniBatterie[0], 0);
    }
    // letters never enter a field
    EXPECT_EQ(field(1023)->text(), QString());
    // limits themselves are accepted
    trat().UpdateData(false);
    field(1010)->setText(QStringLiteral("100"));
    field(1016)->setText(QStringLiteral("0"));
    EXPECT_TRUE(trat().OnKillActive());
    // The upper limit is stored as typed, which shows that the fields do reach the unit once they
    // all pass.
    EXPECT_DOUBLE_EQ(m_unit->UMESTESTERNA, 100);
}

TEST_F(TreatmentPageTest, AFieldWithoutANumberKeepsThePageAndTheUnit)
{
    // setText() places letters that key presses could not, so the check on leaving is tested by
    // itself.
    field(1012)->setText(QStringLiteral("abc"));
    field(1009)->setText(QStringLiteral("33"));
    EXPECT_FALSE(trat().OnKillActive());
    // The valid 33 is held back too: one bad field stops the whole transfer and the unit keeps 32.
    EXPECT_DOUBLE_EQ(m_unit->TEMPESTESTERNA, 32);
}

} // namespace

namespace {

// The internal-costing switch: shown to an internal user only, and the
// unit is costed internally only by such a user's tick. The order then
// takes a bill element's and a structure line's own stock flags (2 and 1
// here) as their warehouse codes; a unit not so costed gives 0 for both.
TEST_F(TreatmentPageTest, InternalCostingIsAnInternalUsersChoice)
{
    OptionTexts.insert(QStringLiteral("USOINTERNO"), QStringLiteral("USOINTERNO"));
    // The destructor removes the setting on every way out, including the early return of a failed
    // ASSERT_NE, so later tests do not inherit the level.
    struct Level {
        ~Level() { qv::Settings::instance().remove(QStringLiteral("Options"), QStringLiteral("USOINTERNO")); }
    } reset;
    struct Case {
        int level;
        bool stored, ticked;
        bool shown;
        int costed;
    };
    // In the fourth case the box opens ticked from the stored flag, is unticked, and leaving
    // writes 0, so both warehouse codes become 0. Levels 1 and 11 both count as internal.
    const Case cases[] = {
        {0, false, false, false, 0},
        {0, true, false, false, 0},   // a stored flag is not kept by a user without the level
        {11, false, true, true, 1},
        {11, true, false, true, 0},
        {1, true, true, true, 1},
    };
    elemdistbase element;
    element.flag = 2;
    infoCompStrut line;
    line.flagRiga = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.stored << " " << c.ticked);
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), c.level);
        // The next trat() call must build a page that reads this case's level and stored flag.
        m_trat.reset();
        m_unit->COSTIINTERNI = c.stored ? 1 : 0;
        auto *box = trat().controlAs<QCheckBox>(1106);
        ASSERT_NE(box, nullptr);
        // The page itself is not shown here, so isVisible() would be false whatever the level;
        // isHidden() tells whether the box was hidden explicitly.
        EXPECT_EQ(!box->isHidden(), c.shown);
        EXPECT_EQ(box->isChecked(), c.stored && c.level != 0);
        // A user without the level cannot reach the box, so its tick is left as the page set it.
        if (c.shown)
            box->setChecked(c.ticked);
        // Leaving the page writes the tick into the unit, and the warehouse codes below depend on
        // that value.
        EXPECT_TRUE(trat().OnKillActive());
        EXPECT_EQ(m_unit->COSTIINTERNI, c.costed);
        EXPECT_EQ(m_unit->GetWarehouseCode(element), c.costed ? 2 : 0);
        EXPECT_EQ(m_unit->GetWarehouseCodeB(line), c.costed ? 1 : 0);
    }
}

} // namespace
