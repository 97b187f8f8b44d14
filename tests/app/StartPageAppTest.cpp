// The start page under the unit: what the view pane shows while no section
// page is open. After F3 it summarises the unit as its pages left it: the
// inlet air and the water, the main coil, the electric heater and the fans;
// on a Duo also the return fan and the heat exchanger.

#include "GymnasiumFixture.h"
#include "OfferRoundTripFixture.h"

#include "app/EmptyView.h"
#include "app/Workspace.h"
#include "sections/recovery/RecuperatoreSect.h"

namespace {

class StartPageAppTest : public qv::test::OfferRoundTripTest {
protected:
    CEmptyView *startPage() { return qobject_cast<CEmptyView *>(frame->blankView()); }
    QString shown(int id)
    {
        QLabel *l = startPage()->Control(id);
        return l && l->isVisibleTo(startPage()) ? l->text() : QStringLiteral("<hidden>");
    }
    // The page the pane shows after the price: the start page, as a user sees it.
    void expectStartPageShown()
    {
        auto *pane = frame->findChild<CWorkspaceBar *>();
        ASSERT_NE(pane, nullptr);
        ASSERT_EQ(pane->CurrentView(), frame->blankView());
        ASSERT_TRUE(startPage()->isVisible());
    }
};

// A Pradel (2,000 m3/h) with its heater typed on its page (10 kW), its coil
// and its fan calculated, then F3. The heater is rated on the air that
// reaches it, the unit's winter inlet of 20 C; its outlet is worked by hand:
// 10 kW x 860 / (2,000 m3/h x 0.288) = 14.93 K over 20 C = 34.9 C. The
// coil's and the fan's figures are those their own pages show. A Pradel is
// not a Duo: no return fan and no heat exchanger. The title band names the
// program and its version.
TEST_F(StartPageAppTest, APricedPradelsStartPageShowsItsCoilHeaterAndFan)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(calculatedPradelUnit());
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    frame->ShowSectionView(1000, 0);
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(expectStartPageShown());

    EXPECT_TRUE(CEmptyView::TitleText().startsWith(QStringLiteral("Quarvelo selection software - Version ")));
    EXPECT_EQ(shown(1731), QStringLiteral("Estate"));
    EXPECT_EQ(shown(1732), QStringLiteral("Inverno"));

    // The electric heater.
    EXPECT_EQ(shown(1728), QStringLiteral("Resistenza elettrica"));
    EXPECT_EQ(shown(1033), QStringLiteral("10.00"));
    EXPECT_EQ(unit().TEMPINVRICIR, 20.0);
    EXPECT_EQ(shown(1028), QStringLiteral("34.9"));

    // The cooling coil, as its page rated it.
    CBatteriaSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 3)
            coil = dynamic_cast<CBatteriaSect *>(s);
    ASSERT_NE(coil, nullptr);
    EXPECT_EQ(shown(1726), QStringLiteral("Batteria fredda"));
    EXPECT_EQ(shown(1009), QString::number(coil->Ranghi));
    EXPECT_EQ(shown(1011), QString::number(coil->Potenza / 860.0, 'f', 2));
    EXPECT_EQ(shown(1013), QString::number(coil->Tgout, 'f', 1));
    EXPECT_GT(shown(1011).toDouble(), 0.0);
    // The sensible part is at most the whole.
    EXPECT_LE(shown(1012).toDouble(), shown(1011).toDouble());

    // The supply fan.
    auto *fan = section<CVentMandata>();
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(shown(1021), QString::number(fan->AbsorbedPower(), 'f', 2));
    EXPECT_GT(shown(1021).toDouble(), 0.0);
    EXPECT_EQ(shown(1031), QString::number(fan->stautile, 'f', 0));

    // The inlet air and the water the unit was made for.
    // A Pradel takes its room's air alone: its inlet is the room air.
    EXPECT_EQ(shown(1025), QStringLiteral("%1 °C - %2 % ").arg(QString::number(unit().TEMPESTRICIR, 'f', 1),
                                                                 QString::number(unit().UMESTRICIR, 'f', 0)));
    EXPECT_EQ(shown(1026), QStringLiteral("20.0 °C - %1 % ").arg(QString::number(unit().UMINVRICIR, 'f', 0)));
    EXPECT_TRUE(shown(1027).endsWith(QStringLiteral(" °C"))) << shown(1027).toStdString();

    // Not a Duo.
    for (int id : {1740, 1032, 1037, 1741, 1038, 1043})
        EXPECT_EQ(shown(id), QStringLiteral("<hidden>")) << id;
}

// A Pradel fresh from "Start...": its coil comes uncalculated, so the page
// shows no coil block; once the coil is calculated on its page and the user
// comes back to the start page, the block is there.
TEST_F(StartPageAppTest, ACoilShowsOnlyOnceCalculated)
{
    startProgram();
    newPradelUnit();
    CBatteriaSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 3)
            coil = dynamic_cast<CBatteriaSect *>(s);
    ASSERT_NE(coil, nullptr);
    ASSERT_FALSE(coil->IsCalcolata());
    frame->ShowSectionView(1000, 0);
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(expectStartPageShown());
    EXPECT_EQ(shown(1726), QStringLiteral("<hidden>"));
    EXPECT_EQ(shown(1009), QStringLiteral("<hidden>"));

    showSection(coil);
    pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    frame->ShowSectionView(1000, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(1726), QStringLiteral("Batteria fredda"));
    EXPECT_EQ(shown(1011), QString::number(coil->Potenza / 860.0, 'f', 2));
}

