// The air follows the unit: each section is rated on the air and the flow
// that reach it, in the order the air crosses the unit, on the units the
// sample's product lines make through "Start...", the wizard and the pages'
// buttons; every option the user orders becomes the section it names,
// priced and weighed.

#include "CoilBalance.h"
#include "OfferRoundTripFixture.h"

#include "offer/AirPath.h"
#include "sections/fans/VentMandata.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "wizard/AccessoryOptions.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupTabView.h"

#include <cmath>

namespace {

class AirPathAppTest : public qv::test::OfferRoundTripTest {
protected:
    // "Start...", Brenvik Duo, the supply and the return flow typed.
    void newDuo(int supply, int ret)
    {
        auto answer = qv::test::WizardAnswer().flow(QString::number(supply)).beforeSearch([ret](CSelAHUDlgPage1 *page) {
            qv::test::typeInto(page->controlAs<QLineEdit>(1026), QString::number(ret));
        });
        newUnitFromStart(1636, answer);
    }
    // The palette's "Accessori" on a Duo: the boxes clicked, OK.
    void duoAccessories(std::initializer_list<int> boxes)
    {
        bool opened = false;
        qv::test::whenModal<CAccessoriDlg>([&](CAccessoriDlg *d) {
            opened = true;
            for (int id : boxes)
                d->box(id)->click();
            d->buttons()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->buttons()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
        ASSERT_TRUE(opened);
    }
    QList<CBaseSect *> ofKind(int type)
    {
        QList<CBaseSect *> found;
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == type)
                found << s;
        return found;
    }
    // The coil's page as the unit view shows it, "Calcolo" clicked.
    void calculateCoil(CBatteriaSect *coil)
    {
        showSection(coil);
        auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(coil->m_pPagina));
        auto *page = tabs ? qobject_cast<CBatteriaBaseView *>(tabs->GetTabView(0)) : pageOf<CBatteriaBaseView>(coil);
        ASSERT_NE(page, nullptr);
        m_boxes.clear();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
        ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
        // What the page shows is the coil's result.
        EXPECT_NEAR(page->Label(1068)->text().toDouble(), coil->Potenza / 860.0, 0.006);
        EXPECT_NEAR(page->Label(1052)->text().toDouble(), coil->Tgout, 0.051);
    }
    // F3: the amount, or why there is none (in sheetText), then OK.
    double priceShown()
    {
        price();
        return unit().HasPrice() ? unit().m_price.toDouble() : -1.0;
    }
    double barWeight() const
    {
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("^(\\d+\\.\\d) kg$")).match(frame->infoBar()->text(1162));
        return m.hasMatch() ? m.captured(1).toDouble() : -1;
    }
    // The bar's "(LxWxH) : 2650x..." length.
    int barLength() const
    {
        return frame->infoBar()->text(1160).section(u':', 1).trimmed().section(u'x', 0, 0).toInt();
    }
    double listRow(const QString &column, const QString &code) const
    {
        const QVariant v = m_inst->scalar(
            QStringLiteral("prezzi"), QStringLiteral("SELECT %1 FROM PREZZI WHERE CODINTERNO = '%2'").arg(column, code));
        EXPECT_TRUE(v.isValid()) << code.toStdString();
        return v.toDouble();
    }
    // "Stampa..." to PDF in English with the price printed; the PDF's text.
    QString printInEnglish()
    {
        QString written;
        frame->openOutputFile = [&written](const QString &file) { written = file; };
        frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
            QCheckBox *price = sheet.controlAs<QCheckBox>(1, 1170);
            if (price->isEnabled())
                price->setChecked(true);
            sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
            auto *language = sheet.findChild<QComboBox *>(QStringLiteral("1023"));
            EXPECT_NE(language, nullptr);
            if (language)
                language->setCurrentIndex(language->findText(QStringLiteral("English")));
            sheet.accept();
            return sheet.result();
        };
        {
            qv::test::ReplacePrintedFiles printAgain;
            command(32823);
        }
        EXPECT_FALSE(written.isEmpty()) << boxes().toStdString();
        return qv::test::pdfText(written);
    }
    // A water coil's duty by hand on both sides: the air's m x dh equals the
    // water's m x cp x dt and the printed duty, within 1 %.
    static void expectCoilCloses(const CBatteriaSect *c)
    {
        const qv::test::CoilBalance b = qv::test::coilBalance(c->PORT, c->Tgin, c->Umgin, c->Tgout, c->Umgout,
                                                              c->PORTATALIQKG, c->Tlin, c->Tlout);
        EXPECT_NEAR(b.airW, b.waterW, std::fabs(b.waterW) * 0.01);
        EXPECT_NEAR(std::fabs(b.airW), c->Potenza / 860.0 * 1000.0, std::fabs(b.airW) * 0.01);
    }
};

