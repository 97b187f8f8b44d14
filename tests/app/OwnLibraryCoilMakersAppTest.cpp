// The coil makers with libraries or programs of their own in the running
// program, for a user of internal-use level 11: 3S, ROEN EST and INTERSAM on
// the heating coil of offer 2026-3 and on the cooling coil of the Brenvik M
// supply template, KFL on the cooling coil of a Korvin unit. Every result
// balances its heat (the air's against the capacity, the water's against
// it), the records the page hands to 3S and to KFL carry the values the
// makers expect, and the makers' refusals reach the user.

#include "ProgramFixture.h"

#include "CoilBalance.h"
#include "app/DlgStart.h"
#include "calc/Gas.h"
#include "core/Options.h"
#include "app/TabView.h"
#include "app/UnitView.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/NumberText.h"
#include "makers/pb3s/Pb3sRecord.h"
#include "calc/Prezzi.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "offer/ui/SelOfferDlg.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/CalcKFLCoil.h"
#include "sections/coils/CoilCheck.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaEvapView.h"
#include "RefrigerantCoil.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/ui/BatteriaCondView.h"
#include "sections/coils/ui/RefrigerantMakerCalc.h"
#include "CondensingCoil.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>

#include <array>
#include <cmath>
#include <cstring>

namespace {

using qv::test::Installation;
using qv::test::whenModal;

enum Maker { TreS = 2, Intersam = 3, RoenEst = 4, Kfl = 8 };

class OwnLibraryCoilMakersTest : public qv::test::RunningProgramTest {
protected:
    void TearDown() override
    {
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 0);
        RunningProgramTest::TearDown();
    }
    void startProgram(const std::function<void(Installation &)> &change = {})
    {
        start([&change](Installation &inst) {
            const QString sample = qv::test::sampleDataRoot();
            ASSERT_TRUE(QFile::link(sample + QStringLiteral("/bmp"), inst.root() + QStringLiteral("/bmp")));
            ASSERT_TRUE(QFile::link(sample + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
            if (change)
                change(inst);
        });
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 11);
    }
    // "Apri template": the Brenvik M template of that name at the flow and size key given.
    void openTemplate(const QString &name, const QString &sizeKey = QStringLiteral("5"),
                      const QString &flow = QStringLiteral("6000"))
    {
        whenModal<CDlgSelectTemplate>([name, sizeKey, flow](CDlgSelectTemplate *d) {
            auto *series = qobject_cast<QComboBox *>(d->control(1022));
            series->setCurrentIndex(series->findData(1));
            for (const auto &[id, text] : {std::pair{1009, flow}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = qobject_cast<QLineEdit *>(d->control(id));
                e->clear();
                QTest::keyClicks(e, text);
            }
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 6) && grid->item(r, 6)->text() == sizeKey)
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                      grid->visualRect(grid->model()->index(r, 0)).center());
            for (QTreeWidgetItem *item : d->tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive))
                d->tree()->setCurrentItem(item);
            d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            if (d->isVisible())
                d->reject();
        });
        command(32866);
    }
    // "Start...", Korvin, 3,000 m³/h, the first size listed, OK through the wizard.
    void newKorvinUnit()
    {
        whenModal<CDlgStart>([](CDlgStart *d) { d->control(1038)->click(); });
        whenModal<CSelAHUDlgSheet>([](CSelAHUDlgSheet *w) {
            auto *buttons = w->findChild<QDialogButtonBox *>();
            w->resize(1500, 1000);
            QApplication::processEvents();
            CSelAHUDlgPage1 *page = w->page1();
            auto *flow = page->controlAs<QLineEdit>(1009);
            flow->selectAll();
            QTest::keyClick(flow, Qt::Key_Backspace);
            QTest::keyClicks(flow, QStringLiteral("3000"));
            page->controlAs<QAbstractButton>(1080)->click();
            QTableWidget *grid = page->sizeGrid();
            grid->scrollToItem(grid->item(0, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
            for (int press = 0; press < 4 && w->isVisible(); ++press)
                buttons->button(QDialogButtonBox::Ok)->click();
            if (w->isVisible())
                buttons->button(QDialogButtonBox::Cancel)->click();
        });
        command(33870);
    }
    CBatteriaSect *find(int type)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->GetTipo() == type)
                return dynamic_cast<CBatteriaSect *>(s);
        return nullptr;
    }
    // The coil's page, shown as the unit view shows it.
    CBatteriaBaseView *openPage(CBatteriaSect *coil)
    {
        for (int i = 0; i < unit().GetNumSezioni(); ++i)
            if (unit().GetSezione(i) == coil)
                qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
        auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(coil->m_pPagina));
        return tabs ? qobject_cast<CBatteriaBaseView *>(tabs->GetTabView(0)) : nullptr;
    }
    static void type(CBatteriaBaseView *page, int id, const QString &text)
    {
        QLineEdit *e = page->Edit(id);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    static void choose(CBatteriaBaseView *page, int id, int data)
    {
        QComboBox *c = page->Combo(id);
        const int i = c->findData(data);
        ASSERT_GE(i, 0) << id << " " << data;
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    static void chooseIndex(CBatteriaBaseView *page, int id, int index)
    {
        QComboBox *c = page->Combo(id);
        ASSERT_LT(index, c->count()) << id;
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // "Calcolo" clicked as a user clicks it: scrolled into sight first where
    // the page is taller than the pane that shows it.
    void calculate(CBatteriaBaseView *page)
    {
        m_boxes.clear();
        for (QWidget *w = page->CalcButton()->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                area->ensureWidgetVisible(page->CalcButton());
                break;
            }
        QCoreApplication::processEvents();
        QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    }
    void save()
    {
        QTimer numberDialog;
        QObject::connect(&numberDialog, &QTimer::timeout, [] {
            if (auto *d = qobject_cast<CDlgNumeroOfferta *>(QApplication::activeModalWidget()))
                d->okButton()->click();
        });
        numberDialog.start(5);
        m_app->document()->SetModifiedFlag(true);
        command(32776);
    }
    void reopen(int progr, int year)
    {
        m_app->document()->SetModifiedFlag(false);
        whenModal<CSelOfferDlg>([progr, year](CSelOfferDlg *d) {
            ASSERT_TRUE(d->offerGrid()->FindOffer(progr, year));
            d->okButton()->click();
        });
        command(32775);
    }
    // Water at its mean temperature, kg/m³.
    static double waterDensity(double t)
    {
        return 1000.0 * (1.0 - (t + 288.9414) / (508929.2 * (t + 68.12963)) * (t - 3.9863) * (t - 3.9863));
    }
    // The coil's heat, kW, against its air and its water (l/h, as the page
    // shows it for every maker), each within 1 %.
    static void expectBalanced(const CBatteriaSect &c, int /*maker*/, double airFlow = 0.0)
    {
        const double kw = c.Potenza / 860.0;
        ASSERT_GT(kw, 0.0);
        // A heating coil keeps its humidity ratio: the outlet humidity from the inlet's.
        double rhOut = c.Umgout;
        if (c.Tgout > c.Tgin) {
            CGas air;
            rhOut = air.GetRelHumidity(c.Tgout, air.GetHumidityRatio(c.Tgin, c.Umgin, 1.01325, false), 1.01325);
        }
        const double kgh = c.PortataLiq * waterDensity(0.5 * (c.Tlin + c.TLOUT1)) / 1000.0;
        const qv::test::CoilBalance b =
            qv::test::coilBalance(airFlow > 0 ? airFlow : c.PORT, c.Tgin, c.Umgin, c.Tgout, rhOut, kgh, c.Tlin, c.TLOUT1);
        EXPECT_NEAR(std::fabs(b.airW) / 1000.0, kw, kw * 0.01);
        EXPECT_NEAR(std::fabs(b.waterW) / 1000.0, kw, kw * 0.01);
    }
    static void fill(CBatteriaVerificaPage *check, int id, const QString &text)
    {
        check->Edit(id)->selectAll();
        QTest::keyClick(check->Edit(id), Qt::Key_Backspace);
        QTest::keyClicks(check->Edit(id), text);
    }
    void runCheck(CBatteriaVerificaPage *check)
    {
        m_boxes.clear();
        QTest::mouseClick(check->CalcButton(), Qt::LeftButton);
    }
    // The check of the chosen coil by its maker (the check page of the coil) at -5 °C / 80 % on water at
    // 45 °C, 2,000 l/h: the coil's own outlet at the largest capacity; a
    // target one kelvin below it holds, with the capacity stated at it; one
    // kelvin above does not.
    void checkCases(CBatteriaSect *coil)
    {
        CBatteriaVerificaPage page(m_app->document(), coil);
        page.OnInitialUpdate();
        page.show();
        CBatteriaVerificaPage *check = &page;
        fill(check, 1009, QStringLiteral("-5"));
        fill(check, 1010, QStringLiteral("80"));
        fill(check, 1013, QStringLiteral("45"));
        check->Combo(1018)->setCurrentIndex(1);
        fill(check, 1034, QStringLiteral("2000"));
        OptionValues.insert(QStringLiteral("RESAMASSIMA"), 1);
        runCheck(check);
        OptionValues.insert(QStringLiteral("RESAMASSIMA"), 0);
        ASSERT_EQ(coil->VERIFICA, 1) << check->Label(1499)->text().toStdString() << m_boxes.texts().join('|').toStdString();
        const double own = coil->TGOUTVER;
        ASSERT_GT(own, -3.0);
        EXPECT_GT(coil->POTENZAVER, 0.0);

        check->Combo(1029)->setCurrentIndex(2);
        fill(check, 1011, QString::number(own - 1.0, 'f', 6));
        runCheck(check);
        EXPECT_EQ(coil->VERIFICA, 1) << check->Label(1499)->text().toStdString();
        EXPECT_NEAR(coil->TGOUTVER, own - 1.0, 1e-6);
        CGas gas;
        const double x = gas.GetHumidityRatio(-5.0, 80.0, 1.013, false) / 1000.0;
        const auto h = [x](double t) { return (1.006 * t + x * (2501.0 + 1.86 * t)) * 1000.0; };
        const double q = std::fabs(h(own - 1.0) - h(-5.0)) * unit().GetPortataAt(99) * 1.204 / 4185.0;
        EXPECT_NEAR(coil->POTENZAVER, q, q * 0.003);

        fill(check, 1011, QString::number(own + 1.0, 'f', 6));
        runCheck(check);
        EXPECT_EQ(coil->VERIFICA, 0);
        EXPECT_EQ(check->Label(1499)->text(), InterfaceLanguage().GetText(30310));
        // The design result is untouched.
        EXPECT_GT(coil->Ranghi, 0);
    }
    struct Kept {
        int maker, rows, circuits;
        double capacity, tOut;
    };
    static Kept kept(const CBatteriaSect &c) { return {c.COSTRUTTORE, c.Ranghi, c.NCircuiti, c.Potenza, c.Tgout}; }
    static void expectKept(const Kept &before, const CBatteriaSect &c)
    {
        EXPECT_EQ(c.COSTRUTTORE, before.maker);
        EXPECT_EQ(c.Ranghi, before.rows);
        EXPECT_EQ(c.NCircuiti, before.circuits);
        EXPECT_NEAR(c.Potenza, before.capacity, 1.0);
        EXPECT_NEAR(c.Tgout, before.tOut, 0.01);
    }
};

// Offer 2026-3's heating coil (6,000 m³/h, -5 °C / 80 % in, water 50/40 °C)
// with 3S and ROEN EST at the offer's 46,698 kcal/h, and with INTERSAM, whose
// list asks a capacity in kW or an outlet temperature, at 50 kW; each kept by
// "Salva" and "Apri...".
TEST_F(OwnLibraryCoilMakersTest, TheHeatingCoilOfOffer2026Of3WithEachMaker)
{
    startProgram();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << m_boxes.texts().join('|').toStdString();
    for (int maker : {TreS, RoenEst, Intersam}) {
        SCOPED_TRACE(maker);
        CBatteriaSect *coil = find(4);
        ASSERT_NE(coil, nullptr);
        CBatteriaBaseView *page = openPage(coil);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->Combo(1238)->isVisible());
        choose(page, 1238, maker);
        if (maker == Intersam) {
            choose(page, 1029, 1);
            type(page, 1010, QStringLiteral("50"));
        }
        calculate(page);
        ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString() << page->Label(1046)->text().toStdString();
        EXPECT_EQ(coil->COSTRUTTORE, maker);
        EXPECT_TRUE(coil->IsCalcolata());
        EXPECT_GE(coil->Potenza, maker == Intersam ? 50.0 * 860.0 - 1.0 : 46698.0);
        expectBalanced(*coil, maker);
        EXPECT_EQ(page->Label(1046)->text(), coil->DescrizioneBatteria);
        if (maker == RoenEst) {
            // The flow shown in dm³/h is ROEN EST's volume flow, its mass
            // flow (kg/h) over the water's density, not the mass flow.
            const double rho = waterDensity(0.5 * (coil->Tlin + coil->TLOUT1));
            EXPECT_NEAR(coil->PortataLiq, coil->PORTATALIQKG / rho * 1000.0, coil->PortataLiq * 0.003);
            EXPECT_GT(coil->PortataLiq, coil->PORTATALIQKG * 1.005);
            EXPECT_EQ(page->Label(1108)->text(), QString::asprintf("%.0f", coil->PortataLiq));
        }
        // 3S and ROEN EST price their coil; the INTERSAM libraries give no
        // price, so the coil takes the list's row of its kind and size, not
        // the price the maker before it left.
        if (maker == Intersam)
            EXPECT_EQ(coil->PrezzoBatteria, 0.0);
        else
            EXPECT_GT(coil->PrezzoBatteria, 0.0);
        // F3 prices the coil line with that maker's price.
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join('|').toStdString();
        ASSERT_GE(coil->m_aPrezzi.size(), 2);
        const Currency listed = [] {
            CPrezziAccessor::Current().Seek(QStringLiteral("BATTERIACALDA5"));
            return CPrezziAccessor::Current().GetPrezzo();
        }();
        EXPECT_EQ(coil->m_aPrezzi.at(1).prezzo, maker == Intersam ? listed : DoubleToCurrency(coil->PrezzoBatteria))
            << coil->m_aPrezzi.at(1).prezzo.toDouble();
        if (maker == TreS)
            checkCases(coil);

        const Kept before = kept(*coil);
        save();
        reopen(3, 2026);
        coil = find(4);
        ASSERT_NE(coil, nullptr);
        expectKept(before, *coil);
    }
}

// The cooling coil of the Brenvik M supply template: air 28 °C / 50 % to
// 16 °C on water 7/12 °C (INTERSAM with the outlet humidity asked, 90 %).
TEST_F(OwnLibraryCoilMakersTest, TheCoolingCoilOfTheSupplyTemplateWithEachMaker)
{
    startProgram();
    openTemplate(QStringLiteral("Brenvik M mandata"));
    for (int maker : {TreS, RoenEst, Intersam}) {
        SCOPED_TRACE(maker);
        CBatteriaSect *coil = find(3);
        ASSERT_NE(coil, nullptr);
        CBatteriaBaseView *page = openPage(coil);
        ASSERT_NE(page, nullptr);
        choose(page, 1238, maker);
        chooseIndex(page, 1018, 0);
        type(page, 1009, QStringLiteral("28"));
        type(page, 1011, QStringLiteral("50"));
        type(page, 1012, QStringLiteral("7"));
        type(page, 1013, QStringLiteral("12"));
        choose(page, 1029, 2);
        type(page, 1010, QStringLiteral("16"));
        if (maker == Intersam)
            type(page, 1019, QStringLiteral("90"));
        calculate(page);
        ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString() << page->Label(1046)->text().toStdString();
        EXPECT_LE(RoundToDecimals(coil->Tgout, 2), 16.0);
        EXPECT_LT(coil->Tgout, coil->Tgin);
        expectBalanced(*coil, maker);
    }
}

// KFL on the cooling coil of a Korvin unit (KFL offered on water coils of
// series 10 by the value 1): the first of the size's geometries is
// calculated. Without the KFL program "Calcola" says so, and the result shown
// stays; the coil is marked not selectable.
TEST_F(OwnLibraryCoilMakersTest, KflOnTheCoolingCoilOfAKorvinUnit)
{
    startProgram([](Installation &inst) {
        inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE COSTRUTTORI SET FLAG21 = 1")});
    });
    newKorvinUnit();
    ASSERT_EQ(unit().SERIEMAC, 10);
    CBatteriaSect *coil = find(3);
    ASSERT_NE(coil, nullptr);
    CBatteriaBaseView *page = openPage(coil);
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->Combo(1238)->findData(Kfl), 0);
    choose(page, 1238, Kfl);
    calculate(page);
    ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(coil->DescrizioneBatteria.startsWith(QStringLiteral("KFL ")));
    EXPECT_EQ(coil->PrezzoBatteria, 9999.0);
    EXPECT_FALSE(coil->Collin.isEmpty());
    EXPECT_FALSE(coil->Collin.contains(QLatin1Char('"')));
    EXPECT_DOUBLE_EQ(coil->LunghezzaTotale, coil->BaseBatteria);
    EXPECT_DOUBLE_EQ(coil->AltezzaFuoriTutto, coil->AltBatteria);
    // KFL is given the air flow in m³/s to two decimals.
    expectBalanced(*coil, Kfl, RoundToDecimals(coil->PORT / 3600.0, 2) * 3600.0);
    const double capacity = coil->Potenza, tOut = coil->Tgout;
    checkCases(coil);
    // The check's record: a liquid outlet temperature given is sent as one,
    // a flow as m³/s.
    coil->PortataVerData = 0;
    coil->PORTATALIQVER = 40.0;
    qv::CheckRecord rec = qv::CheckInputKfl(*coil, &unit());
    EXPECT_DOUBLE_EQ(rec[24], 40.0);
    EXPECT_DOUBLE_EQ(rec[25], 0.0);
    coil->PortataVerData = 1;
    coil->PORTATALIQVER = 1800.0;
    rec = qv::CheckInputKfl(*coil, &unit());
    EXPECT_DOUBLE_EQ(rec[24], 0.0);
    EXPECT_DOUBLE_EQ(rec[25], 1800.0 / 3600.0 / 1000.0);

    QFile::remove(m_inst->root() + QStringLiteral("/KFLCOIL"));
    calculate(page);
    EXPECT_TRUE(m_boxes.texts().contains(QStringLiteral(" error output file KFL"))) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(coil->Ranghi, -1);
    EXPECT_DOUBLE_EQ(coil->Potenza, capacity);
    EXPECT_DOUBLE_EQ(coil->Tgout, tOut);
}