// A Duo (2,000 m3/h, both fans rated by the wizard): the return fan's column
// and the wheel's winter and summer results are shown, in the words of the
// page's language.
TEST_F(StartPageAppTest, ADuosStartPageShowsItsReturnFanAndHeatExchanger)
{
    startWithLibraries();
    // Before any unit: the band alone.
    for (int id : {1731, 1025, 1726, 1729, 1741, 1038})
        EXPECT_EQ(shown(id), QStringLiteral("<hidden>")) << id;
    newUnitFromStart(1636, qv::test::WizardAnswer().flow(QStringLiteral("2000")));
    ASSERT_EQ(unit().SERIEMAC, 8) << boxes().toStdString();
    price();
    ASSERT_TRUE(unit().HasPrice()) << sheetText.toStdString() << boxes().toStdString();
    frame->ShowSectionView(1000, 0);
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(expectStartPageShown());

    // Its two-pipe coil has no winter check yet: no heating stage of zeros.
    EXPECT_EQ(shown(1727), QStringLiteral("<hidden>"));
    EXPECT_EQ(shown(1735), QStringLiteral("Mandata"));
    EXPECT_EQ(shown(1740), QStringLiteral("Ripresa"));
    CVentMandata *ret = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (auto *f = dynamic_cast<CVentMandata *>(s); f && f->ISRIPRESA)
            ret = f;
    ASSERT_NE(ret, nullptr);
    EXPECT_EQ(shown(1032), QString::number(ret->AbsorbedPower(), 'f', 2));
    EXPECT_GT(shown(1032).toDouble(), 0.0);

    auto *wheel = section<CRecuperatoreSect>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(shown(1741), QStringLiteral("Recuperatore di calore"));
    EXPECT_EQ(shown(1040), QString::number(wheel->result.supplyOutTemp, 'f', 2));
    EXPECT_EQ(shown(1038), QString::number(wheel->result.power, 'f', 2));
    EXPECT_GT(shown(1038).toDouble(), 0.0);
    // The wheel's efficiency at the flows, as its page shows it, winter and
    // summer check.
    EXPECT_EQ(shown(1039), QString::number(wheel->result.efficiency[0], 'f', 2));
    EXPECT_GT(shown(1039).toDouble(), 50.0);
    EXPECT_EQ(shown(1042), QString::number(wheel->result2.efficiency[0], 'f', 2));
    EXPECT_GT(shown(1042).toDouble(), 50.0);
    // Winter: the outdoor air leaves the wheel warmer than it came in, and
    // colder than the room air that warmed it.
    EXPECT_GT(shown(1040).toDouble(), wheel->TEMPESTERNA);
    EXPECT_LT(shown(1040).toDouble(), wheel->TEMPESPULSA);
}

// A template after a priced Duo, in the same program: the start page in
// view follows the new unit at once. The template's coils and fans come
// uncalculated and a Brenvik M is not a Duo, so nothing of the Duo's coil,
// fans or wheel stays on it.
TEST_F(StartPageAppTest, ATemplateMadeAfterADuoShowsNothingOfTheDuo)
{
    startWithLibraries();
    newUnitFromStart(1636, qv::test::WizardAnswer().flow(QStringLiteral("2000")));
    ASSERT_EQ(unit().SERIEMAC, 8) << boxes().toStdString();
    price();
    frame->ShowSectionView(1000, 0);
    QCoreApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(expectStartPageShown());
    ASSERT_EQ(shown(1735), QStringLiteral("Mandata"));
    ASSERT_NE(shown(1009), QStringLiteral("<hidden>"));

    m_boxes.clear();
    m_boxes.script(IDNO); // the Duo is not saved
    bool seen = false;
    qv::test::answerTemplateDialog(QStringLiteral("Brenvik M mandata"), QStringLiteral("6000"), QStringLiteral("5"),
                                   &seen);
    command(32866);
    ASSERT_TRUE(seen);
    ASSERT_EQ(unit().SERIEMAC, 1) << boxes().toStdString();
    QCoreApplication::processEvents();
    ASSERT_TRUE(startPage()->isVisible());
    for (int id : {1726, 1009, 1011, 1727, 1729, 1021, 1740, 1032, 1741, 1038})
        EXPECT_EQ(shown(id), QStringLiteral("<hidden>")) << id;
    EXPECT_NE(shown(1025), QStringLiteral("<hidden>"));
}

class StartPageGymnasiumTest : public qv::test::GymnasiumTest {};

// 2026-3 opened from the archive: an all-fresh-air unit, so its inlet air is
// the outdoor air (winter -5 C), not the room's; its one coil
// heats (the heating coil's block), rated as stored: 22 C out of -5 C at
// 6,000 m3/h is 27 K x 6,000 x 0.288 / 860 = 54.25 kW by hand (the engine's
// air properties within 1 %).
TEST_F(StartPageGymnasiumTest, AnOpenedFreshAirUnitShowsTheOutdoorAirAndItsHeatingCoil)
{
    ASSERT_NO_FATAL_FAILURE(openGymnasium());
    ASSERT_TRUE(coil->IsCalcolata());
    frame->ShowSectionView(1000, 0);
    QCoreApplication::processEvents();
    auto *page = qobject_cast<CEmptyView *>(frame->blankView());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    const auto shown = [page](int id) {
        QLabel *l = page->Control(id);
        return l && l->isVisibleTo(page) ? l->text() : QStringLiteral("<hidden>");
    };
    EXPECT_EQ(shown(1026).left(8), QStringLiteral("-5.0 °C "));
    EXPECT_EQ(shown(1726), QStringLiteral("<hidden>"));
    EXPECT_EQ(shown(1727), QStringLiteral("Batteria calda"));
    EXPECT_EQ(shown(1019), QStringLiteral("22.0"));
    EXPECT_NEAR(shown(1017).toDouble(), 54.25, 0.55);
    EXPECT_EQ(shown(1017), shown(1018)); // a heating coil's capacity is all sensible
}

} // namespace
