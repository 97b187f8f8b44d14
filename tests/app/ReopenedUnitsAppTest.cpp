// Units with a pack humidifier, a silencer, a steam humidifier or a gas
// heater, each calculated on its page as a user does, priced (F3), saved,
// printed, opened again and printed again: the same printout, bar and price,
// and the reopened page shows what the saved one showed (the pack's results,
// the silencer's candidate grid and attenuation, the steam producer's
// "Modello", the gas heater's burner), with nothing marked modified; on the
// SQLite files and on the tests' PostgreSQL server.

#include "OfferRoundTripFixture.h"
#include "PgInstallation.h"

#include "core/Language.h"
#include "core/SqlDialect.h"
#include "sections/framework/ui/SectionGrid.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/humidifiers/UmidifPacco.h"
#include "sections/humidifiers/UmidifVapore.h"
#include "sections/humidifiers/ui/UmidifVaporeView.h"
#include "sections/humidifiers/ui/UmidificatoriView.h"
#include "sections/other/GasHeater.h"
#include "sections/other/Silenziatore.h"
#include "sections/other/ui/GasHeaterView.h"
#include "sections/other/ui/SilenziatoreView.h"
#include "sections/recovery/RecupRotativoSect.h"
#include "sections/recovery/RecupStaticoSect.h"
#include "sections/recovery/ui/RecupRotativoView.h"
#include "sections/recovery/ui/RecupStaticoView.h"
#include "wizard/SelAHUDlgPage1.h"
#include "wizard/SelAHUDlgSheet.h"
#include "wizard/SelAccessori.h"
#include "wizard/AccessoryOptions.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSqlQuery>

namespace {

enum class Engine { SQLite, PostgreSQL };

class ReopenedUnitsAppTest : public qv::test::OfferRoundTripTest, public ::testing::WithParamInterface<Engine> {
protected:
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override
    {
        OfferRoundTripTest::SetUp();
        if (GetParam() == Engine::PostgreSQL && !s_server) {
            auto server = std::make_unique<qv::test::SuiteServer>();
            QString error;
            ASSERT_TRUE(server->start(error)) << error.toStdString();
            s_server = std::move(server);
        }
    }
    void TearDown() override
    {
        OfferRoundTripTest::TearDown();
        if (GetParam() == Engine::PostgreSQL && s_server)
            for (const qv::test::PgServer::Error &e : s_server->server()->checkRefusedStatements())
                ADD_FAILURE() << "the server refused: " << e.message.toStdString() << "\n    " << e.statement.toStdString();
    }
    static inline std::unique_ptr<qv::test::SuiteServer> s_server;

