// A catalogue unit (Pradel, Duo, Korvin) is one length wherever it is read: the
// information bar, the printout and the price's casing (the catalogue row's
// length with its items') are the sum of its sections' own lengths, the ones
// its layout drawing draws, on every road a user takes: a new unit of every
// size made from the start dialog through the wizard, its coils and fan
// calculated on their pages, F3; an option added from the accessory dialog;
// the sample's catalogue offers opened from the archive; saved and opened
// again.
//
// Hand figures, from the sample's rows: each section's standard length of
// the size (LUNGHEZZE, to the 50 mm step STEPLEN; the plenum keeps 500 mm),
// the fan's by its catalogue fan (SEZIONI CATALOGO, LEN_VENTILATORE):
//
//   size key               1     2     3     4     5     6
//   cell filter (10)      300   350   350   350   350   350   (300 310 320 330 340 350)
//   catalogue fan         750   750   750   800   900   950   (FR 311 281 311 351 401 451)
//   plenum (24)           500   500   500   500   500   500
//   coil (3, 4)           450   500   500   500   550   550   (450 470 490 500 520 540)
//   rotary wheel (23)     500   550   550   550   600   600   (500 520 540 550 570 590)
//
//   Pradel two pipes: filter + fan + plenum + cooling coil
//                        2000  2100  2100  2150  2300  2350
//   Pradel four pipes: + the heating coil, its item PRACALDA2 adding 500: 2600
//   Duo: the Pradel's sections and the wheel on the lower level, the extract
//   filter and fan above it (shorter): the lower level
//                        2500  2650  2650  2700  2900  2950
//   Korvin: the plate exchanger (22: 950 1100 1250 1450 1650 1950) and the
//   longer level, the lower coil and supply fan or the upper two filters and
//   extract fan, with the catalogue's built-in fan (FR 281 281 311 351 401
//   451 N1A: 750 750 750 800 900 950):
//                        2300  2550  2700  2950  3250  3600
//   (size 3: 1250 + max(500 + 750, 350 + 350 + 750) = 2700)
//   Sizes 7 and 8 (plate 2250, 2550; coil 600; filter 350, 400; FR 561 and
//   FR 631 N1A: 1050 and 1150, 100 mm more on the big-motor slide 3). A
//   catalogue unit's fan section is its cabinet, the longest section of the
//   catalogue wheel on any slide: 1150 and 1250 mm whatever motor a fan takes
//   (size 7's extract fan a 3 kW motor on slide 2, the one-coil template's
//   supply fan the 4 kW 4-pole motor on slide 2):
//                        7: 2250 + max(600 + 1150, 350 + 350 + 1150) = 4100
//                        8: 2550 + max(600 + 1250, 400 + 400 + 1250) = 4600
//   Korvin four pipes, or two with post-heating: the heating coil after the
//   cooling coil on the lower level, which then is the longer; its item
//   KORCALDA adds 300 (sizes 1-4), 400 (5, 6), 500 (7) or 400 (8): size 3
//   1250 + 500 + 500 + 750 = 3000, size 5 1650 + 550 + 550 + 900 = 3650,
//   size 7 2250 + 600 + 600 + 1150 = 4600, size 8 2550 + 600 + 600 + 1250 =
//   5000.
//   Four pipes with post-heating (the catalogue's items, for a unit of that
//   template; the wizard holds a four-pipe unit to a water cold coil, so it
//   is not made here): the post-heating coil after the four-pipe
//   coil, on the lower level already the longer, adds its whole length (its
//   item KORPOST: 450 500 500 500 550 550 600 600): size 3 1250 + 500 + 500 +
//   500 + 750 = 3500; sizes 7 and 8: 2250 + 600 + 600 + 600 + 1150 = 5200
//   and 2550 + 600 + 600 + 600 + 1250 = 5600 (KORPOST7 and 8 600). The
//   template's supply fan works against its 150 Pa outside and the unit's
//   540 Pa inside (the three coils of their size's rows): FR 561 N1A at
//   1299 rpm, above the 6-pole band (800-1199), 3.43 kW on the shaft, so
//   the 5.5 kW 4-pole motor, slide 3 (the 4 kW 4-pole motor is slide 2's);
//   size 8's FR 631 N1A a 7.5 kW 4-pole motor, slide 3:
//                        3050  3350  3500  3750  4200  4550  5200  5600
//   A template opened at another size than its own rates its coils on the
//   chosen size's coil rows (SEZIONE BATTERIA of the size, base x height):
//   500 x 340, 600 x 390, 700 x 490, 800 x 590, 950 x 690, 1100 x 840,
//   1350 x 990, 1600 x 1140 mm. The calculation takes the height in whole
//   25 mm steps and rates the P60 geometry's tubes of 60 mm pitch in it:
//   size 1 340 -> 325 -> 5 tubes, 300 mm, so the cooling coil's face
//   velocity at the size's flow is 1500 / 3600 / (0.5 x 0.30) = 2.78 m/s;
//   sizes 2-8 (360, 420, 540, 660, 780, 960, 1080 mm high): 2.57, 2.83,
//   2.70, 2.66, 2.72, 2.57, 2.65 m/s. On size 3's 700 x 420 the 12,000
//   m3/h of size 7 would cross the coil at 12000 / 3600 / (0.7 x 0.42) =
//   11.3 m/s, past the calculation's 10 m/s limit (code 102).
//   The vertical templates lay the same sections on the same levels: the
//   same lengths.