// KFL on the direct-expansion coil of the Brenvik M template (offered by the
// value 1): R410A at 5 °C, air 28 °C / 50 % to 16 °C. The air's heat and the
// refrigerant's (its mass flow times the enthalpy rise from the liquid at
// 42 °C to 5 K of superheat, as the KFL program takes them) both make the
// capacity within 1 %.
TEST_F(OwnLibraryCoilMakersTest, KflOnTheDirectExpansionCoil)
{
    startProgram([](Installation &inst) {
        inst.exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE COSTRUTTORI SET FLAG21 = 1")});
    });
    openTemplate(QStringLiteral("Brenvik M espansione diretta"));
    CBatteriaEvapSect *coil = nullptr;
    for (CBaseSect *sect : unit().Sezioni())
        if (sect->GetTipo() == 1)
            coil = dynamic_cast<CBatteriaEvapSect *>(sect);
    ASSERT_NE(coil, nullptr);
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        if (unit().GetSezione(i) == coil)
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
    auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(coil->m_pPagina));
    ASSERT_NE(tabs, nullptr);
    auto *page = qobject_cast<CBatteriaEvapView *>(tabs->GetTabView(0));
    ASSERT_NE(page, nullptr);
    const auto pick = [page](int id, int data) {
        QComboBox *c = page->Combo(id);
        const int i = c->findData(data);
        ASSERT_GE(i, 0) << id << " " << data;
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    const auto write = [page](int id, const QString &text) {
        QLineEdit *e = page->Edit(id);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    };
    pick(1238, Kfl);
    pick(1044, 16);
    write(1012, QStringLiteral("5"));
    write(1009, QStringLiteral("28"));
    page->Combo(1031)->setCurrentIndex(0);
    write(1011, QStringLiteral("50"));
    pick(1029, 2);
    write(1010, QStringLiteral("16"));
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(coil->DescrizioneBatteria.startsWith(QStringLiteral("KFL ")));
    EXPECT_EQ(coil->PrezzoBatteria, 9999.0);
    EXPECT_LE(RoundToDecimals(coil->Tgout, 2), 16.0);
    const double kw = coil->Potenza / 860.0;
    const double flow = RoundToDecimals(coil->PORT / 3600.0, 2) * 3600.0;
    const double air = qv::test::coilBalance(flow, 28, 50, coil->Tgout, coil->Umgout, 0, 0, 0).airW / 1000.0;
    EXPECT_NEAR(-air, kw, kw * 0.01);
    const double rise = qvcoil::RefrigerantEnthalpyRise(*qvcoil::FindRefrigerant(16), 5.0, 42.0, 5.0);
    EXPECT_NEAR(coil->PORTATALIQKG / 3600.0 * rise / 1000.0, kw, kw * 0.01);
    EXPECT_DOUBLE_EQ(coil->LunghezzaTotale, coil->BaseBatteria);
}