// The Duo's "Batteria ad acqua calda" is a heating coil on the supply air
// after the cooling coil (the air crosses the Duo's supply branch from the
// wheel towards the unit's first section), not a second cooling coil at the
// end of the exhaust branch: it asks for the fewest rows the size's own heating coils have, takes the
// wheel's winter supply outlet, heats it by what its water gives, and adds
// its price-list item (DUOCALDA2 of size 2: € 329 at the unit's
// multiplier, 14.0 kg, and the coil section's 500 mm) to the F3 price and
// the bar's weight and length. Cleared again, the coil and its price go.
TEST_F(AirPathAppTest, TheDuosHotWaterCoilHeatsTheSupplyAirAfterTheCoolingCoilAndIsPricedAndWeighed)
{
    startWithLibraries();
    newDuo(2000, 2000);
    ASSERT_EQ(unit().SERIEMAC, 8) << boxes().toStdString();
    ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("BRD-021-P"));
    const double bare = priceShown();
    ASSERT_GT(bare, 0.0) << sheetText.toStdString();
    const double bareWeight = barWeight();
    ASSERT_GT(bareWeight, 0.0);
    const int bareLength = barLength();
    // BRD-021: filter 350 + catalogue fan FR 281 N1A 750 + plenum 500 +
    // coil 500 + wheel 550 on the lower level.
    ASSERT_EQ(bareLength, 2650) << frame->infoBar()->text(1160).toStdString();
    ASSERT_EQ(ofKind(3).size(), 1);
    ASSERT_TRUE(ofKind(4).isEmpty());

    // "Batteria ad acqua calda" ticked.
    ASSERT_NO_FATAL_FAILURE(duoAccessories({1139}));
    ASSERT_EQ(ofKind(3).size(), 1) << "no second cooling coil";
    ASSERT_EQ(ofKind(4).size(), 1);
    auto *cooling = dynamic_cast<CBatteriaSect *>(ofKind(3).first());
    auto *heating = dynamic_cast<CBatteriaSect *>(ofKind(4).first());
    ASSERT_TRUE(cooling && heating);
    const int wheelIndex = unit().PosRipresa;
    auto *wheel = dynamic_cast<CRecupRotativoSect *>(unit().GetSezione(wheelIndex));
    ASSERT_NE(wheel, nullptr);
    const QList<CBaseSect *> &list = unit().Sezioni();
    // On the supply branch, the wheel, the cooling coil, then the heating coil.
    EXPECT_EQ(list.indexOf(cooling), wheelIndex - 1);
    EXPECT_EQ(list.indexOf(heating), wheelIndex - 2);
    EXPECT_EQ(heating->m_nAccType, 30);
    // Selected by rows, the size's fewest for a heating coil: size 2 (row
    // 802) holds "P60 1R 600x390" and "P60 2R 600x390".
    EXPECT_EQ(heating->TipoPotenza, 3);
    EXPECT_DOUBLE_EQ(heating->ValoreSelezione, 1.0);

    ASSERT_NO_FATAL_FAILURE(calculateCoil(heating));
    EXPECT_EQ(heating->Ranghi, 1);
    EXPECT_EQ(heating->DescrizioneBatteria, QStringLiteral("P60 1R 600x390"));
    ASSERT_TRUE(wheel->IsCalcolata());
    const auto *outlet = dynamic_cast<qv::RecoveryOutletAir *>(wheel);
    ASSERT_NE(outlet, nullptr);
    // The heating coil takes the air the wheel delivers in winter (the
    // cooling coil before it is idle in winter) at the supply flow.
    EXPECT_NEAR(heating->Tgin, outlet->GetWinterOutletTemp(), 0.006);
    EXPECT_NEAR(heating->Umgin, outlet->GetWinterOutletHumidity(), 0.006);
    EXPECT_GT(heating->Tgin, unit().TempIngressoInv) << "the wheel warms the outdoor air";
    EXPECT_EQ(heating->PORT, unit().GetPortataAt(99));
    EXPECT_EQ(heating->PORT, 2000);
    EXPECT_GT(heating->Tgout, heating->Tgin);
    EXPECT_LT(heating->Tgout, heating->Tlin);
    EXPECT_GT(heating->Potenza, 0.0);
    ASSERT_NO_FATAL_FAILURE(expectCoilCloses(heating));
    // The cooling coil rates the summer air the wheel passes on: the
    // outdoor air while the wheel's summer calculation is off.
    ASSERT_TRUE(cooling->IsCalcolata());
    EXPECT_DOUBLE_EQ(cooling->Tgin, outlet->IsSummerCalculation() ? outlet->GetSummerOutletTemp() : unit().TEMPESTESTERNA);
    ASSERT_NO_FATAL_FAILURE(expectCoilCloses(cooling));

    const double withCoil = priceShown();
    ASSERT_GT(withCoil, 0.0) << sheetText.toStdString();
    EXPECT_NEAR(withCoil - bare, listRow(QStringLiteral("PREZZO"), QStringLiteral("DUOCALDA2")) * unit().GetMoltiplicatore(0),
                1.0);
    EXPECT_NEAR(barWeight() - bareWeight, listRow(QStringLiteral("PESO"), QStringLiteral("DUOCALDA2")), 0.051);
    // As long as the coil section it adds.
    EXPECT_EQ(barLength(), bareLength + heating->GetLunghezza());
    EXPECT_EQ(heating->GetLunghezza(), 500);
    // Printed as the heating coil it is.
    const QString text = print();
    EXPECT_TRUE(text.contains(CBaseSect::GetTypeName(heating, 0))) << text.toStdString();

    // Cleared: the coil and its price go.
    ASSERT_NO_FATAL_FAILURE(duoAccessories({1139}));
    EXPECT_TRUE(ofKind(4).isEmpty());
    EXPECT_EQ(ofKind(3).size(), 1);
    EXPECT_NEAR(priceShown(), bare, 0.005) << sheetText.toStdString();
    EXPECT_NEAR(barWeight(), bareWeight, 0.051);
    EXPECT_EQ(barLength(), bareLength);
    frame->document()->SetModifiedFlag(false);
}

