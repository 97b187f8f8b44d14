// The water-coil page's routines of the coil makers' library, driven on the
// page as a user drives it, with the library of the installation: what they
// send (read back from the calculation's trace lines), what they store, the
// maker list by the enable flags and the unit's series, the fixed tables;
// and answers the library never gives, injected in its place.

#include "CoilPageFixture.h"

#include "core/AppHelpers.h"
#include "platform/Settings.h"
#include "sections/coils/CoilCheck.h"
#include "sections/coils/CoilMakerTables.h"
#include "sections/coils/CoilMakersLibrary.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

class CoilMakerRoutinesTest : public CoilPageFixture {
protected:
    void SetUp() override
    {
        CoilPageFixture::SetUp();
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("KEYLOGFILE"), 1);
        QFile::remove(LogFilePath());
    }
    void TearDown() override
    {
        qv::ResetCoilMakers();
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("KEYLOGFILE"), 0);
        CoilPageFixture::TearDown();
    }
    // A heating coil of the unit with the maker chosen on its page: air at
    // -5 °C / 80 %, water 50/40 °C, 8,600 kcal/h asked.
    CBatteriaSect *heatingCoil(int maker)
    {
        CBatteriaSect *c = open(4);
        choose(1238, maker);
        type(1009, QStringLiteral("-5"));
        type(1011, QStringLiteral("80"));
        type(1012, QStringLiteral("50"));
        type(1013, QStringLiteral("40"));
        choose(1029, 0);
        type(1010, QStringLiteral("8600"));
        return c;
    }
    // The last value traced for an input position or an output element.
    static double traced(const char *kind, int i)
    {
        QFile log(LogFilePath());
        if (!log.open(QIODevice::ReadOnly))
            return -12345;
        const QRegularExpression line(QStringLiteral("%1\\[%2\\] = ([-0-9.]+)").arg(QLatin1String(kind)).arg(i));
        double value = -12345;
        for (const QString &l : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = line.match(l);
            if (m.hasMatch())
                value = m.captured(1).toDouble();
        }
        return value;
    }
    static double input(int i) { return traced("aInp", i); }
    // A list item chosen by its text, as the list's selection does.
    void pick(int id, const QString &item)
    {
        QComboBox *c = page->Combo(id);
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << id << " " << item.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static double result(int i) { return traced("aRis", i); }
};

// HIDRIA: the finned height and the coils by MAXHALETTATO, the capacity in
// kW, what the answer stores.
TEST_F(CoilMakerRoutinesTest, HidriaSplitsCapsAndStores)
{
    setOption("MODDIMMAC", 1);
    struct Case {
        double option;
        int alt;
        double sentHeight;
        int coils;
    };
    const Case cases[] = {{1500, 2000, 1000, 2}, {-1200, 1500, 1200, 1}, {-1200, 1000, 1000, 1}, {0, 1500, 1500, 1}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.option);
        setOption("MAXHALETTATO", k.option);
        QFile::remove(LogFilePath());
        CBatteriaSect *c = heatingCoil(5);
        type(1081, QStringLiteral("1200"));
        type(1266, QString::number(k.alt));
        calculate();
        EXPECT_EQ(input(13), k.sentHeight);
        EXPECT_EQ(input(14), 1200.0);
        EXPECT_EQ(input(21), k.coils == 2 ? 1500.0 : 3000.0);
        EXPECT_EQ(input(25), 10.0);   // 8,600 kcal/h
        ASSERT_GT(c->Ranghi, 0) << messages.join('|').toStdString();
        EXPECT_EQ(c->NBatt, k.coils);
        EXPECT_NEAR(c->AltBatteria, result(46) / k.coils, 0.01);
        EXPECT_NEAR(c->Potenza, result(7) * 860.0, 0.01 * 860);
        EXPECT_GE(c->Potenza, 8600.0);
        EXPECT_EQ(c->Collin, QString::asprintf("%.0f", result(22)));
        EXPECT_TRUE(c->DescrizioneBatteria.endsWith(QStringLiteral(" - ") + c->Collin));
        const double depth = qv::HidriaPackDepth(c->TipoBatt, result(23), c->Ranghi);
        EXPECT_EQ(c->ProfonditaPacco, depth > 0 ? depth : qv::PackDepthFallback(result(22), c->Ranghi, c->TipoBatt));
        EXPECT_NEAR(c->PrezzoBatteria, result(19) * GetOptionValue(QStringLiteral("MOLTBATTHIDRIA")), 0.01);
    }
}

