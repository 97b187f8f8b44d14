// The price of a Pradel unit with its options in the running program: a
// PRA-030 made through "Start...", every section calculated on its page,
// priced with F3; then the same unit with one option ticked in the palette's
// "Accessori", its new section calculated on its page, priced again. The
// catalogue price is the bare unit; each option adds its own row of the
// price list (at the unit's sale multiplier), a custom section its typed
// price, a steam humidifier its own lines. A humidifier whose door handle
// has no row in the list leaves the unit without a price and says so once.

#include "HumidifierFixture.h"

#include "app/InfoBar.h"

#include "core/ui/DAOCombo.h"
#include "offer/ui/DlgPrezzi.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "sections/other/CustomSect.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/CustomView.h"
#include "sections/other/ui/SilenziatoreView.h"
#include "app/SelSectionView.h"
#include "wizard/AccessoriDlg.h"
#include "wizard/SelAHUDlgPage1.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

struct Option {
    const char *name;
    int control;      // the check box in "Accessori"
    int kind;         // the section it adds
    const char *code; // its row in the price list ("%d" the size key), or none
};

void PrintTo(const Option &o, std::ostream *os) { *os << o.name; }

class PradelOptionPriceAppTest : public qv::test::HumidifierAppTest, public ::testing::WithParamInterface<Option> {
protected:
    CBaseSect *ofKind(int kind) { return sectionOf<CBaseSect>(kind); }
    void showSection(CBaseSect *s)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, unit().Sezioni().indexOf(s), 0);
        QCoreApplication::processEvents();
    }
    // The option's own section calculated on its page as a user does.
    void calculateOption(int kind)
    {
        CBaseSect *s = ofKind(kind);
        ASSERT_NE(s, nullptr) << boxes().toStdString();
        frame->show();
        showSection(s);
        if (kind == 5) {
            auto *page = pageOf<CBatteriaElettricaView>(s);
            ASSERT_NE(page, nullptr);
            type(page->InletTempEdit(), QStringLiteral("15"));
            type(page->PowerEdit(), QStringLiteral("10"));
            type(page->StagesEdit(), QStringLiteral("3"));
            QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        } else if (kind == 20) {
            auto *page = pageOf<CSilenziatoreView>(s);
            ASSERT_NE(page, nullptr);
            page->OnSeleziona();
            // The user takes the candidate of the lowest drop (the first,
            // most attenuating one is more than the fans can give).
            QTableWidget *grid = page->CandidateGrid();
            ASSERT_GT(grid->rowCount(), 0);
            int best = 0;
            const auto dropOf = [&](int row) {
                return page->Candidates().at(grid->item(row, CSilenziatoreView::kColumnIndex - 1)->text().toInt()).perditaCarico;
            };
            for (int r = 1; r < grid->rowCount(); ++r)
                if (dropOf(r) < dropOf(best))
                    best = r;
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(grid->model()->index(best, 3)).center());
            QCoreApplication::processEvents();
        } else if (kind == 43) {
            auto *page = pageOf<CCustomView>(s);
            ASSERT_NE(page, nullptr);
            page->PriceEdit()->setText(QStringLiteral("1000"));
            page->LengthField()->setText(QStringLiteral("500"));
            page->ApplyButton()->click();
        } else if (kind == 17) {
            auto *page = pageOf<CUmidifVaporeView>(s);
            ASSERT_NE(page, nullptr);
            page->OnUpdate(nullptr, 5, nullptr);
            const int i18 = page->StandardList()->findText(QStringLiteral("18 kg/h"));
            ASSERT_GE(i18, 0);
            page->StandardList()->setCurrentIndex(i18);
            emit page->StandardList()->activated(i18);
            type(page->InletTempEdit(), QStringLiteral("20"));
            type(page->InletHumidityEdit(), QStringLiteral("50"));
            QTest::mouseClick(page->control(1080)->isVisible() ? static_cast<QPushButton *>(page->control(1080))
                                                                : page->CalcButton(),
                              Qt::LeftButton);
        }
        ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
    }
    // Every coil, then every fan (they read the drops), calculated on its page.
    void calculateCoilsAndFans()
    {
        ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
        for (CBaseSect *s : unit().Sezioni()) {
            auto *fan = dynamic_cast<CVentMandata *>(s);
            if (!fan || fan->IsCalcolata())
                continue;
            showSection(fan);
            CVentilView *page = pageOf<CVentilView>(fan);
            ASSERT_NE(page, nullptr);
            page->ComputeButton()->click();
            ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
            page->Results()->cellClicked(0, CVentilView::ColDescr);
            ASSERT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
        }
    }
    // F3: the sheet's amount, or why there is none, then OK.
    Currency priceShown()
    {
        sheetText.clear();
        frame->runPriceSheet = [this](CDlgPrezziSheet &sheet) {
            sheetText = sheet.page()->priceLabel()->text();
            sheet.OnOK();
            return sheet.result();
        };
        m_boxes.clear();
        command(32778);
        return unit().m_price;
    }
    double listPrice(const QString &code) const
    {
        const QVariant v = m_inst->scalar(QStringLiteral("prezzi"),
                                          QStringLiteral("SELECT PREZZO FROM PREZZI WHERE CODINTERNO = '%1'").arg(code));
        EXPECT_TRUE(v.isValid()) << code.toStdString();
        return v.toDouble();
    }

    QString sheetText;
};

