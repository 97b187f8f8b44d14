// The unit's air treatment in the running program: a unit made through
// "Start..." and the size wizard calculates its treatments, with the design
// air of the wizard's treatments tab; the air that reaches its coils follows
// from it, so a cooling coil after a calculated plate exchanger takes the
// plate's supply outlet and a heating coil takes the winter air through its
// "C° / %" button, and a saved unit comes back with the same conditions.

#include "ProgramFixture.h"

#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "app/DlgStart.h"
#include "calc/Gas.h"
#include "core/NumberText.h"
#include "offer/Offer.h"
#include "platform/ProgramMessages.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "sections/recovery/ui/RecupTabView.h"
#include "wizard/SelAHUDlgPageTrat.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

using qv::test::whenModal;

class UnitTreatmentAppTest : public qv::test::RunningProgramTest {
protected:
    void startWithCoilLibrary()
    {
        start([](qv::test::Installation &inst) {
            const QString lib = QStringLiteral("/libCalcdllPROK.so");
            ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + lib, inst.root() + lib));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    // "Start..." with the series' button, the flow, the first size found;
    // on the treatments tab the given fields typed; OK.
    void newUnit(int startButton, int serie, const QString &flow, const QHash<int, QString> &treatment = {})
    {
        auto answer = qv::test::WizardAnswer().series(serie).flow(flow).velocity(QStringLiteral("2.8"));
        answer.beforeOk([this, treatment](CSelAHUDlgSheet *w) {
            CSelAHUDlgPageTrat *trat = qv::test::openTreatmentsTab(w);
            if (trat && trat->isCreated()) {
                m_switches = {trat->controlAs<QCheckBox>(1107)->isChecked(),
                              trat->controlAs<QCheckBox>(1099)->isChecked()};
                for (auto it = treatment.cbegin(); it != treatment.cend(); ++it)
                    type(trat->controlAs<QLineEdit>(it.key()), it.value());
            }
        });
        m_boxes.clear();
        newUnitFromStart(startButton, answer);
        QCoreApplication::processEvents();
    }
    // F3 as the price sheet's OK leaves it, then "Salva".
    void save()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        RunningProgramTest::save();
    }
    void reopen(int idOffer)
    {
        frame->document()->SetModifiedFlag(false);
        ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(idOffer)), 1) << boxes();
        QCoreApplication::processEvents();
    }
    int indexOf(int kind)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i)->m_nTipo == kind)
                return i;
        return -1;
    }
    template <class Page> Page *show(int index)
    {
        qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(index), 0);
        QCoreApplication::processEvents();
        CBaseSect *s = unit().GetSezione(index);
        for (Page *p : frame->findChildren<Page *>())
            if (p->m_pSezione == s)
                return p;
        return nullptr;
    }
    static void type(QLineEdit *e, const QString &text)
    {
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    std::string boxes() const { return m_boxes.texts().join(QLatin1Char('|')).toStdString(); }

    // The treatment conditions a save must keep.
    struct Conditions {
        int calc, rec, post, checkPost, checkCold;
        double values[15];
        bool operator==(const Conditions &) const = default;
    };
    Conditions conditions()
    {
        COffer &u = unit();
        return {u.CALCOLATRATTAMENTI, u.CALCOLOREC, u.CALCOLOPOST, u.VERIFICAPOST, u.VERIFICAFREDDA,
                {u.TEMPPOST, u.POTPOST, u.TLINFREDDAVER, u.TEMPESTESTERNA, u.UMESTESTERNA, u.PORTESTESTERNA, u.TEMPESTRICIR, u.UMESTRICIR, u.PORTESTRICIR,
                 u.TEMPINVESTERNA, u.UMINVESTERNA, u.PORTINVESTERNA, u.TEMPINVRICIR, u.UMINVRICIR, u.PORTINVRICIR}};
    }

    std::pair<bool, bool> m_switches{false, false};
};