    // The program with the coil library and the pack program in the
    // installation's folders, the sample's print templates and pictures.
    void startWithPackProgram(const QStringList &libraries = {})
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
        qv::test::useSampleFolders();
        qv::Settings::instance().remove(QStringLiteral("Path"), QStringLiteral("PATHFISAIR"));
        start([this, &libraries](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            for (const QString &lib : libraries)
                ASSERT_TRUE(QFile::link(qv::test::sampleDataRoot() + QLatin1Char('/') + lib, inst.root() + QLatin1Char('/') + lib));
            if (GetParam() == Engine::PostgreSQL) {
                QString error;
                ASSERT_TRUE(qv::test::serveFromServer(inst, *s_server->server(), QStringLiteral("units"), error))
                    << error.toStdString();
            }
            const QString fisair = inst.root() + QStringLiteral("/FISAIR");
            QDir().mkpath(fisair);
            for (const char *file : {"fisairdllhf", "fisaircalcdb.fsd", "FisairDataInEmpty.xml"})
                ASSERT_TRUE(QFile::copy(qv::test::sampleDataRoot() + QStringLiteral("/FISAIR/") + QLatin1String(file),
                                        fisair + QLatin1Char('/') + QLatin1String(file)));
        });
        frame->resize(1400, 900);
        frame->show();
    }
    // The section's page as the main window shows it (a page of the unit
    // before the reopen may still wait for its deletion).
    template <class Page> Page *openPage(CBaseSect *s)
    {
        showSection(s);
        auto *tabs = qobject_cast<CTabFormView *>(frame->m_sectionViews.value(int(unit().Sezioni().indexOf(s))));
        auto *page = tabs ? qobject_cast<Page *>(tabs->GetTabView(0)) : nullptr;
        return page && page->m_pSezione == s ? page : nullptr;
    }
    // The coils and the fans the unit has not calculated yet, on their pages.
    void calculateCoilsAndFans()
    {
        for (const bool fans : {false, true}) {
            for (CBaseSect *s : unit().Sezioni()) {
                if (s->IsCalcolata())
                    continue;
                if (!fans && (s->m_nTipo == 3 || s->m_nTipo == 4)) {
                    auto *page = openPage<CBatteriaBaseView>(s);
                    ASSERT_NE(page, nullptr);
                    page->CalcButton()->click();
                    ASSERT_TRUE(s->IsCalcolata()) << boxes().toStdString();
                } else if (fans && s->m_nTipo == 21) {
                    auto *page = openPage<CVentilView>(s);
                    ASSERT_NE(page, nullptr);
                    page->ComputeButton()->click();
                    ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
                    page->Results()->cellClicked(0, CVentilView::ColDescr);
                    ASSERT_TRUE(s->IsCalcolata()) << page->MessageText().toStdString();
                }
            }
        }
    }
    // Prices the unit, then saves, prints, reopens and compares (printout,
    // bar, F3); opened once more, nothing is modified and `page` reads what
    // it read before the save.
    void priceSaveAndReopen(const std::function<QStringList()> &page)
    {
        ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
        price();
        ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
        const QStringList before = page();
        ASSERT_FALSE(before.isEmpty());
        ASSERT_NO_FATAL_FAILURE(saveAndCompareWithReopened());
        const int offer = unit().IDOffer;
        reopen(offer);
        ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
        EXPECT_FALSE(frame->document()->IsModified());
        EXPECT_EQ(page().join(QLatin1Char('\n')).toStdString(), before.join(QLatin1Char('\n')).toStdString());
        EXPECT_FALSE(frame->document()->IsModified());
    }
    // The gas heater's lines of a printout: from its title to the next
    // numbered section.
    static QString heaterLines(const QString &text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        const QString title = PrintLanguage().GetText(10435);
        static const QRegularExpression next(QStringLiteral("^\\s+\\d+\\s{2,}\\S"));
        QStringList block;
        bool in = false;
        for (const QString &line : lines) {
            if (in && next.match(line).hasMatch())
                break;
            if (line.contains(title))
                in = true;
            if (in)
                block << line;
        }
        return block.join(QLatin1Char('\n'));
    }
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q(offers());
        if (!q.exec(qv::sqlFor(q, sql)) || !q.next())
            return QVariant();
        return q.value(0);
    }
};

TEST_P(ReopenedUnitsAppTest, APackHumidifierReopensWithItsFlowVelocityAndResults)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9);
    pradelOption(qv::accessories::kPradelDialogControls[1]); // SUD
    auto *h = section<CUmidifPacco>();
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    auto *page = openPage<CUmidificatoriView>(h);
    ASSERT_NE(page, nullptr);
    type(qobject_cast<QLineEdit *>(page->control(1010)), QStringLiteral("30"));
    type(qobject_cast<QLineEdit *>(page->control(1011)), QStringLiteral("30"));
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    ASSERT_TRUE(h->IsCalcolata()) << page->MessageLabel()->text().toStdString() << boxes().toStdString();
    ASSERT_GT(h->PortataCalc, 0.0);
    ASSERT_GT(h->VelocitaCalc, 0.0);
    const double flow = h->PortataCalc, velocity = h->VelocitaCalc, tray = h->GetAltBacinella();
    priceSaveAndReopen([this] {
        auto *h = section<CUmidifPacco>();
        auto *page = h ? openPage<CUmidificatoriView>(h) : nullptr;
        if (!page)
            return QStringList();
        QStringList fields;
        for (int id : {1010, 1011, 1012, 1013, 1518, 1519})
            if (auto *e = qobject_cast<QLineEdit *>(page->control(id)))
                fields << e->text();
        fields << page->MessageLabel()->text() << QString::number(h->PortataCalc) << QString::number(h->VelocitaCalc)
               << QString::number(h->GetAltBacinella());
        return fields;
    });
    h = section<CUmidifPacco>();
    ASSERT_NE(h, nullptr);
    EXPECT_DOUBLE_EQ(h->PortataCalc, flow);
    EXPECT_DOUBLE_EQ(h->VelocitaCalc, velocity);
    EXPECT_DOUBLE_EQ(h->GetAltBacinella(), tray);
    // The printout gives the pack's own flow and velocity.
    QString pack;
    h->GetReportVar(10, pack);
    EXPECT_EQ(pack, QString::asprintf("%.0f", flow));
}