TEST_P(PradelOptionPriceAppTest, AnOptionAddsItsOwnPriceToTheBareUnit)
{
    const Option o = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newPra030();
    ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    const double bare = priceShown().toDouble();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    const double multiplier = unit().GetMoltiplicatore(0);
    ASSERT_GT(multiplier, 1.0);

    ASSERT_TRUE(tickAccessory(o.control)) << o.name;
    ASSERT_NO_FATAL_FAILURE(calculateOption(o.kind));
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    const double priced = priceShown().toDouble();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    double added = 0;
    if (o.kind == 43) {
        added = 1000; // the typed price is the sale price
    } else if (o.kind == 17) {
        // Its own lines (producer, distributor, pipes, handles...) as F3
        // priced them, the producer at its list price among them.
        Currency own;
        CBaseSect *h = ofKind(17);
        ASSERT_TRUE(h->GetPrice(own, 0)) << h->m_strPrezzoMancante.toStdString();
        EXPECT_GT(own.toDouble(), listPrice(QStringLiteral("PRODUTTORE-UE018-T")));
        added = own.toDouble() * multiplier;
    } else {
        added = listPrice(QString::asprintf(o.code, unit().IDMacchina)) * multiplier;
    }
    // Each price is rounded to whole euro.
    EXPECT_NEAR(priced - bare, added, 1.0) << bare << " -> " << priced;
}

INSTANTIATE_TEST_SUITE_P(Options, PradelOptionPriceAppTest,
                         ::testing::Values(Option{"heater", 1720, 5, "PRABEL%d"}, Option{"intakeSilencer", 1140, 20, "PRASXS%d"},
                                           Option{"plenum", 1125, 24, "PRASPS%d"}, Option{"custom", 1101, 43, nullptr},
                                           Option{"steamHumidifier", 1121, 17, nullptr}),
                         [](const auto &info) { return std::string(info.param.name); });