// A Korvin KOR-030 (a plate exchanger where the branches cross, then the
// cooling coil): the wizard leaves it with its treatments calculated, and
// the coil's "C° / %" takes the plate's summer supply outlet.
TEST_F(UnitTreatmentAppTest, AWizardUnitsCoilAfterThePlateTakesThePlatesOutletAndKeepsItThroughASave)
{
    startWithCoilLibrary();
    newUnit(1038, 10, QStringLiteral("3000"));
    ASSERT_EQ(unit().sigla, QStringLiteral("KOR-030")) << boxes();
    // The treatments tab showed the unit's switches on, and the unit keeps them.
    EXPECT_TRUE(m_switches.first);
    EXPECT_TRUE(m_switches.second);
    EXPECT_EQ(unit().CALCOLATRATTAMENTI, 1);
    EXPECT_EQ(unit().CALCOLOREC, 1);
    EXPECT_EQ(unit().CALCOLOPOST, 1);
    // The cooling coils' winter check starts with liquid at 45 °C.
    EXPECT_DOUBLE_EQ(unit().TLINFREDDAVER, 45.0);
    // All the outdoor air goes through the plate: nothing recirculates, and
    // the coils' air is the outdoor design air of each season.
    EXPECT_EQ(unit().PORTINVRICIR, 0);
    EXPECT_EQ(unit().PORTESTRICIR, 0);
    EXPECT_EQ(unit().PORTESTESTERNA, 3000);
    EXPECT_DOUBLE_EQ(unit().TempIngressoInv, unit().TEMPINVESTERNA);
    EXPECT_DOUBLE_EQ(unit().UmIngressoInv, unit().UMINVESTERNA);
    EXPECT_DOUBLE_EQ(unit().TempIngressoEst, unit().TEMPESTESTERNA);
    EXPECT_DOUBLE_EQ(unit().UmIngressoEst, unit().UMESTESTERNA);
    EXPECT_NE(unit().TempIngressoEst, 0.0);
    EXPECT_GT(unit().UmIngressoEst, 0.0);

    const int platePos = indexOf(22), coilPos = indexOf(3);
    ASSERT_EQ(unit().PosRipresa, platePos);
    ASSERT_EQ(coilPos, platePos + 1);
    auto *plate = dynamic_cast<CRecupStaticoSect *>(unit().GetSezione(platePos));
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(coilPos));
    ASSERT_TRUE(plate && coil);

    // The plate calculated on its page, summer calculation on.
    auto *tabs = show<CRecupTabView>(platePos);
    ASSERT_NE(tabs, nullptr);
    auto *platePage = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
    ASSERT_NE(platePage, nullptr);
    if (QCheckBox *summer = platePage->Check(1497); summer && !summer->isChecked())
        summer->click();
    m_boxes.clear();
    platePage->CalcButton()->click();
    ASSERT_TRUE(plate->IsCalcolata()) << boxes();
    ASSERT_TRUE(plate->IsSummerCalculation());
    const double outdoor = platePage->Edit(1490)->text().toDouble();
    const double extract = platePage->Edit(1491)->text().toDouble();
    const double plateOut = plate->GetSummerOutletTemp();
    ASSERT_GT(plateOut, std::min(outdoor, extract));
    ASSERT_LT(plateOut, std::max(outdoor, extract));

    // "C° / %" on the coil: the plate's summer supply outlet, two decimals.
    auto *coilPage = show<CBatteriaBaseView>(coilPos);
    ASSERT_NE(coilPage, nullptr);
    auto *button = qobject_cast<QPushButton *>(coilPage->Control(1050));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    coil->Tgin = 40.0; // whatever the coil held before
    button->click();
    EXPECT_DOUBLE_EQ(coil->Tgin, RoundToDecimals(plateOut, 2));
    EXPECT_DOUBLE_EQ(coil->Umgin, RoundToDecimals(plate->GetSummerOutletHumidity(), 2));
    // Its winter check takes the winter air reaching the coil, the plate's
    // winter supply outlet (warmer than the outdoor air), and the check tab
    // shows it.
    EXPECT_DOUBLE_EQ(coil->TGINVER, RoundToDecimals(plate->GetWinterOutletTemp(), 2));
    EXPECT_DOUBLE_EQ(coil->UMGINVER, RoundToDecimals(plate->GetWinterOutletHumidity(), 2));
    EXPECT_GT(coil->TGINVER, unit().TempIngressoInv);
    CBatteriaVerificaPage *check = nullptr;
    for (CBatteriaVerificaPage *p : frame->findChildren<CBatteriaVerificaPage *>())
        if (p->m_pSezione == coil)
            check = p;
    ASSERT_NE(check, nullptr);
    EXPECT_DOUBLE_EQ(check->Edit(1009)->text().toDouble(), coil->TGINVER);
    m_boxes.clear();
    coilPage->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes();
    EXPECT_LT(coil->Tgout, coil->Tgin);
    const double coilIn = coil->Tgin, coilHum = coil->Umgin;

    // Saved and opened again: the same treatment conditions, the same coil air.
    const Conditions before = conditions();
    save();
    const int idOffer = unit().IDOffer;
    ASSERT_GT(idOffer, 0) << boxes();
    reopen(idOffer);
    EXPECT_TRUE(conditions() == before);
    // The coils' air comes back with the conditions (the coil's check
    // inlet, never set, does not replace it with 0 °C / 0 %).
    EXPECT_DOUBLE_EQ(unit().TempIngressoEst, unit().TEMPESTESTERNA);
    EXPECT_DOUBLE_EQ(unit().TempIngressoInv, unit().TEMPINVESTERNA);
    EXPECT_DOUBLE_EQ(unit().UmIngressoInv, unit().UMINVESTERNA);
    auto *again = dynamic_cast<CBatteriaSect *>(unit().GetSezione(indexOf(3)));
    ASSERT_NE(again, nullptr);
    EXPECT_DOUBLE_EQ(again->Tgin, coilIn);
    EXPECT_DOUBLE_EQ(again->Umgin, coilHum);
}

