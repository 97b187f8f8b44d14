// The coil makers of the coil makers' library in the running program, for a
// user of internal-use level 11: the heating water coil of offer 2026-3, the
// direct-expansion coil and the steam coil of the Brenvik M templates, each
// calculated with HIDRIA, TPS-IMP, FACO and HCCOILS chosen on the coil's page.
// Every result balances its heat (the air's against the capacity, and the
// water's, the refrigerant's or the steam's where the coil gives its flow),
// the coil's price line carries the maker's price times its option, and
// "Salva" and "Apri..." keep the maker and the result.

#include "ProgramFixture.h"

#include "CoilBalance.h"
#include "app/UnitView.h"
#include "core/AppHelpers.h"
#include "core/Language.h"
#include "core/Options.h"
#include "core/NumberText.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "offer/ui/SelOfferDlg.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "documents/PrnGridView.h"
#include "documents/ui/InfoOfferSheet.h"
#include "sections/coils/BatteriaCondSect.h"
#include "sections/coils/BatteriaEvapSect.h"
#include "sections/coils/CoilMakersLibrary.h"
#include "sections/coils/ui/CoilAdvancedOptionView.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaCondView.h"
#include "sections/coils/ui/BatteriaEvapView.h"
#include "sections/coils/ui/BatteriaVerificaPage.h"

#include "RefrigerantCoil.h"
#include "CondensingCoil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

using qv::test::Installation;
using qv::test::whenModal;

enum Maker { Hidria = 5, Tps = 6, Faco = 7, HcCoils = 9 };