TEST_P(ReopenedUnitsAppTest, ASilencerReopensWithItsCandidateGridAndAttenuation)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    newPradelUnit();
    pradelOption(qv::accessories::kPradelDialogControls[2]); // SXS
    auto *sil = section<CSilenziatore>();
    ASSERT_NE(sil, nullptr) << boxes().toStdString();
    auto *page = openPage<CSilenziatoreView>(sil);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->SelectButton(), Qt::LeftButton);
    QTableWidget *grid = page->CandidateGrid();
    ASSERT_GE(grid->rowCount(), 2);
    // The second candidate, clicked.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(1, 3)).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(sil->SELPOS, 2);
    ASSERT_TRUE(sil->IsCalcolata());
    const auto fields = [this] {
        auto *s = section<CSilenziatore>();
        auto *page = s ? openPage<CSilenziatoreView>(s) : nullptr;
        if (!page)
            return QStringList();
        QStringList out;
        QTableWidget *grid = page->CandidateGrid();
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->columnCount(); ++c)
                row << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
            out << row.join(QLatin1Char(' '));
        }
        QStringList bands;
        for (int b = 0; b < 8; ++b)
            bands << page->BandEdit(b)->text();
        out << bands.join(QLatin1Char(' ')) << QString::number(s->SELPOS) << QString::number(s->NSETTI);
        return out;
    };
    const QStringList chosen = fields();
    ASSERT_GT(chosen.size(), 3);
    EXPECT_TRUE(chosen.at(1).startsWith(QStringLiteral("1 "))) << chosen.at(1).toStdString();
    priceSaveAndReopen(fields);
    sil = section<CSilenziatore>();
    ASSERT_NE(sil, nullptr);
    EXPECT_EQ(sil->SELPOS, 2);
    EXPECT_TRUE(sil->IsCalcolata());
}

TEST_P(ReopenedUnitsAppTest, ASteamHumidifierReopensNamingItsProducer)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    newPradelUnit();
    pradelOption(qv::accessories::kPradelDialogControls[18]); // SUD-V
    auto *h = section<CUmidifVapore>();
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    auto *page = openPage<CUmidifVaporeView>(h);
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->StandardList()->count(), 0);
    page->StandardList()->setCurrentIndex(0);
    emit page->StandardList()->activated(0);
    type(page->InletTempEdit(), QStringLiteral("20"));
    type(page->InletHumidityEdit(), QStringLiteral("50"));
    QTest::mouseClick(page->control(1080)->isVisible() ? static_cast<QPushButton *>(page->control(1080)) : page->CalcButton(),
                      Qt::LeftButton);
    ASSERT_TRUE(h->IsCalcolata()) << boxes().toStdString();
    const QString model = h->ModelliCircuito[0];
    ASSERT_FALSE(model.isEmpty());
    EXPECT_TRUE(page->ModelLabel()->isVisible());
    EXPECT_EQ(page->ModelLabel()->text(), QStringLiteral("%1: %2").arg(InterfaceLanguage().GetText(95000), model));
    priceSaveAndReopen([this] {
        auto *h = section<CUmidifVapore>();
        auto *page = h ? openPage<CUmidifVaporeView>(h) : nullptr;
        if (!page)
            return QStringList();
        return QStringList{page->ModelLabel()->isVisible() ? page->ModelLabel()->text() : QStringLiteral("(hidden)"),
                           page->StandardList()->currentText(), page->InletTempEdit()->text(),
                           page->InletHumidityEdit()->text(), page->OutletTempEdit()->text()};
    });
    h = section<CUmidifVapore>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->ModelliCircuito[0], model);
}