// The 3S input record of the page, byte by byte where the maker's rules
// turn the page's values: an inlet of 0 °C is sent as 0.01, the relative
// humidity as given (a humidity ratio as its relative humidity), a liquid
// flow with the outlet field at the inlet + 3 K.
TEST_F(OwnLibraryCoilMakersTest, TheThreeSInputRecord)
{
    startProgram();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1);
    CBatteriaSect *coil = find(4);
    CBatteriaBaseView *page = openPage(coil);
    ASSERT_NE(page, nullptr);
    choose(page, 1238, TreS);
    std::array<unsigned char, pb3s::kInputSize> in{};

    type(page, 1009, QStringLiteral("0"));
    page->DoDataExchange(true);
    page->Build3SInput(in.data());
    EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 8), 0.01f);
    EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 0), float(coil->PORT / 3600.0));
    EXPECT_EQ(pb3s::getInt(in.data(), 36), 1);
    EXPECT_EQ(pb3s::getInt(in.data(), 92), 1);

    type(page, 1009, QStringLiteral("20"));
    chooseIndex(page, 1031, 0);
    type(page, 1011, QStringLiteral("55"));
    chooseIndex(page, 1018, 1);
    type(page, 1012, QStringLiteral("50"));
    type(page, 1013, QStringLiteral("72"));
    page->DoDataExchange(true);
    page->Build3SInput(in.data());
    EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 12), 55.0f);
    EXPECT_DOUBLE_EQ(coil->UMGIN1, 55.0);
    // A humidity ratio (the humidity kind of the lists that offer it): 8 g/kg
    // at 20 °C is 55.0 %.
    EXPECT_NEAR(CBatteriaBaseView::RelHumidityFromRatio(8.0, 20.0), 55.0, 0.05);
    EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 44), 0.0f);
    EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 48), 53.0f);
    EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 84), 0.02f);
    EXPECT_EQ(pb3s::getInt(in.data(), 112), int(coil->Unit()->GetBase1At(coil->m_nPosizione, false)));
    // The height is the coil passage's, below the casing's inner height so
    // that the coil's frame fits.
    EXPECT_EQ(pb3s::getInt(in.data(), 116), unit().Alt1);
    EXPECT_LT(pb3s::getInt(in.data(), 116), unit().GetAlt1At(coil->m_nPosizione));
}