class CoilMakersAppTest : public qv::test::RunningProgramTest {
protected:
    void TearDown() override
    {
        qv::ResetCoilMakers();
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 0);
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("KEYLOGFILE"), 0);
        RunningProgramTest::TearDown();
    }
    // A user of internal-use level 11 on a copy with the section pictures and
    // the coil library; the makers' price options 1.25 (HIDRIA) and 1.1
    // (TPS-IMP); the calculations traced.
    void startProgram(const std::function<void(Installation &)> &change = {})
    {
        start([&change](Installation &inst) {
            const QString sample = qv::test::sampleDataRoot();
            ASSERT_TRUE(QFile::link(sample + QStringLiteral("/bmp"), inst.root() + QStringLiteral("/bmp")));
            ASSERT_TRUE(QFile::link(sample + QStringLiteral("/libCalcdllPROK.so"),
                                    inst.root() + QStringLiteral("/libCalcdllPROK.so")));
            inst.exec(QStringLiteral("macchine"),
                      {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 1.25 WHERE NOMEVALORE = 'MOLTBATTHIDRIA'"),
                       QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 1.1 WHERE NOMEVALORE = 'MOLTBATTTPS'")});
            if (change)
                change(inst);
        });
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("USOINTERNO"), 11);
        qv::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("KEYLOGFILE"), 1);
    }
    // "Apri template": Brenvik M, 6,000 m³/h at 2.8 m/s, size key 5, the template of that name.
    void openTemplate(const QString &name)
    {
        whenModal<CDlgSelectTemplate>([name](CDlgSelectTemplate *d) {
            auto *series = qobject_cast<QComboBox *>(d->control(1022));
            series->setCurrentIndex(series->findData(1));
            for (const auto &[id, text] : {std::pair{1009, QStringLiteral("6000")}, std::pair{1011, QStringLiteral("2.8")}}) {
                auto *e = qobject_cast<QLineEdit *>(d->control(id));
                e->clear();
                QTest::keyClicks(e, text);
            }
            qobject_cast<QAbstractButton *>(d->control(1080))->click();
            QTableWidget *grid = d->sizeGrid();
            for (int r = 0; r < grid->rowCount(); ++r)
                if (grid->item(r, 6) && grid->item(r, 6)->text() == QStringLiteral("5"))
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
    template <class Section>
    Section *find(int type)
    {
        for (CBaseSect *s : unit().Sezioni())
            if (s->GetTipo() == type)
                return dynamic_cast<Section *>(s);
        return nullptr;
    }
    // A double click on the section in the unit drawing opens its page.
    template <class Page>
    Page *openPage(CBaseSect *section)
    {
        frame->resize(1400, 900);
        frame->show();
        auto *view = qobject_cast<CCTAView *>(frame->unitView());
        if (!view)
            return nullptr;
        QCoreApplication::processEvents();
        view->viewport()->grab();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, section->m_rcPicture.normalized().center());
        QCoreApplication::processEvents();
        for (Page *p : frame->findChildren<Page *>())
            if (p->isVisible())
                return p;
        return nullptr;
    }
    template <class Page>
    static void type(Page *page, int id, const QString &text)
    {
        QLineEdit *e = page->Edit(id);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    template <class Page>
    static void choose(Page *page, int id, int data)
    {
        QComboBox *c = page->Combo(id);
        const int i = c->findData(data);
        ASSERT_GE(i, 0) << id << " " << data;
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    template <class Page>
    void calculate(Page *page)
    {
        m_boxes.clear();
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
    // The last value of an output element in the calculation's trace lines.
    static double traced(int element)
    {
        QFile log(LogFilePath());
        if (!log.open(QIODevice::ReadOnly))
            return -1;
        const QRegularExpression line(QStringLiteral("aRis\\[%1\\] = ([-0-9.]+)").arg(element));
        double value = -1;
        for (const QString &l : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = line.match(l);
            if (m.hasMatch())
                value = m.captured(1).toDouble();
        }
        return value;
    }
    // The air's heat of a heating coil, kW: its humidity ratio kept.
    static double heatingAirKw(double flow, double tIn, double rhIn, double tOut)
    {
        CGas air;
        const double w = air.GetHumidityRatio(tIn, rhIn, 1.01325, false);
        const double rhOut = air.GetRelHumidity(tOut, w, 1.01325);
        return qv::test::coilBalance(flow, tIn, rhIn, tOut, rhOut, 0, 0, 0).airW / 1000.0;
    }
    // The air's sensible heat, kW: its heat capacity times the temperature change.
    static double sensibleAirKw(double flow, double tIn, double rhIn, double tOut)
    {
        CGas air;
        const double w = air.GetHumidityRatio(tIn, rhIn, 1.01325, false) / 1000.0;
        const double dry = flow / 3600.0 * air.GetDensity(tIn, rhIn, 1.01325) / (1.0 + w);
        return dry * (1.006 + 1.86 * w) * (tOut - tIn);
    }
    // The coil's price line (a modular unit has no price of its own: the
    // section's price as the unit's price computes it): the maker's price in
    // the offer's currency.
    static void expectPriceLine(CBatteriaSect &c, const COffer &u)
    {
        Currency price;
        c.GetPrice(price, 0);
        ASSERT_GE(c.m_aPrezzi.size(), 2);
        EXPECT_EQ(c.m_aPrezzi[1].prezzo, DoubleToCurrency(c.PrezzoBatteria / (u.cambio > 0 ? u.cambio : 1.0)));
        EXPECT_GT(c.m_aPrezzi[1].prezzo, Currency());
    }
    // The maker's price: HIDRIA's twice at two options (1.25 and 1.0), TPS-IMP
    // the candidate's times 1.1, FACO none (9999), HCCOILS the library's
    // dollars at the exchange rate of currency 14 (0.92).
    template <class Page>
    void expectMakerPrice(Page *page, CBatteriaSect *c, int maker)
    {
        switch (maker) {
        case Hidria: {
            const double price = c->PrezzoBatteria;
            OptionValues.insert(QStringLiteral("MOLTBATTHIDRIA"), 1.0);
            calculate(page);
            OptionValues.insert(QStringLiteral("MOLTBATTHIDRIA"), 1.25);
            EXPECT_GT(c->PrezzoBatteria, 0.0);
            EXPECT_NEAR(price, c->PrezzoBatteria * 1.25, 1e-6);
            calculate(page);
            break;
        }
        case Tps:
            ASSERT_GE(c->CandidatoTps, 1);
            ASSERT_LE(c->CandidatoTps, c->RisultatiCalcolo.GetSize());
            EXPECT_NEAR(c->PrezzoBatteria, c->RisultatiCalcolo.GetAt(c->CandidatoTps - 1).GetDouble(55) * 1.1, 1e-6);
            break;
        case Faco:
            EXPECT_EQ(c->PrezzoBatteria, 9999.0);
            break;
        default:
            EXPECT_NEAR(c->PrezzoBatteria, traced(36) * 0.92, 0.01);
            break;
        }
        expectPriceLine(*c, unit());
    }
    // After "Salva" and "Apri...": the maker and the result.
    struct Kept {
        int maker, rows, circuits;
        double capacity, tOut;
    };
    // The advanced options tab of the coil's page, shown as a user shows it.
    CCoilAdvancedOptionView *advancedTab(QWidget *page)
    {
        auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
        if (!tabs || tabs->count() < 2)
            return nullptr;
        tabs->setCurrentIndex(1);
        QCoreApplication::processEvents();
        auto *options = qobject_cast<CCoilAdvancedOptionView *>(tabs->currentWidget());
        return options ? options : tabs->currentWidget()->findChild<CCoilAdvancedOptionView *>();
    }
    // A click on the check box of a grid row.
    static void tick(CCoilAdvancedOptionView *options, int row)
    {
        QTableWidget *grid = options->Grid();
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    }
    // TPS-IMP answering the candidates given, value by value.
    static void injectTps(const QList<QList<std::pair<int, QVariant>>> &candidates)
    {
        qv::CoilMakers().tpsCalculate = [n = int(candidates.size())](const double *, const QString &, int) { return n; };
        qv::CoilMakers().tpsGetResult = [candidates](COILMULTIRESULT &out, int i) {
            if (i < 1 || i > candidates.size())
                return -1;
            for (int k = 0; k < COILMULTIRESULT::Size; ++k)
                out.Set(k, 0.0);
            out.Set(46, QStringLiteral("TPS candidate %1").arg(i));
            out.Set(31, 2.0 + i);
            out.Set(14, 50.0 + i);
            out.Set(8, 20.0 + i);
            out.Set(24, 900.0);
            out.Set(25, 660.0);
            out.Set(55, 500.0 + i);
            for (const auto &[slot, value] : candidates.at(i - 1))
                out.Set(slot, value);
            return 0;
        };
    }
    static Kept kept(const CBatteriaSect &c) { return {c.COSTRUTTORE, c.Ranghi, c.NCircuiti, c.Potenza, c.Tgout}; }
    static void expectKept(const Kept &before, const CBatteriaSect &c)
    {
        EXPECT_EQ(c.COSTRUTTORE, before.maker);
        EXPECT_EQ(c.Ranghi, before.rows);
        EXPECT_EQ(c.NCircuiti, before.circuits);
        EXPECT_NEAR(c.Potenza, before.capacity, 1.0);   // kept in whole kcal/h
        EXPECT_NEAR(c.Tgout, before.tOut, 0.01);
    }
};

// Offer 2026-3's heating coil (6,000 m³/h, -5 °C / 80 % in, water 50/40 °C,
// 46,698 kcal/h asked) with each maker.
TEST_F(CoilMakersAppTest, TheWaterCoilOfOffer2026Of3WithEveryMaker)
{
    startProgram();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << m_boxes.texts().join('|').toStdString();
    for (int maker : {Hidria, Tps, Faco, HcCoils}) {
        SCOPED_TRACE(maker);
        CBatteriaSect *coil = find<CBatteriaSect>(4);
        ASSERT_NE(coil, nullptr);
        auto *page = openPage<CBatteriaBaseView>(coil);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->Combo(1238)->isVisible());
        choose(page, 1238, maker);
        calculate(page);
        ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
        EXPECT_EQ(coil->COSTRUTTORE, maker);
        EXPECT_TRUE(coil->IsCalcolata());
        const double kw = coil->Potenza / 860.0;
        EXPECT_GE(coil->Potenza, 46698.0);
        EXPECT_NEAR(heatingAirKw(6000, -5, 80, coil->Tgout), kw, kw * 0.01);
        // The water: l/h (TPS-IMP: kg/h) at 990 kg/m³.
        const double kgh = coil->PortataLiq * (maker == Tps ? 1.0 : 0.990);
        EXPECT_NEAR(kgh / 3600.0 * 4.18 * (coil->Tlin - coil->TLOUT1), kw, kw * 0.01);
        if (maker == HcCoils) {
            // HCCOILS gives no outlet humidity of a heating coil: the air's
            // own, by hand (Magnus), never what another maker left.
            const auto pSat = [](double t) { return 611.2 * std::exp(17.62 * t / (243.12 + t)); };
            const double pv = 0.80 * pSat(-5.0);
            EXPECT_NEAR(coil->Umgout, pv / pSat(coil->Tgout) * 100.0, 0.5);
            EXPECT_DOUBLE_EQ(coil->RappST, 1.0);
        }
        expectMakerPrice(page, coil, maker);

        const Kept before = kept(*coil);
        save();
        reopen(3, 2026);
        coil = find<CBatteriaSect>(4);
        ASSERT_NE(coil, nullptr);
        expectKept(before, *coil);
    }
}

// A coil stored with a frame (TELAIO) outside the maker's frame list, as an
// offer of an older list may hold it: opened with TPS-IMP, the page takes
// the list's frame and the coil calculates; a frame the maker's table does
// not hold never reaches the maker.
TEST_F(CoilMakersAppTest, AStoredFrameOutsideTheMakersListIsTakenBackToTheList)
{
    startProgram([](Installation &inst) {
        inst.exec(QStringLiteral("offerte"), {QStringLiteral("UPDATE SEZIONE_BATTERIE SET COSTRUTTORE = 6, TELAIO = 40")});
    });
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << m_boxes.texts().join('|').toStdString();
    CBatteriaSect *coil = find<CBatteriaSect>(4);
    ASSERT_NE(coil, nullptr);
    ASSERT_EQ(coil->COSTRUTTORE, int(Tps));
    auto *page = openPage<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    QComboBox *frames = page->Combo(10191);
    ASSERT_GT(frames->count(), 0);
    EXPECT_LT(frames->count(), 40);
    EXPECT_GE(coil->TELAIO, 0);
    EXPECT_LT(coil->TELAIO, frames->count());
    EXPECT_EQ(frames->currentIndex(), coil->TELAIO);
    calculate(page);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << m_boxes.texts().join('|').toStdString();
    EXPECT_TRUE(coil->IsCalcolata());
    EXPECT_GE(coil->Potenza, 46698.0);
    EXPECT_EQ(frames->currentIndex(), coil->TELAIO);
}

// The direct-expansion coil of the template: R410A at 5 °C, air 28 °C / 50 %
// to 14 °C.
TEST_F(CoilMakersAppTest, TheDirectExpansionCoilWithEveryMaker)
{
    startProgram();
    openTemplate(QStringLiteral("Brenvik M espansione diretta"));
    const qvcoil::Refrigerant &r410a = *qvcoil::FindRefrigerant(16);
    int progr = 0, year = 0;
    for (int maker : {Hidria, Tps, Faco, HcCoils}) {
        SCOPED_TRACE(maker);
        auto *coil = find<CBatteriaEvapSect>(1);
        ASSERT_NE(coil, nullptr);
        auto *page = openPage<CBatteriaEvapView>(coil);
        ASSERT_NE(page, nullptr);
        choose(page, 1238, maker);
        // HCCOILS' fins closer than its first pitch, four by inch.
        if (maker == HcCoils) {
            QComboBox *pitch = page->Combo(1015);
            pitch->setCurrentIndex(pitch->findText(QStringLiteral("10 by inch")));
            emit pitch->activated(pitch->currentIndex());
        }
        choose(page, 1044, 16);
        type(page, 1012, QStringLiteral("5"));
        if (page->Edit(1013)->isVisible())
            type(page, 1013, QStringLiteral("45"));
        type(page, 1009, QStringLiteral("28"));
        page->Combo(1031)->setCurrentIndex(0);
        type(page, 1011, QStringLiteral("50"));
        choose(page, 1029, 2);
        type(page, 1010, QStringLiteral("14"));
        calculate(page);
        ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString() << page->Label(1152)->text().toStdString();
        EXPECT_TRUE(coil->IsCalcolata());
        EXPECT_LE(RoundToDecimals(coil->Tgout, 2), 14.0);
        const double kw = coil->Potenza / 860.0;
        // The air: its enthalpy drop (FACO gives no outlet humidity: its
        // sensible heat).
        if (maker == Faco) {
            const double sensible = sensibleAirKw(6000, 28, 50, coil->Tgout);
            EXPECT_NEAR(-sensible, kw * coil->RappST, kw * 0.01);
        } else {
            const double air = qv::test::coilBalance(6000, 28, 50, coil->Tgout, coil->Umgout, 0, 0, 0).airW / 1000.0;
            EXPECT_NEAR(-air, kw, kw * 0.01);
        }
        // The refrigerant: HIDRIA with the page's superheat, subcooling and
        // condensing temperature; TPS-IMP and FACO with their own (5 K, 3 K;
        // FACO at 45 °C); HCCOILS gives no refrigerant flow.
        if (maker != HcCoils) {
            const double sub = maker == Hidria ? coil->Sottoraff : 3.0;
            const double sup = maker == Hidria ? coil->Surrisc : 5.0;
            const double rise = qvcoil::RefrigerantEnthalpyRise(r410a, coil->Tlin, 45.0 - sub, sup);
            EXPECT_NEAR(coil->PORTATALIQKG / 3600.0 * rise / 1000.0, kw, kw * 0.01);
        }
        if (maker == Tps || maker == Hidria)
            EXPECT_GT(coil->PresCond, coil->PresEvap);
        expectMakerPrice(page, coil, maker);
        // What the maker does not give is not known: "-" on the page, not 0
        // nor the figure of the maker before (FACO's outlet humidity, HCCOILS'
        // refrigerant flow and drop, HIDRIA's refrigerant drop, which is no
        // suction gas temperature).
        const auto expectUnknown = [&](double member, int label) {
            EXPECT_LT(member, 0.0) << label;
            EXPECT_EQ(page->Label(label)->text(), QStringLiteral("-")) << label;
        };
        switch (maker) {
        case Faco: expectUnknown(coil->Umgout, 1144); break;
        case HcCoils:
            expectUnknown(coil->PORTATALIQKG, 1108);
            expectUnknown(coil->DPLIQC, 1162);
            break;
        case Hidria: expectUnknown(coil->DPLIQC, 1162); break;
        default: break;
        }
        // No label shows 0 for a result: a value or "-".
        for (int label : {1144, 1108, 1162}) {
            const QString text = page->Label(label)->text();
            EXPECT_TRUE(text == QStringLiteral("-") || text.toDouble() > 0.0) << label << " " << text.toStdString();
        }

        const Kept before = kept(*coil);
        // The fan chose its own on the coil's hint: every section is calculated,
        // so "Salva" waits for F3's price.
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join('|').toStdString();
        save();
        if (!progr) {
            progr = unit().PROGR;
            year = unit().ANNO;
        }
        reopen(progr, year);
        coil = find<CBatteriaEvapSect>(1);
        ASSERT_NE(coil, nullptr);
        expectKept(before, *coil);
        if (maker == Faco)
            EXPECT_LT(coil->Umgout, 0.0);
        if (maker == HcCoils)
            EXPECT_LT(coil->PORTATALIQKG, 0.0);
    }
}

// Each maker of the direct-expansion coil, asked to evaporate at -60 °C
// (below the -40 °C the ratings hold in), refuses with a message, and the
// coil it rated before keeps no result: none in the section, "-" on the page.
TEST_F(CoilMakersAppTest, ADirectExpansionMakersRefusalLeavesNoResult)
{
    startProgram();
    openTemplate(QStringLiteral("Brenvik M espansione diretta"));
    for (int maker : {Hidria, Tps, Faco, HcCoils}) {
        SCOPED_TRACE(maker);
        auto *coil = find<CBatteriaEvapSect>(1);
        ASSERT_NE(coil, nullptr);
        auto *page = openPage<CBatteriaEvapView>(coil);
        ASSERT_NE(page, nullptr);
        choose(page, 1238, maker);
        if (maker == HcCoils) {
            QComboBox *pitch = page->Combo(1015);
            pitch->setCurrentIndex(pitch->findText(QStringLiteral("10 by inch")));
            emit pitch->activated(pitch->currentIndex());
        }
        choose(page, 1044, 16);
        type(page, 1012, QStringLiteral("5"));
        if (page->Edit(1013)->isVisible())
            type(page, 1013, QStringLiteral("45"));
        type(page, 1009, QStringLiteral("28"));
        page->Combo(1031)->setCurrentIndex(0);
        type(page, 1011, QStringLiteral("50"));
        choose(page, 1029, 2);
        type(page, 1010, QStringLiteral("14"));
        calculate(page);
        ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
        ASSERT_GT(coil->Potenza, 0.0);

        type(page, 1012, QStringLiteral("-60"));
        calculate(page);
        const QString said = m_boxes.texts().join('|') + page->Label(1152)->text();
        EXPECT_FALSE(said.trimmed().isEmpty());
        // HCCOILS names the input it refuses and its range.
        if (maker == HcCoils)
            EXPECT_TRUE(said.contains(QStringLiteral("EvaporatingTemperature (-40.00 - 25.00)"))) << said.toStdString();
        EXPECT_LE(coil->Ranghi, 0);
        EXPECT_FALSE(coil->IsCalcolata());
        EXPECT_EQ(coil->Potenza, 0.0);
        EXPECT_EQ(coil->Tgout, 0.0);
        for (int id : {1067, 1068, 1052, 1108})
            EXPECT_EQ(page->Label(id)->text(), QStringLiteral("-")) << id;
    }
}

// "Stampa..." to PDF of the direct-expansion coil rated by FACO and by
// HCCOILS: what the maker does not give (FACO's outlet humidity, HCCOILS'
// refrigerant flow) is printed as "-", not as 0.
TEST_F(CoilMakersAppTest, ThePrintedCoilPageShowsWhatTheMakerDoesNotGiveAsNotKnown)
{
    startProgram();
    qv::WriteProfileString(QStringLiteral("Options"), QStringLiteral("UserName"), QStringLiteral("User"));
    qv::WriteProfileString(QStringLiteral("Path"), QStringLiteral("ReportPath"),
                           qv::test::sampleDataRoot() + QStringLiteral("/rpt/"));
    openTemplate(QStringLiteral("Brenvik M espansione diretta"));
    frame->openOutputFile = [](const QString &) {};
    PrintLanguage().Open(QStringLiteral("Italiano"));
    CPrnGridView::s_commonConnection = m_app->commonConnection();
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QLineEdit>(1, 1014)->setText(QStringLiteral("Brenvik M"));
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true);
        sheet.accept();
        return sheet.result();
    };
    // The printed line of a caption: its text and what follows it.
    const auto line = [](const QString &text, int caption) {
        const QString label = PrintLanguage().GetText(caption);
        for (const QString &l : text.split(QLatin1Char('\n')))
            if (l.contains(label))
                return l.mid(l.indexOf(label) + label.size()).simplified();
        return QStringLiteral("(no line)");
    };
    for (int maker : {Faco, HcCoils}) {
        SCOPED_TRACE(maker);
        auto *coil = find<CBatteriaEvapSect>(1);
        ASSERT_NE(coil, nullptr);
        auto *page = openPage<CBatteriaEvapView>(coil);
        ASSERT_NE(page, nullptr);
        choose(page, 1238, maker);
        if (maker == HcCoils) {
            QComboBox *pitch = page->Combo(1015);
            pitch->setCurrentIndex(pitch->findText(QStringLiteral("10 by inch")));
            emit pitch->activated(pitch->currentIndex());
        }
        choose(page, 1044, 16);
        type(page, 1012, QStringLiteral("5"));
        if (page->Edit(1013)->isVisible())
            type(page, 1013, QStringLiteral("45"));
        type(page, 1009, QStringLiteral("28"));
        page->Combo(1031)->setCurrentIndex(0);
        type(page, 1011, QStringLiteral("50"));
        choose(page, 1029, 2);
        type(page, 1010, QStringLiteral("14"));
        calculate(page);
        ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
        command(32823);
        const QString file = unit().m_fileOutput;
        ASSERT_TRUE(QFile::exists(file)) << m_boxes.texts().join('|').toStdString();
        const QString text = qv::test::pdfText(file);
        // "Aria in uscita [°C / %]": the outlet temperature, then the humidity.
        const QString outlet = line(text, 97148);
        const QString flow = line(text, 97164);
        if (maker == Faco) {
            EXPECT_TRUE(outlet.endsWith(QStringLiteral(" -"))) << outlet.toStdString();
            EXPECT_NE(flow, QStringLiteral("-")) << flow.toStdString();
        } else {
            EXPECT_FALSE(outlet.endsWith(QStringLiteral(" -"))) << outlet.toStdString();
            EXPECT_EQ(flow, QStringLiteral("-")) << text.toStdString();
        }
        QFile::remove(file);
    }
}

// The steam coil of the template: steam at 120 °C, air -5 °C / 80 % to 25 °C.
TEST_F(CoilMakersAppTest, TheSteamCoilWithEveryMaker)
{
    startProgram();
    openTemplate(QStringLiteral("Brenvik M vapore"));
    const double latent = qvcoil::SteamLatentHeat(120.0) / 1000.0;
    int progr = 0, year = 0;
    for (int maker : {Hidria, Tps, Faco, HcCoils}) {
        SCOPED_TRACE(maker);
        auto *coil = find<CBatteriaCondSect>(2);
        ASSERT_NE(coil, nullptr);
        auto *page = openPage<CBatteriaCondView>(coil);
        ASSERT_NE(page, nullptr);
        choose(page, 1238, maker);
        choose(page, 1044, 9);
        type(page, 1012, QStringLiteral("120"));
        if (page->Edit(1013)->isEnabled())
            type(page, 1013, QStringLiteral("0"));
        type(page, 1009, QStringLiteral("-5"));
        page->Combo(1031)->setCurrentIndex(0);
        type(page, 1011, QStringLiteral("80"));
        choose(page, 1029, 2);
        type(page, 1010, QStringLiteral("25"));
        calculate(page);
        ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString() << page->Label(1152)->text().toStdString();
        EXPECT_TRUE(coil->IsCalcolata());
        EXPECT_GE(RoundToDecimals(coil->Tgout, 2), 25.0) << coil->Tgout;
        const double kw = coil->Potenza / 860.0;
        EXPECT_NEAR(heatingAirKw(6000, -5, 80, coil->Tgout), kw, kw * 0.01);
        EXPECT_NEAR(coil->PORTATALIQKG / 3600.0 * latent, kw, kw * 0.01);
        expectMakerPrice(page, coil, maker);

        const Kept before = kept(*coil);
        // Once the fan has chosen its own on the coil's hint every section is
        // calculated, so "Salva" waits for F3's price.
        frame->UpdateCommandStates();
        if (!frame->IsCommandEnabled(32776)) {
            frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
                sheet.OnOK();
                return sheet.result();
            };
            command(32778);
            ASSERT_TRUE(unit().HasPrice()) << m_boxes.texts().join('|').toStdString();
        }
        save();
        if (!progr) {
            progr = unit().PROGR;
            year = unit().ANNO;
        }
        reopen(progr, year);
        coil = find<CBatteriaCondSect>(2);
        ASSERT_NE(coil, nullptr);
        expectKept(before, *coil);
    }
}

