// The check of a chosen coil in the running program: on the direct-expansion
// coil of the Brenvik M template (its check tab, the coil checked as the
// condenser it is in heat-pump operation) and on the heating water coil of
// offer 2026-3 (reopened from the archive): air as warm as the liquid is not
// checked, a target one kelvin below the coil's own outlet holds and states
// the coil at the target, one kelvin above does not; a liquid flow given
// sets the liquid's outlet. Then the dispatch by maker with fakes of the
// makers' libraries: each maker's input record and its store table (the 3S
// blocks by byte offset), the refusals and a library that is not there.

#include "EvaporatorFixture.h"

#include "calc/Gas.h"
#include "core/Options.h"
#include "sections/coils/CoilCheck.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"

#include <QTabWidget>

namespace {

using qv::test::EvaporatorPageTest;

class CoilCheckTest : public EvaporatorPageTest {
protected:
    void TearDown() override
    {
        qv::ResetCheckLibraries();
        EvaporatorPageTest::TearDown();
    }
    void fill(CBatteriaVerificaPage *check, int id, const QString &text)
    {
        check->Edit(id)->selectAll();
        QTest::keyClick(check->Edit(id), Qt::Key_Backspace);
        QTest::keyClicks(check->Edit(id), text);
    }
    void run(CBatteriaVerificaPage *check)
    {
        m_boxes.clear();
        QTest::mouseClick(check->CalcButton(), Qt::LeftButton);
    }
    // The heating water coil of offer 2026-3, reopened from the archive,
    // and a check page on it.
    CBatteriaSect *openWaterCoil()
    {
        reopen(3, 2026);
        for (CBaseSect *s : unit().Sezioni())
            if (s->GetTipo() == 4)
                return dynamic_cast<CBatteriaSect *>(s);
        return nullptr;
    }
    // The air's enthalpy rise at the supply flow and 1.204 kg/m³, kcal/h,
    // from the inlet to the target at the inlet's humidity ratio (h = 1.006 t
    // + x (2501 + 1.86 t) kJ/kg, x from the inlet state).
    double handWorked(double tIn, double rhIn, double tOut, double v) const
    {
        CGas gas;
        const double x = gas.GetHumidityRatio(tIn, rhIn, 1.013, false) / 1000.0;
        const auto h = [x](double t) { return (1.006 * t + x * (2501.0 + 1.86 * t)) * 1000.0; };
        return std::fabs(h(tOut) - h(tIn)) * v * 1.204 / 4185.0;
    }
    // The target cases on a check page whose inlet and liquid are typed.
    void targetCases(CBatteriaSect *coil, CBatteriaVerificaPage *check, double tIn, double rhIn)
    {
        // Nothing when the air comes as warm as the liquid: the line says
        // so and no figures stay.
        fill(check, 1009, QStringLiteral("20"));
        fill(check, 1013, QStringLiteral("20"));
        run(check);
        EXPECT_EQ(coil->VERIFICA, 0);
        EXPECT_DOUBLE_EQ(coil->TGOUTVER, 0.0);
        EXPECT_DOUBLE_EQ(coil->POTENZAVER, 0.0);
        EXPECT_TRUE(check->Label(1499)->text().startsWith(InterfaceLanguage().GetText(948700).left(20)))
            << check->Label(1499)->text().toStdString();

        // The coil's own outlet at these conditions: the largest capacity.
        fill(check, 1009, QString::number(tIn));
        fill(check, 1010, QString::number(rhIn));
        fill(check, 1013, QStringLiteral("45"));
        OptionValues.insert(QStringLiteral("RESAMASSIMA"), 1);
        run(check);
        OptionValues.insert(QStringLiteral("RESAMASSIMA"), 0);
        ASSERT_EQ(coil->VERIFICA, 1) << check->Label(1499)->text().toStdString();
        const double own = coil->TGOUTVER;
        ASSERT_GT(own, tIn + 2.0);
        EXPECT_DOUBLE_EQ(coil->TEMPUSCITAFREDDAVER, own);

        // One kelvin below it: the check holds and states the coil at the target.
        check->Combo(1029)->setCurrentIndex(2);
        fill(check, 1011, QString::number(own - 1.0, 'f', 6));
        run(check);
        EXPECT_EQ(coil->VERIFICA, 1) << check->Label(1499)->text().toStdString();
        EXPECT_NEAR(coil->TGOUTVER, own - 1.0, 1e-6);
        const double v = unit().GetPortataAt(99);
        EXPECT_GT(v, 0.0);
        const double q = handWorked(tIn, rhIn, own - 1.0, v);
        EXPECT_NEAR(coil->POTENZAVER, q, q * 0.003);
        EXPECT_TRUE(check->Label(1499)->text().isEmpty());

        // One kelvin above: it does not, and says so.
        fill(check, 1011, QString::number(own + 1.0, 'f', 6));
        run(check);
        EXPECT_EQ(coil->VERIFICA, 0);
        EXPECT_EQ(check->Label(1499)->text(), InterfaceLanguage().GetText(30310));
    }
};

// The direct-expansion coil's check tab: "Temperatura di condensazione",
// "kg/h", no velocity warning; the coil checked as a condenser.
TEST_F(CoilCheckTest, TheDirectExpansionCoilsCheckTab)
{
    startProgram();
    openTemplate();
    openCoilPage();
    designConditions();
    calculate();
    ASSERT_GT(coil->Ranghi, 0) << boxes().toStdString();
    auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    auto *check = qobject_cast<CBatteriaVerificaPage *>(tabs->currentWidget());
    if (!check)
        check = tabs->currentWidget()->findChild<CBatteriaVerificaPage *>();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->Label(1032)->text(), InterfaceLanguage().GetText(47120));
    EXPECT_EQ(check->Label(1594)->text(), QStringLiteral("kg/h"));
    EXPECT_EQ(check->Combo(1018)->count(), 1);
    EXPECT_TRUE(check->Combo(1018)->itemText(0).contains(QStringLiteral("kg/h")));
    ASSERT_TRUE(check->CalcButton()->isEnabled());