// The header-depth table: a diameter up to a row's takes it, one between
// two rows the lower, one above the largest none (the fallback then).
TEST_F(CoilMakerRoutinesTest, HidriaHeaderDepthTable)
{
    struct Case {
        int geometry;
        double diameter;
        int rows;
        double depth;
    };
    // 35 takes the 28 mm row, 76 (equal to the upper) the 54 mm row, 100 the 90 mm row.
    const Case cases[] = {{2, 22, 3, 58}, {2, 18, 1, 29}, {2, 35, 1, 29}, {2, 36, 1, 58}, {1, 76, 6, 150},
                          {1, 100, 6, 90}, {1, 10, 2, 30}, {2, 120, 3, 0}, {2, 22, 11, 0}};
    for (const Case &k : cases)
        EXPECT_EQ(qv::HidriaPackDepth(k.geometry, k.diameter, k.rows), k.depth)
            << k.geometry << " " << k.diameter << " " << k.rows;
    EXPECT_EQ(qv::PackDepthFallback(120, 3, 2), 120.0);
    EXPECT_EQ(qv::PackDepthFallback(22, 3, 2), 52.0);
    EXPECT_EQ(qv::PackDepthFallback(22, 3, 1), 60.0);
}

// FACO: the pitch sent as its code, the fixed price, no outlet humidity; a
// circuiting that cannot keep the limit gives the library's note.
TEST_F(CoilMakerRoutinesTest, FacoCodesPriceAndNote)
{
    EXPECT_EQ(qv::FacoPitchCode(5.5), -1);
    EXPECT_EQ(qv::FacoPitchCode(2.2), -1);
    EXPECT_EQ(qv::FacoPitchCode(6.0), 8);
    CBatteriaSect *c = heatingCoil(7);
    pick(1015, QStringLiteral("6.0 mm"));
    calculate();
    EXPECT_EQ(input(9), 8.0);
    ASSERT_GT(c->Ranghi, 0) << messages.join('|').toStdString();
    EXPECT_EQ(c->PrezzoBatteria, 9999.0);
    EXPECT_EQ(c->Umgout, 0.0);
    EXPECT_EQ(page->Label(1146)->text(), QStringLiteral("-"));
    EXPECT_TRUE(page->Label(1152)->text().isEmpty());
    // A water pressure drop limit no circuiting keeps.
    choose(1044, 0);
    type(1032, QStringLiteral("0.0001"));
    calculate();
    ASSERT_GT(c->Ranghi, 0);
    EXPECT_FALSE(page->Label(1152)->text().isEmpty());
    EXPECT_EQ(CBatteriaBaseView::s_codiceAvvisoBatteria, 9999);
    EXPECT_TRUE(page->Label(1152)->styleSheet().contains(QStringLiteral("bold")));
}

// HCCOILS: a refused input named on the page with its limits; a header size
// given with the rows.
TEST_F(CoilMakerRoutinesTest, HcCoilsRefusalConnectionAndPrice)
{
    // A stored coil with the rows fixed and a header size the list lacks.
    auto *c = add<CBatteriaSect>(4);
    renumber();
    c->CalcLunghezza(3);
    c->COSTRUTTORE = 9;
    c->TipoPotenza = 3;
    c->ValoreSelezione = 3;
    c->DIMCOLL = 12;
    page = std::make_unique<CBatteriaBaseView>(nullptr, c);
    page->OnInitialUpdate();
    page->OnUpdate(nullptr, 4, nullptr);
    page->show();
    type(1009, QStringLiteral("-5"));
    type(1011, QStringLiteral("80"));
    type(1012, QStringLiteral("50"));
    type(1013, QStringLiteral("40"));
    ASSERT_EQ(page->Combo(1029)->currentData().toInt(), 3);
    EXPECT_TRUE(page->Combo(1021)->isVisible());
    EXPECT_EQ(page->Combo(1021)->currentIndex(), -1);
    calculate();
    EXPECT_EQ(c->Ranghi, -1);
    EXPECT_EQ(page->Label(1152)->text(), text(49160) + QStringLiteral(" (1.00 - 9.00)"));
    EXPECT_EQ(CBatteriaBaseView::s_codiceAvvisoBatteria, 9999);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();

    // "1 in 1/2": the connection of that size.
    page->Combo(1021)->setCurrentIndex(4);
    emit page->Combo(1021)->activated(4);
    calculate();
    ASSERT_EQ(c->Ranghi, 3) << page->Label(1152)->text().toStdString();
    EXPECT_TRUE(page->Label(1152)->text().isEmpty());
    EXPECT_EQ(c->Collin, QStringLiteral("1½\""));
    EXPECT_EQ(c->Collout, c->Collin);
    EXPECT_EQ(c->DIMCOLL, 5);
    EXPECT_NEAR(c->PrezzoBatteria, result(36), 0.01);   // no offer database here: no exchange rate
    EXPECT_EQ(page->Label(1107)->text(), QStringLiteral("-"));
}