// An HCCOILS refrigerant condenser (R410A at 45 °C) states its capacity in
// kcal/h with either tube wall, 0.35 mm (geometry 2) or 0.41 mm.
TEST_F(CoilMakersAppTest, AnHcCoilsRefrigerantCondenserKeepsItsCapacityInKcal)
{
    startProgram();
    openTemplate(QStringLiteral("Brenvik M vapore"));
    auto *coil = find<CBatteriaCondSect>(2);
    auto *page = openPage<CBatteriaCondView>(coil);
    ASSERT_NE(page, nullptr);
    choose(page, 1238, HcCoils);
    choose(page, 1044, 16);
    QList<int> geometries;
    for (int i = 0; i < page->Combo(1014)->count(); ++i)
        geometries << page->Combo(1014)->itemData(i).toInt();
    ASSERT_TRUE(geometries.contains(2));
    ASSERT_GE(geometries.size(), 2);
    for (int geometry : {2, geometries.first() == 2 ? geometries.at(1) : geometries.first()}) {
        SCOPED_TRACE(geometry);
        choose(page, 1014, geometry);
        type(page, 1012, QStringLiteral("45"));
        type(page, 1009, QStringLiteral("-5"));
        page->Combo(1031)->setCurrentIndex(0);
        type(page, 1011, QStringLiteral("80"));
        choose(page, 1029, 2);
        type(page, 1010, QStringLiteral("25"));
        calculate(page);
        ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString() << page->Label(1152)->text().toStdString();
        const double kw = coil->Potenza / 860.0;
        EXPECT_NEAR(heatingAirKw(6000, -5, 80, coil->Tgout), kw, kw * 0.01);
    }
}

