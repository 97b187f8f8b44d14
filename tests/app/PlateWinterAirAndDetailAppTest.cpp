// The plate exchanger's winter supply air and its lines in the internal price
// detail, in the running program.
//
// Below 0 °C the program reads every relative humidity over liquid water, so
// the humidity of the outdoor air that the exchanger warms is kept as the
// same vapour over water at its outlet: a four-pipe Korvin made through
// "Start..." at 2,000 m³/h warms the -5 °C outdoor air, and its heating coil
// opens on the plate's outlet with that humidity (Magnus over water worked
// by hand; a reading over ice below 0 gives about 5 % less).
//
// A recovery damper that no module holds (its wall opens to an upper-level
// neighbour) is not priced: the internal price detail ("Dettaglio prezzi")
// names the dampers the module holds with their prices, and no other.

#include "TemplateUnitFixture.h"

#include "core/Language.h"
#include "core/NumberText.h"
#include "offer/PriceDetail.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaSect.h"
#include "wizard/SelAHUDlgSheet.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <cmath>

namespace {

using qv::test::TemplateUnitTest;

// Saturation pressure over liquid water (Magnus), Pa.
double saturationOverWater(double t) { return 611.2 * std::exp(17.62 * t / (243.12 + t)); }

class PlateWinterAirAppTest : public TemplateUnitTest {};

// The plate warms the outdoor air without adding or taking water: its
// vapour pressure stays, and the outlet humidity is that vapour over the
// saturation pressure at the outlet temperature, both over water.
TEST_F(PlateWinterAirAppTest, TheKorvinsPlateWarmsTheFrostyAirAndKeepsItsVapourOverWater)
{
    start([](qv::test::Installation &inst) {
        ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QStringLiteral("/libCalcdllPROK.so"),
                                inst.root() + QStringLiteral("/libCalcdllPROK.so")));
    });
    frame->resize(1400, 900);
    frame->show();
    newUnitFromStart(1038, qv::test::WizardAnswer().flow(QStringLiteral("2000")).beforeSearch([](CSelAHUDlgPage1 *page) {
        auto *kind = page->controlAs<QComboBox>(1044);
        const int i = kind->findData(40);
        ASSERT_GE(i, 0);
        kind->setCurrentIndex(i);
        emit kind->activated(i);
    }));
    ASSERT_EQ(unit().SERIEMAC, 10);
    ASSERT_EQ(unit().TIPOBATTERIA, 40);
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    page->CalcButton()->click();
    ASSERT_TRUE(plate()->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    // The outdoor air the plate takes, as its page shows it, and the outlet
    // temperature of its row.
    const double tIn = page->Edit(1011)->text().toDouble(), rhIn = page->Edit(1019)->text().toDouble();
    const double tOut = page->CellText(1, CRecupStaticoView::ColSupplyOut).toDouble();
    ASSERT_LT(tIn, 0.0);
    ASSERT_GT(tOut, tIn + 5);
    const double handRh = rhIn * saturationOverWater(tIn) / saturationOverWater(tOut);

    // The heating coil after the plate (the idle cooling coil first).
    CBatteriaSect *heating = nullptr;
    for (bool cooling : {true, false})
        for (int i = 0; i < unit().GetNumSezioni(); ++i) {
            auto *c = dynamic_cast<CBatteriaSect *>(unit().GetSezione(i));
            if (!c || (c->m_nTipo == 3) != cooling || (c->m_nTipo != 3 && c->m_nTipo != 4))
                continue;
            showSection(c);
            auto *coilPage = pageOf<CBatteriaBaseView>(c);
            ASSERT_NE(coilPage, nullptr);
            coilPage->CalcButton()->click();
            QCoreApplication::processEvents();
            ASSERT_TRUE(c->IsCalcolata()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
            if (!cooling)
                heating = c;
        }
    ASSERT_NE(heating, nullptr);
    auto *coilPage = pageOf<CBatteriaBaseView>(heating);
    ASSERT_NE(coilPage, nullptr);
    EXPECT_NEAR(coilPage->Edit(1009)->text().toDouble(), tOut, 0.006);
    EXPECT_NEAR(coilPage->Edit(1011)->text().toDouble(), handRh, 0.1)
        << tIn << " °C / " << rhIn << " % warmed to " << tOut << " °C";
}

// The Brenvik M supply and extract template: on two levels the plate's end
// walls open to the upper-level neighbours and only the middle damper is in
// the module; on one level the module holds all three.
struct DetailCase {
    const char *name;
    bool oneLevel;
    int endDampers; // the end dampers the module holds
};

class PlateDamperDetailAppTest : public TemplateUnitTest, public ::testing::WithParamInterface<DetailCase> {
protected:
    // "Dettaglio prezzi" from the Unit menu, its preview closed; the rows of
    // the section's block in the text dump of the unsaved unit (one grid row
    // a line, tab-separated cells), from its numbered head to the next one.
    QList<QStringList> detailBlockOf(CBaseSect *section)
    {
        qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
        qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                               qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
        bool shown = false;
        qv::test::whenModal<QPrintPreviewDialog>([&shown](QPrintPreviewDialog *d) {
            shown = true;
            d->reject();
        });
        command(32825);
        EXPECT_TRUE(shown) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
        QFile dump(qv::OfferDumpFolder() + qv::GetOfferDumpFileName(unit(), false));
        EXPECT_TRUE(dump.open(QIODevice::ReadOnly)) << dump.fileName().toStdString();
        const QString head = QString::number(indexOf(section) + 1);
        QList<QStringList> rows;
        bool inside = false;
        for (const QString &line : QString::fromUtf8(dump.readAll()).split(QLatin1Char('\n'))) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            bool numbered = false;
            cells.value(0).toInt(&numbered);
            if (numbered)
                inside = cells.value(0) == head;
            else if (inside)
                rows.append(cells);
        }
        return rows;
    }
};