#include "OfferRoundTripFixture.h"

#include <QRegularExpression>
#include "offer/UnitItems.h"
#include <cmath>

#include <iostream>

namespace {

using namespace qv::test;

// The length the unit's sections make: the lower level's, or the upper
// level's with the section joining the two when that is longer.
int sectionsLength(COffer &unit)
{
    int lower = 0, upper = 0;
    for (CBaseSect *s : unit.Sezioni()) {
        if (!s || s->m_nTipo == 27)
            continue;
        const int l = s->GetLunghezza();
        if (s->m_bSopra)
            upper += l;
        else
            lower += l;
    }
    if (unit.PosRipresa >= 0 && upper > 0)
        if (CBaseSect *joining = unit.GetSezione(unit.PosRipresa))
            upper += joining->GetLunghezza();
    return std::max(lower, upper);
}

class CatalogueLengthAppTest : public OfferRoundTripTest {
protected:
    void startSample()
    {
        useSampleFolders();
        start([](Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(linkCoilLibrary(inst));
            for (const char *lib : {"libsirelib.so", "librecuperator.so"})
                ASSERT_TRUE(QFile::link(sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        });
        frame->resize(1400, 900);
        frame->show();
        QApplication::processEvents();
    }
    // "Apri template" with the Korvin series, the size's flow at 2.8 m/s,
    // "Seleziona", the size (1-8), the stored template and OK.
    void openKorvinTemplate(int size, const QString &name);
    // The coils and then the fans calculated on their pages, the fan the
    // first row of its list, as a user does before F3.
    void calculatePages()
    {
        // By position: a page's calculation may rebuild the unit's section
        // list (a vertical Korvin's), so no iterator into it is kept.
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(i))) {
                showSection(coil);
                pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
                ASSERT_TRUE(coil->IsCalcolata()) << "coil " << i << " type " << coil->m_nTipo << " " << boxes().toStdString();
            }
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (auto *fan = dynamic_cast<CVentMandata *>(unit().GetSezione(i))) {
                showSection(fan);
                auto *fanPage = pageOf<CVentilView>(fan);
                fanPage->ComputeButton()->click();
                // The catalogue's own fan, and no other model of the series.
                ASSERT_EQ(fanPage->Results()->rowCount(), 1) << fanPage->MessageText().toStdString();
                fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
                ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();
                EXPECT_TRUE(fan->DATIVENT.descrizione.contains(fan->VENTCATALOGO.value(0)))
                    << fan->DATIVENT.descrizione.toStdString();
            }
    }
    // "Apri template": the series, the flow typed at 2.8 m/s, "Seleziona",
    // the size of that key, the stored template of that name and OK.
    void openCatalogueTemplate(int series, const QString &flow, int sizeKey, const QString &name)
    {
        qv::test::TemplateDialogSeen seen;
        qv::test::answerTemplateDialogOf(series, name, flow, QString::number(sizeKey), &seen);
        command(32866);
        ASSERT_TRUE(seen.seen);
        ASSERT_TRUE(seen.chosen) << sizeKey;
        ASSERT_TRUE(seen.listed) << name.toStdString();
        QApplication::processEvents();
        ASSERT_EQ(unit().SERIEMAC, series) << boxes().toStdString();
        ASSERT_EQ(unit().NumeroMacchina, series * 100 + sizeKey) << boxes().toStdString();
    }
    // "(LxWxH) : LxWxH mm" of the information bar.
    int barLength()
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral(": (\\d+)x")).match(frame->infoBar()->text(1160));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    // The bar, the price's casing, the sections and the printout: one length.
    void expectOneLength(int length, const std::string &what)
    {
        SCOPED_TRACE(what);
        price();
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << " " << boxes().toStdString();
        EXPECT_EQ(unit().m_lunghezzaMacchina, length);
        EXPECT_EQ(barLength(), length) << frame->infoBar()->text(1160).toStdString();
        EXPECT_EQ(sectionsLength(unit()), length);
        const QString printed = print();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Lunghezza \\[mm\\] +(\\d+)")).match(printed);
        ASSERT_TRUE(m.hasMatch()) << printed.toStdString();
        EXPECT_EQ(m.captured(1).toInt(), length) << m.captured(0).toStdString();
        m_boxes.clear();
    }
};

