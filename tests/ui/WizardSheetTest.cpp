// The wizard sheet: OK applies the size page to the unit or refuses it,
// catalogue series walk through the pages, Cancel restores the unit.

#include "WizardFixture.h"

#include "core/Picture.h"
#include "wizard/SelAHUDlgPageTrat.h"
#include "wizard/SelAHUDlgSheet.h"
#include "core/Language.h"

#include <QDialogButtonBox>
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <cmath>

using namespace wizardtest;

namespace {

// Adds the whole sheet to the fixture. sheet() builds it on first use and points m_current at its
// size page, so the inherited helpers act on that page. The series is read from the unit at that
// moment, so useSerie() has to come before the first sheet() call. To start over, a test clears
// m_current, resets m_sheet and calls sheet() again.
class WizardSheetTest : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        // Known start values for later comparisons: Cancel has to bring back 32 and 26, and a
        // refused treatment value has to leave -5 in place.
        m_unit->TEMPESTESTERNA = 32;
        m_unit->TEMPESTRICIR = 26;
        m_unit->TEMPINVESTERNA = -5;
        m_unit->TEMPINVRICIR = 20;
    }
    void TearDown() override
    {
        // The pointer into the sheet is cleared before the sheet goes, and the sheet goes before
        // the base class destroys the unit it works on. The catalogue services are shared by all
        // tests, so a replaced one is put back here.
        m_current = nullptr;
        m_sheet.reset();
        qv::wizard::catalogueServices() = m_services;
        WizardFixture::TearDown();
    }
    CSelAHUDlgSheet &sheet()
    {
        if (!m_sheet) {
            m_sheet = std::make_unique<CSelAHUDlgSheet>(QString(), nullptr, m_unit->SERIEMAC, m_unit.get(), &m_doc);
            m_sheet->resize(1500, 1000);
            m_sheet->show();
            m_current = m_sheet->page1();
        }
        return *m_sheet;
    }
    // Clicks the real button, so the sheet's own handling runs. For a catalogue series one press
    // may only lead to the next page, and the tests then press again.
    void pressOk() { sheet().findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click(); }
    void pressCancel() { sheet().findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click(); }
    QLineEdit *treatmentField(int id) { return sheet().pageTrat()->controlAs<QLineEdit>(id); }

    std::unique_ptr<CSelAHUDlgSheet> m_sheet;
    // Copied while the fixture object is built, before a test body can replace a service.
    qv::wizard::CatalogueServices m_services = qv::wizard::catalogueServices();
};