// The cooling coil after the KOR-030's plate follows the plate: its inlet is
// the plate's summer supply outlet, which a hand calculation finds again from
// the plate's own summer temperature efficiency,
//   t_out = t_oa + eff x (t_ea - t_oa).
// On a catalogue unit the plate page shows the unit's design air greyed (it
// comes from the wizard's treatments tab); what the user changes there is
// the summer calculation: switched off and the plate calculated again, the
// coil gets the outdoor air; on again, the plate's outlet once more.
TEST_F(UnitTreatmentAppTest, TheCoilAfterThePlateTakesTheOutletOfThePlateAsItChanges)
{
    startWithCoilLibrary();
    newUnit(1038, 10, QStringLiteral("3000"));
    ASSERT_EQ(unit().sigla, QStringLiteral("KOR-030")) << boxes();
    const int platePos = indexOf(22), coilPos = indexOf(3);
    ASSERT_EQ(coilPos, platePos + 1);
    auto *plate = dynamic_cast<CRecupStaticoSect *>(unit().GetSezione(platePos));
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(coilPos));
    ASSERT_TRUE(plate && coil);

    struct Summer {
        double outdoor, extract, efficiency, outlet;
    };
    // The plate page as a user leaves it: the summer calculation switched
    // as asked, Calculate.
    const auto calculatePlate = [&](bool summerOn) -> Summer {
        auto *tabs = show<CRecupTabView>(platePos);
        auto *page = tabs ? qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0)) : nullptr;
        if (!page) {
            ADD_FAILURE() << "no plate page";
            return {};
        }
        // The design air is the unit's, shown and not typed here.
        EXPECT_FALSE(page->Edit(1490)->isEnabled());
        EXPECT_DOUBLE_EQ(page->Edit(1490)->text().toDouble(), unit().TEMPESTESTERNA);
        if (QCheckBox *summer = page->Check(1497); summer && summer->isChecked() != summerOn)
            summer->click();
        m_boxes.clear();
        page->CalcButton()->click();
        EXPECT_TRUE(plate->IsCalcolata()) << boxes();
        EXPECT_EQ(plate->IsSummerCalculation(), summerOn);
        return {page->Edit(1490)->text().toDouble(), page->Edit(1491)->text().toDouble(),
                plate->result2.dryEfficiency[1], plate->GetSummerOutletTemp()};
    };
    const auto handWorked = [](const Summer &s) { return s.outdoor + s.efficiency / 100 * (s.extract - s.outdoor); };
    // The coil page: the inlet typed as something else, then "C° / %"
    // and Calculate.
    const auto coilInlet = [&]() -> double {
        auto *page = show<CBatteriaBaseView>(coilPos);
        if (!page) {
            ADD_FAILURE() << "no coil page";
            return 0;
        }
        type(page->Edit(1009), QStringLiteral("40"));
        auto *button = qobject_cast<QPushButton *>(page->Control(1050));
        EXPECT_TRUE(button && button->isEnabled());
        if (button)
            button->click();
        m_boxes.clear();
        page->CalcButton()->click();
        EXPECT_TRUE(coil->IsCalcolata()) << boxes();
        EXPECT_LT(coil->Tgout, coil->Tgin);
        // The page shows the inlet the calculation used.
        EXPECT_DOUBLE_EQ(page->Edit(1009)->text().toDouble(), coil->Tgin);
        return coil->Tgin;
    };

    const Summer first = calculatePlate(true);
    ASSERT_GT(first.efficiency, 0.0);
    ASSERT_LT(first.efficiency, 100.0);
    ASSERT_GT(first.outdoor, first.extract + 1.0);
    EXPECT_NEAR(first.outlet, handWorked(first), 0.1);
    EXPECT_DOUBLE_EQ(coilInlet(), RoundToDecimals(first.outlet, 2));
    EXPECT_DOUBLE_EQ(coil->Umgin, RoundToDecimals(plate->GetSummerOutletHumidity(), 2));

    // No summer calculation: the coil takes the summer outdoor air.
    calculatePlate(false);
    EXPECT_DOUBLE_EQ(coilInlet(), first.outdoor);
    EXPECT_DOUBLE_EQ(coil->Umgin, unit().UMESTESTERNA);

    // On again: the plate's outlet once more, the same hand-worked figure.
    const Summer again = calculatePlate(true);
    EXPECT_NEAR(again.outlet, handWorked(again), 0.1);
    EXPECT_DOUBLE_EQ(again.outlet, first.outlet);
    EXPECT_DOUBLE_EQ(coilInlet(), RoundToDecimals(again.outlet, 2));
}