// A custom section typed 500 mm long and 50 kg heavy ("Accessori", its page,
// "Applica") makes the Pradel's bar 500 mm longer and 50 kg heavier, as F3
// figures it.
TEST_F(PradelOptionPriceAppTest, TheCustomSectionsTypedLengthAndWeightReachTheBar)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    newPra030();
    ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    priceShown();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    // "(LxWxH) : 3710x..." and "270.0 kg": the length and the weight shown.
    const auto shown = [this] {
        const QString dims = frame->infoBar()->text(1160);
        const QString weight = frame->infoBar()->text(1162);
        return std::pair{dims.section(u':', 1).trimmed().section(u'x', 0, 0).toInt(),
                         weight.section(u' ', 0, 0).toDouble()};
    };
    const auto [length, weight] = shown();
    ASSERT_GT(length, 0) << frame->infoBar()->text(1160).toStdString();
    ASSERT_GT(weight, 0.0) << frame->infoBar()->text(1162).toStdString();

    ASSERT_TRUE(tickAccessory(1101));
    CBaseSect *custom = ofKind(43);
    ASSERT_NE(custom, nullptr) << boxes().toStdString();
    frame->show();
    showSection(custom);
    auto *page = pageOf<CCustomView>(custom);
    ASSERT_NE(page, nullptr);
    page->PriceEdit()->setText(QStringLiteral("1000"));
    page->LengthField()->setText(QStringLiteral("500"));
    page->WeightEdit()->setText(QStringLiteral("50"));
    page->ApplyButton()->click();
    ASSERT_TRUE(custom->IsCalcolata()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    priceShown();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    const auto [longer, heavier] = shown();
    EXPECT_EQ(longer, length + 500) << frame->infoBar()->text(1160).toStdString();
    EXPECT_NEAR(heavier, weight + 50.0, 0.05) << frame->infoBar()->text(1162).toStdString();
    EXPECT_EQ(unit().m_lunghezzaMacchina, length + 500);
}

// The four-pipe version of the same size adds its heating coil's row to the
// two-pipe one, and only that.
TEST_F(PradelOptionPriceAppTest, TheFourPipeUnitAddsItsHeatingCoil)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    QList<double> prices;
    for (int kind : {20, 40}) {
        SCOPED_TRACE(kind);
        newUnitFromStart(1037, qv::test::WizardAnswer()
                                   .series(9)
                                   .beforeValues([kind](CSelAHUDlgPage1 *page) {
                                       auto *combo = page->controlAs<CDAOCombo>(1044);
                                       const int i = combo->findData(kind);
                                       ASSERT_GE(i, 0);
                                       if (combo->currentIndex() != i) {
                                           combo->setCurrentIndex(i);
                                           emit combo->activated(i);
                                       }
                                   })
                                   .flow(QStringLiteral("3000"))
                                   .velocity(QStringLiteral("2.8"))
                                   .size(QStringLiteral("PRA-030")));
        ASSERT_EQ(unit().TIPOBATTERIA, kind) << boxes().toStdString();
        ASSERT_EQ(ofKind(4) != nullptr, kind == 40);
        ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
        prices << priceShown().toDouble();
        ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
        frame->document()->SetModifiedFlag(false);
    }
    const double coil = listPrice(QString::asprintf("PRACALDA%d", unit().IDMacchina));
    EXPECT_NEAR(prices.at(1) - prices.at(0), coil * unit().GetMoltiplicatore(0), 1.0) << prices.at(0) << " " << prices.at(1);
}