// The 3S answer read into the section: the designation cut at its four
// blanks with its circuits added, a pack depth given by the maker, a price of
// 0 as no coil; and the library's refusal on the page's message line.
TEST_F(OwnLibraryCoilMakersTest, TheThreeSAnswer)
{
    startProgram();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1);
    CBatteriaSect *coil = find(4);
    CBatteriaBaseView *page = openPage(coil);
    ASSERT_NE(page, nullptr);
    choose(page, 1238, TreS);

    std::array<unsigned char, pb3s::kOutputSize> out{};
    const char name[] = "P40-4R-1000x600    3S STD";
    std::memcpy(out.data() + 72, name, sizeof name);
    pb3s::putFloat(out.data(), 152, 812.5f);
    pb3s::putShort(out.data(), 160, 4);
    pb3s::putShort(out.data(), 168, 12);
    pb3s::putFloat(out.data(), 172, 50.0f);
    pb3s::putFloat(out.data(), 208, 40.0f);
    pb3s::putShort(out.data(), 352, 275);
    ASSERT_TRUE(page->Parse3SResult(out.data()));
    EXPECT_EQ(coil->DescrizioneBatteria, QStringLiteral("P40-4R-1000x600 NC 12"));
    EXPECT_EQ(coil->Ranghi, 4);
    EXPECT_DOUBLE_EQ(coil->Potenza, 50.0 * 860.0);
    EXPECT_DOUBLE_EQ(coil->ProfonditaPacco, 2.75);
    EXPECT_DOUBLE_EQ(coil->DpAirSecco, coil->DpAir);   // a heating coil
    EXPECT_DOUBLE_EQ(coil->PrezzoBatteria, 812.5);

    pb3s::putFloat(out.data(), 152, 0.0f);
    ASSERT_TRUE(page->Parse3SResult(out.data()));
    EXPECT_EQ(coil->Ranghi, 0);

    // A glycol mixture: the library refuses it with its own text.
    type(page, 1017, QStringLiteral("20"));
    page->DoDataExchange(true);
    std::array<double, 100> rec{};
    COILMULTIRESULT result;
    coil->Ranghi = 3;
    EXPECT_FALSE(page->Calc3S(rec.data(), result));
    EXPECT_TRUE(page->Label(1046)->text().startsWith(QStringLiteral("ERR"))) << page->Label(1046)->text().toStdString();
    EXPECT_EQ(coil->Ranghi, 0);
    EXPECT_EQ(coil->VERIFICA, 0);
    calculate(page);
    EXPECT_EQ(coil->Ranghi, -1);
    EXPECT_TRUE(page->Label(1046)->text().startsWith(QStringLiteral("ERR")));
}

// The KFL input file: decimal commas and the field formats, the fluid
// parameter's rules, a fin pitch not in the table; the answer line read back.
TEST_F(OwnLibraryCoilMakersTest, TheKflExchangeFiles)
{
    auto record = [] {
        std::array<double, 100> in{};
        in[0] = 2;
        in[1] = 22;
        in[2] = 23;
        in[3] = qv::KflPitchCode(2.5);
        in[5] = 31;
        in[7] = 1;
        in[9] = 1;
        in[10] = -1;
        in[11] = 1;
        in[18] = 1.67;
        in[20] = 28;
        in[21] = 0.5;
        in[23] = 7;
        in[24] = 12;
        in[26] = 30000;
        in[27] = 1000;
        in[28] = 600;
        return in;
    };
    auto field = [](const QString &line, int n) { return line.split(QLatin1Char(';')).value(n - 1) + QLatin1Char(';'); };
    std::array<double, 100> in = record();
    in[21] = 0.35;
    QString line = qv::KflInputLine(in.data());
    EXPECT_EQ(field(line, 22), QStringLiteral("0,350;"));
    EXPECT_EQ(field(line, 4), QStringLiteral("26;"));
    EXPECT_EQ(line.count(QLatin1Char(';')), 32);
    EXPECT_FALSE(line.contains(QLatin1Char('.')));

    in = record();
    in[24] = 0;
    in[25] = 0.0001234;
    line = qv::KflInputLine(in.data());
    EXPECT_EQ(field(line, 26), QStringLiteral("0,0001234;"));
    EXPECT_EQ(field(line, 25), QStringLiteral("0,000;"));

    in = record();
    in[7] = 8;
    in[8] = 4;
    EXPECT_EQ(field(qv::KflInputLine(in.data()), 9), QStringLiteral("4,000;"));
    // Outlet air and capacity both asked: neither is sent.
    in = record();
    in[22] = 14;
    line = qv::KflInputLine(in.data());
    EXPECT_EQ(field(line, 23), QStringLiteral("0,000;"));
    EXPECT_EQ(field(line, 27), QStringLiteral("0,000;"));

    // Refused: nothing exchanged, the answer untouched.
    const auto refused = [](std::array<double, 100> bad) {
        COILMULTIRESULT out;
        EXPECT_EQ(qv::CalcKFLCoil(bad.data(), out, true), -98);
        EXPECT_TRUE(out.IsUnused(0));
        EXPECT_TRUE(qv::KflInputLine(bad.data()).isEmpty());
    };
    in = record();
    in[7] = 7;
    in[8] = 4;
    refused(in);
    in = record();
    in[3] = qv::KflPitchCode(2.2);
    EXPECT_EQ(in[3], -1);
    refused(in);
    in = record();
    in[2] = -1;   // a tube the table does not hold
    refused(in);

    COILMULTIRESULT out;
    qv::ReadKflAnswer(QStringLiteral("12,5;2,4;;;14,2;0,9"), record().data(), out);
    EXPECT_DOUBLE_EQ(out.GetDouble(3), 12.5);
    EXPECT_DOUBLE_EQ(out.GetDouble(4), 2.4);
    EXPECT_DOUBLE_EQ(out.GetDouble(7), 14.2);
    EXPECT_DOUBLE_EQ(out.GetDouble(8), 90.0);
    EXPECT_DOUBLE_EQ(out.GetDouble(26), 0.0);
    EXPECT_EQ(out.GetText(0), QString());

    // The exchange with the program itself.
    out.Clear();
    ASSERT_EQ(qv::CalcKFLCoil(record().data(), out, true), 0);
    EXPECT_GT(out.GetDouble(26), 0.0);
    EXPECT_GE(out.GetDouble(17), 30.0 - 0.01);
    EXPECT_TRUE(out.GetText(0).contains(QStringLiteral(".R ")));
}