// The Duo's other coil options, each ticked in turn in the palette's
// "Accessori" on BRD-021-P (size 2, row 802) and cleared again. "CCS" adds
// the coil of its summer / winter check: a cooling coil on the supply air
// after the unit's own (not at the end of the exhaust branch), priced and
// weighed by its item DUOCCS2 (the size's cooling coil: € 481, 14.0 kg),
// which adds the coil section's 500 mm.
// "Batteria ad acqua fredda" (the PLM module's chilled water coil, entry 2)
// and "T-EP" (entry 5) add no section (the palette inserts none for them):
// each is an item of the unit, DUOFREDDA2 (€ 530, 15.5 kg) and DUOTEP2
// (€ 170, 1.5 kg), that adds its price and weight and no length, and that
// the printout lists by its name in Italian and in English.
//
// BRD-021-P bare: its catalogue price on feet € 4,840 at the multiplier
// 1.122 (the margin formula's 1.02 x 1.10, no sale margin) = 5,430.48,
// + 0.45 to whole euro: € 5,431. With an item of list price P:
// (4,840 + P) x 1.122 to the cent, + 0.45, to whole euro:
//   CCS      5,321 x 1.122 = 5,970.162 -> 5,970.61 -> € 5,971
//   fredda   5,370 x 1.122 = 6,025.140 -> 6,025.59 -> € 6,026
//   T-EP     5,010 x 1.122 = 5,621.220 -> 5,621.67 -> € 5,622
// Cleared, the unit is priced and weighs as before.
TEST_F(AirPathAppTest, TheDuosCoilOptionsArePricedAndWeighedByTheirItemsOrNamed)
{
    struct Case {
        int box;
        int entry;
        const char *name;
        int f3;              // F3 with the option, euro
        double kg;           // the item's weight
        bool section;        // it adds a coil section
        int length;          // mm it adds to the bar
        const char *italian; // the item's name on the printout, or none
        const char *english;
    };
    const Case cases[] = {
        {1108, 4, "CCS", 5971, 14.0, true, 500, nullptr, nullptr},
        {1100, 2, "Batteria ad acqua fredda", 6026, 15.5, false, 0, "Batteria ad acqua fredda (modulo PLM)",
         "Chilled water coil (PLM module)"},
        {1112, 5, "T-EP", 5622, 1.5, false, 0, "T-EP", "T-EP"},
    };
    startWithLibraries();
    newDuo(2000, 2000);
    ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("BRD-021-P")) << boxes().toStdString();
    const double bare = priceShown();
    ASSERT_EQ(bare, 5431.0) << sheetText.toStdString();
    const double bareWeight = barWeight();
    ASSERT_GT(bareWeight, 0.0);
    const QString bareSize = frame->infoBar()->text(1160);
    const int bareLength = barLength();
    // BRD-021: 350 + 750 + 500 + 500 + 550 on the lower level.
    ASSERT_EQ(bareLength, 2650) << bareSize.toStdString();
    ASSERT_EQ(ofKind(3).size(), 1);
    const int sections = unit().GetNumSezioni();
    const QString barePrint = print();
    const QString barePrintEnglish = printInEnglish();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(duoAccessories({c.box}));
        EXPECT_EQ(unit().m_acchrh[c.entry][0], 1);
        if (c.section) {
            ASSERT_EQ(ofKind(3).size(), 2);
            auto *own = dynamic_cast<CBatteriaSect *>(ofKind(3).last());
            auto *added = dynamic_cast<CBatteriaSect *>(ofKind(3).first());
            ASSERT_TRUE(own && added);
            EXPECT_EQ(added->m_nAccType, 29);
            // On the supply branch: the wheel, the unit's cooling coil, then
            // the added one (the list runs against the supply air).
            const int wheelIndex = unit().PosRipresa;
            EXPECT_EQ(unit().Sezioni().indexOf(own), wheelIndex - 1);
            EXPECT_EQ(unit().Sezioni().indexOf(added), wheelIndex - 2);
            ASSERT_NO_FATAL_FAILURE(calculateCoil(added));
            EXPECT_EQ(added->GetLunghezza(), c.length);
        } else {
            EXPECT_EQ(unit().GetNumSezioni(), sections);
        }
        m_boxes.clear();
        EXPECT_EQ(priceShown(), double(c.f3)) << sheetText.toStdString();
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        EXPECT_NEAR(barWeight() - bareWeight, c.kg, 0.051);
        EXPECT_EQ(barLength(), bareLength + c.length) << frame->infoBar()->text(1160).toStdString();
        if (!c.section) {
            // No section: the unit keeps its sizes.
            EXPECT_EQ(frame->infoBar()->text(1160), bareSize);
            // Printed by its name, in the language of the printout.
            for (const bool english : {false, true}) {
                const QString name = QString::fromUtf8(english ? c.english : c.italian);
                const QString printed = english ? printInEnglish() : print();
                const QString &before = english ? barePrintEnglish : barePrint;
                EXPECT_GT(printed.count(name), before.count(name)) << english << " " << printed.toStdString();
            }
        }
        // Cleared: the unit as it was.
        ASSERT_NO_FATAL_FAILURE(duoAccessories({c.box}));
        EXPECT_EQ(unit().GetNumSezioni(), sections);
        EXPECT_EQ(ofKind(3).size(), 1);
        EXPECT_EQ(priceShown(), bare) << sheetText.toStdString();
        EXPECT_NEAR(barWeight(), bareWeight, 0.051);
        EXPECT_EQ(frame->infoBar()->text(1160), bareSize);
    }
    frame->document()->SetModifiedFlag(false);
}