TEST_P(ReopenedUnitsAppTest, AGasHeaterReopensWithItsInletHumidityAndItsRowKey)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    openTemplate(QStringLiteral("Brenvik M bruciatore a gas"));
    auto *gas = section<CGasHeater>();
    ASSERT_NE(gas, nullptr) << boxes().toStdString();
    auto *page = openPage<CGasHeaterView>(gas);
    ASSERT_NE(page, nullptr);
    // "C° / %": the unit's winter air, then the burner for 50 kW.
    QTest::mouseClick(page->InletButton(), Qt::LeftButton);
    ASSERT_GT(gas->URIN, 0.0);
    type(page->ValueEdit(), QStringLiteral("50"));
    m_boxes.clear();
    QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(gas->IsCalcolata()) << boxes().toStdString() << gas->m_nIdCaption;
    const double inletHumidity = gas->URIN, outletHumidity = gas->UROUT;
    ASSERT_GT(outletHumidity, 0.0);
    const auto fields = [this] {
        auto *gas = section<CGasHeater>();
        auto *page = gas ? openPage<CGasHeaterView>(gas) : nullptr;
        if (!page)
            return QStringList();
        QString printed;
        gas->GetReportVar(40, printed);
        return QStringList{page->InletEdit()->text(), page->ValueEdit()->text(), page->ModelLabel()->text(),
                           page->PowerLabel()->text(), page->DropLabel()->text(), page->OutletLabel()->text(), printed};
    };
    // F3 prices the unit: a heater whose compartment accessory asks for the
    // compartment's side adds no compartment to a unit that has none.
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    EXPECT_EQ(unit().VanoTecnico, 0);
    const QStringList before = fields();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const QString printed = print();
    const QString saved = heaterLines(printed);
    ASSERT_TRUE(saved.contains(QStringLiteral("GG 50"))) << saved.toStdString();

    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    gas = section<CGasHeater>();
    ASSERT_NE(gas, nullptr);
    EXPECT_DOUBLE_EQ(gas->URIN, inletHumidity);
    EXPECT_DOUBLE_EQ(gas->UROUT, outletHumidity);
    EXPECT_FALSE(frame->document()->IsModified());
    EXPECT_EQ(fields().join(QLatin1Char('\n')).toStdString(), before.join(QLatin1Char('\n')).toStdString());
    EXPECT_FALSE(frame->document()->IsModified());
    // The whole printout as saved: the heater's lines, the fans' and the unit's.
    const QString again = print();
    EXPECT_EQ(heaterLines(again).toStdString(), saved.toStdString());
    expectSamePages(again, printed);
    // Every stored heater row has its own key.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [SEZIONE_BRUCIATORI] WHERE ID IS NULL")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [SEZIONE_BRUCIATORI]")).toInt(),
              scalar(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM [SEZIONE_BRUCIATORI]")).toInt());
    EXPECT_EQ(scalar(QStringLiteral("SELECT URIN FROM [SEZIONE_BRUCIATORI] WHERE IDSEZOFFERTA = %1").arg(gas->m_nIdSezOfferta))
                  .toDouble(),
              RoundToDecimals(inletHumidity, 2));
}