struct NewUnitCase {
    const char *name;
    int startButton;
    int series;
    const char *flow;
    const char *sigla;
    int length;      // by hand, the table above
    int pipes = 0;   // the "tubi" choice (0: as the wizard has it)
    int upright = -1;   // the Korvin's orientation (1: vertical; -1: as the wizard has it)
    int postHeating = -1;   // the Korvin's heating choice (51: post-heating; -1: as the wizard has it)
};

void PrintTo(const NewUnitCase &c, std::ostream *os) { *os << c.name; }

class NewCatalogueUnitLength : public CatalogueLengthAppTest, public ::testing::WithParamInterface<NewUnitCase> {};

// Made, calculated, priced; saved and opened again: the same one length.
TEST_P(NewCatalogueUnitLength, TheBarThePrintoutAndTheSectionsAreOneLength)
{
    const NewUnitCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startSample());
    WizardAnswer answer = WizardAnswer().series(c.series).flow(QString::fromLatin1(c.flow));
    if (c.pipes || c.upright >= 0 || c.postHeating >= 0)
        answer.beforeSearch([c](CSelAHUDlgPage1 *page) {
            if (c.pipes)
                chooseData(page->controlAs<CDAOCombo>(1044), c.pipes);
            if (c.upright >= 0)
                chooseData(page->controlAs<CDAOCombo>(1054), c.upright);
            if (c.postHeating >= 0)
                chooseData(page->controlAs<CDAOCombo>(1055), c.postHeating);
        });
    newUnitFromStart(c.startButton, answer);
    ASSERT_EQ(unit().SERIEMAC, c.series) << boxes().toStdString();
    ASSERT_TRUE(unit().sigla.startsWith(QLatin1String(c.sigla))) << unit().sigla.toStdString();
    ASSERT_NO_FATAL_FAILURE(calculatePages());
    ASSERT_NO_FATAL_FAILURE(expectOneLength(c.length, "new"));
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    m_boxes.clear();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectOneLength(c.length, "reopened"));
}

std::string newUnitName(const ::testing::TestParamInfo<NewUnitCase> &i) { return i.param.name; }

INSTANTIATE_TEST_SUITE_P(
    CatalogueLines, NewCatalogueUnitLength,
    ::testing::Values(NewUnitCase{"Pradel015", 1037, 9, "1500", "PRA-015", 2000},
                      NewUnitCase{"Pradel021", 1037, 9, "2000", "PRA-021", 2100},
                      NewUnitCase{"Pradel030", 1037, 9, "3000", "PRA-030", 2100},
                      NewUnitCase{"Pradel042", 1037, 9, "4200", "PRA-042", 2150},
                      NewUnitCase{"Pradel060", 1037, 9, "6000", "PRA-060", 2300},
                      NewUnitCase{"Pradel084", 1037, 9, "8400", "PRA-084", 2350},
                      NewUnitCase{"Pradel021FourPipes", 1037, 9, "2000", "PRA-021", 2600, 40},
                      NewUnitCase{"Duo015", 1636, 8, "1500", "BRD-015", 2500},
                      NewUnitCase{"Duo021", 1636, 8, "2000", "BRD-021", 2650},
                      NewUnitCase{"Duo030", 1636, 8, "3000", "BRD-030", 2650},
                      NewUnitCase{"Duo042", 1636, 8, "4200", "BRD-042", 2700},
                      NewUnitCase{"Duo060", 1636, 8, "6000", "BRD-060", 2900},
                      NewUnitCase{"Duo084", 1636, 8, "8400", "BRD-084", 2950}),
    newUnitName);