// The further accessories of the Duo's "Accessori" grid (ACCESSORIxSERIE of
// series 8), each ticked in turn on BRD-021-P (size 2, row 802) and cleared
// again: each adds its own item of the size, its price at the unit's
// multiplier and its weight, and no length. BRD-021-P bare: € 4,840 x
// 1.122 = 5,430.48 -> € 5,431 (see above); with an item of list price P:
// (4,840 + P) x 1.122 to the cent, + 0.45, to whole euro.
TEST_F(AirPathAppTest, TheDuosGridAccessoriesArePricedAndWeighedByTheirItems)
{
    struct Case {
        const char *name; // the grid row
        int f3;           // F3 with it, euro
        double kg;        // the item's weight
    };
    const Case cases[] = {
        // ACCTETTO2 140: 4,980 x 1.122 = 5,587.56 -> 5,588.01 -> 5,588.
        {"Tettuccio parapioggia", 5588, 10.0},
        // ACCPIEDINI2 60: 4,900 x 1.122 = 5,497.80 -> 5,498.25 -> 5,498.
        {"Piedini antivibranti", 5498, 2.0},
        // ACCPRESSOSTATO2 80: 4,920 x 1.122 = 5,520.24 -> 5,520.69 -> 5,521.
        {"Pressostato differenziale filtro", 5521, 0.5},
        // ACCQUADRO2 700: 5,540 x 1.122 = 6,215.88 -> 6,216.33 -> 6,216.
        {"Quadro elettrico di comando", 6216, 10.0},
        // ACCSONDA2 40: 4,880 x 1.122 = 5,475.36 -> 5,475.81 -> 5,476.
        {"Sonda di temperatura di mandata", 5476, 0.2},
        // ACCINTERRUTTORE2 90: 4,930 x 1.122 = 5,531.46 -> 5,531.91 -> 5,532.
        {"Interruttore di sicurezza", 5532, 1.0},
        // ACCSOLLEVAMENTO2 120: 4,960 x 1.122 = 5,565.12 -> 5,565.57 -> 5,566.
        {"Kit di sollevamento", 5566, 5.0},
        // ACCCOMANDO2 150: 4,990 x 1.122 = 5,598.78 -> 5,599.23 -> 5,599.
        {"Comando remoto", 5599, 0.5},
    };
    startWithLibraries();
    newDuo(2000, 2000);
    ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("BRD-021-P")) << boxes().toStdString();
    ASSERT_EQ(priceShown(), 5431.0) << sheetText.toStdString();
    const double bareWeight = barWeight();
    ASSERT_GT(bareWeight, 0.0);
    const QString bareSize = frame->infoBar()->text(1160);
    const int sections = unit().GetNumSezioni();
    // The grid row named `name` checked or cleared, OK.
    const auto grid = [this](const char *name, bool checked) {
        bool found = false;
        qv::test::whenModal<CAccessoriDlg>([&](CAccessoriDlg *d) {
            auto *rows = d->findChild<CAccessoriGrid *>();
            for (int row = 0; rows && row < rows->RowCount(); ++row)
                if (rows->topLevelItem(row)->text(1) == QString::fromUtf8(name)) {
                    rows->SetChecked(row, checked);
                    found = true;
                }
            d->buttons()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->buttons()->button(QDialogButtonBox::Cancel)->click();
        });
        QTest::mouseClick(frame->findChild<CSelSectionView *>()->accessoriButton(), Qt::LeftButton);
        return found;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(grid(c.name, true));
        EXPECT_EQ(unit().GetNumSezioni(), sections);
        m_boxes.clear();
        EXPECT_EQ(priceShown(), double(c.f3)) << sheetText.toStdString();
        EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        EXPECT_NEAR(barWeight() - bareWeight, c.kg, 0.051);
        EXPECT_EQ(frame->infoBar()->text(1160), bareSize);
        ASSERT_TRUE(grid(c.name, false));
        EXPECT_EQ(priceShown(), 5431.0) << sheetText.toStdString();
        EXPECT_NEAR(barWeight(), bareWeight, 0.051);
    }
    frame->document()->SetModifiedFlag(false);
}

} // namespace

