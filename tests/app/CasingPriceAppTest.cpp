// The price of the sample offer 2026-3 in the running program: the
// gymnasium unit (Brenvik M, two transport modules of 900 and 1050 mm) with
// its coil calculated on its page, priced with F3. Its casing is priced from
// the sample rows: frame profiles and omega profiles by weight with their
// waste, joint pieces, corner pieces, the gasket, the panels' two sheets and
// core, the panel screws, the base frame, the margin, the packing by module
// volume, the labour at the price list's hourly rate, the multipliers and the
// rounding to whole euro; here each part, and each section's price, is
// worked out by hand.

#include "GymnasiumFixture.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "core/Options.h"
#include "offer/CasingPrice.h"
#include "offer/ui/DlgPrezzi.h"
#include "app/MainFrame.h"

#include <cmath>

namespace {

class CasingPriceAppTest : public qv::test::GymnasiumTest {
protected:
    void calculateCoil()
    {
        openCoilPage();
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(coil->IsCalcolata()) << boxes();
        QCoreApplication::processEvents();
    }
    // F3: the sheet shows the price, or why there is none, and is left with OK.
    void price()
    {
        sheetText.clear();
        frame->runPriceSheet = [this](CDlgPrezziSheet &sheet) {
            sheetText = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        frame->activateWindow();
        QApplication::processEvents();
        m_boxes.clear();
        QTest::keyClick(frame, Qt::Key_F3);
    }
    std::string boxes() const { return m_boxes.texts().join(QLatin1Char('|')).toStdString(); }
    double sample(const QString &db, const QString &sql) const
    {
        const QVariant v = m_inst->scalar(db, sql);
        EXPECT_TRUE(v.isValid()) << sql.toStdString();
        return v.toDouble();
    }
    double component(const char *code, const char *column) const
    {
        return sample(QStringLiteral("prezzi"), QStringLiteral("SELECT %1 FROM [COMPONENTI STRUTTURA] WHERE CODICE = '%2'")
                                                    .arg(QLatin1String(column), QLatin1String(code)));
    }
    double option(const char *name) const
    {
        return sample(QStringLiteral("macchine"),
                      QStringLiteral("SELECT VALORE FROM [VALORI STANDARD] WHERE NOMEVALORE = '%1'").arg(QLatin1String(name)));
    }
    double listPrice(const QString &code) const
    {
        return sample(QStringLiteral("prezzi"), QStringLiteral("SELECT PREZZO FROM PREZZI WHERE CODINTERNO = '%1'").arg(code));
    }

    QString sheetText;
};

// The two modules by hand (the geometry of the panel tests): inner width
// 1110, height 850, profile offset 20, corner shortening 4 mm.
constexpr double kLengths[2] = {900, 1050};
constexpr double W = 1110, H = 850, P = 20, R = 4;

// Metres of frame profile of a module (twelve edges).
double frameMetres(double L) { return (4 * (L - R) + 4 * (H - 2 * P - R) + 4 * (W - R)) / 1000; }
// Metres of omega profile of a module: the inspection joint on the left wall
// (810) and on top and bottom (1110), each 2 x 20 mm shorter.
double omegaMetres() { return (810 - 40 + 2 * (1110 - 40)) / 1000.0; }

// The net sizes of a module's seven panels.
QList<QPair<double, double>> modulePanels(double L)
{
    const double rest = L - 500;
    return {{L - 1.5, 808.5}, {496.5, 805.5}, {rest - 1.5, 808.5}, {498.5, 1108.5},
            {rest - 1.5, 1108.5}, {498.5, 1108.5}, {rest - 1.5, 1108.5}};
}

TEST_F(CasingPriceAppTest, F3PricesTheGymnasiumUnitFromItsCasingAsWorkedByHand)
{
    openGymnasium();
    calculateCoil();
    price();
    COffer &u = unit();
    ASSERT_TRUE(u.HasPrice()) << boxes();
    ASSERT_EQ(u.m_moduli.size(), 2);
    const qv::CasingTotals &T = qv::CasingTotalsOf(u);

    // Frame profiles by weight (PRF40), with SFRIDOPROFILI.
    const double frameKg = (frameMetres(kLengths[0]) + frameMetres(kLengths[1])) * component("PRF40", "PESO");
    const double profiles = frameKg * component("PRF40", "PREZZO") * (1 + option("SFRIDOPROFILI") / 100);
    EXPECT_NEAR(T.profileFull.toDouble(), profiles, 0.05);
    // Omega profiles with SFRIDOOMEGA; two joint pieces an omega, no waste.
    const double omegas = 2 * omegaMetres() * component("OMG40", "PESO") * component("OMG40", "PREZZO")
                          * (1 + option("SFRIDOOMEGA") / 100);
    EXPECT_NEAR(T.omegaFull.toDouble(), omegas, 0.05);
    const double joints = 2 * 3 * 2 * component("GIU40", "PREZZO");
    EXPECT_NEAR(T.jointFull.toDouble(), joints, 1e-9);
    // Eight corner pieces a module; the gasket twice along every profile
    // and omega (a plain unit carries it with the corners).
    const double corners = 2 * 8 * component("ANG40", "PREZZO");
    const double gasket = 2 * (frameMetres(kLengths[0]) + frameMetres(kLengths[1]) + 2 * omegaMetres())
                          * component("GUA40", "PREZZO");
    EXPECT_NEAR(T.cornerFull.toDouble(), corners + gasket, 0.05);

    // Panels: two 0.8 mm galvanised sheets t (the rows a new unit of the
    // panel gets), 100 mm larger outside and 100 - 2t inside, with the
    // sheet's loss, by weight; the polyurethane core (40 kg/m3, 50 - 2t mm
    // thick, 4t smaller each way) by weight.
    const double sheetKgM2 = sample(QStringLiteral("macchine"),
                                    QStringLiteral("SELECT FATTOREPESO FROM INFOLAMIERE WHERE MATERIALE = 1 AND SPESSORE = 0.8"));
    const double sheetPrice = sample(QStringLiteral("macchine"),
                                     QStringLiteral("SELECT PREZZO FROM INFOLAMIERE WHERE MATERIALE = 1 AND SPESSORE = 0.8"));
    const double loss = 1 + sample(QStringLiteral("macchine"),
                                   QStringLiteral("SELECT PERCENTUALE FROM INFOLAMIERE WHERE MATERIALE = 1 AND SPESSORE = 0.8"))
                                / 100;
    const QString coreCode = u.GetIsolanteValue(u.Isolante, 2).toString();
    const double corePrice = listPrice(coreCode);
    double panels = 0;
    int panelCount = 0;
    for (double L : kLengths)
        for (const auto &[x, y] : modulePanels(L)) {
            constexpr double t = 0.8;
            const double inner = 100 - 2 * t;
            const double sheets = sheetKgM2 * loss * ((x + 100) * (y + 100) + (x + inner) * (y + inner)) / 1e6;
            const double core = 40 * (50 - 2 * t) / 1000 * (x - 4 * t) * (y - 4 * t) / 1e6;
            panels += sheetPrice * sheets + corePrice * core;
            ++panelCount;
        }
    EXPECT_EQ(panelCount, 14);
    EXPECT_NEAR(T.panelFull.toDouble(), panels, 0.2);
    EXPECT_NEAR(T.screws.toDouble(), 14 * option("NUMVITIXPANNELLO") * listPrice(QStringLiteral("VITEPANNELLI")), 1e-9);

    // Base frame: per module two long members (L + 40), two cross members
    // (W + 40 - 200) and four reinforcements of 150 mm, at the frame's price
    // per metre of member (BAS_PROF<n>MT of the price list); four corner
    // brackets a module and two joints a reinforcement, at their own prices.
    double members = 0;
    for (double L : kLengths)
        members += (2 * (L + 40) + 2 * (W + 40 - 200) + 4 * 150) / 1000;
    const double perMetre = listPrice(QStringLiteral("BAS_PROF%1MT").arg(u.Basamento));
    const double base = members * perMetre + 2 * 4 * component("ANGBAS100", "PREZZO")
                        + 2 * 4 * 2 * component("SQUAD_BAS", "PREZZO");
    EXPECT_GT(perMetre, 0.0);
    EXPECT_NEAR(T.baseFull.toDouble(), base, 0.011);

    // Packing: each module (1110 + 40) x (L + 40) x 850 under 2 m3 takes the
    // first step of PREZZI IMBALLO.
    for (double L : kLengths)
        EXPECT_LT((W + 40) * (L + 40) * H / 1e9, 2.0);
    const double packingStep = sample(QStringLiteral("prezzi"), QStringLiteral("SELECT PREZZO FROM [PREZZI IMBALLO] WHERE VAL = 2"));
    EXPECT_NEAR(T.packing.toDouble(), 2 * packingStep, 1e-9);

    // Labour: the work minutes of the sections (none of them has a sheet
    // part with time rows) and the packing (IMBALLOMQ by each module's
    // volume, interpolated between its breakpoints, below the first its
    // minutes), in hours to two decimals, at the hourly rate of the price
    // list.
    const double rate = listPrice(QStringLiteral("MDP"));
    double packingMinutes = 0;
    for (double L : kLengths) {
        const double v = (W + 40) * (L + 40) * H / 1e9;
        const auto at = [&](const char *column) {
            return sample(QStringLiteral("macchine"),
                          QStringLiteral("SELECT %1 FROM TEMPILAMIERE WHERE CODICE = 'IMBALLOMQ'").arg(QLatin1String(column)));
        };
        const double x1 = at("X1"), t1 = at("T1"), x2 = at("X2"), t2 = at("T2");
        ASSERT_LT(v, x2);
        packingMinutes += v < x1 ? t1 : t1 + (v - x1) / (x2 - x1) * (t2 - t1);
    }
    const double hours = std::round(packingMinutes / 60 * 100) / 100;
    EXPECT_NEAR(T.labourHours, hours, 1e-9);
    EXPECT_NEAR(T.labour.toDouble(), rate * hours, 0.01);

    // The sum: sections and casing, the margin (MOLTIPLICATORE1 of the
    // series row), packing and labour; then MOLTIPLICATORE2 on top, the sale
    // multiplier, no discount, whole euro with +0.45.
    // The sections: each inspection section's door (850 mm high: one handle
    // MAN1 of the unit's handle series and two hinges), the droplet
    // separator and the junction by the rows of their size key (5), the
    // heating coil by its size's row; the program's section prices are
    // these.
    const double door = listPrice(QStringLiteral("MAN1")) + 2 * listPrice(QStringLiteral("CERNIERA"));
    const QList<std::pair<int, double>> sectionPrices{{26, door},
                                                      {42, listPrice(QStringLiteral("BATTERIASEP5"))},
                                                      {25, listPrice(QStringLiteral("JUNCTIONAHU5"))},
                                                      {26, door},
                                                      {4, listPrice(QStringLiteral("BATTERIACALDA5"))}};
    ASSERT_EQ(u.GetNumSezioni(), sectionPrices.size());
    double sections = 0;
    for (int i = 0; i < u.GetNumSezioni(); ++i) {
        Currency own;
        u.GetSezione(i)->GetPrice(own, 0);
        EXPECT_EQ(u.GetSezione(i)->m_nTipo, sectionPrices.at(i).first) << i;
        EXPECT_NEAR(own.toDouble(), sectionPrices.at(i).second, 1e-9) << i;
        sections += sectionPrices.at(i).second;
    }
    const double casing = profiles + omegas + joints + corners + gasket + panels + T.screws.toDouble() + T.baseFull.toDouble();
    EXPECT_NEAR(T.structureFull.toDouble(), casing, 0.3);
    const double m1 = sample(QStringLiteral("prezzi"), QStringLiteral("SELECT MOLTIPLICATORE1 FROM MOLTIPLICATORI WHERE SERIE = 1"));
    const double m2 = sample(QStringLiteral("prezzi"), QStringLiteral("SELECT MOLTIPLICATORE2 FROM MOLTIPLICATORI WHERE SERIE = 1"));
    const double beforeMargin = sections + casing;
    const double withMargin = beforeMargin * (1 + m1) + 2 * packingStep + rate * hours;
    const double sale = withMargin * (1 + m2) * u.GetMoltiplicatore(0);
    ASSERT_EQ(u.Sconto, 0.0);
    ASSERT_EQ(u.ScontoCliente, 0.0);
    // The hand sum carries no cent truncation: a euro either way.
    EXPECT_NEAR(u.m_price.toDouble(), std::round(sale + 0.45), 1.0) << sale;
    EXPECT_EQ(u.m_price.toDouble(), std::round(u.m_netPrice.toDouble() + 0.45));
    // The weight: the sections and the whole casing.
    EXPECT_GT(u.m_weight, u.m_sectionsWeight + frameKg + 100);

    // A second F3 gives the same price, and the priced unit can be saved.
    const Currency first = u.m_price;
    price();
    EXPECT_EQ(u.m_price, first) << boxes();
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->action(32776)->isEnabled());
}

// A module past the packing list: the unit has no price and the message
// names the module's volume.
TEST_F(CasingPriceAppTest, AModulePastThePackingListLeavesTheUnitWithoutPrice)
{
    openGymnasium(QString(), [](qv::test::Installation &inst) {
        // A list for small boxes only: steps up to 0.4 m3.
        inst.exec(QStringLiteral("prezzi"), {QStringLiteral("UPDATE [PREZZI IMBALLO] SET VAL = VAL / 100")});
    });
    calculateCoil();
    price();
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_EQ(unit().m_netPrice, Currency());
    // (1110 + 40) x (900 + 40) x 850 mm: 0.92 m3, said on the sheet and not
    // again in a box when the sheet is left.
    EXPECT_TRUE(sheetText.contains(QStringLiteral("0.92 m³"))) << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes();
}

// Save follows the price rule for a modular unit as for a catalogue unit:
// an opened unit whose sections are calculated is priced as it was saved and
// may be saved; F3 prices it again and Save stays offered.
TEST_F(CasingPriceAppTest, SaveWaitsForTheModularUnitsPrice)
{
    openGymnasium();
    ASSERT_FALSE(unit().m_bCatalogo);
    EXPECT_TRUE(CMainFrame::PricingAvailable(unit()));
    ASSERT_TRUE(CMainFrame::SectionsCalculated(unit()));
    EXPECT_TRUE(unit().HasPrice()) << boxes();
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->action(32776)->isEnabled());
    const Currency opened = unit().m_price;
    calculateCoil();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes();
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->action(32776)->isEnabled());
    EXPECT_GT(opened, Currency());
}