// Every Korvin size with every heating choice, horizontal and vertical (the
// vertical templates lay the same sections on the same levels): the lengths
// of the table above, by hand.
struct KorvinSize {
    const char *sigla;
    const char *flow;
    int twoPipes, oneCoil, twoCoils;
    int coilBase, coilHeight;   // the size's coil row (SEZIONE BATTERIA), mm
    double faceVelocity;        // the cooling coil's at the size's flow, m/s
};
constexpr KorvinSize kKorvinSizes[] = {
    {"KOR-015", "1500", 2300, 2600, 3050, 500, 340, 2.78},  {"KOR-021", "2000", 2550, 2850, 3350, 600, 390, 2.57},
    {"KOR-030", "3000", 2700, 3000, 3500, 700, 490, 2.83},  {"KOR-042", "4200", 2950, 3250, 3750, 800, 590, 2.70},
    {"KOR-060", "6000", 3250, 3650, 4200, 950, 690, 2.66},  {"KOR-084", "8400", 3600, 4000, 4550, 1100, 840, 2.72},
    {"KOR-120", "12000", 4100, 4600, 5200, 1350, 990, 2.57}, {"KOR-165", "16500", 4600, 5000, 5600, 1600, 1140, 2.65},
};

void CatalogueLengthAppTest::openKorvinTemplate(int size, const QString &name)
{
    ASSERT_NO_FATAL_FAILURE(openCatalogueTemplate(10, QString::fromLatin1(kKorvinSizes[size - 1].flow), size, name));
}

std::vector<NewUnitCase> korvinCases()
{
    struct Heating {
        const char *name;
        int pipes, postHeating;
    };
    // (A four-pipe Korvin's cold coil is water: the wizard selects it and
    // holds its choice, so the four-pipe templates with post-heating are
    // made from "Apri template", below.)
    const Heating heatings[] = {{"TwoPipes", 20, -1}, {"FourPipes", 40, -1}, {"PostHeating", 20, 51}};
    static std::vector<std::string> names;
    std::vector<NewUnitCase> cases;
    names.reserve(std::size(kKorvinSizes) * std::size(heatings) * 2);
    for (const KorvinSize &k : kKorvinSizes)
        for (const Heating &h : heatings)
            for (int upright : {0, 1}) {
                names.push_back(std::string("Korvin") + (k.sigla + 4) + h.name + (upright ? "Vertical" : ""));
                const int length = h.pipes == 40 || h.postHeating == 51 ? k.oneCoil : k.twoPipes;
                cases.push_back(NewUnitCase{names.back().c_str(), 1038, 10, k.flow, k.sigla, length, h.pipes, upright,
                                            h.postHeating});
            }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Korvin, NewCatalogueUnitLength, ::testing::ValuesIn(korvinCases()), newUnitName);

// A four-pipe Korvin with post-heating, two heating coils: "Apri template"
// with the Korvin series, the size's flow at 2.8 m/s, "Seleziona", the size,
// the stored template "Korvin 4 tubi orizzontale (verticale) +
// postriscaldamento" and OK; its coils and fans calculated on their pages,
// F3, printed, saved and opened again: the length of the table above (its
// second heating coil counted by the post-heating coil's own item, the
// items counting a unit's coils by their place among its heating coils).
struct TwoCoilCase {
    int size;   // the size key, 1-8
    bool upright;
    // Another stored Korvin template, its heating coils and its length by
    // hand (the table above); none: the four-pipe template with post-heating.
    const char *name = nullptr;
    const char *label = "";
    int heatingCoils = 2;
    int length = 0;
    int supplySlide = 0; // the slide rails the supply fan's own motor takes (0: not checked)
};

// The fan cabinet of each size: the longest section LEN_VENTILATORE gives
// the size's catalogue wheel (FR 281 281 311 351 401 451 561 631 N1A) on any
// slide: 750 750 750 800 900 950, 560 on slide 3 1150, 630 on slide 3 1250.
constexpr int kFanCabinet[] = {750, 750, 750, 800, 900, 950, 1150, 1250};

void PrintTo(const TwoCoilCase &c, std::ostream *os) { *os << c.size << (c.upright ? " vertical" : ""); }

class TwoCoilKorvinLength : public CatalogueLengthAppTest, public ::testing::WithParamInterface<TwoCoilCase> {};