// A coil whose candidate was ticked, saved and opened again: its candidate
// grid shows the same rows with the same one ticked.
TEST_F(CoilMakersAppTest, AReopenedCoilShowsItsCandidateGridAsSaved)
{
    startProgram([](Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 2 WHERE NOMEVALORE = 'SHOWADVOPTION'")});
    });
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1);
    injectTps({{}, {}, {{31, 4.0}, {70, 12.0}}});
    CBatteriaSect *coil = find<CBatteriaSect>(4);
    auto *page = openPage<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    choose(page, 1238, Tps);
    calculate(page);
    CCoilAdvancedOptionView *options = advancedTab(page);
    ASSERT_NE(options, nullptr);
    tick(options, 0);
    ASSERT_EQ(coil->CandidatoTps, 1);
    const auto gridCells = [](QTableWidget *g) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList row{g->item(r, 0) && g->item(r, 0)->checkState() == Qt::Checked ? QStringLiteral("x") : QString()};
            for (int c = 1; c < g->columnCount(); ++c)
                row << (g->item(r, c) ? g->item(r, c)->text() : QString());
            out << row.join(QLatin1Char('|'));
        }
        return out;
    };
    const QStringList before = gridCells(options->Grid());
    ASSERT_EQ(before.size(), 3);
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    ASSERT_FALSE(frame->document()->IsModified());
    // Another offer in between, then this one read again.
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(26)), 1) << boxes().toStdString();
    ASSERT_EQ(unit().IDOffer, 26);
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(offer)), 1) << boxes().toStdString();
    ASSERT_EQ(unit().IDOffer, offer);
    coil = find<CBatteriaSect>(4);
    page = openPage<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    options = advancedTab(page);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(gridCells(options->Grid()).join(QLatin1Char('\n')).toStdString(), before.join(QLatin1Char('\n')).toStdString());
}