TEST_F(CoilMakerRoutinesTest, HcCoilsConnectionSizes)
{
    struct Case {
        const char16_t *text;
        int water, refrigerant, steam;
    };
    const Case cases[] = {
        {u"1,5/8\"", 3, 7, 3},   // water and steam find "1"; a refrigerant the longest, 1,5/8
        {u"1½\"", 5, 1, 5},
        {u"2½\"", 7, 1, 7},
        {u"3/4\"", 2, 3, 2},
        {u"1\"", 3, 1, 3},
        {u"2\"", 6, 1, 6},
        {u"DN", 1, 1, 1},
    };
    for (const Case &k : cases) {
        const QString t = QString::fromUtf16(k.text);
        EXPECT_EQ(qv::HcWaterConnectionIndex(t), k.water) << t.toStdString();
        EXPECT_EQ(qv::HcRefrigerantConnectionIndex(t, false), k.refrigerant) << t.toStdString();
        EXPECT_EQ(qv::HcRefrigerantConnectionIndex(t, true), k.steam) << t.toStdString();
    }
}

// TPS-IMP with answers injected: the last valid candidate, the user's
// choice while the calculation offers it, a count out of range.
TEST_F(CoilMakerRoutinesTest, TpsImpChoosesItsCandidate)
{
    const int rows[] = {4, 9999, 6};
    int count = 3;
    int calls = 0;
    qv::CoilMakers().tpsCalculate = [&](const double *in, const QString &, int kind) {
        ++calls;
        EXPECT_EQ(in[5], 0.0);
        EXPECT_EQ(in[12], -999.0);   // a position left out
        EXPECT_EQ(kind, 1);           // a heating coil
        return count;
    };
    qv::CoilMakers().tpsGetResult = [&](COILMULTIRESULT &out, int i) {
        for (int k = 0; k < COILMULTIRESULT::Size; ++k)
            out.Set(k, 0.0);
        out.Set(46, QStringLiteral("candidate %1").arg(i));
        out.Set(31, double(rows[i - 1]));
        out.Set(14, 10.0 + i);
        return 0;
    };
    CBatteriaSect *c = heatingCoil(6);
    calls = 0;
    struct Case {
        int selpos, count;
        bool ok;
        int chosen;
    };
    const Case cases[] = {{-1, 3, true, 3}, {2, 3, true, 2}, {5, 3, true, 3}, {0, 3, true, 3}, {-1, 1500, false, 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.selpos);
        // The choice the coil keeps from the advanced options page.
        c->SELPOS = k.selpos;
        count = k.count;
        calculate();
        EXPECT_EQ(c->NumCandidatiTps, k.count);
        if (!k.ok) {
            EXPECT_EQ(c->Ranghi, -1);
            EXPECT_EQ(c->RisultatiCalcolo.GetSize(), 0);
            continue;
        }
        EXPECT_EQ(c->RisultatiCalcolo.GetSize(), 3);
        EXPECT_EQ(c->CandidatoTps, k.chosen);
        EXPECT_EQ(c->Ranghi, rows[k.chosen - 1]);
        EXPECT_EQ(c->DescrizioneBatteria, QStringLiteral("candidate %1").arg(k.chosen));
        EXPECT_DOUBLE_EQ(c->Potenza, (10.0 + k.chosen) * 860.0);
    }
    EXPECT_EQ(calls, 5);
}

// FACO's message at element 68 (an answer the library never gives) is shown,
// and the calculation fails.
TEST_F(CoilMakerRoutinesTest, FacoMessageFailsTheCalculation)
{
    qv::CoilMakers().faco = [](const double *, COILMULTIRESULT &out) {
        out.Set(0, QStringLiteral("FACO P4016"));
        out.Set(25, 40.0);
        out.Set(68, QStringLiteral("  pitch not made  "));
        return 0;
    };
    CBatteriaSect *c = heatingCoil(7);
    messages.clear();
    calculate();
    EXPECT_EQ(c->Ranghi, -1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("pitch not made")});
}