// A modular unit whose price fails cannot be saved once its sections are
// calculated: a packing list too short for its modules.
TEST_F(CasingPriceAppTest, AModularUnitWhosePriceFailsIsNotSaved)
{
    openGymnasium(QString(), [](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("prezzi"), {QStringLiteral("UPDATE [PREZZI IMBALLO] SET VAL = VAL / 100")});
    });
    calculateCoil();
    price();
    ASSERT_FALSE(unit().HasPrice());
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->action(32776)->isEnabled());
}

// The brand multiplier of a branded installation raises the price before
// the extra prices; one that is no number leaves the unit without a price
// and names the option.
TEST_F(CasingPriceAppTest, BrandMultiplierRaisesThePriceOrNamesTheOptionThatIsNoNumber)
{
    openGymnasium();
    calculateCoil();
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes();
    const double plain = unit().m_netPrice.toDouble();

    OptionValues.insert(QStringLiteral("CFGBRAND"), 1);
    OptionTexts.insert(QStringLiteral("CFGBRAND_MULTIPLIER"), QStringLiteral("1.15"));
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes();
    EXPECT_NEAR(unit().m_netPrice.toDouble(), plain * 1.15, 0.011);

    // A brand company code other than 1 takes no multiplier.
    OptionValues.insert(QStringLiteral("CFGBRAND"), 2);
    price();
    EXPECT_NEAR(unit().m_netPrice.toDouble(), plain, 1e-9);

    OptionValues.insert(QStringLiteral("CFGBRAND"), 1);
    OptionTexts.insert(QStringLiteral("CFGBRAND_MULTIPLIER"), QStringLiteral("x1.15"));
    price();
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_TRUE(sheetText.contains(QStringLiteral("CFGBRAND_MULTIPLIER"))) << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes();
    OptionTexts.remove(QStringLiteral("CFGBRAND_MULTIPLIER"));
}

} // namespace