// The second road's Korvin: 2,000 m3/h, "4 tubi" (KOR-021, "Korvin 4T H"),
// "Accessori" "Con filtro F7" and BEL; its plate, coils, heater and fans
// calculated on their pages. The plate's outlet humidities keep their two
// decimals through the save: the stored row holds what the printout gave,
// and the reopened unit prints it again.
TEST_P(ReopenedUnitsAppTest, APlatesOutletHumiditiesReopenWithTheirDecimals)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    auto answer = qv::test::WizardAnswer().flow(QStringLiteral("2000")).oks(1);
    answer.beforeSearch([](CSelAHUDlgPage1 *page) { qv::test::chooseData(page->controlAs<QComboBox>(1044), 40); });
    answer.beforeOk([](CSelAHUDlgSheet *w) {
        qv::test::pressOk(w); // to the treatments page
        qv::test::pressOk(w); // to the accessory page
        ASSERT_NE(w->pageAccessori(), nullptr);
        w->pageAccessori()->box(1113)->click(); // "Con filtro F7"
        w->pageAccessori()->box(1720)->click(); // BEL
    });
    newUnitFromStart(1038, answer);
    ASSERT_EQ(unit().sigla.trimmed(), QStringLiteral("KOR-021")) << boxes().toStdString();
    auto *plate = section<CRecupStaticoSect>();
    ASSERT_NE(plate, nullptr);
    auto *platePage = openPage<CRecupStaticoView>(plate);
    ASSERT_NE(platePage, nullptr);
    platePage->CalcButton()->click();
    ASSERT_TRUE(plate->IsCalcolata()) << boxes().toStdString();
    for (CBaseSect *s : unit().Sezioni())
        if (auto *heater = dynamic_cast<CBatteriaElettricaSect *>(s)) {
            auto *page = openPage<CBatteriaElettricaView>(heater);
            ASSERT_NE(page, nullptr);
            type(page->PowerEdit(), QStringLiteral("10"));
            type(page->StagesEdit(), QStringLiteral("2"));
            QTest::mouseClick(page->CalcButton(), Qt::LeftButton);
            ASSERT_TRUE(heater->IsCalcolata()) << boxes().toStdString();
        }
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    // The heating coil after the plate rates the plate's winter outlet, and
    // its page shows that air with its decimals.
    CBatteriaSect *heating = nullptr;
    for (CBaseSect *s : unit().Sezioni())
        if (s->m_nTipo == 4)
            heating = dynamic_cast<CBatteriaSect *>(s);
    ASSERT_NE(heating, nullptr);
    const auto coilInlet = [this] {
        for (CBaseSect *s : unit().Sezioni())
            if (s->m_nTipo == 4)
                if (auto *page = openPage<CBatteriaBaseView>(s))
                    return QStringList{page->Edit(1009)->text(), page->Edit(1011)->text()};
        return QStringList();
    };
    const double supply = plate->result.supplyOutRH, exhaust = plate->result.exhaustOutRH;
    ASSERT_NE(supply, std::round(supply)) << "a humidity with decimals";
    EXPECT_NEAR(heating->Umgin, supply, 0.005);
    const QStringList shown = coilInlet();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_NEAR(shown.at(1).toDouble(), supply, 0.005);
    ASSERT_NO_FATAL_FAILURE(saveAndCompareWithReopened());
    auto *reopened = section<CRecupStaticoSect>();
    ASSERT_NE(reopened, nullptr);
    // The stored row holds the figures shown, not their whole parts.
    const QString row = QStringLiteral(" FROM SEZIONE_RECUP_STATICO WHERE IDSEZOFFERTA = %1").arg(reopened->m_nIdSezOfferta);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT URUSCESTERNA") + row).toDouble(), supply, 0.005);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT URUSCESPULSA") + row).toDouble(), exhaust, 0.005);
    // Reopened: the plate and the coil's page as saved.
    EXPECT_NEAR(reopened->result.supplyOutRH, supply, 0.005);
    EXPECT_NEAR(reopened->result.exhaustOutRH, exhaust, 0.005);
    EXPECT_EQ(coilInlet(), shown);
}