TEST_F(WizardSheetTest, OkWritesTheChosenSizeIntoTheUnit)
{
    // A foreign prefix is set first, so finding BRM after OK proves that the choice changed it.
    CEMF::SetSeriesPrefix(QStringLiteral("KOR-0303"));
    useSerie(1);
    sheet();
    EXPECT_EQ(sheet().GetPageCount(), 2);
    type(1041, QStringLiteral("500"));
    selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
    clickRow(2);
    pressOk();

    EXPECT_EQ(sheet().result(), QDialog::Accepted);
    EXPECT_EQ(sheet().page1()->sizeId(), 5);
    const COffer &u = *m_unit;
    EXPECT_EQ(u.IDMacchina, 5);
    EXPECT_EQ(u.NumeroMacchina, 105);
    EXPECT_EQ(u.sigla, QStringLiteral("BRM-060"));
    EXPECT_EQ(CEMF::SeriesPrefix(), QStringLiteral("BRM")); // the section pictures follow the new size
    // The prefix is static and would otherwise carry over into the tests that follow.
    CEMF::SetSeriesPrefix(QString());
    EXPECT_EQ(u.SERIEMAC, 1);
    EXPECT_EQ(u.NOMESERIEMAC, QStringLiteral("Brenvik M"));
    // The unit keeps 770 and 1070, each 100 less than the outer dimension; field 1083 shows the
    // full 870 when the sheet is opened again below.
    EXPECT_EQ(u.Altezza, 870 - 100);
    EXPECT_EQ(u.Base, 1170 - 100);
    EXPECT_EQ(u.Alt1, 690);
    EXPECT_EQ(u.Base1, 950);
    // 6000 m³/h is 1.667 m³/s; through 0.69 x 0.95 = 0.6555 m² that makes about 2.54 m/s, under
    // the 2.8 typed as the limit.
    EXPECT_NEAR(u.Velgas, 6000.0 / 3600.0 / (0.69 * 0.95), 1e-9);
    EXPECT_EQ(u.Portata, 6000);
    EXPECT_EQ(u.Portatarip, 0);
    EXPECT_DOUBLE_EQ(u.MAXVELAIR, 2.8);
    EXPECT_DOUBLE_EQ(u.ALTITUDINE, 500);
    // The standard atmosphere formula for the 500 m typed above, about 95461 Pa instead of 101325
    // at sea level.
    EXPECT_NEAR(u.ATMPRESSSTD, 101325.0 * std::pow(1.0 - 0.0065 * 500 / 288.15, 5.25588), 1e-6);
    EXPECT_EQ(u.Serie, 1);
    EXPECT_EQ(u.SpessorePannelli, 11);
    EXPECT_EQ(u.DIMNOSTD, 0);
    EXPECT_DOUBLE_EQ(u.m_tempoImballo, 0.75);
    EXPECT_EQ(u.UMPORTATA, 8);
    // Once OK has returned, the changed-dimensions code reads 0, so the second run below takes it
    // from the recorder, at the position of hint 32.
    ASSERT_TRUE(m_hints.hints.contains(32));
    EXPECT_EQ(u.m_changedDimensions, 0);

    // A second run choosing a larger size reports both outer dimensions changed while hint 32 runs.
    m_current = nullptr;
    m_sheet.reset();
    m_hints.hints.clear();
    m_hints.changedCodes.clear();
    sheet();
    EXPECT_TRUE(sheet().page1()->isSizeRowChecked(2)); // opens on the unit's size
    EXPECT_EQ(number(1083), 870);
    clickRow(3);
    pressOk();
    const int at = int(m_hints.hints.indexOf(32));
    ASSERT_GE(at, 0);
    EXPECT_EQ(m_hints.changedCodes[at], 3);
    EXPECT_EQ(m_unit->sigla, QStringLiteral("BRM-084"));
}

TEST_F(WizardSheetTest, OkRefusesASectionTheSeriesExcludes)
{
    // The pressure check is replaced by one that agrees, so it cannot be the reason for the
    // refusal.
    qv::wizard::catalogueServices().checkAvailablePressure = [](COffer &, double, int, int, int) { return true; };
    useSerie(9);
    m_unit->InsertSezione(0, new NamedSect(3, QStringLiteral("Batteria ad acqua")));
    m_unit->InsertSezione(1, new NamedSect(1, QStringLiteral("Batteria DX")));
    m_unit->InsertSezione(2, new NamedSect(2, QStringLiteral("Condensatore")));
    sheet();
    selectSizes(QStringLiteral("3000"), QStringLiteral("2.8"));
    ASSERT_EQ(rowNames(), (QStringList{"PRA-030", "PRA-042"})); // the sizes whose flow range holds 3000
    // 3000 m³/h is 0.833 m³/s; through 0.59 x 0.59 = 0.3481 m² that makes about 2.39 m/s, under
    // the limit of 2.8.
    EXPECT_NEAR(sheet().page1()->sizeRowVelocity(0), 3000.0 / 3600.0 / (0.59 * 0.59), 1e-9);
    clickRow(0);

    pressOk(); // a catalogue series goes on to the treatments page
    EXPECT_EQ(sheet().GetActiveIndex(), 1);
    pressOk(); // and then to the Pradel line's accessory page
    EXPECT_EQ(sheet().GetActiveIndex(), 2);
    pressOk();
    EXPECT_TRUE(sheet().isVisible());
    EXPECT_NE(sheet().result(), QDialog::Accepted);
    // The refusal leads from the last page back to the size page and drops the chosen size, so the
    // user has to choose again. The last box names the section of code 1, the second one in the
    // unit.
    EXPECT_EQ(sheet().GetActiveIndex(), 0);
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    EXPECT_EQ(m_boxes.texts().last(), QStringLiteral("Section 'Batteria DX' not available for this type of unit !"));
    EXPECT_EQ(sheet().page1()->sizeId(), -1);
    EXPECT_EQ(m_unit->NOMESERIEMAC, QString());
    EXPECT_EQ(m_unit->sigla, QString());
}