// A Korvin KOR-030: its catalogue price is the two-pipe unit; the F7 filter
// and the electric heater of its accessory dialog (a section of its own,
// calculated on its page) each add their own row of the price list, and the
// four-pipe template adds its heating coil's.
TEST_F(PradelOptionPriceAppTest, KorvinOptionsAndFourPipesAddTheirOwnRows)
{
    ASSERT_NO_FATAL_FAILURE(startProgram());
    const auto korvin = [this](int templateRow) {
        newUnitFromStart(1038, qv::test::WizardAnswer()
                                   .beforeSearch([templateRow](CSelAHUDlgPage1 *page) {
                                       if (templateRow < 0)
                                           return;
                                       // Four pipes first: the template list offers its variants.
                                       auto *pipes = page->controlAs<CDAOCombo>(1044);
                                       const int p = pipes->findData(40);
                                       ASSERT_GE(p, 0);
                                       pipes->setCurrentIndex(p);
                                       emit pipes->activated(p);
                                       auto *combo = page->controlAs<CDAOCombo>(1730);
                                       const int i = combo->findData(templateRow);
                                       ASSERT_GE(i, 0) << templateRow << " of " << combo->count();
                                       combo->setCurrentIndex(i);
                                       emit combo->activated(i);
                                   })
                                   .flow(QStringLiteral("3000")));
        ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("KOR-030")) << boxes().toStdString();
        ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
    };
    // The option clicked; the section it adds (kind, 0 for none) calculated
    // on its page, then the coils and fans.
    const auto option = [this](int control, int addedKind) {
        bool opened = false;
        qv::test::whenModal<CAccessoriKorvinDlg>([&](CAccessoriKorvinDlg *d) {
            opened = true;
            d->box(control)->click();
            d->buttons()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->buttons()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
        ASSERT_TRUE(opened);
        if (addedKind > 0)
            ASSERT_NO_FATAL_FAILURE(calculateOption(addedKind));
        ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
    };
    ASSERT_NO_FATAL_FAILURE(korvin(-1));
    ASSERT_EQ(ofKind(4), nullptr);
    const double bare = priceShown().toDouble();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    const double m = unit().GetMoltiplicatore(0);
    const int key = unit().IDMacchina;
    ASSERT_NO_FATAL_FAILURE(option(1113, 0)); // "Con filtro F7"
    const double f7 = priceShown().toDouble();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_NEAR(f7 - bare, listPrice(QString::asprintf("F7FILTERS%d", key)) * m, 1.0);
    ASSERT_NO_FATAL_FAILURE(option(1720, 5)); // "BEL": the electric heater
    const double bel = priceShown().toDouble();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_NEAR(bel - f7, listPrice(QString::asprintf("ELECTRICHEATING%d", key)) * m, 1.0);
    frame->document()->SetModifiedFlag(false);

    // "Korvin 4T H" of the Korvin template list (template row 9).
    ASSERT_NO_FATAL_FAILURE(korvin(5));
    ASSERT_NE(ofKind(4), nullptr);
    const double fourPipes = priceShown().toDouble();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    EXPECT_NEAR(fourPipes - bare, listPrice(QString::asprintf("BATTERIACALDA%d", key)) * m, 1.0);
}

// An option whose catalogue item has no row in the price list leaves the
// unit without a price, and F3 names the item's code once, with no box.
TEST_F(PradelOptionPriceAppTest, AnOptionWithoutItsPriceRowLeavesTheUnitUnpriced)
{
    ASSERT_NO_FATAL_FAILURE(startProgram([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("prezzi"), {QStringLiteral("DELETE FROM PREZZI WHERE CODINTERNO = 'PRABEL3'")});
    }));
    newPra030();
    ASSERT_EQ(unit().IDMacchina, 3);
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    priceShown();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString();
    ASSERT_TRUE(tickAccessory(1720));
    ASSERT_NO_FATAL_FAILURE(calculateOption(5));
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    priceShown();
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_EQ(sheetText.count(QStringLiteral("PRABEL3")), 1) << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
}

// The steam humidifier's door after the fan takes the pressure door handle
// of the series (MANPRESS9): without that row the unit has no price, F3
// names the code once, and neither adding nor calculating the humidifier nor
// leaving the sheet raises a box.
TEST_F(PradelOptionPriceAppTest, AHumidifierWithoutItsHandleRowLeavesTheUnitUnpriced)
{
    ASSERT_NO_FATAL_FAILURE(startProgram([](qv::test::Installation &inst) {
        inst.exec(QStringLiteral("prezzi"), {QStringLiteral("DELETE FROM PREZZI WHERE CODINTERNO = 'MANPRESS9'")});
    }));
    newPra030();
    m_boxes.clear();
    ASSERT_TRUE(tickAccessory(1121));
    ASSERT_NO_FATAL_FAILURE(calculateOption(17));
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFan());
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    priceShown();
    EXPECT_FALSE(unit().HasPrice());
    EXPECT_EQ(sheetText.count(QStringLiteral("MANPRESS9")), 1) << sheetText.toStdString();
    EXPECT_TRUE(sheetText.contains(CBaseSect::GetTypeName(ofKind(17), 0))) << sheetText.toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
}

} // namespace