TEST_P(PlateDamperDetailAppTest, TheDetailNamesTheDampersThePlatesModuleHoldsWithTheirPrices)
{
    const DetailCase &c = GetParam();
    openTemplate(QStringLiteral("12000"), QStringLiteral("7"), QStringLiteral("Brenvik M mandata e ripresa"), 20,
                 [&c](qv::test::Installation &inst) {
                     if (c.oneLevel)
                         qv::test::oneLevelPlateTemplate(inst);
                 });
    CRecupStaticoSect *p = plate();
    ASSERT_NE(p, nullptr);
    // The outdoor damper gets an on-off actuator in the damper tab.
    CRecupTabView *tabs = openPlate();
    ASSERT_NE(tabs, nullptr);
    tabs->SetActiveTab(1);
    QCoreApplication::processEvents();
    CSectionGrid *grid = tabs->DamperTab()->Grid(1);
    // No manual control, then the actuator, as the user chooses them.
    for (const auto &[accessory, value] : {std::pair{157, 405}, std::pair{222, 631}}) {
        const int row = grid->Logic().FindRow(accessory);
        ASSERT_GE(row, 1) << accessory;
        auto *combo = qobject_cast<QComboBox *>(grid->ValueWidget(row));
        ASSERT_NE(combo, nullptr) << accessory;
        ASSERT_TRUE(combo->isEnabled()) << accessory;
        const int item = combo->findData(value);
        ASSERT_GE(item, 0) << accessory;
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }
    ASSERT_EQ(p->damper1()->GetValAccessorio(222), 631);
    tabs->SetActiveTab(0);
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(calculateEverything());
    const QList<QStringList> rows = detailBlockOf(p);
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(rows.isEmpty());
    const QString S = unit().GetCurrencySymbol();
    ASSERT_GE(p->m_aPrezzi.size(), 4);
    const auto priceOf = [&](int line) { return ScaleCurrency(p->m_aPrezzi.at(line).prezzo, p->m_aPrezzi.at(line).qta); };
    // The end dampers priced: as many as the module holds.
    QStringList endPrices;
    for (int line : {1, 3})
        if (priceOf(line) > Currency())
            endPrices << FormatCurrencyWithSymbol(S, priceOf(line));
    EXPECT_EQ(endPrices.size(), c.endDampers);
    EXPECT_GT(priceOf(2), Currency());

    // The rows naming a damper by its size (the label, then the size), and
    // the face-velocity rows.
    const QString outdoor = PrintLanguage().GetText(15000), exhaust = PrintLanguage().GetText(15020);
    const QString middle = PrintLanguage().GetText(15015), velocity = PrintLanguage().GetText(47740);
    QStringList endNames;
    for (CBaseSect *d : {p->damper1(), p->damper3()})
        for (const QString &label : {outdoor, exhaust})
            endNames << label + d->m_serranda.descrizione;
    const QString onOff = InterfaceLanguage().GetText(12245);
    int endRows = 0, middleRows = 0, velocityRows = 0, actuatorRows = 0;
    QString actuatorShown;
    QStringList endShown;
    QString middleShown;
    // A row's price: its price column (the 30th; the damper's material
    // follows in a cell of its own).
    const auto priceCell = [](const QStringList &r) { return r.value(29).trimmed(); };
    for (const QStringList &r : rows) {
        const QString cell = r.value(2);
        if (endNames.contains(cell)) {
            ++endRows;
            endShown << priceCell(r);
        }
        if (cell == middle + QLatin1Char(' ') + p->damper2()->m_serranda.descrizione) {
            ++middleRows;
            middleShown = priceCell(r);
        }
        if (cell.startsWith(velocity + QLatin1Char(' ')) && cell.endsWith(QStringLiteral(" m/s")))
            ++velocityRows;
        if (cell == onOff) {
            ++actuatorRows;
            actuatorShown = priceCell(r);
        }
    }
    EXPECT_EQ(endRows, c.endDampers);
    EXPECT_EQ(middleRows, 1);
    EXPECT_EQ(velocityRows, c.endDampers + 1);
    EXPECT_EQ(middleShown, FormatCurrencyWithSymbol(S, priceOf(2)));
    // The outdoor damper's actuator: a row with its price when the damper is
    // in the module, none when it is not.
    EXPECT_EQ(actuatorRows, c.endDampers > 0 ? 1 : 0);
    if (c.endDampers > 0)
        EXPECT_FALSE(actuatorShown.isEmpty());
    endShown.sort();
    endPrices.sort();
    EXPECT_EQ(endShown, endPrices);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlateDamperDetailAppTest,
                         ::testing::Values(DetailCase{"TwoLevels", false, 0}, DetailCase{"OneLevel", true, 2}),
                         [](const ::testing::TestParamInfo<DetailCase> &info) { return std::string(info.param.name); });

} // namespace