// With the advanced options tab (SHOWADVOPTION 2): the TPS-IMP candidates
// of the 2026-3 coil listed; ticking the third, whose rows are 4 and whose
// warning code 12, makes it the coil's selection and the page hears the code;
// a calculation with fewer candidates takes the last valid, and a row the
// grid still shows beyond them is ignored.
TEST_F(CoilMakersAppTest, ATickedWaterCandidateBecomesTheSelection)
{
    startProgram([](Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 2 WHERE NOMEVALORE = 'SHOWADVOPTION'")});
    });
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1);
    injectTps({{}, {}, {{31, 4.0}, {70, 12.0}}});
    CBatteriaSect *coil = find<CBatteriaSect>(4);
    auto *page = openPage<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    choose(page, 1238, Tps);
    calculate(page);
    // The last valid candidate.
    ASSERT_EQ(coil->CandidatoTps, 3);
    EXPECT_EQ(coil->Ranghi, 4);
    CCoilAdvancedOptionView *options = advancedTab(page);
    ASSERT_NE(options, nullptr);
    QTableWidget *grid = options->Grid();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(2, 0)->checkState(), Qt::Checked);
    // The first: its rows, no warning.
    tick(options, 0);
    EXPECT_EQ(coil->SELPOS, 1);
    EXPECT_EQ(coil->CandidatoTps, 1);
    EXPECT_EQ(coil->Ranghi, 3);
    EXPECT_EQ(CBatteriaBaseView::s_codiceAvvisoBatteria, 0);
    EXPECT_EQ(grid->item(2, 0)->checkState(), Qt::Unchecked);
    tick(options, 2);
    EXPECT_EQ(coil->SELPOS, 3);
    EXPECT_EQ(coil->CandidatoTps, 3);
    EXPECT_EQ(coil->Ranghi, 4);
    EXPECT_EQ(CBatteriaBaseView::s_codiceAvvisoBatteria, 12);
    EXPECT_EQ(coil->DescrizioneBatteria, QStringLiteral("TPS candidate 3"));
    EXPECT_DOUBLE_EQ(coil->Potenza, 53.0 * 860.0);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(grid->item(row, 0)->checkState(), row == 2 ? Qt::Checked : Qt::Unchecked) << row;
    // The next calculation keeps the choice.
    calculate(page);
    EXPECT_EQ(coil->CandidatoTps, 3);

    // One that finds two candidates takes the last valid in place of the
    // choice it lacks, and the stored choice names it.
    injectTps({{}, {{31, 5.0}}});
    calculate(page);
    EXPECT_EQ(coil->CandidatoTps, 2);
    EXPECT_EQ(coil->SELPOS, 2);
    EXPECT_EQ(coil->Ranghi, 5);
    // The grid, not refreshed since, still shows a third row: ticking it
    // changes nothing, and the grid then lists the two candidates there are.
    ASSERT_EQ(grid->rowCount(), 3);
    tick(options, 2);
    EXPECT_EQ(coil->SELPOS, 2);
    EXPECT_EQ(coil->CandidatoTps, 2);
    EXPECT_EQ(coil->Ranghi, 5);
    EXPECT_DOUBLE_EQ(coil->Potenza, 52.0 * 860.0);
    EXPECT_EQ(grid->rowCount(), 2);
    // Every header names its column's quantity.
    const auto header = [grid](int c) { return grid->horizontalHeaderItem(c) ? grid->horizontalHeaderItem(c)->text() : QString(); };
    const auto text = [](int id) { return InterfaceLanguage().GetText(id); };
    const std::pair<int, int> headers[] = {{2, 948730}, {3, 14560}, {4, 52320},  {5, 948731}, {6, 14630},
                                           {8, 90097},  {9, 948732}, {10, 948733}, {11, 948734}};
    for (const auto &[column, id] : headers)
        EXPECT_EQ(header(column), text(id)) << column;
    for (int c : {2, 5, 9, 10, 11})
        for (int id : {14653, 52330, 47780, 47750, 47790})
            EXPECT_NE(header(c), text(id)) << c;
}