namespace {

// A plate dragged onto the Duo's supply, between its fan and its coils,
// would stand after the wheel on the supply air's way and before it on the
// return air's: the wheel's supply side would take what the plate's exhaust
// side gave, and the plate's supply side the wheel's outlet. The move is
// refused, the message names the plate by its place, the unit keeps its
// arrangement, and the recalculation follows the air as before.
TEST_F(AirPathAppTest, APlateDraggedOntoTheDuosSupplyBehindTheWheelIsRefusedNamingIt)
{
    startWithLibraries();
    m_boxes.script(IDNO);
    newDuo(2000, 1500);
    ASSERT_EQ(unit().SERIEMAC, 8);
    m_boxes.clear();
    ASSERT_EQ(frame->OnSectionCommand(31004), 1); // the palette's plate exchanger
    QList<CBaseSect *> plates = ofKind(22);
    ASSERT_EQ(plates.size(), 1) << boxes().toStdString();
    CBaseSect *plate = plates.first();
    const QList<CBaseSect *> arranged = unit().Sezioni();
    const int from = int(arranged.indexOf(plate));
    ASSERT_GT(from, 2);
    m_boxes.clear();
    m_boxes.script(IDOK);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_MOVESECTION, 2, from);
    // Dropped on the blank after the fan, it would stand after the blank:
    // the message names it at that place, the fourth.
    const QString said = boxes();
    EXPECT_TRUE(said.contains(QStringLiteral("(4)"))) << said.toStdString();
    EXPECT_TRUE(said.contains(plate->m_strDescr.trimmed())) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("già attraversata"))) << said.toStdString();
    EXPECT_EQ(unit().Sezioni(), arranged);
    EXPECT_EQ(plate->m_nPosizione, from + 1);
    EXPECT_EQ(frame->m_sectionViews.size(), arranged.size());
    // The wheel still meets the branches; the recalculation runs and
    // follows the air.
    ASSERT_EQ(ofKind(23).size(), 1);
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_RECALCUNIT);
    EXPECT_TRUE(qv::AirPath::Of(unit()).IsValid()) << qv::AirPath::Of(unit()).Refusal().toStdString();
}

} // namespace