TEST_F(WizardSheetTest, CatalogueUnitMissingRefusesTheChoice)
{
    qv::wizard::catalogueServices().checkAvailablePressure = [](COffer &, double, int, int, int) { return true; };
    useSerie(9);
    sheet();
    selectSizes(QStringLiteral("3000"), QStringLiteral("2.8"));
    clickRow(1);
    pressOk();
    pressOk();
    pressOk(); // OK on the accessory page finishes
    // The expected text is looked up by its number, with the English wording as fallback.
    // contains() leaves room for other boxes on the way.
    EXPECT_TRUE(m_boxes.texts().contains(qv::wizard::text(3100164, QStringLiteral("UTA missing. Operation aborted"))));
    EXPECT_NE(sheet().result(), QDialog::Accepted);
    EXPECT_EQ(sheet().page1()->sizeId(), -1);
}

TEST_F(WizardSheetTest, LeavingTheSizePageNeedsASize)
{
    useSerie(1);
    sheet();
    // With no row chosen the change of page is refused with a single box. After clickRow() the
    // same call succeeds, and the treatments page opens with air flow unit 8.
    EXPECT_FALSE(sheet().SetActivePage(1));
    EXPECT_EQ(sheet().GetActiveIndex(), 0);
    EXPECT_EQ(m_boxes.boxes().size(), 1);
    selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
    clickRow(0);
    EXPECT_TRUE(sheet().SetActivePage(1));
    EXPECT_EQ(sheet().pageTrat()->airflowUnit(), 8);
}

TEST_F(WizardSheetTest, CancelRestoresTheUnit)
{
    useSerie(1);
    // The unit starts out as if a size had been chosen before, with values that differ from those
    // picked below, so that a restored field can be told from one that was left changed.
    m_unit->Portata = 4000;
    m_unit->IDMacchina = 4;
    m_unit->SpessorePannelli = 11;
    m_unit->Serie = 1;
    m_unit->MatInterno = 1;
    m_unit->MatEsterno = 1;
    const int dist = m_unit->DISTANZASOUND;
    sheet();
    selectSizes(QStringLiteral("8000"), QStringLiteral("2.5"));
    clickRow(4);
    choose(1014, 2);
    // The choice in list 1014 reaches the unit at once, not at OK: the thickness is already 21
    // instead of 11. Cancel therefore has real changes to undo, and this ASSERT proves it.
    ASSERT_EQ(m_unit->SpessorePannelli, 21);
    ASSERT_TRUE(sheet().SetActivePage(1));
    treatmentField(1009)->setText(QStringLiteral("40"));
    treatmentField(1012)->setText(QStringLiteral("24"));
    // Leaving the treatments page writes its fields into the unit, which is why 40 is found there
    // before Cancel.
    ASSERT_TRUE(sheet().SetActivePage(0));
    ASSERT_DOUBLE_EQ(m_unit->TEMPESTESTERNA, 40);

    pressCancel();
    EXPECT_EQ(sheet().result(), QDialog::Rejected);
    EXPECT_TRUE(m_hints.hints.contains(31));
    EXPECT_EQ(m_unit->Portata, 4000);
    EXPECT_EQ(m_unit->IDMacchina, 4);
    EXPECT_EQ(m_unit->SpessorePannelli, 11);
    EXPECT_EQ(m_unit->Serie, 1);
    EXPECT_DOUBLE_EQ(m_unit->TEMPESTESTERNA, 32);
    EXPECT_DOUBLE_EQ(m_unit->TEMPESTRICIR, 26);
    EXPECT_DOUBLE_EQ(m_unit->CondizioniBatterie[0], 0);
    EXPECT_EQ(m_unit->DISTANZASOUND, dist);
}

TEST_F(WizardSheetTest, CancelWithoutChangesStillTellsTheViews)
{
    useSerie(1);
    sheet();
    pressCancel();
    // The whole list is compared: hint 31 is sent once and nothing else with it, in particular no
    // hint 32.
    EXPECT_EQ(m_hints.hints, QList<int>{31});
}