// The fan's useful pressure is kept in whole pascals: 150.6 typed on the
// Pradel's fan page is the 151 Pa the page shows, the fan is sized on, the
// offer keeps and the reopened page shows (the page showed 151 while the
// fan was sized on 150.6 and reopened at 150).
TEST_P(ReopenedUnitsAppTest, AFansUsefulPressureReopensAsThePageShowedIt)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    newPradelUnit();
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
    auto *fan = section<CVentMandata>();
    ASSERT_NE(fan, nullptr);
    auto *page = openPage<CVentilView>(fan);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->UsefulPressureEdit()->isEnabled());
    type(page->UsefulPressureEdit(), QStringLiteral("150.6"));
    page->ComputeButton()->click();
    ASSERT_GT(page->Results()->rowCount(), 0) << page->MessageText().toStdString();
    page->Results()->cellClicked(0, CVentilView::ColDescr);
    ASSERT_TRUE(fan->IsCalcolata()) << page->MessageText().toStdString();
    EXPECT_EQ(page->UsefulPressureEdit()->text(), QStringLiteral("151"));
    EXPECT_DOUBLE_EQ(fan->stautile, 151.0);
    EXPECT_DOUBLE_EQ(fan->PRESSS, fan->DPINTERNE + 151.0 + fan->PRESSAGG);
    priceSaveAndReopen([this] {
        auto *fan = section<CVentMandata>();
        auto *page = fan ? openPage<CVentilView>(fan) : nullptr;
        if (!page)
            return QStringList();
        return QStringList{page->UsefulPressureEdit()->text(), QString::number(fan->stautile), QString::number(fan->PRESSS)};
    });
}

// The wheel's smallest efficiency is kept in whole percent: 55.5 typed on
// the Duo's wheel page is the 56 % the wheel is chosen for, the offer keeps
// and the reopened page shows.
TEST_P(ReopenedUnitsAppTest, AWheelsSmallestEfficiencyReopensAsThePageShowedIt)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram({QStringLiteral("libsirelib.so"), QStringLiteral("librecuperator.so")}));
    newUnitFromStart(1636, qv::test::WizardAnswer().series(8).flow(QStringLiteral("2500")));
    ASSERT_EQ(unit().SERIEMAC, 8) << boxes().toStdString();
    auto *wheel = section<CRecupRotativoSect>();
    ASSERT_NE(wheel, nullptr);
    auto *page = openPage<CRecupRotativoView>(wheel);
    ASSERT_NE(page, nullptr);
    type(page->Edit(1032), QStringLiteral("55.5"));
    page->CalcButton()->click();
    ASSERT_TRUE(wheel->IsCalcolata()) << boxes().toStdString();
    EXPECT_DOUBLE_EQ(wheel->MINREND, 56.0);
    EXPECT_EQ(page->Edit(1032)->text(), QStringLiteral("56"));
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    wheel = section<CRecupRotativoSect>();
    ASSERT_NE(wheel, nullptr);
    page = openPage<CRecupRotativoView>(wheel);
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(wheel->MINREND, 56.0);
    EXPECT_EQ(page->Edit(1032)->text(), QStringLiteral("56"));
}

// An outdoor temperature typed on the wheel's page is the wheel's design air
// until the unit's air changes: saved and opened again, "Calcolo" rates it
// as typed (-8 degrees C), not the unit's outdoor air (-5 / 80).
TEST_P(ReopenedUnitsAppTest, AWheelsTypedOutdoorAirReopensAsTheDesignAir)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram({QStringLiteral("libsirelib.so"), QStringLiteral("librecuperator.so")}));
    newUnitFromStart(1636, qv::test::WizardAnswer().series(8).flow(QStringLiteral("2500")));
    ASSERT_EQ(unit().SERIEMAC, 8) << boxes().toStdString();
    auto *wheel = section<CRecupRotativoSect>();
    ASSERT_NE(wheel, nullptr);
    ASSERT_DOUBLE_EQ(unit().TEMPINVESTERNA, -5.0);
    auto *page = openPage<CRecupRotativoView>(wheel);
    ASSERT_NE(page, nullptr);
    type(page->Edit(1011), QStringLiteral("-8"));
    page->CalcButton()->click();
    ASSERT_TRUE(wheel->IsCalcolata()) << boxes().toStdString();
    EXPECT_DOUBLE_EQ(wheel->TEMPESTERNA, -8.0);
    const double outlet = wheel->GetWinterOutletTemp();
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    wheel = section<CRecupRotativoSect>();
    ASSERT_NE(wheel, nullptr);
    page = openPage<CRecupRotativoView>(wheel);
    ASSERT_NE(page, nullptr);
    EXPECT_DOUBLE_EQ(QLocale::c().toDouble(page->Edit(1011)->text()), -8.0);
    page->CalcButton()->click();
    ASSERT_TRUE(wheel->IsCalcolata()) << boxes().toStdString();
    EXPECT_DOUBLE_EQ(wheel->TEMPESTERNA, -8.0);
    EXPECT_DOUBLE_EQ(QLocale::c().toDouble(page->Edit(1011)->text()), -8.0);
    EXPECT_NEAR(wheel->GetWinterOutletTemp(), outlet, 0.005);
    frame->document()->SetModifiedFlag(false);
}

