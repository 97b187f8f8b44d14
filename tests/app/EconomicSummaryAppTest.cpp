// The economic summary of the sample unit 2026-3 after F3: its cost lines
// split into external and internal cost by the sample's reduced-cost table,
// the net cost and the selling price; and, for a dealer's assembled unit,
// the amount the price computation keeps.

#include "GymnasiumFixture.h"

#include "app/CTAApp.h"
#include "core/CoreGrid.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/CasingPrice.h"
#include "offer/EconomicSummary.h"
#include "offer/PanelFields.h"
#include "offer/ui/DlgPrezzi.h"

namespace {

class EconomicSummaryAppTest : public qv::test::GymnasiumTest {
protected:
    void calculateAndPrice()
    {
        openCoilPage();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(coil->IsCalcolata());
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    }
    // Every cost line of the last price, each counted once (plain mode).
    double allCostLines()
    {
        const COffer &u = unit();
        double sum = 0;
        for (const elemdistbase &e : u.m_distinta)
            if (e.qta != 0 && e.idDescr >= 0)
                sum += ScaleCurrency(e.prezzo, e.qta).toDouble();
        for (int i = 0; i < u.m_componentiStruttura.size(); ++i) {
            infoCompStrut c = u.m_componentiStruttura.at(i);
            if (i != 4 && c.quantita > 0 && c.importo > Currency() && riga::idTesto(c) > 0)
                sum += c.importo.toDouble();
        }
        for (const riepilogo &r : u.m_riepilogo)
            sum += r.importo1.toDouble();
        return sum;
    }
};

TEST_F(EconomicSummaryAppTest, TheCostLinesSplitIntoExternalAndInternalCostAndGiveTheNetCost)
{
    openGymnasium();
    calculateAndPrice();
    COffer &u = unit();
    const qv::CasingTotals &T = qv::CasingTotalsOf(u);
    // The plain program: no amount kept by the price computation.
    EXPECT_EQ(u.m_economicSummary, 0.0);

    CCoreGrid grid;
    double internalTotal = -1, externalTotal = -1;
    const Currency net = qv::CalcRiepilogoEconomico(u, &grid, &internalTotal, &externalTotal, false);
    EXPECT_EQ(u.m_economicSummary, 1.0);
    // The labour is the one internal cost of the sample's table.
    EXPECT_NEAR(internalTotal, T.labour.toDouble() + T.orderLabour.toDouble(), 1e-9);
    EXPECT_NEAR(internalTotal + externalTotal, allCostLines(), 0.005);
    // Net cost: all costs less the external part of the labour lines (none:
    // the sample's labour is internal) and the extras.
    EXPECT_NEAR(net.toDouble(), internalTotal + externalTotal - T.extras.toDouble(), 0.005);
    // The grid: one row per description, the net cost and the price.
    int packingRows = 0;
    QString priceRow;
    for (int r = 1; r <= grid.GetRowCount(); ++r) {
        if (grid.GetText(r, 1) == InterfaceLanguage().GetText(367036)) {
            ++packingRows;
            EXPECT_EQ(grid.GetText(r, 2), FormatCurrency(T.packing));
        }
        if (grid.GetText(r, 1) == InterfaceLanguage().GetText(27390))
            priceRow = grid.GetText(r, 2);
    }
    EXPECT_EQ(packingRows, 1);
    const double price = std::round(net.toDouble() * u.GetMoltiplicatore(0) + 0.45);
    EXPECT_EQ(priceRow, FormatCurrency(Currency::fromDouble(price)));
}

TEST_F(EconomicSummaryAppTest, ADealersAssembledUnitKeepsItsGatheredCosts)
{
    // The dealer's program (nothing of the program sets it yet) opens the
    // unit as an assembled one.
    start([](qv::test::Installation &inst) {
        const QString sample = qv::test::sampleDataRoot();
        ASSERT_TRUE(QFile::link(sample + QStringLiteral("/bmp"), inst.root() + QStringLiteral("/bmp")));
        ASSERT_TRUE(QFile::link(sample + QStringLiteral("/libCalcdllPROK.so"), inst.root() + QStringLiteral("/libCalcdllPROK.so")));
    });
    m_app->SetDealerMode(true);
    run(QStringLiteral("UPDATE OFFERTE_RIGHE SET ASSEMBLEDUNIT = 1 WHERE IDOffer = 4"));
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1);
    coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(4));
    ASSERT_NE(coil, nullptr);
    calculateAndPrice();
    COffer &u = unit();
    ASSERT_NE(u.ASSEMBLEDUNIT, 0);
    // Detailed mode: the unflagged lines other than labour and extras are
    // gathered in one line, the labour keeps its own (internal) line; the
    // price keeps every cost less the flagged ones, the extras and the
    // external labour.
    double gathered = 0;
    int gatheredLines = 0;
    for (const riepilogo &l : qv::EconomicSummaryLines(u)) {
        gathered += l.importo1.toDouble() + l.importo2.toDouble();
        if (l.flag != 0 || l.idGruppo == 367030 || l.idGruppo == 367035)
            gathered -= l.importo1.toDouble();
        if (l.idGruppo == 367030)
            EXPECT_NEAR(l.importo2.toDouble(), qv::CasingTotalsOf(u).labour.toDouble(), 1e-9);
        gatheredLines += l.flag == 0 && l.idGruppo != 367030 && l.idGruppo != 367035 && l.idGruppo != 367029;
    }
    EXPECT_EQ(gatheredLines, 1);
    EXPECT_GT(gathered, 0.0);
    EXPECT_NEAR(u.m_economicSummary, gathered, 0.005);
}

TEST(EconomicSummary, TheSellingPriceIsRoundedUpFromFourAndAHalfTenths)
{
    const QList<std::pair<double, double>> cases{{10.04, 10}, {10.10, 11}, {10.05, 11}, {0, 0}};
    for (const auto &[value, price] : cases)
        EXPECT_EQ(qv::EconomicSellingPrice(value), price) << value;
}

} // namespace