TEST_F(WizardSheetTest, FinishingHonoursTheTemperatureRange)
{
    // Gives section type 3 a range of -20 to 50 in this test's copy. Below, 50.5 is refused and 50
    // accepted, so the upper limit itself still belongs to the range.
    exec(QStringLiteral("UPDATE SEZIONI SET TMIN = -20, TMAX = 50 WHERE IDSEZIONE = 3"));
    useSerie(1);
    m_unit->InsertSezione(0, new NamedSect(3, QStringLiteral("Batteria ad acqua")));
    sheet();
    selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
    clickRow(2);
    ASSERT_TRUE(sheet().SetActivePage(1));
    treatmentField(1009)->setText(QStringLiteral("50.5"));
    pressOk();
    EXPECT_NE(sheet().result(), QDialog::Accepted);
    // The sheet stays on the treatments page, where the value can be corrected, and the range is
    // checked before the size is written to the unit.
    EXPECT_EQ(sheet().GetActiveIndex(), 1);
    EXPECT_EQ(m_unit->sigla, QString()); // nothing of the size was applied
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    EXPECT_TRUE(m_boxes.texts().last().contains(QStringLiteral("-20/+50 °C"))) << m_boxes.texts().last().toStdString();

    treatmentField(1009)->setText(QStringLiteral("50"));
    pressOk();
    EXPECT_EQ(sheet().result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(m_unit->TEMPESTESTERNA, 50);
    EXPECT_EQ(m_unit->sigla, QStringLiteral("BRM-060"));
}

// What a user types that the unit cannot take: each refusal names the field
// and its range, the wizard stays open and nothing of the choice reaches the unit.
TEST_F(WizardSheetTest, RefusedValuesNameTheFieldAndKeepTheUnit)
{
    struct Case {
        const char *what;
        bool overall;     // "Fuori Tutto" ticked first
        int field;
        const char *typed;
        const char *shown; // what the field holds after typing
        const char *message;
    };
    // Series 1: the largest passage 6.634 m² at 10 m/s carries 238824 m³/h;
    // the smallest size is 600 x 400 mm plus the 120 mm of the casing.
    const Case cases[] = {
        {"width 0, overall", true, 1246, "0", "0", "Outer width: enter a number from 720 to 32767 mm"},
        {"height letters, overall", true, 1083, "abc", "", "Outer height: enter a number from 520 to 32767 mm"},
        {"negative width", true, 1246, "-780", "-780", "Outer width: enter a number from 720 to 32767 mm"},
        {"letters in the flow", false, 1009, "abc", "0", "Air flow: enter a number from 1 to 238824 m³/h"},
        {"no flow", false, 1009, "0", "0", "Air flow: enter a number from 1 to 238824 m³/h"},
        {"negative flow", false, 1009, "-6000", "-6000", "Air flow: enter a number from 1 to 238824 m³/h"},
        {"flow above the largest size", false, 1009, "99999999", "99999999",
         "Air flow: enter a number from 1 to 238824 m³/h"},
        {"altitude above the troposphere", false, 1041, "45000", "45000",
         "Altitude: enter a number from -500 to 11000 m"},
        {"negative return flow", false, 1026, "-100", "-100", "Return air flow: enter a number from 0 to 238824 m³/h"},
        {"no maximum velocity", false, 1011, "0", "0", "Maximum velocity: enter a number from 0.1 to 10 m/s"},
    };
    useSerie(1);
    for (const Case &c : cases) {
        // Each case gets a new sheet on the same unit. That works because a refusal leaves the
        // unit as it was, which the checks at the end of the loop confirm.
        m_current = nullptr;
        m_sheet.reset();
        m_boxes.clear();
        sheet();
        selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
        clickRow(2);
        if (c.overall)
            click(1139);
        // Read after the size was selected and before the bad value is typed, so the comparison
        // covers just the typing and the OK.
        const int flow = m_unit->Portata, width = m_unit->Base1;
        const double altitude = m_unit->ALTITUDINE;
        type(c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit(c.field)->text(), QString::fromUtf8(c.shown)) << c.what;
        // Cleared once more after the typing, so the first text below is the one raised by OK.
        m_boxes.clear();
        pressOk();
        EXPECT_NE(sheet().result(), QDialog::Accepted) << c.what;
        EXPECT_TRUE(sheet().isVisible()) << c.what;
        ASSERT_FALSE(m_boxes.texts().isEmpty()) << c.what;
        EXPECT_EQ(m_boxes.texts().first().toStdString(), std::string(c.message)) << c.what;
        // nothing of the size page reached the unit
        EXPECT_EQ(m_unit->sigla, QString()) << c.what;
        EXPECT_EQ(m_unit->Portata, flow) << c.what;
        EXPECT_EQ(m_unit->Base1, width) << c.what;
        EXPECT_DOUBLE_EQ(m_unit->ALTITUDINE, altitude) << c.what;
        // A flow of 0 or an empty dimension must not turn the figures in this label into "nan".
        EXPECT_FALSE(label(1547).contains(QStringLiteral("nan"))) << c.what;
    }
}

TEST_F(WizardSheetTest, OkWithoutASizeKeepsTheSheetAndTheFlow)
{
    useSerie(1);
    sheet();
    selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
    // Five sizes are listed but none is chosen; OK must not pick one by itself.
    ASSERT_EQ(sheet().page1()->sizeRowCount(), 5);
    m_boxes.clear();
    pressOk();
    EXPECT_NE(sheet().result(), QDialog::Accepted);
    EXPECT_TRUE(sheet().isVisible());
    // Joining the texts checks wording and number at once: a second box would add a "|" and fail
    // the comparison.
    EXPECT_EQ(m_boxes.texts().join(QLatin1Char('|')).toStdString(), std::string("Select a size first."));
    EXPECT_EQ(edit(1009)->text(), QStringLiteral("6000"));
    EXPECT_EQ(sheet().page1()->supplyFlow(), 6000);
    // choosing a size afterwards finishes with the typed flow
    clickRow(2);
    pressOk();
    EXPECT_EQ(sheet().result(), QDialog::Accepted);
    EXPECT_EQ(m_unit->Portata, 6000);
}

TEST_F(WizardSheetTest, RefusedTreatmentValueIsNotKept)
{
    useSerie(1);
    sheet();
    selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
    clickRow(2);
    ASSERT_TRUE(sheet().SetActivePage(1));
    m_boxes.clear();
    // -400 lies below the lower limit of -273.15 °C, absolute zero. The page must stay open and
    // the unit must keep the -5 from SetUp().
    treatmentField(1015)->setText(QStringLiteral("-400"));
    pressOk();
    EXPECT_NE(sheet().result(), QDialog::Accepted);
    EXPECT_EQ(sheet().GetActiveIndex(), 1);
    EXPECT_EQ(m_boxes.texts().join(QLatin1Char('|')).toStdString(),
              std::string("Winter outdoor air temperature: enter a number from -273.15 to 1000 °C"));
    EXPECT_DOUBLE_EQ(m_unit->TEMPINVESTERNA, -5);
    EXPECT_EQ(m_unit->sigla, QString());
}

} // namespace