TEST_P(TwoCoilKorvinLength, TheBarThePrintoutAndTheSectionsAreOneLength)
{
    const TwoCoilCase &c = GetParam();
    const KorvinSize &k = kKorvinSizes[c.size - 1];
    const QString name = c.name                ? QString::fromUtf8(c.name)
                         : c.upright ? QStringLiteral("Korvin 4 tubi verticale + postriscaldamento")
                                     : QStringLiteral("Korvin 4 tubi orizzontale + postriscaldamento");
    const int length = c.name ? c.length : k.twoCoils;
    ASSERT_NO_FATAL_FAILURE(startSample());
    ASSERT_NO_FATAL_FAILURE(openKorvinTemplate(c.size, name));
    int heatingCoils = 0;
    for (CBaseSect *s : unit().Sezioni())
        heatingCoils += s && s->m_nTipo == 4;
    ASSERT_EQ(heatingCoils, c.heatingCoils);
    ASSERT_NO_FATAL_FAILURE(calculatePages());
    // Every fan in the size's cabinet, whatever slide its own motor takes.
    for (CBaseSect *s : unit().Sezioni())
        if (auto *fan = dynamic_cast<CVentMandata *>(s)) {
            EXPECT_EQ(fan->GetLunghezza(), kFanCabinet[c.size - 1]) << fan->DATIVENT.descrizione.toStdString();
            if (c.supplySlide && !fan->ISRIPRESA)
                EXPECT_EQ(fan->DATIMOTORE.IDSLITTA, c.supplySlide) << fan->DATIVENT.descrizione.toStdString();
        }
    // Rated on the size's own coil face, with physical results: the cooling
    // coil takes heat from the 32 C air into the 7 C water, each heating
    // coil gives the 45 C water's heat to the air it receives.
    for (CBaseSect *s : unit().Sezioni())
        if (auto *coil = dynamic_cast<CBatteriaSect *>(s)) {
            SCOPED_TRACE(coil->m_nTipo);
            if (coil->m_nTipo == 3) {
                EXPECT_EQ(coil->BASE, k.coilBase);
                EXPECT_EQ(coil->ALT, k.coilHeight);
                EXPECT_NEAR(coil->Velgas, k.faceVelocity, 0.01);
                EXPECT_GT(coil->Tgout, 7.0);
                EXPECT_LT(coil->Tgout, 32.0);
            } else {
                EXPECT_GT(coil->Tgout, coil->Tgin);
                EXPECT_LT(coil->Tgout, 45.0);
            }
            EXPECT_GT(coil->Potenza, 0.0);
            EXPECT_GT(coil->DpAir, 0.0);
            EXPECT_LT(coil->DpAir, 250.0);
            EXPECT_GT(coil->DpLiq, 0.0);
        }
    ASSERT_NO_FATAL_FAILURE(expectOneLength(length, "new"));
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    m_boxes.clear();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectOneLength(length, "reopened"));
}

std::vector<TwoCoilCase> twoCoilCases()
{
    std::vector<TwoCoilCase> cases;
    for (int size = 1; size <= 8; ++size)
        for (bool upright : {false, true})
            cases.push_back({size, upright});
    // The other Korvin templates at sizes 7 and 8: each calculates and is
    // one length. With one heating coil at size 7 the template's supply fan,
    // against its 150 Pa outside, turns above the 6-pole band and takes the
    // 4 kW 4-pole motor on slide 2 (1050 mm of its own), where the wizard's
    // unit, 50 Pa outside, takes the 4 kW 6-pole motor on slide 3: both stand
    // in the size's 1150 mm cabinet, 2250 + 600 + 600 + 1150 = 4600, the
    // row's 4100 and KORCALDA7's 500.
    struct Other {
        const char *name, *label;
        int heatingCoils;
        int KorvinSize::*length;
    };
    static const Other others[] = {
        {"Korvin 2 tubi orizzontale", "TwoPipes", 0, &KorvinSize::twoPipes},
        {"Korvin 2 tubi verticale", "TwoPipesVertical", 0, &KorvinSize::twoPipes},
        {"Korvin 2 tubi orizzontale + postriscaldamento", "PostHeating", 1, &KorvinSize::oneCoil},
        {"Korvin 2 tubi verticale + postriscaldamento", "PostHeatingVertical", 1, &KorvinSize::oneCoil},
        {"Korvin 4 tubi orizzontale", "FourPipes", 1, &KorvinSize::oneCoil},
        {"Korvin 4 tubi verticale", "FourPipesVertical", 1, &KorvinSize::oneCoil}};
    for (int size : {7, 8})
        for (const Other &o : others)
            cases.push_back({size, false, o.name, o.label, o.heatingCoils, kKorvinSizes[size - 1].*o.length,
                             size == 7 && o.heatingCoils == 1 ? 2 : 0});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Korvin, TwoCoilKorvinLength, ::testing::ValuesIn(twoCoilCases()),
                         [](const ::testing::TestParamInfo<TwoCoilCase> &i) {
                             return std::string(kKorvinSizes[i.param.size - 1].sigla + 4) + (i.param.upright ? "Vertical" : "") +
                                    i.param.label;
                         });

