// The size page driven as a user drives it: flows and units, altitude, the
// size list and its rows, the casing lists and the dimension fields.

#include "WizardFixture.h"

#include "platform/Settings.h"

#include <cmath>

using namespace wizardtest;

namespace {

double velocity(double flow, double hMm, double wMm)
{
    return flow / 3600.0 / (hMm * wMm / 1.0e6);
}

class SizePageTest : public WizardFixture {
protected:
    // Series 13: eight sizes of 1000 mm passage height whose widths give the
    // velocities at 3600 m³/h; a two-size series 14.
    void addTestSeries()
    {
        exec(QStringLiteral("INSERT INTO [SERIE MACCHINE] (IDSERIE, NOME, SUFFISSO, CATALOGO, EUROVENT, DIMFISSE, PREFISSO, "
                            "TEMPLATE) VALUES (13, 'Test', '', 0, 0, 0, 'T-', 0), (14, 'Pair', '', 0, 0, 0, 'P-', 0)"));
        const int widths[] = {200, 238, 278, 333, 385, 455, 526, 625};
        for (int k = 1; k <= 8; ++k)
            exec(QStringLiteral("INSERT INTO MACCHINE (IDMAcchina, NumeroMacchina, Sigla, HMacchina, BMacchina, H1, B1, "
                                "IDSERIE) VALUES (%1, %2, '%3', 1100, %4, 1000, %5, 13)")
                     .arg(1300 + k)
                     .arg(k)
                     .arg(k, 3, 10, QLatin1Char('0'))
                     .arg(widths[k - 1] + 100)
                     .arg(widths[k - 1]));
        exec(QStringLiteral("INSERT INTO MACCHINE (IDMAcchina, NumeroMacchina, Sigla, HMacchina, BMacchina, H1, B1, IDSERIE) "
                            "VALUES (1401, 1, 'A', 1100, 400, 1000, 300, 14), (1402, 2, 'B', 1100, 600, 1000, 500, 14)"));
    }
};

TEST_F(SizePageTest, SupplyFlowListsFiveSizesAroundTheVelocityLimit)
{
    useSerie(1);
    type(1041, QStringLiteral("1000"));
    const double p = 101325.0 * std::pow(1.0 - 0.0065 * 1000.0 / 288.15, 5.25588);
    EXPECT_EQ(label(1547), QString::asprintf("%.2f kg/m³", p / 84134.05));

    selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
    EXPECT_EQ(page().supplyFlow(), 6000);
    EXPECT_EQ(m_unit->Portata, 6000);
    ASSERT_EQ(rowNames(), (QStringList{"BRM-030", "BRM-042", "BRM-060", "BRM-084", "BRM-120"}));
    const int passages[][2] = {{490, 700}, {590, 800}, {690, 950}, {840, 1100}, {990, 1350}};
    for (int r = 0; r < 5; ++r) {
        EXPECT_NEAR(page().sizeRowVelocity(r), velocity(6000, passages[r][0], passages[r][1]), 1e-9) << r;
        EXPECT_EQ(page().sizeGrid()->item(r, 2)->text(),
                  QString::number(velocity(6000, passages[r][0], passages[r][1]), 'f', 2));
        EXPECT_FALSE(page().isSizeRowChecked(r));
    }
    // two sizes above the limit, then the first three within it
    EXPECT_GT(page().sizeRowVelocity(1), 2.8);
    EXPECT_LT(page().sizeRowVelocity(2), 2.8);
    // The two that pass the typed maximum say so on their velocity.
    for (int r = 0; r < 5; ++r) {
        const QTableWidgetItem *v = page().sizeGrid()->item(r, 2);
        const bool above = r < 2;
        EXPECT_EQ(v->foreground().color() == QColor(192, 0, 0), above) << r;
        EXPECT_EQ(v->toolTip(), above ? QStringLiteral("Velocità oltre la massima indicata 2.80 m/s") : QString()) << r;
    }
    EXPECT_TRUE(m_boxes.texts().isEmpty());
}

TEST_F(SizePageTest, StopRuleKeepsTheLastFiveSizesRead)
{
    addTestSeries();
    struct Case {
        int serie;
        const char *maxVelocity;
        QStringList names;
    };
    const Case cases[] = {
        {13, "2.8", {"T-003", "T-004", "T-005", "T-006", "T-007"}}, // 3.6 3.0 2.6 2.2 1.9; 1.6 never read
        {13, "6", {"T-001", "T-002", "T-003", "T-004", "T-005"}},   // counting starts with the third size
        {13, "0.5", {"T-004", "T-005", "T-006", "T-007", "T-008"}}, // none within: the last five
        {14, "2.8", {"P-A", "P-B"}},                                // two sizes fill rows 0 and 1
    };
    for (const Case &c : cases) {
        m_page.reset();
        useSerie(c.serie);
        selectSizes(QStringLiteral("3600"), QString::fromLatin1(c.maxVelocity));
        EXPECT_EQ(rowNames(), c.names) << c.serie << " " << c.maxVelocity;
    }
    EXPECT_NEAR(page().sizeRowVelocity(1), 3600.0 / 3600.0 / 0.5, 1e-9);
}

TEST_F(SizePageTest, NoFlowEmptiesTheList)
{
    useSerie(1);
    selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
    ASSERT_EQ(page().sizeRowCount(), 5);
    type(1009, QString());
    click(1080);
    EXPECT_EQ(page().sizeRowCount(), 0);
    EXPECT_EQ(page().sizeGrid()->rowCount(), 0);
}

TEST_F(SizePageTest, ChoosingARowFillsTheDimensions)
{
    useSerie(1);
    selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
    clickRow(2);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(page().isSizeRowChecked(r), r == 2) << r;
    EXPECT_EQ(number(1081), 690);
    EXPECT_EQ(number(1238), 950);
    EXPECT_EQ(number(1083), 750 + 100 + 20); // inner + two 50 mm panels + profile allowance
    EXPECT_EQ(number(1246), 1050 + 100 + 20);
    EXPECT_EQ(number(1243), 1170 - 950);
    EXPECT_EQ(number(1082), 870 - 690);
    EXPECT_EQ(label(1040), QString::number(std::round(velocity(6000, 690, 950) * 100) / 100));
    EXPECT_EQ(m_unit->IDMacchina, 5);
    EXPECT_EQ(label(1175), QStringLiteral("2050"));

    clickRow(2); // a click on the checked row keeps it checked
    EXPECT_TRUE(page().isSizeRowChecked(2));

    // a rebuild with the same flow checks the same position again
    click(1080);
    EXPECT_TRUE(page().isSizeRowChecked(2));
    EXPECT_EQ(page().sizeRowName(2), QStringLiteral("BRM-060"));
}

TEST_F(SizePageTest, FlowUnitsConvertShownValuesAndRoundOrTruncate)
{
    useSerie(1);
    type(1009, QStringLiteral("6000"));
    ASSERT_TRUE(page().isShown(1694));
    EXPECT_FALSE(page().isShown(1010)); // the cfm fields give way to the unit list
    choose(1694, 45);                   // l/s
    EXPECT_EQ(edit(1009)->text(), QStringLiteral("1667"));
    EXPECT_EQ(page().supplyFlow(), 6001); // the rounded shown value back in m³/h
    EXPECT_EQ(label(1631), QStringLiteral("l/s"));
    EXPECT_TRUE(m_hints.hints.contains(27));

    type(1026, QStringLiteral("342.75"));
    EXPECT_EQ(page().returnFlow(), 1233); // truncated
    type(1009, QStringLiteral("342.75"));
    EXPECT_EQ(page().supplyFlow(), 1234); // rounded
}

TEST_F(SizePageTest, SecondUnitFieldsFollowTheirOption)
{
    setOption("UMPORTCONFIG", 0);
    setOption("UNITAMISURAAHU", 2);
    useSerie(1);
    m_unit->Portata = 5400;
    ASSERT_TRUE(page().isShown(1010));
    EXPECT_FALSE(page().isShown(1694));
    EXPECT_EQ(edit(1010)->text(), QStringLiteral("1.5"));
    type(1010, QStringLiteral("2"));
    EXPECT_EQ(page().supplyFlow(), 7200);
    EXPECT_EQ(edit(1009)->text(), QStringLiteral("7200"));
}

TEST_F(SizePageTest, UnitWithoutFlowUnitOpensInTheScreenUnit)
{
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("IDUM"), 46);
    useSerie(1);
    m_unit->Portata = 7200;
    m_unit->UMPORTATA = 0;
    EXPECT_EQ(combo(1694)->GetCurSelData(), 46);
    EXPECT_EQ(edit(1009)->text(), QStringLiteral("2"));
    qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("IDUM"), 8);
}

