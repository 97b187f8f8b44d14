// The main road of a user, the same test on every database engine the
// program runs on: the sample installation as SQLite files, and the same
// installation made on the tests' PostgreSQL server from its SQL scripts and
// named by data-link files. A new Pradel unit through the start dialog and the
// size wizard; the coil calculated on its page; a fan computed and chosen on
// its page; the electric heater and the two mixing boxes from the palette's
// accessory dialog, the heater calculated on its page; the price (F3); saved,
// saved again, opened again from the offer archive; printed to PDF; the offer
// deleted from the archive. On the server every statement the server refused
// fails the test (with the untranslated ones named by the statement guard).
//
// A new section kind joins the road by adding its step here once.

#include "PgInstallation.h"
#include "PradelRoadFixture.h"

#include "app/DlgStart.h"
#include "app/SelSectionView.h"
#include "app/TabView.h"
#include "core/NumberText.h"
#include "core/ui/DAOCombo.h"
#include "documents/ui/DlgStampaTutti.h"
#include "documents/ui/InfoOfferSheet.h"
#include "offer/ui/DlgNumeroOfferta.h"
#include "offer/ui/DlgPrezzi.h"
#include "offer/ui/DlgSelectTemplate.h"
#include "offer/ui/SelOfferDlg.h"
#include "platform/ProgramMessages.h"
#include "platform/Settings.h"
#include "sections/coils/BatteriaElettricaSect.h"
#include "sections/coils/BatteriaSect.h"
#include "sections/coils/ui/BatteriaBaseView.h"
#include "sections/coils/ui/BatteriaElettricaView.h"
#include "sections/fans/VentMandata.h"
#include "sections/fans/ui/VentilView.h"
#include "sections/mixing/CamereMiscela.h"
#include "wizard/AccessoriDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>

namespace {

using qv::test::whenModal;

enum class Engine { SQLite, PostgreSQL };

class MainRoad : public qv::test::PradelRoadTest, public ::testing::WithParamInterface<Engine> {
protected:
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        if (GetParam() == Engine::PostgreSQL && !s_server) {
            auto server = std::make_unique<qv::test::SuiteServer>();
            QString error;
            ASSERT_TRUE(server->start(error)) << error.toStdString();
            s_server = std::move(server);
        }
    }
    void TearDown() override
    {
        RunningProgramTest::TearDown();
        if (GetParam() == Engine::PostgreSQL && s_server) {
            for (const qv::test::PgServer::Error &e : s_server->server()->checkRefusedStatements())
                ADD_FAILURE() << "the server refused: " << e.message.toStdString() << "\n    " << e.statement.toStdString();
        }
    }

