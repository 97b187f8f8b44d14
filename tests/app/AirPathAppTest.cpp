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
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupTabView.h"

#include <cmath>

namespace {

class AirPathAppTest : public qv::test::OfferRoundTripTest {
protected:
    // The program with the coil, wheel and fan libraries beside it.
    void startWithLibraries()
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
        qv::test::useSampleFolders();
        start([](qv::test::Installation &inst) {
            for (const char *lib : {"libsirelib.so", "librecuperator.so", "libCalcdllPROK.so"})
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + QLatin1String(lib),
                                        inst.root() + QLatin1Char('/') + QLatin1String(lib)));
        });
        frame->resize(1400, 900);
        frame->show();
    }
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
    double listRow(const QString &column, const QString &code) const
    {
        const QVariant v = m_inst->scalar(
            QStringLiteral("prezzi"), QStringLiteral("SELECT %1 FROM PREZZI WHERE CODINTERNO = '%2'").arg(column, code));
        EXPECT_TRUE(v.isValid()) << code.toStdString();
        return v.toDouble();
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
// its price-list item (BATTERIACALDA2 of size 2: € 329 at the unit's
// multiplier, 14.0 kg) to the F3 price and the bar's weight. Cleared again,
// the coil and its price go.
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
    EXPECT_NEAR(withCoil - bare, listRow(QStringLiteral("PREZZO"), QStringLiteral("BATTERIACALDA2")) * unit().GetMoltiplicatore(0),
                1.0);
    EXPECT_NEAR(barWeight() - bareWeight, listRow(QStringLiteral("PESO"), QStringLiteral("BATTERIACALDA2")), 0.051);
    // Printed as the heating coil it is.
    const QString text = print();
    EXPECT_TRUE(text.contains(CBaseSect::GetTypeName(heating, 0))) << text.toStdString();

    // Cleared: the coil and its price go.
    ASSERT_NO_FATAL_FAILURE(duoAccessories({1139}));
    EXPECT_TRUE(ofKind(4).isEmpty());
    EXPECT_EQ(ofKind(3).size(), 1);
    EXPECT_NEAR(priceShown(), bare, 0.005) << sheetText.toStdString();
    EXPECT_NEAR(barWeight(), bareWeight, 0.051);
    frame->document()->SetModifiedFlag(false);
}

// The Duo's other coil options, each ticked in turn in the palette's
// "Accessori" on BRD-021-P (size 2, row 802) and cleared again. "CCS" adds
// the coil of its summer / winter check: a cooling coil on the supply air
// after the unit's own (not at the end of the exhaust branch), priced and
// weighed by the size's cooling coil item BATTERIAFREDDA2 (€ 481 at the
// unit's multiplier, 14.0 kg). "Batteria ad acqua fredda" and "T-EP" have no
// item of the size: F3 gives no price and names the option and the row it
// lacks, as the price the dialog's OK runs did. Cleared, the unit is
// priced and weighs as before.
TEST_F(AirPathAppTest, TheDuosCoilOptionsArePricedAndWeighedByTheirItemsOrNamed)
{
    struct Case {
        int box;
        const char *name;
        double list; // the item's list price, euro; 0: no item
        double kg;   // the item's weight
    };
    const Case cases[] = {
        {1108, "CCS", 481.0, 14.0},
        {1100, "Batteria ad acqua fredda", 0.0, 0.0},
        {1112, "T-EP", 0.0, 0.0},
    };
    startWithLibraries();
    newDuo(2000, 2000);
    ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("BRD-021-P")) << boxes().toStdString();
    const double bare = priceShown();
    ASSERT_GT(bare, 0.0) << sheetText.toStdString();
    const double bareWeight = barWeight();
    ASSERT_GT(bareWeight, 0.0);
    ASSERT_EQ(ofKind(3).size(), 1);
    const int sections = unit().GetNumSezioni();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(duoAccessories({c.box}));
        EXPECT_EQ(unit().m_acchrh[c.box == 1108 ? 4 : c.box == 1100 ? 2 : 5][0], 1);
        if (c.list > 0) {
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
            const double with = priceShown();
            ASSERT_GT(with, 0.0) << sheetText.toStdString();
            EXPECT_NEAR(with - bare, c.list * unit().GetMoltiplicatore(0), 1.0);
            EXPECT_NEAR(barWeight() - bareWeight, c.kg, 0.051);
        } else {
            EXPECT_EQ(unit().GetNumSezioni(), sections);
            // The price the OK runs says so at once, and F3 again.
            EXPECT_EQ(boxes().count(QString::fromUtf8(c.name)), 1) << boxes().toStdString();
            m_boxes.clear();
            EXPECT_LT(priceShown(), 0.0);
            EXPECT_EQ(sheetText.count(QString::fromUtf8(c.name)), 1) << sheetText.toStdString();
            EXPECT_TRUE(sheetText.contains(QStringLiteral("LAMIERATI"))) << sheetText.toStdString();
            EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
        }
        // Cleared: the unit as it was.
        ASSERT_NO_FATAL_FAILURE(duoAccessories({c.box}));
        EXPECT_EQ(unit().GetNumSezioni(), sections);
        EXPECT_EQ(ofKind(3).size(), 1);
        EXPECT_NEAR(priceShown(), bare, 0.005) << sheetText.toStdString();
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