TEST_F(SizePageTest, ProfileAndPanelListsFollowTheSeriesAndSize)
{
    useSerie(1);
    m_unit->IDMacchina = 8;
    QList<int> profiles;
    for (int i = 0; i < combo(1014)->count(); ++i)
        profiles << combo(1014)->itemData(i).toInt();
    EXPECT_EQ(profiles, QList<int>{2}); // the 40 mm profile ends at key 6
    EXPECT_EQ(combo(1015)->GetCurSelData(), 21);
    EXPECT_EQ(m_unit->Serie, 2);
    EXPECT_EQ(m_unit->m_profilo0, 30);
    EXPECT_EQ(m_unit->SpessorePannelli, 21);
    QList<int> insulations;
    for (int i = 0; i < combo(1016)->count(); ++i)
        insulations << combo(1016)->itemData(i).toInt();
    EXPECT_EQ(insulations, (QList<int>{1, 3}));
}

TEST_F(SizePageTest, InnerMaterialFallsBackToAnAllowedCombination)
{
    useSerie(1);
    m_unit->MatInterno = 1;
    m_unit->MatEsterno = 1;
    page();
    ASSERT_EQ(combo(1015)->GetCurSelData(), 11);
    ASSERT_EQ(combo(1016)->GetCurSelData(), 1);

    // stainless inside is not allowed with galvanised outside: back to the unit's own
    exec(QStringLiteral("DELETE FROM PANNELLICOMB WHERE IDPANNELLO = 11 AND ISOLANTE = 1 AND IDESTERNO = 1 AND IDINTERNO = 3"));
    choose(1020, 3);
    EXPECT_EQ(combo(1020)->GetCurSelData(), 1);

    // neither is allowed: the first allowed inner material for the outer one
    exec(QStringLiteral("DELETE FROM PANNELLICOMB WHERE IDPANNELLO = 11 AND ISOLANTE = 1 AND IDESTERNO = 1 AND IDINTERNO = 1"));
    choose(1020, 3);
    EXPECT_EQ(combo(1020)->GetCurSelData(), 2);
    EXPECT_DOUBLE_EQ(qv::atofText(combo(1046)->GetCurSelText()), 0.8); // the default thickness of the material

    // an outer material with no combination for the inner one stays as chosen
    exec(QStringLiteral("DELETE FROM PANNELLICOMB WHERE IDPANNELLO = 11 AND ISOLANTE = 1 AND IDINTERNO = 2"));
    choose(1018, 5);
    EXPECT_EQ(combo(1018)->GetCurSelData(), 5);
}

