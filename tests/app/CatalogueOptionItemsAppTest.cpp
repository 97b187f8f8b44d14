// Every option of the Pradel's "Accessori" that the base unit takes (and the
// series' further accessories of its grid) adds its own catalogue item: F3
// rises by the item's price at the unit's multiplier, the bar's length by the
// length the item adds (the damper boxes of the grille and flange options)
// and its weight by the item's weight; so does each option of the modular
// version on a modular Pradel. A ticked option without its item leaves the
// unit without a price, and F3 names the option.

#include "HumidifierFixture.h"

#include "app/InfoBar.h"
#include "offer/ui/DlgPrezzi.h"
#include "sections/filters/Filtri.h"
#include "sections/framework/ui/BaseGrid.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/SelAHUDlgPage1.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace {

// One option of the dialog: its check box (or, with box 0, the row of the
// accessory grid named `name`), the sections of kind 6 it adds, and the hand
// figures of PRA-030 (size key 3).
struct OptionCase {
    const char *name;
    int box;
    int addedBoxes; // kind-6 sections it adds
    int f3;         // F3 with the option, euro
    int length;     // mm it adds to the bar
    double weight;  // kg it adds to the bar
};

void PrintTo(const OptionCase &c, std::ostream *os) { *os << c.name; }

// PRA-030 bare: its items PRICEGSMMAHU3 292 + FANSECTAHU3 682 + G4FILTERS3 73
// + BATTERIAFREDDA3 617 = 1,664.00; the sale multiplier is the margin
// formula's 1.02 x 1.10 = 1.122 (no sale margin): 1,664 x 1.122 = 1,867.008,
// to the cent 1,867.00, + 0.45 rounded to whole euro: € 1,867. With an option
// of list price P: (1,664 + P) x 1.122 to the cent, + 0.45, to whole euro.
const OptionCase kCases[] = {
    // PRABOC3 120: 1,784 x 1.122 = 2,001.648 -> 2,002.09 -> 2,002; 3 kg.
    {"Bocchetta di mandata", 1103, 0, 2002, 0, 3.0},
    // PRAGRI3 220: 1,884 x 1.122 = 2,113.848 -> 2,114; its recirculation
    // damper box 650 mm, 15 kg.
    {"Griglia di ripresa aria", 1104, 1, 2114, 650, 15.0},
    // PRASER3 200: 1,864 x 1.122 = 2,091.408 -> 2,091.85 -> 2,092; 6 kg.
    {"Serranda di intercettazione", 1105, 0, 2092, 0, 6.0},
    // PRAKV243 330: 1,994 x 1.122 = 2,237.268 -> 2,237.71 -> 2,238; 3 kg.
    {"Kit valvole a 3 vie - 24V", 1107, 0, 2238, 0, 3.0},
    // PRAKV2303 310: 1,974 x 1.122 = 2,214.828 -> 2,215.27 -> 2,215; 3 kg.
    {"Kit valvole a 3 vie - 230V", 1111, 0, 2215, 0, 3.0},
    // PRAFLP3 160: 1,824 x 1.122 = 2,046.528 -> 2,046.97 -> 2,047; two
    // flanged boxes of 650 mm and 15 kg.
    {"Con flange piatte in ripresa e mandata", 1102, 2, 2047, 1300, 30.0},
    // PRAFLPC3 180: 1,844 x 1.122 = 2,068.968 -> 2,069.41 -> 2,069.
    {"Con flangia piatta in ripresa e flangia con codoli in mandata", 1118, 2, 2069, 1300, 30.0},
    // PRAFLCP3 180, as the one before.
    {"Con flangia piatta in mandata e flangia con codoli in ripresa", 1120, 2, 2069, 1300, 30.0},
    // PRAG43 60: 1,724 x 1.122 = 1,934.328 -> 1,934.77 -> 1,935; 2.5 kg.
    {"Con filtro G4", 1119, 0, 1935, 0, 2.5},
    // ACCTETTO3 170: 1,834 x 1.122 = 2,057.748 -> 2,058.19 -> 2,058; 13 kg.
    {"Tettuccio parapioggia", 0, 0, 2058, 0, 13.0},
    // ACCPIEDINI3 70: 1,734 x 1.122 = 1,945.548 -> 1,945.99 -> 1,946; 2.5 kg.
    {"Piedini antivibranti", 0, 0, 1946, 0, 2.5},
    // The options that add a section of their own carry that section's
    // length and weight in their item. PRASXS3 950: 2,614 x 1.122 =
    // 2,932.908 -> 2,933.35 -> 2,933; the silencer section of size 3 is
    // 1,100 mm long; 27.36 kg. The supply and the intake silencer alike.
    {"SXS mandata", 1139, 0, 2933, 1100, 27.36},
    {"SXS aspirazione", 1140, 0, 2933, 1100, 27.36},
    // PRASPS3 430: 2,094 x 1.122 = 2,349.468 -> 2,349.91 -> 2,350; the
    // plenum section 500 mm, 11 kg, as its page weighs it. The three "SPS"
    // and the "Plenum" alike.
    {"SPS", 1100, 0, 2350, 500, 11.0},
    {"SPS (1109)", 1109, 0, 2350, 500, 11.0},
    {"SPS (1122)", 1122, 0, 2350, 500, 11.0},
    {"Plenum", 1125, 0, 2350, 500, 11.0},
};