    // The program on the sample installation of the engine, the coil library
    // in its installation folder and the print templates of the sample.
    void startOnEngine()
    {
        qv::test::useSampleFolders();
        start([this](qv::test::Installation &inst) {
            ASSERT_NO_FATAL_FAILURE(qv::test::linkCoilLibrary(inst));
            if (GetParam() == Engine::PostgreSQL) {
                QString error;
                ASSERT_TRUE(qv::test::serveFromServer(inst, *s_server->server(), QStringLiteral("road"), error))
                    << error.toStdString();
            }
        });
    }
    // "Calcolo prezzo" (F3), the price sheet confirmed.
    Currency price()
    {
        frame->runPriceSheet = [](CDlgPrezziSheet &sheet) {
            sheet.OnOK();
            return sheet.result();
        };
        command(32778);
        return unit().m_price;
    }
    // "Apri...": the archive, the offer found by its number and year, then act.
    bool inArchive(int number, int year, const std::function<void(CSelOfferDlg *)> &act)
    {
        bool found = false;
        whenModal<CSelOfferDlg>([&](CSelOfferDlg *d) {
            found = d->offerGrid()->FindOffer(number, year);
            if (found)
                act(d);
            if (d->isVisible())
                d->cancelButton()->click();
        });
        command(32775);
        return found;
    }
    // Rows of the offer in the offer database: header, units, sections, and the
    // rows of the coil, fan, heater and mixing-box tables.
    QList<int> storedRows(int idOffer)
    {
        const QString units = QStringLiteral("(SELECT IDOfferRighe FROM OFFERTE_RIGHE WHERE IDOffer = %1)").arg(idOffer);
        const QString sections =
            QStringLiteral("(SELECT IDSezOfferta FROM offerta_sezioni WHERE IDOfferRighe IN %1)").arg(units);
        QList<int> rows;
        for (const QString &sql :
             {QStringLiteral("SELECT COUNT(*) FROM OFFERTE WHERE IDOffer = %1").arg(idOffer),
              QStringLiteral("SELECT COUNT(*) FROM OFFERTE_RIGHE WHERE IDOffer = %1").arg(idOffer),
              QStringLiteral("SELECT COUNT(*) FROM offerta_sezioni WHERE IDOfferRighe IN %1").arg(units),
              QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTERIE WHERE IDSezOfferta IN %1").arg(sections),
              QStringLiteral("SELECT COUNT(*) FROM SEZIONE_VENTILATORI WHERE IDSezOfferta IN %1").arg(sections),
              QStringLiteral("SELECT COUNT(*) FROM SEZIONE_BATTELETTRICA WHERE IDSezOfferta IN %1").arg(sections),
              QStringLiteral("SELECT COUNT(*) FROM SEZIONE_CAMEREMISCELA WHERE IDSezOfferta IN %1").arg(sections)}) {
            QSqlQuery q(offers());
            rows << (q.exec(qv::sqlFor(q, sql)) && q.next() ? q.value(0).toInt() : -1);
        }
        return rows;
    }

    static inline std::unique_ptr<qv::test::SuiteServer> s_server;
};

