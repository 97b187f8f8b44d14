// Every value code of the unit's offer header, air flows and conditions,
// dimensions, casing, materials, fans, compartment, series texts,
// designations, modules and shipping sections on the stored unit of
// offer 2026-3, through a template block that holds them all as the
// printout replaces its marks, and printed to PDF; the expected texts are
// worked from the stored unit row (translated texts named by their ids).

#include "ProgramFixture.h"

#include "core/Language.h"
#include "core/PrintGrid.h"
#include "documents/PrnGridView.h"
#include "offer/PriceVisibility.h"
#include "platform/Settings.h"

#include <QDate>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using qv::test::RunningProgramTest;

QString tx(int id) { return PrintLanguage().GetText(id); }

QString with(int id, std::initializer_list<std::pair<const char *, QString>> values)
{
    QString text = tx(id);
    for (const auto &[mark, value] : values)
        text.replace(QString::fromLatin1(mark), value);
    return text;
}

class UnitValueCodesTest : public RunningProgramTest {
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        // The user the program reads at start-up.
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("Tecnico"));
        start();
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        PrintLanguage().Open(QStringLiteral("Italiano"));
        CPrnGridView::s_commonConnection = m_app->commonConnection();
        // The gymnasium unit of offer 2026-3, as the archive opens it.
        ASSERT_EQ(frame->OnOpenOfferById(4), 1);
        ASSERT_EQ(unit().IDOfferRighe, 4);
    }
};