TEST_F(SizePageTest, MineralWoolTakesItsOuterSheetThickness)
{
    setOption("SPESSORELAMLANA", 1.0);
    useSerie(1);
    page();
    choose(1016, 2);
    EXPECT_DOUBLE_EQ(qv::atofText(combo(1045)->GetCurSelText()), 1.0);
}

class DimensionTest : public SizePageTest {
protected:
    // BRM-060 at 6000 m³/h: H 870, H1 690, W 1170, B1 950, X 220, Y 180.
    void chooseSize()
    {
        useSerie(1);
        selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
        clickRow(2);
        ASSERT_EQ(number(1083), 870);
    }
    void setFixed(bool on)
    {
        if (page().controlAs<QCheckBox>(1138)->isChecked() != on)
            click(1138);
        ASSERT_EQ(m_unit->MISUREFISSATE, on ? 1 : 0);
    }
};

TEST_F(DimensionTest, PassageAndOuterEdits)
{
    chooseSize();
    setFixed(true);
    type(1238, QStringLiteral("900"));
    EXPECT_EQ(number(1243), 270);
    EXPECT_EQ(number(1246), 1170);
    EXPECT_EQ(number(1256), 1170);

    setFixed(false);
    type(1238, QStringLiteral("850"));
    EXPECT_EQ(number(1246), 850 + 270);

    click(1139); // overall dimensions
    EXPECT_EQ(m_unit->MISUREFISSATE, 1);
    EXPECT_FALSE(page().isEnabledCtrl(1238));
    type(1246, QStringLiteral("2000"));
    EXPECT_EQ(number(1243), 245);
    EXPECT_EQ(number(1238), 1755);

    // an empty field changes nothing until a value is typed
    const int b1 = number(1238);
    type(1243, QString());
    EXPECT_EQ(number(1238), b1);

    // no passage area: no velocity shown
    click(1139);
    type(1081, QStringLiteral("0"));
    EXPECT_EQ(label(1040), QString());
}