// ROEN EST: its fin-pitch positions; a coil beyond its price list is marked
// not selectable with the maker's message; a glycol share outside 10-60 %
// is refused with its warning.
TEST_F(OwnLibraryCoilMakersTest, RoenEstPitchesPriceAndGlycol)
{
    EXPECT_EQ(CBatteriaBaseView::RoenEstPitchPosition(5.2), 12);
    EXPECT_EQ(CBatteriaBaseView::RoenEstPitchPosition(5.0), 13);
    EXPECT_EQ(CBatteriaBaseView::RoenEstPitchPosition(2.25), 6);
    EXPECT_EQ(CBatteriaBaseView::RoenEstPitchPosition(1.6), 1);

    startProgram();
    openTemplate(QStringLiteral("Brenvik M mandata"));
    CBatteriaSect *coil = find(3);
    ASSERT_NE(coil, nullptr);
    CBatteriaBaseView *page = openPage(coil);
    ASSERT_NE(page, nullptr);
    choose(page, 1238, RoenEst);
    chooseIndex(page, 1018, 0);
    type(page, 1009, QStringLiteral("28"));
    type(page, 1011, QStringLiteral("50"));
    type(page, 1012, QStringLiteral("7"));
    type(page, 1013, QStringLiteral("12"));
    choose(page, 1029, 3);
    type(page, 1010, QStringLiteral("10"));
    calculate(page);
    EXPECT_TRUE(m_boxes.texts().contains(InterfaceLanguage().GetText(147397))) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(coil->Ranghi, -1);
    EXPECT_EQ(coil->PrezzoBatteria, -1.0);

    choose(page, 1029, 2);
    type(page, 1010, QStringLiteral("16"));
    type(page, 1017, QStringLiteral("8"));
    calculate(page);
    EXPECT_TRUE(m_boxes.texts().contains(InterfaceLanguage().GetText(47532))) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(coil->PrezzoBatteria, 0.0);
    EXPECT_LE(coil->Ranghi, 0);
}

// INTERSAM: rows from the rows each fin pitch needs, header texts by size.
TEST(IntersamRules, RowsAndHeaderTexts)
{
    const double needed[3] = {2.0, 3.0, 1.2};
    EXPECT_EQ(CBatteriaBaseView::IntersamRows(2.5, needed, 0), 4);
    EXPECT_EQ(CBatteriaBaseView::IntersamRows(2.1, needed, 0), 3);
    EXPECT_EQ(CBatteriaBaseView::IntersamRows(3.2, needed, 0), 2);
    EXPECT_EQ(CBatteriaBaseView::IntersamRows(2.0, needed, 7), 7);
    EXPECT_EQ(CBatteriaBaseView::IntersamHeaderText(1.5), QStringLiteral("1 ½\""));
    EXPECT_EQ(CBatteriaBaseView::IntersamHeaderText(5.0), QStringLiteral("2x4\""));
    EXPECT_EQ(CBatteriaBaseView::IntersamHeaderText(2.0), QStringLiteral("2\""));
    EXPECT_EQ(CBatteriaBaseView::IntersamHeaderText(2.5), QStringLiteral("2 ½\""));
    EXPECT_EQ(CBatteriaBaseView::IntersamHeaderText(0.25), QString());
}


// ---- 3S and ROEN EST on the direct-expansion and condensing pages ----------------------------------

template <class Page>
Page *openTab(COffer &u, CMainFrame *frame, CBaseSect *coil)
{
    for (int i = 0; i < u.GetNumSezioni(); ++i)
        if (u.GetSezione(i) == coil)
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
    auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(coil->m_pPagina));
    return tabs ? qobject_cast<Page *>(tabs->GetTabView(0)) : nullptr;
}

template <class Page>
void pickIn(Page *page, int id, int data)
{
    QComboBox *c = page->Combo(id);
    const int i = c->findData(data);
    ASSERT_GE(i, 0) << id << " " << data;
    c->setCurrentIndex(i);
    emit c->activated(i);
}