// The Korvin mixing supply unit, "Korvin 2 tubi orizzontale miscela" (a
// two-damper mixing box, cell filter, cooling coil and supply fan; no plate
// exchanger, no extract level), at every size the template list offers: not
// the unit of its size's catalogue row (the unit with its exchanger, priced,
// weighed and measured by the row) but its own item of the size, which
// carries its whole price, weight and length: the template's unit stands on
// feet (no side panel), so its item is KORMIXP%d, the catalogue rows'
// alternative price without the channel base ("Apri template" makes the
// unit without side panels whatever the stored template has, so the item on
// the base, KORMIX%d, is not reached here). By hand, from the
// sample's rows: its sections (mixing box LUNGHEZZE column 7 to the 50 mm
// step: 500 600 650 700 750 850 900 950; filter, coil and fan as the table
// above, the fan in its cabinet), the price 1.35 x the size prices of its
// sections (CAMERA2SERR + G4FILTERS + BATTERIAFREDDA + FANSECTAHU) less the
// channel base (2 x BAS_PROF1MT 14.00 per metre of length), to the euro
// below, the weight 130 kg per m3 of its outer volume (the casing 720 x 520
// ... 1820 x 1320 mm):
//   size  sections                 length  price on feet                      weight
//    1    500 + 300 + 450 + 750     2000   1.35 x (1225 - 28 x 2.00) = 1578.15   97.3
//    2    600 + 350 + 500 + 750     2200   1.35 x (1551 - 28 x 2.20) = 2010.69  133.7
//    3    650 + 350 + 500 + 750     2250   1.35 x (1989 - 28 x 2.25) = 2600.10  180.3
//    4    700 + 350 + 500 + 800     2350   1.35 x (2518 - 28 x 2.35) = 3310.47  239.9
//    5    750 + 350 + 550 + 900     2550   1.35 x (3233 - 28 x 2.55) = 4268.16  337.4
//    6    850 + 350 + 550 + 950     2700   1.35 x (4091 - 28 x 2.70) = 5420.79  472.6
//    7    900 + 350 + 600 + 1150    3000   1.35 x (5252 - 28 x 3.00) = 6976.80  716.4
//    8    950 + 400 + 600 + 1250    3200   1.35 x (6563 - 28 x 3.20) = 8739.09  999.4
// (before the unit had an item of its own it took the plate unit's row:
// 2300 ... 4600 mm on the bar and in the price for these sections.)
struct MixingCase {
    int size;
    int length;  // mm
    int price;   // the item's, EUR
    int weight;  // kg
};

void PrintTo(const MixingCase &c, std::ostream *os) { *os << "size " << c.size; }

class MixingKorvinLength : public CatalogueLengthAppTest, public ::testing::WithParamInterface<MixingCase> {};

TEST_P(MixingKorvinLength, TheBarThePriceThePrintoutAndTheSectionsAreOneLength)
{
    const MixingCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startSample());
    ASSERT_NO_FATAL_FAILURE(openKorvinTemplate(c.size, QStringLiteral("Korvin 2 tubi orizzontale miscela")));
    for (CBaseSect *s : unit().Sezioni())
        ASSERT_NE(s ? s->m_nTipo : 0, 22);
    ASSERT_NO_FATAL_FAILURE(calculatePages());
    ASSERT_NO_FATAL_FAILURE(expectOneLength(c.length, "new"));
    // The price is the unit's own item alone: no part for the size's row.
    const QString code = QStringLiteral("KORMIXP%1").arg(c.size);
    int own = 0;
    for (const qv::UnitItem &i : qv::UnitItemsOf(unit()))
        if (i.source == qv::UnitItem::UnitPart) {
            EXPECT_EQ(i.code, code) << i.text.toStdString();
            if (i.code == code) {
                ++own;
                EXPECT_EQ(i.amount, Currency::fromDouble(c.price));
            }
        }
    EXPECT_EQ(own, 1);
    EXPECT_GT(unit().m_price, Currency());
    EXPECT_EQ(int(std::lround(unit().m_pesoTotale)), c.weight);
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    m_boxes.clear();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectOneLength(c.length, "reopened"));
    EXPECT_EQ(int(std::lround(unit().m_pesoTotale)), c.weight);
}