class CatalogueOptionItemsAppTest : public qv::test::HumidifierAppTest,
                                    public ::testing::WithParamInterface<OptionCase> {
protected:
    QString sheetText;
    // F3: the sheet's amount, or why there is none, then OK.
    void priceShown()
    {
        sheetText.clear();
        frame->runPriceSheet = [this](CDlgPrezziSheet &sheet) {
            sheetText = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        m_boxes.clear();
        command(32778);
    }
    // The bar's "(LxWxH) : 2100x..." length and "181.0 kg" weight.
    std::pair<int, double> bar() const
    {
        const QString dims = frame->infoBar()->text(1160);
        const QString weight = frame->infoBar()->text(1162);
        return {dims.section(u':', 1).trimmed().section(u'x', 0, 0).toInt(), weight.section(u' ', 0, 0).toDouble()};
    }
    // The option ticked in the palette's "Accessori", OK.
    bool tick(const OptionCase &c)
    {
        return changePradelAccessories([&c](CAccessoriPradelDlg *d) {
            if (c.box != 0) {
                ASSERT_TRUE(d->box(c.box)->isVisible()) << c.name;
                d->box(c.box)->click();
                return;
            }
            auto *grid = d->findChild<CAccessoriGrid *>();
            ASSERT_NE(grid, nullptr);
            for (int row = 0; row < grid->RowCount(); ++row)
                if (grid->topLevelItem(row)->text(1) == QString::fromUtf8(c.name))
                    grid->SetChecked(row, true);
        });
    }
    int boxSections() { return int(std::count_if(unit().Sezioni().begin(), unit().Sezioni().end(),
                                                  [](CBaseSect *s) { return s->m_nTipo == 6; })); }
};

TEST_P(CatalogueOptionItemsAppTest, AnOptionAddsItsItemsPriceLengthAndWeight)
{
    const OptionCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newPra030();
    ASSERT_EQ(unit().IDMacchina, 3) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    priceShown();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_EQ(unit().m_price.toDouble(), 1867.0);
    const auto [length, weight] = bar();
    // PRA-030: filter 350 + catalogue fan FR 311 N1A 750 + plenum 500 +
    // cooling coil 500.
    ASSERT_EQ(length, 2100) << frame->infoBar()->text(1160).toStdString();

    const QList<CBaseSect *> before = unit().Sezioni();
    ASSERT_TRUE(tick(c)) << c.name;
    EXPECT_EQ(boxSections(), c.addedBoxes);
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    priceShown();
    // The length the item adds is the length of the sections the option
    // added, as they are drawn.
    int added = 0;
    for (CBaseSect *s : unit().Sezioni())
        if (!before.contains(s))
            added += s->GetLunghezza();
    EXPECT_EQ(added, c.length);
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(unit().m_price.toDouble(), c.f3) << sheetText.toStdString();
    const auto [longer, heavier] = bar();
    EXPECT_EQ(longer, length + c.length) << frame->infoBar()->text(1160).toStdString();
    EXPECT_NEAR(heavier, weight + c.weight, 0.05) << frame->infoBar()->text(1162).toStdString();
    EXPECT_EQ(unit().m_lunghezzaMacchina, length + c.length);
}

INSTANTIATE_TEST_SUITE_P(Pradel, CatalogueOptionItemsAppTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string("Option") + std::to_string(info.index); });