TEST_P(MainRoad, NewPradelUnitPricedSavedReopenedPrintedAndDeleted)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) << "poppler-utils missing";
    ASSERT_NO_FATAL_FAILURE(startOnEngine());
    const QString driver = QSqlDatabase::database(m_app->offerConnection(), false).driverName();
    ASSERT_EQ(driver, GetParam() == Engine::PostgreSQL ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"));

    // A new Pradel unit: filter, fan, plenum, coil.
    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
    ASSERT_EQ(types(), (QList<int>{10, 21, 24, 3})) << boxes().toStdString();
    auto *fan = sectionOf<CVentMandata>(21);
    auto *coil = sectionOf<CBatteriaSect>(3);
    ASSERT_NE(fan, nullptr);
    ASSERT_NE(coil, nullptr);

    // The coil calculated on its page.
    frame->show();
    qv::SendProgramMessage(frame, OWNMSG_WINDOWS_SHOWSECTIONVIEW, 3, 0);
    QCoreApplication::processEvents();
    pageOf<CBatteriaBaseView>(coil)->CalcButton()->click();
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    ASSERT_GT(coil->Potenza, 0.0);

    // The fan computed on its page and the first candidate chosen.
    CVentilView *fanPage = pageOf<CVentilView>(fan);
    ASSERT_NE(fanPage, nullptr);
    fanPage->ComputeButton()->click();
    ASSERT_GT(fanPage->Results()->rowCount(), 0) << fanPage->MessageText().toStdString();
    fanPage->Results()->cellClicked(0, CVentilView::ColDescr);
    ASSERT_TRUE(fan->IsCalcolata()) << fanPage->MessageText().toStdString();

    // The heater and the two mixing boxes from the accessory dialog.
    ASSERT_TRUE(clickAccessoryOption(1720)); // "BEL"
    auto *heater = sectionOf<CBatteriaElettricaSect>(5);
    ASSERT_NE(heater, nullptr) << boxes().toStdString();
    ASSERT_TRUE(clickAccessoryOption(1118)); // the flat-flange option: a damper box first and one last
    ASSERT_EQ(types().first(), 6);
    ASSERT_EQ(types().last(), 6);
    ASSERT_NO_FATAL_FAILURE(calculateHeater(heater));
    ASSERT_GT(heater->DELTA, 0.0);
    const double heaterDelta = heater->DELTA;

    // The new sections changed the air path: what they made uncalculated is
    // calculated again, the fan for its new pressure.
    calculateWhatTheUnitAsksFor();
    const QString fanModel = fan->DATIVENT.descrizione2.trimmed();
    ASSERT_FALSE(fanModel.isEmpty());
    const int fanRow = fan->SELPOS;
    const double coilPower = coil->Potenza;

    // F3: the unit's price.
    const Currency priced = price();
    ASSERT_TRUE(unit().HasPrice()) << boxes().toStdString();
    ASSERT_GT(priced, Currency());
    const QList<int> sectionTypes = types();

    // Saved, and saved again: the same offer, the same rows.
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    const QList<int> stored = storedRows(offer);
    EXPECT_EQ(stored, (QList<int>{1, 1, int(sectionTypes.size()), 1, 1, 1, 2})) << boxes().toStdString();
    save();
    EXPECT_EQ(unit().IDOffer, offer);
    EXPECT_EQ(storedRows(offer), stored) << boxes().toStdString();
    EXPECT_FALSE(frame->document()->IsModified());

    // Opened again from the archive: the same sections with their stored
    // values. The coil's price and the fan's record are not stored (the pages
    // calculate them again): once they are, the unit has the saved price.
    const int number = unit().PROGR, year = unit().ANNO;
    // "Nuovo" opens the size wizard for the new unit: closed without a size.
    qv::test::answerSizeWizard(false);
    frame->OnNewOffer();
    ASSERT_EQ(unit().GetNumSezioni(), 0);
    ASSERT_TRUE(inArchive(number, year, [](CSelOfferDlg *d) { d->okButton()->click(); })) << number << "/" << year;
    ASSERT_EQ(unit().IDOffer, offer);
    EXPECT_EQ(types(), sectionTypes);
    fan = sectionOf<CVentMandata>(21);
    coil = sectionOf<CBatteriaSect>(3);
    heater = sectionOf<CBatteriaElettricaSect>(5);
    ASSERT_NE(fan, nullptr);
    ASSERT_NE(coil, nullptr);
    ASSERT_NE(heater, nullptr);
    EXPECT_EQ(fan->SELPOS, fanRow);
    EXPECT_NEAR(coil->Potenza, coilPower, 0.05); // stored to a tenth
    EXPECT_DOUBLE_EQ(heater->DELTA, heaterDelta);
    calculateWhatTheUnitAsksFor();
    EXPECT_EQ(fan->DATIVENT.descrizione2.trimmed(), fanModel);
    EXPECT_EQ(price(), priced) << boxes().toStdString();

    // Printed to PDF: the fan and the unit's price on the pages.
    QString written;
    frame->openOutputFile = [&written](const QString &file) { written = file; };
    frame->runInfoSheet = [](CInfoOfferSheet &sheet) {
        sheet.controlAs<QCheckBox>(1, 1169)->setChecked(true); // "Esporta in PDF"
        sheet.accept();
        return sheet.result();
    };
    command(32823);
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    const QString text = qv::test::pdfText(written);
    EXPECT_TRUE(text.contains(fanModel)) << text.toStdString();
    EXPECT_TRUE(text.contains(FormatCurrency(priced))) << text.toStdString();

    // "Stampa offerta completa": its dialog lists the print languages of the
    // engine's language database; the offer printed to one PDF.
    QStringList languages;
    written.clear();
    frame->runPrintAllDialog = [&languages](CDlgStampaTutti &d) {
        auto *list = d.controlAs<QComboBox>(1023);
        for (int i = 0; i < list->count(); ++i)
            languages << list->itemText(i);
        d.controlAs<QCheckBox>(1169)->setChecked(true); // "Esporta in PDF"
        d.accept();
        return d.result();
    };
    command(32831);
    EXPECT_TRUE(languages.contains(QStringLiteral("Italiano")) && languages.contains(QStringLiteral("English")))
        << languages.join(QLatin1Char(',')).toStdString();
    ASSERT_FALSE(written.isEmpty()) << boxes().toStdString();
    EXPECT_TRUE(qv::test::pdfText(written).contains(fanModel));

    // The offer deleted from the archive: no row of it is left.
    m_boxes.script(IDYES);
    ASSERT_TRUE(inArchive(number, year, [](CSelOfferDlg *d) { d->deleteButton()->click(); }));
    EXPECT_EQ(storedRows(offer), (QList<int>{0, 0, 0, 0, 0, 0, 0})) << boxes().toStdString();
    EXPECT_EQ(unit().IDOffer, -1);
}