// The wizard's treatments tab asks for the air each line treats. A Korvin
// (KOR-021, 2,000 m3/h) draws outdoor air through its plate exchanger: the
// tab shows the outdoor air of both seasons beside the recirculated (extract)
// air, what is typed there is the air the plate takes on its page, and its
// winter supply outlet, between the two, is what the coil after it gets. A
// Pradel stands in the room and takes no outdoor air: its tab asks for the
// room air alone.
TEST_F(UnitTreatmentAppTest, TheTreatmentsTabAsksForTheAirTheLineTakesIn)
{
    startWithCoilLibrary();
    struct Line {
        int startButton, serie;
        const char *flow;
        bool outdoorAir;
    };
    const Line lines[] = {{1038, 10, "2000", true}, {1037, 9, "1000", false}};
    for (const Line &line : lines) {
        SCOPED_TRACE(line.serie);
        QHash<int, bool> shown;
        auto answer = qv::test::WizardAnswer().series(line.serie).flow(QLatin1String(line.flow)).velocity(QStringLiteral("2.8"));
        answer.beforeOk([&](CSelAHUDlgSheet *w) {
            CSelAHUDlgPageTrat *trat = qv::test::openTreatmentsTab(w);
            if (!trat || !trat->isCreated())
                return;
            for (int id : {1191, 1193, 1009, 1010, 1015, 1016, 1192, 1194, 1012, 1013, 1018, 1019})
                shown.insert(id, trat->control(id) && trat->control(id)->isVisibleTo(trat));
            if (line.outdoorAir)
                for (const auto &[id, typed] : {std::pair{1009, "33"}, std::pair{1010, "45"}, std::pair{1015, "-12"},
                                                std::pair{1016, "85"}})
                    type(trat->controlAs<QLineEdit>(id), QLatin1String(typed));
        });
        m_boxes.clear();
        newUnitFromStart(line.startButton, answer);
        QCoreApplication::processEvents();
        ASSERT_EQ(unit().SERIEMAC, line.serie) << boxes();
        ASSERT_FALSE(shown.isEmpty());
        for (int id : {1191, 1193, 1009, 1010, 1015, 1016})
            EXPECT_EQ(shown.value(id), line.outdoorAir) << id;
        for (int id : {1192, 1194, 1012, 1013, 1018, 1019})
            EXPECT_TRUE(shown.value(id)) << id;
        if (!line.outdoorAir)
            continue;
        ASSERT_EQ(unit().sigla, QStringLiteral("KOR-021"));
        EXPECT_DOUBLE_EQ(unit().TEMPESTESTERNA, 33.0);
        EXPECT_DOUBLE_EQ(unit().UMESTESTERNA, 45.0);
        EXPECT_DOUBLE_EQ(unit().TEMPINVESTERNA, -12.0);
        EXPECT_DOUBLE_EQ(unit().UMINVESTERNA, 85.0);
        // The plate's page: the outdoor air typed on the tab.
        const int platePos = indexOf(22), coilPos = indexOf(3);
        ASSERT_GE(platePos, 0);
        ASSERT_EQ(coilPos, platePos + 1);
        auto *plate = dynamic_cast<CRecupStaticoSect *>(unit().GetSezione(platePos));
        auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(coilPos));
        ASSERT_TRUE(plate && coil);
        auto *tabs = show<CRecupTabView>(platePos);
        ASSERT_NE(tabs, nullptr);
        auto *page = qobject_cast<CRecupStaticoView *>(tabs->GetTabView(0));
        ASSERT_NE(page, nullptr);
        EXPECT_DOUBLE_EQ(page->Edit(1011)->text().toDouble(), -12.0);
        EXPECT_DOUBLE_EQ(page->Edit(1019)->text().toDouble(), 85.0);
        EXPECT_DOUBLE_EQ(page->Edit(1490)->text().toDouble(), 33.0);
        EXPECT_DOUBLE_EQ(page->Edit(1492)->text().toDouble(), 45.0);
        m_boxes.clear();
        page->CalcButton()->click();
        ASSERT_TRUE(plate->IsCalcolata()) << boxes();
        const double extract = page->Edit(1012)->text().toDouble();
        const double winterOut = plate->GetWinterOutletTemp();
        EXPECT_GT(winterOut, -12.0);
        EXPECT_LT(winterOut, extract);
        // The coil's winter check takes the plate's winter supply outlet.
        auto *coilPage = show<CBatteriaBaseView>(coilPos);
        ASSERT_NE(coilPage, nullptr);
        auto *button = qobject_cast<QPushButton *>(coilPage->Control(1050));
        ASSERT_TRUE(button && button->isEnabled());
        button->click();
        EXPECT_DOUBLE_EQ(coil->TGINVER, RoundToDecimals(winterOut, 2));
        frame->document()->SetModifiedFlag(false);
    }
}