// A coil's results come back as they were printed: the Duo's cooling coil
// at 2500 m3/h drops 17.748 kPa on its water side, printed 17.7; its row kept
// 17.75 and the reopened coil, rated again on its stored inputs, printed 17.8.
TEST_P(ReopenedUnitsAppTest, ACoilsResultsReopenAsTheyWerePrinted)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram({QStringLiteral("libsirelib.so"), QStringLiteral("librecuperator.so")}));
    newUnitFromStart(1636, qv::test::WizardAnswer().series(8).flow(QStringLiteral("2500")));
    ASSERT_EQ(unit().SERIEMAC, 8) << boxes().toStdString();
    auto *wheel = section<CRecupRotativoSect>();
    ASSERT_NE(wheel, nullptr);
    auto *page = openPage<CRecupRotativoView>(wheel);
    ASSERT_NE(page, nullptr);
    page->CalcButton()->click();
    ASSERT_TRUE(wheel->IsCalcolata()) << boxes().toStdString();
    ASSERT_NO_FATAL_FAILURE(calculateCoilsAndFans());
    price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    const auto coil = [this] {
        for (CBaseSect *s : unit().Sezioni())
            if (auto *c = dynamic_cast<CBatteriaSect *>(s))
                return c;
        return static_cast<CBatteriaSect *>(nullptr);
    };
    ASSERT_NE(coil(), nullptr);
    const double dpLiq = coil()->DpLiq, capacity = coil()->Potenza;
    ASSERT_GT(dpLiq, 0.0);
    ASSERT_NO_FATAL_FAILURE(saveAndCompareWithReopened());
    ASSERT_NE(coil(), nullptr);
    EXPECT_DOUBLE_EQ(coil()->DpLiq, dpLiq);
    EXPECT_DOUBLE_EQ(coil()->Potenza, capacity);
}

INSTANTIATE_TEST_SUITE_P(Engines, ReopenedUnitsAppTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const ::testing::TestParamInfo<Engine> &info) {
                             return info.param == Engine::SQLite ? std::string("SQLite") : std::string("PostgreSQL");
                         });

// A Pradel with "BEL" whose heater was never calculated, saved and opened
// again: the heater has neither power nor temperature rise to calculate
// from, opens uncalculated as it was saved and no message asks for them.
TEST_P(ReopenedUnitsAppTest, AnUncalculatedHeaterReopensWithoutAMessage)
{
    ASSERT_NO_FATAL_FAILURE(startWithPackProgram());
    newPradelUnit();
    pradelOption(1720); // BEL
    auto *h = section<CBatteriaElettricaSect>();
    ASSERT_NE(h, nullptr) << boxes().toStdString();
    ASSERT_FALSE(h->IsCalcolata());
    ASSERT_EQ(h->potenza, 0.0);
    ASSERT_EQ(h->DELTA, 0.0);
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    m_boxes.clear();
    reopen(offer);
    ASSERT_EQ(unit().IDOffer, offer);
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    h = section<CBatteriaElettricaSect>();
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(h->IsCalcolata());
    EXPECT_FALSE(frame->document()->IsModified());
}

} // namespace