// A unit from a template of the engine's template database: the dialog's
// tree lists the template offers, and the chosen one gives its sections.
TEST_P(MainRoad, NewUnitFromATemplateOfTheTemplateDatabase)
{
    ASSERT_NO_FATAL_FAILURE(startOnEngine());
    bool seen = false;
    QStringList listed;
    qv::test::answerTemplateDialog(QStringLiteral("Brenvik M mandata"), &seen, [&listed](CDlgSelectTemplate *d) {
        for (QTreeWidgetItem *item : d->tree()->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            listed << item->text(0);
    });
    command(32866);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(listed.contains(QStringLiteral("Brenvik M mandata"))) << listed.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(m_boxes.texts().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(unit().m_idTemplate, 19);
    EXPECT_EQ(unit().IDMacchina, 5);
    EXPECT_EQ(types(), (QList<int>{6, 10, 11, 3, 4, 21, 24}));   // the fan with its balancing plenum
}

// A new Pradel saved with its cooling coil as the wizard chose it, never
// calculated: the coil's row keeps its choice (its rows) and no result, so
// the unit opened again rates the coil for its figures instead of showing
// the wizard's placeholders (an outlet humidity of 0 %, the liquid leaving
// at 0 °C) as results.
TEST_P(MainRoad, AnUncalculatedCoilIsSavedWithoutResultsAndRatedWhenOpened)
{
    ASSERT_NO_FATAL_FAILURE(startOnEngine());
    newPradelUnit();
    ASSERT_EQ(unit().SERIEMAC, 9) << boxes().toStdString();
    auto *coil = sectionOf<CBatteriaSect>(3);
    ASSERT_NE(coil, nullptr);
    ASSERT_FALSE(coil->IsCalcolata());
    const qint16 rows = coil->Ranghi;
    ASSERT_GT(rows, 0);
    save();
    const int offer = unit().IDOffer;
    ASSERT_GT(offer, 0) << boxes().toStdString();
    QSqlQuery q(offers());
    ASSERT_TRUE(q.prepare(qv::sqlFor(q, QStringLiteral("SELECT Ranghi, Tgout, Umgout, TLOUT1, Velliq, Potenza FROM SEZIONE_BATTERIE "
                                                       "WHERE IDSezOfferta = ?"))));
    q.addBindValue(coil->m_nIdSezOfferta);
    ASSERT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
    EXPECT_EQ(q.value(0).toInt(), rows);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(q.isNull(i)) << i << " " << q.value(i).toString().toStdString();
    q.finish();

    frame->chooseOffer = [offer](int *row) {
        *row = -1;
        return offer;
    };
    command(32775);
    ASSERT_EQ(unit().IDOffer, offer) << boxes().toStdString();
    coil = sectionOf<CBatteriaSect>(3);
    ASSERT_NE(coil, nullptr);
    // Rated on the unit's summer air (26 °C / 50 %, water 7 -> 12 °C): air
    // leaving cooler and humid, the water leaving warmer, flowing.
    ASSERT_TRUE(coil->IsCalcolata()) << boxes().toStdString();
    EXPECT_EQ(coil->Ranghi, rows);
    EXPECT_LT(coil->Tgout, 26.0);
    EXPECT_GT(coil->Umgout, 50.0);
    EXPECT_GT(coil->TLOUT1, 7.0);
    EXPECT_GT(coil->Velliq, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, MainRoad, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const ::testing::TestParamInfo<Engine> &info) {
                             return info.param == Engine::PostgreSQL ? std::string("PostgreSQL") : std::string("SQLite");
                         });

} // namespace