// An option ticked whose catalogue item the installation lacks: F3 gives no
// price and names the option and the item it lacks, once, with no box.
TEST_F(CatalogueOptionItemsAppTest, ATickedOptionWithoutItsItemLeavesTheUnitUnpricedAndIsNamed)
{
    ASSERT_NO_FATAL_FAILURE(startProgram([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("DELETE FROM LAMIERATI WHERE IDSEZIONE = 50000 AND CODICE = 'PRASER' AND IDMACCHINA = 903")});
    }));
    newPra030();
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    priceShown();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    ASSERT_TRUE(tick(kCases[2])); // "Serranda di intercettazione"
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    priceShown();
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_EQ(sheetText.count(QStringLiteral("Serranda di intercettazione")), 1) << sheetText.toStdString();
    EXPECT_TRUE(sheetText.contains(QStringLiteral("LAMIERATI"))) << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
}

} // namespace

namespace {

// The options of the modular version only (MODULARE 1), each ticked in the
// palette's "Accessori" on a PRA-042 of that version on four pipes (the SBC
// coil shows only there). The hand figures of that unit:
//   its items PRICEGSMMAHU4 370 + FANSECTAHU4 863 + G4FILTERS4 93 +
//   BATTERIAFREDDA4 781 + the heating coil PRACALDA4 535 + the modules' frames and joints
//   PRAMOD4T4 320 = 2,962.00; x 1.122 = 3,323.364 -> 3,323.36, + 0.45 to
//   whole euro: € 3,324;
//   its length: the catalogue length of the version, 0, + the modules'
//   2,150 mm (filter 350 + catalogue fan FR 351 N1A 800 + plenum 500 +
//   cooling coil 500) + the heating coil's item PRACALDA4 500 = 2,650 mm;
//   its weight: the catalogue 140 kg + five items of 23.6 kg + 12 kg of
//   frames = 270.0 kg.
// With an option of list price P: (2,962 + P) x 1.122 to the cent, + 0.45,
// to whole euro. "SB2UD" is not among them: its pack humidifier is priced
// by the maker's selection program, not by a row.
const OptionCase kModularCases[] = {
    // PRAF74 180: 3,142 x 1.122 = 3,525.324 -> 3,525.77 -> 3,526; 3.5 kg.
    {"Con filtro F7", 1113, 0, 3526, 0, 3.5},
    // PRASBC4 600: 3,562 x 1.122 = 3,996.564 -> 3,997.01 -> 3,997; 24 kg.
    {"SBC batteria calda", 1123, 0, 3997, 0, 24.0},
    // PRALUM4 350: 3,312 x 1.122 = 3,716.064 -> 3,716.51 -> 3,717; its bag
    // filter section 650 mm (F7 cells 636 mm deep), 21.5 kg.
    {"Con filtro Lumaro", 1124, 0, 3717, 650, 21.5},
    // PRAFMP4 100: 3,062 x 1.122 = 3,435.564 -> 3,436.01 -> 3,436; its
    // flanged box 700 mm, 20 kg.
    {"FMP", 1128, 1, 3436, 700, 20.0},
    // PRAFRP4 100, as FMP.
    {"FRP", 1129, 1, 3436, 700, 20.0},
    // PRAFMC4 120: 3,082 x 1.122 = 3,458.004 -> 3,458.45 -> 3,458.
    {"FMC", 1130, 1, 3458, 700, 20.0},
    // PRAFRC4 120, as FMC.
    {"FRC", 1131, 1, 3458, 700, 20.0},
};

class ModularOptionItemsAppTest : public CatalogueOptionItemsAppTest {
protected:
    // "Start...", Pradel, the modular version on four pipes, 4,200 m3/h,
    // PRA-042, OK to the end.
    void newModularPra042()
    {
        newUnitFromStart(1037, qv::test::WizardAnswer()
                                   .series(9)
                                   .beforeValues([](CSelAHUDlgPage1 *page) {
                                       qv::test::chooseData(page->controlAs<QComboBox>(1609), 1);
                                       qv::test::chooseData(page->controlAs<QComboBox>(1044), 40);
                                   })
                                   .flow(QStringLiteral("4200"))
                                   .velocity(QStringLiteral("2.8"))
                                   .size(QStringLiteral("PRA-042")));
    }
    // The filters an option added calculated on their pages ("Calcola"
    // where the page has one), then the coils and the fan.
    void calculateUnit()
    {
        frame->show();
        for (CBaseSect *s : unit().Sezioni()) {
            if (s->IsCalcolata() || !dynamic_cast<CFiltri *>(s))
                continue;
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, unit().Sezioni().indexOf(s), 0);
            QCoreApplication::processEvents();
            if (auto *page = pageOf<CFiltriView>(s); page && page->CalcButton() && page->CalcButton()->isEnabled())
                QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
            QCoreApplication::processEvents();
            ASSERT_TRUE(s->IsCalcolata()) << s->m_nTipo << " " << boxes().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    }
};

TEST_P(ModularOptionItemsAppTest, AModularOnlyOptionAddsItsItemsPriceLengthAndWeight)
{
    const OptionCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newModularPra042();
    ASSERT_EQ(unit().MODULARE, 1) << boxes().toStdString();
    ASSERT_EQ(unit().TIPOBATTERIA, 40);
    ASSERT_EQ(unit().IDMacchina, 4);
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    priceShown();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_EQ(unit().m_price.toDouble(), 3324.0);
    const auto [length, weight] = bar();
    EXPECT_EQ(length, 2650) << frame->infoBar()->text(1160).toStdString();
    EXPECT_NEAR(weight, 270.0, 0.05) << frame->infoBar()->text(1162).toStdString();
    const int sections = unit().GetNumSezioni();

    ASSERT_TRUE(tick(c)) << c.name;
    EXPECT_EQ(boxSections(), c.addedBoxes);
    EXPECT_EQ(unit().GetNumSezioni(), sections + (c.length > 0 ? 1 : 0));
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    priceShown();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(unit().m_price.toDouble(), c.f3) << sheetText.toStdString();
    const auto [longer, heavier] = bar();
    EXPECT_EQ(longer, 2650 + c.length) << frame->infoBar()->text(1160).toStdString();
    EXPECT_NEAR(heavier, 270.0 + c.weight, 0.05) << frame->infoBar()->text(1162).toStdString();
    EXPECT_EQ(unit().m_lunghezzaMacchina, 2650 + c.length);
}

INSTANTIATE_TEST_SUITE_P(PradelModular, ModularOptionItemsAppTest, ::testing::ValuesIn(kModularCases),
                         [](const auto &info) { return std::string("Option") + std::to_string(info.index); });

// "Con filtro Lumaro" on a modular four-pipe PRA-030 at 3,000 m3/h: its F7
// bag filter is laid out on the size's face (820 mm wide, 570 mm high), where
// no 592 mm high cell stands and one 287 mm row holds a single 592 x 287
// cell of 2,100 m3/h; one 490 mm high cell, 592 mm wide, in its 508 x 610
// header frame holds 3,500 m3/h. So the filter is calculated with one cell,
// and the unit is priced. The hand figures:
//   bare: PRICEGSMMAHU3 292 + FANSECTAHU3 682 + G4FILTERS3 73 +
//   BATTERIAFREDDA3 617 + PRACALDA3 422 + PRAMOD4T3 280 = 2,366.00;
//   x 1.122 = 2,654.652 -> 2,654.65, + 0.45 to whole euro: € 2,655; its
//   length the modules' 2,100 mm (filter 350 + catalogue fan FR 311 N1A
//   750 + plenum 500 + cooling coil 500) + the heating coil's item PRACALDA3
//   500 = 2,600 mm;
//   with PRALUM3 300: 2,666 x 1.122 = 2,991.252 -> 2,991.25 -> 2,991.70
//   -> € 2,992; its bag filter section 650 mm (the 636 mm deep F7 cell),
//   18.11 kg, as the section weighs itself.
TEST_F(ModularOptionItemsAppTest, TheLumaroBagFilterOfAModularPra030IsLaidOutAndPriced)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newUnitFromStart(1037, qv::test::WizardAnswer()
                               .series(9)
                               .beforeValues([](CSelAHUDlgPage1 *page) {
                                   qv::test::chooseData(page->controlAs<QComboBox>(1609), 1);
                                   qv::test::chooseData(page->controlAs<QComboBox>(1044), 40);
                               })
                               .flow(QStringLiteral("3000"))
                               .velocity(QStringLiteral("2.8"))
                               .size(QStringLiteral("PRA-030")));
    ASSERT_EQ(unit().MODULARE, 1) << boxes().toStdString();
    ASSERT_EQ(unit().IDMacchina, 3);
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    priceShown();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_EQ(unit().m_price.toDouble(), 2655.0);
    const auto [length, weight] = bar();
    EXPECT_EQ(length, 2600) << frame->infoBar()->text(1160).toStdString();
    const QList<CBaseSect *> before = unit().Sezioni();