    // No refrigerant flow given: the check states the coil at its target.
    fill(check, 1034, QStringLiteral("0"));
    targetCases(coil, check, 5.0, 80.0);
    // The condenser's results: its refrigerant flow, condensing pressure and
    // saturation drop; no velocity warning on an evaporator.
    fill(check, 1011, QStringLiteral("6"));
    run(check);
    EXPECT_EQ(coil->VERIFICA, 1);
    EXPECT_GT(coil->PortataLiqVerCalc, 0.0);
    EXPECT_GT(coil->ValoreDXVer1, 20.0);   // R410A at 45 °C: about 27 bar
    EXPECT_TRUE(check->Label(1499)->text().isEmpty());
    EXPECT_TRUE(check->Label(1147)->styleSheet().isEmpty());
    // The design result of the coil is untouched.
    EXPECT_GT(coil->Ranghi, 0);
    EXPECT_LT(coil->Tgout, coil->Tgin);
}

// The heating water coil of offer 2026-3: the same cases, and a liquid flow
// given: the liquid leaves at TLINVER - POTENZAVER / M, M the liquid's mass
// flow the library found, or, when the library gives none, the flow given
// times the water's heat capacity per litre.
TEST_F(CoilCheckTest, TheWaterCoilOfOffer2026Of3)
{
    startProgram();
    CBatteriaSect *coil = openWaterCoil();
    ASSERT_NE(coil, nullptr) << boxes().toStdString();
    ASSERT_GT(coil->Ranghi, 0);
    CBatteriaVerificaPage check(m_app->document(), coil);
    check.OnInitialUpdate();
    check.show();
    EXPECT_EQ(check.Label(1594)->text(), QStringLiteral("dm³/h"));
    targetCases(coil, &check, -5.0, 80.0);

    // A liquid flow given: M from the library's liquid mass flow.
    COILMULTIRESULT seen;
    const auto real = qv::CheckLibraries().dbm;
    qv::CheckLibraries().dbm = [&seen, real](const double *in, COILMULTIRESULT &out) {
        const int r = real(in, out);
        seen = out;
        return r;
    };
    check.Combo(1018)->setCurrentIndex(1);
    fill(&check, 1034, QStringLiteral("4500"));
    fill(&check, 1013, QStringLiteral("50"));
    fill(&check, 1011, QStringLiteral("0"));
    run(&check);
    ASSERT_EQ(coil->VERIFICA, 1) << check.Label(1499)->text().toStdString();
    ASSERT_GT(seen.GetDouble(8), 0.0);
    EXPECT_NEAR(coil->TLOUTVER, 50.0 - coil->POTENZAVER / seen.GetDouble(8), 1e-9);

    // A library without the liquid's mass flow: the flow given (4500 l/h)
    // times water's 0.9866 kcal/(l K) at 50 °C.
    qv::CheckLibraries().dbm = [real](const double *in, COILMULTIRESULT &out) {
        const int r = real(in, out);
        out.Set(8, QVariant());
        return r;
    };
    run(&check);
    ASSERT_EQ(coil->VERIFICA, 1);
    EXPECT_NEAR(coil->TLOUTVER, 50.0 - coil->POTENZAVER / (4500.0 * 0.9866), 0.02);

    // A library that is not there: the check has no result and its line
    // names the missing entry.
    qv::CheckLibraries().dbm = nullptr;
    run(&check);
    EXPECT_EQ(coil->VERIFICA, 0);
    EXPECT_EQ(coil->POTENZAVER, 0.0);
    EXPECT_TRUE(check.Label(1499)->text().contains(QStringLiteral("CalcdllPROK"))) << check.Label(1499)->text().toStdString();
    EXPECT_TRUE(check.Label(1147)->styleSheet().isEmpty());
}