// A condensing coil's candidate: its header 5 is "DN32" for steam and
// "22x1.5" (a copper tube) for a refrigerant.
TEST_F(CoilMakersAppTest, ATickedCondensingCandidateTakesItsHeaderTable)
{
    startProgram([](Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 2 WHERE NOMEVALORE = 'SHOWADVOPTION'")});
    });
    openTemplate(QStringLiteral("Brenvik M vapore"));
    injectTps({{}, {{35, 5.0}, {36, 5.0}}});
    auto *coil = find<CBatteriaCondSect>(2);
    auto *page = openPage<CBatteriaCondView>(coil);
    ASSERT_NE(page, nullptr);
    choose(page, 1238, Tps);
    struct Case {
        int fluid;
        QString header;
    };
    for (const Case &k : {Case{9, QStringLiteral("DN32")}, Case{16, QStringLiteral("22x1.5")}}) {
        SCOPED_TRACE(k.fluid);
        qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget())->setCurrentIndex(0);
        choose(page, 1044, k.fluid);
        type(page, 1012, k.fluid == 9 ? QStringLiteral("120") : QStringLiteral("45"));
        calculate(page);
        ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
        EXPECT_EQ(coil->TpsVapore, k.fluid == 9);
        CCoilAdvancedOptionView *options = advancedTab(page);
        ASSERT_NE(options, nullptr);
        ASSERT_EQ(options->Grid()->rowCount(), 2);
        tick(options, 1);
        EXPECT_EQ(coil->CandidatoTps, 2);
        EXPECT_EQ(coil->Collin, k.header);
        EXPECT_EQ(coil->Collout, k.header);
    }
}