    ASSERT_TRUE(tick(kModularCases[2])); // "Con filtro Lumaro"
    CFiltri *bag = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (!before.contains(s))
            bag = dynamic_cast<CFiltri *>(s);
    ASSERT_NE(bag, nullptr);
    ASSERT_NO_FATAL_FAILURE(calculateUnit());
    // One cell of 490 x 592 on the face.
    EXPECT_EQ(bag->m_celle[0].nAltezza, 490);
    EXPECT_EQ(bag->m_celle[0].nBase, 592);
    EXPECT_EQ(bag->m_celle[0].nNumero + bag->m_celle[1].nNumero, 1);
    priceShown();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(unit().m_price.toDouble(), 2992.0) << sheetText.toStdString();
    EXPECT_EQ(bag->GetLunghezza(), 650);
    EXPECT_NEAR(bag->GetPeso(), 18.11, 0.005);
    const auto [longer, heavier] = bar();
    EXPECT_EQ(longer, 2600 + 650) << frame->infoBar()->text(1160).toStdString();
    EXPECT_NEAR(heavier, weight + 18.11, 0.05) << frame->infoBar()->text(1162).toStdString();
}

// "SXS mandata" on each Pradel size at its nominal flow: the bar's weight
// rises by the silencer item's weight (PRASXS1-6: 13.44, 22.56, 27.36,
// 32.16, 49.28, 73.60 kg), which is what the silencer section the option
// adds weighs with its first selection (baffles and casing), and its length
// by the section's (1,000-1,250 mm in 50 mm steps).
TEST_F(ModularOptionItemsAppTest, EachSizesSilencerWeighsOnTheBarWhatItsSectionWeighs)
{
    struct Size {
        const char *flow;
        const char *name;
        int length;
        double kg;
    };
    const Size sizes[] = {{"1500", "PRA-015", 1000, 13.44}, {"2100", "PRA-021", 1050, 22.56},
                          {"3000", "PRA-030", 1100, 27.36}, {"4200", "PRA-042", 1150, 32.16},
                          {"6000", "PRA-060", 1200, 49.28}, {"8400", "PRA-084", 1250, 73.60}};
    for (const Size &z : sizes) {
        SCOPED_TRACE(z.name);
        ASSERT_NO_FATAL_FAILURE(startProgram());
        newUnitFromStart(1037, qv::test::WizardAnswer()
                                   .series(9)
                                   .flow(QString::fromLatin1(z.flow))
                                   .velocity(QStringLiteral("2.8"))
                                   .size(QString::fromLatin1(z.name)));
        ASSERT_EQ(unit().sigla.trimmed(), QString::fromLatin1(z.name)) << boxes().toStdString();
        ASSERT_NO_FATAL_FAILURE(calculateUnit());
        priceShown();
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
        const auto [length, weight] = bar();
        const QList<CBaseSect *> before = unit().Sezioni();
        ASSERT_TRUE(tick(kCases[11])); // "SXS mandata"
        CBaseSect *silencer = nullptr;
        for (CBaseSect *s : unit().Sezioni())
            if (!before.contains(s))
                silencer = s;
        ASSERT_NE(silencer, nullptr);
        EXPECT_EQ(silencer->m_nTipo, 20);
        ASSERT_NO_FATAL_FAILURE(calculateUnit());
        priceShown();
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
        EXPECT_NEAR(silencer->GetPeso(), z.kg, 0.005);
        EXPECT_EQ(silencer->GetLunghezza(), z.length);
        const auto [longer, heavier] = bar();
        EXPECT_NEAR(heavier - weight, z.kg, 0.051) << frame->infoBar()->text(1162).toStdString();
        EXPECT_EQ(longer - length, z.length) << frame->infoBar()->text(1160).toStdString();
        frame->document()->SetModifiedFlag(false);
    }
}

} // namespace
namespace {

// The Pradel's version 2 (the first page's "Versione" 2): the sections of its
// template row (G4 filter, bag filter, fan, plenum, cooling and heating coil)
// are all priced, measured and weighed. PRA-030 of that version:
//   its items PRICEGSMMAHU3 292 + FANSECTAHU3 682 + G4FILTERS3 73 +
//   BATTERIAFREDDA3 617 + the modules' frames PRAV2MOD3 260 + the bag filter
//   PRAV2TAS3 280 + the heating coil BATTERIACALDA3 422 = 2,626.00;
//   x 1.122 = 2,946.372 -> 2,946.37, + 0.45 to whole euro: € 2,947;
//   its length: the catalogue length of the version, 0, + its modules'
//   3,250 mm (350 + 650 + 750 + 500 + 500 + 500, as its sections are drawn,
//   the fan the size's catalogue fan FR 311 N1A);
//   its weight: 107 kg + four items of 18.5 kg + 9 kg of frames + the bag
//   filter's 15 kg + the heating coil's 18.5 kg = 223.5 kg.
TEST_F(CatalogueOptionItemsAppTest, TheSecondVersionIsPricedMeasuredAndWeighedByItsSections)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newUnitFromStart(1037, qv::test::WizardAnswer()
                               .series(9)
                               .beforeValues([](CSelAHUDlgPage1 *page) {
                                   qv::test::chooseData(page->controlAs<QComboBox>(1609), 2);
                               })
                               .flow(QStringLiteral("3000"))
                               .velocity(QStringLiteral("2.8"))
                               .size(QStringLiteral("PRA-030")));
    ASSERT_EQ(unit().MODULARE, 2) << boxes().toStdString();
    QList<int> kinds;
    for (CBaseSect *s : unit().Sezioni())
        kinds << s->m_nTipo;
    ASSERT_EQ(kinds, (QList<int>{10, 11, 21, 24, 3, 4}));
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    priceShown();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(unit().m_price.toDouble(), 2947.0);
    const auto [length, weight] = bar();
    EXPECT_EQ(length, 3250) << frame->infoBar()->text(1160).toStdString();
    int drawn = 0;
    for (CBaseSect *s : unit().Sezioni())
        drawn += s->GetLunghezza();
    EXPECT_EQ(length, drawn);
    EXPECT_NEAR(weight, 223.5, 0.05) << frame->infoBar()->text(1162).toStdString();
}

} // namespace