namespace {

// Adds nothing to the fixture; it groups the tests of what OK writes and of controls that depend
// on each other.
class WizardOkTest : public WizardSheetTest {};

TEST_F(WizardOkTest, BaseHeightLimits)
{
    // The messages expected below are Italian, so the language is opened before the first sheet is
    // built and closed at the end of the test.
    InterfaceLanguage().Open(QStringLiteral("Italiano"));
    struct Case {
        const char *height;
        double minimum, maximum, expected;
        int boxes;
    };
    // A maximum of -1 sets no upper limit. In the second row 100 is first raised to 150 and then
    // lowered to 140, with a box for each step, so the maximum wins when it lies under the
    // minimum.
    const Case cases[] = {
        {"100", 150, -1, 150, 1},  // raised to the minimum
        {"100", 150, 140, 140, 2}, // then lowered to the maximum
        {"-1", 150, -1, -1, 0},    // a height not set is not raised
    };
    for (const Case &c : cases) {
        m_current = nullptr;
        m_sheet.reset();
        m_boxes.clear();
        setOption("BASAMENTOALTMOD", 1);
        setOption("HBASAMENTOMIN", c.minimum);
        setOption("HBASAMENTOMAX", c.maximum);
        useSerie(1);
        m_unit->Basamento = 1;
        // The OK of the previous round wrote a size into this same unit; -1 takes it out again
        // before the next sheet opens.
        m_unit->IDMacchina = -1;
        sheet();
        selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
        clickRow(2);
        choose(1210, 1);
        type(1049, QString::fromLatin1(c.height));
        pressOk();
        EXPECT_EQ(sheet().result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(m_unit->ALTBASAMENTO, c.expected) << c.height << " " << c.maximum;
        ASSERT_EQ(m_boxes.boxes().size(), c.boxes);
        if (c.boxes > 0) {
            EXPECT_EQ(m_boxes.texts().first(), QStringLiteral("Altezza basamento portata al minimo: 150 mm"));
        }
    }
    // A height that is no number is refused with the field's range.
    m_current = nullptr;
    m_sheet.reset();
    m_boxes.clear();
    useSerie(1);
    m_unit->Basamento = 1;
    sheet();
    selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
    clickRow(2);
    choose(1210, 1);
    type(1049, QStringLiteral("abc"));
    pressOk();
    EXPECT_NE(sheet().result(), QDialog::Accepted);
    EXPECT_EQ(m_boxes.texts(), QStringList{QStringLiteral("Altezza basamento: inserire un numero da -1 a 10000 mm")});
    CloseLanguages();
}

TEST_F(WizardOkTest, RefusalTextsComeFromTheInterfaceLanguage)
{
    struct Case {
        const char *language;
        const char *message;
    };
    const Case cases[] = {
        {"Italiano", "Altitudine: inserire un numero da -500 a 11000 m"},
        {"English", "Altitude: enter a number from -500 to 11000 m"},
    };
    useSerie(1);
    for (const Case &c : cases) {
        // The language is opened before the sheet is built and closed at the end of each round, so
        // the two rounds do not mix. Number and range stay the same, only the words change.
        InterfaceLanguage().Open(QString::fromLatin1(c.language));
        m_current = nullptr;
        m_sheet.reset();
        sheet();
        selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
        clickRow(2);
        type(1041, QStringLiteral("45000"));
        m_boxes.clear();
        pressOk();
        EXPECT_NE(sheet().result(), QDialog::Accepted) << c.language;
        EXPECT_EQ(m_boxes.texts().join(QLatin1Char('|')).toStdString(), std::string(c.message)) << c.language;
        CloseLanguages();
    }
}

TEST_F(WizardOkTest, ReturnFlowSetsTheReturnBranch)
{
    useSerie(1);
    sheet();
    type(1026, QStringLiteral("2000"));
    selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
    clickRow(2);
    pressOk();
    ASSERT_EQ(sheet().result(), QDialog::Accepted);
    EXPECT_EQ(m_unit->Portatarip, 2000);
    EXPECT_EQ(m_unit->AltezzaRip, 870 - 100);
    EXPECT_EQ(m_unit->Baserip, 1170 - 100);
    EXPECT_EQ(m_unit->Alt1Rip, 690);
    // 2000 m³/h is 0.556 m³/s; through the same 0.6555 m² that makes 0.8475 m/s, stored as 0.85.
    // The return velocity is rounded to two decimals, unlike the supply velocity Velgas.
    EXPECT_DOUBLE_EQ(m_unit->m_velRipresa, std::round(2000.0 / 3600.0 / (0.69 * 0.95) * 100) / 100);
    EXPECT_EQ(m_unit->siglaRip, QStringLiteral("BRM-060"));
}

TEST_F(WizardOkTest, EuroventFollowsTheProfile)
{
    useSerie(1);
    m_unit->IDMacchina = 5;
    sheet();
    choose(1014, 2);
    EXPECT_TRUE(page().isShown(1102));
    // The flag follows the profile at once, without OK: profile 2 sets it and shows the box
    // ticked, profile 1 clears it.
    EXPECT_EQ(m_unit->EUROVENT, 1);
    EXPECT_TRUE(page().controlAs<QCheckBox>(1102)->isChecked());
    choose(1014, 1);
    EXPECT_EQ(m_unit->EUROVENT, 0);

    m_current = nullptr;
    m_sheet.reset();
    useSerie(8); // no Eurovent for the series
    // The flag is set by hand so that opening the sheet has something to clear; for this series no
    // choice is needed for that.
    m_unit->EUROVENT = 1;
    sheet();
    EXPECT_EQ(m_unit->EUROVENT, 0);
    EXPECT_FALSE(page().isShown(1102));
}

TEST_F(WizardOkTest, CompactLineListsLockEachOther)
{
    useSerie(10);
    m_unit->TIPOBATTERIA = 20;
    m_unit->TIPOBATTMACFREDDA = 51;
    sheet();
    EXPECT_TRUE(page().isEnabledCtrl(1055));
    EXPECT_EQ(combo(1730)->count(), 1); // one Korvin template per pipes, orientation and heating
    // Choosing 40 here forces list 1055 from 51 to 50 and locks it, and the unit takes the forced
    // value at once.
    choose(1044, 40);
    EXPECT_EQ(combo(1055)->GetCurSelData(), 50);
    EXPECT_FALSE(page().isEnabledCtrl(1055));
    EXPECT_EQ(m_unit->TIPOBATTMACFREDDA, 50);
    EXPECT_EQ(combo(1730)->GetColumnValue(4).toInt(), 9); // 4 pipes, horizontal, no heating

    m_current = nullptr;
    m_sheet.reset();
    useSerie(9);
    // With this value under series 9 all four lists are locked from the start, before anything is
    // chosen.
    m_unit->MODULARE = 2;
    sheet();
    for (int id : {1044, 1055, 1054, 1212})
        EXPECT_FALSE(page().isEnabledCtrl(id)) << id;
}

} // namespace

namespace {

TEST_F(WizardOkTest, SeriesListOffersEverySeriesWhenNoneIsPreselected)
{
    useSerie(0);
    // useSerie(0) sets both series fields to 0 and this line fills only SERIEMAC again. m_serieMac
    // stays 0, so the list is not narrowed to one series.
    m_unit->SERIEMAC = 1;
    sheet();
    QList<int> series;
    for (int i = 0; i < combo(1042)->count(); ++i)
        series << combo(1042)->itemData(i).toInt();
    EXPECT_EQ(series, (QList<int>{1, 8, 9, 10}));
    EXPECT_TRUE(page().isShown(1042));
    EXPECT_TRUE(page().isShown(1014));

    choose(1042, 8);
    EXPECT_EQ(combo(1014)->GetCurSelData(), 8); // the series' own profile
    EXPECT_FALSE(page().isShown(1014));         // catalogue casing is fixed
    EXPECT_TRUE(page().isShown(1252));
    EXPECT_EQ(m_unit->SERIEMAC, 1); // the series reaches the unit at OK only
}

TEST_F(WizardOkTest, RunForUnitAppliesTheChosenSize)
{
    useSerie(1);
    // RunForUnit() returns only when its dialog is closed, so the clicks are queued beforehand.
    // The timer fires inside the dialog's own event loop, when the wizard is the active modal
    // widget.
    QTimer::singleShot(0, [this] {
        auto *wizard = qobject_cast<CSelAHUDlgSheet *>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        // Points the inherited helpers at the page of this sheet, which RunForUnit() made and
        // m_sheet does not hold.
        m_current = wizard->page1();
        selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
        clickRow(1);
        wizard->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(CSelAHUDlgSheet::RunForUnit(m_unit.get(), nullptr, &m_doc), QDialog::Accepted);
    // The page is borrowed only for the time of the call, so the pointer is dropped before
    // anything else can use it.
    m_current = nullptr;
    // Row 1 gives size 4, just as row 2 gave size 5 in the first test.
    EXPECT_EQ(m_unit->IDMacchina, 4);
    EXPECT_EQ(m_unit->sigla, QStringLiteral("BRM-042"));
    // Without a unit the call has to return by itself: no timer is queued here, so an open dialog
    // would wait with nobody to press a button.
    EXPECT_EQ(CSelAHUDlgSheet::RunForUnit(nullptr, nullptr, &m_doc), QDialog::Rejected);
}

} // namespace