// A direct-expansion candidate: the evaporating pressure of value 63 and the
// condensing pressure of the circuit's condensing temperature, value 66.
TEST_F(CoilMakersAppTest, ATickedDirectExpansionCandidateKeepsBothPressures)
{
    startProgram([](Installation &inst) {
        inst.exec(QStringLiteral("macchine"),
                  {QStringLiteral("UPDATE [VALORI STANDARD] SET VALORE = 2 WHERE NOMEVALORE = 'SHOWADVOPTION'")});
    });
    openTemplate(QStringLiteral("Brenvik M espansione diretta"));
    injectTps({{}, {{63, 7.456}, {66, 27.3}, {65, 0.5}, {35, 5.0}}});
    auto *coil = find<CBatteriaEvapSect>(1);
    auto *page = openPage<CBatteriaEvapView>(coil);
    ASSERT_NE(page, nullptr);
    choose(page, 1238, Tps);
    calculate(page);
    ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
    CCoilAdvancedOptionView *options = advancedTab(page);
    ASSERT_NE(options, nullptr);
    tick(options, 1);
    EXPECT_EQ(coil->CandidatoTps, 2);
    EXPECT_DOUBLE_EQ(coil->PresEvap, 7.46);
    EXPECT_DOUBLE_EQ(coil->PresCond, 27.3);
    EXPECT_DOUBLE_EQ(coil->PORTATALIQKG, 500.0);
    EXPECT_EQ(coil->Collin, QStringLiteral("22x1.5"));
}