// A Brenvik M unit whose winter design air is typed on the wizard's
// treatments tab; a heating coil added to it takes that air with "C° / %",
// whatever it held before.
TEST_F(UnitTreatmentAppTest, AHeatingCoilTakesTheWinterAirOfTheWizard)
{
    startWithCoilLibrary();
    newUnit(1043, 1, QStringLiteral("6000"), {{1015, QStringLiteral("-8")}, {1016, QStringLiteral("70")}});
    ASSERT_EQ(unit().SERIEMAC, 1) << boxes();
    ASSERT_GT(unit().IDMacchina, 0);
    EXPECT_EQ(unit().CALCOLATRATTAMENTI, 1);
    EXPECT_DOUBLE_EQ(unit().TEMPINVESTERNA, -8.0);
    EXPECT_DOUBLE_EQ(unit().UMINVESTERNA, 70.0);
    // No mixing box and no recovery: the coils get the outdoor air alone,
    // whatever flow the treatments tab gave the recirculated air.
    EXPECT_DOUBLE_EQ(unit().TempIngressoInv, -8.0);
    EXPECT_DOUBLE_EQ(unit().UmIngressoInv, 70.0);

    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_INSERTSECTION, quintptr(4) | (0xFFFFu << 16), 65000);
    const int pos = indexOf(4);
    ASSERT_GE(pos, 0);
    auto *coil = dynamic_cast<CBatteriaSect *>(unit().GetSezione(pos));
    auto *page = show<CBatteriaBaseView>(pos);
    ASSERT_TRUE(coil && page);
    auto *button = qobject_cast<QPushButton *>(page->Control(1050));
    ASSERT_NE(button, nullptr);
    coil->Tgin = 12.0;
    coil->Umgin = 40.0;
    button->click();
    EXPECT_DOUBLE_EQ(coil->Tgin, -8.0);
    EXPECT_DOUBLE_EQ(coil->Umgin, 70.0);
}

} // namespace