namespace {

// The Duo's wheel module at 2,000 m3/h supply and 1,500 m3/h return: each
// of its dampers carries its branch's air, and its drop is what its face
// velocity gives on the sample's damper row (key 6: 9 Pa at 1.5 m/s, 16 Pa
// at 2.0 m/s; below 1.5 m/s the first value), counted on the side the
// wheel's pressure drop gives its fan:
//   exhaust damper, 820 x 300 mm, 1,500 m3/h (the return):
//     v = 1500 / 3600 / 0.246 = 1.694 m/s -> 9 + 0.388 x 7 = 11.7 Pa, on the
//     exhaust side;
//   recirculation damper, 650 x 200 mm, 1,500 x 0.3 = 450 m3/h (the return
//     times the recirculation share of the options):
//     v = 450 / 3600 / 0.13 = 0.96 m/s -> 9.0 Pa, on the outdoor side (the
//     options count the middle damper's drop);
//   outdoor damper, 2,000 m3/h (the supply): its wall opens onto the upper
//     level, so no module holds it: no size on the damper tab, no drop.
// The wheel's two sides are its rated drops plus these; each fan's internal
// drop is the sum of the drops on its own way through the unit.
TEST_F(AirPathAppTest, TheDuosRecoveryDampersCarryTheirBranchesAirAndCountOnTheirSide)
{
    startWithLibraries();
    m_boxes.script(IDNO);
    newDuo(2000, 1500);
    ASSERT_EQ(unit().SERIEMAC, 8);
    const QList<CBaseSect *> wheels = ofKind(23);
    ASSERT_EQ(wheels.size(), 1);
    auto *wheel = dynamic_cast<CRecupRotativoSect *>(wheels.first());
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(wheel->IsCalcolata()) << boxes().toStdString();
    CBaseSect *exhaust = wheel->damper1(), *middle = wheel->damper2(), *outdoor = wheel->damper3();
    EXPECT_DOUBLE_EQ(exhaust->m_serranda.portata, 1500.0);
    EXPECT_DOUBLE_EQ(middle->m_serranda.portata, 450.0);
    EXPECT_DOUBLE_EQ(outdoor->m_serranda.portata, 2000.0);
    EXPECT_DOUBLE_EQ(exhaust->m_serranda.dimB * exhaust->m_serranda.dimH, 820.0 * 300.0);
    EXPECT_DOUBLE_EQ(middle->m_serranda.dimB * middle->m_serranda.dimH, 650.0 * 200.0);
    ASSERT_TRUE(wheel->DamperPresent(3));
    EXPECT_FALSE(wheel->DamperBuilt(3));

    const double sideA = wheel->GetPerditaCarico(0), sideB = wheel->GetPerditaCarico(1);
    EXPECT_NEAR(wheel->damperDropMiddle, 9.0, 0.05);
    EXPECT_NEAR(wheel->damperDrop2, 11.7, 0.05);
    EXPECT_DOUBLE_EQ(wheel->damperDrop1, 0.0);
    EXPECT_NEAR(sideA, wheel->DPESTERNA + 9.0, 0.06);
    EXPECT_NEAR(sideB, wheel->DPESPULSA + 11.7, 0.06);

    // The damper tab shows each built damper's face velocity, one decimal.
    showSection(wheel);
    auto *tabs = qobject_cast<CRecupTabView *>(static_cast<QWidget *>(wheel->m_pPagina));
    ASSERT_NE(tabs, nullptr);
    tabs->SetActiveTab(1);
    QCoreApplication::processEvents();
    CRecupSerrandeTab *dampers = tabs->DamperTab();
    ASSERT_NE(dampers, nullptr);
    const auto shown = [dampers](int id) { return qobject_cast<QLabel *>(dampers->Control(id))->text(); };
    EXPECT_EQ(shown(1018), QStringLiteral("1.7"));
    EXPECT_EQ(shown(1027), QStringLiteral("1.0"));
    EXPECT_TRUE(shown(1022).isEmpty()) << shown(1022).toStdString();

    // Each fan counts the drops of the sections on its own way: the supply
    // fan the supply's (the wheel's outdoor side with the recirculation
    // damper), the extract fan the return's (the exhaust side with the
    // exhaust damper).
    const qv::AirPath path = qv::AirPath::Of(unit());
    ASSERT_TRUE(path.IsValid());
    for (CBaseSect *s : ofKind(21)) {
        auto *fan = dynamic_cast<CVentMandata *>(s);
        ASSERT_NE(fan, nullptr);
        const bool ret = fan->IsReturnFan();
        double sum = 0;
        for (CBaseSect *x : ret ? path.Return() : path.Supply())
            sum += x->GetPerditaCarico(ret ? 1 : 0);
        SCOPED_TRACE(ret ? "extract fan" : "supply fan");
        EXPECT_EQ(fan->InternalDropNow(), int(sum));
    }
    frame->document()->SetModifiedFlag(false);
}

} // namespace