// The direct-expansion page's TPS-IMP takes the last candidate whose own
// rows are valid (below 9999).
TEST_F(CoilMakersAppTest, TheDirectExpansionPageTakesTheLastValidCandidate)
{
    startProgram();
    openTemplate(QStringLiteral("Brenvik M espansione diretta"));
    auto *coil = find<CBatteriaEvapSect>(1);
    auto *page = openPage<CBatteriaEvapView>(coil);
    ASSERT_NE(page, nullptr);
    struct Case {
        double rows[3];
        int chosen;
    };
    for (const Case &k : {Case{{4, 9999, 6}, 3}, Case{{4, 6, 9999}, 2}}) {
        SCOPED_TRACE(k.chosen);
        injectTps({{{31, k.rows[0]}}, {{31, k.rows[1]}}, {{31, k.rows[2]}}});
        choose(page, 1238, Tps);
        calculate(page);
        EXPECT_EQ(coil->CandidatoTps, k.chosen);
        EXPECT_EQ(coil->Ranghi, int(k.rows[k.chosen - 1]));
    }
}

// An installation without the coil makers' library (and without its release
// row): the maker is said not to be available and the coil not calculated.
TEST_F(CoilMakersAppTest, AMissingLibraryMakesTheMakerNotAvailable)
{
    startProgram([](Installation &inst) {
        QFile::remove(inst.root() + QStringLiteral("/libCLIWraper.so"));
        inst.exec(QStringLiteral("macchine"), {QStringLiteral("DELETE FROM [VERSIONE DLL]")});
    });
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1);
    CBatteriaSect *coil = find<CBatteriaSect>(4);
    auto *page = openPage<CBatteriaBaseView>(coil);
    ASSERT_NE(page, nullptr);
    const QString notAvailable = InterfaceLanguage().GetText(47499);
    for (int maker : {Hidria, Tps, Faco, HcCoils}) {
        SCOPED_TRACE(maker);
        choose(page, 1238, maker);
        calculate(page);
        EXPECT_EQ(coil->Ranghi, -1);
        EXPECT_EQ(m_boxes.texts(), QStringList{notAvailable});
    }
    // DBM is not concerned.
    choose(page, 1238, 1);
    calculate(page);
    EXPECT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
}

// The check of the 2026-3 coil chosen with each maker, at its own design
// inlet, liquid and flow: the coil's maker checks it and finds the capacity
// it was chosen for (within 2 %).
TEST_F(CoilMakersAppTest, TheCheckOfTheWaterCoilRunsWithItsMaker)
{
    startProgram();
    ASSERT_EQ(qv::SendProgramMessage(frame, OWNMSG_WINDOWS_OPENOFFER, quintptr(4)), 1) << m_boxes.texts().join('|').toStdString();
    for (int maker : {Hidria, Tps, Faco, HcCoils}) {
        SCOPED_TRACE(maker);
        CBatteriaSect *coil = find<CBatteriaSect>(4);
        ASSERT_NE(coil, nullptr);
        auto *page = openPage<CBatteriaBaseView>(coil);
        ASSERT_NE(page, nullptr);
        choose(page, 1238, maker);
        calculate(page);
        ASSERT_GT(coil->Ranghi, 0) << m_boxes.texts().join('|').toStdString();
        CBatteriaVerificaPage check(m_app->document(), coil);
        check.OnInitialUpdate();
        check.show();
        type(&check, 1009, QStringLiteral("-5"));
        type(&check, 1010, QStringLiteral("80"));
        type(&check, 1013, QStringLiteral("50"));
        check.Combo(1018)->setCurrentIndex(1);
        type(&check, 1034, QString::number(int(coil->PortataLiq)));
        OptionValues.insert(QStringLiteral("RESAMASSIMA"), 1);
        m_boxes.clear();
        QTest::mouseClick(check.CalcButton(), Qt::LeftButton);
        OptionValues.insert(QStringLiteral("RESAMASSIMA"), 0);
        EXPECT_EQ(coil->VERIFICA, 1) << check.Label(1499)->text().toStdString();
        EXPECT_NEAR(coil->POTENZAVER, coil->Potenza, coil->Potenza * 0.02);
        EXPECT_NEAR(coil->TLOUTVER, coil->TLOUT1, 0.5);
    }
}

} // namespace