INSTANTIATE_TEST_SUITE_P(Korvin, MixingKorvinLength,
                         ::testing::Values(MixingCase{1, 2000, 1578, 97}, MixingCase{2, 2200, 2010, 134},
                                           MixingCase{3, 2250, 2600, 180}, MixingCase{4, 2350, 3310, 240},
                                           MixingCase{5, 2550, 4268, 337}, MixingCase{6, 2700, 5420, 473},
                                           MixingCase{7, 3000, 6976, 716}, MixingCase{8, 3200, 8739, 999}),
                         [](const ::testing::TestParamInfo<MixingCase> &i) { return "Size" + std::to_string(i.param.size); });

// Without its item the mixing unit has no price, and the message names what
// it lacks: the price row of its item (removed from the price list), or the
// item itself (removed from the size's catalogue items).
struct MissingItemCase {
    const char *name;
    const char *database;
    const char *statement;
    const char *named;   // what the price's message names
};

void PrintTo(const MissingItemCase &c, std::ostream *os) { *os << c.name; }

class MixingKorvinWithoutItsItem : public CatalogueLengthAppTest, public ::testing::WithParamInterface<MissingItemCase> {};

TEST_P(MixingKorvinWithoutItsItem, HasNoPriceAndSaysWhatItLacks)
{
    const MissingItemCase &c = GetParam();
    useSampleFolders();
    start([&c](Installation &inst) {
        ASSERT_NO_FATAL_FAILURE(linkCoilLibrary(inst));
        for (const char *lib : {"libsirelib.so", "librecuperator.so"})
            ASSERT_TRUE(QFile::link(sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                    inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        inst.exec(QString::fromLatin1(c.database), {QString::fromLatin1(c.statement)});
    });
    frame->resize(1400, 900);
    frame->show();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(openKorvinTemplate(3, QStringLiteral("Korvin 2 tubi orizzontale miscela")));
    ASSERT_NO_FATAL_FAILURE(calculatePages());
    price();
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_TRUE(sheetText.contains(QLatin1String(c.named)) || boxes().contains(QLatin1String(c.named)))
        << sheetText.toStdString() << " " << boxes().toStdString();
    m_boxes.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Korvin, MixingKorvinWithoutItsItem,
    ::testing::Values(MissingItemCase{"PriceRow", "prezzi", "DELETE FROM PREZZI WHERE CODINTERNO = 'KORMIXP3'",
                                      "Codice prezzo mancante: KORMIXP3"},
                      MissingItemCase{"Item", "macchine", "DELETE FROM LAMIERATI WHERE IDLAMIERATO = 34012",
                                      "la Korvin senza recuperatore di taglia 3 non ha la sua voce di catalogo (LAMIERATI, KORMIX)"}),
    [](const ::testing::TestParamInfo<MissingItemCase> &i) { return std::string(i.param.name); });

// The Duo templates from "Apri template" (the Duo series, the size's flow,
// "Seleziona", the size, the template, OK), calculated, priced, printed,
// saved and opened again: the table above's Duo lengths; on four pipes
// ("Duo 4 tubi", and "Duo 4 tubi (51)" with its other cold-coil kind) the
// heating coil after the cooling coil, its four-pipe item DUOCALDA adding
// the coil's length (450 500 500 500 550 550): size 1 2500 + 450 = 2950,
// size 3 2650 + 500 = 3150, size 6 2950 + 550 = 3500. "Duo solo caldo" has
// the heating coil in the cooling coil's place: the two-pipe lengths.
// Each coil is rated on its size's coil row (SEZIONE BATTERIA of the size,
// base x height): 500 x 340 (size 1), 700 x 490 (3), 1100 x 840 (6) mm. The
// four-pipe heating coil is priced by its item, the size's DUOCALDA price
// record: 260 (size 1), 422 (3), 868 (6) euro; the two-pipe units take no
// such item.
struct DuoTemplateCase {
    const char *label, *name;
    int size;
    const char *flow;
    int length;     // by hand
    int heatingCoils;
    int coilBase, coilHeight;
    double heatingItem = 0;   // euro, 0: none
};

void PrintTo(const DuoTemplateCase &c, std::ostream *os) { *os << c.name << " size " << c.size; }

class DuoTemplateLength : public CatalogueLengthAppTest, public ::testing::WithParamInterface<DuoTemplateCase> {};

TEST_P(DuoTemplateLength, TheBarThePrintoutAndTheSectionsAreOneLength)
{
    const DuoTemplateCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startSample());
    ASSERT_NO_FATAL_FAILURE(openCatalogueTemplate(8, QString::fromLatin1(c.flow), c.size, QString::fromUtf8(c.name)));
    int heatingCoils = 0;
    for (CBaseSect *s : unit().Sezioni())
        heatingCoils += s && s->m_nTipo == 4;
    ASSERT_EQ(heatingCoils, c.heatingCoils);
    ASSERT_NO_FATAL_FAILURE(calculatePages());
    for (CBaseSect *s : unit().Sezioni())
        if (auto *coil = dynamic_cast<CBatteriaSect *>(s)) {
            EXPECT_EQ(coil->BASE, c.coilBase) << coil->m_nTipo;
            EXPECT_EQ(coil->ALT, c.coilHeight) << coil->m_nTipo;
        }
    ASSERT_NO_FATAL_FAILURE(expectOneLength(c.length, "new"));
    const QString item = QStringLiteral("DUOCALDA%1").arg(c.size);
    int items = 0;
    for (const elemdistbase &e : std::as_const(unit().m_distinta))
        if (e.codice == item) {
            ++items;
            EXPECT_DOUBLE_EQ(CurrencyToDouble(e.prezzo) * e.qta, c.heatingItem);
        }
    EXPECT_EQ(items, c.heatingItem > 0 ? 1 : 0);
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    m_boxes.clear();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(expectOneLength(c.length, "reopened"));
}

INSTANTIATE_TEST_SUITE_P(Duo, DuoTemplateLength,
                         ::testing::Values(DuoTemplateCase{"TwoPipes030", "Duo 2 tubi", 3, "3000", 2650, 0, 700, 490},
                                           DuoTemplateCase{"FourPipes030", "Duo 4 tubi", 3, "3000", 3150, 1, 700, 490, 422},
                                           DuoTemplateCase{"FourPipes51030", "Duo 4 tubi (51)", 3, "3000", 3150, 1, 700, 490, 422},
                                           DuoTemplateCase{"HeatingOnly030", "Duo solo caldo", 3, "3000", 2650, 1, 700, 490},
                                           DuoTemplateCase{"FourPipes015", "Duo 4 tubi", 1, "1500", 2950, 1, 500, 340, 260},
                                           DuoTemplateCase{"FourPipes084", "Duo 4 tubi", 6, "8400", 3500, 1, 1100, 840, 868}),
                         [](const ::testing::TestParamInfo<DuoTemplateCase> &i) { return std::string(i.param.label); });

// The sample's catalogue offers opened from the archive, F3: 2026-46 (PRA-021,
// FR 281 N1A: 2100), 2026-45 (BRD-030, its two fans FR 311 N1A: 2650) and
// 2026-47 (KOR-030, its two fans FR 311 N1A: 1250 + max(500 + 750, 350 + 350
// + 750) = 2700);
// their fans calculated again on their pages give the same.
struct SampleCase {
    int offer;
    int length;
};

class SampleCatalogueOfferLength : public CatalogueLengthAppTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleCatalogueOfferLength, TheBarThePrintoutAndTheSectionsAreOneLength)
{
    const SampleCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startSample());
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(c.offer)), 1) << boxes().toStdString();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(expectOneLength(c.length, "opened"));
    ASSERT_NO_FATAL_FAILURE(calculatePages());
    ASSERT_NO_FATAL_FAILURE(expectOneLength(c.length, "pages calculated again"));
}

INSTANTIATE_TEST_SUITE_P(CatalogueLines, SampleCatalogueOfferLength,
                         ::testing::Values(SampleCase{26, 2100}, SampleCase{25, 2650}, SampleCase{27, 2700}));

// An option that adds a section (the Pradel dialog's plenum, 1125) adds its
// item's length, the plenum's own 500 mm: PRA-021 2100 + 500 = 2600.
TEST_F(CatalogueLengthAppTest, AnOptionsSectionAddsItsItemsLength)
{
    ASSERT_NO_FATAL_FAILURE(startSample());
    newPradelUnit();
    ASSERT_EQ(unit().sigla, QStringLiteral("PRA-021")) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(pradelOption(1125));
    ASSERT_NO_FATAL_FAILURE(calculatePages());
    ASSERT_NO_FATAL_FAILURE(expectOneLength(2600, "with the plenum"));
}

} // namespace