// ---- the dispatch by maker with fakes of the makers' libraries ---------------

class RecordingPage : public qv::CoilCheckPage {
public:
    void LoadControls() override { ++loads; }
    void ShowWarning(const QString &text) override { warning = text; }
    void SetLiquidVelocity(double v) override { velocity = v; }
    int loads = 0;
    QString warning;
    double velocity = 0.0;
};

// An answer whose element i holds 1000 + i (texts where the maker's test
// reads a text), so that every member shows which element it came from.
COILMULTIRESULT numbered()
{
    COILMULTIRESULT out;
    for (int i = 0; i < COILMULTIRESULT::Size; ++i)
        out.Set(i, 1000.0 + i);
    out.Set(68, QString());
    out.Set(90, QStringLiteral("  "));
    return out;
}

TEST_F(CoilCheckTest, TheStoreTableOfEveryMaker)
{
    startProgram();
    CBatteriaSect *coil = openWaterCoil();
    ASSERT_NE(coil, nullptr);
    coil->TGINVER = -5.0;
    coil->UMGINVER = 0.0;   // dry air: the target step keeps to the sensible heat
    coil->TLINVER = 50.0;
    coil->TLOUTVER = 40.0;
    coil->PORTATALIQVER = 4500.0;
    coil->PortataVerData = 1;
    coil->TIPOPOTENZAVER = 0;
    coil->TEMPUSCITAFREDDAVER = 0.0;   // any capacity holds: the stored values stay
    coil->ASECCOHC = 0.1;
    coil->BSECCOHC = 0.2;
    coil->CSECCOHC = 0.3;
    coil->DSECCOHC = 0.4;
    coil->DatoAletta = (2 << 16) | 110;
    coil->DatoTubo = (1 << 16) | 400;
    qv::CheckRecord seen{};
    const auto r2 = [](double v) { return RoundToDecimals(v, 2); };
    qv::CoilCheckLibraries &libs = qv::CheckLibraries();
    const auto record = [&seen](const double *in, COILMULTIRESULT &out) {
        std::copy(in, in + 100, seen.begin());
        out = numbered();
        return 1;
    };
    libs.hidria = libs.faco = libs.kfl = libs.hccoils = record;
    libs.tpsCalculate = [&seen](const double *in, const QString &, int kind) {
        std::copy(in, in + 100, seen.begin());
        return kind == 1 ? 5 : 0;
    };
    libs.tpsGetResult = [](COILMULTIRESULT &out, int) {
        out = numbered();
        return 0;
    };
    struct Stored {
        double flow, tOut, rhOut, dpAir, tLiqOut, capacity, velocity, dpLiq;
    };
    const auto stored = [&] {
        return Stored{coil->PortataLiqVerCalc, coil->TGOUTVER, coil->UMGOUTVER, coil->DpAirVer,
                      coil->TLOUTVER,          coil->POTENZAVER, coil->VelLiqVer, coil->DpLiqVer};
    };
    const auto e = [](int i) { return 1000.0 + i; };
    struct Case {
        int maker;
        Stored expected;
    };
    const Case cases[] = {
        {5, {r2(e(5) * 1000), r2(e(12)), r2(e(13)), r2(e(11)), e(40), e(7) * 860, r2(e(4)), r2(e(6))}},
        {6, {r2(e(18) * 3600), r2(e(8)), r2(e(9)), r2(e(3)), e(21), e(14) * 860, r2(e(19)), r2(e(22))}},
        // FACO's element 13 is its liquid velocity, HCCOILS' 25 its liquid
        // flow: no outlet humidity and no velocity from them.
        {7, {r2(e(11) * 3600), r2(e(1)), 0.0, r2(e(8)), e(12), e(10) * 860, r2(e(13)), r2(e(14))}},
        {8,
         {e(14) * 3600 * 0.8, -5.0 + 0.9 * std::fabs(-5.0 - r2(e(7))), r2(e(8)), r2(e(9)) * 0.6, r2(e(13)),
          e(18) * 860 * 0.9, r2(e(15)), r2(e(16)) * 0.7}},
        {9, {e(25) * 3600, r2(e(6)), 0.0, r2(e(11)), r2(e(27)), e(10) * 860, 0.0, e(28)}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.maker);
        coil->COSTRUTTORE = k.maker;
        coil->UMGOUTVER = 0.0;
        RecordingPage page;
        qv::RunCoilCheck(*coil, &unit(), page, true);
        ASSERT_EQ(coil->VERIFICA, 1) << page.warning.toStdString();
        const Stored s = stored();
        const Stored &x = k.expected;
        EXPECT_DOUBLE_EQ(s.flow, x.flow);
        EXPECT_DOUBLE_EQ(s.tOut, x.tOut);
        EXPECT_DOUBLE_EQ(s.rhOut, x.rhOut);
        EXPECT_DOUBLE_EQ(s.dpAir, x.dpAir);
        EXPECT_DOUBLE_EQ(s.tLiqOut, x.tLiqOut);
        EXPECT_DOUBLE_EQ(s.capacity, x.capacity);
        EXPECT_DOUBLE_EQ(s.velocity, x.velocity);
        EXPECT_DOUBLE_EQ(s.dpLiq, x.dpLiq);
        EXPECT_DOUBLE_EQ(page.velocity, x.velocity);
        EXPECT_DOUBLE_EQ(coil->TEMPUSCITAFREDDAVER, x.tOut);   // maximum mode
    }
    // The records: each maker's positions from the check members.
    coil->COSTRUTTORE = 5;
    RecordingPage page;
    qv::RunCoilCheck(*coil, &unit(), page, true);
    EXPECT_EQ(seen[22], -5.0);
    EXPECT_EQ(seen[26], 50.0);
    EXPECT_EQ(seen[29], 4.5);    // l/h as m³/h
    EXPECT_EQ(seen[5], 0.11);
    EXPECT_EQ(seen[6], 2.0);
    EXPECT_EQ(seen[9], 0.4);
    EXPECT_EQ(seen[15], coil->Ranghi);
    coil->COSTRUTTORE = 6;
    qv::RunCoilCheck(*coil, &unit(), page, true);
    EXPECT_EQ(seen[4], 1.0);
    EXPECT_DOUBLE_EQ(seen[14], 4500.0 / 3600.0);
    EXPECT_EQ(seen[22], -999.0);
    EXPECT_EQ(seen[32], 1.0);    // fin 0.11 mm
    EXPECT_EQ(seen[33], 2.0);    // tube 0.40 mm
    coil->COSTRUTTORE = 8;
    coil->PassoAlette = 2.5;
    qv::RunCoilCheck(*coil, &unit(), page, true);
    EXPECT_EQ(seen[3], 26.0);    // 2.5 mm
    EXPECT_DOUBLE_EQ(seen[25], 4500.0 / 3600.0 / 1000.0);
    EXPECT_EQ(qv::KflPitchCode(2.2), -1);
    coil->COSTRUTTORE = 7;
    qv::RunCoilCheck(*coil, &unit(), page, true);
    EXPECT_EQ(seen[9], 3.0);     // 2.5 mm
    EXPECT_DOUBLE_EQ(seen[47], 4500.0 / 3600.0);
    EXPECT_EQ(seen[39], 0.0);

    // 3S: the blocks by byte offset.
    QByteArray input;
    libs.treS = [&input](const QByteArray &in, QByteArray &out) {
        input = in;
        out = QByteArray(380, '\0');
        qv::SetFloat3S(out, 172, 12.5f);
        qv::SetFloat3S(out, 176, 31.0f);
        qv::SetFloat3S(out, 180, 22.5f);
        qv::SetFloat3S(out, 200, 0.25f);
        qv::SetFloat3S(out, 208, 41.0f);
        qv::SetFloat3S(out, 216, 42.0f);
        qv::SetFloat3S(out, 224, 1.234f);
        qv::SetFloat3S(out, 228, 7.5f);
    };
    coil->COSTRUTTORE = 2;
    coil->PortataVerData = 1;
    qv::RunCoilCheck(*coil, &unit(), page, true);
    ASSERT_EQ(input.size(), 200);
    EXPECT_FLOAT_EQ(qv::Float3S(input, 0), float(coil->PORT / 3600.0));
    EXPECT_FLOAT_EQ(qv::Float3S(input, 8), -5.0f);
    EXPECT_EQ(qv::Int3S(input, 36), 1);
    EXPECT_FLOAT_EQ(qv::Float3S(input, 40), 50.0f);
    EXPECT_FLOAT_EQ(qv::Float3S(input, 48), 53.0f);
    EXPECT_FLOAT_EQ(qv::Float3S(input, 84), 1.25f);
    EXPECT_EQ(qv::Int3S(input, 88), 1);   // geometry 1
    EXPECT_EQ(qv::Int3S(input, 92), 1);
    EXPECT_EQ(qv::Int3S(input, 128), coil->Ranghi);
    EXPECT_EQ(coil->VERIFICA, 1);
    EXPECT_NEAR(coil->POTENZAVER, 12.5 * 860, 1e-3);
    EXPECT_FLOAT_EQ(float(coil->TGOUTVER), 31.0f);
    EXPECT_FLOAT_EQ(float(coil->UMGOUTVER), 22.5f);
    EXPECT_NEAR(coil->PortataLiqVerCalc, 900.0, 1e-3);
    EXPECT_FLOAT_EQ(float(coil->DpAirVer), 41.0f);
    EXPECT_FLOAT_EQ(float(coil->TLOUTVER), 42.0f);
    EXPECT_DOUBLE_EQ(coil->VelLiqVer, 1.23);
    EXPECT_FLOAT_EQ(float(coil->DpLiqVer), 7.5f);
    // An "ERR" answer: its text shown, the results 0.
    libs.treS = [](const QByteArray &, QByteArray &out) {
        out = QByteArray(380, '\0');
        std::memcpy(out.data(), "ERR 12: out of range", 20);
    };
    qv::RunCoilCheck(*coil, &unit(), page, true);
    EXPECT_EQ(coil->VERIFICA, 0);
    EXPECT_EQ(page.warning, QStringLiteral("ERR 12: out of range"));
    EXPECT_EQ(coil->POTENZAVER, 0.0);
    EXPECT_EQ(coil->TGOUTVER, 0.0);

    // Refusals: FACO with a text at element 90, HCCOILS with a result not 1,
    // KFL refusing: no figures stay, and the line says why; a library not
    // there names itself.
    libs.faco = [](const double *, COILMULTIRESULT &out) {
        out = numbered();
        out.Set(90, QStringLiteral("too many rows"));
        return 1;
    };
    coil->COSTRUTTORE = 7;
    qv::RunCoilCheck(*coil, &unit(), page, true);
    EXPECT_EQ(coil->VERIFICA, 0);
    EXPECT_EQ(coil->POTENZAVER, 0.0);
    libs.kfl = record;
    coil->COSTRUTTORE = 8;
    qv::RunCoilCheck(*coil, &unit(), page, true);
    const double kept = coil->POTENZAVER;
    libs.kfl = [](const double *, COILMULTIRESULT &out) {
        out = numbered();
        out.Set(26, 0.0);
        return 1;
    };
    qv::RunCoilCheck(*coil, &unit(), page, true);
    EXPECT_EQ(coil->VERIFICA, 0);
    EXPECT_GT(kept, 0.0);
    EXPECT_DOUBLE_EQ(coil->POTENZAVER, 0.0);
    EXPECT_FALSE(page.warning.isEmpty());
    libs.hidria = nullptr;
    coil->COSTRUTTORE = 5;
    qv::RunCoilCheck(*coil, &unit(), page, true);
    EXPECT_EQ(coil->VERIFICA, 0);
    EXPECT_TRUE(page.warning.contains(QStringLiteral("HidriaCoils"))) << page.warning.toStdString();
    EXPECT_EQ(coil->POTENZAVER, 0.0);
    // 3S and KFL are reached through their own library and program in this
    // installation (their checks run on real coils in the makers' own tests).
    qv::ResetCheckLibraries();
    EXPECT_TRUE(bool(qv::CheckLibraries().treS));
    EXPECT_TRUE(bool(qv::CheckLibraries().kfl));
}

} // namespace