TEST_F(UnitValueCodesTest, ATemplateOfEveryUnitCodePrintsTheStoredUnit)
{
    COffer &u = unit();
    // The stored row: Brenvik M (series 1, profile series 1) of 6000 m³/h at
    // 1050 x 750 mm, no return branch and no return unit, no fan, galvanised
    // inner and outer sheet (material 1), polyurethane (insulation 1, kind
    // 1), panel 11 of 50 mm, no technical compartment, side-by-side clear,
    // offer reference "Palestra comunale", unit reference "UTA palestra", no
    // serial number and no revision.
    ASSERT_EQ(u.SERIEMAC, 1);
    ASSERT_EQ(u.Serie, 1);
    ASSERT_EQ(u.PosRipresa, -1);
    ASSERT_EQ(u.IDAhuRip, -1);
    ASSERT_FALSE(u.INVERTIMANDATA);
    ASSERT_EQ(u.MatInterno, 1);
    ASSERT_EQ(u.MatEsterno, 1);
    ASSERT_EQ(u.Isolante, 1);
    ASSERT_EQ(u.SpessorePannelli, 11);
    ASSERT_EQ(u.m_spessorePannello, 50);
    ASSERT_EQ(u.m_isolante0, 1);
    ASSERT_EQ(u.VanoTecnico, 0);
    ASSERT_EQ(u.FIANCO, 0);
    ASSERT_FALSE(u.Verticale);
    ASSERT_EQ(u.Costruzione, 0);
    ASSERT_EQ(u.ESECUZIONE, 0);
    ASSERT_TRUE(u.NUMEROSERIE.isEmpty());
    ASSERT_TRUE(u.REVISIONE.isEmpty());
    // The row stores no screws, base frame or sides: it opens with screws 1,
    // the installation's base frame 1 (BASAMENTODEFAULT) and both sides 0.
    constexpr int viteria = 1;
    constexpr int basamento = 1;
    constexpr int ispezione = 0;
    constexpr int attacchi = 0;
    ASSERT_EQ(u.Viteria, viteria);
    ASSERT_EQ(u.Basamento, basamento);
    ASSERT_EQ(u.latoispezione, ispezione);
    ASSERT_EQ(u.latoattacchi, attacchi);
    // Prices printed: the gated rows of the number of units and the designation.
    u.m_bStampaPrezzi = true;
    ASSERT_TRUE(qv::IsPriceVisible(u));

    const struct {
        int code;
        QString value;
    } cases[] = {
        // The offer header of 2026-3 (offer row 4): number 3 of 2026 of
        // 6 May 2026, customer "Clima 1000 Impianti" of Macerata, reference
        // "Palestra comunale", to the attention of "Geom. Rossi"; its terms
        // "30 giorni", "6 settimane", "Franco partenza", "Bonifico 30 gg",
        // "24 mesi", packing "Compreso", no notes; not an order, no order
        // text. The unit row: "UTA palestra", BRM-060 of series 1 "Brenvik
        // M", position 1, one unit, flow unit 8 (m3/h).
        {1, QStringLiteral("0003-26")},
        {2, QStringLiteral("06-05-2026")},
        {998, QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))},
        {3, QStringLiteral("Tecnico")},             // Options/UserName as the test sets it
        {6668, QStringLiteral("Tecnico")},
        {4, QStringLiteral("Palestra comunale")},
        {5, tx(90081) + QStringLiteral("       UTA palestra")},
        {6, QStringLiteral("Macerata")},
        {7, QStringLiteral("Clima 1000 Impianti")},
        {8, tx(90080) + QStringLiteral(":       BRM-060")}, // not from a template
        {24, QStringLiteral("30 giorni")},
        {25, QStringLiteral("Franco partenza")},
        {26, QStringLiteral("6 settimane")},
        {27, QStringLiteral("Bonifico 30 gg")},
        {28, QString()},
        {533, QString()},
        {1998, QString()},
        {51, QStringLiteral("UTA palestra")},
        {120, QStringLiteral("UTA palestra")},
        {121, QString()},
        {531, QStringLiteral("Compreso")},
        {532, QStringLiteral("24 mesi")},
        {28065, QStringLiteral("24 mesi")},
        {701, QStringLiteral("Geom. Rossi")},
        {777, QStringLiteral("Geom. Rossi")},
        {888, QStringLiteral("BRM-060")},
        {920, QStringLiteral("m3/h")},              // unit 8 of the unit table
        {999, QString()},
        {1000, QString()},
        {1001, tx(90000)},
        {1031, QStringLiteral("Rel. 1.0.0.0")},     // the release the program writes at start
        {2221, QStringLiteral("AHU-1")},
        {6666, QString()},                          // no revision
        {6667, QString()},
        {7777, tx(19301) + QStringLiteral(" 1")},
        {7778, QString()},                          // no serial number
        {9999, QStringLiteral(" / ")},
        {9101, QStringLiteral("MOLVERA")},
        {211, QStringLiteral("1")},
        {910, QString()},
        {8889, QStringLiteral("Brenvik M")},
        {9102, QStringLiteral("BRM-060")},
        // Air: 6000 m3/h (unit 8, no decimals) on 1050 x 750 mm, no return
        // branch: 6000 / 3600 = 1.67 m3/s; 6000 / (1.05 x 0.75) / 3600 =
        // 2.116 m/s. The row stores no altitude (0 m): 101325 / 84134.05 =
        // 1.204 kg/m3.
        {9, QStringLiteral("6000")},
        {10, QStringLiteral("//")},
        {103, QStringLiteral("-")},
        {997, QStringLiteral("6000 m³/h")},
        {9110, QStringLiteral("1.67")},
        {9111, QString()},
        {91880, QStringLiteral("1.67")},
        {1315, QStringLiteral("2.1")},
        {1664, QStringLiteral("2.12")},
        {1665, QStringLiteral("N.A.")},
        {989, QStringLiteral("//")},
        {1668, QString()},
        {1669, QString()},
        {55, QStringLiteral("0")},
        {9876, tx(14660) + QStringLiteral(": 0 mslm")},
        {1318, QStringLiteral("1.204")},
        {9877, tx(90016) + QStringLiteral(": 1.20")},
        // Dimensions: the outer width 1050 + 2 x 50 mm panels.
        {535, QStringLiteral("1150")},
        {14, QStringLiteral("1150")},
        // The row stores no face velocity (0) and no treatment conditions:
        // it takes the installation's design air (TRATT_TEMPESTESTERNA 32,
        // TRATT_UMESTESTERNA 50, TRATT_TEMPESTRICIRCOLO 26, TRATT_
        // TEMPINVESTERNA -5, TRATT_UMINVESTERNA 80, TRATT_TEMPINVRICIRCOLO
        // 20, TRATT_UMINVRICIRCOLO 50) and a new unit's 50 % of summer
        // recirculated air.
        {990, QStringLiteral("0.0")},
        {985, QStringLiteral("26.0")},
        {986, QStringLiteral("20.0")},
        {987, QStringLiteral("32.0")},
        {988, QStringLiteral("-5.0")},
        {1316, QStringLiteral("-5.0")},
        {1985, QStringLiteral("50.0")},
        {1986, QStringLiteral("50.0")},
        {1987, QStringLiteral("50.0")},
        {1988, QStringLiteral("80.0")},
        // No return branch: no return height.
        {40, QString()},
        // Sides 0 (the row stores none), no return branch.
        {30, tx(26390)},
        {3001, tx(26390)},
        {290, QStringLiteral("-")},
        {31, tx(26390)},
        {3101, tx(26390)},
        {403, tx(101200)},                          // sold packed
        {20000, QString()},                         // series 1
        {540, QString()},                           // panel 11
        // Inner sheet row 2 and outer row 8: 0.8 mm galvanised (material
        // 1): "8/10"; screws 1: text 26140; base frame 1: none of the
        // frames 2, 5, 10 and 13; the row's base height 0.
        {21, with(90390, {{"(V1)", QStringLiteral("8/10")}})},
        {22, with(90390, {{"(V1)", QStringLiteral("8/10")}})},
        {1016, with(168380, {{"(V1)", QStringLiteral("8/10")}})},
        {1017, with(168380, {{"(V1)", QStringLiteral("8/10")}})},
        {1103, tx(26140)},
        {191, QString()},
        {1106, QStringLiteral("0 mm")},
        // Not divided into transport modules: no module descriptions, no
        // module texts, no further shipping sections, no weights.
        {100, QStringLiteral("-")},
        {101, QStringLiteral("-")},
        {105, QString()},
        {110, QString()},
        {117, QString()},
        {201, QString()},
        {207, QString()},
        {210, QString()},
        {213, QString()},
        {217, QString()},
        {1100, QString()},
        {1111, QString()},
        {1214, QString()},
        {1113, QString()},
        // No section with a drip tray (the heating coil has none).
        {2989, QString()},
        // Panel 11's print text: text 3524501 of its row, "Pannelli sandwich
        // spessore 50 mm"; code 38 the same without its "mm".
        {20, QStringLiteral("Pannelli sandwich spessore 50 mm")},
        {38, QStringLiteral("Pannelli sandwich spessore 50 ")},
        // The sheets in words: 0.8 mm of material 1 (text 26140).
        {1820, with(110230, {{"(V1)", QStringLiteral("0.8 ") + tx(26140)}})},
        {1830, with(110235, {{"(V1)", QStringLiteral("0.8 ") + tx(26140)}})},
        // The row stores no base frame: it opens with frame 1 (100 mm high,
        // column 2 of its row -1, column 8 "100" no text).
        {1104, QString()},
        {1105, tx(19100)},
        {152, QStringLiteral("100")},
        // The unit's height: the row's section height 750 mm with panel
        // 11's 50 mm on either side, 750 + 2 x 50 = 850 mm, on base frame
        // 1's 100 mm.
        {536, QStringLiteral("850 + 100")},
        {15, QStringLiteral("850 + 100")},
        {39, QStringLiteral("850")},
        // No section limits the unit's temperatures.
        {1319, QString()},
        // The length from the section rows of size 5 (IDMacchina 5), each
        // rounded up to STEPLEN 50: the two inspections the door length
        // LENPORTA1 500; the separator LEN42 370 -> 400; the junction the
        // profile offset 20; the coil LEN04 520 -> 550; with profile 1's
        // offset 20 at either end: 500 + 400 + 20 + 500 + 550 + 2 x 20 =
        // 2010 mm.
        {13, QStringLiteral("2010")},
        {534, QStringLiteral("2010")},
        // Not priced since it was opened: its coil is not calculated (this
        // installation has no coil library) and weighs nothing yet, and the
        // unit is not divided into its casing; the 52 kg of its other
        // sections are no unit weight, and none is printed. (A unit opened
        // with its sections calculated prints its weight with no F3.)
        {16, QStringLiteral("-")},
        {5370, QStringLiteral("-")},
        // No module row printed yet: the module row codes of row 0, whose
        // width is twice the profile offset of profile 1 (20 mm).
        {1002, QStringLiteral("0")},
        {1010, QStringLiteral("0")},
        {1003, QStringLiteral("0 mm")},
        {1004, QStringLiteral("0.0 kg")},
        {1006, QStringLiteral("0.0 mm")},
        {1015, QStringLiteral("40.0 mm")},
        {2222, QStringLiteral(" TECHNICAL DRAWING - UTA palestra - Palestra comunale")},
        {232, QStringLiteral("N° 1")},
        {233, QStringLiteral("BRM-060")},           // not a series-template unit: the designation alone
        {911119, tx(2000600)},                      // no brand of its own (CFGBRAND absent)
        {911099, tx(911099)},
        {889, QStringLiteral("1:1")},               // no drawing scale chosen
        {99999, QString()},                         // no return unit
        {1666, QStringLiteral("2.12 m/s")},         // 6000 / (1.05 x 0.75) / 3600 = 2.116
        {11, QStringLiteral("//")},                 // no supply fan
        {118, QStringLiteral("-")},
        {126, QStringLiteral("-")},
        {12, QStringLiteral("0")},                  // no return fan
        {124, QStringLiteral("0")},
        {125, QStringLiteral("0")},
        {151, QString()},                           // not priced: no work time
        {17, tx(6121)},                             // profile 1's text
        {18, tx(806111)},                           // insulation 1's print text
        {1840, with(110240, {{"(V1)", tx(6111)}})},
        {19, tx(99140)},                            // construction 0
        {1845, with(12305, {{"(V1)", tx(12306)}})},
        {1846, tx(12306)},
        {2100, tx(26145)},
        {2200, tx(26145)},
        {1810, with(103115, {{"(V1)", QStringLiteral("50")}})},
        {1799, with(91025, {{"(V1)", QStringLiteral("20")}})}, // profile type 2, offset 20
        {1800, with(91027, {{"(V1)", tx(6121)}})},
        {297, viteria == 1 ? tx(168120) : viteria == 2 ? tx(168130) : viteria == 3 ? tx(168110) : QString()},
        {298, viteria == 1 ? tx(101190) : viteria == 2 ? tx(101180) : viteria == 3 ? tx(101170) : QString()},
        {11106, tx(basamento == 1 ? 3000001 : 26560)},
        {192, tx(6151)},                            // execution 0: the execution table's text
        {299, QString()},
        {402, tx(9771236)},
        {25000, QString()},                         // construction 0, no compartment, standard execution
        {2999, tx(90098)},
        {3006, tx(ispezione == 1 ? 2002756 : 2002757)},
        {3007, tx(attacchi == 1 ? 2002756 : 2002757)},
        {3002, ispezione == 1 ? QStringLiteral(" ") : QStringLiteral("V")},
        {3003, ispezione == 0 ? QStringLiteral(" ") : QStringLiteral("V")},
        {3004, attacchi == 1 ? QStringLiteral(" ") : QStringLiteral("V")},
        {3005, attacchi == 0 ? QStringLiteral(" ") : QStringLiteral("V")},
        {13690, tx(3000840)},
        {1011, tx(168500)},
        {23, QString()},                            // no technical compartment
        {1850, QString()},
        {230, QString()},
        {231, tx(91064)},
        {234, QString()},
        {153, QString()},                           // no return branch: no recovery heights
        {154, QString()},
        {1530, QString()},
        {1531, QString()},
        {1532, QString()},
        {49107, QString()},
        {44010, QString()},
        {30016, tx(3000719)},                       // series 1
        {30017, tx(3000719)},
        {13698, tx(3000824)},
        {113698, tx(3000823)},
        {8888, QStringLiteral("BRM-060")},
        {8890, QStringLiteral("-")},
        {12000, with(105150, {{"(V1)", QStringLiteral("BRM-060")}, {"(V2)", tx(26140)}, {"(V3)", tx(26140)},
                              {"(V4)", QStringLiteral("50")}, {"(V5)", tx(90340)},
                              {"(V6)", viteria == 1 ? tx(98160) : QString()}, {"(V7)", QString()}, {"(V8)", QString()}})},
        {104, QString()},
        // The casing's sound reduction: panel 11 with insulation kind 1 is
        // key 211 of the panel sound table, bands 14 18 23 28 32 35 37 38 dB;
        // the single value 10 log10 of the sum of 10^((R - c) / 10) with
        // R - c = -12.2, 1.9, 14.4, 24.8, 32, 36.2, 38.1, 36.9: 10 log10
        // (0.06 + 1.55 + 27.5 + 302 + 1585 + 4169 + 6457 + 4898) = 42.4.
        {676, QStringLiteral("14")},
        {683, QStringLiteral("38")},
        {684, QStringLiteral("42")},
        {1005, tx(104005)},
    };

    // One block, one code a row: the label cell and the value mark.
    QString rows;
    for (const auto &c : cases)
        rows += QStringLiteral("{\"cells\":[\"c%1:\",\"/v%1\"]},").arg(c.code);
    rows.chop(1);
    qv::PrintGrid block;
    ASSERT_TRUE(block.loadFromJson(QStringLiteral("{\"columns\":[60,400],\"rows\":[%1]}").arg(rows).toUtf8()));
    CPrnGridView view;
    view.SetOffer(&u);
    view.ReplaceCellCodes(block);
    int r = 1;
    for (const auto &c : cases) {
        ASSERT_EQ(block.text(r, 1), QStringLiteral("c%1:").arg(c.code));
        EXPECT_EQ(block.text(r, 2), c.value) << c.code;
        ++r;
    }

    // Printed, the block reads back with its texts.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    view.OnInitialUpdate();
    view.AppendGrid(block, true, 0, true, 0);
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("codes.pdf"));
    ASSERT_TRUE(view.WritePdf(file));
    const QString pdf = qv::test::pdfText(file).simplified();
    for (const char *printed : {"c8888: BRM-060", "c1666: 2.12 m/s", "c11: //", "c232: N° 1", "c889: 1:1", "c1: 0003-26",
                                "c920: m3/h", "c1318: 1.204", "c9110: 1.67", "c13: 2010", "c987: 32.0"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(printed))) << printed << " " << pdf.toStdString();
    // Without the print-price flag the gated rows stay empty.
    u.m_bStampaPrezzi = false;
    for (const int code : {232, 233}) {
        QString text = QStringLiteral("old");
        u.GetPrintValue(0, QStringLiteral("/v%1").arg(code), text);
        EXPECT_EQ(text, QString()) << code;
    }
}

TEST_F(UnitValueCodesTest, ShippingSectionsOfAUnitNotDividedIntoModules)
{
    COffer &u = unit();
    // The stored unit as opened: not divided into transport modules yet.
    ASSERT_TRUE(u.m_moduli.isEmpty());
    const auto value = [&u](int code) {
        QString text = QStringLiteral("old");
        u.GetPrintValue(0, QStringLiteral("/v%1").arg(code), text);
        return text;
    };
    // One shipping section, the whole unit: its label and length; no module
    // and no weight to print (not a 0).
    EXPECT_EQ(value(200), tx(90998) + QStringLiteral(" 1"));
    EXPECT_EQ(value(201), QString());
    EXPECT_EQ(value(220), QString::asprintf("%d mm", u.CalcLunghezzaMacchina()));
    EXPECT_EQ(value(221), QString());
    for (const int code : {210, 212, 1100, 1101, 1102, 11031, 11041, 1110, 1114})
        EXPECT_EQ(value(code), QString()) << code;
}

} // namespace