template <class Page>
void writeIn(Page *page, int id, const QString &text)
{
    QLineEdit *e = page->Edit(id);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

QStringList texts(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// The evaporator's heat against its air (28 °C / 50 % in) and against its
// refrigerant (throttled liquid at the condensing temperature less the
// subcooling, vapour superheated), each within 1 %.
void expectEvaporatorBalanced(const CBatteriaEvapSect &c, double subcooling, double superheat)
{
    const double kw = c.Potenza / 860.0;
    ASSERT_GT(kw, 0.0);
    const double air = qv::test::coilBalance(c.PORT, 28, 50, c.Tgout, c.Umgout, 0, 0, 0).airW / 1000.0;
    EXPECT_NEAR(-air, kw, kw * 0.01);
    const double rise = qvcoil::RefrigerantEnthalpyRise(*qvcoil::FindRefrigerant(c.TipoLiq), c.Tlin,
                                                        c.TempCondensazione - subcooling, superheat);
    EXPECT_NEAR(c.PORTATALIQKG / 3600.0 * rise / 1000.0, kw, kw * 0.01);
}

// 3S on the direct-expansion coil of the Brenvik M template: its lists (the
// R410A tube of 0.5 mm), a coil for 16 °C balanced on both sides, kept by
// "Salva" and "Apri...".
TEST_F(OwnLibraryCoilMakersTest, ThreeSOnTheDirectExpansionCoil)
{
    startProgram();
    openTemplate(QStringLiteral("Brenvik M espansione diretta"));
    auto *coil = dynamic_cast<CBatteriaEvapSect *>(find(1));
    ASSERT_NE(coil, nullptr);
    auto *page = openTab<CBatteriaEvapView>(unit(), frame, coil);
    ASSERT_NE(page, nullptr);
    ASSERT_GE(page->Combo(1238)->findData(TreS), 0) << texts(page->Combo(1238)).join('|').toStdString();
    pickIn(page, 1238, TreS);
    EXPECT_EQ(texts(page->Combo(1014)), QStringList({QStringLiteral("P60"), QStringLiteral("P40")}));
    EXPECT_EQ(coil->TipoBatt, 3);
    EXPECT_EQ(texts(page->Combo(1044)),
              QStringList({QStringLiteral("R410A"), QStringLiteral("R134a"), QStringLiteral("R407C"), QStringLiteral("R404A")}));
    EXPECT_EQ(texts(page->Combo(1015)), QStringList({QStringLiteral("2.0 mm"), QStringLiteral("2.5 mm"),
                                                     QStringLiteral("3.0 mm"), QStringLiteral("4.0 mm")}));
    // R410A: 0.5 mm ("Rame 0,40 mm" reads "Rame 0,50 mm").
    EXPECT_EQ(page->Combo(1016)->itemText(0), InterfaceLanguage().GetText(47220).replace(QStringLiteral("0,4"), QStringLiteral("0,5")));
    EXPECT_TRUE(page->Combo(1016)->itemText(0).contains(QStringLiteral("0,50"))) << page->Combo(1016)->itemText(0).toStdString();
    EXPECT_EQ(page->Combo(1048)->count(), 3);
    EXPECT_FALSE(page->Combo(1021)->isVisibleTo(page));
    // R134a: the tube as the translation words it.
    pickIn(page, 1044, 4);
    EXPECT_EQ(page->Combo(1016)->itemText(0), InterfaceLanguage().GetText(47220));

    pickIn(page, 1044, 16);
    EXPECT_TRUE(page->Combo(1016)->itemText(0).contains(QStringLiteral("0,50")));
    writeIn(page, 1012, QStringLiteral("5"));
    writeIn(page, 1009, QStringLiteral("28"));
    page->Combo(1031)->setCurrentIndex(0);
    writeIn(page, 1011, QStringLiteral("50"));
    pickIn(page, 1029, 2);
    writeIn(page, 1010, QStringLiteral("16"));
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_GT(coil->Ranghi, 0) << page->Label(1046)->text().toStdString() << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(coil->IsCalcolata());
    EXPECT_TRUE(coil->DescrizioneBatteria.startsWith(QStringLiteral("P40-")));
    EXPECT_TRUE(coil->DescrizioneBatteria.endsWith(QStringLiteral(" NC %1").arg(coil->NCircuiti)));
    EXPECT_LE(RoundToDecimals(coil->Tgout, 2), 16.0);
    expectEvaporatorBalanced(*coil, 3.0, 5.0);
    EXPECT_GT(coil->DPLIQC, 0.0);

    const double potenza = coil->Potenza, price = coil->PrezzoBatteria;
    const int rows = coil->Ranghi;
    // The fan chose its own on the coil's hint: every section is calculated,
    // so "Salva" waits for F3's price.
    frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
        sheet.OnOK();
        return sheet.result();
    };
    command(32778);
    ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join('|').toStdString();
    save();
    ASSERT_GT(unit().IDOffer, 0) << m_boxes.texts().join('|').toStdString();
    const int progr = unit().PROGR, year = unit().ANNO;
    reopen(progr, year);
    ASSERT_EQ(unit().PROGR, progr);
    CBaseSect *again = find(1);
    ASSERT_NE(again, nullptr);
    auto *reopened = dynamic_cast<CBatteriaEvapSect *>(again);
    EXPECT_EQ(reopened->COSTRUTTORE, TreS);
    EXPECT_EQ(reopened->TipoBatt, 3);
    EXPECT_EQ(reopened->Ranghi, rows);
    EXPECT_TRUE(reopened->IsCalcolata());
    EXPECT_DOUBLE_EQ(reopened->PrezzoBatteria, price);
    // The row keeps the capacity's whole kcal/h.
    EXPECT_NEAR(reopened->Potenza, potenza, 1.0);
}

// The 3S records of the two pages, byte by byte where the page turns its
// values: the evaporator's refrigerant and temperatures, a wet-bulb inlet,
// the condenser's steam pressure; an answer without price stores 0 rows.
TEST_F(OwnLibraryCoilMakersTest, TheThreeSRefrigerantRecords)
{
    startProgram();
    openTemplate(QStringLiteral("Brenvik M espansione diretta"));
    auto *coil = dynamic_cast<CBatteriaEvapSect *>(find(1));
    ASSERT_NE(coil, nullptr);
    std::array<unsigned char, pb3s::kInputSize> in{};
    qv::RefrigerantPageContext p;
    p.evaporator = coil;
    coil->Tgin = 30;
    coil->Umgin = 20;
    coil->Tlin = 4;
    coil->TempCondensazione = 47;
    coil->NCGAS = 2;
    const struct {
        int fluid, humidity, kind;
        int code;
        float tube;
    } cases[] = {{16, 2, 2, 10, 0.7f}, {4, 0, 1, 4, 0.0f}, {12, 0, 3, 6, 0.0f}, {13, 0, 0, 7, 0.0f}, {5, 0, 2, 0, 0.0f}};
    for (const auto &c : cases) {
        p.fluid = c.fluid;
        p.humidityPosition = c.humidity;
        p.kind = c.kind;
        p.requested = 12.0;
        qv::Build3SRefrigerantInput(p, in.data());
        EXPECT_EQ(pb3s::getInt(in.data(), 32), c.code) << c.fluid;
        EXPECT_EQ(pb3s::getInt(in.data(), 36), 4);
        EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 40), 4.0f);
        EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 44), 47.0f);
        EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 76), 1000.0f);
        EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 96), c.tube);
        EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 196), 2.0f);
        EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 4), 0.0f);   // altitude 0: standard air
        EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 20), c.kind == 2 ? 12.0f : 0.0f);
        EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 28), c.kind == 1 ? 12.0f : c.kind == 0 ? float(12.0 / 860.0) : 0.0f);
        EXPECT_EQ(pb3s::getInt(in.data(), 128), c.kind == 3 ? 12 : 0);
        if (c.humidity == 2) {
            EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 12), 0.0f);
            EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 16), 20.0f);
            CGas gas;
            const double rh = gas.GetRelHumidity(30, gas.GetHumidityRatioWetBulb(20, 30, 1.013), 1.013);
            EXPECT_NEAR(coil->UMGIN1, rh, 1e-9);
            EXPECT_GT(rh, 35.0);
            EXPECT_LT(rh, 45.0);
        } else {
            EXPECT_FLOAT_EQ(pb3s::getFloat(in.data(), 12), 20.0f);
        }
    }
    // No price: no coil, only the rows stored.
    std::array<unsigned char, pb3s::kOutputSize> out{};
    coil->Ranghi = 5;
    coil->Potenza = 1234;
    EXPECT_TRUE(qv::Parse3SRefrigerantResult(p, out.data()));
    EXPECT_EQ(coil->Ranghi, 0);
    EXPECT_EQ(coil->Potenza, 1234);
    // A number that is none is no answer.
    pb3s::putFloat(out.data(), 152, 100.0f);
    pb3s::putFloat(out.data(), 172, std::nanf(""));
    EXPECT_FALSE(qv::Parse3SRefrigerantResult(p, out.data()));
    // The library refuses a refrigerant it does not rate with its text.
    p.fluid = 5;
    p.kind = 2;
    p.humidityPosition = 0;
    coil->Umgin = 50;
    QString why;
    EXPECT_FALSE(qv::CalcRefrigerant3S(p, &why));
    EXPECT_TRUE(why.startsWith(QStringLiteral("ERR"))) << why.toStdString();
}