TEST_F(DimensionTest, HeightSteps)
{
    struct Step {
        double stepBattery;
        int h, h1, y;
    };
    setOption("STEPH", 30);
    const QList<QList<Step>> cases = {
        {{50, 900, 650, 250}, {50, 930, 700, 230}}, // passage height on the 50 mm grid of the size row
        {{0, 900, 720, 180}},                       // no grid: the passage follows the outer height
    };
    for (const auto &steps : cases) {
        m_page.reset();
        chooseSize();
        setFixed(true);
        for (const Step &s : steps) {
            setOption("STEPHBATT", s.stepBattery);
            click(1513);
            EXPECT_EQ(number(1083), s.h);
            EXPECT_EQ(number(1081), s.h1);
            EXPECT_EQ(number(1082), s.y);
        }
    }
    click(1145);
    EXPECT_EQ(number(1083), 870);

    setOption("STEPB", 50);
    click(1514);
    EXPECT_EQ(number(1246), 1220);
    EXPECT_EQ(number(1238), 1000);

    // without the option a step button does nothing
    OptionValues.remove(QStringLiteral("STEPH"));
    click(1513);
    EXPECT_EQ(number(1083), 870);
}

TEST_F(DimensionTest, StepsStopAtTheSmallestSizeOfTheSeries)
{
    // Series 1 builds nothing narrower than 600 + 120 mm nor lower than 400 + 120 mm
    // (BRM-060: 1050 x 750 listed as 1170 x 870).
    setOption("STEPB", 20);
    setOption("STEPH", 20);
    setOption("STEPHBATT", 10);
    chooseSize();
    setFixed(true);
    for (int i = 0; i < 40; ++i) {
        click(1146);
        click(1145);
    }
    EXPECT_EQ(number(1246), 730); // 1170 - 22 x 20: one more step would give 710
    EXPECT_EQ(number(1083), 530); // 870 - 17 x 20
    EXPECT_GT(number(1238), 0);
    EXPECT_GT(number(1081), 0);
    EXPECT_TRUE(m_boxes.texts().isEmpty());
    // the page accepts what the buttons leave
    EXPECT_TRUE(page().CheckFields()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    click(1514);
    EXPECT_EQ(number(1246), 750);
}

TEST_F(SizePageTest, SelectRefusesAFlowOutsideTheSeries)
{
    struct Case {
        const char *flow;
        int rows; // rows listed afterwards
    };
    // 6.634 m² at 10 m/s: 238824 m³/h at most
    const Case cases[] = {{"0", 0}, {"-100", 0}, {"99999999", 5}, {"238825", 5}};
    useSerie(1);
    for (const Case &c : cases) {
        selectSizes(QStringLiteral("6000"), QStringLiteral("2.8"));
        ASSERT_EQ(page().sizeRowCount(), 5);
        const QStringList before = rowNames();
        m_boxes.clear();
        selectSizes(QString::fromLatin1(c.flow), QStringLiteral("2.8"));
        EXPECT_EQ(m_boxes.texts().join(QLatin1Char('|')).toStdString(),
                  std::string("Air flow: enter a number from 1 to 238824 m³/h"))
            << c.flow;
        EXPECT_EQ(page().sizeRowCount(), c.rows) << c.flow;
        if (c.rows)
            EXPECT_EQ(rowNames(), before) << c.flow; // the list of the last accepted flow stays
    }
    m_boxes.clear();
    selectSizes(QStringLiteral("238824"), QStringLiteral("2.8"));
    EXPECT_TRUE(m_boxes.texts().isEmpty());
    EXPECT_GT(page().sizeRowCount(), 0);
}

TEST_F(SizePageTest, FieldsTakeNumbersOnlyAndAltitudeKeepsItsDensity)
{
    useSerie(1);
    page();
    for (int id : {1009, 1011, 1041, 1238}) {
        type(id, QStringLiteral("1x2y"));
        EXPECT_EQ(edit(id)->text(), QStringLiteral("12")) << id;
    }
    type(1041, QStringLiteral("45000"));
    EXPECT_EQ(label(1547), QString()); // no density outside the standard atmosphere
    type(1041, QStringLiteral("1000"));
    EXPECT_EQ(label(1547), QString::asprintf("%.2f kg/m³", 101325.0 * std::pow(1.0 - 0.0065 * 1000 / 288.15, 5.25588) / 84134.05));
}

TEST_F(DimensionTest, EditLockDisablesEveryDimension)
{
    setOption("MODDIMMAC", 0);
    chooseSize();
    EXPECT_FALSE(page().isShown(1513));
    for (int id : {1246, 1083, 1238, 1081, 1243, 1082, 1138, 1139})
        EXPECT_FALSE(page().isEnabledCtrl(id)) << id;
    page().controlAs<QCheckBox>(1139)->setChecked(true);
    page().ApplyOverallRules();
    for (int id : {1246, 1083, 1238, 1081, 1243, 1082, 1138, 1139})
        EXPECT_FALSE(page().isEnabledCtrl(id)) << id;
}

TEST_F(SizePageTest, CatalogueSeriesHidesTheConfigurableCasing)
{
    useSerie(8);
    for (int id : {1011, 1014, 1017, 1016, 1020})
        EXPECT_FALSE(page().isShown(id)) << id;
    for (int id : {1252, 1253, 1254, 1026})
        EXPECT_TRUE(page().isShown(id)) << id;
    m_page.reset();
    useSerie(9);
    for (int id : {1026, 1254, 1085})
        EXPECT_FALSE(page().isShown(id)) << id;
    EXPECT_TRUE(page().isShown(1609));
}

} // namespace

namespace {

TEST(SizePageCatalogue, DocumentNameStaysInTheInstallationFolder)
{
    EXPECT_TRUE(CSelAHUDlgPage1::CatalogueDocumentPath(QStringLiteral("English")).endsWith(QStringLiteral("/Velmar_English.pdf")));
    for (const char *bad : {"../English", "x/..", "a\\b", "/etc/passwd"})
        EXPECT_TRUE(CSelAHUDlgPage1::CatalogueDocumentPath(QString::fromLatin1(bad)).isEmpty()) << bad;
}

} // namespace