// The maker list by the enable flags of COSTRUTTORI, the unit's series and
// its size: the KFL value 1 offers KFL in series 10; a value above 1 is a
// size threshold (the sample's 10: KFL from size 10 up, 3S below).
TEST_F(CoilMakerRoutinesTest, MakerListByFlagsAndSeries)
{
    QTemporaryDir dir;
    const QString copy = qv::test::copySampleDatabase(QStringLiteral("macchine"), dir.path());
    g_dsMacchine.Close();
    ASSERT_TRUE(OpenDataSource(copy, g_dsMacchine));
    struct Case {
        const char *flags;
        int series;
        int size;
        QStringList makers;
    };
    const Case cases[] = {
        {"FLAG16 = 0, FLAG18 = 0, FLAG20 = 0, FLAG22 = 0", 5, 7, {QStringLiteral("DBM")}},
        {"FLAG16 = 0, FLAG18 = 0, FLAG20 = 0, FLAG22 = 0", 1, 7, {QStringLiteral("DBM")}},
        {"", 1, 7, {QStringLiteral("DBM"), QStringLiteral("HIDRIA"), QStringLiteral("TPS-IMP"), QStringLiteral("FACO"),
                    QStringLiteral("HCCOILS")}},
        {"FLAG18 = 0, FLAG20 = 0, FLAG22 = 1, FLAG02 = 1, FLAG21 = 12", 1, 12,
         {QStringLiteral("DBM"), QStringLiteral("HIDRIA"), QStringLiteral("KFL")}},
        {"FLAG18 = 0, FLAG20 = 0, FLAG22 = 1, FLAG02 = 1, FLAG21 = 12", 1, 11,
         {QStringLiteral("DBM"), QStringLiteral("3S"), QStringLiteral("HIDRIA")}},
        // The sample's value on a Brenvik M of size 10 and of size 9.
        {"FLAG16 = 0, FLAG18 = 0, FLAG20 = 0, FLAG22 = 0, FLAG02 = 1, FLAG21 = 10", 1, 10,
         {QStringLiteral("DBM"), QStringLiteral("KFL")}},
        {"FLAG16 = 0, FLAG18 = 0, FLAG20 = 0, FLAG22 = 0, FLAG02 = 1, FLAG21 = 10", 1, 9,
         {QStringLiteral("DBM"), QStringLiteral("3S")}},
        {"FLAG16 = 0, FLAG18 = 0, FLAG20 = 0, FLAG22 = 0, FLAG21 = 1", 10, 3, {QStringLiteral("DBM"), QStringLiteral("KFL")}},
        {"FLAG16 = 0, FLAG18 = 0, FLAG20 = 0, FLAG22 = 0, FLAG21 = 1", 9, 3, {QStringLiteral("DBM")}},
        {"FLAG16 = 0, FLAG18 = 0, FLAG20 = 0, FLAG22 = 0, FLAG21 = 5", 9, 7, {QStringLiteral("DBM"), QStringLiteral("KFL")}},
        {"FLAG16 = 0, FLAG18 = 0, FLAG20 = 0, FLAG22 = 0, FLAG09 = 1, FLAG11 = 1", 1, 7,
         {QStringLiteral("INTERSAM"), QStringLiteral("ROEN EST"), QStringLiteral("DBM")}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.flags);
        SCOPED_TRACE(k.size);
        {
            QSqlQuery q(QSqlDatabase::database(g_dsMacchine.connectionName()));
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE COSTRUTTORI SET FLAG01 = 1, FLAG02 = 0, FLAG03 = 0, FLAG09 = 0, FLAG11 = 0, "
                                              "FLAG16 = 1, FLAG18 = 1, FLAG20 = 1, FLAG21 = 0, FLAG22 = 2")));
            if (*k.flags)
                ASSERT_TRUE(q.exec(QStringLiteral("UPDATE COSTRUTTORI SET ") + QLatin1String(k.flags)));
        }
        unit->SERIEMAC = qint16(k.series);
        unit->IDMacchina = k.size;
        CBatteriaSect *c = open(4);
        QStringList listed;
        for (int i = 0; i < page->Combo(1238)->count(); ++i)
            listed << page->Combo(1238)->itemText(i);
        EXPECT_EQ(listed, k.makers);
        EXPECT_EQ(page->Combo(1238)->isVisible(), k.makers.size() > 1);
        if (k.makers.size() == 1)
            EXPECT_EQ(c->COSTRUTTORE, 1);
        page.reset();
    }
}

} // namespace