// 3S on the condensing coil of the steam template: steam only, a coil
// heating -5 °C air to 25 °C whose steam condensed carries the capacity;
// with a steam pressure the condensing temperature is the pressure's.
TEST_F(OwnLibraryCoilMakersTest, ThreeSOnTheCondensingCoil)
{
    startProgram();
    openTemplate(QStringLiteral("Brenvik M vapore"));
    CBatteriaCondSect *coil = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (auto *c = dynamic_cast<CBatteriaCondSect *>(s))
            coil = c;
    ASSERT_NE(coil, nullptr);
    auto *page = openTab<CBatteriaCondView>(unit(), frame, coil);
    ASSERT_NE(page, nullptr);
    pickIn(page, 1238, TreS);
    EXPECT_EQ(texts(page->Combo(1014)), QStringList({QStringLiteral("P60"), QStringLiteral("P40")}));
    ASSERT_EQ(page->Combo(1044)->count(), 1);
    EXPECT_EQ(page->Combo(1044)->itemData(0).toInt(), 9);
    EXPECT_EQ(page->Combo(1016)->itemText(0), InterfaceLanguage().GetText(47210));
    EXPECT_FALSE(page->Combo(1048)->isVisibleTo(page));

    writeIn(page, 1012, QStringLiteral("120"));
    writeIn(page, 1009, QStringLiteral("-5"));
    page->Combo(1031)->setCurrentIndex(0);
    writeIn(page, 1011, QStringLiteral("80"));
    pickIn(page, 1029, 2);
    writeIn(page, 1010, QStringLiteral("25"));
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_GT(coil->Ranghi, 0) << page->Label(1046)->text().toStdString() << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(coil->DescrizioneBatteria.endsWith(QStringLiteral(" NC %1").arg(coil->NCircuiti)));
    EXPECT_GE(RoundToDecimals(coil->Tgout, 2), 25.0);
    const double kw = coil->Potenza / 860.0;
    CGas gas;
    const double rhOut = gas.GetRelHumidity(coil->Tgout, gas.GetHumidityRatio(-5, 80, 1.01325, false), 1.01325);
    const double air = qv::test::coilBalance(coil->PORT, -5, 80, coil->Tgout, rhOut, 0, 0, 0).airW / 1000.0;
    EXPECT_NEAR(air, kw, kw * 0.01);
    EXPECT_NEAR(coil->PortataLiq / 3600.0 * qvcoil::SteamLatentHeat(120.0) / 1000.0, kw, kw * 0.01);

    // A steam pressure of 2 bar: the library's condensing temperature.
    coil->PressioneCond() = 2.0;
    qv::RefrigerantPageContext p;
    p.condenser = coil;
    p.fluid = 9;
    p.kind = 2;
    p.requested = 25;
    QString why;
    ASSERT_TRUE(qv::CalcRefrigerant3S(p, &why)) << why.toStdString();
    EXPECT_NEAR(coil->Tlin, qvcoil::SteamSaturationTemperature(2.0), 0.01);
    EXPECT_DOUBLE_EQ(coil->TempCond, coil->Tlin);
    EXPECT_NEAR(coil->PortataLiq / 3600.0 * qvcoil::SteamLatentHeat(coil->Tlin) / 1000.0, coil->Potenza / 860.0,
                coil->Potenza / 860.0 * 0.01);
}

// ROEN EST on the direct-expansion coil: its lists (the tube and fin lists
// fixed, one gas circuit), a coil for 16 °C balanced on both sides, its
// depth and connection from the model.
TEST_F(OwnLibraryCoilMakersTest, RoenEstOnTheDirectExpansionCoil)
{
    EXPECT_EQ(CBatteriaEvapView::RoenEstPitchCode(5.2), 12);
    EXPECT_EQ(CBatteriaEvapView::RoenEstPitchCode(5.0), 13);
    EXPECT_EQ(CBatteriaEvapView::RoenEstPitchCode(4.5), 6);
    for (const auto &[fluid, code] : {std::pair{4, 6}, std::pair{5, 4}, std::pair{12, 9}, std::pair{13, 8},
                                      std::pair{15, 11}, std::pair{16, 10}, std::pair{7, 1}})
        EXPECT_EQ(CBatteriaEvapView::RoenEstRefrigerantCode(fluid), code);

    startProgram();
    openTemplate(QStringLiteral("Brenvik M espansione diretta"));
    auto *coil = dynamic_cast<CBatteriaEvapSect *>(find(1));
    ASSERT_NE(coil, nullptr);
    auto *page = openTab<CBatteriaEvapView>(unit(), frame, coil);
    ASSERT_NE(page, nullptr);
    pickIn(page, 1238, RoenEst);
    EXPECT_EQ(texts(page->Combo(1014)), QStringList({QStringLiteral("S22-10"), QStringLiteral("S30.12")}));
    EXPECT_FALSE(page->Combo(1016)->isEnabled());
    EXPECT_FALSE(page->Combo(1027)->isEnabled());
    EXPECT_FALSE(page->Combo(1048)->isVisibleTo(page));
    EXPECT_EQ(coil->NCGAS, 1);

    pickIn(page, 1044, 16);
    writeIn(page, 1012, QStringLiteral("5"));
    writeIn(page, 1009, QStringLiteral("28"));
    page->Combo(1031)->setCurrentIndex(0);
    writeIn(page, 1011, QStringLiteral("50"));
    pickIn(page, 1029, 2);
    writeIn(page, 1010, QStringLiteral("16"));
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(coil->IsCalcolata());
    EXPECT_TRUE(coil->DescrizioneBatteria.startsWith(QStringLiteral("RE S22-10 ")));
    EXPECT_LE(RoundToDecimals(coil->Tgout, 2), 16.0);
    expectEvaporatorBalanced(*coil, coil->Sottoraff, coil->Surrisc);
    EXPECT_EQ(coil->Spessore, int(RoundToDecimals(std::trunc(coil->Ranghi * 21.65) / 10.0 + 0.5, 0)) * 10 + 40);
    EXPECT_FALSE(coil->Collin.isEmpty());
    EXPECT_EQ(coil->Collin, coil->Collout);
    EXPECT_TRUE(coil->DescrizioneBatteria.contains(QStringLiteral(".R ") + coil->Collin + QStringLiteral(" AL")));
    EXPECT_NEAR(coil->Velgas, coil->PORT / 3600.0 / (coil->BaseBatteria * coil->AltBatteria / 1e6), 1e-9);

    // An outlet below the evaporating temperature: no coil.
    writeIn(page, 1010, QStringLiteral("4"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    EXPECT_EQ(coil->Ranghi, 0);
    EXPECT_FALSE(coil->IsCalcolata());
}

// ROEN EST over the unit's own direct-expansion geometries: at an outlet
// temperature only a coil of the row's rows is taken, with the row's price
// and designation; asked for a capacity, the first row that reaches it.
TEST_F(OwnLibraryCoilMakersTest, RoenEstInTheUnitsGeometryWalk)
{
    startProgram([](Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("INSERT INTO [SEZIONE BATTERIA] (IDMACCHINA, SECTTYPE, GEOMETRIA, MATTUBI, MATALETTA, "
                                  "PASSOALETTE, RANGHI, CIRCUITI, MATCOLLETTORI, ALTEZZA, BASE, SIGLA, PREZZO, PESO) VALUES "
                                  "(105, 1, 2, 0, 0, 2.5, 2, 0, 0, 690, 950, 'DX 2', 1001, 20), "
                                  "(105, 1, 2, 0, 0, 2.5, 3, 0, 0, 690, 950, 'DX 3', 1002, 20), "
                                  "(105, 1, 2, 0, 0, 2.5, 4, 0, 0, 690, 950, 'DX 4', 1003, 20), "
                                  "(105, 1, 2, 0, 0, 2.5, 5, 0, 0, 690, 950, 'DX 5', 1004, 20), "
                                  "(105, 1, 2, 0, 0, 2.5, 6, 0, 0, 690, 950, 'DX 6', 1005, 20)")});
    });
    openTemplate(QStringLiteral("Brenvik M espansione diretta"));
    auto *coil = dynamic_cast<CBatteriaEvapSect *>(find(1));
    ASSERT_NE(coil, nullptr);
    auto *page = openTab<CBatteriaEvapView>(unit(), frame, coil);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(unit().IdMacchinaBatterie, 105);
    pickIn(page, 1238, RoenEst);
    pickIn(page, 1044, 16);
    writeIn(page, 1012, QStringLiteral("5"));
    writeIn(page, 1009, QStringLiteral("28"));
    page->Combo(1031)->setCurrentIndex(0);
    writeIn(page, 1011, QStringLiteral("50"));
    pickIn(page, 1029, 2);
    writeIn(page, 1010, QStringLiteral("20"));
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
    EXPECT_EQ(coil->DescrizioneBatteria, QStringLiteral("DX %1").arg(coil->Ranghi));
    EXPECT_EQ(coil->PrezzoBatteria, 1000.0 + coil->Ranghi - 1);
    EXPECT_EQ(coil->PesoBatteria, 20.0);
    EXPECT_LE(RoundToDecimals(coil->Tgout, 2), 20.0);
    EXPECT_EQ(coil->TipoPotenza, 3);

    // A capacity: the first row (fewest rows) reaching it.
    pickIn(page, 1029, 1);
    writeIn(page, 1010, QStringLiteral("25"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
    EXPECT_GE(RoundToDecimals(coil->Potenza / 860.0, 2), 25.0);
    EXPECT_TRUE(coil->DescrizioneBatteria.startsWith(QStringLiteral("DX ")));
    expectEvaporatorBalanced(*coil, coil->Sottoraff, coil->Surrisc);

    // Rows beyond the maker's price list: the first one ends the walk with
    // the maker's message, without a row's price or designation.
    m_inst->exec(QStringLiteral("macchine"), {QStringLiteral("UPDATE [SEZIONE BATTERIA] SET BASE = 2600 WHERE SECTTYPE = 1")});
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    EXPECT_EQ(m_boxes.texts(), QStringList{InterfaceLanguage().GetText(147397)});
    EXPECT_EQ(coil->Ranghi, -1);
    EXPECT_EQ(coil->PrezzoBatteria, -1.0);
    EXPECT_TRUE(coil->DescrizioneBatteria.startsWith(QStringLiteral("RE S22-10 ")));
    EXPECT_FALSE(coil->IsCalcolata());
}


// The sample's KFL value 10, a size threshold: on a Brenvik M of size key 10
// both the direct-expansion and the water coil page offer KFL (and not 3S),
// which rates the coil; a request no KFL coil meets is refused in KFL's name.
TEST_F(OwnLibraryCoilMakersTest, KflFromSizeTenWithTheSampleFlags)
{
    startProgram();
    const QString program = InterfaceLanguage().GetText(947364);
    ASSERT_TRUE(program.startsWith(QStringLiteral("KFL: "))) << program.toStdString();

    // Direct expansion.
    openTemplate(QStringLiteral("Brenvik M espansione diretta"), QStringLiteral("10"), QStringLiteral("20000"));
    ASSERT_EQ(unit().IDMacchina, 10);
    CBatteriaEvapSect *dx = nullptr;
    for (CBaseSect *sect : unit().Sezioni())
        if (sect->GetTipo() == 1)
            dx = dynamic_cast<CBatteriaEvapSect *>(sect);
    ASSERT_NE(dx, nullptr);
    for (int i = 0; i < unit().GetNumSezioni(); ++i)
        if (unit().GetSezione(i) == dx)
            qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, quintptr(i), 0);
    auto *tabs = qobject_cast<CTabFormView *>(static_cast<QWidget *>(dx->m_pPagina));
    ASSERT_NE(tabs, nullptr);
    auto *dxPage = qobject_cast<CBatteriaEvapView *>(tabs->GetTabView(0));
    ASSERT_NE(dxPage, nullptr);
    EXPECT_GE(dxPage->Combo(1238)->findData(Kfl), 0);
    EXPECT_LT(dxPage->Combo(1238)->findData(TreS), 0);
    const auto pick = [dxPage](int id, int data) {
        QComboBox *c = dxPage->Combo(id);
        const int i = c->findData(data);
        ASSERT_GE(i, 0) << id << " " << data;
        c->setCurrentIndex(i);
        emit c->activated(i);
    };
    const auto write = [dxPage](int id, const QString &text) {
        QLineEdit *e = dxPage->Edit(id);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    };
    // R410A at 5 °C, air 28 °C / 50 % to 16 °C; a droplet separator.
    pick(1238, Kfl);
    pick(1161, 2);
    pick(1044, 16);
    write(1012, QStringLiteral("5"));
    write(1009, QStringLiteral("28"));
    dxPage->Combo(1031)->setCurrentIndex(0);
    write(1011, QStringLiteral("50"));
    pick(1029, 2);
    write(1010, QStringLiteral("16"));
    m_boxes.clear();
    QTest::mouseClick(dxPage->CalcButton(), Qt::LeftButton);
    ASSERT_GT(dx->Ranghi, 0) << m_boxes.texts().join('|').toStdString() << dx->GetCaptionText().toStdString();
    EXPECT_TRUE(dx->DescrizioneBatteria.startsWith(QStringLiteral("KFL ")));
    EXPECT_LE(RoundToDecimals(dx->Tgout, 2), 16.0);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join('|').toStdString();
    // Air to 6 °C over refrigerant evaporating at 5 °C: no coil, said by KFL.
    write(1010, QStringLiteral("6"));
    m_boxes.clear();
    QTest::mouseClick(dxPage->CalcButton(), Qt::LeftButton);
    EXPECT_LE(dx->Ranghi, 0);
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    for (const QString &box : m_boxes.texts())
        EXPECT_TRUE(box.startsWith(QStringLiteral("KFL: "))) << box.toStdString();

    // The water coil of the run-around template, at the same size.
    m_app->document()->SetModifiedFlag(false);
    openTemplate(QStringLiteral("Brenvik M recupero a batterie"), QStringLiteral("10"), QStringLiteral("20000"));
    ASSERT_EQ(unit().IDMacchina, 10);
    CBatteriaSect *coil = find(3);
    ASSERT_NE(coil, nullptr);
    CBatteriaBaseView *page = openPage(coil);
    ASSERT_NE(page, nullptr);
    EXPECT_GE(page->Combo(1238)->findData(Kfl), 0);
    EXPECT_LT(page->Combo(1238)->findData(TreS), 0);
    choose(page, 1238, Kfl);
    // The template's coil asks KFL for nothing it can rate: refused in KFL's name.
    calculate(page);
    EXPECT_EQ(coil->Ranghi, -1);
    ASSERT_FALSE(m_boxes.texts().isEmpty());
    for (const QString &box : m_boxes.texts())
        EXPECT_TRUE(box.startsWith(QStringLiteral("KFL: "))) << box.toStdString();
    // Air 28 °C / 50 % to 16 °C, water 7 to 12 °C: rated.
    type(page, 1009, QStringLiteral("28"));
    type(page, 1011, QStringLiteral("50"));
    type(page, 1012, QStringLiteral("7"));
    type(page, 1013, QStringLiteral("12"));
    choose(page, 1029, 2);
    type(page, 1010, QStringLiteral("16"));
    calculate(page);
    ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(coil->DescrizioneBatteria.startsWith(QStringLiteral("KFL ")));
    EXPECT_EQ(coil->PrezzoBatteria, 9999.0);
    EXPECT_LE(RoundToDecimals(coil->Tgout, 2), 16.0);
    EXPECT_LT(coil->Tgout, coil->Tgin);
}

} // namespace
